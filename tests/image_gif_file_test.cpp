/*
 * Tests the GIF side of the image code: GifDelay turning milliseconds into the file's hundredths,
 * CheckGifSize bounding frame sides, ReduceColours cutting a Bitmap24 to an IndexedPicture, and
 * GifWriter writing frames through a ReplacingFile. Written files are checked by parsing them back
 * with testing::ReadGif rather than by comparing bytes. Each writing test opens a ReplacingFile,
 * adds frames, calls Finish and then Commit. The refusal cases throw before Commit and must leave
 * the fixture's directory empty.
 */
#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "image/bitmap24.h"
#include "platform/error.h"
#include "image/gif_file.h"
#include "platform/replacing_file.h"
#include "support/error_text.h"
#include "support/gif_read.h"
#include "support/temp_dir.h"

namespace zra {
namespace {

namespace fs = std::filesystem;
using testing::ErrorText;

// The cases trace rounding to the nearest hundredth with halves going up, then clamping into
// 2..65535. For example, 24 ms is 2.4 and gives 2, 25 ms is 2.5 and gives 3, and 1005 gives 101.
// 655354 gives 65535, while 655355 would round to 65536 and is held at 65535. Zero, negatives and
// the int64 extremes must land on the clamps too.
TEST(GifDelay, MillisecondsToHundredthsWithinWhatViewersShowAndFilesHold) {
    struct Case {
        std::int64_t ms;
        std::int32_t hundredths;
    };
    const std::int64_t most = std::numeric_limits<std::int64_t>::max();
    const std::int64_t least = std::numeric_limits<std::int64_t>::min();
    for (const Case& c : {Case{0, 2}, Case{14, 2}, Case{15, 2}, Case{20, 2}, Case{24, 2}, Case{25, 3}, Case{34, 3},
                          Case{35, 4}, Case{200, 20}, Case{1004, 100}, Case{1005, 101}, Case{655354, 65535},
                          Case{655355, 65535}, Case{std::int64_t{1} << 40, 65535}, Case{most, 65535}, Case{-1, 2},
                          Case{-500, 2}, Case{least, 2}}) {
        EXPECT_EQ(GifDelay(c.ms), c.hundredths) << c.ms;
    }
}

// Each side must lie in 1..65535 on its own; the message repeats the refused width and height,
// printing INT32_MIN in full.
TEST(GifSize, SidesFromOneTo65535) {
    for (const auto& [w, h] : std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 1}, {65535, 65535}, {1, 65535}}) {
        EXPECT_NO_THROW(CheckGifSize(w, h)) << w << " x " << h;
    }
    for (const auto& [w, h] : std::vector<std::pair<std::int32_t, std::int32_t>>{
             {0, 5}, {5, 0}, {-1, 5}, {65536, 1}, {1, 65536}, {std::numeric_limits<std::int32_t>::min(), 1}}) {
        EXPECT_EQ(ErrorText([w = w, h = h] { CheckGifSize(w, h); }),
                  "A GIF file cannot hold frames of " + std::to_string(w) + " x " + std::to_string(h) +
                      " pixels: its sides end at 65535 pixels");
    }
}

// Lays the colours out row by row, so index i lands at (i % width, i / width). Callers pass a
// whole number of rows, since height is the count divided by width.
Bitmap24 PictureOf(const std::vector<std::uint32_t>& colours, std::int32_t width) {
    const auto height = std::int32_t(colours.size()) / width;
    Bitmap24 b(width, height);
    for (std::size_t i = 0; i < colours.size(); ++i) b.SetPixel(std::int32_t(i) % width, std::int32_t(i) / width, colours[i]);
    return b;
}

TEST(ReduceColours, UpTo256ColoursAreKeptExactly) {
    for (const std::uint32_t distinct : {1u, 2u, 200u, 256u}) {
        SCOPED_TRACE(distinct);
        std::vector<std::uint32_t> colours;
        // 0x9E3779 is odd, so multiplying by it is one-to-one modulo 2^24, and i % distinct yields
        // exactly `distinct` different colours over the 272 pixels (17 wide, 16 rows).
        for (std::uint32_t i = 0; i < 17 * 16; ++i) colours.push_back(((i % distinct) * 0x9E3779u) & 0xFFFFFF);
        const IndexedPicture p = ReduceColours(PictureOf(colours, 17));
        // The table is not padded: it holds just the colours used, with no duplicates.
        EXPECT_EQ(p.colours.size(), distinct);
        EXPECT_EQ(std::set<std::uint32_t>(p.colours.begin(), p.colours.end()).size(), distinct);
        ASSERT_EQ(p.indices.size(), colours.size());
        for (std::size_t i = 0; i < colours.size(); ++i) {
            ASSERT_LT(p.indices[i], p.colours.size());
            EXPECT_EQ(p.colours[p.indices[i]], colours[i]) << i;
        }
    }
}

