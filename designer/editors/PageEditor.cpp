// The page options window.
#include "designer/editors/PageEditor.h"

#include <cmath>
#include <memory>

#include "designer/FormResources.h"
#include "designer/editors/ComponentEditors.h"
#include "designer/editors/PropertyEditors.h"
#include "platform/classes/Streaming.h"
#include "platform/graphics/Graphics.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "preview/PageSettingsDialog.h"
#include "report/Bands.h"
#include "report/DotMatrix.h"
#include "report/Pages.h"
#include "report/Printer.h"
#include "report/ReportServices.h"
#include "report/Resources.h"
#include "report/Serializer.h"
#include "report/Utils.h"

ROVE_IMPLEMENT_CLASS(TfrxPageEditorForm)

namespace {

// Runs the two registrations once per process: the static local is initialised on the first
// construction only, and later windows skip the lambda.
void RegisterPageEditorForm() {
    static const bool done = [] {
        RegisterUiClasses();
        RegisterDesignerFormResources();
        return true;
    }();
    (void)done;
}

// The printer's paper and bin lists keep each entry's number in the entry's object slot; this
// reads that number back as an int.
int NumberOf(TObject* o) { return static_cast<int>(reinterpret_cast<intptr_t>(o)); }

// A paper or bin entry: its name, or, for a paper the printer gives no name (the virtual
// printer's table), its size in millimetres.
std::string PaperText(const std::string& Name, int Number) {
    // A paper with no size in the table falls back to its bare number.
    if (!Name.empty()) return Name;
    int w = 0, h = 0;
    if (!frxGetPaperDimensions(Number, w, h)) return IntToStr(Number);
    // The table gives tenths of a millimetre, so a width of 2100 shows as 210.
    return frxFloatToStr(w / 10.0) + " x " + frxFloatToStr(h / 10.0) + " mm";
}

}  // namespace

// The registrations run before InitForm builds the window, so the classes and resources they
// register are in place when it is built.
TfrxPageEditorForm::TfrxPageEditorForm(TComponent* AOwner) : TForm(AOwner) {
    RegisterPageEditorForm();
    InitForm();
}

// Gives the handler names the window's resources refer to, so that each event reaches the method
// of that name.
void TfrxPageEditorForm::DeclareProperties(TPropertyDecl<TfrxPageEditorForm>& d) {
    d.Method("FormCreate", &TfrxPageEditorForm::FormCreate);
    d.Method("FormShow", &TfrxPageEditorForm::FormShow);
    d.Method("FormHide", &TfrxPageEditorForm::FormHide);
    d.Method("FormCloseQuery", &TfrxPageEditorForm::FormCloseQuery);
    d.Method("PortraitRBClick", &TfrxPageEditorForm::PortraitRBClick);
    d.Method("SizeCBClick", &TfrxPageEditorForm::SizeCBClick);
    d.Method("WidthEChange", &TfrxPageEditorForm::WidthEChange);
    d.Method("UpDown1Click", &TfrxPageEditorForm::UpDown1Click);
}

