// The designer's tool bars dragged as a user drags them: the button held down and the
// mouse moved in several steps, across rows of the top dock, onto the right dock and back
// into a row, torn off and docked again. After every step each bar stands on a row of its
// dock, beside the others, and every button of the text and frame bars in its place; the
// places come back in the next window as the user left them.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "DesignerFixture.h"
#include "platform/rtl/Settings.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Menus.h"
#include "preview/FlatCombo.h"

namespace {
using H = TUiTestHarness;

// One drag, in the designer window's client coordinates: pressed at From on Control, the
// mouse moved in Steps equal steps to To with the button held, and let go there. Moves
// are given relative to the window, which stays where it is while the bar under the
// pointer moves, docks or floats.
void Drag(TfrxDesignerForm& F, TControl* Control, TPoint From, TPoint To, int Steps = 4) {
    H::MouseDown(Control, Control->ScreenToClient(F.ClientToScreen(From)));
    for (int i = 1; i <= Steps; ++i)
        H::MouseMove(&F, {From.X + (To.X - From.X) * i / Steps, From.Y + (To.Y - From.Y) * i / Steps}, ssLeft);
    H::MouseUp(&F, To);
    H::ProcessMessages();   // a float window left behind goes
}

// The middle of a bar's grip, in the window's client coordinates.
TPoint GripOf(TfrxDesignerForm& F, TfrxToolBar* Bar) {
    return F.ScreenToClient(Bar->DragBox()->ClientToScreen({4, 4}));
}

// The middle of a floating bar's title, in the window's client coordinates.
TPoint TitleOf(TfrxDesignerForm& F, TfrxToolBar* Bar) {
    TfrxFloatWindow* w = Bar->GetFloatWindow();
    return w ? F.ScreenToClient(w->ClientToScreen({30, 8})) : TPoint{};
}

// Where each button and box of a tool bar stands inside it.
std::map<std::string, TRect> ButtonPlaces(TToolBar* Bar) {
    std::map<std::string, TRect> out;
    for (int i = 0; i < Bar->ControlCount(); ++i) {
        TControl* c = Bar->Controls(i);
        if (!c->Visible()) continue;
        std::string name = c->Name();
        if (name.empty()) name = c->ClassName() + " " + std::to_string(i);
        out[name] = c->BoundsRect();
    }
    return out;
}

TPoint Shifted(TPoint P, int DX, int DY) { return {P.X + DX, P.Y + DY}; }

bool Overlap(const TRect& A, const TRect& B) {
    return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

// Every bar of the dock on a row of it, inside it and beside the others; in a row bar no
// visible button lies under a box or outside the bar.
void ExpectInRows(TfrxDesignerForm& F, TfrxDock* Dock, const char* Step) {
    SCOPED_TRACE(Step);
    std::vector<TfrxToolBar*> bars;
    for (TfrxToolBar* b : Dock->ToolBars())
        if (b->Visible()) bars.push_back(b);
    const int row = Dock->RowSize();
    for (TfrxToolBar* b : bars) {
        SCOPED_TRACE(b->Name());
        EXPECT_GE(b->Left(), 0);
        EXPECT_GE(b->Top(), 0);
        EXPECT_LE(b->Left() + b->Width(), Dock->Width());
        EXPECT_LE(b->Top() + b->Height(), Dock->Height());
        if (Dock->Horizontal()) EXPECT_EQ(b->Top() % row, 0);
        for (TfrxToolBar* o : bars)
            if (o != b) EXPECT_FALSE(Overlap(b->BoundsRect(), o->BoundsRect())) << "over " << o->Name();
    }
    for (TToolBar* bar : {F.TextTB1, F.FrameTB1, F.StandardTB1}) {
        if (bar->Vertical()) continue;
        SCOPED_TRACE(bar->Name());
        std::vector<TControl*> boxes, buttons;
        for (int i = 0; i < bar->ControlCount(); ++i) {
            TControl* c = bar->Controls(i);
            if (!c->Visible()) continue;
            auto* b = dynamic_cast<TToolButton*>(c);
            if (!b) boxes.push_back(c);
            else if (b->Style() != tbsSeparator && b->Style() != tbsDivider) buttons.push_back(c);
        }
        for (TControl* b : buttons) {
            EXPECT_LE(b->Left() + b->Width(), bar->Width()) << b->Name();
            for (TControl* box : boxes) EXPECT_FALSE(Overlap(b->BoundsRect(), box->BoundsRect())) << b->Name();
        }
    }
}

}  // namespace

// The standard bar dragged down a row beside the frame bar and back; the frame bar dragged
// along its row and up out of the dock, its window carried back under the dock: each move
// of the mouse moves a bar once, by the rows and pixels the pointer went.
TEST(DesignerToolBarDrags, EachMoveOfTheMouseMovesABarOnce) {
    TDesignerFixture f;
    TfrxDesignerForm& F = *f.Form;
    TfrxDock* top = F.DockTop;
    const int row = top->RowSize();
    ExpectInRows(F, top, "designed");
    ASSERT_EQ(F.FrameTB->Top(), row);
    ASSERT_EQ(F.TextTB->Top(), row);

    // The frame bar along its row, 200 pixels left in four moves: 200 pixels, not 400.
    const int frameLeft = F.FrameTB->Left();
    {
        const TPoint g = GripOf(F, F.FrameTB);
        H::MouseDown(F.FrameTB->DragBox(), {4, 4});
        for (int i = 1; i <= 4; ++i) {
            H::MouseMove(&F, {g.X - 50 * i, g.Y}, ssLeft);
            // Pushed back by the text bar it ran into.
            EXPECT_EQ(F.FrameTB->Left(), std::max(frameLeft - 50 * i, F.TextTB->Width())) << i;
            EXPECT_EQ(F.FrameTB->Top(), row) << i;
        }
        H::MouseUp(&F, {g.X - 200, g.Y});
    }
    ExpectInRows(F, top, "frame bar along its row");

    // The text bar torn off and carried onto the right dock, the frame bar then to the
    // start of its row.
    Drag(F, F.TextTB->DragBox(), GripOf(F, F.TextTB), {F.DockRight->Left(), F.DockRight->Top() + 60}, 6);
    ASSERT_EQ(F.TextTB->Dock(), F.DockRight);
    ExpectInRows(F, top, "text bar gone");
    Drag(F, F.FrameTB->DragBox(), GripOf(F, F.FrameTB), Shifted(GripOf(F, F.FrameTB), -F.FrameTB->Left(), 0));
    ASSERT_EQ(F.FrameTB->Left(), 0);
    ASSERT_EQ(F.FrameTB->Top(), row);

    // The standard bar down one row in moves of 10 pixels: it goes down when the pointer
    // has gone a row, beside the frame bar; its own row closes, so both stand in the first.
    {
        const TPoint g = GripOf(F, F.StandardTB);
        H::MouseDown(F.StandardTB->DragBox(), {4, 4});
        for (int dy = 10; dy <= 30; dy += 10) {
            H::MouseMove(&F, {g.X, g.Y + dy}, ssLeft);
            if (dy < row) {
                EXPECT_EQ(F.StandardTB->Top(), 0) << dy;
                EXPECT_EQ(F.StandardTB->Left(), 0) << dy;
            }
        }
        H::MouseUp(&F, {g.X, g.Y + 30});
    }
    EXPECT_EQ(F.StandardTB->Dock(), top);
    EXPECT_EQ(F.StandardTB->Left(), F.FrameTB->Width());
    EXPECT_EQ(F.StandardTB->Top(), F.FrameTB->Top());
    EXPECT_EQ(F.FrameTB->Top(), 0);
    EXPECT_EQ(top->Height(), row + 1);
    ExpectInRows(F, top, "standard bar down a row");

    // The frame bar dragged under the row: a row of its own below the standard bar.
    Drag(F, F.FrameTB->DragBox(), GripOf(F, F.FrameTB), Shifted(GripOf(F, F.FrameTB), 0, row + 4));
    EXPECT_EQ(F.FrameTB->Dock(), top);
    EXPECT_EQ(F.FrameTB->Top(), row);
    EXPECT_EQ(F.FrameTB->Left(), 0);
    EXPECT_EQ(F.StandardTB->Top(), 0);
    EXPECT_EQ(top->Height(), 2 * row + 1);
    ExpectInRows(F, top, "frame bar down a row");

    // The frame bar dragged up a row, back beside the standard bar; its row closes.
    Drag(F, F.FrameTB->DragBox(), GripOf(F, F.FrameTB), Shifted(GripOf(F, F.FrameTB), 0, -row - 4));
    EXPECT_EQ(F.FrameTB->Dock(), top);
    EXPECT_EQ(F.FrameTB->Top(), 0);
    EXPECT_EQ(F.FrameTB->Left(), 0);
    EXPECT_EQ(F.StandardTB->Left(), F.FrameTB->Width());
    EXPECT_EQ(top->Height(), row + 1);
    ExpectInRows(F, top, "frame bar up a row");

    // Up again, out of the dock: it floats, its window's title under the pointer; carried
    // back under the dock it docks in a row of its own, and the drag goes on there.
    {
        const TPoint g = GripOf(F, F.FrameTB);
        H::MouseDown(F.FrameTB->DragBox(), {4, 4});
        H::MouseMove(&F, {g.X, g.Y - 15}, ssLeft);
        EXPECT_FALSE(F.FrameTB->IsFloat());
        H::MouseMove(&F, {g.X, g.Y - row - 4}, ssLeft);
        ASSERT_TRUE(F.FrameTB->IsFloat());
        TfrxFloatWindow* w = F.FrameTB->GetFloatWindow();
        ASSERT_NE(w, nullptr);
        const TPoint cursor = F.ClientToScreen({g.X, g.Y - row - 4});
        EXPECT_EQ(w->Left(), cursor.X);
        EXPECT_EQ(w->Top(), cursor.Y);
        // The window follows the pointer.
        H::MouseMove(&F, {g.X + 40, g.Y - row - 34}, ssLeft);
        EXPECT_EQ(w->Left(), cursor.X + 40);
        EXPECT_EQ(w->Top(), cursor.Y - 30);
        // Over the dock's lower edge: docked in a new row.
        const int under = top->Top() + top->Height() - 1;
        H::MouseMove(&F, {g.X + 60, under}, ssLeft);
        ASSERT_FALSE(F.FrameTB->IsFloat());
        EXPECT_EQ(F.FrameTB->Dock(), top);
        EXPECT_EQ(F.FrameTB->Top(), row);
        const int docked = F.FrameTB->Left();
        H::MouseMove(&F, {g.X + 90, under}, ssLeft);
        EXPECT_FALSE(F.FrameTB->IsFloat());
        EXPECT_EQ(F.FrameTB->Top(), row);
        EXPECT_EQ(F.FrameTB->Left(), docked + 30);
        H::MouseUp(&F, {g.X + 90, under});
        H::ProcessMessages();
    }
    EXPECT_TRUE(frxFloatingToolBars().empty());
    EXPECT_EQ(top->Height(), 2 * row + 1);
    ExpectInRows(F, top, "frame bar docked again");
    EXPECT_TRUE(f.Harness.Errors().empty());
}

// The window opens maximised on a wide screen: a bar the user left far along its row comes
// back there (it used to be pulled into the width the window had before it was shown), and
// is stored there again at the next close. A bar that floats is stored without a dock.
TEST(DesignerToolBarDrags, PlacesComeBackWhereTheUserLeftThemInTheMaximisedWindow) {
    TDesignerFixture f;
    f.Harness.SetScreenSize(2400, 1400);
    f.Form.reset();
    f.Open();
    ASSERT_EQ(f.Form->WindowState(), wsMaximized);
    ASSERT_GT(f.Form->DockTop->Width(), 2000);
    {
        TfrxDesignerForm& F = *f.Form;
        const TPoint g = GripOf(F, F.StandardTB);
        Drag(F, F.StandardTB->DragBox(), g, Shifted(g, 1300, 0), 5);
        ASSERT_EQ(F.StandardTB->Left(), 1300);
        // The frame bar torn off its row and let go left of the window.
        const TPoint h = GripOf(F, F.FrameTB);
        Drag(F, F.FrameTB->DragBox(), h, Shifted(h, 150 - h.X, 300), 5);
        ASSERT_TRUE(F.FrameTB->IsFloat());
    }
    auto stored = [&](const char* Bar, const char* Key) {
        std::unique_ptr<TCustomIniFile> ini = f.Report->GetIniFile();
        return ini->ValueExists(std::string("ToolBar.") + Bar, Key) ? ini->ReadInteger(std::string("ToolBar.") + Bar, Key, -1)
                                                                     : -99999;
    };
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        f.Form.reset();
        EXPECT_EQ(stored("StandardTB", "Left"), 1300);
        EXPECT_EQ(stored("StandardTB", "Top"), 0);
        EXPECT_EQ(stored("FrameTB", "Float"), 1);
        {
            std::unique_ptr<TCustomIniFile> ini = f.Report->GetIniFile();
            EXPECT_FALSE(ini->ValueExists("ToolBar.FrameTB", "Dock"));
            EXPECT_EQ(ini->ReadString("ToolBar.StandardTB", "Dock", ""), "DockTop");
        }
        f.Open();
        TfrxDesignerForm& F = *f.Form;
        EXPECT_EQ(F.StandardTB->Dock(), F.DockTop);
        EXPECT_EQ(F.StandardTB->Left(), 1300);
        EXPECT_EQ(F.StandardTB->Top(), 0);
        EXPECT_TRUE(F.FrameTB->IsFloat());
        ExpectInRows(F, F.DockTop, "reopened");
    }
    EXPECT_TRUE(f.Harness.Errors().empty());
}

