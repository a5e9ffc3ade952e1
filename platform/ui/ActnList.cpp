// Actions, action lists and the links that keep clients in step with their actions.
#include "platform/ui/ActnList.h"

#include "platform/rtl/ErrorTexts.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImgList.h"

#include <algorithm>

ROVE_IMPLEMENT_CLASS(TBasicAction)
ROVE_IMPLEMENT_CLASS(TContainedAction)
ROVE_IMPLEMENT_CLASS(TCustomAction)
ROVE_IMPLEMENT_CLASS(TAction)
ROVE_IMPLEMENT_CLASS(TCustomActionList)
ROVE_IMPLEMENT_CLASS(TActionList)

// --- TActionLink -------------------------------------------------------------------------

TActionLink::TActionLink(TComponent* Client, std::function<void(TBasicAction*)> OnChange)
    : FClient(Client), FOnChange(std::move(OnChange)) {}

// Leaves the action's client list so the action never calls Change on a destroyed link.
TActionLink::~TActionLink() {
    if (FAction) FAction->UnRegisterChanges(this);
}

// Registering only when the action really changes keeps a link from being listed twice, since
// RegisterChanges does not check for duplicates.
void TActionLink::SetAction(TBasicAction* Value) {
    if (FAction == Value) return;
    if (FAction) FAction->UnRegisterChanges(this);
    FAction = Value;
    if (FAction) FAction->RegisterChanges(this);
}

// The sender is the action's component only while the action runs; the guard clears it on return
// and also when Execute throws.
bool TActionLink::Execute(TComponent* Sender) {
    if (!FAction) return false;
    FAction->SetActionComponent(Sender);
    struct TReset {
        TBasicAction* A;
        ~TReset() { A->SetActionComponent(nullptr); }
    } reset{FAction};
    return FAction->Execute();
}

// Nothing happens without a handler or without an action.
void TActionLink::Change() {
    if (FOnChange && FAction) FOnChange(FAction);
}

// Every property but OnExecute counts as linked only when the action is a TCustomAction, which
// carries those properties; OnExecute is linked for any action.
bool TActionLink::IsCaptionLinked() const { return dynamic_cast<TCustomAction*>(FAction) != nullptr; }
bool TActionLink::IsCheckedLinked() const { return IsCaptionLinked(); }
bool TActionLink::IsEnabledLinked() const { return IsCaptionLinked(); }
bool TActionLink::IsHintLinked() const { return IsCaptionLinked(); }
bool TActionLink::IsImageIndexLinked() const { return IsCaptionLinked(); }
bool TActionLink::IsShortCutLinked() const { return IsCaptionLinked(); }
bool TActionLink::IsVisibleLinked() const { return IsCaptionLinked(); }
bool TActionLink::IsOnExecuteLinked() const { return FAction != nullptr; }

// --- TBasicAction ------------------------------------------------------------------------

TBasicAction::TBasicAction(TComponent* AOwner) : TComponent(AOwner) {}

// The list is copied because SetAction(nullptr) calls UnRegisterChanges, which erases from
// FClients while the loop would still be walking it.
TBasicAction::~TBasicAction() {
    // Clients drop their links when told through Notification; the remaining links
    // forget the action here.
    std::vector<TActionLink*> clients = FClients;
    for (TActionLink* l : clients) l->SetAction(nullptr);
}

// True only when a handler was assigned and called; Update below works the same way with OnUpdate.
bool TBasicAction::Execute() {
    if (!OnExecute.Assigned()) return false;
    OnExecute(this);
    return true;
}

bool TBasicAction::Update() {
    if (!OnUpdate.Assigned()) return false;
    OnUpdate(this);
    return true;
}

void TBasicAction::RegisterChanges(TActionLink* Link) { FClients.push_back(Link); }

// Removes every occurrence of the link; a link that is not registered leaves the list unchanged.
void TBasicAction::UnRegisterChanges(TActionLink* Link) {
    FClients.erase(std::remove(FClients.begin(), FClients.end(), Link), FClients.end());
}

