// The class library's failure texts: properties, classes, components, collections and the
// reading and writing of stored objects. Scripts meet them when they set a property or
// create an object, the designer when a user names an object, and a report's load errors
// when a stored report is damaged; so they are in the words of the Chinese system the
// clinic runs on, naming the property, class or object and, where it helps, what to do.
// Every place that raises one of these failures takes its text from here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ClassText {

inline std::string S(std::string_view Text) { return std::string(Text); }

// --- Properties ---------------------------------------------------------------------------
inline constexpr const char* PropertyWithoutObject = "没有指明对象或属性，无法读写属性";
inline std::string PropertyOfOtherClass(std::string_view Prop, std::string_view Owner, std::string_view Cls) {
    return "属性 " + S(Prop) + " 属于 " + S(Owner) + "，不属于 " + S(Cls) + "：请检查所用的对象";
}
// Kind: the kind of value asked for, in words ("数值", "对象", "事件" ...).
inline std::string PropertyOfOtherKind(std::string_view Prop, std::string_view Type, std::string_view Kind) {
    return "属性 " + S(Prop) + " 的类型是 " + S(Type) + "，不能当作" + S(Kind) + "读写";
}
inline std::string PropertyReadOnly(std::string_view Prop) {
    return "属性 " + S(Prop) + " 只能读取，不能赋值";
}
inline std::string PropertyNotFound(std::string_view Prop) {
    return "属性 " + S(Prop) + " 不存在：请检查属性名是否拼写正确";
}
inline std::string PropertyNotIn(std::string_view Prop, std::string_view Cls) {
    return S(Cls) + " 没有属性 " + S(Prop) + "：请检查属性名是否拼写正确";
}
inline std::string PropertyValueOutOfRange(int64_t Value, std::string_view Prop, std::string_view Type) {
    return "值 " + std::to_string(Value) + " 超出了属性 " + S(Prop) + "（类型 " + S(Type) + "）允许的范围";
}
inline std::string PropertyNeedsClass(std::string_view Prop, std::string_view Type, std::string_view Given) {
    return "属性 " + S(Prop) + " 需要 " + S(Type) + " 类型的对象，不能是 " + S(Given);
}
inline std::string EmptyCharacter(std::string_view Prop) {
    return "属性 " + S(Prop) + " 需要一个字符，不能是空文字";
}
inline std::string NoStringList(std::string_view Prop) {
    return "属性 " + S(Prop) + " 没有字符串列表，无法赋值";
}
inline std::string PropertyIsEvent(std::string_view Prop) {
    return "属性 " + S(Prop) + " 是事件，不能直接赋值：请给它指定一个处理过程";
}
inline std::string PropertyWithoutValue(std::string_view Prop) {
    return "属性 " + S(Prop) + " 没有可以读写的值";
}
inline std::string PropertyWithoutType(std::string_view Prop) {
    return "属性 " + S(Prop) + " 没有类型信息";
}
inline std::string PropertyTypeMismatch(std::string_view Prop, std::string_view Type) {
    return "属性 " + S(Prop) + " 的类型 " + S(Type) + " 与它的读写方法不符";
}
inline std::string NoHandler(std::string_view Object, std::string_view Handler) {
    return S(Object) + " 中没有名为 " + S(Handler) + " 的处理过程：请检查处理过程的名称";
}
inline std::string HandlerDoesNotFit(std::string_view Object, std::string_view Handler, std::string_view Event,
                                     std::string_view Type) {
    return "处理过程 " + S(Object) + "." + S(Handler) + " 的参数与事件 " + S(Event) + "（类型 " + S(Type) +
           "）不符：请换一个参数相同的处理过程";
}

// --- Classes ------------------------------------------------------------------------------
inline std::string ClassNotFound(std::string_view Cls) {
    return "找不到类 " + S(Cls) + "：请检查类名是否拼写正确";
}
inline std::string ClassRegisteredTwice(std::string_view Cls) { return "已经有名为 " + S(Cls) + " 的类"; }
inline std::string CannotCreateInstance(std::string_view Cls) {
    return "类 " + S(Cls) + " 不能直接创建对象：请使用它的派生类";
}
inline std::string NoCollectionItemClass(std::string_view Cls) {
    return S(Cls) + " 不是可以创建的集合项类";
}
inline std::string NotAComponentClass(std::string_view Cls) {
    return "类 " + S(Cls) + " 不能作为组件创建";
}
inline std::string CannotAssign(std::string_view From, std::string_view To) {
    return "不能把 " + S(From) + " 赋给 " + S(To) + "：这两种对象的内容不能互相复制";
}

