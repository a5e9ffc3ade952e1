// Status bars, page controls, list views, date pickers and tool bars.
#include "platform/ui/ComCtrls.h"

#include "platform/graphics/QtBridge.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/ErrorTexts.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ImgList.h"
#include "platform/ui/Menus.h"
#include "platform/ui/QtPeer.h"

#include <QAbstractItemModel>
#include <QDateTimeEdit>
#include <QLocale>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QListView>
#include <QPainter>
#include <QTabBar>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QWheelEvent>
#include <algorithm>
#include <functional>
#include <cmath>

// Implements the common controls over Qt widgets: a status bar with panels, a page control with
// tab sheets, a list view over a table model, a date-time picker, a tool bar with its buttons, and
// a tree view. Each control keeps its own state (panels, pages, items, nodes, the order of
// buttons) and writes it onto its widget. Signals from the widget come back through SafeCall into
// methods that update that state and fire the control's events. An FSyncing flag is set while a
// control changes its own widget, so the signal this raises is not taken for the user's action.
// Pictures of image lists become Qt icons through a small cache keyed by each list's stamp.
ROVE_IMPLEMENT_CLASS(TStatusPanel)
ROVE_IMPLEMENT_CLASS(TStatusPanels)
ROVE_IMPLEMENT_CLASS(TStatusBar)
ROVE_IMPLEMENT_CLASS(TTabSheet)
ROVE_IMPLEMENT_CLASS(TPageControl)
ROVE_IMPLEMENT_CLASS(TListColumn)
ROVE_IMPLEMENT_CLASS(TListColumns)
ROVE_IMPLEMENT_CLASS(TListView)
ROVE_IMPLEMENT_CLASS(TDateTimePicker)
ROVE_IMPLEMENT_CLASS(TToolButton)
ROVE_IMPLEMENT_CLASS(TToolBar)

namespace {

// True while the component is read from a stream; page control, tool bar and their layouts wait
// for Loaded then.
bool IsLoading(const TComponent* c) { return c->ComponentState().Contains(csLoading); }

// Draws the picture on a bitmap filled with a key colour, then makes every pixel of exactly that
// colour fully transparent (0), giving the icon a transparent background; a picture pixel of that
// exact colour also turns transparent.
QIcon MakeIcon(const TImageListComponent* images, int index, bool enabled) {
    TBitmap bmp(images->Width(), images->Height());
    TCanvas* c = bmp.Canvas();
    c->Brush()->SetColor(RGB(255, 0, 254));
    c->FillRect(Rect(0, 0, images->Width(), images->Height()));
    images->Draw(c, 0, 0, index, enabled);
    QImage image = BitmapImage(bmp).convertToFormat(QImage::Format_ARGB32);
    const QRgb key = qRgb(255, 0, 254);
    // Only the RGB bits are compared, so the alpha of the converted image plays no part.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (key & 0xFFFFFF)) image.setPixel(x, y, 0);
    return QIcon(QPixmap::fromImage(image));
}

// The icon of a picture of an image list. A tree of thousands of nodes (the designer's
// report tree) asks for the same few pictures again and again: the icons of the lists
// asked last are kept until their list changes (its stamp).
QIcon IconOf(const TImageListComponent* images, int index, bool enabled = true) {
    // A null list or an index outside it gives a null QIcon, which callers test with isNull.
    if (!images || index < 0 || index >= images->Count()) return {};
    // One slot per image-list stamp, with separate icons for disabled and enabled drawing.
    struct TKept {
        uint64_t Stamp = 0;
        std::vector<QIcon> Icons[2];   // disabled, enabled; null until made
    };
    // Never freed: icons must not outlive the application object at exit.
    static auto& kept = *new std::vector<TKept>(4);
    // The slot overwritten on a miss: slots are reused in turn, so with four slots the fifth
    // different list takes the first slot back.
    static size_t next = 0;
    const uint64_t stamp = images->List().Stamp();
    TKept* entry = nullptr;
    for (TKept& k : kept)
        if (k.Stamp == stamp) entry = &k;
    // On a miss the slot in turn is emptied and claimed for this stamp, dropping the icons of the
    // list that held it.
    if (!entry) {
        entry = &kept[next];
        next = (next + 1) % kept.size();
        *entry = TKept{};
        entry->Stamp = stamp;
    }
    std::vector<QIcon>& icons = entry->Icons[enabled ? 1 : 0];
    // Grown to the list's full count on the first index beyond its size, so later indices need no
    // resize; a default QIcon is null and marks an icon not made yet.
    if (icons.size() <= static_cast<size_t>(index)) icons.resize(static_cast<size_t>(images->Count()));
    QIcon& icon = icons[static_cast<size_t>(index)];
    // Each icon is made once per index and per state and then handed out from the slot.
    if (icon.isNull()) icon = MakeIcon(images, index, enabled);
    return icon;
}

// TDateTime days from 1899-12-30 and Qt dates.
QDateTime ToQDateTime(TDateTime v) {
    // Splits at the floor, so the fraction is never negative: 1.5 gives 1899-12-31 12:00, and
    // -0.25 gives days -1 (1899-12-29) with fraction 0.75 (18:00).
    const double days = std::floor(v);
    const double frac = v - days;
    QDate d = QDate(1899, 12, 30).addDays(static_cast<qint64>(days));
    const int ms = static_cast<int>(std::llround(frac * 86400000.0));
    // A fraction that rounds to a whole day (86400000 ms) is held at 23:59:59.999, so QTime does
    // not wrap to midnight of the same date.
    return QDateTime(d, QTime(0, 0).addMSecs(std::min(ms, 86399999)));
}

TDateTime FromQDateTime(const QDateTime& dt) {
    // Whole days from 1899-12-30 plus the milliseconds of the day over 86400000: 1900-01-01 06:00
    // gives 2 + 0.25 = 2.25.
    const qint64 days = QDate(1899, 12, 30).daysTo(dt.date());
    return static_cast<double>(days) + dt.time().msecsSinceStartOfDay() / 86400000.0;
}

// The program's date pictures ("yyyy-M-d") as Qt's (the letters mean the same).
QString QtDatePicture(const std::string& picture) {
    // Copies the picture letter by letter, turning each n into m, so nn becomes mm; every other
    // character passes unchanged.
    std::string out;
    for (size_t i = 0; i < picture.size(); ++i) {
        const char c = picture[i];
        if (c == 'n') out += 'm';   // minutes
        else out += c;
    }
    return QStr(out);
}

}  // namespace

// =========================================================================================
// TStatusBar
// =========================================================================================

TStatusPanel::TStatusPanel(TCollection* Collection) : TCollectionItem(Collection) {}

void TStatusPanel::SetText(const std::string& Value) {
    // A text set again unchanged leaves the bar alone: a long run sets the page count far
    // more often than it changes.
    if (Value == FText) return;
    FText = Value;
    // Changed(false) reports only this panel, so TStatusPanels::Update repaints its rectangle
    // alone.
    Changed(false);
}
void TStatusPanel::SetWidth(int Value) {
    // Changed(true) repaints the whole bar, since a new width moves every panel to the right of
    // this one.
    FWidth = Value;
    Changed(true);
}
void TStatusPanel::SetAlignment(TAlignment Value) {
    FAlignment = Value;
    Changed(false);
}
void TStatusPanel::SetStyle(TStatusPanelStyle Value) {
    FStyle = Value;
    Changed(false);
}
void TStatusPanel::SetBevel(TStatusPanelBevel Value) {
    FBevel = Value;
    Changed(false);
}

void TStatusPanel::DeclareProperties(TPropertyDecl<TStatusPanel>& d) {
    d.Property("Alignment", &TStatusPanel::Alignment, &TStatusPanel::SetAlignment).Default(taLeftJustify);
    d.Property("Bevel", &TStatusPanel::Bevel, &TStatusPanel::SetBevel).Default(pbLowered);
    d.Property("Style", &TStatusPanel::Style, &TStatusPanel::SetStyle).Default(psText);
    d.Property("Text", &TStatusPanel::Text, &TStatusPanel::SetText);
    d.Property("Width", &TStatusPanel::Width, &TStatusPanel::SetWidth).Default(50);
}

// FBar is the bar the panels are drawn on; Update uses it to repaint.
TStatusPanels::TStatusPanels(TStatusBar* Owner) : TCollection(TStatusPanel::StaticClass(), Owner), FBar(Owner) {
    SetPropName("Panels");
}

// One panel changed (its text, alignment, style or bevel): only its rectangle is
// repainted; a change of the panels' widths or of their set repaints the whole bar.
// The window system coalesces what is invalidated until the next paint.
void TStatusPanels::Update(TCollectionItem* Item) {
    // The collection's own update runs first; without a bar there is nothing to repaint.
    TCollection::Update(Item);
    if (!FBar) return;
    // In simple-panel mode the panels are not drawn, so a change of one of them repaints the whole
    // bar instead of its rectangle.
    if (Item && !FBar->SimplePanel()) FBar->InvalidatePanel(Item->Index());
    else FBar->Invalidate();
}

// Docked to the bottom at 200 by 19; the widget fills its own background so erased parts show
// clBtnFace.
TStatusBar::TStatusBar(TComponent* AOwner) : TCustomControl(AOwner), FPanels(std::make_unique<TStatusPanels>(this)) {
    FAlign = alBottom;
    FAnchors = {akLeft, akRight, akBottom};
    FParentColor = false;
    FColor = clBtnFace;
    if (QWidget* w = WidgetOf(this)) w->setAutoFillBackground(true);
    FWidth = 200;
    FHeight = 19;
    ApplyBounds();
    ApplyColor();
}

void TStatusBar::SetPanels(TStatusPanels* Value) {
    // The panels are copied from Value into the bar's own collection, which stays owned by the
    // bar; null is ignored.
    if (Value) FPanels->Assign(Value);
}

void TStatusBar::SetSimplePanel(bool Value) {
    FSimplePanel = Value;
    Invalidate();
}

void TStatusBar::SetSimpleText(const std::string& Value) {
    FSimpleText = Value;
    Invalidate();
}

void TStatusBar::SetSizeGrip(bool Value) {
    FSizeGrip = Value;
    Invalidate();
}

// The base scales the bar's bounds; each panel width is scaled by M/D through SetWidth, and each
// such call repaints the bar.
void TStatusBar::ChangeScale(int M, int D) {
    if (M == D) return;
    TCustomControl::ChangeScale(M, D);
    for (int i = 0; i < FPanels->Count(); ++i) {
        TStatusPanel* p = FPanels->Items(i);
        p->SetWidth(MulDiv(p->Width(), M, D));
    }
}

void TStatusBar::InvalidatePanel(int Index) {
    QWidget* w = WidgetOf(this);
    // Repaints the panel's column over the bar's full height; no widget or an index out of range
    // does nothing.
    if (!w || Index < 0 || Index >= FPanels->Count()) return;
    const TRect r = PanelRect(Index);
    w->update(QRect(r.Left, 0, r.Width(), FHeight));
}

// The left edge is the sum of the widths before the panel; the last panel runs to the bar's right
// edge. Example: widths 50, 80, 30 on a bar 200 wide put the last panel at 130..200, not 130..160.
TRect TStatusBar::PanelRect(int Index) const {
    int left = 0;
    for (int i = 0; i < Index; ++i) left += FPanels->Items(i)->Width();
    const bool last = Index == FPanels->Count() - 1;
    const int right = last ? std::max(FWidth, left) : left + FPanels->Items(Index)->Width();
    return Rect(left, 2, right, FHeight);
}

