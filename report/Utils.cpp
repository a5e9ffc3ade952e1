// Report utilities.
#include "report/Utils.h"
#include "platform/classes/ClassTexts.h"
#include "report/ReportTexts.h"
#include "platform/rtl/ConvertErrors.h"

#include <algorithm>
#include <malloc.h>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/classes/Streaming.h"
#include "platform/rtl/ErrorTexts.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Streams.h"
#include "report/Report.h"

namespace {

// True for a data module, or for a component whose own name, looked up with FindGlobalComponent,
// gives back that same component. Only such owners make a two-part "Owner.Name" reference, which
// frxFindComponent can resolve again.
bool IsModule(TComponent* c) {
    return c->Is<TDataModule>() || (!c->Name().empty() && FindGlobalComponent(c->Name()) == c);
}

// The value of one hexadecimal digit in either case, or -1 for any other character so the caller
// can reject the pair: 'b' gives 11, 'F' gives 15, 'G' gives -1.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

void frxCopyProperties(TPersistent& Dest, TPersistent& Source) {
    // Dest must be of Source's class or a descendant, so every property read from Source exists on
    // Dest with the same accessors. When it is not, the call throws before anything is copied.
    if (!Source.ClassType() || !Dest.InheritsFrom(Source.ClassType())) throw EfrxError(frxText::CannotCopyProperties(Source.ClassName(), Dest.ClassName()));
    for (const TPropInfo* p : Source.ClassType()->Properties()) {
        // Name is published like the rest but is skipped, so the copy keeps the name it was made
        // with.
        if (SameText(p->Name, "Name")) continue;
        switch (p->Kind()) {
            case tkInteger:
            case tkInt64:
            case tkChar:
            case tkEnumeration:
            case tkSet:
                // Every ordinal kind travels as one ordinal value. A property without a setter is
                // passed over rather than failing, and so are kinds not listed here.
                if (p->SetOrd) p->SetOrd(Dest, p->GetOrd(Source));
                break;
            case tkFloat:
                if (p->SetFloat) p->SetFloat(Dest, p->GetFloat(Source));
                break;
            case tkString:
                if (p->SetStr) p->SetStr(Dest, p->GetStr(Source));
                break;
            case tkVariant:
                if (p->SetVar) p->SetVar(Dest, p->GetVar(Source));
                break;
            case tkClass:
                // String lists are copied item by item into Dest's own list through Assign. The
                // list object itself is not shared, so each component keeps its own. A missing
                // list on either side copies nothing.
                if (p->Type->IsStringList()) {
                    TStrings* from = p->GetStrings(Source);
                    TStrings* to = p->GetStrings(Dest);
                    if (from && to) to->Assign(*from);
                } else if (p->IsComponentReference()) {
                    // Component references are shared: afterwards Dest points at the same
                    // component as Source.
                    if (p->SetObj) p->SetObj(Dest, p->GetObj(Source));
                } else {
                    // Other owned sub-objects are copied into the instance Dest already holds,
                    // through its Assign. When either side has none, Dest's value stays as it was.
                    auto* from = dynamic_cast<TPersistent*>(p->GetObj(Source));
                    auto* to = dynamic_cast<TPersistent*>(p->GetObj(Dest));
                    if (from && to) to->Assign(from);
                }
                break;
            default:
                break;
        }
    }
}

TComponent* frxFindComponent(TComponent* Owner, std::string_view Name) {
    if (Name.empty()) return nullptr;
    // A dotted name is looked up through the global components and ignores Owner. "Form1.Table1"
    // finds Form1, then Table1 in it. "Form1.Frame1.Table1" goes through the frame. Only the first
    // two dots split the name; everything after the second dot goes whole to the frame's
    // FindComponent.
    const size_t dot = Name.find('.');
    if (dot != std::string_view::npos) {
        TComponent* form = FindGlobalComponent(Name.substr(0, dot));
        if (!form) return nullptr;
        std::string_view rest = Name.substr(dot + 1);
        const size_t dot2 = rest.find('.');
        if (dot2 == std::string_view::npos) return form->FindComponent(rest);
        TComponent* frame = form->FindComponent(rest.substr(0, dot2));
        return frame ? frame->FindComponent(rest.substr(dot2 + 1)) : nullptr;
    }
    if (!Owner) return nullptr;
    TComponent* c = Owner->FindComponent(Name);
    // A report's objects may name components that sit on the report's owner, so a miss in the
    // report itself is tried once more there.
    if (!c && Owner->Is<TfrxReport>() && Owner->Owner()) c = Owner->Owner()->FindComponent(Name);
    return c;
}

std::string frxGetFullName(TComponent* Root, TComponent* Component) {
    if (!Component) return {};
    TComponent* owner = Component->Owner();
    // A plain name is given in exactly the cases where frxFindComponent, given Root, finds the
    // component by plain name: owned by Root, or by the owner of a report Root.
    if (!owner || owner == Root) return Component->Name();
    if (Root && Root->Is<TfrxReport>() && owner == Root->Owner()) return Component->Name();
    // An inline owner gives three parts, "Form.Frame.Name". Without an owner of its own there is
    // no form to start the lookup from, so the result is empty.
    if (owner->ComponentState().Contains(csInline)) {
        if (owner->Owner()) return owner->Owner()->Name() + "." + owner->Name() + "." + Component->Name();
        return {};
    }
    // Any other owner cannot be reached by a reference name, so the result is empty.
    if (IsModule(owner)) return owner->Name() + "." + Component->Name();
    return {};
}

void frxSplitString(std::string_view Text, TStrings* List, char Delimiter) {
    List->Clear();
    size_t start = 0;
    for (;;) {
        const size_t pos = Text.find(Delimiter, start);
        if (pos == std::string_view::npos) {
            // The last part is added only when it is not empty. So "a,,b," gives "a", "", "b", and
            // an empty Text gives no lines at all.
            if (start < Text.size()) List->Add(std::string(Text.substr(start)));
            return;
        }
        List->Add(std::string(Text.substr(start, pos - start)));
        start = pos + 1;
    }
}

void frxStreamToHex(TStream& Stream, std::string& Text) {
    static const char digits[] = "0123456789ABCDEF";
    // The read always starts at 0, whatever the current position; afterwards the stream stands at
    // its end.
    Stream.SetPosition(0);
    const std::string bytes = Stream.ReadRemaining();
    // Two characters per byte, high nibble first: byte 0x3C becomes "3C".
    Text.resize(bytes.size() * 2);
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        Text[2 * i] = digits[b >> 4];
        Text[2 * i + 1] = digits[b & 15];
    }
}

