// TControl, TWinControl, TGraphicControl, TCustomControl: bounds and the align rules,
// parent and child lists, fonts and colours that follow the parent, focus and tab order,
// and the key path with the form's key preview.
#include "platform/ui/Controls.h"
#include "platform/ui/UiTexts.h"

#include "platform/graphics/QtBridge.h"
#include "platform/rtl/ErrorTexts.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "platform/ui/QtPeer.h"
#include "platform/ui/UiInternal.h"

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QCursor>
#include <QPalette>
#include <algorithm>
#include <cstdlib>
#include <cstdio>

ROVE_IMPLEMENT_CLASS(TControl)
ROVE_IMPLEMENT_CLASS(TGraphicControl)
ROVE_IMPLEMENT_CLASS(TWinControl)
ROVE_IMPLEMENT_CLASS(TCustomControl)

static void PaintControlUnguarded(TControl* control, QWidget* widget, const QRegion* region);

namespace {

// Pairs each cursor constant with its identifier. CursorTypeInfo builds the Cursor property's type
// info from it, so that the integer value can go by name.
const TIdentMap kCursorIdents = {
    {crDefault, "crDefault"},   {crNone, "crNone"},         {crArrow, "crArrow"},
    {crCross, "crCross"},       {crIBeam, "crIBeam"},       {crSizeNESW, "crSizeNESW"},
    {crSizeNS, "crSizeNS"},     {crSizeNWSE, "crSizeNWSE"}, {crSizeWE, "crSizeWE"},
    {crUpArrow, "crUpArrow"},   {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"},
    {crNoDrop, "crNoDrop"},     {crHSplit, "crHSplit"},     {crVSplit, "crVSplit"},
    {crMultiDrag, "crMultiDrag"}, {crSQLWait, "crSQLWait"}, {crNo, "crNo"},
    {crAppStart, "crAppStart"}, {crHelp, "crHelp"},         {crHandPoint, "crHandPoint"},
    {crSizeAll, "crSizeAll"},
};

// Only cursors that are not positive reach this, because SetCursor hands positive values to
// ScreenCursor. Several constants share one Qt shape: crHourGlass and crSQLWait both give the wait
// cursor, and crNoDrop and crNo both give the forbidden one. crArrow and any value not listed fall
// to the arrow.
Qt::CursorShape CursorShapeOf(TCursor c) {
    switch (c) {
    case crNone: return Qt::BlankCursor;
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crSizeNESW: return Qt::SizeBDiagCursor;
    case crSizeNS: return Qt::SizeVerCursor;
    case crSizeNWSE: return Qt::SizeFDiagCursor;
    case crSizeWE: return Qt::SizeHorCursor;
    case crUpArrow: return Qt::UpArrowCursor;
    case crHourGlass:
    case crSQLWait: return Qt::WaitCursor;
    case crDrag:
    case crMultiDrag: return Qt::DragMoveCursor;
    case crNoDrop:
    case crNo: return Qt::ForbiddenCursor;
    case crHSplit: return Qt::SplitHCursor;
    case crVSplit: return Qt::SplitVCursor;
    case crAppStart: return Qt::BusyCursor;
    case crHelp: return Qt::WhatsThisCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    case crSizeAll: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
    }
}

// Both read the component's state flags. Loading holds while a form resource is being read, and
// destroying holds from the start of a destructor or DestroyPeer.
bool IsLoading(const TComponent* c) { return c->ComponentState().Contains(csLoading); }
bool IsDestroying(const TComponent* c) { return c->ComponentState().Contains(csDestroying); }

// The anchors that an alignment implies: such controls are placed by the alignment alone.
TAnchors AnchorAlign(TAlign a) {
    switch (a) {
    case alTop: return {akLeft, akTop, akRight};
    case alBottom: return {akLeft, akRight, akBottom};
    case alLeft: return {akLeft, akTop, akBottom};
    case alRight: return {akRight, akTop, akBottom};
    case alClient: return {akLeft, akTop, akRight, akBottom};
    // alNone, alCustom and any other value give left and top.
    default: return {akLeft, akTop};
    }
}

}  // namespace

const TTypeInfo* CursorTypeInfo() {
    // A function-local static is built once, on the first call, and lives to the program's end, so
    // the pointer returned stays valid.
    static const TTypeInfo info = TTypeInfo::Integer("TCursor", &kCursorIdents);
    return &info;
}

const TTypeInfo* BorderStyleTypeInfo() {
    static const TTypeInfo info = TTypeInfo::Enumeration("TBorderStyle", {"bsNone", "bsSingle"});
    return &info;
}

// Finds the caption's accelerator the way menus and buttons mark it: the first single '&' marks
// the code point after it. For example, Key 's' with caption "Save && &Send" skips the "&&",
// reaches "&S" and returns true. Only ASCII letters are matched without regard to case, and only
// the first accelerator counts.
bool IsAccelChar(char32_t Key, const std::string& Caption) {
    auto upper = [](char32_t c) { return c >= 'a' && c <= 'z' ? c - 32 : c; };
    size_t pos = 0;
    while (pos < Caption.size()) {
        const char32_t c = NextCodePoint(Caption, pos);
        // A '&' that ends the caption marks nothing, so the loop runs out and the result is false.
        if (c != '&' || pos >= Caption.size()) continue;
        size_t next = pos;
        const char32_t a = NextCodePoint(Caption, next);
        // "&&" stands for a literal ampersand, so both are stepped over and the search goes on
        // after them.
        if (a == '&') {
            pos = next;
            continue;
        }
        return upper(a) == upper(Key);
    }
    return false;
}

// Computes Number*Numerator/Denominator in 64 bits, so the product cannot overflow int, and rounds
// half away from zero. For example, MulDiv(5, 3, 2) gives (15+1)/2 = 8, and MulDiv(-5, 3, 2) gives
// -8. A zero denominator returns -1 rather than dividing.
int MulDiv(int Number, int Numerator, int Denominator) {
    if (Denominator == 0) return -1;
    const long long p = static_cast<long long>(Number) * Numerator;
    const long long half = std::llabs(Denominator) / 2;
    const bool negative = (p < 0) != (Denominator < 0);
    const long long q = (std::llabs(p) + half) / std::llabs(Denominator);
    return static_cast<int>(negative ? -q : q);
}

// Runs fn and hands any exception to HandleCurrentException instead of letting it go on. It
// returns false when fn threw, so callers can stop what depends on it, as FilterTypedText does.
bool SafeCall(const std::function<void()>& fn) {
    try {
        fn();
        return true;
    } catch (...) {
        HandleCurrentException(std::current_exception());
        return false;
    }
}

// Same as SafeCall, for callers that do not need to know whether fn finished.
void GuardedCall(const std::function<void()>& fn) { SafeCall(fn); }

// The sink's link to its control is cut before the widget is deleted. Whatever the deletion sets
// off then finds no control through ControlOfWidget.
TControlPeer::~TControlPeer() {
    if (Widget) {
        if (auto* sink = dynamic_cast<TEventSink*>(Widget.data())) sink->Control = nullptr;
        delete Widget.data();
    }
}

// Walks from the widget up through its parent widgets to the first event sink that still has a
// control. A widget nested inside a control's widget thus maps to that control. Returns null when
// none is found.
TControl* ControlOfWidget(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* sink = dynamic_cast<const TEventSink*>(w))
            if (sink->Control) return sink->Control;
    }
    return nullptr;
}

// Widget is the control's outer widget. It is null when there is no control or no peer.
QWidget* WidgetOf(const TControl* control) {
    return control && control->Peer() ? control->Peer()->Widget.data() : nullptr;
}

