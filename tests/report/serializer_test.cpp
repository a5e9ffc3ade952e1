// Report XML storage of object trees, the report's collections and options, form
// resources, and bad input.
#include <gtest/gtest.h>

#include "TestObjects.h"
#include "platform/classes/Streaming.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Streams.h"
#include "report/Report.h"
#include "report/Serializer.h"
#include "report/XMLDocument.h"

namespace {

// Installs a clock that returns one constant for the object's lifetime and removes it again on
// destruction, so anything a save reads from the clock is the same in both saves that a round-trip
// test compares byte for byte.
struct FixedClock {
    FixedClock() { SetClock([] { return 45356.5; }); }
    ~FixedClock() { SetClock(nullptr); }
};

// Writes the whole report as XML into an in-memory stream and returns the text.
std::string Save(TfrxReport& r) {
    TStringStream s;
    r.SaveToStream(s);
    return s.DataString();
}

// Malformed XML throws EfrxXMLError, while recoverable problems such as unknown classes or bad
// values are only listed in the report's Errors.
void Load(TfrxReport& r, const std::string& xml) {
    TStringStream s(xml);
    r.LoadFromStream(s);
}

// A receipt-like template: a page, a band, two memos, variables, a style.
void Build(TfrxReport& r) {
    // Each object gets its parent as the constructor argument, which puts it in the tree that
    // FindObject later searches.
    auto* page = new TfrxTestPage(&r);
    page->SetName("Page1");
    auto* band = new TfrxTestBand(page);
    band->SetName("Band1");
    band->SetBounds(0, 18.89765, 396.85065, 60);
    auto* m1 = new TfrxTestMemoView(band);
    m1->SetName("MemoNo");
    m1->SetBounds(0, 0, 200, 18.89765);
    // The embedded quotes and the CR LF pair check escaping on save, and the two lines give the
    // memo a Count of 2 after loading.
    m1->Memo()->SetText("NO:[frxDBDataset2.\"票据号\"]\r\nsecond line");
    TFont f;
    f.SetName("宋体");
    f.SetSize(12);
    f.SetStyle({fsBold});
    m1->SetFont(&f);
    auto* m2 = new TfrxTestMemoView(band);
    m2->SetName("MemoDx");
    m2->SetBounds(0, 20, 1046.92981, 18.89765);
    // Setting all four sides is what makes the saved value Frame.Typ="15".
    m2->Frame()->Typ = TfrxFrameTypes{ftLeft, ftRight, ftTop, ftBottom};
    m2->Align = baWidth;
    // FlowTo points at another object; it is saved as that object's name and turned back into a
    // pointer on load.
    m2->FlowTo = m1;
    // The leading space in the name and the Null value check that names are kept exactly and that
    // empty values still round-trip.
    r.Variables()->SetVariables(" 收据", Variant::Null());
    r.Variables()->SetVariables("dx", Variant("'壹拾元整'"));
    TfrxStyleItem* st = r.Styles()->Add();
    st->SetName("Title");
    st->Font()->SetStyle({fsBold});
    // The password is set in plain text here; the saved form differs from it, as the expectations
    // below show.
    r.ReportOptions()->Password = "abc";
}

TEST(Serializer, TreeRoundTripsWithDefaultsLeftOut) {
    FixedClock clock;
    TfrxReport a(nullptr);
    Build(a);
    const std::string xml = Save(a);
    // Floats in 15 digits, defaults left out, names and escapes as written.
    EXPECT_NE(xml.find("<TfrxTestMemoView Name=\"MemoDx\" Left=\"0\" Top=\"20\" Width=\"1046.92981\" Height=\"18.89765\" GroupIndex=\"0\" Align=\"baWidth\" FlowTo=\"MemoNo\" Frame.Typ=\"15\" Memo.Text=\"\"/>"),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("Memo.Text=\"NO:[frxDBDataset2.&#34;票据号&#34;]&#13;&#10;second line\""), std::string::npos);
    EXPECT_NE(xml.find("Font.Name=\"宋体\""), std::string::npos);
    EXPECT_NE(xml.find("EngineOptions.MaxMemSize=\"10000000\""), std::string::npos);
    EXPECT_EQ(xml.find("EngineOptions.ConvertNulls"), std::string::npos);
    EXPECT_NE(xml.find("PreviewOptions.Buttons=\"2047\""), std::string::npos);
    EXPECT_NE(xml.find("PrintOptions.Printer=\"默认\""), std::string::npos);
    // The password is written in a form other than the plain "abc", and saving does not change the
    // in-memory value, as the next line shows.
    EXPECT_NE(xml.find("ReportOptions.Password=\"WXY\""), std::string::npos);
    EXPECT_NE(xml.find("<TfrxReport Name=\"\""), std::string::npos);
    EXPECT_EQ(xml.find("Visible="), std::string::npos);
    EXPECT_EQ(a.ReportOptions()->Password, "abc");

    TfrxReport b(nullptr);
    // The template is protected: loading asks for its password.
    SetfrxPasswordQuery([](std::string& typed) { typed = "abc"; return true; });
    Load(b, xml);
    SetfrxPasswordQuery(nullptr);
    EXPECT_EQ(b.Errors()->Count(), 0) << b.Errors()->Text();
    // A byte-identical resave shows that nothing was lost or reordered. It only holds because the
    // clock is fixed.
    EXPECT_EQ(Save(b), xml);
    auto* dx = static_cast<TfrxTestMemoView*>(b.FindObject("MemoDx"));
    ASSERT_NE(dx, nullptr);
    EXPECT_EQ(dx->FlowTo, b.FindObject("MemoNo"));
    EXPECT_DOUBLE_EQ(dx->Width(), 1046.92981);
    EXPECT_EQ(static_cast<TfrxTestMemoView*>(b.FindObject("MemoNo"))->Memo()->Count(), 2);
    // Looking up "DX" finds "dx", and "title" finds the style "Title", so these lookups ignore
    // case.
    EXPECT_EQ(b.Variables()->Variables("DX").AsString(), "'壹拾元整'");
    EXPECT_EQ(b.Variables()->Items(0)->Name(), " 收据");
    ASSERT_NE(b.Styles()->Find("title"), nullptr);
    EXPECT_EQ(b.ReportOptions()->Password, "abc");
}

TEST(Serializer, FormResourceCarriesTheSameTree) {
    FixedClock clock;
    TfrxReport a(nullptr);
    Build(a);
    // The form text begins with the component's name, so both reports carry the same name before
    // their text is compared.
    a.SetName("frxReport1");
    const std::string text = WriteComponentToText(&a);
    EXPECT_NE(text.find("object MemoDx: TfrxTestMemoView"), std::string::npos) << text;
    TfrxReport b(nullptr);
    ReadComponentFromText(text, &b);
    b.SetName("frxReport1");
    EXPECT_EQ(WriteComponentToText(&b), text);
    EXPECT_EQ(b.Variables()->Variables("dx").AsString(), "'壹拾元整'");
    EXPECT_EQ(static_cast<TfrxTestMemoView*>(b.FindObject("MemoDx"))->FlowTo, b.FindObject("MemoNo"));
}

TEST(Serializer, ObjectCopiesThroughAssign) {
    TfrxReport r(nullptr);
    Build(r);
    auto* src = static_cast<TfrxTestMemoView*>(r.FindObject("MemoNo"));
    auto* copy = new TfrxTestMemoView(r.FindObject("Band1"));
    copy->SetName("Copy");
    // Assign copies the properties but keeps the copy's own Name. An empty Diff means no saved
    // property differs from the source.
    copy->Assign(src);
    EXPECT_EQ(copy->Name(), "Copy");
    EXPECT_EQ(copy->Memo()->Text(), src->Memo()->Text());
    EXPECT_EQ(copy->Font()->Name(), "宋体");
    EXPECT_EQ(copy->Diff(src), "");
}

struct BadCase {
    const char* name;
    std::string xml;
    // The whole line is matched through IndexOf, so it must equal an entry in Errors exactly.
    const char* error;   // expected line in Errors
    // Shows that a bad element does not stop the objects after it, or the bad object itself, from
    // loading.
    const char* survivor;  // an object that must still load
};

class SerializerBadInput : public testing::TestWithParam<BadCase> {};

// Every case puts its bad element between this head and kTail, so the valid object "Ok" always
// comes after it.
const std::string kHead = "<?xml version=\"1.0\" encoding=\"utf-8\"?><TfrxReport Name=\"\"><TfrxTestPage Name=\"Page1\"><TfrxTestBand Name=\"Band1\">";
const std::string kTail = "<TfrxTestMemoView Name=\"Ok\" Left=\"1\"/></TfrxTestBand></TfrxTestPage></TfrxReport>";

TEST_P(SerializerBadInput, IsReportedAndTheRestLoads) {
    const BadCase& c = GetParam();
    TfrxReport r(nullptr);
    Load(r, c.xml);
    // Bad input is recorded in Errors instead of thrown; an index of at least 0 means the expected
    // line is present.
    EXPECT_GE(r.Errors()->IndexOf(c.error), 0) << r.Errors()->Text();
    EXPECT_NE(r.FindObject(c.survivor), nullptr);
}

// The unknown class is skipped together with its child "Inner". The bad integer and the bad enum
// still create B. Lengths are limited to an absolute value of 1000000, and the compact key w is
// reported as Width. "ok2" clashes with "Ok2" because names are compared without regard to case.
INSTANTIATE_TEST_SUITE_P(
    Cases, SerializerBadInput,
    testing::Values(
        BadCase{"unknown_class_skips_its_children",
                kHead + "<TfrxNoSuchView Name=\"X\"><TfrxTestMemoView Name=\"Inner\"/></TfrxNoSuchView>" + kTail,
                "未找到类 TfrxNoSuchView", "Ok"},
        BadCase{"bad_integer", kHead + "<TfrxTestMemoView Name=\"B\" Tag=\"12abc\"/>" + kTail,
                "'12abc' 不是有效的整数", "B"},
        BadCase{"bad_enumeration", kHead + "<TfrxTestMemoView Name=\"B\" Align=\"baSideways\"/>" + kTail,
                "'baSideways' 不是 Align 的有效值", "B"},
        BadCase{"odd_hex_propdata", kHead + "<TfrxTestMemoView Name=\"B\" Frame.PropData=\"ABC\"/>" + kTail,
                "十六进制数据的位数是单数，数据不完整", "Ok"},
        BadCase{"absurd_length", kHead + "<TfrxTestMemoView Name=\"B\" Height=\"1e300\"/>" + kTail,
                "对象 B 的属性 Height 的值 1e300 超出范围（绝对值不能大于 1000000）", "B"},
        BadCase{"absurd_compact_length", kHead + "<TfrxTestMemoView Name=\"B\" w=\"-5000000\"/>" + kTail,
                "对象 B 的属性 Width 的值 -5000000 超出范围（绝对值不能大于 1000000）", "B"},
        BadCase{"duplicate_name", kHead + "<TfrxTestMemoView Name=\"Ok2\"/><TfrxTestMemoView Name=\"ok2\"/>" + kTail,
                "重复命名", "Ok2"}),
    [](const testing::TestParamInfo<BadCase>& i) { return std::string(i.param.name); });

// A string of the collections' binary data that is no GB18030 is an error of its own item:
// its text keeps replacement characters, the later items load, and the report saves.
TEST(Serializer, UndecodableCollectionStringIsAnErrorOfItsItem) {
    // The hex PropData holds the report's collections in binary form; the Name of the first
    // variable is not valid GB18030.
    const std::string bad =
        "<?xml version=\"1.0\"?><TfrxReport PropData=\"095661726961626C65730E01044E616D650602017F0001044E616D65"
        "060C0166011401360166010D012E0000\"/>";
    TfrxReport r(nullptr);
    Load(r, bad);
    // There is exactly one error line, ending in CR LF. The undecodable name becomes U+FFFD
    // instead of dropping the item.
    EXPECT_EQ(r.Errors()->Text(), "TfrxVariable：第 1 项的 Name 不是有效的 GB18030 文字，无法识别的字符已被替换：请检查并改正这段文字\r\n");
    ASSERT_EQ(r.Variables()->Count(), 2);
    EXPECT_EQ(r.Variables()->Items(0)->Name(), "\uFFFD");
    EXPECT_EQ(r.Variables()->Items(1)->Name(), "收据");
    // Saving writes the replaced text, which is valid, so the reload below reports no errors.
    const std::string saved = Save(r);
    TfrxReport again(nullptr);
    Load(again, saved);
    EXPECT_EQ(again.Errors()->Count(), 0) << again.Errors()->Text();
    ASSERT_EQ(again.Variables()->Count(), 2);
    EXPECT_EQ(again.Variables()->Items(0)->Name(), "\uFFFD");
    EXPECT_EQ(again.Variables()->Items(1)->Name(), "收据");
}

// A bad property later in the same collection: the items read before it are unpacked all
// the same (the bad string among them an error of its item), so the report still saves.
TEST(Serializer, CollectionCutShortKeepsItsItemsUnpacked) {
    // This data is the same as in the previous test except for a later property name, so reading
    // stops inside the collection.
    const std::string bad =
        "<?xml version=\"1.0\"?><TfrxReport PropData=\"095661726961626C65730E01044E616D650602017F0001044E616C65"
        "060C0166011401360166010D012E0000\"/>";
    TfrxReport r(nullptr);
    Load(r, bad);
    const std::string errors = r.Errors()->Text();
    EXPECT_NE(errors.find("TfrxVariable：第 1 项的 Name 不是有效的 GB18030 文字，无法识别的字符已被替换：请检查并改正这段文字"), std::string::npos) << errors;
    EXPECT_NE(errors.find("Nale"), std::string::npos) << errors;
    ASSERT_GE(r.Variables()->Count(), 1);
    EXPECT_EQ(r.Variables()->Items(0)->Name(), "\uFFFD");
    const std::string saved = Save(r);
    TfrxReport again(nullptr);
    Load(again, saved);
    EXPECT_EQ(again.Errors()->Count(), 0) << again.Errors()->Text();
    // The count is taken from r rather than fixed, because the test does not pin down how many
    // items survive the cut.
    ASSERT_EQ(again.Variables()->Count(), r.Variables()->Count());
    EXPECT_EQ(again.Variables()->Items(0)->Name(), "\uFFFD");
}

TEST(Serializer, AttributeForms) {
    TfrxReport r(nullptr);
    // A holds a comma decimal, an enum given by its number ("2" is read as baRight), the compact
    // key l for Left, and an unknown property that is ignored without an error. B's Left has
    // spaces and a space between digit groups, and the compact key x sets the memo text.
    Load(r, kHead + "<TfrxTestMemoView Name=\"A\" Left=\"12,5\" Align=\"2\" l=\"3\" UnknownProp=\"1\"/>"
                    "<TfrxTestMemoView Name=\"B\" Left=\" 1 234.5 \" Align=\"baRight\" x=\"a&#13;&#10;b\"/>" + kTail);
    auto* a = static_cast<TfrxTestMemoView*>(r.FindObject("A"));
    auto* b = static_cast<TfrxTestMemoView*>(r.FindObject("B"));
    EXPECT_DOUBLE_EQ(a->Left(), 3);   // the compact key comes later and wins
    EXPECT_EQ(a->Align, baRight);
    EXPECT_EQ(b->Align, baRight);
    EXPECT_DOUBLE_EQ(b->Left(), 1234.5);
    EXPECT_EQ(b->Memo()->Count(), 2);
    EXPECT_EQ(r.Errors()->Count(), 0) << r.Errors()->Text();
}

TEST(Serializer, LoadKeepsOptionsOfTheReport) {
    TfrxReport r(nullptr);
    // These values are set before the load so the test can tell which options the file may
    // overwrite: MaxMemSize and Modal keep their values, DoublePass and OutlineWidth are taken
    // from the file, and IniFile is not taken from it.
    r.EngineOptions()->MaxMemSize = 77;
    r.PreviewOptions()->Modal = false;
    Load(r, "<?xml version=\"1.0\"?><TfrxReport Name=\"\" EngineOptions.MaxMemSize=\"5\" EngineOptions.DoublePass=\"True\""
            " PreviewOptions.Modal=\"True\" PreviewOptions.OutlineWidth=\"200\" IniFile=\"x.ini\"/>");
    EXPECT_EQ(r.EngineOptions()->MaxMemSize, 77);
    EXPECT_TRUE(r.EngineOptions()->DoublePass);
    EXPECT_FALSE(r.PreviewOptions()->Modal);
    EXPECT_EQ(r.PreviewOptions()->OutlineWidth, 200);
    EXPECT_EQ(r.IniFile, "\\Software\\Quirewell");
}

TEST(Serializer, MalformedFileRaisesTheFormatError) {
    TfrxReport r(nullptr);
    // A missing XML header, or elements that are never closed, throw instead of being logged.
    EXPECT_THROW(Load(r, "<TfrxReport/>"), EfrxXMLError);
    EXPECT_THROW(Load(r, kHead), EfrxXMLError);
}

TEST(Serializer, OneObjectForm) {
    TfrxReport r(nullptr);
    Build(r);
    TStringStream s;
    TfrxXMLSerializer w(&s);
    // The owner gives the writer and reader the report in which FlowTo's target is named and
    // looked up.
    w.SetOwner(&r);
    w.WriteComponent(static_cast<TfrxComponent*>(r.FindObject("MemoDx")));
    // The single-object form starts directly with Left, with no Name attribute.
    EXPECT_EQ(s.DataString().rfind("<TfrxTestMemoView Left=\"0\"", 0), 0u) << s.DataString();
    // The stream is rewound so the reader starts at the text just written.
    s.SetPosition(0);
    TfrxXMLSerializer rd(&s);
    // ReadComponent returns a new object that is not placed in the tree, so the unique_ptr frees
    // it; FlowTo is still resolved against r.
    std::unique_ptr<TfrxComponent> obj(rd.ReadComponent(&r));
    ASSERT_NE(obj, nullptr);
    EXPECT_DOUBLE_EQ(obj->Width(), 1046.92981);
    EXPECT_EQ(static_cast<TfrxTestMemoView*>(obj.get())->FlowTo, r.FindObject("MemoNo"));
    TStringStream bad("<TfrxNothing/>");
    TfrxXMLSerializer rb(&bad);
    // In this single-object form an unknown root class throws EClassNotFound, unlike a full report
    // load, which logs it.
    EXPECT_THROW(rb.ReadComponent(&r), EClassNotFound);
}

}  // namespace
