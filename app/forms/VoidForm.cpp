/*
 * Voids a receipt by its number. The user types digits, Enter moves the focus to the confirm
 * button, and its click looks the receipt up. It then asks for confirmation, naming the receipt
 * and the patient, passes the void to VoidReceipt with RetryPolicy, and reports whether it
 * committed. The cancel button closes the window, and closing empties the number field so the next
 * showing starts blank.
 */
#include "app/forms/VoidForm.h"

#include "app/charging/ReceiptRules.h"
#include "app/charging/ReceiptVoid.h"
#include "app/database/DatabaseTexts.h"
#include "app/forms/ClinicForms.h"
#include "app/forms/FieldKeys.h"
#include "app/forms/DataModule.h"
#include "platform/ui/StdCtrls.h"

ROVE_IMPLEMENT_CLASS(Tpjzfform)
ROVE_CLINIC_FORM(Tpjzfform, pjzfform)

Tpjzfform* pjzfform = nullptr;

namespace {
constexpr const char* kCaption = "提示";
}

Tpjzfform::Tpjzfform(TComponent* AOwner) : TForm(AOwner) { InitForm(); }

Tpjzfform::~Tpjzfform() {
    if (pjzfform == this) pjzfform = nullptr;
}

void Tpjzfform::BindFields() {
    Bind(Label1, "Label1");
    Bind(Edit1, "Edit1");
    Bind(Button1, "Button1");
    Bind(Button2, "Button2");
}

void Tpjzfform::FormShow(TObject*) { Edit1->SetFocus(); }

void Tpjzfform::FormClose(TObject*, TCloseAction&) { Edit1->SetText(""); }

void Tpjzfform::Button2Click(TObject*) { Close(); }

// Digits only; Enter moves to "确定", so a second Enter voids.
void Tpjzfform::Edit1KeyPress(TObject*, char32_t& Key) {
    // When PassFieldKey refuses the key, nothing more happens here; only an accepted Enter moves
    // the focus on.
    if (!PassFieldKey(Key, IsAmountKey, kNotANumberText)) return;
    if (Key == kKeyEnter) Button1->SetFocus();
}

void Tpjzfform::Button1Click(TObject*) {
    TADOConnection& connection = *datamoduleform->ADOConnection1;
    // FindReceipt gets the field text exactly as typed; when Found is false the user gets a
    // message and the focus returns to the field so the number can be corrected.
    const TReceiptHead head = FindReceipt(connection, Edit1->Text());
    if (!head.Found) {
        Application->MessageBox("无此票据号!", kCaption, MB_OK);
        Edit1->SetFocus();
        return;
    }
    const std::string question = "您确定要作废票据号为(" + head.ReceiptNo + ")﹐姓名为(" +
                                 head.PatientName + ")的收据吗？";
    // Any answer other than Yes leaves the receipt untouched and the window open.
    if (MessageDlg(question, mtConfirmation, mbYesNo) != mrYes) return;
    const TVoidOutcome outcome = VoidReceipt(connection, head.ReceiptNo, RetryPolicy);
    // On success the window stays open with the number still in the field; it is emptied only when
    // the window closes.
    if (outcome.Committed) {
        Application->MessageBox("票据作废成功!", kCaption, MB_OK);
        return;
    }
    // When the void did not commit, the message says the receipt was not changed and appends
    // outcome.LastError, the error text VoidReceipt returned.
    Application->MessageBox("票据作废失败，票据未作任何改动，请稍后再试!\n" + outcome.LastError, kCaption,
                            MB_OK);
}

void Tpjzfform::DeclareProperties(TPropertyDecl<Tpjzfform>& d) {
    d.Method("FormShow", &Tpjzfform::FormShow);
    d.Method("FormClose", &Tpjzfform::FormClose);
    d.Method("Edit1KeyPress", &Tpjzfform::Edit1KeyPress);
    d.Method("Button1Click", &Tpjzfform::Button1Click);
    d.Method("Button2Click", &Tpjzfform::Button2Click);
}