void TStatusBar::Paint() {
    TCanvas* c = Canvas();
    c->Font()->Assign(*FFont);
    // With SimplePanel set or no panels, only SimpleText is drawn, left aligned, across the bar.
    if (FSimplePanel || FPanels->Count() == 0) {
        TRect r = Rect(2, 2, FWidth, FHeight);
        c->Brush()->SetStyle(bsClear);
        c->DrawText(FSimpleText, r, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        return;
    }
    for (int i = 0; i < FPanels->Count(); ++i) {
        TStatusPanel* p = FPanels->Items(i);
        TRect r = PanelRect(i);
        // Panels outside the part being repainted are left as they are on screen.
        if (!c->RectVisible(Rect(r.Left, 0, r.Right, FHeight))) continue;
        // A 2-pixel gap is left on each panel's right.
        r.Right -= 2;
        if (p->Bevel() != pbNone) {
            TRect frame = r;
            // Lowered puts the shadow on the top left and the highlight on the bottom right;
            // raised swaps them. The frame is drawn on a copy of the rectangle.
            if (p->Bevel() == pbLowered) Frame3D(c, frame, clBtnShadow, clBtnHighlight, 1);
            else Frame3D(c, frame, clBtnHighlight, clBtnShadow, 1);
        }
        TRect inner = r;
        // The text area is 2 pixels inside the frame horizontally and 1 vertically.
        InflateRect(inner, -2, -1);
        // An owner-drawn panel gets only its inner rectangle through OnDrawPanel; nothing else is
        // drawn for it.
        if (p->Style() == psOwnerDraw) {
            SafeCall([&] { OnDrawPanel(this, p, inner); });
            continue;
        }
        c->Brush()->SetStyle(bsClear);
        unsigned flags = DT_SINGLELINE | DT_VCENTER;
        // Center and right map to their DrawText flags; every other alignment draws left.
        flags |= p->Alignment() == taCenter ? DT_CENTER : p->Alignment() == taRightJustify ? DT_RIGHT : DT_LEFT;
        c->DrawText(p->Text(), inner, flags);
    }
}

void TStatusBar::DeclareProperties(TPropertyDecl<TStatusBar>& d) {
    d.Property("Align", &TControl::Align, &TControl::SetAlign).Default(alBottom);
    d.Property("Panels", &TStatusBar::Panels, &TStatusBar::SetPanels);
    d.Property("SimplePanel", &TStatusBar::SimplePanel, &TStatusBar::SetSimplePanel).Default(false);
    d.Property("SimpleText", &TStatusBar::SimpleText, &TStatusBar::SetSimpleText);
    d.Property("SizeGrip", &TStatusBar::SizeGrip, &TStatusBar::SetSizeGrip).Default(true);
    d.Event("OnDrawPanel", &TStatusBar::OnDrawPanel);
}

// =========================================================================================
// TPageControl and TTabSheet
// =========================================================================================

TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner) {
    // Sheets start hidden; LayoutSheets shows only the active one.
    FVisible = false;
    FParentColor = true;
    auto* w = new THost<QWidget>(this);
    w->setAutoFillBackground(true);
    SetPeer(std::make_unique<TControlPeer>(w));
}

TTabSheet::~TTabSheet() {
    // Leaves the page control's list so that no pointer to this sheet stays behind.
    if (FPageControl) FPageControl->RemovePage(this);
}

void TTabSheet::SetText(const std::string& Value) {
    FText = Value;
    // The page control's tabs are rebuilt so their labels follow.
    if (FPageControl) FPageControl->UpdateTabs();
}

void TTabSheet::SetPageControl(TPageControl* Value) {
    if (FPageControl == Value) return;
    // Joining a page control is done by reparenting; SetParent keeps the page lists.
    SetParent(Value);
}

void TTabSheet::SetParent(TWinControl* AParent) {
    // Order: leave the old control's list, reparent, then join the new one's list. A parent that
    // is not a page control leaves FPageControl null, since RemovePage clears it.
    if (FPageControl && FPageControl != AParent) FPageControl->RemovePage(this);
    TWinControl::SetParent(AParent);
    // InsertPage also sets FPageControl; the test keeps a sheet from being inserted twice into the
    // control it already belongs to.
    if (auto* pc = dynamic_cast<TPageControl*>(AParent); pc && FPageControl != pc) pc->InsertPage(this);
}

void TTabSheet::SetTabVisible(bool Value) {
    FTabVisible = Value;
    // A page whose tab is hidden stays in the list; UpdateTabs only skips its tab.
    if (FPageControl) FPageControl->UpdateTabs();
}

// The position among all pages, hidden tabs included; -1 with no control or when not found.
int TTabSheet::PageIndex() const {
    if (!FPageControl) return -1;
    for (int i = 0; i < FPageControl->PageCount(); ++i)
        if (FPageControl->Pages(i) == this) return i;
    return -1;
}

void TTabSheet::SetPageIndex(int Value) {
    if (!FPageControl) return;
    TPageControl* pc = FPageControl;
    pc->RemovePage(this);
    FPageControl = pc;
    (void)Value;
    pc->InsertPage(this);
}

// The position among the tabs shown: the number of pages with visible tabs before this one.
// Example: pages A shown, B hidden, C shown give C a TabIndex of 1 and a PageIndex of 2, and B -1.
// TabClicked uses this to map a tab back to its page.
int TTabSheet::TabIndex() const {
    if (!FPageControl || !FTabVisible) return -1;
    int n = 0;
    for (int i = 0; i < FPageControl->PageCount(); ++i) {
        if (FPageControl->Pages(i) == this) return n;
        if (FPageControl->Pages(i)->TabVisible()) ++n;
    }
    return -1;
}

void TTabSheet::DeclareProperties(TPropertyDecl<TTabSheet>& d) {
    d.Property("Caption", &TControl::Caption, &TControl::SetCaption);
    d.Property("ImageIndex", &TTabSheet::ImageIndex, &TTabSheet::SetImageIndex).Default(-1);
    d.Property("PageControl", &TTabSheet::PageControl, &TTabSheet::SetPageControl);
    d.Property("PageIndex", &TTabSheet::PageIndex, &TTabSheet::SetPageIndex).Stored(false);
    d.Property("TabVisible", &TTabSheet::TabVisible, &TTabSheet::SetTabVisible).Default(true);
    // Not stored, since LayoutSheets sets it from the active page.
    d.Property("Visible", &TControl::Visible, &TControl::SetVisible).Stored(false);
    d.Event("OnHide", &TTabSheet::OnHide);
    d.Event("OnShow", &TTabSheet::OnShow);
}

namespace {
// The tabs are a part of the page control: the mouse on them reaches the control's mouse
// events; the wheel does not flip the tabs behind the pages' back (a page changes only
// through a click or the control's keys).
class TPageTabBar : public THost<QTabBar> {
public:
    using THost<QTabBar>::THost;

protected:
    // Ignoring the wheel event keeps the bar from changing its current tab and leaves the event to
    // its parent widget.
    void wheelEvent(QWheelEvent* e) override { e->ignore(); }
};

// The tab bar is the direct QTabBar child of the control's widget; null when the control has no
// widget.
QTabBar* TabBarOf(const TPageControl* pc) {
    QWidget* w = WidgetOf(pc);
    return w ? w->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}
}  // namespace

// The container takes the focus, and with it the arrow keys, while the bar never does; tabs keep
// their natural width and the bar draws its base line.
TPageControl::TPageControl(TComponent* AOwner) : TWinControl(AOwner) {
    FTabStop = true;
    FParentColor = true;
    auto* w = new THost<QWidget>(this);
    w->setFocusPolicy(Qt::StrongFocus);
    auto* bar = new TPageTabBar(this, w);
    bar->setDrawBase(true);
    bar->setExpanding(false);
    bar->setFocusPolicy(Qt::NoFocus);
    // The bar's index goes through TabClicked to a page; clicks outside any tab (-1) and anything
    // raised while UpdateTabs rebuilds are dropped.
    QObject::connect(bar, &QTabBar::tabBarClicked, w, [this](int index) {
        if (!FSyncing && index >= 0) SafeCall([&] { TabClicked(index); });
    });
    SetPeer(std::make_unique<TControlPeer>(w));
    FWidth = 289;
    FHeight = 193;
    ApplyBounds();
}

TPageControl::~TPageControl() {
    // The bar's link back to the control is cleared first; then the peer goes, and sheets still
    // listed are detached.
    if (auto* sink = dynamic_cast<TEventSink*>(TabBarOf(this))) sink->Control = nullptr;
    DestroyPeer();
    // With FPageControl cleared, a sheet's destructor does not call RemovePage on this control.
    for (TTabSheet* p : FPages) p->FPageControl = nullptr;
    FPages.clear();
}

TTabSheet* TPageControl::Pages(int Index) const {
    // Range-checked against all pages; throws EListError.
    if (Index < 0 || Index >= PageCount()) throw EListError(RtlText::ListIndex(Index));
    return FPages[Index];
}

void TPageControl::InsertPage(TTabSheet* Page) {
    // A page already listed is not added twice; a new page goes to the end.
    if (std::find(FPages.begin(), FPages.end(), Page) != FPages.end()) return;
    FPages.push_back(Page);
    Page->FPageControl = this;
    // The page becomes active only when none is, its tab is shown and the control is not loading;
    // Loaded picks a page after loading.
    if (!FActivePage && Page->TabVisible() && !IsLoading(this)) FActivePage = Page;
    UpdateTabs();
    LayoutSheets();
}

// An unknown page is ignored. When the active page leaves, the first remaining page with a visible
// tab becomes active; no OnHide, OnShow or OnChange fires here.
void TPageControl::RemovePage(TTabSheet* Page) {
    auto it = std::find(FPages.begin(), FPages.end(), Page);
    if (it == FPages.end()) return;
    FPages.erase(it);
    Page->FPageControl = nullptr;
    if (FActivePage == Page) {
        FActivePage = nullptr;
        for (TTabSheet* p : FPages)
            if (p->TabVisible()) {
                FActivePage = p;
                break;
            }
    }
    // While the control itself is being destroyed, tabs and layout are left alone.
    if (!ComponentState().Contains(csDestroying)) {
        UpdateTabs();
        LayoutSheets();
    }
}

void TPageControl::SetActivePage(TTabSheet* Value) {
    // While loading only the pointer is stored; Loaded lays out the pages.
    if (IsLoading(this)) {
        FActivePage = Value;
        return;
    }
    // A page of another control is refused, and the same page again does nothing; null is allowed
    // and leaves no page shown.
    if (Value && Value->FPageControl != this) return;
    if (FActivePage == Value) return;
    TTabSheet* old = FActivePage;
    FActivePage = Value;
    // The switch is done (tabs, layout that shows the new page and hides the old) before OnHide on
    // the old page and OnShow on the new one.
    UpdateTabs();
    LayoutSheets();
    if (old) SafeCall([&] { old->OnHide(old); });
    if (Value) SafeCall([&] { Value->OnShow(Value); });
}

// An index among all pages, not among the tabs shown.
int TPageControl::ActivePageIndex() const { return FActivePage ? FActivePage->PageIndex() : -1; }

void TPageControl::SetActivePageIndex(int Value) {
    // An index out of range becomes null, leaving no page active.
    SetActivePage(Value >= 0 && Value < PageCount() ? FPages[Value] : nullptr);
}

// Steps round the pages cyclically, at most once round, skipping pages whose tab is hidden.
// Example: three pages with the last active, forward lands on page 0. OnChanging may refuse before
// the switch, and OnChange fires after it.
void TPageControl::SelectNextPage(bool GoForward) {
    const int n = PageCount();
    if (n == 0) return;
    int i = std::max(0, ActivePageIndex());
    for (int step = 0; step < n; ++step) {
        i = GoForward ? (i + 1) % n : (i - 1 + n) % n;
        if (FPages[i]->TabVisible()) {
            bool allow = true;
            SafeCall([&] { OnChanging(this, allow); });
            if (!allow) return;
            SetActivePage(FPages[i]);
            SafeCall([&] { OnChange(this); });
            return;
        }
    }
}

void TPageControl::SetMultiLine(bool Value) {
    FMultiLine = Value;
    // Scroll buttons are used only in single-line mode.
    if (QTabBar* bar = TabBarOf(this)) bar->setUsesScrollButtons(!Value);
}

// Every tab is removed and added again from the pages with visible tabs, in page order, and the
// active page's tab is made current. FSyncing makes the click handler ignore what the rebuild
// raises.
void TPageControl::UpdateTabs() {
    QTabBar* bar = TabBarOf(this);
    if (!bar) return;
    FSyncing = true;
    while (bar->count() > 0) bar->removeTab(0);
    int current = -1;
    for (TTabSheet* p : FPages) {
        if (!p->TabVisible()) continue;
        const int i = bar->addTab(QStr(p->Caption()));
        if (p == FActivePage) current = i;
    }
    if (current >= 0) bar->setCurrentIndex(current);
    // The bar is sized to its hint, the width held at no less than zero.
    bar->resize(std::max(bar->sizeHint().width(), 0), bar->sizeHint().height());
    FSyncing = false;
}

// The clicked tab is mapped back to its page through TabIndex; a click on the active page's tab
// does nothing.
void TPageControl::TabClicked(int TabIndex) {
    TTabSheet* target = nullptr;
    for (TTabSheet* p : FPages)
        if (p->TabIndex() == TabIndex) target = p;
    if (!target || target == FActivePage) return;
    bool allow = true;
    OnChanging(this, allow);
    // When OnChanging refuses, the tabs are rebuilt so that the bar shows the active page's tab
    // again rather than the clicked one.
    if (!allow) {
        UpdateTabs();
        return;
    }
    SetActivePage(target);
    OnChange(this);
}

int TPageControl::IndexOfTabAt(int X, int Y) const {
    QTabBar* bar = TabBarOf(this);
    if (!bar) return -1;
    // X and Y are in the control's coordinates and are mapped into the bar; -1 when there is no
    // tab there or no bar.
    return bar->tabAt(bar->mapFrom(WidgetOf(this), QPoint(X, Y)));
}

// Index is a tab index, not a page index; an index outside the bar gives an empty rect.
TRect TPageControl::TabRect(int Index) const {
    QTabBar* bar = TabBarOf(this);
    if (!bar || Index < 0 || Index >= bar->count()) return TRect{};
    const QRect r = bar->tabRect(Index).translated(bar->pos());
    // Qt's right and bottom are inclusive, hence the +1 for the exclusive TRect; the tab was moved
    // by the bar's position into the control's coordinates.
    return Rect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
}

