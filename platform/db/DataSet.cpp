// TDataSet: the record buffer, navigation, editing and the links of data-aware controls;
// TDataSource and TDataLink.
#include <algorithm>
#include <cstring>

#include "platform/db/DB.h"
#include "platform/db/DbTexts.h"
#include "platform/db/JetFunctions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"

ROVE_IMPLEMENT_CLASS(TDataSet)
ROVE_IMPLEMENT_CLASS(TDataSource)

// --- TDataLink -------------------------------------------------------------------------------

TDataLink::~TDataLink() { SetDataSource(nullptr); }

// Unlinks this link from its old source's list, every copy of the pointer, before joining the new
// one, so a link is in at most one source's list when only this method adds it; setting the same
// source again returns early and does not call ActiveChanged.
void TDataLink::SetDataSource(TDataSource* Value) {
    if (Value == FDataSource) return;
    if (FDataSource) {
        auto& links = FDataSource->FLinks;
        links.erase(std::remove(links.begin(), links.end(), this), links.end());
    }
    FDataSource = Value;
    if (Value) Value->FLinks.push_back(this);
    ActiveChanged();
}

// Null when the link has no source, or its source has no dataset.
TDataSet* TDataLink::DataSet() const { return FDataSource ? FDataSource->DataSet() : nullptr; }

// A link counts as active only when its source is enabled, has a dataset, and that dataset is
// open; a disabled source makes every one of its links inactive.
bool TDataLink::Active() const {
    return FDataSource && FDataSource->Enabled() && FDataSource->DataSet() &&
           FDataSource->DataSet()->Active();
}

// --- TDataSource -----------------------------------------------------------------------------

TDataSource::TDataSource(TComponent* AOwner) : TComponent(AOwner) {}

// Detaching from the dataset first takes this source out of the dataset's list and free
// notification, and tells the links. The links are then cut off by clearing their pointer directly
// rather than through SetDataSource, which would erase from FLinks while it is being walked.
TDataSource::~TDataSource() {
    SetDataSet(nullptr);
    for (TDataLink* link : std::vector<TDataLink*>(FLinks)) link->FDataSource = nullptr;
    FLinks.clear();
}

// Free notification makes Notification drop FDataSet when that dataset is freed. Links are told
// through a copy of FLinks, because an ActiveChanged handler may attach or detach links.
void TDataSource::SetDataSet(TDataSet* Value) {
    if (Value == FDataSet) return;
    if (FDataSet) {
        FDataSet->RemoveDataSource(this);
        FDataSet->RemoveFreeNotification(this);
    }
    FDataSet = Value;
    if (Value) {
        Value->AddDataSource(this);
        Value->FreeNotification(this);
    }
    for (TDataLink* link : std::vector<TDataLink*>(FLinks)) link->ActiveChanged();
}

// Disabling makes State report dsInactive and links report inactive, and NotifyLinks skips
// disabled sources, so their links get no data events until re-enabled.
void TDataSource::SetEnabled(bool Value) {
    if (FEnabled == Value) return;
    FEnabled = Value;
    for (TDataLink* link : std::vector<TDataLink*>(FLinks)) link->ActiveChanged();
}

TDataSetState TDataSource::State() const {
    return FDataSet && FEnabled ? FDataSet->State() : dsInactive;
}

// Only a browsing dataset is put into edit, and only when AutoEdit is set; in any other state this
// does nothing and raises nothing.
void TDataSource::Edit() {
    if (FAutoEdit && FDataSet && FDataSet->State() == dsBrowse) FDataSet->Edit();
}

// The dataset is being freed: forget it so no dangling pointer is kept.
void TDataSource::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FDataSet) SetDataSet(nullptr);
}

void TDataSource::DeclareProperties(TPropertyDecl<TDataSource>& d) {
    d.Property("AutoEdit", &TDataSource::AutoEdit, &TDataSource::SetAutoEdit).Default(true);
    d.Property("DataSet", &TDataSource::DataSet, &TDataSource::SetDataSet);
    d.Property("Enabled", &TDataSource::Enabled, &TDataSource::SetEnabled).Default(true);
}

// --- TDataSet: life ----------------------------------------------------------------------------

TDataSet::TDataSet(TComponent* AOwner) : TComponent(AOwner), FFieldDefs(this), FFields(this) {}

// The sources are cut off by clearing their pointer, not through SetDataSet, which would call
// RemoveDataSource on this list while it is walked. Their links then see Active false because
// DataSet() is null. Default fields are owned by FDefaultFields and freed by its clear, after
// FList drops its pointers to them; persistent fields are not owned here and are only unbound.
TDataSet::~TDataSet() {
    // Descendants close in their own destructors; what is left here is the buffer.
    FState = dsInactive;
    FRecords.clear();
    FStore.Clear();
    for (TDataSource* source : std::vector<TDataSource*>(FDataSources)) {
        source->FDataSet = nullptr;
        for (TDataLink* link : std::vector<TDataLink*>(source->FLinks)) link->ActiveChanged();
    }
    FDataSources.clear();
    FFields.FList.clear();
    FDefaultFields.clear();
    for (TField* f : FPersistentFields) {
        f->FDataSet = nullptr;
        f->FFieldNo = 0;
    }
    FPersistentFields.clear();
}

