// The stock-in query with its red reversal, the stock overview and the shortage and expiry
// query, driven headless on a seeded database.
#include "OtherProgram.h"
#include "PreviewCapture.h"
#include "QueryFixture.h"

#include "app/database/ClinicDatabase.h"
#include "app/forms/CandidateForm.h"
#include "app/forms/QuerySupport.h"
#include "app/forms/ShortageForm.h"
#include "app/forms/StockInQueryForm.h"
#include "app/forms/StockOverviewForm.h"
#include "platform/db/DbTexts.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBGrids.h"

#include <sqlite3.h>

#include <functional>
#include <stdexcept>

namespace {

// kMar7 is the day the windows start on: the stock-in query and the expiry list open with dates
// taken from it.
const TDateTime kFeb1 = EncodeDate(2024, 2, 1), kMar1 = EncodeDate(2024, 3, 1), kMar5 = EncodeDate(2024, 3, 5),
                kMar7 = EncodeDate(2024, 3, 7);

// Seeds three drugs, one examination item and four stock-ins that every test below starts from.
// Drug A holds 30 against a limit of 5, drug B holds 4 against a limit of 4, and drug C holds 7
// against a limit of 10.
class StockWindows : public QueryWindows {
protected:
    // Drug A's current cost is 9 while both of its stock-ins were booked at 8, so a reversal shows
    // which price the stock is revalued at.
    void SetUp() override {
        QueryWindows::SetUp();
        // Prices changed since the stock-in of drug A: cost 9 now, 8 then.
        DrugA = AddDrug("阿莫西林", "AMXL", "10片", 9, 12, 30, 5, EncodeDate(2025, 3, 7));
        // Drug B sits exactly at its limit and expires on 2024-6-1, so it shows in both the
        // shortage list and the expiry list.
        DrugB = AddDrug("安乃近", "ANJ", "20片", 2, 3, 4, 4, EncodeDate(2024, 6, 1));
        // Drug C's name holds a quote and its expiry is 0, so it never shows in the expiry list
        // and its 失效日期 prints blank.
        DrugC = AddDrug("O'Brien散", "OBS", "1袋", 1, 2, 7, 10, 0);
        // The examination item's code XCG is used below to show that only drugs are accepted in
        // the stock-in query.
        Exam = AddExam("血常规", "XCG", 15);
        // The 1 February stock-in lies outside the 1–7 March range, so that range adds up to 80 +
        // 10 + 7 = 97.
        AddStockIn(kFeb1, DrugA, "阿莫西林", "10片", 8, 12, 20);
        AddStockIn(kMar5, DrugA, "阿莫西林", "10片", 8, 12, 10);
        AddStockIn(kMar7, DrugB, "安乃近", "20片", 2, 3, 5);
        AddStockIn(kMar7, DrugC, "O'Brien散", "1袋", 1, 2, 7);
    }
    // Sets both pickers and runs the query. The dates only apply while CheckBox1 is checked, and
    // this helper leaves that box as it finds it.
    void FindStockIn(TDateTime from, TDateTime to) {
        rkcxform->DateTimePicker1->SetDate(from);
        rkcxform->DateTimePicker2->SetDate(to);
        H::Click(rkcxform->Button1);
    }
    // Text joins the three columns with '|'; for drug A this gives 30|270|360, that is 30 × 9 and
    // 30 × 12.
    std::string Drug(int id) {
        return Text("select 库存数量,进价金额,销价金额 from tb_yp where ID=" + std::to_string(id));
    }
    // Ids returned by the Add helpers; they stay 0 until SetUp has run.
    int DrugA = 0, DrugB = 0, DrugC = 0, Exam = 0;
};

TEST_F(StockWindows, StockInQueryByRangeAndDrug) {
    rkcxform->Show();
    H::ProcessMessages();
    // The date range is on by default; unchecking it makes the query refuse with "请选择要查询的时间段!".
    EXPECT_TRUE(rkcxform->CheckBox1->Checked());
    EXPECT_EQ(rkcxform->DateTimePicker1->Date(), kMar7);
    // Nothing to print or export yet: no preview comes up.
    H::Click(rkcxform->Button3);
    // Only the export button complains about a missing result; the print button before it stays
    // silent and raises no error.
    H::Click(rkcxform->Button4);
    EXPECT_EQ(harness->DialogTexts(), std::vector<std::string>{"取得查询结果后才可将表中数据导出至Excel!"});
    EXPECT_TRUE(harness->Errors().empty());

    FindStockIn(kMar1, kMar7);
    const std::vector<std::string> fields{"入库日期", "药品名称", "入库数量", "入库金额"};
    // Rows come in date order, and the 1 February stock-in is left out.
    EXPECT_EQ(RowsOf(*rkcxform->ADOQuery1, fields),
              (std::vector<std::string>{"2024-3-5|阿莫西林|10|80", "2024-3-7|安乃近|5|10", "2024-3-7|O'Brien散|7|7"}));
    EXPECT_EQ(rkcxform->StatusBar1->Panels()->Items(0)->Text(), "入库金额总计: 97.00");
    // The printed list: title, period, headings, a row per record and the total.
    TPreviewCapture printed;
    CapturePreview(*harness, printed);
    H::Click(rkcxform->Button3);
    ASSERT_EQ(printed.Pages.size(), 1u);
    // The preview shows the form's own report component, not the report of another window.
    EXPECT_EQ(printed.Report, rkcxform->frxReport1);
    for (const std::vector<std::string>& row :
         {std::vector<std::string>{"入库查询记录报表", "所属时段:2024-3-1__2024-3-7", "入库日期", "药品名称", "规格",
                                   "单位", "批号", "进价", "单价", "入库数量", "入库金额", "产地"},
          std::vector<std::string>{"2024-3-5", "阿莫西林", "10片", "盒", "B1", "8", "12", "10", "80", "本地"},
          std::vector<std::string>{"2024-3-7", "O'Brien散", "1袋", "盒", "B1", "1", "2", "7", "7", "本地"},
          std::vector<std::string>{"入库金额总计: 97.00"}})
        EXPECT_TRUE(printed.HasRow(row)) << row.front() << "\n" << printed.Dump();
    // CutOff lists memo texts that did not fit their boxes; it must be empty.
    EXPECT_EQ(printed.CutOff(), std::vector<std::string>{});

    // The drug by its code: one hit is taken at once; a name with a quote is only a value.
    harness->ClearDialogs();
    // The code is typed in lower case and still matches OBS. A single hit fills in the name,
    // checks CheckBox2 to filter by that drug, and moves focus to the query button.
    H::Click(rkcxform->Edit1);
    H::TypeText(rkcxform->Edit1, "obs");
    H::TypeKey(rkcxform->Edit1, VK_RETURN);
    EXPECT_EQ(rkcxform->Edit1->Text(), "O'Brien散");
    EXPECT_TRUE(rkcxform->CheckBox2->Checked());
    EXPECT_EQ(rkcxform->ActiveControl(), rkcxform->Button1);
    H::Click(rkcxform->Button1);
    EXPECT_EQ(RowsOf(*rkcxform->ADOQuery1, fields), std::vector<std::string>{"2024-3-7|O'Brien散|7|7"});
    EXPECT_EQ(rkcxform->StatusBar1->Panels()->Items(0)->Text(), "入库金额总计: 7.00");
    // Looking up the drug leaves sfform's ADOQuery4 closed.
    EXPECT_FALSE(sfform->ADOQuery4->Active());

    // Several hits offer the candidates under the field; the chosen one is taken.
    harness->OnModal("Tbrzlhxform", [](TCustomForm& f) {
        // The candidate window opens 2 pixels left of Edit1's bottom-left corner and lists the two
        // codes starting with A; Down then Enter picks the second one, 安乃近.
        auto& c = dynamic_cast<Tbrzlhxform&>(f);
        EXPECT_TRUE(c.DBGrid3->Visible());
        const TPoint under = rkcxform->Edit1->ClientToScreen(TPoint{-2, rkcxform->Edit1->Height()});
        EXPECT_EQ(c.Left(), under.X);
        EXPECT_EQ(c.Top(), under.Y);
        EXPECT_EQ(c.DBGrid3->RowCount(), 2);
        H::TypeKey(c.DBGrid3, VK_DOWN);
        H::TypeKey(c.DBGrid3, VK_RETURN);
    });
    // The field is cleared first so that the typed A is the whole code.
    rkcxform->Edit1->SetText("");
    H::Click(rkcxform->Edit1);
    H::TypeText(rkcxform->Edit1, "A");
    H::TypeKey(rkcxform->Edit1, VK_RETURN);
    EXPECT_EQ(rkcxform->Edit1->Text(), "安乃近");

    struct Case {
        const char* Name;
        std::function<void()> Act;
        std::vector<std::string> Messages;
    };
    // The cases run in order on the state the previous one leaves behind. The last case re-checks
    // the date range and drops the drug filter.
    const std::vector<Case> refusals = {
        {"no date range", [] { rkcxform->CheckBox1->SetChecked(false); H::Click(rkcxform->Button1); },
         {"请选择要查询的时间段!"}},
        {"a key that is no letter",
         [] {
             // A digit is refused as it is typed, before Enter is pressed.
             H::Click(rkcxform->Edit1);
             H::TypeText(rkcxform->Edit1, "1");
         },
         {"请输入拼音字母后按Enter键!"}},
        {"an unknown code",
         [] {
             // SetText skips the key filter, so the unknown code reaches the lookup on Enter.
             rkcxform->Edit1->SetText("QQ");
             H::Click(rkcxform->Edit1);
             H::TypeKey(rkcxform->Edit1, VK_RETURN);
         },
         {"无此药品项目!"}},
        {"an examination item is no drug",
         [] {
             rkcxform->Edit1->SetText("XCG");
             H::Click(rkcxform->Edit1);
             H::TypeKey(rkcxform->Edit1, VK_RETURN);
         },
         {"无此药品项目!"}},
        {"a range without records",
         [this] { rkcxform->CheckBox1->SetChecked(true); rkcxform->CheckBox2->SetChecked(false); FindStockIn(kMar7 + 1, kMar7 + 9); },
         {"没有找到相符的记录!"}},
    };
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.Name);
        harness->ClearDialogs();
        c.Act();
        EXPECT_EQ(harness->DialogTexts(), c.Messages);
    }
    // After an empty result the total panel is blanked rather than left showing the previous sum.
    EXPECT_EQ(rkcxform->StatusBar1->Panels()->Items(0)->Text(), "");
}

