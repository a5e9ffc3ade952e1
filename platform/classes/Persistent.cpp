// TObject, class references and the registry, TPersistent, and property access by kind.
#include "platform/classes/Persistent.h"
#include "platform/classes/ClassTexts.h"
#include "platform/rtl/ConvertErrors.h"

#include <climits>
#include <cstring>

#include "platform/classes/Collection.h"
#include "platform/classes/Component.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"

namespace rove_detail {
namespace {
// Lowers only the ASCII letters 'A'..'Z'. Every other byte passes through unchanged, including
// bytes of multi-byte UTF-8 text, so non-ASCII characters must match exactly.
constexpr char FoldCase(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }
}  // namespace

// Must agree with TNameEqual: any two names that are equal apart from ASCII case must give the
// same hash. Setting bit 5 in every byte makes 'A' and 'a' the same byte before mixing.
size_t TNameHash::operator()(std::string_view name) const noexcept {
    // Eight bytes at a time with bit 5 set in each: 'A'..'Z' and 'a'..'z' hash alike
    // (other bytes may collide with their neighbours, which the equality sorts out).
    constexpr uint64_t kFold = 0x2020202020202020ull;
    // The length is mixed in first. Names that differ only in size, and would otherwise pad to the
    // same tail, therefore still start from different states.
    uint64_t h = 0x9E3779B97F4A7C15ull ^ name.size();
    size_t i = 0;
    // Only whole 8-byte chunks are taken here. A 10-byte name, for example, makes one pass over
    // bytes 0..7 and leaves 2 bytes for the tail.
    for (; i + 8 <= name.size(); i += 8) {
        uint64_t chunk;
        // memcpy reads the chunk without an alignment requirement. Byte order follows the host,
        // which stays consistent within one process.
        std::memcpy(&chunk, name.data() + i, 8);
        h = (h ^ (chunk | kFold)) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    uint64_t tail = 0;
    // The tail is zero-filled up to 8 bytes, and OR-ing with kFold then turns those padding bytes
    // into 0x20 as well. When the length is a multiple of 8 the tail is all zero, yet the mixing
    // round below still runs.
    if (i < name.size()) std::memcpy(&tail, name.data() + i, name.size() - i);
    h = (h ^ (tail | kFold)) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 32;
    return static_cast<size_t>(h);
}

bool TNameEqual::operator()(std::string_view a, std::string_view b) const noexcept {
    if (a.size() != b.size()) return false;
    // Exact byte equality, or two empty names, settles the common case without folding.
    if (a.empty() || std::memcmp(a.data(), b.data(), a.size()) == 0) return true;
    // Otherwise each byte pair is compared after folding, so "Caption" equals "CAPTION" but "é"
    // matches only itself.
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldCase(a[i]) != FoldCase(b[i])) return false;
    return true;
}
}  // namespace rove_detail

namespace {

// Kept cold and out of line so that the inlined CheckProp carries only the test. A null object or
// property gives one fixed message. Otherwise the message names the property, its declaring class
// and the object's actual class.
[[noreturn, gnu::noinline, gnu::cold]] void PropAccessError(const TObject* obj, const TPropInfo* prop) {
    if (!obj || !prop) throw EPropertyError(ClassText::PropertyWithoutObject);
    throw EPropertyError(ClassText::PropertyOfOtherClass(prop->Name, prop->DeclaringClass->ClassName(), obj->ClassName()));
}

// Properties are reached through the declaring class's accessors, so the object must be
// of that class; anything else is a caller's mistake that would otherwise corrupt memory.
// Inline, the message apart: the streaming of a report checks thousands of properties.
inline void CheckProp(const TObject* obj, const TPropInfo* prop) {
    // InheritsFrom accepts the declaring class and any descendant, because descendants share the
    // inherited accessors.
    if (!obj || !prop || !obj->InheritsFrom(prop->DeclaringClass)) [[unlikely]]
        PropAccessError(obj, prop);
}

// wanted: the kind of value asked for, in words.
[[noreturn]] void KindError(const TPropInfo* prop, const char* wanted) {
    // The message combines the property name, its type name and the requested kind text.
    throw EPropertyError(ClassText::PropertyOfOtherKind(prop->Name, prop->Type->Name, wanted));
}

[[noreturn]] void ReadOnlyError(const TPropInfo* prop) { throw EPropertyError(ClassText::PropertyReadOnly(prop->Name)); }

// Used to name handler owners in binding errors. It gives the component's Name when one is set,
// otherwise the class name, and "nil" for a null object.
std::string ObjectLabel(const TObject* obj) {
    if (auto* c = dynamic_cast<const TComponent*>(obj); c && !c->Name().empty()) return c->Name();
    return obj ? obj->ClassName() : std::string("nil");
}

// Order keeps classes in registration order for RegisteredClasses. ByName serves lookups by name,
// and the two are always updated together.
struct TRegistry {
    std::vector<TClass> Order;
    rove_detail::TNameMap<TClass> ByName;
};
// A function-local static is built on first use. Static registrars in any translation unit can
// therefore register during static initialization without depending on file order.
TRegistry& Registry() {
    static TRegistry r;
    return r;
}
}  // namespace

