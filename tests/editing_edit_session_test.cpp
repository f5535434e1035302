// The edit session tells its subscribers what each change, undo and redo changed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editing/edit_session.h"
#include "support/sample_sprite.h"

namespace zra {
namespace {

// Every test runs on a 16 x 8, three-frame sprite with one sequence. The subscription collects
// each notice in heard, and id is kept so a test can unsubscribe.
class Session : public ::testing::Test {
protected:
    void SetUp() override {
        session.model.document = testing::MakeSampleSprite(16, 8, 3);
        session.model.sequences.sequenceCount = 1;
        id = session.Subscribe([this](const Notice& n) { heard.push_back(n); });
    }
    EditSession session;
    std::vector<Notice> heard;
    std::size_t id = 0;
};

TEST_F(Session, EveryChangeUndoAndRedoIsToldWithWhatItChanged) {
    // A stroke: the frame and the area it changed.
    session.history.BeginStroke(session.model.document, 2);
    session.history.Paint(3, 1, 200);
    session.history.Paint(5, 4, 200);
    session.EndStroke();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].what, Notice::kPixels | Notice::kHistory);
    EXPECT_EQ(heard[0].frame, 2);
    // The area covers (3, 1) and (5, 4) with the right and bottom edges exclusive, so it is {3, 1,
    // 6, 5}.
    EXPECT_EQ(heard[0].area, (PixelBounds{3, 1, 6, 5}));

    Palette palette = session.model.document.palette;
    palette[4] ^= 0xFF;
    auto colour = PaletteCommand::Between(session.model.document.palette, palette);
    session.model.document.palette = palette;
    // Record takes a command whose change is already in the model.
    session.Record(std::move(colour));

    PointEdit edit = PointEditAt(session.model.sequences, session.model.attachments, 0, 7, AttachmentKind::Weapon);
    edit.weaponAfter = {1, 2, 3, 4, 1};
    ApplyPointEdit(session.model.sequences, session.model.attachments, edit, false);
    session.Record(std::make_unique<PointEditCommand>(edit));

    SequenceSet after = session.model.sequences;
    AppendAction(after);
    session.Record(std::make_unique<SequenceCommand>(session.model.sequences, after));
    session.model.sequences = after;

    struct Heard {
        std::uint32_t what;
        std::int32_t frame;
        std::int32_t sequence;
    };
    // Each notice from a command also carries kHistory. A frame or sequence of -1 means the notice
    // is not about one.
    const auto expect = [&](std::size_t from, const std::vector<Heard>& want) {
        ASSERT_EQ(heard.size(), from + want.size());
        for (std::size_t k = 0; k < want.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(heard[from + k].what, want[k].what | Notice::kHistory);
            EXPECT_EQ(heard[from + k].frame, want[k].frame);
            EXPECT_EQ(heard[from + k].sequence, want[k].sequence);
        }
    };
    // The point edit is told with its frame 7 and sequence 0.
    expect(1, {{Notice::kPalette, -1, -1}, {Notice::kPoints, 7, 0}, {Notice::kSequences, -1, -1}});
    const std::size_t before = heard.size();
    // Four undos take back the sequence, point, palette and stroke commands, newest first.
    for (int i = 0; i < 4; ++i) session.Undo();
    EXPECT_EQ(session.Undo(), nullptr);  // nothing left: nothing told
    // Redo brings the stroke back, so frame 2's pixels are told a second time.
    session.Redo();
    expect(before, {{Notice::kSequences, -1, -1},
                    {Notice::kPoints, 7, 0},
                    {Notice::kPalette, -1, -1},
                    {Notice::kPixels, 2, -1},
                    {Notice::kPixels, 2, -1}});
    // The appended action is gone after the undo.
    EXPECT_EQ(session.model.sequences.actionCount, 0);

    // Unsubscribed, nothing more is heard.
    session.Unsubscribe(id);
    // The undo still happens, but no notice arrives.
    session.Undo();
    EXPECT_EQ(heard.size(), before + 5);
}

