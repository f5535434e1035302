// Daily editing in the windows: the File and Extra menus, the new-file and extra-info dialogs,
// the pixel tools with the undo ring, and the gamma button, driven offscreen.
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>
#include <unistd.h>

#include "image/bitmap.h"
#include "platform/file_io.h"
#include "image/png_file.h"
#include "qt/dialogs.h"
#include "qt/widgets.h"
#include "sprite/animation_gif.h"
#include "sprite/zra_file.h"
#include "support/gif_read.h"
#include "support/sample_sprite.h"
#include "support/temp_dir.h"
#include "editor_fixture.h"

namespace zra {
namespace {

namespace fs = std::filesystem;

// Each helper drives the editor through the calls a user's action would reach, so every test reads
// as a sequence of clicks and entries on one open editor.
class Editing : public testing::EditorTest {
protected:
    // The New ZRA dialog with the given texts, confirmed.
    void New(const char* w, const char* h, const char* frames) {
        // The three texts only sit in the boxes until CreateDocument reads them. That call either
        // replaces the document or reports one error through dialogs_.errors and marks the
        // offending box, leaving the document as it was.
        newFileUi().widthEdit->setText(w);
        newFileUi().heightEdit->setText(h);
        newFileUi().framesEdit->setText(frames);
        newFile().CreateDocument();
    }
    // click() runs the button's own handler, so the tool is chosen by the same path a mouse click
    // on the tool bar takes.
    void Tool(SpeedButton* button) { button->click(); }
    // A press and release of button over frame pixel (x, y) at zoom 1 with no scrolling.
    void Click(Qt::MouseButton button, int x, int y) {
        // The move comes before the press so the view knows the pointer position before the button
        // goes down, as real mouse events would arrive.
        view().PointerMoved(x, y);
        view().PointerPressed(button, x, y);
        view().PointerReleased(button, x, y);
    }
    // Frames lie one after another, each width*height bytes stored row by row. In a 10x10
    // document, frame 1 at x 2, y 3 is byte 1*100 + 3*10 + 2 = 132.
    std::uint8_t Pixel(std::int32_t frame, std::int32_t x, std::int32_t y) const {
        const SpriteDocument& d = editor_->state.document;
        return d.frames.bytes[std::size_t(frame) * std::size_t(d.header.width * d.header.height) +
                              std::size_t(y * d.header.width + x)];
    }
};

TEST_F(Editing, NewDocumentWithTheProposedValues) {
    Open(Sample(2, 10, 10));
    // A non-marker value in entry 0 lets the later check show that the palette was replaced, not
    // left as it was.
    state().document.palette[0] = 0x123456;
    New("256", "256", "1");
    EXPECT_EQ(state().document.palette[0], kTransparentMarker);  // the view took the new size
    const SpriteDocument& d = state().document;
    EXPECT_EQ(d.header.width, 256);
    EXPECT_EQ(d.header.height, 256);
    EXPECT_EQ(d.header.frameCount, 1);
    // All 256*256 = 65536 bytes are zero because the width differs from the open 10-wide document.
    EXPECT_EQ(d.frames.bytes, std::vector<std::uint8_t>(256 * 256, 0));
    EXPECT_FALSE(d.paletteValid);
    EXPECT_EQ(view().windowTitle(), "New ZRA");
    EXPECT_EQ(mainUi().frameSelector->count(), 1);
    EXPECT_TRUE(mainUi().zoomSelector->isEnabled());
    EXPECT_TRUE(dialogs_.errors.empty());
}

TEST_F(Editing, NewDocumentOfTheSameWidthKeepsThePixels) {
    Open(Sample(2, 10, 10));
    const std::vector<std::uint8_t> before = state().document.frames.bytes;
    New("10", "10", "5");
    const std::vector<std::uint8_t>& after = state().document.frames.bytes;
    ASSERT_EQ(after.size(), 500u);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
    // With width 10 kept, the old two frames (2*100 = 200 bytes) are carried over at the front.
    // The three added frames are the remaining 500 - 200 = 300 bytes, all zero.
    EXPECT_TRUE(std::all_of(after.begin() + 200, after.end(), [](auto b) { return b == 0; }));
}

TEST_F(Editing, NewDocumentRefusesImpossibleSizes) {
    Open(Sample(2, 10, 10));
    // The extra flag is set so each refused case can also be seen to leave the flags untouched.
    state().document.extraPresent = true;
    const SpriteDocument before = state().document;
    struct Case {
        const char *w, *h, *f;
        std::string error;
        int marked;  // 0 width, 1 height, 2 frames
    };
    // Each case names the box its error marks. A zero width marks width even though height and
    // frames are valid. 100000 x 100000 = 10^10 bytes is over the stated limit and marks width.
    // The all-maximum case overflows and marks frames. A text that does not parse marks its own
    // box.
    const Case cases[] = {
        {"0", "10", "1", "Width, height and frames must be at least 1, not 0, 10 and 1", 0},
        {"10", "-1", "1", "Width, height and frames must be at least 1, not 10, -1 and 1", 1},
        {"100000", "100000", "1", "1 frames of 100000 x 100000 pixels pass the limit of 1073741824 bytes of frame data",
         0},
        {"2147483647", "2147483647", "2147483647", "Integer overflow", 2},
        {"", "10", "1", "Width: '' is not a valid integer value", 0},
        {"10", "10", "x", "Frames: 'x' is not a valid integer value", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // Errors are cleared per case so that each case must raise exactly one message.
        dialogs_.errors.clear();
        New(c.w, c.h, c.f);
        EXPECT_EQ(dialogs_.errors, std::vector<std::string>{c.error});
        const QLineEdit* boxes[] = {newFileUi().widthEdit, newFileUi().heightEdit, newFileUi().framesEdit};
        // MarkedBox must be the very box the case names, looked up by its index in boxes.
        EXPECT_EQ(newFile().MarkedBox(), boxes[c.marked]);
        EXPECT_EQ(state().document.header.width, 10);
        EXPECT_EQ(state().document.frames.bytes, before.frames.bytes);
        EXPECT_TRUE(state().document.extraPresent);
    }
    // Editing the marked box takes the mark away.
    QTest::keyClick(newFileUi().framesEdit, Qt::Key_1);
    // Any key typed into the marked box clears the mark, so MarkedBox reports none.
    EXPECT_EQ(newFile().MarkedBox(), nullptr);
}

TEST_F(Editing, SaveAsWritesByteForByteAndTheDocumentTakesTheNewName) {
    const std::string path = Sample(3, 17, 9);
    Open(path);
    // fileAnswers queues the answer for the next file dialog, and fileRequests records what each
    // dialog was asked to show.
    dialogs_.fileAnswers.push_back(Path("copy.zra"));
    mainWindow().SaveSpriteAs();
    // Without extra info the dialog opens on filter 1, proposing the opened file's name in its own
    // directory, and the copy is the same bytes.
    EXPECT_EQ(dialogs_.fileRequests.back().title, "Save ZRA (buf)");
    EXPECT_EQ(dialogs_.fileRequests.back().filterIndex, 1);
    EXPECT_EQ(dialogs_.fileRequests.back().fileName, "walk.zra");
    EXPECT_EQ(dialogs_.fileRequests.back().directory, dir_.string());
    EXPECT_EQ(ReadWholeFile(Path("copy.zra")), ReadWholeFile(path));
    EXPECT_EQ(view().windowTitle(), "copy.zra");

    // With extra info the ".buf" filter comes up, and the document's own name is proposed.
    extraInfoUi().numberEdit->setText("7");
    // Storing a number gives the document extra info. The next save then offers filter 2 and
    // writes 4 more bytes than the plain file.
    extraInfo().StoreNumber();
    dialogs_.fileAnswers.push_back(Path("copy.buf"));
    mainWindow().SaveSpriteAs();
    EXPECT_EQ(dialogs_.fileRequests.back().filterIndex, 2);
    // The proposed name is now copy.zra, the name the document took from the first Save As.
    EXPECT_EQ(dialogs_.fileRequests.back().fileName, "copy.zra");
    EXPECT_EQ(fs::file_size(Path("copy.buf")), fs::file_size(path) + 4);
}

TEST_F(Editing, ExtraInfoIsSetAndShown) {
    const std::string path = Sample(1, 8, 8);
    Open(path);
    mainWindow().UpdateExtraMenu();
    // With no extra info only setting it is offered; viewing becomes possible once a number is
    // stored.
    EXPECT_FALSE(mainUi().viewExtraAction->isEnabled());
    EXPECT_TRUE(mainUi().setExtraAction->isEnabled());

    extraInfoUi().numberEdit->setText("7");
    extraInfo().StoreNumber();
    mainWindow().UpdateExtraMenu();
    EXPECT_TRUE(mainUi().viewExtraAction->isEnabled());
    mainWindow().ShowExtraInfo();
    // For a document that was not read with extra info, the message has no start offset, only the
    // byte count and the first integer.
    EXPECT_EQ(dialogs_.messages.back(), "4 bytes total\n\rFirst integer: 7");

    const auto size = fs::file_size(path);
    // StampExtraInfo rewrites the file with the integer after its old bytes. After reopening, the
    // message gives the old file size as the place where the extra info begins.
    StampExtraInfo(path, path, 7);
    Open(path);
    mainWindow().ShowExtraInfo();
    EXPECT_EQ(dialogs_.messages.back(),
              "Extra info begins at " + std::to_string(size) + ",4 bytes total\n\rFirst integer: 7");

    // An empty text becomes "0"; a bad one is an error after the flags are set.
    extraInfoUi().numberEdit->setText("");
    extraInfo().StoreNumber();
    // An emptied box is written back as "0" and stored as 0, not reported as an error.
    EXPECT_EQ(extraInfoUi().numberEdit->text(), "0");
    EXPECT_EQ(state().document.extraValue, 0);
    extraInfoUi().numberEdit->setText("x");
    extraInfo().StoreNumber();
    // A text that does not parse is reported with the box's name and the text in quotes.
    EXPECT_EQ(dialogs_.errors.back(), "Extra info: 'x' is not a valid integer value");
}

TEST_F(Editing, FileMenuOffersWhatTheDocumentAllows) {
    // With nothing open, saving and every frame import or export are disabled while Open stays
    // enabled.
    mainWindow().UpdateFileMenu();
    for (QAction* a : {mainUi().saveAction, mainUi().importFrameAction, mainUi().extractFrameAction,
                       mainUi().importAllAction, mainUi().extractAllAction}) {
        EXPECT_FALSE(a->isEnabled());
    }
    EXPECT_TRUE(mainUi().openAction->isEnabled());
    Open(Sample(1, 8, 8));
    mainWindow().UpdateFileMenu();
    EXPECT_TRUE(mainUi().saveAction->isEnabled());
    EXPECT_TRUE(mainUi().extractAllAction->isEnabled());
    // With the preview shown, saving stays possible but importing all frames is turned off.
    state().session.SetPreviewShown(true);
    mainWindow().UpdateFileMenu();
    EXPECT_TRUE(mainUi().saveAction->isEnabled());
    EXPECT_FALSE(mainUi().importAllAction->isEnabled());
}

TEST_F(Editing, FramesGoToAndComeFromBmpFiles) {
    Open(Sample(12, 6, 4));
    const std::vector<std::uint8_t> before = state().document.frames.bytes;

    // Proposed names come from the view's caption.
    dialogs_.fileAnswers.push_back(std::nullopt);
    // A nullopt answer cancels the dialog; it still records the proposed name, the caption plus _f
    // and the 1-based frame number.
    mainWindow().ExtractFrame();
    EXPECT_EQ(dialogs_.fileRequests.back().fileName, "walk_f1.bmp");
    EXPECT_EQ(dialogs_.fileRequests.back().title, "Extract One as BMP");

    dialogs_.fileAnswers.push_back(Path("x_f1.bmp"));
    mainWindow().ExtractFrame();
    // The copies make a numbered series x_f1, x_f2 and x_f5. Picking x_f2 imports all three into
    // frames 0, 1 and 4, counting from 0, and the other frames keep the filler 9.
    for (int k : {2, 5}) fs::copy_file(Path("x_f1.bmp"), Path("x_f" + std::to_string(k) + ".bmp"));
    std::fill(state().document.frames.bytes.begin(), state().document.frames.bytes.end(), 9);
    dialogs_.fileAnswers.push_back(Path("x_f2.bmp"));
    mainWindow().ImportAllFrames();
    EXPECT_EQ(dialogs_.messages.back(), "Importing 3 Files Completed !");
    for (int frame = 0; frame < 12; ++frame) {
        const bool imported = frame == 0 || frame == 1 || frame == 4;
        EXPECT_EQ(Pixel(frame, 0, 0), imported ? before[0] : 9) << frame;
    }

    dialogs_.fileAnswers.push_back(Path("all"));
    mainWindow().ExtractAllFrames();
    // ExtractAllFrames proposes the bare caption. The chosen base "all" gets _f1 to _f12 and .bmp
    // appended, one file per frame.
    EXPECT_EQ(dialogs_.fileRequests.back().fileName, "walk");
    EXPECT_EQ(dialogs_.messages.back(), "Extracting 12 Frames Completed !");
    EXPECT_TRUE(FileExists(Path("all_f12.bmp")));

    // One frame from a BMP into the current frame. Each import is one step.
    mainUi().frameSelector->setCurrentIndex(3);
    // ShowSelectedFrame makes the selector's entry the current frame, which ImportFrame then
    // writes into.
    mainWindow().ShowSelectedFrame();
    dialogs_.fileAnswers.push_back(Path("x_f1.bmp"));
    mainWindow().ImportFrame();
    EXPECT_EQ(Pixel(3, 0, 0), before[0]);
    // The series import and the single-frame import are one undo step each, so there are two
    // steps.
    EXPECT_EQ(state().history.UndoSteps(), 2u);
    // StepHistory(true) undoes, first the single frame and then the whole series back to 9; two
    // StepHistory(false) calls redo both in order.
    view().StepHistory(true);
    EXPECT_EQ(Pixel(3, 0, 0), 9);
    view().StepHistory(true);
    for (int frame = 0; frame < 12; ++frame) EXPECT_EQ(Pixel(frame, 0, 0), 9) << frame;
    view().StepHistory(false);
    view().StepHistory(false);
    EXPECT_EQ(Pixel(3, 0, 0), before[0]);
    EXPECT_EQ(Pixel(4, 0, 0), before[0]);

    // After New the caption is "New ZRA", which becomes the stem of the proposed frame name.
    New("256", "256", "1");
    dialogs_.fileAnswers.push_back(std::nullopt);
    mainWindow().ExtractFrame();
    EXPECT_EQ(dialogs_.fileRequests.back().fileName, "New ZRA_f1.bmp");
}

TEST_F(Editing, FramesGoToAndComeFromPngFilesAndTheNextDialogProposesPng) {
    Open(Sample(4, 5, 3));
    const std::vector<std::uint8_t> before = state().document.frames.bytes;

    // The PNG filter picked with a name without extension.
    dialogs_.fileAnswers.push_back(Path("one"));
    // filterAnswers picks the filter chosen in the dialog. Choosing 2 (PNG) with a bare name
    // writes one.png, a 5x3 frame of 15 pixels.
    dialogs_.filterAnswers.push_back(2);
    mainWindow().ExtractFrame();
    // The dialog that made the PNG still opened on filter 1; only the dialogs after it start on
    // PNG.
    EXPECT_EQ(dialogs_.fileRequests.back().filterIndex, 1);
    ASSERT_TRUE(FileExists(Path("one.png")));
    EXPECT_EQ(LoadPngFile(Path("one.png")).pixels().size(), 15u);

    // From now on the frame dialogs start on PNG.
    dialogs_.fileAnswers.push_back(Path("all.png"));
    mainWindow().ExtractAllFrames();
    EXPECT_EQ(dialogs_.fileRequests.back().filterIndex, 2);
    EXPECT_EQ(dialogs_.messages.back(), "Extracting 4 Frames Completed !");
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(FileExists(Path("all_f" + std::to_string(k) + ".png"))) << k;
    // With the PNG filter in use, no BMP is written for the series.
    EXPECT_FALSE(FileExists(Path("all_f1.bmp")));
    dialogs_.fileAnswers.push_back(std::nullopt);
    mainWindow().ExtractFrame();
    EXPECT_EQ(dialogs_.fileRequests.back().fileName, "walk_f1.png");

    // A series is read in the format of the file picked, every index back.
    std::fill(state().document.frames.bytes.begin(), state().document.frames.bytes.end(), 9);
    // Picking the third file still reads the whole series, 1 to 4, in the PNG format, so every
    // frame returns to its original bytes.
    dialogs_.fileAnswers.push_back(Path("all_f3.png"));
    mainWindow().ImportAllFrames();
    EXPECT_EQ(dialogs_.fileRequests.back().filterIndex, 2);
    EXPECT_EQ(dialogs_.messages.back(), "Importing 4 Files Completed !");
    EXPECT_EQ(state().document.frames.bytes, before);

    // One frame; a PNG that is not indexed is refused with its name, in a warning.
    SaveBmpFile(Bitmap8(5, 3), Path("zero.bmp"));
    dialogs_.fileAnswers.push_back(Path("zero.bmp"));
    mainWindow().ImportFrame();
    EXPECT_EQ(Pixel(0, 4, 2), 0);
    dialogs_.fileAnswers.push_back(Path("one.png"));
    mainWindow().ImportFrame();
    EXPECT_EQ(Pixel(0, 4, 2), before[14]);
    const std::string gray = Path("gray.png");
    // An external convert call writes a 4x4 truecolour PNG. ImportFrame refuses it with a warning
    // that starts with the file's path.
    ASSERT_EQ(std::system(("convert -size 4x4 xc:gray50 PNG24:'" + gray + "'").c_str()), 0);
    dialogs_.warnings.clear();
    dialogs_.fileAnswers.push_back(gray);
    mainWindow().ImportFrame();
    EXPECT_EQ(dialogs_.warnings, std::vector<std::string>{gray + ": Only bmp of 256 colors can be used !!!"});
}

TEST_F(Editing, TheAnimationIsWhatPlaybackShows) {
    Open(Sample(12, 6, 4));
    struct Case {
        const char* interval;
        int milliseconds;
    };
    // An interval of 0 or below falls back to 200 ms, as the expected values show. The exported
    // GIF must equal one written straight from the frames at that delay.
    for (const Case c : {Case{"120", 120}, Case{"0", 200}, Case{"-5", 200}}) {
        SCOPED_TRACE(c.interval);
        mainUi().intervalEdit->setText(c.interval);
        mainWindow().ApplyPlaybackInterval();
        dialogs_.fileAnswers.push_back(Path("anim"));
        // The name "anim" gets .gif appended, and the dialog proposes the caption with .gif on
        // filter 1.
        mainWindow().ExportAnimation();
        EXPECT_EQ(dialogs_.fileRequests.back().fileName, "walk.gif");
        EXPECT_EQ(dialogs_.fileRequests.back().filterIndex, 1);
        SaveFramesGif(state().document, Path("plain.gif"), c.milliseconds);
        EXPECT_EQ(ReadWholeFile(Path("anim.gif")), ReadWholeFile(Path("plain.gif")));
    }

    // In the preview: the sequence's twelve composites.
    ShowOneSequence();
    thumbnails().Click(0);
    attachmentEditor().SelectStripFrame(0);
    ASSERT_TRUE(state().session.Preview().shown);
    dialogs_.fileAnswers.push_back(Path("seq.gif"));
    // With the preview shown, the export writes the view's twelve composites at 200 ms instead of
    // the raw frames, so it differs from plain.gif.
    mainWindow().ExportAnimation();
    const std::vector<Bitmap24> composites = view().CompositeFrames();
    ASSERT_EQ(composites.size(), 12u);
    SavePicturesGif(composites, Path("expected.gif"), 200);
    EXPECT_EQ(ReadWholeFile(Path("seq.gif")), ReadWholeFile(Path("expected.gif")));
    EXPECT_NE(ReadWholeFile(Path("seq.gif")), ReadWholeFile(Path("plain.gif")));
}

TEST_F(Editing, TheCompositeAnimationHoldsTheFramesPlaybackShows) {
    // A sheet of fewer than twelve frames has only as many composites; a longer one twelve.
    for (const std::int32_t sheet : {1, 2, 13}) {
        SCOPED_TRACE(sheet);
        Open(Sample(sheet, 16, 12));
        // ToggleSection is called only when SectionOpen reports the section open, so every round
        // starts with it closed.
        if (panel().SectionOpen(kAttachmentSection)) panel().ToggleSection(kAttachmentSection);
        ShowOneSequence();
        thumbnails().Click(0);
        attachmentEditor().SelectStripFrame(0);
        ASSERT_TRUE(state().session.Preview().shown);
        // Two rounds of playback, each picture by the frame it showed.
        mainWindow().TogglePlayback();
        std::map<std::int32_t, Bitmap24> shown;
        // Twenty-four steps cover two rounds of at most twelve pictures. The map keeps one picture
        // per frame index shown, so a repeated index replaces its earlier picture.
        for (int step = 0; step < 24; ++step) {
            view().PlayNextFrame();
            shown[state().session.PlayFrame()] = state().viewBitmap;
        }
        mainWindow().TogglePlayback();
        std::vector<Bitmap24> round;
        // The shown indices must run 0 to size-1 without a gap, or the assertion stops the round.
        for (std::int32_t k = 0; k < static_cast<std::int32_t>(shown.size()); ++k) {
            ASSERT_TRUE(shown.count(k)) << k;
            round.push_back(shown[k]);
        }
        // Sheets of 1, 2 and 13 frames give 1, 2 and min(13, 12) = 12 pictures.
        EXPECT_EQ(round.size(), std::size_t(std::min(sheet, 12)));

        dialogs_.fileAnswers.push_back(Path("seq.gif"));
        mainWindow().ExportAnimation();
        ASSERT_TRUE(dialogs_.errors.empty());
        // The export must have as many GIF frames as playback showed, and the same bytes as a GIF
        // written from those pictures.
        EXPECT_EQ(testing::ReadGif(Path("seq.gif")).frames.size(), round.size());
        SavePicturesGif(round, Path("shown.gif"), 200);
        EXPECT_EQ(ReadWholeFile(Path("seq.gif")), ReadWholeFile(Path("shown.gif")));
    }
}

TEST_F(Editing, APenStrokeIsOneStepWithoutGaps) {
    Open(Sample(1, 20, 20));
    Tool(mainUi().penTool);
    const std::vector<std::uint8_t> original = state().document.frames.bytes;
    state().session.SetPen(77);
    // Pixel 0 is set to 0 so the undo can be seen to restore this value rather than the loaded
    // one.
    state().document.frames.bytes[0] = 0;
    state().document.frames.bytes[2] = 77;  // already the pen's index: not recorded
    view().PointerPressed(Qt::LeftButton, 0, 0);
    EXPECT_TRUE(view().Drawing());
    viewUi().zoomedView->onMouseMove(Qt::LeftButton, 4, 0);  // a fast drag: x 1 to 3 too
    viewUi().zoomedView->onMouseMove(Qt::LeftButton, 4, 0);
    view().PointerReleased(Qt::LeftButton, 4, 0);
    EXPECT_FALSE(view().Drawing());
    ASSERT_EQ(state().history.UndoSteps(), 1u);
    for (int x = 0; x < 5; ++x) EXPECT_EQ(Pixel(0, x, 0), 77) << x;
    // The view bitmap shows palette[77] at an in-between pixel, so the gap fill reaches the screen
    // as well as the bytes.
    EXPECT_EQ(state().viewBitmap.Pixel(1, 0), state().document.palette[77]);
    EXPECT_EQ(mainUi().readout->text(), "X: 4, Y: 0 Index: 77\n");

    // Dragged off the view and back: the part of the line inside the frame is drawn.
    view().PointerPressed(Qt::LeftButton, 0, 10);
    viewUi().zoomedView->onMouseMove(Qt::LeftButton, -6, 10);
    viewUi().zoomedView->onMouseMove(Qt::LeftButton, -6, 12);
    viewUi().zoomedView->onMouseMove(Qt::LeftButton, 2, 12);
    view().PointerReleased(Qt::LeftButton, 2, 12);
    EXPECT_EQ(state().history.UndoSteps(), 2u);
    for (int x = 0; x < 3; ++x) EXPECT_EQ(Pixel(0, x, 12), 77) << x;
    EXPECT_NE(Pixel(0, 1, 11), 77);

    // One right click takes back the newest whole stroke.
    Click(Qt::RightButton, 0, 0);
    // The first right click with the pen undoes only the newer row-12 stroke, while the first
    // stroke's pixels remain.
    for (int x = 0; x < 3; ++x) EXPECT_EQ(Pixel(0, x, 12), original[std::size_t(12 * 20 + x)]) << x;
    EXPECT_EQ(Pixel(0, 3, 0), 77);
    // The second undo restores x 1, 3 and 4 from the original. x 0 returns to the 0 it held before
    // the stroke, and x 2 stays 77 because it was never recorded.
    Click(Qt::RightButton, 0, 0);
    for (int x : {1, 3, 4}) EXPECT_EQ(Pixel(0, x, 0), original[std::size_t(x)]) << x;
    EXPECT_EQ(Pixel(0, 0, 0), 0);
    EXPECT_EQ(Pixel(0, 2, 0), 77);
    EXPECT_EQ(state().viewBitmap.Pixel(0, 0), 0x008000u);
    EXPECT_EQ(state().history.UndoSteps(), 0u);
}

TEST_F(Editing, ThreeHundredEditsThenThreeHundredUndos) {
    Open(Sample(1, 300, 1));
    Tool(mainUi().penTool);
    std::vector<std::uint8_t> original = state().document.frames.bytes;
    for (int x = 0; x < 300; ++x) {
        // The pen always differs from the pixel under it, so every one of the 300 clicks is
        // recorded as a step.
        state().session.SetPen(original[std::size_t(x)] == 200 ? 201 : 200);
        view().PointerPressed(Qt::LeftButton, x, 0);
        view().PointerReleased(Qt::LeftButton, x, 0);
    }
    // Only the newest 255 steps are held. After 300 undos, pixels 45 to 299 are back (300 - 45 =
    // 255) and the first 45 keep their new values.
    for (int i = 0; i < 300; ++i) Click(Qt::RightButton, 0, 0);
    for (int x = 0; x < 300; ++x) {
        if (x < 45) {
            EXPECT_NE(Pixel(0, x, 0), original[std::size_t(x)]) << x;
        } else {
            EXPECT_EQ(Pixel(0, x, 0), original[std::size_t(x)]) << x;
        }
    }
}

TEST_F(Editing, UndoGoesBackIntoTheFrameItWasMadeIn) {
    Open(Sample(3, 8, 8));
    Tool(mainUi().penTool);
    const std::uint8_t old = Pixel(0, 4, 4);
    state().session.SetPen(old == 5 ? 6 : 5);
    view().PointerPressed(Qt::LeftButton, 4, 4);
    view().PointerReleased(Qt::LeftButton, 4, 4);
    mainUi().frameSelector->setCurrentIndex(2);
    mainWindow().ShowSelectedFrame();
    // At 8*8 = 64 bytes per frame, byte 128 starts frame 2, the current frame when the undo is
    // made.
    const std::vector<std::uint8_t> otherFrame(state().document.frames.bytes.begin() + 128,
                                           state().document.frames.bytes.end());
    // The undo acts on frame 0, where the step was recorded, even though frame 2 is current, and
    // frame 2's bytes stay equal.
    Click(Qt::RightButton, 0, 0);
    EXPECT_EQ(Pixel(0, 4, 4), old);
    EXPECT_TRUE(std::equal(otherFrame.begin(), otherFrame.end(), state().document.frames.bytes.begin() + 128));
}

TEST_F(Editing, EyedropperTakesThePenAndZoomToolStaysInItsRange) {
    Open(Sample(1, 20, 20));
    state().document.frames.bytes[5] = 255;
    state().document.frames.bytes[6] = 3;
    Tool(mainUi().eyedropperTool);
    view().PointerMoved(5, 0);
    // Index 255 reads as the transparent colour instead of RGB values.
    EXPECT_EQ(mainUi().readout->text(), "X: 5, Y: 0 Index: 255\nTransparent Color");
    view().PointerReleased(Qt::LeftButton, 5, 0);
    // The eyedropper takes the index into the pen on release and updates the pen label too.
    EXPECT_EQ(state().session.Pen(), 255);
    EXPECT_EQ(mainUi().penLabel->text(), "Pen: 255");
    view().PointerMoved(6, 0);
    const std::uint32_t c = state().document.palette[3];
    // Other indices show the palette word's low byte as R, the next as G and the third as B; for
    // 0x00123456 that is R: 86, G: 52, B:18.
    EXPECT_EQ(mainUi().readout->text().toStdString(),
              "X: 6, Y: 0 Index: 3\nR: " + std::to_string(c & 0xFF) + ", G: " + std::to_string((c >> 8) & 0xFF) +
                  ", B:" + std::to_string(c >> 16));
    view().PointerMoved(500, 500);  // off the frame: the read-out stays
    view().PointerReleased(Qt::LeftButton, 500, 500);
    EXPECT_EQ(state().session.Pen(), 255);

    Tool(mainUi().zoomTool);
    Click(Qt::RightButton, 0, 0);  // at 1:1 zooming out does nothing
    EXPECT_EQ(state().view.zoomFactor, 1);
    // The zoom tool moves the factor by one per click, as the step from kMaxZoom to kMaxZoom - 1
    // shows. One click after selector entry 15 gives 17, and the selector text follows.
    mainUi().zoomSelector->setCurrentIndex(15);
    mainWindow().ApplySelectedZoom();
    Click(Qt::LeftButton, 0, 0);
    EXPECT_EQ(state().view.zoomFactor, 17);
    EXPECT_EQ(mainUi().zoomSelector->currentText(), "Zoom 1:17");
    // Forty more clicks would pass the top, but the factor stops at kMaxZoom.
    for (int i = 0; i < 40; ++i) Click(Qt::LeftButton, 0, 0);
    EXPECT_EQ(state().view.zoomFactor, kMaxZoom);
    Click(Qt::RightButton, 0, 0);
    EXPECT_EQ(state().view.zoomFactor, kMaxZoom - 1);

    // With the cursor tool, clicks of either button leave the zoom as it is.
    Tool(mainUi().cursorTool);
    Click(Qt::RightButton, 0, 0);
    Click(Qt::LeftButton, 0, 0);
    EXPECT_EQ(state().view.zoomFactor, kMaxZoom - 1);
}

TEST_F(Editing, ColourChangeIsUndoneToTheExactOldWord) {
    Open(Sample(1, 8, 8));
    state().document.palette[37] = 0x01123457;  // not quantised, with a flags byte
    state().document.frames.bytes[0] = 37;
    mainWindow().ShowSelectedFrame();
    editor_->colorTable->PickPenAt(Qt::LeftButton, 125, 45);  // cell 37 becomes the pen
    ASSERT_EQ(state().session.Pen(), 37);
    dialogs_.colourAnswers.push_back(0x00FFFFFF);
    editor_->colorTable->EditPenColour();
    // White from the colour dialog is stored as 0x00F8FCF8, the top 5, 6 and 5 bits of the
    // channels with the flags byte cleared.
    EXPECT_EQ(state().document.palette[37], 0x00F8FCF8u);
    EXPECT_EQ(state().viewBitmap.Pixel(0, 0), 0xF8FCF8u);

    Tool(mainUi().penTool);
    // The pen's right click undoes the colour change as a history step, restoring the whole word
    // with its flags byte. The view shows only the low 24 bits.
    Click(Qt::RightButton, 0, 0);
    EXPECT_EQ(state().document.palette[37], 0x01123457u);
    EXPECT_EQ(state().viewBitmap.Pixel(0, 0), 0x123457u);
    EXPECT_EQ(editor_->colorTable->StatusText(2), "R: 87, G: 52, B: 18");
    EXPECT_EQ(state().history.UndoSteps(), 0u);
}

TEST_F(Editing, NothingIsPaintedOverThePreview) {
    Open(Sample(1, 8, 8));
    Tool(mainUi().penTool);
    // With the preview shown, a pen press and release changes no byte and records no step.
    state().session.SetPreviewShown(true);
    const std::vector<std::uint8_t> before = state().document.frames.bytes;
    state().session.SetPen(9);
    view().PointerPressed(Qt::LeftButton, 1, 1);
    view().PointerReleased(Qt::LeftButton, 1, 1);
    EXPECT_EQ(state().document.frames.bytes, before);
    EXPECT_EQ(state().history.UndoSteps(), 0u);
}

TEST_F(Editing, GammaCorrectionChangesThePaletteOrSaysWhyNot) {
    Open(Sample(1, 8, 8));
    const Palette before = state().document.palette;
    // A gamma of 0 fails as a division by zero and an empty text fails to parse. Each reports its
    // error and leaves the palette equal to before.
    for (const auto& [text, error] : std::vector<std::pair<const char*, std::string>>{
             {"0", "Floating point division by zero"}, {"", "Gamma correction: '' is not a valid floating point value"}}) {
        mainUi().gammaEdit->setText(text);
        mainWindow().ApplyGammaCorrection();
        EXPECT_EQ(dialogs_.errors.back(), error);
        EXPECT_EQ(state().document.palette, before);
    }
    mainUi().gammaEdit->setText("2.0");
    mainWindow().ApplyGammaCorrection();
    EXPECT_NE(state().document.palette, before);
    // Gamma 2.0 changes the palette, yet entry 0 keeps its value.
    EXPECT_EQ(state().document.palette[0], before[0]);
    // The view is redrawn through the new palette, so its first pixel is the palette word of the
    // frame's first index.
    EXPECT_EQ(state().viewBitmap.Pixel(0, 0), state().document.palette[state().document.frames.bytes[0]]);
}

}  // namespace
}  // namespace zra