// The area every sheet is given.
TRect TPageControl::DisplayRect() const {
    TRect r = ClientRect();
    AdjustClientRect(r);
    return r;
}

// Below the tabs (the bar's hint height, 0 with no tabs), 4 pixels in on each side, then 2 back up
// at the top. Example: a 289 by 193 client with tabs 20 high gives left 4, top 0+20+4-2 = 22,
// right 285, bottom 189.
void TPageControl::AdjustClientRect(TRect& R) const {
    QTabBar* bar = TabBarOf(this);
    const int tabs = bar && bar->count() > 0 ? bar->sizeHint().height() : 0;
    R.Top += tabs;
    InflateRect(R, -4, -4);
    R.Top -= 2;
}

// Skipped while loading. Every sheet gets the display rect and only the active one is visible; the
// bar stays at (2,0).
void TPageControl::LayoutSheets() {
    if (IsLoading(this)) return;
    const TRect r = DisplayRect();
    for (TTabSheet* p : FPages) {
        p->SetBounds(r.Left, r.Top, r.Width(), r.Height());
        p->SetVisible(p == FActivePage);
    }
    if (QTabBar* bar = TabBarOf(this)) bar->move(2, 0);
}

void TPageControl::BoundsChanged(bool Resized) {
    TWinControl::BoundsChanged(Resized);
    // Only a change of size lays the sheets out again.
    if (Resized) LayoutSheets();
}

// After loading, if the stream set no active page, the first page with a visible tab becomes
// active; tabs and layout are then done once. No OnShow fires here.
void TPageControl::Loaded() {
    TWinControl::Loaded();
    if (!FActivePage)
        for (TTabSheet* p : FPages)
            if (p->TabVisible()) {
                FActivePage = p;
                break;
            }
    UpdateTabs();
    LayoutSheets();
}

// Only pages owned by Root are reported as its children, in page order.
void TPageControl::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
    for (TTabSheet* p : FPages)
        if (p->Owner() == Root) Proc(p);
}

// Left and Right are the keys this control claims for itself.
bool TPageControl::WantsKey(uint16_t Key, TShiftState) const { return Key == VK_LEFT || Key == VK_RIGHT; }

void TPageControl::DeclareProperties(TPropertyDecl<TPageControl>& d) {
    d.Property("ActivePage", &TPageControl::ActivePage, &TPageControl::SetActivePage);
    d.Property("MultiLine", &TPageControl::MultiLine, &TPageControl::SetMultiLine).Default(false);
    d.Property("TabPosition", &TPageControl::TabPosition, &TPageControl::SetTabPosition).Default(tpTop);
    d.Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(true);
    d.Event("OnChange", &TPageControl::OnChange);
    d.Event("OnChanging", &TPageControl::OnChanging);
}

// =========================================================================================
// TListView
// =========================================================================================

TListColumn::TListColumn(TCollection* Collection) : TCollectionItem(Collection) {}

void TListColumn::SetCaption(const std::string& Value) {
    FCaption = Value;
    // Changed reaches TListColumns::Update, which rebuilds the whole view.
    Changed(false);
}
void TListColumn::SetWidth(int Value) {
    FWidth = Value;
    Changed(false);
}
void TListColumn::SetAlignment(TAlignment Value) {
    FAlignment = Value;
    Changed(false);
}

void TListColumn::DeclareProperties(TPropertyDecl<TListColumn>& d) {
    d.Property("Alignment", &TListColumn::Alignment, &TListColumn::SetAlignment).Default(taLeftJustify);
    d.Property("Caption", &TListColumn::Caption, &TListColumn::SetCaption);
    d.Property("Width", &TListColumn::Width, &TListColumn::SetWidth).Default(50);
}

TListColumns::TListColumns(TListView* Owner) : TCollection(TListColumn::StaticClass(), Owner), FView(Owner) {
    SetPropName("Columns");
}

// Any change to a column rebuilds the view: the model is reset and the header widths applied
// again.
void TListColumns::Update(TCollectionItem* Item) {
    TCollection::Update(Item);
    if (FView) FView->Rebuild();
}

TListItem::TListItem(TListItems* Owner) : FOwner(Owner), FSubItems(std::make_unique<TStringList>()) {
    // A change to the sub-items reports the item changed, so its row is repainted.
    FSubItems->SetOnChange([this](TStringList&) { FOwner->ItemChanged(this); });
}

// The callback is removed before the list goes, so destroying it reports nothing for this item.
TListItem::~TListItem() { FSubItems->SetOnChange(nullptr); }

void TListItem::SetCaption(const std::string& Value) {
    FCaption = Value;
    FOwner->ItemChanged(this);
}

void TListItem::SetImageIndex(int Value) {
    FImageIndex = Value;
    FOwner->ItemChanged(this);
}

// A linear search in the owner's list; -1 once the item is no longer listed.
int TListItem::Index() const { return FOwner->IndexOf(this); }

// In single-select mode this compares with the view's Selected; in multi-select mode the selection
// model is asked about the whole row.
bool TListItem::Selected() const {
    TListView* v = FOwner->Owner();
    if (!v) return false;
    if (!v->MultiSelect()) return v->Selected() == this;
    auto* view = TypedWidget<QAbstractItemView>(v);
    return view && view->selectionModel()->isRowSelected(Index(), QModelIndex());
}

// True makes this the only selected item; false clears the selection only when this is the view's
// Selected item.
void TListItem::SetSelected(bool Value) {
    TListView* v = FOwner->Owner();
    if (!v) return;
    if (Value) v->SetSelected(this);
    else if (v->Selected() == this) v->SetSelected(nullptr);
}

// The item is destroyed by this call; nothing may use it afterwards.
void TListItem::Delete() { FOwner->Delete(Index()); }

// The model over the items: one row per item, the caption then the sub-items.
class TListModel final : public QAbstractTableModel {
public:
    explicit TListModel(TListView* view) : FView(view) {}
    // A flat table: a valid parent has no rows.
    int rowCount(const QModelIndex& p) const override { return p.isValid() ? 0 : FView->Items()->Count(); }
    int columnCount(const QModelIndex& p) const override {
        // At least one column, so captions show when no columns are defined.
        return p.isValid() ? 0 : std::max(1, FView->Columns()->Count());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // A row beyond the items gives no data.
        if (!index.isValid() || index.row() >= FView->Items()->Count()) return {};
        TListItem* item = FView->Items()->Item(index.row());
        if (role == Qt::DisplayRole) {
            if (index.column() == 0) return QStr(item->Caption());
            const int sub = index.column() - 1;
            // Column n shows sub-item n-1, and a missing sub-item shows empty: with columns Name,
            // Size, Date and one sub-item, Date is empty.
            return sub < item->SubItems()->Count() ? QStr(item->SubItems()->Get(sub)) : QString();
        }
        if (role == Qt::DecorationRole && index.column() == 0) {
            // Only column 0 has a picture, from LargeImages in icon style and from SmallImages
            // otherwise.
            TImageListComponent* images = FView->ViewStyle() == vsIcon ? FView->LargeImages() : FView->SmallImages();
            return IconOf(images, item->ImageIndex());
        }
        if (role == Qt::TextAlignmentRole && index.column() < FView->Columns()->Count()) {
            const TAlignment a = FView->Columns()->Items(index.column())->Alignment();
            // Alignment comes from the defined columns only, always centred vertically.
            return int((a == taRightJustify ? Qt::AlignRight : a == taCenter ? Qt::AlignHCenter : Qt::AlignLeft) |
                       Qt::AlignVCenter);
        }
        return {};
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        // Horizontal captions come from the columns; sections past them show nothing.
        if (o != Qt::Horizontal || role != Qt::DisplayRole || section >= FView->Columns()->Count()) return {};
        return QStr(FView->Columns()->Items(section)->Caption());
    }
    // A full reset: views read every row again, and Qt's selection model drops its selection.
    void Reset() {
        beginResetModel();
        endResetModel();
    }
    // Repaints one row across all its columns.
    void RowChanged(int row) { emit dataChanged(index(row, 0), index(row, columnCount({}) - 1)); }

private:
    TListView* FView;
};

struct TListViewPeer {
    // The model is parented to the view widget in CreateView and goes with it.
    TListModel* Model = nullptr;
};

TListItems::TListItems(TListView* Owner) : FOwner(Owner) {}
TListItems::~TListItems() = default;

TListItem* TListItems::Item(int Index) const {
    // Throws EListError for an index out of range.
    if (Index < 0 || Index >= Count()) throw EListError(RtlText::ListIndex(Index));
    return FItems[Index].get();
}

TListItem* TListItems::Add() { return Insert(Count()); }

TListItem* TListItems::Insert(int Index) {
    // The index is clamped, so any value is taken: -5 inserts first, past the end appends. The
    // view is rebuilt unless an update is open.
    Index = std::clamp(Index, 0, Count());
    FItems.insert(FItems.begin() + Index, std::make_unique<TListItem>(this));
    if (FUpdateCount == 0 && FOwner) FOwner->Rebuild();
    return FItems[Index].get();
}

void TListItems::Delete(int Index) {
    // Called only for its range check, which throws.
    Item(Index);
    // The item stays alive in gone until the function ends, so it is destroyed after it left the
    // list and after the rebuild.
    std::unique_ptr<TListItem> gone = std::move(FItems[Index]);
    FItems.erase(FItems.begin() + Index);
    if (FUpdateCount == 0 && FOwner) FOwner->Rebuild();
}

void TListItems::Clear() {
    FItems.clear();
    if (FUpdateCount == 0 && FOwner) FOwner->Rebuild();
}

int TListItems::IndexOf(const TListItem* Item) const {
    for (int i = 0; i < Count(); ++i)
        if (FItems[i].get() == Item) return i;
    return -1;
}

// Updates nest; only the outermost EndUpdate rebuilds, and an EndUpdate at zero is ignored.
void TListItems::BeginUpdate() { ++FUpdateCount; }

void TListItems::EndUpdate() {
    if (FUpdateCount > 0 && --FUpdateCount == 0 && FOwner) FOwner->Rebuild();
}

void TListItems::ItemChanged(TListItem* Item) {
    // Item changes inside an update are not shown one by one; the final Rebuild covers them.
    if (FUpdateCount == 0 && FOwner) FOwner->ItemChanged(Item);
}

TListView::TListView(TComponent* AOwner)
    : TWinControl(AOwner),
      FColumns(std::make_unique<TListColumns>(this)),
      FItems(std::make_unique<TListItems>(this)),
      FViewPeer(std::make_unique<TListViewPeer>()) {
    FColor = clWindow;
    FTabStop = true;
    CreateView();
    FWidth = 250;
    FHeight = 150;
    ApplyBounds();
    ApplyColor();
}

TListView::~TListView() {
    // The peer, with the widget and its model, goes while the items still exist; the items go
    // after.
    DestroyPeer();
    FItems.reset();
}

// Report style uses a flat tree view (columns, nothing to expand); the other styles use a list
// view in icon or list mode that wraps. Both are read-only and select whole rows. Selection
// changes reach SelectionChanged.
void TListView::CreateView() {
    QAbstractItemView* view;
    if (FViewStyle == vsReport) {
        auto* tree = new TScrollHost<QTreeView>(this);
        tree->setRootIsDecorated(false);
        tree->setItemsExpandable(false);
        tree->setUniformRowHeights(true);
        tree->setAllColumnsShowFocus(FRowSelect);
        view = tree;
    } else {
        auto* list = new TScrollHost<QListView>(this);
        list->setViewMode(FViewStyle == vsIcon ? QListView::IconMode : QListView::ListMode);
        // List style runs top to bottom, the icon styles left to right.
        list->setFlow(FViewStyle == vsList ? QListView::TopToBottom : QListView::LeftToRight);
        list->setWrapping(true);
        list->setResizeMode(QListView::Adjust);
        list->setMovement(QListView::Static);
        view = list;
    }
    view->setFocusPolicy(Qt::StrongFocus);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(FMultiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* model = new TListModel(this);
    model->setParent(view);
    FViewPeer->Model = model;
    view->setModel(model);
    // Connected to the selection model that setModel just gave the view.
    QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, view,
                     [this] { SafeCall([&] { SelectionChanged(); }); });
    SetPeer(std::make_unique<TControlPeer>(view));
    Rebuild();
}

// The widget is made again for the new style: the control leaves its parent, the old peer goes, a
// new view is built, font, colour and bounds are applied, and the control rejoins its parent.
void TListView::SetViewStyle(TViewStyle Value) {
    if (FViewStyle == Value) return;
    FViewStyle = Value;
    TWinControl* parent = FParent;
    if (parent) parent->RemoveControl(this);
    FPeer.reset();
    CreateView();
    ApplyFont();
    ApplyColor();
    ApplyBounds();
    if (parent) parent->InsertControl(this);
}

void TListView::SetColumns(TListColumns* Value) {
    // Columns are copied into the view's own collection; null is ignored.
    if (Value) FColumns->Assign(Value);
}