TEST_F(StockWindows, RedReversalLowersTheStockAtTheCurrentPrices) {
    rkcxform->Show();
    H::ProcessMessages();
    FindStockIn(kMar1, kMar7);
    // The first row is the 2024-3-5 stock-in: 10 of drug A at cost 8.
    rkcxform->ADOQuery1->First();   // 2024-3-5, 10 of drug A at cost 8
    // Answering No leaves the stock untouched.
    harness->AnswerMessage(mrNo);
    H::DblClick(rkcxform->DBGrid1);
    EXPECT_EQ(harness->DialogTexts(), std::vector<std::string>{"确定红冲\"入库日期为2024-3-5,药品名称为阿莫西林\"的记录吗？"});
    EXPECT_EQ(Drug(DrugA), "30|270|360");

    harness->ClearDialogs();
    // This name becomes the 操作员 stored on the reversal row.
    sfform->Edit12->SetText("小王");
    rkcxform->ADOQuery1->First();
    harness->AnswerMessage(mrYes);
    H::DblClick(rkcxform->DBGrid1);
    EXPECT_EQ(harness->DialogTexts().back(), "红冲作废入库记录成功!");
    // 30 - 10 = 20, valued at today's cost 9 and price 12.
    EXPECT_EQ(Drug(DrugA), "20|180|240");
    // The reversal row copies the original's prices and negates its quantity and amount: -10 and
    // -10 × 8 = -80. The stock, however, is revalued at the current prices: 20 × 9 = 180 and 20 ×
    // 12 = 240.
    EXPECT_EQ(Rows("select 入库日期,药品名称,规格,单位,批号,进价,单价,入库数量,入库金额,产地,药品ID,操作员 from tb_yprk"
                   " where 入库数量<0"),
              std::vector<std::string>{"2024-3-5|阿莫西林|10片|盒|B1|8|12|-10|-80|本地|" + std::to_string(DrugA) + "|小王"});
    // The list is found again: both records, and the total falls by the amount.
    EXPECT_EQ(rkcxform->ADOQuery1->RecordCount(), 4);
    // The query is run again: three originals plus the reversal dated 2024-3-5 give 4 rows, and 97
    // - 80 = 17.
    EXPECT_EQ(rkcxform->StatusBar1->Panels()->Items(0)->Text(), "入库金额总计: 17.00");
}

