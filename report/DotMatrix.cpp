// The dot-matrix page, memo, line and command.
#include "report/DotMatrix.h"

#include <cmath>

#include "platform/graphics/Graphics.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"
#include "report/DesignRegistries.h"
#include "report/DotMatrixText.h"
#include "report/Frame.h"
#include "report/Resources.h"

ROVE_IMPLEMENT_CLASS(TfrxDMPPage)
ROVE_IMPLEMENT_CLASS(TfrxDMPMemoView)
ROVE_IMPLEMENT_CLASS(TfrxDMPLineView)
ROVE_IMPLEMENT_CLASS(TfrxDMPCommand)

namespace {

// Rounds to the nearest whole number as an int, used for pixel coordinates.
int rnd(double x) { return static_cast<int>(Round(x)); }

// To the nearest whole number of steps (a half to the even neighbour), or down to one.
double SnapRound(double Value, double Step) { return static_cast<double>(Round(Value / Step)) * Step; }
double SnapTrunc(double Value, double Step) { return static_cast<double>(Trunc(Value / Step)) * Step; }

// Gives the font style of the object's dot-matrix page, or an empty style when the object is not
// on one.
TfrxDMPFontStyles PageStyleOf(const TfrxComponent* Obj) {
    auto* page = dynamic_cast<const TfrxDMPPage*>(Obj->Page());
    return page ? page->FontStyle() : TfrxDMPFontStyles{};
}

// Writes a FontStyle entry only when there is an object to compare with and its style differs. Get
// reads the style of that object's class, so memo and line views share this code.
void StyleDiff(std::string& Out, TfrxDMPFontStyles Mine, const TfrxComponent* Other,
               TfrxDMPFontStyles (*Get)(const TfrxComponent*)) {
    if (!Other || Mine == Get(Other)) return;
    frxDiffIntItem(Out, "FontStyle", static_cast<int64_t>(Mine.Mask()));
}

}  // namespace

// True only for a non-null object whose page is a dot-matrix page.
bool frxIsOnDotMatrixPage(const TfrxComponent* Obj) { return Obj && dynamic_cast<const TfrxDMPPage*>(Obj->Page()); }

// --- TfrxDMPPage -------------------------------------------------------------------------------

TfrxDMPPage::TfrxDMPPage(TComponent* AOwner) : TfrxReportPage(AOwner) {}

void TfrxDMPPage::DeclareProperties(TPropertyDecl<TfrxDMPPage>& d) {
    d.Property("FontStyle", &TfrxDMPPage::FontStyle, &TfrxDMPPage::SetFontStyle)
        .Stored(&TfrxDMPPage::IsFontStyleStored);
}

// Re-applying the parent-font flag to every object that follows its parent makes each one copy the
// new page style into its own style and rebuild its font.
void TfrxDMPPage::SetFontStyle(TfrxDMPFontStyles Value) {
    FFontStyle = Value;
    for (TfrxComponent* c : AllObjects())
        if (c->ParentFont()) c->SetParentFont(true);
}

// Converts each paper side from millimetres to pixels, snaps it to whole character cells, and
// converts it back. With Truncate, 10.6 cells becomes 10 cells; without it, 11.
void TfrxDMPPage::SnapPaper(bool Truncate) {
    auto snap = [Truncate](double mm, double step) {
        const double px = mm * frxMmToPixels;
        return (Truncate ? SnapTrunc(px, step) : SnapRound(px, step)) / frxMmToPixels;
    };
    StorePaper(snap(PaperWidth(), frxCharWidth), snap(PaperHeight(), frxCharHeight));
    UpdateDimensions();
}

void TfrxDMPPage::SetDefaults() {
    TfrxReportPage::SetDefaults();
    // One cell of margin on every side.
    LeftMargin = RightMargin = 2.5399983595843927;
    TopMargin = BottomMargin = 4.497913761764029;
    SnapPaper(true);
}

// One character cell, in millimetres, along the chosen direction.
double TfrxDMPPage::MinRoom(bool Horizontal) const { return (Horizontal ? frxCharWidth : frxCharHeight) / frxMmToPixels; }

// A length set directly is rounded to the nearest whole cell, unlike new pages and paper numbers,
// which truncate.
double TfrxDMPPage::PaperLengthAsSet(double Value, bool Horizontal) const {
    const double step = Horizontal ? frxCharWidth : frxCharHeight;
    return SnapRound(Value * frxMmToPixels, step) / frxMmToPixels;
}

