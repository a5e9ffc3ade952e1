/*
 * Keeps the patient table tb_brzl. Any operator can add a patient; changing and deleting need the
 * records right, which is the main window's brzl action being enabled. Button4 narrows the list to
 * names that start with a typed text. When the charging window's CheckBox1 is ticked, a patient
 * just added, or picked from the list by double-click or Enter, is written into that window's
 * name, sex, age and id fields, and this window closes. ADOQuery1 feeds DBGrid1 and is requeried
 * after every change. Label8 holds the id that update and delete act on, and FKeptSex carries the
 * last valid sex across closes.
 */
#include "app/forms/PatientForm.h"

#include "app/charging/PatientNumbers.h"
#include "app/charging/ReceiptRules.h"
#include "app/database/LookUp.h"
#include "app/forms/ChargeForm.h"
#include "app/forms/ClinicForms.h"
#include "app/forms/DataModule.h"
#include "app/forms/FieldKeys.h"
#include "app/forms/HintForm.h"
#include "app/forms/MainForm.h"
#include "app/widgets/FlatButton.h"
#include "app/widgets/GetIMCode.h"
#include "platform/db/ADODB.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/StdCtrls.h"

ROVE_IMPLEMENT_CLASS(Tbrzlform)
ROVE_CLINIC_FORM(Tbrzlform, brzlform)

Tbrzlform* brzlform = nullptr;

namespace {
constexpr const char* kCaption = "提示";
}  // namespace

Tbrzlform::Tbrzlform(TComponent* AOwner) : TForm(AOwner) { InitForm(); }

Tbrzlform::~Tbrzlform() {
    if (brzlform == this) brzlform = nullptr;
}

void Tbrzlform::BindFields() {
    Bind(Edit1, "Edit1");
    Bind(Edit2, "Edit2");
    Bind(Edit3, "Edit3");
    Bind(ComboBox1, "ComboBox1");
    Bind(Edit4, "Edit4");
    Bind(Edit5, "Edit5");
    Bind(Label8, "Label8");
    Bind(DBGrid1, "DBGrid1");
    Bind(Button1, "Button1");
    Bind(Button2, "Button2");
    Bind(Button3, "Button3");
    Bind(Button4, "Button4");
    Bind(Button5, "Button5");
    Bind(FlatButton1, "FlatButton1");
    Bind(ADOQuery1, "ADOQuery1");
    Bind(DataSource1, "DataSource1");
}

void Tbrzlform::RefreshPatientList() {
    ADOQuery1->Close();
    ADOQuery1->SQL()->SetText("select * from tb_brzl order by id");
    ADOQuery1->Open();
}

void Tbrzlform::FormCreate(TObject*) {
    ComboBox1->Items()->Clear();
    ComboBox1->Items()->Add("男");
    ComboBox1->Items()->Add("女");
    ComboBox1->SetText("男");
    // Starts FKeptSex on a listed value, so FormClose always has a valid sex to fall back to.
    FKeptSex = "男";
}

// The operator holds the patient records right (the main window's action is enabled for it).
bool Tbrzlform::HoldsRecordsRight() const {
    // If the main window or an action named brzl is missing, the right counts as absent.
    TAction* action = wqtdglzjmform ? wqtdglzjmform->ActionByName("brzl") : nullptr;
    return action && action->Enabled();
}

// The charging window is open and takes the patient added or chosen here.
bool Tbrzlform::ChargingWaits() const { return sfform && sfform->CheckBox1->Checked(); }

// Without the records right (opened by the charging window for a cashier) the window adds a
// patient and hands a chosen one back, and changes or deletes none.
void Tbrzlform::FormShow(TObject*) {
    // Update stays disabled until a row is clicked (DBGrid1CellClick enables it); delete is
    // enabled only with the right.
    Button2->SetEnabled(false);
    Button3->SetEnabled(HoldsRecordsRight());
    Edit1->SetFocus();
    // The list is requeried on every show, which also drops any name filter left from Button4.
    RefreshPatientList();
}

