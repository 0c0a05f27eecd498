/*
 * Checks the reader that turns text into a complex value. It covers every accepted spelling (the
 * program's Cartesian and polar output, Octave and Python forms, plain reals) under both decimal
 * separators, round trips of the program's own formatting, refusals that must leave the target
 * untouched, and out-of-range numbers. It also checks where ReadComplex stops inside longer text.
 * Expected values are built with the Cartesian-to-polar and polar-to-Cartesian conversions and
 * compared field by field for exact equality.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "complex/ComplexFromText.h"
#include "complex/ComplexOp.h"
#include "complex/ComplexText.h"
#include "platform/Regional.h"
#include "tests/support/TestEnvironment.h"

namespace {

using namespace std::string_view_literals;

// Builds the expected value from its real and imaginary parts and derives module and phase, so all
// four fields are filled; (3, 4) gives module 5.
TComplex Cartesian(long double re, long double im)
{
    TComplex z{re, im, 0, 0};
    CartToPolar(z);
    return z;
}

// The reverse of Cartesian: module and phase are given and the real and imaginary parts are
// derived from them.
TComplex Polar(long double module, long double phase)
{
    TComplex z{0, 0, module, phase};
    PolarToCart(z);
    return z;
}

// Compares all four fields exactly with no tolerance, so the polar parts a reading yields must
// match those computed here, not only the Cartesian ones.
void ExpectSame(const TComplex& actual, const TComplex& expected, const std::string& text)
{
    EXPECT_EQ(actual.Re, expected.Re) << text;
    EXPECT_EQ(actual.Im, expected.Im) << text;
    EXPECT_EQ(actual.Module, expected.Module) << text;
    EXPECT_EQ(actual.Phase, expected.Phase) << text;
}

struct ReadCase {
    const char* text;
    TComplex expected;
};

// Every form, under either regional separator, reads to exactly the value the
// correctly rounded conversion of its numbers gives.
TEST(TextToComplex, EveryFormWithEitherSeparator)
{
    testing_support::TestEnvironment environment;
    const ReadCase cases[] = {
        // the program's Cartesian forms
        {"-3,736264 + J 1,878122", Cartesian(-3.736264L, 1.878122L)},
        {"-3.736264 + J 1.878122", Cartesian(-3.736264L, 1.878122L)},
        {"0,500000 - J 0,250000", Cartesian(0.5L, -0.25L)},
        {"2,5", Cartesian(2.5L, 0)},
        {" - J 0,5", Cartesian(0, -0.5L)},
        {" + J 0.5", Cartesian(0, 0.5L)},
        {"J 2", Cartesian(0, 2)},
        {"1.23456e+002 - J 7.0000000e-003", Cartesian(123.456L, -0.007L)},
        {"1,5e+000 + J 2e+000", Cartesian(1.5L, 2)},
        {"1E18 - J 2.5E19", Cartesian(1e18L, -2.5e19L)},
        {"1,0000000000000000+J0,1000000000000000", Cartesian(1, 0.1L)},
        {"-0,000000 + J 0,000000", Cartesian(-0.0L, 0)},
        // the polar form, radians and degrees
        {"5,000000 Exp ( + J 0,927295 )", Polar(5, 0.927295L)},
        {"5.000000 Exp ( + J 53.130102° )", Polar(5, 53.130102L * DegToRad)},
        {"2 Exp ( - J 90° )", Polar(2, -90 * DegToRad)},
        {"2exp(+j 1.5)", Polar(2, 1.5L)},
        {"2 EXP(J 1,5)", Polar(2, 1.5L)},
        {"2,5e+000 Exp ( + J 3,14e+000 )", Polar(2.5L, 3.14L)},
        // Octave and Python
        {"3+4i", Cartesian(3, 4)},
        {"3 - 4i", Cartesian(3, -4)},
        {"3.0000 - 4.0000i", Cartesian(3, -4)},
        {"-0.5000 + 1.2500I", Cartesian(-0.5L, 1.25L)},
        {"(3+4j)", Cartesian(3, 4)},
        {"( -1.5-2J )", Cartesian(-1.5L, -2)},
        {"(1e-05+2j)", Cartesian(1e-5L, 2)},
        {"4j", Cartesian(0, 4)},
        {"-4j", Cartesian(0, -4)},
        {"1.+2.j", Cartesian(1, 2)},
        {"-0-1i", Cartesian(-0.0L, -1)},
        // plain reals, signs, separators and blanks
        {"7", Cartesian(7, 0)},
        {"+7", Cartesian(7, 0)},
        {"-7,25", Cartesian(-7.25L, 0)},
        {".5", Cartesian(0.5L, 0)},
        {",5", Cartesian(0.5L, 0)},
        {"5.", Cartesian(5, 0)},
        {"-2,25e-3", Cartesian(-2.25e-3L, 0)},
        {"   12   ", Cartesian(12, 0)},
        {"1e-4950", Cartesian(1e-4950L, 0)},
    };
    // Every case runs under both regional separators while the texts mix '.' and ',', so each text
    // must read to the same value whatever the setting.
    for (const char separator : {'.', ','}) {
        platform::SetDecimalSeparator(separator);
        for (const ReadCase& c : cases) {
            TComplex value;
            // ASSERT stops at the first unread text, so ExpectSame never compares a value the
            // reader did not fill.
            ASSERT_EQ(TextToComplex(c.text, value), TReadStatus::Read) << c.text << " with " << separator;
            ExpectSame(value, c.expected, c.text);
        }
    }
}

// What the program writes under any display setting that shows both parts
// reads back, to the digits the text carries.
TEST(TextToComplex, ReadsWhatTheProgramWrites)
{
    testing_support::TestEnvironment environment;
    // Negative parts, a tiny imaginary part, a pure real and thirds that no finite decimal text
    // carries exactly.
    const TComplex values[] = {Cartesian(-3.736264L, 1.878122L), Cartesian(0.1L, -1e-7L), Cartesian(-250, 0),
                               Cartesian(1.0L / 3, -2.0L / 3)};
    for (const char separator : {'.', ','}) {
        platform::SetDecimalSeparator(separator);
        for (const TComplex& z : values)
            for (const std::int32_t crd : {0, 1})
                for (const std::int32_t prc : {0, 1, 2, 3, 4, 5})
                    for (const bool degrees : {false, true}) {
                        // Every combination of the first, third and fourth display fields is
                        // formatted, with the second held at 0.
                        const std::string text = FormatComplex(z, TShowCTRL{crd, 0, prc, degrees});
                        TComplex back;
                        ASSERT_EQ(TextToComplex(text, back), TReadStatus::Read) << text;
                        // The allowed error scales with the module but never drops below the bound
                        // for module 1; -250 allows 2.5e-3 when prc is 2 and 2.5e-4 otherwise.
                        const long double tolerance = std::max(1.0L, z.Module) * (prc == 2 ? 1e-5L : 1e-6L);
                        EXPECT_NEAR(double(back.Re), double(z.Re), double(tolerance)) << text;
                        EXPECT_NEAR(double(back.Im), double(z.Im), double(tolerance)) << text;
                    }
    }
}

TEST(TextToComplex, RefusesWhatIsNoValue)
{
    testing_support::TestEnvironment environment;
    // Refusals cover stray or doubled signs, dangling operators, unbalanced parentheses,
    // incomplete polar forms, a degree sign outside a polar form, tabs, newlines, a trailing NUL
    // kept by the sv literal, lone non-ASCII bytes, hex, digit grouping, and every spelling of
    // infinity and NaN.
    const std::string_view refused[] = {
        "", "   ", "abc", "1,2,3", "1.5.5", "1,", "1, 2", "--1", "+-1", "- 1", "1 + 2", "1 +", "1 + J",
        "1 + J x", "1 + Jx", "J", "+ J", "i", "4jj", "1 2", "1e", "1e+", "e5", "INF", "-INF", "NAN", "Inf",
        "NaN", "nanj", "infj", "1 + 2i 3", "(1+2j", "1+2j)", "()", "5 Exp", "5 Exp (", "5 Exp ( + J 1",
        "5 Exp ( + 1 )", "5 Exp ( + J )", "5 Exp ( + J 1 ) x", " + J 90°", "90°", "5 Exp ( + J 1 °)",
        "1\t2", "1\n", "1\0"sv, "\xC2", "1\xC2\xB0", "1 + J 2 + J 3", "0x10", "1'000",
    };
    for (const char separator : {'.', ','}) {
        platform::SetDecimalSeparator(separator);
        for (const std::string_view s : refused) {
            // Preset to 9s so any partial write by a refused read would show in the comparison
            // below.
            TComplex value{9, 9, 9, 9};
            EXPECT_EQ(TextToComplex(s, value), TReadStatus::NotANumber) << '"' << s << '"';
            ExpectSame(value, TComplex{9, 9, 9, 9}, std::string(s));
        }
    }
}

TEST(TextToComplex, NumbersBeyondTheRangeAreSaidSo)
{
    testing_support::TestEnvironment environment;
    // Overflow in the real part, the imaginary part, the module, a degree phase or inside
    // parentheses must yield OutOfRange rather than NotANumber.
    for (const char* text : {"1e5000", "-1e5000 + J 1", "1 - J 1e99999", "1e5000 Exp ( + J 1 )",
                             "2 Exp ( + J 1e5000° )", "(1+1e5000j)"}) {
        TComplex value{9, 9, 9, 9};
        EXPECT_EQ(TextToComplex(text, value), TReadStatus::OutOfRange) << text;
        // Only Re is checked against its preset, so these cases test that at least the real part
        // stays unwritten.
        EXPECT_EQ(value.Re, 9) << text;
    }
}

// A value followed by more: where it ends decides what the next one is.
TEST(ReadComplex, EndsWhereTheValueEnds)
{
    testing_support::TestEnvironment environment;
    struct Case {
        const char* text;
        std::size_t start;
        std::size_t end;  // 0: refused, position unchanged
    };
    // The end is the position just past the value's last character, before any trailing blanks: "1
    // + J 2   4" stops at 7 and "2,5,5" at 3, after the first "2,5"; a nonzero start begins
    // reading mid-text, as "x 1 - J 2" from 2.
    const Case cases[] = {
        {"1 - 2i 3", 0, 6},           // a sign with an imaginary part joins the real before it
        {"1 -2 3", 0, 1},             // a sign with a plain number starts the next value
        {"1 + J 2   4", 0, 7},
        {"x 1 - J 2", 2, 9},
        {"5 Exp ( + J 1 ) 6", 0, 15},
        {"(1+2j)(3)", 0, 6},
        {"2,5,5", 0, 3},
        {"1 + J y", 0, 0},            // "+ J" commits the value to a Cartesian form
        {"5 Exp 1", 0, 0},
        {"x", 0, 0},
    };
    for (const Case& c : cases) {
        // On success ReadComplex moves position to the value's end; on refusal the test expects it
        // back at the start.
        std::size_t position = c.start;
        TComplex value;
        const TReadStatus status = ReadComplex(c.text, position, value);
        if (c.end == 0) {
            EXPECT_EQ(status, TReadStatus::NotANumber) << c.text;
            EXPECT_EQ(position, c.start) << c.text;
        } else {
            EXPECT_EQ(status, TReadStatus::Read) << c.text;
            EXPECT_EQ(position, c.end) << c.text;
        }
    }
}

}  // namespace
