// zra-load FILE: loads a sprite file into a document and exits, so that zra-peak-of-run can tell
// the memory a load needs; with no file it loads nothing, for the footprint of the program alone.
#include <cstdio>
#include <exception>

#include "platform/messages.h"
#include "sprite/zra_file.h"

int main(int argc, char** argv) {
    if (argc < 2) return 0;
    zra::SpriteDocument doc;
    zra::RecordingSink sink;
    try {
        zra::LoadSpriteFile(doc, argv[1], sink);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return doc.frames.bytes.empty() ? 1 : 0;
}
