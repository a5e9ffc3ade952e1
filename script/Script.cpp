// The script object: item table, registration, compile, execute, evaluate, calls by name,
// termination, executable lines, and the global unit.
#include "script/Script.h"

#include "platform/rtl/ErrorTexts.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"
#include "script/ClassVariables.h"
#include "script/ILParser.h"
#include "script/ProcFrame.h"
#include "script/ProgramBuilder.h"
#include "script/Statements.h"
#include "script/SysFunctions.h"
#include "script/ValueBuffer.h"

#include <algorithm>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <unordered_set>

// Keeps a script's items (types, classes, constants, variables, procedures, host methods) in an
// owning list with a case-insensitive name index, and looks names up through a chain of parent
// scripts that ends at a lazily built global unit. Compile parses the source into an intermediate
// document, hands it to TfsProgramBuilder, and on any error rolls the item list, statements and
// executable-line record back to a snapshot taken first. Execute, Evaluate and the CallFunction
// family run code under a TEntryGuard and report failure to it before rethrowing. Run-time errors
// are recorded once by the innermost statement in thread-local state and claimed later by
// TakeRunError; line hooks and run watches walk the parent chain or a thread-local scope stack.
ROVE_IMPLEMENT_CLASS(TfsScript)

// --- Parameters of host calls ----------------------------------------------------------------

Variant& TfsParams::operator[](int index) {
    // An index outside 0..Count()-1 raises EListError rather than reading past the values.
    if (index < 0 || index >= Count()) throw EListError(RtlText::ListIndex(index));
    return FValues[static_cast<size_t>(index)];
}

const Variant& TfsParams::operator[](int index) const {
    if (index < 0 || index >= Count()) throw EListError(RtlText::ListIndex(index));
    return FValues[static_cast<size_t>(index)];
}

// --- Items ---------------------------------------------------------------------------------

TfsCustomVariable::TfsCustomVariable(std::string name, uint8_t typ, std::string typeName, TfsItemKind kind)
    : Name(std::move(name)), Typ(typ), TypeName(std::move(typeName)), FKind(kind) {}

TfsCustomVariable::~TfsCustomVariable() = default;

Variant TfsCustomVariable::GetValue() { return Value; }

void TfsCustomVariable::SetValue(const Variant& value) {
    if (!IsReadOnly) Value = value;
}

void TfsCustomVariable::AddParam(TfsParamItem* param, bool owned) {
    FParams.push_back(param);
    if (owned) FOwnedParams.emplace_back(param);
}

// Counts the parameters not marked IsOptional, i.e. how many arguments a call must give.
int TfsCustomVariable::RequiredCount() const {
    int n = 0;
    for (const TfsParamItem* p : FParams)
        if (!p->IsOptional) ++n;
    return n;
}

// A read-only string ignores the write; a non-string value is stored as its VarToStr text, so the
// variable always holds a string afterwards.
void TfsStringVariable::SetValue(const Variant& value) {
    if (IsReadOnly) return;
    if (value.IsString()) Value = value;
    else Value = Variant(VarToStr(value));
}

// --- Procedures ----------------------------------------------------------------------------

TfsProcVariable::TfsProcVariable(std::string name, uint8_t typ, std::string typeName, TfsScript* parent, bool isFunc)
    : TfsCustomVariable(std::move(name), typ, std::move(typeName), TfsItemKind::Proc),
      IsFunc(isFunc), FProg(std::make_unique<TfsScript>(nullptr)), FAlive(std::make_shared<int>(0)) {
    // A procedure item cannot be assigned to through SetValue.
    IsReadOnly = true;
    // The local program looks names up in the declaring script after its own items, so a body sees
    // its locals first, then the enclosing names.
    FProg->SetParent(parent);
    // A function gets a local "Result" of its own return type, added first to the local program.
    if (IsFunc) {
        FResult = new TfsVariable("Result", Typ, TypeName);
        FProg->Add(FResult);
    }
}

TfsProcVariable::~TfsProcVariable() {
    FAlive.reset();
    // The parameters belong to the local program; drop the pointers before it goes.
    FParams.clear();
}

// Gathers pointers to the values of plain local variables, skipping parameters, and records the
// item version they were taken at so staleness can be told later.
void TfsProcVariable::BuildLocals() {
    FLocals.clear();
    for (int i = 0; i < FProg->Count(); ++i) {
        TfsCustomVariable* item = FProg->Items(i);
        if (!item->IsPlainVariable() || std::find(FParams.begin(), FParams.end(), item) != FParams.end()) continue;
        FLocals.push_back(&item->Value);
    }
    // Any later Add or Remove in the local program changes ItemsVersion, which makes this list out
    // of date.
    FLocalsBuiltFor = FProg->ItemsVersion();
    ++FLocalsBuilds;
}

