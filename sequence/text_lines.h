#pragma once
// Lines of the program's text files: written with CR LF after every line, read with CR LF, LF or
// CR as line ends.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace zra {

// Calls onLine(line, number) for each line of text, numbered from 1, until it returns false. A last
// line without an end counts too; an empty rest after the last end does not.
template <typename OnLine>
void ForEachTextLine(std::string_view text, OnLine onLine) {
    std::int32_t number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        if (!onLine(text.substr(start, end - start), ++number)) return;
        const bool crLf = end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n';
        start = end + (crLf ? 2 : 1);
    }
}

inline void AppendTextLine(std::string& text, std::string_view line) {
    text += line;
    text += "\r\n";
}

}  // namespace zra
