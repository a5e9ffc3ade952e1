// The report component tree.
#include "report/Component.h"
#include "report/ReportTexts.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>
#include <unordered_set>

#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"
#include "report/Bands.h"
#include "report/Pages.h"
#include "report/Report.h"
#include "report/Resources.h"
#include "report/Serializer.h"
#include "report/XMLDocument.h"

ROVE_IMPLEMENT_CLASS(TfrxComponent)
ROVE_IMPLEMENT_CLASS(TfrxReportComponent)
ROVE_IMPLEMENT_CLASS(TfrxPage)

namespace {

// A report object's owner is its report (every object is made in one; the class chain
// answers without a dynamic_cast).
TfrxComponent* AsReportObject(TComponent* C) {
    // Yields null both for a null owner and for an owner outside the TfrxComponent class chain, so
    // callers can test the result and use it in one step.
    return C && C->Is<TfrxComponent>() ? static_cast<TfrxComponent*>(C) : nullptr;
}

TComponent* OwnerFor(TComponent* AOwner) {
    // An object created inside another report object is owned by that object's report, which
    // Report() finds by walking up the parents; if the object is in no report, the owner is null.
    if (TfrxComponent* c = AsReportObject(AOwner)) return c->Report();
    return AOwner;
}

// The texts of the last values written that are not whole numbers, by the value's bits
// and the decimal separator: a prepared page writes the same widths, heights and lefts on
// every row, and the conversion costs far more than the look-up. Trivial, so the
// per-thread table needs no set-up (it starts zeroed: separator 0 marks an empty slot).
struct TFloatText {
    // The double's bit pattern, so that 0.1 and a value that merely prints the same never share a
    // slot.
    uint64_t Bits;
    // The decimal separator the text was made with; a slot is used only while the separator has
    // not changed.
    char Separator;
    // Length of Text; texts longer than the 30 bytes below are never stored.
    uint8_t Size;
    char Text[30];
};

// FloatToStr's text written to Buffer (room for 48 characters); 0 when it does not fit.
// Its short cases are done here: a whole number below 10^15 is its digits, and a value
// from 0.001 to 10^15 whose shortest exact text has at most 15 significant digits is that
// text; FloatToStr gives the others. The texts of values that are not whole are kept.
[[gnu::always_inline]] inline size_t FloatText(char* Buffer, double value) {
    // Negative zero also compares equal to 0, so both write "0".
    if (value == 0) {
        Buffer[0] = '0';
        return 1;
    }
    const double magnitude = std::fabs(value);
    const bool inRange = magnitude >= 1e-3 && magnitude < 1e15;
    if (inRange) {
        // The cast truncates; values below 10^15 always fit an int64, so the round trip below
        // tests exactly whether the value is whole: 250.0 gives "250", while 250.5 goes on to the
        // cache.
        const auto whole = static_cast<int64_t>(value);
        if (static_cast<double>(whole) == value)
            return static_cast<size_t>(std::to_chars(Buffer, Buffer + 48, whole).ptr - Buffer);
    }
    // 64 slots per thread, so no lock is needed and one thread's texts never evict another's.
    static thread_local TFloatText cache[64];
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const char separator = FormatSettings.DecimalSeparator;
    // Folds the high bits down, multiplies by a 64-bit mixing constant and keeps the top 6 bits,
    // giving a slot from 0 to 63.
    TFloatText& slot = cache[((bits ^ (bits >> 29)) * 0x9E3779B97F4A7C15ull) >> 58];
    if (slot.Separator == separator && slot.Bits == bits) {
        // Copies all 30 bytes even for a short text; Buffer always has room for 48, and only Size
        // bytes count.
        std::memcpy(Buffer, slot.Text, sizeof slot.Text);   // a fixed size: no call
        return slot.Size;
    }
    size_t size = 0;
    if (inRange) {
        // Fixed notation gives the shortest text that reads back as the same double, e.g. 12.5 as
        // "12.5" and 0.0125 as "0.0125".
        const auto [end, error] = std::to_chars(Buffer, Buffer + 48, value, std::chars_format::fixed);
        // 16 stands for "too many digits", so a failed conversion falls through to FloatToStr.
        int digits = 16;
        if (error == std::errc()) {
            digits = 0;
            for (const char* p = Buffer; p != end; ++p)
                if (*p >= '0' && *p <= '9' && (digits > 0 || *p != '0')) ++digits;
        }
        // A text like 0.30000000000000004 (17 significant digits) is rejected here and FloatToStr
        // formats it instead.
        if (digits <= 15) {
            for (char* p = Buffer; p != end; ++p)
                if (*p == '.') *p = separator;
            size = static_cast<size_t>(end - Buffer);
        }
    }
    if (size == 0) {
        const std::string text = FloatToStr(value);
        // A text longer than the buffer is not written; the 0 tells callers to append FloatToStr's
        // text themselves.
        if (text.size() > 48) return 0;
        std::memcpy(Buffer, text.data(), text.size());
        size = text.size();
    }
    // A separator of 0 would make the slot look empty, so such a text is not cached.
    if (size <= sizeof slot.Text && separator != 0) {
        slot.Bits = bits;
        slot.Separator = separator;
        slot.Size = static_cast<uint8_t>(size);
        std::memcpy(slot.Text, Buffer, size);
    }
    return size;
}

void AddDiffFloat(std::string& out, double value) {
    char buffer[48];
    const size_t size = FloatText(buffer, value);
    // The fallback covers the rare text that did not fit the 48-byte buffer.
    if (size > 0) out.append(buffer, size);
    else out += FloatToStr(value);
}

// Writes a space, the key and the opening quote: key "l" gives ` l="`.
void BeginItem(std::string& out, std::string_view key) {
    out += ' ';
    out += key;
    out += "=\"";
}

}  // namespace