// Ties each control pointer to the control of the same name; a pointer stays null until it is
// bound here.
void TfrxPageEditorForm::BindFields() {
    Bind(PageControl, "PageControl");
    Bind(PaperTS, "PaperTS");
    Bind(OtherTS, "OtherTS");
    Bind(PaperGB, "PaperGB");
    Bind(SizeL, "SizeL");
    Bind(SizeCB, "SizeCB");
    Bind(WidthL, "WidthL");
    Bind(WidthE, "WidthE");
    Bind(HeightL, "HeightL");
    Bind(HeightE, "HeightE");
    Bind(OrientationGB, "OrientationGB");
    Bind(PortraitRB, "PortraitRB");
    Bind(LandscapeRB, "LandscapeRB");
    Bind(PortraitImg, "PortraitImg");
    Bind(LandscapeImg, "LandscapeImg");
    Bind(MarginsGB, "MarginsGB");
    Bind(MarginLeftE, "MarginLeftE");
    Bind(MarginTopE, "MarginTopE");
    Bind(MarginRightE, "MarginRightE");
    Bind(MarginBottomE, "MarginBottomE");
    Bind(SourceGB, "SourceGB");
    Bind(Tray1CB, "Tray1CB");
    Bind(Tray2CB, "Tray2CB");
    Bind(ColumnsGB, "ColumnsGB");
    Bind(ColumnsNumberE, "ColumnsNumberE");
    Bind(UpDown1, "UpDown1");
    Bind(ColumnWidthE, "ColumnWidthE");
    Bind(ColumnPositionsM, "ColumnPositionsM");
    Bind(PrintOnPrevCB, "PrintOnPrevCB");
    Bind(MirrorMarginsCB, "MirrorMarginsCB");
    Bind(LargeHeightCB, "LargeHeightCB");
    Bind(DuplexCB, "DuplexCB");
    Bind(UnitL1, "UnitL1");
    Bind(UnitL2, "UnitL2");
    Bind(UnitL3, "UnitL3");
    Bind(UnitL4, "UnitL4");
    Bind(UnitL5, "UnitL5");
    Bind(UnitL6, "UnitL6");
    Bind(UnitL7, "UnitL7");
    Bind(OkB, "OkB");
    Bind(CancelB, "CancelB");
}

// The owner is null or not a designer when frxShowPageEditor gets no designer; the unit helpers
// below then work in centimetres.
TfrxCustomDesigner* TfrxPageEditorForm::Designer() const { return dynamic_cast<TfrxCustomDesigner*>(Owner()); }

// Without a designer the value is in centimetres: 210 mm becomes 21.
double TfrxPageEditorForm::ToUnits(double MM, bool Horizontal) const {
    TfrxCustomDesigner* d = Designer();
    return d ? d->MMToUnits(MM, Horizontal) : MM / 10;
}

// The inverse of ToUnits; without a designer 21 becomes 210 mm.
double TfrxPageEditorForm::ToMM(double Value, bool Horizontal) const {
    TfrxCustomDesigner* d = Designer();
    return d ? d->UnitsToMM(Value, Horizontal) : Value * 10;
}

std::string TfrxPageEditorForm::UnitsText(double MM, bool Horizontal) const {
    return frxFloatToStr(ToUnits(MM, Horizontal));
}

void TfrxPageEditorForm::FormCreate(TObject*) {
    frxResources().LocalizeForm(this);
    const char* const unitKeys[] = {"uCm", "uInch", "uPix", "uChar"};
    const int unit = Designer() ? Designer()->CurUnits() : 0;
    // CurUnits indexes the four unit keys; any index outside 0 to 3 falls back to centimetres.
    const std::string text = frxResources().Get(unitKeys[unit >= 0 && unit <= 3 ? unit : 0]);
    // Every unit label shows the same unit; CheckRoom and the range message in FormCloseQuery read
    // the first one's text.
    for (TLabel* l : {UnitL1, UnitL2, UnitL3, UnitL4, UnitL5, UnitL6, UnitL7}) l->SetText(text);
    frxDrawPagePicture(PortraitImg);
    frxDrawPagePicture(LandscapeImg);
}

int TfrxPageEditorForm::SelectedPaper() const {
    TfrxCustomPrinter* p = frxPrinters().Printer();
    const int i = SizeCB->ItemIndex();
    // Without a printer, or with no entry chosen, the page is treated as a custom size.
    if (!p || i < 0 || i >= p->Papers().Count()) return frxCustomPaperSize;
    return NumberOf(p->Papers().Objects(i));
}

// Maps a tray box's entry to its bin number through the order FormShow filled it in; otherwise it
// falls back to bin number 7, the same fallback FormShow uses.
int TfrxPageEditorForm::SelectedBin(TComboBox* Box) const {
    TfrxCustomPrinter* p = frxPrinters().Printer();
    const int i = Box->ItemIndex();
    if (!p || i < 0 || i >= p->Bins().Count()) return 7;
    return NumberOf(p->Bins().Objects(i));
}

