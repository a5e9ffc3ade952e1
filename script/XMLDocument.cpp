// Reader and writer of the script XML tree. Both are iterative, so a deeply nested document
// neither overflows the stack on reading, writing nor freeing.
#include "script/XMLDocument.h"

#include "platform/rtl/ErrorTexts.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StrUtils.h"
#include "script/Messages.h"


namespace {

// Only space, tab, carriage return and line feed count as blanks.
bool IsAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Folds only the ASCII letters a-z. Every other byte, including UTF-8 lead and continuation bytes,
// is compared as it is.
char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

[[noreturn]] void InvalidFormat() { throw EScriptError(fsmsg::InvalidFileFormat); }

// Rejects values above 0x10FFFF and the surrogate range 0xD800-0xDFFF, neither of which can be
// written as UTF-8 text.
bool ValidCodePoint(uint32_t c) { return c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF); }

}  // namespace

// Escapes six characters as decimal numeric references and copies every other byte unchanged,
// apostrophes and tabs included. For example, a<b becomes a&#60;b.
std::string StrToXML(std::string_view text) {
    std::string result;
    result.reserve(text.size() + 8);
    for (char c : text) {
        switch (c) {
        case '\n': result += "&#10;"; break;
        case '\r': result += "&#13;"; break;
        case '"': result += "&#34;"; break;
        case '&': result += "&#38;"; break;
        case '<': result += "&#60;"; break;
        case '>': result += "&#62;"; break;
        default: result += c;
        }
    }
    return result;
}

// Decodes only decimal numeric references. Named entities such as &amp; stay literal, and text
// with no "&#" at all is returned as a plain copy.
std::string XMLToStr(std::string_view text) {
    size_t amp = text.find("&#");
    if (amp == std::string_view::npos) return std::string(text);
    std::string result;
    result.reserve(text.size());
    size_t i = 0;
    while (amp != std::string_view::npos) {
        result.append(text.substr(i, amp - i));
        size_t j = amp + 2;
        uint32_t code = 0;
        bool overflow = false;
        // Once the value exceeds 0x10FFFF it is pinned at 0x110000 and flagged, so a long run of
        // digits can never wrap around the 32-bit range and decode as a valid character.
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
            code = code * 10 + static_cast<uint32_t>(text[j] - '0');
            if (code > 0x10FFFF) overflow = true, code = 0x110000;
            ++j;
        }
        // A reference is decoded only if it has at least one digit, ends in ';', and names a valid
        // code point: "&#65;" becomes "A", while "&#65" and "&#55296;" stay as written.
        if (j > amp + 2 && j < text.size() && text[j] == ';' && !overflow && ValidCodePoint(code)) {
            result += CodePointToUtf8(code);
            i = j + 1;
        } else {
            // An invalid reference keeps its "&#" and resumes scanning right after it, so the
            // digits that follow are copied as ordinary text.
            result += "&#";
            i = amp + 2;
        }
        amp = text.find("&#", i);
    }
    result.append(text.substr(i));
    return result;
}

// The pattern blank + NAME + '="' searched in blank + Text, ignoring ASCII case; the value runs
// to the next '"' (to the end of the text when the quote is missing).
std::string XMLPropOf(std::string_view attributeText, std::string_view name) {
    // An empty name, or text too short to hold the name followed by '="', gives an empty result.
    const size_t n = name.size();
    if (n == 0 || attributeText.size() < n + 2) return {};
    for (size_t i = 0; i + n + 2 <= attributeText.size(); ++i) {
        // A name matches only at the start of the text or right after a space; a name preceded by
        // a tab is not found.
        if (i > 0 && attributeText[i - 1] != ' ') continue;
        // For 'Name="a" Text="b"' and the name Text, the match is at index 9 and the value starts
        // at 15, which gives "b".
        if (attributeText[i + n] != '=' || attributeText[i + n + 1] != '"') continue;
        bool same = true;
        for (size_t k = 0; k < n && same; ++k)
            same = UpperAscii(attributeText[i + k]) == UpperAscii(name[k]);
        if (!same) continue;
        const size_t start = i + n + 2;
        size_t end = attributeText.find('"', start);
        if (end == std::string_view::npos) end = attributeText.size();
        return XMLToStr(attributeText.substr(start, end - start));
    }
    return {};
}

