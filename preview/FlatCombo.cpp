// The flat combo boxes.
#include "preview/FlatCombo.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/rtl/Settings.h"
#include "platform/ui/Forms.h"
#include "platform/ui/QtPeer.h"
#include "platform/ui/ScreenFonts.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>

ROVE_IMPLEMENT_CLASS(TfrxCustomComboBox)
ROVE_IMPLEMENT_CLASS(TfrxComboBox)
ROVE_IMPLEMENT_CLASS(TfrxComboEdit)
ROVE_IMPLEMENT_CLASS(TfrxFontPreview)
ROVE_IMPLEMENT_CLASS(TfrxFontComboBox)

namespace {
// Halves rounded to the nearest integer, ties to even (as the arrow placement needs).
int HalfRounded(int Value) { return static_cast<int>(std::nearbyint(Value / 2.0)); }
}  // namespace

// The field starts after the indent plus three pixels and ends seven pixels before the button,
// both sizes clamped at zero. With Width 100, Height 21, ButtonWidth 16 and TextIndent 16: left
// 19, right 19 + 61 = 80, top 3, bottom 18.
TRect frxComboEditRect(int Width, int Height, int ButtonWidth, int TextIndent) {
    const int left = TextIndent + 3;
    return TRect{left, 3, left + std::max(0, Width - ButtonWidth - 7 - TextIndent), 3 + std::max(0, Height - 6)};
}

// The button keeps a two-pixel margin on each side. With Width 100, Height 21 and ButtonWidth 16
// it spans x 82 to 98 and y 2 to 19.
TRect frxComboButtonRect(int Width, int Height, int ButtonWidth) {
    return TRect{Width - ButtonWidth - 2, 2, Width - 2, Height - 2};
}

// The origin centres the five-pixel arrow in the button. With Width 100, Height 21 and ButtonWidth
// 16: x = 8 + 80 = 88. For y, 17 / 2 = 8.5 rounds to even 8, giving 9.
TPoint frxComboArrowOrigin(int Width, int Height, int ButtonWidth) {
    return TPoint{HalfRounded(ButtonWidth) + Width - ButtonWidth - 4, HalfRounded(Height - 4) + 1};
}

TfrxDropListPlacement frxDropListPlacement(TRect ControlScreen, int ListWidth, int ItemHeight, int ItemCount,
                                           int DropDownCount, int FontHeight, int ScreenHeight) {
    TfrxDropListPlacement p;
    // A ListWidth of zero or less makes the list one pixel narrower than the control.
    p.Width = ListWidth > 0 ? ListWidth : ControlScreen.Width() - 1;
    // With no items or no DropDownCount the list is still one row high. Otherwise it shows at most
    // DropDownCount rows plus four pixels of frame. With ItemHeight 13, 20 items and DropDownCount
    // 8: 13 * 8 + 4 = 108.
    if (DropDownCount <= 0 || ItemCount <= 0) p.Height = ItemHeight + 4;
    else p.Height = ItemHeight * std::min(ItemCount, DropDownCount) + 4;
    p.Top = ControlScreen.Bottom;
    // The test uses the control's top plus the font height, not its bottom. With Top 700,
    // FontHeight 13, height 108 and ScreenHeight 768: 700 + 13 + 108 + 6 = 827 > 768, so the list
    // opens upward at Top 590.
    if (ControlScreen.Top + FontHeight + p.Height + 6 > ScreenHeight) {
        // Opens above the control, two pixels up.
        p.DroppedUp = true;
        p.Top = ControlScreen.Top - p.Height - 2;
    }
    return p;
}

// --- TfrxCustomComboBox ----------------------------------------------------------------------

TfrxCustomComboBox::TfrxCustomComboBox(TComponent* AOwner) : TCustomComboBox(AOwner) {
    SetWidth(100);
}

// The box counts as active if any one of these holds: the list is open, the box has focus, or the
// mouse is inside it.
bool TfrxCustomComboBox::Active() const { return DroppedDown() || Focused() || FMouseInControl; }

// An open list wins over focus or hover, so it gives Pressed rather than Hot.
TfrxComboLook TfrxCustomComboBox::Look() const {
    if (!Active()) return TfrxComboLook::Normal;
    return DroppedDown() ? TfrxComboLook::Pressed : TfrxComboLook::Hot;
}

// This always succeeds; the field is the one EditRect reports.
bool TfrxCustomComboBox::EditFieldRect(TRect& Rect) const {
    Rect = EditRect();
    return true;
}

