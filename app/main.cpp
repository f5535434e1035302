#include <iostream>
#include <string>
#include <vector>

#include "app/batch.h"
#include "platform/messages.h"
#include "sprite/document.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    zra::SpriteDocument document;
    if (argc <= 1) {
        std::cout << "The editor windows are not built yet; run with -i, -x or -u for batch mode.\n";
        return 0;
    }
    zra::StreamSink messages(std::cerr);
    zra::StreamSink usage(std::cout);
    zra::BatchIo io{messages, usage};
    return zra::RunBatch(args, document, io);
}