// With an empty name the text is raised as given; DatabaseError does not return, so the named form
// is reached only for a named dataset.
void TDataSet::Error(std::string_view Text) const {
    if (Name().empty()) DatabaseError(std::string(Text));
    DatabaseError(DbText::OfDataSet(Name(), Text));
}

void TDataSet::CheckActive() const {
    if (!Active()) Error(DbText::ClosedDataSet);
}

void TDataSet::CheckEditing() const {
    if (FState != dsEdit && FState != dsInsert) Error(DbText::NotEditing);
}

// While the component is being loaded the wanted state is only remembered; Loaded opens it once
// loading is over. Setting the current state again does nothing.
void TDataSet::SetActive(bool Value) {
    if (ComponentState().Contains(csLoading)) {
        FStreamedActive = Value;
        return;
    }
    if (Value == Active()) return;
    if (Value) DoOpen();
    else DoClose();
}

void TDataSet::Loaded() {
    TComponent::Loaded();
    // The flag is cleared before opening, so a failed Open does not leave it set for a later
    // Loaded.
    if (FStreamedActive) {
        FStreamedActive = false;
        Open();
    }
}

// The counter is static and shared by every dataset, so each change gets a number no other change
// of any dataset has; two datasets changing one after the other get, say, 7 and 8.
void TDataSet::ContentChanged() {
    static uint64_t versions = 0;
    FContentVersion = ++versions;
}

// The buffer is reset first. FAllFetched starts true, so a dataset whose InternalOpen reads every
// row at once is complete; it stays true unless InternalOpen or CreateFields clears it.
void TDataSet::DoOpen() {
    ContentChanged();
    FRecords.clear();
    FStore.Clear();
    FTailStart = 0;
    FTailRowIds.clear();
    FAllFetched = true;
    FFieldDefs.Clear();
    FModified = false;
    try {
        FState = dsBrowse;   // descendants add records while opening
        InternalOpen();
        CreateFields();
    } catch (...) {
        FState = dsInactive;
        FRecords.clear();
        FStore.Clear();
        DestroyFields();
        try {
            InternalClose();
        } catch (...) {
        }
        throw;
    }
    // An open that produced no rows yet but has more pending reads one batch, so the cursor and
    // Eof reflect real data.
    if (FRecords.empty() && !FAllFetched) FetchMore();
    FCurrent = FRecords.empty() ? -1 : 0;
    FBof = true;
    FEof = FRecords.empty();
    // Layout is announced before activity on open, and in the reverse order on close.
    DataEvent(TDataLinkEvent::LayoutChanged);
    DataEvent(TDataLinkEvent::ActiveChanged);
    AfterOpen(this);
    AfterScroll(this);
}

// A pending edit or insert is cancelled, not posted, so its changes are lost. Failures of
// InternalClose are ignored so that the buffer is always dropped and the dataset always ends
// inactive.
void TDataSet::DoClose() {
    if (FState == dsEdit || FState == dsInsert) Cancel();
    FState = dsInactive;
    try {
        InternalClose();
    } catch (...) {
    }
    ContentChanged();
    FRecords.clear();
    FStore.Clear();
    FTailStart = 0;
    FTailRowIds.clear();
    FCurrent = -1;
    FBof = FEof = true;
    DestroyFields();
    DataEvent(TDataLinkEvent::ActiveChanged);
    DataEvent(TDataLinkEvent::LayoutChanged);
}

// Persistent fields bind to the columns of their names; without them every column gets a
// default field of its type.
void TDataSet::CreateFields() {
    // FFieldNo is one-based: with defs [ID, Name], a persistent field named Name gets FFieldNo 2.
    // A name with no column raises, leaving FList partly filled; DoOpen's catch then calls
    // DestroyFields.
    FFields.FList.clear();
    FDefaultFields.clear();
    if (!FPersistentFields.empty()) {
        for (TField* f : FPersistentFields) {
            int index = FFieldDefs.IndexOf(f->FieldName());
            if (index < 0) Error(DbText::FieldNotFound(f->FieldName()));
            f->FFieldNo = index + 1;
            FFields.FList.push_back(f);
        }
        return;
    }
    for (int i = 0; i < FFieldDefs.Count(); ++i) {
        const TFieldDef& def = FFieldDefs[i];
        // The default field is made without an owner; the unique_ptr held in FDefaultFields is
        // what frees it.
        auto* field = static_cast<TField*>(FieldClassOf(def.DataType)->CreateInstance(nullptr));
        std::unique_ptr<TField> owned(field);
        field->FDataType = def.DataType;
        field->FFieldName = def.Name;
        field->FSize = def.Size;
        field->FFieldNo = def.FieldNo;
        field->FDataSet = this;
        field->FDefaultField = true;
        FFields.FList.push_back(field);
        FDefaultFields.push_back(std::move(owned));
    }
}

