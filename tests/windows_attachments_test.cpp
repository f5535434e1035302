// The weapon and shield section of the sequence panel, the composite preview and playback,
// driven through their handlers offscreen.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QThread>

#include <gtest/gtest.h>

#include "editing/frame_commands.h"
#include "editor_fixture.h"
#include "platform/file_io.h"
#include "qt/widgets.h"
#include "sequence/attachments.h"
#include "sequence/composite.h"
#include "sequence/thumbnails.h"
#include "view/render.h"

namespace zra {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kYellow = 0x00FFFF;

class Attachments : public testing::EditorTest {
protected:
    // A 64 x 48 sheet; sequence 0 is the 40 x 40 square from (10, 5) standing at (20, 30), so
    // its composites are 140 x 140 with the standing point at (70, 80).
    void SetUp() override {
        EditorTest::SetUp();
        Open(Sample(12, 64, 48));
        SequenceSet& set = state().sequences;
        set.sequences[0] = {0, 20, 30, 10, 5, 50, 45};
        set.sequences[1] = {0, 5, 5, 0, 0, 20, 20};
        set.sequenceCount = 2;
        thumbnails().Show();
        ASSERT_TRUE(dialogs_.errors.empty());
    }
    SequenceRect& seq(int n) { return state().sequences.sequences[std::size_t(n)]; }
    // Opens the frame section and clicks frame box k of sequence n.
    void ShowFrame(int n, int k) {
        if (!panel().SectionOpen(3)) panel().ToggleSection(kAttachmentSection);
        thumbnails().Click(n);
        attachmentEditor().SelectStripFrame(k);
    }
    std::vector<std::string> EditTexts() {
        std::vector<std::string> out;
        for (QLineEdit* e : attachmentEditor().Ui().pointEdits) out.push_back(e->text().toStdString());
        return out;
    }
    void Type(const std::vector<std::string>& values) {
        const auto& edits = attachmentEditor().Ui().pointEdits;
        for (std::size_t i = 0; i < values.size(); ++i) edits[i]->setText(QString::fromStdString(values[i]));
    }
    // Two actions, "walk" with sequences 0 and 1 in angles 1 and 2, "run" with sequence 1 in angle 4.
    void MakeActions() {
        actions().AddAction();
        actions().AddAction();
        SequenceSet& set = state().sequences;
        set.actionTable[0] = {1, 2, 0, 0};
        set.actionTable[1] = {0, 0, 0, 2};
        actions().Ui().list->selectRow(0);
        actions().ListPressed(Qt::LeftButton, 5, 5);
    }
    void Write(const std::string& path, std::string_view text) {
        WriteWholeFile(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    }
    // A white weapon in the left margin of sequence 0's composites, from x 10 to 20 on row 80.
    void MarginWeapon() {
        for (auto& w : state().attachments.weapons[0]) w = {-60, 0, -50, 0, 1};
        seq(0).flags = kWeaponFlag;
    }
    std::string Text(const std::string& path) {
        const Bytes b = ReadWholeFile(path);
        return std::string(b.begin(), b.end());
    }
};

TEST_F(Attachments, ClickingAStripFrameShowsItsComposite) {
    // Nothing without a sequence in use.
    panel().ToggleSection(kAttachmentSection);
    attachmentEditor().SelectStripFrame(0);
    EXPECT_FALSE(state().session.Preview().shown);
    EXPECT_EQ(panel().SelectedFrame(), -1);

    attachmentEditor().ScrollStrip(true);
    ShowFrame(0, 1);
    EXPECT_TRUE(state().session.Preview().shown);
    EXPECT_EQ(panel().SelectedFrame(), 2);
    EXPECT_EQ(attachmentEditor().Ui().status->text().toStdString(), "F 2 of Seq 0 | W/N S/N");
    EXPECT_EQ(state().view.viewWidth, 140);
    EXPECT_EQ(state().view.viewHeight, 140);
    Bitmap24 want;
    ComposeFrame(want, panel().sequenceFrames[2], AttachmentsOf(state().sequences, state().attachments, 0, 2), 0);
    ASSERT_EQ(state().viewBitmap.width(), 140);
    EXPECT_TRUE(std::equal(want.data(), want.data() + 140 * 140 * 3, state().viewBitmap.data()));
    EXPECT_EQ(state().viewBitmap.Pixel(70, 80), kRed);

    // Another sequence while the preview is shown: its composite at once.
    thumbnails().Click(1);
    EXPECT_EQ(state().view.viewWidth, 120);
    EXPECT_EQ(attachmentEditor().Ui().status->text().toStdString(), "F 2 of Seq 1 | W/N S/N");

    // The read-out over the composite: relative to the standing point, then to the picture.
    view().PointerMoved(60, 57);
    EXPECT_EQ(mainUi().readout->text().toStdString(), "X: 5, Y: 2{RX: 10, RY: 7}");
    EXPECT_EQ(viewUi().statusBar->currentMessage().toStdString(), "X: 5, Y: 2{RX: 10, RY: 7}");
}

TEST_F(Attachments, ColourChangeRedrawsTheComposite) {
    ShowFrame(0, 0);
    attachmentEditor().Ui().weaponCheck->click();
    attachmentEditor().Ui().pointEdits[0]->setText("typed");
    // Picture pixel (0, 0) is sheet pixel (10, 5); it sits at (50, 50) of the composite.
    const std::uint8_t index = state().document.frames.bytes[5 * 64 + 10];
    state().session.SetPen(index);
    dialogs_.colourAnswers.push_back(0x102030);
    editor_->colorTable->EditPenColour();
    ASSERT_EQ(state().viewBitmap.width(), 140);
    EXPECT_EQ(state().viewBitmap.Pixel(50, 50), state().document.palette[index] & 0xFFFFFF);
    EXPECT_EQ(state().viewBitmap.Pixel(50, 50), 0x102030u);
    EXPECT_EQ(attachmentEditor().Ui().pointEdits[0]->text().toStdString(), "typed");
}

TEST_F(Attachments, TheFieldsFollowThePointsAFrameCommandMoves) {
    AttachmentTables& t = state().attachments;
    t.weapons[0][2] = {5, 6, 7, 8, 0};
    t.weapons[0][3] = {1, 2, 3, 4, 0};
    seq(0).flags = kWeaponFlag;
    ShowFrame(0, 3);
    editor_->LeavePreview();
    ASSERT_EQ(EditTexts(), (std::vector<std::string>{"1", "2", "3", "4", "", "", "", ""}));
    // A frame put in front pushes every record one frame on: box 3 now holds frame 2's.
    InsertEmptyFrames(state().session, 0);
    EXPECT_EQ(EditTexts(), (std::vector<std::string>{"5", "6", "7", "8", "", "", "", ""}));
    state().session.Undo();
    EXPECT_EQ(EditTexts(), (std::vector<std::string>{"1", "2", "3", "4", "", "", "", ""}));
}

TEST_F(Attachments, PanelShowsTheShieldWhenBothKindsExist) {
    AttachmentTables& t = state().attachments;
    t.weapons[0][3] = {1, 2, 3, 4, 0};
    t.shields[0][3] = {-1, -2, -3, -4, -5, -6, -7, -8, 1};
    struct Case {
        std::uint32_t flags;
        const char* status;
        bool weaponTicked;
        std::vector<std::string> edits;
        bool drawFirst;
    };
    const std::vector<Case> cases{
        {kWeaponFlag | kShieldFlag, "F 3 of Seq 0 | W/Y S/Y", false, {"-1", "-2", "-3", "-4", "-5", "-6", "-7", "-8"},
         false},
        {kWeaponFlag, "F 3 of Seq 0 | W/Y S/N", true, {"1", "2", "3", "4", "", "", "", ""}, true},
        {kShieldFlag, "F 3 of Seq 0 | W/N S/Y", false, {"-1", "-2", "-3", "-4", "-5", "-6", "-7", "-8"}, false},
        {0, "F 3 of Seq 0 | W/N S/N", false, {"", "", "", "", "", "", "", ""}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        seq(0).flags = c.flags;
        attachmentEditor().ShowStatus(0, 3);
        EXPECT_EQ(attachmentEditor().Ui().status->text().toStdString(), c.status);
        // The letters are explained where the line is.
        const std::string hint = attachmentEditor().Ui().status->toolTip().toStdString();
        for (const char* said : {"W: whether the sequence has weapon points", "S: whether it has shield points",
                                 "Y yes, N no"}) {
            EXPECT_NE(hint.find(said), std::string::npos) << said;
        }
        EXPECT_EQ(attachmentEditor().Ui().weaponCheck->isChecked(), c.weaponTicked);
        EXPECT_EQ(EditTexts(), c.edits);
        EXPECT_EQ(attachmentEditor().Ui().drawFirstCheck->isChecked(), c.drawFirst);
    }
    attachmentEditor().ShowStatus(0, -1);
    EXPECT_EQ(attachmentEditor().Ui().status->text().toStdString(), "");
    EXPECT_TRUE(attachmentEditor().Ui().status->toolTip().isEmpty());
}

TEST_F(Attachments, PointsOfAKindTheSequenceLacksCanBeTypedIn) {
    ShowFrame(0, 0);
    ASSERT_FALSE(attachmentEditor().Ui().weaponCheck->isChecked());
    // The user ticks "weapon" for a sequence without weapon points: the box stays ticked.
    attachmentEditor().Ui().weaponCheck->click();
    EXPECT_TRUE(attachmentEditor().Ui().weaponCheck->isChecked());
    Type({"0", "0", "10", "-20"});
    attachmentEditor().Ui().drawFirstCheck->setChecked(false);
    attachmentEditor().Ui().okButton->click();
    EXPECT_EQ(state().attachments.weapons[0][0], (WeaponPoints{0, 0, 10, -20, 1}));
    EXPECT_EQ(seq(0).flags, kWeaponFlag);
    // The composite shows it at once, over the unit, and the status line says the sequence has
    // weapon points now; the edits keep what was typed.
    EXPECT_EQ(state().viewBitmap.Pixel(75, 70), kWhite);
    EXPECT_EQ(state().viewBitmap.Pixel(80, 60), kYellow);
    EXPECT_EQ(attachmentEditor().Ui().status->text().toStdString(), "F 0 of Seq 0 | W/Y S/N");
    EXPECT_EQ(EditTexts(), (std::vector<std::string>{"0", "0", "10", "-20", "", "", "", ""}));

    // Unticking it for a sequence with weapon points only: empty edits for a new shield.
    attachmentEditor().Ui().weaponCheck->click();
    EXPECT_FALSE(attachmentEditor().Ui().weaponCheck->isChecked());
    EXPECT_EQ(EditTexts(), std::vector<std::string>(8, ""));
    Type({"1", "2", "3", "4", "5", "6", "7", "8"});
    attachmentEditor().Ui().drawFirstCheck->setChecked(true);
    attachmentEditor().StorePoints();
    EXPECT_EQ(state().attachments.shields[0][0], (ShieldPoints{1, 2, 3, 4, 5, 6, 7, 8, 0}));
    EXPECT_EQ(seq(0).flags, kWeaponFlag | kShieldFlag);
    // Ticking "weapon" again shows the weapon points stored above.
    attachmentEditor().Ui().weaponCheck->click();
    EXPECT_EQ(EditTexts(), (std::vector<std::string>{"0", "0", "10", "-20", "", "", "", ""}));
    EXPECT_FALSE(attachmentEditor().Ui().drawFirstCheck->isChecked());
    EXPECT_TRUE(dialogs_.errors.empty());
}

TEST_F(Attachments, StoringPointsStopsAtABadNumberOrWithoutAFrame) {
    // Without a selected frame OK does nothing.
    panel().ToggleSection(kAttachmentSection);
    thumbnails().Click(0);
    attachmentEditor().Ui().weaponCheck->click();
    Type({"7", "7", "7", "7"});
    attachmentEditor().StorePoints();
    EXPECT_EQ(state().attachments.weapons[0][0], WeaponPoints{});
    EXPECT_EQ(seq(0).flags, 0u);

    attachmentEditor().SelectStripFrame(0);
    attachmentEditor().Ui().weaponCheck->click();
    ASSERT_TRUE(attachmentEditor().Ui().weaponCheck->isChecked());
    const std::vector<std::uint8_t> view(state().viewBitmap.data(), state().viewBitmap.data() + 140 * 140 * 3);
    Type({"5", "6", "x7", "8"});
    attachmentEditor().StorePoints();
    ASSERT_EQ(dialogs_.errors, std::vector<std::string>{"a2 x: 'x7' is not a valid integer value"});
    EXPECT_EQ(state().attachments.weapons[0][0], (WeaponPoints{5, 6, 0, 0, 0}));
    EXPECT_EQ(seq(0).flags, 0u);
    EXPECT_TRUE(std::equal(view.begin(), view.end(), state().viewBitmap.data()));
}

TEST_F(Attachments, FileCommandsAskAndWriteBlocksPerAngle) {
    std::vector<std::string> menu;
    for (QAction* a : actions().Ui().menu->actions()) menu.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    EXPECT_EQ(menu, (std::vector<std::string>{"Load Weapon", "Load Shield", "Load All Weapon", "Load All Shield", "-",
                                              "Save Weapon", "Save Shield", "Save All Weapon", "Save All Shield", "-",
                                              "Move Up", "Move Down"}));
    // The items run their commands (here cancelled in the dialog).
    dialogs_.fileAnswers.push_back(std::nullopt);
    actions().Ui().saveActions[kAllShieldFiles]->trigger();
    EXPECT_EQ(dialogs_.fileRequests.back().title, "Save All Shield");
    dialogs_.fileRequests.pop_back();

    MakeActions();
    AttachmentTables& t = state().attachments;
    for (int f = 0; f < 12; ++f) {
        t.weapons[0][std::size_t(f)] = {f, -f, 2 * f, 3, 1};
        t.weapons[1][std::size_t(f)] = {100 + f, 0, 0, 0, 0};
    }
    // A cancel does nothing; the dialog is set up for the command.
    dialogs_.fileAnswers.push_back(std::nullopt);
    actions().SavePoints(kWeaponFile);
    ASSERT_EQ(dialogs_.fileRequests.size(), 2u);  // the open at SetUp, then this one
    EXPECT_EQ(dialogs_.fileRequests.back().title, "Save Weapon");
    EXPECT_EQ(dialogs_.fileRequests.back().filterIndex, 1);
    EXPECT_EQ(dialogs_.fileRequests.back().fileName, "walk");

    dialogs_.fileAnswers.push_back(Path("walk.txt"));
    actions().SavePoints(kWeaponFile);
    const std::string text = Text(Path("walk.txt"));
    EXPECT_EQ(text.substr(0, 23), "0 0 0 3 1\r\n1 -1 2 3 1\r\n");
    std::size_t lines = 0;
    for (char c : text) lines += c == '\n';
    EXPECT_EQ(lines, 24u);
    EXPECT_NE(text.find("\r\n100 0 0 0 0\r\n"), std::string::npos);

    // Read back into cleared tables: both sequences get their records and their flag.
    t = AttachmentTables{};
    dialogs_.fileAnswers.push_back(Path("walk.txt"));
    actions().LoadPoints(kWeaponFile);
    EXPECT_EQ(dialogs_.fileRequests.back().title, "Load Weapon");
    EXPECT_EQ(dialogs_.fileRequests.back().filterIndex, 1);
    EXPECT_EQ(t.weapons[0][11], (WeaponPoints{11, -11, 22, 3, 1}));
    EXPECT_EQ(t.weapons[1][5], (WeaponPoints{105, 0, 0, 0, 0}));
    EXPECT_EQ(seq(0).flags, kWeaponFlag);
    EXPECT_EQ(seq(1).flags, kWeaponFlag);
    EXPECT_TRUE(dialogs_.errors.empty());
}

TEST_F(Attachments, AllCommandsUseTheFolderAndTheActionNames) {
    MakeActions();
    std::filesystem::create_directory(Path("out"));
    state().attachments.weapons[1][0] = {1, 1, 1, 1, 1};
    state().attachments.shields[1][0] = {2, 2, 2, 2, 2, 2, 2, 2, 0};
    dialogs_.fileAnswers.push_back(Path("out/anything.txt"));
    actions().SavePoints(kAllWeaponFiles);
    EXPECT_EQ(dialogs_.fileRequests.back().title, "Save All Weapon");
    EXPECT_EQ(Text(Path("out/run.txt")).substr(0, 11), "1 1 1 1 1\r\n");
    EXPECT_FALSE(FileExists(Path("out/anything.txt")));
    // Shields saved into the same folder replace the weapon files.
    dialogs_.fileAnswers.push_back(Path("out/x"));
    actions().SavePoints(kAllShieldFiles);
    EXPECT_EQ(Text(Path("out/run.txt")).substr(0, 19), "2 2 2 2 2 2 2 2 0\r\n");
    EXPECT_EQ(Text(Path("out/walk.txt")).size(), 24u * 19u);

    // Load All reads each action's file; a missing one is skipped without a word.
    std::filesystem::remove(Path("out/walk.txt"));
    state().attachments = AttachmentTables{};
    seq(0).flags = seq(1).flags = 0;
    dialogs_.fileAnswers.push_back(Path("out/x"));
    actions().LoadPoints(kAllShieldFiles);
    EXPECT_EQ(dialogs_.fileRequests.back().title, "Load All Shield");
    EXPECT_EQ(state().attachments.shields[1][0], (ShieldPoints{2, 2, 2, 2, 2, 2, 2, 2, 0}));
    EXPECT_EQ(seq(0).flags, 0u);
    EXPECT_EQ(seq(1).flags, kShieldFlag);
    EXPECT_TRUE(dialogs_.errors.empty());

    // An action name that would lead out of the folder stops the command before any file.
    actions().Ui().list->item(1, 0)->setText("../run");
    dialogs_.fileAnswers.push_back(Path("out/x"));
    actions().SavePoints(kAllWeaponFiles);
    EXPECT_EQ(dialogs_.errors, std::vector<std::string>{"The action name '../run' cannot be used as a file name"});
    EXPECT_EQ(Text(Path("out/run.txt")).substr(0, 19), "2 2 2 2 2 2 2 2 0\r\n");
    EXPECT_FALSE(FileExists(Path("out/walk.txt")));
}

TEST_F(Attachments, BadNumberStopsLoadAllAtThatAction) {
    MakeActions();
    Write(Path("walk.txt"), "1 2 3 4 1\r\n5 six\r\n");
    Write(Path("run.txt"), "9 9 9 9 1\r\n");
    dialogs_.fileAnswers.push_back(Path("x.txt"));
    actions().LoadPoints(kAllWeaponFiles);
    EXPECT_EQ(dialogs_.errors, std::vector<std::string>{"walk.txt, line 2: 'six' is not a valid integer value"});
    EXPECT_EQ(state().attachments.weapons[0][0], (WeaponPoints{1, 2, 3, 4, 1}));
    EXPECT_EQ(state().attachments.weapons[0][1].a1x, 5);
    EXPECT_EQ(state().attachments.weapons[1][0], WeaponPoints{});
}

TEST_F(Attachments, ExtendWeaponTakesTheFactorWhenClicked) {
    // Ticked before any frame is chosen: the box changes, the factor does not.
    attachmentEditor().Ui().extendCheck->click();
    EXPECT_TRUE(attachmentEditor().Ui().extendCheck->isChecked());
    EXPECT_EQ(state().session.Preview().extendFactor, 0);
    attachmentEditor().Ui().extendCheck->click();

    MarginWeapon();
    ShowFrame(0, 0);
    EXPECT_EQ(state().viewBitmap.Pixel(9, 80), 0u);
    EXPECT_EQ(state().viewBitmap.Pixel(11, 80), kWhite);
    attachmentEditor().Ui().extendEdit->setText("abc");
    attachmentEditor().Ui().extendCheck->click();
    EXPECT_EQ(dialogs_.errors, std::vector<std::string>{"Extend weapon: 'abc' is not a valid floating point value"});
    EXPECT_EQ(state().session.Preview().extendFactor, 0);
    attachmentEditor().Ui().extendCheck->click();  // unticked: factor 0
    attachmentEditor().Ui().extendEdit->setText("2");
    attachmentEditor().Ui().extendCheck->click();
    EXPECT_EQ(state().session.Preview().extendFactor, 2);
    // a1 at composite x 10 moves to 3 * 10 - 2 * 20 = -10, cut at the edge; the marks stay.
    EXPECT_EQ(state().viewBitmap.Pixel(0, 80), kWhite);
    EXPECT_EQ(state().viewBitmap.Pixel(9, 80), kWhite);
    EXPECT_EQ(state().viewBitmap.Pixel(10, 80), kRed);
    EXPECT_EQ(state().viewBitmap.Pixel(20, 80), kYellow);
    // Editing the factor later changes nothing until the box is clicked again.
    attachmentEditor().Ui().extendEdit->setText("4");
    attachmentEditor().SelectStripFrame(0);
    EXPECT_EQ(state().session.Preview().extendFactor, 2);

    // A factor too large for the composite's coordinates is said, and the view stays.
    attachmentEditor().Ui().extendCheck->click();
    attachmentEditor().Ui().extendEdit->setText("1e12");
    attachmentEditor().Ui().extendCheck->click();
    EXPECT_EQ(dialogs_.errors.back(), "Integer overflow");
}

class Playback : public Attachments {
protected:
    // The view bitmap's pixels, to compare a step with a frame rendered on its own.
    std::vector<std::uint8_t> ViewPixels() {
        const Bitmap24& b = state().viewBitmap;
        return {b.data(), b.data() + std::size_t(b.width()) * std::size_t(b.height()) * 3};
    }
    std::vector<std::uint8_t> Rendered(std::int32_t frame) {
        Bitmap24 b(state().document.header.width, state().document.header.height);
        RenderFrameRows(state().document, frame, b, [](std::int32_t) {});
        return {b.data(), b.data() + std::size_t(b.width()) * std::size_t(b.height()) * 3};
    }
};

TEST_F(Playback, PlainFramesCycleAndStopSelectsTheLastOne) {
    Open(Sample(5, 16, 12));
    mainWindow().TogglePlayback();
    EXPECT_EQ(mainUi().playButton->text().toStdString(), "Timer (stop)");
    EXPECT_TRUE(viewUi().playbackTimer->Firing());
    std::vector<std::int32_t> shown;
    for (int i = 0; i < 6; ++i) {
        view().PlayNextFrame();
        shown.push_back(state().session.PlayFrame());
        ASSERT_EQ(ViewPixels(), Rendered(state().session.PlayFrame())) << i;
    }
    EXPECT_EQ(shown, (std::vector<std::int32_t>{1, 2, 3, 4, 0, 1}));
    EXPECT_EQ(mainUi().frameSelector->currentIndex(), 0);  // not followed while it runs

    // The pen holds back while the frames change under it.
    mainUi().penTool->click();
    const std::vector<std::uint8_t> frames = state().document.frames.bytes;
    view().PointerPressed(Qt::LeftButton, 2, 2);
    view().PointerReleased(Qt::LeftButton, 2, 2);
    EXPECT_EQ(state().document.frames.bytes, frames);

    view().PlayNextFrame();
    view().PlayNextFrame();
    ASSERT_EQ(state().session.PlayFrame(), 3);
    const std::vector<std::uint8_t> before = ViewPixels();
    mainWindow().TogglePlayback();
    EXPECT_EQ(mainUi().playButton->text().toStdString(), "Timer (go)");
    EXPECT_FALSE(viewUi().playbackTimer->Enabled());
    EXPECT_EQ(mainUi().frameSelector->currentText().toStdString(), "Frame 4");
    EXPECT_EQ(ViewPixels(), before);
    // The pen now paints into the frame shown.
    const std::size_t pixel = 3 * 16 * 12 + 2 * 16 + 2;
    state().session.SetPen(state().document.frames.bytes[pixel] ^ 1);
    view().PointerPressed(Qt::LeftButton, 2, 2);
    view().PointerReleased(Qt::LeftButton, 2, 2);
    EXPECT_EQ(state().document.frames.bytes[pixel], state().session.Pen());
    EXPECT_EQ(state().history.UndoSteps(), 1u);
}

TEST_F(Playback, PreviewPlaysTheTwelveCutOutFrames) {
    Open(Sample(14, 64, 48));
    seq(0) = {kWeaponFlag, 20, 30, 10, 5, 50, 45};
    state().sequences.sequenceCount = 1;
    state().attachments.weapons[0][5] = {0, 0, 10, 0, 1};
    ShowFrame(0, 0);
    state().session.SetPlayFrame(0);
    std::vector<std::int32_t> shown;
    for (int i = 0; i < 13; ++i) {
        view().PlayNextFrame();
        shown.push_back(state().session.PlayFrame());
        Bitmap24 want;
        ComposeFrame(want, panel().sequenceFrames[std::size_t(state().session.PlayFrame())],
                     AttachmentsOf(state().sequences, state().attachments, 0, state().session.PlayFrame()), 0);
        ASSERT_EQ(state().viewBitmap.width(), 140);
        ASSERT_TRUE(std::equal(want.data(), want.data() + 140 * 140 * 3, state().viewBitmap.data())) << i;
    }
    EXPECT_EQ(shown, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 1}));