std::string frxDiffFloat(double Value) {
    std::string s;
    AddDiffFloat(s, Value);
    return s;
}

void frxDiffItem(std::string& Out, std::string_view Key, std::string_view Value) {
    BeginItem(Out, Key);
    // The value is appended unchanged.
    Out += Value;
    Out += '"';
}

void frxDiffIntItem(std::string& Out, std::string_view Key, int64_t Value) {
    BeginItem(Out, Key);
    char buffer[24];
    // 24 bytes hold any int64, whose longest text is 20 characters with the sign.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, Value);
    Out.append(buffer, end);
    Out += '"';
}

void frxDiffFloatItem(std::string& Out, std::string_view Key, double Value) {
    // The whole item is put together on the stack and appended once.
    char buffer[112];
    // A key up to 56 characters keeps the item within the buffer: 1 space + 56 + 2 for `="` + 48
    // for the number + 1 closing quote = 108 of 112 bytes.
    if (Key.size() <= 56) {
        size_t n = 0;
        buffer[n++] = ' ';
        if (Key.size() == 1) {
            buffer[n++] = Key[0];   // the places' keys: no copy call
        } else {
            std::memcpy(buffer + n, Key.data(), Key.size());
            n += Key.size();
        }
        buffer[n++] = '=';
        buffer[n++] = '"';
        // When the number does not fit, nothing has been appended yet, so the slower path below
        // rebuilds the whole item.
        if (const size_t size = FloatText(buffer + n, Value); size > 0) {
            n += size;
            buffer[n++] = '"';
            Out.append(buffer, n);
            return;
        }
    }
    BeginItem(Out, Key);
    AddDiffFloat(Out, Value);
    Out += '"';
}

const TTypeInfo* frxEventType(std::string_view Name) {
    // Built once on first call; the returned pointers stay valid for the program's life because
    // the vector is never changed afterwards.
    static const std::vector<TTypeInfo> types = [] {
        std::vector<TTypeInfo> list;
        for (const char* name : {"TfrxNotifyEvent", "TfrxPreviewClickEvent", "TfrxCloseQueryEvent", "TfrxKeyEvent",
                                 "TfrxKeyPressEvent", "TfrxMouseEvent", "TfrxMouseMoveEvent", "TfrxPrintCellEvent",
                                 "TfrxPrintHeaderEvent", "TfrxCalcWidthEvent", "TfrxCalcHeightEvent"}) {
            TTypeInfo t;
            t.Kind = tkString;
            t.Name = name;
            list.push_back(std::move(t));
        }
        return list;
    }();
    // A linear, case-sensitive comparison over the eleven names.
    for (const TTypeInfo& t : types)
        if (t.Name == Name) return &t;
    // Any name outside the list throws rather than returning null.
    throw EfrxError("No script event type " + std::string(Name));
}

