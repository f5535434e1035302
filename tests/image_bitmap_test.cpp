/*
 * Tests the 8-bit bitmap and its BMP reader and writer. BmpFile assembles a BMP byte image field
 * by field, so one test can change a single header value, table length or pixel offset and keep
 * the rest valid. Stored lays out rows the way an uncompressed file does. RowsOf reads a decoded
 * bitmap back as plain rows. LoadError turns a refused load into its message text. Tests save and
 * load through files in a per-test folder, compare the exact bytes the writer emits, and run
 * tables of header kinds, RLE8 code streams, other bit depths and refused files through
 * LoadBmpBytes.
 */
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "image/bitmap.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "support/temp_dir.h"

namespace zra {
namespace {

namespace fs = std::filesystem;
using Rows = std::vector<Bytes>;  // top row first

// Appends the low 16 bits, low byte first, and silently drops higher bits; for example 0x12345
// appends 0x45 then 0x23.
void Put16(Bytes& out, std::uint32_t v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}

// Two little-endian halves, low half first, so 1086 (0x43E) becomes 3E 04 00 00, as in the
// expected header further down.
void Put32(Bytes& out, std::uint32_t v) {
    Put16(out, v);
    Put16(out, v >> 16);
}

// Gives each index its own colour with a zero top byte: low byte k, middle byte 255 - k, high byte
// k * 7 cut to 8 bits. For example k = 1 gives 0x07FE01. The low byte alone keeps all 256 entries
// distinct, and the free top byte lets tests OR in a flags value and check whether it survives.
std::uint32_t Color(std::uint32_t k) { return k | (255 - k) << 8 | (k * 7 & 0xFF) << 16; }

// The fields of a BMP file to build; the defaults make a valid 3 x 2 8-bit file once pixels are
// given. The pixel offset defaults to just after the colour table.
struct BmpFile {
    // 12 selects the short core layout in Build. Any other value writes the longer field set and
    // then resizes the header to exactly this many bytes, so 124 adds zero bytes and 20 cuts
    // fields off.
    std::uint32_t headerSize = 40;
    std::int32_t width = 3;
    // A negative height is how the tests ask for a top-down file.
    std::int32_t height = 2;
    std::uint32_t planes = 1;
    std::uint32_t bits = 8;
    std::uint32_t compression = 0;
    std::uint32_t colorsUsed = 0;
    // Each entry is written as three bytes, plus its top byte as a fourth for non-core headers, so
    // resizing this vector changes how many entries the file actually contains.
    std::vector<std::uint32_t> colors = Palette256();
    // Copied verbatim after the table; its size also fills the image-size field of non-core
    // headers.
    Bytes pixels;
    // Only the offset field changes; the bytes themselves are not moved. Tests that set it cut or
    // pad the built file themselves.
    std::optional<std::uint32_t> pixelOffset;

    static std::vector<std::uint32_t> Palette256() {
        std::vector<std::uint32_t> c(256);
        for (std::uint32_t k = 0; k < 256; ++k) c[k] = Color(k);
        return c;
    }

