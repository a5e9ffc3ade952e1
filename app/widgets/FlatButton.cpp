// The flat button: state machine, grouping, derived colours and painting.
#include "app/widgets/FlatButton.h"

#include "app/widgets/HSLUtils.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"

#include <algorithm>

ROVE_IMPLEMENT_CLASS(TFlatButton)

const TTypeInfo* FlatTransparentModeTypeInfo() {
    // Built on the first call and returned by address, so every caller shares one TTypeInfo for
    // TTransparentMode.
    static const TTypeInfo info =
        TTypeInfo::EnumerationFromList("TTransparentMode", "tmAlways, tmNotFocused, tmNone");
    return &info;
}

// --- Derived colours ------------------------------------------------------------------------
namespace {
// Works in HSL on the face colour, keeping its hue and saturation. Lightness is first raised by
// 10, then raised by Percent (capped at 100) or lowered by Percent (floored at 0). Example:
// lightness 50 with Percent 10 gives 70 when lightening and 50 when darkening. A Percent of 0
// returns Old, so the colour already held is kept.
TColor AdvColor(TColor Face, TColor Old, int Percent, bool Lighten) {
    if (Percent == 0) return Old;
    int h, s, l;
    RGBtoHSLRange(ColorToRGB(Face), h, s, l);
    l += 10;
    l = Lighten ? std::min(l + Percent, 100) : std::max(l - Percent, 0);
    return HSLRangeToRGB(h, s, l);
}
}  // namespace

TColor LightenFlatColor(TColor Face, TColor Old, int Percent) { return AdvColor(Face, Old, Percent, true); }
TColor DarkenFlatColor(TColor Face, TColor Old, int Percent) { return AdvColor(Face, Old, Percent, false); }

// --- The shared tracking timer ---------------------------------------------------------------
// One timer for all buttons, created with the first and freed with the last; it points at
// the button the mouse is over and asks every 100 ms whether it still is.
namespace {
struct TTracking {
    // Number of live buttons; the timer exists only while this is above zero.
    int Buttons = 0;
    TTimer* Timer = nullptr;
    TFlatButton* Current = nullptr;    // the button the mouse is over
    // The button each tick checks; it is null whenever the timer is stopped through StopTimer.
    TFlatButton* TimerTarget = nullptr;
    TFlatButton* Entered = nullptr;    // the window layer's last enter without a leave
    // Optional callback that names the control under the cursor; when it is empty, Entered is used
    // instead.
    TFlatButton::TCursorControlSource Source;
};
TTracking& Tracking() {
    static TTracking t;
    return t;
}
// Answers from Source when it is set, otherwise from the button whose MouseEnter has not yet been
// followed by a MouseLeave.
TControl* ControlUnderCursor() {
    TTracking& t = Tracking();
    if (t.Source) return t.Source();
    return t.Entered;
}

void StopTimer() {
    TTracking& t = Tracking();
    if (t.Timer) t.Timer->SetEnabled(false);
    t.TimerTarget = nullptr;
}
void StartTimer(TFlatButton* target) {
    TTracking& t = Tracking();
    // Before the first button exists there is no timer, so nothing is targeted.
    if (!t.Timer) return;
    t.Timer->SetEnabled(false);
    t.TimerTarget = target;
    t.Timer->SetEnabled(true);
}
}  // namespace

void TFlatButton::SetCursorControlSource(TCursorControlSource Source) { Tracking().Source = std::move(Source); }
TFlatButton* TFlatButton::CurrentButton() { return Tracking().Current; }
bool TFlatButton::TrackingTimerActive() {
    const TTracking& t = Tracking();
    // True only while a timer exists, is enabled and has a target.
    return t.Timer && t.Timer->Enabled() && t.TimerTarget;
}

// On each 100 ms tick, if the cursor is no longer over the target, TrackingLeave removes the
// hover, stops the timer and clears Current. TrackingLeave returns early during a drag, so the
// timer keeps checking the same button until the drag ends.
void TFlatButton::TrackingTimerTick() {
    TTracking& t = Tracking();
    TFlatButton* target = t.TimerTarget;
    if (!target) return;
    if (ControlUnderCursor() != target) target->TrackingLeave();
}

