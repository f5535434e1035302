#pragma once
// The palette's 16-bit colour modes: 0xFFFF is 5-6-5, 0xFFDF is 5-6-5 written without the lowest
// green bit, any other value is 5-5-5.

#include <cstdint>

namespace zra {

std::uint16_t PackColor(std::uint32_t entry, std::uint16_t colorMode);

// Channels come back with their low bits zero; the flags byte is 0.
std::uint32_t UnpackColor(std::uint16_t word, std::uint16_t colorMode);

}  // namespace zra
