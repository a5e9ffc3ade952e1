/*
 * Builds and runs the per-doctor amount statistics, then lists, exports and prints them.
 * AmountStatisticsSql turns the item types read from tb_yplx into one statement with bound values.
 * The statement has a per-doctor half and a total half, and the outer select orders them.
 * Button1Click reads the types, runs the statement into ADOQuery1 and sizes the grid's columns.
 * FListed keeps the period that was listed, so printing labels the rows shown, not the pickers.
 * Printing fills the cross-tab from ADOQuery1's rows as the report prints.
 */
#include "app/forms/AmountStatsForm.h"

#include "app/database/MoneySql.h"
#include "app/forms/ClinicForms.h"
#include "platform/db/ADODB.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/StdCtrls.h"
#include "report/CrossView.h"
#include "report/Report.h"

#include <set>

ROVE_IMPLEMENT_CLASS(Txmxhtjform)
ROVE_CLINIC_FORM(Txmxhtjform, xmxhtjform)

Txmxhtjform* xmxhtjform = nullptr;

namespace {

// A name as an SQL identifier: in double quotes, a quote inside doubled.
std::string QuotedName(const std::string& Name) {
    // A quote inside is doubled, so a"b becomes "a""b".
    std::string s = "\"";
    for (char c : Name) {
        if (c == '"') s += '"';
        s += c;
    }
    return s + '"';
}

// A name of only blanks counts as empty; any other name is kept untrimmed.
std::string Blank(const std::string& s) { return Trim(s).empty() ? "" : s; }

}  // namespace

TBoundSql AmountStatisticsSql(const std::vector<std::string>& Types, TDateTime From, TDateTime To) {
    // Column names as the result's field look-up sees them: ASCII case ignored.
    std::set<std::string> taken = {"医生姓名", "减免金额", "合计", "排序"};
    // Upper-cased types already given a column, so a repeat differing only in ASCII case is
    // skipped.
    std::set<std::string> seenTypes;
    std::vector<std::pair<std::string, std::string>> columns;   // type, column name
    for (const std::string& type : Types) {
        if (Blank(type).empty() || !seenTypes.insert(UpperCase(type)).second) continue;
        std::string name = type;
        while (taken.count(UpperCase(name))) name += "(类型)";
        taken.insert(UpperCase(name));
        columns.emplace_back(type, name);
    }

    TBoundSql sql;
    // Both halves name their columns alike; the outer select keeps them in order and puts
    // the total row last.
    std::string outer = "select 医生姓名,";
    for (const auto& [type, name] : columns) outer += QuotedName(name) + ",";
    outer += "减免金额,合计 from (";
    // Each call adds one bound parameter per type, named prefix plus index (a0, a1… or b0, b1…).
    // So every type's value is bound twice, once for each half.
    auto half = [&](const std::string& head, const char* prefix) {
        std::string s = head;
        for (size_t i = 0; i < columns.size(); ++i) {
            const std::string param = prefix + std::to_string(i);
            s += " " + AmountSumSql("iif(项目类型= :" + param + ",单项累计,0)", 2) + " as " +
                 QuotedName(columns[i].second) + ",";
            sql.Params.emplace_back(param, Variant(columns[i].first));
        }
        return s + " " + AmountSumSql("减免金额", 2) + " as 减免金额, " + AmountSumSql("单项累计-减免金额", 2) +
               " as 合计";
    };
    // Sort key 0 with grouping by doctor gives one row per doctor.
    std::string doctors = half("select 0 as 排序,医生姓名,", "a");
    doctors += " from tb_sf  where 收费日期 between :d1 and :d2 group by 医生姓名 ";
    // No group by here: the whole period sums into the single row named 合计, with sort key 1.
    std::string total = half(" select 1 as 排序,'合计' as 医生姓名,", "b");
    total += " from tb_sf  where 收费日期 between :d3 and :d4";
    sql.Sql = outer + doctors + " union all" + total + ") order by 排序,医生姓名";
    // Each half has its own date names, so the period is bound twice.
    sql.Params.emplace_back("d1", DateParam(From));
    sql.Params.emplace_back("d2", DateParam(To));
    sql.Params.emplace_back("d3", DateParam(From));
    sql.Params.emplace_back("d4", DateParam(To));
    return sql;
}

Txmxhtjform::Txmxhtjform(TComponent* AOwner) : TForm(AOwner) { InitForm(); }

Txmxhtjform::~Txmxhtjform() {
    // The report is deleted here and the pointer cleared.
    delete frxReport1;
    frxReport1 = nullptr;
    if (xmxhtjform == this) xmxhtjform = nullptr;
}