    // Writes the 14-byte file header with placeholders, then the info header, the table and the
    // pixels, and finally patches the file size and pixel offset once both are known.
    Bytes Build() const {
        const bool core = headerSize == 12;
        Bytes out = {'B', 'M'};
        // Three placeholder words: file size, a reserved word, and the pixel offset; the first and
        // last are overwritten by the loop at the end.
        Put32(out, 0);
        Put32(out, 0);
        Put32(out, 0);
        Put32(out, headerSize);
        // The core header has 16-bit width, height, planes and bits and no compression or
        // colour-count fields, which makes it 12 bytes.
        if (core) {
            Put16(out, std::uint32_t(width));
            Put16(out, std::uint32_t(height));
            Put16(out, planes);
            Put16(out, bits);
        } else {
            Put32(out, std::uint32_t(width));
            Put32(out, std::uint32_t(height));
            Put16(out, planes);
            Put16(out, bits);
            Put32(out, compression);
            Put32(out, std::uint32_t(pixels.size()));
            Put32(out, 2835);
            Put32(out, 2835);
            Put32(out, colorsUsed);
            Put32(out, 0);
            // With the default 40 this is a no-op; 124 pads 84 zero bytes, and 20 truncates the
            // 40-byte field set to 20 bytes.
            out.resize(14 + headerSize);
        }
        for (std::uint32_t c : colors) {
            // Bytes go out highest first: c >> 16, then c >> 8, then c.
            out.insert(out.end(), {std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c)});
            // Only non-core tables have a fourth byte per entry, which is where the flags byte
            // tested later is written.
            if (!core) out.push_back(std::uint8_t(c >> 24));
        }
        // Computed before the pixels are appended, so the default offset points just past the
        // colour table.
        const std::uint32_t offset = pixelOffset.value_or(std::uint32_t(out.size()));
        out.insert(out.end(), pixels.begin(), pixels.end());
        // Little-endian patch of bytes 2 to 5, the file size, and bytes 10 to 13, the pixel
        // offset.
        for (int i = 0; i < 4; ++i) {
            out[2 + i] = std::uint8_t(out.size() >> (8 * i));
            out[10 + i] = std::uint8_t(offset >> (8 * i));
        }
        return out;
    }
};

// Rows as an uncompressed file stores them: padded to 4 bytes, bottom row first unless topDown.
Bytes Stored(const Rows& rows, bool topDown = false) {
    Bytes out;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Bottom-up order reverses the rows; with kImage3x2 this yields 4 5 6 0 1 2 3 0, the same
        // pixel bytes the writer test expects.
        const Bytes& r = rows[topDown ? i : rows.size() - 1 - i];
        out.insert(out.end(), r.begin(), r.end());
        // Rounds up to a multiple of 4 after each row, so a 3-byte row takes 4 bytes and a 4-byte
        // row gets no padding.
        out.resize((out.size() + 3) / 4 * 4);
    }
    return out;
}

// Copies rows in index order, so row 0 is the top row whatever the file's storage order was.
Rows RowsOf(const Bitmap8& b) {
    Rows rows;
    for (std::int32_t y = 0; y < b.height(); ++y) rows.emplace_back(b.row(y).begin(), b.row(y).end());
    return rows;
}

const Rows kImage3x2 = {{1, 2, 3}, {4, 5, 6}};

// A valid uncompressed 3 x 2 file with 8 pixel bytes and a 256-entry table.
BmpFile Plain3x2() {
    BmpFile f;
    f.pixels = Stored(kImage3x2);
    return f;
}

// Keeps the 256-entry table and marks the data as RLE8 (compression 1), so the codes are the
// entire pixel data.
BmpFile Rle(std::int32_t width, std::int32_t height, Bytes codes) {
    BmpFile f;
    f.width = width;
    f.height = height;
    f.compression = 1;
    f.pixels = std::move(codes);
    return f;
}

// Returns the error text, or "loaded" when nothing is thrown; any other exception type escapes and
// fails the test.
std::string LoadError(const Bytes& file) {
    try {
        LoadBmpBytes(file, "x.bmp");
    } catch (const PlatformError& e) {
        return e.what();
    }
    return "loaded";
}

TEST(Bitmap, NewBitmapIsZeroWithRowsFromTheTop) {
    Bitmap8 b(3, 2);
    EXPECT_TRUE(b.is8Bit());
    EXPECT_EQ(RowsOf(b), (Rows{{0, 0, 0}, {0, 0, 0}}));
    BitmapPalette colors;
    colors.fill(1);
    // GetPalette overwrites all 256 entries with zero, not only leaving the filled value in place.
    EXPECT_EQ(b.GetPalette(colors), 256);
    EXPECT_EQ(colors, BitmapPalette{});
    b.row(1)[0] = 9;
    // Writing row 1 shows through at index 3 of pixels(): rows are held top first with no padding
    // for width 3.
    EXPECT_EQ(b.pixels()[3], 9);
    EXPECT_THROW(b.row(2), std::out_of_range);
    EXPECT_THROW(b.row(-1), std::out_of_range);
    EXPECT_THROW(Bitmap8(-1, 2), PlatformError);
    EXPECT_THROW(Bitmap8(65536, 65536), PlatformError);  // refused before allocating 4 GiB
}

// TempDirTest supplies Path(), so saved files land in a folder of the test's own.
class BmpFiles : public testing::TempDirTest {
protected:

};

