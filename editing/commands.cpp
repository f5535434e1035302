#include "editing/commands.h"

namespace zra {

std::unique_ptr<PaletteCommand> PaletteCommand::Between(const Palette& before, const Palette& after) {
    std::vector<ColourChange> changes;
    for (std::size_t k = 0; k < before.size(); ++k) {
        if (before[k] != after[k]) changes.push_back({static_cast<std::uint8_t>(k), before[k], after[k]});
    }
    if (changes.empty()) return nullptr;
    return std::make_unique<PaletteCommand>(std::move(changes));
}

void PaletteCommand::Apply(EditModel& model, bool undo) const {
    for (const ColourChange& c : changes_) model.document.palette[c.index] = undo ? c.before : c.after;
}

void PointEditCommand::Apply(EditModel& model, bool undo) const {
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
    if (pointsBefore_) model.attachments = undo ? *pointsBefore_ : *pointsAfter_;
    model.sequenceChanges.rectangles = true;
}

std::size_t SequenceCommand::Bytes() const {
    std::size_t names = 0;
    for (const SequenceSet* set : {&before_, &after_}) {
        for (const std::string& name : set->actionNames) names += sizeof(std::string) + name.capacity();
    }
    return sizeof(*this) + names + (pointsBefore_ ? 2 * sizeof(AttachmentTables) : 0);
}

FrameImportCommand::FrameImportCommand(std::vector<FramePatch> patches, const Palette& paletteBefore,
                                       const Palette& paletteAfter, bool paletteValidBefore, bool paletteValidAfter)
    : patches_(std::move(patches)),
      paletteBefore_(paletteBefore),
      paletteAfter_(paletteAfter),
      paletteValidBefore_(paletteValidBefore),
      paletteValidAfter_(paletteValidAfter) {}

void FrameImportCommand::Apply(EditModel& model, bool undo) const {
    for (const FramePatch& patch : patches_) patch.Apply(model.document, undo);
    model.document.palette = undo ? paletteBefore_ : paletteAfter_;
    model.document.paletteValid = undo ? paletteValidBefore_ : paletteValidAfter_;
}

StepPlace FrameImportCommand::Place() const {
    if (patches_.empty()) return {StepPlace::Kind::Palette, -1, -1};
    return {StepPlace::Kind::Frame, patches_.front().Frame(), -1};
}

std::size_t FrameImportCommand::Bytes() const {
    std::size_t bytes = sizeof(*this);
    for (const FramePatch& patch : patches_) bytes += patch.Bytes();
    return bytes;
}

}  // namespace zra
