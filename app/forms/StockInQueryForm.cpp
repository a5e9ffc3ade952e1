/*
 * Lists the stock-in records of tb_yprk for a date period, optionally only those whose 药品名称 equals
 * the edit's text, and shows their total 入库金额 in the status bar once the query opens. The period
 * of the last listing is kept in FListed, so the print names the period of the rows shown even
 * after the pickers move to a new day. A double-click on a row asks for confirmation and calls
 * Reverse. Reverse lowers the drug's stock in tb_yp and inserts a copy of the record with quantity
 * and amount negated, both on the data module's connection in one transaction. After a successful
 * reversal the list is queried again.
 */
#include "app/forms/StockInQueryForm.h"

#include "app/charging/ReceiptRules.h"
#include "app/database/DatabaseTexts.h"
#include "app/forms/ChargeForm.h"
#include "app/forms/ClinicForms.h"
#include "app/forms/FieldKeys.h"
#include "app/forms/DataModule.h"
#include "app/forms/HintForm.h"
#include "app/forms/QuerySupport.h"
#include "app/widgets/FlatButton.h"
#include "platform/db/ADODB.h"
#include "platform/db/DBError.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"
#include "report/DataSet.h"
#include "report/Report.h"

ROVE_IMPLEMENT_CLASS(Trkcxform)
ROVE_CLINIC_FORM(Trkcxform, rkcxform)

Trkcxform* rkcxform = nullptr;

namespace {
constexpr const char* kCaption = "提示";
}

Trkcxform::Trkcxform(TComponent* AOwner) : TForm(AOwner) { InitForm(); }

Trkcxform::~Trkcxform() {
    // The report goes before the dataset and the query it prints.
    delete frxReport1;
    frxReport1 = nullptr;
    // The global is cleared only when it points at this window, so a pointer to another instance
    // stays.
    if (rkcxform == this) rkcxform = nullptr;
}

void Trkcxform::BindFields() {
    Bind(CheckBox1, "CheckBox1");
    Bind(DateTimePicker1, "DateTimePicker1");
    Bind(DateTimePicker2, "DateTimePicker2");
    Bind(CheckBox2, "CheckBox2");
    Bind(Edit1, "Edit1");
    Bind(Button1, "Button1");
    Bind(Button2, "Button2");
    Bind(Button3, "Button3");
    Bind(Button4, "Button4");
    Bind(FlatButton1, "FlatButton1");
    Bind(StatusBar1, "StatusBar1");
    Bind(DBGrid1, "DBGrid1");
    Bind(ADOQuery1, "ADOQuery1");
    Bind(DataSource1, "DataSource1");
    Bind(ADOQuery2, "ADOQuery2");
    Bind(frxDBDataset1, "frxDBDataset1");
    Bind(frxReport1, "frxReport1");
}

void Trkcxform::FormCreate(TObject*) {
    // Both pickers are added with no day offset, so both start on today; SetToday also starts the
    // timer that follows the day.
    FToday.Add(DateTimePicker1);
    FToday.Add(DateTimePicker2);
    FToday.SetToday();
}

// Shown or brought back on a later day, the period not changed since is today's.
void Trkcxform::FormActivate(TObject*) { FToday.Refresh(); }

void Trkcxform::Edit1KeyPress(TObject*, char32_t& Key) {
    // Only Enter goes on to the pick, and only after PassFieldKey has let the key through; any
    // other key is left to the edit.
    if (!PassFieldKey(Key, IsPinyinKey, "请输入拼音字母后按Enter键!") || Key != kKeyEnter) return;
    std::string name;
    if (!PickDrugByCode(this, Edit1, name)) return;
    // The edit then holds the drug's name and the drug filter is switched on, because the query
    // compares 药品名称 with this text exactly.
    Edit1->SetText(name);
    CheckBox2->SetChecked(true);
    Button1->SetFocus();
}

void Trkcxform::Edit1Click(TObject*) { Edit1->SelectAll(); }