void frxHexToStream(std::string_view Text, TStream& Stream) {
    // Odd length is rejected before any decoding, so nothing is written.
    if (Text.size() % 2 != 0) throw EConvertError(ClassText::HexOddLength);
    std::string bytes(Text.size() / 2, '\0');
    // The whole text is decoded into bytes before the stream is touched. A bad pair anywhere
    // therefore throws with the stream unchanged.
    for (size_t i = 0; i < bytes.size(); ++i) {
        const int hi = HexDigit(Text[2 * i]), lo = HexDigit(Text[2 * i + 1]);
        if (hi < 0 || lo < 0)
            throw EConvertError(frxText::NotHexadecimal(Text.substr(2 * i, 2)));
        // For example, "7f" gives 7 * 16 + 15 = 127.
        bytes[i] = static_cast<char>(hi * 16 + lo);
    }
    Stream.SetPosition(0);
    Stream.WriteBuffer(bytes);
}

double frxStrToFloat(std::string_view Text) {
    // The numbers the report files and prepared pages hold: an optional minus and at most 15
    // digits with at most one point or comma inside them. The digits make an exact integer
    // and its power of ten is exact too, so one division gives the correctly rounded value,
    // the one the full conversion below finds.
    {
        static constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        size_t i = 0;
        // Worked example: "-12,5" sets negative, mantissa 125, digits 3 and decimals 1, and
        // returns -(125 / 10) = -12.5.
        const bool negative = !Text.empty() && Text[0] == '-';
        if (negative) ++i;
        uint64_t mantissa = 0;
        int digits = 0, decimals = -1;
        // An empty text, or a lone "-", starts as not plain. Such text goes to the full conversion
        // below.
        bool plain = i < Text.size();
        for (; i < Text.size(); ++i) {
            const char c = Text[i];
            if (c >= '0' && c <= '9') {
                mantissa = mantissa * 10 + static_cast<uint64_t>(c - '0');
                ++digits;
                if (decimals >= 0) ++decimals;
            } else if ((c == '.' || c == ',') && decimals < 0 && digits > 0) {
                decimals = 0;
            } else {
                plain = false;
                break;
            }
        }
        // decimals != 0 sends "12." (a separator with no digit after it) to the full conversion.
        // Fifteen digits keep the mantissa below 2^53, so it converts exactly. Because decimals
        // never exceeds digits, it also stays inside kPow10.
        if (plain && digits <= 15 && decimals != 0) {
            double v = static_cast<double>(mantissa);
            if (decimals > 0) v /= kPow10[decimals];
            return negative ? -v : v;
        }
    }
    std::string s;
    s.reserve(Text.size());
    // Blanks are dropped, and both separators become the current locale's DecimalSeparator, so
    // StrToFloat accepts either. "1 234,5" becomes "1234" + separator + "5".
    for (char c : Text) {
        if (c == ' ') continue;
        s += (c == ',' || c == '.') ? FormatSettings.DecimalSeparator : c;
    }
    return StrToFloat(s);
}

int frxRoundInt(double Value) {
    constexpr double kLimit = 1e9;
    // NaN is handled first. Comparisons with NaN are all false, so clamp would pass it through to
    // the cast.
    if (std::isnan(Value)) return 0;
    // Under the default rounding mode, nearbyint takes halves to the even neighbour: 2.5 gives 2
    // and 3.5 gives 4. The ±1e9 clamp keeps the result, and any sum of two results, inside int's
    // range.
    return static_cast<int>(std::nearbyint(std::clamp(Value, -kLimit, kLimit)));
}

