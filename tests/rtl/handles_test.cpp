// Checked object handles: live look-ups, stale and forged handles, no reuse.
#include "platform/rtl/Handles.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <set>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variant.h"

namespace {

// Two tags for two kinds of object: a live handle looked up under htOther must be refused as
// another kind, and htAny is used both as "any kind" in look-ups and as the tag Register must
// refuse.
constexpr THandleTag htThing = 101;
constexpr THandleTag htOther = 102;

// An object that takes its handle lazily, as the classes layer's objects do.
struct TThing {
    int Value = 0;
    // Slot holds the handle: Get registers the object on its first call and returns the same
    // handle afterwards, and Release in the destructor drops it, so no handle outlives its object.
    THandleSlot Slot;
    TObjectHandle Handle() { return Slot.Get(this, htThing); }
    ~TThing() { Slot.Release(); }
};

// Returns the EInvalidHandle text, or "" when the look-up succeeds; exceptions of any other type
// pass through to the test.
std::string LookupError(TObjectHandle h, THandleTag tag) {
    try {
        THandleRegistry::Instance().Lookup(h, tag);
    } catch (const EInvalidHandle& e) {
        return e.Message();
    }
    return "";
}

TEST(Handles, LiveHandleFindsItsObject) {
    TThing thing;
    thing.Value = 7;
    // The first Handle call registers the object; the checks below rely on that registration.
    TObjectHandle h = thing.Handle();
    EXPECT_GT(h, uint64_t(UINT32_MAX));   // never a small integer or a truncated pointer
    EXPECT_EQ(thing.Handle(), h);          // taken once
    EXPECT_EQ(LookupHandle<TThing>(h, htThing)->Value, 7);
    EXPECT_EQ(LookupHandle<TThing>(h), &thing);
    EXPECT_EQ(THandleRegistry::Instance().TagOf(h), htThing);
}

// Each bad handle is tried both ways: Lookup must raise with the row's text and TryLookup must
// return nullptr without raising.
TEST(Handles, BadHandlesRaiseWithAClearText) {
    auto gone = std::make_unique<TThing>();
    // Taken before the object is destroyed, this gives a handle whose object is gone.
    TObjectHandle stale = gone->Handle();
    gone.reset();
    TThing live;
    TObjectHandle h = live.Handle();
    // The "forged_near" row looks up a value 1000 above a live handle, so a handle is not accepted
    // merely for lying near real ones; "other_kind" is a live handle asked for under the wrong tag
    // and gets its own text.
    struct Row {
        const char* name;
        TObjectHandle handle;
        THandleTag tag;
        std::string expected;
    } rows[] = {
        {"nil", NilHandle, htAny, "对象引用为空 (nil)：该对象还没有创建，或者没有找到"},
        {"stale", stale, htAny,
         "对象句柄 " + std::to_string(stale) + " 无效：该对象不存在或已经被释放"},
        {"forged_small", 5, htAny,
         "对象句柄 5 无效：该对象不存在或已经被释放"},
        {"forged_near", h + 1000, htThing,
         "对象句柄 " + std::to_string(h + 1000) + " 无效：该对象不存在或已经被释放"},
        {"other_kind", h, htOther,
         "对象句柄 " + std::to_string(h) + " 指向的是另一种对象：请检查所用的对象"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(LookupError(r.handle, r.tag), r.expected) << r.name;
        EXPECT_EQ(THandleRegistry::Instance().TryLookup(r.handle, r.tag), nullptr) << r.name;
    }
    EXPECT_FALSE(THandleRegistry::Instance().IsLive(stale));
    EXPECT_TRUE(THandleRegistry::Instance().IsLive(h));
}

TEST(Handles, ANewObjectNeverGetsAnOldHandle) {
    // Objects built again and again in the same storage: the address repeats, the handle never.
    alignas(TThing) unsigned char storage[sizeof(TThing)];
    // Every handle seen in any round, used to prove no value is handed out twice.
    std::set<TObjectHandle> seen;
    for (int i = 0; i < 50; ++i) {
        // Placement new rebuilds the object at the same address each round, so a handle that
        // followed the address would repeat.
        auto* thing = new (storage) TThing();
        TObjectHandle h = thing->Handle();
        EXPECT_TRUE(seen.insert(h).second) << "handle reused at round " << i;
        for (TObjectHandle old : seen) {
            if (old == h) continue;
            // All earlier handles must be dead, because their objects were destroyed at the end of
            // their rounds.
            EXPECT_FALSE(THandleRegistry::Instance().IsLive(old)) << old;
        }
        // The explicit destructor call is what releases the slot; without it the handle would stay
        // live into the next round.
        thing->~TThing();
    }
}

TEST(Handles, DestroyingAnObjectDropsItsHandle) {
    // The count is taken as a baseline because the registry is one shared instance and other tests
    // may leave handles in it.
    size_t before = THandleRegistry::Instance().LiveCount();
    TObjectHandle h;
    {
        TThing thing;
        EXPECT_EQ(thing.Slot.Peek(), NilHandle);   // no handle until first use
        EXPECT_EQ(THandleRegistry::Instance().LiveCount(), before);
        h = thing.Handle();
        EXPECT_EQ(THandleRegistry::Instance().LiveCount(), before + 1);
    }
    EXPECT_EQ(THandleRegistry::Instance().LiveCount(), before);
    EXPECT_THROW(THandleRegistry::Instance().Lookup(h), EInvalidHandle);
    // Unregister of a handle already dropped must neither raise nor change the count.
    THandleRegistry::Instance().Unregister(h);   // a second drop is harmless
    EXPECT_EQ(THandleRegistry::Instance().LiveCount(), before);
}

TEST(Handles, RegisterRefusesNilObjectsAndMissingTags) {
    int x = 0;
    // Both a null object and the htAny tag are refused at registration, so every registered handle
    // has a real object and a specific kind.
    EXPECT_THROW(THandleRegistry::Instance().Register(nullptr, htThing), EInvalidHandle);
    EXPECT_THROW(THandleRegistry::Instance().Register(&x, htAny), EInvalidHandle);
}

TEST(Handles, VariantCarriesTheFullHandle) {
    TThing thing;
    TObjectHandle h = thing.Handle();
    Variant v = Variant::FromObject(h);
    EXPECT_EQ(VarType(v), varObject);
    EXPECT_EQ(v.AsObject(), h);
    // AsInt64 gives all 64 bits of the handle; AsInteger must raise because a handle is always
    // above UINT32_MAX, as checked earlier.
    EXPECT_EQ(static_cast<uint64_t>(v.AsInt64()), h);   // "as an integer", all 64 bits
    EXPECT_THROW((void)v.AsInteger(), EVariantError);
    // A handle carried as a plain 64-bit integer Variant turns back into the same object through
    // AsObject.
    EXPECT_EQ(LookupHandle<TThing>(Variant(v.AsInt64()).AsObject(), htThing), &thing);
    EXPECT_EQ(Variant::Null().AsObject(), NilHandle);
    // Both a Null Variant and integer 0 read as NilHandle.
    EXPECT_EQ(Variant(0).AsObject(), NilHandle);
}

}  // namespace
