#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/MessageBoxes.h"

namespace testing_support {

// Message boxes that record every box as (kind, text) and answer questions
// from one script of answers (No once the script is used up; a Cancel
// answers a Yes/No question with No). Installed for its lifetime.
class RecordingBoxes : public platform::MessageBoxes {
public:
    struct Box {
        platform::MsgKind kind;
        std::string text;
        bool question;
        bool operator==(const Box&) const = default;
    };

    RecordingBoxes();
    ~RecordingBoxes() override;
    RecordingBoxes(const RecordingBoxes&) = delete;
    RecordingBoxes& operator=(const RecordingBoxes&) = delete;

    void Show(platform::MsgKind kind, const std::string& text) override;
    bool Ask(platform::MsgKind kind, const std::string& text) override;
    platform::Answer AskYesNoCancel(platform::MsgKind kind, const std::string& text) override;

    void AnswerNext(bool yes) { answers_.push_back(yes ? platform::Answer::Yes : platform::Answer::No); }
    void AnswerNext(platform::Answer answer) { answers_.push_back(answer); }
    const std::vector<Box>& boxes() const { return boxes_; }
    std::vector<std::string> Texts() const;
    void Clear() { boxes_.clear(); }

private:
    std::vector<Box> boxes_;
    std::deque<platform::Answer> answers_;
};

}  // namespace testing_support
