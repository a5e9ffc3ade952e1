// The binary property format (PropData of report files, custom data of objects) and its
// hexadecimal wrapping. Every read is bounds-checked; bad data raises EReadError.
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/classes/ClassTexts.h"
#include "platform/classes/FilerInternal.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"

namespace {
// Nesting limit used by both the decoder and the encoder: a top-level property value has depth 0,
// and each list element or collection item property adds one, so a 65th level of nesting raises an
// error on both sides.
constexpr int kMaxDepth = 64;

// 80-bit extended <-> double. The extended value is mantissa / 2^63 * 2^(exponent - 16383)
// with an explicit integer bit; doubles convert exactly, extended values round to nearest.
void DoubleToExtended(double d, unsigned char out[10]) {
    uint64_t mant = 0;
    // The sign goes into bit 15 of the 16-bit sign/exponent word, so negative zero and negative
    // infinity keep their sign.
    uint16_t se = std::signbit(d) ? 0x8000 : 0;
    if (std::isnan(d)) {
        se |= 0x7FFF;
        mant = 0xC000000000000000ull;
    } else if (std::isinf(d)) {
        se |= 0x7FFF;
        mant = 0x8000000000000000ull;
    } else if (d != 0) {
        int e = 0;
        double m = std::frexp(std::fabs(d), &e);        // m in [0.5, 1)
        // Scaling m by 2^64 makes the top bit set, which is the explicit integer bit; for 1.0,
        // frexp gives m = 0.5 and e = 1, so mant = 0x8000000000000000 and the exponent field is
        // 16383.
        mant = static_cast<uint64_t>(std::ldexp(m, 64));  // exact: m has at most 53 bits
        se |= static_cast<uint16_t>(e - 1 + 16383);
    }
    // Little-endian layout: eight mantissa bytes first, then the sign/exponent word low byte
    // first.
    for (int i = 0; i < 8; ++i) out[i] = static_cast<unsigned char>(mant >> (8 * i));
    out[8] = static_cast<unsigned char>(se);
    out[9] = static_cast<unsigned char>(se >> 8);
}

double ExtendedToDouble(const unsigned char in[10]) {
    uint64_t mant = 0;
    for (int i = 0; i < 8; ++i) mant |= static_cast<uint64_t>(in[i]) << (8 * i);
    uint16_t se = static_cast<uint16_t>(in[8] | (in[9] << 8));
    bool negative = (se & 0x8000) != 0;
    int e = se & 0x7FFF;
    double v;
    // Shifting left by one drops the explicit integer bit, so any remaining fraction bit means NaN
    // and a bare integer bit means infinity.
    if (e == 0x7FFF) v = (mant << 1) ? std::numeric_limits<double>::quiet_NaN() : std::numeric_limits<double>::infinity();
    else if (mant == 0) v = 0;
    else v = std::ldexp(static_cast<double>(mant), e - 16383 - 63);
    return negative ? -v : v;
}

// Single-pass reader over a byte view: P is the read offset and never exceeds D.size(); every
// helper advances P only after checking the bytes are present.
class TBinaryDecoder {
public:
    explicit TBinaryDecoder(std::string_view data) : D(data) {}

