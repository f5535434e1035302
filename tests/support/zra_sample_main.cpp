// Writes a sample sprite: zra-sample OUT.zra [frames] [width] [height]
#include <cstdlib>
#include <exception>
#include <iostream>

#include "sprite/zra_file.h"
#include "support/sample_sprite.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: zra-sample OUT.zra [frames] [width] [height]\n";
        return 2;
    }
    // atoi gives 0 for text that is not a number, and the range check below rejects that. The
    // defaults are 8 frames of 96 by 128.
    const int frames = argc > 2 ? std::atoi(argv[2]) : 8;
    const int width = argc > 3 ? std::atoi(argv[3]) : 96;
    const int height = argc > 4 ? std::atoi(argv[4]) : 128;
    // Exit code 2 means bad arguments and 1 means a failed save, so callers can tell them apart.
    if (frames <= 0 || width <= 0 || height <= 0 || frames > 4096 || width > 4096 || height > 4096) {
        std::cerr << "zra-sample: frames, width and height must be 1 to 4096\n";
        return 2;
    }
    try {
        zra::SaveSpriteFile(zra::testing::MakeSampleSprite(width, height, frames), argv[1]);
    } catch (const std::exception& e) {
        // Whatever the document builder or the save throws is reported on standard error.
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}
