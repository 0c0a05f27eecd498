#pragma once

#include <QStringList>
#include <cstddef>

class QComboBox;
class QLabel;

// An option table of the program's texts (UTF-8) as Qt texts.
template <std::size_t Count>
QStringList TextsOf(const char* const (&table)[Count])
{
    QStringList texts;
    for (const char* text : table)
        texts << QString::fromUtf8(text);
    return texts;
}

// The sizes the windows were drawn with are minimums: a control whose texts
// need more room in the font at hand is widened, never clipped.

// Widens the label to at least the given width and to its size hint for each
// text it will show; its current text is kept.
void FitLabelWidth(QLabel& label, int width, const QStringList& texts);
// The width the label needs for the widest of the texts; its current text is
// kept.
int LabelWidthForTexts(QLabel& label, const QStringList& texts);
// The width at which the combo box's text field holds its longest item with
// the given pixels to spare, its frame and arrow kept as wide as they are now.
int ComboWidthForItems(const QComboBox& combo, int spare);
// Widens the combo box to at least the given width and to the width its
// longest item needs.
void FitComboWidth(QComboBox& combo, int width);
