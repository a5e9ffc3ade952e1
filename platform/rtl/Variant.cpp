// Variant: payloads, conversions, operators and arrays (rules in Variant.h).
#include "Variant.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

#include "ErrorTexts.h"
#include "Format.h"
#include "StrUtils.h"

// --- Payloads ------------------------------------------------------------------------
struct TVarStringRep : TVarRep {
    explicit TVarStringRep(std::string text) : FText(std::move(text)) {}
    std::string FText;
};

struct TVarDispatchRep : TVarRep {
    explicit TVarDispatchRep(std::shared_ptr<TDispatch> object) : FObject(std::move(object)) {}
    std::shared_ptr<TDispatch> FObject;
};

struct TVarArrayRep : TVarRep {
    TVarType FElementType = varVariant;
    std::vector<TVarArrayBound> FBounds;   // first dimension first
    std::vector<Variant> FItems;           // first dimension varies fastest
};

// Builds and opens Variants with payloads; the one friend of Variant.
struct TVarAccess {
    // Takes ownership of rep, which must be a payload of the class that matches type, because
    // Release deletes it through that class; the reference count it starts with comes from
    // TVarRep.
    static Variant WithRep(TVarType type, TVarRep* rep) noexcept {
        Variant v;
        v.FType = type;
        v.FOwns = true;
        v.FRep = rep;
        return v;
    }
    static TVarStringRep* Str(const Variant& v) noexcept { return static_cast<TVarStringRep*>(v.FRep); }
    static TVarDispatchRep* Disp(const Variant& v) noexcept { return static_cast<TVarDispatchRep*>(v.FRep); }
    static TVarArrayRep* Arr(const Variant& v) noexcept { return static_cast<TVarArrayRep*>(v.FRep); }
    // The array payload, copied first when another Variant shares it.
    static TVarArrayRep* MutableArr(Variant& v) {
        TVarArrayRep* rep = Arr(v);
        if (rep->FRefs.load(std::memory_order_acquire) == 1) return rep;
        auto* copy = new TVarArrayRep();
        copy->FElementType = rep->FElementType;
        copy->FBounds = rep->FBounds;
        copy->FItems = rep->FItems;
        v.Release();
        v.FRep = copy;
        return copy;
    }
    static int64_t Int(const Variant& v) noexcept { return v.FInt; }
    static double Dbl(const Variant& v) noexcept { return v.FDouble; }
    static float Sgl(const Variant& v) noexcept { return v.FSingle; }
    // Gives the rest of this file the tagged integer constructor, which it cannot call directly.
    static Variant Make(TVarType type, int64_t value) noexcept { return Variant(type, value); }
};

// A null pointer gives an empty string rather than an error.
Variant::Variant(const char* s) : Variant(std::string(s ? s : "")) {}
Variant::Variant(std::string_view s) : Variant(std::string(s)) {}
Variant::Variant(std::string s) : FType(varString), FOwns(true), FRep(new TVarStringRep(std::move(s))) {}

// A null object gives an Empty Variant, so a Dispatch Variant always has an object behind it.
Variant::Variant(std::shared_ptr<TDispatch> dispatch) : FType(varEmpty), FInt(0) {
    if (!dispatch) return;
    FType = varDispatch;
    FOwns = true;
    FRep = new TVarDispatchRep(std::move(dispatch));
}

