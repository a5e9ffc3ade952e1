// The designer's property editors.
#include "designer/editors/PropertyEditors.h"

#include <algorithm>
#include <cmath>

#include "designer/editors/ComponentEditors.h"
#include "designer/editors/FormatEditor.h"
#include "designer/editors/MemoEditor.h"
#include "designer/editors/PictureEditor.h"
#include "designer/editors/StringsEditor.h"
#include "platform/graphics/Graphics.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/StrUtils.h"
#include "report/DataSet.h"
#include "report/Frame.h"
#include "report/MemoView.h"
#include "report/Pages.h"
#include "report/Report.h"
#include "report/ReportServices.h"
#include "report/Resources.h"
#include "report/Serializer.h"
#include "report/Utils.h"
#include "report/Views.h"

// === Units ==================================================================================

namespace {

// The designer's unit, -1 without a designer (the value is then shown as stored).
int UnitOf(TfrxCustomDesigner* Designer) { return Designer ? Designer->CurUnits() : -1; }

// Typed text as a number; text that is none raises the "prInvProp" text.
double ReadNumber(const std::string& Text) {
    try {
        return frxStrToFloat(Text);
    } catch (const Exception&) {
        throw EfrxError(frxResources().Get("prInvProp"));
    }
}

// A converted value as text: the conversion's rounding noise (25.4 mm shown as
// 95.99999999999999 pixels) would otherwise show a whole number with decimals.
std::string UnitText(double Value) { return frxFloatToStr(std::round(Value * 1e6) / 1e6); }

// The largest place or size of a dialog page, or of a control on one, in pixels. The page
// is a window on the screen, whose backing store grows with its area (a 4096-pixel square
// takes 64 MB), and no screen shows a larger window whole.
constexpr double kMaxWindowLength = 4096;

bool OnDialogPage(const TfrxPropertyEditor& Editor) {
    for (int i = 0; i < Editor.InstanceCount(); ++i) {
        auto* c = dynamic_cast<TfrxComponent*>(Editor.Instance(i));
        if (c && (dynamic_cast<TfrxDialogPage*>(c) || dynamic_cast<TfrxDialogPage*>(c->Page()))) return true;
    }
    return false;
}

// The name of the designer's unit after a number (" 厘米"), empty without a designer.
std::string UnitSuffix(TfrxCustomDesigner* Designer) {
    static const char* const kKeys[] = {"uCm", "uInch", "uPix", "uChar"};
    const int unit = UnitOf(Designer);
    if (unit < 0 || unit > 3) return {};
    return " " + frxResources().Get(kKeys[unit]);
}

// What a length may be: a position either side of 0, a size from 0; a margin from 0, its
// magnitude checked here and its sign with the page's room (frxPageSideError).
enum class TLengthKind { Position, Size, Margin };

// Shown, a value typed in the designer's unit, becomes Shown * PerUnit as stored, within
// Bound (stored units); a size within 0 and the bound. Beyond it the text "prOutOfRange"
// names the range in the unit shown, whole units within the bound, and the unit's name.
double StoredLength(const TfrxPropertyEditor& Editor, double Shown, double PerUnit, TLengthKind Kind, double Bound) {
    const double limit = std::floor(Bound / PerUnit + 1e-9);
    if (!(std::fabs(Shown) <= limit) || (Kind == TLengthKind::Size && Shown < 0)) {
        std::string text = frxResources().Get("prOutOfRange");
        text = StringReplace(text, "%0", Kind == TLengthKind::Position ? UnitText(-limit) : "0", rfReplaceAll);
        text = StringReplace(text, "%1", UnitText(limit) + UnitSuffix(Editor.Designer()), rfReplaceAll);
        throw EfrxError(text);
    }
    return Shown * PerUnit;
}

// The bound of a place or size: the engine's (a report holding more cannot be read back),
// on a dialog page the window's.
double LengthBound(const TfrxPropertyEditor& Editor) { return OnDialogPage(Editor) ? kMaxWindowLength : frxMaxLength; }

// A limit in the unit shown, at most Decimals places, rounded towards the allowed side.
double RoundedLimit(double Value, int Decimals, bool Down) {
    const double k = std::pow(10.0, Decimals);
    // The units' conversions differ in the sixth place (a character cell is 9.6 pixels
    // of 3.77953 to the millimetre, 2.54 mm in the character unit): 47 cells are 47.
    return (Down ? std::floor(Value * k + 1e-4) : std::ceil(Value * k - 1e-4)) / k;
}

}  // namespace