    std::vector<TFilerProperty> Properties() {
        std::vector<TFilerProperty> out;
        while (P < D.size()) out.push_back(Property(0));
        return out;
    }

private:
    [[noreturn]] void Fail(size_t at, std::string_view what) const {
        std::string in;
        // Joins the names of the properties currently open with dots, so an error inside a nested
        // property names its full path.
        for (const std::string& n : FPath) in += (in.empty() ? "" : ".") + n;
        throw EReadError(ClassText::BadBinaryData(static_cast<int64_t>(at), in, what));
    }
    void Need(size_t n, std::string_view what) const {
        // Compares against the remaining length rather than P + n, so a huge length read from the
        // data cannot wrap around the check.
        if (n > D.size() - P) Fail(P, ClassText::Truncated(what));
    }
    uint8_t Byte(std::string_view what) {
        Need(1, what);
        return static_cast<uint8_t>(D[P++]);
    }
    uint8_t Peek(std::string_view what) const {
        if (P >= D.size()) Fail(P, ClassText::Truncated(what));
        return static_cast<uint8_t>(D[P]);
    }
    uint64_t Unsigned(size_t n, std::string_view what) {
        Need(n, what);
        uint64_t v = 0;
        for (size_t i = 0; i < n; ++i) v |= static_cast<uint64_t>(static_cast<uint8_t>(D[P + i])) << (8 * i);
        P += n;
        return v;
    }
    std::string Bytes(size_t n, std::string_view what) {
        Need(n, what);
        std::string s(D.substr(P, n));
        P += n;
        return s;
    }
    // A one-byte length followed by that many bytes, so short strings hold at most 255 bytes.
    std::string ShortString(std::string_view what) { return Bytes(Byte(what), what); }
    // Our files hold UTF-8; strings of the Windows program's files are GB18030.
    std::string Text(std::string bytes, size_t at) const {
        // Valid UTF-8 is kept as it is; anything else goes through the legacy decoder, and if that
        // throws, the error is reported at the value's tag offset.
        if (IsValidUtf8(bytes)) return bytes;
        try {
            return DecodeLegacyText(bytes);
        } catch (const Exception&) {
            Fail(at, ClassText::UndecodableText);
        }
    }

    TFilerProperty Property(int depth) {
        TFilerProperty prop;
        // Line holds the byte offset of the property, not a text line number.
        prop.Line = static_cast<int>(P);
        size_t at = P;
        prop.Name = ShortString("属性名");
        // An empty name is rejected because a zero length byte is the end marker of a collection
        // item's property list.
        if (prop.Name.empty()) Fail(at, ClassText::EmptyPropertyName);
        FPath.push_back(prop.Name);
        prop.Value = Value(depth);
        FPath.pop_back();
        return prop;
    }

