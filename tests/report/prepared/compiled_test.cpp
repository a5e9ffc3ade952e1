// The attribute texts of prepared objects compiled once and applied to every object built
// from the same source: what they do to an object is what reading the text does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/StringList.h"
#include "report/MemoView.h"
#include "report/Pages.h"
#include "report/Report.h"
#include "report/Serializer.h"
#include "report/XMLDocument.h"

// An attribute text compiled on one object does to the next fresh object of the class what
// reading the text does: the same properties, the same values, the same errors (a value
// that does not convert fails on every object).
TEST(Serializer, CompiledAttributesDoWhatTheTextDoes) {
    struct Case {
        const char* Name;
        std::string Text;
    };
    const std::vector<Case> cases = {
        {"compact keys", " l=\"10\" t=\"2.5\" w=\"100\" h=\"18.89765\" x=\"第 1 页&#13;&#10;b\""},
        {"nested objects", " Font.Name=\"宋体\" Font.Height=\"-13\" Font.Style=\"1\" Frame.Typ=\"15\""
                           " Highlight.Font.Color=\"255\" HAlign=\"haRight\" Memo.Text=\"a&#13;&#10;b\""},
        {"bad values", " HAlign=\"haSideways\" Height=\"1e300\" Tag=\"12abc\" w=\"-5000000\" Left=\"7\""},
        {"unknown names", " NoSuch=\"1\" Font.NoSuch=\"2\" Memo.Other=\"3\" Frame.Typ.Deeper=\"4\" Top=\"3\""},
        {"bad custom data", " Frame.PropData=\"ABC\" GapX=\"4\""},
        {"a later value wins", " Left=\"1\" l=\"2\" Font.Name=\"Arial\" Font.Name=\"黑体\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TfrxReport report(nullptr);
        auto Make = [&] { return std::make_unique<TfrxMemoView>(&report); };
        auto read = Make(), first = Make(), second = Make();
        TfrxXMLSerializer byText(nullptr), compiling(nullptr), applying(nullptr);
        byText.XMLToObj(c.Text, read.get());
        std::shared_ptr<const TfrxCompiledAttributes> compiled = compiling.CompileToObj(c.Text, first.get());
        ASSERT_NE(compiled, nullptr);
        applying.ApplyCompiled(*compiled, second.get());
        TfrxXMLSerializer writer(nullptr);
        const std::string expected = writer.ObjToXML(read.get());
        EXPECT_EQ(writer.ObjToXML(first.get()), expected);
        EXPECT_EQ(writer.ObjToXML(second.get()), expected);
        EXPECT_EQ(compiling.Errors().Text(), byText.Errors().Text());
        EXPECT_EQ(applying.Errors().Text(), byText.Errors().Text());
    }
}

// A copy made in memory (AssignAll) shares the lines of a memo of megabytes instead of
// writing them into its text; a small memo is copied through the text. A reader without
// the table of lines set aside (a file naming such an entry) leaves the memo as it was.
TEST(Serializer, LargeListsOfACopyInMemoryAreShared) {
    std::string huge;
    while (huge.size() <= TStringList::ShareFromBytes) huge += "收费项目说明 西药费 检查费 12.50\r\n";
    TfrxReport report(nullptr);
    auto* page = new TfrxReportPage(&report);
    page->SetName("Page1");
    auto* large = new TfrxMemoView(page);
    large->SetName("Large");
    large->SetText(huge);
    auto* small = new TfrxMemoView(page);
    small->SetName("Small");
    small->SetText("小");

    TfrxReportPage copy(nullptr);
    copy.AssignAll(page);
    auto* largeCopy = dynamic_cast<TfrxMemoView*>(copy.FindObject("Large"));
    auto* smallCopy = dynamic_cast<TfrxMemoView*>(copy.FindObject("Small"));
    ASSERT_TRUE(largeCopy && smallCopy);
    EXPECT_TRUE(largeCopy->Memo()->SharesLinesWith(*large->Memo()));
    EXPECT_TRUE(largeCopy->Memo()->Text() == huge);
    EXPECT_FALSE(smallCopy->Memo()->SharesLinesWith(*small->Memo()));
    EXPECT_EQ(smallCopy->Memo()->Text(), "小\r\n");
    // The copy changed, the original keeps its text.
    largeCopy->Memo()->SetStrings(0, "改");
    EXPECT_TRUE(large->Memo()->Text() == huge);

    TfrxXMLSerializer serializer(nullptr);
    smallCopy->SetText("kept");
    serializer.XMLToObj(" Memo.Aside=\"0\"", smallCopy);
    EXPECT_EQ(smallCopy->Memo()->Text(), "kept\r\n");
    EXPECT_EQ(serializer.Errors().Count(), 0);
}

// A memo's text of more than a megabyte is decoded a piece at a time: the lines are those
// of the text decoded whole, whatever breaks and references it holds.
TEST(Serializer, HugeMemoTextReadsAsTheWholeText) {
    std::string value;
    const char* pieces[] = {"第一行&#13;&#10;", "a&#10;", "b&#13;", "&#13;&#10;", "c&#38;d &#x41; &#9999999999;&#13;&#10;",
                            "e\r\nf&#13;&#13;&#10;"};
    for (int i = 0; value.size() <= (size_t{3} << 20); ++i) value += pieces[i % 6];
    value += "last";
    TfrxReport report(nullptr);
    auto* memo = new TfrxMemoView(&report);
    TfrxXMLSerializer serializer(nullptr);
    for (const char* name : {"x", "Memo.Text"}) {
        serializer.XMLToObj(std::string(" ") + name + "=\"" + value + "\"", memo);
        TStringList expected;
        expected.SetText(frxXMLToStr(value));
        ASSERT_EQ(memo->Memo()->Count(), expected.Count()) << name;
        EXPECT_TRUE(memo->Memo()->Text() == expected.Text()) << name;
    }
}
