// The string table, the utilities, options, variables, styles and the printer list.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TestObjects.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Streams.h"
#include "report/Printer.h"
#include "report/Report.h"
#include "report/Resources.h"
#include "report/Serializer.h"
#include "report/Utils.h"
#include "report/XMLDocument.h"

namespace {

// Keys are looked up without regard to case, as both spellings of clErrors show, and a key with no
// entry comes back as the key itself, as obReport does.
TEST(StringTable, TextsByKey) {
    TfrxResources& r = frxResources();
    EXPECT_EQ(r.Get("clErrors"), "发生一下错误:");
    EXPECT_EQ(r.Get("CLERRORS"), "发生一下错误:");
    EXPECT_EQ(r.Get("clDSNotExist"), "数据集 \"%s\" 不存在");
    EXPECT_EQ(r.Get("prDupl"), "重复命名");
    EXPECT_EQ(r.Get("prInvProp"), "非法属性值");
    EXPECT_EQ(r.Get("obReport"), "obReport");
    // Each form's entry is a multi-line text, and splitting it into a TStringList checks its line
    // count, so a lost or added line in a form's resources fails here.
    struct Block {
        const char* key;
        int lines;
    };
    for (const Block& b : {Block{"TfrxPreviewForm", 44}, Block{"TfrxPrintDialog", 20}, Block{"TfrxSearchDialog", 8},
                           Block{"TfrxPageSettingsForm", 23}, Block{"TfrxDMPExportDialog", 18}}) {
        TStringList lines;
        lines.SetText(r.Get(b.key));
        EXPECT_EQ(lines.Count(), b.lines) << b.key;
    }
    // This is a table of its own, apart from the shared one that frxResources returns; because
    // keys match without case, adding "K" after "k" replaces the entry and Get returns the later
    // text.
    TfrxResources own;
    own.Add("k", "one");
    own.Add("K", "two");
    EXPECT_EQ(own.Get("k"), "two");
}

// A minimal component with one declared string property gives LocalizeForm a Caption to set on the
// form and on a named child.
class TLocalizedForm : public TComponent {
    ROVE_CLASS(TLocalizedForm, TComponent)
public:
    using TComponent::TComponent;
    std::string Caption;
    static void DeclareProperties(TPropertyDecl<TLocalizedForm>& d) {
        d.Property("Caption", &TLocalizedForm::Caption, &TLocalizedForm::Caption);
    }
};
ROVE_IMPLEMENT_CLASS(TLocalizedForm)

TEST(StringTable, LocalizeFormSkipsWhatTheFormLacks) {
    TfrxResources r;
    // Lines are "Property=text" for the form or "Child.Property=text" for a child; the last three
    // name a missing child, a missing form property and a missing child property, and the run must
    // pass them over without throwing.
    r.Add("TLocalizedForm", "Caption=预览\nOkB.Caption=确定\nMissing.Caption=x\nNoSuchProp=y\nOkB.Nope=z");
    TLocalizedForm form(nullptr);
    // The child is owned by form and freed with it, and its name is what the "OkB." prefix
    // matches.
    auto* ok = new TLocalizedForm(&form);
    ok->SetName("OkB");
    r.LocalizeForm(&form);
    EXPECT_EQ(form.Caption, "预览");
    EXPECT_EQ(ok->Caption, "确定");
}

// One row of the page-range table holds the text, the page count passed as max, and the expected
// pages joined by spaces.
struct PageCase {
    const char* text;
    int max;
    const char* pages;   // nullptr: conversion error
};

TEST(Utils, PageNumbers) {
    // Traced examples: "10-" with max 12 runs open to the page count and gives 10 11 12; "7-5" is
    // reversed and adds nothing; duplicates stay; "0,9,2" with max 5 drops 0 and 9 and leaves 2.
    const PageCase cases[] = {
        {"1,3,5-8", 20, "1 3 5 6 7 8"},
        {"10-", 12, "10 11 12"},
        {"7-5", 12, ""},
        {"1 , 2", 12, "1 2"},
        {"3,3", 5, "3 3"},
        {"", 5, ""},
        {"1-2000000000", 4, "1 2 3 4"},   // bounded by the page count
        {"0,9,2", 5, "2"},
        {"1,a", 5, nullptr},
        {"1-x", 5, nullptr},
    };
    for (const PageCase& c : cases) {
        TStringList list;
        // Error rows check only that EConvertError is thrown; the list's contents afterwards are
        // not looked at.
        if (!c.pages) {
            EXPECT_THROW(frxParsePageNumbers(c.text, &list, c.max), EConvertError) << c.text;
            continue;
        }
        frxParsePageNumbers(c.text, &list, c.max);
        std::string got;
        for (int i = 0; i < list.Count(); ++i) got += (i ? " " : "") + list[i];
        EXPECT_EQ(got, c.pages) << c.text;
    }
}

// Report numbers read back bit for bit as the runtime's conversion reads them, whichever
// way the text is written and whatever the decimal separator.
TEST(Utils, NumbersReadAsTheRuntimeReadsThem) {
    // Restores the global decimal separator when the scope ends, so changes to FormatSettings do
    // not leak into later tests even when an expectation fails midway.
    struct TRestore {
        char Saved = FormatSettings.DecimalSeparator;
        ~TRestore() { FormatSettings.DecimalSeparator = Saved; }
    } restore;
    std::vector<std::string> texts = {"0", "-0", "007", "5", "-5", "0.1", "-0.1", "12.5", "-12,5", "0.000001",
                                      "123456789012345", "-99999999999999.9", "1234567890123456", "9007199254740993",
                                      "1.2345678901234567", "0.30000000000000004", "1.", ".5", "1 234,5", " 12 ",
                                      "1e3", "+5", "1.2.3", "1,2.3", "-", "", "abc", "12a", "--1", "0x10"};
    // A fixed seed makes the 3000 generated numbers the same on each run; each step keeps the high
    // bits, folds them into a range, divides by 997, shifts down by 1e9 and is formatted with i %
    // 10 decimals.
    uint64_t seed = 12345;
    for (int i = 0; i < 3000; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        const double v = static_cast<double>(static_cast<int64_t>(seed >> 20) % 2000000000000) / 997.0 - 1e9;
        texts.push_back(Format("%." + std::to_string(i % 10) + "f", {v}));
    }
    // The expected value comes from the runtime's TryStrToFloat after spaces are dropped and both
    // '.' and ',' become the current separator, so "1 234,5" under '.' becomes "1234.5";
    // frxStrToFloat, given the raw text, must match it or throw where the runtime refuses.
    for (const char separator : {'.', ','}) {
        FormatSettings.DecimalSeparator = separator;
        for (const std::string& t : texts) {
            std::string normal;
            for (char c : t)
                if (c != ' ') normal += (c == '.' || c == ',') ? separator : c;
            double expected = 0;
            const bool valid = TryStrToFloat(normal, expected);
            SCOPED_TRACE(t + " with " + separator);
            if (!valid) {
                EXPECT_THROW(frxStrToFloat(t), EConvertError);
                continue;
            }
            const double got = frxStrToFloat(t);
            // memcmp rather than == makes every bit count, so -0 and 0 are told apart.
            EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << got << " against " << expected;
        }
    }
}

TEST(Utils, NumbersSplitsHexAndBrackets) {
    EXPECT_DOUBLE_EQ(frxStrToFloat("1 234,5"), 1234.5);
    EXPECT_DOUBLE_EQ(frxStrToFloat("12.5"), 12.5);
    EXPECT_THROW(frxStrToFloat("abc"), EConvertError);
    // Whole numbers print without decimals and others with two, so 2.5 gives "2.50".
    EXPECT_EQ(frxFloatToStr(3), "3");
    EXPECT_EQ(frxFloatToStr(2.5), "2.50");
    TStringList parts;
    // Empty fields between separators stay as empty lines, but a trailing separator adds no last
    // field, so "a;" gives one item.
    frxSplitString("a;;b", &parts, ';');
    EXPECT_EQ(parts.Text(), "a\r\n\r\nb\r\n");
    frxSplitString("a;", &parts, ';');
    EXPECT_EQ(parts.Count(), 1);
    TMemoryStream s;
    // Hex digits are read in either case and written back upper-case; a non-hex digit such as G
    // throws EConvertError.
    frxHexToStream("00FF7a", s);
    std::string hex;
    frxStreamToHex(s, hex);
    EXPECT_EQ(hex, "00FF7A");
    EXPECT_THROW(frxHexToStream("0G", s), EConvertError);
    std::string result;
    // The search starts at the 1-based index 1 and reports the first '[' at 3 in start. Nested
    // brackets and the quoted ']' do not close the group, so the text runs up to the matching ']'
    // at 15, where index ends.
    int index = 1, start = 0;
    frxGetBrackets("a [b [c] \"]\" d] e", '[', ']', result, index, start);
    EXPECT_EQ(result, "b [c] \"]\" d");
    EXPECT_EQ(start, 3);
    EXPECT_EQ(index, 15);
}

TEST(Options, WrittenOnlyWhereTheyDiffer) {
    TfrxXMLSerializer s(nullptr);
    TfrxEngineOptions e;
    // For a fresh engine-options object the serializer writes MaxMemSize and nothing else.
    EXPECT_EQ(s.ObjToXML(&e), " MaxMemSize=\"10000000\"");
    TfrxPrintOptions p;
    p.Printer = "x";
    // Clear sets Printer to the default-printer text rather than to an empty string.
    p.Clear();
    EXPECT_EQ(p.Printer, "默认");
    TfrxPreviewOptions v;
    v.Modal = false;
    // Assign from an unrelated options class leaves the target's values as they were.
    e.Assign(&v);   // another class: nothing happens
    EXPECT_EQ(e.MaxMemSize, 10000000);
    TfrxReportOptions r;
    // With no password the check passes; with a password and no query handler installed it fails.
    EXPECT_TRUE(r.CheckPassword());
    r.Password = "abc";
    EXPECT_FALSE(r.CheckPassword());   // no way to ask
    // The handler supplies the typed text and the comparison is case-sensitive, so "ABC" is
    // refused. Resetting the handler to nullptr keeps later tests from seeing it.
    SetfrxPasswordQuery([](std::string& typed) { typed = "abc"; return true; });
    EXPECT_TRUE(r.CheckPassword());
    SetfrxPasswordQuery([](std::string& typed) { typed = "ABC"; return true; });
    EXPECT_FALSE(r.CheckPassword());
    SetfrxPasswordQuery(nullptr);
    EXPECT_EQ(frxEncodePassword("abc"), "WXY");
    EXPECT_EQ(frxDecodePassword("WXY"), "abc");
}

// Names that start with a space are category headers, and each variable belongs to the nearest
// header above it; A0 comes before any header.
TEST(Variables, CategoriesAndLookup) {
    TfrxVariables v;
    EXPECT_TRUE(v.Variables("x").IsNull());
    v.SetVariables("A0", Variant(0));
    v.SetVariables(" Cat1", Variant::Null());
    v.SetVariables("a1", Variant(1));
    v.SetVariables(" Cat2", Variant::Null());
    v.SetVariables(" Cat3", Variant::Null());
    v.SetVariables("c3", Variant(3));
    // Names compare without case, so "A1" overwrites "a1" and Count stays at 6.
    v.SetVariables("A1", Variant(11));
    EXPECT_EQ(v.Count(), 6);
    EXPECT_EQ(v.Variables("a1").AsInteger(), 11);
    // AddVariable finds the category without regard to case and puts the variable at the end of
    // that category, before the next header, which is why Items(5) is still " Cat3".
    v.AddVariable("cat2", "b2", Variant(2));
    v.AddVariable("Cat3", "d3", Variant(4));
    v.AddVariable("none", "zz", Variant(5));
    TStringList list;
    v.GetVariablesList("Cat2", &list);
    EXPECT_EQ(list.Text(), "b2\r\n");
    EXPECT_EQ(v.Items(5)->Name(), " Cat3");   // b2 went before the next category
    EXPECT_EQ(v.Items(v.Count() - 1)->Name(), "d3");
    // An empty category name lists only the variables that come before the first header.
    v.GetVariablesList("", &list);
    EXPECT_EQ(list.Text(), "A0\r\n");
    v.GetCategoriesList(&list);
    EXPECT_EQ(list.Text(), "Cat1\r\nCat2\r\nCat3\r\n");
    // Deleting a category removes its header and its variables (a1 is gone) and leaves A0 at the
    // front.
    v.DeleteCategory("Cat1");
    EXPECT_EQ(v.IndexOf("A0"), 0);
    EXPECT_EQ(v.IndexOf("a1"), -1);

    TStringStream out;
    v.SaveToStream(out);
    EXPECT_NE(out.DataString().find("<item Name=\" Cat2\"/>"), std::string::npos) << out.DataString();
    EXPECT_NE(out.DataString().find("<item Name=\"b2\" Value=\"2\"/>"), std::string::npos);
    TStringStream in(out.DataString());
    TfrxVariables back;
    back.LoadFromStream(in);
    EXPECT_EQ(back.Count(), v.Count());
    EXPECT_EQ(back.Variables("b2").AsString(), "2");
    // Loading this document leaves the list empty: the earlier items are dropped and nothing is
    // taken from it.
    TStringStream other("<?xml version=\"1.0\"?><dictionary><item Name=\"x\"/></dictionary>");
    back.LoadFromStream(other);
    EXPECT_EQ(back.Count(), 0);
}

TEST(Styles, NamesFilesAndApply) {
    TfrxReport report(nullptr);
    auto* page = new TfrxTestPage(&report);
    auto* band = new TfrxTestBand(page);
    auto* memo = new TfrxTestMemoView(band);
    // The memo names a style before that style exists; Apply finds it later by name.
    memo->SetStyle("Title");
    TfrxStyles* set = report.Styles();
    TfrxStyleItem* a = set->Add();
    EXPECT_EQ(a->Color(), clNone);
    EXPECT_EQ(a->Font()->Name(), "Arial");
    a->SetName("Title");
    TfrxStyleItem* b = set->Add();
    // Style names must differ without regard to case, so "title" clashes with "Title" and throws.
    EXPECT_THROW(b->SetName("title"), Exception);
    b->SetName("Style1");
    TfrxStyleItem* c = set->Add();
    c->SetName("Style3");
    TfrxStyleItem* d = set->Add();
    // With Style1 and Style3 taken, the unique name is the first unused number, Style2.
    d->CreateUniqueName();
    EXPECT_EQ(d->Name(), "Style2");
    const int applied = memo->StyleApplied;
    // The test memo counts its style applications: Apply must reach it exactly once and leave its
    // Style name unchanged.
    set->Apply();
    EXPECT_EQ(memo->StyleApplied, applied + 1);
    EXPECT_EQ(memo->Style, "Title");

    set->SetName("Receipt");
    a->Frame()->Typ = TfrxFrameTypes{ftLeft, ftTop};
    TfrxStyleSheet sheet;
    // The sheet holds a copy of the set; once reloaded, it keeps all four styles, the frame mask
    // of 5, and can be found by name in any case.
    sheet.Add()->Assign(set);
    sheet.Items(0)->SetName("Receipt");
    TStringStream out;
    sheet.SaveToStream(out);
    EXPECT_NE(out.DataString().find("<style Name=\"Receipt\">"), std::string::npos);
    EXPECT_NE(out.DataString().find("Frame.Typ=\"5\""), std::string::npos) << out.DataString();
    TStringStream in(out.DataString());
    TfrxStyleSheet back;
    back.LoadFromStream(in);
    ASSERT_NE(back.Find("receipt"), nullptr);
    EXPECT_EQ(back.Find("Receipt")->Count(), 4);
    EXPECT_EQ(back.Find("Receipt")->Find("Title")->Frame()->Typ.Mask(), 5u);
    // A sheet file read as one set gives an empty set.
    TStringStream again(out.DataString());
    TfrxStyles single;
    single.LoadFromStream(again);
    EXPECT_EQ(single.Count(), 0);
}

TEST(Printers, VirtualPrinterStandsInWithoutPrinters) {
    TfrxVirtualPrinter p("虚拟", "");
    p.Init();
    // The paper list puts the custom size before the table papers, and an unknown paper number
    // (256) or bin number (7) maps to index 0.
    EXPECT_EQ(p.DPIX, 600);
    EXPECT_EQ(p.PaperSize, 9);
    EXPECT_EQ(p.Papers().Count(), 67);   // the custom size and the 66 table papers
    EXPECT_EQ(p.PaperIndex(256), 0);
    EXPECT_EQ(p.BinIndex(7), 0);
    EXPECT_EQ(p.Papers()[0], "自定义");
    EXPECT_EQ(p.Bins()[0], "默认");
    // Landscape swaps the sides of paper 9, giving 297 by 210 millimetres.
    p.SetViewParams(9, 0, 0, poLandscape);
    EXPECT_DOUBLE_EQ(p.PaperWidth, 297);
    EXPECT_DOUBLE_EQ(p.PaperHeight, 210);
    EXPECT_DOUBLE_EQ(p.LeftMargin, 5);
    // A paper number not in the table (48) falls back to the custom size 256 and keeps the given
    // width.
    p.SetViewParams(48, 100, 150, poPortrait);
    EXPECT_EQ(p.PaperSize, 256);
    EXPECT_DOUBLE_EQ(p.PaperWidth, 100);
    struct Paper {
        int number, w, h;
    };
    // The table's dimensions are in tenths of a millimetre: paper 9 is 2100 by 2970, matching the
    // 210 by 297 millimetres above.
    for (const Paper& q : {Paper{1, 2159, 2794}, Paper{5, 2159, 3556}, Paper{8, 2970, 4200}, Paper{9, 2100, 2970},
                           Paper{11, 1480, 2100}, Paper{13, 1820, 2570}, Paper{20, 1048, 2413},
                           Paper{27, 1100, 2200}, Paper{66, 4200, 5940}, Paper{68, 3220, 4450}}) {
        int w = 0, h = 0;
        EXPECT_TRUE(frxGetPaperDimensions(q.number, w, h)) << q.number;
        EXPECT_EQ(w, q.w) << q.number;
        EXPECT_EQ(h, q.h) << q.number;
    }
    // An unknown paper number returns false and leaves w and h as they were.
    int w = 1, h = 2;
    EXPECT_FALSE(frxGetPaperDimensions(48, w, h));
    EXPECT_EQ(w, 1);
    EXPECT_EQ(frxPaperNumbers().size(), 66u);

    TfrxPrinters& list = frxPrinters();
    // Installed printers change the list, so the remaining checks run only on a machine without
    // them.
    if (list.HasPhysicalPrinters()) GTEST_SKIP() << "printers are installed";
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Printer()->Name(), "虚拟");
    EXPECT_EQ(list.IndexOf("虚拟"), 0);
    EXPECT_EQ(list.IndexOf("none"), -1);
    // A negative index is not taken, and the selection stays on printer 0.
    list.SetPrinterIndex(-1);
    EXPECT_EQ(list.PrinterIndex(), 0);
}

}  // namespace
