// The layout of the main window: menu, tool bar, indicator panel, display
// texts and the three pages with their grids, diagram panel and journal.
#include "ui/TSDIAppForm.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "commands/CellCommands.h"
#include "commands/PasteCommand.h"
#include "complex/ComplexText.h"
#include "graph/ShowGraphXY01.h"
#include "grids/ESetGridService.h"
#include "journal/Reports.h"
#include "model/MAINDATA.h"
#include "ui/DialogCommands.h"
#include "ui/FilledLabel.h"
#include "ui/GridClipboard.h"
#include "ui/NumberComboBox.h"
#include "ui/QtPlatform.h"
#include "ui/StatusTexts.h"
#include "ui/StringGridView.h"
#include "ui/TextFit.h"

namespace {

// The roots grid's column as drawn; a splitter lets the student widen it.
constexpr int kRootsColumnWidth = 305;

// Arial sized in pixels rather than points, matching the pixel sizes this layout gives its
// controls; the page control, its pages, the equation grid and every sunken text use the 12-pixel
// size.
QFont ArialPixels(int pixels)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    return font;
}

// A sunken static text at least as wide as drawn and wide enough for every
// text it shows.
QLabel* SunkenText(QLabel* label, const char* name, int width, int height, const QStringList& texts = {})
{
    // Each sunken text gets the same frame, 12-pixel font and fixed height; the width is left to
    // FitLabelWidth, which sees the drawn width and the label's own font.
    label->setObjectName(name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setFont(ArialPixels(12));
    label->setFixedHeight(height);
    // The texts passed here are every text the label can later show, so a longer one shown later
    // does not need a wider label; with no texts the drawn width alone counts.
    FitLabelWidth(*label, width, texts);
    return label;
}

// Makes a plain QLabel; the overload above takes a label already made, so a subclass such as
// FilledLabel gets the same frame, font and fitting.
QLabel* SunkenText(QWidget* parent, const char* name, int width, int height, const QStringList& texts = {})
{
    return SunkenText(new QLabel(parent), name, width, height, texts);
}

// A thin sunken line between groups of buttons in a strip.
QFrame* Separator(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    // A fixed 6-pixel width keeps the line from taking any share of the strip's extra room.
    line->setFixedWidth(6);
    return line;
}

// A hint "short|long": the short part is the tool tip, the long part (or the
// whole hint when it has no bar) shows in the status bar.
template <class Target>
void SetHint(Target* target, const QString& hint)
{
    // Example: "Save|Save current file" has its bar at 4, so the tool tip is "Save" and the status
    // tip "Save current file"; a hint with no bar gives both tips the whole hint.
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    target->setToolTip(bar < 0 ? hint : hint.left(bar));
    target->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
}

QIcon Icon(const char* name)
{
    // A null name gives an empty icon (the bare solve item on the menu bar); otherwise the name
    // picks a resource, "new" giving ":/icons/new.png".
    return name ? QIcon(QStringLiteral(":/icons/%1.png").arg(QLatin1String(name))) : QIcon();
}

// The pop-up menu of a grid view, opened where the view is right-clicked.
QMenu* AttachPopup(QAbstractItemView* view, const char* name)
{
    // The pop-up is a child of the view, so it is deleted with it; a second call on the same view
    // would attach a second pop-up to the same signal.
    auto* popup = new QMenu(view);
    popup->setObjectName(name);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(view, &QWidget::customContextMenuRequested, popup,
                     [view, popup](const QPoint& at) { popup->popup(view->viewport()->mapToGlobal(at)); });
    return popup;
}

// A pop-up item shown but never available.
void AddDisabledItem(QMenu* popup, const char* name, const QString& caption)
{
    QAction* item = popup->addAction(caption);
    item->setObjectName(name);
    // Kept disabled so the pop-up's items and object names stay in place even though nothing is
    // connected to them.
    item->setEnabled(false);
}

}  // namespace

