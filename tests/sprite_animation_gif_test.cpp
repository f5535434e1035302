/*
 * Checks the two GIF animation writers by reading their files back with testing::ReadGif.
 * SaveFramesGif writes every sprite frame as a full-size image over the document palette as global
 * table, with index 0 transparent and the indices unchanged. SavePicturesGif writes 24-bit
 * pictures, each with its own table and the indices ReduceColours gives. Both loop forever and use
 * disposal 2. Each refused input must throw a message prefixed with the path before any file is
 * created or changed.
 */
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "image/bitmap24.h"
#include "platform/file_io.h"
#include "image/gif_file.h"
#include "sprite/animation_gif.h"
#include "sprite/zra_file.h"
#include "support/error_text.h"
#include "support/gif_read.h"
#include "support/sample_sprite.h"
#include "support/temp_dir.h"

namespace zra {
namespace {

namespace fs = std::filesystem;
using testing::ErrorText;

class AnimationGif : public testing::TempDirTest {};

// Frames whose pixels tell where they came from, over every index, with 256 distinct colours.
SpriteDocument Numbered(std::int32_t w, std::int32_t h, std::int32_t frames) {
    // Frames 37 indices apart; the palette is then overwritten with entries spread by a fixed
    // multiplier and kept to 24 bits.
    SpriteDocument doc = testing::NumberedSprite(w, h, frames, 37);
    for (std::uint32_t k = 0; k < 256; ++k) doc.palette[k] = (k * 2654435761u) & 0xFFFFFF;
    return doc;
}

TEST_F(AnimationGif, EveryFrameWithThePaletteIndexZeroTransparentLoopingForever) {
    struct Case {
        std::int32_t w, h, frames;
        std::int64_t ms;
        int delay;
    };
    // The delay is given in milliseconds and written in hundredths: 200 gives 20, 130 gives 13,
    // 1005 (100.5) gives 101, and 0 gives 2.
    for (const Case& c : {Case{1, 1, 1, 200, 20}, Case{13, 9, 7, 130, 13}, Case{17, 16, 3, 0, 2}, Case{300, 2, 2, 1005, 101}}) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h) + " x " + std::to_string(c.frames));
        const SpriteDocument doc = Numbered(c.w, c.h, c.frames);
        SaveFramesGif(doc, Path("walk.gif"), c.ms);
        const testing::GifRead read = testing::ReadGif(Path("walk.gif"));
        EXPECT_EQ(read.version, "GIF89a");
        EXPECT_EQ(read.width, c.w);
        EXPECT_EQ(read.height, c.h);
        EXPECT_EQ(read.global, std::vector<std::uint32_t>(doc.palette.begin(), doc.palette.end()));
        // A loop count of 0 is the GIF setting for repeating forever.
        EXPECT_EQ(read.loops, 0);
        ASSERT_EQ(read.frames.size(), std::size_t(c.frames));
        const std::size_t n = std::size_t(c.w) * std::size_t(c.h);
        for (std::int32_t k = 0; k < c.frames; ++k) {
            SCOPED_TRACE(k);
            const testing::GifFrameRead& f = read.frames[std::size_t(k)];
            EXPECT_EQ((std::vector<std::int32_t>{f.left, f.top, f.width, f.height}),
                      (std::vector<std::int32_t>{0, 0, c.w, c.h}));
            EXPECT_TRUE(f.colours.empty());  // the global table
            EXPECT_FALSE(f.interlaced);
            EXPECT_EQ(f.delay, c.delay);
            // Disposal 2 (restore to background) keeps a frame's transparent pixels from showing
            // the frame before it.
            EXPECT_EQ(f.disposal, 2);
            EXPECT_EQ(f.transparent, 0);
            // Frame k's indices are bytes n * k up to n * (k + 1) of the document, unchanged.
            EXPECT_EQ(f.indices, std::vector<std::uint8_t>(doc.frames.bytes.begin() + std::ptrdiff_t(n * std::size_t(k)),
                                                           doc.frames.bytes.begin() + std::ptrdiff_t(n * std::size_t(k + 1))));
        }
    }
}