    // Without a sequence in use the counter goes on and the view keeps its composite.
    const std::vector<std::uint8_t> before = ViewPixels();
    thumbnails().Click(2);
    ASSERT_EQ(panel().SelectedSequence(), -1);
    view().PlayNextFrame();
    EXPECT_EQ(state().session.PlayFrame(), 2);
    EXPECT_EQ(ViewPixels(), before);
}

TEST_F(Playback, ACompositeThatCannotBeDrawnStopsPlaybackOnce) {
    MarginWeapon();
    ShowFrame(0, 0);
    state().session.SetExtendFactor(1e12);
    mainWindow().TogglePlayback();
    view().PlayNextFrame();
    EXPECT_EQ(dialogs_.errors, std::vector<std::string>{"Integer overflow"});
    EXPECT_FALSE(viewUi().playbackTimer->Enabled());
    EXPECT_EQ(mainUi().playButton->text().toStdString(), "Timer (go)");
}

TEST_F(Playback, IntervalFromTheMainWindowPausesAtZeroOrLess) {
    struct Case {
        const char* text;
        int interval;
        bool firing;
        const char* error;
    };
    mainWindow().TogglePlayback();
    for (const Case& c : std::vector<Case>{{"50", 50, true, nullptr},
                                           {"0", 0, false, nullptr},
                                           {"-5", -5, false, nullptr},
                                           {"abc", -5, false, "Interval of Timer(ms): 'abc' is not a valid integer value"},
                                           {"200", 200, true, nullptr}}) {
        SCOPED_TRACE(c.text);
        dialogs_.errors.clear();
        mainUi().intervalEdit->setText(c.text);
        mainWindow().ApplyPlaybackInterval();
        EXPECT_EQ(viewUi().playbackTimer->Interval(), c.interval);
        EXPECT_TRUE(viewUi().playbackTimer->Enabled());  // a silent timer is still switched on
        EXPECT_EQ(viewUi().playbackTimer->Firing(), c.firing);
        EXPECT_EQ(dialogs_.errors, c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{});
    }
}

TEST_F(Playback, TicksArriveFromTheEventLoop) {
    Open(Sample(3, 8, 8));
    mainUi().intervalEdit->setText("1");
    mainWindow().ApplyPlaybackInterval();
    mainWindow().TogglePlayback();
    for (int i = 0; i < 200 && state().session.PlayFrame() == 0; ++i) {
        ProcessWaitingMessages();
        QThread::msleep(2);
    }
    EXPECT_NE(state().session.PlayFrame(), 0);
    mainWindow().TogglePlayback();
}

}  // namespace
}  // namespace zra
