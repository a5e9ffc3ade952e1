// Message functions and common dialogs from scripts, answered by the window layer's test
// responder.
#include "tests/script/core_helpers.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/UiTest.h"

#include <gtest/gtest.h>

namespace {

TEST(ScriptDialogs, MessageDlgReturnsTheAnswerAndShowsTheText) {
    TUiTestHarness h;
    TestScript t;
    // The queued answer mrNo comes back to the script as the number it prints, 7.
    h.AnswerMessage(mrNo);
    EXPECT_EQ(t.Run("begin Out(MessageDlg('保存吗?', mtConfirmation, [mbYes, mbNo], 0)) end."), "7");
    ASSERT_EQ(h.Dialogs().size(), 1u);
    EXPECT_EQ(h.Dialogs()[0].Text, "保存吗?");
    EXPECT_EQ(h.Dialogs()[0].Caption, "确认");
    // The set [mbYes, mbNo] reaches the request as one bit per button, each shifted by that
    // button's ordinal.
    EXPECT_EQ(h.Dialogs()[0].Flags, (1 << mbYes) | (1 << mbNo));
    // A dialog type outside the enumeration, here 9, ends the run with the range error.
    EXPECT_EQ(t.Run("begin Out(MessageDlg('x', 9, [mbOK], 0)) end."), "error: 数值超出了允许的范围：请检查传给函数或属性的值");
}

// InputQuery writes the typed text into the variable only when the user confirms; InputBox
// gives the default when cancelled.
TEST(ScriptDialogs, InputQueryAndInputBox) {
    // Each case runs with a fresh harness and script. A string answer stands for the user typing
    // it and confirming. nullopt stands for cancelling, which leaves s at 'old'.
    struct Case {
        std::optional<std::string> Answer;
        const char* Expected;
    } cases[] = {{std::string("新值"), "True 新值"}, {std::nullopt, "False old"}};
    for (const Case& c : cases) {
        TUiTestHarness h;
        TestScript t;
        h.AnswerInput(c.Answer);
        EXPECT_EQ(t.Run("var s: String; begin s := 'old'; Out(InputQuery('Cap', 'Prompt', s)); Out(s) end."), c.Expected);
        ASSERT_EQ(h.Dialogs().size(), 1u);
        EXPECT_EQ(h.Dialogs()[0].Caption, "Cap");
        EXPECT_EQ(h.Dialogs()[0].Text, "Prompt");
        // The request's Value is the variable's text before the dialog, so the dialog starts from
        // it.
        EXPECT_EQ(h.Dialogs()[0].Value, "old");
    }
    TUiTestHarness h;
    TestScript t;
    // Answers are taken in the order queued: the first InputBox is cancelled and gives its default
    // 'dflt', and the second gets 'typed'.
    h.AnswerInput(std::nullopt);
    h.AnswerInput(std::string("typed"));
    EXPECT_EQ(t.Run("begin Out(InputBox('C', 'P', 'dflt')); Out(InputBox('C', 'P', 'dflt')) end."), "dflt typed");
}

TEST(ScriptDialogs, CommonDialogsAndShowMessage) {
    TUiTestHarness h;
    TestScript t;
    // Three answers are queued for the dialogs in the order the script opens them. The first
    // Execute picks the file, the second is cancelled and returns False, and the color dialog
    // returns clMaroon.
    h.AnswerFile(std::string("/tmp/chosen.txt"));
    h.AnswerFile(std::nullopt);
    h.AnswerColor(clMaroon);
    EXPECT_EQ(t.Run("var D: TOpenDialog; C: TColorDialog;\n"
                    "begin D := TOpenDialog.Create(nil); D.Filter := 'Text|*.txt'; D.Title := 'Pick';\n"
                    "  Out(D.Execute); Out(D.FileName); Out(D.Execute); D.Free;\n"
                    "  C := TColorDialog.Create(nil); Out(C.Execute); Out(C.Color = clMaroon); C.Free;\n"
                    "  ShowMessage('done') end."),
              "True /tmp/chosen.txt False True True");
    // There are four requests: two open dialogs, the color dialog and ShowMessage, so index 3 is
    // the message.
    ASSERT_EQ(h.Dialogs().size(), 4u);
    EXPECT_EQ(h.Dialogs()[0].Caption, "Pick");
    EXPECT_EQ(h.Dialogs()[0].Filter, "Text|*.txt");
    EXPECT_EQ(h.Dialogs()[3].Text, "done");
}

// The print dialog from a script: the request carries the script's settings, the answer
// comes back into the properties (a range the options do not offer falls back to all
// pages, page numbers stay inside MinPage..MaxPage); the setup dialog's choice is the
// printer both dialogs start from next time.
TEST(ScriptDialogs, PrintAndPrinterSetup) {
    struct Case {
        const char* Name;
        int Range;
        int From, To;
        bool ToFile;
        const char* Expected;
    } cases[] = {
        {"pages", prPageNums, 2, 30, true, "True 3 True 2 2 12 False"},
        {"selection not offered", prSelection, 0, 0, false, "True 3 True 0 1 1 False"},
    };
    // The printer choice is shared state that outlives each harness. It is reset so the print
    // dialog starts from no earlier choice, and so the loop can check that Office was stored.
    CurrentPrinterChoice() = TPrinterChoice{};
    for (const Case& c : cases) {
        TUiTestHarness h;
        TestScript t;
        TDialogRequest seen;
        // The answer copies the request's print settings and overrides the user's choices with the
        // case's. The lambda also keeps the request for the checks after the run.
        h.Answer([&](const TDialogRequest& r) {
            seen = r;
            TDialogAnswer a;
            a.Result = 1;
            a.Print = r.Print;
            a.Print.PrinterName = "Office";
            a.Print.Copies = 3;
            a.Print.Collate = true;
            a.Print.Range = c.Range;
            a.Print.FromPage = c.From;
            a.Print.ToPage = c.To;
            a.Print.PrintToFile = c.ToFile;
            return a;
        });
        // In the first case, the answered range 2..30 keeps FromPage 2, and ToPage is held to
        // MaxPage 12. In the second, a selection range the options do not offer reads back as all
        // pages, and the answered pages 0 and 0 rise to MinPage 1. PrintToFile reads False in
        // both, even where the answer sets it.
        EXPECT_EQ(t.Run("var D: TPrintDialog;\n"
                        "begin D := TPrintDialog.Create(nil); D.Options := [poPageNums]; D.MinPage := 1;\n"
                        "  D.MaxPage := 12; D.FromPage := 1; D.ToPage := 1;\n"
                        "  Out(D.Execute); Out(D.Copies); Out(D.Collate); Out(D.PrintRange); Out(D.FromPage);\n"
                        "  Out(D.ToPage); Out(D.PrintToFile); D.Free end."),
                  c.Expected)
            << c.Name;
        // The request carries the script's options as one bit per option, the default of one copy,
        // and MaxPage.
        EXPECT_EQ(seen.Kind, TDialogKind::Print);
        EXPECT_EQ(seen.Flags, 1 << poPageNums);
        EXPECT_EQ(seen.Print.Copies, 1);
        EXPECT_EQ(seen.Print.MaxPage, 12);
        EXPECT_EQ(CurrentPrinterChoice().PrinterName, "Office");
    }

    TUiTestHarness h;
    TestScript t;
    TDialogRequest seen;
    h.Answer([&](const TDialogRequest& r) {
        seen = r;
        TDialogAnswer a;
        a.Result = 1;
        a.Print = r.Print;
        a.Print.PrinterName = "Desk";
        a.Print.PaperSize = 11;
        a.Print.Orientation = 1;
        return a;
    });
    // Handlers are used in order, one per dialog. This one leaves seen untouched, so seen holds
    // the first request.
    h.Answer([](const TDialogRequest&) { return TDialogAnswer{}; });   // the second one is cancelled
    EXPECT_EQ(t.Run("var S: TPrinterSetupDialog;\n"
                    "begin S := TPrinterSetupDialog.Create(nil); Out(S.Execute); Out(S.Execute); S.Free end."),
              "True False");
    EXPECT_EQ(seen.Kind, TDialogKind::PrinterSetup);
    // The setup dialog starts from Office, which the print dialog cases above stored.
    EXPECT_EQ(seen.Print.PrinterName, "Office");
    // The cancelled second Execute leaves the first dialog's choice in place.
    EXPECT_EQ(CurrentPrinterChoice().PrinterName, "Desk");
    EXPECT_EQ(CurrentPrinterChoice().PaperSize, 11);
    EXPECT_EQ(CurrentPrinterChoice().Orientation, 1);
    // The choice is reset so it does not carry into other tests.
    CurrentPrinterChoice() = TPrinterChoice{};
}

}  // namespace
