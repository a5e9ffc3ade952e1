// The page options window on a report page with the current printer (the virtual one
// when none is installed): what it shows in each unit, the paper and column rules, what
// OK writes (and leaves exactly as it was when untouched), the refusal of bad numbers,
// and the subreport pages that follow.
#include <gtest/gtest.h>

#include "EditorFixtures.h"
#include "designer/editors/ComponentEditors.h"
#include "designer/editors/PageEditor.h"
#include "platform/ui/ExtCtrls.h"
#include "designer/editors/Registration.h"
#include "designer/resources/DesignerTexts.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/UiTest.h"
#include "report/Printer.h"
#include "report/Resources.h"

namespace {

// An unchecked cast, used only on forms registered under "TfrxPageEditorForm".
TfrxPageEditorForm& Dlg(TCustomForm& f) { return static_cast<TfrxPageEditorForm&>(f); }
// Position of a paper number in the current printer's paper list, which is the order the size
// combo is compared in.
int IndexOfPaper(int Number) { return frxPrinters().Printer()->PaperIndex(Number); }

class PageEditorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        frxRegisterDesignerEditors();
        frxRegisterDesignerTexts();   // the window's messages, as the program has them
    }
    // Every test starts on paper 9 with margins of 10, 10, 12.5 and 7 mm. The expected texts show
    // paper 9 as 21 x 29.70 cm.
    void SetUp() override {
        r.Page->SetPaperSize(9);
        r.Page->LeftMargin = 10;
        r.Page->RightMargin = 10;
        r.Page->TopMargin = 12.5;
        r.Page->BottomMargin = 7;
    }
    void TearDown() override {
        // No modal handler may be left unused, so every window a test prepares for must have
        // opened.
        EXPECT_TRUE(ui.Errors().empty());
        EXPECT_EQ(ui.PendingDrivers(), 0);
    }
    // Act runs inside the window. If the window is still open afterwards, OK or Cancel is clicked.
    // Returns true only when the page has an editor and Edit reports a write, so a run that ends
    // with Cancel gives false.
    bool Run(std::function<void(TfrxPageEditorForm&)> Act, bool Ok = true) {
        ui.OnModal("TfrxPageEditorForm", [&](TCustomForm& f) {
            Act(Dlg(f));
            if (Dlg(f).ModalResult() == mrNone) TUiTestHarness::Click(Ok ? Dlg(f).OkB : Dlg(f).CancelB);
        });
        auto ed = frxComponentEditors().GetComponentEditor(r.Page, r.Designer.get(), nullptr);
        return ed && ed->HasEditor() && ed->Edit();
    }
    TUiTestHarness ui;
    TEditorReport r;
};

TEST_F(PageEditorTest, ShowsThePageInTheDesignersUnit) {
    struct Case {
        int unit;
        const char* unitKey;
        const char* width;
        const char* height;
        const char* left;
        const char* top;
    };
    // The same 210 x 297 mm paper in each unit. In inches, 210 / 25.4 = 8.27. In pixels, 210 /
    // 25.4 x 96 = 793.70. The 12.5 mm top margin shows as 1.25 cm, 0.49 in or 47.24 px.
    const Case cases[] = {
        {0, "uCm", "21", "29.70", "1", "1.25"},
        {1, "uInch", "8.27", "11.69", "0.39", "0.49"},
        {2, "uPix", "793.70", "1122.52", "37.80", "47.24"},
        {3, "uChar", "83", "66", "4", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unitKey);
        r.Designer->Units = c.unit;
        EXPECT_FALSE(Run(
            [&](TfrxPageEditorForm& d) {
                EXPECT_EQ(d.UnitL1->Text(), frxResources().Get(c.unitKey));
                EXPECT_EQ(d.UnitL7->Text(), frxResources().Get(c.unitKey));
                EXPECT_EQ(d.SizeCB->ItemIndex(), IndexOfPaper(9));
                EXPECT_EQ(d.WidthE->Text(), c.width);
                EXPECT_EQ(d.HeightE->Text(), c.height);
                EXPECT_EQ(d.MarginLeftE->Text(), c.left);
                EXPECT_EQ(d.MarginTopE->Text(), c.top);
                EXPECT_TRUE(d.PortraitRB->Checked());
                EXPECT_TRUE(d.PortraitImg->Visible());
                EXPECT_FALSE(d.LandscapeImg->Visible());
                EXPECT_EQ(d.Tray1CB->ItemIndex(), frxPrinters().Printer()->BinIndex(7));
            },
            false));
    }
}