// Stored places off the dock's rows (above the first row, far below the last, between
// two rows) come back on the nearest row, shown, with View > Toolbars agreeing.
TEST(DesignerToolBarDrags, AStoredPlaceOffTheRowsComesBackOnTheNearestRow) {
    TDesignerFixture f;
    const int row = f.Form->DockTop->RowSize();
    f.Form.reset();
    {
        std::unique_ptr<TCustomIniFile> ini = f.Report->GetIniFile();
        ini->WriteInteger("ToolBar.StandardTB", "Top", -row);
        ini->WriteInteger("ToolBar.TextTB", "Top", row + 9);
        ini->WriteInteger("ToolBar.FrameTB", "Top", 50 * row);
        ini->WriteInteger("ToolBar.FrameTB", "Left", 0);
        ini->UpdateFile();
    }
    f.Open();
    TfrxDesignerForm& F = *f.Form;
    auto* standardMI = dynamic_cast<TMenuItem*>(F.FindComponent("StandardMI"));
    ASSERT_NE(standardMI, nullptr);
    EXPECT_EQ(F.StandardTB->Top(), 0);
    EXPECT_TRUE(F.StandardTB->Visible());
    F.ToolbarsMIOpen(F.ToolbarsMI);
    EXPECT_TRUE(standardMI->Checked());
    EXPECT_EQ(F.TextTB->Top(), row);
    EXPECT_EQ(F.FrameTB->Top(), 2 * row);
    EXPECT_EQ(F.DockTop->Height(), 3 * row + 1);
    ExpectInRows(F, F.DockTop, "restored");
    EXPECT_TRUE(f.Harness.Errors().empty());
}