TEST_F(BmpFiles, SaveThenLoadKeepsSizePixelsAndColoursForEveryPadding) {
    // Widths 1 to 9 cover each row padding of 0 to 3 bytes at least twice; the pixel values 10 * y
    // + x + 1 are distinct and never zero.
    for (std::int32_t width = 1; width <= 9; ++width) {
        SCOPED_TRACE(width);
        Bitmap8 b(width, 3);
        for (std::int32_t y = 0; y < 3; ++y) {
            for (std::int32_t x = 0; x < width; ++x) b.row(y)[std::size_t(x)] = std::uint8_t(10 * y + x + 1);
        }
        BitmapPalette colors;
        for (std::uint32_t k = 0; k < 256; ++k) colors[k] = Color(k);
        colors[5] |= 0xAA000000u;  // the flags byte is not written
        b.SetPalette(colors);
        SaveBmpFile(b, Path("a.bmp"));
        const Bitmap8 back = LoadBmpFile(Path("a.bmp"));
        EXPECT_TRUE(back.is8Bit());
        EXPECT_EQ(back.width(), width);
        EXPECT_EQ(back.height(), 3);
        EXPECT_EQ(RowsOf(back), RowsOf(b));
        BitmapPalette read;
        EXPECT_EQ(back.GetPalette(read), 256);
        // Clears the flags byte from the expectation, since it is not written to the file.
        colors[5] &= 0xFFFFFFu;
        EXPECT_EQ(read, colors);
    }
}

TEST_F(BmpFiles, FileErrorsAndRefusedSavesKeepTheOldFile) {
    try {
        LoadBmpFile(Path("missing.bmp"));
        ADD_FAILURE();
    } catch (const PlatformError& e) {
        // The message carries the path and the system's error text.
        EXPECT_EQ(std::string(e.what()), "Cannot open file " + Path("missing.bmp") + ": No such file or directory");
    }
    WriteWholeFile(Path("keep.bmp"), Bytes{7});
    // A 24-bit file gives a bitmap that keeps only its size, used here as a bitmap without 256
    // colours.
    const Bitmap8 notEight = LoadBmpBytes([] { auto f = Plain3x2(); f.bits = 24; return f.Build(); }(), "24");
    auto saveError = [&](const Bitmap8& b) {
        try {
            SaveBmpFile(b, Path("keep.bmp"));
        } catch (const PlatformError& e) {
            return std::string(e.what());
        }
        return std::string("saved");
    };
    // Refused saves report the target path first.
    const std::string keep = Path("keep.bmp") + ": ";
    EXPECT_EQ(saveError(notEight), keep + "A bitmap without 256 colours cannot be saved as BMP");
    EXPECT_EQ(saveError(Bitmap8()), keep + "An empty bitmap cannot be saved as BMP");
    EXPECT_EQ(saveError(Bitmap8(0, 4)), keep + "An empty bitmap cannot be saved as BMP");
    // The file still holds its single byte 7, so each refusal happens before the old file is
    // touched.
    EXPECT_EQ(ReadWholeFile(Path("keep.bmp")), Bytes{7});
    EXPECT_THROW(SaveBmpFile(Bitmap8(2, 2), Path("no/such/dir/a.bmp")), PlatformError);
}

TEST(BmpWriter, ExactBytesOfA3x2File) {
    Bitmap8 b(3, 2);
    b.row(0)[0] = 1, b.row(0)[1] = 2, b.row(0)[2] = 3;
    b.row(1)[0] = 4, b.row(1)[1] = 5, b.row(1)[2] = 6;
    BitmapPalette colors{};
    colors[1] = 0xAA332211u;
    colors[255] = 0x00FFEEDDu;
    b.SetPalette(colors);
    const Bytes file = BuildBmpFile(b);
    // 14 file-header bytes, 40 info-header bytes, 256 four-byte table entries and 8 pixel bytes,
    // which is two rows of 3 padded to 4.
    ASSERT_EQ(file.size(), 14u + 40 + 1024 + 8);
    const Bytes head(file.begin(), file.begin() + 54);
    const Bytes expectedHead = {
        'B', 'M', 0x3E, 0x04, 0, 0, 0, 0, 0, 0, 0x36, 0x04, 0, 0,        // size 1086, pixels at 1078
        40, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 8, 0, 0, 0, 0, 0,     // 3 x 2, 1 plane, 8 bits, BI_RGB
        8, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0,  // 8 data bytes, 256 colours
    };
    EXPECT_EQ(head, expectedHead);
    // Entries 0 and 1 of the table: 0xAA332211 is written as 33 22 11 followed by 0, not AA.
    EXPECT_EQ(Bytes(file.begin() + 54, file.begin() + 62), (Bytes{0, 0, 0, 0, 0x33, 0x22, 0x11, 0}));
    EXPECT_EQ(Bytes(file.begin() + 54 + 1020, file.begin() + 1078), (Bytes{0xFF, 0xEE, 0xDD, 0}));
    // The bottom row comes first, each row padded with one zero.
    EXPECT_EQ(Bytes(file.begin() + 1078, file.end()), (Bytes{4, 5, 6, 0, 1, 2, 3, 0}));
}

