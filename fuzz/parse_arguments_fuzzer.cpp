// Splits the input at NUL bytes into arguments and parses them as a command line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/batch.h"
#include "platform/error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args{"zra-reader"};
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current.push_back(static_cast<char>(data[i]));
        }
    }
    args.push_back(current);

    zra::BatchState state;
    zra::BatchChoice choice;
    try {
        for (std::size_t n = args.size(); n > 1; --n) zra::ParseArgument(state, args[n - 1]);
        choice = zra::ParseCommandLine(args);
    } catch (const zra::PlatformError&) {
        return 0;
    }
    if (state.pathCount < 0 || state.pathCount > 2) std::abort();
    if (choice.colorMode != 0xFFFF && choice.colorMode != 0x7FFF) std::abort();
    // A command runs only with a path, and a single path serves as input and output.
    if (state.pathCount == 0 && choice.command != zra::BatchCommand::Usage) std::abort();
    if (state.pathCount == 1 && choice.input != choice.output) std::abort();
    if (state.pathCount > 0 && choice.output != state.pathSlots[0]) std::abort();
    return 0;
}
