// The designer closed while its tool bars and tool windows stand loose: torn off into
// floating windows, docked back a moment before, or still being dragged, with the
// inspector's hint window shown beside them, in any order. The window goes without a
// fault, no control of it ever stands in a native window of its own, and the next window
// opens with the bars and tool windows where this one left them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <QApplication>
#include <QWidget>

#include "DesignerFixture.h"
#include "designer/inspector/ObjectInspector.h"
#include "designer/trees/DataTree.h"
#include "designer/trees/ReportTree.h"
#include "platform/ui/QtPeer.h"

namespace {
using H = TUiTestHarness;

// The controls that stand in a native window of their own inside another window. A window
// that is no window of its own is drawn by its window's backing store; made native, it
// is drawn by each window it passes through.
std::vector<std::string> NativeChildren() {
    std::vector<std::string> out;
    for (QWidget* w : QApplication::allWidgets()) {
        if (w->isWindow() || !w->internalWinId()) continue;
        const TControl* c = ControlOfWidget(w);
        out.push_back(c ? c->ClassName() + " " + c->Name() : w->metaObject()->className());
    }
    return out;
}

// The grip dragged past the dock's start: the bar floats, its window goes on with the drag
// (let go unless Hold).
void TearOff(TfrxToolBar* Bar, bool Hold = false) {
    H::MouseDown(Bar->DragBox(), {4, 4});
    H::MouseMove(Bar->DragBox(), {4 - Bar->Left() - 60, 4}, ssLeft);
    ASSERT_TRUE(Bar->IsFloat());
    TfrxFloatWindow* fw = Bar->GetFloatWindow();
    ASSERT_NE(fw, nullptr);
    H::MouseMove(fw, {40, 30}, ssLeft);
    if (!Hold) H::MouseUp(fw, {40, 30});
}

// The floating bar's window dragged by its title over the top dock's lower edge: the bar
// docks in a row of its own and is let go there.
void DockBack(TfrxDesignerForm& F, TfrxToolBar* Bar) {
    TfrxFloatWindow* fw = Bar->GetFloatWindow();
    ASSERT_NE(fw, nullptr);
    const TPoint target = F.ClientToScreen({120, F.DockTop->Top() + F.DockTop->Height() - 1});
    H::MouseDown(fw, {30, 8});
    H::MouseMove(fw, fw->ScreenToClient(target), ssLeft);
    ASSERT_EQ(Bar->Dock(), F.DockTop);
    H::MouseUp(Bar, Bar->ScreenToClient(target));
}

// A tool window dragged out of its site by its caption bar: it floats in a window of its own.
void FloatPanel(TCustomForm* Panel, bool Hold = false) {
    auto* bar = dynamic_cast<TfrxDockHost*>(Panel->Parent());
    ASSERT_NE(bar, nullptr);
    H::MouseDown(bar, {30, 5});
    H::MouseMove(bar, {bar->Width() + 400, 200}, ssLeft);
    auto* fw = dynamic_cast<TfrxDockFloat*>(Panel->Parent());
    ASSERT_NE(fw, nullptr);
    if (!Hold) H::MouseUp(fw, {30, 5});
}

// The floating tool window dragged by its title over a site and let go: it docks there.
void DockPanel(TCustomForm* Panel, TfrxDockSite* Site) {
    auto* fw = dynamic_cast<TfrxDockFloat*>(Panel->Parent());
    ASSERT_NE(fw, nullptr);
    const TPoint over = Site->ClientToScreen({20, Site->Height() - 20});
    H::MouseDown(fw, {30, 5});
    H::MouseMove(fw, fw->ScreenToClient(over), ssLeft);
    H::MouseUp(fw, fw->ScreenToClient(over));
    ASSERT_EQ(frxDockSiteOf(Panel), Site);
}

// The pointer over a property name the inspector's names column cuts: the inspector shows
// the whole name in its hint window, a window that belongs to the inspector.
void ShowInspectorHint(TDesignerFixture& f) {
    TfrxObjectInspector* insp = f.Form->Inspector;
    f.Select({f.Find("TitleMemo")});
    insp->SplitPos = 40;
    insp->FormResize(insp);
    const int row = insp->FindRow("ExpressionDelimiters");
    ASSERT_GE(row, 0);
    const int h = insp->RowHeight();
    for (int turns = 0; turns < 100; ++turns) {
        const int top = row * h - insp->ScrollPos();
        if (top >= 0 && top + h <= insp->Box->ClientHeight()) break;
        H::Wheel(insp->PB, top < 0 ? 120 : -120, TPoint{4, insp->ScrollPos() + 2});
    }
    H::MouseMove(insp->PB, TPoint{20, row * h + 3});
    ASSERT_TRUE(insp->HintShowing());
}

enum TStep { Hint, FloatText, FloatStandard, FloatInspector, FloatReportTree, FloatDataTree, DockText, DockInspector };
enum TClose { ByTheUser, FreedAtOnce, WhileDragging };

struct TLooseCase {
    const char* Name;
    std::vector<TStep> Steps;
    TClose Close;
};

void Do(TDesignerFixture& f, TStep Step, bool Last, TClose Close) {
    TfrxDesignerForm& d = *f.Form;
    const bool hold = Last && Close == WhileDragging;
    switch (Step) {
    case Hint: ShowInspectorHint(f); break;
    case FloatText: TearOff(d.TextTB, hold); break;
    case FloatStandard: TearOff(d.StandardTB, hold); break;
    case FloatInspector: FloatPanel(d.Inspector, hold); break;
    case FloatReportTree: FloatPanel(d.ReportTree, hold); break;
    case FloatDataTree: FloatPanel(d.DataTree, hold); break;
    case DockText: DockBack(d, d.TextTB); break;
    case DockInspector: DockPanel(d.Inspector, d.LeftDockSite2); break;
    }
    // Painted between the steps (unless the window is to go at once): each window draws
    // what stands in it now.
    if (!(Last && Close == FreedAtOnce)) H::ProcessMessages();
}

void PrintTo(const TLooseCase& C, std::ostream* Out) { *Out << C.Name; }

class DesignerLooseWindows : public testing::TestWithParam<TLooseCase> {};

}  // namespace

