// The palette work wired into the windows, offscreen: entries dragged in the colour table with the
// picture unchanged, palette files loaded both ways, the usage shown, and the 16-bit collisions
// marked, told and warned about before a save.
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>

#include <gtest/gtest.h>

#include "editing/palette_edits.h"
#include "editing/palette_view.h"
#include "editing/selection_edit.h"
#include "qt/widgets.h"
#include "sprite/color.h"
#include "sprite/palette_collisions.h"
#include "view/color_table.h"
#include "view/color_table_marks.h"
#include "view/render.h"
#include "windows/palette_usage_view.h"
#include "windows/palette_work.h"
#include "editor_fixture.h"

namespace zra {
namespace {

// Drives the colour table, the palette menu actions and the usage view through synthetic mouse
// events and direct handler calls. It checks that swaps, moves, merges and sorts leave every
// frame's picture unchanged and take one undo step each, that palette files load and save, and
// that 16-bit collisions are marked, reported and warned about. Pictures and SamePictures render
// every frame, so a test can compare what is shown rather than the index bytes. The PaletteWindows
// fixture opens a 3-frame 40 x 40 sample, shows the table and adds helpers for mouse events, used
// entries and JASC files. CellCentre maps an entry to the centre of its cell in a 16-column grid
// of 20 x 16 cells, so entry 17 maps to (50, 34).
QPoint CellCentre(int index) { return {30 + 20 * (index % 16), 18 + 16 * (index / 16)}; }

// What every frame shows, pixel by pixel.
std::vector<Bitmap24> Pictures(const SpriteDocument& doc) {
    std::vector<Bitmap24> pictures;
    // One bitmap per frame, sized to the document and filled by the same renderer the view uses.
    for (std::int32_t f = 0; f < doc.header.frameCount; ++f) {
        pictures.emplace_back(doc.header.width, doc.header.height);
        RenderFrameRows(doc, f, pictures.back());
    }
    return pictures;
}

bool SamePictures(const std::vector<Bitmap24>& a, const std::vector<Bitmap24>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t f = 0; f < a.size(); ++f) {
        // Whole rows, padding included, are compared: stride times height bytes. The widths are
        // checked first.
        const std::size_t bytes = static_cast<std::size_t>(a[f].stride()) * static_cast<std::size_t>(a[f].height());
        if (a[f].width() != b[f].width() || !std::equal(a[f].data(), a[f].data() + bytes, b[f].data())) return false;
    }
    return true;
}

class PaletteWindows : public testing::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // Three frames give the usage and frame-list tests more than one frame to show.
        Open(Sample(3, 40, 40));
        ASSERT_TRUE(dialogs_.errors.empty());
        // The table is shown and events are processed so that it has geometry and a painted bitmap
        // before any test sends mouse events.
        table().show();
        ProcessWaitingMessages();
    }
    SpriteDocument& doc() { return editor_->state.document; }
    PaletteWork& work() { return table().Work(); }
    std::string Status() { return viewUi().statusBar->currentMessage().toStdString(); }
    // Two used colour entries, the most used first.
    std::pair<int, int> TwoUsedEntries() {
        const PaletteUsage usage = CountUsage(doc());
        std::vector<int> used;
        // Only entries 1 to 254 are considered, because drags onto or from 0 and 255 are refused.
        // The pair returned is the lowest and the highest used index.
        for (int k = 1; k < 255; ++k) {
            if (usage[static_cast<std::size_t>(k)] > 0) used.push_back(k);
        }
        EXPECT_GE(used.size(), 2u);
        return {used.front(), used.back()};
    }
    void Mouse(QEvent::Type type, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Qt reports the held buttons after the event, so a release holds none and a press or move
        // holds the left button.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        // A move event carries no button of its own.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), QPointF(table().mapToGlobal(at)), button, held, modifiers);
        QApplication::sendEvent(&table(), &event);
    }
    void Drag(int from, int to, Qt::KeyboardModifiers modifiers) {
        Mouse(QEvent::MouseButtonPress, CellCentre(from));
        Mouse(QEvent::MouseMove, CellCentre(to));
        // Modifiers are sent only with the release, and the release alone decides between swap and
        // move.
        Mouse(QEvent::MouseButtonRelease, CellCentre(to), modifiers);
    }
    // The top left inner pixel of a cell: where the collision mark goes.
    std::uint32_t CornerOf(int index) {
        // The inner rectangle excludes the cell border, so its top left pixel is the first one the
        // table paints with the colour or the mark.
        const PixelRect r = ColorCellInside(index);
        return table().tableBitmap.Pixel(r.left, r.top);
    }
    void Repaint() {
        // The repaint is processed so that tableBitmap reflects the current palette and marks.
        table().repaint();
        ProcessWaitingMessages();
    }
    std::string WritePalFile(const std::vector<std::uint32_t>& colours) {
        // A JASC palette: header, version and count lines, then one "R G B" line per colour. Red
        // comes from the low byte, so 0x00FF8040 is written as "64 128 255".
        std::string text = "JASC-PAL\r\n0100\r\n" + std::to_string(colours.size()) + "\r\n";
        for (const std::uint32_t c : colours) {
            text += std::to_string(c & 0xFF) + " " + std::to_string((c >> 8) & 0xFF) + " " +
                    std::to_string((c >> 16) & 0xFF) + "\r\n";
        }
        // The file is written in binary mode so that the CRLF line ends are kept as written.
        std::ofstream(Path("other.pal"), std::ios::binary) << text;
        return Path("other.pal");
    }
};