TEST(ReduceColours, BeyondThe256MostUsedEachColourGoesToTheNearest) {
    // 256 colours on a coarse grid, each used three times, and 60 used once that lie a step
    // from one of them in blue, green or red.
    const auto common = [](std::uint32_t k) { return ((k & 15) * 16 + 8) | (((k >> 4) * 16 + 8) << 8) | (128u << 16); };
    // common(k) puts blue in the low byte, then green, with red fixed at 128. Blue and green run
    // 8, 24, ..., 248, so grid colours are 16 apart and a step of at most 6 stays nearest its own
    // grid colour.
    std::vector<std::uint32_t> colours;
    for (int n = 0; n < 3; ++n) {
        for (std::uint32_t k = 0; k < 256; ++k) colours.push_back(common(k));
    }
    std::vector<std::pair<std::uint32_t, std::uint32_t>> rare;  // colour, the common one it is near
    for (std::uint32_t k = 0; k < 60; ++k) {
        // near runs common(1), common(5), ... common(237); its blue and green are at least 8 and
        // its red is 128, so subtracting 6, 5 or 3 << 16 never borrows into the next channel.
        const std::uint32_t near = common(k * 4 + 1);
        const std::uint32_t step = (k % 3 == 0 ? 3u << 16 : k % 3 == 1 ? 5u << 8 : 6u);
        rare.emplace_back(k % 2 ? near + step : near - step, near);
        colours.push_back(rare.back().first);
    }
    // 768 + 60 + 4 = 832 pixels, 52 full rows of 16; common(0) is then used 7 times, still above
    // the rare colours' once.
    colours.resize(colours.size() + 4, common(0));  // 16 x 52 pixels
    std::mt19937 rng(5);
    std::shuffle(colours.begin(), colours.end(), rng);
    const Bitmap24 picture = PictureOf(colours, 16);
    const IndexedPicture p = ReduceColours(picture);
    ASSERT_EQ(p.colours.size(), 256u);
    std::set<std::uint32_t> expectedTable;
    for (std::uint32_t k = 0; k < 256; ++k) expectedTable.insert(common(k));
    EXPECT_EQ(std::set<std::uint32_t>(p.colours.begin(), p.colours.end()), expectedTable);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        std::uint32_t expected = colours[i];
        // A rare colour is expected to map to the grid colour it was stepped from; every other
        // colour is expected unchanged.
        for (const auto& [colour, near] : rare) {
            if (colour == colours[i]) expected = near;
        }
        EXPECT_EQ(p.colours[p.indices[i]], expected) << std::hex << colours[i];
    }
}

TEST(ReduceColours, TheSamePixelsGiveTheSameTableWhateverTheirOrder) {
    // 300 colours used once each: which 256 are kept must not depend on where they lie, nor on
    // the run.
    std::vector<std::uint32_t> colours;
    // 0x01F3A7 is odd, so the 300 products are distinct. With every count tied at one, the test
    // requires the kept 256 to be fixed regardless of pixel position.
    for (std::uint32_t k = 0; k < 300; ++k) colours.push_back((k * 0x01F3A7u) & 0xFFFFFF);
    const IndexedPicture first = ReduceColours(PictureOf(colours, 20));
    const IndexedPicture again = ReduceColours(PictureOf(colours, 20));
    EXPECT_EQ(first.colours, again.colours);
    EXPECT_EQ(first.indices, again.indices);
    std::mt19937 rng(9);
    std::vector<std::uint32_t> shuffled = colours;
    std::shuffle(shuffled.begin(), shuffled.end(), rng);
    const IndexedPicture other = ReduceColours(PictureOf(shuffled, 20));
    EXPECT_EQ(other.colours, first.colours);
    // Each colour gets the same entry wherever it lies.
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // The colours are distinct, so find gives the single place colour i moved to.
        const std::size_t j = std::size_t(std::find(shuffled.begin(), shuffled.end(), colours[i]) - shuffled.begin());
        EXPECT_EQ(other.indices[j], first.indices[i]);
    }
}

class GifWriting : public testing::TempDirTest {};