// --- Construction ------------------------------------------------------------------------------
TFlatButton::TFlatButton(TComponent* AOwner)
    : TCustomControl(AOwner),
      FColorFocused(RGB(235, 234, 225)),
      FColorDown(RGB(217, 214, 197)),
      FColorBorder(RGB(160, 150, 131)),
      FColorHighLight(RGB(255, 255, 255)),
      FColorShadow(RGB(0, 0, 0)),
      FGlyph(std::make_unique<TBitmap>()) {
    TTracking& t = Tracking();
    // The first button creates the shared timer, stopped and set to 100 ms; later buttons reuse
    // it.
    if (t.Buttons++ == 0) {
        t.Timer = new TTimer(nullptr);
        t.Timer->SetInterval(100);
        t.Timer->SetEnabled(false);
        t.Timer->OnTimer = [](TObject*) { TFlatButton::TrackingTimerTick(); };
    }
    CreatePaintedPeer();
    SetBounds(0, 0, 25, 25);
    SetColor(RGB(235, 234, 225));
    SetParentFont(true);
    SetParentColor(true);
    SetTabStop(false);
    // Changes made directly through the Glyph bitmap also recount the images and repaint.
    FGlyph->OnChange = [this](TObject*) { GlyphChanged(); };
}

TFlatButton::~TFlatButton() {
    TTracking& t = Tracking();
    // Every shared pointer to this button is cleared before it goes, so no later tick or hover
    // reaches a destroyed button. The last button frees the timer.
    if (t.TimerTarget == this) StopTimer();
    if (t.Current == this) t.Current = nullptr;
    if (t.Entered == this) t.Entered = nullptr;
    if (--t.Buttons == 0) {
        delete t.Timer;
        t.Timer = nullptr;
        t.TimerTarget = nullptr;
    }
}

void TFlatButton::Loaded() {
    inherited::Loaded();
    Invalidate();
}

// --- Properties ------------------------------------------------------------------------------
void TFlatButton::SetTransparentMode(TFlatTransparentMode Value) {
    if (Value == FTransparentMode) return;
    FTransparentMode = Value;
    Invalidate();
}

void TFlatButton::SetDefault(bool Value) {
    if (Value == FDefault) return;
    FDefault = Value;
    Invalidate();
}

void TFlatButton::SetAllowAllUp(bool Value) {
    if (Value == FAllowAllUp) return;
    FAllowAllUp = Value;
    // ButtonPressed copies the sender's AllowAllUp, so broadcasting hands the new value to the
    // whole group.
    BroadcastPressed();
}

void TFlatButton::SetColorField(TColor& Field, TColor Value) {
    if (Field == Value) return;
    Field = Value;
    Invalidate();
}
void TFlatButton::SetColorFocused(TColor Value) { SetColorField(FColorFocused, Value); }
void TFlatButton::SetColorDown(TColor Value) { SetColorField(FColorDown, Value); }
void TFlatButton::SetColorBorder(TColor Value) { SetColorField(FColorBorder, Value); }
void TFlatButton::SetColorHighLight(TColor Value) { SetColorField(FColorHighLight, Value); }
void TFlatButton::SetColorShadow(TColor Value) { SetColorField(FColorShadow, Value); }

void TFlatButton::SetAdvColorFocused(int Value) {
    FAdvColorFocused = std::clamp(Value, 0, 100);
    CalcAdvColors();
}
void TFlatButton::SetAdvColorDown(int Value) {
    FAdvColorDown = std::clamp(Value, 0, 100);
    CalcAdvColors();
}
void TFlatButton::SetAdvColorBorder(int Value) {
    FAdvColorBorder = std::clamp(Value, 0, 100);
    CalcAdvColors();
}

void TFlatButton::SetUseAdvColors(bool Value) {
    if (Value == FUseAdvColors) return;
    FUseAdvColors = Value;
    // Turning derived colours on makes the button take its parent's colour and derives the three
    // colours from it. Turning them off clears ParentColor but keeps the colours last derived,
    // because CalcAdvColors returns at once.
    SetParentColor(Value);
    CalcAdvColors();
    Invalidate();
}