TEST_F(PaletteWindows, DraggedEntryTakesItsPixelsAlongAndUndoGivesBackTheBytes) {
    struct Case {
        Qt::KeyboardModifiers modifiers;
        const char* what;
    };
    // A plain drag swaps the two entries and a Shift drag moves one onto the other.
    for (const Case& c : {Case{Qt::NoModifier, "swap"}, Case{Qt::ShiftModifier, "move"}}) {
        const auto [a, b] = TwoUsedEntries();
        const Palette palette = doc().palette;
        const std::vector<std::uint8_t> bytes = doc().frames.bytes;
        const std::vector<Bitmap24> pictures = Pictures(doc());
        const std::size_t steps = editor_->state.history.UndoSteps();
        editor_->state.session.SetPen(a);

        Drag(a, b, c.modifiers);
        // Entry b now holds a's old colour, and the bytes are rewritten so every pixel still shows
        // the same colour.
        EXPECT_EQ(doc().palette[static_cast<std::size_t>(b)], palette[static_cast<std::size_t>(a)]) << c.what;
        EXPECT_NE(doc().frames.bytes, bytes) << c.what;
        EXPECT_TRUE(SamePictures(Pictures(doc()), pictures)) << c.what;
        EXPECT_EQ(editor_->state.history.UndoSteps(), steps + 1) << c.what;
        EXPECT_EQ(editor_->state.session.Pen(), b) << c.what << ": the pen follows its colour";
        // The view shows the same picture as before.
        const Bitmap24& shown = editor_->state.viewBitmap;
        const Bitmap24& expected = pictures[static_cast<std::size_t>(editor_->state.session.CurrentFrame())];
        EXPECT_TRUE(std::equal(expected.data(), expected.data() + 40 * 40 * 3, shown.data())) << c.what;
        // Any modifier selects the move wording in the status text.
        EXPECT_NE(Status().find(c.modifiers ? "moved" : "swapped"), std::string::npos) << Status();

        // Stepping back one step restores the palette and the index bytes exactly.
        editor_->StepHistory(true);
        EXPECT_EQ(doc().palette, palette) << c.what;
        EXPECT_EQ(doc().frames.bytes, bytes) << c.what;
        EXPECT_EQ(editor_->state.history.UndoSteps(), steps) << c.what;
    }

    // A drop on entry 0, 255, the same cell or outside the grid changes nothing; nor does a drag
    // from 255.
    const auto [a, b] = TwoUsedEntries();
    const std::vector<std::uint8_t> bytes = doc().frames.bytes;
    const Palette palette = doc().palette;
    // Drops on 0, on 255 and on the starting cell, and a drag starting from 255, each leave the
    // document alone.
    for (const auto& [from, to] : {std::pair{a, 0}, std::pair{a, 255}, std::pair{a, a}, std::pair{255, b}}) {
        Drag(from, to, Qt::NoModifier);
        EXPECT_EQ(doc().frames.bytes, bytes) << from << " onto " << to;
        EXPECT_EQ(doc().palette, palette) << from << " onto " << to;
    }
    Mouse(QEvent::MouseButtonPress, CellCentre(a));
    // The last cell's centre is (330, 258), so its edges lie at about x = 340 and y = 266; (350,
    // 290) falls outside the grid.
    Mouse(QEvent::MouseButtonRelease, QPoint(350, 290));
    EXPECT_EQ(doc().palette, palette);
}

