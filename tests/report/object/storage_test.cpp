// Report files: the round trip of what a report stores, a missing file (an empty
// report), bad files (the error list and one box), files that hold no report (refused with
// the reason, without their name), and the options a file may and may not change.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "RunFixtures.h"
#include "report/DataSet.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Settings.h"
#include "platform/rtl/Streams.h"
#include "platform/ui/UiTest.h"
#include "report/Options.h"
#include "tests/rtl/FileMode.h"

namespace {

class ReportStorage : public testing::Test {
protected:
    void SetUp() override { FileName = CreateTempFile("", "rstore"); }
    void TearDown() override { DeleteFile(FileName); }
    void WriteFile(const std::string& Bytes) {
        std::ofstream out(FileName, std::ios::binary | std::ios::trunc);
        out << Bytes;
    }
    std::string ReadFile() {
        TMemoryStream s;
        s.LoadFromFile(FileName);
        return std::string(static_cast<const char*>(s.Memory()), static_cast<size_t>(s.Size()));
    }

    TUiTestHarness Harness;
    TRunServices Services;
    std::string FileName;
};

TEST_F(ReportStorage, RoundTripKeepsWhatTheReportStores) {
    {
        TfrxReport report(nullptr);
        auto* page = new TfrxRunTestPage(&report);
        page->SetName("Page1");
        auto* memo = new TfrxRunTestMemo(page);
        memo->SetName("MemoDx");
        memo->Memo()->SetText("大写：[dx]");
        memo->OnBeforePrint = "MemoDxOnBeforePrint";
        report.SetVariableText("dx", "壹拾元整");
        report.Variables()->SetVariables("aa", Variant(12.5));
        report.ScriptText()->SetText("procedure MemoDxOnBeforePrint(Sender: TfrxComponent);\r\nbegin end;\r\nbegin end.");
        report.ScriptLanguage = "PascalScript";
        report.OnStartReport = "StartHere";
        report.DotMatrixReport = true;
        report.EngineOptions()->DoublePass = true;
        report.ReportOptions()->Password = "abc";
        report.ReportOptions()->Name = "收据";
        report.SaveToFile(FileName);
    }
    const std::string saved = ReadFile();
    EXPECT_EQ(saved.find("abc"), std::string::npos) << "the password is stored in its encoded form";

    Harness.OnModal("TfrxPasswordForm", [](TCustomForm& form) {
        form.SetModalResult(mrCancel);
    });
    TfrxReport refused(nullptr);
    EXPECT_TRUE(refused.LoadFromFile(FileName));
    EXPECT_EQ(refused.PagesCount(), 0) << "a refused password leaves an empty report";

    SetfrxPasswordQuery([](std::string& password) {
        password = "abc";
        return true;
    });
    TfrxReport report(nullptr);
    EXPECT_TRUE(report.LoadFromFile(FileName));
    SetfrxPasswordQuery(nullptr);
    EXPECT_EQ(report.FileName(), FileName);
    EXPECT_EQ(report.Errors()->Count(), 0) << report.Errors()->Text();
    ASSERT_EQ(report.PagesCount(), 1);
    EXPECT_EQ(report.Pages(0)->Name(), "Page1");
    auto* memo = dynamic_cast<TfrxRunTestMemo*>(report.FindObject("memodx"));
    ASSERT_NE(memo, nullptr) << "FindObject ignores case";
    EXPECT_EQ(memo->Expression(), "大写：[dx]");
    EXPECT_EQ(memo->OnBeforePrint, "MemoDxOnBeforePrint");
    EXPECT_EQ(report.ScriptText()->Text(), "procedure MemoDxOnBeforePrint(Sender: TfrxComponent);\r\nbegin end;\r\nbegin end.\r\n");
    EXPECT_EQ(report.OnStartReport, "StartHere");
    EXPECT_TRUE(report.DotMatrixReport);
    EXPECT_TRUE(report.EngineOptions()->DoublePass);
    EXPECT_EQ(report.ReportOptions()->Password, "abc");
    EXPECT_EQ(report.ReportOptions()->Name, "收据");
    EXPECT_TRUE(report.PrepareScript());
    EXPECT_EQ(VarToStr(report.Calc("dx")), "壹拾元整");
    EXPECT_DOUBLE_EQ(report.Calc("aa").AsDouble(), 12.5);

    // Saving again gives the same file (nothing lost or added on the way).
    const std::string first = saved;
    report.SaveToFile(FileName);
    std::string again = ReadFile();
    // The last-change stamp is the one value that may move on.
    auto strip = [](std::string s) {
        const size_t p = s.find("ReportOptions.LastChange=\"");
        if (p != std::string::npos) s.erase(p, s.find('"', p + 26) - p);
        return s;
    };
    EXPECT_EQ(strip(again), strip(first));
    EXPECT_TRUE(Harness.Dialogs().empty());
}

// A dataset made with the report as owner is a child of the report, never one of its pages.
TEST_F(ReportStorage, PagesLeaveOtherChildrenOut) {
    TfrxReport report(nullptr);
    auto* data = new TfrxUserDataSet(&report);
    data->SetName("Data1");
    auto* page = new TfrxRunTestPage(&report);
    page->SetName("Page1");
    EXPECT_EQ(report.ObjectCount(), 2);
    ASSERT_EQ(report.PagesCount(), 1);
    EXPECT_EQ(report.Pages(0), page);
    EXPECT_THROW(report.Pages(1), EListError);
}

TEST_F(ReportStorage, MissingFileGivesAnEmptyReport) {
    TfrxReport report(nullptr);
    new TfrxRunTestPage(&report);
    report.Variables()->SetVariables("x", Variant(1));
    report.ScriptText()->SetText("begin Set('a', 1) end.");
    report.ScriptLanguage = "C++Script";
    report.SetFileName("old.bl3");
    DeleteFile(FileName);
    EXPECT_FALSE(report.LoadFromFile(FileName));
    EXPECT_EQ(report.PagesCount(), 0);
    EXPECT_EQ(report.Variables()->Count(), 0);
    EXPECT_EQ(report.ScriptText()->Text(), "begin\r\n\r\nend.\r\n");
    EXPECT_EQ(report.ScriptLanguage, "PascalScript");
    EXPECT_EQ(report.FileName(), "");
    EXPECT_EQ(report.Errors()->Count(), 0);
    EXPECT_TRUE(Harness.Dialogs().empty());
    // An empty report still prepares.
    EXPECT_TRUE(report.PrepareReport());

    EXPECT_THROW(report.LoadFromFile(FileName, true), EFOpenError);
}

// A report file may carry its password, stored reversibly: the report saves it for its owner
// only under a desktop's umask 022, also over a file others could read (it kept 0644).
TEST_F(ReportStorage, ASavedReportIsItsOwnersOnly) {
    const TUmaskScope mask(022);
    WriteFileWithMode(FileName, "old", 0644);
    TfrxReport report(nullptr);
    new TfrxRunTestPage(&report);
    report.ReportOptions()->Password = "医院";
    report.SaveToFile(FileName);
    EXPECT_EQ(FileModeOf(FileName), 0600u);
    EXPECT_NE(ReadFileBytes(FileName).find("ReportOptions.Password"), std::string::npos);
}

struct BadFileCase {
    const char* name;
    std::string bytes;
    bool raises;
    const char* error;   // the error line collected, nullptr: none
    bool box;            // the error lines shown in the report's box (a load that raises
                         // before reading says why through its exception instead)
};

const std::string kHead = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";

class BadReportFiles : public ReportStorage, public testing::WithParamInterface<BadFileCase> {};

TEST_P(BadReportFiles, CollectErrorsInOneBox) {
    const BadFileCase& c = GetParam();
    WriteFile(c.bytes);
    TfrxReport report(nullptr);
    if (c.raises) {
        EXPECT_THROW(report.LoadFromFile(FileName), Exception);
        EXPECT_EQ(report.FileName(), "");
    } else {
        EXPECT_TRUE(report.LoadFromFile(FileName));
    }
    if (c.error) {
        EXPECT_NE(report.Errors()->IndexOf(c.error), -1) << report.Errors()->Text();
    }
    if (!c.box) {
        EXPECT_TRUE(Harness.Dialogs().empty());
        return;
    }
    ASSERT_EQ(Harness.Dialogs().size(), 1u);
    EXPECT_EQ(Harness.DialogTexts()[0], "发生一下错误:\r\n" + report.Errors()->Text());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadReportFiles,
    testing::Values(
        BadFileCase{"unknown_class_is_skipped",
                    kHead + "<TfrxReport Name=\"\"><TfrxRunTestPage Name=\"Page1\"><TfrxNoSuchView Name=\"X\"/>"
                            "<TfrxRunTestMemo Name=\"Memo1\"/></TfrxRunTestPage></TfrxReport>",
                    false, "未找到类 TfrxNoSuchView", true},
        BadFileCase{"gzip_compressed", std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00", 8), true, "流解压缩错误", false},
        BadFileCase{"zlib_compressed", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8), true, "流解压缩错误", false},
        BadFileCase{"malformed_raises", kHead + "<TfrxReport Name=\"\"><TfrxRunTestPage Name=\"P\"><broken", true,
                    nullptr, false},
        BadFileCase{"no_header_raises", "<TfrxReport Name=\"\"/>", true, nullptr, false}),
    [](const testing::TestParamInfo<BadFileCase>& i) { return std::string(i.param.name); });

// Files that hold no report: a prepared report of the preview, other XML, a document with
// nothing after its header, a page alone, a compressed report. The load raises with the
// reason in the user's words, the report keeps no file name (a save cannot go over the
// file) and the program's hook for its own templates is not called; the report's own box
// does not come (the caller shows the reason). A stream of them read into a report leaves
// the report as it was.
TEST_F(ReportStorage, AFileThatHoldsNoReportIsRefusedWithoutItsName) {
    const struct {
        const char* What;
        std::string Bytes;
        const char* Says;
    } cases[] = {
        {"prepared report", kHead + "<preparedreport><previewpages><page0/></previewpages></preparedreport>", ".bp3"},
        {"other XML", kHead + "<configuration><item key=\"a\"/></configuration>", "“configuration”"},
        {"header only", kHead, "没有报表"},
        {"a page alone", kHead + "<TfrxRunTestPage Name=\"Page1\"/>", "“TfrxRunTestPage”"},
        {"compressed", std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00", 8), "压缩"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        WriteFile(c.Bytes);
        TfrxReport report(nullptr);
        report.SetFileName("/tmp/before.bl3");
        int hooked = 0;
        report.OnFileLoaded = [&hooked](const std::string&) { ++hooked; };
        try {
            report.LoadFromFile(FileName);
            ADD_FAILURE() << "no exception";
        } catch (const EfrxNotAReport& e) {
            EXPECT_NE(std::string(e.what()).find(c.Says), std::string::npos) << e.what();
            EXPECT_FALSE(e.Remedy().empty());
            EXPECT_EQ(frxReportLoadFailure(FileName, &e), e.Message() + "。" + e.Remedy());
        }
        EXPECT_EQ(report.FileName(), "");
        EXPECT_EQ(report.PagesCount(), 0);
        EXPECT_EQ(hooked, 0);
        EXPECT_TRUE(Harness.Dialogs().empty());

        auto* page = new TfrxRunTestPage(&report);
        page->SetName("Kept");
        TStringStream stream(c.Bytes);
        EXPECT_THROW(report.LoadFromStream(stream), EfrxNotAReport);
        EXPECT_EQ(report.FindObject("Kept"), page);
    }
    // A report file reads as before, whatever its root class is spelled like.
    WriteFile(kHead + "<tfrxreport Name=\"\"><TfrxRunTestPage Name=\"Page1\"/></tfrxreport>");
    TfrxReport report(nullptr);
    EXPECT_TRUE(report.LoadFromFile(FileName));
    EXPECT_EQ(report.FileName(), FileName);
    EXPECT_NE(report.FindObject("Page1"), nullptr);
}

// Why a report file did not load, in the user's words: a missing file, a folder, an empty
// file, a malformed one, one that cannot be read.
TEST_F(ReportStorage, TheReasonAFileDidNotLoadIsTheUsersWords) {
    const std::string folder = FileName + ".d";
    ForceDirectories(folder);
    struct Case {
        const char* What;
        std::string Name;
        std::string Bytes;   // written to Name unless it is the folder or missing
        const char* Says;
    };
    const Case cases[] = {
        {"missing", FileName + ".missing", "-", "文件不存在"},
        {"folder", folder, "-", "文件夹"},
        {"empty", FileName, "", "文件是空的"},
        {"malformed", FileName, "<?xml version=\"1.0\"?><TfrxReport><x", "文件格式无效"},
        {"binary", FileName, std::string("\0\x01\x02\xff\xfePK", 7), "文件格式无效"},
        {"unreadable", FileName, kHead + "<TfrxReport/>", "读取"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        if (c.Bytes != "-") WriteFile(c.Bytes);
        const bool unreadable = std::string(c.What) == "unreadable";
        if (unreadable) {
            if (geteuid() == 0) continue;   // root reads anything
            chmod(FileName.c_str(), 0200);
        }
        TfrxReport report(nullptr);
        std::string why;
        try {
            if (!report.LoadFromFile(c.Name)) why = frxReportLoadFailure(c.Name, nullptr);
        } catch (const std::exception& e) {
            why = frxReportLoadFailure(c.Name, &e);
        }
        if (unreadable) chmod(FileName.c_str(), 0600);
        EXPECT_NE(why.find(c.Says), std::string::npos) << why;
        EXPECT_EQ(why.find("Cannot"), std::string::npos) << why;
        EXPECT_EQ(why.find("Invalid"), std::string::npos) << why;
        EXPECT_EQ(report.FileName(), "");
    }
    std::filesystem::remove(folder);
}

TEST_F(ReportStorage, UnknownClassLeavesTheRestLoaded) {
    WriteFile(kHead + "<TfrxReport Name=\"\"><TfrxRunTestPage Name=\"Page1\"><TfrxNoSuchView Name=\"X\"/>"
                      "<TfrxRunTestMemo Name=\"Memo1\"/></TfrxRunTestPage></TfrxReport>");
    TfrxReport report(nullptr);
    report.EngineOptions()->SilentMode = true;
    EXPECT_TRUE(report.LoadFromFile(FileName));
    EXPECT_NE(report.FindObject("Memo1"), nullptr);
    EXPECT_EQ(report.FindObject("X"), nullptr);
    EXPECT_TRUE(Harness.Dialogs().empty());
}

// The program's engine and preview options stay; a file brings only ConvertNulls,
// DoublePass, OutlineVisible and OutlineWidth.
TEST_F(ReportStorage, FileChangesOnlyItsOwnOptions) {
    WriteFile(kHead +
              "<TfrxReport Name=\"\" EngineOptions.MaxMemSize=\"5\" EngineOptions.ConvertNulls=\"False\""
              " EngineOptions.DoublePass=\"True\" PreviewOptions.Modal=\"False\" PreviewOptions.OutlineVisible=\"True\""
              " PreviewOptions.OutlineWidth=\"200\" IniFile=\"other.ini\"/>");
    TfrxReport report(nullptr);
    EXPECT_TRUE(report.LoadFromFile(FileName));
    EXPECT_EQ(report.EngineOptions()->MaxMemSize, 10000000);
    EXPECT_TRUE(report.PreviewOptions()->Modal);
    EXPECT_EQ(report.IniFile, "\\Software\\Quirewell");
    EXPECT_FALSE(report.EngineOptions()->ConvertNulls);
    EXPECT_TRUE(report.EngineOptions()->DoublePass);
    EXPECT_TRUE(report.PreviewOptions()->OutlineVisible);
    EXPECT_EQ(report.PreviewOptions()->OutlineWidth, 200);
}

TEST(ReportSettings, IniFileNamesARegistryKeyOrAFile) {
    TfrxReport report(nullptr);
    const struct {
        const char* iniFile;
        bool registry;
    } cases[] = {{"\\Software\\Quirewell", true}, {"\\Software\\Other\\Key", true}, {"report.ini", false},
                 {"Software\\Quirewell", false}, {"x\\Software\\", false}};
    for (const auto& c : cases) {
        report.IniFile = c.iniFile;
        std::unique_ptr<TCustomIniFile> ini = report.GetIniFile();
        EXPECT_EQ(dynamic_cast<TRegistryIniFile*>(ini.get()) != nullptr, c.registry) << c.iniFile;
        EXPECT_EQ(dynamic_cast<TIniFile*>(ini.get()) != nullptr, !c.registry) << c.iniFile;
    }
}

}  // namespace
