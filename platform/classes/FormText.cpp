// The text form of form resources: scanner, parser into the value tree, and formatter.
#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/classes/ClassTexts.h"
#include "platform/classes/FilerInternal.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"

namespace {
// Numbers carry no sign: '-' arrives as a separate symbol, and ParseValue applies it.
enum class TTok { End, Ident, Integer, Float, String, Symbol, Binary };

// Identifiers and symbols are views of the text; only strings and binary data, whose
// value differs from their text, are built (and moved into the value tree).
struct TToken {
    TTok Kind = TTok::End;
    std::string_view Text;   // identifier, symbol
    std::string Value;       // string value (UTF-8), hex digits of binary data
    int64_t Int = 0;
    double Float = 0;
    char Suffix = 0;       // float suffix: 's' single, 'c' currency, 'd' date
    // The line of the token's start, used by every message about the token.
    int Line = 1;
};

// Limits the nesting of objects and values, so deep input fails with a message instead of
// exhausting the stack in the recursive parse.
constexpr int kMaxDepth = 200;

// A recursive-descent parser over one form text. The scanner keeps one token of lookahead in FTok,
// which Next replaces; the parse functions test it, consume it and build the value tree. FText is
// a view, so the text must stay alive while parsing, and everything stored in the tree is copied
// out of it.
class TFormParser {
public:
    TFormParser(std::string_view text, std::string_view source) : FText(text) {
        FCtx.SourceName = std::string(source);
        // Primes the first token so that ParseRoot can look at it.
        Next();
    }

    // A form text holds exactly one root object, and anything after its end fails.
    TFilerObject ParseRoot() {
        TFilerObject obj = ParseObject(0);
        if (FTok.Kind != TTok::End) Fail(FTok.Line, ClassText::TextAfterEnd);
        return obj;
    }

private:
    // Messages carry the source name and line but no property place.
    [[noreturn]] void Fail(int line, std::string_view message) { RaiseReadError(FCtx, line, {}, message); }

    static bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
    static bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    static int HexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    }