TEST_F(PaletteWindows, AFloatingPieceIsPutDownBeforeARemapSoItsPixelsFollowToo) {
    EditSession& session = editor_->state.session;
    const std::pair<int, int> used = TwoUsedEntries();
    const std::vector<Bitmap24> before = Pictures(doc());
    // The whole of frame 0 lifted: its pixels float, the frame beneath holds zeros.
    SelectAll(session);
    // Lifting the selection moves frame 0's pixels into a floating piece and leaves zeros in the
    // frame beneath.
    ASSERT_TRUE(LiftSelection(session, 0));
    ASSERT_TRUE(session.CurrentSelection().floating);
    Drag(used.first, used.second, Qt::NoModifier);
    // The drag puts the piece down before remapping, otherwise its pixels would keep their old
    // indices.
    EXPECT_FALSE(session.CurrentSelection().floating);
    PutDownFloating(session);
    // Frame 0's pixels must have been remapped along with the rest, so each frame looks as it did
    // before the lift.
    EXPECT_TRUE(SamePictures(Pictures(doc()), before));
}

TEST_F(PaletteWindows, PaletteLoadsBothWaysAsOneStep) {
    std::vector<std::uint32_t> colours(40);
    for (std::uint32_t k = 0; k < colours.size(); ++k) colours[k] = (k * 37) | ((k * 11) << 8) | ((255 - k) << 16);
    const std::string path = WritePalFile(colours);
    struct Case {
        PaletteLoadWay way;
        const char* said;
    };
    for (const Case& c :
         {Case{PaletteLoadWay::KeepIndices, "indices kept"}, Case{PaletteLoadWay::KeepColours, "colours kept"}}) {
        const Palette palette = doc().palette;
        const std::vector<std::uint8_t> bytes = doc().frames.bytes;
        const std::size_t steps = editor_->state.history.UndoSteps();
        SpriteDocument expected = doc();
        // The expected result and status come from applying the same load to a copy of the
        // document.
        const PaletteEdit expectedEdit = LoadPalette(expected, colours, c.way);

        dialogs_.fileAnswers.push_back(path);
        // Choice 0 keeps the indices and choice 1 keeps the colours.
        dialogs_.choiceAnswers.push_back(c.way == PaletteLoadWay::KeepIndices ? 0 : 1);
        mainUi().fileMenu->setEnabled(true);
        mainWindow().PaletteUi().loadAction->trigger();
        ASSERT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.front();
        EXPECT_EQ(doc().palette, expected.palette) << c.said;
        EXPECT_EQ(doc().frames.bytes, expected.frames.bytes) << c.said;
        // Keeping indices leaves the bytes as they were, while keeping colours remaps them.
        EXPECT_EQ(c.way == PaletteLoadWay::KeepIndices, doc().frames.bytes == bytes) << c.said;
        EXPECT_EQ(Status(), expectedEdit.status);
        EXPECT_NE(Status().find(c.said), std::string::npos) << Status();
        EXPECT_EQ(editor_->state.history.UndoSteps(), steps + 1) << c.said;
        // The view shows the frame in its new colours.
        Bitmap24 now(40, 40);
        RenderFrameRows(doc(), editor_->state.session.CurrentFrame(), now);
        EXPECT_TRUE(std::equal(now.data(), now.data() + 40 * 40 * 3, editor_->state.viewBitmap.data()));

        editor_->StepHistory(true);
        EXPECT_EQ(doc().palette, palette) << c.said;
        EXPECT_EQ(doc().frames.bytes, bytes) << c.said;
    }

    // A cancelled choice, and a bad file, change nothing and keep the history.
    const Palette palette = doc().palette;
    const std::size_t steps = editor_->state.history.UndoSteps();
    dialogs_.fileAnswers.push_back(path);
    // A cancelled choice loads nothing and shows no error.
    dialogs_.choiceAnswers.push_back(std::nullopt);
    work().LoadPaletteFile();
    std::ofstream(Path("bad.pal"), std::ios::binary) << "JASC-PAL\r\n0100\r\n2\r\n1 2 3\r\n300 0 0\r\n";
    dialogs_.fileAnswers.push_back(Path("bad.pal"));
    work().LoadPaletteFile();
    // The single error comes from the bad file, not from the cancelled choice.
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_NE(dialogs_.errors[0].find("bad.pal, line 5"), std::string::npos) << dialogs_.errors[0];
    EXPECT_EQ(doc().palette, palette);
    EXPECT_EQ(editor_->state.history.UndoSteps(), steps);
}

