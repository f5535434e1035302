/*
 * Reads the "--" options of a command line into one LongOptions and separates them from the
 * arguments that batch mode parses. ReadLongOptions walks args from index 1, counts every argument
 * that is not a long option, records each long option, and keeps only the first error it finds.
 * FileOption handles both spellings, "--name FILE" and "--name=FILE", and may move the shared
 * index past a separate file. ShortArguments must skip the same separate files so that they do not
 * reach the batch parser as paths, which means both functions have to agree on which options take
 * a file. HelpText describes every short and long option.
 */
#include "app/long_options.h"

#include <exception>

#include "platform/convert.h"
#include "sprite/animation_gif.h"
#include "sprite/names.h"

namespace zra {

namespace {

// The file of an option given as "--name FILE" or "--name=FILE", at args[i]; i moves past a
// separate file. Nothing when args[i] is not that option.
std::optional<std::string> FileOption(std::span<const std::string> args, std::size_t& i, std::string_view name,
                                      std::string& error) {
    const std::string_view a = args[i];
    if (a == name) {
        // The next argument is the file, unless it is another option: a file named so is given
        // as --name=FILE.
        if (i + 1 < args.size() && args[i + 1].substr(0, 2) != "--") return args[++i];
        if (error.empty()) error = std::string(name) + " needs a file: " + std::string(name) + " FILE";
        // An empty string rather than nothing, so the caller still treats the option as matched
        // and does not also report it as unknown.
        return std::string();
    }
    // Requiring '=' right after the name keeps "--palette-out=x" from matching "--palette", since
    // the character after "--palette" there is '-'.
    if (a.size() > name.size() && a.substr(0, name.size()) == name && a[name.size()] == '=') {
        const std::string_view file = a.substr(name.size() + 1);
        // "--palette=" gives an empty file and an error.
        if (file.empty() && error.empty()) error = std::string(name) + " needs a file: " + std::string(name) + " FILE";
        return std::string(file);
    }
    return std::nullopt;
}

}  // namespace

LongOptions ReadLongOptions(std::span<const std::string> args) {
    LongOptions o;
    // Short options and paths are counted here so that --open can refuse to be combined with them.
    std::size_t others = 0;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string_view a = args[i];
        if (a.substr(0, 2) != "--") {
            ++others;
            continue;
        }
        // Set for unknown options too, so main still stops and prints the error.
        o.any = true;
        if (a == "--help") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--open") {
            o.editor = true;
            // The next argument is the file, unless it is another option: a file named so is
            // given as --open=FILE.
            if (i + 1 < args.size() && args[i + 1].substr(0, 2) != "--") {
                o.open = args[++i];
            } else if (o.error.empty()) {
                // The editor flag stays set, but main reports the error before it looks at that
                // flag.
                o.error = "--open needs a file: --open FILE";
            }
        } else if (a.substr(0, 7) == "--open=") {
            o.editor = true;
            // The desktop entry's "--open=%f" started without a file gives "--open=": the editor
            // on nothing.
            if (a.size() > 7) o.open = std::string(a.substr(7));
        } else if (auto outFile = FileOption(args, i, "--palette-out", o.error)) {
            o.paletteOut = std::move(outFile);
        } else if (auto inFile = FileOption(args, i, "--palette", o.error)) {
            o.palette = std::move(inFile);
        } else if (a == "--png") {
            o.png = true;
        } else if (a == "--gif") {
            o.gif = kDefaultAnimationInterval;
        } else if (a.substr(0, 6) == "--gif=") {
            try {
                // StrToInt throws on text that is not an integer, and its message is kept behind
                // "--gif: ". No range is checked here.
                o.gif = StrToInt(a.substr(6));
            } catch (const std::exception& e) {
                if (o.error.empty()) o.error = std::string("--gif: ") + e.what();
            }
        } else if (o.error.empty()) {
            // This also catches a bare "--".
            o.error = "unknown option " + std::string(a);
        }
    }
    // --help and --version take precedence in main, so "--open a.zra --help" is let through and
    // prints help, while "--open a.zra -i" is an error because others is 1.
    if (o.error.empty() && o.editor && (others > 0 || o.png || o.gif || o.palette || o.paletteOut) && !o.help &&
        !o.version) {
        o.error = "--open starts the editor and takes no other arguments";
    }
    return o;
}

std::vector<std::string> ShortArguments(std::span<const std::string> args) {
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // args[0], the program path, is always kept, since ParseCommandLine skips it.
        if (i == 0 || args[i].substr(0, 2) != "--") {
            kept.push_back(args[i]);
            continue;
        }
        // The file of an option given apart from it is the option's, as ReadLongOptions reads it.
        const bool takesFile = args[i] == "--palette" || args[i] == "--palette-out" || args[i] == "--open";
        // --gif never takes a separate value, so in "--gif 100 walk" the "100" stays behind as a
        // path.
        if (takesFile && i + 1 < args.size() && args[i + 1].substr(0, 2) != "--") ++i;
    }
    return kept;
}

std::string HelpText(std::string_view programPath) {
    // A fixed name stands in when no program path is given.
    const std::string name = programPath.empty() ? "zra-reader" : std::string(FileNameOf(programPath));
    return "Usage: " + name + " [--open FILE]\n"
           "       " + name + " -i[N] [-c7] [--png] [--palette FILE] inputpath [outputpath]\n"
           "       " + name + " -x[N] [--png] inputpath [outputpath]\n"
           "       " + name + " -u[N] inputpath [outputpath]\n"
           "       " + name + " --gif[=MS] inputpath [outputpath]\n"
           "       " + name + " --palette-out FILE inputpath\n"
           "\n"
           "Without arguments the editor starts. With them one command runs without any window:\n"
           "  -i[N]        pack the BMP files inputpath_f1.bmp .. inputpath_fN.bmp into one ZRA file\n"
           "               (N is 12 when it is not given)\n"
           "  -x[N]        unpack frames 1 .. N of a ZRA file into BMP files (all frames when N is\n"
           "               not given)\n"
           "  -u[N]        set the 4-byte extra-info number of a ZRA file to N (12 when not given)\n"
           "  -c7          with -i: write the palette in 15-bit colour (5-5-5) instead of 16-bit\n"
           "  --png        with -i or -x: indexed PNG files (inputpath_f1.png ..) instead of BMP files\n"
           "  --gif[=MS]   write every frame of a ZRA file into an animated GIF, MS milliseconds each\n"
           "               (200 when not given); the GIF is named after the input when no output\n"
           "               path is given\n"
           "  --palette FILE\n"
           "               with -i: take the palette from FILE instead of the first picture, colour k\n"
           "               of FILE as entry k (the pixels keep their indices; entries FILE lacks are\n"
           "               black); FILE is a .pal, .gpl, .act or .hex palette file, or a .zra, .buf,\n"
           "               .bmp or .png file whose palette is taken\n"
           "  --palette-out FILE\n"
           "               write all 256 entries of the palette of inputpath (a .zra or .buf file, or\n"
           "               any file --palette takes) to FILE, as JASC-PAL (.pal), GIMP (.gpl), Adobe\n"
           "               colour table (.act) or hexadecimal text (.hex) by FILE's extension\n"
           "  --open FILE  start the editor with FILE open\n"
           "  --help       print this text\n"
           "  --version    print the version\n"
           "\n"
           "The input path is the earlier and the output path the later of the last two paths; a\n"
           "single path serves as both. Messages go to standard error; an error ends the run with\n"
           "exit code 1.\n";
}

}  // namespace zra