// --- Name index ----------------------------------------------------------------------------

size_t TfsNameHash::operator()(std::string_view s) const noexcept {
    // A multiply-xor hash over each byte with ASCII upper case folded to lower, so names that
    // differ only in case land in the same bucket, as TfsNameEqual requires.
    size_t h = 1469598103934665603ull;
    for (unsigned char c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c + 32);
        h = (h ^ c) * 1099511628211ull;
    }
    return h;
}

// ASCII-only case-insensitive equality: "Form1" and "FORM1" match; bytes outside A..Z compare
// exactly.
bool TfsNameEqual::operator()(std::string_view a, std::string_view b) const noexcept {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
        if (x != y) return false;
    }
    return true;
}

// --- The script object ---------------------------------------------------------------------

namespace {
TfsScript* gGlobalUnit = nullptr;
// True only while GlobalUnit() constructs the global unit, so that script's constructor does not
// ask for itself as its parent.
bool gCreatingGlobal = false;
// Once the global unit is freed it is never built again; GlobalUnit() then returns null.
bool gGlobalFreed = false;

// The run-time error on its way out: the innermost statement it left records itself
// (sRunErrorPending tells whether it did).
struct PendingRunError {
    std::string Pos;
    std::string Unit;
    // The script the statement runs in (a procedure's local script, or a main block's);
    // read only while the error is on its way out, when the statement is still there.
    const TfsScript* Prog = nullptr;
};
// Per thread, so errors raised on different threads do not overwrite each other's position.
thread_local PendingRunError gPendingError;
}  // namespace

TfsScript::TfsScript(TComponent* AOwner)
    : TComponent(AOwner), FLines(std::make_unique<TStringList>()),
      FProgram(std::make_unique<TfsStatement>(this, std::string(), std::string())),
      FUnitLines(std::make_unique<TStringList>()) {
    // Every script other than the global unit starts with the global unit as its parent, which is
    // how the standard types and constants become visible.
    if (!gCreatingGlobal) FParent = GlobalUnit();
    // Each script, the global unit included, begins with these two helper items of its own.
    Add(new TfsStringHelper());
    Add(new TfsArrayHelper("__ArrayHelper", 3, 1));
}

TfsScript::~TfsScript() {
    // The statements are freed before the index and items are dropped.
    ReleaseHandle();
    FProgram.reset();
    FIndex.clear();
    FItems.clear();
}

void TfsScript::DeclareProperties(TPropertyDecl<TfsScript>& d) {
    d.Property("Lines", &TfsScript::Lines);
    d.Property("SyntaxType", &TfsScript::SyntaxType, &TfsScript::SetSyntaxType);
    d.Event("OnGetILUnit", &TfsScript::OnGetILUnit);
    d.Event("OnGetUnit", &TfsScript::OnGetUnit);
    d.Event("OnRunLine", &TfsScript::OnRunLine);
}

// Bounds-checked like TfsParams: a bad index raises EListError.
TfsCustomVariable* TfsScript::Items(int index) const {
    if (index < 0 || index >= Count()) throw EListError(RtlText::ListIndex(index));
    return FItems[static_cast<size_t>(index)].get();
}

// Uses emplace, which leaves an existing entry for an equal name (ignoring case) in place rather
// than replacing it.
void TfsScript::IndexItem(TfsCustomVariable* item) { FIndex.emplace(item->Name, item); }

void TfsScript::RebuildIndex() {
    // Bumping the item version invalidates the call cache and the procedures' local lists before
    // the index is rebuilt.
    ItemsChanged();
    FIndex.clear();
    for (const auto& item : FItems) IndexItem(item.get());
}

// The script takes ownership of the raw pointer; the version changes first so cached look-ups made
// before this Add no longer count.
void TfsScript::Add(TfsCustomVariable* item) {
    ItemsChanged();
    FItems.emplace_back(item);
    IndexItem(item);
}

void TfsScript::AddItem(std::unique_ptr<TfsCustomVariable> item) { Add(item.release()); }

