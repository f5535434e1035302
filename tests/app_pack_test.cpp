// Pack and unpack through the whole batch mode, as the command line runs them.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/batch.h"
#include "image/bitmap.h"
#include "platform/file_io.h"
#include "sprite/zra_file.h"
#include "support/sample_sprite.h"
#include "support/temp_dir.h"

namespace zra {
namespace {

namespace fs = std::filesystem;

// Runs the batch mode as the command line would, inside a temporary folder; messages_ and usage_
// collect output from every Run of a test, so a test that checks messages twice clears them in
// between.
class PackUnpack : public testing::TempDirTest {
protected:

    // Puts the program name in front and gives each run a fresh document, so only the files
    // written carry over from one run to the next.
    int Run(std::vector<std::string> args) {
        args.insert(args.begin(), "zra-reader");
        SpriteDocument doc;
        BatchIo io{messages_, usage_};
        return RunBatch(args, doc, io);
    }
    // Names only, sorted, so the list can be compared whole.
    std::vector<std::string> BmpFiles() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) {
            if (e.path().extension() == ".bmp") names.push_back(e.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // A picture whose pixels are fill + x and whose colours use every bit of every channel.
    void WriteBmp(const std::string& name, std::int32_t w, std::int32_t h, std::uint8_t fill) const {
        Bitmap8 b(w, h);
        for (std::int32_t y = 0; y < h; ++y) {
            for (std::int32_t x = 0; x < w; ++x) b.row(y)[std::size_t(x)] = std::uint8_t(fill + x);
        }
        BitmapPalette colours{};
        // Entry k holds k, 255 - k and the low byte of k * 77 in its three bytes.
        for (std::uint32_t k = 0; k < 256; ++k) colours[k] = k | ((255 - k) << 8) | (((k * 77) & 0xFF) << 16);
        b.SetPalette(colours);
        SaveBmpFile(b, Path(name));
    }

    RecordingSink messages_, usage_;
};

TEST_F(PackUnpack, UnpackCounts) {
    SaveSpriteFile(testing::MakeSampleSprite(5, 4, 3), Path("act.zra"));
    struct Case {
        std::string option;
        std::size_t files;
    };
    // Each option clears earlier BMPs, unpacks the three-frame sample and counts the files: a
    // number above the frame count still writes three, 2 writes two, and 0 or a negative number
    // writes none.
    for (const Case& c : {Case{"-x", 3}, Case{"-x5", 3}, Case{"-x2", 2}, Case{"-x0", 0}, Case{"-x-7", 0}}) {
        for (const auto& name : BmpFiles()) fs::remove(dir_ / name);
        EXPECT_EQ(Run({c.option, Path("act.zra"), Path("out_f")}), 0) << c.option;
        EXPECT_EQ(BmpFiles().size(), c.files) << c.option;
    }
    // One path with no "_f" in it: the frames are named after the whole path.
    EXPECT_EQ(Run({"-x", Path("act.zra")}), 0);
    // With no _f in the path, the frame number follows the whole input path, .zra included.
    EXPECT_TRUE(FileExists(Path("act.zra_f3.bmp")));
    EXPECT_TRUE(messages_.messages.empty());
}

TEST_F(PackUnpack, PackFindsTheSeriesFromAnyMember) {
    // Frames are 6 x 4, so frame f starts at byte 24 * f, and file k fills that first pixel with k
    // * 10.
    for (int k : {1, 2, 5, 20, 21}) WriteBmp("walk_f" + std::to_string(k) + ".bmp", 6, 4, std::uint8_t(k * 10));
    // walk_f7.bmp does not exist; the series is still found from its name.
    EXPECT_EQ(Run({"-i20", Path("walk_f7.bmp"), Path("walk.zra")}), 0);
    SpriteDocument doc;
    LoadSpriteFile(doc, Path("walk.zra"), messages_);
    EXPECT_EQ(doc.header.frameCount, 20);
    EXPECT_EQ(doc.frames.bytes[24 * 19], 200);  // frame 19 from walk_f20.bmp; walk_f21.bmp unused

    // The default number is 12; the size comes from file 1; frames without a file stay 0.
    EXPECT_EQ(Run({"-i", Path("walk_f"), Path("twelve")}), 0);
    LoadSpriteFile(doc, Path("twelve.zra"), messages_);
    EXPECT_EQ(doc.header.frameCount, 12);
    EXPECT_EQ(doc.header.width, 6);
    for (int f = 0; f < 12; ++f) {
        // Only walk_f1, walk_f2 and walk_f5 fall within twelve frames, at indices 0, 1 and 4;
        // walk_f20 lies past the count.
        const bool hasFile = f == 0 || f == 1 || f == 4;
        EXPECT_EQ(doc.frames.bytes[std::size_t(24 * f)], hasFile ? (f + 1) * 10 : 0) << f;
    }
    // One path: the output takes its name.
    EXPECT_EQ(Run({"-i2", Path("walk_f")}), 0);
    EXPECT_TRUE(FileExists(Path("walk_f.zra")));
    EXPECT_TRUE(messages_.messages.empty());
}

TEST_F(PackUnpack, OnlyFilesNamedAsMembersOfTheSeriesAreRead) {
    // Only walk_f1.bmp and walk_f3.bmp are members here: a leading zero, a sign, another prefix,
    // an upper-case extension, an overlong number or no number keeps a name out.
    for (const char* name : {"walk_f1.bmp", "walk_f3.bmp", "walk_f01.bmp", "walk_f2.BMP", "walk_f+2.bmp",
                             "xwalk_f2.bmp", "walk_f99999999999.bmp", "walk_f.bmp"}) {
        WriteBmp(name, 6, 4, 9);
    }
    // A folder with a member's name is skipped, a link to a member counts, and a link to nothing
    // is skipped.
    fs::create_directory(dir_ / "walk_f4.bmp");
    fs::create_symlink(dir_ / "walk_f1.bmp", dir_ / "walk_f5.bmp");
    fs::create_symlink(dir_ / "gone.bmp", dir_ / "walk_f6.bmp");
    EXPECT_EQ(Run({"-i6", Path("walk_f"), Path("walk.zra")}), 0);
    SpriteDocument doc;
    LoadSpriteFile(doc, Path("walk.zra"), messages_);
    ASSERT_EQ(doc.header.frameCount, 6);
    for (int f = 0; f < 6; ++f) {
        // Frames 0, 2 and 4 come from walk_f1, walk_f3 and the link walk_f5; the rest stay 0.
        const bool member = f == 0 || f == 2 || f == 4;
        EXPECT_EQ(doc.frames.bytes[std::size_t(24 * f)], member ? 9 : 0) << f;
    }
    EXPECT_TRUE(messages_.messages.empty());
}

TEST_F(PackUnpack, AHugeCountCostsOnlyTheFilesThereAre) {
    // Two 1 x 1 files, numbered 1 and 7, fill the only pixel of frames 0 and 6.
    for (int k : {1, 7}) WriteBmp("tiny_f" + std::to_string(k) + ".bmp", 1, 1, std::uint8_t(k));
    // Refused once the first file gives the size, before anything is allocated.
    EXPECT_EQ(Run({"-i2147483647", Path("tiny_f"), Path("huge")}), 1);
    // 2147483647 one-byte frames pass the 1073741824-byte limit, so the run ends with exit code 1
    // and writes no file.
    EXPECT_EQ(messages_.messages,
              std::vector<std::string>{"2147483647 frames of 1 x 1 pixels pass the limit of 1073741824 bytes of frame data"});
    EXPECT_FALSE(FileExists(Path("huge.zra")));

    // Cleared so the checks below see only this run's messages.
    messages_.messages.clear();
    // A million one-byte frames fit within the limit; only the two files exist to be read.
    EXPECT_EQ(Run({"-i1000000", Path("tiny_f"), Path("many")}), 0);
    SpriteDocument doc;
    LoadSpriteFile(doc, Path("many.zra"), messages_);
    ASSERT_EQ(doc.header.frameCount, 1000000);
    EXPECT_EQ(doc.frames.bytes[0], 1);
    EXPECT_EQ(doc.frames.bytes[6], 7);
    // All frames but 0 and 6 are zero.
    EXPECT_EQ(std::count(doc.frames.bytes.begin(), doc.frames.bytes.end(), 0), 1000000 - 2);
    EXPECT_TRUE(messages_.messages.empty());
}

TEST_F(PackUnpack, NoFilesWritesNothing) {
    // A series with no member files ends with exit code 0, no output and no message.
    EXPECT_EQ(Run({"-i", Path("none_f"), Path("none")}), 0);
    EXPECT_FALSE(FileExists(Path("none.zra")));
    EXPECT_TRUE(messages_.messages.empty());
}

TEST_F(PackUnpack, RoundTripKeepsPixelsAndCutsColoursToTheMode) {
    // Three 7 x 5 pictures share one palette; the first one's palette is the reference.
    for (int k = 1; k <= 3; ++k) WriteBmp("a_f" + std::to_string(k) + ".bmp", 7, 5, std::uint8_t(k));
    const Bitmap8 source = LoadBmpFile(Path("a_f1.bmp"));
    BitmapPalette original{};
    source.GetPalette(original);

    // Packs once in the default 16-bit mode and once with -c7, unpacks each to back_f, and
    // compares.
    for (const bool c7 : {false, true}) {
        SCOPED_TRACE(c7 ? "-c7" : "16-bit");
        std::vector<std::string> pack{"-i3", Path("a_f"), Path("a.zra")};
        if (c7) pack.insert(pack.begin(), "-c7");
        ASSERT_EQ(Run(pack), 0);
        ASSERT_EQ(Run({"-x", Path("a.zra"), Path("back_f")}), 0);
        for (int k = 1; k <= 3; ++k) {
            const Bitmap8 before = LoadBmpFile(Path("a_f" + std::to_string(k) + ".bmp"));
            const Bitmap8 after = LoadBmpFile(Path("back_f" + std::to_string(k) + ".bmp"));
            EXPECT_EQ(std::vector<std::uint8_t>(after.pixels().begin(), after.pixels().end()),
                      std::vector<std::uint8_t>(before.pixels().begin(), before.pixels().end()));
        }
        BitmapPalette back{};
        LoadBmpFile(Path("back_f1.bmp")).GetPalette(back);
        // Entry 0 comes back as this fixed colour, whatever the source held.
        EXPECT_EQ(back[0], 0x008000u);
        // 565 keeps the top five bits of two channels and six of the middle one, and 555 keeps
        // five of each, so each entry returns as the original with the dropped low bits cleared.
        const std::uint32_t mask = c7 ? 0xF8F8F8 : 0xF8FCF8;
        // Entry 255 is left out because the file stores the colour mode word there.
        for (int k = 1; k < 255; ++k) EXPECT_EQ(back[std::size_t(k)], original[std::size_t(k)] & mask) << k;
    }
    EXPECT_TRUE(messages_.messages.empty());
}

TEST_F(PackUnpack, DotsAndMarkersInFoldersNeverCutTheName) {
    // The folder names hold a dot, an _f followed by other text, and an _f inside a word; none of
    // these may be taken as part of a file name.
    for (const char* folder : {"dir.old", "cd_fy", "my_files"}) fs::create_directory(dir_ / folder);
    SaveSpriteFile(testing::MakeSampleSprite(5, 4, 3), Path("dir.old/walk.zra"));
    EXPECT_EQ(Run({"-x2", Path("dir.old/walk.zra"), Path("cd_fy/res_f")}), 0);
    EXPECT_TRUE(FileExists(Path("cd_fy/res_f1.bmp")));
    EXPECT_TRUE(FileExists(Path("cd_fy/res_f2.bmp")));
    // Frames go into cd_fy as res_f1 and res_f2; a cd_f1.bmp would mean the marker had been taken
    // from the folder name.
    EXPECT_FALSE(FileExists(Path("cd_f1.bmp")));

    for (int k = 1; k <= 2; ++k) WriteBmp("my_files/act_f" + std::to_string(k) + ".bmp", 6, 4, std::uint8_t(k));
    // The series is act_f inside my_files, not one cut at the _f of my_files.
    EXPECT_EQ(Run({"-i2", Path("my_files/act_f1.bmp"), Path("dir.old/act.zra")}), 0);
    SpriteDocument doc;
    LoadSpriteFile(doc, Path("dir.old/act.zra"), messages_);
    EXPECT_EQ(doc.header.frameCount, 2);
    // Byte 24 is the first pixel of frame 1, from act_f2.bmp with fill 2.
    EXPECT_EQ(doc.frames.bytes[24], 2);
    EXPECT_TRUE(messages_.messages.empty());
}

TEST_F(PackUnpack, AFileCutShortIsUnpackedWhole) {
    const SpriteDocument doc = testing::MakeSampleSprite(5, 4, 3);
    Bytes file = BuildSpriteFile(doc);
    // Dropping the last three bytes makes the load report short image data, yet all three frames
    // are still unpacked.
    file.resize(file.size() - 3);
    WriteWholeFile(Path("walk.zra"), file);
    EXPECT_EQ(Run({"-x", Path("walk.zra"), Path("out_f")}), 0);
    EXPECT_EQ(messages_.messages, std::vector<std::string>{Path("walk.zra") + ": short of image data"});
    EXPECT_EQ(BmpFiles(), (std::vector<std::string>{"out_f1.bmp", "out_f2.bmp", "out_f3.bmp"}));
    const Bitmap8 first = LoadBmpFile(Path("out_f1.bmp"));
    // The first frame comes back equal to the source pixel for pixel.
    EXPECT_TRUE(std::equal(first.pixels().begin(), first.pixels().end(), doc.frames.bytes.begin()));
}

TEST_F(PackUnpack, MissingInputEndsWithAnError) {
    // The missing file is looked for with .zra added, and the run ends with exit code 1.
    EXPECT_EQ(Run({"-x", Path("missing")}), 1);
    EXPECT_EQ(messages_.messages, std::vector<std::string>{"Cannot open file " + Path("missing") + ".zra: No such file or directory"});
}

}  // namespace
}  // namespace zra
