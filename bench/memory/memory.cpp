// The peak resident size of the program after a new random system of 1000
// equations, its solve, and both grids shown, on the real main window
// (offscreen unless QT_QPA_PLATFORM says otherwise); then the resident size
// after a lesson of many sizes: 13 News from 1000 down to 700 equations, and
// 100 News of random sizes from 2 to 1000, each shown in the grid.

#include <QApplication>
#include <QTabWidget>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "commands/NewESet.h"
#include "model/MAINDATA.h"
#include "ui/TSDIAppForm.h"

namespace {

// A field of /proc/self/status given in kB ("VmHWM:", "VmRSS:"), in megabytes.
double StatusMegabytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with(field))
            return std::stod(line.substr(field.size())) / 1024.0;
    return -1;
}

// The peak and the current resident memory.
double PeakResidentMegabytes() { return StatusMegabytes("VmHWM:"); }
double ResidentMegabytes() { return StatusMegabytes("VmRSS:"); }

void ShowPage(TSDIAppForm& form, int page)
{
    form.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(page);
    QApplication::processEvents();
    form.grab();
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");  // the figure is printed with a point
    TSDIAppForm form;
    form.show();
    QApplication::processEvents();
    std::printf("  after start: peak %.1f MB\n", PeakResidentMegabytes());

    ESet.MaxReCoeff = ESet.MaxImCoeff = 1;
    ESet.MaxReRoots = ESet.MaxImRoots = 10;
    NewESetCTRL = TNewESetCTRL{1000, 1001, true};
    NewESet(ESet, NewESetCTRL, form.EquationGrid(), form.RootGrid(), ShowCTRL);
    ShowPage(form, 0);
    std::printf("  after new: peak %.1f MB\n", PeakResidentMegabytes());

    const auto solveStart = std::chrono::steady_clock::now();
    form.DoSolveESet();  // no message boxes are installed, so none is shown
    ShowPage(form, 1);
    std::printf("  the solve command with the roots grid and table shown: %.3f s\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - solveStart).count());
    ShowPage(form, 2);
    std::printf("memory N=1000: peak %.1f MB\n", PeakResidentMegabytes());

    const auto newSystem = [&](int n) {
        NewESetCTRL = TNewESetCTRL{n, n + 1, true};
        NewESet(ESet, NewESetCTRL, form.EquationGrid(), form.RootGrid(), ShowCTRL);
        ShowPage(form, 0);
    };
    for (int n = 1000; n >= 700; n -= 25)
        newSystem(n);
    std::printf("memory after 13 sizes from 1000 to 700: resident %.1f MB\n", ResidentMegabytes());
    std::mt19937 random(13);
    std::uniform_int_distribution<int> size(2, 1000);
    for (int k = 0; k < 100; ++k)
        newSystem(size(random));
    std::printf("memory after 100 random sizes from 2 to 1000: resident %.1f MB (peak %.1f MB)\n",
                ResidentMegabytes(), PeakResidentMegabytes());
    return 0;
}
