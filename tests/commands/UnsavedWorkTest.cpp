/*
 * Drives the equation-set commands through a whole editing session and checks when the shared
 * set's Modified flag is raised and when it is cleared. It then checks which answers to the
 * unsaved-changes question lead to a save, a save as, or stopping. A fixture resets the shared
 * set, cell-edit and display state around each test. Its helpers create a set, edit a cell the way
 * the edit dialog would, or clear a cell after queueing the confirmation answer. Saves and loads
 * use files in a temporary directory.
 */
#include <filesystem>

#include "commands/CellCommands.h"
#include "commands/ESetFileCommands.h"
#include "commands/NewESet.h"
#include "commands/UnsavedWork.h"
#include "grids/ESetGridService.h"
#include "platform/StringGrid.h"
#include "tests/model/ReportingFixture.h"

using platform::Answer;
using platform::MsgKind;

namespace {

// The program's current set, as the cell commands work on it.
class UnsavedWorkTest : public ReportingFixture {
protected:
    // Resets the program-wide set, cell-edit request and display settings so no test sees
    // another's leftovers; the destructor clears the set and cell-edit request again.
    UnsavedWorkTest()
    {
        ESet = TESetCTRL{};
        ESetCellCTRL = TESetCellCTRL{};
        ShowCTRL = TShowCTRL{};
    }
    ~UnsavedWorkTest() override
    {
        ESet = TESetCTRL{};
        ESetCellCTRL = TESetCellCTRL{};
    }

    void New(std::int32_t rows, bool random)
    {
        // The second field is always one more than the row count, so New(3, true) asks for {3, 4,
        // true}.
        TNewESetCTRL request{rows, rows + 1, random};
        NewESet(ESet, request, equations, roots, ShowCTRL);
    }
    // What the cell-edit dialog leaves for its command after OK with an entry.
    void EditCell(int k, int i, long double re)
    {
        // Grid coordinates are one past the matrix indices, so EditCell(1, 3, 7) moves to grid
        // cell (2, 4) before that cell of ESet.A is read.
        GoToGridCell(equations, k + 1, i + 1);
        ASSERT_TRUE(GetESetGridCell(equations, ESet.A, ESetCellCTRL));
        ESetCellCTRL.Grid = &equations;
        ESetCellCTRL.Matrix = ESet.A;
        ESetCellCTRL.NewValue = TComplex{re, 0, 0, 0};
        ESetCellCTRL.Changed = true;
        CommitESetCellEdit();
    }
    void ClearCell(int k, int i, bool yes)
    {
        GoToGridCell(equations, k + 1, i + 1);
        // The clear command asks for confirmation; the queued answer decides whether the cell is
        // cleared, and the session test expects only a Yes to mark the set modified.
        boxes.AnswerNext(yes);
        ClearESetCell(equations);
    }

