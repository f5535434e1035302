#pragma once
// The program's own pictures: the tool buttons' glyphs, the view window's mouse cursors and the
// program icon. They are drawn here as text art, so the program needs no image files.

#include <cstdint>
#include <string_view>
#include <vector>

namespace zra {

// A small picture in a few colours.
struct Picture {
    int width, height;
    std::vector<std::uint32_t> pixels;  // row after row from the top, 0xAARRGGBB; alpha 0 = transparent
};

// A mouse cursor and the pixel that points: the one that is under the mouse position.
struct CursorPicture {
    Picture picture;
    int hotX, hotY;
};

// The 32 x 32 glyph of a tool button, in the 16 classic colours with a transparent background:
// "CURBMP" (mouse arrow), "ZOMBMP" (magnifying glass), "EYEBMP" (pipette), "CTBBMP" (colour
// table) or "PENBMP" (pencil). Throws std::invalid_argument for any other name.
Picture ToolGlyph(std::string_view name);

// A 32 x 32 black and white cursor of the view window: "EYEDROP" (pipette, tip at 13, 19),
// "DRAWPEN" (pencil, tip at 11, 21) or "ZOOMCUR" (magnifier, lens centre at 15, 16). Throws
// std::invalid_argument for any other name.
CursorPicture ToolCursor(std::string_view name);

// The program icon, 32 x 32, and the same design redrawn for 16 x 16 (title bars, task lists)
// rather than shrunk.
Picture ProgramIcon();
Picture ProgramIconSmall();

}  // namespace zra