// --- Components ---------------------------------------------------------------------------
inline std::string ComponentExists(std::string_view Name) {
    return "已经有名为 " + S(Name) + " 的组件：请换一个名称";
}
inline constexpr const char* OwnsItself = "组件不能拥有它自己";
inline constexpr const char* OwnsItsOwner = "组件不能拥有它自己的所有者";
inline std::string ComponentNotFound(std::string_view Name) {
    return "找不到组件 " + S(Name) + "：它引用的组件不存在";
}

// --- Reading stored objects -----------------------------------------------------------------
// Where a read failed: a line of a form text or a byte of binary data (counted from 0),
// after the source's name when there is one.
inline std::string ReadLine(int Line) { return "第 " + std::to_string(Line) + " 行"; }
inline std::string ReadByte(int64_t Byte) { return "第 " + std::to_string(Byte) + " 字节"; }
// "<where>：读取 <place> 时出错", the place of a failure found later (a reference resolved
// after the whole object was read); Message joins it with a "：".
inline std::string ReadPlace(std::string_view Where, std::string_view Place) {
    return S(Where) + "：读取 " + S(Place) + " 时出错";
}
inline std::string AtPlace(std::string_view Place, std::string_view Message) { return S(Place) + "：" + S(Message); }
// "<where>：读取 <place> 时出错：<message>"; Place may be empty.
inline std::string ReadError(std::string_view Where, std::string_view Place, std::string_view Message) {
    return Place.empty() ? AtPlace(Where, Message) : AtPlace(ReadPlace(Where, Place), Message);
}
inline std::string ReadErrorOf(std::string_view Object, std::string_view Message) {
    return "读取 " + S(Object) + " 时出错：" + S(Message);
}
// A stored value of a kind the property cannot take (Kind in words, ValueTypeWords).
inline std::string BadValueFor(std::string_view Kind, std::string_view Type) {
    return "属性值无效（" + S(Kind) + "不能赋给 " + S(Type) + " 类型的属性）";
}
inline std::string BadValueForCollection(std::string_view Kind) {
    return "属性值无效（" + S(Kind) + "不能作为集合的内容）";
}
inline std::string BadValueForVariant(std::string_view Kind) {
    return "属性值无效（" + S(Kind) + "不能作为变体值）";
}
inline constexpr const char* OneCharacterNeeded = "属性值无效（需要一个字符）";
inline constexpr const char* StringListHoldsStrings = "属性值无效（字符串列表只能含有字符串）";
inline constexpr const char* PropertyOfUnknownType = "属性的类型未知，无法读取";
inline std::string NoFormForHandler(std::string_view Handler) {
    return "没有可以查找处理过程 " + S(Handler) + " 的窗体";
}
inline std::string PropertyIsNoObject(std::string_view Prop, std::string_view Rest) {
    return "属性 " + S(Prop) + " 不是对象，不能设置其中的 " + S(Rest);
}
inline constexpr const char* ReferencedComponentProperty = "被引用组件的属性不能在这里设置";
inline std::string PropertyHoldsNoObject(std::string_view Prop) { return "属性 " + S(Prop) + " 中没有对象"; }
inline constexpr const char* PropertyPathTooDeep = "属性的路径层次太深";
inline constexpr const char* NestedTooDeeply = "对象嵌套的层次太深";
inline constexpr const char* ValuesNestedTooDeeply = "值嵌套的层次太深";
inline constexpr const char* UnexpectedEndOfList = "列表提前结束了";
inline constexpr const char* ListHoldsMore = "列表中的值比读取的多";
inline std::string ExpectedValue(std::string_view Wanted, std::string_view Found) {
    return "这里需要" + S(Wanted) + "，却是" + S(Found);
}
inline std::string IntegerOutOfRange(int64_t Value) {
    return "整数 " + std::to_string(Value) + " 超出了范围";
}
inline constexpr const char* OneCharacterExpected = "这里需要一个字符";
inline constexpr const char* ReferencesNotResolvable = "这里不能解析对组件的引用";
inline std::string AncestorNotFound(std::string_view Name) {
    return "找不到继承的组件 '" + S(Name) + "'";
}
inline std::string IsOtherClass(std::string_view Name, std::string_view Cls, std::string_view Wanted) {
    return S(Name) + " 是 " + S(Cls) + "，不是 " + S(Wanted);
}
inline std::string TextDescribesOtherClass(std::string_view Described, std::string_view Root) {
    return "这段文字描述的是 " + S(Described) + "，不是 " + S(Root);
}
inline constexpr const char* NoComponentToReadInto = "没有可以读入的组件";

