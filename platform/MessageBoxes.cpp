/*
 * Forwards the core's message boxes and questions to the one MessageBoxes object installed through
 * SetMessageBoxes; until one is installed, nothing shows and every question gets No.
 */
#include "platform/MessageBoxes.h"

namespace platform {
namespace {

MessageBoxes* installedBoxes = nullptr;

}  // namespace

void SetMessageBoxes(MessageBoxes* boxes) { installedBoxes = boxes; }

void ShowMessageBox(MsgKind kind, const std::string& text)
{
    if (installedBoxes)
        installedBoxes->Show(kind, text);
}

bool AskYesNo(MsgKind kind, const std::string& text)
{
    return installedBoxes && installedBoxes->Ask(kind, text);
}

Answer AskYesNoCancel(MsgKind kind, const std::string& text)
{
    // With nothing installed this never returns Cancel, so callers go on as if the user had
    // declined.
    return installedBoxes ? installedBoxes->AskYesNoCancel(kind, text) : Answer::No;
}

}  // namespace platform
