// The designer's property editors on report objects: positions, sizes and paper in each
// unit, the dataset and data-field rows that rewrite a bound memo, the event row that
// finds or creates handlers, the owner-drawn samples, and what the inspector hides.
#include <gtest/gtest.h>

#include "EditorFixtures.h"
#include "designer/editors/PropertyEditors.h"
#include "designer/editors/Registration.h"
#include "designer/resources/DesignerTexts.h"
#include "platform/graphics/Metafile.h"
#include "report/DotMatrix.h"
#include "report/Pages.h"
#include "report/Resources.h"

namespace {

// The row of Name among Object's inspector rows, nullptr when hidden.
TfrxPropertyEditor* Row(TfrxPropertyList& List, const char* Name) {
    // Find returns null for a property the inspector hides. The editor belongs to its item, so
    // callers use the returned pointer only while the list that holds it is alive.
    TfrxPropertyItem* item = List.Find(Name);
    return item ? item->Editor.get() : nullptr;
}

class PropertyEditorsTest : public ::testing::Test {
protected:
    // gtest runs this once for the whole suite, before its first test. Every Rows call then finds
    // the editor classes already registered.
    static void SetUpTestSuite() { frxRegisterDesignerEditors(); }
    // Each call builds a new list against the fixture's designer. The cases therefore set Units
    // first and then take fresh rows.
    std::unique_ptr<TfrxPropertyList> Rows(TPersistent* Object) {
        return frxBuildPropertyList(Object, r.Designer.get());
    }
    // gtest makes a new fixture for each test, so each test starts from an unmodified
    // TEditorReport.
    TEditorReport r;
};

// Each row: the unit, the pixels stored, the text shown; then the text typed and the
// pixels stored.
TEST_F(PropertyEditorsTest, PositionsAndSizesInEachUnit) {
    // pixels is the value stored through SetFloatValue. shown is GetValue's text in the unit.
    // typed goes through SetValue, and stored is what GetFloatValue then reads.
    struct Case {
        int unit;
        const char* prop;
        double pixels;
        const char* shown;
        const char* typed;
        double stored;
    };
    // The cases trace one scale per unit. In unit 0, 96 px is 2.54, so typing 1 stores 96 / 2.54.
    // In unit 1, 96 px is 1, so 0.25 is 24 px. Unit 2 keeps pixels as they are. Unit 3 counts 9.6
    // px across (96 → 10, 2 → 19.2) and 17 px down (34 → 2, 1.5 → 25.5). Whole results show
    // without decimals and others show two, so 48 px in unit 1 reads "0.50". A decimal comma is
    // read like a point.
    const Case cases[] = {
        {1, "Left", 96, "1", "2", 192},
        {1, "Left", 48, "0.50", "0,25", 24},
        {0, "Left", 50, "1.32", "2.54", 96},
        {0, "Width", 96, "2.54", "1", 96 / 2.54},
        {2, "Top", 33.5, "33.50", "40", 40},
        {3, "Left", 96, "10", "2", 19.2},
        {3, "Top", 34, "2", "3", 51},
        {3, "Height", 17, "1", "1.5", 25.5},
        {3, "Width", 48, "5", "0.5", 4.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prop) + " in unit " + std::to_string(c.unit));
        // Units is set before the rows are built, as in each case below.
        r.Designer->Units = c.unit;
        auto rows = Rows(r.Memo1);
        TfrxPropertyEditor* e = Row(*rows, c.prop);
        ASSERT_NE(e, nullptr);
        // Width, Height and the vertical Top all get the same editor class as Left. The case table
        // then shows that the direction still picks the unit-3 scale.
        EXPECT_NE(dynamic_cast<TfrxLocSizeXProperty*>(e), nullptr);
        e->SetFloatValue(c.pixels);
        EXPECT_EQ(e->GetValue(), c.shown);
        e->SetValue(c.typed);
        // The tolerance absorbs results such as 96 / 2.54 that are not exact in binary.
        EXPECT_NEAR(e->GetFloatValue(), c.stored, 1e-9);
    }
    r.Designer->Units = 0;
    auto rows = Rows(r.Memo1);
    // Text that is not a number raises EfrxError rather than storing anything.
    EXPECT_THROW(Row(*rows, "Left")->SetValue("abc"), EfrxError);
}