// The base setter stores the raw value; the snapped width then replaces it, and the dimensions are
// recomputed from the stored paper.
void TfrxDMPPage::SetPaperWidth(double Value) {
    TfrxReportPage::SetPaperWidth(Value);
    StorePaper(PaperLengthAsSet(PaperWidth(), true), PaperHeight());
    UpdateDimensions();
}

void TfrxDMPPage::SetPaperHeight(double Value) {
    TfrxReportPage::SetPaperHeight(Value);
    StorePaper(PaperWidth(), PaperLengthAsSet(PaperHeight(), false));
    UpdateDimensions();
}

// A paper chosen by its number or turned holds the whole cells that fit on it, as a new
// page does: rounding to the nearest cell made A4 83 cells wide (210.8 mm), so a page
// read back from its file (the size, then the paper number) was a cell wider than made.
void TfrxDMPPage::SetPaperSize(int Value) {
    TfrxReportPage::SetPaperSize(Value);
    SnapPaper(true);
}

// An unchanged orientation returns early, so the paper is not snapped again.
void TfrxDMPPage::SetOrientation(TPrinterOrientation Value) {
    if (Value == Orientation()) return;
    TfrxReportPage::SetOrientation(Value);
    SnapPaper(true);
}

// --- TfrxDMPMemoView ---------------------------------------------------------------------------

TfrxDMPMemoView::TfrxDMPMemoView(TComponent* AOwner) : TfrxCustomMemoView(AOwner) { Init(); }
TfrxDMPMemoView::TfrxDMPMemoView(TComponent* AOwner, uint16_t Flags) : TfrxCustomMemoView(AOwner, Flags) { Init(); }

// Both constructors apply the printer font at once, so a new memo never shows the screen font.
void TfrxDMPMemoView::Init() { ResetFont(); }

void TfrxDMPMemoView::DeclareProperties(TPropertyDecl<TfrxDMPMemoView>& d) {
    using T = TfrxDMPMemoView;
    // The common font properties are left out; the memo's appearance is set through FontStyle
    // alone.
    TfrxComponent::DeclareCommon(d, TfrxComponent::pubAll & ~TfrxComponent::pubFont);
    Publish(d, {"AutoWidth", "AllowExpressions", "DataField", "DataSet", "DataSetName", "DisplayFormat",
                "ExpressionDelimiters"});
    d.Property("FontStyle", &T::FontStyle, &T::SetFontStyle).Stored(&T::IsFontStyleStored);
    Publish(d, {"Frame", "HAlign", "HideZeros", "Memo", "RTLReading", "SuppressRepeated", "WordWrap", "VAlign",
                "OnAfterData", "OnAfterPrint", "OnBeforePrint"});
}

// Forces the printer font: the current font is copied, then set to Courier New 12 pt with bold,
// italic and underline taken from the dot-matrix style. Character spacing and gaps are cleared and
// line spacing reset to one, so every cell has the same size.
void TfrxDMPMemoView::ResetFont() {
    // The font is the printer's, whatever the parent's: keep the flag as it is.
    const bool parentFont = ParentFont();
    TFont f;
    f.Assign(*Font());
    f.SetName("Courier New");
    f.SetSize(12);
    TFontStyles st;
    const TfrxDMPFontStyles style = FontStyle();
    if (style.Contains(fsxBold)) st.Include(fsBold);
    if (style.Contains(fsxItalic)) st.Include(fsItalic);
    if (style.Contains(fsxUnderline)) st.Include(fsUnderline);
    f.SetStyle(st);
    Font()->Assign(f);
    SetParentFontFlag(parentFont);
    CharSpacing = 0;
    GapX = 0;
    GapY = 0;
    LineSpacing = 1;
}

// Setting an explicit style detaches the memo from its parent's font, then rebuilds the font with
// the new style.
void TfrxDMPMemoView::SetFontStyle(TfrxDMPFontStyles Value) {
    FFontStyle = Value;
    SetParentFontFlag(false);
    ResetFont();
}

// On a dot-matrix page a memo that follows its parent takes the page's style; otherwise it keeps
// its own.
TfrxDMPFontStyles TfrxDMPMemoView::FontStyle() const {
    return ParentFont() && frxIsOnDotMatrixPage(this) ? PageStyleOf(this) : FFontStyle;
}