// Iterates over a copy so that a client's change handler may drop or add links without
// invalidating the loop.
void TBasicAction::Change() {
    std::vector<TActionLink*> clients = FClients;
    for (TActionLink* l : clients) l->Change();
}

void TBasicAction::DeclareProperties(TPropertyDecl<TBasicAction>& d) {
    d.Event("OnExecute", &TBasicAction::OnExecute);
    d.Event("OnUpdate", &TBasicAction::OnUpdate);
}

// --- TContainedAction --------------------------------------------------------------------

TContainedAction::TContainedAction(TComponent* AOwner) : TBasicAction(AOwner) {}

// Takes the action out of its list so the list keeps no pointer to a destroyed action.
TContainedAction::~TContainedAction() {
    if (FActionList) FActionList->RemoveAction(this);
}

// FActionList is not assigned here: RemoveAction clears it and AddAction sets it, so passing
// nullptr just leaves the current list.
void TContainedAction::SetActionList(TCustomActionList* Value) {
    if (FActionList == Value) return;
    if (FActionList) FActionList->RemoveAction(this);
    if (Value) Value->AddAction(this);
}

// A linear search of the list; -1 when the action belongs to no list.
int TContainedAction::Index() const {
    if (!FActionList) return -1;
    for (int i = 0; i < FActionList->ActionCount(); ++i)
        if (FActionList->Actions(i) == this) return i;
    return -1;
}

// Without a list this does nothing; MoveAction clamps the index into range.
void TContainedAction::SetIndex(int Value) {
    if (FActionList) FActionList->MoveAction(this, Value);
}

// The list's OnExecute gets the first chance; when it reports the action handled, the action's own
// OnExecute does not run.
bool TContainedAction::Execute() {
    if (FActionList && FActionList->ExecuteAction(this)) return true;
    return TBasicAction::Execute();
}

TComponent* TContainedAction::GetParentComponent() const { return FActionList; }

// Any parent that is not an action list is ignored.
void TContainedAction::SetParentComponent(TComponent* Value) {
    if (auto* list = dynamic_cast<TCustomActionList*>(Value)) SetActionList(list);
}

void TContainedAction::DeclareProperties(TPropertyDecl<TContainedAction>& d) {
    d.Property("Category", &TContainedAction::Category, &TContainedAction::SetCategory);
}

// --- TCustomAction -----------------------------------------------------------------------

TCustomAction::TCustomAction(TComponent* AOwner) : TContainedAction(AOwner) {}

void TCustomAction::SetCaption(const std::string& Value) {
    if (FCaption == Value) return;
    FCaption = Value;
    Change();
}

// Checking an action of a group unchecks the others of the group in its list.
void TCustomAction::SetChecked(bool Value) {
    if (FChecked == Value) return;
    FChecked = Value;
    // With A, B and C in group 1 of one list, checking B calls SetChecked(false) on A and C, each
    // of which fires its own Change before B's; those calls pass false, so they never reach this
    // loop again. Group 0 or no list unchecks nothing.
    if (Value && FGroupIndex > 0 && FActionList) {
        for (int i = 0; i < FActionList->ActionCount(); ++i)
            if (auto* a = dynamic_cast<TCustomAction*>(FActionList->Actions(i)); a && a != this && a->FGroupIndex == FGroupIndex)
                a->SetChecked(false);
    }
    Change();
}

void TCustomAction::SetEnabled(bool Value) {
    if (FEnabled == Value) return;
    FEnabled = Value;
    Change();
}

void TCustomAction::SetHint(const std::string& Value) {
    if (FHint == Value) return;
    FHint = Value;
    Change();
}

void TCustomAction::SetImageIndex(int Value) {
    if (FImageIndex == Value) return;
    FImageIndex = Value;
    Change();
}

void TCustomAction::SetShortCut(TShortCut Value) {
    if (FShortCut == Value) return;
    FShortCut = Value;
    Change();
}

void TCustomAction::SetVisible(bool Value) {
    if (FVisible == Value) return;
    FVisible = Value;
    Change();
}

