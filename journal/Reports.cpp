/*
 * Keeps the operation journal in the memo given to InitReport, and each report function does
 * nothing while no memo is set. Lines are appended as they come and flushed at init, at each
 * section end and before any message box. Debug lines appear only in debug mode, and so do boxes
 * for errors reported without one. SaveReportToFile writes the journal to a text file and records
 * the outcome in the journal itself.
 */
#include "journal/Reports.h"

#include "journal/Windows1251.h"
#include "platform/FileNames.h"
#include "platform/Memo.h"
#include "platform/MessageBoxes.h"
#include "platform/Regional.h"
#include "platform/ReplacingFile.h"

namespace {

platform::Memo* journal = nullptr;
bool debugMode = false;

std::string TimeStamp() { return platform::LongTimeText(platform::Now()); }

std::string DateTimeStamp()
{
    const std::time_t now = platform::Now();
    return platform::ShortDateText(now) + " " + platform::LongTimeText(now);
}

void Append(const std::string& text) { journal->Add(text); }

// The journal shows what it holds before a box covers the window and when a
// section closes.
void FlushAndShowBox(platform::MsgKind kind, const std::string& text)
{
    journal->Flush();
    platform::ShowMessageBox(kind, text);
}

// Writes every journal line with CR LF in Windows-1251; false on any failure.
bool WriteJournal(const std::string& name)
{
    // Writing stops at the first failed write and then never reaches Commit.
    platform::ReplacingFile file(name);
    for (const auto& line : journal->Lines())
        if (!file.Write(ToWindows1251(line)) || !file.Write("\r\n"))
            return false;
    return file.Commit();
}

}  // namespace

bool DebugMode() { return debugMode; }

void SetDebugMode(bool On) { debugMode = On; }

void InitReport(platform::Memo* Memo)
{
    journal = Memo;
    if (!journal)
        return;
    journal->Clear();
    Append("ЖУРНАЛ ОПЕРАЦИЙ.");
    Append("Журнал начат : " + DateTimeStamp());
    journal->Flush();
}

void ReportBlankLine()
{
    if (journal)
        Append("");
}

void ReportSeparator(const std::string& Pattern, std::uint8_t Count)
{
    if (!journal)
        return;
    // ReportSeparator("-", 100) gives " >>> ", the time, a space and 100 dashes; Count is at most
    // 255.
    std::string line = " >>> " + TimeStamp() + " ";
    for (int i = 0; i < Count; ++i)
        line += Pattern;
    Append(line);
}

void ReportBegin(const std::string& Text)
{
    if (!journal)
        return;
    Append(" ");
    ReportSeparator("-", 100);
    Append(Text);
}

void ReportEnd(const std::string& Text)
{
    if (!journal)
        return;
    Append(Text);
    ReportSeparator("-", 100);
    journal->Flush();
}

void ReportDebug(const std::string& Text)
{
    if (journal && debugMode)
        Append(" *** DEBUG *** " + TimeStamp() + " *** : " + Text);
}

void ReportMessage(bool ShowBox, bool AsWarning, const std::string& Text)
{
    if (!journal)
        return;
    Append(Text);
    if (ShowBox)
        FlushAndShowBox(AsWarning ? platform::MsgKind::Warning : platform::MsgKind::Information, Text);
}

void ReportError(bool ShowBox, bool AsWarning, const std::string& Text)
{
    if (!journal)
        return;
    Append(Text);
    // When no box is asked for, debug mode still shows the error in an information box marked
    // DEBUG.
    if (ShowBox)
        FlushAndShowBox(AsWarning ? platform::MsgKind::Warning : platform::MsgKind::Error, Text);
    else if (debugMode)
        FlushAndShowBox(platform::MsgKind::Information, " *** DEBUG *** \t" + Text);
}

void SaveReportToFile(const std::string& FileName)
{
    if (!journal)
        return;
    // A name that is empty after TrimName saves nothing. Otherwise the name gets the .txt
    // extension, and an existing file is overwritten only after the user agrees.
    std::string name = platform::TrimName(FileName);
    if (name.empty())
        return;
    name = platform::WithExtension(name, ".txt");
    const std::string shortName = platform::ExtractFileName(name);
    if (platform::FileExists(name)
        && !platform::AskYesNo(platform::MsgKind::Warning,
                               "ФАЙЛ: " + shortName + "\r\nУЖЕ СУЩЕСТВУЕТ\r\nПЕРЕЗАПИСАТЬ ЭТОТ ФАЙЛ ?"))
        return;
    // The start line is appended before the write, so the saved file holds it but not the result
    // and end lines that follow.
    ReportBegin(" НАЧАТО СОХРАНЕНИЕ ЖУРНАЛА ");
    bool written = false;
    try {
        written = WriteJournal(name);
    } catch (...) {
        written = false;  // a failure of the write goes no further than its message
    }
    if (written)
        ReportMessage(true, false, " ЖУРНАЛ УСПЕШНО СОХРАНЕН В ФАЙЛ " + shortName);
    else
        ReportError(true, false, " НЕРАСПОЗНАННАЯ ОШИБКА ПРИ ЗАПИСИ ЖУРНАЛА В ФАЙЛ " + shortName);
    ReportEnd(" СОХРАНЕНИЕ ЖУРНАЛА ЗАВЕРШЕНО ");
}
