// Palette usage, where an index's pixels are, colours that pack to one 16-bit word in each colour
// mode, and the orders and maps of entries.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sprite/color.h"
#include "sprite/palette_collisions.h"
#include "sprite/palette_order.h"
#include "sprite/palette_usage.h"
#include "sprite/zra_file.h"
#include "support/sample_sprite.h"

namespace zra {
namespace {

std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return r | g << 8 | b << 16; }

PaletteUsage Naive(const std::vector<std::uint8_t>& bytes, std::size_t from, std::size_t to) {
    PaletteUsage usage{};
    for (std::size_t k = from; k < to; ++k) ++usage[bytes[k]];
    return usage;
}

TEST(PaletteUsage, CountsEveryByteWhateverItsRunsAndAlignment) {
    std::mt19937 rng(5);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<std::uint8_t> runs(5000, 0);
    for (std::size_t k = 1000; k < 1003; ++k) runs[k] = 9;  // a short run inside zero words
    for (std::size_t k = 3000; k < 4500; ++k) runs[k] = 255;
    const SpriteDocument sprite = testing::MakeSampleSprite(61, 37, 3);
    const std::vector<Case> cases = {
        {"random", testing::RandomBytes(4099, rng)},
        {"few values", testing::RandomBytes(3001, rng, 3)},
        {"runs and zeros", runs},
        {"sprite", sprite.frames.bytes},
        {"empty", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every start and end within a word, so the unaligned heads and tails count too.
        for (std::size_t from = 0; from < 9 && from <= c.bytes.size(); ++from) {
            const std::size_t to = c.bytes.size() - std::min<std::size_t>(from / 2, c.bytes.size() - from);
            const std::span<const std::uint8_t> part(c.bytes.data() + from, to - from);
            ASSERT_EQ(CountIndices(part), Naive(c.bytes, from, to)) << from;
            for (const std::uint8_t v : {0, 9, 255}) ASSERT_EQ(CountValue(part, v), Naive(c.bytes, from, to)[v]);
        }
    }
    EXPECT_EQ(CountUsage(sprite), Naive(sprite.frames.bytes, 0, sprite.frames.bytes.size()));
}

TEST(PaletteUsage, FramesUsingAnIndexWithCountsAndBounds) {
    SpriteDocument doc;
    InitHeader(doc, 10, 6, 4);
    doc.frames.bytes.assign(10 * 6 * 4, 1);
    const auto set = [&](std::int32_t f, std::int32_t x, std::int32_t y) {
        doc.frames.bytes[static_cast<std::size_t>(f * 60 + y * 10 + x)] = 7;
    };
    set(0, 0, 5);
    set(2, 3, 1);
    set(2, 8, 1);
    set(2, 5, 4);
    set(3, 9, 0);
    const std::vector<IndexInFrame> where = FramesUsingIndex(doc, 7);
    ASSERT_EQ(where.size(), 3u);
    const auto same = [](const IndexInFrame& a, std::vector<std::int64_t> b) {
        return std::vector<std::int64_t>{a.frame, a.pixels, a.left, a.top, a.right, a.bottom} == b;
    };
    EXPECT_TRUE(same(where[0], {0, 1, 0, 5, 1, 6}));
    EXPECT_TRUE(same(where[1], {2, 3, 3, 1, 9, 5}));
    EXPECT_TRUE(same(where[2], {3, 1, 9, 0, 10, 1}));
    EXPECT_TRUE(FramesUsingIndex(doc, 8).empty());
    // A frame the data does not hold whole is not looked at; no document has no frames.
    doc.frames.bytes.resize(3 * 60 + 20);
    EXPECT_EQ(FramesUsingIndex(doc, 7).size(), 2u);
    EXPECT_TRUE(FramesUsingIndex(SpriteDocument{}, 0).empty());
}

TEST(PaletteCollisions, EntriesEqualOnlyAfterPackingInEachMode) {
    struct Case {
        std::uint16_t mode;
        std::uint32_t a, b;
        bool collide;
    };
    const std::vector<Case> cases = {
        // Low bits that no mode keeps.
        {kColorMode565, Rgb(8, 16, 24), Rgb(15, 19, 31), true},
        {kColorMode555, Rgb(8, 16, 24), Rgb(15, 23, 31), true},
        {kColorMode565NoLowGreen, Rgb(8, 16, 24), Rgb(15, 23, 31), true},
        // Green bit 2: kept by 5-6-5, dropped by the others.
        {kColorMode565, Rgb(0, 0, 0), Rgb(0, 4, 0), false},
        {kColorMode555, Rgb(0, 0, 0), Rgb(0, 4, 0), true},
        {kColorMode565NoLowGreen, Rgb(0, 0, 0), Rgb(0, 4, 0), true},
        {0x1234, Rgb(0, 0, 0), Rgb(0, 4, 0), true},
        // A channel's top bits apart in every mode.
        {kColorMode565, Rgb(8, 0, 0), Rgb(16, 0, 0), false},
        {kColorMode555, Rgb(0, 0, 8), Rgb(0, 0, 0), false},
        // The flags byte is no colour.
        {kColorMode565, Rgb(40, 40, 40) | 0x01000000, Rgb(40, 40, 40), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.mode << " " << c.a << " " << c.b);
        Palette p{};
        for (std::uint32_t k = 0; k < 256; ++k) p[k] = Rgb(k & 0xF8, 128, (k * 8) & 0xF8);  // all apart
        p[30] = c.a;
        p[200] = c.b;
        const std::vector<CollisionGroup> groups = FindCollisions(p, c.mode);
        if (c.collide) {
            ASSERT_EQ(groups.size(), 1u);
            EXPECT_EQ(groups[0].entries, (std::vector<std::uint8_t>{30, 200}));
            EXPECT_EQ(groups[0].word, PackColor(c.a, c.mode));
            EXPECT_TRUE(CollisionMarks(p, c.mode)[30]);
            EXPECT_TRUE(CollisionMarks(p, c.mode)[200]);
        } else {
            EXPECT_TRUE(groups.empty());
        }
        EXPECT_FALSE(CollisionMarks(p, c.mode)[31]);
    }
}

TEST(PaletteCollisions, OnlyEntries1To254AreColoursOfTheFile) {
    Palette p{};
    for (std::uint32_t k = 0; k < 256; ++k) p[k] = Rgb(k & 0xF8, (k * 4) & 0xFC, 0);
    // Entry 0 is written as 0 and entry 255 is the mode word: black in 1 and the colour the mode
    // word unpacks to in 254 collide with nothing.
    p[0] = p[1] = 0;
    p[255] = p[254] = UnpackColor(kColorMode565, kColorMode565);
    EXPECT_TRUE(FindCollisions(p, kColorMode565).empty());
    // Groups of three, in order of their first entry.
    p[9] = p[3] = p[100] = Rgb(64, 64, 64);
    p[2] = p[50] = Rgb(200, 200, 200);
    const std::vector<CollisionGroup> groups = FindCollisions(p, kColorMode565);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].entries, (std::vector<std::uint8_t>{2, 50}));
    EXPECT_EQ(groups[1].entries, (std::vector<std::uint8_t>{3, 9, 100}));
    EXPECT_EQ(DescribeCollisions(groups), "entries 2 and 50 (word CE59); entries 3, 9 and 100 (word 4208)");
}

