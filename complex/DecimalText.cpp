#include "complex/DecimalText.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

bool DecimalTextValue(const DecimalText& text, long double& value)
{
    // The syntax was checked when the pieces were taken, so the C library's
    // conversion in the "C" locale sees plain decimal notation with a point:
    // it rounds correctly, denormals too, and stays fast below the normal
    // range.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    std::string normalised = text.negative ? "-" : "";
    normalised += text.integerDigits.empty() ? std::string_view("0") : text.integerDigits;
    if (!text.fractionDigits.empty()) {
        normalised += '.';
        normalised += text.fractionDigits;
    }
    if (!text.exponentDigits.empty()) {
        normalised += text.negativeExponent ? "e-" : "e";
        normalised += text.exponentDigits;
    }
    errno = 0;
    const long double result = strtold_l(normalised.c_str(), nullptr, cLocale);
    if (errno == ERANGE && std::isinf(result))
        return false;
    value = result;
    return true;
}
