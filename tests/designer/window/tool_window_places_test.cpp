// The designer's tool windows (the object inspector, the report tree, the data tree) dragged
// by their caption bars as a user drags them, the button held and the mouse moved in several
// steps: out of their sites into floating windows, into another site, back into their own.
// The window closed and opened again shows each where it was left: floating at its place
// and size, or docked in its site in the order of the site's windows; a window closed by
// its floating window's close mark comes back closed and is shown again from View >
// Toolbars where it was. Stored layouts of earlier runs and places that are no places still
// come back as they did: docked, or floating on the screen.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "DesignerFixture.h"
#include "designer/dialogs/OptionsEditor.h"
#include "designer/inspector/ObjectInspector.h"
#include "designer/trees/DataTree.h"
#include "designer/trees/ReportTree.h"
#include "platform/ui/Menus.h"

namespace {
using H = TUiTestHarness;

// The site and the place in it ("LeftDockSite2 1"), or "float".
std::string Slot(TCustomForm* W) {
    const TToolWindowPlace p = ToolWindowPlace(W);
    return p.Where == "float" ? p.Where : p.Where + " " + std::to_string(p.Index);
}

std::map<std::string, TToolWindowPlace> Places(TfrxDesignerForm& F) {
    return {{"inspector", ToolWindowPlace(F.Inspector)}, {"report tree", ToolWindowPlace(F.ReportTree)}, {"data tree", ToolWindowPlace(F.DataTree)}};
}

// One drag in screen points: pressed on Control at From, the mouse moved in Steps equal
// steps to To with the button held, let go there. The moves go to the designer window,
// which keeps the mouse while the caption bar under the pointer leaves its site.
void Carry(TfrxDesignerForm& F, TControl* Control, TPoint From, TPoint To, int Steps = 5) {
    H::MouseDown(Control, Control->ScreenToClient(From));
    for (int i = 1; i <= Steps; ++i)
        H::MouseMove(&F, F.ScreenToClient({From.X + (To.X - From.X) * i / Steps, From.Y + (To.Y - From.Y) * i / Steps}),
                     ssLeft);
    H::MouseUp(&F, F.ScreenToClient(To));
    H::ProcessMessages();   // the caption bar left behind goes
}

// The tool window's caption bar (in its site or on its floating window), 30 pixels in.
TPoint CaptionOf(TCustomForm* W) { return W->Parent()->ClientToScreen({30, 6}); }

// Dragged by its caption bar until the bar's grip point is at To (screen).
void DragTo(TfrxDesignerForm& F, TCustomForm* W, TPoint To) { Carry(F, W->Parent(), CaptionOf(W), To); }

// Dragged by its caption bar over the lower part of Site and let go there.
void DragInto(TfrxDesignerForm& F, TCustomForm* W, TfrxDockSite* Site) {
    DragTo(F, W, Site->ClientToScreen({std::min(20, Site->Width() / 2), Site->Height() - 30}));
}

TPoint OnScreen(TfrxDesignerForm& F, int X, int Y) { return F.ClientToScreen({X, Y}); }

TMenuItem* Item(TfrxDesignerForm& F, const char* Name) {
    auto* m = dynamic_cast<TMenuItem*>(F.FindComponent(Name));
    EXPECT_NE(m, nullptr) << Name;
    return m;
}

struct TCase {
    const char* Name;
    std::function<void(TfrxDesignerForm&)> Drags;
    // The places the drags left, besides "the same after reopening".
    std::function<void(TfrxDesignerForm&)> Check;
};

void PrintTo(const TCase& C, std::ostream* Out) { *Out << C.Name; }

class DesignerToolWindowPlaces : public testing::TestWithParam<TCase> {};

}  // namespace

