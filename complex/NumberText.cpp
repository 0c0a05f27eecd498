/*
 * Parses and writes the program's number texts with the regional decimal separator. FormatGeneral
 * writes NAN, INF and -INF as words; other values get 15 significant digits rounded once, without
 * trailing zeros, in plain notation for decimal exponents -4 to 14 and as d.dddE±n outside that
 * range. TextToInteger accepts an optional sign and digits that fit std::int32_t. TextToFloat
 * checks the decimal syntax with ParseDecimalText before DecimalTextValue converts the pieces.
 */
#include "complex/NumberText.h"

#include <cmath>
#include <optional>

#include "complex/DecimalDigits.h"
#include "complex/DecimalText.h"
#include "platform/Regional.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TakeDigits(std::string_view text, std::size_t& position)
{
    const std::size_t begin = position;
    while (position < text.size() && IsDigit(text[position]))
        ++position;
    return text.substr(begin, position - begin);
}

// The pattern must cover the whole text, with no blanks. At least one digit is needed before or
// after the separator, so ".5" and "5." parse but "." and "e5" do not. An exponent marker must be
// followed by digits. On success, the pieces are views into `text`.
std::optional<DecimalText> ParseDecimalText(std::string_view text, char separator)
{
    DecimalText parsed;
    std::size_t position = 0;
    if (position < text.size() && (text[position] == '+' || text[position] == '-'))
        parsed.negative = text[position++] == '-';
    parsed.integerDigits = TakeDigits(text, position);
    if (position < text.size() && text[position] == separator)
        parsed.fractionDigits = TakeDigits(text, ++position);
    if (parsed.integerDigits.empty() && parsed.fractionDigits.empty())
        return std::nullopt;
    if (position < text.size() && (text[position] == 'e' || text[position] == 'E')) {
        ++position;
        if (position < text.size() && (text[position] == '+' || text[position] == '-'))
            parsed.negativeExponent = text[position++] == '-';
        parsed.exponentDigits = TakeDigits(text, position);
        if (parsed.exponentDigits.empty())
            return std::nullopt;
    }
    if (position != text.size())
        return std::nullopt;
    return parsed;
}

}  // namespace

std::string FormatGeneral(long double value)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    DecimalDigits d = ToSignificantOnce(value, 15);
    DropTrailingZeros(d);
    if (d.IsZero())
        return "0";

    const char separator = platform::DecimalSeparator();
    const int count = static_cast<int>(d.digits.size());
    std::string text = d.negative ? "-" : "";
    // Example: 0.000123 has exponent -4 and is written "0.000123", with three zeros after the
    // separator. 1e15 has exponent 15, so AppendSignificand writes "1" and the text is "1E15".
    if (d.exponent >= -4 && d.exponent < 15) {
        if (d.exponent < 0) {
            text += '0';
            text += separator;
            text.append(static_cast<std::size_t>(-d.exponent - 1), '0');
            text += d.digits;
        } else {
            // DigitAt pads with '0' past the stored digits. Digits "12" with exponent 3 therefore
            // give "1200", with no separator, because count is not above exponent + 1.
            for (int i = 0; i <= d.exponent; ++i)
                text += d.DigitAt(i);
            if (count > d.exponent + 1) {
                text += separator;
                text.append(d.digits, static_cast<std::size_t>(d.exponent + 1));
            }
        }
        return text;
    }
    AppendSignificand(text, d, count, separator);
    text += d.exponent < 0 ? "E-" : "E";
    AppendExponent(text, d.exponent, 1);
    return text;
}

bool TextToInteger(std::string_view text, std::int32_t& value)
{
    std::size_t position = 0;
    bool negative = false;
    if (position < text.size() && (text[position] == '+' || text[position] == '-'))
        negative = text[position++] == '-';
    const std::string_view digits = TakeDigits(text, position);
    if (digits.empty() || position != text.size())
        return false;
    // The limit is 2^31, so "-2147483648" is accepted. The loop stops once the magnitude passes
    // the limit, so a long digit string cannot overflow std::int64_t. A positive 2147483648 is
    // then refused by the test below.
    constexpr std::int64_t kLimit = std::int64_t{INT32_MAX} + 1;
    std::int64_t magnitude = 0;
    for (const char c : digits) {
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > kLimit)
            return false;
    }
    const std::int64_t result = negative ? -magnitude : magnitude;
    if (result > INT32_MAX)
        return false;
    value = static_cast<std::int32_t>(result);
    return true;
}

bool TextToFloat(std::string_view text, long double& value)
{
    // The syntax is checked here, so the C library's locale and its extra
    // notations (blanks, hex, inf, nan) never come into it.
    const std::optional<DecimalText> parsed = ParseDecimalText(text, platform::DecimalSeparator());
    // Returns false on bad syntax or on overflow of the 80-bit range. In both cases `value` is
    // left unchanged.
    return parsed && DecimalTextValue(*parsed, value);
}
