// The edit history: steps undone newest first and redone, its size, and the saved state.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "sprite/edit_history.h"
#include "sprite/zra_file.h"
#include "support/sample_sprite.h"

namespace zra {
namespace {

PixelChange Pixel(std::int32_t x, std::uint8_t before = 0, std::uint8_t after = 1) { return {0, x, 0, before, after}; }

TEST(EditHistory, StepsUndoNewestFirstAndRedoUntilANewEdit) {
    EditHistory h;
    EXPECT_EQ(h.Undo(), nullptr);
    for (std::int32_t x = 0; x < 3; ++x) h.Record(Pixel(x));
    ASSERT_EQ(h.UndoSteps(), 3u);
    EXPECT_EQ(h.Undo()->pixels.front().x, 2);
    EXPECT_EQ(h.Undo()->pixels.front().x, 1);
    EXPECT_EQ(h.Redo()->pixels.front().x, 1);
    EXPECT_EQ(h.RedoSteps(), 1u);
    // A new edit forgets what was undone.
    h.Record(Pixel(9));
    EXPECT_EQ(h.Redo(), nullptr);
    EXPECT_EQ(h.Undo()->pixels.front().x, 9);
    EXPECT_EQ(h.Undo()->pixels.front().x, 1);
    EXPECT_EQ(h.Undo()->pixels.front().x, 0);
    EXPECT_EQ(h.Undo(), nullptr);
    EXPECT_EQ(h.RedoSteps(), 3u);
}

TEST(EditHistory, AStrokeIsOneStepAndAnEmptyOneNone) {
    EditHistory h;
    h.Begin();
    for (std::int32_t x = 0; x < 40; ++x) h.Record(Pixel(x));
    h.Record(ColourChange{5, 1, 2});
    EXPECT_TRUE(h.InStep());
    h.End();
    h.Begin();
    h.End();
    ASSERT_EQ(h.UndoSteps(), 1u);
    const EditStep* step = h.Undo();
    EXPECT_EQ(step->pixels.size(), 40u);
    EXPECT_EQ(step->colours.size(), 1u);
    EXPECT_EQ(step->Frame(), 0);
    // Undo closes a step still open, so a stroke is taken back whole.
    h.Begin();
    h.Record(Pixel(1));
    h.Record(Pixel(2));
    EXPECT_EQ(h.Undo()->pixels.size(), 2u);
    EXPECT_FALSE(h.InStep());
}

TEST(EditHistory, TheNewest255StepsAreKeptWhateverTheirSize) {
    EditHistory h;
    for (std::int32_t i = 0; i < 300; ++i) {
        h.Begin();
        for (std::int32_t k = 0; k <= i % 300; ++k) h.Record(Pixel(i));
        h.End();
    }
    EXPECT_EQ(h.UndoSteps(), kHistorySteps);
    for (std::int32_t i = 299; i >= 45; --i) {
        const EditStep* step = h.Undo();
        ASSERT_NE(step, nullptr) << i;
        EXPECT_EQ(step->pixels.front().x, i);
        EXPECT_EQ(step->pixels.size(), std::size_t(i + 1));
    }
    EXPECT_EQ(h.Undo(), nullptr);
}

TEST(EditHistory, TheSavedStateComesBackOnlyByUndoAndRedo) {
    EditHistory h;
    EXPECT_TRUE(h.AtSaved());
    h.Record(Pixel(1));
    EXPECT_FALSE(h.AtSaved());
    h.Undo();
    EXPECT_TRUE(h.AtSaved());
    h.Redo();
    h.MarkSaved();
    h.Record(Pixel(2));
    h.Record(Pixel(3));
    h.Undo();
    EXPECT_FALSE(h.AtSaved());
    h.Undo();
    EXPECT_TRUE(h.AtSaved());
    h.Undo();
    EXPECT_FALSE(h.AtSaved());  // before the save
    h.Redo();
    EXPECT_TRUE(h.AtSaved());
    // A new edit after undoing past the save can never come back to it.
    h.Undo();
    h.Record(Pixel(4));
    h.Undo();
    EXPECT_FALSE(h.AtSaved());

    // Steps dropped off the bottom keep their effect: undoing all that is left is no way back.
    EditHistory full;
    for (std::size_t i = 0; i <= kHistorySteps; ++i) full.Record(Pixel(1));
    while (full.Undo() != nullptr) {
    }
    EXPECT_FALSE(full.AtSaved());
    full.Clear();
    EXPECT_TRUE(full.AtSaved());
    EXPECT_EQ(full.RedoSteps(), 0u);
}

TEST(EditHistory, ApplyingAStepGoesBackAndForthExactly) {
    SpriteDocument doc = testing::MakeSampleSprite(4, 3, 2);
    const SpriteDocument before = doc;
    EditStep step;
    step.pixels = {{1, 2, 1, doc.frames.bytes[12 + 6], 77}, {1, 2, 1, 77, 78}, {0, 0, 0, doc.frames.bytes[0], 5},
                   {0, 9, 0, 0, 1}, {2, 0, 0, 0, 1}};  // the last two lie outside the frames
    step.colours = {{37, doc.palette[37], 0x01ABCDEF}};
    ApplyStep(doc, step, false);
    EXPECT_EQ(doc.frames.bytes[12 + 6], 78);
    EXPECT_EQ(doc.frames.bytes[0], 5);
    EXPECT_EQ(doc.palette[37], 0x01ABCDEFu);
    ApplyStep(doc, step, true);
    EXPECT_EQ(doc.frames.bytes, before.frames.bytes);
    EXPECT_EQ(doc.palette, before.palette);
}

}  // namespace
}  // namespace zra