// Besides the widgets, this sets the fields gridESETView_, gridROOTView_, memoReport_,
// cellEditItem_, cellClearItem_ and the indicator pointers; BindGridKeysAndMouse dereferences
// several of them without a check, so it can only run after this.
void TSDIAppForm::BuildLayout()
{
    setObjectName(QStringLiteral("SDIAppForm"));
    setWindowIcon(Icon("linsys"));
    // The window itself uses a 13-pixel font, while the pages and the page control use 12 pixels.
    QFont windowFont = font();
    windowFont.setPixelSize(13);
    setFont(windowFont);

    // The menu and tool bar come first: the minimum size below is measured with both in place, and
    // it looks the tool bar up by name.
    BuildMenu();
    BuildToolBar();

    auto* central = new QWidget(this);
    auto* centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    centralLayout->setSpacing(1);
    centralLayout->addWidget(BuildDisplayTexts());
    pageControl_ = new QTabWidget(central);
    pageControl_->setObjectName(QStringLiteral("PageControl1"));
    pageControl_->setFont(ArialPixels(12));
    pageControl_->addTab(BuildESetPage(), Icon("page-eset"), QStringLiteral("Система уравнений"));
    pageControl_->addTab(BuildRootsPage(), Icon("page-roots"), QStringLiteral("Корни системы"));
    pageControl_->addTab(BuildReportPage(), Icon("page-report"), QStringLiteral("Журнал операций"));
    // Stretch 1 gives the page control all spare height; the display-text strip above keeps its
    // natural height.
    centralLayout->addWidget(pageControl_, 1);
    setCentralWidget(central);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar"));
    setStatusBar(status);

    // Both dialogs are made once and kept as children of the window, so a later dialog can start
    // where the last one left off.
    openDialog_ = new QFileDialog(this);
    openDialog_->setObjectName(QStringLiteral("OpenDialog"));
    // Qt's own dialog widget is used instead of the platform's, so the dialog is an ordinary child
    // widget with the options set here.
    openDialog_->setOption(QFileDialog::DontUseNativeDialog);
    openDialog_->setAcceptMode(QFileDialog::AcceptOpen);
    // AnyFile lets the Open dialog return a typed name even when no such file exists.
    openDialog_->setFileMode(QFileDialog::AnyFile);
    saveDialog_ = new QFileDialog(this);
    saveDialog_->setObjectName(QStringLiteral("SaveDialog"));
    saveDialog_->setOption(QFileDialog::DontUseNativeDialog);
    // The program asks its own overwrite question.
    saveDialog_->setOption(QFileDialog::DontConfirmOverwrite);
    saveDialog_->setAcceptMode(QFileDialog::AcceptSave);
    saveDialog_->setFileMode(QFileDialog::AnyFile);

    // The smallest window still shows every control: the tool bar unfolded
    // and each page at its least size.
    const QSize least = minimumSizeHint();
    // The tool bar's size hint counts every button and the indicator panel; without it, a narrower
    // window would let the bar fold part of itself away. findChild relies on BuildToolBar having
    // run above and named the bar "ToolBar1".
    setMinimumSize(std::max(least.width(), findChild<QToolBar*>(QStringLiteral("ToolBar1"))->sizeHint().width()),
                   least.height());
    // The design size of the window: 800 by 600 outside, the menu within.
    resize(QSize(792, 554 + menuBar()->sizeHint().height()).expandedTo(minimumSize()));
}

// Every action is a child of the window; a null command leaves the action unconnected so the
// caller can wire it itself, as Exit does.
QAction* TSDIAppForm::MakeAction(const char* name, const QString& caption, const QString& hint, const char* icon,
                                 void (TSDIAppForm::*command)())
{
    auto* action = new QAction(Icon(icon), caption, this);
    action->setObjectName(name);
    SetHint(action, hint);
    // The lambda holds the member-function pointer and goes through Run, so a failure in the
    // command is shown in an error box and does not escape the slot.
    if (command)
        connect(action, &QAction::triggered, this, [this, command] { Run(command); });
    return action;
}

