// Report datasets.
#include "report/DataSet.h"

#include <algorithm>

#include "platform/graphics/Graphics.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Streams.h"
#include "platform/ui/Forms.h"
#include "report/Images.h"
#include "report/Report.h"
#include "report/Resources.h"

ROVE_IMPLEMENT_CLASS(TfrxDataSet)
ROVE_IMPLEMENT_CLASS(TfrxUserDataSet)
ROVE_IMPLEMENT_CLASS(TfrxCustomDBDataSet)
ROVE_IMPLEMENT_CLASS(TfrxDBDataset)

namespace {
// A function-local static is built on its first call, so a dataset constructed during static
// initialisation still finds the list ready.
std::vector<TfrxDataSet*>& DataSetList() {
    static std::vector<TfrxDataSet*> list;
    return list;
}
}  // namespace

const std::vector<TfrxDataSet*>& frxDataSets() { return DataSetList(); }

// --- TfrxDataSet ---------------------------------------------------------------------------

TfrxDataSet::TfrxDataSet(TComponent* AOwner) : TfrxDialogComponent(AOwner) {
    // Every dataset adds itself here and the destructor takes it out, so frxFindDataSet and
    // frxGetDataSetList only walk datasets that are still alive.
    DataSetList().push_back(this);
}

// Erase-remove drops every entry for this pointer. When the owner is a TfrxReport, the report is
// also told to Forget it, so its dataset list keeps no pointer to a destroyed object.
TfrxDataSet::~TfrxDataSet() {
    frxDataSetNamesChanged();
    auto& list = DataSetList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (TfrxReport* r = dynamic_cast<TfrxReport*>(Owner())) r->DataSets()->Forget(this);
}

void TfrxDataSet::DeclareProperties(TPropertyDecl<TfrxDataSet>& d) {
    using T = TfrxDataSet;
    // These defaults match the member initialisers. UserName is declared with SetUserName as its
    // setter, so values set through the property are checked for blanks.
    d.Property("Enabled", &T::Enabled, &T::Enabled).Default(true);
    d.Property("RangeBegin", &T::RangeBegin, &T::RangeBegin).Default(rbFirst);
    d.Property("RangeEnd", &T::RangeEnd, &T::RangeEnd).Default(reLast);
    d.Property("RangeEndCount", &T::RangeEndCount, &T::RangeEndCount).Default(0);
    d.Property("UserName", &T::UserName, &T::SetUserName);
    d.Event("OnCheckEOF", &T::OnCheckEOF);
    d.Event("OnFirst", &T::OnFirst);
    d.Event("OnNext", &T::OnNext);
    d.Event("OnPrior", &T::OnPrior);
}

// The old name is read before the base rename so the user name can follow it. For example, name
// "Q1" with user name "Q1" renamed to "Q2" gives user name "Q2", while user name "Customers" stays
// as it is.
void TfrxDataSet::SetName(const std::string& NewName) {
    frxDataSetNamesChanged();
    const std::string old = Name();
    TfrxDialogComponent::SetName(NewName);
    if (FUserName.empty() || FUserName == old) FUserName = NewName;
}

// Trimming is only used for the check: " Orders " is stored with its spaces.
void TfrxDataSet::SetUserName(const std::string& Value) {
    if (Trim(Value).empty()) throw EfrxError(frxResources().Get("prInvProp"));
    frxDataSetNamesChanged();
    FUserName = Value;
}

// These base answers are used when a subclass gives none: empty text, width 10, numeric type and a
// Null value.
std::string TfrxDataSet::GetDisplayText(const std::string&) { return {}; }
int TfrxDataSet::GetDisplayWidth(const std::string&) { return 10; }
TfrxFieldType TfrxDataSet::GetFieldType(const std::string&) { return fftNumeric; }
Variant TfrxDataSet::GetValue(const std::string&) { return Variant::Null(); }

void TfrxDataSet::Open() { OnOpen(this); }
void TfrxDataSet::Close() { OnClose(this); }

// The counter is reset before OnFirst fires, so the handler sees record 0.
void TfrxDataSet::First() {
    FRecNo = 0;
    OnFirst(this);
}

