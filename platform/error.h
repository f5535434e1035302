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

// "Cannot open file %s" and "Cannot create file %s", with the cause after a colon: the system's
// text for the error number (none for 0), or the text given.
PlatformError CannotOpenFile(std::string_view path, int error);
PlatformError CannotOpenFile(std::string_view path, std::string_view cause);
PlatformError CannotCreateFile(std::string_view path, int error);
PlatformError CannotCreateFile(std::string_view path, std::string_view cause);
// The cause of a file that is not a regular file (a folder, a pipe, a device).
inline constexpr std::string_view kNotARegularFile = "not a regular file";

// text with the file's name in front ("walk.zra: Integer overflow"), for an error met in a file
// whose text does not name it.
PlatformError InFile(std::string_view path, std::string_view text);

PlatformError NotAnInteger(std::string_view text);
PlatformError NotAFloat(std::string_view text);
PlatformError IntegerOverflow();
PlatformError FloatDivisionByZero();

}  // namespace zra
