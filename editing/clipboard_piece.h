#pragma once
// A piece of the picture as the clipboard carries it between programs, and a picture from the
// clipboard as a piece of indices. Out, a piece is an 8-bit picture whose colour table is the
// document's palette (programs that know colour tables keep its indices) and the same picture in
// 24-bit colours. In, an 8-bit picture whose table is the document's palette keeps its indices;
// any other picture has each pixel's colour matched to the nearest palette entry by the distance
// the GIF writer reduces colours with (ColourDistance), the first of equally near entries, and
// says how many pixels had no exact match. Entry 255 holds the file's colour mode, not a colour,
// and is never matched; entry 0 is, as its colour is how the transparent index is shown and
// exported. A fully transparent pixel becomes index 0.

#include <cstdint>
#include <span>
#include <string>

#include "editing/pixel_ops.h"
#include "image/bitmap.h"
#include "image/bitmap24.h"
#include "sprite/document.h"

namespace zra {

// The piece's indices with the palette's colours (flags bytes cleared) as the colour table.
Bitmap8 PieceAsIndexedPicture(const IndexPiece& piece, const Palette& palette);
// The piece in the palette's colours.
Bitmap24 PieceAsPicture(const IndexPiece& piece, const Palette& palette);

struct PastedPiece {
    IndexPiece piece;  // at (0, 0): a picture carries no place
    // Pixels whose colour no palette entry has exactly; 0 when the indices were kept.
    std::int64_t inexact = 0;
    bool indicesKept = false;
};

// An 8-bit picture: its indices when each entry of its colour table is the palette's entry of that
// index (flags and transparency aside) and it uses no index its table lacks; else matched by colour.
PastedPiece PieceFromIndexedPicture(const Bitmap8& picture, const Palette& palette);
// A picture in colours; transparent is empty, or holds a byte for each pixel, not 0 where the
// pixel is fully transparent.
PastedPiece PieceFromPicture(const Bitmap24& picture, std::span<const std::uint8_t> transparent,
                             const Palette& palette);

// The status line after a paste: its size, and how many pixels took the nearest colour.
std::string PasteStatus(const PastedPiece& pasted);

}  // namespace zra
