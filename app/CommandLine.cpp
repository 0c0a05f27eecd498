/*
 * Turns the argument list into one action: show the usage text, refuse with a reason, or run with
 * at most one file. After a "--" every later word is taken as a file name, even one that begins
 * with a dash.
 */
#include "app/CommandLine.h"

namespace {

constexpr const char* kUsage =
    "Использование: linsys [ФАЙЛ.esm]\n"
    "Запускает программу решения систем линейных уравнений и открывает файл системы, если он назван.\n";

// A refusal starts with the program's name and the reason, then repeats the whole usage text.
CommandLine Refusal(const std::string& reason)
{
    return {CommandLine::Action::Refuse, {}, "linsys: " + reason + "\n" + kUsage};
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& Arguments)
{
    CommandLine result;
    bool optionsEnd = false;
    for (const std::string& argument : Arguments) {
        if (!optionsEnd && argument == "--") {
            optionsEnd = true;
        } else if (!optionsEnd && (argument == "--help" || argument == "-h")) {
            return {CommandLine::Action::ShowUsage, {}, kUsage};
        } else if (!optionsEnd && argument.size() > 1 && argument.front() == '-') {
            return Refusal("неизвестный параметр \"" + argument + "\"");
        } else if (argument.empty()) {
            return Refusal("пустое имя файла");
        } else if (!result.File.empty()) {
            return Refusal("можно открыть только один файл");
        } else {
            result.File = argument;
        }
    }
    return result;
}
