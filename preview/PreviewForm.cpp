// The preview window.
#include "preview/PreviewForm.h"

#include <algorithm>
#include <cmath>

#include "platform/rtl/Format.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "preview/Dock.h"
#include "preview/FlatCombo.h"
#include "preview/Preview.h"
#include "report/DesignRegistries.h"
#include "report/Images.h"
#include "report/Printer.h"
#include "report/PreviewPages.h"
#include "report/Report.h"
#include "report/Resources.h"
#include "report/Utils.h"

ROVE_IMPLEMENT_CLASS(TfrxPreviewForm)

namespace {
// Height of every tool bar button; the zoom and page panels and the cancel button use it too, so
// they line up with the buttons.
constexpr int kButtonHeight = 23;
// Width of the zoom box. Its separator is made 4 pixels wider and ArrangeToolBar puts the panel at
// the separator's Left + 2, so a 60-pixel box leaves 2 pixels on each side of the 64-pixel gap.
constexpr int kZoomBoxWidth = 60;
// Width of the page-number box, fitted over its separator the same way (41 + 4 = 45 pixels).
constexpr int kPageBoxWidth = 41;

// Looks up a localized text by its resource key.
std::string Res(const char* Key) { return frxResources().Get(Key); }
}  // namespace

TfrxPreviewForm::TfrxPreviewForm(TComponent* AOwner) : TfrxCustomPreviewForm(AOwner) {
    SetName("frxPreviewForm");
    SetText("Preview");
    // Lets the form see keys before the focused control, so that FormKeyDown can act on Escape and
    // Return.
    SetKeyPreview(true);
    SetShowHint(true);
    SetScaled(false);
    SetClientWidth(741);
    SetClientHeight(584);

    DockTop = new TfrxDock(this);
    DockTop->SetName("DockTop");
    DockTop->SetParent(this);
    DockTop->SetAlign(alTop);
    PreviewTB = new TfrxToolBar(this);
    PreviewTB->SetName("PreviewTB");
    PreviewTB->SetParent(DockTop);
    // The 600-pixel length is only a start: ArrangeToolBar later gives the tool bar its real width
    // and adjusts this dockable bar to it.
    PreviewTB->SetBounds(0, 0, 600, DockTop->RowSize());
    ToolBar = new TToolBar(this);
    ToolBar->SetName("ToolBar");
    ToolBar->SetParent(PreviewTB);
    ToolBar->SetAlign(alLeft);
    ToolBar->SetFlat(true);
    ToolBar->SetButtonHeight(kButtonHeight);
    ToolBar->SetWrapable(false);
    ToolBar->SetImages(frxResources().MainButtonImages());
    ToolBar->SetDisabledImages(frxResources().DisabledButtonImages());

    using namespace frxButton;
    // The order of these calls is the order of the buttons' Left values, because AddButton gives
    // each button a Left 100 pixels past the one before. ArrangeButtons starts from that order.
    PrintB = AddButton("PrintB", "Print", "Print", Print);
    OpenB = AddButton("OpenB", "Open", "Open", Open);
    SaveB = AddButton("SaveB", "Save", "Save", Save);
    ExportB = AddButton("ExportB", "Export", "Export", Export, tbsDropDown);
    FindB = AddButton("FindB", "Find", "Find", Find);
    Sep1 = AddButton("Sep1", "", "", -1, tbsSeparator);
    ZoomWholePageB = AddButton("ZoomWholePageB", "Whole Page", "Whole Page", WholePage);
    ZoomPageWidthB = AddButton("ZoomPageWidthB", "Page Width", "Page Width", PageWidth);
    Zoom100B = AddButton("Zoom100B", "100%", "100%", Zoom100);
    Zoom50B = AddButton("Zoom50B", "Two Pages", "Two Pages", TwoPages);
    Sep3 = AddButton("Sep3", "", "", -1, tbsSeparator);
    // This separator is the gap the zoom box panel is laid over.
    Sep3->SetWidth(kZoomBoxWidth + 4);
    Sep2 = AddButton("Sep2", "", "", -1, tbsSeparator);
    PageSettingsB = AddButton("PageSettingsB", "Margins", "Margins", PageSettings);
    OutlineB = AddButton("OutlineB", "Outline", "Outline", Outline, tbsCheck);
    Sep5 = AddButton("Sep5", "", "", -1, tbsSeparator);
    HandToolB = AddButton("HandToolB", "Drag", "Drag Tool", HandTool, tbsCheck);
    ZoomToolB = AddButton("ZoomToolB", "Zoom", "Zoom Tool", ZoomTool, tbsCheck);
    // Grouped check buttons stay down one at a time. The hand button starts down to match the
    // preview's default tool.
    HandToolB->SetGrouped(true);
    ZoomToolB->SetGrouped(true);
    HandToolB->SetDown(true);
    Sep7 = AddButton("Sep7", "", "", -1, tbsSeparator);
    NewPageB = AddButton("NewPageB", "Add Page", "Add Page", NewPage);
    DelPageB = AddButton("DelPageB", "Delete", "Delete Page", DeletePage);
    DesignerB = AddButton("DesignerB", "Edit", "Edit Page", EditPage);
    Sep6 = AddButton("Sep6", "", "", -1, tbsSeparator);
    FirstB = AddButton("FirstB", "First", "First Page", FirstPage);
    PriorB = AddButton("PriorB", "Prior", "Prior Page", PriorPage);
    Sep4 = AddButton("Sep4", "", "", -1, tbsSeparator);
    // This separator is the gap the page-number panel is laid over.
    Sep4->SetWidth(kPageBoxWidth + 4);
    NextB = AddButton("NextB", "Next", "Next Page", NextPage);
    LastB = AddButton("LastB", "Last", "Last Page", LastPage);
    // This 50-pixel separator counts as a visible button in ArrangeToolBar, so the cancel button
    // lands just past it. The cancel button also takes its Top.
    frTBPanel1 = AddButton("frTBPanel1", "", "", -1, tbsSeparator);
    frTBPanel1->SetWidth(50);

    ZoomPanel = new TfrxTBPanel(this);
    ZoomPanel->SetName("ZoomPanel");
    ZoomPanel->SetParent(ToolBar);
    ZoomPanel->SetAlign(alNone);   // laid over its separator (ArrangeToolBar)
    ZoomCB = new TfrxComboBox(this);
    ZoomCB->SetName("ZoomCB");
    ZoomCB->SetParent(ZoomPanel);
    ZoomCB->SetBounds(0, 1, kZoomBoxWidth, 21);
    ZoomCB->SetListWidth(100);
    ZoomCB->SetHint("Zoom");
    ZoomCB->OnClick = [this](TObject* Sender) { ZoomCBClick(Sender); };

    PagePanel = new TfrxTBPanel(this);
    PagePanel->SetName("PagePanel");
    PagePanel->SetParent(ToolBar);
    PagePanel->SetAlign(alNone);   // laid over its separator (ArrangeToolBar)
    // The page edit has no change handler: a typed number takes effect only on Return, through
    // FormKeyDown and PageEClick.
    PageE = new TEdit(this);
    PageE->SetName("PageE");
    PageE->SetParent(PagePanel);
    PageE->SetBorderStyle(bsNone);
    PageE->SetBounds(2, 4, 37, 15);
    PageE->SetHint("Page Number");

    // The cancel button is not a tool button. ArrangeToolBar places it by hand after the last
    // visible button, and OnRunningChanged switches its text between the cancel and close texts.
    CancelB = new TSpeedButton(this);
    CancelB->SetName("CancelB");
    CancelB->SetParent(ToolBar);
    CancelB->SetFlat(true);
    CancelB->SetBounds(0, 0, 68, kButtonHeight);
    CancelB->SetText("Close");
    CancelB->OnClick = [this](TObject* Sender) { CancelBClick(Sender); };

    StatusBar = new TStatusBar(this);
    StatusBar->SetName("StatusBar");
    StatusBar->SetParent(this);
    StatusBar->SetAlign(alBottom);
    // Panel 0 holds the page status written by UpdatePageNumbers; panel 1 holds the preview's
    // status text from OnStatusText.
    StatusBar->Panels()->Add()->SetWidth(150);
    StatusBar->Panels()->Add()->SetWidth(50);
    DockBottom = new TfrxDock(this);
    DockBottom->SetName("DockBottom");
    DockBottom->SetParent(this);
    // Put just above the status bar before it is aligned, so the two bottom-aligned controls keep
    // the dock above the bar.
    DockBottom->SetTop(StatusBar->Top() - 1);
    DockBottom->SetAlign(alBottom);

    ExportPopup = new TPopupMenu(this);
    ExportPopup->SetName("ExportPopup");
    ExportB->SetDropdownMenu(ExportPopup);
    // The menu is never attached to a control: DesignerBMouseUp pops it up on a right click on the
    // edit button.
    HiddenMenu = new TPopupMenu(this);
    HiddenMenu->SetName("HiddenMenu");
    Showtemplate1 = new TMenuItem(this);
    Showtemplate1->SetName("Showtemplate1");
    Showtemplate1->SetCaption(Res("clShowTemplate"));
    Showtemplate1->OnClick = [this](TObject* Sender) { Showtemplate1Click(Sender); };
    HiddenMenu->Items()->Add(Showtemplate1);

    // One-shot timer: PostUpdateZoom arms it, and on its first tick it disarms itself and rewrites
    // the zoom box. The rewrite therefore runs after the current handler has finished, even one
    // that throws.
    FZoomTimer = new TTimer(this);
    FZoomTimer->SetEnabled(false);
    FZoomTimer->SetInterval(1);
    FZoomTimer->OnTimer = [this](TObject*) {
        FZoomTimer->SetEnabled(false);
        UpdateZoom();
    };

    PrintB->OnClick = [this](TObject* s) { PrintBClick(s); };
    OpenB->OnClick = [this](TObject* s) { OpenBClick(s); };
    SaveB->OnClick = [this](TObject* s) { SaveBClick(s); };
    FindB->OnClick = [this](TObject* s) { FindBClick(s); };
    ZoomWholePageB->OnClick = [this](TObject* s) { ZoomWholePageBClick(s); };
    ZoomPageWidthB->OnClick = [this](TObject* s) { ZoomPageWidthBClick(s); };
    Zoom100B->OnClick = [this](TObject* s) { Zoom100BClick(s); };
    Zoom50B->OnClick = [this](TObject* s) { Zoom50BClick(s); };
    PageSettingsB->OnClick = [this](TObject* s) { PageSettingsBClick(s); };
    OutlineB->OnClick = [this](TObject* s) { OutlineBClick(s); };
    HandToolB->OnClick = [this](TObject* s) { SelectToolBClick(s); };
    ZoomToolB->OnClick = [this](TObject* s) { SelectToolBClick(s); };
    NewPageB->OnClick = [this](TObject* s) { NewPageBClick(s); };
    DelPageB->OnClick = [this](TObject* s) { DelPageBClick(s); };
    DesignerB->OnClick = [this](TObject* s) { DesignerBClick(s); };
    // Only the right button does anything here (DesignerBMouseUp); the left click still goes to
    // DesignerBClick.
    DesignerB->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        DesignerBMouseUp(s, b, sh, x, y);
    };
    FirstB->OnClick = [this](TObject* s) { FirstBClick(s); };
    PriorB->OnClick = [this](TObject* s) { PriorBClick(s); };
    NextB->OnClick = [this](TObject* s) { NextBClick(s); };
    LastB->OnClick = [this](TObject* s) { LastBClick(s); };
    OnKeyDown = [this](TObject* s, uint16_t& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    OnCloseQuery = [this](TObject* s, bool& c) { FormCloseQuery(s, c); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };

    // What the form's create handler does: texts, the zoom box's items, the preview.
    frxResources().LocalizeForm(this);
    // Taken after LocalizeForm, so the dockable bar carries the localized window title.
    PreviewTB->SetText(Text());
    TStringList* items = ZoomCB->Items();
    // Items 0 to 5 are percentages, 6 is page width and 7 is whole page; ZoomCBClick depends on
    // these two indexes.
    for (const char* z : {"25%", "50%", "75%", "100%", "150%", "200%"}) items->Add(z);
    items->Add(Res("zmPageWidth"));
    items->Add(Res("zmWholePage"));
    ZoomCB->SetText("100%");
    PageE->SetText("1");

    Preview = new TfrxPreview(this);
    Preview->SetName("Preview");
    Preview->SetParent(this);
    Preview->SetAlign(alClient);
    // The form follows the preview through these hooks: the page status on every page change, the
    // zoom box on zoom changes, and the button states and cancel text when a run starts or stops.
    Preview->OnPageChanged = [this](TObject* Sender, int PageNo) { UpdatePageNumbers(Sender, PageNo); };
    Preview->OnZoomChanged = [this] { UpdateZoom(); };
    Preview->OnRunningChanged = [this] {
        CancelB->SetText(Res(Preview->Running() ? "clCancel" : "clClose"));
        UpdateControls();
        UpdatePageNumbers(Preview, Preview->PageNo());
    };
    Preview->OnStatusText = [this](const std::string& S) { StatusBar->Panels()->Items(1)->SetText(S); };
    SetActiveControl(Preview);
    ArrangeToolBar();
}

