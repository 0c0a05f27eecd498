#include "ui/TSDIAppForm.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBlock>
#include <exception>

#include "commands/ESetFileCommands.h"
#include "commands/NewESet.h"
#include "commands/SolveCommand.h"
#include "commands/SolveStepsCommand.h"
#include "commands/UnsavedWork.h"
#include "graph/GraphXYv03.h"
#include "graph/ShowGraphXY01.h"
#include "grids/ESetGridService.h"
#include "journal/Progress.h"
#include "journal/Reports.h"
#include "model/MAINDATA.h"
#include "platform/FileNames.h"
#include "platform/MessageBoxes.h"
#include "teaching/StepsReport.h"
#include "ui/About.h"
#include "ui/DialogCommands.h"
#include "ui/EditESetDialod.h"
#include "ui/NewESetDialog.h"
#include "ui/QtPlatform.h"
#include "ui/ShowCTRLDialog.h"
#include "ui/StatusTexts.h"
#include "ui/StringGridView.h"

namespace {

// The file dialogs' filters, "description|pattern" as the program states them.
constexpr const char* kOpenESetFilter = "ESet matrix files (*.esm)|*.esm";
constexpr const char* kSaveESetFilter = "ESet files (*.esm)|*.esm";
constexpr const char* kReportFilter = "Report text files (*.txt)|*.txt";
constexpr const char* kVectorsFilter = "JPEG files (*.jpg)|*.jpg";

constexpr const char* kCaptionPrefix = " v.1.04. Система линейных уравнений файл : ";

QString QtFilter(const char* filter)
{
    const QString text = QString::fromUtf8(filter);
    return text.left(text.indexOf(QLatin1Char('|')));
}

}  // namespace

TSDIAppForm::TSDIAppForm(QWidget* parent) : QMainWindow(parent)
{
    BuildLayout();

    journal_ = std::make_unique<QtMemo>(*memoReport_);
    statusText_ = std::make_unique<QtStaticText>(*sTxtPrMsg_);
    progress_ = std::make_unique<QtProgressBar>(*prBarRun_);
    cellReText_ = std::make_unique<QtStaticText>(*sTextShowRM_);
    cellImText_ = std::make_unique<QtStaticText>(*sTextShowIP_);
    gridESET_.SetOnSelectCell([this] { GridESETClick(); });

    // FormCreate: a fresh system, the journal, the bar (the vector diagram is
    // built with the layout).
    ESet = TESetCTRL{};
    InitReport(journal_.get());
    InitProgress(statusText_.get(), progress_.get());
    UpdateCaption();
    BindGridKeysAndMouse();
}

TSDIAppForm::~TSDIAppForm()
{
    FreeVectorsGraph();
    InitProgress(nullptr, nullptr);
    InitReport(nullptr);
    // The grid views read their grids, members that go before the window's
    // child widgets do; so the views go first, while the grids still exist.
    delete gridESETView_;
    delete gridROOTView_;
}

void TSDIAppForm::SetDialogs(TAboutBox* about, TESetEditForm* cellEdit, TNewESetForm* newESet, TFormShowCTRL* showCTRL)
{
    about_ = about;
    cellEdit_ = cellEdit;
    newESet_ = newESet;
    showCTRL_ = showCTRL;
}

void TSDIAppForm::Run(void (TSDIAppForm::*command)())
{
    Run([this, command] { (this->*command)(); });
}

void TSDIAppForm::Run(const std::function<void()>& command)
{
    // One command at a time: a key typed ahead of a command's message box
    // reaches the window while the command waits in that box.
    if (commandRunning_)
        return;
    const QScopedValueRollback<bool> running(commandRunning_, true);
    try {
        command();
    } catch (const std::exception& failure) {
        ShowProgressMsg("");
        platform::ShowMessageBox(platform::MsgKind::Error, failure.what());
    } catch (...) {
        ShowProgressMsg("");
        platform::ShowMessageBox(platform::MsgKind::Error, "НЕИЗВЕСТНАЯ ОШИБКА ПРИ ВЫПОЛНЕНИИ КОМАНДЫ");
    }
    // Whatever the command changed, the cell texts and the cell commands
    // follow the system and the current cell as they are now.
    GridESETClick();
    EnableCellCommands();
}