    // Holds the files the session writes and renames; SaveESetAs given "a" produces a.esm here,
    // which the rename below relies on.
    testing_support::TempDir dir;
    platform::StringGrid equations;
    platform::StringGrid roots;
};

// Each step of a session and whether the set then holds unsaved changes.
TEST_F(UnsavedWorkTest, EditsMarkTheSetAndNewLoadAndSaveMakeItClean)
{
    New(3, true);
    EXPECT_FALSE(ESet.Modified) << "a random system";
    ClearCell(0, 0, false);
    EXPECT_FALSE(ESet.Modified) << "clear answered No";
    ClearCell(0, 0, true);
    EXPECT_TRUE(ESet.Modified) << "clear";

    EXPECT_TRUE(SaveESetAs(dir.File("a"), ESet));
    EXPECT_FALSE(ESet.Modified) << "save as";
    EditCell(1, 3, 7);
    EXPECT_TRUE(ESet.Modified) << "edit";
    EXPECT_TRUE(SaveESet(ESet));
    EXPECT_FALSE(ESet.Modified) << "save";

    EditCell(2, 2, 8);
    boxes.AnswerNext(false);
    // The first save as already created a.esm, so saving to the same name asks about overwriting;
    // a No makes the call return false and the edit stays unsaved.
    EXPECT_FALSE(SaveESetAs(dir.File("a"), ESet)) << "overwrite answered No";
    EXPECT_TRUE(ESet.Modified);
    // Moving away the file the set remembers makes the plain save fail, and a failed save must
    // also leave the set modified.
    std::filesystem::rename(dir.File("a.esm"), dir.File("b.esm"));
    EXPECT_FALSE(SaveESet(ESet)) << "the remembered file is gone";
    EXPECT_TRUE(ESet.Modified);
    EXPECT_FALSE(LoadESet(dir.File("absent"), ESet, ShowCTRL, equations, roots));
    EXPECT_TRUE(ESet.Modified) << "a name that names no file changes nothing";

    EXPECT_TRUE(LoadESet(dir.File("b.esm"), ESet, ShowCTRL, equations, roots));
    EXPECT_FALSE(ESet.Modified) << "load";
    EditCell(0, 1, 9);
    // Unlike the absent name above, a file that exists but cannot be read replaces the edited set,
    // so the earlier edit no longer counts as unsaved.
    testing_support::WriteFile(dir.File("broken.esm"), std::string(56, '\x07'));
    EXPECT_FALSE(LoadESet(dir.File("broken.esm"), ESet, ShowCTRL, equations, roots));
    EXPECT_FALSE(ESet.Modified) << "a damaged file leaves the fresh minimal system";

    EditCell(1, 1, 3);
    // Creating a non-random set drops the pending edit and starts with the flag clear.
    New(4, false);
    EXPECT_FALSE(ESet.Modified) << "an empty system is nobody's work yet";
}

TEST_F(UnsavedWorkTest, OnlyChangedWorkIsAskedAbout)
{
    // Each row gives the set's state, the answer to the question, what either save callback
    // reports, and the expected outcome with the number of calls to each callback; a set with a
    // file name takes the plain save, one with an empty name takes save as.
    struct Case {
        const char* label;
        bool modified;
        const char* fileName;
        Answer answer;
        bool saveResult;
        bool goesOn;
        int saves;
        int savesAs;
    };
    const Case cases[] = {
        {"clean", false, "f.esm", Answer::Yes, true, true, 0, 0},
        {"yes, saved", true, "f.esm", Answer::Yes, true, true, 1, 0},
        {"yes, save failed", true, "f.esm", Answer::Yes, false, false, 1, 0},
        {"yes without a file", true, "", Answer::Yes, true, true, 0, 1},
        {"yes without a file, save as cancelled", true, "", Answer::Yes, false, false, 0, 1},
        {"no", true, "f.esm", Answer::No, true, true, 0, 0},
        {"cancel", true, "", Answer::Cancel, true, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        boxes.Clear();
        TESetCTRL set;
        set.Modified = c.modified;
        set.FileName = c.fileName;
        int saves = 0;
        int savesAs = 0;
        // A clean set must raise no question, so an answer is queued only for modified sets, and
        // the box check below confirms nothing was shown otherwise.
        if (c.modified)
            boxes.AnswerNext(c.answer);
        // Each lambda counts its call with the comma operator and returns the case's save result,
        // so a failed save or a cancelled save as stops the discard.
        const bool goesOn = MayDiscardESet(set, [&] { return ++saves, c.saveResult; },
                                           [&] { return ++savesAs, c.saveResult; });
        EXPECT_EQ(goesOn, c.goesOn);
        EXPECT_EQ(saves, c.saves);
        EXPECT_EQ(savesAs, c.savesAs);
        if (c.modified)
            EXPECT_EQ(boxes.boxes(), (std::vector<testing_support::RecordingBoxes::Box>{
                                         {MsgKind::Confirmation,
                                          "Система уравнений изменена и не сохранена. Сохранить изменения?", true}}));
        else
            EXPECT_TRUE(boxes.boxes().empty());
    }
}

}  // namespace