// Each holder drops one reference, and only the holder that drops the last one deletes the
// payload. It deletes through the concrete class picked by FType, and kinds with no payload fall
// through.
void Variant::Release() noexcept {
    if (FRep->FRefs.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    switch (FType) {
    case varString: delete static_cast<TVarStringRep*>(FRep); break;
    case varDispatch: delete static_cast<TVarDispatchRep*>(FRep); break;
    case varArray: delete static_cast<TVarArrayRep*>(FRep); break;
    default: break;
    }
}

// Appending in place is allowed only for a string payload that no other Variant holds, so no other
// holder ever sees its text change. A false result leaves this Variant as it was, and the caller
// has to build a new string.
bool Variant::AppendUnshared(std::string_view text) {
    if (FType != varString || FRep->FRefs.load(std::memory_order_acquire) != 1) return false;
    static_cast<TVarStringRep*>(FRep)->FText.append(text);
    return true;
}

TVarType Variant::Type() const noexcept {
    // An array reports varArray combined with its element kind, for example varArray | varInteger,
    // and every other kind reports FType as it is.
    return FType == varArray ? TVarType(varArray | TVarAccess::Arr(*this)->FElementType) : FType;
}

bool Variant::IsNumeric() const noexcept {
    return IsInteger() || FType == varSingle || FType == varDouble || FType == varCurrency ||
           FType == varDate;
}

const std::string& Variant::StrValue() const noexcept {
    assert(FType == varString);
    return TVarAccess::Str(*this)->FText;
}

const std::shared_ptr<TDispatch>& Variant::DispatchValue() const noexcept {
    assert(FType == varDispatch);
    return TVarAccess::Disp(*this)->FObject;
}

// --- Errors (one place builds each text) ----------------------------------------------
namespace {

[[noreturn]] void CantConvert(TVarType from, TVarType to) {
    throw EVariantError(RtlText::CannotConvert(VarTypeAsText(from), VarTypeAsText(to)));
}
[[noreturn]] void InvalidConversion() { throw EVariantError(RtlText::InvalidConversion); }
[[noreturn]] void InvalidOperation() { throw EVariantError(RtlText::InvalidOperation); }
[[noreturn]] void Overflow() { throw EVariantError(RtlText::Overflow); }
[[noreturn]] void NotAnArray() { throw EVariantError(RtlText::NotAnArray); }
[[noreturn]] void IndexOutOfBounds() { throw EVariantError(RtlText::ArrayIndexOutOfBounds); }
[[noreturn]] void CannotCreateArray() { throw EVariantError(RtlText::CannotCreateArray); }

bool IsIntKind(TVarType t) {
    return t == varInteger || t == varInt64 || t == varSmallint || (t >= varShortInt && t <= varLongWord);
}

// A double rounded half to even into 64 bits.
int64_t RoundToInt64(double d) {
    // The negated range test also throws for NaN. 2^63 is exact as a double, so the upper limit is
    // excluded and the largest value that passes still fits in int64_t.
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) Overflow();
    // nearbyint follows the current rounding mode, which gives half to even under the default
    // mode: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int64_t>(std::nearbyint(d));
}

// Currency (times 10000) rounded half to even to a whole number.
int64_t CurrencyToInt64(int64_t c) {
    int64_t q = c / 10000, r = c % 10000;
    // Half-way cases go to the even neighbour. 25000 gives q 2 and r 5000, so it stays at 2, while
    // 35000 gives q 3 and rounds up to 4. -35000 gives q -3 and r -5000 and becomes -4.
    if (r > 5000 || (r == 5000 && (q & 1))) ++q;
    else if (r < -5000 || (r == -5000 && (q & 1))) --q;
    return q;
}

int64_t DoubleToCurrency(double d) {
    // Currency holds the amount times 10000, so 1.23456 scales to 12345.6 and rounds to 12346. The
    // range is checked after scaling because the scaling alone can push a value out of range.
    double scaled = d * 10000.0;
    if (!(scaled >= -9223372036854775808.0 && scaled < 9223372036854775808.0)) Overflow();
    return static_cast<int64_t>(std::nearbyint(scaled));
}

int64_t IntToCurrency(int64_t v) {
    int64_t c;
    // An exact multiply with an overflow check: integers beyond about 9.2e14 cannot be held as
    // currency and raise Overflow.
    if (__builtin_mul_overflow(v, int64_t(10000), &c)) Overflow();
    return c;
}

// The trimmed text of a string Variant, for parsing.
std::string Trimmed(const Variant& v) { return Trim(v.StrValue()); }

bool ParseDouble(const Variant& v, double& d) { return TryStrToFloat(Trimmed(v), d); }

// The value as a 64-bit integer; errors name the target kind.
int64_t ToInt64(const Variant& v, TVarType target) {
    // Boolean True counts as -1. Floating kinds round half to even, and Currency drops its four
    // decimal places the same way.
    switch (v.Kind()) {
    case varEmpty: return 0;
    case varBoolean: return v.BoolValue() ? -1 : 0;
    case varSingle: return RoundToInt64(TVarAccess::Sgl(v));
    case varDouble:
    case varDate: return RoundToInt64(TVarAccess::Dbl(v));
    case varCurrency: return CurrencyToInt64(TVarAccess::Int(v));
    case varObject: return TVarAccess::Int(v);
    // Integer text is parsed first so that long integer text keeps every digit, which a detour
    // through double would lose. Text such as "2.5" falls back to the float parse and rounds to 2.
    case varString: {
        std::string s = Trimmed(v);
        int64_t i;
        if (TryStrToInt64(s, i)) return i;
        double d;
        if (TryStrToFloat(s, d)) return RoundToInt64(d);
        CantConvert(varString, target);
    }
    // Arrays raise the general invalid-conversion error rather than one that names the two kinds.
    case varArray: InvalidConversion();
    default:
        // Every integer kind stores its value widened in FInt, so they all share one return.
        if (IsIntKind(v.Kind())) return TVarAccess::Int(v);
        CantConvert(v.Kind(), target);
    }
}

double ToDouble(const Variant& v, TVarType target) {
    switch (v.Kind()) {
    case varEmpty: return 0;
    case varBoolean: return v.BoolValue() ? -1 : 0;
    case varSingle: return TVarAccess::Sgl(v);
    case varDouble:
    case varDate: return TVarAccess::Dbl(v);
    // Currency is scaled back down: 12345 gives 1.2345.
    case varCurrency: return static_cast<double>(TVarAccess::Int(v)) / 10000.0;
    case varObject: return static_cast<double>(TVarAccess::Int(v));
    case varString: {
        double d;
        if (ParseDouble(v, d)) return d;
        CantConvert(varString, target);
    }
    case varArray: InvalidConversion();
    default:
        if (IsIntKind(v.Kind())) return static_cast<double>(TVarAccess::Int(v));
        CantConvert(v.Kind(), target);
    }
}

// The floating kinds and strings go through double and are rounded to four places, so "1.25"
// becomes 12500. The integer kinds, Boolean and Empty are scaled exactly with an overflow check.
int64_t ToCurrency(const Variant& v) {
    switch (v.Kind()) {
    case varCurrency: return TVarAccess::Int(v);
    case varSingle:
    case varDouble:
    case varDate:
    case varString: return DoubleToCurrency(ToDouble(v, varCurrency));
    default: return IntToCurrency(ToInt64(v, varCurrency));
    }
}

int64_t CheckRange(int64_t v, int64_t lo, int64_t hi) {
    // Both bounds are inclusive, and values outside them raise Overflow instead of being cut down
    // by the caller's cast.
    if (v < lo || v > hi) Overflow();
    return v;
}

}  // namespace

