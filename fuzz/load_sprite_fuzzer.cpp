// Loads arbitrary bytes as a ZRA file; whatever loads must save and load back to the same pixels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <span>

#include "platform/error.h"
#include "platform/messages.h"
#include "sprite/zra_file.h"

namespace {

class NullSink final : public zra::MessageSink {
public:
    void Show(std::string_view) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zra::SpriteDocument doc;
    NullSink sink;
    try {
        zra::LoadSpriteBytes(doc, std::span(data, size), "fuzz", sink);
    } catch (const zra::PlatformError&) {
        return 0;
    }
    if (doc.header.width <= 0) return 0;
    std::vector<std::uint8_t> file;
    try {
        file = zra::BuildSpriteFile(doc);
    } catch (const zra::PlatformError&) {
        return 0;  // a line record too long for its length field
    }
    zra::SpriteDocument again;
    zra::LoadSpriteBytes(again, file, "again", sink);
    if (again.frames.bytes != doc.frames.bytes) std::abort();
    if (zra::BuildSpriteFile(again) != file) std::abort();
    return 0;
}