std::string frxPageSideError(const TfrxReportPage& Page, const TfrxPageSide& Side, TfrxPageLength Changed,
                             const std::function<double(double)>& ToUnits, const std::string& Unit, int Decimals) {
    // A length typed at its limit in any unit is taken (see RoundedLimit).
    const double kSlack = 1e-5 * std::max(1.0, std::fabs(Side.Paper));
    const double least = Page.MinRoom(Side.Horizontal);
    // Only the length being set is judged below 0: a margin read from a file as it was
    // does not keep the others from being changed.
    const bool negative = (Changed == TfrxPageLength::Near && Side.Near < -kSlack) ||
                          (Changed == TfrxPageLength::Far && Side.Far < -kSlack);
    const bool cramped = Side.Paper - Side.Near - Side.Far < least - kSlack;
    if (!negative && !cramped) return {};
    const char* paperName = Side.Horizontal ? "纸张宽度" : "纸张高度";
    const char* nearName = Side.Horizontal ? "左边距" : "上边距";
    const char* farName = Side.Horizontal ? "右边距" : "下边距";
    auto shown = [&](double MM) { return frxFloatToStr(std::round(ToUnits(MM) * 100) / 100) + " " + Unit; };
    auto limit = [&](double MM, bool Down) { return frxFloatToStr(RoundedLimit(ToUnits(MM), Decimals, Down)) + " " + Unit; };
    const std::string room = "，还要留至少 " + shown(least) + "打印内容";
    if (Changed == TfrxPageLength::Paper) {
        return std::string(paperName) + "至少要 " + limit(Side.Near + Side.Far + least, false) + "：" + nearName + " " +
               shown(Side.Near) + "，" + farName + " " + shown(Side.Far) + room + "。请加大" + paperName +
               "，或先改小边距。";
    }
    const bool near = Changed == TfrxPageLength::Near;
    const char* name = near ? nearName : farName;
    const char* otherName = near ? farName : nearName;
    const double other = near ? Side.Far : Side.Near;
    const double largest = Side.Paper - other - least;
    if (largest < -kSlack)
        return std::string(paperName) + " " + shown(Side.Paper) + " 减去" + otherName + " " + shown(other) +
               "，已留不出 " + shown(least) + " 打印内容，" + name + "没有可取的值：请先改小" + otherName +
               "，或加大" + paperName + "。";
    return std::string(name) + "只能在 0 到 " + limit(largest, true) + " 之间：" + paperName + " " + shown(Side.Paper) +
           "，减去" + otherName + " " + shown(other) + room + "。请改小" + name + "，或先加大" + paperName + "。";
}

std::string TfrxLocSizeXProperty::GetValue() {
    const double v = GetFloatValue();
    switch (UnitOf(Designer())) {
    case 0: return UnitText(v / 96 * 2.54);
    case 1: return UnitText(v / 96);
    case 2: return UnitText(v);
    case 3: return UnitText(v / CharSize);
    default: return TfrxFloatProperty::GetValue();
    }
}

void TfrxLocSizeXProperty::SetValue(const std::string& Text) {
    const double t = ReadNumber(Text);
    // Positions may be negative (an object moved past the page's edge); sizes may not.
    const std::string name = GetName();
    const bool size = !SameText(name, "Left") && !SameText(name, "Top");
    if ((t < 0 && size) || !std::isfinite(t)) throw EfrxError(frxResources().Get("prInvProp"));
    double perUnit = 1;
    switch (UnitOf(Designer())) {
    case 0: perUnit = 96 / 2.54; break;
    case 1: perUnit = 96; break;
    case 3: perUnit = CharSize; break;
    default: break;
    }
    SetFloatValue(StoredLength(*this, t, perUnit, size ? TLengthKind::Size : TLengthKind::Position, LengthBound(*this)));
}

