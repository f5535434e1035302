// The one history with pixel steps and point steps mixed: taken back and put back in the order
// they were made.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editing/command_history.h"
#include "support/sample_sprite.h"

namespace zra {
namespace {

class History : public ::testing::Test {
protected:
    void SetUp() override { model.document = testing::MakeSampleSprite(300, 2, 1); }
    EditModel model;
    CommandHistory history;
    int nextPixel = 1;
    int nextPoint = 1;

    // A pen stroke of one pixel; its x names it.
    void Stroke() {
        history.BeginStroke(model.document, 0);
        history.Paint(nextPixel++, 0, static_cast<std::uint8_t>(model.document.frames.bytes[0] ^ 0x55));
        history.EndStroke();
    }
    // A weapon move; its a1 x names it.
    void Move() {
        PointEdit edit;
        edit.weaponAfter.a1x = nextPoint++;
        edit.flagAfter = true;
        ApplyPointEdit(model.sequences, model.attachments, edit, false);
        history.Push(std::make_unique<PointEditCommand>(edit));
    }
    // What a run of undos (or redos) gives, newest first: "pixel 3", "point 2", and "-" for none.
    std::vector<std::string> Steps(bool undo, int count) {
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i) {
            const Command* step = undo ? history.Undo(model) : history.Redo(model);
            if (const auto* stroke = dynamic_cast<const StrokeCommand*>(step)) {
                out.push_back("pixel " + std::to_string(stroke->Patch().Bounds().left));
            } else if (const auto* point = dynamic_cast<const PointEditCommand*>(step)) {
                out.push_back("point " + std::to_string(point->Edit().weaponAfter.a1x));
            } else {
                out.push_back("-");
            }
        }
        return out;
    }
    using Names = std::vector<std::string>;
};

TEST_F(History, UndoesAndRedoesBothKindsInTheOrderMade) {
    Stroke();  // pixel 1
    Move();    // point 1
    Move();    // point 2
    Stroke();  // pixel 2
    Move();    // point 3
    EXPECT_EQ(Steps(true, 6), (Names{"point 3", "pixel 2", "point 2", "point 1", "pixel 1", "-"}));
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(Steps(false, 6), (Names{"pixel 1", "point 1", "point 2", "pixel 2", "point 3", "-"}));
    EXPECT_FALSE(history.CanRedo());
    // Half way down and up again.
    EXPECT_EQ(Steps(true, 3), (Names{"point 3", "pixel 2", "point 2"}));
    EXPECT_EQ(Steps(false, 2), (Names{"point 2", "pixel 2"}));
    EXPECT_EQ(Steps(true, 5), (Names{"pixel 2", "point 2", "point 1", "pixel 1", "-"}));
}

TEST_F(History, ANewStepOfEitherKindForgetsWhatWasUndone) {
    struct Case {
        const char* name;
        bool newStroke;  // else a new move
    };
    for (const Case c : {Case{"new stroke", true}, Case{"new move", false}}) {
        SCOPED_TRACE(c.name);
        history.Clear();
        nextPixel = nextPoint = 1;
        Stroke();  // pixel 1
        Move();    // point 1
        Stroke();  // pixel 2
        Move();    // point 2
        ASSERT_EQ(Steps(true, 3), (Names{"point 2", "pixel 2", "point 1"}));
        ASSERT_TRUE(history.CanRedo());
        if (c.newStroke) {
            Stroke();
        } else {
            Move();
        }
        EXPECT_FALSE(history.CanRedo());
        EXPECT_EQ(Steps(false, 1), (Names{"-"}));
        // The new step is undone first, then what stood before the undone ones.
        EXPECT_EQ(Steps(true, 3).back(), "-");
    }
}

TEST_F(History, PointStepsUndoneBeforeAStrokeStayForgottenAfterTheStrokeIsUndone) {
    Stroke();  // pixel 1
    Move();    // point 1
    EXPECT_EQ(Steps(true, 1), (Names{"point 1"}));
    Stroke();  // pixel 2: point 1 can no longer come back
    EXPECT_EQ(Steps(true, 1), (Names{"pixel 2"}));
    EXPECT_EQ(Steps(false, 2), (Names{"pixel 2", "-"}));
}

TEST_F(History, AnOpenStrokeIsClosedAndIsTheNewestStep) {
    Move();
    history.BeginStroke(model.document, 0);
    history.Paint(7, 0, static_cast<std::uint8_t>(model.document.frames.bytes[7] ^ 1));
    EXPECT_TRUE(history.CanUndo());
    EXPECT_EQ(Steps(true, 3), (Names{"pixel 7", "point 1", "-"}));
}

TEST_F(History, KeepsTheNewestPointStepsAndClears) {
    for (std::size_t i = 0; i < kHistorySteps + 5; ++i) Move();
    const std::vector<std::string> undone = Steps(true, static_cast<int>(kHistorySteps) + 1);
    EXPECT_EQ(undone.front(), "point " + std::to_string(kHistorySteps + 5));
    EXPECT_EQ(undone[kHistorySteps - 1], "point 6");
    EXPECT_EQ(undone.back(), "-");
    history.Clear();
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
}

TEST(PointEdits, UndoAndRedoPutTheRecordAndTheFlagBack) {
    SequenceSet set;
    set.sequences[3].flags = kRotateFlag;
    AttachmentTables tables{};
    tables.shields[3][11] = {1, 2, 3, 4, 5, 6, 7, 8, 1};
    PointEdit edit = PointEditAt(set, tables, 3, 11, AttachmentKind::Shield);
    EXPECT_FALSE(edit.Changes());
    edit.shieldAfter.b2x = 70;
    edit.flagAfter = true;
    ASSERT_TRUE(edit.Changes());
    ApplyPointEdit(set, tables, edit, false);
    EXPECT_EQ(tables.shields[3][11].b2x, 70);
    EXPECT_EQ(set.sequences[3].flags, kRotateFlag | kShieldFlag);
    EXPECT_EQ(tables.weapons[3][11], WeaponPoints{});  // the other kind is left alone
    ApplyPointEdit(set, tables, edit, true);
    EXPECT_EQ(tables.shields[3][11], (ShieldPoints{1, 2, 3, 4, 5, 6, 7, 8, 1}));
    EXPECT_EQ(set.sequences[3].flags, kRotateFlag);

    // Edits outside the tables change nothing.
    for (const auto& [seq, frame] : {std::pair{-1, 0}, std::pair{kMaxSequences, 0}, std::pair{0, 12}, std::pair{0, -1}}) {
        PointEdit outside = edit;
        outside.sequence = seq;
        outside.frame = frame;
        ApplyPointEdit(set, tables, outside, false);
    }
    EXPECT_EQ(tables.shields[3][11], (ShieldPoints{1, 2, 3, 4, 5, 6, 7, 8, 1}));
    EXPECT_THROW(PointEditAt(set, tables, kMaxSequences, 0, AttachmentKind::Weapon), std::out_of_range);
}

}  // namespace
}  // namespace zra
