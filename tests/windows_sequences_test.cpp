// The Special menu: loading, showing, clearing and saving sequence rectangles.
#include <algorithm>
#include <string>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include <gtest/gtest.h>

#include "platform/file_io.h"
#include "qt/dialogs.h"
#include "sequence/overlay.h"
#include "sequence/rect_file.h"
#include "sprite/zra_file.h"
#include "support/sample_sprite.h"
#include "support/temp_dir.h"
#include "editor_fixture.h"

namespace zra {
namespace {

// The fixture opens a sample sprite before each test so the sequence commands have a document to
// act on.
class Sequences : public testing::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        Open(Sample(2, 64, 48));
    }
    // Bytes are copied one for one, so "\r\n" line ends reach the loader unchanged.
    void Write(const std::string& name, const std::string& text) {
        WriteWholeFile(Path(name), std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    // The menu is refreshed before reading, so the enabled states match the current state rather
    // than the last update.
    void ExpectMenu(bool load, bool clear, bool save) {
        mainWindow().UpdateSpecialMenu();
        EXPECT_EQ(mainUi().loadRectanglesAction->isEnabled(), load);
        EXPECT_EQ(mainUi().clearRectanglesAction->isEnabled(), clear);
        EXPECT_EQ(mainUi().saveRectanglesAction->isEnabled(), save);
    }
};

TEST_F(Sequences, LoadShowClearAndSave) {
    // Before any load only Load is offered: there is nothing to clear or save.
    ExpectMenu(true, false, false);
    // An action name, then one six-number line per angle, the last three all zeros. The CRLF ends
    // let the later byte-for-byte save check cover the line ends too.
    const std::string text = "walk\r\n5 7 10 20 30 40\r\n0 0 0 0 0 0\r\n0 0 0 0 0 0\r\n0 0 0 0 0 0\r\n";
    Write("rects.txt", text);
    // The fake dialog answers the next file request with this path and records the request in
    // fileRequests.
    dialogs_.fileAnswers.push_back(Path("rects.txt"));
    mainWindow().LoadRectangles();
    EXPECT_EQ(dialogs_.fileRequests.back().title, "Load Rectangles");
    EXPECT_EQ(dialogs_.fileRequests.back().filterIndex, 1);
    EXPECT_TRUE(dialogs_.errors.empty());
    EXPECT_EQ(state().sequences.sequenceCount, 1);  // the three others are empty angles
    // The overlay is drawn over the frame: the frame's corner and the standing-point mark.
    EXPECT_EQ(state().viewBitmap.Pixel(29, 39), kSequenceColour);
    EXPECT_EQ(state().viewBitmap.Pixel(15, 27), kSequenceColour);
    // Once sequences are loaded, Load is withdrawn and Clear and Save are offered.
    ExpectMenu(false, true, true);

    dialogs_.fileAnswers.push_back(Path("saved.txt"));
    mainWindow().SaveRectangles();
    EXPECT_EQ(dialogs_.fileRequests.back().title, "Save Rectangles");
    EXPECT_EQ(dialogs_.fileRequests.back().filterIndex, 1);
    const auto saved = ReadWholeFile(Path("saved.txt"));
    // Saving writes back exactly the loaded text, CRLF ends and zero lines included.
    EXPECT_EQ(std::string(saved.begin(), saved.end()), text);

    // Clearing empties the set, removes the overlay from the view and returns the menu to its
    // first state.
    mainWindow().ClearRectangles();
    EXPECT_EQ(state().sequences.sequenceCount, 0);
    EXPECT_NE(state().viewBitmap.Pixel(15, 27), kSequenceColour);
    ExpectMenu(true, false, false);

    // With the preview shown, Clear is withheld even with a sequence; the count is set directly,
    // without loading.
    state().session.SetPreviewShown(true);
    state().sequences.sequenceCount = 1;
    ExpectMenu(false, false, true);
}

TEST_F(Sequences, AFileThatFailsPartWayChangesNothing) {
    // The same failing load runs over an empty state and over loaded sequences with a weapon
    // attachment and flag; neither may change.
    for (const bool before : {false, true}) {
        SCOPED_TRACE(before ? "over loaded sequences" : "over none");
        if (before) {
            Write("good.txt", "walk\n5 7 10 20 30 40\n1 1 0 0 8 8\n");
            dialogs_.fileAnswers.push_back(Path("good.txt"));
            mainWindow().LoadRectangles();
            state().attachments.weapons[1][0] = {1, 2, 3, 4, 1};
            state().sequences.sequences[1].flags |= kWeaponFlag;
            // Reset so the later Any() check sees only what the bad load might mark.
            state().sequenceChanges = {};
        }
        const SequenceSet sequences = state().sequences;
        const AttachmentTables attachments = state().attachments;
        const Bitmap24 overlay = state().viewBitmap;
        mainWindow().UpdateSpecialMenu();
        // Recorded rather than assumed, because the final ExpectMenu compares against it.
        const bool loadOffered = mainUi().loadRectanglesAction->isEnabled();

        dialogs_.errors.clear();
        Write("bad.txt", "run\n1 2 3 4 5 6\n2 2 2 2 2 2\n3 3 3 3 3 3\n1  2 3 4 5 6\n");
        dialogs_.fileAnswers.push_back(Path("bad.txt"));
        mainWindow().LoadRectangles();
        EXPECT_EQ(dialogs_.errors, std::vector<std::string>{"bad.txt, line 5: '' is not a valid integer value"});
        EXPECT_EQ(state().sequences.sequenceCount, sequences.sequenceCount);
        EXPECT_EQ(state().sequences.sequences, sequences.sequences);
        EXPECT_EQ(state().sequences.actionTable, sequences.actionTable);
        EXPECT_EQ(state().sequences.actionNames, sequences.actionNames);
        EXPECT_EQ(state().attachments.weapons, attachments.weapons);
        EXPECT_FALSE(state().sequenceChanges.Any());
        ASSERT_EQ(state().viewBitmap.width(), overlay.width());
        // Compared over stride * height bytes, so any row padding must match too.
        EXPECT_TRUE(std::equal(overlay.data(), overlay.data() + overlay.stride() * std::size_t(overlay.height()),
                               state().viewBitmap.data()));
        // Clear and Save stay offered only when sequences were loaded before.
        ExpectMenu(loadOffered, before, before);
    }
}

TEST_F(Sequences, AfterClearingTheRectangleEditorHasNothingToModifyAndSaysSo) {
    Write("rects.txt", "walk\n5 7 10 20 30 40\n1 1 0 0 8 8\n1 1 0 0 8 8\n1 1 0 0 8 8\n");
    dialogs_.fileAnswers.push_back(Path("rects.txt"));
    mainWindow().LoadRectangles();
    // Opens the rectangle section and picks sequence 2, putting the editor in Modify mode before
    // the clear.
    panel().ToggleSection(kRectangleSection);
    thumbnails().Click(2);
    ASSERT_EQ(rectangles().Ui().modeLabel->text(), "Modify data of seq 2");
    mainWindow().ClearRectangles();
    // Clearing deselects and puts the editor back to adding sequence 0.
    EXPECT_EQ(panel().SelectedSequence(), -1);
    EXPECT_EQ(rectangles().Ui().modeLabel->text(), "Add data of seq 0");
    EXPECT_TRUE(rectangles().Ui().addCheck->isChecked());
    // Unticking Add leaves no sequence to modify: Ok says so instead of doing nothing.
    rectangles().Ui().addCheck->setChecked(false);
    // With no sequences and Add unticked, Store must warn once and add nothing.
    rectangles().Store();
    EXPECT_EQ(dialogs_.warnings.size(), 1u);
    EXPECT_EQ(state().sequences.sequenceCount, 0);
}

TEST_F(Sequences, OpeningAFileForgetsTheSequences) {
    // A single rectangle line without an action name still loads as one sequence.
    Write("rects.txt", "1 2 3 4 5 6\n");
    dialogs_.fileAnswers.push_back(Path("rects.txt"));
    mainWindow().LoadRectangles();
    ASSERT_EQ(state().sequences.sequenceCount, 1);
    dialogs_.fileAnswers.push_back(Path("walk.zra"));
    // Opening a sprite resets both the sequence and action counts.
    mainWindow().OpenSprite();
    EXPECT_EQ(state().sequences.sequenceCount, 0);
    EXPECT_EQ(state().sequences.actionCount, 0);
}

}  // namespace
}  // namespace zra
