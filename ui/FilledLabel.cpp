/*
 * Fills the contents with the palette's window colour, then paints the label over it.
 */
#include "ui/FilledLabel.h"

#include <QPainter>

void FilledLabel::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        painter.fillRect(contentsRect(), palette().color(QPalette::Window));
    }
    QLabel::paintEvent(event);
}
