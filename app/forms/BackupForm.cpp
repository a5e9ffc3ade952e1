// The backup window: the folder from tb_bflj, the folder chooser, and the backup itself.
#include "app/forms/BackupForm.h"

#include "app/database/ClinicDatabase.h"
#include "app/database/DatabaseTexts.h"
#include "app/forms/ClearDataForm.h"
#include "app/forms/ClinicForms.h"
#include "app/forms/DataModule.h"
#include "platform/db/ADODB.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FileUtils.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/StdCtrls.h"

ROVE_IMPLEMENT_CLASS(Tsjbfform)
ROVE_CLINIC_FORM(Tsjbfform, sjbfform)

Tsjbfform* sjbfform = nullptr;

namespace {
constexpr const char* kCaption = "提示";

// False for an empty path, so an empty folder text never gets a delimiter appended and still fails
// the empty check in Button1Click.
bool EndsWithDelimiter(const std::string& Path) { return !Path.empty() && Path.back() == PathDelim; }
}  // namespace

// The stamp gives month, day, hour and minute: 14:05 on 3 March yields "03031405bf.mdb". Two
// backups into one folder within the same minute get the same name.
std::string BackupFileName(double Stamp) { return FormatDateTime("mmddhhmm", Stamp) + "bf.mdb"; }

Tsjbfform::Tsjbfform(TComponent* AOwner) : TForm(AOwner) { InitForm(); }

Tsjbfform::~Tsjbfform() {
    // The global is cleared only when it still points at this instance, so destroying another
    // instance leaves the live pointer alone.
    if (sjbfform == this) sjbfform = nullptr;
}

void Tsjbfform::BindFields() {
    Bind(Label1, "Label1");
    Bind(Edit1, "Edit1");
    Bind(SpeedButton1, "SpeedButton1");
    Bind(Button1, "Button1");
    Bind(ADOQuery1, "ADOQuery1");
}

// The folder of the last backup.
void Tsjbfform::FormShow(TObject*) {
    ADOQuery1->Close();
    ADOQuery1->SQL()->SetText("select * from tb_bflj");
    ADOQuery1->Open();
    // Shows the stored folder from the first row of tb_bflj.
    Edit1->SetText(ADOQuery1->FieldByName("备份路径")->AsString());
}

void Tsjbfform::SpeedButton1Click(TObject*) {
    std::string dir = Edit1->Text();
    // The chooser starts at the folder already typed; cancelling leaves the field as it was.
    if (!SelectDirectory("选择保存的路径", "", dir)) return;
    if (!EndsWithDelimiter(dir)) dir += PathDelim;
    Edit1->SetText(dir);
}

// The folder is remembered in the one row of tb_bflj; a database without that row gets it.
void Tsjbfform::StoreBackupPath(const std::string& Path) {
    ADOQuery1->Close();
    ADOQuery1->SQL()->SetText(" UPDATE tb_bflj SET 备份路径=:bflj ");
    ADOQuery1->Parameters()->ParamByName("bflj")->SetValue(Variant(Path));
    // The UPDATE has no WHERE, so it rewrites every row. ExecSQL's count of zero means the table
    // has no row yet, and only then is one inserted.
    if (ADOQuery1->ExecSQL() > 0) return;
    ADOQuery1->SQL()->SetText("INSERT INTO tb_bflj (备份路径) VALUES (:bflj)");
    ADOQuery1->Parameters()->ParamByName("bflj")->SetValue(Variant(Path));
    ADOQuery1->ExecSQL();
}

void Tsjbfform::Button1Click(TObject*) {
    std::string dir = Edit1->Text();
    // A delimiter is appended only to a non-empty text. A text that is just the delimiter, like an
    // empty one, is refused next.
    if (!dir.empty() && !EndsWithDelimiter(dir)) {
        dir += PathDelim;
        Edit1->SetText(dir);
    }
    if (dir.empty() || dir == std::string(1, PathDelim)) {
        Application->MessageBox("请选择备份数据库路径!", kCaption, MB_OK);
        return;
    }
    if (!DirectoryExists(dir)) {
        Application->MessageBox("您所选择的备份目录不存在!", kCaption, MB_OK);
        return;
    }
    // The name is stamped before the confirmation, so it carries the time the button was pressed.
    const std::string target = dir + BackupFileName(Now());
    if (Application->MessageBox("请记住数据备份存放位置,并妥善保存数据!", "提示框", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    try {
        // A failed copy returns here, before the clearing window's mark and the stored path
        // change.
        datamoduleform->ADOConnection1->BackupTo(target);
    } catch (const Exception& e) {
        Application->MessageBox("数据库备份失败：" + BackupFailureReason(e, ExpandFileName(dir)), kCaption, MB_OK | MB_ICONERROR);
        return;
    }
    // The clearing window is marked only if it exists.
    if (sjzlform) sjzlform->CheckBox1->SetChecked(true);
    StoreBackupPath(dir);
    // The backups of this folder are the database's too: no file writer of the program
    // (a report script among them) replaces them.
    ProtectClinicBackups(datamoduleform, dir);
    Application->MessageBox("数据库备份成功!", kCaption, MB_OK);
    Close();
}

void Tsjbfform::FormKeyDown(TObject*, uint16_t& Key, TShiftState) { CloseOnEscape(*this, Key); }

void Tsjbfform::DeclareProperties(TPropertyDecl<Tsjbfform>& d) {
    d.Method("FormKeyDown", &Tsjbfform::FormKeyDown);
    d.Method("FormShow", &Tsjbfform::FormShow);
    d.Method("SpeedButton1Click", &Tsjbfform::SpeedButton1Click);
    d.Method("Button1Click", &Tsjbfform::Button1Click);
}