    // Line breaks count lines. A '//' comment runs to the line end, and its newline is left for
    // the next pass to count.
    void SkipBlanks() {
        while (FPos < FText.size()) {
            char c = FText[FPos];
            if (c == '\n') {
                ++FLine;
                ++FPos;
            } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f') {
                ++FPos;
            } else if (c == '/' && FPos + 1 < FText.size() && FText[FPos + 1] == '/') {
                while (FPos < FText.size() && FText[FPos] != '\n') ++FPos;
            } else {
                break;
            }
        }
    }

    // string -> ('...' | #n)+ : quoted runs with doubled quotes and character codes.
    void ScanString() {
        std::string& value = FTok.Value;
        value.clear();
        while (FPos < FText.size()) {
            char c = FText[FPos];
            if (c == '\'') {
                ++FPos;
                for (;;) {
                    // The run up to the next quote or line end goes in at once.
                    const size_t end = FText.find_first_of("'\n\r", FPos);
                    if (end == std::string_view::npos || FText[end] != '\'') {
                        FPos = end == std::string_view::npos ? FText.size() : end;
                        Fail(FLine, ClassText::UnterminatedString);
                    }
                    value.append(FText.substr(FPos, end - FPos));
                    FPos = end + 1;
                    // A doubled quote stands for one quote, and the run goes on.
                    if (FPos < FText.size() && FText[FPos] == '\'') {
                        value += '\'';
                        ++FPos;
                        continue;
                    }
                    break;
                }
            } else if (c == '#') {
                // #n is decimal and #$n is hexadecimal; the code is added to the value as UTF-8.
                ++FPos;
                uint64_t code = 0;
                size_t start = FPos;
                int base = 10;
                if (FPos < FText.size() && FText[FPos] == '$') {
                    base = 16;
                    start = ++FPos;
                }
                while (FPos < FText.size() &&
                       (base == 16 ? HexDigit(FText[FPos]) >= 0 : IsDigit(FText[FPos]))) {
                    code = code * static_cast<uint64_t>(base) + static_cast<uint64_t>(HexDigit(FText[FPos++]));
                    if (code > 0x10FFFF) code = 0x110000;   // saturate: reported below
                }
                if (FPos == start) Fail(FLine, ClassText::CharacterCodeExpected);
                // Surrogate codes and codes above the Unicode range are refused, and the message
                // shows the code as written.
                if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                    Fail(FLine, ClassText::InvalidCharacterCode(FText.substr(start - 1, FPos - start + 1)));
                value += CodePointToUtf8(static_cast<char32_t>(code));
            } else {
                break;
            }
        }
        FTok.Kind = TTok::String;
    }

    // A '$' starts a hexadecimal integer; otherwise the number is decimal digits with an optional
    // fraction and exponent.
    void ScanNumber() {
        size_t start = FPos;
        if (FText[FPos] == '$') {
            ++FPos;
            uint64_t v = 0;
            size_t digits = FPos;
            while (FPos < FText.size() && HexDigit(FText[FPos]) >= 0) {
                // Checked before the shift, so more than 16 significant hex digits fail instead of
                // wrapping.
                if (v > (UINT64_MAX >> 4)) Fail(FLine, ClassText::NumberOutOfRange);
                v = v * 16 + static_cast<uint64_t>(HexDigit(FText[FPos++]));
            }
            if (FPos == digits) Fail(FLine, ClassText::HexDigitsExpected);
            FTok.Kind = TTok::Integer;
            FTok.Int = static_cast<int64_t>(v);
            return;
        }
        bool isFloat = false;
        while (FPos < FText.size() && IsDigit(FText[FPos])) ++FPos;
        // A fraction needs a digit after the point, so "1." stops at the point.
        if (FPos + 1 < FText.size() && FText[FPos] == '.' && IsDigit(FText[FPos + 1])) {
            isFloat = true;
            ++FPos;
            while (FPos < FText.size() && IsDigit(FText[FPos])) ++FPos;
        }
        if (FPos < FText.size() && (FText[FPos] == 'E' || FText[FPos] == 'e')) {
            size_t e = FPos + 1;
            // An exponent without digits is not taken, and the 'E' left behind then fails as part
            // of the number below.
            if (e < FText.size() && (FText[e] == '+' || FText[e] == '-')) ++e;
            if (e < FText.size() && IsDigit(FText[e])) {
                isFloat = true;
                FPos = e;
                while (FPos < FText.size() && IsDigit(FText[FPos])) ++FPos;
            }
        }
        std::string_view digits = FText.substr(start, FPos - start);
        char suffix = 0;
        // A single s, c or d right after the digits marks a single, currency or date value and
        // makes the number a float, as in "2d". Followed by more identifier characters, as in
        // "2do", it is no suffix and the number is refused.
        if (FPos < FText.size() && (FText[FPos] == 's' || FText[FPos] == 'c' || FText[FPos] == 'd') &&
            (FPos + 1 >= FText.size() || !IsIdentChar(FText[FPos + 1]))) {
            suffix = FText[FPos++];
            isFloat = true;
        }
        if (FPos < FText.size() && IsIdentChar(FText[FPos]))
            Fail(FLine, ClassText::InvalidNumber(FText.substr(start, FPos - start + 1)));
        if (isFloat) {
            double v = 0;
            // digits excludes the suffix, so from_chars sees only the number. It must use all of
            // the digits and give a finite value.
            auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
            if (ec != std::errc() || p != digits.data() + digits.size() || !std::isfinite(v))
                Fail(FLine, ClassText::InvalidNumber(digits));
            FTok.Kind = TTok::Float;
            FTok.Float = v;
            FTok.Suffix = suffix;
        } else {
            int64_t v = 0;
            auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
            // Decimal integers beyond the int64 range are refused, for example
            // 9223372036854775808.
            if (ec != std::errc() || p != digits.data() + digits.size())
                Fail(FLine, ClassText::NumberOutOfRangeText(digits));
            FTok.Kind = TTok::Integer;
            FTok.Int = v;
        }
    }

    // Binary data is hex digits between braces. Blanks and line breaks inside are skipped, and the
    // digits must come in pairs.
    void ScanBinary() {
        std::string& hex = FTok.Value;
        hex.clear();
        for (;;) {
            if (FPos >= FText.size()) Fail(FLine, ClassText::BinaryWithoutClose);
            char c = FText[FPos++];
            if (c == '}') break;
            if (c == '\n') {
                ++FLine;
                continue;
            }
            if (c == ' ' || c == '\t' || c == '\r') continue;
            if (HexDigit(c) < 0) Fail(FLine, ClassText::InvalidBinaryCharacter(c));
            hex += c;
        }
        if (hex.size() % 2) Fail(FLine, ClassText::BinaryOddDigits);
        FTok.Kind = TTok::Binary;
    }

    void Next() {
        SkipBlanks();
        // Fields are reset for each token. Value is not, since only strings and binary data fill
        // it and both clear it first.
        FTok.Kind = TTok::End;
        FTok.Text = {};
        FTok.Int = 0;
        FTok.Float = 0;
        FTok.Suffix = 0;
        FTok.Line = FLine;
        if (FPos >= FText.size()) return;
        char c = FText[FPos];
        if (IsIdentStart(c)) {
            size_t start = FPos;
            // A dot followed by an identifier start stays in the token, so "Font.Name" and
            // "Form2.Button1" scan as one identifier.
            while (FPos < FText.size()) {
                if (IsIdentChar(FText[FPos])) ++FPos;
                else if (FText[FPos] == '.' && FPos + 1 < FText.size() && IsIdentStart(FText[FPos + 1])) ++FPos;
                else break;
            }
            FTok.Kind = TTok::Ident;
            FTok.Text = FText.substr(start, FPos - start);
            return;
        }
        if (IsDigit(c) || c == '$') {
            ScanNumber();
            return;
        }
        if (c == '\'' || c == '#') {
            ScanString();
            return;
        }
        if (c == '{') {
            ++FPos;
            FTok.Line = FLine;
            ScanBinary();
            return;
        }
        // Symbols are one character long, and IsSymbol relies on that.
        if (std::strchr("=:[](),<>+-", c)) {
            FTok.Kind = TTok::Symbol;
            FTok.Text = FText.substr(FPos++, 1);
            return;
        }
        // Bytes from 0x80 up belong to UTF-8 sequences, which may only appear inside strings.
        if (static_cast<unsigned char>(c) >= 0x80) Fail(FLine, ClassText::NonAsciiOutsideString);
        Fail(FLine, ClassText::InvalidCharacter(c));
    }

    bool IsSymbol(char c) const { return FTok.Kind == TTok::Symbol && FTok.Text[0] == c; }
    bool IsWord(std::string_view w) const { return FTok.Kind == TTok::Ident && SameText(FTok.Text, w); }

    void Expect(char c) {
        if (!IsSymbol(c)) Fail(FTok.Line, ClassText::Expected("'" + std::string(1, c) + "'", Describe()));
        Next();
    }

    std::string Describe() const {
        switch (FTok.Kind) {
        case TTok::End: return "文字的结尾";
        case TTok::Ident: return "'" + std::string(FTok.Text) + "'";
        case TTok::Integer:
        case TTok::Float: return "数";
        case TTok::String: return "字符串";
        case TTok::Symbol: return "'" + std::string(FTok.Text) + "'";
        case TTok::Binary: return "二进制数据";
        }
        return "?";
    }

    // Copies the token text, since the view points into FText.
    std::string ExpectIdent(std::string_view what) {
        if (FTok.Kind != TTok::Ident) Fail(FTok.Line, ClassText::Expected(what, Describe()));
        std::string s(FTok.Text);
        Next();
        return s;
    }

    // object -> ('object' | 'inherited' | 'inline') [Name ':'] Class ['[' n ']'] {property | object} 'end'
    TFilerObject ParseObject(int depth) {
        if (depth > kMaxDepth) Fail(FTok.Line, ClassText::NestedTooDeeply);
        TFilerObject obj;
        obj.Line = FTok.Line;
        if (IsWord("object")) obj.Kind = TFilerObject::okObject;
        else if (IsWord("inherited")) obj.Kind = TFilerObject::okInherited;
        else if (IsWord("inline")) obj.Kind = TFilerObject::okInline;
        else Fail(FTok.Line, ClassText::Expected("'object'", Describe()));
        Next();
        // With a colon, the first identifier was the object name and the class follows; without
        // one, the object is unnamed.
        std::string first = ExpectIdent("对象名或类名");
        if (IsSymbol(':')) {
            Next();
            obj.Name = std::move(first);
            obj.ClassName = ExpectIdent("类名");
        } else {
            obj.ClassName = std::move(first);
        }
        // Identifier tokens may hold dots, so both names are checked again.
        if (!IsValidIdent(obj.ClassName) || (!obj.Name.empty() && !IsValidIdent(obj.Name)))
            Fail(obj.Line, ClassText::InvalidObjectHeader);
        // The order number is checked to be an integer and then dropped; the tree does not keep
        // it.
        if (IsSymbol('[')) {
            Next();
            if (FTok.Kind != TTok::Integer) Fail(FTok.Line, ClassText::OrderNumberExpected);
            Next();
            Expect(']');
        }
        // Properties and child objects may come in any order. They are kept in separate lists, so
        // formatting puts all properties before the children.
        for (;;) {
            // Running out of text inside an object names the object or, if it is unnamed, its
            // class.
            if (FTok.Kind == TTok::End) Fail(FTok.Line, ClassText::EndOfExpected(obj.Name.empty() ? obj.ClassName : obj.Name));
            if (IsWord("end")) {
                Next();
                return obj;
            }
            if (IsWord("object") || IsWord("inherited") || IsWord("inline")) {
                obj.Children.push_back(ParseObject(depth + 1));
                continue;
            }
            // Properties stay at the object's depth; only their nested values count deeper.
            obj.Properties.push_back(ParseProperty(depth));
        }
    }

    // property -> name '=' value
    TFilerProperty ParseProperty(int depth) {
        TFilerProperty prop;
        prop.Line = FTok.Line;
        prop.Name = ExpectIdent("属性名");
        Expect('=');
        prop.Value = ParseValue(depth);
        return prop;
    }

    // Reads one value in the forms below, and each branch leaves the token after the value
    // current.
    TFilerValue ParseValue(int depth) {
        if (depth > kMaxDepth) Fail(FTok.Line, ClassText::ValuesNestedTooDeeply);
        TFilerValue v;
        v.Line = FTok.Line;
        switch (FTok.Kind) {
        case TTok::Integer:
            v.Type = vaInt64;
            v.Int = FTok.Int;
            Next();
            return v;
        case TTok::Float:
            SetFloat(v, FTok.Float, FTok.Suffix, false);
            Next();
            return v;
        case TTok::String: {
            // string {'+' string}: the parts of a long string joined across lines.
            v.Type = vaString;
            // Moving the text out is allowed because the next string scan clears Value before
            // filling it.
            v.Str = std::move(FTok.Value);
            Next();
            while (IsSymbol('+')) {
                Next();
                if (FTok.Kind != TTok::String) Fail(FTok.Line, ClassText::Expected("'+' 之后的字符串", Describe()));
                v.Str += FTok.Value;
                Next();
            }
            return v;
        }
        case TTok::Binary:
            v.Type = vaBinary;
            // A binary value holds the bytes decoded from the scanned hex pairs.
            v.Str = HexToBytes(FTok.Value);
            Next();
            return v;
        case TTok::Ident:
            // The four reserved words become their own value types. Other identifiers, dotted ones
            // included, stay vaIdent.
            if (SameText(FTok.Text, "True")) v.Type = vaTrue;
            else if (SameText(FTok.Text, "False")) v.Type = vaFalse;
            else if (SameText(FTok.Text, "nil")) v.Type = vaNil;
            else if (SameText(FTok.Text, "Null")) v.Type = vaNull;
            else {
                v.Type = vaIdent;
                v.Str = std::string(FTok.Text);
            }
            Next();
            return v;
        case TTok::Symbol:
            break;
        case TTok::End:
            Fail(FTok.Line, ClassText::Expected("属性值", "文字的结尾"));
        }
        char c = FTok.Text[0];
        // A minus applies only to a number directly after it, integer or float; "-1.5c" gives
        // currency -15000.
        if (c == '-') {
            Next();
            if (FTok.Kind == TTok::Integer) {
                // Negating INT64_MIN would overflow, so that value is refused.
                if (FTok.Int == INT64_MIN) Fail(FTok.Line, ClassText::NumberOutOfRange);
                v.Type = vaInt64;
                v.Int = -FTok.Int;
            } else if (FTok.Kind == TTok::Float) {
                SetFloat(v, FTok.Float, FTok.Suffix, true);
            } else {
                Fail(FTok.Line, ClassText::Expected("'-' 之后的数", Describe()));
            }
            Next();
            return v;
        }
        if (c == '[') {
            // set -> '[' [ident {',' ident}] ']'
            v.Type = vaSet;
            Next();
            // An empty set "[]" gives no names.
            if (!IsSymbol(']')) {
                for (;;) {
                    v.Names.push_back(ExpectIdent("集合元素"));
                    if (IsSymbol(']')) break;
                    Expect(',');
                }
            }
            Next();
            return v;
        }
        if (c == '(') {
            // list -> '(' {value} ')'
            v.Type = vaList;
            Next();
            // Each element may be any value, read one level deeper.
            while (!IsSymbol(')')) {
                if (FTok.Kind == TTok::End) Fail(FTok.Line, ClassText::Expected("')'", "文字的结尾"));
                v.List.push_back(ParseValue(depth + 1));
            }
            Next();
            return v;
        }
        if (c == '<') {
            // collection -> '<' {'item' ['[' n ']'] {property} 'end'} '>'
            v.Type = vaCollection;
            Next();
            while (!IsSymbol('>')) {
                if (!IsWord("item")) Fail(FTok.Line, ClassText::Expected("'item'", Describe()));
                TFilerItem item;
                item.Line = FTok.Line;
                Next();
                // As for objects, the order number is checked and dropped.
                if (IsSymbol('[')) {
                    Next();
                    if (FTok.Kind != TTok::Integer) Fail(FTok.Line, ClassText::OrderNumberExpected);
                    Next();
                    Expect(']');
                }
                while (!IsWord("end")) {
                    if (FTok.Kind == TTok::End) Fail(FTok.Line, ClassText::EndOfExpected("item"));
                    item.Properties.push_back(ParseProperty(depth + 1));
                }
                Next();
                v.Items.push_back(std::move(item));
            }
            Next();
            return v;
        }
        Fail(FTok.Line, ClassText::Expected("属性值", Describe()));
    }

    // Currency keeps the scaled and rounded integer beside the float, so 1.5c stores Int 15000.
    static void SetFloat(TFilerValue& v, double f, char suffix, bool negate) {
        if (negate) f = -f;
        v.Float = f;
        switch (suffix) {
        case 's': v.Type = vaSingle; break;
        case 'd': v.Type = vaDate; break;
        case 'c':
            v.Type = vaCurrency;
            v.Int = static_cast<int64_t>(std::llround(f * 10000.0));
            break;
        default: v.Type = vaExtended; break;
        }
    }

    // The text being parsed; token views and FPos point into it.
    std::string_view FText;
    size_t FPos = 0;
    int FLine = 1;
    TToken FTok;
    // Holds only the source name, for messages.
    TReadContext FCtx;
};

