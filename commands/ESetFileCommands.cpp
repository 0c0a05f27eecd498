/*
 * Loads and saves the current system in ".esm" files, keeping ESet's FileName, ShortName and
 * Modified in step with the disk and writing each outcome to the report journal. Every typed name
 * is passed through ESetFileName, which trims it and applies the ".esm" extension. SaveESet reuses
 * the name left by a successful load or SaveESetAs, and refuses when there is none.
 */
#include "commands/ESetFileCommands.h"

#include "files/ESetFile.h"
#include "grids/ESetGridService.h"
#include "journal/Reports.h"
#include "model/ESetArrayService.h"
#include "platform/FileNames.h"
#include "platform/MessageBoxes.h"

namespace {

constexpr const char* kSaveBegin = " НАЧАЛО СОХРАНЕНИЯ СИСТЕМЫ УРАВНЕНИЙ В ФАЙЛ ";
constexpr const char* kSaveEnd = " КОНЕЦ СОХРАНЕНИЯ СИСТЕМЫ УРАВНЕНИЙ ";

std::string ESetFileName(const std::string& typed) { return platform::WithExtension(platform::TrimName(typed), ".esm"); }

}  // namespace

bool LoadESet(const std::string& FileName, TESetCTRL& ESet, TShowCTRL Settings, platform::StringGrid& EquationGrid,
              platform::StringGrid& RootGrid)
{
    const std::string name = ESetFileName(FileName);
    if (!platform::FileExists(name))
        return false;
    bool loaded = LoadESetFromFile(name, ESet, ESetUFCB);
    ESet.Modified = false;  // the file's system, or the minimal one in place of a damaged file
    if (loaded) {
        ESet.FileName = name;
        ESet.ShortName = platform::ExtractFileName(name);
        ReportMessage(true, false, " УСПЕШНО ЗАГРУЖЕН ФАЙЛ : " + platform::UpperCaseAscii(ESet.ShortName));
    } else {
        ReportError(true, false, " БУДЕТ СОЗДАНА НОВАЯ МИНИМАЛЬНАЯ СИСТЕМА УРАВНЕНИЙ");
        // The name is forgotten, so SaveESet cannot write the minimal system over the damaged
        // file; it refuses until Save As succeeds.
        ESet.FileName.clear();
        ESet.ShortName.clear();
        InitESetArrays(ESet, 2);
    }
    // MatrixSelect 1 marks the equation grid as showing the source matrix, which CanEditESetCell
    // requires before any cell edit.
    if (InitESetAndRootGrid(ESet, EquationGrid, RootGrid)) {
        ShowESetToGrid(ESet.A, Settings, EquationGrid);
        MatrixSelect = 1;
    }
    return loaded;
}

bool SaveESetAs(const std::string& FileName, TESetCTRL& ESet)
{
    const std::string trimmed = platform::TrimName(FileName);
    if (trimmed.empty())
        return false;
    ReportBegin(kSaveBegin);
    const std::string name = ESetFileName(trimmed);
    const std::string shortName = platform::ExtractFileName(name);
    bool saved = false;
    if (!platform::FileExists(name)
        || platform::AskYesNo(platform::MsgKind::Warning,
                              "ФАЙЛ: " + shortName + "\r\nУЖЕ СУЩЕСТВУЕТ\r\nПЕРЕЗАПИСАТЬ ЭТОТ ФАЙЛ ?")) {
        // Both names are dropped before writing. If the write fails, no name is remembered at all,
        // and SaveESet refuses until a Save As succeeds.
        ESet.FileName.clear();
        ESet.ShortName.clear();
        saved = SaveESetToFile(name, ESet, ESetUFCB);
        if (saved) {
            ESet.FileName = name;
            ESet.ShortName = shortName;
            ESet.Modified = false;
            ReportMessage(true, false, " УСПЕШНО СОХРАНЕН ФАЙЛ : " + platform::UpperCaseAscii(shortName));
        }
    }
    ReportEnd(kSaveEnd);
    return saved;
}

bool SaveESet(TESetCTRL& ESet)
{
    if (ESet.FileName.empty() || ESet.ShortName.empty()) {
        platform::ShowMessageBox(platform::MsgKind::Warning,
                                 "СИСТЕМА УРАВНЕНИЙ ЕЩЕ НЕ СОХРАНЯЛАСЬ!\r\nВЫПОЛНИТЕ : Файлы \\ Сохранить как ...");
        return false;
    }
    ReportBegin(kSaveBegin);
    bool saved = false;
    // A remembered file that has since disappeared is not recreated here; the user is sent to Save
    // As instead.
    if (!platform::FileExists(ESet.FileName)) {
        ReportError(true, false, " ОШИБКА. УТЕРЯНА СВЯЗЬ С ФАЙЛОМ СОХРАНЕНИЯ\r\nВЫПОЛНИТЕ : Файлы \\ Сохранить как ...");
    } else if (SaveESetToFile(ESet.FileName, ESet, ESetUFCB)) {
        saved = true;
        ESet.Modified = false;
        ReportMessage(true, false, " УСПЕШНО СОХРАНЕН ФАЙЛ : " + platform::UpperCaseAscii(ESet.ShortName));
    }
    ReportEnd(kSaveEnd);
    return saved;
}
