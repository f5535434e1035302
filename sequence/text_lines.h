#pragma once
// Lines of the program's text files: written with CR LF after every line, read with CR LF, LF or
// CR as line ends.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/error.h"
#include "platform/file_io.h"
#include "platform/format.h"
#include "sprite/names.h"

namespace zra {

// An error met on one line of a text. what() is the reason alone; ReadTextFile puts the file's
// name and the line before it.
class TextLineError : public PlatformError {
public:
    TextLineError(std::int32_t line, const std::string& reason) : PlatformError(reason), line_(line) {}
    std::int32_t Line() const { return line_; }

private:
    std::int32_t line_;
};

// Calls onLine(line, number) for each line of text, numbered from 1, until it returns false. A last
// line without an end counts too; an empty rest after the last end does not. An error thrown by
// onLine leaves as a TextLineError with the line's number.
template <typename OnLine>
void ForEachTextLine(std::string_view text, OnLine onLine) {
    std::int32_t number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        bool goOn = false;
        try {
            goOn = onLine(text.substr(start, end - start), ++number);
        } catch (const TextLineError&) {
            throw;
        } catch (const PlatformError& error) {
            throw TextLineError(number, error.what());
        }
        if (!goOn) return;
        const bool crLf = end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n';
        start = end + (crLf ? 2 : 1);
    }
}

// Reads the whole text file at path and gives its text to read. An error on a line names the file
// and the line: "walk.txt, line 5: 'x' is not a valid integer value".
template <typename Read>
void ReadTextFile(const std::string& path, Read read) {
    const Bytes bytes = ReadWholeFile(path);
    try {
        read(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const TextLineError& error) {
        throw PlatformError(
            StrPrintf("%s, line %d: %s", std::string(FileNameOf(path)).c_str(), error.Line(), error.what()));
    }
}

// The text format() makes for the file at path; an error it throws names the file as a reading
// error does: "walk.txt: Sequence 2 is 0 0 0 0 0 0 ...".
template <typename Format>
std::string TextOfFile(const std::string& path, Format format) {
    try {
        return format();
    } catch (const PlatformError& error) {
        throw InFile(FileNameOf(path), error.what());
    }
}

inline void AppendTextLine(std::string& text, std::string_view line) {
    text += line;
    text += "\r\n";
}

}  // namespace zra