// --- Formatter ---------------------------------------------------------------------------
std::string FloatText(double f) {
    // Gives the shortest text that reads back to the same double, with an upper-case exponent. A
    // whole number gets ".0", so "3" becomes "3.0" and scans back as a float rather than an
    // integer.
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof(buf), f);
    std::string s(buf, ec == std::errc() ? p : buf);
    for (char& c : s)
        if (c == 'e') c = 'E';
    if (s.find_first_of(".E") == std::string::npos && s.find("inf") == std::string::npos &&
        s.find("nan") == std::string::npos)
        s += ".0";
    return s;
}

// Excludes the C0 controls, DEL and the C1 range 0x80 to 0x9F, which go out as #codes.
bool Printable(char32_t c) { return c >= 32 && c != 127 && !(c >= 0x80 && c < 0xA0); }

// 'It''s'#13#10'two' with long texts split into '+' continued pieces.
void FormatString(std::string& out, std::string_view s, const std::string& indent) {
    // An empty string still needs its quotes, or no value would be written.
    if (s.empty()) {
        out += "''";
        return;
    }
    size_t pos = 0;
    bool quoted = false;
    int run = 0;
    while (pos < s.size()) {
        size_t start = pos;
        char32_t c = NextCodePoint(s, pos);
        // After 64 code points, if more remain, the quoted run is closed and continues on a new
        // line after " +". So 130 characters become pieces of 64, 64 and 2. 65 characters stay one
        // piece, because the last character never starts a new piece.
        if (run >= 64 && pos < s.size()) {
            if (quoted) out += '\'';
            out += " +\n" + indent;
            quoted = false;
            run = 0;
        }
        if (Printable(c) && c != 0xFFFD) {
            if (!quoted) {
                out += '\'';
                quoted = true;
            }
            // Quotes inside the text are doubled.
            if (c == '\'') out += "''";
            else out.append(s.substr(start, pos - start));
        } else {
            if (quoted) {
                out += '\'';
                quoted = false;
            }
            // A byte that is no valid UTF-8 goes out as its own code, never as U+FFFD.
            if (c == 0xFFFD && pos - start == 1) c = static_cast<unsigned char>(s[start]);
            // A genuine U+FFFD takes three bytes, so it keeps its code and comes out as #65533.
            out += '#' + std::to_string(static_cast<uint32_t>(c));
        }
        ++run;
    }
    if (quoted) out += '\'';
}

