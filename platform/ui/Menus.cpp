// Menu items, main menus and pop-up menus over QMenuBar/QMenu. The Qt menus are rebuilt
// from the item tree when its structure changes; state changes update the Qt actions.
// Shortcuts are shown in the menus but handled by the layer's key path, so a disabled
// item's key goes on to the focused control.
#include "platform/ui/Menus.h"
#include "platform/ui/UiTexts.h"

#include "platform/graphics/QtBridge.h"
#include "platform/rtl/ErrorTexts.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ImgList.h"
#include "platform/ui/QtPeer.h"
#include "platform/ui/UiInternal.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

// These register the four menu classes with the class system, like the explicit registrar used for
// the image list.
ROVE_IMPLEMENT_CLASS(TMenuItem)
ROVE_IMPLEMENT_CLASS(TMenu)
ROVE_IMPLEMENT_CLASS(TMainMenu)
ROVE_IMPLEMENT_CLASS(TPopupMenu)

struct TMainMenu::TBarPeer {
    // QPointer reads null once Qt has deleted the bar, for instance together with its parent form
    // widget, so every use checks it first.
    QPointer<QMenuBar> Bar;
};

struct TPopupMenu::TPopupPeer {
    QPointer<QMenu> Menu;
    // The pop-up QMenu is created without a Qt parent, so the peer deletes it; if the pointer is
    // already null, the delete does nothing.
    ~TPopupPeer() { delete Menu.data(); }
};

namespace {

// When set, this replaces QMenu::exec in TPopupMenu::Popup.
TPopupHook gPopupHook;

QString ItemText(const TMenuItem* item) {
    QString text = QStr(item->Caption());
    // Qt shows the part after a tab in a menu's shortcut column, so the shortcut appears there
    // without Qt handling the key itself.
    if (item->ShortCut() != 0) text += "\t" + QStr(ShortCutToText(item->ShortCut()));
    return text;
}

void ApplyItemState(TMenuItem* item) {
    // An item with no built action keeps its state only in its fields, and BuildItem applies that
    // state when the menu is next built.
    QAction* a = item->Peer() ? item->Peer()->Action.data() : nullptr;
    if (!a) return;
    a->setText(ItemText(item));
    a->setEnabled(item->Enabled());
    a->setVisible(item->Visible());
    // A plain item that is unchecked stays non-checkable, so Qt draws no check box for it.
    a->setCheckable(item->Checked() || item->RadioItem() || item->AutoCheck());
    a->setChecked(item->Checked());
    if (item->Default()) {
        QFont f = a->font();
        f.setBold(true);
        a->setFont(f);
    }
    // An icon is set only when the root menu has an image list and the index is valid in that
    // list.
    if (TMenu* menu = item->GetParentMenu(); menu && menu->Images() && item->ImageIndex() >= 0) {
        TBitmap bmp;
        if (menu->Images()->List().GetBitmap(item->ImageIndex(), bmp))
            a->setIcon(QIcon(QPixmap::fromImage(BitmapImage(bmp))));
    }
}

void BuildItems(QWidget* menu, TMenuItem* parent);

// A caption of a line becomes a separator, an item with children becomes a submenu, and any other
// item becomes a plain action; in each case the peer records the Qt action so later state changes
// can reach it.
QAction* BuildItem(QWidget* container, TMenuItem* item) {
    TMenuPeer* peer = item->Peer();
    if (item->IsLine()) {
        auto* sep = new QAction(container);
        sep->setSeparator(true);
        container->addAction(sep);
        peer->Action = sep;
        peer->SubMenu = nullptr;
        sep->setVisible(item->Visible());
        return sep;
    }
    if (item->Count() > 0) {
        auto* sub = new QMenu(ItemText(item), container);
        peer->SubMenu = sub;
        peer->Action = sub->menuAction();
        container->addAction(sub->menuAction());
        // Each time the submenu is about to open, the parent item's Click runs, so its OnClick can
        // change the children before they show.
        QObject::connect(sub, &QMenu::aboutToShow, sub, [item] { SafeCall([&] { item->Click(); }); });
        BuildItems(sub, item);
    } else {
        auto* a = new QAction(ItemText(item), container);
        peer->Action = a;
        peer->SubMenu = nullptr;
        container->addAction(a);
        QObject::connect(a, &QAction::triggered, a, [item] { SafeCall([&] { item->Click(); }); });
    }
    // This runs after the peer is filled in, because ApplyItemState finds the action through the
    // peer.
    ApplyItemState(item);
    return peer->Action;
}

void BuildItems(QWidget* menu, TMenuItem* parent) {
    for (int i = 0; i < parent->Count(); ++i) BuildItem(menu, parent->Items(i));
}

// This nulls the action and submenu of every descendant, but not of the item passed in, so that no
// item keeps pointing at Qt objects that the following clear deletes.
void ClearPeers(TMenuItem* item) {
    for (int i = 0; i < item->Count(); ++i) {
        item->Items(i)->Peer()->Action = nullptr;
        item->Items(i)->Peer()->SubMenu = nullptr;
        ClearPeers(item->Items(i));
    }
}

}  // namespace

