// The print dialog.
#include "preview/PrintDialog.h"
#include "preview/PrinterPropertiesDialog.h"

#include <memory>

#include "platform/classes/Streaming.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/Graphics.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ImgList.h"
#include "preview/FormResources.h"
#include "report/Images.h"
#include "report/Printer.h"
#include "report/Resources.h"
#include "report/Utils.h"

ROVE_IMPLEMENT_CLASS(TfrxPrintDialog)

namespace {

void RegisterPrintDialog() {
    // The lambda runs once, on the first dialog constructed in the process, and C++ makes that
    // first run complete before any other thread gets past it; later calls only read the flag.
    static const bool done = [] {
        RegisterUiClasses();
        RegisterPreviewFormResources();
        return true;
    }();
    (void)done;
}

// One sheet of the copies picture: a white page with its number.
void DrawSheet(TCanvas* c, int x, int y, const std::string& number) {
    // The sheet is an 18 by 24 outline with a white fill, and its number sits 5 and 6 in. The
    // clear brush keeps the text from painting its own background over the sheet. Restoring the
    // solid brush makes the next sheet's Rectangle fill white and cover the sheet beneath it.
    c->Pen()->SetColor(clBlack);
    c->Brush()->SetColor(clWhite);
    c->Rectangle(x, y, x + 18, y + 24);
    c->Brush()->SetStyle(bsClear);
    c->TextOut(x + 5, y + 6, number);
    c->Brush()->SetStyle(bsSolid);
}

}  // namespace

TfrxPrintDialog::TfrxPrintDialog(TComponent* AOwner) : TForm(AOwner) {
    // Registration comes before InitForm, so the classes and form resources it registers are known
    // when the form is built.
    RegisterPrintDialog();
    InitForm();
}

void TfrxPrintDialog::DeclareProperties(TPropertyDecl<TfrxPrintDialog>& d) {
    // Each name maps a handler so it can be reached by that name; a renamed method needs its name
    // changed here too.
    d.Method("FormCreate", &TfrxPrintDialog::FormCreate);
    d.Method("FormShow", &TfrxPrintDialog::FormShow);
    d.Method("FormHide", &TfrxPrintDialog::FormHide);
    d.Method("FormCloseQuery", &TfrxPrintDialog::FormCloseQuery);
    d.Method("PrintersCBClick", &TfrxPrintDialog::PrintersCBClick);
    d.Method("PrintersCBDrawItem", &TfrxPrintDialog::PrintersCBDrawItem);
    d.Method("PropButtonClick", &TfrxPrintDialog::PropButtonClick);
    d.Method("PageNumbersEEnter", &TfrxPrintDialog::PageNumbersEEnter);
    d.Method("PageNumbersRBClick", &TfrxPrintDialog::PageNumbersRBClick);
    d.Method("CollateLClick", &TfrxPrintDialog::CollateLClick);
    d.Method("CollateCBClick", &TfrxPrintDialog::CollateCBClick);
    d.Method("CopiesPBPaint", &TfrxPrintDialog::CopiesPBPaint);
}

void TfrxPrintDialog::BindFields() {
    Bind(Label12, "Label12");
    Bind(PrintersCB, "PrintersCB");
    Bind(PropButton, "PropButton");
    Bind(TypeL, "TypeL");
    Bind(TypeL1, "TypeL1");
    Bind(WhereL, "WhereL");
    Bind(WhereL1, "WhereL1");
    Bind(FileCB, "FileCB");
    Bind(ReverseCB, "ReverseCB");
    Bind(Label1, "Label1");
    Bind(AllRB, "AllRB");
    Bind(CurPageRB, "CurPageRB");
    Bind(PageNumbersRB, "PageNumbersRB");
    Bind(PageNumbersE, "PageNumbersE");
    Bind(DescrL, "DescrL");
    Bind(Label2, "Label2");
    Bind(CopiesL, "CopiesL");
    Bind(CopiesE, "CopiesE");
    Bind(UpDown1, "UpDown1");
    Bind(CollateCB, "CollateCB");
    Bind(CollateL, "CollateL");
    Bind(CopiesPB, "CopiesPB");
    Bind(PrintL, "PrintL");
    Bind(PrintPagesCB, "PrintPagesCB");
    Bind(OkB, "OkB");
    Bind(CancelB, "CancelB");
    Bind(FileDlg, "FileDlg");
}