// Same rule as MakeAction for buttons in a strip; the jump buttons pass no command and connect
// their own lambda with its argument.
QToolButton* TSDIAppForm::MakeButton(QWidget* parent, const char* name, const QString& hint, const char* icon,
                                     void (TSDIAppForm::*command)())
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(Icon(icon));
    button->setAutoRaise(true);
    SetHint(button, hint);
    if (command)
        connect(button, &QToolButton::clicked, this, [this, command] { Run(command); });
    return button;
}

// The order of the bar matters: the F10 key in BindGridKeysAndMouse sends the first entry's
// Alt+letter, which is that of the "&Файлы" menu added first here.
void TSDIAppForm::BuildMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    QMenu* files = bar->addMenu(QStringLiteral("&Файлы"));
    files->setObjectName(QStringLiteral("File1"));
    // The status tip set on the menu's own action shows in the status bar while that menu title is
    // highlighted.
    files->menuAction()->setStatusTip(QStringLiteral("File related commands"));
    QAction* newESet = MakeAction("MMNewESet", QStringLiteral("&Новая система"), QStringLiteral("New|Create a new file"),
                                  "new", &TSDIAppForm::DoNewESet);
    newESet->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    QAction* open = MakeAction("MMOpenFile", QStringLiteral("&Открыть"), QStringLiteral("Open|Open a file"), "open",
                               &TSDIAppForm::DoOpenESet);
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    QAction* save = MakeAction("MMFileSaveFile", QStringLiteral("&Сохранить"), QStringLiteral("Save|Save current file"),
                               "save", &TSDIAppForm::DoSaveESet);
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    QAction* saveAs = MakeAction("MMSaveAs", QStringLiteral("Сохранить &как ..."),
                                 QStringLiteral("Save As|Save current file with different name"), "save-as",
                                 &TSDIAppForm::DoSaveESetAs);
    QAction* exit = MakeAction("MMExit", QStringLiteral("&Выход"), QStringLiteral("Exit|Exit application"), "exit", nullptr);
    // Exit goes through close(), so it reaches closeEvent and its question about unsaved changes
    // exactly as the window's close button does.
    connect(exit, &QAction::triggered, this, &QWidget::close);
    files->addActions({newESet, open, save, saveAs});
    files->addSeparator()->setObjectName(QStringLiteral("N1"));
    files->addAction(exit);

    QMenu* journal = bar->addMenu(QStringLiteral("&Журнал"));
    journal->setObjectName(QStringLiteral("MMView1"));
    journal->addAction(MakeAction("MMReportClear", QStringLiteral("&Очистить"), QStringLiteral("Очистить журнал"),
                                  "report-clear", &TSDIAppForm::DoClearReport));
    journal->addAction(MakeAction("MMReportSaveAs", QStringLiteral("&Сохранить как ..."),
                                  QStringLiteral("Сохранить журнал в текстовый файл"), "report-save",
                                  &TSDIAppForm::DoSaveReport));

    QAction* solve = MakeAction("MMRunSolve1", QStringLiteral("&Решить систему"),
                                QStringLiteral("Выполнить решение системы уравнений"), nullptr, &TSDIAppForm::DoSolveESet);
    solve->setShortcut(QKeySequence(Qt::Key_F9));
    // Solve is a bare action on the menu bar, not a menu: clicking its title runs the command at
    // once, and F9 reaches it from anywhere in the window.
    bar->addAction(solve);

    QMenu* teaching = bar->addMenu(QStringLiteral("&Обучение"));
    teaching->setObjectName(QStringLiteral("MMTeaching1"));
    QAction* solveSteps = MakeAction("MMRunSolveSteps", QStringLiteral("&Пошаговое решение"),
                                     QStringLiteral("Решить систему по шагам с пояснениями в журнале"), "solve-steps",
                                     &TSDIAppForm::DoSolveESetSteps);
    // Shift+F9 is the stepwise counterpart of F9 for the plain solve.
    solveSteps->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F9));
    teaching->addAction(solveSteps);

    QMenu* help = bar->addMenu(QStringLiteral("&Помощь"));
    help->setObjectName(QStringLiteral("MMHelp1"));
    help->menuAction()->setStatusTip(QStringLiteral("Help topics"));
    help->addAction(MakeAction("MMHelpAbout", QStringLiteral("&О программе"),
                               QStringLiteral("About|Displays program information, version number, and copyright"),
                               "about", &TSDIAppForm::DoAbout));
}

