#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>
#include <string>

#include "platform/StringGrid.h"

class QAction;
class QCheckBox;
class QCloseEvent;
class QComboBox;
class QDragEnterEvent;
class QDropEvent;
class QFileDialog;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QTabWidget;
class QToolButton;
class QWidget;
class StringGridView;
class TAboutBox;
class TESetEditForm;
class TFormShowCTRL;
class TNewESetForm;
class QtMemo;
class QtProgressBar;
class QtStaticText;

// The program's main window: the equation-set grid, the roots grid with the
// vector diagram, the journal and the indicator panel, and every command.
class TSDIAppForm : public QMainWindow {
    Q_OBJECT

public:
    explicit TSDIAppForm(QWidget* parent = nullptr);
    ~TSDIAppForm() override;

    // The dialogs are created after the window and kept for the run.
    void SetDialogs(TAboutBox* about, TESetEditForm* cellEdit, TNewESetForm* newESet, TFormShowCTRL* showCTRL);

    // Window operations of the commands.
    void UpdateCaption();
    void ShowMatrixSelect();
    void ShowDisplayParams();
    void ShowViewState();
    void RepaintNow();

    // The commands.
    void DoNewESet();
    void DoOpenESet();
    void DoSaveESet();
    void DoSaveESetAs();
    void DoSolveESet();
    void DoSolveESetSteps();
    void DoShowParams();
    void DoClearReport();
    void DoSaveReport();
    void DoSaveVectors();
    void DoClearVectors();
    void DoShowVectors();
    void DoAbout();

    platform::StringGrid& EquationGrid() { return gridESET_; }
    platform::StringGrid& RootGrid() { return gridROOT_; }

    // Opens the named file as the Open command does with the name chosen in
    // its dialog: for a file named on the command line or dropped on the
    // window. The name is the file system's bytes, which need not be UTF-8.
    void OpenESetFile(const std::string& name);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Exit and the window's close button: asks first about unsaved changes.
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildLayout();
    void BuildMenu();
    void BuildToolBar();
    QWidget* BuildDisplayTexts();
    QWidget* BuildESetPage();
    QWidget* BuildRootsPage();
    QWidget* BuildReportPage();
    QAction* MakeAction(const char* name, const QString& caption, const QString& hint, const char* icon,
                        void (TSDIAppForm::*command)());
    QToolButton* MakeButton(QWidget* parent, const char* name, const QString& hint, const char* icon,
                            void (TSDIAppForm::*command)());
    // Runs a command; anything that escapes it is shown in an error box, so
    // no failure ends the program.
    void Run(void (TSDIAppForm::*command)());
    void Run(const std::function<void()>& command);
    // The name chosen in a file dialog, or empty when it was cancelled.
    QString AskFileName(QFileDialog& dialog, const QString& title, const QString& filter);

    // Starts a file dialog in the folder of the current system's file with a
    // name of its own kind ("" for none, or the extension of its files).
    void OfferFileName(QFileDialog& dialog, const char* extension);
    // Open's steps after its dialog: load the named file and show it.
    void LoadChosenESet(const std::string& name);
    // After New or Open: both grids from their first cell, the equation grid
    // with the keyboard, no diagram and no last edited cell of the last system.
    void ShowSystemFromStart();
    // The keyboard and mouse roads to the grid commands and the menu.
    void BindGridKeysAndMouse();
    // The equation grid's edit and clear are available only where they act.
    void EnableCellCommands();
    // The two saves of the file commands; true when the file was written.
    bool SaveCurrentESet();
    bool SaveCurrentESetAs();
    // Asks whether to save unsaved changes first; false when the command
    // that would discard them is to stop.
    bool SaveChangesFirst();

    void GridESETClick();
    // Shows the journal page with the last line of that text at the top.
    void ShowJournalFrom(const QString& line);
    long double SelectedFreeTermScale() const;

    platform::StringGrid gridESET_;
    platform::StringGrid gridROOT_;
    bool commandRunning_ = false;

    QTabWidget* pageControl_ = nullptr;
    StringGridView* gridESETView_ = nullptr;
    StringGridView* gridROOTView_ = nullptr;
    QWidget* panVectors_ = nullptr;
    QPlainTextEdit* memoReport_ = nullptr;
    QAction* cellEditItem_ = nullptr;
    QAction* cellClearItem_ = nullptr;
    QCheckBox* chBoxDebugOn_ = nullptr;
    QLabel* sTxtPrMsg_ = nullptr;
    QProgressBar* prBarRun_ = nullptr;
    QLabel* sTextShowVPCrd_ = nullptr;
    QLabel* sTextShowVPMod_ = nullptr;
    QLabel* sTextShowVPPrc_ = nullptr;
    QLabel* sTextShowVPPG_ = nullptr;
    QLabel* sTextShowMSel_ = nullptr;
    QLabel* sTextShowRM_ = nullptr;
    QLabel* sTextShowIP_ = nullptr;
    QComboBox* cBoxVectSelect_ = nullptr;
    QComboBox* cBoxYScale_ = nullptr;
    QFileDialog* openDialog_ = nullptr;
    QFileDialog* saveDialog_ = nullptr;

    std::unique_ptr<QtMemo> journal_;
    std::unique_ptr<QtStaticText> statusText_;
    std::unique_ptr<QtProgressBar> progress_;
    std::unique_ptr<QtStaticText> cellReText_;
    std::unique_ptr<QtStaticText> cellImText_;

    TAboutBox* about_ = nullptr;
    TESetEditForm* cellEdit_ = nullptr;
    TNewESetForm* newESet_ = nullptr;
    TFormShowCTRL* showCTRL_ = nullptr;
};
