#pragma once
// The ZRA file: a 512-byte palette block (entry 0 written as 0, entries 1-254 packed colours,
// entry 255 the colour mode word), the header at 512, a frame table of 4 * frameCount bytes at
// 532, the line records of every frame, and an optional 4-byte extra-info trailer.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/messages.h"
#include "sprite/document.h"

namespace zra {

// Reads a whole file into doc: the line records are decoded as they are read, through a window of
// bounded size, so the file's bytes are not held beside the frames; the file is taken to have the
// size it had when it was opened. A file shorter than its palette and header, with negative sizes,
// asking for more pixels than kMaxFrameBufferBytes, or asking for more than kMaxShortFileBytes
// when its bytes cannot hold it, is refused with an error and doc is left as it was. A file cut
// short below that loads with what it holds: frames and lines missing from it stay 0. Damaged
// or missing line records are reported as DecodeFrames reports them, with the file's name in
// front ("walk.zra: short of image data").
void LoadSpriteFile(SpriteDocument& doc, const std::string& path, MessageSink& sink);

// The same from bytes already in memory; name is used in error texts.
void LoadSpriteBytes(SpriteDocument& doc, std::span<const std::uint8_t> file, std::string_view name,
                     MessageSink& sink);

// Writes doc as a ZRA file, replacing path only once the whole file is written. Does nothing
// while the document's width is 0.
void SaveSpriteFile(const SpriteDocument& doc, const std::string& path);

// The file bytes SaveSpriteFile writes; empty while the width is 0.
std::vector<std::uint8_t> BuildSpriteFile(const SpriteDocument& doc);

// Bytes of frame data for frames frames of width x height pixels; throws "Integer overflow" or a
// message naming the size when it passes kMaxFrameBufferBytes.
std::int64_t FrameBufferBytes(std::int32_t width, std::int32_t height, std::int32_t frames);

void InitHeader(SpriteDocument& doc, std::int32_t width, std::int32_t height, std::int32_t frameCount);

// Sets the extra-info trailer of the file at sourcePath to value and writes the result to
// targetPath: replaced in place when the header points at a trailer at the file's end,
// appended otherwise. The document is not touched.
void StampExtraInfo(const std::string& sourcePath, const std::string& targetPath, std::int32_t value);

// The first 532 bytes of file (the caller checked there are that many) into colorMode,
// palette and header.
void ReadFileHead(SpriteDocument& doc, std::span<const std::uint8_t> file);

void WritePaletteBlock(const SpriteDocument& doc, std::vector<std::uint8_t>& out);
void WriteFileHead(const SpriteDocument& doc, std::vector<std::uint8_t>& out);
void WriteFrames(const SpriteDocument& doc, std::vector<std::uint8_t>& out);

}  // namespace zra