// The flat look: the indent with the descendant's picture, the frame and the arrow button
// in the control's state; a box without an edit field shows its text itself.
void TfrxCustomComboBox::PaintFace() {
    TCanvas* c = Canvas();
    const int w = Width();
    const int h = Height();
    c->Brush()->SetStyle(bsSolid);
    // A disabled box shows only a flat face, a window-colour frame and an unshifted arrow. It
    // draws no indent image, no text, no sunken edge and no raised button.
    if (!Enabled()) {
        c->Brush()->SetColor(clBtnFace);
        c->FillRect(Rect(0, 0, w, h));
        c->Brush()->SetColor(clWindow);
        c->FrameRect(Rect(2, 2, w - 2, h - 2));
        DrawArrow(c, 0);
        return;
    }
    c->Brush()->SetColor(clWindow);
    // The window colour fills the field only up to the button, which DrawButton paints afterwards.
    c->FillRect(Rect(2, 2, w - FButtonWidth - 2, h - 2));
    const TRect indent = Rect(3, 3, FTextIndent + 3, h - 3);
    // The indent is the hook where a descendant draws its picture; the font box puts the TrueType
    // mark there.
    DrawImage(c, indent);
    // Only the styles without an editor widget draw their text here.
    if (Style() != csDropDown && Style() != csSimple) {
        // No edit field: the text stands where the field would.
        const TRect r = EditRect();
        // The highlight appears only while the box has focus with its list closed; an open list
        // shows the selection itself.
        const bool selected = Focused() && !DroppedDown();
        c->Brush()->SetColor(selected ? clHighlight : clWindow);
        c->FillRect(r);
        c->Font()->SetColor(selected ? clHighlightText : clWindowText);
        c->Brush()->SetStyle(bsClear);
        // The height of "Wg" covers both ascenders and descenders, so the text is centred
        // vertically. TextRect clips it to the field.
        c->TextRect(r, r.Left + 1, r.Top + (r.Height() - c->TextHeight("Wg")) / 2, Text());
        c->Brush()->SetStyle(bsSolid);
    }
    // The frame and button are drawn last, so they stand over the field and the text.
    const TfrxComboLook look = Look();
    DrawFrame(c, look != TfrxComboLook::Normal);
    DrawButton(c, look);
}

// A button-face frame just inside the window, a window-colour frame inside that stopping
// before the button, and around all a sunken edge (active) or a button-face frame.
void TfrxCustomComboBox::DrawFrame(TCanvas* Canvas, bool IsActive) {
    const int w = Width();
    const int h = Height();
    Canvas->Brush()->SetColor(clBtnFace);
    Canvas->FrameRect(Rect(1, 1, w - 1, h - 1));
    Canvas->Brush()->SetColor(clWindow);
    // This inner frame stops one pixel before the button's column, so it does not run under the
    // button.
    Canvas->FrameRect(Rect(2, 2, w - FButtonWidth - 1, h - 2));
    TRect outer = Rect(0, 0, w, h);
    if (IsActive) {
        DrawEdge(Canvas, outer, BDR_SUNKENOUTER, BF_RECT);
    } else {
        Canvas->Brush()->SetColor(clBtnFace);
        Canvas->FrameRect(outer);
    }
}

