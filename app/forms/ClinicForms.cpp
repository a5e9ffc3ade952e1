// Creation order and registry of the clinic's windows.
#include "app/forms/ClinicForms.h"

#include "platform/classes/Classes.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/Forms.h"

#include <algorithm>
#include <array>
#include <map>

namespace {
constexpr std::array<std::string_view, 37> kOrder = {
    "Twqtdglzjmform", "Tdatamoduleform", "TLogoinForm", "Tsfform",     "Tyszlform",
    "Tbrzlform",      "Txjxmform",       "Tsfcxform",   "Tllzlform",   "Tkszlform",
    "Tprintform",     "Tpjzfform",       "Txmzlform",   "Tbqxmform",   "Tsjhfform",
    "Tsjbfform",      "Tuserform",       "Taboutform",  "Tdwzlform",   "Tcxsrform",
    "Tpjzfcxform",    "Tjxcylform",      "Trbform",     "Txmxhtjform", "Tyhcxform",
    "Tgnbform",       "Thintform",       "Tsjzlform",   "Trkform",     "Trkcxform",
    "Typxhtjform",    "Tzfcxmxform",     "Tqhsxcxform", "Tyhsfform",   "Tsftsform",
    "Tsfcxmxform",    "Txmzlhxform",
};

std::map<std::string, TClinicFormCreator, std::less<>>& Registry() {
    // A function-local static is built on first use, so registrations made by other files' static
    // initializers find it ready whatever their order.
    static std::map<std::string, TClinicFormCreator, std::less<>> registry;
    return registry;
}
}  // namespace

std::span<const std::string_view> ClinicFormOrder() { return kOrder; }

void RegisterClinicForm(std::string_view ClassName, TClinicFormCreator Create) {
    if (!Create) {
        // std::less<> lets the string_view be looked up without building a string; removing an
        // unknown name does nothing.
        if (auto it = Registry().find(ClassName); it != Registry().end()) Registry().erase(it);
        return;
    }
    // Registering a name again replaces its earlier creator.
    Registry()[std::string(ClassName)] = Create;
}

bool ClinicFormRegistered(std::string_view ClassName) {
    return Registry().find(ClassName) != Registry().end();
}

std::vector<std::string> CreateClinicForms(TApplication& App) {
    // All registered names are checked against the order before any window is created, so an
    // unplaced class leaves nothing half created.
    for (const auto& [name, create] : Registry())
        if (std::find(kOrder.begin(), kOrder.end(), name) == kOrder.end())
            throw EComponentError("Window class " + name + " has no place in the creation order");
    std::vector<std::string> created;
    for (std::string_view name : kOrder) {
        auto it = Registry().find(name);
        // Names in the order that no module registered are skipped.
        if (it == Registry().end()) continue;
        // A creator's exception leaves the windows made so far in place.
        it->second(App);
        created.emplace_back(name);
    }
    return created;
}

void DestroyClinicForms() {
    const auto order = ClinicFormOrder();
    // Windows go in reverse creation order. A name with no live window gives null, whose delete
    // does nothing.
    for (auto it = order.rbegin(); it != order.rend(); ++it) delete FindClinicForm(*it);
}

TComponent* FindClinicForm(std::string_view ClassName) {
    TApplication* app = Application;
    // The first component of Application whose class name matches, ignoring case, is returned.
    for (int i = 0; i < app->ComponentCount(); ++i) {
        TComponent* c = app->Components(i);
        if (SameText(c->ClassName(), ClassName)) return c;
    }
    return nullptr;
}

TCustomForm* FindClinicWindow(std::string_view ClassName) {
    // Null when the component found is not a form.
    return dynamic_cast<TCustomForm*>(FindClinicForm(ClassName));
}

bool CloseOnEscape(TCustomForm& Form, uint16_t& Key) {
    if (Key != VK_ESCAPE) return false;
    // The key is set to 0 so that nothing after this handler acts on the Esc.
    Key = 0;
    Form.Close();
    return true;
}
