#pragma once

#include <cstdint>
#include <optional>

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TUpDown;

// The dialog of the New command: the number of equations and whether to fill
// the system with random data within chosen bounds. It writes NewESetCTRL and
// the four random bounds of ESet. A size is taken as soon as the text is one;
// a text that more digits may still turn into one ("", "1", "10") waits, and
// is checked, with its messages, only when the user finishes: OK, Enter or
// leaving the box. OK takes the size, the check box and the bounds as shown,
// and stays open when the size is not valid. Created once and kept for the
// run, so the check box and the bound choices persist between showings.
class TNewESetForm : public QDialog {
    Q_OBJECT

public:
    explicit TNewESetForm(QWidget* parent = nullptr);

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormActivate();
    void SelectSize();
    void EditESetRowChange();
    void CheckBoxRqTestDataClick();
    void UpDownESetRowChanging(std::int16_t newPosition);
    void CBoxMaxBoundClick();
    void ValidateRows();
    // The checks of a finished entry; true when the text is a valid size.
    bool FinishRows();
    void TakeRandomBounds();

    QLineEdit* EditESetRow;
    TUpDown* UpDownESetRow;
    QLabel* STextMaxMatrixRow;
    QLabel* STextMatrixRow;
    QLabel* STextMatrixCol;
    QCheckBox* CheckBoxRqTestData;
    QComboBox* CBoxMaxReCoeff;
    QComboBox* CBoxMaxImCoeff;
    QComboBox* CBoxMaxReRoots;
    QComboBox* CBoxMaxImRoots;
    QWidget* OKBtn;
    QWidget* CancelBtn;

    std::int32_t RowsInDialog = 0;  // the last number converted from the edit box
    bool SelectSizeOnActivate = false;  // the first activation of a showing selects the size
    bool SkipUpDownChange = false;  // the next up-down notification only clears it
    std::optional<QString> RefusedText;  // the text the last check refused with a message
};
