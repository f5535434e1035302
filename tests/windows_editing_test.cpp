// Daily editing in the windows: the File and Extra menus, the new-file and extra-info dialogs,
// the pixel tools with the undo ring, and the gamma button, driven offscreen.
#include <filesystem>
#include <string>
#include <vector>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/bitmap.h"
#include "platform/file_io.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/widgets.h"
#include "sprite/zra_file.h"
#include "support/sample_sprite.h"
#include "support/temp_dir.h"
#include "windows/editor.h"
#include "windows/fUnit1.h"
#include "windows/fUnit2.h"
#include "windows/fUnit3.h"
#include "windows/fUnit4.h"
#include "windows/fUnit5.h"
#include "editor_fixture.h"

namespace zra {
namespace {

namespace fs = std::filesystem;

class Editing : public testing::EditorTest {
protected:
    // The New ZRA dialog with the given texts, confirmed.
    void New(const char* w, const char* h, const char* frames) {
        f4().Edit1->setText(w);
        f4().Edit2->setText(h);
        f4().Edit3->setText(frames);
        f4().Button1Click();
    }
    void Tool(SpeedButton* button) { button->click(); }
    // A press and release of button over frame pixel (x, y) at zoom 1 with no scrolling.
    void Click(Qt::MouseButton button, int x, int y) {
        f2().PaintBox1MouseMove(x, y);
        f2().PaintBox1MouseDown(button, x, y);
        f2().PaintBox1MouseUp(button, x, y);
    }
    std::uint8_t Pixel(std::int32_t frame, std::int32_t x, std::int32_t y) const {
        const SpriteDocument& d = editor_->state.document;
        return d.frames.bytes[std::size_t(frame) * std::size_t(d.header.width * d.header.height) +
                              std::size_t(y * d.header.width + x)];
    }
    TForm4& f4() { return *editor_->Form4; }
    TForm5& f5() { return *editor_->Form5; }
};

TEST_F(Editing, NewDocumentWithTheProposedValues) {
    Open(Sample(2, 10, 10));
    New("256", "256", "1");
    const SpriteDocument& d = state().document;
    EXPECT_EQ(d.header.width, 256);
    EXPECT_EQ(d.header.height, 256);
    EXPECT_EQ(d.header.frameCount, 1);
    EXPECT_EQ(d.frames.bytes, std::vector<std::uint8_t>(256 * 256, 0));
    EXPECT_FALSE(d.paletteValid);
    EXPECT_EQ(f2().windowTitle(), "New ZRA");
    EXPECT_EQ(f1().ComboBox1->count(), 1);
    EXPECT_TRUE(f1().ComboBox2->isEnabled());
    EXPECT_TRUE(dialogs_.errors.empty());
}

TEST_F(Editing, NewDocumentOfTheSameWidthKeepsThePixels) {
    Open(Sample(2, 10, 10));
    const std::vector<std::uint8_t> before = state().document.frames.bytes;
    New("10", "10", "5");
    const std::vector<std::uint8_t>& after = state().document.frames.bytes;
    ASSERT_EQ(after.size(), 500u);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
    EXPECT_TRUE(std::all_of(after.begin() + 200, after.end(), [](auto b) { return b == 0; }));
}

TEST_F(Editing, NewDocumentRefusesImpossibleSizes) {
    Open(Sample(2, 10, 10));
    state().document.extraPresent = true;
    const SpriteDocument before = state().document;
    struct Case {
        const char *w, *h, *f;
        std::string error;
    };
    const Case cases[] = {
        {"0", "10", "1", "Width, height and frames must be at least 1, not 0, 10 and 1"},
        {"10", "-1", "1", "Width, height and frames must be at least 1, not 10, -1 and 1"},
        {"100000", "100000", "1",
         "1 frames of 100000 x 100000 pixels pass the limit of 1073741824 bytes of frame data"},
        {"2147483647", "2147483647", "2147483647", "Integer overflow"},
        {"", "10", "1", "'' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        dialogs_.errors.clear();
        New(c.w, c.h, c.f);
        EXPECT_EQ(dialogs_.errors, std::vector<std::string>{c.error});
        EXPECT_EQ(state().document.header.width, 10);
        EXPECT_EQ(state().document.frames.bytes, before.frames.bytes);
        EXPECT_TRUE(state().document.extraPresent);
    }
}

TEST_F(Editing, SaveAndReloadByteForByte) {
    const std::string path = Sample(3, 17, 9);
    Open(path);
    dialogs_.fileAnswers.push_back(Path("copy.zra"));
    f1().SaveZRA1Click();
    EXPECT_EQ(dialogs_.fileRequests.back().title, "Save ZRA (buf)");
    EXPECT_EQ(dialogs_.fileRequests.back().filterIndex, 1);
    EXPECT_EQ(ReadWholeFile(Path("copy.zra")), ReadWholeFile(path));

    // With extra info the ".buf" filter comes up, and the file keeps its name.
    f5().Edit1->setText("7");
    f5().Button1Click();
    dialogs_.fileAnswers.push_back(Path("copy.buf"));
    f1().SaveZRA1Click();
    EXPECT_EQ(dialogs_.fileRequests.back().filterIndex, 2);
    EXPECT_EQ(dialogs_.fileRequests.back().fileName, Path("copy.zra"));
    EXPECT_EQ(fs::file_size(Path("copy.buf")), fs::file_size(path) + 4);
}

TEST_F(Editing, ExtraInfoMenuAndTexts) {
    const std::string path = Sample(1, 8, 8);
    Open(path);
    f1().Extra1Click();
    EXPECT_FALSE(f1().ViewExtraInfo1->isEnabled());
    EXPECT_TRUE(f1().SetExtraInfo1->isEnabled());

    f5().Edit1->setText("7");
    f5().Button1Click();
    f1().Extra1Click();
    EXPECT_TRUE(f1().ViewExtraInfo1->isEnabled());
    f1().ViewExtraInfo1Click();
    EXPECT_EQ(dialogs_.messages.back(), "4 bytes total\n\rFirst integer: 7");

    const auto size = fs::file_size(path);
    StampExtraInfo(path, path, 7);
    Open(path);
    f1().ViewExtraInfo1Click();
    EXPECT_EQ(dialogs_.messages.back(),
              "Extra info begins at " + std::to_string(size) + ",4 bytes total\n\rFirst integer: 7");

    // An empty text becomes "0"; a bad one is an error after the flags are set.
    f5().Edit1->setText("");
    f5().Button1Click();
    EXPECT_EQ(f5().Edit1->text(), "0");
    EXPECT_EQ(state().document.extraValue, 0);
    f5().Edit1->setText("x");
    f5().Button1Click();
    EXPECT_EQ(dialogs_.errors.back(), "'x' is not a valid integer value");
}

TEST_F(Editing, FileMenuStates) {
    f1().File1Click();
    for (QAction* a : {f1().SaveZRA1, f1().ImportFramefromBMP1, f1().ExtractFrameasBMP1, f1().ImportAllFrames1,
                       f1().ExtractAllFrames1}) {
        EXPECT_FALSE(a->isEnabled());
    }
    EXPECT_TRUE(f1().Open1->isEnabled());
    Open(Sample(1, 8, 8));
    f1().File1Click();
    EXPECT_TRUE(f1().SaveZRA1->isEnabled());
    EXPECT_TRUE(f1().ExtractAllFrames1->isEnabled());
    state().PreviewShown = true;
    f1().File1Click();
    EXPECT_TRUE(f1().SaveZRA1->isEnabled());
    EXPECT_FALSE(f1().ImportAllFrames1->isEnabled());
}

TEST_F(Editing, FrameExchangeCommands) {
    Open(Sample(12, 6, 4));
    const std::vector<std::uint8_t> before = state().document.frames.bytes;

    // Proposed names come from the view's caption.
    dialogs_.fileAnswers.push_back(std::nullopt);
    f1().ExtractFrameasBMP1Click();
    EXPECT_EQ(dialogs_.fileRequests.back().fileName, "walk_f1.bmp");
    EXPECT_EQ(dialogs_.fileRequests.back().title, "Extract One as BMP");

    dialogs_.fileAnswers.push_back(Path("x_f1.bmp"));
    f1().ExtractFrameasBMP1Click();
    for (int k : {2, 5}) fs::copy_file(Path("x_f1.bmp"), Path("x_f" + std::to_string(k) + ".bmp"));
    std::fill(state().document.frames.bytes.begin(), state().document.frames.bytes.end(), 9);
    dialogs_.fileAnswers.push_back(Path("x_f2.bmp"));
    f1().ImportAllFrames1Click();
    EXPECT_EQ(dialogs_.messages.back(), "Importing 3 Files Completed !");
    for (int frame = 0; frame < 12; ++frame) {
        const bool imported = frame == 0 || frame == 1 || frame == 4;
        EXPECT_EQ(Pixel(frame, 0, 0), imported ? before[0] : 9) << frame;
    }

    dialogs_.fileAnswers.push_back(Path("all"));
    f1().ExtractAllFrames1Click();
    EXPECT_EQ(dialogs_.fileRequests.back().fileName, "walk");
    EXPECT_EQ(dialogs_.messages.back(), "Extracting 12 Frames Completed !");
    EXPECT_TRUE(FileExists(Path("all_f12.bmp")));

    // One frame from a BMP into the current frame, without touching the undo ring.
    f1().ComboBox1->setCurrentIndex(3);
    f1().ComboBox1Click();
    dialogs_.fileAnswers.push_back(Path("x_f1.bmp"));
    f1().ImportFramefromBMP1Click();
    EXPECT_EQ(Pixel(3, 0, 0), before[0]);
    EXPECT_EQ(state().undo.UndoCount, 0);

    New("256", "256", "1");
    dialogs_.fileAnswers.push_back(std::nullopt);
    f1().ExtractFrameasBMP1Click();
    EXPECT_EQ(dialogs_.fileRequests.back().fileName, "New ZRA_f1.bmp");
}

TEST_F(Editing, PenStrokeRecordsEachChangedPixel) {
    Open(Sample(1, 20, 20));
    Tool(f1().SpeedButton9);
    state().PenIndex = 77;
    state().document.frames.bytes[0] = 0;
    state().document.frames.bytes[2] = 77;  // already the pen's index: not recorded
    f2().PaintBox1MouseDown(Qt::LeftButton, 0, 0);
    EXPECT_TRUE(f2().Drawing());
    for (int x : {1, 2, 3, 3}) f2().PaintBox1->onMouseMove(Qt::LeftButton, x, 0);
    f2().PaintBox1->onMouseMove(Qt::LeftButton, -5, 0);   // dragged off the view: ignored
    f2().PaintBox1->onMouseMove(Qt::LeftButton, 20, 20);  // past the frame: ignored
    f2().PaintBox1MouseUp(Qt::LeftButton, 3, 0);
    EXPECT_FALSE(f2().Drawing());
    EXPECT_EQ(state().undo.UndoCount, 3);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(Pixel(0, x, 0), 77);
    EXPECT_EQ(state().ViewBitmap.Pixel(1, 0), state().document.palette[77]);
    EXPECT_EQ(f1().Label3->text(), "X: 3, Y: 0 Index: 77\n");

    Click(Qt::RightButton, 0, 0);
    EXPECT_NE(Pixel(0, 3, 0), 77);
    EXPECT_EQ(Pixel(0, 2, 0), 77);
    Click(Qt::RightButton, 0, 0);
    Click(Qt::RightButton, 0, 0);
    EXPECT_EQ(Pixel(0, 0, 0), 0);
    EXPECT_EQ(state().ViewBitmap.Pixel(0, 0), 0x008000u);
}

TEST_F(Editing, ThreeHundredEditsThenThreeHundredUndos) {
    Open(Sample(1, 300, 1));
    Tool(f1().SpeedButton9);
    std::vector<std::uint8_t> original = state().document.frames.bytes;
    for (int x = 0; x < 300; ++x) {
        state().PenIndex = original[std::size_t(x)] == 200 ? 201 : 200;
        f2().PaintBox1MouseDown(Qt::LeftButton, x, 0);
        f2().PaintBox1MouseUp(Qt::LeftButton, x, 0);
    }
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
    Tool(f1().SpeedButton9);
    const std::uint8_t old = Pixel(0, 4, 4);
    state().PenIndex = old == 5 ? 6 : 5;
    f2().PaintBox1MouseDown(Qt::LeftButton, 4, 4);
    f2().PaintBox1MouseUp(Qt::LeftButton, 4, 4);
    f1().ComboBox1->setCurrentIndex(2);
    f1().ComboBox1Click();
    const std::vector<std::uint8_t> frame2(state().document.frames.bytes.begin() + 128,
                                           state().document.frames.bytes.end());
    Click(Qt::RightButton, 0, 0);
    EXPECT_EQ(Pixel(0, 4, 4), old);
    EXPECT_TRUE(std::equal(frame2.begin(), frame2.end(), state().document.frames.bytes.begin() + 128));
}

TEST_F(Editing, EyedropperAndZoomTools) {
    Open(Sample(1, 20, 20));
    state().document.frames.bytes[5] = 255;
    state().document.frames.bytes[6] = 3;
    Tool(f1().SpeedButton7);
    f2().PaintBox1MouseMove(5, 0);
    EXPECT_EQ(f1().Label3->text(), "X: 5, Y: 0 Index: 255\nTransparent Color");
    f2().PaintBox1MouseUp(Qt::LeftButton, 5, 0);
    EXPECT_EQ(state().PenIndex, 255);
    EXPECT_EQ(f1().Label5->text(), "Pen: 255");
    f2().PaintBox1MouseMove(6, 0);
    const std::uint32_t c = state().document.palette[3];
    EXPECT_EQ(f1().Label3->text().toStdString(),
              "X: 6, Y: 0 Index: 3\nR: " + std::to_string(c & 0xFF) + ", G: " + std::to_string((c >> 8) & 0xFF) +
                  ", B:" + std::to_string(c >> 16));
    f2().PaintBox1MouseMove(500, 500);  // off the frame: the read-out stays
    f2().PaintBox1MouseUp(Qt::LeftButton, 500, 500);
    EXPECT_EQ(state().PenIndex, 255);

    Tool(f1().SpeedButton6);
    Click(Qt::RightButton, 0, 0);  // at 1:1 zooming out does nothing
    EXPECT_EQ(state().view.ZoomFactor, 1);
    f1().ComboBox2->setCurrentIndex(15);
    f1().ComboBox2Click();
    Click(Qt::LeftButton, 0, 0);
    EXPECT_EQ(state().view.ZoomFactor, 17);
    EXPECT_EQ(f1().ComboBox2->currentText(), "Zoom 1:17");
    for (int i = 0; i < 40; ++i) Click(Qt::LeftButton, 0, 0);
    EXPECT_EQ(state().view.ZoomFactor, kMaxZoom);
    Click(Qt::RightButton, 0, 0);
    EXPECT_EQ(state().view.ZoomFactor, kMaxZoom - 1);

    Tool(f1().SpeedButton5);
    Click(Qt::RightButton, 0, 0);
    Click(Qt::LeftButton, 0, 0);
    EXPECT_EQ(state().view.ZoomFactor, kMaxZoom - 1);
}

TEST_F(Editing, ColourChangeIsUndoneToTheExactOldWord) {
    Open(Sample(1, 8, 8));
    state().document.palette[37] = 0x01123457;  // not quantised, with a flags byte
    state().document.frames.bytes[0] = 37;
    f1().ComboBox1Click();
    editor_->Form3->FormMouseDown(Qt::LeftButton, 125, 45);  // cell 37 becomes the pen
    ASSERT_EQ(state().PenIndex, 37);
    dialogs_.colourAnswers.push_back(0x00FFFFFF);
    editor_->Form3->FormDblClick();
    EXPECT_EQ(state().document.palette[37], 0x00F8FCF8u);
    EXPECT_EQ(state().ViewBitmap.Pixel(0, 0), 0xF8FCF8u);

    Tool(f1().SpeedButton9);
    Click(Qt::RightButton, 0, 0);
    EXPECT_EQ(state().document.palette[37], 0x01123457u);
    EXPECT_EQ(state().ViewBitmap.Pixel(0, 0), 0x123457u);
    EXPECT_EQ(editor_->Form3->PanelText(2), "R: 87, G: 52, B: 18");
    EXPECT_EQ(state().undo.UndoCount, 0);
}

TEST_F(Editing, NothingIsPaintedOverThePreview) {
    Open(Sample(1, 8, 8));
    Tool(f1().SpeedButton9);
    state().PreviewShown = true;
    const std::vector<std::uint8_t> before = state().document.frames.bytes;
    state().PenIndex = 9;
    f2().PaintBox1MouseDown(Qt::LeftButton, 1, 1);
    f2().PaintBox1MouseUp(Qt::LeftButton, 1, 1);
    EXPECT_EQ(state().document.frames.bytes, before);
    EXPECT_EQ(state().undo.UndoCount, 0);
}

TEST_F(Editing, GammaButton) {
    Open(Sample(1, 8, 8));
    const Palette before = state().document.palette;
    for (const auto& [text, error] : std::vector<std::pair<const char*, std::string>>{
             {"0", "Floating point division by zero"}, {"", "'' is not a valid floating point value"}}) {
        f1().Edit1->setText(text);
        f1().SpeedButton10Click();
        EXPECT_EQ(dialogs_.errors.back(), error);
        EXPECT_EQ(state().document.palette, before);
    }
    f1().Edit1->setText("2.0");
    f1().SpeedButton10Click();
    EXPECT_NE(state().document.palette, before);
    EXPECT_EQ(state().document.palette[0], before[0]);
    EXPECT_EQ(state().ViewBitmap.Pixel(0, 0), state().document.palette[state().document.frames.bytes[0]]);
}

}  // namespace
}  // namespace zra
