// Registered classes, member accessors and event bridges.
#include "script/ClassVariables.h"

#include "platform/rtl/ErrorTexts.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"
#include "script/HostObjects.h"
#include "script/Statements.h"
#include "script/ValueBuffer.h"

#include <array>

namespace {

// The type code and type name of an imported published property.
void PublishedType(const TPropInfo* prop, uint8_t& typ, std::string& typeName) {
    // Sets and non-boolean enumerations keep the type's name in typeName, so the script can
    // resolve the named type. Integer, Int64, method and unknown kinds all fall back to tcInteger.
    const TTypeInfo* t = prop->Type;
    typeName.clear();
    switch (t->Kind) {
    case tkChar: typ = tcChar; break;
    case tkEnumeration:
        typeName = t->Name;
        // Boolean enumerations become tcBoolean and other enumerations become tcEnum. The type
        // name is kept in both cases.
        typ = t->IsBoolean() ? uint8_t(tcBoolean) : uint8_t(tcEnum);
        break;
    case tkFloat: typ = tcExtended; break;
    case tkString: typ = tcString; break;
    case tkSet:
        typ = tcEnum;
        typeName = t->Name;
        break;
    case tkClass:
        // A string list is reached as a TStrings object (assigning a text to it sets its lines).
        if (t->IsStringList()) {
            typ = tcClass;
            typeName = "TStrings";
        } else {
            typ = tcClass;
            // A class property whose type carries no class type is reported as TObject.
            typeName = t->ClassType ? t->ClassType->ClassName() : std::string("TObject");
        }
        break;
    case tkVariant: typ = tcVariant; break;
    case tkInteger:
    case tkInt64:
    case tkMethod:
    case tkUnknown: typ = tcInteger; break;
    }
}

}  // namespace

// A set arrives either as an ordinal or as a one-dimensional variant array of bit masks that are
// ORed together. For example, elements 1, 4 and 4 give 5, because repeated masks change nothing.
// An empty array gives 0, and an array with more than one dimension raises an invalid-conversion
// error.
int64_t fsSetToOrd(const Variant& value) {
    if (!value.IsArray()) return value.AsInt64();
    if (VarArrayDimCount(value) != 1) throw EVariantError(RtlText::InvalidConversion);
    int64_t mask = 0;
    for (int32_t i = VarArrayLowBound(value, 1); i <= VarArrayHighBound(value, 1); ++i) {
        const int32_t index[] = {i};
        mask |= value.GetElement(index).AsInt64();
    }
    return mask;
}

// Values that are not objects give nullptr. For an object, the result is the registry lookup of
// its handle under the class-reference tag.
TClass fsClassOfRef(const Variant& value) {
    if (!value.IsObject()) return nullptr;
    return static_cast<TClass>(THandleRegistry::Instance().TryLookup(value.ObjectValue(), htClassRef));
}

// --- Registered classes --------------------------------------------------------------------

TfsClassVariable::TfsClassVariable(TClass cls, std::string ancestor, TfsScript* prog)
    : TfsCustomVariable(cls->ClassName(), tcClass, cls->ClassName(), TfsItemKind::Class),
      FAncestor(std::move(ancestor)), FClassRef(cls), FProg(prog) {
    // A class name used as a value can't be assigned to, which is why IsReadOnly is set.
    IsReadOnly = true;
    // This single optional variant parameter receives a cast argument, as in TFoo(x). GetValue
    // hands it back once.
    AddParam(new TfsParamItem(std::string(), tcVariant, std::string(), true, false), true);
    // The class value that scripts see is this handle, and fsClassOfRef maps it back to cls.
    FRefHandle = THandleRegistry::Instance().Register(const_cast<TClassInfo*>(cls), htClassRef);
    ImportPublished();
}

// Releases the handle registered in the constructor, so the handle lives exactly as long as this
// class variable.
TfsClassVariable::~TfsClassVariable() { THandleRegistry::Instance().Unregister(FRefHandle); }

