// The receipt print prompt: the amount in capitals, the category sums of a saved receipt,
// the report variables, the installation's template and the title, driven headless
// through the charging window's real save.
#include "OtherProgram.h"
#include "PreviewCapture.h"
#include "app/database/ClinicDatabase.h"
#include "app/forms/BackupForm.h"
#include "app/forms/ChargeForm.h"
#include "app/forms/ClinicForms.h"
#include "app/forms/DataModule.h"
#include "app/forms/MainForm.h"
#include "app/forms/PrintForm.h"
#include "app/forms/StartChargeForm.h"
#include "app/forms/Startup.h"
#include "designer/dialogs/ReportEditor.h"
#include "preview/FlatCombo.h"
#include "preview/PrintDialog.h"
#include "preview/PreviewForm.h"
#include "designer/editors/MemoEditor.h"
#include "designer/window/DesignerForm.h"
#include "designer/workspace/PageWorkspace.h"
#include "platform/db/ADODB.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Settings.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/UiTest.h"
#include "report/Bands.h"
#include "report/MemoView.h"
#include "report/Pages.h"
#include "report/PasswordForm.h"
#include "report/Printer.h"
#include "report/Report.h"
#include "report/ReportServices.h"
#include "report/TemplateCheck.h"
#include "report/Variables.h"
#include "platform/graphics/Metafile.h"
#include "tests/graphics/TextReference.h"
#include "tests/report/PasswordAnswer.h"
#include "tests/report/TestPrintServer.h"
#include "tests/rtl/FileMode.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdlib.h>

#include <filesystem>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using H = TUiTestHarness;

struct TCapitalCase {
    double Amount;
    const char* Text;
};

TEST(AmountToCapital, Table) {
    const TCapitalCase cases[] = {
        {0.01, "元零壹分"},
        {0.05, "元零伍分"},
        {10, "壹拾元整"},
        {10.5, "壹拾元零伍角整"},
        {123.45, "壹佰贰拾叁元肆角伍分"},
        {100000, "壹拾万元整"},
        {1000000, "壹佰万元整"},
        {100000000, "壹亿元整"},
        {100010000, "壹亿零壹万元整"},
        {1234567.89, "壹佰贰拾叁万肆仟伍佰陆拾柒元捌角玖分"},
        {1001.01, "壹仟零壹元零壹分"},
        {20.3, "贰拾元零叁角整"},
        // Outside what the conversion writes: nothing.
        {0, ""},
        {-10, ""},
        {1.234, ""},
        {1e18, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(AmountToCapital(c.Amount), c.Text) << c.Amount;
}

std::string Joined(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& x : v) s += x + "\n";
    return s;
}

// The clinic's windows in a fresh working directory with its database, a patient, a
// doctor and items of four categories; receipts are charged through the charging window.
class ReceiptPrompt : public ::testing::Test {
protected:
    void SetUp() override {
        FOldDir = fs::current_path();
        std::string pattern = (fs::temp_directory_path() / "receipt-prompt-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        FDir = pattern;
        fs::current_path(FDir);
        harness = std::make_unique<TUiTestHarness>();
        harness->SetClock([] { return EncodeDate(2024, 3, 7) + 0.4; });
        ASSERT_TRUE(CreateClinicWindows()) << Joined(harness->DialogTexts());
        ASSERT_NE(printform, nullptr);
        for (int tag : {11, 14, 21, 22, 35, 62, 63}) wqtdglzjmform->EnableActionByTag(tag);
        sfform->Edit12->SetText("tulvo");
        sfform->RetryPolicy.Pause = [](unsigned) {};
        Exec("insert into tb_brzl (id,姓名,拼音码,年龄,电话,地址,性别) values (1,'张三','ZS','30','','东街','男')");
        Exec("update tb_brbh set brbh=1");
        Exec("insert into tb_doctor (姓名,拼音码,性别,科室) values ('李四','LS','男','内科')");
        AddItem("检查项目", "检查费", "血常规", "XCG", 15.5);
        AddItem("药品项目", "西药费", "阿莫西林", "AMXL", 12.5);
        AddItem("药品项目", "西药费", "布洛芬", "BLF", 3.333);
        AddItem("检查项目", "其它费", "挂号", "GH", 1);
        AddItem("检查项目", "材料费", "纱布", "SB", 2);
    }

    void TearDown() override {
        EXPECT_TRUE(harness->Errors().empty()) << Joined(harness->Errors());
        EXPECT_EQ(harness->PendingDrivers(), 0);
        DestroyClinicForms();
        harness.reset();
        SetClock(nullptr);
        fs::current_path(FOldDir);
        std::error_code ec;
        fs::remove_all(FDir, ec);
    }

    static void Exec(const std::string& sql) {
        TADOQuery q(nullptr);
        q.SetConnection(datamoduleform->ADOConnection1);
        q.SQL()->SetText(sql);
        q.ExecSQL();
    }
    static void AddItem(const char* kind, const char* type, const char* name, const char* code, double price) {
        const bool drug = std::string(kind) == "药品项目";
        Exec(std::string("insert into tb_yp (项目种类,项目类型,项目名称,拼音码,规格,单位,进价,单价,库存数量,进价金额,"
                         "销价金额,库存下限,药品产地) values ('") +
             kind + "','" + type + "','" + name + "','" + code + "','10片','盒'," + (drug ? "1" : "null") + "," +
             std::to_string(price) + "," + (drug ? "100,100,100,1" : "null,null,null,null") + ",'本地')");
    }
    static void Enter(TWinControl* field, const std::string& text) {
        if (!text.empty()) H::TypeText(field, text);
        H::TypeKey(field, VK_RETURN);
    }
    static void InstallTemplate() {
        fs::copy_file(ROVE_RECEIPT_TEMPLATE, fs::current_path() / kReceiptTemplateFile);
    }

    // Charges the lines (code, quantity) through the charging window for the patient of the
    // look-up code; the print prompt comes up modally after the save and Driver works it.
    void Charge(const std::vector<std::pair<std::string, std::string>>& lines,
                std::function<void(Tprintform&)> Driver, const std::string& Received = {},
                const std::string& Patient = "ZS") {
        sfform->Show();
        H::ProcessMessages();
        Enter(sfform->Edit1, Patient);
        Enter(sfform->Edit3, "LS");
        for (const auto& [code, quantity] : lines) {
            Enter(sfform->Edit5, code);
            Enter(sfform->Edit8, quantity);
        }
        harness->OnModal("Tsftsform", [](TCustomForm& f) { H::Click(dynamic_cast<Tsftsform&>(f).Button1); });
        H::TypeKey(sfform->Edit5, VK_RETURN);
        if (!Received.empty()) {
            // The amount proposed is typed over with what the patient paid.
            for (size_t i = sfform->Edit10->Text().size(); i > 0; --i) H::TypeKey(sfform->Edit10, VK_BACK);
            H::TypeText(sfform->Edit10, Received);
        }
        harness->OnModal("Tprintform", [this, Driver](TCustomForm& f) {
            auto& prompt = dynamic_cast<Tprintform&>(f);
            Shown.push_back(prompt.Label2->Caption());
            Driver(prompt);
        });
        H::TypeKey(sfform->Edit10, VK_RETURN);
    }

    // Charges the lines and previews the receipt from the prompt ("预览", "确定"); what the
    // preview showed.
    TPreviewCapture PreviewReceipt(const std::vector<std::pair<std::string, std::string>>& lines,
                                   const std::string& Received = {}) {
        TPreviewCapture capture;
        Charge(lines, [&](Tprintform& p) {
            CapturePreview(*harness, capture);
            H::Click(p.RadioButton2);
            H::Click(p.Button1);
        }, Received);
        return capture;
    }

    // Charges the lines and opens the receipt template from the prompt ("设计", "确定"), then
    // closes the prompt ("取消") once the designer is done.
    void DesignReceipt(const std::vector<std::pair<std::string, std::string>>& lines) {
        Charge(lines, [](Tprintform& p) {
            H::Click(p.RadioButton3);
            H::Click(p.Button1);
            H::Click(p.Button2);
        });
    }

    static std::string Var(Tprintform& p, const char* name) {
        return p.frxReport1->Variables()->Variables(name).AsString();
    }
    static int TitleCount(TfrxReport& r) {
        int n = 0;
        for (int i = 0; i < r.PagesCount(); ++i) {
            
            for (TfrxComponent* c : r.Pages(i)->AllObjects())
                if (c->Name() == kReceiptTitleName) ++n;
        }
        return n;
    }

    std::unique_ptr<TUiTestHarness> harness;
    std::vector<std::string> Shown;

private:
    fs::path FOldDir;
    fs::path FDir;
};

// A saved receipt: the prompt gets its number, sums its lines per category (other types
// in none), sets dx and the ten variables, loads the template and adds one title on the
// page header; "取消" closes without output and clears the number.
TEST_F(ReceiptPrompt, SumsVariablesTemplateAndTitle) {
    InstallTemplate();
    Charge({{"XCG", "2"}, {"AMXL", "1"}, {"BLF", "3"}, {"GH", "1"}, {"SB", "1"}}, [](Tprintform& p) {
        const std::array<double, kFeeCategories.size()> expected = {22.5, 0, 0, 0, 31, 0, 0, 0, 0, 1};
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_DOUBLE_EQ(p.Sums()[i].ToDouble(), expected[i]) << kFeeCategories[i].Name;
        EXPECT_TRUE(p.LoadReceipt());
        // 31 + 22.5 + 1 + 2 = 56.50 (布洛芬 3 x 3.333 = 9.999 goes in as 10.00)
        EXPECT_EQ(p.frxReport1->Calc("dx").AsString(), "伍拾陆元伍角整");
        EXPECT_EQ(Var(p, "aa"), "22.5");
        EXPECT_EQ(Var(p, "ee"), "31");
        EXPECT_EQ(Var(p, "kk"), "1");
        EXPECT_EQ(Var(p, "ff"), "0");
        ASSERT_NE(p.frxReport1->FindObject("MasterData1"), nullptr);
        auto* title = dynamic_cast<TfrxMemoView*>(p.frxReport1->FindObject(kReceiptTitleName));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->Parent(), p.frxReport1->FindObject("PageHeader1"));
        EXPECT_EQ(title->Memo()->Strings(0), kReceiptTitle);
        // Loading again (a second "确定") still gives one title.
        EXPECT_TRUE(p.LoadReceipt());
        EXPECT_EQ(TitleCount(*p.frxReport1), 1);
        H::Click(p.Button2);
    });
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0], "240307001");
    EXPECT_EQ(printform->Label2->Caption(), "");
    EXPECT_EQ(printform->Sums(), ReceiptCategorySums(*datamoduleform->ADOConnection1, Shown[0]));
}
// Internal accounting: a receipt with nothing due prints without the amount in capitals.
// Without a template file the report is empty and no title is added; "设计" keeps the
// window open (nothing happens without a designer in the program).
// What the designer below was opened on.
struct TDesignerSeen {
    TfrxReport* Report = nullptr;
    bool Preview = true;
    bool Template = false;   // the installation's template is loaded
    bool Title = false;      // the printed title was added
    std::string dx;
};

// A designer that notes what it was opened on and closes at once.
class TNotingDesigner : public TfrxCustomDesigner {
public:
    static inline TDesignerSeen Seen;
    TNotingDesigner(TComponent* AOwner, TfrxReport* AReport, bool APreviewDesigner)
        : TfrxCustomDesigner(AOwner, AReport, APreviewDesigner) {
        Seen.Report = AReport;
        Seen.Preview = APreviewDesigner;
        Seen.Template = AReport->FindObject("MasterData1") != nullptr;
        Seen.Title = AReport->FindObject(kReceiptTitleName) != nullptr;
        Seen.dx = AReport->Calc("dx").AsString();
        ModalFinished = true;
    }
    std::vector<std::string> GetCode() override { return {}; }
    std::string InsertExpression(const std::string& Expr) override { return Expr; }
    void Lock() override {}
    void ReloadPages(int) override {}
    void ReloadReport() override {}
    void UpdateDataTree() override {}
    void UpdatePage() override {}
};

