#include "app/batch.h"

#include "sprite/bitmap_exchange.h"
#include "sprite/color.h"
#include "sprite/names.h"
#include "sprite/palette_file.h"
#include "sprite/zra_file.h"

namespace zra {

void PackCommand(SpriteDocument& doc, std::int32_t number, const std::string& inputPath,
                 const std::string& outputPath, MessageSink& messages, FrameFormat format,
                 const std::optional<std::string>& palettePath) {
    // A bad palette file ends the command before any picture is read or anything written.
    const PaletteColours colours = palettePath ? ReadPaletteFile(*palettePath) : PaletteColours{};
    const std::string prefix = TextBefore("_f", inputPath);
    ImportFrames(doc, prefix, number, messages, format);
    if (palettePath) {
        // Entries 0 and 255 are never written: 0 stands for the transparent index, 255 for the mode.
        for (std::size_t k = 1; k < 255; ++k) {
            doc.palette[k] = k < colours.size() ? QuantizeColor(colours[k] & 0xFFFFFF, doc.colorMode) : 0;
        }
        doc.paletteValid = true;
    }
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
