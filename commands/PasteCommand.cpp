/*
 * Pastes clipboard values into the source matrix. PasteESetBlock finds the current cell and
 * measures the room to the matrix edge. ReadPasteBlock then parses and checks the whole text
 * before anything is written. A refused block becomes a journal section whose wording ProblemText
 * picks by problem kind. An accepted block is copied into ESet.A, the set is marked modified and
 * the grid is redrawn.
 */
#include "commands/PasteCommand.h"

#include <string>

#include "commands/CellCommands.h"
#include "commands/PasteBlock.h"
#include "grids/ESetGridService.h"
#include "journal/Reports.h"
#include "model/MAINDATA.h"
#include "platform/StringGrid.h"

namespace {

constexpr const char* kRefused = "ВСТАВКА ИЗ БУФЕРА ОБМЕНА НЕВОЗМОЖНА:\r\n";
constexpr const char* kUnchanged = "\r\nМАТРИЦА НЕ ИЗМЕНЕНА.";
constexpr const char* kSectionEnd = " КОНЕЦ ВСТАВКИ ИЗ БУФЕРА ОБМЕНА ";

std::string Num(std::int64_t value) { return std::to_string(value); }

// The cell's text as a message can show it: control characters as '?', and
// a text that was cut short ends in "...", never inside a character.
std::string Quoted(const TPasteBlock& block)
{
    std::string text = block.ProblemText;
    // Bytes below 0x20 and DEL become '?', so a tab or line break taken from the cell cannot split
    // the message.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    constexpr std::size_t kShown = 40;
    if (text.size() > kShown) {
        std::size_t cut = kShown;
        // Steps back over UTF-8 continuation bytes so the cut lands on a character's first byte:
        // if byte 40 is the second byte of a two-byte "°", cut becomes 39 and the whole sign is
        // dropped.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
        text.resize(cut);
        text += "...";
    }
    return "\"" + text + "\"";
}

// What the warning box says about a refused block, the room starting at
// matrix row k, column i.
std::string ProblemText(const TPasteBlock& block, std::size_t k, std::size_t i, std::size_t roomRows,
                        std::size_t roomCols)
{
    // Block positions count from 1 and the room starts at matrix row k, column i, so block row 3
    // with k = 2 is matrix row 4.
    const std::string place = "СТРОКА " + Num(block.ProblemRow) + ", СТОЛБЕЦ " + Num(block.ProblemCol)
                            + " БЛОКА (ЯЧЕЙКА [ " + Num(std::int64_t(k) + block.ProblemRow - 1) + ", "
                            + Num(std::int64_t(i) + block.ProblemCol - 1) + " ] МАТРИЦЫ)";
    switch (block.Problem) {
    case TBlockProblem::NoData:
        return "БУФЕР ОБМЕНА НЕ СОДЕРЖИТ ДАННЫХ ДЛЯ ВСТАВКИ.";
    case TBlockProblem::EmptyCell:
        return std::string(kRefused) + place + " ПУСТА." + kUnchanged;
    case TBlockProblem::NotANumber:
        return std::string(kRefused) + place + " НЕ СОДЕРЖИТ КОМПЛЕКСНОГО ЧИСЛА:\r\n" + Quoted(block) + kUnchanged;
    case TBlockProblem::OutOfRange:
        return std::string(kRefused) + place + " СОДЕРЖИТ ЧИСЛО ВНЕ ДИАПАЗОНА:\r\n" + Quoted(block) + kUnchanged;
    case TBlockProblem::RaggedRow:
        return std::string(kRefused) + "В СТРОКЕ " + Num(block.ProblemRow)
             + " БЛОКА ЯЧЕЕК: " + Num(block.ProblemRowCells) + ", А В ПЕРВОЙ СТРОКЕ: " + Num(block.Cols) + "."
             + kUnchanged;
    case TBlockProblem::TooLarge:
        return std::string(kRefused) + "БЛОК " + Num(block.Rows) + " × " + Num(block.Cols)
             + " НЕ ПОМЕЩАЕТСЯ В МАТРИЦУ, НАЧИНАЯ СО СТРОКИ " + Num(std::int64_t(k)) + ", СТОЛБЦА "
             + Num(std::int64_t(i)) + ":\r\nДО КРАЯ МАТРИЦЫ СТРОК: " + Num(std::int64_t(roomRows))
             + ", СТОЛБЦОВ: " + Num(std::int64_t(roomCols)) + "." + kUnchanged;
    case TBlockProblem::None:
        break;
    }
    return {};
}

}  // namespace

bool PasteESetBlock(std::string_view Text, platform::StringGrid& EquationGrid, platform::StaticText& ReText,
                    platform::StaticText& ImText)
{
    TESetCellCTRL cell;
    if (!CanPasteESetBlock() || !GetESetGridCell(EquationGrid, ESet.A, cell))
        return false;
    const std::size_t k = std::size_t(cell.MatrixRow);
    const std::size_t i = std::size_t(cell.MatrixCol);
    // The room runs from the current cell to the matrix edge: a 5 × 5 matrix with the cell at row
    // 3, column 1 leaves 2 rows and 4 columns.
    const std::size_t roomRows = ESet.A.size() - k;
    const std::size_t roomCols = ESet.A[k].size() - i;
    const TPasteBlock block = ReadPasteBlock(Text, std::int32_t(roomRows), std::int32_t(roomCols));
    // Nothing has been written yet, so a refused block leaves the matrix as it was.
    if (block.Problem != TBlockProblem::None) {
        ReportBegin(" ВСТАВКА ИЗ БУФЕРА ОБМЕНА НЕ ВЫПОЛНЕНА");
        ReportError(true, true, ProblemText(block, k, i, roomRows, roomCols));
        ReportEnd(kSectionEnd);
        return false;
    }

    ReportBegin("Вставка из буфера обмена: " + Num(block.Rows) + " × " + Num(block.Cols)
                + " ячеек, начиная со строки " + Num(std::int64_t(k)) + ", столбца " + Num(std::int64_t(i)));
    const std::size_t cols = std::size_t(block.Cols);
    // Values is row by row with Cols per row: in a 2 × 3 block, Values[5] is row 1, column 2 and
    // lands at A[k + 1][i + 2].
    for (std::size_t r = 0; r < std::size_t(block.Rows); ++r)
        for (std::size_t c = 0; c < cols; ++c)
            ESet.A[k + r][i + c] = block.Values[r * cols + c];
    // Modified makes MayDiscardESet ask before the set is discarded.
    ESet.Modified = true;
    ShowESetToGrid(ESet.A, ShowCTRL, EquationGrid);
    ShowESetCellToText(ESet.A, EquationGrid.Row() - EquationGrid.FixedRows(),
                       EquationGrid.Col() - EquationGrid.FixedCols(), ReText, ImText);
    ReportEnd(kSectionEnd);
    return true;
}

// Pasting is allowed exactly when a single cell may be edited.
bool CanPasteESetBlock() { return CanEditESetCell(); }
