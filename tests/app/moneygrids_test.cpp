// The grids that show amounts of money, each on the widest amount the program stores (eight
// digits before the point, the column's decimals, a minus where the amount can be below
// nothing): every amount shows whole, none is cut to "999999…".
#include "QueryFixture.h"

#include "app/forms/AmountStatsForm.h"
#include "app/forms/CandidateForm.h"
#include "app/forms/ChargeDetailForm.h"
#include "app/forms/ChargeQueryForm.h"
#include "app/forms/DailyReportForm.h"
#include "app/forms/ItemCandidateForm.h"
#include "app/forms/ItemListForm.h"
#include "app/forms/QuantityStatsForm.h"
#include "app/forms/ShortageForm.h"
#include "app/forms/StockInForm.h"
#include "app/forms/StockInQueryForm.h"
#include "app/forms/VoidDetailForm.h"
#include "app/forms/VoidQueryForm.h"
#include "platform/ui/DBGrids.h"

#include <set>

namespace {

using Strings = std::vector<std::string>;

class MoneyGrids : public QueryWindows {
protected:
    void SetUp() override {
        QueryWindows::SetUp();
        const TDateTime mar7 = EncodeDate(2024, 3, 7);
        for (const char* code : {"AMXL", "AMXLKL"})
            Exec("insert into tb_yp (项目种类,项目类型,项目名称,拼音码,规格,单位,进价,单价,库存数量,进价金额,销价金额,"
                 "库存下限) values ('药品项目','西药费',:p0,:p1,'10片','盒',99999999.999,99999999.999,1,99999999.999,"
                 "99999999.999,2)",
                 {Variant(std::string("阿莫西林") + (code[4] ? "颗粒" : "")), Variant(std::string(code))});
        for (const char* table : {"tb_sf", "tb_zfsf"})
            Exec(std::string("insert into ") + table +
                     " (流水号,票据号,病人id,病人姓名,病人性别,病人年龄,医生姓名,医生科室,项目种类,项目类型,项目ID,项目名称,"
                     "项目规格,数量,进价,销价,单项累计,应收金额,实收金额,应找金额,减免金额,收费类型,收费日期,收费时间,收费员,"
                     "统计标致) values (1,:p0,1,'王五','男','30','李四','内科','药品项目','西药费',1,'阿莫西林','10片',1,"
                     "99999999.999,99999999.999,99999999.99,99999999.99,99999999.99,99999999.99,99999999.99,'普通收费',"
                     ":p1,'09:00:00','tulvo','1')",
                 {Variant(std::string(table) == "tb_sf" ? "240307001" : "240307002"), Variant::FromDate(mar7)});
        // A delivery taken back: the amount of a stock-in record may be below nothing.
        Exec("insert into tb_yprk (入库日期,药品名称,规格,单位,批号,进价,单价,入库数量,入库金额,产地,药品ID,操作员) "
             "values (:p0,'阿莫西林','10片','盒','B1',99999999.999,99999999.999,-1,-99999999.999,'本地',1,'tulvo')",
             {Variant::FromDate(mar7)});
        Exec("insert into tb_temp (id,项目种类,项目类型,项目名称,规格,单位,进价,单价,数量,单项累计) values "
             "(1,'药品项目','西药费','阿莫西林','10片','盒',99999999.999,99999999.999,1,99999999.999)");
    }