// --- TObject ---------------------------------------------------------------------------------
TObject::~TObject() { FHandle.Release(); }

// Created once and never freed. It has no parent and no create, item or declare procs, so
// CreateInstance on the root class throws.
TClass TObject::StaticClass() noexcept {
    static const TClassInfo* info = new TClassInfo("TObject", nullptr, nullptr, nullptr, nullptr);
    return info;
}
// Registers the root class during static initialization; this works because Registry() builds
// itself lazily.
static const TClassRegistrar rove_class_registrar_TObject(TObject::StaticClass());

const std::string& TObject::ClassName() const noexcept { return ClassType()->ClassName(); }
TClass TObject::ClassParent() const noexcept { return ClassType()->ClassParent(); }

TObjectHandle TObject::Handle() const { return FHandle.Get(const_cast<TObject*>(this), htObject); }

// NilHandle maps to nullptr without a lookup. Any other handle goes through LookupHandle, unlike
// TryFromHandle, which uses the noexcept TryLookup.
TObject* TObject::FromHandle(TObjectHandle handle) {
    if (handle == NilHandle) return nullptr;
    return LookupHandle<TObject>(handle, htObject);
}

TObject* TObject::TryFromHandle(TObjectHandle handle) noexcept {
    if (handle == NilHandle) return nullptr;
    return static_cast<TObject*>(THandleRegistry::Instance().TryLookup(handle, htObject));
}

// --- TPropInfo -----------------------------------------------------------------------------
bool TPropInfo::IsReadOnly() const {
    // All ordinal kinds share the SetOrd setter. String-list properties are never read-only,
    // because SetPropValue changes them through the list returned by GetStrings. Event properties
    // are never read-only, and unknown kinds always are.
    switch (Kind()) {
    case tkInteger:
    case tkInt64:
    case tkChar:
    case tkEnumeration:
    case tkSet: return !SetOrd;
    case tkFloat: return !SetFloat;
    case tkString: return !SetStr;
    case tkVariant: return !SetVar;
    case tkClass: return Type->IsStringList() ? false : !SetObj;
    case tkMethod: return false;
    case tkUnknown: return true;
    }
    // Reached only for a kind value outside the listed enumerators.
    return true;
}

bool TPropInfo::IsComponentReference() const {
    // Such properties are treated as links to other components, not owned sub-objects, when
    // deciding default values.
    return Kind() == tkClass && Type->ClassType && Type->ClassType->InheritsFrom(TComponent::StaticClass());
}

// --- TClassInfo ------------------------------------------------------------------------------
TClassInfo::TClassInfo(std::string name, TClass parent, TCreateProc create,
                       TCreateItemProc createItem, TDeclareProc declare)
    : FName(std::move(name)), FParent(parent), FCreate(create), FCreateItem(createItem),
      FDeclare(declare) {
    // The ancestor chain runs from the root down to this class; for TPersistent it is [TObject,
    // TPersistent]. The parent must already be constructed because its chain is copied.
    if (FParent) FAncestors = FParent->FAncestors;
    FAncestors.push_back(this);
}

