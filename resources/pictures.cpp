/*
 * Builds the tool button glyphs, tool cursors and program icons from text art, one string per row,
 * in which each character names a colour in a small palette of Ink entries. ParseTextArt turns an
 * art and a palette into a Picture at run time. Each art is paired at compile time, through
 * IsSquareArt, with its size and with the palette it is later parsed with. ToolGlyph and
 * ToolCursor find an art by exact name in small tables, parse it afresh on each call and throw
 * std::invalid_argument for an unknown name. The cursor table also carries each hot spot.
 */
#include "resources/pictures.h"

#include <array>
#include <span>
#include <stdexcept>
#include <string>

#include "resources/text_art.h"

namespace zra {

namespace {

using Art32 = std::array<std::string_view, 32>;
using Art16 = std::array<std::string_view, 16>;

// The top byte of an 0xAARRGGBB colour. It is OR-ed onto each palette colour, so red 0xFF0000
// becomes 0xFFFF0000, while '.' keeps it at 0 and is the only transparent entry in both palettes.
constexpr std::uint32_t kOpaque = 0xFF000000;

// The sixteen colours of the classic 16-colour display, which the glyphs are drawn for.
constexpr Ink kClassic16[] = {
    {'.', 0x00000000},           // transparent: the button face shows through
    {'k', kOpaque | 0x000000},   // black
    {'m', kOpaque | 0x800000},   // maroon
    {'e', kOpaque | 0x008000},   // dark green
    {'o', kOpaque | 0x808000},   // olive
    {'n', kOpaque | 0x000080},   // navy
    {'v', kOpaque | 0x800080},   // purple
    {'t', kOpaque | 0x008080},   // teal
    {'g', kOpaque | 0xC0C0C0},   // light grey
    {'d', kOpaque | 0x808080},   // dark grey
    {'r', kOpaque | 0xFF0000},   // red
    {'l', kOpaque | 0x00FF00},   // lime
    {'y', kOpaque | 0xFFFF00},   // yellow
    {'b', kOpaque | 0x0000FF},   // blue
    {'p', kOpaque | 0xFF00FF},   // magenta
    {'c', kOpaque | 0x00FFFF},   // cyan
    {'w', kOpaque | 0xFFFFFF},   // white
};

// Cursors are black on white with a white rim, so they show on dark and light pixels alike.
constexpr Ink kMonochrome[] = {
    {'.', 0x00000000},
    {'k', kOpaque | 0x000000},
    {'w', kOpaque | 0xFFFFFF},
};

// Mouse arrow with a drop shadow.
constexpr Art32 kArrowGlyph = {
    "................................",
    "................................",
    ".........k......................",
    ".........kk.....................",
    ".........kwk....................",
    ".........kwwk...................",
    ".........kwwwk..................",
    ".........kwwwwk.................",
    ".........kwwwwwk................",
    ".........kwwwwwwk...............",
    ".........kwwwwwwwk..............",
    ".........kwwwwwwwwk.............",
    ".........kwwwwwwwwwk............",
    ".........kwwwwwwwwwwk...........",
    ".........kwwwwwwwwwwwk..........",
    ".........kwwwwwwwwwwwwk.........",
    ".........kwwwwwwwwwwwwwk........",
    ".........kwwwwwwwwwkkkkkk.......",
    ".........kwwwwkwwwkddddddd......",
    ".........kwwwkkwwwkdddddddd.....",
    ".........kwwkddkwwwkd...........",
    ".........kwkdddkwwwkd...........",
    ".........kkdddd.kwwwkd..........",
    ".........k.ddd..kwwwkd..........",
    "...........dd....kwwwkd.........",
    "...........d.....kwwwkd.........",
    "..................kwwwkd........",
    "..................kwwwkd........",
    "...................kkkddd.......",
    "....................ddddd.......",
    ".....................ddd........",
    "................................",
};
// The 'd' pixels below and to the right of the outline are the shadow. If IsSquareArt returns
// false for this art, 32 and kClassic16, the build stops, so a bad row can never reach
// ParseTextArt at run time.
static_assert(IsSquareArt(kArrowGlyph, 32, kClassic16));

// Magnifying glass: cyan lens in a grey rim, red handle.
constexpr Art32 kMagnifierGlyph = {
    "................................",
    "................................",
    "................................",
    ".........kkkkkkk................",
    ".......kkdddddddkk..............",
    "......kkddkkkkkddkk.............",
    ".....kddkkccccckkddk............",
    "....kkdkccccccccckdkk...........",
    "....kdkcccwwcccccckdk...........",
    "...kddkccwwwcccccckddk..........",
    "...kdkccwwcccccccctkdk..........",
    "...kdkccwwcccccccctkdk..........",
    "...kdkcccccccccccctkdk..........",
    "...kdkcccccccccccttkdk..........",
    "...kdkcccccccccccttkdk..........",
    "...kddkcccccccccttkddk..........",
    "....kdkcccccccctttkdk...........",
    "....kkdkcccccttttkdkk...........",
    ".....kddkktttttkkddkk...........",
    "......kkddkkkkkddkkdkkk.........",
    ".......kkdddddddkkkkmmmk........",
    ".........kkkkkkk...krmmmk.......",
    "...................kmrmmmk......",
    "....................kmrmmmk.....",
    ".....................kmrmmmk....",
    "......................kmrmmmk...",
    ".......................kmrmmmk..",
    "........................kmrmmk..",
    ".........................kmrmk..",
    "..........................kkk...",
    "................................",
    "................................",
};
// Checked with kClassic16, the palette ToolGlyph parses every entry of kGlyphs with. The letters
// used here (k, d, c, w, t, m, r) are all entries of that palette.
static_assert(IsSquareArt(kMagnifierGlyph, 32, kClassic16));

// Pipette: red bulb, grey collar, glass tube half full of blue, thin tip.
constexpr Art32 kPipetteGlyph = {
    "................................",
    "................................",
    ".......................kkkkk....",
    "......................krrrrrk...",
    ".....................krrrrrrrk..",
    "....................krrrrrrrrk..",
    "...................krrrrrrrrmk..",
    "...................krrrrrrrmmk..",
    "...................krrrrrrmmmk..",
    ".................kkkrrrrrmmmk...",
    "................kdgkrrrrmmmk....",
    "...............kdgddkrrmmmk.....",
    "...............kkddddkkkkk......",
    "..............kwckddddk.........",
    ".............kwcwwkdddk.........",
    "............kwcwwwwkdk..........",
    "...........kbcwwwwwkk...........",
    "..........kbcbwwwwk.............",
    ".........kbcbbbwwk..............",
    "........kbcbbbbbk...............",
    ".......kbcbbbbbk................",
    ".......kbbbbbbk.................",
    ".......kbbbbbk..................",
    ".......kbbbbk...................",
    "......kbkkkk....................",
    ".....kbk........................",
    "....kbk.........................",
    "...kbk..........................",
    "...kk...........................",
    "................................",
    "................................",
    "................................",
};
// Uses r, m, d, g, w, c, b and k. It is checked with size 32 and kClassic16, the same pair
// ParseTextArt gets for it when ToolGlyph asks for it.
static_assert(IsSquareArt(kPipetteGlyph, 32, kClassic16));

// Colour table: the sixteen colours as outlined swatches.
constexpr Art32 kColourTableGlyph = {
    "................................",
    "................................",
    "..kkkkkk.kkkkkk.kkkkkk.kkkkkk...",
    "..krrrrkdkyyyykdkllllkdkcccckd..",
    "..krrrrkdkyyyykdkllllkdkcccckd..",
    "..krrrrkdkyyyykdkllllkdkcccckd..",
    "..krrrrkdkyyyykdkllllkdkcccckd..",
    "..kkkkkkdkkkkkkdkkkkkkdkkkkkkd..",
    "...dddddd.dddddd.dddddd.dddddd..",
    "..kkkkkk.kkkkkk.kkkkkk.kkkkkk...",
    "..kmmmmkdkooookdkeeeekdkttttkd..",
    "..kmmmmkdkooookdkeeeekdkttttkd..",
    "..kmmmmkdkooookdkeeeekdkttttkd..",
    "..kmmmmkdkooookdkeeeekdkttttkd..",
    "..kkkkkkdkkkkkkdkkkkkkdkkkkkkd..",
    "...dddddd.dddddd.dddddd.dddddd..",
    "..kkkkkk.kkkkkk.kkkkkk.kkkkkk...",
    "..kbbbbkdkppppkdknnnnkdkvvvvkd..",
    "..kbbbbkdkppppkdknnnnkdkvvvvkd..",
    "..kbbbbkdkppppkdknnnnkdkvvvvkd..",
    "..kbbbbkdkppppkdknnnnkdkvvvvkd..",
    "..kkkkkkdkkkkkkdkkkkkkdkkkkkkd..",
    "...dddddd.dddddd.dddddd.dddddd..",
    "..kkkkkk.kkkkkk.kkkkkk.kkkkkk...",
    "..kwwwwkdkggggkdkddddkdkkkkkkd..",
    "..kwwwwkdkggggkdkddddkdkkkkkkd..",
    "..kwwwwkdkggggkdkddddkdkkkkkkd..",
    "..kwwwwkdkggggkdkddddkdkkkkkkd..",
    "..kkkkkkdkkkkkkdkkkkkkdkkkkkkd..",
    "...dddddd.dddddd.dddddd.dddddd..",
    "................................",
    "................................",
};
// Four rows of four swatches, each a 4 x 4 block of one letter inside a black box with a 'd'
// shadow. The last swatch of the last row is black inside its black box, so it shows only by its
// shadow.
static_assert(IsSquareArt(kColourTableGlyph, 32, kClassic16));

// Pencil: red eraser, grey ferrule, yellow body, sharpened wooden tip.
constexpr Art32 kPencilGlyph = {
    "................................",
    "................................",
    "................................",
    "................................",
    "........................k.......",
    ".......................krk......",
    "......................krrrk.....",
    ".....................krrrrrk....",
    "....................kgrrrrrmk...",
    "...................kdggrrrmk....",
    "..................kwgdggrmk.....",
    ".................kwyygdgdk......",
    "................kwyyyygdk.......",
    "...............kwyyyyyok........",
    "..............kwyyyyyok.........",
    ".............kwyyyyyok..........",
    "............kwyyyyyok...........",
    "...........kwyyyyyok............",
    "..........kwyyyyyok.............",
    ".........kwyyyyyok..............",
    "........kwyyyyyok...............",
    ".......kwyyyyyok................",
    "......kwyyyyyok.................",
    "......kwyyyyok..................",
    ".....kwwwyyok...................",
    ".....kwwwwok....................",
    "....kwwwwkk.....................",
    "....kwwkk.......................",
    "...kdkk.........................",
    "...kk...........................",
    "................................",
    "................................",
};
// Drawn on the diagonal from the eraser at the upper right to the tip at the lower left, the
// direction the lead of kPencilCursor also points.
static_assert(IsSquareArt(kPencilGlyph, 32, kClassic16));

// Pipette; the hot spot is the lower left end of its tip.
constexpr Art32 kPipetteCursor = {
    "................................",
    "..........................wwww..",
    "........................wwwkkww.",
    ".......................wwkkkkkww",
    "......................wwkkkkkkkw",
    "......................wkkkkkkkkw",
    "....................wwwkkkkkkkww",
    "...................wwkkkkkkkkkw.",
    "...................wkkkkkkkkkww.",
    "..................wwkkkkkkkkww..",
    ".................wwkwwkkkkwww...",
    "................wwkwwwwkkkw.....",
    "...............wwkwwwwwkkww.....",
    "...............wkwwwwwkwww......",
    "...............wkwwwwkww........",
    "..............wwkwwwkww.........",
    ".............wwkwkkkww..........",
    "............wwkwkwwww...........",
    "............wkwkww..............",
    "............wkkww...............",
    "............wwww................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
};
// Cursors are checked against kMonochrome, the palette ToolCursor parses them with. Only '.', 'k'
// and 'w' are entries of it, and this art uses no other letter.
static_assert(IsSquareArt(kPipetteCursor, 32, kMonochrome));

// Pencil; the hot spot is the point of its lead.
constexpr Art32 kPencilCursor = {
    "................................",
    "................................",
    ".........................www....",
    "........................wwkww...",
    ".......................wwkwkww..",
    "......................wwkwwwkww.",
    ".....................wwkwwwwwkw.",
    "....................wwkkkwwwkww.",
    "...................wwkwkkkwkww..",
    "..................wwkwwwkkkww...",
    ".................wwkwwwwwkww....",
    "................wwkwwwwwkww.....",
    "...............wwkwwwwwkww......",
    "..............wwkwwwwwkww.......",
    ".............wwkwwwwwkww........",
    "............wwkwwwwwkww.........",
    "............wkwwwwwkww..........",
    "............wkwwwwkww...........",
    "...........wwkwwwkww............",
    "...........wkwkkkww.............",
    "..........wwkkwwww..............",
    "..........wkwww.................",
    "..........www...................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
};
// The hot spot (11, 21) in kCursors is the 'k' at column 11 of row 21, the lowest black pixel of
// the lead. The rows from 23 down are empty.
static_assert(IsSquareArt(kPencilCursor, 32, kMonochrome));

// Magnifier; the hot spot is the centre of the cross in the lens.
constexpr Art32 kMagnifierCursor = {
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    ".............wwwww..............",
    "...........wwkkkkkww............",
    "..........wkkkkkkkkkw...........",
    ".........wkkkwwwwwkkkw..........",
    "........wkkwwwwwwwwwkkw.........",
    "........wkkwwwwkwwwwkkw.........",
    ".......wkkwwwwwkwwwwwkkw........",
    ".......wkkwwwwwkwwwwwkkw........",
    ".......wkkwwkkkkkkkwwkkw........",
    ".......wkkwwwwwkwwwwwkkw........",
    ".......wkkwwwwwkwwwwwkkw........",
    "........wkkwwwwkwwwwkkw.........",
    "........wkkwwwwwwwwwkkw.........",
    ".........wkkkwwwwwkkkwkw........",
    "..........wkkkkkkkkkwkkkw.......",
    "...........wwkkkkkwwkkkkkw......",
    ".............wwwww..wkkkkkw.....",
    ".....................wkkkkkw....",
    "......................wkkkkkw...",
    ".......................wkkkkkw..",
    "........................wkkkkkw.",
    ".........................wkkkkw.",
    "..........................wkkw..",
    "...........................ww...",
};
// The cross in the lens is a vertical 'k' line in column 15, rows 13 to 19, and a horizontal one
// in row 16, columns 12 to 18. They meet at (15, 16), the hot spot kCursors gives for this cursor.
static_assert(IsSquareArt(kMagnifierCursor, 32, kMonochrome));

// A slime drawn on a checkered canvas, and the pencil drawing it.
constexpr Art32 kIconArt = {
    "............................kkk.",
    "...........................krrrk",
    "..........................kggrrk",
    ".........................kwyggmk",
    "........................kwyyydk.",
    "kkkkkkkkkkkkkkkkkkkkkkkkwyyyok..",
    "kwwwwggggwwwwggggwwwwgkwyyyok...",
    "kwwwwggggwwwwggggwwwwkwyyyok....",
    "kwwwwggggwwwwggggwwwkwyyyok.....",
    "kwwwwggggwwwwggggwwwkyyyokk.....",
    "kggggwwwwggggwwwwggkwwyokgk.....",
    "kggggwwwwgggkkwwwggkwwkkwgk.....",
    "kggggwwwwggkwlkwwggkkkwwwgk.....",
    "kggggwwwwggkllkwwgkggwwwwgk.....",
    "kwwwwggggwklllekgwwwwggggwk.....",
    "kwwwwgggkklllllekkwwwggggwk.....",
    "kwwwwgkklwwllllllekkwggggwk.....",
    "kwwwwklwwllllllllllekggggwk.....",
    "kgggklwlllllllllllleekwwwgk.....",
    "kgggkwllllllllllllleekwwwgk.....",
    "kggklllllwkllllwkllleekwwgk.....",
    "kggklllllkkllllkkllleekwwgk.....",
    "kwwklllllkkllllkkllleekggwk.....",
    "kwwklllllllllllllllleekggwk.....",
    "kwwklllllllkllkllllleekggwk.....",
    "kwwkllllllllkklllllleekggwk.....",
    "kggklllllllllllllllleekwwgk.....",
    "kggkeeeeeeeeeeeeeeeeeekwwgk.....",
    "kgggkkkkkkkkkkkkkkkkkkwwwgk.....",
    "kggggwwwwggggwwwwggggwwwwgk.....",
    "kwwwwggggwwwwggggwwwwggggwk.....",
    "kkkkkkkkkkkkkkkkkkkkkkkkkkk.....",
};
// ProgramIcon parses this art with kClassic16, the palette it is checked with here.
static_assert(IsSquareArt(kIconArt, 32, kClassic16));

// The icon redrawn for 16 x 16.
constexpr Art16 kSmallIconArt = {
    ".............kk.",
    "............krrk",
    "...........kgdk.",
    "kkkkkkkkkkkyok..",
    "kwwggwwggkyok...",
    "kwwggwwgkyokk...",
    "kggwwggkwwkwk...",
    "kggwkkkkkggwk...",
    "kwwkwlllekwgk...",
    "kwklklllkekgk...",
    "kgklklllkekwk...",
    "kgkllllllekwk...",
    "kwkeeeeeeekgk...",
    "kwwkkkkkkkwgk...",
    "kggwwggwwggwk...",
    "kkkkkkkkkkkkk...",
};
// Checked at 16, the row count of Art16, with kClassic16, the palette ProgramIconSmall parses it
// with.
static_assert(IsSquareArt(kSmallIconArt, 16, kClassic16));

// A name paired with a reference to its art, not a copy. Every art is a constexpr object at
// namespace scope, so the reference stays valid for the whole run.
struct NamedGlyph {
    // Compared with == on string_view, so a match is exact and case-sensitive.
    std::string_view name;
    const Art32& art;
};

// ToolGlyph walks these entries in order and stops at the first equal name. The five names all
// differ, so each of them finds exactly one art.
constexpr NamedGlyph kGlyphs[] = {
    {"CURBMP", kArrowGlyph},
    {"ZOMBMP", kMagnifierGlyph},
    {"EYEBMP", kPipetteGlyph},
    {"CTBBMP", kColourTableGlyph},
    {"PENBMP", kPencilGlyph},
};

// Like NamedGlyph, with the cursor's hot spot added.
struct NamedCursor {
    std::string_view name;
    const Art32& art;
    // Column and row of the hot spot in the 32 x 32 art, counted from 0 at the top-left corner.
    int hotX, hotY;
};

// For EYEDROP, (13, 19) is the first 'k' of row 19, the lowest row with black in it, which puts
// the hot spot at the lower left end of the tip.
constexpr NamedCursor kCursors[] = {
    {"EYEDROP", kPipetteCursor, 13, 19},
    {"DRAWPEN", kPencilCursor, 11, 21},
    {"ZOOMCUR", kMagnifierCursor, 15, 16},
};

}  // namespace

// Parses the art again on every call, so each caller gets its own Picture. A name not in kGlyphs,
// a lower-case spelling included, throws std::invalid_argument quoting that name.
Picture ToolGlyph(std::string_view name) {
    for (const NamedGlyph& glyph : kGlyphs) {
        if (glyph.name == name) return ParseTextArt(glyph.art, kClassic16);
    }
    throw std::invalid_argument("no tool glyph named \"" + std::string(name) + "\"");
}

// The same search, over kCursors. The art is parsed with kMonochrome and returned with the hot
// spot from its table entry.
CursorPicture ToolCursor(std::string_view name) {
    for (const NamedCursor& cursor : kCursors) {
        if (cursor.name == name) {
            return {ParseTextArt(cursor.art, kMonochrome), cursor.hotX, cursor.hotY};
        }
    }
    throw std::invalid_argument("no tool cursor named \"" + std::string(name) + "\"");
}

// Parsed with the same palette as the tool glyphs, from the 32 x 32 art.
Picture ProgramIcon() { return ParseTextArt(kIconArt, kClassic16); }

// The 16 x 16 art, a separate drawing and not a scaled copy of the large icon.
Picture ProgramIconSmall() { return ParseTextArt(kSmallIconArt, kClassic16); }

}  // namespace zra
