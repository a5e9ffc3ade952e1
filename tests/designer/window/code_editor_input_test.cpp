// The script editor on the designer's code page, driven by keys as the window system
// delivers them: selections that outlive the lines they stood on, and paging in an editor
// too small to show a line.
#include <gtest/gtest.h>

#include <algorithm>

#include "DesignerFixture.h"
#include "designer/code/SyntaxMemo.h"

namespace {
using H = TUiTestHarness;

struct TCodePage : TDesignerFixture {
    explicit TCodePage(const char* Script) {
        Report->ScriptText()->SetText(Script);
        Form->ReloadReport();
        Form->SwitchToCodeWindow();
        H::ProcessMessages();
        // The user clicks into the text: the editor takes the focus.
        H::Click(Code(), TPoint{60, 5});
    }
    TfrxSyntaxMemo* Code() const { return Form->CodeWindow; }
    void Keys(std::initializer_list<std::pair<uint16_t, TShiftState>> Strokes) {
        for (const auto& [key, shift] : Strokes) {
            TWinControl* focused = H::FocusedControl();
            ASSERT_EQ(focused, Code());
            H::TypeKey(focused, key, shift);
        }
    }
    std::string Text() const {
        std::string s;
        for (int i = 0; i < Code()->LineCount(); ++i) s += (i ? "|" : "") + Code()->LineText(i);
        return s;
    }
};

// Ctrl+Y deletes the caret line under a selection that ends on the last line: whatever
// comes next works on the text that is there.
TEST(DesignerCodeEditorKeys, EditsAfterDeletingALineUnderASelection) {
    struct TCase {
        const char* Name;
        uint16_t Key;
        char32_t Typed;     // or a character typed instead of the key
        const char* Text;   // the lines afterwards, joined by |
    };
    const TCase cases[] = {
        {"backspace", VK_BACK, 0, "begin|  a := 1;|  b := 2|end."},
        {"delete", VK_DELETE, 0, "begin|  a := 1;|  b := 2;end."},
        {"a character", 0, U'x', "begin|  a := 1;|  b := 2;x|end."},
        {"enter", VK_RETURN, 0, "begin|  a := 1;|  b := 2;|  |end."},
    };
    for (const TCase& c : cases) {
        TCodePage f("begin\n  a := 1;\n  b := 2;\n  c := 3;\nend.");
        // To the end, one line up with Shift (a selection reaching the last line), then
        // Ctrl+Y on the line above the last.
        f.Keys({{VK_END, ssCtrl}, {VK_UP, ssShift}, {'Y', ssCtrl}});
        ASSERT_EQ(f.Text(), "begin|  a := 1;|  b := 2;|end.") << c.Name;
        // The caret is on the line that followed the deleted one, and no end of a
        // selection stands past the last line.
        EXPECT_EQ(f.Code()->GetCaretPos().Y, 4) << c.Name;
        EXPECT_LE(f.Code()->SelAnchor().Y, f.Code()->LineCount()) << c.Name;
        EXPECT_LE(f.Code()->SelEnd().Y, f.Code()->LineCount()) << c.Name;
        f.Keys({{VK_UP, 0}, {VK_END, 0}});
        if (c.Typed) H::TypeText(f.Code(), "x");
        else f.Keys({{c.Key, 0}});
        EXPECT_EQ(f.Text(), c.Text) << c.Name;
        EXPECT_TRUE(f.Harness.Dialogs().empty()) << c.Name;
    }
}

// Page Down and Page Up in an editor less than one line high (a small designer window):
// the first line shown stays a line of the text and the caret moves a line a page.
TEST(DesignerCodeEditorKeys, PagingInAnEditorLowerThanOneLine) {
    TCodePage f("l1\nl2\nl3\nl4\nl5");
    f.Code()->SetAlign(alNone);
    f.Code()->SetBounds(0, 0, 300, 6);
    H::ProcessMessages();
    for (int i = 0; i < 30; ++i) f.Keys({{VK_NEXT, 0}});
    EXPECT_EQ(f.Code()->GetCaretPos().Y, 5);
    EXPECT_GE(f.Code()->OffsetY(), 0);
    EXPECT_LT(f.Code()->OffsetY(), f.Code()->LineCount());
    f.Code()->Repaint();
    H::ProcessMessages();
    for (int i = 0; i < 30; ++i) f.Keys({{VK_PRIOR, 0}});
    EXPECT_EQ(f.Code()->GetCaretPos().Y, 1);
    EXPECT_EQ(f.Code()->OffsetY(), 0);
    // Typing lands on the caret's line.
    f.Keys({{VK_HOME, 0}});
    H::TypeText(f.Code(), "x");
    EXPECT_EQ(f.Code()->LineText(0), "xl1");
}

// The editor shows the last two lines, the window is made lower than one line, then lines
// are deleted with Ctrl+Y above the last: the first line shown stays a line of the text.
TEST(DesignerCodeEditorKeys, DeletingLinesInAnEditorLowerThanOneLine) {
    TCodePage f("l1\nl2\nl3\nl4");
    f.Code()->SetAlign(alNone);
    f.Code()->SetBounds(0, 0, 300, f.Code()->CharHeight() * 2 + 24);
    H::ProcessMessages();
    f.Keys({{VK_END, ssCtrl}});
    ASSERT_EQ(f.Code()->OffsetY(), 2);
    f.Code()->SetBounds(0, 0, 300, 6);
    H::ProcessMessages();
    for (int i = 0; i < 2; ++i) {
        f.Keys({{VK_UP, ssCtrl | ssShift}, {'Y', ssCtrl}});
        EXPECT_GE(f.Code()->OffsetY(), 0) << i;
        EXPECT_LT(f.Code()->OffsetY(), f.Code()->LineCount()) << i;
    }
    EXPECT_EQ(f.Text(), "l1|l4");
    f.Code()->Repaint();
    H::ProcessMessages();
    H::TypeText(f.Code(), "x");
    EXPECT_EQ(f.Code()->LineCount(), 2);
}

// Positions given from outside are held to the text.
TEST(DesignerCodeEditorKeys, ASelectionSetBeyondTheTextIsHeldToIt) {
    TCodePage f("ab\ncd");
    f.Code()->SetSelection({1, 2}, {3, 9});
    H::TypeText(f.Code(), "x");
    EXPECT_EQ(f.Text(), "ab|x");
}

}  // namespace