TObject* TClassInfo::CreateInstance(TComponent* owner) const {
    // A class registered without a create proc cannot be instantiated by name and reports
    // EClassNotFound.
    if (!FCreate) throw EClassNotFound(ClassText::CannotCreateInstance(FName));
    return FCreate(owner);
}

TCollectionItem* TClassInfo::CreateItem(TCollection* collection) const {
    if (!FCreateItem)
        throw EClassNotFound(ClassText::NoCollectionItemClass(FName));
    return FCreateItem(collection);
}

// Builds lazily. It copies the parent's full, already-built property list, which recursively
// builds the parent, indexes it by name, and then runs this class's declare proc to add or
// override entries. FBuilding stops re-entry: a declare proc that queries this class while it is
// being built sees the partial list instead of recursing forever.
void TClassInfo::Build() const {
    if (FBuilt || FBuilding) return;
    FBuilding = true;
    if (FParent) {
        FProps = FParent->Properties();
        FPropIndex.reserve(FProps.size());
        for (const TPropInfo* p : FProps) FPropIndex[p->Name] = p;
    }
    // Build is const, but the declare proc adds entries through DeclareProperty and DeclareMethod,
    // hence the const_cast.
    if (FDeclare) FDeclare(const_cast<TClassInfo&>(*this));
    FBuilding = false;
    FBuilt = true;
}

const std::vector<const TPropInfo*>& TClassInfo::Properties() const {
    if (!FBuilt) Build();
    return FProps;
}

// Inherited properties are found here because Build copied them into this class's own index.
const TPropInfo* TClassInfo::FindProperty(std::string_view name) const {
    if (!FBuilt) Build();
    auto it = FPropIndex.find(name);
    return it == FPropIndex.end() ? nullptr : it->second;
}

// Methods are not copied from the parent, so lookup walks up the chain. The nearest class that
// declares the name wins, and a descendant's method hides an ancestor's method of the same name.
const TMethodInfo* TClassInfo::FindMethod(std::string_view name) const {
    Build();
    for (TClass c = this; c; c = c->FParent) {
        c->Build();
        auto it = c->FMethodIndex.find(name);
        if (it != c->FMethodIndex.end()) return it->second;
    }
    return nullptr;
}

// Walks the classes from the root down, keeping each declared method only if FindMethod resolves
// its name back to that same method. For example, if TBase and TDerived both declare Click, only
// TDerived's Click appears, emitted in TDerived's turn. A name declared twice in one class
// contributes only its last declaration.
std::vector<const TMethodInfo*> TClassInfo::Methods() const {
    std::vector<const TMethodInfo*> out;
    std::vector<TClass> chain;
    for (TClass c = this; c; c = c->FParent) chain.insert(chain.begin(), c);
    for (TClass c : chain) {
        c->Build();
        for (const auto& m : c->FOwnMethods)
            if (FindMethod(m->Name) == m.get()) out.push_back(m.get());
    }
    return out;
}

// Called from a declare proc during Build, after the parent's properties have been copied. New
// names are appended: with inherited indexes 0..2, a new property gets Index 3. FOwnProps owns the
// new entry, while FProps and FPropIndex hold raw pointers; inherited entries stay owned by their
// ancestor.
TPropInfo& TClassInfo::DeclareProperty(std::string_view name) {
    auto prop = std::make_unique<TPropInfo>();
    prop->Name = std::string(name);
    prop->DeclaringClass = this;
    auto it = FPropIndex.find(name);
    if (it != FPropIndex.end()) {
        // A redeclaration (a new default in a descendant) keeps the ancestor's position.
        prop->Index = it->second->Index;
        FProps[static_cast<size_t>(prop->Index)] = prop.get();
    } else {
        prop->Index = static_cast<int>(FProps.size());
        FProps.push_back(prop.get());
    }
    // The index entry is repointed so that FindProperty returns this class's redeclaration rather
    // than the ancestor's.
    if (it != FPropIndex.end()) it->second = prop.get();
    else FPropIndex.emplace(std::string(name), prop.get());
    FOwnProps.push_back(std::move(prop));
    return *FOwnProps.back();
}