// Each refusal is checked twice: no new file is created, and an existing file keeps its bytes.
TEST_F(AnimationGif, FramesAGifCannotHoldAreRefusedBeforeTheFileIsTouched) {
    // The byte count is set apart from the header so that data shorter than the frames can be
    // made; for example, 4 x 4 x 3 needs 48 bytes but gets 40.
    const auto sized = [](std::int32_t w, std::int32_t h, std::int32_t frames, std::size_t bytes) {
        SpriteDocument doc;
        InitHeader(doc, w, h, frames);
        doc.frames.bytes.assign(bytes, 1);
        return doc;
    };
    struct Case {
        std::string name;
        SpriteDocument doc;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"too wide", sized(65536, 1, 1, 65536),
         "A GIF file cannot hold frames of 65536 x 1 pixels: its sides end at 65535 pixels"},
        {"too tall", sized(2, 65536, 1, 2 * 65536),
         "A GIF file cannot hold frames of 2 x 65536 pixels: its sides end at 65535 pixels"},
        {"no frames", sized(4, 4, 0, 0), "The sprite has no frames to animate"},
        {"no document", SpriteDocument{}, "The sprite has no frames to animate"},
        {"frames missing from the data", sized(4, 4, 3, 40), "The frame data holds fewer than 3 frames"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ErrorText([&] { SaveFramesGif(c.doc, Path("new.gif"), 100); }), Path("new.gif") + ": " + c.error);
        EXPECT_FALSE(fs::exists(Path("new.gif")));
        // A file already there stays as it was.
        WriteWholeFile(Path("old.gif"), Bytes{'o', 'l', 'd'});
        EXPECT_EQ(ErrorText([&] { SaveFramesGif(c.doc, Path("old.gif"), 100); }), Path("old.gif") + ": " + c.error);
        EXPECT_EQ(ReadWholeFile(Path("old.gif")), (Bytes{'o', 'l', 'd'}));
    }
    // Only old.gif remains, so no failed save left any file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(AnimationGif, PicturesEachWithATableOfTheirOwn) {
    // A picture of a few colours comes out exact; one of more than 256 as ReduceColours gives it.
    std::vector<Bitmap24> pictures(3, Bitmap24(20, 15));
    for (std::int32_t y = 0; y < 15; ++y) {
        for (std::int32_t x = 0; x < 20; ++x) {
            pictures[0].SetPixel(x, y, (x + y) % 3 == 0 ? 0xFF0000 : 0x0000FF);
            // The blue byte steps by 12 across 20 columns and the green byte by 16 down 15 rows,
            // giving 300 colours, more than one table can hold.
            pictures[1].SetPixel(x, y, std::uint32_t(x * 12) | std::uint32_t(y * 16) << 8);  // 300 colours
            pictures[2].SetPixel(x, y, 0x808080);
        }
    }
    SavePicturesGif(pictures, Path("preview.gif"), 90);
    const testing::GifRead read = testing::ReadGif(Path("preview.gif"));
    // There is no global table; each frame carries its own.
    EXPECT_TRUE(read.global.empty());
    EXPECT_EQ(read.loops, 0);
    ASSERT_EQ(read.frames.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const testing::GifFrameRead& f = read.frames[k];
        // 90 ms becomes a delay of 9 hundredths.
        EXPECT_EQ(f.delay, 9);
        EXPECT_EQ(f.disposal, 2);
        // -1: no transparent index, since 24-bit pictures have no transparent colour.
        EXPECT_EQ(f.transparent, -1);
        ASSERT_EQ(f.indices.size(), 300u);
        const IndexedPicture reduced = ReduceColours(pictures[k]);
        EXPECT_EQ(f.indices, reduced.indices);
        for (std::size_t i = 0; i < 300; ++i) {
            // at() fails the test if an index lies past the frame's own table.
            const std::uint32_t shown = f.colours.at(f.indices[i]);
            EXPECT_EQ(shown, reduced.colours[reduced.indices[i]]);
            // Only pictures 0 and 2, with 2 and 1 colours, must come out exactly; picture 1 is
            // reduced.
            if (k != 1) {
                EXPECT_EQ(shown, pictures[k].Pixel(std::int32_t(i % 20), std::int32_t(i / 20)));
            }
        }
    }

    std::vector<Bitmap24> mixed{Bitmap24(4, 4), Bitmap24(4, 5)};
    EXPECT_EQ(ErrorText([&] { SavePicturesGif(mixed, Path("mixed.gif"), 90); }),
              Path("mixed.gif") + ": The pictures of an animation must all have one size");
    EXPECT_EQ(ErrorText([&] { SavePicturesGif({}, Path("none.gif"), 90); }),
              Path("none.gif") + ": There are no pictures to animate");
    std::vector<Bitmap24> wide{Bitmap24(65536, 1)};
    EXPECT_EQ(ErrorText([&] { SavePicturesGif(wide, Path("wide.gif"), 90); }),
              Path("wide.gif") + ": A GIF file cannot hold frames of 65536 x 1 pixels: its sides end at 65535 pixels");
    // None of the three refused saves created its file.
    for (const char* name : {"mixed.gif", "none.gif", "wide.gif"}) EXPECT_FALSE(fs::exists(Path(name))) << name;
}

}  // namespace
}  // namespace zra