// The preview is owned by this form. It is freed after this body has run, so a hook that fired
// then would reach a form already gone.
TfrxPreviewForm::~TfrxPreviewForm() {
    // The preview's hooks point back here.
    if (Preview) {
        Preview->OnPageChanged = nullptr;
        Preview->OnZoomChanged = nullptr;
        Preview->OnRunningChanged = nullptr;
        Preview->OnStatusText = nullptr;
    }
}

// Separators get a fixed width of 8 pixels, and callers pass an image of -1 for them. Left is set
// before the parent so the button goes in at that place.
TToolButton* TfrxPreviewForm::AddButton(const char* Name, const char* Caption, const char* Hint, int Image,
                                        TToolButtonStyle Style) {
    auto* b = new TToolButton(this);
    b->SetName(Name);
    b->SetStyle(Style);
    if (Style == tbsSeparator) b->SetWidth(8);
    b->SetLeft(FButtonLeft);
    FButtonLeft += 100;
    b->SetParent(ToolBar);
    b->SetText(Caption);
    b->SetHint(Hint);
    b->SetImageIndex(Image);
    return b;
}

// Gives the base class the preview control this window holds.
TfrxCustomPreview* TfrxPreviewForm::PreviewControl() const { return Preview; }

// True while a rewrite of the zoom box has been posted and has not run yet.
bool TfrxPreviewForm::ZoomUpdatePending() const { return FZoomTimer->Enabled(); }