// The text bar onto the right dock (a column) and back into a row of the top dock, by
// its grip and its float window's title in drags of several moves: every button and box
// comes back to its place and the bar to its length, also when the window opened with
// the bar on the right dock.
TEST(DesignerToolBarDrags, TheTextBarBackInARowHasEveryButtonInItsPlace) {
    TDesignerFixture f;
    const std::map<std::string, TRect> designed = ButtonPlaces(f.Form->TextTB1);
    const int length = f.Form->TextTB->Width();
    ASSERT_GT(designed.count("BoldB"), 0u);
    ASSERT_GT(designed.count("RotateB"), 0u);
    auto toTheRight = [&] {
        TfrxDesignerForm& F = *f.Form;
        Drag(F, F.TextTB->DragBox(), GripOf(F, F.TextTB), {F.DockRight->Left(), F.DockRight->Top() + 60}, 6);
        ASSERT_EQ(F.TextTB->Dock(), F.DockRight);
        ASSERT_TRUE(F.TextTB1->Vertical());
    };
    // Torn off the right dock upward, carried on to under the top dock in the same drag,
    // and on along the row there.
    auto backToARow = [&](const char* Step) {
        SCOPED_TRACE(Step);
        TfrxDesignerForm& F = *f.Form;
        const TPoint g = GripOf(F, F.TextTB);
        H::MouseDown(F.TextTB->DragBox(), {4, 4});
        H::MouseMove(&F, Shifted(g, 0, -10), ssLeft);
        ASSERT_FALSE(F.TextTB->IsFloat());
        H::MouseMove(&F, Shifted(g, 0, -g.Y - 10), ssLeft);
        ASSERT_TRUE(F.TextTB->IsFloat());
        TfrxFloatWindow* w = F.TextTB->GetFloatWindow();
        ASSERT_NE(w, nullptr);
        // The window's title under the pointer (the window moved back from the screen's
        // right edge, which the row would reach past), and following it.
        const TPoint torn = F.ClientToScreen(Shifted(g, 0, -g.Y - 10));
        EXPECT_LE(w->Left(), torn.X);
        EXPECT_LT(torn.X, w->Left() + w->Width());
        EXPECT_EQ(w->Top(), torn.Y);
        EXPECT_LE(w->Left() + w->Width(), Screen->WorkAreaRect().Right);
        const TPoint offset{torn.X - w->Left(), torn.Y - w->Top()};
        for (const TPoint p : {TPoint{g.X - 300, 200}, TPoint{400, 150}, TPoint{200, 120}}) {
            H::MouseMove(&F, p, ssLeft);
            ASSERT_TRUE(F.TextTB->IsFloat());
            const TPoint at = F.ClientToScreen(p);
            EXPECT_EQ(w->Left(), at.X - offset.X);
            EXPECT_EQ(w->Top(), at.Y - offset.Y);
        }
        const int under = F.DockTop->Top() + F.DockTop->Height() - 1;
        H::MouseMove(&F, {100, under}, ssLeft);
        ASSERT_FALSE(F.TextTB->IsFloat());
        ASSERT_EQ(F.TextTB->Dock(), F.DockTop);
        H::MouseMove(&F, {60, under}, ssLeft);
        H::MouseMove(&F, {0, under}, ssLeft);
        H::MouseUp(&F, {0, under});
        H::ProcessMessages();
        EXPECT_TRUE(frxFloatingToolBars().empty());
        EXPECT_EQ(F.TextTB->Left(), 0);
        EXPECT_FALSE(F.TextTB1->Vertical());
        EXPECT_EQ(F.TextTB->Width(), length);
        EXPECT_EQ(ButtonPlaces(F.TextTB1), designed);
        ExpectInRows(F, F.DockTop, Step);
        // Its buttons work there: Bold on the selected memo.
        f.Select({f.Find("Memo2")});
        H::Click(F.BoldB);
        EXPECT_TRUE(dynamic_cast<TfrxMemoView*>(f.Find("Memo2"))->Font()->Style().Contains(fsBold));
        H::Click(F.BoldB);
    };
    toTheRight();
    backToARow("dragged");
    toTheRight();
    f.Form.reset();
    f.Open();
    ASSERT_EQ(f.Form->TextTB->Dock(), f.Form->DockRight);
    backToARow("restored on the right");
    EXPECT_TRUE(f.Harness.Errors().empty());
}