// Client is the widget that children are put into (SetParentPeerOf) and that point mapping uses.
// It is null when there is no control or no peer.
QWidget* ClientWidgetOf(const TControl* control) {
    return control && control->Peer() ? control->Peer()->Client.data() : nullptr;
}

// The message names the control as "ClassName Name", or the class alone when the control is
// unnamed, together with the widget's Qt class and the class that was wanted.
void RaiseWidgetClassError(const TControl* control, const QWidget* widget, const char* wanted) {
    std::string name = control->ClassName();
    if (!control->Name().empty()) name += " " + control->Name();
    throw EInvalidCast(UiText::WidgetOfOtherClass(name, widget->metaObject()->className(), wanted));
}

// Stores bounds that the widget already has. Unlike SetBounds, it does not ask OnCanResize, does
// not push the bounds back to the widget, and does not touch the anchor rules or tell the parent.
// A change of size still realigns a windowed control's children and calls Resize.
void TControlAccess::SetBoundsFromWidget(TControl* c, int l, int t, int w, int h) {
    if (c->FLeft == l && c->FTop == t && c->FWidth == w && c->FHeight == h) return;
    const bool resized = c->FWidth != w || c->FHeight != h;
    c->FLeft = l;
    c->FTop = t;
    c->FWidth = w;
    c->FHeight = h;
    if (auto* wc = dynamic_cast<TWinControl*>(c); wc && resized) wc->Realign();
    if (resized) c->Resize();
}

// The caption is only converted: Qt marks mnemonics with the same '&' and "&&" convention.
QString ToQtMnemonic(const std::string& caption) { return QStr(caption); }

// =========================================================================================
// TControl
// =========================================================================================

TControl::TControl(TComponent* AOwner)
    : TComponent(AOwner), FColor(clBtnFace), FFont(std::make_unique<TFont>()) {
    // Every change to the font object comes here. FontChanged ends the following of the parent's
    // font unless the change came from the parent (FFontFromParent).
    FFont->OnChange = [this](TObject*) { FontChanged(); };
}

TControl::~TControl() {
    // The destroying flag is set first, so code reached from the steps below can tell the control
    // is going. The peer is reset last, because the parent's RemoveControl still hides and
    // detaches the widget.
    SetComponentStateFlag(csDestroying, true);
    if (Mouse()->Capture() == this) Mouse()->SetCapture(nullptr);
    ForgetControlDrag(this);
    if (FParent) FParent->RemoveControl(this);
    FActionLink.reset();
    FPeer.reset();
}

// Does the destructor's unlinking and widget deletion, but leaves the object alive. It stays
// flagged as destroying.
void TControl::DestroyPeer() {
    SetComponentStateFlag(csDestroying, true);
    if (FParent) FParent->RemoveControl(this);
    FPeer.reset();
}

// Takes ownership of the peer. Delete-on-close is switched off so that closing the widget does not
// delete it behind the peer. Only the size is applied here: position comes with ApplyBounds.
void TControl::SetPeer(std::unique_ptr<TControlPeer> Peer) {
    FPeer = std::move(Peer);
    if (QWidget* w = WidgetOf(this)) {
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        // OnMouseMove fires without a button held, as on the platform.
        w->setMouseTracking(true);
        // A negative width or height goes to the widget as 0, while the fields keep their values.
        w->resize(std::max(FWidth, 0), std::max(FHeight, 0));
    }
}

TComponent* TControl::GetParentComponent() const { return FParent; }

// Only a windowed control can be a parent. Any other component given here is ignored.
void TControl::SetParentComponent(TComponent* Value) {
    if (auto* wc = dynamic_cast<TWinControl*>(Value)) SetParent(wc);
}

// FParent itself is set and cleared by InsertControl and RemoveControl. A null AParent only takes
// the control out of its old parent.
void TControl::SetParent(TWinControl* AParent) {
    if (FParent == AParent) return;
    if (AParent == this) throw EInvalidOperation(UiText::OwnParent);
    if (FParent) FParent->RemoveControl(this);
    if (AParent) AParent->InsertControl(this);
}

void TControl::Loaded() {
    TComponent::Loaded();
    // Anchor rules need the parent's client size. If the parent is still loading, its own Loaded
    // computes them for every child instead.
    if (FParent && !IsLoading(FParent)) UpdateAnchorRules();
    // SetAction skips ActionChanged while loading, so the action's properties are taken here.
    if (FActionLink) ActionChanged(Action());
}

// Clears the pointers to a popup menu or action being freed. SetPopupMenu and SetAction asked for
// these notifications.
void TControl::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FPopupMenu) FPopupMenu = nullptr;
    if (FActionLink && AComponent == FActionLink->Action()) FActionLink.reset();
}

// A call with unchanged bounds does nothing. OnCanResize is asked only when the size changes. It
// may alter the size or refuse, and a refusal drops the move too. If the handler throws, the size
// it had set so far is used.
void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
    if (OnCanResize.Assigned() && (AWidth != FWidth || AHeight != FHeight)) {
        bool resize = true;
        int w = AWidth, h = AHeight;
        SafeCall([&] { OnCanResize(this, w, h, resize); });
        if (!resize) return;
        AWidth = w;
        AHeight = h;
    }
    // Computed after the handler, so a handler that restores the old size leaves this false while
    // the move still happens.
    const bool resized = AWidth != FWidth || AHeight != FHeight;
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    // The steps run in a fixed order: the anchor rules are taken from the new bounds (skipped
    // while alignment is moving the control), then the widget is moved, the parent may realign
    // siblings, and Resize comes last.
    UpdateAnchorRules();
    ApplyBounds();
    RequestAlign();
    if (FParent) FParent->ChildMoved(this);
    BoundsChanged(resized);
}

void TControl::BoundsChanged(bool Resized) {
    // While loading, OnResize is not fired. An exception from it is handled here.
    if (Resized && !IsLoading(this)) SafeCall([&] { Resize(); });
}

void TControl::ApplyBounds() {
    if (QWidget* w = WidgetOf(this)) w->setGeometry(FLeft, FTop, std::max(FWidth, 0), std::max(FHeight, 0));
}

// Adds the frame's share of the size. For example, with Width 200 and ClientWidth 184,
// SetClientWidth(300) sets Width 316.
void TControl::SetClientWidth(int Value) { SetWidth(Value + (FWidth - ClientWidth())); }
void TControl::SetClientHeight(int Value) { SetHeight(Value + (FHeight - ClientHeight())); }

// Maps through the client widget. Without one, the point comes back unchanged.
TPoint TControl::ClientToScreen(TPoint p) const {
    QWidget* w = ClientWidgetOf(this);
    if (!w) return p;
    QPoint g = w->mapToGlobal(QPoint(p.X, p.Y));
    return {g.x(), g.y()};
}

TPoint TControl::ScreenToClient(TPoint p) const {
    QWidget* w = ClientWidgetOf(this);
    if (!w) return p;
    QPoint l = w->mapFromGlobal(QPoint(p.X, p.Y));
    return {l.x(), l.y()};
}

void TControl::SetAlign(TAlign Value) {
    if (FAlign == Value) return;
    const TAlign old = FAlign;
    FAlign = Value;
    // The anchors are reset to those the alignment implies. Going back to alNone from an alignment
    // takes fresh anchor rules from the current bounds, except while loading.
    FAnchors = AnchorAlign(Value);
    if (!IsLoading(this) && old != alNone && Value == alNone) UpdateAnchorRules();
    RequestAlign();
}

void TControl::SetAnchors(TAnchors Value) {
    if (FAnchors == Value) return;
    FAnchors = Value;
    if (!IsLoading(this)) UpdateAnchorRules();
}