TEST_F(Session, TheDocumentIsChangedUntilSavedOrUndoneBackToIt) {
    EXPECT_FALSE(session.DocumentChanged());
    // This session has a document but no path. A fresh session gives an empty name.
    EXPECT_EQ(session.DocumentName(), "New ZRA");
    session.documentPath = "/tmp/sprites/walk.zra";
    // The name is the last part of the path.
    EXPECT_EQ(session.DocumentName(), "walk.zra");
    session.history.BeginStroke(session.model.document, 0);
    session.history.Paint(0, 0, 9);
    EXPECT_TRUE(session.DocumentChanged());  // while the stroke lasts
    session.Undo();
    EXPECT_FALSE(session.DocumentChanged());
    // The document counts as changed without any command, and subscribers hear it as a history
    // notice.
    session.MarkUnsaved();
    EXPECT_TRUE(session.DocumentChanged());
    EXPECT_TRUE(heard.back().Has(Notice::kHistory));
    session.MarkSaved();
    EXPECT_FALSE(session.DocumentChanged());
    EXPECT_EQ(EditSession{}.DocumentName(), "");
}

TEST_F(Session, TheToolAndTheGridAreToldOnlyWhenTheyChange) {
    // The session starts with the zoom tool and the grid wanted.
    EXPECT_EQ(session.Tool(), ToolKind::Zoom);
    EXPECT_TRUE(session.GridWanted());
    session.SetTool(ToolKind::Pen);
    session.SetTool(ToolKind::Pen);
    session.SetGridWanted(false);
    session.SetGridWanted(false);
    // Setting the same value a second time sent nothing.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].what, Notice::kTool);
    EXPECT_EQ(heard[1].what, Notice::kGrid);
    EXPECT_EQ(session.Tool(), ToolKind::Pen);
    EXPECT_FALSE(session.GridWanted());
}

TEST_F(Session, EachSettingIsToldOnceWhenItChangesAndShowingAFrameAlways) {
    struct Case {
        const char* what;
        std::function<void()> change;
        std::uint32_t told;
    };
    const std::vector<Case> cases{
        {"pen", [&] { session.SetPen(9); }, Notice::kPen},
        {"current frame", [&] { session.SetCurrentFrame(2); }, Notice::kCurrentFrame},
        {"preview shown", [&] { session.SetPreviewShown(true); }, Notice::kPreview},
        {"sequence chosen", [&] { session.ChooseSequence(0); }, Notice::kPreview},
        {"action chosen", [&] { session.ChooseAction(3); }, Notice::kPreview},
        {"frame strip", [&] { session.SetFrameStripShown(true); }, Notice::kFrameStrip},
        {"playing", [&] { session.SetPlaying(true); }, Notice::kPlayback},
        {"interval", [&] { session.SetPlaybackInterval(40); }, Notice::kPlayback},
    };
    for (const Case& c : cases) {
        heard.clear();
        c.change();
        c.change();  // the same value again: nothing to tell
        ASSERT_EQ(heard.size(), 1u) << c.what;
        EXPECT_EQ(heard[0].what, c.told) << c.what;
    }
    EXPECT_EQ(heard.back().what, Notice::kPlayback);
    // Showing a frame is told even when it is the current one: the view leaves the preview for it.
    heard.clear();
    // Frame 2 is already current from the case above.
    session.ShowFrame(2);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].what, Notice::kCurrentFrame);
    EXPECT_EQ(heard[0].frame, 2);

    // A new document starts at its first frame outside the preview, and says so at once.
    heard.clear();
    // One notice carries the document, the current frame and the palette together.
    session.DocumentReplaced();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].Has(Notice::kDocument) && heard[0].Has(Notice::kCurrentFrame) && heard[0].Has(Notice::kPalette));
    EXPECT_EQ(session.CurrentFrame(), 0);
    EXPECT_FALSE(session.Preview().shown);
    EXPECT_EQ(session.Pen(), 9);  // the pen is the user's, not the document's
    // So is the frame strip.
    EXPECT_TRUE(session.FrameStripShown());
}

TEST_F(Session, TheMarkedEntryIsToldEveryTimeStaysInTheTableAndEndsWithTheDocument) {
    const struct {
        std::int32_t asked;
        std::int32_t marked;
    } cases[] = {{7, 7}, {7, 7}, {255, 255}, {0, 0}, {256, -1}, {-5, -1}, {12, 12}};
    // Entries 0 to 255 are kept. 256 and -5 leave no entry marked (-1).
    for (const auto& c : cases) {
        heard.clear();
        session.MarkEntry(c.asked);
        EXPECT_EQ(session.MarkedEntry(), c.marked) << c.asked;
        // Told even when it was marked already: the view draws the marks afresh.
        ASSERT_EQ(heard.size(), 1u) << c.asked;
        EXPECT_EQ(heard[0].what, Notice::kWhereMarks) << c.asked;
    }
    session.DocumentReplaced();
    // A new document clears the mark.
    EXPECT_EQ(session.MarkedEntry(), -1);
}

}  // namespace
}  // namespace zra
