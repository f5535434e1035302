// Weapon and shield points placed on the composite preview with the mouse and the keys, and
// their steps in the undo history, driven through the view's handlers offscreen.
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "editing/point_handles.h"
#include "platform/file_io.h"
#include "qt/widgets.h"

namespace zra {
namespace {

constexpr Handle kWeaponA1{AttachmentKind::Weapon, PointName::A1};
constexpr Handle kWeaponA2{AttachmentKind::Weapon, PointName::A2};
constexpr Handle kShieldA1{AttachmentKind::Shield, PointName::A1};
constexpr Handle kShieldB1{AttachmentKind::Shield, PointName::B1};

class Handles : public testing::EditorTest {
protected:
    // A sheet narrower than 512, so the point files keep every value; sequence 0 is the 40 x 40
    // square from (10, 5) standing at (20, 30): its composites are 140 x 140 and a point (x, y)
    // lies on composite pixel (70 + x, 80 + y). The action "walk" has it in its first angle.
    virtual std::int32_t SheetWidth() const { return 256; }
    void SetUp() override {
        EditorTest::SetUp();
        Open(Sample(12, SheetWidth(), 48));
        SequenceSet& set = state().sequences;
        set.sequences[0] = {0, 20, 30, 10, 5, 50, 45};
        set.sequenceCount = 1;
        thumbnails().Show();
        actions().AddAction();
        set.actionTable[0] = {1, 0, 0, 0};
        actions().Ui().list->selectRow(0);
        actions().ListPressed(Qt::LeftButton, 5, 5);
        state().view.zoomFactor = 2;
        // The steps of making the action are not what these tests are about.
        state().history.Clear();
        ASSERT_TRUE(dialogs_.errors.empty());
    }
    WeaponPoints& weapon(int frame) { return state().attachments.weapons[0][std::size_t(frame)]; }
    ShieldPoints& shield(int frame) { return state().attachments.shields[0][std::size_t(frame)]; }
    void WeaponAndShield() {
        state().sequences.sequences[0].flags = kWeaponFlag | kShieldFlag;
        for (int f = 0; f < 12; ++f) {
            weapon(f) = {0, 0, 10, 0, 1};
            shield(f) = {-10, -10, 10, -10, -10, 10, 10, 10, 1};
        }
    }
    void Preview(int frame) {
        if (!panel().SectionOpen(kAttachmentSection)) panel().ToggleSection(kAttachmentSection);
        thumbnails().Click(0);
        attachmentEditor().ShowFrame(frame);
        ASSERT_TRUE(state().session.Preview().shown);
        ASSERT_EQ(state().view.zoomFactor, 2);
    }
    // The paint box point at the centre of composite pixel (x, y).
    QPoint At(int x, int y) {
        const ViewState& v = state().view;
        return {(x - v.scrollX) * v.zoomFactor + v.zoomFactor / 2, (y - v.scrollY) * v.zoomFactor + v.zoomFactor / 2};
    }
    void Press(QPoint p, Qt::MouseButton b = Qt::LeftButton) { view().PointerPressed(b, p.x(), p.y()); }
    void Release(QPoint p, Qt::MouseButton b = Qt::LeftButton) { view().PointerReleased(b, p.x(), p.y()); }
    void Click(QPoint p, Qt::MouseButton b = Qt::LeftButton) {
        Press(p, b);
        Release(p, b);
    }
    void Drag(QPoint from, QPoint to) {
        Press(from);
        view().PointerMoved((from.x() + to.x()) / 2, (from.y() + to.y()) / 2);
        view().PointerMoved(to.x(), to.y());
        Release(to);
    }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(viewUi().zoomedView, &press);
    }
    std::vector<std::string> Boxes() {
        std::vector<std::string> out;
        for (QLineEdit* e : attachmentEditor().Ui().pointEdits) out.push_back(e->text().toStdString());
        return out;
    }
    std::string Text(const std::string& path) {
        const Bytes b = ReadWholeFile(path);
        return std::string(b.begin(), b.end());
    }
    std::string SavedWeapons(const std::string& name) {
        dialogs_.fileAnswers.push_back(Path(name));
        actions().SavePoints(kWeaponFile);
        return Text(Path(name));
    }
    QCheckBox& weaponBox() { return *attachmentEditor().Ui().weaponCheck; }
};

// On a sheet 512 or more wide the files keep points at half scale: the editor holds only even
// values there, so nothing changes on a save and a load.
class HandlesOnAWideSheet : public Handles {
protected:
    std::int32_t SheetWidth() const override { return 512; }
    std::string Readout() { return mainUi().readout->text().toStdString(); }
};

TEST_F(HandlesOnAWideSheet, DraggingAPointStoresWhatTypingItsNumbersStores) {
    WeaponAndShield();
    Preview(0);
    mainUi().cursorTool->click();
    Press(At(80, 80));  // weapon a2
    EXPECT_EQ(view().Handles().Selected(), kWeaponA2);
    EXPECT_TRUE(weaponBox().isChecked());
    // While it moves the numbers and the composite follow, two pixels a step; the record waits
    // for the release.
    view().PointerMoved(At(83, 78).x(), At(83, 78).y());
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"0", "0", "12", "-2", "", "", "", ""}));
    EXPECT_EQ(weapon(0), (WeaponPoints{0, 0, 10, 0, 1}));
    EXPECT_EQ(state().viewBitmap.Pixel(82, 78), kMarkA2Colour);
    EXPECT_NE(state().viewBitmap.Pixel(80, 80), kMarkA2Colour);
    Release(At(83, 78));
    EXPECT_EQ(weapon(0), (WeaponPoints{0, 0, 12, -2, 1}));
    EXPECT_TRUE(state().sequenceChanges.weapons);
    const std::string dragged = SavedWeapons("dragged.txt");
    EXPECT_EQ(dragged.substr(0, 11), "0 0 6 -1 1\r");  // half scale on this sheet

    weapon(0) = {0, 0, 10, 0, 1};
    attachmentEditor().ShowFrame(0);
    weaponBox().click();  // the shield's points are shown first
    ASSERT_TRUE(weaponBox().isChecked());
    attachmentEditor().Ui().pointEdits[2]->setText("12");
    attachmentEditor().Ui().pointEdits[3]->setText("-2");
    attachmentEditor().StorePoints();
    EXPECT_EQ(SavedWeapons("typed.txt"), dragged);

    // A press that does not move stores nothing; one beside every handle lets go of the selection.
    const std::size_t steps = 2;
    Click(At(70, 80));
    EXPECT_EQ(view().Handles().Selected(), kWeaponA1);
    Click(At(100, 100));
    EXPECT_EQ(view().Handles().Selected(), std::nullopt);
    for (std::size_t i = 0; i < steps; ++i) view().StepHistory(true);
    EXPECT_EQ(weapon(0), (WeaponPoints{0, 0, 10, 0, 1}));
}

