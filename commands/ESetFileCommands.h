#pragma once

#include <string>

#include "complex/ComplexText.h"
#include "model/MAINDATA.h"

namespace platform {
class StringGrid;
}

// Loading and saving the current system by name, with the ".esm" extension
// rule, the overwrite question and the remembered file name.

// Loads the file into the set and shows it in both grids; a damaged file
// leaves the minimal two-equation system instead. False when nothing was
// loaded (a name that names no file changes nothing).
bool LoadESet(const std::string& FileName, TESetCTRL& ESet, TShowCTRL Settings, platform::StringGrid& EquationGrid,
              platform::StringGrid& RootGrid);
// The load and the two saves leave the set unchanged-since-saved (Modified
// false) when they succeed; a failed load does too, as it replaces the set.

// Saves under a new name, asking before an existing file is replaced; true
// when the file was written.
bool SaveESetAs(const std::string& FileName, TESetCTRL& ESet);
// Saves again to the remembered file; true when the file was written.
bool SaveESet(TESetCTRL& ESet);