void TSDIAppForm::BuildToolBar()
{
    auto* toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setMovable(false);
    toolBar->setFloatable(false);
    toolBar->setIconSize(QSize(16, 16));
    toolBar->setFixedHeight(33);
    // Without this, a right-click on the bar would bring up the main window's menu that can hide
    // tool bars, leaving no way to show this one again.
    toolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, toolBar);
    toolBar->addWidget(MakeButton(toolBar, "ToolButtNewESet", QStringLiteral("Создать новую систему уравнений"), "new",
                                  &TSDIAppForm::DoNewESet));
    toolBar->addWidget(MakeButton(toolBar, "ToolButtLoadSet",
                                  QStringLiteral("Загрузить новую систему уравнений из файла"), "open",
                                  &TSDIAppForm::DoOpenESet));
    toolBar->addSeparator();
    toolBar->addWidget(MakeButton(toolBar, "ToolButtSavESet",
                                  QStringLiteral("Сохранить текущую систему уравнений в файл"), "save",
                                  &TSDIAppForm::DoSaveESet));
    toolBar->addSeparator();
    toolBar->addWidget(MakeButton(toolBar, "ToolButtRunSolve", QStringLiteral("Выполнить решение системы уравнений"),
                                  "solve", &TSDIAppForm::DoSolveESet));
    toolBar->addWidget(MakeButton(toolBar, "ToolButtRunSolveSteps",
                                  QStringLiteral("Решить систему по шагам с пояснениями в журнале"), "solve-steps",
                                  &TSDIAppForm::DoSolveESetSteps));
    toolBar->addSeparator();

    auto* indicators = new QFrame(toolBar);
    indicators->setObjectName(QStringLiteral("PanIndicators"));
    // 22 high; it takes the rest of the tool bar (582 wide in the drawn
    // window), and its progress bar gives way in a narrow one.
    indicators->setFixedHeight(22);
    // Expanding makes the panel take whatever width the buttons leave on the bar; inside it only
    // the progress bar stretches.
    indicators->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* layout = new QHBoxLayout(indicators);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(4);
    chBoxDebugOn_ = new QCheckBox(indicators);
    chBoxDebugOn_->setObjectName(QStringLiteral("ChBoxDebugOn"));
    SetHint(chBoxDebugOn_, QStringLiteral("Режим отладки"));
    // The check box only passes its state on to SetDebugMode; nothing in the window reads it back.
    connect(chBoxDebugOn_, &QCheckBox::toggled, this, [](bool on) { SetDebugMode(on); });
    // A FilledLabel is styled through the first SunkenText overload, and its width floor is raised
    // to fit the longest of the status texts in status_text::kAll.
    sTxtPrMsg_ = SunkenText(new FilledLabel(indicators), "STxtPrMsg", 150, 16, TextsOf(status_text::kAll));
    prBarRun_ = new QProgressBar(indicators);
    prBarRun_->setObjectName(QStringLiteral("PrBarRun"));
    prBarRun_->setMinimumWidth(120);
    prBarRun_->setFixedHeight(16);
    layout->addWidget(chBoxDebugOn_);
    layout->addWidget(sTxtPrMsg_);
    // Stretch 1 with a 120-pixel minimum: the progress bar takes the panel's spare width and
    // shrinks first, down to that minimum, when the window narrows.
    layout->addWidget(prBarRun_, 1);
    toolBar->addWidget(indicators);
}