// Each published property that is not of method kind becomes a helper that caches its TPropInfo.
// Method-kind properties are left to AddEvent and TfsEventHelper.
void TfsClassVariable::ImportPublished() {
    for (const TPropInfo* prop : FClassRef->Properties()) {
        if (prop->Kind() == tkMethod) continue;
        uint8_t typ = tcInteger;
        std::string typeName;
        PublishedType(prop, typ, typeName);
        auto helper = std::make_unique<TfsPropertyHelper>(prop->Name, typ, typeName);
        helper->ClassRef = FClassRef;
        helper->IsPublished = true;
        helper->PropInfo = prop;
        helper->IsReadOnly = prop->IsReadOnly();
        helper->IsStringList = prop->Type->IsStringList();
        FMembers.push_back(std::move(helper));
    }
}

// A value put into the cast parameter is returned once and then cleared. TFoo(x) yields x, and a
// later bare TFoo yields the class-reference object again.
Variant TfsClassVariable::GetValue() {
    TfsParamItem* cast = Params(0);
    if (!cast->Value.IsNull()) {
        Variant v = std::move(cast->Value);
        cast->Value = Variant::Null();
        return v;
    }
    return Variant::FromObject(FRefHandle);
}

// The returned pointer is owned by FMembers and stays valid while this class variable exists.
TfsMethodHelper* TfsClassVariable::AddMethodHelper(const std::string& syntax, TfsCallMethodEvent callEvent) {
    auto helper = std::make_unique<TfsMethodHelper>(ParseSignature(syntax), syntax, FProg);
    helper->ClassRef = FClassRef;
    helper->OnCall = std::move(callEvent);
    helper->AddedBy = AddedBy;
    helper->SetCallNames();
    TfsMethodHelper* raw = helper.get();
    FMembers.push_back(std::move(helper));
    return raw;
}

// Rewrites the declaration as a function returning Constructor. For example, "constructor
// Create(AOwner: TComponent)" is cut at its first blank, which gives " Create(AOwner:
// TComponent)". That becomes "function Create(AOwner: TComponent): Constructor". Syntax is then
// reset to the caller's original text.
TfsMethodHelper* TfsClassVariable::AddConstructor(const std::string& syntax, TfsCallMethodEvent callEvent) {
    std::string rest = Trim(syntax);
    const size_t blank = rest.find_first_of(" \t(");
    rest = blank == std::string::npos ? std::string() : rest.substr(blank);
    TfsMethodHelper* helper = AddMethodHelper("function" + rest + ": Constructor", std::move(callEvent));
    helper->IsConstructor = true;
    helper->Syntax = syntax;
    return helper;
}

TfsMethodHelper* TfsClassVariable::AddMethod(const std::string& syntax, TfsCallMethodEvent callEvent) {
    return AddMethodHelper(syntax, std::move(callEvent));
}

// The type code comes from FProg->TypeByName. The property is read-only exactly when no setter is
// given.
void TfsClassVariable::AddProperty(const std::string& name, const std::string& typeName, TfsGetValueEvent getEvent,
                                   TfsSetValueEvent setEvent) {
    auto helper = std::make_unique<TfsPropertyHelper>(name, FProg->TypeByName(typeName), typeName);
    helper->ClassRef = FClassRef;
    helper->IsReadOnly = !setEvent;
    helper->OnGetValue = std::move(getEvent);
    helper->OnSetValue = std::move(setEvent);
    helper->AddedBy = AddedBy;
    FMembers.push_back(std::move(helper));
}

// The comma-separated types become numbered parameters. "Integer, String" for Items with result
// Variant yields "function Items(p0: Integer; p1: String): Variant".
TfsMethodHelper* TfsClassVariable::AddIndexProperty(const std::string& name, const std::string& paramTypes,
                                                    const std::string& typeName, TfsCallMethodEvent callEvent,
                                                    bool readOnly) {
    TStringList types;
    types.SetCommaText(paramTypes);
    std::string params;
    for (int i = 0; i < types.Count(); ++i) {
        if (i > 0) params += "; ";
        params += "p" + IntToStr(i) + ": " + Trim(types[i]);
    }
    TfsMethodHelper* helper = AddMethodHelper("function " + name + "(" + params + "): " + typeName, std::move(callEvent));
    helper->IsReadOnly = readOnly;
    helper->IndexMethod = true;
    // This call is repeated after IndexMethod is set, because the get name then becomes Name.Get.
    helper->SetCallNames();
    return helper;
}

