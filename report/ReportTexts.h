// The report engine's own failure texts (those of the string table apart): a report object
// placed inside itself, a child band that leads back to its band, classes that are not what
// the engine needs. The designer's inspector and a report's script meet them, so they are in
// the words of the Chinese system the clinic runs on, naming the objects and what to do.
#pragma once

#include <string>
#include <string_view>

namespace frxText {

inline constexpr const char* PlacedInsideItself = "对象不能放在它自己或它包含的对象里面：请选择另一个父对象";
inline std::string ChildBandCycle(std::string_view Child, std::string_view Band) {
    return "子区带 " + std::string(Child) + " 经过它的子区带又回到了区带 " + std::string(Band) +
           "，会无限循环：请选择另一个子区带";
}
inline std::string NotAPageClass(std::string_view Cls) { return std::string(Cls) + " 不是报表页面的类"; }
inline std::string NotAReportObject(std::string_view Cls) { return std::string(Cls) + " 不是报表对象的类"; }
inline std::string CannotCopyProperties(std::string_view From, std::string_view To) {
    return "不能把 " + std::string(From) + " 的属性复制到 " + std::string(To) + "：两者不是同一种对象";
}
inline std::string NotHexadecimal(std::string_view Pair) {
    return "'" + std::string(Pair) + "' 不是十六进制数据，数据可能已损坏";
}
inline constexpr const char* UnknownFailure = "未知错误：报表遇到了无法识别的错误";

}  // namespace frxText