void TListView::SetRowSelect(bool Value) {
    FRowSelect = Value;
    // Only the report style's tree view takes this; otherwise the value is stored and CreateView
    // applies it.
    if (auto* tree = FViewStyle == vsReport ? TypedWidget<QTreeView>(this) : nullptr) tree->setAllColumnsShowFocus(Value);
}

void TListView::SetGridLines(bool Value) { FGridLines = Value; }

void TListView::SetMultiSelect(bool Value) {
    FMultiSelect = Value;
    if (auto* v = TypedWidget<QAbstractItemView>(this))
        v->setSelectionMode(Value ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void TListView::SetLargeImages(TImageListComponent* Value) {
    FLargeImages = Value;
    // FreeNotification lets Notification clear the pointer if the list is freed; the rebuild makes
    // the pictures follow.
    if (Value) Value->FreeNotification(this);
    Rebuild();
}

void TListView::SetSmallImages(TImageListComponent* Value) {
    FSmallImages = Value;
    if (Value) Value->FreeNotification(this);
    Rebuild();
}

// A freed image list is only forgotten here; later picture requests get null and show no icon.
void TListView::Notification(TComponent* AComponent, TOperation Operation) {
    TWinControl::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FLargeImages) FLargeImages = nullptr;
    if (AComponent == FSmallImages) FSmallImages = nullptr;
}

void TListView::Rebuild() {
    if (!FViewPeer || !FViewPeer->Model) return;
    // FLastSelected may point at items that are gone; cleared, the next selection fires
    // OnSelectItem only for the new item.
    FLastSelected = nullptr;
    FViewPeer->Model->Reset();
    if (auto* tree = FViewStyle == vsReport ? TypedWidget<QTreeView>(this) : nullptr) {
        // The header is hidden when no columns are defined; each column's width is applied to its
        // section.
        tree->header()->setVisible(FColumns->Count() > 0);
        for (int i = 0; i < FColumns->Count(); ++i) tree->setColumnWidth(i, FColumns->Items(i)->Width());
    }
}

void TListView::ItemChanged(TListItem* Item) {
    // Repaints the item's row; a view without a model does nothing.
    if (FViewPeer && FViewPeer->Model) FViewPeer->Model->RowChanged(Item->Index());
}

// The lowest selected row counts as Selected, also in multi-select mode: rows 5, 2 and 7 give row
// 2.
TListItem* TListView::Selected() const {
    auto* v = TypedWidget<QAbstractItemView>(this);
    if (!v || !v->selectionModel()) return nullptr;
    const QModelIndexList rows = v->selectionModel()->selectedRows();
    if (rows.isEmpty()) return nullptr;
    int best = rows.front().row();
    for (const QModelIndex& i : rows) best = std::min(best, i.row());
    return best < FItems->Count() ? FItems->Item(best) : nullptr;
}

void TListView::SetSelected(TListItem* Value) {
    auto* v = TypedWidget<QAbstractItemView>(this);
    if (!v) return;
    // Null clears the selection; otherwise the item becomes current and the only selected row, and
    // the selection model's signal fires the view's events through SelectionChanged.
    if (!Value) {
        v->selectionModel()->clearSelection();
        return;
    }
    const QModelIndex index = FViewPeer->Model->index(Value->Index(), 0);
    v->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int TListView::ItemIndex() const {
    TListItem* s = Selected();
    return s ? s->Index() : -1;
}

void TListView::SetItemIndex(int Value) {
    SetSelected(Value >= 0 && Value < FItems->Count() ? FItems->Item(Value) : nullptr);
}

int TListView::SelCount() const {
    auto* v = TypedWidget<QAbstractItemView>(this);
    // The number of fully selected rows; 0 without a widget.
    return v && v->selectionModel() ? static_cast<int>(v->selectionModel()->selectedRows().size()) : 0;
}

TListItem* TListView::GetItemAt(int X, int Y) const {
    auto* v = TypedWidget<QAbstractItemView>(this);
    if (!v) return nullptr;
    // X and Y are in the view's coordinates and are mapped into its viewport.
    const QModelIndex i = v->indexAt(v->viewport()->mapFrom(v, QPoint(X, Y)));
    return i.isValid() && i.row() < FItems->Count() ? FItems->Item(i.row()) : nullptr;
}

// Fires only when the lowest selected item changes: OnSelectItem false for the old one, then true
// for the new one, then OnChange. Extending a multi-selection without changing its first item
// fires nothing.
void TListView::SelectionChanged() {
    TListItem* now = Selected();
    if (now == FLastSelected) return;
    TListItem* old = FLastSelected;
    FLastSelected = now;
    if (old) OnSelectItem(this, old, false);
    if (now) OnSelectItem(this, now, true);
    OnChange(this);
}

bool TListView::WantsKey(uint16_t Key, TShiftState) const {
    return Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_DOWN;
}

// The colour is also set on QPalette::Base, the background that item views paint.
void TListView::ApplyColor() {
    TWinControl::ApplyColor();
    if (QWidget* w = WidgetOf(this)) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Base, ToQColor(FColor));
        w->setPalette(pal);
    }
}

void TListView::DeclareProperties(TPropertyDecl<TListView>& d) {
    d.Property("Color", ColorTypeInfo(), &TControl::Color, &TControl::SetColor).Default(clWindow);
    d.Property("Columns", &TListView::Columns, &TListView::SetColumns);
    d.Property("GridLines", &TListView::GridLines, &TListView::SetGridLines).Default(false);
    d.Property("HideSelection", &TListView::HideSelection, &TListView::SetHideSelection).Default(true);
    d.Property("LargeImages", &TListView::LargeImages, &TListView::SetLargeImages);
    d.Property("MultiSelect", &TListView::MultiSelect, &TListView::SetMultiSelect).Default(false);
    d.Property("ReadOnly", &TListView::ReadOnly, &TListView::SetReadOnly).Default(false);
    d.Property("RowSelect", &TListView::RowSelect, &TListView::SetRowSelect).Default(false);
    d.Property("SmallImages", &TListView::SmallImages, &TListView::SetSmallImages);
    d.Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(true);
    d.Property("ViewStyle", &TListView::ViewStyle, &TListView::SetViewStyle).Default(vsIcon);
    d.Event("OnChange", &TListView::OnChange);
    d.Event("OnSelectItem", &TListView::OnSelectItem);
}

// =========================================================================================
// TDateTimePicker
// =========================================================================================

namespace {

// The picker's field. A digit starts a new value of the section the caret is in, as a
// desktop date field does: the section is selected first, so the digit replaces it also
// when the section is full (Qt refuses a digit there). Digits that follow one another go
// on in the same section while it takes them, and the field moves to the next section when
// one is complete; a click (wherever it leaves the caret) or a caret moved by the keys
// meanwhile starts anew.
class TDatePickerHost : public THost<QDateTimeEdit> {
public:
    explicit TDatePickerHost(TControl* Control) : THost(Control) {
        // A click on the text goes to the field inside, not to the picker.
        if (QLineEdit* edit = lineEdit()) edit->installEventFilter(this);
    }

protected:
    // A press in the line edit forgets where the last digit went, so the next digit starts a
    // section anew; the event then goes on.
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == lineEdit() && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick))
            FTypedAt = -1;
        return THost::eventFilter(watched, e);
    }
    // Before Qt takes a digit, the current section is selected, unless the digit carries on the
    // last one: the caret is where that digit left it and the text still validates. Example: a day
    // of 15 with the caret in it; 2 selects the day and replaces it, giving 2; then 5 at the same
    // caret validates as 25 and is typed on.
    void keyPressEvent(QKeyEvent* e) override {
        const QString text = e->text();
        const bool digit = text.size() == 1 && text.at(0).isDigit() &&
                           !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        QLineEdit* edit = lineEdit();
        if (digit && edit && !edit->hasSelectedText() && currentSection() != QDateTimeEdit::NoSection &&
            (edit->cursorPosition() != FTypedAt || !Fits(edit, text)))
            setSelectedSection(currentSection());
        QDateTimeEdit::keyPressEvent(e);
        // The caret position is kept after a digit; any other key resets it to -1, so the next
        // digit starts anew.
        FTypedAt = digit && edit ? edit->cursorPosition() : -1;
    }
    void focusInEvent(QFocusEvent* e) override {
        FTypedAt = -1;
        QDateTimeEdit::focusInEvent(e);
    }
    void mousePressEvent(QMouseEvent* e) override {
        FTypedAt = -1;
        QDateTimeEdit::mousePressEvent(e);
    }

private:
    // Whether the field takes Text at the caret as it stands (a full section does not).
    bool Fits(QLineEdit* Edit, const QString& Text) {
        // Inserts the text at the caret into a copy and asks the widget's own validator; an
        // intermediate result counts as fitting.
        QString t = Edit->text();
        int pos = Edit->cursorPosition();
        t.insert(pos, Text);
        pos += int(Text.size());
        return validate(t, pos) != QValidator::Invalid;
    }
    int FTypedAt = -1;   // where the caret stood after the last digit typed
};

}  // namespace

// Starts at the current moment. The widget's change signal feeds ValueEdited except while
// ApplyValue sets the widget.
TDateTimePicker::TDateTimePicker(TComponent* AOwner) : TWinControl(AOwner), FDateTime(Now()) {
    FColor = clWindow;
    FTabStop = true;
    auto* w = new TDatePickerHost(this);
    w->setFocusPolicy(Qt::StrongFocus);
    // The program speaks Chinese: the calendar that drops down (a child of the field, which
    // takes its locale) names the months and the days of the week in Chinese, and its weeks
    // begin on Monday.
    w->setLocale(QLocale(QLocale::Chinese, QLocale::China));
    w->setCalendarPopup(true);
    QObject::connect(w, &QDateTimeEdit::dateTimeChanged, w, [this](const QDateTime& v) {
        if (!FSyncing) SafeCall([&] { ValueEdited(FromQDateTime(v)); });
    });
    SetPeer(std::make_unique<TControlPeer>(w));
    FWidth = 186;
    FHeight = 21;
    ApplyFormat();
    ApplyValue();
    ApplyBounds();
    ApplyColor();
}

// The whole days; Time is the fraction, never negative since floor is used for both.
TDateTime TDateTimePicker::Date() const { return std::floor(FDateTime); }

// Keeps the time of day: a value of 45000.75 with SetDate(45010.2) becomes 45010.75.
void TDateTimePicker::SetDate(TDateTime Value) { SetDateTime(std::floor(Value) + (FDateTime - std::floor(FDateTime))); }

TDateTime TDateTimePicker::Time() const { return FDateTime - std::floor(FDateTime); }

// Keeps the date: 45000.75 with SetTime(0.25) becomes 45000.25; any whole part of Value is
// dropped.
void TDateTimePicker::SetTime(TDateTime Value) { SetDateTime(std::floor(FDateTime) + (Value - std::floor(Value))); }

void TDateTimePicker::SetDateTime(TDateTime Value) {
    // A bound of 0 means none; the value is clamped to the bounds before it is stored and shown.
    // No OnChange fires here.
    if (FMinDate != 0 && Value < FMinDate) Value = FMinDate;
    if (FMaxDate != 0 && Value > FMaxDate) Value = FMaxDate;
    FDateTime = Value;
    ApplyValue();
}

void TDateTimePicker::ApplyValue() {
    auto* w = TypedWidget<QDateTimeEdit>(this);
    if (!w) return;
    // FSyncing keeps the widget's change signal from reaching ValueEdited.
    FSyncing = true;
    w->setDateTime(ToQDateTime(FDateTime));
    FSyncing = false;
}

void TDateTimePicker::ValueEdited(TDateTime Value) {
    // A date picker keeps the stored time, any other kind keeps the stored date; only the part the
    // field shows is taken from the widget.
    if (FKind == dtkDate) Value = std::floor(Value) + (FDateTime - std::floor(FDateTime));
    else Value = std::floor(FDateTime) + (Value - std::floor(Value));
    // An unchanged value fires no OnChange.
    if (Value == FDateTime) return;
    FDateTime = Value;
    OnChange(this);
}

void TDateTimePicker::SetKind(TDateTimeKind Value) {
    FKind = Value;
    ApplyFormat();
}

void TDateTimePicker::SetDateFormat(TDTDateFormat Value) {
    FDateFormat = Value;
    ApplyFormat();
}

// The time kind shows LongTimeFormat without a calendar; the date kinds show the short or long
// date picture with it. Each picture goes through QtDatePicture.
void TDateTimePicker::ApplyFormat() {
    auto* w = TypedWidget<QDateTimeEdit>(this);
    if (!w) return;
    if (FKind == dtkTime) {
        w->setDisplayFormat(QtDatePicture(FormatSettings.LongTimeFormat));
        w->setCalendarPopup(false);
    } else {
        const std::string& picture = FDateFormat == dfShort ? FormatSettings.ShortDateFormat : FormatSettings.LongDateFormat;
        w->setDisplayFormat(QtDatePicture(picture));
        w->setCalendarPopup(true);
    }
}

void TDateTimePicker::SetMinDate(TDateTime Value) {
    FMinDate = Value;
    // A bound of 0 is stored as no bound and is not passed to the widget.
    if (auto* w = TypedWidget<QDateTimeEdit>(this); w && Value != 0) w->setMinimumDateTime(ToQDateTime(Value));
}