// The counter always advances, but OnNext is skipped once a count range is used up. With reCount
// and RangeEndCount 3, the calls go First to 0, then Next to 1 and 2 with OnNext, then Next to 3
// without it, and Eof turns true: three records.
void TfrxDataSet::Next() {
    ++FRecNo;
    if (RangeEnd == reCount && FRecNo >= RangeEndCount) return;
    OnNext(this);
}

// There is no lower bound here, so the counter can go below zero.
void TfrxDataSet::Prior() {
    --FRecNo;
    OnPrior(this);
}

// Only a count range yields true on its own. Under reLast or reCurrent the starting result is
// false, and only OnCheckEOF can change it.
bool TfrxDataSet::Eof() {
    bool result = RangeEnd == reCount && FRecNo >= RangeEndCount;
    OnCheckEOF(this, result);
    return result;
}

void TfrxDataSet::GetFieldList(TStrings* List) { List->Clear(); }

// The whole field list is rebuilt through the virtual GetFieldList on each call.
bool TfrxDataSet::HasField(const std::string& Name) {
    TStringList list;
    GetFieldList(&list);
    return list.IndexOf(Name) >= 0;
}

// --- TfrxUserDataSet -----------------------------------------------------------------------

TfrxUserDataSet::TfrxUserDataSet(TComponent* AOwner)
    : TfrxDataSet(AOwner), FFields(std::make_unique<TStringList>()) {
    DropIcon();
}

TfrxUserDataSet::~TfrxUserDataSet() = default;

void TfrxUserDataSet::DeclareProperties(TPropertyDecl<TfrxUserDataSet>& d) {
    d.Property("Fields", &TfrxUserDataSet::Fields);
    d.Event("OnGetValue", &TfrxUserDataSet::OnGetValue);
}

// The lines are copied into the list this dataset owns, so the caller keeps ownership of Value.
void TfrxUserDataSet::SetFields(TStringList* Value) { FFields->Assign(*Value); }
void TfrxUserDataSet::GetFieldList(TStrings* List) { List->Assign(*FFields); }
int TfrxUserDataSet::FieldsCount() { return FFields->Count(); }

// The value starts as Null, so a handler that leaves it untouched yields Null.
Variant TfrxUserDataSet::GetValue(const std::string& Index) {
    Variant v = Variant::Null();
    OnGetValue(Index, v);
    return v;
}

std::string TfrxUserDataSet::GetDisplayText(const std::string& Index) {
    // Without a handler the text is empty and GetValue is never called.
    if (!OnGetValue.Assigned()) return {};
    return VarToStr(GetValue(Index));
}

// --- TfrxCustomDBDataSet -------------------------------------------------------------------

TfrxCustomDBDataSet::TfrxCustomDBDataSet(TComponent* AOwner)
    : TfrxDataSet(AOwner), FFields(std::make_unique<TStringList>()),
      FFieldAliases(std::make_unique<TStringList>()) {
    // The table is kept sorted so TableField can use Find. With dupIgnore, a second entry of the
    // same report name is dropped and the first field object stays.
    FFields->SetSorted(true);
    FFields->SetDuplicates(dupIgnore);
}

TfrxCustomDBDataSet::~TfrxCustomDBDataSet() = default;

void TfrxCustomDBDataSet::DeclareProperties(TPropertyDecl<TfrxCustomDBDataSet>& d) {
    using T = TfrxCustomDBDataSet;
    d.Property("CloseDataSource", &T::CloseDataSource, &T::CloseDataSource).Default(false);
    d.Property("FieldAliases", &T::FieldAliases);
    d.Property("OpenDataSource", &T::OpenDataSource, &T::OpenDataSource).Default(true);
    d.Event("OnClose", &T::OnClose);
    d.Event("OnOpen", &T::OnOpen);
}

void TfrxCustomDBDataSet::SetFieldAliases(TStringList* Value) { FFieldAliases->Assign(*Value); }

