/*
 * Packs and unpacks 16- and 32-bit little-endian values byte by byte, so results depend neither on
 * the host's byte order nor on alignment.
 */
#pragma once
// Little-endian reads and writes at byte offsets; callers check the bounds.

#include <cstddef>
#include <cstdint>

namespace zra {

inline std::uint16_t ReadU16(const std::uint8_t* p) {
    // Byte 1 is the high byte: 0x34, 0x12 give 0x1234.
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

inline std::int32_t ReadI32(const std::uint8_t* p) {
    // Built as unsigned so shifting into bit 31 is defined; FF FF FF FF gives -1.
    return static_cast<std::int32_t>(std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) |
                                     (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24));
}

inline void WriteU16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

inline void WriteI32(std::uint8_t* p, std::int32_t value) {
    // Unsigned first, so -1 writes FF FF FF FF.
    const auto v = static_cast<std::uint32_t>(value);
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    p[2] = static_cast<std::uint8_t>(v >> 16);
    p[3] = static_cast<std::uint8_t>(v >> 24);
}

}  // namespace zra