// Hands ownership back to the caller, or returns null if the item is not in this script.
std::unique_ptr<TfsCustomVariable> TfsScript::Remove(TfsCustomVariable* item) {
    for (auto it = FItems.begin(); it != FItems.end(); ++it) {
        if (it->get() != item) continue;
        std::unique_ptr<TfsCustomVariable> owned = std::move(*it);
        ItemsChanged();
        FItems.erase(it);
        auto found = FIndex.find(item->Name);
        // Only when the index pointed at this very item is its entry removed; another item of the
        // same name (ignoring case) then takes the name, the first such in list order.
        if (found != FIndex.end() && found->second == item) {
            FIndex.erase(found);
            for (const auto& other : FItems)
                if (TfsNameEqual()(other->Name, item->Name)) {
                    IndexItem(other.get());
                    break;
                }
        }
        return owned;
    }
    return nullptr;
}

void TfsScript::Clear() {
    // Freeing the statements and procedures that are running would pull the ground from
    // under them (a host callback clearing the script that called it).
    if (FRunDepth > 0) throw EScriptError(fsmsg::ClearWhileRunning);
    // Statements go before the items they use; the executable-line record and the last run error
    // position are reset as well.
    FProgram->Truncate(0);
    ItemsChanged();
    FIndex.clear();
    // First to last, as the item list frees.
    for (auto& item : FItems) item.reset();
    FItems.clear();
    FCodeLines.clear();
    FUnitLines->Clear();
    FUnitLinesStale = false;
    ClearRunErrorPos();
}

// Walks from the back so erasing one entry does not shift the indexes still to be visited; the
// index is rebuilt once at the end.
void TfsScript::RemoveItems(const void* owner) {
    for (size_t i = FItems.size(); i-- > 0;)
        if (FItems[i]->AddedBy == owner) FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(i));
    RebuildIndex();
}

TfsCustomVariable* TfsScript::FindLocal(std::string_view name) const {
    auto it = FIndex.find(name);
    return it == FIndex.end() ? nullptr : it->second;
}

// Searches this script, then each parent in turn, so a local name hides an outer one of the same
// spelling.
TfsCustomVariable* TfsScript::Find(std::string_view name) const {
    for (const TfsScript* s = this; s; s = s->FParent)
        if (TfsCustomVariable* item = s->FindLocal(name)) return item;
    return nullptr;
}

TfsClassVariable* TfsScript::FindClass(std::string_view name) const {
    TfsCustomVariable* item = Find(name);
    return item && item->Kind() == TfsItemKind::Class ? static_cast<TfsClassVariable*>(item) : nullptr;
}

// When both classes have a native class reference the native inheritance decides; otherwise the
// chain of ancestor names is followed up from the descendant until the ancestor is met or the
// names run out.
bool TfsScript::ClassInherits(std::string_view ancestor, std::string_view descendant) const {
    const TfsClassVariable* a = FindClass(ancestor);
    const TfsClassVariable* d = FindClass(descendant);
    if (!a || !d) return false;
    if (a->ClassRef() && d->ClassRef()) return d->ClassRef()->InheritsFrom(a->ClassRef());
    for (const TfsClassVariable* c = d; c; c = c->Ancestor().empty() ? nullptr : FindClass(c->Ancestor()))
        if (c == a) return true;
    return false;
}

// A name that no script in the chain knows is taken to be a class type.
uint8_t TfsScript::TypeByName(std::string_view name) const {
    const TfsCustomVariable* item = Find(name);
    return item ? item->Typ : uint8_t(tcClass);
}

// --- Registration --------------------------------------------------------------------------

void TfsScript::AddType(const std::string& typeName, uint8_t typ) {
    // A name KnownInChain already reports is skipped silently, so registering the same type twice
    // is harmless; the same holds for classes, constants, enums and variables below.
    if (KnownInChain(typeName)) return;
    auto* item = new TfsTypeVariable(typeName, typ, typeName);
    // AddedBy marks who registered the item, so RemoveItems(owner) can later take back exactly
    // these.
    item->AddedBy = FAddedBy;
    Add(item);
}

TfsClassVariable* TfsScript::AddClass(TClass cls, const std::string& ancestorName) {
    // A null class returns null without adding anything.
    if (!cls || KnownInChain(cls->ClassName())) return nullptr;
    auto* item = new TfsClassVariable(cls, ancestorName, this);
    item->AddedBy = FAddedBy;
    // A new class inherits the default property of its ancestor when the ancestor is already
    // registered.
    if (TfsClassVariable* ancestor = FindClass(ancestorName)) item->SetDefProperty(ancestor->DefProperty());
    Add(item);
    return item;
}

