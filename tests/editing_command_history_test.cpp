// The one history of commands: order, strokes, limits by count and memory, the saved state, and
// commands of every kind undone and redone against copies of the model.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editing/command_history.h"
#include "editing/frame_patch.h"
#include "support/sample_sprite.h"

namespace zra {
namespace {

// Builds a model around a sample sprite of the given size and frame count. Most tests use the 8 x
// 6, three-frame default, so frame bytes sit at frame * 48.
EditModel SampleModel(std::int32_t w = 8, std::int32_t h = 6, std::int32_t frames = 3) {
    EditModel model;
    model.document = testing::MakeSampleSprite(w, h, frames);
    return model;
}

// A command that names itself by the palette entry 1 it sets.
std::unique_ptr<Command> Named(EditModel& model, std::uint32_t name) {
    Palette after = model.document.palette;
    after[1] = name;
    auto command = PaletteCommand::Between(model.document.palette, after);
    // The model is put into the after state here, before the command is pushed. The history
    // records a change already made, and undoing it restores the old palette.
    model.document.palette = after;
    return command;
}

// Every command in the histories read this way is made by Named, so the cast holds. A null command
// reads as 0, which lets an empty Undo be compared like a name.
std::uint32_t NameOf(const Command* c) {
    if (c == nullptr) return 0;
    return static_cast<const PaletteCommand*>(c)->Changes().front().after;
}

TEST(CommandHistory, UndoesNewestFirstAndRedoesUntilANewCommand) {
    EditModel model = SampleModel();
    CommandHistory h;
    EXPECT_EQ(h.Undo(model), nullptr);
    // Three commands named 100, 101 and 102, so entry 1 ends at 102.
    for (std::uint32_t n = 100; n < 103; ++n) h.Push(Named(model, n));
    ASSERT_EQ(h.UndoSteps(), 3u);
    EXPECT_EQ(NameOf(h.Undo(model)), 102u);
    EXPECT_EQ(NameOf(h.Undo(model)), 101u);
    // After 102 and 101 are undone, entry 1 holds 101's before value, which is 100.
    EXPECT_EQ(model.document.palette[1], 100u);
    EXPECT_EQ(NameOf(h.Redo(model)), 101u);
    EXPECT_EQ(model.document.palette[1], 101u);
    // Only 102 is left to redo.
    EXPECT_EQ(h.RedoSteps(), 1u);
    // A new command forgets what was undone.
    h.Push(Named(model, 109));
    // Pushing 109 forgot the undone 102, so there is nothing to redo.
    EXPECT_EQ(h.Redo(model), nullptr);
    EXPECT_EQ(NameOf(h.Undo(model)), 109u);
    EXPECT_EQ(NameOf(h.Undo(model)), 101u);
    EXPECT_EQ(NameOf(h.Undo(model)), 100u);
    EXPECT_EQ(h.Undo(model), nullptr);
    // 109, 101 and 100 are now all redoable. 102 is gone for good.
    EXPECT_EQ(h.RedoSteps(), 3u);
}

TEST(CommandHistory, AStrokeIsOneCommandAndOnlyPixelsOfTheFrameChange) {
    EditModel model = SampleModel();
    const SpriteDocument original = model.document;
    CommandHistory h;
    // The stroke records changes to frame 1. Paint writes straight into that frame of the
    // document.
    h.BeginStroke(model.document, 1);
    EXPECT_FALSE(h.CanUndo());  // nothing painted yet
    // Eight pixels along (x, x % 6), all inside the 8 x 6 frame. (0, 0) is one of them, which is
    // why painting it again with 200 below changes nothing.
    for (std::int32_t x = 0; x < 8; ++x) h.Paint(x, x % 6, 200);
    // Outside the frame: x equal to the width, a negative y, a row below the last.
    EXPECT_FALSE(h.Paint(8, 0, 201));
    EXPECT_FALSE(h.Paint(0, -1, 201));
    EXPECT_FALSE(h.Paint(0, 6, 201));
    EXPECT_FALSE(h.Paint(0, 0, 200));  // already that index
    EXPECT_TRUE(h.CanUndo());          // while the stroke is still open
    // An open stroke already counts as a change away from the saved state.
    EXPECT_FALSE(h.AtSaved());
    const SpriteDocument painted = model.document;
    const Command* undone = h.Undo(model);  // ends the open stroke first, then takes it back whole
    ASSERT_NE(undone, nullptr);
    // The undone command names its place: a frame command on frame 1, with -1 in the last field.
    EXPECT_EQ(undone->Place(), (StepPlace{StepPlace::Kind::Frame, 1, -1}));
    EXPECT_EQ(model.document.frames.bytes, original.frames.bytes);
    EXPECT_FALSE(h.StrokeOpen());
    h.Redo(model);
    EXPECT_EQ(model.document.frames.bytes, painted.frames.bytes);

    // An empty stroke is no command; one begun while another is open ends that one first.
    h.BeginStroke(model.document, 0);
    h.EndStroke();
    // The empty stroke left the count at the one stroke from before.
    EXPECT_EQ(h.UndoSteps(), 1u);
    h.BeginStroke(model.document, 0);
    h.Paint(1, 1, 7);
    // Beginning a stroke on frame 2 closes the open frame 0 stroke, so each becomes a command of
    // its own.
    h.BeginStroke(model.document, 2);
    h.Paint(2, 2, 7);
    h.EndStroke();
    EXPECT_EQ(h.UndoSteps(), 3u);
    // Newest first: the frame 2 stroke, then the frame 0 stroke.
    EXPECT_EQ(h.Undo(model)->Place().frame, 2);
    EXPECT_EQ(h.Undo(model)->Place().frame, 0);
    // With both undone, the frames are back where the redo left them.
    EXPECT_EQ(model.document.frames.bytes, painted.frames.bytes);
}

TEST(CommandHistory, TheNewest255CommandsAreKept) {
    EditModel model = SampleModel();
    CommandHistory h;
    for (std::uint32_t i = 1; i <= 300; ++i) h.Push(Named(model, i));
    // Of 300 commands, only the newest kHistorySteps stay.
    EXPECT_EQ(h.UndoSteps(), kHistorySteps);
    // Undoing walks back from 300 through each kept name in turn.
    for (std::uint32_t i = 300; i > 300 - kHistorySteps; --i) ASSERT_EQ(NameOf(h.Undo(model)), i);
    EXPECT_EQ(h.Undo(model), nullptr);
    // Entry 1 ends at the before value of the oldest kept command. With 255 kept, that is 300 -
    // 255 = 45.
    EXPECT_EQ(model.document.palette[1], 300 - kHistorySteps);
}

TEST(CommandHistory, TheBudgetDropsTheOldestAndRefusesWhatCannotFit) {
    EditModel model = SampleModel(64, 64, 4);
    // Each stroke changes a whole 64 x 64 frame: about 8 KiB.
    const auto fill = [&](CommandHistory& h, std::int32_t frame, std::uint8_t index) {
        h.BeginStroke(model.document, frame);
        for (std::int32_t y = 0; y < 64; ++y) {
            for (std::int32_t x = 0; x < 64; ++x) h.Paint(x, y, index);
        }
        h.EndStroke();
    };
    // A 20 KiB budget holds two 8 KiB strokes (about 16 KiB) but not a third (about 24 KiB).
    CommandHistory h(20 * 1024);
    fill(h, 0, 1);
    fill(h, 1, 2);
    EXPECT_EQ(h.UndoSteps(), 2u);
    fill(h, 2, 3);  // over the budget with three: the oldest goes
    EXPECT_EQ(h.UndoSteps(), 2u);
    // After dropping the oldest, the bytes fit the budget again.
    EXPECT_LE(h.Bytes(), h.Budget());
    EXPECT_EQ(h.Undo(model)->Place().frame, 2);
    EXPECT_EQ(h.Undo(model)->Place().frame, 1);
    // The frame 0 stroke was dropped, so it can no longer be undone.
    EXPECT_EQ(h.Undo(model), nullptr);
    // Undone commands count too, until a new one forgets them.
    EXPECT_GT(h.Bytes(), 16 * 1024u);
    h.Push(Named(model, 5));
    // The push forgot the two undone strokes. Only the small palette command is left.
    EXPECT_LT(h.Bytes(), 1024u);

    // One larger than the whole budget empties the history; its change stays, unsaved.
    CommandHistory small(4 * 1024);
    small.Push(Named(model, 6));
    small.MarkSaved();
    // This stroke cannot fit, so the history empties, taking the saved palette command with it.
    fill(small, 3, 9);
    EXPECT_FALSE(small.CanUndo());
    // The document now differs from what was saved, and no undo leads back to it.
    EXPECT_FALSE(small.AtSaved());
    // The first byte of frame 3 lies at 3 * 64 * 64 and holds the painted 9.
    EXPECT_EQ(model.document.frames.bytes[3 * 64 * 64], 9);
}

TEST(CommandHistory, TheSavedStateComesBackOnlyByUndoAndRedo) {
    EditModel model = SampleModel();
    CommandHistory h;
    // A new history counts as saved.
    EXPECT_TRUE(h.AtSaved());
    h.Push(Named(model, 1));
    EXPECT_FALSE(h.AtSaved());
    h.Undo(model);
    // Undoing the only command returns to the state the history started in, which is the saved
    // one.
    EXPECT_TRUE(h.AtSaved());
    h.Redo(model);
    // Saved with command 1 applied. Commands 2 and 3 follow.
    h.MarkSaved();
    h.Push(Named(model, 2));
    h.Push(Named(model, 3));
    h.Undo(model);
    EXPECT_FALSE(h.AtSaved());
    h.Undo(model);
    // Undoing 3 and then 2 reaches the saved state again.
    EXPECT_TRUE(h.AtSaved());
    h.Undo(model);
    EXPECT_FALSE(h.AtSaved());  // before the save
    h.Redo(model);
    EXPECT_TRUE(h.AtSaved());
    // A new command after undoing past the save can never come back to it.
    h.Undo(model);
    h.Push(Named(model, 4));
    h.Undo(model);
    // Push 4 dropped the redo of 1, and the state after 1 was the saved one, so no undo or redo
    // can reach it now.
    EXPECT_FALSE(h.AtSaved());

    // Commands dropped off the bottom keep their effect: saved before the first of 256, undoing
    // all that is left is no way back; saved after the first, it is.
    for (const bool savedAfterFirst : {false, true}) {
        SCOPED_TRACE(savedAfterFirst ? "saved after the first" : "saved before the first");
        CommandHistory full;
        // The first of kHistorySteps + 1 commands, so pushing the rest drops it off the bottom.
        full.Push(Named(model, 1000));
        if (savedAfterFirst) full.MarkSaved();
        for (std::uint32_t i = 1; i <= kHistorySteps; ++i) full.Push(Named(model, 1000 + i));
        ASSERT_EQ(full.UndoSteps(), kHistorySteps);
        // Undoes everything still held.
        while (full.Undo(model) != nullptr) {
        }
        // Saved after 1000: the oldest state still reachable is exactly the saved one. Saved
        // before it: that state went with the dropped command.
        EXPECT_EQ(full.AtSaved(), savedAfterFirst);
        // Clearing makes the current state the saved one and forgets every redo.
        full.Clear();
        EXPECT_TRUE(full.AtSaved());
        EXPECT_EQ(full.RedoSteps(), 0u);
    }

    // Sequence and point commands have files of their own: the document stays as saved.
    CommandHistory mixed;
    // A sequence command between two equal sets, then a point edit. Neither moves the saved state
    // of the document.
    mixed.Push(std::make_unique<SequenceCommand>(model.sequences, model.sequences));
    PointEdit edit;
    edit.weaponAfter.a1x = 3;
    mixed.Push(std::make_unique<PointEditCommand>(edit));
    EXPECT_TRUE(mixed.AtSaved());
    mixed.Push(Named(model, 77));
    mixed.Push(std::make_unique<PointEditCommand>(edit));
    // The palette command is under the newest point edit, and it is what makes the document
    // differ.
    EXPECT_FALSE(mixed.AtSaved());
    mixed.Undo(model);
    // Undoing the point edit leaves the palette change in place.
    EXPECT_FALSE(mixed.AtSaved());
    mixed.Undo(model);
    // With the palette command undone, the document is as saved. The remaining point edit does not
    // change that.
    EXPECT_TRUE(mixed.AtSaved());
    mixed.Undo(model);
    EXPECT_TRUE(mixed.AtSaved());
}

TEST(CommandHistory, CommandsOfEveryKindGoBackAndForthInMixedOrder) {
    EditModel model = SampleModel();
    // Sequence 0 gets seven fields, with one sequence in use.
    model.sequences.sequences[0] = {0, 1, 2, 0, 0, 4, 4};
    model.sequences.sequenceCount = 1;
    // states[k] is the model after k commands. The made lambda adds a snapshot after each one.
    std::vector<EditModel> states{model};
    CommandHistory h;
    const auto made = [&] { states.push_back(model); };

    // A one-pixel stroke on frame 2 is the first command.
    h.BeginStroke(model.document, 2);
    h.Paint(3, 4, 99);
    h.EndStroke();
    made();
    h.Push(Named(model, 0x01ABCDEF));
    made();
    // The edit is read from the current tables for sequence 0, frame 5, as a shield. The new
    // values are applied to the model before the command is pushed.
    PointEdit edit = PointEditAt(model.sequences, model.attachments, 0, 5, AttachmentKind::Shield);
    edit.shieldAfter = {1, 2, 3, 4, 5, 6, 7, 8, 0};
    edit.flagAfter = true;
    ApplyPointEdit(model.sequences, model.attachments, edit, false);
    h.Push(std::make_unique<PointEditCommand>(edit));
    made();
    SequenceSet renamed = model.sequences;
    AppendAction(renamed);
    renamed.actionTable[0][2] = 1;
    // The command holds the before and after sets. The model takes the after set just below.
    h.Push(std::make_unique<SequenceCommand>(model.sequences, renamed));
    model.sequences = renamed;
    made();
    // A rectangle file read: new sequences and their points cleared.
    SequenceSet loaded;
    loaded.sequences[0] = {0, 9, 9, 1, 1, 5, 5};
    loaded.sequenceCount = 1;
    AttachmentTables cleared = model.attachments;
    ClearAttachments(cleared, 0);
    // This form also carries the attachment tables before and after, so undo brings back the
    // cleared points too.
    h.Push(std::make_unique<SequenceCommand>(model.sequences, loaded, model.attachments, cleared));
    model.sequences = loaded;
    model.attachments = cleared;
    made();
    // A frame import that set the palette of a document without one.
    const SpriteDocument before = model.document;
    model.document.frames.bytes[0] = 42;
    model.document.palette[9] = 0x123456;
    model.document.paletteValid = !before.paletteValid;
    std::vector<FramePatch> patches;
    // One 8 x 6 frame is 48 bytes. The patch covers frame 0 from the before and after documents.
    const std::size_t frame = 8 * 6;
    patches.push_back(*FramePatch::FromFrames(0, 8, 6, {before.frames.bytes.data(), frame},
                                              {model.document.frames.bytes.data(), frame}));
    // The patch goes with both palettes and both valid flags, so undo restores the palette and the
    // flag as well.
    h.Push(std::make_unique<FrameImportCommand>(std::move(patches), before.palette, model.document.palette,
                                                before.paletteValid, model.document.paletteValid));
    made();

    const auto expectState = [&](std::size_t k) {
        SCOPED_TRACE("state " + std::to_string(k));
        const EditModel& want = states[k];
        EXPECT_EQ(model.document.frames.bytes, want.document.frames.bytes);
        EXPECT_EQ(model.document.palette, want.document.palette);
        EXPECT_EQ(model.document.paletteValid, want.document.paletteValid);
        EXPECT_EQ(model.sequences.sequences, want.sequences.sequences);
        EXPECT_EQ(model.sequences.sequenceCount, want.sequences.sequenceCount);
        EXPECT_EQ(model.sequences.actionTable, want.sequences.actionTable);
        EXPECT_EQ(model.sequences.actionNames, want.sequences.actionNames);
        EXPECT_EQ(model.attachments.shields, want.attachments.shields);
    };
    // Seven snapshots (the start plus six commands), so the walk starts at state 6.
    std::size_t at = states.size() - 1;
    // The states visited are 5, 4, 5, 4, 3, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 6, 5. They never
    // go below 0 or above 6, so every call has a command to return.
    for (const int step : {-1, -1, +1, -1, -1, -1, +1, +1, -1, -1, -1, -1, +1, +1, +1, +1, +1, +1, -1}) {
        const Command* c = step < 0 ? h.Undo(model) : h.Redo(model);
        ASSERT_NE(c, nullptr);
        at += step;
        expectState(at);
    }
    // After the walk, the model has recorded that rectangles and shields changed.
    EXPECT_TRUE(model.sequenceChanges.rectangles);
    EXPECT_TRUE(model.sequenceChanges.shields);
}

TEST(CommandHistory, APointEditOutsideTheTablesChangesNothing) {
    EditModel model = SampleModel();
    const EditModel before = model;
    // Frame 12 and frame -1 of sequence 0, sequence 60, and sequence -1 all lie outside the
    // tables.
    for (const auto& [sequence, frame] : std::vector<std::pair<int, int>>{{0, 12}, {0, -1}, {60, 0}, {-1, 0}}) {
        PointEdit edit;
        edit.sequence = sequence;
        edit.frame = frame;
        edit.kind = AttachmentKind::Weapon;
        edit.weaponAfter = {1, 2, 3, 4, 1};
        edit.flagAfter = true;
        PointEditCommand(edit).Apply(model, false);
        EXPECT_EQ(model.attachments.weapons, before.attachments.weapons);
        EXPECT_EQ(model.sequences.sequences, before.sequences.sequences);
    }
}

// Bounds are left, top, right and bottom, with the right and bottom edges exclusive. The one pixel
// at (5, 7) gives {5, 7, 6, 8}.
TEST(FramePatch, KeepsOnlyWhatChangedAndCostsAtMostTwoBytesAPixel) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::int32_t, std::int32_t>> pixels;  // (x, y) changed
        PixelBounds bounds;
        std::size_t maxValueBytes;  // before and after together, beyond the fixed part
    };
    std::vector<std::pair<std::int32_t, std::int32_t>> all;
    std::vector<std::pair<std::int32_t, std::int32_t>> diagonal;
    for (std::int32_t y = 0; y < 64; ++y) {
        diagonal.emplace_back(y, y);
        for (std::int32_t x = 0; x < 64; ++x) all.emplace_back(x, y);
    }
    const std::vector<Case> cases{
        {"one pixel", {{5, 7}}, {5, 7, 6, 8}, 2},
        {"every pixel", all, {0, 0, 64, 64}, 2 * 64 * 64},
        {"a diagonal", diagonal, {0, 0, 64, 64}, 64 * (2 + 8)},
        {"two apart with a blank row", {{60, 10}, {2, 12}}, {2, 10, 61, 13}, 2 * (2 + 8) + 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh 64 x 64, two-frame sprite.
        SpriteDocument doc = testing::MakeSampleSprite(64, 64, 2);
        const std::vector<std::uint8_t> original = doc.frames.bytes;
        const std::size_t frameBytes = 64 * 64;
        for (const auto& [x, y] : c.pixels) {
            std::uint8_t& p = doc.frames.bytes[frameBytes + std::size_t(y) * 64 + std::size_t(x)];
            // Adding one changes every listed pixel, since 255 wraps to 0.
            p = static_cast<std::uint8_t>(p + 1);
        }
        const std::vector<std::uint8_t> changed = doc.frames.bytes;
        const auto patch = FramePatch::FromFrames(1, 64, 64, {original.data() + frameBytes, frameBytes},
                                                  {changed.data() + frameBytes, frameBytes});
        ASSERT_TRUE(patch.has_value());
        EXPECT_EQ(patch->Bounds(), c.bounds);
        EXPECT_LE(patch->Bytes(), sizeof(FramePatch) + c.maxValueBytes);
        // Applying with true brings back the before bytes. Applying with false brings back the
        // after bytes.
        patch->Apply(doc, true);
        EXPECT_EQ(doc.frames.bytes, original);
        patch->Apply(doc, false);
        EXPECT_EQ(doc.frames.bytes, changed);
        // Frame 0 is left alone, and a document of another size is not touched.
        SpriteDocument other = testing::MakeSampleSprite(32, 64, 2);
        const std::vector<std::uint8_t> otherBytes = other.frames.bytes;
        patch->Apply(other, true);
        EXPECT_EQ(other.frames.bytes, otherBytes);
    }
    // Equal frames give no patch.
    EXPECT_FALSE(FramePatch::FromFrames(0, 4, 1, std::vector<std::uint8_t>(4, 1), std::vector<std::uint8_t>(4, 1)));
}

TEST(FramePatch, FromAnAreaKeepsExactlyWhatChangedThereOnAnyRowWidth) {
    // A fixed seed makes every round repeat the same way.
    std::mt19937 rng(5);
    // Widths about the eight bytes rows are compared by, changes at the rows' ends and inside.
    for (int round = 0; round < 300; ++round) {
        // Widths run from 1 to 21 and heights from 1 to 6.
        const std::int32_t w = 1 + std::int32_t(rng() % 21);
        const std::int32_t h = 1 + std::int32_t(rng() % 6);
        SpriteDocument doc = testing::MakeSampleSprite(w, h, 2);
        // The area starts inside the frame and is at least one pixel wide and tall, with its right
        // and bottom edges no further than w and h.
        const std::int32_t l = std::int32_t(rng() % std::uint32_t(w));
        const std::int32_t t = std::int32_t(rng() % std::uint32_t(h));
        const PixelBounds area{l, t, l + 1 + std::int32_t(rng() % std::uint32_t(w - l)),
                               t + 1 + std::int32_t(rng() % std::uint32_t(h - t))};
        const std::size_t frameBytes = std::size_t(w * h);
        // The area's bytes before any change, row by row, as FromArea takes them.
        std::vector<std::uint8_t> areaBefore;
        for (std::int32_t y = area.top; y < area.bottom; ++y) {
            for (std::int32_t x = area.left; x < area.right; ++x) {
                areaBefore.push_back(doc.frames.bytes[frameBytes + std::size_t(y * w + x)]);
            }
        }
        const std::vector<std::uint8_t> original = doc.frames.bytes;
        // Up to three XORs with a nonzero value. Two that hit the same pixel can cancel out, so
        // what changed is measured against the final bytes.
        for (int n = int(rng() % 4); n > 0; --n) {
            const std::int32_t x = area.left + std::int32_t(rng() % std::uint32_t(area.right - area.left));
            const std::int32_t y = area.top + std::int32_t(rng() % std::uint32_t(area.bottom - area.top));
            doc.frames.bytes[frameBytes + std::size_t(y * w + x)] ^= std::uint8_t(1 + rng() % 255);
        }
        const std::vector<std::uint8_t> after = doc.frames.bytes;
        // Starts empty and grows to cover each pixel that still differs.
        PixelBounds changed;  // of the pixels that differ in the end
        for (std::int32_t y = 0; y < h; ++y) {
            for (std::int32_t x = 0; x < w; ++x) {
                const std::size_t at = frameBytes + std::size_t(y * w + x);
                if (after[at] == original[at]) continue;
                const PixelBounds p{x, y, x + 1, y + 1};
                changed = changed.Empty() ? p
                                          : PixelBounds{std::min(changed.left, x), std::min(changed.top, y),
                                                        std::max(changed.right, p.right),
                                                        std::max(changed.bottom, p.bottom)};
            }
        }
        const auto patch = FramePatch::FromArea(doc, 1, area, areaBefore);
        // A patch exists only when some byte ended up different.
        ASSERT_EQ(patch.has_value(), after != original) << "round " << round;
        if (!patch) continue;
        // The bounds shrink to the pixels that differ, not to the whole area given.
        EXPECT_EQ(patch->Bounds(), changed) << "round " << round;
        patch->Apply(doc, true);
        ASSERT_EQ(doc.frames.bytes, original) << "round " << round;
        patch->Apply(doc, false);
        ASSERT_EQ(doc.frames.bytes, after) << "round " << round;
    }
    SpriteDocument doc = testing::MakeSampleSprite(4, 4, 1);
    const std::vector<std::uint8_t> four(16);
    // The right edge 5 is past the width 4.
    EXPECT_FALSE(FramePatch::FromArea(doc, 0, {0, 0, 5, 4}, four));  // past the frame
    // A one-frame document has no frame 1.
    EXPECT_FALSE(FramePatch::FromArea(doc, 1, {0, 0, 4, 4}, four));  // no such frame
    // Fifteen bytes is one short of the 4 x 4 area.
    EXPECT_FALSE(FramePatch::FromArea(doc, 0, {0, 0, 4, 4}, {four.data(), 15}));
}

}  // namespace
}  // namespace zra
