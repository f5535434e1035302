#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/bitmap.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "sprite/bitmap_exchange.h"
#include "sprite/zra_file.h"
#include "support/sample_sprite.h"
#include "support/temp_dir.h"

namespace zra {
namespace {

namespace fs = std::filesystem;

class Exchange : public testing::TempDirTest {
protected:

    // A w x h 8-bit file whose pixels are fill + x + y and whose colour k is Colour(k, seed).
    void WriteBmp(const std::string& name, std::int32_t w, std::int32_t h, std::uint8_t fill,
                  std::uint32_t seed = 1) const {
        Bitmap8 b(w, h);
        for (std::int32_t y = 0; y < h; ++y) {
            for (std::int32_t x = 0; x < w; ++x) b.row(y)[std::size_t(x)] = std::uint8_t(fill + x + y);
        }
        b.SetPalette(Colours(seed));
        SaveBmpFile(b, Path(name));
    }
    static BitmapPalette Colours(std::uint32_t seed) {
        BitmapPalette p{};
        for (std::uint32_t k = 0; k < 256; ++k) p[k] = (k * 2654435761u * seed) & 0xFFFFFF;
        return p;
    }
    static std::vector<std::uint8_t> Frame(const SpriteDocument& doc, std::int32_t k) {
        const std::size_t n = std::size_t(doc.header.width) * std::size_t(doc.header.height);
        return {doc.frames.bytes.begin() + std::ptrdiff_t(n * std::size_t(k)),
                doc.frames.bytes.begin() + std::ptrdiff_t(n * std::size_t(k + 1))};
    }

};

TEST_F(Exchange, ExportThenImportGivesThePixelsBack) {
    SaveSpriteFile(testing::MakeSampleSprite(13, 9, 12), Path("act.zra"));
    SpriteDocument doc;
    RecordingSink sink;
    LoadSpriteFile(doc, Path("act.zra"), sink);
    ExportFrames(doc, Path("act"), 12);
    for (int k = 1; k <= 12; ++k) EXPECT_TRUE(FileExists(Path("act_f" + std::to_string(k) + ".bmp")));
    EXPECT_FALSE(FileExists(Path("act_f13.bmp")));

    const Bitmap8 first = LoadBmpFile(Path("act_f1.bmp"));
    BitmapPalette colours{};
    ASSERT_EQ(first.GetPalette(colours), 256);
    EXPECT_EQ(colours[0], 0x008000u);  // transparent shows as dark green
    EXPECT_EQ(colours[200], doc.palette[200]);

    const std::vector<std::uint8_t> pixels = doc.frames.bytes;
    std::fill(doc.frames.bytes.begin(), doc.frames.bytes.end(), 0);
    EXPECT_EQ(ImportFrames(doc, Path("act"), 12, sink), 12);
    EXPECT_EQ(doc.frames.bytes, pixels);
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(Exchange, SeriesWithGapsAndOtherSizes) {
    WriteBmp("s_f1.bmp", 4, 3, 10, 1);
    WriteBmp("s_f2.bmp", 6, 5, 50, 2);  // larger: clipped to 4 x 3
    WriteBmp("s_f5.bmp", 2, 2, 90, 3);  // smaller: only its top-left corner
    SpriteDocument doc;
    RecordingSink sink;
    EXPECT_EQ(ImportFrames(doc, Path("s"), 12, sink), 3);
    EXPECT_EQ(doc.header.width, 4);
    EXPECT_EQ(doc.header.height, 3);
    EXPECT_EQ(doc.header.frameCount, 12);
    ASSERT_EQ(doc.frames.bytes.size(), 4u * 3 * 12);
    EXPECT_EQ(Frame(doc, 0), (std::vector<std::uint8_t>{10, 11, 12, 13, 11, 12, 13, 14, 12, 13, 14, 15}));
    EXPECT_EQ(Frame(doc, 1), (std::vector<std::uint8_t>{50, 51, 52, 53, 51, 52, 53, 54, 52, 53, 54, 55}));
    EXPECT_EQ(Frame(doc, 4), (std::vector<std::uint8_t>{90, 91, 0, 0, 91, 92, 0, 0, 0, 0, 0, 0}));
    for (int k : {2, 3, 5, 11}) EXPECT_EQ(Frame(doc, k), std::vector<std::uint8_t>(12, 0));
    // The palette comes from the first file, entry 0 included.
    EXPECT_EQ(doc.palette, Colours(1));
    EXPECT_TRUE(doc.paletteValid);
    EXPECT_TRUE(sink.messages.empty());
}

// The bytes of a BMP file with a 40-byte header, bits per pixel and compression as given, a
// 256-entry colour table for 8 bits, and data as given.
Bytes RawBmp(std::int32_t w, std::int32_t h, std::uint16_t bits, std::uint32_t compression,
             const std::vector<std::uint8_t>& data) {
    const std::uint32_t table = bits == 8 ? 1024 : 0;
    Bytes b(54 + table, 0);
    const auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, std::uint32_t(b.size() + data.size()));
    put32(10, 54 + table);
    put32(14, 40);
    put32(18, std::uint32_t(w));
    put32(22, std::uint32_t(h));
    b[26] = 1;
    b[28] = std::uint8_t(bits);
    put32(30, compression);
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

TEST_F(Exchange, EveryByteNoFileWritesIsZero) {
    // Frame 1 full, frame 2 from a 24-bit file, frame 3 RLE8 with a move over pixels it skips,
    // frame 4 from a smaller file, frame 5 without a file.
    WriteBmp("m_f1.bmp", 4, 3, 10, 1);
    WriteWholeFile(Path("m_f2.bmp"), RawBmp(4, 3, 24, 0, std::vector<std::uint8_t>(3 * 12, 0xEE)));
    WriteWholeFile(Path("m_f3.bmp"), RawBmp(4, 3, 8, 1, {2, 5, 0, 2, 1, 1, 1, 7, 0, 1}));
    WriteBmp("m_f4.bmp", 2, 1, 90, 1);
    for (const bool fresh : {true, false}) {
        SCOPED_TRACE(fresh ? "new document" : "open document");
        SpriteDocument doc;
        if (!fresh) {
            InitHeader(doc, 4, 3, 5);
            doc.frames.bytes.assign(60, 0x33);
            doc.paletteValid = true;
        }
        RecordingSink sink;
        EXPECT_EQ(ImportFrames(doc, Path("m"), 5, sink), 4);
        EXPECT_EQ(sink.messages, std::vector<std::string>{"Only bmp of 256 colors can be used !!!"});
        const std::uint8_t old = fresh ? 0 : 0x33;  // what the files leave of an open document
        EXPECT_EQ(Frame(doc, 0), (std::vector<std::uint8_t>{10, 11, 12, 13, 11, 12, 13, 14, 12, 13, 14, 15}));
        EXPECT_EQ(Frame(doc, 1), std::vector<std::uint8_t>(12, old));
        EXPECT_EQ(Frame(doc, 2), (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 0, 7, 5, 5, 0, 0}));
        EXPECT_EQ(Frame(doc, 3), (std::vector<std::uint8_t>{90, 91, old, old, old, old, old, old, old, old, old, old}));
        EXPECT_EQ(Frame(doc, 4), std::vector<std::uint8_t>(12, old));
    }
}

TEST_F(Exchange, ADamagedMemberKeepsWhatCameBefore) {
    WriteBmp("d_f1.bmp", 3, 2, 10, 1);
    WriteWholeFile(Path("d_f2.bmp"), Bytes{'B', 'M', 0, 0});
    WriteBmp("d_f3.bmp", 3, 2, 20, 1);
    SpriteDocument doc;
    RecordingSink sink;
    EXPECT_THROW(ImportFrames(doc, Path("d"), 4, sink), PlatformError);
    EXPECT_EQ(doc.header.frameCount, 4);
    ASSERT_EQ(doc.frames.bytes.size(), 24u);
    EXPECT_EQ(Frame(doc, 0), (std::vector<std::uint8_t>{10, 11, 12, 11, 12, 13}));
    for (int k : {1, 2, 3}) EXPECT_EQ(Frame(doc, k), std::vector<std::uint8_t>(6, 0));

    // A damaged first member leaves the document empty.
    fs::remove(dir_ / "d_f1.bmp");
    SpriteDocument empty;
    EXPECT_THROW(ImportFrames(empty, Path("d"), 4, sink), PlatformError);
    EXPECT_EQ(empty.header.width, 0);
    EXPECT_TRUE(empty.frames.bytes.empty());
}

TEST_F(Exchange, PaletteIsTakenOnlyWhileNotValid) {
    WriteBmp("p_f1.bmp", 3, 3, 1, 7);
    SpriteDocument loaded = testing::MakeSampleSprite(3, 3, 1);
    loaded.paletteValid = true;
    const zra::Palette before = loaded.palette;
    RecordingSink sink;
    ImportFrames(loaded, Path("p"), 1, sink);
    EXPECT_EQ(loaded.palette, before);

    InitHeader(loaded, 3, 3, 1);
    ImportFrames(loaded, Path("p"), 1, sink);
    EXPECT_EQ(loaded.palette, Colours(7));
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(Exchange, CountsOfZeroOrLessDoNothing) {
    WriteBmp("z_f1.bmp", 3, 3, 1);
    SpriteDocument doc;
    RecordingSink sink;
    EXPECT_EQ(ImportFrames(doc, Path("z"), 0, sink), 0);
    EXPECT_EQ(ImportFrames(doc, Path("z"), -4, sink), 0);
    EXPECT_EQ(doc.header.width, 0);
    ExportFrames(doc, Path("none"), 0);
    EXPECT_FALSE(FileExists(Path("none_f1.bmp")));
}

TEST_F(Exchange, FramesOutsideTheBufferAreRefused) {
    SpriteDocument doc = testing::MakeSampleSprite(3, 3, 2);
    WriteBmp("o_f3.bmp", 3, 3, 1);
    RecordingSink sink;
    EXPECT_THROW(ImportFrames(doc, Path("o"), 3, sink), PlatformError);
    EXPECT_THROW(ExportFrames(doc, Path("o"), 3), PlatformError);
    EXPECT_TRUE(FileExists(Path("o_f2.bmp")));  // the frames that exist were written first
}

}  // namespace
}  // namespace zra