// The parent ignores this for a child that is neither aligned nor anchored other than the default.
void TControl::RequestAlign() {
    if (FParent) FParent->ChildBoundsChanged(this);
}

// The rule an anchored control keeps: with both edges anchored its size follows the
// parent, with the far edge alone its position does, with neither its centre scales.
void TControl::UpdateAnchorRules() {
    // FAnchorMove is set while AlignControls itself moves the control, so the rules kept from the
    // design are not overwritten by the moved bounds.
    if (FAnchorMove || IsLoading(this)) return;
    ComputeAnchorRules();
}

// With the default anchors, a zero original parent size marks "no rule" for AlignControls. For
// example, with Left 300, Width 80 and a 400-wide parent: akRight alone stores X = 300, akLeft
// with akRight stores X = 80, and neither stores the centre X = 340.
void TControl::ComputeAnchorRules() {
    if (FAnchors == AnchorsDefault) {
        FOriginalParentSize = {0, 0};
        return;
    }
    if (FAnchors.Contains(akRight))
        FAnchorRules.X = FAnchors.Contains(akLeft) ? FWidth : FLeft;
    else
        FAnchorRules.X = FLeft + FWidth / 2;
    if (FAnchors.Contains(akBottom))
        FAnchorRules.Y = FAnchors.Contains(akTop) ? FHeight : FTop;
    else
        FAnchorRules.Y = FTop + FHeight / 2;
    // Without a parent, the stored original parent size is left as it was.
    if (FParent) {
        TRect r = FParent->ClientRect();
        FOriginalParentSize = {r.Width(), r.Height()};
    }
}

void TControl::ScaleBy(int M, int D) { ChangeScale(M, D); }

// ChangeScale: Left and Top scale; Width and Height scale as the distance between the
// scaled edges, so neighbours that touched still touch; the font scales unless it is
// the parent's.
void TControl::ChangeScale(int M, int D) {
    // Example with M 3 and D 2: Left 10 and Width 15 give x = 15, and the right edge 25 goes to
    // 38, so w is 23. A neighbour at Left 25 also lands at 38 and still touches.
    if (M == D) return;
    const int x = MulDiv(FLeft, M, D);
    const int y = MulDiv(FTop, M, D);
    const int w = MulDiv(FLeft + FWidth, M, D) - x;
    const int h = MulDiv(FTop + FHeight, M, D) - y;
    SetBounds(x, y, w, h);
    // A font taken from the parent is not scaled here. It follows the parent's scaled font
    // instead.
    if (!FParentFont) FFont->SetSize(MulDiv(FFont->Size(), M, D));
}

void TControl::SetVisible(bool Value) {
    if (FVisible == Value) return;
    FVisible = Value;
    ApplyVisible();
    // Only aligned or anchored controls make the parent realign. AlignControls skips hidden
    // controls, so the space they held goes to the others.
    if (FParent && (FAlign != alNone || FAnchors != AnchorsDefault)) FParent->Realign();
}

void TControl::ApplyVisible() {
    QWidget* w = WidgetOf(this);
    // A parentless control's widget is left alone. SetParentPeerOf applies FVisible when the
    // control joins a parent.
    if (!w || !FParent) return;
    w->setVisible(FVisible);
}

// A control with no parent counts as not showing. Every parent up the chain must show too, as each
// is checked through its own Showing.
bool TControl::Showing() const {
    if (!FVisible) return false;
    if (!FParent) return false;
    return FParent->Showing();
}

// A control disabled while it holds the keyboard (a button that starts a long run disables
// itself) keeps its place as the form's active control, and the keyboard waits on the form
// meanwhile: Enter then goes to the default button and Esc to the cancel button, as on the
// class library's desktop, where a disabled window loses the keyboard to no other control.
// The platform would move it on to the next control (a print run's "确定" handed it to
// "取消", and the cashier's next Enter cancelled). Enabled again, the control gets the
// keyboard back unless someone else took it meanwhile.
namespace {
bool HoldsWindowFocus(QWidget* Widget, QWidget* Frame) {
    // The frame's focus widget is the one that holds its keyboard. A focus inside the control's
    // widget counts as the control's.
    QWidget* focus = Frame ? Frame->focusWidget() : nullptr;
    return Widget && focus && (focus == Widget || Widget->isAncestorOf(focus));
}
}  // namespace

void TControl::SetEnabled(bool Value) {
    if (FEnabled == Value) return;
    FEnabled = Value;
    // A form's own Enabled skips the keyboard handling below, and so does a form being destroyed.
    TCustomForm* form = dynamic_cast<TCustomForm*>(this) ? nullptr : ParentForm();
    if (form && form->ComponentState().Contains(csDestroying)) form = nullptr;
    QWidget* frame = form ? WidgetOf(form) : nullptr;
    QWidget* waiting = form ? ClientWidgetOf(form) : nullptr;
    // The keyboard moves to the form's client widget before the widget is disabled. Disabling
    // first would let the platform pass it to the next control.
    if (!Value && waiting && HoldsWindowFocus(WidgetOf(this), frame)) waiting->setFocus(Qt::OtherFocusReason);
    ApplyEnabled();
    // Giving the keyboard back happens only when enabling, and only when it still waits on the
    // form's client widget.
    if (!Value || !waiting || frame->focusWidget() != waiting) return;
    TWinControl* active = form->ActiveControl();
    auto* self = dynamic_cast<TWinControl*>(this);
    // The keyboard comes back only when the form's active control is this one or lies inside it.
    if (active && (active == self || (self && self->ContainsControl(active)))) form->RestoreFocus();
}

void TControl::ApplyEnabled() {
    if (QWidget* w = WidgetOf(this)) {
        // A widget is enabled only when its own Enabled is set and its parent's widget is enabled.
        // A parent without a widget counts as disabled. TWinControl's version passes this on to
        // the children.
        const bool parentEnabled = !FParent || (WidgetOf(FParent) && WidgetOf(FParent)->isEnabled());
        w->setEnabled(FEnabled && parentEnabled);
    }
}

void TControl::SetColor(TColor Value) {
    // Setting the same colour does nothing unless the control was following its parent. Then it
    // stops following, even when the colour matches.
    if (FColor == Value && !FParentColor) return;
    FColor = Value;
    FParentColor = false;
    ApplyColor();
    if (auto* wc = dynamic_cast<TWinControl*>(this))
        for (int i = 0; i < wc->ControlCount(); ++i) wc->Controls(i)->ParentColorChanged();
}

// Turning ParentColor off keeps the current colour.
void TControl::SetParentColor(bool Value) {
    if (FParentColor == Value) return;
    FParentColor = Value;
    if (Value && FParent) ParentColorChanged();
}

// Updates itself and goes down the tree. A child that does not follow its parent stops the walk,
// and its children keep following it.
void TControl::ParentColorChanged() {
    if (!FParentColor || !FParent) return;
    FColor = FParent->Color();
    ApplyColor();
    if (auto* wc = dynamic_cast<TWinControl*>(this))
        for (int i = 0; i < wc->ControlCount(); ++i) wc->Controls(i)->ParentColorChanged();
}

void TControl::ApplyColor() {
    QWidget* w = WidgetOf(this);
    if (!w) return;
    QPalette pal = w->palette();
    // Both roles are set, so plain widgets and button-like widgets paint the colour.
    pal.setColor(QPalette::Window, ToQColor(FColor));
    pal.setColor(QPalette::Button, ToQColor(FColor));
    w->setPalette(pal);
}

void TControl::SetParentFont(bool Value) {
    if (FParentFont == Value) return;
    FParentFont = Value;
    // Turning ParentFont off keeps the current font.
    if (Value && FParent) ParentFontChanged();
}

