#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "complex/TComplex.h"

// A rectangular block of complex values read from a text, as spreadsheets,
// Octave, Python and this program's own grids put it on the clipboard: one
// line per row (ended by CR LF, LF or CR); on a line with a tab the cells are
// the texts between tabs, on a line without one they are the values in it,
// separated by blanks (ReadComplex decides where each ends, so
// "1 - J 2  3 + 4i" is two cells). Blank lines before and after the block
// are ignored.

enum class TBlockProblem {
    None,
    NoData,      // nothing but blanks
    EmptyCell,   // nothing between two tabs
    NotANumber,  // a cell's text is no value
    OutOfRange,  // a cell's number overflows
    RaggedRow,   // a row has a number of cells other than the first row's
    TooLarge,    // the block does not fit the room given
};

struct TPasteBlock {
    TBlockProblem Problem = TBlockProblem::None;
    std::int32_t Rows = 0;  // the lines of the block
    std::int32_t Cols = 0;  // the cells of its first line, or of the first line too wide for the room
    std::vector<TComplex> Values;  // Rows x Cols, row by row; only when there is no problem
    // The first problem in reading order: its row and column in the block,
    // counted from 1, and the cell's text (at most 60 bytes of it).
    std::int32_t ProblemRow = 0;
    std::int32_t ProblemCol = 0;
    std::int32_t ProblemRowCells = 0;  // the cells of a ragged row
    std::string ProblemText;
};

// Reads the block for a room of RoomRows rows and RoomCols columns. A bad
// cell inside the room is reported before a row that is too wide; a block of
// more lines than the room is refused after its first line, and only a bad
// cell inside the room on that line is reported first.
TPasteBlock ReadPasteBlock(std::string_view Text, std::int32_t RoomRows, std::int32_t RoomCols);