std::string frxFloatToStr(double Value) {
    // A finite whole value uses the runtime's float text. Anything else, NaN and infinities
    // included, goes through "%2.2f": 1.5 gives "1.50".
    if (std::isfinite(Value) && std::trunc(Value) == Value) return FloatToStr(Value);
    return Format("%2.2f", {Value});
}

void frxGetBrackets(std::string_view Text, char32_t OpenBracket, char32_t CloseBracket,
                    std::string& Result, int& Index, int& Start) {
    Result.clear();
    // The scan works on code points, so Index and Start count characters, not UTF-8 bytes.
    const std::u32string s = Utf8ToU32(Text);
    const int n = static_cast<int>(s.size());
    int depth = 0;
    bool dq = false, sq = false;
    Start = 0;
    // Index is 1-based; anything below 1 starts at the first character. Quote state is tracked
    // only from the starting character on.
    for (int i = std::max(Index, 1); i <= n; ++i) {
        const char32_t c = s[static_cast<size_t>(i - 1)];
        // A double quote toggles its state unless it stands inside single quotes, and vice versa.
        // Quote characters themselves are never taken as brackets.
        if (c == '"' && !sq) {
            dq = !dq;
            continue;
        }
        if (c == '\'' && !dq) {
            sq = !sq;
            continue;
        }
        if (dq || sq) continue;
        if (c == OpenBracket) {
            // Start is the 1-based position of the outermost opening bracket. As a 0-based index,
            // it therefore points at the character just after that bracket.
            if (depth == 0) Start = i;
            ++depth;
        } else if (c == CloseBracket && depth > 0) {
            if (--depth == 0) {
                // Worked example: "f(a(b)c)" from Index 1 opens at 2 and 4, then closes at 6
                // (depth 1) and 8 (depth 0). Result is substr(2, 8 - 2 - 1) = "a(b)c", Index is 8
                // and Start is 2.
                Result = U32ToUtf8(s.substr(static_cast<size_t>(Start), static_cast<size_t>(i - Start - 1)));
                Index = i;
                return;
            }
        }
    }
    // Without a complete pair, Start is 0 and Index is one past the end, so a loop that calls
    // again with Index finishes.
    Start = 0;
    Index = n + 1;
}

void frxParsePageNumbers(std::string_view Text, TStrings* List, int MaxPage) {
    List->Clear();
    std::string s;
    for (char c : Text)
        if (c != ' ') s += c;
    // A blank text gives an empty list.
    if (s.empty()) return;
    // A trailing "-" becomes an open range: "5-" with MaxPage 9 is read as "5-9".
    if (s.back() == '-') s += std::to_string(MaxPage);
    // The final comma lets the last part go through the same branch as every other part.
    s += ',';
    // Parts are parsed as 64-bit numbers, so values beyond int still parse and are then clipped
    // instead of raising.
    auto number = [](const std::string& part) -> int64_t {
        int64_t v;
        if (part.empty() || !TryStrToInt64(part, v))
            throw EConvertError(ConvertText::Integer(part));
        return v;
    };
    // Pages are collected first and added only once the whole text has parsed. A bad part anywhere
    // therefore raises with List still empty.
    std::vector<std::string> pages;
    std::string part;
    bool range = false;
    int64_t from = 0;
    for (char c : s) {
        // Only the first '-' of a part opens a range. A second one becomes part of the number text
        // and raises ("1-2-3"). A leading '-' leaves an empty text before it, which raises too.
        if (c == '-' && !range) {
            from = number(part);
            range = true;
            part.clear();
        } else if (c == ',') {
            const int64_t to = number(part);
            part.clear();
            // A range is clipped to 1..MaxPage before the loop, so "1-2000000000" loops at most
            // MaxPage times. A reversed range such as "9-3" adds nothing. A single page outside
            // the range fails the test below.
            const int64_t lo = range ? std::max<int64_t>(from, 1) : to;
            const int64_t hi = range ? std::min<int64_t>(to, MaxPage) : to;
            for (int64_t p = lo; p <= hi; ++p)
                if (p >= 1 && p <= MaxPage) pages.push_back(std::to_string(p));
            range = false;
        } else {
            part += c;
        }
    }
    for (const std::string& p : pages) List->Add(p);
}

std::string frxCreateTempFile(const std::string& TempDir) { return CreateTempFile(TempDir, "fr"); }

namespace {
std::function<std::optional<std::string>(const std::exception&)>& FailureWords() {
    // A function-local static is built on its first use, so it is ready whatever order the globals
    // start in.
    static std::function<std::optional<std::string>(const std::exception&)> words;
    return words;
}
}  // namespace

void frxSetFailureWords(std::function<std::optional<std::string>(const std::exception& E)> Words) {
    FailureWords() = std::move(Words);
}

std::string frxFailureWords(const std::exception& E) {
    if (FailureWords())
        if (std::optional<std::string> words = FailureWords()(E)) return *words;
    return RtlText::FailureText(E);
}

// glibc's malloc_trim with pad 0 releases as much free heap as it can to the system.
void frxReturnFreeMemory() { malloc_trim(0); }