void TClassInfo::DeclareMethod(TMethodInfo method) {
    method.DeclaringClass = this;
    auto m = std::make_unique<TMethodInfo>(std::move(method));
    // A later declaration of the same name in this class replaces the earlier one in lookups; both
    // stay owned in FOwnMethods.
    FMethodIndex.insert_or_assign(m->Name, m.get());
    FOwnMethods.push_back(std::move(m));
}

namespace rove_detail {
// A null type throws. An integer expectation accepts any ordinal type, so integer accessors also
// fit char, enumeration and set types; every other kind must match exactly.
void CheckDeclaredKind(const TTypeInfo* type, TTypeKind expected, std::string_view name) {
    if (!type) throw EPropertyError(ClassText::PropertyWithoutType(name));
    bool ok = type->Kind == expected || (expected == tkInteger && type->IsOrdinal());
    if (!ok)
        throw EPropertyError(ClassText::PropertyTypeMismatch(name, type->Name));
}
}  // namespace rove_detail

// --- Registry ----------------------------------------------------------------------------
void RegisterClass(TClass cls) {
    // A null class is ignored.
    if (!cls) return;
    TRegistry& r = Registry();
    auto it = r.ByName.find(std::string_view(cls->ClassName()));
    if (it != r.ByName.end()) {
        // Registering the same class again is a no-op. A different class whose name matches an
        // existing entry is refused.
        if (it->second == cls) return;
        throw EComponentError(ClassText::ClassRegisteredTwice(cls->ClassName()));
    }
    r.ByName.emplace(cls->ClassName(), cls);
    r.Order.push_back(cls);
}

void RegisterClasses(std::initializer_list<TClass> classes) {
    for (TClass c : classes) RegisterClass(c);
}

void UnRegisterClass(TClass cls) {
    if (!cls) return;
    TRegistry& r = Registry();
    auto it = r.ByName.find(std::string_view(cls->ClassName()));
    // Nothing is removed unless the entry for that name is this very class, so another class
    // registered under the same name stays.
    if (it == r.ByName.end() || it->second != cls) return;
    r.ByName.erase(it);
    std::erase(r.Order, cls);
}

TClass GetClass(std::string_view name) {
    TRegistry& r = Registry();
    auto it = r.ByName.find(name);
    // Returns nullptr when the name is unknown; FindClass is the throwing variant.
    return it == r.ByName.end() ? nullptr : it->second;
}

TClass FindClass(std::string_view name) {
    TClass c = GetClass(name);
    if (!c) throw EClassNotFound(ClassText::ClassNotFound(name));
    return c;
}

// Returns a copy, so callers may register or unregister classes while iterating over it.
std::vector<TClass> RegisteredClasses() { return Registry().Order; }

// --- TPersistent -----------------------------------------------------------------------------
ROVE_IMPLEMENT_CLASS(TPersistent)

void TPersistent::Assign(TPersistent* Source) {
    // Double dispatch: the source gets to copy itself through AssignTo. A null source reports an
    // error naming "nil" as the source.
    if (Source) Source->AssignTo(this);
    else AssignError(nullptr);
}

// The base AssignTo gives up and lets the destination raise the error, with this object as the
// source.
void TPersistent::AssignTo(TPersistent* Dest) { Dest->AssignError(this); }

void TPersistent::AssignError(TPersistent* Source) {
    std::string from = Source ? Source->ClassName() : std::string("nil");
    // The message names the source class, or "nil", and this object's class.
    throw EConvertError(ClassText::CannotAssign(from, ClassName()));
}

// Prefixes the owner's path recursively, joined by a dot. An owner path of "Form1" with class
// "TFont" gives "Form1.TFont", and an empty owner path leaves just the class name.
std::string TPersistent::GetNamePath() const {
    std::string result = ClassName();
    if (TPersistent* owner = GetOwner()) {
        std::string path = owner->GetNamePath();
        if (!path.empty()) result = path + "." + result;
    }
    return result;
}

void TPersistent::DefineProperties(TFiler&) {}