void TfsScript::AddConst(const std::string& name, const std::string& typeName, const Variant& value) {
    if (KnownInChain(name)) return;
    auto* item = new TfsVariable(name, TypeByName(typeName), typeName);
    item->Value = value;
    item->IsReadOnly = true;
    item->AddedBy = FAddedBy;
    Add(item);
}

namespace {
// Enum values count 0, 1, 2 …; set values are bit flags 1, 2, 4 …. For "a, b, ,c" the empty entry
// is skipped without advancing, giving a=0, b=1, c=2 (or 1, 2, 4 for a set).
void AddEnumValues(TfsScript& script, const std::string& typeName, std::string_view names, bool isSet) {
    TStringList list;
    list.SetCommaText(std::string(names));
    int64_t value = isSet ? 1 : 0;
    for (int i = 0; i < list.Count(); ++i) {
        const std::string name = Trim(list[i]);
        if (name.empty()) continue;
        // A name found anywhere in the chain is not redeclared, but the counter still advances, so
        // later names keep their positions.
        if (!script.Find(name)) {
            auto* item = new TfsVariable(name, tcEnum, typeName);
            item->Value = Variant::FromInt(value);
            item->IsReadOnly = true;
            item->AddedBy = script.AddedBy();
            script.Add(item);
        }
        value = isSet ? value * 2 : value + 1;
    }
}
}  // namespace

void TfsScript::AddEnum(const std::string& typeName, std::string_view names) {
    if (KnownInChain(typeName)) return;
    auto* type = new TfsVariable(typeName, tcEnum, typeName);
    type->AddedBy = FAddedBy;
    Add(type);
    AddEnumValues(*this, typeName, names, false);
}

void TfsScript::AddEnumSet(const std::string& typeName, std::string_view names) {
    if (KnownInChain(typeName)) return;
    auto* type = new TfsVariable(typeName, tcEnum, typeName);
    type->AddedBy = FAddedBy;
    Add(type);
    AddEnumValues(*this, typeName, names, true);
}

TfsMethodHelper* TfsScript::AddMethod(const std::string& syntax, TfsCallMethodEvent callEvent,
                                      const std::string& category, const std::string& description) {
    auto* helper = new TfsMethodHelper(ParseSignature(syntax), syntax, this);
    helper->OnCall = std::move(callEvent);
    helper->Category = category;
    // With no description given, the parsed name serves as one.
    helper->Description = description.empty() ? helper->Name : description;
    helper->AddedBy = FAddedBy;
    helper->SetCallNames();
    Add(helper);
    return helper;
}

void TfsScript::AddObject(const std::string& name, TObject* object) {
    // A null object is registered as a TObject constant holding NilHandle.
    AddConst(name, object ? object->ClassName() : std::string("TObject"),
             Variant::FromObject(object ? object->Handle() : NilHandle));
}

void TfsScript::AddVariable(const std::string& name, const std::string& typeName, const Variant& value) {
    if (KnownInChain(name)) return;
    auto* item = new TfsVariable(name, TypeByName(typeName), typeName);
    item->Value = value;
    item->AddedBy = FAddedBy;
    Add(item);
}

// An existing item of any scope is written through its SetValue, so read-only items keep their
// value; an unknown name becomes a new Variant variable in this script.
void TfsScript::SetVariables(const std::string& name, const Variant& value) {
    if (TfsCustomVariable* item = Find(name)) item->SetValue(value);
    else AddVariable(name, "Variant", value);
}

// An unknown name reads as Null.
Variant TfsScript::Variables(const std::string& name) const {
    TfsCustomVariable* item = Find(name);
    return item ? item->GetValue() : Variant::Null();
}

// --- Compile -------------------------------------------------------------------------------

// What a compile may add, so a failed one can take it all back.
struct TfsScript::Snapshot {
    // Items beyond this count and statements beyond StatementCount are the ones a failed compile
    // added.
    size_t ItemCount;
    int StatementCount;
    std::string UnitLines;
};

// Statements are truncated first, then items popped from the end; the index is rebuilt and the
// executable-line record restored from its saved text.
void TfsScript::RollBack(const Snapshot& snapshot) {
    FProgram->Truncate(snapshot.StatementCount);
    while (FItems.size() > snapshot.ItemCount) FItems.pop_back();
    RebuildIndex();
    SetUnitLinesText(snapshot.UnitLines);
}

void TfsScript::SetError(const std::string& msg, const std::string& pos, const std::string& unit) {
    FErrorMsg = msg;
    FErrorPos = pos;
    FErrorUnit = unit;
}