bool frxIsEventType(const TTypeInfo* Type) {
    // The name tests are only a cheap filter; the pointer comparison below decides.
    if (!Type || Type->Kind != tkString || !StartsText("Tfrx", Type->Name) || !EndsText("Event", Type->Name)) return false;
    try {
        // Only the very TTypeInfo objects handed out by frxEventType count; another TTypeInfo with
        // an equal name is not an event type.
        return frxEventType(Type->Name) == Type;
    } catch (const EfrxError&) {
        return false;
    }
}

// --- Creation and destruction --------------------------------------------------------------

TfrxComponent::TfrxComponent(TComponent* AOwner) : TComponent(OwnerFor(AOwner)) {
    // Init runs before SetParent, because SetParent copies the parent's font into FFont.
    Init();
    // Only a report object as owner becomes the parent; the owner itself was replaced by that
    // object's report.
    if (TfrxComponent* parent = AsReportObject(AOwner)) SetParent(parent);
}

// The flag value is not used; the object only counts as designing, so its move and size
// restrictions apply.
TfrxComponent::TfrxComponent(TComponent* AOwner, uint16_t) : TfrxComponent(AOwner) { FIsDesigning = true; }

void TfrxComponent::Init() {
    FFont = std::make_unique<TFont>();
    FFont->SetName("Arial");
    FFont->SetSize(10);
    FFont->SetColor(clBlack);
    FFont->SetCharset(DEFAULT_CHARSET);
    // A change of this font makes FontChanged drop the inheritance flag and pass the font on to
    // children that inherit it.
    FFont->OnChange = [this](TObject*) { FontChanged(); };
    FVisible = true;
    // Set last: each setter above fired OnChange, whose FontChanged cleared FParentFont.
    FParentFont = true;
}

namespace {
// Starts at 1 and is bumped on every change of parent and when an object with children is
// destroyed; comparing two reads of frxComponentTreeStamp shows whether the tree changed between
// them.
std::atomic<uint64_t> gComponentTreeStamp{1};
}  // namespace

uint64_t frxComponentTreeStamp() { return gComponentTreeStamp.load(std::memory_order_relaxed); }

TfrxComponent::~TfrxComponent() {
    // The children may ask for their report until they go: this is no report any more.
    if (!FObjects.empty()) gComponentTreeStamp.fetch_add(1, std::memory_order_relaxed);
    // Leaves the parent's list and the report's name index before the children go.
    SetParent(nullptr);
    // Each child's destructor detaches it from this object, which is what lets Clear's loop end.
    Clear();
    // Keeps a change of this font from calling FontChanged on an object being destroyed.
    FFont->OnChange = nullptr;
}

// From the last child to the first: each child leaves the end of the list, so clearing
// takes time in proportion to the number of children (from the front, every removal
// moved all the others).
void TfrxComponent::Clear() {
    while (!FObjects.empty()) delete FObjects.back();
}

// --- The parent tree -----------------------------------------------------------------------

TfrxComponent* TfrxComponent::Objects(int Index) const {
    // Negative and too-large indexes both throw EListError, with the index in the message.
    if (Index < 0 || Index >= ObjectCount())
        throw EListError(Format("列表索引越界 (%d)", {Index}));
    return FObjects[static_cast<size_t>(Index)];
}

void TfrxComponent::MoveObject(int CurIndex, int NewIndex) {
    // Objects also validates CurIndex, throwing before the list is touched.
    TfrxComponent* c = Objects(CurIndex);
    // NewIndex is clamped: with 5 children, 9 moves the object to the end (4) and -1 moves it to
    // the front.
    NewIndex = std::clamp(NewIndex, 0, ObjectCount() - 1);
    FObjects.erase(FObjects.begin() + CurIndex);
    FObjects.insert(FObjects.begin() + NewIndex, c);
}