void TfrxPageEditorForm::FormShow(TObject*) {
    if (!Page) return;
    // While FUpdating is set, setting the texts and combo entries below does not run SizeCBClick
    // or WidthEChange. Done clears the flag when the method ends, even on an exception.
    FUpdating = true;
    struct Done {
        bool& F;
        ~Done() { F = false; }
    } done{FUpdating};
    TfrxCustomPrinter* p = frxPrinters().Printer();
    // Saved is cleared only by RestorePrinterPaper, so the paper is taken once for each time the
    // window is shown, before SizeCBClick changes it.
    if (p && !FPrinterPaper.Saved) {
        FPrinterPaper.Saved = true;
        FPrinterPaper.Orientation = p->Orientation;
        FPrinterPaper.PaperSize = p->PaperSize;
        FPrinterPaper.PaperWidth = p->PaperWidth;
        FPrinterPaper.PaperHeight = p->PaperHeight;
        FPrinterPaper.LeftMargin = p->LeftMargin;
        FPrinterPaper.TopMargin = p->TopMargin;
        FPrinterPaper.RightMargin = p->RightMargin;
        FPrinterPaper.BottomMargin = p->BottomMargin;
    }
    SizeCB->Items()->Clear();
    Tray1CB->Items()->Clear();
    Tray2CB->Items()->Clear();
    if (p) {
        for (int i = 0; i < p->Papers().Count(); ++i)
            SizeCB->Items()->Add(PaperText(p->Papers()[i], NumberOf(p->Papers().Objects(i))));
        int index = p->PaperIndex(Page->PaperSize());
        // A paper size the printer does not list shows as its custom entry.
        if (index < 0) index = p->PaperIndex(frxCustomPaperSize);
        SizeCB->SetItemIndex(index);
        for (int i = 0; i < p->Bins().Count(); ++i) {
            Tray1CB->Items()->Add(p->Bins()[i]);
            Tray2CB->Items()->Add(p->Bins()[i]);
        }
        // A bin the printer does not list shows as bin 7, or as no entry if that one is missing
        // too.
        auto binIndex = [&](int Number) {
            const int i = p->BinIndex(Number);
            return i >= 0 ? i : p->BinIndex(7);
        };
        Tray1CB->SetItemIndex(binIndex(Page->Bin));
        Tray2CB->SetItemIndex(binIndex(Page->BinOtherPages));
    }
    // Keeps each field's text with its exact millimetres. FieldMM returns those millimetres while
    // the text is unchanged, so an untouched field is written back without the rounding of its
    // text.
    FShown.clear();
    auto show = [&](TEdit* Edit, double MM, bool Horizontal) {
        Edit->SetText(UnitsText(MM, Horizontal));
        FShown.push_back({Edit, Edit->Text(), MM});
    };
    show(WidthE, Page->PaperWidth(), true);
    show(HeightE, Page->PaperHeight(), false);
    show(MarginLeftE, Page->LeftMargin, true);
    show(MarginRightE, Page->RightMargin, true);
    show(MarginTopE, Page->TopMargin, false);
    show(MarginBottomE, Page->BottomMargin, false);
    show(ColumnWidthE, Page->ColumnWidth, true);
    // FShownLandscape holds the orientation last applied, which SizeCBClick compares against
    // before it swaps a custom size.
    FShownLandscape = Page->Orientation() == poLandscape;
    PortraitRB->SetChecked(!FShownLandscape);
    LandscapeRB->SetChecked(FShownLandscape);
    UpDown1->SetPosition(Page->Columns());
    ColumnPositionsM->Lines()->Clear();
    // FPagePositions keeps the stored strings, which WritePage writes back unchanged if the memo
    // is not edited.
    FPagePositions.clear();
    for (int i = 0; i < Page->ColumnPositions()->Count(); ++i) {
        const std::string& line = (*Page->ColumnPositions())[i];
        FPagePositions.push_back(line);
        double mm = 0;
        // Positions are stored in millimetres and shown in the horizontal unit.
        try {
            mm = frxStrToFloat(line);
        } catch (const Exception&) {
            // A damaged position shows as stored; OK asks for a number there.
            ColumnPositionsM->Lines()->Add(line);
            continue;
        }
        ColumnPositionsM->Lines()->Add(UnitsText(mm, true));
    }
    // FormCloseQuery and WritePage compare against this text to tell whether the positions were
    // edited.
    FShownPositions = ColumnPositionsM->Text();
    PrintOnPrevCB->SetChecked(Page->PrintOnPreviousPage);
    MirrorMarginsCB->SetChecked(Page->MirrorMargins);
    LargeHeightCB->SetChecked(Page->LargeDesignHeight);
    DuplexCB->SetItemIndex(static_cast<int>(Page->Duplex));
    // FUpdating is still set here, so SizeCBClick returns at once; this call only shows the
    // picture for the orientation.
    PortraitRBClick(nullptr);
}