// Lines without '=' are skipped and the first match wins. With "CUST_NAME=Customer", "customer"
// gives "CUST_NAME", while "Other" comes back unchanged.
std::string TfrxCustomDBDataSet::ConvertAlias(const std::string& Name) const {
    for (int i = 0; i < FFieldAliases->Count(); ++i) {
        const std::string& line = (*FFieldAliases)[i];
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        if (SameText(std::string_view(line).substr(eq + 1), Name)) return line.substr(0, eq);
    }
    return Name;
}

// The count comes from a freshly built field list: the alias names when there are aliases,
// otherwise the dataset's own field names.
int TfrxCustomDBDataSet::FieldsCount() {
    TStringList list;
    GetFieldList(&list);
    return list.Count();
}

// --- TfrxDBDataset -------------------------------------------------------------------------

TfrxDBDataset::TfrxDBDataset(TComponent* AOwner) : TfrxCustomDBDataSet(AOwner) { SetImageIndex(frxObject::DBDataSet); }

// FHooked is only non-null while the hooked dataset is alive, because Notification clears it on
// removal. The saved AfterOpen is therefore only restored on a live object.
TfrxDBDataset::~TfrxDBDataset() {
    if (FHooked) {
        FHooked->AfterOpen = FSaveOpenEvent;
        FHooked = nullptr;
    }
}

void TfrxDBDataset::DeclareProperties(TPropertyDecl<TfrxDBDataset>& d) {
    d.Property("DataSet", &TfrxDBDataset::DataSet, &TfrxDBDataset::SetDataSet);
    d.Property("DataSource", &TfrxDBDataset::DataSource, &TfrxDBDataset::SetDataSource);
}

// DataSet and DataSource exclude each other: a non-null dataset clears the data source. Setting
// nullptr leaves the data source as it was.
void TfrxDBDataset::SetDataSet(TDataSet* Value) {
    if (FDataSet) FDataSet->RemoveFreeNotification(this);
    FDataSet = Value;
    if (Value) {
        Value->FreeNotification(this);
        SetDataSource(nullptr);
    }
}

// This mirrors SetDataSet: a non-null data source drops the direct dataset and its free
// notification.
void TfrxDBDataset::SetDataSource(TDataSource* Value) {
    if (FDataSource) FDataSource->RemoveFreeNotification(this);
    FDataSource = Value;
    if (Value) {
        Value->FreeNotification(this);
        if (FDataSet) {
            FDataSet->RemoveFreeNotification(this);
            FDataSet = nullptr;
        }
    }
}

TDataSet* TfrxDBDataset::GetDataSet() const {
    if (FDataSet) return FDataSet;
    return FDataSource ? FDataSource->DataSet() : nullptr;
}

// Only removals matter here. When the hooked dataset goes, the bookmark and the field table go
// too, because both refer into it.
void TfrxDBDataset::Notification(TComponent* AComponent, TOperation Operation) {
    TfrxCustomDBDataSet::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FDataSet) FDataSet = nullptr;
    if (AComponent == FDataSource) FDataSource = nullptr;
    if (AComponent == FHooked) {
        FHooked = nullptr;
        FBookmark.reset();
        FFields->Clear();
    }
}

// User name "Orders" and field "Total" give Orders."Total".
std::string TfrxDBDataset::ReferenceText(const std::string& Field) const {
    return UserName() + ".\"" + Field + "\"";
}

void TfrxDBDataset::ReportError(const std::string& Text) const {
    // ReportRef, set for a run, wins over the owner report. Without either one, the error is
    // dropped.
    TfrxReport* r = ReportRef ? ReportRef : Report();
    if (r) r->Errors()->Add(r->CurObject + ": " + Text);
}

// Without a dataset this throws "dbNotConn" with the component name.
void TfrxDBDataset::Initialize() {
    TDataSet* ds = GetDataSet();
    if (!ds) throw EfrxError(Format(frxResources().Get("dbNotConn"), {Name()}));
    // A second Initialize without Finalize first restores the earlier dataset's handler. Otherwise
    // FSaveOpenEvent would capture this object's own lambda, and AfterOpen would call itself.
    if (FHooked) FHooked->AfterOpen = FSaveOpenEvent;
    FSaveOpenEvent = ds->AfterOpen;
    ds->AfterOpen = [this](TDataSet* Sender) { AfterOpen(Sender); };
    FHooked = ds;
    ds->FreeNotification(this);
    FEof = false;
    // Clearing this flag makes the next read run Activate again.
    FInitialized = false;
}

