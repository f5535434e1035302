// Frames inserted, duplicated, deleted, moved and reversed: the frames, the weapon and shield
// records of frames 0 to 11, the current frame and the points' unsaved flags, through undo and
// redo, and the file a save writes.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editing/frame_commands.h"
#include "platform/error.h"
#include "platform/messages.h"
#include "sprite/zra_file.h"
#include "support/sample_sprite.h"

namespace zra {
namespace {

// Each frame is 3 by 2 pixels, so one frame is 6 bytes. The 14 frames go past the 12 that carry
// records, so commands can cross that edge.
constexpr std::int32_t kWidth = 3;
constexpr std::int32_t kHeight = 2;
constexpr std::int32_t kFrames = 14;

// Frame k's pixels all hold k + 1, so a frame is told by its label (0: an inserted empty frame).
SpriteDocument LabelledDocument(const std::vector<std::uint8_t>& labels) {
    // Only the frames are replaced. The header keeps the sample sprite's other fields, so two
    // documents built here differ in their frames and frame count alone. For example, labels {1,
    // 0} give bytes 1,1,1,1,1,1,0,0,0,0,0,0.
    SpriteDocument doc = testing::MakeSampleSprite(kWidth, kHeight, 1);
    doc.header.frameCount = static_cast<std::int32_t>(labels.size());
    doc.frames.bytes.clear();
    for (std::uint8_t label : labels) doc.frames.bytes.insert(doc.frames.bytes.end(), kWidth * kHeight, label);
    return doc;
}

// Reads each frame's label from its first byte and fails the test if any other byte of the frame
// differs.
std::vector<std::uint8_t> Labels(const SpriteDocument& doc) {
    std::vector<std::uint8_t> labels;
    for (std::int32_t k = 0; k < doc.header.frameCount; ++k) {
        const std::uint8_t label = doc.frames.bytes[std::size_t(k) * kWidth * kHeight];
        for (std::size_t i = 1; i < kWidth * kHeight; ++i) {
            EXPECT_EQ(doc.frames.bytes[std::size_t(k) * kWidth * kHeight + i], label) << "frame " << k;
        }
        labels.push_back(label);
    }
    // Also catches leftover or missing bytes beyond frameCount frames, which the loop alone would
    // not see.
    EXPECT_EQ(doc.frames.bytes.size(), labels.size() * kWidth * kHeight);
    return labels;
}

// Records labelled like their frames: sequence 0's weapon a1x and sequence 59's shield b2y hold
// the frame's label, sequence 7's weapon drawAfter its negative; 0 everywhere is an empty record.
AttachmentTables LabelledRecords(const std::vector<std::int32_t>& labels) {
    AttachmentTables t;
    for (std::size_t k = 0; k < labels.size(); ++k) {
        const std::int32_t l = labels[k];
        if (l == 0) continue;
        t.weapons[0][k].a1x = l;
        t.weapons[7][k].drawAfter = -l;
        t.shields[59][k].b2y = l;
    }
    return t;
}

// Both ends are included: Iota(1, 12) gives the twelve values 1 to 12.
std::vector<std::int32_t> Iota(std::int32_t from, std::int32_t to) {
    std::vector<std::int32_t> v;
    for (std::int32_t i = from; i <= to; ++i) v.push_back(i);
    return v;
}

// Lets the case table write frame labels as plain ints while comparing against uint8_t labels.
std::vector<std::uint8_t> Bytes(std::initializer_list<int> v) { return {v.begin(), v.end()}; }

class FrameCommands : public ::testing::Test {
protected:
    // Frame k holds label k + 1, and the records of frames 0 to 11 carry labels 1 to 12, so each
    // record starts matched to its frame. original and originalFile are what every undo must give
    // back exactly.
    void SetUp() override {
        std::vector<std::uint8_t> labels;
        for (int k = 1; k <= kFrames; ++k) labels.push_back(static_cast<std::uint8_t>(k));
        session.model.document = LabelledDocument(labels);
        session.model.attachments = LabelledRecords(Iota(1, 12));
        original = session.model;
        originalFile = BuildSpriteFile(original.document);
    }
    EditSession session;
    EditModel original;
    std::vector<std::uint8_t> originalFile;
};

struct Case {
    const char* name;
    std::int32_t current;  // before
    std::function<bool(EditSession&)> command;
    std::vector<std::uint8_t> frames;   // labels after
    std::vector<std::int32_t> records;  // labels of the records of frames 0 .. 11 after
    std::int32_t currentAfter;
};

// Trace "reverse across frame 11": ReverseFrames(s, 8, 6) reverses frames 8 to 13, whose labels 9
// to 14 become 14 to 9. Frames 8 and 9 now hold the frames of labels 14 and 13, which had no
// records, so their records are 0. Frames 10 and 11 get records 12 and 11. Current frame 5 lies
// outside the range and stays.
TEST_F(FrameCommands, EachCommandMovesFramesRecordsAndTheCurrentFrameAndUndoesExactly) {
    const std::vector<Case> cases = {
        {"insert in the twelve", 3, [](EditSession& s) { return InsertEmptyFrames(s, 3); },
         Bytes({1, 2, 3, 0, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}), {1, 2, 3, 0, 4, 5, 6, 7, 8, 9, 10, 11}, 3},
        {"insert two at the start", 5, [](EditSession& s) { return InsertEmptyFrames(s, 0, 2); },
         Bytes({0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}), {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0},
        {"insert after the last", 13, [](EditSession& s) { return InsertEmptyFrames(s, 14); },
         Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0}), Iota(1, 12), 14},
        {"duplicate", 2, [](EditSession& s) { return DuplicateFrame(s, 2); },
         Bytes({1, 2, 3, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}), {1, 2, 3, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 3},
        {"duplicate frame 11", 0, [](EditSession& s) { return DuplicateFrame(s, 11); },
         Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 12, 13, 14}), Iota(1, 12), 12},
        {"delete a range", 2, [](EditSession& s) { return DeleteFrames(s, 1, 3); },
         Bytes({1, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}), {1, 5, 6, 7, 8, 9, 10, 11, 12, 0, 0, 0}, 1},
        {"delete the last frame", 13, [](EditSession& s) { return DeleteFrames(s, 13, 1); },
         Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}), Iota(1, 12), 12},
        {"delete across frame 11", 0, [](EditSession& s) { return DeleteFrames(s, 10, 3); },
         Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14}), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 0}, 0},
        {"move later", 4, [](EditSession& s) { return MoveFrame(s, 4, 6); },
         Bytes({1, 2, 3, 4, 6, 7, 5, 8, 9, 10, 11, 12, 13, 14}), {1, 2, 3, 4, 6, 7, 5, 8, 9, 10, 11, 12}, 6},
        {"move earlier, current between", 3, [](EditSession& s) { return MoveFrame(s, 5, 1); },
         Bytes({1, 6, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14}), {1, 6, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12}, 4},
        {"move out of the twelve", 10, [](EditSession& s) { return MoveFrame(s, 10, 12); },
         Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 11, 14}), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 0}, 12},
        {"move the last to the start", 13, [](EditSession& s) { return MoveFrame(s, 13, 0); },
         Bytes({14, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 0},
        {"reverse", 1, [](EditSession& s) { return ReverseFrames(s, 0, 4); },
         Bytes({4, 3, 2, 1, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}), {4, 3, 2, 1, 5, 6, 7, 8, 9, 10, 11, 12}, 2},
        {"reverse across frame 11", 5, [](EditSession& s) { return ReverseFrames(s, 8, 6); },
         Bytes({1, 2, 3, 4, 5, 6, 7, 8, 14, 13, 12, 11, 10, 9}), {1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 12, 11}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A TEST_F runs SetUp once, so it is called again here to give each case the same fresh
        // document. History and change flags are reset by hand.
        SetUp();
        session.history.Clear();
        session.model.sequenceChanges = {};
        session.SetCurrentFrame(c.current);
        // A performed command returns true. A false would leave nothing to undo, so the case
        // stops.
        ASSERT_TRUE(c.command(session));
        // This snapshot is what each redo must reproduce.
        const EditModel after = session.model;
        const SpriteDocument expected = LabelledDocument(c.frames);
        const AttachmentTables records = LabelledRecords(c.records);
        // Records move only when the expected weapon table differs from the original. "insert
        // after the last" and "duplicate frame 11" leave records of frames 0 to 11 as they were,
        // so their change flags must stay false. Shields follow the same labels, so weapons alone
        // decide.
        const bool recordsMoved = !(records.weapons == original.attachments.weapons);

        // The second round checks the state after redo against the same expectations, so redo must
        // rebuild the edit exactly. It then undoes once more.
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(Labels(session.model.document), c.frames);
            EXPECT_EQ(session.model.document.header.frameCount, static_cast<std::int32_t>(c.frames.size()));
            EXPECT_TRUE(session.model.attachments.weapons == records.weapons);
            EXPECT_TRUE(session.model.attachments.shields == records.shields);
            EXPECT_EQ(session.CurrentFrame(), c.currentAfter);
            EXPECT_EQ(session.model.sequenceChanges.weapons, recordsMoved);
            EXPECT_EQ(session.model.sequenceChanges.shields, recordsMoved);
            // The saved bytes must match a file built from the expected labels. Any change to
            // header fields other than the frame count would show here.
            EXPECT_EQ(BuildSpriteFile(session.model.document), BuildSpriteFile(expected));
            EXPECT_TRUE(session.DocumentChanged());

            ASSERT_NE(session.Undo(), nullptr);
            EXPECT_EQ(session.model.document.frames.bytes, original.document.frames.bytes);
            EXPECT_EQ(session.model.document.header.frameCount, kFrames);
            EXPECT_TRUE(session.model.attachments.weapons == original.attachments.weapons);
            EXPECT_TRUE(session.model.attachments.shields == original.attachments.shields);
            EXPECT_EQ(session.CurrentFrame(), c.current);
            EXPECT_EQ(BuildSpriteFile(session.model.document), originalFile);
            // After undo the document counts as unchanged again, since it is back at its starting
            // point.
            EXPECT_FALSE(session.DocumentChanged());

            ASSERT_NE(session.Redo(), nullptr);
            EXPECT_EQ(session.model.document.frames.bytes, after.document.frames.bytes);
        }
    }
}