void TfrxPageEditorForm::PortraitRBClick(TObject*) {
    PortraitImg->SetVisible(PortraitRB->Checked());
    LandscapeImg->SetVisible(LandscapeRB->Checked());
    // A change of orientation also recomputes the paper through the printer.
    SizeCBClick(nullptr);
}

// Runs when the paper entry or the orientation changes. The printer computes the paper's size, and
// the result is written back into the size fields.
void TfrxPageEditorForm::SizeCBClick(TObject*) {
    if (FUpdating) return;
    TfrxCustomPrinter* p = frxPrinters().Printer();
    if (!p) return;
    const int paper = SelectedPaper();
    double w = 0, h = 0;
    try {
        // For a named paper a failed read leaves w or h at 0; the printer then takes its size from
        // the paper number.
        w = ToMM(frxStrToFloat(WidthE->Text()), true);
        h = ToMM(frxStrToFloat(HeightE->Text()), false);
    } catch (const EConvertError&) {
        // A named paper brings its own size; a custom one waits for complete numbers.
        if (paper == frxCustomPaperSize) return;
    }
    // The texts set below would otherwise run WidthEChange and switch the paper to custom.
    FUpdating = true;
    struct Done {
        bool& F;
        ~Done() { F = false; }
    } done{FUpdating};
    const bool landscape = LandscapeRB->Checked();
    // A custom size turns with the paper only when the orientation really changes.
    if (paper == frxCustomPaperSize && landscape != FShownLandscape) std::swap(w, h);
    // This changes the printer's paper; FormHide puts it back through RestorePrinterPaper.
    p->SetViewParams(paper, w, h, landscape ? poLandscape : poPortrait);
    FShownLandscape = landscape;
    // New texts no longer match FShown, so FieldMM reads them from now on.
    WidthE->SetText(UnitsText(p->PaperWidth, true));
    HeightE->SetText(UnitsText(p->PaperHeight, false));
}

// Typing a width or height picks the custom paper entry, so the typed size is kept.
void TfrxPageEditorForm::WidthEChange(TObject*) {
    if (FUpdating) return;
    TfrxCustomPrinter* p = frxPrinters().Printer();
    // Without a printer, or with no custom entry, the first entry is chosen.
    const int custom = p ? p->PaperIndex(frxCustomPaperSize) : 0;
    // Setting the entry would otherwise run SizeCBClick and replace the typed size.
    FUpdating = true;
    SizeCB->SetItemIndex(custom < 0 ? 0 : custom);
    FUpdating = false;
}

// Splits the printable width evenly among the columns and fills in their width and starting
// positions.
void TfrxPageEditorForm::UpDown1Click(TObject*, TUDBtnType) {
    if (FUpdating) return;
    int n = UpDown1->Position();
    // Zero columns are treated as one, so the division below never divides by zero.
    if (n == 0) n = 1;
    double width = 0, left = 0, right = 0;
    try {
        width = FieldMM(WidthE, true);
        left = FieldMM(MarginLeftE, true);
        right = FieldMM(MarginRightE, true);
    } catch (const EConvertError&) {
        // The columns follow once the paper and margins are numbers again.
        return;
    }
    // For example, a width of 210 with margins of 10 and 10 over 2 columns gives 95 mm each, at
    // positions 0 and 95 (shown in the unit).
    const double w = (width - left - right) / n;
    ColumnWidthE->SetText(UnitsText(w, true));
    ColumnPositionsM->Lines()->Clear();
    for (int i = 0; i < n; ++i) ColumnPositionsM->Lines()->Add(UnitsText(i * w, true));
}