// Leaving the parent font keeps the style the object had (its page's).
void TfrxDMPMemoView::SetParentFont(bool Value) {
    const TfrxDMPFontStyles had = FontStyle();
    TfrxCustomMemoView::SetParentFont(Value);
    // Joining the parent font takes the page's style; leaving it keeps the style read before the
    // change.
    FFontStyle = Value && frxIsOnDotMatrixPage(this) ? PageStyleOf(this) : had;
    ResetFont();
}

void TfrxDMPMemoView::SetLeft(double Value) {
    // A right-aligned memo is truncated to a cell boundary, any other is rounded: 2.6 cells
    // becomes 2 cells for baRight and 3 cells otherwise.
    TfrxCustomMemoView::SetLeft(Align() == baRight ? SnapTrunc(Value, frxCharWidth) : SnapRound(Value, frxCharWidth));
}
void TfrxDMPMemoView::SetTop(double Value) { TfrxCustomMemoView::SetTop(SnapRound(Value, frxCharHeight)); }
void TfrxDMPMemoView::SetWidth(double Value) { TfrxCustomMemoView::SetWidth(SnapRound(Value, frxCharWidth)); }
void TfrxDMPMemoView::SetHeight(double Value) { TfrxCustomMemoView::SetHeight(SnapRound(Value, frxCharHeight)); }

// The printer font is restored before data is read, and also before each measure and draw, since
// the font can change between these calls.
void TfrxDMPMemoView::GetData() {
    ResetFont();
    TfrxCustomMemoView::GetData();
}

// The text is measured in the cells it prints in (a Chinese character takes two), not in
// the screen font's pixels: a column sized by the screen font was too narrow on paper.
double TfrxDMPMemoView::CalcHeight() {
    // The height is the number of text rows times the cell height.
    ResetFont();
    return frxDMPTextRows(*this) * frxCharHeight;
}

double TfrxDMPMemoView::CalcWidth() {
    ResetFont();
    return frxDMPTextColumns(*this) * frxCharWidth;
}

// The text is drawn as it prints: each character in its cells, the lines wrapped and cut
// as on paper (frxDMPMemoLayout).
void TfrxDMPMemoView::Draw(TCanvas* Canvas, double ScaleX, double ScaleY, double OffsetX, double OffsetY) {
    ResetFont();
    PutTotalPages();
    // Example: a right-aligned memo 10 cells wide whose text needs 6 moves right by 4 cells;
    // centred, it moves by 2. An odd difference gives a half-cell shift, which SetLeft snaps to a
    // whole cell.
    if (AutoWidth) {
        // The right edge (haRight) or the centre (haCenter) stays where it was.
        const double oldWidth = Width();
        SetWidth(CalcWidth());
        if (HAlign == haRight) SetLeft(Left() + oldWidth - Width());
        else if (HAlign == haCenter) SetLeft(Left() + (oldWidth - Width()) / 2);
    }
    BeginDraw(Canvas, ScaleX, ScaleY, OffsetX, OffsetY);
    DrawBackground();
    DrawFrame();
    const std::vector<TfrxDMPChar> chars = frxDMPMemoLayout(*this);
    // With no characters the frame and background are still drawn, and the canvas font is left
    // untouched.
    if (chars.empty()) return;
    const TFont savedFont(*Canvas->Font());
    const TBrushStyle savedBrush = Canvas->Brush()->Style();
    TFont f;
    f.Assign(*Font());
    // Converts the point size to pixels at 96 per inch and scales it: 12 pt at scale 1 gives a
    // height of 16 pixels, never less than 1. The negative value sets the character height rather
    // than the cell height.
    f.SetHeight(-std::max(1, rnd(Font()->Size() * 96 / 72.0 * ScaleY)));
    Canvas->SetFont(f);
    Canvas->Brush()->SetStyle(bsClear);
    for (const TfrxDMPChar& ch : chars) {
        // Spaces are skipped, since the brush is clear and they would draw nothing.
        if (ch.Char == U' ') continue;
        const std::string text = CodePointToUtf8(ch.Char);
        // A character narrower than its cells (a Chinese one in two) stands in their middle.
        const double room = ch.Cells * frxCharWidth * ScaleX;
        const int x = rnd((AbsLeft() + ch.Column * frxCharWidth) * ScaleX + OffsetX +
                          std::max(0.0, (room - Canvas->TextWidth(text)) / 2));
        const int y = rnd((AbsTop() + ch.Row * frxCharHeight) * ScaleY + OffsetY);
        Canvas->TextOut(x, y, text);
    }
    Canvas->Brush()->SetStyle(savedBrush);
    Canvas->SetFont(savedFont);
}

