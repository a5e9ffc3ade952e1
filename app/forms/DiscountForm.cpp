/*
 * Runs the discount window. FormShow sums tb_temp into the amount before. The cashier then gives
 * either the amount after or a percentage, and Enter in either field fills the other through
 * ReadAfter, Before and the ReceiptRules text helpers. Confirming reads the amount after again and
 * writes it into the charging window sfform, together with the reduction and the list title. Then
 * it asks that window to propose the received amount. Before() reads Edit1's text every time, so
 * every check compares with the amount as shown.
 */
#include "app/forms/DiscountForm.h"

#include "app/charging/ReceiptRules.h"
#include "app/database/MoneySql.h"
#include "app/forms/ChargeForm.h"
#include "app/forms/ClinicForms.h"
#include "app/forms/DataModule.h"
#include "app/forms/FieldKeys.h"
#include "app/forms/HintForm.h"
#include "app/widgets/FlatButton.h"
#include "platform/db/ADODB.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/StdCtrls.h"

ROVE_IMPLEMENT_CLASS(Tyhsfform)
ROVE_CLINIC_FORM(Tyhsfform, yhsfform)

Tyhsfform* yhsfform = nullptr;

namespace {
constexpr const char* kCaption = "提示";

constexpr const char* kAfterAboveBefore = "优惠后应收金额不能大于优惠前应收金额!";
constexpr const char* kPercentAbove100 = "优惠金额比例不能大于100%!";

// A discount never raises what is due: the amount or percentage is refused, and the field
// keeps it selected for the cashier to type over.
void RefuseRaise(TEdit* Field, const char* Text) {
    MessageBeep(1);
    Application->MessageBox(Text, kCaption, MB_OK);
    Field->SetFocus();
    Field->SelectAll();
}
}  // namespace

Tyhsfform::Tyhsfform(TComponent* AOwner) : TForm(AOwner) { InitForm(); }

Tyhsfform::~Tyhsfform() {
    // The global is cleared only when it points at this window, so destroying any other instance
    // leaves it alone.
    if (yhsfform == this) yhsfform = nullptr;
}

void Tyhsfform::BindFields() {
    Bind(Edit1, "Edit1");
    Bind(Edit2, "Edit2");
    Bind(Edit3, "Edit3");
    Bind(Button1, "Button1");
    Bind(Button2, "Button2");
    Bind(RadioButton1, "RadioButton1");
    Bind(RadioButton2, "RadioButton2");
    Bind(FlatButton1, "FlatButton1");
}

// Text that parses to nothing counts as zero, so ReadAfter then refuses any positive amount after.
Currency Tyhsfform::Before() const { return ParseMoney(Edit1->Text()).value_or(Currency()); }

void Tyhsfform::FormShow(TObject*) {
    // A query local to this call, run on the data module's connection and freed when FormShow
    // returns.
    TADOQuery sum(nullptr);
    sum.SetConnection(datamoduleform->ADOConnection1);
    sum.SQL()->SetText("select " + AmountSumSql("单项累计", kPriceDecimals) + " as dxlj from tb_temp");
    sum.Open();
    // The sum is shown with kFenDecimals, and Before() parses this shown text, so later checks use
    // the shown amount rather than the unrounded sum.
    Edit1->SetText(sum.Fields()[0]->AsCurrency().ToFixed(kFenDecimals));
    // Every showing starts with the discount choice checked, not internal accounting.
    RadioButton1->SetChecked(true);
    Edit2->SetFocus();
}

void Tyhsfform::FormClose(TObject*, TCloseAction&) {
    Edit1->SetText("");
    Edit2->SetText("");
    Edit3->SetText("");
}

// The amount after as a number no larger than the amount before, or nothing (said why).
std::optional<Currency> Tyhsfform::ReadAfter() {
    // The checks run in this order: not a number, then too large or above the amount before, then
    // a third decimal. With 50.00 before, "60" gets the raise message and "12.345" the decimal
    // message.
    const TReadNumber read = ReadNumber(Edit2->Text());
    if (read.Kind == TNumberText::NoNumber) {
        RefuseFieldValue(Edit2, kNotANumberText);
        return std::nullopt;
    }
    // A number of nine digits is larger than any amount before.
    if (read.Kind == TNumberText::TooLarge || read.Value > Before()) {
        RefuseRaise(Edit2, kAfterAboveBefore);
        return std::nullopt;
    }
    if (HasThirdDecimal(Edit2->Text())) {
        RefuseFieldValue(Edit2, kThirdDecimalText);
        return std::nullopt;
    }
    return read.Value;
}

