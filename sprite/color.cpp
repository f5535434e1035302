#include "sprite/color.h"

#include "sprite/document.h"

namespace zra {

namespace {

bool IsSixBitGreen(std::uint16_t mode) { return mode == kColorMode565 || mode == kColorMode565NoLowGreen; }

}  // namespace

std::uint16_t PackColor(std::uint32_t entry, std::uint16_t colorMode) {
    const std::uint32_t r = entry & 0xFF;
    const std::uint32_t g = (entry >> 8) & 0xFF;
    const std::uint32_t b = (entry >> 16) & 0xFF;
    std::uint32_t word;
    if (colorMode == kColorMode565) {
        word = ((r & 0xF8) << 8) | ((g & 0xFC) << 3) | (b >> 3);
    } else if (colorMode == kColorMode565NoLowGreen) {
        word = ((r & 0xF8) << 8) | ((g & 0xF8) << 3) | (b >> 3);
    } else {
        word = ((r & 0xF8) << 7) | ((g & 0xF8) << 2) | (b >> 3);
    }
    return static_cast<std::uint16_t>(word);
}

std::uint32_t UnpackColor(std::uint16_t word, std::uint16_t colorMode) {
    const std::uint32_t w = word;
    if (IsSixBitGreen(colorMode)) {
        return ((w & 0xF800) >> 8) + ((w & 0x07E0) << 5) + ((w & 0x001F) << 19);
    }
    return ((w & 0x7C00) >> 7) + ((w & 0x03E0) << 6) + ((w & 0x001F) << 19);
}

}  // namespace zra
