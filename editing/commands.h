#pragma once
// The kinds of undoable edit, one class each. A command is made after its change is in the model
// (or applies it itself where noted); Apply puts its before (undo) or after side back, and it says
// what it shows and what it holds in memory.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editing/edit_model.h"
#include "editing/point_edit.h"
#include "editing/frame_patch.h"
#include "editing/notice.h"
#include "editing/recolour_patch.h"

namespace zra {

// Where an undone or redone step is shown: a frame of the document, the palette (over the frame
// shown), the composite of a sequence's frame, or the sequence data.
struct StepPlace {
    enum class Kind { Frame, Palette, Points, Sequences };
    Kind kind = Kind::Frame;
    std::int32_t frame = -1;
    std::int32_t sequence = -1;
    bool operator==(const StepPlace&) const = default;
};

class Command {
public:
    virtual ~Command() = default;
    virtual void Apply(EditModel& model, bool undo) const = 0;
    virtual StepPlace Place() const = 0;
    virtual std::size_t Bytes() const = 0;
    // What applying it changes, either way.
    virtual Notice Changed() const = 0;
    // Whether it changes what the sprite file holds; the sequences and points have files of
    // their own, and their own unsaved flags.
    virtual bool ChangesDocument() const { return true; }
    // The current frame once it is applied (or undone); -1: it stays where it is.
    virtual std::int32_t CurrentFrameAfter(bool /*undo*/) const { return -1; }
};

// A pen stroke (or any change of one frame's pixels): the patch of what it changed.
class StrokeCommand final : public Command {
public:
    explicit StrokeCommand(FramePatch patch) : patch_(std::move(patch)) {}
    void Apply(EditModel& model, bool undo) const override { patch_.Apply(model.document, undo); }
    StepPlace Place() const override { return {StepPlace::Kind::Frame, patch_.Frame(), -1}; }
    std::size_t Bytes() const override { return sizeof(*this) + patch_.Bytes(); }
    Notice Changed() const override { return {Notice::kPixels, patch_.Frame(), -1, patch_.Bounds()}; }
    const FramePatch& Patch() const { return patch_; }

private:
    FramePatch patch_;
};

// Palette entries' whole words, flags byte included: a colour change or a gamma correction.
struct ColourChange {
    std::uint8_t index = 0;
    std::uint32_t before = 0;
    std::uint32_t after = 0;
};

class PaletteCommand final : public Command {
public:
    // The entries that differ between the two palettes; nothing when none does.
    static std::unique_ptr<PaletteCommand> Between(const Palette& before, const Palette& after);
    explicit PaletteCommand(std::vector<ColourChange> changes) : changes_(std::move(changes)) {}
    void Apply(EditModel& model, bool undo) const override;
    StepPlace Place() const override { return {StepPlace::Kind::Palette, -1, -1}; }
    std::size_t Bytes() const override { return sizeof(*this) + changes_.capacity() * sizeof(ColourChange); }
    Notice Changed() const override { return {Notice::kPalette}; }
    const std::vector<ColourChange>& Changes() const { return changes_; }

private:
    std::vector<ColourChange> changes_;
};

// One frame's weapon or shield record with its sequence's flag. It also marks the points' file
// as changed, either way.
class PointEditCommand final : public Command {
public:
    explicit PointEditCommand(const PointEdit& edit) : edit_(edit) {}
    void Apply(EditModel& model, bool undo) const override;
    StepPlace Place() const override { return {StepPlace::Kind::Points, edit_.frame, edit_.sequence}; }
    std::size_t Bytes() const override { return sizeof(*this); }
    Notice Changed() const override { return {Notice::kPoints, edit_.frame, edit_.sequence, {}}; }
    bool ChangesDocument() const override { return false; }
    const PointEdit& Edit() const { return edit_; }

private:
    PointEdit edit_;
};

// The rectangles and actions as a whole, before and after: a rectangle stored, an action added,
// renamed, moved or given a sequence; with the points too when the edit replaced them (a
// rectangle file read). It marks the rectangle file as changed, either way.
class SequenceCommand final : public Command {
public:
    SequenceCommand(SequenceSet before, SequenceSet after);
    SequenceCommand(SequenceSet before, SequenceSet after, const AttachmentTables& pointsBefore,
                    const AttachmentTables& pointsAfter);
    void Apply(EditModel& model, bool undo) const override;
    StepPlace Place() const override { return {StepPlace::Kind::Sequences, -1, -1}; }
    std::size_t Bytes() const override;
    Notice Changed() const override {
        return {Notice::kSequences | (pointsBefore_ ? Notice::kPoints : 0u), -1, -1, {}};
    }
    bool ChangesDocument() const override { return false; }
    // Whether the actions differ (their names, their angles, their number): the step is shown
    // in the action list.
    bool ActionsChanged() const {
        return before_.actionCount != after_.actionCount || before_.actionTable != after_.actionTable ||
               before_.actionNames != after_.actionNames;
    }

private:
    SequenceSet before_;
    SequenceSet after_;
    std::unique_ptr<AttachmentTables> pointsBefore_;
    std::unique_ptr<AttachmentTables> pointsAfter_;
};

// The pixels of one or more frames changed in one step, as patches of one kind (FramePatch,
// RecolourPatch): a shape drawn, a fill, a colour replaced, a piece pasted or a turn made over a
// range of frames, or frames imported.
template <typename Patch>
class PatchesCommand : public Command {
public:
    explicit PatchesCommand(std::vector<Patch> patches) : patches_(std::move(patches)) {}
    void Apply(EditModel& model, bool undo) const override {
        for (const Patch& patch : patches_) patch.Apply(model.document, undo);
    }
    // The first frame it changed.
    StepPlace Place() const override {
        return {StepPlace::Kind::Frame, patches_.empty() ? -1 : patches_.front().Frame(), -1};
    }
    std::size_t Bytes() const override {
        std::size_t bytes = sizeof(*this) + patches_.capacity() * sizeof(Patch);
        for (const Patch& patch : patches_) bytes += patch.Bytes() - sizeof(Patch);
        return bytes;
    }
    // One frame with the area it changed; several frames by kPixels with frame -1.
    Notice Changed() const override {
        if (patches_.size() != 1) return {Notice::kPixels, -1, -1, {}};
        return {Notice::kPixels, patches_.front().Frame(), -1, patches_.front().Bounds()};
    }
    const std::vector<Patch>& Patches() const { return patches_; }

private:
    std::vector<Patch> patches_;
};

using FramesCommand = PatchesCommand<FramePatch>;
using RecolourCommand = PatchesCommand<RecolourPatch>;

// Frames replaced from picture files, with the palette when the import set it.
class FrameImportCommand final : public FramesCommand {
public:
    FrameImportCommand(std::vector<FramePatch> patches, const Palette& paletteBefore, const Palette& paletteAfter,
                       bool paletteValidBefore, bool paletteValidAfter);
    void Apply(EditModel& model, bool undo) const override;
    StepPlace Place() const override;
    std::size_t Bytes() const override;
    // Every frame it touched is named by kPixels with frame -1.
    Notice Changed() const override { return {Notice::kPixels | Notice::kPalette, -1, -1, {}}; }

private:
    Palette paletteBefore_;
    Palette paletteAfter_;
    bool paletteValidBefore_;
    bool paletteValidAfter_;
};

// Frames first .. last - 1 and the palette as they were before an import, to make the import's
// command once it is done. No copy is taken of frames larger than `limit` bytes: such an import
// could not be kept by the history anyway.
class FrameImportSnapshot {
public:
    FrameImportSnapshot(const SpriteDocument& doc, std::int32_t first, std::int32_t last, std::size_t limit);
    bool Taken() const { return taken_; }
    // What changed since, as a command; nothing when nothing did or no copy was taken.
    std::unique_ptr<FrameImportCommand> CommandFor(const SpriteDocument& doc) const;

private:
    bool taken_ = false;
    std::int32_t first_ = 0;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::vector<std::uint8_t> frames_;
    Palette palette_{};
    bool paletteValid_ = false;
};

}  // namespace zra
