/*
 * Keeps the users of tb_user: adding one, deleting one together with their rights rows in
 * tb_yhgnb, and changing a password. Passwords are stored only as PasswordDigest of the trimmed
 * text. The logged-in operator is read from the charge window. Adding and deleting are enabled on
 * show only for the administrator, while changing a password is checked per call. Closing disables
 * both buttons again and clears the typed fields.
 */
#include "app/forms/UserForm.h"

#include "app/charging/ReceiptRules.h"
#include "app/charging/Transactions.h"
#include "app/forms/ChargeForm.h"
#include "app/forms/ClinicForms.h"
#include "app/forms/DataModule.h"
#include "app/forms/NameListForm.h"
#include "app/forms/Passwords.h"
#include "platform/db/ADODB.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"

ROVE_IMPLEMENT_CLASS(Tuserform)
ROVE_CLINIC_FORM(Tuserform, userform)

Tuserform* userform = nullptr;

namespace {
constexpr const char* kCaption = "提示";

// With no charge window the operator is empty, so the administrator's buttons stay disabled.
std::string Operator() { return sfform ? sfform->Edit12->Text() : std::string(); }
}  // namespace

Tuserform::Tuserform(TComponent* AOwner) : TForm(AOwner) { InitForm(); }

Tuserform::~Tuserform() {
    if (userform == this) userform = nullptr;
}

void Tuserform::BindFields() {
    Bind(Edit1, "Edit1");
    Bind(Edit2, "Edit2");
    Bind(Edit3, "Edit3");
    Bind(Button1, "Button1");
    Bind(Button2, "Button2");
    Bind(Button3, "Button3");
    Bind(DBGrid1, "DBGrid1");
    Bind(ADOTable1, "ADOTable1");
    Bind(ADOQuery1, "ADOQuery1");
    Bind(DataSource1, "DataSource1");
}

void Tuserform::FormShow(TObject*) {
    // The password change stays enabled for everyone; Button3Click decides who may use it.
    const bool admin = Operator() == kAdministrator;
    Button1->SetEnabled(admin);
    Button2->SetEnabled(admin);
}

void Tuserform::FormClose(TObject*, TCloseAction&) {
    Button1->SetEnabled(false);
    Button2->SetEnabled(false);
    // The typed name and passwords do not remain for the next opening.
    ClearFields();
}

void Tuserform::ClearFields() {
    for (TEdit* e : {Edit1, Edit2, Edit3}) e->SetText("");
}

void Tuserform::Edit1KeyPress(TObject*, char32_t& Key) {
    if (Key == kKeyEnter) Edit2->SetFocus();
}

void Tuserform::Edit2KeyPress(TObject*, char32_t& Key) {
    if (Key == kKeyEnter) Edit3->SetFocus();
}

void Tuserform::Edit3KeyPress(TObject*, char32_t& Key) {
    if (Key != kKeyEnter) return;
    // Enter on the last field leads to adding when that is allowed, and to the password change
    // otherwise.
    if (Button1->Enabled()) Button1->SetFocus();
    else Button3->SetFocus();
}

void Tuserform::DBGrid1CellClick(TColumn*) {
    if (!ADOTable1->Active() || ADOTable1->IsEmpty()) return;
    // A row click fills only the name and moves on to the password, ready for a change or a
    // delete.
    Edit1->SetText(ADOTable1->FieldByName("user")->AsString());
    Edit2->SetFocus();
}

bool Tuserform::RequiredFilled() {
    // A name of blanks is no name: it would be stored empty.
    TEdit* empty = nullptr;
    // The fields are checked in order; the first blank one gets the focus.
    if (Trim(Edit1->Text()).empty()) empty = Edit1;
    else if (Trim(Edit2->Text()).empty()) empty = Edit2;
    else if (Trim(Edit3->Text()).empty()) empty = Edit3;
    if (!empty) return true;
    Application->MessageBox("必填字段不能为空!", kCaption, MB_OK);
    empty->SetFocus();
    return false;
}

// The name is bound, so a quote in it is only a character of the name.
bool Tuserform::UserExists(const std::string& Name) {
    ADOQuery1->Close();
    ADOQuery1->SQL()->SetText("Select * From tb_user Where User=:user");
    ADOQuery1->Parameters()->ParamByName("user")->SetValue(Variant(Name));
    ADOQuery1->Open();
    // Any matching row counts as found, and the query is closed either way.
    const bool found = !ADOQuery1->IsEmpty();
    ADOQuery1->Close();
    return found;
}

