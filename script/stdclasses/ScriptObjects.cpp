// The list, string-list and stream objects of scripts, and the record of what scripts own.
#include "script/stdclasses/ScriptObjects.h"

#include "platform/rtl/ErrorTexts.h"
#include "platform/rtl/Format.h"
#include "script/Messages.h"

#include <algorithm>
#include <unordered_set>

// The class library's names, not the C++ ones.
#define FS_SCRIPT_CLASS(Class, Name)                                                   \
    TClass Class::StaticClass() noexcept {                                             \
        static const TClassInfo* info = TClassInfo::Make<Class>(Name);                 \
        return info;                                                                   \
    }

// Each class reports its script-side name, such as TList for TScriptList; the class info is made
// once, on the first StaticClass call, and reused after that.
FS_SCRIPT_CLASS(TScriptList, "TList")
FS_SCRIPT_CLASS(TScriptStringList, "TStringList")
FS_SCRIPT_CLASS(TScriptStream, "TStream")
FS_SCRIPT_CLASS(TScriptFileStream, "TFileStream")
FS_SCRIPT_CLASS(TScriptMemoryStream, "TMemoryStream")

// --- TList ---------------------------------------------------------------------------------

void TScriptList::CheckIndex(int index, bool allowEnd) const {
    // allowEnd admits index == Count, which only Insert uses: with Count 3, Insert(3) appends,
    // while Delete(3), Get(3) or Put(3) raise EListError.
    if (index < 0 || index > Count() || (index == Count() && !allowEnd))
        throw EListError(RtlText::ListIndex(index));
}

int TScriptList::Add(const Variant& item) {
    FItems.push_back(item);
    // Index of the entry just appended.
    return Count() - 1;
}

void TScriptList::Delete(int index) {
    CheckIndex(index, false);
    FItems.erase(FItems.begin() + index);
}

int TScriptList::IndexOf(const Variant& item) const {
    for (int i = 0; i < Count(); ++i) {
        const Variant& v = FItems[static_cast<size_t>(i)];
        // An object never matches a non-object value; objects match by identity, other values by
        // VarEquals, and the first match is returned.
        if (v.IsObject() != item.IsObject()) continue;
        if (v.IsObject() ? v.ObjectValue() == item.ObjectValue() : VarEquals(v, item)) return i;
    }
    return -1;
}

void TScriptList::Insert(int index, const Variant& item) {
    CheckIndex(index, true);
    FItems.insert(FItems.begin() + index, item);
}

int TScriptList::Remove(const Variant& item) {
    const int index = IndexOf(item);
    // When the item is absent, -1 is returned and the list is unchanged.
    if (index >= 0) Delete(index);
    return index;
}

const Variant& TScriptList::Get(int index) const {
    CheckIndex(index, false);
    return FItems[static_cast<size_t>(index)];
}

void TScriptList::Put(int index, const Variant& item) {
    CheckIndex(index, false);
    FItems[static_cast<size_t>(index)] = item;
}

// --- Streams -------------------------------------------------------------------------------

::TStream& TScriptStream::Stream() const {
    // A stream object without an underlying stream raises EStreamError instead of dereferencing
    // null; ScriptStreamOf and every script stream method go through here.
    if (!FStream) throw EStreamError(fsmsg::StreamHasNoData);
    return *FStream;
}

TScriptFileStream::TScriptFileStream(const std::string& fileName, uint16_t mode) {
    FStream = std::make_unique<::TFileStream>(fileName, mode);
}

TScriptMemoryStream::TScriptMemoryStream() { FStream = std::make_unique<::TMemoryStream>(); }

::TStream& ScriptStreamOf(TObject* object) {
    auto* stream = dynamic_cast<TScriptStream*>(object);
    // Any object that is not a script stream, null included, raises EScriptError.
    if (!stream) throw EScriptError(fsmsg::TypeRequired);
    return stream->Stream();
}

// --- Ownership -----------------------------------------------------------------------------

namespace {
std::unordered_set<TObjectHandle>& ScriptObjects() {
    // Script-owned objects are recorded by handle, not by pointer; both registries are
    // function-local statics made on first use.
    static std::unordered_set<TObjectHandle> objects;
    return objects;
}
std::vector<void (*)(TObject*)>& FreeHooks() {
    static std::vector<void (*)(TObject*)> hooks;
    return hooks;
}
}  // namespace

void fsAddFreeHook(void (*hook)(TObject* object)) {
    // A hook added twice is kept once, so it also runs once per freed object.
    if (std::find(FreeHooks().begin(), FreeHooks().end(), hook) == FreeHooks().end()) FreeHooks().push_back(hook);
}

void fsNoteScriptObject(TObject* object) {
    if (!object) return;
    auto& objects = ScriptObjects();
    // Objects that their owners freed leave stale handles behind; drop them now and then.
    static size_t pruneAt = 1024;
    // Stale handles are pruned when the set reaches the threshold, which then becomes twice the
    // surviving count but at least 1024: with 1024 entries of which 300 are live it stays 1024,
    // and with 900 live it becomes 1800.
    if (objects.size() >= pruneAt) {
        std::erase_if(objects, [](TObjectHandle h) { return !THandleRegistry::Instance().IsLive(h); });
        pruneAt = std::max<size_t>(1024, objects.size() * 2);
    }
    // Inserting a handle that is already present changes nothing.
    objects.insert(object->Handle());
}

// Null is never a script object.
bool fsIsScriptObject(const TObject* object) { return object && ScriptObjects().count(object->Handle()) > 0; }

void fsFreeObject(TObject* object) {
    if (!object) return;
    const TObjectHandle handle = object->Handle();
    auto* component = dynamic_cast<TComponent*>(object);
    // own means fsNoteScriptObject recorded the handle; owned means a component that has an owner
    // and is not itself being destroyed.
    const bool own = ScriptObjects().count(handle) > 0;
    const bool owned = component && component->Owner() &&
                       !component->ComponentState().Contains(csDestroying);
    // Any other object belongs to the program and cannot be freed by a script; EScriptError names
    // its class and nothing is deleted.
    if (!own && !owned)
        throw EScriptError(Format(fsmsg::CannotFreeProgramObject, {object->ClassName()}));
    // The handle is dropped and every hook runs before delete, so each hook still sees a live
    // object.
    ScriptObjects().erase(handle);
    for (auto hook : FreeHooks()) hook(object);
    delete object;
}