TEST_F(FrameCommands, InsertThenDeleteOfTheSameFrameSavesTheFileByteForByte) {
    // A file read back, with its extra-info trailer: every byte of the save is as read.
    session.model.document.extraPresent = true;
    session.model.document.extraValue = 0x12345678;
    const std::vector<std::uint8_t> file = BuildSpriteFile(session.model.document);
    RecordingSink sink;
    LoadSpriteBytes(session.model.document, file, "walk.zra", sink);
    // 14 inserts after the last frame, an insert position one past the last frame index.
    for (std::int32_t at : {0, 5, 14}) {
        InsertEmptyFrames(session, at);
        DeleteFrames(session, at, 1);
        EXPECT_EQ(BuildSpriteFile(session.model.document), file) << at;
        // A duplicate places its copy right after its source, so the copy is deleted at at + 1. At
        // 14 there is no frame to copy: frame 13 is duplicated and its copy at 14 is deleted.
        DuplicateFrame(session, at == 14 ? 13 : at);
        DeleteFrames(session, at == 14 ? 14 : at + 1, 1);
        EXPECT_EQ(BuildSpriteFile(session.model.document), file) << at;
    }
}

// Messages count frames from 1. DeleteFrames(s, 12, 3) names frames 13 to 15, and a count of 0 at
// 2 names "3 to 2".
TEST_F(FrameCommands, RefusedCommandsSayWhyAndChangeNothing) {
    const struct {
        const char* name;
        std::function<void(EditSession&)> command;
        std::string message;
    } cases[] = {
        {"delete every frame", [](EditSession& s) { DeleteFrames(s, 0, kFrames); },
         "A document keeps at least one frame: not every frame can be deleted"},
        {"delete past the end", [](EditSession& s) { DeleteFrames(s, 12, 3); },
         "Frames 13 to 15 are not all frames of the document: its frames are 1 to 14"},
        {"delete none", [](EditSession& s) { DeleteFrames(s, 2, 0); },
         "Frames 3 to 2 are not all frames of the document: its frames are 1 to 14"},
        {"insert past the end", [](EditSession& s) { InsertEmptyFrames(s, 15); },
         "There is no frame 16: the frames are 1 to 14"},
        {"duplicate a frame not there", [](EditSession& s) { DuplicateFrame(s, -1); },
         "There is no frame 0: the frames are 1 to 14"},
        {"move past the end", [](EditSession& s) { MoveFrame(s, 2, 14); },
         "There is no frame 15: the frames are 1 to 14"},
        {"reverse past the end", [](EditSession& s) { ReverseFrames(s, 10, 5); },
         "Frames 11 to 15 are not all frames of the document: its frames are 1 to 14"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.command(session);
            ADD_FAILURE() << "not refused";
        } catch (const PlatformError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        // A refusal must leave the bytes and frame count as they were and record no step.
        EXPECT_EQ(session.model.document.frames.bytes, original.document.frames.bytes);
        EXPECT_EQ(session.model.document.header.frameCount, kFrames);
        EXPECT_FALSE(session.history.CanUndo());
    }
}

TEST(FrameLimits, AnInsertAtTheFormatsLimitIsRefused) {
    // 16384 × 16384 is 2^28 bytes a frame. With 1 × 1 giving 2^30 frames, the cap is 2^30 bytes,
    // so 4 frames. A zero width gives 0.
    EXPECT_EQ(MaxFrameCount(16384, 16384), 4);
    EXPECT_EQ(MaxFrameCount(1, 1), std::int32_t{1} << 30);
    EXPECT_EQ(MaxFrameCount(0, 5), 0);
    // The limit is known from the header alone: no gigabyte is needed to meet it.
    EditSession session;
    InitHeader(session.model.document, 16384, 16384, 4);
    // The unary + turns each captureless lambda into a function pointer, so both share one type in
    // the initializer list.
    for (const auto& insert : {+[](EditSession& s) { InsertEmptyFrames(s, 0); },
                               +[](EditSession& s) { DuplicateFrame(s, 0); }}) {
        try {
            insert(session);
            ADD_FAILURE() << "not refused";
        } catch (const PlatformError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "A document of 16384 x 16384 pixels holds at most 4 frames: 1 more cannot be added to its 4");
        }
    }
    EXPECT_EQ(session.model.document.header.frameCount, 4);
}