void TfrxCustomComboBox::DrawButton(TCanvas* Canvas, TfrxComboLook Kind) {
    const int w = Width();
    const int h = Height();
    TRect b = frxComboButtonRect(w, h, FButtonWidth);
    Canvas->Brush()->SetColor(clBtnFace);
    Canvas->FillRect(b);
    // The button starts at w - FButtonWidth - 2, so sx is the pixel column just left of it, where
    // the separator line goes.
    const int sx = w - FButtonWidth - 3;
    // The pen is set fully before any line is drawn, so no state left over from earlier painting
    // carries into the separator or the arrow.
    Canvas->Pen()->SetStyle(psSolid);
    Canvas->Pen()->SetWidth(1);
    Canvas->Pen()->SetMode(pmCopy);
    switch (Kind) {
    case TfrxComboLook::Normal:
        Canvas->Brush()->SetColor(clWindow);
        Canvas->FrameRect(b);
        // In the normal look the separator takes the window colour, so field and button read as
        // one flat surface.
        Canvas->Pen()->SetColor(clWindow);
        Canvas->MoveTo(sx, 2);
        Canvas->LineTo(sx, h - 2);
        DrawArrow(Canvas, 0);
        break;
    case TfrxComboLook::Hot:
    case TfrxComboLook::Pressed: {
        const bool pressed = Kind == TfrxComboLook::Pressed;
        // A hot button is raised and a pressed one sunken. Only the pressed button moves its arrow
        // one pixel right and down.
        DrawEdge(Canvas, b, pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
        Canvas->Pen()->SetColor(clBtnFace);
        Canvas->MoveTo(sx, 1);
        Canvas->LineTo(sx, h - 1);
        DrawArrow(Canvas, pressed ? 1 : 0);
        break;
    }
    }
}

// Three black rows of 5, 3 and 1 pixels.
void TfrxCustomComboBox::DrawArrow(TCanvas* Canvas, int Shift) {
    // LineTo leaves out its end point, so the rows run from x+k to x+4-k. That gives 5, 3 and 1
    // pixels, each row one pixel lower.
    const TPoint o = frxComboArrowOrigin(Width(), Height(), FButtonWidth);
    const int x = o.X + Shift;
    const int y = o.Y + Shift;
    Canvas->Pen()->SetColor(clBlack);
    for (int k = 0; k < 3; ++k) {
        Canvas->MoveTo(x + k, y + k);
        Canvas->LineTo(x + 5 - k, y + k);
    }
}

void TfrxCustomComboBox::PlaceDropDownList(TRect& ScreenRect) {
    // The work area's bottom stands for the screen height, so the list never opens under a
    // taskbar. The list's left edge matches the control's.
    const TfrxDropListPlacement p = PlaceDropList(Screen->WorkAreaRect().Bottom);
    ScreenRect = Rect(ClientToScreen(TPoint{0, 0}).X, p.Top, ClientToScreen(TPoint{0, 0}).X + p.Width, p.Top + p.Height);
}

void TfrxCustomComboBox::MouseEnter() {
    TCustomComboBox::MouseEnter();
    // This flag feeds Active; the repaint that follows switches between the normal and hot looks.
    FMouseInControl = true;
    Invalidate();
}

void TfrxCustomComboBox::MouseLeave() {
    TCustomComboBox::MouseLeave();
    FMouseInControl = false;
    Invalidate();
}

void TfrxCustomComboBox::DoEnter() {
    TCustomComboBox::DoEnter();
    Invalidate();
}

void TfrxCustomComboBox::DoExit() {
    TCustomComboBox::DoExit();
    Invalidate();
}

void TfrxCustomComboBox::DropDown() {
    TCustomComboBox::DropDown();
    Invalidate();
}

void TfrxCustomComboBox::CloseUp() {
    TCustomComboBox::CloseUp();
    Invalidate();
}

void TfrxCustomComboBox::SetEnabled(bool Value) {
    TCustomComboBox::SetEnabled(Value);
    Invalidate();
}

void TfrxCustomComboBox::SetReadOnly(bool Value) {
    // The flag is stored before the style changes, so ReadOnly reports the new value even if
    // SetStyle repaints.
    FReadOnly = Value;
    // A read-only box takes its text from the list only; one whose items are drawn by the
    // box keeps them drawn so with an edit field too.
    if (OwnerDrawnList()) SetStyle(Value ? csOwnerDrawFixed : csDropDown);
    else SetStyle(Value ? csDropDownList : csDropDown);
}

TfrxDropListPlacement TfrxCustomComboBox::PlaceDropList(int ScreenHeight) {
    // Placement works in screen coordinates. ListItemHeight sizes the rows, while ItemHeight only
    // enters the test for opening upward.
    const TPoint origin = ClientToScreen(TPoint{0, 0});
    const TRect r{origin.X, origin.Y, origin.X + Width(), origin.Y + Height()};
    // The list is as high as the rows it draws, so DropDownCount of them show whole, and
    // wide enough for its widest item, so no item is cut.
    TfrxDropListPlacement p = frxDropListPlacement(r, FListWidth, ListItemHeight(), Items()->Count(),
                                                   DropDownCount(), ItemHeight(), ScreenHeight);
    // However narrow ListWidth or the control may be, the list is never narrower than its widest
    // item.
    p.Width = std::max(p.Width, ListContentWidth());
    // The direction is kept so that DroppedUp can tell later placements, such as the font
    // sample's, which way the list opened.
    FDroppedUp = p.DroppedUp;
    return p;
}

void TfrxCustomComboBox::DeclareProperties(TPropertyDecl<TfrxCustomComboBox>& d) {
    using T = TfrxCustomComboBox;
    // A ListWidth of 0 means the list takes the control's width, as frxDropListPlacement shows.
    d.Property("ListWidth", &T::ListWidth, &T::SetListWidth).Default(0);
    d.Property("ReadOnly", &T::ReadOnly, &T::SetReadOnly).Default(false);
}

TfrxComboBox::TfrxComboBox(TComponent* AOwner) : TfrxCustomComboBox(AOwner) {}

// --- TfrxComboEdit ---------------------------------------------------------------------------

TfrxComboEdit::TfrxComboEdit(TComponent* AOwner) : TComboBox(AOwner) {
    // The button panel is owned by the box but gets its parent only in BoundsChanged. It stands
    // beside the box in the box's parent, not inside it.
    FButtonPanel = new TPanel(this);
    FButtonPanel->SetBevelOuter(bvNone);
    FButton = new TSpeedButton(this);
    FButton->SetParent(FButtonPanel);
    FButton->SetAlign(alClient);
    FButton->SetText("...");
    // The button is owned by the box, so the lambda's captured this lives at least as long as the
    // button.
    FButton->OnClick = [this](TObject* Sender) { ButtonClick(Sender); };
}

namespace {

// Keeps the edit field of a combo edit clear of its button: the text stops Width - Height - 4
// pixels after the field's start, whatever width the platform gives the field.
class TNarrowField final : public QObject {
public:
    // The filter is a Qt child of the field, so it is deleted with the field. Its margin is
    // applied once at once, then again on each resize.
    TNarrowField(QLineEdit* Field, TfrxComboEdit* Edit) : QObject(Field), FField(Field), FEdit(Edit) {
        Field->installEventFilter(this);
        Apply();
    }
    void Apply() {
        // The margin is chosen so the text ends at the wanted width. With box Width 120 and Height
        // 21, want is 95; a field 110 wide then gets a right margin of 15.
        const int want = std::max(0, FEdit->Width() - FEdit->Height() - 4);
        QMargins m = FField->textMargins();
        const int right = std::max(0, FField->width() - want);
        // An unchanged margin is left alone, so a resize that keeps the width sets nothing.
        if (m.right() == right) return;
        m.setRight(right);
        FField->setTextMargins(m);
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Watched == FField && Event->type() == QEvent::Resize) Apply();
        // Returning false lets the field still handle its own resize after the margin is adjusted.
        return false;
    }

private:
    QLineEdit* FField;
    TfrxComboEdit* FEdit;
};

// The existing filter is looked up among the field's children, so repeated bound changes reuse one
// filter instead of installing more.
TNarrowField* NarrowFieldOf(QLineEdit* Field) {
    for (QObject* o : Field->children())
        if (auto* n = dynamic_cast<TNarrowField*>(o)) return n;
    return nullptr;
}

}  // namespace

