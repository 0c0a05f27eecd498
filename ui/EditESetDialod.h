#pragma once

#include <QDialog>
#include <QString>

#include "complex/TComplex.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;

// The dialog of the cell-edit command: shows the old value of the cell that
// ESetCellCTRL locates in the current grid and takes a new one as real and
// imaginary parts or as modulus and phase (radians or degrees). Every text
// that converts goes into ESetCellCTRL.NewValue as it is typed, and the box
// is tinted while its text does not convert. OK, and a change of view, first
// check both boxes: a text that does not convert is named in a message and
// the dialog stays as it was, so OK stores exactly the values shown. The
// command writes NewValue into the matrix when the dialog ends with OK.
class TESetEditForm : public QDialog {
    Q_OBJECT

public:
    explicit TESetEditForm(QWidget* parent = nullptr);

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FitValueBoxes(QFrame& frame);
    void FormActivate();
    void CBoxCVPCrdClick();
    void CBoxCVPPGClick();
    void EditNewXrmChange();
    void EditNewXipChange();
    // A change of either box: its number, or its filled value, into NewValue.
    void TakeBox(QLineEdit& edit, const QString& filled);
    void FillTexts();
    // The first box that holds neither what the dialog wrote nor a text that
    // converts; none when both are usable.
    QLineEdit* FirstUnconvertedBox();
    // The conversion message for the box, which then has the focus.
    void RefuseBox(QLineEdit& edit);
    // While a box does not convert, puts the combo back to the shown index and
    // refuses the box: another view would show the value of an older text.
    bool KeepViewWhileUnconverted(QComboBox& combo, int shown);
    bool PolarView() const;
    bool PhaseInDegrees() const;

    QComboBox* CBoxCVPCrd;
    QComboBox* CBoxCVPPG;
    QLabel* STextCoeffName;
    QLabel* STextArrRow;
    QLabel* STextArrCol;
    QLabel* STextOldXrmIdn;
    QLabel* STextOldXrm;
    QLabel* STextOldXipIdn;
    QLabel* STextOldXip;
    QLabel* STextNewXrmIdn;
    QLabel* STextNewXipIdn;
    QLineEdit* EditNewXrm;
    QLineEdit* EditNewXip;

    bool FillingTexts = false;  // the dialog is writing its own edit boxes
    int ShownView = 0;          // the items of the two combo boxes the texts were filled for
    int ShownUnit = -1;
    QString FilledXrm;          // the texts the dialog wrote: they stand for FilledValue exactly,
    QString FilledXip;          // the value they were written from
    TComplex FilledValue;
};
