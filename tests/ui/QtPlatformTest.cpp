// The journal and the progress bar on their Qt widgets: what the user sees
// when a command writes many lines or takes many steps.

#include <QApplication>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <gtest/gtest.h>

#include <string>

#include "journal/Progress.h"
#include "journal/Reports.h"
#include "platform/MessageBoxes.h"
#include "tests/support/TestEnvironment.h"
#include "ui/QtPlatform.h"

namespace {

// Message boxes that note the journal's widget text when each box shows.
class WitnessBoxes : public platform::MessageBoxes {
public:
    explicit WitnessBoxes(const QPlainTextEdit& edit) : edit_(edit) { platform::SetMessageBoxes(this); }
    ~WitnessBoxes() override { platform::SetMessageBoxes(nullptr); }
    void Show(platform::MsgKind, const std::string&) override { seen.push_back(edit_.toPlainText()); }
    bool Ask(platform::MsgKind, const std::string&) override { return false; }
    platform::Answer AskYesNoCancel(platform::MsgKind, const std::string&) override { return platform::Answer::No; }

    std::vector<QString> seen;

private:
    const QPlainTextEdit& edit_;
};

class QtJournalTest : public ::testing::Test {
protected:
    void SetUp() override { InitReport(&memo); }
    void TearDown() override { InitReport(nullptr); }

    QStringList Shown() const { return edit.toPlainText().split(QLatin1Char('\n')); }

    testing_support::TestEnvironment env;
    QPlainTextEdit edit;
    QtMemo memo{edit};
};

TEST_F(QtJournalTest, TitleAndClosedSectionsAreShownAtOnce)
{
    EXPECT_EQ(Shown().size(), 2);
    ReportBegin(" BEGIN ");
    for (int k = 0; k < 1000; ++k)
        ReportMessage(false, false, "  X" + std::to_string(k));
    ReportMessage(false, false, "two\r\nlines");
    EXPECT_EQ(memo.Lines().size(), 2 + 3 + 1000 + 2u);
    ReportEnd(" END ");

    const QStringList shown = Shown();
    ASSERT_EQ(std::size_t(shown.size()), memo.Lines().size());
    for (std::size_t k = 0; k < memo.Lines().size(); ++k)
        EXPECT_EQ(shown[int(k)].toStdString(), memo.Lines()[k]) << k;
    EXPECT_EQ(shown[5 + 999], "  X999");
}

TEST_F(QtJournalTest, ABoxShowsTheLinesBeforeIt)
{
    WitnessBoxes boxes(edit);
    ReportBegin(" BEGIN ");
    ReportMessage(false, false, "quiet");
    ReportError(true, true, "loud");
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_TRUE(boxes.seen[0].endsWith(QStringLiteral("quiet\nloud")));
}

TEST_F(QtJournalTest, LinesOutsideASectionShowOnceTheEventLoopRuns)
{
    ReportMessage(false, false, "late");
    EXPECT_EQ(memo.Lines().back(), "late");
    QApplication::processEvents();
    EXPECT_EQ(Shown().back(), "late");
    // Clearing drops what was not shown yet.
    ReportMessage(false, false, "dropped");
    InitReport(&memo);
    QApplication::processEvents();
    EXPECT_EQ(Shown().size(), 2);
}

TEST(QtProgressBarTest, EndsAndRangesAreShownAtOnce)
{
    testing_support::TestEnvironment env;
    QProgressBar widget;
    QtProgressBar bar(widget);
    InitProgress(nullptr, &bar);
    StartProgress("run", 0, 1, 999);
    EXPECT_EQ(widget.maximum(), 999);
    for (int k = 0; k < 999; ++k)
        StepProgress();
    EXPECT_EQ(bar.Position(), 999);
    EXPECT_EQ(widget.value(), 999);  // the last step, however quick
    StopProgress();
    EXPECT_EQ(widget.value(), 0);
    InitProgress(nullptr, nullptr);
}

}  // namespace