// --- Conversions -----------------------------------------------------------------------
int32_t Variant::AsInteger() const {
    // The value is converted at 64 bits first and then range-checked, so 3000000000 raises
    // Overflow instead of wrapping.
    return static_cast<int32_t>(CheckRange(ToInt64(*this, varInteger), INT32_MIN, INT32_MAX));
}

int64_t Variant::AsInt64() const { return ToInt64(*this, varInt64); }

double Variant::AsDouble() const { return ToDouble(*this, varDouble); }

int64_t Variant::AsCurrency() const { return ToCurrency(*this); }

TDateTime Variant::AsDateTime() const {
    if (FType != varString) return ToDouble(*this, varDate);
    TDateTime dt;
    if (TryStrToDateTime(Trimmed(*this), dt)) return dt;
    CantConvert(varString, varDate);
}

bool Variant::AsBoolean() const {
    switch (FType) {
    case varEmpty: return false;
    // Only zero counts as false, so any nonzero value, not just -1, reads as True.
    case varBoolean: return FInt != 0;
    case varSingle: return FSingle != 0;
    case varDouble:
    case varDate: return FDouble != 0;
    case varString: {
        std::string s = Trimmed(*this);
        // The words are tried before numbers, so "0" and "2.5" still convert by their numeric
        // value.
        if (SameText(s, "True")) return true;
        if (SameText(s, "False")) return false;
        double d;
        if (TryStrToFloat(s, d)) return d != 0;
        CantConvert(varString, varBoolean);
    }
    case varArray: InvalidConversion();
    default:
        // Currency and Object keep their value in FInt, so they share the integer test for zero.
        if (IsIntKind(FType) || FType == varCurrency || FType == varObject) return FInt != 0;
        CantConvert(FType, varBoolean);
    }
}

std::string Variant::AsString() const {
    switch (FType) {
    case varEmpty: return std::string();
    case varString: return StrValue();
    case varBoolean: return FInt ? "True" : "False";
    // Single is shown with 7 significant digits, which avoids the extra digits that widening it to
    // double would show.
    case varSingle: return FloatToStrF(FSingle, ffGeneral, 7, 0);
    case varDouble: return FloatToStr(FDouble);
    case varCurrency: return CurrToStr(FInt);
    // As Automation shows a date: a value on day 0 is a time of day and shows the time
    // alone; midnight shows the date alone.
    case varDate: return DateOf(FDouble) == 0 && FDouble != 0 ? TimeToStr(FDouble) : DateTimeToStr(FDouble);
    case varObject: return IntToStr(FInt);
    case varArray: InvalidConversion();
    default:
        if (IsIntKind(FType)) return IntToStr(FInt);
        CantConvert(FType, varString);
    }
}

std::shared_ptr<TDispatch> Variant::AsDispatch() const {
    // Type() is used instead of FType in the error so that arrays are named with their element
    // kind.
    if (FType == varDispatch) return DispatchValue();
    CantConvert(Type(), varDispatch);
}

uint64_t Variant::AsObject() const {
    if (FType == varObject) return static_cast<uint64_t>(FInt);
    if (FType == varEmpty || FType == varNull) return 0;
    // A negative integer has no object value and falls through to the conversion error.
    if (IsIntKind(FType) && FInt >= 0) return static_cast<uint64_t>(FInt);
    CantConvert(Type(), varObject);
}

Variant Variant::CurrencyFromDouble(double amount) { return FromCurrency(DoubleToCurrency(amount)); }

// Null gives an empty string here. AsString itself raises a conversion error for Null.
std::string VarToStr(const Variant& v) { return v.IsNull() ? std::string() : v.AsString(); }

std::string VarTypeAsText(TVarType type) {
    // ORDER VARTYPE
    static const char* const names[] = {
        "Empty", "Null", "Smallint", "Integer", "Single", "Double", "Currency", "Date",
        "OleStr", "Dispatch", "Error", "Boolean", "Variant", "Unknown", "Decimal", "$000F",
        "ShortInt", "Byte", "Word", "LongWord", "Int64",
    };
    // Keeps the table length in step with the kind numbers, so that names[kind] is valid for every
    // kind up to varInt64.
    static_assert(sizeof(names) / sizeof(names[0]) == varInt64 + 1);
    std::string prefix;
    if (type & varByRef) prefix += "ByRef ";
    if (type & varArray) prefix += "Array ";
    // The ByRef and Array flags are named first and then removed, so the remaining kind picks the
    // name.
    TVarType kind = type & varTypeMask;
    if (kind <= varInt64) return prefix + names[kind];
    switch (kind) {
    case varStrArg: return prefix + "StrArg";
    case varObject: return prefix + "Object";
    case varString: return prefix + "String";
    case varAny: return prefix + "Any";
    // A kind with no name is shown as "$" followed by four hex digits.
    default: return prefix + "$" + IntToHex(kind, 4);
    }
}