// The field table is rebuilt on every open so its field objects belong to the open dataset; then
// the program's own handler is chained.
void TfrxDBDataset::AfterOpen(TDataSet* Sender) {
    BuildFieldTable();
    FSaveOpenEvent(Sender);
}

// Each name from GetFieldList maps to the database field given by ConvertAlias. For example,
// "Customer" under "CUST_NAME=Customer" holds the field CUST_NAME.
void TfrxDBDataset::BuildFieldTable() {
    FFields->Clear();
    TDataSet* ds = GetDataSet();
    if (!ds) return;
    TStringList names;
    GetFieldList(&names);
    for (int i = 0; i < names.Count(); ++i) FFields->AddObject(names[i], ds->FieldByName(ConvertAlias(names[i])));
}

// Activate runs once between Initialize and Finalize, and reads call it lazily through
// FInitialized.
void TfrxDBDataset::Activate() {
    if (FInitialized) return;
    FInitialized = true;
    TDataSet* ds = GetDataSet();
    // A dataset the program opened before the run (a window's query) is read again when
    // its database was written to since: the report shows the data as they stand now. A
    // record being edited, or a range that starts or ends at the current record, keeps it.
    if (OpenDataSource && ds && ds->Active() && ds->State() == dsBrowse && RangeBegin != rbCurrent &&
        RangeEnd != reCurrent && ds->DataMayHaveChanged())
        ds->Close();
    if (OpenDataSource) Open();
    // AfterOpen only fires when the dataset really opens. This covers a dataset that was already
    // open before the run.
    if (ds && ds->Active()) BuildFieldTable();
    FBookmark.reset();
    // The bookmark is taken after opening, at whatever record is current then. First and Next use
    // it as the range start or end.
    if (ds && (RangeBegin == rbCurrent || RangeEnd == reCurrent)) FBookmark = ds->GetBookmark();
}

void TfrxDBDataset::Open() {
    if (TDataSet* ds = GetDataSet()) ds->Open();
    // The database dataset is opened before OnOpen, and Close runs OnClose before closing it, so
    // the handlers always see open data.
    TfrxCustomDBDataSet::Open();
}

void TfrxDBDataset::Close() {
    TfrxCustomDBDataSet::Close();
    if (TDataSet* ds = GetDataSet()) ds->Close();
}

// With rbCurrent and a bookmark, the range starts at the saved record instead of the first one.
void TfrxDBDataset::First() {
    if (TDataSet* ds = GetDataSet()) {
        if (RangeBegin == rbCurrent && FBookmark) ds->GotoBookmark(FBookmark);
        else ds->First();
    }
    FEof = false;
    TfrxCustomDBDataSet::First();
}

void TfrxDBDataset::Next() {
    FEof = false;
    TDataSet* ds = GetDataSet();
    if (!ds) return TfrxCustomDBDataSet::Next();
    // At the bookmarked record, neither the cursor nor the counter advances, so that record is the
    // last one read. For example, with the bookmark on record 5 and rbFirst, records 1 to 5 are
    // read.
    if (RangeEnd == reCurrent && FBookmark && ds->CompareBookmarks(ds->GetBookmark(), FBookmark) == 0) {
        FEof = true;
        return;
    }
    ds->Next();
    TfrxCustomDBDataSet::Next();
}

// FEof is not reset here; only First and Next clear it.
void TfrxDBDataset::Prior() {
    if (TDataSet* ds = GetDataSet()) ds->Prior();
    TfrxCustomDBDataSet::Prior();
}

bool TfrxDBDataset::Eof() {
    bool result = TfrxCustomDBDataSet::Eof();
    TDataSet* ds = GetDataSet();
    // The end is reached when any one of three holds: the count range is used up, the database
    // dataset is at its end, or the reCurrent stop flag is set.
    return result || (ds && ds->Eof()) || FEof;
}

