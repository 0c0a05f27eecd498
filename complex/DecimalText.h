#pragma once

#include <string_view>

// A decimal number as written, [sign] digits [separator digits]
// [e|E [sign] digits], its pieces pointing into the text it was read from.
struct DecimalText {
    bool negative = false;
    std::string_view integerDigits;
    std::string_view fractionDigits;
    bool negativeExponent = false;
    std::string_view exponentDigits;
};

// The number's value, correctly rounded (ties to even), below the normal
// range too; false when it overflows the 80-bit range.
bool DecimalTextValue(const DecimalText& text, long double& value);