// Installs the noting designer for one test.
struct TNotingDesignerScope {
    TfrxDesignerClass Saved = frxDesignerClass();
    TNotingDesignerScope() {
        frxDesignerClass() = [](TComponent* owner, TfrxReport* report, bool preview) -> TfrxCustomDesigner* {
            return new TNotingDesigner(owner, report, preview);
        };
        TNotingDesigner::Seen = {};
    }
    ~TNotingDesignerScope() { frxDesignerClass() = Saved; }
};

// The program's own designer for the "设计" of one test: once its window runs its loop, the
// steps work it as a user does. The settings go to the working folder meanwhile; the
// designer class and the settings folder are put back when the scope ends.
struct TDesignerSteps {
    using TSteps = std::function<void(TfrxDesignerForm&, TfrxReport&)>;
    std::string Settings = SettingsDirectory();
    TfrxDesignerClass Installed = frxDesignerClass();
    TSteps Steps;
    bool Ran = false;

    explicit TDesignerSteps(TSteps S) : Steps(std::move(S)) {
        SetSettingsDirectory(fs::current_path().string());
        frxDesignerClass() = [this](TComponent* Owner, TfrxReport* Report, bool Preview) {
            TfrxCustomDesigner* made = Installed(Owner, Report, Preview);
            auto* d = dynamic_cast<TfrxDesignerForm*>(made);
            if (!d) return made;
            auto* timer = new TTimer(d);
            timer->SetInterval(1);
            timer->OnTimer = [this, d, timer, Report](TObject*) {
                timer->SetEnabled(false);
                Ran = true;
                Steps(*d, *Report);
            };
            return made;
        };
    }
    ~TDesignerSteps() {
        frxDesignerClass() = Installed;
        SetSettingsDirectory(Settings);
    }
    TDesignerSteps(const TDesignerSteps&) = delete;
    TDesignerSteps& operator=(const TDesignerSteps&) = delete;
};

// Internal accounting: a receipt with nothing due prints without the amount in capitals.
// A working folder without a template gets the built-in model receipt (125 x 120 mm, the
// ten categories in a ruled table) written there as rove.bl3: the receipt is made on it,
// with its title, and "设计" opens it.
TEST_F(ReceiptPrompt, NothingDueOnTheBuiltInModelReceipt) {
    TNotingDesignerScope designer;
    ASSERT_FALSE(fs::exists(kReceiptTemplateFile));
    Charge({{"GH", "1"}}, [](Tprintform& p) {
        Exec("update tb_sf set 应收金额=0");
        p.FormShow(&p);
        EXPECT_TRUE(p.LoadReceipt());
        EXPECT_EQ(ReadFileBytes(kReceiptTemplateFile), p.ModelTemplate());
        EXPECT_EQ(p.frxReport1->Calc("dx").AsString(), "");
        EXPECT_EQ(Var(p, "kk"), "1");
        ASSERT_EQ(p.frxReport1->PagesCount(), 1);
        auto* page = dynamic_cast<TfrxReportPage*>(p.frxReport1->Pages(0));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->PaperWidth(), 125);
        EXPECT_EQ(page->PaperHeight(), 120);
        EXPECT_EQ(page->LeftMargin, 10);
        EXPECT_EQ(page->TopMargin, 10);
        auto* title = dynamic_cast<TfrxMemoView*>(p.frxReport1->FindObject(kReceiptTitleName));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->Parent(), p.frxReport1->FindObject("PageHeader1"));
        p.RadioButton3->SetChecked(true);
        H::Click(p.Button1);
        EXPECT_TRUE(p.Showing());
        H::Click(p.Button2);
    });
    EXPECT_EQ(Shown.size(), 1u);
    EXPECT_TRUE(harness->DialogTexts().empty()) << Joined(harness->DialogTexts());
    // The designer gets the model receipt (the installation's template has a line band).
    EXPECT_NE(TNotingDesigner::Seen.Report, nullptr);
    EXPECT_FALSE(TNotingDesigner::Seen.Template);
    EXPECT_TRUE(TNotingDesigner::Seen.Title);
}

// The model receipt previewed: the header fields, each category beside its sum, the total
// and the capitals, the cashier and the two notes.
TEST_F(ReceiptPrompt, TheModelReceiptPrintsTheCategories) {
    if (!frxEngineClass()) GTEST_SKIP() << "no layout engine is registered in this build";
    const TPreviewCapture capture = PreviewReceipt({{"XCG", "2"}, {"AMXL", "1"}});
    ASSERT_TRUE(capture.Shown);
    ASSERT_EQ(capture.Pages.size(), 1u);
    for (const char* t : {"NO:240307001", kReceiptTitle, "姓名：张三", "性别：男", "年龄：30", "合计：43.5",
                          "大写：肆拾叁元伍角整", "收费员：tulvo", "（票据中项目名称内容可以根据用户要求定制修改）",
                          "（票据可改为显示药名、规格、单价、数量等明细打印）"})
        EXPECT_TRUE(capture.Has(t)) << t << "\n" << capture.Dump();
    EXPECT_TRUE(capture.HasRow({"项  目", "金额（元）", "项  目", "金额（元）"})) << capture.Dump();
    EXPECT_TRUE(capture.HasRow({"西药费", "12.5"})) << capture.Dump();
    EXPECT_TRUE(capture.HasRow({"检查费", "31"})) << capture.Dump();
    EXPECT_TRUE(capture.HasRow({"其它", "0"})) << capture.Dump();
    // Every memo of the model shows whole (the title is the prompt's own, added on top).
    std::vector<std::string> cut = capture.CutOff();
    cut.erase(std::remove(cut.begin(), cut.end(), kReceiptTitle), cut.end());
    EXPECT_EQ(cut, std::vector<std::string>{});
    EXPECT_TRUE(fs::exists(kReceiptTemplateFile));
    // The pages went with the preview: the next "确定" prepares anew.
    EXPECT_EQ(printform->frxReport1->PreviewPages()->Count(), 0);
}

// A template with a memo of megabytes, previewed from the prompt twice: the receipt shows
// the memo whole each time, and once the preview is closed neither the pages nor the
// template read for the receipt are held (the next "确定" reads the file again).
TEST_F(ReceiptPrompt, AHugeMemoPreviewedAndClosedLeavesNothingHeld) {
    if (!frxEngineClass()) GTEST_SKIP() << "no layout engine is registered in this build";
    std::string huge;
    for (int i = 0; huge.size() <= (size_t{1} << 20) + 100; ++i)
        huge += "第" + std::to_string(i) + "行 收费项目说明：西药费 检查费 12.50\r\n";
    huge.resize(huge.size() - 2);
    {
        TfrxReport t(nullptr);
        ASSERT_TRUE(t.LoadFromFile(ROVE_RECEIPT_TEMPLATE));
        auto* header = t.FindObject("PageHeader1");
        ASSERT_NE(header, nullptr);
        auto* memo = new TfrxMemoView(header);
        memo->SetName("MemoHuge");
        memo->SetBounds(0, 62, 400, 18);
        memo->SetText(huge);
        t.SaveToFile(kReceiptTemplateFile);
    }
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("preview " + std::to_string(round + 1));
        const TPreviewCapture capture = PreviewReceipt({{"XCG", "1"}});
        ASSERT_TRUE(capture.Shown);
        EXPECT_TRUE(capture.Has(huge)) << "the huge memo is not on the receipt";
        EXPECT_FALSE(printform->Showing());
        EXPECT_EQ(printform->frxReport1->PreviewPages()->Count(), 0);
        EXPECT_EQ(printform->frxReport1->FindObject("MemoHuge"), nullptr) << "the template is still held";
        EXPECT_TRUE(harness->DialogTexts().empty()) << Joined(harness->DialogTexts());
    }
}

// Text that is no number, typed into the preview's zoom box and its page box, is refused in
// an error box that carries the program's Chinese caption, as every box of the program does
// where no caption of its own is given (not the file name of the program).
TEST_F(ReceiptPrompt, ThePreviewsRefusalsCarryTheProgramsCaption) {
    if (!frxEngineClass()) GTEST_SKIP() << "no layout engine is registered in this build";
    TPreviewCapture capture;
    std::vector<std::string> texts, captions;
    Charge({{"XCG", "2"}}, [&](Tprintform& p) {
        CapturePreview(*harness, capture, [&] {
            TfrxPreviewForm* form = nullptr;
            for (int i = 0; i < Screen->FormCount() && !form; ++i) form = dynamic_cast<TfrxPreviewForm*>(Screen->Forms(i));
            ASSERT_NE(form, nullptr);
            harness->ClearDialogs();
            for (TWinControl* box : {static_cast<TWinControl*>(form->ZoomCB), static_cast<TWinControl*>(form->PageE)}) {
                H::Click(box, TPoint{8, box->ClientHeight() / 2});
                TWinControl* focused = H::FocusedControl();
                ASSERT_NE(focused, nullptr);
                H::TypeKey(focused, 'A', ssCtrl);
                H::TypeText(focused, "abc");
                H::TypeKey(focused, VK_RETURN);
                H::ElapseTime(10);
            }
            texts = harness->DialogTexts();
            captions = harness->DialogCaptions();
        });
        H::Click(p.RadioButton2);
        H::Click(p.Button1);
    });
    ASSERT_TRUE(capture.Shown);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0].find("abc"), std::string::npos) << texts[0];
    EXPECT_NE(texts[1].find("abc"), std::string::npos) << texts[1];
    EXPECT_EQ(captions, (std::vector<std::string>{kClinicTitle, kClinicTitle}));
}

// Due 49.20, paid with 50: the change the receipt shows is 0.8, not a double's noise.
TEST_F(ReceiptPrompt, TheChangeOfFiftyForFortyNineTwentyPrintsAsPointEight) {
    if (!frxEngineClass()) GTEST_SKIP() << "no layout engine is registered in this build";
    InstallTemplate();
    AddItem("检查项目", "检查费", "彩超", "CC", 49.2);
    const TPreviewCapture capture = PreviewReceipt({{"CC", "1"}}, "50");
    ASSERT_TRUE(capture.Shown);
    for (const char* t : {"合计：49.2", "实收：50", "找零：0.8", "大写：肆拾玖元贰角整"})
        EXPECT_TRUE(capture.Has(t)) << t << "\n" << capture.Dump();
    EXPECT_TRUE(capture.HasRow({"检查费", "49.2"})) << capture.Dump();
}

// "设计" opens the program's designer, whichever the start-up installed, on the template
// with the printed title (for the clinic to put its name there) and the receipt's
// variables; the prompt stays open.
TEST_F(ReceiptPrompt, DesignOpensTheDesignerOnTheTemplate) {
    InstallTemplate();
    TNotingDesignerScope designer;
    Charge({{"XCG", "2"}}, [](Tprintform& p) {
        p.RadioButton3->SetChecked(true);
        H::Click(p.Button1);
        EXPECT_TRUE(p.Showing());
        H::Click(p.Button2);
    });
    EXPECT_EQ(TNotingDesigner::Seen.Report, printform->frxReport1);
    EXPECT_FALSE(TNotingDesigner::Seen.Preview);
    EXPECT_TRUE(TNotingDesigner::Seen.Template);
    EXPECT_TRUE(TNotingDesigner::Seen.Title);
    EXPECT_EQ(TNotingDesigner::Seen.dx, "叁拾壹元整");
}