// OK without a change, in a unit that rounds, keeps every millimetre as it was.
TEST_F(PageEditorTest, UntouchedFieldsKeepTheirMillimetres) {
    // Inches and characters round the shown text. Writing 0.49 in back would make the 12.5 mm top
    // margin 12.446 mm, so untouched fields must keep their millimetres.
    for (int unit : {1, 3}) {
        SCOPED_TRACE(unit);
        r.Designer->Units = unit;
        // Aligned before the snapshot, so the XML before and after OK is compared in the same
        // aligned state.
        r.Page->AlignChildren();
        const std::string before = r.Xml();
        EXPECT_TRUE(Run([](TfrxPageEditorForm&) {}));
        EXPECT_EQ(r.Xml(), before);
    }
}

TEST_F(PageEditorTest, PaperRules) {
    struct Case {
        const char* name;
        std::function<void(TfrxPageEditorForm&)> act;
        const char* width;
        const char* height;
        bool custom;
    };
    const Case cases[] = {
        {"typing a width selects the custom entry",
         [](TfrxPageEditorForm& d) {
             TUiTestHarness::Click(d.WidthE);
             TUiTestHarness::TypeKey(d.WidthE, VK_HOME);
             // Home then Shift+End selects the whole text, so the typed text replaces it as a
             // user's typing would.
             TUiTestHarness::TypeKey(d.WidthE, VK_END, ssShift);
             TUiTestHarness::TypeText(d.WidthE, "25");
         },
         "25", "29.70", true},
        {"turning a named paper exchanges width and height",
         [](TfrxPageEditorForm& d) { TUiTestHarness::Click(d.LandscapeRB); }, "29.70", "21", false},
        {"a named paper replaces the typed size",
         [](TfrxPageEditorForm& d) {
             d.WidthE->SetText("5");
             d.SizeCB->SetItemIndex(IndexOfPaper(11));
             // The handler is called directly, as a user's choice in the list would. Paper 11 is
             // expected to show as 14.80 x 21 cm, replacing the typed 5.
             d.SizeCBClick(d.SizeCB);
         },
         "14.80", "21", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Run(
            [&](TfrxPageEditorForm& d) {
                c.act(d);
                EXPECT_EQ(d.WidthE->Text(), c.width);
                EXPECT_EQ(d.HeightE->Text(), c.height);
                // The custom entry is selected exactly in the case where a size was typed.
                EXPECT_EQ(d.SizeCB->ItemIndex() == IndexOfPaper(frxCustomPaperSize), c.custom);
                EXPECT_EQ(d.LandscapeImg->Visible(), d.LandscapeRB->Checked());
            },
            false));
        // Cancelled, so the page keeps paper 9 and its 210 mm width.
        EXPECT_EQ(r.Page->PaperSize(), 9);
        EXPECT_DOUBLE_EQ(r.Page->PaperWidth(), 210);
    }
}

