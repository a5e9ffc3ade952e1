// Opening with the desktop's program: xdg-open's answer awaited without holding up the
// windows, within its bound, through the program's own launcher and a fake xdg-open.
#include "UiFixture.h"

#include "platform/ui/Shell.h"

#include <cstdlib>
#include <fstream>
#include <memory>

namespace {

class ShellTest : public UiTest {};

// The answer counts while the bound has not passed; a program that fails after it (a
// browser closed with an error) is no failure to open.
TEST_F(ShellTest, AFailedAnswerOfXdgOpenWithinTheBoundIsTold) {
    struct TCase {
        const char* What;
        int ExitCode;
        bool Hold;          // xdg-open runs on until released after Elapse
        int Elapse;         // milliseconds of the harness's clock
        bool Failed;
    } cases[] = {
        {"no program for the target", 3, false, 0, true},
        {"the program failed at once", 4, false, 0, true},
        {"a program started", 0, false, 0, false},
        {"failed just before the bound", 3, true, ShellAnswerMs - 1, true},
        {"still running at the bound", 3, true, ShellAnswerMs, false},
        {"running, then a program started", 0, true, 100, false},
    };
    for (const TCase& c : cases) {
        TFakeXdgOpen xdg(Harness, c.ExitCode, c.Hold);
        auto failures = std::make_shared<int>(0);
        ASSERT_TRUE(ShellOpen("/tmp/收费 单.pdf", [failures] { ++*failures; })) << c.What;
        if (c.Hold) {
            // ShellOpen came back while xdg-open runs: the windows go on meanwhile.
            Harness.ElapseTime(c.Elapse);
            EXPECT_EQ(*failures, 0) << c.What;
            xdg.Release();
        }
        ASSERT_TRUE(xdg.WaitUntilAnswered(1)) << c.What;
        EXPECT_EQ(*failures, c.Failed ? 1 : 0) << c.What;
        // The bound passing later changes nothing.
        Harness.ElapseTime(ShellAnswerMs);
        EXPECT_EQ(*failures, c.Failed ? 1 : 0) << c.What;
        EXPECT_EQ(xdg.Targets(), std::vector<std::string>{"/tmp/收费 单.pdf"}) << c.What;
    }
}

// Several opens at once each get their own answer.
TEST_F(ShellTest, EachOpenHasItsOwnAnswer) {
    TFakeXdgOpen xdg(Harness, 3, true);
    std::vector<std::string> failed;
    ShellOpen("/tmp/a.pdf", [&failed] { failed.push_back("a"); });
    Harness.ElapseTime(ShellAnswerMs / 2);
    ShellOpen("/tmp/b.pdf", [&failed] { failed.push_back("b"); });
    // The first one's bound passes, the second one's not.
    Harness.ElapseTime(ShellAnswerMs / 2);
    xdg.Release();
    ASSERT_TRUE(xdg.WaitUntilAnswered(2));
    EXPECT_EQ(failed, std::vector<std::string>{"b"});
}

// A desktop without xdg-open: nothing can be started, which ShellOpen says at once; the
// help says where its file is.
TEST_F(ShellTest, NoXdgOpenIsToldAtOnce) {
    Harness.SetRealShellOpen(true);
    const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", "/nonexistent/rove-tests", 1);
    int failures = 0;
    const bool started = ShellOpen("/tmp/a.pdf", [&failures] { ++failures; });
    char dir[] = "/tmp/rove-help-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string page = std::string(dir) + "/index.html";
    std::ofstream(page) << "<html></html>";
    const bool helpStarted = OpenHelpFile(page);
    setenv("PATH", savedPath.c_str(), 1);
    Harness.SetRealShellOpen(false);
    EXPECT_FALSE(started);
    EXPECT_FALSE(helpStarted);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(Harness.DialogTexts(), std::vector<std::string>{"无法打开帮助文件：" + page + "\n请用浏览器打开该文件。"});
    std::remove(page.c_str());
    rmdir(dir);
}

// The help page with an xdg-open that finds no browser ("no method available"): the
// program says so when the answer comes, and not before.
TEST_F(ShellTest, HelpSaysSoWhenXdgOpenFindsNoBrowser) {
    char dir[] = "/tmp/rove-help-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string page = std::string(dir) + "/index.html";
    std::ofstream(page) << "<html></html>";
    {
        TFakeXdgOpen xdg(Harness, 3, true);
        EXPECT_TRUE(OpenHelpFile(page));
        EXPECT_TRUE(Harness.Dialogs().empty());
        xdg.Release();
        ASSERT_TRUE(xdg.WaitUntilAnswered(1));
        EXPECT_EQ(xdg.Targets(), std::vector<std::string>{page});
    }
    EXPECT_EQ(Harness.DialogTexts(), std::vector<std::string>{"无法打开帮助文件：" + page + "\n请用浏览器打开该文件。"});
    ASSERT_EQ(Harness.Dialogs().size(), 1u);
    EXPECT_EQ(Harness.Dialogs()[0].Caption, "提示");
    std::remove(page.c_str());
    rmdir(dir);
}

// What a file is comes from its content and its name, as the desktop reads both: a
// document only when neither says program and the content is a document.
TEST(DesktopDocuments, AFileIsADocumentByItsContentAndName) {
    char pattern[] = "/tmp/rove-documents-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    const std::string zip = std::string("PK\x03\x04", 4) + std::string(60, '\0');
    struct TCase {
        const char* Name;
        std::string Content;
        const char* Why;   // empty: a document; else a part of the reason
    } cases[] = {
        {"letter.txt", "收费记录\n", ""},
        {"empty.txt", "", ""},
        {"page.html", "<html><body>收费</body></html>", ""},
        {"rows.csv", "项目,金额\n挂号,5.00\n", ""},
        {"photo.jpg", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11) + std::string(32, '\0'), ""},
        {"sheet.xlsx", zip, ""},
        {"script.txt", "#!/bin/sh\necho\n", "application/x-shellscript"},
        {"run.py", "print(1)\n", "text/x-python"},
        {"macros.docm", zip, "程序或脚本"},
        {"archive.zip", zip, "application/zip"},
        {"install.flatpakref", "[Flatpak Ref]\nName=x\n", "按名称它不是普通文档"},
        {"noise.pdf", std::string("\x01\x02\x03\x04\x00\xFE", 6) + std::string(64, '\x07'), "application/octet-stream"},
    };
    for (const TCase& c : cases) {
        const std::string file = dir + "/" + c.Name;
        std::ofstream(file, std::ios::binary) << c.Content;
        std::string why;
        const bool document = IsOrdinaryDocument(file, &why);
        EXPECT_EQ(document, *c.Why == 0) << c.Name << ": " << why;
        if (*c.Why) EXPECT_NE(why.find(c.Why), std::string::npos) << c.Name << ": " << why;
        std::remove(file.c_str());
    }
    rmdir(dir.c_str());
}

}  // namespace
