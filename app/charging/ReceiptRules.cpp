/*
 * Implements the receipt numbering, number reading, key filters and discount arithmetic the header
 * declares. Typed text is read twice: as a double for a rough range check, and as an exact
 * Currency for the value kept. Amounts are checked against kNumberLimit before they are multiplied
 * or summed. The money key filters judge each key against the text as it would read once the key
 * replaces the selection.
 */
#include "app/charging/ReceiptRules.h"

#include <algorithm>
#include <cmath>

#include "app/database/StockStatements.h"
#include "platform/db/ADODB.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"

int NextReceiptCounter(TADOConnection& Connection, TDateTime Day) {
    TADOQuery query(nullptr);
    query.SetConnection(&Connection);
    query.SQL()->SetText(kReceiptCounterSql);
    // DateOf drops the time, so any moment of the day binds the same text to both date parameters.
    const std::string day = DateToStr(DateOf(Day));
    query.Parameters()->ParamByName("date1")->SetValue(Variant(day));
    query.Parameters()->ParamByName("date2")->SetValue(Variant(day));
    query.Open();
    // A day without lines gives NULL, which reads as 0.
    const int last = query.IsEmpty() ? 0 : query.Fields()[0]->AsInteger();
    query.Close();
    return last + 1;
}

std::string FormatReceiptNumber(TDateTime Day, int Counter) {
    // "%.3d" pads to at least three digits: counter 42 gives "042", while 1234 stays "1234".
    return Format("%s%.3d", {FormatDateTime("yymmdd", Day), Counter});
}

std::string ChargeTypeOfTitle(std::string_view Title) { return Copy(Title, 1, 4); }

std::string ChangeText(Currency Received, Currency Due) { return (Received - Due).ToString(); }

std::optional<double> ParseAmount(std::string_view Text) {
    double value = 0;
    const std::string trimmed = Trim(Text);
    if (trimmed.empty() || !TryStrToFloat(trimmed, value)) return std::nullopt;
    return value;
}

std::optional<Currency> ParseMoney(std::string_view Text) {
    Currency value;
    if (!Currency::TryParse(Trim(Text), value)) return std::nullopt;
    return value;
}

TReadNumber ReadNumber(std::string_view Text) {
    TReadNumber read;
    const auto approximate = ParseAmount(Text);
    if (!approximate) return read;
    // A number whose digits do not fit the exact amounts at all is too large as well.
    const auto exact = ParseMoney(Text);
    // abs makes the limit apply to either sign: "-100000000" is TooLarge, while "99999999.99" is a
    // Number.
    if (!exact || std::abs(*approximate) >= kNumberLimit || std::abs(exact->ToDouble()) >= kNumberLimit) {
        read.Kind = TNumberText::TooLarge;
        return read;
    }
    read.Kind = TNumberText::Number;
    read.Value = *exact;
    return read;
}

bool AmountTooLarge(Currency Price, Currency Quantity) {
    // Both below the limit: the product of the doubles is near enough to tell, and the exact
    // product may not fit the amounts at all (99,999,999 x 99,999,999).
    return std::abs(Price.ToDouble() * Quantity.ToDouble()) >= kNumberLimit;
}

bool TotalTooLarge(Currency LinesSum, Currency Line) {
    // Both sums of amounts below the limit: far within what a Currency holds.
    return (LinesSum + Line).Round(kFenDecimals).ToDouble() >= kNumberLimit;
}

// Example: 0.333 x 0.7 is exactly 0.2331, stored as 0.233.
Currency LineTotal(Currency Price, Currency Quantity) { return Currency::MulRound(Price, Quantity, kPriceDecimals); }

bool IsPinyinKey(char32_t Key) {
    if (Key == kKeyBackspace || Key == kKeyEnter || Key == U'.') return true;
    return (Key >= U'A' && Key <= U'Z') || (Key >= U'a' && Key <= U'z');
}

bool IsAmountKey(char32_t Key) {
    return Key == kKeyBackspace || Key == kKeyEnter || Key == U'.' || (Key >= U'0' && Key <= U'9');
}

bool HasThirdDecimal(std::string_view Text) {
    const size_t point = Text.find('.');
    if (point == std::string_view::npos) return false;
    size_t decimals = 0;
    // Only digits after the first point are counted, so "1.2.34" counts three and reports a third
    // decimal.
    for (size_t i = point + 1; i < Text.size(); ++i)
        if (Text[i] >= '0' && Text[i] <= '9') ++decimals;
    return decimals > size_t(kFenDecimals);
}

bool IsThirdDecimal(std::string_view Text, int SelStart, int SelLength, char32_t Key) {
    if (Key < U'0' || Key > U'9') return false;
    // The field holds digits and points only, one byte a character.
    const size_t start = std::min(Text.size(), size_t(std::max(SelStart, 0)));
    const size_t end = std::min(Text.size(), start + size_t(std::max(SelLength, 0)));
    std::string after(Text.substr(0, start));
    after += static_cast<char>(Key);
    after += Text.substr(end);
    return HasThirdDecimal(after);
}

bool IsMoneyKey(std::string_view Text, int SelStart, int SelLength, char32_t Key) {
    return IsAmountKey(Key) && !IsThirdDecimal(Text, SelStart, SelLength, Key);
}

bool IsQuantityKey(char32_t Key) { return IsAmountKey(Key) || Key == U'-'; }

std::string DiscountPercentText(Currency Before, Currency After) {
    // Returns early so the division below never has a zero divisor.
    if (Before.IsZero()) return "0.00";
    // Multiplying before dividing keeps a single rounding: after 1.00 of before 3.00 gives
    // 33.333... and so "33.33".
    return Currency::MulDivRound(After, Currency::FromInt(100), Before, kFenDecimals).ToFixed(kFenDecimals);
}

std::string DiscountAmountText(Currency Before, Currency Percent) {
    return Currency::MulDivRound(Percent, Before, Currency::FromInt(100), kFenDecimals).ToFixed(kFenDecimals);
}

std::string ReductionText(Currency Before, Currency After) { return (Before - After).ToFixed(kFenDecimals); }
