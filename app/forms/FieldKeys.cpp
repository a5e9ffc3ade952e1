/*
 * Carries out the key filters and number readers. PassFieldKey and PassMoneyKey let editing keys
 * through, test the key against a rule, and hand a refused key to RefuseFieldKey. That always
 * clears the key and speaks only for a typed character when SayKeyRefusal allows it.
 * ReadNumberField picks one refusal text per failure for RefuseFieldValue, which beeps, shows it
 * and selects the field's text.
 */
#include "app/forms/FieldKeys.h"

#include "app/charging/ReceiptRules.h"
#include "platform/ui/CommittedText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

const char* const kNotANumberText = "请输入数字!";
const char* const kThirdDecimalText = "金额最多两位小数，请重新输入!";
const char* const kMoneyTooLargeText = "金额太大，最多8位整数，请重新输入!";
const char* const kQuantityTooLargeText = "数量太大，最多8位整数，请重新输入数量!";
const char* const kLineTooLargeText = "数量太大，本行金额超过99999999.99，请重新输入数量!";
const char* const kTotalTooLargeText = "数量太大，收费总额超过99999999.99，请重新输入数量!";
const char* const kStockInTooLargeText = "数量太大，入库金额超过99999999.99，请重新输入数量!";

namespace {
constexpr const char* kCaption = "提示";
}  // namespace

void RefuseFieldKey(char32_t& Key, const char* Text) {
    // Whether a character was typed is read before Key is cleared.
    const bool typed = !IsNoCharacter(Key);
    Key = 0;
    if (!typed || !SayKeyRefusal()) return;
    MessageBeep(1);
    Application->MessageBox(Text, kCaption, MB_OK);
}

bool PassFieldKey(char32_t& Key, bool (*Takes)(char32_t), const char* Refusal) {
    if (IsControlKey(Key) || Takes(Key)) return true;
    RefuseFieldKey(Key, Refusal);
    return false;
}

bool PassMoneyKey(char32_t& Key, const TCustomEdit& Field) {
    if (IsControlKey(Key)) return true;
    if (!IsAmountKey(Key)) {
        RefuseFieldKey(Key, kNotANumberText);
        return false;
    }
    // The digit is judged together with the selection it would replace.
    if (IsThirdDecimal(Field.Text(), Field.SelStart(), Field.SelLength(), Key)) {
        RefuseFieldKey(Key, kThirdDecimalText);
        return false;
    }
    return true;
}

void RefuseFieldValue(TCustomEdit* Field, const char* Text) {
    MessageBeep(1);
    Application->MessageBox(Text, kCaption, MB_OK);
    Field->SetFocus();
    Field->SelectAll();
}

std::optional<Currency> ReadNumberField(TCustomEdit* Field, TNumberField Kind) {
    const TReadNumber read = ReadNumber(Field->Text());
    const char* refusal = nullptr;
    // A Price field that is too large gets the money text. Only a Money field is checked for a
    // third decimal.
    if (read.Kind == TNumberText::NoNumber) refusal = kNotANumberText;
    else if (read.Kind == TNumberText::TooLarge)
        refusal = Kind == TNumberField::Quantity ? kQuantityTooLargeText : kMoneyTooLargeText;
    else if (Kind == TNumberField::Money && HasThirdDecimal(Field->Text()))
        refusal = kThirdDecimalText;
    if (refusal) {
        RefuseFieldValue(Field, refusal);
        return std::nullopt;
    }
    return read.Value;
}
