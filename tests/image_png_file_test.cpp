/*
 * Tests PNG writing and reading. SavePngRows writes, and BuildPngFile builds in memory, an 8-bit
 * indexed file with a 256-entry palette and index 0 transparent; the tests split the bytes with
 * PngChunks and inflate the image data to check header, palette, transparency and rows.
 * LoadPngBytes and LoadPngFile return a Bitmap8 holding indices and palette for indexed files at
 * depths 1, 2, 4 and 8, interlaced or not. For other colour types they return only size and depth.
 * The reader tests build files with PngPicture and then damage chunks, cut the file or enlarge the
 * header, expecting a PlatformError whose text starts with the file's name and a bitmap left with
 * no picture.
 */
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "image/bitmap.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "image/png_file.h"
#include "support/png_bytes.h"
#include "support/temp_dir.h"

namespace zra {
namespace {

namespace fs = std::filesystem;
using testing::PngChunk;
using testing::PngChunks;
using testing::PngFile;
using testing::PngPicture;

BitmapPalette Colours(std::uint32_t seed) {
    BitmapPalette p{};
    // Each seed gives its own 256-entry palette from a multiplicative hash masked to 24 bits; for
    // example, entry 0 is the seed itself.
    for (std::uint32_t k = 0; k < 256; ++k) p[k] = (k * 2654435761u * seed + seed) & 0xFFFFFF;
    return p;
}

// A picture of every index 0 .. 255 in turn, shifted on each row so columns differ too.
std::vector<std::uint8_t> Indices(std::int32_t w, std::int32_t h) {
    std::vector<std::uint8_t> p(std::size_t(w) * std::size_t(h));
    // Row y adds 3 * y to 7 * i, truncated to a byte: at width 5, pixel 5 (row 1) is 35 + 3 = 38.
    for (std::size_t i = 0; i < p.size(); ++i) p[i] = std::uint8_t(i * 7 + i / std::size_t(w) * 3);
    return p;
}

// An indexed picture of `bits` bits per pixel whose indices use every value the depth allows.
PngPicture Indexed(std::int32_t w, std::int32_t h, int bits, bool interlaced, std::size_t entries = 0) {
    PngPicture p;
    p.width = w;
    p.height = h;
    p.bits = bits;
    p.interlaced = interlaced;
    // A depth of `bits` allows 2^bits index values: 2 at 1 bit, 256 at 8.
    const std::uint32_t values = 1u << bits;
    const BitmapPalette colours = Colours(std::uint32_t(bits));
    // The palette takes `entries` colours when given, else one per index value, seeded by the
    // depth.
    p.palette.assign(colours.begin(), colours.begin() + std::ptrdiff_t(entries ? entries : values));
    // (5 * i + row) mod values reaches every allowed value and shifts from row to row.
    for (std::int32_t i = 0; i < w * h; ++i) p.samples.push_back(std::uint16_t((std::uint32_t(i) * 5 + std::uint32_t(i / w)) % values));
    return p;
}

// Only a PlatformError is turned into its text. A load that succeeds returns "loaded", and any
// other exception escapes and fails the test.
std::string LoadError(const std::vector<std::uint8_t>& file, Bitmap8& into) {
    try {
        LoadPngBytes(file, "dir/x.png", into);
    } catch (const PlatformError& e) {
        return e.what();
    }
    return "loaded";
}

// Loads into a fresh, empty bitmap.
std::string LoadError(const std::vector<std::uint8_t>& file) {
    Bitmap8 b;
    return LoadError(file, b);
}

class PngFiles : public testing::TempDirTest {};

TEST_F(PngFiles, WrittenFilesAreEightBitIndexedWithIndexZeroTransparent) {
    // The rows are checked inflated from the file's own bytes, for small pictures and a wide one.
    for (const auto& [w, h] : std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 1}, {5, 3}, {16, 2}, {3000, 2}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        const std::vector<std::uint8_t> pixels = Indices(w, h);
        SavePngRows(pixels, w, h, Colours(3), Path("w.png"));
        const Bytes file = ReadWholeFile(Path("w.png"));
        EXPECT_TRUE(IsPngData(file));
        EXPECT_EQ(BuildPngFile(pixels, w, h, Colours(3)), file);  // the same bytes in memory
        const std::vector<PngChunk> chunks = PngChunks(file);
        std::vector<std::string> order;
        std::vector<std::uint8_t> zlib;
        for (const PngChunk& c : chunks) {
            EXPECT_TRUE(c.crcGood) << c.type;
            // Consecutive chunks of one type are listed once, so the image data may be spread over
            // several IDAT chunks.
            if (order.empty() || order.back() != c.type) order.push_back(c.type);
            // The IDAT payloads join into one zlib stream, inflated below.
            if (c.type == "IDAT") zlib.insert(zlib.end(), c.data.begin(), c.data.end());
        }
        EXPECT_EQ(order, (std::vector<std::string>{"IHDR", "PLTE", "tRNS", "IDAT", "IEND"}));
        ASSERT_GE(chunks.size(), 4u);
        // width, height, bit depth 8, colour type 3, deflate, adaptive filters, not interlaced
        EXPECT_EQ(chunks[0].data, testing::PngHeader(std::uint32_t(w), std::uint32_t(h), 8, 3));
        // PLTE holds red, green, blue per entry; the palette's low byte is written first, as red.
        std::vector<std::uint8_t> plte;
        for (std::uint32_t c : Colours(3)) plte.insert(plte.end(), {std::uint8_t(c), std::uint8_t(c >> 8), std::uint8_t(c >> 16)});
        EXPECT_EQ(chunks[1].data, plte);  // 256 entries
        // Index 0 fully transparent; entries the chunk leaves out are opaque.
        ASSERT_FALSE(chunks[2].data.empty());
        EXPECT_EQ(chunks[2].data[0], 0);
        for (std::size_t k = 1; k < chunks[2].data.size(); ++k) EXPECT_EQ(chunks[2].data[k], 255) << k;

        // Each expected row is a filter byte of 0 (no filter) followed by the row's w indices, so
        // a 5 x 3 picture inflates to 3 x 6 = 18 bytes.
        std::vector<std::uint8_t> rows;
        for (std::int32_t y = 0; y < h; ++y) {
            rows.push_back(0);
            rows.insert(rows.end(), pixels.begin() + std::ptrdiff_t(y) * w, pixels.begin() + std::ptrdiff_t(y + 1) * w);
        }
        EXPECT_EQ(testing::Inflate(zlib), rows);
    }
}

TEST_F(PngFiles, WriteThenReadGivesEveryIndexAndColourBack) {
    std::vector<std::pair<std::int32_t, std::int32_t>> sizes;
    // Widths 1 to 17 meet heights 1, 2 and 9, plus one 3000 x 3. Each width seeds its own palette,
    // so a palette from another size would not match.
    for (std::int32_t w = 1; w <= 17; ++w) {
        for (std::int32_t h : {1, 2, 9}) sizes.emplace_back(w, h);
    }
    sizes.emplace_back(3000, 3);
    for (const auto& [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        const std::vector<std::uint8_t> pixels = Indices(w, h);
        SavePngRows(pixels, w, h, Colours(std::uint32_t(w)), Path("r.png"));
        const Bitmap8 b = LoadPngFile(Path("r.png"));
        ASSERT_TRUE(b.is8Bit());
        EXPECT_EQ(b.bitsPerPixel(), 8);
        EXPECT_EQ(b.width(), w);
        EXPECT_EQ(b.height(), h);
        EXPECT_TRUE(std::equal(b.pixels().begin(), b.pixels().end(), pixels.begin(), pixels.end()));
        BitmapPalette colours{};
        // GetPalette returns how many entries were read, here the writer's full 256.
        EXPECT_EQ(b.GetPalette(colours), 256);
        EXPECT_EQ(colours, Colours(std::uint32_t(w)));
    }
}

TEST_F(PngFiles, PicturesThatCannotBeWrittenLeaveNoFile) {
    const std::vector<std::uint8_t> pixels(12, 1);
    struct Case {
        std::int32_t w, h;
        std::size_t given;
        std::string error;
    };
    for (const Case& c : {Case{0, 3, 12, "An empty picture cannot be saved as PNG"},
                          Case{4, 0, 12, "An empty picture cannot be saved as PNG"},
                          Case{-4, 3, 12, "An empty picture cannot be saved as PNG"},
                          Case{4, 3, 11, "A picture of 4 x 3 pixels is missing pixels"}}) {
        SCOPED_TRACE(c.error);
        try {
            // The last case passes 11 of the 12 pixels. A call that returns is reported as a
            // failure.
            SavePngRows(std::span(pixels).first(c.given), c.w, c.h, Colours(1), Path("no.png"));
            ADD_FAILURE() << "written";
        } catch (const PlatformError& e) {
            // Refused before a byte is written, naming the file.
            EXPECT_EQ(std::string(e.what()), Path("no.png") + ": " + c.error);
        }
        EXPECT_FALSE(fs::exists(Path("no.png")));
    }
}

TEST(PngReader, EveryIndexedDepthInterlacedOrNot) {
    // Widths 1 to 9 end rows inside a byte at every depth; heights 1 to 9 leave some Adam7 passes
    // empty and fill all of them.
    for (const int bits : {1, 2, 4, 8}) {
        for (const bool interlaced : {false, true}) {
            for (std::int32_t w = 1; w <= 9; ++w) {
                for (std::int32_t h : {1, 2, 5, 9}) {
                    SCOPED_TRACE(std::to_string(bits) + " bits, " + (interlaced ? "interlaced, " : "") +
                                 std::to_string(w) + " x " + std::to_string(h));
                    const PngPicture p = Indexed(w, h, bits, interlaced);
                    const Bitmap8 b = LoadPngBytes(p.Build(), "x.png");
                    ASSERT_TRUE(b.is8Bit());
                    // bitsPerPixel keeps the file's depth while pixels holds one index per byte,
                    // so a 9-wide row at 1 bit comes back as 9 bytes.
                    EXPECT_EQ(b.bitsPerPixel(), bits);
                    EXPECT_EQ(b.width(), w);
                    EXPECT_EQ(b.height(), h);
                    // The 16-bit samples narrow to the bytes the reader should hold.
                    const std::vector<std::uint8_t> expected(p.samples.begin(), p.samples.end());
                    EXPECT_TRUE(std::equal(b.pixels().begin(), b.pixels().end(), expected.begin(), expected.end()));
                    BitmapPalette colours{};
                    EXPECT_EQ(b.GetPalette(colours), int(p.palette.size()));
                    EXPECT_TRUE(std::equal(p.palette.begin(), p.palette.end(), colours.begin()));
                    // Entries past those in PLTE read back as 0.
                    for (std::size_t k = p.palette.size(); k < 256; ++k) EXPECT_EQ(colours[k], 0u) << k;
                }
            }
        }
    }
}

TEST(PngReader, PaletteKeepsTheCountOfItsPlteChunk) {
    // GetPalette gives the number of PLTE entries, not 256.
    for (const std::size_t entries : {1u, 17u, 255u, 256u}) {
        const Bitmap8 b = LoadPngBytes(Indexed(4, 2, 8, false, entries).Build(), "x.png");
        BitmapPalette colours{};
        EXPECT_EQ(b.GetPalette(colours), int(entries));
    }
}

TEST(PngReader, OtherColourTypesLoadWithTheirSizeOnly) {
    struct Case {
        int colourType, bits, bitsPerPixel;
    };
    // Colour types 0 grey, 2 RGB, 4 grey with alpha and 6 RGBA carry 1, 3, 2 and 4 samples per
    // pixel. bitsPerPixel is samples times depth; for example, RGB at 16 bits is 48.
    for (const Case& c : {Case{0, 8, 8}, Case{0, 1, 1}, Case{2, 8, 24}, Case{2, 16, 48}, Case{4, 8, 16},
                          Case{6, 8, 32}}) {
        SCOPED_TRACE(std::to_string(c.colourType) + "/" + std::to_string(c.bits));
        PngPicture p;
        p.width = 5;
        p.height = 3;
        p.bits = c.bits;
        p.colourType = c.colourType;
        // bitsPerPixel / bits samples per pixel, for all 15 pixels of 5 x 3.
        p.samples.assign(std::size_t(c.bitsPerPixel / c.bits) * 15, 1);
        // Loading must replace this bitmap's size and drop its pixels and palette.
        Bitmap8 b(20, 20);  // a bitmap that held a picture before
        LoadPngBytes(p.Build(), "x.png", b);
        EXPECT_FALSE(b.is8Bit());
        EXPECT_EQ(b.width(), 5);
        EXPECT_EQ(b.height(), 3);
        EXPECT_EQ(b.bitsPerPixel(), c.bitsPerPixel);
        EXPECT_TRUE(b.pixels().empty());
        BitmapPalette colours{};
        EXPECT_EQ(b.GetPalette(colours), 0);
    }
}

TEST(PngReader, DamagedFilesNameTheFileAndLeaveNoPicture) {
    const PngPicture good = Indexed(6, 4, 8, false);
    const std::vector<PngChunk> chunks = good.Chunks();  // IHDR, PLTE, IDAT, IEND
    const auto with = [&](const std::function<void(std::vector<PngChunk>&)>& change) {
        std::vector<PngChunk> c = chunks;
        change(c);
        return PngFile(c);
    };
    // Only the IHDR data is rebuilt, keeping the chunk's CRC flag, so just the field values are
    // wrong.
    const auto header = [&](std::uint32_t w, std::uint32_t h, int bits, int type, bool interlaced = false) {
        return with([=](std::vector<PngChunk>& c) { c[0].data = testing::PngHeader(w, h, bits, type, interlaced); });
    };
    const std::vector<std::uint8_t> goodFile = good.Build();
    // Four rows of 7 bytes for the 6 x 4 picture: a filter byte 0 and six index 0s each.
    const std::vector<std::uint8_t> rows(4 * 7, 0);
    // An RGB picture of 5 x 2, its chunks changed, or its rows replaced when given.
    const std::vector<std::uint8_t> rgbRows(2 * 16, 0);
    const auto rgb = [&](std::span<const std::uint8_t> replaced, const std::function<void(std::vector<PngChunk>&)>& change) {
        PngPicture p;
        p.width = 5;
        p.height = 2;
        p.colourType = 2;
        p.samples.assign(30, 7);
        std::vector<PngChunk> c = p.Chunks();  // IHDR, IDAT, IEND
        // An empty span keeps the IDAT that PngPicture built; a given span is deflated in its
        // place.
        if (!replaced.empty()) c[1].data = testing::Deflate(replaced);
        change(c);
        return PngFile(c);
    };
    struct Case {
        std::string name;
        std::vector<std::uint8_t> file;
    };
    // "IHDR cut" keeps 20 bytes: the 8-byte signature, IHDR's length and type, and 4 of its 13
    // data bytes. IHDR data byte 12 is the interlace method. 0x80000000 is one past the largest
    // int32. Each too-few-rows case keeps only one row.
    const std::vector<Case> cases = {
        {"empty", {}},
        {"not a PNG", {'B', 'M', 1, 2, 3, 4, 5, 6, 7, 8}},
        {"signature only", PngFile({})},
        {"IHDR cut", std::vector<std::uint8_t>(goodFile.begin(), goodFile.begin() + 20)},
        {"IHDR CRC wrong", with([](auto& c) { c[0].crcGood = false; })},
        {"PLTE CRC wrong", with([](auto& c) { c[1].crcGood = false; })},
        {"IHDR too short", with([](auto& c) { c[0].data.resize(12); })},
        {"PLTE first", with([](auto& c) { std::swap(c[0], c[1]); })},
        {"width 0", header(0, 4, 8, 3)},
        {"height past 2^31", header(6, 0x80000000u, 8, 3)},
        {"3 bits", header(6, 4, 3, 3)},
        {"16-bit indices", header(6, 4, 16, 3)},
        {"colour type 5", header(6, 4, 8, 5)},
        {"interlace method 2", with([](auto& c) { c[0].data[12] = 2; })},
        {"indexed without PLTE", with([](auto& c) { c.erase(c.begin() + 1); })},
        {"PLTE of 257 entries", with([](auto& c) { c[1].data.resize(257 * 3); })},
        {"PLTE not a multiple of 3", with([](auto& c) { c[1].data.resize(100); })},
        {"no IDAT", with([](auto& c) { c.erase(c.begin() + 2); })},
        {"IDAT not zlib", with([](auto& c) { c[2].data.assign(20, 0xEE); })},
        {"IDAT too few rows", with([&](auto& c) { c[2].data = testing::Deflate(std::span(rows).first(7)); })},
        {"unknown filter type", with([&](auto& c) {
             std::vector<std::uint8_t> r = rows;
             // Byte 7 is the second row's filter byte, after the first row's 1 + 6 bytes; 9 lies
             // outside PNG's filter types 0 to 4.
             r[7] = 9;
             c[2].data = testing::Deflate(r);
         })},
        {"IDAT cut", with([](auto& c) { c[2].data.resize(c[2].data.size() / 2); })},
        // Pictures that are not indexed are refused alike, though their pixels are not kept.
        {"RGB without IDAT", rgb({}, [](auto& c) { c.erase(c.begin() + 1); })},
        {"RGB IDAT not zlib", rgb({}, [](auto& c) { c[1].data.assign(20, 0xEE); })},
        {"RGB IDAT too few rows", rgb(std::span(rgbRows).first(16), [](auto&) {})},
        {"RGB IEND first", rgb({}, [](auto& c) { std::swap(c[1], c[2]); })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting at 30 x 30 shows that a failed load clears what the bitmap held.
        Bitmap8 b(30, 30);
        const std::string error = LoadError(c.file, b);
        // rfind at 0 tests only for a prefix: the text must begin with the name and a space.
        EXPECT_EQ(error.rfind("dir/x.png ", 0), 0u) << error;
        EXPECT_FALSE(b.is8Bit());
        EXPECT_TRUE(b.pixels().empty());
    }
}

TEST(PngReader, EveryCutOfAFileIsRefusedOrGivesThePicture) {
    // The reader may stop once it has the image data, before the last CRC; whatever it takes must
    // then be the whole picture, or for a picture it does not keep, the size of one whose data is
    // all there.
    PngPicture rgb;
    rgb.width = 9;
    rgb.height = 5;
    rgb.colourType = 2;
    for (int i = 0; i < 9 * 5 * 3; ++i) rgb.samples.push_back(std::uint16_t(i * 13 % 256));
    PngPicture interlacedRgb = rgb;
    interlacedRgb.interlaced = true;
    for (const PngPicture& p : {Indexed(23, 7, 4, false), Indexed(23, 7, 4, true), Indexed(9, 5, 8, true), rgb, interlacedRgb}) {
        SCOPED_TRACE(std::to_string(p.colourType) + (p.interlaced ? " interlaced" : ""));
        const std::vector<std::uint8_t> file = p.Build();
        const std::vector<std::uint8_t> expected(p.samples.begin(), p.samples.end());
        // IDAT is chunk 1 without PLTE and chunk 2 with it. Searching the file for its bytes finds
        // where its data ends, just before its CRC.
        const auto idat = PngChunks(file)[p.palette.empty() ? 1 : 2].data;
        const auto idatEnd = std::size_t(std::search(file.begin(), file.end(), idat.begin(), idat.end()) - file.begin()) + idat.size();
        // Every prefix is loaded, from the empty one to one byte short of the whole file.
        for (std::size_t n = 0; n < file.size(); ++n) {
            SCOPED_TRACE(n);
            const std::vector<std::uint8_t> cut(file.begin(), file.begin() + std::ptrdiff_t(n));
            try {
                const Bitmap8 b = LoadPngBytes(cut, "x.png");
                // A load may succeed only once the prefix holds all of IDAT's data, and it must
                // then give the full picture.
                EXPECT_GE(n, idatEnd);
                EXPECT_EQ(b.width(), p.width);
                EXPECT_EQ(b.height(), p.height);
                EXPECT_EQ(b.is8Bit(), p.colourType == 3);
                if (b.is8Bit()) {
                    EXPECT_TRUE(std::equal(b.pixels().begin(), b.pixels().end(), expected.begin(), expected.end()));
                }
            } catch (const PlatformError& e) {
                EXPECT_EQ(std::string(e.what()).rfind("x.png ", 0), 0u) << e.what();
            }
        }
    }
}

TEST(PngReader, ATinyFileClaimingAHugePictureIsRefusedBeforeAllocating) {
    // Each of these would need from about a gigabyte to many of them.
    struct Case {
        std::uint32_t w, h;
        int bits, colourType;
        std::string error;
    };
    // The two texts tell a header past the pixel limit apart from one within it whose data is too
    // short.
    const std::string damaged = "dir/x.png is damaged: its ";
    const std::string tooLarge = "dir/x.png is too large: ";
    // The limit is 2^30 = 1073741824 pixels. 30000 x 30000 = 900000000 and 65535 x 16384 =
    // 1073725440 fall under it and fail on data. 32768 x 32769 = 1073774592 passes it.
    const std::vector<Case> cases = {
        {30000, 30000, 8, 3, damaged + "30000 x 30000 pixels are more than its data can hold"},
        {65535, 16384, 1, 3, damaged + "65535 x 16384 pixels are more than its data can hold"},
        {100000, 100000, 8, 3, tooLarge + "100000 x 100000 pixels pass the limit of 1073741824 pixels"},
        // Exactly 2^30 pixels is within the limit; one row more is not.
        {32768, 32768, 8, 3, damaged + "32768 x 32768 pixels are more than its data can hold"},
        {32768, 32769, 8, 3, tooLarge + "32768 x 32769 pixels pass the limit of 1073741824 pixels"},
        {0x7FFFFFFF, 0x7FFFFFFF, 1, 3, tooLarge + "2147483647 x 2147483647 pixels pass the limit of 1073741824 pixels"},
        // The pixels of other colour types are not kept, but their data is read.
        {30000, 30000, 8, 2, damaged + "30000 x 30000 pixels are more than its data can hold"},
        {0x7FFFFFFF, 1, 16, 0, damaged + "2147483647 x 1 pixels are more than its data can hold"},
    };
    // The grey case is refused as damaged though its 2147483647 pixels pass the limit, so for
    // pictures whose pixels are not kept only the data check applies.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // Only IHDR changes: the PLTE, IDAT and IEND of a 2 x 2 one-bit picture stay, a few bytes
        // of data against so many pixels.
        std::vector<PngChunk> chunks = Indexed(2, 2, 1, false).Chunks();
        chunks[0].data = testing::PngHeader(c.w, c.h, c.bits, c.colourType);
        EXPECT_EQ(LoadError(PngFile(chunks)), c.error);
    }
}

TEST_F(PngFiles, AFileThatCannotBeReadIsNamed) {
    try {
        LoadPngFile(Path("missing.png"));
        ADD_FAILURE();
    } catch (const PlatformError& e) {
        // The missing file is reported with its path and the system's reason.
        EXPECT_EQ(std::string(e.what()), "Cannot open file " + Path("missing.png") + ": No such file or directory");
    }
}

}  // namespace
}  // namespace zra