// Persistent fields survive but are unbound (FFieldNo 0), which ValueAt and DisplayTextAt treat as
// having no value.
void TDataSet::DestroyFields() {
    FFields.FList.clear();
    FDefaultFields.clear();
    for (TField* f : FPersistentFields) f->FFieldNo = 0;
}

// Links hear of a new layout only when the field was among the open dataset's fields.
void TDataSet::RemovePersistentField(TField* Field) {
    FPersistentFields.erase(std::remove(FPersistentFields.begin(), FPersistentFields.end(), Field),
                            FPersistentFields.end());
    auto& list = FFields.FList;
    auto it = std::find(list.begin(), list.end(), Field);
    if (it != list.end()) {
        list.erase(it);
        DataEvent(TDataLinkEvent::LayoutChanged);
    }
    Field->FFieldNo = 0;
}

// Only persistent fields owned by Root are passed; default fields are never listed.
void TDataSet::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
    for (TField* f : FPersistentFields)
        if (f->Owner() == Root) Proc(f);
}

void TDataSet::GetFieldNames(TStrings* List) {
    // The list's update ends however the listing ends: a query that cannot be described
    // throws from FieldDefs' Update, and a list left in its update would never again tell
    // the control showing it that its items changed.
    struct TUpdate {
        TStrings* L;
        explicit TUpdate(TStrings* AList) : L(AList) { L->BeginUpdate(); }
        ~TUpdate() { L->EndUpdate(); }
        TUpdate(const TUpdate&) = delete;
        TUpdate& operator=(const TUpdate&) = delete;
    } update(List);
    List->Clear();
    // An open dataset lists its current fields, a closed one its persistent fields, and otherwise
    // the columns FieldDefs describes without opening.
    if (Active()) {
        for (TField* f : FFields.FList) List->Add(f->FieldName());
    } else if (!FPersistentFields.empty()) {
        for (TField* f : FPersistentFields) List->Add(f->FieldName());
    } else {
        FFieldDefs.Update();
        for (int i = 0; i < FFieldDefs.Count(); ++i) List->Add(FFieldDefs[i].Name);
    }
}

void TDataSet::DeclareProperties(TPropertyDecl<TDataSet>& d) {
    d.Property("Active", &TDataSet::Active, &TDataSet::SetActive).Default(false);
    d.Event("AfterOpen", &TDataSet::AfterOpen);
    d.Event("BeforePost", &TDataSet::BeforePost);
    d.Event("AfterPost", &TDataSet::AfterPost);
    d.Event("AfterDelete", &TDataSet::AfterDelete);
    d.Event("AfterScroll", &TDataSet::AfterScroll);
}

// --- Records ---------------------------------------------------------------------------------

const char* TRecordStore::Add(std::string_view Bytes) {
    // An empty record takes no space: the result is null.
    if (Bytes.empty()) return nullptr;
    unsigned char length[10];
    size_t lengthSize = 0;
    // The length is written seven bits at a time, low bits first, with the high bit set on every
    // byte but the last: 300 becomes 0xAC 0x02. Ten bytes hold any 64-bit length.
    for (size_t n = Bytes.size();; n >>= 7) {
        length[lengthSize++] = static_cast<unsigned char>((n & 0x7F) | (n > 0x7F ? 0x80 : 0));
        if (n <= 0x7F) break;
    }
    const size_t size = lengthSize + Bytes.size();
    char* at;
    // A record of more than a quarter block gets a block of its own; the current block
    // stays for the next ones.
    if (size > kBlockSize / 4) {
        FBlocks.push_back(std::make_unique<char[]>(size));
        at = FBlocks.back().get();
    } else {
        // The rest of the current block is abandoned when a new one is needed. Blocks never move
        // once allocated, so each returned pointer stays valid until Clear.
        if (size > FLeft) {
            FBlocks.push_back(std::make_unique<char[]>(kBlockSize));
            FFree = FBlocks.back().get();
            FLeft = kBlockSize;
        }
        at = FFree;
        FFree += size;
        FLeft -= size;
    }
    std::memcpy(at, length, lengthSize);
    std::memcpy(at + lengthSize, Bytes.data(), Bytes.size());
    return at;
}

// Clear frees every block, so every pointer that Add returned dangles; FRecords must be cleared
// with it, as DoOpen, DoClose and the destructor do.
void TRecordStore::Clear() {
    FBlocks.clear();
    FFree = nullptr;
    FLeft = 0;
}

// The bytes are copied into the TRecord, so the copy does not depend on the store.
TRecord TDataSet::CopyOf(const TStoredRecord& Record) const {
    TRecord r;
    r.Data = std::string(Record.Bytes());
    r.RowId = Record.RowId;
    r.Serial = Record.Serial;
    return r;
}

TStoredRecord TDataSet::Store(std::string_view Data, int64_t RowId, uint64_t Serial) {
    TStoredRecord r;
    r.Data = FStore.Add(Data);
    r.RowId = RowId;
    r.Serial = Serial;
    return r;
}