// --- Property access ---------------------------------------------------------------------------
const TPropInfo* GetPropInfo(const TObject* obj, std::string_view name) {
    // A null object gives nullptr; FindPropInfo is the throwing form.
    return obj ? obj->ClassType()->FindProperty(name) : nullptr;
}

const TPropInfo* FindPropInfo(const TObject* obj, std::string_view name) {
    const TPropInfo* p = GetPropInfo(obj, name);
    if (!p) throw EPropertyError(ClassText::PropertyNotFound(name));
    return p;
}

int64_t GetOrdProp(const TObject* obj, const TPropInfo* prop) {
    CheckProp(obj, prop);
    // Each kind supplies only its own getter, so a missing GetOrd means the property holds some
    // other kind of value.
    if (!prop->GetOrd) KindError(prop, "序数值（整数、字符、枚举或集合）");
    return prop->GetOrd(*obj);
}

void SetOrdProp(TObject* obj, const TPropInfo* prop, int64_t value) {
    CheckProp(obj, prop);
    // The kind check comes before the read-only check, so a float property reports a kind error
    // even when it has no setter.
    if (!prop->Type->IsOrdinal()) KindError(prop, "序数值（整数、字符、枚举或集合）");
    if (!prop->SetOrd) ReadOnlyError(prop);
    bool ok = true;
    switch (prop->Kind()) {
    // Only tkInteger, tkChar, tkEnumeration and tkSet are range-checked; tkInt64 falls to default
    // and accepts any value.
    case tkInteger: ok = value >= INT32_MIN && value <= INT32_MAX; break;
    // Accepts every Unicode code point, 0 through 0x10FFFF.
    case tkChar: ok = value >= 0 && value <= 0x10FFFF; break;
    // Enumeration ordinals must lie in 0..EnumCount-1.
    case tkEnumeration: ok = value >= 0 && value < prop->Type->EnumCount(); break;
    case tkSet: {
        // The number of set bits comes from the element enumeration, or 32 when there is none. For
        // a 3-value enumeration n is 3, so only 0..7 pass. At 32 or more the value is capped at
        // UINT32_MAX instead, which also keeps the shift below 32.
        int n = prop->Type->CompType ? prop->Type->CompType->EnumCount() : 32;
        ok = value >= 0 && (n >= 32 ? value <= UINT32_MAX : value < (int64_t(1) << n));
        break;
    }
    default: break;
    }
    if (!ok)
        throw ERangeError(ClassText::PropertyValueOutOfRange(value, prop->Name, prop->Type->Name));
    prop->SetOrd(*obj, value);
}

double GetFloatProp(const TObject* obj, const TPropInfo* prop) {
    CheckProp(obj, prop);
    if (!prop->GetFloat) KindError(prop, "浮点数");
    return prop->GetFloat(*obj);
}

void SetFloatProp(TObject* obj, const TPropInfo* prop, double value) {
    CheckProp(obj, prop);
    // The setter checks the declared kind, not getter presence, before testing for a setter.
    if (prop->Kind() != tkFloat) KindError(prop, "浮点数");
    if (!prop->SetFloat) ReadOnlyError(prop);
    prop->SetFloat(*obj, value);
}

std::string GetStrProp(const TObject* obj, const TPropInfo* prop) {
    CheckProp(obj, prop);
    if (!prop->GetStr) KindError(prop, "字符串");
    return prop->GetStr(*obj);
}

void SetStrProp(TObject* obj, const TPropInfo* prop, const std::string& value) {
    CheckProp(obj, prop);
    if (prop->Kind() != tkString) KindError(prop, "字符串");
    if (!prop->SetStr) ReadOnlyError(prop);
    prop->SetStr(*obj, value);
}

Variant GetVariantProp(const TObject* obj, const TPropInfo* prop) {
    CheckProp(obj, prop);
    if (!prop->GetVar) KindError(prop, "变体值");
    return prop->GetVar(*obj);
}

void SetVariantProp(TObject* obj, const TPropInfo* prop, const Variant& value) {
    CheckProp(obj, prop);
    if (prop->Kind() != tkVariant) KindError(prop, "变体值");
    if (!prop->SetVar) ReadOnlyError(prop);
    prop->SetVar(*obj, value);
}

