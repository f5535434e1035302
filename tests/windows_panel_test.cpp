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
#include "qt/dialogs.h"
#include "sequence/overlay.h"
#include "sequence/thumbnails.h"
#include "sprite/zra_file.h"
#include "support/sample_sprite.h"
#include "support/temp_dir.h"
#include "editor_fixture.h"

namespace zra {
namespace {

class Panel : public testing::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // The later checks rely on this sample's frame being 64 x 48 pixels, as the partly-outside
        // thumbnail shows, and on the sequence frame strip reaching frame 11.
        Open(Sample(12, 64, 48));
        // An error here would make every later expectation meaningless, and an assertion in SetUp
        // ends the test before its body runs.
        ASSERT_TRUE(dialogs_.errors.empty());
    }
    // Sequences 0 .. count - 1, each a 10 x 12 rectangle a little further right.
    void MakeSequences(std::int32_t count) {
        SequenceSet& set = state().sequences;
        // Sequence i spans (i, 2) to (i + 10, 14) with 5 and 11 after the flags. For i = 1 the
        // rectangle editor's bottom-right x field reads "11".
        for (std::int32_t i = 0; i < count; ++i) set.sequences[std::size_t(i)] = {0, 5, 11, i, 2, i + 10, 14};
        set.sequenceCount = count;
        // Show rebuilds the thumbnail row from the state just written, so the captions match the
        // new count.
        thumbnails().Show();
    }
    std::vector<std::string> ThumbnailCaptions() {
        std::vector<std::string> out;
        // An empty box has the title "", so a row with two sequences reads {"SEQ 0", "SEQ 1", ""}.
        for (QGroupBox* g : thumbnails().Ui().boxes) out.push_back(g->title().toStdString());
        return out;
    }
    void Type(const std::vector<std::string>& values) {
        const auto& fields = rectangles().Ui().fields;
        // Field order is top-left x, top-left y, bottom-right x, bottom-right y, then the two
        // values stored after the flags. {"20", "5", "40", "30", "7", "9"} becomes {flags, 7, 9,
        // 20, 5, 40, 30}. Fields past the given values keep their text.
        for (std::size_t i = 0; i < values.size(); ++i) fields[i]->setText(QString::fromStdString(values[i]));
    }
    void AddActions(int n) {
        for (int i = 0; i < n; ++i) actions().AddAction();
    }
    void SelectAction(int row) {
        // The row is selected in the table first. The left-button press handler then runs so the
        // panel takes up that row as its selected action.
        actions().Ui().list->selectRow(row);
        actions().ListPressed(Qt::LeftButton, 5, 5);
    }
    std::vector<std::string> ListNames() {
        std::vector<std::string> out;
        for (int r = 0; r < actions().Ui().list->rowCount(); ++r) {
            // Column 0 holds the action name.
            out.push_back(actions().Ui().list->item(r, 0)->text().toStdString());
        }
        return out;
    }
};