// Writes a value in the syntax the parser reads, with nested values indented two more spaces per
// level.
void FormatValue(std::string& out, const TFilerValue& v, const std::string& indent) {
    switch (v.Type) {
    case vaInt64:
    case vaInt8:
    case vaInt16:
    // Every integer value type prints from Int.
    case vaInt32: out += std::to_string(v.Int); return;
    case vaExtended:
    case vaDouble: out += FloatText(v.Float); return;
    case vaSingle: out += FloatText(v.Float) + "s"; return;
    case vaDate: out += FloatText(v.Float) + "d"; return;
    // Currency prints from the scaled integer, so Int 15000 writes 1.5c.
    case vaCurrency: out += FloatText(static_cast<double>(v.Int) / 10000.0) + "c"; return;
    case vaString:
    case vaLString:
    case vaWString:
    // Continuation lines of a long string are indented two spaces further than the property.
    case vaUTF8String: FormatString(out, v.Str, indent + "  "); return;
    case vaIdent: out += v.Str; return;
    case vaTrue: out += "True"; return;
    case vaFalse: out += "False"; return;
    case vaNil: out += "nil"; return;
    case vaNull: out += "Null"; return;
    case vaSet:
        out += '[';
        for (size_t i = 0; i < v.Names.size(); ++i) {
            if (i) out += ", ";
            out += v.Names[i];
        }
        out += ']';
        return;
    case vaList:
        // Empty lists and empty collections stay on one line.
        if (v.List.empty()) {
            out += "()";
            return;
        }
        out += '(';
        for (const TFilerValue& e : v.List) {
            out += "\n" + indent + "  ";
            FormatValue(out, e, indent + "  ");
        }
        out += ')';
        return;
    case vaCollection:
        if (v.Items.empty()) {
            out += "<>";
            return;
        }
        out += '<';
        for (const TFilerItem& item : v.Items) {
            out += "\n" + indent + "  item";
            for (const TFilerProperty& p : item.Properties) {
                out += "\n" + indent + "    " + p.Name + " = ";
                FormatValue(out, p.Value, indent + "    ");
            }
            out += "\n" + indent + "  end";
        }
        out += '>';
        return;
    case vaBinary: {
        std::string hex = BytesToHex(v.Str);
        out += '{';
        // Binary data goes out 64 hex digits, that is 32 bytes, per line.
        for (size_t i = 0; i < hex.size(); i += 64) out += "\n" + indent + "  " + hex.substr(i, 64);
        out += '}';
        return;
    }
    }
}

