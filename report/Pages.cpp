// Pages: the report page's paper rules, columns, background and band alignment, and the
// dialog page with its runtime window.
#include "report/Pages.h"

#include <utility>

#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"
#include "report/Bands.h"
#include "report/PictureView.h"
#include "report/Printer.h"
#include "report/DialogControls.h"
#include "report/Report.h"
#include "report/Resources.h"
#include "report/Utils.h"

ROVE_IMPLEMENT_CLASS(TfrxReportPage)
ROVE_IMPLEMENT_CLASS(TfrxDialogForm)
ROVE_IMPLEMENT_CLASS(TfrxDialogPage)

namespace {

// Rounds a pixel value to a whole number through frxRoundInt; the page size in pixels and the
// dialog window's integer bounds both go through it.
int rnd(double x) { return frxRoundInt(x); }

}  // namespace

// --- TfrxReportPage ------------------------------------------------------------------------

TfrxReportPage::TfrxReportPage(TComponent* AOwner) : TfrxPage(AOwner) { Init(); }

// The lists and the background view are created before SetPaperSize runs, because its
// UpdateDimensions call and any later setter expect them to exist.
void TfrxReportPage::Init() {
    FColumnPositions = std::make_unique<TStringList>();
    FHGuides = std::make_unique<TStringList>();
    FVGuides = std::make_unique<TStringList>();
    // Outside the object tree: it is neither saved as a child nor found by name.
    FBackground = std::make_unique<TfrxPictureView>(nullptr);
    // No fill by default, matching the clNone default that DeclareProperties gives Color, so a
    // fresh page does not write its colour.
    FBackground->SetColor(clNone);
    // With portrait orientation, paper 9 gives 210 x 297 mm, so UpdateDimensions makes Width
    // rnd(793.70) = 794 and Height rnd(1122.52) = 1123 pixels.
    SetPaperSize(9);
}

TfrxReportPage::~TfrxReportPage() {
    // The subreport showing this page must not reach back into it while it goes.
    if (FSubReport) {
        // Both the typed link and the component link are cleared, so neither points at the freed
        // page.
        FSubReport->FPage = nullptr;
        FSubReport->FPageComponent = nullptr;
        FSubReport = nullptr;
    }
    // The bands go while the page's lists still exist.
    FGoing = true;
    Clear();
}

