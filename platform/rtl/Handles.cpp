// The process-wide registry of checked object handles.
#include "Handles.h"

#include "ErrorTexts.h"
#include "Exceptions.h"
#include "StrUtils.h"

// Built on first call under the language's thread-safe static initialization, so concurrent first
// callers share one registry.
THandleRegistry& THandleRegistry::Instance() {
    // Never destroyed: objects that unregister during static destruction still find it.
    static THandleRegistry* registry = new THandleRegistry();
    return *registry;
}

// Refusing htAny keeps it free to mean any tag in lookups and not registered in TagOf. Each call
// advances FNext, so later registrations get new numbers.
TObjectHandle THandleRegistry::Register(void* object, THandleTag tag) {
    if (object == nullptr) throw EInvalidHandle(RtlText::HandleOfNil);
    if (tag == htAny) throw EInvalidHandle(RtlText::HandleWithoutTag);
    std::lock_guard<std::mutex> lock(FLock);
    TObjectHandle handle = FNext++;
    FEntries.emplace(handle, TEntry{object, tag});
    return handle;
}

// Erasing an unknown or already removed handle does nothing.
void THandleRegistry::Unregister(TObjectHandle handle) noexcept {
    std::lock_guard<std::mutex> lock(FLock);
    FEntries.erase(handle);
}

void* THandleRegistry::TryLookup(TObjectHandle handle, THandleTag tag) const noexcept {
    std::lock_guard<std::mutex> lock(FLock);
    auto it = FEntries.find(handle);
    if (it == FEntries.end()) return nullptr;
    if (tag != htAny && it->second.Tag != tag) return nullptr;
    return it->second.Object;
}

// On a miss, picks the message: the nil handle, a handle live under a different tag, or otherwise
// one that is not registered.
void* THandleRegistry::Lookup(TObjectHandle handle, THandleTag tag) const {
    if (void* object = TryLookup(handle, tag)) return object;
    if (handle == NilHandle) throw EInvalidHandle(RtlText::NilObject);
    if (tag != htAny && TagOf(handle) != htAny)
        throw EInvalidHandle(RtlText::HandleOfOtherKind(static_cast<int64_t>(handle)));
    throw EInvalidHandle(RtlText::StaleHandle(static_cast<int64_t>(handle)));
}

THandleTag THandleRegistry::TagOf(TObjectHandle handle) const noexcept {
    std::lock_guard<std::mutex> lock(FLock);
    auto it = FEntries.find(handle);
    return it == FEntries.end() ? htAny : it->second.Tag;
}

size_t THandleRegistry::LiveCount() const noexcept {
    std::lock_guard<std::mutex> lock(FLock);
    return FEntries.size();
}