TEST_P(DesignerLooseWindows, TheWindowClosesAndTheNextOneOpens) {
    const TLooseCase& c = GetParam();
    TDesignerFixture f;
    for (size_t i = 0; i < c.Steps.size(); ++i) {
        Do(f, c.Steps[i], i + 1 == c.Steps.size(), c.Close);
        if (HasFatalFailure()) return;
        EXPECT_EQ(NativeChildren(), std::vector<std::string>{}) << "after step " << i;
    }
    const bool textFloats = f.Form->TextTB->IsFloat();
    const bool standardFloats = f.Form->StandardTB->IsFloat();
    auto places = [](TfrxDesignerForm& D) {
        return std::vector<TToolWindowPlace>{ToolWindowPlace(D.Inspector), ToolWindowPlace(D.ReportTree),
                                             ToolWindowPlace(D.DataTree)};
    };
    const std::vector<TToolWindowPlace> left = places(*f.Form);
    if (c.Close == ByTheUser) {
        f.Form->Close();
        EXPECT_TRUE(f.Form->ModalFinished);
    }
    f.Form.reset();
    // The windows released on the way go now; nothing of the closed window is left.
    H::ProcessMessages();
    EXPECT_TRUE(frxFloatingToolBars().empty());
    EXPECT_EQ(NativeChildren(), std::vector<std::string>{});

    f.Open();
    TfrxDesignerForm& next = *f.Form;
    // The button held through the close is let go.
    if (c.Close == WhileDragging) H::MouseUp(next.StatusBar, {5, 5});
    EXPECT_EQ(next.TextTB->IsFloat(), textFloats);
    EXPECT_EQ(next.StandardTB->IsFloat(), standardFloats);
    for (TfrxToolBar* bar : {next.TextTB, next.StandardTB}) {
        if (!bar->IsFloat()) {
            EXPECT_EQ(bar->Dock(), next.DockTop) << bar->Name();
        } else {
            ASSERT_NE(bar->GetFloatWindow(), nullptr) << bar->Name();
        }
    }
    // The tool windows show where they were left, docked or floating, and the same steps
    // work again there.
    EXPECT_EQ(places(next), left);
    ShowInspectorHint(f);
    H::ProcessMessages();
    EXPECT_EQ(NativeChildren(), std::vector<std::string>{});
    f.Form.reset();
    H::ProcessMessages();
    EXPECT_TRUE(f.Harness.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    AnyOrder, DesignerLooseWindows,
    testing::Values(
        // The nine events random use found: bars torn off, the hint shown in the docked
        // inspector, the inspector dragged out.
        TLooseCase{"BarsThenHintThenInspector", {FloatStandard, FloatText, Hint, FloatInspector}, ByTheUser},
        TLooseCase{"HintInTheFloatingInspector", {FloatInspector, Hint, FloatText}, ByTheUser},
        TLooseCase{"EveryToolWindowAndBar",
                   {Hint, FloatReportTree, FloatDataTree, FloatInspector, FloatText, FloatStandard}, ByTheUser},
        TLooseCase{"DockedBackJustBeforeTheClose", {Hint, FloatText, FloatInspector, DockText, DockInspector},
                   FreedAtOnce},
        TLooseCase{"FreedWithWindowsLoose", {FloatText, Hint, FloatReportTree}, FreedAtOnce},
        TLooseCase{"ClosedWhileABarIsDragged", {Hint, FloatInspector, FloatText}, WhileDragging},
        TLooseCase{"ClosedWhileAToolWindowIsDragged", {FloatText, Hint, FloatInspector}, WhileDragging}),
    [](const testing::TestParamInfo<TLooseCase>& i) { return std::string(i.param.Name); });
