// The main tool window and the view window, driven through their handlers offscreen.
#include <filesystem>
#include <string>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/file_io.h"
#include "qt/dialogs.h"
#include "qt/widgets.h"
#include "sprite/zra_file.h"
#include "support/sample_sprite.h"
#include "support/temp_dir.h"
#include "view/render.h"
#include "editor_fixture.h"
#include "windows/angles_window.h"

namespace zra {
namespace {

namespace fs = std::filesystem;

using Windows = testing::EditorTest;

// Exercises the main tool window and the view window on the offscreen platform by calling their
// handlers directly. A test usually sets a widget's value and then calls the matching handler
// itself, as with setting the frame selector and then calling ShowSelectedFrame. The EditorTest
// fixture supplies the windows, the Sample and Open helpers and dialogs_, which records each file
// request, error and warning and replays queued answers in place of real dialogs. This first test
// pins the state before any document is open: selectors empty or disabled, the zoom tool down, the
// grid on and a 200 ms interval.
TEST_F(Windows, EveryControlStartsAsDesigned) {
    EXPECT_EQ(mainWindow().windowTitle(), "Varnek's ZRA reader");
    EXPECT_EQ(mainUi().clientArea->size(), QSize(300, 350));  // wide enough for every menu
    EXPECT_EQ(view().size(), QSize(626, 502));
    EXPECT_EQ(mainUi().frameSelector->count(), 0);
    EXPECT_FALSE(mainUi().zoomSelector->isEnabled());
    EXPECT_EQ(mainUi().zoomSelector->count(), 16);
    // Sixteen entries, and the last one, index 15, reads 1:16; the zoom test below shows that
    // index giving a factor of 16.
    EXPECT_EQ(mainUi().zoomSelector->itemText(15), "Zoom 1:16");
    EXPECT_FALSE(mainUi().intervalButton->isEnabled());
    EXPECT_FALSE(mainUi().playButton->isEnabled());
    EXPECT_TRUE(mainUi().zoomTool->Down());
    EXPECT_FALSE(mainUi().cursorTool->Down());
    EXPECT_EQ(mainUi().penLabel->text(), "Pen: 0");
    EXPECT_TRUE(mainUi().gridCheck->isChecked());
    EXPECT_EQ(mainUi().gammaEdit->text(), "1.0");
    EXPECT_EQ(mainUi().intervalEdit->text(), "200");
    EXPECT_EQ(mainUi().pages->currentIndex(), 0);
    EXPECT_FALSE(mainUi().clearRectanglesAction->isEnabled());
    EXPECT_FALSE(mainUi().saveRectanglesAction->isEnabled());
    EXPECT_FALSE(mainUi().viewExtraAction->isEnabled());
    EXPECT_FALSE(mainUi().setExtraAction->isEnabled());
    EXPECT_FALSE(view().isVisible());
    EXPECT_FALSE(viewUi().horizontalBar->isVisible());
    EXPECT_FALSE(viewUi().playbackTimer->Enabled());
    EXPECT_EQ(viewUi().playbackTimer->Interval(), 200);
    EXPECT_EQ(editor_->state.view.zoomFactor, 1);
}

TEST_F(Windows, OpenShowsTheDocumentAndItsFirstFrame) {
    // Opening goes through the file dialog, answered by the fixture, which is why exactly one file
    // request is recorded.
    Open(Sample(8, 96, 128));
    EXPECT_TRUE(dialogs_.errors.empty());
    ASSERT_EQ(dialogs_.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs_.fileRequests[0].title, "Open ZRA (buf)");
    EXPECT_EQ(dialogs_.fileRequests[0].filterIndex, 1);
    // The colour mode is printed as four upper-case hex digits.
    EXPECT_EQ(mainUi().documentSummary->text(), "Width: 96, Height: 128\nColor Mode: FFFF");
    EXPECT_EQ(mainUi().frameCount->text(), "Frames: 8");
    EXPECT_EQ(mainUi().frameSelector->count(), 8);
    EXPECT_EQ(mainUi().frameSelector->itemText(7), "Frame 8");
    EXPECT_EQ(mainUi().frameSelector->currentIndex(), 0);
    EXPECT_TRUE(mainUi().zoomSelector->isEnabled());
    EXPECT_TRUE(mainUi().intervalButton->isEnabled());
    EXPECT_TRUE(mainUi().playButton->isEnabled());
    EXPECT_TRUE(view().isVisible());
    EXPECT_EQ(view().windowTitle(), "walk.zra");

    const EditorState& s = editor_->state;
    EXPECT_EQ(s.document.palette[0], 0x008000u);
    ASSERT_EQ(s.viewBitmap.width(), 96);
    Bitmap24 expected(96, 128);
    RenderFrameRows(s.document, 0, expected);
    // Each pixel is 3 bytes, so 96 * 128 * 3 = 36864 bytes of the view bitmap must match a fresh
    // render of frame 0.
    EXPECT_TRUE(std::equal(expected.data(), expected.data() + 96 * 128 * 3, s.viewBitmap.data()));

    // Choosing frame 3 renders it and makes it the frame the tools edit.
    mainUi().frameSelector->setCurrentIndex(2);
    // Setting the index alone is not relied on; the handler is called so that the chosen frame is
    // rendered.
    mainWindow().ShowSelectedFrame();
    // Frames are stored one byte per pixel, so frame 2 starts at 2 * 96 * 128 = 24576.
    EXPECT_EQ(FrameStart(s.document, s.session.CurrentFrame()), 2u * 96 * 128);
    RenderFrameRows(s.document, 2, expected);
    EXPECT_TRUE(std::equal(expected.data(), expected.data() + 96 * 128 * 3, s.viewBitmap.data()));
}

TEST_F(Windows, SummaryShowsSizeColourModeAndFrames) {
    SpriteDocument& d = editor_->state.document;
    struct Case {
        std::uint16_t mode;
        std::int32_t frames;
        const char* summary;
    };
    // The zero-frame case shows that the summary still prints and the frame selector is left
    // empty.
    for (const Case& c : {Case{0xFFDF, 1, "Width: 256, Height: 256\nColor Mode: FFDF"},
                          Case{0x07C0, 0, "Width: 256, Height: 256\nColor Mode: 07C0"}}) {
        // Width and height are both 256 and the fourth field is the frame count; the document is
        // changed in place, with no file opened.
        d.header = {256, 256, 0, c.frames, 1};
        d.colorMode = c.mode;
        mainWindow().UpdateDocumentInfo();
        EXPECT_EQ(mainUi().documentSummary->text(), c.summary);
        EXPECT_EQ(mainUi().frameSelector->count(), c.frames);
    }
}

TEST_F(Windows, ZoomSelectorEnlargesTheViewAndTheGridOptionApplies) {
    Open(Sample(2, 400, 300));
    mainUi().zoomSelector->setCurrentIndex(15);
    // Index 15 gives a zoom factor of 16.
    mainWindow().ApplySelectedZoom();
    EXPECT_EQ(editor_->state.view.zoomFactor, 16);
    EXPECT_EQ(mainUi().zoomSelector->currentText(), "Zoom 1:16");
    EXPECT_EQ(viewUi().zoomedView->width(), 16 * editor_->state.view.visibleCols);
    // With the grid on, pixel (0, 5) of the zoomed bitmap lies on a grid line; once the option is
    // off the same pixel shows the picture.
    EXPECT_EQ(view().zoomBitmap.Pixel(0, 5), kGridColour);
    mainUi().gridCheck->setChecked(false);
    mainWindow().GridToggled();
    EXPECT_NE(view().zoomBitmap.Pixel(0, 5), kGridColour);
}

TEST_F(Windows, ScrollBarsFollowTheLayout) {
    Open(Sample(1, 400, 300));
    const ViewState& v = editor_->state.view;
    EXPECT_TRUE(viewUi().horizontalBar->isVisibleTo(&view()));
    EXPECT_FALSE(viewUi().verticalBar->isVisibleTo(&view()));
    // The bar fills the bottom 20 pixels of the 502-pixel-high view (482 = 502 - 20) and spans the
    // 336 columns the panel leaves free.
    EXPECT_EQ(viewUi().horizontalBar->geometry(), QRect(0, 482, 336, 20));
    // 400 image columns minus 336 visible ones leaves 64 columns to scroll.
    EXPECT_EQ(viewUi().horizontalBar->maximum(), 64);
    // All 300 rows fit in the view, which is why the vertical bar stays hidden.
    EXPECT_EQ(viewUi().zoomedView->size(), QSize(336, 300));
    viewUi().horizontalBar->setValue(30);
    EXPECT_EQ(v.scrollX, 30);
    Bitmap24 shifted;
    // A reference picture: columns 30 to 365 of the unzoomed frame at factor 1 with no grid, which
    // the view must show after the scroll.
    DrawZoomedView(editor_->state.viewBitmap, {30, 0, 336, 300}, 1, false, 336, 300, shifted);
    EXPECT_TRUE(std::equal(shifted.data(), shifted.data() + 336 * 300 * 3, view().zoomBitmap.data()));

    // Hiding the sequence panel gives the view the whole width, and the bar goes.
    mainUi().hidePanelAction->trigger();
    EXPECT_TRUE(mainUi().hidePanelAction->isChecked());
    EXPECT_FALSE(viewUi().panelFrame->isVisibleTo(&view()));
    EXPECT_FALSE(viewUi().horizontalBar->isVisibleTo(&view()));
    // All 400 columns now fit, so the scroll offset returns to 0.
    EXPECT_EQ(v.scrollX, 0);
    EXPECT_EQ(v.visibleCols, 400);
    mainUi().hidePanelAction->trigger();
    EXPECT_FALSE(mainUi().hidePanelAction->isChecked());
    EXPECT_EQ(viewUi().panelFrame->width(), 290);
    // 336 visible columns plus the 290-pixel panel make up the 626-pixel width of the view.
    EXPECT_EQ(v.visibleCols, 336);
}

TEST_F(Windows, ToolsSetTheViewCursor) {
    Open(Sample(1, 8, 8));
    struct Case {
        SpeedButton* button;
        Qt::CursorShape shape;
    };
    // Only the cursor tool uses a standard arrow; the other three tools set bitmap cursors.
    for (const Case& c : {Case{mainUi().cursorTool, Qt::ArrowCursor}, Case{mainUi().eyedropperTool, Qt::BitmapCursor},
                          Case{mainUi().penTool, Qt::BitmapCursor}, Case{mainUi().zoomTool, Qt::BitmapCursor}}) {
        c.button->click();
        EXPECT_TRUE(c.button->Down());
        EXPECT_EQ(viewUi().zoomedView->cursor().shape(), c.shape);
    }
    // The zoom tool is clicked last, so the cursor checked here is its cursor.
    EXPECT_EQ(viewUi().zoomedView->cursor().hotSpot(), QPoint(15, 16));  // the zoom cursor
}

TEST_F(Windows, PenLabelIsRewrittenOnPageChange) {
    editor_->state.session.SetPen(42);
    // Only the page change rewrites the label, reading the pen from the session.
    mainUi().pages->setCurrentIndex(1);
    EXPECT_EQ(mainUi().penLabel->text(), "Pen: 42");
}

TEST_F(Windows, FailedOpenShowsTheErrorAndChangesNoSelector) {
    const std::string bad = (dir_ / "bad.zra").string();
    // 100 zero bytes fall short of the 532-byte minimum given in the message below.
    WriteWholeFile(bad, std::vector<std::uint8_t>(100, 0));
    Open(bad);
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_EQ(dialogs_.errors[0], bad + " is not a ZRA file: it is shorter than the 532 bytes of palette and header");
    EXPECT_FALSE(mainUi().zoomSelector->isEnabled());
    EXPECT_EQ(mainUi().frameSelector->count(), 0);

    // A nullopt answer stands for the user cancelling the file dialog; cancelling adds no error.
    dialogs_.fileAnswers.push_back(std::nullopt);  // cancel
    mainWindow().OpenSprite();
    EXPECT_EQ(dialogs_.errors.size(), 1u);
}

// Rendering lets no other event run: whatever is waiting runs only after it has finished, so
// nothing can change the document or the sizes under it.
TEST_F(Windows, RenderingRunsNoWaitingEvents) {
    Open(Sample(3, 64, 64));
    bool ran = false;
    // A zero-delay single shot waits in the event queue. If rendering ran that queue, this lambda
    // would clear the frame bytes and resize the view part-way through.
    QTimer::singleShot(0, [&] {
        ran = true;
        editor_->state.document.frames.bytes.clear();
        view().resize(100, 100);
    });
    mainUi().frameSelector->setCurrentIndex(1);
    mainWindow().ShowSelectedFrame();
    EXPECT_FALSE(ran);
    // Only an explicit pass over the queue lets the waiting lambda run.
    ProcessWaitingMessages();
    EXPECT_TRUE(ran);
}

TEST_F(Windows, HidingTheViewStopsPlayback) {
    Open(Sample(1, 8, 8));
    // Playback is started on the one-frame sample so that closing the view has something to stop.
    mainWindow().TogglePlayback();
    ASSERT_TRUE(viewUi().playbackTimer->Firing());
    view().close();
    EXPECT_FALSE(view().isVisible());
    EXPECT_FALSE(viewUi().playbackTimer->Enabled());
    EXPECT_FALSE(viewUi().playbackTimer->Firing());
    // Closing resets the button text to its stopped label as well as disabling the timer.
    EXPECT_EQ(mainUi().playButton->text().toStdString(), "Timer (go)");
}

// Run on the offscreen platform's 800 x 800 screen and, by a test of its own, on a wide one: the
// view opens beside the main window within the screen, and the colour table beside the view.
TEST_F(Windows, WindowsOpenBesideEachOtherWithinTheScreen) {
    mainWindow().show();
    // Events are processed after showing so that frame geometries include the window frames.
    ProcessWaitingMessages();
    Open(Sample(2, 40, 30));
    table().show();
    ProcessWaitingMessages();
    const QRect screen = mainWindow().screen()->availableGeometry();
    const QRect main = mainWindow().frameGeometry();
    const QRect shown = view().frameGeometry();
    // The trace prints the screen and window positions if any check below fails.
    SCOPED_TRACE(::testing::Message() << "screen " << screen.width() << " x " << screen.height() << ", view at "
                                      << shown.x() << ", " << shown.y() << " " << shown.width() << " x "
                                      << shown.height() << ", table at " << table().frameGeometry().x() << ", "
                                      << table().frameGeometry().y());
    EXPECT_TRUE(screen.contains(main));
    EXPECT_TRUE(screen.contains(shown));
    EXPECT_FALSE(main.intersects(shown));  // the selectors stay in sight
    // The view starts at or right of the main window's right edge.
    EXPECT_GE(shown.left(), main.right());
    EXPECT_TRUE(screen.contains(table().frameGeometry()));
    // A dialog opens centred on the window that opened it.
    mainWindow().AskExtraInfo();
    ProcessWaitingMessages();
    const QRect dialog = editor_->extraInfoDialog->frameGeometry();
    // A few pixels of rounding are allowed between the two centres.
    EXPECT_LE((dialog.center() - main.center()).manhattanLength(), 2);
    // The exact layout checks apply only on screens at least 1600 pixels wide.
    if (screen.width() >= 1600) {
        // Room enough: the main window stays where it was made, the view right of it at its size.
        EXPECT_EQ(main.topLeft(), QPoint(551, 35));
        EXPECT_EQ(view().size(), QSize(626, 502));
        EXPECT_FALSE(table().frameGeometry().intersects(shown));
        // Nor does any window open over another, "Play all angles" with its message neither.
        EXPECT_FALSE(table().frameGeometry().intersects(main));
        editor_->anglesWindow->Open();
        const QRect angles = editor_->anglesWindow->frameGeometry();
        EXPECT_TRUE(screen.contains(angles));
        // The angles window must clear the main window, the view and the colour table.
        for (const QRect& other : {main, shown, table().frameGeometry()}) EXPECT_FALSE(angles.intersects(other));
    }
}

TEST_F(Windows, OpeningAFileTakesTheViewOffTheMainWindow) {
    mainWindow().show();
    Open(Sample(2, 40, 30));
    // Made larger, it came over the main window.
    view().setGeometry(mainWindow().frameGeometry().left() + 20, 60, 500, 400);
    // Opening another file moves the view back off the main window and keeps both windows on the
    // screen.
    Open(Sample(1, 20, 20, "other.zra"));
    const QRect screen = mainWindow().screen()->availableGeometry();
    EXPECT_FALSE(view().frameGeometry().intersects(mainWindow().frameGeometry()));
    EXPECT_TRUE(screen.contains(view().frameGeometry()));
    EXPECT_TRUE(screen.contains(mainWindow().frameGeometry()));
    // Where it covers nothing it stays.
    const QRect clear = view().geometry();
    // Reopening with the view already clear of the main window leaves its geometry untouched.
    Open(Path("walk.zra"));
    EXPECT_EQ(view().geometry(), clear);
}

}  // namespace
}  // namespace zra