// Four sunken texts, each fitted to every text of its own kind, sit to the left; the closing
// stretch takes the rest of the width, so they never spread out.
QWidget* TSDIAppForm::BuildDisplayTexts()
{
    auto* strip = new QWidget(this);
    auto* layout = new QHBoxLayout(strip);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    sTextShowVPCrd_ = SunkenText(strip, "STextShowVPCrd", 130, 19, TextsOf(CoordsTexts));
    sTextShowVPMod_ = SunkenText(strip, "STextShowVPMod", 130, 19, TextsOf(ModeTexts));
    sTextShowVPPrc_ = SunkenText(strip, "STextShowVPPrc", 101, 19, TextsOf(PrecisionTexts));
    sTextShowVPPG_ = SunkenText(strip, "STextShowVPPG", 101, 19, TextsOf(PhaseUnitTexts));
    for (QLabel* text : {sTextShowVPCrd_, sTextShowVPMod_, sTextShowVPPrc_, sTextShowVPPG_})
        layout->addWidget(text);
    layout->addStretch(1);
    return strip;
}

QWidget* TSDIAppForm::BuildESetPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TSheetESet"));
    // The page is a child of the window until addTab moves it into the page control, so without
    // this the widgets measured while it is built would see the window's 13-pixel font.
    page->setFont(ArialPixels(12));  // the page control's font, already while it is built
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);

    auto* strip = new QWidget(page);
    strip->setObjectName(QStringLiteral("Panel1"));
    strip->setFixedHeight(55);
    auto* stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(4, 2, 4, 2);
    QToolButton* params = MakeButton(strip, "SButtShowParm", QStringLiteral("Параметры просмотра данных"), "params",
                                     &TSDIAppForm::DoShowParams);
    params->setFixedSize(22, 22);
    sTextShowMSel_ = SunkenText(strip, "STextShowMSel", 130, 19, TextsOf(MatrixSelTexts));
    auto* texts = new QGridLayout;
    texts->setHorizontalSpacing(4);
    texts->setVerticalSpacing(2);
    auto* labelRe = new QLabel(QStringLiteral("Re"), strip);
    labelRe->setObjectName(QStringLiteral("LabelReMd"));
    auto* labelIm = new QLabel(QStringLiteral("Im"), strip);
    labelIm->setObjectName(QStringLiteral("LabelImPh"));
    // Room for the widest value written in full, with its sixteen decimals.
    const TComplex widest{kWidestFixedValue, kWidestFixedValue, 0, 0};
    sTextShowRM_ = SunkenText(strip, "STextShowRM", 240, 19, {QString::fromStdString(CellReText(widest))});
    sTextShowIP_ = SunkenText(strip, "STextShowIP", 242, 19, {QString::fromStdString(CellImText(widest))});
    texts->addWidget(labelRe, 0, 0);
    texts->addWidget(sTextShowRM_, 0, 1);
    texts->addWidget(labelIm, 1, 0);
    texts->addWidget(sTextShowIP_, 1, 1);

    auto* cross = new QGridLayout;
    cross->setSpacing(0);
    struct Jump {
        const char* name;
        const char* hint;
        const char* icon;
        GridJump target;
        int row, col;
    };
    // Row and column place each button in a 3 by 3 cross: first row at the top, first column on
    // the left, last edited cell in the centre, last column on the right and last row at the
    // bottom.
    const Jump jumps[] = {
        {"SButtToBegRow", "На первую строку", "go-first-row", GridJump::FirstRow, 0, 1},
        {"SButtToBegCol", "На первый столбец", "go-first-col", GridJump::FirstCol, 1, 0},
        {"SpeedButton1", "На последнюю отредактированную ячейку", "go-edited", GridJump::LastEditedCell, 1, 1},
        {"SButtToEndCol", "На последний столбец", "go-last-col", GridJump::LastCol, 1, 2},
        {"SButtToEndRow", "На последнюю строку", "go-last-row", GridJump::LastRow, 2, 1},
    };
    for (const Jump& jump : jumps) {
        QToolButton* button = MakeButton(strip, jump.name, QString::fromUtf8(jump.hint), jump.icon, nullptr);
        button->setFixedSize(17, 17);
        button->setIconSize(QSize(11, 11));
        // The target is copied out because the table is local to this method, and the lambda must
        // outlive it.
        const GridJump target = jump.target;
        // The click calls Run with a std::function, so a jump that fails is shown in an error box
        // like any other command.
        connect(button, &QToolButton::clicked, this, [this, target] { Run([this, target] { JumpInESetGrid(gridESET_, target); }); });
        cross->addWidget(button, jump.row, jump.col);
    }
    stripLayout->addWidget(params, 0, Qt::AlignVCenter);
    stripLayout->addWidget(sTextShowMSel_, 0, Qt::AlignVCenter);
    stripLayout->addSpacing(8);
    stripLayout->addLayout(texts);
    stripLayout->addSpacing(8);
    stripLayout->addLayout(cross);
    stripLayout->addStretch(1);
    pageLayout->addWidget(strip);

    auto* gridPanel = new QWidget(page);
    gridPanel->setObjectName(QStringLiteral("Panel2"));
    auto* gridLayout = new QVBoxLayout(gridPanel);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    // The view draws the window's own gridESET_, the grid the commands and EquationGrid() work on.
    gridESETView_ = new StringGridView(gridESET_, gridPanel);
    gridESETView_->setObjectName(QStringLiteral("GridESET"));
    gridESETView_->setFont(ArialPixels(12));
    gridLayout->addWidget(gridESETView_);
    pageLayout->addWidget(gridPanel, 1);

    QMenu* popup = AttachPopup(gridESETView_, "PopupMenuGridESET");
    // These two items are kept in fields because BindGridKeysAndMouse gives Enter, double-click
    // and Delete to the very same actions, and EnableCellCommands enables or disables them.
    QAction* edit = cellEditItem_ = popup->addAction(Icon("cell-edit"), QStringLiteral("Редактировать"));
    edit->setObjectName(QStringLiteral("PMESetCellEdit"));
    connect(edit, &QAction::triggered, this, [this] {
        Run([this] {
            // cellEdit_ stays null until SetDialogs is called, and until then editing does
            // nothing.
            if (cellEdit_)
                PMESetCellEditClick(*cellEdit_, gridESET_);
        });
    });
    QAction* clear = cellClearItem_ = popup->addAction(Icon("cell-clear"), QStringLiteral("Очистить"));
    clear->setObjectName(QStringLiteral("PMESetCellClear"));
    connect(clear, &QAction::triggered, this, [this] { Run([this] { ClearESetCell(gridESET_); }); });
    AddDisabledItem(popup, "PMESetCellToCalc", QStringLiteral("Вставить в регистр калькулятора"));
    AddDisabledItem(popup, "PMESetCellFromCalc", QStringLiteral("Взять из регистра калькулятора"));
    popup->addSeparator();
    AddCopyItem(*gridESETView_, *popup, "PMESetCellCopy");
    // Paste is offered only when CanPasteESetBlock allows it; the block is written into gridESET_,
    // and the Re and Im cell texts are passed along with it.
    AddPasteItem(*gridESETView_, *popup, "PMESetCellPaste", CanPasteESetBlock, [this] {
        Run([this] { PasteESetBlock(ClipboardText(), gridESET_, *cellReText_, *cellImText_); });
    });
    return page;
}

