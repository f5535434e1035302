#pragma once
// Pieces of the picture on the system clipboard, and pictures other programs put there. Only the
// Qt side: what a piece is as pictures, and a picture as indices, is the editing layer's.

#include <cstdint>
#include <optional>
#include <vector>

#include "image/bitmap.h"
#include "image/bitmap24.h"

class QClipboard;

namespace zra {

// The format that carries the place a piece was copied from, for this program's own paste.
inline constexpr const char* kPiecePlaceFormat = "application/x-zra-piece-place";

// Puts a piece on the clipboard in three forms: indexed as an 8-bit PNG with its colour table
// (index 0 transparent, as in the frames' PNG files) under image/png; in colours as the clipboard's
// image, which Qt offers other programs in their formats; and its place in the frame.
void PutPieceOnClipboard(QClipboard& clipboard, const Bitmap8& indexed, const Bitmap24& colours, std::int32_t left,
                         std::int32_t top);

struct ClipboardPicture {
    // An 8-bit picture with its colour table, or a picture in colours.
    bool indexed = false;
    Bitmap8 indices;
    Bitmap24 colours;
    // With colours: a byte a pixel, 1 where the pixel is fully transparent; empty when none is.
    std::vector<std::uint8_t> transparent;
    // Where the piece was copied from, when this program put it there.
    bool placeKnown = false;
    std::int32_t left = 0;
    std::int32_t top = 0;
};

// The picture on the clipboard: a PNG under image/png first (it keeps a colour table), else the
// clipboard's image. Nothing when the clipboard holds no picture. Throws PlatformError for a
// picture too large to hold.
std::optional<ClipboardPicture> TakePictureFromClipboard(const QClipboard& clipboard);

}  // namespace zra