void TfrxComponent::SetParent(TfrxComponent* AParent) {
    if (FParent == AParent) return;
    // Walks up from the new parent; finding this object means it would become its own ancestor,
    // e.g. a band placed into one of its own children.
    for (TfrxComponent* p = AParent; p; p = p->FParent)
        if (p == this) throw EfrxError(frxText::PlacedInsideItself);
    // Taken before the link changes, to tell whether the subtree moves between reports.
    TfrxReport* oldReport = Report();
    if (FParent) {
        auto& v = FParent->FObjects;
        // Searched from the back, since a child being deleted by Clear is always the last one.
        auto it = std::find(v.rbegin(), v.rend(), this);
        // next(it).base() turns the reverse iterator into the forward iterator of the same
        // element.
        if (it != v.rend()) v.erase(std::next(it).base());
    }
    FParent = AParent;
    gComponentTreeStamp.fetch_add(1, std::memory_order_relaxed);
    if (AParent) AParent->FObjects.push_back(this);
    TfrxReport* newReport = Report();
    // A report is its own Report(), so a report changing parent never removes itself from or adds
    // itself to its own index.
    if (oldReport != newReport && oldReport != this) {
        // Moves the names of this object and of all its descendants from the old report's index to
        // the new one.
        if (oldReport) IndexSubtree(oldReport, false);
        if (newReport) IndexSubtree(newReport, true);
    }
    // With ParentFont set, the object takes the new parent's font at once.
    if (AParent) SetParentFont(FParentFont);
}

void TfrxComponent::SetParentComponent(TComponent* Value) {
    // A value outside TfrxComponent's class chain is ignored.
    if (auto* p = dynamic_cast<TfrxComponent*>(Value)) SetParent(p);
}

void TfrxComponent::GetChildren(const TGetChildProc& Proc, TComponent*) {
    for (TfrxComponent* c : AllChildrenCopy()) Proc(c);
}

// An iterative pre-order walk that excludes this object: A with children B (child C) and D yields
// B, C, D.
std::vector<TfrxComponent*> TfrxComponent::AllObjects() const {
    std::vector<TfrxComponent*> result;
    std::vector<std::pair<const TfrxComponent*, size_t>> stack{{this, 0}};
    while (!stack.empty()) {
        auto& [node, next] = stack.back();
        if (next >= node->FObjects.size()) {
            stack.pop_back();
            continue;
        }
        // next is advanced before emplace_back, because pushing can reallocate the stack and leave
        // node and next dangling.
        TfrxComponent* child = node->FObjects[next++];
        result.push_back(child);
        stack.emplace_back(child, 0);
    }
    return result;
}

TfrxComponent* TfrxComponent::FindObject(std::string_view AName) const {
    if (AName.empty()) return nullptr;
    if (FNameIndex) {
        const std::string key = LowerCase(AName);
        const size_t n = FNameIndex->count(key);
        // With an index, a name that is missing costs one look-up, and a unique name is returned
        // directly.
        if (n == 0) return nullptr;
        // A name held by several objects (n > 1) falls through to the walk, which returns the
        // first in pre-order.
        if (n == 1) return FNameIndex->find(key)->second;
    }
    std::vector<std::pair<const TfrxComponent*, size_t>> stack{{this, 0}};
    while (!stack.empty()) {
        auto& [node, next] = stack.back();
        if (next >= node->FObjects.size()) {
            stack.pop_back();
            continue;
        }
        TfrxComponent* child = node->FObjects[next++];
        // Case-insensitive, matching the lowercased keys of the index.
        if (SameText(child->Name(), AName)) return child;
        stack.emplace_back(child, 0);
    }
    return nullptr;
}

TfrxPage* TfrxComponent::Page() const {
    // Starts at this object itself, so a page returns itself.
    for (const TfrxComponent* c = this; c; c = c->FParent)
        if (c->Is<TfrxPage>()) return static_cast<TfrxPage*>(const_cast<TfrxComponent*>(c));
    return nullptr;
}

TfrxReport* TfrxComponent::Report() const {
    // Also starts at this object, so a report returns itself.
    for (const TfrxComponent* c = this; c; c = c->FParent)
        if (c->Is<TfrxReport>()) return static_cast<TfrxReport*>(const_cast<TfrxComponent*>(c));
    return nullptr;
}

// --- The name index ------------------------------------------------------------------------