void TfrxPrintDialog::FormCreate(TObject*) {
    frxResources().LocalizeForm(this);
    // The item order is what frxShowPrintDialog reads back: index 1 becomes ppOdd, 2 becomes
    // ppEven, and anything else becomes ppAll.
    TStringList* items = PrintPagesCB->Items();
    items->Clear();
    items->Add(frxResources().Get("ppAll"));
    items->Add(frxResources().Get("ppOdd"));
    items->Add(frxResources().Get("ppEven"));
    PrintPagesCB->SetItemIndex(0);
}

void TfrxPrintDialog::FormShow(TObject*) {
    TfrxPrinters& printers = frxPrinters();
    // The list is refilled from the printer registry on every show, and the current printer is
    // selected in it.
    PrintersCB->Items()->Assign(printers.Printers());
    PrintersCB->SetItemIndex(printers.PrinterIndex());
    // Calling the click handler with no sender fills the type and port labels and the properties
    // button for that printer, as a user's pick would.
    PrintersCBClick(nullptr);
    // This is read after the handler has set the index from the list's selection. It is the
    // printer FormHide puts back unless the dialog ends in printing.
    OldIndex = printers.PrinterIndex();
    // The picture's order depends on the collate box, which the caller may have set before
    // showing.
    CopiesPB->Invalidate();
    // The odd/even choice the caller set stays; only a missing one falls back to all pages.
    if (PrintPagesCB->ItemIndex() < 0) PrintPagesCB->SetItemIndex(0);
    // The list goes 11 pixels past the label's right edge, which follows the localized caption: a
    // label at 8 that is 60 wide puts the list at 79.
    PrintPagesCB->SetLeft(PrintL->Left() + PrintL->Width() + 11);
}

void TfrxPrintDialog::FormCloseQuery(TObject*, bool& CanClose) {
    // Only OK is checked; Cancel or closing the window always closes.
    if (ModalResult() != mrOk) return;
    // The copies must be a whole number of at least one; the dialog stays open otherwise.
    int copies = 0;
    // Whitespace is trimmed first, so " 3 " passes while "0", "-2", "abc" and an empty box fail.
    if (!TryStrToInt(Trim(CopiesE->Text()), copies) || copies < 1) {
        CanClose = false;
        frxErrorMsg(Format(frxResources().Get("clInvalidCopies"), {CopiesE->Text()}));
        // Focus returns to the copies box with its text selected, so typing replaces the bad
        // value.
        SetActiveControl(CopiesE);
        CopiesE->SelectAll();
    }
}

void TfrxPrintDialog::FormHide(TObject*) {
    TfrxPrinters& printers = frxPrinters();
    // The file goes with this print's settings, not with the printer shared by every later
    // print (the receipt prompt's print without a dialog included).
    PrintFileName.clear();
    // The save dialog opens only after OK with printing to file checked. Cancelling it turns the
    // whole result into Cancel, so frxShowPrintDialog returns false and the old printer is put
    // back.
    if (ModalResult() == mrOk && FileCB->Checked()) {
        // The chosen extension is always replaced: "out.txt" becomes "out.prn".
        if (FileDlg->Execute())
            PrintFileName = ChangeFileExt(FileDlg->FileName(), ".prn");
        else
            SetModalResult(mrCancel);
    }
    // Whatever does not end in printing leaves the printer chosen before.
    if (ModalResult() != mrOk) printers.SetPrinterIndex(OldIndex);
}

// A printer's row: the printer picture, then its name.
void TfrxPrintDialog::PrintersCBDrawItem(TWinControl*, int Index, TRect Rect, TOwnerDrawState) {
    // The row is cleared with the canvas's current brush. The print image goes 2 pixels in and the
    // name at 24 to clear it. The image is drawn even for an index outside the list, but the name
    // only for a valid one.
    TCanvas* c = PrintersCB->Canvas();
    c->FillRect(Rect);
    frxResources().MainButtonImages()->Draw(c, Rect.Left + 2, Rect.Top, frxButton::Print);
    if (Index >= 0 && Index < PrintersCB->Items()->Count())
        c->TextOut(Rect.Left + 24, Rect.Top + 1, PrintersCB->Items()->Get(Index));
}

void TfrxPrintDialog::PrintersCBClick(TObject*) {
    TfrxPrinters& printers = frxPrinters();
    // The pick takes effect on the shared printer at once. An index with no printer object leaves
    // the type and port labels showing their previous values.
    printers.SetPrinterIndex(PrintersCB->ItemIndex());
    if (TfrxCustomPrinter* p = printers.Printer()) {
        TypeL1->SetCaption(p->Name());
        WhereL1->SetCaption(p->Port());
    }
    // The properties are the queue's own options: none for the virtual printer or a queue
    // that offers none.
    TfrxCustomPrinter* p = printers.Printer();
    PropButton->SetEnabled(p && p->HasProperties());
}

