// The database engine's val(), round() and date text reading, as SQLite functions.
#include "platform/db/JetFunctions.h"
#include "platform/db/DbTexts.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/db/SqliteDatabase.h"

namespace {

// Blanks are dropped anywhere in the text, not only at its start, so " 1 2 3" reads as 123; other
// control characters are not dropped and end the number.
bool IsValBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// &H1F / &O17: the digits up to the first that does not belong to the radix; values that
// fit 16 or 32 bits are read as signed numbers of that width, as the engine's Integer and
// Long are.
double RadixValue(const std::string& s, size_t pos, int radix) {
    uint64_t value = 0;
    size_t digits = 0;
    for (; pos < s.size(); ++pos) {
        char c = s[pos];
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else break;
        if (d >= radix) break;
        value = value * static_cast<uint64_t>(radix) + static_cast<uint64_t>(d);
        // Stops after the 23rd accepted digit; the digits read so far still make the value.
        if (++digits > 22) break;
    }
    // The width is chosen by size: &HFFFF gives 65535, which fits 16 bits and reads as -1; &H10000
    // gives 65536 as a 32-bit value; &HFFFFFFFF reads as -1.
    if (value <= 0xFFFF) return static_cast<double>(static_cast<int16_t>(value));
    if (value <= 0xFFFFFFFFu) return static_cast<double>(static_cast<int32_t>(value));
    return static_cast<double>(value);
}

}  // namespace

// val: the longest numeric prefix after dropping blanks: sign, digits, point, digits,
// exponent (E or D); anything else ends the number.
double JetVal(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (!IsValBlank(c)) s += c;
    // A '&' followed by anything other than H or O gives 0. A lone "&" falls through to the
    // decimal reading and also gives 0.
    if (s.size() >= 2 && s[0] == '&') {
        if (s[1] == 'h' || s[1] == 'H') return RadixValue(s, 2, 16);
        if (s[1] == 'o' || s[1] == 'O') return RadixValue(s, 2, 8);
        return 0;
    }
    std::string number;
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) number += s[i++];
    // Set by any digit before or after the point, so "-", "." and "+." give 0, while ".5" gives
    // 0.5.
    bool mantissa = false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') { number += s[i++]; mantissa = true; }
    if (i < s.size() && s[i] == '.') {
        number += s[i++];
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') { number += s[i++]; mantissa = true; }
    }
    if (!mantissa) return 0;
    // D is written out as 'e' for strtod, so "1.5D3" becomes "1.5e3" = 1500.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::string exponent = "e";
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent += s[j++];
        size_t digitsStart = j;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') exponent += s[j++];
        // The exponent is kept only when digits follow it: "12E" and "12E+" both read as 12.
        if (j > digitsStart) number += exponent;
    }
    return std::strtod(number.c_str(), nullptr);
}

// round: scale by 10^digits, round the scaled value half to even (an exact half only),
// scale back. Values too large to carry a fraction come back unchanged.
double JetRound(double value, int digits) {
    if (!std::isfinite(value)) return value;
    double scale = std::pow(10.0, digits);
    // Works on the magnitude and puts the sign back at the end, so halves round the same way on
    // both sides: -2.5 gives -2.
    double scaled = std::fabs(value) * scale;
    // From 2^52 up, every double is a whole number, so there is nothing to round.
    if (!std::isfinite(scaled) || scaled >= 4503599627370496.0) return value;   // 2^52
    double whole = std::floor(scaled);
    double fraction = scaled - whole;
    // Only an exact half goes to the even neighbour: round(0.125, 2) scales to 12.5 and gives
    // 0.12, while 2.5 gives 2 and 3.5 gives 4.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    double result = whole / scale;
    return value < 0 ? -result : result;
}

namespace {

// Reads at most maxDigits digits. It fails when there is no digit, or when a further digit
// follows, so "12345" with a limit of 4 is refused rather than split. pos has moved even when it
// fails.
bool ReadNumber(std::string_view s, size_t& pos, int maxDigits, int& value, int& digits) {
    value = 0;
    digits = 0;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9' && digits < maxDigits) {
        value = value * 10 + (s[pos] - '0');
        ++pos;
        ++digits;
    }
    return digits > 0 && !(pos < s.size() && s[pos] >= '0' && s[pos] <= '9');
}

// Places the year in the hundred years that start 50 before the current year. If that base were
// 1980, 85 gives 1985 and 5 gives 2005. Three-digit years are never passed here.
int ExpandTwoDigitYear(int year) {
    int current, month, day;
    DecodeDate(Date(), current, month, day);
    int base = current - 50;
    year += base / 100 * 100;
    if (year < base) year += 100;
    return year;
}

