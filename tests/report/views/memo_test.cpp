// The memo view on a real report: expressions expanded through the report's Calc, display
// formats, bound fields, highlights, repeated values, styles, and the heights, widths and
// splits of the text layout on the fake measurer (12 points: a narrow character is 60
// 600-dpi units, a blank 30, the font height 19.2 screen pixels, so a line is 21.2 pixels
// with the default line spacing of 2; a memo 100 pixels wide lays its text into 97 pixels,
// 606 units).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/Graphics.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/rtl/DateTime.h"
#include "report/DataSet.h"
#include "report/MemoView.h"
#include "report/Pages.h"
#include "report/Report.h"

namespace {

// The memo's lines joined by "|".
std::string Lines(const TfrxCustomMemoView& m) {
    // Each line after the first is preceded by a bar, so an empty memo and a memo holding one
    // empty line both give an empty string.
    std::string s;
    for (int i = 0; i < m.Memo()->Count(); ++i) s += (i ? "|" : "") + (*m.Memo())[i];
    return s;
}

// Each test gets a fresh report whose text measurement goes through the fake measurer, and a memo
// named Memo1 of 100 by 50 pixels at 12 points, so the widths, heights and splits below follow the
// numbers given at the top of the file.
class MemoFixture : public ::testing::Test {
protected:
    MemoFixture() {
        // The report holds a pointer to the measurer from here on, which is why the member order
        // below matters.
        report.DrawText()->SetMeasurer(&fake);
        report.EngineOptions()->SilentMode = true;
        // One variable per kind the expansion cases need: an integer, a float, a date, both
        // booleans, integer and float zero, a text "0", plain text, and a text that itself looks
        // like an expression.
        report.SetScriptVariable("A", Variant(5));
        report.SetScriptVariable("X", Variant(1234.5));
        report.SetScriptVariable("D", Variant::FromDate(EncodeDate(2024, 1, 5)));
        report.SetScriptVariable("T", Variant(true));
        report.SetScriptVariable("F", Variant(false));
        report.SetScriptVariable("Z", Variant(0));
        report.SetScriptVariable("ZF", Variant(0.0));
        report.SetScriptVariable("S0", Variant("0"));
        report.SetScriptVariable("S", Variant("abc"));
        report.SetScriptVariable("Q", Variant("[A]"));
        // The memo is created with the report as its owner, so its expressions resolve against the
        // report's variables and datasets.
        memo = new TfrxMemoView(&report);
        memo->SetName("Memo1");
        memo->SetBounds(0, 0, 100, 50);
        memo->Font()->SetSize(12);
    }
    // One printing of the memo: the texts while it prints, then the template back.
    std::string Print(TfrxCustomMemoView* m) {
        // One printing runs BeforePrint, then GetData, then AfterPrint; GetData produces the
        // printed lines. They must be read before AfterPrint, because AfterPrint puts the template
        // back, as the Expansion tests check through Text().
        m->BeforePrint();
        m->GetData();
        const std::string printed = Lines(*m);
        m->AfterPrint();
        return printed;
    }