void TfrxReportPage::DeclareProperties(TPropertyDecl<TfrxReportPage>& d) {
    using P = TfrxReportPage;
    // Only font and visibility are published; the report page's bounds come from its paper through
    // UpdateDimensions, while the dialog page also publishes bounds.
    TfrxComponent::DeclareCommon(d, TfrxComponent::pubFont | TfrxComponent::pubVisible);
    // The paper comes first: reading a landscape page turns the default margins (zero),
    // then the stored size, number and margins follow.
    d.Property("Orientation", &P::Orientation, &P::SetOrientation).Default(poPortrait);
    d.Property("PaperWidth", &P::PaperWidth, &P::SetPaperWidth);
    d.Property("PaperHeight", &P::PaperHeight, &P::SetPaperHeight);
    // Always written, even for 9. When read, PaperWidth and PaperHeight have just forced the
    // number to 256; this entry restores it, and below 256 it reloads the size from the table,
    // swapped if the orientation read earlier is landscape.
    d.Property("PaperSize", &P::PaperSize, &P::SetPaperSize).NoDefault();
    // Margins are plain fields with no setter side effects. Read after Orientation, they overwrite
    // the margins that SetOrientation turned.
    d.Property("LeftMargin", &P::LeftMargin, &P::LeftMargin);
    d.Property("RightMargin", &P::RightMargin, &P::RightMargin);
    d.Property("TopMargin", &P::TopMargin, &P::TopMargin);
    d.Property("BottomMargin", &P::BottomMargin, &P::BottomMargin);
    d.Property("MirrorMargins", &P::MirrorMargins, &P::MirrorMargins).Default(false);
    // SetColumns recomputes ColumnWidth and the positions from the paper and margins read above;
    // the ColumnWidth and ColumnPositions entries after it then replace those with the stored
    // values.
    d.Property("Columns", &P::Columns, &P::SetColumns).Default(0);
    d.Property("ColumnWidth", &P::ColumnWidth, &P::ColumnWidth);
    d.Property("ColumnPositions", &P::ColumnPositions, &P::SetColumnPositions);
    d.Property("Bin", &P::Bin, &P::Bin).Default(7);
    d.Property("BinOtherPages", &P::BinOtherPages, &P::BinOtherPages).Default(7);
    // BackPicture, Color and Frame all pass straight to the background view.
    d.Property("BackPicture", &P::BackPicture, &P::SetBackPicture);
    d.Property("Color", ColorTypeInfo(), &P::Color, &P::SetColor).Default(clNone);
    d.Property("Frame", &P::Frame, &P::SetFrame);
    d.Property("DataSet", &P::DataSet, &P::SetDataSet);
    // Declared after DataSet. During reading the report may not resolve the name yet, in which
    // case Loaded tries again.
    d.Property("DataSetName", &P::DataSetName, &P::SetDataSetName);
    d.Property("Duplex", &P::Duplex, &P::Duplex).Default(dmNone);
    d.Property("LargeDesignHeight", &P::LargeDesignHeight, &P::LargeDesignHeight).Default(false);
    d.Property("OutlineText", &P::OutlineText, &P::OutlineText);
    d.Property("PrintIfEmpty", &P::PrintIfEmpty, &P::PrintIfEmpty).Default(true);
    d.Property("PrintOnPreviousPage", &P::PrintOnPreviousPage, &P::PrintOnPreviousPage).Default(false);
    d.Property("TitleBeforeHeader", &P::TitleBeforeHeader, &P::TitleBeforeHeader).Default(true);
    d.Property("HGuides", &P::HGuides, &P::SetHGuides);
    d.Property("VGuides", &P::VGuides, &P::SetVGuides);
    // Event properties hold script procedure names, not callables.
    d.Property("OnAfterPrint", frxEventType("TfrxNotifyEvent"), &P::OnAfterPrint, &P::OnAfterPrint);
    d.Property("OnBeforePrint", frxEventType("TfrxNotifyEvent"), &P::OnBeforePrint, &P::OnBeforePrint);
    d.Property("OnManualBuild", frxEventType("TfrxNotifyEvent"), &P::OnManualBuild, &P::OnManualBuild);
}

std::string TfrxReportPage::GetDescription() const { return frxResources().Get("obRepPage"); }

void TfrxReportPage::UpdateDimensions() {
    // The paper sizes are kept in millimetres; Width and Height always follow them in whole
    // pixels.
    SetWidth(rnd(FPaperWidth * frxMmToPixels));
    SetHeight(rnd(FPaperHeight * frxMmToPixels));
}

void TfrxReportPage::SetOrientation(TPrinterOrientation Value) {
    // An unchanged value returns early, so the sizes and margins are never swapped twice.
    if (Value == FOrientation) return;
    std::swap(FPaperWidth, FPaperHeight);
    // Copies are taken first because each assignment below reads a margin that another assignment
    // overwrites. Example: left 10, right 15, top 20, bottom 25 turned to landscape gives left 20,
    // right 25, top 15, bottom 10; turning back restores the originals.
    const double l = LeftMargin, r = RightMargin, t = TopMargin, b = BottomMargin;
    if (Value == poLandscape) {
        LeftMargin = t;
        RightMargin = b;
        TopMargin = r;
        BottomMargin = l;
    } else {
        LeftMargin = b;
        RightMargin = t;
        TopMargin = l;
        BottomMargin = r;
    }
    FOrientation = Value;
    UpdateDimensions();
}

void TfrxReportPage::SetPaperWidth(double Value) {
    FPaperWidth = Value;
    // Any explicit width makes the paper custom, even if it matches a table size; reading a file
    // restores the number through PaperSize afterwards.
    FPaperSize = frxCustomPaperSize;
    UpdateDimensions();
}

void TfrxReportPage::SetPaperHeight(double Value) {
    FPaperHeight = Value;
    FPaperSize = frxCustomPaperSize;
    UpdateDimensions();
}

void TfrxReportPage::SetPaperSize(int Value) {
    // The number is stored even when the table has no entry for it, in which case the size stays
    // as it was.
    FPaperSize = Value;
    int w = 0, h = 0;
    if (Value < frxCustomPaperSize && frxGetPaperDimensions(Value, w, h)) {
        // The table's values are divided by ten to give millimetres, e.g. 2100 becomes 210.
        FPaperWidth = w / 10.0;
        FPaperHeight = h / 10.0;
        if (FOrientation == poLandscape) std::swap(FPaperWidth, FPaperHeight);
    }
    // Runs even when the size did not change, so the pixel size is always refreshed.
    UpdateDimensions();
}