// A floating bar's window let go with most of it off the screen (taken by the right end of
// its title and carried to the screen's left edge, or to its foot) comes back so far that
// its title can be taken again.
TEST(DesignerToolBarDrags, AFloatingWindowIsLeftWithItsTitleOnTheScreen) {
    TDesignerFixture f;
    TfrxDesignerForm& F = *f.Form;
    const TPoint g = GripOf(F, F.FrameTB);
    Drag(F, F.FrameTB->DragBox(), g, {g.X, 300}, 3);
    ASSERT_TRUE(F.FrameTB->IsFloat());
    TfrxFloatWindow* w = F.FrameTB->GetFloatWindow();
    ASSERT_NE(w, nullptr);
    const TRect screen = Screen->WorkAreaRect();
    struct TCase {
        const char* Name;
        TPoint To;   // screen point the title is carried to
    } cases[] = {{"left edge", {screen.Left, 300}}, {"foot", {500, screen.Bottom - 1}}, {"top", {500, screen.Top}}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TPoint grab{w->Width() - 30, 8};   // the right end of the title
        const TPoint from = F.ScreenToClient(w->ClientToScreen(grab));
        const TPoint to = F.ScreenToClient(c.To);
        H::MouseDown(w, grab);
        for (int i = 1; i <= 4; ++i)
            H::MouseMove(&F, {from.X + (to.X - from.X) * i / 4, from.Y + (to.Y - from.Y) * i / 4}, ssLeft);
        ASSERT_TRUE(F.FrameTB->IsFloat());
        H::MouseUp(&F, to);
        H::ProcessMessages();
        EXPECT_GE(w->Left() + w->Width(), screen.Left + 40);
        EXPECT_LE(w->Left(), screen.Right - 40);
        EXPECT_GE(w->Top(), screen.Top);
        EXPECT_LE(w->Top() + 18, screen.Bottom);
        // And it is taken there and carried on.
        const TPoint title = TitleOf(F, F.FrameTB);
        const int left = w->Left();
        Drag(F, w, {std::max(title.X, F.ScreenToClient({screen.Left + 20, 0}).X), title.Y},
             {std::max(title.X, F.ScreenToClient({screen.Left + 20, 0}).X) + 40, title.Y}, 2);
        EXPECT_EQ(w->Left(), left + 40);
    }
    EXPECT_TRUE(f.Harness.Errors().empty());
}

