// The sequence panel of the view window, driven through its handlers offscreen.
#include <functional>
#include <string>
#include <vector>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>

#include <gtest/gtest.h>

#include "platform/file_io.h"
#include "platform/qt/dialogs.h"
#include "sequence/overlay.h"
#include "sequence/thumbnails.h"
#include "sprite/zra_file.h"
#include "support/sample_sprite.h"
#include "support/temp_dir.h"
#include "windows/editor.h"
#include "windows/fUnit1.h"
#include "windows/fUnit2.h"
#include "windows/fUnit2_panel.h"
#include "windows/fUnit4.h"

namespace zra {
namespace {

class Panel : public testing::TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        editor_ = std::make_unique<Editor>(dialogs_);
        SaveSpriteFile(testing::MakeSampleSprite(64, 48, 12), Path("walk.zra"));
        dialogs_.fileAnswers.push_back(Path("walk.zra"));
        editor_->Form1->Open1Click();
        ASSERT_TRUE(dialogs_.errors.empty());
    }
    void TearDown() override {
        editor_.reset();
        TempDirTest::TearDown();
    }
    // Sequences 0 .. count - 1, each a 10 x 12 rectangle a little further right.
    void MakeSequences(std::int32_t count) {
        SequenceSet& set = state().sequences;
        for (std::int32_t i = 0; i < count; ++i) set.Sequences[std::size_t(i)] = {0, 5, 11, i, 2, i + 10, 14};
        set.SequenceCount = count;
        p().ShowSequenceThumbnails();
    }
    std::vector<std::string> ThumbnailCaptions() {
        std::vector<std::string> out;
        for (QGroupBox* g : p().GroupBox6to8) out.push_back(g->title().toStdString());
        return out;
    }
    void Type(const std::vector<std::string>& values) {
        for (std::size_t i = 0; i < values.size(); ++i) p().Edits[i]->setText(QString::fromStdString(values[i]));
    }
    void AddActions(int n) {
        for (int i = 0; i < n; ++i) p().SpeedButton2Click();
    }
    void SelectAction(int row) {
        p().ListView1->selectRow(row);
        p().ListView1MouseDown(Qt::LeftButton, 5, 5);
    }
    std::vector<std::string> ListNames() {
        std::vector<std::string> out;
        for (int r = 0; r < p().ListView1->rowCount(); ++r) {
            out.push_back(p().ListView1->item(r, 0)->text().toStdString());
        }
        return out;
    }
    TSequencePanel& p() { return *editor_->Form2->SeqPanel; }
    EditorState& state() { return editor_->state; }

    ScriptedDialogs dialogs_;
    std::unique_ptr<Editor> editor_;
};

