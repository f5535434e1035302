/*
 * Formats printf-style arguments into a std::string in two passes: the first measures the length,
 * the second writes the text.
 */
#include "platform/format.h"

#include <cstdarg>
#include <cstdio>

namespace zra {

std::string StrPrintf(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    va_list again;
    // The measuring pass uses up args, so the writing pass needs its own copy.
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, pattern, args);
    va_end(args);
    std::string out;
    if (n > 0) {
        out.resize(static_cast<std::size_t>(n));
        std::vsnprintf(out.data(), out.size() + 1, pattern, again);
    }
    va_end(again);
    return out;
}

}  // namespace zra