// focused, down and border colours from the face colour, when UseAdvColors is on
void TFlatButton::CalcAdvColors() {
    // Each colour is recomputed from the current face Color(); a percent of 0 keeps that colour's
    // present value.
    if (!FUseAdvColors) return;
    FColorFocused = LightenFlatColor(Color(), FColorFocused, FAdvColorFocused);
    FColorDown = DarkenFlatColor(Color(), FColorDown, FAdvColorDown);
    FColorBorder = DarkenFlatColor(Color(), FColorBorder, FAdvColorBorder);
    Invalidate();
}

void TFlatButton::ParentColorChanged() {
    inherited::ParentColorChanged();
    if (!FUseAdvColors) return;
    // With derived colours on, a parent colour change reasserts ParentColor and derives the three
    // colours again from the new face colour.
    SetParentColor(true);
    CalcAdvColors();
}

void TFlatButton::SysColorChanged() {
    if (!FUseAdvColors) return;
    SetParentColor(true);
    CalcAdvColors();
}

void TFlatButton::SetGroupIndex(int Value) {
    if (Value == FGroupIndex) return;
    FGroupIndex = Value;
    BroadcastPressed();
}

// Down: only within a group; releasing needs AllowAllUp; becoming down releases the others.
void TFlatButton::SetDown(bool Value) {
    // Example, group 1 with A down and AllowAllUp false: SetDown(false) on A stops at the FDown
    // check, so A stays down. SetDown(true) on B sets B down, and BroadcastPressed then releases
    // A. Becoming down repaints only when the state was up.
    if (FGroupIndex == 0) Value = false;
    if (Value == FDown) return;
    if (FDown && !FAllowAllUp) return;
    FDown = Value;
    if (Value) {
        if (FState == fbsUp) Invalidate();
        FState = fbsExclusive;
        BroadcastPressed();
    } else {
        FState = fbsUp;
        Invalidate();
    }
}

void TFlatButton::BroadcastPressed() {
    TWinControl* parent = Parent();
    // Without a parent, or with GroupIndex 0, nothing is told. Otherwise every TFlatButton under
    // the same parent gets the call, this one included, and ButtonPressed ignores it there.
    if (!parent || FGroupIndex == 0) return;
    for (int i = 0; i < parent->ControlCount(); ++i)
        if (auto* other = dynamic_cast<TFlatButton*>(parent->Controls(i)))
            other->ButtonPressed(FGroupIndex, this);
}

void TFlatButton::ButtonPressed(int Group, TFlatButton* Sender) {
    // Buttons in other groups ignore the call. The receiver releases itself only when the sender
    // is now down and the receiver was down too. In every case it takes the sender's AllowAllUp,
    // so the whole group shares one value.
    if (Group != FGroupIndex || Sender == this) return;
    if (Sender->Down() && FDown) {
        FDown = false;
        FState = fbsUp;
        Invalidate();
    }
    FAllowAllUp = Sender->AllowAllUp();
}

void TFlatButton::SetGlyph(TBitmap* Value) {
    if (Value) FGlyph->Assign(*Value);
    else FGlyph->SetSize(0, 0);
    GlyphChanged();
}

// a strip whose width is a multiple of its height holds width / height images (at most 4)
void TFlatButton::GlyphChanged() {
    const int w = FGlyph->Width(), h = FGlyph->Height();
    if (!FGlyph->Empty() && h > 0 && w % h == 0) {
        const int n = w / h;
        // Example: a 64×16 strip gives 4 images. An 80×16 strip would give 5, which is over the
        // limit, so it counts as 1. A 50×16 strip is not a whole multiple and leaves NumGlyphs
        // unchanged.
        SetNumGlyphs(n > 4 ? 1 : n);
    }
    Invalidate();
}

void TFlatButton::SetNumGlyphs(int Value) {
    // Counts outside 1 to 4 are ignored, and the old count stays.
    if (Value < 1 || Value > 4 || Value == FNumGlyphs) return;
    FNumGlyphs = Value;
    Invalidate();
}