void Tuserform::Button1Click(TObject*) {
    if (!RequiredFilled()) return;
    // Name and password are trimmed before they are compared and stored, so " abc " is kept as
    // "abc".
    const std::string name = Trim(Edit1->Text());
    const std::string password = Trim(Edit2->Text());
    if (password != Trim(Edit3->Text())) {
        Application->MessageBox("两次密码输入不相同!", kCaption, MB_OK);
        return;
    }
    if (UserExists(name)) {
        Application->MessageBox("用户名已存在!", kCaption, MB_OK);
        return;
    }
    ADOTable1->Close();
    ADOTable1->Open();
    ADOTable1->Append();
    try {
        ADOTable1->FieldByName("user")->SetAsString(name);
        ADOTable1->FieldByName("pass")->SetAsString(PasswordDigest(password));
        ADOTable1->Post();
    } catch (const Exception&) {
        // A failed post cancels the append, so the table is not left in insert state; the error
        // then goes on to the caller.
        ADOTable1->Cancel();
        throw;
    }
    ClearFields();
    // The new name is added to the lists of three other windows, so they offer it without a
    // restart.
    AddToPickList("Tyhcxform", "ComboBox1", name);
    AddToPickList("TLogoinForm", "ComboBox", name);
    AddToPickList("Tsfcxform", "ComboBox3", name);
    if (Application->MessageBox("增加用户成功!现在就给该用户增加权限吗？", kCaption, MB_OKCANCEL) == IDOK) {
        // On OK this window closes and the rights window opens, if one is found.
        Close();
        if (TCustomForm* rights = FindClinicWindow("Tyhcxform")) rights->Show();
    }
}

// The user's rights go with the user; the name stays in the other windows' lists until the
// program starts again.
void Tuserform::Button2Click(TObject*) {
    if (ADOTable1->Active() && !ADOTable1->IsEmpty()) {
        const std::string name = ADOTable1->FieldByName("user")->AsString();
        // SameText ignores case, so the administrator cannot be deleted under any spelling of the
        // name.
        if (SameText(name, kAdministrator)) {
            Application->MessageBox("tulvo是系统保留用户,不能删除!", kCaption, MB_OK);
        } else if (MessageDlg("确定删除" + name + "用户吗？", mtConfirmation, mbYesNo) == mrYes) {
            // The user and the user's rights go together or not at all; the list shows the
            // users as stored either way.
            try {
                RunInTransaction(*ADOTable1->Connection(), [&] {
                    ADOTable1->Delete();
                    ADOQuery1->Close();
                    ADOQuery1->SQL()->SetText("Delete  From tb_yhgnb Where 用户名=:用户名");
                    ADOQuery1->Parameters()->ParamByName("用户名")->SetValue(Variant(name));
                    ADOQuery1->ExecSQL();
                });
            } catch (...) {
                // After a failure the table is reopened so the grid shows the rows as stored, and
                // the error goes on to the caller.
                ADOTable1->Close();
                ADOTable1->Open();
                throw;
            }
            ADOTable1->Close();
            ADOTable1->Open();
            Application->MessageBox("删除用户成功!", kCaption, MB_OK);
        }
    }
    // The fields are cleared and the name gets the focus whether or not anything was deleted.
    ClearFields();
    Edit1->SetFocus();
}

void Tuserform::Button3Click(TObject*) {
    if (!RequiredFilled()) return;
    const std::string name = Trim(Edit1->Text());
    const std::string op = Operator();
    // Anyone other than the administrator may change only their own password.
    if (op != kAdministrator && name != op) {
        Application->MessageBox("请用所填用户名称或者tulvo登录!", kCaption, MB_OK);
        return;
    }
    if (!UserExists(name)) {
        Application->MessageBox("您所填入的用户名称不存在!", kCaption, MB_OK);
        return;
    }
    const std::string password = Trim(Edit2->Text());
    if (password != Trim(Edit3->Text())) {
        Application->MessageBox("填入的两次密码不相同!", kCaption, MB_OK);
        return;
    }
    ADOQuery1->Close();
    ADOQuery1->SQL()->SetText("update tb_user set pass=:pass where user=:user");
    // Only the digest is stored, the same form that Button1Click writes.
    ADOQuery1->Parameters()->ParamByName("pass")->SetValue(Variant(PasswordDigest(password)));
    ADOQuery1->Parameters()->ParamByName("user")->SetValue(Variant(name));
    ADOQuery1->ExecSQL();
    ClearFields();
    Application->MessageBox("密码修改成功!", kCaption, MB_OK);
}

void Tuserform::FormKeyDown(TObject*, uint16_t& Key, TShiftState) { CloseOnEscape(*this, Key); }

void Tuserform::DeclareProperties(TPropertyDecl<Tuserform>& d) {
    d.Method("FormKeyDown", &Tuserform::FormKeyDown);
    d.Method("FormShow", &Tuserform::FormShow);
    d.Method("FormClose", &Tuserform::FormClose);
    d.Method("Edit1KeyPress", &Tuserform::Edit1KeyPress);
    d.Method("Edit2KeyPress", &Tuserform::Edit2KeyPress);
    d.Method("Edit3KeyPress", &Tuserform::Edit3KeyPress);
    d.Method("DBGrid1CellClick", &Tuserform::DBGrid1CellClick);
    d.Method("Button1Click", &Tuserform::Button1Click);
    d.Method("Button2Click", &Tuserform::Button2Click);
    d.Method("Button3Click", &Tuserform::Button3Click);
}