TEST_F(Panel, ThumbnailsScrollWithinTheSequences) {
    struct Case {
        std::int32_t count;
        std::vector<std::string> first;  // captions before scrolling
        std::int32_t lastScroll;         // where the right arrow stops
        std::vector<std::string> last;
    };
    // Three boxes are visible, so the right arrow stops at count - 3, clamped to 0. Two sequences
    // never scroll, and five stop at 2 showing SEQ 2 to SEQ 4.
    const std::vector<Case> cases{
        {2, {"SEQ 0", "SEQ 1", ""}, 0, {"SEQ 0", "SEQ 1", ""}},
        {5, {"SEQ 0", "SEQ 1", "SEQ 2"}, 2, {"SEQ 2", "SEQ 3", "SEQ 4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // Each case starts from the first box whatever state the fixture or a previous case left.
        thumbnails().sequenceScroll = 0;
        MakeSequences(c.count);
        EXPECT_EQ(ThumbnailCaptions(), c.first);
        // Five presses are more than either case can use, which tests the clamp rather than a
        // single step.
        for (int i = 0; i < 5; ++i) thumbnails().Scroll(true);
        EXPECT_EQ(thumbnails().sequenceScroll, c.lastScroll);
        EXPECT_EQ(ThumbnailCaptions(), c.last);
        // The last box shows frame 0 of its sequence, or the empty grey.
        Bitmap24 want(80, 75);
        // Box 2 holds sequence lastScroll + 2. With two sequences that is index 2, which is past
        // the count, so the reference draws the empty box.
        DrawSequenceBox(state().document, state().sequences, c.lastScroll + 2, want);
        EXPECT_EQ(thumbnails().Ui().pictures[2]->picture.Pixel(3, 3), want.Pixel(3, 3));
        // Five presses back must clamp at 0, never below it.
        for (int i = 0; i < 5; ++i) thumbnails().Scroll(false);
        EXPECT_EQ(thumbnails().sequenceScroll, 0);
    }
    // This runs after the five-sequence case has scrolled back to 0, so box 2 shows sequence 2.
    // Its sampled pixel is expected to be palette entry 0.
    EXPECT_EQ(thumbnails().Ui().pictures[2]->picture.Pixel(3, 3), state().document.palette[0]);
}

TEST_F(Panel, ThumbnailOfARectanglePartlyOutsideTheFrame) {
    SequenceSet& set = state().sequences;
    // Columns 60..63 and rows 40..47 lie inside the frame, which gives the 4 x 8 part.
    set.sequences[0] = {0, 0, 0, 60, 40, 90, 70};  // 4 x 8 of it lies in the 64 x 48 frame
    set.sequenceCount = 1;
    thumbnails().Show();
    const Bitmap24& image = thumbnails().Ui().pictures[0]->picture;
    const std::uint8_t* frame = state().document.frames.bytes.data();
    // The thumbnail copies the cut-out unscaled from its top-left. Pixel (3, 7) is frame pixel (60
    // + 3, 40 + 7) = (63, 47), the frame's last byte, looked up through the palette.
    EXPECT_EQ(image.Pixel(3, 7), state().document.palette[frame[47 * 64 + 63]]);
    // Column 4 and row 8 are the first outside the frame, and (79, 74) is the far corner of the 80
    // x 75 picture. All three show the workspace colour.
    EXPECT_EQ(image.Pixel(4, 0), kAppWorkSpace);
    EXPECT_EQ(image.Pixel(0, 8), kAppWorkSpace);
    EXPECT_EQ(image.Pixel(79, 74), kAppWorkSpace);
}

TEST_F(Panel, LoadingRectanglesShowsTheirThumbnailsAndActions) {
    const auto write = [&](const std::string& name, const std::string& text) {
        WriteWholeFile(Path(name), std::vector<std::uint8_t>(text.begin(), text.end()));
    };
    // The file holds a name line and then four angle lines of six numbers each. An action followed
    // by no angle lines, such as "run", is still read as an action.
    write("rects.txt", "walk\n1 2 0 0 10 10\n1 2 5 5 20 20\n0 0 0 0 0 0\n0 0 0 0 0 0\nrun\n");
    write("bad.txt", "stand\n3 3 0 0 8 8\n9 9 x 1 1 1\n");
    panel().ToggleSection(kActionSection);
    // fileAnswers feeds the next file dialog the panel opens, so LoadRectangles reads this path
    // without user input.
    dialogs_.fileAnswers.push_back(Path("rects.txt"));
    editor_->mainWindow->LoadRectangles();
    // Its two empty angles are no sequences.
    EXPECT_EQ(ThumbnailCaptions(), (std::vector<std::string>{"SEQ 0", "SEQ 1", ""}));
    EXPECT_EQ(ListNames(), (std::vector<std::string>{"walk", "run"}));
    // A file that stops at a bad line changes nothing, not even with the lines before it.
    dialogs_.fileAnswers.push_back(Path("bad.txt"));
    editor_->mainWindow->LoadRectangles();
    EXPECT_EQ(dialogs_.errors, std::vector<std::string>{"bad.txt, line 3: 'x' is not a valid integer value"});
    EXPECT_EQ(ThumbnailCaptions(), (std::vector<std::string>{"SEQ 0", "SEQ 1", ""}));
    EXPECT_EQ(ListNames(), (std::vector<std::string>{"walk", "run"}));
    SelectAction(0);
    // Walk's second angle line became sequence 1, so angle box 1 is titled "ANG2 - SEQ1".
    EXPECT_EQ(actions().Ui().angleBoxes[1]->title(), "ANG2 - SEQ1");
    // Adding goes on after the loaded action.
    actions().AddAction();
    // The third default name is "stand", so the new name follows the two loaded actions rather
    // than starting from "walk".
    EXPECT_EQ(ListNames(), (std::vector<std::string>{"walk", "run", "stand"}));

    // "Save Seq Dat" on the rectangle section's menu writes them back.
    dialogs_.fileAnswers.push_back(Path("saved.txt"));
    rectangles().Ui().saveAction->trigger();
    // fileRequests records every dialog request, and back() is the one the save action just made.
    EXPECT_EQ(dialogs_.fileRequests.back().title, "Save Rectangles");
    const auto saved = ReadWholeFile(Path("saved.txt"));
    // Lines are written with CRLF endings, so the first six bytes are "walk" plus "\r\n".
    EXPECT_EQ(std::string(saved.begin(), saved.begin() + 6), "walk\r\n");
}

TEST_F(Panel, SectionsOpenOneAtATimeAndOnlyTheActionsDrag) {
    struct Step {
        int click;
        std::vector<bool> open;
        bool draggable;
    };
    // Clicking a closed section opens it and closes the others, and clicking the open one closes
    // it. Thumbnails are draggable only while section 2 is open.
    const std::vector<Step> steps{
        {1, {true, false, false}, false}, {2, {false, true, false}, true}, {2, {false, false, false}, false},
        {2, {false, true, false}, true},  {3, {false, false, true}, false}, {1, {true, false, false}, false},
        {1, {false, false, false}, false},
    };
    for (const Step& s : steps) {
        panel().ToggleSection(s.click);
        for (int t = 1; t <= 3; ++t) {
            const CollapsibleSection& section = panel().Section(t);
            SCOPED_TRACE(::testing::Message() << "clicked " << s.click << ", section " << t);
            EXPECT_EQ(panel().SectionOpen(t), s.open[std::size_t(t - 1)]);
            EXPECT_EQ(section.header->Lowered(), s.open[std::size_t(t - 1)]);
            if (!s.open[std::size_t(t - 1)]) {
                // Only closed sections have a fixed height. An open body's size depends on what is
                // open above and below it.
                EXPECT_EQ(section.body->height(), kSectionHeaderHeight);
            }
        }
        for (PanelPicture* picture : thumbnails().Ui().pictures) EXPECT_EQ(picture->draggable, s.draggable);
    }
    panel().ToggleSection(kRectangleSection);
    // Sections stack below the thumbnail row, so with the rectangle section open at height 170 the
    // next section starts at kThumbnailRowHeight + 170.
    EXPECT_EQ(rectangles().Ui().body->height(), 170);
    EXPECT_EQ(actions().Ui().body->y(), kThumbnailRowHeight + 170);
    panel().ToggleSection(kAttachmentSection);
    // The last section reaches down to the status bar.
    EXPECT_EQ(attachmentEditor().Ui().body->geometry().bottom() + 1, editor_->viewWindow->Ui().statusBar->y());
    // Hiding the panel and showing it again keeps the sections in place.
    editor_->viewWindow->SetSequencePanelWidth(0);
    // Setting width 0 hides the panel, and the full width brings it back. The layout must then be
    // recomputed to the same bottom edge.
    editor_->viewWindow->SetSequencePanelWidth(kSequencePanelWidth);
    EXPECT_EQ(attachmentEditor().Ui().body->width(), kSequencePanelWidth);
    EXPECT_EQ(attachmentEditor().Ui().body->geometry().bottom() + 1, editor_->viewWindow->Ui().statusBar->y());
}

TEST_F(Panel, RectangleEditorModifiesSequencesInUseAndAddsNewOnes) {
    MakeSequences(3);
    panel().ToggleSection(kRectangleSection);
    EXPECT_TRUE(rectangles().Ui().addCheck->isChecked());
    // In Add mode the label names the next free index, which is the count, here 3.
    EXPECT_EQ(rectangles().Ui().modeLabel->text(), "Add data of seq 3");
    thumbnails().Click(1);
    EXPECT_FALSE(rectangles().Ui().addCheck->isChecked());
    EXPECT_EQ(rectangles().Ui().modeLabel->text(), "Modify data of seq 1");
    EXPECT_EQ(rectangles().Ui().fields[2]->text(), "11");
    thumbnails().Click(2);
    // Three sequences fill the three boxes, so the scroll stays 0.
    thumbnails().Scroll(true);  // refused: three sequences fill the row
    // Add is forced on although sequence 2 is selected, so Store appends instead of overwriting.
    rectangles().Ui().addCheck->setChecked(true);
    Type({"20", "5", "40", "30", "7", "9"});
    rectangles().Ui().rotateCheck->setChecked(true);
    rectangles().Store();
    EXPECT_EQ(state().sequences.sequenceCount, 4);
    EXPECT_EQ(panel().SelectedSequence(), 3);
    EXPECT_EQ(state().sequences.sequences[3], (SequenceRect{kRotateFlag, 7, 9, 20, 5, 40, 30}));
    // After the add the new sequence 3 is brought into view in the last box: scroll = 4 - 3 = 1,
    // and the arrows follow it.
    EXPECT_EQ(thumbnails().sequenceScroll, 1);
    EXPECT_EQ(thumbnails().Ui().arrows->position, 1);
    EXPECT_EQ(ThumbnailCaptions(), (std::vector<std::string>{"SEQ 1", "SEQ 2", "SEQ 3"}));
    EXPECT_EQ(rectangles().Ui().modeLabel->text(), "Modify data of seq 3");
    EXPECT_FALSE(rectangles().Ui().addCheck->isChecked());
    // (39, 29) is one pixel in from the stored bottom-right (40, 30) of the new rectangle.
    EXPECT_EQ(state().viewBitmap.Pixel(39, 29), kSequenceColour);  // the new rectangle's corner

    // Modify mode writes the selected sequence; the other flag bits stay.
    state().sequences.sequences[3].flags |= kWeaponFlag;
    rectangles().Ui().rotateCheck->setChecked(false);
    Type({"1", "2", "3", "4", "5", "6"});
    rectangles().Store();
    // Unchecking rotate clears only kRotateFlag. kWeaponFlag, set directly above, survives the
    // store.
    EXPECT_EQ(state().sequences.sequences[3], (SequenceRect{kWeaponFlag, 5, 6, 1, 2, 3, 4}));
    EXPECT_EQ(state().sequences.sequenceCount, 4);

    // An empty box selects nothing and turns the editor to Add mode.
    state().sequences.sequenceCount = 2;
    thumbnails().sequenceScroll = 0;
    thumbnails().Click(2);
    EXPECT_EQ(panel().SelectedSequence(), -1);
    EXPECT_EQ(rectangles().Ui().modeLabel->text(), "Add data of seq 2");
}

TEST_F(Panel, StoringARectangleIsRefusedOrStopsAtABadNumber) {
    // With 59 sequences in use an add is refused silently. Slot 59 stays default and no error or
    // message dialog appears.
    MakeSequences(59);
    rectangles().Show(-1);
    Type({"1", "2", "3", "4", "5", "6"});
    rectangles().Store();
    EXPECT_EQ(state().sequences.sequenceCount, 59);
    EXPECT_EQ(state().sequences.sequences[59], SequenceRect{});
    EXPECT_EQ(panel().SelectedSequence(), -1);
    EXPECT_TRUE(dialogs_.errors.empty());
    EXPECT_TRUE(dialogs_.messages.empty());

    // Modify mode without a sequence in use does nothing.
    rectangles().Ui().addCheck->setChecked(false);
    rectangles().Store();
    // Sequence 0 still has the values MakeSequences gave it, because no sequence was selected.
    EXPECT_EQ(state().sequences.sequences[0], (SequenceRect{0, 5, 11, 0, 2, 10, 14}));

    // A bad number ends Ok; the fields before it keep their new values.
    thumbnails().Click(0);
    Type({"8", "9", "x1", "4", "5", "6"});
    rectangles().Store();
    EXPECT_EQ(dialogs_.errors, std::vector<std::string>{"bottom-right x: 'x1' is not a valid integer value"});
    // Fields are parsed and stored in order and parsing stops at the bad one. Sequence 0 gets 8
    // and 9 while its bottom-right x stays 10 and the rest is unchanged.
    EXPECT_EQ(state().sequences.sequences[0], (SequenceRect{0, 5, 11, 8, 9, 10, 14}));
}

TEST_F(Panel, ActionListAddsNamesAndMovesRows) {
    AddActions(7);
    // Nothing selected yet: a press and a move change nothing.
    actions().ListPressed(Qt::LeftButton, 5, 400);
    actions().MoveSelected(1);
    EXPECT_EQ(panel().SelectedAction(), -1);
    EXPECT_EQ(state().sequences.actionNames[0], "walk");
    // The first six adds take fixed default names, and the seventh falls back to "action " plus
    // its index.
    const std::vector<std::string> names{"walk", "run", "stand", "die", "fight", "charge", "action 6"};
    EXPECT_EQ(ListNames(), names);
    EXPECT_EQ(state().sequences.actionNames, names);
    AddActions(4);
    EXPECT_EQ(state().sequences.actionCount, 10);
    EXPECT_EQ(actions().Ui().list->rowCount(), 10);
    // Only three of the four further adds fit under the cap of 10. The single refused add gives
    // exactly one warning.
    EXPECT_EQ(dialogs_.warnings, std::vector<std::string>{"There can be at most 10 actions"});

    SequenceSet& set = state().sequences;
    set.actionTable[0] = {1, 2, 0, 0};
    // The tables carry sequence numbers so that moving a row can be seen to move its angles along
    // with its name.
    set.actionTable[1] = {3, 0, 0, 4};
    struct Move {
        int select;
        int step;
        int selectedAfter;
        std::vector<std::string> firstTwo;
    };
    // Row 0 cannot move up and row 9 cannot move down, so both stay put. Moving 0 down swaps it
    // with row 1 and the selection follows it, and moving 1 up swaps them back.
    for (const Move& m : {Move{0, -1, 0, {"walk", "run"}}, Move{9, 1, 9, {"walk", "run"}},
                          Move{0, 1, 1, {"run", "walk"}}, Move{1, -1, 0, {"walk", "run"}}}) {
        SCOPED_TRACE(::testing::Message() << m.select << " by " << m.step);
        SelectAction(m.select);
        actions().MoveSelected(m.step);
        EXPECT_EQ(panel().SelectedAction(), m.selectedAfter);
        ASSERT_EQ(actions().Ui().list->selectedItems().size(), 1);
        EXPECT_EQ(actions().Ui().list->selectedItems().front()->row(), m.selectedAfter);
        const std::vector<std::string> listed = ListNames();
        EXPECT_EQ(std::vector<std::string>(listed.begin(), listed.begin() + 2), m.firstTwo);
        EXPECT_EQ(set.actionNames[0], m.firstTwo[0]);
        using Row = std::array<std::int32_t, 4>;
        const bool swapped = m.firstTwo[0] == "run";
        EXPECT_EQ(set.actionTable[0], swapped ? (Row{3, 0, 0, 4}) : (Row{1, 2, 0, 0}));
    }

    // A name edited in place is the action's name.
    actions().Ui().list->item(2, 0)->setText("jump");
    EXPECT_EQ(set.actionNames[2], "jump");

    // The right button opens the menu with Move Up and Move Down.
    actions().ListPressed(Qt::RightButton, 5, 5);
    EXPECT_TRUE(actions().Ui().menu->isVisible());
    // The menu is closed again so that it does not stay open over later checks.
    actions().Ui().menu->hide();
}

TEST_F(Panel, DropsNeedAnActionAndASequenceInUse) {
    MakeSequences(2);
    panel().ToggleSection(kActionSection);
    AddActions(2);
    // No action selected: the drop is refused.
    thumbnails().StartDrag(0);
    EXPECT_FALSE(actions().DropAllowed());
    // A drop forced through while not allowed must also leave the table untouched.
    actions().DropOnAngle(1, *thumbnails().Ui().pictures[0]);
    EXPECT_EQ(state().sequences.actionTable[0][1], 0);

    SelectAction(1);
    thumbnails().StartDrag(2);  // the empty third box
    // Dragging an empty box still selects its index, but the drop stays refused because the
    // sequence is not in use.
    EXPECT_EQ(panel().SelectedSequence(), 2);
    EXPECT_FALSE(actions().DropAllowed());
    // A slot not in use is never edited in place: the editor offers to add it.
    rectangles().Show(panel().SelectedSequence());
    EXPECT_TRUE(rectangles().Ui().addCheck->isChecked());
    EXPECT_EQ(rectangles().Ui().modeLabel->text(), "Add data of seq 2");
    thumbnails().StartDrag(1);
    ASSERT_TRUE(actions().DropAllowed());
    actions().DropOnAngle(3, *thumbnails().Ui().pictures[1]);
    // The table stores sequence index + 1, with 0 meaning an empty angle, so sequence 1 dropped on
    // angle 3 is stored as 2.
    EXPECT_EQ(state().sequences.actionTable[1], (std::array<std::int32_t, 4>{0, 0, 0, 2}));
    EXPECT_EQ(actions().Ui().angleBoxes[3]->title(), "ANG4 - SEQ1");
    // The angle picture copies the dragged thumbnail's image.
    EXPECT_EQ(actions().Ui().anglePictures[3]->picture.Pixel(2, 2), thumbnails().Ui().pictures[1]->picture.Pixel(2, 2));

    // Selecting the other action shows its empty angles; back again shows the dropped one.
    SelectAction(0);
    EXPECT_EQ(actions().Ui().angleBoxes[3]->title(), "ANG4");
    EXPECT_EQ(actions().Ui().anglePictures[3]->picture.Pixel(2, 2), kAppWorkSpace);
    SelectAction(1);
    EXPECT_EQ(actions().Ui().angleBoxes[3]->title(), "ANG4 - SEQ1");

    // An angle chooses its sequence for the frame strip; an empty one clears it.
    actions().PreviewAngle(3);
    EXPECT_EQ(panel().SelectedSequence(), 1);
    // The frame strip now shows the frames of sequence 1, starting at frame 0.
    EXPECT_EQ(attachmentEditor().Ui().frameBoxes[0]->title(), "F 0");
    state().session.SetPreviewShown(true);
    actions().PreviewAngle(0);
    EXPECT_EQ(panel().SelectedSequence(), -1);
    EXPECT_EQ(attachmentEditor().Ui().frameBoxes[0]->title(), "");
    // Clearing the sequence through an empty angle blanks the strip but leaves the preview shown.
    EXPECT_TRUE(state().session.Preview().shown);
}

TEST_F(Panel, FrameStripShowsTheTwelveCutOutFrames) {
    MakeSequences(2);
    // Rotated, the 20 x 36 rectangle (10, 4) to (30, 40) is cut out as 36 x 20 frames, with width
    // and height swapped.
    state().sequences.sequences[1] = {kRotateFlag, 0, 0, 10, 4, 30, 40};
    panel().ToggleSection(kAttachmentSection);
    thumbnails().Click(1);
    SequenceFrameSet want;
    CutOutSequenceFrames(state().document, state().sequences.sequences[1], want);
    for (std::size_t i = 0; i < want.size(); ++i) {
        ASSERT_EQ(panel().sequenceFrames[i].width(), 36);
        ASSERT_EQ(panel().sequenceFrames[i].height(), 20);
        // Each pixel takes 3 bytes, so 36 * 20 * 3 bytes cover a whole frame.
        ASSERT_TRUE(std::equal(want[i].data(), want[i].data() + 36 * 20 * 3, panel().sequenceFrames[i].data())) << i;
    }
    for (int i = 0; i < 12; ++i) attachmentEditor().ScrollStrip(true);
    // Twelve frames in three boxes stop the strip at 12 - 3 = 9, with box 2 showing F 11.
    EXPECT_EQ(attachmentEditor().frameScroll, 9);
    EXPECT_EQ(attachmentEditor().Ui().frameBoxes[2]->title(), "F 11");
    Bitmap24 box(80, 75);
    // The strip boxes stretch the frame to fill 80 x 75, unlike the unscaled sequence thumbnails.
    DrawStretched(want[11], box);
    EXPECT_EQ(attachmentEditor().Ui().framePictures[2]->picture.Pixel(40, 30), box.Pixel(40, 30));
    attachmentEditor().ScrollStrip(false);
    // One press back moves the strip to 8, so box 0 is titled F 8.
    EXPECT_EQ(attachmentEditor().Ui().frameBoxes[0]->title(), "F 8");
}

TEST_F(Panel, OpenAndNewResetThePanel) {
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const std::vector<Case> cases{
        {"open",
         [&] {
             dialogs_.fileAnswers.push_back(Path("walk.zra"));
             editor_->mainWindow->OpenSprite();
         }},
        {"new",
         [&] {
             NewFileDialog& dialog = *editor_->newFileDialog;
             dialog.Ui().widthEdit->setText("32");
             dialog.Ui().heightEdit->setText("32");
             dialog.Ui().framesEdit->setText("2");
             dialog.CreateDocument();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeSequences(5);
        thumbnails().Scroll(true);
        panel().ToggleSection(kAttachmentSection);
        thumbnails().Click(1);
        attachmentEditor().ScrollStrip(true);
        AddActions(2);
        SelectAction(1);
        state().session.SetPreviewShown(true);
        c.act();
        // Opening or creating must succeed, otherwise the reset checks below would test nothing.
        EXPECT_TRUE(dialogs_.errors.empty());
        EXPECT_FALSE(state().session.Preview().shown);
        EXPECT_EQ(panel().SelectedSequence(), -1);
        EXPECT_EQ(panel().SelectedAction(), -1);
        EXPECT_EQ(panel().SelectedFrame(), -1);
        EXPECT_EQ(thumbnails().sequenceScroll, 0);
        EXPECT_EQ(attachmentEditor().frameScroll, 0);
        EXPECT_EQ(state().sequences.sequenceCount, 0);
        EXPECT_EQ(state().sequences.actionCount, 0);
        EXPECT_EQ(actions().Ui().list->rowCount(), 0);
        EXPECT_EQ(ThumbnailCaptions(), (std::vector<std::string>{"", "", ""}));
        EXPECT_EQ(attachmentEditor().Ui().frameBoxes[0]->title(), "");
        // After the reset no sequence is selected, so the rectangle editor is back in Add mode.
        EXPECT_TRUE(rectangles().Ui().addCheck->isChecked());
        EXPECT_TRUE(panel().SectionOpen(3));  // the sections keep their state
        // This closes the attachment section again, so the next case's toggle reopens it instead
        // of closing it.
        panel().ToggleSection(kAttachmentSection);
    }
}

}  // namespace
}  // namespace zra
