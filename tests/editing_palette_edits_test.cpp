// Palette edits that move pixels: every frame shows the same picture after a swap, a move and a
// sort; undo gives back the exact bytes and redo the edited ones; merges and nearest-colour loads
// keep what undo needs in few bits; entries 0 and 255 keep their rules.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editing/edit_session.h"
#include "editing/palette_edits.h"
#include "image/bitmap24.h"
#include "platform/format.h"
#include "sprite/color.h"
#include "sprite/zra_file.h"
#include "support/error_text.h"
#include "view/render.h"

namespace zra {
namespace {

using testing::ErrorText;

constexpr std::int32_t kWidth = 37;
constexpr std::int32_t kHeight = 19;
constexpr std::int32_t kFrames = 4;

std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return r | g << 8 | b << 16; }

// Frames of every index (0 and 255 too) in runs and noise; entries of many colours, some repeated,
// some with a flags byte, and a few never used.
SpriteDocument Sprite() {
    SpriteDocument doc;
    InitHeader(doc, kWidth, kHeight, kFrames);
    doc.paletteValid = true;
    std::mt19937 rng(77);
    // Apart in the file, but for 40 and 41.
    std::vector<bool> taken(65536);
    for (std::uint32_t k = 0; k < 256; ++k) {
        do {
            doc.palette[k] = QuantizeColor(Rgb(rng() & 0xFF, rng() & 0xFF, rng() & 0xFF), doc.colorMode);
        } while (taken[PackColor(doc.palette[k], doc.colorMode)]);
        taken[PackColor(doc.palette[k], doc.colorMode)] = true;
    }
    doc.palette[0] = kTransparentMarker;
    doc.palette[40] = doc.palette[41];
    doc.palette[7] |= 0x03000000;
    doc.frames.bytes.resize(std::size_t{kWidth} * kHeight * kFrames);
    for (std::size_t k = 0; k < doc.frames.bytes.size(); ++k) {
        const std::uint32_t r = rng();
        std::uint8_t v = static_cast<std::uint8_t>(r >> 8);
        if (r % 5 == 0) v = 0;
        if (v >= 200 && v < 210) v = 0;  // 200-209 unused
        doc.frames.bytes[k] = v;
    }
    return doc;
}

std::string PixelsNowUse(std::uint64_t n, int entry) {
    return std::to_string(n) + (n == 1 ? " pixel now uses " : " pixels now use ") + std::to_string(entry);
}

// Every frame rendered as the view renders it.
std::vector<std::uint32_t> Shown(const SpriteDocument& doc) {
    std::vector<std::uint32_t> colours;
    Bitmap24 picture(kWidth, kHeight);
    for (std::int32_t f = 0; f < doc.header.frameCount; ++f) {
        RenderFrameRows(doc, f, picture);
        for (std::int32_t y = 0; y < kHeight; ++y) {
            for (std::int32_t x = 0; x < kWidth; ++x) colours.push_back(picture.Pixel(x, y));
        }
    }
    return colours;
}

// The session runs the edit, records it, undoes and redoes it, checking the bytes each way.
struct Round {
    SpriteDocument before;
    SpriteDocument after;
};

template <typename Edit>
Round RecordUndoRedo(EditSession& session, Edit edit) {
    Round r;
    r.before = session.model.document;
    PaletteEdit result = edit(session.model.document);
    r.after = session.model.document;
    EXPECT_NE(result.command, nullptr);
    if (!result.command) return r;
    EXPECT_TRUE(session.Record(std::move(result.command)));
    session.Undo();
    EXPECT_EQ(session.model.document.frames.bytes, r.before.frames.bytes);
    EXPECT_EQ(session.model.document.palette, r.before.palette);
    EXPECT_EQ(session.model.document.paletteValid, r.before.paletteValid);
    session.Redo();
    EXPECT_EQ(session.model.document.frames.bytes, r.after.frames.bytes);
    EXPECT_EQ(session.model.document.palette, r.after.palette);
    EXPECT_EQ(session.model.document.paletteValid, r.after.paletteValid);
    return r;
}

TEST(PaletteEdits, ReorderingNeverChangesThePictureAndUndoGivesTheBytesBack) {
    struct Case {
        const char* name;
        std::function<PaletteEdit(SpriteDocument&)> edit;
    };
    const std::vector<Case> cases = {
        {"swap", [](SpriteDocument& d) { return SwapEntries(d, 3, 250); }},
        {"swap with an unused entry", [](SpriteDocument& d) { return SwapEntries(d, 205, 1); }},
        {"move up", [](SpriteDocument& d) { return MoveEntry(d, 10, 200); }},
        {"move down", [](SpriteDocument& d) { return MoveEntry(d, 254, 1); }},
        {"sort by usage", [](SpriteDocument& d) { return SortEntries(d, PaletteSortKey::Usage); }},
        {"sort by luminance", [](SpriteDocument& d) { return SortEntries(d, PaletteSortKey::Luminance); }},
        {"sort by hue", [](SpriteDocument& d) { return SortEntries(d, PaletteSortKey::Hue); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditSession session;
        session.model.document = Sprite();
        const std::vector<std::uint32_t> shown = Shown(session.model.document);
        const Round r = RecordUndoRedo(session, c.edit);
        EXPECT_NE(r.after.frames.bytes, r.before.frames.bytes);
        EXPECT_EQ(Shown(r.after), shown);
        // Entries 0 and 255 and their pixels stay where they are.
        EXPECT_EQ(r.after.palette[0], r.before.palette[0]);
        EXPECT_EQ(r.after.palette[255], r.before.palette[255]);
        for (std::size_t k = 0; k < r.before.frames.bytes.size(); ++k) {
            const std::uint8_t was = r.before.frames.bytes[k];
            if (was == 0 || was == 255) {
                ASSERT_EQ(r.after.frames.bytes[k], was);
            }
        }
        // A reorder keeps no pixel for its undo.
        EXPECT_LT(session.history.Bytes(), 4096u);
    }
}

TEST(PaletteEdits, SortsPutTheirKeyInOrder) {
    SpriteDocument doc = Sprite();
    SortEntries(doc, PaletteSortKey::Usage);
    const PaletteUsage usage = CountUsage(doc);
    for (std::size_t k = 1; k < 254; ++k) ASSERT_GE(usage[k], usage[k + 1]) << k;
    for (std::size_t k = 245; k < 255; ++k) EXPECT_EQ(usage[k], 0u) << "unused entries end last";
    EXPECT_EQ(SortEntries(doc, PaletteSortKey::Usage).command, nullptr);

    SortEntries(doc, PaletteSortKey::Luminance);
    const auto luma = [&](std::size_t k) {
        const std::uint32_t c = doc.palette[k];
        return 299 * (c & 0xFF) + 587 * ((c >> 8) & 0xFF) + 114 * ((c >> 16) & 0xFF);
    };
    for (std::size_t k = 1; k < 254; ++k) ASSERT_LE(luma(k), luma(k + 1)) << k;
}

TEST(PaletteEdits, EntriesZeroAnd255KeepTheirPlaces) {
    SpriteDocument doc = Sprite();
    const SpriteDocument before = doc;
    for (const std::pair<int, int>& entries : std::vector<std::pair<int, int>>{{0, 5}, {5, 255}, {-1, 5}, {5, 256}}) {
        const int a = entries.first;
        const int b = entries.second;
        EXPECT_EQ(ErrorText([&] { SwapEntries(doc, a, b); }),
                  "Entry " + std::to_string(a == 5 ? b : a) + " keeps its place: only entries 1 to 254 are reordered");
        EXPECT_NE(ErrorText([&] { MoveEntry(doc, a, b); }), "(no error)");
        EXPECT_NE(ErrorText([&] { MergeEntries(doc, a, b); }), "(no error)");
    }
    EXPECT_EQ(ErrorText([&] { MergeEntries(doc, 9, 9); }), "Entry 9 cannot be merged into itself");
    EXPECT_EQ(SwapEntries(doc, 9, 9).command, nullptr);
    EXPECT_EQ(MoveEntry(doc, 9, 9).command, nullptr);
    EXPECT_EQ(doc.frames.bytes, before.frames.bytes);
    EXPECT_EQ(doc.palette, before.palette);
}

TEST(PaletteEdits, MergeMovesOnlyThePixelsOfBAndUndoTellsThemApart) {
    EditSession session;
    session.model.document = Sprite();
    const SpriteDocument original = session.model.document;
    const PaletteUsage usage = CountUsage(original);
    ASSERT_GT(usage[41], 0u);
    ASSERT_GT(usage[40], 0u);

    // Two entries of one colour: the picture stays.
    PaletteEdit same = MergeEntries(session.model.document, 41, 40);
    EXPECT_EQ(same.pixelsRecoloured, 0u);
    EXPECT_EQ(same.status, "Entry 40 merged into 41: " + PixelsNowUse(usage[40], 41));
    EXPECT_EQ(Shown(session.model.document), Shown(original));
    EXPECT_EQ(CountUsage(session.model.document)[40], 0u);
    EXPECT_EQ(CountUsage(session.model.document)[41], usage[40] + usage[41]);
    EXPECT_EQ(session.model.document.palette, original.palette);
    // One bit for each pixel now of 41.
    EXPECT_EQ(static_cast<const PaletteRemapCommand*>(same.command.get())->RankBits(), 1);
    EXPECT_LE(same.command->Bytes(), sizeof(PaletteRemapCommand) + ((usage[40] + usage[41] + 63) / 64) * 8);
    session.Record(std::move(same.command));

    // Another colour: only b's old pixels change colour, and the status says how many.
    const Round r = RecordUndoRedo(session, [](SpriteDocument& d) { return MergeEntries(d, 3, 7); });
    const std::vector<std::uint32_t> before = Shown(r.before), after = Shown(r.after);
    for (std::size_t k = 0; k < before.size(); ++k) {
        const std::uint8_t was = r.before.frames.bytes[k];
        ASSERT_EQ(after[k], was == 7 ? r.before.palette[3] & 0xFFFFFF : before[k]) << k;
    }
    session.Undo();
    session.Undo();
    EXPECT_EQ(session.model.document.frames.bytes, original.frames.bytes);

    SpriteDocument doc = original;
    const PaletteEdit unused = MergeEntries(doc, 3, 205);
    EXPECT_EQ(unused.command, nullptr);
    EXPECT_EQ(unused.status, "Entry 205 has no pixels to merge into 3");
    const PaletteEdit recoloured = MergeEntries(doc, 3, 7);
    EXPECT_EQ(recoloured.pixelsRecoloured, usage[7]);
    EXPECT_EQ(recoloured.status, "Entry 7 merged into 3: " + PixelsNowUse(usage[7], 3) + ". " +
                                     std::to_string(usage[7]) + (usage[7] == 1 ? " pixel" : " pixels") +
                                     " changed colour");
}

TEST(PaletteEdits, LoadingKeepsTheIndicesOrTheColours) {
    SpriteDocument original = Sprite();
    original.paletteValid = false;
    // The file's colours are the document's backwards, with their low bits set: they are cut to
    // the colour mode when they come in. Ten of them are one grey.
    PaletteColours file(256);
    for (std::size_t k = 0; k < 256; ++k) file[k] = (original.palette[255 - k] & 0xFFFFFF) | 0x030303;
    for (std::size_t k = 100; k < 110; ++k) file[k] = Rgb(128, 128, 128);

    EditSession session;
    session.model.document = original;
    const Round indices = RecordUndoRedo(session, [&](SpriteDocument& d) {
        PaletteEdit e = LoadPalette(d, file, PaletteLoadWay::KeepIndices);
        EXPECT_EQ(e.status.rfind("Palette loaded, indices kept: 254 entries changed. ", 0), 0u) << e.status;
        return e;
    });
    EXPECT_EQ(indices.after.frames.bytes, original.frames.bytes);
    EXPECT_TRUE(indices.after.paletteValid);
    EXPECT_EQ(indices.after.palette[0], original.palette[0]);
    EXPECT_EQ(indices.after.palette[255], original.palette[255]);
    for (std::size_t k = 1; k < 255; ++k) {
        ASSERT_EQ(indices.after.palette[k], QuantizeColor(file[k], original.colorMode)) << k;
    }

    // Keeping the colours: every pixel goes to where its colour now is, backwards, and the pixels
    // whose colour the file lacks to the nearest; the count of changed colours is what rendering
    // shows.
    session.model.document = original;
    session.history.Clear();
    std::uint64_t recoloured = 0;
    const Round colours = RecordUndoRedo(session, [&](SpriteDocument& d) {
        PaletteEdit e = LoadPalette(d, file, PaletteLoadWay::KeepColours);
        recoloured = e.pixelsRecoloured;
        // The ten greys are one word now, and so are 40 and 41 in their new places.
        EXPECT_EQ(e.status, "Palette loaded, colours kept. " + std::to_string(recoloured) +
                                " pixels changed colour. Now one 16-bit colour in the file: entries 100, 101, 102, "
                                "103, 104, 105, 106, 107, 108 and 109 (word 8410); entries 214 and 215 (word " +
                                StrPrintf("%04X", PackColor(original.palette[40], original.colorMode)) + ")");
        return e;
    });
    const std::vector<std::uint32_t> before = Shown(original), after = Shown(colours.after);
    std::uint64_t differ = 0;
    for (std::size_t k = 0; k < before.size(); ++k) differ += before[k] != after[k] ? 1 : 0;
    EXPECT_GT(recoloured, 0u);
    EXPECT_EQ(differ, recoloured);
    for (std::size_t k = 0; k < original.frames.bytes.size(); ++k) {
        const std::uint8_t was = original.frames.bytes[k];
        if (was == 0 || was == 255) {
            ASSERT_EQ(colours.after.frames.bytes[k], was);
        }
        if (was == 20) {
            ASSERT_EQ(colours.after.frames.bytes[k], 235);
        }
    }
}

TEST(PaletteEdits, NearestColourLoadOfFewColoursKeepsUndoExact) {
    // A file of three colours: entries 1 and 2 change, and every used entry goes to its nearest
    // colour among all 254, many to one entry: undo needs several bits a pixel and gets them back.
    EditSession session;
    session.model.document = Sprite();
    const SpriteDocument original = session.model.document;
    const PaletteColours file = {0, Rgb(0, 0, 0), Rgb(255, 255, 255)};
    PaletteEdit e = LoadPalette(session.model.document, file, PaletteLoadWay::KeepColours);
    ASSERT_NE(e.command, nullptr);
    EXPECT_EQ(session.model.document.palette[1], 0u);
    EXPECT_EQ(session.model.document.palette[2], QuantizeColor(Rgb(255, 255, 255), original.colorMode));
    for (std::size_t k = 3; k < 256; ++k) EXPECT_EQ(session.model.document.palette[k], original.palette[k]);
    session.Record(std::move(e.command));
    session.Undo();
    EXPECT_EQ(session.model.document.frames.bytes, original.frames.bytes);
    EXPECT_EQ(session.model.document.palette, original.palette);
}

TEST(PaletteEdits, AnyManyToOneMapIsUndoneExactly) {
    // Used indices in groups of n, each group sent to its first index: ranks of 1 to 8 bits, most
    // of them not dividing a 64-bit word, over pixels in any order.
    struct Case {
        int group;
        int bits;
    };
    for (const Case c : std::vector<Case>{{2, 1}, {3, 2}, {5, 3}, {9, 4}, {17, 5}, {33, 6}, {65, 7}, {129, 8}}) {
        SCOPED_TRACE(c.group);
        EditModel model;
        model.document = Sprite();
        const SpriteDocument original = model.document;
        const PaletteUsage usage = CountUsage(original);
        IndexMap map = IdentityMap();
        const auto group = static_cast<std::size_t>(c.group);
        for (std::size_t u = 0; u < 256; ++u) map[u] = static_cast<std::uint8_t>(u - u % group);
        const PaletteRemapCommand command(model.document, map, original.palette, true, usage);
        EXPECT_EQ(command.RankBits(), c.bits);
        for (std::size_t k = 0; k < original.frames.bytes.size(); ++k) {
            ASSERT_EQ(model.document.frames.bytes[k], map[original.frames.bytes[k]]);
        }
        const SpriteDocument remapped = model.document;
        command.Apply(model, true);
        EXPECT_EQ(model.document.frames.bytes, original.frames.bytes);
        command.Apply(model, false);
        EXPECT_EQ(model.document.frames.bytes, remapped.frames.bytes);
        command.Apply(model, true);
        EXPECT_EQ(model.document.frames.bytes, original.frames.bytes);
    }
}

TEST(PaletteEdits, LoadsThatMakeEntriesCollideSaySo) {
    SpriteDocument doc = Sprite();
    doc.palette[12] = Rgb(8, 16, 24);
    doc.palette[13] = Rgb(16, 16, 24);
    // Entry 13 becomes (15, 19, 31): apart from 12 on screen, one word in the file.
    PaletteColours file(doc.palette.begin(), doc.palette.end());
    file[13] = Rgb(15, 19, 31);
    doc.colorMode = kColorMode555;
    PaletteEdit e = LoadPalette(doc, file, PaletteLoadWay::KeepIndices);
    ASSERT_EQ(e.newCollisions.size(), 1u);
    EXPECT_EQ(e.newCollisions[0].entries, (std::vector<std::uint8_t>{12, 13}));
    EXPECT_NE(e.status.find("Now one 16-bit colour in the file: entries 12 and 13 (word "), std::string::npos)
        << e.status;
    // Loaded again, nothing new collides and nothing changes.
    const PaletteEdit again = LoadPalette(doc, file, PaletteLoadWay::KeepIndices);
    EXPECT_EQ(again.command, nullptr);
    EXPECT_TRUE(again.newCollisions.empty());
    EXPECT_EQ(again.status, "The palette loaded is the palette there was");
}

TEST(PaletteEdits, SaveWarnsOnceAboutUsedEntriesOfOneWord) {
    SpriteDocument doc = Sprite();
    SaveCollisionWarning warning;
    // 40 and 41 have one colour and pixels use both.
    const std::string text = warning.Check(doc);
    EXPECT_EQ(text.rfind("Pixels use entries that the file holds as one 16-bit colour", 0), 0u) << text;
    EXPECT_NE(text.find("entries 40 and 41"), std::string::npos);
    EXPECT_EQ(warning.Check(doc), "");
    // Merged, the file holds one of them only for pixels: nothing to warn about; made to collide
    // again, it warns again.
    MergeEntries(doc, 40, 41);
    EXPECT_EQ(warning.Check(doc), "");
    SwapEntries(doc, 41, 100);
    doc.palette[101] = doc.palette[40];
    EXPECT_NE(warning.Check(doc), "");
    warning.Forget();
    EXPECT_NE(warning.Check(doc), "");
}

TEST(PaletteEdits, TheHistoryHearsPixelsAndPalette) {
    EditSession session;
    session.model.document = Sprite();
    std::vector<Notice> heard;
    session.Subscribe([&](const Notice& n) { heard.push_back(n); });
    PaletteEdit swap = SwapEntries(session.model.document, 1, 2);
    EXPECT_EQ(swap.map, SwapMap(1, 2));
    EXPECT_TRUE(swap.command->Changed().Has(Notice::kPixels));
    EXPECT_TRUE(swap.command->Changed().Has(Notice::kPalette));
    EXPECT_EQ(swap.command->Place().kind, StepPlace::Kind::Palette);
    session.Record(std::move(swap.command));
    PaletteColours file = {0, Rgb(1, 2, 3)};
    PaletteEdit load = LoadPalette(session.model.document, file, PaletteLoadWay::KeepIndices);
    EXPECT_EQ(load.map, IdentityMap());
    EXPECT_FALSE(load.command->Changed().Has(Notice::kPixels));
    session.Record(std::move(load.command));
    EXPECT_EQ(session.history.UndoSteps(), 2u);
    EXPECT_TRUE(session.DocumentChanged());
    session.Undo();
    session.Undo();
    EXPECT_FALSE(session.DocumentChanged());
}

}  // namespace
}  // namespace zra