// Chinese typed with an input method: while it is being composed, the text ("ceshi") shows
// at the caret, underlined, with the caret after it, and the script is unchanged; the commit
// types what was chosen (测试) there and the pre-edit goes. Before, the editor kept only the
// commit: the user typed blind.
TEST(DesignerCodeEditorKeys, TextBeingComposedShowsAtTheCaret) {
    TCodePage f("begin\nend.");
    f.Keys({{VK_END, ssCtrl}});
    const TRect caret = f.Code()->InputCaretRect();
    ASSERT_GT(caret.Right, caret.Left);
    // Dark pixels right of the caret on its line (nothing stands there before).
    const auto darkRightOfCaret = [&](const TBitmap& b) {
        int n = 0;
        for (int y = caret.Top; y < caret.Bottom; ++y)
            for (int x = caret.Right + 1; x < std::min(caret.Right + 80, b.Width()); ++x)
                if ((b.Pixel(x, y) & 0xFF) < 128) ++n;
        return n;
    };
    TBitmap before;
    ASSERT_TRUE(H::Grab(f.Code(), before));
    EXPECT_EQ(darkRightOfCaret(before), 0);
    int during = 0;
    std::string textDuring;
    const bool composed = H::ComposeText(f.Code(), "ceshi", "测试", [&] {
        TBitmap shown;
        ASSERT_TRUE(H::Grab(f.Code(), shown));
        during = darkRightOfCaret(shown);
        textDuring = f.Text();
    });
    ASSERT_TRUE(composed);
    EXPECT_GT(during, 20);
    EXPECT_EQ(textDuring, "begin|end.");
    EXPECT_EQ(f.Text(), "begin|end.测试");
    EXPECT_TRUE(f.Code()->InputPreedit().empty());
    EXPECT_TRUE(f.Harness.Errors().empty());
}

// Composed in the middle of a line (before "end."), the pre-edit stands at the caret and
// what follows the caret moves right by its width, whole, as in the platform's own text
// fields; before, the pre-edit covered it. The commit then types the text there.
TEST(DesignerCodeEditorKeys, TextBeingComposedPushesWhatFollowsTheCaret) {
    TCodePage f("begin\nend.");
    f.Keys({{VK_END, ssCtrl}, {VK_HOME, 0}});
    const TRect caret = f.Code()->InputCaretRect();
    ASSERT_GT(caret.Right, caret.Left);
    // The cells of "end." on the screen, but the caret's own two columns.
    const int from = caret.Left + 2, to = caret.Left + 4 * f.Code()->CharWidth();
    TBitmap before;
    ASSERT_TRUE(H::Grab(f.Code(), before));
    // The shift at which the text after the caret stands whole in B, 0 when it does not.
    auto shiftOf = [&](const TBitmap& B) {
        for (int s = 1; to + s < B.Width(); ++s) {
            bool same = true;
            for (int y = caret.Top; y < caret.Bottom && same; ++y)
                for (int x = from; x < to && same; ++x) same = B.Pixel(x + s, y) == before.Pixel(x, y);
            if (same) return s;
        }
        return 0;
    };
    int shift = 0, preeditDark = 0;
    const bool composed = H::ComposeText(f.Code(), "ceshi", "测试", [&] {
        TBitmap shown;
        ASSERT_TRUE(H::Grab(f.Code(), shown));
        shift = shiftOf(shown);
        for (int y = caret.Top; y < caret.Bottom; ++y)
            for (int x = caret.Left; x < caret.Left + shift; ++x)
                if ((shown.Pixel(x, y) & 0xFF) < 128) ++preeditDark;
    });
    ASSERT_TRUE(composed);
    // Pushed by about five letters' width, the pre-edit standing in the room made.
    EXPECT_GE(shift, 4 * f.Code()->CharWidth());
    EXPECT_GT(preeditDark, 20);
    EXPECT_EQ(f.Text(), "begin|测试end.");
    EXPECT_TRUE(f.Harness.Errors().empty());
}
