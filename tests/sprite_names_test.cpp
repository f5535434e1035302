/*
 * Tests how a path is cut at a marker and how frame file names are built. TextBefore looks for the
 * marker only in the file name, never in a folder. A marker at the second character ("a_f_f2.bmp",
 * "o_f", "a.zra") leaves the text whole, while "/a.zra" becomes "/a". Text without the marker
 * stays unchanged.
 */
#include <string>

#include <gtest/gtest.h>

#include "sprite/names.h"

namespace zra {
namespace {

TEST(Names, TextBeforeCutsAtTheFirstMarkerOfTheFileNameFromTheThirdCharacterOn) {
    struct Case {
        std::string marker, text, result;
    };
    const Case cases[] = {
        {"_f", "c:\\act_f3.bmp", "c:\\act"},
        {"_f", "d/walk_f7.bmp", "d/walk"},
        {"_f", "c:\\out\\act_f", "c:\\out\\act"},
        {"_f", "a_f_f2.bmp", "a_f_f2.bmp"},  // found at the second character: no cut
        {"_f", "o_f", "o_f"},
        {"_f", "ab_f1.bmp", "ab"},           // at the third: cut
        {"_f", "c:\\act.zra", "c:\\act.zra"},
        {"_f", "", ""},
        // A marker in a folder never cuts: the file lands in the folder the user chose.
        {"_f", "cd_fy/res_f", "cd_fy/res"},
        {"_f", "/srv/my_files/act_f1.bmp", "/srv/my_files/act"},
        {"_f", "out_f/walk", "out_f/walk"},
        {"_f", "c:\\my_files\\act_f2.bmp", "c:\\my_files\\act"},
        {".", "walk.zra", "walk"},
        {".", "dir.old/walk.zra", "dir.old/walk"},
        {".", "/home/me/v1.2/walk", "/home/me/v1.2/walk"},
        {".", "./act.zra", "./act"},
        {".", "../a.zra", "../a"},
        {".", "c:\\dir.old\\walk.zra", "c:\\dir.old\\walk"},
        {".", "..\\a.zra", "..\\a"},
        {".", "a.zra", "a.zra"},
        {".", "/a.zra", "/a"},
        {".", "ab.c.d", "ab"},
        {".", "dir.d/ab.c.d", "dir.d/ab"},
        {".", "dir/", "dir/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextBefore(c.marker, c.text), c.result) << c.marker << " in " << c.text;
        // Every "." case must also be what StripExtension gives, so it cuts exactly as TextBefore
        // does with that marker.
        if (c.marker == ".") {
            EXPECT_EQ(StripExtension(c.text), c.result);
        }
    }
}

// The frame file name is the base, "_f", the frame number in plain decimal and ".bmp", so frame 10
// gives "_f10".
TEST(Names, FrameFilesCountFromOneWithoutLeadingZeros) {
    EXPECT_EQ(FrameFileName("c:\\act", 1), "c:\\act_f1.bmp");
    EXPECT_EQ(FrameFileName("p", 10), "p_f10.bmp");
}

}  // namespace
}  // namespace zra
