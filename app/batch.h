#pragma once
// Batch mode: one command chosen from the command line, run against the document without any
// window. Messages go to io.messages; the usage text to io.usage.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/messages.h"
#include "sprite/bitmap_exchange.h"
#include "sprite/document.h"

namespace zra {

enum BatchCommandBits : unsigned {
    kBatchPack = 1,
    kBatchUnpack = 2,
    kBatchExtraInfo = 4,
};

struct BatchState {
    std::int32_t batchNumber = 12;
    unsigned batchCommands = 0;
    std::array<std::string, 2> pathSlots;
    std::int32_t pathCount = 0;
    std::uint16_t colorMode = kColorMode565;
};

struct BatchIo {
    MessageSink& messages;
    MessageSink& usage;
};

// Examines one argument: an option (-i, -x, -u with an optional number, -c7) or a path.
// A number that is not an integer throws "'%s' is not a valid integer value".
void ParseArgument(BatchState& state, std::string_view argument);

enum class BatchCommand { Usage, Pack, Unpack, ExtraInfo };

// What a command line asks for: the command that wins by priority (pack, unpack, extra info)
// with the shared number, input path (slot 1) and output path (slot 0).
struct BatchChoice {
    BatchCommand command = BatchCommand::Usage;
    std::int32_t number = 12;
    std::string input;
    std::string output;
    std::int32_t paths = 0;  // how many paths the command line gave, up to 2
    std::uint16_t colorMode = kColorMode565;  // what a pack writes the palette in (-c7: 5-5-5)
};

// What the long options add to a batch run: the format of -i and -x, the GIF command, the palette
// file of -i and the palette-out command.
struct BatchExtras {
    FrameFormat frames = FrameFormat::Bmp;
    std::optional<std::int32_t> gifInterval;
    std::optional<std::string> palette;
    std::optional<std::string> paletteOut;
};

// Walks args from the last to the first (args[0], the program, excluded); a bad number throws.
BatchChoice ParseCommandLine(std::span<const std::string> args);

// The whole batch mode over args (args[0] is the program's own path). Returns the exit code:
// 0, or 1 after an error, whose text has gone to io.messages.
int RunBatch(std::span<const std::string> args, SpriteDocument& doc, BatchIo& io, const BatchExtras& extras = {});

void ExtraInfoCommand(std::int32_t number, const std::string& inputPath, const std::string& outputPath);

// The usage text for the program's own path programPath.
std::string UsageText(std::string_view programPath);
void ShowUsage(std::string_view programPath, MessageSink& usage);

// The commands of frame exchange with BMP (or PNG) series. With a palette file, pack reads it
// before any picture and gives its colours to entries 1 to 254 instead of the first picture's
// (colour k as entry k, cut to the colour mode; entries the file lacks black).
void PackCommand(SpriteDocument& doc, std::int32_t number, const std::string& inputPath,
                 const std::string& outputPath, MessageSink& messages, FrameFormat format = FrameFormat::Bmp,
                 const std::optional<std::string>& palettePath = std::nullopt);
void UnpackCommand(SpriteDocument& doc, std::int32_t number, const std::string& inputPath,
                   const std::string& outputPath, MessageSink& messages, FrameFormat format = FrameFormat::Bmp);

// Writes all 256 entries of the palette of inputPath (".zra" added when it has no extension; any
// file ReadPaletteFile takes) to palettePath in the format its extension names. The output's
// extension is checked before anything is read.
void PaletteOutCommand(const std::string& palettePath, const std::string& inputPath);

// Writes every frame of the ZRA file inputPath (".zra" added when it has no extension) as an
// animated GIF: to outputPath (".gif" added when it has no extension), or, without one, to the
// input's name with ".gif".
void GifCommand(SpriteDocument& doc, std::int32_t intervalMs, const std::string& inputPath,
                const std::optional<std::string>& outputPath, MessageSink& messages);

}  // namespace zra
