#pragma once
// The edit session: the one owner of what the editor works on (the document with its path and
// saved state, the sequences and points with their unsaved flags, the pen, the current frame, the
// composite preview's state, the frame strip and the marked palette entry) and of the one history
// of commands. Subscribers are told what changed; undo and redo live here. Plain C++, so tests
// drive it without a display.
//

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
#include "view/onion_skin.h"

namespace zra {

// The composite preview of a sequence's frame in the view, and what the sequence panel has chosen
// for it.
struct PreviewState {
    bool shown = false;
    std::int32_t sequence = -1;  // the rectangle chosen, -1: none
    std::int32_t action = -1;    // the action chosen, -1: none
    std::int32_t frame = -1;     // the sequence's frame shown (0 to 11), -1: none
    double extendFactor = 0;     // the weapon's extension; 0 or less: none
    bool showNeighbours = false;  // the items of the frames before and after drawn dimmed
};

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

    // The palette index the pen and the drawing tools paint with.
    std::int32_t Pen() const { return pen_; }
    void SetPen(std::int32_t index);
    // The frame the view shows and the pixel tools edit.
    std::int32_t CurrentFrame() const { return currentFrame_; }
    void SetCurrentFrame(std::int32_t frame);
    // Shows frame as the one chosen: told even when it is the current frame already, so that the
    // view leaves the preview for it and draws it afresh.
    void ShowFrame(std::int32_t frame);
    // Playback through the frames (or the preview's twelve): on or off, and the interval between
    // steps in milliseconds (0 or less: paused).
    bool Playing() const { return playing_; }
    void SetPlaying(bool playing);
    std::int32_t PlaybackInterval() const { return playbackInterval_; }
    void SetPlaybackInterval(std::int32_t milliseconds);
    // The frame playback showed last.
    std::int32_t PlayFrame() const { return playFrame_; }
    void SetPlayFrame(std::int32_t frame) { playFrame_ = frame; }
    // The composite preview; every change but the frame is told as kPreview (the frame shown is
    // the view's to say).
    const PreviewState& Preview() const { return preview_; }
    void SetPreviewShown(bool shown);
    void ChooseSequence(std::int32_t sequence);
    void ChooseAction(std::int32_t action);
    void SetPreviewFrame(std::int32_t frame) { preview_.frame = frame; }
    void SetExtendFactor(double factor) { preview_.extendFactor = factor; }
    void SetShowNeighbours(bool shown) { preview_.showNeighbours = shown; }
    // Whether the preview or playback shows other pictures than the frames: the frame commands
    // rest then.
    bool FramesBusy() const { return preview_.shown || playing_; }

    // The frames before and after shown under the current one in the view.
    const OnionSkin& Onion() const { return onion_; }
    void SetOnionSkin(const OnionSkin& skin);

    // The strip of frame pictures under the view.
    bool FrameStripShown() const { return frameStripShown_; }
    void SetFrameStripShown(bool shown);
    // The palette entry whose pixels the view marks over its faded frame; -1: none. Told even when
    // it is the entry marked already, so that the view shows the marks afresh; anything outside
    // 0 to 255 marks none. A new document starts without marks.
    std::int32_t MarkedEntry() const { return markedEntry_; }
    void MarkEntry(std::int32_t entry);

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
    std::int32_t pen_ = 0;
    std::int32_t currentFrame_ = 0;
    std::int32_t playFrame_ = 0;
    bool playing_ = false;
    std::int32_t playbackInterval_ = 200;
    PreviewState preview_;
    bool gridWanted_ = true;
    Selection selection_;
    OnionSkin onion_;
    bool frameStripShown_ = false;
    std::int32_t markedEntry_ = -1;
    std::size_t nextId_ = 1;
};

}  // namespace zra
