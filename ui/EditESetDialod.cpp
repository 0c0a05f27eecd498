#include "ui/EditESetDialod.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOptionFrame>

#include "complex/ComplexOp.h"
#include "complex/ComplexText.h"
#include "model/MAINDATA.h"
#include "platform/MessageBoxes.h"
#include "platform/StringGrid.h"
#include "ui/DialogParts.h"
#include "ui/EditConversions.h"
#include "ui/TextFit.h"

namespace {

constexpr std::int32_t kMinRows = 2;
constexpr std::int32_t kMaxRows = 1000;
constexpr std::int32_t kSixteenDecimals = 4;

// The value texts: one component alone, fixed with 16 decimals.
constexpr TShowCTRL kRe{0, 1, kSixteenDecimals, false};
constexpr TShowCTRL kIm{0, 3, kSixteenDecimals, false};
constexpr TShowCTRL kModule{1, 1, kSixteenDecimals, false};
constexpr TShowCTRL kPhaseRad{1, 3, kSixteenDecimals, false};
constexpr TShowCTRL kPhaseGrad{1, 3, kSixteenDecimals, true};

QString Formatted(const TComplex& value, TShowCTRL settings)
{
    return QString::fromStdString(FormatComplex(value, settings));
}

void ResetCell(TESetCellCTRL& cell)
{
    cell.Changed = false;
    cell.GridRow = cell.GridCol = cell.MatrixRow = cell.MatrixCol = -1;
    ComplexClear(cell.OldValue);
    ComplexClear(cell.NewValue);
}

// Locates the grid's current cell in the matrix and names it " a " or " b ".
bool LocateCell(TESetCellCTRL& cell, QLabel& coeffName)
{
    const TESetArray& matrix = cell.Matrix;
    if (matrix.size() < std::size_t(kMinRows) || matrix.size() > std::size_t(kMaxRows))
        return false;
    const platform::StringGrid& grid = *cell.Grid;
    cell.GridRow = grid.Row();
    cell.GridCol = grid.Col();
    cell.MatrixRow = cell.GridRow - grid.FixedRows();
    cell.MatrixCol = cell.GridCol - grid.FixedCols();
    if (cell.MatrixRow < 0 || std::size_t(cell.MatrixRow) >= matrix.size())
        return false;
    const std::size_t rowLength = matrix[std::size_t(cell.MatrixRow)].size();
    if (cell.MatrixCol < 0 || std::size_t(cell.MatrixCol) >= rowLength)
        return false;
    coeffName.setText(std::size_t(cell.MatrixCol) + 1 == rowLength ? " b " : " a ");
    return true;
}

// The width at which the edit box shows the text whole: the text, the box's
// own margins beside it (two pixels a side and the cursor) and its frame.
int EditWidthFor(const QLineEdit& edit, const QString& text)
{
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit);
    const QSize contents(edit.fontMetrics().horizontalAdvance(text) + 2 * 2 + 1, edit.height());
    return edit.style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, &edit).width();
}

QLabel* AddCentredText(QWidget& parent, const char* name, int x, int y, int width)
{
    QLabel* text = AddSunkenText(parent, name, x, y, width);
    text->setAlignment(Qt::AlignCenter);
    return text;
}

}  // namespace

TESetEditForm::TESetEditForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("ESetEditForm");
    SetFixedDialogFrame(*this, " Редактирование ячейки матрицы", 312, 323);

    AddLabel(*this, "Выбор координат", 9, 8);
    CBoxCVPCrd = AddComboBox(*this, "CBoxCVPCrd", 9, 24, 134, {" Декартовые", " Полярные"});
    AddLabel(*this, "Отображение фазы", 195, 8);
    CBoxCVPPG = AddComboBox(*this, "CBoxCVPPG", 195, 24, 107, {"Радианы", "Градусы"});

    AddLabel(*this, "Коэфф.", 9, 56);
    STextCoeffName = AddCentredText(*this, "STextCoeffName", 9, 72, 38);
    QFont bold = STextCoeffName->font();
    bold.setBold(true);
    bold.setPixelSize(13);
    STextCoeffName->setFont(bold);
    AddLabel(*this, "Строка", 73, 56);
    STextArrRow = AddCentredText(*this, "STextArrRow", 73, 72, 46);
    AddLabel(*this, "Столбец", 145, 56);
    STextArrCol = AddCentredText(*this, "STextArrCol", 145, 72, 46);

    QFrame* values = AddBevel(*this, 9, 106, 293, 173);
    AddLabel(*this, "Старые значения", 17, 113);
    STextOldXrmIdn = AddSunkenText(*this, "STextOldXrmIdn", 17, 130, 78);
    STextOldXrm = AddSunkenText(*this, "STextOldXrm", 100, 130, 190);
    STextOldXipIdn = AddSunkenText(*this, "STextOldXipIdn", 17, 156, 78);
    STextOldXip = AddSunkenText(*this, "STextOldXip", 100, 156, 190);
    AddLabel(*this, "Новые значения", 17, 190);
    STextNewXrmIdn = AddSunkenText(*this, "STextNewXrmIdn", 17, 207, 78);
    EditNewXrm = new QLineEdit(this);
    EditNewXrm->setObjectName("EditNewXrm");
    EditNewXrm->setGeometry(100, 207, 190, kControlHeight);
    STextNewXipIdn = AddSunkenText(*this, "STextNewXipIdn", 17, 239, 78);
    EditNewXip = new QLineEdit(this);
    EditNewXip->setObjectName("EditNewXip");
    EditNewXip->setGeometry(100, 239, 190, kControlHeight);

    AddOkCancelButtons(*this, 40, 197, 290);
    FitDialogToTexts(*this);
    FitValueBoxes(*values);

    connect(CBoxCVPCrd, &QComboBox::activated, this, &TESetEditForm::CBoxCVPCrdClick);
    connect(CBoxCVPPG, &QComboBox::activated, this, &TESetEditForm::CBoxCVPPGClick);
    connect(EditNewXrm, &QLineEdit::textChanged, this, &TESetEditForm::EditNewXrmChange);
    connect(EditNewXip, &QLineEdit::textChanged, this, &TESetEditForm::EditNewXipChange);
}