namespace {
// Where every bar stands: its dock and its bounds there, or its float window's bounds.
std::map<std::string, std::pair<std::string, TRect>> BarPlaces(TfrxDesignerForm& F) {
    std::map<std::string, std::pair<std::string, TRect>> out;
    for (TfrxToolBar* b : {F.StandardTB, F.TextTB, F.FrameTB}) {
        if (TfrxFloatWindow* w = b->GetFloatWindow()) out[b->Name()] = {"float", w->BoundsRect()};
        else out[b->Name()] = {b->Dock() ? b->Dock()->Name() : "none", b->BoundsRect()};
    }
    return out;
}
}  // namespace

// Three rows made by dragging: the text bar's grip down a row (a row of its own under the
// frame bar), the frame bar then left to the start of the middle row. The window closed
// and opened again, twice, shows every bar where it was left: the frame bar (restored after
// the text bar) does not lose its row to it, nothing lies over the text bar's boxes.
TEST(DesignerToolBarDrags, AThreeRowLayoutComesBackAsLeft) {
    TDesignerFixture f;
    {
        TfrxDesignerForm& F = *f.Form;
        const int row = F.DockTop->RowSize();
        ASSERT_EQ(F.TextTB->Top(), row);
        ASSERT_EQ(F.FrameTB->Top(), row);
        const TPoint g = GripOf(F, F.TextTB);
        Drag(F, F.TextTB->DragBox(), g, Shifted(g, 0, row + 6), 6);
        ASSERT_EQ(F.TextTB->Top(), 2 * row);
        ASSERT_EQ(F.TextTB->Left(), 0);
        const TPoint h = GripOf(F, F.FrameTB);
        Drag(F, F.FrameTB->DragBox(), h, Shifted(h, -F.FrameTB->Left(), 0), 6);
        ASSERT_EQ(F.FrameTB->Left(), 0);
        ASSERT_EQ(F.FrameTB->Top(), row);
        ASSERT_EQ(F.StandardTB->Top(), 0);
        ASSERT_EQ(F.DockTop->Height(), 3 * row + 1);
        ExpectInRows(F, F.DockTop, "dragged");
    }
    const auto left = BarPlaces(*f.Form);
    const int height = f.Form->DockTop->Height();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        f.Form.reset();
        f.Open();
        TfrxDesignerForm& F = *f.Form;
        EXPECT_EQ(BarPlaces(F), left);
        EXPECT_EQ(F.DockTop->Height(), height);
        ExpectInRows(F, F.DockTop, "reopened");
    }
    EXPECT_TRUE(f.Harness.Errors().empty());
}