TEST_F(PageEditorTest, OkWritesThePageAndItsSubreportPages) {
    // page2 is reached through a subreport placed on r.Data; OK is expected to give it the same
    // settings as r.Page.
    auto* page2 = new TfrxReportPage(r.Report.get());
    page2->SetName("Page2");
    page2->SetParent(r.Report.get());
    auto* sub = new TfrxSubreport(r.Report.get());
    sub->SetParent(r.Data);
    sub->SetPage(page2);
    EXPECT_TRUE(Run([](TfrxPageEditorForm& d) {
        TUiTestHarness::Click(d.WidthE);
        TUiTestHarness::TypeKey(d.WidthE, VK_HOME);
        TUiTestHarness::TypeKey(d.WidthE, VK_END, ssShift);
        TUiTestHarness::TypeText(d.WidthE, "20");
        d.MarginLeftE->SetText("0,5");
        // Zero columns in the up-down count as one.
        d.UpDown1->SetPosition(0);
        // One column: 20 cm width minus 0.5 cm left and 1 cm right gives 18.50.
        d.UpDown1Click(d.UpDown1, btNext);
        EXPECT_EQ(d.ColumnWidthE->Text(), "18.50");
        EXPECT_EQ(d.ColumnPositionsM->Lines()->Count(), 1);
        d.UpDown1->SetPosition(2);
        // Two columns share 18.5 cm, giving 9.25 each with positions 0 and 9.25.
        d.UpDown1Click(d.UpDown1, btNext);
        EXPECT_EQ(d.ColumnWidthE->Text(), "9.25");
        EXPECT_EQ(d.ColumnPositionsM->Text(), "0\r\n9.25");
        d.PrintOnPrevCB->SetChecked(true);
        d.DuplexCB->SetItemIndex(2);
    }));
    // Both pages hold millimetres: the 18.5 cm room is 185 mm, giving two columns of 92.5 mm each.
    for (TfrxReportPage* p : {r.Page, page2}) {
        SCOPED_TRACE(p->Name());
        EXPECT_EQ(p->PaperSize(), frxCustomPaperSize);
        EXPECT_DOUBLE_EQ(p->PaperWidth(), 200);
        EXPECT_DOUBLE_EQ(p->PaperHeight(), 297);
        EXPECT_DOUBLE_EQ(p->LeftMargin, 5);
        EXPECT_DOUBLE_EQ(p->TopMargin, 12.5);
        EXPECT_EQ(p->Columns(), 2);
        EXPECT_DOUBLE_EQ(p->ColumnWidth, 92.5);
        EXPECT_EQ(p->ColumnPositions()->Text(), "0\r\n92.5\r\n");
        EXPECT_TRUE(p->PrintOnPreviousPage);
        EXPECT_EQ(p->Duplex, dmHorizontal);
    }
}