TEST_P(DesignerToolWindowPlaces, ComeBackWhereTheUserLeftThem) {
    const TCase& c = GetParam();
    TDesignerFixture f;
    c.Drags(*f.Form);
    if (HasFatalFailure()) return;
    c.Check(*f.Form);
    const std::map<std::string, TToolWindowPlace> left = Places(*f.Form);
    // Closed and opened again twice: the second window stores what the first restored.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "reopened" : "reopened again");
        f.Form->Close();
        f.Form.reset();
        H::ProcessMessages();
        f.Open();
        EXPECT_EQ(Places(*f.Form), left);
        c.Check(*f.Form);
    }
    EXPECT_TRUE(f.Harness.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Drags, DesignerToolWindowPlaces,
    testing::Values(
        TCase{"InspectorAndReportTreeFloat",
              [](TfrxDesignerForm& F) {
                  DragTo(F, F.Inspector, OnScreen(F, 520, 260));
                  DragTo(F, F.ReportTree, OnScreen(F, 330, 140));
              },
              [](TfrxDesignerForm& F) {
                  const TToolWindowPlace i = ToolWindowPlace(F.Inspector), r = ToolWindowPlace(F.ReportTree);
                  EXPECT_EQ(i.Where, "float");
                  EXPECT_EQ(r.Where, "float");
                  EXPECT_TRUE(i.Shown && r.Shown);
                  // The caption bar's grip point is where the pointer let it go.
                  EXPECT_EQ(CaptionOf(F.Inspector), OnScreen(F, 520, 260));
                  EXPECT_EQ(CaptionOf(F.ReportTree), OnScreen(F, 330, 140));
                  EXPECT_EQ(F.LeftDockSite2->DockClientCount(), 0);
                  EXPECT_EQ(Slot(F.DataTree), "RightDockSite 0");
              }},
        TCase{"DataTreeFloatsTheReportTreeDocksBelowTheInspector",
              [](TfrxDesignerForm& F) {
                  DragTo(F, F.DataTree, OnScreen(F, 600, 400));
                  DragTo(F, F.ReportTree, OnScreen(F, 400, 300));
                  DragInto(F, F.ReportTree, F.LeftDockSite2);
              },
              [](TfrxDesignerForm& F) {
                  EXPECT_EQ(Slot(F.DataTree), "float");
                  EXPECT_EQ(Slot(F.Inspector), "LeftDockSite2 0");
                  EXPECT_EQ(Slot(F.ReportTree), "LeftDockSite2 1");
                  EXPECT_EQ(F.RightDockSite->DockClientCount(), 0);
              }},
        TCase{"InspectorIntoTheRightSite",
              [](TfrxDesignerForm& F) {
                  DragTo(F, F.Inspector, OnScreen(F, 500, 300));
                  DragInto(F, F.Inspector, F.RightDockSite);
              },
              [](TfrxDesignerForm& F) {
                  EXPECT_EQ(Slot(F.Inspector), "RightDockSite 1");
                  EXPECT_EQ(Slot(F.ReportTree), "LeftDockSite2 0");
              }},
        TCase{"FloatedAndDockedBack",
              [](TfrxDesignerForm& F) {
                  DragTo(F, F.Inspector, OnScreen(F, 500, 300));
                  DragInto(F, F.Inspector, F.LeftDockSite2);
              },
              [](TfrxDesignerForm& F) {
                  EXPECT_EQ(Slot(F.ReportTree), "LeftDockSite2 0");
                  EXPECT_EQ(Slot(F.Inspector), "LeftDockSite2 1");
                  EXPECT_TRUE(ToolWindowPlace(F.Inspector).Shown);
              }},
        TCase{"AFloatingWindowClosedByItsCloseMark",
              [](TfrxDesignerForm& F) {
                  DragTo(F, F.ReportTree, OnScreen(F, 450, 200));
                  auto* w = dynamic_cast<TfrxDockFloat*>(F.ReportTree->Parent());
                  ASSERT_NE(w, nullptr);
                  H::Click(w, TPoint{w->Width() - 8, 6});
              },
              [](TfrxDesignerForm& F) {
                  EXPECT_EQ(Slot(F.ReportTree), "float");
                  EXPECT_FALSE(ToolWindowPlace(F.ReportTree).Shown);
                  // View > Toolbars knows it closed.
                  TMenuItem* item = Item(F, "ReportTreeMI");
                  F.ToolbarsMIOpen(F.ToolbarsMI);
                  EXPECT_FALSE(item->Checked());
              }}),
    [](const testing::TestParamInfo<TCase>& i) { return std::string(i.param.Name); });

// A floating window closed by its close mark is shown again from View > Toolbars where it
// stood, and hidden again from there.
TEST(DesignerToolWindows, AFloatingWindowClosedComesBackFromTheViewMenu) {
    TDesignerFixture f;
    TfrxDesignerForm& F = *f.Form;
    DragTo(F, F.Inspector, OnScreen(F, 480, 220));
    auto* w = dynamic_cast<TfrxDockFloat*>(F.Inspector->Parent());
    ASSERT_NE(w, nullptr);
    const TRect at = w->BoundsRect();
    H::Click(w, TPoint{w->Width() - 8, 6});
    ASSERT_FALSE(ToolWindowPlace(F.Inspector).Shown);
    TMenuItem* item = Item(F, "InspectorMI");
    H::ClickMenuItem(item);
    EXPECT_EQ(ToolWindowPlace(F.Inspector), (TToolWindowPlace{"float", -1, at, true}));
    H::ClickMenuItem(item);
    EXPECT_EQ(ToolWindowPlace(F.Inspector), (TToolWindowPlace{"float", -1, at, false}));
    EXPECT_TRUE(f.Harness.Errors().empty());
}

