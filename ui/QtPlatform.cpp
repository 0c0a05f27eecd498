/*
 * Turns the platform layer's calls into Qt widgets. Text arrives as std::string with CR LF breaks,
 * and ToQString converts it to QString with LF. Message boxes run modally over parent_, with a
 * title and icon chosen by kind. The memo gathers added text and shows it in one append from a
 * zero-interval timer, and the progress bar redraws at most once per kShowInterval within an
 * unchanged range.
 */
#include "ui/QtPlatform.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QProgressBar>
#include <QScrollBar>

#include "graph/QtColor.h"

// Only CR LF pairs become LF; a lone CR stays as it is.
QString ToQString(const std::string& text)
{
    QString result = QString::fromStdString(text);
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return result;
}

namespace {

// Plain, and any kind outside the switch, takes the application name as title.
QString TitleOf(platform::MsgKind kind)
{
    switch (kind) {
    case platform::MsgKind::Information:
        return QStringLiteral("Информация");
    case platform::MsgKind::Warning:
        return QStringLiteral("Предупреждение");
    case platform::MsgKind::Error:
        return QStringLiteral("Ошибка");
    case platform::MsgKind::Confirmation:
        return QStringLiteral("Подтверждение");
    case platform::MsgKind::Plain:
        break;
    }
    return QApplication::applicationName();
}

// A message may name a file by its whole path, wider than a box can be, and
// QMessageBox wraps its text only where a line may break. A word too long
// for a line therefore gets zero-width spaces, where a line may break, after
// its slashes and every few dozen characters, so the name and what follows
// it are shown whole. Shorter words are left as they are.
QString BoxText(const std::string& text)
{
    // A 100-character word with no slash gets breaks after characters 40 and 80; each slash also
    // gets a break and restarts the count.
    constexpr qsizetype kLongestRun = 40;
    const QString plain = ToQString(text);
    QString result;
    result.reserve(plain.size() + plain.size() / kLongestRun + 8);
    // Each pass copies one run of non-space characters, then the whitespace after it unchanged.
    for (qsizetype begin = 0; begin < plain.size();) {
        qsizetype end = begin;
        while (end < plain.size() && !plain[end].isSpace())
            ++end;
        if (end - begin <= kLongestRun) {
            result += plain.mid(begin, end - begin);
        } else {
            qsizetype run = 0;
            for (qsizetype i = begin; i < end; ++i) {
                result += plain[i];
                // No break goes after the first half of a surrogate pair, which would split the
                // character; the count carries on, so the break follows the pair.
                if ((plain[i] == u'/' || ++run >= kLongestRun) && !plain[i].isHighSurrogate()) {
                    result += QChar(0x200B);
                    run = 0;
                }
            }
        }
        for (; end < plain.size() && plain[end].isSpace(); ++end)
            result += plain[end];
        begin = end;
    }
    return result;
}

QMessageBox::Icon IconOf(platform::MsgKind kind)
{
    switch (kind) {
    case platform::MsgKind::Information:
        return QMessageBox::Information;
    case platform::MsgKind::Warning:
        return QMessageBox::Warning;
    case platform::MsgKind::Error:
        return QMessageBox::Critical;
    case platform::MsgKind::Confirmation:
        return QMessageBox::Question;
    case platform::MsgKind::Plain:
        break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

void QtMessageBoxes::Show(platform::MsgKind kind, const std::string& text)
{
    QMessageBox box(IconOf(kind), TitleOf(kind), BoxText(text), QMessageBox::Ok, parent_);
    box.exec();
}

bool QtMessageBoxes::Ask(platform::MsgKind kind, const std::string& text)
{
    QMessageBox box(IconOf(kind), TitleOf(kind), BoxText(text), QMessageBox::Yes | QMessageBox::No, parent_);
    // No is the default, so Enter alone does not confirm.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

platform::Answer QtMessageBoxes::AskYesNoCancel(platform::MsgKind kind, const std::string& text)
{
    QMessageBox box(IconOf(kind), TitleOf(kind), BoxText(text), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                    parent_);
    // The program's own words, whether or not Qt's translations are installed.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Нет"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Отмена"));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    // Any result other than Yes or No, such as Escape, counts as Cancel.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return platform::Answer::Yes;
    case QMessageBox::No:
        return platform::Answer::No;
    default:
        return platform::Answer::Cancel;
    }
}

// The zero-interval single-shot timer fires once control is back in the event loop, so many Add
// calls in one step become one append and one scroll.
QtMemo::QtMemo(QPlainTextEdit& edit) : edit_(edit)
{
    flushTimer_.setSingleShot(true);
    flushTimer_.setInterval(0);
    QObject::connect(&flushTimer_, &QTimer::timeout, [this] { Flush(); });
}

void QtMemo::Clear()
{
    lines_.clear();
    pending_.clear();
    edit_.clear();
}

void QtMemo::Add(const std::string& text)
{
    // lines_ keeps the text split into lines; pending_ keeps each call's text whole for display.
    for (auto& line : platform::SplitLines(text))
        lines_.push_back(std::move(line));
    pending_.push_back(ToQString(text));
    if (!flushTimer_.isActive())
        flushTimer_.start();
}

void QtMemo::Flush()
{
    flushTimer_.stop();
    if (pending_.isEmpty())
        return;
    // All pending texts go in with one append, joined by line breaks, and the view then scrolls to
    // the newest line.
    edit_.appendPlainText(pending_.join(QLatin1Char('\n')));
    pending_.clear();
    QScrollBar* bar = edit_.verticalScrollBar();
    bar->setValue(bar->maximum());
}

void QtStaticText::SetCaption(const std::string& caption)
{
    caption_ = caption;
    label_.setText(ToQString(caption));
}

void QtStaticText::SetColor(platform::Color color)
{
    color_ = color;
    QPalette palette = label_.palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    // Without automatic fill the label would not paint the Window colour set here.
    label_.setAutoFillBackground(true);
    label_.setPalette(palette);
}

QtProgressBar::QtProgressBar(QProgressBar& bar) : bar_(bar)
{
    bar_.setTextVisible(false);
    Changed();
}

void QtProgressBar::Changed()
{
    // A maximum below the minimum is raised to it, so the range is never inverted: Min 5, Max 3
    // gives 5..5.
    const int max = std::max(Min(), Max());
    const bool sameRange = bar_.minimum() == Min() && bar_.maximum() == max;
    const bool atEnd = Position() == Min() || Position() >= max;
    const auto now = std::chrono::steady_clock::now();
    // Inside the same range a move is drawn at most once per kShowInterval, but a new range and
    // the first and last positions are always drawn, so a finished bar shows full.
    if (sameRange && !atEnd && now - shown_ < kShowInterval)
        return;
    shown_ = now;
    // QProgressBar ignores values outside its range; the state is already clamped.
    bar_.setRange(Min(), max);
    bar_.setValue(Position());
}
