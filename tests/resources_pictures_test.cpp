/*
 * Checks the built-in pictures: toolbar glyphs, black-and-white cursors with hot spots, the
 * program icon at two sizes, and the text-art parser that builds pictures from rows of legend
 * characters. Pixels are ARGB words stored row by row. A pixel counts as drawn when its alpha byte
 * is nonzero, so colour counts ignore the transparent background. Loops over names use
 * SCOPED_TRACE so a failure names the picture.
 */
#include <array>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "resources/pictures.h"
#include "resources/text_art.h"

namespace zra {
namespace {

constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

// Row-major index, so (x, y) = (3, 1) in a 32-wide picture is element 35; at() throws rather than
// reading past a short pixel vector.
std::uint32_t At(const Picture& p, int x, int y) { return p.pixels.at(y * p.width + x); }
// Alpha is the top byte; any nonzero alpha counts as drawn, not only 0xFF.
bool Opaque(std::uint32_t argb) { return (argb >> 24) != 0; }

void ExpectSize(const Picture& p, int size) {
    EXPECT_EQ(p.width, size);
    EXPECT_EQ(p.height, size);
    EXPECT_EQ(p.pixels.size(), static_cast<std::size_t>(size * size));
}

// Distinct colours of the drawn pixels only; a transparent pixel never adds an entry, whatever its
// colour bits.
std::set<std::uint32_t> OpaqueColours(const Picture& p) {
    std::set<std::uint32_t> colours;
    for (std::uint32_t argb : p.pixels) {
        if (Opaque(argb)) colours.insert(argb);
    }
    return colours;
}

TEST(PicturesTest, ToolGlyphsAreColourfulAndLeaveTheButtonFaceRoundThem) {
    for (std::string_view name : {"CURBMP", "ZOMBMP", "EYEBMP", "CTBBMP", "PENBMP"}) {
        SCOPED_TRACE(name);
        const Picture glyph = ToolGlyph(name);
        ExpectSize(glyph, 32);
        EXPECT_GE(OpaqueColours(glyph).size(), 3u);
        // The four corners of a 32 x 32 glyph, 0 and 31 on each axis, must be transparent so the
        // button face shows there.
        for (auto [x, y] : {std::array{0, 0}, {31, 0}, {0, 31}, {31, 31}}) {
            EXPECT_FALSE(Opaque(At(glyph, x, y))) << "corner " << x << ", " << y;
        }
    }
}

TEST(PicturesTest, CursorsAreBlackAndWhiteWithTheirTipAtTheHotSpot) {
    struct Expected {
        std::string_view name;
        int hotX, hotY;
    };
    for (const Expected& e : {Expected{"EYEDROP", 13, 19}, {"DRAWPEN", 11, 21}, {"ZOOMCUR", 15, 16}}) {
        SCOPED_TRACE(e.name);
        const CursorPicture cursor = ToolCursor(e.name);
        ExpectSize(cursor.picture, 32);
        EXPECT_EQ(cursor.hotX, e.hotX);
        EXPECT_EQ(cursor.hotY, e.hotY);
        // The pixel at the hot spot itself must be drawn, so the click lands on the visible tip.
        EXPECT_TRUE(Opaque(At(cursor.picture, e.hotX, e.hotY)));
        EXPECT_EQ(OpaqueColours(cursor.picture), (std::set{kBlack, kWhite}));
    }
}

TEST(PicturesTest, ProgramIconsAreColourful) {
    const Picture icon = ProgramIcon();
    ExpectSize(icon, 32);
    EXPECT_GE(OpaqueColours(icon).size(), 5u);
    const Picture small = ProgramIconSmall();
    ExpectSize(small, 16);
    EXPECT_GE(OpaqueColours(small).size(), 5u);
}

TEST(PicturesTest, UnknownNamesThrow) {
    // Names match exactly: a change of case, a trailing space, a cursor name given to ToolGlyph
    // and the empty name all throw.
    for (std::string_view name : {"", "curbmp", "ZOOMCUR", "CURBMP "}) {
        EXPECT_THROW(ToolGlyph(name), std::invalid_argument) << '"' << name << '"';
    }
    for (std::string_view name : {"", "eyedrop", "EYEBMP"}) {
        EXPECT_THROW(ToolCursor(name), std::invalid_argument) << '"' << name << '"';
    }
}

TEST(PicturesTest, TextArtReadsRowsFromTheTopAndRefusesMistypedRows) {
    // '.' maps to 0, a fully transparent pixel.
    constexpr Ink legend[] = {{'.', 0}, {'k', kBlack}, {'w', kWhite}};
    constexpr std::string_view good[] = {".k", "w."};
    static_assert(IsSquareArt(good, 2, legend));
    const Picture p = ParseTextArt(good, legend);
    EXPECT_EQ(p.width, 2);
    EXPECT_EQ(p.height, 2);
    // Row 0 fills elements 0 and 1, and row 1 fills elements 2 and 3.
    EXPECT_EQ(p.pixels, (std::vector<std::uint32_t>{0, kBlack, kWhite, 0}));

    constexpr std::string_view ragged[] = {".k", "w"};
    constexpr std::string_view unknown[] = {".k", "r."};
    // A short second row and a character missing from the legend both fail the constant check, and
    // both make ParseTextArt throw at run time.
    static_assert(!IsSquareArt(ragged, 2, legend));
    static_assert(!IsSquareArt(unknown, 2, legend));
    EXPECT_THROW(ParseTextArt(ragged, legend), std::invalid_argument);
    EXPECT_THROW(ParseTextArt(unknown, legend), std::invalid_argument);
}

}  // namespace
}  // namespace zra
