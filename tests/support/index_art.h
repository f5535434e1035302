#pragma once
// Frames of indices written as text, one string a row, so that a test shows the pixels it expects:
// '.' is index 0, '1'..'9' are 1..9, 'a'..'z' are 10..35, '#' is 255. Other indices read back as '?'.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "sprite/document.h"
#include "sprite/zra_file.h"
#include "support/sample_sprite.h"

namespace zra::testing {

inline std::uint8_t IndexOfArt(char c) {
    if (c >= '1' && c <= '9') return static_cast<std::uint8_t>(c - '0');
    if (c >= 'a' && c <= 'z') return static_cast<std::uint8_t>(c - 'a' + 10);
    if (c == '#') return 255;
    return 0;
}

inline char ArtOfIndex(std::uint8_t index) {
    if (index == 0) return '.';
    if (index <= 9) return static_cast<char>('0' + index);
    if (index <= 35) return static_cast<char>('a' + index - 10);
    return index == 255 ? '#' : '?';
}

inline std::vector<std::uint8_t> Indices(const std::vector<std::string>& rows) {
    std::vector<std::uint8_t> out;
    for (const std::string& row : rows) {
        for (const char c : row) out.push_back(IndexOfArt(c));
    }
    return out;
}

inline std::vector<std::string> Art(std::span<const std::uint8_t> pixels, std::int32_t width) {
    std::vector<std::string> rows;
    for (std::size_t at = 0; at + static_cast<std::size_t>(width) <= pixels.size();
         at += static_cast<std::size_t>(width)) {
        std::string row;
        for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) row += ArtOfIndex(pixels[at + x]);
        rows.push_back(row);
    }
    return rows;
}

// A document whose frames are the pictures given, all of one size, with the sample palette.
inline SpriteDocument ArtDocument(const std::vector<std::vector<std::string>>& frames) {
    SpriteDocument doc;
    const auto width = static_cast<std::int32_t>(frames.front().front().size());
    const auto height = static_cast<std::int32_t>(frames.front().size());
    InitHeader(doc, width, height, static_cast<std::int32_t>(frames.size()));
    doc.palette = SamplePalette();
    doc.paletteValid = true;
    for (const auto& frame : frames) {
        const std::vector<std::uint8_t> pixels = Indices(frame);
        doc.frames.bytes.insert(doc.frames.bytes.end(), pixels.begin(), pixels.end());
    }
    return doc;
}

// Frame `frame` of doc as text.
inline std::vector<std::string> FrameArt(const SpriteDocument& doc, std::int32_t frame) {
    const std::size_t bytes = static_cast<std::size_t>(doc.header.width) * static_cast<std::size_t>(doc.header.height);
    return Art(std::span(doc.frames.bytes).subspan(static_cast<std::size_t>(frame) * bytes, bytes), doc.header.width);
}

}  // namespace zra::testing
