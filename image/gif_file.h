#pragma once
// Animated GIF files, written frame by frame into a file the caller commits.
//
// Every frame covers the whole picture and is cleared to the background after its time, so a
// frame never shows through another; the animation loops forever.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>
#include <vector>

#include "image/bitmap24.h"
#include "platform/replacing_file.h"

struct GifFileType;

namespace zra {

// The largest side a GIF picture can have.
inline constexpr std::int32_t kMaxGifSide = 65535;

// Throws for a side outside 1 .. kMaxGifSide, before a file is touched.
void CheckGifSize(std::int32_t width, std::int32_t height);

// The time a frame is shown, in the hundredths of a second a GIF stores: milliseconds to the
// nearest 10, at least 20 ms (shorter times are shown slower by most viewers), at most what the
// file can hold.
std::int32_t GifDelay(std::int64_t milliseconds);

// Colours as red | green << 8 | blue << 16, at most 256.
using GifColours = std::vector<std::uint32_t>;

class GifWriter {
public:
    // Starts an animation of width x height pixels; global is the colour table of the frames
    // that bring none (it may be empty when every frame brings one). Throws for a side outside
    // 1 .. kMaxGifSide or a table of more than 256 colours.
    GifWriter(ReplacingFile& file, std::int32_t width, std::int32_t height, std::span<const std::uint32_t> global);
    ~GifWriter();
    GifWriter(const GifWriter&) = delete;
    GifWriter& operator=(const GifWriter&) = delete;

    // One frame: width x height indices, row after row, shown for delay hundredths of a second;
    // colours is its own table (empty: the global one); transparent is the index drawn as
    // nothing, or -1.
    void AddFrame(std::span<const std::uint8_t> indices, std::int32_t delay, std::span<const std::uint32_t> colours,
                  int transparent);
    // Ends the file; the caller then commits it.
    void Finish();

private:
    void Check(int result);

    ReplacingFile& file_;
    GifFileType* gif_ = nullptr;
    std::int32_t width_, height_;
    std::vector<std::uint8_t> row_;
    bool global_ = false;
    std::exception_ptr writeError_;  // from the file, kept while the C code unwinds
    friend int WriteGifBytes(GifFileType* gif, const unsigned char* data, int length);
};

// How far apart two colours (red | green << 8 | blue << 16; the top byte is ignored) are when a
// colour is matched to a table: the sum of the squares of the channels' differences.
int ColourDistance(std::uint32_t a, std::uint32_t b);
// The entry of table nearest colour by ColourDistance, the first of equally near ones; 0 for an
// empty table.
std::size_t NearestColour(std::uint32_t colour, std::span<const std::uint32_t> table);

// A 24-bit picture as indices into a table of at most 256 of its colours: exact when it has no
// more, else each colour is shown as the nearest of its 256 most used ones.
struct IndexedPicture {
    std::vector<std::uint8_t> indices;
    GifColours colours;
};
IndexedPicture ReduceColours(const Bitmap24& picture);

}  // namespace zra