// --- TfsXMLItem ------------------------------------------------------------------

ROVE_IMPLEMENT_CLASS(TfsXMLItem)
ROVE_IMPLEMENT_CLASS(TfsXMLDocument)

TfsXMLItem::~TfsXMLItem() {
    // Detach runs before Clear so that the parent never keeps a pointer to a deleted item. Clear
    // then frees the whole subtree without recursion.
    ReleaseHandle();
    Detach();
    Clear();
}

// Searches from the back and removes one matching pointer, then drops the parent link.
void TfsXMLItem::Detach() {
    if (!FParent) return;
    auto& siblings = FParent->FItems;
    for (size_t i = siblings.size(); i-- > 0;) {
        if (siblings[i] == this) {
            siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    FParent = nullptr;
}

// Deletes the subtree with an explicit work list. Each item's child list is moved to the list and
// its parent is nulled before the delete, so its destructor finds nothing left to detach or clear.
void TfsXMLItem::Clear() {
    std::vector<TfsXMLItem*> pending;
    pending.swap(FItems);
    while (!pending.empty()) {
        TfsXMLItem* item = pending.back();
        pending.pop_back();
        pending.insert(pending.end(), item->FItems.begin(), item->FItems.end());
        item->FItems.clear();
        item->FParent = nullptr;
        delete item;
    }
}

// The new child is owned by this item and is freed by Clear or by this item's destructor.
TfsXMLItem* TfsXMLItem::Add() {
    auto* item = new TfsXMLItem;
    item->FParent = this;
    FItems.push_back(item);
    return item;
}

// The walk up through the ancestors rejects adding an item to itself or to one of its descendants,
// which would create a cycle. An item that is already a child here is moved to the end.
void TfsXMLItem::AddItem(TfsXMLItem* item) {
    if (!item) throw EInvalidOperation(fsmsg::XmlNilItem);
    for (TfsXMLItem* p = this; p; p = p->FParent)
        if (p == item) throw EInvalidOperation(fsmsg::XmlItemIntoItself);
    item->Detach();
    item->FParent = this;
    FItems.push_back(item);
}

void TfsXMLItem::InsertItem(int index, TfsXMLItem* item) {
    // Moving an existing child leaves the count unchanged, while adding a new item raises it by
    // one. With three children, a new item accepts index 0..3 but an existing child accepts only
    // 0..2.
    const int countAfter = Count() + (item && item->FParent == this ? 0 : 1);
    if (index < 0 || index >= countAfter) throw EListError(RtlText::ListIndex(index));
    // AddItem performs the checks and reparenting and appends the item; the append is then undone
    // and the item is placed at the index.
    AddItem(item);
    FItems.pop_back();
    FItems.insert(FItems.begin() + index, item);
}

TfsXMLItem* TfsXMLItem::Items(int index) const {
    if (index < 0 || index >= Count()) throw EListError(RtlText::ListIndex(index));
    return FItems[static_cast<size_t>(index)];
}

// Compares names ignoring case and returns the first match, or -1 when none matches.
int TfsXMLItem::Find(std::string_view name) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (SameText(FItems[i]->FName, name)) return static_cast<int>(i);
    return -1;
}

// Never returns null: a missing name is created as a new empty child at the end.
TfsXMLItem* TfsXMLItem::FindItem(std::string_view name) {
    const int i = Find(name);
    if (i >= 0) return FItems[static_cast<size_t>(i)];
    TfsXMLItem* item = Add();
    item->FName = std::string(name);
    return item;
}

TfsXMLItem* TfsXMLItem::Root() {
    TfsXMLItem* item = this;
    while (item->FParent) item = item->FParent;
    return item;
}

// Assigning null clears only the children and keeps this item's name, text and data. FData is
// copied as it is, not duplicated.
void TfsXMLItem::Assign(const TfsXMLItem* source) {
    if (source == this) return;
    if (!source) {
        Clear();
        return;
    }
    // Copy into a detached tree first: Source may be one of our own descendants.
    TfsXMLItem copy;
    std::vector<std::pair<const TfsXMLItem*, TfsXMLItem*>> pending{{source, &copy}};
    while (!pending.empty()) {
        auto [from, to] = pending.back();
        pending.pop_back();
        to->FName = from->FName;
        to->FText = from->FText;
        to->FData = from->FData;
        for (const TfsXMLItem* child : from->FItems) pending.emplace_back(child, to->Add());
    }
    // Clearing runs only after the copy is complete, because it may delete the source when the
    // source is one of our descendants.
    Clear();
    FName = std::move(copy.FName);
    FText = std::move(copy.FText);
    FData = copy.FData;
    FItems.swap(copy.FItems);
    // The moved children must point at their new parent. Afterwards the local copy holds no
    // children, so its destructor frees nothing.
    for (TfsXMLItem* child : FItems) child->FParent = this;
}

// --- Reading ---------------------------------------------------------------------------

namespace {

// Reads tags sequentially from a string_view by position, so the viewed data must outlive the
// reader.
class TagReader {
public:
    explicit TagReader(std::string_view data) : FData(data) {}
    size_t Consumed() const { return FPos; }

    // Reads one tag into Name and Text; an empty Name at the end of the data.
    void ReadTag(std::string& name, std::string& text) {
        name.clear();
        text.clear();
        for (;;) {
            // Any text between tags is skipped; only the contents of angle brackets are returned.
            const size_t lt = FData.find('<', FPos);
            if (lt == std::string_view::npos) {
                FPos = FData.size();
                return;
            }
            FPos = lt + 1;
            if (FData.substr(FPos, 3) == "!--") {
                SkipComment();
                continue;
            }
            const size_t start = FPos;
            for (;;) {
                // A tag that is never closed, or one that contains a '<', is reported as an
                // invalid file format.
                if (FPos >= FData.size()) InvalidFormat();
                const char c = FData[FPos];
                if (c == '<') InvalidFormat();
                if (c == '>') break;
                ++FPos;
            }
            std::string_view tag = FData.substr(start, FPos - start);
            ++FPos;
            // Only one trailing blank is dropped, so "<a />" yields name "a" and text "/".
            if (!tag.empty() && IsAsciiSpace(tag.back())) tag.remove_suffix(1);
            // The name runs up to the first blank and the text starts after that one blank. For
            // example, '<item Name="a">' gives name "item" and text 'Name="a"'.
            size_t blank = 0;
            while (blank < tag.size() && !IsAsciiSpace(tag[blank])) ++blank;
            name.assign(tag.substr(0, blank));
            if (blank < tag.size()) text.assign(tag.substr(blank + 1));
            return;
        }
    }

private:
    // Behind "<!--": up to the first '>' that follows two consecutive '-'.
    void SkipComment() {
        // The dashes of the opening "!--" are skipped and not counted, so "<!-->" does not close
        // the comment immediately.
        FPos += 3;
        int dashes = 0;
        bool closable = false;
        for (;;) {
            if (FPos >= FData.size()) InvalidFormat();
            const char c = FData[FPos++];
            if (c == '-') {
                // Once two dashes in a row have been seen, any later '>' ends the comment, even
                // when other characters come in between.
                if (++dashes >= 2) closable = true;
                continue;
            }
            dashes = 0;
            if (c == '>' && closable) return;
        }
    }

    std::string_view FData;
    size_t FPos = 0;
};

// The empty name that marks the end of the data also counts as a closing tag.
bool IsClosingTag(const std::string& name) { return name.empty() || name[0] == '/'; }

// Stores a tag into Item; true when the element goes on to read children.
bool BeginElement(TfsXMLItem* item, std::string& name, std::string& text) {
    // A trailing '/' on either the name (<a/>) or the text (<a b="1"/>) marks the element as
    // self-closing, and that '/' is removed before storing.
    bool complete = false;
    if (!name.empty() && name.back() == '/') {
        name.pop_back();
        complete = true;
    } else if (!text.empty() && text.back() == '/') {
        text.pop_back();
        complete = true;
    }
    item->SetName(name);
    item->SetText(text);
    return !complete;
}

}  // namespace

TfsXMLDocument::TfsXMLDocument() : FRoot(new TfsXMLItem) {}

TfsXMLDocument::~TfsXMLDocument() {
    ReleaseHandle();
    delete FRoot;
}

// Returns the number of bytes read up to and including the last tag. The first tag must begin with
// "?xml", so empty input or a missing declaration is rejected.
size_t TfsXMLDocument::LoadFromString(std::string_view data) {
    FRoot->Clear();
    FRoot->SetName({});
    FRoot->SetText({});
    FRoot->SetData(nullptr);
    TagReader reader(data);
    std::string name, text;
    reader.ReadTag(name, text);
    if (name.compare(0, 4, "?xml") != 0) InvalidFormat();

    reader.ReadTag(name, text);
    // When no element follows the declaration, the root simply takes whatever name and text were
    // read and loading stops.
    if (IsClosingTag(name)) {
        FRoot->SetName(name);
        FRoot->SetText(text);
        return reader.Consumed();
    }
    // An explicit stack of open elements replaces recursion, so nesting depth is limited only by
    // memory.
    std::vector<TfsXMLItem*> open;
    if (BeginElement(FRoot, name, text)) open.push_back(FRoot);
    while (!open.empty()) {
        reader.ReadTag(name, text);
        if (IsClosingTag(name)) {
            // End of data closes every open element without complaint.
            TfsXMLItem* closed = open.back();
            open.pop_back();
            // A closing tag must match the innermost open name ignoring case, e.g. </ITEM> closes
            // <item>.
            if (!name.empty() && (name.size() != closed->Name().size() + 1 ||
                                  !SameText(std::string_view(name).substr(1), closed->Name())))
                InvalidFormat();
            continue;
        }
        // Every other tag becomes a child of the innermost open element, and it is pushed onto the
        // stack unless it closes itself.
        TfsXMLItem* child = open.back()->Add();
        if (BeginElement(child, name, text)) open.push_back(child);
    }
    return reader.Consumed();
}

// Writes the tree iteratively. Each frame records the next child to write and the indent level,
// and closing tags are emitted as frames are popped.
std::string TfsXMLDocument::SaveToString() const {
    std::string out = "<?xml version=\"1.0\"?>";
    if (FAutoIndent) out += "\r\n";
    struct Frame {
        const TfsXMLItem* item;
        int next;
        int level;
    };
    auto indent = [&](int level) {
        if (FAutoIndent) out.append(static_cast<size_t>(level) * 2, ' ');
    };
    auto lineEnd = [&] {
        if (FAutoIndent) out += "\r\n";
    };
    auto open = [&](const TfsXMLItem* item, int level) {
        indent(level);
        out += '<';
        out += item->Name();
        if (!item->Text().empty()) {
            // A separating space is added only when the text does not already begin with one.
            if (item->Text()[0] != ' ') out += ' ';
            out += item->Text();
        }
        // Childless items are written self-closing, which is how BeginElement reads them back.
        out += item->Count() > 0 ? ">" : "/>";
        lineEnd();
    };
    std::vector<Frame> stack;
    open(FRoot, 0);
    // Only an element with children gets a frame, and therefore a closing tag.
    if (FRoot->Count() > 0) stack.push_back({FRoot, 0, 0});
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next < top.item->Count()) {
            const TfsXMLItem* child = top.item->Items(top.next++);
            const int level = top.level + 1;
            open(child, level);
            if (child->Count() > 0) stack.push_back({child, 0, level});
            continue;
        }
        indent(top.level);
        out += "</";
        out += top.item->Name();
        out += '>';
        lineEnd();
        stack.pop_back();
    }
    return out;
}

void TfsXMLDocument::LoadFromStream(TStream& stream) {
    // On success the stream is left just past the last tag that was read, so any trailing bytes
    // remain for the next reader. On failure the stream is left at the end of everything that was
    // read.
    const int64_t start = stream.Position();
    const std::string data = stream.ReadRemaining();
    size_t consumed = 0;
    try {
        consumed = LoadFromString(data);
    } catch (...) {
        stream.SetPosition(start + static_cast<int64_t>(data.size()));
        throw;
    }
    stream.SetPosition(start + static_cast<int64_t>(consumed));
}

void TfsXMLDocument::SaveToStream(TStream& stream) const { stream.WriteBuffer(SaveToString()); }

void TfsXMLDocument::LoadFromFile(const std::string& fileName) { LoadFromString(ReadFileBytes(fileName)); }

void TfsXMLDocument::SaveToFile(const std::string& fileName) const { SaveFileAtomically(fileName, SaveToString()); }
