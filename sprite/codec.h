#pragma once
// The line run-length codec. A line record is a 16-bit length L (itself included) followed by
// packets: 0x00 n = n transparent pixels; 0x01..0x7F v = c + 1 pixels of v; 0x80..0xFF = the next
// 256 - c bytes as they are.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/messages.h"
#include "sprite/document.h"
#include "sprite/input_window.h"

namespace zra {

// Offset of the first line record: palette block, header and frame table come first.
inline constexpr std::int64_t kFrameTableOffset = 532;

// Room EncodeLine may need for a row of width pixels (never more than 2 bytes a pixel).
constexpr std::size_t MaxLinePacketBytes(std::size_t width) { return 2 * width; }

// Encodes one row into out, which must hold MaxLinePacketBytes(row.size()) bytes; returns the
// number of packet bytes written. The caller adds the length field.
std::size_t EncodeLine(std::span<const std::uint8_t> row, std::uint8_t* out);
std::vector<std::uint8_t> EncodeLine(std::span<const std::uint8_t> row);

// Appends the line records of frame frameIndex to out and returns the bytes appended. Throws
// when a record would pass the 65535 bytes its length field can count; out is then unchanged.
std::int64_t EncodeFrame(std::int32_t frameIndex, const SpriteHeader& header, const FrameBuffer& frames,
                         std::vector<std::uint8_t>& out);

struct DecodeResult {
    bool endedNormally = false;
    std::size_t inputEnd = 0;  // just after the last record read
    std::size_t outputEnd = 0;  // pixels decoded (up to where decoding stopped)
};

// Decodes height * frameCount line records from offset 532 + 4 * frameCount of file into
// pixels, which the caller has sized to width * height * frameCount bytes. Problems in the data
// stop decoding: "short of image data" and "ZRA Error at %x, Frame %d, Line %d" go to sink, a
// record shorter than its length field or a packet that runs past its record throws
// "Integer overflow"; pixels past those decoded then read 0 as far as decoding wrote ahead, and
// keep what they held beyond. Nothing outside file or pixels is ever read or written.
DecodeResult DecodeFrames(std::span<const std::uint8_t> file, const SpriteHeader& header,
                          std::span<std::uint8_t> pixels, MessageSink& sink);
// The same from a file read through input, which starts at or before the first record; positions
// in the result and the messages are the file's.
DecodeResult DecodeFrames(InputWindow& input, const SpriteHeader& header, std::span<std::uint8_t> pixels,
                          MessageSink& sink);

}  // namespace zra