TfsMethodHelper* TfsClassVariable::AddDefaultProperty(const std::string& name, const std::string& paramTypes,
                                                      const std::string& typeName, TfsCallMethodEvent callEvent,
                                                      bool readOnly) {
    // A later call replaces the stored default property, but the earlier index property stays in
    // FMembers.
    FDefProperty = AddIndexProperty(name, paramTypes, typeName, std::move(callEvent), readOnly);
    return FDefProperty;
}

void TfsClassVariable::AddEvent(const std::string& name, TEventClass eventClass) {
    auto helper = std::make_unique<TfsEventHelper>(name, std::move(eventClass));
    helper->ClassRef = FClassRef;
    helper->AddedBy = AddedBy;
    FMembers.push_back(std::move(helper));
}

// Searches this class's members first and then walks the ancestor chain through FProg->FindClass,
// so a descendant's member shadows an ancestor's member of the same name. The self-ancestor check
// and the 256-step cap stop the walk on cyclic ancestry.
TfsCustomHelper* TfsClassVariable::Find(std::string_view name) const {
    const TfsClassVariable* c = this;
    for (int depth = 0; c && depth < 256; ++depth) {
        for (const auto& m : c->FMembers)
            if (TfsNameEqual()(m->Name, name)) return m.get();
        if (c->FAncestor.empty()) break;
        const TfsClassVariable* next = c->FProg->FindClass(c->FAncestor);
        if (next == c) break;
        c = next;
    }
    return nullptr;
}

// --- Member accessors ----------------------------------------------------------------------

TfsCustomHelper::TfsCustomHelper(std::string name, uint8_t typ, std::string typeName, THelperKind kind)
    : TfsCustomVariable(std::move(name), typ, std::move(typeName), TfsItemKind::Helper), FHelperKind(kind) {}

// Resolves ParentValue in a fixed order: a nil handle raises, a live object is returned, and a
// class-reference handle yields nullptr only when allowClassRef is set (otherwise it raises
// TypeRequired).
TObject* TfsCustomHelper::Instance(bool allowClassRef) const {
    const uint64_t handle = ParentValue.AsObject();
    if (handle == NilHandle) throw EInvalidHandle(RtlText::NilObject);
    if (TObject* obj = TObject::TryFromHandle(handle)) return obj;
    if (THandleRegistry::Instance().TagOf(handle) == htClassRef) {
        if (allowClassRef) return nullptr;
        throw EScriptError(fsmsg::TypeRequired);
    }
    return TObject::FromHandle(handle);   // raises the stale-handle text
}

TfsPropertyHelper::TfsPropertyHelper(std::string name, uint8_t typ, std::string typeName)
    : TfsCustomHelper(std::move(name), typ, std::move(typeName), hkProperty) {
    // FUpperName is the name passed to the OnGetValue and OnSetValue callbacks.
    FUpperName = UpperCase(Name);
}

namespace {
// The cached TPropInfo is only used when the object's exact class is the registered one.
// Descendants look the property up by name, and that lookup may return null.
const TPropInfo* PublishedOf(TObject* obj, TClass registered, const TPropInfo* cached, const std::string& name) {
    if (obj->ClassType() == registered && cached) return cached;
    return GetPropInfo(obj, name);
}
}  // namespace

// A string-list property yields the handle of a strings wrapper object rather than a copied value.
// A property with no published info yields Null.
Variant TfsPropertyHelper::GetValue() {
    TObject* obj = Instance();
    Variant result = Variant::Null();
    if (IsPublished) {
        const TPropInfo* prop = PublishedOf(obj, ClassRef, PropInfo, Name);
        if (prop && prop->Type->IsStringList()) result = Variant::FromObject(fsPropertyStrings(obj, prop)->Handle());
        else if (prop) result = GetPropValue(obj, prop);
    } else if (OnGetValue) {
        result = OnGetValue(obj, ClassRef, FUpperName);
    }
    // A boolean property whose getter returns a non-boolean is coerced: 0 becomes false, and any
    // value not equal to 0 (for example 2) becomes true. Null stays Null.
    if (Typ == tcBoolean && !result.IsNull() && !result.IsBoolean()) result = Variant(!VarEquals(result, Variant(0)));
    return result;
}