TEST_F(PaletteWindows, SavedPaletteReadsBackAsTheDocumentsColours) {
    dialogs_.fileAnswers.push_back(Path("out.gpl"));
    mainWindow().PaletteUi().saveAction->trigger();
    ASSERT_TRUE(dialogs_.errors.empty());
    const PaletteColours read = ReadPaletteFile(Path("out.gpl"));
    ASSERT_EQ(read.size(), 256u);
    // Only the low 24 bits of each document entry are compared with what was read back.
    for (std::size_t k = 0; k < 256; ++k) EXPECT_EQ(read[k], doc().palette[k] & 0xFFFFFF) << k;
}

TEST_F(PaletteWindows, CollidingEntriesAreMarkedAndTold) {
    const auto [a, b] = TwoUsedEntries();
    Repaint();
    const std::uint32_t colourA = doc().palette[static_cast<std::size_t>(a)];
    const std::uint32_t colourB = doc().palette[static_cast<std::size_t>(b)];
    // The sample starts with no collisions, so neither corner is marked yet.
    ASSERT_TRUE(FindCollisions(doc().palette, doc().colorMode).empty());
    EXPECT_EQ(CornerOf(a), colourA & 0xFFFFFF);
    EXPECT_EQ(CornerOf(b), colourB & 0xFFFFFF);

    // Entry a takes a colour chosen a step off b's, which the colour mode cuts to b's word.
    const std::uint32_t near = (colourB & 0xFFFFFF) ^ 0x000001;
    // This guards the premise that the colour mode packs the near colour and b's colour into the
    // same 16-bit word.
    ASSERT_EQ(PackColor(QuantizeColor(near, doc().colorMode), doc().colorMode), PackColor(colourB, doc().colorMode));
    editor_->state.session.SetPen(a);
    // The queued answer is what the colour dialog returns when the pen's colour is edited.
    dialogs_.colourAnswers.push_back(near);
    table().EditPenColour();
    Repaint();
    // The lower entry number is named first in the message.
    EXPECT_NE(Status().find("Now one 16-bit colour in the file: entries " + std::to_string(std::min(a, b))),
              std::string::npos)
        << Status();
    // Both colliding cells now carry the mark, drawn in the colour MarkColourOver picks for each
    // entry's colour.
    EXPECT_EQ(CornerOf(a), MarkColourOver(doc().palette[static_cast<std::size_t>(a)]));
    EXPECT_EQ(CornerOf(b), MarkColourOver(colourB));
    // Hovering over cell b brings up the collision tooltip.
    table().PointerMoved(CellCentre(b).x(), CellCentre(b).y());
    EXPECT_NE(table().toolTip().toStdString().find("one 16-bit word"), std::string::npos)
        << table().toolTip().toStdString();

    // Undone, the marks go.
    editor_->StepHistory(true);
    Repaint();
    EXPECT_EQ(CornerOf(a), colourA & 0xFFFFFF);
}