void TfrxComponent::EnableNameIndex() {
    // Replaces any earlier index; names are stored lowercased, unnamed objects are skipped and the
    // owner of the index is not in it.
    FNameIndex = std::make_unique<std::unordered_multimap<std::string, TfrxComponent*>>();
    for (TfrxComponent* c : AllObjects())
        if (!c->Name().empty()) FNameIndex->emplace(LowerCase(c->Name()), c);
}

void TfrxComponent::IndexName(const std::string& Name, bool Add) {
    TfrxReport* r = Report();
    // The report's own name is never indexed, and an object in no report or a report without an
    // index is left alone.
    if (!r || r == this || Name.empty()) return;
    auto* index = static_cast<TfrxComponent*>(r)->FNameIndex.get();
    if (!index) return;
    const std::string key = LowerCase(Name);
    if (Add) {
        index->emplace(key, this);
        return;
    }
    auto range = index->equal_range(key);
    // Removes only the entry pointing at this object, so other objects with the same name stay
    // findable.
    for (auto it = range.first; it != range.second; ++it)
        if (it->second == this) {
            index->erase(it);
            return;
        }
}

void TfrxComponent::IndexSubtree(TfrxReport* AReport, bool Add) {
    auto* index = static_cast<TfrxComponent*>(AReport)->FNameIndex.get();
    if (!index) return;
    // Covers this object too, since AllObjects leaves it out.
    std::vector<TfrxComponent*> nodes = AllObjects();
    nodes.push_back(this);
    for (TfrxComponent* c : nodes) {
        if (c->Name().empty()) continue;
        const std::string key = LowerCase(c->Name());
        if (Add) {
            index->emplace(key, c);
            continue;
        }
        auto range = index->equal_range(key);
        for (auto it = range.first; it != range.second; ++it)
            if (it->second == c) {
                index->erase(it);
                // One entry per object is removed, leaving entries of other objects with the same
                // name.
                break;
            }
    }
}

void TfrxComponent::ValidateRename(TComponent* AComponent, const std::string& CurName,
                                   const std::string& NewName) {
    // Objects of the report's tree are checked by SetName through the name index.
    if (FNameIndex && AComponent && AComponent->Owner() == this) {
        TfrxComponent* c = AsReportObject(AComponent);
        if (c && c->Report() == static_cast<const TfrxComponent*>(this)) return;
    }
    TComponent::ValidateRename(AComponent, CurName, NewName);
}

void TfrxComponent::SetName(const std::string& NewName) {
    if (NewName == Name()) return;
    TfrxReport* r = Report();
    if (!NewName.empty() && r) {
        // Case-insensitive, so renaming to "memo1" fails while another object is named "Memo1".
        TfrxComponent* other = r->FindObject(NewName);
        if (other && other != this) throw EfrxError(frxResources().Get("prDupl"));
    }
    const std::string old = Name();
    // Renamed before the index is touched, so when the base rename throws the index still matches
    // the old name.
    TComponent::SetName(NewName);
    IndexName(old, false);
    IndexName(NewName, true);
}

std::string TfrxComponent::BaseName() const {
    std::string s = ClassName();
    // Removes the first "Tfrx" and the first "View": TfrxMemoView gives "Memo".
    size_t p = s.find("Tfrx");
    if (p != std::string::npos) s.erase(p, 4);
    p = s.find("View");
    if (p != std::string::npos) s.erase(p, 4);
    return s;
}

void TfrxComponent::CreateUniqueName() {
    const std::string base = BaseName();
    TfrxReport* r = Report();
    // The whole report when there is one, else only the parent's subtree; with neither, "Memo1" is
    // taken at once.
    const TfrxComponent* scope = r ? static_cast<const TfrxComponent*>(r) : FParent;
    std::unordered_set<std::string> used;
    if (scope && !scope->FNameIndex)
        for (TfrxComponent* c : scope->AllObjects()) used.insert(LowerCase(c->Name()));
    // Counts up from 1: with Memo1 and Memo2 taken the object becomes Memo3; its own current name
    // also counts as taken when it is in the scope.
    for (int n = 1;; ++n) {
        const std::string candidate = base + std::to_string(n);
        const bool taken = scope && (scope->FNameIndex ? scope->FindObject(candidate) != nullptr
                                                       : used.count(LowerCase(candidate)) != 0);
        if (taken) continue;
        SetName(candidate);
        return;
    }
}