void TControl::ParentFontChanged() {
    if (!FParentFont || !FParent) return;
    // The flag covers the Assign, so that the font's change notification does not turn ParentFont
    // off again.
    FFontFromParent = true;
    FFont->Assign(*FParent->Font());
    FFontFromParent = false;
    ApplyFont();
}

// A change made to the font directly ends the following of the parent's. Children that follow this
// font get it.
void TControl::FontChanged() {
    if (!FFontFromParent) FParentFont = false;
    ApplyFont();
    if (auto* wc = dynamic_cast<TWinControl*>(this))
        for (int i = 0; i < wc->ControlCount(); ++i) wc->Controls(i)->ParentFontChanged();
}

void TControl::ApplyFont() {
    QWidget* w = WidgetOf(this);
    if (!w) return;
    // A control read from a form resource applies its font once per font property and
    // once more when it joins its parent, mostly with nothing changed: skipped then.
    const QFont font = ToQFont(*FFont);
    const QColor c = ToQColor(FFont->Color());
    const QPalette system = QApplication::palette();
    // The cache sits on the peer, so a new peer starts with none and gets its font applied. The
    // system palette's cache key is part of it, so a change of the system palette applies the
    // disabled grey again.
    std::optional<TControlPeer::TAppliedFont>& applied = FPeer->AppliedFont;
    if (applied && applied->Font == font && applied->Color == c && applied->SystemPalette == system.cacheKey())
        return;
    applied = TControlPeer::TAppliedFont{font, c, system.cacheKey()};
    w->setFont(font);
    QPalette pal = w->palette();
    // The font's colour while enabled; a disabled control writes in the system's grey
    // text colour, whatever its font's colour.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        pal.setColor(QPalette::Active, role, c);
        pal.setColor(QPalette::Inactive, role, c);
        pal.setColor(QPalette::Disabled, role, system.color(QPalette::Disabled, role));
    }
    w->setPalette(pal);
}

void TControl::SetHint(const std::string& Value) {
    // No equality check: the tooltip is set again on every call.
    FHint = Value;
    ApplyHint();
}

void TControl::SetShowHint(bool Value) {
    FShowHint = Value;
    // Setting ShowHint directly stops the control taking its parent's.
    FParentShowHint = false;
    ApplyHint();
}

void TControl::SetParentShowHint(bool Value) {
    FParentShowHint = Value;
    ApplyHint();
}

// The tooltip: the short hint (before "|") while the control's own ShowHint, or the
// nearest parent's that does not take its parent's, says so.
void TControl::ApplyHint() {
    QWidget* w = WidgetOf(this);
    if (!w) return;
    bool show = FShowHint;
    // Walks up to the first parent that does not take its parent's, or to the topmost. For
    // example, a control and a panel that both take their parent's, on a form with ShowHint set,
    // show the hint. A parentless control uses its own.
    if (FParentShowHint)
        for (TWinControl* p = FParent; p; p = p->Parent())
            if (!p->ParentShowHint() || !p->Parent()) {
                show = p->ShowHint();
                break;
            }
    // With no '|', find gives npos and the whole hint is used. "Save|Saves the file" gives "Save".
    const std::string shortHint = FHint.substr(0, FHint.find('|'));
    w->setToolTip(show ? QStr(shortHint) : QString());
    // Children are redone, since they may take this control's ShowHint.
    if (auto* wc = dynamic_cast<TWinControl*>(this))
        for (int i = 0; i < wc->ControlCount(); ++i) wc->Controls(i)->ApplyHint();
}

// A property linked to the action is not written to the form resource, since the action supplies
// it. An empty hint is not written either.
bool TControl::IsHintStored() const { return !FHint.empty() && !(FActionLink && FActionLink->IsHintLinked()); }
bool TControl::IsCaptionStored() const { return !(FActionLink && FActionLink->IsCaptionLinked()); }
bool TControl::IsEnabledStored() const { return !(FActionLink && FActionLink->IsEnabledLinked()); }
bool TControl::IsVisibleStored() const { return !(FActionLink && FActionLink->IsVisibleLinked()); }

void TControl::SetCursor(TCursor Value) {
    FCursor = Value;
    if (QWidget* w = WidgetOf(this)) {
        // crDefault is checked first and returns to the parent's or the platform's cursor.
        // Positive values are screen cursors, and the rest map to built-in shapes.
        if (Value == crDefault) w->unsetCursor();
        else if (Value > 0) w->setCursor(ScreenCursor(Value));
        else w->setCursor(QCursor(CursorShapeOf(Value)));
    }
}

void TControl::SetPopupMenu(TPopupMenu* Value) {
    if (FPopupMenu == Value) return;
    FPopupMenu = Value;
    // Asks for a notification, so Notification clears the pointer if the menu is freed.
    if (Value) Value->FreeNotification(this);
}

void TControl::SetText(const std::string& Value) {
    // Only stores the text.
    FText = Value;
}

TBasicAction* TControl::Action() const { return FActionLink ? FActionLink->Action() : nullptr; }

void TControl::SetAction(TBasicAction* Value) {
    // A null action drops the link. The properties already taken from the action stay as they are.
    if (!Value) {
        FActionLink.reset();
        return;
    }
    // The link is made once and reused for later actions. Its callback brings each change of the
    // action to ActionChanged.
    if (!FActionLink) FActionLink = std::make_unique<TActionLink>(this, [this](TBasicAction* a) { ActionChanged(a); });
    FActionLink->SetAction(Value);
    Value->FreeNotification(this);
    if (!IsLoading(this)) ActionChanged(Value);
}

// Takes the linked properties of the action: caption, enabled, hint, visible (and, in
// descendants, checked and image).
void TControl::ActionChanged(TBasicAction* Sender) {
    auto* a = dynamic_cast<TCustomAction*>(Sender);
    // Only custom actions carry these properties; other actions leave the control unchanged.
    if (!a) return;
    // Each property goes through its usual setter, so SetEnabled may move the keyboard and
    // SetVisible may realign the parent.
    SetCaption(a->Caption());
    SetEnabled(a->Enabled());
    SetHint(a->Hint());
    SetVisible(a->Visible());
}

void TControl::Invalidate() {
    // update only queues a repaint, while Repaint and Update below paint at once.
    if (QWidget* w = WidgetOf(this)) w->update();
}

void TControl::Repaint() {
    if (QWidget* w = WidgetOf(this)) w->repaint();
}

void TControl::Update() {
    if (QWidget* w = WidgetOf(this)) w->repaint();
}

void TControl::BringToFront() {
    if (QWidget* w = WidgetOf(this)) w->raise();
}

void TControl::SendToBack() {
    if (QWidget* w = WidgetOf(this)) w->lower();
}

void TControl::PaintTo(TCanvas* Canvas, int X, int Y) {
    QWidget* w = WidgetOf(this);
    if (!w || !Canvas) return;
    // The image is at least 1 by 1 and is filled with the control's colour before the widget and
    // its children are rendered onto it.
    QImage image(std::max(FWidth, 1), std::max(FHeight, 1), QImage::Format_RGB32);
    image.fill(ToQColor(FColor));
    w->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    TBitmap bitmap;
    SetBitmapImage(bitmap, image);
    Canvas->Draw(X, Y, &bitmap);
}

// Three cases. An OnClick of its own wins over the action. For example, OnClick and the action's
// OnExecute both bound to the same handler name go through the link, so that handler runs once. A
// handler set in code, with no name, always wins. Without an action, OnClick runs.
void TControl::Click() {
    TBasicAction* action = Action();
    // A handler of its own wins over the action's (one bound by the same name is the
    // action's own handler, streamed on both).
    if (OnClick.Assigned() && action &&
        (OnClick.HandlerName().empty() || OnClick.HandlerName() != action->OnExecute.HandlerName())) {
        OnClick(this);
    } else if (FActionLink) {
        FActionLink->Execute(this);
    } else {
        OnClick(this);
    }
}