TEST_F(FrameCommands, SubscribersHearTheFramesChangeWithTheCurrentFrameAlreadyMoved) {
    std::vector<std::pair<std::uint32_t, std::int32_t>> heard;
    // Records the current frame at the moment each notice arrives. This shows whether it was moved
    // before subscribers were told.
    session.Subscribe([&](const Notice& n) { heard.emplace_back(n.what, session.CurrentFrame()); });
    session.SetCurrentFrame(6);
    // Drops the notice that SetCurrentFrame itself sent.
    heard.clear();
    MoveFrame(session, 6, 13);
    session.Undo();
    // Exactly one notice for the move and one for its undo. Each carries all four change bits at
    // once.
    ASSERT_EQ(heard.size(), 2u);
    for (const auto& [what, current] : heard) {
        EXPECT_TRUE(what & Notice::kFrames);
        EXPECT_TRUE(what & Notice::kCurrentFrame);
        EXPECT_TRUE(what & Notice::kPixels);
        EXPECT_TRUE(what & Notice::kPoints);
    }
    // The current frame follows the moved frame to 13, and the undo takes it back to 6.
    EXPECT_EQ(heard[0].second, 13);
    EXPECT_EQ(heard[1].second, 6);
}

TEST_F(FrameCommands, AStrokeStillOpenIsEndedOnTheFrameItWasDrawnOn) {
    // The stroke is still open when the insert runs. It must be closed as its own step while its
    // pixel is still in frame 2, before the insert shifts that frame to 3.
    session.history.BeginStroke(session.model.document, 2);
    session.history.Paint(0, 0, 99);
    InsertEmptyFrames(session, 0);
    ASSERT_EQ(session.history.UndoSteps(), 2u);
    session.Undo();
    // The first undo removes the insert and the second the stroke. Only if the stroke was kept
    // against frame 2 do the bytes come back exactly.
    session.Undo();
    EXPECT_EQ(session.model.document.frames.bytes, original.document.frames.bytes);
}

TEST_F(FrameCommands, ADeleteKeepsOnlyTheFramesItRemovedAndInsertsReuseTheRoom) {
    InsertEmptyFrames(session, 0, 1);
    // The capacity after growing to 15 frames. The later insert must fit in it without
    // reallocating.
    const std::size_t capacity = session.model.document.frames.bytes.capacity();
    session.Undo();
    // Frames 13 and 14 have no records to keep.
    DeleteFrames(session, 12, 2);
    // A delete keeps only the 12 bytes of the two frames it removed, not a copy of the document.
    EXPECT_LE(session.history.Bytes(), sizeof(FrameOrderCommand) + 2 * kWidth * kHeight);
    session.Undo();
    InsertEmptyFrames(session, 5, 1);
    EXPECT_EQ(session.model.document.frames.bytes.capacity(), capacity);
}

}  // namespace
}  // namespace zra
