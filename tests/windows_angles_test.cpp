// The window that plays the four angles of an action side by side, driven through its handlers
// offscreen.
#include <cstdint>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "qt/widgets.h"
#include "sequence/all_angles.h"
#include "view/render.h"
#include "windows/angles_window.h"

namespace zra {
namespace {

class Angles : public testing::EditorTest {
protected:
    // A 64 x 48 sheet of `frames` frames. Sequence 0 is 40 x 40 with a weapon (composites
    // 140 x 140, so cells of 140 and a picture 4 * 140 + 3 gaps wide), sequence 1 is 20 x 20,
    // sequence 2 a rotated 10 x 30 one. "walk" holds 1, nothing, 3, 2; "run" nothing.
    void Prepare(std::int32_t frames, const std::string& name) {
        Open(Sample(frames, 64, 48, name));
        SequenceSet& set = state().sequences;
        set.sequences[0] = {kWeaponFlag, 20, 30, 10, 5, 50, 45};
        set.sequences[1] = {0, 5, 5, 0, 0, 20, 20};
        set.sequences[2] = {kRotateFlag, 3, 3, 30, 10, 40, 40};
        set.sequenceCount = 3;
        for (auto& w : state().attachments.weapons[0]) w = {-5, -5, 5, 5, 1};
        thumbnails().Show();
        actions().AddAction();
        actions().AddAction();
        set.actionTable[0] = {1, 0, 3, 2};
        ASSERT_TRUE(dialogs_.errors.empty());
    }
    void SetUp() override {
        EditorTest::SetUp();
        Prepare(12, "walk.zra");
    }
    AnglesWindow& angles() { return *editor_->anglesWindow; }
    const AnglesWindow::Controls& anglesUi() { return angles().Ui(); }
    void SelectAction(int row) {
        actions().Ui().list->selectRow(row);
        actions().ListPressed(Qt::LeftButton, 5, 5);
    }
    // What the window should show: the angles of the action at frame, enlarged by zoom.
    Bitmap24 Expected(std::int32_t action, std::int32_t frame, std::int32_t zoom) {
        ActionFrames frames;
        CutOutActionFrames(state().document, state().sequences, action, frames);
        Bitmap24 picture;
        ComposeAllAngles(picture, frames, state().sequences, state().attachments, frame, state().session.Preview().extendFactor);
        Bitmap24 big;
        DrawZoomedView(picture, {0, 0, picture.width(), picture.height()}, zoom, false, picture.width() * zoom,
                       picture.height() * zoom, big);
        return big;
    }
    // A key typed into the window, the active one.
    void TypeInAngles(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QApplication::setActiveWindow(&angles());
        QTest::keyClick(&angles(), static_cast<Qt::Key>(key), modifiers);
    }
    static bool Same(const Bitmap24& a, const Bitmap24& b) {
        return a.width() == b.width() && a.height() == b.height() &&
               std::equal(a.data(), a.data() + a.stride() * std::size_t(a.height()), b.data());
    }
};

TEST_F(Angles, PlaysTheFourAnglesInStepAtTheViewsZoom) {
    state().view.zoomFactor = 3;
    state().session.SetExtendFactor(1.5);
    SelectAction(0);
    mainUi().allAnglesAction->trigger();
    ASSERT_TRUE(angles().isVisible());
    // It opens at a zoom where the four angles fit the screen; its own keys take it to the view's.
    TypeInAngles(Qt::Key_Plus);
    TypeInAngles(Qt::Key_Plus);
    EXPECT_EQ(angles().windowTitle().toStdString(), "Play all angles \u2014 walk");
    EXPECT_FALSE(anglesUi().message->isVisible());
    EXPECT_EQ(angles().ShownAction(), 0);
    EXPECT_EQ(angles().Zoom(), 3);
    EXPECT_EQ(angles().Picture().width(), 4 * 140 + 3 * kAngleGap);
    EXPECT_EQ(anglesUi().pictureBox->size(), QSize(angles().zoomBitmap.width(), angles().zoomBitmap.height()));
    EXPECT_TRUE(anglesUi().timer->Firing());
    EXPECT_EQ(anglesUi().timer->Interval(), 200);

    ASSERT_EQ(angles().Frame(), 0);
    ASSERT_TRUE(Same(angles().zoomBitmap, Expected(0, 0, 3)));
    std::vector<std::int32_t> shown;
    for (int i = 0; i < 13; ++i) {
        angles().Tick();
        shown.push_back(angles().Frame());
        ASSERT_TRUE(Same(angles().zoomBitmap, Expected(0, angles().Frame(), 3))) << i;
    }
    EXPECT_EQ(shown, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 1}));

