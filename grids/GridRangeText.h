#pragma once

#include <string>

namespace platform {
class StringGrid;
}

// The texts of the grid's cells from column FirstCol, row FirstRow to column
// LastCol, row LastRow, each exactly as the grid shows it: cells separated by
// a tab, rows by CR LF, as spreadsheets put a range on the clipboard. The
// range is cut to the grid; the fixed row and column are in it only when it
// covers them.
std::string GridRangeText(const platform::StringGrid& Grid, int FirstCol, int FirstRow, int LastCol, int LastRow);