// Frees the separator and nulls the member; the null checks in Init and ArrangeToolBar rely on the
// member being null once it is freed.
void TfrxPreviewForm::FreeSeparator(TToolButton*& Sep) {
    delete Sep;
    Sep = nullptr;
}

// Lays out the buttons, puts the two panels over their separators, and places the cancel button
// right after the last visible button. For example, if the rightmost visible button ends at 600,
// the cancel button covers 600 to 668 and the tool bar becomes 668 wide.
void TfrxPreviewForm::ArrangeToolBar() {
    ToolBar->ArrangeButtons();
    auto place = [](TfrxTBPanel* Panel, TToolButton* Sep, int W, int H) {
        // A panel hides along with its separator, so turning off the zoom or navigator buttons
        // also hides the box.
        Panel->SetVisible(Sep && Sep->Visible());
        if (Sep && Sep->Visible()) Panel->SetBounds(Sep->Left() + 2, Sep->Top(), W, H);
    };
    place(ZoomPanel, Sep3, kZoomBoxWidth, kButtonHeight);
    place(PagePanel, Sep4, kPageBoxWidth, kButtonHeight);
    int right = 0;
    for (int i = 0; i < ToolBar->ButtonCount(); ++i) {
        TToolButton* b = ToolBar->Buttons(i);
        if (b->Visible()) right = std::max(right, b->Left() + b->Width());
    }
    CancelB->SetBounds(right, frTBPanel1->Top(), 68, kButtonHeight);
    // The dockable toolbar takes the tool bar's length; its dock its rows.
    ToolBar->SetWidth(right + 68);
    PreviewTB->AdjustBounds();
    if (TfrxDock* dock = PreviewTB->Dock()) dock->AdjustBounds();
}

