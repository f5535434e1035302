/*
 * Holds the out-of-line parts of the command classes. PaletteCommand stores only the entries that
 * differ. SequenceCommand replaces the whole sequence set, and the point tables when it holds
 * them. FrameImportCommand adds the palette and its valid flag to frame patches.
 * FrameImportSnapshot must be taken before an import changes the document; CommandFor, called
 * afterwards, diffs the copy against the document to build the import's command.
 */
#include "editing/commands.h"

namespace zra {

// Whole words are compared, flags byte included: palettes differing at entries 3 and 200 give two
// changes.
std::unique_ptr<PaletteCommand> PaletteCommand::Between(const Palette& before, const Palette& after) {
    std::vector<ColourChange> changes;
    for (std::size_t k = 0; k < before.size(); ++k) {
        if (before[k] != after[k]) changes.push_back({static_cast<std::uint8_t>(k), before[k], after[k]});
    }
    if (changes.empty()) return nullptr;
    return std::make_unique<PaletteCommand>(std::move(changes));
}

void PaletteCommand::Apply(EditModel& model, bool undo) const {
    // Each index appears at most once, so the order of the changes does not matter.
    for (const ColourChange& c : changes_) model.document.palette[c.index] = undo ? c.before : c.after;
}

void PointEditCommand::Apply(EditModel& model, bool undo) const {
    // A kind of None restores nothing and flags neither the weapon nor the shield file as changed.
    if (edit_.kind == AttachmentKind::None) return;
    ApplyPointEdit(model.sequences, model.attachments, edit_, undo);
    (edit_.kind == AttachmentKind::Weapon ? model.sequenceChanges.weapons : model.sequenceChanges.shields) = true;
}

SequenceCommand::SequenceCommand(SequenceSet before, SequenceSet after)
    : before_(std::move(before)), after_(std::move(after)) {}

SequenceCommand::SequenceCommand(SequenceSet before, SequenceSet after, const AttachmentTables& pointsBefore,
                                 const AttachmentTables& pointsAfter)
    : before_(std::move(before)),
      after_(std::move(after)),
      pointsBefore_(std::make_unique<AttachmentTables>(pointsBefore)),
      pointsAfter_(std::make_unique<AttachmentTables>(pointsAfter)) {}

void SequenceCommand::Apply(EditModel& model, bool undo) const {
    model.sequences = undo ? before_ : after_;
    // The point tables are swapped only when the four-argument constructor stored them.
    if (pointsBefore_) model.attachments = undo ? *pointsBefore_ : *pointsAfter_;
    model.sequenceChanges.rectangles = true;
}

std::size_t SequenceCommand::Bytes() const {
    std::size_t names = 0;
    for (const SequenceSet* set : {&before_, &after_}) {
        // Estimated as the name strings of both sets, headers plus reserved capacity, and two
        // point tables when held.
        for (const std::string& name : set->actionNames) names += sizeof(std::string) + name.capacity();
    }
    return sizeof(*this) + names + (pointsBefore_ ? 2 * sizeof(AttachmentTables) : 0);
}

FrameImportCommand::FrameImportCommand(std::vector<FramePatch> patches, const Palette& paletteBefore,
                                       const Palette& paletteAfter, bool paletteValidBefore, bool paletteValidAfter)
    : FramesCommand(std::move(patches)),
      paletteBefore_(paletteBefore),
      paletteAfter_(paletteAfter),
      paletteValidBefore_(paletteValidBefore),
      paletteValidAfter_(paletteValidAfter) {}

void FrameImportCommand::Apply(EditModel& model, bool undo) const {
    // Frames are patched first, then the palette and its valid flag are restored whole.
    FramesCommand::Apply(model, undo);
    model.document.palette = undo ? paletteBefore_ : paletteAfter_;
    model.document.paletteValid = undo ? paletteValidBefore_ : paletteValidAfter_;
}

StepPlace FrameImportCommand::Place() const {
    // An import with no frame patches changed only the palette, so the step is shown at the
    // palette.
    if (Patches().empty()) return {StepPlace::Kind::Palette, -1, -1};
    return FramesCommand::Place();
}

std::size_t FrameImportCommand::Bytes() const {
    // FramesCommand::Bytes counts sizeof of the base template; only the palettes and flags this
    // class adds are added on top.
    return FramesCommand::Bytes() + sizeof(*this) - sizeof(FramesCommand);
}

FrameImportSnapshot::FrameImportSnapshot(const SpriteDocument& doc, std::int32_t first, std::int32_t last,
                                         std::size_t limit)
    : first_(first), width_(doc.header.width), height_(doc.header.height), palette_(doc.palette),
      paletteValid_(doc.paletteValid) {
    // An empty or out-of-range span leaves taken_ false. For example, first 2 with last 2, or last
    // beyond frameCount, copies nothing.
    if (width_ <= 0 || height_ <= 0 || first < 0 || last <= first || last > doc.header.frameCount) return;
    const std::size_t frameBytes = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    const std::size_t count = static_cast<std::size_t>(last - first);
    // Dividing instead of multiplying avoids overflow. With a 1 MiB limit and 512 x 512 frames
    // (262144 bytes), at most 4 frames are copied, so 5 are not taken.
    if (count > limit / frameBytes) return;
    const std::size_t from = static_cast<std::size_t>(first) * frameBytes;
    // A frame buffer shorter than the header implies also leaves nothing taken.
    if (doc.frames.bytes.size() < from + count * frameBytes) return;
    frames_.assign(doc.frames.bytes.begin() + static_cast<std::ptrdiff_t>(from),
                   doc.frames.bytes.begin() + static_cast<std::ptrdiff_t>(from + count * frameBytes));
    taken_ = true;
}

std::unique_ptr<FrameImportCommand> FrameImportSnapshot::CommandFor(const SpriteDocument& doc) const {
    // A changed frame size means the copies no longer line up with the document's frames.
    if (!taken_ || doc.header.width != width_ || doc.header.height != height_) return nullptr;
    const std::size_t frameBytes = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    std::vector<FramePatch> patches;
    for (std::size_t k = 0; k * frameBytes < frames_.size(); ++k) {
        const std::size_t at = (static_cast<std::size_t>(first_) + k) * frameBytes;
        // If the document has fewer frames now, comparison stops at the first frame it lacks.
        if (doc.frames.bytes.size() < at + frameBytes) break;
        auto patch = FramePatch::FromFrames(first_ + static_cast<std::int32_t>(k), width_, height_,
                                            {frames_.data() + k * frameBytes, frameBytes},
                                            {doc.frames.bytes.data() + at, frameBytes});
        // Frames that yield no patch are left out.
        if (patch) patches.push_back(std::move(*patch));
    }
    // Nothing is returned only when no frame changed and both the palette and its valid flag are
    // unchanged.
    if (patches.empty() && doc.palette == palette_ && doc.paletteValid == paletteValid_) return nullptr;
    return std::make_unique<FrameImportCommand>(std::move(patches), palette_, doc.palette, paletteValid_,
                                                doc.paletteValid);
}

}  // namespace zra