// Fires no Change and unchecks no other member of the new group.
void TCustomAction::SetGroupIndex(int Value) { FGroupIndex = Value; }

// Update runs first so OnUpdate can disable the action; a disabled action is neither toggled nor
// executed. AutoCheck toggles before the handlers run, so they see the new state.
bool TCustomAction::Execute() {
    Update();
    if (!FEnabled) return false;
    if (FAutoCheck) SetChecked(!FChecked);
    return TContainedAction::Execute();
}

void TCustomAction::DeclareProperties(TPropertyDecl<TCustomAction>& d) {
    d.Property("AutoCheck", &TCustomAction::AutoCheck, &TCustomAction::SetAutoCheck).Default(false);
    d.Property("Caption", &TCustomAction::Caption, &TCustomAction::SetCaption);
    d.Property("Checked", &TCustomAction::Checked, &TCustomAction::SetChecked).Default(false);
    d.Property("Enabled", &TCustomAction::Enabled, &TCustomAction::SetEnabled).Default(true);
    d.Property("GroupIndex", &TCustomAction::GroupIndex, &TCustomAction::SetGroupIndex).Default(0);
    d.Property("HelpContext", &TCustomAction::HelpContext, &TCustomAction::SetHelpContext).Default(0);
    d.Property("Hint", &TCustomAction::Hint, &TCustomAction::SetHint);
    d.Property("ImageIndex", &TCustomAction::ImageIndex, &TCustomAction::SetImageIndex).Default(-1);
    d.Property("ShortCut", &TCustomAction::ShortCut, &TCustomAction::SetShortCut).Default(0);
    d.Property("Visible", &TCustomAction::Visible, &TCustomAction::SetVisible).Default(true);
}

TAction::TAction(TComponent* AOwner) : TCustomAction(AOwner) {}

// --- TCustomActionList -------------------------------------------------------------------

TCustomActionList::TCustomActionList(TComponent* AOwner) : TComponent(AOwner) {}

// Works on a copy because SetActionList(nullptr) erases each action from FActions through
// RemoveAction.
TCustomActionList::~TCustomActionList() {
    std::vector<TContainedAction*> actions = FActions;
    for (TContainedAction* a : actions) a->SetActionList(nullptr);
}

// An index outside 0..ActionCount()-1 raises EListError.
TContainedAction* TCustomActionList::Actions(int Index) const {
    if (Index < 0 || Index >= ActionCount())
        throw EListError(RtlText::ListIndex(Index));
    return FActions[Index];
}

// The handler decides; the result is whatever it left in handled, which starts as false.
bool TCustomActionList::ExecuteAction(TBasicAction* Action) {
    bool handled = false;
    OnExecute(Action, handled);
    return handled;
}

// Key 0 means no shortcut and never matches. Only the first action carrying the key is tried;
// actions that are no TCustomAction are skipped. The list is copied because Update or Execute may
// change FActions.
bool TCustomActionList::IsShortCut(TShortCut Key) {
    if (Key == 0) return false;
    for (TContainedAction* a : std::vector<TContainedAction*>(FActions)) {
        auto* ca = dynamic_cast<TCustomAction*>(a);
        if (!ca || ca->ShortCut() != Key) continue;
        // A disabled action lets the key go on to the control.
        ca->Update();
        // False here lets the caller pass the key on to the control.
        if (!ca->Enabled()) return false;
        return ca->Execute();
    }
    return false;
}

// FreeNotification lets Notification clear FImages when the image list goes away.
void TCustomActionList::SetImages(TImageListComponent* Value) {
    FImages = Value;
    if (Value) Value->FreeNotification(this);
}

// Only actions owned by Root are reported, so actions owned elsewhere are left to their own owner.
void TCustomActionList::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
    for (TContainedAction* a : FActions)
        if (a->Owner() == Root) Proc(a);
}

void TCustomActionList::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FImages) FImages = nullptr;
}

// No duplicate check: SetActionList leaves first, so an action sits in at most one list once.
void TCustomActionList::AddAction(TContainedAction* Action) {
    FActions.push_back(Action);
    Action->FActionList = this;
    OnChange(this);
}

