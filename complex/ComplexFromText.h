#pragma once

#include <cstddef>
#include <string_view>

#include "complex/TComplex.h"

// Reading a complex value from a text, in any of the forms a student brings
// from this program, a spreadsheet, Octave or Python:
//   "-3,736264 + J 1,878122", "2,5", " - J 0,5"           the program's Cartesian forms;
//   "5,000000 Exp ( + J 53,130102° )", "5 Exp ( - J 0,9 )" its polar form, degrees after "°";
//   "3+4i", "3.0000 - 4.0000i", "(3+4j)", "-4j"            Octave and Python;
//   "1.5", "-2,25e-3"                                      a plain real.
// Either '.' or ',' is the decimal separator, whatever the regional one; a
// ',' must be followed by a digit, so "1, 2" never reads as one number.
// Blanks may stand around the signs, "J", "Exp" and the brackets.
// The value comes back as the cell-edit dialog builds it: a Cartesian text
// sets Re and Im and refreshes the polar half, a polar text sets Module and
// Phase (radians) and computes Re and Im from them.

enum class TReadStatus {
    Read,        // a value was read
    NotANumber,  // no value in any of the forms starts there
    OutOfRange,  // a value is written there, but a number in it overflows
};

// Reads the value that starts at text[position] (no blanks skipped before
// it). On success position moves just past the value; what follows is left
// to the caller. A sign and an imaginary part are taken with the real part
// before them when they are written right after it, blanks between them
// allowed ("1 - 2i" is one value). On failure position and value keep theirs.
TReadStatus ReadComplex(std::string_view text, std::size_t& position, TComplex& value);

// The whole text, blanks around it allowed, is one value.
TReadStatus TextToComplex(std::string_view text, TComplex& value);