TEST_F(HandlesOnAWideSheet, EveryWayInGivesValuesThatComeBackFromTheFile) {
    WeaponAndShield();
    Preview(0);
    // An odd number typed is refused with the reason, and the record keeps its value.
    weaponBox().click();
    ASSERT_TRUE(weaponBox().isChecked());
    attachmentEditor().Ui().pointEdits[2]->setText("11");
    attachmentEditor().StorePoints();
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_EQ(dialogs_.errors[0].rfind("a2 x: 11 is odd.", 0), 0u) << dialogs_.errors[0];
    EXPECT_EQ(weapon(0).a2x, 10);

    // The arrow keys move two pixels.
    mainUi().cursorTool->click();
    Click(At(80, 80));
    Key(Qt::Key_Right);
    Key(Qt::Key_Up);
    EXPECT_EQ(weapon(0), (WeaponPoints{0, 0, 12, -2, 1}));

    // The pen places on even offsets, and the read-out shows the point a click there keeps.
    mainUi().penTool->click();
    view().PointerMoved(At(75, 71).x(), At(75, 71).y());
    EXPECT_EQ(Readout().rfind("X: 4, Y: -10", 0), 0u) << Readout();
    Click(At(75, 71));
    Click(At(63, 91));
    EXPECT_EQ(weapon(0), (WeaponPoints{4, -10, -8, 10, 1}));
    const std::string saved = SavedWeapons("placed.txt");
    EXPECT_EQ(saved.substr(0, 12), "2 -5 -4 5 1\r");
    dialogs_.fileAnswers.push_back(Path("placed.txt"));
    actions().LoadPoints(kWeaponFile);
    EXPECT_EQ(weapon(0), (WeaponPoints{4, -10, -8, 10, 1}));
}