Variant VarAsType(const Variant& value, TVarType type) {
    // Kind() leaves out the array flag, so an array asked for its own element kind comes back
    // unchanged.
    if (value.Kind() == type) return value;
    switch (type) {
    case varEmpty: return Variant();
    case varNull: return Variant::Null();
    case varVariant: return value;
    case varShortInt:
        // Every narrow integer target is converted at 64 bits and range-checked before the cast.
        // For example, 300 into Byte raises Overflow instead of giving 44.
        return Variant::FromShortInt(int8_t(CheckRange(ToInt64(value, type), INT8_MIN, INT8_MAX)));
    case varSmallint:
        return Variant::FromSmallInt(int16_t(CheckRange(ToInt64(value, type), INT16_MIN, INT16_MAX)));
    case varInteger:
        return Variant::FromInteger(int32_t(CheckRange(ToInt64(value, type), INT32_MIN, INT32_MAX)));
    case varInt64: return Variant::FromInt64(ToInt64(value, type));
    case varByte: return Variant::FromByte(uint8_t(CheckRange(ToInt64(value, type), 0, UINT8_MAX)));
    case varWord: return Variant::FromWord(uint16_t(CheckRange(ToInt64(value, type), 0, UINT16_MAX)));
    case varLongWord:
        return Variant::FromLongWord(uint32_t(CheckRange(ToInt64(value, type), 0, UINT32_MAX)));
    case varSingle: {
        double d = ToDouble(value, type);
        // Only finite values beyond the float range raise Overflow. Infinities and NaN pass
        // through to the float unchanged.
        if (std::isfinite(d) && std::fabs(d) > FLT_MAX) Overflow();
        return Variant::FromSingle(static_cast<float>(d));
    }
    case varDouble: return Variant(ToDouble(value, type));
    case varCurrency: return Variant::FromCurrency(ToCurrency(value));
    case varDate: return Variant::FromDate(value.AsDateTime());
    case varBoolean: return Variant(value.AsBoolean());
    case varOleStr:
    case varString:
        // Both string kinds produce a varString Variant, and a value that is already a string is
        // returned with its payload shared.
        if (value.IsString()) return value;
        return Variant(value.AsString());
    case varDispatch: return Variant(value.AsDispatch());
    case varObject: return Variant::FromObject(value.AsObject());
    default: InvalidConversion();
    }
}

// --- Arithmetic ----------------------------------------------------------------------
namespace {

// How an operand takes part in arithmetic.
enum class TNum { Int, Currency, Date, Float };

// Refuses the kinds that have no arithmetic.
void CheckArithmetic(const Variant& v) {
    switch (v.Kind()) {
    case varArray:
    case varDispatch:
    // Arrays, objects and dispatch interfaces refuse arithmetic outright.
    case varObject: InvalidOperation();
    default:
        // Null does not appear in this list because every caller handles Null before calling this.
        if (v.Kind() == varString || v.Kind() == varEmpty || v.Kind() == varBoolean ||
            v.Kind() == varSingle || v.Kind() == varDouble || v.Kind() == varCurrency ||
            v.Kind() == varDate || IsIntKind(v.Kind()))
            return;
        InvalidOperation();
    }
}

TNum NumClass(const Variant& v) {
    switch (v.Kind()) {
    case varCurrency: return TNum::Currency;
    case varDate: return TNum::Date;
    case varSingle:
    case varDouble:
    // Strings count as floating point, so "3" + 1 gives the Double 4 instead of an integer, and
    // text that does not parse raises a conversion error.
    case varString: return TNum::Float;
    // Boolean, Empty and every integer kind fall here, so True + 1 is computed as -1 + 1.
    default: return TNum::Int;
    }
}

enum class TArith { Add, Sub, Mul };

Variant IntResult(int64_t v, const Variant& a, const Variant& b) {
    // Int64 is picked when either operand is Int64. Every other result is left to FromInt.
    if (a.Kind() == varInt64 || b.Kind() == varInt64) return Variant::FromInt64(v);
    return Variant::FromInt(v);
}

double ApplyDouble(TArith op, double x, double y) {
    switch (op) {
    case TArith::Add: return x + y;
    case TArith::Sub: return x - y;
    case TArith::Mul: return x * y;
    }
    return 0;
}

// Currency product: (x * y) / 10000 rounded half to even.
int64_t CurrencyMul(int64_t x, int64_t y) {
    // The product is formed in 128 bits because two currency values near the limit overflow 64
    // bits before the division by 10000.
    __int128 p = static_cast<__int128>(x) * y;
    __int128 q = p / 10000, r = p % 10000;
    // Rounds half to even. 1.5 times 2.5 is 15000 times 25000, which is 375000000, and dividing by
    // 10000 gives 37500, that is 3.75. A product of exactly 5000 gives q 0, which is even, so the
    // result stays 0.
    if (r > 5000 || (r == 5000 && (q & 1))) ++q;
    else if (r < -5000 || (r == -5000 && (q & 1))) --q;
    if (q > INT64_MAX || q < INT64_MIN) Overflow();
    return static_cast<int64_t>(q);
}

Variant Arith(TArith op, const Variant& a, const Variant& b) {
    // Null spreads to the result before any type check, so Null combined with an array gives Null
    // instead of an error.
    if (a.IsNull() || b.IsNull()) return Variant::Null();
    CheckArithmetic(a);
    CheckArithmetic(b);
    if (op == TArith::Add) {
        // Adding strings concatenates them, and Empty leaves the other string as it is. Adding a
        // string and a number falls through to the float path below.
        if (a.IsString() && (b.IsString() || b.IsEmpty()))
            return b.IsEmpty() ? a : Variant(a.StrValue() + b.StrValue());
        if (b.IsString() && a.IsEmpty()) return b;
    }
    TNum ca = NumClass(a), cb = NumClass(b);
    // The classes are tried in order: Float first, then Date, then Currency, then Int. The widest
    // class present decides how the whole operation is done.
    if (ca == TNum::Float || cb == TNum::Float)
        return Variant(ApplyDouble(op, ToDouble(a, varDouble), ToDouble(b, varDouble)));
    if (ca == TNum::Date || cb == TNum::Date) {
        double r = ApplyDouble(op, ToDouble(a, varDate), ToDouble(b, varDate));
        // A date plus or minus a number stays a date. Date minus date gives a plain Double number
        // of days, and any product gives a Double.
        bool keepDate = op == TArith::Add || (op == TArith::Sub && !(ca == TNum::Date && cb == TNum::Date));
        return keepDate ? Variant::FromDate(r) : Variant(r);
    }
    if (ca == TNum::Currency || cb == TNum::Currency) {
        int64_t x = ToCurrency(a), y = ToCurrency(b), r;
        switch (op) {
        case TArith::Add:
            if (__builtin_add_overflow(x, y, &r)) Overflow();
            break;
        case TArith::Sub:
            if (__builtin_sub_overflow(x, y, &r)) Overflow();
            break;
        case TArith::Mul: r = CurrencyMul(x, y); break;
        }
        return Variant::FromCurrency(r);
    }
    int64_t x = ToInt64(a, varInt64), y = ToInt64(b, varInt64), r;
    bool overflow = false;
    switch (op) {
    case TArith::Add: overflow = __builtin_add_overflow(x, y, &r); break;
    case TArith::Sub: overflow = __builtin_sub_overflow(x, y, &r); break;
    case TArith::Mul: overflow = __builtin_mul_overflow(x, y, &r); break;
    }
    // Integer overflow does not raise an error: the result is computed again in double, so
    // INT64_MAX + 1 gives about 9.22e18 as a Double.
    if (overflow) return Variant(ApplyDouble(op, double(x), double(y)));
    return IntResult(r, a, b);
}

// Both operands as integers for div, mod and the bitwise operators.
void IntOperands(const Variant& a, const Variant& b, int64_t& x, int64_t& y) {
    // Floating operands are rounded half to even into integers by ToInt64, so 7.5 div 2 works on 8
    // and 2.
    CheckArithmetic(a);
    CheckArithmetic(b);
    x = ToInt64(a, varInt64);
    y = ToInt64(b, varInt64);
}

}  // namespace