// Enter in the amount after gives the percentage.
void Tyhsfform::Edit2KeyPress(TObject*, char32_t& Key) {
    // PassMoneyKey may clear Key, so the Enter test comes after it. Enter in an empty field does
    // nothing.
    if (!PassMoneyKey(Key, *Edit2) || Key != kKeyEnter || Trim(Edit2->Text()).empty()) return;
    const auto after = ReadAfter();
    if (!after) return;
    // Focus moves to 确定, so the next Enter confirms.
    Edit3->SetText(DiscountPercentText(Before(), *after));
    Button1->SetFocus();
}

// Enter in the percentage gives the amount after.
void Tyhsfform::Edit3KeyPress(TObject*, char32_t& Key) {
    // This field is filtered with PassFieldKey and IsAmountKey, not PassMoneyKey, so a percentage
    // may have more than two decimals.
    if (!PassFieldKey(Key, IsAmountKey, kNotANumberText) || Key != kKeyEnter || Trim(Edit3->Text()).empty()) return;
    const TReadNumber percent = ReadNumber(Edit3->Text());
    if (percent.Kind == TNumberText::NoNumber) return RefuseFieldValue(Edit3, kNotANumberText);
    // Exactly 100 is taken. A percentage with nine or more digits before the point is refused as
    // above 100.
    if (percent.Kind == TNumberText::TooLarge || percent.Value > Currency::FromInt(100))
        return RefuseRaise(Edit3, kPercentAbove100);
    Edit2->SetText(DiscountAmountText(Before(), percent.Value));
    Button1->SetFocus();
}

void Tyhsfform::Button1Click(TObject*) {
    // An empty amount gets its own message. Otherwise the amount is read again, since it may have
    // been edited after Enter filled the percentage.
    if (Trim(Edit2->Text()).empty()) {
        Application->MessageBox("优惠后应收金额不能为空!", kCaption, MB_OK);
        return;
    }
    const auto after = ReadAfter();
    if (!after) return;
    // The charging window gets the amount as typed. The reduction text is computed from the two
    // amounts.
    sfform->Edit9->SetText(Edit2->Text());
    sfform->Label24->SetCaption(ReductionText(Before(), *after));
    if (RadioButton1->Checked()) sfform->Label23->SetCaption(kTitleDiscount);
    if (RadioButton2->Checked()) sfform->Label23->SetCaption(kTitleInternal);
    Close();
    sfform->ProposeReceivedAmount();
}

void Tyhsfform::Button2Click(TObject*) { Close(); }

void Tyhsfform::FlatButton1Click(TObject*) {
    hintform->ShowLines({"1.优惠收费时可以输入金额，也可以输入打折比例",
                         "2.输入金额后请按回车键确认，比例会自动算出",
                         "3.选择内部记账后本次收费将免费，也就是说这笔单子是不收费只记账备查的",
                         "4.内部记账适用于单位内部领用消耗、调整库存、对外贵宾免单等，不适用于欠费管理",
                         "5.在选择了优惠打折或内部记账，按确定关闭窗口后，建议不要对收费项目内容再增加"
                         "或者删除，否则收费方式将转为普通收费！"});
}

void Tyhsfform::DeclareProperties(TPropertyDecl<Tyhsfform>& d) {
    d.Method("FormShow", &Tyhsfform::FormShow);
    d.Method("FormClose", &Tyhsfform::FormClose);
    d.Method("Edit2KeyPress", &Tyhsfform::Edit2KeyPress);
    d.Method("Edit3KeyPress", &Tyhsfform::Edit3KeyPress);
    d.Method("Button1Click", &Tyhsfform::Button1Click);
    d.Method("Button2Click", &Tyhsfform::Button2Click);
    d.Method("FlatButton1Click", &Tyhsfform::FlatButton1Click);
}
