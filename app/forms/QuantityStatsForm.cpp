/*
 * A window that totals, for a chosen period, the quantity charged per item in tb_sf. Rows are
 * grouped by item id, name, specification and sale price, and can be narrowed to one doctor, to
 * internal accounting, or to drug or examination items. FormCreate ties both pickers to today and
 * fills the doctor list once from tb_doctor through ADOQuery2. Button1Click rebuilds and opens
 * ADOQuery1 and keeps the period it used in FListed. The print and export buttons work on that
 * result, and the report is given FListed's dates, so it names the period of the rows listed.
 */
#include "app/forms/QuantityStatsForm.h"

#include "app/forms/ClinicForms.h"
#include "app/forms/QuerySupport.h"
#include "platform/db/ADODB.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/StdCtrls.h"
#include "report/DataSet.h"
#include "report/Report.h"

ROVE_IMPLEMENT_CLASS(Typxhtjform)
ROVE_CLINIC_FORM(Typxhtjform, ypxhtjform)

Typxhtjform* ypxhtjform = nullptr;

Typxhtjform::Typxhtjform(TComponent* AOwner) : TForm(AOwner) { InitForm(); }

Typxhtjform::~Typxhtjform() {
    // The report goes before the dataset and the query it prints.
    delete frxReport1;
    frxReport1 = nullptr;
    // The global is cleared only when it points at this window, so destroying another instance
    // leaves the one in use reachable.
    if (ypxhtjform == this) ypxhtjform = nullptr;
}

void Typxhtjform::BindFields() {
    Bind(DateTimePicker1, "DateTimePicker1");
    Bind(DateTimePicker2, "DateTimePicker2");
    Bind(CheckBox1, "CheckBox1");
    Bind(ComboBox1, "ComboBox1");
    Bind(CheckBox2, "CheckBox2");
    Bind(CheckBox3, "CheckBox3");
    Bind(CheckBox4, "CheckBox4");
    Bind(Button1, "Button1");
    Bind(Button2, "Button2");
    Bind(Button3, "Button3");
    Bind(DBGrid1, "DBGrid1");
    Bind(ADOQuery1, "ADOQuery1");
    Bind(ADOQuery2, "ADOQuery2");
    Bind(DataSource1, "DataSource1");
    Bind(frxDBDataset1, "frxDBDataset1");
    Bind(frxReport1, "frxReport1");
}

// The doctors window adds the names of doctors saved later.
void Typxhtjform::FormCreate(TObject*) {
    FToday.Add(DateTimePicker1);
    FToday.Add(DateTimePicker2);
    FToday.SetToday();
    ComboBox1->Items()->Clear();
    PrepareQuery(ADOQuery2, {"select 姓名 from tb_doctor", {}});
    ADOQuery2->Open();
    for (ADOQuery2->First(); !ADOQuery2->Eof(); ADOQuery2->Next())
        ComboBox1->Items()->Add(ADOQuery2->Fields()[0]->AsString());
    ADOQuery2->Close();
}

// Shown or brought back on a later day, the period not changed since is today's.
void Typxhtjform::FormActivate(TObject*) { FToday.Refresh(); }

void Typxhtjform::Button1Click(TObject*) {
    FToday.Refresh();
    // Kept before the query runs, so a print after the pickers are changed still shows the dates
    // of the listed rows.
    FListed = {DateTimePicker1->Date(), DateTimePicker2->Date()};
    TBoundSql sql{"select 项目id,项目名称,项目规格,销价,Sum(数量)as 合计数量 from tb_sf where 收费日期 between :Date1 and :Date2",
                  {{"Date1", DateParam(FListed.From)}, {"Date2", DateParam(FListed.To)}}};
    // The doctor's name is bound as a parameter rather than spliced into the SQL text.
    if (CheckBox1->Checked()) sql.Add(" and 医生姓名=:doctor", "doctor", Variant(ComboBox1->Text()));
    if (CheckBox2->Checked()) sql.Add(" and 收费类型='内部记账'");
    // CheckBox3 and CheckBox4 are joined with "and", so with both checked no item kind matches and
    // no rows are listed.
    if (CheckBox3->Checked()) sql.Add(" and 项目种类='药品项目'");
    if (CheckBox4->Checked()) sql.Add(" and 项目种类='检查项目'");
    // The group by comes after every where condition, and it names every selected column that is
    // not summed.
    sql.Add(" Group by 项目id,项目名称,项目规格,销价 ");
    PrepareQuery(ADOQuery1, sql);
    ADOQuery1->Open();
    if (ADOQuery1->IsEmpty()) Application->MessageBox("没有找到相符的记录!", "提示", MB_OK);
}

void Typxhtjform::Button2Click(TObject*) { ExportQueryGrid(DBGrid1); }

void Typxhtjform::Button3Click(TObject*) {
    // Printing needs an open, non-empty result; otherwise the click does nothing.
    if (!ADOQuery1->Active() || ADOQuery1->IsEmpty()) return;
    // aa and bb pass FListed's dates as text to the report template.
    ShowWindowReport(frxReport1, {{"aa", DateToStr(FListed.From)}, {"bb", DateToStr(FListed.To)}});
}

void Typxhtjform::FormKeyDown(TObject*, uint16_t& Key, TShiftState) { CloseOnEscape(*this, Key); }

void Typxhtjform::DeclareProperties(TPropertyDecl<Typxhtjform>& d) {
    d.Method("FormKeyDown", &Typxhtjform::FormKeyDown);
    d.Method("FormCreate", &Typxhtjform::FormCreate);
    d.Method("FormActivate", &Typxhtjform::FormActivate);
    d.Method("Button1Click", &Typxhtjform::Button1Click);
    d.Method("Button2Click", &Typxhtjform::Button2Click);
    d.Method("Button3Click", &Typxhtjform::Button3Click);
}