Variant VarAdd(const Variant& a, const Variant& b) { return Arith(TArith::Add, a, b); }
Variant VarSub(const Variant& a, const Variant& b) { return Arith(TArith::Sub, a, b); }
Variant VarMul(const Variant& a, const Variant& b) { return Arith(TArith::Mul, a, b); }

Variant VarDivide(const Variant& a, const Variant& b) {
    if (a.IsNull() || b.IsNull()) return Variant::Null();
    CheckArithmetic(a);
    CheckArithmetic(b);
    double x = ToDouble(a, varDouble), y = ToDouble(b, varDouble);
    // The check is made before dividing, so 0 / 0 raises the error instead of giving NaN.
    if (y == 0) throw EZeroDivide(RtlText::DivisionByZero);
    return Variant(x / y);
}

Variant VarIntDiv(const Variant& a, const Variant& b) {
    if (a.IsNull() || b.IsNull()) return Variant::Null();
    int64_t x, y;
    IntOperands(a, b, x, y);
    if (y == 0) throw EDivByZero(RtlText::DivisionByZero);
    // INT64_MIN / -1 cannot be represented, so it raises Overflow.
    if (x == INT64_MIN && y == -1) Overflow();
    return IntResult(x / y, a, b);
}

Variant VarMod(const Variant& a, const Variant& b) {
    if (a.IsNull() || b.IsNull()) return Variant::Null();
    int64_t x, y;
    IntOperands(a, b, x, y);
    if (y == 0) throw EDivByZero(RtlText::DivisionByZero);
    // Any value mod -1 is 0. Taking that result directly keeps INT64_MIN % -1 away from the
    // hardware division.
    return IntResult(y == -1 ? 0 : x % y, a, b);
}

