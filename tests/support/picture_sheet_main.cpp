// Writes the program's pictures side by side as a PPM file, to look at while drawing them:
// zra-picture-sheet OUT.ppm [scale]. The top row shows them on a button face, the bottom row on
// dark grey; a cursor's hot spot is marked with a magenta dot.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "resources/pictures.h"

namespace {

// Holds a picture and, for cursors only, its hot spot in picture pixels.
struct Entry {
    zra::Picture picture;
    std::optional<std::pair<int, int>> hotSpot;
};

// The order here is the column order on the sheet, left to right: five glyphs, three cursors, then
// two icons.
std::vector<Entry> AllPictures() {
    std::vector<Entry> all;
    for (const char* name : {"CURBMP", "ZOMBMP", "EYEBMP", "CTBBMP", "PENBMP"}) {
        all.push_back({zra::ToolGlyph(name), std::nullopt});
    }
    for (const char* name : {"EYEDROP", "DRAWPEN", "ZOOMCUR"}) {
        zra::CursorPicture cursor = zra::ToolCursor(name);
        all.push_back({cursor.picture, std::pair{cursor.hotX, cursor.hotY}});
    }
    all.push_back({zra::ProgramIcon(), std::nullopt});
    all.push_back({zra::ProgramIconSmall(), std::nullopt});
    return all;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: zra-picture-sheet OUT.ppm [scale]\n";
        return 2;
    }
    // atoi gives 0 for text that is not a number, which the range check below rejects.
    const int scale = argc > 2 ? std::atoi(argv[2]) : 8;
    if (scale < 1 || scale > 64) {
        std::cerr << "zra-picture-sheet: scale must be 1 to 64\n";
        return 2;
    }
    try {
        const std::vector<Entry> all = AllPictures();
        // Each cell is 32 picture pixels square. Larger pictures are clipped, and smaller ones are
        // padded with the row's background. At scale 8 with ten entries, cell is 256 and gap is
        // 12, so the sheet is 12 + 10 * 268 = 2692 by 12 + 2 * 268 = 548.
        const int cell = 32 * scale;
        const int gap = 4 + scale;
        const int width = gap + static_cast<int>(all.size()) * (cell + gap);
        const int height = gap + 2 * (cell + gap);
        const std::uint32_t backgrounds[] = {0xD4D0C8, 0x404040};
        // Pixels outside every cell stay mid grey, forming the gaps and border.
        std::vector<std::uint32_t> sheet(static_cast<std::size_t>(width) * height, 0x808080);
        for (int row = 0; row < 2; ++row) {
            for (std::size_t i = 0; i < all.size(); ++i) {
                const zra::Picture& p = all[i].picture;
                const int left = gap + static_cast<int>(i) * (cell + gap);
                const int top = gap + row * (cell + gap);
                for (int y = 0; y < cell; ++y) {
                    for (int x = 0; x < cell; ++x) {
                        const int px = x / scale, py = y / scale;
                        std::uint32_t colour = backgrounds[row];
                        if (px < p.width && py < p.height) {
                            const std::uint32_t argb = p.pixels[py * p.width + px];
                            // Any nonzero alpha draws the colour fully; partial alpha is not
                            // blended.
                            if (argb >> 24) colour = argb & 0xFFFFFF;
                        }
                        const int cx = x % scale, cy = y % scale;
                        // The dot fills the middle half of the hot spot's enlarged pixel, e.g. cx
                        // and cy 2..5 at scale 8; below scale 4 no dot is drawn.
                        const bool mark = all[i].hotSpot && px == all[i].hotSpot->first &&
                                          py == all[i].hotSpot->second && scale >= 4 &&
                                          cx >= scale / 4 && cx < scale - scale / 4 &&
                                          cy >= scale / 4 && cy < scale - scale / 4;
                        if (mark) colour = 0xFF00FF;
                        sheet[static_cast<std::size_t>(top + y) * width + left + x] = colour;
                    }
                }
            }
        }
        std::ofstream out(argv[1], std::ios::binary);
        // Binary PPM: the header text, then three bytes per pixel, red first.
        out << "P6\n" << width << ' ' << height << "\n255\n";
        for (std::uint32_t c : sheet) {
            const char rgb[] = {char(c >> 16), char(c >> 8), char(c)};
            out.write(rgb, 3);
        }
        // flush also fails when the file could not be opened, since the stream is already in a
        // failed state.
        if (!out.flush()) throw std::runtime_error("cannot write " + std::string(argv[1]));
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}