void TFlatButton::SetLayout(TButtonLayout Value) {
    if (Value == FLayout) return;
    FLayout = Value;
    Invalidate();
}

void TFlatButton::SetMargin(int Value) {
    // -1 is the lowest margin accepted; smaller values are ignored.
    if (Value < -1 || Value == FMargin) return;
    FMargin = Value;
    Invalidate();
}

void TFlatButton::SetSpacing(int Value) {
    if (Value == FSpacing) return;
    FSpacing = Value;
    Invalidate();
}

void TFlatButton::SetEnabled(bool Value) {
    // The change is tested before the inherited call, because Enabled() reports the new value
    // afterwards. Disabling drops the hover and detaches this button from the timer and from
    // Current. Re-enabling restores the exclusive or up state from FDown and rechecks whether the
    // cursor is over the button.
    const bool changed = Value != Enabled();
    inherited::SetEnabled(Value);
    if (!changed) return;
    if (!Value) {
        FState = fbsDisabled;
        FMouseInControl = false;
        TTracking& t = Tracking();
        if (t.TimerTarget == this) StopTimer();
        if (t.Current == this) t.Current = nullptr;
    } else {
        FState = (FDown && FGroupIndex != 0) ? fbsExclusive : fbsUp;
        UpdateTracking();
    }
    Invalidate();
}

void TFlatButton::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    const bool changed = ALeft != Left() || ATop != Top() || AWidth != Width() || AHeight != Height();
    inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
    // Moving or resizing repaints only a see-through button (any mode other than tmNone), since it
    // draws over what lies beneath it.
    if (changed && FTransparentMode != tmNone) Invalidate();
}

// --- Mouse tracking ----------------------------------------------------------------------------
void TFlatButton::MouseEnter() {
    inherited::MouseEnter();
    // Recording Entered lets ControlUnderCursor work when no Source is set.
    Tracking().Entered = this;
    HoverFromCursor();
}

void TFlatButton::MouseLeave() {
    inherited::MouseLeave();
    TTracking& t = Tracking();
    if (t.Entered == this) t.Entered = nullptr;
    TrackingLeave();
}

void TFlatButton::TrackingEnter() {
    if (!Enabled() || FMouseInControl) return;
    FMouseInControl = true;
    Invalidate();
}

void TFlatButton::TrackingLeave() {
    // Returns early while dragging, so pressing the button and sliding off keeps the hover look
    // until MouseUp.
    if (!Enabled() || !FMouseInControl || FDragging) return;
    FMouseInControl = false;
    TTracking& t = Tracking();
    if (t.TimerTarget == this) StopTimer();
    if (t.Current == this) t.Current = nullptr;
    Invalidate();
}

// Brings FMouseInControl into line with the cursor, calling enter or leave only when the two
// disagree.
void TFlatButton::UpdateTracking() {
    if (!Enabled()) return;
    const bool inside = ControlUnderCursor() == this;
    if (inside == FMouseInControl) return;
    if (inside) TrackingEnter();
    else TrackingLeave();
}

void TFlatButton::HoverFromCursor() {
    TTracking& t = Tracking();
    // The previous Current is told to leave first. With no active form the call stops there, so no
    // button gains the hover. Otherwise this button becomes Current, the timer targets it, and it
    // shows the hover.
    if (t.Current == this || ControlUnderCursor() != this) return;
    if (t.Current) t.Current->TrackingLeave();
    if (!Screen->ActiveForm()) return;
    t.Current = this;
    StartTimer(this);
    TrackingEnter();
}

void TFlatButton::DoEnter() {
    inherited::DoEnter();
    // Keyboard focus shows the hover look without the mouse; losing focus goes through the normal
    // leave.
    FMouseInControl = true;
    Invalidate();
}

void TFlatButton::DoExit() {
    inherited::DoExit();
    TrackingLeave();
}

// --- Pressing and clicking ---------------------------------------------------------------------
void TFlatButton::StateChanged(TFlatButtonState NewState) {
    if (NewState == FState) return;
    FState = NewState;
    Invalidate();
}

void TFlatButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    inherited::MouseDown(Button, Shift, X, Y);
    // A left press on an enabled button shows it pressed (unless it is already down) and starts a
    // drag that MouseUp ends.
    if (Button != mbLeft || !Enabled()) return;
    if (!FDown) StateChanged(fbsDown);
    FDragging = true;
    if (CanFocus()) SetFocus();
}

void TFlatButton::MouseMove(TShiftState Shift, int X, int Y) {
    inherited::MouseMove(Shift, X, Y);
    HoverFromCursor();
    // During a drag the look follows the pointer. Inside the client area it shows down; outside it
    // shows up. A button that is already down stays exclusive either way.
    if (!FDragging) return;
    TFlatButtonState state = FDown ? fbsExclusive : fbsUp;
    if (ClientRect().Contains({X, Y})) state = FDown ? fbsExclusive : fbsDown;
    StateChanged(state);
}

void TFlatButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    inherited::MouseUp(Button, Shift, X, Y);
    if (!FDragging || Button != mbLeft) return;
    FDragging = false;
    // A release outside the client area cancels: there is no click and the hover is dropped.
    // Inside, a plain button returns to up and clicks. A grouped button toggles through SetDown
    // and then clicks. Example: A is down with AllowAllUp false, and a click on A leaves it down
    // but still fires Click.
    const bool doClick = ClientRect().Contains({X, Y});
    if (FGroupIndex == 0) {
        FState = fbsUp;
        FMouseInControl = false;
        if (doClick) Invalidate();
    } else if (doClick) {
        SetDown(!FDown);
    } else if (FDown) {
        FState = fbsExclusive;
        Invalidate();
    }
    if (doClick) Click();
    else TrackingLeave();
    // Syncs the hover with the cursor again after the release, since the plain-button branch
    // cleared FMouseInControl.
    UpdateTracking();
}

void TFlatButton::Click() {
    // The owning form receives ModalResult before OnClick runs, so a modal form gets this button's
    // result.
    if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(FModalResult);
    inherited::Click();
}

void TFlatButton::DblClick() {
    // A double-click is passed on only while the button is down.
    if (FDown) inherited::DblClick();
}

void TFlatButton::KeyDown(uint16_t& Key, TShiftState Shift) {
    inherited::KeyDown(Key, Shift);
    // Space shows a press: a grouped button goes down through SetDown, and a plain one only
    // changes its look. No click is fired here. KeyUp releases the button the same way, and
    // SetDown(false) there still needs AllowAllUp.
    if (Key != VK_SPACE) return;
    if (FGroupIndex != 0) SetDown(true);
    else FState = fbsDown;
    Invalidate();
}

void TFlatButton::KeyUp(uint16_t& Key, TShiftState Shift) {
    inherited::KeyUp(Key, Shift);
    if (Key != VK_SPACE) return;
    if (FGroupIndex != 0) SetDown(false);
    else FState = fbsUp;
    Invalidate();
}

bool TFlatButton::DialogChar(char32_t Key) {
    // An accelerator key that matches the caption, on an enabled button, puts a grouped button
    // down first, then clicks it and reports the key as handled.
    if (!IsAccelChar(Key, Caption()) || !Enabled()) return false;
    if (FGroupIndex != 0) SetDown(true);
    Click();
    return true;
}

// --- Painting ----------------------------------------------------------------------------------
void TFlatButton::Paint() { PaintTo(Canvas()); }