    TFilerValue Value(int depth) {
        // The check runs before the tag is consumed, so the reported offset is that of the
        // too-deep value.
        if (depth > kMaxDepth) Fail(P, ClassText::ValuesNestedTooDeeply);
        TFilerValue v;
        v.Line = static_cast<int>(P);
        size_t at = P;
        uint8_t tag = Byte("值");
        switch (tag) {
        case vaNull: v.Type = vaNull; return v;
        case vaList:
            v.Type = vaList;
            while (Peek("列表") != vaNull) v.List.push_back(Value(depth + 1));
            ++P;
            return v;
        // All four integer widths decode to vaInt64; the signed cast sign-extends, so byte 0xFF
        // becomes -1.
        case vaInt8: v.Type = vaInt64; v.Int = static_cast<int8_t>(Unsigned(1, "整数")); return v;
        case vaInt16: v.Type = vaInt64; v.Int = static_cast<int16_t>(Unsigned(2, "整数")); return v;
        case vaInt32: v.Type = vaInt64; v.Int = static_cast<int32_t>(Unsigned(4, "整数")); return v;
        case vaInt64: v.Type = vaInt64; v.Int = static_cast<int64_t>(Unsigned(8, "整数")); return v;
        case vaExtended: {
            Need(10, "浮点数");
            unsigned char buf[10];
            std::memcpy(buf, D.data() + P, 10);
            P += 10;
            v.Type = vaExtended;
            v.Float = ExtendedToDouble(buf);
            return v;
        }
        case vaDouble:
        case vaDate:
            // vaDouble and vaDate are raw 8-byte IEEE doubles; vaDouble is stored as vaExtended,
            // so only dates keep their own type.
            v.Type = tag == vaDate ? vaDate : vaExtended;
            v.Float = std::bit_cast<double>(Unsigned(8, "浮点数"));
            return v;
        case vaSingle:
            v.Type = vaSingle;
            v.Float = std::bit_cast<float>(static_cast<uint32_t>(Unsigned(4, "浮点数")));
            return v;
        // Currency is kept as the raw 64-bit integer without any scaling.
        case vaCurrency: v.Type = vaCurrency; v.Int = static_cast<int64_t>(Unsigned(8, "货币值")); return v;
        case vaString: v.Type = vaString; v.Str = Text(ShortString("字符串"), at); return v;
        case vaLString:
        case vaUTF8String: {
            // These two tags share a 4-byte little-endian byte count; both become vaString after
            // the text check.
            size_t n = static_cast<size_t>(Unsigned(4, "字符串长度"));
            v.Type = vaString;
            v.Str = Text(Bytes(n, "字符串"), at);
            return v;
        }
        case vaWString: {
            size_t n = static_cast<size_t>(Unsigned(4, "字符串长度"));
            // n counts 16-bit units; this check up front fails an oversized count before the loop
            // starts, and it also guarantees that reading the low surrogate in the loop stays in
            // bounds.
            if (n > (D.size() - P) / 2) Fail(P, ClassText::Truncated("字符串"));
            std::u32string s;
            for (size_t i = 0; i < n; ++i) {
                auto u = static_cast<char32_t>(Unsigned(2, "字符串"));
                if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n) {
                    // The next unit is peeked without moving P, so a high surrogate not followed
                    // by a low surrogate leaves that unit to be read on its own.
                    auto lo = static_cast<char32_t>(static_cast<uint8_t>(D[P]) | (static_cast<uint8_t>(D[P + 1]) << 8));
                    if (lo >= 0xDC00 && lo <= 0xDFFF) {
                        P += 2;
                        ++i;
                        // For the pair D83D DE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                        u = 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00);
                    }
                }
                // Any surrogate still unpaired here becomes U+FFFD, so the UTF-8 output never
                // contains surrogate code points.
                if (u >= 0xD800 && u <= 0xDFFF) u = 0xFFFD;
                s += u;
            }
            v.Type = vaString;
            v.Str = U32ToUtf8(s);
            return v;
        }
        case vaIdent: {
            v.Type = vaIdent;
            v.Str = ShortString("标识符");
            // Only the part before the first dot must be an identifier; with no dot, find returns
            // npos and the whole string is checked.
            if (!IsValidIdent(v.Str.substr(0, v.Str.find('.')))) Fail(at, ClassText::InvalidIdentifier);
            return v;
        }
        case vaFalse:
        case vaTrue:
        // These tags carry no payload; the tag byte itself is the stored type.
        case vaNil: v.Type = static_cast<TValueType>(tag); return v;
        case vaBinary: {
            size_t n = static_cast<size_t>(Unsigned(4, "二进制数据长度"));
            v.Type = vaBinary;
            v.Str = Bytes(n, "二进制数据");
            return v;
        }
        case vaSet:
            v.Type = vaSet;
            for (;;) {
                // Set element names run until a zero-length name, which ends the set.
                std::string name = ShortString("集合");
                if (name.empty()) break;
                v.Names.push_back(std::move(name));
            }
            return v;
        case vaCollection:
            v.Type = vaCollection;
            while (Peek("集合项列表") != vaNull) {
                TFilerItem item;
                item.Line = static_cast<int>(P);
                uint8_t t = Peek("集合项列表");
                // An optional integer before an item is its order value; it is parsed only to skip
                // it and is not stored.
                if (t == vaInt8 || t == vaInt16 || t == vaInt32) Value(depth + 1);   // item order
                size_t listAt = P;
                if (Byte("集合项") != vaList) Fail(listAt, ClassText::CollectionItemExpected);
                while (Peek("集合项") != 0) item.Properties.push_back(Property(depth + 1));
                ++P;
                v.Items.push_back(std::move(item));
            }
            ++P;
            return v;
        default: break;
        }
        // Reached only through the default branch; every known tag returns inside the switch.
        Fail(at, ClassText::UnknownValueType(tag));
    }

