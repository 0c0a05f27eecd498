/*
 * Tests the display-parameters dialog as DoShowParams runs it over a string grid. RunCommand shows
 * the dialog modally and runs a test's steps inside it. It counts the repaint and state-show
 * callbacks, while RecordingStatusText keeps every status caption. The tests check that each combo
 * pick reaches ShowCTRL and MatrixSelect at once, that OK redraws only after a change, and that
 * every way of closing without OK restores the settings that were in force.
 */
#include <tuple>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <gtest/gtest.h>

#include "grids/ESetGridService.h"
#include "journal/Progress.h"
#include "model/ESetArrayService.h"
#include "model/MAINDATA.h"
#include "platform/StaticText.h"
#include "platform/StringGrid.h"
#include "tests/support/RecordingBoxes.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/DialogDriver.h"
#include "ui/DialogCommands.h"
#include "ui/ShowCTRLDialog.h"

namespace {

using namespace testing_support;

// Every status text the command shows, in order.
class RecordingStatusText : public platform::PlainStaticText {
public:
    // Each caption is kept, then passed to the plain text so it still shows.
    void SetCaption(const std::string& caption) override
    {
        captions.push_back(caption);
        PlainStaticText::SetCaption(caption);
    }
    std::vector<std::string> captions;
};

// A tuple of the four display fields, so whole settings can be compared with one EXPECT_EQ.
auto Fields(const TShowCTRL& s) { return std::make_tuple(s.VPCrd, s.VPMod, s.VPPrc, s.VPPG); }

class ShowCTRLDialogTest : public ::testing::Test {
protected:
    ShowCTRLDialogTest()
    {
        // Every test starts from cleared globals, and status receives the progress captions. The
        // destructor detaches it again before status is destroyed.
        ResetSharedState();
        InitProgress(&status, nullptr);
    }
    ~ShowCTRLDialogTest() override { InitProgress(nullptr, nullptr); }

    QComboBox& Combo(const char* name) { return Child<QComboBox>(dialog, name); }
    void Ok() { Click(Child<QPushButton>(dialog, "OKBtn")); }
    // The display parameters command, counting the window operations it calls.
    void RunCommand(const std::function<void()>& steps)
    {
        DriveModal(dialog, [&] {
            // The first callback counts repaints and the second counts state shows.
            DoShowParams(dialog, grid, [&] { ++repaints; }, [&] { ++stateShows; });
        }, steps);
    }
    // A two-equation system shown in the grid, whose working matrix differs
    // from the source; every data cell of the grid reads "old".
    void MakeShownSystem()
    {
        InitESetArrays(ESet, 2);
        for (std::size_t k = 0; k < 2; ++k)
            for (std::size_t i = 0; i < 3; ++i) {
                // The polar parts agree with the Cartesian ones: 5 = sqrt(3² + 4²) and 0.9272952 =
                // atan2(4, 3). For G, -1 has modulus 1 and angle Pi.
                ESet.A[k][i] = TComplex{3, 4, 5, 0.9272952180016122L};
                ESet.G[k][i] = TComplex{-1, 0, 1, Pi};
            }
        InitESetGrid(grid, 2, 3);
        for (int row = 1; row <= 2; ++row)
            for (int col = 1; col <= 3; ++col)
                grid.SetCell(col, row, "old");
        // With MatrixSelect 1, the dialog opens with CBoxMSel at index 0, so its index is
        // MatrixSelect - 1.
        MatrixSelect = 1;
    }