TStoredRecord TDataSet::Store(const TRecord& Record) { return Store(Record.Data, Record.RowId, Record.Serial); }

// Appending during a full read: the new record ends the read part, so no tail stands after it.
void TDataSet::AddRecord(std::string_view Data, int64_t RowId) {
    FRecords.push_back(Store(Data, RowId, FNextSerial++));
    FTailStart = FRecords.size();
}

// A fetched row goes just before the tail of records posted while not everything was read. With
// [a, b, x], x posted and FTailStart 2, fetched c gives [a, b, c, x] and FTailStart 3, and a
// cursor on x moves from 2 to 3.
void TDataSet::AddFetchedRecord(std::string_view Data, int64_t RowId) {
    const TStoredRecord r = Store(Data, RowId, FNextSerial++);
    FRecords.insert(FRecords.begin() + static_cast<ptrdiff_t>(FTailStart), r);
    if (FCurrent >= static_cast<int>(FTailStart)) ++FCurrent;
    ++FTailStart;
}

// A linear search over the row ids of records posted while not everything was read.
bool TDataSet::InFetchedTail(int64_t RowId) const {
    return std::find(FTailRowIds.begin(), FTailRowIds.end(), RowId) != FTailRowIds.end();
}

// True when rows were added or more remain. Once InternalFetch reports no more, the tail dissolves
// into the read part: its row ids are forgotten and FTailStart marks the end.
bool TDataSet::FetchMore() {
    if (FAllFetched) return false;
    size_t before = FRecords.size();
    bool more = InternalFetch();
    if (!more) {
        FAllFetched = true;
        FTailRowIds.clear();
        FTailStart = FRecords.size();
    }
    return FRecords.size() > before || more;
}

void TDataSet::FetchAll() {
    while (!FAllFetched) FetchMore();
}

// Records appended while not everything was read stand after all unread ones: moving from
// the read part towards them reads on first, and moving back from them reads everything.
void TDataSet::FetchThrough(int Index) {
    while (!FAllFetched && Index >= static_cast<int>(FTailStart)) FetchMore();
}

// Moving back from a tail record would otherwise skip the unread rows that stand before it, so
// everything is read first.
void TDataSet::FetchBefore() {
    if (!FAllFetched && FCurrent >= static_cast<int>(FTailStart)) FetchAll();
}

// While editing, values come from the edit buffer, and a column outside it, including FieldNo 0,
// reads Null. Otherwise column FieldNo - 1 is decoded from the current stored record.
Variant TDataSet::GetColumnValue(int FieldNo) const {
    size_t column = static_cast<size_t>(FieldNo - 1);
    if (FState == dsEdit || FState == dsInsert) {
        if (column < FEditValues.size()) return FEditValues[column];
        return Variant::Null();
    }
    if (FState == dsInactive || FCurrent < 0) return Variant::Null();
    return RecordCodec::Get(FRecords[static_cast<size_t>(FCurrent)].Bytes(), FieldNo - 1);
}

// The column is marked changed so that InternalPost learns which values were set, and FModified
// makes CheckBrowseMode post rather than cancel.
void TDataSet::SetColumnValue(TField* Field, Variant Stored) {
    CheckEditing();
    if (Field->ReadOnly()) Error(DbText::FieldReadOnly(Field->FieldName()));
    size_t column = static_cast<size_t>(Field->FieldNo() - 1);
    if (column >= FEditValues.size()) Error(DbText::FieldNotFound(Field->FieldName()));
    FEditValues[column] = std::move(Stored);
    FEditChanged[column] = true;
    FModified = true;
    DataEvent(TDataLinkEvent::RecordChanged, Field);
}

// --- Navigation ------------------------------------------------------------------------------

void TDataSet::CheckBrowseMode() {
    // UpdateData first lets controls write their pending text into the edit buffer. Any navigation
    // therefore posts a modified edit, or cancels an unmodified one, before moving.
    CheckActive();
    if (FState == dsEdit || FState == dsInsert) {
        DataEvent(TDataLinkEvent::UpdateData);
        if (FModified) Post();
        else Cancel();
    }
}

// Links get the signed distance: moving from index 2 to 5 reports 3.
void TDataSet::MoveTo(int Index, bool Scrolled) {
    int old = FCurrent;
    FCurrent = Index;
    if (Scrolled && old != FCurrent) DataEvent(TDataLinkEvent::Scrolled, nullptr, FCurrent - old);
}

// Only one batch is read, and only when nothing is buffered; First never reads the whole result.
void TDataSet::First() {
    CheckBrowseMode();
    if (FRecords.empty()) FetchMore();
    MoveTo(FRecords.empty() ? -1 : 0, true);
    FBof = true;
    FEof = FRecords.empty();
    AfterScroll(this);
}

void TDataSet::Next() {
    CheckBrowseMode();
    // Before moving from the read part, the next unread row is read, so the step lands on it
    // rather than on a tail record.
    if (FCurrent < static_cast<int>(FTailStart)) FetchThrough(FCurrent + 1);
    if (FCurrent + 1 < static_cast<int>(FRecords.size())) {
        MoveTo(FCurrent + 1, true);
        FBof = false;
        FEof = false;
    } else {
        // At the last record the position stays and only Eof is set; AfterScroll still fires.
        FEof = true;
    }
    AfterScroll(this);
}