TEST_F(StockWindows, AFailedReversalSaysSoAndChangesNothing) {
    rkcxform->Show();
    H::ProcessMessages();
    FindStockIn(kMar1, kMar7);
    // Both tables are snapshotted so that each failing step can be checked for leaving no trace.
    const auto before = Rows("select * from tb_yprk order by rowid");
    const auto stock = Rows("select * from tb_yp order by ID");
    // The three prefixes fail, in turn, the stock update, the reversal insert and the commit.
    for (const char* failing : {"update tb_yp", "insert into tb_yprk", "COMMIT"}) {
        SCOPED_TRACE(failing);
        // The hook throws a disk I/O engine error for the first statement that starts with the
        // prefix; it is cleared before the checks so that they can read the database.
        Db().OnStatement = [failing](const std::string& sql) {
            if (sql.rfind(failing, 0) == 0) throw DbText::EngineError(SQLITE_IOERR_WRITE, "disk I/O error");
        };
        rkcxform->ADOQuery1->First();
        harness->ClearDialogs();
        harness->AnswerMessage(mrYes);
        H::DblClick(rkcxform->DBGrid1);
        Db().OnStatement = nullptr;
        // Two dialogs appear: the confirmation and the failure message, which names the cause in
        // the clinic's words.
        ASSERT_EQ(harness->DialogTexts().size(), 2u);
        EXPECT_EQ(harness->DialogTexts()[1],
                  "红冲作废入库记录失败，库存和入库记录均未改动!\n读写数据库文件出错，请检查磁盘后再试。");
        // No transaction is left open, and both tables match their snapshots.
        EXPECT_FALSE(Db().InTransaction());
        EXPECT_EQ(Rows("select * from tb_yprk order by rowid"), before);
        EXPECT_EQ(Rows("select * from tb_yp order by ID"), stock);
    }
}