TEST_F(GifWriting, FramesWithTablesOfTheirOwn) {
    // Tables of 1, 3 and 256 colours: a GIF table holds a power of two, at least 2, the rest black.
    const std::vector<std::vector<std::uint32_t>> tables{
        {0x123456}, {0xFF0000, 0x00FF00, 0x0000FF}, [] {
            std::vector<std::uint32_t> t;
            for (std::uint32_t k = 0; k < 256; ++k) t.push_back(k * 0x010101u);
            return t;
        }()};
    const std::int32_t w = 5, h = 3;
    std::vector<std::vector<std::uint8_t>> frames;
    for (const auto& table : tables) {
        std::vector<std::uint8_t> f;
        // Index (i * 17) % size keeps each pixel inside its own table; for example, the one-colour
        // table gets all zeros.
        for (std::int32_t i = 0; i < w * h; ++i) f.push_back(std::uint8_t((i * 17) % table.size()));
        frames.push_back(f);
    }
    {
        ReplacingFile file(Path("own.gif"));
        GifWriter gif(file, w, h, {});
        for (std::size_t k = 0; k < tables.size(); ++k) gif.AddFrame(frames[k], std::int32_t(10 + k), tables[k], -1);
        gif.Finish();
        file.Commit();
    }
    const testing::GifRead read = testing::ReadGif(Path("own.gif"));
    EXPECT_EQ(read.version, "GIF89a");
    EXPECT_EQ(read.width, w);
    EXPECT_EQ(read.height, h);
    EXPECT_TRUE(read.global.empty());
    EXPECT_EQ(read.loops, 0);
    ASSERT_EQ(read.frames.size(), tables.size());
    for (std::size_t k = 0; k < tables.size(); ++k) {
        SCOPED_TRACE(k);
        const testing::GifFrameRead& f = read.frames[k];
        EXPECT_EQ((std::vector<std::int32_t>{f.left, f.top, f.width, f.height}), (std::vector<std::int32_t>{0, 0, w, h}));
        EXPECT_EQ(f.indices, frames[k]);
        std::vector<std::uint32_t> padded = tables[k];
        // bit_ceil rounds each count up to a power of two and max lifts 1 to 2, so sizes 1, 3 and
        // 256 become 2, 4 and 256, padded with black.
        padded.resize(std::max<std::size_t>(2, std::bit_ceil(padded.size())), 0);
        EXPECT_EQ(f.colours, padded);
        EXPECT_EQ(f.delay, int(10 + k));
        EXPECT_EQ(f.disposal, 2);  // restore to background
        // The last AddFrame argument, -1, reads back as no transparent index.
        EXPECT_EQ(f.transparent, -1);
    }
}

TEST_F(GifWriting, WhatCannotBeWrittenIsRefusedAndNoFileIsLeft) {
    const std::vector<std::uint32_t> colours(4, 0x00FF00);
    const std::vector<std::uint32_t> tooMany(257, 0);
    // Six indices fill 3 x 2 exactly; the missing-pixels case passes only the first five.
    const std::vector<std::uint8_t> pixels(6, 1);
    struct Case {
        std::string error;
        std::function<void(ReplacingFile&)> write;
    };
    const std::vector<Case> cases = {
        {"A GIF colour table holds at most 256 colours", [&](ReplacingFile& f) { GifWriter(f, 3, 2, tooMany); }},
        {"A GIF colour table holds at most 256 colours",
         [&](ReplacingFile& f) { GifWriter(f, 3, 2, {}).AddFrame(pixels, 2, tooMany, -1); }},
        {"A GIF frame needs a colour table", [&](ReplacingFile& f) { GifWriter(f, 3, 2, {}).AddFrame(pixels, 2, {}, -1); }},
        {"A picture of 3 x 2 pixels is missing pixels",
         [&](ReplacingFile& f) { GifWriter(f, 3, 2, colours).AddFrame(std::span(pixels).first(5), 2, {}, -1); }},
        {"A GIF file cannot hold frames of 65536 x 2 pixels: its sides end at 65535 pixels",
         [&](ReplacingFile& f) { GifWriter(f, 65536, 2, colours); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(ErrorText([&] {
                      // The ReplacingFile lives inside the lambda and is destroyed without Commit
                      // while the error unwinds. The checks below require that this leaves neither
                      // the target nor any other entry in dir_.
                      ReplacingFile file(Path("refused.gif"));
                      c.write(file);
                  }),
                  Path("refused.gif") + ": " + c.error);
        EXPECT_FALSE(fs::exists(Path("refused.gif")));
        EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 0);
    }
}

}  // namespace
}  // namespace zra
