// Cells, texts and the conversion of values written into a sheet.
#include "platform/automation/SpreadsheetModel.h"
#include "platform/automation/SheetTexts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/automation/Automation.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"

namespace xls {

// Copies the text into the arena and returns a pointer that stays valid as long as the arena does,
// because blocks are never moved or freed. The copy has no terminating zero, so callers must keep
// the length. An empty text stores nothing and returns a pointer to a static empty literal.
const char* TTextArena::Store(std::string_view text) {
    if (text.empty()) return "";
    // A text over a quarter of a block (262,144 bytes) gets a block sized to fit it exactly.
    if (text.size() > BlockSize / 4) {
        // A long text gets a block of its own, so it does not waste the rest of one.
        auto block = std::make_unique<char[]>(text.size());
        std::memcpy(block.get(), text.data(), text.size());
        const char* p = block.get();
        // The block goes just before the last block, so the last block is still the one with free
        // room and FUsed still describes it. With no blocks yet it goes at the end and FUsed stays
        // BlockSize, so the next short text still opens a fresh block.
        FBlocks.insert(FBlocks.end() - (FBlocks.empty() ? 0 : 1), std::move(block));
        FBytes += text.size();
        return p;
    }
    // FUsed starts at BlockSize, so the first short text always opens a block. A text that does
    // not fit the room left opens a new block, and the rest of the old block stays unused.
    if (BlockSize - FUsed < text.size()) {
        FBlocks.push_back(std::make_unique<char[]>(BlockSize));
        FUsed = 0;
    }
    char* p = FBlocks.back().get() + FUsed;
    std::memcpy(p, text.data(), text.size());
    FUsed += text.size();
    FBytes += text.size();
    return p;
}

// --- Numbers in text --------------------------------------------------------------------
// number -> blanks [sign] (digits [. digits] | . digits) [(e|E) [sign] digits] blanks
// with at most 15 digits from the first to the last non-zero one, so the number keeps
// every digit the text has.
bool ParseNumericText(std::string_view text, double& value) {
    // Only blanks and tabs are trimmed, so a text with a line break around the number stays text.
    size_t b = 0, e = text.size();
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (b < e && blank(text[b])) ++b;
    while (e > b && blank(text[e - 1])) --e;
    std::string_view s = text.substr(b, e - b);
    size_t i = 0;
    bool negative = false;
    // The sign is taken off here and applied at the end, because std::from_chars does not accept a
    // leading '+'.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    const size_t mantissa = i;
    // digits counts every mantissa digit, zeros included, and firstNonZero and lastNonZero are
    // positions among them. For "0.00120", digits is 6, first is 3 and last is 4, which gives two
    // significant digits.
    int digits = 0, firstNonZero = -1, lastNonZero = -1;
    bool point = false;
    for (; i < s.size(); ++i) {
        char c = s[i];
        // Only the first point belongs to the number. A second point ends the loop and then fails
        // the end-of-text check.
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') break;
        if (c != '0') {
            if (firstNonZero < 0) firstNonZero = digits;
            lastNonZero = digits;
        }
        ++digits;
    }
    // A lone sign, a lone point, or text that starts with a letter has no digit. This also turns
    // away "inf" and "nan", which from_chars would accept.
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        const size_t expDigits = j;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
        // An 'e' must be followed by at least one digit, so "1e" and "1e+" stay text.
        if (j == expDigits) return false;
        i = j;
    }
    if (i != s.size()) return false;
    // Leading and trailing zeros do not count. "1000000000000000000" has one significant digit and
    // passes, while "1234567890123456" has 16 and stays text. An all-zero mantissa keeps
    // firstNonZero at -1 and passes.
    if (firstNonZero >= 0 && lastNonZero - firstNonZero + 1 > 15) return false;
    std::string_view number = s.substr(mantissa);
    double d = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), d,
                                     std::chars_format::general);
    // from_chars reports an overflow such as "1e400" as out of range, so that text stays text. The
    // full-length check catches from_chars stopping before the end.
    if (ec != std::errc() || end != number.data() + number.size() || !std::isfinite(d)) return false;
    value = negative ? -d : d;
    return true;
}

