#pragma once
// How many pixels use each palette entry, over all frames, and where the pixels of one entry are.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "sprite/document.h"

namespace zra {

// Pixels of each index 0-255.
using PaletteUsage = std::array<std::uint64_t, 256>;

// Counts every byte of pixels by its value, in one pass.
PaletteUsage CountIndices(std::span<const std::uint8_t> pixels);

// The pixels of each index over all frames of the document.
PaletteUsage CountUsage(const SpriteDocument& doc);

// The pixels of one index in one frame: how many, and the rectangle around them (right and
// bottom excluded).
struct IndexInFrame {
    std::int32_t frame = 0;
    std::int64_t pixels = 0;
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// The frames holding pixels of index, in order, each with its count and rectangle; frames without
// any are left out. Frames the frame data does not hold whole are not looked at.
std::vector<IndexInFrame> FramesUsingIndex(const SpriteDocument& doc, std::uint8_t index);

// How many of the bytes equal value.
std::uint64_t CountValue(std::span<const std::uint8_t> bytes, std::uint8_t value);

}  // namespace zra