void TControl::DblClick() { OnDblClick(this); }

// Goes to the topmost ancestor and returns null if that is not a form. A form returns itself.
TCustomForm* TControl::ParentForm() const {
    const TControl* c = this;
    while (c->FParent) c = c->FParent;
    return dynamic_cast<TCustomForm*>(const_cast<TControl*>(c));
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    OnMouseDown(this, Button, Shift, X, Y);
    // An automatic drag starts after the handler, as a pending drag that waits for the mouse to
    // move.
    if (Button == mbLeft && FDragMode == dmAutomatic) BeginDrag(false);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) { OnMouseMove(this, Shift, X, Y); }

void TControl::Resize() { OnResize(this); }

void TControl::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    bool handled = false;
    // A negative delta goes to OnMouseWheelDown, and zero or positive to OnMouseWheelUp.
    if (WheelDelta < 0) OnMouseWheelDown(this, Shift, MousePos, handled);
    else OnMouseWheelUp(this, Shift, MousePos, handled);
    // ORed in, so the flag stays set once any handler has taken the wheel.
    FWheelHandled = FWheelHandled || handled;
}

// Immediate: the drag starts now. Otherwise it starts once the mouse has moved Threshold
// pixels (-1: the mouse's drag threshold) with the button held; a release before that is
// an ordinary click.
void TControl::BeginDrag(bool Immediate, int Threshold) {
    if (Immediate) StartControlDrag(this);
    else PendControlDrag(this, Threshold < 0 ? Mouse()->DragThreshold() : Threshold);
}

void TControl::EndDrag(bool Drop) { FinishControlDrag(this, Drop); }

void TControl::DeclareProperties(TPropertyDecl<TControl>& d) {
    // Position and size have no default, so they are always written. The other defaults and Stored
    // predicates decide which properties a form resource leaves out.
    d.Property("Left", &TControl::Left, &TControl::SetLeft).NoDefault();
    d.Property("Top", &TControl::Top, &TControl::SetTop).NoDefault();
    d.Property("Width", &TControl::Width, &TControl::SetWidth).NoDefault();
    d.Property("Height", &TControl::Height, &TControl::SetHeight).NoDefault();
    d.Property("Cursor", CursorTypeInfo(), &TControl::Cursor, &TControl::SetCursor).Default(crDefault);
    d.Property("Hint", &TControl::Hint, &TControl::SetHint).Stored(&TControl::IsHintStored);
    d.Property("Align", &TControl::Align, &TControl::SetAlign).Default(alNone);
    d.Property("Anchors", &TControl::Anchors, &TControl::SetAnchors).Default(AnchorsDefault.Mask());
    d.Property("Color", ColorTypeInfo(), &TControl::Color, &TControl::SetColor).Stored(&TControl::IsColorStored);
    d.Property("Enabled", &TControl::Enabled, &TControl::SetEnabled).Default(true).Stored(&TControl::IsEnabledStored);
    d.Property("Font", &TControl::Font, &TControl::SetFont).Stored(&TControl::IsFontStored);
    d.Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(false);
    d.Property("ParentFont", &TControl::ParentFont, &TControl::SetParentFont).Default(true);
    d.Property("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint).Default(true);
    d.Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Default(false);
    d.Property("Visible", &TControl::Visible, &TControl::SetVisible).Default(true).Stored(&TControl::IsVisibleStored);
    d.Property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
    d.Property("Action", &TControl::Action, &TControl::SetAction);
    d.Property("DragMode", &TControl::DragMode, &TControl::SetDragMode).Default(dmManual);
    d.Event("OnClick", &TControl::OnClick);
    d.Event("OnDblClick", &TControl::OnDblClick);
    d.Event("OnResize", &TControl::OnResize);
    d.Event("OnMouseDown", &TControl::OnMouseDown);
    d.Event("OnMouseUp", &TControl::OnMouseUp);
    d.Event("OnMouseMove", &TControl::OnMouseMove);
    d.Event("OnMouseEnter", &TControl::OnMouseEnter);
    d.Event("OnMouseLeave", &TControl::OnMouseLeave);
    d.Event("OnMouseWheelUp", &TControl::OnMouseWheelUp);
    d.Event("OnMouseWheelDown", &TControl::OnMouseWheelDown);
    d.Event("OnDragOver", &TControl::OnDragOver);
    d.Event("OnDragDrop", &TControl::OnDragDrop);
    d.Event("OnCanResize", &TControl::OnCanResize);
}

// =========================================================================================
// TGraphicControl and TCustomControl
// =========================================================================================

// Painted controls get a widget that draws through Paint; the layer's own controls put
// their particular widget in its place.
TGraphicControl::TGraphicControl(TComponent* AOwner)
    : TControl(AOwner), FCanvas(std::make_unique<TCanvas>()) {
    // Follows the parent's colour once inserted, since InsertControl then calls
    // ParentColorChanged.
    FParentColor = true;
    auto* w = new THost<QWidget>(this);
    w->PaintsControl = true;
    SetPeer(std::make_unique<TControlPeer>(w));
}

TGraphicControl::~TGraphicControl() = default;

TCustomControl::TCustomControl(TComponent* AOwner)
    : TWinControl(AOwner), FCanvas(std::make_unique<TCanvas>()) {
    auto* w = new THost<QWidget>(this);
    w->PaintsControl = true;
    // Click focus only. SetTabStop(true) gives strong focus, so Tab reaches the control too.
    w->setFocusPolicy(Qt::ClickFocus);
    SetPeer(std::make_unique<TControlPeer>(w));
}

TCustomControl::~TCustomControl() = default;

// Assigning the new peer destroys the old one with its widget. Bounds and colour are then applied
// to the new widget.
void TCustomControl::CreatePaintedPeer() {
    auto* w = new THost<QWidget>(this);
    w->PaintsControl = true;
    // The input method asks the control whether it takes text (TakesText): in one that does
    // (Chinese entry in the code editor) the text composed shows at its caret and the text
    // committed reaches its KeyPress; in one that takes none it stays off.
    w->setAttribute(Qt::WA_InputMethodEnabled, true);
    SetPeer(std::make_unique<TControlPeer>(w));
    ApplyBounds();
    ApplyColor();
}

void PaintControl(TControl* control, QWidget* widget, QPaintEvent* event) {
    // A null event paints without a clip region.
    SafeCall([&] { PaintControlUnguarded(control, widget, event ? &event->region() : nullptr); });
}

// The canvas's clip is the part to paint (what the window system exposed, within what is
// visible of the control), so that ClipRect tells a painted control how much it has to draw.
void PaintControlUnguarded(TControl* control, QWidget* widget, const QRegion* region) {
    if (auto* form = dynamic_cast<TCustomForm*>(control)) {
        // A form without OnPaint is left to its widget's own drawing.
        if (!form->OnPaint.Assigned()) return;
        QPainter painter(widget);
        if (region && !region->isEmpty()) painter.setClipRegion(*region);
        AttachPainter(*form->Canvas(), &painter);
        form->Canvas()->Font()->Assign(*form->Font());
        form->Canvas()->Brush()->SetColor(form->Color());
        // The handler runs in its own SafeCall, so the painter is detached even when the handler
        // throws.
        SafeCall([&] { form->OnPaint(form); });
        DetachPainter(*form->Canvas());
        return;
    }
    TCanvas* canvas = nullptr;
    if (auto* g = dynamic_cast<TGraphicControl*>(control)) canvas = g->Canvas();
    else if (auto* c = dynamic_cast<TCustomControl*>(control)) canvas = c->Canvas();
    if (!canvas) return;
    QPainter painter(widget);
    if (region && !region->isEmpty()) painter.setClipRegion(*region);
    AttachPainter(*canvas, &painter);
    canvas->Font()->Assign(*control->Font());
    // The same guard around Paint: DetachPainter always runs before the painter goes out of scope.
    SafeCall([&] {
        if (auto* g = dynamic_cast<TGraphicControl*>(control)) g->Paint();
        else if (auto* c = dynamic_cast<TCustomControl*>(control)) c->Paint();
    });
    DetachPainter(*canvas);
}

// =========================================================================================
// TWinControl
// =========================================================================================

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
    SetComponentStateFlag(csDestroying, true);
    // The children go with their parent, whoever owns them.
    while (!FControls.empty() || !FWinControls.empty()) {
        // Windowed children go first, from the last. Each is removed before it is deleted, so its
        // destructor finds no parent. Removal skips realigning, as this control is destroying.
        TControl* c = !FWinControls.empty() ? static_cast<TControl*>(FWinControls.back()) : FControls.back();
        RemoveControl(c);
        delete c;
    }
}