void TDateTimePicker::SetMaxDate(TDateTime Value) {
    FMaxDate = Value;
    if (auto* w = TypedWidget<QDateTimeEdit>(this); w && Value != 0) w->setMaximumDateTime(ToQDateTime(Value));
}

std::string TDateTimePicker::GetText() const {
    // The text is built from the stored value and the format settings, not read from the widget.
    return FKind == dtkTime ? TimeToStr(FDateTime) : FormatDateTime(FDateFormat == dfShort ? FormatSettings.ShortDateFormat : FormatSettings.LongDateFormat, FDateTime);
}

bool TDateTimePicker::WantsKey(uint16_t Key, TShiftState) const {
    return Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_DOWN;
}

// The colour is also set on QPalette::Base, the field's background.
void TDateTimePicker::ApplyColor() {
    TWinControl::ApplyColor();
    if (QWidget* w = WidgetOf(this)) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Base, ToQColor(FColor));
        w->setPalette(pal);
    }
}

void TDateTimePicker::DeclareProperties(TPropertyDecl<TDateTimePicker>& d) {
    d.Property("Checked", &TDateTimePicker::Checked, &TDateTimePicker::SetChecked).Default(true);
    d.Property("Color", ColorTypeInfo(), &TControl::Color, &TControl::SetColor).Default(clWindow);
    d.Property("Date", DateTimeTypeInfo(), &TDateTimePicker::Date, &TDateTimePicker::SetDate).NoDefault();
    d.Property("Time", DateTimeTypeInfo(), &TDateTimePicker::Time, &TDateTimePicker::SetTime).NoDefault();
    d.Property("DateFormat", &TDateTimePicker::DateFormat, &TDateTimePicker::SetDateFormat).Default(dfShort);
    d.Property("Kind", &TDateTimePicker::Kind, &TDateTimePicker::SetKind).Default(dtkDate);
    d.Property("MaxDate", DateTimeTypeInfo(), &TDateTimePicker::MaxDate, &TDateTimePicker::SetMaxDate).Default(0.0);
    d.Property("MinDate", DateTimeTypeInfo(), &TDateTimePicker::MinDate, &TDateTimePicker::SetMinDate).Default(0.0);
    d.Property("ShowCheckbox", &TDateTimePicker::ShowCheckbox, &TDateTimePicker::SetShowCheckbox).Default(false);
    d.Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(true);
    d.Event("OnChange", &TDateTimePicker::OnChange);
    d.Event("OnCloseUp", &TDateTimePicker::OnCloseUp);
}

// =========================================================================================
// TToolBar and TToolButton
// =========================================================================================

namespace {
// A tool button whose drop-down arrow drops its button's menu: the platform's button opens
// only a menu of its own there, and took the press on the arrow for nothing.
class TToolButtonWidget : public QToolButton {
public:
    // Called instead of Qt's handling when the arrow part is pressed.
    std::function<void()> ArrowPressed;

protected:
    void mousePressEvent(QMouseEvent* e) override {
        // Only a left press in MenuButtonPopup mode with a handler is tested: the style gives the
        // arrow's rectangle, and a press inside it is accepted and handed to ArrowPressed. Every
        // other press, including one on the main part, goes to QToolButton.
        if (e->button() == Qt::LeftButton && popupMode() == QToolButton::MenuButtonPopup && ArrowPressed) {
            QStyleOptionToolButton opt;
            initStyleOption(&opt);
            const QRect arrow = style()->subControlRect(QStyle::CC_ToolButton, &opt, QStyle::SC_ToolButtonMenu, this);
            if (arrow.isValid() && arrow.contains(e->position().toPoint())) {
                e->accept();
                ArrowPressed();
                return;
            }
        }
        QToolButton::mousePressEvent(e);
    }
};
}  // namespace

TToolButton::TToolButton(TComponent* AOwner) : TGraphicControl(AOwner) {
    auto* w = new THost<TToolButtonWidget>(this);
    // The arrow drops the menu and a click runs Click; the button takes no focus, and 23 by 22
    // matches the bar's default button size.
    w->ArrowPressed = [this] { SafeCall([&] { DropDown(); }); };
    w->setFocusPolicy(Qt::NoFocus);
    w->setAutoRaise(true);
    QObject::connect(w, &QToolButton::clicked, w, [this] { SafeCall([&] { Click(); }); });
    SetPeer(std::make_unique<TControlPeer>(w));
    FWidth = 23;
    FHeight = 22;
    ApplyBounds();
}

TToolButton::~TToolButton() {
    // Leaves the bar's order so that no pointer to this button stays behind.
    if (TToolBar* bar = ToolBar()) bar->LeaveOrder(this);
}

TToolBar* TToolButton::ToolBar() const { return dynamic_cast<TToolBar*>(FParent); }

// Order: reparent, then leave the old bar's order and let it rearrange, then join the new bar's
// order, take its look and arrange it. Joining after reparenting lets JoinOrder place the button
// among the bar's children.
void TToolButton::SetParent(TWinControl* AParent) {
    TToolBar* old = ToolBar();
    TGraphicControl::SetParent(AParent);
    if (old && old != AParent) {
        old->LeaveOrder(this);
        old->ArrangeButtons();
    }
    if (TToolBar* bar = ToolBar()) {
        if (bar != old) bar->JoinOrder(this);
        UpdateLook();
        bar->ArrangeButtons();
    }
}

void TToolButton::SetText(const std::string& Value) {
    FText = Value;
    UpdateLook();
    // With captions shown the caption sets the button widths, so the bar rearranges.
    if (TToolBar* bar = ToolBar()) bar->ArrangeButtons();
}

void TToolButton::SetStyle(TToolButtonStyle Value) {
    FStyle = Value;
    // A separator narrows to 8 only while its width is still the default 23, so a width set
    // explicitly stays.
    if ((Value == tbsSeparator || Value == tbsDivider) && FWidth == 23) FWidth = 8;
    UpdateLook();
    if (TToolBar* bar = ToolBar()) bar->ArrangeButtons();
}

void TToolButton::SetImageIndex(int Value) {
    FImageIndex = Value;
    UpdateLook();
}

// A grouped check button that goes down releases the others of its group: the run of
// adjacent grouped buttons around it. A grouped button of another style (a separator, a
// button that opens a menu) holds no state but keeps the run going; a button that is not
// grouped ends it.
void TToolButton::SetDown(bool Value) {
    // A disabled button never goes down; an unchanged value only refreshes the look.
    if (Value && !FEnabled) Value = false;
    if (FDown == Value) {
        UpdateLook();
        return;
    }
    FDown = Value;
    if (Value && FGrouped)
        if (TToolBar* bar = ToolBar()) {
            // Walks left and then right from this button over the adjacent grouped buttons, in bar
            // order, releasing any check button that is down; the first button not grouped stops
            // that direction. Example: grouped check (down), grouped separator, this, ungrouped,
            // grouped check (down): only the first is released. Released buttons are set directly,
            // not through SetDown, so nothing chains.
            const int me = Index();
            for (int dir : {-1, 1})
                for (int i = me + dir; i >= 0 && i < bar->ButtonCount(); i += dir) {
                    TToolButton* b = bar->Buttons(i);
                    if (!b->FGrouped) break;
                    if (b->FStyle == tbsCheck && b->FDown) {
                        b->FDown = false;
                        b->UpdateLook();
                    }
                }
        }
    UpdateLook();
}

void TToolButton::SetEnabled(bool Value) {
    // Unchanged, the button keeps its pictures: rebuilding them repaints it (the preview's
    // page buttons are set at every refresh of a run).
    if (Value == Enabled()) return;
    TGraphicControl::SetEnabled(Value);
    // Disabling releases a button that is down.
    if (!Value && FDown) SetDown(false);
    UpdateLook();
}

void TToolButton::SetWrap(bool Value) {
    FWrap = Value;
    // Wrap ends the row after this button.
    if (TToolBar* bar = ToolBar()) bar->ArrangeButtons();
}

void TToolButton::SetDropdownMenu(TPopupMenu* Value) {
    FDropdownMenu = Value;
    // FreeNotification lets Notification clear the pointer if the menu is freed.
    if (Value) Value->FreeNotification(this);
    UpdateLook();
}

void TToolButton::Notification(TComponent* AComponent, TOperation Operation) {
    TGraphicControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FDropdownMenu) FDropdownMenu = nullptr;
}

// The position in the bar's ordered buttons; -1 when not on a bar.
int TToolButton::Index() const {
    TToolBar* bar = ToolBar();
    if (!bar) return -1;
    for (int i = 0; i < bar->ButtonCount(); ++i)
        if (bar->Buttons(i) == this) return i;
    return -1;
}

void TToolButton::Click() {
    // A check button toggles, except a grouped one that is down without AllowAllUp stays down; its
    // look is refreshed because the Qt button already toggled its own checked state.
    if (FStyle == tbsCheck) {
        if (FDown && FGrouped && !FAllowAllUp) UpdateLook();
        else SetDown(!FDown);
    }
    // After the base click, a drop-down button also drops its menu on a click on the main part.
    TGraphicControl::Click();
    DropDown();
}

void TToolButton::DropDown() {
    // Only a drop-down button with a menu, while enabled; the menu pops up at the button's bottom
    // left in screen coordinates, with this button as its popup component.
    if (FStyle != tbsDropDown || !FDropdownMenu || !Enabled()) return;
    const TPoint p = ClientToScreen({0, FHeight});
    FDropdownMenu->SetPopupComponent(this);
    FDropdownMenu->Popup(p.X, p.Y);
}

void TToolButton::ActionChanged(TBasicAction* Sender) {
    TGraphicControl::ActionChanged(Sender);
    if (auto* a = dynamic_cast<TCustomAction*>(Sender)) {
        FImageIndex = a->ImageIndex();
        // FDown is set directly, so grouped buttons are not released by an action's Checked.
        if (FStyle == tbsCheck) FDown = a->Checked();
        UpdateLook();
    }
}

void TToolButton::ApplyFont() {
    TGraphicControl::ApplyFont();
    // The font sets caption widths, so the bar rearranges.
    if (TToolBar* bar = ToolBar()) bar->ArrangeButtons();
}

void TToolButton::UpdateLook() {
    auto* w = TypedWidget<QToolButton>(this);
    if (!w) return;
    TToolBar* bar = ToolBar();
    const bool separator = FStyle == tbsSeparator || FStyle == tbsDivider;
    // A separator is a disabled, blank, raised button.
    w->setEnabled(FEnabled && !separator);
    w->setCheckable(FStyle == tbsCheck);
    w->setChecked(FDown);
    if (separator) {
        w->setText(QString());
        w->setIcon(QIcon());
        w->setAutoRaise(true);
        return;
    }
    const bool captions = bar && bar->ShowCaptions();
    // Text shows when the bar shows captions or when the button is on no bar; the hotkey marker
    // becomes Qt's mnemonic.
    w->setText(captions || !bar ? ToQtMnemonic(StripHotkey(FText)) : QString());
    // The picture comes from the bar's Images; no bar or no list gives none.
    QIcon icon = bar ? IconOf(bar->Images(), FImageIndex) : QIcon();
    if (!icon.isNull()) {
        // Disabled, the button shows the bar's disabled picture of its index, or the
        // picture greyed (the image list's disabled drawing) where that list has none: the
        // platform's own disabled look only fades a picture, and pictures in black and
        // white (the wizards') looked hardly different when disabled.
        const TImageListComponent* off = bar->DisabledImages();
        // DisabledImages is used only when it has this index and the same size as Images;
        // otherwise Images draws the picture with enabled false.
        const bool own = off && FImageIndex < off->Count() && off->Width() == bar->Images()->Width() &&
                         off->Height() == bar->Images()->Height();
        const QIcon greyed = own ? IconOf(off, FImageIndex) : IconOf(bar->Images(), FImageIndex, false);
        const QSize size(bar->Images()->Width(), bar->Images()->Height());
        // The icon is built again from one pixmap at the list's size, with the greyed pixmap added
        // for Qt's disabled mode.
        icon = QIcon(icon.pixmap(size));
        icon.addPixmap(greyed.pixmap(size), QIcon::Disabled);
    }
    w->setIcon(icon);
    if (bar && bar->Images()) w->setIconSize(QSize(bar->Images()->Width(), bar->Images()->Height()));
    // No icon shows text only, an icon without captions shows the icon only; with captions List
    // puts the text beside the icon, otherwise under it.
    w->setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly
                          : !captions  ? Qt::ToolButtonIconOnly
                          : bar->List() ? Qt::ToolButtonTextBesideIcon
                                        : Qt::ToolButtonTextUnderIcon);
    w->setAutoRaise(!bar || bar->Flat());
    // A drop-down button shows the split arrow; the others keep the delayed popup.
    w->setPopupMode(FStyle == tbsDropDown ? QToolButton::MenuButtonPopup : QToolButton::DelayedPopup);
}

