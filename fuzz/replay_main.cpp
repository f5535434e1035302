// Runs LLVMFuzzerTestOneInput once on every file named, or on every file in a folder named.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// Reads the file whole as raw bytes and passes them to the fuzz target once; the target's return
// value is ignored.
void RunOne(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
    std::size_t runs = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path p(argv[i]);
        // A folder is read one level deep and only its regular files are run; any other name is
        // run as a file.
        if (std::filesystem::is_directory(p)) {
            for (const auto& entry : std::filesystem::directory_iterator(p)) {
                if (entry.is_regular_file()) RunOne(entry.path()), ++runs;
            }
        } else {
            RunOne(p), ++runs;
        }
    }
    std::cout << "replayed " << runs << " inputs\n";
    // A status of 1 tells the caller that nothing was replayed.
    return runs > 0 ? 0 : 1;
}
