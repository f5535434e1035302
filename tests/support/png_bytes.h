#pragma once
// PNG files put together byte by byte, and written ones taken apart, so that the program's PNG
// code is checked against files it had no hand in.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zra::testing {

using PngBytes = std::vector<std::uint8_t>;

struct PngChunk {
    std::string type;
    PngBytes data;
    bool crcGood = true;  // as read from a file
};

// The chunks of a file after its signature; a chunk cut short ends the list.
std::vector<PngChunk> PngChunks(std::span<const std::uint8_t> file);
// A file of the signature and these chunks, each with its CRC (a wrong one where crcGood is false).
PngBytes PngFile(const std::vector<PngChunk>& chunks);

// The zlib stream of data, and its inverse (the whole stream must inflate).
PngBytes Deflate(std::span<const std::uint8_t> data);
PngBytes Inflate(std::span<const std::uint8_t> stream);

// A picture to write: samples holds width * height * channels samples of `bits` bits each,
// row after row (for colour type 3 one palette index per pixel).
struct PngPicture {
    std::int32_t width = 0;
    std::int32_t height = 0;
    int bits = 8;
    int colourType = 3;  // 0 grey, 2 RGB, 3 indexed, 4 grey + alpha, 6 RGBA
    bool interlaced = false;
    std::vector<std::uint32_t> palette;  // PLTE entries as red | green << 8 | blue << 16
    std::vector<std::uint16_t> samples;

    // IHDR, PLTE (when there are entries), IDAT, IEND.
    std::vector<PngChunk> Chunks() const;
    PngBytes Build() const { return PngFile(Chunks()); }
};

// The IHDR data of a width x height picture.
PngBytes PngHeader(std::uint32_t width, std::uint32_t height, int bits, int colourType, bool interlaced = false);

}  // namespace zra::testing