void TfrxDBDataset::Finalize() {
    TDataSet* ds = GetDataSet();
    // The cursor goes back to the record it was on at Activate, so the program sees the same
    // current record after the run.
    if (FBookmark && ds) ds->GotoBookmark(FBookmark);
    FBookmark.reset();
    // The dataset is closed only when CloseDataSource asks for it. Then the open hook is removed
    // and the next read activates again.
    if (CloseDataSource) Close();
    if (FHooked) {
        FHooked->AfterOpen = FSaveOpenEvent;
        FHooked = nullptr;
    }
    FInitialized = false;
}

void TfrxDBDataset::GetFieldList(TStrings* List) {
    List->Clear();
    FFieldListError.clear();
    // When aliases exist, they alone define the list and the dataset is not asked. Each line gives
    // its right side, or the whole line when it has no '='. For example, "CUST_NAME=Customer" and
    // "Total" give Customer and Total.
    if (FieldAliases()->Count() > 0) {
        for (int i = 0; i < FieldAliases()->Count(); ++i) {
            const std::string& line = (*FieldAliases())[i];
            const size_t eq = line.find('=');
            List->Add(eq == std::string::npos ? line : line.substr(eq + 1));
        }
        return;
    }
    TDataSet* ds = GetDataSet();
    if (!ds) return;
    try {
        ds->GetFieldNames(List);
    } catch (const Exception& e) {
        // The error is kept for FieldListError instead of being raised. It is cleared at the start
        // of each call.
        FFieldListError = e.Message();
    }
}

// Names are looked up in the sorted field table (case ignored) once per spelling; the
// spellings found stay until the table changes.
TField* TfrxDBDataset::TableField(const std::string& Name) const {
    // A changed stamp means the table was rebuilt, so cached field pointers may be stale and are
    // dropped.
    if (FFoundStamp != FFields->ChangeStamp()) {
        FFound.clear();
        FFoundStamp = FFields->ChangeStamp();
    }
    // The key is the exact spelling, so "total" and "TOTAL" get separate entries. Names that are
    // not found are never cached and are searched each time.
    if (auto it = FFound.find(Name); it != FFound.end()) return it->second;
    int i;
    if (!FFields->Find(Name, i)) return nullptr;
    auto* field = static_cast<TField*>(FFields->Objects(i));
    // The cache stops growing at 256 spellings. Later names are still found, just not remembered.
    if (FFound.size() < 256) FFound.emplace(Name, field);
    return field;
}

Variant TfrxDBDataset::GetValue(const std::string& Index) {
    // The first read activates the dataset. A missing field is logged through ReportError and
    // yields Null.
    if (!FInitialized) Activate();
    TField* field = TableField(Index);
    if (!field) {
        ReportError(frxResources().Get("dbFldNotFound") + " " + ReferenceText(Index));
        return Variant::Null();
    }
    return field->Value();
}

std::string TfrxDBDataset::GetDisplayText(const std::string& Index) {
    if (!FInitialized) Activate();
    TDataSet* ds = GetDataSet();
    // A dataset that is not open answers with its reference text, such as Orders."Total".
    if (!ds || !ds->Active()) return ReferenceText(Index);
    if (FFields->Count() > 0) {
        TField* f = TableField(Index);
        if (f) return f->DisplayText();
        const std::string text = frxResources().Get("dbFldNotFound") + " " + ReferenceText(Index);
        ReportError(text);
        return text;
    }
    // With an empty field table, the name is looked up directly without alias conversion. A
    // missing field gives empty text and no error.
    TField* f = ds->FindField(Index);
    return f ? f->DisplayText() : std::string();
}