TEST_F(Handles, PointStepsComeOutAsTheyWereOnANarrowSheet) {
    WeaponAndShield();
    Preview(0);
    mainUi().cursorTool->click();
    Drag(At(80, 80), At(83, 77));
    EXPECT_EQ(weapon(0), (WeaponPoints{0, 0, 13, -3, 1}));
    Key(Qt::Key_Right);
    EXPECT_EQ(weapon(0).a2x, 14);
    EXPECT_EQ(SavedWeapons("narrow.txt").substr(0, 12), "0 0 14 -3 1\r");
}

TEST_F(Handles, AMoveIsOneStepUndoneAndRedoneOnTheFrameItChanged) {
    WeaponAndShield();
    Preview(3);
    mainUi().cursorTool->click();
    Drag(At(60, 70), At(55, 71));  // shield a1 by (-5, 1)
    EXPECT_EQ(shield(3).a1x, -15);
    EXPECT_EQ(shield(3).a1y, -9);
    mainUi().nextFrameAction->trigger();
    ASSERT_EQ(panel().SelectedFrame(), 4);

    mainUi().undoAction->trigger();
    EXPECT_EQ(shield(3), (ShieldPoints{-10, -10, 10, -10, -10, 10, 10, 10, 1}));
    EXPECT_EQ(panel().SelectedFrame(), 3);  // shown where it changed
    EXPECT_EQ(Boxes()[0], "-10");
    EXPECT_EQ(state().viewBitmap.Pixel(60, 70), kMarkA1Colour);
    EXPECT_NE(state().viewBitmap.Pixel(55, 71), kMarkA1Colour);

    mainUi().redoAction->trigger();
    EXPECT_EQ(shield(3).a1x, -15);
    EXPECT_EQ(Boxes()[0], "-15");
    EXPECT_EQ(state().viewBitmap.Pixel(55, 71), kMarkA1Colour);
    mainUi().redoAction->trigger();  // nothing more
    EXPECT_EQ(shield(3).a1x, -15);
}

TEST_F(Handles, ThePenPlacesAWeaponWithTwoClicks) {
    const std::vector<std::uint8_t> pixels = state().document.frames.bytes;
    Preview(2);
    mainUi().penTool->click();
    weaponBox().setChecked(true);
    view().PointerMoved(At(75, 71).x(), At(75, 71).y());
    EXPECT_NE(mainUi().readout->text().toStdString().find("Click the weapon's a1"), std::string::npos);
    Click(At(75, 71));
    EXPECT_EQ(Boxes()[0], "5");
    EXPECT_EQ(Boxes()[1], "-9");
    EXPECT_EQ(state().sequences.sequences[0].flags & kWeaponFlag, 0u);  // not stored yet
    view().PointerMoved(At(63, 90).x(), At(63, 90).y());
    EXPECT_NE(mainUi().readout->text().toStdString().find("Click the weapon's a2"), std::string::npos);
    Click(At(63, 90));
    EXPECT_EQ(weapon(2), (WeaponPoints{5, -9, -7, 10, 1}));
    EXPECT_NE(state().sequences.sequences[0].flags & kWeaponFlag, 0u);
    EXPECT_EQ(state().viewBitmap.Pixel(75, 71), kMarkA1Colour);
    EXPECT_EQ(state().viewBitmap.Pixel(63, 90), kMarkA2Colour);

    // One step, taken back by the pen's right button: the record and the flag as they were.
    Click(At(0, 0), Qt::RightButton);
    EXPECT_EQ(weapon(2), WeaponPoints{});
    EXPECT_EQ(state().sequences.sequences[0].flags & kWeaponFlag, 0u);
    EXPECT_TRUE(state().session.Preview().shown);
    EXPECT_EQ(state().document.frames.bytes, pixels);  // the pen paints nothing in the preview
}