// Graphic controls come first, then windowed ones. For example, with 2 graphic and 3 windowed,
// index 3 is the second windowed control. Any other index throws EListError.
TControl* TWinControl::Controls(int Index) const {
    const int n = static_cast<int>(FControls.size());
    if (Index >= 0 && Index < n) return FControls[Index];
    if (Index >= n && Index < n + static_cast<int>(FWinControls.size())) return FWinControls[Index - n];
    throw EListError(RtlText::ListIndex(Index));
}

void TWinControl::InsertControl(TControl* AControl) {
    // FParent is set first, so the steps below see the new parent. Windowed controls also go to
    // the end of the tab order.
    AControl->FParent = this;
    if (auto* wc = dynamic_cast<TWinControl*>(AControl)) {
        FWinControls.push_back(wc);
        FTabList.push_back(wc);
    } else {
        FControls.push_back(AControl);
    }
    SetParentPeerOf(AControl);
    // A control follows the parent's font and colour or applies its own. The font cache skips work
    // if nothing changed.
    if (AControl->FParentFont) AControl->ParentFontChanged();
    else AControl->ApplyFont();
    if (AControl->FParentColor) AControl->ParentColorChanged();
    else AControl->ApplyColor();
    AControl->ApplyHint();
    if (!IsLoading(AControl)) AControl->UpdateAnchorRules();
    if (AControl->FAlign != alNone || AControl->FAnchors != AnchorsDefault) ChildBoundsChanged(AControl);
    ChildMoved(AControl);
}

void TWinControl::RemoveControl(TControl* AControl) {
    // A control that is not this control's child is left alone.
    if (AControl->FParent != this) return;
    // Found by address: during the control's destruction its dynamic type is gone.
    auto wit = std::find_if(FWinControls.begin(), FWinControls.end(),
                            [&](TWinControl* w) { return static_cast<TControl*>(w) == AControl; });
    if (wit != FWinControls.end()) {
        TWinControl* wc = *wit;
        FWinControls.erase(wit);
        FTabList.erase(std::remove(FTabList.begin(), FTabList.end(), wc), FTabList.end());
        // The form is told when a windowed control leaves.
        if (TCustomForm* form = ParentForm()) form->ControlRemoved(wc);
    } else {
        FControls.erase(std::remove(FControls.begin(), FControls.end(), AControl), FControls.end());
    }
    AControl->FParent = nullptr;
    // The widget is hidden and unparented, so it is not deleted along with the parent's widget.
    if (QWidget* w = WidgetOf(AControl)) {
        w->hide();
        w->setParent(nullptr);
    }
    // Only an aligned child's leaving frees space for its siblings.
    if (!IsDestroying(this) && AControl->FAlign != alNone) Realign();
    if (!IsDestroying(this)) ChildMoved(AControl);
}

void TWinControl::SetParentPeerOf(TControl* Child) {
    QWidget* w = WidgetOf(Child);
    QWidget* client = ClientWidgetOf(this);
    // Nothing happens until both the child and this control have widgets.
    if (!w || !client) return;
    // A form that stood as a window of its own (and was given a native handle there) goes
    // into its parent as a part of the parent's window: with the handle kept it would stay
    // a native child window, and make its new parents native too.
    if (w->isWindow() && w->testAttribute(Qt::WA_NativeWindow)) w->setAttribute(Qt::WA_NativeWindow, false);
    w->setParent(client);
    Child->ApplyBounds();
    Child->ApplyEnabled();
    if (!Child->IsWindowed()) {
        // Controls without a window lie under the windowed ones, as they are painted on
        // the parent's surface.
        for (TWinControl* sibling : FWinControls)
            if (QWidget* sw = WidgetOf(sibling)) {
                // The graphic control goes under the first windowed sibling that has a widget.
                w->stackUnder(sw);
                break;
            }
    }
    w->setVisible(Child->FVisible);
}

bool TWinControl::ContainsControl(const TControl* Control) const {
    // True for this control itself, as well as for anything below it.
    for (const TControl* c = Control; c; c = c->Parent())
        if (c == this) return true;
    return false;
}

TControl* TWinControl::ControlAtPos(TPoint Pos, bool AllowDisabled) const {
    // Searches from the last index, so windowed controls and later additions win over earlier
    // ones. Pos is in this control's client coordinates, and only direct children are tested.
    for (int i = ControlCount() - 1; i >= 0; --i) {
        TControl* c = Controls(i);
        if (c->Visible() && (AllowDisabled || c->Enabled()) && c->BoundsRect().Contains(Pos)) return c;
    }
    return nullptr;
}

void TWinControl::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        // Only children owned by Root are passed, in Controls order.
        if (c->Owner() == Root) Proc(c);
    }
}

void TWinControl::ChildBoundsChanged(TControl* Child) {
    if (IsDestroying(this)) return;
    if (Child->FAlign == alNone && Child->FAnchors == AnchorsDefault) return;
    // While loading or while alignment is disabled, the realign is only marked as pending.
    // EnableAlign runs it later.
    if (IsLoading(this) || FAlignLevel > 0) {
        FRealignPending = true;
        return;
    }
    // Alignment is disabled during the pass, so the children's own SetBounds calls only mark a
    // realign as pending. The mark is cleared before EnableAlign, so those marks bring no second
    // pass.
    DisableAlign();
    TRect r = ClientRect();
    AlignControls(Child, r);
    FRealignPending = false;
    EnableAlign();
}

void TWinControl::Realign() {
    if (IsDestroying(this)) return;
    if (IsLoading(this) || FAlignLevel > 0) {
        FRealignPending = true;
        return;
    }
    DisableAlign();
    TRect r = ClientRect();
    AlignControls(nullptr, r);
    FRealignPending = false;
    EnableAlign();
}

void TWinControl::EnableAlign() {
    // The level never goes below zero. Reaching zero runs a realign that was put off.
    if (FAlignLevel > 0) --FAlignLevel;
    if (FAlignLevel == 0 && FRealignPending) Realign();
}

// The base leaves the rectangle whole. Descendants may shrink it, for borders for example.
void TWinControl::AdjustClientRect(TRect&) const {}

namespace {

// The order of two controls of one alignment: alTop by Top, alBottom by bottom edge
// (the lowest goes first, to the bottom), alLeft by Left, alRight by right edge.
bool InsertBefore(const TControl* c1, const TControl* c2, TAlign align) {
    switch (align) {
    case alTop: return c1->Top() < c2->Top();
    case alBottom: return c1->Top() + c1->Height() >= c2->Top() + c2->Height();
    case alLeft: return c1->Left() < c2->Left();
    case alRight: return c1->Left() + c1->Width() >= c2->Left() + c2->Width();
    default: return false;
    }
}

}  // namespace