void Tbrzlform::FormClose(TObject*, TCloseAction&) {
    Label8->SetCaption("");
    for (TEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5}) e->SetText("");
    // The sex keeps its value for the next patient, unless it is a text the box refused.
    const std::string sex = ComboBox1->Text();
    // A typed sex outside the list, such as a misspelling, is replaced by FKeptSex; an empty box,
    // as left after a delete, stays empty.
    if (!sex.empty() && ComboBox1->Items()->IndexOf(sex) < 0) ComboBox1->SetText(FKeptSex);
}

void Tbrzlform::ClearFields() {
    Label8->SetCaption("");
    for (TEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5}) e->SetText("");
}

// --- Keyboard flow ---------------------------------------------------------------------------
void Tbrzlform::Edit1KeyPress(TObject*, char32_t& Key) {
    if (Key != kKeyEnter) return;
    // Each Enter regenerates the pinyin code from the name and overwrites any code typed by hand.
    Edit2->SetText(GetIMCodeUtf8(Edit1->Text(), 2, 255));
    Edit2->SetFocus();
}

void Tbrzlform::Edit2KeyPress(TObject*, char32_t& Key) {
    if (!PassFieldKey(Key, IsPinyinKey, "请输入字母!")) return;
    if (Key == kKeyEnter) Edit3->SetFocus();
}

void Tbrzlform::Edit3KeyPress(TObject*, char32_t& Key) {
    // The age field lets only amount keys through.
    if (!PassFieldKey(Key, IsAmountKey, kNotANumberText)) return;
    if (Key == kKeyEnter) ComboBox1->SetFocus();
}

// With the charging window open, telephone and address are skipped.
void Tbrzlform::ComboBox1KeyPress(TObject*, char32_t& Key) {
    if (Key != kKeyEnter) return;
    if (ChargingWaits()) Button1->SetFocus();
    else Edit4->SetFocus();
}

void Tbrzlform::Edit4KeyPress(TObject*, char32_t& Key) {
    if (Key == kKeyEnter) Edit5->SetFocus();
}

void Tbrzlform::Edit5KeyPress(TObject*, char32_t& Key) {
    if (Key == kKeyEnter) Button1->SetFocus();
}

// --- Records ---------------------------------------------------------------------------------
bool Tbrzlform::RequiredFilled() {
    TWinControl* empty = nullptr;
    // Checked in order: name, pinyin, age, sex. Telephone and address are optional.
    if (Edit1->Text().empty()) empty = Edit1;
    else if (Edit2->Text().empty()) empty = Edit2;
    else if (Edit3->Text().empty()) empty = Edit3;
    else if (ComboBox1->Text().empty()) empty = ComboBox1;
    if (empty) {
        Application->MessageBox("必填字段不能为空!", kCaption, MB_OK);
        empty->SetFocus();
        return false;
    }
    // The box can be typed into; what is stored (and goes to the charging window and the
    // receipt) is one of its items.
    if (ComboBox1->Items()->IndexOf(ComboBox1->Text()) < 0) {
        Application->MessageBox("性别只能是“男”或“女”，请在性别框中重新选择!", kCaption, MB_OK);
        ComboBox1->SetFocus();
        // Selecting the text means typing replaces the refused value.
        ComboBox1->SelectAll();
        return false;
    }
    return true;
}

// Add: the number and the row in one transaction; a new patient goes back to the
// charging window when it is open.
void Tbrzlform::Button1Click(TObject*) {
    if (!RequiredFilled()) return;
    const TPatientRecord patient{Edit1->Text(), Edit2->Text(), Edit3->Text(),
                                 Edit4->Text(), Edit5->Text(), ComboBox1->Text()};
    // AddPatient returns the new id, which is shown in Label8 and handed to the charging window.
    const int id = AddPatient(*datamoduleform->ADOConnection1, patient);
    // The sex just stored becomes the default for the next patient.
    FKeptSex = patient.Sex;
    Label8->SetCaption(IntToStr(id));
    RefreshPatientList();
    Edit1->SetFocus();
    // While the charging window waits there is no success message and no clearing, because
    // HandBack closes this window.
    if (ChargingWaits()) {
        HandBack(Label8->Caption(), patient.Name, patient.Sex, patient.Age);
        return;
    }
    Application->MessageBox("新增病人资料成功!", kCaption, MB_OK);
    ClearFields();
}