void TfrxReportPage::SetColumns(int Value) {
    // Values above frxMaxPageColumns are capped; the old positions are always discarded.
    FColumns = std::min(Value, frxMaxPageColumns);
    FColumnPositions->Clear();
    // Zero or a negative count leaves the list empty and ColumnWidth at its old value.
    if (FColumns <= 0) return;
    // Example: paper 210 mm with margins 10 and 10 and 2 columns gives ColumnWidth 95 and
    // positions for 0 and 95, measured from the left margin.
    ColumnWidth = (FPaperWidth - LeftMargin - RightMargin) / FColumns;
    for (int i = 0; i < FColumns; ++i) FColumnPositions->Add(FloatToStr(i * ColumnWidth));
}

// The page keeps no copy of these: each getter and setter goes to FBackground.
TPicture* TfrxReportPage::BackPicture() const { return FBackground->Picture(); }
void TfrxReportPage::SetBackPicture(TPicture* Value) { FBackground->SetPicture(Value); }
TColor TfrxReportPage::Color() const { return FBackground->Color(); }
void TfrxReportPage::SetColor(TColor Value) { FBackground->SetColor(Value); }
TfrxFrame* TfrxReportPage::Frame() const { return FBackground->Frame(); }
void TfrxReportPage::SetFrame(TfrxFrame* Value) { FBackground->SetFrame(Value); }

void TfrxReportPage::DrawBackground(TCanvas* Canvas, double ScaleX, double ScaleY, double OffsetX, double OffsetY) {
    // The bounds are recomputed on every draw from the current margins. Example: A4 with 10 mm
    // margins gives Left 37.80 px and Width 190 * 3.77953 - 1 = 717.11 px.
    FBackground->SetBounds(LeftMargin * frxMmToPixels, TopMargin * frxMmToPixels,
                           (FPaperWidth - LeftMargin - RightMargin) * frxMmToPixels - 1,
                           (FPaperHeight - TopMargin - BottomMargin) * frxMmToPixels - 1);
    FBackground->Draw(Canvas, ScaleX, ScaleY, OffsetX, OffsetY);
}

void TfrxReportPage::SetDataSet(TfrxDataSet* Value) {
    FDataSet = Value;
    FDataSetComponent = Value;
    // Registering for free notification lets Notification clear the pointer when the dataset is
    // destroyed.
    if (Value) Value->FreeNotification(this);
    // The name is cached, so it survives when the dataset goes; passing nullptr clears the name as
    // well.
    FDataSetName = Value ? Value->UserName() : std::string();
}

// A live dataset's current name wins over the cached one.
std::string TfrxReportPage::DataSetName() const { return FDataSet ? FDataSet->UserName() : FDataSetName; }

void TfrxReportPage::SetDataSetName(const std::string& Value) {
    FDataSetName = Value;
    TfrxReport* r = Report();
    // With no report yet the lookup is skipped, but the name is kept for Loaded.
    FDataSet = r ? r->GetDataset(Value) : nullptr;
    FDataSetComponent = FDataSet;
    if (FDataSet) FDataSet->FreeNotification(this);
}

void TfrxReportPage::Loaded() {
    TfrxPage::Loaded();
    // Retries only when no dataset was bound but a name was read.
    if (!FDataSet && !FDataSetName.empty()) SetDataSetName(FDataSetName);
}

void TfrxReportPage::Notification(TComponent* AComponent, TOperation Operation) {
    TfrxPage::Notification(AComponent, Operation);
    // Only removals matter here; insertions are ignored.
    if (Operation != opRemove || !AComponent) return;
    // The cached FDataSetName stays, so DataSetName() still reports the lost dataset's name.
    if (AComponent == FDataSetComponent) {
        FDataSet = nullptr;
        FDataSetComponent = nullptr;
    }
    if (FSubReport && static_cast<TComponent*>(FSubReport) == AComponent) FSubReport = nullptr;
    // The band tree's links compare as components: the band part may be gone already.
    auto gone = [&](TfrxDataBand* b) { return static_cast<TComponent*>(b) == AComponent; };
    // Every entry matching the removed component is dropped, not just the first.
    std::erase_if(HorizontalMasters, gone);
    std::erase_if(VerticalMasters, gone);
}

