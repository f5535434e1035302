#pragma once
// The edit session: the one owner of what the editor works on (the document with its path and
// saved state, the sequences and points with their unsaved flags, the pen, the current frame, the
// composite preview's state) and of the one history of commands. Subscribers are told what
// changed; undo and redo live here. Plain C++, so tests drive it without a display.
//
// REFACTOR: the windows still change `model` and the fields directly in places and refresh by
// hand after; those changes are to become commands and setters that notify.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editing/command_history.h"
#include "editing/edit_model.h"
#include "editing/notice.h"
#include "editing/selection.h"
#include "editing/tool_kind.h"

namespace zra {

class EditSession {
public:
    using Listener = std::function<void(const Notice&)>;

    EditModel model;
    CommandHistory history;
    // The file the document came from or was last saved to; empty for a new document.
    std::string documentPath;
    // A document loaded with damage is saved under a name the user chooses, so that the damaged
    // original is never overwritten unasked.
    bool saveAsFirst = false;

    ToolKind Tool() const { return tool_; }
    void SetTool(ToolKind tool);
    // Whether the zoomed view draws its grid.
    bool GridWanted() const { return gridWanted_; }
    void SetGridWanted(bool wanted);

    // The selection and its floating piece (see selection_edit.h for what is done with them).
    const Selection& CurrentSelection() const { return selection_; }
    void SetSelection(Selection selection);

    // Subscribers are told in the order they subscribed. The id undoes a subscription.
    std::size_t Subscribe(Listener listener);
    void Unsubscribe(std::size_t id);
    void Notify(const Notice& notice);

    // A command whose change is in the model already: recorded, and its change told together with
    // the history's. Returns false when it did not fit the history's budget: the history is empty
    // then, and the change cannot be undone.
    bool Record(std::unique_ptr<Command> command);
    // The pen stroke under way, ended: recorded when it changed anything.
    void EndStroke();
    // The newest command taken back, or the last one undone put back; null when there is none.
    // Its change and the history's are told.
    const Command* Undo();
    const Command* Redo();

    // The model changed in a way no command holds (a frame import too large for the history, the
    // extra info): the title shows a change until the next save.
    void MarkUnsaved();
    // After a save, or a new document that nothing was done to.
    void MarkSaved();
    // The document was replaced whole (opened, made new): subscribers show it anew.
    void DocumentReplaced();
    // Whether the document differs from its file (or from what it was made as).
    bool DocumentChanged() const { return !history.AtSaved(); }
    // The document's name as titles show it: its file's name, "New ZRA", or "" with no document.
    std::string DocumentName() const;

private:
    // Tells what command changed (nothing but the history without one) and the history's change.
    void TellStep(const Command* command);

    struct Subscriber {
        std::size_t id;
        Listener listener;
    };
    std::vector<Subscriber> subscribers_;
    ToolKind tool_ = ToolKind::Zoom;
    bool gridWanted_ = true;
    Selection selection_;
    std::size_t nextId_ = 1;
};

}  // namespace zra