TEST_F(PaletteWindows, GammaTellsTheEntriesItBringsToOneWord) {
    // Two greys apart in the file that the correction brings to one 16-bit word, found among a
    // palette of every grey.
    const std::uint16_t mode = doc().colorMode;
    Palette greys = doc().palette;
    // Greys k * 0x010101, cut to the document's colour mode, fill entries 1 to 254.
    for (std::uint32_t k = 1; k < 255; ++k) greys[k] = QuantizeColor(k * 0x010101, mode);
    Palette corrected = greys;
    ApplyGamma(corrected, 2.0, mode);
    std::uint32_t greyA = 0;
    std::uint32_t greyB = 0;
    // The search looks for neighbouring greys that pack to different words before a gamma of 2.0
    // and to the same word after it.
    for (std::size_t k = 2; k < 255 && greyB == 0; ++k) {
        if (PackColor(greys[k - 1], mode) != PackColor(greys[k], mode) &&
            PackColor(corrected[k - 1], mode) == PackColor(corrected[k], mode)) {
            greyA = greys[k - 1];
            greyB = greys[k];
        }
    }
    // If no such pair exists the test cannot show anything, so it stops here.
    ASSERT_NE(greyB, 0u);
    const auto [a, b] = TwoUsedEntries();
    doc().palette[static_cast<std::size_t>(a)] = greyA;
    doc().palette[static_cast<std::size_t>(b)] = greyB;
    mainUi().gammaEdit->setText("2.0");
    // The correction takes the gamma from the edit box, as the user would enter it.
    mainWindow().ApplyGammaCorrection();
    ASSERT_TRUE(dialogs_.errors.empty());
    EXPECT_NE(Status().find("Now one 16-bit colour in the file: entries " + std::to_string(std::min(a, b))),
              std::string::npos)
        << Status();
}

TEST_F(PaletteWindows, SaveWarnsOnceAboutUsedEntriesOfOneWord) {
    const auto [a, b] = TwoUsedEntries();
    const std::string path = Path("walk.zra");
    const auto save = [&] { mainWindow().SaveSprite(); };
    save();
    // Saving with no colliding entries gives no warning.
    EXPECT_TRUE(dialogs_.warnings.empty());

    // As in the collision test, a one-bit change to b's colour puts a in b's 16-bit word.
    doc().palette[static_cast<std::size_t>(a)] = doc().palette[static_cast<std::size_t>(b)] ^ 0x000001;
    save();
    ASSERT_EQ(dialogs_.warnings.size(), 1u);
    EXPECT_NE(dialogs_.warnings[0].find("entries " + std::to_string(std::min(a, b))), std::string::npos)
        << dialogs_.warnings[0];
    // The same colliding pair is remembered for this document, so a second save warns no more.
    save();
    EXPECT_EQ(dialogs_.warnings.size(), 1u) << "the same entries are not warned about twice";
    EXPECT_TRUE(dialogs_.errors.empty());

    // The file opened again is a new document: its collisions are news again.
    Open(path);
    save();
    EXPECT_EQ(dialogs_.warnings.size(), 2u);
}

