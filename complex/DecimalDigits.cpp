#include "complex/DecimalDigits.h"

#include <charconv>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace {

// Zero keeps its sign flag, which the writers ignore.
void MakeZero(DecimalDigits& d)
{
    d.digits.assign(1, '0');
    d.exponent = 0;
}

// Keeps the first `keep` digits (none when keep <= 0) and rounds half away
// from zero by the first digit dropped.
DecimalDigits RoundAt(DecimalDigits d, int keep)
{
    if (keep >= static_cast<int>(d.digits.size()))
        return d;
    const bool up = keep >= 0 && d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(keep > 0 ? static_cast<std::size_t>(keep) : 0);
    if (up) {
        auto digit = d.digits.rbegin();
        for (; digit != d.digits.rend() && *digit == '9'; ++digit)
            *digit = '0';
        if (digit != d.digits.rend()) {
            ++*digit;
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        }
    }
    if (d.IsZero())
        MakeZero(d);
    return d;
}

}  // namespace

char DecimalDigits::DigitAt(int index) const
{
    return index >= 0 && index < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(index)]
                                                                  : '0';
}

namespace {

// More significant digits than the exact expansion of any 80-bit value has
// (about 11,500, for the smallest subnormals).
constexpr int kExactDigits = 12000;

// x with 1 + precision significant digits, correctly rounded (ties to even).
DecimalDigits ScientificDigits(long double x, int precision)
{
    // A value loaded from a file may be a pseudo-denormal, an x87 encoding
    // that no arithmetic produces. The FPU reads it as the number it stands
    // for, but std::to_chars decodes its bits as a denormal and writes a far
    // smaller number. An addition gives the encoding arithmetic uses, so
    // the text is that of the value every calculation sees. (It turns -0
    // into +0; no text shows the sign of a zero.)
    x = x + 0.0L;
    // std::to_chars rounds the exact value, ignores the C locale and writes
    // "-d.ddd...e-dddd". The texts of every grid cell fit the local buffer;
    // only the rare exact expansion takes memory.
    char local[64];
    std::string exact;
    char* buffer = local;
    std::size_t size = sizeof local;
    if (static_cast<std::size_t>(precision) + 16 > size) {
        exact.resize(static_cast<std::size_t>(precision) + 16);
        buffer = exact.data();
        size = exact.size();
    }
    const auto written = std::to_chars(buffer, buffer + size, x, std::chars_format::scientific, precision);
    std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));

    DecimalDigits d;
    d.negative = text.front() == '-';
    if (d.negative)
        text.remove_prefix(1);
    const std::size_t e = text.find('e');
    d.digits.assign(1, text[0]);
    if (e > 2)
        d.digits.append(text.substr(2, e - 2));
    int magnitude = 0;
    for (const char c : text.substr(e + 2))
        magnitude = magnitude * 10 + (c - '0');
    d.exponent = text[e + 1] == '-' ? -magnitude : magnitude;
    if (d.IsZero())
        MakeZero(d);
    return d;
}

}  // namespace

DecimalDigits ToDecimal18(long double x) { return ScientificDigits(x, 17); }

namespace {

// Whether the digits of d after the first `count` read exactly 5000...
bool ReadsTieAt(const DecimalDigits& d, std::size_t count)
{
    return d.digits.size() > count && d.digits[count] == '5'
        && d.digits.find_first_not_of('0', count + 1) == std::string::npos;
}

}  // namespace

DecimalDigits ToSignificantOnce(long double x, int count)
{
    // Correctly rounded digits beyond `count` decide the rounding at `count`
    // digits, unless they read exactly 5000...: only more digits then tell a
    // tie, which rounds up, from a value just below it. Eighteen digits, as
    // cheap as the masks' first step, settle almost every value; forty
    // settle nearly all the rest, and the exact expansion any true tie.
    const auto cut = static_cast<std::size_t>(count);
    DecimalDigits d = cut < 18 ? ToDecimal18(x) : ScientificDigits(x, 39);
    if (cut < 18 && ReadsTieAt(d, cut))
        d = ScientificDigits(x, 39);
    if (ReadsTieAt(d, cut))
        d = ScientificDigits(x, kExactDigits);
    return RoundToSignificant(std::move(d), count);
}

DecimalDigits RoundToSignificant(DecimalDigits d, int count)
{
    d = RoundAt(std::move(d), count);
    // A carry out of the first digit leaves one zero too many.
    if (static_cast<int>(d.digits.size()) > count)
        d.digits.resize(static_cast<std::size_t>(count));
    return d;
}

DecimalDigits RoundToDecimals(DecimalDigits d, int decimals)
{
    const int keep = d.exponent + 1 + decimals;
    return RoundAt(std::move(d), keep);
}

void DropTrailingZeros(DecimalDigits& d)
{
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
}

void AppendSignificand(std::string& text, const DecimalDigits& d, int count, char separator)
{
    text += d.DigitAt(0);
    if (count > 1) {
        text += separator;
        for (int i = 1; i < count; ++i)
            text += d.DigitAt(i);
    }
}

void AppendExponent(std::string& text, int exponent, int minDigits)
{
    char buffer[16];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::abs(exponent));
    const int length = static_cast<int>(written.ptr - buffer);
    if (length < minDigits)
        text.append(static_cast<std::size_t>(minDigits - length), '0');
    text.append(buffer, written.ptr);
}