TEST_F(PropertyEditorsTest, PaperInEachUnit) {
    // Here the stored value is millimetres, not pixels. In unit 0, 210 mm shows "21". In unit 2,
    // 25.4 mm shows 96. In unit 3 the across and down scales of 9.6 and 17 pixels apply again:
    // 25.4 mm is 96 px, which is 10 across but 96 / 17 ≈ 5.65 down.
    struct Case {
        int unit;
        const char* prop;
        double mm;
        const char* shown;
        const char* typed;
        double stored;
    };
    const Case cases[] = {
        {0, "PaperWidth", 210, "21", "10", 100},
        {1, "PaperHeight", 254, "10", "1", 25.4},
        {2, "LeftMargin", 25.4, "96", "48", 12.7},
        {3, "LeftMargin", 25.4, "10", "1", 25.4 / 96 * 9.6},
        {3, "TopMargin", 25.4, "5.65", "2", 2 * 25.4 / 96 * 17},
        {0, "BottomMargin", 12.5, "1.25", "0,5", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prop) + " in unit " + std::to_string(c.unit));
        r.Designer->Units = c.unit;
        auto rows = Rows(r.Page);
        TfrxPropertyEditor* e = Row(*rows, c.prop);
        ASSERT_NE(e, nullptr);
        ASSERT_NE(dynamic_cast<TfrxPaperXProperty*>(e), nullptr);
        e->SetFloatValue(c.mm);
        EXPECT_EQ(e->GetValue(), c.shown);
        e->SetValue(c.typed);
        EXPECT_NEAR(e->GetFloatValue(), c.stored, 1e-9);
    }
}