bool TfsScript::Compile() {
    FErrorMsg.clear();
    FErrorPos.clear();
    FErrorUnit.clear();
    TfsILParser parser;
    parser.LoadGrammar(FSyntaxType);
    if (OnGetUnit) parser.SetOnGetUnit([this](const std::string& unit, std::string& text) { OnGetUnit(this, unit, text); });

    // Taken before parsing, because the parser and builder may both add items, statements and code
    // lines before an error stops them.
    const Snapshot snapshot{FItems.size(), FProgram->Count(), UnitLines().Text()};
    if (!parser.BuildIntermediate(FLines->Text())) {
        FErrorMsg = parser.ErrorMsg();
        FErrorPos = parser.ErrorPos();
        FErrorUnit = parser.ErrorUnit();
        // A match that failed without any element reporting why is still a failure.
        if (FErrorMsg.empty()) {
            FErrorMsg = "Statement expected";
            FErrorPos = "1:1";
        }
    } else {
        TfsProgramBuilder builder(*this, parser.NeedDeclareVars(), parser.Document().Root());
        builder.BuildProgram();
    }
    // The builder reports failure only through the script's error message, so an empty message is
    // what marks success.
    if (!FErrorMsg.empty()) {
        RollBack(snapshot);
        return false;
    }
    FErrorPos.clear();
    return true;
}

// --- Running -------------------------------------------------------------------------------

void TfsScript::NoteRunError(const TfsStatement* statement) {
    // Only the first statement to see the error records it; the enclosing statements it passes
    // through on the way out leave the innermost position in place.
    if (sRunErrorPending) return;
    sRunErrorPending = true;
    gPendingError.Pos = statement->SourcePos;
    gPendingError.Unit = statement->UnitName;
    gPendingError.Prog = statement->Prog;
}

void TfsScript::TakeRunError() {
    if (!sRunErrorPending) return;
    FRunErrorPos = gPendingError.Pos;
    FRunErrorUnit = gPendingError.Unit;
    FRunErrorOwn = false;
    // The error counts as this script's own when it was raised in this script or in one whose
    // parent chain leads to it (for example a procedure's local program).
    for (const TfsScript* s = gPendingError.Prog; s && !FRunErrorOwn; s = s->Parent()) FRunErrorOwn = s == this;
    gPendingError.Prog = nullptr;
    sRunErrorPending = false;
}

void TfsScript::Execute() {
    ClearRunErrorPos();
    TEntryGuard entry(this);
    // Run flags are cleared both before and after the run, and on the failure path, so an exit or
    // terminate request never carries over into the next Execute.
    FRunFlags = 0;
    FIsRunning = true;
    try {
        FProgram->Execute();
    } catch (...) {
        FRunFlags = 0;
        FIsRunning = false;
        entry.Failed();
        throw;
    }
    FRunFlags = 0;
    FIsRunning = false;
}

Variant TfsScript::Evaluate(const std::string& expression) {
    TfsScript child(nullptr);
    // Under a running procedure the expression sees that procedure's locals; otherwise it sees
    // this script's names.
    child.SetParent(FProgRunning ? FProgRunning : this);
    // The hook is suspended, not cleared: Evaluate is called from inside the running hook
    // (the debugger's evaluate window), whose handler must stay alive.
    struct HookGuard {
        TfsScript* Script;
        explicit HookGuard(TfsScript* s) : Script(s) { ++Script->FRunLineSuspended; }
        ~HookGuard() { --Script->FRunLineSuspended; }
    } hook(this);
    // The expression is wrapped as the result of a parameterless function so the ordinary compiler
    // checks and builds it; for "X + 1" the function body is "Result := X + 1".
    child.Lines()->SetText("function __f__: Variant; begin Result := " + expression + " end; begin end.");
    // A compile failure is not raised; the error text comes back as the value.
    if (!child.Compile()) return Variant(child.ErrorMsg());
    TfsCustomVariable* f = child.FindLocal("__f__");
    TEntryGuard entry(this);
    try {
        return f->GetValue();
    } catch (...) {
        entry.Failed();
        throw;
    }
}