// On a large screen the window opens maximised: the text bar dragged onto the right dock
// and down it to the dock's foot comes back there, not pulled up by the length it has
// lying in a row.
TEST(DesignerToolBarDrags, ABarLowOnTheRightDockComesBackThere) {
    TDesignerFixture f;
    f.Harness.SetScreenSize(1600, 1200);
    f.Form.reset();
    f.Open();
    ASSERT_EQ(f.Form->WindowState(), wsMaximized);
    {
        TfrxDesignerForm& F = *f.Form;
        const int inARow = F.TextTB->Length();
        Drag(F, F.TextTB->DragBox(), GripOf(F, F.TextTB), {F.DockRight->Left(), F.DockRight->Top() + 60}, 6);
        ASSERT_EQ(F.TextTB->Dock(), F.DockRight);
        const int foot = F.DockRight->Height() - F.TextTB->Height();
        // Lower than a bar as long as it lies in a row could stand.
        ASSERT_GT(foot, F.DockRight->Height() - inARow) << "the bar is not shorter standing";
        const TPoint g = GripOf(F, F.TextTB);
        Drag(F, F.TextTB->DragBox(), g, Shifted(g, 0, foot - F.TextTB->Top()), 8);
        ASSERT_EQ(F.TextTB->Top(), foot);
        ExpectInRows(F, F.DockRight, "dragged down");
    }
    const auto left = BarPlaces(*f.Form);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        f.Form.reset();
        f.Open();
        TfrxDesignerForm& F = *f.Form;
        EXPECT_EQ(BarPlaces(F), left);
        ExpectInRows(F, F.DockRight, "reopened");
        ExpectInRows(F, F.DockTop, "reopened");
    }
    EXPECT_TRUE(f.Harness.Errors().empty());
}

