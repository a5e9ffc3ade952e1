// The report component tree: names, fonts, restrictions, differences, alignment.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "TestObjects.h"
#include "platform/rtl/Format.h"
#include "report/Report.h"
#include "report/Resources.h"

namespace {

// Members are built in declaration order, so the page gets a report that already exists and the
// band gets that page. Memo puts a text object on the band and names it only when the name is
// non-empty, which leaves nameless memos for CreateUniqueName to name.
struct Tree {
    TfrxReport report{nullptr};
    TfrxTestPage* page = new TfrxTestPage(&report);
    TfrxTestBand* band = new TfrxTestBand(page);
    TfrxTestMemoView* Memo(const std::string& name) {
        auto* m = new TfrxTestMemoView(band);
        if (!name.empty()) m->SetName(name);
        return m;
    }
};

// FindObject ignores case, so "MEMO1" finds Memo1. AllObjects counts the page, the band and the
// memo, which makes three. Deleting the memo takes it out of both the name index and the band's
// child list.
TEST(ComponentTree, OwnerIsTheReportParentIsTheCreator) {
    Tree t;
    TfrxTestMemoView* m = t.Memo("Memo1");
    EXPECT_EQ(m->Owner(), &t.report);
    EXPECT_EQ(m->Parent(), t.band);
    EXPECT_EQ(m->Report(), &t.report);
    EXPECT_EQ(m->Page(), t.page);
    EXPECT_EQ(t.report.FindObject("MEMO1"), m);
    EXPECT_EQ(t.report.AllObjects().size(), 3u);
    delete m;
    EXPECT_EQ(t.report.FindObject("Memo1"), nullptr);
    EXPECT_EQ(t.band->ObjectCount(), 0);
}

// CreateUniqueName takes the lowest free number after the base name. With TestMemo1 and TestMemo3
// taken, the first nameless memo gets 2 and the next one gets 4.
TEST(ComponentTree, UniqueNameFillsTheFirstGap) {
    Tree t;
    t.Memo("TestMemo1");
    t.Memo("TestMemo3");
    TfrxTestMemoView* m = t.Memo("");
    m->CreateUniqueName();
    EXPECT_EQ(m->Name(), "TestMemo2");
    TfrxTestMemoView* n = t.Memo("");
    n->CreateUniqueName();
    EXPECT_EQ(n->Name(), "TestMemo4");
    EXPECT_EQ(m->BaseName(), "TestMemo");
}

// The clash check ignores case, so "memo1" collides with Memo1. A rejected SetName leaves the old
// name in place, and a new spelling of the object's own name is not a clash.
TEST(ComponentTree, DuplicateNameRaisesAndKeepsTheOldName) {
    Tree t;
    t.Memo("Memo1");
    TfrxTestMemoView* m = t.Memo("Memo2");
    try {
        m->SetName("memo1");
        FAIL();
    } catch (const EfrxError& e) {
        EXPECT_EQ(e.Message(), "重复命名");
    }
    EXPECT_EQ(m->Name(), "Memo2");
    EXPECT_THROW(m->SetName("a\"b"), Exception);   // names are identifiers
    m->SetName("MEMO2");                            // a new spelling of its own name
    EXPECT_EQ(t.report.FindObject("memo2"), m);
}

// Clearing the parent drops the object from the report's name index, and giving it a parent again
// puts it back.
TEST(ComponentTree, NameIndexFollowsMovesBetweenTrees) {
    Tree t;
    TfrxTestMemoView* m = t.Memo("Memo1");
    m->SetParent(nullptr);
    EXPECT_EQ(t.report.FindObject("Memo1"), nullptr);
    m->SetParent(t.band);
    EXPECT_EQ(t.report.FindObject("Memo1"), m);
    // Neither itself nor an object inside it can hold it: the tree would be a loop.
    for (TfrxComponent* into : {static_cast<TfrxComponent*>(t.band), static_cast<TfrxComponent*>(m)}) {
        // Both targets, the band itself and its child m, must throw the loop message. If no throw
        // happens, ADD_FAILURE reports the target's name.
        try {
            t.band->SetParent(into);
            ADD_FAILURE() << into->Name();
        } catch (const EfrxError& e) {
            EXPECT_EQ(e.Message(), "对象不能放在它自己或它包含的对象里面：请选择另一个父对象");
        }
    }
}

// A memo with ParentFont follows its parent's font as it changes. Setting an own font on b ends
// that chain, so the band's change to 14 reaches a but not b. Because c follows b, b's change to
// 20 reaches c.
TEST(ComponentTree, FontInheritanceStopsAtOwnFont) {
    Tree t;
    TfrxTestMemoView* a = t.Memo("A");
    TfrxTestMemoView* b = new TfrxTestMemoView(a);
    TfrxTestMemoView* c = new TfrxTestMemoView(b);
    EXPECT_EQ(a->Font()->Name(), "Arial");
    EXPECT_EQ(a->Font()->Size(), 10);
    TFont own;
    own.SetName("Courier New");
    own.SetSize(10);
    b->SetFont(&own);
    EXPECT_FALSE(b->ParentFont());
    t.band->Font()->SetSize(14);
    EXPECT_EQ(a->Font()->Size(), 14);
    EXPECT_TRUE(a->ParentFont());
    EXPECT_EQ(b->Font()->Size(), 10);   // its own font
    EXPECT_EQ(c->Font()->Name(), "Courier New");
    // c already inherits from b, so switching ParentFont on keeps Courier New.
    c->SetParentFont(true);
    EXPECT_EQ(c->Font()->Name(), "Courier New");
    b->Font()->SetSize(20);
    EXPECT_EQ(c->Font()->Size(), 20);
    EXPECT_TRUE(c->ParentFont());
}

// The memo moves to 5 despite rfDontMove. The component built with the extra 0 argument keeps its
// zero Left and Width under rfDontMove and rfDontSize.
TEST(ComponentTree, RestrictionsHoldOnlyWhileDesigning) {
    Tree t;
    TfrxTestMemoView* m = t.Memo("M");
    m->SetRestrictions({rfDontMove});
    m->SetLeft(5);
    EXPECT_EQ(m->Left(), 5);
    auto* d = new TfrxComponent(t.band, 0);
    d->SetRestrictions({rfDontMove, rfDontSize});
    d->SetBounds(1, 2, 3, 4);
    EXPECT_EQ(d->Left(), 0);
    EXPECT_EQ(d->Width(), 0);
}

// Diff lists only the properties where a differs from b, each as a space-led name="value" item,
// and a Left change of 0.00005 counts as none. SetFont clears ParentFont, so that item appears
// after the font's Name, Size and Color.
TEST(ComponentTree, DiffReportsOnlyRealChanges) {
    Tree t;
    TfrxTestMemoView* a = t.Memo("A");
    TfrxTestMemoView* b = t.Memo("B");
    a->SetBounds(10, 20, 30, 40);
    b->SetBounds(10, 20, 30, 40);
    EXPECT_EQ(a->Diff(b), "");
    a->SetLeft(10.00005);
    EXPECT_EQ(a->Diff(b), "");
    a->SetLeft(12.5);
    a->SetHeight(41);
    a->SetVisible(false);
    a->SetTag(3);
    TFont f;
    f.SetName("宋体");
    f.SetSize(12);
    a->SetFont(&f);
    EXPECT_EQ(a->Diff(b),
              " l=\"12.5\" h=\"41\" Visible=\"False\" Font.Name=\"宋体\" Font.Size=\"12\" Font.Color=\"-16777208\""
              " ParentFont=\"False\" Tag=\"3\"");
}

// Difference texts write floats in place with their own short cases and a memo of recent
// values; the text is FloatToStr's for every value, with either decimal separator, and a
// value written after the separator changed gets the new one.
TEST(ComponentTree, DiffFloatsAreFloatToStrTexts) {
    // The fixed values cover signed zero, binary rounding sums, the 15-digit boundary, the
    // smallest denormal, halves, NaN and both infinities.
    std::vector<double> values = {0,       -0.0,     1,        -1,      80,      793.7013, 0.1 + 0.2, 1e-3,
                                  9.99e-4, 0.001234, 1e15 - 1, 1e15,    -1e15,   1e300,    5e-324,    2.5,
                                  -2.5,    18.89765, 3.77953,  1.0 / 3, 2.0 / 3, 123456789012345.5,
                                  123456789012344.5, 0.30000000000000004, std::nan(""), HUGE_VAL, -HUGE_VAL};
    // A 64-bit linear congruential generator with a fixed seed makes every run test the same
    // values. Shifting right by 11 keeps 53 bits, so unit lies in [0, 1).
    uint64_t seed = 42;
    auto next = [&seed] {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return seed >> 11;
    };
    for (int i = 0; i < 4000; ++i) {
        const double unit = static_cast<double>(next()) / static_cast<double>(1ull << 53);
        // The exponent runs from -20 to 19 and the sign is random. The second push gives multiples
        // of 18.89765 divided by 1 to 7.
        const int exponent = static_cast<int>(next() % 40) - 20;
        values.push_back((next() & 1 ? -1 : 1) * unit * std::pow(10.0, exponent));
        values.push_back(static_cast<double>(next() % 2000) * 18.89765 / (1 + next() % 7));
    }
    // The destructor restores the separator even when an ASSERT leaves the test early.
    struct TRestore {
        char Saved = FormatSettings.DecimalSeparator;
        ~TRestore() { FormatSettings.DecimalSeparator = Saved; }
    } restore;
    // Two rounds alternate '.' and ',', so every value is also written right after the separator
    // changed.
    for (int round = 0; round < 2; ++round) {
        for (char separator : {'.', ','}) {
            FormatSettings.DecimalSeparator = separator;
            for (double v : values) {
                const std::string expected = FloatToStr(v);
                ASSERT_EQ(frxDiffFloat(v), expected) << v << " with '" << separator << "'";
                std::string item = "a";
                // frxDiffFloatItem appends a space-led w="text" item to what the string already
                // holds.
                frxDiffFloatItem(item, "w", v);
                ASSERT_EQ(item, "a w=\"" + expected + "\"") << v;
            }
        }
    }
    FormatSettings.DecimalSeparator = restore.Saved;
    std::string items;
    frxDiffIntItem(items, "Color", -16777208);
    // frxDiffItem writes its text as given; the entity in "a&#38;b" is not escaped again.
    frxDiffItem(items, "x", "a&#38;b");
    EXPECT_EQ(items, " Color=\"-16777208\" x=\"a&#38;b\"");
}

TEST(ComponentTree, AlignPlacesByNeighbours) {
    // Each Row holds a memo's starting Left and Width, its alignment, and the Left and Width
    // expected after AlignChildren.
    struct Row {
        double left, width;
        TTestAlign align;
        double expLeft, expWidth;
    };
    struct Case {
        const char* name;
        std::vector<Row> rows;
    };
    // Children are taken in the order of their keys: Lefts of 0 and below first, nearest
    // to 0 first, then the others from the left. The neighbours are searched in that order.
    const Case cases[] = {
        {"negative_lefts_nearest_to_zero_first",
         {
             {-10, 5, baNone, -10, 5},
             {-3, 5, baNone, -3, 5},
             {20, 10, baLeft, -5, 10},    // its left neighbour is the one at -10, listed last
             {50, 10, baWidth, 5, 85},    // the right neighbour has not moved yet
             {90, 10, baRight, 90, 10},
         }},
        {"left_aligned_at_minus_five_has_no_left_neighbour",
         {
             {-10, 20, baNone, -10, 20},
             {-5, 10, baLeft, 0, 10},
         }},
        {"equal_lefts_later_child_first",
         {
             {30, 10, baNone, 30, 10},
             {30, 20, baNone, 30, 20},
             {60, 10, baLeft, 40, 10},    // after the first child at 30, which is listed last
         }},
    };
    // Every case gets a fresh 100 x 20 band, and its memos are created in row order and left
    // nameless.
    for (const Case& c : cases) {
        Tree t;
        t.band->SetWidth(100);
        t.band->SetHeight(20);
        std::vector<TfrxTestMemoView*> memos;
        for (const Row& r : c.rows) {
            TfrxTestMemoView* m = t.Memo("");
            m->SetBounds(r.left, 0, r.width, 10);
            m->Align = r.align;
            memos.push_back(m);
        }
        // In the first case the baLeft memo moves to -5, the right edge of the memo at -10 with
        // width 5. The baWidth memo then spans from 5, that moved memo's right edge, to 90, the
        // baRight memo's left, which gives a width of 85.
        t.band->AlignChildren();
        for (size_t i = 0; i < memos.size(); ++i) {
            EXPECT_DOUBLE_EQ(memos[i]->Left(), c.rows[i].expLeft) << c.name << " " << i;
            EXPECT_DOUBLE_EQ(memos[i]->Width(), c.rows[i].expWidth) << c.name << " " << i;
        }
    }
}

}  // namespace
