// TCollection and TCollectionItem; the high-byte packing of streamed collection texts.
#include "platform/classes/Collection.h"
#include "platform/classes/ClassTexts.h"

#include <algorithm>

#include "platform/rtl/ErrorTexts.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"

ROVE_IMPLEMENT_CLASS(TCollectionItem)

TCollectionItem::TCollectionItem(TCollection* Collection) { SetCollection(Collection); }

// On destruction the item leaves its collection through RemoveItem, which clears FCollection and
// calls Changed. This is how Delete and Clear take items out: they only delete them.
TCollectionItem::~TCollectionItem() {
    ReleaseHandle();
    if (FCollection) FCollection->RemoveItem(this);
}

// Moving between collections goes through RemoveItem of the old one and InsertItem of the new one,
// and those are what set FCollection. A null Value only detaches the item.
void TCollectionItem::SetCollection(TCollection* Value) {
    if (FCollection == Value) return;
    if (FCollection) FCollection->RemoveItem(this);
    if (Value) Value->InsertItem(this);
}

// The position is found by a linear search on every call, so it is not stored and shifts as other
// items move. An item that is detached or not listed gives -1. FID, by contrast, stays fixed.
int TCollectionItem::Index() const {
    if (!FCollection) return -1;
    auto& items = FCollection->FItems;
    auto it = std::find(items.begin(), items.end(), this);
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

// A detached item is left alone. MoveItem clamps the target, so in a 3-item collection
// SetIndex(99) moves the item to index 2.
void TCollectionItem::SetIndex(int Value) {
    int cur = Index();
    if (cur < 0 || cur == Value) return;
    FCollection->MoveItem(cur, Value);
}

std::string TCollectionItem::DisplayName() const { return ClassName(); }

TPersistent* TCollectionItem::GetOwner() const { return FCollection; }

// For example, a collection path of "Report1.Bands" and index 2 give "Report1.Bands[2]".
std::string TCollectionItem::GetNamePath() const {
    if (!FCollection) return ClassName();
    return Format("%s[%d]", {FCollection->GetNamePath(), Index()});
}

// While an update is open nothing happens here; the final EndUpdate calls Update(nullptr) once
// instead. Passing nullptr means the whole collection changed.
void TCollectionItem::Changed(bool AllItems) {
    if (FCollection && FCollection->FUpdateCount == 0) FCollection->Update(AllItems ? nullptr : this);
}

ROVE_IMPLEMENT_CLASS(TCollection)

TCollection::TCollection(TClass ItemClass, TPersistent* Owner) : FItemClass(ItemClass), FOwner(Owner) {
    // Both a null item class and one not derived from TCollectionItem are rejected; the message
    // names "nil" for the null one.
    if (!FItemClass || !FItemClass->InheritsFrom(TCollectionItem::StaticClass()))
        throw EComponentError(ClassText::NoCollectionItemClass(FItemClass ? FItemClass->ClassName() : std::string("nil")));
}

TCollection::TCollection() : TCollection(TCollectionItem::StaticClass(), nullptr) {}

// Each delete runs the item's destructor, which pops that last entry through RemoveItem, so the
// loop shrinks the list to empty.
TCollection::~TCollection() {
    ReleaseHandle();
    FUpdateCount = 1;   // no notifications to an owner that is going too
    while (!FItems.empty()) delete FItems.back();
}

TCollectionItem* TCollection::Items(int Index) const {
    if (Index < 0 || Index >= Count()) throw EListError(RtlText::ListIndex(Index));
    return FItems[static_cast<size_t>(Index)];
}

// If the item the class creates is not already in this collection, SetCollection appends it.
TCollectionItem* TCollection::Add() {
    TCollectionItem* item = FItemClass->CreateItem(this);
    if (item->FCollection != this) item->SetCollection(this);
    return item;
}

// Index may equal Count, which appends. The open update merges the add and the move into one
// Update. On a throw, the count is still restored before rethrowing.
TCollectionItem* TCollection::Insert(int Index) {
    if (Index < 0 || Index > Count()) throw EListError(RtlText::ListIndex(Index));
    BeginUpdate();
    TCollectionItem* item = nullptr;
    try {
        item = Add();
        item->SetIndex(Index);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    return item;
}

// Notify sees cnDeleting first; the destructor then leads to cnExtracting through RemoveItem.
void TCollection::Delete(int Index) {
    TCollectionItem* item = Items(Index);
    Notify(item, cnDeleting);
    delete item;
}

// An empty collection returns without any Update; otherwise the whole clear produces a single
// Update at the end.
void TCollection::Clear() {
    if (FItems.empty()) return;
    BeginUpdate();
    while (!FItems.empty()) delete FItems.back();
    EndUpdate();
}

// IDs come from FNextID at insertion. A missing ID gives nullptr.
TCollectionItem* TCollection::FindItemID(int ID) const {
    for (TCollectionItem* item : FItems)
        if (item->FID == ID) return item;
    return nullptr;
}

// Non-collection sources fall back to TPersistent::Assign. Assigning to itself returns early,
// because Clear would otherwise empty the source before copying. Each item is copied through the
// new item's Assign, and the outer update turns everything into one Update.
void TCollection::Assign(TPersistent* Source) {
    auto* src = dynamic_cast<TCollection*>(Source);
    if (!src) {
        TPersistent::Assign(Source);
        return;
    }
    if (src == this) return;
    BeginUpdate();
    try {
        Clear();
        for (TCollectionItem* item : src->FItems) Add()->Assign(item);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TCollection::BeginUpdate() { ++FUpdateCount; }

// An EndUpdate without a matching BeginUpdate is ignored, so the count never goes below zero.
void TCollection::EndUpdate() {
    if (FUpdateCount == 0) return;
    if (--FUpdateCount == 0) Changed();
}

// For example, an owner path "Form1" and FPropName "Columns" give "Form1.Columns". An empty owner
// path or property name falls back to the class name.
std::string TCollection::GetNamePath() const {
    if (!FOwner) return ClassName();
    std::string path = FOwner->GetNamePath();
    if (path.empty() || FPropName.empty()) return ClassName();
    return path + "." + FPropName;
}

void TCollection::Update(TCollectionItem*) {}

void TCollection::Notify(TCollectionItem*, TCollectionNotification) {}

void TCollection::Changed() {
    if (FUpdateCount == 0) Update(nullptr);
}

// The item is appended and given the next ID before Notify and Changed see it.
void TCollection::InsertItem(TCollectionItem* Item) {
    FItems.push_back(Item);
    Item->FCollection = this;
    Item->FID = FNextID++;
    Notify(Item, cnAdded);
    Changed();
}

void TCollection::RemoveItem(TCollectionItem* Item) {
    Notify(Item, cnExtracting);
    // Clearing frees the items from the back: that one is found at once.
    if (!FItems.empty() && FItems.back() == Item) FItems.pop_back();
    else if (auto it = std::find(FItems.begin(), FItems.end(), Item); it != FItems.end()) FItems.erase(it);
    Item->FCollection = nullptr;
    Changed();
}

// From must be a valid index; SetIndex passes the current one. Only To is clamped.
void TCollection::MoveItem(int From, int To) {
    To = std::clamp(To, 0, Count() - 1);
    TCollectionItem* item = FItems[static_cast<size_t>(From)];
    FItems.erase(FItems.begin() + From);
    FItems.insert(FItems.begin() + To, item);
    Changed();
}

// --- Packing ---------------------------------------------------------------------------------
std::string PackHighBytes(std::string_view text) {
    // Each byte of 128 or more becomes 0x01 followed by the byte minus 128, so 0xB0 becomes 0x01
    // 0x30. Bytes below 128 are copied unchanged.
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        auto b = static_cast<unsigned char>(ch);
        if (b >= 128) {
            out += '\x01';
            out += static_cast<char>(b - 128);
        } else {
            out += ch;
        }
    }
    return out;
}

namespace {
// This reverses the packing. A 0x01 in the last position has no byte after it and is copied as is.
std::string RestoreHighBytes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\x01' && i + 1 < text.size()) {
            out += static_cast<char>(static_cast<unsigned char>(text[i + 1]) + 128);
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}
}  // namespace

// Restored text that is valid UTF-8 is kept; anything else is converted by DecodeLegacyText.
std::string UnpackHighBytes(std::string_view text) {
    std::string out = RestoreHighBytes(text);
    if (!IsValidUtf8(out)) out = DecodeLegacyText(out);
    return out;
}

// Every item's string properties with a setter, and variant properties holding a string, are
// rewritten. With Pack set the high bytes are packed. Otherwise they are restored and decoded
// lossily, and each text that needed replacement characters adds one message naming the item
// class, index and property.
void PackCollectionStrings(TCollection* Collection, bool Pack, std::vector<std::string>* Errors) {
    if (!Collection) return;
    std::vector<std::string> failed;
    // Each string on its own: one that does not decode keeps its text with replacement
    // characters and is named, and the strings after it still unpack.
    auto conv = [&](int index, const TPropInfo* p, const std::string& s) {
        if (Pack) return PackHighBytes(s);
        bool replaced = false;
        std::string out = DecodeLegacyTextLossy(RestoreHighBytes(s), replaced);
        if (replaced)
            failed.push_back(ClassText::ItemTextNotGb18030(Collection->ItemClass()->ClassName(), index, p->Name));
        return out;
    };
    for (int i = 0; i < Collection->Count(); ++i) {
        TCollectionItem* item = Collection->Items(i);
        for (const TPropInfo* p : item->ClassType()->Properties()) {
            if (p->Kind() == tkString && p->SetStr) {
                SetStrProp(item, p, conv(i, p, GetStrProp(item, p)));
            } else if (p->Kind() == tkVariant && p->SetVar) {
                Variant v = GetVariantProp(item, p);
                if (v.IsString()) SetVariantProp(item, p, Variant(conv(i, p, v.StrValue())));
            }
        }
    }
    if (failed.empty()) return;
    // All strings are converted before this point. Without an Errors list, only the first message
    // is raised; with one, all messages are appended.
    if (!Errors) throw EReadError(failed.front());
    Errors->insert(Errors->end(), failed.begin(), failed.end());
}
