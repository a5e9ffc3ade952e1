// The designer's keys typed where the user has the focus: a tool bar's box owns its editing
// keys, Tab on the page stays on the page, and the page takes no input method.
#include <gtest/gtest.h>

#include "DesignerFixture.h"
#include "../ComboListRows.h"
#include "designer/controls/Ruler.h"
#include "designer/undo/UndoBuffer.h"
#include "designer/workspace/PageWorkspace.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/Keys.h"
#include "preview/FlatCombo.h"
#include "report/MemoView.h"

#include <QComboBox>
#include <QLineEdit>

namespace {
using H = TUiTestHarness;

// A point in a tool bar box's text field, left of its arrow.
TPoint InField(TControl* Combo) { return Point(Combo->Width() - 20, Combo->Height() / 2); }

std::string SelectedIn(TfrxCustomComboBox* Box) {
    auto* combo = qobject_cast<QComboBox*>(WidgetOf(Box));
    return combo && combo->lineEdit() ? combo->lineEdit()->selectedText().toStdString() : std::string("?");
}

}  // namespace

// The editable boxes of the tool bars (font name and size, zoom, frame width) own their
// editing keys: Ctrl+A selects the box's text, Ctrl+C and Ctrl+Ins copy it, Ctrl+X and
// Shift+Del cut it, Ctrl+V and Shift+Ins paste, Ctrl+Z undoes the box's last change. The
// designer's commands of the same keys (select every object, copy, cut and paste objects,
// undo the last change of the report) do not run, and the box keeps the keyboard.
TEST(DesignerKeys, ToolBarBoxesOwnTheirEditingKeys) {
    TDesignerFixture f;
    auto* memo = dynamic_cast<TfrxMemoView*>(f.Find("Memo2"));
    H::Click(f.Form->Workspace, f.At("Memo2"));
    ASSERT_EQ(f.Selection(), std::vector<TfrxComponent*>{memo});
    // A change of the report first, so that the designer's undo would have a step to take.
    H::TypeKey(f.Form->Workspace, VK_RIGHT, ssCtrl);
    H::TypeKey(f.Form->Workspace, VK_DOWN, ssCtrl);
    const int steps = f.Form->UndoBuffer()->UndoCount();
    ASSERT_GE(steps, 2);
    const double left = memo->Left();
    const size_t objects = f.Form->Objects().size();
    struct TStep {
        const char* Name;
        uint16_t Key;
        TShiftState Shift;
        bool Empty;            // the box's text afterwards: empty, or the text it held
        bool Selected;         // the whole text selected afterwards (else nothing selected)
        bool ClipboardHolds;   // the clipboard holds the box's text afterwards (else "剪贴板")
    };
    const TStep keys[] = {
        {"Ctrl+A", 'A', ssCtrl, false, true, false},
        {"Ctrl+C", 'C', ssCtrl, false, true, true},
        {"Ctrl+X", 'X', ssCtrl, true, false, true},
        {"Ctrl+Z", 'Z', ssCtrl, false, true, true},
        {"Ctrl+A again", 'A', ssCtrl, false, true, true},
        {"Shift+Del", VK_DELETE, ssShift, true, false, true},
        {"Ctrl+V", 'V', ssCtrl, false, false, true},
        {"Ctrl+A, to copy", 'A', ssCtrl, false, true, true},
        {"Ctrl+Ins", VK_INSERT, ssCtrl, false, true, true},
        {"Shift+Del again", VK_DELETE, ssShift, true, false, true},
        {"Shift+Ins", VK_INSERT, ssShift, false, false, true},
    };
    for (TfrxCustomComboBox* box : std::initializer_list<TfrxCustomComboBox*>{
             f.Form->FontNameCB, f.Form->FontSizeCB, f.Form->ScaleCB, f.Form->FrameWidthCB}) {
        SCOPED_TRACE(box->Name());
        ASSERT_TRUE(box->Enabled());
        H::Click(box, InField(box));
        ASSERT_EQ(H::FocusedControl(), box);
        // The box's text is what Ctrl+A selects whole; the clipboard holds something else.
        std::string text = box->Text();
        if (text.empty()) {
            H::TypeText(box, "1");
            text = box->Text();
        }
        ASSERT_FALSE(text.empty());
        Clipboard()->SetAsText("剪贴板");
        for (const TStep& k : keys) {
            SCOPED_TRACE(k.Name);
            H::TypeKey(box, k.Key, k.Shift);
            EXPECT_EQ(box->Text(), k.Empty ? std::string() : text);
            EXPECT_EQ(SelectedIn(box), k.Selected ? text : std::string());
            EXPECT_EQ(Clipboard()->AsText(), k.ClipboardHolds ? text : std::string("剪贴板"));
            EXPECT_EQ(H::FocusedControl(), box);
            // Nothing of the page: no object selected, pasted, cut or undone.
            EXPECT_EQ(f.Selection(), std::vector<TfrxComponent*>{memo});
            EXPECT_EQ(f.Form->Objects().size(), objects);
            EXPECT_EQ(f.Form->UndoBuffer()->UndoCount(), steps);
            EXPECT_EQ(memo->Left(), left);
        }
        // Escape leaves the box as it was; the page takes the keyboard back with a click.
        H::Click(f.Form->Workspace, f.At("Memo2"));
    }
    // The designer's own keys still work on the page.
    ASSERT_EQ(H::FocusedControl(), f.Form->Workspace);
    H::TypeKey(f.Form->Workspace, 'A', ssCtrl);
    EXPECT_GT(f.Selection().size(), 1u);
    for (const std::string& e : f.Harness.Errors()) ADD_FAILURE() << e;
}

