#pragma once

#include <string_view>

namespace platform {
class StaticText;
class StringGrid;
}

// Pastes a block of values from the clipboard's text (see ReadPasteBlock)
// into the source matrix of the current equation set, its first value at the
// equation grid's current cell. All or nothing: a text that is no block of
// values, or a block reaching beyond the matrix, is named in a warning box
// and the journal and nothing is written. A pasted block writes each value
// as the cell-edit dialog does, shows the matrix and the current cell's real
// and imaginary texts again, marks the set as changed and is journaled.
// Like the cell edit it does nothing while the grid shows the triangular
// matrix, or before there is a system. True when the matrix was written.
bool PasteESetBlock(std::string_view Text, platform::StringGrid& EquationGrid, platform::StaticText& ReText,
                    platform::StaticText& ImText);

// Whether PasteESetBlock would read a text now: the source matrix of a
// system is shown.
bool CanPasteESetBlock();
