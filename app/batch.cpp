/*
 * Turns a command line into one batch command and runs it against a SpriteDocument without a
 * window. ParseArgument folds each argument into a BatchState: a single-letter option sets a
 * command bit and the shared number, and any other argument fills one of two path slots.
 * ParseCommandLine feeds it the arguments from last to first and resolves the bits into a
 * BatchChoice by the fixed priority pack, unpack, extra info. RunBatch first checks that the
 * long-option extras fit that choice, then runs --palette-out or --gif, or else dispatches the
 * short command. Any std::exception it catches becomes a message and exit code 1, and the
 * document's frames are emptied on the way in and again before most returns.
 */
#include "app/batch.h"

#include <algorithm>
#include <cerrno>
#include <exception>

#include <sys/stat.h>

#include "platform/convert.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "platform/format.h"
#include "sprite/animation_gif.h"
#include "sprite/names.h"
#include "sprite/palette_file.h"
#include "sprite/zra_file.h"

namespace zra {

namespace {

// Only ASCII A to Z are folded, so "-X" and "-x" pick the same option whatever the locale.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// True when the last path component has a '.' in it.
bool HasExtension(std::string_view path) { return FileNameOf(path).find('.') != std::string_view::npos; }

// path, with extension added when its file name has none.
std::string WithExtension(const std::string& path, std::string_view extension) {
    // For example "c:\act_f" becomes "c:\act_f.zra", while "act.bin" is returned unchanged because
    // its file name already has a dot.
    return HasExtension(path) ? path : path + std::string(extension);
}

}  // namespace

// An argument of two or more characters starting with '-' is an option, whose letter is matched
// case-insensitively; unknown letters are ignored, and a lone "-" counts as a path.
void ParseArgument(BatchState& state, std::string_view argument) {
    const std::size_t length = argument.size();
    if (length >= 2 && argument[0] == '-') {
        // rest is empty for a bare two-character option, so it is only parsed when the length is
        // above 2.
        const std::string_view rest = argument.substr(2);
        switch (Lower(argument[1])) {
            case 'c':
                // Only the third character is checked, so "-c7" and "-c77" select 5-5-5, while
                // "-c" or "-c5" leave the mode alone.
                if (length > 2 && argument[2] == '7') state.colorMode = kColorMode555;
                break;
            case 'i':
                // A bare "-i" keeps whatever number is already in state: the default 12, or one
                // set by an option further right, since that one was parsed first.
                if (length > 2) state.batchNumber = StrToInt(rest);
                state.batchCommands |= kBatchPack;
                break;
            case 'u':
                if (length > 2) state.batchNumber = StrToInt(rest);
                state.batchCommands |= kBatchExtraInfo;
                break;
            case 'x':
                // A bare "-x" writes -1, which UnpackCommand reads as every frame. Because options
                // are parsed right to left, "-x -i5 in" ends with number -1 and the command Pack.
                state.batchNumber = length > 2 ? StrToInt(rest) : -1;
                state.batchCommands |= kBatchUnpack;
                break;
            default:
                break;
        }
        // Options never take a path slot, even unknown ones such as "-q".
        return;
    }
    // Since the walk runs backwards, only the last two paths on the line are kept: the last one
    // lands in slot 0, the one before it in slot 1, and any earlier path is dropped.
    if (state.pathCount < 2) {
        state.pathSlots[static_cast<std::size_t>(state.pathCount)] = std::string(argument);
        ++state.pathCount;
    }
}

// Because the loop stops at n > 1, args[0] is never parsed. For "prog -i in out", "out" fills slot
// 0 and "in" fills slot 1, giving input "in" and output "out".
BatchChoice ParseCommandLine(std::span<const std::string> args) {
    BatchState state;
    // Backwards: the last path lands in slot 0, and an option further left overrides the number
    // of one further right.
    for (std::size_t n = args.size(); n > 1; --n) ParseArgument(state, args[n - 1]);
    // Without any path the options are dropped and usage is shown.
    if (state.pathCount == 0) state.batchCommands = 0;
    // With a single path, input and output are the same path.
    if (state.pathCount == 1) state.pathSlots[1] = state.pathSlots[0];

    BatchChoice choice;
    choice.paths = state.pathCount;
    choice.colorMode = state.colorMode;
    choice.number = state.batchNumber;
    choice.input = state.pathSlots[1];
    choice.output = state.pathSlots[0];
    // When several commands are given, -i wins over -x, and -x wins over -u.
    if (state.batchCommands & kBatchPack) {
        choice.command = BatchCommand::Pack;
    } else if (state.batchCommands & kBatchUnpack) {
        choice.command = BatchCommand::Unpack;
    } else if (state.batchCommands & kBatchExtraInfo) {
        choice.command = BatchCommand::ExtraInfo;
    }
    return choice;
}

int RunBatch(std::span<const std::string> args, SpriteDocument& doc, BatchIo& io, const BatchExtras& extras) {
    // The program path is only used for the usage text; it is empty when args is empty.
    const std::string_view program = args.empty() ? std::string_view{} : std::string_view{args[0]};
    int exitCode = 0;
    doc.frames = FrameBuffer{};
    try {
        const BatchChoice c = ParseCommandLine(args);
        doc.colorMode = c.colorMode;
        // Pack and Unpack are the commands that exchange picture series, so they are the only ones
        // --png applies to.
        const bool exchange = c.command == BatchCommand::Pack || c.command == BatchCommand::Unpack;
        // This also rejects --png when no short command was given.
        if (extras.frames != FrameFormat::Bmp && !exchange) throw PlatformError("--png goes with -i or -x");
        if (extras.palette && c.command != BatchCommand::Pack) throw PlatformError("--palette goes with -i");
        if (extras.paletteOut) {
            // --palette-out is checked before --gif, so combining the two reports this error.
            if (c.command != BatchCommand::Usage || extras.gifInterval) {
                throw PlatformError("--palette-out writes the palette of one file and takes no -i, -x, -u or --gif");
            }
            // Two paths are refused because the output is the --palette-out file itself.
            if (c.paths != 1) throw PlatformError("--palette-out needs the one file to take the palette from");
            PaletteOutCommand(*extras.paletteOut, c.input);
            return 0;
        }
        if (extras.gifInterval) {
            if (c.command != BatchCommand::Usage) {
                throw PlatformError("--gif makes an animation of a ZRA file and takes no -i, -x or -u");
            }
            if (c.paths == 0) throw PlatformError("--gif needs the ZRA file to animate");
            // With one path, slot 0 only repeats the input, so no output is passed and GifCommand
            // names the GIF after the input.
            const std::optional<std::string> output = c.paths == 2 ? std::optional(c.output) : std::nullopt;
            GifCommand(doc, *extras.gifInterval, c.input, output, io.messages);
            doc.frames = FrameBuffer{};
            return 0;
        }
        switch (c.command) {
            case BatchCommand::Pack:
                PackCommand(doc, c.number, c.input, c.output, io.messages, extras.frames, extras.palette);
                break;
            case BatchCommand::Unpack:
                UnpackCommand(doc, c.number, c.input, c.output, io.messages, extras.frames);
                break;
            case BatchCommand::ExtraInfo: ExtraInfoCommand(c.number, c.input, c.output); break;
            case BatchCommand::Usage: ShowUsage(program, io.usage); break;
        }
    } catch (const std::exception& error) {
        io.messages.Show(error.what());
        exitCode = 1;
    }
    // Reached after an error as well, so a half-loaded sprite does not stay in the document.
    doc.frames = FrameBuffer{};
    return exitCode;
}

void GifCommand(SpriteDocument& doc, std::int32_t intervalMs, const std::string& inputPath,
                const std::optional<std::string>& outputPath, MessageSink& messages) {
    const std::string source = WithExtension(inputPath, ".zra");
    // For example, an output path of "anim" becomes "anim.gif".
    const std::string target = outputPath ? WithExtension(*outputPath, ".gif") : StripExtension(inputPath) + ".gif";
    // A load that fails throws before any GIF is written.
    LoadSpriteFile(doc, source, messages);
    SaveFramesGif(doc, target, intervalMs);
}

void PaletteOutCommand(const std::string& palettePath, const std::string& inputPath) {
    const std::optional<PaletteSource> format = PaletteSourceOf(palettePath);
    // A name PaletteSourceOf does not recognise, or whose kind is not a palette file format, is
    // refused with the list of writable extensions.
    if (!format || !IsPaletteFileFormat(*format)) {
        throw PlatformError(StrPrintf("Cannot write a palette to %s: palettes are written as .pal, .gpl, .act or "
                                      ".hex files",
                                      palettePath.c_str()));
    }
    const PaletteColours colours = ReadPaletteFile(WithExtension(inputPath, ".zra"));
    Palette palette{};
    // At most palette.size() colours are copied; with fewer, for example a 16-colour file, the
    // remaining entries keep the zero that Palette{} gave them.
    std::copy(colours.begin(), colours.begin() + static_cast<std::ptrdiff_t>(std::min(colours.size(), palette.size())),
              palette.begin());
    SavePaletteFile(palette, palettePath);
}

void ExtraInfoCommand(std::int32_t number, const std::string& inputPath, const std::string& outputPath) {
    const std::string source = WithExtension(inputPath, ".zra");
    // Only an input that is not there ends the command without a word; one that cannot be read
    // (a folder, a name too long, no permission) is an error.
    struct stat st {};
    // errno is only read when stat failed; a successful stat goes on whatever kind of entry the
    // path names.
    if (::stat(source.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR)) return;
    // With a single path on the command line, "act" reads act.zra and writes act.buf.
    const std::string target = WithExtension(outputPath, ".buf");
    StampExtraInfo(source, target, number);
}

// Lines are joined with kLineBreak and the text has no trailing break; only the file name of
// programPath is shown.
std::string UsageText(std::string_view programPath) {
    const std::string name(FileNameOf(programPath));
    std::string text = "Usage: " + name + " options inputpath [outputpath]";
    text += kLineBreak;
    text += "-i pack bmps into one zra";
    text += kLineBreak;
    text += "-x unpack zra into bmps";
    text += kLineBreak;
    text += "Ex: " + name + " -i c:\\act_f [c:\\act]";
    return text;
}

void ShowUsage(std::string_view programPath, MessageSink& usage) { usage.Show(UsageText(programPath)); }

}  // namespace zra