void Txmxhtjform::BindFields() {
    Bind(DateTimePicker1, "DateTimePicker1");
    Bind(DateTimePicker2, "DateTimePicker2");
    Bind(Button1, "Button1");
    Bind(Button2, "Button2");
    Bind(Button3, "Button3");
    Bind(DBGrid1, "DBGrid1");
    Bind(ADOQuery1, "ADOQuery1");
    Bind(ADOQuery2, "ADOQuery2");
    Bind(DataSource1, "DataSource1");
    Bind(frxReport1, "frxReport1");
}

void Txmxhtjform::FormCreate(TObject*) {
    FToday.Add(DateTimePicker1);
    FToday.Add(DateTimePicker2);
    FToday.SetToday();
}

// Shown or brought back on a later day, the period not changed since is today's.
void Txmxhtjform::FormActivate(TObject*) { FToday.Refresh(); }

void Txmxhtjform::Button1Click(TObject*) {
    FToday.Refresh();
    // Kept for printing, which titles the report with this period even if the pickers change
    // afterwards.
    FListed = {DateTimePicker1->Date(), DateTimePicker2->Date()};
    std::vector<std::string> types;
    PrepareQuery(ADOQuery2, {"select lx from tb_yplx", {}});
    ADOQuery2->Open();
    // Types come in the order the table returns them, which sets the column order.
    for (ADOQuery2->First(); !ADOQuery2->Eof(); ADOQuery2->Next()) types.push_back(ADOQuery2->Fields()[0]->AsString());
    ADOQuery2->Close();

    PrepareQuery(ADOQuery1, AmountStatisticsSql(types, FListed.From, FListed.To));
    ADOQuery1->Open();
    // The columns the grid makes itself: the doctor's name, then amounts as wide as the widest
    // the program stores (eight digits, the point, two decimals and a minus).
    TField* doctor = ADOQuery1->FieldByName("医生姓名");
    doctor->SetDisplayWidth(10);
    for (int i = 0; i < ADOQuery1->FieldCount(); ++i)
        if (ADOQuery1->Fields()[i] != doctor) ADOQuery1->Fields()[i]->SetDisplayWidth(12);
    ADOQuery1->First();
    // The message also appears when rows exist but the 合计 row's total is zero.
    if (ADOQuery1->IsEmpty() || ADOQuery1->FieldByName("合计")->AsCurrency().IsZero())
        Application->MessageBox("没有找到相符的记录或者记录合计金额为零!", "提示", MB_OK);
}

void Txmxhtjform::Button2Click(TObject*) { ExportQueryGrid(DBGrid1); }

void Txmxhtjform::Button3Click(TObject*) {
    // Nothing is printed before a statistics run or when it listed nothing.
    if (!ADOQuery1->Active() || ADOQuery1->IsEmpty()) return;
    ShowWindowReport(frxReport1, {{"aa", DateToStr(FListed.From)}, {"bb", DateToStr(FListed.To)}});
}

void Txmxhtjform::frxReport1BeforePrint(TfrxReportComponent* Sender) {
    auto* cross = dynamic_cast<TfrxCustomCrossView*>(Sender);
    if (!cross || !ADOQuery1->Active()) return;
    // Controls stay detached while the walk moves the cursor, so the grid does not follow each
    // row.
    TDisableControls frozen(*ADOQuery1);
    const int at = ADOQuery1->RecNo();
    int row = 0;
    // Rows are numbered from 0 in result order, which keeps the total row last in the cross-tab.
    for (ADOQuery1->First(); !ADOQuery1->Eof(); ADOQuery1->Next(), ++row) {
        for (int i = 0; i < ADOQuery1->FieldCount(); ++i) {
            TField* field = ADOQuery1->Fields()[i];
            cross->AddValue(std::vector<Variant>{Variant(row)}, std::vector<Variant>{Variant(field->DisplayLabel())},
                            std::vector<Variant>{Variant(field->AsString())});
        }
    }
    // RecNo of 0 or less means no current record to return to.
    if (at > 0) ADOQuery1->SetRecNo(at);
}

void Txmxhtjform::FormKeyDown(TObject*, uint16_t& Key, TShiftState) { CloseOnEscape(*this, Key); }

void Txmxhtjform::DeclareProperties(TPropertyDecl<Txmxhtjform>& d) {
    d.Method("FormKeyDown", &Txmxhtjform::FormKeyDown);
    d.Method("FormCreate", &Txmxhtjform::FormCreate);
    d.Method("FormActivate", &Txmxhtjform::FormActivate);
    d.Method("Button1Click", &Txmxhtjform::Button1Click);
    d.Method("Button2Click", &Txmxhtjform::Button2Click);
    d.Method("Button3Click", &Txmxhtjform::Button3Click);
    d.Method("frxReport1BeforePrint", &Txmxhtjform::frxReport1BeforePrint);
}
