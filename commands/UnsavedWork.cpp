/*
 * Lets a command discard the set. An unmodified set passes without asking. Yes goes on only when
 * the chosen save call returns true.
 */
#include "commands/UnsavedWork.h"

#include "platform/MessageBoxes.h"

bool MayDiscardESet(const TESetCTRL& ESet, const std::function<bool()>& Save, const std::function<bool()>& SaveAs)
{
    if (!ESet.Modified)
        return true;
    switch (platform::AskYesNoCancel(platform::MsgKind::Confirmation, kSaveChangesQuestion)) {
    case platform::Answer::Yes:
        return ESet.FileName.empty() ? SaveAs() : Save();
    case platform::Answer::No:
        return true;
    case platform::Answer::Cancel:
        break;
    }
    return false;
}