void TfrxPrintDialog::PropButtonClick(TObject*) {
    // This acts on the printer the last pick made current, the one the list shows.
    if (TfrxCustomPrinter* p = frxPrinters().Printer()) p->PropertiesDlg();
}

// Typing into the page list implies that choice, so entering the box checks its radio button.
void TfrxPrintDialog::PageNumbersEEnter(TObject*) { PageNumbersRB->SetChecked(true); }

void TfrxPrintDialog::PageNumbersRBClick(TObject*) {
    if (PageNumbersE->CanFocus()) PageNumbersE->SetFocus();
}

void TfrxPrintDialog::CollateLClick(TObject*) {
    // A click on the caption toggles the box as a click on the box would, and the picture is
    // repainted to match.
    CollateCB->SetChecked(!CollateCB->Checked());
    CopiesPB->Invalidate();
}

void TfrxPrintDialog::CollateCBClick(TObject*) { CopiesPB->Invalidate(); }

void TfrxPrintDialog::CopiesPBPaint(TObject*) {
    TCanvas* c = CopiesPB->Canvas();
    if (!c) return;
    c->Brush()->SetColor(clWindow);
    c->FillRect(CopiesPB->ClientRect());
    // Collated: two sets 1-2-3; not collated: each page twice.
    const char* const collated[] = {"1", "2", "3", "1", "2", "3"};
    const char* const plain[] = {"1", "1", "2", "2", "3", "3"};
    const char* const* order = CollateCB->Checked() ? collated : plain;
    // Sheets 0 to 2 form the left stack at x 0 and sheets 3 to 5 the right one at x 50. Within a
    // stack each sheet moves 6 right and 4 down, so sheet 4 lands at (56, 4), and later sheets
    // cover earlier ones.
    for (int i = 0; i < 6; ++i) DrawSheet(c, (i / 3) * 50 + (i % 3) * 6, (i % 3) * 4, order[i]);
}

bool frxShowPrintDialog(TfrxPreviewPages* Pages, TfrxPrintSettings& Settings, TComponent* Owner) {
    // The form is freed on every return.
    auto form = std::make_unique<TfrxPrintDialog>(Owner);
    form->CopiesE->SetText(IntToStr(Settings.Copies));
    form->CollateCB->SetChecked(Settings.Collate);
    form->PageNumbersE->SetText(Settings.PageNumbers);
    // A page list given by the caller is what gets printed unless the user changes it.
    if (!Trim(Settings.PageNumbers).empty()) form->PageNumbersRB->SetChecked(true);
    // The enum is cast straight to the list index. It is set before ShowModal, so FormShow keeps
    // it.
    form->PrintPagesCB->SetItemIndex(static_cast<int>(Settings.PrintPages));
    form->ReverseCB->SetChecked(Settings.Reverse);
    form->ShowModal();
    if (form->ModalResult() != mrOk) return false;
    // StrToInt cannot fail here, because FormCloseQuery keeps the dialog open on OK until the
    // trimmed text is a whole number of at least one.
    Settings.Copies = StrToInt(Trim(form->CopiesE->Text()));
    Settings.Collate = form->CollateCB->Checked();
    // All pages clears the list. Current page stores the preview's current page number, or 1
    // without pages. Otherwise the box's text is kept as typed.
    if (form->AllRB->Checked())
        Settings.PageNumbers.clear();
    else if (form->CurPageRB->Checked())
        Settings.PageNumbers = IntToStr(Pages ? Pages->CurPreviewPage : 1);
    else
        Settings.PageNumbers = form->PageNumbersE->Text();
    const int pp = form->PrintPagesCB->ItemIndex();
    Settings.PrintPages = pp == 1 ? ppOdd : pp == 2 ? ppEven : ppAll;
    Settings.Reverse = form->ReverseCB->Checked();
    Settings.FileName = form->PrintFileName;
    return true;
}

void frxInstallPrintDialog() {
    // This replaces the hooks the prepared pages call. No owner is passed, so the form is created
    // with a null owner.
    frxPrintDialogProc() = [](TfrxPreviewPages* Pages, TfrxPrintSettings& Settings) {
        return frxShowPrintDialog(Pages, Settings);
    };
    frxPrinterPropertiesProc() = [](TfrxCustomPrinter& Printer) { return frxShowPrinterProperties(Printer); };
}