void SetPopupHook(TPopupHook hook) { gPopupHook = std::move(hook); }

QMenuBar* MenuBarOf(TMainMenu* menu) { return menu && menu->BarPeer() ? menu->BarPeer()->Bar.data() : nullptr; }

// "&File" becomes "File", "A&&B" becomes "A&B", and a trailing single "&" is dropped.
std::string StripHotkey(std::string_view Caption) {
    std::string out;
    for (size_t i = 0; i < Caption.size(); ++i) {
        if (Caption[i] == '&') {
            if (i + 1 < Caption.size() && Caption[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += Caption[i];
    }
    return out;
}

// --- TMenuItem ---------------------------------------------------------------------------

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner), FPeer(std::make_unique<TMenuPeer>()) {}

// csDestroying is set first so that child removals skip Changed. Each child's parent is nulled
// before it is deleted, so its destructor does not call Remove on this vector while the vector is
// being emptied.
TMenuItem::~TMenuItem() {
    SetComponentStateFlag(csDestroying, true);
    FActionLink.reset();
    while (!FItems.empty()) {
        TMenuItem* child = FItems.back();
        FItems.pop_back();
        child->FParent = nullptr;
        delete child;
    }
    if (FParent) FParent->Remove(this);
}

TMenuItem* TMenuItem::Items(int Index) const {
    // An index outside 0..Count()-1 throws EListError instead of reading past the vector.
    if (Index < 0 || Index >= Count()) throw EListError(RtlText::ListIndex(Index));
    return FItems[Index];
}

void TMenuItem::Add(TMenuItem* Item) { Insert(Count(), Item); }

void TMenuItem::Insert(int Index, TMenuItem* Item) {
    if (!Item) return;
    // An item can have one parent only; it must be removed from the old one before it is inserted
    // here.
    if (Item->FParent) throw EInvalidOperation(UiText::MenuItemTwice);
    // The index is clamped: with three items, -5 inserts at 0 and 100 appends at 3.
    Index = std::clamp(Index, 0, Count());
    FItems.insert(FItems.begin() + Index, Item);
    Item->FParent = this;
    Changed(true);
}

// Delete frees the item, while Remove only detaches it and leaves the caller to own it.
void TMenuItem::Delete(int Index) {
    TMenuItem* item = Items(Index);
    Remove(item);
    delete item;
}

// Removing an item that is not a child does nothing. The removed item's peer is cleared because
// its Qt action belongs to this menu's Qt tree.
void TMenuItem::Remove(TMenuItem* Item) {
    auto it = std::find(FItems.begin(), FItems.end(), Item);
    if (it == FItems.end()) return;
    FItems.erase(it);
    Item->FParent = nullptr;
    Item->FPeer->Action = nullptr;
    Item->FPeer->SubMenu = nullptr;
    if (!ComponentState().Contains(csDestroying)) Changed(true);
}

// Deleting from the end keeps each index valid and avoids shifting the remaining items.
void TMenuItem::Clear() {
    while (!FItems.empty()) Delete(Count() - 1);
}

int TMenuItem::IndexOf(const TMenuItem* Item) const {
    auto it = std::find(FItems.begin(), FItems.end(), Item);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

// The item is taken out before clamping, so the limit is the count without it: for [a,b,c],
// c.SetMenuIndex(0) gives [c,a,b], and SetMenuIndex(9) moves c to the end.
void TMenuItem::SetMenuIndex(int Value) {
    if (!FParent) return;
    TMenuItem* parent = FParent;
    auto& items = parent->FItems;
    items.erase(std::find(items.begin(), items.end(), this));
    Value = std::clamp(Value, 0, static_cast<int>(items.size()));
    items.insert(items.begin() + Value, this);
    parent->Changed(true);
}

// Both sides lose their hotkey marks before SameText compares them, so "&Open" matches "Open";
// only direct children are searched.
TMenuItem* TMenuItem::Find(std::string_view ACaption) const {
    for (TMenuItem* i : FItems)
        if (SameText(StripHotkey(i->FCaption), StripHotkey(ACaption))) return i;
    return nullptr;
}

// Only the root item, set by the TMenu constructor, carries FMenu; an item in a tree detached from
// any menu gets null.
TMenu* TMenuItem::GetParentMenu() const {
    const TMenuItem* i = this;
    while (i->FParent) i = i->FParent;
    return i->FMenu;
}

// Structural changes (Rebuild true) rebuild the whole Qt menu of the owning TMenu; other changes
// only update this item's own Qt action. Both are skipped while the item or the menu is loading or
// being destroyed, and TMenu::Loaded rebuilds afterwards.
void TMenuItem::Changed(bool Rebuild) {
    if (ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying)) return;
    if (Rebuild) {
        if (TMenu* menu = GetParentMenu(); menu && !menu->ComponentState().Contains(csLoading) &&
                                           !menu->ComponentState().Contains(csDestroying))
            menu->Rebuild();
        return;
    }
    ApplyItemState(this);
}

void TMenuItem::SetCaption(const std::string& Value) {
    if (FCaption == Value) return;
    // Only a change to or from "-" alters the kind of Qt object the item needs, so only that
    // rebuilds; "Open" to "Save" just retexts the existing action.
    const bool lineChange = (FCaption == "-") != (Value == "-");
    FCaption = Value;
    Changed(lineChange);
}

// Checking a radio item unchecks the others of its group.
void TMenuItem::SetChecked(bool Value) {
    // The early return also ends the recursion below, since already unchecked siblings return at
    // once.
    if (FChecked == Value) return;
    FChecked = Value;
    // A group means siblings under the same parent that are radio items with equal GroupIndex;
    // items in other submenus are not affected.
    if (Value && FRadioItem && FParent)
        for (TMenuItem* i : FParent->FItems)
            if (i != this && i->FRadioItem && i->FGroupIndex == FGroupIndex) i->SetChecked(false);
    Changed(false);
}

void TMenuItem::SetEnabled(bool Value) {
    if (FEnabled == Value) return;
    FEnabled = Value;
    Changed(false);
}

void TMenuItem::SetVisible(bool Value) {
    if (FVisible == Value) return;
    FVisible = Value;
    Changed(false);
}

void TMenuItem::SetDefault(bool Value) {
    FDefault = Value;
    Changed(false);
}

void TMenuItem::SetRadioItem(bool Value) {
    FRadioItem = Value;
    Changed(false);
}

void TMenuItem::SetShortCut(TShortCut Value) {
    FShortCut = Value;
    Changed(false);
}

void TMenuItem::SetImageIndex(int Value) {
    FImageIndex = Value;
    Changed(false);
}

TBitmap* TMenuItem::Bitmap() const {
    // Created on first read, so an item whose bitmap is never asked for holds none.
    if (!FBitmap) FBitmap = std::make_unique<TBitmap>();
    return FBitmap.get();
}

void TMenuItem::SetBitmap(TBitmap* Value) {
    // A non-null value is copied into the item's own bitmap; null frees it.
    if (Value) Bitmap()->Assign(*static_cast<const TGraphic*>(Value));
    else FBitmap.reset();
}

TBasicAction* TMenuItem::Action() const { return FActionLink ? FActionLink->Action() : nullptr; }

// Null drops the link. Otherwise the link is created once, the item asks to be notified when the
// action is freed, and the action's state is copied at once unless loading, in which case Loaded
// copies it.
void TMenuItem::SetAction(TBasicAction* Value) {
    if (!Value) {
        FActionLink.reset();
        return;
    }
    if (!FActionLink)
        FActionLink = std::make_unique<TActionLink>(this, [this](TBasicAction* a) { ActionChanged(a); });
    FActionLink->SetAction(Value);
    Value->FreeNotification(this);
    if (!ComponentState().Contains(csLoading)) ActionChanged(Value);
}

// The fields are written directly, not through the setters, so radio siblings are not unchecked
// and only one Changed(false) updates the Qt action; a sender that is not a TCustomAction is
// ignored.
void TMenuItem::ActionChanged(TBasicAction* Sender) {
    auto* a = dynamic_cast<TCustomAction*>(Sender);
    if (!a) return;
    FCaption = a->Caption();
    FChecked = a->Checked();
    FEnabled = a->Enabled();
    FHint = a->Hint();
    FImageIndex = a->ImageIndex();
    FShortCut = a->ShortCut();
    FVisible = a->Visible();
    Changed(false);
}

// A disabled item does nothing. AutoCheck toggles only when no action is linked. An assigned
// OnClick wins over a linked action unless its handler name equals the action's OnExecute name;
// otherwise the action executes, and with no action OnClick is called.
void TMenuItem::Click() {
    if (!FEnabled) return;
    if (!FActionLink && FAutoCheck) SetChecked(!FChecked);
    TBasicAction* action = Action();
    if (OnClick.Assigned() && action &&
        (OnClick.HandlerName().empty() || OnClick.HandlerName() != action->OnExecute.HandlerName()))
        OnClick(this);
    else if (FActionLink)
        FActionLink->Execute(this);
    else
        OnClick(this);
    // The Qt action toggled itself; the item's state is what counts.
    if (FPeer->Action) FPeer->Action->setChecked(FChecked);
}

// The search is depth-first over a copy of the children, because a click handler may add or remove
// items. The first item with the key decides: a disabled or hidden one returns false, so the key
// goes on. A key of 0 never matches.
bool TMenuItem::IsShortCut(TShortCut Key) {
    for (TMenuItem* i : std::vector<TMenuItem*>(FItems)) {
        if (i->FShortCut == Key && Key != 0) {
            if (!i->FEnabled || !i->FVisible) return false;
            i->Click();
            return true;
        }
        if (i->IsShortCut(Key)) return true;
    }
    return false;
}

// Top-level items report the TMenu, not its hidden root item, as their parent for streaming.
TComponent* TMenuItem::GetParentComponent() const {
    if (FParent && FParent->FMenu) return FParent->FMenu;
    return FParent;
}

// The item is detached first, so Add's rule against having two parents does not throw.
void TMenuItem::SetParentComponent(TComponent* Value) {
    if (FParent) FParent->Remove(this);
    if (auto* menu = dynamic_cast<TMenu*>(Value)) menu->Items()->Add(this);
    else if (auto* item = dynamic_cast<TMenuItem*>(Value)) item->Add(this);
}

// Only children owned by Root are handed on, so items owned by other components are not streamed
// with this one.
void TMenuItem::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
    for (TMenuItem* i : FItems)
        if (i->Owner() == Root) Proc(i);
}

void TMenuItem::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    // The link is dropped when its action is freed, so Action() does not return a dangling
    // pointer.
    if (Operation == opRemove && FActionLink && AComponent == FActionLink->Action()) FActionLink.reset();
}