    TestEnvironment env;
    RecordingBoxes boxes;
    RecordingStatusText status;
    platform::StringGrid grid;
    int repaints = 0;
    int stateShows = 0;
    TFormShowCTRL dialog;
};

TEST_F(ShowCTRLDialogTest, FirstShowingOffersTheOptionTablesAndUntouchedOkRedrawsNothing)
{
    RunCommand([&] {
        const struct {
            const char* name;
            std::vector<const char*> items;
            int selected;
        } expected[] = {
            {"CBoxMSel", {MatrixSelTexts[0], MatrixSelTexts[1]}, -1},
            {"CBoxVPCrd", {CoordsTexts[0], CoordsTexts[1]}, 0},
            {"CBoxVPMod", {ModeTexts[0], ModeTexts[1], ModeTexts[2]}, 0},
            {"CBoxVPPrc",
             {PrecisionTexts[0], PrecisionTexts[1], PrecisionTexts[2], PrecisionTexts[3], PrecisionTexts[4],
              PrecisionTexts[5]},
             0},
            {"CBoxVPPG", {PhaseUnitTexts[0], PhaseUnitTexts[1]}, -1},
        };
        for (const auto& combo : expected) {
            SCOPED_TRACE(combo.name);
            QComboBox& box = Combo(combo.name);
            ASSERT_EQ(box.count(), int(combo.items.size()));
            for (int i = 0; i < box.count(); ++i)
                EXPECT_EQ(box.itemText(i), QString::fromUtf8(combo.items[std::size_t(i)]));
            // An index of -1 means no item is shown. That is the matrix box on this first showing,
            // and the phase box, which is disabled here.
            EXPECT_EQ(box.currentIndex(), combo.selected);
        }
        EXPECT_EQ(Combo("CBoxVPCrd").currentText(), " Декартовы коорд.");
        EXPECT_FALSE(Combo("CBoxVPPG").isEnabled());
        Ok();
    });
    EXPECT_FALSE(ShowCTRLChanged);
    // An untouched OK on the first showing leaves MatrixSelect at 0, yet both callbacks still run
    // once.
    EXPECT_EQ(MatrixSelect, 0);
    EXPECT_EQ(repaints, 1);
    EXPECT_EQ(stateShows, 1);
    EXPECT_TRUE(status.captions.empty());

    // The triangular matrix chosen before any system exists: the choice is
    // recorded although nothing can be drawn.
    RunCommand([&] {
        Pick(Combo("CBoxMSel"), 1);
        // Index 1 maps to MatrixSelect 2, and the change is recorded at the pick, before OK.
        EXPECT_EQ(MatrixSelect, 2);
        EXPECT_TRUE(ShowCTRLChanged);
        Ok();
    });
    EXPECT_EQ(MatrixSelect, 2);
    EXPECT_FALSE(ShowCTRLChanged);
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.Cell(1, 1), "");
    // Every OK adds one state show, whether or not anything was redrawn.
    EXPECT_EQ(stateShows, 2);
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(ShowCTRLDialogTest, PicksGoInAtOnceAndOkRedrawsTheChosenMatrix)
{
    MakeShownSystem();
    RunCommand([&] {
        EXPECT_EQ(Combo("CBoxMSel").currentIndex(), 0);
        Pick(Combo("CBoxVPCrd"), 1);
        EXPECT_EQ(ShowCTRL.VPCrd, 1);
        EXPECT_TRUE(ShowCTRLChanged);
        EXPECT_TRUE(Combo("CBoxVPPG").isEnabled());
        // VPPG is still false, so the re-enabled box shows its first item.
        EXPECT_EQ(Combo("CBoxVPPG").currentText(), " Радианы");

        Pick(Combo("CBoxVPPG"), 1);
        EXPECT_TRUE(ShowCTRL.VPPG);
        Pick(Combo("CBoxVPCrd"), 0);
        EXPECT_EQ(ShowCTRL.VPCrd, 0);
        EXPECT_FALSE(Combo("CBoxVPPG").isEnabled());
        // Going back to Cartesian disables and blanks the phase box but leaves VPPG true.
        // Returning to polar then shows degrees.
        EXPECT_EQ(Combo("CBoxVPPG").currentIndex(), -1);
        EXPECT_TRUE(ShowCTRL.VPPG);
        Pick(Combo("CBoxVPCrd"), 1);
        EXPECT_EQ(Combo("CBoxVPPG").currentText(), " Градусы");

        Pick(Combo("CBoxVPMod"), 1);
        Pick(Combo("CBoxVPPrc"), 3);
        Pick(Combo("CBoxMSel"), 1);
        EXPECT_EQ(Fields(ShowCTRL), Fields({1, 1, 3, true}));
        EXPECT_EQ(MatrixSelect, 2);
        Ok();
    });
    // MatrixSelect 2 draws G. Cell(1, 1) is row 1, column 1, that is G[0][0].
    EXPECT_EQ(grid.Cell(1, 1), FormatComplex(ESet.G[0][0], ShowCTRL));
    EXPECT_EQ(grid.Cell(3, 2), "1.0000000e+000");
    EXPECT_FALSE(ShowCTRLChanged);
    // The redraw sets a caption and then clears it, giving the two captions.
    EXPECT_EQ(status.captions, (std::vector<std::string>{" Новое отображение", ""}));
    EXPECT_EQ(repaints, 1);
    EXPECT_EQ(stateShows, 1);

    // The next showing opens with the settings in force.
    RunCommand([&] {
        EXPECT_EQ(Combo("CBoxMSel").currentIndex(), 1);
        EXPECT_EQ(Combo("CBoxVPCrd").currentIndex(), 1);
        EXPECT_EQ(Combo("CBoxVPMod").currentIndex(), 1);
        EXPECT_EQ(Combo("CBoxVPPrc").currentIndex(), 3);
        EXPECT_EQ(Combo("CBoxVPPG").currentIndex(), 1);
        Ok();
    });
    // The caption count is still two, so the unchanged OK drew nothing.
    EXPECT_EQ(status.captions.size(), 2u);  // nothing changed, nothing redrawn
    EXPECT_EQ(stateShows, 2);
}

TEST_F(ShowCTRLDialogTest, CancelPutsBackWhatWasInForce)
{
    const struct {
        const char* label;
        std::function<void(TFormShowCTRL&)> close;
    } ways[] = {
        {"Cancel button", [](TFormShowCTRL& d) { Click(Child<QPushButton>(d, "CancelBtn")); }},
        {"Escape key",
         [](TFormShowCTRL& d) {
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&d, &escape);
         }},
        {"close box", [](TFormShowCTRL& d) { d.close(); }},
    };
    MakeShownSystem();
    ShowCTRL = {1, 2, 1, false};
    // The counters and captions carry over between the three ways, so each check covers every
    // closing done so far.
    for (const auto& way : ways) {
        SCOPED_TRACE(way.label);
        RunCommand([&] {
            Pick(Combo("CBoxVPCrd"), 0);
            Pick(Combo("CBoxVPMod"), 0);
            Pick(Combo("CBoxVPPrc"), 2);
            Pick(Combo("CBoxMSel"), 1);
            EXPECT_TRUE(ShowCTRLChanged);
            way.close(dialog);
        });
        EXPECT_EQ(Fields(ShowCTRL), Fields({1, 2, 1, false}));
        EXPECT_EQ(MatrixSelect, 1);
        EXPECT_FALSE(ShowCTRLChanged);
        EXPECT_EQ(grid.Cell(1, 1), "old");
        // A zero sum shows that neither callback ran for any way of closing.
        EXPECT_EQ(repaints + stateShows, 0);
        EXPECT_TRUE(status.captions.empty());
    }
}

}  // namespace