// --- Text -------------------------------------------------------------------------------
std::string CellText(std::string_view text) {
    // A text of at most MaxCellUtf16 bytes has at most as many UTF-16 units, so valid UTF-8 of
    // that size is kept whole without walking it.
    if (text.size() <= MaxCellUtf16 && IsValidUtf8(text)) return std::string(text);
    std::string out;
    out.reserve(std::min(text.size(), MaxCellUtf16 * 3));
    size_t units = 0;
    for (size_t pos = 0; pos < text.size();) {
        char32_t c = NextCodePoint(text, pos);
        // A code point from U+10000 on takes a surrogate pair, two units. The loop stops before
        // any character that would pass the limit, so a pair is never split.
        size_t n = c >= 0x10000 ? 2 : 1;
        if (units + n > MaxCellUtf16) break;
        units += n;
        out += CodePointToUtf8(c);
    }
    return out;
}

// --- Dates in text ----------------------------------------------------------------------
// date -> blanks yyyy sep m[m] sep d[d] [' ' h[h] ':' mm [':' ss]] blanks, sep '-' or '/'
bool ParseDateText(std::string_view text, double& serial, std::string& format) {
    size_t b = 0, e = text.size();
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (b < e && blank(text[b])) ++b;
    while (e > b && blank(text[e - 1])) --e;
    const std::string_view s = text.substr(b, e - b);
    size_t i = 0;
    // Digits from i, at least lo and at most hi of them; their count in n, and whether they
    // start with a zero (only a leading zero tells "mm" from "m": 12 reads the same in both).
    bool padded = false;
    // Returns false when more than hi digits follow, so "20245-1-1" and "2024-123-1" are turned
    // away instead of being split.
    auto digits = [&](int lo, int hi, int& value, int& n) {
        value = 0;
        n = 0;
        padded = i < s.size() && s[i] == '0';
        while (i < s.size() && n < hi && s[i] >= '0' && s[i] <= '9') {
            value = value * 10 + (s[i++] - '0');
            ++n;
        }
        return n >= lo && !(i < s.size() && s[i] >= '0' && s[i] <= '9');
    };
    int year, month, day, ny, nm, nd;
    // The separator after the year is the one the month must be followed by, so "2024-3/7" fails.
    if (!digits(4, 4, year, ny) || i >= s.size() || (s[i] != '-' && s[i] != '/')) return false;
    const char sep = s[i++];
    if (!digits(1, 2, month, nm)) return false;
    const bool monthPadded = padded;
    if (i >= s.size() || s[i++] != sep || !digits(1, 2, day, nd)) return false;
    const bool dayPadded = padded;
    TDateTime date;
    // A date that TryEncodeDate rejects, or one before serial 61, makes the whole text not a date.
    if (!TryEncodeDate(year, month, day, date) || date < 61) return false;   // 61: 1 March 1900
    // Two digits from 10 on read the same padded or not: such a part follows the other one.
    const bool monthTwo = monthPadded || (month >= 10 && dayPadded);
    const bool dayTwo = dayPadded || (day >= 10 && monthPadded);
    format = std::string("yyyy") + sep + (monthTwo ? "mm" : "m") + sep + (dayTwo ? "dd" : "d");
    serial = date;
    // Without a time the serial is a whole day count.
    if (i == s.size()) return true;
    if (s[i++] != ' ') return false;
    int hour, minute, second = 0, nh, nmin, ns = 0;
    if (!digits(1, 2, hour, nh)) return false;
    const bool hourPadded = padded;
    // Minutes always take two digits, so "9:5" is not a date.
    if (i >= s.size() || s[i++] != ':' || !digits(2, 2, minute, nmin)) return false;
    // Anything left must be ':' and two-digit seconds. Without seconds, ns stays 0 and the format
    // has no ":ss".
    if (i < s.size() && (s[i++] != ':' || !digits(2, 2, second, ns))) return false;
    if (i != s.size()) return false;
    TDateTime time;
    if (!TryEncodeTime(hour, minute, second, 0, time)) return false;
    // The hour follows the date parts: "2024-03-07 12:30" gives " hh:mm", while "2024-3-7 12:30"
    // gives " h:mm".
    const bool hourTwo = hourPadded || (hour >= 10 && (monthTwo || dayTwo));
    format += std::string(hourTwo ? " hh" : " h") + ":mm" + (ns ? ":ss" : "");
    serial = date + time;
    return true;
}

// Length 0 (a Date from a Variant) or an index past the list gives the empty string, which tells
// the writer to use its default date formats.
const std::string& TSheetModel::DateFormat(const TCell& cell) const {
    static const std::string none;
    if (cell.Kind != TCellKind::Date || cell.Length == 0 || cell.Length > FDateFormats.size()) return none;
    return FDateFormats[cell.Length - 1];
}

