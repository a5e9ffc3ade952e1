// The registry of automation servers, CreateOleObject, and the member dispatch of
// TAutoObject.
#include "platform/automation/Automation.h"

#include <cerrno>
#include <cmath>
#include <mutex>
#include <new>
#include <vector>

#include "platform/automation/Spreadsheet.h"
#include "platform/rtl/ErrorTexts.h"
#include "platform/rtl/StrUtils.h"

namespace {

struct TServerEntry {
    std::string ProgID;
    TOleServerFactory Factory;
};

// Seeded with the spreadsheet server, so CreateOleObject finds it without a registration call.
// Find takes no lock itself: callers hold Lock while they call it and while they use the entry it
// returns.
struct TServerRegistry {
    std::mutex Lock;
    std::vector<TServerEntry> Entries;

    TServerRegistry() { Entries.push_back({SpreadsheetProgID, CreateSpreadsheetApplication}); }

    TServerEntry* Find(std::string_view progID) {
        for (TServerEntry& e : Entries)
            if (SameText(e.ProgID, progID)) return &e;
        return nullptr;
    }
};

// Built on first use with thread-safe initialization, so the seeded entry exists before any
// lookup.
TServerRegistry& Registry() {
    static TServerRegistry registry;
    return registry;
}

// thread_local: each thread reads back the error text of its own last Invoke.
std::string& ErrorInfo() {
    thread_local std::string info;
    return info;
}

[[noreturn]] void CreationError(uint32_t code, const std::string& progID, const std::string& why) {
    throw EOleError("OLE error " + IntToHex(code, 8) + ": " + progID + " (" + why + ")");
}

}  // namespace

// --- Creating objects ---------------------------------------------------------------------
Variant CreateOleObject(const std::string& progID) {
    // The factory is copied under the lock and run after the lock is released, so a factory that
    // itself creates or registers servers does not block on this mutex.
    TOleServerFactory factory;
    {
        TServerRegistry& r = Registry();
        std::lock_guard<std::mutex> guard(r.Lock);
        if (TServerEntry* e = r.Find(progID)) factory = e->Factory;
    }
    // Reached for an unknown ProgID and also for one registered with an empty factory.
    if (!factory) CreationError(CO_E_CLASSSTRING, progID, "invalid class string");
    std::shared_ptr<TDispatch> object;
    // Only Exception and std::exception failures are rewrapped as server execution failures; any
    // other thrown type passes through unchanged.
    try {
        object = factory();
    } catch (const Exception& e) {
        CreationError(CO_E_SERVER_EXEC_FAILURE, progID, e.Message());
    } catch (const std::exception& e) {
        CreationError(CO_E_SERVER_EXEC_FAILURE, progID, RtlText::FailureText(e));
    }
    if (!object) CreationError(CO_E_SERVER_EXEC_FAILURE, progID, "server execution failed");
    return Variant(std::move(object));
}

void RegisterOleServer(const std::string& progID, TOleServerFactory factory) {
    TServerRegistry& r = Registry();
    std::lock_guard<std::mutex> guard(r.Lock);
    // Registering a ProgID again, in any case, replaces its factory in place, so ProgIDs stay
    // unique in the registry.
    if (TServerEntry* e = r.Find(progID)) e->Factory = std::move(factory);
    else r.Entries.push_back({progID, std::move(factory)});
}

// Unregistering the seeded spreadsheet server makes CreateOleObject reject it until it is
// registered again.
bool UnregisterOleServer(std::string_view progID) {
    TServerRegistry& r = Registry();
    std::lock_guard<std::mutex> guard(r.Lock);
    for (auto it = r.Entries.begin(); it != r.Entries.end(); ++it)
        if (SameText(it->ProgID, progID)) {
            r.Entries.erase(it);
            return true;
        }
    return false;
}

bool OleServerRegistered(std::string_view progID) {
    TServerRegistry& r = Registry();
    std::lock_guard<std::mutex> guard(r.Lock);
    return r.Find(progID) != nullptr;
}

const std::string& OleErrorInfo() { return ErrorInfo(); }

// --- Calls ----------------------------------------------------------------------------------
const Variant& TOleCall::Arg(int i) const {
    // Arg counts in call order while FArgs is stored reversed: with arguments a, b, c stored as
    // [c, b, a], Arg(0) reads FArgs[2], which is a.
    if (i < 0 || i >= Count()) throw EOleFailure(DISP_E_PARAMNOTOPTIONAL);
    // args hold the last argument first; a put's value comes before the indices.
    return FArgs[FArgs.size() - 1 - static_cast<size_t>(i)];
}

