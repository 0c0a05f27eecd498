/*
 * Runs the step-by-step solution by handing RunSolveESet a callback that writes the step lines
 * just before the roots table. The result is whether any step line was written, not RunSolveESet's
 * verdict. Systems above kMaxStepsEquations are refused first.
 */
#include "commands/SolveStepsCommand.h"

#include "commands/SolveCommand.h"
#include "journal/Reports.h"
#include "teaching/StepsReport.h"

bool FitsSolveSteps(const TESetCTRL& ESet) { return ESet.A.size() <= kMaxStepsEquations; }

bool RunSolveESetSteps(TESetCTRL ESet, TShowCTRL Settings, platform::StringGrid& RootGrid)
{
    if (!FitsSolveSteps(ESet)) {
        ReportError(true, true, kTooManyForStepsText);
        return false;
    }
    bool written = false;
    RunSolveESet(ESet, Settings, RootGrid, [&](const TESetCTRL& solved) {
        const auto lines = StepsReportLines(solved, Settings);
        for (const std::string& line : lines)
            ReportMessage(false, false, line);
        written = !lines.empty();
    });
    return written;
}