// The frame is drawn half a cell outside the memo on every side, so it sits in the cells around
// the text. The drawing rectangle is saved first and restored afterwards.
void TfrxDMPMemoView::DrawFrame() {
    const int x = FX, y = FY, x1 = FX1, y1 = FY1;
    FX = rnd((AbsLeft() - frxCharWidth / 2) * FScaleX + FOffsetX);
    FY = rnd((AbsTop() - frxCharHeight / 2) * FScaleY + FOffsetY);
    FX1 = rnd((AbsLeft() + Width() + frxCharWidth / 2) * FScaleX + FOffsetX);
    FY1 = rnd((AbsTop() + Height() + frxCharHeight / 2) * FScaleY + FOffsetY);
    FDX = FX1 - FX;
    FDY = FY1 - FY;
    TfrxCustomMemoView::DrawFrame();
    // The text that follows keeps the memo's own rectangle.
    FX = x;
    FY = y;
    FX1 = x1;
    FY1 = y1;
    FDX = FX1 - FX;
    FDY = FY1 - FY;
}

// The font style is added to the diff because the common font properties are not published for
// this class.
void TfrxDMPMemoView::DiffTo(TfrxComponent* AComponent, std::string& Out) {
    TfrxCustomMemoView::DiffTo(AComponent, Out);
    StyleDiff(Out, FontStyle(), dynamic_cast<TfrxDMPMemoView*>(AComponent), [](const TfrxComponent* c) {
        return static_cast<const TfrxDMPMemoView*>(c)->FontStyle();
    });
}

std::string TfrxDMPMemoView::GetDescription() const { return frxResources().Get("obDMPText"); }

// --- TfrxDMPLineView ---------------------------------------------------------------------------

TfrxDMPLineView::TfrxDMPLineView(TComponent* AOwner) : TfrxCustomLineView(AOwner) {}
TfrxDMPLineView::TfrxDMPLineView(TComponent* AOwner, uint16_t Flags) : TfrxCustomLineView(AOwner, Flags) {}

void TfrxDMPLineView::DeclareProperties(TPropertyDecl<TfrxDMPLineView>& d) {
    using T = TfrxDMPLineView;
    TfrxComponent::DeclareCommon(d, TfrxComponent::pubAll & ~TfrxComponent::pubFont);
    d.Property("FontStyle", &T::FontStyle, &T::SetFontStyle).Stored(&T::IsFontStyleStored);
    Publish(d, {"Frame", "StretchMode", "OnAfterPrint", "OnBeforePrint"});
}

// Setting an explicit style detaches the line from its parent's font; a line has no font to
// rebuild.
void TfrxDMPLineView::SetFontStyle(TfrxDMPFontStyles Value) {
    FFontStyle = Value;
    SetParentFontFlag(false);
}

TfrxDMPFontStyles TfrxDMPLineView::FontStyle() const {
    return ParentFont() && frxIsOnDotMatrixPage(this) ? PageStyleOf(this) : FFontStyle;
}

void TfrxDMPLineView::SetParentFont(bool Value) {
    const TfrxDMPFontStyles had = FontStyle();
    TfrxCustomLineView::SetParentFont(Value);
    FFontStyle = Value && frxIsOnDotMatrixPage(this) ? PageStyleOf(this) : had;
}

void TfrxDMPLineView::SetLeft(double Value) {
    // The position is truncated to a cell and moved half a cell on, so the line runs through the
    // middle of its cells: 2.7 cells becomes 2.5. Setting 2.5 again gives 2.5, so the value is
    // stable.
    TfrxCustomLineView::SetLeft(SnapTrunc(Value, frxCharWidth) + frxCharWidth / 2);
}
void TfrxDMPLineView::SetTop(double Value) {
    TfrxCustomLineView::SetTop(SnapTrunc(Value, frxCharHeight) + frxCharHeight / 2);
}

