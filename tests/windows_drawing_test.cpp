// The drawing tools, the selection and the clipboard as the windows wire them: the keys that pick
// the tools, drawing through the view with its overlay, the Edit menu's commands and their undo,
// a floating piece put down before anything that must see the document whole, and pieces through
// the clipboard between documents of different palettes.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "qt/widgets.h"
#include "sprite/zra_file.h"
#include "windows/picture_commands.h"
#include "windows/picture_dialogs.h"

namespace zra {
namespace {

// Every test starts from a five-frame 40 x 30 sample at zoom 1, scrolled to the origin, so the
// pointer calls below take picture pixels directly: a drag from (2, 2) to (9, 5) selects pixels 2
// to 9 by 2 to 5.
class Drawing : public testing::EditorTest {
protected:
    // Frames lie one after another in frames.bytes, each kW * kH bytes, row by row: frame 1, x 3,
    // y 2 is byte 1200 + 80 + 3 = 1283, as Frame and Pixel compute it.
    static constexpr std::int32_t kW = 40;
    static constexpr std::int32_t kH = 30;
    void SetUp() override {
        EditorTest::SetUp();
        Open(Sample(5, kW, kH));
        // An ASSERT in SetUp stops the test, so no case runs on a sample that failed to open.
        ASSERT_TRUE(dialogs_.errors.empty());
        view().ZoomKeepingCentre(1);
        view().ScrollTo(0, 0);
    }
    PictureCommands& picture() { return mainWindow().Picture(); }
    // Returns a copy, so a frame taken before an edit stays as it was for the comparison after it.
    std::vector<std::uint8_t> Frame(std::int32_t f) {
        const auto& bytes = state().document.frames.bytes;
        return {bytes.begin() + f * kW * kH, bytes.begin() + (f + 1) * kW * kH};
    }
    // Writes through this reference go straight into the document's bytes and make no undo step,
    // which the step counts in the tests rely on.
    std::uint8_t& Pixel(std::int32_t f, std::int32_t x, std::int32_t y) {
        return state().document.frames.bytes[static_cast<std::size_t>(f * kW * kH + y * kW + x)];
    }
    // Press, one move and release, all with the left button; the move goes to the zoomed view's
    // handler, as the pointer would.
    void Drag(int x0, int y0, int x1, int y1) {
        view().PointerPressed(Qt::LeftButton, x0, y0);
        viewUi().zoomedView->onMouseMove(Qt::LeftButton, x1, y1);
        view().PointerReleased(Qt::LeftButton, x1, y1);
    }
    // Fills frame f with index, row y of it with row.
    void Paint(std::int32_t f, std::uint8_t index) {
        for (std::int32_t y = 0; y < kH; ++y)
            for (std::int32_t x = 0; x < kW; ++x) Pixel(f, x, y) = index;
    }
    // The view's status bar, not the main window's, is where the tools' texts appear.
    std::string Status() { return viewUi().statusBar->currentMessage().toStdString(); }
};

TEST_F(Drawing, KeysAndButtonsPickTheToolsAndTheStatusLineSaysWhatTheyDo) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        ToolKind tool;
        const char* status;
    };
    const PictureCommands::Controls& ui = picture().Ui();
    // Each key is typed once to the view and once to the main window, so every tool shortcut must
    // work from either.
    for (QWidget* window : {static_cast<QWidget*>(&view()), static_cast<QWidget*>(&mainWindow())}) {
        for (const Case& c : {Case{Qt::Key_L, Qt::NoModifier, ToolKind::Line, "Line:"},
                              Case{Qt::Key_U, Qt::NoModifier, ToolKind::Rectangle, "Rectangle:"},
                              Case{Qt::Key_U, Qt::ShiftModifier, ToolKind::FilledRectangle, "Filled rectangle:"},
                              Case{Qt::Key_G, Qt::NoModifier, ToolKind::Fill, "Fill:"},
                              Case{Qt::Key_M, Qt::NoModifier, ToolKind::Marquee, "Select:"},
                              Case{Qt::Key_B, Qt::NoModifier, ToolKind::Pen, "Pen:"}}) {
            // The trace names the key as Qt writes it, such as "Shift+U", so a failure shows which
            // case it came from.
            SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
            Type(*window, c.key, c.modifiers);
            EXPECT_EQ(state().session.Tool(), c.tool);
            // rfind with position 0 finds the text only at the start, so this checks that the
            // message begins with the tool's name.
            EXPECT_EQ(Status().rfind(c.status, 0), 0u) << Status();
            // ButtonFor may give no button for a tool; only a tool that has one has its button
            // checked.
            if (SpeedButton* button = picture().ButtonFor(c.tool)) {
                EXPECT_TRUE(button->Down());
            }
        }
    }
    // The view's status bar is as narrow as its panel: a longer text ends in an ellipsis there and
    // is whole in the tip; a text that fits shows as it is, with no tip.
    view().show();
    // The view is shown first, so the bar has a real width to measure the message against.
    auto& bar = static_cast<ElidingStatusBar&>(*viewUi().statusBar);
    Type(view(), Qt::Key_M);
    const QString select = bar.currentMessage();
    // The Select text must be wider than the bar, or the ellipsis checks below would prove
    // nothing.
    ASSERT_GT(bar.fontMetrics().horizontalAdvance(select), bar.width());
    EXPECT_TRUE(bar.Shown(select).endsWith(QChar(0x2026))) << bar.Shown(select).toStdString();
    // The shortened text, ellipsis included, still fits within the bar.
    EXPECT_LE(bar.fontMetrics().horizontalAdvance(bar.Shown(select)), bar.width());
    EXPECT_EQ(bar.toolTip(), select);
    Type(view(), Qt::Key_B);
    // V picks the cursor tool, whose text is short enough to show whole, so the tip is cleared
    // again.
    Type(view(), Qt::Key_V);
    EXPECT_EQ(bar.Shown(bar.currentMessage()), bar.currentMessage());
    EXPECT_TRUE(bar.toolTip().isEmpty());
    // The buttons pick them as well; a shortcut of the main window's own tools still works.
    ui.fillTool->click();
    EXPECT_EQ(state().session.Tool(), ToolKind::Fill);
    EXPECT_FALSE(mainUi().penTool->Down());
    // V is one of the main window's own tools; picking it releases the picture tool's button the
    // other way round.
    Type(view(), Qt::Key_V);
    EXPECT_EQ(state().session.Tool(), ToolKind::Cursor);
    EXPECT_FALSE(ui.fillTool->Down());
}