    std::string_view D;
    size_t P = 0;
    // Pushed and popped around each property so that Fail can report where it was.
    std::vector<std::string> FPath;   // the properties being decoded, for messages
};

// Appends to the public Out buffer in the layout TBinaryDecoder reads; callers take Out once every
// property has been written.
class TBinaryEncoder {
public:
    std::string Out;

    void Property(const TFilerProperty& prop) {
        ShortString(prop.Name, "属性名");
        Value(prop.Value, 0);
    }

private:
    void Byte(uint8_t b) { Out += static_cast<char>(b); }
    void Unsigned(uint64_t v, int n) {
        for (int i = 0; i < n; ++i) Out += static_cast<char>(static_cast<uint8_t>(v >> (8 * i)));
    }
    void ShortString(std::string_view s, const char* what) {
        // The length must fit the single prefix byte, so names, identifiers and short strings
        // longer than 255 bytes raise EWriteError.
        if (s.size() > 255) throw EWriteError(ClassText::TooLongToStore(what, s));
        Byte(static_cast<uint8_t>(s.size()));
        Out += s;
    }
    void LongBytes(uint8_t tag, std::string_view s) {
        if (s.size() > UINT32_MAX) throw EWriteError(ClassText::BinaryDataTooLarge);
        Byte(tag);
        Unsigned(s.size(), 4);
        Out += s;
    }
    static bool Ascii(std::string_view s) {
        for (char c : s)
            if (static_cast<unsigned char>(c) >= 0x80) return false;
        return true;
    }

    void Value(const TFilerValue& v, int depth) {
        if (depth > kMaxDepth) throw EWriteError(ClassText::ValuesNestedTooDeeply);
        switch (v.Type) {
        case vaInt8:
        case vaInt16:
        case vaInt32:
        case vaInt64:
            // Picks the narrowest tag that holds the value: 200 is above INT8_MAX, so it is
            // written as vaInt16 with bytes C8 00.
            if (v.Int >= INT8_MIN && v.Int <= INT8_MAX) {
                Byte(vaInt8);
                Unsigned(static_cast<uint64_t>(v.Int), 1);
            } else if (v.Int >= INT16_MIN && v.Int <= INT16_MAX) {
                Byte(vaInt16);
                Unsigned(static_cast<uint64_t>(v.Int), 2);
            } else if (v.Int >= INT32_MIN && v.Int <= INT32_MAX) {
                Byte(vaInt32);
                Unsigned(static_cast<uint64_t>(v.Int), 4);
            } else {
                Byte(vaInt64);
                Unsigned(static_cast<uint64_t>(v.Int), 8);
            }
            return;
        case vaExtended:
        case vaDouble: {
            unsigned char buf[10];
            // Both float kinds are written as 10-byte extended values, and the decoder reads them
            // back as vaExtended.
            DoubleToExtended(v.Float, buf);
            Byte(vaExtended);
            Out.append(reinterpret_cast<const char*>(buf), 10);
            return;
        }
        case vaDate:
            Byte(vaDate);
            Unsigned(std::bit_cast<uint64_t>(v.Float), 8);
            return;
        case vaSingle:
            Byte(vaSingle);
            // Narrowed to float, so precision beyond single is lost.
            Unsigned(std::bit_cast<uint32_t>(static_cast<float>(v.Float)), 4);
            return;
        case vaCurrency:
            Byte(vaCurrency);
            Unsigned(static_cast<uint64_t>(v.Int), 8);
            return;
        case vaString:
        case vaLString:
        case vaWString:
        case vaUTF8String:
            // Texts of the old program's files are ANSI; ours name their UTF-8.
            if (!Ascii(v.Str)) LongBytes(vaUTF8String, v.Str);
            else if (v.Str.size() <= 255) {
                Byte(vaString);
                ShortString(v.Str, "字符串");
            } else {
                LongBytes(vaLString, v.Str);
            }
            return;
        case vaIdent:
            Byte(vaIdent);
            ShortString(v.Str, "标识符");
            return;
        case vaNull:
        case vaFalse:
        case vaTrue:
        case vaNil: Byte(v.Type); return;
        case vaBinary: LongBytes(vaBinary, v.Str); return;
        case vaSet:
            Byte(vaSet);
            for (const std::string& n : v.Names) {
                // An empty name would be read as the set's terminator, so it is refused.
                if (n.empty()) throw EWriteError(ClassText::EmptySetElementName);
                ShortString(n, "集合元素");
            }
            Byte(0);
            return;
        case vaList:
            Byte(vaList);
            for (const TFilerValue& e : v.List) Value(e, depth + 1);
            Byte(vaNull);
            return;
        case vaCollection:
            Byte(vaCollection);
            for (const TFilerItem& item : v.Items) {
                // Items are written without an order value, each as vaList, its properties, and a
                // zero byte.
                Byte(vaList);
                for (const TFilerProperty& p : item.Properties) {
                    ShortString(p.Name, "属性名");
                    Value(p.Value, depth + 1);
                }
                Byte(0);
            }
            Byte(vaNull);
            return;
        }
    }
};
}  // namespace