// A floating window carried by its title off an edge of the screen and let go there comes
// back so far that its title can be taken again, and is carried on from there.
TEST(DesignerToolWindows, AFloatingWindowIsLeftWithItsTitleOnTheScreen) {
    TDesignerFixture f;
    TfrxDesignerForm& F = *f.Form;
    DragTo(F, F.DataTree, OnScreen(F, 500, 300));
    TfrxDockFloat* w = frxDockFloatOf(F.DataTree);
    ASSERT_NE(w, nullptr);
    const TRect screen = Screen->WorkAreaRect();
    struct TEdge {
        const char* Name;
        TPoint To;   // the screen point the title's grip point is carried to
    } edges[] = {{"left", {screen.Left - 200, 300}},
                 {"right", {screen.Right + 300, 300}},
                 {"above", {400, screen.Top - 150}},
                 {"below", {400, screen.Bottom + 100}}};
    for (const TEdge& e : edges) {
        SCOPED_TRACE(e.Name);
        DragTo(F, F.DataTree, e.To);
        ASSERT_EQ(frxDockFloatOf(F.DataTree), w);
        EXPECT_GE(w->Left() + w->Width(), screen.Left + 40);
        EXPECT_LE(w->Left(), screen.Right - 40);
        EXPECT_GE(w->Top(), screen.Top);
        EXPECT_LE(w->Top() + TfrxDockFloat::TitleHeight, screen.Bottom);
        // Its title is taken there and carried 40 pixels into the screen.
        const TPoint title{std::clamp(w->Left() + 20, screen.Left + 5, screen.Right - 5), w->Top() + 6};
        const int top = w->Top(), dy = top > screen.Height() / 2 ? -40 : 40;
        Carry(F, w, title, {title.X, title.Y + dy}, 2);
        EXPECT_EQ(w->Top(), top + dy);
        DragTo(F, F.DataTree, OnScreen(F, 500, 300));
    }
    EXPECT_TRUE(f.Harness.Errors().empty());
}

// Restore defaults in the options window docks the floating windows (a closed one too) as
// the built-in layout has them: the report tree above the inspector, the data tree alone.
TEST(DesignerToolWindows, RestoreDefaultsDocksTheFloatingWindows) {
    TDesignerFixture f;
    TfrxDesignerForm& F = *f.Form;
    DragTo(F, F.ReportTree, OnScreen(F, 400, 200));
    DragTo(F, F.DataTree, OnScreen(F, 600, 250));
    DragInto(F, F.DataTree, F.LeftDockSite2);
    TfrxDockFloat* w = frxDockFloatOf(F.ReportTree);
    ASSERT_NE(w, nullptr);
    H::Click(w, TPoint{w->Width() - 8, 6});
    ASSERT_FALSE(ToolWindowPlace(F.ReportTree).Shown);
    f.Harness.OnModal("TfrxOptionsEditor", [](TCustomForm& Form) {
        H::Click(dynamic_cast<TfrxOptionsEditor&>(Form).RestoreDefaultsB);
    });
    H::ClickMenuItem(F.OptionsMI);
    H::ProcessMessages();
    for (TfrxDesignerForm* d : {&F, static_cast<TfrxDesignerForm*>(nullptr)}) {
        if (!d) {
            // And so they come back in the next window.
            f.Form->Close();
            f.Form.reset();
            f.Open();
            d = f.Form.get();
        }
        SCOPED_TRACE(d == &F ? "restored" : "reopened");
        EXPECT_EQ(Slot(d->ReportTree), "LeftDockSite2 0");
        EXPECT_EQ(Slot(d->Inspector), "LeftDockSite2 1");
        EXPECT_EQ(Slot(d->DataTree), "RightDockSite 0");
        for (TCustomForm* w : {static_cast<TCustomForm*>(d->ReportTree), static_cast<TCustomForm*>(d->Inspector),
                               static_cast<TCustomForm*>(d->DataTree)})
            EXPECT_TRUE(ToolWindowPlace(w).Shown) << w->Name();
    }
    EXPECT_TRUE(f.Harness.Errors().empty());
}