TEST(PaletteCollisions, NewAndUsedCollisions) {
    Palette before{};
    for (std::uint32_t k = 0; k < 256; ++k) before[k] = Rgb(k & 0xF8, 128, (k * 8) & 0xF8);  // all apart
    // 5 and 6 share a word already; 7 joins them and 20 and 21 meet.
    before[5] = before[6] = Rgb(80, 80, 80);
    Palette after = before;
    after[7] = Rgb(84, 82, 86);
    after[21] = after[20] | 0x020000;
    const std::vector<CollisionGroup> fresh = NewCollisions(before, after, kColorMode555);
    ASSERT_EQ(fresh.size(), 2u);
    EXPECT_EQ(fresh[0].entries, (std::vector<std::uint8_t>{5, 6, 7}));
    EXPECT_EQ(fresh[1].entries, (std::vector<std::uint8_t>{20, 21}));
    EXPECT_TRUE(NewCollisions(before, before, kColorMode555).empty());
    EXPECT_TRUE(NewCollisions(after, after, kColorMode555).empty());

    PaletteUsage usage{};
    usage[5] = 3;
    usage[7] = 1;
    usage[20] = 9;
    const std::vector<CollisionGroup> used = UsedCollisions(after, kColorMode555, usage);
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(used[0].entries, (std::vector<std::uint8_t>{5, 7}));

    std::vector<CollisionGroup> many;
    for (std::uint8_t k = 1; k <= 6; ++k) many.push_back({k, {k, static_cast<std::uint8_t>(k + 10)}});
    EXPECT_EQ(DescribeCollisions(many),
              "entries 1 and 11 (word 0001); entries 2 and 12 (word 0002); entries 3 and 13 (word 0003); "
              "entries 4 and 14 (word 0004); and 2 more");
}