// --- Geometry ------------------------------------------------------------------------------

void TfrxComponent::SetLeft(double Value) {
    // Restrictions bind only while designing; the report engine can always move the object.
    if (FIsDesigning && FRestrictions.Contains(rfDontMove)) return;
    FLeft = Value;
}

void TfrxComponent::SetTop(double Value) {
    if (FIsDesigning && FRestrictions.Contains(rfDontMove)) return;
    FTop = Value;
}

void TfrxComponent::SetWidth(double Value) {
    if (FIsDesigning && FRestrictions.Contains(rfDontSize)) return;
    FWidth = Value;
}

void TfrxComponent::SetHeight(double Value) {
    if (FIsDesigning && FRestrictions.Contains(rfDontSize)) return;
    FHeight = Value;
}

void TfrxComponent::SetBounds(double ALeft, double ATop, double AWidth, double AHeight) {
    // Each setter checks its restriction separately, so a DontSize object can still be moved.
    SetLeft(ALeft);
    SetTop(ATop);
    SetWidth(AWidth);
    SetHeight(AHeight);
}

double TfrxComponent::AbsLeft() const {
    double x = FLeft;
    // Adds the parents' Lefts up to, but not including, a dialog page: a memo at 10 in a band at
    // 20 is at 30.
    for (const TfrxComponent* p = FParent; p && !p->Is<TfrxDialogPage>(); p = p->FParent) x += p->FLeft;
    return x;
}

double TfrxComponent::AbsTop() const {
    double y = FTop;
    for (const TfrxComponent* p = FParent; p && !p->Is<TfrxDialogPage>(); p = p->FParent) y += p->FTop;
    return y;
}

// AlignChildren: place each aligned view by its neighbours, children in the order of a
// sorted key list of their Lefts: "1" and Left as "%9.2f" for a Left above 0, else "0" and
// the negated Left (so Lefts of 0 and below come first, nearest to 0 first).
// A child list without an aligned child is left as it stands before any key is built
// (every prepared page is aligned when it is rebuilt for drawing).
void TfrxComponent::AlignChildren() {
    enum { baNone, baLeft, baRight, baCenter, baWidth, baBottom };
    auto alignOf = [](TfrxComponent* c) -> int64_t {
        // Read through the RTTI; an object whose "Align" is missing or is not an enumeration
        // counts as not aligned.
        const TPropInfo* alignProp = GetPropInfo(c, "Align");
        if (!alignProp || alignProp->Kind() != tkEnumeration) return baNone;
        return GetOrdProp(c, alignProp);
    };
    const bool anyAligned = std::any_of(FObjects.begin(), FObjects.end(), [&](TfrxComponent* c) {
        return !c->Is<TfrxBand>() && alignOf(c) != baNone;
    });
    if (!anyAligned) return;
    TStringList keys;
    keys.SetSorted(true);
    keys.SetDuplicates(dupAccept);
    for (TfrxComponent* c : FObjects) {
        if (c->Is<TfrxBand>()) continue;
        // The padded width 9 makes the texts of different Lefts equally long: Left 5 gives "1
        // 5.00", Left -3 gives "0     3.00".
        const std::string key = c->FLeft > 0 ? "1" + Format("%9.2f", {c->FLeft}) : "0" + Format("%9.2f", {-c->FLeft});
        keys.AddObject(key, c);
    }
    std::vector<TfrxComponent*> list;
    list.reserve(static_cast<size_t>(keys.Count()));
    for (int i = 0; i < keys.Count(); ++i) list.push_back(static_cast<TfrxComponent*>(keys.Objects(i)));
    auto overlaps = [](const TfrxComponent* a, const TfrxComponent* b) {
        // Vertical ranges that only touch do not overlap: Top 0 with height 10 and Top 10 do not
        // overlap.
        return !(a->AbsTop() >= b->AbsTop() + b->FHeight || b->AbsTop() >= a->AbsTop() + a->FHeight);
    };
    for (size_t i = 0; i < list.size(); ++i) {
        TfrxComponent* c = list[i];
        const int64_t align = alignOf(c);
        if (align == baCenter) {
            // Centred horizontally within this object's width.
            c->SetLeft((FWidth - c->FWidth) / 2);
        } else if (align == baBottom) {
            c->SetTop(FHeight - c->FHeight);
        } else if (align == baLeft || align == baRight || align == baWidth) {
            TfrxComponent* leftN = nullptr;
            // Looks back for the nearest earlier child in the list that shares rows with this one
            // and starts further left.
            for (size_t j = i; j-- > 0;)
                if (overlaps(list[j], c) && list[j]->AbsLeft() < c->AbsLeft()) {
                    leftN = list[j];
                    break;
                }
            TfrxComponent* rightN = nullptr;
            // Looks ahead for the first later child sharing rows whose right edge lies beyond this
            // one's.
            for (size_t j = i + 1; j < list.size(); ++j)
                if (overlaps(list[j], c) && list[j]->AbsLeft() + list[j]->FWidth > c->AbsLeft() + c->FWidth) {
                    rightN = list[j];
                    break;
                }
            // A neighbour at Left 10 with width 30 puts this child at 40; without one it goes to
            // 0.
            if (align == baLeft || align == baWidth) c->SetLeft(leftN ? leftN->FLeft + leftN->FWidth : 0);
            if (align == baRight) c->SetLeft(rightN ? rightN->FLeft - c->FWidth : FWidth - c->FWidth);
            // Runs after the Left above, so the width reaches from the new Left to the right
            // neighbour or to this object's right edge.
            if (align == baWidth) c->SetWidth(rightN ? rightN->FLeft - c->FLeft : FWidth - c->FLeft);
        }
    }
}