TObject* GetObjectProp(const TObject* obj, const TPropInfo* prop) {
    CheckProp(obj, prop);
    if (!prop->GetObj) KindError(prop, "对象");
    return prop->GetObj(*obj);
}

void SetObjectProp(TObject* obj, const TPropInfo* prop, TObject* value) {
    CheckProp(obj, prop);
    // String-list properties are refused here; their contents are changed through the list itself.
    if (prop->Kind() != tkClass || prop->Type->IsStringList()) KindError(prop, "对象");
    if (!prop->SetObj) ReadOnlyError(prop);
    // A null value is always accepted. A non-null value must descend from the declared class when
    // that class is known.
    if (value && prop->Type->ClassType && !value->InheritsFrom(prop->Type->ClassType))
        throw EPropertyError(ClassText::PropertyNeedsClass(prop->Name, prop->Type->Name, value->ClassName()));
    prop->SetObj(*obj, value);
}

TStrings* GetStringsProp(const TObject* obj, const TPropInfo* prop) {
    CheckProp(obj, prop);
    if (!prop->GetStrings) KindError(prop, "字符串列表");
    return prop->GetStrings(*obj);
}

TEventBase* GetEventProp(TObject* obj, const TPropInfo* prop) {
    CheckProp(obj, prop);
    if (!prop->GetEvent) KindError(prop, "事件");
    return prop->GetEvent(*obj);
}

std::string GetEnumProp(const TObject* obj, const TPropInfo* prop) {
    if (prop->Kind() != tkEnumeration) KindError(prop, "枚举值");
    // The kind is tested before reading, so only enumerations reach GetEnumName.
    return GetEnumName(prop->Type, GetOrdProp(obj, prop));
}

void SetEnumProp(TObject* obj, const TPropInfo* prop, std::string_view name) {
    if (prop->Kind() != tkEnumeration) KindError(prop, "枚举值");
    // A negative value means no enumeration name matched. A matched name still passes through
    // SetOrdProp's range check.
    int v = GetEnumValue(prop->Type, name);
    if (v < 0)
        throw EConvertError(ConvertText::ValueOf(name, prop->Type->Name));
    SetOrdProp(obj, prop, v);
}

std::string GetSetProp(const TObject* obj, const TPropInfo* prop, bool brackets) {
    if (prop->Kind() != tkSet) KindError(prop, "集合");
    // The narrowing cast holds because SetOrdProp never stores a set value beyond 32 bits.
    return SetToString(prop->Type, static_cast<uint32_t>(GetOrdProp(obj, prop)), brackets);
}

void SetSetProp(TObject* obj, const TPropInfo* prop, std::string_view text) {
    if (prop->Kind() != tkSet) KindError(prop, "集合");
    SetOrdProp(obj, prop, StringToSet(prop->Type, text));
}

// Maps each kind to a Variant by calling the typed getter, so each read gets that getter's own
// checks.
Variant GetPropValue(const TObject* obj, const TPropInfo* prop) {
    CheckProp(obj, prop);
    switch (prop->Kind()) {
    case tkInteger: return Variant(static_cast<int>(GetOrdProp(obj, prop)));
    case tkInt64: return Variant::FromInt64(GetOrdProp(obj, prop));
    // Characters are stored as code points and returned as UTF-8 text.
    case tkChar: return Variant(CodePointToUtf8(static_cast<char32_t>(GetOrdProp(obj, prop))));
    case tkEnumeration:
        // Boolean enumerations become a true or false Variant; other enumerations become their
        // ordinal.
        if (prop->Type->IsBoolean()) return Variant(GetOrdProp(obj, prop) != 0);
        return Variant(static_cast<int>(GetOrdProp(obj, prop)));
    case tkSet: return Variant::FromInt(GetOrdProp(obj, prop));
    case tkFloat: {
        double v = GetFloatProp(obj, prop);
        // The float subtype decides whether the value comes back as a date, a currency or a plain
        // double.
        if (prop->Type->FloatType == ftDateTimeFloat) return Variant::FromDate(v);
        if (prop->Type->FloatType == ftCurr) return Variant::CurrencyFromDouble(v);
        return Variant(v);
    }
    case tkString: return Variant(GetStrProp(obj, prop));
    case tkVariant: return GetVariantProp(obj, prop);
    case tkClass: {
        if (prop->Type->IsStringList()) {
            TStrings* list = GetStringsProp(obj, prop);
            // A string list is returned as its Text, and a missing list as an empty string.
            return list ? Variant(list->Text()) : Variant(std::string());
        }
        TObject* o = GetObjectProp(obj, prop);
        // Objects travel as handles, not pointers; a null object gives NilHandle.
        return Variant::FromObject(o ? o->Handle() : NilHandle);
    }
    case tkMethod: {
        TEventBase* ev = GetEventProp(const_cast<TObject*>(obj), prop);
        // An unassigned event gives an empty Variant; an assigned one gives its handler's name.
        if (!ev->Assigned()) return Variant();
        return Variant(ev->HandlerName());
    }
    case tkUnknown: break;
    }
    return Variant();
}