void TfrxReportPage::ClearGuides() {
    FHGuides->Clear();
    FVGuides->Clear();
}

TfrxBand* TfrxReportPage::FindBand(TClass BandClass) const {
    // ObjectList order decides which match is returned when several bands qualify.
    for (TfrxComponent* c : ObjectList())
        if (c->InheritsFrom(BandClass)) return dynamic_cast<TfrxBand*>(c);
    return nullptr;
}

// The base page ignores the direction and asks for 1 mm either way.
double TfrxReportPage::MinRoom(bool) const { return 1; }

double TfrxReportPage::PaperLengthAsSet(double Value, bool) const { return Value; }

void TfrxReportPage::SetDefaults() {
    // The margins are always reset, even without a printer.
    LeftMargin = RightMargin = TopMargin = BottomMargin = 10;
    // The fields are written directly, bypassing SetOrientation and the paper setters, so the
    // margins are not turned and the number is not forced to 256; without a printer the current
    // paper stays.
    if (TfrxCustomPrinter* printer = frxPrinters().Printer()) {
        FPaperSize = printer->PaperSize;
        FPaperWidth = printer->PaperWidth;
        FPaperHeight = printer->PaperHeight;
        FOrientation = printer->Orientation;
    }
    UpdateDimensions();
}

void TfrxReportPage::AlignChildren() {
    // Set before the base alignment so the views align against the printable width, e.g. 190 mm =
    // 718.11 px on A4 with 10 mm margins; unlike UpdateDimensions, this is not rounded.
    SetWidth((FPaperWidth - LeftMargin - RightMargin) * frxMmToPixels);
    TfrxPage::AlignChildren();
    const double printableHeight = (FPaperHeight - TopMargin - BottomMargin) * frxMmToPixels;
    for (TfrxComponent* c : ObjectList()) {
        auto* band = dynamic_cast<TfrxBand*>(c);
        if (!band) continue;
        // Example: a printable height of 277 mm = 1046.93 px gives a vertical band at Top 100 a
        // height of 946.93.
        if (band->Vertical) band->SetHeight(printableHeight - band->Top());
        else band->SetWidth(Width() - band->Left());
        // The band's size changed: its views follow their alignment.
        band->AlignChildren();
    }
}

// --- TfrxDialogForm ------------------------------------------------------------------------

TfrxDialogForm::TfrxDialogForm(TComponent* AOwner) : TForm(AOwner) {
    SetFormStyle(fsStayOnTop);
    // With key preview on, the window receives keys before its controls, which feeds the key
    // events that Initialize connects.
    SetKeyPreview(true);
    SetCaption(" ");
    // Closing is refused until the page connects its close-query event.
    OnCloseQuery = [](TObject*, bool& CanClose) { CanClose = false; };
}

bool TfrxDialogForm::WantsKey(uint16_t Key, TShiftState Shift) const {
    // Tab and the arrow keys are always claimed; any other key is left to TForm.
    if (Key == VK_TAB || Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_DOWN) return true;
    return TForm::WantsKey(Key, Shift);
}

// --- TfrxDialogPage ------------------------------------------------------------------------

TfrxDialogPage::TfrxDialogPage(TComponent* AOwner) : TfrxPage(AOwner) { Init(); }

void TfrxDialogPage::Init() {
    // The window has no owner; the page's unique_ptr alone frees it.
    FForm = std::make_unique<TfrxDialogForm>(nullptr);
    FForm->SetBorderStyle(FBorderStyle);
    FForm->SetColor(FColor);
    TFont font;
    // The window exists before SetFont, so the FontChanged triggered here reaches it; a copy of
    // the current font is changed to Tahoma 8 and then applied.
    font.Assign(Font());
    font.SetName("Tahoma");
    font.SetSize(8);
    SetFont(&font);
    UpdateFormBounds();
}

TfrxDialogPage::~TfrxDialogPage() {
    // The controls leave the window before it goes.
    Clear();
    // The window is released explicitly after Clear, so the controls are gone before it is.
    FForm.reset();
}

