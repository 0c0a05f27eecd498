#pragma once

#include <functional>

#include "complex/ComplexText.h"
#include "model/MAINDATA.h"

namespace platform {
class StringGrid;
}

// The Solve command: copies A into G, solves, reports the outcome, fills the
// roots grid and appends the roots table to the journal. The set is taken by
// value: G and X are shared with the caller's set, the outcome fields are not.
// BeforeRootsTable, when given, is called with the solved set (its outcome
// fields set) just before the roots table is appended. True for a solution
// (codes 0 and 1).
bool RunSolveESet(TESetCTRL ESet, TShowCTRL Settings, platform::StringGrid& RootGrid,
                  const std::function<void(const TESetCTRL&)>& BeforeRootsTable = {});

// Appends the table of roots in Cartesian and polar form to the journal.
void ESetRootsToReport(const TESetRoots& Roots);

inline constexpr const char* kNoSourceDataText =
    "ИСХОДНЫЕ ДАННЫЕ НЕ СФОРМИРОВАНЫ\r\nВыполните создание или загрузку системы";
