/*
 * Test message boxes that install themselves for their lifetime, log every box, and answer
 * questions from a queue the test fills beforehand.
 */
#include "tests/support/RecordingBoxes.h"

namespace testing_support {

RecordingBoxes::RecordingBoxes() { platform::SetMessageBoxes(this); }

RecordingBoxes::~RecordingBoxes() { platform::SetMessageBoxes(nullptr); }

void RecordingBoxes::Show(platform::MsgKind kind, const std::string& text)
{
    boxes_.push_back({kind, text, false});
}

bool RecordingBoxes::Ask(platform::MsgKind kind, const std::string& text)
{
    // Goes through AskYesNoCancel, so the question is logged only once; a scripted Cancel becomes
    // false.
    return AskYesNoCancel(kind, text) == platform::Answer::Yes;
}

platform::Answer RecordingBoxes::AskYesNoCancel(platform::MsgKind kind, const std::string& text)
{
    boxes_.push_back({kind, text, true});
    if (answers_.empty())
        return platform::Answer::No;
    const platform::Answer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

std::vector<std::string> RecordingBoxes::Texts() const
{
    std::vector<std::string> texts;
    for (const auto& box : boxes_)
        texts.push_back(box.text);
    return texts;
}

}  // namespace testing_support