TEST(BmpReader, BottomUpTopDownAndAMissingLastPadding) {
    BmpFile up = Plain3x2();
    EXPECT_EQ(RowsOf(LoadBmpBytes(up.Build(), "up")), kImage3x2);

    BmpFile down = Plain3x2();
    // A negative height marks the file top-down, yet the loaded bitmap reports a positive height
    // of 2.
    down.height = -2;
    down.pixels = Stored(kImage3x2, true);
    const Bitmap8 b = LoadBmpBytes(down.Build(), "down");
    EXPECT_EQ(b.height(), 2);
    EXPECT_EQ(RowsOf(b), kImage3x2);

    // The pixel data ends right after the last pixel: accepted; one byte fewer is not.
    up.pixels.pop_back();
    // The first pop only removes the padding after the top row, which is stored last; the second
    // pop removes pixel 3 itself.
    EXPECT_EQ(RowsOf(LoadBmpBytes(up.Build(), "short")), kImage3x2);
    up.pixels.pop_back();
    EXPECT_EQ(LoadError(up.Build()), "x.bmp is damaged: its pixel data is cut short");
}

TEST(BmpReader, HeaderKindsAndColourTables) {
    struct Case {
        std::uint32_t headerSize;
        std::uint32_t colorsUsed;
        // colorsUsed is the count in the header, colorsWritten the number of entries really
        // present, and entries the count GetPalette must report.
        std::size_t colorsWritten;
        std::optional<std::uint32_t> pixelOffset;
        int entries;
    };
    const std::uint32_t gap = 14 + 40 + 4 * 256 + 10;  // a gap between table and pixels is allowed
    const std::vector<Case> cases = {
        {40, 0, 256, {}, 256},  {40, 256, 256, {}, 256}, {40, 16, 16, {}, 16},   {40, 1, 1, {}, 1},
        {52, 0, 256, {}, 256},  {56, 0, 256, {}, 256},   {64, 0, 256, {}, 256},  {108, 0, 256, {}, 256},
        {124, 0, 256, {}, 256}, {124, 2, 2, {}, 2},      {12, 0, 256, {}, 256},  {40, 0, 256, gap, 256},
        // The pixel data starts inside the declared table: the table ends there.
        {40, 0, 16, {}, 16},    {40, 0, 256, 14 + 40 + 4 * 3 + 2, 3}, {12, 0, 20, {}, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.headerSize << " " << c.colorsUsed << " " << c.colorsWritten);
        BmpFile f = Plain3x2();
        f.headerSize = c.headerSize;
        f.colorsUsed = c.colorsUsed;
        f.colors.resize(c.colorsWritten);
        // Marks the flags byte of entry 0 so the check below can see whether the reader keeps it.
        f.colors[0] |= 0x5A000000u;
        f.pixelOffset = c.pixelOffset;
        Bytes file = f.Build();
        // Cuts the built file at the chosen offset, which drops table bytes or adds zero bytes,
        // then places freshly stored pixel data there.
        if (c.pixelOffset) {
            file.resize(*c.pixelOffset);
            const Bytes data = Stored(kImage3x2);
            file.insert(file.end(), data.begin(), data.end());
        }
        const Bitmap8 b = LoadBmpBytes(file, "x.bmp");
        EXPECT_TRUE(b.is8Bit());
        EXPECT_EQ(RowsOf(b), kImage3x2);
        BitmapPalette colors;
        ASSERT_EQ(b.GetPalette(colors), c.entries);
        for (int k = 0; k < 256; ++k) {
            // Entries past the table's end must read as 0.
            std::uint32_t expected = k < c.entries ? Color(std::uint32_t(k)) : 0;
            if (k == 0 && c.headerSize != 12) expected |= 0x5A000000u;  // the core table has no flags byte
            EXPECT_EQ(colors[std::size_t(k)], expected) << k;
        }
    }
}

