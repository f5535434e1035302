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

// Pixel rows for codec tests.
std::vector<std::uint8_t> FigureRow(std::size_t width, std::uint32_t seed);
std::vector<std::uint8_t> RandomBytes(std::size_t n, std::mt19937& rng, int distinctValues = 256);

// A palette whose entries 1-254 are exact in mode 0xFFFF (low bits clear).
Palette SamplePalette();

}  // namespace zra::testing
