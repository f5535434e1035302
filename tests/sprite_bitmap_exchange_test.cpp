/*
 * Tests moving sprite frames to and from series of image files named prefix_fK.bmp or
 * prefix_fK.png, with K counting from 1. ExportFrames writes one member per frame. ImportFrames
 * reads the members that exist into a document, taking the size from the first member when the
 * document is empty and the palette only while paletteValid is false. It returns the number of
 * members found, sends unusable-member messages to a RecordingSink, and throws PlatformError at a
 * damaged member, keeping the frames read before it. Also covered: FrameFormatOf, the frame bounds
 * of SaveFrame and CopyBitmapToFrame, and exports cut short by signals.
 */
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "image/bitmap.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "sprite/bitmap_exchange.h"
#include "sprite/zra_file.h"
#include "image/png_file.h"
#include "platform/replacing_file.h"
#include "support/child_process.h"
#include "support/error_text.h"
#include "support/png_bytes.h"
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
        // Pixel values wrap modulo 256 through the uint8_t cast.
        Bitmap8 b(w, h);
        for (std::int32_t y = 0; y < h; ++y) {
            for (std::int32_t x = 0; x < w; ++x) b.row(y)[std::size_t(x)] = std::uint8_t(fill + x + y);
        }
        b.SetPalette(Colours(seed));
        SaveBmpFile(b, Path(name));
    }
    static BitmapPalette Colours(std::uint32_t seed) {
        BitmapPalette p{};
        // The seed changes the whole table, so a test can tell which file's palette the document
        // took.
        for (std::uint32_t k = 0; k < 256; ++k) p[k] = (k * 2654435761u * seed) & 0xFFFFFF;
        return p;
    }
    static std::vector<std::uint8_t> Frame(const SpriteDocument& doc, std::int32_t k) {
        // Frames lie one after another, width * height bytes each.
        const std::size_t n = std::size_t(doc.header.width) * std::size_t(doc.header.height);
        return {doc.frames.bytes.begin() + std::ptrdiff_t(n * std::size_t(k)),
                doc.frames.bytes.begin() + std::ptrdiff_t(n * std::size_t(k + 1))};
    }
    // A w x h PNG file: 8-bit indices fill + x + y with `entries` colours of Colours(seed), or
    // with entries 0 an RGB picture.
    void WritePng(const std::string& name, std::int32_t w, std::int32_t h, std::uint8_t fill, std::size_t entries = 256,
                  std::uint32_t seed = 1) const {
        testing::PngPicture p;
        p.width = w;
        p.height = h;
        // PNG colour type 3 is palette-indexed and 2 is RGB. An RGB sample gets the same value for
        // all three channels.
        p.colourType = entries ? 3 : 2;
        const BitmapPalette colours = Colours(seed);
        p.palette.assign(colours.begin(), colours.begin() + std::ptrdiff_t(entries));
        for (std::int32_t y = 0; y < h; ++y) {
            for (std::int32_t x = 0; x < w; ++x) {
                for (int c = 0; c < (entries ? 1 : 3); ++c) p.samples.push_back(std::uint8_t(fill + x + y));
            }
        }
        WriteWholeFile(Path(name), p.Build());
    }
    // The frame bytes a member written with this size and fill should give.
    static std::vector<std::uint8_t> Filled(std::int32_t w, std::int32_t h, std::uint8_t fill) {
        std::vector<std::uint8_t> out;
        for (std::int32_t y = 0; y < h; ++y) {
            for (std::int32_t x = 0; x < w; ++x) out.push_back(std::uint8_t(fill + x + y));
        }
        return out;
    }
};

// Full round trip over 12 frames: exactly act_f1 .. act_f12 are written. The export changes only
// palette entry 0, and clearing the frames then importing brings every index back.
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

// Import into an empty document: the size comes from the first member (4 x 3) and frameCount from
// the requested 12. The return is 3, one per member found. A larger member is cut to its top-left
// 4 x 3, a smaller one fills only its corner, and frames without a member stay 0.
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
    // 8-bit files get a 256-entry table of 4 bytes each, left all zero.
    const std::uint32_t table = bits == 8 ? 1024 : 0;
    Bytes b(54 + table, 0);
    const auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    // Standard BMP header fields: file size at 2, pixel data offset at 10, header size 40 at 14,
    // width at 18, height at 22, planes at 26, bits per pixel at 28, compression at 30.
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

