// The composite preview in the view window and the playback timer.
#include <algorithm>
#include <exception>

#include "editing/point_handles.h"
#include "qt/widgets.h"
#include "sequence/composite.h"
#include "sequence/overlay.h"
#include "sequence/playback.h"
#include "windows/attachment_editor.h"
#include "windows/editor.h"
#include "windows/sequence_panel.h"
#include "windows/view_window.h"

namespace zra {

void ViewWindow::ComposeSelected(std::int32_t frame) {
    EditorState& s = editor_.state;
    const SequencePanel& p = *panel_;
    const std::int32_t seq = p.SelectedSequence();
    heldFrame_ = -1;  // the picture holds the composite whole
    ComposeFrame(s.viewBitmap, p.sequenceFrames[static_cast<std::size_t>(frame)], handles_->Shown(seq, frame),
                 s.session.Preview().extendFactor);
    if (!s.session.Preview().showNeighbours || PlaybackOn()) return;
    // The sequence loops, so frame 0's previous frame is frame 11.
    const auto neighbour = [&](std::int32_t step) {
        return handles_->Shown(seq, (frame + step + kAttachmentFrames) % kAttachmentFrames);
    };
    DrawNeighbours(s.viewBitmap, neighbour(-1), neighbour(1), s.session.Preview().extendFactor);
}

std::vector<Bitmap24> ViewWindow::CompositeFrames() const {
    const EditorState& s = editor_.state;
    const SequencePanel& p = *panel_;
    std::vector<Bitmap24> frames;
    // The frames playback shows: a sheet of fewer than twelve frames has no more composites.
    for (const std::int32_t k :
         PlaybackRound(s.document.header.frameCount, true, p.SequenceInUse(p.SelectedSequence()))) {
        ComposeFrame(frames.emplace_back(), p.sequenceFrames[static_cast<std::size_t>(k)],
                     AttachmentsOf(s.sequences, s.attachments, p.SelectedSequence(), k),
                     s.session.Preview().extendFactor);
    }
    return frames;
}

void ViewWindow::ShowCompositeFrame(std::int32_t frame) {
    const SequencePanel& p = *panel_;
    if (frame < 0 || frame >= kAttachmentFrames || !p.SequenceInUse(p.SelectedSequence())) return;
    EditorState& s = editor_.state;
    editor_.Guarded([&] {
        ComposeSelected(frame);
        s.view.viewWidth = s.viewBitmap.width();
        s.view.viewHeight = s.viewBitmap.height();
        SetZoom(s.view.zoomFactor);
        RedrawView();
    });
}

void ViewWindow::PlayNextFrame() {
    EditorState& s = editor_.state;
    const SequencePanel& p = *panel_;
    const auto sequenceSelected = [&] { return p.SequenceInUse(p.SelectedSequence()); };
    s.session.SetPlayFrame(NextPlaybackStep(s.session.PlayFrame(), s.document.header.frameCount,
                                            s.session.Preview().shown, sequenceSelected())
                               .playFrame);
    ProcessWaitingMessages();
    // The events just handled may have changed the sheet, the selection or the preview.
    switch (PlaybackShowsAt(s.session.PlayFrame(), s.document.header.frameCount, s.session.Preview().shown,
                            sequenceSelected())) {
        case PlaybackShows::Nothing: return;
        case PlaybackShows::PlainFrame:
            RenderFrame(s.viewBitmap, s.session.PlayFrame(), false);
            DrawSequenceRects(s.viewBitmap, s.sequences, s.sequences.sequenceCount);
            // The pixel tools work on the frame the view shows, also once playback stops; it is
            // drawn already.
            steppingPlayback_ = true;
            s.session.SetCurrentFrame(s.session.PlayFrame());
            steppingPlayback_ = false;
            break;
        case PlaybackShows::Composite: {
            bool drawn = false;
            editor_.Guarded([&] {
                try {
                    ComposeSelected(s.session.PlayFrame());
                    drawn = true;
                } catch (const std::exception&) {
                    StopPlayback();  // before the error box, so it is said once
                    throw;
                }
            });
            if (!drawn) return;
            break;
        }
    }
    RedrawView();
}

bool ViewWindow::PlaybackOn() const { return ui_.playbackTimer->Enabled(); }

void ViewWindow::StartPlayback() {
    EditorState& s = editor_.state;
    // Playback goes on from the frame shown.
    s.session.SetPlayFrame(s.session.Preview().shown ? std::max(panel_->SelectedFrame(), 0) : s.session.CurrentFrame());
    ui_.playbackTimer->SetEnabled(true);
    s.session.SetPlaying(true);
    if (isVisible()) raise();
}

void ViewWindow::StopPlayback() {
    const bool wasOn = PlaybackOn();
    ui_.playbackTimer->SetEnabled(false);
    // The strip's selection follows the composite shown last, so OK stores into that frame.
    EditorState& s = editor_.state;
    if (wasOn && s.session.Preview().shown && panel_->SequenceInUse(panel_->SelectedSequence()) &&
        s.session.PlayFrame() >= 0 && s.session.PlayFrame() < kAttachmentFrames &&
        s.session.PlayFrame() != panel_->SelectedFrame()) {
        s.session.SetPreviewFrame(s.session.PlayFrame());
        panel_->Attachments().ShowStatus(panel_->SelectedSequence(), s.session.PlayFrame());
    }
    s.session.SetPlaying(false);
    // The handles come back on the frame shown last.
    if (wasOn && s.session.Preview().shown) RedrawView();
}

void ViewWindow::SetPlaybackInterval(int milliseconds) {
    ui_.playbackTimer->SetInterval(milliseconds);
    // The four angles play at the same interval; they hear it from the session.
    editor_.state.session.SetPlaybackInterval(milliseconds);
}

void ViewWindow::FollowPlayback() {
    const EditSession& session = editor_.state.session;
    if (ui_.playbackTimer->Interval() != session.PlaybackInterval()) SetPlaybackInterval(session.PlaybackInterval());
    if (session.Playing() != PlaybackOn()) {
        if (session.Playing()) {
            StartPlayback();
        } else {
            StopPlayback();
        }
    }
}

int ViewWindow::PlaybackInterval() const { return ui_.playbackTimer->Interval(); }

}  // namespace zra