// Precondition: sfform exists. Both callers check ChargingWaits first, which returns false without
// it.
void Tbrzlform::HandBack(const std::string& Id, const std::string& Name, const std::string& Sex,
                         const std::string& Age) {
    sfform->Edit1->SetText(Name);
    sfform->ComboBox1->SetText(Sex);
    sfform->Edit2->SetText(Age);
    sfform->Label21->SetCaption(Id);
    DBGrid1->SetFocus();
    Close();
    // The focus is set after Close, so it ends up in the charging window.
    sfform->Edit3->SetFocus();
}

// A patient chosen in the list (double-click or Enter) goes to the charging window.
void Tbrzlform::TakeChosenPatient() {
    // Does nothing unless the charging window is waiting and the list has a current row.
    if (!ChargingWaits() || !ADOQuery1->Active() || ADOQuery1->IsEmpty()) return;
    HandBack(ADOQuery1->FieldByName("id")->AsString(), ADOQuery1->FieldByName("姓名")->AsString(),
             ADOQuery1->FieldByName("性别")->AsString(), ADOQuery1->FieldByName("年龄")->AsString());
}

void Tbrzlform::DBGrid1DblClick(TObject*) { TakeChosenPatient(); }

void Tbrzlform::DBGrid1KeyPress(TObject*, char32_t& Key) {
    if (Key != kKeyEnter) return;
    // Setting Key to 0 consumes the Enter, so the grid does not also act on it.
    Key = 0;
    TakeChosenPatient();
}

// Without the records right a click only marks the row: its fields are not offered for a
// change.
void Tbrzlform::DBGrid1CellClick(TColumn*) {
    // Without the records right, or with no current row, the fields keep what they hold.
    if (!ADOQuery1->Active() || ADOQuery1->IsEmpty() || !HoldsRecordsRight()) return;
    Label8->SetCaption(ADOQuery1->FieldByName("id")->AsString());
    Edit1->SetText(ADOQuery1->FieldByName("姓名")->AsString());
    Edit2->SetText(ADOQuery1->FieldByName("拼音码")->AsString());
    Edit3->SetText(ADOQuery1->FieldByName("年龄")->AsString());
    Edit4->SetText(ADOQuery1->FieldByName("电话")->AsString());
    Edit5->SetText(ADOQuery1->FieldByName("地址")->AsString());
    ComboBox1->SetText(ADOQuery1->FieldByName("性别")->AsString());
    // Only a listed sex becomes the kept one. A stored value outside the list still shows in the
    // box, but RequiredFilled refuses it on update.
    if (ComboBox1->Items()->IndexOf(ComboBox1->Text()) >= 0) FKeptSex = ComboBox1->Text();
    Button2->SetEnabled(true);
}

// Runs one statement on its own query over the shared connection, so ADOQuery1's list stays open.
// Every statement binds :id from Label8; with WithFields true, the SQL must also name the six
// field parameters.
void Tbrzlform::RunStatement(const char* Sql, bool WithFields) {
    // Created with no owner and destroyed when the method returns.
    TADOQuery statement(nullptr);
    statement.SetConnection(datamoduleform->ADOConnection1);
    statement.SQL()->SetText(Sql);
    TParameters* p = statement.Parameters();
    if (WithFields) {
        p->ParamByName("xm")->SetValue(Variant(Edit1->Text()));
        p->ParamByName("pym")->SetValue(Variant(Edit2->Text()));
        p->ParamByName("nl")->SetValue(Variant(Edit3->Text()));
        p->ParamByName("xb")->SetValue(Variant(ComboBox1->Text()));
        p->ParamByName("dh")->SetValue(Variant(Edit4->Text()));
        p->ParamByName("dz")->SetValue(Variant(Edit5->Text()));
    }
    p->ParamByName("id")->SetValue(Variant(Label8->Caption()));
    statement.ExecSQL();
}