// --- Font ----------------------------------------------------------------------------------

void TfrxComponent::SetFont(TFont* Value) {
    // A null font keeps the current font but still ends inheritance.
    if (Value) FFont->Assign(Value);
    FParentFont = false;
}

void TfrxComponent::SetParentFont(bool Value) {
    // Copying the parent's font fires FontChanged, which clears FParentFont, so the flag must be
    // set afterwards.
    if (Value && FParent) SetFont(FParent->Font());
    FParentFont = Value;
}

void TfrxComponent::FontChanged() {
    FParentFont = false;
    // Each inheriting child copies the font, and its own FontChanged passes it further down.
    for (TfrxComponent* c : AllChildrenCopy())
        if (c->FParentFont) c->SetParentFont(true);
}

void TfrxComponent::SetVisible(bool Value) { FVisible = Value; }

// --- Copies and storage --------------------------------------------------------------------

void TfrxComponent::Assign(TPersistent* Source) {
    // A source outside TfrxComponent's class chain leaves this object unchanged.
    auto* src = dynamic_cast<TfrxComponent*>(Source);
    if (!src) return;
    TMemoryStream stream;
    // Without children and with default values, so every property is overwritten and the object's
    // own children are dropped by the read.
    src->SaveToStream(stream, false, true);
    stream.SetPosition(0);
    LoadFromStream(stream);
}

void TfrxComponent::AssignAll(TfrxComponent* Source) {
    if (!Source) return;
    // A report on either side is copied through a stream, with its children.
    if (Is<TfrxReport>() || Source->Is<TfrxReport>()) {
        TMemoryStream stream;
        Source->SaveToStream(stream, true, true);
        stream.SetPosition(0);
        LoadFromStream(stream);
        return;
    }
    // Through the XML elements, without writing them out as text and reading that back,
    // and a memo of megabytes not through its text at all: the copy shares its lines.
    TfrxLinesAside aside;
    TfrxXMLItem item;
    // Children are included; the aside holder carries memo lines from the writer to the reader.
    Source->WriteXML(nullptr, &item, true, true, &aside);
    ReadXML(nullptr, &item, &aside);
}

void TfrxComponent::LoadFromStream(TStream& Stream) { ReadXML(&Stream, nullptr); }