TEST(BmpReader, Rle8Codes) {
    struct Case {
        std::string name;
        std::int32_t width;
        std::int32_t height;
        Bytes codes;
        Rows rows;
    };
    // Traced "runs": 3,5 gives three 5s and 1,6 one 6; 0,0 ends the line; 4,7 gives four 7s; 0,1
    // ends the bitmap. The file is bottom-up, so the first row decoded is the lowest. In "delta",
    // 0,2,2,1 moves from x = 1 right by 2 and up by 1, so the 7 lands at x = 3 in the middle row.
    const std::vector<Case> cases = {
        {"runs", 4, 2, {3, 5, 1, 6, 0, 0, 4, 7, 0, 1}, {{7, 7, 7, 7}, {5, 5, 5, 6}}},
        {"odd literal is padded to a word", 5, 1, {0, 3, 1, 2, 3, 0, 2, 9, 0, 1}, {{1, 2, 3, 9, 9}}},
        {"even literal has no padding", 5, 1, {0, 4, 1, 2, 3, 4, 1, 9, 0, 1}, {{1, 2, 3, 4, 9}}},
        {"end of line leaves the rest 0", 4, 2, {2, 1, 0, 0, 1, 2, 0, 1}, {{2, 0, 0, 0}, {1, 1, 0, 0}}},
        {"delta", 4, 3, {1, 5, 0, 2, 2, 1, 1, 7, 0, 1}, {{0, 0, 0, 0}, {0, 0, 0, 7}, {5, 0, 0, 0}}},
        {"end of bitmap ends early, trailing bytes ignored", 3, 3, {3, 4, 0, 1, 9, 9, 9},
         {{0, 0, 0}, {0, 0, 0}, {4, 4, 4}}},
        {"the last end of line completes the image", 2, 1, {2, 3, 0, 0}, {{3, 3}}},
        {"run past the row end is clipped", 3, 2, {10, 5, 0, 0, 0, 5, 1, 2, 3, 4, 5, 0, 0, 1},
         {{1, 2, 3}, {5, 5, 5}}},
        {"run after the row end writes nothing", 3, 2, {3, 5, 2, 6, 0, 3, 1, 2, 3, 0, 0, 0, 1, 8, 0, 1},
         {{8, 0, 0}, {5, 5, 5}}},
        {"delta past the row end writes nothing", 3, 2, {0, 2, 200, 0, 2, 9, 0, 0, 1, 8, 0, 1},
         {{8, 0, 0}, {0, 0, 0}}},
        {"delta past the last row ends the image", 2, 2, {2, 4, 0, 2, 0, 255, 2, 9}, {{0, 0}, {4, 4}}},
        {"end of line past the last row ends the image", 1, 1, {1, 4, 0, 0, 1, 9, 0, 0}, {{4}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bitmap8 b = LoadBmpBytes(Rle(c.width, c.height, c.codes).Build(), "x.bmp");
        EXPECT_EQ(RowsOf(b), c.rows);
        // The same codes in a top-down file fill rows from the top.
        const Bitmap8 down = LoadBmpBytes(Rle(c.width, -c.height, c.codes).Build(), "x.bmp");
        // Reversing the expected rows turns the bottom-up result into the top-down one.
        EXPECT_EQ(RowsOf(down), Rows(c.rows.rbegin(), c.rows.rend()));
    }
}

TEST(BmpReader, OtherBitDepthsLoadWithTheirSizeOnly) {
    struct Case {
        std::uint32_t bits;
        std::uint32_t compression;
        std::uint32_t headerSize;
        std::size_t colors;
    };
    const std::vector<Case> cases = {
        {1, 0, 40, 2}, {2, 0, 40, 4}, {4, 0, 40, 16}, {4, 2, 40, 16}, {16, 0, 40, 0}, {16, 3, 124, 0},
        {24, 0, 40, 0}, {24, 0, 12, 0}, {32, 3, 108, 0}, {32, 0, 40, 0}, {0, 5, 124, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bits << " bits, compression " << c.compression);
        BmpFile f = Plain3x2();
        f.width = 7;
        f.height = c.headerSize == 12 ? 5 : -5;  // the core header's height is unsigned
        f.bits = c.bits;
        f.compression = c.compression;
        f.headerSize = c.headerSize;
        f.colors.resize(c.colors);
        f.pixels = {1, 2};  // pixel data is never looked at
        const Bitmap8 b = LoadBmpBytes(f.Build(), "x.bmp");
        // Only size and bit depth are kept: no pixels, row access throws, and the writer refuses
        // such a bitmap.
        EXPECT_FALSE(b.is8Bit());
        EXPECT_EQ(b.bitsPerPixel(), int(c.bits));
        EXPECT_EQ(b.width(), 7);
        EXPECT_EQ(b.height(), 5);
        EXPECT_TRUE(b.pixels().empty());
        EXPECT_THROW(b.row(0), std::out_of_range);
        EXPECT_THROW(BuildBmpFile(b), PlatformError);
    }
}

TEST(BmpReader, RefusedFiles) {
    // Applies a single change to the plain 3 x 2 file and builds it, so each case differs from a
    // valid file in one field.
    auto with = [](const std::function<void(BmpFile&)>& change) {
        BmpFile f = Plain3x2();
        change(f);
        return f.Build();
    };
    // Truncates a copy of the file to the given size.
    auto cut = [](Bytes b, std::size_t size) {
        b.resize(size);
        return b;
    };
    const Bytes good = Plain3x2().Build();
    const std::string cutShort = "x.bmp is damaged: its pixel data is cut short";
    struct Case {
        std::string name;
        Bytes file;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"empty", {}, "x.bmp is not a BMP file"},
        {"one byte", {'B'}, "x.bmp is not a BMP file"},
        {"another signature", {'P', 'K', 3, 4}, "x.bmp is not a BMP file"},
        {"lower-case signature", [&] { Bytes b = good; b[1] = 'm'; return b; }(), "x.bmp is not a BMP file"},
        {"signature only", {'B', 'M'}, "x.bmp is damaged: its headers are cut short"},
        {"file header only", cut(good, 14), "x.bmp is damaged: its headers are cut short"},
        {"info header cut", cut(good, 14 + 39), "x.bmp is damaged: its headers are cut short"},
        {"V5 header cut", cut(with([](BmpFile& f) { f.headerSize = 124; }), 14 + 100),
         "x.bmp is damaged: its headers are cut short"},
        {"unknown header size", with([](BmpFile& f) { f.headerSize = 20; }),
         "x.bmp is not a BMP file this program can read: its header of 20 bytes is of no known kind"},
        {"planes 2", with([](BmpFile& f) { f.planes = 2; }), "x.bmp is damaged: it has 2 colour planes instead of 1"},
        {"width 0", with([](BmpFile& f) { f.width = 0; }), "x.bmp is damaged: its size of 0 x 2 pixels is impossible"},
        {"width negative", with([](BmpFile& f) { f.width = -3; }),
         "x.bmp is damaged: its size of -3 x 2 pixels is impossible"},
        {"height 0", with([](BmpFile& f) { f.height = 0; }), "x.bmp is damaged: its size of 3 x 0 pixels is impossible"},
        {"huge with a tiny file", with([](BmpFile& f) { f.width = f.height = 100000; }),
         "x.bmp is too large: 100000 x 100000 pixels pass the limit of 1073741824 pixels"},
        {"most negative height", with([](BmpFile& f) { f.width = 1, f.height = INT32_MIN; }),
         "x.bmp is too large: 1 x 2147483648 pixels pass the limit of 1073741824 pixels"},
        {"largest width and height", with([](BmpFile& f) { f.width = f.height = INT32_MAX; }),
         "x.bmp is too large: 2147483647 x 2147483647 pixels pass the limit of 1073741824 pixels"},
        {"large other depth", with([](BmpFile& f) { f.width = 65536, f.height = 65536, f.bits = 24; }),
         "x.bmp is too large: 65536 x 65536 pixels pass the limit of 1073741824 pixels"},
        {"under the limit, data missing", with([](BmpFile& f) { f.width = f.height = 30000; }), cutShort},
        {"7 bits", with([](BmpFile& f) { f.bits = 7; }), "x.bmp is damaged: it has 7 bits per pixel"},
        {"0 bits uncompressed", with([](BmpFile& f) { f.bits = 0; }), "x.bmp is damaged: it has 0 bits per pixel"},
        {"300 colours", with([](BmpFile& f) { f.colorsUsed = 300; }),
         "x.bmp is damaged: its colour table has 300 entries, more than 256"},
        {"bit fields on 8 bits", with([](BmpFile& f) { f.compression = 3; }),
         "x.bmp uses compression method 3, which 256-colour BMP files cannot use"},
        {"RLE4 on 8 bits", with([](BmpFile& f) { f.compression = 2; }),
         "x.bmp uses compression method 2, which 256-colour BMP files cannot use"},
        {"pixels inside the headers", with([](BmpFile& f) { f.pixelOffset = 14 + 39; }),
         "x.bmp is damaged: its pixel data starts inside its headers"},
        {"pixel offset past the end", with([](BmpFile& f) { f.pixelOffset = 100000; }), cutShort},
        {"pixel offset past the end, 24 bits", with([](BmpFile& f) { f.bits = 24, f.pixelOffset = 100000; }), cutShort},
        {"pixel data cut", cut(good, good.size() - 2), cutShort},
        {"no pixel data", cut(good, good.size() - 8), cutShort},
        {"colour table cut", cut(good, 14 + 40 + 100), cutShort},
        {"RLE8 without data", Rle(2, 2, {}).Build(), cutShort},
        {"RLE8 ends inside the image", Rle(2, 2, {2, 3, 0, 0}).Build(), cutShort},
        {"RLE8 ends inside a code", Rle(2, 2, {2, 3, 0}).Build(), cutShort},
        {"RLE8 literal cut", Rle(8, 1, {0, 5, 1, 2, 3}).Build(), cutShort},
        {"RLE8 delta cut", Rle(8, 2, {0, 2, 1}).Build(), cutShort},
        // 5000 x 5000 pixels from 8 bytes of codes: past both kRleFreePixels and 4 x 255.
        {"RLE8 huge with tiny data", Rle(5000, 5000, {0, 0, 0, 0, 0, 0, 0, 1}).Build(),
         "x.bmp is damaged: it promises 5000 x 5000 pixels, more than its compressed data can hold"},
    };
    // Each case must be refused with exactly its message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LoadError(c.file), c.error);
    }
}