// Writes to read-only properties are silently ignored rather than raised.
void TfsPropertyHelper::SetValue(const Variant& value) {
    if (IsReadOnly) return;
    TObject* obj = Instance();
    if (!IsPublished) {
        if (OnSetValue) OnSetValue(obj, ClassRef, FUpperName, value);
        return;
    }
    const TPropInfo* prop = PublishedOf(obj, ClassRef, PropInfo, Name);
    if (!prop) return;
    switch (prop->Kind()) {
    case tkEnumeration:
        if (prop->Type->IsBoolean()) {
            // Only a value equal to true stores 1; every other value, including 0 and Null, stores
            // 0.
            SetOrdProp(obj, prop, VarEquals(value, Variant(true)) ? 1 : 0);
            return;
        }
        // Non-boolean enumerations take the integer path. A string is set by its text form, and
        // anything else is set as an ordinal.
        [[fallthrough]];
    case tkInteger:
    case tkInt64:
        if (value.IsString()) SetPropValue(obj, prop, value);
        else SetOrdProp(obj, prop, value.AsInt64());
        return;
    case tkSet:
        if (value.IsString()) SetPropValue(obj, prop, value);
        else SetOrdProp(obj, prop, fsSetToOrd(value));
        return;
    case tkChar: {
        const std::string text = VarToStr(value);
        // A char property stores the ordinal of the text's first character, or 0 when the text is
        // empty.
        SetOrdProp(obj, prop, text.empty() ? 0 : static_cast<int64_t>(Ord(text)));
        return;
    }
    case tkFloat: SetFloatProp(obj, prop, value.AsDouble()); return;
    case tkString: SetStrProp(obj, prop, VarToStr(value)); return;
    case tkVariant: SetVariantProp(obj, prop, value); return;
    case tkClass:
        if (!prop->Type->IsStringList()) {
            SetPropValue(obj, prop, value);
        } else if (value.IsObject()) {
            // Another string list: its lines (nil empties the list).
            TObject* source = value.AsObject() == NilHandle ? nullptr : TObject::FromHandle(value.AsObject());
            auto* strings = dynamic_cast<TScriptStrings*>(source);
            // An object that is not a script strings wrapper is rejected with TypeRequired.
            if (source && !strings) throw EScriptError(fsmsg::TypeRequired);
            ::TStrings& target = fsPropertyStrings(obj, prop)->Strings();
            if (!strings) target.Clear();
            else if (&strings->Strings() != &target) target.Assign(strings->Strings());
        } else {
            // A value that is not an object is stored as its text form, which sets the list's
            // lines.
            SetPropValue(obj, prop, Variant(VarToStr(value)));
        }
        return;
    case tkMethod:
    case tkUnknown: return;
    }
}

// A procedure signature gets type code tcVariant and an empty type name.
TfsMethodHelper::TfsMethodHelper(const TfsSignature& signature, const std::string& syntax, TfsScript* script)
    : TfsCustomHelper(signature.Name,
                      signature.IsFunction ? script->TypeByName(signature.ResultType) : uint8_t(tcVariant),
                      signature.IsFunction ? signature.ResultType : std::string(), hkMethod),
      Syntax(syntax) {
    IsReadOnly = true;
    for (const TfsSignatureParam& p : signature.Params) {
        auto* param = new TfsParamItem(p.Name, script->TypeByName(p.TypeName), p.TypeName, p.HasDefault, p.IsVarParam);
        if (p.HasDefault) {
            // An identifier default is evaluated once, here, from script->Find. An unknown
            // identifier leaves an empty Variant.
            if (!p.DefaultIdent.empty()) {
                TfsCustomVariable* item = script->Find(p.DefaultIdent);
                param->DefValue = item ? item->Value : Variant();
            } else {
                param->DefValue = p.DefaultValue;
            }
        }
        AddParam(param, true);
    }
}

