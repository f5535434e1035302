#pragma once
// The dialogs and message boxes the windows use, behind one interface so tests can answer them
// from a script instead of waiting for a person.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/messages.h"

class QWidget;

namespace zra {

struct FileDialogRequest {
    std::string title;
    // Pairs of description and patterns separated by '|', patterns separated by ';'
    // ("*.zra (zra,buf)|*.zra; *.buf|*.bmp|*.bmp").
    std::string filter;
    std::int32_t filterIndex = 1;  // 1-based
    std::string fileName;   // proposed, without a folder
    std::string directory;  // where the dialog starts
};

// The file chosen, and the filter entry selected when it was (1-based).
struct FileChoice {
    std::string path;
    std::int32_t filterIndex = 1;
};

// The answer to a question about unsaved work.
enum class Answer { Save, Discard, Cancel };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual std::optional<FileChoice> OpenFile(const FileDialogRequest& request) = 0;
    virtual std::optional<FileChoice> SaveFile(const FileDialogRequest& request) = 0;
    // Returns the chosen colour as red | green << 8 | blue << 16.
    virtual std::optional<std::uint32_t> PickColour(std::uint32_t initial) = 0;
    // A modal box with a message of the program ("Extracting 4 Frames Completed !").
    virtual void Message(std::string_view text) = 0;
    // The same with a warning's icon, for what was refused or could not be read ("short of image data").
    virtual void Warn(std::string_view text) = 0;
    // The application's error box for an error that ended a command.
    virtual void Error(std::string_view text) = 0;
    // A question about work that would be lost, with the buttons Save (when offerSave), Discard
    // and Cancel; closing the box is Cancel.
    virtual Answer Ask(std::string_view question, bool offerSave) = 0;
    // A question with a button for each choice and Cancel: the choice taken (0-based), nothing
    // for Cancel or a closed box.
    virtual std::optional<std::int32_t> Choose(std::string_view question, const std::vector<std::string>& choices) = 0;
    // The program's main window, which the boxes and dialogs belong to while no window is active;
    // null before it exists and once it is gone.
    virtual void SetMainWindow(QWidget* window) { (void)window; }
};

// Real dialogs on the screen.
class QtDialogs final : public Dialogs {
public:
    std::optional<FileChoice> OpenFile(const FileDialogRequest& request) override;
    std::optional<FileChoice> SaveFile(const FileDialogRequest& request) override;
    std::optional<std::uint32_t> PickColour(std::uint32_t initial) override;
    void Message(std::string_view text) override;
    void Warn(std::string_view text) override;
    void Error(std::string_view text) override;
    Answer Ask(std::string_view question, bool offerSave) override;
    std::optional<std::int32_t> Choose(std::string_view question, const std::vector<std::string>& choices) override;
    void SetMainWindow(QWidget* window) override { mainWindow_ = window; }

private:
    // The window the boxes are centred on: the window in use, else the main window. Right after a
    // box has closed, or before the window manager has activated the main window, none is active.
    QWidget* Owner() const;

    QWidget* mainWindow_ = nullptr;
};

// Answers from queues and records what was asked and shown.
class ScriptedDialogs final : public Dialogs {
public:
    std::optional<FileChoice> OpenFile(const FileDialogRequest& request) override;
    std::optional<FileChoice> SaveFile(const FileDialogRequest& request) override;
    std::optional<std::uint32_t> PickColour(std::uint32_t initial) override;
    void Message(std::string_view text) override { messages.emplace_back(text); }
    // Kept with the messages, in their order, and apart.
    void Warn(std::string_view text) override {
        messages.emplace_back(text);
        warnings.emplace_back(text);
    }
    void Error(std::string_view text) override { errors.emplace_back(text); }
    // Discard when no answer is queued.
    Answer Ask(std::string_view question, bool offerSave) override;
    // Cancel when no choice is queued.
    std::optional<std::int32_t> Choose(std::string_view question, const std::vector<std::string>& choices) override;

    std::deque<std::optional<std::string>> fileAnswers;  // an empty answer is a cancel
    std::deque<std::int32_t> filterAnswers;  // the filter chosen with a file; else the one proposed
    std::deque<Answer> answers;
    std::vector<std::string> questions;
    std::deque<std::optional<std::uint32_t>> colourAnswers;
    std::vector<std::uint32_t> colourRequests;  // the colour each colour dialog started with
    std::vector<FileDialogRequest> fileRequests;
    std::vector<std::string> messages;
    std::vector<std::string> warnings;
    std::vector<std::string> errors;
    std::deque<std::optional<std::int32_t>> choiceAnswers;
};

// Sends the core's messages, all of them about what could not be done, to the warning box.
class DialogSink final : public MessageSink {
public:
    explicit DialogSink(Dialogs& dialogs) : dialogs_(dialogs) {}
    void Show(std::string_view text) override { dialogs_.Warn(text); }

private:
    Dialogs& dialogs_;
};

// The filter in the form the Qt file dialogs take: "desc (patterns);;desc (patterns)".
std::string QtFilter(std::string_view filter);

}  // namespace zra