// This does not activate the dataset. String and wide string give fftString, boolean gives
// fftBoolean, and every other type is numeric.
TfrxFieldType TfrxDBDataset::GetFieldType(const std::string& Index) {
    TDataSet* ds = GetDataSet();
    if (!ds) return fftNumeric;
    auto kind = [](TFieldType Type) {
        if (Type == ftString || Type == ftWideString) return fftString;
        if (Type == ftBoolean) return fftBoolean;
        return fftNumeric;
    };
    const std::string name = ConvertAlias(Index);
    if (TField* f = ds->FindField(name)) return kind(f->DataType());
    // A dataset that is not open has no fields yet: its description tells (a text field
    // of a closed query read as a number, so the report wizard took it for one).
    try {
        // An exception while describing the dataset is swallowed and the answer falls back to
        // numeric.
        ds->FieldDefs().Update();
        for (int i = 0; i < ds->FieldDefs().Count(); ++i)
            if (SameText(ds->FieldDefs()[i].Name, name)) return kind(ds->FieldDefs()[i].DataType);
    } catch (const Exception&) {
    }
    return fftNumeric;
}

// For a closed dataset the width comes from its field definitions. For example, a string of size
// 40 gives 40, a date-time gives 20, a large integer gives 15 and any other type gives 10.
int TfrxDBDataset::GetDisplayWidth(const std::string& Index) {
    TDataSet* ds = GetDataSet();
    if (!ds) return 10;
    try {
        const std::string name = ConvertAlias(Index);
        if (TField* f = ds->FindField(name)) return f->DisplayWidth();
        ds->FieldDefs().Update();
        for (int i = 0; i < ds->FieldDefs().Count(); ++i) {
            const TFieldDef& def = ds->FieldDefs()[i];
            if (!SameText(def.Name, name)) continue;
            if (def.DataType == ftString || def.DataType == ftWideString) return def.Size;
            if (def.DataType == ftDateTime) return 20;
            if (def.DataType == ftLargeint) return 15;
            return 10;
        }
    } catch (const Exception&) {
    }
    return 10;
}

bool TfrxDBDataset::IsBlobField(const std::string& Index) {
    // Only the built field table is consulted, so the answer is false before activation.
    TField* f = TableField(Index);
    return f && f->IsBlob();
}

void TfrxDBDataset::AssignBlobTo(const std::string& Index, TPersistent* Target) {
    TField* f = TableField(Index);
    if (!f || !Target) return;
    // A picture is filled through a memory stream rewound to the start before LoadFromStream. Any
    // other target receives the field through Assign.
    if (auto* picture = dynamic_cast<TPicture*>(Target)) {
        TMemoryStream s;
        f->SaveToStream(s);
        s.SetPosition(0);
        picture->LoadFromStream(s);
        return;
    }
    Target->Assign(f);
}

void TfrxDBDataset::AssignBlobTo(const std::string& Index, TStream* Target) {
    TField* f = TableField(Index);
    if (!f || !Target) return;
    f->SaveToStream(*Target);
    // The stream is rewound after writing so the caller reads the blob from its start.
    Target->SetPosition(0);
}

// --- Look-ups ------------------------------------------------------------------------------

TfrxDataSet* frxFindDataSet(TfrxDataSet* DataSet, std::string_view Name, TComponent* Report) {
    if (Name.empty()) return nullptr;
    if (!Report) return DataSet;
    // Eligible means the user name matches with case ignored, and the owner is this report or not
    // a report at all. This keeps datasets owned by other reports out.
    auto eligible = [&](TfrxDataSet* ds) {
        TComponent* owner = ds->Owner();
        return SameText(ds->UserName(), Name) && (owner == Report || !dynamic_cast<TfrxReport*>(owner));
    };
    // A reference that already answers to the name stays: windows of one program each
    // hold a dataset of the same name, and a report must keep its own window's.
    if (DataSet && std::find(DataSetList().begin(), DataSetList().end(), DataSet) != DataSetList().end() &&
        eligible(DataSet))
        return DataSet;
    // Without a kept reference, the first eligible dataset in creation order wins.
    for (TfrxDataSet* ds : DataSetList())
        if (eligible(ds)) return ds;
    // When nothing matches, the caller's current reference comes back unchanged, which may be
    // nullptr.
    return DataSet;
}

void frxGetDataSetList(TStrings* List) {
    List->Clear();
    // Datasets with an empty user name are left out of the list.
    for (TfrxDataSet* ds : DataSetList())
        if (!ds->UserName().empty()) List->AddObject(ds->UserName(), ds);
}