void TfrxDialogPage::DeclareProperties(TPropertyDecl<TfrxDialogPage>& d) {
    using P = TfrxDialogPage;
    TfrxComponent::DeclareCommon(d, TfrxComponent::pubBounds | TfrxComponent::pubFont | TfrxComponent::pubVisible);
    d.Property("BorderStyle", &P::BorderStyle, &P::SetBorderStyle).Default(bsSizeable);
    d.Property("Caption", &P::Caption, &P::SetCaption);
    d.Property("Color", ColorTypeInfo(), &P::Color, &P::SetColor).Default(clBtnFace);
    d.Property("Position", &P::Position, &P::Position).Default(poScreenCenter);
    d.Property("WindowState", &P::WindowState, &P::WindowState).Default(wsNormal);
    d.Property("OnActivate", frxEventType("TfrxNotifyEvent"), &P::OnActivate, &P::OnActivate);
    d.Property("OnClick", frxEventType("TfrxNotifyEvent"), &P::OnClick, &P::OnClick);
    d.Property("OnCloseQuery", frxEventType("TfrxCloseQueryEvent"), &P::OnCloseQuery, &P::OnCloseQuery);
    d.Property("OnDeactivate", frxEventType("TfrxNotifyEvent"), &P::OnDeactivate, &P::OnDeactivate);
    d.Property("OnHide", frxEventType("TfrxNotifyEvent"), &P::OnHide, &P::OnHide);
    d.Property("OnKeyDown", frxEventType("TfrxKeyEvent"), &P::OnKeyDown, &P::OnKeyDown);
    d.Property("OnKeyPress", frxEventType("TfrxKeyPressEvent"), &P::OnKeyPress, &P::OnKeyPress);
    d.Property("OnKeyUp", frxEventType("TfrxKeyEvent"), &P::OnKeyUp, &P::OnKeyUp);
    d.Property("OnResize", frxEventType("TfrxNotifyEvent"), &P::OnResize, &P::OnResize);
    d.Property("OnShow", frxEventType("TfrxNotifyEvent"), &P::OnShow, &P::OnShow);
}

std::string TfrxDialogPage::GetDescription() const { return frxResources().Get("obDlgPage"); }

void TfrxDialogPage::UpdateFormBounds() {
    // Does nothing while there is no window. Example: Left 10.6 becomes 11.
    if (FForm) FForm->SetBounds(rnd(Left()), rnd(Top()), rnd(Width()), rnd(Height()));
}

void TfrxDialogPage::SetLeft(double Value) {
    // Each bounds setter updates the page first, then mirrors all four bounds onto the window.
    TfrxPage::SetLeft(Value);
    UpdateFormBounds();
}

void TfrxDialogPage::SetTop(double Value) {
    TfrxPage::SetTop(Value);
    UpdateFormBounds();
}

void TfrxDialogPage::SetWidth(double Value) {
    TfrxPage::SetWidth(Value);
    UpdateFormBounds();
}

void TfrxDialogPage::SetHeight(double Value) {
    TfrxPage::SetHeight(Value);
    UpdateFormBounds();
}

void TfrxDialogPage::SetBorderStyle(TFormBorderStyle Value) {
    FBorderStyle = Value;
    FForm->SetBorderStyle(Value);
    // The window keeps the page's outer bounds whatever its frame.
    UpdateFormBounds();
}

void TfrxDialogPage::SetCaption(const std::string& Value) {
    // The field and the window are kept in step, so reading the property never has to query the
    // window.
    FCaption = Value;
    FForm->SetCaption(Value);
}

void TfrxDialogPage::SetColor(TColor Value) {
    FColor = Value;
    FForm->SetColor(Value);
}

void TfrxDialogPage::FontChanged() {
    TfrxPage::FontChanged();
    // The base class handles the change first; the window is skipped when it does not exist.
    if (FForm) FForm->SetFont(Font());
}

// The modal result lives only in the window, not in the page.
int TfrxDialogPage::ModalResult() const { return FForm->ModalResult(); }
void TfrxDialogPage::SetModalResult(int Value) { FForm->SetModalResult(Value); }

void TfrxDialogPage::Notify(const std::string& EventName) {
    // Without a report nothing runs; the script call goes through frxRunDialogEvent.
    if (TfrxReport* r = Report()) frxRunDialogEvent(this, [&] { r->DoNotifyEvent(this, EventName); });
}