// --- Cells ------------------------------------------------------------------------------
TCell& TSheetModel::Slot(int row, int col) {
    // Grows FRows to row rows and that row to col cells, with empty cells filling the gap. Writing
    // (3, 5) into an empty sheet makes three rows, the third holding five cells. row and col must
    // be at least 1, since nothing here checks them.
    if (FRows.size() < static_cast<size_t>(row)) FRows.resize(static_cast<size_t>(row));
    std::vector<TCell>& r = FRows[static_cast<size_t>(row) - 1];
    if (r.size() < static_cast<size_t>(col)) r.resize(static_cast<size_t>(col));
    return r[static_cast<size_t>(col) - 1];
}

const TCell* TSheetModel::Cell(int row, int col) const {
    if (row < 1 || col < 1 || static_cast<size_t>(row) > FRows.size()) return nullptr;
    const std::vector<TCell>& r = FRows[static_cast<size_t>(row) - 1];
    if (static_cast<size_t>(col) > r.size()) return nullptr;
    return &r[static_cast<size_t>(col) - 1];
}

bool TSheetModel::IsTextColumn(int col) const {
    auto it = FColumns.find(col);
    // Only the exact text format "@" counts. A column without an entry is General.
    return it != FColumns.end() && it->second.NumberFormat == "@";
}

void TSheetModel::SetNotAvailable(int row, int col) {
    // Number is zeroed so the union holds no leftover text pointer.
    TCell& cell = Slot(row, col);
    cell.Kind = TCellKind::NotAvailable;
    cell.Length = 0;
    cell.Number = 0;
}

void TSheetModel::SetValue(int row, int col, const Variant& value) {
    auto number = [&](double d) {
        if (!std::isfinite(d)) throw EOleFailure(DISP_E_TYPEMISMATCH, SheetText::NotFinite);
        TCell& cell = Slot(row, col);
        cell.Kind = TCellKind::Number;
        cell.Length = 0;
        cell.Number = d;
    };
    switch (value.Kind()) {
    case varEmpty:
    case varNull:
        // Checking Cell first keeps a clear of a never-written cell from growing the rows. A
        // cleared text stays in the arena.
        if (Cell(row, col)) Slot(row, col) = TCell();
        return;
    case varString: {
        const std::string& s = value.StrValue();
        if (s.empty()) {
            if (Cell(row, col)) Slot(row, col) = TCell();
            return;
        }
        double d;
        // Numbers are tried before dates, and neither is tried in a "@" column. So "12" becomes
        // 12, and "2024-3-7" becomes a date.
        if (!IsTextColumn(col) && ParseNumericText(s, d)) return number(d);
        // A date text becomes a date, shown as it was written, so it sorts and filters as one.
        std::string format;
        if (!IsTextColumn(col) && ParseDateText(s, d, format)) {
            auto it = std::find(FDateFormats.begin(), FDateFormats.end(), format);
            // Each distinct format is stored once. The cell's Length holds its position plus one,
            // because 0 means the default date format.
            if (it == FDateFormats.end()) it = FDateFormats.insert(FDateFormats.end(), format);
            TCell& cell = Slot(row, col);
            cell.Kind = TCellKind::Date;
            cell.Length = static_cast<uint32_t>(it - FDateFormats.begin()) + 1;
            cell.Number = d;
            return;
        }
        // Length is the byte count of the cut, repaired text, not of s.
        std::string text = CellText(s);
        const char* chars = FTexts.Store(text);
        TCell& cell = Slot(row, col);
        cell.Kind = TCellKind::Text;
        cell.Length = static_cast<uint32_t>(text.size());
        cell.Chars = chars;
        return;
    }
    case varBoolean: {
        TCell& cell = Slot(row, col);
        cell.Kind = TCellKind::Boolean;
        cell.Length = 0;
        cell.Number = value.BoolValue() ? 1 : 0;
        return;
    }
    case varDate: {
        // Length 0 leaves the choice between the date and date-time formats to the writer.
        if (!std::isfinite(value.DoubleValue())) throw EOleFailure(DISP_E_TYPEMISMATCH);
        TCell& cell = Slot(row, col);
        cell.Kind = TCellKind::Date;
        cell.Length = 0;
        cell.Number = value.DoubleValue();
        return;
    }
    default:
        break;
    }
    // Any other kind IsNumeric accepts (integers, Currency and so on) is stored as its double.
    // Everything else raises a type mismatch naming the type.
    if (value.IsNumeric()) return number(value.AsDouble());
    throw EOleFailure(DISP_E_TYPEMISMATCH, SheetText::CellValueType(VarTypeAsText(value.Type())));
}

}  // namespace xls
