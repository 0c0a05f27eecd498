// Random sessions of the core commands against a model of what the program
// should hold. Every step is followed by the checks of the whole state, so a
// failure names the first step that broke it; the seed replays the session.
//
// LINSYS_STATEFUL_SEED=<n> replays the session of that seed in the test of a
// fresh seed; LINSYS_STATEFUL_STEPS=<n> sets the length of both sessions.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "commands/CellCommands.h"
#include "commands/ESetFileCommands.h"
#include "commands/NewESet.h"
#include "commands/SolveCommand.h"
#include "commands/UnsavedWork.h"
#include "complex/ComplexOp.h"
#include "complex/NumberText.h"
#include "files/ESetFile.h"
#include "files/ESetFileRec.h"
#include "grids/ESetGridService.h"
#include "journal/Windows1251.h"
#include "platform/Regional.h"
#include "platform/StringGrid.h"
#include "tests/files/EsmBytes.h"
#include "tests/model/ReportingFixture.h"

namespace {

using platform::Answer;
using testing_support::ReadFile;
using testing_support::WriteFile;
using Matrix = std::vector<std::vector<TComplex>>;

// The seed of the FixedSeed test, so that test replays the same session on every run.
constexpr std::uint64_t kFixedSeed = 20261212;
constexpr int kDefaultSteps = 250;

// Reads a decimal number from the environment; an unset or empty variable gives fallback. strtoull
// stops at the first non-digit, so "12x" gives 12 and "x" gives 0.
std::uint64_t EnvironmentNumber(const char* name, std::uint64_t fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

// Copies each row into the model's own vectors, so that later writes through the program's arrays
// are not seen by the model.
Matrix Copy(const TESetArray& array)
{
    Matrix copy(array.size());
    for (std::size_t k = 0; k < array.size(); ++k)
        copy[k].assign(array[k].begin(), array[k].end());
    return copy;
}

// n rows of n + 1 default values: what the model expects after a non-random new system, or after a
// failed load with n = 2.
Matrix Zeros(std::size_t n) { return Matrix(n, std::vector<TComplex>(n + 1)); }

// A different row count or row length fails before any value is compared; values are compared with
// esm::SameBits.
bool SameMatrix(const TESetArray& array, const Matrix& expected)
{
    if (array.size() != expected.size())
        return false;
    for (std::size_t k = 0; k < expected.size(); ++k) {
        if (array[k].size() != expected[k].size())
            return false;
        for (std::size_t i = 0; i < expected[k].size(); ++i)
            if (!esm::SameBits(array[k][i], expected[k][i]))
                return false;
    }
    return true;
}

// What the program should hold.
struct Expected {
    Matrix A;
    // Empty when no file is remembered, which is what Save relies on to refuse.
    std::string fileName;
    // Set by edits and clears, and cleared by new, load and successful saves, as the program's
    // Modified flag should be.
    bool modified = false;
    Matrix shownG;  // G as the grid showed it when it was chosen
};

class StatefulRandomTest : public ReportingFixture {
protected:
    // Starts from empty globals, so no earlier test's system, settings or matrix choice leaks into
    // a session.
    StatefulRandomTest()
    {
        ESet = TESetCTRL{};
        ESetCellCTRL = TESetCellCTRL{};
        ShowCTRL = TShowCTRL{};
        MatrixSelect = 0;
    }
    ~StatefulRandomTest() override
    {
        ESet = TESetCTRL{};
        ESetCellCTRL = TESetCellCTRL{};
        ShowCTRL = TShowCTRL{};
        MatrixSelect = 0;
        // Restores '.', because each session picks '.' or ',' at random.
        platform::SetDecimalSeparator('.');
    }

    void RunSession(std::uint64_t seed, int steps);

private:
    // name is used in the failure trail, weight is the command's share of the random draw, and run
    // is the step itself.
    struct Command {
        const char* name;
        int weight;
        void (StatefulRandomTest::*run)();
    };

    // The commands, each with the model's part.
    void NewEmpty() { New(false); }
    void NewRandom() { New(true); }
    void New(bool random);
    void EditCell();
    void ClearCell();
    void ShowSettings();
    void Solve();
    void SaveCommand() { Save(); }
    void SaveAsCommand() { SaveAs(); }
    bool Save();
    bool SaveAs();
    void LoadSaved();
    void LoadDamaged();
    void LoadMissing();
    void LoseTheFile();
    void SaveJournal();
    void ClearJournal();

    bool MayDiscard();
    void Load(const std::string& name, bool damaged);
    // Queues the answer for the next question box and counts it, so CheckInvariants can compare
    // the number of questions asked with the number expected.
    void ExpectQuestion(platform::Answer answer)
    {
        boxes.AnswerNext(answer);
        ++questions;
    }
    void ExpectReloadsBitIdentical(const std::string& name);
    void CheckInvariants();
    void CheckJournal();
    std::string TypedNumber();

    // A uniform draw from 0 to n - 1; n must be at least 1.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    bool Coin() { return Below(2) == 0; }
    std::string Path(const std::string& name) const { return dir.File(name); }

    // Seeded once per session; every random choice of the test goes through Below.
    std::mt19937_64 rng;
    Expected expected;
    std::map<std::string, Matrix> saved;  // every file a save wrote, as it wrote it
    int questions = 0;                    // the questions the step is to ask
    std::size_t journalChecked = 0;       // journal lines checked so far
    // -1 when the step edited no cell. CheckInvariants checks the edited cell and resets these
    // fields.
    int editedK = -1;
    int editedI = -1;
    // Holds every file the session writes; CheckInvariants rejects any file in it that the model
    // does not know.
    testing_support::TempDir dir;
    platform::StringGrid equations;
    platform::StringGrid roots;
};

// The saves' typed names and the names they write.
const std::array<std::pair<const char*, const char*>, 4> kSaveNames = {{
    {"a", "a.esm"}, {"B.ESM", "B.ESM"}, {"система", "система.esm"}, {"x.txt", "x.txt.esm"}}};
constexpr const char* kDamagedName = "damaged.esm";
constexpr const char* kJournalName = "journal.txt";

void StatefulRandomTest::RunSession(std::uint64_t seed, int steps)
{
    // The test's draws and the program's random systems both follow the seed, so a seed replays
    // the whole session.
    rng.seed(seed);
    SetRandomSeedForTesting(seed);
    // The separator applies to the whole session, so typed numbers and shown text use the same
    // one.
    platform::SetDecimalSeparator(Coin() ? '.' : ',');
    const Command commands[] = {
        {"new empty", 6, &StatefulRandomTest::NewEmpty},
        {"new random", 8, &StatefulRandomTest::NewRandom},
        {"edit cell", 24, &StatefulRandomTest::EditCell},
        {"clear cell", 8, &StatefulRandomTest::ClearCell},
        {"display settings", 7, &StatefulRandomTest::ShowSettings},
        {"solve", 9, &StatefulRandomTest::Solve},
        {"save", 6, &StatefulRandomTest::SaveCommand},
        {"save as", 7, &StatefulRandomTest::SaveAsCommand},
        {"load saved", 6, &StatefulRandomTest::LoadSaved},
        {"load damaged", 6, &StatefulRandomTest::LoadDamaged},
        {"load missing", 1, &StatefulRandomTest::LoadMissing},
        {"lose the file", 1, &StatefulRandomTest::LoseTheFile},
        {"save journal", 3, &StatefulRandomTest::SaveJournal},
        {"clear journal", 2, &StatefulRandomTest::ClearJournal},
    };
    // The weights add up to 94.
    int totalWeight = 0;
    for (const Command& command : commands)
        totalWeight += command.weight;

    // The last 12 steps, named in the failure message.
    std::deque<std::string> recent;
    for (int step = 0; step < steps; ++step) {
        const Command* chosen = &commands[1];  // a session starts with a system
        if (step > 0) {
            // pick lies in [0, 93] and each weight is subtracted in turn until pick goes negative:
            // 0–5 gives new empty, 6–13 new random, 14–37 edit cell, and so on.
            int pick = Below(totalWeight);
            for (const Command& command : commands)
                if ((pick -= command.weight) < 0) {
                    chosen = &command;
                    break;
                }
        }
        recent.push_back(std::to_string(step) + " " + chosen->name);
        if (recent.size() > 12)
            recent.pop_front();
        // Each step starts with no boxes and no expected questions, so the counts checked are this
        // step's alone.
        boxes.Clear();
        questions = 0;
        (this->*chosen->run)();
        CheckInvariants();
        // Stops at the first step that broke the state, so the failure names that step, the seed
        // and the steps before it.
        if (HasFailure()) {
            std::string trail;
            for (const std::string& line : recent)
                trail += "\n  " + line;
            ADD_FAILURE() << "seed " << seed << ", step " << step << "; the last steps:" << trail;
            return;
        }
    }
}

// The question before a command replaces the system, answered at random.
bool StatefulRandomTest::MayDiscard()
{
    // Drawn even when no question will come, so the number of draws per step does not depend on
    // the modified flag.
    const auto answer = static_cast<platform::Answer>(Below(3));
    if (expected.modified)
        ExpectQuestion(answer);
    bool saveResult = true;
    // MayDiscardESet may call either callback; whichever runs records whether its save succeeded
    // in saveResult.
    const bool goesOn = MayDiscardESet(ESet, [&] { return saveResult = Save(); }, [&] { return saveResult = SaveAs(); });
    // The program should go on when nothing was modified, when the answer is No, or when it is Yes
    // and the save succeeded; the third answer, or a failed save, stops the command.
    const bool expectedGoesOn =
        !expected.modified || answer == Answer::No || (answer == Answer::Yes && saveResult);
    EXPECT_EQ(goesOn, expectedGoesOn);
    return goesOn;
}

void StatefulRandomTest::New(bool random)
{
    if (!MayDiscard())
        return;
    // The bounds range from 1000 down to 0.001, so random systems span very different magnitudes.
    static constexpr long double kBounds[] = {1000, 100, 10, 1, 0.1L, 0.01L, 0.001L};
    // A normal size lies between 2 and 60.
    std::int32_t n = 2 + Below(59);
    if (Below(40) == 0)
        n = Coin() ? 1 : 1001;  // corrected to five random equations
    const bool corrected = n < 2 || n > 1000;
    TNewESetCTRL request{n, n + 1, random};
    // Only a random system uses the bounds, so they are drawn only then.
    if (random)
        for (long double* bound : {&ESet.MaxReCoeff, &ESet.MaxImCoeff, &ESet.MaxReRoots, &ESet.MaxImRoots})
            *bound = kBounds[Below(7)];
    // Wrapped in a section as the menu command would be, so CheckJournal sees it opened and
    // closed.
    ReportBegin(" НАЧАТО СОЗДАНИЕ НОВОЙ СИСТЕМЫ УРАВНЕНИЙ ");
    EXPECT_TRUE(NewESet(ESet, request, equations, roots, ShowCTRL));
    ReportEnd(" ЗЕВЕРШЕНО СОЗДАНИЕ НОВОЙ СИСТЕМЫ УРАВНЕНИЙ ");
    const std::size_t size = corrected ? 5 : std::size_t(n);
    EXPECT_EQ(ESet.A.size(), size);
    expected.A = random || corrected ? Copy(ESet.A) : Zeros(size);
    expected.fileName.clear();
    expected.modified = false;
    // Only the n coefficient columns are checked against the coefficient bounds; the free-term
    // column is left out.
    if (random || corrected)
        for (std::size_t k = 0; k < size; ++k)
            for (std::size_t i = 0; i < size; ++i) {
                EXPECT_LE(std::fabs(ESet.A[k][i].Re), ESet.MaxReCoeff);
                EXPECT_LE(std::fabs(ESet.A[k][i].Im), ESet.MaxImCoeff);
            }
}

// A number as a student types it: mostly good, sometimes hostile, sometimes
// at the edge of the range.
std::string StatefulRandomTest::TypedNumber()
{
    const std::string separator(1, platform::DecimalSeparator());
    // One in four texts is hostile, one in four is at the edge of the range, and half are
    // ordinary.
    switch (Below(4)) {
    case 0: {
        static const char* const hostile[] = {"", "-", "+", "1e", "e5", "abc", "1.2.3", "1,2,3", " 1", "1 ", "0x10",
                                              "nan", "inf", "-INF", "1e5000", "--1", "1e+", "1е5", "\t2"};
        return hostile[Below(int(std::size(hostile)))];
    }
    case 1: {
        static const char* const edges[] = {"1e4932", "-1.18e4932", "1e-4950", "1e-5000", "0", "-0",
                                            "99999999999999999999999999999999999999"};
        return edges[Below(int(std::size(edges)))];
    }
    default:
        // For example "-37.512e-4", or "-37,512e-4" with a comma. The fraction is written without
        // leading zeros, so 5 gives ".5", not ".005". The exponent, between -20 and 20, is present
        // half the time.
        return std::to_string(Below(2001) - 1000) + separator + std::to_string(Below(1000))
            + (Coin() ? "" : "e" + std::to_string(Below(41) - 20));
    }
}

// The cell-edit dialog as a student uses it: a view, a text in either box or
// both, and OK. A text that does not convert keeps the dialog open; the
// student then cancels, and nothing is stored.
void StatefulRandomTest::EditCell()
{
    // Only while A is shown (matrix 1) and a system exists.
    if (MatrixSelect != 1 || ESet.A.empty())
        return;
    const int n = int(ESet.A.size());
    // The column index goes up to n, so the free-term column can be edited too.
    editedK = Below(n);
    editedI = Below(n + 1);
    GoToGridCell(equations, editedK + 1, editedI + 1);
    const int view = Below(3);  // Cartesian, polar in radians, polar in degrees
    // The first box is typed three times in four, the second once in three.
    const bool typeFirst = Below(4) != 0;
    const bool typeSecond = Below(3) == 0;
    // Both texts are drawn even when unused, keeping the number of draws per step fixed.
    const std::string first = TypedNumber();
    const std::string second = TypedNumber();

    // Models the dialog, starting from the cell's current value.
    TComplex value = ESet.A[std::size_t(editedK)][std::size_t(editedI)];
    long double number = 0;
    bool shown = true;
    if (typeFirst) {
        // shown stays false from the first text that TextToFloat rejects; the && then skips
        // converting the second text.
        shown = shown && TextToFloat(first, number);
        if (shown) {
            // The Cartesian view sets Re and rederives the polar half; the polar views set Module
            // and rederive Re and Im.
            if (view == 0) {
                value.Re = number;
                CartToPolar(value);
            } else {
                value.Module = number;
                PolarToCart(value);
            }
        }
    }
    if (typeSecond) {
        shown = shown && TextToFloat(second, number);
        if (shown) {
            if (view == 0) {
                value.Im = number;
                CartToPolar(value);
            } else {
                // View 2 takes the phase in degrees, so 90 becomes 90 * DegToRad.
                value.Phase = view == 2 ? number * DegToRad : number;
                PolarToCart(value);
            }
        }
    }
    if (!shown || !(typeFirst || typeSecond))
        return;  // cancelled, or OK without an entry: nothing is written
    // Commits through the program's own path: grid and matrix first, then the current cell read by
    // GetESetGridCell, then the new value.
    ESetCellCTRL.Grid = &equations;
    ESetCellCTRL.Matrix = ESet.A;
    ASSERT_TRUE(GetESetGridCell(equations, ESet.A, ESetCellCTRL));
    ESetCellCTRL.NewValue = value;
    ESetCellCTRL.Changed = true;
    CommitESetCellEdit();
    // The model takes the same value the dialog computed, so CheckInvariants can compare it bit
    // for bit.
    expected.A[std::size_t(editedK)][std::size_t(editedI)] = value;
    expected.modified = true;
}

void StatefulRandomTest::ClearCell()
{
    // Runs whichever matrix is shown, but a question is asked, and a change made, only while A is
    // shown.
    if (ESet.A.empty())
        return;
    const int n = int(ESet.A.size());
    editedK = Below(n);
    editedI = Below(n + 1);
    GoToGridCell(equations, editedK + 1, editedI + 1);
    const bool yes = Coin();
    // Answering Yes clears the model's cell and marks the set modified; No leaves everything as it
    // was.
    if (MatrixSelect == 1)
        ExpectQuestion(yes ? Answer::Yes : Answer::No);
    ClearESetCell(equations);
    if (MatrixSelect == 1 && yes) {
        ComplexClear(expected.A[std::size_t(editedK)][std::size_t(editedI)]);
        expected.modified = true;
    }
}

// The display parameters dialog ended with OK: new settings and a choice of matrix.
void StatefulRandomTest::ShowSettings()
{
    // Random settings of the kinds the dialog offers.
    ShowCTRL = TShowCTRL{Below(2), Below(3), Below(4), Coin()};
    // G can be chosen only once a solve has filled it, and then half the time.
    const std::uint8_t which = !ESet.G.empty() && Coin() ? 2 : 1;
    RefreshESetGrid(ESet, equations, ShowCTRL, which);
    EXPECT_EQ(MatrixSelect, which);
    if (which == 2)
        expected.shownG = Copy(ESet.G);
}

void StatefulRandomTest::Solve()
{
    // Wrapped in a section as the menu command is; the outcome is not checked here, only its
    // effect on the grid.
    ReportBegin(" НАЧАЛО РЕШЕНИЯ СИСТЕМЫ УРАВНЕНИЙ");
    RunSolveESet(ESet, ShowCTRL, roots);
    ReportEnd(" КОНЕЦ РЕШЕНИЯ СИСТЕМЫ УРАВНЕНИЙ ");
    // X has one value per equation, and the roots grid has one row per root plus its header row.
    ASSERT_EQ(ESet.X.size(), ESet.A.size());
    ASSERT_EQ(roots.RowCount(), int(ESet.X.size()) + 1);
    // Column 2 of row k + 1 must show root k formatted under the settings in force.
    for (std::size_t k = 0; k < ESet.X.size(); ++k)
        EXPECT_EQ(roots.Cell(2, int(k) + 1), FormatComplex(ESet.X[k], ShowCTRL)) << "root " << k;
}

bool StatefulRandomTest::Save()
{
    // Save must write only when a file name is remembered and that file still exists; after
    // LoseTheFile it must fail.
    const bool canSave = !expected.fileName.empty() && std::filesystem::exists(expected.fileName);
    const bool written = SaveESet(ESet);
    EXPECT_EQ(written, canSave);
    if (written) {
        expected.modified = false;
        // Records what was written, for reloads and later loads.
        saved[expected.fileName] = expected.A;
        ExpectReloadsBitIdentical(expected.fileName);
    }
    return written;
}

bool StatefulRandomTest::SaveAs()
{
    // The typed name and the name the program writes: ".esm" is appended unless the name already
    // ends with it in any letter case, so "B.ESM" stays as it is and "x.txt" becomes "x.txt.esm".
    const auto& [typed, written] = kSaveNames[std::size_t(Below(int(kSaveNames.size())))];
    const std::string target = Path(written);
    const bool exists = std::filesystem::exists(target);
    const bool replace = Coin();
    if (exists)
        ExpectQuestion(replace ? Answer::Yes : Answer::No);
    // The program gets the typed path, not the written one, so its own naming is what is checked.
    const bool done = SaveESetAs(Path(typed), ESet);
    EXPECT_EQ(done, !exists || replace);
    if (done) {
        expected.fileName = target;
        expected.modified = false;
        saved[target] = expected.A;
        ExpectReloadsBitIdentical(target);
    }
    return done;
}

// The file holds the system bit for bit, and saving what it holds writes the
// same bytes again.
void StatefulRandomTest::ExpectReloadsBitIdentical(const std::string& name)
{
    // Loads into a separate set, so the program's state is not touched.
    TESetCTRL reloaded;
    ASSERT_TRUE(LoadESetFromFile(name, reloaded, ESetUFCB)) << name;
    EXPECT_TRUE(SameMatrix(reloaded.A, saved[name])) << name;
    const std::string again = Path("again.esm");
    ASSERT_TRUE(SaveESetToFile(again, reloaded, ESetUFCB));
    EXPECT_EQ(ReadFile(again), ReadFile(name)) << name;
    // Removes the second copy, so the stray-file check in CheckInvariants does not flag it.
    std::filesystem::remove(again);
}

void StatefulRandomTest::Load(const std::string& name, bool damaged)
{
    if (!MayDiscard())
        return;
    // Checked before loading, because a missing file must leave everything unchanged.
    const bool exists = std::filesystem::exists(name);
    ReportBegin(" НАЧАЛО ЗАГРУЗКИ СИСТЕМЫ УРАВНЕНИЙ ИЗ ФАЙЛА ");
    const bool loaded = LoadESet(name, ESet, ShowCTRL, equations, roots);
    if (!loaded)
        ReportError(true, false, " ЗАПРОШЕННЫЙ ФАЙЛ НЕ ЗАГРУЖЕН");
    ReportEnd(" КОНЕЦ ЗАГРУЗКИ СИСТЕМЫ УРАВНЕНИЙ ");
    if (!exists) {
        EXPECT_FALSE(loaded);
        return;  // nothing changes
    }
    if (!damaged) {
        EXPECT_TRUE(loaded) << name;
    }
    if (loaded) {
        // A damaged file may still load; the model then takes whatever was loaded. A saved file
        // must load exactly as it was saved.
        expected.A = damaged ? Copy(ESet.A) : saved.at(name);
        expected.fileName = name;
        // Whatever was loaded, each row must hold n + 1 values.
        for (std::size_t k = 0; k < ESet.A.size(); ++k)
            EXPECT_EQ(ESet.A[k].size(), ESet.A.size() + 1);
    } else {
        // A failed load of an existing file leaves an empty two-equation system with no file name.
        expected.A = Zeros(2);
        expected.fileName.clear();
    }
    // Either way the system is unmodified and A is shown.
    expected.modified = false;
    EXPECT_EQ(MatrixSelect, 1);
}

void StatefulRandomTest::LoadSaved()
{
    if (saved.empty())
        return;
    auto file = saved.begin();
    // A random file among those saved; the map keeps its names in order, so the pick depends only
    // on the draw.
    std::advance(file, Below(int(saved.size())));
    Load(file->first, false);
}

// A saved file damaged as a disk or a careless copy damages files.
void StatefulRandomTest::LoadDamaged()
{
    if (saved.empty())
        return;
    auto file = saved.begin();
    std::advance(file, Below(int(saved.size())));
    std::string bytes = ReadFile(file->first);
    // A byte position from 0 to size - 1.
    const auto anywhere = [&] { return std::size_t(Below(int(bytes.size()))); };
    switch (Below(5)) {
    case 0:
        bytes.resize(anywhere());
        break;
    case 1:
        // XOR with a value from 1 to 255, so the byte always changes.
        bytes[anywhere()] ^= char(1 + Below(255));
        break;
    case 2: {  // another N in the header
        // A third of the time any count from -500 to 1499; otherwise a count from 2 to 60, which
        // passes a simple range check.
        const std::int32_t n = Below(3) == 0 ? Below(2000) - 500 : 2 + Below(59);
        std::memcpy(&bytes[offsetof(TESetFileHeader, NRows)], &n, sizeof n);
        break;
    }
    case 3:
        bytes.append(std::size_t(1 + Below(100)), char(Below(256)));
        break;
    default: {  // any bit pattern in one 80-bit value of the body
        // Needs at least two 56-byte strides, so that a stride other than the first exists.
        if (bytes.size() < 112)
            break;
        // The stride index runs from 1 to size / 56 - 1, so the first 56 bytes are never
        // rewritten. The 10 bytes rewritten are one of four 10-byte fields counted from the offset
        // of Value.
        const std::size_t record = 1 + std::size_t(Below(int(bytes.size() / 56) - 1));
        for (std::size_t b = 0; b < 10; ++b)
            bytes[record * 56 + offsetof(TESetFileBody, Value) + std::size_t(Below(4)) * 10 + b] = char(Below(256));
        break;
    }
    }
    WriteFile(Path(kDamagedName), bytes);
    // The damaged file no longer matches any earlier save, including one written to this name
    // after a damaged load.
    saved.erase(Path(kDamagedName));
    Load(Path(kDamagedName), true);
}

void StatefulRandomTest::LoadMissing() { Load(Path("absent.esm"), false); }

// The remembered file is removed outside the program: Save must fail.
void StatefulRandomTest::LoseTheFile()
{
    if (expected.fileName.empty())
        return;
    // Removed from the model as well, so LoadSaved never picks it again.
    std::filesystem::remove(expected.fileName);
    saved.erase(expected.fileName);
}

void StatefulRandomTest::SaveJournal()
{
    const std::string name = Path(kJournalName);
    // Answered Yes, so the journal is always written.
    if (std::filesystem::exists(name))
        ExpectQuestion(Answer::Yes);
    const std::size_t before = Lines().size();
    // Half the time without an extension; both names must write journal.txt, which is the file
    // read back below.
    SaveReportToFile(Coin() ? name : Path("journal"));
    // The file holds the journal as it was with its own section just begun.
    const auto lines = Lines();
    ASSERT_GE(lines.size(), before + 3);
    // The lines present before the command, plus the three lines its own section had written by
    // then, in Windows-1251 with CRLF.
    std::string text;
    for (std::size_t line = 0; line < before + 3; ++line)
        text += ToWindows1251(lines[line]) + "\r\n";
    EXPECT_EQ(ReadFile(name), text);
}

void StatefulRandomTest::ClearJournal()
{
    // Restarts the journal, so the check of new lines starts again from 0.
    InitReport(&memo);
    journalChecked = 0;
}

// Every section the step opened was closed, and none was opened inside another.
void StatefulRandomTest::CheckJournal()
{
    const auto lines = Lines();
    int depth = 0;
    // Only the lines added since the last check are read.
    for (std::size_t line = journalChecked; line < lines.size(); ++line) {
        const std::string& text = lines[line];
        if (!text.starts_with(" >>> ") || !text.ends_with(std::string(100, '-')))
            continue;
        // A marker line opens a section when the line before it is a single space, and closes one
        // otherwise.
        const bool begins = line > 0 && lines[line - 1] == " ";
        depth += begins ? 1 : -1;
        // Depth stays at 0 or 1: no section inside another, and no close without an open.
        EXPECT_TRUE(depth == 0 || depth == 1) << "line " << line << ": " << text;
    }
    EXPECT_EQ(depth, 0) << "a section left open";
    // The next step checks from here on.
    journalChecked = lines.size();
}

void StatefulRandomTest::CheckInvariants()
{
    // Counts the question boxes that were shown, to compare with the answers queued.
    int asked = 0;
    for (const auto& box : boxes.boxes())
        asked += box.question ? 1 : 0;
    EXPECT_EQ(asked, questions) << "the questions asked";
    EXPECT_EQ(ESet.Modified, expected.modified);
    EXPECT_EQ(ESet.FileName, expected.fileName);
    EXPECT_TRUE(SameMatrix(ESet.A, expected.A)) << "the source matrix";
    CheckJournal();

    // The equation grid shows the chosen matrix under the settings in force:
    // every cell of a small system, a sample of a large one, and the cell
    // the step edited.
    const std::size_t n = expected.A.size();
    // The grid has a header row and a header column around the n × (n + 1) matrix.
    EXPECT_EQ(equations.RowCount(), int(n) + 1);
    EXPECT_EQ(equations.ColCount(), int(n) + 2);
    // Matrix 2 shows G as it was when chosen; otherwise the grid shows A.
    const Matrix& shown = MatrixSelect == 2 ? expected.shownG : expected.A;
    const auto expectCell = [&](std::size_t k, std::size_t i) {
        // Skips cells outside the chosen matrix, since G may hold fewer rows than A after a new
        // system or load.
        if (k < shown.size() && i < shown[k].size()) {
            EXPECT_EQ(equations.Cell(int(i) + 1, int(k) + 1), FormatComplex(shown[k][i], ShowCTRL))
                << "cell " << k << "," << i;
        }
    };
    // Up to 8 equations, all 8 × 9 = 72 cells are checked; a larger system gets 24 random cells.
    if (n <= 8) {
        for (std::size_t k = 0; k < n; ++k)
            for (std::size_t i = 0; i <= n; ++i)
                expectCell(k, i);
    } else {
        for (int sample = 0; sample < 24; ++sample)
            expectCell(std::size_t(Below(int(n))), std::size_t(Below(int(n) + 1)));
    }
    if (editedK >= 0)
        expectCell(std::size_t(editedK), std::size_t(editedI));
    // The edited cell is checked once, after its own step.
    editedK = editedI = -1;

    // No file but those the commands wrote: no temporary one is left.
    std::set<std::string> allowed = {Path(kDamagedName), Path(kJournalName)};
    // Every file a save wrote is allowed, along with the damaged copy and the journal.
    for (const auto& [name, matrix] : saved)
        allowed.insert(name);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_TRUE(allowed.contains(entry.path().string())) << "left behind: " << entry.path();
}

TEST_F(StatefulRandomTest, FixedSeed)
{
    // The steps come from LINSYS_STATEFUL_STEPS when set, otherwise 250.
    RunSession(kFixedSeed, int(EnvironmentNumber("LINSYS_STATEFUL_STEPS", kDefaultSteps)));
}

TEST_F(StatefulRandomTest, FreshSeed)
{
    // A fresh seed from random_device unless LINSYS_STATEFUL_SEED is set; it is printed so a
    // failing session can be replayed.
    const std::uint64_t seed = EnvironmentNumber("LINSYS_STATEFUL_SEED", std::random_device{}());
    std::printf("StatefulRandomTest seed %llu (replay: LINSYS_STATEFUL_SEED=%llu)\n",
                static_cast<unsigned long long>(seed), static_cast<unsigned long long>(seed));
    RunSession(seed, int(EnvironmentNumber("LINSYS_STATEFUL_STEPS", kDefaultSteps)));
}

}  // namespace