void Trkcxform::Button1Click(TObject*) {
    // The date period is always applied, so the query cannot run without it.
    if (!CheckBox1->Checked()) {
        Application->MessageBox("请选择要查询的时间段!", kCaption, MB_OK);
        return;
    }
    // Pickers still on an earlier day move to today before they are read, so the query asks for
    // the day the boxes show.
    FToday.Refresh();
    FListed = {DateTimePicker1->Date(), DateTimePicker2->Date()};
    // Cleared before Open, because AfterOpen writes the total only when rows are found; an empty
    // result must not keep the previous total.
    StatusBar1->Panels()->Items(0)->SetText("");
    TBoundSql find{"select * from tb_yprk where 入库日期 between :Date1 and :Date2", {}};
    find.Params.emplace_back("Date1", DateParam(FListed.From));
    find.Params.emplace_back("Date2", DateParam(FListed.To));
    if (CheckBox2->Checked()) find.Add("\n and 药品名称=:drug", "drug", Variant(Edit1->Text()));
    PrepareQuery(ADOQuery1, find);
    ADOQuery1->Open();
    if (ADOQuery1->IsEmpty()) Application->MessageBox("没有找到相符的记录!", kCaption, MB_OK);
}

void Trkcxform::ADOQuery1AfterOpen(TDataSet*) {
    if (ADOQuery1->IsEmpty()) return;
    // The rows are summed with the grid's controls disabled, and the cursor goes back to the first
    // row. For example, amounts 12.50 and 7.25 show "入库金额总计: 19.75".
    Currency sum;
    {
        TDisableControls frozen(*ADOQuery1);
        for (ADOQuery1->First(); !ADOQuery1->Eof(); ADOQuery1->Next()) sum += ADOQuery1->FieldByName("入库金额")->AsCurrency();
        ADOQuery1->First();
    }
    StatusBar1->Panels()->Items(0)->SetText("入库金额总计: " + Format("%.2f", {sum}));
}

void Trkcxform::Button2Click(TObject*) { Close(); }

void Trkcxform::Button3Click(TObject*) {
    // Printing needs listed rows: aa and bb are the period of those rows, and cc is the total text
    // from the status bar.
    if (!ADOQuery1->Active() || ADOQuery1->IsEmpty()) return;
    ShowWindowReport(frxReport1,
                     {{"aa", DateToStr(FListed.From)},
                      {"bb", DateToStr(FListed.To)},
                      {"cc", StatusBar1->Panels()->Items(0)->Text()}},
                     TReportTexts::ScriptVariables);
}

void Trkcxform::Button4Click(TObject*) { ExportQueryGrid(DBGrid1); }

void Trkcxform::FlatButton1Click(TObject*) {
    hintform->ShowLines({"1.如有入库错误，请先查找到该记录，然后双击该记录红冲作废;",
                         "2.红冲作废不是删除掉入库记录，而是生成一条入库数量为相同负数的新记录，从而红冲掉数量;",
                         "3.红冲掉错误的记录后，可以再次到入库窗口录入正确的记录;"});
}

// --- Red reversal ---------------------------------------------------------------------------
void Trkcxform::DBGrid1DblClick(TObject*) {
    if (!ADOQuery1->Active() || ADOQuery1->IsEmpty()) return;
    const std::string day = ADOQuery1->FieldByName("入库日期")->AsString();
    const std::string name = ADOQuery1->FieldByName("药品名称")->AsString();
    const std::string question = "确定红冲\"入库日期为" + day + ",药品名称为" + name + "\"的记录吗？";
    if (MessageDlg(question, mtConfirmation, mbYesNo) != mrYes) return;
    // On failure the transaction was rolled back, so the message says that neither the stock nor
    // the records changed.
    const std::string error = Reverse();
    if (!error.empty()) {
        Application->MessageBox("红冲作废入库记录失败，库存和入库记录均未改动!\n" + error, kCaption,
                                MB_OK | MB_ICONERROR);
        return;
    }
    // The list is queried again with the pickers and filter as they are now. The negated record
    // keeps the original's 入库日期, so it is listed with it when that date is still in the period.
    Button1Click(this);
    Application->MessageBox("红冲作废入库记录成功!", kCaption, MB_OK);
}