std::string TfrxPaperXProperty::GetValue() {
    const double v = GetFloatValue();
    switch (UnitOf(Designer())) {
    case 0: return UnitText(v / 10);
    case 1: return UnitText(v / 25.4);
    case 2: return UnitText(v * 96 / 25.4);
    case 3: return UnitText(v * 96 / 25.4 / CharSize);
    default: return TfrxFloatProperty::GetValue();
    }
}

void TfrxPaperXProperty::SetValue(const std::string& Text) {
    const double t = ReadNumber(Text);
    // A paper size is above 0, as the page settings window asks; a margin 0 or more with
    // room left to print (below).
    const std::string name = GetName();
    const bool paper = SameText(name, "PaperWidth") || SameText(name, "PaperHeight");
    if ((paper && t <= 0) || !std::isfinite(t)) throw EfrxError(frxResources().Get("prInvProp"));
    double perUnit = 1;
    switch (UnitOf(Designer())) {
    case 0: perUnit = 10; break;
    case 1: perUnit = 25.4; break;
    case 2: perUnit = 25.4 / 96; break;
    case 3: perUnit = 25.4 / 96 * CharSize; break;
    default: break;
    }
    // A paper side or margin within what a page can measure in pixels: a larger page's
    // bands could not be read back, and no report on it could run.
    const double mm = StoredLength(*this, t, perUnit, paper ? TLengthKind::Size : TLengthKind::Margin, frxMaxPaperLength);
    // The paper less the margins keeps room to print on every page edited (a left margin
    // of 20 cm on a 12.5 cm receipt was taken and printed a blank sheet).
    const bool horizontal = SameText(name, "PaperWidth") || SameText(name, "LeftMargin") || SameText(name, "RightMargin");
    const TfrxPageLength changed = paper ? TfrxPageLength::Paper
                                   : (SameText(name, "LeftMargin") || SameText(name, "TopMargin")) ? TfrxPageLength::Near
                                                                                                    : TfrxPageLength::Far;
    for (int i = 0; i < InstanceCount(); ++i) {
        auto* page = dynamic_cast<TfrxReportPage*>(Instance(i));
        if (!page) continue;
        TfrxPageSide side;
        side.Horizontal = horizontal;
        side.Paper = horizontal ? page->PaperWidth() : page->PaperHeight();
        side.Near = horizontal ? page->LeftMargin : page->TopMargin;
        side.Far = horizontal ? page->RightMargin : page->BottomMargin;
        switch (changed) {
        case TfrxPageLength::Paper: side.Paper = page->PaperLengthAsSet(mm, horizontal); break;
        case TfrxPageLength::Near: side.Near = mm; break;
        case TfrxPageLength::Far: side.Far = mm; break;
        }
        const std::string unit = UnitSuffix(Designer());
        const std::string error = frxPageSideError(
            *page, side, changed, [&](double MM) { return MM / perUnit; },
            unit.empty() ? std::string("毫米") : unit.substr(1), UnitOf(Designer()) == 3 ? 0 : 2);
        if (!error.empty()) throw EfrxError(error);
    }
    SetFloatValue(mm);
}

// === Events =================================================================================

bool TfrxEventProperty::Edit() {
    TfrxComponent* c = Component();
    if (!c || !Designer()) return false;
    std::string value = GetStrValue();
    if (!frxEditEventHandler(Designer(), c, c->Name(), GetName(), PropInfo()->Type->Name, value)) return false;
    SetStrValue(value);
    return true;
}

void TfrxEventProperty::GetValues() {
    Values.clear();
    if (Designer()) Values = Designer()->ListMatchingHandlers(PropInfo()->Type->Name);
}

// === Booleans ===============================================================================