// The template opened again in the designer that "设计" opened, by 打开 (Ctrl+O) and by its
// recent-file item: each time the report is the one "设计" gave, with the receipt's title
// and variables, so that its preview (Ctrl+P) shows the amount in capitals and the title,
// and a change saved with Ctrl+S keeps the title in the file.
TEST_F(ReceiptPrompt, TheTemplateReopenedInTheDesignerKeepsTheReceiptsVariablesAndTitle) {
    if (!frxEngineClass()) GTEST_SKIP() << "no layout engine is registered in this build";
    InstallTemplate();
    const std::string templateFile = (fs::current_path() / kReceiptTemplateFile).string();
    std::vector<std::string> roads;
    auto steps = [&](TfrxDesignerForm& d, TfrxReport& Report) {
        auto previewShows = [&](const std::string& Road) {
            TPreviewCapture capture;
            CapturePreview(*harness, capture);
            H::TypeKey(H::FocusedControl(), 'P', ssCtrl);
            ASSERT_TRUE(capture.Shown) << Road;
            EXPECT_TRUE(capture.Has("大写：叁拾壹元整")) << Road << "\n" << capture.Dump();
            EXPECT_TRUE(capture.Has(kReceiptTitle)) << Road << "\n" << capture.Dump();
            roads.push_back(Road);
        };
        previewShows("设计");
        // 打开 with the open dialog.
        harness->AnswerFile(templateFile);
        H::TypeKey(H::FocusedControl(), 'O', ssCtrl);
        previewShows("打开");
        // The recent-file item of the template.
        const int recent = d.FileMenu->IndexOf(d.SepMI11) + 1;
        ASSERT_EQ(d.FileMenu->Items(recent)->Caption(), templateFile);
        H::ClickMenuItem(d.FileMenu->Items(recent));
        previewShows("recent file");
        // The title moved one step to the right, then saved.
        auto* title = dynamic_cast<TfrxMemoView*>(Report.FindObject(kReceiptTitleName));
        ASSERT_NE(title, nullptr);
        H::Click(d.Workspace, TPoint{static_cast<int>((title->AbsLeft() + 5) * d.Scale()),
                                     static_cast<int>((title->AbsTop() + 5) * d.Scale())});
        H::TypeKey(d.Workspace, VK_RIGHT, ssCtrl);
        ASSERT_TRUE(d.Modified());
        H::TypeKey(H::FocusedControl(), 'S', ssCtrl);
        EXPECT_FALSE(d.Modified());
    };
    TDesignerSteps designer([&](TfrxDesignerForm& d, TfrxReport& Report) {
        steps(d, Report);
        // However the steps ended, the designer closes (unsaved changes left unsaved).
        if (d.Modified()) harness->AnswerMessage(IDNO);
        H::ClickMenuItem(dynamic_cast<TMenuItem*>(d.FindComponent("ExitMI")));
    });
    DesignReceipt({{"XCG", "2"}});
    ASSERT_TRUE(designer.Ran);
    EXPECT_EQ(roads, (std::vector<std::string>{"设计", "打开", "recent file"}));
    EXPECT_NE(ReadFileBytes(kReceiptTemplateFile).find(std::string("Name=\"") + kReceiptTitleName + "\""), std::string::npos)
        << "the saved template keeps its title";
    // Opened outside that designer, the file is left to itself.
    EXPECT_FALSE(printform->frxReport1->OnFileLoaded);
}

// The prompt answered from the keyboard, as a clerk does: the focus starts on "打印", the
// arrows move the choice to "设计" and Enter opens the designer with the prompt left open,
// back at "打印" once the designer is done; one on to "预览", Enter shows the receipt and
// closes the prompt.
TEST_F(ReceiptPrompt, TheArrowKeysChooseAndEnterTakesTheChoice) {
    InstallTemplate();
    TNotingDesignerScope designer;
    TPreviewCapture capture;
    Charge({{"XCG", "2"}}, [&](Tprintform& p) {
        ASSERT_EQ(H::FocusedControl(), p.RadioButton1);
        H::TypeKey(p.RadioButton1, VK_RIGHT);
        EXPECT_TRUE(p.RadioButton2->Checked());
        H::TypeKey(p.RadioButton2, VK_RIGHT);
        EXPECT_TRUE(p.RadioButton3->Checked());
        EXPECT_FALSE(p.RadioButton1->Checked() || p.RadioButton2->Checked());
        H::TypeKey(p.RadioButton3, VK_RETURN);
        EXPECT_EQ(TNotingDesigner::Seen.Report, printform->frxReport1);
        EXPECT_TRUE(p.Showing());
        ASSERT_EQ(H::FocusedControl(), p.RadioButton1);
        EXPECT_TRUE(p.RadioButton1->Checked());
        H::TypeKey(p.RadioButton1, VK_RIGHT);
        EXPECT_TRUE(p.RadioButton2->Checked());
        CapturePreview(*harness, capture);
        H::TypeKey(p.RadioButton2, VK_RETURN);
    });
    EXPECT_FALSE(printform->Showing());
    ASSERT_TRUE(capture.Shown);
    EXPECT_TRUE(capture.Has("NO:" + Shown.at(0))) << capture.Dump();
}

// "打印" where no printer is installed: the report says so and the prompt stays open with
// the receipt, to be printed again or previewed. Where the print service cannot be reached
// it says that instead (it said no printer was installed).
TEST_F(ReceiptPrompt, PrintWithoutAPrinterSaysSoAndKeepsThePrompt) {
    if (!frxEngineClass()) GTEST_SKIP() << "no layout engine is registered in this build";
    InstallTemplate();
    const char* const numbers[] = {"240307001", "240307002"};
    for (size_t i = 0; i < NoPrinterCases().size(); ++i) {
        const TNoPrinterCase& c = NoPrinterCases()[i];
        SCOPED_TRACE(c.What);
        const std::unique_ptr<TTestPrintServer> server = NoPrinter(c);
        ASSERT_FALSE(frxPrinters().HasPhysicalPrinters());
        bool open = false;
        std::string number;
        Charge({{"XCG", "1"}}, [&](Tprintform& p) {
            p.RadioButton1->SetChecked(true);
            H::Click(p.Button1);
            open = p.Showing();
            number = p.Label2->Caption();
            H::Click(p.Button2);
        });
        EXPECT_TRUE(open);
        EXPECT_EQ(number, numbers[i]);
        EXPECT_EQ(harness->DialogTexts(), std::vector<std::string>{"发生一下错误:\r\n" + c.Words + "\r\n"});
        EXPECT_EQ(harness->DialogCaptions(), std::vector<std::string>{"错误"});
        harness->ClearDialogs();
    }
}

// "打印" on a queue of the test's own print server: the receipt reaches the queue as a PDF
// of the receipt's page with its texts and amounts, and the prompt closes.
TEST_F(ReceiptPrompt, PrintReachesTheQueue) {
    if (!frxEngineClass()) GTEST_SKIP() << "no layout engine is registered in this build";
    TTestPrintServer server;
    InstallTemplate();
    bool open = true;
    Charge({{"XCG", "2"}}, [&](Tprintform& p) {
        p.RadioButton1->SetChecked(true);
        H::Click(p.Button1);
        // A printed receipt closes the prompt.
        open = p.ModalResult() == mrNone;
        if (open) H::Click(p.Button2);
    });
    EXPECT_FALSE(open) << Joined(harness->DialogTexts());
    EXPECT_TRUE(harness->DialogTexts().empty()) << Joined(harness->DialogTexts());
    const std::vector<std::string> jobs = server.Received(1);
    ASSERT_EQ(jobs.size(), 1u);
    const TPdfText pdf(jobs.front());
    for (const char* text : {"XXX医院门诊收费结算收据", "NO:240307001", "张三", "血常规", "合计：31", "叁拾壹元整", "检查费                   31"})
        EXPECT_NE(pdf.Text.find(text), std::string::npos) << text << " in\n" << pdf.Text;
    EXPECT_NE(pdf.Info.find("Pages:           1"), std::string::npos) << pdf.Info;
    // The template's page, 125 x 160 mm.
    EXPECT_NE(pdf.Info.find("Page    1 size:  354 x 454 pts"), std::string::npos) << pdf.Info;
}

// The largest amount the program stores and a patient's name as long as the patient window
// takes (20 characters, tb_brzl's 姓名), printed on a queue of the test's own: the receipt's
// PDF holds the capitals and the name whole, on the built-in model receipt and on the
// installation's template; the preview of each shows no memo cut off.
TEST_F(ReceiptPrompt, TheLargestAmountAndALongNamePrintWhole) {
    if (!frxEngineClass()) GTEST_SKIP() << "no layout engine is registered in this build";
    TTestPrintServer server;
    const std::string name = "司马欧阳诸葛上官东方皇甫尉迟公孙长孙慕容";   // 20 characters
    Exec("insert into tb_brzl (id,姓名,拼音码,年龄,电话,地址,性别) values (2,'" + name + "','SMOY','30','','东街','女')");
    AddItem("检查项目", "手术费", "特需手术", "TXSS", 99999999.99);
    const std::string capitals = "大写：玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分";
    for (const bool model : {true, false}) {
        SCOPED_TRACE(model ? "built-in model" : "installation's template");
        if (!model) {
            fs::remove(kReceiptTemplateFile);
            InstallTemplate();
        }
        TPreviewCapture capture;
        Charge({{"TXSS", "1"}}, [&](Tprintform& p) {
            CapturePreview(*harness, capture);
            H::Click(p.RadioButton2);
            H::Click(p.Button1);
        }, {}, "SMOY");
        ASSERT_TRUE(capture.Shown);
        EXPECT_TRUE(capture.Has(capitals)) << capture.Dump();
        EXPECT_TRUE(capture.Has("姓名：" + name)) << capture.Dump();
        std::vector<std::string> cut = capture.CutOff();
        cut.erase(std::remove(cut.begin(), cut.end(), kReceiptTitle), cut.end());
        EXPECT_EQ(cut, std::vector<std::string>{});

        const size_t printed = server.Received(0).size();
        Charge({{"TXSS", "1"}}, [&](Tprintform& p) {
            H::Click(p.RadioButton1);
            H::Click(p.Button1);
            if (p.ModalResult() == mrNone) H::Click(p.Button2);
        }, {}, "SMOY");
        const std::vector<std::string> jobs = server.Received(printed + 1);
        ASSERT_EQ(jobs.size(), printed + 1) << Joined(harness->DialogTexts());
        const TPdfText pdf(jobs.back());
        EXPECT_NE(pdf.Text.find(capitals), std::string::npos) << pdf.Text;
        EXPECT_NE(pdf.Text.find("姓名：" + name), std::string::npos) << pdf.Text;
        EXPECT_NE(pdf.Text.find("99999999.99"), std::string::npos) << pdf.Text;
        EXPECT_NE(pdf.Info.find("Pages:           1"), std::string::npos) << pdf.Info;
    }
}