// Groups are placed in order: top, bottom, left, right, client, custom, then unaligned anchored
// ones. Each aligned control takes its strip off Rect. For example, with a 400×300 client: alTop
// height 30 at (0,0), then alLeft width 100 at (0,30) with height 270, then alClient at (100,30),
// 300×270.
void TWinControl::AlignControls(TControl* AControl, TRect& Rect) {
    AdjustClientRect(Rect);
    const TRect parentClient = ClientRect();
    auto doPosition = [&](TControl* c, TAlign align) {
        // A control whose anchors differ from those its alignment implies is anchored first and
        // then aligned. An unaligned one is moved only when it has anchor rules.
        if (align == alNone || c->FAnchors != AnchorAlign(align)) {
            if (c->FOriginalParentSize.X != 0 && c->FOriginalParentSize.Y != 0) {
                int l = c->FLeft, t = c->FTop, w = c->FWidth, h = c->FHeight;
                const TPoint ps{parentClient.Width(), parentClient.Height()};
                if (c->FAnchors.Contains(akRight)) {
                    // For a 400-wide original parent now 500 wide: both anchors turn width 80 into
                    // 180, and akRight alone turns X 300 into Left 400. With neither, the centre
                    // 340 scales to 425, giving Left 385.
                    if (c->FAnchors.Contains(akLeft)) w = ps.X - c->FOriginalParentSize.X + c->FAnchorRules.X;
                    else l = ps.X - c->FOriginalParentSize.X + c->FAnchorRules.X;
                } else if (!c->FAnchors.Contains(akLeft)) {
                    l = MulDiv(c->FAnchorRules.X, ps.X, c->FOriginalParentSize.X) - w / 2;
                }
                if (c->FAnchors.Contains(akBottom)) {
                    if (c->FAnchors.Contains(akTop)) h = ps.Y - c->FOriginalParentSize.Y + c->FAnchorRules.Y;
                    else t = ps.Y - c->FOriginalParentSize.Y + c->FAnchorRules.Y;
                } else if (!c->FAnchors.Contains(akTop)) {
                    t = MulDiv(c->FAnchorRules.Y, ps.Y, c->FOriginalParentSize.Y) - h / 2;
                }
                // The flag keeps SetBounds from replacing the design-time rules with these moved
                // bounds.
                c->FAnchorMove = true;
                c->SetBounds(l, t, w, h);
                c->FAnchorMove = false;
                if (align == alNone) return;
            }
        }
        if (align == alNone) return;
        int w = Rect.Right - Rect.Left;
        // Top, bottom and client controls take the rectangle's width. Left, right and custom
        // controls, or any control when the rectangle has no width left, keep their own.
        if (w < 0 || align == alLeft || align == alRight || align == alCustom) w = c->FWidth;
        int h = Rect.Bottom - Rect.Top;
        if (h < 0 || align == alTop || align == alBottom || align == alCustom) h = c->FHeight;
        int l = Rect.Left, t = Rect.Top;
        switch (align) {
        case alTop: Rect.Top += h; break;
        case alBottom: Rect.Bottom -= h; t = Rect.Bottom; break;
        case alLeft: Rect.Left += w; break;
        case alRight: Rect.Right -= w; l = Rect.Right; break;
        // alCustom keeps its own place and size, so its SetBounds sees no change and returns at
        // once.
        case alCustom: l = c->FLeft; t = c->FTop; break;
        default: break;
        }
        c->FAnchorMove = true;
        c->SetBounds(l, t, w, h);
        c->FAnchorMove = false;
        // A control that would not take the size it was given leaves the rest as it is.
        if (c->FWidth != w || c->FHeight != h) {
            switch (align) {
            // Example: an alTop control given height 30 that kept 20 moves the next strip's top
            // back by 10.
            case alTop: Rect.Top -= h - c->FHeight; break;
            case alBottom: Rect.Bottom += h - c->FHeight; break;
            case alLeft: Rect.Left -= w - c->FWidth; break;
            case alRight: Rect.Right += w - c->FWidth; break;
            case alClient:
                Rect.Right += c->FWidth - w;
                Rect.Bottom += c->FHeight - h;
                break;
            default: break;
            }
        }
    };
    auto doAlign = [&](TAlign align) {
        std::vector<TControl*> list;
        // The child whose bounds just changed goes in first, and the others are sorted around it
        // by their bounds. Its new Top or Left therefore decides its place.
        if (AControl && AControl->FParent == this && AControl->FVisible && AControl->FAlign == align)
            list.push_back(AControl);
        for (int i = 0; i < ControlCount(); ++i) {
            TControl* c = Controls(i);
            if (c->FAlign != align || !c->FVisible || c == AControl) continue;
            // Unaligned controls with the default anchors are never moved by alignment.
            if (align == alNone && c->FAnchors == AnchorsDefault) continue;
            size_t j = 0;
            while (j < list.size() && !InsertBefore(c, list[j], align)) ++j;
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(j), c);
        }
        for (TControl* c : list) doPosition(c, align);
    };
    doAlign(alTop);
    doAlign(alBottom);
    doAlign(alLeft);
    doAlign(alRight);
    doAlign(alClient);
    doAlign(alCustom);
    doAlign(alNone);
}

void TWinControl::BoundsChanged(bool Resized) {
    if (!Resized) return;
    // During loading, Realign only marks itself as pending, and Resize is not fired.
    Realign();
    if (!IsLoading(this)) SafeCall([&] { Resize(); });
}

void TWinControl::ScaleBy(int M, int D) {
    if (M == D) return;
    // Children scale in this control's coordinates before it scales itself. Alignment waits until
    // all have moved.
    DisableAlign();
    for (int i = 0; i < ControlCount(); ++i) Controls(i)->ChangeScale(M, D);
    ChangeScale(M, D);
    EnableAlign();
    Realign();
}

void TWinControl::Loaded() {
    // Anchored children keep their distances to the parent's size as designed.
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        // Rules are computed from the loaded bounds for every child, whatever the alignment passes
        // during loading did.
        c->FAnchorMove = false;
        c->ComputeAnchorRules();
    }
    // The tab order is fixed from the TabOrder values read, then the base Loaded runs, and Realign
    // comes last.
    FixupTabList();
    TControl::Loaded();
    Realign();
}

// Read values A=2, B=0, C=2 and D=7 among 4 controls give B, A, then C (a duplicate) and D (out of
// range) in list order. Every read value is then cleared, so TabOrder reports list positions.
void TWinControl::FixupTabList() {
    const int count = static_cast<int>(FTabList.size());
    std::vector<TWinControl*> list(count, nullptr);
    std::vector<TWinControl*> rest;
    for (TWinControl* c : FTabList) {
        const int j = c->FTabOrderRead;
        if (j >= 0 && j < count && !list[j]) list[j] = c;
        else rest.push_back(c);
    }
    FTabList.clear();
    for (TWinControl* c : list)
        if (c) FTabList.push_back(c);
    for (TWinControl* c : rest) FTabList.push_back(c);
    for (TWinControl* c : FTabList) c->FTabOrderRead = -1;
}

void TWinControl::ApplyEnabled() {
    TControl::ApplyEnabled();
    for (int i = 0; i < ControlCount(); ++i) Controls(i)->ApplyEnabled();
}

void TWinControl::ParentFontChanged() { TControl::ParentFontChanged(); }
void TWinControl::ParentColorChanged() { TControl::ParentColorChanged(); }