// The value boxes were drawn for values of a few digits; a cell may hold any
// value the fixed texts write in full. The boxes, the frame around them and
// the dialog widen by what the widest such texts lack.
void TESetEditForm::FitValueBoxes(QFrame& frame)
{
    const TComplex widest{kWidestFixedValue, kWidestFixedValue, 0, 0};
    const QStringList texts = {Formatted(widest, kRe), Formatted(widest, kIm)};
    int lack = 0;
    for (QLabel* label : {STextOldXrm, STextOldXip})
        lack = std::max(lack, LabelWidthForTexts(*label, texts) - label->width());
    for (const QLineEdit* edit : {EditNewXrm, EditNewXip}) {
        for (const QString& text : texts)
            lack = std::max(lack, EditWidthFor(*edit, text) - edit->width());
    }
    if (lack == 0)
        return;
    for (QWidget* box : {static_cast<QWidget*>(STextOldXrm), static_cast<QWidget*>(STextOldXip),
                         static_cast<QWidget*>(EditNewXrm), static_cast<QWidget*>(EditNewXip),
                         static_cast<QWidget*>(&frame)})
        box->resize(box->width() + lack, box->height());
    setFixedSize(width() + lack, height());
}

void TESetEditForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

// Locates the cell and shows its value. When the record or the cell is not
// usable the dialog stays inert: Changed is false, so OK writes nothing.
void TESetEditForm::FormActivate()
{
    TESetCellCTRL& cell = ESetCellCTRL;
    ResetCell(cell);
    if (!cell.Grid) {
        platform::ShowMessageBox(platform::MsgKind::Warning, "SYSTYM PROBLEMS:\r\nНЕ ИНИЦИАЛИЗИРОВАН\r\n ESetCellCTRL");
        return;
    }
    if (cell.Matrix.empty()) {
        platform::ShowMessageBox(
            platform::MsgKind::Warning,
            "МАТРИЦА СИСТЕМЫ УРАВНЕНИЙ\r\nЕЩЕ НЕ ИНИЦИАЛИЗИРОВАНА!\r\nВЫПОЛНИТЕ : Файлы \\ Новая система");
        return;
    }
    if (!LocateCell(cell, *STextCoeffName)) {
        ResetCell(cell);
        platform::ShowMessageBox(platform::MsgKind::Warning,
                                 "SYSTYM PROBLEMS:\r\nЗАПРШЕННАЯ ЯЧЕЙКА ВНЕ ИНДЕКСОВ\r\nМАТРИЦЫ СИСТЕМЫ УРАВНЕНИЙ!");
        return;
    }
    STextArrRow->setText(QString::number(cell.MatrixRow));
    STextArrCol->setText(QString::number(cell.MatrixCol));
    ComplexCopy(cell.Matrix[std::size_t(cell.MatrixRow)][std::size_t(cell.MatrixCol)], cell.OldValue);
    ComplexCopy(cell.OldValue, cell.NewValue);
    CBoxCVPCrd->setCurrentIndex(0);
    CBoxCVPPG->setCurrentIndex(-1);
    CBoxCVPPG->setEnabled(false);
    FillTexts();
    // The value is what the user comes for: the first keystroke replaces it,
    // wherever the focus was left last time.
    EditNewXrm->setFocus();
    EditNewXrm->selectAll();
}

bool TESetEditForm::PolarView() const { return CBoxCVPCrd->currentIndex() == 1; }

bool TESetEditForm::PhaseInDegrees() const { return CBoxCVPPG->currentIndex() == 1; }

