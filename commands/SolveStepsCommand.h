#pragma once

#include <cstddef>

#include "complex/ComplexText.h"
#include "model/MAINDATA.h"

namespace platform {
class StringGrid;
}

// The step-by-step solution: the Solve command's very road (the same G, X,
// outcome, boxes, roots grid and roots table), with the journal section of
// the steps written just before the roots table. A system of more than
// kMaxStepsEquations equations is refused with a warning and nothing runs.
// True when the section was written (a solution or a stop of the
// elimination).
bool RunSolveESetSteps(TESetCTRL ESet, TShowCTRL Settings, platform::StringGrid& RootGrid);

// Whether the set is small enough for the step-by-step solution.
bool FitsSolveSteps(const TESetCTRL& ESet);

inline constexpr std::size_t kMaxStepsEquations = 10;
// Names the limit above in words: the two change together.
inline constexpr const char* kTooManyForStepsText =
    "ПОШАГОВОЕ РЕШЕНИЕ ДОСТУПНО ДЛЯ СИСТЕМ ИЗ НЕ БОЛЕЕ ЧЕМ 10 УРАВНЕНИЙ";
static_assert(kMaxStepsEquations == 10, "kTooManyForStepsText names the limit");
