#pragma once

#include <QLabel>

// A label that paints its palette's window colour behind its text itself.
// A tool bar paints over the background a plain label asks for, so a coloured
// status text there needs to draw its own.
class FilledLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
};
