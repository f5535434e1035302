#pragma once
// The one sprite document: frame size and count, palette, colour mode, decoded pixels and the
// optional extra-info number.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zra {

// Five little-endian words at file offset 512. A width of 0 means there is no document.
struct SpriteHeader {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t extraInfoOffset = 0;
    std::int32_t frameCount = 0;
    std::int32_t constantOne = 0;
};

// All decoded frames, width x height palette indices each, rows from the top; frame n starts
// at byte n * width * height.
struct FrameBuffer {
    std::vector<std::uint8_t> bytes;
};

// Palette entry: red in bits 0-7, green 8-15, blue 16-23, flags 24-31.
using Palette = std::array<std::uint32_t, 256>;

inline constexpr std::uint16_t kColorMode565 = 0xFFFF;
inline constexpr std::uint16_t kColorMode565NoLowGreen = 0xFFDF;
inline constexpr std::uint16_t kColorMode555 = 0x7FFF;

// What entry 0 (transparent) shows as: dark green.
inline constexpr std::uint32_t kTransparentMarker = 0x008000;

// Largest FrameBuffer the program will allocate (1 GiB of pixels); files asking for more are
// refused before anything is allocated.
inline constexpr std::int64_t kMaxFrameBufferBytes = std::int64_t{1} << 30;

// A file whose bytes cannot hold the frames and frame table its header asks for is loaded as cut
// short (what is missing stays 0) while it asks for at most this much (64 MiB); above it such a
// file is refused, so that a few bytes cannot make the program allocate gigabytes.
inline constexpr std::int64_t kMaxShortFileBytes = std::int64_t{64} << 20;

struct SpriteDocument {
    SpriteHeader header;
    Palette palette{};
    std::uint16_t colorMode = kColorMode565;
    FrameBuffer frames;
    bool paletteValid = false;
    bool extraPresent = false;
    std::int32_t extraValue = 0;
    std::int32_t extraStart = 0;
    std::int32_t extraLength = 0;
};

}  // namespace zra
