// String-list views and companions of host objects.
#include "script/HostObjects.h"

#include "platform/rtl/Format.h"
#include "script/Messages.h"

#include <map>
#include <utility>

// The class library's names, not the C++ ones.
TClass TScriptStrings::StaticClass() noexcept {
    // TScriptStrings and TfsPropertyStrings both register under the class-library name "TStrings",
    // so scripts see one class for both. The function-local static builds the class info once, on
    // the first call.
    static const TClassInfo* info = TClassInfo::Make<TScriptStrings>("TStrings");
    return info;
}

TClass TfsPropertyStrings::StaticClass() noexcept {
    static const TClassInfo* info = TClassInfo::Make<TfsPropertyStrings>("TStrings");
    return info;
}

// When the source is another TScriptStrings, only the underlying lists are copied, and assigning a
// view to itself is skipped. Any other source goes to the base class.
void TScriptStrings::Assign(TPersistent* Source) {
    if (auto* other = dynamic_cast<TScriptStrings*>(Source)) {
        if (other != this) Strings().Assign(other->Strings());
        return;
    }
    TPersistent::Assign(Source);
}

// Null and empty values become nullptr. Otherwise the object handle's integer is stored in the
// pointer-sized slot, and FromSlot turns that integer back into the same handle.
TObject* TScriptStrings::Slot(const Variant& object) {
    if (object.IsNull() || object.IsEmpty()) return nullptr;
    const TObjectHandle handle = object.AsObject();
    // A handle, never dereferenced by the list (see the header).
    return reinterpret_cast<TObject*>(static_cast<uintptr_t>(handle));
}

Variant TScriptStrings::FromSlot(TObject* slot) {
    return Variant::FromObject(static_cast<TObjectHandle>(reinterpret_cast<uintptr_t>(slot)));
}

// Keeps the owner's handle rather than the pointer, so the owner is looked up again on every use.
TfsPropertyStrings::TfsPropertyStrings(TObject* owner, const TPropInfo* prop) : FOwner(owner->Handle()), FProp(prop) {}

::TStrings& TfsPropertyStrings::Strings() {
    // The list is fetched afresh on each call. A property with no GetStrings, or a getter that
    // returns null, raises EPropertyError naming the property.
    TObject* owner = TObject::FromHandle(FOwner);
    ::TStrings* list = FProp->GetStrings ? FProp->GetStrings(*owner) : nullptr;
    if (!list) throw EPropertyError(Format(fsmsg::PropertyHasNoList, {FProp->Name}));
    return *list;
}

namespace {

using TKey = std::pair<TObjectHandle, const void*>;

// Each companion is keyed by the owner's handle plus a caller-chosen key pointer, and the map owns
// it. SweepAt is the map size at which dead entries are purged before the next insertion.
struct TCompanions {
    std::map<TKey, std::unique_ptr<TObject>> Objects;
    size_t SweepAt = 256;

    // Companions of owners that have gone.
    void Sweep() {
        // Drops the companions whose owner handle is no longer live. The next threshold is then
        // twice what remains but at least 256: 300 survivors give 600, and 10 give 256.
        std::erase_if(Objects, [](const auto& entry) { return !THandleRegistry::Instance().IsLive(entry.first.first); });
        SweepAt = std::max<size_t>(256, Objects.size() * 2);
    }
};

TCompanions& Companions() {
    static TCompanions companions;
    return companions;
}

}  // namespace

// Returns the existing companion for this owner and key, and make runs only on a miss. A miss at
// or above the threshold sweeps first, which keeps the map from growing with dead owners.
TObject* fsCompanion(const TObject* owner, const void* key, const std::function<std::unique_ptr<TObject>()>& make) {
    const TKey k{owner->Handle(), key};
    TCompanions& c = Companions();
    auto it = c.Objects.find(k);
    if (it != c.Objects.end()) return it->second.get();
    if (c.Objects.size() >= c.SweepAt) c.Sweep();
    return c.Objects.emplace(k, make()).first->second.get();
}

// The property info is the key, so repeated calls for the same owner and property return the same
// TfsPropertyStrings.
TfsPropertyStrings* fsPropertyStrings(TObject* owner, const TPropInfo* prop) {
    return static_cast<TfsPropertyStrings*>(
        fsCompanion(owner, prop, [owner, prop] { return std::make_unique<TfsPropertyStrings>(owner, prop); }));
}

// Destroys every companion, whether or not its owner is still live.
void fsClearCompanions() { Companions().Objects.clear(); }