// The paper less the margins keeps room to print, each side checked with the other two
// lengths of its direction: on a 12.5 x 16 cm receipt (margins 1, 0.5, 1, 0.5 cm) a margin
// is refused beyond the paper less the other margin and 1 mm, a paper below both margins
// and 1 mm, a margin below 0; the message names the limit in the unit shown (rounded to
// the allowed side) and what to do, and the page keeps its value. The limit itself is
// taken. On a dot-matrix page the room is one character cell.
TEST_F(PropertyEditorsTest, PaperAndMarginsKeepRoomToPrint) {
    // The refusal messages are built from these registered texts, unit names included.
    frxRegisterDesignerTexts();   // the units' names, as the program has them
    struct Case {
        int unit;
        bool dotMatrix;
        const char* prop;
        const char* typed;
        const char* refusal;   // nullptr: taken, and shown as below
        const char* shown = nullptr;
    };
    // All limits come from a 125 mm wide page with side margins of 10 and 5 mm. The left margin
    // may reach 125 − 5 − 1 = 119 mm, which is 11.90 cm, so 11.9 is still taken. In inches the
    // right margin's limit of 114 mm is 4.488, and it is named as 4.48 so that the stated limit is
    // itself allowed.
    const Case cases[] = {
        {0, false, "LeftMargin", "20",
         "左边距只能在 0 到 11.90 厘米 之间：纸张宽度 12.50 厘米，减去右边距 0.50 厘米，还要留至少 0.10 厘米打印内容。"
         "请改小左边距，或先加大纸张宽度。"},
        {0, false, "LeftMargin", "-1",
         "左边距只能在 0 到 11.90 厘米 之间：纸张宽度 12.50 厘米，减去右边距 0.50 厘米，还要留至少 0.10 厘米打印内容。"
         "请改小左边距，或先加大纸张宽度。"},
        {0, false, "LeftMargin", "11.9", nullptr, "11.90"},
        {1, false, "RightMargin", "5",
         "右边距只能在 0 到 4.48 英寸 之间：纸张宽度 4.92 英寸，减去左边距 0.39 英寸，还要留至少 0.04 英寸打印内容。"
         "请改小右边距，或先加大纸张宽度。"},
        {0, false, "TopMargin", "15.5",
         "上边距只能在 0 到 15.40 厘米 之间：纸张高度 16 厘米，减去下边距 0.50 厘米，还要留至少 0.10 厘米打印内容。"
         "请改小上边距，或先加大纸张高度。"},
        {0, false, "BottomMargin", "14.9", nullptr, "14.90"},
        {2, false, "PaperWidth", "30",
         "纸张宽度至少要 60.48 象素：左边距 37.80 象素，右边距 18.90 象素，还要留至少 3.78 象素打印内容。"
         "请加大纸张宽度，或先改小边距。"},
        {2, false, "PaperWidth", "60.48", nullptr, "60.48"},
        {0, false, "PaperHeight", "1.5",
         "纸张高度至少要 1.60 厘米：上边距 1 厘米，下边距 0.50 厘米，还要留至少 0.10 厘米打印内容。"
         "请加大纸张高度，或先改小边距。"},
        // One cell of room on a dot-matrix page (one cell of margin each side); a width
        // typed is taken to whole cells before it is judged.
        {3, true, "PaperWidth", "2.4",
         "纸张宽度至少要 3 字符：左边距 1 字符，右边距 1 字符，还要留至少 1 字符打印内容。请加大纸张宽度，或先改小边距。"},
        {3, true, "PaperWidth", "3", nullptr, "3.00"},
        {3, true, "LeftMargin", "48.5",
         "左边距只能在 0 到 47 字符 之间：纸张宽度 49 字符，减去右边距 1 字符，还要留至少 1 字符打印内容。"
         "请改小左边距，或先加大纸张宽度。"},
        {3, true, "LeftMargin", "47", nullptr, "47"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prop) + " " + c.typed + " in unit " + std::to_string(c.unit));
        // The dot-matrix page lives only for its case. It has no owner, and the unique_ptr frees
        // it when the iteration ends.
        std::unique_ptr<TfrxDMPPage> dmp;
        TfrxReportPage* page = r.Page;
        if (c.dotMatrix) {
            dmp = std::make_unique<TfrxDMPPage>(nullptr);
            // Defaults first, then only the width is changed. The limits in the dot-matrix cases
            // therefore rest on the default margins and height.
            dmp->SetDefaults();
            dmp->SetPaperWidth(125);
            page = dmp.get();
        } else {
            // The shared page is reset in every case, so a value one case takes does not shift the
            // limits of the next.
            page->SetPaperWidth(125);
            page->SetPaperHeight(160);
            page->LeftMargin = 10;
            page->RightMargin = 5;
            page->TopMargin = 10;
            page->BottomMargin = 5;
        }
        r.Designer->Units = c.unit;
        auto rows = Rows(page);
        TfrxPropertyEditor* e = Row(*rows, c.prop);
        ASSERT_NE(e, nullptr);
        // Read before typing, so that after a refusal the stored value can be compared exactly.
        const double before = e->GetFloatValue();
        if (!c.refusal) {
            EXPECT_NO_THROW(e->SetValue(c.typed));
            EXPECT_EQ(e->GetValue(), c.shown);
            // A taken value needs no further check here. The refusal path is skipped.
            continue;
        }
        try {
            e->SetValue(c.typed);
            ADD_FAILURE() << "taken";
        } catch (const EfrxError& error) {
            EXPECT_EQ(error.Message(), c.refusal);
        }
        // Exact equality is used on purpose: a refused value must leave the stored number
        // untouched, not merely close to it.
        EXPECT_EQ(e->GetFloatValue(), before);
    }
}