// This returns -1 when there is no Qt combo widget or no edit field. Otherwise it gives the right
// end of the visible text: field end minus the right margin, in the box's coordinates.
int TfrxComboEdit::TextRight() const {
    auto* box = WidgetAs<QComboBox>(this);
    QLineEdit* field = box ? box->lineEdit() : nullptr;
    if (!field) return -1;
    return field->x() + field->width() - field->textMargins().right();
}

// The panel is re-parented whenever the box's parent changes, because it lives in that parent.
void TfrxComboEdit::BoundsChanged(bool Resized) {
    TComboBox::BoundsChanged(Resized);
    if (!FButtonPanel) return;
    if (FButtonPanel->Parent() != Parent()) FButtonPanel->SetParent(Parent());
    // The button sits over the right end of the box, inside its frame.
    const int side = std::max(0, Height() - 4);
    // With Height 21 the button is a 17-pixel square. It starts Width - 19 pixels from the box's
    // left and two pixels below its top.
    FButtonPanel->SetBounds(Left() + Width() - Height() + 2, Top() + 2, side, side);
    // Bringing the panel to the front keeps the box, a sibling in the same parent, from covering
    // it.
    FButtonPanel->BringToFront();
    // The edit field ends before the button.
    if (auto* box = WidgetAs<QComboBox>(this); box && box->lineEdit()) {
        if (TNarrowField* n = NarrowFieldOf(box->lineEdit())) n->Apply();
        else new TNarrowField(box->lineEdit(), this);
    }
}

TBitmap* TfrxComboEdit::Glyph() const { return FButton->Glyph(); }
void TfrxComboEdit::SetGlyph(TBitmap* Value) { FButton->SetGlyph(Value); }

void TfrxComboEdit::SetButtonEnabled(bool Value) {
    // The wish is kept apart from the box's own state, so SetEnabled can combine the two. The
    // button is active only when both are true.
    FButtonEnabled = Value;
    FButton->SetEnabled(Value && Enabled());
}

std::string TfrxComboEdit::ButtonHint() const { return FButton->Hint(); }
void TfrxComboEdit::SetButtonHint(const std::string& Value) { FButton->SetHint(Value); }

void TfrxComboEdit::SetEnabled(bool Value) {
    TComboBox::SetEnabled(Value);
    // The button may not exist yet when this runs, so it is checked first.
    if (FButton) FButton->SetEnabled(Value && FButtonEnabled);
}

