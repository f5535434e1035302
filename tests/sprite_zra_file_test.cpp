/*
 * Tests reading and writing ZRA sprite files through BuildSpriteFile, SaveSpriteFile,
 * LoadSpriteFile, LoadSpriteBytes and StampExtraInfo, addressing the layout directly. A file holds
 * 256 palette words in 512 bytes, the last of them the colour mode. Header words follow at 512
 * (width), 516 (height), 520 (trailer offset), 524 (frame count) and 528. A table of one 32-bit
 * offset per frame starts at byte 532, followed by the line records and an optional 4-byte
 * trailer. Refused files throw a PlatformError and leave the target document as it was, while
 * files cut short load what their bytes carry and give the sink one "short of image data" message.
 */
#include <cstdint>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/error.h"
#include "platform/file_io.h"
#include "sprite/byte_order.h"
#include "sprite/codec.h"
#include "sprite/zra_file.h"
#include "support/sample_sprite.h"
#include "support/temp_dir.h"
#include "support/error_text.h"

namespace zra {
namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

class ZraFile : public testing::TempDirTest {
protected:

};

using testing::ErrorText;

TEST_F(ZraFile, SaveLoadSaveIsByteExactWithItsFrameTable) {
    const SpriteDocument doc = testing::MakeSampleSprite(37, 23, 5);
    const Bytes first = BuildSpriteFile(doc);
    // SaveSpriteFile writes exactly the bytes BuildSpriteFile returns.
    SaveSpriteFile(doc, Path("a.zra"));
    EXPECT_EQ(ReadWholeFile(Path("a.zra")), first);

    SpriteDocument loaded;
    RecordingSink sink;
    LoadSpriteFile(loaded, Path("a.zra"), sink);
    // A whole file loads without any message to the sink.
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(loaded.frames.bytes, doc.frames.bytes);
    EXPECT_FALSE(loaded.extraPresent);
    // Building again from what was loaded gives back the same bytes, so a load keeps everything a
    // build writes.
    EXPECT_EQ(BuildSpriteFile(loaded), first);

    // Entry i is the offset of frame i's records from 532; entry i+1 - entry i its encoded size.
    std::int64_t expected = 4 * 5;
    // Starts at 20, the table's own 4 * 5 bytes, so entry 0 points just past the table; records is
    // scratch output, and only the size EncodeFrame returns is used.
    for (std::int32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(ReadI32(first.data() + 532 + 4 * i), expected);
        Bytes records;
        expected += EncodeFrame(i, doc.header, doc.frames, records);
    }
    // The file ends right after frame 4's records, with no trailer, since the loaded copy reported
    // none.
    EXPECT_EQ(std::int64_t(first.size()), 532 + expected);
}

TEST_F(ZraFile, PaletteWordsAndColourModes) {
    SpriteDocument doc = testing::MakeSampleSprite(4, 4, 1);
    // Entry 0 gets a colour only to show that it is not stored: the file's first word is 0, and it
    // loads back as kTransparentMarker.
    doc.palette[0] = 0x123456;
    doc.palette[7] = 0x000400;  // green 4: only the low bit of six-bit green
    for (std::uint16_t mode : {kColorMode565, kColorMode565NoLowGreen, kColorMode555}) {
        SCOPED_TRACE(mode);
        doc.colorMode = mode;
        const Bytes file = BuildSpriteFile(doc);
        EXPECT_EQ(ReadU16(file.data()), 0);
        // The word at 510, where entry 255 would sit, holds the colour mode.
        EXPECT_EQ(ReadU16(file.data() + 510), mode);

        SpriteDocument back;
        RecordingSink sink;
        LoadSpriteBytes(back, file, "x", sink);
        EXPECT_EQ(back.colorMode, mode);
        EXPECT_EQ(back.palette[0], kTransparentMarker);
        // Green 4 survives only in 565 mode; the other two modes drop green's low bit, so entry 7
        // comes back black.
        EXPECT_EQ(back.palette[7], mode == kColorMode565 ? 0x000400u : 0u);
        // Entry 255 has no word of its own in the file; it comes back as 0xF8FCF8 in 565 mode and
        // 0xF8F8F8 in the other two.
        EXPECT_EQ(back.palette[255], mode == kColorMode565 ? 0xF8FCF8u : 0xF8F8F8u);
        EXPECT_TRUE(back.paletteValid);
    }
}

TEST_F(ZraFile, TrailersOfOneToEightBytes) {
    SpriteDocument doc = testing::MakeSampleSprite(6, 3, 2);
    const Bytes plain = BuildSpriteFile(doc);
    for (std::size_t n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        Bytes file = plain;
        // Trailer bytes are 0x11, 0x22, 0x33 and so on, so each position is distinct.
        for (std::size_t k = 0; k < n; ++k) file.push_back(std::uint8_t(0x11 * (k + 1)));
        SpriteDocument loaded;
        loaded.extraValue = -1;  // stale bytes must not survive in the value
        RecordingSink sink;
        LoadSpriteBytes(loaded, file, "t", sink);
        EXPECT_TRUE(loaded.extraPresent);
        EXPECT_EQ(loaded.extraStart, std::int32_t(plain.size()));
        EXPECT_EQ(loaded.extraLength, std::int32_t(n));
        std::uint8_t v[4] = {0, 0, 0, 0};
        // The expected value is the first min(n, 4) trailer bytes padded with zero bytes: for n =
        // 2, 0x11 0x22 0x00 0x00.
        for (std::size_t k = 0; k < 4 && k < n; ++k) v[k] = file[plain.size() + k];
        EXPECT_EQ(loaded.extraValue, ReadI32(v));

        // A save writes the trailer back as 4 bytes, whatever length was loaded, right after the
        // records, and points word 520 at it.
        const Bytes saved = BuildSpriteFile(loaded);
        ASSERT_EQ(saved.size(), plain.size() + 4);
        EXPECT_EQ(ReadI32(saved.data() + 520), std::int32_t(plain.size()));
        EXPECT_EQ(ReadI32(saved.data() + plain.size()), ReadI32(v));
    }
}

TEST_F(ZraFile, ZeroFramesAndZeroWidth) {
    SpriteDocument doc;
    // With zero frames, the file is only palette and header, 532 bytes, and its table is empty; a
    // trailer adds its 4 bytes.
    InitHeader(doc, 8, 8, 0);
    EXPECT_EQ(BuildSpriteFile(doc).size(), 532u);
    doc.extraPresent = true;
    doc.extraValue = 99;
    EXPECT_EQ(BuildSpriteFile(doc).size(), 536u);

    // A document never given a header saves nothing and throws nothing: no file appears.
    SpriteDocument none;
    SaveSpriteFile(none, Path("nothing.zra"));
    EXPECT_FALSE(FileExists(Path("nothing.zra")));
}

TEST_F(ZraFile, InitHeaderStartsClean) {
    SpriteDocument doc;
    // Stale header values and a set palette flag, all of which InitHeader must reset.
    doc.header = {5, 5, 777, 5, 9};
    doc.paletteValid = true;
    InitHeader(doc, 10, 20, 3);
    EXPECT_EQ(doc.header.width, 10);
    EXPECT_EQ(doc.header.height, 20);
    EXPECT_EQ(doc.header.frameCount, 3);
    EXPECT_EQ(doc.header.constantOne, 1);
    EXPECT_EQ(doc.header.extraInfoOffset, 0);
    // InitHeader also marks the palette as not yet valid.
    EXPECT_FALSE(doc.paletteValid);
}

TEST_F(ZraFile, ForeignHeaderWordsAreCarriedAlong) {
    SpriteDocument doc = testing::MakeSampleSprite(5, 5, 1);
    // Word 520 points far past the end of a file that has no trailer, and the constant is not 1;
    // both load back unchanged and rebuild to the same bytes.
    doc.header.extraInfoOffset = 4242;
    doc.header.constantOne = 7;
    const Bytes file = BuildSpriteFile(doc);
    SpriteDocument back;
    RecordingSink sink;
    LoadSpriteBytes(back, file, "f", sink);
    EXPECT_EQ(back.header.extraInfoOffset, 4242);
    EXPECT_EQ(back.header.constantOne, 7);
    EXPECT_EQ(BuildSpriteFile(back), file);
}

TEST_F(ZraFile, RefusedFilesLeaveTheDocumentAlone) {
    const Bytes good = BuildSpriteFile(testing::MakeSampleSprite(4, 4, 2));
    // Copies a valid two-frame file with its width, height and frame count overwritten, leaving
    // its table and records as they were.
    auto withHeader = [&](std::int32_t w, std::int32_t h, std::int32_t fc) {
        Bytes b = good;
        WriteI32(b.data() + 512, w);
        WriteI32(b.data() + 516, h);
        WriteI32(b.data() + 524, fc);
        return b;
    };
    struct Case {
        std::string name;
        Bytes file;
        std::string error;
    };
    // 65536 x 65536 x 1 is 2^32 bytes, over the 2^30 limit, and INT32_MAX cubed must be refused
    // rather than wrap. Height 0 makes the frame data 0 bytes, so only the table of 2^24 + 1
    // entries, 4 bytes over 64 MiB, is refused. 4 frames of 4096 x 4096 ask for 64 MiB of frames
    // alone.
    const std::vector<Case> cases = {
        {"empty", {}, "bad.zra is not a ZRA file: it is shorter than the 532 bytes of palette and header"},
        {"531 bytes", Bytes(531, 0), "bad.zra is not a ZRA file: it is shorter than the 532 bytes of palette and header"},
        {"negative width", withHeader(-4, 4, 2), "bad.zra is not a ZRA file: its width, height or frame count is negative"},
        {"negative height", withHeader(4, -1, 2), "bad.zra is not a ZRA file: its width, height or frame count is negative"},
        {"negative frames", withHeader(4, 4, -2), "bad.zra is not a ZRA file: its width, height or frame count is negative"},
        {"past the limit", withHeader(65536, 65536, 1),
         "bad.zra is too large: 1 frames of 65536 x 65536 pixels pass the limit of 1073741824 bytes of frame data"},
        {"product overflows", withHeader(INT32_MAX, INT32_MAX, INT32_MAX),
         "bad.zra is too large: 2147483647 frames of 2147483647 x 2147483647 pixels pass the limit of 1073741824 bytes "
         "of frame data"},
        // Past what a file cut short may ask for, 64 MiB of frames and table:
        {"frame table past the end", withHeader(1 << 20, 0, (1 << 24) + 1),
         "bad.zra is damaged: its table of 16777217 frames runs past the end of the file"},
        {"more than the data holds", withHeader(4096, 4096, 4),
         "bad.zra is damaged: its header promises 4 frames of 4096 x 4096 pixels, more than its data can hold"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The target starts non-empty, with its trailer flag set, so any partial change by a
        // refused load would show in the comparisons.
        SpriteDocument doc = testing::MakeSampleSprite(3, 3, 1);
        doc.extraPresent = true;
        const SpriteDocument before = doc;
        RecordingSink sink;
        EXPECT_EQ(ErrorText([&] { LoadSpriteBytes(doc, c.file, "bad.zra", sink); }), c.error);
        EXPECT_EQ(doc.frames.bytes, before.frames.bytes);
        EXPECT_EQ(doc.palette, before.palette);
        EXPECT_EQ(doc.header.width, before.header.width);
        EXPECT_EQ(doc.colorMode, before.colorMode);
        // A refused file is reported only by the thrown error, never through the sink.
        EXPECT_TRUE(sink.messages.empty());
    }
    SpriteDocument doc;
    RecordingSink sink;
    // A missing file fails on open, with the system's error text after the path.
    EXPECT_EQ(ErrorText([&] { LoadSpriteFile(doc, Path("missing.zra"), sink); }),
              "Cannot open file " + Path("missing.zra") + ": No such file or directory");
}

TEST_F(ZraFile, DamagedRecordsKeepTheHeadAndWhatWasDecoded) {
    SpriteDocument doc = testing::MakeSampleSprite(8, 4, 3);
    doc.colorMode = kColorMode555;
    Bytes file = BuildSpriteFile(doc);
    // Frame 1's records start at 532 plus table entry 1, read at 536.
    const std::size_t frame1 = 532 + std::size_t(ReadI32(file.data() + 536));
    file.resize(frame1 + 1);  // cut inside frame 1's first length field

    SpriteDocument loaded;
    RecordingSink sink;
    LoadSpriteBytes(loaded, file, "cut", sink);
    // One message, prefixed with the name passed to the load.
    EXPECT_EQ(sink.messages, std::vector<std::string>{"cut: short of image data"});
    EXPECT_EQ(loaded.colorMode, kColorMode555);
    // Frame 1 is where the data ends; frame 2, of which the file holds nothing, is not kept.
    EXPECT_EQ(loaded.header.frameCount, 2);
    // Two frames of 8 x 4 = 32 bytes each: frame 0 whole and frame 1 all zero, since not even its
    // first length field is complete.
    ASSERT_EQ(loaded.frames.bytes.size(), 64u);
    EXPECT_TRUE(std::equal(doc.frames.bytes.begin(), doc.frames.bytes.begin() + 32, loaded.frames.bytes.begin()));
    EXPECT_TRUE(std::all_of(loaded.frames.bytes.begin() + 32, loaded.frames.bytes.end(), [](auto b) { return b == 0; }));
    // The cut file reports no trailer.
    EXPECT_FALSE(loaded.extraPresent);
}

// A one-frame file of 1 x height pixels whose data is `records` line records that each skip one
// pixel and then the first half of one more record.
Bytes ColumnFile(std::int32_t height, std::size_t records) {
    SpriteDocument doc;
    InitHeader(doc, 1, 1, 1);
    doc.frames.bytes.assign(1, 0);
    Bytes file = BuildSpriteFile(doc);
    // Keeps only the 532-byte head and the one table entry, then the height is raised so the
    // header asks for height rows of one pixel.
    file.resize(536);
    WriteI32(file.data() + 516, height);
    // Each record is a 2-byte length of 4 followed by two bytes of packet.
    for (std::size_t r = 0; r < records; ++r) file.insert(file.end(), {4, 0, 0, 1});
    // Two bytes of a further length field, so the data always ends inside a record.
    file.insert(file.end(), {4, 0});
    return file;
}

TEST_F(ZraFile, AFileCutShortGivesBackWhatItHolds) {
    SpriteDocument doc = testing::MakeSampleSprite(8, 4, 6);
    doc.extraPresent = true;
    doc.extraValue = 77;
    const Bytes whole = BuildSpriteFile(doc);
    // Frame 2 starts at 532 plus table entry 2, read at 532 + 8.
    const std::size_t frame2 = 532 + std::size_t(ReadI32(whole.data() + 532 + 8));
    struct Case {
        std::string name;
        Bytes file;
        std::size_t framesKept;
        std::int32_t framesLoaded;  // up to the frame the data ends in
    };
    // 540 bytes are the 532-byte head and the first two 4-byte entries.
    Bytes tableCut(whole.begin(), whole.begin() + 540);  // two of the six table entries
    // Cut exactly at frame 2's start, frame 2 still counts as the frame the data ends in, so 3
    // frames are loaded and 2 kept. Cut in the table, no frame is kept, but one is loaded.
    const std::vector<Case> cases{
        {"after two frames", Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(frame2)), 2, 3},
        {"inside the third frame", Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(frame2) + 9), 2, 3},
        {"inside the frame table", tableCut, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteDocument loaded;
        RecordingSink sink;
        LoadSpriteBytes(loaded, c.file, "walk.zra", sink);
        EXPECT_EQ(sink.messages, std::vector<std::string>{"walk.zra: short of image data"});
        EXPECT_EQ(loaded.header.frameCount, c.framesLoaded);
        // Every loaded frame is 8 x 4 = 32 bytes, whether it was decoded or not.
        ASSERT_EQ(loaded.frames.bytes.size(), std::size_t(c.framesLoaded) * 32);
        const auto kept = std::ptrdiff_t(c.framesKept * 32);
        EXPECT_TRUE(std::equal(doc.frames.bytes.begin(), doc.frames.bytes.begin() + kept, loaded.frames.bytes.begin()));
        // Lines decoded from a frame cut short are kept; what no record gave stays 0.
        EXPECT_TRUE(std::all_of(loaded.frames.bytes.begin() + kept + 8, loaded.frames.bytes.end(),
                                [](auto b) { return b == 0; }));
        EXPECT_FALSE(loaded.extraPresent);

        // A save writes a whole file that loads without a word and points at no trailer.
        SaveSpriteFile(loaded, Path("saved.zra"));
        SpriteDocument again;
        // The same sink is reused, so a count still of 1 means the reload added no message.
        LoadSpriteFile(again, Path("saved.zra"), sink);
        EXPECT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(again.frames.bytes, loaded.frames.bytes);
        // The saved file's word 520 is 0, since no trailer came through the cut.
        EXPECT_EQ(again.header.extraInfoOffset, 0);
        EXPECT_FALSE(again.extraPresent);
    }
}

TEST_F(ZraFile, ShortFilesAreRefusedOnlyAboveTheFloor) {
    // Frames and table asking for exactly kMaxShortFileBytes load as cut short; one byte more is
    // refused. The file holds 1 line record and a half.
    struct Case {
        std::int32_t height;
        std::size_t records;
        bool loads;
    };
    // With width 1 and one frame, this height asks for kMaxShortFileBytes - 4 bytes of frame plus
    // 4 of table, exactly the floor.
    const std::int32_t atFloor = std::int32_t(kMaxShortFileBytes - 4);
    // 263173 pairs of data bytes could give at most 263173 * 255 pixels: exactly that loads,
    // one pixel more is refused.
    const std::int32_t mostDecodable = 263173 * 255;
    // 131586 records of 4 bytes plus the 2-byte half record make 526346 data bytes, the 263173
    // pairs above. With no records, the half record is one pair, 255 pixels, so heights 255 and
    // 256 both stay under the floor.
    const std::vector<Case> cases{
        {atFloor, 1, true},
        {atFloor + 1, 1, false},
        {mostDecodable, 131586, true},
        {mostDecodable + 1, 131586, false},
        // Below the floor the same guard only says the file is cut short.
        {255, 0, true},
        {256, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        const Bytes file = ColumnFile(c.height, c.records);
        SpriteDocument loaded;
        RecordingSink sink;
        if (!c.loads) {
            EXPECT_EQ(ErrorText([&] { LoadSpriteBytes(loaded, file, "big.zra", sink); }),
                      "big.zra is damaged: its header promises 1 frames of 1 x " + std::to_string(c.height) +
                          " pixels, more than its data can hold");
            // The refused load leaves the document at its default width of 0.
            EXPECT_EQ(loaded.header.width, 0);
            continue;
        }
        LoadSpriteBytes(loaded, file, "big.zra", sink);
        EXPECT_EQ(sink.messages, std::vector<std::string>{"big.zra: short of image data"});
        // The header's height is kept even though none of the frame is.
        EXPECT_EQ(loaded.header.height, c.height);
        // Its bytes hold the length fields of far fewer rows than the frame has: none is kept.
        EXPECT_EQ(loaded.header.frameCount, 0);
        EXPECT_TRUE(loaded.frames.bytes.empty());
    }
}

// A file of frames of width x height whose bytes after the head are tail.
Bytes CraftedFile(std::int32_t width, std::int32_t height, std::int32_t frames, const Bytes& tail) {
    // Palette, colour mode, trailer offset and table words all start as zero; only the tail
    // follows the header.
    Bytes file(532 + tail.size(), 0);
    WriteI32(file.data() + 512, width);
    WriteI32(file.data() + 516, height);
    WriteI32(file.data() + 524, frames);
    WriteI32(file.data() + 528, 1);
    std::copy(tail.begin(), tail.end(), file.begin() + 532);
    return file;
}

TEST_F(ZraFile, ACutShortFileKeepsNoMoreThanItsBytesCarry) {
    // Every line record starts with a 2-byte length and no 2 bytes of packets give more than 255
    // pixels, so n bytes after the head carry at most n / 2 rows and (n / 2) * 255 pixels.
    const Bytes entry{0, 0, 0, 0};  // one table entry: 2 pairs of bytes
    // The tail starts with one table entry of 0.
    Bytes tallTail = entry;
    while (tallTail.size() + 532 + 4 <= 989) tallTail.insert(tallTail.end(), {4, 0, 0, 16});  // lines that skip 16
    // Records of 4 bytes fill the tail until one more would pass 989 bytes, at 456; one zero byte
    // then makes 457 bytes after the head, 228 pairs.
    tallTail.resize(989 - 532, 0);
    struct Case {
        const char* what;
        Bytes file;
        std::int32_t framesKept;
    };
    // Each 1-row case has 4 bytes, 2 pairs: 510 = 2 x 255 pixels fit but 511 do not, and 2 rows
    // fit but 3 do not. 524300 rows need far more than 228 pairs. The last case asks for 13421772
    // x (1 pixel + 4 table bytes) = 67108860 bytes, under 64 MiB, so it loads cut short and keeps
    // nothing.
    const std::vector<Case> cases{
        {"510 pixels in 2 pairs", CraftedFile(510, 1, 1, entry), 1},
        {"511 pixels in 2 pairs", CraftedFile(511, 1, 1, entry), 0},
        {"2 rows in 2 pairs", CraftedFile(1, 2, 1, entry), 1},
        {"3 rows in 2 pairs", CraftedFile(1, 3, 1, entry), 0},
        {"16 x 524300 in 989 bytes", CraftedFile(16, 524300, 1, tallTail), 0},
        {"196608 frames of 16 x 12 in 989 bytes", CraftedFile(16, 12, 196608, Bytes(989 - 532, 0)), 1},
        {"13421772 frames of 1 x 1 in 532 bytes", CraftedFile(1, 1, 13421772, {}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteDocument loaded;
        RecordingSink sink;
        LoadSpriteBytes(loaded, c.file, "tiny.zra", sink);
        EXPECT_EQ(sink.messages, std::vector<std::string>{"tiny.zra: short of image data"});
        EXPECT_EQ(loaded.header.frameCount, c.framesKept);
        const std::size_t frameBytes = std::size_t(loaded.header.width) * std::size_t(loaded.header.height);
        EXPECT_EQ(loaded.frames.bytes.size(), std::size_t(c.framesKept) * frameBytes);
        // A save writes what was kept, and it loads back without a word.
        SaveSpriteFile(loaded, Path("saved.zra"));
        SpriteDocument again;
        // A fresh sink, so the reload of what was kept must add no message at all.
        RecordingSink quiet;
        LoadSpriteFile(again, Path("saved.zra"), quiet);
        EXPECT_TRUE(quiet.messages.empty());
        EXPECT_EQ(again.header.frameCount, c.framesKept);
        EXPECT_EQ(again.frames.bytes, loaded.frames.bytes);
    }
}

TEST_F(ZraFile, StampExtraInfoAppendsThenReplaces) {
    const SpriteDocument doc = testing::MakeSampleSprite(7, 7, 2);
    SaveSpriteFile(doc, Path("a.zra"));
    const Bytes original = ReadWholeFile(Path("a.zra"));

    // Writes a copy of a.zra with 1234 appended and word 520 pointing at it; the source file is
    // left as it was.
    StampExtraInfo(Path("a.zra"), Path("a.buf"), 1234);
    const Bytes once = ReadWholeFile(Path("a.buf"));
    ASSERT_EQ(once.size(), original.size() + 4);
    EXPECT_EQ(ReadI32(once.data() + 520), std::int32_t(original.size()));
    EXPECT_EQ(ReadI32(once.data() + original.size()), 1234);
    EXPECT_EQ(ReadWholeFile(Path("a.zra")), original);

    // Stamping a file that already has a trailer, onto itself, overwrites the value in place
    // without growing the file.
    StampExtraInfo(Path("a.buf"), Path("a.buf"), -5);
    const Bytes twice = ReadWholeFile(Path("a.buf"));
    ASSERT_EQ(twice.size(), once.size());
    EXPECT_EQ(ReadI32(twice.data() + original.size()), -5);

    SpriteDocument loaded;
    RecordingSink sink;
    LoadSpriteFile(loaded, Path("a.buf"), sink);
    EXPECT_TRUE(loaded.extraPresent);
    EXPECT_EQ(loaded.extraValue, -5);
    EXPECT_EQ(BuildSpriteFile(loaded), twice);

    // 523 bytes cannot hold word 520 in full, so stamping is refused and no output file is
    // created.
    WriteWholeFile(Path("short.zra"), Bytes(523, 0));
    EXPECT_EQ(ErrorText([&] { StampExtraInfo(Path("short.zra"), Path("out.buf"), 1); }),
              Path("short.zra") + " is not a ZRA file: it is too short to hold a header");
    EXPECT_FALSE(FileExists(Path("out.buf")));
}

TEST_F(ZraFile, FailedSaveLeavesTheOldFile) {
    SaveSpriteFile(testing::MakeSampleSprite(4, 4, 1), Path("keep.zra"));
    const Bytes before = ReadWholeFile(Path("keep.zra"));
    SpriteDocument wide;
    InitHeader(wide, 50000, 1, 1);
    wide.frames.bytes.assign(50000, 5);
    for (std::size_t x = 0; x < 50000; x += 3) wide.frames.bytes[x] = 0;  // 4 bytes per 3 pixels
    // 16666 groups of a zero and two 5s take 4 bytes each, 66664, and the final zero and single 5
    // take 4 more. With the 2-byte length field, that is 66670, over 65535.
    EXPECT_EQ(ErrorText([&] { SaveSpriteFile(wide, Path("keep.zra")); }),
              Path("keep.zra") + ": Line 0 of frame 0 needs a record of 66670 bytes; a line record holds at most 65535");
    // The old file is untouched, and the directory holds only it, so the failed save left no other
    // file behind.
    EXPECT_EQ(ReadWholeFile(Path("keep.zra")), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}


TEST_F(ZraFile, LinesNoRecordCanCarryAreRefusedBeforeAnyBufferIsSizedByThem) {
    // Frames of no rows need no record, however wide: nothing the size of the width is made.
    SpriteDocument flat;
    // 2^30 pixels wide but with 0 rows, so no line needs a record; the save goes through with the
    // width stored in word 512.
    InitHeader(flat, 1 << 30, 0, 2);
    SaveSpriteFile(flat, Path("flat.zra"));
    const Bytes saved = ReadWholeFile(Path("flat.zra"));
    ASSERT_GE(saved.size(), 532u);
    EXPECT_EQ(ReadI32(saved.data() + 512), 1 << 30);
    // 8,400,000 pixels need 32,942 packets of 255 at least: more than a record holds, whatever they are.
    SpriteDocument wide;
    // 8400000 / 255 rounds up to 32942 packets, and at 2 bytes each plus the 2-byte length field
    // that is 65886, so the line is refused from its width alone.
    InitHeader(wide, 8400000, 1, 1);
    wide.frames.bytes.assign(8400000, 7);
    EXPECT_EQ(ErrorText([&] { SaveSpriteFile(wide, Path("flat.zra")); }),
              Path("flat.zra") +
                  ": Line 0 of frame 0 needs a record of at least 65886 bytes; a line record holds at most 65535");
    // flat.zra keeps the bytes of the earlier save.
    EXPECT_EQ(ReadWholeFile(Path("flat.zra")), saved);
}

TEST_F(ZraFile, FilesReadInPiecesLoadAsFromMemory) {
    // Larger than the window the loader reads through, so that records, packets and the trailer
    // fall across its refills.
    SpriteDocument doc = testing::MakeSampleSprite(640, 480, 5);
    // Random bytes on every second row; the fixed seed gives the same file on each run.
    std::mt19937 rng(3);
    for (std::size_t row = 0; row < 480 * 5; row += 2) {
        const Bytes noise = testing::RandomBytes(640, rng, 5);
        std::copy(noise.begin(), noise.end(), doc.frames.bytes.begin() + std::ptrdiff_t(row * 640));
    }
    doc.extraPresent = true;
    doc.extraValue = -12345;
    const Bytes whole = BuildSpriteFile(doc);
    // A 256 KiB window; the file must span more than three of them.
    const std::size_t window = std::size_t{256} << 10;
    ASSERT_GT(whole.size(), 3 * window + 4096);
    auto cut = [&](std::size_t size) { return Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(size)); };
    auto changed = [&](std::size_t at, std::uint8_t value) {
        Bytes b = whole;
        b[at] = value;
        return b;
    };
    // Replaces the 4-byte trailer with the given bytes.
    auto withTail = [&](std::initializer_list<std::uint8_t> tail) {
        Bytes b = cut(whole.size() - 4);
        b.insert(b.end(), tail);
        return b;
    };
    struct Case {
        std::string name;
        Bytes file;
    };
    // Cuts fall at and one past 532 plus one window, inside a third window, inside the trailer and
    // inside the table. Single bytes change at the first window's edge, past it, and 300 bytes
    // before the end.
    const std::vector<Case> cases{
        {"whole, with its trailer", whole},
        {"no trailer", cut(whole.size() - 4)},
        {"two bytes after the records", withTail({7, 8})},
        {"nine bytes after the records", withTail({1, 2, 3, 4, 5, 6, 7, 8, 9})},
        {"more bytes after the records than the window holds", [&] {
             Bytes b = withTail({5, 6, 7, 8});
             b.resize(b.size() + window + 10, 0xAB);
             return b;
         }()},
        {"cut at the window's end", cut(532 + window)},
        {"cut one past it", cut(533 + window)},
        {"cut in the middle of the third window", cut(532 + 2 * window + 1000)},
        {"cut inside the trailer", cut(whole.size() - 2)},
        {"cut inside the frame table", cut(538)},
        {"only palette and header", cut(532)},
        {"bytes changed at the window's edges", changed(532 + window - 1, 0x7F)},
        {"a code changed past the first window", changed(532 + window + 77, 0x80)},
        {"a length changed in the last frame", changed(whole.size() - 300, 0x01)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Path("big.zra");
        WriteWholeFile(path, c.file);
        SpriteDocument fromFile, fromMemory;
        RecordingSink fileSink, memorySink;
        // Whatever the bytes, loading them from disk and from memory must give the same error
        // text, the same messages and the same document.
        const std::string fileError = ErrorText([&] { LoadSpriteFile(fromFile, path, fileSink); });
        const std::string memoryError = ErrorText([&] { LoadSpriteBytes(fromMemory, c.file, path, memorySink); });
        EXPECT_EQ(fileError, memoryError);
        EXPECT_EQ(fileSink.messages, memorySink.messages);
        EXPECT_EQ(fromFile.frames.bytes, fromMemory.frames.bytes);
        EXPECT_EQ(fromFile.palette, fromMemory.palette);
        EXPECT_EQ(fromFile.header.frameCount, fromMemory.header.frameCount);
        EXPECT_EQ(fromFile.header.extraInfoOffset, fromMemory.header.extraInfoOffset);
        EXPECT_EQ(fromFile.extraPresent, fromMemory.extraPresent);
        EXPECT_EQ(fromFile.extraValue, fromMemory.extraValue);
        EXPECT_EQ(fromFile.extraStart, fromMemory.extraStart);
        EXPECT_EQ(fromFile.extraLength, fromMemory.extraLength);
    }
    // The whole file still loads as it was saved.
    SpriteDocument loaded;
    RecordingSink sink;
    WriteWholeFile(Path("big.zra"), whole);
    LoadSpriteFile(loaded, Path("big.zra"), sink);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(loaded.frames.bytes, doc.frames.bytes);
    EXPECT_EQ(loaded.extraValue, -12345);
    EXPECT_EQ(BuildSpriteFile(loaded), whole);
}

}  // namespace
}  // namespace zra