TEST_F(Handles, LeavingThePreviewTakesItsPromptFromTheReadout) {
    Preview(0);
    mainUi().penTool->click();
    weaponBox().setChecked(false);
    view().PointerMoved(At(60, 70).x(), At(60, 70).y());
    ASSERT_NE(mainUi().readout->text().toStdString().find("Click the shield's a1"), std::string::npos);
    attachmentEditor().Ui().backButton->click();
    ASSERT_FALSE(state().session.Preview().shown);
    EXPECT_EQ(mainUi().readout->text().toStdString().find("Click"), std::string::npos)
        << mainUi().readout->text().toStdString();
}

TEST_F(Handles, ThePenPlacesAShieldRoundItsOutlineAndTheRightButtonGivesItUp) {
    Preview(0);
    mainUi().penTool->click();
    weaponBox().setChecked(false);
    attachmentEditor().Ui().drawFirstCheck->setChecked(true);
    Click(At(60, 70));
    Click(At(80, 70));
    Click(At(0, 0), Qt::RightButton);  // gives up the two points, takes back nothing
    EXPECT_EQ(shield(0), ShieldPoints{});
    EXPECT_FALSE(state().history.CanUndo());
    EXPECT_TRUE(view().Handles().Placed().empty());
    EXPECT_EQ(Boxes(), std::vector<std::string>(8));  // as they were before the first click
    EXPECT_TRUE(attachmentEditor().Ui().drawFirstCheck->isChecked());

    // A placement under way ends with the document it was begun on.
    Click(At(60, 70));
    ASSERT_EQ(view().Handles().Placed().size(), 1u);
    Open(Path("walk.zra"));
    EXPECT_TRUE(view().Handles().Placed().empty());
    EXPECT_EQ(view().Handles().PlacementPrompt(), "");
    state().sequences.sequences[0] = {0, 20, 30, 10, 5, 50, 45};
    state().sequences.sequenceCount = 1;
    thumbnails().Show();
    Preview(0);
    weaponBox().setChecked(false);
    attachmentEditor().Ui().drawFirstCheck->setChecked(true);

    // a1, a2, b2, b1.
    Click(At(60, 70));
    Click(At(80, 70));
    Click(At(81, 91));
    Click(At(59, 90));
    EXPECT_EQ(shield(0), (ShieldPoints{-10, -10, 10, -10, -11, 10, 11, 11, 0}));
    EXPECT_NE(state().sequences.sequences[0].flags & kShieldFlag, 0u);
    EXPECT_EQ(view().Handles().Selected(), kShieldB1);
    EXPECT_EQ(state().viewBitmap.Pixel(81, 91), kMarkB2Colour);
    EXPECT_TRUE(state().history.CanUndo());
}

