/*
 * Writes messages to a stream one per line, with each LF CR break turned into a single newline and
 * the stream flushed after each message.
 */
#include "platform/messages.h"

#include <ostream>

namespace zra {

std::string PlainLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        out.push_back(text[i]);
        // Only a CR right after an LF is dropped; any other CR stays.
        if (text[i] == '\n' && i + 1 < text.size() && text[i + 1] == '\r') ++i;
    }
    return out;
}

void StreamSink::Show(std::string_view text) {
    out_ << PlainLineBreaks(text) << '\n';
    out_.flush();
}

}  // namespace zra