// The roots grid with its vectors strip sits on the left of a splitter, the diagram panel on its
// right.
QWidget* TSDIAppForm::BuildRootsPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TSheetESetRoots"));
    page->setFont(ArialPixels(12));  // the page control's font, already while it is built
    auto* pageLayout = new QHBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Horizontal, page);
    splitter->setObjectName(QStringLiteral("SplitterRoots"));
    // Neither side can be dragged down to nothing, so the grid and the diagram stay reachable.
    splitter->setChildrenCollapsible(false);
    pageLayout->addWidget(splitter);

    auto* left = new QWidget(splitter);
    left->setObjectName(QStringLiteral("PanRootsGrid"));
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    gridROOTView_ = new StringGridView(gridROOT_, left);
    gridROOTView_->setObjectName(QStringLiteral("GridROOT"));
    leftLayout->addWidget(gridROOTView_, 1);

    // The vectors strip is a plain row of widgets: a tool bar outside a main
    // window area would fold what does not fit into a button that cannot open.
    auto* controls = new QWidget(left);
    controls->setObjectName(QStringLiteral("PanVectorsControl"));
    auto* controlsLayout = new QHBoxLayout(controls);
    controlsLayout->setContentsMargins(0, 0, 0, 0);
    auto* vectorsBar = new QWidget(controls);
    vectorsBar->setObjectName(QStringLiteral("ToolBarVectors"));
    auto* barLayout = new QHBoxLayout(vectorsBar);
    barLayout->setContentsMargins(2, 3, 2, 3);
    barLayout->setSpacing(2);
    barLayout->addWidget(MakeButton(vectorsBar, "TBVectorsSave", QStringLiteral("Сохранить график корней в файл"),
                                    "save", &TSDIAppForm::DoSaveVectors));
    barLayout->addWidget(Separator(vectorsBar));
    barLayout->addWidget(MakeButton(vectorsBar, "TBVectorsClear", QStringLiteral("Очистить график"), "clear",
                                    &TSDIAppForm::DoClearVectors));
    barLayout->addWidget(Separator(vectorsBar));
    barLayout->addWidget(MakeButton(vectorsBar, "TBVectorsShow", QStringLiteral("Показать векторы"), "show",
                                    &TSDIAppForm::DoShowVectors));
    barLayout->addSpacing(2);
    cBoxVectSelect_ = new QComboBox(vectorsBar);
    cBoxVectSelect_->setObjectName(QStringLiteral("CBoxVectSelect"));
    SetHint(cBoxVectSelect_, QStringLiteral("Выбор отображения в форме векторов"));
    cBoxVectSelect_->addItems({QStringLiteral("Все корни"), QStringLiteral("Отмеченное")});
    // Index 0 shows all the roots and index 1 only the marked ones.
    cBoxVectSelect_->setCurrentIndex(0);
    FitComboWidth(*cBoxVectSelect_, 101);
    barLayout->addWidget(cBoxVectSelect_);
    auto* scaleLabel = new QLabel(QStringLiteral("   b[k] *  "), vectorsBar);
    scaleLabel->setObjectName(QStringLiteral("LabelYScale"));
    barLayout->addWidget(scaleLabel);
    cBoxYScale_ = new NumberComboBox(vectorsBar);
    cBoxYScale_->setObjectName(QStringLiteral("CBoxYScale"));
    SetHint(cBoxYScale_, QStringLiteral("Выбор масштаба для отображения свободных членов уравнений"));
    cBoxYScale_->addItems({QStringLiteral("100"), QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("0,1"),
                           QStringLiteral("0,01")});
    // The scale list runs from 100 down to 0,01, written with a decimal comma; index 2 makes 1 the
    // scale at start.
    cBoxYScale_->setCurrentIndex(2);
    FitComboWidth(*cBoxYScale_, 50);
    barLayout->addWidget(cBoxYScale_);
    barLayout->addStretch(1);
    controlsLayout->addWidget(vectorsBar);
    leftLayout->addWidget(controls);
    // The grid's column starts as drawn, or as wide as its strip needs.
    left->setMinimumWidth(std::max(kRootsColumnWidth, vectorsBar->minimumSizeHint().width()));

    // The diagram panel is a plain frame; CreateVectorsGraph builds the vectors graph inside it.
    panVectors_ = new QFrame(splitter);
    panVectors_->setObjectName(QStringLiteral("PanVectors"));
    panVectors_->setMinimumSize(200, 200);
    // The diagram is built on the panel before the window is laid out, at
    // the panel's design size, so the least window keeps room for its caption.
    panVectors_->resize(446, 430);
    // The graph is created here, after the resize above, so it is built at the panel's 446 by 430
    // design size.
    CreateVectorsGraph(panVectors_);
    splitter->addWidget(left);
    splitter->addWidget(panVectors_);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    // Stretch factors 0 and 1 send any extra width to the diagram; the grid's column starts at its
    // minimum, for instance 305 when its strip needs less.
    splitter->setSizes({left->minimumWidth(), 446});

    QMenu* popup = AttachPopup(gridROOTView_, "PopupMenuGridRoot");
    struct Mark {
        const char* name;
        const char* caption;
        RootMark column;
        bool marked;
    };
    // Each item sets or clears one mark column of the current row; unlike Space and double-click
    // in BindGridKeysAndMouse, they set a given state rather than toggle it.
    const Mark marks[] = {
        {"PM2SelectX", "Отметить корень X [ i ]", RootMark::Root, true},
        {"PM2DeSelectX", "Снять отметку корня", RootMark::Root, false},
        {"PM2SelectB", "Отметить св. член b [ k ]", RootMark::FreeTerm, true},
        {"PM2DeSelectB", "Снять отметку св. члена", RootMark::FreeTerm, false},
    };
    for (const Mark& mark : marks) {
        QAction* action = popup->addAction(QString::fromUtf8(mark.caption));
        action->setObjectName(mark.name);
        // Both fields are copied out because the lambda below outlives the local table.
        const RootMark column = mark.column;
        const bool marked = mark.marked;
        connect(action, &QAction::triggered, this,
                [this, column, marked] { Run([this, column, marked] { SetRootMark(gridROOT_, column, marked); }); });
    }
    AddDisabledItem(popup, "PM2CopyRootToCalc", QStringLiteral("Копировать корень в калькулятор"));
    popup->addSeparator();
    // Only the roots pop-up has no paste item: the roots grid offers copying alone.
    AddCopyItem(*gridROOTView_, *popup, "PM2Copy");
    return page;
}

