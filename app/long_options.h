#pragma once
// The options that start with "--", read before the designed short options: --open FILE starts the
// editor on a file, --help prints every option, --version the version. One parser and one help
// text serve them all; a command line without them goes on to batch mode as designed.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zra {

struct LongOptions {
    bool any = false;      // the command line had a long option
    bool help = false;
    bool version = false;
    bool editor = false;   // --open: start the editor, with `open` when a file followed
    std::optional<std::string> open;
    std::string error;     // what was wrong with the command line, or empty
};

// Reads args (args[0] is the program's own path).
LongOptions ReadLongOptions(std::span<const std::string> args);

// Every option, short and long, for --help.
std::string HelpText(std::string_view programPath);

}  // namespace zra