void TDataSet::Prior() {
    CheckBrowseMode();
    FetchBefore();
    if (FCurrent > 0) {
        MoveTo(FCurrent - 1, true);
        FBof = false;
        FEof = false;
    } else {
        FBof = true;
    }
    AfterScroll(this);
}

// On an empty dataset the cursor becomes -1 and both Bof and Eof are set.
void TDataSet::Last() {
    CheckBrowseMode();
    FetchAll();
    MoveTo(static_cast<int>(FRecords.size()) - 1, true);
    FEof = true;
    FBof = FRecords.empty();
    AfterScroll(this);
}

// Steps one record at a time and returns the signed count actually moved: at index 3 of five
// records, MoveBy(5) moves once to index 4, sets Eof and returns 1. Links get one Scrolled event
// with the whole distance.
int TDataSet::MoveBy(int Distance) {
    CheckBrowseMode();
    int moved = 0;
    int start = FCurrent;
    if (Distance < 0) FetchBefore();
    while (Distance > 0) {
        if (FCurrent < static_cast<int>(FTailStart)) FetchThrough(FCurrent + 1);
        if (FCurrent + 1 >= static_cast<int>(FRecords.size())) {
            FEof = true;
            break;
        }
        ++FCurrent;
        ++moved;
        --Distance;
        FBof = false;
        FEof = false;
    }
    while (Distance < 0) {
        if (FCurrent <= 0) {
            FBof = true;
            break;
        }
        --FCurrent;
        --moved;
        ++Distance;
        FBof = false;
        FEof = false;
    }
    if (FCurrent != start) DataEvent(TDataLinkEvent::Scrolled, nullptr, FCurrent - start);
    AfterScroll(this);
    return moved;
}

// One-based. During an insert it is the insert position; an insert into an empty dataset still
// reads 0, because FCurrent is -1.
int TDataSet::RecNo() const {
    if (!Active() || FCurrent < 0) return 0;
    if (FState == dsInsert) return FInsertIndex + 1;
    return FCurrent + 1;
}

// Everything is read only when the number lies beyond the read part; a number outside 1..count is
// ignored without error or event.
void TDataSet::SetRecNo(int Value) {
    CheckBrowseMode();
    if (Value > static_cast<int>(FTailStart)) FetchAll();
    if (Value < 1 || Value > static_cast<int>(FRecords.size())) return;
    MoveTo(Value - 1, true);
    FBof = FEof = false;
    AfterScroll(this);
}

// Rows not read yet are counted by the descendant's InternalPendingCount without reading them; the
// sum is truncated to int.
int TDataSet::RecordCount() {
    CheckActive();
    int64_t count = static_cast<int64_t>(FRecords.size());
    if (!FAllFetched) count += InternalPendingCount();
    return static_cast<int>(count);
}

// Reads any record without moving the cursor, reading through the requested row first. Unbound or
// foreign fields and rows past the end give Null. The stored record is read, not the edit buffer.
Variant TDataSet::ValueAt(int RecNo, const TField* Field) {
    CheckActive();
    if (RecNo < 1 || !Field || Field->DataSet() != this || Field->FieldNo() <= 0) return Variant::Null();
    FetchThrough(RecNo - 1);
    if (RecNo > static_cast<int>(FRecords.size())) return Variant::Null();
    return Field->FromStorage(RecordCodec::Get(FRecords[static_cast<size_t>(RecNo - 1)].Bytes(), Field->FieldNo() - 1));
}

std::string TDataSet::DisplayTextAt(int RecNo, const TField* Field) {
    CheckActive();
    if (RecNo < 1 || !Field || Field->DataSet() != this || Field->FieldNo() <= 0) return "";
    FetchThrough(RecNo - 1);
    if (RecNo > static_cast<int>(FRecords.size())) return "";
    return Field->DisplayTextOf(RecordCodec::Get(FRecords[static_cast<size_t>(RecNo - 1)].Bytes(), Field->FieldNo() - 1));
}

// A pending insert counts as a record, even with nothing stored.
bool TDataSet::IsEmpty() {
    CheckActive();
    if (FState == dsInsert) return false;
    if (FRecords.empty()) FetchMore();
    return FRecords.empty();
}

// --- Bookmarks -------------------------------------------------------------------------------

TBookmark TDataSet::GetBookmark() const {
    // A bookmark holds the record's serial and its index at the time as a hint; with no current
    // record it is null.
    if (!Active() || FCurrent < 0 || FCurrent >= static_cast<int>(FRecords.size())) return nullptr;
    return std::make_shared<const TBookmarkData>(
        TBookmarkData{FRecords[static_cast<size_t>(FCurrent)].Serial, FCurrent});
}

