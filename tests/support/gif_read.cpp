/*
 * Reads a GIF file back into plain structs so that tests can check what was written. The first six
 * bytes are read on their own as the version. The GIF library then decodes the whole file with
 * DGifSlurp. The screen size, global table, looping count and each frame's rectangle, indices,
 * local table and graphic control values are copied out before the file is closed. The looping
 * extension is looked for among the file's own extension blocks first, then among each image's
 * blocks until one is found.
 */
#include "support/gif_read.h"

#include <cstring>
#include <fstream>
#include <stdexcept>

#include <gif_lib.h>

namespace zra::testing {

namespace {

std::vector<std::uint32_t> Colours(const ColorMapObject* map) {
    std::vector<std::uint32_t> out;
    // A null map gives an empty vector, which GifRead reads as "no table".
    if (map == nullptr) return out;
    for (int k = 0; k < map->ColorCount; ++k) {
        const GifColorType& c = map->Colors[k];
        // Red goes in the low byte, e.g. (0x12, 0x34, 0x56) packs to 0x563412.
        out.push_back(std::uint32_t(c.Red) | std::uint32_t(c.Green) << 8 | std::uint32_t(c.Blue) << 16);
    }
    return out;
}

// The count of a NETSCAPE2.0 looping extension among blocks, or -1.
int LoopCount(const ExtensionBlock* blocks, int count) {
    // The application block needs a following data sub-block, so the search stops one block early;
    // fewer than two blocks give -1.
    for (int i = 0; i + 1 < count; ++i) {
        const ExtensionBlock& app = blocks[i];
        const ExtensionBlock& data = blocks[i + 1];
        if (app.Function == APPLICATION_EXT_FUNC_CODE && app.ByteCount == 11 &&
            std::memcmp(app.Bytes, "NETSCAPE2.0", 11) == 0 && data.Function == CONTINUE_EXT_FUNC_CODE &&
            data.ByteCount == 3 && data.Bytes[0] == 1) {
            // The count is little-endian after sub-block id 1, e.g. bytes 1, 0x10, 0x00 give 16; 0
            // means loop forever.
            return data.Bytes[1] | data.Bytes[2] << 8;
        }
    }
    return -1;
}

}  // namespace

GifRead ReadGif(const std::string& path) {
    GifRead out;
    {
        std::ifstream in(path, std::ios::binary);
        char head[6] = {};
        in.read(head, 6);
        // gcount keeps a file shorter than six bytes from padding the version; a file that cannot
        // be opened gives an empty version, and the decoder's open below then throws.
        out.version.assign(head, std::size_t(in.gcount()));
    }
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (gif == nullptr) throw std::runtime_error(path + ": " + GifErrorString(error));
    if (DGifSlurp(gif) != GIF_OK) {
        // The message is built before DGifCloseFile, because closing releases gif and its error
        // field.
        const std::string text = path + ": " + GifErrorString(gif->Error);
        DGifCloseFile(gif, &error);
        throw std::runtime_error(text);
    }
    out.width = gif->SWidth;
    out.height = gif->SHeight;
    out.global = Colours(gif->SColorMap);
    out.loops = LoopCount(gif->ExtensionBlocks, gif->ExtensionBlockCount);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        // This runs only while no count has been found, so the first extension found wins.
        if (out.loops < 0) out.loops = LoopCount(image.ExtensionBlocks, image.ExtensionBlockCount);
        GifFrameRead frame;
        frame.left = image.ImageDesc.Left;
        frame.top = image.ImageDesc.Top;
        frame.width = image.ImageDesc.Width;
        frame.height = image.ImageDesc.Height;
        frame.interlaced = image.ImageDesc.Interlace;
        frame.indices.assign(image.RasterBits, image.RasterBits + std::size_t(frame.width) * std::size_t(frame.height));
        frame.colours = Colours(image.ImageDesc.ColorMap);
        GraphicsControlBlock control{};
        // Without a graphic control extension, delay, disposal and transparent keep their -1
        // defaults.
        if (DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK) {
            frame.delay = control.DelayTime;
            frame.disposal = control.DisposalMode;
            frame.transparent = control.TransparentColor;
        }
        out.frames.push_back(std::move(frame));
    }
    DGifCloseFile(gif, &error);
    return out;
}

}  // namespace zra::testing