// Both the edit and its exact text must match; any edit, even one that gives the same number, is
// read from the text.
double TfrxPageEditorForm::FieldMM(TEdit* Edit, bool Horizontal) const {
    for (const TShown& s : FShown)
        if (s.Edit == Edit && s.Text == Edit->Text()) return s.MM;
    return ToMM(frxStrToFloat(Edit->Text()), Horizontal);
}

// Every length is read before the window closes; the first that is no number (or a
// paper size that is not above 0, or a paper whose margins leave no room to print) keeps
// the window open with the error and its field.
void TfrxPageEditorForm::FormCloseQuery(TObject*, bool& CanClose) {
    // Only OK is checked; Cancel or closing the window writes nothing.
    if (ModalResult() != mrOk) return;
    struct Field {
        TWinControl* Control;
        std::function<double()> Read;
        bool Size;
    };
    // The fields are checked in this order, and the first failure stops the check.
    const Field fields[] = {
        {WidthE, [&] { return FieldMM(WidthE, true); }, true},
        {HeightE, [&] { return FieldMM(HeightE, false); }, true},
        {MarginLeftE, [&] { return FieldMM(MarginLeftE, true); }, false},
        {MarginTopE, [&] { return FieldMM(MarginTopE, false); }, false},
        {MarginRightE, [&] { return FieldMM(MarginRightE, true); }, false},
        {MarginBottomE, [&] { return FieldMM(MarginBottomE, false); }, false},
        {ColumnWidthE, [&] { return FieldMM(ColumnWidthE, true); }, false},
    };
    // Shows the tab that holds the field, then the message, then focuses the field, and keeps the
    // window open.
    auto refuse = [&](TWinControl* Control, TTabSheet* Sheet, const std::string& Message) {
        CanClose = false;
        PageControl->SetActivePage(Sheet);
        frxErrorMsg(Message);
        SetActiveControl(Control);
    };
    for (const Field& f : fields) {
        try {
            const double mm = f.Read();
            // Column width is on the second tab; every other length is on the paper tab.
            TTabSheet* sheet = f.Control == ColumnWidthE ? OtherTS : PaperTS;
            if (mm <= 0 && f.Size) {
                refuse(f.Control, sheet, frxResources().Get("prInvProp"));
                return;
            }
            // A length no page can measure (its bands could not be read back, and no
            // report on it could run), in the unit shown, whole units, with its name.
            if (!(std::fabs(mm) <= frxMaxPaperLength)) {
                const bool horizontal = f.Control == WidthE || f.Control == MarginLeftE ||
                                        f.Control == MarginRightE || f.Control == ColumnWidthE;
                // The limit is floored to whole units; the small addend keeps conversion noise
                // from flooring a whole number down by one.
                const std::string limit = frxFloatToStr(std::floor(ToUnits(frxMaxPaperLength, horizontal) + 1e-9));
                // A margin is never below 0 (the room check below says so for one that is).
                const bool margin = f.Control != ColumnWidthE && !f.Size;
                std::string text = frxResources().Get("prOutOfRange");
                // The lower bound shown is 0 for the paper sizes and margins, and the negative
                // limit for column width.
                text = StringReplace(text, "%0", f.Size || margin ? "0" : "-" + limit, rfReplaceAll);
                text = StringReplace(text, "%1", limit + " " + UnitL1->Text(), rfReplaceAll);
                refuse(f.Control, sheet, text);
                return;
            }
        } catch (const EConvertError& e) {
            refuse(f.Control, f.Control == ColumnWidthE ? OtherTS : PaperTS, e.Message());
            return;
        }
    }
    // Unedited positions are written back as stored, so a stored line that is no number does not
    // block OK.
    if (ColumnPositionsM->Text() != FShownPositions) {
        for (int i = 0; i < ColumnPositionsM->Lines()->Count(); ++i) {
            const std::string line = Trim((*ColumnPositionsM->Lines())[i]);
            // Blank lines are skipped here, as in WritePage.
            if (line.empty()) continue;
            try {
                frxStrToFloat(line);
            } catch (const EConvertError& e) {
                refuse(ColumnPositionsM, OtherTS, e.Message());
                return;
            }
        }
    }
    // Runs last, once every length is a number, since CheckRoom writes the values through
    // WritePage.
    CheckRoom(refuse);
}

