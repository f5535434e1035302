#pragma once
// Where message boxes of the core operations go: the windows show a modal box, batch mode
// prints the text, tests record it.

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace zra {

// Inside a message a line break is line feed followed by carriage return.
inline constexpr std::string_view kLineBreak = "\n\r";

class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void Show(std::string_view text) = 0;
};

// Prints each message on its own line, its LF CR breaks as plain newlines.
class StreamSink final : public MessageSink {
public:
    explicit StreamSink(std::ostream& out) : out_(out) {}
    void Show(std::string_view text) override;

private:
    std::ostream& out_;
};

class RecordingSink final : public MessageSink {
public:
    void Show(std::string_view text) override { messages.emplace_back(text); }
    std::vector<std::string> messages;
};

// Passes messages on with a name in front: "walk.zra: short of image data".
class NamedSink final : public MessageSink {
public:
    NamedSink(std::string_view name, MessageSink& sink) : name_(name), sink_(sink) {}
    void Show(std::string_view text) override { sink_.Show(name_ + ": " + std::string(text)); }

private:
    std::string name_;
    MessageSink& sink_;
};

// Replaces each LF CR pair by a single LF.
std::string PlainLineBreaks(std::string_view text);

}  // namespace zra