// For example, an index property Items gives ITEMS.GET and ITEMS.SET, while a plain method Add
// gets the get name ADD.
void TfsMethodHelper::SetCallNames() {
    FGetName = UpperCase(IndexMethod ? Name + ".Get" : Name);
    FSetName = UpperCase(Name + ".Set");
}

// A constructor takes its class from a class reference, or from the class of an object passed as
// the parent, and otherwise falls back to ClassRef. Other methods of a registered class need a
// live instance, while a method with no ClassRef runs with obj null.
Variant TfsMethodHelper::GetValue() {
    TObject* obj = nullptr;
    TClass cls = ClassRef;
    if (IsConstructor) {
        // A constructor runs on a class reference (or an object standing for its class).
        if (TClass actual = fsClassOfRef(ParentValue)) cls = actual;
        else if (ParentValue.IsObject())
            if (TObject* o = TObject::TryFromHandle(ParentValue.ObjectValue())) cls = o->ClassType();
    } else if (ClassRef) {
        obj = Instance();
    }
    const size_t n = static_cast<size_t>(Count());
    // Parameter values are copied into a buffer that the callback may change. Var parameters are
    // copied back after the call.
    TfsValueBuffer values(n);
    for (size_t i = 0; i < n; ++i) values.Add(Params(static_cast<int>(i))->Value);
    Variant result;
    if (OnCall) {
        TfsParams params(values.Span());
        result = OnCall(obj, cls, FGetName, params);
    } else if (IsConstructor && cls && cls->CanCreate()) {
        TComponent* owner = nullptr;
        if (n > 0 && values[0].IsObject())
            if (TObject* o = TObject::TryFromHandle(values[0].ObjectValue())) owner = dynamic_cast<TComponent*>(o);
        TObject* created = cls->CreateInstance(owner);
        result = Variant::FromObject(created->Handle());
    } else {
        // A method with no callback that cannot create an instance yields 0.
        result = Variant(0);
    }
    for (size_t i = 0; i < n; ++i) {
        TfsParamItem* p = Params(static_cast<int>(i));
        if (p->IsVarParam) p->Value = std::move(values[i]);
    }
    return result;
}

// Only writable index properties with a callback accept writes. The assigned value is appended
// after the indices: Items[2] := 'x' calls ITEMS.SET with (2, 'x').
void TfsMethodHelper::SetValue(const Variant& value) {
    if (!IndexMethod || !OnCall || IsReadOnly) return;
    TObject* obj = ClassRef ? Instance() : nullptr;
    const size_t n = static_cast<size_t>(Count());
    TfsValueBuffer values(n + 1);
    for (size_t i = 0; i < n; ++i) values.Add(Params(static_cast<int>(i))->Value);
    values.Add(value);
    TfsParams params(values.Span());
    OnCall(obj, ClassRef, FSetName, params);
}

TfsEventHelper::TfsEventHelper(std::string name, TfsClassVariable::TEventClass eventClass)
    : TfsCustomHelper(std::move(name), tcString, std::string(), hkEvent), FEventClass(std::move(eventClass)) {}

// The text "0" clears the event. Any other text must name a script procedure whose parameter count
// equals the bridge's ArgCount, and the bridge must bind to this event's signature; otherwise
// EventHandlerProc is raised.
void TfsEventHelper::SetValue(const Variant& value) {
    TObject* obj = Instance();
    const TPropInfo* prop = FindPropInfo(obj, Name);
    // Only method-kind properties are events, so any other kind raises NotAnEvent.
    if (prop->Kind() != tkMethod) throw EPropertyError(Format(fsmsg::NotAnEvent, {Name}));
    TEventBase* event = GetEventProp(obj, prop);
    const std::string text = VarToStr(value);
    if (text == "0") {
        event->Clear();
        return;
    }
    TfsCustomVariable* item = Prog ? Prog->Find(text) : nullptr;
    if (!item || item->Kind() != TfsItemKind::Proc || !FEventClass) throw EScriptError(fsmsg::EventHandlerProc);
    auto* proc = static_cast<TfsProcVariable*>(item);
    std::shared_ptr<TfsCustomEvent> bridge = FEventClass(obj, proc);
    if (!bridge || proc->Count() != bridge->ArgCount() || !bridge->Bind(*event, proc->Name, bridge))
        throw EScriptError(fsmsg::EventHandlerProc);
}