// The paper less the margins keeps room to print, as the page would be written: a page of
// the same kind takes the window's values first (a named paper brings its size, a
// dot-matrix page whole cells). A side without room names the field to change: a margin
// changed here, else the paper.
bool TfrxPageEditorForm::CheckRoom(
    const std::function<void(TWinControl*, TTabSheet*, const std::string&)>& Refuse) const {
    // The probe is the same class as Page, so it is written as Page would be; unique_ptr frees it
    // on return.
    std::unique_ptr<TfrxReportPage> probe(dynamic_cast<TfrxDMPPage*>(Page) ? new TfrxDMPPage(nullptr)
                                                                          : new TfrxReportPage(nullptr));
    // Starting from the page's orientation lets WritePage apply the orientation change to the
    // probe as it would to Page.
    probe->SetOrientation(Page->Orientation());
    WritePage(probe.get());
    // An edit with no FShown entry counts as changed.
    auto changed = [&](TEdit* Edit) {
        for (const TShown& s : FShown)
            if (s.Edit == Edit) return s.Text != Edit->Text();
        return true;
    };
    struct Side {
        TfrxPageSide Lengths;
        TEdit *Paper, *Near, *Far;
    };
    Side sides[2];
    sides[0] = {{true, probe->PaperWidth(), probe->LeftMargin, probe->RightMargin}, WidthE, MarginLeftE, MarginRightE};
    sides[1] = {{false, probe->PaperHeight(), probe->TopMargin, probe->BottomMargin}, HeightE, MarginTopE, MarginBottomE};
    const int unit = Designer() ? Designer()->CurUnits() : 0;
    for (const Side& s : sides) {
        TfrxPageLength which = TfrxPageLength::Paper;
        TEdit* field = s.Paper;
        // The near margin is blamed if it was edited or is negative, then the far one; otherwise
        // the paper size is.
        if (changed(s.Near) || s.Lengths.Near < 0) {
            which = TfrxPageLength::Near;
            field = s.Near;
        } else if (changed(s.Far) || s.Lengths.Far < 0) {
            which = TfrxPageLength::Far;
            field = s.Far;
        }
        const bool horizontal = s.Lengths.Horizontal;
        const std::string error = frxPageSideError(
            *probe, s.Lengths, which, [&](double MM) { return ToUnits(MM, horizontal); }, UnitL1->Text(),
            unit == 3 ? 0 : 2);
        if (error.empty()) continue;
        Refuse(field, PaperTS, error);
        return false;
    }
    return true;
}

