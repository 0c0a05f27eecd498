/*
 * Checks ParseCommandLine against a table of argument lists. A lone file name is run, including
 * "-" and a dash-led name placed after "--". A help option anywhere shows the usage text. An
 * unknown option, two files or an empty name is refused. Each case checks the action, the file and
 * a fragment of the message; a refusal's message must also start with the program prefix and
 * contain the usage text.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

using Action = CommandLine::Action;

TEST(CommandLineTest, OneFileOpensAndEverythingElseIsAnsweredInWords)
{
    const struct {
        std::vector<std::string> arguments;
        Action todo;
        std::string file;
        std::string says;  // part of the message; none at all when empty
    } cases[] = {
        {{}, Action::Run, "", ""},
        {{"/home/student/система.esm"}, Action::Run, "/home/student/система.esm", ""},
        {{"data"}, Action::Run, "data", ""},
        {{"--", "-dash.esm"}, Action::Run, "-dash.esm", ""},
        {{"-"}, Action::Run, "-", ""},
        {{"--help"}, Action::ShowUsage, "", "Использование: linsys [ФАЙЛ.esm]"},
        {{"a.esm", "-h"}, Action::ShowUsage, "", "Использование"},
        {{"--version"}, Action::Refuse, "", "неизвестный параметр \"--version\""},
        {{"-x", "a.esm"}, Action::Refuse, "", "неизвестный параметр \"-x\""},
        {{"a.esm", "b.esm"}, Action::Refuse, "", "можно открыть только один файл"},
        {{""}, Action::Refuse, "", "пустое имя файла"},
        {{"--", "--help"}, Action::Run, "--help", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const CommandLine line = ParseCommandLine(c.arguments);
        EXPECT_EQ(line.Todo, c.todo);
        EXPECT_EQ(line.File, c.file);
        // An empty expectation requires no message at all, not merely any message.
        if (c.says.empty())
            EXPECT_EQ(line.Message, "");
        else
            EXPECT_NE(line.Message.find(c.says), std::string::npos) << line.Message;
        if (c.todo == Action::Refuse) {
            EXPECT_TRUE(line.Message.starts_with("linsys: "));
            EXPECT_NE(line.Message.find("Использование"), std::string::npos);
        }
    }
}

}  // namespace
