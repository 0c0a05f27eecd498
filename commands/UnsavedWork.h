#pragma once

#include <functional>

#include "model/MAINDATA.h"

inline constexpr const char* kSaveChangesQuestion =
    "Система уравнений изменена и не сохранена. Сохранить изменения?";

// Asked by every command that would discard the current system (exit, New,
// Open). When the set has changed since it was created, loaded or saved, the
// user chooses: Yes saves it with Save, or with SaveAs when it belongs to no
// file yet, and goes on only when that saved it; No goes on without saving;
// Cancel stops the command. True when the command may go on.
bool MayDiscardESet(const TESetCTRL& ESet, const std::function<bool()>& Save, const std::function<bool()>& SaveAs);