// Throws the conversion error of any field that is no number; FormCloseQuery checks them before
// this runs for Page.
void TfrxPageEditorForm::WritePage(TfrxReportPage* APage) const {
    APage->SetOrientation(PortraitRB->Checked() ? poPortrait : poLandscape);
    APage->SetPaperWidth(FieldMM(WidthE, true));
    APage->SetPaperHeight(FieldMM(HeightE, false));
    APage->SetPaperSize(SelectedPaper());
    APage->LeftMargin = FieldMM(MarginLeftE, true);
    APage->TopMargin = FieldMM(MarginTopE, false);
    APage->RightMargin = FieldMM(MarginRightE, true);
    APage->BottomMargin = FieldMM(MarginBottomE, false);
    // With no tray chosen, the page keeps its bin.
    if (Tray1CB->ItemIndex() >= 0) APage->Bin = SelectedBin(Tray1CB);
    if (Tray2CB->ItemIndex() >= 0) APage->BinOtherPages = SelectedBin(Tray2CB);
    int columns = 0;
    // Typed text that is no integer falls back to the up-down's position; a negative count is
    // stored as 0.
    if (!TryStrToInt(Trim(ColumnsNumberE->Text()), columns)) columns = UpDown1->Position();
    APage->SetColumns(std::max(columns, 0));
    APage->ColumnWidth = FieldMM(ColumnWidthE, true);
    TStringList positions;
    // Unedited positions are copied verbatim from the page's stored strings.
    if (ColumnPositionsM->Text() == FShownPositions) {
        for (const std::string& p : FPagePositions) positions.Add(p);
    } else {
        for (int i = 0; i < ColumnPositionsM->Lines()->Count(); ++i) {
            const std::string line = Trim((*ColumnPositionsM->Lines())[i]);
            // Edited lines are converted from the unit back to millimetres.
            if (!line.empty()) positions.Add(frxDiffFloat(ToMM(frxStrToFloat(line), true)));
        }
    }
    APage->SetColumnPositions(&positions);
    APage->PrintOnPreviousPage = PrintOnPrevCB->Checked();
    APage->MirrorMargins = MirrorMarginsCB->Checked();
    APage->LargeDesignHeight = LargeHeightCB->Checked();
    if (DuplexCB->ItemIndex() >= 0) APage->Duplex = static_cast<TfrxDuplexMode>(DuplexCB->ItemIndex());
    APage->AlignChildren();
}

void TfrxPageEditorForm::RestorePrinterPaper() {
    TfrxCustomPrinter* p = frxPrinters().Printer();
    if (!FPrinterPaper.Saved || !p) return;
    const TPrinterPaper& s = FPrinterPaper;
    // The printer's view is set back first, then each field is assigned directly.
    p->SetViewParams(s.PaperSize, s.PaperWidth, s.PaperHeight, s.Orientation);
    p->Orientation = s.Orientation;
    p->PaperSize = s.PaperSize;
    p->PaperWidth = s.PaperWidth;
    p->PaperHeight = s.PaperHeight;
    p->LeftMargin = s.LeftMargin;
    p->TopMargin = s.TopMargin;
    p->RightMargin = s.RightMargin;
    p->BottomMargin = s.BottomMargin;
    // Clearing Saved lets the next FormShow take the printer's paper again.
    FPrinterPaper.Saved = false;
}

void TfrxPageEditorForm::FormHide(TObject*) {
    // The orientation or paper tried here is the page's only (on OK), never the printer's:
    // new pages take the printer's, and an undone landscape page made every new report
    // landscape.
    RestorePrinterPaper();
    if (ModalResult() != mrOk || !Page) return;
    // Checked by FormCloseQuery: nothing below fails half-way.
    WritePage(Page);
    // Subreport pages among the page's objects take the same settings; a subreport pointing at
    // Page itself is skipped.
    for (TfrxComponent* c : Page->AllObjects())
        if (auto* sub = dynamic_cast<TfrxSubreport*>(c); sub && sub->Page() && sub->Page() != Page)
            WritePage(sub->Page());
}

// A null page opens nothing and returns false.
bool frxShowPageEditor(TfrxReportPage* Page, TfrxCustomDesigner* Designer) {
    if (!Page) return false;
    auto form = std::make_unique<TfrxPageEditorForm>(Designer);
    form->Page = Page;
    // The window is destroyed when this function returns.
    return form->ShowModal() == mrOk;
}

// === The page's component editor ============================================================

static TfrxReportPage* EditablePage(TfrxComponent* c) {
    // Subreport pages get no editor of their own; they take their settings when the page holding
    // them is edited.
    auto* page = dynamic_cast<TfrxReportPage*>(c);
    return page && !page->IsSubReport() ? page : nullptr;
}

bool TfrxPageEditor::HasEditor() { return EditablePage(Component()) != nullptr; }

// True only when the window closed with OK.
bool TfrxPageEditor::Edit() {
    TfrxReportPage* page = EditablePage(Component());
    return page && frxShowPageEditor(page, Designer());
}