// Accepts year-month-day with '-', '/' or '.' as the separator, the same one both times. An
// optional time may follow, after one or more spaces or 'T's.
bool TryYearMonthDay(std::string_view s, TDateTime& value) {
    size_t pos = 0;
    int year, month, day, yearDigits, digits;
    if (!ReadNumber(s, pos, 4, year, yearDigits)) return false;
    if (pos >= s.size()) return false;
    char sep = s[pos];
    if (sep != '-' && sep != '/' && sep != '.') return false;
    ++pos;
    if (!ReadNumber(s, pos, 2, month, digits) || pos >= s.size() || s[pos] != sep) return false;
    ++pos;
    if (!ReadNumber(s, pos, 2, day, digits)) return false;
    if (yearDigits <= 2) year = ExpandTwoDigitYear(year);
    TDateTime date;
    if (!TryEncodeDate(year, month, day, date)) return false;
    TDateTime time = 0;
    if (pos < s.size()) {
        if (s[pos] != ' ' && s[pos] != 'T') return false;
        while (pos < s.size() && (s[pos] == ' ' || s[pos] == 'T')) ++pos;
        int hour, minute, second = 0, msec = 0;
        if (!ReadNumber(s, pos, 2, hour, digits) || pos >= s.size() || s[pos] != ':')
            return false;
        ++pos;
        if (!ReadNumber(s, pos, 2, minute, digits)) return false;
        if (pos < s.size() && s[pos] == ':') {
            ++pos;
            if (!ReadNumber(s, pos, 2, second, digits)) return false;
            if (pos < s.size() && s[pos] == '.') {
                ++pos;
                int fraction;
                if (!ReadNumber(s, pos, 3, fraction, digits)) return false;
                // Fraction digits are scaled to milliseconds: ".5" gives 500, ".05" gives 50 and
                // ".123" gives 123.
                msec = digits == 1 ? fraction * 100 : digits == 2 ? fraction * 10 : fraction;
            }
        }
        // Any text left over rejects the whole form, and the caller then tries the general
        // reading.
        if (pos != s.size()) return false;
        if (!TryEncodeTime(hour, minute, second, msec, time)) return false;
    }
    value = date + time;
    return true;
}

// NULL stays NULL and numbers pass through as doubles. Text and blobs are read as text through
// JetVal.
void SqlVal(sqlite3_context* ctx, int, sqlite3_value** argv) {
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
        sqlite3_result_null(ctx);
        return;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
        return;
    default: {
        const unsigned char* p = sqlite3_value_text(argv[0]);
        int n = sqlite3_value_bytes(argv[0]);
        sqlite3_result_double(
            ctx, JetVal(std::string_view(reinterpret_cast<const char*>(p ? p : (const unsigned char*)""),
                                         static_cast<size_t>(n))));
    }
    }
}

// A numeric argument, or a text that is a whole number literal; anything else is a
// type mismatch as the engine reports it.
bool NumericArgument(sqlite3_context* ctx, sqlite3_value* arg, double& value) {
    int type = sqlite3_value_type(arg);
    // Text that SQLite's numeric conversion turns into an integer or a real counts as a number, so
    // round('2.5') is accepted.
    if (type == SQLITE_TEXT) type = sqlite3_value_numeric_type(arg);
    if (type != SQLITE_INTEGER && type != SQLITE_FLOAT) {
        sqlite3_result_error(ctx, DbText::TypeMismatch, -1);
        return false;
    }
    value = sqlite3_value_double(arg);
    return true;
}

void SqlRound(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // A NULL in either argument gives NULL before any type check, so round(NULL, 'x') is NULL and
    // not an error.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL ||
        (argc > 1 && sqlite3_value_type(argv[1]) == SQLITE_NULL)) {
        sqlite3_result_null(ctx);
        return;
    }
    double value, digits = 0;
    if (!NumericArgument(ctx, argv[0], value)) return;
    if (argc > 1 && !NumericArgument(ctx, argv[1], digits)) return;
    // The range is checked before truncation: 2.7 digits rounds to 2 places, while 15.5 and -0.5
    // are refused.
    if (digits < 0 || digits > 15) {
        sqlite3_result_error(ctx, DbText::InvalidArgument, -1);
        return;
    }
    sqlite3_result_double(ctx, JetRound(value, static_cast<int>(digits)));
}

}  // namespace

bool TryJetTextToDate(std::string_view text, TDateTime& value) {
    size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ') --e;
    std::string_view s = text.substr(b, e - b);
    if (s.empty()) return false;
    if (TryYearMonthDay(s, value)) return true;
    return TryStrToDateTime(s, value);
}

void RegisterJetFunctions(sqlite3* db) {
    // Deterministic functions may be used in indexes. Innocuous ones stay callable from schema
    // code after the handle's open turns trusted schema off.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    // Round is registered for one and for two arguments with the same function, which tells them
    // apart by argc. Any failed registration throws through SqliteHandleFailure.
    if (sqlite3_create_function(db, "val", 1, flags, nullptr, SqlVal, nullptr, nullptr) !=
            SQLITE_OK ||
        sqlite3_create_function(db, "round", 1, flags, nullptr, SqlRound, nullptr, nullptr) !=
            SQLITE_OK ||
        sqlite3_create_function(db, "round", 2, flags, nullptr, SqlRound, nullptr, nullptr) !=
            SQLITE_OK)
        SqliteHandleFailure(db);
}
