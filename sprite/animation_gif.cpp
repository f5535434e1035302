/*
 * Writes GIF animations through a GifWriter on a ReplacingFile. All size and frame checks come
 * first, then frames are added in order, the writer is finished and the file is committed last.
 * Frame sets use the sprite palette and indices directly; picture sets get a reduced colour table
 * per picture.
 */
#include "sprite/animation_gif.h"

#include "platform/error.h"
#include "platform/format.h"
#include "image/gif_file.h"
#include "platform/replacing_file.h"

namespace zra {

namespace {

// Checked before the file is touched; the error names the file that was to be written.
void CheckGifSizeOf(const std::string& path, std::int32_t width, std::int32_t height) {
    // The size error is rethrown with the path, so the message names the file that was to be
    // written.
    try {
        CheckGifSize(width, height);
    } catch (const PlatformError& error) {
        throw InFile(path, error.what());
    }
}

}  // namespace

void SaveFramesGif(const SpriteDocument& doc, const std::string& path, std::int64_t intervalMs) {
    const SpriteHeader& h = doc.header;
    if (h.frameCount <= 0) throw InFile(path, "The sprite has no frames to animate");
    CheckGifSizeOf(path, h.width, h.height);
    const std::size_t frameBytes = static_cast<std::size_t>(h.width) * static_cast<std::size_t>(h.height);
    // Counting the frames held by division avoids multiplying frameCount by frameBytes, and it
    // ensures every subspan below lies inside the buffer.
    if (doc.frames.bytes.size() / frameBytes < static_cast<std::size_t>(h.frameCount)) {
        throw InFile(path, StrPrintf("The frame data holds fewer than %d frames", h.frameCount));
    }
    ReplacingFile file(path);
    GifWriter gif(file, h.width, h.height, doc.palette);
    const std::int32_t delay = GifDelay(intervalMs);
    const std::span<const std::uint8_t> all(doc.frames.bytes);
    for (std::int32_t k = 0; k < h.frameCount; ++k) {
        gif.AddFrame(all.subspan(static_cast<std::size_t>(k) * frameBytes, frameBytes), delay, {}, 0);
    }
    gif.Finish();
    file.Commit();
}

void SavePicturesGif(std::span<const Bitmap24> pictures, const std::string& path, std::int64_t intervalMs) {
    if (pictures.empty()) throw InFile(path, "There are no pictures to animate");
    const std::int32_t width = pictures.front().width();
    const std::int32_t height = pictures.front().height();
    CheckGifSizeOf(path, width, height);
    for (const Bitmap24& picture : pictures) {
        // Every size is checked before the ReplacingFile is made, so a mismatch writes nothing.
        if (picture.width() != width || picture.height() != height) {
            throw InFile(path, "The pictures of an animation must all have one size");
        }
    }
    ReplacingFile file(path);
    GifWriter gif(file, width, height, {});
    const std::int32_t delay = GifDelay(intervalMs);
    for (const Bitmap24& picture : pictures) {
        const IndexedPicture indexed = ReduceColours(picture);
        // The writer's palette is left empty and each frame carries its own reduced colours. The
        // last argument is -1, where the frame animation passes 0.
        gif.AddFrame(indexed.indices, delay, indexed.colours, -1);
    }
    gif.Finish();
    file.Commit();
}

}  // namespace zra
