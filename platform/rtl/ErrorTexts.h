// The runtime's own failure texts: arithmetic, Variant values and arrays, list and string
// positions, Format, date and time parts, object references and memory streams. Scripts
// and report expressions meet them at run time (a report shows them in its error box), so
// they are in the words of the Chinese system the clinic runs on: what went wrong and,
// where it helps, what to change. Every place that raises one of these failures takes its
// text from here; the texts of bad number and date text are in ConvertErrors.h. A failure
// the operating system reports (an errno) is told by ErrnoReason, never by the system's
// English text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace RtlText {

// --- Arithmetic ------------------------------------------------------------------------
inline constexpr const char* DivisionByZero = "除数为零：不能用零做除法或取余，请先确认除数不是零";
inline constexpr const char* InvalidFloatOperation =
    "无效的浮点运算（例如负数开平方、零或负数取对数）：请检查参与运算的数值";
inline constexpr const char* CurrencyOverflow = "金额超出了货币类型能表示的范围";
inline constexpr const char* RangeCheck = "数值超出了允许的范围：请检查传给函数或属性的值";

// --- Variant values and arrays ----------------------------------------------------------
// A Variant type name (as VarTypeAsText gives it) in the user's words, the name itself
// behind them: "字符串 (String)", "整数 (Int64)"; a name without Chinese words stays as it is.
inline std::string VarTypeWords(std::string_view TypeName) {
    struct TWords {
        std::string_view Name, Words;
    };
    static constexpr TWords kWords[] = {
        {"Empty", "空值"},      {"Null", "空值"}, {"Smallint", "整数"}, {"Integer", "整数"},
        {"ShortInt", "整数"},   {"Byte", "整数"},        {"Word", "整数"},     {"LongWord", "整数"},
        {"Int64", "整数"},      {"Single", "浮点数"},    {"Double", "浮点数"}, {"Currency", "货币"},
        {"Date", "日期"},       {"OleStr", "字符串"},    {"String", "字符串"}, {"Boolean", "布尔值"},
        {"Dispatch", "自动化对象"}, {"Object", "对象"},
    };
    for (const TWords& w : kWords)
        if (w.Name == TypeName) return std::string(w.Words) + " (" + std::string(TypeName) + ")";
    return std::string(TypeName);
}
// A value of type From that cannot become a value of type To ('abc' + 1: String to Double).
inline std::string CannotConvert(std::string_view From, std::string_view To) {
    return "不能把" + VarTypeWords(From) + " 类型的值转换为" + VarTypeWords(To) +
           " 类型：请检查参与运算或赋值的值是否为该类型";
}
inline constexpr const char* InvalidConversion = "该值不能转换为所需的类型：请检查参与运算或赋值的值";
inline constexpr const char* InvalidOperation = "这两种类型的值之间不能做此运算：请检查运算符两边的值";
inline constexpr const char* Overflow = "数值太大，超出了能表示的范围（溢出）：请改用较小的数值";
inline constexpr const char* NotAnArray = "该值不是数组，不能按下标取元素";
inline constexpr const char* ArrayIndexOutOfBounds = "数组下标越界：下标超出了数组的上下界";
inline constexpr const char* CannotCreateArray = "无法创建数组：请检查数组的上下界";

// --- Lists and strings -------------------------------------------------------------------
// A list position that holds no item (0-based lists).
inline std::string ListIndex(int64_t Index) {
    return "列表索引越界 (" + std::to_string(Index) + ")：列表中没有这个位置的项";
}
// A character position outside the text (1-based: s[0], s[4] of 'abc').
inline std::string StringIndex(int64_t Index) {
    return "字符位置越界 (" + std::to_string(Index) + ")：位置应在 1 到字符串的长度之间";
}
inline constexpr const char* SortedList = "已排序的列表不能做此操作：请先把 Sorted 设为 False";
inline constexpr const char* DuplicateString = "列表不允许重复的项：该项已在列表中";

// --- Format, dates and times ----------------------------------------------------------------
inline std::string FormatInvalid(std::string_view Fmt) {
    return "格式 '" + std::string(Fmt) + "' 无效或与参数的类型不符：请检查格式符与对应的参数";
}
inline std::string FormatNoArgument(std::string_view Fmt) {
    return "格式 '" + std::string(Fmt) + "' 缺少参数：每个格式符都要有一个参数";
}
inline constexpr const char* DateEncode = "年、月、日组成的不是有效的日期：请检查这几个数值";
inline constexpr const char* TimeEncode = "时、分、秒、毫秒组成的不是有效的时间：请检查这几个数值";
inline std::string MonthOutOfRange(int64_t Month) {
    return "月份 " + std::to_string(Month) + " 超出了 1 到 12 的范围";
}

// --- Object references ------------------------------------------------------------------
inline constexpr const char* NilObject = "对象引用为空 (nil)：该对象还没有创建，或者没有找到";
inline std::string HandleOfOtherKind(int64_t Handle) {
    return "对象句柄 " + std::to_string(Handle) + " 指向的是另一种对象：请检查所用的对象";
}
inline std::string StaleHandle(int64_t Handle) {
    return "对象句柄 " + std::to_string(Handle) + " 无效：该对象不存在或已经被释放";
}
inline constexpr const char* HandleOfNil = "不能为空对象 (nil) 分配句柄";
inline constexpr const char* HandleWithoutTag = "对象句柄需要指明对象的种类";