// The 24-bit member is refused with one message but still counted, so 4 are returned. The RLE8
// member replaces its whole frame, skipped pixels included, while a refused, missing or smaller
// member leaves the open document's 0x33 bytes where it writes nothing.
TEST_F(Exchange, EveryByteNoFileWritesIsZero) {
    // Frame 1 full, frame 2 from a 24-bit file, frame 3 RLE8 with a move over pixels it skips,
    // frame 4 from a smaller file, frame 5 without a file.
    WriteBmp("m_f1.bmp", 4, 3, 10, 1);
    WriteWholeFile(Path("m_f2.bmp"), RawBmp(4, 3, 24, 0, std::vector<std::uint8_t>(3 * 12, 0xEE)));
    // RLE8, stored bottom-up: a run of 2 fives fills row 2 at x 0-1; escape 0, 2 moves right 1 and
    // up 1 to (3, 1); the literal 7 lands there; escape 0, 1 ends the bitmap.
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

// A damaged member throws and stops the import: frame 1 stays, and frames 2-4 are 0 although d_f3
// is a good file, because it is never reached. The header with 4 frames is already in place.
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

// A valid palette is kept. After InitHeader the file's palette is taken, so InitHeader leaves
// paletteValid false.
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

// A count of zero or less reads and writes nothing and leaves the header unset.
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

// The document has 2 frames, so member 3 is refused both ways. The export writes frames 1 and 2
// before throwing.
TEST_F(Exchange, FramesOutsideTheBufferAreRefused) {
    SpriteDocument doc = testing::MakeSampleSprite(3, 3, 2);
    WriteBmp("o_f3.bmp", 3, 3, 1);
    RecordingSink sink;
    EXPECT_THROW(ImportFrames(doc, Path("o"), 3, sink), PlatformError);
    EXPECT_THROW(ExportFrames(doc, Path("o"), 3), PlatformError);
    EXPECT_TRUE(FileExists(Path("o_f2.bmp")));  // the frames that exist were written first
}

// Only the last path component's extension counts, compared without regard to case; anything else,
// including no extension, is Bmp.
TEST(FrameFormat, PngForAPngExtensionInAnyCase) {
    for (const char* png : {"a.png", "dir/walk_f1.PNG", "x.Png", "dir.bmp/a.png", "a.bmp.png"}) {
        EXPECT_EQ(FrameFormatOf(png), FrameFormat::Png) << png;
    }
    for (const char* bmp : {"a.bmp", "a", "a.png.bmp", "dir.png/a", "dir.png/a.zra", "a.pngx", "a.pn", "png"}) {
        EXPECT_EQ(FrameFormatOf(bmp), FrameFormat::Bmp) << bmp;
    }
}

// PNG round trip for widths 1-17, heights 1 and 4, and 3000 x 2. Each member must start with an
// 8-bit palette header and a 768-byte PLTE (256 entries of 3 bytes), with tRNS making entry 0
// fully transparent.
TEST_F(Exchange, PngSeriesGivesEveryIndexAndThePaletteBack) {
    std::vector<std::pair<std::int32_t, std::int32_t>> sizes;
    for (std::int32_t w = 1; w <= 17; ++w) {
        for (std::int32_t h : {1, 4}) sizes.emplace_back(w, h);
    }
    sizes.emplace_back(3000, 2);
    for (const auto& [w, h] : sizes) {
        const std::string name = "p" + std::to_string(w) + "x" + std::to_string(h);
        SCOPED_TRACE(name);
        // Frames 37 indices apart; the wide one meets every index.
        SpriteDocument doc = testing::NumberedSprite(w, h, 3, 37);
        // The palette varies with the width, so every size checks a different table.
        doc.palette = Colours(std::uint32_t(w));
        ExportFrames(doc, Path(name), 3, FrameFormat::Png);
        // A PNG export writes no BMP and no member past frame 3.
        EXPECT_FALSE(FileExists(Path(name + "_f1.bmp")));
        EXPECT_FALSE(FileExists(Path(name + "_f4.png")));
        for (int k = 1; k <= 3; ++k) {
            const std::vector<testing::PngChunk> chunks = testing::PngChunks(ReadWholeFile(Path(name + "_f" + std::to_string(k) + ".png")));
            ASSERT_GE(chunks.size(), 4u);
            EXPECT_EQ(chunks[0].data, testing::PngHeader(std::uint32_t(w), std::uint32_t(h), 8, 3));
            EXPECT_EQ(chunks[1].type, "PLTE");
            EXPECT_EQ(chunks[1].data.size(), 768u);
            EXPECT_EQ(chunks[2].type, "tRNS");
            EXPECT_EQ(chunks[2].data.front(), 0);
        }

        SpriteDocument back;
        RecordingSink sink;
        EXPECT_EQ(ImportFrames(back, Path(name), 3, sink, FrameFormat::Png), 3);
        EXPECT_EQ(back.header.width, w);
        EXPECT_EQ(back.header.height, h);
        EXPECT_EQ(back.header.frameCount, 3);
        EXPECT_TRUE(back.frames.bytes == doc.frames.bytes);
        EXPECT_EQ(back.palette, doc.palette);
        EXPECT_TRUE(back.paletteValid);
        EXPECT_TRUE(sink.messages.empty());
    }

    // One frame alone.
    SpriteDocument doc = testing::NumberedSprite(5, 4, 3, 37);
    // SaveFrame writes frame 1 alone, and loading it gives that frame's indices back.
    SaveFrame(doc, 1, Path("one.png"), FrameFormat::Png);
    const Bitmap8 one = LoadPngFile(Path("one.png"));
    EXPECT_EQ(std::vector<std::uint8_t>(one.pixels().begin(), one.pixels().end()), Frame(doc, 1));
    // A frame the document does not have is refused, and nothing is written.
    for (const std::int32_t frame : {-1, 3}) {
        EXPECT_THROW(SaveFrame(doc, frame, Path("none.png"), FrameFormat::Png), PlatformError) << frame;
        RecordingSink sink;
        EXPECT_THROW(CopyBitmapToFrame(doc, frame, one, sink), PlatformError) << frame;
    }
    EXPECT_FALSE(FileExists(Path("none.png")));
}

// The RGB member is refused and, in a new document, also reported as having no palette. The
// 16-colour member's pixels are taken but not its short table. The palette comes from the first
// 256-entry member, f4, and is not replaced by f5. A document whose palette is already valid takes
// none and gets only the RGB message.
TEST_F(Exchange, PngMembersThatCannotBeUsedAreNamedAndTheSeriesGoesOn) {
    // 1: RGB; 2: 16 colours; 3: missing; 4 and 5: 256 colours each, of different tables.
    WritePng("s_f1.png", 4, 3, 10, 0);
    WritePng("s_f2.png", 4, 3, 20, 16, 2);
    WritePng("s_f4.png", 4, 3, 40, 256, 4);
    WritePng("s_f5.png", 4, 3, 50, 256, 5);
    const std::string name1 = Path("s_f1.png"), name2 = Path("s_f2.png");
    const std::string only256 = ": Only bmp of 256 colors can be used !!!";
    const std::string noPalette = ": Get BMP color palette failed !!!";
    for (const bool fresh : {true, false}) {
        SCOPED_TRACE(fresh ? "new document" : "open document");
        SpriteDocument doc;
        if (!fresh) {
            InitHeader(doc, 4, 3, 6);
            doc.frames.bytes.assign(72, 0x33);
            doc.palette = Colours(9);
            doc.paletteValid = true;
        }
        RecordingSink sink;
        EXPECT_EQ(ImportFrames(doc, Path("s"), 6, sink, FrameFormat::Png), 4);
        const std::uint8_t old = fresh ? 0 : 0x33;
        EXPECT_EQ(doc.header.width, 4);
        EXPECT_EQ(doc.header.frameCount, 6);
        EXPECT_EQ(Frame(doc, 0), std::vector<std::uint8_t>(12, old));
        EXPECT_EQ(Frame(doc, 1), Filled(4, 3, 20));
        EXPECT_EQ(Frame(doc, 2), std::vector<std::uint8_t>(12, old));
        EXPECT_EQ(Frame(doc, 3), Filled(4, 3, 40));
        EXPECT_EQ(Frame(doc, 4), Filled(4, 3, 50));
        EXPECT_EQ(Frame(doc, 5), std::vector<std::uint8_t>(12, old));
        if (fresh) {
            // Only a full table is taken, the first one met.
            EXPECT_EQ(sink.messages, (std::vector<std::string>{name1 + only256, name1 + noPalette, name2 + noPalette}));
            EXPECT_EQ(doc.palette, Colours(4));
        } else {
            EXPECT_EQ(sink.messages, std::vector<std::string>{name1 + only256});
            EXPECT_EQ(doc.palette, Colours(9));
        }
    }
}

TEST_F(Exchange, BmpAndPngSeriesTakeOnlyTheirOwnFiles) {
    WriteBmp("m_f1.bmp", 3, 2, 10);
    WriteBmp("m_f2.bmp", 3, 2, 20);
    WritePng("m_f1.png", 3, 2, 110);
    WritePng("m_f3.png", 3, 2, 130);
    // Members are found only as _fK.png in lower case, so m_f4.PNG is not read.
    WritePng("m_f4.PNG", 3, 2, 140);  // not named as the series names its members
    // Named .png.bmp, this is neither m_f5.bmp nor m_f5.png, so neither series reads it.
    WriteWholeFile(Path("m_f5.png.bmp"), Bytes{'B', 'M'});
    struct Case {
        FrameFormat format;
        std::vector<std::uint8_t> fills;  // of frames 1 .. 5, 0 for none
    };
    for (const Case& c : {Case{FrameFormat::Bmp, {10, 20, 0, 0, 0}}, Case{FrameFormat::Png, {110, 0, 130, 0, 0}}}) {
        SCOPED_TRACE(c.format == FrameFormat::Png ? "png" : "bmp");
        SpriteDocument doc;
        RecordingSink sink;
        // Each format counts only its own two members.
        EXPECT_EQ(ImportFrames(doc, Path("m"), 5, sink, c.format), 2);
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(Frame(doc, k), c.fills[std::size_t(k)] ? Filled(3, 2, c.fills[std::size_t(k)]) : std::vector<std::uint8_t>(6, 0))
                << k;
        }
        EXPECT_TRUE(sink.messages.empty());
    }

    // Writing one kind leaves the other's files as they were.
    const Bytes bmp1 = ReadWholeFile(Path("m_f1.bmp")), bmp2 = ReadWholeFile(Path("m_f2.bmp"));
    SpriteDocument doc = testing::MakeSampleSprite(3, 2, 2);
    // Exporting one format rewrites only that format's members.
    ExportFrames(doc, Path("m"), 2, FrameFormat::Png);
    EXPECT_EQ(ReadWholeFile(Path("m_f1.bmp")), bmp1);
    EXPECT_EQ(ReadWholeFile(Path("m_f2.bmp")), bmp2);
    const Bytes png1 = ReadWholeFile(Path("m_f1.png")), png3 = ReadWholeFile(Path("m_f3.png"));
    ExportFrames(doc, Path("m"), 2, FrameFormat::Bmp);
    EXPECT_NE(ReadWholeFile(Path("m_f1.bmp")), bmp1);
    EXPECT_EQ(ReadWholeFile(Path("m_f1.png")), png1);
    EXPECT_EQ(ReadWholeFile(Path("m_f3.png")), png3);
}

