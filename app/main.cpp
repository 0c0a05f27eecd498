#include <QApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QTranslator>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "platform/MessageBoxes.h"
#include "platform/Regional.h"
#include "ui/About.h"
#include "ui/EditESetDialod.h"
#include "ui/IdleProbe.h"
#include "ui/NewESetDialog.h"
#include "ui/QtPlatform.h"
#include "ui/ShowCTRLDialog.h"
#include "ui/TSDIAppForm.h"

namespace {

bool HasDisplay()
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || (platform && *platform);
}

// The arguments after the program's name, as the bytes they came as: a file
// name that is not UTF-8 would not survive a trip through QString.
std::vector<std::string> ArgumentsOf(int argc, char* argv[])
{
    return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
}

// Prints what the arguments ask for instead of starting; the exit code, or
// -1 when the program is to start.
int AnswerCommandLine(const CommandLine& line)
{
    switch (line.Todo) {
    case CommandLine::Action::ShowUsage:
        std::fputs(line.Message.c_str(), stdout);
        return 0;
    case CommandLine::Action::Refuse:
        std::fputs(line.Message.c_str(), stderr);
        return 2;
    case CommandLine::Action::Run:
        break;
    }
    return -1;
}

}  // namespace

int main(int argc, char* argv[])
{
    // Asking for help needs no display.
    const CommandLine asked = ParseCommandLine(ArgumentsOf(argc, argv));
    if (asked.Todo == CommandLine::Action::ShowUsage)
        return AnswerCommandLine(asked);
    if (!HasDisplay()) {
        std::fprintf(stderr, "linsys: no graphical display (DISPLAY is not set); start it in a desktop session.\n");
        return 1;
    }
    // A write beyond a file-size limit must fail with an error, not end the program.
    std::signal(SIGXFSZ, SIG_IGN);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Linsys"));
    // The toolkit has taken its own options out of argv by now.
    const CommandLine line = ParseCommandLine(ArgumentsOf(argc, argv));
    if (const int code = AnswerCommandLine(line); code >= 0)
        return code;
    InstallIdleProbe(app);
    // Qt's own Russian texts for the standard buttons of message boxes and dialogs.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
    platform::LoadRegionalSettings();

    TSDIAppForm mainForm;
    QtMessageBoxes boxes(&mainForm);
    platform::SetMessageBoxes(&boxes);
    TAboutBox aboutBox(&mainForm);
    TESetEditForm cellEditForm(&mainForm);
    TNewESetForm newESetForm(&mainForm);
    TFormShowCTRL showCTRLForm(&mainForm);
    mainForm.SetDialogs(&aboutBox, &cellEditForm, &newESetForm, &showCTRLForm);

    mainForm.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, mainForm.size(),
                                             QGuiApplication::primaryScreen()->availableGeometry()));
    mainForm.show();
    // A file named on the command line opens as the Open command opens it,
    // once the window is up to show its messages.
    if (!line.File.empty())
        QTimer::singleShot(0, &mainForm,
                           [&mainForm, &line] { mainForm.OpenESetFile(line.File); });
    const int result = QApplication::exec();
    platform::SetMessageBoxes(nullptr);
    return result;
}