// "打印" that the print server does not take (stopped, or the queue refusing jobs): the error
// box says so in Chinese, why and what to do, the prompt stays open with the receipt
// (already saved), and "确定" again prints it once the server takes jobs.
TEST_F(ReceiptPrompt, APrintTheServerDoesNotTakeSaysSoAndKeepsThePrompt) {
    if (!frxEngineClass()) GTEST_SKIP() << "no layout engine is registered in this build";
    struct Case {
        const char* What;
        std::function<void(TTestPrintServer&)> Break;
        std::function<void(TTestPrintServer&)> Mend;
        std::string Words;
    };
    const Case cases[] = {
        {"server stopped", [](TTestPrintServer& s) { s.Stop(); }, [](TTestPrintServer& s) { s.Start(); },
         "无法连接打印服务，打印机“TestQ”没有收到这次打印。请启动打印服务（CUPS），并检查本机与打印服务器的连接，"
         "然后再打印。"},
        {"queue refusing", [](TTestPrintServer& s) { s.Reject("纸用完了"); },
         [](TTestPrintServer& s) { s.Accept(); },
         "打印机“TestQ”目前不接受打印作业（纸用完了），这次打印没有送出。请检查打印机，排除问题后在打印服务中"
         "让它重新接受作业，然后再打印。"},
    };
    InstallTemplate();
    int receipts = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TTestPrintServer server;
        bool openAfterFailure = false, openAfterMend = true;
        std::string number;
        c.Break(server);
        Charge({{"XCG", "1"}}, [&](Tprintform& p) {
            p.RadioButton1->SetChecked(true);
            H::Click(p.Button1);
            openAfterFailure = p.Showing() && p.ModalResult() == mrNone;
            number = p.Label2->Caption();
            c.Mend(server);
            H::Click(p.Button1);
            openAfterMend = p.ModalResult() == mrNone;
            if (openAfterMend) H::Click(p.Button2);
        });
        ++receipts;
        EXPECT_TRUE(openAfterFailure);
        EXPECT_FALSE(openAfterMend);
        EXPECT_EQ(harness->DialogTexts(), std::vector<std::string>{"发生一下错误:\r\n" + c.Words + "\r\n"});
        harness->ClearDialogs();
        // The receipt was saved before the print, whatever the print did.
        TADOQuery q(nullptr);
        q.SetConnection(datamoduleform->ADOConnection1);
        q.SQL()->SetText("select count(distinct 票据号) from tb_sf");
        q.Open();
        EXPECT_EQ(q.Fields()[0]->AsInteger(), receipts);
        const std::vector<std::string> jobs = server.Received(1);
        ASSERT_EQ(jobs.size(), 1u) << "the print after the mend reached the queue, the failed one did not";
        EXPECT_NE(TPdfText(jobs.front()).Text.find("NO:" + number), std::string::npos);
    }
}

// The prompt of the next receipt starts as the first one did, whatever answered the last:
// "打印" checked and holding the keyboard, so that the cashier's Enter prints. A click on
// "确定" used to leave the keyboard on "取消" (the run disabled "确定" under it), and the
// next receipt's Enter closed the prompt without a word and without a print; "预览" chosen
// once stayed chosen; Esc did nothing.
TEST_F(ReceiptPrompt, TheNextReceiptsPromptPrintsOnEnterWhateverAnsweredTheLast) {
    if (!frxEngineClass()) GTEST_SKIP() << "no layout engine is registered in this build";
    struct Case {
        const char* What;
        std::function<void(Tprintform&)> Answer;
        bool Prints;
    };
    TPreviewCapture capture;
    const Case cases[] = {
        {"确定 clicked", [](Tprintform& p) { H::Click(p.Button1); }, true},
        {"Tab to 确定, Space", [](Tprintform&) { H::TypeKey(VK_TAB); H::TypeKey(VK_SPACE); }, true},
        {"预览 chosen, 确定 clicked",
         [&](Tprintform& p) {
             CapturePreview(*harness, capture);
             H::Click(p.RadioButton2);
             H::Click(p.Button1);
         },
         false},
        {"Esc", [](Tprintform&) { H::TypeKey(VK_ESCAPE); }, false},
    };
    TTestPrintServer server;
    InstallTemplate();
    size_t jobs = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        bool closed = false;
        Charge({{"XCG", "1"}}, [&](Tprintform& p) {
            c.Answer(p);
            closed = p.ModalResult() != mrNone;
            if (!closed) H::Click(p.Button2);
        });
        EXPECT_TRUE(closed);
        if (c.Prints) ++jobs;
        bool startedOnPrint = false;
        closed = false;
        Charge({{"XCG", "1"}}, [&](Tprintform& p) {
            startedOnPrint = p.RadioButton1->Checked() && H::FocusedControl() == p.RadioButton1;
            H::TypeKey(VK_RETURN);
            closed = p.ModalResult() != mrNone;
            if (!closed) H::Click(p.Button2);
        });
        EXPECT_TRUE(startedOnPrint);
        EXPECT_TRUE(closed);
        ++jobs;
        const std::vector<std::string> received = server.Received(jobs);
        ASSERT_EQ(received.size(), jobs) << Joined(harness->DialogTexts());
        EXPECT_NE(TPdfText(received.back()).Text.find("NO:" + Shown.back()), std::string::npos);
    }
    EXPECT_TRUE(harness->DialogTexts().empty()) << Joined(harness->DialogTexts());
}

// A print the server did not take, started with the mouse: the prompt stays with the
// keyboard on "确定", where the click left it, and the cashier's Enter once the server is
// back prints the receipt (it used to close the prompt through "取消", unprinted). Also when
// the program read its printers while the server was down (its first print of the day, say):
// the print says the service cannot be reached (not "系统未安装打印机") and looks for the
// printers again at the next print, instead of until the program is started anew.
TEST_F(ReceiptPrompt, AFailedPrintStartedWithTheMousePrintsOnEnterOnceTheServerIsBack) {
    if (!frxEngineClass()) GTEST_SKIP() << "no layout engine is registered in this build";
    struct Case {
        const char* What;
        bool PrintersReadWhileDown;
        const char* Said;
    } cases[] = {{"server stopped", false, "无法连接打印服务，打印机“TestQ”没有收到这次打印。"},
                 {"printers read while it was down", true, "无法连接打印服务，找不到打印机。"}};
    InstallTemplate();
    size_t receipts = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TTestPrintServer server;
        server.Stop();
        if (c.PrintersReadWhileDown) frxPrinters().FillPrinters();
        bool open = false, closed = false;
        TWinControl* focused = nullptr;
        Charge({{"XCG", "1"}}, [&](Tprintform& p) {
            H::Click(p.Button1);
            open = p.ModalResult() == mrNone;
            focused = H::FocusedControl();
            server.Start();
            H::TypeKey(VK_RETURN);
            closed = p.ModalResult() != mrNone;
            if (!closed) H::Click(p.Button2);
        });
        ++receipts;
        EXPECT_TRUE(open);
        EXPECT_EQ(focused, printform->Button1);
        EXPECT_TRUE(closed);
        ASSERT_EQ(harness->DialogTexts().size(), 1u) << Joined(harness->DialogTexts());
        EXPECT_NE(harness->DialogTexts().front().find(c.Said), std::string::npos) << harness->DialogTexts().front();
        harness->ClearDialogs();
        const std::vector<std::string> jobs = server.Received(1);
        ASSERT_EQ(jobs.size(), 1u);
        EXPECT_NE(TPdfText(jobs.front()).Text.find("NO:" + Shown.at(receipts - 1)), std::string::npos);
    }
}

// A printer installed while the program runs and made the default is where the next
// receipt prints (the list was read once, and the receipts kept going to the old printer
// until the program was started anew).
TEST_F(ReceiptPrompt, APrinterInstalledWhileTheProgramRunsPrintsTheNextReceipt) {
    if (!frxEngineClass()) GTEST_SKIP() << "no layout engine is registered in this build";
    TTestPrintServer server;
    InstallTemplate();
    auto print = [&] {
        bool closed = false;
        Charge({{"XCG", "1"}}, [&](Tprintform& p) {
            H::TypeKey(VK_RETURN);
            closed = p.ModalResult() != mrNone;
            if (!closed) H::Click(p.Button2);
        });
        return closed;
    };
    ASSERT_TRUE(print()) << Joined(harness->DialogTexts());
    server.AddQueue("Counter2");
    server.MakeDefault("Counter2");
    ASSERT_TRUE(print()) << Joined(harness->DialogTexts());
    EXPECT_EQ(server.JobsTaken(TTestPrintServer::Queue), 1);
    EXPECT_EQ(server.JobsTaken("Counter2"), 1);
    const std::vector<std::string> jobs = server.Received(2);
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_NE(TPdfText(jobs.back()).Text.find("NO:" + Shown.at(1)), std::string::npos);
    EXPECT_TRUE(harness->DialogTexts().empty()) << Joined(harness->DialogTexts());
}

// The preview's print button looks for the printers again as well: read while the server
// was down, they are found once it is back, and the receipt printed from its preview
// reaches the queue (it said "系统未安装打印机" until the program was started anew).
TEST_F(ReceiptPrompt, ThePreviewsPrintFindsThePrintServerBack) {
    if (!frxEngineClass()) GTEST_SKIP() << "no layout engine is registered in this build";
    TTestPrintServer server;
    server.Stop();
    frxPrinters().FillPrinters();
    server.Start();
    InstallTemplate();
    bool dialogShown = false;
    Charge({{"XCG", "1"}}, [&](Tprintform& p) {
        harness->OnModal("TfrxPreviewForm", [&](TCustomForm& f) {
            auto& preview = dynamic_cast<TfrxPreviewForm&>(f);
            H::FireTimer(preview.Preview->Report->Timer());
            harness->OnModal("TfrxPrintDialog", [&](TCustomForm& d) {
                dialogShown = true;
                H::Click(dynamic_cast<TfrxPrintDialog&>(d).OkB);
            });
            H::Click(preview.PrintB);
            H::Click(preview.CancelB);
        });
        H::Click(p.RadioButton2);
        H::Click(p.Button1);
    });
    EXPECT_TRUE(dialogShown);
    EXPECT_TRUE(harness->DialogTexts().empty()) << Joined(harness->DialogTexts());
    const std::vector<std::string> jobs = server.Received(1, dialogShown ? 30 : 1);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_NE(TPdfText(jobs.front()).Text.find("NO:" + Shown.at(0)), std::string::npos);
}

// Whether the control holds the keyboard and is drawn so: its picture differs from the
// one it has while Elsewhere holds the keyboard (which then gives it back).
bool DrawnHoldingTheKeyboard(TWinControl* Control, TWinControl* Elsewhere) {
    if (H::FocusedControl() != Control) return false;
    TBitmap focused, unfocused;
    if (!H::Grab(Control, focused)) return false;
    Elsewhere->SetFocus();
    const bool grabbed = H::Grab(Control, unfocused);
    Control->SetFocus();
    if (!grabbed) return false;
    int differ = 0;
    for (int y = 0; y < focused.Height(); ++y)
        for (int x = 0; x < focused.Width(); ++x) differ += focused.Pixel(x, y) != unfocused.Pixel(x, y);
    return differ > 0;
}

// The keyboard's place shows on the prompt: "打印" holding it is drawn otherwise than
// without it, from the moment the prompt comes up (the platform drew the mark only after a
// Tab of its own, which the window layer never sends).
TEST_F(ReceiptPrompt, TheControlHoldingTheKeyboardShowsIt) {
    InstallTemplate();
    Charge({{"XCG", "1"}}, [&](Tprintform& p) {
        EXPECT_TRUE(DrawnHoldingTheKeyboard(p.RadioButton1, p.Button2)) << "the focused 打印 looks like the unfocused one";
        H::Click(p.Button2);
    });
}