// A PNG cut in half throws an error whose text starts with the member's path and "is damaged".
// Frame 1 stays, while frames 2 and 3 stay 0 because d_f3 is never read.
TEST_F(Exchange, ADamagedPngMemberIsNamedAndWhatCameBeforeStays) {
    WritePng("d_f1.png", 3, 2, 10);
    WritePng("d_f2.png", 3, 2, 20);
    WritePng("d_f3.png", 3, 2, 30);
    Bytes cut = ReadWholeFile(Path("d_f2.png"));
    cut.resize(cut.size() / 2);
    WriteWholeFile(Path("d_f2.png"), cut);
    SpriteDocument doc;
    RecordingSink sink;
    try {
        ImportFrames(doc, Path("d"), 3, sink, FrameFormat::Png);
        ADD_FAILURE() << "imported";
    } catch (const PlatformError& e) {
        EXPECT_EQ(std::string(e.what()).rfind(Path("d_f2.png") + " is damaged", 0), 0u) << e.what();
    }
    EXPECT_EQ(doc.header.frameCount, 3);
    EXPECT_EQ(Frame(doc, 0), Filled(3, 2, 10));
    EXPECT_EQ(Frame(doc, 1), std::vector<std::uint8_t>(6, 0));
    EXPECT_EQ(Frame(doc, 2), std::vector<std::uint8_t>(6, 0));
}