namespace {

enum class TLogic { And, Or, Xor };

Variant Logic(TLogic op, const Variant& a, const Variant& b) {
    if (a.IsNull() || b.IsNull()) return Variant::Null();
    // The operators are logical only when both operands are Boolean. Otherwise they work bit by
    // bit with True as -1, so True and 6 gives 6.
    if (a.IsBoolean() && b.IsBoolean()) {
        bool x = a.BoolValue(), y = b.BoolValue();
        switch (op) {
        case TLogic::And: return Variant(x && y);
        case TLogic::Or: return Variant(x || y);
        case TLogic::Xor: return Variant(x != y);
        }
    }
    int64_t x, y;
    IntOperands(a, b, x, y);
    switch (op) {
    case TLogic::And: return IntResult(x & y, a, b);
    case TLogic::Or: return IntResult(x | y, a, b);
    case TLogic::Xor: return IntResult(x ^ y, a, b);
    }
    return Variant();
}

Variant Shift(bool left, const Variant& a, const Variant& b) {
    if (a.IsNull() || b.IsNull()) return Variant::Null();
    int64_t x, y;
    IntOperands(a, b, x, y);
    // Int64 operands shift all 64 bits. Every other kind is cut to 32 unsigned bits and gives an
    // Integer result.
    if (a.Kind() == varInt64) {
        auto u = static_cast<uint64_t>(x);
        // The shift count is masked to the operand width, so 1 shl 65 on an Int64 shifts by 1 and
        // gives 2. Right shifts fill with zeros because they work on the unsigned value.
        unsigned n = static_cast<unsigned>(y) & 63;
        return Variant::FromInt64(static_cast<int64_t>(left ? u << n : u >> n));
    }
    auto u = static_cast<uint32_t>(x);
    unsigned n = static_cast<unsigned>(y) & 31;
    return Variant::FromInteger(static_cast<int32_t>(left ? u << n : u >> n));
}

}  // namespace

Variant VarAnd(const Variant& a, const Variant& b) { return Logic(TLogic::And, a, b); }
Variant VarOr(const Variant& a, const Variant& b) { return Logic(TLogic::Or, a, b); }
Variant VarXor(const Variant& a, const Variant& b) { return Logic(TLogic::Xor, a, b); }
Variant VarShl(const Variant& a, const Variant& b) { return Shift(true, a, b); }
Variant VarShr(const Variant& a, const Variant& b) { return Shift(false, a, b); }

Variant VarNot(const Variant& a) {
    if (a.IsNull()) return Variant::Null();
    // Boolean gets a logical not. Every other kind gets a bitwise complement, so not 0 gives -1.
    if (a.IsBoolean()) return Variant(!a.BoolValue());
    CheckArithmetic(a);
    int64_t x = ToInt64(a, varInt64);
    return a.Kind() == varInt64 ? Variant::FromInt64(~x) : Variant::FromInt(~x);
}

Variant VarNeg(const Variant& a) {
    if (a.IsNull()) return Variant::Null();
    CheckArithmetic(a);
    switch (a.Kind()) {
    case varSingle: return Variant::FromSingle(-a.SingleValue());
    case varDouble: return Variant(-a.DoubleValue());
    case varDate: return Variant::FromDate(-a.DoubleValue());
    // A string is negated as a Double, matching its Float class in arithmetic.
    case varString: return Variant(-ToDouble(a, varDouble));
    case varCurrency:
        // INT64_MIN has no negation in 64 bits, so the most negative Currency raises Overflow.
        if (a.CurrencyValue() == INT64_MIN) Overflow();
        return Variant::FromCurrency(-a.CurrencyValue());
    default: break;
    }
    int64_t x = ToInt64(a, varInt64);
    // INT64_MIN turns into the Double 2^63 instead of raising an error, as integer overflow does
    // in Arith.
    if (x == INT64_MIN) return Variant(9223372036854775808.0);
    return a.Kind() == varInt64 ? Variant::FromInt64(-x) : Variant::FromInt(-x);
}

// --- Comparison ------------------------------------------------------------------------
namespace {

// The result used when the order is undefined, because an operand is Null or NaN. It is apart from
// -1, 0 and 1, so it never matches an ordered result.
constexpr int cmpUnordered = 2;

template <class T> int Sign(T x, T y) { return x < y ? -1 : (y < x ? 1 : 0); }

int CompareDoubles(double x, double y) {
    if (std::isnan(x) || std::isnan(y)) return cmpUnordered;
    return Sign(x, y);
}

void CheckComparable(const Variant& v) {
    // Dispatch interfaces have no order. VarEquals handles the case where both operands are
    // Dispatch before it reaches this check.
    if (v.IsArray() || v.IsDispatch()) InvalidOperation();
    if (v.IsString() || v.IsNumeric() || v.IsEmpty() || v.IsBoolean() || v.IsObject()) return;
    InvalidOperation();
}

}  // namespace

int VarCompare(const Variant& a, const Variant& b) {
    if (a.IsNull() || b.IsNull()) return cmpUnordered;
    CheckComparable(a);
    CheckComparable(b);
    if (a.IsString() || b.IsString()) {
        // Two strings are compared byte by byte with std::string::compare, and the result is
        // reduced to -1, 0 or 1.
        if (a.IsString() && b.IsString()) return Sign(a.StrValue().compare(b.StrValue()), 0);
        // The string is always compared from its own side, and the result is negated below when
        // the string was the right operand.
        const Variant& s = a.IsString() ? a : b;
        const Variant& other = a.IsString() ? b : a;
        int c;
        if (other.IsEmpty()) {
            // Empty equals only the empty string, and any other text compares greater.
            c = s.StrValue().empty() ? 0 : 1;
        } else if (other.IsBoolean()) {
            // The text is read as a Boolean, and both values are mapped to -1 or 0. So True is
            // less than False, and "True" compared with False gives -1.
            c = Sign(s.AsBoolean() ? -1 : 0, other.BoolValue() ? -1 : 0);
        } else {
            // Any other partner compares numerically, so text that does not parse as a number
            // raises a conversion error.
            c = CompareDoubles(ToDouble(s, varDouble), ToDouble(other, varDouble));
        }
        if (c == cmpUnordered) return c;
        return a.IsString() ? c : -c;
    }
    TNum ca = NumClass(a), cb = NumClass(b);
    if (ca == TNum::Int && cb == TNum::Int) return Sign(ToInt64(a, varInt64), ToInt64(b, varInt64));
    if ((ca == TNum::Currency || ca == TNum::Int) && (cb == TNum::Currency || cb == TNum::Int)) {
        // Integer operands are scaled by 10000 in 128 bits, so an Int64 near its limit compares
        // exactly with a Currency without overflow.
        auto scaled = [](const Variant& v) {
            return v.Kind() == varCurrency ? static_cast<__int128>(TVarAccess::Int(v))
                                           : static_cast<__int128>(ToInt64(v, varInt64)) * 10000;
        };
        return Sign(scaled(a), scaled(b));
    }
    // Dates, floats and mixed classes compare as doubles, and NaN on either side gives
    // cmpUnordered.
    return CompareDoubles(ToDouble(a, varDouble), ToDouble(b, varDouble));
}

