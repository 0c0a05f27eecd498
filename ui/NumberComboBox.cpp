#include "ui/NumberComboBox.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

// The item's spelling of a typed character, or a null character for a key
// that is not part of a number.
QChar NumberCharacter(const QKeyEvent& event)
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier) || event.text().size() != 1)
        return {};
    const QChar c = event.text().at(0);
    if (c == QLatin1Char('.'))
        return QLatin1Char(',');
    return c.isDigit() || c == QLatin1Char(',') ? c : QChar();
}

}  // namespace

void NumberComboBox::keyPressEvent(QKeyEvent* event)
{
    const QChar c = NumberCharacter(*event);
    if (isEditable() || c.isNull()) {
        QComboBox::keyPressEvent(event);
        return;
    }
    // Keys typed in quick succession spell one number, as in any list.
    if (!sinceLastKey_.isValid() || sinceLastKey_.elapsed() > QApplication::keyboardInputInterval())
        typed_.clear();
    sinceLastKey_.start();
    typed_ += c;
    int item = findText(typed_, Qt::MatchExactly);
    if (item < 0)
        item = findText(typed_, Qt::MatchStartsWith);
    if (item >= 0 && item != currentIndex()) {
        setCurrentIndex(item);
        emit activated(item);
    }
    event->accept();
}