void TfrxDialogPage::Initialize() {
    TfrxDialogForm* f = FForm.get();
    // Hiding comes first, so a window left visible is hidden before Position and WindowState are
    // applied.
    if (f->Visible()) f->Hide();
    f->SetPosition(Position);
    f->SetWindowState(WindowState);
    // The page's handle is the first parameter of every script call; each handler captures it by
    // value.
    const Variant self = Variant::FromObject(Handle());
    // Each handler reads the procedure-name field when the event fires, so a name changed after
    // Initialize still takes effect. Calling Initialize again replaces the handlers.
    f->OnActivate = [this](TObject*) { Notify(OnActivate); };
    f->OnClick = [this](TObject*) { Notify(OnClick); };
    f->OnDeactivate = [this](TObject*) { Notify(OnDeactivate); };
    f->OnHide = [this](TObject*) { Notify(OnHide); };
    f->OnResize = [this](TObject*) { Notify(OnResize); };
    f->OnShow = [this](TObject*) { Notify(OnShow); };
    // Replaces the constructor's handler that refuses to close; with no report, CanClose is left
    // as the window passed it.
    f->OnCloseQuery = [this, self](TObject*, bool& CanClose) {
        TfrxReport* r = Report();
        if (!r) return;
        Variant params = VarArrayOf({self, Variant(CanClose)});
        frxRunDialogEvent(this, [&] {
            r->DoParamEvent(OnCloseQuery, params);
            // The script's answer comes back through element 1 of the parameter array, which it
            // may overwrite.
            CanClose = params.GetElement({1}).AsBoolean();
        });
    };
    // Shared by key-down and key-up. Key and Shift go to the script as integers, and element 1 is
    // written back, so the script can change the key the window goes on with.
    auto keyEvent = [this, self](const std::string& Name, uint16_t& Key, TShiftState Shift) {
        TfrxReport* r = Report();
        if (!r) return;
        Variant params = VarArrayOf({self, Variant(static_cast<int>(Key)), Variant(static_cast<int>(Shift))});
        frxRunDialogEvent(this, [&] {
            r->DoParamEvent(Name, params);
            Key = static_cast<uint16_t>(params.GetElement({1}).AsInteger());
        });
    };
    f->OnKeyDown = [this, keyEvent](TObject*, uint16_t& Key, TShiftState Shift) { keyEvent(OnKeyDown, Key, Shift); };
    f->OnKeyUp = [this, keyEvent](TObject*, uint16_t& Key, TShiftState Shift) { keyEvent(OnKeyUp, Key, Shift); };
    f->OnKeyPress = [this, self](TObject*, char32_t& Key) {
        TfrxReport* r = Report();
        if (!r) return;
        // The character goes to the script as UTF-8 text.
        Variant params = VarArrayOf({self, Variant(CodePointToUtf8(Key))});
        frxRunDialogEvent(this, [&] {
            r->DoParamEvent(OnKeyPress, params);
            // An emptied text swallows the key.
            const std::string text = VarToStr(params.GetElement({1}));
            size_t i = 0;
            // Decoding starts at 0, so only the first code point of the returned text is kept; any
            // further characters are dropped.
            Key = text.empty() ? 0 : NextCodePoint(text, i);
        });
    };
}

int TfrxDialogPage::ShowModal() {
    // Normal style for the modal run only; the TRestore guard puts stay-on-top back when the scope
    // ends, including when ShowModal throws.
    FForm->SetFormStyle(fsNormal);
    struct TRestore {
        TfrxDialogForm* Form;
        ~TRestore() { Form->SetFormStyle(fsStayOnTop); }
    } restore{FForm.get()};
    return FForm->ShowModal();
}

// --- Registration --------------------------------------------------------------------------

void frxRegisterBandAndPageClasses() {
    // The flag is set before registering, so a repeated call returns at once.
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterClasses({TfrxReportPage::StaticClass(), TfrxDialogPage::StaticClass(), TfrxBand::StaticClass(),
                     TfrxNullBand::StaticClass(), TfrxDataBand::StaticClass(), TfrxSubreport::StaticClass()});
    // Each band kind listed by frxBandKinds is registered as well.
    for (TClass kind : frxBandKinds()) RegisterClass(kind);
}