// The form text (the windows' stored layouts): a token where another was needed. Found is
// what the text holds instead (FormTextFound).
inline std::string Expected(std::string_view Wanted, std::string_view Found) {
    return "这里需要" + S(Wanted) + "，却是" + S(Found);
}
inline constexpr const char* TextAfterEnd = "最后的 'end' 之后还有文字";
inline constexpr const char* UnterminatedString = "字符串没有结束的引号";
inline constexpr const char* CharacterCodeExpected = "'#' 之后需要字符编码";
inline std::string InvalidCharacterCode(std::string_view Code) { return "'" + S(Code) + "' 中的字符编码无效"; }
inline constexpr const char* NumberOutOfRange = "整数超出了范围";
inline std::string NumberOutOfRangeText(std::string_view Digits) { return "整数 " + S(Digits) + " 超出了范围"; }
inline constexpr const char* HexDigitsExpected = "'$' 之后需要十六进制数字";
inline std::string InvalidNumber(std::string_view Text) { return "'" + S(Text) + "' 不是有效的数"; }
inline constexpr const char* BinaryWithoutClose = "二进制数据缺少结束的 '}'";
inline std::string InvalidBinaryCharacter(char C) { return "二进制数据中有无效的字符 '" + std::string(1, C) + "'"; }
inline constexpr const char* BinaryOddDigits = "二进制数据的十六进制数字个数是单数";
inline constexpr const char* NonAsciiOutsideString = "字符串之外有非 ASCII 字符";
inline std::string InvalidCharacter(char C) { return "无效的字符 '" + std::string(1, C) + "'"; }
inline constexpr const char* InvalidObjectHeader = "对象的开头无效";
inline constexpr const char* OrderNumberExpected = "这里需要序号";
inline std::string EndOfExpected(std::string_view Name) { return "这里需要 " + S(Name) + " 的 'end'，文字却已结束"; }
inline constexpr const char* TextNotDecodable = "文字既不是 UTF-8 也不是 GB18030 编码";

// Binary property data (of report files): the byte where it went wrong (counted from 0),
// the property path when known, and what was wrong.
inline std::string BadBinaryData(int64_t Byte, std::string_view Path, std::string_view What) {
    return "二进制属性数据在第 " + std::to_string(Byte) + " 字节处无效" +
           (Path.empty() ? std::string() : "（" + S(Path) + "）") + "：" + S(What) +
           "，文件可能已损坏";
}
inline std::string Truncated(std::string_view What) { return S(What) + "不完整（数据被截断）"; }
inline std::string UnknownValueType(int Tag) { return "未知的值类型 " + std::to_string(Tag); }
inline constexpr const char* EmptyPropertyName = "属性名为空";
inline constexpr const char* InvalidIdentifier = "标识符无效";
inline constexpr const char* UndecodableText = "文字既不是 UTF-8 也不是 GB18030 编码";
inline constexpr const char* CollectionItemExpected = "这里需要一个集合项";
inline constexpr const char* HexOddLength = "十六进制数据的位数是单数，数据不完整";
inline std::string HexBadDigit(int64_t Position) {
    return "第 " + std::to_string(Position) + " 个字符不是十六进制数字";
}
// A collection item's string that is no GB18030 text: its class, item index (from 0; the
// text counts from 1) and property.
inline std::string ItemTextNotGb18030(std::string_view ItemClass, int Index, std::string_view Prop) {
    return S(ItemClass) + "：第 " + std::to_string(Index + 1) + " 项的 " + S(Prop) +
           " 不是有效的 GB18030 文字，无法识别的字符已被替换：请检查并改正这段文字";
}

// --- Writing stored objects -----------------------------------------------------------------
inline std::string CannotStoreVariant(std::string_view Type) {
    return "类型为 " + S(Type) + " 的值不能保存：请改用数值、文字、日期或布尔值";
}
inline std::string ObjectsNestedTooDeeplyAt(std::string_view Place) {
    return S(Place) + " 处对象嵌套的层次太深，无法保存";
}
inline std::string NoIdentifier(std::string_view Text) { return "'" + S(Text) + "' 不是有效的标识符，无法保存"; }
inline std::string TooLongToStore(std::string_view What, std::string_view Text) {
    return S(What) + " '" + S(Text) + "' 超过了 255 个字节，无法保存：请用短一些的名称";
}
// A writer of defined properties that did not write exactly one value or list.
inline constexpr const char* NoListToEnd = "没有可以结束的列表";
inline std::string ListLeftOpen(std::string_view Prop) { return "属性 " + S(Prop) + " 的列表没有结束，无法保存"; }
inline std::string NotOneValue(std::string_view Prop, int Count) {
    return "属性 " + S(Prop) + " 写出了 " + std::to_string(Count) + " 个值，而不是一个，无法保存";
}
inline constexpr const char* ValueOutsideProperty = "值只能写在定义的属性之内，无法保存";
inline constexpr const char* BinaryDataTooLarge = "二进制属性数据太大，无法保存";
inline constexpr const char* EmptySetElementName = "集合元素的名称为空，无法保存";

}  // namespace ClassText
