// TStrings and TStringList.
#include "platform/rtl/StringList.h"

#include "platform/rtl/ErrorTexts.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace {

// Blanks and control characters, NUL included: unquoted items end at them.
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

// --- TStrings --------------------------------------------------------------------

void TStrings::IndexError(int index) {
    throw EStringListError(RtlText::ListIndex(index));
}

void TStrings::CheckIndex(int index) const {
    // Valid indexes run from 0 to Count() - 1; IndexError always throws, so code after a failed
    // check never runs.
    if (index < 0 || index >= Count()) IndexError(index);
}

TObject* TStrings::GetObject(int index) const {
    CheckIndex(index);
    // The base class stores no objects, so after the index check every line reports nullptr.
    return nullptr;
}

void TStrings::Put(int index, const std::string& s) {
    // GetObject comes first: it checks the index before anything changes, and it keeps the line's
    // object so the re-inserted line carries it again.
    TObject* object = GetObject(index);
    BeginUpdate();
    try {
        // Delete and insert at the same index, inside one update bracket, so a descendant that
        // only knows Insert and Delete still replaces the line in place.
        Delete(index);
        InsertObject(index, s, object);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::PutObject(int index, TObject* object) {}

void TStrings::InsertObject(int index, const std::string& s, TObject* object) {
    // Insert first, so the line exists when PutObject stores the object at the same index.
    Insert(index, s);
    PutObject(index, object);
}

int TStrings::Add(const std::string& s) {
    // Appending means inserting at Count(), which is one past the last valid index.
    const int index = Count();
    Insert(index, s);
    return index;
}

int TStrings::AddObject(const std::string& s, TObject* object) {
    const int index = Add(s);
    PutObject(index, object);
    return index;
}

void TStrings::AddStrings(const TStrings& strings) {
    BeginUpdate();
    try {
        const int n = strings.Count();
        // n is read once, before the loop, so adding a list to itself copies its original lines
        // only once rather than looping forever.
        for (int i = 0; i < n; ++i) AddObject(strings.Get(i), strings.GetObject(i));
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::Assign(const TStrings& source) {
    // Assigning to itself returns early; otherwise Clear would empty the source before AddStrings
    // reads it.
    if (&source == this) return;
    BeginUpdate();
    try {
        Clear();
        AddStrings(source);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

bool TStrings::Equals(const TStrings& other) const {
    const int n = Count();
    if (n != other.Count()) return false;
    // Lines are compared exactly here, not with CompareStrings, so lines that differ only in case
    // make the lists unequal.
    for (int i = 0; i < n; ++i)
        if (Get(i) != other.Get(i)) return false;
    return true;
}

void TStrings::Exchange(int index1, int index2) {
    CheckIndex(index1);
    CheckIndex(index2);
    BeginUpdate();
    try {
        const std::string s1 = Get(index1);
        TObject* o1 = GetObject(index1);
        // The first line's string and object are saved before they are overwritten, so the swap
        // works even when index1 equals index2.
        Put(index1, Get(index2));
        PutObject(index1, GetObject(index2));
        Put(index2, s1);
        PutObject(index2, o1);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::Move(int curIndex, int newIndex) {
    // Moving a line onto itself is a no-op and sends no notifications.
    if (curIndex == newIndex) return;
    CheckIndex(curIndex);
    // newIndex must be an existing index. After the Delete the list is one shorter, so inserting
    // at newIndex (at most the old Count() - 1) still lands within 0..Count().
    CheckIndex(newIndex);
    BeginUpdate();
    try {
        const std::string s = Get(curIndex);
        TObject* o = GetObject(curIndex);
        Delete(curIndex);
        InsertObject(newIndex, s, o);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

// In the base class the comparison always ignores ASCII case; TStringList overrides it to honour
// CaseSensitive.
int TStrings::CompareStrings(std::string_view a, std::string_view b) const { return CompareText(a, b); }

int TStrings::IndexOf(std::string_view s) const {
    const int n = Count();
    for (int i = 0; i < n; ++i)
        if (CompareStrings(Get(i), s) == 0) return i;
    return -1;
}

int TStrings::IndexOfName(std::string_view name) const {
    const int n = Count();
    for (int i = 0; i < n; ++i) {
        const std::string s = Get(i);
        const size_t sep = s.find(FNameValueSeparator);
        // Only the text before the first separator is the name, and it is compared with
        // CompareStrings. A line without a separator never matches, even when the name sought is
        // empty.
        if (sep != std::string::npos && CompareStrings(std::string_view(s).substr(0, sep), name) == 0) return i;
    }
    return -1;
}

int TStrings::IndexOfObject(const TObject* object) const {
    const int n = Count();
    for (int i = 0; i < n; ++i)
        if (GetObject(i) == object) return i;
    return -1;
}

std::string TStrings::Names(int index) const {
    const std::string s = Get(index);
    const size_t sep = s.find(FNameValueSeparator);
    // Example: with '=', "key=a=b" gives the name "key"; a line "plain" gives "".
    return sep == std::string::npos ? std::string() : s.substr(0, sep);
}

std::string TStrings::Values(std::string_view name) const {
    const int i = IndexOfName(name);
    // A missing name and a present name with an empty value both return "".
    return i < 0 ? std::string() : ValueFromIndex(i);
}

// Setting a value: the line name=value is replaced or appended; an empty value removes it.
void TStrings::SetValues(std::string_view name, std::string_view value) {
    // The index is looked up before the line is built, and Put keeps the existing line's position
    // and object.
    const int i = IndexOfName(name);
    std::string line(name);
    line += FNameValueSeparator;
    line += value;
    // An empty value never adds a line; it only removes one that exists.
    if (value.empty()) {
        if (i >= 0) Delete(i);
    } else if (i < 0) {
        Add(line);
    } else {
        Put(i, line);
    }
}

// The text after the first separator; a line without one has no value.
std::string TStrings::ValueFromIndex(int index) const {
    const std::string s = Get(index);
    const size_t sep = s.find(FNameValueSeparator);
    return sep == std::string::npos ? std::string() : s.substr(sep + 1);
}

void TStrings::SetValueFromIndex(int index, std::string_view value) {
    if (index < 0) {
        // A negative index means no line yet: a non-empty value is added with an empty name, e.g.
        // "=value".
        if (!value.empty()) Add(std::string(1, FNameValueSeparator) + std::string(value));
        return;
    }
    if (value.empty()) {
        Delete(index);
        return;
    }
    // The existing name is kept and only the text after the first separator is replaced. A line
    // that had no separator gets one with an empty name in front.
    std::string line = Names(index);
    line += FNameValueSeparator;
    line += value;
    Put(index, line);
}

std::string TStrings::Text() const {
    std::string out;
    const int n = Count();
    for (int i = 0; i < n; ++i) {
        out += Get(i);
        // Every line ends with CR LF, including the last one: an empty list gives "", and ["a"]
        // gives "a\r\n".
        out += "\r\n";
    }
    return out;
}

void TStrings::SetText(std::string_view text) {
    BeginUpdate();
    try {
        Clear();
        size_t pos = 0;
        // Each pass takes one line up to a CR or LF. A trailing break therefore adds no empty
        // line: "a\r\n" gives one line, "a\n\nb" gives a, "", b, and "\r\r" gives two empty lines.
        while (pos < text.size()) {
            size_t end = pos;
            while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
            Add(std::string(text.substr(pos, end - pos)));
            // CR, then LF, are consumed at most once each, so CR LF counts as one break, while LF
            // CR counts as two.
            if (end < text.size() && text[end] == '\r') ++end;
            if (end < text.size() && text[end] == '\n') ++end;
            pos = end;
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

std::string TStrings::CommaText() const { return DelimitedTextWith(',', '"'); }
void TStrings::SetCommaText(std::string_view text) { SetDelimitedTextWith(text, ',', '"'); }
std::string TStrings::DelimitedText() const { return DelimitedTextWith(FDelimiter, FQuoteChar); }
void TStrings::SetDelimitedText(std::string_view text) { SetDelimitedTextWith(text, FDelimiter, FQuoteChar); }

// A line is quoted when it holds a blank or control character, the quote or the delimiter;
// a list of one empty line is written as two quotes so that it reads back as one line.
std::string TStrings::DelimitedTextWith(char delimiter, char quote) const {
    const int n = Count();
    // An empty text reads back as no lines at all, so a single empty line has to be written as two
    // quotes. In longer lists an empty line is written as nothing, e.g. ["a", ""] gives "a,".
    if (n == 1 && Get(0).empty()) return std::string(2, quote);
    std::string out;
    for (int i = 0; i < n; ++i) {
        const std::string s = Get(i);
        // Bytes at or below the space, including NUL, force quotes because the reader ends an
        // unquoted item at them.
        const bool needsQuotes = std::any_of(s.begin(), s.end(), [&](char c) {
            return IsBlankOrControl(c) || c == quote || c == delimiter;
        });
        if (i > 0) out += delimiter;
        if (!needsQuotes) {
            out += s;
            continue;
        }
        out += quote;
        for (char c : s) {
            out += c;
            // Each quote inside the line is doubled, e.g. a"b with '"' becomes "a""b".
            if (c == quote) out += quote;
        }
        out += quote;
    }
    return out;
}

// Reading: blanks between items are skipped; an item is a quoted text (doubled quotes
// make one) or the run up to a blank or the delimiter; a delimiter at the very end adds
// an empty line.
void TStrings::SetDelimitedTextWith(std::string_view text, char delimiter, char quote) {
    auto isBlank = [](char c) { return IsBlankOrControl(c); };
    BeginUpdate();
    try {
        Clear();
        size_t p = 0;
        const size_t n = text.size();
        while (p < n && isBlank(text[p])) ++p;
        while (p < n) {
            std::string item;
            if (text[p] == quote) {
                ++p;
                while (p < n) {
                    if (text[p] == quote) {
                        // A doubled quote adds one quote and stays inside the item. A single quote
                        // closes it. An unclosed quote takes everything to the end of the text.
                        if (p + 1 < n && text[p + 1] == quote) {
                            item += quote;
                            p += 2;
                            continue;
                        }
                        ++p;
                        break;
                    }
                    item += text[p++];
                }
            } else {
                const size_t start = p;
                while (p < n && static_cast<unsigned char>(text[p]) > ' ' && text[p] != delimiter) ++p;
                item.assign(text.substr(start, p - start));
            }
            Add(item);
            while (p < n && isBlank(text[p])) ++p;
            if (p < n && text[p] == delimiter) {
                // Only a delimiter that is the very last character adds an empty line: "a," gives
                // a and "", but "a, " gives just a.
                if (p + 1 == n) Add(std::string());
                do {
                    ++p;
                } while (p < n && isBlank(text[p]));
            }
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::BeginUpdate() {
    // The count is bumped in every call; only the outermost BeginUpdate calls
    // SetUpdateState(true).
    if (FUpdateCount++ == 0) SetUpdateState(true);
}

void TStrings::EndUpdate() {
    // An EndUpdate without a matching BeginUpdate is ignored, so the count never goes below zero.
    if (FUpdateCount > 0 && --FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::LoadFromStream(TStream& stream) {
    std::string bytes = stream.ReadRemaining();
    // A leading UTF-8 byte-order mark is dropped before decoding. Input shorter than three bytes
    // simply fails the comparison.
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
    SetText(DecodeLegacyText(bytes));
}

void TStrings::SaveToStream(TStream& stream) const { stream.WriteBuffer(Text()); }

void TStrings::LoadFromFile(const std::string& fileName) {
    // The stream is local, so the file is closed when the function returns, even if reading
    // throws.
    TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(file);
}

// The text is built once with Text() and handed whole to SaveFileAtomically.
void TStrings::SaveToFile(const std::string& fileName) const { SaveFileAtomically(fileName, Text()); }

// --- TStringList ---------------------------------------------------------------------

void TStringList::SortedListError() { throw EStringListError(RtlText::SortedList); }

void TStringList::Changing() {
    // Changing and Changed stay silent while an update is open; the bracket's own SetUpdateState
    // calls notify instead.
    if (UpdateCount() == 0 && FOnChanging) FOnChanging(*this);
}

void TStringList::Changed() {
    // The stamp is bumped even inside an update, so every change of the lines shows in
    // ChangeStamp.
    ++FChangeStamp;
    if (UpdateCount() == 0 && FOnChange) FOnChange(*this);
}

std::string TStringList::Text() const {
    const std::vector<Item>& items = Lines();
    size_t size = 0;
    // Each line is counted with 2 bytes for CR LF, so the one reserve covers the whole result.
    for (const Item& item : items) size += item.String.size() + 2;
    std::string out;
    out.reserve(size);
    for (const Item& item : items) {
        out += item.String;
        out += "\r\n";
    }
    return out;
}

bool TStringList::Unheard() const { return !FOnChanging && !FOnChange; }

std::vector<TStringList::Item>& TStringList::OwnLines() {
    if (FShared) {
        // When no other list holds the store any more, its lines are moved out instead of copied.
        if (FShared.use_count() == 1) FItems = std::move(*FShared);
        else FItems = *FShared;
        FShared.reset();
    }
    return FItems;
}

bool TStringList::TextLargerThan(size_t Bytes) const {
    size_t size = 0;
    for (const Item& item : Lines()) {
        size += item.String.size() + 2;
        // Returns as soon as the running total passes Bytes, so a large list is not walked to its
        // end.
        if (size > Bytes) return true;
    }
    return false;
}

void TStringList::ShareLines(const TStringList& Source) {
    if (&Source == this) return;
    // A sorted list cannot take lines unchecked, so it adds them one by one, putting each in its
    // place.
    if (FSorted) {
        TStrings::Assign(Source);
        return;
    }
    if (!Source.FShared) {
        // The source's own lines are moved into a new shared store. That is a logical no-op for
        // the source, which is why FItems and FShared are mutable.
        Source.FShared = std::make_shared<std::vector<Item>>(std::move(Source.FItems));
        // The moved-from vector may still hold memory; swapping with an empty one releases it.
        std::vector<Item>().swap(Source.FItems);
    }
    std::shared_ptr<std::vector<Item>> store = Source.FShared;
    // With no handlers there is nobody to notify; only the stamp records the change.
    if (Unheard()) {
        std::vector<Item>().swap(FItems);
        FShared = std::move(store);
        ++FChangeStamp;
        return;
    }
    // Inside the bracket, Changing and Changed only bump the stamp. SetUpdateState fires
    // OnChanging at BeginUpdate and OnChange at EndUpdate, once each.
    BeginUpdate();
    Changing();
    std::vector<Item>().swap(FItems);
    FShared = std::move(store);
    Changed();
    EndUpdate();
}

void TStringList::Assign(const TStrings& source) {
    if (&source == this) return;
    // Sharing is used only for an unsorted target and a TStringList source whose text exceeds
    // ShareFromBytes. Every other case copies line by line.
    if (const auto* lines = dynamic_cast<const TStringList*>(&source);
        lines && !FSorted && lines->TextLargerThan(ShareFromBytes)) {
        ShareLines(*lines);
        return;
    }
    TStrings::Assign(source);
}

void TStringList::TakeLines(TStringList& Source) {
    if (&Source == this) return;
    // The lines are copied into place first; the source is cleared only after this list has taken
    // them.
    if (FSorted) {
        // The lines go to their places one by one.
        BeginUpdate();
        Clear();
        AddStrings(Source);
        EndUpdate();
        Source.Clear();
        return;
    }
    if (Unheard() && Source.Unheard()) {
        // The swap hands this list the source's lines and gives the source this list's old buffer.
        std::swap(FItems, Source.FItems);
        if (FShared || Source.FShared) {
            std::swap(FShared, Source.FShared);
            Source.FShared.reset();
        }
        // clear keeps the capacity of the swapped-in buffer, so the source can be refilled without
        // reallocating.
        Source.FItems.clear();
        ++FChangeStamp;
        ++Source.FChangeStamp;
        return;
    }
    BeginUpdate();
    Source.BeginUpdate();
    Changing();
    Source.Changing();
    // Swapped, so that each list keeps a buffer to fill again.
    std::swap(FItems, Source.FItems);
    if (FShared || Source.FShared) {
        std::swap(FShared, Source.FShared);
        Source.FShared.reset();
    }
    Source.FItems.clear();
    Changed();
    Source.Changed();
    Source.EndUpdate();
    EndUpdate();
}

size_t TStringList::CountLines(std::string_view text) {
    if (text.empty()) return 0;
    // Each LF ends one line. CRs are added below only where they stand alone.
    size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
    // A CR not followed by LF ends a line of its own.
    for (size_t p = text.find('\r'); p != std::string_view::npos; p = text.find('\r', p + 1))
        if (p + 1 == text.size() || text[p + 1] != '\n') ++lines;
    const char last = text.back();
    // A text that does not end with a break has one more line. Example: "a\r\nb\rc" has one LF,
    // one lone CR and ends in 'c', so it has 3 lines, as SetText makes them.
    return lines + (last == '\n' || last == '\r' ? 0 : 1);
}

void TStringList::SplitIntoLines(std::string_view text, bool append) {
    if (FShared) {
        // Appending needs the existing lines as this list's own. Replacing them just drops the
        // reference to the shared store.
        if (append) OwnLines();
        else FShared.reset();
    }
    // clear keeps FItems's capacity, so the reserve below may not need to reallocate.
    if (!append) FItems.clear();
    // The list takes the room of its lines at once: grown by doubling, a list of a
    // million lines (a memo of 100 MB) would hold room for up to twice as many.
    const size_t lines = FItems.size() + CountLines(text);
    // When appending, growth is at least a quarter. Example: 1000 lines with capacity 1000 plus 10
    // new lines reserves max(1010, 1250) = 1250. Replacing reserves exactly the count.
    if (!append || lines > FItems.capacity()) FItems.reserve(append ? std::max(lines, FItems.size() * 5 / 4) : lines);
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const char* q = p;
        // Eight bytes at a time while none of them lies below 14 (LF is 10, CR 13); then
        // bytes above CR pass with one comparison.
        constexpr uint64_t kOnes = 0x0101010101010101ULL;
        while (end - q >= 8) {
            uint64_t word;
            std::memcpy(&word, q, sizeof word);
            // A non-zero mask means some byte may be below 14. The byte loop below then finds the
            // exact position of the CR or LF.
            if (((word - kOnes * 14) & ~word & kOnes * 0x80) != 0) break;
            q += 8;
        }
        while (q < end && (static_cast<unsigned char>(*q) > '\r' || (*q != '\r' && *q != '\n'))) ++q;
        // The line holds the bytes from p up to the break, with its object left null.
        FItems.emplace_back().String.assign(p, static_cast<size_t>(q - p));
        if (q < end && *q == '\r') ++q;
        if (q < end && *q == '\n') ++q;
        p = q;
    }
}

void TStringList::SetText(std::string_view text) {
    // A sorted list has to place each line, so it goes through the line-by-line base SetText.
    if (FSorted) {
        TStrings::SetText(text);
        return;
    }
    SplitNotified(text, false);
}

// The lines of text replace (or follow) the list's, with its change events around them.
void TStringList::SplitNotified(std::string_view text, bool append) {
    if (Unheard()) {
        ++FChangeStamp;
        // The stamp is bumped before splitting, so it changes even if splitting throws partway.
        SplitIntoLines(text, append);
        return;
    }
    BeginUpdate();
    try {
        Changing();
        SplitIntoLines(text, append);
        Changed();
    } catch (...) {
        // A failed split may already have changed the lines, so Changed still runs to bump the
        // stamp. The bracket is then closed before rethrowing.
        Changed();
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStringList::AddText(std::string_view text) {
    // An empty text adds nothing and sends no notification.
    if (text.empty()) return;
    if (FSorted) {
        // The text is first split into a temporary unsorted list, whose lines are then added one
        // by one into their sorted places.
        TStringList lines;
        lines.SetText(text);
        BeginUpdate();
        AddStrings(lines);
        EndUpdate();
        return;
    }
    SplitNotified(text, true);
}

void TStringList::SetUpdateState(bool updating) {
    if (updating) {
        // Only the outermost bracket calls this. OnChanging fires at its start and OnChange at its
        // end.
        if (FOnChanging) FOnChanging(*this);
    } else if (FOnChange) {
        FOnChange(*this);
    }
}

std::string TStringList::Get(int index) const {
    CheckIndex(index);
    // The string is returned as a copy; operator[] gives a reference instead.
    return Lines()[static_cast<size_t>(index)].String;
}

TObject* TStringList::GetObject(int index) const {
    CheckIndex(index);
    return Lines()[static_cast<size_t>(index)].Object;
}

void TStringList::Put(int index, const std::string& s) {
    if (FSorted) SortedListError();
    CheckIndex(index);
    // Changing fires before OwnLines, so a handler still sees the lines unchanged, and any store
    // shared with other lists is copied only after it returns.
    Changing();
    OwnLines()[static_cast<size_t>(index)].String = s;
    Changed();
}

void TStringList::PutObject(int index, TObject* object) {
    CheckIndex(index);
    Changing();
    OwnLines()[static_cast<size_t>(index)].Object = object;
    Changed();
}

void TStringList::Insert(int index, const std::string& s) { InsertObject(index, s, nullptr); }

void TStringList::InsertObject(int index, const std::string& s, TObject* object) {
    if (FSorted) SortedListError();
    // Unlike CheckIndex, this accepts index == Count(), which appends.
    if (index < 0 || index > Count()) IndexError(index);
    InsertItem(index, s, object);
}

void TStringList::InsertItem(int index, std::string s, TObject* object) {
    Changing();
    std::vector<Item>& items = OwnLines();
    // Every insertion goes through here, so even a line added by AddObject makes this list's lines
    // its own first.
    items.insert(items.begin() + index, Item{std::move(s), object});
    Changed();
}

void TStringList::Delete(int index) {
    CheckIndex(index);
    Changing();
    std::vector<Item>& items = OwnLines();
    items.erase(items.begin() + index);
    Changed();
}

void TStringList::Clear() {
    // Clearing an empty list sends no notifications and leaves the stamp as it is.
    if (Lines().empty()) return;
    Changing();
    // Only the reference to a shared store is dropped; other lists holding it keep their lines.
    FShared.reset();
    FItems.clear();
    Changed();
}

int TStringList::Add(const std::string& s) { return AddObject(s, nullptr); }

// On a sorted list the line goes to its place; an equal line is ignored (returning the
// existing index), refused, or added before its equals, as Duplicates says.
int TStringList::AddObject(const std::string& s, TObject* object) {
    int index = Count();
    // Unsorted lists skip Find and append at Count(). With dupAccept, Find yields the first equal
    // line, so the new line goes before its equals.
    if (FSorted && Find(s, index)) {
        switch (FDuplicates) {
        case dupIgnore: return index;
        case dupError: throw EStringListError(RtlText::DuplicateString);
        case dupAccept: break;
        }
    }
    InsertItem(index, s, object);
    return index;
}

void TStringList::AddObjects(std::vector<std::pair<std::string, TObject*>> Lines) {
    if (Lines.empty()) return;
    // dupError must throw at the first duplicate with the earlier lines already added, so each
    // line goes through AddObject.
    if (FSorted && FDuplicates == dupError) {
        for (auto& [s, object] : Lines) AddObject(s, object);
        return;
    }
    Changing();
    // Makes FItems this list's own store; the new lines are then pushed straight onto it.
    OwnLines();
    const size_t old = FItems.size();
    FItems.reserve(old + Lines.size());
    for (auto& [s, object] : Lines) FItems.push_back(Item{std::move(s), object});
    if (FSorted) {
        // Where one-by-one adding puts them: a new line goes before the lines equal to it
        // (so the later of equal new lines come first), or is dropped when duplicates are
        // ignored and an equal line is there already.
        std::vector<size_t> order(FItems.size());
        std::iota(order.begin(), order.end(), size_t(0));
        // Worked order: old [b] plus new [a, b, a] at indexes 1..3 sorts to a(3), a(1), b(2),
        // b(0). New lines come before old equals, and later new lines before earlier ones.
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            const int c = CompareStrings(FItems[a].String, FItems[b].String);
            if (c != 0) return c < 0;
            const bool newA = a >= old, newB = b >= old;
            if (newA != newB) return newA;
            return newA ? a > b : a < b;
        });
        std::vector<Item> sorted;
        sorted.reserve(FItems.size());
        for (size_t i = 0; i < order.size();) {
            size_t end = i + 1;
            while (end < order.size() && CompareStrings(FItems[order[i]].String, FItems[order[end]].String) == 0) ++end;
            if (FDuplicates == dupAccept) {
                for (size_t k = i; k < end; ++k) sorted.push_back(std::move(FItems[order[k]]));
            } else if (order[end - 1] < old) {
                for (size_t k = i; k < end; ++k)
                    if (order[k] < old) sorted.push_back(std::move(FItems[order[k]]));
            } else {
                // A group of only new lines keeps the one with the lowest index, the one
                // one-by-one adding would keep. In the example, a(1) is kept.
                sorted.push_back(std::move(FItems[order[end - 1]]));   // the first of them to come
            }
            i = end;
        }
        FItems = std::move(sorted);
    }
    Changed();
}

// Exchanging or moving lines would break the order of a sorted list, so it is refused
// before anything changes.
void TStringList::Exchange(int index1, int index2) {
    if (FSorted) SortedListError();
    CheckIndex(index1);
    CheckIndex(index2);
    Changing();
    std::vector<Item>& items = OwnLines();
    std::swap(items[static_cast<size_t>(index1)], items[static_cast<size_t>(index2)]);
    Changed();
}

void TStringList::Move(int curIndex, int newIndex) {
    // A move onto itself is accepted even on a sorted list, since nothing changes.
    if (curIndex == newIndex) return;
    if (FSorted) SortedListError();
    CheckIndex(curIndex);
    CheckIndex(newIndex);
    Changing();
    auto first = OwnLines().begin();
    // A rotation shifts the lines in between by one. Example: [a,b,c,d] with curIndex 1 and
    // newIndex 3 becomes [a,c,d,b].
    if (curIndex < newIndex)
        std::rotate(first + curIndex, first + curIndex + 1, first + newIndex + 1);
    else
        std::rotate(first + newIndex, first + curIndex, first + curIndex + 1);
    Changed();
}

int TStringList::CompareStrings(std::string_view a, std::string_view b) const {
    return FCaseSensitive ? CompareStr(a, b) : CompareText(a, b);
}

int TStringList::IndexOf(std::string_view s) const {
    // The unsorted search reads the lines by reference rather than copying each one through Get.
    if (!FSorted) {
        const std::vector<Item>& items = Lines();
        for (size_t i = 0; i < items.size(); ++i)
            if (CompareStrings(items[i].String, s) == 0) return static_cast<int>(i);
        return -1;
    }
    int index;
    return Find(s, index) ? index : -1;
}

bool TStringList::Find(std::string_view s, int& index) const {
    bool found = false;
    const std::vector<Item>& items = Lines();
    int lo = 0, hi = Count() - 1;
    while (lo <= hi) {
        // Computed as lo + (hi - lo) / 2 so the sum cannot overflow int.
        const int mid = lo + (hi - lo) / 2;
        const int c = CompareStrings(items[static_cast<size_t>(mid)].String, s);
        if (c < 0) {
            lo = mid + 1;
            continue;
        }
        hi = mid - 1;
        if (c == 0) {
            found = true;
            // Without dupAccept, setting lo = mid ends the loop at the match. With dupAccept, the
            // search goes on to the left. Example: [a,b,b,c] searching b ends with index 1.
            if (FDuplicates != dupAccept) lo = mid;
        }
    }
    // When nothing is found, lo is the insertion point: 0 for an empty list, Count() for a string
    // above every line.
    index = lo;
    return found;
}

void TStringList::Sort() {
    if (FSorted || Count() < 2) return;
    // The comparison reads the lines through operator[], by reference, so sorting copies no
    // strings.
    CustomSort([](TStringList& list, int a, int b) {
        return list.CompareStrings(list[a], list[b]);
    });
}

// The comparison sees the list as it was before sorting; the order found is applied at
// the end, and equal lines keep their relative order.
void TStringList::CustomSort(const TStringListSortCompare& compare) {
    // Fewer than two lines are already in order; no notification is sent.
    if (Count() < 2) return;
    std::vector<int> order(Lines().size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(*this, a, b) < 0; });
    // The comparison has run to the end before Changing, so a comparison that throws leaves the
    // list and its handlers untouched.
    Changing();
    std::vector<Item>& items = OwnLines();
    std::vector<Item> sorted;
    sorted.reserve(items.size());
    for (int i : order) sorted.push_back(std::move(items[static_cast<size_t>(i)]));
    // The lines are moved into sorted once the order is known, then replace the old buffer.
    FItems = std::move(sorted);
    Changed();
}

void TStringList::SetSorted(bool sorted) {
    if (sorted == FSorted) return;
    // Sort runs before the flag is set, since it returns early for a list already marked sorted.
    if (sorted) Sort();
    FSorted = sorted;
}

void TStringList::SetCaseSensitive(bool caseSensitive) {
    if (caseSensitive == FCaseSensitive) return;
    FCaseSensitive = caseSensitive;
    if (FSorted) {
        // The flag is cleared briefly so Sort does not return early, and the lines are re-sorted
        // under the new comparison.
        FSorted = false;
        Sort();
        FSorted = true;
    }
}