// The hint is tried first; otherwise a linear search by serial updates the hint in place. An edit
// stores the record again with its old serial, so bookmarks survive edits; after a delete no
// record carries it.
int TDataSet::FindBookmark(const TBookmark& Bookmark) const {
    if (!Bookmark || !Active()) return -1;
    int hint = Bookmark->Hint;
    if (hint >= 0 && hint < static_cast<int>(FRecords.size()) &&
        FRecords[static_cast<size_t>(hint)].Serial == Bookmark->Serial)
        return hint;
    for (size_t i = 0; i < FRecords.size(); ++i)
        if (FRecords[i].Serial == Bookmark->Serial) {
            Bookmark->Hint = static_cast<int>(i);
            return static_cast<int>(i);
        }
    return -1;
}

void TDataSet::GotoBookmark(const TBookmark& Bookmark) {
    CheckBrowseMode();
    int index = FindBookmark(Bookmark);
    if (index < 0) Error(DbText::RecordNotFound);
    MoveTo(index, true);
    FBof = FEof = false;
    AfterScroll(this);
}

bool TDataSet::BookmarkValid(const TBookmark& Bookmark) const { return FindBookmark(Bookmark) >= 0; }

// Null bookmarks sort first. Otherwise records are compared by their current positions; a bookmark
// whose record is gone finds -1 and sorts before every found one.
int TDataSet::CompareBookmarks(const TBookmark& A, const TBookmark& B) const {
    if (!A && !B) return 0;
    if (!A) return -1;
    if (!B) return 1;
    if (A->Serial == B->Serial) return 0;
    int a = FindBookmark(A), b = FindBookmark(B);
    return a < b ? -1 : a > b ? 1 : 0;
}

// --- Locate ----------------------------------------------------------------------------------

namespace {

bool StartsWithText(std::string_view s, std::string_view prefix, bool ignoreCase) {
    if (prefix.size() > s.size()) return false;
    return ignoreCase ? SameText(s.substr(0, prefix.size()), prefix) : s.substr(0, prefix.size()) == prefix;
}

// A key value as a number of the field's kind; false when it is none.
bool KeyNumber(const TField* field, const Variant& key, double& value) {
    // A text key on a date field is parsed as Jet date text; any other text key is trimmed and
    // parsed as a number.
    if (key.IsString()) {
        if (IsDateFieldType(field->DataType())) return TryJetTextToDate(key.StrValue(), value);
        return TryStrToFloat(Trim(key.StrValue()), value);
    }
    // Non-text keys are converted; a failed conversion makes the key match nothing, rather than
    // raising.
    try {
        value = key.AsDouble();
        return true;
    } catch (const Exception&) {
        return false;
    }
}

}  // namespace

bool TDataSet::MatchesKeys(int Index, const std::vector<TField*>& Keys,
                           const std::vector<Variant>& Values, TLocateOptions Options) const {
    const std::string_view data = FRecords[static_cast<size_t>(Index)].Bytes();
    for (size_t k = 0; k < Keys.size(); ++k) {
        const TField* field = Keys[k];
        const Variant& key = Values[k];
        Variant value = field->FromStorage(RecordCodec::Get(data, field->FieldNo() - 1));
        // A null or empty key matches only a null value, and a null value matches only such a key.
        if (key.IsNull() || key.IsEmpty()) {
            if (!value.IsNull()) return false;
            continue;
        }
        if (value.IsNull()) return false;
        // Text comparison is used when the field is a string type or its value is text;
        // loPartialKey matches a prefix, and loCaseInsensitive applies to both forms.
        if (IsStringFieldType(field->DataType()) || value.IsString()) {
            std::string text = value.AsString();
            std::string wanted = VarToStr(key);
            bool ignoreCase = Options.Contains(loCaseInsensitive);
            if (Options.Contains(loPartialKey)) {
                if (!StartsWithText(text, wanted, ignoreCase)) return false;
            } else if (ignoreCase ? !SameText(text, wanted) : text != wanted) {
                return false;
            }
            continue;
        }
        if (value.IsBoolean()) {
            bool b;
            try {
                b = key.AsBoolean();
            } catch (const Exception&) {
                return false;
            }
            if (b != value.BoolValue()) return false;
            continue;
        }
        double wanted;
        // Numbers must be exactly equal as doubles.
        if (!KeyNumber(field, key, wanted) || value.AsDouble() != wanted) return false;
    }
    return true;
}