TEST_F(PropertyEditorsTest, DataSetAndFieldRewriteABoundMemo) {
    auto rows = Rows(r.Memo2);
    TfrxPropertyEditor* ds = Row(*rows, "DataSet");
    TfrxPropertyEditor* field = Row(*rows, "DataField");
    ASSERT_NE(dynamic_cast<TfrxDataSetProperty*>(ds), nullptr);
    ASSERT_NE(dynamic_cast<TfrxDataFieldProperty*>(field), nullptr);
    // With no dataset bound, the row shows the resource text for "not assigned" rather than an
    // empty string.
    EXPECT_EQ(ds->GetValue(), frxResources().Get("prNotAssigned"));
    ds->GetValues();
    EXPECT_EQ(ds->Values, (std::vector<std::string>{"Items", "Doctors"}));
    field->GetValues();
    // The field list stays empty until a dataset is chosen.
    EXPECT_TRUE(field->Values.empty());

    // No field yet: choosing a dataset leaves the text.
    ds->SetValue("items");
    // "items" finds the dataset named Items, so the lookup ignores case.
    EXPECT_EQ(r.Memo2->DataSet(), r.Items);
    EXPECT_EQ(r.Memo2->Text(), "Total\r\n");
    field->GetValues();
    EXPECT_EQ(field->Values, (std::vector<std::string>{"Name", "Price", "Qty"}));
    field->SetValue("Price");
    // Choosing a field replaces the whole text with a bracketed expression of the form
    // dataset."field".
    EXPECT_EQ(r.Memo2->Text(), "[Items.\"Price\"]\r\n");
    // A memo bound to a field takes the other dataset's expression.
    ds->SetValue("Doctors");
    EXPECT_EQ(r.Memo2->Text(), "[Doctors.\"Price\"]\r\n");
    EXPECT_EQ(ds->GetValue(), "Doctors");

    // An unknown name is refused and the reference stays.
    try {
        ds->SetValue("Nobody");
        ADD_FAILURE() << "no error";
    } catch (const EfrxError& e) {
        EXPECT_EQ(e.Message(), frxResources().Get("prInvProp"));
    }
    // The refusal left the earlier Doctors binding in place.
    EXPECT_EQ(r.Memo2->DataSet(), r.Doctors);
    ds->SetValue("");
    EXPECT_EQ(r.Memo2->DataSet(), nullptr);
    // Clearing the dataset unbinds the memo but keeps the expression text it already had.
    EXPECT_EQ(r.Memo2->Text(), "[Doctors.\"Price\"]\r\n");
}

// A report object with a typed event, as the script registration publishes events.
class TTestEventView : public TfrxMemoView {
    ROVE_CLASS(TTestEventView, TfrxMemoView)
public:
    explicit TTestEventView(TComponent* AOwner) : TfrxMemoView(AOwner) {}
    std::string Handler;
    static void DeclareProperties(TPropertyDecl<TTestEventView>& d) {
        // The property gets the type name TfrxNotifyEvent with a string kind. That name alone is
        // what the test relies on to get an event row; the property is stored in the plain Handler
        // string.
        static const TTypeInfo type = [] {
            TTypeInfo t;
            t.Kind = tkString;
            t.Name = "TfrxNotifyEvent";
            return t;
        }();
        d.Property("OnTestPrint", &type, &TTestEventView::Handler, &TTestEventView::Handler);
    }
};
ROVE_IMPLEMENT_CLASS(TTestEventView)

