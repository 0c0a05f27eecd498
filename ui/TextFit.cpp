/*
 * Widens labels and combo boxes until their texts fit. A label is measured by showing each text in
 * turn and reading its size hint. A combo box adds its longest item's pixel width to the part of
 * its current width that the text field does not use.
 */
#include "ui/TextFit.h"

#include <algorithm>

#include <QComboBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionComboBox>

void FitLabelWidth(QLabel& label, int width, const QStringList& texts)
{
    label.setFixedWidth(std::max(width, LabelWidthForTexts(label, texts)));
}

int LabelWidthForTexts(QLabel& label, const QStringList& texts)
{
    const QString shown = label.text();
    // An empty list gives 0, so FitLabelWidth keeps the given width.
    int needed = 0;
    for (const QString& text : texts) {
        label.setText(text);
        needed = std::max(needed, label.sizeHint().width());
    }
    label.setText(shown);
    return needed;
}

int ComboWidthForItems(const QComboBox& combo, int spare)
{
    // What the frame and the arrow take at the present width stays theirs.
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    const int field =
        combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo).width();
    int longest = 0;
    for (int item = 0; item < combo.count(); ++item)
        longest = std::max(longest, combo.fontMetrics().horizontalAdvance(combo.itemText(item)));
    // For example, width 100 with a 70-pixel field leaves 30 for frame and arrow; a 90-pixel item
    // and 4 spare give 124.
    return combo.width() - field + longest + spare;
}

void FitComboWidth(QComboBox& combo, int width)
{
    // This fixes the given width first, so the frame and arrow are measured at that width.
    combo.setFixedWidth(width);
    // A few pixels spare, as the box's own text margin.
    combo.setFixedWidth(std::max(width, ComboWidthForItems(combo, 4)));
}