    // The view's zoom and interval are taken at the next tick; a zoom that would make too large
    // a picture steps down.
    state().view.zoomFactor = 32;
    view().SetPlaybackInterval(0);
    angles().Tick();
    EXPECT_EQ(angles().Zoom(), FittingZoom(572, 140, 32, kMaxAnglesZoomPixels));
    EXPECT_LT(angles().Zoom(), 32);
    EXPECT_EQ(angles().zoomBitmap.width(), 572 * angles().Zoom());
    EXPECT_TRUE(anglesUi().timer->Enabled());
    EXPECT_FALSE(anglesUi().timer->Firing());  // paused, as the view's playback
    view().SetPlaybackInterval(50);
    angles().Tick();
    EXPECT_EQ(anglesUi().timer->Interval(), 50);
    EXPECT_TRUE(anglesUi().timer->Firing());

    angles().hide();
    EXPECT_FALSE(anglesUi().timer->Enabled());
    actions().Ui().allAnglesButton->click();  // the panel's way in
    EXPECT_TRUE(angles().isVisible());
    EXPECT_TRUE(anglesUi().timer->Enabled());
    EXPECT_TRUE(dialogs_.errors.empty());
}

TEST_F(Angles, SizesItselfToItsPictureAtAZoomWhereTheFourAnglesFitTheScreen) {
    state().view.zoomFactor = 4;
    angles().Open();
    ASSERT_TRUE(anglesUi().message->isVisible());
    const QSize messageSize = angles().size();
    const QRect screen = angles().screen()->availableGeometry();
    const auto expectWholePicture = [&] {
        ProcessWaitingMessages();
        const QSize shown = anglesUi().scrollArea->viewport()->size();
        EXPECT_GE(shown.width(), angles().zoomBitmap.width());
        EXPECT_GE(shown.height(), angles().zoomBitmap.height());
        EXPECT_LE(angles().frameGeometry().width(), screen.width());
        EXPECT_LE(angles().frameGeometry().height(), screen.height());
    };

    // The 572 x 140 picture at 1:4 is wider than the screen; the largest zoom that fits is taken.
    SelectAction(0);
    ASSERT_TRUE(anglesUi().scrollArea->isVisible());
    EXPECT_NE(angles().size(), messageSize);
    EXPECT_EQ(angles().Zoom(), screen.width() >= 2 * 572 + 60 ? 2 : 1);
    expectWholePicture();
    EXPECT_GT(572 * (angles().Zoom() + 1), screen.width() - 40);

    // Its own keys change its zoom and its size, and leave the view's alone.
    const std::int32_t fitting = angles().Zoom();
    TypeInAngles(Qt::Key_Minus);
    EXPECT_EQ(angles().Zoom(), 1);
    expectWholePicture();
    TypeInAngles(Qt::Key_Equal);
    EXPECT_EQ(angles().Zoom(), 2);
    TypeInAngles(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(angles().Zoom(), 1);
    EXPECT_EQ(angles().size(), QSize(572, 140) + QSize(2, 2) * anglesUi().scrollArea->frameWidth());
    EXPECT_EQ(state().view.zoomFactor, 4);

    // Another action: fitted again; one without angles: the message's size.
    SelectAction(1);
    EXPECT_EQ(angles().size(), messageSize);
    SelectAction(0);
    EXPECT_EQ(angles().Zoom(), fitting);
    EXPECT_TRUE(dialogs_.errors.empty());
}

TEST_F(Angles, AFrameThatCannotBeComposedStopsTheTimerOnce) {
    SelectAction(0);
    for (const bool atOpening : {true, false}) {
        SCOPED_TRACE(atOpening ? "at opening" : "at a tick");
        dialogs_.errors.clear();
        state().session.SetExtendFactor(atOpening ? 1e12 : 0);
        angles().Open();
        if (!atOpening) {
            EXPECT_TRUE(anglesUi().timer->Enabled());
            state().session.SetExtendFactor(1e12);
            angles().Tick();
        }
        EXPECT_EQ(dialogs_.errors, std::vector<std::string>{"Integer overflow"});
        EXPECT_FALSE(anglesUi().timer->Enabled());
        angles().hide();
    }
}

TEST_F(Angles, AClickOnACellSelectsThatAnglesSequence) {
    state().view.zoomFactor = 2;
    SelectAction(0);
    angles().Open();
    angles().SetZoom(2);
    struct Case {
        const char* what;
        Qt::MouseButton button;
        int x;  // in picture pixels, before the zoom
        int y;
        std::int32_t sequence;  // 7: left as it was
    };
    for (const Case& c : std::vector<Case>{{"angle 3", Qt::LeftButton, 2 * 144 + 10, 20, 2},
                                           {"angle 1's first column", Qt::LeftButton, 0, 139, 0},
                                           {"angle 4's last column", Qt::LeftButton, 571, 0, 1},
                                           {"the empty angle 2", Qt::LeftButton, 144 + 70, 70, -1},
                                           {"the gap after angle 1", Qt::LeftButton, 141, 70, 7},
                                           {"below the cells", Qt::LeftButton, 20, 140, 7},
                                           {"right of the cells", Qt::LeftButton, 572, 10, 7},
                                           {"the right button", Qt::RightButton, 2 * 144 + 10, 20, 7}}) {
        SCOPED_TRACE(c.what);
        state().session.ChooseSequence(7);
        angles().PressedAt(c.button, c.x * 2, c.y * 2);
        EXPECT_EQ(panel().SelectedSequence(), c.sequence);
    }

    // A click means the action the window shows, even when the list's row moved without the
    // session hearing of it: the list selects that action again.
    actions().Ui().list->selectRow(1);
    angles().PressedAt(Qt::LeftButton, (2 * 144 + 10) * 2, 40);
    EXPECT_EQ(panel().SelectedAction(), 0);
    EXPECT_EQ(actions().Ui().list->selectedItems().front()->row(), 0);
    EXPECT_EQ(panel().SelectedSequence(), 2);
    EXPECT_EQ(attachmentEditor().Ui().frameBoxes[0]->title(), "F 0");
    EXPECT_TRUE(dialogs_.errors.empty());
}

TEST_F(Angles, SaysSoWithoutAnActionOrAngles) {
    angles().Open();
    EXPECT_TRUE(anglesUi().message->isVisible());
    EXPECT_FALSE(anglesUi().scrollArea->isVisible());
    EXPECT_EQ(angles().windowTitle().toStdString(), "Play all angles");
    EXPECT_TRUE(anglesUi().message->text().startsWith("No action is selected."));
    angles().Tick();
    angles().PressedAt(Qt::LeftButton, 10, 10);
    EXPECT_EQ(panel().SelectedAction(), -1);

    // Choosing an action without angles in the list: the window follows.
    SelectAction(1);
    EXPECT_EQ(angles().windowTitle().toStdString(), "Play all angles \u2014 run");
    EXPECT_TRUE(anglesUi().message->text().startsWith("The action \"run\" has no angles."));

    // An angle given to it shows at the next tick.
    state().sequences.actionTable[1][2] = 2;
    angles().Tick();
    EXPECT_FALSE(anglesUi().message->isVisible());
    EXPECT_TRUE(anglesUi().scrollArea->isVisible());
    EXPECT_TRUE(Same(angles().zoomBitmap, Expected(1, angles().Frame(), state().view.zoomFactor)));
    EXPECT_TRUE(dialogs_.errors.empty());
}

TEST_F(Angles, ANewDocumentWhileItPlaysIsNeverReadThroughOldFrames) {
    SelectAction(0);
    angles().Open();
    for (int i = 0; i < 9; ++i) angles().Tick();
    ASSERT_EQ(angles().Frame(), 9);

    // Opening a file drops the actions: nothing left to play.
    Prepare(5, "short.zra");
    EXPECT_TRUE(anglesUi().message->isVisible());
    angles().Tick();

    // Its own action plays over its five frames, the step going on from 9 wrapped into them.
    SelectAction(0);
    ASSERT_FALSE(anglesUi().message->isVisible());
    ASSERT_EQ(angles().Frame(), 4);
    ASSERT_TRUE(Same(angles().zoomBitmap, Expected(0, 4, state().view.zoomFactor)));
    std::vector<std::int32_t> shown;
    for (int i = 0; i < 6; ++i) {
        angles().Tick();
        shown.push_back(angles().Frame());
        ASSERT_TRUE(Same(angles().zoomBitmap, Expected(0, angles().Frame(), state().view.zoomFactor))) << i;
    }
    EXPECT_EQ(shown, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 0}));

    // A sheet replaced behind the window's back is cut out afresh at the next tick.
    for (int i = 0; i < 3; ++i) angles().Tick();
    ASSERT_EQ(angles().Frame(), 3);
    state().document = zra::testing::MakeSampleSprite(32, 24, 2);
    angles().Tick();
    EXPECT_EQ(angles().Frame(), 1);
    EXPECT_TRUE(Same(angles().zoomBitmap, Expected(0, 1, state().view.zoomFactor)));
    state().document = SpriteDocument{};
    angles().Tick();
    EXPECT_EQ(angles().Frame(), -1);
    EXPECT_TRUE(Same(angles().zoomBitmap, Expected(0, -1, state().view.zoomFactor)));
    EXPECT_TRUE(dialogs_.errors.empty());
}

}  // namespace
}  // namespace zra
