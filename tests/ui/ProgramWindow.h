#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/About.h"
#include "ui/EditESetDialod.h"
#include "ui/NewESetDialog.h"
#include "ui/ShowCTRLDialog.h"
#include "ui/TSDIAppForm.h"

namespace testing_support {

// The program as its start-up builds it, the main window first and then the
// dialogs, shown on a fresh shared state with the random generator seeded
// for replay; everything goes again, dialogs first, when the object does.
class ProgramWindow {
public:
    explicit ProgramWindow(std::uint64_t seed);
    ~ProgramWindow();
    ProgramWindow(const ProgramWindow&) = delete;
    ProgramWindow& operator=(const ProgramWindow&) = delete;

    // Types the name into the shared file dialog that open shows, and accepts it.
    void ChooseFile(const char* dialogName, const std::string& name, const std::function<void()>& open);
    // New through its dialog: the size typed over, the random data box set
    // as asked, then OK. open shows the dialog; by default the menu item.
    void NewSystem(const char* rows, bool random, const std::function<void()>& open = {});
    // The display-parameters dialog, opened by its button on the data page:
    // each named combo box set to its item, then OK.
    void ShowParameters(const std::vector<std::pair<const char*, int>>& picks);
    // Activates the main window, as after a modal window closed, and waits
    // until it has the keyboard, so that a key pressed next reaches it.
    void ActivateMainWindow();
    // A key pressed on the widget once the window and then the widget have
    // the keyboard again.
    void Press(QWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers = {});

    QAction& Action(const char* name);
    // The journal's lines.
    std::vector<std::string> Journal();
    bool JournalHas(const std::string& line);

    std::unique_ptr<TSDIAppForm> form;
    std::unique_ptr<TAboutBox> about;
    std::unique_ptr<TESetEditForm> cellEdit;
    std::unique_ptr<TNewESetForm> newESet;
    std::unique_ptr<TFormShowCTRL> showCTRL;
};

}  // namespace testing_support
