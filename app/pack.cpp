#include "app/batch.h"

#include "platform/error.h"

namespace zra {

// Frame exchange with BMP series comes with the bitmap layer.
void PackCommand(SpriteDocument&, std::int32_t, const std::string&, const std::string&, MessageSink&) {
    throw PlatformError("Packing BMP files into a ZRA file is not built yet");
}

void UnpackCommand(SpriteDocument&, std::int32_t, const std::string&, const std::string&, MessageSink&) {
    throw PlatformError("Unpacking a ZRA file into BMP files is not built yet");
}

}  // namespace zra
