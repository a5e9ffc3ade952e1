// The failure texts of windows and controls: focus moved to a control that cannot take it,
// a window shown modally twice, a control made its own parent, grid cells and scroll bar
// ranges out of bounds. Report dialogs run scripts that call these, so a script error or a
// message box can show them: they are in the words of the Chinese system the clinic runs
// on, saying what was asked and what to do.
#pragma once

#include <string>
#include <string_view>

namespace UiText {

inline constexpr const char* CannotFocus =
    "不能把焦点移到被禁用或不可见的控件上：请先让它可见并可用";
inline constexpr const char* VisibleWindowModal = "已经显示的窗口不能再以模态方式打开：请先把它隐藏";
inline constexpr const char* OwnParent = "控件不能以它自己为父控件";
inline constexpr const char* ScrollBarRange = "滚动条的最大值不能小于最小值";
inline constexpr const char* FixedColsTooMany = "固定列数必须小于表格的列数";
inline constexpr const char* FixedRowsTooMany = "固定行数必须小于表格的行数";
inline constexpr const char* GridIndex = "表格的行号或列号超出了范围：行号和列号都从 0 开始，应小于行数或列数";
inline constexpr const char* MenuItemTwice = "菜单项已经在一个菜单中，不能再插入一次";
inline constexpr const char* ImageListTruncated = "图像列表的数据不完整";
inline constexpr const char* ImageListUnknown = "图像列表的数据格式无法识别";
inline std::string WidgetOfOtherClass(std::string_view Control, std::string_view Widget, std::string_view Wanted) {
    return "无效的类型转换：" + std::string(Control) + " 的窗口部件是 " + std::string(Widget) + "，不是 " +
           std::string(Wanted);
}
// A form's field that its resource lacks, or that names a component of another class.
inline std::string FieldNotFound(std::string_view Field, std::string_view Form) {
    return "窗体 " + std::string(Form) + " 中没有组件 " + std::string(Field);
}
inline std::string FieldOfOtherClass(std::string_view Field, std::string_view Form) {
    return "窗体 " + std::string(Form) + " 中的组件 " + std::string(Field) + " 不是所需的类";
}
inline constexpr const char* UnknownFailure = "未知错误：程序遇到了无法识别的错误，请重新操作一次";

}  // namespace UiText
