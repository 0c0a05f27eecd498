#pragma once

#include <string>
#include <vector>

#include "complex/ComplexText.h"
#include "model/MAINDATA.h"

// The journal section of the step-by-step solution: the forward steps with
// their pivot choices, swaps, multipliers and matrices, where the
// elimination stopped, the back substitution with its numbers, the
// determinant, the condition estimate, the residual and what they say about
// the digits of the roots. ESet is the set right after the Solve command's
// solve: A the source, G and X and ResultCode the solver's own. Complex
// numbers are written with FormatComplex under Settings. Nothing is written
// for an outcome other than a solution (codes 0, 1) or a stop (code 2).
std::vector<std::string> StepsReportLines(const TESetCTRL& ESet, const TShowCTRL& Settings);

// The first line of the section.
inline constexpr const char* kStepsHeading =
    " ПОШАГОВОЕ РЕШЕНИЕ СИСТЕМЫ УРАВНЕНИЙ МЕТОДОМ ГАУССА С ВЫБОРОМ ВЕДУЩЕГО ЭЛЕМЕНТА ";