TEST_F(PageEditorTest, BadNumbersKeepTheWindowOpenAndWriteNothing) {
    struct Case {
        TEdit* TfrxPageEditorForm::*field;
        const char* text;
        // Only the out-of-range cases check their text. The others check just that one dialog
        // appeared.
        const char* message = nullptr;   // the refusal's text, when checked
    };
    const Case cases[] = {{&TfrxPageEditorForm::WidthE, "abc"},
                          {&TfrxPageEditorForm::HeightE, "0"},
                          {&TfrxPageEditorForm::MarginBottomE, "1..2"},
                          {&TfrxPageEditorForm::ColumnWidthE, "x"},
                          // Lengths a report read back cannot hold (its file would be refused).
                          {&TfrxPageEditorForm::WidthE, "99999", "数值超出范围：只能在 0 到 26458 厘米 之间"},
                          {&TfrxPageEditorForm::MarginLeftE, "-1e12", "数值超出范围：只能在 0 到 26458 厘米 之间"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        r.Page->AlignChildren();
        const std::string before = r.Xml();
        ui.ClearDialogs();
        ui.OnModal("TfrxPageEditorForm", [&](TCustomForm& f) {
            TfrxPageEditorForm& d = Dlg(f);
            // Landscape is clicked as well, so unchanged XML shows that nothing from the refused
            // window was written.
            TUiTestHarness::Click(d.LandscapeRB);
            (d.*c.field)->SetText(c.text);
            TUiTestHarness::Click(d.OkB);
        });
        // A second handler for the same form: focus must be on the refused field, with one dialog
        // shown, before Cancel.
        ui.OnModal("TfrxPageEditorForm", [&](TCustomForm& f) {
            TfrxPageEditorForm& d = Dlg(f);
            EXPECT_EQ(d.ActiveControl(), d.*c.field);
            EXPECT_EQ(ui.Dialogs().size(), 1u);
            if (c.message) EXPECT_EQ(ui.DialogTexts(), std::vector<std::string>{c.message});
            TUiTestHarness::Click(d.CancelB);
        });
        auto ed = frxComponentEditors().GetComponentEditor(r.Page, r.Designer.get(), nullptr);
        EXPECT_FALSE(ed->Edit());
        EXPECT_EQ(r.Xml(), before);
    }
    // A bad column position is refused as well.
    ui.ClearDialogs();
    ui.OnModal("TfrxPageEditorForm", [&](TCustomForm& f) {
        TfrxPageEditorForm& d = Dlg(f);
        // The second position is not a number, so the refusal puts focus on the positions memo.
        d.ColumnPositionsM->SetText("1\r\nzz");
        TUiTestHarness::Click(d.OkB);
    });
    ui.OnModal("TfrxPageEditorForm", [&](TCustomForm& f) {
        TfrxPageEditorForm& d = Dlg(f);
        EXPECT_EQ(d.ActiveControl(), d.ColumnPositionsM);
        TUiTestHarness::Click(d.CancelB);
    });
    auto ed = frxComponentEditors().GetComponentEditor(r.Page, r.Designer.get(), nullptr);
    EXPECT_FALSE(ed->Edit());
}

// OK with a paper and margins that leave the page no room to print (a left margin of 20
// cm on the 12.5 x 16 cm receipt printed a blank sheet) keeps the window open on the field
// to change, says its limit in the unit shown and writes nothing; the limit itself, and a
// named paper that has room, are written.
TEST_F(PageEditorTest, PaperAndMarginsMustLeaveRoomToPrint) {
    struct Case {
        const char* name;
        int unit;
        std::function<void(TfrxPageEditorForm&)> act;
        TEdit* TfrxPageEditorForm::*field;   // the field the window stays on; nullptr: OK closes
        const char* message;
    };
    // Selects the whole field and types over it, as in the other tests.
    auto type = [](TEdit* Edit, const char* Text) {
        TUiTestHarness::Click(Edit);
        TUiTestHarness::TypeKey(Edit, VK_HOME);
        TUiTestHarness::TypeKey(Edit, VK_END, ssShift);
        TUiTestHarness::TypeText(Edit, Text);
    };
    auto paper = [](TfrxPageEditorForm& d, int Number) {
        d.SizeCB->SetItemIndex(IndexOfPaper(Number));
        d.SizeCBClick(d.SizeCB);
    };
    // Every case starts on 125 x 160 mm with margins of 10, 5, 10 and 5 mm, and must leave at
    // least 1 mm to print. For example, the widest left margin is 12.5 - 0.5 - 0.1 = 11.90 cm.
    // Paper 37 leaves 9.84 - 2 - 0.1 = 7.74 cm.
    const Case cases[] = {
        {"a left margin wider than the paper", 0, [&](TfrxPageEditorForm& d) { type(d.MarginLeftE, "20"); },
         &TfrxPageEditorForm::MarginLeftE,
         "左边距只能在 0 到 11.90 厘米 之间：纸张宽度 12.50 厘米，减去右边距 0.50 厘米，还要留至少 0.10 厘米打印内容。"
         "请改小左边距，或先加大纸张宽度。"},
        {"a negative margin", 0, [&](TfrxPageEditorForm& d) { type(d.MarginRightE, "-0.5"); },
         &TfrxPageEditorForm::MarginRightE,
         "右边距只能在 0 到 11.40 厘米 之间：纸张宽度 12.50 厘米，减去左边距 1 厘米，还要留至少 0.10 厘米打印内容。"
         "请改小右边距，或先加大纸张宽度。"},
        {"a bottom margin in inches", 1, [&](TfrxPageEditorForm& d) { type(d.MarginBottomE, "6.2"); },
         &TfrxPageEditorForm::MarginBottomE,
         "下边距只能在 0 到 5.86 英寸 之间：纸张高度 6.30 英寸，减去上边距 0.39 英寸，还要留至少 0.04 英寸打印内容。"
         "请改小下边距，或先加大纸张高度。"},
        {"a paper narrower than its margins", 0, [&](TfrxPageEditorForm& d) { type(d.WidthE, "1.5"); },
         &TfrxPageEditorForm::WidthE,
         "纸张宽度至少要 1.60 厘米：左边距 1 厘米，右边距 0.50 厘米，还要留至少 0.10 厘米打印内容。"
         "请加大纸张宽度，或先改小边距。"},
        {"a named paper narrower than the margins", 0,
         [&](TfrxPageEditorForm& d) {
             type(d.MarginLeftE, "9");
             type(d.MarginRightE, "2");
             paper(d, 37);   // 98.4 x 190.5 mm
         },
         &TfrxPageEditorForm::MarginLeftE,
         "左边距只能在 0 到 7.74 厘米 之间：纸张宽度 9.84 厘米，减去右边距 2 厘米，还要留至少 0.10 厘米打印内容。"
         "请改小左边距，或先加大纸张宽度。"},
        {"the widest margin", 0, [&](TfrxPageEditorForm& d) { type(d.MarginLeftE, "11.9"); }, nullptr, nullptr},
        {"a named paper with room", 0, [&](TfrxPageEditorForm& d) { paper(d, 11); }, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The page is reset in each case, so a case that was written does not change the start of
        // the next.
        r.Designer->Units = c.unit;
        r.Page->SetOrientation(poPortrait);
        r.Page->SetPaperWidth(125);
        r.Page->SetPaperHeight(160);
        r.Page->LeftMargin = 10;
        r.Page->RightMargin = 5;
        r.Page->TopMargin = 10;
        r.Page->BottomMargin = 5;
        r.Page->AlignChildren();
        const std::string before = r.Xml();
        ui.ClearDialogs();
        ui.OnModal("TfrxPageEditorForm", [&](TCustomForm& f) {
            c.act(Dlg(f));
            TUiTestHarness::Click(Dlg(f).OkB);
        });
        // Refused, the window is still there for the field to be changed.
        if (c.field)
            ui.OnModal("TfrxPageEditorForm", [&](TCustomForm& f) {
                EXPECT_EQ(Dlg(f).ActiveControl(), Dlg(f).*c.field);
                // The refusal also brings the paper tab forward, where the field is.
                EXPECT_EQ(Dlg(f).PageControl->ActivePage(), Dlg(f).PaperTS);
                EXPECT_EQ(ui.DialogTexts(), std::vector<std::string>{c.message});
                TUiTestHarness::Click(Dlg(f).CancelB);
            });
        auto ed = frxComponentEditors().GetComponentEditor(r.Page, r.Designer.get(), nullptr);
        const bool written = ed->Edit();
        // Only the cases that close on OK write.
        EXPECT_EQ(written, c.field == nullptr);
        if (c.field) {
            EXPECT_EQ(r.Xml(), before);
        } else {
            EXPECT_TRUE(ui.DialogTexts().empty());
            EXPECT_NE(r.Xml(), before);
            // The widest margin leaves exactly 125 - 119 - 5 = 1 mm; the 1e-9 allows for floating
            // error.
            EXPECT_GE(r.Page->PaperWidth() - r.Page->LeftMargin - r.Page->RightMargin, 1 - 1e-9);
        }
    }
}

TEST_F(PageEditorTest, SubreportPagesHaveNoPageEditor) {
    auto* page2 = new TfrxReportPage(r.Report.get());
    page2->SetParent(r.Report.get());
    auto* sub = new TfrxSubreport(r.Report.get());
    sub->SetParent(r.Data);
    sub->SetPage(page2);
    auto ed = frxComponentEditors().GetComponentEditor(page2, r.Designer.get(), nullptr);
    ASSERT_NE(ed, nullptr);
    // A subreport's page gets an editor object, but it offers no window and Edit writes nothing.
    EXPECT_FALSE(ed->HasEditor());
    EXPECT_FALSE(ed->Edit());
}

}  // namespace