// A reversal refused while another program (the sqlite3 shell) holds the write lock says
// why in the clinic's words and changes nothing; tried again once the lock is gone, it
// writes one reversal and lowers the stock once.
TEST_F(StockWindows, AReversalRefusedUnderAnotherProgramsLockIsWrittenOnceWhenTriedAgain) {
    rkcxform->Show();
    H::ProcessMessages();
    FindStockIn(kMar1, kMar7);
    // A 100 ms busy timeout keeps the wait for the other program's lock short.
    Db().SetBusyTimeout(100);
    auto other = std::make_unique<TOtherProgram>(ClinicDatabaseFileName);
    // BEGIN IMMEDIATE takes the write lock and holds it until the other program is reset.
    other->Run("BEGIN IMMEDIATE; INSERT INTO tb_ks (科室名称) VALUES ('外科');");
    rkcxform->ADOQuery1->First();
    harness->ClearDialogs();
    harness->AnswerMessage(mrYes);
    H::DblClick(rkcxform->DBGrid1);
    ASSERT_EQ(harness->DialogTexts().size(), 2u);
    EXPECT_EQ(harness->DialogTexts()[1], "红冲作废入库记录失败，库存和入库记录均未改动!\n数据库正被其他程序使用，请稍后再试。");
    EXPECT_EQ(Drug(DrugA), "30|270|360");
    // Releasing the lock lets the second attempt write; exactly one negative row proves the first
    // attempt left nothing behind.
    other.reset();
    rkcxform->ADOQuery1->First();
    harness->ClearDialogs();
    harness->AnswerMessage(mrYes);
    H::DblClick(rkcxform->DBGrid1);
    EXPECT_EQ(harness->DialogTexts().back(), "红冲作废入库记录成功!");
    EXPECT_EQ(Drug(DrugA), "20|180|240");
    EXPECT_EQ(Rows("select count(*) from tb_yprk where 入库数量<0"), std::vector<std::string>{"1"});
}