// An action not in the list is ignored; OnChange is skipped while the list itself is being
// destroyed.
void TCustomActionList::RemoveAction(TContainedAction* Action) {
    auto it = std::find(FActions.begin(), FActions.end(), Action);
    if (it == FActions.end()) return;
    FActions.erase(it);
    Action->FActionList = nullptr;
    if (!ComponentState().Contains(csDestroying)) OnChange(this);
}

// The clamp runs after the erase, so in a list of three, moving to 10 clamps to 2 and the action
// goes last; a negative index puts it first.
void TCustomActionList::MoveAction(TContainedAction* Action, int Index) {
    auto it = std::find(FActions.begin(), FActions.end(), Action);
    if (it == FActions.end()) return;
    FActions.erase(it);
    Index = std::clamp(Index, 0, ActionCount());
    FActions.insert(FActions.begin() + Index, Action);
}

void TCustomActionList::DeclareProperties(TPropertyDecl<TCustomActionList>& d) {
    d.Property("Images", &TCustomActionList::Images, &TCustomActionList::SetImages);
    d.Event("OnChange", &TCustomActionList::OnChange);
    d.Event("OnExecute", &TCustomActionList::OnExecute);
    d.Event("OnUpdate", &TCustomActionList::OnUpdate);
}

TActionList::TActionList(TComponent* AOwner) : TCustomActionList(AOwner) {}

// --- Shortcut text -----------------------------------------------------------------------

namespace {

// Letters and digits name themselves; VK_F1 + 4 gives "F5". An empty result means the key has no
// name and cannot form a shortcut.
std::string KeyName(uint16_t key) {
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::string(1, char(key));
    if (key >= VK_F1 && key <= VK_F24) return "F" + std::to_string(key - VK_F1 + 1);
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) return "Num " + std::to_string(key - VK_NUMPAD0);
    switch (key) {
    case VK_BACK: return "BkSp";
    case VK_TAB: return "Tab";
    case VK_RETURN: return "Enter";
    case VK_ESCAPE: return "Esc";
    case VK_SPACE: return "Space";
    case VK_PRIOR: return "PgUp";
    case VK_NEXT: return "PgDn";
    case VK_END: return "End";
    case VK_HOME: return "Home";
    case VK_LEFT: return "Left";
    case VK_UP: return "Up";
    case VK_RIGHT: return "Right";
    case VK_DOWN: return "Down";
    case VK_INSERT: return "Ins";
    case VK_DELETE: return "Del";
    default: return {};
    }
}

}  // namespace

// The low byte is the key and the modifiers are prepended in the order Shift, Ctrl, Alt, so Ctrl
// with 'S' gives "Ctrl+S". A key without a name gives '' even when modifiers are set.
std::string ShortCutToText(TShortCut ShortCut) {
    const std::string name = KeyName(ShortCut & 0xFF);
    if (name.empty()) return {};
    std::string s;
    if (ShortCut & scShift) s += "Shift+";
    if (ShortCut & scCtrl) s += "Ctrl+";
    if (ShortCut & scAlt) s += "Alt+";
    return s + name;
}

// The prefix loop accepts modifiers in any order: "Ctrl+Shift+A" sets scCtrl and scShift and
// leaves "A". The remaining text is then matched against the name of each key code from 1 to 255;
// the first match is combined with the modifiers, and no match gives 0.
TShortCut TextToShortCut(std::string_view Text) {
    TShortCut mods = 0;
    std::string rest(Text);
    for (;;) {
        if (StartsText("Shift+", rest)) { mods |= scShift; rest.erase(0, 6); }
        else if (StartsText("Ctrl+", rest)) { mods |= scCtrl; rest.erase(0, 5); }
        else if (StartsText("Alt+", rest)) { mods |= scAlt; rest.erase(0, 4); }
        else break;
    }
    for (unsigned key = 1; key < 256; ++key)
        if (!KeyName(uint16_t(key)).empty() && SameText(KeyName(uint16_t(key)), rest)) return TShortCut(key | mods);
    return 0;
}