TEST_F(Drawing, EveryKeyIsTakenOnceAndTheShortcutsListShowsTheNewOnes) {
    std::set<std::string> keys;
    QList<QAction*> all;
    // All actions of the six menus, for the check that no shortcut is used twice.
    for (QMenu* menu : {mainUi().fileMenu, mainUi().editMenu, mainUi().viewMenu, mainUi().specialMenu,
                        mainUi().extraMenu, mainUi().helpMenu}) {
        all += menu->actions();
    }
    // Within its menu the underlined letter of each new command opens that command alone.
    const auto letter = [](const QAction* action) {
        const QString text = action->text();
        const qsizetype amp = text.indexOf('&');
        return amp >= 0 && amp + 1 < text.size() ? text[amp + 1].toLower() : QChar();
    };
    for (QAction* action : picture().EditActions() + picture().ToolActions()) {
        // The tool actions belong to the View menu and the edit actions to the Edit menu, so each
        // is checked against its own menu.
        const QMenu* menu = picture().ToolActions().contains(action) ? mainUi().viewMenu : mainUi().editMenu;
        int same = 0;
        // The action counts itself, so 1 means no other entry of the menu has its letter; an
        // action with no letter counts 0 and fails.
        for (const QAction* other : menu->actions()) same += !letter(action).isNull() && letter(other) == letter(action);
        EXPECT_EQ(same, 1) << action->text().toStdString();
    }
    for (QAction* action : all) {
        for (const QKeySequence& key : action->shortcuts()) {
            // insert's second is false when the text is already in the set, that is when two
            // actions share a shortcut.
            EXPECT_TRUE(keys.insert(key.toString().toStdString()).second)
                << key.toString().toStdString() << " is taken twice (" << action->text().toStdString() << ")";
        }
    }
    // A new action must sit in a menu and also be added to the view, so its shortcut works while
    // the view has the focus.
    for (QAction* action : picture().EditActions() + picture().ToolActions()) {
        EXPECT_TRUE(all.contains(action)) << action->text().toStdString();
        EXPECT_TRUE(view().actions().contains(action)) << action->text().toStdString();
    }
    bool listed = false;
    // ShowShortcuts runs a modal dialog and does not return until it closes; the zero-delay timer
    // runs this check inside that dialog's loop and then closes it.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        const auto* table = dialog->findChild<QTableWidget*>();
        ASSERT_NE(table, nullptr);
        QStringList shown;
        // Column 1 of the table holds the shortcut texts.
        for (int row = 0; row < table->rowCount(); ++row) shown << table->item(row, 1)->text();
        for (const char* key : {"L", "U", "Shift+U", "G", "M", "Ctrl+A", "Ctrl+D", "Ctrl+C", "Ctrl+X", "Ctrl+V",
                                "Del", "Shift+R"}) {
            EXPECT_TRUE(shown.contains(key)) << key;
        }
        listed = true;
        dialog->close();
    });
    mainWindow().ShowShortcuts();
    // Shows that the timer's check ran at all, since a failed ASSERT inside it would only leave
    // the lambda.
    EXPECT_TRUE(listed);
}