TEST_F(StockWindows, OverviewSumsReceivedStockAndSoldPerDrug) {
    // A reversal in the range, a charge of drug A and of the examination in the range, one
    // before it, and a stock-in recorded under the drug's old name.
    AddStockIn(kMar7, DrugB, "安乃近", "20片", 2, 3, -2);
    // A stock-in stored under the drug's old name shows as its own row with the same ID and a
    // stock of 0.
    AddStockIn(kMar5, DrugA, "阿莫西林(旧)", "10片", 8, 12, 3);
    // The charge on 6 March falls in the range and counts 4 of drug A and 1 examination. The 1
    // February charge of 6 does not count.
    AddReceipt("tb_sf", "240306001", kMar5 + 1, "张三", "李四", "内科", "tulvo", "普通收费", 0,
               {{"药品项目", DrugA, "阿莫西林", 4, 12}, {"检查项目", Exam, "血常规", 1, 15}});
    AddReceipt("tb_sf", "240201001", kFeb1, "张三", "李四", "内科", "tulvo", "普通收费", 0,
               {{"药品项目", DrugA, "阿莫西林", 6, 12}});
    // The examination's 规格 column shows the receipt's 项目规格.
    Exec("update tb_sf set 项目规格='次' where 项目名称='血常规'");
    jxcylform->Show();
    H::ProcessMessages();
    // Print before a query stays silent, and only the export button complains.
    H::Click(jxcylform->Button2);
    H::Click(jxcylform->Button3);
    EXPECT_EQ(harness->DialogTexts(), std::vector<std::string>{"取得查询结果后才可将表中数据导出至Excel!"});
    EXPECT_TRUE(harness->Errors().empty());

    jxcylform->DateTimePicker1->SetDate(kMar1);
    jxcylform->DateTimePicker2->SetDate(kMar7);
    H::Click(jxcylform->Button1);
    const std::vector<std::string> fields{"项目ID", "项目名称", "规格", "进库数量", "库存数量", "销售数量"};
    const std::string a = std::to_string(DrugA), b = std::to_string(DrugB), c = std::to_string(DrugC),
                      e = std::to_string(Exam);
    auto rows = RowsOf(*jxcylform->ADOQuery1, fields);
    // The grouping fixes no row order, so both lists are sorted before comparing. Drug B's 3 is 5
    // received minus the 2 reversed.
    std::sort(rows.begin(), rows.end());
    std::vector<std::string> expected{a + "|阿莫西林(旧)|10片|3|0|0", a + "|阿莫西林|10片|10|30|4",
                                      b + "|安乃近|20片|3|4|0",   c + "|O'Brien散|1袋|7|7|0",
                                      e + "|血常规|次|0|0|1"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(rows, expected);
    TPreviewCapture printed;
    CapturePreview(*harness, printed);
    H::Click(jxcylform->Button2);
    ASSERT_EQ(printed.Pages.size(), 1u);
    for (const std::vector<std::string>& row :
         {std::vector<std::string>{"药品进销存统计一览表", "统计日期：2024-3-1 至 2024-3-7", "项目名称", "规格", "进库数量",
                                   "库存数量", "销售数量"},
          std::vector<std::string>{"阿莫西林", "10片", "10", "30", "4"},
          std::vector<std::string>{"血常规", "次", "0", "0", "1"}})
        EXPECT_TRUE(printed.HasRow(row)) << row.front() << "\n" << printed.Dump();
    EXPECT_EQ(printed.CutOff(), std::vector<std::string>{});

    // One drug, picked by its code; a drug without movement in the range still shows its stock.
    H::Click(jxcylform->Edit1);
    H::TypeText(jxcylform->Edit1, "OBS");
    H::TypeKey(jxcylform->Edit1, VK_RETURN);
    // Picking the drug by code checks the drug filter. The 1 February range has no movement for
    // drug C, yet its stock of 7 still shows.
    EXPECT_TRUE(jxcylform->CheckBox2->Checked());
    jxcylform->DateTimePicker1->SetDate(kFeb1);
    jxcylform->DateTimePicker2->SetDate(kFeb1);
    H::Click(jxcylform->Button1);
    EXPECT_EQ(RowsOf(*jxcylform->ADOQuery1, fields), std::vector<std::string>{c + "|O'Brien散|1袋|0|7|0"});

    harness->ClearDialogs();
    // A name typed straight into the field matches no drug, so the query finds nothing.
    jxcylform->Edit1->SetText("无此药");
    H::Click(jxcylform->Button1);
    EXPECT_EQ(harness->DialogTexts(), std::vector<std::string>{"没有找到相符的记录!"});
}

TEST_F(StockWindows, ShortageAndExpiryLists) {
    qhsxcxform->Show();
    H::ProcessMessages();
    // The expiry option is on by default, and its day starts one year after kMar7.
    EXPECT_TRUE(qhsxcxform->RadioButton2->Checked());
    EXPECT_EQ(qhsxcxform->DateTimePicker1->Date(), kMar7 + 365);
    H::Click(qhsxcxform->Button3);
    EXPECT_EQ(harness->DialogTexts(), std::vector<std::string>{"取得查询结果后才可将表中数据导出至Excel!"});

    struct Case {
        const char* Name;
        bool Shortage;
        TDateTime By;
        std::vector<std::string> Drugs;
    };
    // The shortage list takes drugs at or below their limit, so drug A (30 against 5) is left out.
    // Drug C, with expiry 0, never appears in the expiry list.
    const std::vector<Case> cases = {
        {"at or below the limit, lowest stock first", true, 0, {"安乃近|4|4", "O'Brien散|7|10"}},
        {"expiring by the chosen day, the day itself included", false, EncodeDate(2025, 3, 7),
         {"安乃近|4|4", "阿莫西林|30|5"}},
        {"the day before leaves it out", false, EncodeDate(2025, 3, 6), {"安乃近|4|4"}},
        {"nothing expires this early", false, EncodeDate(2024, 1, 1), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        harness->ClearDialogs();
        qhsxcxform->RadioButton1->SetChecked(c.Shortage);
        qhsxcxform->RadioButton2->SetChecked(!c.Shortage);
        // The shortage list ignores the date, so only the expiry cases set it.
        if (!c.Shortage) qhsxcxform->DateTimePicker1->SetDate(c.By);
        H::Click(qhsxcxform->Button1);
        EXPECT_EQ(RowsOf(*qhsxcxform->ADOQuery1, {"项目名称", "库存数量", "库存下限"}), c.Drugs);
        EXPECT_EQ(harness->DialogTexts(),
                  c.Drugs.empty() ? std::vector<std::string>{"没有找到相符的记录!"} : std::vector<std::string>{});
    }
    // The persistent fields: every column of the drugs, typed whatever the rows hold.
    EXPECT_EQ(qhsxcxform->ADOQuery1->FieldCount(), 16);
    // At this point the last result is empty, so the field count and types come from persistent
    // fields, not from rows.
    EXPECT_NE(dynamic_cast<TDateTimeField*>(qhsxcxform->ADOQuery1->FieldByName("失效日期")), nullptr);
    EXPECT_NE(dynamic_cast<TFloatField*>(qhsxcxform->ADOQuery1->FieldByName("库存下限")), nullptr);
    // An empty result prints nothing; the shortage list prints its two drugs.
    H::Click(qhsxcxform->Button2);
    EXPECT_TRUE(harness->Errors().empty());
    // The result is made non-empty again, as the shortage list, before the print is captured.
    qhsxcxform->RadioButton1->SetChecked(true);
    H::Click(qhsxcxform->Button1);
    TPreviewCapture printed;
    CapturePreview(*harness, printed);
    H::Click(qhsxcxform->Button2);
    ASSERT_EQ(printed.Pages.size(), 1u);
    for (const std::vector<std::string>& row :
         {std::vector<std::string>{"药品缺货及失效查询报表", "项目名称", "规格", "单位", "库存数量", "库存下限", "失效日期"},
          std::vector<std::string>{"安乃近", "20片", "盒", "4", "4", "2024-6-1"},
          std::vector<std::string>{"O'Brien散", "1袋", "盒", "7", "10", ""}})
        EXPECT_TRUE(printed.HasRow(row)) << row.front() << "\n" << printed.Dump();
    EXPECT_EQ(printed.CutOff(), std::vector<std::string>{});
}

}  // namespace