// Empty or Null, which is how an omitted optional argument arrives, counts as not given; so does
// an index out of range, without throwing.
bool TOleCall::Given(int i) const {
    if (i < 0 || i >= Count()) return false;
    const Variant& v = Arg(i);
    return !v.IsEmpty() && !v.IsNull();
}

const Variant& TOleCall::Value() const {
    if (!IsPut() || FArgs.empty()) throw EOleFailure(DISP_E_PARAMNOTOPTIONAL);
    return FArgs[0];
}

// A put must be allowed by put, anything else by get; the wrong kind, such as writing a read-only
// member, reports the member as not found.
void TOleCall::RequireKind(bool get, bool put) const {
    if (IsPut() ? !put : !get) throw EOleFailure(DISP_E_MEMBERNOTFOUND);
}

void TOleCall::RequireCount(int min, int max) const {
    if (Count() < min || Count() > max) throw EOleFailure(DISP_E_BADPARAMCOUNT);
}

namespace {

// The overflow message picks DISP_E_OVERFLOW and any other message DISP_E_TYPEMISMATCH; the choice
// rests on the text equalling RtlText::Overflow exactly.
template <class F>
auto Converted(F convert) {
    try {
        return convert();
    } catch (const EVariantError& e) {
        throw EOleFailure(e.Message() == RtlText::Overflow ? DISP_E_OVERFLOW : DISP_E_TYPEMISMATCH,
                          e.Message());
    }
}

}  // namespace

// Objects, arrays, Null and Empty are refused as type mismatches before any conversion is tried.
int32_t TOleCall::IntArg(int i) const {
    const Variant& v = Arg(i);
    if (v.IsDispatch() || v.IsArray() || v.IsNull() || v.IsEmpty())
        throw EOleFailure(DISP_E_TYPEMISMATCH);
    return Converted([&] { return v.AsInteger(); });
}

double TOleCall::DoubleValue() const {
    const Variant& v = Value();
    double d = Converted([&] { return v.AsDouble(); });
    // A conversion that succeeds can still yield infinity or NaN; these are refused here.
    if (!std::isfinite(d)) throw EOleFailure(DISP_E_TYPEMISMATCH);
    return d;
}

bool TOleCall::BoolValue() const {
    return Converted([&] { return Value().AsBoolean(); });
}

std::string TOleCall::StringValue() const {
    const Variant& v = Value();
    if (v.IsDispatch() || v.IsArray()) throw EOleFailure(DISP_E_TYPEMISMATCH);
    return Converted([&] { return VarToStr(v); });
}

// --- Dispatch -------------------------------------------------------------------------------
uint32_t TAutoObject::GetIDsOfNames(std::string_view name, int32_t& dispId) {
    // A dispId is the member's position in Members plus one, matched ignoring case: the fourth
    // name gets 4, and 0 is never given out.
    std::span<const std::string_view> members = Members();
    for (size_t i = 0; i < members.size(); ++i)
        if (SameText(members[i], name)) {
            dispId = static_cast<int32_t>(i) + 1;
            return S_OK;
        }
    return DISP_E_UNKNOWNNAME;
}

uint32_t TAutoObject::Invoke(int32_t dispId, unsigned kind, std::span<Variant> args,
                             Variant* result) {
    // Cleared first, so the text is empty after any call that throws nothing, including the early
    // returns below.
    std::string& info = ErrorInfo();
    info.clear();
    if (dispId < 1 || static_cast<size_t>(dispId) > Members().size()) return DISP_E_MEMBERNOTFOUND;
    if ((kind & ikPropertyPut) && args.empty()) return DISP_E_PARAMNOTOPTIONAL;
    try {
        Call(dispId - 1, TOleCall(kind, args, result));
        return S_OK;
    } catch (const EOleFailure& e) {
        info = e.Message();
        return e.Code();
    } catch (const Exception& e) {
        info = e.Message();
        return DISP_E_EXCEPTION;
    } catch (const std::bad_alloc&) {
        info = RtlText::ErrnoReason(ENOMEM);
        return E_OUTOFMEMORY;
    }
}
