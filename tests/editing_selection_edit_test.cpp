// The selection on the edit session: moving its pixels as a floating piece, putting it down or
// dropping it, delete, copy, cut and paste, paste into frames, replace and turns over ranges of
// frames. Every change of the document is one step whose undo gives back every frame exactly.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editing/selection_edit.h"
#include "support/index_art.h"

namespace zra {
namespace {

using testing::FrameArt;
using Picture = std::vector<std::string>;

const Picture kFrame0{"111111", "1ab111", "1cd111", "111111"};
const Picture kFrame1{"222222", "2ab222", "2cd222", "222222"};
const Picture kFrame2{"1.2.1.", "......", "..1...", "2....."};

class SelectionEdit : public ::testing::Test {
protected:
    SelectionEdit() {
        session.Subscribe([this](const Notice& n) { heard |= n.what; });
    }
    void SetUp() override { Reset(); }
    // The three frames afresh, with nothing selected and nothing to undo.
    void Reset() {
        session.model.document = testing::ArtDocument({kFrame0, kFrame1, kFrame2});
        session.history.Clear();
        session.DocumentReplaced();
        original = session.model.document.frames.bytes;
        heard = 0;
    }
    Picture Frame(std::int32_t f) const { return FrameArt(session.model.document, f); }
    const Selection& Now() const { return session.CurrentSelection(); }
    // One step was made: undo gives back every frame as it was, redo the change again.
    void ExpectOneExactStep() {
        const std::vector<std::uint8_t> changed = session.model.document.frames.bytes;
        EXPECT_EQ(session.history.UndoSteps(), 1u);
        session.Undo();
        EXPECT_EQ(session.model.document.frames.bytes, original);
        session.Redo();
        EXPECT_EQ(session.model.document.frames.bytes, changed);
    }
    EditSession session;
    std::vector<std::uint8_t> original;
    std::uint32_t heard = 0;
};

TEST_F(SelectionEdit, MovedPixelsFloatUntilPutDownAsOneStepLeavingIndex0) {
    SelectArea(session, {1, 1, 3, 3});
    EXPECT_EQ(heard, Notice::kSelection);
    EXPECT_TRUE(MoveSelection(session, 0, 2, 0));
    EXPECT_TRUE(PressSelectionKey(session, 0, SelectionKey::Down, false));
    ASSERT_TRUE(Now().floating);
    EXPECT_EQ(Now().area, (PixelBounds{3, 2, 5, 4}));
    // Floating, it is in no frame yet.
    EXPECT_EQ(session.model.document.frames.bytes, original);
    EXPECT_FALSE(session.history.CanUndo());

    heard = 0;
    EXPECT_TRUE(PressSelectionKey(session, 0, SelectionKey::Enter, false));
    EXPECT_EQ(Frame(0), (Picture{"111111", "1..111", "1..ab1", "111cd1"}));
    EXPECT_EQ(Frame(1), kFrame1);
    EXPECT_EQ(heard, Notice::kPixels | Notice::kHistory | Notice::kSelection);
    EXPECT_FALSE(Now().floating);
    EXPECT_EQ(Now().area, (PixelBounds{3, 2, 5, 4}));
    ExpectOneExactStep();
    EXPECT_FALSE(PressSelectionKey(session, 0, SelectionKey::Enter, false));  // nothing floats
}

TEST_F(SelectionEdit, ShiftMovesTenAndWhatLeavesTheFrameIsLostWhenPutDown) {
    SelectArea(session, {1, 1, 3, 3});
    EXPECT_TRUE(PressSelectionKey(session, 0, SelectionKey::Left, true));
    EXPECT_EQ(Now().area, (PixelBounds{-9, 1, -7, 3}));
    EXPECT_TRUE(MoveSelection(session, 0, 8, 0));
    EXPECT_TRUE(PutDownFloating(session));
    EXPECT_EQ(Frame(0), (Picture{"111111", "b..111", "d..111", "111111"}));
    EXPECT_EQ(Now().area, (PixelBounds{0, 1, 1, 3}));
    ExpectOneExactStep();
}

TEST_F(SelectionEdit, EscDropsAFloatingPieceAndThenDeselects) {
    SelectArea(session, {1, 1, 3, 3});
    MoveSelection(session, 0, 1, 1);
    EXPECT_TRUE(PressSelectionKey(session, 0, SelectionKey::Escape, false));
    EXPECT_FALSE(Now().floating);
    EXPECT_EQ(Now().area, (PixelBounds{1, 1, 3, 3}));  // back where it was lifted from
    EXPECT_EQ(session.model.document.frames.bytes, original);
    EXPECT_TRUE(PressSelectionKey(session, 0, SelectionKey::Escape, false));
    EXPECT_FALSE(Now().Any());
    EXPECT_FALSE(PressSelectionKey(session, 0, SelectionKey::Escape, false));
    EXPECT_FALSE(PressSelectionKey(session, 0, SelectionKey::Left, false));  // nothing to move
    EXPECT_FALSE(session.history.CanUndo());
    // A piece lifted and put down where it was changes nothing: no step.
    SelectArea(session, {1, 1, 3, 3});
    LiftSelection(session, 0);
    PutDownFloating(session);
    EXPECT_FALSE(session.history.CanUndo());
}

TEST_F(SelectionEdit, SelectionsAreClippedToTheFrame) {
    SelectArea(session, {4, -3, 99, 2});
    EXPECT_EQ(Now().area, (PixelBounds{4, 0, 6, 2}));
    SelectArea(session, {7, 0, 9, 2});
    EXPECT_FALSE(Now().Any());
    SelectAll(session);
    EXPECT_EQ(Now().area, (PixelBounds{0, 0, 6, 4}));
    Deselect(session);
    EXPECT_FALSE(Now().Any());
}

TEST_F(SelectionEdit, DeleteCopyAndCut) {
    EXPECT_FALSE(DeleteSelection(session, 0));
    EXPECT_FALSE(CopySelection(session, 0));
    SelectArea(session, {0, 1, 2, 3});
    const auto copied = CopySelection(session, 0);
    ASSERT_TRUE(copied);
    EXPECT_EQ(*copied, (IndexPiece{0, 1, 2, 2, testing::Indices({"1a", "1c"})}));
    EXPECT_TRUE(PressSelectionKey(session, 0, SelectionKey::Delete, false));
    EXPECT_EQ(Frame(0), (Picture{"111111", "..b111", "..d111", "111111"}));
    ExpectOneExactStep();

    // Cut on frame 1: the piece, and index 0 where it was.
    SelectArea(session, {1, 2, 4, 3});
    const auto cut = CutSelection(session, 1);
    ASSERT_TRUE(cut);
    EXPECT_EQ(*cut, (IndexPiece{1, 2, 3, 1, testing::Indices({"cd2"})}));
    EXPECT_EQ(Frame(1), (Picture{"222222", "2ab222", "2...22", "222222"}));

    // A floating piece is copied where it floats; deleting it fills its hole.
    SelectArea(session, {1, 0, 3, 1});
    MoveSelection(session, 2, 3, 1);
    EXPECT_EQ(*CopySelection(session, 2), (IndexPiece{4, 1, 2, 1, testing::Indices({".2"})}));
    EXPECT_TRUE(DeleteSelection(session, 2));
    EXPECT_FALSE(Now().floating);
    EXPECT_EQ(Frame(2), (Picture{"1...1.", "......", "..1...", "2....."}));
}

TEST_F(SelectionEdit, APasteFloatsAtItsPlaceAndIndex0MayLetTheFrameShowThrough) {
    session.SetTool(ToolKind::Pen);
    const IndexPiece piece{3, 1, 2, 2, testing::Indices({"5.", ".6"})};
    PasteFloating(session, 0, piece);
    EXPECT_EQ(session.Tool(), ToolKind::Marquee);
    ASSERT_TRUE(Now().floating);
    EXPECT_EQ(Now().area, (PixelBounds{3, 1, 5, 3}));
    EXPECT_EQ(session.model.document.frames.bytes, original);
    SetZeroClear(session, true);
    PutDownFloating(session);
    EXPECT_EQ(Frame(0), (Picture{"111111", "1ab511", "1cd161", "111111"}));
    ExpectOneExactStep();
    EXPECT_TRUE(Now().zeroClear);

    // Without the option index 0 is written; a pasted piece leaves no hole.
    SetZeroClear(session, false);
    PasteFloating(session, 0, piece);
    MoveSelection(session, 0, -3, 0);
    PutDownFloating(session);
    EXPECT_EQ(Frame(0), (Picture{"111111", "5.b511", ".6d161", "111111"}));
    // A piece from a place this frame does not have comes at the top-left corner.
    PasteFloating(session, 0, IndexPiece{50, 70, 1, 1, {9}});
    EXPECT_EQ(Now().area, (PixelBounds{0, 0, 1, 1}));
    // Esc drops it: nothing was changed.
    const std::vector<std::uint8_t> before = session.model.document.frames.bytes;
    PressSelectionKey(session, 0, SelectionKey::Escape, false);
    EXPECT_EQ(session.model.document.frames.bytes, before);
    EXPECT_FALSE(Now().Any());
}

TEST_F(SelectionEdit, PasteIntoFramesWritesTheRangeInOneStep) {
    const IndexPiece piece{0, 0, 2, 2, testing::Indices({"x.", "yz"})};
    EXPECT_TRUE(PasteIntoFrames(session, piece, 4, 2, {1, 2}));
    EXPECT_EQ(Frame(0), kFrame0);
    EXPECT_EQ(Frame(1), (Picture{"222222", "2ab222", "2cd2x.", "2222yz"}));
    EXPECT_EQ(Frame(2), (Picture{"1.2.1.", "......", "..1.x.", "2...yz"}));
    ExpectOneExactStep();
    // With index 0 clear, and partly off the frame.
    SetZeroClear(session, true);
    EXPECT_TRUE(PasteIntoFrames(session, piece, -1, -1, {0, 0}));
    EXPECT_EQ(Frame(0), (Picture{"z11111", "1ab111", "1cd111", "111111"}));
    // A range the document does not have changes nothing.
    const std::vector<std::uint8_t> before = session.model.document.frames.bytes;
    const std::size_t steps = session.history.UndoSteps();
    EXPECT_FALSE(PasteIntoFrames(session, piece, 0, 0, {2, 3}));
    EXPECT_FALSE(PasteIntoFrames(session, piece, 0, 0, {-1, 0}));
    EXPECT_FALSE(PasteIntoFrames(session, piece, 9, 0, {0, 2}));  // off the frames
    EXPECT_EQ(session.model.document.frames.bytes, before);
    EXPECT_EQ(session.history.UndoSteps(), steps);
}

TEST_F(SelectionEdit, ReplaceTouchesOnlyTheFrameSelectionOrRangeAsked) {
    struct Case {
        const char* what;
        FrameRange range;
        PixelBounds area;
        std::int64_t pixels;
        std::vector<Picture> after;
    };
    const std::vector<Case> cases{
        {"the frame", {0, 0}, {}, 20, {{"999999", "9ab999", "9cd999", "999999"}, kFrame1, kFrame2}},
        {"the selection", {0, 0}, {0, 0, 3, 2}, 4, {{"999111", "9ab111", "1cd111", "111111"}, kFrame1, kFrame2}},
        {"a range", {1, 2}, {}, 3, {kFrame0, kFrame1, {"9.2.9.", "......", "..9...", "2....."}}},
        {"all frames, at the selection on the frame's border",
         {0, 2},
         {4, 0, 6, 4},
         9,
         {{"111199", "1ab199", "1cd199", "111199"}, kFrame1, {"1.2.9.", "......", "..1...", "2....."}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        EXPECT_EQ(ReplaceIndexInFrames(session, 1, 9, c.range, c.area), c.pixels);
        for (std::int32_t f = 0; f < 3; ++f) EXPECT_EQ(Frame(f), c.after[std::size_t(f)]) << "frame " << f;
        ExpectOneExactStep();
    }
    const std::size_t steps = session.history.UndoSteps();
    EXPECT_EQ(ReplaceIndexInFrames(session, 1, 1, {0, 2}, {}), 0);
    EXPECT_EQ(ReplaceIndexInFrames(session, 3, 4, {0, 2}, {}), 0);  // no index 3 anywhere
    EXPECT_EQ(ReplaceIndexInFrames(session, 9, 1, {0, 3}, {}), 0);
    EXPECT_EQ(session.history.UndoSteps(), steps);
    EXPECT_EQ(ReplaceStatus(1, 9, {0, 2}, 9), "Index 1 became 9 in 9 pixels of frames 1 to 3");
    EXPECT_EQ(ReplaceStatus(1, 9, {1, 1}, 0), "Index 1 became 9 in 0 pixels of frame 2");
}

TEST_F(SelectionEdit, TurnsOfTheSelectionOrTheWholeFrameOverARange) {
    // The selection, over frames 0 and 1: a 2 x 2 turns in place.
    SelectArea(session, {1, 1, 3, 3});
    EXPECT_TRUE(TransformSelection(session, PieceTransform::RotateClockwise, {0, 1}));
    EXPECT_EQ(Frame(0), (Picture{"111111", "1ca111", "1db111", "111111"}));
    EXPECT_EQ(Frame(1), (Picture{"222222", "2ca222", "2db222", "222222"}));
    EXPECT_EQ(Frame(2), kFrame2);
    ExpectOneExactStep();

    // A 3 x 1 selection turned stands centred on it; the selection follows.
    Reset();
    SelectArea(session, {1, 1, 4, 2});
    EXPECT_TRUE(TransformSelection(session, PieceTransform::RotateCounterClockwise, OneFrame(0)));
    EXPECT_EQ(Frame(0), (Picture{"111111", "1.b.11", "1ca111", "111111"}));
    EXPECT_EQ(Now().area, (PixelBounds{2, 0, 3, 3}));

    // Nothing selected: the whole frame.
    Reset();
    Deselect(session);
    EXPECT_TRUE(TransformSelection(session, PieceTransform::FlipVertical, {2, 2}));
    EXPECT_EQ(Frame(2), (Picture{"2.....", "..1...", "......", "1.2.1."}));
    EXPECT_FALSE(Now().Any());

    // A floating piece turns where it floats, and nothing else changes until it is put down.
    Reset();
    SelectArea(session, {1, 1, 3, 2});
    MoveSelection(session, 0, 2, 1);
    EXPECT_TRUE(TransformSelection(session, PieceTransform::RotateClockwise, OneFrame(0)));
    EXPECT_EQ(session.model.document.frames.bytes, original);
    EXPECT_EQ(Now().area, (PixelBounds{3, 1, 4, 3}));
    PutDownFloating(session);
    EXPECT_EQ(Frame(0), (Picture{"111111", "1..a11", "1cdb11", "111111"}));
    EXPECT_FALSE(TransformSelection(session, PieceTransform::FlipVertical, {0, 5}));
}

TEST_F(SelectionEdit, FrameRangesAreCheckedWithTheFramesTheUserSees) {
    EXPECT_EQ(FrameRangeProblem(session.model.document, {0, 2}), "");
    EXPECT_EQ(FrameRangeProblem(session.model.document, {1, 3}), "Frames 2 to 4: the sprite has frames 1 to 3");
    EXPECT_EQ(FrameRangeProblem(session.model.document, {2, 1}),
              "Frame 3 comes after frame 2: give the first frame first");
    EXPECT_EQ(FrameRangeProblem(SpriteDocument{}, {0, 0}), "There are no frames");
    EXPECT_EQ(AllFrames(session.model.document), (FrameRange{0, 2}));
}

TEST_F(SelectionEdit, ANewDocumentForgetsTheSelectionButNotTheOption) {
    SetZeroClear(session, true);
    SelectArea(session, {1, 1, 3, 3});
    LiftSelection(session, 0);
    heard = 0;
    session.DocumentReplaced();
    EXPECT_TRUE(heard & Notice::kSelection);
    EXPECT_FALSE(Now().Any());
    EXPECT_FALSE(Now().floating);
    EXPECT_TRUE(Now().zeroClear);
}

TEST(SelectionReadout, SaysThePlaceAndSize) {
    EXPECT_EQ(SelectionReadout({3, 4, 15, 12}), "Selection X: 3, Y: 4 W: 12, H: 8");
}

}  // namespace
}  // namespace zra