TEST(BmpReader, Rle8SizeBeyondTheFreePixelsNeedsTheData) {
    const std::int32_t width = 2048;
    // Since 2048 rows are loaded and 2049 are refused, kRleFreePixels works out to 2048 x 2048:
    // pixel counts up to it are accepted even when the codes only end the bitmap.
    const auto rows = std::int32_t(kRleFreePixels / width);
    EXPECT_EQ(LoadBmpBytes(Rle(width, rows, {0, 1}).Build(), "x.bmp").pixels().size(), std::size_t(kRleFreePixels));
    EXPECT_EQ(LoadError(Rle(width, rows + 1, {0, 1}).Build()),
              "x.bmp is damaged: it promises 2048 x 2049 pixels, more than its compressed data can hold");
    // Per row, 8 runs of 255 make 2040 pixels of 3, then 8 pixels of 4 make 2048, then an end of
    // line; 2049 rows with no end-of-bitmap code, the last end of line completing the image.
    Bytes codes;  // each row as runs of 255, the densest code
    for (std::int32_t y = 0; y <= rows; ++y) {
        for (int k = 0; k < 8; ++k) codes.insert(codes.end(), {255, 3});
        codes.insert(codes.end(), {8, 4, 0, 0});
    }
    const Bitmap8 full = LoadBmpBytes(Rle(width, rows + 1, codes).Build(), "x.bmp");
    // Every row is coded the same way, so whatever the storage order, each row starts with 3 and
    // ends with 4.
    EXPECT_EQ(full.row(0)[0], 3);
    EXPECT_EQ(full.row(rows)[width - 1], 4);
}

}  // namespace
}  // namespace zra