// Pending edits are posted or cancelled first. Names are split at ';' and trimmed, and empty names
// are skipped: "ID; Name;" gives ID and Name.
bool TDataSet::Locate(std::string_view KeyFields, const Variant& KeyValues, TLocateOptions Options) {
    CheckBrowseMode();
    std::vector<TField*> keys;
    size_t start = 0;
    while (start <= KeyFields.size()) {
        size_t end = KeyFields.find(';', start);
        if (end == std::string_view::npos) end = KeyFields.size();
        std::string name = Trim(KeyFields.substr(start, end - start));
        if (!name.empty()) keys.push_back(FieldByName(name));
        start = end + 1;
    }
    if (keys.empty()) return false;
    std::vector<Variant> values;
    // An array key gives one value per element, from its low to its high bound; any other value is
    // a single key.
    if (KeyValues.IsArray()) {
        int low = VarArrayLowBound(KeyValues, 1), high = VarArrayHighBound(KeyValues, 1);
        for (int i = low; i <= high; ++i) values.push_back(KeyValues.GetElement({i}));
    } else {
        values.push_back(KeyValues);
    }
    // Each key field needs exactly one value: two fields with a single non-array value raise.
    if (values.size() != keys.size()) Error(DbText::KeyValuesCount);
    // The search reads rows one at a time as it goes, so a match near the start reads little. With
    // no match it returns false and leaves the cursor where it was.
    for (int i = 0;; ++i) {
        FetchThrough(i);
        if (i >= static_cast<int>(FRecords.size())) return false;
        if (MatchesKeys(i, keys, values, Options)) {
            MoveTo(i, true);
            FBof = FEof = false;
            AfterScroll(this);
            return true;
        }
    }
}

// --- Editing ---------------------------------------------------------------------------------

bool TDataSet::CanModify() const { return Active() && InternalCanModify(); }

// Links hear of editing only on a real change of state.
void TDataSet::SetState(TDataSetState Value) {
    if (FState == Value) return;
    FState = Value;
    DataEvent(TDataLinkEvent::EditingChanged);
}

// One slot per column in FieldDefs. An insert, or an edit with no current record, starts with
// every value Null; an edit starts from the current record's decoded values. No column starts as
// changed.
void TDataSet::BeginEditBuffer(bool Inserting) {
    size_t columns = static_cast<size_t>(FFieldDefs.Count());
    if (Inserting || FCurrent < 0)
        FEditValues.assign(columns, Variant::Null());
    else
        FEditValues = RecordCodec::GetAll(FRecords[static_cast<size_t>(FCurrent)].Bytes(),
                                          static_cast<int>(columns));
    FEditChanged.assign(columns, false);
    FModified = false;
}

// The insert position is past every buffered record.
void TDataSet::Append() {
    CheckBrowseMode();
    if (!CanModify()) Error(DbText::ReadOnlyDataSet);
    BeginEditBuffer(true);
    FInsertIndex = static_cast<int>(FRecords.size());
    SetState(dsInsert);
    DataEvent(TDataLinkEvent::DataSetChanged);
}

// The insert position is the current record, or 0 on an empty dataset.
void TDataSet::Insert() {
    CheckBrowseMode();
    if (!CanModify()) Error(DbText::ReadOnlyDataSet);
    BeginEditBuffer(true);
    FInsertIndex = FCurrent < 0 ? 0 : FCurrent;
    SetState(dsInsert);
    DataEvent(TDataLinkEvent::DataSetChanged);
}

// Already editing does nothing. An empty dataset turns Edit into Insert.
void TDataSet::Edit() {
    if (FState == dsEdit || FState == dsInsert) return;
    CheckActive();
    if (!CanModify()) Error(DbText::ReadOnlyDataSet);
    if (IsEmpty()) {
        Insert();
        return;
    }
    BeginEditBuffer(false);
    SetState(dsEdit);
}

// Controls write their pending text even when the dataset is not editing, after which nothing more
// happens.
void TDataSet::Post() {
    DataEvent(TDataLinkEvent::UpdateData);
    if (FState != dsEdit && FState != dsInsert) return;
    BeforePost(this);
    bool inserting = FState == dsInsert;
    TRecord record;
    // An edit passes a copy of the current record, with its row id and serial, and stores whatever
    // InternalPost leaves in it, so the serial is kept.
    if (!inserting) record = CopyOf(FRecords[static_cast<size_t>(FCurrent)]);
    // A write the database refused (another program's lock, a full disk, a constraint) has
    // stored nothing: the pending insert or edit goes, so that nothing is left for the next
    // navigation or Append to post behind the caller's back, and a second try writes once.
    try {
        InternalPost(record, FEditValues, FEditChanged, inserting);
    } catch (...) {
        Cancel();
        throw;
    }
    // An insert gets a fresh serial. Its position is clamped to the buffer, and while rows remain
    // unread its row id is remembered as a tail record. Appending at the end of the read part
    // leaves FTailStart in place, so with 100 read rows the record at index 100 becomes the tail.
    if (inserting) {
        record.Serial = FNextSerial++;
        size_t at = static_cast<size_t>(std::clamp(FInsertIndex, 0, static_cast<int>(FRecords.size())));
        FRecords.insert(FRecords.begin() + static_cast<ptrdiff_t>(at), Store(record));
        if (!FAllFetched) {
            FTailRowIds.push_back(FRecords[at].RowId);
            if (at < FTailStart) ++FTailStart;
        } else {
            FTailStart = FRecords.size();
        }
        FCurrent = static_cast<int>(at);
    } else {
        FRecords[static_cast<size_t>(FCurrent)] = Store(record);
    }
    ContentChanged();
    FEditValues.clear();
    FEditChanged.clear();
    FModified = false;
    FBof = FEof = false;
    SetState(dsBrowse);
    DataEvent(TDataLinkEvent::DataSetChanged);
    AfterPost(this);
}