TEST(PaletteOrder, MapsOfSwapMoveAndSort) {
    const IndexMap swap = SwapMap(3, 9);
    EXPECT_EQ(swap[3], 9);
    EXPECT_EQ(swap[9], 3);
    EXPECT_EQ(swap[4], 4);
    // Move 2 to 5: 3, 4, 5 shift down one; and back.
    const IndexMap up = MoveMap(2, 5);
    EXPECT_EQ((std::vector<int>{up[1], up[2], up[3], up[4], up[5], up[6]}), (std::vector<int>{1, 5, 2, 3, 4, 6}));
    const IndexMap down = MoveMap(5, 2);
    EXPECT_EQ((std::vector<int>{down[1], down[2], down[3], down[4], down[5], down[6]}),
              (std::vector<int>{1, 3, 4, 5, 2, 6}));
    Palette p{};
    for (std::uint32_t k = 0; k < 256; ++k) p[k] = k;
    EXPECT_EQ(Reordered(Reordered(p, up), down), p);
    EXPECT_EQ(Reordered(p, up)[5], 2u);

    // Hue: greys first by luminance, then red, yellow, green, cyan, blue, magenta; ties kept.
    Palette h{};
    for (auto& c : h) c = Rgb(255, 255, 255);
    h[1] = Rgb(0, 0, 255);
    h[2] = Rgb(0, 255, 0);
    h[3] = Rgb(40, 40, 40);
    h[4] = Rgb(255, 0, 0);
    h[5] = Rgb(255, 0, 255);
    h[6] = Rgb(255, 255, 0);
    h[7] = Rgb(0, 255, 255);
    h[8] = Rgb(128, 0, 0);
    const Palette sorted = Reordered(h, SortMap(h, PaletteUsage{}, PaletteSortKey::Hue));
    EXPECT_EQ(sorted[1], Rgb(40, 40, 40));
    EXPECT_EQ(sorted[2], Rgb(255, 255, 255));  // entry 9, the first of the white greys
    const std::vector<std::uint32_t> colours(sorted.begin() + 248, sorted.begin() + 255);
    EXPECT_EQ(colours, (std::vector<std::uint32_t>{Rgb(128, 0, 0), Rgb(255, 0, 0), Rgb(255, 255, 0), Rgb(0, 255, 0),
                                                   Rgb(0, 255, 255), Rgb(0, 0, 255), Rgb(255, 0, 255)}));
    EXPECT_EQ(sorted[0], h[0]);
    EXPECT_EQ(sorted[255], h[255]);
}

TEST(PaletteOrder, NearestColourPrefersItselfThenTheLowestEntry) {
    Palette before{}, now{};
    for (std::uint32_t k = 0; k < 256; ++k) before[k] = now[k] = Rgb(k, k, k);
    now[10] = Rgb(0, 0, 0);     // 10's colour is gone: 9 and 11 are as near, 9 is lower
    now[20] = Rgb(30, 30, 30);  // likewise, 19 rather than 21
    now[40] = before[41];       // 40 and 41 hold 41's colour: 41 keeps its own
    now[200] = before[0];
    PaletteUsage usage{};
    for (std::size_t k : {0, 10, 20, 41, 99, 255}) usage[k] = 1;
    const IndexMap map = NearestColourMap(before, now, usage);
    EXPECT_EQ(map[10], 9);
    EXPECT_EQ(map[20], 19);
    EXPECT_EQ(map[41], 41);
    EXPECT_EQ(map[99], 99);
    EXPECT_EQ(map[0], 0);
    EXPECT_EQ(map[255], 255);
    EXPECT_EQ(map[50], 50);  // unused
    // Never to 0 or 255, even when they hold the colour.
    Palette dark = now;
    for (std::size_t k = 1; k < 255; ++k) dark[k] = Rgb(200, 200, 200);
    dark[0] = dark[255] = before[10];
    EXPECT_EQ(NearestColourMap(before, dark, usage)[10], 10);
}

}  // namespace
}  // namespace zra