void TfrxPreviewForm::BoundsChanged(bool Resized) {
    TfrxCustomPreviewForm::BoundsChanged(Resized);
    // A resize can come while the constructor is still running (the client size is set before the
    // cancel button exists); the check skips the layout until then.
    if (Resized && CancelB) ArrangeToolBar();
}

// Applies the report's preview options to the window and the tool bar, and fills the export menu.
// Then it lays out the tool bar, initializes the preview and brings the zoom box, buttons and page
// status in line. Without a report only those last steps run.
void TfrxPreviewForm::Init() {
    TfrxReport* report = Preview->Report;
    if (report) {
        TfrxPreviewOptions* o = report->PreviewOptions();
        if (o->Maximized) SetWindowState(wsMaximized);
        // Without a host window for children the window stays a plain top-level one.
        if (o->MDIChild) SetFormStyle(fsMDIChild);
        Preview->SetOutlineVisible(o->OutlineVisible);
        Preview->Outline()->SetWidth(o->OutlineWidth);
        Preview->SetZoom(o->Zoom);
        Preview->SetZoomMode(o->ZoomMode);
        // The edit buttons are enabled from AllowEdit here. UpdateControls later also requires
        // that no run is going on.
        for (TToolButton* b : {NewPageB, DelPageB, DesignerB}) b->SetEnabled(o->AllowEdit);

        const TfrxPreviewButtons& bt = o->Buttons;
        PrintB->SetVisible(bt.Contains(pbPrint));
        OpenB->SetVisible(bt.Contains(pbLoad));
        SaveB->SetVisible(bt.Contains(pbSave));
        ExportB->SetVisible(bt.Contains(pbExport));
        FindB->SetVisible(bt.Contains(pbFind));
        const bool zoom = bt.Contains(pbZoom);
        for (TToolButton* b : {ZoomWholePageB, ZoomPageWidthB, Zoom100B, Zoom50B, Sep3}) b->SetVisible(zoom);
        // This separator sits before the zoom buttons. It is freed when they are hidden, so no
        // empty gap remains.
        if (!zoom && Sep1) FreeSeparator(Sep1);
        OutlineB->SetVisible(bt.Contains(pbOutline));
        OutlineB->SetDown(o->OutlineVisible);
        PageSettingsB->SetVisible(bt.Contains(pbPageSetup));
        // This separator stays while either the outline button or the page settings button is
        // shown.
        if (!OutlineB->Visible() && !PageSettingsB->Visible() && Sep2) FreeSeparator(Sep2);
        const bool tools = bt.Contains(pbTools);
        HandToolB->SetVisible(tools);
        ZoomToolB->SetVisible(tools);
        if (!tools && Sep5) FreeSeparator(Sep5);
        const bool edit = bt.Contains(pbEdit);
        for (TToolButton* b : {NewPageB, DelPageB, DesignerB}) b->SetVisible(edit);
        if (!edit && Sep7) FreeSeparator(Sep7);
        const bool nav = bt.Contains(pbNavigator);
        for (TToolButton* b : {FirstB, PriorB, NextB, LastB, Sep4}) b->SetVisible(nav);
        if (!nav && Sep6) FreeSeparator(Sep6);

        ToolBar->SetShowCaptions(o->ShowCaptions);

        // Each export filter becomes a menu item whose Tag is the filter's index; ExportMIClick
        // maps the Tag back and checks that it is in range.
        TfrxExportFilterCollection& filters = frxExportFilters();
        for (int i = 0; i < filters.Count(); ++i) {
            auto* item = new TMenuItem(ExportPopup);
            item->SetCaption(filters.Items(i).Filter->GetDescription() + "...");
            item->SetTag(i);
            item->OnClick = [this](TObject* Sender) { ExportMIClick(Sender); };
            ExportPopup->Items()->Add(item);
        }
        if (!report->ReportOptions()->Name.empty()) SetText(report->ReportOptions()->Name);
    }
    // The layout is done after every visibility change above, and before the preview is set up, so
    // the boxes sit over the right gaps.
    ArrangeToolBar();
    Preview->Init();
    UpdateZoom();
    UpdateControls();
    UpdatePageNumbers(Preview, Preview->PageNo());
}

