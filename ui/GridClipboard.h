#pragma once

#include <functional>
#include <string>

class QAction;
class QMenu;
class StringGridView;

// Copy and paste between the grids and the system clipboard.

// The clipboard's text, empty when it holds none.
std::string ClipboardText();

// The pop-up item "Копировать" with Ctrl+C, also active on the view itself:
// puts the selected range on the clipboard.
QAction* AddCopyItem(StringGridView& View, QMenu& Popup, const char* Name);

// The pop-up item "Вставить" with Ctrl+V, also active on the view itself,
// running Paste once the top-left cell of the selected range is current.
// The item is greyed while Available says pasting would do nothing; the key
// stays bound and the command then does nothing itself.
QAction* AddPasteItem(StringGridView& View, QMenu& Popup, const char* Name, const std::function<bool()>& Available,
                      const std::function<void()>& Paste);