bool TWinControl::CanFocus() const {
    for (const TControl* c = this; c; c = c->Parent()) {
        // Every control up to the top must be visible and enabled, and the top must be a form.
        if (!c->Visible() || !c->Enabled()) return false;
        if (!c->Parent()) return dynamic_cast<const TCustomForm*>(c) != nullptr;
    }
    return false;
}

void TWinControl::SetFocus() {
    if (!CanFocus()) throw EInvalidOperation(UiText::CannotFocus);
    TCustomForm* form = ParentForm();
    // Inside a form, focus goes through the form's FocusControl. A form, or a control without a
    // form, focuses its widget directly.
    if (form && form != this) form->FocusControl(this);
    else if (QWidget* w = WidgetOf(this)) w->setFocus(Qt::OtherFocusReason);
}

bool TWinControl::Focused() const {
    QWidget* w = WidgetOf(this);
    QWidget* f = QApplication::focusWidget();
    if (!w || !f) return false;
    // Focus in a child control's widget maps to that child, not to this control.
    return ControlOfWidget(f) == this;
}

int TWinControl::TabOrder() const {
    if (!FParent) return -1;
    // A value read but not yet placed by FixupTabList is reported as read.
    if (FTabOrderRead >= 0) return FTabOrderRead;
    auto it = std::find(FParent->FTabList.begin(), FParent->FTabList.end(), this);
    return it == FParent->FTabList.end() ? -1 : static_cast<int>(it - FParent->FTabList.begin());
}

void TWinControl::SetTabOrder(int Value) {
    // While loading, or without a parent, the value is only kept for FixupTabList.
    if (IsLoading(this) || !FParent) {
        FTabOrderRead = Value;
        if (!FParent) return;
        if (IsLoading(this)) return;
    }
    auto& list = FParent->FTabList;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    const int n = static_cast<int>(list.size());
    // Example: in [A,B,C,D], B set to 3 leaves [A,C,D], and B is inserted at 3, giving [A,C,D,B].
    // A negative or too large value puts the control last.
    const int pos = Value < 0 ? n : std::min(Value, n);
    list.insert(list.begin() + pos, this);
    FTabOrderRead = -1;
}

void TWinControl::SetTabStop(bool Value) {
    FTabStop = Value;
    if (QWidget* w = WidgetOf(this))
        if (w->focusPolicy() != Qt::NoFocus || Value)
            w->setFocusPolicy(Value ? Qt::StrongFocus : Qt::ClickFocus);
}

// Depth first: each child is followed by its own descendants, in tab order.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) const {
    for (TWinControl* c : FTabList) {
        List.push_back(c);
        c->GetTabOrderList(List);
    }
}

TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop,
                                          bool CheckParent) const {
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    if (list.empty()) return nullptr;
    const int n = static_cast<int>(list.size());
    int start = -1;
    for (int i = 0; i < n; ++i)
        if (list[i] == CurControl) start = i;
    // When CurControl is not found, the search starts from the end going forward, or from the
    // start going back, so the first step wraps to the first or the last control.
    if (start < 0) start = GoForward ? n - 1 : 0;
    int i = start;
    for (int step = 0; step < n; ++step) {
        i = GoForward ? (i + 1) % n : (i - 1 + n) % n;
        TWinControl* c = list[i];
        // At most one round is made. Meeting CurControl again ends it with no result.
        if (c == CurControl) break;
        if ((!CheckTabStop || c->TabStop()) && (!CheckParent || c->Parent() == this) && c->CanFocus() &&
            c->TakesFocus())
            return c;
    }
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop) {
    // When tab stops are checked, any level counts. Without them, only direct children do.
    if (TWinControl* next = FindNextControl(CurControl, GoForward, CheckTabStop, !CheckTabStop))
        SafeCall([&] { next->SetFocus(); });
}

bool TWinControl::WantsKey(uint16_t, TShiftState) const { return false; }

// The form previews the key only when it is not the control itself, and a control's own
// handling never goes back to the form: a form's handler that hands the key to one of its
// controls would otherwise be called again by it, without end.
void TWinControl::DoKeyDown(uint16_t& Key, TShiftState Shift) {
    TCustomForm* form = ParentForm();
    if (form && form != this && form->KeyPreview()) {
        form->OnKeyDown(form, Key, Shift);
        // A preview handler that sets Key to 0 keeps the key from the control.
        if (Key == 0) return;
    }
    KeyDown(Key, Shift);
}

void TWinControl::DoKeyUp(uint16_t& Key, TShiftState Shift) {
    TCustomForm* form = ParentForm();
    if (form && form != this && form->KeyPreview()) {
        form->OnKeyUp(form, Key, Shift);
        if (Key == 0) return;
    }
    KeyUp(Key, Shift);
}

void TWinControl::DoKeyPress(char32_t& Key) {
    TCustomForm* form = ParentForm();
    if (form && form != this && form->KeyPreview()) {
        form->OnKeyPress(form, Key);
        if (Key == 0) return;
    }
    KeyPress(Key);
}

void TWinControl::KeyDown(uint16_t& Key, TShiftState Shift) { OnKeyDown(this, Key, Shift); }

void TWinControl::KeyUp(uint16_t& Key, TShiftState Shift) { OnKeyUp(this, Key, Shift); }

void TWinControl::KeyPress(char32_t& Key) { OnKeyPress(this, Key); }

// Each code point goes through DoKeyPress, with the form's preview first. A handler may replace
// it, or set it to 0 to drop it, so a handler that drops digits turns "a1b" into "ab". If a
// handler throws, the rest of the text is dropped and what was kept so far is returned.
std::string TWinControl::FilterTypedText(const std::string& Text) {
    std::string out;
    size_t pos = 0;
    while (pos < Text.size()) {
        char32_t c = NextCodePoint(Text, pos);
        // Line breaks of pasted text reach single-line controls as nothing; the
        // multi-line ones keep them without asking KeyPress (they are no typed keys).
        if (c == '\r' || c == '\n') {
            out += static_cast<char>(c);
            continue;
        }
        char32_t k = c;
        if (!SafeCall([&] { DoKeyPress(k); })) break;
        if (k != 0) out += CodePointToUtf8(k);
    }
    return out;
}

void TWinControl::DoEnter() { OnEnter(this); }
void TWinControl::DoExit() { OnExit(this); }

void TWinControl::DeclareProperties(TPropertyDecl<TWinControl>& d) {
    d.Property("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder).Default(-1);
    d.Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(false);
    d.Property("DoubleBuffered", &TWinControl::DoubleBuffered, &TWinControl::SetDoubleBuffered).Default(false);
    d.Event("OnEnter", &TWinControl::OnEnter);
    d.Event("OnExit", &TWinControl::OnExit);
    d.Event("OnKeyDown", &TWinControl::OnKeyDown);
    d.Event("OnKeyUp", &TWinControl::OnKeyUp);
    d.Event("OnKeyPress", &TWinControl::OnKeyPress);
}

// --- TMouse ------------------------------------------------------------------------------

TMouse* Mouse() {
    // One shared instance, created on first use.
    static TMouse mouse;
    return &mouse;
}

TPoint TMouse::CursorPos() const {
    const QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}

void TMouse::SetCursorPos(TPoint Value) { QCursor::setPos(Value.X, Value.Y); }

// The old control's widget lets the mouse go before the new one grabs it. Null only releases the
// mouse, and a control without a widget is recorded without a grab.
void TMouse::SetCapture(TControl* Value) {
    if (FCapture == Value) return;
    if (QWidget* w = WidgetOf(FCapture)) w->releaseMouse();
    FCapture = Value;
    if (QWidget* w = WidgetOf(Value)) w->grabMouse();
}