namespace {

// The check box: a square h - 5 wide with its top left at (X, Y); with a tick when
// Checked, three black polylines a pixel apart.
void DrawCheckBox(TCanvas& Canvas, int X, int Y, int h, bool Checked, int TickX, int TickY) {
    const TColor brush = Canvas.Brush()->Color();
    Canvas.Pen()->SetColor(clBlack);
    Canvas.Pen()->SetStyle(psSolid);
    Canvas.Brush()->SetColor(clWindow);
    Canvas.Rectangle(X, Y, X + h - 5, Y + h - 5);
    Canvas.Brush()->SetColor(brush);
    if (!Checked) return;
    for (int k = 0; k < 3; ++k)
        Canvas.Polyline({TPoint{TickX + 2, TickY + 5 + k}, TPoint{TickX + 4, TickY + 7 + k},
                         TPoint{TickX + 9, TickY + 2 + k}});
}

}  // namespace

bool TfrxBooleanProperty::Edit() {
    SetOrdValue(GetOrdValue() != 0 ? 0 : 1);
    return true;
}

void TfrxBooleanProperty::DrawValue(TCanvas& Canvas, const TRect& ARect) {
    TfrxEnumProperty::DrawValue(Canvas, ARect);
    const int h = ARect.Bottom - ARect.Top;
    DrawCheckBox(Canvas, ARect.Left, ARect.Top + 1, h, GetOrdValue() != 0, ARect.Left, ARect.Top);
}

void TfrxBooleanProperty::DrawListItem(TCanvas& Canvas, int Index, const TRect& ARect) {
    TfrxEnumProperty::DrawListItem(Canvas, Index, ARect);
    const int h = ARect.Bottom - ARect.Top;
    DrawCheckBox(Canvas, ARect.Left + 2, ARect.Top + 2, h, Index == 1, ARect.Left + 3, ARect.Top + 1);
}

// === Pictures ===============================================================================

std::string TfrxPictureProperty::GetValue() {
    auto* p = dynamic_cast<TPicture*>(GetObjValue());
    return frxResources().Get(p && p->Graphic() && !p->Empty() ? "prPict" : "prNotAssigned");
}

bool TfrxPictureProperty::Edit() {
    auto* p = dynamic_cast<TPicture*>(GetObjValue());
    if (!p) return false;
    TPicture copy(*p);
    if (!frxShowPictureEditor(&copy, Designer())) return false;
    for (int i = 0; i < InstanceCount(); ++i)
        if (auto* target = dynamic_cast<TPicture*>(GetObjectProp(Instance(i), PropInfo(i)))) target->Assign(copy);
    return true;
}

std::string TfrxBitmapProperty::GetValue() { return frxResources().Get("prPict"); }

bool TfrxBitmapProperty::Edit() {
    auto* bmp = dynamic_cast<TBitmap*>(GetObjValue());
    if (!bmp) return false;
    TPicture picture;
    picture.SetGraphic(bmp);
    if (!frxShowPictureEditor(&picture, Designer())) return false;
    for (int i = 0; i < InstanceCount(); ++i)
        if (auto* target = dynamic_cast<TBitmap*>(GetObjectProp(Instance(i), PropInfo(i))))
            *target = *picture.Bitmap();
    return true;
}

// === Datasets and fields ====================================================================

void frxBindMemoText(TfrxComponent* Component) {
    auto* memo = dynamic_cast<TfrxCustomMemoView*>(Component);
    if (!memo || !memo->IsDataField()) return;
    memo->SetText("[" + memo->DataSet()->UserName() + ".\"" + memo->DataField + "\"]");
}

std::string TfrxDataSetProperty::GetValue() {
    auto* ds = dynamic_cast<TfrxDataSet*>(GetObjValue());
    if (!ds) return frxResources().Get("prNotAssigned");
    TfrxComponent* c = Component();
    TfrxReport* report = c ? c->Report() : nullptr;
    return report ? report->GetAlias(ds) : ds->UserName();
}

