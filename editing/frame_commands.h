#pragma once
// Frames added, removed and reordered, each one undoable step: empty frames inserted, a frame
// duplicated, frames deleted, a frame moved, a range reversed. The frames stay one contiguous
// buffer; a step moves the bytes after it in place and keeps only what it removed. The weapon and
// shield records of frames 0 to 11 of every sequence go with their frames; records pushed out of
// those twelve are kept by the step, so that undo brings them back.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "editing/commands.h"
#include "editing/edit_session.h"

namespace zra {

class FrameOrderCommand final : public Command {
public:
    enum class Kind { Insert, Duplicate, Delete, Move, Reverse };

    // The step, with the frames and records as they are before it, which it then applies to model.
    // Insert: `count` empty frames at `first`. Duplicate: a copy of `first` after it. Delete:
    // `count` frames from `first`. Move: frame `first` to index `to`. Reverse: `count` frames from
    // `first`. The caller has checked the indices. currentBefore is the current frame.
    FrameOrderCommand(EditModel& model, Kind kind, std::int32_t first, std::int32_t count, std::int32_t to,
                      std::int32_t currentBefore);

    void Apply(EditModel& model, bool undo) const override;
    // Shown at the current frame the step leaves (see CurrentFrameAfter).
    StepPlace Place() const override { return {StepPlace::Kind::Frame, -1, -1}; }
    std::size_t Bytes() const override;
    Notice Changed() const override;
    std::int32_t CurrentFrameAfter(bool undo) const override { return undo ? currentBefore_ : currentAfter_; }

    Kind StepKind() const { return kind_; }

private:
    struct KeptRecord {
        std::int32_t frame = 0;
        std::array<WeaponPoints, kMaxSequences> weapons{};
        std::array<ShieldPoints, kMaxSequences> shields{};
    };
    // Where old frame j goes (-1: removed), and where new frame k comes from (-1: empty; a
    // duplicate's copy is told by `copy`).
    std::int32_t Destination(std::int32_t j) const;
    std::int32_t Source(std::int32_t k, bool& copy) const;
    void MoveFrames(SpriteDocument& doc, bool undo) const;
    void MoveRecords(AttachmentTables& tables, bool undo) const;

    Kind kind_;
    std::int32_t first_;
    std::int32_t count_;
    std::int32_t to_;
    std::int32_t currentBefore_;
    std::int32_t currentAfter_ = 0;
    std::vector<std::uint8_t> removed_;  // Delete: the frames' bytes
    std::vector<KeptRecord> kept_;       // records of frames 0 .. 11 that no frame 0 .. 11 takes
    bool weaponsMoved_ = false;
    bool shieldsMoved_ = false;
};

// The most frames a document of w x h pixels can have: the frame data's limit, and the file's
// 32-bit frame count.
std::int32_t MaxFrameCount(std::int32_t width, std::int32_t height);

// The commands on the session's document, each recorded as one step; the current frame follows
// its frame (an inserted or duplicated frame becomes current). A command that cannot be done
// throws PlatformError with the reason and changes nothing: no document, an index outside the
// frames, an insert past MaxFrameCount, a delete of every frame. A move or reverse that changes
// nothing records nothing. Each returns whether the history could keep the step (false: the change
// stands but cannot be undone).
bool InsertEmptyFrames(EditSession& session, std::int32_t at, std::int32_t count = 1);
bool DuplicateFrame(EditSession& session, std::int32_t frame);
bool DeleteFrames(EditSession& session, std::int32_t first, std::int32_t count);
bool MoveFrame(EditSession& session, std::int32_t from, std::int32_t to);
bool ReverseFrames(EditSession& session, std::int32_t first, std::int32_t count);

}  // namespace zra