// The boxes show what is stored and drawn after every change that does not come from them.
TEST_F(Handles, TheBoxesFollowUndoRedoAndLoadedFiles) {
    Preview(2);
    mainUi().penTool->click();
    weaponBox().setChecked(true);
    Click(At(75, 71));
    Click(At(63, 90));
    ASSERT_EQ(weapon(2), (WeaponPoints{5, -9, -7, 10, 1}));
    const std::vector<std::string> placed{"5", "-9", "-7", "10", "", "", "", ""};
    EXPECT_EQ(Boxes(), placed);

    mainUi().undoAction->trigger();  // the placement began on an empty record
    EXPECT_EQ(Boxes(), std::vector<std::string>(8));
    EXPECT_FALSE(weaponBox().isChecked());
    mainUi().redoAction->trigger();
    EXPECT_EQ(Boxes(), placed);
    EXPECT_TRUE(weaponBox().isChecked());

    // A weapon file read while the shield is shown: the boxes show the weapon it brought.
    const std::string saved = SavedWeapons("walk.txt");
    WeaponAndShield();
    attachmentEditor().ShowFrame(2);
    ASSERT_FALSE(weaponBox().isChecked());
    dialogs_.fileAnswers.push_back(Path("walk.txt"));
    actions().LoadPoints(kWeaponFile);
    EXPECT_EQ(weapon(2), (WeaponPoints{5, -9, -7, 10, 1}));
    EXPECT_TRUE(weaponBox().isChecked());
    EXPECT_EQ(Boxes(), placed);
    EXPECT_EQ(state().viewBitmap.Pixel(75, 71), kMarkA1Colour);
}

TEST_F(Handles, ArrowsNudgeTheSelectedPointAndTabGoesRound) {
    WeaponAndShield();
    Preview(0);
    mainUi().cursorTool->click();
    Key(Qt::Key_Right);  // nothing selected: nothing moves
    EXPECT_FALSE(state().history.CanUndo());
    Click(At(80, 80));
    EXPECT_FALSE(state().history.CanUndo());
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    Key(Qt::Key_Up);
    EXPECT_EQ(weapon(0), (WeaponPoints{0, 0, 12, -1, 1}));
    EXPECT_EQ(Boxes()[2], "12");

    Key(Qt::Key_Tab);
    EXPECT_EQ(view().Handles().Selected(), kShieldA1);
    EXPECT_FALSE(weaponBox().isChecked());
    EXPECT_EQ(Boxes()[0], "-10");
    Key(Qt::Key_Down);
    EXPECT_EQ(shield(0).a1y, -9);
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(view().Handles().Selected(), kWeaponA2);
    for (int i = 0; i < 5; ++i) Key(Qt::Key_Tab);  // shield a1, a2, b2, b1, then round
    EXPECT_EQ(view().Handles().Selected(), kWeaponA1);

    // The frame keys keep the selection, so the same point is nudged on the next frame.
    mainUi().nextFrameAction->trigger();
    ASSERT_EQ(panel().SelectedFrame(), 1);
    Key(Qt::Key_Left);
    EXPECT_EQ(weapon(1).a1x, -1);
    EXPECT_EQ(weapon(0).a1x, 0);

    // Each key press was one step.
    for (int i = 0; i < 5; ++i) view().StepHistory(true);
    EXPECT_EQ(weapon(0), (WeaponPoints{0, 0, 10, 0, 1}));
    EXPECT_EQ(shield(0).a1y, -10);
    EXPECT_EQ(weapon(1).a1x, 0);
}

TEST_F(Handles, ArrowsAndTabFromTheMainWindowMoveThePointsTooButNotFromATextBox) {
    WeaponAndShield();
    Preview(0);
    mainUi().cursorTool->click();
    const auto typeInto = [](QWidget& widget, Qt::Key key) {
        QWidget& window = *widget.window();
        window.show();
        QApplication::setActiveWindow(&window);
        widget.setFocus();
        ASSERT_EQ(QApplication::focusWidget(), &widget);
        QTest::keyClick(&widget, key);
    };
    QWidget& selector = *mainUi().frameSelector;
    typeInto(selector, Qt::Key_Tab);
    EXPECT_EQ(view().Handles().Selected(), kWeaponA1);
    EXPECT_EQ(QApplication::focusWidget(), &selector);  // Tab went to the points, not to the next control
    typeInto(selector, Qt::Key_Tab);
    EXPECT_EQ(view().Handles().Selected(), kWeaponA2);
    typeInto(selector, Qt::Key_Right);
    typeInto(selector, Qt::Key_Down);
    EXPECT_EQ(weapon(0), (WeaponPoints{0, 0, 11, 1, 1}));
    EXPECT_EQ(mainWindow().ChosenFrame(), 0);  // the selector kept its frame
    EXPECT_TRUE(state().session.Preview().shown);

    // In a point box the arrows move the text cursor.
    QLineEdit& box = *attachmentEditor().Ui().pointEdits[2];
    box.setCursorPosition(0);
    typeInto(box, Qt::Key_Right);
    EXPECT_EQ(box.cursorPosition(), 1);
    EXPECT_EQ(weapon(0), (WeaponPoints{0, 0, 11, 1, 1}));
    EXPECT_EQ(view().Handles().Selected(), kWeaponA2);
}