// Shows the old and the new value in the chosen view. The edit boxes then
// hold numbers the dialog wrote itself, so they get the normal background.
void TESetEditForm::FillTexts()
{
    const TESetCellCTRL& cell = ESetCellCTRL;
    FillingTexts = true;
    if (PolarView()) {
        const TShowCTRL phase = PhaseInDegrees() ? kPhaseGrad : kPhaseRad;
        STextOldXrm->setText(Formatted(cell.OldValue, kModule));
        EditNewXrm->setText(Formatted(cell.NewValue, kModule));
        STextOldXrmIdn->setText(" Module");
        STextOldXip->setText(Formatted(cell.OldValue, phase));
        EditNewXip->setText(Formatted(cell.NewValue, phase));
        STextOldXipIdn->setText(PhaseInDegrees() ? " Phase(grad)" : " Phase(rad)");
    } else {
        STextOldXrm->setText(Formatted(cell.OldValue, kRe));
        STextOldXip->setText(Formatted(cell.OldValue, kIm));
        EditNewXrm->setText(Formatted(cell.NewValue, kRe));
        EditNewXip->setText(Formatted(cell.NewValue, kIm));
        STextOldXrmIdn->setText(" Real");
        STextOldXipIdn->setText(" Img");
    }
    STextNewXrmIdn->setText(STextOldXrmIdn->text());
    STextNewXipIdn->setText(STextOldXipIdn->text());
    long double unused = 0;
    EditToFloat(*EditNewXrm, false, unused);
    EditToFloat(*EditNewXip, false, unused);
    FilledXrm = EditNewXrm->text();
    FilledXip = EditNewXip->text();
    FilledValue = cell.NewValue;
    ShownView = CBoxCVPCrd->currentIndex();
    ShownUnit = CBoxCVPPG->currentIndex();
    FillingTexts = false;
}

QLineEdit* TESetEditForm::FirstUnconvertedBox()
{
    const std::pair<QLineEdit*, const QString*> boxes[] = {{EditNewXrm, &FilledXrm}, {EditNewXip, &FilledXip}};
    long double unused = 0;
    for (const auto& [edit, filled] : boxes)
        if (edit->text() != *filled && !EditToFloat(*edit, false, unused))
            return edit;
    return nullptr;
}

void TESetEditForm::RefuseBox(QLineEdit& edit)
{
    long double unused = 0;
    EditToFloat(edit, true, unused);
    edit.setFocus();
}

// A cell that was located is written only with what both boxes show.
void TESetEditForm::accept()
{
    if (QLineEdit* refused = ESetCellCTRL.MatrixRow >= 0 ? FirstUnconvertedBox() : nullptr) {
        RefuseBox(*refused);
        return;
    }
    QDialog::accept();
}

bool TESetEditForm::KeepViewWhileUnconverted(QComboBox& combo, int shown)
{
    QLineEdit* refused = FirstUnconvertedBox();
    if (!refused)
        return false;
    combo.setCurrentIndex(shown);
    RefuseBox(*refused);
    return true;
}

void TESetEditForm::CBoxCVPCrdClick()
{
    if (KeepViewWhileUnconverted(*CBoxCVPCrd, ShownView))
        return;
    if (PolarView()) {
        CBoxCVPPG->setEnabled(true);
        CBoxCVPPG->setCurrentIndex(0);
    } else {
        CBoxCVPPG->setEnabled(false);
        CBoxCVPPG->setCurrentIndex(-1);
    }
    FillTexts();
}

void TESetEditForm::CBoxCVPPGClick()
{
    if (KeepViewWhileUnconverted(*CBoxCVPPG, ShownUnit))
        return;
    FillTexts();
}

void TESetEditForm::EditNewXrmChange() { TakeBox(*EditNewXrm, FilledXrm); }

void TESetEditForm::EditNewXipChange() { TakeBox(*EditNewXip, FilledXip); }

// Takes the number the box now holds into NewValue. A box back at the text
// the dialog wrote stands for the value it was written from again, not for
// the 16 decimals shown nor for a number typed before; with both boxes back,
// NewValue is that value exactly.
void TESetEditForm::TakeBox(QLineEdit& edit, const QString& filled)
{
    if (FillingTexts)
        return;
    long double number = 0;
    const bool converted = EditToFloat(edit, false, number);
    const bool isFilled = edit.text() == filled;
    if (!converted && !isFilled)
        return;
    TComplex& value = ESetCellCTRL.NewValue;
    ESetCellCTRL.Changed = true;
    if (EditNewXrm->text() == FilledXrm && EditNewXip->text() == FilledXip) {
        value = FilledValue;
        return;
    }
    const bool first = &edit == EditNewXrm;
    if (PolarView()) {
        if (first)
            value.Module = isFilled ? FilledValue.Module : number;
        else
            value.Phase = isFilled ? FilledValue.Phase : PhaseInDegrees() ? number * DegToRad : number;
        PolarToCart(value);
    } else {
        if (first)
            value.Re = isFilled ? FilledValue.Re : number;
        else
            value.Im = isFilled ? FilledValue.Im : number;
        CartToPolar(value);
    }
}