void TfrxDataSetProperty::GetValues() {
    Values.clear();
    TfrxComponent* c = Component();
    TfrxReport* report = c ? c->Report() : nullptr;
    if (!report) return;
    TfrxReportDataSets* list = report->DataSets();
    for (int i = 0; i < list->Count(); ++i)
        if (TfrxDataSet* ds = list->Items(i)->DataSet()) Values.push_back(ds->UserName());
}

void TfrxDataSetProperty::SetValue(const std::string& Text) {
    if (Text.empty()) {
        SetObjValue(nullptr);
        return;
    }
    TfrxComponent* c = Component();
    TfrxReport* report = c ? c->Report() : nullptr;
    TfrxDataSet* ds = report ? report->GetDataset(Text) : nullptr;
    if (!ds) InvalidValue();
    SetObjValue(ds);
    for (int i = 0; i < InstanceCount(); ++i) frxBindMemoText(dynamic_cast<TfrxComponent*>(Instance(i)));
}

std::string TfrxDataFieldProperty::GetValue() { return GetStrValue(); }

void TfrxDataFieldProperty::GetValues() {
    Values.clear();
    auto* view = dynamic_cast<TfrxView*>(Component());
    if (!view || !view->DataSet()) return;
    TStringList fields;
    view->DataSet()->GetFieldList(&fields);
    for (int i = 0; i < fields.Count(); ++i) Values.push_back(fields[i]);
}

void TfrxDataFieldProperty::SetValue(const std::string& Text) {
    SetStrValue(Text);
    for (int i = 0; i < InstanceCount(); ++i) frxBindMemoText(dynamic_cast<TfrxComponent*>(Instance(i)));
}

// === Lines ==================================================================================

bool TfrxStringsProperty::Edit() {
    TStrings* lines = GetStringsProp(Instance(), PropInfo());
    if (!lines) return false;
    TStringList copy;
    copy.Assign(*lines);
    if (!frxShowStringsEditor(&copy, Designer())) return false;
    for (int i = 0; i < InstanceCount(); ++i)
        if (TStrings* target = GetStringsProp(Instance(i), PropInfo(i))) target->Assign(copy);
    return true;
}

bool TfrxMemoProperty::Edit() {
    auto* memo = dynamic_cast<TfrxCustomMemoView*>(Component());
    if (!memo) return false;
    std::string text;
    if (!frxShowMemoEditor(memo, Designer(), text)) return false;
    for (int i = 0; i < InstanceCount(); ++i)
        if (auto* m = dynamic_cast<TfrxCustomMemoView*>(Instance(i))) m->SetText(text);
    return true;
}

// === Brush and frame styles =================================================================

namespace {

void DrawBrushSample(TCanvas& Canvas, const TRect& r, int ItemHeight, TBrushStyle Style) {
    const TColor color = Canvas.Brush()->Color();
    const TBrushStyle style = Canvas.Brush()->Style();
    Canvas.Pen()->SetColor(clBlack);
    Canvas.Brush()->SetColor(clBlack);
    Canvas.Brush()->SetStyle(Style);
    Canvas.Rectangle(r.Left + 2, r.Top + 2, r.Left + ItemHeight - 4, r.Bottom - 2);
    Canvas.Brush()->SetStyle(style);
    Canvas.Brush()->SetColor(color);
}

// The pen style a frame style is sampled with (the double line is drawn solid).
TPenStyle SamplePen(int Style) { return Style >= 0 && Style <= psDashDotDot ? static_cast<TPenStyle>(Style) : psSolid; }

// A frame-style sample: the grey box and a 32-pixel black line from X on the box's
// middle row, as two adjacent lines, or for the double style two lines 2 pixels apart.
void DrawFrameStyleSample(TCanvas& Canvas, const TRect& Box, int X, int Style) {
    const TColor brush = Canvas.Brush()->Color();
    Canvas.Pen()->SetStyle(psSolid);
    Canvas.Pen()->SetColor(static_cast<TColor>(0x808080));
    Canvas.Brush()->SetColor(clWhite);
    Canvas.Rectangle(Box.Left, Box.Top, Box.Right, Box.Bottom);
    Canvas.Brush()->SetColor(brush);
    Canvas.Pen()->SetColor(clBlack);
    const int y = (Box.Top + Box.Bottom) / 2;
    const bool isDouble = Style == fsDouble;
    Canvas.Pen()->SetStyle(SamplePen(Style));
    const int rows[] = {isDouble ? -1 : 0, 1};
    for (int dy : rows) {
        Canvas.MoveTo(X, y + dy);
        Canvas.LineTo(X + 32, y + dy);
    }
    Canvas.Pen()->SetStyle(psSolid);
}

}  // namespace

