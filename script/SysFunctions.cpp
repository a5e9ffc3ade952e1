// The system function library.
#include "script/SysFunctions.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/ErrorTexts.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/MaskText.h"
#include "platform/rtl/StrUtils.h"
#include "script/Expressions.h"
#include "script/Script.h"

#include <chrono>
#include <cmath>
#include <iostream>
#include <random>

namespace {

// Host-supplied output for ShowMessage, set through SetShowMessageHandler; while it is empty,
// ShowMessage writes the text and a newline to std::cerr instead.
std::function<void(const std::string&)> gShowMessage;
// Host-supplied factory for CreateOleObject, set through SetCreateOleObjectHandler; while it is
// empty, CreateOleObject throws EOleError.
std::function<Variant(const std::string&)> gCreateOleObject;

// Random and Randomize share this one function-local generator. Its fixed seed makes Random yield
// the same sequence on every run until a script calls Randomize.
std::mt19937_64& RandomGenerator() {
    static std::mt19937_64 generator(0x5EED);
    return generator;
}

using P = TfsParams;

// String Variants pass through unchanged; every other kind is converted with VarToStr, so a number
// argument to a string function becomes its text form.
std::string Str(const Variant& v) { return v.IsString() ? v.StrValue() : VarToStr(v); }

// A floating result that is no number (sqrt(-1), ln(0)) is an error, not a NaN in the data.
double Checked(double value) {
    // Both NaN and either infinity are rejected. For example, Ln(0) yields -inf, Sqrt(-1) yields
    // NaN, and Exp(1000) overflows to +inf, and each of them raises EMathError.
    if (std::isnan(value) || std::isinf(value)) throw EMathError(RtlText::InvalidFloatOperation);
    return value;
}

// Format's arguments: every integer kind with its value, full strings (not cut at 255
// characters: a longer text would be lost), floats, Booleans as Booleans (which every
// directive refuses with the conversion error); only what is neither number nor text
// passes as 0.
std::vector<FormatArg> FormatArgs(const Variant& args) {
    std::vector<FormatArg> result;
    // The integer test runs before the general numeric test, so integers reach Format as long long
    // rather than double. An object is passed as its ObjectValue converted to an integer.
    auto add = [&result](const Variant& v) {
        if (v.IsInteger()) result.emplace_back(static_cast<long long>(v.IntValue()));
        else if (v.IsBoolean()) result.push_back(FormatArg::Boolean(v.BoolValue()));
        else if (v.IsString()) result.emplace_back(v.StrValue());
        else if (v.IsNumeric()) result.emplace_back(v.AsDouble());
        else if (v.IsObject()) result.emplace_back(static_cast<long long>(v.ObjectValue()));
        else result.emplace_back(0);
    };
    // A single non-array value becomes the only argument, while Empty or Null gives no arguments
    // at all.
    if (!args.IsArray()) {
        if (!args.IsEmpty() && !args.IsNull()) add(args);
        return result;
    }
    // Arrays with more than one dimension give an empty argument list rather than an error.
    if (VarArrayDimCount(args) != 1) return result;
    // Walks from the low bound to the high bound inclusive, so a one-dimensional array with bounds
    // 1..3 yields three arguments in element order.
    for (int32_t i = VarArrayLowBound(args, 1), hi = VarArrayHighBound(args, 1); i <= hi; ++i) add(args.GetElement({i}));
    return result;
}

// One registration row holds the Pascal-style declaration handed to AddMethod, the designer
// category, and a captureless lambda stored as a plain function pointer that works directly on the
// parameter list.
struct Function {
    const char* Syntax;
    const char* Category;
    Variant (*Call)(P& p);
};

// ORDER: the registration order is the order the designer's function tree lists them.
const Function kFunctions[] = {
    // Conversion
    {"function IntToStr(i: Integer): String", "ctConv", [](P& p) { return Variant(IntToStr(p[0].AsInt64())); }},
    {"function FloatToStr(e: Extended): String", "ctConv", [](P& p) { return Variant(FloatToStr(p[0].AsDouble())); }},
    {"function DateToStr(e: Extended): String", "ctConv", [](P& p) { return Variant(DateToStr(p[0].AsDouble())); }},
    {"function TimeToStr(e: Extended): String", "ctConv", [](P& p) { return Variant(TimeToStr(p[0].AsDouble())); }},
    {"function DateTimeToStr(e: Extended): String", "ctConv",
     [](P& p) { return Variant(DateTimeToStr(p[0].AsDouble())); }},
    {"function VarToStr(v: Variant): String", "ctOther", [](P& p) { return Variant(VarToStr(p[0])); }},
    {"function StrToInt(s: String): Integer", "ctConv", [](P& p) { return Variant(StrToInt(Str(p[0]))); }},
    {"function StrToFloat(s: String): Extended", "ctConv", [](P& p) { return Variant(StrToFloat(Str(p[0]))); }},
    {"function StrToDate(s: String): Extended", "ctConv", [](P& p) { return Variant::FromDate(StrToDate(Str(p[0]))); }},
    {"function StrToTime(s: String): Extended", "ctConv", [](P& p) { return Variant::FromDate(StrToTime(Str(p[0]))); }},
    {"function StrToDateTime(s: String): Extended", "ctConv",
     [](P& p) { return Variant::FromDate(StrToDateTime(Str(p[0]))); }},
    // Formatting
    {"function Format(Fmt: String; Args: array): String", "ctFormat",
     [](P& p) { return Variant(Format(Str(p[0]), FormatArgs(p[1]))); }},
    {"function FormatFloat(Fmt: String; Value: Extended): String", "ctFormat",
     [](P& p) { return Variant(FormatFloat(Str(p[0]), p[1].AsDouble())); }},
    {"function FormatDateTime(Fmt: String; DateTime: TDateTime): String", "ctFormat",
     [](P& p) { return Variant(FormatDateTime(Str(p[0]), p[1].AsDateTime())); }},
    {"function FormatMaskText(EditMask: string; Value: string): string", "ctFormat",
     [](P& p) { return Variant(FormatMaskText(Str(p[0]), Str(p[1]))); }},
    // Dates and times
    {"function EncodeDate(Year, Month, Day: Word): TDateTime", "ctDate",
     [](P& p) { return Variant::FromDate(EncodeDate(p[0].AsInteger(), p[1].AsInteger(), p[2].AsInteger())); }},
    {"procedure DecodeDate(Date: TDateTime; var Year, Month, Day: Word)", "ctDate",
     [](P& p) {
         // Var parameters are returned by overwriting p[1]..p[3] in place. The procedure's own
         // result is an empty Variant.
         int y, m, d;
         DecodeDate(p[0].AsDateTime(), y, m, d);
         p[1] = Variant(y);
         p[2] = Variant(m);
         p[3] = Variant(d);
         return Variant();
     }},
    {"function EncodeTime(Hour, Min, Sec, MSec: Word): TDateTime", "ctDate",
     [](P& p) {
         return Variant::FromDate(EncodeTime(p[0].AsInteger(), p[1].AsInteger(), p[2].AsInteger(), p[3].AsInteger()));
     }},
    {"procedure DecodeTime(Time: TDateTime; var Hour, Min, Sec, MSec: Word)", "ctDate",
     [](P& p) {
         // Same write-back scheme as DecodeDate, with hour, minute, second and millisecond stored
         // into p[1]..p[4].
         int h, m, s, ms;
         DecodeTime(p[0].AsDateTime(), h, m, s, ms);
         p[1] = Variant(h);
         p[2] = Variant(m);
         p[3] = Variant(s);
         p[4] = Variant(ms);
         return Variant();
     }},
    {"function Date: TDateTime", "ctDate", [](P&) { return Variant::FromDate(Date()); }},
    {"function Time: TDateTime", "ctDate", [](P&) { return Variant::FromDate(Time()); }},
    {"function Now: TDateTime", "ctDate", [](P&) { return Variant::FromDate(Now()); }},
    {"function DayOfWeek(aDate: TDateTime): Integer", "ctDate", [](P& p) { return Variant(DayOfWeek(p[0].AsDateTime())); }},
    {"function IsLeapYear(Year: Word): Boolean", "ctDate", [](P& p) { return Variant(IsLeapYear(p[0].AsInteger())); }},
    {"function DaysInMonth(nYear, nMonth: Integer): Integer", "ctDate",
     [](P& p) {
         // The month is checked here before DaysInAMonth is called, so 13 raises ERangeError
         // naming the month. The year is passed on unchecked.
         const int month = p[1].AsInteger();
         if (month < 1 || month > 12) throw ERangeError(RtlText::MonthOutOfRange(month));
         return Variant(DaysInAMonth(p[0].AsInteger(), month));
     }},
    // Strings
    {"function Length(s: String): Integer", "ctString", [](P& p) { return Variant(Length(Str(p[0]))); }},
    {"function Copy(s: String; from, count: Integer): String", "ctString",
     [](P& p) { return Variant(Copy(Str(p[0]), p[1].AsInteger(), p[2].AsInteger())); }},
    {"function Pos(substr, s: String): Integer", "ctString", [](P& p) { return Variant(Pos(Str(p[0]), Str(p[1]))); }},
    {"procedure Delete(var s: String; from, count: Integer): String", "ctString",
     [](P& p) {
         // The var string is edited as a local copy and then stored back into p[0]. Because of
         // this, a non-string variable becomes a string after Delete.
         std::string s = Str(p[0]);
         Delete(s, p[1].AsInteger(), p[2].AsInteger());
         p[0] = Variant(std::move(s));
         return Variant();
     }},
    {"procedure Insert(s: String; var s2: String; pos: Integer): String", "ctString",
     [](P& p) {
         // Here p[1] is the var target that receives the text of p[0] at the given position; p[0]
         // itself is left untouched.
         std::string s2 = Str(p[1]);
         Insert(Str(p[0]), s2, p[2].AsInteger());
         p[1] = Variant(std::move(s2));
         return Variant();
     }},
    {"function Uppercase(s: String): String", "ctString", [](P& p) { return Variant(UpperCase(Str(p[0]))); }},
    {"function Lowercase(s: String): String", "ctString", [](P& p) { return Variant(LowerCase(Str(p[0]))); }},
    {"function Trim(s: String): String", "ctString", [](P& p) { return Variant(Trim(Str(p[0]))); }},
    {"function NameCase(s: String): String", "ctString", [](P& p) { return Variant(NameCase(Str(p[0]))); }},
    {"function CompareText(s, s1: String): Integer", "ctString",
     [](P& p) { return Variant(CompareText(Str(p[0]), Str(p[1]))); }},
    {"function Chr(i: Integer): Char", "ctString",
     [](P& p) { return Variant(Chr(static_cast<char32_t>(p[0].AsInteger()))); }},
    {"function Ord(ch: Char): Integer", "ctString",
     [](P& p) {
         // An empty string raises ERangeError rather than reaching Ord. For a longer string only
         // its first character is converted.
         const std::string s = Str(p[0]);
         if (s.empty()) throw ERangeError(RtlText::RangeCheck);
         return Variant(static_cast<int>(Ord(s)));
     }},
    {"procedure SetLength(var S: Variant; L: Integer)", "ctString",
     [](P& p) {
         const int length = p[1].AsInteger();
         // A variant array is redimensioned in place. Any other value is converted to text,
         // resized, and stored back, so SetLength on a number turns it into a string.
         if (p[0].IsArray()) {
             VarArrayRedim(p[0], length);
         } else {
             std::string s = Str(p[0]);
             SetLength(s, length);
             p[0] = Variant(std::move(s));
         }
         return Variant();
     }},
    // Mathematics
    {"function Round(e: Extended): Integer", "ctMath", [](P& p) { return Variant::FromInt(Round(p[0].AsDouble())); }},
    {"function Trunc(e: Extended): Integer", "ctMath", [](P& p) { return Variant::FromInt(Trunc(p[0].AsDouble())); }},
    {"function Int(e: Extended): Integer", "ctMath", [](P& p) { return Variant(std::trunc(p[0].AsDouble())); }},
    {"function Frac(X: Extended): Extended", "ctMath",
     [](P& p) {
         // Subtracting the truncated part keeps the sign: 2.75 gives 0.75 and -2.75 gives -0.75.
         const double x = p[0].AsDouble();
         return Variant(x - std::trunc(x));
     }},
    {"function Sqrt(e: Extended): Extended", "ctMath", [](P& p) { return Variant(Checked(std::sqrt(p[0].AsDouble()))); }},
    {"function Abs(e: Extended): Extended", "ctMath", [](P& p) { return Variant(std::fabs(p[0].AsDouble())); }},
    {"function Sin(e: Extended): Extended", "ctMath", [](P& p) { return Variant(std::sin(p[0].AsDouble())); }},
    {"function Cos(e: Extended): Extended", "ctMath", [](P& p) { return Variant(std::cos(p[0].AsDouble())); }},
    {"function ArcTan(X: Extended): Extended", "ctMath", [](P& p) { return Variant(std::atan(p[0].AsDouble())); }},
    {"function Tan(X: Extended): Extended", "ctMath",
     [](P& p) {
         // Computed as sin/cos. At the double nearest pi/2 the cosine is tiny but not zero, so the
         // result is a huge finite number that passes Checked.
         const double x = p[0].AsDouble();
         return Variant(Checked(std::sin(x) / std::cos(x)));
     }},
    {"function Exp(X: Extended): Extended", "ctMath", [](P& p) { return Variant(Checked(std::exp(p[0].AsDouble()))); }},
    {"function Ln(X: Extended): Extended", "ctMath", [](P& p) { return Variant(Checked(std::log(p[0].AsDouble()))); }},
    {"function Pi: Extended", "ctMath", [](P&) { return Variant(3.14159265358979323846); }},
    // Other
    {"procedure Inc(var i: Integer; incr: Integer = 1)", "ctOther",
     [](P& p) {
         // The addition goes through fsAdd, the script's own Variant arithmetic, and the sum is
         // written back into the var parameter p[0].
         p[0] = fsAdd(p[0], p[1]);
         return Variant();
     }},
    {"procedure Dec(var i: Integer; decr: Integer = 1)", "ctOther",
     [](P& p) {
         p[0] = fsSub(p[0], p[1]);
         return Variant();
     }},
    {"procedure RaiseException(Param: String)", "ctOther", [](P& p) -> Variant { throw Exception(Str(p[0])); }},
    {"procedure ShowMessage(Msg: Variant)", "ctOther",
     [](P& p) {
         // Converts with VarToStr rather than Str, so any Variant kind can be shown.
         const std::string text = VarToStr(p[0]);
         if (gShowMessage) gShowMessage(text);
         else std::cerr << text << '\n';
         return Variant();
     }},
    {"procedure Randomize", "ctOther",
     [](P&) {
         // Reseeds the shared generator from the steady_clock tick count, so every later Random
         // call yields values in [0, 1) that differ from run to run.
         RandomGenerator().seed(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
         return Variant();
     }},
    {"function Random: Extended", "ctOther",
     [](P&) { return Variant(std::uniform_real_distribution<double>(0.0, 1.0)(RandomGenerator())); }},
    {"function ValidInt(cInt: String): Boolean", "ctOther",
     [](P& p) {
         // TryStrToInt's parsed value is discarded; only whether the parse succeeded becomes the
         // Boolean result.
         int v;
         return Variant(TryStrToInt(Str(p[0]), v));
     }},
    {"function ValidFloat(cFlt: String): Boolean", "ctOther",
     [](P& p) {
         double v;
         return Variant(TryStrToFloat(Str(p[0]), v));
     }},
    {"function ValidDate(cDate: String): Boolean", "ctOther",
     [](P& p) {
         TDateTime v;
         return Variant(TryStrToDate(Str(p[0]), v));
     }},
    {"function CreateOleObject(ClassName: String): Variant", "ctOther",
     [](P& p) {
         const std::string name = Str(p[0]);
         if (gCreateOleObject) return gCreateOleObject(name);
         // With no handler installed, the error text carries the CO_E_CLASSSTRING code as eight
         // hex digits, followed by the requested class name.
         throw EOleError("OLE error " + IntToHex(CO_E_CLASSSTRING, 8) + ": " + name);
     }},
    {"function VarArrayCreate(Bounds: Array; Typ: Integer): Variant", "ctOther",
     [](P& p) {
         // The flat list of bounds comes from a one-dimensional array, e.g. [0, 9] gives {0, 9}. A
         // non-array or multi-dimensional argument leaves the list empty.
         std::vector<int32_t> bounds;
         if (p[0].IsArray() && VarArrayDimCount(p[0]) == 1)
             for (int32_t i = VarArrayLowBound(p[0], 1), hi = VarArrayHighBound(p[0], 1); i <= hi; ++i)
                 bounds.push_back(p[0].GetElement({i}).AsInteger());
         // The integer type code, such as the value of varInteger, is cast to TVarType without a
         // range check.
         return VarArrayCreate(bounds, static_cast<TVarType>(p[1].AsInteger()));
     }},
    {"function VarType(V: Variant): Integer", "ctOther", [](P& p) { return Variant(static_cast<int>(VarType(p[0]))); }},
};

// Each entry is published to scripts under its name as an Integer constant, so scripts can compare
// against VarType results or pass a type to VarArrayCreate.
struct TypeConstant {
    const char* Name;
    int Value;
};
const TypeConstant kTypeConstants[] = {
    {"varEmpty", varEmpty},       {"varNull", varNull},         {"varSmallint", varSmallint},
    {"varInteger", varInteger},   {"varSingle", varSingle},     {"varDouble", varDouble},
    {"varCurrency", varCurrency}, {"varDate", varDate},         {"varOleStr", varOleStr},
    {"varDispatch", varDispatch}, {"varError", varError},       {"varBoolean", varBoolean},
    {"varVariant", varVariant},   {"varUnknown", varUnknown},   {"varShortInt", varShortInt},
    {"varByte", varByte},         {"varWord", varWord},         {"varLongWord", varLongWord},
    {"varInt64", varInt64},       {"varStrArg", varStrArg},     {"varString", varString},
    {"varAny", varAny},           {"varTypeMask", varTypeMask}, {"varArray", varArray},
    {"varByRef", varByRef},
};
// Ties the table size to the 25 entries listed, so adding or dropping a constant without updating
// this check fails to compile.
static_assert(std::size(kTypeConstants) == 25, "the 25 Variant type constants");

}  // namespace

// Passing an empty function restores the std::cerr fallback.
void SetShowMessageHandler(std::function<void(const std::string&)> handler) { gShowMessage = std::move(handler); }

void SetCreateOleObjectHandler(std::function<Variant(const std::string&)> handler) {
    gCreateOleObject = std::move(handler);
}

// Registers every kFunctions row in table order, then the type constants. The wrapper ignores the
// instance, class and method-name arguments and forwards only the parameter list to the row's
// function pointer, which it captures by value.
void fsRegisterSystemFunctions(TfsScript* unit) {
    for (const Function& f : kFunctions) {
        auto call = f.Call;
        unit->AddMethod(f.Syntax, [call](TObject*, TClass, const std::string&, TfsParams& params) { return call(params); },
                        f.Category);
    }
    for (const TypeConstant& c : kTypeConstants) unit->AddConst(c.Name, "Integer", Variant(c.Value));
}
