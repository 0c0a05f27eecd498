#pragma once

#include <string>
#include <vector>

// What the program is asked to do by its arguments, the toolkit's own
// options already taken out. The one argument it knows is a file to open, as
// a desktop passes it when an ".esm" file is opened with the program.
struct CommandLine {
    enum class Action {
        Run,        // start, and open File when it is not empty
        ShowUsage,  // print Message and end
        Refuse,     // print Message as an error and end
    };
    Action Todo = Action::Run;
    std::string File;
    std::string Message;
};

// Arguments without the program's name.
CommandLine ParseCommandLine(const std::vector<std::string>& Arguments);
