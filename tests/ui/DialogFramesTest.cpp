/*
 * Checks the fixed frames of the four dialogs and the contents of the About box. The first test
 * walks a table of each dialog with its caption and drawn client size. It checks the title, that
 * the minimum and maximum sizes match, the exact height, the width bounds, and that no maximize or
 * minimize button is offered. The second test opens the About box modally through RunModal, reads
 * its labels and picture, and closes it with OK.
 */
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include "tests/ui/DialogDriver.h"
#include "ui/About.h"
#include "ui/EditESetDialod.h"
#include "ui/NewESetDialog.h"
#include "ui/ShowCTRLDialog.h"

namespace {

using namespace testing_support;

TEST(DialogFrames, FixedClientAreasWithTheirCaptions)
{
    TNewESetForm newESet;
    TESetEditForm cellEdit;
    TFormShowCTRL showCTRL;
    TAboutBox about;
    // The references bind the dialogs built above, so the table checks those very objects.
    const struct {
        QDialog& dialog;
        const char* caption;
        QSize client;
        bool keepsDrawnWidth;  // the cell editor widens to show the widest value whole
    } frames[] = {
        {newESet, " Параметры для новой системы уравнений", {339, 349}, true},
        {cellEdit, " Редактирование ячейки матрицы", {312, 323}, false},
        {showCTRL, "Параметры просмотра данных", {322, 221}, true},
        {about, "О программе", {298, 209}, true},
    };
    for (const auto& frame : frames) {
        SCOPED_TRACE(frame.caption);
        EXPECT_EQ(frame.dialog.windowTitle(), QString::fromUtf8(frame.caption));
        // Fixed, as drawn; a face wider than Arial may widen it, never narrow it.
        EXPECT_EQ(frame.dialog.minimumSize(), frame.dialog.maximumSize());
        EXPECT_EQ(frame.dialog.minimumHeight(), frame.client.height());
        // The width may grow with a wider font face but never drop below the drawn width.
        EXPECT_GE(frame.dialog.minimumWidth(), frame.client.width());
        // Liberation Sans shares Arial's metrics, so under it the width must be exactly the drawn
        // one. The cell editor is left out because it widens to its widest value.
        if (frame.keepsDrawnWidth && QFontInfo(frame.dialog.font()).family() == QStringLiteral("Liberation Sans")) {
            EXPECT_EQ(frame.dialog.minimumWidth(), frame.client.width()) << "the size drawn for Arial's metrics";
        }
        EXPECT_FALSE(frame.dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_FALSE(frame.dialog.windowFlags() & Qt::WindowMinimizeButtonHint);
    }
}

TEST(DialogFrames, AboutBoxShowsTitleVersionAndPictureAndClosesWithOk)
{
    TAboutBox about;
    // The checks run while the dialog is modal, so the labels are read as shown. Clicking OK ends
    // exec with Accepted.
    const int result = RunModal(about, [&] {
        EXPECT_EQ(Child<QLabel>(about, "Version").text(), "Version: 1.04.  2010г");
        EXPECT_EQ(Child<QLabel>(about, "ProductName").text(), "Система линейных уравнений");
        EXPECT_FALSE(Child<QLabel>(about, "ProgramIcon").pixmap().isNull());
        Click(Child<QPushButton>(about, "OKButton"));
    });
    EXPECT_EQ(result, QDialog::Accepted);
}

}  // namespace