TEST_F(PaletteWindows, UsageShowsAndCtrlClickMarksWhereAnEntrysPixelsAre) {
    const PaletteUsage usage = CountUsage(doc());
    const auto [a, b] = TwoUsedEntries();
    table().PointerMoved(CellCentre(a).x(), CellCentre(a).y());
    // The tooltip is the entry number followed by its usage text.
    EXPECT_EQ(table().toolTip().toStdString(),
              "Entry " + std::to_string(a) + ": " + UsageText(usage[static_cast<std::size_t>(a)]));

    // Unused entries carry their mark; used ones do not.
    int unused = -1;
    // The loop keeps the first unused entry from 1 to 254 and stops once one is found.
    for (int k = 1; k < 255 && unused < 0; ++k) unused = usage[static_cast<std::size_t>(k)] == 0 ? k : -1;
    ASSERT_GT(unused, 0);
    Repaint();
    const PixelRect r = ColorCellInside(unused);
    const std::uint32_t markColour = MarkColourOver(doc().palette[static_cast<std::size_t>(unused)]);
    // The unused mark sits near the bottom right of the cell's inner rectangle; the used entry a
    // shows its plain colour there.
    EXPECT_EQ(table().tableBitmap.Pixel(r.right - 2, r.bottom - 2), markColour);
    const PixelRect ra = ColorCellInside(a);
    EXPECT_EQ(table().tableBitmap.Pixel(ra.right - 2, ra.bottom - 2),
              doc().palette[static_cast<std::size_t>(a)] & 0xFFFFFF);

    const std::int32_t pen = editor_->state.session.Pen();
    // A Ctrl press and release shows where entry a's pixels are, without choosing it as the pen.
    Mouse(QEvent::MouseButtonPress, CellCentre(a), Qt::ControlModifier);
    Mouse(QEvent::MouseButtonRelease, CellCentre(a), Qt::ControlModifier);
    EXPECT_EQ(editor_->state.session.Pen(), pen) << "Ctrl+click leaves the pen";
    EXPECT_EQ(work().ShownIndex(), a);
    PaletteUsageView& usageView = work().UsageView();
    EXPECT_TRUE(usageView.isVisible());
    // The usage view lists all 256 entries.
    EXPECT_EQ(usageView.Ui().entries->count(), 256);
    const std::vector<IndexInFrame> frames = FramesUsingIndex(doc(), static_cast<std::uint8_t>(a));
    ASSERT_EQ(usageView.Ui().frames->count(), static_cast<int>(frames.size()));
    EXPECT_EQ(usageView.Ui().frames->item(0)->text().toStdString(), FrameLine(frames[0]));

    // The view marks the entry's pixels over the faded frame: each pixel of a shows the mark's
    // colour, every other pixel its own colour faded.
    const std::int32_t frame = editor_->state.session.CurrentFrame();
    Bitmap24 plain(40, 40);
    RenderFrameRows(doc(), frame, plain);
    const std::uint32_t mark = MarkColourFor(doc().palette[static_cast<std::size_t>(a)]);
    const Bitmap24& shown = editor_->state.viewBitmap;
    // Each 40 x 40 frame holds 1600 index bytes, so this frame's pixels start at frame * 1600.
    const std::uint8_t* pixels = doc().frames.bytes.data() + static_cast<std::size_t>(frame) * 1600;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            const std::uint32_t c = plain.Pixel(x, y);
            std::uint32_t faded = 0;
            // Each channel is averaged with 0xC0, so 0x00 fades to 0x60 and 0xFF to 0xDF.
            for (int shift : {0, 8, 16}) faded |= ((((c >> shift) & 0xFF) + 0xC0) / 2) << shift;
            ASSERT_EQ(shown.Pixel(x, y), pixels[40 * y + x] == a ? mark : faded) << x << ", " << y;
        }
    }

    // A frame chosen in the list shows with its marks.
    const IndexInFrame& last = frames.back();
    usageView.Ui().frames->setCurrentRow(static_cast<int>(frames.size()) - 1);
    // The signal is emitted by hand, as activating an item with the mouse would emit it.
    emit usageView.Ui().frames->itemActivated(usageView.Ui().frames->currentItem());
    EXPECT_EQ(editor_->state.session.CurrentFrame(), last.frame);

    // Ctrl+click again, and the marks go.
    Mouse(QEvent::MouseButtonPress, CellCentre(a), Qt::ControlModifier);
    // A Ctrl press alone on the shown entry clears the marks.
    EXPECT_EQ(work().ShownIndex(), -1);
    RenderFrameRows(doc(), last.frame, plain);
    // The frame chosen from the list is now shown plain.
    EXPECT_TRUE(std::equal(plain.data(), plain.data() + 40 * 40 * 3, shown.data()));
}