void TToolButton::DeclareProperties(TPropertyDecl<TToolButton>& d) {
    d.Property("AllowAllUp", &TToolButton::AllowAllUp, &TToolButton::SetAllowAllUp).Default(false);
    d.Property("Caption", &TControl::Caption, &TControl::SetCaption);
    d.Property("Down", &TToolButton::Down, &TToolButton::SetDown).Default(false);
    d.Property("DropdownMenu", &TToolButton::DropdownMenu, &TToolButton::SetDropdownMenu);
    d.Property("Grouped", &TToolButton::Grouped, &TToolButton::SetGrouped).Default(false);
    d.Property("ImageIndex", &TToolButton::ImageIndex, &TToolButton::SetImageIndex).Default(-1);
    d.Property("Style", &TToolButton::Style, &TToolButton::SetStyle).Default(tbsButton);
    d.Property("Wrap", &TToolButton::Wrap, &TToolButton::SetWrap).Default(false);
}

// Docked to the top at 150 by 29, a plain widget holding the buttons.
TToolBar::TToolBar(TComponent* AOwner) : TWinControl(AOwner) {
    FAlign = alTop;
    FAnchors = {akLeft, akTop, akRight};
    FParentColor = true;
    auto* w = new THost<QWidget>(this);
    w->setAutoFillBackground(true);
    SetPeer(std::make_unique<TControlPeer>(w));
    FWidth = 150;
    FHeight = 29;
    ApplyBounds();
}

// Counts only the TToolButton children; other controls on the bar are not buttons.
int TToolBar::ButtonCount() const {
    int n = 0;
    for (int i = 0; i < ControlCount(); ++i)
        if (dynamic_cast<TToolButton*>(Controls(i))) ++n;
    return n;
}

namespace {
// Reading order of two places on a bar: by row (tops within 2 pixels are one row), then
// from left to right.
bool PlacedBefore(const TControl* A, const TControl* B) {
    // Tops more than 2 pixels apart decide by top, otherwise left decides. Example: A at top 0,
    // left 50 and B at top 2, left 10 are one row, so B comes first; A at top 0 and B at top 25
    // put A first.
    return A->Top() != B->Top() && std::abs(A->Top() - B->Top()) > 2 ? A->Top() < B->Top() : A->Left() < B->Left();
}
}  // namespace

// The order is kept, not read from the places: a hidden button keeps the place it had when
// it was last shown, and read from there it would come back between other buttons.
std::vector<TToolButton*> TToolBar::OrderedButtons() const {
    // Buttons in FOrder come first, in that order; children not in FOrder follow, sorted by place.
    // Entries of FOrder that are no longer children are left out.
    std::vector<std::pair<size_t, TToolButton*>> ranked;
    std::vector<TToolButton*> unranked;
    for (int i = 0; i < ControlCount(); ++i) {
        auto* b = dynamic_cast<TToolButton*>(Controls(i));
        if (!b) continue;
        const auto at = std::find(FOrder.begin(), FOrder.end(), b);
        if (at != FOrder.end()) ranked.emplace_back(static_cast<size_t>(at - FOrder.begin()), b);
        else unranked.push_back(b);
    }
    std::sort(ranked.begin(), ranked.end());
    std::stable_sort(unranked.begin(), unranked.end(), PlacedBefore);
    std::vector<TToolButton*> list;
    list.reserve(ranked.size() + unranked.size());
    for (const auto& r : ranked) list.push_back(r.second);
    list.insert(list.end(), unranked.begin(), unranked.end());
    return list;
}

void TToolBar::JoinOrder(TToolButton* Button) {
    // Removed first so that the button appears once.
    LeaveOrder(Button);
    // Before the first shown button whose place comes after the new one's (only the bar's
    // children are looked at: they are the buttons alive).
    for (TToolButton* b : OrderedButtons()) {
        // Hidden buttons are passed over, so their slots stay where they were. Example: order A at
        // 0, B at 23 hidden, C at 46, and a new D at 30 gives A, B, D, C; with no later shown
        // button D is appended.
        if (b == Button || !b->Visible() || !PlacedBefore(Button, b)) continue;
        const auto at = std::find(FOrder.begin(), FOrder.end(), b);
        if (at == FOrder.end()) continue;
        FOrder.insert(at, Button);
        return;
    }
    FOrder.push_back(Button);
}

void TToolBar::LeaveOrder(TToolButton* Button) {
    FOrder.erase(std::remove(FOrder.begin(), FOrder.end(), Button), FOrder.end());
}

// The order is taken from the places once, after loading; the stable sort keeps child order on
// ties.
void TToolBar::OrderByPlaces() {
    FOrder.clear();
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* b = dynamic_cast<TToolButton*>(Controls(i))) FOrder.push_back(b);
    std::stable_sort(FOrder.begin(), FOrder.end(), PlacedBefore);
}

TToolButton* TToolBar::Buttons(int Index) const {
    // The ordered list is built for each call; the index is checked against it and throws
    // EListError.
    const std::vector<TToolButton*> list = OrderedButtons();
    if (Index < 0 || Index >= static_cast<int>(list.size()))
        throw EListError(RtlText::ListIndex(Index));
    return list[Index];
}

// After scaling, the bar grows to the lowest visible button's bottom plus 2; it is never shrunk
// here.
void TToolBar::ChangeScale(int M, int D) {
    if (M == D) return;
    TWinControl::ChangeScale(M, D);
    int bottom = 0;
    for (int i = 0; i < ButtonCount(); ++i)
        if (TToolButton* b = Buttons(i); b->Visible()) bottom = std::max(bottom, b->Top() + b->Height());
    if (bottom > 0 && FHeight < bottom + 2) SetHeight(bottom + 2);
}

void TToolBar::ArrangeButtons() {
    // The guard stops reentry from bounds changes made while arranging; while loading nothing is
    // arranged, and Loaded arranges later.
    if (FArranging || IsLoading(this)) return;
    FArranging = true;
    const std::vector<TToolButton*> list = OrderedButtons();
    int x = FIndent, y = 0;
    // Rows are ButtonHeight apart; all buttons take buttonWidth, separators keep their own width.
    const int rowHeight = FButtonHeight;
    const int width = ClientWidth();
    // ButtonWidth is the least width: with captions shown, every button takes the width
    // of the widest caption, so no caption is cut.
    int buttonWidth = FButtonWidth;
    if (FShowCaptions) {
        QFontMetrics fm(ToQFont(*Font()));
        for (TToolButton* b : list) {
            // Hidden buttons and separators play no part in the width.
            if (!b->Visible() || b->Style() == tbsSeparator || b->Style() == tbsDivider) continue;
            // The button's own size hint holds the style's margins around the caption.
            if (auto* w = TypedWidget<QToolButton>(b))
                buttonWidth = std::max(buttonWidth, w->sizeHint().width());
            else
                buttonWidth = std::max(buttonWidth, fm.horizontalAdvance(QStr(StripHotkey(b->Caption()))) + 8);
        }
    }
    // Vertical: one column at x 0, every button the same width, separators 6 high. A separator's
    // row width is kept in FRowWidth the first time, so it comes back when the bar is laid out in
    // rows again.
    if (FVertical) {
        for (TToolButton* b : list) {
            if (!b->Visible()) continue;
            const bool separator = b->Style() == tbsSeparator || b->Style() == tbsDivider;
            const int h = separator ? 6 : FButtonHeight;
            if (separator && b->FRowWidth == 0) b->FRowWidth = b->Width();
            b->SetBounds(0, y, buttonWidth, h);
            y += h;
        }
        FArranging = false;
        return;
    }
    for (TToolButton* b : list) {
        if (!b->Visible()) continue;
        const bool separator = b->Style() == tbsSeparator || b->Style() == tbsDivider;
        // A separator takes the width kept from the column layout if there is one, else its own;
        // the kept width is then cleared.
        const int w = !separator ? buttonWidth : b->FRowWidth > 0 ? b->FRowWidth : b->Width();
        b->FRowWidth = 0;
        // A button that would pass the right edge starts a new row, only when the row holds
        // something and never for a separator. Example: width 100, indent 0, buttons 23 wide go at
        // 0, 23, 46, 69; the fifth would end at 115, so it goes to x 0 one row down.
        if (FWrapable && x > FIndent && x + w > width && !separator) {
            x = FIndent;
            y += rowHeight;
        }
        b->SetBounds(x, y, w, FButtonHeight);
        x += w;
        if (b->Wrap()) {
            x = FIndent;
            y += rowHeight;
        }
    }
    // The height is the last row's top plus a row plus 2: two rows of 22 give 22 + 22 + 2 = 46.
    if (FAutoSize) SetHeight(y + rowHeight + 2);
    FArranging = false;
}

// Going vertical hides each visible child that is not a button and remembers it; going back shows
// those still children. The bar is arranged either way.
void TToolBar::SetVertical(bool Value) {
    if (FVertical == Value) return;
    FVertical = Value;
    if (Value) {
        FHiddenInColumn.clear();
        for (int i = 0; i < ControlCount(); ++i) {
            TControl* c = Controls(i);
            if (dynamic_cast<TToolButton*>(c) || !c->Visible()) continue;
            c->SetVisible(false);
            FHiddenInColumn.push_back(c);
        }
    } else {
        // Only controls that are still children come back (one freed meanwhile is gone).
        for (int i = 0; i < ControlCount(); ++i) {
            TControl* c = Controls(i);
            if (std::find(FHiddenInColumn.begin(), FHiddenInColumn.end(), c) != FHiddenInColumn.end())
                c->SetVisible(true);
        }
        FHiddenInColumn.clear();
    }
    ArrangeButtons();
}

// The extent of the visible children measured from the client origin.
TSize TToolBar::ContentExtent() const {
    TSize e{0, 0};
    for (int i = 0; i < ControlCount(); ++i) {
        const TControl* c = Controls(i);
        if (!c->Visible()) continue;
        e.cx = std::max(e.cx, c->Left() + c->Width());
        e.cy = std::max(e.cy, c->Top() + c->Height());
    }
    return e;
}

// Every button takes the bar's settings again before the layout, since captions, flatness, list
// mode and images change the buttons.
void TToolBar::UpdateButtons() {
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* b = dynamic_cast<TToolButton*>(Controls(i))) b->UpdateLook();
    ArrangeButtons();
}

void TToolBar::SetButtonHeight(int Value) {
    FButtonHeight = Value;
    ArrangeButtons();
}
void TToolBar::SetButtonWidth(int Value) {
    FButtonWidth = Value;
    ArrangeButtons();
}
void TToolBar::SetShowCaptions(bool Value) {
    FShowCaptions = Value;
    UpdateButtons();
}
void TToolBar::SetFlat(bool Value) {
    FFlat = Value;
    UpdateButtons();
}
void TToolBar::SetList(bool Value) {
    FList = Value;
    UpdateButtons();
}
void TToolBar::SetWrapable(bool Value) {
    FWrapable = Value;
    ArrangeButtons();
}
void TToolBar::SetAutoSize(bool Value) {
    FAutoSize = Value;
    ArrangeButtons();
}
void TToolBar::SetIndent(int Value) {
    FIndent = Value;
    ArrangeButtons();
}

void TToolBar::SetImages(TImageListComponent* Value) {
    FImages = Value;
    if (Value) Value->FreeNotification(this);
    UpdateButtons();
}

void TToolBar::SetDisabledImages(TImageListComponent* Value) {
    FDisabledImages = Value;
    if (Value) Value->FreeNotification(this);
    UpdateButtons();
}

void TToolBar::Notification(TComponent* AComponent, TOperation Operation) {
    TWinControl::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    // A freed image list leaves the buttons without pictures; they are refreshed unless the bar
    // itself is being destroyed.
    if (AComponent == FImages) {
        FImages = nullptr;
        if (!ComponentState().Contains(csDestroying)) UpdateButtons();
    }
    if (AComponent == FDisabledImages) FDisabledImages = nullptr;
}

// The order is taken from the streamed places, then the looks and layout that were skipped while
// loading are done.
void TToolBar::Loaded() {
    TWinControl::Loaded();
    OrderByPlaces();
    UpdateButtons();
}

void TToolBar::BoundsChanged(bool Resized) {
    TWinControl::BoundsChanged(Resized);
    // Only a wrapping bar reflows when its size changes.
    if (Resized && FWrapable) ArrangeButtons();
}

void TToolBar::DeclareProperties(TPropertyDecl<TToolBar>& d) {
    d.Property("Align", &TControl::Align, &TControl::SetAlign).Default(alTop);
    d.Property("AutoSize", &TToolBar::AutoSize, &TToolBar::SetAutoSize).Default(false);
    d.Property("ButtonHeight", &TToolBar::ButtonHeight, &TToolBar::SetButtonHeight).Default(22);
    d.Property("ButtonWidth", &TToolBar::ButtonWidth, &TToolBar::SetButtonWidth).Default(23);
    d.Property("DisabledImages", &TToolBar::DisabledImages, &TToolBar::SetDisabledImages);
    d.Property("Flat", &TToolBar::Flat, &TToolBar::SetFlat).Default(false);
    d.Property("Images", &TToolBar::Images, &TToolBar::SetImages);
    d.Property("Indent", &TToolBar::Indent, &TToolBar::SetIndent).Default(0);
    d.Property("List", &TToolBar::List, &TToolBar::SetList).Default(false);
    d.Property("ShowCaptions", &TToolBar::ShowCaptions, &TToolBar::SetShowCaptions).Default(false);
    d.Property("Wrapable", &TToolBar::Wrapable, &TToolBar::SetWrapable).Default(true);
}