void TfrxComboEdit::KeyDown(uint16_t& Key, TShiftState Shift) {
    // Return and Escape go to the form's dialog handling first. When the form takes the key, it is
    // cleared so the box ignores it.
    if (Key == VK_RETURN || Key == VK_ESCAPE) {
        if (TCustomForm* form = GetParentForm(this)) {
            if (form->DialogKey(Key, this)) {
                Key = 0;
                return;
            }
        }
    }
    TComboBox::KeyDown(Key, Shift);
}

void TfrxComboEdit::ButtonClick(TObject*) {
    // The box takes focus before the handler runs, so the handler sees the box focused.
    if (CanFocus()) SetFocus();
    if (OnButtonClick) OnButtonClick(this);
}

void TfrxComboEdit::DeclareProperties(TPropertyDecl<TfrxComboEdit>& d) {
    using T = TfrxComboEdit;
    d.Property("ButtonEnabled", &T::ButtonEnabled, &T::SetButtonEnabled).Default(true);
    d.Property("ButtonHint", &T::ButtonHint, &T::SetButtonHint);
    d.Property("Glyph", &T::Glyph, &T::SetGlyph);
    d.Event("OnButtonClick", &T::OnButtonClick);
}

void frxRegisterFlatCombos() {
    // Only the three classes placed on forms are registered; the base box and the font sample
    // window are not.
    RegisterClasses({TfrxComboBox::StaticClass(), TfrxComboEdit::StaticClass(), TfrxFontComboBox::StaticClass()});
}

// --- TfrxFontList ----------------------------------------------------------------------------

void TfrxFontList::Populate(const std::vector<TfrxFontSlot>& Families, std::vector<TfrxFontSlot>& Slots) {
    // Families are sorted by name and reduced to one entry per name. After that comes a recent
    // block with FMRUCount + 1 entries at the front.
    FItems = Families;
    std::sort(FItems.begin(), FItems.end(), [](const TfrxFontSlot& a, const TfrxFontSlot& b) { return a.Name < b.Name; });
    FItems.erase(std::unique(FItems.begin(), FItems.end(),
                             [](const TfrxFontSlot& a, const TfrxFontSlot& b) { return a.Name == b.Name; }),
                 FItems.end());
    FMRUCount = -1;
    Slots.resize(MaxRecent);
    // Slots are walked from last to first, and each kept one is inserted at the front, so the
    // block keeps slot order. The search skips the block, looking only among the families. Given
    // slots [Arial, Gone, Tahoma], the block becomes [Arial, Tahoma] with FMRUCount 1. The Gone
    // slot is cleared, and the other slots stay where they were.
    for (int i = MaxRecent - 1; i >= 0; --i) {
        TfrxFontSlot& s = Slots[static_cast<size_t>(i)];
        const bool installed = !s.Name.empty() &&
            std::any_of(FItems.begin() + (FMRUCount + 1), FItems.end(), [&](const TfrxFontSlot& f) { return f.Name == s.Name; });
        if (installed) {
            // The block entry carries the slot's stored type, not the family's.
            FItems.insert(FItems.begin(), s);
            ++FMRUCount;
        } else {
            s = TfrxFontSlot{};
        }
    }
}

int TfrxFontList::Choose(int Index, std::vector<TfrxFontSlot>& Slots) {
    // An index outside the list is returned unchanged, and Slots are not touched.
    if (Index < 0 || Index >= static_cast<int>(FItems.size())) return Index;
    // The top entry is already the most recent one when a recent block exists; without a
    // block it is the first family, which is recorded like any other.
    if (Index == 0 && FMRUCount >= 0) return 0;
    const TfrxFontSlot chosen = FItems[static_cast<size_t>(Index)];
    // The first entry with that name decides the case: inside the block the entry is moved,
    // otherwise the name is new to the block.
    int first = -1;
    for (int i = 0; i < static_cast<int>(FItems.size()); ++i)
        if (FItems[static_cast<size_t>(i)].Name == chosen.Name) {
            first = i;
            break;
        }
    // A family picked from below the block gets a copy at the front and also stays among the
    // families. In a full block, the entry at MaxRecent, the oldest recent one, is dropped.
    if (first > FMRUCount) {
        FItems.insert(FItems.begin(), chosen);
        if (FMRUCount < MaxRecent - 1) ++FMRUCount;
        else FItems.erase(FItems.begin() + MaxRecent);
    } else {
        // A name already recent moves to the front. With block [A, B, C], picking C gives [C, A,
        // B], and the count stays the same.
        FItems.erase(FItems.begin() + first);
        FItems.insert(FItems.begin(), chosen);
    }
    WriteSlots(Slots);
    // The chosen font always ends up at index 0.
    return 0;
}