TEST_F(Panel, ThumbnailsScrollWithinTheSequences) {
    struct Case {
        std::int32_t count;
        std::vector<std::string> first;  // captions before scrolling
        std::int32_t lastScroll;         // where the right arrow stops
        std::vector<std::string> last;
    };
    const std::vector<Case> cases{
        {2, {"SEQ 0", "SEQ 1", ""}, 0, {"SEQ 0", "SEQ 1", ""}},
        {5, {"SEQ 0", "SEQ 1", "SEQ 2"}, 2, {"SEQ 2", "SEQ 3", "SEQ 4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        p().SequenceScroll = 0;
        MakeSequences(c.count);
        EXPECT_EQ(ThumbnailCaptions(), c.first);
        for (int i = 0; i < 5; ++i) p().UpDown1Click(0, true);
        EXPECT_EQ(p().SequenceScroll, c.lastScroll);
        EXPECT_EQ(ThumbnailCaptions(), c.last);
        // The last box shows frame 0 of its sequence, or the empty grey.
        Bitmap24 want(80, 75);
        DrawSequenceBox(state().document, state().sequences, c.lastScroll + 2, want);
        EXPECT_EQ(p().Image3->picture.Pixel(3, 3), want.Pixel(3, 3));
        for (int i = 0; i < 5; ++i) p().UpDown1Click(0, false);
        EXPECT_EQ(p().SequenceScroll, 0);
    }
    EXPECT_EQ(p().Image3->picture.Pixel(3, 3), state().document.palette[0]);
}

TEST_F(Panel, ThumbnailOfARectanglePartlyOutsideTheFrame) {
    SequenceSet& set = state().sequences;
    set.Sequences[0] = {0, 0, 0, 60, 40, 90, 70};  // 4 x 8 of it lies in the 64 x 48 frame
    set.SequenceCount = 1;
    p().ShowSequenceThumbnails();
    const Bitmap24& image = p().Image1->picture;
    const std::uint8_t* frame = state().document.frames.bytes.data();
    EXPECT_EQ(image.Pixel(3, 7), state().document.palette[frame[47 * 64 + 63]]);
    EXPECT_EQ(image.Pixel(4, 0), kAppWorkSpace);
    EXPECT_EQ(image.Pixel(0, 8), kAppWorkSpace);
    EXPECT_EQ(image.Pixel(79, 74), kAppWorkSpace);
}

TEST_F(Panel, LoadingRectanglesShowsTheirThumbnailsAndActions) {
    const std::string text = "walk\n1 2 0 0 10 10\n1 2 5 5 20 20\n0 0 0 0 0 0\n0 0 0 0 0 0\n9 9 x 1 1 1\n";
    WriteWholeFile(Path("rects.txt"), std::vector<std::uint8_t>(text.begin(), text.end()));
    p().Panel7Click(2);
    dialogs_.fileAnswers.push_back(Path("rects.txt"));
    editor_->Form1->LoadAnimeRect1Click();
    // The file stops at its bad line; what came before it shows.
    EXPECT_EQ(dialogs_.errors, std::vector<std::string>{"'x' is not a valid integer value"});
    EXPECT_EQ(ThumbnailCaptions(), (std::vector<std::string>{"SEQ 0", "SEQ 1", "SEQ 2"}));
    // The bad line had already opened a second action.
    EXPECT_EQ(ListNames(), (std::vector<std::string>{"walk", "run"}));
    SelectAction(0);
    EXPECT_EQ(p().AngleGroups[1]->title(), "ANG2 - SEQ1");
    // Adding goes on after the loaded action.
    p().SpeedButton2Click();
    EXPECT_EQ(ListNames(), (std::vector<std::string>{"walk", "run", "stand"}));

    // "Save Seq Dat" on the rectangle section's menu writes them back.
    dialogs_.fileAnswers.push_back(Path("saved.txt"));
    p().SaveSeqDat1->trigger();
    EXPECT_EQ(dialogs_.fileRequests.back().title, "Save Rectangles");
    const auto saved = ReadWholeFile(Path("saved.txt"));
    EXPECT_EQ(std::string(saved.begin(), saved.begin() + 6), "walk\r\n");
}

TEST_F(Panel, SectionsOpenOneAtATimeAndOnlyTheActionsDrag) {
    struct Step {
        int click;
        std::vector<bool> open;
        bool draggable;
    };
    const std::vector<Step> steps{
        {1, {true, false, false}, false}, {2, {false, true, false}, true}, {2, {false, false, false}, false},
        {2, {false, true, false}, true},  {3, {false, false, true}, false}, {1, {true, false, false}, false},
        {1, {false, false, false}, false},
    };
    for (const Step& s : steps) {
        p().Panel7Click(s.click);
        for (int t = 1; t <= 3; ++t) {
            const TSequencePanel::Section& section = p().Sections[std::size_t(t - 1)];
            SCOPED_TRACE(::testing::Message() << "clicked " << s.click << ", section " << t);
            EXPECT_EQ(p().SectionOpen(t), s.open[std::size_t(t - 1)]);
            EXPECT_EQ(section.header->Lowered(), s.open[std::size_t(t - 1)]);
            if (!s.open[std::size_t(t - 1)]) {
                EXPECT_EQ(section.panel->height(), kSectionHeaderHeight);
            }
        }
        for (PanelImage* image : {p().Image1, p().Image2, p().Image3}) EXPECT_EQ(image->draggable, s.draggable);
    }
    p().Panel7Click(1);
    EXPECT_EQ(p().Panel8->height(), 170);
    EXPECT_EQ(p().Panel5->y(), kThumbnailRowHeight + 170);
    p().Panel7Click(3);
    // The last section reaches down to the status bar.
    EXPECT_EQ(p().Panel10->geometry().bottom() + 1, editor_->Form2->StatusBar1->y());
    // Hiding the panel and showing it again keeps the sections in place.
    editor_->Form2->SetSequencePanelWidth(0);
    editor_->Form2->SetSequencePanelWidth(kSequencePanelWidth);
    EXPECT_EQ(p().Panel10->width(), kSequencePanelWidth);
    EXPECT_EQ(p().Panel10->geometry().bottom() + 1, editor_->Form2->StatusBar1->y());
}

TEST_F(Panel, EditorModesAndOkInAddMode) {
    MakeSequences(3);
    p().Panel7Click(1);
    EXPECT_TRUE(p().CheckBox4->isChecked());
    EXPECT_EQ(p().Panel16->text(), "Add data of seq 3");
    p().Image1Click(1);
    EXPECT_FALSE(p().CheckBox4->isChecked());
    EXPECT_EQ(p().Panel16->text(), "Modify data of seq 1");
    EXPECT_EQ(p().Edits[2]->text(), "11");
    p().Image1Click(2);
    p().UpDown1Click(0, true);  // refused: three sequences fill the row
    p().CheckBox4->setChecked(true);
    Type({"20", "5", "40", "30", "7", "9"});
    p().CheckBox1->setChecked(true);
    p().SpeedButton1Click();
    EXPECT_EQ(state().sequences.SequenceCount, 4);
    EXPECT_EQ(p().SelectedSequence, 3);
    EXPECT_EQ(state().sequences.Sequences[3], (SequenceRect{RotateFlag, 7, 9, 20, 5, 40, 30}));
    EXPECT_EQ(p().SequenceScroll, 1);
    EXPECT_EQ(p().UpDown1->Position, 1);
    EXPECT_EQ(ThumbnailCaptions(), (std::vector<std::string>{"SEQ 1", "SEQ 2", "SEQ 3"}));
    EXPECT_EQ(p().Panel16->text(), "Modify data of seq 3");
    EXPECT_FALSE(p().CheckBox4->isChecked());
    EXPECT_EQ(state().ViewBitmap.Pixel(39, 29), kSequenceColour);  // the new rectangle's corner

    // Modify mode writes the selected sequence; the other flag bits stay.
    state().sequences.Sequences[3].Flags |= WeaponFlag;
    p().CheckBox1->setChecked(false);
    Type({"1", "2", "3", "4", "5", "6"});
    p().SpeedButton1Click();
    EXPECT_EQ(state().sequences.Sequences[3], (SequenceRect{WeaponFlag, 5, 6, 1, 2, 3, 4}));
    EXPECT_EQ(state().sequences.SequenceCount, 4);

    // An empty box selects nothing and turns the editor to Add mode.
    state().sequences.SequenceCount = 2;
    p().SequenceScroll = 0;
    p().Image1Click(2);
    EXPECT_EQ(p().SelectedSequence, -1);
    EXPECT_EQ(p().Panel16->text(), "Add data of seq 2");
}

TEST_F(Panel, OkRefusedOrStoppedHalfway) {
    MakeSequences(59);
    p().ShowSequenceEditor(-1);
    Type({"1", "2", "3", "4", "5", "6"});
    p().SpeedButton1Click();
    EXPECT_EQ(state().sequences.SequenceCount, 59);
    EXPECT_EQ(state().sequences.Sequences[59], SequenceRect{});
    EXPECT_EQ(p().SelectedSequence, -1);
    EXPECT_TRUE(dialogs_.errors.empty());
    EXPECT_TRUE(dialogs_.messages.empty());

    // Modify mode without a sequence in use does nothing.
    p().CheckBox4->setChecked(false);
    p().SpeedButton1Click();
    EXPECT_EQ(state().sequences.Sequences[0], (SequenceRect{0, 5, 11, 0, 2, 10, 14}));

    // A bad number ends Ok; the fields before it keep their new values.
    p().Image1Click(0);
    Type({"8", "9", "x1", "4", "5", "6"});
    p().SpeedButton1Click();
    EXPECT_EQ(dialogs_.errors, std::vector<std::string>{"'x1' is not a valid integer value"});
    EXPECT_EQ(state().sequences.Sequences[0], (SequenceRect{0, 5, 11, 8, 9, 10, 14}));
}

TEST_F(Panel, ActionListAddsNamesAndMovesRows) {
    AddActions(7);
    // Nothing selected yet: a press and a move change nothing.
    p().ListView1MouseDown(Qt::LeftButton, 5, 400);
    p().MoveUp1Click(1);
    EXPECT_EQ(p().SelectedAction, -1);
    EXPECT_EQ(state().sequences.actionNames[0], "walk");
    const std::vector<std::string> names{"walk", "run", "stand", "die", "fight", "charge", "action 6"};
    EXPECT_EQ(ListNames(), names);
    EXPECT_EQ(state().sequences.actionNames, names);
    AddActions(4);
    EXPECT_EQ(state().sequences.ActionCount, 10);
    EXPECT_EQ(p().ListView1->rowCount(), 10);
    EXPECT_EQ(dialogs_.messages, std::vector<std::string>{"There can be at most 10 actions"});

    SequenceSet& set = state().sequences;
    set.ActionTable[0] = {1, 2, 0, 0};
    set.ActionTable[1] = {3, 0, 0, 4};
    struct Move {
        int select;
        int tag;
        int selectedAfter;
        std::vector<std::string> firstTwo;
    };
    for (const Move& m : {Move{0, -1, 0, {"walk", "run"}}, Move{9, 1, 9, {"walk", "run"}},
                          Move{0, 1, 1, {"run", "walk"}}, Move{1, -1, 0, {"walk", "run"}}}) {
        SCOPED_TRACE(::testing::Message() << m.select << " by " << m.tag);
        SelectAction(m.select);
        p().MoveUp1Click(m.tag);
        EXPECT_EQ(p().SelectedAction, m.selectedAfter);
        ASSERT_EQ(p().ListView1->selectedItems().size(), 1);
        EXPECT_EQ(p().ListView1->selectedItems().front()->row(), m.selectedAfter);
        const std::vector<std::string> listed = ListNames();
        EXPECT_EQ(std::vector<std::string>(listed.begin(), listed.begin() + 2), m.firstTwo);
        EXPECT_EQ(set.actionNames[0], m.firstTwo[0]);
        using Row = std::array<std::int32_t, 4>;
        const bool swapped = m.firstTwo[0] == "run";
        EXPECT_EQ(set.ActionTable[0], swapped ? (Row{3, 0, 0, 4}) : (Row{1, 2, 0, 0}));
    }

    // A name edited in place is the action's name.
    p().ListView1->item(2, 0)->setText("jump");
    EXPECT_EQ(set.actionNames[2], "jump");

    // The right button opens the menu with Move Up and Move Down.
    p().ListView1MouseDown(Qt::RightButton, 5, 5);
    EXPECT_TRUE(p().PopupMenu1->isVisible());
    p().PopupMenu1->hide();
}

TEST_F(Panel, DropsNeedAnActionAndASequenceInUse) {
    MakeSequences(2);
    p().Panel7Click(2);
    AddActions(2);
    // No action selected: the drop is refused.
    p().Image1StartDrag(0);
    EXPECT_FALSE(p().Image4DragOver());
    p().Image4DragDrop(1, *p().Image1);
    EXPECT_EQ(state().sequences.ActionTable[0][1], 0);

    SelectAction(1);
    p().Image1StartDrag(2);  // the empty third box
    EXPECT_EQ(p().SelectedSequence, 2);
    EXPECT_FALSE(p().Image4DragOver());
    // A slot not in use is never edited in place: the editor offers to add it.
    p().ShowSequenceEditor(p().SelectedSequence);
    EXPECT_TRUE(p().CheckBox4->isChecked());
    EXPECT_EQ(p().Panel16->text(), "Add data of seq 2");
    p().Image1StartDrag(1);
    ASSERT_TRUE(p().Image4DragOver());
    p().Image4DragDrop(3, *p().Image2);
    EXPECT_EQ(state().sequences.ActionTable[1], (std::array<std::int32_t, 4>{0, 0, 0, 2}));
    EXPECT_EQ(p().AngleGroups[3]->title(), "ANG4 - SEQ1");
    EXPECT_EQ(p().AngleImages[3]->picture.Pixel(2, 2), p().Image2->picture.Pixel(2, 2));

    // Selecting the other action shows its empty angles; back again shows the dropped one.
    SelectAction(0);
    EXPECT_EQ(p().AngleGroups[3]->title(), "ANG4");
    EXPECT_EQ(p().AngleImages[3]->picture.Pixel(2, 2), kAppWorkSpace);
    SelectAction(1);
    EXPECT_EQ(p().AngleGroups[3]->title(), "ANG4 - SEQ1");

    // An angle chooses its sequence for the frame strip; an empty one clears it.
    p().Image4Click(3);
    EXPECT_EQ(p().SelectedSequence, 1);
    EXPECT_EQ(p().FrameGroups[0]->title(), "F 0");
    state().PreviewShown = true;
    p().Image4Click(0);
    EXPECT_EQ(p().SelectedSequence, -1);
    EXPECT_EQ(p().FrameGroups[0]->title(), "");
    EXPECT_TRUE(state().PreviewShown);
}

TEST_F(Panel, FrameStripShowsTheTwelveCutOutFrames) {
    MakeSequences(2);
    state().sequences.Sequences[1] = {RotateFlag, 0, 0, 10, 4, 30, 40};
    p().Panel7Click(3);
    p().Image1Click(1);
    SequenceFrameSet want;
    CutOutSequenceFrames(state().document, state().sequences.Sequences[1], want);
    for (std::size_t i = 0; i < want.size(); ++i) {
        ASSERT_EQ(p().SequenceFrames[i].width(), 36);
        ASSERT_EQ(p().SequenceFrames[i].height(), 20);
        ASSERT_TRUE(std::equal(want[i].data(), want[i].data() + 36 * 20 * 3, p().SequenceFrames[i].data())) << i;
    }
    for (int i = 0; i < 12; ++i) p().UpDown1Click(1, true);
    EXPECT_EQ(p().FrameScroll, 9);
    EXPECT_EQ(p().FrameGroups[2]->title(), "F 11");
    Bitmap24 box(80, 75);
    DrawStretched(want[11], box);
    EXPECT_EQ(p().FrameImages[2]->picture.Pixel(40, 30), box.Pixel(40, 30));
    p().UpDown1Click(1, false);
    EXPECT_EQ(p().FrameGroups[0]->title(), "F 8");
}

TEST_F(Panel, ResetAtOpenAndNew) {
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const std::vector<Case> cases{
        {"open",
         [&] {
             dialogs_.fileAnswers.push_back(Path("walk.zra"));
             editor_->Form1->Open1Click();
         }},
        {"new",
         [&] {
             TForm4& f4 = *editor_->Form4;
             f4.Edit1->setText("32");
             f4.Edit2->setText("32");
             f4.Edit3->setText("2");
             f4.Button1Click();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeSequences(5);
        p().UpDown1Click(0, true);
        p().Panel7Click(3);
        p().Image1Click(1);
        p().UpDown1Click(1, true);
        AddActions(2);
        SelectAction(1);
        state().PreviewShown = true;
        c.act();
        EXPECT_TRUE(dialogs_.errors.empty());
        EXPECT_FALSE(state().PreviewShown);
        EXPECT_EQ(p().SelectedSequence, -1);
        EXPECT_EQ(p().SelectedAction, -1);
        EXPECT_EQ(p().SelectedFrame, -1);
        EXPECT_EQ(p().SequenceScroll, 0);
        EXPECT_EQ(p().FrameScroll, 0);
        EXPECT_EQ(state().sequences.SequenceCount, 0);
        EXPECT_EQ(state().sequences.ActionCount, 0);
        EXPECT_EQ(p().ListView1->rowCount(), 0);
        EXPECT_EQ(ThumbnailCaptions(), (std::vector<std::string>{"", "", ""}));
        EXPECT_EQ(p().FrameGroups[0]->title(), "");
        EXPECT_TRUE(p().CheckBox4->isChecked());
        EXPECT_TRUE(p().SectionOpen(3));  // the sections keep their state
        p().Panel7Click(3);
    }
}

}  // namespace
}  // namespace zra
