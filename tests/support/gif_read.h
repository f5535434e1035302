#pragma once
// Animated GIF files read back with the GIF library's decoder, for tests of what was written.

#include <cstdint>
#include <string>
#include <vector>

namespace zra::testing {

struct GifFrameRead {
    std::int32_t left = 0, top = 0, width = 0, height = 0;
    bool interlaced = false;
    std::vector<std::uint8_t> indices;
    std::vector<std::uint32_t> colours;  // the frame's own table, red | green << 8 | blue << 16
    // From the frame's graphic control extension; -1 without one.
    int delay = -1;
    int disposal = -1;
    int transparent = -1;
};

struct GifRead {
    std::string version;  // "GIF87a" or "GIF89a"
    std::int32_t width = 0, height = 0;
    std::vector<std::uint32_t> global;  // empty without a global table
    int loops = -1;                      // the looping extension's count (0: forever); -1 without it
    std::vector<GifFrameRead> frames;
};

// Throws std::runtime_error when the decoder refuses the file.
GifRead ReadGif(const std::string& path);

}  // namespace zra::testing