void TfrxDMPLineView::DiffTo(TfrxComponent* AComponent, std::string& Out) {
    TfrxCustomLineView::DiffTo(AComponent, Out);
    StyleDiff(Out, FontStyle(), dynamic_cast<TfrxDMPLineView*>(AComponent), [](const TfrxComponent* c) {
        return static_cast<const TfrxDMPLineView*>(c)->FontStyle();
    });
}

std::string TfrxDMPLineView::GetDescription() const { return frxResources().Get("obDMPLine"); }

// --- TfrxDMPCommand ----------------------------------------------------------------------------

TfrxDMPCommand::TfrxDMPCommand(TComponent* AOwner) : TfrxView(AOwner) { Init(); }
TfrxDMPCommand::TfrxDMPCommand(TComponent* AOwner, uint16_t Flags) : TfrxView(AOwner, Flags) { Init(); }

// A command takes one cell and is never printed as a visible object.
void TfrxDMPCommand::Init() {
    SetBounds(Left(), Top(), frxCharWidth, frxCharHeight);
    SetPrintable(false);
}

void TfrxDMPCommand::DeclareProperties(TPropertyDecl<TfrxDMPCommand>& d) {
    using T = TfrxDMPCommand;
    TfrxComponent::DeclareCommon(d, TfrxComponent::pubBounds | TfrxComponent::pubRestrictions |
                                        TfrxComponent::pubVisible);
    d.Property("Command", &T::Command, &T::Command);
    Publish(d, {"OnAfterPrint", "OnBeforePrint"});
}

// Turns the command text into raw bytes. "##" gives one '#'; '#' followed by up to three digits
// with a value of at most 255 gives that byte, so "#65B" yields byte 65 then 'B', and "#1234"
// yields byte 123 then '4'. Otherwise the '#' is kept literally and the following characters are
// copied as they are, so "#300" stays "#300".
std::string TfrxDMPCommand::CommandBytes() const {
    std::string out;
    const std::string& s = Command;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '#') {
            out += s[i];
            continue;
        }
        if (i + 1 < s.size() && s[i + 1] == '#') {
            out += '#';
            ++i;
            continue;
        }
        size_t j = i + 1;
        int code = 0;
        while (j < s.size() && j < i + 4 && s[j] >= '0' && s[j] <= '9') code = code * 10 + (s[j++] - '0');
        if (j == i + 1 || code > 255) {
            out += '#';
            continue;
        }
        out += static_cast<char>(code);
        i = j - 1;
    }
    return out;
}

void TfrxDMPCommand::SetLeft(double Value) { TfrxView::SetLeft(SnapRound(Value, frxCharWidth)); }
void TfrxDMPCommand::SetTop(double Value) { TfrxView::SetTop(SnapRound(Value, frxCharHeight)); }

// Drawn in the designer as a grey box that shows the command text, or "ESC" when the text is
// empty.
void TfrxDMPCommand::Draw(TCanvas* Canvas, double ScaleX, double ScaleY, double OffsetX, double OffsetY) {
    BeginDraw(Canvas, ScaleX, ScaleY, OffsetX, OffsetY);
    Canvas->Brush()->SetColor(static_cast<TColor>(0xE0E0E0));
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Pen()->SetColor(clGray);
    Canvas->Pen()->SetWidth(1);
    Canvas->Pen()->SetStyle(psSolid);
    Canvas->Rectangle(FX, FY, FX1, FY1);
    TFont f;
    f.SetName("Tahoma");
    // The label font is 8 pixels high, scaled and never less than 1.
    f.SetHeight(-std::max(1, static_cast<int>(rnd(8 * ScaleY))));
    Canvas->SetFont(f);
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->TextOut(FX + 1, FY + 1, Command.empty() ? std::string("ESC") : Command);
}

std::string TfrxDMPCommand::GetDescription() const { return frxResources().Get("obDMPCmd"); }

// --- Registration ------------------------------------------------------------------------------

void frxRegisterDotMatrixClasses() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    // The page class is registered only as a class; the memo, line and command are also added to
    // the object palette with their image indices.
    RegisterClass(TfrxDMPPage::StaticClass());
    frxObjects().RegisterObject(TfrxDMPMemoView::StaticClass(), nullptr, {}, {}, 0, 2);
    frxObjects().RegisterObject(TfrxDMPLineView::StaticClass(), nullptr, {}, {}, 0, 5);
    frxObjects().RegisterObject(TfrxDMPCommand::StaticClass(), nullptr, {}, {}, 0, 2);
}