void TfrxFontList::WriteSlots(std::vector<TfrxFontSlot>& Slots) const {
    // The slots mirror the block in order, and the slots beyond it are emptied.
    Slots.assign(MaxRecent, TfrxFontSlot{});
    for (int i = 0; i <= FMRUCount; ++i) Slots[static_cast<size_t>(i)] = FItems[static_cast<size_t>(i)];
}

// --- TfrxFontPreview -------------------------------------------------------------------------

TfrxFontPreview::TfrxFontPreview(TComponent* AOwner) : TPopupWindow(AOwner) {
    // The sample window starts at 200 x 50 pixels and shows its fixed caption in an 18-point font.
    SetBounds(0, 0, 200, 50);
    FPanel = new TPanel(this);
    FPanel->SetParent(this);
    FPanel->SetAlign(alClient);
    FPanel->SetBevelOuter(bvNone);
    FPanel->SetBevelInner(bvNone);
    FPanel->SetBorderStyle(bsSingle);
    FPanel->SetColor(clWindow);
    FPanel->Font()->SetColor(clWindowText);
    FPanel->Font()->SetSize(18);
    FPanel->SetCaption("AaBbYy 字体");
}

void TfrxFontPreview::ShowFont(const std::string& Name) {
    // A name already shown is skipped, so repeated highlight events do not reset the font.
    if (FPanel->Font()->Name() == Name) return;
    FPanel->Font()->SetName(Name);
}

TPoint frxFontPreviewPlace(TRect ListScreen, TSize Preview, int ScreenRight, bool DroppedUp) {
    // The sample goes to the right of the list, at its top. If that would pass ScreenRight, it
    // goes to the left with a one-pixel gap. Example: list right 900, sample width 200,
    // ScreenRight 1024 puts it at list left minus 201.
    TPoint p{ListScreen.Right, ListScreen.Top};
    if (p.X + Preview.cx > ScreenRight) p.X = ListScreen.Left - Preview.cx - 1;
    // When the list opened upward, the sample's bottom is aligned with the list's bottom.
    if (DroppedUp) p.Y = ListScreen.Bottom - Preview.cy;
    return p;
}

// --- TfrxFontComboBox ------------------------------------------------------------------------

namespace {
constexpr const char* kDefaultMRUKey = "\\Software\\Brightline\\MRUFont";

// The TrueType mark: two overlapping letters T, 11 x 11, on fuchsia (transparent).
std::unique_ptr<TBitmap> MakeTrueTypeBitmap() {
    auto b = std::make_unique<TBitmap>(11, 11);
    TCanvas* c = b->Canvas();
    const TColor clear = TColor(255 | (0 << 8) | (255 << 16));
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(clear);
    c->FillRect(Rect(0, 0, 11, 11));
    // Each letter is a seven-pixel bar with a seven-pixel stem below its centre, plus one pixel
    // under each end of the bar.
    auto letter = [&](int x, int y, TColor colour) {
        for (int i = 0; i < 7; ++i) c->SetPixel(x + i, y, colour);
        for (int i = 0; i < 7; ++i) c->SetPixel(x + 3, y + i, colour);
        c->SetPixel(x, y + 1, colour);
        c->SetPixel(x + 6, y + 1, colour);
    };
    // A grey letter at the corner and a black one offset by four pixels overlap into the mark.
    letter(0, 0, TColor(0x808080));
    letter(4, 4, TColor(0x000000));
    b->SetTransparentColor(clear);
    b->SetTransparent(true);
    return b;
}
}  // namespace

TfrxFontComboBox::TfrxFontComboBox(TComponent* AOwner) : TfrxCustomComboBox(AOwner) {
    FTrueTypeBitmap = MakeTrueTypeBitmap();
    // The list's items are drawn by the box (the TrueType mark, the recent block's lines),
    // read-only or not.
    SetStyle(csOwnerDrawFixed);
    SetOwnerDrawnList(true);
    FReadOnly = true;
    // Rows are at least 12 pixels and at least one pixel taller than the mark.
    SetItemHeight(std::max(12, FTrueTypeBitmap->Height() + 1));
    SetWidth(150);
    SetTextIndent(16);
    FMRURegKey = kDefaultMRUKey;
    // The sample window exists only at run time; in the designer, every use of it is skipped.
    if (!ComponentState().Contains(csDesigning)) FFontPreview = new TfrxFontPreview(this);
    // Filled as the control is made; a form resource fills it again once loaded.
    PopulateList();
}

TfrxFontComboBox::~TfrxFontComboBox() = default;

// An empty key falls back to the default key.
void TfrxFontComboBox::SetMRURegKey(const std::string& Value) { FMRURegKey = Value.empty() ? kDefaultMRUKey : Value; }

