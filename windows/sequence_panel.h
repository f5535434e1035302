#pragma once
// The sequence panel on the right of the view window: the thumbnail row, and below it the
// collapsible sections (rectangle editor, action list with its four angle boxes, weapon and
// shield editor with the frame strip), at most one of them open. The view window owns it; it
// holds what the sections share (the selection and the cut-out frames) and works on the
// editor's shared sequence data.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "sequence/sequence_set.h"
#include "sequence/thumbnails.h"
#include "windows/panel_widgets.h"

class QGroupBox;

namespace zra {

class ActionEditor;
class AttachmentEditor;
class PanelHost;
class RectangleEditor;
class ThumbnailRow;
class ViewWindow;

// The sections, numbered as their headers are.
enum PanelSection : int { kRectangleSection = 1, kActionSection = 2, kAttachmentSection = 3 };

class SequencePanel {
public:
    SequencePanel(PanelHost& host, ViewWindow& view, QWidget* parent);
    ~SequencePanel();
    SequencePanel(const SequencePanel&) = delete;
    SequencePanel& operator=(const SequencePanel&) = delete;

    // What the panel has chosen, kept by the session: the rectangle, the action, and the
    // sequence's frame of the preview and the point editor.
    std::int32_t SelectedSequence() const;
    std::int32_t SelectedAction() const;
    std::int32_t SelectedFrame() const;
    SequenceFrameSet sequenceFrames;

    ThumbnailRow& Thumbnails() { return *thumbnails_; }
    RectangleEditor& Rectangles() { return *rectangles_; }
    ActionEditor& Actions() { return *actions_; }
    AttachmentEditor& Attachments() { return *attachments_; }

    // Places the thumbnail row and the sections in the panel's present width, down to bottom.
    void PlaceSections(int bottom);
    // Opens a closed section and closes the others, or closes an open one.
    void ToggleSection(int section);
    bool SectionOpen(int section) const;
    const CollapsibleSection& Section(int section) const;

    // Selects sequence n, or none when it is not in use, and shows it in the open section.
    void SelectSequence(std::int32_t n);
    // Cuts out the twelve frames of a sequence in use into sequenceFrames; any other n clears
    // the frame strip.
    void ShowSequenceFrames(std::int32_t n);
    // After a colour change while the preview is shown: the frames cut out again and the
    // composite redrawn in the new colours, the edits left as they are.
    void RefreshPreview();
    // What opening a file or a new document does: no sequences, actions or selection.
    void ResetSequencePanel();

    // Only a sequence in use (0 .. sequenceCount - 1) has placements to show or store; any other
    // selection counts as none.
    bool SequenceInUse(std::int32_t n) const { return InUse(n) != nullptr; }
    // Sequence n when it is in use, else null.
    SequenceRect* InUse(std::int32_t n) const;
    // Draws sequence n into a box of the panel, with the caption when the box shows one.
    void ShowSequenceInBox(PanelPicture& picture, QGroupBox& box, std::int32_t n, const QString& caption);

private:
    QFrame* AddSection(QWidget* parent, int openHeight, bool fillsRest, const QString& caption);
    void SetSectionState(CollapsibleSection& section);
    // Cuts out sequence n into sequenceFrames when it is in use and, while the preview is shown,
    // composes SelectedFrame again. Returns n, or -1 when nothing was cut out.
    std::int32_t CutOutFrames(std::int32_t n);
    // Pixels or colours changed: the thumbnails, angle boxes and frame strip drawn again.
    void ShowNewPixels();

    PanelHost& host_;
    ViewWindow& view_;
    QWidget* parent_;
    std::size_t subscription_ = 0;  // to the session's notices
    int bottom_ = 0;  // where the last section may reach down to
    std::vector<CollapsibleSection> sections_;
    std::unique_ptr<ThumbnailRow> thumbnails_;
    std::unique_ptr<RectangleEditor> rectangles_;
    std::unique_ptr<ActionEditor> actions_;
    std::unique_ptr<AttachmentEditor> attachments_;
};

}  // namespace zra