std::string Trkcxform::Reverse() {
    // Everything the new record needs is read from the current row before the transaction, because
    // ADOQuery1 is not touched afterwards; the operator comes from the charge window.
    const int drugId = ADOQuery1->FieldByName("药品ID")->AsInteger();
    const Currency quantity = ADOQuery1->FieldByName("入库数量")->AsCurrency();
    const Currency amount = ADOQuery1->FieldByName("入库金额")->AsCurrency();
    TBoundSql record{"insert into tb_yprk (入库日期,药品名称,规格,单位,批号,进价,单价,入库数量,入库金额,产地,药品ID,操作员)"
                     " values (:rq,:mc,:gg,:dw,:ph,:jj,:dj,:sl,:je,:cd,:ypid,:czy)",
                     {}};
    record.Params = {{"rq", ADOQuery1->FieldByName("入库日期")->Value()},
                     {"mc", Variant(ADOQuery1->FieldByName("药品名称")->AsString())},
                     {"gg", Variant(ADOQuery1->FieldByName("规格")->AsString())},
                     {"dw", Variant(ADOQuery1->FieldByName("单位")->AsString())},
                     {"ph", Variant(ADOQuery1->FieldByName("批号")->AsString())},
                     {"jj", Variant::FromCurrency(ADOQuery1->FieldByName("进价")->AsCurrency())},
                     {"dj", Variant::FromCurrency(ADOQuery1->FieldByName("单价")->AsCurrency())},
                     {"sl", Variant::FromCurrency(-quantity)},
                     {"je", Variant::FromCurrency(-amount)},
                     {"cd", Variant(ADOQuery1->FieldByName("产地")->AsString())},
                     {"ypid", Variant(drugId)},
                     {"czy", Variant(sfform->Edit12->Text())}};
    TADOConnection& connection = *datamoduleform->ADOConnection1;
    try {
        connection.BeginTrans();
        TBoundSql drug{"select * from tb_yp where id=:ypid", {{"ypid", Variant(drugId)}}};
        PrepareQuery(ADOQuery2, drug);
        ADOQuery2->Open();
        // A drug that is gone throws, so the catch rolls back and nothing is written.
        if (ADOQuery2->IsEmpty()) throw EDatabaseError("药品ID " + IntToStr(drugId) + " 的药品已不存在");
        // The stock left, valued at the drug's current prices.
        const Currency stock = ADOQuery2->FieldByName("库存数量")->AsCurrency() - quantity;
        // For example, a stock of 100 with 30 reversed leaves 70; at 进价 2.5 and 单价 3.2 this stores
        // 175.000 and 224.000.
        const Currency cost = ADOQuery2->FieldByName("进价")->AsCurrency();
        const Currency price = ADOQuery2->FieldByName("单价")->AsCurrency();
        ADOQuery2->Close();
        TBoundSql update{"update tb_yp set 库存数量=:sl,进价金额=:jjje,销价金额=:xjje where ID=:id",
                         {{"sl", Variant(stock.ToFixed(2))},
                          {"jjje", Variant(Currency::MulRound(stock, cost, 3).ToFixed(3))},
                          {"xjje", Variant(Currency::MulRound(stock, price, 3).ToFixed(3))},
                          {"id", Variant(drugId)}}};
        PrepareQuery(ADOQuery2, update);
        ADOQuery2->ExecSQL();
        // The negated record is inserted only after the stock update, inside the same transaction.
        PrepareQuery(ADOQuery2, record);
        ADOQuery2->ExecSQL();
        connection.CommitTrans();
        return {};
    } catch (const std::exception& e) {
        // ADOQuery2 is closed in case the select left it open. The rollback runs only while a
        // transaction is open, which is not the case if BeginTrans itself failed.
        ADOQuery2->Close();
        if (connection.InTransaction()) connection.RollbackTrans();
        return ClinicReason(e);
    }
}

// Each handler is made reachable under the name given here.
void Trkcxform::DeclareProperties(TPropertyDecl<Trkcxform>& d) {
    d.Method("FormCreate", &Trkcxform::FormCreate);
    d.Method("FormActivate", &Trkcxform::FormActivate);
    d.Method("Edit1KeyPress", &Trkcxform::Edit1KeyPress);
    d.Method("Edit1Click", &Trkcxform::Edit1Click);
    d.Method("Button1Click", &Trkcxform::Button1Click);
    d.Method("Button2Click", &Trkcxform::Button2Click);
    d.Method("Button3Click", &Trkcxform::Button3Click);
    d.Method("Button4Click", &Trkcxform::Button4Click);
    d.Method("FlatButton1Click", &Trkcxform::FlatButton1Click);
    d.Method("ADOQuery1AfterOpen", &Trkcxform::ADOQuery1AfterOpen);
    d.Method("DBGrid1DblClick", &Trkcxform::DBGrid1DblClick);
}
