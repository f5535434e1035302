#pragma once
// Errors that end the current command. Each carries exactly the text the user sees:
// the windows show it in an error box, batch mode prints it and exits 1.

#include <stdexcept>
#include <string>
#include <string_view>

namespace zra {

class PlatformError : public std::runtime_error {
public:
    explicit PlatformError(const std::string& text) : std::runtime_error(text) {}
};

PlatformError CannotOpenFile(std::string_view path);
PlatformError CannotCreateFile(std::string_view path);
PlatformError NotAnInteger(std::string_view text);
PlatformError NotAFloat(std::string_view text);
PlatformError IntegerOverflow();
PlatformError FloatDivisionByZero();

}  // namespace zra