// Converts the Variant according to the property's kind, then goes through the typed setters, so
// their kind, read-only and range checks all apply.
void SetPropValue(TObject* obj, const TPropInfo* prop, const Variant& value) {
    CheckProp(obj, prop);
    switch (prop->Kind()) {
    case tkInteger: SetOrdProp(obj, prop, value.AsInteger()); return;
    case tkInt64: SetOrdProp(obj, prop, value.AsInt64()); return;
    case tkChar: {
        // An integer is taken as a code point. Otherwise only the first code point of the text is
        // used, so "Ab" stores 65.
        if (value.IsInteger()) {
            SetOrdProp(obj, prop, value.AsInt64());
            return;
        }
        std::string s = VarToStr(value);
        if (s.empty()) throw EConvertError(ClassText::EmptyCharacter(prop->Name));
        size_t pos = 0;
        SetOrdProp(obj, prop, NextCodePoint(s, pos));
        return;
    }
    case tkEnumeration:
        if (prop->Type->IsBoolean()) {
            SetOrdProp(obj, prop, value.AsBoolean() ? 1 : 0);
            return;
        }
        // The value is first tried as an enumeration name. If no name matches, it falls back to
        // the Variant's own integer conversion.
        if (value.IsString()) {
            int v = GetEnumValue(prop->Type, value.StrValue());
            if (v >= 0) {
                SetOrdProp(obj, prop, v);
                return;
            }
        }
        SetOrdProp(obj, prop, value.AsInt64());
        return;
    case tkSet:
        if (value.IsString()) SetOrdProp(obj, prop, StringToSet(prop->Type, value.StrValue()));
        else SetOrdProp(obj, prop, value.AsInt64());
        return;
    case tkFloat:
        // Date-time floats are read through AsDateTime, so date Variants keep their meaning.
        SetFloatProp(obj, prop, prop->Type->FloatType == ftDateTimeFloat ? value.AsDateTime() : value.AsDouble());
        return;
    case tkString: SetStrProp(obj, prop, VarToStr(value)); return;
    case tkVariant: SetVariantProp(obj, prop, value); return;
    case tkClass: {
        if (prop->Type->IsStringList()) {
            TStrings* list = GetStringsProp(obj, prop);
            if (!list) throw EPropertyError(ClassText::NoStringList(prop->Name));
            // The existing list's text is replaced; the list object itself never changes.
            list->SetText(VarToStr(value));
            return;
        }
        // The Variant carries an object handle. NilHandle resolves to nullptr, which clears the
        // property.
        SetObjectProp(obj, prop, TObject::FromHandle(value.AsObject()));
        return;
    }
    case tkMethod:
        // Events cannot be set from a value; they are bound with BindEventByName.
        throw EPropertyError(ClassText::PropertyIsEvent(prop->Name));
    case tkUnknown: break;
    }
    // Reached only for properties of unknown kind.
    throw EPropertyError(ClassText::PropertyWithoutValue(prop->Name));
}