Variant TfsScript::CallProc(TfsProcVariable* proc, const Variant* params, Variant* writeBack) {
    // Arguments come from a Variant array starting at its own low bound. For an array with bounds
    // 10..11 and a three-parameter procedure: low=10, given=2, arguments are elements 10 and 11
    // and the third parameter's DefValue.
    int given = 0;
    int low = 0;
    if (params && params->IsArray()) {
        low = VarArrayLowBound(*params, 1);
        given = VarArrayHighBound(*params, 1) - low + 1;
    }
    const int count = proc->Count();
    // More arguments than parameters raise; fewer are completed from the parameters' default
    // values.
    if (given > count) throw EScriptError(fsmsg::TooManyParams);
    TfsValueBuffer args(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) args.Add(i < given ? params->GetElement({low + i}) : proc->Params(i)->DefValue);
    // A write-back buffer is sized only when the caller asked for results back; otherwise it is
    // empty.
    TfsValueBuffer back(writeBack ? static_cast<size_t>(count) : 0);
    back.Fill();
    TEntryGuard entry(this);
    ClearRunErrorPos();
    Variant result;
    try {
        result = fsCallProc(proc, args, back.Span());
    } catch (...) {
        entry.Failed();
        throw;
    }
    // Only the positions the caller supplied are written back, into the same array indexes they
    // came from.
    if (writeBack)
        for (int i = 0; i < given; ++i) writeBack->PutElement({low + i}, back[static_cast<size_t>(i)]);
    return result;
}

inline Variant TfsScript::CallBare(TfsProcVariable* proc) {
    TEntryGuard entry(this);
    ClearRunErrorPos();
    try {
        // Only a procedure that is running already has locals to save.
        if (proc->Executing) [[unlikely]]
            return fsCallProc(proc, std::span<const Variant>(), {});
        return fsRunBody(proc);
    } catch (...) {
        entry.Failed();
        throw;
    }
}