// Parameters at positions required and above are optional. With dims 3 and required 1, only the
// first index must be given.
TfsArrayHelper::TfsArrayHelper(std::string name, int dims, int required)
    : TfsCustomHelper(std::move(name), tcVariant, std::string(), hkArray) {
    for (int i = 0; i < dims; ++i)
        AddParam(new TfsParamItem(std::string(), tcVariant, std::string(), i >= required, false), true);
}

namespace {
// The first DimCount parameter values of an element accessor as indices.
std::vector<int32_t> ElementIndices(const TfsCustomVariable& helper, const Variant& array) {
    // Parameters beyond the array's dimension count must be left Null. For a two-dimensional array
    // reached with three parameters, a third index raises out-of-bounds.
    const int dims = VarArrayDimCount(array);
    if (dims == 0) throw EVariantError(RtlText::NotAnArray);
    std::vector<int32_t> indices;
    for (int i = 0; i < helper.Count(); ++i) {
        const Variant& v = helper.Params(i)->Value;
        if (i >= dims) {
            if (!v.IsNull()) throw EVariantError(RtlText::ArrayIndexOutOfBounds);
            continue;
        }
        indices.push_back(v.AsInteger());
    }
    return indices;
}
}  // namespace

Variant TfsArrayHelper::GetValue() {
    const std::vector<int32_t> indices = ElementIndices(*this, ParentValue);
    return ParentValue.GetElement(indices);
}

// A parent that is a plain variable is updated in place. Otherwise a copy is changed and written
// back through ParentRef->SetValue, so a property setter sees the whole new array.
void TfsArrayHelper::SetValue(const Variant& value) {
    if (ParentRef && ParentRef->IsPlainVariable()) {
        // Writes to a read-only parent variable are ignored.
        if (ParentRef->IsReadOnly) return;
        const std::vector<int32_t> indices = ElementIndices(*this, ParentRef->Value);
        ParentRef->Value.PutElement(indices, value);
        return;
    }
    Variant array = ParentValue;
    const std::vector<int32_t> indices = ElementIndices(*this, array);
    array.PutElement(indices, value);
    if (ParentRef) ParentRef->SetValue(array);
}

// The single integer parameter is a 1-based character index.
TfsStringHelper::TfsStringHelper() : TfsCustomHelper("__StringHelper", tcChar, std::string(), hkString) {
    AddParam(new TfsParamItem(std::string(), tcInteger, std::string(), false, false), true);
}

Variant TfsStringHelper::GetValue() {
    const std::string text = VarToStr(ParentValue);
    const int index = Params(0)->Value.AsInteger();
    // Valid indices run from 1 to Length(text), so an empty string rejects every index.
    if (index < 1 || index > Length(text)) throw EListError(RtlText::StringIndex(index));
    return Variant(Copy(text, index, 1));
}

void TfsStringHelper::SetValue(const Variant& value) {
    std::string text = VarToStr(ParentValue);
    const int index = Params(0)->Value.AsInteger();
    if (index < 1 || index > Length(text)) throw EListError(RtlText::StringIndex(index));
    // Only the value's first character is used, and an empty value leaves the string unchanged.
    const std::string c = Copy(VarToStr(value), 1, 1);
    if (c.empty()) return;
    // Character indices are converted to byte offsets so that a multi-byte character is replaced
    // whole. With "abc", index 2 and value "XY", the result is "aXc".
    const size_t from = CharIndexToByte(text, index);
    text.replace(from, CharIndexToByte(text, index + 1) - from, c);
    if (ParentRef) ParentRef->SetValue(Variant(std::move(text)));
}

// --- Automation ----------------------------------------------------------------------------

namespace {
// kMaxOleArgs is the upper bound on arguments passed to DispatchInvoke. Larger counts raise
// DISP_E_BADPARAMCOUNT.
constexpr int kMaxOleArgs = 64;
}