// After a cancelled insert the cursor is back on the record it was on, hence AfterScroll.
void TDataSet::Cancel() {
    if (FState != dsEdit && FState != dsInsert) return;
    bool inserting = FState == dsInsert;
    FEditValues.clear();
    FEditChanged.clear();
    FModified = false;
    SetState(dsBrowse);
    DataEvent(TDataLinkEvent::DataSetChanged);
    if (inserting) AfterScroll(this);
}

// Deleting the last record leaves the new last record current with Eof set, so a loop
// "while not Eof: ...; Delete" ends instead of visiting a record twice.
void TDataSet::Delete() {
    // A pending insert is only cancelled, nothing is deleted. A pending edit is discarded and the
    // record is then deleted.
    CheckActive();
    if (FState == dsInsert) {
        Cancel();
        return;
    }
    if (FState == dsEdit) Cancel();
    if (FCurrent < 0) Error(DbText::EmptyDataSet);
    if (!CanModify()) Error(DbText::ReadOnlyDataSet);
    {
        TRecord record = CopyOf(FRecords[static_cast<size_t>(FCurrent)]);
        // The descendant deletes first, so a refused delete leaves the buffer untouched.
        InternalDelete(record);
    }
    size_t at = static_cast<size_t>(FCurrent);
    FRecords.erase(FRecords.begin() + static_cast<ptrdiff_t>(at));
    ContentChanged();
    // If the removed record was the last read one and rows remain unread, the next unread row is
    // read into its place rather than a tail record moving up: with 100 read rows, deleting index
    // 99 leaves FTailStart 99 and reads row 99.
    if (at < FTailStart) --FTailStart;
    if (at == FTailStart) FetchThrough(static_cast<int>(at));
    bool wasLast = at >= FRecords.size();
    if (FRecords.empty()) {
        FCurrent = -1;
        FBof = FEof = true;
    } else if (wasLast) {
        FCurrent = static_cast<int>(FRecords.size()) - 1;
        FEof = true;
        FBof = false;
    } else {
        FEof = false;
        FBof = FCurrent == 0;
    }
    DataEvent(TDataLinkEvent::DataSetChanged);
    AfterDelete(this);
    AfterScroll(this);
}

// --- Controls --------------------------------------------------------------------------------

void TDataSet::DisableControls() { ++FDisableCount; }

// Calls nest, and an unmatched call does nothing. Only the outermost call replays the remembered
// activity and layout changes, each once, and then one DataSetChanged covering every dropped
// scroll and record change.
void TDataSet::EnableControls() {
    if (FDisableCount == 0) return;
    if (--FDisableCount > 0) return;
    if (FPendingActive) NotifyLinks(TDataLinkEvent::ActiveChanged, nullptr, 0);
    if (FPendingLayout) NotifyLinks(TDataLinkEvent::LayoutChanged, nullptr, 0);
    FPendingActive = FPendingLayout = false;
    if (Active()) NotifyLinks(TDataLinkEvent::DataSetChanged, nullptr, 0);
}

void TDataSet::DataEvent(TDataLinkEvent Event, TField* Field, int Info) {
    // UpdateData always goes through, so Post and navigation still collect pending edits from
    // controls while they are disabled; other events are dropped, and only activity and layout
    // changes are remembered.
    if (FDisableCount > 0 && Event != TDataLinkEvent::UpdateData) {
        if (Event == TDataLinkEvent::ActiveChanged) FPendingActive = true;
        if (Event == TDataLinkEvent::LayoutChanged) FPendingLayout = true;
        return;
    }
    NotifyLinks(Event, Field, Info);
}

void TDataSet::NotifyLinks(TDataLinkEvent Event, TField* Field, int Info) {
    // Both lists are copied, because handlers may attach or detach sources and links while being
    // told.
    for (TDataSource* source : std::vector<TDataSource*>(FDataSources)) {
        if (!source->Enabled()) continue;
        for (TDataLink* link : std::vector<TDataLink*>(source->FLinks)) {
            switch (Event) {
            case TDataLinkEvent::ActiveChanged: link->ActiveChanged(); break;
            case TDataLinkEvent::DataSetChanged: link->DataSetChanged(); break;
            case TDataLinkEvent::Scrolled: link->DataSetScrolled(Info); break;
            case TDataLinkEvent::RecordChanged: link->RecordChanged(Field); break;
            case TDataLinkEvent::LayoutChanged: link->LayoutChanged(); break;
            case TDataLinkEvent::EditingChanged: link->EditingChanged(); break;
            case TDataLinkEvent::UpdateData: link->UpdateData(); break;
            }
        }
    }
}

// No duplicate check here; TDataSource::SetDataSet adds a source only when its dataset changes.
void TDataSet::AddDataSource(TDataSource* Source) { FDataSources.push_back(Source); }

void TDataSet::RemoveDataSource(TDataSource* Source) {
    FDataSources.erase(std::remove(FDataSources.begin(), FDataSources.end(), Source),
                       FDataSources.end());
}