// Tab and Shift+Tab on the page are the page's: the keyboard stays on it (it went to the
// inspector and never came back), whether the page or the scroll box around it holds the
// focus, and the arrow keys then still move the selection.
TEST(DesignerKeys, TabOnThePageKeepsTheKeyboardThere) {
    TDesignerFixture f;
    auto* memo = dynamic_cast<TfrxMemoView*>(f.Find("Memo2"));
    struct {
        const char* Name;
        bool ThroughZoomBox;   // Enter in the zoom box hands the keyboard to the scroll box
    } cases[] = {{"a click on a memo", false}, {"enter in the zoom box", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        H::Click(f.Form->Workspace, f.At("Memo2"));
        ASSERT_EQ(f.Selection(), std::vector<TfrxComponent*>{memo});
        if (c.ThroughZoomBox) {
            H::Click(f.Form->ScaleCB, InField(f.Form->ScaleCB));
            H::TypeKey(f.Form->ScaleCB, VK_RETURN);
        }
        TWinControl* holder = H::FocusedControl();
        ASSERT_TRUE(holder == f.Form->Workspace || holder == f.Form->ScrollBox);
        for (TShiftState shift : {TShiftState(0), TShiftState(ssShift)})
            for (int i = 0; i < 3; ++i) {
                H::TypeKey(holder, VK_TAB, shift);
                EXPECT_EQ(H::FocusedControl(), holder);
            }
        const double left = memo->Left();
        H::TypeKey(holder, VK_RIGHT, ssCtrl);
        EXPECT_GT(memo->Left(), left);
        EXPECT_EQ(f.Selection(), std::vector<TfrxComponent*>{memo});
    }
    for (const std::string& e : f.Harness.Errors()) ADD_FAILURE() << e;
}

// The report page takes no typed text: an input method stays off on it, and nothing a
// user composes there reaches the page.
TEST(DesignerKeys, TheReportPageLeavesTheInputMethodOff) {
    TDesignerFixture f;
    H::Click(f.Form->Workspace, f.At("Memo2"));
    ASSERT_EQ(H::FocusedControl(), f.Form->Workspace);
    const std::string xml = f.Xml();
    EXPECT_FALSE(H::ComposeText(f.Form->Workspace, "ceshi", "测试"));
    EXPECT_EQ(f.Xml(), xml);
    EXPECT_FALSE(f.Form->Modified());
    for (const std::string& e : f.Harness.Errors()) ADD_FAILURE() << e;
}

// The arrow keys select, and with Alt move, toward the side they name, whatever touches the
// selected memo on the other side. A row of memos in the data band: B in the middle, one
// neighbour touching it and one with a gap on each axis (left and above touching in the
// first layout, right and below in the second).
TEST(DesignerKeys, ArrowsSelectAndMoveTowardTheSideTheyName) {
    struct TBoxAt {
        double L, T;
    };
    struct TLayout {
        const char* Name;
        TBoxAt A, C, D, E;   // left, right, above, below of B at (100, 60)
    } layouts[] = {
        {"touching left and above", {0, 60}, {300, 60}, {100, 40}, {100, 120}},
        {"touching right and below", {-40, 60}, {200, 60}, {100, 10}, {100, 80}},
    };
    enum TWant { kSelects, kMovesTo };
    struct {
        uint16_t Key;
        TShiftState Shift;
        TWant Want;
        // the memo selected, or B's Left / Top after the move in each layout
        const char* Selected;
        double Place[2];
    } keys[] = {
        {VK_RIGHT, 0, kSelects, "C", {}},
        {VK_LEFT, 0, kSelects, "A", {}},
        {VK_DOWN, 0, kSelects, "E", {}},
        {VK_UP, 0, kSelects, "D", {}},
        {VK_RIGHT, ssAlt, kMovesTo, nullptr, {200, 100}},
        {VK_LEFT, ssAlt, kMovesTo, nullptr, {100, 60}},
        {VK_DOWN, ssAlt, kMovesTo, nullptr, {100, 60}},
        {VK_UP, ssAlt, kMovesTo, nullptr, {60, 30}},
    };
    for (const TLayout& l : layouts) {
        for (const auto& k : keys) {
            SCOPED_TRACE(std::string(l.Name) + ", key " + std::to_string(k.Key) + (k.Shift ? " with Alt" : ""));
            TDesignerFixture f;
            auto* band = f.Find("MasterData1");
            band->SetHeight(200);
            delete f.Find("Memo2");
            delete f.Find("Memo3");
            auto memo = [&](const char* Name, TBoxAt At) {
                auto* m = new TfrxMemoView(band);
                m->SetName(Name);
                m->SetBounds(At.L, At.T, 100, 20);
                return m;
            };
            for (auto [name, at] : {std::pair{"A", l.A}, {"C", l.C}, {"D", l.D}, {"E", l.E}}) memo(name, at);
            TfrxMemoView* b = memo("B", {100, 60});
            f.Form->ReloadPages(0);
            H::Click(f.Form->Workspace, f.At("B"));
            ASSERT_EQ(f.Selection(), std::vector<TfrxComponent*>{b});
            H::TypeKey(H::FocusedControl(), k.Key, k.Shift);
            if (k.Want == kSelects) {
                EXPECT_EQ(f.Selection(), std::vector<TfrxComponent*>{f.Find(k.Selected)});
                EXPECT_NEAR(b->Left(), 100, 1e-6);
                EXPECT_NEAR(b->Top(), 60, 1e-6);
            } else {
                const double place = k.Place[&l - layouts];
                const bool across = k.Key == VK_LEFT || k.Key == VK_RIGHT;
                EXPECT_NEAR(across ? b->Left() : b->Top(), place, 1e-6);
                EXPECT_NEAR(across ? b->Top() : b->Left(), across ? 60 : 100, 1e-6);
                EXPECT_EQ(f.Selection(), std::vector<TfrxComponent*>{b});
            }
            for (const std::string& e : f.Harness.Errors()) ADD_FAILURE() << e;
        }
    }
}
