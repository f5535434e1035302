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
#include <QTimer>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/file_io.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/widgets.h"
#include "sprite/zra_file.h"
#include "support/sample_sprite.h"
#include "support/temp_dir.h"
#include "view/render.h"
#include "windows/editor.h"
#include "windows/fUnit1.h"
#include "windows/fUnit2.h"
#include "editor_fixture.h"

namespace zra {
namespace {

namespace fs = std::filesystem;

using Windows = testing::EditorTest;

TEST_F(Windows, StartState) {
    EXPECT_EQ(f1().windowTitle(), "Varnek's ZRA reader");
    EXPECT_EQ(f1().Panel1->size(), QSize(225, 350));
    EXPECT_EQ(f2().size(), QSize(626, 502));
    EXPECT_EQ(f1().ComboBox1->count(), 0);
    EXPECT_FALSE(f1().ComboBox2->isEnabled());
    EXPECT_EQ(f1().ComboBox2->count(), 16);
    EXPECT_EQ(f1().ComboBox2->itemText(15), "Zoom 1:16");
    EXPECT_FALSE(f1().SpeedButton1->isEnabled());
    EXPECT_FALSE(f1().SpeedButton2->isEnabled());
    EXPECT_TRUE(f1().SpeedButton6->Down());
    EXPECT_FALSE(f1().SpeedButton5->Down());
    EXPECT_EQ(f1().Label5->text(), "Pen: 0");
    EXPECT_TRUE(f1().CheckBox1->isChecked());
    EXPECT_EQ(f1().Edit1->text(), "1.0");
    EXPECT_EQ(f1().Edit2->text(), "200");
    EXPECT_EQ(f1().PageControl1->currentIndex(), 0);
    EXPECT_FALSE(f1().ClearAnimeRect1->isEnabled());
    EXPECT_FALSE(f1().SaveAnimeRect1->isEnabled());
    EXPECT_FALSE(f1().ViewExtraInfo1->isEnabled());
    EXPECT_FALSE(f1().SetExtraInfo1->isEnabled());
    EXPECT_FALSE(f2().isVisible());
    EXPECT_FALSE(f2().ScrollBar1->isVisible());
    EXPECT_FALSE(f2().Timer1->Enabled());
    EXPECT_EQ(f2().Timer1->Interval(), 200);
    EXPECT_EQ(editor_->state.view.ZoomFactor, 1);
}

TEST_F(Windows, OpenShowsTheDocumentAndItsFirstFrame) {
    Open(Sample(8, 96, 128));
    EXPECT_TRUE(dialogs_.errors.empty());
    ASSERT_EQ(dialogs_.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs_.fileRequests[0].title, "Open ZRA (buf)");
    EXPECT_EQ(dialogs_.fileRequests[0].filterIndex, 1);
    EXPECT_EQ(f1().Label1->text(), "Width: 96, Height: 128\nColor Mode: FFFF");
    EXPECT_EQ(f1().Label2->text(), "Frames: 8");
    EXPECT_EQ(f1().ComboBox1->count(), 8);
    EXPECT_EQ(f1().ComboBox1->itemText(7), "Frame 8");
    EXPECT_EQ(f1().ComboBox1->currentIndex(), 0);
    EXPECT_TRUE(f1().ComboBox2->isEnabled());
    EXPECT_TRUE(f1().SpeedButton1->isEnabled());
    EXPECT_TRUE(f1().SpeedButton2->isEnabled());
    EXPECT_TRUE(f2().isVisible());
    EXPECT_EQ(f2().windowTitle(), "walk.zra");

    const EditorState& s = editor_->state;
    EXPECT_EQ(s.document.palette[0], 0x008000u);
    ASSERT_EQ(s.ViewBitmap.width(), 96);
    Bitmap24 expected(96, 128);
    RenderFrameRows(s.document, 0, expected);
    EXPECT_TRUE(std::equal(expected.data(), expected.data() + 96 * 128 * 3, s.ViewBitmap.data()));

    // Choosing frame 3 renders it and makes it the frame the tools edit.
    f1().ComboBox1->setCurrentIndex(2);
    f1().ComboBox1Click();
    EXPECT_EQ(s.CurrentFrame, 2u * 96 * 128);
    RenderFrameRows(s.document, 2, expected);
    EXPECT_TRUE(std::equal(expected.data(), expected.data() + 96 * 128 * 3, s.ViewBitmap.data()));
}

TEST_F(Windows, DocumentInfoTexts) {
    SpriteDocument& d = editor_->state.document;
    struct Case {
        std::uint16_t mode;
        std::int32_t frames;
        const char* summary;
    };
    for (const Case& c : {Case{0xFFDF, 1, "Width: 256, Height: 256\nColor Mode: FFDF"},
                          Case{0x07C0, 0, "Width: 256, Height: 256\nColor Mode: 07C0"}}) {
        d.header = {256, 256, 0, c.frames, 1};
        d.colorMode = c.mode;
        f1().UpdateDocumentInfo();
        EXPECT_EQ(f1().Label1->text(), c.summary);
        EXPECT_EQ(f1().ComboBox1->count(), c.frames);
    }
}

TEST_F(Windows, ZoomSelectorAndGrid) {
    Open(Sample(2, 400, 300));
    f1().ComboBox2->setCurrentIndex(15);
    f1().ComboBox2Click();
    EXPECT_EQ(editor_->state.view.ZoomFactor, 16);
    EXPECT_EQ(f1().ComboBox2->currentText(), "Zoom 1:16");
    EXPECT_EQ(f2().PaintBox1->width(), 16 * editor_->state.view.VisibleCols);
    EXPECT_EQ(f2().ZoomBitmap.Pixel(0, 5), kGridColour);
    f1().CheckBox1->setChecked(false);
    f1().CheckBox1Click();
    EXPECT_NE(f2().ZoomBitmap.Pixel(0, 5), kGridColour);
}

TEST_F(Windows, ScrollBarsFollowTheLayout) {
    Open(Sample(1, 400, 300));
    const ViewState& v = editor_->state.view;
    EXPECT_TRUE(f2().ScrollBar1->isVisibleTo(&f2()));
    EXPECT_FALSE(f2().ScrollBar2->isVisibleTo(&f2()));
    EXPECT_EQ(f2().ScrollBar1->geometry(), QRect(0, 482, 336, 20));
    EXPECT_EQ(f2().ScrollBar1->maximum(), 64);
    EXPECT_EQ(f2().PaintBox1->size(), QSize(336, 300));
    f2().ScrollBar1->setValue(30);
    EXPECT_EQ(v.ScrollX, 30);
    Bitmap24 shifted;
    DrawZoomedView(editor_->state.ViewBitmap, {30, 0, 336, 300}, 1, false, 336, 300, shifted);
    EXPECT_TRUE(std::equal(shifted.data(), shifted.data() + 336 * 300 * 3, f2().ZoomBitmap.data()));

    // Hiding the sequence panel gives the view the whole width, and the bar goes.
    f1().HideSeqPanel1->trigger();
    EXPECT_TRUE(f1().HideSeqPanel1->isChecked());
    EXPECT_FALSE(f2().Panel1->isVisibleTo(&f2()));
    EXPECT_FALSE(f2().ScrollBar1->isVisibleTo(&f2()));
    EXPECT_EQ(v.ScrollX, 0);
    EXPECT_EQ(v.VisibleCols, 400);
    f1().HideSeqPanel1->trigger();
    EXPECT_FALSE(f1().HideSeqPanel1->isChecked());
    EXPECT_EQ(f2().Panel1->width(), 290);
    EXPECT_EQ(v.VisibleCols, 336);
}

TEST_F(Windows, ToolsSetTheViewCursor) {
    Open(Sample(1, 8, 8));
    struct Case {
        SpeedButton* button;
        Qt::CursorShape shape;
    };
    for (const Case& c : {Case{f1().SpeedButton5, Qt::ArrowCursor}, Case{f1().SpeedButton7, Qt::BitmapCursor},
                          Case{f1().SpeedButton9, Qt::BitmapCursor}, Case{f1().SpeedButton6, Qt::BitmapCursor}}) {
        c.button->click();
        EXPECT_TRUE(c.button->Down());
        EXPECT_EQ(f2().PaintBox1->cursor().shape(), c.shape);
    }
    EXPECT_EQ(f2().PaintBox1->cursor().hotSpot(), QPoint(15, 16));  // the zoom cursor
}

TEST_F(Windows, PenLabelIsRewrittenOnPageChange) {
    editor_->state.PenIndex = 42;
    f1().PageControl1->setCurrentIndex(1);
    EXPECT_EQ(f1().Label5->text(), "Pen: 42");
}

TEST_F(Windows, FailedOpenShowsTheErrorAndChangesNoSelector) {
    const std::string bad = (dir_ / "bad.zra").string();
    WriteWholeFile(bad, std::vector<std::uint8_t>(100, 0));
    Open(bad);
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_EQ(dialogs_.errors[0], bad + " is not a ZRA file: it is shorter than the 532 bytes of palette and header");
    EXPECT_FALSE(f1().ComboBox2->isEnabled());
    EXPECT_EQ(f1().ComboBox1->count(), 0);

    dialogs_.fileAnswers.push_back(std::nullopt);  // cancel
    f1().Open1Click();
    EXPECT_EQ(dialogs_.errors.size(), 1u);
}

// Rendering lets no other event run: whatever is waiting runs only after it has finished, so
// nothing can change the document or the sizes under it.
TEST_F(Windows, RenderingRunsNoWaitingEvents) {
    Open(Sample(3, 64, 64));
    bool ran = false;
    QTimer::singleShot(0, [&] {
        ran = true;
        editor_->state.document.frames.bytes.clear();
        f2().resize(100, 100);
    });
    f1().ComboBox1->setCurrentIndex(1);
    f1().ComboBox1Click();
    EXPECT_FALSE(ran);
    ProcessWaitingMessages();
    EXPECT_TRUE(ran);
}

TEST_F(Windows, HidingTheViewStopsPlayback) {
    Open(Sample(1, 8, 8));
    f1().SpeedButton2Click();
    ASSERT_TRUE(f2().Timer1->Firing());
    f2().close();
    EXPECT_FALSE(f2().isVisible());
    EXPECT_FALSE(f2().Timer1->Enabled());
    EXPECT_FALSE(f2().Timer1->Firing());
    EXPECT_EQ(f1().SpeedButton2->text().toStdString(), "Timer (go)");
}

}  // namespace
}  // namespace zra