void FormatObject(std::string& out, const TFilerObject& obj, const std::string& indent) {
    // Indexed by obj.Kind, so the array must follow the order okObject, okInherited, okInline.
    static const char* const kinds[] = {"object", "inherited", "inline"};
    // No "[n]" order number is written, since the tree keeps none.
    out += indent + kinds[obj.Kind] + " ";
    if (!obj.Name.empty()) out += obj.Name + ": ";
    out += obj.ClassName + "\n";
    for (const TFilerProperty& p : obj.Properties) {
        out += indent + "  " + p.Name + " = ";
        FormatValue(out, p.Value, indent + "  ");
        out += "\n";
    }
    for (const TFilerObject& child : obj.Children) FormatObject(out, child, indent + "  ");
    out += indent + "end\n";
}
}  // namespace

// Text that is not valid UTF-8 is first decoded as legacy text and then parsed like any other.
TFilerObject ParseFormText(std::string_view Text, std::string_view SourceName) {
    if (!IsValidUtf8(Text)) {
        // A form text of the Windows program: GB18030 bytes.
        std::string decoded;
        try {
            decoded = DecodeLegacyText(Text);
        } catch (const Exception& e) {
            TReadContext ctx;
            ctx.SourceName = std::string(SourceName);
            RaiseReadError(ctx, 1, {}, ClassText::TextNotDecodable + std::string("：") + e.Message());
        }
        // decoded lives until ParseRoot returns, and the tree holds copies, so the parser's view
        // never outlives it.
        return TFormParser(decoded, SourceName).ParseRoot();
    }
    return TFormParser(Text, SourceName).ParseRoot();
}

// Formats the whole object tree, starting with the root at no indent.
std::string FormatFormText(const TFilerObject& Object) {
    std::string out;
    FormatObject(out, Object, "");
    return out;
}
