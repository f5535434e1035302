#pragma once
// The size checks and memory errors both bitmap kinds share.

#include <cstdint>

#include "platform/error.h"

namespace zra {

// The pixel count of a width x height bitmap. Throws "A bitmap cannot have a size of %d x %d
// pixels" for a negative side and "A bitmap of %d x %d pixels passes the limit of %lld pixels"
// above limit.
std::int64_t CheckedBitmapPixels(std::int32_t width, std::int32_t height, std::int64_t limit);

// "Not enough memory for a bitmap of %lld x %lld pixels".
PlatformError BitmapOutOfMemory(std::int64_t width, std::int64_t height);

}  // namespace zra