// The standard bar dragged in twelve small moves down into the row of the text and frame
// bars, which has no room for it, and along it to the right: after every move each bar
// lies inside the dock and over no other (undo, redo and the zoom box stay in reach).
TEST(DesignerToolBarDrags, NoBarIsPushedOutOfAFullRow) {
    TDesignerFixture f;
    TfrxDesignerForm& F = *f.Form;
    TfrxDock* top = F.DockTop;
    const int row = top->RowSize();
    ASSERT_EQ(F.TextTB->Top(), row);
    ASSERT_EQ(F.FrameTB->Top(), row);
    ASSERT_GT(F.StandardTB->Width() + F.TextTB->Width() + F.FrameTB->Width(), top->Width()) << "the row has room";
    const TPoint g = GripOf(F, F.StandardTB);
    const TPoint to = Shifted(g, top->Width() / 2, row + 8);
    H::MouseDown(F.StandardTB->DragBox(), {4, 4});
    for (int i = 1; i <= 12; ++i) {
        H::MouseMove(&F, {g.X + (to.X - g.X) * i / 12, g.Y + (to.Y - g.Y) * i / 12}, ssLeft);
        ExpectInRows(F, top, ("move " + std::to_string(i)).c_str());
        EXPECT_FALSE(F.StandardTB->IsFloat()) << i;
    }
    H::MouseUp(&F, to);
    H::ProcessMessages();
    ExpectInRows(F, top, "let go");
    EXPECT_EQ(F.StandardTB->Dock(), top);
    EXPECT_TRUE(f.Harness.Errors().empty());
}

// The text bar standing in the right dock, at the screen's right edge, torn off by its grip
// to the left: it floats as a row, much longer than it stood, and its window lies wholly on
// the screen, under the pointer, while the drag goes on and when it is let go (its window
// used to open at the pointer and reach past the screen's edge, only the start of its
// title on the screen).
TEST(DesignerToolBarDrags, ABarTornOffAtTheScreensEdgeFloatsWhollyOnTheScreen) {
    TDesignerFixture f;
    f.Harness.SetScreenSize(1024, 768);
    f.Form.reset();
    f.Open();
    TfrxDesignerForm& F = *f.Form;
    ASSERT_EQ(F.WindowState(), wsMaximized);
    Drag(F, F.TextTB->DragBox(), GripOf(F, F.TextTB), {F.DockRight->Left(), F.DockRight->Top() + 60}, 6);
    ASSERT_EQ(F.TextTB->Dock(), F.DockRight);
    const TRect screen = Screen->WorkAreaRect();
    auto wholly = [&](const char* When) {
        SCOPED_TRACE(When);
        TfrxFloatWindow* w = F.TextTB->GetFloatWindow();
        ASSERT_NE(w, nullptr);
        EXPECT_GE(w->Left(), screen.Left);
        EXPECT_GE(w->Top(), screen.Top);
        EXPECT_LE(w->Left() + w->Width(), screen.Right);
        EXPECT_LE(w->Top() + w->Height(), screen.Bottom);
    };
    const TPoint g = GripOf(F, F.TextTB);
    const int row = F.DockRight->RowSize();
    H::MouseDown(F.TextTB->DragBox(), {4, 4});
    TPoint at = g;
    for (int i = 1; i <= 4 && !F.TextTB->IsFloat(); ++i) {
        at = Shifted(g, -i * row / 2 - 2, 0);
        H::MouseMove(&F, at, ssLeft);
    }
    ASSERT_TRUE(F.TextTB->IsFloat());
    TfrxFloatWindow* w = F.TextTB->GetFloatWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_GT(w->Width(), 3 * F.DockRight->Width());
    wholly("torn off");
    // The pointer is on the window's title.
    const TPoint cursor = F.ClientToScreen(at);
    EXPECT_TRUE(w->BoundsRect().Contains(cursor));
    // Carried a little to the left and let go.
    const int left = w->Left();
    at = Shifted(at, -20, 10);
    H::MouseMove(&F, at, ssLeft);
    EXPECT_EQ(w->Left(), left - 20);
    H::MouseUp(&F, at);
    H::ProcessMessages();
    ASSERT_TRUE(F.TextTB->IsFloat());
    wholly("let go");
    EXPECT_TRUE(f.Harness.Errors().empty());
}

