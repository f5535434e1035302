/*
 * Builds the PlatformError texts the program shows. The file errors all go through WithCause,
 * which adds a cause after a colon only when there is one. An error number becomes the system's
 * text, and 0 becomes no cause at all.
 */
#include "platform/error.h"

#include <cstring>
#include <string>

#include "platform/format.h"

namespace zra {

namespace {

// "Cannot open file walk.zra: <cause>"; with an empty cause the text ends at the path.
PlatformError WithCause(const char* words, std::string_view path, std::string_view cause) {
    std::string text = std::string(words) + " " + std::string(path);
    if (!cause.empty()) text += ": " + std::string(cause);
    return PlatformError(text);
}

// 0 gives an empty text, so WithCause adds no colon.
std::string SystemText(int error) {
    if (error == 0) return {};
    char buffer[256];
    // The GNU strerror_r returns the text, which may or may not be in buffer.
    return ::strerror_r(error, buffer, sizeof buffer);
}

}  // namespace

PlatformError CannotOpenFile(std::string_view path, int error) {
    return WithCause("Cannot open file", path, SystemText(error));
}

PlatformError CannotOpenFile(std::string_view path, std::string_view cause) {
    return WithCause("Cannot open file", path, cause);
}

PlatformError CannotCreateFile(std::string_view path, int error) {
    return WithCause("Cannot create file", path, SystemText(error));
}

PlatformError CannotCreateFile(std::string_view path, std::string_view cause) {
    return WithCause("Cannot create file", path, cause);
}

PlatformError InFile(std::string_view path, std::string_view text) {
    return PlatformError(std::string(path) + ": " + std::string(text));
}

// The text is quoted exactly as given, empty or not.
PlatformError NotAnInteger(std::string_view text) {
    return PlatformError(StrPrintf("'%s' is not a valid integer value", std::string(text).c_str()));
}

PlatformError NotAFloat(std::string_view text) {
    return PlatformError(StrPrintf("'%s' is not a valid floating point value", std::string(text).c_str()));
}

PlatformError IntegerOverflow() { return PlatformError("Integer overflow"); }

PlatformError FloatDivisionByZero() { return PlatformError("Floating point division by zero"); }

}  // namespace zra