QWidget* TSDIAppForm::BuildReportPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TSheetReport"));
    page->setFont(ArialPixels(12));  // the page control's font, already while it is built
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* controls = new QWidget(page);
    controls->setObjectName(QStringLiteral("PanReportControls"));
    // 41 pixels hold a 22-pixel button between the layout's 9-pixel left and right margins.
    controls->setFixedWidth(41);
    auto* controlsLayout = new QVBoxLayout(controls);
    controlsLayout->setContentsMargins(9, 6, 9, 6);
    QToolButton* clear = MakeButton(controls, "SButtNewReport", QStringLiteral("Очистить журнал"), "report-clear",
                                    &TSDIAppForm::DoClearReport);
    QToolButton* save = MakeButton(controls, "SButtSaveReport", QStringLiteral("Сохранить журнал в текстовый файл"),
                                   "report-save", &TSDIAppForm::DoSaveReport);
    for (QToolButton* button : {clear, save}) {
        button->setFixedSize(22, 22);
        controlsLayout->addWidget(button);
    }
    controlsLayout->addStretch(1);
    memoReport_ = new QPlainTextEdit(page);
    memoReport_->setObjectName(QStringLiteral("MemoReport"));
    // The journal cannot be typed into; BindGridKeysAndMouse also turns off its drops, so a file
    // dropped on it reaches the window.
    memoReport_->setReadOnly(true);
    // Lines are never wrapped; the scroll bars stay shown even when the text fits.
    memoReport_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memoReport_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memoReport_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(controls);
    layout->addWidget(memoReport_, 1);
    return page;
}