    // Declared before the report so it is constructed first and destroyed last; the report uses it
    // for as long as the report lives.
    TFakeTextMeasurer fake;
    TfrxReport report{nullptr};
    TfrxMemoView* memo;
};

// --- Expressions ----------------------------------------------------------------------

// The memo splits its text once and reuses the pieces while the text stays: a new text or
// other delimiters are split again, and each printing computes the values anew.
TEST_F(MemoFixture, SplitTextFollowsTextAndDelimiters) {
    memo->Memo()->SetText("a [A] b");
    EXPECT_EQ(Print(memo), "a 5 b");
    // Changing only the value, with the same text, still gives the new number: the split pieces
    // are reused, but the values are computed again on every printing.
    report.SetScriptVariable("A", Variant(6));
    EXPECT_EQ(Print(memo), "a 6 b");
    memo->Memo()->SetText("[A]+[A + 1]");
    EXPECT_EQ(Print(memo), "6+7");
    // With "<,>" as delimiters, square brackets are plain text, so the previous text prints
    // unchanged.
    memo->ExpressionDelimiters = "<,>";
    EXPECT_EQ(Print(memo), "[A]+[A + 1]");
    memo->Memo()->SetText("<A>[A]");
    EXPECT_EQ(Print(memo), "6[A]");
    // Back to square brackets, the angle-bracket part becomes plain text again and only [A]
    // expands.
    memo->ExpressionDelimiters = "[,]";
    EXPECT_EQ(Print(memo), "<A>6");
}

// Delimiters is the opening and closing pair separated by a comma; an empty opening part turns
// expansion off, as one case below shows.
struct TExpandCase {
    const char* Name;
    std::string Text;
    std::string Delimiters = "[,]";
    bool HideZeros = false;
    std::string Expected;
};

class Expansion : public MemoFixture, public ::testing::WithParamInterface<TExpandCase> {};

// Besides the printed text, the test checks that Text() after printing equals the template
// followed by a single "\r\n", the line break Text() adds after the one line.
TEST_P(Expansion, PrintsAndRestores) {
    const TExpandCase& c = GetParam();
    memo->Memo()->SetText(c.Text);
    memo->ExpressionDelimiters = c.Delimiters;
    memo->HideZeros = c.HideZeros;
    EXPECT_EQ(Print(memo), c.Expected);
    EXPECT_EQ(memo->Text(), c.Text + "\r\n") << "the template comes back after printing";
}

// The cases cover several behaviours. A "#" suffix picks the format: D or T for dates, N or n for
// numbers with the separator written in the picture, B for "true,false" texts, and any other
// letter as plain text. A closing bracket inside quotes does not end an expression. An expanded
// value is not expanded a second time. [TotalPages#] in any case is left for later and written
// back in its usual spelling. HideZeros blanks numeric zeros but not the text "0". An unclosed
// expression takes the rest of the line.
INSTANTIATE_TEST_SUITE_P(
    Memo, Expansion,
    ::testing::Values(
        TExpandCase{"one_expression", "Sum: [A]", "[,]", false, "Sum: 5"},
        TExpandCase{"several", "[A]-[A]", "[,]", false, "5-5"},
        TExpandCase{"compiled_expression", "[A + 1]", "[,]", false, "6"},
        TExpandCase{"around_chinese_text", "金额：[A]元", "[,]", false, "金额：5元"},
        TExpandCase{"date_picture", "[D #Dyyyy-mm-dd]", "[,]", false, "2024-01-05"},
        TExpandCase{"time_letter_is_date_time", "[D #Tdd.mm.yy]", "[,]", false, "05.01.24"},
        TExpandCase{"numeric_printf_comma_separator", "[X #N%2,2f]", "[,]", false, "1234,50"},
        TExpandCase{"numeric_picture_comma_separator", "[X #N#0,00]", "[,]", false, "1234,50"},
        TExpandCase{"numeric_printf_point", "[X #n%2.1f]", "[,]", false, "1234.5"},
        TExpandCase{"boolean_true", "[T #Byes,no]", "[,]", false, "yes"},
        TExpandCase{"boolean_false", "[F #Byes,no]", "[,]", false, "no"},
        TExpandCase{"other_letter_is_text", "[X #Sxyz]", "[,]", false, "1234.5"},
        TExpandCase{"bracket_in_quotes_does_not_close", "[S + ']']", "[,]", false, "abc]"},
        TExpandCase{"value_with_brackets_not_expanded_again", "[Q]", "[,]", false, "[A]"},
        TExpandCase{"total_pages_left_for_the_pages", "[TotalPages#] [totalpages#]", "[,]", false,
                    "[TotalPages#] [TotalPages#]"},
        TExpandCase{"hide_zeros_numbers_not_texts", "[Z]|[ZF]|[S0]|[A]", "[,]", true, "||0|5"},
        TExpandCase{"zeros_shown_by_default", "[Z]|[ZF]", "[,]", false, "0|0"},
        TExpandCase{"angle_delimiters", "<A> [A]", "<,>", false, "5 [A]"},
        TExpandCase{"two_character_delimiters", "{{A}} {A}", "{{,}}", false, "5 {A}"},
        TExpandCase{"wide_character_delimiters", "值【A】", "【,】", false, "值5"},
        TExpandCase{"empty_opening_delimiter_means_none", "[A]", ",]", false, "[A]"},
        TExpandCase{"missing_closing_takes_the_rest", "x [A", "[,]", false, "x 5"},
        TExpandCase{"several_lines", "a[A]\r\nb[A]", "[,]", false, "a5|b5"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Start is where the opening bracket must stand. End is one past the closing bracket, or the text
// length when nothing closes: "x[a]y" from 1 gives 4, and "[abc" gives 4.
struct TBracketCase {
    const char* Name;
    std::string Text;
    size_t Start;
    bool Found;
    std::string Expr;
    size_t End;
};

class Brackets : public ::testing::TestWithParam<TBracketCase> {};

TEST_P(Brackets, NestingAndQuotes) {
    const TBracketCase& c = GetParam();
    size_t start = c.Start, end = 0;
    std::string expr;
    // ASSERT stops here on a mismatch; when nothing was found, expr and End carry no meaning and
    // are not checked.
    ASSERT_EQ(frxGetBrackedVariable(c.Text, "[", "]", start, end, expr), c.Found);
    if (!c.Found) return;
    EXPECT_EQ(expr, c.Expr);
    EXPECT_EQ(end, c.End);
}

// Brackets nest and are taken whole: in "[a[b]c]d" the inner pair is counted, so the expression
// ends at the second closing bracket. A quote of either kind hides a closing bracket until the
// quote closes, and a single quote inside double quotes does not open a quote of its own.
INSTANTIATE_TEST_SUITE_P(Memo, Brackets,
                         ::testing::Values(TBracketCase{"plain", "x[a]y", 1, true, "a", 4},
                                           TBracketCase{"nested_taken_whole", "[a[b]c]d", 0, true, "a[b]c", 7},
                                           TBracketCase{"double_quotes", "[a \"]\" b]", 0, true, "a \"]\" b", 9},
                                           TBracketCase{"single_quotes", "[a ']' b]", 0, true, "a ']' b", 9},
                                           TBracketCase{"single_inside_double", "[\"it's\"]", 0, true, "\"it's\"", 8},
                                           TBracketCase{"no_opening_at_start", "x[a]", 0, false, "", 0},
                                           TBracketCase{"unclosed", "[abc", 0, true, "abc", 4}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A text of more than a megabyte is printed without a copy taken beforehand: the lines
// stand for the template until something changes them. Whatever changes them (the memo's
// own expressions, a script before or after the data step, both), the template comes back
// after printing, and again on the next printing.
struct THugeCase {
    const char* Name;
    const char* Head;          // the first line; the rest is plain text
    const char* Printed;       // the first line while printing
    bool ChangeBeforeData;     // a script sets the text before the data step
    bool ChangeAfterData;      // and after it
};

class HugeTemplate : public MemoFixture, public ::testing::WithParamInterface<THugeCase> {};

// Each case prints twice in the same memo, to show that the template comes back after every
// printing and not only after the first.
TEST_P(HugeTemplate, ComesBackAfterEveryPrinting) {
    const THugeCase& c = GetParam();
    // The case's first line, then copies of a plain line until the text passes 1 MiB plus 100
    // bytes, so every case takes the large-text path described above.
    std::string text = std::string(c.Head) + "\r\n";
    while (text.size() <= (size_t{1} << 20) + 100) text += "第二行 收费项目说明 西药费 检查费 12.50\r\n";
    memo->Memo()->SetText(text);
    for (int round = 0; round < 2; ++round) {
        memo->BeforePrint();
        // A script-like change before the data step replaces the whole text with "[A]+1", which
        // GetData expands, so the first printed line is "5+1".
        if (c.ChangeBeforeData) memo->Memo()->SetText("[A]+1");
        memo->GetData();
        EXPECT_EQ((*memo->Memo())[0], c.Printed) << "round " << round;
        // A change after the data step comes after the printed text has been checked; AfterPrint
        // must still bring the original template back.
        if (c.ChangeAfterData) memo->Memo()->SetText("after");
        memo->AfterPrint();
        // The comparison is done inside EXPECT_TRUE so that a failure does not print two
        // megabyte-sized strings.
        EXPECT_TRUE(memo->Memo()->Text() == text) << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Memo, HugeTemplate,
    ::testing::Values(THugeCase{"plain_text_untouched", "第一行", "第一行", false, false},
                      THugeCase{"expression_expanded", "金额：[A]元", "金额：5元", false, false},
                      THugeCase{"script_before_data", "第一行", "5+1", true, false},
                      THugeCase{"script_after_data", "第一行", "第一行", false, true},
                      THugeCase{"expression_then_script", "金额：[A]元", "金额：5元", false, true},
                      THugeCase{"script_on_both_sides", "金额：[A]元", "5+1", true, true}),
    [](const auto& info) { return std::string(info.param.Name); });

// "[A +]" does not compile. CurObject names the memo so the recorded error begins with "Memo1: ".
// GetData throws, yet AfterPrint still runs, and the memo's lines afterwards are the untouched
// template.
TEST_F(MemoFixture, CompileErrorsAreTheReportsAndStopThePrinting) {
    memo->Memo()->SetText("[A +]");
    report.CurObject = "Memo1";
    memo->BeforePrint();
    EXPECT_THROW(memo->GetData(), Exception);
    memo->AfterPrint();
    ASSERT_EQ(report.Errors()->Count(), 1);
    // rfind with position 0 returns 0 only when the error text starts with the prefix.
    EXPECT_EQ((*report.Errors())[0].rfind("Memo1: ", 0), 0u) << (*report.Errors())[0];
    EXPECT_EQ(Lines(*memo), "[A +]");
}

// The tag and URL texts are expanded with the same delimiters during GetData, and both go back to
// their templates in AfterPrint.
TEST_F(MemoFixture, TagAndLinkTextsHoldValuesOnlyWhilePrinting) {
    memo->SetTagStr("ID:[A]");
    memo->SetURL("http://host/[A + 1]");
    memo->BeforePrint();
    memo->GetData();
    EXPECT_EQ(memo->TagStr(), "ID:5");
    EXPECT_EQ(memo->URL(), "http://host/6");
    memo->AfterPrint();
    EXPECT_EQ(memo->TagStr(), "ID:[A]");
    EXPECT_EQ(memo->URL(), "http://host/[A + 1]");
}

// With SuppressRepeated set, the equal values 5, 5, 5 print as "5", "", ""; the new value 6
// prints; and ResetSuppress forgets the last value, so 6 prints again.
TEST_F(MemoFixture, SuppressRepeatedPrintsEqualValuesOnce) {
    memo->Memo()->SetText("[A]");
    memo->SuppressRepeated = true;
    std::vector<std::string> printed;
    for (int i = 0; i < 3; ++i) printed.push_back(Print(memo));
    report.SetScriptVariable("A", Variant(6));
    printed.push_back(Print(memo));
    memo->ResetSuppress();
    printed.push_back(Print(memo));
    EXPECT_EQ(printed, (std::vector<std::string>{"5", "", "", "6", "6"}));
}

// The memo is empty, so the only thing drawn is the background. With A = 5 the condition "A > 3"
// holds and the fill is the highlight colour, while the memo's own Color stays clNone.
TEST_F(MemoFixture, HighlightFollowsItsConditionAndLendsItsColour) {
    memo->Memo()->Clear();
    memo->Highlight()->Condition = "A > 3";
    memo->Highlight()->Color = clBlue;
    TBitmap bitmap(120, 80);
    memo->BeforePrint();
    memo->GetData();
    EXPECT_TRUE(memo->Highlight()->Active);
    memo->Draw(bitmap.Canvas(), 1, 1, 0, 0);
    EXPECT_EQ(bitmap.Pixel(50, 25), clBlue);
    EXPECT_EQ(memo->Color(), clNone) << "the memo's own colour comes back";
    memo->AfterPrint();

    // GetData alone evaluates the condition again: with A = 2 it is false and the highlight is
    // off.
    report.SetScriptVariable("A", Variant(2));
    memo->GetData();
    EXPECT_FALSE(memo->Highlight()->Active);
}

// --- Bound memos and formats ----------------------------------------------------------

class BoundMemo : public MemoFixture {
protected:
    // The dataset has no owner, so the fixture deletes it. OnGetValue answers three fields and
    // leaves Value untouched for any other name.
    BoundMemo() {
        ds = new TfrxUserDataSet(nullptr);
        ds->SetUserName("Fees");
        ds->OnGetValue = [](const std::string& Field, Variant& Value) {
            if (Field == "Amount") Value = Variant(12.5);
            else if (Field == "Zero") Value = Variant(0);
            else if (Field == "ZeroText") Value = Variant("0");
        };
        memo->SetDataSet(ds);
    }
    // RemovedDataSetIsForgotten sets ds to null after its own delete, so this delete is then a
    // no-op.
    ~BoundMemo() override { delete ds; }
    TfrxUserDataSet* ds;
};

// When DataField is set, the memo prints the field's value and ignores its template text, here
// including "[A]".
TEST_F(BoundMemo, FieldTextsAndFormats) {
    memo->Memo()->SetText("template [A]");
    memo->DataField = "Amount";
    EXPECT_EQ(memo->DataSetName(), "Fees");
    EXPECT_EQ(Print(memo), "12.5");
    memo->DisplayFormat()->Kind = fkNumeric;
    memo->DisplayFormat()->FormatStr = "%2.2f";
    EXPECT_EQ(Print(memo), "12.50");
    // Unlike an expression template, the field's text is not replaced by the template after
    // AfterPrint.
    EXPECT_EQ(Lines(*memo), "12.50") << "a bound memo keeps the field's text";

    // HideZeros applies to the integer 0 in Zero, but ZeroText holds the text "0", which is
    // printed.
    memo->HideZeros = true;
    memo->DisplayFormat()->Kind = fkText;
    memo->DataField = "Zero";
    EXPECT_EQ(Print(memo), "");
    memo->DataField = "ZeroText";
    EXPECT_EQ(Print(memo), "0");
}

// Deleting the dataset clears the memo's pointer to it, so DataSet() returns null and the memo
// stops counting as a data field; only the pointer is dropped.
TEST_F(BoundMemo, RemovedDataSetIsForgotten) {
    memo->DataField = "Amount";
    ASSERT_TRUE(memo->IsDataField());
    delete ds;
    ds = nullptr;
    EXPECT_EQ(memo->DataSet(), nullptr);
    EXPECT_FALSE(memo->IsDataField());
    EXPECT_EQ(memo->DataSetName(), "Fees") << "the name stays for a later look-up";
}

// Separator becomes the format's DecimalSeparator; an empty one leaves the global '.'.
struct TFormatCase {
    const char* Name;
    TfrxFormatKind Kind;
    std::string FormatStr;
    std::string Separator;
    Variant Value;
    std::string Expected;
};

class DisplayFormats : public MemoFixture, public ::testing::WithParamInterface<TFormatCase> {};

// FormatData may switch the global decimal separator while it formats; the second check makes sure
// it is '.' again afterwards.
TEST_P(DisplayFormats, FormatData) {
    const TFormatCase& c = GetParam();
    TfrxFormat f;
    f.Kind = c.Kind;
    f.FormatStr = c.FormatStr;
    f.DecimalSeparator = c.Separator;
    EXPECT_EQ(memo->FormatData(c.Value, &f), c.Expected);
    EXPECT_EQ(FormatSettings.DecimalSeparator, '.') << "the separator is put back";
}

// Worked cases: 1.125 is exact in binary, so "%.2f" giving 1.13 shows rounding half away from
// zero. A two-character separator ",," is not used, so the result keeps '.'. A text that parses as
// a number is formatted like a number. A value that is not a number, or a printf format that does
// not fit the value ("%d" on 2.5), gives the value's plain text. A boolean format without a comma
// gives an empty text.
INSTANTIATE_TEST_SUITE_P(
    Memo, DisplayFormats,
    ::testing::Values(
        TFormatCase{"null_is_empty", fkNumeric, "%2.2f", "", Variant::Null(), ""},
        TFormatCase{"text", fkText, "", "", Variant(12.5), "12.5"},
        TFormatCase{"printf_float", fkNumeric, "%2.2f", "", Variant(1234.5), "1234.50"},
        TFormatCase{"printf_of_integer_as_float", fkNumeric, "%.1f", "", Variant(7), "7.0"},
        TFormatCase{"printf_half_away_from_zero", fkNumeric, "%.2f", "", Variant(1.125), "1.13"},
        TFormatCase{"picture_with_grouping", fkNumeric, "#,##0.00", "", Variant(1234.5), "1,234.50"},
        TFormatCase{"separator_of_the_format", fkNumeric, "%2.2f", ",", Variant(1.5), "1,50"},
        TFormatCase{"long_separator_ignored", fkNumeric, "%2.2f", ",,", Variant(1.5), "1.50"},
        TFormatCase{"numeric_text_number", fkNumeric, "%2.2f", "", Variant("3.5"), "3.50"},
        TFormatCase{"text_number_under_another_separator", fkNumeric, "%2.2f", ",", Variant("3.5"), "3,50"},
        TFormatCase{"not_a_number_gives_its_text", fkNumeric, "%2.2f", "", Variant("abc"), "abc"},
        TFormatCase{"bad_printf_gives_plain_text", fkNumeric, "%d", "", Variant(2.5), "2.5"},
        TFormatCase{"date_picture", fkDateTime, "yyyy'年'm'月'd'日'", "",
                    Variant::FromDate(EncodeDate(2024, 3, 9)), "2024年3月9日"},
        TFormatCase{"date_of_number", fkDateTime, "yyyy-mm-dd", "", Variant(45296.0), "2024-01-05"},
        TFormatCase{"boolean_true", fkBoolean, "是,否", "", Variant(true), "是"},
        TFormatCase{"boolean_false", fkBoolean, "是,否", "", Variant(false), "否"},
        TFormatCase{"boolean_without_comma", fkBoolean, "Yes", "", Variant(false), ""}),
    [](const auto& info) { return std::string(info.param.Name); });

// --- Values on every printing ---------------------------------------------------------

// A text, integer or float shown as plain text goes into the printed text without
// FormatData; every kind under every format prints what FormatData makes of the value the
// memo computed.
struct TValueCase {
    const char* Name;
    Variant Value;
};

class PrintedValues : public MemoFixture, public ::testing::WithParamInterface<TValueCase> {};

// Each value is shown six ways: under four display formats with no suffix, and under two suffixes
// that must override a numeric "%2.2f" display format. In every case the printed text must equal
// FormatData of the value the memo kept, under the format actually in force.
TEST_P(PrintedValues, AreFormatDataOfTheValue) {
    const TValueCase& c = GetParam();
    report.SetScriptVariable("V", c.Value);
    struct TShown {
        const char* Text;
        TfrxFormatKind Kind;       // the format in force: the display format or the suffix's
        const char* FormatStr;
        bool Suffix;
    };
    const TShown shown[] = {{"[V]", fkText, "", false},           {"[V]", fkNumeric, "%2.2f", false},
                            {"[V]", fkDateTime, "yyyy-mm-dd", false}, {"[V]", fkBoolean, "yes,no", false},
                            {"<[V #N#0.0]>", fkNumeric, "#0.0", true}, {"[V #Sx]", fkText, "x", true}};
    for (const TShown& f : shown) {
        TfrxFormat format;
        format.Kind = f.Kind;
        format.FormatStr = f.FormatStr;
        memo->Memo()->SetText(f.Text);
        // For the suffix cases the display format is set to something different, so a printed
        // result matching the suffix's format shows that the suffix won.
        memo->DisplayFormat()->Kind = f.Suffix ? fkNumeric : f.Kind;
        memo->DisplayFormat()->FormatStr = f.Suffix ? "%2.2f" : f.FormatStr;
        const std::string printed = Print(memo);
        // ASSERT, because comparing texts means nothing if the memo converted the value to another
        // kind on the way.
        ASSERT_EQ(memo->Value().Kind(), c.Value.Kind()) << "the value reaches the memo as it is";
        const std::string value = memo->FormatData(memo->Value(), &format);
        // The "<...>" case also checks that the text around an expression with a suffix is kept.
        EXPECT_EQ(printed, f.Text[0] == '<' ? "<" + value + ">" : value) << f.Text << " " << f.FormatStr;
    }
}

// The values cover texts, every integer width including the int64 extremes, floats with few and
// many decimals, single, currency, a date, both booleans and Null.
INSTANTIATE_TEST_SUITE_P(
    Memo, PrintedValues,
    ::testing::Values(TValueCase{"text", Variant("abc")}, TValueCase{"empty_text", Variant("")},
                      TValueCase{"long_text", Variant(std::string(40, 'x'))}, TValueCase{"chinese", Variant("金额")},
                      TValueCase{"number_text", Variant("3.5")}, TValueCase{"integer", Variant(42)},
                      TValueCase{"negative", Variant(-7)}, TValueCase{"zero", Variant(0)},
                      TValueCase{"smallint", Variant::FromSmallInt(-300)}, TValueCase{"shortint", Variant::FromShortInt(-5)},
                      TValueCase{"byte", Variant::FromByte(200)}, TValueCase{"word", Variant::FromWord(65535)},
                      TValueCase{"longword", Variant::FromLongWord(4000000000u)},
                      TValueCase{"int64_max", Variant::FromInt64(INT64_MAX)},
                      TValueCase{"int64_min", Variant::FromInt64(INT64_MIN)}, TValueCase{"few_decimals", Variant(12.5)},
                      TValueCase{"third", Variant(1.0 / 3)}, TValueCase{"large_float", Variant(1e20)},
                      TValueCase{"tiny_float", Variant(-0.00001)}, TValueCase{"float_zero", Variant(0.0)},
                      TValueCase{"single", Variant::FromSingle(1.5f)}, TValueCase{"currency", Variant::FromCurrency(123450)},
                      TValueCase{"date", Variant::FromDate(EncodeDate(2024, 1, 5))}, TValueCase{"true", Variant(true)},
                      TValueCase{"false", Variant(false)}, TValueCase{"null", Variant::Null()}),
    [](const auto& info) { return std::string(info.param.Name); });

// A memo keeps where the report's name table holds each of its expressions. What a name
// means is found again when the datasets, the system variables or the report change, and
// when the table was emptied: the memo prints what a new memo with its text prints.
class KeptNames : public MemoFixture {
public:
    // Fees."Amount" is 1 in the main report, Other."Amount" is 2, and Fees."Amount" is 3 in the
    // second report, so each change below leads to a different number.
    KeptNames() {
        fees = AddDataSet(report, "Fees", 1);
        other = AddDataSet(report, "Other", 2);
        AddDataSet(second, "Fees", 3);
    }
    void NothingChanges() {}
    // Fees is renamed to Old and Other takes the name Fees, so Fees."Amount" now means 2.
    void RenameDataSets() {
        fees->SetUserName("Old");
        other->SetUserName("Fees");
    }
    void MoveToSecondReport() { memo->SetParent(&second); }
    // Swaps the first and seventh entries of the report's system variable list.
    void ExchangeSystemVariables() { report.SysVariables()->Exchange(0, 6); }
    // More names than the table keeps, then one more that may take the freed place.
    void EmptyNameTable() {
        Variant v;
        // 5000 distinct new names are looked up before one more look-up through Calc.
        for (int i = 0; i < 5000; ++i) report.DoGetValue("N" + std::to_string(i), v);
        EXPECT_EQ(report.Calc("Other.\"Amount\"").AsInteger(), 2);
    }

protected:
    // Each dataset belongs to the given report and is listed in its DataSets. Amount is captured
    // by value, so every dataset answers its own number.
    static TfrxUserDataSet* AddDataSet(TfrxReport& Report, const std::string& Name, int Amount) {
        auto* ds = new TfrxUserDataSet(&Report);
        ds->SetUserName(Name);
        ds->OnGetValue = [Amount](const std::string& Field, Variant& Value) {
            if (Field == "Amount") Value = Variant(Amount);
        };
        Report.DataSets()->Add(ds);
        return ds;
    }
    TfrxReport second{nullptr};
    TfrxUserDataSet* fees = nullptr;
    TfrxUserDataSet* other = nullptr;
};

// A memo reads a dataset field straight through its kept entry; the value is the one the
// report's own look-up gives, Null converted by the field's type when the options say so.
TEST_F(KeptNames, FieldsAreTheLookUpsValues) {
    // The fixture's Fees handler is replaced with three typed fields; "Missing" is left unset, so
    // it comes back as Null.
    fees->OnGetValue = [](const std::string& Field, Variant& Value) {
        if (Field == "Text") Value = Variant("abc");
        else if (Field == "Number") Value = Variant(12.5);
        else if (Field == "Integer") Value = Variant(7);
    };
    // Both ConvertNulls settings are run; with one of them the Null of "Missing" may reach the
    // memo in converted form. Either way the memo must give the same kind and text as Calc.
    for (const bool convertNulls : {false, true}) {
        report.EngineOptions()->ConvertNulls = convertNulls;
        for (const char* field : {"Text", "Number", "Integer", "Missing"}) {
            const std::string expr = std::string("Fees.\"") + field + "\"";
            memo->Memo()->SetText("[" + expr + "]");
            const std::string printed = Print(memo);
            const Variant expected = report.Calc(expr);
            EXPECT_EQ(memo->Value().Kind(), expected.Kind()) << expr << " " << convertNulls;
            EXPECT_EQ(printed, VarToStr(expected)) << expr << " " << convertNulls;
        }
    }
}

// A memo keeps the report its expressions go to while no parent link anywhere changed: a
// page moved with the memo on it takes the memo to the other report, or out of any.
TEST_F(KeptNames, ReportFollowsTheMemosAncestors) {
    // The page belongs to the report, and the memo sits on the page, so the memo reaches a report
    // only through the page's parent.
    auto* page = new TfrxReportPage(&report);
    memo->SetParent(page);
    memo->Memo()->SetText("[Fees.\"Amount\"]");
    EXPECT_EQ(Print(memo), "1");
    page->SetParent(&second);
    EXPECT_EQ(Print(memo), "3");
    page->SetParent(nullptr);
    EXPECT_EQ(Print(memo), "") << "outside a report the value is Null";
    page->SetParent(&report);
    EXPECT_EQ(Print(memo), "1");
}

// A system variable is read at once through the kept entry as well; while the engine
// counts its lines the memo prints what the report's look-up gives.
TEST_F(KeptNames, SystemVariablesAreTheLookUpsValues) {
    ASSERT_NE(report.Engine(), nullptr);
    // For each line, CurLineThrough and TotalPages are set from it with different offsets, so
    // Line, Line# and TotalPages each read a different number.
    for (const int line : {1, 7, 12}) {
        report.Engine()->CurLine = line;
        report.Engine()->CurLineThrough = line + 100;
        report.Engine()->TotalPages = line + 2;
        for (const char* name : {"Line", "Line#", "TotalPages", "Page#", "Date"}) {
            memo->Memo()->SetText(std::string("[") + name + "]");
            const std::string printed = Print(memo);
            Variant expected;
            ASSERT_TRUE(report.DoGetValue(name, expected));
            EXPECT_EQ(memo->Value().Kind(), expected.Kind()) << name;
            EXPECT_EQ(printed, VarToStr(expected)) << name << " " << line;
        }
    }
}

// Change is a KeptNames member, called on the fixture after the first printings. MeaningChanges
// says whether a new memo with the same text then prints something other than before.
struct TNameChange {
    const char* Name;
    std::string Text;
    void (KeptNames::*Change)();
    bool MeaningChanges;
};

class KeptNameChanges : public KeptNames, public ::testing::WithParamInterface<TNameChange> {};

TEST_P(KeptNameChanges, PrintAsANewMemo) {
    const TNameChange& c = GetParam();
    memo->Memo()->SetText(c.Text);
    // Two printings before the change show that the kept entry gives a stable result on its own.
    const std::string before = Print(memo);
    EXPECT_EQ(Print(memo), before);
    (this->*c.Change)();
    // The kept memo first: the new one's look-up would bring the shared entry up to date.
    const std::string kept = Print(memo);
    // The fresh memo is created under the memo's current parent, so after MoveToSecondReport it
    // resolves against the second report.
    TfrxMemoView fresh(memo->Parent());
    fresh.Memo()->SetText(c.Text);
    const std::string expected = Print(&fresh);
    EXPECT_EQ(kept, expected);
    EXPECT_EQ(Print(memo), expected);
    if (c.MeaningChanges) EXPECT_NE(expected, before);
    else EXPECT_EQ(expected, before);
}

INSTANTIATE_TEST_SUITE_P(
    Memo, KeptNameChanges,
    ::testing::Values(TNameChange{"nothing_changed", "[Fees.\"Amount\"]", &KeptNames::NothingChanges, false},
                      TNameChange{"datasets_renamed", "[Fees.\"Amount\"]", &KeptNames::RenameDataSets, true},
                      TNameChange{"moved_to_another_report", "[Fees.\"Amount\"]", &KeptNames::MoveToSecondReport, true},
                      TNameChange{"system_variables_exchanged", "[Line]", &KeptNames::ExchangeSystemVariables, true},
                      TNameChange{"name_table_emptied", "[Fees.\"Amount\"]", &KeptNames::EmptyNameTable, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// --- Styles, page counts, rotation ----------------------------------------------------

TEST_F(MemoFixture, StyleGivesColourFontAndFrame) {
    // The style is named "Title", while the memo asks for "title", so the look-up ignores case but
    // the memo keeps the spelling it was given.
    TfrxStyleItem* item = report.Styles()->Add();
    item->SetName("Title");
    item->SetColor(clYellow);
    item->Font()->SetName("宋体");
    item->Font()->SetSize(14);
    item->Frame()->Typ = {ftLeft, ftBottom};
    memo->SetStyle("title");
    EXPECT_EQ(memo->Style(), "title");
    EXPECT_EQ(memo->Color(), clYellow);
    EXPECT_EQ(memo->Font()->Name(), "宋体");
    EXPECT_EQ(memo->Font()->Size(), 14);
    // Taking the style's font ends the memo's use of its parent's font.
    EXPECT_FALSE(memo->ParentFont());
    EXPECT_EQ(memo->Frame()->Typ, (TfrxFrameTypes{ftLeft, ftBottom}));

    // Applying the set again after a change reaches the memo.
    item->SetColor(clAqua);
    report.Styles()->Apply();
    EXPECT_EQ(memo->Color(), clAqua);

    // An unknown style name is stored as given, and the memo keeps the colour it already had.
    memo->SetStyle("Missing");
    EXPECT_EQ(memo->Style(), "Missing");
    EXPECT_EQ(memo->Color(), clAqua);
}

// GetComponentText replaces [TOTALPAGES] with the count but leaves the marked tags in place. Draw
// replaces the first [TotalPages#], in any letter case, and leaves the lines otherwise as they
// were, which is why [TOTALPAGES] is still there after drawing.
TEST_F(MemoFixture, TotalPagesAreFilledInLate) {
    memo->Memo()->SetText("Page [TOTALPAGES] of [TotalPages#] [totalpages#]");
    memo->TotalPages = 7;
    EXPECT_EQ(memo->GetComponentText(), "Page 7 of [TotalPages#] [totalpages#]\r\n");
    TBitmap bitmap(120, 80);
    memo->Draw(bitmap.Canvas(), 1, 1, 0, 0);
    EXPECT_EQ(Lines(*memo), "Page [TOTALPAGES] of 7 [totalpages#]") << "only the first one";

    // Where the tag stands among the lines and brackets, and texts that only look like it.
    struct TCase {
        const char* Text;
        const char* Drawn;
    };
    // A tag inside an extra pair of brackets keeps the outer pair; without its closing bracket the
    // tag is left as it is; and a lone "[" causes no change.
    const TCase cases[] = {
        {"first\r\nof [tOtAlPaGeS#]", "first|of 7"},
        {"[[TotalPages#]]", "[7]"},
        {"[TotalPages] [TotalPages#", "[TotalPages] [TotalPages#"},
        {"[TotalPages#", "[TotalPages#"},
        {"x[TOTALPAGES#]", "x7"},
        {"[", "["},
    };
    for (const TCase& c : cases) {
        memo->Memo()->SetText(c.Text);
        memo->Draw(bitmap.Canvas(), 1, 1, 0, 0);
        EXPECT_EQ(Lines(*memo), c.Drawn) << c.Text;
    }

    // A memo made with these constructor arguments, outside any report, leaves the tag as written
    // when drawn.
    TfrxMemoView designed(nullptr, 0);
    designed.Memo()->SetText("[TotalPages#]");
    designed.Draw(bitmap.Canvas(), 1, 1, 0, 0);
    EXPECT_EQ(Lines(designed), "[TotalPages#]") << "the designer shows the expression";
}

// The angle is brought into 0 to 359: 450 gives 90, -90 gives 270, and both 360 and -720 give 0.
TEST(MemoView, RotationIsTakenIntoOneTurn) {
    TfrxMemoView m(nullptr);
    for (auto [in, out] : std::vector<std::pair<int, int>>{{90, 90}, {450, 90}, {-90, 270}, {360, 0}, {-720, 0}}) {
        m.SetRotation(in);
        EXPECT_EQ(m.Rotation(), out) << in;
    }
}

// --- Heights, widths and splits -------------------------------------------------------

struct TStretchCase {
    const char* Name;
    std::string Text;
    double Width;
    std::function<void(TfrxMemoView&)> Setup;
    double Height;
};

class Stretch : public MemoFixture, public ::testing::WithParamInterface<TStretchCase> {};

// The heights are compared exactly, so CalcHeight returns whole numbers. One line gives 21.2 plus
// 2 for the gaps, 23.2, which rounds to 23.
TEST_P(Stretch, CalcHeight) {
    const TStretchCase& c = GetParam();
    memo->Memo()->SetText(c.Text);
    memo->SetWidth(c.Width);
    if (c.Setup) c.Setup(*memo);
    EXPECT_EQ(memo->CalcHeight(), c.Height);
}

// Wrapping trace: the text area is 606 units wide; "aaaa bbbb" takes 240 + 30 + 240 = 510 units,
// and adding " cccc" would take 780, so the text lays out as two lines: 42.4 + 2 = 44.4, rounded
// to 44. Line spacing 0 gives 2 × 19.2 + 2 = 40.4, giving 40. GapY 5 gives 21.2 + 10 = 31.2,
// giving 31. A 24-point highlight font gives 38.4 + 2 + 2 = 42.4, giving 42.
INSTANTIATE_TEST_SUITE_P(
    Memo, Stretch,
    ::testing::Values(
        TStretchCase{"one_line", "abc", 100, nullptr, 23},                 // 21.2 + 2
        TStretchCase{"no_lines", "", 100, nullptr, 2},
        TStretchCase{"three_lines", "a\r\nb\r\nc", 100, nullptr, 66},      // 63.6 + 2
        TStretchCase{"wrapped_at_the_width", "aaaa bbbb cccc dddd", 100, nullptr, 44},
        TStretchCase{"not_wrapped_without_word_wrap", "aaaa bbbb cccc dddd", 100,
                     [](TfrxMemoView& m) { m.WordWrap = false; }, 23},
        TStretchCase{"auto_width_does_not_wrap", "aaaa bbbb cccc dddd", 100,
                     [](TfrxMemoView& m) { m.AutoWidth = true; }, 23},
        TStretchCase{"frame_lines_add_their_halves", "abc", 100,
                     [](TfrxMemoView& m) {
                         m.Frame()->Typ = {ftTop, ftBottom};
                         m.Frame()->Width = 3;
                     },
                     26},   // 21.2 + 2 + 1 + 1.5
        TStretchCase{"shadow_adds_its_width", "abc", 100, [](TfrxMemoView& m) { m.Frame()->DropShadow = true; },
                     27},
        TStretchCase{"line_spacing", "a\r\nb", 100, [](TfrxMemoView& m) { m.LineSpacing = 0; }, 40},   // 38.4 + 2
        TStretchCase{"gaps", "abc", 100, [](TfrxMemoView& m) { m.GapY = 5; }, 31},
        TStretchCase{"highlight_font", "abc", 100,
                     [](TfrxMemoView& m) {
                         m.Highlight()->Active = true;
                         m.Highlight()->Font()->SetSize(24);   // font height 38.4
                     },
                     42}),
    [](const auto& info) { return std::string(info.param.Name); });

// The second line is only half as wide, so the first decides the width.
TEST_F(MemoFixture, CalcWidthIsTheWidestLineWithGaps) {
    memo->Memo()->SetText("aaaaaaaaaa\r\naaaaa");
    EXPECT_EQ(memo->CalcWidth(), 100);   // 600 units = 96 pixels, + 2 * GapX
    memo->Frame()->Typ = {ftLeft, ftRight};
    memo->Frame()->Width = 2;
    EXPECT_EQ(memo->CalcWidth(), 102);   // + 0.5 + 1, rounded to even
}

// Each DrawPart keeps the lines that fit in the memo's lines and holds the rest back for the next
// call. It returns the memo height left unused: 50 - 2 × 21.2 = 7.6 after two lines.
TEST_F(MemoFixture, DrawPartKeepsWhatFitsAndPassesTheRestOn) {
    memo->Memo()->SetText("l1\r\nl2\r\nl3\r\nl4\r\nl5");
    memo->SetHeight(50);   // the text rectangle is 49 pixels high: two lines fit
    memo->InitPart();
    std::vector<std::string> parts;
    std::vector<double> remaining;
    for (int i = 0; i < 3; ++i) {
        remaining.push_back(memo->DrawPart());
        parts.push_back(Lines(*memo));
    }
    EXPECT_EQ(parts, (std::vector<std::string>{"l1|l2", "l3|l4", "l5"}));
    EXPECT_NEAR(remaining[0], 7.6, 1e-9);
    EXPECT_NEAR(remaining[1], 7.6, 1e-9);
    // After the third part has taken l5, nothing is left waiting.
    EXPECT_EQ(memo->PartText(), "");

    // Nothing fits: all of it waits, and the whole height is reported.
    memo->Memo()->SetText("l1\r\nl2");
    // A 10-pixel memo is lower than one 21.2-pixel line.
    memo->SetHeight(10);
    memo->InitPart();
    EXPECT_EQ(memo->DrawPart(), 10);
    EXPECT_EQ(Lines(*memo), "");
    EXPECT_EQ(memo->PartText(), "l1\r\nl2\r\n");
}

// The memo fits two lines and passes l3 to l5 to the next memo. l3 arrives already showing 5, so
// the first memo expanded the text. The receiving memo has expressions turned off, so that text is
// not evaluated a second time.
TEST_F(MemoFixture, FlowToReceivesTheRestWithoutEvaluatingIt) {
    auto* next = new TfrxMemoView(&report);
    next->SetName("Memo2");
    memo->SetFlowTo(next);
    memo->Memo()->SetText("l1 [A]\r\nl2\r\nl3 [A]\r\nl4\r\nl5");
    memo->BeforePrint();
    memo->GetData();
    EXPECT_EQ(Lines(*memo), "l1 5|l2");
    EXPECT_EQ(Lines(*next), "l3 5|l4|l5");
    EXPECT_FALSE(next->AllowExpressions);
    memo->AfterPrint();

    // Deleting the target memo also clears the first memo's FlowTo link.
    delete next;
    EXPECT_EQ(memo->FlowTo(), nullptr);
}

struct TAutoWidthCase {
    TfrxHAlign Align;
    double Left;
};

class AutoWidth : public MemoFixture, public ::testing::WithParamInterface<TAutoWidthCase> {};

// The text is 96 pixels plus 2 × GapX, so the memo becomes 100 wide. Left alignment keeps the left
// edge at 100. Right alignment keeps the right edge at 150, so left becomes 50. Centring keeps the
// middle at 125, so left becomes 75.
TEST_P(AutoWidth, KeepsTheEdgeOfItsAlignment) {
    memo->SetBounds(100, 0, 50, 30);
    memo->AutoWidth = true;
    memo->HAlign = GetParam().Align;
    memo->Memo()->SetText("aaaaaaaaaa");   // 96 pixels
    TBitmap bitmap(300, 60);
    memo->Draw(bitmap.Canvas(), 1, 1, 0, 0);
    EXPECT_EQ(memo->Width(), 100);
    EXPECT_EQ(memo->Left(), GetParam().Left);
}

INSTANTIATE_TEST_SUITE_P(Memo, AutoWidth,
                         ::testing::Values(TAutoWidthCase{haLeft, 100}, TAutoWidthCase{haRight, 50},
                                           TAutoWidthCase{haCenter, 75}));

// The memo is empty, yet underlines are drawn in the frame colour at each multiple of the line
// height that falls inside the 70-pixel height: 21.2, 42.4 and 63.6. The next one, 84.8, lies
// outside.
TEST_F(MemoFixture, UnderlinesAtEveryLineHeight) {
    memo->SetBounds(0, 0, 100, 70);
    memo->Underlines = true;
    memo->Frame()->Color = clRed;
    memo->Memo()->Clear();
    TBitmap bitmap(120, 80);
    memo->Draw(bitmap.Canvas(), 1, 1, 0, 0);
    std::vector<int> rows;
    for (int y = 0; y < 80; ++y)
        if (bitmap.Pixel(50, y) == clRed) rows.push_back(y);
    EXPECT_EQ(rows, (std::vector<int>{21, 42, 64}));   // 21.2, 42.4, 63.6 rounded
}

}  // namespace

namespace {

struct TTextRectCase {
    const char* Name;
    TfrxFrameTypes Sides;
    double FrameWidth;
    double Scale;
    TRect Expected;
};

class TextRect : public ::testing::TestWithParam<TTextRectCase> {};

// The text lies inside the frame lines and the gaps (GapX 2, GapY 1); its right and
// bottom edges are inclusive.
TEST_P(TextRect, InsideFrameAndGaps) {
    const TTextRectCase& c = GetParam();
    TfrxMemoView m(nullptr);
    m.SetBounds(10, 10, 100, 40);
    m.Frame()->Typ = c.Sides;
    m.Frame()->Width = c.FrameWidth;
    // No canvas is needed; BeginDraw is called only to compute the text rectangle for the given
    // scale and offsets.
    m.BeginDraw(nullptr, c.Scale, c.Scale, 0, 0);
    EXPECT_EQ(m.TextRect(), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Memo, TextRect,
    ::testing::Values(TTextRectCase{"no_frame", {}, 1, 1, Rect(12, 11, 109, 50)},
                      TTextRectCase{"thin_frame_takes_nothing", {ftLeft, ftRight, ftTop, ftBottom}, 1, 1,
                                    Rect(12, 11, 109, 50)},
                      TTextRectCase{"wide_frame", {ftLeft, ftRight, ftTop, ftBottom}, 3, 1, Rect(13, 12, 107, 48)},
                      TTextRectCase{"one_side", {ftLeft}, 4, 1, Rect(14, 11, 109, 50)},   // rnd(1.5) = 2
                      TTextRectCase{"scaled", {ftLeft, ftRight, ftTop, ftBottom}, 1, 2, Rect(24, 22, 216, 98)}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