// A forked child exports in an endless loop. The parent waits for the pipe byte, so the signal
// arrives only once exporting has begun, then waits run * 15 ms and sends SIGTERM, SIGINT and
// SIGHUP in turn. Each run must end with 128 plus the signal number and leave only walk_f files in
// out.
TEST_F(Exchange, SignalsDuringAnExportLeaveNoTemporary) {
    // Small frames exported over and over: the signal comes at another moment of the export each
    // time, with unnamed temporaries and with named ones.
    constexpr std::int32_t kFrames = 64;
    const SpriteDocument sample = testing::MakeSampleSprite(9, 7, kFrames);
    const int signals[] = {SIGTERM, SIGINT, SIGHUP};
    for (const bool unnamed : {true, false}) {
        for (int run = 0; run < 20; ++run) {
            SCOPED_TRACE(std::string(unnamed ? "unnamed" : "named") + " run " + std::to_string(run));
            fs::create_directory(dir_ / "out");
            int ready[2];
            ASSERT_EQ(::pipe(ready), 0);
            const pid_t pid = ::fork();
            if (pid == 0) {
                testing::ResetTestSignals();
                ::close(ready[0]);
                UseUnnamedTemporaries(unnamed);
                SpriteDocument doc = sample;
                const char byte = 1;
                // This byte tells the parent the export loop is about to start.
                [[maybe_unused]] const auto sent = ::write(ready[1], &byte, 1);
                try {
                    // The loop ends only by the signal; an exception exits with 3, which fails the
                    // status check.
                    for (;;) ExportFrames(doc, Path("out/walk"), kFrames);
                } catch (...) {
                    ::_exit(3);
                }
            }
            ::close(ready[1]);
            char byte = 0;
            ASSERT_EQ(::read(ready[0], &byte, 1), 1);
            ::close(ready[0]);
            // The child exports over and over; each run the signal comes 15 ms later.
            ::usleep(static_cast<useconds_t>(run * 15000));
            const int signal = signals[run % 3];
            ::kill(pid, signal);
            EXPECT_EQ(testing::WaitForChild(pid), 128 + signal);
            for (const auto& e : fs::directory_iterator(dir_ / "out")) {
                const std::string name = e.path().filename().string();
                EXPECT_EQ(name.rfind("walk_f", 0), 0u) << name;
            }
            fs::remove_all(dir_ / "out");
        }
    }
}

// Frames of height 0 cannot be written in either format. The error names the first member, and the
// directory stays empty.
TEST_F(Exchange, FramesThatCannotBeWrittenNameTheirFile) {
    SpriteDocument doc;
    InitHeader(doc, 4, 0, 2);
    EXPECT_EQ(testing::ErrorText([&] { ExportFrames(doc, Path("flat"), 2); }),
              Path("flat_f1.bmp") + ": An empty bitmap cannot be saved as BMP");
    EXPECT_EQ(testing::ErrorText([&] { ExportFrames(doc, Path("flat"), 2, FrameFormat::Png); }),
              Path("flat_f1.png") + ": An empty picture cannot be saved as PNG");
    EXPECT_TRUE(fs::is_empty(dir_));
}

}  // namespace
}  // namespace zra