void TfrxPreviewForm::UpdateZoom() {
    // Rounds to the nearest whole percent; a zoom of 1.234 shows as "123%".
    ZoomCB->SetText(std::to_string(static_cast<long>(std::nearbyint(Preview->Zoom() * 100))) + "%");
}

void TfrxPreviewForm::UpdateControls() {
    const bool idle = !Preview->Running();
    for (TToolButton* b : {PrintB, OpenB, SaveB, ExportB, FindB, PageSettingsB}) b->SetEnabled(idle);
    // With no report the edit buttons follow only the running state.
    const bool edit = idle && (!Preview->Report || Preview->Report->PreviewOptions()->AllowEdit);
    for (TToolButton* b : {NewPageB, DelPageB, DesignerB}) b->SetEnabled(edit);
}

// Writes the page status, the page box and the navigation buttons' states for page PageNo. For
// example, page 1 of 3 disables First and Prior and enables Next and Last; with no pages all four
// are disabled.
void TfrxPreviewForm::UpdatePageNumbers(TObject*, int PageNo) {
    std::string status;
    TfrxCustomPreviewPages* pages = Preview->PreviewPages;
    const int count = pages ? pages->Count() : 0;
    // The first-pass count only while a double-pass run is still in its first pass:
    // pages loaded from a file or built without a run have no pass to wait for.
    TfrxCustomEngine* engine = pages ? pages->Engine() : nullptr;
    if (pages && Preview->Running() && engine && !engine->FinalPass)
        status = Res("clFirstPass") + std::to_string(count);
    else
        status = Format(Res("clPageOf"), {PageNo, count});
    StatusBar->Panels()->Items(0)->SetText(status);
    PageE->SetText(std::to_string(PageNo));
    // The page buttons go only where there is a page to go to: none before the first page,
    // none after the last (a report of one page has neither).
    const bool before = PageNo > 1;
    const bool after = PageNo < count;
    FirstB->SetEnabled(before);
    PriorB->SetEnabled(before);
    NextB->SetEnabled(after);
    LastB->SetEnabled(after);
}

