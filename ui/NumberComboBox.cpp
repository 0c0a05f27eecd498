#include "ui/NumberComboBox.h"

#include <QAbstractItemView>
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

NumberComboBox::NumberComboBox(QWidget* parent) : QComboBox(parent) { view()->installEventFilter(this); }

int NumberComboBox::ItemTyped(QChar c)
{
    // Keys typed in quick succession spell one number, as in any list.
    if (!sinceLastKey_.isValid() || sinceLastKey_.elapsed() > QApplication::keyboardInputInterval())
        typed_.clear();
    sinceLastKey_.start();
    typed_ += c;
    const int item = findText(typed_, Qt::MatchExactly);
    return item >= 0 ? item : findText(typed_, Qt::MatchStartsWith);
}

void NumberComboBox::keyPressEvent(QKeyEvent* event)
{
    const QChar c = NumberCharacter(*event);
    if (isEditable() || c.isNull()) {
        QComboBox::keyPressEvent(event);
        return;
    }
    const int item = ItemTyped(c);
    if (item >= 0 && item != currentIndex()) {
        setCurrentIndex(item);
        emit activated(item);
    }
    event->accept();
}

// On the open list a typed number only moves the highlight; Enter or a click
// takes it, as with any other key.
bool NumberComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view() && event->type() == QEvent::KeyPress && !isEditable()) {
        const QChar c = NumberCharacter(*static_cast<QKeyEvent*>(event));
        if (!c.isNull()) {
            if (const int item = ItemTyped(c); item >= 0)
                view()->setCurrentIndex(model()->index(item, modelColumn(), rootModelIndex()));
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}
