// Report files in the designer: saving and opening through the dialogs, the options
// component's hooks, the recent-file list, and files and folders that fail.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "DesignerFixture.h"
#include "designer/wizards/NewItemForm.h"
#include "designer/wizards/StdWizard.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/ProtectedFiles.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "report/PreviewPages.h"
#include "report/Resources.h"
#include "tests/report/PasswordAnswer.h"

namespace {
using H = TUiTestHarness;
namespace fs = std::filesystem;
std::string Res(const char* Key) { return frxResources().Get(Key); }

// A folder of its own for each test, removed afterwards.
struct TTempDir {
    std::string Path;
    TTempDir() {
        char tmpl[] = "/tmp/designer_files_XXXXXX";
        Path = mkdtemp(tmpl);
    }
    ~TTempDir() {
        std::error_code ec;
        fs::permissions(Path, fs::perms::owner_all, ec);
        fs::remove_all(Path, ec);
    }
    std::string operator/(const std::string& Name) const { return Path + "/" + Name; }
};

std::string ReadAll(const std::string& Name) { return ReadFileBytes(Name); }

void Write(const std::string& Name, const std::string& Text) { std::ofstream(Name, std::ios::binary) << Text; }

// The recent-file items of the File menu, top to bottom.
std::vector<std::string> RecentMenu(TfrxDesignerForm& F) {
    std::vector<std::string> out;
    const int from = F.FileMenu->IndexOf(F.SepMI11) + 1, to = F.FileMenu->IndexOf(F.SepMI4);
    for (int i = from; i < to; ++i) out.push_back(F.FileMenu->Items(i)->Caption());
    return out;
}

// The title moved one step with Ctrl+Right on the page, then Ctrl+S; Left gets the title's
// left edge before the move.
void MoveTitleAndSave(TDesignerFixture& f, double& Left) {
    Left = f.Find("TitleMemo")->Left();
    H::Click(f.Form->Workspace, f.At("TitleMemo"));
    H::TypeKey(f.Form->Workspace, VK_RIGHT, ssCtrl);
    ASSERT_TRUE(f.Form->Modified());
    H::TypeKey(H::FocusedControl(), 'S', ssCtrl);
    EXPECT_FALSE(f.Form->Modified());
}

TEST(DesignerFiles, SaveAsForcesTheExtensionAndListsTheFile) {
    TTempDir dir;
    TDesignerFixture f;
    f.Form->SetModified(true);
    f.Harness.AnswerFile(dir / "receipt.txt");
    f.Form->SaveAsCmdExecute(f.Form->SaveAsCmd);
    const std::string saved = dir / "receipt.bl3";
    EXPECT_TRUE(FileExists(saved));
    EXPECT_FALSE(FileExists(dir / "receipt.txt"));
    EXPECT_EQ(f.Report->FileName(), saved);
    EXPECT_EQ(f.Form->Caption(), "Brightline - receipt.bl3");
    EXPECT_FALSE(f.Form->Modified());
    EXPECT_EQ(RecentMenu(*f.Form), std::vector<std::string>{saved});
    ASSERT_EQ(f.Harness.Dialogs().size(), 1u);
    EXPECT_EQ(f.Harness.Dialogs()[0].Filter, Res("dsRepFilter"));
    EXPECT_TRUE(f.Harness.Dialogs()[0].Flags & (1 << ofOverwritePrompt));
}

// A cancelled save dialog leaves the report modified.
TEST(DesignerFiles, CancelledSaveKeepsTheChanges) {
    TDesignerFixture f;
    f.Form->SetModified(true);
    f.Harness.AnswerFile(std::nullopt);
    f.Form->SaveCmdExecute(f.Form->SaveCmd);
    EXPECT_TRUE(f.Form->Modified());
    EXPECT_EQ(f.Form->Caption(), "Brightline - Untitled.bl3");
}

// Saved, closed and opened again: the report reads back equal.
TEST(DesignerFiles, ASavedReportOpensEqual) {
    TTempDir dir;
    std::string xml;
    {
        TDesignerFixture f;
        f.Find("TitleMemo")->SetLeft(33);
        f.Form->SetModified(true);
        f.Harness.AnswerFile(dir / "a.bl3");
        f.Form->SaveCmdExecute(f.Form->SaveCmd);
        xml = ReadAll(dir / "a.bl3");
    }
    TDesignerFixture g(false);
    g.Form->OpenReport(dir / "a.bl3");
    EXPECT_DOUBLE_EQ(g.Find("TitleMemo")->Left(), 33);
    EXPECT_FALSE(g.Form->Modified());
    g.Form->SetModified(true);
    g.Form->SaveCmdExecute(g.Form->SaveCmd);
    // The second save differs at most in the time of the last change.
    auto strip = [](std::string s) {
        const size_t at = s.find("ReportOptions.LastChange=\"");
        if (at != std::string::npos) s.erase(at, s.find('"', at + 26) - at);
        return s;
    };
    EXPECT_EQ(strip(ReadAll(dir / "a.bl3")), strip(xml));
}

// The recent files: each once, newest on top, at most eight.
TEST(DesignerFiles, RecentFilesKeepEightNewestFirst) {
    TTempDir dir;
    TDesignerFixture f;
    std::vector<std::string> names;
    for (int i = 1; i <= 9; ++i) {
        names.push_back(dir / ("r" + std::to_string(i) + ".bl3"));
        f.Report->SaveToFile(names.back());
    }
    f.Form->OpenReport(names[0]);
    f.Form->OpenReport(names[1]);
    f.Form->OpenReport(names[0]);
    EXPECT_EQ(RecentMenu(*f.Form), (std::vector<std::string>{names[0], names[1]}));
    for (int i = 2; i < 9; ++i) f.Form->OpenReport(names[i]);
    const std::vector<std::string> menu = RecentMenu(*f.Form);
    ASSERT_EQ(menu.size(), 8u);
    EXPECT_EQ(menu.front(), names[8]);
    EXPECT_EQ(menu.back(), names[0]);
    EXPECT_EQ(std::count(menu.begin(), menu.end(), names[1]), 0);
    // A recent-file item opens its file.
    H::ClickMenuItem(f.Form->FileMenu->Items(f.Form->FileMenu->IndexOf(f.Form->SepMI11) + 2));
    EXPECT_EQ(f.Report->FileName(), names[7]);
}

// Files that cannot be read: the message, and the report that was open stays as it was.
TEST(DesignerFiles, AFileThatCannotBeReadLeavesTheReportOpen) {
    TTempDir dir;
    TfrxReport good(nullptr);
    frxSmallReport(good);
    good.SaveToFile(dir / "good.bl3");
    const std::string whole = ReadAll(dir / "good.bl3");
    struct {
        const char* Name;
        std::string Text;
    } cases[] = {
        {"truncated.bl3", whole.substr(0, whole.size() / 2)},
        {"notxml.bl3", "这不是报表 at all"},
        {"empty.bl3", ""},
        {"missing.bl3", "-"},
    };
    for (const auto& c : cases) {
        TDesignerFixture f;
        f.Find("TitleMemo")->SetLeft(77);
        f.Form->SetModified(true);
        const std::string before = f.Xml();
        if (c.Text != "-") Write(dir / c.Name, c.Text);
        f.Harness.AnswerMessage(IDNO);
        f.Harness.SetAutoAnswerOk(true);
        f.Form->OpenReport(dir / c.Name);
        EXPECT_EQ(f.Xml(), before) << c.Name;
        EXPECT_TRUE(f.Form->Modified()) << c.Name;
        EXPECT_EQ(f.Report->FileName(), "") << c.Name;
        EXPECT_EQ(f.Form->Caption(), "Brightline - Untitled.bl3") << c.Name;
        ASSERT_NE(f.Form->Page(), nullptr) << c.Name;
        bool told = false;
        for (const std::string& t : f.Harness.DialogTexts()) told = told || t.find(Res("dsCantLoad")) != std::string::npos;
        EXPECT_TRUE(told) << c.Name;
    }
}

// Cancel in the save question keeps the open report; Yes saves it first.
TEST(DesignerFiles, OpeningOverChangesAsksFirst) {
    TTempDir dir;
    TfrxReport other(nullptr);
    other.SaveToFile(dir / "other.bl3");
    TDesignerFixture f;
    f.Report->SetFileName(dir / "mine.bl3");
    f.Form->SetModified(true);
    f.Harness.AnswerMessage(IDCANCEL);
    f.Form->OpenReport(dir / "other.bl3");
    EXPECT_EQ(f.Report->FileName(), dir / "mine.bl3");
    EXPECT_TRUE(f.Form->Modified());
    f.Harness.AnswerMessage(IDYES);
    f.Form->OpenReport(dir / "other.bl3");
    EXPECT_TRUE(FileExists(dir / "mine.bl3"));
    EXPECT_EQ(f.Report->FileName(), dir / "other.bl3");
    EXPECT_FALSE(f.Form->Modified());
}

// 文件 → 新建… over unsaved changes (a text object deleted): whatever the chosen item
// makes of the report, the save question comes first, as 新建报表 asks it. Cancel keeps the
// report as it was, its undo with it (the deleted object comes back); No replaces it; Yes
// saves it first. The standard report wizard asks when Finish is pressed.
TEST(DesignerFiles, NewItemsOverChangesAskFirst) {
    struct Case {
        const char* Name;
        int Item;   // 0 the standard wizard, 2 the empty standard report, 3 the dot-matrix one
        int Answer;
        bool Replaced;
    };
    const Case cases[] = {
        {"empty standard report, cancelled", 2, IDCANCEL, false},
        {"empty dot-matrix report, cancelled", 3, IDCANCEL, false},
        {"the wizard's Finish, cancelled", 0, IDCANCEL, false},
        {"empty standard report, not saved", 2, IDNO, true},
        {"empty dot-matrix report, saved", 3, IDYES, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TTempDir dir;
        TDesignerFixture f;
        f.Report->SaveToFile(dir / "mine.bl3");
        f.Report->SetFileName(dir / "mine.bl3");
        auto* memo = f.Find("Memo2");
        const double s = f.Form->Scale();
        H::Click(f.Form->Workspace,
                 TPoint{static_cast<int>((memo->AbsLeft() + 5) * s), static_cast<int>((memo->AbsTop() + 5) * s)});
        ASSERT_EQ(f.Selection(), std::vector<TfrxComponent*>{memo});
        H::TypeKey(H::FocusedControl(), VK_DELETE);
        ASSERT_EQ(f.Find("Memo2"), nullptr);
        ASSERT_TRUE(f.Form->Modified());
        const std::string xml = f.Xml();
        f.Harness.ClearDialogs();
        f.Harness.AnswerMessage(c.Answer);
        f.Harness.OnModal("TfrxNewItemForm", [&](TCustomForm& Dialog) {
            auto& d = static_cast<TfrxNewItemForm&>(Dialog);
            d.ItemsLV->SetItemIndex(c.Item);
            H::Click(d.OkB);
        });
        if (c.Item == 0)
            f.Harness.OnModal("TfrxStdWizardForm", [&](TCustomForm& Dialog) {
                auto& w = static_cast<TfrxStdWizardForm&>(Dialog);
                H::Click(w.FinishB);
                // Cancelled: the wizard stays open with what was chosen in it.
                EXPECT_EQ(w.ModalResult(), mrNone);
                H::Click(w.CancelB);
            });
        H::ClickMenuItem(dynamic_cast<TMenuItem*>(f.Form->FindComponent("NewItemMI")));
        EXPECT_EQ(f.Harness.DialogTexts(), std::vector<std::string>{Res("dsSaveChangesTo") + "mine.bl3?"});
        EXPECT_EQ(f.Harness.PendingDrivers(), 0);
        if (!c.Replaced) {
            EXPECT_EQ(f.Xml(), xml);
            EXPECT_TRUE(f.Form->Modified());
            EXPECT_EQ(f.Report->FileName(), dir / "mine.bl3");
            ASSERT_TRUE(f.Form->UndoCmd->Enabled());
            H::TypeKey(H::FocusedControl(), 'Z', ssCtrl);
            EXPECT_NE(f.Find("Memo2"), nullptr);
        } else {
            EXPECT_EQ(f.Report->FileName(), "");
            EXPECT_EQ(f.Find("TitleMemo"), nullptr);
            ASSERT_EQ(f.Report->PagesCount(), 1);
            EXPECT_TRUE(f.Report->Pages(0)->AllObjects().empty());
            // Saved with Yes: the file holds the change; with No it does not.
            TfrxReport saved(nullptr);
            ASSERT_TRUE(saved.LoadFromFile(dir / "mine.bl3"));
            EXPECT_EQ(saved.FindObject("Memo2") == nullptr, c.Answer == IDYES);
        }
        for (const std::string& e : f.Harness.Errors()) ADD_FAILURE() << e;
    }
}

// The template the program designs by its short name (rove.bl3 of the working folder),
// saved with Ctrl+S, and the same file chosen in the open dialog are one recent file,
// listed by its full path.
TEST(DesignerFiles, AFileSavedByItsShortNameIsListedOnce) {
    TTempDir dir;
    const fs::path before = fs::current_path();
    fs::current_path(dir.Path);
    {
        TDesignerFixture f;
        f.Report->SetFileName("rove.bl3");
        f.Form->SetModified(true);
        H::TypeKey(H::FocusedControl(), 'S', ssCtrl);
        ASSERT_TRUE(FileExists(dir / "rove.bl3"));
        EXPECT_EQ(RecentMenu(*f.Form), std::vector<std::string>{dir / "rove.bl3"});
        f.Harness.AnswerFile(dir / "rove.bl3");
        H::ClickMenuItem(dynamic_cast<TMenuItem*>(f.Form->FindComponent("OpenMI")));
        EXPECT_EQ(f.Report->FileName(), dir / "rove.bl3");
        EXPECT_EQ(RecentMenu(*f.Form), std::vector<std::string>{dir / "rove.bl3"});
        for (const std::string& e : f.Harness.Errors()) ADD_FAILURE() << e;
    }
    fs::current_path(before);
}

// A write that fails (a folder without write permission, a full disk) leaves the old
// file whole and the report modified, and says why.
TEST(DesignerFiles, AFailedSaveKeepsTheOldFile) {
    TTempDir dir;
    struct {
        const char* What;
        bool ReadOnly;
        TFileStep Step;
        int Errno;
        const char* Says;   // the reason, in the user's words
        bool Protected = false;   // one of the program's own files (its database, a backup)
    } cases[] = {
        {"read-only folder", true, TFileStep::CreateTemp, 0, "中写入的权限"},
        {"full disk", false, TFileStep::Write, ENOSPC, "磁盘已满"},
        {"rename refused", false, TFileStep::Rename, EIO, "读写磁盘时出错"},
        {"no permission", false, TFileStep::CreateTemp, EACCES, "中写入的权限"},
        {"a file the program keeps whole", false, TFileStep::Write, 0, "改动它会丢失数据", true},
    };
    for (const auto& c : cases) {
        TDesignerFixture f;
        const std::string name = dir / "old.bl3";
        Write(name, "<old/>");
        f.Report->SetFileName(name);
        f.Form->SetModified(true);
        if (c.Protected) ProtectFile(&dir, name, {"测试用的受保护文件", "改动它会丢失数据"});
        if (c.ReadOnly) {
            if (geteuid() == 0) continue;   // root writes anywhere
            fs::permissions(dir.Path, fs::perms::owner_read | fs::perms::owner_exec);
        } else {
            SetFileFaultHook([&](TFileStep s) { return s == c.Step ? c.Errno : 0; });
        }
        f.Form->SaveCmdExecute(f.Form->SaveCmd);
        SetFileFaultHook(nullptr);
        fs::permissions(dir.Path, fs::perms::owner_all);
        EXPECT_EQ(ReadAll(name), "<old/>") << c.What;
        EXPECT_TRUE(f.Form->Modified()) << c.What;
        EXPECT_EQ(f.Harness.Dialogs().size(), 1u) << c.What;
        if (c.Protected && !f.Harness.Dialogs().empty()) {
            EXPECT_EQ(f.Harness.DialogTexts()[0], FileChangeRefusal(name, TFileChange::Write));
        } else if (!f.Harness.Dialogs().empty()) {
            const std::string told = f.Harness.DialogTexts()[0];
            EXPECT_EQ(told.rfind("不能保存文件 " + name + "：", 0), 0u) << told;
            EXPECT_NE(told.find(c.Says), std::string::npos) << told;
            EXPECT_NE(told.find("原来的文件保持不变"), std::string::npos) << told;
            EXPECT_EQ(told.find("Cannot"), std::string::npos) << told;
        }
        // Nothing else is left in the folder.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path), fs::directory_iterator{}), 1) << c.What;
        // Closing then asks, and a save that fails again keeps the window open.
        SetFileFaultHook([](TFileStep s) { return s == TFileStep::Write ? ENOSPC : 0; });
        f.Harness.AnswerMessage(IDYES);
        f.Form->Close();
        SetFileFaultHook(nullptr);
        EXPECT_FALSE(f.Form->ModalFinished) << c.What;
        UnprotectFiles(&dir);
    }
}

// The options component's hooks replace opening and saving; its folders start the
// dialogs.
TEST(DesignerFiles, HooksAndFoldersOfTheOptionsComponent) {
    TfrxDesigner options(nullptr);
    int loads = 0, saves = 0;
    bool saveAs = false;
    options.OnLoadReport = [&](TfrxReport* R) {
        ++loads;
        R->Clear();
        auto* p = new TfrxReportPage(R);
        p->SetName("Hooked");
        return true;
    };
    options.OnSaveReport = [&](TfrxReport*, bool SaveAs) {
        ++saves;
        saveAs = SaveAs;
        return true;
    };
    options.OpenDir = "/tmp/open-here";
    options.SaveDir = "/tmp/save-here";
    TDesignerFixture f;
    f.Form->OpenCmdExecute(f.Form->OpenCmd);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(f.Tabs(), Res("dsCode") + "|Hooked");
    f.Form->SetModified(true);
    f.Form->SaveAsCmdExecute(f.Form->SaveAsCmd);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(saveAs);
    EXPECT_FALSE(f.Form->Modified());
    EXPECT_TRUE(f.Harness.Dialogs().empty());
    // Called from elsewhere than their own commands, the hooks are passed by.
    f.Harness.AnswerFile(std::nullopt);
    f.Form->OpenCmdExecute(nullptr);
    f.Harness.AnswerFile(std::nullopt);
    f.Form->SaveAsCmdExecute(nullptr);
    ASSERT_EQ(f.Harness.Dialogs().size(), 2u);
    EXPECT_EQ(f.Harness.Dialogs()[0].InitialDir, "/tmp/open-here");
    EXPECT_EQ(f.Harness.Dialogs()[1].InitialDir, "/tmp/save-here");
}

// With saving forbidden the Save command does nothing, but closing still saves on Yes.
TEST(DesignerFiles, SaveForbiddenStillSavesWhenClosing) {
    TTempDir dir;
    TfrxDesigner options(nullptr);
    options.Restrictions = TfrxDesignerRestrictions{drDontSaveReport};
    TDesignerFixture f;
    f.Report->SetFileName(dir / "r.bl3");
    f.Form->SetModified(true);
    f.Form->SaveCmdExecute(f.Form->SaveCmd);
    EXPECT_FALSE(FileExists(dir / "r.bl3"));
    f.Harness.AnswerMessage(IDYES);
    f.Form->Close();
    EXPECT_TRUE(FileExists(dir / "r.bl3"));
    EXPECT_TRUE(f.Form->ModalFinished);
}

// A file written by a newer program: an object class and a property this one does not
// know. What is known opens, the reader's list of what was skipped is shown, and nothing
// else is lost.
TEST(DesignerFiles, AFileOfANewerFormatOpensWhatItKnowsAndSaysWhatNot) {
    TTempDir dir;
    TfrxReport good(nullptr);
    frxSmallReport(good);
    good.SaveToFile(dir / "good.bl3");
    std::string text = ReadAll(dir / "good.bl3");
    const size_t memo = text.find("<TfrxMemoView Name=\"TitleMemo\"");
    ASSERT_NE(memo, std::string::npos);
    text.insert(memo + 30, " Hologram.Depth=\"3\"");
    text.insert(memo, "<TfrxHologramView Name=\"Holo1\" Left=\"1\" Top=\"1\" Width=\"10\" Height=\"10\"/>");
    Write(dir / "newer.bl3", text);
    TDesignerFixture f(false);
    f.Harness.SetAutoAnswerOk(true);
    f.Form->OpenReport(dir / "newer.bl3");
    ASSERT_EQ(f.Harness.DialogTexts().size(), 1u);
    EXPECT_NE(f.Harness.DialogTexts()[0].find("TfrxHologramView"), std::string::npos) << f.Harness.DialogTexts()[0];
    auto* title = dynamic_cast<TfrxMemoView*>(f.Find("TitleMemo"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Memo()->Strings(0), "XXX医院门诊收费结算收据");
    EXPECT_NE(f.Find("Memo3"), nullptr);
    EXPECT_EQ(f.Find("Holo1"), nullptr);
    EXPECT_EQ(f.Report->FileName(), dir / "newer.bl3");
    EXPECT_EQ(f.Form->Page(), f.Report->Pages(0));
    EXPECT_FALSE(f.Form->Modified());
}
}  // namespace

// A report with a password opened with Ctrl+O: a wrong password or 取消 says so and leaves
// the designer on the report it had, by its name and without asking that report's own
// password again, so that a change saved with Ctrl+S goes to that file and the protected
// one stays as it was. The right password opens it.
TEST(DesignerFiles, ARefusedPasswordKeepsTheReportThatWasOpen) {
    TTempDir dir;
    const std::string protectedFile = dir / "pw.bl3", mine = dir / "mine.bl3";
    {
        TfrxReport pw(nullptr);
        frxSmallReport(pw);
        pw.FindObject("TitleMemo")->SetName("ProtectedMemo");
        pw.ReportOptions()->Password = "秘密1";
        pw.SaveToFile(protectedFile);
    }
    const std::string protectedBytes = ReadAll(protectedFile);
    struct {
        const char* What;
        std::optional<std::string> Typed;   // nullopt: 取消
        bool Opens;
    } cases[] = {
        {"a wrong password", std::string("秘密2"), false},
        {"cancelled", std::nullopt, false},
        {"the right password", std::string("秘密1"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TDesignerFixture f;
        // The open report has a password of its own, given once when it was opened.
        f.Report->ReportOptions()->Password = "我的";
        f.Report->SaveToFile(mine);
        auto answer = [&f](std::optional<std::string> Typed) { AnswerPasswordWindow(f.Harness, Typed); };
        answer("我的");
        f.Form->OpenReport(mine);
        ASSERT_EQ(f.Report->FileName(), mine);
        f.Harness.AnswerFile(protectedFile);
        answer(c.Typed);
        H::TypeKey(H::FocusedControl(), 'O', ssCtrl);
        EXPECT_EQ(f.Harness.PendingDrivers(), 0);
        if (c.Opens) {
            EXPECT_EQ(f.Report->FileName(), protectedFile);
            EXPECT_NE(f.Find("ProtectedMemo"), nullptr);
            for (const std::string& t : f.Harness.DialogTexts()) EXPECT_EQ(t.find("密码"), std::string::npos) << t;
            continue;
        }
        EXPECT_EQ(f.Harness.DialogTexts().back(), Res("dsCantLoad") + " " + protectedFile + "：没有输入正确的密码。");
        EXPECT_EQ(f.Report->FileName(), mine);
        EXPECT_EQ(f.Form->Caption(), "Brightline - mine.bl3");
        EXPECT_FALSE(f.Form->Modified());
        ASSERT_NE(f.Find("TitleMemo"), nullptr) << "the report that was open";
        double left = 0;
        ASSERT_NO_FATAL_FAILURE(MoveTitleAndSave(f, left));
        EXPECT_EQ(ReadAll(protectedFile), protectedBytes) << "the protected file is not replaced";
        TfrxReport saved(nullptr);
        answer("我的");
        ASSERT_TRUE(saved.LoadFromFile(mine));
        ASSERT_NE(saved.FindObject("TitleMemo"), nullptr);
        EXPECT_NE(saved.FindObject("TitleMemo")->Left(), left) << "the change went to the open report's file";
        for (const std::string& e : f.Harness.Errors()) ADD_FAILURE() << e;
    }
}

// A report with a password, opened with it: undo and redo bring back the report's own
// states without asking the password again (a 取消 there emptied the report).
TEST(DesignerFiles, UndoInAReportWithAPasswordAsksNothing) {
    TTempDir dir;
    const std::string file = dir / "pw.bl3";
    {
        TfrxReport pw(nullptr);
        frxSmallReport(pw);
        pw.ReportOptions()->Password = "秘密";
        pw.SaveToFile(file);
    }
    TDesignerFixture f(false);
    f.Harness.OnModal("TfrxPasswordForm", [](TCustomForm& F) {
        auto* edit = dynamic_cast<TWinControl*>(F.FindComponent("PasswordE"));
        H::Click(edit);
        H::TypeText(edit, "秘密");
        H::Click(dynamic_cast<TControl*>(F.FindComponent("OkB")));
    });
    f.Form->OpenReport(file);
    ASSERT_NE(f.Find("TitleMemo"), nullptr);
    const double left = f.Find("TitleMemo")->Left();
    H::Click(f.Form->Workspace, f.At("TitleMemo"));
    H::TypeKey(f.Form->Workspace, VK_RIGHT, ssCtrl);
    ASSERT_NE(f.Find("TitleMemo")->Left(), left);
    H::TypeKey(H::FocusedControl(), 'Z', ssCtrl);
    ASSERT_NE(f.Find("TitleMemo"), nullptr) << "the report is still there";
    EXPECT_EQ(f.Find("TitleMemo")->Left(), left);
    H::TypeKey(H::FocusedControl(), 'Y', ssCtrl);
    ASSERT_NE(f.Find("TitleMemo"), nullptr);
    EXPECT_NE(f.Find("TitleMemo")->Left(), left);
    EXPECT_EQ(f.Report->ReportOptions()->Password, "秘密");
    EXPECT_EQ(f.Harness.Errors(), std::vector<std::string>{}) << "no password window after the open";
}

namespace {
// The message boxes shown since the harness's list was last cleared.
std::vector<std::string> MessageTexts(const TUiTestHarness& Harness) {
    std::vector<std::string> out;
    for (const TDialogRequest& r : Harness.Dialogs())
        if (r.Kind != TDialogKind::OpenFile && r.Kind != TDialogKind::SaveFile) out.push_back(r.Text);
    return out;
}

// Files that are no report the designer can open, chosen with Ctrl+O (打开) or from the
// recent files: a prepared report the preview saved, another XML document, a compressed
// report, an empty file, a binary file, a missing file. Each is named with the reason in
// one message; the report that was open stays, with its objects, its name and caption, the
// recent files stay as they were, and Ctrl+S after a change saves that report to its own
// file, never over the one that did not load.
TEST(DesignerFiles, AFileThatIsNoReportIsNeverTakenForTheOpenOne) {
    TTempDir dir;
    const std::string bp3 = dir / "receipts.bp3";
    std::string bp3Bytes;
    {
        TfrxReport prepared(nullptr);
        frxSmallReport(prepared);
        prepared.EngineOptions()->SilentMode = true;
        ASSERT_TRUE(prepared.PrepareReport());
        ASSERT_GT(prepared.PreviewPages()->Count(), 0);
        prepared.PreviewPages()->SaveToFile(bp3);
        bp3Bytes = ReadAll(bp3);
    }
    std::string binary;
    for (int i = 0; i < 300; ++i) binary += static_cast<char>((i * 37 + 11) % 256);
    const struct {
        const char* What;
        std::string Name;
        std::optional<std::string> Bytes;   // nullopt: the file is missing
        const char* Says;
    } cases[] = {
        {"a prepared report of the preview", bp3, bp3Bytes, "预览窗口保存的报表页文件"},
        {"another XML document", dir / "build.xml", "<?xml version=\"1.0\"?>\n<project><target name=\"all\"/></project>",
         "“project”"},
        {"a compressed report", dir / "packed.bl3", std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03\xb3\xb1", 12),
         "压缩"},
        {"an empty file", dir / "empty.bl3", std::string(), "文件是空的"},
        {"a binary file", dir / "picture.bl3", binary, "文件格式无效"},
        {"a missing file", dir / "gone.bl3", std::nullopt, "文件不存在"},
    };
    for (const auto& c : cases) {
        for (const bool recent : {false, true}) {
            SCOPED_TRACE(std::string(c.What) + (recent ? ", from the recent files" : ", with 打开"));
            TDesignerFixture f;
            const std::string mine = dir / "mine.bl3";
            f.Report->SaveToFile(mine);
            std::error_code ec;
            if (recent) {
                // Listed when it was still a report: replaced since, or gone.
                f.Report->SaveToFile(c.Name);
                f.Form->OpenReport(c.Name, true);
                ASSERT_EQ(f.Report->FileName(), c.Name);
            }
            if (c.Bytes) Write(c.Name, *c.Bytes);
            else fs::remove(c.Name, ec);
            f.Form->OpenReport(mine, true);
            ASSERT_EQ(f.Report->FileName(), mine);
            const std::vector<std::string> menu = RecentMenu(*f.Form);
            const bool exists = FileExists(c.Name);
            const std::string bytes = exists ? ReadAll(c.Name) : std::string();
            f.Harness.ClearDialogs();
            // The message comes over the report that was open, already back on the page.
            bool backUnderTheMessage = false;
            auto message = [&](const TDialogRequest&) {
                backUnderTheMessage = f.Find("TitleMemo") && f.Form->Page() == f.Report->Pages(0);
                TDialogAnswer ok;
                ok.Result = IDOK;
                return ok;
            };
            if (recent) {
                ASSERT_EQ(menu.size(), 2u);
                ASSERT_EQ(menu[1], c.Name);
                f.Harness.Answer(message);
                H::ClickMenuItem(f.Form->FileMenu->Items(f.Form->FileMenu->IndexOf(f.Form->SepMI11) + 2));
            } else {
                f.Harness.AnswerFile(c.Name);
                f.Harness.Answer(message);
                H::TypeKey(H::FocusedControl(), 'O', ssCtrl);
            }
            EXPECT_TRUE(backUnderTheMessage);
            EXPECT_EQ(f.Harness.PendingDrivers(), 0);
            const std::vector<std::string> told = MessageTexts(f.Harness);
            ASSERT_EQ(told.size(), 1u) << (told.empty() ? "" : told[0]);
            const std::string head = Res("dsCantLoad") + " " + c.Name + "：";
            EXPECT_EQ(told[0].substr(0, head.size()), head) << told[0];
            EXPECT_NE(told[0].find(c.Says), std::string::npos) << told[0];
            EXPECT_EQ(told[0].find("Invalid"), std::string::npos) << told[0];
            // The report that was open, as it was.
            EXPECT_EQ(f.Report->FileName(), mine);
            EXPECT_EQ(f.Form->Caption(), "Brightline - mine.bl3");
            EXPECT_FALSE(f.Form->Modified());
            EXPECT_EQ(RecentMenu(*f.Form), menu);
            ASSERT_NE(f.Find("TitleMemo"), nullptr);
            ASSERT_NE(f.Form->Page(), nullptr);
            // One change, Ctrl+S: the open report's file takes it, the other stays.
            double left = 0;
            ASSERT_NO_FATAL_FAILURE(MoveTitleAndSave(f, left));
            EXPECT_EQ(FileExists(c.Name), exists);
            if (exists) {
                EXPECT_EQ(ReadAll(c.Name), bytes) << "the file that did not load is not written over";
            }
            TfrxReport saved(nullptr);
            ASSERT_TRUE(saved.LoadFromFile(mine));
            ASSERT_NE(saved.FindObject("TitleMemo"), nullptr);
            EXPECT_NE(saved.FindObject("TitleMemo")->Left(), left);
            for (const std::string& e : f.Harness.Errors()) ADD_FAILURE() << e;
        }
    }
}
}  // namespace