TEST_F(Drawing, ShapesShowWhileDraggedAndEachToolIsOneStepUndoneExactly) {
    // Frame 0 is all index 3 and the pen is 9, so every drawn pixel stands out from the
    // background.
    Paint(0, 3);
    state().session.ShowFrame(0);
    state().session.SetPen(9);
    const std::vector<std::uint8_t> before = Frame(0);

    // A line shows in the view while dragged, the document untouched until the release.
    Type(view(), Qt::Key_L);
    view().PointerPressed(Qt::LeftButton, 2, 2);
    viewUi().zoomedView->onMouseMove(Qt::LeftButton, 12, 2);
    // Pixel 7 lies halfway along the line from 2 to 12: the view already shows it in the pen's
    // palette colour while the frame's bytes are still as before.
    EXPECT_EQ(state().viewBitmap.Pixel(7, 2), state().document.palette[9]);
    EXPECT_EQ(Frame(0), before);
    view().PointerReleased(Qt::LeftButton, 12, 2);
    // Both ends are drawn: pixels 2 to 12 of row 2, eleven in all.
    for (int x = 2; x <= 12; ++x) EXPECT_EQ(Pixel(0, x, 2), 9) << x;
    EXPECT_EQ(state().viewBitmap.Pixel(12, 2), state().document.palette[9]);
    const std::vector<std::uint8_t> afterLine = Frame(0);

    Type(view(), Qt::Key_U);
    // (5, 15) lies on the left side of the box from (5, 10) to (15, 20); (10, 15) is inside it and
    // is still background.
    Drag(5, 10, 15, 20);
    EXPECT_EQ(Pixel(0, 5, 15), 9);
    EXPECT_EQ(Pixel(0, 10, 15), 3);  // an outline
    Type(view(), Qt::Key_G);
    // The fill starts inside the outline and is bounded by it, so (30, 25) outside keeps index 3.
    view().PointerPressed(Qt::LeftButton, 10, 15);  // inside the box
    view().PointerReleased(Qt::LeftButton, 10, 15);
    EXPECT_EQ(Pixel(0, 10, 15), 9);
    EXPECT_EQ(Pixel(0, 30, 25), 3);  // outside it
    EXPECT_EQ(state().viewBitmap.Pixel(10, 15), state().document.palette[9]);
    // The line, the rectangle and the fill are one step each.
    EXPECT_EQ(state().history.UndoSteps(), 3u);

    // The fill's right click undoes, as the pen's does; then the keys.
    view().PointerPressed(Qt::RightButton, 0, 0);
    view().PointerReleased(Qt::RightButton, 0, 0);
    EXPECT_EQ(Pixel(0, 10, 15), 3);
    // The first Ctrl+Z takes back the rectangle, leaving the frame as after the line; the second
    // takes back the line.
    Type(view(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Frame(0), afterLine);
    Type(view(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Frame(0), before);
    // After the undo the view shows the background colour again where the line was.
    EXPECT_EQ(state().viewBitmap.Pixel(7, 2), state().document.palette[3]);
}

TEST_F(Drawing, MenuCommandsAreOneStepEachAndUndoneExactly) {
    // x * 7 + y * 3 + f, cut to a byte, makes each row, column and frame differ, so every flip and
    // rotation changes some bytes.
    for (int f = 0; f < 5; ++f)
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) Pixel(f, x, y) = static_cast<std::uint8_t>(x * 7 + y * 3 + f);
    const std::vector<std::uint8_t> original = state().document.frames.bytes;
    struct Case {
        QAction* action;
        bool select;
    };
    const PictureCommands::Controls& ui = picture().Ui();
    // Cases with select set work on a chosen area; the others work on the whole shown frame.
    for (const Case& c : {Case{ui.flipHorizontalAction, false}, Case{ui.rotateHalfAction, false},
                          Case{ui.rotateClockwiseAction, true}, Case{ui.flipVerticalAction, true},
                          Case{ui.deleteAction, true}, Case{ui.cutAction, true}}) {
        SCOPED_TRACE(c.action->text().toStdString());
        // Frame 1 is shown for each case, and frame 0 must come out untouched: a command changes
        // the shown frame only.
        state().session.ShowFrame(1);
        if (c.select) SelectArea(state().session, {3, 4, 13, 10});
        c.action->trigger();
        // The command must change something, or the undo and redo checks after it would prove
        // nothing.
        EXPECT_NE(state().document.frames.bytes, original);
        EXPECT_EQ(Frame(0), std::vector<std::uint8_t>(original.begin(), original.begin() + kW * kH));
        // ASSERT, since the undo below must take back the whole command in one step.
        ASSERT_EQ(state().history.UndoSteps(), 1u);
        mainUi().undoAction->trigger();
        EXPECT_EQ(state().document.frames.bytes, original);
        mainUi().redoAction->trigger();
        EXPECT_NE(state().document.frames.bytes, original);
        mainUi().undoAction->trigger();
        // Clearing the history and the selection lets the next case start from no steps and no
        // selection.
        state().history.Clear();
        zra::Deselect(state().session);
    }
    // Select All, Deselect by their keys.
    Type(view(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(state().session.CurrentSelection().area, (PixelBounds{0, 0, kW, kH}));
    // The ants timer runs while there is a selection and stops with Deselect.
    EXPECT_TRUE(viewUi().antsTimer->Firing());
    Type(mainWindow(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_FALSE(state().session.CurrentSelection().Any());
    EXPECT_FALSE(viewUi().antsTimer->Firing());
}

TEST_F(Drawing, TheAntsMarchAroundTheSelectionAtEveryZoom) {
    // Zooms 1, 4 and 13 cover one, several and many screen pixels per picture pixel.
    for (const std::int32_t zoom : {1, 4, 13}) {
        SCOPED_TRACE(zoom);
        view().ZoomKeepingCentre(zoom);
        view().ScrollTo(0, 0);
        SelectArea(state().session, {1, 1, 3, 3});
        const std::int32_t phase = view().AntsPhase();
        // The copy is taken before the tick; drawing the ants at the next phase over it must give
        // exactly what the view shows after the tick.
        Bitmap24 expected = view().zoomBitmap;
        viewUi().antsTimer->onTimer();
        EXPECT_EQ(view().AntsPhase(), phase + 1);
        DrawMarchingAnts(expected, state().view, {1, 1, 3, 3}, phase + 1);
        const Bitmap24& shown = view().zoomBitmap;
        // stride * height bytes compares the whole buffer, row padding included.
        EXPECT_TRUE(std::equal(shown.data(), shown.data() + shown.stride() * std::size_t(shown.height()),
                               expected.data()));
        // They moved.
        Bitmap24 before = view().zoomBitmap;
        DrawMarchingAnts(before, state().view, {1, 1, 3, 3}, phase);
        EXPECT_FALSE(std::equal(shown.data(), shown.data() + shown.stride() * std::size_t(shown.height()),
                                before.data()));
        zra::Deselect(state().session);
    }
}

TEST_F(Drawing, AFloatingPieceIsPutDownBeforeUndoSaveAndAnotherFrame) {
    Paint(0, 3);
    // A 4 x 4 block of index 50 at (4, 4) to (7, 7) on a background of index 3.
    for (int y = 4; y < 8; ++y)
        for (int x = 4; x < 8; ++x) Pixel(0, x, y) = 50;
    state().session.ShowFrame(0);
    const std::vector<std::uint8_t> original = state().document.frames.bytes;
    SelectArea(state().session, {4, 4, 8, 8});
    ASSERT_TRUE(picture().Copy());
    // Pasting floats the piece where it was copied, at (4, 4), and picks the Select tool.
    Type(view(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(state().session.CurrentSelection().floating);
    EXPECT_EQ(state().session.Tool(), ToolKind::Marquee);
    // Shift+Right moves it ten and Down one: (4, 4, 8, 8) becomes (14, 5, 18, 9).
    Type(view(), Qt::Key_Right, Qt::ShiftModifier);  // ten pixels
    Type(view(), Qt::Key_Down);
    EXPECT_EQ(state().session.CurrentSelection().area, (PixelBounds{14, 5, 18, 9}));
    EXPECT_NE(Status().find("Selection X: 14, Y: 5"), std::string::npos) << Status();
    // Shown where it floats, not yet in the document.
    EXPECT_EQ(state().viewBitmap.Pixel(15, 6), state().document.palette[50]);
    EXPECT_EQ(state().document.frames.bytes, original);

    // Undo takes back its putting down: the piece is gone, nothing else.
    Type(view(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(state().session.CurrentSelection().floating);
    EXPECT_EQ(state().document.frames.bytes, original);
    // Redo puts the piece down: (15, 6) gets 50, and the copied block at (5, 5) stays.
    Type(view(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Pixel(0, 15, 6), 50);
    EXPECT_EQ(Pixel(0, 5, 5), 50);  // a pasted piece leaves no hole
    // Undone again, so the frame is back to the original for the next part.
    mainUi().undoAction->trigger();

    // Saved: the file holds the piece where it floats.
    Type(view(), Qt::Key_V, Qt::ControlModifier);
    Type(view(), Qt::Key_Left);
    ASSERT_TRUE(state().session.CurrentSelection().floating);
    // Saving puts the piece down first, and after the save the document counts as unchanged.
    Type(view(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(state().session.CurrentSelection().floating);
    EXPECT_FALSE(state().DocumentChanged());
    SpriteDocument saved;
    RecordingSink sink;
    LoadSpriteFile(saved, Path("walk.zra"), sink);
    // Byte 4 * 40 + 3 = 163 is frame 0, row 4, column 3: the piece's left column after the move.
    EXPECT_EQ(saved.frames.bytes[static_cast<std::size_t>(4 * kW + 3)], 50);  // moved one to the left
    EXPECT_EQ(saved.frames.bytes, state().document.frames.bytes);

    // Another frame: the piece goes into the frame it floated over.
    Type(view(), Qt::Key_V, Qt::ControlModifier);
    Type(view(), Qt::Key_Down, Qt::ShiftModifier);
    const std::vector<std::uint8_t> frame1 = Frame(1);
    Type(view(), Qt::Key_PageDown);
    EXPECT_EQ(state().session.CurrentFrame(), 1);
    EXPECT_FALSE(state().session.CurrentSelection().floating);
    // (5, 15) is inside the piece, so it was put down into frame 0, and frame 1 kept its bytes.
    EXPECT_EQ(Pixel(0, 5, 15), 50);
    EXPECT_EQ(Frame(1), frame1);

    // Esc drops one: nothing changes; with a selection alone it gives that up.
    state().session.ShowFrame(0);
    const std::vector<std::uint8_t> now = state().document.frames.bytes;
    const std::size_t steps = state().history.UndoSteps();
    Type(view(), Qt::Key_V, Qt::ControlModifier);
    Type(view(), Qt::Key_Up);
    // Esc drops the floating piece and writes nothing into the frame.
    Type(view(), Qt::Key_Escape);
    EXPECT_FALSE(state().session.CurrentSelection().floating);
    Type(view(), Qt::Key_A, Qt::ControlModifier);
    // With no floating piece, Esc gives up the selection instead.
    Type(view(), Qt::Key_Escape);
    EXPECT_FALSE(state().session.CurrentSelection().Any());
    EXPECT_EQ(state().document.frames.bytes, now);
    // Neither Esc made an undo step.
    EXPECT_EQ(state().history.UndoSteps(), steps);

    // Another document: a floating piece is work the question about changes is asked for, and
    // nothing of the old selection is left over the new document.
    Type(view(), Qt::Key_S, Qt::ControlModifier);
    Type(view(), Qt::Key_V, Qt::ControlModifier);
    Type(view(), Qt::Key_Down);
    dialogs_.answers.push_back(Answer::Discard);
    Open(Sample(1, 8, 6, "small.zra"));
    EXPECT_EQ(dialogs_.questions.size(), 1u);
    EXPECT_FALSE(state().session.CurrentSelection().Any());
    EXPECT_FALSE(viewUi().antsTimer->Firing());
    Type(view(), Qt::Key_A, Qt::ControlModifier);
    // Select All covers the new document's 8 x 6 frame, not the old size.
    EXPECT_EQ(state().session.CurrentSelection().area, (PixelBounds{0, 0, 8, 6}));
}

TEST_F(Drawing, ASelectionOfOneFramePastedIntoARangeOfFramesIsOneStep) {
    // Frame f is all index 10 + f, so each frame's own pixels can be told apart from the pasted
    // ones.
    for (int f = 0; f < 5; ++f) Paint(f, static_cast<std::uint8_t>(10 + f));
    // Pixels 2 to 5 of row 3 in frame 0 become index 0, inside the area copied below.
    for (int x = 2; x < 6; ++x) Pixel(0, x, 3) = 0;  // index 0: taken as clear with the option
    state().session.ShowFrame(0);
    const std::vector<std::uint8_t> original = state().document.frames.bytes;
    Type(view(), Qt::Key_M);
    Drag(2, 2, 9, 5);
    // The drag ends on pixel (9, 5); the area's end is one past it, (10, 6).
    EXPECT_EQ(state().session.CurrentSelection().area, (PixelBounds{2, 2, 10, 6}));
    Type(view(), Qt::Key_C, Qt::ControlModifier);
    // With this option on, index 0 in the piece is left out of the paste, so those frame pixels
    // keep their own index.
    picture().Ui().zeroClearCheck->setChecked(true);

    bool asked = false;
    QTimer::singleShot(0, [&] {
        FrameRangeDialog& dialog = picture().RangeDialog();
        ASSERT_TRUE(dialog.isVisible());
        // The dialog counts frames from 1: shown frame 0 is frame 1, so it offers 2 to 5, the next
        // frame to the last; setting 4 pastes into frames 1 to 3 counted from 0.
        EXPECT_EQ(dialog.Ui().first->value(), 2);  // the next frame, to the last
        EXPECT_EQ(dialog.Ui().last->value(), 5);
        dialog.Ui().last->setValue(4);
        asked = true;
        dialog.accept();
    });
    picture().Ui().pasteIntoFramesAction->trigger();
    EXPECT_TRUE(asked);
    // Three frames changed, yet one step.
    ASSERT_EQ(state().history.UndoSteps(), 1u);
    for (int f = 1; f < 5; ++f) {
        SCOPED_TRACE(f);
        const std::uint8_t own = static_cast<std::uint8_t>(10 + f);
        const bool pasted = f <= 3;
        EXPECT_EQ(Pixel(f, 2, 2), pasted ? 10 : own);
        EXPECT_EQ(Pixel(f, 9, 5), pasted ? 10 : own);
        // (3, 3) held index 0 in the piece, so every frame keeps its own index there.
        EXPECT_EQ(Pixel(f, 3, 3), own);  // clear
        // (10, 5) and (2, 6) lie just outside the area, to the right and below.
        EXPECT_EQ(Pixel(f, 10, 5), own);
        EXPECT_EQ(Pixel(f, 2, 6), own);
    }
    mainUi().undoAction->trigger();
    EXPECT_EQ(state().document.frames.bytes, original);
    mainUi().redoAction->trigger();
    EXPECT_EQ(Pixel(3, 2, 2), 10);
}

TEST_F(Drawing, AColourIsReplacedOverAllFramesFromItsWindow) {
    // Odd frames are all index 7, even frames all 8.
    for (int f = 0; f < 5; ++f) Paint(f, static_cast<std::uint8_t>(f % 2 ? 7 : 8));
    const std::vector<std::uint8_t> original = state().document.frames.bytes;
    state().session.SetPen(7);
    // Shift+R opens the window with the pen's index as the colour to replace.
    Type(view(), Qt::Key_R, Qt::ShiftModifier);
    ReplaceColourDialog& dialog = picture().ReplaceDialog();
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.Ui().from->value(), 7);
    // A pen taken (the colour table, the eyedropper) is the index picked.
    dialog.Ui().pickTo->setChecked(true);
    state().session.SetPen(200);
    EXPECT_EQ(dialog.Ui().to->value(), 200);
    EXPECT_EQ(dialog.Ui().from->value(), 7);
    dialog.Ui().scope->setCurrentIndex(static_cast<int>(ReplaceScope::AllFrames));
    dialog.Ui().replaceButton->click();
    EXPECT_EQ(state().history.UndoSteps(), 1u);
    for (int f = 0; f < 5; ++f) EXPECT_EQ(Pixel(f, 39, 29), f % 2 ? 200 : 8) << f;
    // Frames 1 and 3 hold 40 * 30 = 1200 pixels of index 7 each, 2400 replaced in all.
    EXPECT_NE(Status().find("2400"), std::string::npos) << Status();
    // One undo takes back the replacement over every frame.
    Type(view(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(state().document.frames.bytes, original);
    dialog.close();
}

TEST_F(Drawing, APieceGoesThroughTheClipboardToADocumentOfAnotherPalette) {
    Paint(0, 3);
    // Row 0 starts with indices 100 to 103; the 4 x 2 selection also takes four background pixels
    // of row 1.
    for (int x = 0; x < 4; ++x) Pixel(0, x, 0) = static_cast<std::uint8_t>(100 + x);
    state().session.ShowFrame(0);
    SelectArea(state().session, {0, 0, 4, 2});
    Type(view(), Qt::Key_C, Qt::ControlModifier);
    const Palette first = state().document.palette;

    // The same palette keeps every index.
    Type(view(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(state().session.CurrentSelection().floating);
    const IndexPiece& same = *state().session.CurrentSelection().floating->piece;
    // The piece's pixels are kept row by row: row 0, then row 1.
    EXPECT_EQ(same.pixels, (std::vector<std::uint8_t>{100, 101, 102, 103, 3, 3, 3, 3}));
    EXPECT_EQ(Status(), "Pasted 4 x 2 pixels");
    Type(view(), Qt::Key_Escape);

    // Another document, whose entry 101 is a little off and 102 far off: those pixels take the
    // nearest colours, and the status line counts them.
    Open(Sample(2, kW, kH, "other.zra"));
    ASSERT_TRUE(dialogs_.errors.empty());
    Palette& other = state().document.palette;
    // Entry 101 changes slightly and 102 a lot; 77 is set close to the old colour of 102, so the
    // nearest colour for 101 is still entry 101 and for 102 is entry 77.
    other[101] ^= 0x000100;
    other[102] = 0x123456;
    other[77] = first[102] ^ 0x010000;
    Type(view(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(state().session.CurrentSelection().floating);
    const IndexPiece& mapped = *state().session.CurrentSelection().floating->piece;
    // Indices 100, 103 and 3 find their exact colours and keep their index; 101 and 102 had none,
    // which is the 2 of the status text.
    EXPECT_EQ(mapped.pixels, (std::vector<std::uint8_t>{100, 101, 77, 103, 3, 3, 3, 3}));
    EXPECT_EQ(Status(), "Pasted 4 x 2 pixels: 2 of them had no exact colour in the palette and took the nearest");
    // Return puts the piece down where it floats, at (0, 0), so byte 2 is column 2 of row 0 in
    // frame 0.
    Type(view(), Qt::Key_Return);
    EXPECT_FALSE(state().session.CurrentSelection().floating);
    EXPECT_EQ(state().document.frames.bytes[2], 77);
}

}  // namespace
}  // namespace zra