void TfrxComponent::ReadXML(TStream* Stream, TfrxXMLItem* Item, TfrxLinesAside* Aside) {
    const std::string kept = Name();
    // Old children go first, so reading never mixes them with the stored ones.
    Clear();
    IndexName(kept, false);
    // The object keeps its own name whatever the stored data calls it: restore drops the name
    // reading gave it and puts the kept one back.
    ChangeName({});
    TfrxReport* r = Report();
    TfrxXMLSerializer serializer(Stream);
    serializer.SetOwner(r);
    serializer.SetLinesAside(Aside);
    // Runs on success and on failure alike, and copies the serializer's errors into the report's
    // error list.
    auto restore = [&] {
        IndexName(Name(), false);
        ChangeName(kept);
        IndexName(kept, true);
        if (r)
            for (int i = 0; i < serializer.Errors().Count(); ++i) r->Errors()->Add(serializer.Errors()[i]);
    };
    try {
        serializer.ReadRootComponent(this, Item);
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

void TfrxComponent::SaveToStream(TStream& Stream, bool SaveChildren, bool SaveDefaultValues) {
    WriteXML(&Stream, nullptr, SaveChildren, SaveDefaultValues);
}

void TfrxComponent::WriteXML(TStream* Stream, TfrxXMLItem* Item, bool SaveChildren, bool SaveDefaultValues,
                             TfrxLinesAside* Aside) {
    const std::string kept = Name();
    // The name is blank while the serializer writes this object, and is put back and re-indexed
    // afterwards, also when writing throws.
    IndexName(kept, false);
    ChangeName({});
    TfrxXMLSerializer serializer(Stream);
    serializer.SetOwner(Report());
    serializer.SetSerializeDefaultValues(SaveDefaultValues);
    serializer.SetLinesAside(Aside);
    try {
        serializer.WriteRootComponent(this, SaveChildren, Item);
    } catch (...) {
        ChangeName(kept);
        IndexName(kept, true);
        throw;
    }
    ChangeName(kept);
    IndexName(kept, true);
}

std::string TfrxComponent::GetDescription() const { return ClassName(); }

// --- Differences ---------------------------------------------------------------------------

void TfrxComponent::PlaceDiffTo(TfrxComponent* o, std::string& s) const {
    // Left is written only when it differs and the class allows it, Top when it differs or the
    // class always wants it, and width never: Left 10 against 12 gives ` l="10"`.
    if (frxFloatsDiffer(FLeft, o->FLeft) && DiffWritesLeft()) frxDiffFloatItem(s, "l", FLeft);
    if (frxFloatsDiffer(FTop, o->FTop) || DiffAlwaysWritesTop()) frxDiffFloatItem(s, "t", FTop);
    if (frxFloatsDiffer(FHeight, o->FHeight)) frxDiffFloatItem(s, "h", FHeight);
}

std::string TfrxComponent::Diff(TfrxComponent* AComponent) {
    std::string s;
    DiffTo(AComponent, s);
    return s;
}

void TfrxComponent::DiffTo(TfrxComponent* AComponent, std::string& Out) {
    // A null component adds nothing.
    if (AComponent) ComponentDiff(AComponent, Out);
}

std::string TfrxComponent::AllDiff(TfrxComponent* Base) {
    TfrxXMLSerializer serializer(nullptr);
    serializer.SetOwner(Report());
    // The whole object as XML, leading whitespace trimmed, followed by its differences from Base
    // when one is given.
    std::string s = TrimLeft(serializer.ObjToXML(this));
    if (Base) ComponentDiff(Base, s);
    return s;
}

// --- TfrxReportComponent, TfrxPage ---------------------------------------------------------

TfrxReportComponent::TfrxReportComponent(TComponent* AOwner) : TfrxComponent(AOwner) {}
TfrxReportComponent::TfrxReportComponent(TComponent* AOwner, uint16_t Flags) : TfrxComponent(AOwner, Flags) {}

void TfrxReportComponent::BeforePrint() {
    // Saves the bounds the engine may change while printing; AfterPrint puts them back, so the two
    // must be called in pairs.
    FSavedLeft = Left();
    FSavedTop = Top();
    FSavedWidth = Width();
    FSavedHeight = Height();
}

void TfrxReportComponent::AfterPrint() { SetBounds(FSavedLeft, FSavedTop, FSavedWidth, FSavedHeight); }

TfrxPage::TfrxPage(TComponent* AOwner) : TfrxComponent(AOwner) {}
