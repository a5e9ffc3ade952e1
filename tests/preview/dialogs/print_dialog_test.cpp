// The print dialog: the caller's settings shown as given (the odd/even choice and a page
// list included), the choice read back into the settings, print to file, the copies check
// and the printer list.
#include <gtest/gtest.h>

#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/UiTest.h"
#include "platform/rtl/FileUtils.h"
#include "preview/PrintDialog.h"
#include "report/Bands.h"
#include "report/MemoView.h"
#include "report/Pages.h"
#include "report/Printer.h"
#include "report/Report.h"
#include "tests/report/TestPrintServer.h"

#include <unistd.h>

namespace {

// The cast relies on each OnModal handler being registered under the name "TfrxPrintDialog", so
// the form handed to it is always that dialog.
TfrxPrintDialog& Dlg(TCustomForm& f) { return static_cast<TfrxPrintDialog&>(f); }

class PrintDialogTest : public ::testing::Test {
protected:
    // The file name is cleared so a name left on the shared printer by an earlier test cannot
    // decide this test's checks. Page 4 is made the current page, so the current-page choice reads
    // back as "4".
    void SetUp() override {
        frxPrinters().Printer()->FileName.clear();
        pages.CurPreviewPage = 4;
    }
    // These checks fail a test whose dialog never opened: a queued modal driver or file answer
    // would still be pending. They also fail a test that raised an error inside a driver.
    void TearDown() override {
        EXPECT_TRUE(ui.Errors().empty());
        EXPECT_EQ(ui.PendingDrivers(), 0);
        EXPECT_EQ(ui.PendingAnswers(), 0);
        frxPrinters().Printer()->FileName.clear();
    }
    TUiTestHarness ui;
    // The pages have no report: the dialog only reads CurPreviewPage from them.
    TfrxPreviewPages pages{nullptr};
};

// What the caller passes comes up in the controls and, untouched, comes back unchanged.
TEST_F(PrintDialogTest, PrefilledSettingsAreShownAndKept) {
    struct Case {
        TfrxPrintSettings in;
        bool pageNumbersChecked;
    };
    // The page-numbers radio is expected checked exactly when PageNumbers is non-empty. For
    // example, "2-5,7" and "1" check it, while "" leaves the all-pages radio checked. This holds
    // whatever the odd/even filter is.
    const Case cases[] = {
        {{1, true, "", ppAll, false}, false},
        {{3, false, "2-5,7", ppOdd, false}, true},
        {{2, true, "", ppEven, true}, false},
        {{12, false, "1", ppEven, false}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "copies " << c.in.Copies << " pages '" << c.in.PageNumbers << "' filter "
                                        << c.in.PrintPages);
        ui.OnModal("TfrxPrintDialog", [&](TCustomForm& f) {
            TfrxPrintDialog& d = Dlg(f);
            EXPECT_EQ(d.CopiesE->Text(), std::to_string(c.in.Copies));
            EXPECT_EQ(d.CollateCB->Checked(), c.in.Collate);
            EXPECT_EQ(d.PageNumbersE->Text(), c.in.PageNumbers);
            EXPECT_EQ(d.PageNumbersRB->Checked(), c.pageNumbersChecked);
            EXPECT_EQ(d.AllRB->Checked(), !c.pageNumbersChecked);
            // The combo index equals the enum value, so ppAll, ppOdd and ppEven must keep the
            // combo's item order (0, 1, 2).
            EXPECT_EQ(d.PrintPagesCB->ItemIndex(), static_cast<int>(c.in.PrintPages));
            EXPECT_EQ(d.ReverseCB->Checked(), c.in.Reverse);
            TUiTestHarness::Click(d.OkB);
        });
        // The settings are copied so the values after OK can be compared with the untouched input.
        TfrxPrintSettings s = c.in;
        ASSERT_TRUE(frxShowPrintDialog(&pages, s));
        EXPECT_EQ(s.Copies, c.in.Copies);
        EXPECT_EQ(s.Collate, c.in.Collate);
        EXPECT_EQ(s.PageNumbers, c.in.PageNumbers);
        EXPECT_EQ(s.PrintPages, c.in.PrintPages);
        EXPECT_EQ(s.Reverse, c.in.Reverse);
    }
}

// The user's choices, one row each, and the settings they give.
TEST_F(PrintDialogTest, ChoicesComeBackInTheSettings) {
    struct Case {
        const char* name;
        std::function<void(TfrxPrintDialog&)> act;
        std::function<void(const TfrxPrintSettings&)> check;
    };
    // Each case starts from a default TfrxPrintSettings. The collate rows show the default is
    // collated: one label click gives false and two give true.
    const Case cases[] = {
        {"current page", [](TfrxPrintDialog& d) { TUiTestHarness::Click(d.CurPageRB); },
         [](const TfrxPrintSettings& s) { EXPECT_EQ(s.PageNumbers, "4"); }},
        {"typed range selects the page choice",
         [](TfrxPrintDialog& d) {
             TUiTestHarness::Click(d.PageNumbersE);
             TUiTestHarness::TypeText(d.PageNumbersE, "1,3,5-12");
         },
         [](const TfrxPrintSettings& s) { EXPECT_EQ(s.PageNumbers, "1,3,5-12"); }},
        {"range typed, then all",
         [](TfrxPrintDialog& d) {
             TUiTestHarness::Click(d.PageNumbersE);
             TUiTestHarness::TypeText(d.PageNumbersE, "2");
             // Choosing all pages after typing discards the typed range, so PageNumbers comes back
             // empty rather than "2".
             TUiTestHarness::Click(d.AllRB);
         },
         [](const TfrxPrintSettings& s) { EXPECT_EQ(s.PageNumbers, ""); }},
        {"copies, reverse, even pages",
         [](TfrxPrintDialog& d) {
             TUiTestHarness::Click(d.CopiesE);
             // Home then Shift+End selects the whole field, so the typed "5" replaces the old text
             // instead of being added to it (an old "1" would otherwise give "15" or "51").
             TUiTestHarness::TypeKey(d.CopiesE, VK_HOME);
             TUiTestHarness::TypeKey(d.CopiesE, VK_END, ssShift);
             TUiTestHarness::TypeText(d.CopiesE, "5");
             TUiTestHarness::Click(d.ReverseCB);
             // The index is set directly, not clicked. Index 2 is the even-pages entry, checked
             // below as ppEven.
             d.PrintPagesCB->SetItemIndex(2);
         },
         [](const TfrxPrintSettings& s) {
             EXPECT_EQ(s.Copies, 5);
             EXPECT_TRUE(s.Reverse);
             EXPECT_EQ(s.PrintPages, ppEven);
         }},
        {"collate label toggles the box",
         [](TfrxPrintDialog& d) {
             TUiTestHarness::Click(d.CollateL);
             EXPECT_FALSE(d.CollateCB->Checked());
         },
         [](const TfrxPrintSettings& s) { EXPECT_FALSE(s.Collate); }},
        {"collate label twice",
         [](TfrxPrintDialog& d) {
             TUiTestHarness::Click(d.CollateL);
             TUiTestHarness::Click(d.CollateL);
         },
         [](const TfrxPrintSettings& s) { EXPECT_TRUE(s.Collate); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The handler captures c by reference. This holds because frxShowPrintDialog runs the
        // dialog within the same iteration.
        ui.OnModal("TfrxPrintDialog", [&](TCustomForm& f) {
            c.act(Dlg(f));
            TUiTestHarness::Click(Dlg(f).OkB);
        });
        TfrxPrintSettings s;
        ASSERT_TRUE(frxShowPrintDialog(&pages, s));
        c.check(s);
    }
}

TEST_F(PrintDialogTest, CollatePictureFollowsTheBox) {
    ui.OnModal("TfrxPrintDialog", [](TCustomForm& f) {
        TfrxPrintDialog& d = Dlg(f);
        // The sheets carry other numbers collated than not: the drawings differ.
        auto picture = [&] {
            // Pending paints are processed first, so the pixels read reflect the collate box's
            // latest state.
            TUiTestHarness::ProcessMessages();
            std::vector<int32_t> px;
            for (int y = 0; y < d.CopiesPB->Height(); ++y)
                for (int x = 0; x < d.CopiesPB->Width(); ++x) px.push_back(TUiTestHarness::PixelAt(d.CopiesPB, {x, y}));
            return px;
        };
        const std::vector<int32_t> collated = picture();
        // One label click flips collation and must change the drawing. A second click must restore
        // exactly the first picture.
        TUiTestHarness::Click(d.CollateL);
        EXPECT_NE(picture(), collated);
        TUiTestHarness::Click(d.CollateL);
        EXPECT_EQ(picture(), collated);
        // Closing with mrCancel instead of OK makes frxShowPrintDialog return false.
        d.SetModalResult(mrCancel);
    });
    TfrxPrintSettings s;
    EXPECT_FALSE(frxShowPrintDialog(&pages, s));
}

// The file goes with the settings of the print the dialog was shown for; the printer shared
// by every later print is left as it was.
TEST_F(PrintDialogTest, PrintToFileTakesThePrnExtensionAndCancellingTheFileCancels) {
    struct Case {
        // std::nullopt answers the file dialog with a cancel. Cancelling the file dialog cancels
        // the whole print.
        std::optional<std::string> chosen;
        bool printed;
        std::string fileName;
    };
    // Whatever extension is chosen is replaced by .prn. For example, "daily" becomes "daily.prn"
    // and "daily.pdf" becomes "daily.prn"; a name already ending in .prn is kept.
    const Case cases[] = {
        {"/tmp/rove-out/daily", true, "/tmp/rove-out/daily.prn"},
        {"/tmp/rove-out/daily.pdf", true, "/tmp/rove-out/daily.prn"},
        {"/tmp/rove-out/daily.prn", true, "/tmp/rove-out/daily.prn"},
        {std::nullopt, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen.value_or("(cancelled)"));
        // The answer is queued for the save dialog that OK opens when the file box is checked.
        ui.AnswerFile(c.chosen);
        ui.OnModal("TfrxPrintDialog", [](TCustomForm& f) {
            TUiTestHarness::Click(Dlg(f).FileCB);
            TUiTestHarness::Click(Dlg(f).OkB);
        });
        TfrxPrintSettings s;
        EXPECT_EQ(frxShowPrintDialog(&pages, s), c.printed);
        // The file name is only checked when the print went ahead. In every case, the shared
        // printer's name stays empty.
        if (c.printed) EXPECT_EQ(s.FileName, c.fileName);
        EXPECT_EQ(frxPrinters().Printer()->FileName, "");
        // This asserts rather than expects, so back() is never read on an empty list.
        ASSERT_FALSE(ui.Dialogs().empty());
        // The file is asked for in the program's words.
        EXPECT_EQ(ui.Dialogs().back().Caption, "打印到文件");
        EXPECT_EQ(ui.Dialogs().back().Filter, "打印机文件 (*.prn)|*.prn");
        // Clearing the recorded dialogs makes the next case's back() its own file dialog.
        ui.ClearDialogs();
    }
    // Without the box, printing goes to the device, whatever the settings held before.
    ui.OnModal("TfrxPrintDialog", [](TCustomForm& f) { TUiTestHarness::Click(Dlg(f).OkB); });
    TfrxPrintSettings s;
    // A stale name in the settings must be cleared when the file box is left unchecked.
    s.FileName = "/tmp/stale.prn";
    EXPECT_TRUE(frxShowPrintDialog(&pages, s));
    EXPECT_EQ(s.FileName, "");
    EXPECT_EQ(frxPrinters().Printer()->FileName, "");
}

TEST_F(PrintDialogTest, BadCopiesKeepTheDialogOpen) {
    // Zero, a negative count, text and an empty field are all refused.
    for (const char* bad : {"0", "-2", "abc", ""}) {
        SCOPED_TRACE(bad);
        ui.OnModal("TfrxPrintDialog", [&](TCustomForm& f) {
            Dlg(f).CopiesE->SetText(bad);
            TUiTestHarness::Click(Dlg(f).OkB);
        });
        // Refused: the dialog stays open with the copies field active.
        ui.OnModal("TfrxPrintDialog", [&](TCustomForm& f) {
            TfrxPrintDialog& d = Dlg(f);
            EXPECT_EQ(d.ModalResult(), mrNone);
            EXPECT_EQ(d.ActiveControl(), d.CopiesE);
            // The only dialog recorded so far is the refusal message.
            EXPECT_EQ(ui.Dialogs().size(), 1u);
            d.CopiesE->SetText("2");
            TUiTestHarness::Click(d.OkB);
        });
        TfrxPrintSettings s;
        ASSERT_TRUE(frxShowPrintDialog(&pages, s));
        EXPECT_EQ(s.Copies, 2);
        ASSERT_EQ(ui.Dialogs().size(), 1u);
        // The message quotes the input as typed; for the empty field that is just two quote marks.
        EXPECT_EQ(ui.Dialogs().front().Text, std::string("\"") + bad + "\" 不是有效的打印份数");
        ui.ClearDialogs();
    }
}

// The copies box has an up-down that starts at 1, never goes below it and reads a number
// typed into the box before it steps.
TEST_F(PrintDialogTest, CopiesUpDownStepsFromTheTypedNumber) {
    ui.OnModal("TfrxPrintDialog", [&](TCustomForm& f) {
        TfrxPrintDialog& d = Dlg(f);
        ASSERT_NE(d.UpDown1, nullptr);
        EXPECT_EQ(d.UpDown1->Associate(), d.CopiesE);
        EXPECT_EQ(d.UpDown1->Left(), d.CopiesE->Left() + d.CopiesE->Width());
        // Stepping down from a freshly opened dialog leaves "1": the count does not go below it.
        d.UpDown1->Step(btPrev);
        EXPECT_EQ(d.CopiesE->Text(), "1");
        // The typed 4 is read before stepping, so one step up gives 5, not one more than the
        // earlier value.
        d.CopiesE->SetText("4");
        d.UpDown1->Step(btNext);
        EXPECT_EQ(d.CopiesE->Text(), "5");
        TUiTestHarness::Click(d.OkB);
    });
    TfrxPrintSettings s;
    ASSERT_TRUE(frxShowPrintDialog(&pages, s));
    EXPECT_EQ(s.Copies, 5);
}

TEST_F(PrintDialogTest, PrinterListShowsTheCurrentPrinterAndCancelKeepsIt) {
    TfrxPrinters& printers = frxPrinters();
    // The index before the dialog opens is kept, to check that cancel restores it.
    const int before = printers.PrinterIndex();
    ui.OnModal("TfrxPrintDialog", [&](TCustomForm& f) {
        TfrxPrintDialog& d = Dlg(f);
        ASSERT_EQ(d.PrintersCB->Items()->Count(), printers.Count());
        for (int i = 0; i < printers.Count(); ++i) EXPECT_EQ((*d.PrintersCB->Items())[i], printers.Printers()[i]);
        EXPECT_EQ(d.PrintersCB->ItemIndex(), before);
        EXPECT_EQ(d.TypeL1->Caption(), printers.Printer()->Name());
        EXPECT_EQ(d.WhereL1->Caption(), printers.Printer()->Port());
        // OldIndex holds the index the dialog opened with.
        EXPECT_EQ(d.OldIndex, before);
        // Pick the last printer (the virtual one when nothing is installed), then cancel.
        d.PrintersCB->ItemPicked(printers.Count() - 1);
        EXPECT_EQ(printers.PrinterIndex(), printers.Count() - 1);
        EXPECT_EQ(d.TypeL1->Caption(), printers.Printer()->Name());
        TUiTestHarness::Click(d.CancelB);
    });
    TfrxPrintSettings s;
    EXPECT_FALSE(frxShowPrintDialog(&pages, s));
    EXPECT_EQ(printers.PrinterIndex(), before);
    // Only on a machine with no physical printer is the current printer the virtual one.
    if (!printers.HasPhysicalPrinters()) {
        EXPECT_EQ(printers.Printer()->Name(), "虚拟");
    }
}

TEST_F(PrintDialogTest, InstalledAsThePrintingRoutinesDialog) {
    frxInstallPrintDialog();
    // Installing sets the printing routines' dialog hook, which is then called directly below.
    ASSERT_TRUE(static_cast<bool>(frxPrintDialogProc()));
    ui.OnModal("TfrxPrintDialog", [](TCustomForm& f) {
        TfrxPrintDialog& d = Dlg(f);
        EXPECT_EQ(d.Caption(), "打印");
        // The page filter offers three entries; entry 1 is the odd-pages one.
        EXPECT_EQ(d.PrintPagesCB->Items()->Count(), 3);
        EXPECT_EQ((*d.PrintPagesCB->Items())[1], "奇数页");
        TUiTestHarness::Click(d.CurPageRB);
        TUiTestHarness::Click(d.OkB);
    });
    TfrxPrintSettings s;
    EXPECT_TRUE(frxPrintDialogProc()(&pages, s));
    EXPECT_EQ(s.PageNumbers, "4");
    // The same settings are reused: a cancel through the hook returns false.
    ui.OnModal("TfrxPrintDialog", [](TCustomForm& f) { TUiTestHarness::Click(Dlg(f).CancelB); });
    EXPECT_FALSE(frxPrintDialogProc()(&pages, s));
    // The hook is reset so later tests print without the dialog.
    frxPrintDialogProc() = nullptr;
}


// Without a print queue the current printer is the virtual one, which has no options of its
// own to set: the properties button stays greyed. The test has no print server, whatever
// queues the machine has.
TEST_F(PrintDialogTest, PrinterPropertiesButtonIsDisabledForTheVirtualPrinter) {
    // With no print server, FillPrinters rebuilds the list without any queue.
    UseNoPrintServer();
    frxPrinters().FillPrinters();
    ASSERT_FALSE(frxPrinters().HasPhysicalPrinters());
    // The flag proves the handler ran, so its checks were not silently skipped.
    bool seen = false;
    ui.OnModal("TfrxPrintDialog", [&](TCustomForm& f) {
        TfrxPrintDialog& d = Dlg(f);
        seen = true;
        EXPECT_EQ(d.PropButton->Caption(), "属性...");
        EXPECT_FALSE(d.PropButton->Enabled());
        TUiTestHarness::Click(d.CancelB);
    });
    TfrxPrintSettings s;
    EXPECT_FALSE(frxShowPrintDialog(&pages, s));
    EXPECT_TRUE(seen);
}

// A report of one page of 80 x 120 mm saying "门诊收费 <Text>", prepared.
struct TOnePage {
    TfrxReport Report{nullptr};
    TfrxPreviewPages Pages{&Report};
    TfrxMemoView* Memo = nullptr;
    TfrxReportPage* Page = nullptr;
    TfrxMasterData* Band = nullptr;
    // The page uses custom paper of 80 by 120 mm, with one band and one memo.
    TOnePage() {
        frxRegisterPreviewPages();
        Page = new TfrxReportPage(&Report);
        Page->SetName("Page1");
        Page->SetPaperSize(frxCustomPaperSize);
        Page->SetPaperWidth(80);
        Page->SetPaperHeight(120);
        Band = new TfrxMasterData(Page);
        Band->SetName("MasterData1");
        Band->SetBounds(0, 0, 280, 40);
        Memo = new TfrxMemoView(Band);
        Memo->SetName("Memo1");
        Memo->SetBounds(0, 0, 250, 25);
    }
    // Clear then re-add gives exactly one page per call. The memo text is set before AddObject so
    // the added band carries the new text.
    TfrxPreviewPages& Prepare(const std::string& Text) {
        Pages.Clear();
        Pages.AddSourcePage(Page);
        Pages.AddPage(Page);
        Memo->SetText("门诊收费 " + Text);
        Pages.AddObject(Band);
        return Pages;
    }
};

// "打印到文件" chosen in the dialog writes that print to the file; the next print without the
// dialog (as the receipt prompt prints) goes to the queue, and the file keeps the first.
TEST_F(PrintDialogTest, AFileChosenInTheDialogServesThatPrintOnly) {
    // The test server's queue must be the current printer, so a print without the dialog reaches
    // it.
    TTestPrintServer server;
    ASSERT_EQ(frxPrinters().Printer()->Name(), TTestPrintServer::Queue);
    frxInstallPrintDialog();
    TOnePage report;
    // The process id in the name keeps parallel runs from sharing the file. The dialog adds .prn,
    // so the file read back is file + ".prn".
    const std::string file = GetTempDir() + "rove_dialog_file_" + std::to_string(getpid());
    ui.AnswerFile(file);
    ui.OnModal("TfrxPrintDialog", [](TCustomForm& f) {
        TUiTestHarness::Click(Dlg(f).FileCB);
        TUiTestHarness::Click(Dlg(f).OkB);
    });
    // With ShowDialog set, Print goes through the installed dialog and its file choice.
    report.Report.PrintOptions()->ShowDialog = true;
    ASSERT_TRUE(report.Prepare("甲 12.50").Print());
    ui.ClearDialogs();
    const std::string first = TPdfText::Read("pdftotext '" + file + ".prn' -");
    EXPECT_NE(first.find("门诊收费 甲 12.50"), std::string::npos) << first;

    // Without the dialog no modal driver is needed. This print must ignore the earlier file
    // choice.
    report.Report.PrintOptions()->ShowDialog = false;
    ASSERT_TRUE(report.Prepare("乙 30.60").Print());
    const std::vector<std::string> jobs = server.Received(1);
    ASSERT_EQ(jobs.size(), 1u) << "the print after the print to file reached the queue";
    const TPdfText second(jobs.front());
    EXPECT_NE(second.Text.find("门诊收费 乙 30.60"), std::string::npos) << second.Text;
    // The file still holds the first print only: the second was not written into it.
    EXPECT_EQ(TPdfText::Read("pdftotext '" + file + ".prn' -"), first);
    DeleteFile(file + ".prn");
    // Both hooks are reset so later tests do not use the dialog or the properties routine.
    frxPrintDialogProc() = nullptr;
    frxPrinterPropertiesProc() = nullptr;
}

}  // namespace
