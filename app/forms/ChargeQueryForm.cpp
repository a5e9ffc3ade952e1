/*
 * Lists receipts from tb_sf by whichever criterion boxes are checked and shows their count and
 * amount due in the status bar. BuildQuery turns each checked box into a bound condition.
 * Button1Click keeps that statement, without its ordering, in FListStatement and then opens
 * ADOQuery1. ADOQuery1's AfterOpen handler wraps the kept statement in a sum query on ADOQuery2,
 * so the statement must be stored before the open. The patient and doctor name look-ups run on the
 * charging window's queries, so sfform must exist before those keys are typed.
 */
#include "app/forms/ChargeQueryForm.h"

#include "app/database/MoneySql.h"
#include "app/charging/ReceiptRules.h"
#include "app/database/LookUp.h"
#include "app/forms/CandidateForm.h"
#include "app/forms/ChargeDetailForm.h"
#include "app/forms/ChargeForm.h"
#include "app/forms/ClinicForms.h"
#include "app/forms/FieldKeys.h"
#include "app/forms/ScreenScale.h"
#include "platform/db/ADODB.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/StdCtrls.h"

ROVE_IMPLEMENT_CLASS(Tsfcxform)
ROVE_CLINIC_FORM(Tsfcxform, sfcxform)

Tsfcxform* sfcxform = nullptr;

namespace {
constexpr const char* kCaption = "提示";

// Every message of this window goes through here, under the same caption and with an OK button
// only.
void Say(const std::string& Text) { Application->MessageBox(Text, kCaption, MB_OK); }

}  // namespace

Tsfcxform::Tsfcxform(TComponent* AOwner) : TForm(AOwner) { InitForm(); }

Tsfcxform::~Tsfcxform() {
    // The global is cleared only when it points at this instance, so freeing any other instance
    // leaves it alone.
    if (sfcxform == this) sfcxform = nullptr;
}

void Tsfcxform::BindFields() {
    Bind(CheckBox1, "CheckBox1");
    Bind(Edit1, "Edit1");
    Bind(CheckBox2, "CheckBox2");
    Bind(Edit2, "Edit2");
    Bind(CheckBox4, "CheckBox4");
    Bind(ComboBox3, "ComboBox3");
    Bind(CheckBox6, "CheckBox6");
    Bind(ComboBox2, "ComboBox2");
    Bind(CheckBox3, "CheckBox3");
    Bind(ComboBox1, "ComboBox1");
    Bind(CheckBox7, "CheckBox7");
    Bind(Edit5, "Edit5");
    Bind(Edit6, "Edit6");
    Bind(CheckBox8, "CheckBox8");
    Bind(DateTimePicker1, "DateTimePicker1");
    Bind(DateTimePicker2, "DateTimePicker2");
    Bind(Button1, "Button1");
    Bind(Button2, "Button2");
    Bind(Button3, "Button3");
    Bind(DBGrid1, "DBGrid1");
    Bind(StatusBar1, "StatusBar1");
    Bind(ADOQuery1, "ADOQuery1");
    Bind(DataSource1, "DataSource1");
    Bind(ADOQuery2, "ADOQuery2");
    Bind(ADOQuery3, "ADOQuery3");
}

void Tsfcxform::FormCreate(TObject*) {
    ComboBox3->Items()->Clear();
    // The cashier list is the user column of tb_user in id order, and its items are the exact
    // texts compared with 收费员.
    PrepareQuery(ADOQuery3, {"select user from tb_user order by id", {}});
    for (ADOQuery3->Open(); !ADOQuery3->Eof(); ADOQuery3->Next())
        ComboBox3->Items()->Add(ADOQuery3->Fields()[0]->AsString());
    // Departments: the second column of the department table, as the doctors window reads it.
    ComboBox2->Items()->Clear();
    // ADOQuery3 is reused here for the departments, so the cashier loop above must be finished
    // first.
    PrepareQuery(ADOQuery3, {"select * from tb_ks", {}});
    for (ADOQuery3->Open(); !ADOQuery3->Eof(); ADOQuery3->Next())
        ComboBox2->Items()->Add(ADOQuery3->Fields()[1]->AsString());
    // ADOQuery3 is closed once both lists are filled; the look-ups use the charging window's
    // queries, not this one.
    ADOQuery3->Close();
    ComboBox1->Items()->Clear();
    // These texts are compared exactly with 收费类型 in BuildQuery, so they must match the stored
    // charge types character for character.
    for (const char* type : {"普通收费", "优惠打折", "内部记账"}) ComboBox1->Items()->Add(type);
    ScaleFormToScreen(this);
    FToday.Add(DateTimePicker1);
    FToday.Add(DateTimePicker2);
    FToday.SetToday();
}

// Shown or brought back on a later day, the period not changed since is today's.
void Tsfcxform::FormActivate(TObject*) { FToday.Refresh(); }

