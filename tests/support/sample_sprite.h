#pragma once
// Sprites the tests make themselves: a figure on a transparent background, with a palette
// that survives packing in every colour mode.

#include <cstdint>
#include <random>
#include <vector>

#include "sprite/document.h"

namespace zra::testing {

// A document of frameCount frames, each a shaded figure that moves a little per frame.
SpriteDocument MakeSampleSprite(std::int32_t width, std::int32_t height, std::int32_t frameCount);

// A small document whose pixel (x, y) of frame f holds the index frameStep * f + width * y + x + 1
// (modulo 256) and whose palette entry k is the colour k * 0x010203, so each picture pixel tells
// where it came from.
SpriteDocument NumberedSprite(std::int32_t width, std::int32_t height, std::int32_t frameCount,
                              std::int32_t frameStep);
// The colour NumberedSprite shows at (x, y) of frame f.
std::uint32_t NumberedColour(std::int32_t width, std::int32_t frameStep, std::int32_t f, std::int64_t x,
                             std::int64_t y);

// Pixel rows for codec tests.
std::vector<std::uint8_t> FigureRow(std::size_t width, std::uint32_t seed);
std::vector<std::uint8_t> RandomBytes(std::size_t n, std::mt19937& rng, int distinctValues = 256);

// A palette whose entries 1-254 are exact in mode 0xFFFF (low bits clear).
Palette SamplePalette();

}  // namespace zra::testing
