#pragma once
// Frames in and out of 8-bit BMP files or indexed PNG files, one file per frame. Pixel bytes are
// copied unchanged: no colour is matched or converted. The messages of the PNG paths have the
// file's name in front; those of the BMP paths are as they always were.

#include <cstdint>
#include <string>
#include <string_view>

#include "image/bitmap.h"
#include "platform/messages.h"
#include "sprite/document.h"

namespace zra {

enum class FrameFormat { Bmp, Png };

// The format a file's name asks for: PNG for the extension ".png" in any case, else BMP.
FrameFormat FrameFormatOf(std::string_view path);

// Where the messages about a frame file go: named (the file's name in front) for a PNG file,
// plain for a BMP file, whose messages keep their designed texts.
inline MessageSink& FrameMessages(FrameFormat format, NamedSink& named, MessageSink& plain) {
    return format == FrameFormat::Png ? static_cast<MessageSink&>(named) : plain;
}
// ".bmp" or ".png".
std::string_view FrameExtension(FrameFormat format);

// Reads one picture file of the format.
Bitmap8 LoadFramePicture(const std::string& path, FrameFormat format);

// Takes the bitmap's 256 colours into the document's palette. A bitmap without a full 8-bit
// colour table shows "Get BMP color palette failed !!!" and changes nothing.
void ReadBitmapPalette(SpriteDocument& doc, const Bitmap8& bitmap, MessageSink& sink);

// Copies the top-left part that fits into frame `frame`; the rest of the frame stays. A bitmap
// that is not 8-bit shows "Only bmp of 256 colors can be used !!!". A frame outside the frame
// data throws.
void CopyBitmapToFrame(SpriteDocument& doc, std::int32_t frame, const Bitmap8& bitmap, MessageSink& sink);

// Writes frame `frame` as an 8-bit BMP file or indexed PNG file with the document's palette, row
// by row from the frame. A frame outside the frame data throws.
void SaveFrame(const SpriteDocument& doc, std::int32_t frame, const std::string& path,
               FrameFormat format = FrameFormat::Bmp);

// Writes frames 0 .. count-1 as prefix_f1.bmp, prefix_f2.bmp, ... (or .png), each row by row
// from its frame, flushing the folder once at the end.
void ExportFrames(SpriteDocument& doc, const std::string& prefix, std::int32_t count,
                  FrameFormat format = FrameFormat::Bmp);

// Reads the members prefix_f1.bmp .. prefix_f<count>.bmp (or .png) of the series that exist into
// frames 0 .. count-1, in order; the folder is read once, so the time depends on the files
// present, not on count. An empty document is sized by the first file found, for count frames:
// refused with the size message when they would pass the frame-data limit, before anything is
// allocated. Returns how many files were found.
std::int32_t ImportFrames(SpriteDocument& doc, const std::string& prefix, std::int32_t count, MessageSink& sink,
                          FrameFormat format = FrameFormat::Bmp);

}  // namespace zra
