#include "ui/TextFit.h"

#include <QComboBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionComboBox>

void FitLabelWidth(QLabel& label, int width, const QStringList& texts)
{
    const QString shown = label.text();
    int needed = width;
    for (const QString& text : texts) {
        label.setText(text);
        needed = std::max(needed, label.sizeHint().width());
    }
    label.setText(shown);
    label.setFixedWidth(needed);
}

void FitComboWidth(QComboBox& combo, int width)
{
    // What the frame and the arrow take at the drawn width stays theirs.
    combo.setFixedWidth(width);
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.rect = QRect(0, 0, width, combo.sizeHint().height());
    const int field =
        combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo).width();
    int longest = 0;
    for (int item = 0; item < combo.count(); ++item)
        longest = std::max(longest, combo.fontMetrics().horizontalAdvance(combo.itemText(item)));
    // A few pixels spare, as the box's own text margin.
    combo.setFixedWidth(std::max(width, width - field + longest + 4));
}