// --- Look-ups and key filters ---------------------------------------------------------------
// The look-up as the charging window makes it, on its patient or doctor query: one match is
// taken, several are offered in the pick list under the field (Enter on an empty field
// offers them all), none says so.
void Tsfcxform::LookUpName(TEdit* Field, TCheckBox* Criterion, char32_t& Key, TADOQuery* Query, int Grid,
                           const char* Sql, const char* FilterText, const char* NotFound) {
    // A refused key stops here. An accepted key other than Enter is left to the field, and only
    // Enter starts the look-up.
    if (!PassFieldKey(Key, IsPinyinKey, FilterText) || Key != kKeyEnter) return;
    TBoundSql statement{Sql, {}};
    // The typed code is bound as a prefix pattern. The escape clause in each Sql makes a backslash
    // in that pattern mark a literal character.
    statement.Params.emplace_back("code", Variant(LikeStarting(Field->Text())));
    PrepareQuery(Query, statement);
    Query->Open();
    // With no match the shared query is closed before the message, so it is not left open on an
    // empty result.
    if (Query->IsEmpty()) {
        Query->Close();
        Say(NotFound);
        return;
    }
    // A single match is taken without showing the pick list, because the short-circuit skips
    // PickCandidateUnder. Grid picks the list's grid: 1 for patients, 2 for doctors.
    const bool taken = Query->RecordCount() == 1 || PickCandidateUnder(this, Field, Grid);
    // The name is read from whichever row is current after the pick. Checking Criterion makes that
    // name part of the next query.
    if (taken && !Query->IsEmpty()) {
        Field->SetText(Query->FieldByName("姓名")->AsString());
        Criterion->SetChecked(true);
        Button1->SetFocus();
    }
    // The query belongs to the charging window and is closed again on every path.
    Query->Close();
}

void Tsfcxform::Edit1KeyPress(TObject*, char32_t& Key) {
    LookUpName(Edit1, CheckBox1, Key, sfform->ADOQuery2, 1, "Select * From tb_brzl Where 拼音码 like :code escape '\\'",
               "请输入病人拼音字母后按Enter键!", "无此病人拼音码!");
}

void Tsfcxform::Edit2KeyPress(TObject*, char32_t& Key) {
    LookUpName(Edit2, CheckBox2, Key, sfform->ADOQuery3, 2, "Select * From tb_doctor Where 拼音码 like :code escape '\\'",
               "请输入医生拼音字母后按Enter键!", "无此医生信息!");
}

// Enter copies the lower bound into the upper one, so one receipt is found with one entry: typing
// 105 and Enter makes the range 105 to 105.
void Tsfcxform::Edit5KeyPress(TObject*, char32_t& Key) {
    if (!PassFieldKey(Key, IsAmountKey, kNotANumberText) || Key != kKeyEnter) return;
    Edit6->SetText(Edit5->Text());
    Edit6->SetFocus();
}

// Enter in the upper bound turns the receipt-number criterion on and moves to the query button.
void Tsfcxform::Edit6KeyPress(TObject*, char32_t& Key) {
    if (!PassFieldKey(Key, IsAmountKey, kNotANumberText) || Key != kKeyEnter) return;
    CheckBox7->SetChecked(true);
    Button1->SetFocus();
}

void Tsfcxform::Edit6Click(TObject*) {
    // A click overwrites the upper bound with the lower one unless the lower one is empty.
    if (!Edit5->Text().empty()) Edit6->SetText(Edit5->Text());
}

// --- The query -------------------------------------------------------------------------------
bool Tsfcxform::BuildQuery(TBoundSql& s) {
    // Each Add below appends a condition text and its named parameter. The values are bound, so
    // typed names cannot change the SQL.
    s = TBoundSql{"Select * From tb_sf Where 统计标致<>'0'", {}};
    if (CheckBox1->Checked()) s.Add(" and 病人姓名=:patient", "patient", Variant(Edit1->Text()));
    if (CheckBox2->Checked()) s.Add(" and 医生姓名=:doctor", "doctor", Variant(Edit2->Text()));
    if (CheckBox4->Checked()) s.Add(" and 收费员=:cashier", "cashier", Variant(ComboBox3->Text()));
    if (CheckBox6->Checked()) s.Add(" and 医生科室=:department", "department", Variant(ComboBox2->Text()));
    if (CheckBox3->Checked()) s.Add(" and 收费类型=:chargetype", "chargetype", Variant(ComboBox1->Text()));
    if (CheckBox7->Checked()) {
        for (TEdit* bound : {Edit5, Edit6}) {
            // Both bounds are required. The first empty one, checked from Edit5 on, gets the
            // focus.
            if (Trim(bound->Text()).empty()) {
                Say("按票据号查询时票据号不能为空白!");
                bound->SetFocus();
                return false;
            }
        }
        // The bounds are numbers compared with the receipt numbers' values, bound as such.
        const auto from = ParseAmount(Trim(Edit5->Text()));
        const auto to = ParseAmount(Trim(Edit6->Text()));
        // The focus goes to the bound that failed: Edit5 when it did not parse, otherwise Edit6.
        if (!from || !to) {
            Say("请输入数字!");
            (from ? Edit6 : Edit5)->SetFocus();
            return false;
        }
        // val turns the text receipt number into a number, so bounds 100 and 105 also take a
        // receipt stored as "0102".
        s.Add(" and val([票据号])>=:fromno", "fromno", Variant(*from));
        s.Add(" and val([票据号])<=:tono", "tono", Variant(*to));
    }
    if (CheckBox8->Checked()) {
        // The between is split over two Adds that join into " between :Date1 and :Date2", so they
        // must stay together and in this order.
        s.Add(" and 收费日期 between :Date1", "Date1", DateParam(DateTimePicker1->Date()));
        s.Add(" and :Date2", "Date2", DateParam(DateTimePicker2->Date()));
    }
    return true;
}

