/*
 * Builds fixed-pixel dialogs. Helpers set up the frame and add a bevel, a label, a sunken text, a
 * combo box or an OK/Cancel pair at absolute positions. Once every control is in place,
 * FitDialogToTexts measures each plain label against the room to its right and each combo box
 * against its items. It then stretches every control's x position and width, and the dialog's
 * width, by the largest shortfall ratio, so the arrangement is kept.
 */
#include "ui/DialogParts.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <cmath>

#include "ui/TextFit.h"

namespace {

// The pixel size of the dialog font; the layouts' coordinates assume it.
constexpr int kFontPixels = 11;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;

}  // namespace

void SetFixedDialogFrame(QDialog& dialog, const QString& caption, int width, int height)
{
    dialog.setWindowTitle(caption);
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint);
    dialog.setFixedSize(width, height);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(kFontPixels);
    dialog.setFont(font);
}

namespace {

// True only for an exact QFrame with a Box shape, which is what AddBevel makes. The metaObject
// check excludes QLabel and other QFrame subclasses.
bool IsBevel(const QWidget& widget)
{
    const auto* frame = qobject_cast<const QFrame*>(&widget);
    return frame && frame->metaObject() == &QFrame::staticMetaObject && frame->frameShape() == QFrame::Box;
}

// The room a plain label was drawn with: up to the next control to its right
// on its line, or to the edge of the frame or dialog it lies in.
int LabelRoom(const QDialog& dialog, const QLabel& label)
{
    const QRect own = label.geometry();
    // The room starts at the dialog's width less a 4-pixel margin.
    int right = dialog.width() - 4;
    for (const QWidget* other : dialog.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (other == &label || !other->isVisibleTo(&dialog))
            continue;
        const QRect box = other->geometry();
        // A bevel that holds the label's top-left corner limits the room to 4 pixels inside its
        // right edge. Any other control starting to the right of the label and overlapping it
        // vertically limits the room to 4 pixels before that control. For a label at x 9 with a
        // control at x 195, the room is 182.
        if (IsBevel(*other)) {
            if (box.contains(own.topLeft()))
                right = std::min(right, box.right() - 4);
        } else if (box.left() > own.left() && box.top() < own.bottom() && box.bottom() > own.top()) {
            right = std::min(right, box.left() - 4);
        }
    }
    return right - own.left();
}

}  // namespace

void FitDialogToTexts(QDialog& dialog)
{
    const QList<QWidget*> children = dialog.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // Starting at 1.0 means the dialog is only ever widened, never narrowed.
    double stretch = 1.0;
    for (QWidget* child : children) {
        if (auto* label = qobject_cast<QLabel*>(child); label && label->frameShape() == QFrame::NoFrame
                                                         && !label->wordWrap() && !label->text().isEmpty()) {
            const int room = LabelRoom(dialog, *label);
            // A label whose text is 200 pixels wide with 160 pixels of room asks for 1.25.
            stretch = std::max(stretch, double(label->fontMetrics().horizontalAdvance(label->text())) / room);
        } else if (auto* combo = qobject_cast<QComboBox*>(child)) {
            // A combo box asks for the width its items need divided by its drawn width.
            stretch = std::max(stretch, double(ComboWidthForItems(*combo, 2)) / combo->width());
        }
    }
    if (stretch <= 1.0)
        return;
    // Values are rounded up, and only x positions and widths scale; tops and heights stay. At
    // 1.25, x 9 and width 134 become 12 and 168, and a 312-pixel dialog becomes 390.
    auto scaled = [stretch](int value) { return int(std::ceil(value * stretch)); };
    for (QWidget* child : children) {
        const QRect box = child->geometry();
        child->setGeometry(scaled(box.left()), box.top(), scaled(box.width()), box.height());
    }
    dialog.setFixedSize(scaled(dialog.width()), dialog.height());
}

QFrame* AddBevel(QWidget& parent, int x, int y, int width, int height)
{
    auto* bevel = new QFrame(&parent);
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bevel->setGeometry(x, y, width, height);
    // Moved to the bottom of its siblings' stacking order, so it draws beneath the controls it
    // encloses.
    bevel->lower();
    return bevel;
}

QLabel* AddLabel(QWidget& parent, const QString& text, int x, int y)
{
    auto* label = new QLabel(text, &parent);
    label->move(x, y);
    // Sizes the label to its text; LabelRoom later measures how much room that text had.
    label->adjustSize();
    return label;
}

QLabel* AddSunkenText(QWidget& parent, const char* name, int x, int y, int width)
{
    auto* text = new QLabel(&parent);
    text->setObjectName(name);
    text->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    text->setIndent(2);
    text->setGeometry(x, y, width, kControlHeight);
    return text;
}

QComboBox* AddComboBox(QWidget& parent, const char* name, int x, int y, int width,
                       std::initializer_list<const char*> items, QComboBox* combo)
{
    if (!combo)
        combo = new QComboBox(&parent);
    combo->setObjectName(name);
    for (const char* item : items)
        combo->addItem(QString::fromUtf8(item));
    // Adding to an empty combo box selects the first item, so the selection is cleared afterwards.
    combo->setCurrentIndex(-1);
    combo->setGeometry(x, y, width, kControlHeight);
    return combo;
}

void AddOkCancelButtons(QDialog& dialog, int okX, int cancelX, int y)
{
    auto* ok = new QPushButton("OK", &dialog);
    ok->setObjectName("OKBtn");
    // Enter triggers OK.
    ok->setDefault(true);
    ok->setGeometry(okX, y, kButtonWidth, kButtonHeight);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);

    auto* cancel = new QPushButton("Cancel", &dialog);
    cancel->setObjectName("CancelBtn");
    // Cancel never becomes the default, even while it has focus, so Enter still goes to OK. Esc
    // rejects through QDialog itself.
    cancel->setAutoDefault(false);
    cancel->setGeometry(cancelX, y, kButtonWidth, kButtonHeight);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
}