void TMenuItem::Loaded() {
    TComponent::Loaded();
    // Setting the action during loading deferred the copy of its state; this performs it.
    if (FActionLink) ActionChanged(FActionLink->Action());
}

// A caption that the linked action supplies is not written to the form.
bool TMenuItem::IsCaptionStored() const { return !(FActionLink && FActionLink->IsCaptionLinked()); }

void TMenuItem::DeclareProperties(TPropertyDecl<TMenuItem>& d) {
    d.Property("Action", &TMenuItem::Action, &TMenuItem::SetAction);
    d.Property("AutoCheck", &TMenuItem::AutoCheck, &TMenuItem::SetAutoCheck).Default(false);
    // The bitmap is never streamed.
    d.Property("Bitmap", &TMenuItem::Bitmap, &TMenuItem::SetBitmap).Stored(false);
    d.Property("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption).Stored(&TMenuItem::IsCaptionStored);
    d.Property("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked).Default(false);
    d.Property("Default", &TMenuItem::Default, &TMenuItem::SetDefault).Default(false);
    d.Property("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled).Default(true);
    d.Property("GroupIndex", &TMenuItem::GroupIndex, &TMenuItem::SetGroupIndex).Default(0);
    d.Property("HelpContext", &TMenuItem::HelpContext, &TMenuItem::SetHelpContext).Default(0);
    d.Property("Hint", &TMenuItem::Hint, &TMenuItem::SetHint);
    d.Property("ImageIndex", &TMenuItem::ImageIndex, &TMenuItem::SetImageIndex).Default(-1);
    d.Property("RadioItem", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem).Default(false);
    d.Property("ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut).Default(0);
    d.Property("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible).Default(true);
    d.Event("OnClick", &TMenuItem::OnClick);
}

// --- TMenu -------------------------------------------------------------------------------

TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), FItems(new TMenuItem(nullptr)) {
    // Marking the root lets GetParentMenu find this menu from any item in the tree.
    FItems->SetMenu(this);
}

TMenu::~TMenu() {
    // With csDestroying set, the items freed by this delete trigger no Changed and no rebuild of a
    // half-destroyed menu.
    SetComponentStateFlag(csDestroying, true);
    delete FItems;
}

void TMenu::SetImages(TImageListComponent* Value) {
    FImages = Value;
    if (Value) Value->FreeNotification(this);
}

bool TMenu::IsShortCut(TShortCut Key) { return FItems->IsShortCut(Key); }

void TMenu::GetChildren(const TGetChildProc& Proc, TComponent* Root) { FItems->GetChildren(Proc, Root); }

void TMenu::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    // Forgetting the freed image list keeps ApplyItemState from using it.
    if (Operation == opRemove && AComponent == FImages) FImages = nullptr;
}

void TMenu::Loaded() {
    TComponent::Loaded();
    // Changes made while loading were skipped, so the Qt menu is built once here.
    Rebuild();
}

void TMenu::DeclareProperties(TPropertyDecl<TMenu>& d) {
    d.Property("Images", &TMenu::Images, &TMenu::SetImages);
}

// --- TMainMenu ---------------------------------------------------------------------------

TMainMenu::TMainMenu(TComponent* AOwner) : TMenu(AOwner), FBar(std::make_unique<TBarPeer>()) {}

TMainMenu::~TMainMenu() {
    SetComponentStateFlag(csDestroying, true);
    // The menu detaches from its form before the Qt bar is deleted; if Qt already deleted the bar,
    // the QPointer is null and the delete does nothing.
    if (FForm) FForm->SetMenu(nullptr);
    ClearPeers(FItems);
    delete FBar->Bar.data();
}

void TMainMenu::AttachToForm(TCustomForm* Form) {
    FForm = Form;
    // The bar is created once, as a child of the form's widget. setNativeMenuBar(false) keeps it
    // inside the window instead of handing it to a platform-wide menu bar.
    if (!FBar->Bar) {
        auto* bar = new QMenuBar(WidgetOf(Form));
        bar->setNativeMenuBar(false);
        FBar->Bar = bar;
    } else {
        FBar->Bar->setParent(WidgetOf(Form));
    }
    FBar->Bar->show();
    Rebuild();
}

void TMainMenu::DetachFromForm(TCustomForm* Form) {
    // Detaching from a form the menu is not attached to does nothing.
    if (FForm != Form) return;
    FForm = nullptr;
    if (FBar->Bar) FBar->Bar->hide();
}

void TMainMenu::Rebuild() {
    QMenuBar* bar = FBar->Bar.data();
    // Before AttachToForm there is no bar to fill, so Rebuild returns until then.
    if (!bar || ComponentState().Contains(csLoading)) return;
    ClearPeers(FItems);
    bar->clear();
    BuildItems(bar, FItems);
    // The bar's height may have changed, so the form lays out its frame again.
    if (FForm) FForm->LayoutFrame();
}

// --- TPopupMenu --------------------------------------------------------------------------

TPopupMenu::TPopupMenu(TComponent* AOwner) : TMenu(AOwner), FPopup(std::make_unique<TPopupPeer>()) {}

TPopupMenu::~TPopupMenu() {
    SetComponentStateFlag(csDestroying, true);
    // Only the peers are cleared here; the QMenu is deleted afterwards by the TPopupPeer
    // destructor when FPopup is destroyed.
    ClearPeers(FItems);
}

void TPopupMenu::Rebuild() {
    if (ComponentState().Contains(csLoading)) return;
    // The Qt menu is created lazily on the first rebuild, which Popup always performs.
    if (!FPopup->Menu) FPopup->Menu = new QMenu();
    ClearPeers(FItems);
    FPopup->Menu->clear();
    BuildItems(FPopup->Menu, FItems);
}

void TPopupMenu::Popup(int X, int Y) {
    // OnPopup runs before the visibility check, so a handler can show or hide items for this
    // pop-up.
    SafeCall([&] { OnPopup(this); });
    // A menu with nothing to choose shows nothing (an empty pop-up took the next click
    // anywhere in the program only to close itself).
    bool anything = false;
    // Only top-level items are checked: a visible submenu item counts even if all its children are
    // hidden.
    for (int i = 0; i < Items()->Count() && !anything; ++i) anything = Items()->Items(i)->Visible();
    if (!anything) return;
    // The menu is rebuilt on every pop-up, picking up any changes made by OnPopup.
    Rebuild();
    if (gPopupHook) {
        // With a hook set, the hook shows the menu instead and QMenu::exec is never reached.
        gPopupHook(*this, TPoint{X, Y});
        return;
    }
    // QMenu::exec blocks until the menu closes, and a chosen item's Click runs from its triggered
    // signal during that call.
    FPopup->Menu->exec(QPoint(X, Y));
}

void TPopupMenu::DeclareProperties(TPropertyDecl<TPopupMenu>& d) {
    d.Property("Alignment", &TPopupMenu::Alignment, &TPopupMenu::SetAlignment).Default(paLeft);
    d.Property("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup).Default(true);
    d.Event("OnPopup", &TPopupMenu::OnPopup);
}
