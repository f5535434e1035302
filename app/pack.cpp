#include "app/batch.h"

#include "sprite/bitmap_exchange.h"
#include "sprite/names.h"
#include "sprite/zra_file.h"

namespace zra {

void PackCommand(SpriteDocument& doc, std::int32_t number, const std::string& inputPath,
                 const std::string& outputPath, MessageSink& messages, FrameFormat format) {
    const std::string prefix = TextBefore("_f", inputPath);
    ImportFrames(doc, prefix, number, messages, format);
    // Without any picture file the document is still empty and nothing is written.
    SaveSpriteFile(doc, StripExtension(outputPath) + ".zra");
}

void UnpackCommand(SpriteDocument& doc, std::int32_t number, const std::string& inputPath,
                   const std::string& outputPath, MessageSink& messages, FrameFormat format) {
    LoadSpriteFile(doc, StripExtension(inputPath) + ".zra", messages);
    const std::string prefix = TextBefore("_f", outputPath);
    std::int32_t count = number;
    if (number == -1 || number > doc.header.frameCount) count = doc.header.frameCount;
    ExportFrames(doc, prefix, count, format);
}

}  // namespace zra