void Tbrzlform::Button2Click(TObject*) {
    // The right is checked again at click time, not only when the button was enabled.
    if (!HoldsRecordsRight() || !RequiredFilled()) return;
    // The row changed is the one whose id Label8 got from the last cell click.
    RunStatement("update tb_brzl set 姓名=:xm,拼音码=:pym,年龄=:nl,性别=:xb,电话=:dh,地址=:dz where id=:id",
                 true);
    FKeptSex = ComboBox1->Text();
    RefreshPatientList();
    Application->MessageBox("修改病人资料成功!", kCaption, MB_OK);
    ClearFields();
    Edit1->SetFocus();
    Button2->SetEnabled(false);
}

void Tbrzlform::Button3Click(TObject*) {
    if (!HoldsRecordsRight()) return;
    // Delete acts on the grid's current row, not on the text in the fields; Label8 is set from
    // that row first.
    if (ADOQuery1->Active() && !ADOQuery1->IsEmpty()) {
        const std::string name = ADOQuery1->FieldByName("姓名")->AsString();
        Label8->SetCaption(ADOQuery1->FieldByName("id")->AsString());
        if (MessageDlg("确定删除" + name + "吗？", mtConfirmation, mbYesNo) == mrYes) {
            RunStatement("delete  from tb_brzl where id=:id", false);
            RefreshPatientList();
            Application->MessageBox("删除病人资料成功!", kCaption, MB_OK);
        }
    }
    // Runs whether or not the delete was confirmed.
    ClearFields();
    // The sex box is emptied; FormClose then leaves it empty rather than restoring FKeptSex.
    ComboBox1->SetText("");
    Edit1->SetFocus();
    Button2->SetEnabled(false);
}

// Find by the beginning of the name; the text is bound, so any text is safe.
void Tbrzlform::Button4Click(TObject*) {
    std::string text;
    // Cancelling the dialog leaves the list as it was.
    if (!InputQuery("输入查询条件", "查询姓名为", text)) return;
    ADOQuery1->Close();
    ADOQuery1->SQL()->SetText("select * from tb_brzl where 姓名 like :xm escape '\\'");
    ADOQuery1->Parameters()->ParamByName("xm")->SetValue(Variant(LikeStarting(text)));
    ADOQuery1->Open();
}

void Tbrzlform::Button5Click(TObject*) { Close(); }

void Tbrzlform::FlatButton1Click(TObject*) {
    hintform->ShowLines({"1.除联系电话与地址外，其它均为必填项目;",
                         "2.填完一个项目后按回车键光标会自动跳到下一个框中;",
                         "3.填完姓名后按回车键，拼音码会自动填好",
                         "4.选择性别可以按键盘中的上下方向键，无需鼠标操作;",
                         "5.切换输入法可以按ctrl+shift键;",
                         "6.打开或关闭输入法可以按ctrl+空格键;"});
}

void Tbrzlform::DeclareProperties(TPropertyDecl<Tbrzlform>& d) {
    d.Method("FormCreate", &Tbrzlform::FormCreate);
    d.Method("FormShow", &Tbrzlform::FormShow);
    d.Method("FormClose", &Tbrzlform::FormClose);
    d.Method("Edit1KeyPress", &Tbrzlform::Edit1KeyPress);
    d.Method("Edit2KeyPress", &Tbrzlform::Edit2KeyPress);
    d.Method("Edit3KeyPress", &Tbrzlform::Edit3KeyPress);
    d.Method("ComboBox1KeyPress", &Tbrzlform::ComboBox1KeyPress);
    d.Method("Edit4KeyPress", &Tbrzlform::Edit4KeyPress);
    d.Method("Edit5KeyPress", &Tbrzlform::Edit5KeyPress);
    d.Method("DBGrid1CellClick", &Tbrzlform::DBGrid1CellClick);
    d.Method("DBGrid1DblClick", &Tbrzlform::DBGrid1DblClick);
    d.Method("DBGrid1KeyPress", &Tbrzlform::DBGrid1KeyPress);
    d.Method("Button1Click", &Tbrzlform::Button1Click);
    d.Method("Button2Click", &Tbrzlform::Button2Click);
    d.Method("Button3Click", &Tbrzlform::Button3Click);
    d.Method("Button4Click", &Tbrzlform::Button4Click);
    d.Method("Button5Click", &Tbrzlform::Button5Click);
    d.Method("FlatButton1Click", &Tbrzlform::FlatButton1Click);
}
