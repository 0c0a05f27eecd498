// The journal, the progress bar and the message boxes on their Qt widgets:
// what the user sees when a command writes many lines, takes many steps or
// names a long path.

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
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

// A message names a file by its whole path, which may be wider than a box:
// each line of the text fits the box, so neither the end of the name nor the
// reason after it is cut off, and the text reads as it was written.
TEST(QtMessageBoxesTest, ALongPathIsShownWhole)
{
    testing_support::TestEnvironment env;
    QWidget parent;
    QtMessageBoxes boxes(&parent);
    const std::string path = "/home/student/" + std::string(120, 'a') + "/Лабораторная_работа_" + std::string(90, 'b')
                           + "/график.jpg";
    const std::string text = "ОШИБКА ЗАПИСИ ФАЙЛА " + path + " : Permission denied";
    bool checked = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll.stop();
        box->adjustSize();
        if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 1 << 20),
                                                                   Qt::TextWordWrap, label->text());
            EXPECT_LE(needed.width(), label->width());
            EXPECT_EQ(QString(label->text()).remove(QChar(0x200B)), QString::fromStdString(text));
            EXPECT_LE(box->width(), box->screen()->availableGeometry().width());
            checked = true;
        }
        box->accept();
    });
    poll.start(10);
    // Should the box never come, or stay, the run goes on.
    QTimer::singleShot(10000, &poll, [] {
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    });
    boxes.Show(platform::MsgKind::Error, text);
    EXPECT_TRUE(checked);
}

}  // namespace