TEST_F(PropertyEditorsTest, EventRowFindsOrCreatesTheHandler) {
    auto* view = new TTestEventView(r.Report.get());
    view->SetName("Memo9");
    view->SetParent(r.Data);
    auto rows = Rows(view);
    TfrxPropertyEditor* e = Row(*rows, "OnTestPrint");
    ASSERT_NE(dynamic_cast<TfrxEventProperty*>(e), nullptr);
    // The row offers a list of handlers and may be shared by several selected objects.
    EXPECT_EQ(e->GetAttributes(), paValueList | paMultiSelect);

    struct Case {
        const char* name;
        std::vector<std::string> code;
        std::string value;
        bool created;
        std::string after;
        int line, column;
        size_t codeLines;
    };
    const std::vector<Case> cases = {
        {"empty value: a new handler named after object and event",
         {"begin", "", "end."}, "", true, "Memo9OnTestPrint", 3, 3, 8},
        {"an existing handler is shown", {"procedure Old(Sender: TfrxComponent);", "begin", "", "end;", "", "begin", "", "end."},
         "Old", false, "Old", 3, 1, 8},
        {"a handler the script lost comes back under its name",
         {"begin", "", "end."}, "Lost", true, "Lost", 3, 3, 8},
        {"empty value, the handler's name already in the script",
         {"begin", "", "end.", "procedure Memo9OnTestPrint(Sender: TfrxComponent);"}, "", true, "Memo9OnTestPrint", 6, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Code and CodeShown are reset so each case starts from its own script and records exactly
        // one show.
        r.Designer->Code = c.code;
        r.Designer->CodeShown.clear();
        view->Handler = c.value;
        // Edit returns true only when it wrote a new handler into the script.
        EXPECT_EQ(e->Edit(), c.created);
        EXPECT_EQ(view->Handler, c.after);
        ASSERT_EQ(r.Designer->CodeShown.size(), 1u);
        EXPECT_EQ(r.Designer->CodeShown[0].Line, c.line);
        EXPECT_EQ(r.Designer->CodeShown[0].Column, c.column);
        EXPECT_EQ(r.Designer->Code.size(), c.codeLines);
        EXPECT_EQ(r.Designer->Page(), nullptr);   // the code page shows
    }
    // A script without a main block: the error comes and the event stays empty.
    r.Designer->Code = {"procedure X(Sender: TfrxComponent);"};
    view->Handler.clear();
    // Without a main begin … end. block there is nowhere to put a handler, so Edit raises an error
    // and Handler is left unset.
    EXPECT_THROW(e->Edit(), EfrxError);
    EXPECT_EQ(view->Handler, "");

    r.Designer->Code = {"procedure A(Sender: TfrxComponent);", "procedure B(X: Integer);",
                        "procedure C(Sender: TfrxComponent);"};
    e->GetValues();
    // Only procedures taking (Sender: TfrxComponent) are listed, so B, which takes an Integer, is
    // left out.
    EXPECT_EQ(e->Values, (std::vector<std::string>{"A", "C"}));
}

// The report's own objects publish their events under the event types: their rows are
// event rows.
TEST_F(PropertyEditorsTest, ReportObjectsHaveEventRows) {
    r.Designer->Code = {"begin", "", "end."};
    auto rows = Rows(r.Memo1);
    TfrxPropertyEditor* e = Row(*rows, "OnBeforePrint");
    ASSERT_NE(dynamic_cast<TfrxEventProperty*>(e), nullptr);
    EXPECT_TRUE(e->Edit());
    EXPECT_EQ(r.Memo1->OnBeforePrint, "Memo1OnBeforePrint");
    EXPECT_EQ(r.Designer->Code[0], "procedure Memo1OnBeforePrint(Sender: TfrxComponent);");
    ASSERT_EQ(r.Designer->CodeShown.size(), 1u);
    EXPECT_EQ(r.Designer->CodeShown[0].Line, 3);
    EXPECT_EQ(r.Designer->CodeShown[0].Column, 3);
    auto bandRows = Rows(r.Data);
    EXPECT_NE(dynamic_cast<TfrxEventProperty*>(Row(*bandRows, "OnAfterCalcHeight")), nullptr);
}

TEST_F(PropertyEditorsTest, BooleanCheckBoxSamples) {
    auto rows = Rows(r.Memo1);
    TfrxPropertyEditor* e = Row(*rows, "WordWrap");
    ASSERT_NE(dynamic_cast<TfrxBooleanProperty*>(e), nullptr);
    // The sample sizes below depend on this item height.
    e->ItemHeight = 16;
    // Both lambdas filter the metafile's records by kind, keeping their points or their rectangle.
    auto polylines = [](const TMetafile& mf) {
        std::vector<std::vector<TPoint>> out;
        for (const TMetafileRecord& rec : mf.Records())
            if (rec.Kind == mrPolyline) out.push_back(rec.Points);
        return out;
    };
    auto rectangles = [](const TMetafile& mf) {
        std::vector<TRect> out;
        for (const TMetafileRecord& rec : mf.Records())
            if (rec.Kind == mrRectangle) out.push_back(rec.Rect);
        return out;
    };
    {
        TMetafile mf;
        {
            // The canvas is closed by its inner scope before the records are read.
            TMetafileCanvas canvas(&mf);
            e->DrawValue(canvas, TRect{100, 20, 200, 36});
        }
        // In the row rectangle from y 20 to 36, the 11 by 11 box sits one pixel below the top. The
        // tick is drawn as three polylines, each one pixel lower than the last.
        EXPECT_EQ(rectangles(mf), (std::vector<TRect>{{100, 21, 111, 32}}));
        const auto ticks = polylines(mf);
        ASSERT_EQ(ticks.size(), 3u);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(ticks[k], (std::vector<TPoint>{{102, 25 + k}, {104, 27 + k}, {109, 22 + k}}));
    }
    r.Memo1->WordWrap = false;
    {
        TMetafile mf;
        {
            TMetafileCanvas canvas(&mf);
            e->DrawValue(canvas, TRect{100, 20, 200, 36});
        }
        // A false value draws the box but no tick.
        EXPECT_TRUE(polylines(mf).empty());
    }
    e->GetValues();
    for (int item = 0; item < 2; ++item) {
        TMetafile mf;
        {
            TMetafileCanvas canvas(&mf);
            e->DrawListItem(canvas, item, TRect{0, 0, 80, 16});
        }
        // Every list item gets the same box at (2, 2). Only item 1 gets the tick, so the list's
        // second value is the true one.
        EXPECT_EQ(rectangles(mf), (std::vector<TRect>{{2, 2, 13, 13}}));
        const auto ticks = polylines(mf);
        ASSERT_EQ(ticks.size(), item == 1 ? 3u : 0u);
        if (item == 1) {
            EXPECT_EQ(ticks[0], (std::vector<TPoint>{{5, 6}, {7, 8}, {12, 3}}));
        }
    }
}

TEST_F(PropertyEditorsTest, FrameStyleSamples) {
    auto rows = Rows(r.Memo1);
    TfrxPropertyList* frame = rows->Find("Frame")->SubProperty.get();
    ASSERT_NE(frame, nullptr);
    TfrxPropertyEditor* e = Row(*frame, "Style");
    ASSERT_NE(dynamic_cast<TfrxFrameStyleProperty*>(e), nullptr);
    // The list reserves 36 pixels for the sample. The sample lines run from x 3 to 35, inside a
    // grey box from 2 to 36, and the text starts at 40.
    EXPECT_EQ(e->GetExtraLBSize(), 36);
    e->GetValues();
    struct Case {
        int item;
        TPenStyle pen;
        std::vector<int> rows;
    };
    // item is the index in the value list. pen is the pen style expected for every line. rows are
    // the y values of the lines drawn in a 20-pixel row: items 0 and 2 use y 10 and 11, item 5
    // uses 9 and 11.
    const Case cases[] = {{0, psSolid, {10, 11}}, {2, psDot, {10, 11}}, {5, psSolid, {9, 11}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        TMetafile mf;
        {
            TMetafileCanvas canvas(&mf);
            e->DrawListItem(canvas, c.item, TRect{0, 0, 120, 20});
        }
        std::vector<int> lineRows;
        bool box = false, text = false;
        for (const TMetafileRecord& rec : mf.Records()) {
            // Each record refers by index to the drawing state in force, which supplies its pen
            // and font.
            const TMetafileState& st = mf.States()[static_cast<size_t>(rec.State)];
            if (rec.Kind == mrLine) {
                lineRows.push_back(rec.Points[0].Y);
                EXPECT_EQ(rec.Points[0].X, 3);
                EXPECT_EQ(rec.Points[1].X, 35);
                EXPECT_EQ(st.Pen.Style(), c.pen);
                EXPECT_EQ(st.Pen.Color(), clBlack);
            } else if (rec.Kind == mrRectangle) {
                // Only a box with exactly this rectangle and a grey pen counts.
                box = rec.Rect == TRect{2, 2, 36, 18} && st.Pen.Color() == static_cast<TColor>(0x808080);
            } else if (rec.Kind == mrText) {
                text = rec.Points[0] == TPoint{40, 1} && rec.Text == e->Values[static_cast<size_t>(c.item)];
            }
        }
        EXPECT_EQ(lineRows, c.rows);
        EXPECT_TRUE(box);
        EXPECT_TRUE(text);
    }
}

TEST_F(PropertyEditorsTest, InspectorRowsAndHiddenProperties) {
    auto memoRows = Rows(r.Memo1);
    // DataSetName is hidden while the DataSet row stands in for it.
    EXPECT_EQ(Row(*memoRows, "DataSetName"), nullptr);
    EXPECT_EQ(Row(*memoRows, "GroupIndex"), nullptr);
    EXPECT_NE(dynamic_cast<TfrxMemoProperty*>(Row(*memoRows, "Memo")), nullptr);
    EXPECT_NE(dynamic_cast<TfrxDisplayFormatProperty*>(Row(*memoRows, "DisplayFormat")), nullptr);
    EXPECT_NE(dynamic_cast<TfrxBrushProperty*>(Row(*memoRows, "BrushStyle")), nullptr);
    TfrxPropertyItem* font = memoRows->Find("Font");
    ASSERT_NE(font, nullptr);
    ASSERT_NE(font->SubProperty, nullptr);
    // The font shows Size and hides Height.
    EXPECT_EQ(Row(*font->SubProperty, "Height"), nullptr);
    EXPECT_NE(Row(*font->SubProperty, "Size"), nullptr);

    auto pageRows = Rows(r.Page);
    for (const char* hidden : {"Bin", "BinOtherPages", "PaperSize", "ColumnWidth", "HGuides"})
        EXPECT_EQ(Row(*pageRows, hidden), nullptr) << hidden;
    EXPECT_NE(Row(*pageRows, "Orientation"), nullptr);

    auto bandRows = Rows(r.Data);
    EXPECT_EQ(Row(*bandRows, "Vertical"), nullptr);
    EXPECT_EQ(Row(*bandRows, "DataSetName"), nullptr);
    EXPECT_NE(dynamic_cast<TfrxLocSizeXProperty*>(Row(*bandRows, "ColumnWidth")), nullptr);

    auto reportRows = Rows(r.Report.get());
    for (const char* hidden : {"IniFile", "Name", "ScriptLanguage", "ScriptText", "DotMatrixReport"})
        EXPECT_EQ(Row(*reportRows, hidden), nullptr) << hidden;

    // The DisplayFormat row shows the format string.
    r.Memo1->DisplayFormat()->FormatStr = "%2.2f";
    // memoRows was built before FormatStr changed, so the row reads the object when asked and does
    // not keep a copy.
    EXPECT_EQ(Row(*memoRows, "DisplayFormat")->GetValue(), "%2.2f");
}

}  // namespace
