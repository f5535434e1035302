#include "sprite/bitmap_exchange.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/checked.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "platform/format.h"
#include "sprite/names.h"
#include "sprite/zra_file.h"

namespace zra {

namespace {

std::size_t FrameBytes(const SpriteHeader& h) {
    return static_cast<std::size_t>(CheckedMul<std::int64_t>(std::max(h.width, 0), std::max(h.height, 0)));
}

// The frame at the FrameBuffer's position, checked to lie inside the buffer.
std::size_t CurrentFrameStart(const SpriteDocument& doc) {
    const std::size_t start = doc.frames.position;
    if (start > doc.frames.bytes.size() || FrameBytes(doc.header) > doc.frames.bytes.size() - start) {
        throw PlatformError(StrPrintf("Frame %zu lies outside the frame data",
                                      FrameBytes(doc.header) ? start / FrameBytes(doc.header) : 0));
    }
    return start;
}

void SeekFrame(SpriteDocument& doc, std::int32_t frame) {
    doc.frames.position = static_cast<std::size_t>(CheckedMul<std::int64_t>(frame, static_cast<std::int64_t>(FrameBytes(doc.header))));
}

// Copies the frame at the FrameBuffer's position into a bitmap of the frame's size.
void CopyFrameToBitmap(const SpriteDocument& doc, Bitmap8& bitmap) {
    const std::size_t start = CurrentFrameStart(doc);
    const auto width = static_cast<std::size_t>(doc.header.width);
    if (width == 0) return;
    for (std::int32_t r = 0; r < doc.header.height; ++r) {
        std::memcpy(bitmap.row(r).data(), doc.frames.bytes.data() + start + static_cast<std::size_t>(r) * width, width);
    }
}

}  // namespace

void ReadBitmapPalette(SpriteDocument& doc, const Bitmap8& bitmap, MessageSink& sink) {
    BitmapPalette colours{};
    if (!bitmap.is8Bit() || bitmap.GetPalette(colours) != 256) {
        sink.Show("Get BMP color palette failed !!!");
        return;
    }
    std::copy(colours.begin(), colours.end(), doc.palette.begin());
    doc.paletteValid = true;
}

void CopyBitmapToFrame(SpriteDocument& doc, const Bitmap8& bitmap, MessageSink& sink) {
    if (!bitmap.is8Bit()) {
        sink.Show("Only bmp of 256 colors can be used !!!");
        return;
    }
    const std::size_t start = CurrentFrameStart(doc);
    const auto width = static_cast<std::size_t>(std::max(doc.header.width, 0));
    const std::int32_t rows = std::min(std::max(doc.header.height, 0), bitmap.height());
    const std::size_t cols = std::min(width, static_cast<std::size_t>(bitmap.width()));
    if (cols == 0) return;
    for (std::int32_t r = 0; r < rows; ++r) {
        std::memcpy(doc.frames.bytes.data() + start + static_cast<std::size_t>(r) * width, bitmap.row(r).data(), cols);
    }
}

Bitmap8 FrameToBitmap(const SpriteDocument& doc) {
    CurrentFrameStart(doc);
    Bitmap8 bitmap(doc.header.width, doc.header.height);
    bitmap.SetPalette(doc.palette);
    CopyFrameToBitmap(doc, bitmap);
    return bitmap;
}

void ExportFrames(SpriteDocument& doc, const std::string& prefix, std::int32_t count) {
    // One bitmap and one file buffer serve every frame: fresh ones per frame cost more than the
    // writing.
    Bitmap8 bitmap;
    std::vector<std::uint8_t> file;
    for (std::int32_t k = 1; k <= count; ++k) {
        SeekFrame(doc, k - 1);
        if (k == 1) {
            bitmap = FrameToBitmap(doc);
        } else {
            CopyFrameToBitmap(doc, bitmap);
        }
        BuildBmpFile(bitmap, file);
        WriteWholeFile(FrameFileName(prefix, k), file);
    }
}

std::int32_t ImportFrames(SpriteDocument& doc, const std::string& prefix, std::int32_t count, MessageSink& sink) {
    std::int32_t found = 0;
    // One file buffer and one bitmap serve every file of the series.
    RawBytes file;
    Bitmap8 bitmap;
    for (std::int32_t k = 1; k <= count; ++k) {
        const std::string name = FrameFileName(prefix, k);
        if (!FileExists(name)) continue;
        ++found;
        ReadWholeFileRaw(name, file);
        LoadBmpBytes(file, name, bitmap);
        if (doc.header.width == 0) {
            const std::int64_t bytes = FrameBufferBytes(bitmap.width(), bitmap.height(), count);
            std::vector<std::uint8_t> storage;
            try {
                storage.assign(static_cast<std::size_t>(bytes), 0);
            } catch (const std::bad_alloc&) {
                throw PlatformError(StrPrintf("Not enough memory for %lld bytes of frame data",
                                              static_cast<long long>(bytes)));
            }
            InitHeader(doc, bitmap.width(), bitmap.height(), count);
            doc.frames.bytes = std::move(storage);
        }
        SeekFrame(doc, k - 1);
        CopyBitmapToFrame(doc, bitmap, sink);
        if (!doc.paletteValid) ReadBitmapPalette(doc, bitmap, sink);
    }
    return found;
}

}  // namespace zra