TEST_F(PaletteWindows, MarksStayWithTheirPixelsThroughASwapAndEndWithTheDocument) {
    const auto [a, b] = TwoUsedEntries();
    Mouse(QEvent::MouseButtonPress, CellCentre(a), Qt::ControlModifier);
    Mouse(QEvent::MouseButtonRelease, CellCentre(a), Qt::ControlModifier);
    ASSERT_EQ(work().ShownIndex(), a);
    const Bitmap24 marked = editor_->state.viewBitmap;
    // The byte count comes from the marked bitmap and is used for every comparison, after the
    // sizes match.
    const std::size_t bytes = static_cast<std::size_t>(marked.stride()) * static_cast<std::size_t>(marked.height());
    const auto shows = [&](const Bitmap24& picture) {
        const Bitmap24& now = editor_->state.viewBitmap;
        return now.width() == picture.width() && now.height() == picture.height() &&
               std::equal(picture.data(), picture.data() + bytes, now.data());
    };

    // a's pixels and colour go to b: the same pixels stay marked, in the same colour.
    Drag(a, b, Qt::NoModifier);
    EXPECT_EQ(work().ShownIndex(), b);
    EXPECT_TRUE(shows(marked));
    // The cell the table marks is the one the entry went to.
    EXPECT_EQ(work().Marks().shownIndex, b);

    // Another document starts without marks, in the view and in the table.
    Open(Sample(3, 40, 40, "other.zra"));
    EXPECT_EQ(work().ShownIndex(), -1);
    EXPECT_EQ(work().Marks().shownIndex, -1);
    Bitmap24 plain(40, 40);
    RenderFrameRows(doc(), editor_->state.session.CurrentFrame(), plain);
    EXPECT_TRUE(shows(plain));
}

TEST_F(PaletteWindows, ContextMenuMergesAndSortsAsOneStepEach) {
    const auto [a, b] = TwoUsedEntries();
    const PaletteUsage usage = CountUsage(doc());
    const std::size_t steps = editor_->state.history.UndoSteps();
    editor_->state.session.SetPen(a);
    // A menu opened on cell b while the pen holds a offers, as its first action, to merge b into
    // a.
    const auto menu = table().EntryMenu(CellCentre(b).x(), CellCentre(b).y());
    const QList<QAction*> actions = menu->actions();
    ASSERT_FALSE(actions.empty());
    EXPECT_EQ(actions[0]->text().toStdString(),
              "Merge " + std::to_string(b) + " into the pen's entry " + std::to_string(a));
    actions[0]->trigger();
    const PaletteUsage merged = CountUsage(doc());
    EXPECT_EQ(merged[static_cast<std::size_t>(b)], 0u);
    // After the merge, every pixel that used b uses a, and b is left unused.
    EXPECT_EQ(merged[static_cast<std::size_t>(a)],
              usage[static_cast<std::size_t>(a)] + usage[static_cast<std::size_t>(b)]);
    EXPECT_EQ(editor_->state.history.UndoSteps(), steps + 1);

    const std::vector<Bitmap24> pictures = Pictures(doc());
    const auto sortBy = [&](const char* text) {
        // Opened at (-1, -1), off every cell, the menu is searched for the sort action by its
        // text.
        const auto m = table().EntryMenu(-1, -1);
        for (QAction* action : m->actions()) {
            if (action->text() == text) action->trigger();
        }
    };
    sortBy("Sort by Luminance");
    EXPECT_TRUE(SamePictures(Pictures(doc()), pictures));
    EXPECT_EQ(editor_->state.history.UndoSteps(), steps + 2);
    // Entries 1 to 254 must be in non-decreasing luminance, with weights 299, 587 and 114 for red,
    // green and blue, and red taken from the low byte.
    for (int k = 2; k < 255; ++k) {
        const auto lum = [&](int i) {
            const std::uint32_t c = doc().palette[static_cast<std::size_t>(i)];
            return 299 * (c & 0xFF) + 587 * ((c >> 8) & 0xFF) + 114 * ((c >> 16) & 0xFF);
        };
        ASSERT_LE(lum(k - 1), lum(k)) << k;
    }
    mainWindow().PaletteUi().sortUsageAction->trigger();
    EXPECT_TRUE(SamePictures(Pictures(doc()), pictures));
    const PaletteUsage sorted = CountUsage(doc());
    // After the usage sort, the counts of entries 1 to 254 fall from most used to least used.
    EXPECT_TRUE(std::is_sorted(sorted.begin() + 1, sorted.begin() + 255, std::greater<>()));
}

}  // namespace
}  // namespace zra