bool VarEquals(const Variant& a, const Variant& b) {
    // Null equals only Null, while VarCompare would call any Null comparison unordered.
    if (a.IsNull() || b.IsNull()) return a.IsNull() && b.IsNull();
    // Two Dispatch values are equal only when they hold the same object pointer. A Dispatch value
    // compared with any other kind reaches CheckComparable and raises InvalidOperation.
    if (a.IsDispatch() && b.IsDispatch()) return a.DispatchValue() == b.DispatchValue();
    return VarCompare(a, b) == 0;
}

Variant VarOp(TVarOp op, const Variant& a, const Variant& b) {
    switch (op) {
    case TVarOp::Add: return a + b;
    case TVarOp::Subtract: return a - b;
    case TVarOp::Multiply: return a * b;
    case TVarOp::Divide: return VarDivide(a, b);
    case TVarOp::IntDivide: return VarIntDiv(a, b);
    case TVarOp::Modulus: return VarMod(a, b);
    case TVarOp::ShiftLeft: return VarShl(a, b);
    case TVarOp::ShiftRight: return VarShr(a, b);
    case TVarOp::And: return VarAnd(a, b);
    case TVarOp::Or: return VarOr(a, b);
    case TVarOp::Xor: return VarXor(a, b);
    case TVarOp::CmpEQ: return Variant(a == b);
    case TVarOp::CmpNE: return Variant(a != b);
    case TVarOp::CmpLT: return Variant(a < b);
    case TVarOp::CmpLE: return Variant(a <= b);
    case TVarOp::CmpGT: return Variant(a > b);
    case TVarOp::CmpGE: return Variant(a >= b);
    }
    // Reached only for an op value outside the named cases.
    InvalidOperation();
}

// --- Arrays ----------------------------------------------------------------------------
namespace {

constexpr size_t MaxDimensions = 64;
// This limit of 2^28 elements keeps every size product below, in VarArrayCreate and VarArrayRedim,
// far from overflowing int64_t.
constexpr int64_t MaxElements = int64_t(1) << 28;

bool IsElementType(TVarType t) {
    switch (t) {
    case varSmallint: case varInteger: case varSingle: case varDouble: case varCurrency:
    case varDate: case varOleStr: case varBoolean: case varVariant: case varShortInt:
    case varByte: case varWord: case varLongWord: case varInt64: case varString:
        return true;
    default:
        return false;
    }
}

// The value a fresh element of the kind holds.
Variant DefaultElement(TVarType t) {
    // Typed elements start as Empty converted to their kind, which gives 0, False or "". Variant
    // elements stay Empty.
    return t == varVariant ? Variant() : VarAsType(Variant(), t);
}

const TVarArrayRep* ArrayOf(const Variant& v) {
    if (!v.IsArray()) NotAnArray();
    return TVarAccess::Arr(v);
}

// The number of indices must equal the number of dimensions. With bounds 1..3 and 0..1, the
// indices (2,1) give 1*1 + 1*3 = 4 among the 6 items.
size_t ElementOffset(const TVarArrayRep* rep, std::span<const int32_t> indices) {
    if (indices.size() != rep->FBounds.size()) IndexOutOfBounds();
    size_t offset = 0, stride = 1;
    for (size_t d = 0; d < indices.size(); ++d) {
        const TVarArrayBound& b = rep->FBounds[d];
        int64_t i = int64_t(indices[d]) - b.LowBound;
        if (i < 0 || i >= b.ElementCount) IndexOutOfBounds();
        offset += static_cast<size_t>(i) * stride;
        stride *= static_cast<size_t>(b.ElementCount);
    }
    return offset;
}

}  // namespace

Variant VarArrayCreate(std::span<const int32_t> bounds, TVarType elementType) {
    // Bounds come in low, high pairs, one pair per dimension, with the first dimension first.
    if (bounds.empty() || bounds.size() % 2 != 0 || bounds.size() / 2 > MaxDimensions ||
        !IsElementType(elementType))
        CannotCreateArray();
    // OleStr elements are stored as String.
    if (elementType == varOleStr) elementType = varString;
    // unique_ptr frees the payload if a bound check throws part way through the loop.
    auto rep = std::make_unique<TVarArrayRep>();
    rep->FElementType = elementType;
    int64_t total = 1;
    for (size_t i = 0; i < bounds.size(); i += 2) {
        // A high bound one below the low bound gives an empty dimension, and anything lower is
        // refused.
        int64_t count = int64_t(bounds[i + 1]) - bounds[i] + 1;
        if (count < 0) CannotCreateArray();
        total *= count;
        // The total is checked after every dimension, so the product never grows past 2^28 times a
        // 32-bit count.
        if (total > MaxElements) CannotCreateArray();
        rep->FBounds.push_back({bounds[i], static_cast<int32_t>(count)});
    }
    rep->FItems.assign(static_cast<size_t>(total), DefaultElement(elementType));
    return TVarAccess::WithRep(varArray, rep.release());
}