Variant GetPropValue(const TObject* obj, std::string_view name) {
    // Throws EPropertyError when no property has that name.
    return GetPropValue(obj, FindPropInfo(obj, name));
}

void SetPropValue(TObject* obj, std::string_view name, const Variant& value) {
    SetPropValue(obj, FindPropInfo(obj, name), value);
}

bool IsStoredProp(const TObject* obj, const TPropInfo* prop) {
    CheckProp(obj, prop);
    // A stored-proc takes precedence over the constant flag.
    return prop->StoredProc ? prop->StoredProc(*obj) : prop->StoredConst;
}

namespace {
// An owned sub-object counts as default when every stored property it has is default, checked
// recursively. Nesting deeper than 16 levels is treated as not default, which also stops reference
// cycles.
bool SubObjectIsDefault(const TObject* sub, int depth) {
    if (depth > 16) return false;
    for (const TPropInfo* p : sub->ClassType()->Properties()) {
        if (!IsStoredProp(sub, p)) continue;
        // Only owned objects recurse here; string lists and component references go through
        // IsDefaultPropValue.
        if (p->Kind() == tkClass && !p->Type->IsStringList() && !p->IsComponentReference()) {
            TObject* inner = GetObjectProp(sub, p);
            if (inner && !SubObjectIsDefault(inner, depth + 1)) return false;
            continue;
        }
        if (!IsDefaultPropValue(sub, p)) return false;
    }
    return true;
}
}  // namespace

bool IsDefaultPropValue(const TObject* obj, const TPropInfo* prop) {
    CheckProp(obj, prop);
    switch (prop->Kind()) {
    case tkInteger:
    case tkInt64:
    case tkChar:
    case tkEnumeration:
    // Ordinal and float values count as default only when a default was declared and the value
    // equals it exactly. Without HasDefault they are never default.
    case tkSet: return prop->HasDefault && GetOrdProp(obj, prop) == prop->DefaultOrd;
    case tkFloat: return prop->HasDefault && GetFloatProp(obj, prop) == prop->DefaultFloat;
    case tkString: return GetStrProp(obj, prop).empty();
    case tkVariant: {
        Variant v = GetVariantProp(obj, prop);
        // A Variant is default when it is empty, null or an empty string.
        return v.IsEmpty() || v.IsNull() || (v.IsString() && v.StrValue().empty());
    }
    case tkClass: {
        if (prop->Type->IsStringList()) {
            TStrings* list = GetStringsProp(obj, prop);
            // A string list is default when it is missing or has no lines.
            return !list || list->Count() == 0;
        }
        TObject* sub = GetObjectProp(obj, prop);
        if (!sub) return true;
        // A null sub-object is default. A set component reference never is. An owned collection is
        // default when empty, and any other owned object is checked property by property.
        if (prop->IsComponentReference()) return false;
        if (auto* coll = dynamic_cast<const TCollection*>(sub)) return coll->Count() == 0;
        return SubObjectIsDefault(sub, 0);
    }
    // An event is default while it is unassigned.
    case tkMethod: return !GetEventProp(const_cast<TObject*>(obj), prop)->Assigned();
    case tkUnknown: break;
    }
    // Unknown kinds count as default.
    return true;
}

// Looks up the handler by name on the instance's class and its ancestors, checks that its
// signature matches the event's, then binds it. A null instance reports a missing handler labelled
// "nil".
void BindEventByName(TObject* target, const TPropInfo* eventProp, TObject* instance,
                     std::string_view handlerName) {
    TEventBase* ev = GetEventProp(target, eventProp);
    const TMethodInfo* m = instance ? instance->ClassType()->FindMethod(handlerName) : nullptr;
    if (!m)
        throw EPropertyError(ClassText::NoHandler(ObjectLabel(instance), handlerName));
    // The signatures are compared by value, not by pointer.
    if (*m->Signature != ev->Signature())
        throw EPropertyError(ClassText::HandlerDoesNotFit(ObjectLabel(instance), m->Name, eventProp->Name,
                                                          eventProp->Type->Name));
    m->Bind(*ev, *instance);
}