// placement, state correction, background, border, glyph, caption
void TFlatButton::PaintTo(TCanvas* Target) {
    const TRect client = ClientRect();
    const bool hasGlyph = !FGlyph->Empty();
    // Each image is the strip width divided by NumGlyphs. Example: 4 images in a 64-pixel strip
    // are 16 wide, so image 2 starts at x 32.
    const int imageWidth = hasGlyph ? FGlyph->Width() / FNumGlyphs : 0;
    const TSize glyphSize = hasGlyph ? TSize{imageWidth, FGlyph->Height()} : TSize{};
    const bool pressed = FState == fbsDown || FState == fbsExclusive;

    // The caption is measured and drawn in the control's font on the target itself, so the
    // off-screen copy shows the same text as the screen.
    Target->SetFont(*Font());
    const std::string caption = Caption();
    const TSize textSize = caption.empty() ? TSize{} : Target->TextExtent(caption);
    // The pressed states shift the glyph and the text one pixel right and one pixel down.
    const TButtonPlacement place = CalcButtonLayout(client, pressed ? TPoint{1, 1} : TPoint{},
                                                    glyphSize, textSize, FLayout, FMargin, FSpacing);

    // Painting also makes the state agree with Enabled(). A disabled button shows fbsDisabled and
    // ends any drag, and an enabled one leaves fbsDisabled for exclusive or up.
    if (!Enabled()) {
        FState = fbsDisabled;
        FDragging = false;
    } else if (FState == fbsDisabled) {
        FState = (FDown && FGroupIndex != 0) ? fbsExclusive : fbsUp;
    }

    // Opaque buttons paint into a bitmap and copy it; a transparent one draws straight over
    // what its parent painted beneath it.
    const bool showParent = FTransparentMode == tmAlways ||
                            (FTransparentMode == tmNotFocused && !FMouseInControl);
    // The copy has the screen's pixels (two per unit each way on a screen scaled by 2), so
    // the caption is as sharp as on the window.
    TBitmap offscreen;
    offscreen.SetPixelRatio(Target->PixelRatio());
    if (!showParent) offscreen.SetSize(client.Width(), client.Height());
    TCanvas* c = showParent ? Target : offscreen.Canvas();
    if (!showParent) c->SetFont(*Font());

    if (!showParent) {
        TColor fill = Color();
        // With the hover, both up and exclusive fill with ColorFocused. A down button, and an
        // exclusive one without the hover, fill with ColorDown.
        switch (FState) {
            case fbsUp: fill = FMouseInControl ? FColorFocused : Color(); break;
            case fbsDisabled: fill = Color(); break;
            case fbsDown: fill = FColorDown; break;
            case fbsExclusive: fill = FMouseInControl ? FColorFocused : FColorDown; break;
        }
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(fill);
        c->FillRect(client);
    }

    TRect frame = client;
    // A disabled button gets a flat border-coloured frame, and the pressed states swap shadow and
    // highlight so they look sunk. An up button with the hover looks raised. A Default button
    // without the hover gets a 2-pixel border.
    switch (FState) {
        case fbsDisabled: Frame3D(c, frame, FColorBorder, FColorBorder, 1); break;
        case fbsDown:
        case fbsExclusive: Frame3D(c, frame, FColorShadow, FColorHighLight, 1); break;
        case fbsUp:
            if (FMouseInControl) Frame3D(c, frame, FColorHighLight, FColorShadow, 1);
            else if (FDefault) Frame3D(c, frame, FColorBorder, FColorBorder, 2);
            else Frame3D(c, frame, FColorBorder, FColorBorder, 1);
            break;
    }

    if (hasGlyph) {
        int index = 0;
        switch (FState) {
            case fbsUp: index = 0; break;
            case fbsDisabled: index = 1; break;
            case fbsDown: index = 2; break;
            case fbsExclusive: index = 3; break;
        }
        // Images by state: 0 up, 1 disabled, 2 down, 3 exclusive. A state whose image is not in
        // the strip falls back to image 0; for example, with 2 images the down state draws the up
        // image.
        if (index >= FNumGlyphs) index = 0;
        const TRect source = Bounds(index * imageWidth, 0, imageWidth, FGlyph->Height());
        const TColor clear = FGlyph->TransparentColor();
        // With a single image, the disabled look is an embossed copy drawn with the button face
        // colour as its transparent colour.
        if (FNumGlyphs == 1 && FState == fbsDisabled) {
            TBitmap embossed = CreateEmbossedGlyph(FGlyph.get(), source, clear);
            DrawGlyph(c, &embossed, Rect(0, 0, embossed.Width(), embossed.Height()),
                      place.GlyphPos, ColorToRGB(clBtnFace));
        } else {
            DrawGlyph(c, FGlyph.get(), source, place.GlyphPos, clear);
        }
    }

    if (!caption.empty()) DrawButtonCaption(c, caption, place.TextBounds, FState == fbsDisabled);

    // The opaque path copies the finished bitmap onto the target at 0,0; the transparent path has
    // already drawn on the target.
    if (!showParent) Target->Draw(0, 0, &offscreen);
}