// The zoom box is rewritten at the timer's first tick rather than now.
void TfrxPreviewForm::PostUpdateZoom() { FZoomTimer->SetEnabled(true); }

void TfrxPreviewForm::PrintBClick(TObject*) {
    // Without a printer the list is read again first: the print service may be back, or a
    // printer installed meanwhile. With printers, the print itself reads them again
    // (TfrxPreviewPages::Print).
    if (!frxPrinters().HasPhysicalPrinters()) frxPrinters().Refresh();
    if (!frxPrinters().HasPhysicalPrinters()) {
        frxErrorMsg(frxPrinters().NoPrintersText());
        return;
    }
    Preview->Print();
}

void TfrxPreviewForm::OpenBClick(TObject*) { Preview->LoadFromFile(); }
void TfrxPreviewForm::SaveBClick(TObject*) { Preview->SaveToFile(); }
void TfrxPreviewForm::FindBClick(TObject*) { Preview->Find(); }

void TfrxPreviewForm::ZoomWholePageBClick(TObject*) {
    // UpdateZoom reads the zoom the preview has just worked out for the new mode.
    Preview->SetZoomMode(zmWholePage);
    UpdateZoom();
}
void TfrxPreviewForm::ZoomPageWidthBClick(TObject*) {
    Preview->SetZoomMode(zmPageWidth);
    UpdateZoom();
}
void TfrxPreviewForm::Zoom100BClick(TObject*) {
    Preview->SetZoom(1.0);
    UpdateZoom();
}
void TfrxPreviewForm::Zoom50BClick(TObject*) {
    // This button selects the many-pages zoom mode.
    Preview->SetZoomMode(zmManyPages);
    UpdateZoom();
}

// Sends the preview to the zoom box's choice. Item 6 and item 7 pick the fit modes; any other item
// or typed text is read as a percentage.
void TfrxPreviewForm::ZoomCBClick(TObject*) {
    // Focus goes back to the preview first, so the page stays the active control after a choice in
    // the box.
    if (Preview->CanFocus()) Preview->SetFocus();
    const int index = ZoomCB->ItemIndex();
    if (index == 6) {
        ZoomPageWidthBClick(nullptr);
    } else if (index == 7) {
        ZoomWholePageBClick(nullptr);
    } else {
        std::string s = ZoomCB->Text();
        // Only the first '%' is replaced, then every space is removed: " 150 %" becomes "150" and
        // a zoom of 1.5.
        if (auto p = s.find('%'); p != std::string::npos) s[p] = ' ';
        s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
        // The rewrite is posted first, so that the box is put right also when the text
        // is no number and the conversion error goes to the application's handler.
        PostUpdateZoom();
        // Empty text changes nothing, and the posted rewrite puts the current zoom back in the
        // box.
        if (s.empty()) return;
        double percent = 0;
        try {
            percent = frxStrToFloat(s);
        } catch (const EConvertError&) {
            // Still the conversion error, in words the user of the preview reads.
            throw EConvertError(Format(Res("clInvalidZoom"), {ZoomCB->Text()}));
        }
        // The preview keeps the zoom at 0.25 or more: "10%" asks for 0.1, and the posted rewrite
        // then shows "25%".
        Preview->SetZoom(percent / 100);
        return;
    }
    PostUpdateZoom();
}

void TfrxPreviewForm::PageSettingsBClick(TObject*) {
    Preview->PageSetupDlg();
}