// --- Memory streams ---------------------------------------------------------------------
inline constexpr const char* InvalidStreamPosition = "流的位置无效：位置不能为负数";
inline constexpr const char* StreamRead = "读取流时出错：流中没有足够的数据";
inline constexpr const char* StreamWrite = "写入流时出错：数据没有全部写入";
inline constexpr const char* StreamOutOfMemory = "内存不足，无法扩大内存流：请减少要放入的数据";

// --- The operating system's failures ------------------------------------------------------
// Why a call on a file, a folder or another resource of the system failed, for its errno
// value, and what to do about it ("磁盘已满，请清理磁盘空间或换一个磁盘后再试"); an errno
// without words of its own is "系统错误 N" with a general advice.
std::string ErrnoReason(int Err);

// A file or folder that could not be made, opened, read, written or sized: its name and the
// reason for Err. The name is shown as given.
inline std::string CannotCreateFile(std::string_view Name, int Err) {
    return "无法创建文件“" + std::string(Name) + "”：" + ErrnoReason(Err);
}
inline std::string CannotOpenFile(std::string_view Name, int Err) {
    return "无法打开文件“" + std::string(Name) + "”：" + ErrnoReason(Err);
}
inline std::string CannotReadFile(std::string_view Name, int Err) {
    return "无法读取文件“" + std::string(Name) + "”：" + ErrnoReason(Err);
}
inline std::string CannotWriteFile(std::string_view Name, int Err) {
    return "无法写入文件“" + std::string(Name) + "”：" + ErrnoReason(Err);
}
inline std::string CannotSizeFile(std::string_view Name, int Err) {
    return "无法改变文件“" + std::string(Name) + "”的大小：" + ErrnoReason(Err);
}
inline std::string FileSizeUnknown(std::string_view Name, int Err) {
    return "无法得知文件“" + std::string(Name) + "”的大小：" + ErrnoReason(Err);
}
inline std::string CannotCreateFolder(std::string_view Name, int Err) {
    return "无法创建文件夹“" + std::string(Name) + "”：" + ErrnoReason(Err);
}

// --- Text encodings -------------------------------------------------------------------------
// The system cannot convert between two encodings at all (its conversion modules missing).
inline std::string EncodingUnavailable(std::string_view From, std::string_view To, int Err) {
    return "系统不能把文字从 " + std::string(From) + " 编码转换为 " + std::string(To) + " 编码（" +
           ErrnoReason(Err) + "）：请让管理员安装系统的字符集转换组件";
}
// Pos is the offset of the bad byte (from 0); the texts count bytes from 1, as a user would.
// A character of UTF-8 text that GBK and GB18030 cannot hold.
inline std::string NoGbkForm(size_t Pos) {
    return "第 " + std::to_string(Pos + 1) + " 个字节处的字符不能用 GBK/GB18030 编码保存：请删去或换掉这个字符";
}
// Bytes that are no GBK/GB18030 text, or no UTF-8 text.
inline std::string NotGb18030(size_t Pos) {
    return "从第 " + std::to_string(Pos + 1) + " 个字节起的内容不是有效的 GBK/GB18030 文字：请确认文字的编码";
}
inline std::string NotUtf8(size_t Pos) {
    return "从第 " + std::to_string(Pos + 1) + " 个字节起的内容不是有效的 UTF-8 文字：请确认文字的编码";
}

// --- Settings files ---------------------------------------------------------------------------
inline std::string SettingsSectionName(std::string_view Section) {
    return "设置的节名“" + std::string(Section) + "”无效：节名不能含有换行";
}
inline std::string SettingsValueName(std::string_view Name) {
    return "设置项的名称“" + std::string(Name) + "”无效：名称不能为空，不能含有换行或 =，也不能以 [ 或 ; 开头";
}
inline std::string SettingsReadOnly(std::string_view Key) {
    return "设置“" + std::string(Key) + "”是以只读方式打开的，不能写入";
}
inline std::string SettingsValueType(std::string_view Name) {
    return "设置项“" + std::string(Name) + "”的值不是所需的类型（数值）：请检查设置文件中的这一项";
}
inline constexpr const char* SettingsNotSaved = "设置未能保存：";

// --- Failures of the C++ library ----------------------------------------------------------------
inline constexpr const char* OutOfMemory = "内存不足，操作没有完成：请关闭一些窗口或程序后再试";
inline constexpr const char* InternalFailure =
    "程序内部出错，操作没有完成：请重新操作一次；如果再次出现，请告诉维护人员当时的操作";
// The text a user reads for E, wherever a failure is shown: the system's own exceptions
// (Exception) carry theirs; the C++ library's are told in the user's words, never in their
// own: no memory (std::bad_alloc), the system's refusal with its errno (std::system_error of
// the system's errno values, naming the file of a std::filesystem::filesystem_error), and
// any other as an internal failure.
std::string FailureText(const std::exception& E);

// --- Password digests --------------------------------------------------------------------------
inline constexpr const char* Md5Unavailable =
    "系统的 MD5 摘要功能（OpenSSL 的加密库）不能使用，无法核对密码：请让管理员检查 OpenSSL 的安装";

}  // namespace RtlText