// --- Published properties ------------------------------------------------------------------------
void TFlatButton::DeclareProperties(TPropertyDecl<TFlatButton>& d) {
    // Caption and Color are stored only when IsCaptionStored and IsColorStoredHere allow it. The
    // colour defaults match the constructor's values, so colours left unchanged are not written
    // out.
    d.Property("Caption", &TControl::Caption, &TControl::SetCaption).Stored(&TFlatButton::IsCaptionStored);
    d.Property("TransparentMode", &TFlatButton::TransparentMode, &TFlatButton::SetTransparentMode).Default(tmNone);
    d.Property("Default", &TFlatButton::Default, &TFlatButton::SetDefault).Default(false);
    d.Property("AllowAllUp", &TFlatButton::AllowAllUp, &TFlatButton::SetAllowAllUp).Default(false);
    d.Property("Color", ColorTypeInfo(), &TFlatButton::Color, &TFlatButton::SetColor)
        .Default(RGB(235, 234, 225))
        .Stored(&TFlatButton::IsColorStoredHere);
    d.Property("ColorFocused", ColorTypeInfo(), &TFlatButton::ColorFocused, &TFlatButton::SetColorFocused)
        .Default(RGB(235, 234, 225));
    d.Property("ColorDown", ColorTypeInfo(), &TFlatButton::ColorDown, &TFlatButton::SetColorDown)
        .Default(RGB(217, 214, 197));
    d.Property("ColorBorder", ColorTypeInfo(), &TFlatButton::ColorBorder, &TFlatButton::SetColorBorder)
        .Default(RGB(160, 150, 131));
    d.Property("ColorHighLight", ColorTypeInfo(), &TFlatButton::ColorHighLight, &TFlatButton::SetColorHighLight)
        .Default(RGB(255, 255, 255));
    d.Property("ColorShadow", ColorTypeInfo(), &TFlatButton::ColorShadow, &TFlatButton::SetColorShadow)
        .Default(RGB(0, 0, 0));
    d.Property("AdvColorFocused", &TFlatButton::AdvColorFocused, &TFlatButton::SetAdvColorFocused).Default(10);
    d.Property("AdvColorDown", &TFlatButton::AdvColorDown, &TFlatButton::SetAdvColorDown).Default(10);
    d.Property("AdvColorBorder", &TFlatButton::AdvColorBorder, &TFlatButton::SetAdvColorBorder).Default(50);
    d.Property("UseAdvColors", &TFlatButton::UseAdvColors, &TFlatButton::SetUseAdvColors).Default(false);
    d.Property("GroupIndex", &TFlatButton::GroupIndex, &TFlatButton::SetGroupIndex).Default(0);
    d.Property("Down", &TFlatButton::Down, &TFlatButton::SetDown).Default(false);
    d.Property("Glyph", &TFlatButton::Glyph, &TFlatButton::SetGlyph);
    d.Property("NumGlyphs", &TFlatButton::NumGlyphs, &TFlatButton::SetNumGlyphs).Default(1);
    d.Property("Layout", &TFlatButton::Layout, &TFlatButton::SetLayout).Default(blGlyphTop);
    d.Property("Margin", &TFlatButton::Margin, &TFlatButton::SetMargin).Default(-1);
    d.Property("Spacing", &TFlatButton::Spacing, &TFlatButton::SetSpacing).Default(4);
    d.Property("ModalResult", &TFlatButton::ModalResult, &TFlatButton::SetModalResult).Default(0);
    d.Property("TabStop", &TFlatButton::TabStop, &TFlatButton::SetTabStop).Default(false);
}

// Registers TFlatButton by its class so the framework can create it by class name.
void RegisterClinicWidgets() { RegisterClasses({TFlatButton::StaticClass()}); }
