// The report XML tree, its reader and its writer.
#include "report/XMLDocument.h"

#include <zstd.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "platform/rtl/ErrorTexts.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/ProtectedFiles.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"

namespace {

// The reader's chunk size, and the size beyond which the writer's buffer is flushed.
constexpr int kBufferSize = 4096;
// Report trees are a handful of levels deep; a file nesting deeper is not one of ours
// and would only serve to exhaust the stack of the recursive tree operations.
constexpr size_t kMaxDepth = 1000;
const char* const kInvalidFormat = "Invalid file format";

// Every format error carries the same message. The function never returns, so callers can use it
// wherever a value would otherwise be needed.
[[noreturn]] void InvalidFormat() { throw EfrxXMLError(kInvalidFormat); }

// The four XML whitespace characters.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// One name="value" pair of an attribute text: [Begin, End) covers name to closing quote.
struct TAttrSpan {
    // Begin is where the name starts. NameEnd is just after the name, less any trailing blanks.
    // ValueBegin and ValueEnd lie inside the quotes, and End is just past the closing quote.
    size_t Begin = 0, NameEnd = 0, ValueBegin = 0, ValueEnd = 0, End = 0;
};

// Scans the attribute text left to right; false when no further well-formed pair exists.
// Values never hold a raw double quote (the writer escapes it), so a pair ends at the
// next quote, and a name is never looked for inside a value.
bool NextAttr(std::string_view text, size_t& pos, TAttrSpan& span) {
    // Worked example: `a="1" b = "x"` first gives Begin 0, NameEnd 1, value [3,5) and End 6. The
    // next call gives Begin 7, NameEnd 8, value [12,13) and End 14.
    const size_t n = text.size();
    while (pos < n && static_cast<unsigned char>(text[pos]) <= ' ') ++pos;
    if (pos >= n) return false;
    const size_t eq = text.find('=', pos);
    // A missing '=' or quote ends the whole scan, so any pair after a malformed one is not found.
    if (eq == std::string_view::npos) return false;
    size_t q = eq + 1;
    while (q < n && IsBlank(text[q])) ++q;
    if (q >= n || text[q] != '"') return false;
    const size_t q2 = text.find('"', q + 1);
    if (q2 == std::string_view::npos) return false;
    span.Begin = pos;
    span.NameEnd = eq;
    while (span.NameEnd > span.Begin && IsBlank(text[span.NameEnd - 1])) --span.NameEnd;
    span.ValueBegin = q + 1;
    span.ValueEnd = q2;
    span.End = q2 + 1;
    pos = q2 + 1;
    return true;
}

bool FindAttr(std::string_view text, std::string_view name, TAttrSpan& span) {
    size_t pos = 0;
    while (NextAttr(text, pos, span))
        if (SameText(text.substr(span.Begin, span.NameEnd - span.Begin), name)) return true;
    return false;
}

// Removes the pair and the blanks before it (or after it, at the start of the text).
void RemoveAttr(std::string& text, const TAttrSpan& span) {
    // Removing b from `a="1" b="2"` also takes the space before it, leaving `a="1"`. Removing a
    // takes the space after it, leaving `b="2"`.
    size_t begin = span.Begin, end = span.End;
    if (begin > 0) {
        while (begin > 0 && text[begin - 1] == ' ') --begin;
    } else {
        while (end < text.size() && text[end] == ' ') ++end;
    }
    text.erase(begin, end - begin);
}

bool HasHighBytes(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

// Whether the stream from its start is valid UTF-8, read in chunks; the position is
// restored.
bool StreamIsUtf8(TStream& stream) {
    // The stream is read in 64 KiB chunks. Only the bytes of an unfinished sequence are carried
    // over, so memory stays near one chunk.
    const int64_t saved = stream.Position();
    stream.SetPosition(0);
    std::string data;
    std::vector<char> chunk(1 << 16);
    bool ok = true;
    for (;;) {
        const int64_t n = stream.Read(chunk.data(), static_cast<int64_t>(chunk.size()));
        if (n <= 0) break;
        data.append(chunk.data(), static_cast<size_t>(n));
        // Hold an incomplete sequence at the end back for the next chunk.
        size_t cut = data.size();
        // The scan goes back at most four bytes from the end, looking for the last byte that is
        // not a continuation byte.
        for (size_t i = data.size(); i > 0 && data.size() - i < 4; --i) {
            const auto b = static_cast<unsigned char>(data[i - 1]);
            if ((b & 0xC0) == 0x80) continue;
            // 110xxxxx announces 2 bytes, 1110xxxx 3 and 11110xxx 4. Anything else counts as 1 and
            // is left for IsValidUtf8 to judge.
            const size_t need = (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
            // Example: a chunk that ends E4 B8 needs 3 bytes but has 2. The cut goes before E4, so
            // both bytes wait for the next chunk.
            if (data.size() - (i - 1) < need) cut = i - 1;
            break;
        }
        if (!IsValidUtf8(std::string_view(data.data(), cut))) {
            ok = false;
            break;
        }
        data.erase(0, cut);
    }
    // Bytes still held when the stream ends are checked on their own, so a truncated last sequence
    // makes the stream invalid.
    if (ok && !data.empty() && !IsValidUtf8(data)) ok = false;
    // The caller's position comes back on both outcomes.
    stream.SetPosition(saved);
    return ok;
}

// --- Packed records ------------------------------------------------------------------------
// A packed child list is a row of records, one per child:
//   flags (1 byte), name length, name, text length, text,
//   [offset]                    when kHasOffset
//   [children length, children] when kHasChildren (the children's records)
// Lengths and the offset are unsigned LEB128 numbers. Every name, text and flag comes
// back exactly; the records are read with every length checked against what is left.
// ORDER PACKED FLAGS
constexpr uint8_t kNotLoaded = 1;
constexpr uint8_t kUnloadable = 2;
constexpr uint8_t kInTempFile = 4;
constexpr uint8_t kHasOffset = 8;
constexpr uint8_t kHasChildren = 16;
// The OR of the five flags. A record with any other bit set is rejected.
constexpr uint8_t kKnownFlags = 31;

// Seven bits per byte, low first, with the top bit marking that more bytes follow. 300 is written
// as 0xAC 0x02, and anything below 128 as one byte.
void PutNumber(std::string& out, uint64_t v) {
    if (v < 0x80) [[likely]] {
        out += static_cast<char>(v);
        return;
    }
    while (v >= 0x80) {
        out += static_cast<char>(static_cast<uint8_t>(v) | 0x80);
        v >>= 7;
    }
    out += static_cast<char>(v);
}

uint64_t GetNumber(std::string_view s, size_t& pos) {
    if (pos < s.size() && static_cast<uint8_t>(s[pos]) < 0x80) return static_cast<uint8_t>(s[pos++]);
    uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        if (pos >= s.size()) InvalidFormat();
        const auto b = static_cast<uint8_t>(s[pos++]);
        // At shift 63 only bit 0 still fits in 64 bits, so a larger byte is rejected. A number
        // running past ten bytes reaches the throw after the loop.
        if (shift == 63 && b > 1) InvalidFormat();
        v |= static_cast<uint64_t>(b & 0x7F) << shift;
        if (!(b & 0x80)) return v;
    }
    InvalidFormat();
}

std::string_view GetBytes(std::string_view s, size_t& pos) {
    const uint64_t n = GetNumber(s, pos);
    // n is compared with the bytes left rather than added to pos, so a huge length cannot overflow
    // the sum.
    if (n > s.size() - pos) InvalidFormat();
    // The result is a view into s. It stays valid only while the packed bytes are neither changed
    // nor freed.
    std::string_view r = s.substr(pos, static_cast<size_t>(n));
    pos += static_cast<size_t>(n);
    return r;
}

struct TRecord {
    uint8_t Flags = 0;
    std::string_view Name, Text, Children;
    int64_t Offset = 0;
};

// The record at pos; pos moves past it.
void ReadRecord(std::string_view s, size_t& pos, TRecord& r) {
    if (pos >= s.size()) InvalidFormat();
    r.Flags = static_cast<uint8_t>(s[pos++]);
    // Unknown flag bits are rejected, so bytes that were never written as records fail early.
    if (r.Flags & ~kKnownFlags) InvalidFormat();
    r.Name = GetBytes(s, pos);
    r.Text = GetBytes(s, pos);
    r.Offset = (r.Flags & kHasOffset) ? static_cast<int64_t>(GetNumber(s, pos)) : 0;
    r.Children = (r.Flags & kHasChildren) ? GetBytes(s, pos) : std::string_view();
    // Writers never leave an empty children block (CloseChildren and End drop the flag instead),
    // so reading one back is a format error.
    if ((r.Flags & kHasChildren) && r.Children.empty()) InvalidFormat();
}

uint8_t FlagsOf(bool loaded, bool unloadable, bool inTempFile, int64_t offset) {
    uint8_t f = 0;
    // kHasChildren is not set here; the callers add it. An offset of 0 is simply not stored.
    if (!loaded) f |= kNotLoaded;
    if (unloadable) f |= kUnloadable;
    if (inTempFile) f |= kInTempFile;
    if (offset != 0) f |= kHasOffset;
    return f;
}

// Flags, name, text and offset of a record; the caller adds the children.
void PutHeader(std::string& out, uint8_t flags, std::string_view name, std::string_view text, int64_t offset) {
    out += static_cast<char>(flags);
    PutNumber(out, name.size());
    out += name;
    PutNumber(out, text.size());
    out += text;
    // The offset is written only when flagged, matching ReadRecord.
    if (flags & kHasOffset) PutNumber(out, static_cast<uint64_t>(offset));
}

// Makes the bytes from `at` to the end the children of the record whose flags are at
// flagsAt: their length goes in front of them, or, when there are none, the flag goes.
void CloseChildren(std::string& out, size_t flagsAt, size_t at) {
    // Example: 200 bytes of children get the length 0xC8 0x01 inserted in front of them. With no
    // children the flag is cleared instead, which keeps ReadRecord's rule that a flagged block is
    // never empty.
    const size_t n = out.size() - at;
    if (n == 0) {
        out[flagsAt] = static_cast<char>(static_cast<uint8_t>(out[flagsAt]) & ~kHasChildren);
        return;
    }
    std::string len;
    PutNumber(len, n);
    out.insert(at, len);
}

}  // namespace

// --- Escaping ----------------------------------------------------------------------------

// ORDER ESCAPED: the characters of frxXMLEscaped.
void frxAddEscapedToXML(std::string& Out, std::string_view Text, size_t From) {
    // Only characters from From on are examined; those before it go out unchanged. Each run
    // between escapes is appended in one go, so `a"b` becomes `a&#34;b`.
    size_t from = 0;
    for (size_t i = From; i < Text.size(); ++i) {
        const char* ref;
        switch (Text[i]) {
            case '\n': ref = "&#10;"; break;
            case '\r': ref = "&#13;"; break;
            case '"': ref = "&#34;"; break;
            case '&': ref = "&#38;"; break;
            case '<': ref = "&#60;"; break;
            case '>': ref = "&#62;"; break;
            default: continue;
        }
        Out.append(Text, from, i - from);
        Out += ref;
        from = i + 1;
    }
    Out.append(Text, from, std::string_view::npos);
}

std::string frxStrToXML(std::string_view Text) {
    std::string out;
    frxAddStrToXML(out, Text);
    return out;
}

std::string frxXMLToStr(std::string_view Text) {
    // Text shorter than "&#" cannot hold a reference.
    if (Text.size() < 2) return std::string(Text);
    size_t amp = Text.find("&#");
    if (amp == std::string_view::npos) return std::string(Text);
    std::string out;
    out.reserve(Text.size());
    size_t pos = 0;
    while (amp != std::string_view::npos) {
        out.append(Text, pos, amp - pos);
        size_t j = amp + 2;
        uint32_t code = 0;
        bool overflow = false;
        while (j < Text.size() && Text[j] >= '0' && Text[j] <= '9') {
            code = code * 10 + static_cast<uint32_t>(Text[j] - '0');
            // Once the code passes 0x10FFFF it stays pinned there, so further digits cannot wrap
            // the 32-bit value. The reference is then kept as it was written.
            if (code > 0x10FFFF) overflow = true, code = 0x110000;
            ++j;
        }
        // A reference counts only with at least one digit, a closing ';', and a non-zero code that
        // is not a surrogate. "&#10;" becomes a newline; "&#0;", "&#xA;" and "&#55296;" stay as
        // text.
        const bool valid = j > amp + 2 && j < Text.size() && Text[j] == ';' && !overflow &&
                           code != 0 && (code < 0xD800 || code > 0xDFFF);
        if (valid) {
            out += CodePointToUtf8(static_cast<char32_t>(code));
            pos = j + 1;
        } else {
            out += "&#";
            // An invalid reference keeps just "&#" and scanning resumes after it, so the digits
            // that follow are copied as plain text.
            pos = amp + 2;
        }
        amp = Text.find("&#", pos);
    }
    out.append(Text, pos, std::string_view::npos);
    return out;
}

// --- TfrxXMLItem ---------------------------------------------------------------------------

TfrxXMLItem::~TfrxXMLItem() {
    // Clear deletes the children, and each child's destructor takes itself out of this element's
    // FItems.
    Clear();
    if (FParent) {
        // Clear deletes from the back: search from there.
        auto& v = FParent->FItems;
        // Clear deletes from the back, so a search from the back finds the child at once. That
        // keeps clearing linear in the number of children.
        auto it = std::find(v.rbegin(), v.rend(), this);
        if (it != v.rend()) v.erase(std::next(it).base());
        FParent = nullptr;
    }
}

TfrxXMLItem* TfrxXMLItem::Add() {
    // Packed children become elements first, so the new child follows them in order.
    Unpack();
    auto* item = new TfrxXMLItem;
    item->FParent = this;
    FItems.push_back(item);
    return item;
}

void TfrxXMLItem::AddItem(TfrxXMLItem* Item) {
    Unpack();
    // An item that already has a parent is taken out of that parent's list first, so it belongs to
    // exactly one list.
    if (Item->FParent) {
        auto& v = Item->FParent->FItems;
        v.erase(std::find(v.begin(), v.end(), Item));
    }
    Item->FParent = this;
    FItems.push_back(Item);
}

void TfrxXMLItem::InsertItem(int Index, TfrxXMLItem* Item) {
    AddItem(Item);
    FItems.pop_back();
    // The index is clamped: -3 inserts at the front and 99 at the end.
    const size_t at = std::min<size_t>(static_cast<size_t>(std::max(Index, 0)), FItems.size());
    FItems.insert(FItems.begin() + static_cast<std::ptrdiff_t>(at), Item);
}

void TfrxXMLItem::FreeChildren() {
    // Swapping with an empty string frees the capacity as well. FRawSize is reset because the
    // bytes it described are gone.
    std::string().swap(FPacked);
    FRawSize = 0;
    while (!FItems.empty()) delete FItems.back();   // each removes itself
}

void TfrxXMLItem::Clear() {
    FreeChildren();
    // A cleared unloadable element is marked not loaded, so LoadItem will read its children again
    // from its offset.
    if (FUnloadable) FLoaded = false;
}

int TfrxXMLItem::PackedCount() const {
    Expand();
    int n = 0;
    TRecord r;
    // Records are only counted, without making an element for each.
    for (size_t pos = 0; pos < FPacked.size(); ++n) ReadRecord(FPacked, pos, r);
    return n;
}

// The message reads "list index out of bounds" together with the index.
void TfrxXMLItem::IndexError(int Index) { throw EListError("列表索引越界 (" + IntToStr(Index) + ")"); }

int TfrxXMLItem::Find(std::string_view Name) const {
    Unpack();
    // Names are mostly asked for as they were written: the exact match is tried first
    // (names of another length match neither way).
    for (size_t i = 0; i < FItems.size(); ++i) {
        const std::string& name = FItems[i]->FName;
        // Names of another length cannot match either way. The exact comparison runs first because
        // it is the cheaper one.
        if (name.size() == Name.size() && (name == Name || SameText(name, Name))) return static_cast<int>(i);
    }
    return -1;
}

TfrxXMLItem* TfrxXMLItem::FindItem(std::string_view Name) {
    const int i = Find(Name);
    // A missing name adds a new child of that name, so the result is never null.
    if (i >= 0) return FItems[static_cast<size_t>(i)];
    TfrxXMLItem* item = Add();
    item->FName = std::string(Name);
    return item;
}

void TfrxXMLItem::PackTo(std::string& Out) const {
    Expand();
    uint8_t flags = FlagsOf(FLoaded, FUnloadable, FInTempFile, FOffset);
    if (!FPacked.empty() || !FItems.empty()) flags |= kHasChildren;
    const size_t flagsAt = Out.size();
    PutHeader(Out, flags, FName, FText, FOffset);
    // Packed children are already in record form and are copied whole behind their length. Heap
    // children are packed recursively, and their length is put in front afterwards.
    if (!FPacked.empty()) {
        PutNumber(Out, FPacked.size());
        Out += FPacked;
    } else if (!FItems.empty()) {
        const size_t at = Out.size();
        for (const TfrxXMLItem* child : FItems) child->PackTo(Out);
        CloseChildren(Out, flagsAt, at);
    }
}

void TfrxXMLItem::Pack() {
    // Without heap children only the capacity is trimmed; any packed bytes stay as they are.
    if (FItems.empty()) {
        FPacked.shrink_to_fit();
        return;
    }
    std::string out;
    for (const TfrxXMLItem* child : FItems) child->PackTo(out);
    while (!FItems.empty()) delete FItems.back();
    FItems.shrink_to_fit();
    FPacked.assign(out);
}

void TfrxXMLItem::RestoreRecords(TKeptRecords&& Kept) {
    while (!FItems.empty()) delete FItems.back();   // each removes itself
    FItems.shrink_to_fit();
    FPacked = std::move(Kept.Bytes);
    FRawSize = Kept.RawSize;
}

void TfrxXMLItem::UnpackRecords() const {
    Expand();
    std::vector<std::unique_ptr<TfrxXMLItem>> children;
    TRecord r;
    // Children are first built under unique_ptr. If a record fails to read, they are all freed,
    // and the element keeps its bytes untouched.
    for (size_t pos = 0; pos < FPacked.size();) {
        ReadRecord(FPacked, pos, r);
        auto child = std::make_unique<TfrxXMLItem>();
        child->FName.assign(r.Name);
        child->FText.assign(r.Text);
        child->FLoaded = !(r.Flags & kNotLoaded);
        child->FUnloadable = (r.Flags & kUnloadable) != 0;
        child->FInTempFile = (r.Flags & kInTempFile) != 0;
        child->FOffset = r.Offset;
        child->FPacked.assign(r.Children);
        children.push_back(std::move(child));
    }
    auto* self = const_cast<TfrxXMLItem*>(this);
    // The new children go after any heap children already held.
    FItems.reserve(FItems.size() + children.size());
    for (auto& child : children) {
        child->FParent = self;
        FItems.push_back(child.release());
    }
    std::string().swap(FPacked);
}

void TfrxXMLItem::AddPacked(std::string_view Records) {
    if (Records.empty()) return;
    // PackedRecords first packs any heap children, so the appended records follow them in order.
    PackedRecords() += Records;
}

std::string& TfrxXMLItem::PackedRecords() {
    // Afterwards the element holds its children only as plain, uncompressed records, the one form
    // that can be appended to.
    if (!FItems.empty()) Pack();
    Expand();
    return FPacked;
}

int64_t TfrxXMLItem::ChildrenMemory() const {
    // A non-zero FRawSize means the bytes are compressed, and the uncompressed size is what is
    // reported.
    if (FRawSize != 0) return static_cast<int64_t>(FRawSize);
    int64_t n = static_cast<int64_t>(FPacked.size());
    for (const TfrxXMLItem* child : FItems)
        n += static_cast<int64_t>(sizeof(TfrxXMLItem) + 16 + child->FName.size() + child->FText.size()) +
             child->ChildrenMemory();
    return n;
}

namespace {
struct TZstdContexts {
    ZSTD_CCtx* Compress = ZSTD_createCCtx();
    ZSTD_DCtx* Decompress = ZSTD_createDCtx();
    TZstdContexts() = default;
    TZstdContexts(const TZstdContexts&) = delete;
    TZstdContexts& operator=(const TZstdContexts&) = delete;
    ~TZstdContexts() {
        ZSTD_freeCCtx(Compress);
        ZSTD_freeDCtx(Decompress);
    }
};

TZstdContexts& Zstd() {
    // Each thread gets its own pair of contexts, reused from call to call and freed when the
    // thread ends. A creation that failed leaves a null pointer, which callers test before use.
    thread_local TZstdContexts contexts;
    return contexts;
}
}  // namespace

// Level 1, the fastest of the usual levels: a page's records (names and attribute texts
// repeated row after row) shrink to about a fifth, at a few hundred megabytes a second.
void TfrxXMLItem::Compress(size_t MinimumBytes) {
    // Only plain packed bytes with no heap children and at least MinimumBytes in size are
    // compressed.
    if (FRawSize != 0 || !FItems.empty() || FPacked.empty() || FPacked.size() < MinimumBytes) return;
    TZstdContexts& z = Zstd();
    if (!z.Compress) return;
    std::string out(ZSTD_compressBound(FPacked.size()), '\0');
    const size_t n = ZSTD_compressCCtx(z.Compress, out.data(), out.size(), FPacked.data(), FPacked.size(), 1);
    // When compression fails or saves nothing, the bytes stay uncompressed.
    if (ZSTD_isError(n) || n >= FPacked.size()) return;
    out.resize(n);
    out.shrink_to_fit();
    // FRawSize is set to the uncompressed size, which is what marks FPacked as compressed.
    // ExpandRecords relies on it.
    FRawSize = FPacked.size();
    FPacked.swap(out);
}

void TfrxXMLItem::ExpandRecords() const {
    TZstdContexts& z = Zstd();
    std::string raw(FRawSize, '\0');
    const size_t n = z.Decompress ? ZSTD_decompressDCtx(z.Decompress, raw.data(), raw.size(), FPacked.data(), FPacked.size())
                                  : ZSTD_CONTENTSIZE_ERROR;
    // The bytes were made by Compress in this process: anything else is memory gone bad.
    if (ZSTD_isError(n) || n != FRawSize) throw EfrxXMLError("Invalid file format");
    FPacked.swap(raw);
    // With FRawSize back at 0, the element holds plain records again.
    FRawSize = 0;
}

// --- TfrxXMLChildReader ---------------------------------------------------------------------

bool TfrxXMLChildReader::Next() {
    // Children are read one at a time, from packed records or heap elements, without unpacking
    // them. FPos is a byte offset in the first case and an element index in the second.
    FItem->Expand();
    if (!FItem->FPacked.empty()) {
        if (FPos >= FItem->FPacked.size()) return false;
        TRecord r;
        ReadRecord(FItem->FPacked, FPos, r);
        FName = r.Name;
        FText = r.Text;
        return true;
    }
    if (FPos >= FItem->FItems.size()) return false;
    const TfrxXMLItem* child = FItem->FItems[FPos++];
    FName = child->FName;
    FText = child->FText;
    return true;
}

std::string TfrxXMLChildReader::Prop(std::string_view Name) const {
    TAttrSpan span;
    // The value comes back unescaped. A missing attribute and an empty one both give "".
    if (!FindAttr(FText, Name, span)) return {};
    return frxXMLToStr(FText.substr(span.ValueBegin, span.ValueEnd - span.ValueBegin));
}

bool TfrxXMLChildReader::HasProp(std::string_view Name) const {
    TAttrSpan span;
    return FindAttr(FText, Name, span);
}

// --- TfrxXMLPacker -------------------------------------------------------------------------

// An element with children leaves one byte for the children's length: most lengths
// take one, and End makes room for a longer one.
void TfrxXMLPacker::Begin(std::string_view Name, std::string_view Text) {
    // The header is written with kHasChildren set. FOpen remembers where the flags byte and the
    // one-byte length placeholder sit, so every Begin needs a matching End, innermost first.
    std::string& data = *FData;
    const size_t flagsAt = data.size();
    PutHeader(data, kHasChildren, Name, Text, 0);
    FOpen.emplace_back(flagsAt, data.size());
    data += '\0';
}

void TfrxXMLPacker::End() {
    std::string& data = *FData;
    const auto [flagsAt, lengthAt] = FOpen.back();
    FOpen.pop_back();
    const size_t n = data.size() - lengthAt - 1;
    // With no children, the placeholder is removed and the flag cleared, as ReadRecord requires.
    if (n == 0) {
        data.pop_back();
        data[flagsAt] = static_cast<char>(static_cast<uint8_t>(data[flagsAt]) & ~kHasChildren);
    } else if (n < 0x80) {
        // A length below 128 fits the single byte that was reserved.
        data[lengthAt] = static_cast<char>(n);
    } else {
        std::string length;
        PutNumber(length, n);
        // A longer length replaces the placeholder: 300 takes two bytes, which shifts the children
        // one byte to the right.
        data.replace(lengthAt, 1, length);
    }
}

void TfrxXMLPacker::Add(std::string_view Name, std::string_view Text) { PutHeader(*FData, 0, Name, Text, 0); }

std::string TfrxXMLPacker::RecordHead(std::string_view Name) {
    // A zero flags byte followed by the name: the start of a leaf record, without its text.
    std::string head(1, '\0');
    PutNumber(head, Name.size());
    head += Name;
    return head;
}

// The flags say so, and one byte waits for the children's length (End).
void TfrxXMLPacker::OpenChildren() {
    std::string& data = *FData;
    // The flags byte becomes exactly kHasChildren, and a placeholder byte waits for End to fill in
    // the length.
    data[FFlagsAt] = static_cast<char>(kHasChildren);
    FOpen.emplace_back(FFlagsAt, data.size());
    data += '\0';
}

// The length of the text CloseText ends, in front of it.
void TfrxXMLPacker::PutTextLength(bool DropLeadingBlanks) {
    std::string& data = *FData;
    size_t blanks = 0;
    // Leading bytes at or below ' ' may be dropped. For example, text " x" has its one blank
    // replaced by the length prefix 1.
    if (DropLeadingBlanks)
        while (FTextAt + blanks < data.size() && static_cast<unsigned char>(data[FTextAt + blanks]) <= ' ') ++blanks;
    std::string length;
    PutNumber(length, data.size() - FTextAt - blanks);
    data.replace(FTextAt, blanks, length);
}

std::string TfrxXMLItem::Prop(std::string_view Name) const {
    TAttrSpan span;
    // The same lookup as the child reader's, made on this element's own text.
    if (!FindAttr(FText, Name, span)) return {};
    return frxXMLToStr(std::string_view(FText).substr(span.ValueBegin, span.ValueEnd - span.ValueBegin));
}

bool TfrxXMLItem::HasProp(std::string_view Name) const {
    TAttrSpan span;
    return FindAttr(FText, Name, span);
}

// The value is escaped. An existing pair is replaced in place, so the order is kept; a new pair
// goes at the end after one space. `a="1"` with b set to "x<" becomes `a="1" b="x&#60;"`.
void TfrxXMLItem::SetProp(std::string_view Name, std::string_view Value) {
    std::string attr(Name);
    attr += "=\"";
    attr += frxStrToXML(Value);
    attr += '"';
    TAttrSpan span;
    if (FindAttr(FText, Name, span)) {
        FText.replace(span.Begin, span.End - span.Begin, attr);
        return;
    }
    if (!FText.empty() && FText.back() != ' ') FText += ' ';
    FText += attr;
}

void TfrxXMLItem::DeleteProp(std::string_view Name) {
    TAttrSpan span;
    // A name that is not present changes nothing.
    if (FindAttr(FText, Name, span)) RemoveAttr(FText, span);
}

// --- TfrxXMLReader -------------------------------------------------------------------------

TfrxXMLReader::TfrxXMLReader(TStream& Stream)
    : FStream(Stream), FBuffer(new char[kBufferSize]) {
    // Reading starts at the stream's current position and never goes past the size taken here.
    FSize = FStream.Size();
    FPosition = FStream.Position();
}

TfrxXMLReader::~TfrxXMLReader() {
    try {
        // The buffer may have read ahead, so the stream is put back just past the bytes actually
        // consumed. Errors are swallowed because this runs in a destructor.
        FStream.SetPosition(FPosition);
    } catch (...) {
    }
}

void TfrxXMLReader::SetPosition(int64_t Value) {
    FPosition = Value;
    FStream.SetPosition(Value);
    // Dropping the buffered bytes makes the next read start at Value.
    FCount = FIndex = 0;
}

inline bool TfrxXMLReader::NextChar(char& c) {
    if (FIndex >= FCount) {
        // A refill takes up to kBufferSize bytes, but never more than remain before FSize.
        if (FPosition >= FSize) return false;
        const int64_t n = FStream.Read(FBuffer.get(), std::min<int64_t>(kBufferSize, FSize - FPosition));
        if (n <= 0) return false;
        FCount = static_cast<int>(n);
        FIndex = 0;
    }
    c = FBuffer[FIndex++];
    ++FPosition;
    return true;
}

void TfrxXMLReader::Decode(std::string& s) const {
    // Only legacy files, those that are not valid UTF-8, are converted, and only text holding a
    // non-ASCII byte.
    if (!FLegacy || !HasHighBytes(s)) return;
    try {
        // A report's stored password is bytes, not GBK text (each byte of the text shifted,
        // Options.h): they are kept one character per byte for the report to turn back.
        // Raw GBK never holds a quote or an equals sign, so the pair is found in it as is.
        TAttrSpan span;
        if (FindAttr(s, "ReportOptions.Password", span) &&
            HasHighBytes(std::string_view(s).substr(span.ValueBegin, span.ValueEnd - span.ValueBegin))) {
            std::string out = GbkToUtf8(std::string_view(s).substr(0, span.ValueBegin));
            // Each password byte becomes the code point of the same value in UTF-8 (byte 0xE9
            // becomes U+00E9). The text before and after the value is converted from GBK.
            for (size_t i = span.ValueBegin; i < span.ValueEnd; ++i)
                out += CodePointToUtf8(static_cast<unsigned char>(s[i]));
            out += GbkToUtf8(std::string_view(s).substr(span.ValueEnd));
            s = std::move(out);
            return;
        }
        s = GbkToUtf8(s);
    } catch (const EEncodingError&) {
        // Text that cannot be decoded is a format error.
        InvalidFormat();
    }
}

bool TfrxXMLReader::Fill() {
    // Unlike NextChar, this consumes nothing; it only makes sure buffered bytes are available.
    if (FIndex < FCount) return true;
    if (FPosition >= FSize) return false;
    const int64_t n = FStream.Read(FBuffer.get(), std::min<int64_t>(kBufferSize, FSize - FPosition));
    if (n <= 0) return false;
    FCount = static_cast<int>(n);
    FIndex = 0;
    return true;
}

// The tags are found a buffer's run at a time (memchr) rather than a byte at a time: a
// report of thousands of objects is read back on every undo.
bool TfrxXMLReader::ReadHeader(std::string& Name, std::string& Text) {
    std::string s;
    char c;
    for (;;) {
        // Outside a tag: text content is dropped.
        for (;;) {
            // Text between tags is skipped a chunk at a time. Running out of stream here means
            // there are no more tags, which is not an error.
            if (!Fill()) return false;
            const char* from = FBuffer.get() + FIndex;
            const size_t avail = static_cast<size_t>(FCount - FIndex);
            const auto* lt = static_cast<const char*>(std::memchr(from, '<', avail));
            const size_t skip = lt ? static_cast<size_t>(lt - from) + 1 : avail;
            FIndex += static_cast<int>(skip);
            FPosition += static_cast<int64_t>(skip);
            if (lt) break;
        }
        s.clear();
        bool comment = false;
        for (;;) {
            // Inside a tag, running out of stream is an error.
            if (!Fill()) InvalidFormat();
            const char* from = FBuffer.get() + FIndex;
            size_t avail = static_cast<size_t>(FCount - FIndex);
            // The first three bytes are looked at alone: "!--" opens a comment.
            if (s.size() < 3) avail = std::min(avail, 3 - s.size());
            const auto* gt = static_cast<const char*>(std::memchr(from, '>', avail));
            const size_t run = gt ? static_cast<size_t>(gt - from) : avail;
            // A '<' inside a tag is a format error. The position is first moved past it.
            if (const auto* lt = static_cast<const char*>(std::memchr(from, '<', run))) {
                const size_t upTo = static_cast<size_t>(lt - from) + 1;
                FIndex += static_cast<int>(upTo);
                FPosition += static_cast<int64_t>(upTo);
                InvalidFormat();
            }
            s.append(from, run);
            const size_t used = run + (gt ? 1 : 0);
            FIndex += static_cast<int>(used);
            FPosition += static_cast<int64_t>(used);
            if (gt) break;
            if (s.size() == 3 && s == "!--") {
                // A comment may hold tags; it ends at "--" directly followed by ">".
                int dashes = 0;
                for (;;) {
                    if (!NextChar(c)) InvalidFormat();
                    // dashes counts the '-' run just read, so "-->" and "--->" both end the
                    // comment.
                    if (c == '>' && dashes >= 2) break;
                    dashes = c == '-' ? dashes + 1 : 0;
                }
                comment = true;
                break;
            }
        }
        if (!comment) break;
    }
    // One trailing blank is dropped. The name runs up to the first blank and the text is
    // everything after it: `Memo Text="x"` gives Name "Memo" and Text `Text="x"`.
    if (!s.empty() && s.back() == ' ') s.pop_back();
    size_t blank = 0;
    while (blank < s.size() && !IsBlank(s[blank])) ++blank;
    if (blank < s.size()) {
        Name.assign(s, 0, blank);
        Text.assign(s, blank + 1, std::string::npos);
    } else {
        Name = std::move(s);
        Text.clear();
    }
    Decode(Name);
    Decode(Text);
    return true;
}

namespace {

// An empty name is taken as a closing tag, which every caller then rejects, so "<>" is never
// accepted.
bool IsClosingTag(const std::string& name) { return name.empty() || name[0] == '/'; }

// Applies a header to an element; false when the element closes itself (no children).
bool TakeHeader(TfrxXMLItem* item, std::string& name, std::string& text) {
    bool children = true;
    // "<a/>" arrives as name "a/". `<a b="1" />` arrives with text ending in '/', and the blanks
    // before the slash are trimmed as well.
    if (!name.empty() && name.back() == '/') {
        name.pop_back();
        children = false;
    }
    if (!text.empty() && text.back() == '/') {
        text.pop_back();
        while (!text.empty() && text.back() == ' ') text.pop_back();
        children = false;
    }
    item->SetName(std::move(name));
    item->SetText(std::move(text));
    return children;
}

}  // namespace

void TfrxXMLReader::ReadItemBody(TfrxXMLItem* Item, bool AllowPartialLoading) {
    // The tree is read with an explicit stack rather than recursion, capped at kMaxDepth. Each
    // frame remembers the stream position from which its tag was read, so it can be read again
    // later.
    struct TFrame {
        TfrxXMLItem* Item;
        int64_t Start;
    };
    // An element whose text holds ld="0" was written as unloadable; the attribute is always
    // removed. With partial loading, its children are freed and its start offset is kept, so
    // LoadItem can read them from the source later.
    auto finish = [&](TfrxXMLItem* item, int64_t start) {
        TAttrSpan span;
        std::string text = item->Text();
        if (!FindAttr(text, "ld", span)) return;
        if (std::string_view(text).substr(span.ValueBegin, span.ValueEnd - span.ValueBegin) != "0") return;
        RemoveAttr(text, span);
        item->SetText(std::move(text));
        if (!AllowPartialLoading) return;
        item->FreeChildren();
        item->FOffset = start;
        item->FInTempFile = false;
        item->FUnloadable = true;
        item->FLoaded = false;
    };

    std::string name, text;
    const int64_t rootStart = FPosition;
    // The first tag must open an element.
    if (!ReadHeader(name, text) || IsClosingTag(name)) InvalidFormat();
    if (!TakeHeader(Item, name, text)) {
        finish(Item, rootStart);
        return;
    }
    std::vector<TFrame> stack{{Item, rootStart}};
    while (!stack.empty()) {
        const int64_t start = FPosition;
        if (!ReadHeader(name, text)) InvalidFormat();
        TfrxXMLItem* top = stack.back().Item;
        if (IsClosingTag(name)) {
            // A closing tag must name the innermost open element, compared case-insensitively:
            // "<a><b></a>" fails.
            if (name.size() < 2 || !SameText(std::string_view(name).substr(1), top->Name())) InvalidFormat();
            finish(top, stack.back().Start);
            stack.pop_back();
            continue;
        }
        TfrxXMLItem* child = top->Add();
        if (TakeHeader(child, name, text)) {
            if (stack.size() >= kMaxDepth) InvalidFormat();
            stack.push_back({child, start});
        } else {
            // A self-closing child is finished at once.
            finish(child, start);
        }
    }
}

void TfrxXMLReader::ReadItem(TfrxXMLItem* Item, bool AllowPartialLoading) {
    ReadItemBody(Item, AllowPartialLoading);
}

// --- TfrxXMLWriter -------------------------------------------------------------------------

TfrxXMLWriter::TfrxXMLWriter(TStream& Stream, TfrxXMLDocument* Document)
    : FStream(Stream), FDocument(Document) {
    // Twice the flush size is reserved, because the buffer may grow past kBufferSize by one line
    // before it is flushed.
    FBuffer.reserve(kBufferSize * 2);
}

TfrxXMLWriter::~TfrxXMLWriter() = default;

void TfrxXMLWriter::Flush() {
    if (FBuffer.empty()) return;
    FStream.WriteBuffer(FBuffer);
    FBuffer.clear();
}

void TfrxXMLWriter::WriteLn(std::string_view Line, int Level) {
    // Two spaces per level and CRLF, only when FAutoIndent is on.
    if (FAutoIndent) FBuffer.append(static_cast<size_t>(Level) * 2, ' ');
    FBuffer += Line;
    if (FAutoIndent) FBuffer += "\r\n";
    if (FBuffer.size() > kBufferSize) Flush();
}

void TfrxXMLWriter::WriteHeader() { WriteLn("<?xml version=\"1.0\" encoding=\"utf-8\"?>", 0); }

void TfrxXMLWriter::WriteTag(std::string_view Name, std::string_view Text, bool Unloadable, bool Children,
                             int Level) {
    if (FAutoIndent) FBuffer.append(static_cast<size_t>(Level) * 2, ' ');
    FBuffer += '<';
    FBuffer += Name;
    if (!Text.empty()) {
        // A space goes between name and text unless the text already starts with one.
        if (Text[0] != ' ') FBuffer += ' ';
        if (Text.size() > kBufferSize) {
            // A long text (a memo of megabytes) goes to the stream as it stands, not through
            // a buffer that would grow to twice its size and stay so for the rest.
            Flush();
            FStream.WriteBuffer(Text.data(), static_cast<int64_t>(Text.size()));
        } else {
            FBuffer += Text;
        }
    }
    // ld="0" marks the element so that ReadItemBody treats it as unloadable on the next load.
    if (Unloadable) FBuffer += " ld=\"0\"";
    FBuffer += Children ? ">" : "/>";
    if (FAutoIndent) FBuffer += "\r\n";
    if (FBuffer.size() > kBufferSize) Flush();
}

void TfrxXMLWriter::WriteEndTag(std::string_view Name, int Level) {
    if (FAutoIndent) FBuffer.append(static_cast<size_t>(Level) * 2, ' ');
    FBuffer += "</";
    FBuffer += Name;
    FBuffer += '>';
    if (FAutoIndent) FBuffer += "\r\n";
    if (FBuffer.size() > kBufferSize) Flush();
}

// Packed children are written from their records; one whose children wait on a stream is
// read back through a heap element like any other.
void TfrxXMLWriter::WritePacked(std::string_view Records, int Level) {
    TRecord r;
    for (size_t pos = 0; pos < Records.size();) {
        ReadRecord(Records, pos, r);
        const bool unloadable = (r.Flags & kUnloadable) != 0;
        // A not-loaded unloadable record is turned into a scratch element so that WriteRootItem
        // can read its children back. Without a document, the record is written from its own
        // bytes.
        if (unloadable && (r.Flags & kNotLoaded) && FDocument) {
            TfrxXMLItem item;
            item.FName.assign(r.Name);
            item.FText.assign(r.Text);
            item.FLoaded = false;
            item.FUnloadable = true;
            item.FInTempFile = (r.Flags & kInTempFile) != 0;
            item.FOffset = r.Offset;
            item.FPacked.assign(r.Children);
            WriteRootItem(&item, Level);
            continue;
        }
        WriteTag(r.Name, r.Text, unloadable, !r.Children.empty(), Level);
        if (r.Children.empty()) continue;
        WritePacked(r.Children, Level + 1);
        WriteEndTag(r.Name, Level);
    }
}

void TfrxXMLWriter::WriteRootItem(TfrxXMLItem* Item, int Level) {
    // An unloaded element is loaded for the write and freed again afterwards, so memory ends as it
    // began.
    const bool unloaded = Item->Unloadable() && !Item->Loaded();
    if (unloaded && FDocument) {
        // Reading back moves the streams the document shares with this writer.
        Flush();
        // The writer's buffer is flushed and its position saved first. LoadItem may read the very
        // stream being written, such as the temporary file.
        const int64_t at = FStream.Position();
        FDocument->LoadItem(Item);
        FStream.SetPosition(at);
    }
    Item->Expand();
    const bool children = !Item->FPacked.empty() || !Item->FItems.empty();
    WriteTag(Item->Name(), Item->Text(), Item->Unloadable(), children, Level);
    if (children) {
        if (!Item->FPacked.empty()) WritePacked(Item->FPacked, Level + 1);
        else
            for (size_t i = 0; i < Item->FItems.size(); ++i) WriteRootItem(Item->FItems[i], Level + 1);
        WriteEndTag(Item->Name(), Level);
    }
    if (unloaded && Item->Loaded()) {
        Item->FreeChildren();
        Item->FLoaded = false;
    }
}

// --- TfrxXMLDocument -----------------------------------------------------------------------

TfrxXMLDocument::TfrxXMLDocument() : FRoot(std::make_unique<TfrxXMLItem>()) {}

TfrxXMLDocument::~TfrxXMLDocument() {
    // The tree is freed first, then the temporary file that unloaded elements point into.
    FRoot.reset();
    DeleteTempFile();
}

void TfrxXMLDocument::DeleteTempFile() {
    FTempStream.reset();
    if (!FTempFileName.empty()) {
        ::DeleteFile(FTempFileName);
        FTempFileName.clear();
    }
}

void TfrxXMLDocument::Clear() {
    // Also releases the source stream, so no element can be loaded from it afterwards.
    FRoot->Clear();
    DeleteTempFile();
    FOwnedSource.reset();
    FSource = nullptr;
}

void TfrxXMLDocument::LoadFromStream(TStream& Stream, bool AllowPartialLoading) {
    Clear();
    FRoot->SetName({});
    FRoot->SetText({});
    FRoot->FUnloadable = false;
    FRoot->FLoaded = true;
    // The whole stream is scanned once before reading, to decide between UTF-8 and legacy GBK
    // text.
    FLegacy = !StreamIsUtf8(Stream);
    TfrxXMLReader reader(Stream);
    reader.SetLegacyEncoding(FLegacy);
    std::string name, text;
    // The stream must open with the "<?xml" declaration.
    if (!reader.ReadHeader(name, text) || !StartsText("?xml", name)) InvalidFormat();
    try {
        reader.ReadItem(FRoot.get(), AllowPartialLoading);
    } catch (...) {
        // On any failure the half-read tree is cleared before the exception goes on.
        FRoot->Clear();
        throw;
    }
    // The stream stays referenced for LoadItem, so it must outlive the document's use of it. The
    // unique_ptr overload takes ownership for that reason.
    if (AllowPartialLoading) FSource = &Stream;
}

void TfrxXMLDocument::LoadFromStream(std::unique_ptr<TStream> Stream, bool AllowPartialLoading) {
    LoadFromStream(*Stream, AllowPartialLoading);
    if (AllowPartialLoading) FOwnedSource = std::move(Stream);
}

void TfrxXMLDocument::SaveToStream(TStream& Stream) {
    TfrxXMLWriter writer(Stream, this);
    writer.SetAutoIndent(FAutoIndent);
    writer.WriteHeader();
    writer.WriteRootItem(FRoot.get());
    writer.Flush();
}

void TfrxXMLDocument::LoadFromFile(const std::string& FileName, bool AllowPartialLoading) {
    // fmShareDenyWrite keeps others from writing to the file while the document may still read it
    // for partial loading.
    auto stream = std::make_unique<TFileStream>(FileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(std::move(stream), AllowPartialLoading);
}

void TfrxXMLDocument::SaveToFile(const std::string& FileName) {
    // The program's database, its lock file and its backups are not replaced (ProtectedFiles.h).
    CheckFileChange(FileName, TFileChange::Replace);
    std::string dir = ExtractFilePath(FileName);
    // The document is written to a new file in the target's folder, synced, then renamed over the
    // target. On any failure the temporary file is deleted and the target is left untouched.
    const std::string temp = CreateTempFile(dir.empty() ? std::string("./") : dir, ".fr");
    try {
        {
            TFileStream out(temp, fmOpenWrite);
            SaveToStream(out);
            if (::fsync(out.Handle()) != 0) throw EInOutError(RtlText::CannotWriteFile(FileName, errno));
        }
        std::error_code ec;
        std::filesystem::rename(temp, FileName, ec);
        if (ec) throw EFCreateError(RtlText::CannotWriteFile(FileName, ec.value()));
    } catch (...) {
        ::DeleteFile(temp);
        throw;
    }
}

void TfrxXMLDocument::LoadItem(TfrxXMLItem* Item) {
    if (!Item->Unloadable() || Item->Loaded()) return;
    // The element is read again from its offset, in the temporary file or in the source.
    // Temporary-file text is read as UTF-8; the source is read with its own encoding.
    TStream* stream = Item->FInTempFile ? FTempStream.get() : FSource;
    // Without a stream the element stays unloaded.
    if (!stream) return;
    TfrxXMLItem copy;
    {
        TfrxXMLReader reader(*stream);
        reader.SetLegacyEncoding(Item->FInTempFile ? false : FLegacy);
        reader.SetPosition(Item->Offset());
        reader.ReadItem(&copy, false);
    }
    Item->Unpack();
    // Only the children are taken from the copy. The element keeps its own name and its text, from
    // which ld was already removed.
    for (TfrxXMLItem* child : copy.FItems) child->FParent = Item;
    Item->FItems.insert(Item->FItems.end(), copy.FItems.begin(), copy.FItems.end());
    // The copy's list is emptied so that its destructor does not delete the moved children.
    copy.FItems.clear();
    Item->FLoaded = true;
}

void TfrxXMLDocument::UnloadItem(TfrxXMLItem* Item) {
    if (!Item->Loaded() || !Item->Unloadable()) return;
    if (!FTempStream) {
        // The temporary file is created on first use and then reused. Each unloaded element is
        // appended at its end.
        FTempFileName = CreateTempFile(FTempDir, "fr");
        FTempStream = std::make_unique<TFileStream>(FTempFileName, fmOpenReadWrite);
    }
    const int64_t end = FTempStream->Seek(0, soFromEnd);
    {
        TfrxXMLWriter writer(*FTempStream, this);
        writer.WriteRootItem(Item);
        // The last buffer is written at the file's end, whatever position the writing left behind.
        FTempStream->Seek(0, soFromEnd);
        writer.Flush();
    }
    // Only the offset where this element's tag starts is kept; its children leave memory.
    Item->FreeChildren();
    Item->FOffset = end;
    Item->FInTempFile = true;
    Item->FLoaded = false;
}

std::optional<std::string> frxXMLRootName(TStream& Stream) {
    // Only the declaration and the first tag are read. The stream is put back where it was,
    // whether or not anything was found.
    const int64_t start = Stream.Position();
    std::optional<std::string> root;
    std::string name, text;
    try {
        TfrxXMLReader reader(Stream);
        if (reader.ReadHeader(name, text) && StartsText("?xml", name)) {
            // A declaration with no element after it gives an empty name. A file without a
            // declaration, or one that fails to read, gives std::nullopt.
            if (!reader.ReadHeader(name, text)) name.clear();
            if (!name.empty() && name.back() == '/') name.pop_back();
            root = name;
        }
    } catch (const EfrxXMLError&) {
        root.reset();
    }
    Stream.SetPosition(start);
    return root;
}

std::string frxFileReadFailure(const std::string& FileName) {
    // The checks run from the cheapest to the actual open; an empty result means the file can be
    // opened for reading.
    if (DirectoryExists(FileName)) return "这是一个文件夹，不是文件。请选择其中的文件";
    if (!FileExists(FileName)) return "文件不存在，可能已被移走、改名或删除。请重新选择该文件";
    const int fd = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return {};
    }
    const int err = errno;
    // Each errno gets its own Chinese advice; an unexpected one is shown with its number.
    if (err == EACCES || err == EPERM)
        return "没有读取该文件的权限。请让管理员给您读取权限，或请有权限的人把它复制到您的文件夹后再打开";
    if (err == ENOENT) return "文件不存在，可能已被移走、改名或删除。请重新选择该文件";
    return "无法打开该文件（系统错误 " + std::to_string(err) + "）。请检查文件所在的磁盘或文件夹后再试";
}

std::string frxFileErrorText(const std::exception& E) {
    // Format errors get one fixed message; any other failure keeps the runtime's text.
    if (dynamic_cast<const EfrxXMLError*>(&E)) return "文件格式无效";
    return RtlText::FailureText(E);
}