void TfrxBrushProperty::DrawListItem(TCanvas& Canvas, int Index, const TRect& ARect) {
    TfrxEnumProperty::DrawListItem(Canvas, Index, ARect);
    DrawBrushSample(Canvas, ARect, ItemHeight, static_cast<TBrushStyle>(Index));
}

void TfrxBrushProperty::DrawValue(TCanvas& Canvas, const TRect& ARect) {
    TfrxEnumProperty::DrawValue(Canvas, ARect);
    DrawBrushSample(Canvas, ARect, ItemHeight, static_cast<TBrushStyle>(GetOrdValue()));
}

void TfrxFrameStyleProperty::DrawListItem(TCanvas& Canvas, int Index, const TRect& ARect) {
    Canvas.FillRect(ARect);
    if (Index >= 0 && Index < static_cast<int>(Values.size()))
        Canvas.TextOut(ARect.Left + 40, ARect.Top + 1, Values[static_cast<size_t>(Index)]);
    DrawFrameStyleSample(Canvas, TRect{ARect.Left + 2, ARect.Top + 2, ARect.Left + 36, ARect.Bottom - 2},
                         ARect.Left + 3, Index);
    Canvas.Pen()->SetColor(clGray);
}

void TfrxFrameStyleProperty::DrawValue(TCanvas& Canvas, const TRect& ARect) {
    Canvas.TextOut(ARect.Left + 38, ARect.Top, GetValue());
    DrawFrameStyleSample(Canvas, TRect{ARect.Left, ARect.Top + 1, ARect.Left + 34, ARect.Bottom - 4}, ARect.Left + 1,
                         static_cast<int>(GetOrdValue()));
    Canvas.Pen()->SetColor(clGray);
}

// === Display format =========================================================================

std::string TfrxDisplayFormatProperty::GetValue() {
    auto* f = dynamic_cast<TfrxFormat*>(GetObjValue());
    return f ? f->FormatStr : std::string();
}

bool TfrxDisplayFormatProperty::Edit() {
    auto* f = dynamic_cast<TfrxFormat*>(GetObjValue());
    if (!f) return false;
    TfrxFormat copy;
    copy.Assign(f);
    if (!frxEditDisplayFormat(&copy, Designer())) return false;
    for (int i = 0; i < InstanceCount(); ++i)
        if (auto* target = dynamic_cast<TfrxFormat*>(GetObjectProp(Instance(i), PropInfo(i)))) target->Assign(&copy);
    return true;
}

// === Font sizes and frame widths ============================================================

int frxReadFontSize(const std::string& Text) {
    int64_t v = 0;
    if (!TryStrToInt64(Trim(Text), v) || v < frxMinFontSize || v > frxMaxFontSize)
        throw EfrxError(frxResources().Get("prInvProp"));
    return static_cast<int>(v);
}

double frxReadFrameWidth(const std::string& Text) {
    const double v = ReadNumber(Text);
    if (!std::isfinite(v) || v < 0) throw EfrxError(frxResources().Get("prInvProp"));
    return v;
}

void TfrxFontSizeProperty::SetValue(const std::string& Text) { SetOrdValue(frxReadFontSize(Text)); }

void TfrxFrameWidthProperty::SetValue(const std::string& Text) { SetFloatValue(frxReadFrameWidth(Text)); }
