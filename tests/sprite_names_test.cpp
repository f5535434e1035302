#include <string>

#include <gtest/gtest.h>

#include "sprite/names.h"

namespace zra {
namespace {

TEST(Names, TextBeforeCutsAtTheFirstMarkerFromTheThirdCharacterOn) {
    struct Case {
        std::string marker, text, result;
    };
    const Case cases[] = {
        {"_f", "c:\\act_f3.bmp", "c:\\act"},
        {"_f", "d/walk_f7.bmp", "d/walk"},
        {"_f", "c:\\out\\act_f", "c:\\out\\act"},
        {"_f", "a_f_f2.bmp", "a_f_f2.bmp"},  // found at the second character: no cut
        {"_f", "ab_f1.bmp", "ab"},           // at the third: cut
        {"_f", "c:\\act.zra", "c:\\act.zra"},
        {"_f", "", ""},
        {".", "walk.zra", "walk"},
        {".", "c:\\dir.old\\walk.zra", "c:\\dir"},
        {".", "a.zra", "a.zra"},
        {".", "..\\a.zra", "..\\a.zra"},
        {".", "ab.c.d", "ab"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextBefore(c.marker, c.text), c.result) << c.marker << " in " << c.text;
        if (c.marker == ".") {
            EXPECT_EQ(StripExtension(c.text), c.result);
        }
    }
}

TEST(Names, FrameFilesCountFromOneWithoutLeadingZeros) {
    EXPECT_EQ(FrameFileName("c:\\act", 1), "c:\\act_f1.bmp");
    EXPECT_EQ(FrameFileName("p", 10), "p_f10.bmp");
}

}  // namespace
}  // namespace zra
