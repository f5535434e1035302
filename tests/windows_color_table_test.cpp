// The colour table window, driven through its handlers and through real mouse events, offscreen.
#include <algorithm>
#include <filesystem>
#include <string>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QStatusBar>

#include <gtest/gtest.h>
#include <unistd.h>

#include "qt/dialogs.h"
#include "qt/widgets.h"
#include "sprite/zra_file.h"
#include "support/sample_sprite.h"
#include "support/temp_dir.h"
#include "view/color_table.h"
#include "view/render.h"
#include "editor_fixture.h"

namespace zra {
namespace {

namespace fs = std::filesystem;

// Colours here use the packing that Word produces, with red in the low byte, so kRed is pure red.
// The tests find the pen mark in kRed and the grid lines in kGrey.
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kGrey = 0x808080;

// The middle of the cell of entry index.
QPoint CellCentre(int index) { return {30 + 20 * (index % 16), 18 + 16 * (index / 16)}; }

// Repacks a Qt pixel into the palette's layout and drops alpha: red goes in bits 0 to 7, green in
// 8 to 15 and blue in 16 to 23. Grabbed pixels can then be compared directly with palette entries
// and with kRed.
std::uint32_t Word(QRgb c) { return std::uint32_t(qRed(c)) | std::uint32_t(qGreen(c)) << 8 | std::uint32_t(qBlue(c)) << 16; }

// Fixture for the colour table window, built on the editor fixture. The scripted dialogs in
// dialogs_ record each colour request and hand out queued answers.
class ColorTable : public testing::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // Gives every entry its own value: entry k has red k, green 0x22 and blue 255 - k. So
        // entry 1 reads R 1, G 34, B 254, and no two cells look alike.
        for (std::uint32_t k = 0; k < 256; ++k) palette()[k] = k | (0x22 << 8) | ((255 - k) << 16);
    }
    void OpenSample(std::int32_t frames, std::int32_t w, std::int32_t h) {
        Open(Sample(frames, w, h));
        // Stops the test at once if loading the sample reported an error, rather than checking a
        // window over a document that never loaded.
        ASSERT_TRUE(dialogs_.errors.empty());
    }
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button) {
        // A release reports no buttons held, while press, move and double click report the button
        // itself. This matches the button state that Qt gives its own mouse events.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        // Maps the position to the screen so the event carries matching local and global
        // coordinates.
        QMouseEvent event(type, QPointF(at), QPointF(table().mapToGlobal(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(&table(), &event);
    }
    // What Qt delivers for a double click: press, release, double click, release.
    void DoubleClick(QPoint at) {
        Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton);
        Mouse(QEvent::MouseButtonDblClick, at, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton);
    }
    // Grabs the widget as it paints now, so the checks see what reaches the screen rather than the
    // table's own bitmap.
    QImage Shown() { return table().grab().toImage(); }
    // Writing through this reference changes the document's palette directly, with no undo step,
    // which the tests use to set up entries.
    Palette& palette() { return editor_->state.document.palette; }
};

TEST_F(ColorTable, OpensAsAToolWindowOfTheDesignedSize) {
    EXPECT_EQ(table().windowTitle(), "Color Table");
    EXPECT_EQ(table().windowType(), Qt::Tool);
    EXPECT_TRUE(table().windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(table().windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_EQ(table().size(), QSize(370, 334));
    EXPECT_EQ(table().pos(), QPoint(428, 256));
    EXPECT_TRUE(table().testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_FALSE(table().testAttribute(Qt::WA_QuitOnClose));
    EXPECT_FALSE(table().isVisible());
    // The status bar takes the bottom 25 rows of the 334-high window, so it starts at y 334 - 25 =
    // 309.
    EXPECT_EQ(tableUi().statusBar->geometry(), QRect(0, 309, 370, 25));
    EXPECT_FALSE(tableUi().statusBar->isSizeGripEnabled());
    const auto labels = tableUi().statusBar->findChildren<QLabel*>();
    // The tests read the three status panels through StatusText: 0 for the pen, 1 for the index
    // under the mouse and 2 for the colour.
    ASSERT_EQ(labels.size(), 3);
    EXPECT_EQ(labels[0]->width(), 100);
    EXPECT_EQ(labels[1]->width(), 100);
    EXPECT_GE(labels[2]->minimumWidth(), 50);
}

TEST_F(ColorTable, MainWindowButtonShowsTheTable) {
    editor_->state.session.SetPen(12);
    // Showing the table from the main window brings in the pen already set in the session. The
    // index panel stays empty until the mouse moves.
    mainWindow().ShowColorTable();
    EXPECT_TRUE(table().isVisible());
    EXPECT_EQ(table().StatusText(0), "Pen: 12");
    EXPECT_EQ(table().StatusText(1), "");
    EXPECT_EQ(mainUi().penLabel->text(), "Pen: 12");
}

TEST_F(ColorTable, ShownPictureIsTheGridWithThePenMark) {
    editor_->state.session.SetPen(255);
    table().show();
    // Lets the pending paint run so that the grab shows the drawn table.
    ProcessWaitingMessages();
    const QImage before = Shown();
    // The area around the grid is painted in the widget's button colour. The expected value is
    // therefore read from its palette rather than fixed.
    const std::uint32_t face = Word(table().palette().color(QPalette::Button).rgb());
    // Cell 255 is column 15, row 15, which spans x 320 to 339 and y 250 to 265. The point (320,
    // 250) is its top-left corner, where the red pen mark lies.
    EXPECT_EQ(Word(before.pixel(320, 250)), kRed);  // a pen of 255 set elsewhere is shown
    EXPECT_EQ(Word(before.pixel(5, 5)), face);
    EXPECT_EQ(Word(before.pixel(350, 100)), face);
    EXPECT_EQ(Word(before.pixel(100, 280)), face);
    // Cell edges stay grey while they carry no pen mark. Examples are the left edge of column 2 at
    // x 60 and the top-left corners of cells 36 and 37 at (100, 42) and (120, 42).
    EXPECT_EQ(Word(before.pixel(60, 100)), kGrey);
    EXPECT_EQ(Word(before.pixel(100, 42)), kGrey);
    EXPECT_EQ(Word(before.pixel(120, 42)), kGrey);

    // Cells are 20 by 16 and start at (20, 10). x 125 falls in column (125 - 20) / 20 = 5 and y 45
    // in row (45 - 10) / 16 = 2, giving cell 2 * 16 + 5 = 37.
    table().PickPenAt(Qt::LeftButton, 125, 45);  // cell 37: column 5, row 2
    ASSERT_EQ(editor_->state.session.Pen(), 37);
    // The table bitmap is redrawn inside PickPenAt itself, before any paint event has been
    // processed.
    EXPECT_EQ(table().tableBitmap.Pixel(120, 42), kRed);  // repainted at once
    const QImage after = Shown();
    // The mark is an outline on the 20 by 16 cell border: its four corners and the middle of each
    // side are red.
    for (const QPoint p : {QPoint(120, 42), QPoint(139, 42), QPoint(120, 57), QPoint(139, 57), QPoint(130, 42),
                           QPoint(120, 50), QPoint(139, 50), QPoint(130, 57)}) {
        EXPECT_EQ(Word(after.pixel(p)), kRed) << p.x() << ", " << p.y();
    }
    // Inside the outline the cell keeps its entry's colour, even at (121, 43), one pixel in from
    // the corner.
    EXPECT_EQ(Word(after.pixel(130, 50)), palette()[37]);
    EXPECT_EQ(Word(after.pixel(121, 43)), palette()[37]);
    // Just outside the outline, to the right and below, the grid stays grey.
    EXPECT_EQ(Word(after.pixel(140, 50)), kGrey);
    EXPECT_EQ(Word(after.pixel(130, 58)), kGrey);
    EXPECT_EQ(Word(after.pixel(320, 250)), kGrey);  // the old mark is gone
    EXPECT_EQ(Word(after.pixel(330, 258)), palette()[255]);

    // What reaches the screen is the picture the plain drawing makes.
    Bitmap24 expected;
    // Draws the same table with pen 37 and the measured face colour. Rows 0 to 299 cover the grid
    // and its surroundings and stop short of the status bar at 309.
    DrawColorTable(palette(), 37, face, 370, 334, expected);
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 370; ++x) ASSERT_EQ(Word(after.pixel(x, y)), expected.Pixel(x, y)) << x << ", " << y;
    }
}

TEST_F(ColorTable, StatusTellsIndexAndColourUnderTheMouse) {
    // The top byte 0xAA is not shown. Red comes from the low byte, so this entry reads R 48, G 32,
    // B 16.
    palette()[200] = 0xAA102030;
    struct Case {
        std::uint16_t mode;
        int index;
        const char* colour;
    };
    // Entry 0 reads as transparent. Under the modes tried here, entry 255 shows the document's
    // colour mode in hexadecimal, four characters wide and padded with spaces, for example " 7C0"
    // and "   5".
    for (const Case& c : {Case{0xFFFF, 0, "transparent color"}, Case{0xFFDF, 255, "Color Mode: FFDF"},
                          Case{0x07C0, 255, "Color Mode:  7C0"}, Case{0x0005, 255, "Color Mode:    5"},
                          Case{0xFFFF, 200, "R: 48, G: 32, B: 16"}, Case{0xFFFF, 1, "R: 1, G: 34, B: 254"}}) {
        editor_->state.document.colorMode = c.mode;
        const QPoint at = CellCentre(c.index);
        table().PointerMoved(at.x(), at.y());
        EXPECT_EQ(table().StatusText(1), QString("Index: %1").arg(c.index));
        EXPECT_EQ(table().StatusText(2), c.colour) << c.index;
        // Moving the mouse never sets the pen panel; it stays empty because no click has been made
        // in this test.
        EXPECT_EQ(table().StatusText(0), "");  // the pen panel waits for a click
    }
    for (const QPoint outside : {QPoint(19, 10), QPoint(340, 100), QPoint(100, 266), QPoint(-5, -5)}) {
        // Pointing at cell 37 first fills the panels, so each outside point shows a move clearing
        // them. (19, 10) is one pixel left of the grid, and (-5, -5) is off the window.
        table().PointerMoved(125, 45);
        table().PointerMoved(outside.x(), outside.y());
        EXPECT_EQ(table().StatusText(1), "");
        EXPECT_EQ(table().StatusText(2), "");
    }
    // Panel numbers past the last or below the first read as empty rather than failing.
    EXPECT_EQ(table().StatusText(3), "");
    EXPECT_EQ(table().StatusText(-1), "");
}

TEST_F(ColorTable, RealMouseMovesReachTheStatus) {
    table().show();
    // A real move event with no button, sent to the shown window, goes through the widget's mouse
    // handling to the same status update.
    Mouse(QEvent::MouseMove, CellCentre(37), Qt::NoButton);
    EXPECT_EQ(table().StatusText(1), "Index: 37");
}

TEST_F(ColorTable, ClickMakesTheCellThePen) {
    // The pen is the session's: the windows show it as soon as it is set.
    editor_->state.session.SetPen(7);
    // Stored after the pen change, so the loop can check that ignored clicks leave both windows as
    // they were.
    const QString penStatus = table().StatusText(0);
    const QString penLabel = mainUi().penLabel->text();
    struct Ignored {
        Qt::MouseButton button;
        QPoint at;
        const char* what;
    };
    // Clicks on entry 255, outside the grid or with any button but the left leave the pen
    // unchanged.
    for (const Ignored& c : {Ignored{Qt::LeftButton, CellCentre(255), "entry 255"},
                             Ignored{Qt::LeftButton, QPoint(10, 100), "left of the grid"},
                             Ignored{Qt::LeftButton, QPoint(100, 290), "below the grid"},
                             Ignored{Qt::RightButton, CellCentre(37), "right button"},
                             Ignored{Qt::MiddleButton, CellCentre(37), "middle button"}}) {
        table().PickPenAt(c.button, c.at.x(), c.at.y());
        EXPECT_EQ(editor_->state.session.Pen(), 7) << c.what;
        EXPECT_EQ(table().StatusText(0), penStatus) << c.what;
    }
    EXPECT_EQ(mainUi().penLabel->text(), penLabel);  // untouched by the clicks

    table().PickPenAt(Qt::LeftButton, 125, 45);
    EXPECT_EQ(editor_->state.session.Pen(), 37);
    EXPECT_EQ(table().StatusText(0), "Pen: 37");
    // A pick also fills the index panel with the picked cell.
    EXPECT_EQ(table().StatusText(1), "Index: 37");
    EXPECT_EQ(mainUi().penLabel->text(), "Pen: 37");

    // Through a real press, grid line included.
    Mouse(QEvent::MouseButtonPress, QPoint(20, 10), Qt::LeftButton);
    // The press at (20, 10), the grid's top-left line, still picks cell 0.
    EXPECT_EQ(editor_->state.session.Pen(), 0);
    EXPECT_EQ(table().StatusText(2), "transparent color");
    EXPECT_EQ(mainUi().penLabel->text(), "Pen: 0");
    // A single press picks a cell but asks for no colour; only a double click opens the colour
    // dialog.
    EXPECT_TRUE(dialogs_.colourRequests.empty());
}

TEST_F(ColorTable, DoubleClickChangesThePensEntryQuantised) {
    struct Case {
        std::uint16_t mode;
        std::uint32_t chosen;
        std::uint32_t stored;
    };
    int pen = 1;
    // Each chosen colour is stored quantised. White becomes 0x00F8FCF8 under modes 0xFFFF and
    // 0xFFDF (five bits of red and blue, six of green) and 0x00F8F8F8 under 0x7FFF (five bits
    // each). 0x123456 becomes 0x103450.
    for (const Case& c : {Case{0xFFFF, 0x00FFFFFF, 0x00F8FCF8}, Case{0xFFDF, 0x00FFFFFF, 0x00F8FCF8},
                          Case{0x7FFF, 0x00FFFFFF, 0x00F8F8F8}, Case{0xFFFF, 0x00123456, 0x00103450}}) {
        SCOPED_TRACE(pen);
        editor_->state.document.colorMode = c.mode;
        editor_->state.session.SetPen(pen);
        // The 0xA1 top byte checks that the dialog is offered the entry exactly as stored, and
        // that the new value replaces it whole.
        const std::uint32_t old = 0xA1000000 | std::uint32_t(pen) << 8;  // with a flags byte
        palette()[std::size_t(pen)] = old;
        const Palette before = palette();
        const std::size_t count = editor_->state.history.UndoSteps();
        // Queued for the scripted colour dialog to return on its next request.
        dialogs_.colourAnswers.push_back(c.chosen);
        table().EditPenColour();

        // Each case makes one request, so after the case with pen n there have been n requests.
        ASSERT_EQ(dialogs_.colourRequests.size(), std::size_t(pen));
        EXPECT_EQ(dialogs_.colourRequests.back(), old);
        EXPECT_EQ(palette()[std::size_t(pen)], c.stored);
        for (std::size_t k = 0; k < 256; ++k) {
            if (k != std::size_t(pen)) {
                ASSERT_EQ(palette()[k], before[k]) << k;
            }
        }
        // Each change is one undo step, and afterwards the pen and index panels both show the
        // edited entry.
        EXPECT_EQ(editor_->state.history.UndoSteps(), count + 1);
        EXPECT_EQ(table().StatusText(0), QString("Pen: %1").arg(pen));
        EXPECT_EQ(table().StatusText(1), QString("Index: %1").arg(pen));
        ++pen;
    }
    // The history takes the change back exactly, flags byte and all.
    EditModel& model = editor_->state.session.model;
    // Undo returns the command it undid. The newest is the last case's, pen 4, whose entry was
    // 0xA1000400.
    const auto* newest = dynamic_cast<const PaletteCommand*>(editor_->state.history.Undo(model));
    ASSERT_NE(newest, nullptr);
    ASSERT_EQ(newest->Changes().size(), 1u);
    EXPECT_EQ(newest->Changes()[0].index, 4);
    EXPECT_EQ(newest->Changes()[0].before, 0xA1000400u);
    EXPECT_EQ(newest->Changes()[0].after, 0x00103450u);
    EXPECT_EQ(model.document.palette[4], 0xA1000400u);
    EXPECT_FALSE(view().isVisible());  // no document: nothing to render
}

TEST_F(ColorTable, NothingChangesWithoutAColourOrForEntry255) {
    const Palette before = palette();
    struct Case {
        std::int32_t pen;
        bool asked;
        const char* what;
    };
    // With pen 3 the dialog is asked but cancelled, so nothing changes. Entry 255 and pens outside
    // 0 to 254 are refused before any dialog opens.
    for (const Case& c : {Case{3, true, "cancel"}, Case{255, false, "entry 255"}, Case{256, false, "no entry"},
                          Case{-1, false, "negative pen"}, Case{INT32_MIN, false, "far negative pen"}}) {
        editor_->state.session.SetPen(c.pen);
        dialogs_.colourRequests.clear();
        // The cases that should not ask queue white, so an edit that wrongly went ahead would show
        // in the palette.
        dialogs_.colourAnswers.push_back(c.asked ? std::nullopt : std::optional<std::uint32_t>(0x00FFFFFF));
        table().EditPenColour();
        EXPECT_EQ(dialogs_.colourRequests.size(), c.asked ? 1u : 0u) << c.what;
        EXPECT_TRUE(std::equal(before.begin(), before.end(), palette().begin())) << c.what;
        EXPECT_EQ(editor_->state.history.UndoSteps(), 0u) << c.what;
        // Clears any unused answer so it cannot reach the next case.
        dialogs_.colourAnswers.clear();
    }
}

TEST_F(ColorTable, RealDoubleClickChangesTheClickedCellOnce) {
    table().show();
    dialogs_.colourAnswers.push_back(0x00FFFFFF);
    // The press picks cell 37 and the double click then edits it, so the whole gesture needs one
    // colour answer.
    DoubleClick(CellCentre(37));
    EXPECT_EQ(editor_->state.session.Pen(), 37);
    // White is stored quantised, as in the handler test.
    EXPECT_EQ(palette()[37], 0x00F8FCF8u);
    EXPECT_EQ(dialogs_.colourRequests.size(), 1u);
    EXPECT_EQ(editor_->state.history.UndoSteps(), 1u);
    // (130, 50) is the centre of cell 37; the new colour is on screen at once.
    EXPECT_EQ(Word(Shown().pixel(130, 50)), 0x00F8FCF8u);

    // On entry 255 or outside the grid, the first click keeps the pen, whose entry changes.
    for (const QPoint at : {CellCentre(255), QPoint(5, 100)}) {
        // Quantisation clears no bits of 0x00000800, so it is stored as given. The second pick
        // therefore equals the entry's value, which is why the later count shows no extra step.
        dialogs_.colourAnswers.push_back(0x00000800);
        DoubleClick(at);
        EXPECT_EQ(editor_->state.session.Pen(), 37);
        EXPECT_EQ(palette()[37], 0x00000800u);
    }
    // Entry 255 is not edited, even when double-clicked.
    EXPECT_NE(palette()[255], 0x00000800u);
    // The second pick was the colour the entry held already: no step.
    EXPECT_EQ(editor_->state.history.UndoSteps(), 2u);

    // Only the left button edits.
    Mouse(QEvent::MouseButtonDblClick, CellCentre(40), Qt::RightButton);
    // A right double click asks for no colour, so the count stays at the three left-button
    // requests.
    EXPECT_EQ(dialogs_.colourRequests.size(), 3u);
}

TEST_F(ColorTable, ChangeShowsAtOnceInTheView) {
    // A 3-frame, 40 by 40 sample, with frame 2 then chosen and shown.
    OpenSample(3, 40, 40);
    mainUi().frameSelector->setCurrentIndex(2);
    mainWindow().ShowSelectedFrame();
    editor_->state.session.SetPen(254);  // the sample's outline
    dialogs_.colourAnswers.push_back(0x00FF00FF);
    mainWindow().EditPenColour();
    const SpriteDocument& d = editor_->state.document;
    // 0xFF00FF quantises to 0xF800F8.
    EXPECT_EQ(d.palette[254], 0x00F800F8u);
    Bitmap24 expected(40, 40);
    RenderFrameRows(d, 2, expected);
    const Bitmap24& shown = editor_->state.viewBitmap;
    // The view's bitmap must equal frame 2 freshly rendered with the new palette: 40 * 40 pixels
    // of 3 bytes each.
    EXPECT_TRUE(std::equal(expected.data(), expected.data() + 40 * 40 * 3, shown.data()));
    // Frames are 1600 bytes each, so this confirms that frame 2 really uses entry 254 and the
    // render comparison exercises the changed colour.
    EXPECT_TRUE(std::find(d.frames.bytes.begin() + 2 * 1600, d.frames.bytes.end(), 254) != d.frames.bytes.end());
    EXPECT_TRUE(dialogs_.errors.empty());

    // The frame shown is the session's, whatever a widget shows: the change reaches it too.
    mainUi().frameSelector->setCurrentIndex(-1);
    dialogs_.colourAnswers.push_back(0x00000000);
    // With the selector cleared to -1, the table's edit still rerenders frame 2, the session's
    // current frame.
    table().EditPenColour();
    EXPECT_EQ(d.palette[254], 0u);
    RenderFrameRows(d, 2, expected);
    EXPECT_TRUE(std::equal(expected.data(), expected.data() + 40 * 40 * 3, shown.data()));
}

TEST_F(ColorTable, ShowKeepsTheClientAreaAtLeast360By300) {
    struct Case {
        QSize start, shown;
    };
    // Each side is raised to its minimum, 360 wide and 300 high, and kept when larger. So 300 x
    // 200 becomes 360 x 300, and 350 x 500 becomes 360 x 500.
    for (const Case& c : {Case{{300, 200}, {360, 300}}, Case{{400, 250}, {400, 300}}, Case{{350, 500}, {360, 500}},
                          Case{{370, 334}, {370, 334}}, Case{{360, 300}, {360, 300}}}) {
        // Hiding first lets each show apply the minimum afresh.
        table().hide();
        table().resize(c.start);
        table().show();
        EXPECT_EQ(table().size(), c.shown) << c.start.width() << " x " << c.start.height();
        // In every case the status bar follows the new size along the bottom 25 rows.
        EXPECT_EQ(tableUi().statusBar->geometry(), QRect(0, c.shown.height() - 25, c.shown.width(), 25));
    }
}

TEST_F(ColorTable, ActivationShowsPaletteChangesMadeElsewhere) {
    table().show();
    ProcessWaitingMessages();
    // (130, 50) is the centre of cell 37.
    EXPECT_EQ(table().tableBitmap.Pixel(130, 50), palette()[37]);
    // The entry is changed directly, without going through the table; Activated then has to redraw
    // from the current palette.
    palette()[37] = 0x00345678;
    table().Activated();
    ProcessWaitingMessages();
    EXPECT_EQ(table().tableBitmap.Pixel(130, 50), 0x00345678u);
}

}  // namespace
}  // namespace zra
