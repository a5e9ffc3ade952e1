// The script engine's own message texts and its exception class.
// Compile-time and run-time errors that the engine itself raises use these texts unchanged;
// syntax errors use the texts of the grammar document instead. A "quoted name" detail is the
// name between single quotes directly behind the text (QuotedName below).
#pragma once

#include "platform/rtl/Exceptions.h"

#include <string>
#include <string_view>

ROVE_DECLARE_EXCEPTION(EScriptError, Exception);

namespace fsmsg {
inline constexpr const char* LanguageNotFound = "语言'%s'未找到";           // %s = language name
inline constexpr const char* BadGrammar = "非法的语言定义 ";                // a rule the grammar lacks
inline constexpr const char* Redeclared = "标识符重复定义: ";               // + quoted name
inline constexpr const char* UnknownType = "不明类型: ";                    // + quoted name
inline constexpr const char* IncompatibleTypes = "类型不兼容";              // plain, or + ": 'T1', 'T2'"
inline constexpr const char* Undeclared = "标识符未申明: ";                 // + quoted name
inline constexpr const char* TypeRequired = "需要类型";
inline constexpr const char* IndexRequired = "需要索引";
inline constexpr const char* StringHasNoMembers = "字符串没有属性或方法";
inline constexpr const char* NoDefaultProperty = "类 %s 没有默认属性";     // %s = class name
inline constexpr const char* ArrayRequired = "需要数组类型";
inline constexpr const char* VariableRequired = "需要变量";
inline constexpr const char* NotEnoughParams = "真实变量不足";
inline constexpr const char* TooManyParams = "真实变量太多";
inline constexpr const char* LeftSideReadOnly = "左侧不能被赋值";
inline constexpr const char* ForLoopVariable = "For循环变量必须是一个数值型变量";
inline constexpr const char* EventHandlerProc = "事件句柄必须是一个过程";
// Our own addition: source nested deeper than the front end follows (see ILParser.h).
inline constexpr const char* NestingTooDeep = "嵌套层次太深";
// The XML reader's and grammar loader's text for a malformed document.
inline constexpr const char* InvalidFileFormat = "Invalid file format";

// Run-time failures the engine and its standard classes find themselves (the runtime's own,
// such as division by zero or a value of the wrong type, are in platform/rtl/ErrorTexts.h).
inline constexpr const char* StackOverflow = "递归调用太深，堆栈溢出：请检查函数或过程是否在无休止地调用自身";
inline constexpr const char* ClearWhileRunning = "脚本正在运行，不能清除：请等脚本运行结束后再清除";
inline constexpr const char* CannotCreateInstance = "不能创建 %s 的实例：该类没有可供脚本使用的构造方法"; // %s = class
inline constexpr const char* CannotFreeProgramObject = "不能释放 %s：该对象属于程序，脚本不能释放它"; // %s = class
inline constexpr const char* NotAnEvent = "属性 %s 不是事件，不能绑定事件处理过程";  // %s = property
inline constexpr const char* PropertyHasNoList = "属性 %s 没有字符串列表";          // %s = property
inline constexpr const char* InvalidStreamOrigin = "流的起点参数无效：应为 0（开头）、1（当前位置）或 2（末尾）";
inline constexpr const char* InvalidFileMode = "文件模式 %d 无效：请使用 fmCreate、fmOpenRead 等文件模式常量"; // %d = mode
inline constexpr const char* StreamHasNoData = "该流没有数据：它已被释放或尚未创建";
inline constexpr const char* XmlNilItem = "不能添加空的 XML 项目 (nil)";
inline constexpr const char* XmlItemIntoItself = "不能把 XML 项目添加到它自身或它的下级项目中";
// A host's registration text that is no declaration (a fault of the program, not of a script).
inline constexpr const char* InvalidDeclaration = "无效的声明: ";                  // + the text
}  // namespace fsmsg

// "'name'": the detail that follows several of the messages above.
inline std::string QuotedName(std::string_view name) {
    std::string s;
    s.reserve(name.size() + 2);
    s += '\'';
    s += name;
    s += '\'';
    return s;
}
