// The key filters of the clinic's code, number and money fields, and the reading of the
// numbers they hold: every field refuses a key, lets its editing keys through and says what
// is wrong in the same words and the same way.
#pragma once

#include "platform/rtl/Currency.h"

#include <optional>

class TCustomEdit;

// The texts the filters and the readers say (caption "提示").
extern const char* const kNotANumberText;       // "请输入数字!"
extern const char* const kThirdDecimalText;     // a money field takes two decimals
extern const char* const kMoneyTooLargeText;    // nine digits or more before the point
extern const char* const kQuantityTooLargeText;
extern const char* const kLineTooLargeText;     // price x quantity of a line
extern const char* const kTotalTooLargeText;    // the receipt's amount due with the line
extern const char* const kStockInTooLargeText;  // price x quantity of a stock-in

// The key filter of a field whose rule is Takes (IsPinyinKey, IsAmountKey, ...). True when
// Key goes on to the field: a key the rule takes, or an editing key (Ctrl+A, Ctrl+C, Ctrl+V,
// Ctrl+X, Ctrl+Z: IsControlKey), which the field carries out without a word. Any other key is
// swallowed: Esc silently, a typed one with the beep and Refusal; a text pasted or committed
// whole is told once.
bool PassFieldKey(char32_t& Key, bool (*Takes)(char32_t), const char* Refusal);
// The same for a money field (two decimals): a digit that would stand third after the point
// is refused with kThirdDecimalText, any other key as PassFieldKey refuses it.
bool PassMoneyKey(char32_t& Key, const TCustomEdit& Field);
// Swallows Key with the beep and Text, unless it is Esc (swallowed without a word) or a
// further refused character of a text pasted or committed whole.
void RefuseFieldKey(char32_t& Key, const char* Text);

// What a number field holds, read before it is used.
enum class TNumberField {
    Money,      // two decimals at most (the amount received, the amount after a discount)
    Price,      // prices: any decimals the amounts keep
    Quantity,   // quantities and limits
};
// The number Field holds. A text that is no number ("1.2.3", a lone "." or "-"), a number of
// nine digits or more before the point, or a money amount of more than two decimals gives
// nothing: the beep and the message that says which (kNotANumberText, kMoneyTooLargeText or
// kQuantityTooLargeText, kThirdDecimalText), and the field takes the keyboard with its text
// selected for the user to type over.
std::optional<Currency> ReadNumberField(TCustomEdit* Field, TNumberField Kind);
// The beep and Text for a field whose value cannot be taken; the field takes the keyboard
// with its text selected.
void RefuseFieldValue(TCustomEdit* Field, const char* Text);