namespace {
// The dock as thick as the rows its shown bars lie on.
void ExpectSizedToItsRows(TfrxDock* Dock, const char* Step) {
    std::set<int> rows;
    for (TfrxToolBar* b : Dock->ToolBars())
        if (b->Visible()) rows.insert(Dock->Horizontal() ? b->Top() : b->Left());
    EXPECT_EQ(Dock->Horizontal() ? Dock->Height() : Dock->Width(),
              rows.empty() ? 1 : static_cast<int>(rows.size()) * Dock->RowSize() + 1)
        << Dock->Name() << " " << Step;
}
}  // namespace

// Bars taken by their grips from the top dock and let go over the page, in one move of the
// pointer (a quick drag) and in several: each floats where it was let go, the dock closes
// the row a bar left and keeps no empty one; the frame bar's window let go over the page
// again stays floating. The next window has them so. A bar thrown over the page in one
// move used to dock as a row there, the top dock grown over the page by about 480 empty
// pixels until the designer was opened again.
TEST(DesignerToolBarDrags, ABarLetGoOverThePageFloatsThereAndNoDockKeepsAnEmptyRow) {
    for (int steps : {1, 4}) {
        SCOPED_TRACE(steps);
        TDesignerFixture f;
        TfrxDesignerForm& F = *f.Form;
        F.SetBounds(0, 0, 1100, 800);
        H::ProcessMessages();
        TfrxDock* top = F.DockTop;
        ASSERT_EQ(F.FrameTB->Top(), top->RowSize());
        ASSERT_EQ(F.StandardTB->Top(), 0);
        const TPoint page = F.ScreenToClient(F.Workspace->ClientToScreen({300, 300}));
        auto letGoOverThePage = [&](TfrxToolBar* Bar, TPoint At) {
            SCOPED_TRACE(Bar->Name());
            Drag(F, Bar->DragBox(), GripOf(F, Bar), At, steps);
            ASSERT_TRUE(Bar->IsFloat());
            TfrxFloatWindow* w = Bar->GetFloatWindow();
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(w->Visible());
            EXPECT_TRUE(w->BoundsRect().Contains(F.ClientToScreen(At)));
            for (TfrxDock* d : {F.DockTop, F.DockBottom, F.DockRight}) ExpectSizedToItsRows(d, "let go");
            ExpectInRows(F, top, "let go");
        };
        // The frame bar shares the text bar's row: the dock keeps both rows.
        letGoOverThePage(F.FrameTB, page);
        EXPECT_EQ(top->Height(), 2 * top->RowSize() + 1);
        // The standard bar alone in its row: the row closes, the text bar moves up.
        letGoOverThePage(F.StandardTB, Shifted(page, 0, 80));
        EXPECT_EQ(top->Height(), top->RowSize() + 1);
        EXPECT_EQ(F.TextTB->Top(), 0);
        // The frame bar's window carried over the page and let go: it floats on.
        Drag(F, F.FrameTB->GetFloatWindow(), TitleOf(F, F.FrameTB), Shifted(page, 150, 150), steps);
        EXPECT_TRUE(F.FrameTB->IsFloat());
        for (TfrxDock* d : {F.DockTop, F.DockBottom, F.DockRight}) ExpectSizedToItsRows(d, "carried");
        f.Form.reset();
        f.Open();
        TfrxDesignerForm& next = *f.Form;
        EXPECT_TRUE(next.FrameTB->IsFloat());
        EXPECT_TRUE(next.StandardTB->IsFloat());
        EXPECT_EQ(next.TextTB->Dock(), next.DockTop);
        for (TfrxDock* d : {next.DockTop, next.DockBottom, next.DockRight}) ExpectSizedToItsRows(d, "next window");
        EXPECT_TRUE(f.Harness.Errors().empty());
    }
}