TfsOLEHelper::TfsOLEHelper(std::string name, int argCount)
    : TfsCustomHelper(std::move(name), tcVariant, std::string(), hkOLE) {
    for (int i = 0; i < argCount; ++i) AddParam(new TfsParamItem(std::string(), tcVariant, std::string(), true, false), true);
}

Variant TfsOLEHelper::GetValue() {
    if (Count() > kMaxOleArgs) throw EOleError("OLE error " + IntToHex(DISP_E_BADPARAMCOUNT, 8) + ": " + Name);
    std::vector<Variant> args;
    args.reserve(static_cast<size_t>(Count()));
    for (int i = 0; i < Count(); ++i) args.push_back(Params(i)->Value);
    // When a result is needed, the call may resolve as either a method or a property read;
    // otherwise it is invoked as a method only.
    return DispatchInvoke(ParentValue, Name, NeedResult ? unsigned(ikMethod | ikPropertyGet) : unsigned(ikMethod),
                          std::move(args), NeedResult);
}

void TfsOLEHelper::SetValue(const Variant& value) {
    // The assigned value is appended as the last argument and counts toward the limit.
    if (Count() + 1 > kMaxOleArgs) throw EOleError("OLE error " + IntToHex(DISP_E_BADPARAMCOUNT, 8) + ": " + Name);
    std::vector<Variant> args;
    args.reserve(static_cast<size_t>(Count()) + 1);
    for (int i = 0; i < Count(); ++i) args.push_back(Params(i)->Value);
    args.push_back(value);
    DispatchInvoke(ParentValue, Name, ikPropertyPut, std::move(args), false);
}

// --- Event bridges -------------------------------------------------------------------------

TfsCustomEvent::TfsCustomEvent(TObject* instance, TfsProcVariable* handler)
    : FInstance(instance), FHandler(handler), FAlive(handler ? handler->AliveToken() : std::weak_ptr<void>()) {}

// Returns without calling when there is no handler or the handler is already executing, so an
// event raised from inside its own handler is not re-entered.
void TfsCustomEvent::CallHandler(std::span<Variant> args) {
    TfsProcVariable* handler = Handler();
    if (!handler || handler->Executing) return;
    // Any earlier run error is cleared so that this call starts clean.
    TfsScript::ClearRunError();
    // The scripts the handler belongs to stay as they are while it runs.
    struct Running {
        TfsScript* Prog;
        explicit Running(TfsScript* p) : Prog(p) {
            // Enters the run state on the handler's script and on every parent script. The
            // destructor leaves them again, even when the handler throws.
            for (TfsScript* s = Prog; s; s = s->Parent()) s->EnterRun();
        }
        ~Running() {
            for (TfsScript* s = Prog; s; s = s->Parent()) s->LeaveRun();
        }
    } running(handler->Prog());
    // The same span is passed as both the argument list and the output list, so changes made by
    // the handler are written back into args.
    fsCallProc(handler, args, args);
}

bool TfsNotifyEvent::Bind(TEventBase& event, const std::string& handlerName, std::shared_ptr<TfsCustomEvent> self) {
    // An event whose signature is not the notify signature is refused, which makes
    // TfsEventHelper::SetValue raise EventHandlerProc.
    if (event.Signature() != typeid(TNotifyEvent::SignatureType)) return false;
    TfsCustomEvent* bridge = self.get();
    static_cast<TNotifyEvent&>(event).Bind(
        [bridge](TObject* Sender) {
            // The sender is passed to the script as an object handle, and a null sender becomes
            // NilHandle.
            std::array<Variant, 1> args{Variant::FromObject(Sender ? Sender->Handle() : NilHandle)};
            bridge->CallHandler(args);
        },
        handlerName, std::move(self));
    return true;
}

// Returns the factory that AddEvent stores as an event class. TfsEventHelper::SetValue calls it to
// build a notify bridge for an object and a handler procedure.
TfsClassVariable::TEventClass TfsNotifyEvent::Class() {
    return [](TObject* instance, TfsProcVariable* handler) -> std::shared_ptr<TfsCustomEvent> {
        return std::make_shared<TfsNotifyEvent>(instance, handler);
    };
}
