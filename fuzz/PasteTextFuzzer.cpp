// The clipboard's text read as a block of complex values, fed any bytes: the
// reading never depends on the regional separator, a block it accepts fits
// its room and holds finite values that read back from the program's own
// texts, a single value reads alike alone and as a block, and pasting into
// a system of three equations writes the whole block or nothing at all.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "commands/NewESet.h"
#include "commands/PasteBlock.h"
#include "commands/PasteCommand.h"
#include "complex/ComplexFromText.h"
#include "complex/ComplexText.h"
#include "fuzz/FuzzSupport.h"
#include "grids/ESetGridService.h"
#include "model/MAINDATA.h"
#include "platform/Regional.h"
#include "platform/StaticText.h"
#include "platform/StringGrid.h"

namespace {

using fuzzing::Require;
using fuzzing::SameBits;

bool SameValue(const TComplex& a, const TComplex& b)
{
    return SameBits(a.Re, b.Re) && SameBits(a.Im, b.Im) && SameBits(a.Module, b.Module) && SameBits(a.Phase, b.Phase);
}

bool SameBlock(const TPasteBlock& a, const TPasteBlock& b)
{
    if (a.Problem != b.Problem || a.Rows != b.Rows || a.Cols != b.Cols || a.ProblemRow != b.ProblemRow
        || a.ProblemCol != b.ProblemCol || a.ProblemRowCells != b.ProblemRowCells || a.ProblemText != b.ProblemText
        || a.Values.size() != b.Values.size())
        return false;
    for (std::size_t n = 0; n < a.Values.size(); ++n)
        if (!SameValue(a.Values[n], b.Values[n]))
            return false;
    return true;
}

// Values within the range by a margin: near the largest value, the text
// rounded to 17 digits may lie beyond it and is refused as out of range.
void CheckReadsBack(const TComplex& value)
{
    if (std::fabs(value.Re) > 1e4900L || std::fabs(value.Im) > 1e4900L)
        return;
    for (const TShowCTRL settings : {TShowCTRL{0, 0, 5, false}, TShowCTRL{0, 0, 4, false}}) {
        const std::string text = FormatComplex(value, settings);
        TComplex back;
        Require(TextToComplex(text, back) == TReadStatus::Read, "the program's own text reads back");
        // 17 significant digits, or 16 decimals of at most 18 significant
        // digits, or 15 significant digits from 1e18 up
        const long double tolerance = (std::fabs(value.Re) + std::fabs(value.Im)) * 1e-14L + 1e-16L;
        Require(std::fabs(back.Re - value.Re) <= tolerance && std::fabs(back.Im - value.Im) <= tolerance,
                "the program's own text reads back to its digits");
    }
}

void CheckBlock(std::string_view text, std::int32_t roomRows, std::int32_t roomCols)
{
    platform::SetDecimalSeparator('.');
    const TPasteBlock block = ReadPasteBlock(text, roomRows, roomCols);
    platform::SetDecimalSeparator(',');
    Require(SameBlock(block, ReadPasteBlock(text, roomRows, roomCols)), "the regional separator does not matter");
    platform::SetDecimalSeparator('.');

    switch (block.Problem) {
    case TBlockProblem::None:
        Require(block.Rows >= 1 && block.Rows <= roomRows && block.Cols >= 1 && block.Cols <= roomCols,
                "an accepted block fits its room");
        Require(block.Values.size() == std::size_t(block.Rows) * std::size_t(block.Cols), "every cell has a value");
        for (const TComplex& value : block.Values) {
            Require(std::isfinite(value.Re) && std::isfinite(value.Im), "pasted values are finite");
            CheckReadsBack(value);
        }
        break;
    case TBlockProblem::EmptyCell:
    case TBlockProblem::NotANumber:
    case TBlockProblem::OutOfRange:
        Require(block.ProblemRow >= 1 && block.ProblemRow <= std::min(block.Rows, roomRows) && block.ProblemCol >= 1
                    && block.ProblemCol <= roomCols && block.ProblemText.size() <= 60,
                "a bad cell is named by its place inside the room");
        Require(block.Values.empty(), "a refused block has no values");
        break;
    default:
        Require(block.Values.empty(), "a refused block has no values");
        break;
    }

    // One value alone reads as a block of one cell with the same value.
    TComplex single;
    if (text.find_first_of("\t\r\n") == std::string_view::npos && TextToComplex(text, single) == TReadStatus::Read)
        Require(block.Problem == TBlockProblem::None && block.Rows == 1 && block.Cols == 1
                    && SameValue(block.Values[0], single),
                "a value alone is a block of one cell");
}

// A system of three equations, pasted into from the cell the input picks.
class PasteTarget {
public:
    PasteTarget()
    {
        ESet = TESetCTRL{};
        ESet.MaxReCoeff = 1;
        ESet.MaxImCoeff = 1;
        ESet.MaxReRoots = 10;
        ESet.MaxImRoots = 10;
        TNewESetCTRL request{3, 4, true};
        NewESet(ESet, request, grid_, roots_, TShowCTRL{});
        for (std::size_t k = 0; k < ESet.A.size(); ++k)
            original_.insert(original_.end(), ESet.A[k].begin(), ESet.A[k].end());
    }

    void Check(std::string_view text, std::uint8_t cell)
    {
        for (std::size_t k = 0; k < 3; ++k)
            for (std::size_t i = 0; i < 4; ++i)
                ESet.A[k][i] = original_[k * 4 + i];
        ESet.Modified = false;
        const int row = 1 + cell % 3;
        const int col = 1 + (cell / 3) % 4;
        GoToGridCell(grid_, row, col);
        const TPasteBlock block = ReadPasteBlock(text, 4 - row, 5 - col);
        const bool pasted = PasteESetBlock(text, grid_, re_, im_);
        Require(pasted == (block.Problem == TBlockProblem::None), "a paste is done exactly when its block is accepted");
        Require(ESet.Modified == pasted, "only a paste marks the set as changed");
        for (std::size_t k = 0; k < 3; ++k)
            for (std::size_t i = 0; i < 4; ++i) {
                const bool inside = pasted && int(k) >= row - 1 && int(k) < row - 1 + block.Rows && int(i) >= col - 1
                                 && int(i) < col - 1 + block.Cols;
                const TComplex& now = ESet.A[k][i];
                Require(SameValue(now, inside ? block.Values[(k - std::size_t(row - 1)) * std::size_t(block.Cols)
                                                             + (i - std::size_t(col - 1))]
                                              : original_[k * 4 + i]),
                        "the block is written whole, and nothing else");
            }
    }

private:
    platform::StringGrid grid_;
    platform::StringGrid roots_;
    platform::PlainStaticText re_;
    platform::PlainStaticText im_;
    std::vector<TComplex> original_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzzing::FuzzEnvironment environment;
    static PasteTarget target;
    environment.ClearJournal();
    fuzzing::FuzzBytes input(data, size);
    const std::uint8_t room = input.TakeByte();
    const std::string_view text(reinterpret_cast<const char*>(data) + (size > 0 ? 1 : 0), size > 0 ? size - 1 : 0);
    CheckBlock(text, 1 + room % 4, 1 + (room / 4) % 5);
    CheckBlock(text, 1000, 1001);
    target.Check(text, room);
    return 0;
}
