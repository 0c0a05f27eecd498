/*
 * Parses pasted text into a rectangular block of complex numbers that must fit a room of RoomRows
 * by RoomCols cells. ReadPasteBlock first finds the first and last non-blank lines, then reads
 * each line of that span with a LineReader. A line is split on tabs when it has any, and on blanks
 * otherwise. Reading stops at the first problem (a bad cell, a block too large, or a row whose
 * cell count differs from the first), and Values is then emptied, so only a clean block keeps its
 * values.
 */
#include "commands/PasteBlock.h"

#include <algorithm>
#include <cstdint>

#include "complex/ComplexFromText.h"

namespace {

constexpr std::size_t kProblemTextBytes = 60;

// The lines of a text one by one, whatever ends them.
class Lines {
public:
    explicit Lines(std::string_view text) : text_(text) {}

    bool Next(std::string_view& line)
    {
        // A position equal to the size still yields a line. So a text ending in a line break gives
        // a final empty line, and an empty text gives one empty line.
        if (position_ > text_.size())
            return false;
        const std::size_t end = std::min(text_.find_first_of("\r\n", position_), text_.size());
        line = text_.substr(position_, end - position_);
        position_ = end + 1;
        // A "\r\n" pair counts as one break, while a lone '\r' or '\n' each end a line, so
        // "a\r\n\nb" gives "a", "" and "b".
        if (end < text_.size() && text_[end] == '\r' && position_ < text_.size() && text_[position_] == '\n')
            ++position_;
        return true;
    }

private:
    std::string_view text_;
    std::size_t position_ = 0;
};

bool IsBlankLine(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

std::string_view Trimmed(std::string_view text)
{
    const std::size_t begin = text.find_first_not_of(' ');
    if (begin == std::string_view::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

TBlockProblem CellProblem(TReadStatus status)
{
    return status == TReadStatus::OutOfRange ? TBlockProblem::OutOfRange : TBlockProblem::NotANumber;
}

// Reads the cells of one line into the block; returns how many it has. Only
// the values inside the room are kept, and only the first bad cell inside
// it is recorded, as the block's problem when it has none yet.
class LineReader {
public:
    LineReader(TPasteBlock& block, std::int32_t roomCols, std::int32_t row)
        : block_(block), roomCols_(roomCols), row_(row)
    {
    }

    std::int32_t Read(std::string_view line)
    {
        if (line.find('\t') != std::string_view::npos)
            ReadTabbed(line);
        else
            ReadBlankSeparated(line);
        return count_;
    }

private:
    void ReadTabbed(std::string_view line)
    {
        for (std::size_t start = 0;;) {
            const std::size_t tab = std::min(line.find('\t', start), line.size());
            const std::string_view field = Trimmed(line.substr(start, tab - start));
            TComplex value;
            if (field.empty())
                Cell(TBlockProblem::EmptyCell, field, value);
            else {
                const TReadStatus status = TextToComplex(field, value);
                Cell(status == TReadStatus::Read ? TBlockProblem::None : CellProblem(status), field, value);
            }
            if (tab == line.size())
                return;
            start = tab + 1;
        }
    }

    void ReadBlankSeparated(std::string_view line)
    {
        std::size_t position = line.find_first_not_of(' ');
        while (position < line.size()) {
            const std::size_t start = position;
            TComplex value;
            TReadStatus status = ReadComplex(line, position, value);
            // A number followed directly by something other than a blank, as in "1.5x", makes the
            // whole word up to the next blank a bad cell.
            if (status == TReadStatus::Read && position < line.size() && line[position] != ' ')
                status = TReadStatus::NotANumber;
            if (status == TReadStatus::Read) {
                Cell(TBlockProblem::None, {}, value);
            } else {
                // A bad cell reaches to the next blank; reading goes on after it.
                position = std::min(line.find(' ', start), line.size());
                Cell(CellProblem(status), line.substr(start, position - start), value);
            }
            position = line.find_first_not_of(' ', position);
        }
    }

    void Cell(TBlockProblem problem, std::string_view text, const TComplex& value)
    {
        // Cells past the room are still counted, so the caller learns the line's real width, but
        // they are neither stored nor checked.
        if (count_ < roomCols_) {
            if (problem == TBlockProblem::None)
                block_.Values.push_back(value);
            else if (block_.Problem == TBlockProblem::None) {
                block_.Problem = problem;
                // Row and column are 1-based, and the row counts from the first non-blank line,
                // not from the start of the text.
                block_.ProblemRow = row_ + 1;
                block_.ProblemCol = count_ + 1;
                block_.ProblemText = std::string(text.substr(0, kProblemTextBytes));
            }
        }
        ++count_;
    }

    TPasteBlock& block_;
    std::int32_t roomCols_;
    std::int32_t row_;
    std::int32_t count_ = 0;
};

}  // namespace

TPasteBlock ReadPasteBlock(std::string_view Text, std::int32_t RoomRows, std::int32_t RoomCols)
{
    TPasteBlock block;
    // The block runs from the first line that is not blank to the last one.
    std::int64_t first = -1;
    std::int64_t last = -1;
    std::int64_t index = 0;
    std::string_view line;
    for (Lines lines(Text); lines.Next(line); ++index)
        if (!IsBlankLine(line)) {
            if (first < 0)
                first = index;
            last = index;
        }
    if (first < 0) {
        block.Problem = TBlockProblem::NoData;
        return block;
    }
    const std::int64_t rows = last - first + 1;
    block.Rows = std::int32_t(std::min<std::int64_t>(rows, INT32_MAX));

    Lines lines(Text);
    for (std::int64_t skipped = 0; skipped < first; ++skipped)
        lines.Next(line);
    for (std::int32_t row = 0; row < block.Rows && lines.Next(line); ++row) {
        const std::int32_t cells = LineReader(block, RoomCols, row).Read(line);
        if (row == 0)
            block.Cols = cells;
        if (block.Problem != TBlockProblem::None)
            break;
        // The height test runs on the first line already, so a block that is too tall stops there
        // with Cols set to that line's width. A bad cell inside the room is reported before
        // TooLarge.
        if (cells > RoomCols || rows > RoomRows) {
            block.Problem = TBlockProblem::TooLarge;
            block.Cols = cells;
            break;
        }
        // The first row sets the width: rows of 3, 3 and 2 cells stop at row 3 with
        // ProblemRowCells 2.
        if (cells != block.Cols) {
            block.Problem = TBlockProblem::RaggedRow;
            block.ProblemRow = row + 1;
            block.ProblemRowCells = cells;
            break;
        }
    }
    if (block.Problem != TBlockProblem::None)
        block.Values.clear();
    return block;
}