namespace {
// A settings store written by hand: the designer's section as a window leaves it and the
// tool windows' records as given.
void WriteStore(TDesignerFixture& F, const std::function<void(TCustomIniFile&)>& Records) {
    F.Form.reset();
    std::unique_ptr<TCustomIniFile> ini = F.Report->GetIniFile();
    Records(*ini);
    ini->UpdateFile();
}

std::string Hex(const std::string& Text) {
    std::string out;
    for (unsigned char c : Text) {
        static const char* digits = "0123456789ABCDEF";
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}
}  // namespace

// Layouts an earlier run stored, with the tool windows docked, restore docked as they did:
// the built-in one of a first run, and one whose windows were moved between the sites.
// A record without "Dock" (a window the store never placed) leaves the window where the
// designer put it.
TEST(DesignerToolWindows, DockedLayoutsOfEarlierRunsComeBackDocked) {
    TDesignerFixture f;
    // The first run: the built-in layout.
    EXPECT_EQ(Slot(f.Form->ReportTree), "LeftDockSite2 0");
    EXPECT_EQ(Slot(f.Form->Inspector), "LeftDockSite2 1");
    EXPECT_EQ(Slot(f.Form->DataTree), "RightDockSite 0");
    // Written as a window of an earlier run left it: the report tree docked in the right
    // site below the data tree, the inspector alone on the left; the records of docked
    // windows hold their places inside the site.
    const std::string inspector = f.Form->Inspector->Name(), data = f.Form->DataTree->Name(),
                      tree = f.Form->ReportTree->Name();
    WriteStore(f, [&](TCustomIniFile& S) {
        S.WriteString("Form.TfrxReportTreeForm", "Dock", "RightDockSite");
        S.WriteInteger("Form.TfrxReportTreeForm", "Left", 0);
        S.WriteInteger("Form.TfrxReportTreeForm", "Top", 16);
        S.WriteString("Form.TfrxObjectInspector", "Dock", "LeftDockSite2");
        S.WriteString("Form.TfrxDataTreeForm", "Dock", "RightDockSite");
        S.WriteString("Dock.LeftDockSite2", "Data", Hex(inspector + ",300"));
        S.WriteString("Dock.RightDockSite", "Data", Hex(data + ",250;" + tree + ",200"));
    });
    f.Open();
    EXPECT_EQ(Slot(f.Form->Inspector), "LeftDockSite2 0");
    EXPECT_EQ(Slot(f.Form->DataTree), "RightDockSite 0");
    EXPECT_EQ(ToolWindowPlace(f.Form->DataTree).Bounds.Height(), 250);
    EXPECT_EQ(Slot(f.Form->ReportTree), "RightDockSite 1");
    // Records without "Dock": the windows stay in the sites the layouts give.
    WriteStore(f, [](TCustomIniFile& S) {
        for (const char* s : {"Form.TfrxReportTreeForm", "Form.TfrxObjectInspector", "Form.TfrxDataTreeForm"})
            S.DeleteKey(s, "Dock");
    });
    f.Open();
    EXPECT_EQ(Slot(f.Form->Inspector), "LeftDockSite2 0");
    EXPECT_EQ(Slot(f.Form->ReportTree), "RightDockSite 1");
    EXPECT_EQ(Slot(f.Form->DataTree), "RightDockSite 0");
    EXPECT_TRUE(f.Harness.Errors().empty());
}

// A floating window's stored place off every side of the screen, or a size no screen holds,
// brings the window back floating with its title on the screen, where it can be taken.
TEST(DesignerToolWindows, AFloatingPlaceOffTheScreenComesBackOntoIt) {
    struct TToolWindowPlaceCase {
        const char* Name;
        int Left, Top, Width, Height;
    };
    const std::string tree = TDesignerFixture().Form->ReportTree->Name();
    const TToolWindowPlaceCase cases[] = {{"far right", 5000, 200, 250, 300}, {"far left", -4000, 100, 250, 300},
                                {"above", 300, -900, 250, 300},     {"below", 300, 3000, 250, 300},
                                {"huge", 100, 100, 90000, 90000},   {"no size", 200, 150, 0, -5}};
    for (const TToolWindowPlaceCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TDesignerFixture f;
        WriteStore(f, [&](TCustomIniFile& S) {
            S.WriteString("Form.TfrxObjectInspector", "Dock", "");
            S.WriteInteger("Form.TfrxObjectInspector", "Left", c.Left);
            S.WriteInteger("Form.TfrxObjectInspector", "Top", c.Top);
            S.WriteInteger("Form.TfrxObjectInspector", "Width", c.Width);
            S.WriteInteger("Form.TfrxObjectInspector", "Height", c.Height);
            S.WriteString("Dock.LeftDockSite2", "Data", Hex(tree + ",200"));
        });
        f.Open();
        const TToolWindowPlace p = ToolWindowPlace(f.Form->Inspector);
        ASSERT_EQ(p.Where, "float");
        EXPECT_TRUE(p.Shown);
        const TRect screen = Screen->WorkAreaRect();
        EXPECT_GE(p.Bounds.Right, screen.Left + 40);
        EXPECT_LE(p.Bounds.Left, screen.Right - 40);
        EXPECT_GE(p.Bounds.Top, screen.Top);
        EXPECT_LE(p.Bounds.Top + TfrxDockFloat::TitleHeight, screen.Bottom);
        EXPECT_LE(p.Bounds.Width(), screen.Width());
        EXPECT_LE(p.Bounds.Height(), screen.Height());
        EXPECT_GE(p.Bounds.Height(), TfrxDockFloat::TitleHeight + 40);
        EXPECT_GE(p.Bounds.Width(), 40);
        EXPECT_TRUE(f.Harness.Errors().empty());
    }
}
