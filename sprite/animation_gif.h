#pragma once
// Animations shared as GIF files: the frames of a sprite, or the pictures a preview shows.

#include <cstdint>
#include <span>
#include <string>

#include "image/bitmap24.h"
#include "sprite/document.h"

namespace zra {

// Default time a frame is shown, as the playback timer's.
inline constexpr std::int32_t kDefaultAnimationInterval = 200;

// Writes every frame of the document, in order, as one animated GIF that loops forever: the
// document's palette as the global colour table, index 0 transparent, each frame's indices as
// they are, each shown for intervalMs (see GifDelay). Frames wider or taller than 65535 pixels
// are refused before the file is touched.
void SaveFramesGif(const SpriteDocument& doc, const std::string& path, std::int64_t intervalMs);

// Writes pictures of one size as an animated GIF, each with a colour table of its own
// (ReduceColours), shown for intervalMs each.
void SavePicturesGif(std::span<const Bitmap24> pictures, const std::string& path, std::int64_t intervalMs);

}  // namespace zra