void TfrxPreviewForm::OutlineBClick(TObject*) {
    Preview->SetOutlineVisible(OutlineB->Down());
    // Showing or hiding the outline changes the workspace's width, so the zoom is worked out again
    // for the fit modes.
    Preview->UpdateZoom();
}

void TfrxPreviewForm::SelectToolBClick(TObject*) {
    // Whichever grouped tool button is down picks the tool; when neither is down the tool stays as
    // it was.
    if (HandToolB->Down()) Preview->SetTool(ptHand);
    else if (ZoomToolB->Down()) Preview->SetTool(ptZoom);
}

void TfrxPreviewForm::NewPageBClick(TObject*) { Preview->AddPage(); }
void TfrxPreviewForm::DelPageBClick(TObject*) { Preview->DeletePage(); }
void TfrxPreviewForm::DesignerBClick(TObject*) {
    Preview->EditPage();
}
void TfrxPreviewForm::DesignerBMouseUp(TObject*, TMouseButton Button, TShiftState, int, int) {
    if (Button != mbRight) return;
    // The menu opens at the edit button's top-left corner in screen coordinates.
    const TPoint p = DesignerB->ClientToScreen(TPoint{0, 0});
    HiddenMenu->Popup(p.X, p.Y);
}
void TfrxPreviewForm::Showtemplate1Click(TObject*) {
    Preview->EditTemplate();
}

void TfrxPreviewForm::FirstBClick(TObject*) { Preview->First(); }
void TfrxPreviewForm::PriorBClick(TObject*) { Preview->Prior(); }
void TfrxPreviewForm::NextBClick(TObject*) { Preview->Next(); }
void TfrxPreviewForm::LastBClick(TObject*) { Preview->Last(); }

void TfrxPreviewForm::PageEClick(TObject*) {
    // StrToInt throws on text that is no number. SetPageNo clamps the number: "99" in a 10-page
    // report goes to page 10, and the page change rewrites the box.
    Preview->SetPageNo(StrToInt(PageE->Text()));
    if (Preview->CanFocus()) Preview->SetFocus();
}

// Cancels the run or a long search, else closes the window.
void TfrxPreviewForm::CancelBClick(TObject*) {
    if (Preview->Running()) Preview->Cancel();
    else if (Preview->Searching()) Preview->StopSearch();
    else Close();
}

void TfrxPreviewForm::ExportMIClick(TObject* Sender) {
    // The Tag set in Init chooses the filter. A sender that is not a menu item, or an index
    // outside the filter list, does nothing.
    auto* item = dynamic_cast<TMenuItem*>(Sender);
    if (!item) return;
    TfrxExportFilterCollection& filters = frxExportFilters();
    const int i = static_cast<int>(item->Tag());
    if (i < 0 || i >= filters.Count()) return;
    Preview->Export(filters.Items(i).Filter);
}

void TfrxPreviewForm::FormKeyDown(TObject*, uint16_t& Key, TShiftState) {
    if (Key == VK_ESCAPE) {
        // Setting Key to 0 keeps the key from going on to the focused control. Escape acts like
        // the cancel button: it stops a run, then a search, else closes the window.
        Key = 0;
        CancelBClick(this);
    } else if (Key == VK_RETURN) {
        // Return applies the zoom box or the page box, whichever has focus; anywhere else it is
        // left alone.
        if (ActiveControl() == ZoomCB) {
            Key = 0;
            ZoomCBClick(this);
        } else if (ActiveControl() == PageE) {
            Key = 0;
            PageEClick(this);
        }
    }
}

void TfrxPreviewForm::FormCloseQuery(TObject*, bool& CanClose) {
    // The window cannot close during a run or a search; the cancel button or Escape ends those
    // first.
    CanClose = !Preview->Running() && !Preview->Searching();
}

void TfrxPreviewForm::FormClose(TObject*, TCloseAction& Action) {
    // When FreeOnClose is set, the window frees itself on closing.
    if (FreeOnClose) Action = caFree;
}

// Registers the classes this window uses, then installs a factory so that any request for the
// preview form class creates this window.
void frxRegisterPreviewForm() {
    frxRegisterFlatCombos();
    frxRegisterDockClasses();
    frxRegisterPreviewControl();
    frxPreviewFormClass() = [](TComponent* Owner) -> TfrxCustomPreviewForm* { return new TfrxPreviewForm(Owner); };
}
