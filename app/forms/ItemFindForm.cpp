/*
 * Searches tb_yp by pinyin code or by name and loads the result into the item list window's query,
 * replacing what that list showed. RadioButton1 picks the pinyin column and limits typing to
 * letters; clicking either radio button clears the text. A search that finds rows closes the
 * window and clears the text. A search that finds none shows a message, keeps the window open and
 * leaves the list's query open on the empty result.
 */
#include "app/forms/ItemFindForm.h"

#include "app/charging/ReceiptRules.h"
#include "app/database/LookUp.h"
#include "app/forms/ClinicForms.h"
#include "app/forms/FieldKeys.h"
#include "app/forms/ItemListForm.h"
#include "app/forms/NewItemForm.h"
#include "platform/db/ADODB.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/StdCtrls.h"

ROVE_IMPLEMENT_CLASS(Tcxsrform)
ROVE_CLINIC_FORM(Tcxsrform, cxsrform)

Tcxsrform* cxsrform = nullptr;

Tcxsrform::Tcxsrform(TComponent* AOwner) : TForm(AOwner) { InitForm(); }

Tcxsrform::~Tcxsrform() {
    if (cxsrform == this) cxsrform = nullptr;
}

void Tcxsrform::BindFields() {
    Bind(RadioButton1, "RadioButton1");
    Bind(RadioButton2, "RadioButton2");
    Bind(Edit1, "Edit1");
    Bind(Button1, "Button1");
    Bind(Button2, "Button2");
}

void Tcxsrform::RadioButtonClick(TObject*) { Edit1->SetText(""); }

// By name any key passes: the text is bound, so it is only ever text to look for.
void Tcxsrform::Edit1KeyPress(TObject*, char32_t& Key) {
    // The result is ignored because nothing else follows the check.
    if (RadioButton1->Checked()) PassFieldKey(Key, IsPinyinKey, "请输入字母!");
}

// Containment of the text as typed, taken literally ("5%葡萄糖" finds that name).
void Tcxsrform::Button1Click(TObject*) {
    const std::string text = Edit1->Text();
    // Only text that is nothing but spaces is refused; otherwise the untrimmed text goes into the
    // pattern, so surrounding spaces are searched for too.
    if (Trim(text).empty()) {
        Application->MessageBox("查询内容不能为空!", "提示", MB_OK);
        Edit1->SetFocus();
        return;
    }
    // Precondition: the item list window exists, because its query is used directly.
    TADOQuery* list = xmzlform->ADOQuery2;
    list->Close();
    // The SQL receives escape '\' (the C++ literal doubles the backslash), which makes a backslash
    // the pattern's escape character.
    list->SQL()->SetText(RadioButton1->Checked() ? "select * from tb_yp where 拼音码 like :text escape '\\'"
                                                 : "select * from tb_yp where 项目名称 like :text escape '\\'");
    list->Parameters()->ParamByName("text")->SetValue(Variant(LikeContaining(text)));
    list->Open();
    if (!list->IsEmpty()) {
        Close();
        Edit1->SetText("");
    } else {
        Application->MessageBox("没有找到相符的记录,建议减少查询字数!", "提示", MB_OK);
    }
}

void Tcxsrform::Button2Click(TObject*) { Close(); }

void Tcxsrform::DeclareProperties(TPropertyDecl<Tcxsrform>& d) {
    d.Method("RadioButtonClick", &Tcxsrform::RadioButtonClick);
    d.Method("Edit1KeyPress", &Tcxsrform::Edit1KeyPress);
    d.Method("Button1Click", &Tcxsrform::Button1Click);
    d.Method("Button2Click", &Tcxsrform::Button2Click);
}
