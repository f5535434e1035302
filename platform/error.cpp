#include "platform/error.h"

#include <string>

#include "platform/format.h"

namespace zra {

PlatformError CannotOpenFile(std::string_view path) {
    return PlatformError(StrPrintf("Cannot open file %s", std::string(path).c_str()));
}

PlatformError CannotCreateFile(std::string_view path) {
    return PlatformError(StrPrintf("Cannot create file %s", std::string(path).c_str()));
}

PlatformError NotAnInteger(std::string_view text) {
    return PlatformError(StrPrintf("'%s' is not a valid integer value", std::string(text).c_str()));
}

PlatformError NotAFloat(std::string_view text) {
    return PlatformError(StrPrintf("'%s' is not a valid floating point value", std::string(text).c_str()));
}

PlatformError IntegerOverflow() { return PlatformError("Integer overflow"); }

PlatformError FloatDivisionByZero() { return PlatformError("Floating point division by zero"); }

}  // namespace zra