// At every showing of the prompt the keyboard's place is marked, also after prints that
// failed with the server stopped, started with the mouse: "打印" when the prompt comes up,
// "确定" (where the click left the keyboard) once the error box is gone, for the receipt
// whose print failed and for the next ones, whether the prompt was left with 取消 or Esc.
TEST_F(ReceiptPrompt, TheKeyboardsPlaceShowsAtEveryShowingAfterAFailedMousePrint) {
    if (!frxEngineClass()) GTEST_SKIP() << "no layout engine is registered in this build";
    TTestPrintServer server;
    server.Stop();
    InstallTemplate();
    const std::function<void(Tprintform&)> leave[] = {[](Tprintform& p) { H::Click(p.Button2); },
                                                     [](Tprintform&) { H::TypeKey(VK_ESCAPE); }};
    for (const auto& Leave : leave) {
        for (int receipt = 0; receipt < 2; ++receipt) {
            SCOPED_TRACE(receipt);
            bool atShowing = false, afterFailure = false, afterSecondFailure = false;
            Charge({{"XCG", "1"}}, [&](Tprintform& p) {
                atShowing = DrawnHoldingTheKeyboard(p.RadioButton1, p.Button2);
                H::Click(p.Button1);
                afterFailure = p.ModalResult() == mrNone && DrawnHoldingTheKeyboard(p.Button1, p.RadioButton1);
                H::Click(p.Button1);
                afterSecondFailure = p.ModalResult() == mrNone && DrawnHoldingTheKeyboard(p.Button1, p.RadioButton1);
                Leave(p);
            });
            EXPECT_TRUE(atShowing);
            EXPECT_TRUE(afterFailure);
            EXPECT_TRUE(afterSecondFailure);
            EXPECT_EQ(harness->DialogTexts().size(), 2u) << Joined(harness->DialogTexts());
            harness->ClearDialogs();
        }
    }
    server.Start();
    EXPECT_EQ(server.JobsTaken(), 0);
}

// Back from the designer that "设计" opened (by the mouse or by the arrows and Enter, the
// designer left with 退出), the prompt is there for the same receipt at "打印", with the
// keyboard on it and marked: the cashier's Enter prints the receipt on the template just
// designed and closes the prompt (it stayed on "设计", and Enter opened the designer again).
TEST_F(ReceiptPrompt, BackFromTheDesignerEnterPrintsTheReceipt) {
    if (!frxEngineClass()) GTEST_SKIP() << "no layout engine is registered in this build";
    struct Case {
        const char* What;
        std::function<void(Tprintform&)> Design;
    } cases[] = {{"mouse",
                  [](Tprintform& p) {
                      H::Click(p.RadioButton3);
                      H::Click(p.Button1);
                  }},
                 {"keys", [](Tprintform& p) {
                      H::TypeKey(p.RadioButton1, VK_RIGHT);
                      H::TypeKey(p.RadioButton2, VK_RIGHT);
                      H::TypeKey(p.RadioButton3, VK_RETURN);
                  }}};
    TTestPrintServer server;
    InstallTemplate();
    int designed = 0;
    TDesignerSteps designer([&](TfrxDesignerForm& d, TfrxReport&) {
        ++designed;
        H::ClickMenuItem(dynamic_cast<TMenuItem*>(d.FindComponent("ExitMI")));
    });
    size_t receipts = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        designed = 0;
        bool backOnPrint = false, marked = false, closed = false;
        Charge({{"XCG", "1"}}, [&](Tprintform& p) {
            c.Design(p);
            backOnPrint = p.Showing() && p.RadioButton1->Checked() && H::FocusedControl() == p.RadioButton1;
            marked = DrawnHoldingTheKeyboard(p.RadioButton1, p.Button2);
            H::TypeKey(VK_RETURN);
            closed = p.ModalResult() != mrNone;
            if (!closed) H::Click(p.Button2);
        });
        ++receipts;
        EXPECT_EQ(designed, 1);
        EXPECT_TRUE(backOnPrint);
        EXPECT_TRUE(marked);
        EXPECT_TRUE(closed);
        const std::vector<std::string> jobs = server.Received(receipts);
        ASSERT_EQ(jobs.size(), receipts) << Joined(harness->DialogTexts());
        EXPECT_NE(TPdfText(jobs.back()).Text.find("NO:" + Shown.at(receipts - 1)), std::string::npos);
    }
    EXPECT_TRUE(harness->DialogTexts().empty()) << Joined(harness->DialogTexts());
}

// The preview of a receipt whose lines another program holds exclusively (the sqlite3
// shell): the report's error box gives the reason in the clinic's words, not SQLite's; the
// preview once the lock is gone shows the receipt.
TEST_F(ReceiptPrompt, APreviewUnderAnotherProgramsLockSaysTheDatabaseIsInUse) {
    if (!frxEngineClass()) GTEST_SKIP() << "no layout engine is registered in this build";
    InstallTemplate();
    int pages = -1;
    Charge({{"XCG", "1"}}, [&](Tprintform& p) {
        datamoduleform->ADOConnection1->SetBusyTimeout(100);
        auto other = std::make_unique<TOtherProgram>(ClinicDatabaseFileName);
        other->Run("BEGIN EXCLUSIVE;");
        p.RadioButton2->SetChecked(true);
        // The preview prepares the pages once it is up; the driver lets it.
        auto closeOnceRun = [](TCustomForm& f) {
            for (int i = 0; i < 20; ++i) H::ElapseTime(100);
            f.Close();
        };
        harness->OnModal("TfrxPreviewForm", closeOnceRun);
        H::Click(p.Button1);
        EXPECT_EQ(harness->DialogTexts(), std::vector<std::string>{"发生一下错误:\r\n数据库正被其他程序使用，请稍后再试。\r\n"});
        other.reset();
        harness->ClearDialogs();
        harness->OnModal("TfrxPreviewForm", [&](TCustomForm& f) {
            closeOnceRun(f);
            pages = p.frxReport1->PreviewPages()->Count();
        });
        H::Click(p.Button1);
        EXPECT_TRUE(harness->DialogTexts().empty()) << Joined(harness->DialogTexts());
        if (p.Showing()) H::Click(p.Button2);
    });
    EXPECT_EQ(pages, 1);
}

// A receipt template whose script never ends, printed without the preview: the prompt
// answers while the script runs; "取消" clicked then, or Esc typed ahead, stops the run,
// nothing is printed or asked, the prompt closes, and "确定" is enabled again for the next
// receipt. Enter typed during the run stops nothing: "确定", disabled under the click that
// started the run, keeps the keyboard on the prompt (the platform handed it to "取消",
// whose Enter stopped the print).
TEST_F(ReceiptPrompt, AnEndlessTemplateScriptIsStoppedFromThePrompt) {
    if (!frxEngineClass()) GTEST_SKIP() << "no layout engine is registered in this build";
    {
        TfrxReport t(nullptr);
        ASSERT_TRUE(t.LoadFromFile(ROVE_RECEIPT_TEMPLATE));
        t.ScriptLanguage = "PascalScript";
        t.ScriptText()->SetText("begin while True do Get('Tick'); end.");
        t.SaveToFile(kReceiptTemplateFile);
    }
    enum TStop { CancelClicked, EscTypedAhead, EnterTypedThenCancelClicked };
    for (const TStop stop : {CancelClicked, EscTypedAhead, EnterTypedThenCancelClicked}) {
        SCOPED_TRACE(stop == CancelClicked ? "取消 clicked" : stop == EscTypedAhead ? "Esc typed ahead" : "Enter typed");
        int asked = 0;
        bool printing = false, openWhileStopping = false, enabledAfter = false, runningAfterEnter = false;
        Charge({{"XCG", "1"}}, [&](Tprintform& p) {
            p.frxReport1->OnGetValue = [&](const std::string& Name, Variant& Value) {
                if (Name != "Tick") return;
                Value = Variant(++asked);
                if (asked == 1000) {
                    printing = p.Printing() && !p.Button1->Enabled();
                    if (stop == EnterTypedThenCancelClicked) {
                        H::TypeKey(VK_RETURN);
                        runningAfterEnter = !p.frxReport1->PreviewPages()->Terminated();
                    }
                }
                if (asked == 2000 && stop != EscTypedAhead) {
                    H::Click(p.Button2);
                    openWhileStopping = p.Showing();
                }
            };
            H::Click(p.RadioButton1);
            if (stop == EscTypedAhead) H::PostKey(VK_ESCAPE);
            H::Click(p.Button1);
            enabledAfter = p.Button1->Enabled();
        });
        EXPECT_GE(asked, 1000);
        EXPECT_TRUE(printing);
        if (stop != EscTypedAhead) {
            EXPECT_GE(asked, 2000);
            EXPECT_TRUE(openWhileStopping);
        }
        if (stop == EnterTypedThenCancelClicked) {
            EXPECT_TRUE(runningAfterEnter);
        }
        EXPECT_TRUE(enabledAfter);
        EXPECT_FALSE(printform->Showing());
        EXPECT_EQ(printform->frxReport1->PreviewPages()->Count(), 0);
        EXPECT_TRUE(harness->DialogTexts().empty()) << Joined(harness->DialogTexts());
        printform->frxReport1->OnGetValue = nullptr;
    }
}

// A receipt template whose script writes the program's own files (the database by its
// name, through "..", through a symbolic link; the lock file; a backup made in this run):
// the preview says so as a script error naming the file, the database keeps every byte and
// the next receipt is saved on it. A script used to replace the database with 37 bytes.
TEST_F(ReceiptPrompt, ATemplateScriptCannotWriteTheDatabaseItsLockOrItsBackups) {
    if (!frxEngineClass()) GTEST_SKIP() << "no layout engine is registered in this build";
    const std::string here = fs::canonical(fs::current_path()).string();
    fs::create_directory("sub");
    fs::create_symlink(ClinicDatabaseFileName, "link.mdb");
    // A backup through the backup window: its folder's backups are the database's too.
    fs::create_directory("backups");
    sjbfform->Show();
    H::ProcessMessages();
    sjbfform->Edit1->SetText(here + "/backups/");
    harness->AnswerMessage(IDYES);
    H::Click(sjbfform->Button1);
    ASSERT_EQ(harness->DialogTexts().back(), "数据库备份成功!");
    harness->ClearDialogs();
    ASSERT_EQ(std::distance(fs::directory_iterator("backups"), fs::directory_iterator()), 1);
    const std::string backup = fs::directory_iterator("backups")->path().filename().string();
    const std::string backupBytes = ReadFileBytes("backups/" + backup);

    struct Case {
        std::string Script;
        std::string Name;      // the file as the script names it
        std::string Refusal;   // what it is, after "它是"
    };
    const std::string database = "本程序正在使用的数据库文件 " + here + "/Rove.mdb，改动它会毁坏收费记录";
    const Case cases[] = {
        {"var L: TStringList; begin L := TStringList.Create; L.Add('37 bytes'); L.SaveToFile('Rove.mdb') end.",
         "Rove.mdb", database},
        {"var S: TFileStream; begin S := TFileStream.Create('sub/../Rove.mdb', fmCreate) end.", "sub/../Rove.mdb",
         database},
        {"var L: TStringList; begin L := TStringList.Create; L.SaveToFile('link.mdb') end.", "link.mdb", database},
        {"begin Report.SaveToFile('Rove.mdb.lock') end.", "Rove.mdb.lock",
         "本程序正在使用的数据库的锁文件 " + here + "/Rove.mdb.lock，改动它会让两个程序同时使用同一个数据库"},
        {"begin Report.SaveToFile('backups/" + backup + "') end.", "backups/" + backup,
         "数据库的备份文件 " + here + "/backups/" + backup + "，改动它会毁掉这份备份"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Script);
        {
            TfrxReport t(nullptr);
            ASSERT_TRUE(t.LoadFromFile(ROVE_RECEIPT_TEMPLATE));
            t.ScriptLanguage = "PascalScript";
            t.ScriptText()->SetText(c.Script);
            t.SaveToFile(kReceiptTemplateFile);
        }
        std::string before, after;
        Charge({{"XCG", "1"}}, [&](Tprintform& p) {
            before = ReadFileBytes(ClinicDatabaseFileName);
            harness->OnModal("TfrxPreviewForm", [](TCustomForm& f) {
                for (int i = 0; i < 20; ++i) H::ElapseTime(100);
                f.Close();
            });
            H::Click(p.RadioButton2);
            H::Click(p.Button1);
            after = ReadFileBytes(ClinicDatabaseFileName);
            if (p.Showing()) H::Click(p.Button2);
        });
        ASSERT_EQ(harness->DialogTexts().size(), 1u) << Joined(harness->DialogTexts());
        const std::string shown = harness->DialogTexts()[0];
        const std::string refusal = "不能写入文件 " + c.Name + "：它是" + c.Refusal + "。请换一个文件名。\r\n";
        EXPECT_EQ(shown.rfind("发生一下错误:\r\n脚本错误位于 ", 0), 0u) << shown;
        EXPECT_TRUE(shown.ends_with(": " + refusal)) << shown;
        harness->ClearDialogs();
        EXPECT_EQ(after, before) << "the database keeps every byte";
    }
    EXPECT_EQ(ReadFileBytes("backups/" + backup), backupBytes);
    EXPECT_TRUE(fs::is_symlink("link.mdb"));
    // Every receipt was saved on the one database.
    ASSERT_EQ(Shown.size(), std::size(cases));
    EXPECT_EQ(Shown.back(), "24030700" + std::to_string(std::size(cases)));
    TADOQuery q(nullptr);
    q.SetConnection(datamoduleform->ADOConnection1);
    q.SQL()->SetText("select count(distinct 票据号) as n from tb_sf");
    q.Open();
    EXPECT_EQ(q.FieldByName("n")->AsInteger(), static_cast<int>(std::size(cases)));
}