// =========================================================================================
// TTreeView
// =========================================================================================

ROVE_IMPLEMENT_CLASS(TTreeView)

struct TTreeNodePeer {
    // The widget item showing the node; null with no widget, or after all nodes were removed at
    // once.
    QTreeWidgetItem* Item = nullptr;
};

namespace {
QTreeWidget* TreeOf(const TTreeView* v) { return v ? TypedWidget<QTreeWidget>(v) : nullptr; }

// Reads the node pointer that NodeAdded stored in the user role; null when there is none.
TTreeNode* NodeOfIndex(const QModelIndex& index) {
    return reinterpret_cast<TTreeNode*>(index.data(Qt::UserRole).value<quintptr>());
}

// Maps the style's flags onto the custom-draw state set.
TCustomDrawState DrawStateOf(const QStyleOptionViewItem& o) {
    TCustomDrawState s;
    if (o.state & QStyle::State_Selected) s.Include(cdsSelected);
    if (o.state & QStyle::State_HasFocus) s.Include(cdsFocused);
    if (!(o.state & QStyle::State_Enabled)) s.Include(cdsDisabled);
    if (o.state & QStyle::State_MouseOver) s.Include(cdsHot);
    return s;
}

// The items of a tree view: OnCustomDrawItem chooses the font of each node (or draws it),
// and labels are edited in place through OnEditing and OnEdited.
class TTreeItemDelegate : public QStyledItemDelegate {
public:
    TTreeItemDelegate(TTreeView* view, QObject* parent) : QStyledItemDelegate(parent), FView(view) {}

    // Without a node or a handler Qt draws. Otherwise the view's canvas is put on Qt's painter
    // with the view's font and colour; the handler may change the font or draw the node itself,
    // and unless it clears defaultDraw Qt draws with the font and colour it left. A selected node
    // keeps the palette's text colour.
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        TTreeNode* node = NodeOfIndex(i);
        if (!node || !FView->OnCustomDrawItem.Assigned()) {
            QStyledItemDelegate::paint(p, o, i);
            return;
        }
        TCanvas* c = FView->Canvas();
        AttachPainter(*c, p);
        c->Font()->Assign(*FView->Font());
        c->Brush()->SetColor(FView->Color());
        bool defaultDraw = true;
        SafeCall([&] { FView->OnCustomDrawItem(FView, node, DrawStateOf(o), defaultDraw); });
        QStyleOptionViewItem opt(o);
        opt.font = ToQFont(*c->Font());
        opt.fontMetrics = QFontMetrics(opt.font);
        if (!(o.state & QStyle::State_Selected)) opt.palette.setColor(QPalette::Text, ToQColor(c->Font()->Color()));
        DetachPainter(*c);
        if (defaultDraw) QStyledItemDelegate::paint(p, opt, i);
    }

    // Room for a bold label, so that a node drawn bold is not cut short.
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        // Rows are measured in bold only when a custom-draw handler is set.
        if (!FView->OnCustomDrawItem.Assigned()) return QStyledItemDelegate::sizeHint(o, i);
        QStyleOptionViewItem opt(o);
        opt.font.setBold(true);
        opt.fontMetrics = QFontMetrics(opt.font);
        return QStyledItemDelegate::sizeHint(opt, i);
    }

    // No editor for a node-less index or a read-only view; OnEditing may refuse. The line edit
    // made is remembered for Editor and EndEdit.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        TTreeNode* node = NodeOfIndex(i);
        if (!node || FView->ReadOnly()) return nullptr;
        bool allow = true;
        SafeCall([&] { FView->OnEditing(FView, node, allow); });
        if (!allow) return nullptr;
        QWidget* editor = QStyledItemDelegate::createEditor(parent, o, i);
        FEditor = qobject_cast<QLineEdit*>(editor);
        return editor;
    }

    // The typed text goes through OnEdited, which may change it, into the label.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& i) const override {
        // When SafeCall reports a failure of OnEdited, the label is left as it was.
        TTreeNode* node = NodeOfIndex(i);
        auto* edit = qobject_cast<QLineEdit*>(editor);
        if (!node || !edit) return;
        std::string text = StdStr(edit->text());
        if (!SafeCall([&] { FView->OnEdited(FView, node, text); })) return;
        // The label goes through the node's SetText, which updates the item; the model is not
        // written directly.
        node->SetText(text);
    }

    void destroyEditor(QWidget* editor, const QModelIndex& i) const override {
        // Forgetting the editor when Qt destroys it makes IsEditing false.
        if (editor == FEditor) FEditor = nullptr;
        QStyledItemDelegate::destroyEditor(editor, i);
    }

    QLineEdit* Editor() const { return FEditor; }
    void EndEdit(bool Cancel) {
        // QPointer because commitData runs setModelData and OnEdited, which may close or delete
        // the editor; closeEditor is sent only if it still exists. Cancel skips commitData, so the
        // typed text is dropped.
        QPointer<QLineEdit> editor = FEditor;
        if (!editor) return;
        if (!Cancel) emit commitData(editor);
        if (editor) emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    }

private:
    TTreeView* FView;
    // Mutable because createEditor and destroyEditor are const in Qt's interface.
    mutable QPointer<QLineEdit> FEditor;
};
}  // namespace

struct TTreeEditPeer {
    // The delegate is owned by the tree widget, which is its QObject parent.
    TTreeItemDelegate* Delegate = nullptr;
};

TTreeNode::TTreeNode(TTreeNodes* Owner, TTreeNode* Parent)
    : FOwner(Owner), FParent(Parent), FPeer(std::make_unique<TTreeNodePeer>()) {}

// Children first, so that each node's item goes before its parent's.
TTreeNode::~TTreeNode() {
    while (!FChildren.empty()) FChildren.pop_back();
    // The children were popped from the back first, each while this node still existed; then the
    // view deletes this node's item and forgets it as the selection.
    if (FOwner && FOwner->Owner()) FOwner->Owner()->NodeRemoved(this);
}

TTreeNode* TTreeNode::Item(int Index) const {
    // Throws EListError for an index out of range among the children.
    if (Index < 0 || Index >= Count()) throw EListError(RtlText::ListIndex(Index));
    return FChildren[Index].get();
}

void TTreeNode::SetText(const std::string& Value) {
    FText = Value;
    // With no view the text is only stored.
    if (FOwner->Owner()) FOwner->Owner()->NodeChanged(this);
}

void TTreeNode::SetImageIndex(int Value) {
    FImageIndex = Value;
    if (FOwner->Owner()) FOwner->Owner()->NodeChanged(this);
}

// Roots are level 0.
int TTreeNode::Level() const {
    int level = 0;
    for (TTreeNode* p = FParent; p; p = p->FParent) ++level;
    return level;
}

// The position among its siblings, or among the roots.
int TTreeNode::Index() const {
    const auto& list = FParent ? FParent->FChildren : FOwner->FRoots;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

// The position in the depth-first walk where a parent comes before its children: roots A (children
// A1, A2) and B give B the index 3. The whole list is built for each call.
int TTreeNode::AbsoluteIndex() const {
    std::vector<TTreeNode*> all;
    FOwner->Collect(all);
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] == this) return static_cast<int>(i);
    return -1;
}

// Expansion lives only in the widget; a node with no item reports collapsed and ignores Expand and
// Collapse.
bool TTreeNode::Expanded() const { return FPeer->Item && FPeer->Item->isExpanded(); }

void TTreeNode::Expand(bool Recurse) {
    if (FPeer->Item) FPeer->Item->setExpanded(true);
    if (Recurse)
        for (auto& c : FChildren) c->Expand(true);
}

void TTreeNode::Collapse(bool Recurse) {
    if (FPeer->Item) FPeer->Item->setExpanded(false);
    if (Recurse)
        for (auto& c : FChildren) c->Collapse(true);
}

bool TTreeNode::Selected() const { return FOwner->Owner() && FOwner->Owner()->Selected() == this; }

void TTreeNode::SetSelected(bool Value) {
    TTreeView* v = FOwner->Owner();
    if (!v) return;
    if (Value) v->SetSelected(this);
    else if (v->Selected() == this) v->SetSelected(nullptr);
}

void TTreeNode::MakeVisible() {
    if (QTreeWidget* t = TreeOf(FOwner->Owner()); t && FPeer->Item) t->scrollToItem(FPeer->Item);
}

// An editor open elsewhere is committed first; the node's item is then made current and edited in
// column 0. Making it current goes through the widget's signal, so selection events fire as for a
// pick. Returns whether an editor opened, which OnEditing may refuse.
bool TTreeNode::EditText() {
    TTreeView* v = FOwner->Owner();
    QTreeWidget* t = TreeOf(v);
    if (!t || !FPeer->Item || v->ReadOnly()) return false;
    if (v->IsEditing()) v->EditPeer()->Delegate->EndEdit(false);
    t->setCurrentItem(FPeer->Item);
    t->editItem(FPeer->Item, 0);
    return v->IsEditing();
}

void TTreeNode::EndEdit(bool Cancel) {
    TTreeView* v = FOwner->Owner();
    QTreeWidget* t = TreeOf(v);
    // Only an editor on this node (the current item) is ended.
    if (!t || !FPeer->Item || !v->IsEditing() || t->currentItem() != FPeer->Item) return;
    v->EditPeer()->Delegate->EndEdit(Cancel);
}

// In the tree widget's coordinates, the viewport offset added; the whole row from x 0 unless
// TextOnly. An item that gives no valid rectangle yields an empty rect.
TRect TTreeNode::DisplayRect(bool TextOnly) const {
    QTreeWidget* t = TreeOf(FOwner->Owner());
    if (!t || !FPeer->Item) return TRect{};
    QRect r = t->visualItemRect(FPeer->Item);
    if (!r.isValid()) return TRect{};
    if (!TextOnly) r.setLeft(0);
    const QPoint tl = t->viewport()->mapTo(t, r.topLeft());
    return Rect(tl.x(), tl.y(), tl.x() + r.width(), tl.y() + r.height());
}

// The node and its subtree are destroyed; nothing may use them afterwards.
void TTreeNode::Delete() { FOwner->Delete(this); }

TTreeNodes::TTreeNodes(TTreeView* Owner) : FOwner(Owner) {}

// FOwner is cleared before the nodes go, so their destructors make no calls into the view.
TTreeNodes::~TTreeNodes() {
    FOwner = nullptr;   // the view is going: no item bookkeeping
    FRoots.clear();
}

// Depth-first, each node before its children; the recursion is as deep as the tree.
void TTreeNodes::Collect(std::vector<TTreeNode*>& Out) const {
    std::function<void(const std::vector<std::unique_ptr<TTreeNode>>&)> walk =
        [&](const std::vector<std::unique_ptr<TTreeNode>>& list) {
            for (const auto& n : list) {
                Out.push_back(n.get());
                walk(n->FChildren);
            }
        };
    walk(FRoots);
}

// Count and Item both build the full list of nodes on each call.
int TTreeNodes::Count() const {
    std::vector<TTreeNode*> all;
    Collect(all);
    return static_cast<int>(all.size());
}

TTreeNode* TTreeNodes::Item(int Index) const {
    std::vector<TTreeNode*> all;
    Collect(all);
    if (Index < 0 || Index >= static_cast<int>(all.size()))
        throw EListError(RtlText::ListIndex(Index));
    return all[Index];
}

TTreeNode* TTreeNodes::GetFirstNode() const { return FRoots.empty() ? nullptr : FRoots.front().get(); }

// A null parent adds a root; the index is clamped. Text and data are set before the view hears of
// the node, so NodeAdded makes its item with the text.
TTreeNode* TTreeNodes::AddUnder(TTreeNode* Parent, int Index, const std::string& S, void* Data) {
    auto& list = Parent ? Parent->FChildren : FRoots;
    Index = std::clamp(Index, 0, static_cast<int>(list.size()));
    auto node = std::make_unique<TTreeNode>(this, Parent);
    node->FText = S;
    node->FData = Data;
    TTreeNode* raw = node.get();
    list.insert(list.begin() + Index, std::move(node));
    if (FOwner) FOwner->NodeAdded(raw, Index);
    return raw;
}

TTreeNode* TTreeNodes::Add(TTreeNode* Sibling, const std::string& S) { return AddObject(Sibling, S, nullptr); }

// Added as the last child of the sibling's parent; a null sibling adds the last root.
TTreeNode* TTreeNodes::AddObject(TTreeNode* Sibling, const std::string& S, void* Data) {
    TTreeNode* parent = Sibling ? Sibling->Parent() : nullptr;
    return AddUnder(parent, parent ? parent->Count() : static_cast<int>(FRoots.size()), S, Data);
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* Parent, const std::string& S) { return AddChildObject(Parent, S, nullptr); }