namespace {
// memcpy keeps the load correct at any alignment inside the string.
template <class T> inline T Load(const char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Two names compared with their terminating zero (a std::string's data holds size + 1
// bytes) in words of 8 or 4 bytes, the last word overlapping the one before: a short name
// takes two loads a side instead of a call of memcmp.
inline bool SameName(const std::string& a, const std::string& b) {
    const size_t n = a.size();
    if (n != b.size()) return false;
    const char* x = a.data();
    const char* y = b.data();
    // The terminator byte is compared too. With n=5, m=6: bytes 0..3 and 2..5 are compared. With
    // n=10, m=11: bytes 0..7, then 3..10. With n=7, m=8: one load of bytes 0..7.
    const size_t m = n + 1;
    if (m >= 8) {
        for (size_t i = 0; i + 8 < m; i += 8)
            if (Load<uint64_t>(x + i) != Load<uint64_t>(y + i)) return false;
        return Load<uint64_t>(x + m - 8) == Load<uint64_t>(y + m - 8);
    }
    if (m >= 4) return Load<uint32_t>(x) == Load<uint32_t>(y) && Load<uint32_t>(x + m - 4) == Load<uint32_t>(y + m - 4);
    // Names of 0 to 2 characters are compared byte by byte.
    for (size_t i = 0; i < n; ++i)
        if (x[i] != y[i]) return false;
    return true;
}
}  // namespace

// A hit is valid while the item table is unchanged. The name found last is asked first (a
// host calling one function over and over), then a slot per exact spelling.
inline TfsProcVariable* TfsScript::FindCallable(const std::string& name) {
    if (const TCallCacheEntry* last = FLastCall; last && last->Version == FItemsVersion && SameName(last->Name, name))
        return last->Proc;
    return FindCallableSlot(name);
}

TfsProcVariable* TfsScript::FindCallableSlot(const std::string& name) {
    const char* text = name.data();
    const size_t size = name.size();
    // The same multiply-xor hash as TfsNameHash but without folding case, so each exact spelling
    // has its own slot.
    size_t h = 1469598103934665603ull;
    for (size_t i = 0; i < size; ++i) h = (h ^ static_cast<unsigned char>(text[i])) * 1099511628211ull;
    // The cache is allocated on first use only.
    if (!FCallCache) FCallCache = std::make_unique<TCallCacheEntry[]>(CallCacheSize);
    // Slots are not chained: a different name hashing to the same slot overwrites it, costing only
    // a fresh look-up next time.
    TCallCacheEntry& entry = FCallCache[h % CallCacheSize];
    FLastCall = &entry;
    if (entry.Version == FItemsVersion && SameName(entry.Name, name)) return entry.Proc;
    // Only this script's own items are searched, not its parents.
    TfsCustomVariable* item = FindLocal(name);
    TfsProcVariable* proc = item && item->Kind() == TfsItemKind::Proc ? static_cast<TfsProcVariable*>(item) : nullptr;
    // A miss is cached too (with a null procedure), so repeated calls of an unknown name stay
    // cheap until the items change.
    entry.Name = name;
    entry.Proc = proc;
    entry.Version = FItemsVersion;
    return proc;
}

Variant TfsScript::CallFunction(const std::string& name, const Variant& params) {
    TfsProcVariable* proc = FindCallable(name);
    // An unknown name, or one that is not a procedure, returns Null rather than raising.
    if (!proc) return Variant::Null();
    // A non-array argument to a procedure with parameters reaches CallProc with zero given
    // arguments, so every parameter takes its default value.
    if (!params.IsArray() && proc->Count() == 0) return CallBare(proc);
    return CallProc(proc, &params, nullptr);
}

Variant TfsScript::CallFunctionVar(const std::string& name, Variant& params) {
    TfsProcVariable* proc = FindCallable(name);
    if (!proc) return Variant::Null();
    if (!params.IsArray()) return proc->Count() == 0 ? CallBare(proc) : CallProc(proc, &params, nullptr);
    // With an array argument, the values the procedure leaves in its parameters are copied back
    // into that same array.
    return CallProc(proc, &params, &params);
}

void TfsScript::Terminate() {
    // The request is passed down into every procedure's local program, since a running body checks
    // its own script's flags.
    FRunFlags |= rfExit | rfTerminated;
    for (const auto& item : FItems)
        if (item->Kind() == TfsItemKind::Proc) static_cast<TfsProcVariable*>(item.get())->Prog()->Terminate();
}

namespace {
thread_local TfsRunWatchScope* tRunWatch = nullptr;
}  // namespace

// Scopes form a per-thread stack: each new scope remembers the one it hides and restores it on
// destruction.
TfsRunWatchScope::TfsRunWatchScope(TWatch Watch) : FWatch(std::move(Watch)), FOuter(tRunWatch) { tRunWatch = this; }

TfsRunWatchScope::~TfsRunWatchScope() { tRunWatch = FOuter; }

void TfsRunWatchScope::Call(TfsScript* Running) {
    TfsRunWatchScope* watch = tRunWatch;
    // Only the innermost scope is consulted; a watch that triggers a nested run is not called
    // again from inside itself.
    if (!watch || watch->FInside || !watch->FWatch) return;
    watch->FInside = true;
    // Leave clears FInside even when the watch throws, so the scope stays usable afterwards.
    struct Leave {
        TfsRunWatchScope* W;
        ~Leave() { W->FInside = false; }
    } leave{watch};
    watch->FWatch(Running);
}

void TfsScript::RunWatchDue() {
    // The countdown is restarted before calling the watch, so another call becomes due after
    // kRunWatchSteps more steps.
    FRunWatchCountdown = kRunWatchSteps;
    TfsRunWatchScope::Call(this);
}

void TfsRunWatchScope::WatchNow() { Call(nullptr); }

TfsScript* TfsScript::KeptRunLineOwner() {
    // The cached owner is kept until the sum of the two change counters moves; then the chain is
    // searched again for the nearest script with an OnRunLine handler.
    const uint64_t changes = TfsRunLineEvent::Changes() + sChainChanges.load(std::memory_order_relaxed);
    if (changes != FHookChanges) {
        FHookOwner = nullptr;
        for (TfsScript* s = this; s; s = s->FParent)
            if (s->OnRunLine) {
                FHookOwner = s;
                break;
            }
        FHookChanges = changes;
    }
    return FHookOwner;
}

// The nearest script up the chain with a handler receives the line, with this script passed as the
// one running it.
void TfsScript::RunLine(const std::string& unitName, const std::string& sourcePos) {
    // A script under an Evaluate (anywhere up the chain) does not stop at its lines.
    for (TfsScript* s = this; s; s = s->FParent) {
        // A suspension at any level up to that handler silences the line, so nothing stops inside
        // an Evaluate.
        if (s->FRunLineSuspended > 0) return;
        if (s->OnRunLine) {
            s->OnRunLine(this, unitName, sourcePos);
            return;
        }
    }
}

// --- Executable lines ----------------------------------------------------------------------

TfsScript::TUnitCodeLines* TfsScript::CodeLinesOf(std::string_view unitName, bool create) {
    for (TUnitCodeLines& u : FCodeLines)
        if (TfsNameEqual()(u.Unit, unitName)) return &u;
    // A newly created entry is appended to FCodeLines, which can move the entries found earlier,
    // so a returned pointer should not be kept across another create.
    if (!create) return nullptr;
    FCodeLines.push_back({std::string(unitName), {}, {}});
    return &FCodeLines.back();
}

const TfsScript::TUnitCodeLines* TfsScript::CodeLinesOf(std::string_view unitName) const {
    for (const TUnitCodeLines& u : FCodeLines)
        if (TfsNameEqual()(u.Unit, unitName)) return &u;
    return nullptr;
}

// Each line once per unit; a look-up costs the same however long the script is.
void TfsScript::AddCodeLine(const std::string& unitName, const std::string& sourcePos) {
    // The line is the number before the first colon: "12:5" gives 12; text not starting with
    // digits gives 0.
    const int line = std::atoi(sourcePos.substr(0, sourcePos.find(':')).c_str());
    if (line < 0) return;
    TUnitCodeLines& u = *CodeLinesOf(unitName, true);
    // Has grows to cover the line, so "12:5" makes it at least 13 long; Order keeps the first-seen
    // order for UnitLines.
    if (static_cast<size_t>(line) >= u.Has.size()) u.Has.resize(static_cast<size_t>(line) + 1, false);
    if (u.Has[static_cast<size_t>(line)]) return;
    u.Has[static_cast<size_t>(line)] = true;
    u.Order.push_back(line);
    // The text form is rebuilt lazily, the next time UnitLines is read.
    FUnitLinesStale = true;
}

bool TfsScript::IsExecutableLine(int line, const std::string& unitName) const {
    const TUnitCodeLines* u = CodeLinesOf(unitName);
    return u && line >= 0 && static_cast<size_t>(line) < u->Has.size() && u->Has[static_cast<size_t>(line)];
}

// "unit=5,7,12," per unit.
const TStringList& TfsScript::UnitLines() const {
    if (FUnitLinesStale) {
        FUnitLines->Clear();
        for (const TUnitCodeLines& u : FCodeLines) {
            std::string entry = u.Unit + "=";
            for (int l : u.Order) entry += std::to_string(l) + ",";
            FUnitLines->Add(entry);
        }
        FUnitLinesStale = false;
    }
    return *FUnitLines;
}

void TfsScript::SetUnitLinesText(const std::string& text) {
    FCodeLines.clear();
    TStringList list;
    list.SetText(text);
    for (int i = 0; i < list.Count(); ++i) {
        const std::string& s = list[i];
        const size_t eq = s.find('=');
        if (eq == std::string::npos) continue;
        const std::string unit = s.substr(0, eq);
        // The unit is created even when it lists no lines, so "Main=" restores an empty entry.
        CodeLinesOf(unit, true);
        size_t p = eq + 1;
        while (p < s.size()) {
            const size_t comma = s.find(',', p);
            AddCodeLine(unit, s.substr(p, comma == std::string::npos ? std::string::npos : comma - p));
            // A trailing comma leaves p at the end of the string and stops the loop without adding
            // an empty entry.
            if (comma == std::string::npos) break;
            p = comma + 1;
        }
    }
    // The given text is stored as is, and the stale flag the AddCodeLine calls set is cleared,
    // because the text already matches.
    FUnitLines->SetText(text);
    FUnitLinesStale = false;
}

// --- Global unit ---------------------------------------------------------------------------

TfsScript* GlobalUnit() {
    // Returns the existing unit, or null after FreeGlobalUnit or while the unit is being
    // constructed, so no second unit is ever built.
    if (gGlobalUnit || gGlobalFreed || gCreatingGlobal) return gGlobalUnit;
    gCreatingGlobal = true;
    auto* unit = new TfsScript(nullptr);
    gCreatingGlobal = false;
    // These built-in names are added with no parent to look in, so each one goes into the global
    // unit itself.
    for (size_t i = 0; i < kStandardTypeCount; ++i) unit->AddType(kStandardTypes[i].Name, kStandardTypes[i].Typ);
    unit->AddConst("True", "Boolean", Variant(true));
    unit->AddConst("False", "Boolean", Variant(false));
    unit->AddConst("nil", "Variant", Variant(0));
    unit->AddConst("Null", "Variant", Variant::Null());
    // The unit is published before the system functions are registered, so any GlobalUnit() call
    // during registration gets it instead of building another.
    gGlobalUnit = unit;
    fsRegisterSystemFunctions(unit);
    return gGlobalUnit;
}

void FreeGlobalUnit() {
    // The flag is set before deletion, so scripts freed afterwards do not rebuild the global unit.
    gGlobalFreed = true;
    delete gGlobalUnit;
    gGlobalUnit = nullptr;
}