// A damaged receipt template (random bytes, a file cut short, a prepared report or a
// compressed report under its name): the prompt names the file and says what happens
// instead, the receipt is previewed on the built-in model, and the file is left as it was.
// It used to stop every receipt with "文件格式无效" (a file that was no report was taken
// for an empty template).
struct TDamagedTemplate {
    const char* Name;
    std::function<std::string()> Content;
    // What the prompt says of the file; nullptr: that it is damaged.
    const char* Reason = nullptr;
};

class DamagedReceiptTemplate : public ReceiptPrompt, public ::testing::WithParamInterface<TDamagedTemplate> {
protected:
    std::string Damage() {
        const std::string bytes = GetParam().Content();
        std::ofstream(fs::current_path() / kReceiptTemplateFile, std::ios::binary) << bytes;
        return bytes;
    }
    static std::string Message() {
        const char* reason = GetParam().Reason;
        return "收据模板 " + (fs::current_path() / kReceiptTemplateFile).string() +
               (reason ? std::string(" 无法读取：") + reason : std::string(" 已损坏，无法读取。")) +
               "\n本次收据按内置的收据模板打印、预览。选“设计”时从内置的收据模板开始，"
               "在设计器中保存后才替换该文件；不保存，该文件保持原样。";
    }
};

TEST_P(DamagedReceiptTemplate, ThePreviewShowsTheModelReceiptAndTheFileStays) {
    if (!frxEngineClass()) GTEST_SKIP() << "no layout engine is registered in this build";
    const std::string bytes = Damage();
    const TPreviewCapture capture = PreviewReceipt({{"XCG", "2"}});
    EXPECT_FALSE(printform->Showing());
    EXPECT_EQ(harness->DialogTexts(), std::vector<std::string>{Message()});
    EXPECT_EQ(harness->DialogCaptions(), std::vector<std::string>{"提示"});
    ASSERT_TRUE(capture.Shown);
    for (const char* t : {"NO:240307001", kReceiptTitle, "姓名：张三", "合计：31", "（票据中项目名称内容可以根据用户要求定制修改）"})
        EXPECT_TRUE(capture.Has(t)) << t << "\n" << capture.Dump();
    EXPECT_EQ(ReadFileBytes(kReceiptTemplateFile), bytes);
}

// "设计" on a damaged template says the same, opens the designer on the built-in model under
// the file's name (so that a save goes there), and closing it unsaved leaves the file.
TEST_P(DamagedReceiptTemplate, DesignStartsFromTheModelUnderTheFilesName) {
    const std::string bytes = Damage();
    TNotingDesignerScope designer;
    std::string fileName;
    Charge({{"XCG", "2"}}, [&](Tprintform& p) {
        H::Click(p.RadioButton3);
        H::Click(p.Button1);
        fileName = p.frxReport1->FileName();
        EXPECT_TRUE(p.Showing());
        H::Click(p.Button2);
    });
    EXPECT_EQ(harness->DialogTexts(), std::vector<std::string>{Message()});
    ASSERT_EQ(TNotingDesigner::Seen.Report, printform->frxReport1);
    EXPECT_FALSE(TNotingDesigner::Seen.Template) << "the installation's template has a line band";
    EXPECT_TRUE(TNotingDesigner::Seen.Title);
    EXPECT_EQ(TNotingDesigner::Seen.dx, "叁拾壹元整");
    EXPECT_EQ(fileName, kReceiptTemplateFile);
    EXPECT_EQ(ReadFileBytes(kReceiptTemplateFile), bytes);
}