TEST_F(Handles, UndoTakesTheNewestStepOfEitherKindAndShowsIt) {
    // A pen stroke on frame 0 out of the preview, then a point moved in it.
    mainUi().penTool->click();
    const std::uint8_t before = state().document.frames.bytes[0];
    state().session.SetPen(before ^ 1);
    Click(QPoint(0, 0));
    ASSERT_EQ(state().document.frames.bytes[0], state().session.Pen());
    WeaponAndShield();
    Preview(5);
    mainUi().cursorTool->click();
    Drag(At(70, 80), At(71, 80));
    ASSERT_EQ(weapon(5).a1x, 1);

    view().StepHistory(true);  // the move, in the preview
    EXPECT_EQ(weapon(5).a1x, 0);
    EXPECT_TRUE(state().session.Preview().shown);
    EXPECT_EQ(state().document.frames.bytes[0], state().session.Pen());
    view().StepHistory(true);  // the stroke: the frame it changes is shown
    EXPECT_EQ(state().document.frames.bytes[0], before);
    EXPECT_FALSE(state().session.Preview().shown);
    EXPECT_EQ(mainWindow().ChosenFrame(), 0);

    view().StepHistory(false);
    EXPECT_EQ(state().document.frames.bytes[0], state().session.Pen());
    EXPECT_FALSE(state().session.Preview().shown);
    view().StepHistory(false);  // the move: its frame's composite is shown again
    EXPECT_EQ(weapon(5).a1x, 1);
    EXPECT_TRUE(state().session.Preview().shown);
    EXPECT_EQ(panel().SelectedFrame(), 5);
}

TEST_F(Handles, NeighboursAreDrawnDimmedWhileTicked) {
    // In the left margin, one row lower each frame.
    state().sequences.sequences[0].flags = kWeaponFlag;
    for (int f = 0; f < 12; ++f) weapon(f) = {-60, f, -50, f, 1};
    Preview(0);
    EXPECT_EQ(state().viewBitmap.Pixel(15, 80 + 11), 0u);
    attachmentEditor().Ui().neighboursCheck->click();
    EXPECT_EQ(state().viewBitmap.Pixel(15, 80 + 11), kPreviousFrameColour);  // frame 11 comes before frame 0
    EXPECT_EQ(state().viewBitmap.Pixel(15, 81), kNextFrameColour);
    EXPECT_EQ(state().viewBitmap.Pixel(15, 80), kItemColour);
    // What the GIF export shows has none of it.
    EXPECT_EQ(view().CompositeFrames()[0].Pixel(15, 91), 0u);
    attachmentEditor().Ui().neighboursCheck->click();
    EXPECT_EQ(state().viewBitmap.Pixel(15, 80 + 11), 0u);
}

TEST_F(Handles, HandlesAreDrawnOverTheZoomedPreviewOnly) {
    WeaponAndShield();
    Preview(0);
    const QPoint a2 = At(80, 80);
    EXPECT_EQ(view().zoomBitmap.Pixel(a2.x(), a2.y()), kMarkA2Colour);
    EXPECT_EQ(view().zoomBitmap.Pixel(a2.x() + kHandleRadius, a2.y()), kHandleOutline);
    view().LeavePreview();
    EXPECT_EQ(view().Handles().Selected(), std::nullopt);
    EXPECT_NE(view().zoomBitmap.Pixel(a2.x(), a2.y()), kMarkA2Colour);
}

}  // namespace
}  // namespace zra
