// The frame commands on their keys in the main window and the view, the frame strip under the
// view (click, drag, what it makes again), and the onion skin drawn in the view only.
#include <cstdint>
#include <vector>

#include <QApplication>
#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "view/onion_skin.h"
#include "windows/frame_strip.h"
#include "windows/main_window.h"
#include "windows/picture_dialogs.h"

namespace zra {
namespace {

class Frames : public testing::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        Open(Sample(6, 40, 30));
        ASSERT_TRUE(dialogs_.errors.empty());
        original = state().document.frames.bytes;
    }
    FrameStrip& strip() { return *viewUi().frameStrip; }
    std::int32_t Frames_() const { return editor_->state.document.header.frameCount; }
    std::vector<std::uint8_t> original;
};

TEST_F(Frames, TheKeysWorkInBothWindowsAndUndoBringsTheFramesBack) {
    const struct {
        QWidget* window;
        int key;
        std::int32_t frames;   // after
        std::int32_t current;  // after
    } steps[] = {
        {&mainWindow(), Qt::Key_N, 7, 1},        // an empty frame after frame 0
        {&view(), Qt::Key_D, 8, 2},              // the empty frame duplicated
        {&view(), Qt::Key_Right, 8, 3},          // and moved later
        {&mainWindow(), Qt::Key_Left, 8, 2},     // and back
        {&view(), Qt::Key_C, 7, 2},              // deleted: the next frame is current
    };
    for (const auto& s : steps) {
        Type(*s.window, s.key, Qt::AltModifier);
        EXPECT_EQ(Frames_(), s.frames);
        EXPECT_EQ(state().session.CurrentFrame(), s.current);
        EXPECT_EQ(mainUi().frameSelector->count(), s.frames);
        EXPECT_EQ(mainUi().frameSelector->currentIndex(), s.current);
    }
    for (int k = 0; k < 5; ++k) Type(view(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(state().document.frames.bytes, original);
    EXPECT_EQ(mainUi().frameSelector->count(), 6);
    EXPECT_EQ(state().session.CurrentFrame(), 0);
    EXPECT_FALSE(state().DocumentChanged());
}

// Delete frames... and Reverse frames... ask for a range, given either way round, as one step.
TEST_F(Frames, ARangeOfFramesIsDeletedOrReversedAsOneStep) {
    const std::size_t frameBytes = 40 * 30;
    const auto frame = [&](const std::vector<std::uint8_t>& bytes, std::size_t f) {
        return std::vector<std::uint8_t>(bytes.begin() + std::ptrdiff_t(f * frameBytes),
                                         bytes.begin() + std::ptrdiff_t((f + 1) * frameBytes));
    };
    for (const bool reverse : {false, true}) {
        SCOPED_TRACE(reverse ? "reverse" : "delete");
        bool asked = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = dynamic_cast<FrameRangeDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->Ui().first->setValue(5);
            dialog->Ui().last->setValue(2);
            asked = true;
            dialog->accept();
        });
        mainWindow().AskFrameRange(reverse);
        EXPECT_TRUE(asked);
        const std::vector<std::uint8_t>& bytes = state().document.frames.bytes;
        if (reverse) {
            ASSERT_EQ(Frames_(), 6);
            for (std::size_t f = 1; f <= 4; ++f) EXPECT_EQ(frame(bytes, f), frame(original, 5 - f)) << f;
        } else {
            ASSERT_EQ(Frames_(), 2);
            EXPECT_EQ(frame(bytes, 1), frame(original, 5));
        }
        Type(view(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(state().document.frames.bytes, original);
    }
}

TEST_F(Frames, TheStripChoosesOnAClickAndMovesAFrameOnADrag) {
    view().show();
    // Shown from the View menu, it takes its room from the view.
    mainWindow().FrameStripAction()->trigger();
    EXPECT_TRUE(strip().isVisible());
    EXPECT_LE(viewUi().zoomedView->height(), view().height() - FrameStrip::kHeight);
    strip().resize(FrameStrip::kCellWidth * 3, FrameStrip::kHeight);
    const QPoint third = strip().CellOf(2).center();
    QTest::mouseClick(&strip(), Qt::LeftButton, {}, third);
    EXPECT_EQ(state().session.CurrentFrame(), 2);

    // Frame 0 dragged onto frame 2's cell.
    const std::vector<std::uint8_t> frame0(original.begin(), original.begin() + 40 * 30);
    QTest::mousePress(&strip(), Qt::LeftButton, {}, strip().CellOf(0).center());
    QTest::mouseMove(&strip(), strip().CellOf(1).center());
    QTest::mouseMove(&strip(), third);
    QTest::mouseRelease(&strip(), Qt::LeftButton, {}, third);
    EXPECT_EQ(state().session.CurrentFrame(), 2);
    EXPECT_TRUE(std::equal(frame0.begin(), frame0.end(), state().document.frames.bytes.begin() + 2 * 40 * 30));
    state().session.Undo();
    EXPECT_EQ(state().document.frames.bytes, original);

    // Far frames come into sight as they become current.
    state().session.ShowFrame(5);
    EXPECT_TRUE(strip().rect().contains(strip().CellOf(5)));
}

TEST_F(Frames, TheStripsRightButtonChoosesTheFrameAndOpensTheFrameMenu) {
    view().show();
    // Shown from the view, the View menu's check follows.
    view().ShowFrameStrip(true);
    EXPECT_TRUE(mainWindow().FrameStripAction()->isChecked());
    strip().resize(FrameStrip::kCellWidth * 6, FrameStrip::kHeight);

    // The menu that opens duplicates the frame clicked, one step of the history.
    QString opened;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return;
        opened = menu->title();
        for (QAction* action : menu->actions()) {
            if (action->text() == "&Duplicate frame") action->trigger();
        }
        menu->close();
    });
    const QPoint at = strip().CellOf(3).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, strip().mapToGlobal(at));
    QApplication::sendEvent(&strip(), &event);
    EXPECT_EQ(opened, "Fra&me");
    EXPECT_EQ(Frames_(), 7);
    EXPECT_EQ(state().session.CurrentFrame(), 4);
    const std::size_t frame = 40 * 30;
    EXPECT_TRUE(std::equal(original.begin() + 3 * frame, original.begin() + 4 * frame,
                           state().document.frames.bytes.begin() + 4 * frame));
    state().session.Undo();
    EXPECT_EQ(state().document.frames.bytes, original);

    // Hidden from the View menu, the strip gives its room back.
    mainWindow().FrameStripAction()->trigger();
    EXPECT_FALSE(view().FrameStripShown());
    EXPECT_FALSE(strip().isVisible());
    EXPECT_EQ(view().ViewAreaHeight(), view().height());
}