bool TfrxFontComboBox::TrueTypeItem(int Index) const {
    const auto& items = FList.Items();
    // Type bit 4 marks TrueType, as PopulateList sets it. Any index outside the list, including
    // IndexOf's -1, counts as not TrueType.
    return Index >= 0 && Index < static_cast<int>(items.size()) && (items[static_cast<size_t>(Index)].Type & 4);
}

std::vector<TfrxFontSlot> TfrxFontComboBox::ReadSlots() {
    std::vector<TfrxFontSlot> recent(TfrxFontList::MaxRecent);
    TRegistry reg;
    // The key is created if missing. If it cannot be opened, every slot stays empty.
    if (!reg.OpenKey(FMRURegKey, true)) return recent;
    for (int i = 0; i < TfrxFontList::MaxRecent; ++i) {
        const std::string n = std::to_string(i);
        recent[static_cast<size_t>(i)].Name = reg.ReadString("Font" + n);
        // A missing type value keeps the slot's default. A value that cannot be read as an integer
        // gives 0.
        if (reg.ValueExists("FontType" + n)) {
            try {
                recent[static_cast<size_t>(i)].Type = reg.ReadInteger("FontType" + n);
            } catch (const ERegistryException&) {
                recent[static_cast<size_t>(i)].Type = 0;
            }
        }
    }
    return recent;
}

void TfrxFontComboBox::WriteSlots(const std::vector<TfrxFontSlot>& Slots) {
    TRegistry reg;
    if (!reg.OpenKey(FMRURegKey, true)) return;
    // Empty names are written too, so a cleared slot overwrites its old entry.
    for (int i = 0; i < TfrxFontList::MaxRecent && i < static_cast<int>(Slots.size()); ++i) {
        const std::string n = std::to_string(i);
        reg.WriteString("Font" + n, Slots[static_cast<size_t>(i)].Name);
        reg.WriteInteger("FontType" + n, Slots[static_cast<size_t>(i)].Type);
    }
    reg.CloseKey();
}

void TfrxFontComboBox::FillItems() {
    FUpdating = true;
    // The guard clears FUpdating on every way out, exceptions included. While FUpdating is set,
    // Click ignores the item changes that filling causes.
    struct TEnd {
        bool& Flag;
        ~TEnd() { Flag = false; }
    } end{FUpdating};
    const std::string text = Text();
    TStringList names;
    for (const TfrxFontSlot& f : FList.Items()) names.Add(f.Name);
    Items()->Assign(names);
    // The current text stays selected if its name is still listed. Otherwise the first item is
    // chosen, or none if the list is empty.
    const int index = Items()->IndexOf(text);
    SetItemIndex(index >= 0 ? index : (Items()->Count() > 0 ? 0 : -1));
}

// The families of the screen (the list the process keeps), headed by the recent block.
void TfrxFontComboBox::PopulateList() {
    std::vector<TfrxFontSlot> families;
    for (const TScreenFont& f : ScreenFontFamilies()) families.push_back(TfrxFontSlot{f.Name, f.TrueType ? 4 : 0});
    std::vector<TfrxFontSlot> recent;
    bool readable = true;
    if (FShowMRU) {
        try {
            recent = ReadSlots();
        } catch (const std::exception&) {
            // A settings store that cannot be read (a file that is no settings file) gives
            // no recent block; the box is made all the same, and the store is left alone.
            readable = false;
            recent.assign(TfrxFontList::MaxRecent, TfrxFontSlot{});
        }
    }
    // The copy lets the store be rewritten only when Populate cleared a slot, such as a font no
    // longer installed. It is never rewritten when it could not be read.
    const std::vector<TfrxFontSlot> before = recent;
    FList.Populate(families, recent);
    if (!FShowMRU) {
        // Without the recent block the list is the families alone.
        std::vector<TfrxFontSlot> none;
        // A second Populate with no slots discards the block built by the first one.
        FList.Populate(families, none);
    } else {
        bool changed = false;
        for (size_t i = 0; i < recent.size(); ++i)
            changed = changed || recent[i].Name != before[i].Name || recent[i].Type != before[i].Type;
        if (changed && readable) WriteSlots(recent);
    }
    FillItems();
}

void TfrxFontComboBox::Loaded() {
    TfrxCustomComboBox::Loaded();
    // Loaded rebuilds the list, so properties streamed in, such as ShowMRU or the key, take
    // effect.
    PopulateList();
}

