// One history for every kind of edit in the windows: strokes, points, rectangles, actions and a
// rectangle file, undone and redone with the Edit menu's keys in the order they were made.
#include <string>
#include <vector>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QStatusBar>
#include <QTableWidget>

#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "platform/file_io.h"
#include "windows/panel_widgets.h"

namespace zra {
namespace {

// The three parts of the state that the history test compares after each undo and redo: the frame
// pixels, the sequence set and the weapon table.
struct Snapshot {
    std::vector<std::uint8_t> pixels;
    SequenceSet sequences;
    WeaponTable weapons;
};

// Each test starts from a freshly opened 12-frame, 64 x 48 sample, and SetUp fails at once if
// opening it reported an error.
class History : public testing::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        Open(Sample(12, 64, 48));
        ASSERT_TRUE(dialogs_.errors.empty());
    }
    // Copies the three parts by value, so a snapshot keeps the state of its moment while later
    // edits go on.
    Snapshot Now() { return {state().document.frames.bytes, state().sequences, state().attachments.weapons}; }
    void ExpectState(const Snapshot& want, const std::string& what) {
        // The label names the step whose undo or redo failed, so a mismatch points at that one
        // edit.
        SCOPED_TRACE(what);
        EXPECT_EQ(state().document.frames.bytes, want.pixels);
        EXPECT_TRUE(state().sequences == want.sequences);
        EXPECT_EQ(state().attachments.weapons, want.weapons);
    }
    // Fills the rectangle fields in order from the first, and touches only as many fields as there
    // are values.
    void TypeRectangle(const std::vector<std::string>& values) {
        for (std::size_t k = 0; k < values.size(); ++k) {
            rectangles().Ui().fields[k]->setText(QString::fromStdString(values[k]));
        }
    }
};

TEST_F(History, EveryKindOfEditIsUndoneAndRedoneInTheOrderMade) {
    std::vector<std::pair<std::string, Snapshot>> states{{"opened", Now()}};
    // Records the state after an edit and checks that the history grew by exactly one step, so an
    // edit that makes none or two fails under its own label.
    const auto made = [&](const std::string& what) {
        states.emplace_back(what, Now());
        EXPECT_EQ(state().history.UndoSteps(), states.size() - 1) << what;
    };

    mainUi().penTool->click();
    state().session.SetPen(201);
    view().PointerPressed(Qt::LeftButton, 3, 3);
    view().PointerMoved(9, 3);
    view().PointerReleased(Qt::LeftButton, 9, 3);
    made("a stroke");

    panel().ToggleSection(kRectangleSection);
    rectangles().Show(-1);
    TypeRectangle({"2", "2", "30", "40", "10", "20"});
    rectangles().Store();
    made("a rectangle added");
    // With the new rectangle chosen again, the second Store is the one the test records as a
    // modification.
    thumbnails().Click(0);
    TypeRectangle({"4", "2", "30", "40", "10", "20"});
    rectangles().Store();
    made("a rectangle modified");

    panel().ToggleSection(kActionSection);
    actions().AddAction();
    made("an action added");
    // Editing the cell text alone is expected to make the renaming step.
    actions().Ui().list->item(0, 0)->setText("sneak");
    made("an action renamed");
    actions().SelectAction(0);
    thumbnails().Click(0);
    actions().DropOnAngle(2, *thumbnails().Ui().pictures[0]);
    made("a sequence dropped on an angle");

    panel().ToggleSection(kAttachmentSection);
    attachmentEditor().ShowFrame(1);
    attachmentEditor().Ui().weaponCheck->setChecked(true);
    // Puts 1, 2, 3 and 4 into the weapon's first four point boxes.
    for (std::size_t k = 0; k < 4; ++k) attachmentEditor().Ui().pointEdits[k]->setText(QString::number(k + 1));
    attachmentEditor().StorePoints();
    made("weapon points stored");
    view().LeavePreview();

    mainWindow().ClearRectangles();
    made("the rectangles cleared");
    // A file with one action name line and one rectangle line; after all the redos that action is
    // listed again.
    const std::string text = "run\r\n1 2 3 4 20 20\r\n";
    WriteWholeFile(Path("rects.txt"), std::vector<std::uint8_t>(text.begin(), text.end()));
    dialogs_.fileAnswers.push_back(Path("rects.txt"));
    mainWindow().LoadRectangles();
    made("a rectangle file read");
    ASSERT_TRUE(dialogs_.errors.empty());
    ASSERT_EQ(state().history.UndoSteps(), states.size() - 1);

    // Undo walks from the newest step to the oldest, and each undo must bring back the state
    // recorded before that edit; redo then replays them forward.
    for (std::size_t k = states.size() - 1; k > 0; --k) {
        mainUi().undoAction->trigger();
        ExpectState(states[k - 1].second, "undone: " + states[k].first);
    }
    EXPECT_FALSE(state().history.CanUndo());
    for (std::size_t k = 1; k < states.size(); ++k) {
        mainUi().redoAction->trigger();
        ExpectState(states[k].second, "redone: " + states[k].first);
    }
    // What the panel shows follows: the file's action is listed again.
    EXPECT_EQ(actions().Ui().list->rowCount(), 1);
    EXPECT_EQ(actions().Ui().list->item(0, 0)->text(), "run");
}

TEST_F(History, AStepLargerThanTheBudgetStartsTheHistoryAfreshAndSaysSo) {
    mainUi().penTool->click();
    state().session.SetPen(201);
    view().PointerPressed(Qt::LeftButton, 3, 3);
    view().PointerReleased(Qt::LeftButton, 3, 3);
    ASSERT_TRUE(state().history.CanUndo());
    dialogs_.fileAnswers.push_back(Path("one.bmp"));
    mainWindow().ExtractFrame();
    // The import changes a whole frame, so its step cannot fit the 256-byte budget.
    state().history.SetBudget(256);  // less than one frame of 64 x 48
    // The bytes are changed outside the history, so the import of the extracted frame has
    // something to change.
    state().document.frames.bytes.assign(state().document.frames.bytes.size(), 7);
    dialogs_.fileAnswers.push_back(Path("one.bmp"));
    mainWindow().ImportFrame();
    ASSERT_TRUE(dialogs_.errors.empty());
    // The oversized step leaves nothing to undo, yet the document still counts as changed.
    EXPECT_FALSE(state().history.CanUndo());
    EXPECT_TRUE(state().DocumentChanged());
    EXPECT_EQ(viewUi().statusBar->currentMessage(), "Too large to undo: the undo history starts afresh");
}

}  // namespace
}  // namespace zra