// The user changes the model in the designer that "设计" opened over a damaged template and
// saves: the save writes rove.bl3 (its owner's only, under a desktop's umask), and the next
// receipt prints from the file without a word.
TEST_P(DamagedReceiptTemplate, ASaveInTheDesignerReplacesTheDamagedFile) {
    if (!frxEngineClass()) GTEST_SKIP() << "no layout engine is registered in this build";
    Damage();
    const TUmaskScope mask(022);
    bool saved = false;
    double left = 0;
    TDesignerSteps designer([&](TfrxDesignerForm& d, TfrxReport& Report) {
        // The title moved one step to the right with Ctrl+Right, then saved.
        auto* title = dynamic_cast<TfrxMemoView*>(Report.FindObject(kReceiptTitleName));
        ASSERT_NE(title, nullptr);
        const TPoint middle{static_cast<int>((title->AbsLeft() + title->Width() / 2) * d.Scale()),
                            static_cast<int>((title->AbsTop() + title->Height() / 2) * d.Scale())};
        H::Click(d.Workspace, middle);
        H::TypeKey(d.Workspace, VK_RIGHT, ssCtrl);
        left = title->Left();
        ASSERT_TRUE(d.Modified());
        H::TypeKey('S', ssCtrl);
        saved = !d.Modified();
        H::ClickMenuItem(dynamic_cast<TMenuItem*>(d.FindComponent("ExitMI")));
    });
    DesignReceipt({{"XCG", "2"}});
    ASSERT_TRUE(designer.Ran);
    EXPECT_TRUE(saved);
    EXPECT_EQ(harness->DialogTexts(), std::vector<std::string>{Message()});
    EXPECT_EQ(FileModeOf(kReceiptTemplateFile), 0600u);

    const TPreviewCapture capture = PreviewReceipt({{"XCG", "1"}});
    EXPECT_EQ(harness->DialogTexts(), std::vector<std::string>{Message()}) << "no second message";
    ASSERT_TRUE(capture.Shown);
    EXPECT_TRUE(capture.Has("NO:240307002")) << capture.Dump();
    EXPECT_TRUE(capture.Has("（票据中项目名称内容可以根据用户要求定制修改）")) << capture.Dump();
    for (const TPreviewMemo& m : capture.Pages.at(0))
        if (m.Text == kReceiptTitle) {
            EXPECT_NEAR(m.Left, left, 0.5) << "the title where it was put";
        }
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedReceiptTemplate,
                         ::testing::Values(TDamagedTemplate{"random_bytes",
                                                            [] {
                                                                std::string b;
                                                                for (int i = 0; i < 600; ++i)
                                                                    b += static_cast<char>((i * 151 + 7) % 256);
                                                                return b;
                                                            }},
                                           TDamagedTemplate{"cut_short",
                                                            [] {
                                                                const std::string whole = ReadFileBytes(ROVE_RECEIPT_TEMPLATE);
                                                                return whole.substr(0, whole.size() / 2);
                                                            }},
                                           TDamagedTemplate{"not_a_report", [] { return std::string("这不是报表文件"); }},
                                           // Files that are no report, which the prompt took for
                                           // an empty template.
                                           TDamagedTemplate{"prepared_report",
                                                            [] {
                                                                return std::string(
                                                                    "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                                                                    "<preparedreport><previewpages/></preparedreport>");
                                                            },
                                                            "这是预览窗口保存的报表页文件（.bp3），不是报表模板。"},
                                           TDamagedTemplate{"compressed",
                                                            [] { return std::string("\x1f\x8b\x08\x00\x00\x00", 6); },
                                                            "这是压缩保存的报表，本程序不能解压缩（流解压缩错误）。"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A template that reads but cannot run: its script does not compile, a size is out of
// range, sizes are negative, a header has no data band. The prompt says which file and
// what is wrong in it (the script's line and column, the object and property), the receipt
// is made on the built-in model for the preview and the print, "设计" opens the file as it
// is, and the file stays as it was. Each used to leave the cashier without a receipt.
struct TUnrunnableTemplate {
    const char* Name;
    const char* Find;      // a piece of the installation's template ...
    const char* Replace;   // ... and what it becomes
    std::vector<std::string> Faults;
};

class UnrunnableReceiptTemplate : public ReceiptPrompt, public ::testing::WithParamInterface<TUnrunnableTemplate> {
protected:
    std::string Spoil() {
        std::string text = ReadFileBytes(ROVE_RECEIPT_TEMPLATE);
        const size_t at = text.find(GetParam().Find);
        EXPECT_NE(at, std::string::npos) << GetParam().Find;
        if (at != std::string::npos) text.replace(at, std::string(GetParam().Find).size(), GetParam().Replace);
        std::ofstream(fs::current_path() / kReceiptTemplateFile, std::ios::binary) << text;
        return text;
    }
    static std::string Message(const std::string& Tail) {
        std::string m = "收据模板 " + (fs::current_path() / kReceiptTemplateFile).string() + " 无法运行：";
        for (const std::string& f : GetParam().Faults) m += "\n" + f;
        return m + "\n" + Tail;
    }
    static std::string ModelMessage() {
        return Message("本次收据按内置的收据模板打印、预览。选“设计”时打开该文件原样，修改并保存后，下一张收据按该文件打印。");
    }
    // The texts of the memos of the prepared pages.
    static std::vector<std::string> PreparedTexts(TfrxReport& Report) {
        std::vector<std::string> texts;
        TfrxCustomPreviewPages* pages = Report.PreviewPages();
        for (int i = 0; i < pages->Count(); ++i)
            if (TfrxPage* page = pages->GetPage(i))
                for (TfrxComponent* c : page->AllObjects())
                    if (auto* m = dynamic_cast<TfrxCustomMemoView*>(c)) {
                        std::string t = m->Memo()->Text();
                        while (!t.empty() && (t.back() == '\n' || t.back() == '\r')) t.pop_back();
                        texts.push_back(t);
                    }
        return texts;
    }
    static constexpr const char* kModelOnly = "（票据中项目名称内容可以根据用户要求定制修改）";
};

TEST_P(UnrunnableReceiptTemplate, ThePreviewShowsTheModelReceipt) {
    if (!frxEngineClass()) GTEST_SKIP() << "no layout engine is registered in this build";
    const std::string text = Spoil();
    const TPreviewCapture capture = PreviewReceipt({{"XCG", "2"}});
    EXPECT_FALSE(printform->Showing());
    EXPECT_EQ(harness->DialogTexts(), std::vector<std::string>{ModelMessage()});
    EXPECT_EQ(harness->DialogCaptions(), std::vector<std::string>{"提示"});
    ASSERT_TRUE(capture.Shown);
    for (const char* t : {"NO:240307001", kReceiptTitle, "姓名：张三", "合计：31", kModelOnly})
        EXPECT_TRUE(capture.Has(t)) << t << "\n" << capture.Dump();
    EXPECT_EQ(ReadFileBytes(kReceiptTemplateFile), text);
}

TEST_P(UnrunnableReceiptTemplate, ThePrintIsMadeOnTheModel) {
    if (!frxEngineClass()) GTEST_SKIP() << "no layout engine is registered in this build";
    if (frxPrinters().HasPhysicalPrinters()) GTEST_SKIP() << "a printer is installed here";
    const std::string text = Spoil();
    std::vector<std::string> printed;
    Charge({{"XCG", "2"}}, [&](Tprintform& p) {
        H::Click(p.RadioButton1);
        H::Click(p.Button1);
        printed = PreparedTexts(*p.frxReport1);
        if (p.Showing()) H::Click(p.Button2);
    });
    ASSERT_FALSE(harness->DialogTexts().empty());
    EXPECT_EQ(harness->DialogTexts()[0], ModelMessage());
    for (const char* t : {"NO:240307001", kReceiptTitle, "姓名：张三", kModelOnly})
        EXPECT_NE(std::find(printed.begin(), printed.end(), t), printed.end()) << t;
    EXPECT_EQ(ReadFileBytes(kReceiptTemplateFile), text);
}

TEST_P(UnrunnableReceiptTemplate, DesignOpensTheFileAsItIs) {
    const std::string text = Spoil();
    TNotingDesignerScope designer;
    std::string fileName;
    Charge({{"XCG", "2"}}, [&](Tprintform& p) {
        H::Click(p.RadioButton3);
        H::Click(p.Button1);
        fileName = p.frxReport1->FileName();
        EXPECT_TRUE(p.Showing());
        H::Click(p.Button2);
    });
    EXPECT_EQ(harness->DialogTexts(), std::vector<std::string>{Message("设计器打开该文件原样，请修改后保存。")});
    ASSERT_EQ(TNotingDesigner::Seen.Report, printform->frxReport1);
    EXPECT_TRUE(TNotingDesigner::Seen.Template) << "the file, not the model";
    EXPECT_TRUE(TNotingDesigner::Seen.Title);
    EXPECT_EQ(fileName, kReceiptTemplateFile);
    EXPECT_EQ(ReadFileBytes(kReceiptTemplateFile), text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnrunnableReceiptTemplate,
    ::testing::Values(
        TUnrunnableTemplate{"script_error", "ScriptText.Text=\"begin&#13;&#10;&#13;&#10;end.\"",
                            "ScriptText.Text=\"begin&#13;&#10;  x := ;&#13;&#10;end.\"",
                            {"脚本第 2 行第 8 列有错误：Expression expected"}},
        TUnrunnableTemplate{"size_out_of_range", "Name=\"Memo1\" Left=\"260\" Top=\"22.67718\" Width=\"155\"",
                            "Name=\"Memo1\" Left=\"260\" Top=\"22.67718\" Width=\"377952999905.512\"",
                            {"对象 Memo1 的属性 Width 的值 377952999905.512 超出范围（绝对值不能大于 1000000）"}},
        TUnrunnableTemplate{"negative_sizes", "PaperWidth=\"125\"", "PaperWidth=\"-125\"",
                            {"页面 Page1 的纸张宽度 PaperWidth（-125 毫米）减去左右边距（10 + 5 毫米）不足 1 毫米，没有打印的地方"}},
        // A left margin of 20 cm on the 12.5 cm receipt printed a blank sheet.
        TUnrunnableTemplate{"margin_wider_than_the_paper", "LeftMargin=\"10\"", "LeftMargin=\"200\"",
                            {"页面 Page1 的纸张宽度 PaperWidth（125 毫米）减去左右边距（200 + 5 毫米）不足 1 毫米，没有打印的地方"}},
        TUnrunnableTemplate{"no_room_down_the_paper", "BottomMargin=\"5\"", "BottomMargin=\"149.5\"",
                            {"页面 Page1 的纸张高度 PaperHeight（160 毫米）减去上下边距（10 + 149.5 毫米）不足 1 毫米，没有打印的地方"}},
        TUnrunnableTemplate{"negative_object_size", "Name=\"MasterData1\" Left=\"0\" Top=\"123.89765\" Width=\"415\" Height=\"18.89765\"",
                            "Name=\"MasterData1\" Left=\"0\" Top=\"123.89765\" Width=\"415\" Height=\"-18.89765\"",
                            {"区带 MasterData1 的高度 Height 为负数（-18.89765）"}},
        TUnrunnableTemplate{"header_without_data_band", "<TfrxReportSummary ",
                            "<TfrxHeader Name=\"Header1\" Left=\"0\" Top=\"400\" Width=\"415\" Height=\"18.89765\"/>"
                            "<TfrxReportSummary ",
                            {"未连接的页眉/页脚 Header1"}}),
    [](const auto& info) { return std::string(info.param.Name); });

// A template with a password that is not given (取消, or another text): the prompt says so
// and stays open; nothing is previewed, printed or designed (it showed an empty receipt, and
// "设计" an empty report). "确定" again with the password previews the receipt.
TEST_F(ReceiptPrompt, ATemplateWhosePasswordIsNotGivenIsNotUsed) {
    if (!frxEngineClass()) GTEST_SKIP() << "no layout engine is registered in this build";
    std::string text = ReadFileBytes(ROVE_RECEIPT_TEMPLATE);
    // The password "abc", in its stored form.
    text.replace(text.find("ScriptLanguage="), 0, "ReportOptions.Password=\"WXY\" ");
    std::ofstream(fs::current_path() / kReceiptTemplateFile, std::ios::binary) << text;
    auto answer = [this](std::optional<std::string> Typed) { AnswerPasswordWindow(*harness, Typed); };
    const std::string refused = RefusedTemplateText((fs::current_path() / kReceiptTemplateFile).string());
    TNotingDesignerScope designer;
    TPreviewCapture capture;
    Charge({{"XCG", "2"}}, [&](Tprintform& p) {
        struct {
            TRadioButton* Choice;
            std::optional<std::string> Typed;
        } cases[] = {{p.RadioButton2, std::nullopt}, {p.RadioButton1, std::string("abd")}, {p.RadioButton3, std::nullopt}};
        for (const auto& c : cases) {
            harness->ClearDialogs();
            answer(c.Typed);
            H::Click(c.Choice);
            H::Click(p.Button1);
            EXPECT_EQ(harness->DialogTexts(), std::vector<std::string>{refused});
            EXPECT_TRUE(p.Showing());
        }
        EXPECT_EQ(TNotingDesigner::Seen.Report, nullptr) << "no designer on an empty report";
        harness->ClearDialogs();
        answer(std::string("abc"));
        CapturePreview(*harness, capture);
        H::Click(p.RadioButton2);
        H::Click(p.Button1);
    });
    EXPECT_TRUE(harness->DialogTexts().empty());
    ASSERT_TRUE(capture.Shown);
    EXPECT_TRUE(capture.Has("大写：叁拾壹元整")) << capture.Dump();
    EXPECT_EQ(ReadFileBytes(kReceiptTemplateFile), text);
}

// A template with many faults (every 0.5 cm high object made negative): the message shows
// the first five and says how many more there are, so that it stays a few lines high on
// the screen with its button; the receipt is made on the model as for one fault.
TEST_F(ReceiptPrompt, ATemplateWithManyFaultsListsAFewAndCountsTheRest) {
    if (!frxEngineClass()) GTEST_SKIP() << "no layout engine is registered in this build";
    std::string text = ReadFileBytes(ROVE_RECEIPT_TEMPLATE);
    for (size_t at = text.find("Height=\"18.89765\""); at != std::string::npos; at = text.find("Height=\"18.89765\"", at))
        text.replace(at, 8, "Height=\"-");
    std::ofstream(fs::current_path() / kReceiptTemplateFile, std::ios::binary) << text;
    // The faults the prompt finds in it, one by one.
    std::vector<std::string> faults;
    {
        TfrxReport spoiled(nullptr);
        spoiled.EngineOptions()->SilentMode = true;
        ASSERT_TRUE(spoiled.LoadFromFile(kReceiptTemplateFile));
        faults = frxReportFaults(spoiled);
    }
    ASSERT_GT(faults.size(), 30u);
    const TPreviewCapture capture = PreviewReceipt({{"XCG", "2"}});
    ASSERT_EQ(harness->DialogTexts().size(), 1u);
    std::string expected = "收据模板 " + (fs::current_path() / kReceiptTemplateFile).string() + " 无法运行：";
    for (size_t i = 0; i < 5; ++i) expected += "\n" + faults[i];
    expected += "\n……另有 " + std::to_string(faults.size() - 5) + " 处错误未列出。";
    expected += "\n本次收据按内置的收据模板打印、预览。选“设计”时打开该文件原样，修改并保存后，下一张收据按该文件打印。";
    EXPECT_EQ(harness->DialogTexts()[0], expected);
    ASSERT_TRUE(capture.Shown);
    EXPECT_TRUE(capture.Has("NO:240307001")) << capture.Dump();
}

// A name too long for its cell goes on a second line, and the whole row grows with it so
// that the line is seen whole and the row's cells keep one height.
TEST_F(ReceiptPrompt, ALongItemNameGrowsItsRow) {
    if (!frxEngineClass()) GTEST_SKIP() << "no layout engine is registered in this build";
    InstallTemplate();
    const std::string name = "注射用头孢哌酮钠舒巴坦钠（舒普深）";
    AddItem("药品项目", "西药费", name.c_str(), "ZSY", 45.5);
    struct TCell {
        std::string Text;
        double Top, Height;
    };
    std::vector<TCell> cells;
    Charge({{"XCG", "1"}, {"ZSY", "2"}}, [&](Tprintform& p) {
        ASSERT_TRUE(p.LoadReceipt());
        ASSERT_TRUE(p.frxReport1->PrepareReport(true));
        for (TfrxComponent* c : p.frxReport1->PreviewPages()->GetPage(0)->AllObjects())
            if (auto* m = dynamic_cast<TfrxCustomMemoView*>(c); m && m->Memo()->Count() > 0)
                cells.push_back({m->Memo()->Text(), m->AbsTop(), m->Height()});
        H::Click(p.Button2);
    });
    auto row = [&](const std::string& first) {
        std::vector<TCell> out;
        double top = -1;
        for (const TCell& c : cells)
            if (c.Text.rfind(first, 0) == 0) top = c.Top;
        for (const TCell& c : cells)
            if (top >= 0 && std::abs(c.Top - top) < 0.01) out.push_back(c);
        return out;
    };
    const std::vector<TCell> plain = row("血常规"), tall = row(name);
    ASSERT_EQ(plain.size(), 4u);
    ASSERT_EQ(tall.size(), 4u);
    EXPECT_LT(plain[0].Height, 20.0);     // one line: the row keeps its designed height
    EXPECT_GT(tall[0].Height, 2 * 14.0);   // two lines of a 9-point font
    for (const TCell& c : tall) EXPECT_NEAR(c.Height, tall[0].Height, 0.01) << c.Text;
}

// The installation's template prepared over the saved receipt: one page with the
// header fields, the title, a row per line, the totals, the capitals and the sums.
TEST_F(ReceiptPrompt, PreparesTheReceipt) {
    if (!frxEngineClass()) GTEST_SKIP() << "no layout engine is registered in this build";
    InstallTemplate();
    std::vector<std::string> texts;
    Charge({{"XCG", "2"}, {"AMXL", "1"}}, [&texts](Tprintform& p) {
        ASSERT_TRUE(p.LoadReceipt());
        ASSERT_TRUE(p.frxReport1->PrepareReport(true));
        ASSERT_EQ(p.frxReport1->PreviewPages()->Count(), 1);
        for (TfrxComponent* c : p.frxReport1->PreviewPages()->GetPage(0)->AllObjects())
            if (auto* m = dynamic_cast<TfrxCustomMemoView*>(c); m && m->Memo()->Count() > 0)
                texts.push_back(m->Memo()->Strings(0));
        H::Click(p.Button2);
    });
    auto has = [&texts](const std::string& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
    for (const char* t : {"NO:240307001", kReceiptTitle, "姓名：张三", "血常规", "阿莫西林", "合计：43.5",
                          "大写：肆拾叁元伍角整", "收费员：tulvo", "12.5", "31"})
        EXPECT_TRUE(has(t)) << t << "\n" << Joined(texts);
}

// The receipt on screen at 100 % and 150 %: every text of the prepared receipt, drawn with
// its advances as glyph runs, gives the pixels of its characters drawn one by one.
TEST_F(ReceiptPrompt, ReceiptTextsGiveThePixelsOfTheirCharactersDrawnAlone) {
    if (!frxEngineClass()) GTEST_SKIP() << "no layout engine is registered in this build";
    InstallTemplate();
    int compared = 0;
    Charge({{"XCG", "2"}, {"AMXL", "1"}}, [&compared](Tprintform& p) {
        ASSERT_TRUE(p.LoadReceipt());
        ASSERT_TRUE(p.frxReport1->PrepareReport(true));
        TfrxCustomPreviewPages* pages = p.frxReport1->PreviewPages();
        double w = 0, h = 0;
        pages->GetPageSize(0, w, h);
        for (double zoom : {1.0, 1.5}) {
            SCOPED_TRACE(zoom);
            TMetafile page;
            {
                TMetafileCanvas canvas(&page);
                pages->DrawPage(0, &canvas, zoom, zoom, 0, 0);
            }
            const int bw = static_cast<int>(w * zoom) + 1, bh = static_cast<int>(h * zoom) + 1;
            TBitmap drawn(bw, bh), reference(bw, bh);
            drawn.Canvas()->Brush()->SetColor(clWhite);
            drawn.Canvas()->FillRect(Rect(0, 0, bw, bh));
            BitmapImage(reference).fill(Qt::white);
            int texts = 0;
            for (const TMetafileRecord& r : page.Records()) {
                if (r.Kind != mrText || r.Advances.empty()) continue;
                ++texts;
                const TFont& font = page.States()[static_cast<size_t>(r.State)].Font;
                const TRect* clip = r.HasRect && (r.Options & ETO_CLIPPED) ? &r.Rect : nullptr;
                TCanvas& c = *drawn.Canvas();
                c.Font()->Assign(font);
                c.Brush()->SetStyle(bsClear);
                c.ExtTextOut(r.Points[0].X, r.Points[0].Y, r.Options, r.HasRect ? &r.Rect : nullptr, r.Text,
                             r.Advances.data());
                DrawEachCharacter(reference, font, r.Points[0].X, r.Points[0].Y, r.Text, r.Advances, clip);
            }
            EXPECT_GT(texts, 20);
            EXPECT_GT(InkedPixels(drawn), 2000);
            EXPECT_EQ(DifferentPixels(drawn, reference, 0), 0);
            ++compared;
        }
        H::Click(p.Button2);
    });
    EXPECT_EQ(compared, 2);
}

// The clinic administrator's round: "设计" in the receipt prompt opens the program's own
// designer window on the installation's template; the title memo is dragged to the right
// on the page and its text changed in the memo editor (a double click), the template is
// saved with Ctrl+S and the window closed from its File menu; the next receipt, charged
// and previewed, shows the changed title where it was put.
TEST_F(ReceiptPrompt, TheDesignedTemplatePrintsTheNextReceipt) {
    if (!frxEngineClass()) GTEST_SKIP() << "no layout engine is registered in this build";
    InstallTemplate();
    const std::string settings = SettingsDirectory();
    SetSettingsDirectory(fs::current_path().string());
    const std::string newTitle = "岳梧诊所收费收据";
    struct {
        bool Ran = false, Real = false;
        double LeftBefore = 0, LeftAfter = 0;
        std::string Caption;
        bool SavedClean = false;
    } seen;
    const TfrxDesignerClass installed = frxDesignerClass();
    ASSERT_TRUE(installed);
    frxDesignerClass() = [&, installed](TComponent* Owner, TfrxReport* Report, bool Preview) {
        TfrxCustomDesigner* made = installed(Owner, Report, Preview);
        auto* d = dynamic_cast<TfrxDesignerForm*>(made);
        seen.Real = d != nullptr;
        if (!d) return made;
        // The user's steps, once the window runs its loop.
        auto* steps = new TTimer(d);
        steps->SetInterval(1);
        steps->OnTimer = [&, d, steps, Report](TObject*) {
            steps->SetEnabled(false);
            seen.Ran = true;
            seen.Caption = d->Caption();
            auto* title = dynamic_cast<TfrxMemoView*>(Report->FindObject(kReceiptTitleName));
            ASSERT_NE(title, nullptr);
            TDesignerWorkspace* ws = d->Workspace;
            auto middle = [&] {
                return TPoint{static_cast<int>((title->AbsLeft() + title->Width() / 2) * d->Scale()),
                              static_cast<int>((title->AbsTop() + title->Height() / 2) * d->Scale())};
            };
            if (const char* dir = std::getenv("ROVE_SCREENSHOTS"))
                H::SaveScreenshot(d, (fs::path(dir) / "designer-receipt.png").string());
            seen.LeftBefore = title->Left();
            const TPoint from = middle();
            H::Click(ws, from);
            ASSERT_EQ(d->SelectedObjects().size(), 1u);
            EXPECT_EQ(d->SelectedObjects()[0], title);
            const TPoint to{from.X + 60, from.Y};
            H::MouseMove(ws, from);
            H::MouseDown(ws, from);
            H::MouseMove(ws, TPoint{from.X + 30, from.Y}, ssLeft);
            H::MouseMove(ws, to, ssLeft);
            H::MouseUp(ws, to);
            seen.LeftAfter = title->Left();
            harness->OnModal("TfrxMemoEditorForm", [&newTitle](TCustomForm& F) {
                auto& editor = dynamic_cast<TfrxMemoEditorForm&>(F);
                H::TypeKey(editor.Memo, 'A', ssCtrl);
                H::TypeText(editor.Memo, newTitle);
                H::Click(editor.OkB);
            });
            H::DblClick(ws, middle());
            EXPECT_EQ(title->Memo()->Strings(0), newTitle);
            EXPECT_TRUE(d->Modified());
            H::TypeKey('S', ssCtrl);   // the window's shortcut, wherever the focus is
            seen.SavedClean = !d->Modified();
            if (const char* dir = std::getenv("ROVE_SCREENSHOTS"))
                H::SaveScreenshot(d, (fs::path(dir) / "designer-receipt-changed.png").string());
            H::ClickMenuItem(dynamic_cast<TMenuItem*>(d->FindComponent("ExitMI")));
        };
        return made;
    };
    Charge({{"XCG", "2"}}, [](Tprintform& p) {
        p.RadioButton3->SetChecked(true);
        H::Click(p.Button1);
        EXPECT_TRUE(p.Showing());
        H::Click(p.Button2);
    });
    frxDesignerClass() = installed;
    SetSettingsDirectory(settings);
    ASSERT_TRUE(seen.Real);
    ASSERT_TRUE(seen.Ran);
    EXPECT_EQ(seen.Caption, "Brightline - rove.bl3");
    EXPECT_GT(seen.LeftAfter, seen.LeftBefore + 30);
    EXPECT_TRUE(seen.SavedClean);
    EXPECT_EQ(printform->frxReport1->Designer, nullptr);

    // The next receipt.
    TPreviewCapture capture;
    Charge({{"XCG", "1"}}, [&](Tprintform& p) {
        CapturePreview(*harness, capture);
        p.RadioButton2->SetChecked(true);
        H::Click(p.Button1);
    });
    ASSERT_TRUE(capture.Shown);
    ASSERT_EQ(capture.Pages.size(), 1u);
    EXPECT_TRUE(capture.Has(newTitle)) << capture.Dump();
    EXPECT_FALSE(capture.Has(kReceiptTitle)) << capture.Dump();
    for (const TPreviewMemo& m : capture.Pages[0])
        if (m.Text == newTitle) {
            EXPECT_NEAR(m.Left, seen.LeftAfter, 0.5);
        }
    EXPECT_TRUE(capture.Has("NO:240307002")) << capture.Dump();
}


// The administrator protects the receipt template: "设计" opens the designer, the report
// settings get the password "医院", Ctrl+S saves rove.bl3. The file stays UTF-8 text
// without the password in plain, and the next receipt asks for the password and prints
// the template's Chinese texts.
TEST_F(ReceiptPrompt, ATemplateSavedWithAChinesePasswordPrintsAfterThePassword) {
    if (!frxEngineClass()) GTEST_SKIP() << "no layout engine is registered in this build";
    InstallTemplate();
    // A template others could read, under a desktop's umask: the save makes it the owner's.
    fs::permissions(kReceiptTemplateFile, static_cast<fs::perms>(0644));
    const TUmaskScope mask(022);
    const std::string password = "医院";
    bool saved = false;
    TDesignerSteps designer([&](TfrxDesignerForm& d, TfrxReport& Report) {
        harness->OnModal("TfrxReportEditorForm", [&password](TCustomForm& F) {
            auto& editor = dynamic_cast<TfrxReportEditorForm&>(F);
            H::Click(editor.PasswordE);
            H::TypeText(editor.PasswordE, password);
            H::Click(editor.OkB);
        });
        H::ClickMenuItem(dynamic_cast<TMenuItem*>(d.FindComponent("ReportSettingsMI")));
        EXPECT_EQ(Report.ReportOptions()->Password, password);
        H::TypeKey('S', ssCtrl);   // the window's shortcut, wherever the focus is
        saved = !d.Modified();
        H::ClickMenuItem(dynamic_cast<TMenuItem*>(d.FindComponent("ExitMI")));
    });
    DesignReceipt({{"XCG", "2"}});
    ASSERT_TRUE(designer.Ran);
    EXPECT_TRUE(saved);

    std::string file;
    {
        TFileStream in(kReceiptTemplateFile, fmOpenRead);
        TStringStream bytes;
        bytes.CopyFrom(in, 0);
        file = bytes.DataString();
    }
    EXPECT_TRUE(IsValidUtf8(file));
    EXPECT_EQ(FileModeOf(kReceiptTemplateFile), 0600u) << "the password is stored reversibly";
    const std::string attr = "ReportOptions.Password=\"";
    const size_t at = file.find(attr);
    ASSERT_NE(at, std::string::npos);
    EXPECT_NE(file.compare(at + attr.size(), password.size() + 1, password + "\""), 0) << "stored shifted";
    EXPECT_NE(file.find("金额（元）"), std::string::npos);

    // The next receipt: the password window comes first, then the preview.
    TPreviewCapture capture;
    bool asked = false;
    Charge({{"XCG", "1"}}, [&](Tprintform& p) {
        harness->OnModal("TfrxPasswordForm", [&](TCustomForm& F) {
            asked = true;
            auto& f = dynamic_cast<TfrxPasswordForm&>(F);
            H::Click(f.PasswordE);
            H::TypeText(f.PasswordE, password);
            H::Click(f.OkB);
        });
        CapturePreview(*harness, capture);
        p.RadioButton2->SetChecked(true);
        H::Click(p.Button1);
        H::Click(p.Button2);
    });
    EXPECT_TRUE(asked);
    ASSERT_TRUE(capture.Shown);
    ASSERT_EQ(capture.Pages.size(), 1u);
    for (const char* t : {"项  目", "金额（元）", "西药费", "姓名：张三", "NO:240307002", "血常规"})
        EXPECT_TRUE(capture.Has(t)) << t << "\n" << capture.Dump();
}

}  // namespace