void TfrxFontComboBox::Click() {
    // Clicks caused while the form loads or the box fills itself are ignored entirely, including
    // OnClick.
    if (ComponentState().Contains(csLoading) || FUpdating) return;
    TfrxCustomComboBox::Click();
    if (OnClick.Assigned()) OnClick(this);
    const int index = ItemIndex();
    // Index 0 is already the most recent entry, or the first family with no block; -1 means
    // nothing chosen. Neither is recorded.
    if (!FShowMRU || index <= 0) return;
    std::vector<TfrxFontSlot> recent(TfrxFontList::MaxRecent);
    const int chosen = FList.Choose(index, recent);
    try {
        WriteSlots(recent);
    } catch (const std::exception&) {
        // A store that cannot be written keeps the recent block for this box only; the
        // font chosen is applied all the same.
    }
    // After refilling, the chosen font is selected at its new index 0. The flag keeps that
    // selection from calling Click again; FillItems has already cleared it.
    FillItems();
    FUpdating = true;
    SetItemIndex(chosen);
    FUpdating = false;
}

// A TrueType mark, the name after it, and the lines that close the recent block.
void TfrxFontComboBox::DrawItem(int Index, TRect R, TOwnerDrawState State) {
    TCanvas* c = Canvas();
    if (Index < 0 || Index >= Items()->Count()) return;
    const std::string name = Items()->Get(Index);
    // Only a highlighted row of the open list sets the sample, not the edit part, so the sample
    // follows the mouse through the list.
    if (State.Contains(odSelected) && !State.Contains(odComboBoxEdit) && FFontPreview) FFontPreview->ShowFont(name);
    c->FillRect(R);
    // Names without the mark start 17 pixels in. With the 11-pixel mark, the name starts 13 pixels
    // in, right after it.
    int left = R.Left + 15 + 2;
    if (TrueTypeItem(Index)) {
        const int y = R.Top + (R.Height() - FTrueTypeBitmap->Height()) / 2;
        c->Draw(R.Left + 1, y, FTrueTypeBitmap.get());
        left = R.Left + FTrueTypeBitmap->Width() + 2;
    }
    c->Brush()->SetStyle(bsClear);
    c->TextOut(left, R.Top + (R.Height() - c->TextHeight("Wg")) / 2, name);
    c->Brush()->SetStyle(bsSolid);
    const int mru = FList.MRUCount();
    // Two lines close the recent block: one two pixels above the bottom of its last entry, and one
    // at the top of the first family below it. They appear in the list only.
    if (mru >= 0 && !State.Contains(odComboBoxEdit) && (Index == mru || Index == mru + 1)) {
        c->Pen()->SetColor(clBtnShadow);
        c->Pen()->SetStyle(psSolid);
        const int y = Index == mru ? R.Bottom - 2 : R.Top;
        c->MoveTo(R.Left, y);
        c->LineTo(R.Right, y);
    }
}

void TfrxFontComboBox::DrawImage(TCanvas* Canvas, const TRect& R) {
    // The mark in the indent follows the text shown. A text that matches no item gets no mark.
    const int index = Items()->IndexOf(Text());
    if (!TrueTypeItem(index)) return;
    Canvas->Draw(R.Left + 1, R.Top + (R.Height() - FTrueTypeBitmap->Height()) / 2, FTrueTypeBitmap.get());
}

// The list is placed (as wide as its widest font name, often wider than the box); the
// sample goes beside the list, clear of its rows and its scroll bar, and shows.
void TfrxFontComboBox::PlaceDropDownList(TRect& ScreenRect) {
    TfrxCustomComboBox::PlaceDropDownList(ScreenRect);
    // Without a sample window, as in the designer, only the list is placed.
    if (!FFontPreview) return;
    const TPoint at = frxFontPreviewPlace(ScreenRect, TSize{FFontPreview->Width(), FFontPreview->Height()},
                                          Screen->WorkAreaRect().Right, DroppedUp());
    FFontPreview->SetBounds(at.X, at.Y, FFontPreview->Width(), FFontPreview->Height());
    // The sample shows the current font at once, before any row is highlighted.
    if (ItemIndex() >= 0) FFontPreview->ShowFont(Items()->Get(ItemIndex()));
    FFontPreview->Show();
}

void TfrxFontComboBox::CloseUp() {
    // The sample is hidden before the base class closes the list, so it never stays on screen
    // alone.
    if (FFontPreview) FFontPreview->Hide();
    TfrxCustomComboBox::CloseUp();
}

void TfrxFontComboBox::DeclareProperties(TPropertyDecl<TfrxFontComboBox>& d) {
    using T = TfrxFontComboBox;
    d.Property("MRURegKey", &T::MRURegKey, &T::SetMRURegKey);
    // ShowMRU defaults to true, so the recent block appears unless it is turned off.
    d.Property("ShowMRU", &T::ShowMRU, &T::SetShowMRU).Default(true);
    d.Event("OnClick", &T::OnClick);
}