    // The amounts the grid shows cut, in the grid's font with the margins it draws (the
    // columns it shows, also those it makes itself from the fields of its dataset).
    static Strings CutAmounts(TDBGrid* Grid) {
        static const std::set<std::string> money = {"应收金额", "实收金额", "应找金额", "减免金额", "进价",
                                                    "单价",     "销价",     "单项累计", "进价金额", "销价金额",
                                                    "入库金额", "合计",     "西药费"};
        constexpr int kCellMargins = 6;   // as GridTexts.h
        TBitmap bitmap;
        bitmap.SetSize(4, 4);
        bitmap.Canvas()->Font()->Assign(*Grid->Font());
        Strings cut;
        for (int column = 0; column < Grid->ColumnCount(); ++column) {
            TField* field = Grid->ColumnField(column);
            if (!field || !money.count(field->FieldName())) continue;
            for (int row = 0; row < Grid->RowCount(); ++row) {
                const std::string text = Grid->CellText(row, column);
                if (bitmap.Canvas()->TextWidth(text) + kCellMargins > Grid->ColumnWidth(column))
                    cut.push_back(field->FieldName() + " " + text);
            }
        }
        return cut;
    }
    static void Show(TCustomForm* Form) {
        Form->Show();
        H::ProcessMessages();
    }
    // The grid has shown rows, and no amount of them cut.
    static void ExpectWhole(TDBGrid* Grid, const char* Name) {
        EXPECT_GT(Grid->RowCount(), 0) << Name;
        const Strings cut = CutAmounts(Grid);
        EXPECT_TRUE(cut.empty()) << Name << ":\n" << Joined(cut);
    }
};

TEST_F(MoneyGrids, EveryStoredAmountShowsWhole) {
    // 收费查询 and the lines of its receipt.
    Show(sfcxform);
    H::Click(sfcxform->CheckBox8);
    H::Click(sfcxform->Button1);
    ExpectWhole(sfcxform->DBGrid1, "收费查询");
    harness->OnModal("Tsfcxmxform", [](TCustomForm& f) {
        ExpectWhole(dynamic_cast<Tsfcxmxform&>(f).DBGrid1, "收费明细");
        f.SetModalResult(mrCancel);
    });
    H::DblClick(sfcxform->DBGrid1);
    sfcxform->Close();

    // 废票查询 and the lines of its receipt.
    Show(pjzfcxform);
    ExpectWhole(pjzfcxform->DBGrid1, "废票查询");
    harness->OnModal("Tzfcxmxform", [](TCustomForm& f) {
        ExpectWhole(dynamic_cast<Tzfcxmxform&>(f).DBGrid1, "废票明细");
        f.SetModalResult(mrCancel);
    });
    H::DblClick(pjzfcxform->DBGrid1);
    pjzfcxform->Close();

    // The statistics of the day.
    for (TCustomForm* form : std::initializer_list<TCustomForm*>{rbform, ypxhtjform, xmxhtjform}) Show(form);
    H::Click(rbform->Button1);
    ExpectWhole(rbform->DBGrid1, "每日报表");
    H::Click(ypxhtjform->Button1);
    ExpectWhole(ypxhtjform->DBGrid1, "消耗数量统计");
    harness->ClearDialogs();
    H::Click(xmxhtjform->Button1);   // the reduction takes the whole total: it says so, the rows stay
    ExpectWhole(xmxhtjform->DBGrid1, "消耗金额统计");
    for (TCustomForm* form : std::initializer_list<TCustomForm*>{rbform, ypxhtjform, xmxhtjform}) form->Close();

    // The items and the stock windows.
    Show(xmzlform);
    ExpectWhole(xmzlform->DBGrid1, "收费项目");
    xmzlform->Close();
    Show(rkcxform);
    H::Click(rkcxform->Button1);
    ExpectWhole(rkcxform->DBGrid1, "入库查询");
    rkcxform->Close();
    Show(qhsxcxform);
    qhsxcxform->RadioButton1->SetChecked(true);
    qhsxcxform->RadioButton2->SetChecked(false);
    H::Click(qhsxcxform->Button1);
    ExpectWhole(qhsxcxform->DBGrid1, "缺货及失效查询");
    qhsxcxform->Close();

    // The charging window's lines, and the pick lists under the charging window's item code
    // and the stock-in's drug name.
    Show(sfform);
    ExpectWhole(sfform->DBGrid1, "收费清单");
    harness->OnModal("Txmzlhxform", [](TCustomForm& f) {
        ExpectWhole(dynamic_cast<Txmzlhxform&>(f).DBGrid1, "项目候选框");
        f.SetModalResult(mrCancel);
    });
    sfform->Edit5->SetFocus();
    H::TypeText(sfform->Edit5, "AMX");
    H::TypeKey(sfform->Edit5, VK_RETURN);
    harness->AnswerMessage(IDOK);
    sfform->Close();
    Show(rkform);
    harness->OnModal("Tbrzlhxform", [](TCustomForm& f) {
        ExpectWhole(dynamic_cast<Tbrzlhxform&>(f).DBGrid3, "药品候选框");
        f.SetModalResult(mrCancel);
    });
    rkform->Edit1->SetFocus();
    H::TypeText(rkform->Edit1, "AMX");
    H::TypeKey(rkform->Edit1, VK_RETURN);
    rkform->Close();
}

}  // namespace