Variant VarArrayOf(std::vector<Variant> values) {
    if (values.size() > static_cast<size_t>(MaxElements)) CannotCreateArray();
    auto* rep = new TVarArrayRep();
    // The array is zero-based with Variant elements, from the member defaults, and an empty vector
    // gives a single empty dimension.
    rep->FBounds.push_back({0, static_cast<int32_t>(values.size())});
    rep->FItems = std::move(values);
    return TVarAccess::WithRep(varArray, rep);
}

int VarArrayDimCount(const Variant& a) {
    return a.IsArray() ? static_cast<int>(TVarAccess::Arr(a)->FBounds.size()) : 0;
}

int32_t VarArrayLowBound(const Variant& a, int dim) {
    const TVarArrayRep* rep = ArrayOf(a);
    if (dim < 1 || dim > static_cast<int>(rep->FBounds.size())) IndexOutOfBounds();
    return rep->FBounds[dim - 1].LowBound;
}

int32_t VarArrayHighBound(const Variant& a, int dim) {
    const TVarArrayRep* rep = ArrayOf(a);
    if (dim < 1 || dim > static_cast<int>(rep->FBounds.size())) IndexOutOfBounds();
    const TVarArrayBound& b = rep->FBounds[dim - 1];
    // Computed in 64 bits, so an empty dimension reports its low bound minus one.
    return static_cast<int32_t>(int64_t(b.LowBound) + b.ElementCount - 1);
}

void VarArrayRedim(Variant& a, int32_t highBound) {
    // Called only for its error when a is not an array.
    ArrayOf(a);
    // The copy is taken before anything changes, so other Variants sharing the array keep their
    // old bounds and items.
    TVarArrayRep* rep = TVarAccess::MutableArr(a);
    TVarArrayBound& last = rep->FBounds.back();
    // Only the last dimension changes size. It varies slowest in FItems, so growing or shrinking
    // only appends or cuts items at the end, and every element that is kept stays at its offset.
    int64_t count = int64_t(highBound) - last.LowBound + 1;
    if (count < 0) IndexOutOfBounds();
    int64_t others = 1;
    for (size_t d = 0; d + 1 < rep->FBounds.size(); ++d) others *= rep->FBounds[d].ElementCount;
    if (count > 0 && others * count > MaxElements) CannotCreateArray();
    last.ElementCount = static_cast<int32_t>(count);
    rep->FItems.resize(static_cast<size_t>(others * count), DefaultElement(rep->FElementType));
}

const Variant& Variant::GetElement(std::span<const int32_t> indices) const {
    const TVarArrayRep* rep = ArrayOf(*this);
    // The reference points into the shared payload and stays valid only while this array and its
    // sharers leave that payload in place.
    return rep->FItems[ElementOffset(rep, indices)];
}

void Variant::PutElement(std::span<const int32_t> indices, Variant value) {
    size_t offset = ElementOffset(ArrayOf(*this), indices);
    TVarType kind = TVarAccess::Arr(*this)->FElementType;
    // The value is converted before the payload is copied or touched, so a failed conversion
    // leaves the array unchanged. The offset computed from the shared payload is still valid for
    // the copy, which has the same bounds.
    if (kind != varVariant) value = VarAsType(value, kind);
    TVarAccess::MutableArr(*this)->FItems[offset] = std::move(value);
}

Variant& Variant::ElementRef(std::span<const int32_t> indices) {
    size_t offset = ElementOffset(ArrayOf(*this), indices);
    // A reference would let the caller store a value without the conversion that PutElement does,
    // so it is handed out only for Variant elements.
    if (TVarAccess::Arr(*this)->FElementType != varVariant) InvalidOperation();
    return TVarAccess::MutableArr(*this)->FItems[offset];
}

// --- Late-bound calls ------------------------------------------------------------------
Variant DispatchInvoke(const Variant& obj, std::string_view name, unsigned kind,
                       std::vector<Variant> args, bool needResult) {
    // A value that is not a Dispatch raises a conversion error before any call is made.
    std::shared_ptr<TDispatch> object = obj.AsDispatch();
    auto fail = [&](uint32_t code) {
        // The error text gives the failure code as 8 hex digits, followed by the member name.
        throw EOleError("OLE error " + IntToHex(code, 8) + ": " + std::string(name));
    };
    int32_t id = 0;
    if (uint32_t code = object->GetIDsOfNames(name, id); code != S_OK) fail(code);
    // Invoke receives the arguments in reverse order, last one first.
    std::reverse(args.begin(), args.end());
    Variant result;
    // A property put never asks for a result, even when the caller wants one, and then an Empty
    // Variant is returned.
    bool wantResult = needResult && !(kind & ikPropertyPut);
    if (uint32_t code = object->Invoke(id, kind, args, wantResult ? &result : nullptr); code != S_OK)
        fail(code);
    return result;
}
