// The onion skin on a picture of four pixels: the tints of the frames before and after, their
// opacity falling with distance, index 0 showing nothing, the area and the ends of the document.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "view/onion_skin.h"
#include "view/render.h"

namespace zra {
namespace {

constexpr std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return r | g << 8 | b << 16; }
constexpr std::uint32_t kMarker = Rgb(0, 128, 0);

// Five frames of 4 x 1 pixels; index 1 white, 2 black, 0 the transparent marker.
SpriteDocument Frames() {
    SpriteDocument doc;
    doc.header = {4, 1, 0, 5, 1};
    doc.palette[0] = kTransparentMarker;
    doc.palette[1] = 0xFFFFFF;
    doc.palette[2] = 0x000000;
    doc.frames.bytes = {
        1, 1, 0, 0,  // frame 0
        1, 0, 1, 1,  // frame 1
        0, 0, 0, 2,  // frame 2
        0, 1, 1, 1,  // frame 3
        0, 0, 0, 1,  // frame 4
    };
    return doc;
}

TEST(OnionSkin, NeighboursShowTintedUnderTheFramesEmptyPixels) {
    const struct {
        const char* name;
        std::int32_t frame;
        OnionSkin skin;
        PixelRect area;
        std::vector<std::uint32_t> want;
    } cases[] = {
        // White before is (255, 151, 151), after (151, 151, 255); half of it over the marker.
        {"one each way at half", 2, {true, 1, 50}, {0, 0, 4, 1},
         {Rgb(127, 139, 75), Rgb(75, 139, 127), Rgb(139, 145, 165), 0}},
        {"whole", 2, {true, 1, 100}, {0, 0, 4, 1},
         {Rgb(255, 151, 151), Rgb(151, 151, 255), Rgb(151, 151, 255), 0}},
        {"none", 2, {true, 1, 0}, {0, 0, 4, 1}, {kMarker, kMarker, kMarker, 0}},
        {"hidden", 2, {false, 1, 50}, {0, 0, 4, 1}, {kMarker, kMarker, kMarker, 0}},
        // Frame 0, two before, at a quarter under frame 1 or frame 3 at half.
        {"two each way", 2, {true, 2, 50}, {0, 0, 4, 1},
         {Rgb(159, 142, 94), Rgb(107, 142, 146), Rgb(139, 145, 165), 0}},
        {"area", 2, {true, 1, 50}, {1, 0, 2, 1}, {kMarker, Rgb(75, 139, 127), kMarker, 0}},
        {"first frame: nothing before", 0, {true, 3, 50}, {0, 0, 4, 1},
         {Rgb(255, 255, 255), Rgb(255, 255, 255), Rgb(88, 141, 148), Rgb(88, 128, 159)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SpriteDocument doc = Frames();
        Bitmap24 picture(4, 1);
        RenderFrameRows(doc, c.frame, picture);
        DrawOnionSkin(doc, c.frame, c.skin, picture, c.area);
        std::vector<std::uint32_t> got;
        for (std::int32_t x = 0; x < 4; ++x) got.push_back(picture.Pixel(x, 0));
        EXPECT_EQ(got, c.want);
    }
}

TEST(OnionSkin, TheDocumentIsNeverDrawnIntoAndBadFramesDrawNothing) {
    const SpriteDocument doc = Frames();
    const std::vector<std::uint8_t> before = doc.frames.bytes;
    Bitmap24 picture(4, 1);
    RenderFrameRows(doc, 2, picture);
    for (std::int32_t frame : {-1, 5, 99}) DrawOnionSkin(doc, frame, {true, 3, 100}, picture, {-5, -5, 50, 50});
    for (std::int32_t x = 0; x < 3; ++x) EXPECT_EQ(picture.Pixel(x, 0), kMarker);
    // An area past the picture is clipped; a picture smaller than the frame too.
    Bitmap24 small(2, 1);
    RenderFrameRows(doc, 2, small);
    DrawOnionSkin(doc, 2, {true, 3, 100}, small, {-5, -5, 50, 50});
    EXPECT_EQ(small.Pixel(1, 0), Rgb(151, 151, 255));
    EXPECT_EQ(doc.frames.bytes, before);
}

}  // namespace
}  // namespace zra