void TSDIAppForm::OfferFileName(QFileDialog& dialog, const char* extension)
{
    const std::string& file = ESet.FileName;
    if (!file.empty())
        dialog.setDirectory(QFileInfo(ToQString(file)).absolutePath());
    if (!file.empty() && *extension) {
        const QString base = QFileInfo(ToQString(file)).completeBaseName();
        dialog.selectFile(base + QString::fromLatin1(extension));
        return;
    }
    // QFileDialog cannot be told to offer no name; its own name box and list
    // would otherwise offer the last command's file.
    if (auto* list = dialog.findChild<QAbstractItemView*>(QStringLiteral("listView")))
        list->clearSelection();
    if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->clear();
}

QString TSDIAppForm::AskFileName(QFileDialog& dialog, const QString& title, const QString& filter)
{
    dialog.setWindowTitle(title);
    dialog.setNameFilter(filter);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void TSDIAppForm::UpdateCaption()
{
    setWindowTitle(ToQString(kCaptionPrefix + (ESet.ShortName.empty() ? std::string("(отсутствует)") : ESet.ShortName)));
}

void TSDIAppForm::ShowMatrixSelect()
{
    sTextShowMSel_->setText(MatrixSelect == 1 || MatrixSelect == 2 ? ToQString(MatrixSelTexts[MatrixSelect - 1])
                                                                    : QString());
}

void TSDIAppForm::ShowDisplayParams()
{
    // The dialog offers only the values these tables name; anything else shows empty.
    auto text = [](const char* const* table, std::size_t size, std::int32_t index) {
        return index >= 0 && std::size_t(index) < size ? ToQString(table[index]) : QString();
    };
    sTextShowVPCrd_->setText(text(CoordsTexts, std::size(CoordsTexts), ShowCTRL.VPCrd));
    sTextShowVPMod_->setText(text(ModeTexts, std::size(ModeTexts), ShowCTRL.VPMod));
    sTextShowVPPrc_->setText(text(PrecisionTexts, std::size(PrecisionTexts), ShowCTRL.VPPrc));
    sTextShowVPPG_->setText(ShowCTRL.VPCrd == 0 ? QString() : ToQString(PhaseUnitTexts[ShowCTRL.VPPG ? 1 : 0]));
}

void TSDIAppForm::ShowViewState()
{
    ShowMatrixSelect();
    ShowDisplayParams();
    pageControl_->setCurrentIndex(0);
}

void TSDIAppForm::RepaintNow() { repaint(); }

void TSDIAppForm::GridESETClick()
{
    ShowESetCellToText(ESet.A, gridESET_.Row() - gridESET_.FixedRows(), gridESET_.Col() - gridESET_.FixedCols(),
                       *cellReText_, *cellImText_);
}

void TSDIAppForm::ShowSystemFromStart()
{
    ClearVectorsGraph();
    // The cell edited last was a cell of the system gone.
    ESetCellCTRL = TESetCellCTRL{};
    for (StringGridView* view : {gridESETView_, gridROOTView_}) {
        platform::StringGrid& grid = view->grid();
        GoToGridCell(grid, grid.FixedRows(), grid.FixedCols());
        view->verticalScrollBar()->setValue(0);
        view->horizontalScrollBar()->setValue(0);
    }
    // The keyboard goes to the new system, so arrows, Enter and Ctrl+V act on
    // it at once.
    gridESETView_->setFocus();
}

void TSDIAppForm::DoNewESet()
{
    if (!newESet_ || !SaveChangesFirst() || newESet_->exec() != QDialog::Accepted)
        return;
    ShowProgressMsg(status_text::kNewSystem);
    RepaintNow();
    ReportBegin(" НАЧАТО СОЗДАНИЕ НОВОЙ СИСТЕМЫ УРАВНЕНИЙ ");
    NewESet(ESet, NewESetCTRL, gridESET_, gridROOT_, ShowCTRL);
    ShowViewState();
    ShowSystemFromStart();
    UpdateCaption();
    ShowProgressMsg("");
    ReportEnd(" ЗЕВЕРШЕНО СОЗДАНИЕ НОВОЙ СИСТЕМЫ УРАВНЕНИЙ ");
}

void TSDIAppForm::DoOpenESet()
{
    if (!SaveChangesFirst())
        return;
    ReportBegin(" НАЧАЛО ЗАГРУЗКИ СИСТЕМЫ УРАВНЕНИЙ ИЗ ФАЙЛА ");
    OfferFileName(*openDialog_, "");
    const QString name = AskFileName(*openDialog_, QStringLiteral("ЗАГРУЗИТЬ ESet ИЗ ФАЙЛА"), QtFilter(kOpenESetFilter));
    if (!name.isEmpty())
        LoadChosenESet(name.toStdString());
    ReportEnd(" КОНЕЦ ЗАГРУЗКИ СИСТЕМЫ УРАВНЕНИЙ ");
}

void TSDIAppForm::OpenESetFile(const std::string& name)
{
    Run([this, name] {
        if (!SaveChangesFirst())
            return;
        ReportBegin(" НАЧАЛО ЗАГРУЗКИ СИСТЕМЫ УРАВНЕНИЙ ИЗ ФАЙЛА ");
        LoadChosenESet(name);
        ReportEnd(" КОНЕЦ ЗАГРУЗКИ СИСТЕМЫ УРАВНЕНИЙ ");
    });
}

void TSDIAppForm::LoadChosenESet(const std::string& name)
{
    ShowProgressMsg(status_text::kLoading);
    RepaintNow();
    if (!LoadESet(name, ESet, ShowCTRL, gridESET_, gridROOT_))
        ReportError(true, false, " ЗАПРОШЕННЫЙ ФАЙЛ НЕ ЗАГРУЖЕН");
    ShowViewState();
    ShowSystemFromStart();
    UpdateCaption();
    ShowProgressMsg("");
}

void TSDIAppForm::DoSaveESet() { SaveCurrentESet(); }

void TSDIAppForm::DoSaveESetAs() { SaveCurrentESetAs(); }

bool TSDIAppForm::SaveCurrentESet()
{
    ShowProgressMsg(status_text::kSaving);
    const bool saved = SaveESet(ESet);
    ShowProgressMsg("");
    return saved;
}

bool TSDIAppForm::SaveCurrentESetAs()
{
    OfferFileName(*saveDialog_, ".esm");
    const QString name = AskFileName(*saveDialog_, QStringLiteral("СОХРАНИТЬ ESet КАК ..."), QtFilter(kSaveESetFilter));
    if (name.isEmpty())
        return false;
    ShowProgressMsg(status_text::kSaving);
    RepaintNow();
    const bool saved = SaveESetAs(name.toStdString(), ESet);
    UpdateCaption();
    ShowProgressMsg("");
    return saved;
}

bool TSDIAppForm::SaveChangesFirst()
{
    return MayDiscardESet(ESet, [this] { return SaveCurrentESet(); }, [this] { return SaveCurrentESetAs(); });
}

void TSDIAppForm::closeEvent(QCloseEvent* event)
{
    bool mayClose = false;
    Run([&] { mayClose = SaveChangesFirst(); });
    if (mayClose)
        event->accept();
    else
        event->ignore();
}

void TSDIAppForm::DoSolveESet()
{
    ShowProgressMsg(status_text::kSolving);
    ClearVectorsGraph();
    ReportBegin(" НАЧАЛО РЕШЕНИЯ СИСТЕМЫ УРАВНЕНИЙ");
    const bool solved = RunSolveESet(ESet, ShowCTRL, gridROOT_);
    // A shown working matrix is the one the solve has just rewritten, also
    // when it stopped part-way.
    if (MatrixSelect == 2)
        RefreshESetGrid(ESet, gridESET_, ShowCTRL, MatrixSelect);
    if (solved)
        pageControl_->setCurrentIndex(1);
    ReportEnd(" КОНЕЦ РЕШЕНИЯ СИСТЕМЫ УРАВНЕНИЙ ");
    ShowProgressMsg("");
}

void TSDIAppForm::DoSolveESetSteps()
{
    ShowProgressMsg(status_text::kSolvingSteps);
    if (FitsSolveSteps(ESet))
        ClearVectorsGraph();
    ReportBegin(" НАЧАЛО ПОШАГОВОГО РЕШЕНИЯ СИСТЕМЫ УРАВНЕНИЙ");
    const bool written = RunSolveESetSteps(ESet, ShowCTRL, gridROOT_);
    ReportEnd(" КОНЕЦ ПОШАГОВОГО РЕШЕНИЯ СИСТЕМЫ УРАВНЕНИЙ ");
    ShowProgressMsg("");
    if (written)
        ShowJournalFrom(ToQString(kStepsHeading));
}

void TSDIAppForm::ShowJournalFrom(const QString& line)
{
    pageControl_->setCurrentIndex(2);
    for (QTextBlock block = memoReport_->document()->lastBlock(); block.isValid(); block = block.previous()) {
        if (block.text() == line) {
            memoReport_->setTextCursor(QTextCursor(block));
            // Without wrapping the bar counts lines: its value is the top line.
            memoReport_->verticalScrollBar()->setValue(block.blockNumber());
            return;
        }
    }
}

void TSDIAppForm::DoShowParams()
{
    if (showCTRL_)
        ::DoShowParams(*showCTRL_, gridESET_, [this] { RepaintNow(); }, [this] {
            ShowMatrixSelect();
            ShowDisplayParams();
        });
}

void TSDIAppForm::DoClearReport() { InitReport(journal_.get()); }

void TSDIAppForm::DoSaveReport()
{
    OfferFileName(*saveDialog_, ".txt");
    const QString name = AskFileName(*saveDialog_, QStringLiteral("СОХРАНИТЬ ЖУРНАЛ КАК ..."), QtFilter(kReportFilter));
    if (name.isEmpty())
        return;
    ShowProgressMsg(status_text::kSavingJournal);
    RepaintNow();
    SaveReportToFile(name.toStdString());
    ShowProgressMsg("");
}

void TSDIAppForm::DoSaveVectors()
{
    OfferFileName(*saveDialog_, ".jpg");
    const QString name =
        AskFileName(*saveDialog_, QStringLiteral("СОХРАНИТЬ ГРАФИК КОРНЕЙ КАК ..."), QtFilter(kVectorsFilter));
    if (name.isEmpty())
        return;
    // The picture is written under a name of its own; a file of that name,
    // chosen in the dialog or not, is replaced only when the user agrees.
    const std::string chosen = name.toStdString();
    const std::string target = ImageFileName(chosen, 'J');
    if (target.empty()) {
        // The picture is named by what comes before the first dot of the
        // name; a name that starts with a dot leaves nothing to name it by.
        platform::ShowMessageBox(platform::MsgKind::Warning, "ГРАФИК НЕ СОХРАНЕН:\r\nИМЯ ФАЙЛА "
                                                                 + platform::ExtractFileName(chosen)
                                                                 + "\r\nНАЧИНАЕТСЯ С ТОЧКИ");
        return;
    }
    if (platform::FileExists(target)
        && !platform::AskYesNo(platform::MsgKind::Warning, "ФАЙЛ: " + platform::ExtractFileName(target)
                                                               + "\r\nУЖЕ СУЩЕСТВУЕТ\r\nПЕРЕЗАПИСАТЬ ЭТОТ ФАЙЛ ?"))
        return;
    ShowProgressMsg(status_text::kSavingGraph);
    RepaintNow();
    SaveVectorsGraph(chosen);
    ShowProgressMsg("");
}

void TSDIAppForm::DoClearVectors() { ClearVectorsGraph(); }

long double TSDIAppForm::SelectedFreeTermScale() const
{
    constexpr long double scales[] = {100, 10, 1, 0.1L, 0.01L};
    const int index = cBoxYScale_->currentIndex();
    return index >= 0 && index < int(std::size(scales)) ? scales[index] : 1;
}

void TSDIAppForm::DoShowVectors()
{
    switch (cBoxVectSelect_->currentIndex()) {
    case 0:
        ShowAllRootsVectors(ESet);
        break;
    case 1:
        ShowMarkedVectors(gridROOT_, ESet, SelectedFreeTermScale());
        break;
    default:
        break;
    }
}

void TSDIAppForm::DoAbout()
{
    if (about_)
        about_->exec();
}