void Tsfcxform::Button1Click(TObject*) {
    FToday.Refresh();
    // Both panels are cleared first, so a refused or empty query leaves no old count or total
    // behind.
    StatusBar1->Panels()->Items(0)->SetText("");
    StatusBar1->Panels()->Items(1)->SetText("");
    // Without any checked box the query would list every receipt, so at least one criterion is
    // required.
    if (!CheckBox1->Checked() && !CheckBox2->Checked() && !CheckBox4->Checked() && !CheckBox6->Checked() &&
        !CheckBox3->Checked() && !CheckBox7->Checked() && !CheckBox8->Checked()) {
        Say("至少选择一个查询条件!");
        return;
    }
    TBoundSql statement;
    if (!BuildQuery(statement)) return;
    // The statement is stored before the order by is added and before the open, because the open
    // fires ADOQuery1AfterOpen, which reads it.
    FListStatement = statement;
    statement.Add(" order by val([票据号])");
    PrepareQuery(ADOQuery1, statement);
    ADOQuery1->Open();
    // This message comes after AfterOpen has run, and on an empty result that handler leaves the
    // panels blank.
    if (ADOQuery1->IsEmpty()) Say("没有找到相符的记录!");
}

void Tsfcxform::ADOQuery1AfterOpen(TDataSet*) {
    // With no rows the panels stay as Button1Click cleared them.
    if (ADOQuery1->IsEmpty()) return;
    TBoundSql total = FListStatement;
    // The same rows are summed by the database to two decimals. The copy keeps FListStatement's
    // parameters, so the sub-select binds the same values.
    total.Sql = "Select " + AmountSumSql("应收金额", 2) + " From (" + FListStatement.Sql + ")";
    PrepareQuery(ADOQuery2, total);
    ADOQuery2->Open();
    const Currency sum = ADOQuery2->Fields()[0]->AsCurrency();
    ADOQuery2->Close();
    // The count is the number of listed rows, one per receipt.
    StatusBar1->Panels()->Items(0)->SetText("符合查询条件的记录共有" + IntToStr(ADOQuery1->RecordCount()) + "条");
    StatusBar1->Panels()->Items(1)->SetText("合计应收金额：" + Format("%.2f", {sum}));
}

void Tsfcxform::DBGrid1DblClick(TObject*) {
    // The detail window opens modally only while there are listed rows.
    if (ADOQuery1->Active() && !ADOQuery1->IsEmpty()) sfcxmxform->ShowModal();
}

void Tsfcxform::Button2Click(TObject*) { ExportQueryGrid(DBGrid1); }

void Tsfcxform::Button3Click(TObject*) { Close(); }

void Tsfcxform::DeclareProperties(TPropertyDecl<Tsfcxform>& d) {
    d.Method("FormCreate", &Tsfcxform::FormCreate);
    d.Method("FormActivate", &Tsfcxform::FormActivate);
    d.Method("Edit1KeyPress", &Tsfcxform::Edit1KeyPress);
    d.Method("Edit2KeyPress", &Tsfcxform::Edit2KeyPress);
    d.Method("Edit5KeyPress", &Tsfcxform::Edit5KeyPress);
    d.Method("Edit6KeyPress", &Tsfcxform::Edit6KeyPress);
    d.Method("Edit6Click", &Tsfcxform::Edit6Click);
    d.Method("Button1Click", &Tsfcxform::Button1Click);
    d.Method("Button2Click", &Tsfcxform::Button2Click);
    d.Method("Button3Click", &Tsfcxform::Button3Click);
    d.Method("ADOQuery1AfterOpen", &Tsfcxform::ADOQuery1AfterOpen);
    d.Method("DBGrid1DblClick", &Tsfcxform::DBGrid1DblClick);
}