std::string EncodeBinaryProperties(const std::vector<TFilerProperty>& Properties) {
    TBinaryEncoder enc;
    for (const TFilerProperty& p : Properties) enc.Property(p);
    // No terminator follows the last property, which matches a decoder that reads to the end of
    // the data.
    return std::move(enc.Out);
}

std::vector<TFilerProperty> DecodeBinaryProperties(std::string_view Data) {
    return TBinaryDecoder(Data).Properties();
}

std::string WritePropData(TPersistent* Obj, TComponent* Root) {
    TWriteContext ctx;
    ctx.Root = Root;
    std::vector<TFilerProperty> props;
    TWriter writer(ctx, props);
    writer.WriteDefinedProperties(Obj, "");
    // Returns an empty string when the object defines no properties.
    return props.empty() ? std::string() : EncodeBinaryProperties(props);
}

void ReadPropData(TPersistent* Obj, std::string_view Data, TComponent* Root, TFixupList& Fixups) {
    std::vector<TFilerProperty> props;
    try {
        // The whole block is decoded before anything is applied, so bad data changes nothing on
        // Obj; the error is re-raised with the object's place name.
        props = DecodeBinaryProperties(Data);
    } catch (const EReadError& e) {
        throw EReadError(ClassText::ReadErrorOf(ObjectPlaceName(Obj), e.Message()));
    }
    TReadContext ctx;
    ctx.Root = Root;
    ctx.Fixups = &Fixups;
    // Marks the context as reading binary data for ApplyFilerProperty.
    ctx.Binary = true;
    std::string place = ObjectPlaceName(Obj);
    for (const TFilerProperty& p : props) ApplyFilerProperty(ctx, Obj, p, place);
}

std::string BytesToHex(std::string_view Bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(Bytes.size() * 2);
    for (char c : Bytes) {
        auto b = static_cast<unsigned char>(c);
        // Uppercase, high nibble first; byte 0x3A becomes "3A".
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::string HexToBytes(std::string_view Hex) {
    auto digit = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    // Odd length is rejected before any digit is parsed.
    if (Hex.size() % 2) throw EReadError(ClassText::HexOddLength);
    std::string out;
    out.reserve(Hex.size() / 2);
    for (size_t i = 0; i < Hex.size(); i += 2) {
        int hi = digit(Hex[i]), lo = digit(Hex[i + 1]);
        if (hi < 0 || lo < 0)
            throw EReadError(ClassText::HexBadDigit(static_cast<int64_t>(hi < 0 ? i + 1 : i + 2)));
        out += static_cast<char>(hi * 16 + lo);
    }
    return out;
}
