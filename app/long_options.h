#pragma once
// The options that start with "--", read before the designed short options: --open FILE starts the
// editor on a file, --help prints every option, --version the version, --png makes -i and -x
// exchange PNG files, --gif[=MS] writes an animated GIF, --palette FILE gives -i its palette from a
// palette file, --palette-out FILE writes a file's palette. One parser and one help text serve them
// all; a command line without them goes on to batch mode as designed.

#include <cstdint>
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
    bool editor = false;   // --open FILE or --open=FILE: start the editor, on nothing for "--open="
    std::optional<std::string> open;
    bool png = false;      // --png: -i and -x exchange PNG files
    std::optional<std::int32_t> gif;  // --gif[=MS]: the milliseconds each frame is shown
    std::optional<std::string> palette;     // --palette FILE: the palette -i writes
    std::optional<std::string> paletteOut;  // --palette-out FILE: where a file's palette goes
    std::string error;     // what was wrong with the command line, or empty
};

// The arguments that are not long options nor files given to them, args[0] first: what the
// designed short options read.
std::vector<std::string> ShortArguments(std::span<const std::string> args);

// Reads args (args[0] is the program's own path).
LongOptions ReadLongOptions(std::span<const std::string> args);

// Every option, short and long, for --help.
std::string HelpText(std::string_view programPath);

}  // namespace zra
