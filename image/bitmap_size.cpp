/*
 * Checks bitmap sides against a pixel limit the caller gives, and builds the PlatformError
 * messages for bad sizes and for the failed allocations callers report.
 */
#include "image/bitmap_size.h"

#include "platform/format.h"

namespace zra {

std::int64_t CheckedBitmapPixels(std::int32_t width, std::int32_t height, std::int64_t limit) {
    if (width < 0 || height < 0) {
        throw PlatformError(StrPrintf("A bitmap cannot have a size of %d x %d pixels", width, height));
    }
    // The sides are widened before multiplying: two 31-bit sides give at most 2^62, so the count
    // cannot overflow.
    const std::int64_t count = std::int64_t{width} * height;
    if (count > limit) {
        throw PlatformError(StrPrintf("A bitmap of %d x %d pixels passes the limit of %lld pixels", width, height,
                                      static_cast<long long>(limit)));
    }
    return count;
}

PlatformError BitmapOutOfMemory(std::int64_t width, std::int64_t height) {
    return PlatformError(StrPrintf("Not enough memory for a bitmap of %lld x %lld pixels",
                                   static_cast<long long>(width), static_cast<long long>(height)));
}

}  // namespace zra