TEST_F(Frames, TheStripMakesAgainOnlyThePicturesOfFramesThatChanged) {
    view().show();
    view().ShowFrameStrip(true);
    strip().resize(FrameStrip::kCellWidth * 8, FrameStrip::kHeight);
    strip().grab();
    const std::size_t made = strip().PicturesMade();
    EXPECT_EQ(made, 6u);
    state().history.BeginStroke(state().document, 4);
    state().history.Paint(1, 1, 3);
    state().session.EndStroke();
    strip().grab();
    EXPECT_EQ(strip().PicturesMade(), made + 1);
}

TEST_F(Frames, TheOnionSkinIsDrawnInTheViewOnly) {
    // Frame 1 empty; frame 0 shows through it when the skin is on.
    Type(mainWindow(), Qt::Key_N, Qt::AltModifier);
    const Bitmap24 plain = state().viewBitmap;
    const std::vector<std::uint8_t> frames = state().document.frames.bytes;
    Type(view(), Qt::Key_F3);
    EXPECT_TRUE(state().session.Onion().shown);
    EXPECT_FALSE(std::equal(plain.data(), plain.data() + plain.stride() * std::size_t(plain.height()),
                            state().viewBitmap.data()));
    EXPECT_EQ(state().document.frames.bytes, frames);
    Type(mainWindow(), Qt::Key_F3);
    EXPECT_FALSE(state().session.Onion().shown);
    EXPECT_TRUE(std::equal(plain.data(), plain.data() + plain.stride() * std::size_t(plain.height()),
                           state().viewBitmap.data()));
}

TEST_F(Frames, TheStripAndTheOnionSkinsReachAreKeptBetweenRuns) {
    mainWindow().FrameStripAction()->trigger();
    OnionSkin skin = state().session.Onion();
    skin.shown = true;
    skin.frames = 3;
    skin.opacity = 70;
    state().session.SetOnionSkin(skin);
    editor_.reset();  // the run ends

    editor_ = std::make_unique<Editor>(dialogs_, settings_);
    EXPECT_TRUE(view().FrameStripShown());
    EXPECT_TRUE(mainWindow().FrameStripAction()->isChecked());
    EXPECT_EQ(state().session.Onion().frames, 3);
    EXPECT_EQ(state().session.Onion().opacity, 70);
    EXPECT_FALSE(state().session.Onion().shown);  // each run starts without it

    // Values out of their range leave the defaults.
    MemorySettings odd;
    odd.SetValue("view/onionFrames", "9");
    odd.SetValue("view/onionOpacity", "lots");
    odd.SetValue("view/frameStrip", "yes");
    Editor other(dialogs_, odd);
    EXPECT_EQ(other.state.session.Onion().frames, OnionSkin{}.frames);
    EXPECT_EQ(other.state.session.Onion().opacity, OnionSkin{}.opacity);
    EXPECT_FALSE(other.viewWindow->FrameStripShown());
}

}  // namespace
}  // namespace zra