// Added as the last child; a null parent adds the last root.
TTreeNode* TTreeNodes::AddChildObject(TTreeNode* Parent, const std::string& S, void* Data) {
    return AddUnder(Parent, Parent ? Parent->Count() : static_cast<int>(FRoots.size()), S, Data);
}

// Inserted before the sibling at its index; a null sibling inserts the first root.
TTreeNode* TTreeNodes::Insert(TTreeNode* Sibling, const std::string& S) {
    if (!Sibling) return AddUnder(nullptr, 0, S, nullptr);
    return AddUnder(Sibling->Parent(), Sibling->Index(), S, nullptr);
}

// An open label editor on a node that goes is cancelled first: committing it later would
// hand OnEdited a node (and the data it points to) that is gone.
void TTreeNodes::CancelEditIn(TTreeNode* Node) {
    // Nothing without a view or an open editor. With a node, the editor is cancelled only when the
    // edited node is that node or lies in its subtree; a null node cancels any editor.
    if (!FOwner || !FOwner->IsEditing()) return;
    QTreeWidget* t = TreeOf(FOwner);
    // The edited node is the tree's current item.
    TTreeNode* edited = t ? FOwner->NodeOfItem(t->currentItem()) : nullptr;
    if (Node) {
        while (edited && edited != Node) edited = edited->Parent();
        if (!edited) return;
    }
    FOwner->EditPeer()->Delegate->EndEdit(true);
}

void TTreeNodes::Delete(TTreeNode* Node) {
    if (!Node) return;
    // The editor is cancelled before anything goes; the node leaves its list first and is
    // destroyed when gone ends, its destructor removing the subtree and the items.
    CancelEditIn(Node);
    auto& list = Node->FParent ? Node->FParent->FChildren : FRoots;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == Node) {
            std::unique_ptr<TTreeNode> gone = std::move(*it);
            list.erase(it);
            return;
        }
}

void TTreeNodes::Clear() {
    CancelEditIn(nullptr);
    // The widget's items go in one step: removed one by one, each removal searches its
    // parent's list and tells the view, which takes seconds for a list of thousands.
    if (FOwner && TreeOf(FOwner) && !FRoots.empty()) {
        std::vector<TTreeNode*> all;
        Collect(all);
        // The items are dropped from the nodes first, so the node destructors find no item to
        // delete; AllNodesRemoved then clears the widget at once and forgets the selection.
        for (TTreeNode* n : all) n->Peer()->Item = nullptr;
        FOwner->AllNodesRemoved();
    }
    while (!FRoots.empty()) FRoots.pop_back();
}

void TTreeNodes::BeginUpdate() {
    // Painting stops only on the outermost call and resumes at the matching EndUpdate; items are
    // still kept in step meanwhile.
    if (FUpdateCount++ == 0)
        if (QTreeWidget* t = TreeOf(FOwner)) t->setUpdatesEnabled(false);
}

void TTreeNodes::EndUpdate() {
    if (FUpdateCount > 0 && --FUpdateCount == 0)
        if (QTreeWidget* t = TreeOf(FOwner)) t->setUpdatesEnabled(true);
}

// A headerless, one-column QTreeWidget with the custom delegate, which the widget owns. A label is
// edited by a click on the selected node or the edit key. A change of current item reaches
// CurrentPicked unless FSyncing is set; expanding and collapsing fire OnExpanded and OnCollapsed.
TTreeView::TTreeView(TComponent* AOwner) : TWinControl(AOwner), FItems(std::make_unique<TTreeNodes>(this)) {
    FColor = clWindow;
    FTabStop = true;
    auto* w = new TScrollHost<QTreeWidget>(this);
    w->setFocusPolicy(Qt::StrongFocus);
    w->setHeaderHidden(true);
    w->setColumnCount(1);
    w->setIndentation(FIndent);
    FCanvas = std::make_unique<TCanvas>();
    FEditPeer = std::make_unique<TTreeEditPeer>();
    FEditPeer->Delegate = new TTreeItemDelegate(this, w);
    w->setItemDelegate(FEditPeer->Delegate);
    w->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    QObject::connect(w, &QTreeWidget::currentItemChanged, w, [this](QTreeWidgetItem* current, QTreeWidgetItem*) {
        if (!FSyncing) SafeCall([&] { CurrentPicked(NodeOfItem(current)); });
    });
    QObject::connect(w, &QTreeWidget::itemExpanded, w, [this](QTreeWidgetItem* item) {
        if (TTreeNode* n = NodeOfItem(item)) SafeCall([&] { OnExpanded(this, n); });
    });
    QObject::connect(w, &QTreeWidget::itemCollapsed, w, [this](QTreeWidgetItem* item) {
        if (TTreeNode* n = NodeOfItem(item)) SafeCall([&] { OnCollapsed(this, n); });
    });
    SetPeer(std::make_unique<TControlPeer>(w));
    FWidth = 121;
    FHeight = 97;
    ApplyBounds();
    ApplyColor();
}

TTreeView::~TTreeView() {
    // An open label editor goes without writing back into a view that is going.
    if (IsEditing()) FEditPeer->Delegate->EndEdit(true);
    // The widget, which owned the delegate, goes first and the pointer is cleared after; then the
    // nodes go, with FOwner cleared by the collection's destructor.
    DestroyPeer();
    FEditPeer->Delegate = nullptr;
    FItems.reset();
}

// Reads back the node pointer NodeAdded stored; a null item gives null.
TTreeNode* TTreeView::NodeOfItem(const void* Item) const {
    if (!Item) return nullptr;
    auto* item = static_cast<const QTreeWidgetItem*>(Item);
    return reinterpret_cast<TTreeNode*>(item->data(0, Qt::UserRole).value<quintptr>());
}

// The item carries the text and the node pointer and can be edited. It goes under the parent's
// item at the index the node got among its siblings, or to the top level when the parent has no
// item. FSyncing covers what the insert raises; NodeChanged then sets the icon.
void TTreeView::NodeAdded(TTreeNode* Node, int Index) {
    QTreeWidget* t = TreeOf(this);
    if (!t) return;
    auto* item = new QTreeWidgetItem(QStringList{QStr(Node->Text())});
    item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(Node)));
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    Node->Peer()->Item = item;
    FSyncing = true;
    if (TTreeNode* p = Node->Parent(); p && p->Peer()->Item) p->Peer()->Item->insertChild(Index, item);
    else t->insertTopLevelItem(Index, item);
    FSyncing = false;
    NodeChanged(Node);
}

// The selection is forgotten if it is this node; deleting the item removes it from its parent. The
// children's items went before, since the children are destroyed first.
void TTreeView::NodeRemoved(TTreeNode* Node) {
    if (FSelected == Node) FSelected = nullptr;
    QTreeWidgetItem* item = Node->Peer()->Item;
    Node->Peer()->Item = nullptr;
    if (!item || !TreeOf(this)) return;
    FSyncing = true;
    delete item;
    FSyncing = false;
}

// Clears the selection and every item in one step under FSyncing.
void TTreeView::AllNodesRemoved() {
    FSelected = nullptr;
    QTreeWidget* t = TreeOf(this);
    if (!t) return;
    FSyncing = true;
    t->clear();
    FSyncing = false;
}

// Text and picture come from the node and the view's Images.
void TTreeView::NodeChanged(TTreeNode* Node) {
    QTreeWidgetItem* item = Node->Peer()->Item;
    if (!item) return;
    item->setText(0, QStr(Node->Text()));
    item->setIcon(0, IconOf(FImages, Node->ImageIndex()));
}

// Every item is refreshed, so that pictures follow a new image list.
void TTreeView::Rebuild() {
    std::vector<TTreeNode*> all;
    FItems->Collect(all);
    for (TTreeNode* n : all) NodeChanged(n);
}

// A set selection runs OnChanging (only for a non-null node, which may refuse) and OnChange, like
// a pick. The widget is moved under FSyncing so CurrentPicked does not run them again; null clears
// with no OnChanging.
void TTreeView::SetSelected(TTreeNode* Value) {
    if (Value == FSelected) return;
    bool allow = true;
    if (Value) OnChanging(this, Value, allow);
    if (!allow) return;
    FSelected = Value;
    if (QTreeWidget* t = TreeOf(this)) {
        FSyncing = true;
        t->setCurrentItem(Value ? Value->Peer()->Item : nullptr);
        FSyncing = false;
    }
    OnChange(this, Value);
}

// A pick in the widget; when OnChanging refuses, the widget's current item is put back to the
// stored selection under FSyncing.
void TTreeView::CurrentPicked(TTreeNode* Node) {
    if (Node == FSelected) return;
    bool allow = true;
    if (Node) OnChanging(this, Node, allow);
    if (!allow) {
        FSyncing = true;
        if (QTreeWidget* t = TreeOf(this)) t->setCurrentItem(FSelected ? FSelected->Peer()->Item : nullptr);
        FSyncing = false;
        return;
    }
    FSelected = Node;
    OnChange(this, Node);
}

TTreeNode* TTreeView::TopItem() const {
    QTreeWidget* t = TreeOf(this);
    // The node of the first row shown, at the viewport's top left; null if none.
    return t ? NodeOfItem(t->itemAt(0, 0)) : nullptr;
}

void TTreeView::SetTopItem(TTreeNode* Value) {
    // Scrolls so that the node's row is at the top; a node without an item is ignored.
    if (QTreeWidget* t = TreeOf(this); t && Value && Value->Peer()->Item)
        t->scrollToItem(Value->Peer()->Item, QAbstractItemView::PositionAtTop);
}

void TTreeView::FullExpand() {
    if (QTreeWidget* t = TreeOf(this)) t->expandAll();
}

void TTreeView::FullCollapse() {
    if (QTreeWidget* t = TreeOf(this)) t->collapseAll();
}

TTreeNode* TTreeView::GetNodeAt(int X, int Y) const {
    QTreeWidget* t = TreeOf(this);
    if (!t) return nullptr;
    // X and Y are in the widget's coordinates and are mapped into its viewport.
    return NodeOfItem(t->itemAt(t->viewport()->mapFrom(t, QPoint(X, Y))));
}

void TTreeView::SetReadOnly(bool Value) {
    // Read-only removes Qt's edit triggers; createEditor refuses as well.
    FReadOnly = Value;
    if (QTreeWidget* t = TreeOf(this))
        t->setEditTriggers(Value ? QAbstractItemView::NoEditTriggers
                                 : QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
}

bool TTreeView::IsEditing() const {
    // The delegate belongs to the tree's widget, which a parent's widget may have taken
    // with it already.
    return WidgetOf(this) && FEditPeer && FEditPeer->Delegate && FEditPeer->Delegate->Editor();
}

void TTreeView::SetShowRoot(bool Value) {
    FShowRoot = Value;
    if (QTreeWidget* t = TreeOf(this)) t->setRootIsDecorated(Value);
}

void TTreeView::SetIndent(int Value) {
    FIndent = Value;
    if (QTreeWidget* t = TreeOf(this)) t->setIndentation(Value);
}

void TTreeView::SetImages(TImageListComponent* Value) {
    FImages = Value;
    if (Value) Value->FreeNotification(this);
    Rebuild();
}

void TTreeView::Notification(TComponent* AComponent, TOperation Operation) {
    TWinControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FImages) FImages = nullptr;
}

bool TTreeView::WantsKey(uint16_t Key, TShiftState) const {
    return Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_DOWN;
}

void TTreeView::ApplyColor() {
    TWinControl::ApplyColor();
    if (QWidget* w = WidgetOf(this)) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Base, ToQColor(FColor));
        w->setPalette(pal);
    }
}

void TTreeView::DeclareProperties(TPropertyDecl<TTreeView>& d) {
    d.Property("Color", ColorTypeInfo(), &TControl::Color, &TControl::SetColor).Default(clWindow);
    d.Property("HideSelection", &TTreeView::HideSelection, &TTreeView::SetHideSelection).Default(true);
    d.Property("Images", &TTreeView::Images, &TTreeView::SetImages);
    d.Property("Indent", &TTreeView::Indent, &TTreeView::SetIndent).Default(19);
    d.Property("ReadOnly", &TTreeView::ReadOnly, &TTreeView::SetReadOnly).Default(false);
    d.Property("ShowLines", &TTreeView::ShowLines, &TTreeView::SetShowLines).Default(true);
    d.Property("ShowRoot", &TTreeView::ShowRoot, &TTreeView::SetShowRoot).Default(true);
    d.Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(true);
    d.Event("OnChange", &TTreeView::OnChange);
    d.Event("OnChanging", &TTreeView::OnChanging);
    d.Event("OnCollapsed", &TTreeView::OnCollapsed);
    d.Event("OnExpanded", &TTreeView::OnExpanded);
    d.Event("OnCustomDrawItem", &TTreeView::OnCustomDrawItem);
    d.Event("OnEditing", &TTreeView::OnEditing);
    d.Event("OnEdited", &TTreeView::OnEdited);
}
