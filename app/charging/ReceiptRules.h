// The front desk's small rules: receipt numbers and the day's counter, the charge type
// taken from the list title, the change text, the key filters of the entry fields, number
// parsing of what was typed, and the discount arithmetic.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

class TADOConnection;

// --- Receipt numbers ---------------------------------------------------------------------------
// The day's next counter: the largest 流水号 among the charged and the voided lines of Day,
// plus 1 (1 on a day without any). Voided receipts keep their numbers in use.
int NextReceiptCounter(TADOConnection& Connection, TDateTime Day);
// "yymmdd" of Day followed by the counter with at least three digits: 240307 and 7 give
// "240307007", the thousandth receipt "2403071000".
std::string FormatReceiptNumber(TDateTime Day, int Counter);

// --- Charge type and amounts -----------------------------------------------------------------
// The list titles of the charging window; the first four characters are the charge type.
inline constexpr const char* kTitleNormal = "普通收费清单";
inline constexpr const char* kTitleDiscount = "优惠打折清单";
inline constexpr const char* kTitleInternal = "内部记账清单";
std::string ChargeTypeOfTitle(std::string_view Title);

// Every amount of money the front desk computes is a Currency (exact to the last decimal,
// never a double's noise); amounts are stored with the decimals their columns declare.
inline constexpr int kFenDecimals = 2;      // the receipt totals
inline constexpr int kPriceDecimals = 3;    // prices and line totals

// The change as the charging window shows it: the shortest text of received - due
// (100 against 97.5 gives "2.5", 50 against 49.20 "0.8").
std::string ChangeText(Currency Received, Currency Due);

// The number a field holds, or nothing when its text is no number ("", ".", "1.2.3", "-").
std::optional<double> ParseAmount(std::string_view Text);
// The amounts and quantities the program takes have at most eight digits before the point:
// as many as the grids, the receipt and its capitals show whole (99,999,999.99).
inline constexpr double kNumberLimit = 100000000.0;
// What a number field holds: a number within the limit (Value), no number at all, or a
// number of nine digits or more before the point, either sign (a 20-digit quantity).
enum class TNumberText { Number, NoNumber, TooLarge };
struct TReadNumber {
    TNumberText Kind = TNumberText::NoNumber;
    Currency Value;
};
TReadNumber ReadNumber(std::string_view Text);
// Whether Price x Quantity (a line's or a stock-in's amount) reaches the limit.
bool AmountTooLarge(Currency Price, Currency Quantity);
// Whether a receipt's amount due, the lines' sum to the fen, reaches the limit once Line is
// added to the lines summing to LinesSum (both exact line totals).
bool TotalTooLarge(Currency LinesSum, Currency Line);
// The same text as an exact amount (digits beyond the fourth decimal round half away
// from zero).
std::optional<Currency> ParseMoney(std::string_view Text);

// A line's total: the unit price times the quantity, rounded once to three decimals
// ("%.3f" of the exact product).
Currency LineTotal(Currency Price, Currency Quantity);

// --- Key filters -------------------------------------------------------------------------------
inline constexpr char32_t kKeyBackspace = 8;
inline constexpr char32_t kKeyEnter = 13;
inline constexpr char32_t kKeyEscape = 27;
// Esc reaches a field's key handler as a character, but nobody typed one: a key filter
// swallows it without the beep and the message it gives a wrong key.
inline bool IsNoCharacter(char32_t Key) { return Key == kKeyEscape; }
// The field's editing keys reach its key handler as control characters: Ctrl+A (#1),
// Ctrl+C (#3), Ctrl+V (#22), Ctrl+X (#24), Ctrl+Z (#26) and the other Ctrl+letters. They type
// no character: a key filter lets them go on to the field, which selects, copies, pastes,
// cuts or undoes (a paste then brings its characters through the filter one by one).
// Backspace and Enter are the fields' own keys, Esc is swallowed (IsNoCharacter).
inline bool IsControlKey(char32_t Key) {
    return Key > 0 && Key < 32 && Key != kKeyBackspace && Key != kKeyEnter && Key != kKeyEscape;
}
// Pinyin code fields: Backspace, Enter, "." and the letters A-Z in either case.
bool IsPinyinKey(char32_t Key);
// Amount fields: Backspace, Enter, "." and the digits.
bool IsAmountKey(char32_t Key);
// Money fields (the amount received, the amount after a discount): the amount keys, except a
// digit that would stand third after the point once it replaces the selection
// (SelStart, SelLength in characters) of Text.
bool IsMoneyKey(std::string_view Text, int SelStart, int SelLength, char32_t Key);
// Whether Key is a digit that would stand third (or further) after the point of Text once
// it replaces the selection: a money field refuses it as more than two decimals.
bool IsThirdDecimal(std::string_view Text, int SelStart, int SelLength, char32_t Key);
// Whether the amount a money field holds has more than two decimals ("12.345"; a pasted
// text is filtered key by key, each against the text as it was before the paste).
bool HasThirdDecimal(std::string_view Text);
// Quantity fields: the amount keys and "-".
bool IsQuantityKey(char32_t Key);

// --- Discount --------------------------------------------------------------------------------
// Each computed from the exact amounts and rounded once, halves away from zero.
// The percentage an amount after gives, "%.2f" of after / before * 100; "0.00" when the
// amount before is 0 (a receipt without lines has nothing to take a share of).
std::string DiscountPercentText(Currency Before, Currency After);
// The amount after a percentage gives, "%.2f" of percent / 100 * before (33 % of 10.00 is
// "3.30").
std::string DiscountAmountText(Currency Before, Currency Percent);
// The reduction, "%.2f" of before - after (negative when after is larger).
std::string ReductionText(Currency Before, Currency After);
