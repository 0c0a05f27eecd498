#pragma once

#include <QComboBox>
#include <QElapsedTimer>

// A drop-down list of numbers written with a decimal comma ("100", "0,1").
// Keys typed on the box, or on its open list, pick the item that reads as
// the number typed so far: "10" is the item "10", not the first one starting
// with "10", and a point stands for the comma, so "0.01" typed under a
// locale that writes a point picks "0,01". Without an equal item the first
// one that starts with the text is taken. Every other key keeps the box's own
// behaviour.
class NumberComboBox : public QComboBox {
public:
    explicit NumberComboBox(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The item a typed character leads to, or -1; the character has been
    // added to the text typed so far.
    int ItemTyped(QChar c);

    QString typed_;
    QElapsedTimer sinceLastKey_;
};
