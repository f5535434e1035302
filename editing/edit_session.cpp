#include "editing/edit_session.h"

#include <algorithm>
#include <utility>

#include "sprite/names.h"

namespace zra {

std::size_t EditSession::Subscribe(Listener listener) {
    subscribers_.push_back({nextId_, std::move(listener)});
    return nextId_++;
}

void EditSession::Unsubscribe(std::size_t id) {
    std::erase_if(subscribers_, [id](const Subscriber& s) { return s.id == id; });
}

void EditSession::Notify(const Notice& notice) {
    // A listener may subscribe or unsubscribe others: it is told from a copy.
    const std::vector<Subscriber> now = subscribers_;
    for (const Subscriber& s : now) s.listener(notice);
}

bool EditSession::Record(std::unique_ptr<Command> command) {
    if (!command) return true;
    Notice notice = command->Changed();
    const bool kept = history.Push(std::move(command));
    notice.what |= Notice::kHistory;
    Notify(notice);
    return kept;
}

void EditSession::EndStroke() {
    if (!history.StrokeOpen()) return;
    const Command* stroke = history.EndStroke();
    Notice notice = stroke ? stroke->Changed() : Notice{};
    notice.what |= Notice::kHistory;
    Notify(notice);
}

const Command* EditSession::Undo() {
    EndStroke();
    const Command* command = history.Undo(model);
    if (!command) return nullptr;
    Notice notice = command->Changed();
    notice.what |= Notice::kHistory;
    Notify(notice);
    return command;
}

const Command* EditSession::Redo() {
    EndStroke();
    const Command* command = history.Redo(model);
    if (!command) return nullptr;
    Notice notice = command->Changed();
    notice.what |= Notice::kHistory;
    Notify(notice);
    return command;
}

void EditSession::MarkUnsaved() {
    history.MarkUnsaved();
    Notify({Notice::kHistory});
}

void EditSession::MarkSaved() {
    history.MarkSaved();
    Notify({Notice::kHistory});
}

void EditSession::SetTool(ToolKind tool) {
    if (tool == tool_) return;
    tool_ = tool;
    Notify({Notice::kTool});
}

void EditSession::SetGridWanted(bool wanted) {
    if (wanted == gridWanted_) return;
    gridWanted_ = wanted;
    Notify({Notice::kGrid});
}

void EditSession::DocumentReplaced() { Notify({Notice::kDocument | Notice::kHistory}); }

std::string EditSession::DocumentName() const {
    if (!documentPath.empty()) return std::string(FileNameOf(documentPath));
    return model.document.header.width > 0 ? "New ZRA" : std::string();
}

}  // namespace zra
