// zra-fuzz-seeds OUT: writes seed files for each fuzz target into OUT/<target>/, of every kind the
// tests make: ZRA files whole, cut and damaged, in each colour mode; BMP files of every padding,
// header and bit depth, RLE8 with every code; PNG files of every depth and colour type, interlaced
// or not; rectangle and point files in every line-end form; command lines. They are minimised
// into fuzz/corpus with libFuzzer's -merge=1 (see README).
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "image/bitmap.h"
#include "image/png_file.h"
#include "sequence/attachments.h"
#include "sequence/rect_file.h"
#include "sequence/sequence_set.h"
#include "sprite/byte_order.h"
#include "sprite/zra_file.h"
#include "support/png_bytes.h"
#include "support/sample_sprite.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The output root, set from the command line before any seed is written; every Put writes under
// it.
fs::path out;

// Writes one seed as OUT/target/name, creating the target directory on each call; an existing file
// of that name is replaced.
void Put(const std::string& target, const std::string& name, const Bytes& bytes) {
    fs::create_directories(out / target);
    std::ofstream(out / target / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Text seeds are written as their raw bytes, with no line-end translation.
void Put(const std::string& target, const std::string& name, const std::string& text) {
    Put(target, name, Bytes(text.begin(), text.end()));
}

// Keeps the first size bytes; a size past the end leaves the bytes whole.
Bytes Cut(Bytes bytes, std::size_t size) {
    bytes.resize(std::min(size, bytes.size()));
    return bytes;
}

// --- ZRA files ---

Bytes Head(std::int32_t width, std::int32_t height, std::int32_t frames, std::size_t size) {
    // Builds the 532-byte palette and header, grown with zero bytes to size, so bytes past 532 are
    // zeroed table entries or records. Word 528 is set to 1.
    Bytes file(std::max<std::size_t>(size, 532), 0);
    zra::WriteI32(file.data() + 512, width);
    zra::WriteI32(file.data() + 516, height);
    zra::WriteI32(file.data() + 524, frames);
    zra::WriteI32(file.data() + 528, 1);
    return file;
}

// One frame of width x 1 whose line record holds packets as they are.
Bytes OneLine(std::int32_t width, const Bytes& packets, const Bytes& after = {}) {
    // The head has room for one table entry, left 0. The record's 2-byte length counts itself, low
    // byte first, so 3 packet bytes give a length of 5.
    Bytes file = Head(width, 1, 1, 536);
    file.push_back(static_cast<std::uint8_t>(packets.size() + 2));
    file.push_back(static_cast<std::uint8_t>((packets.size() + 2) >> 8));
    file.insert(file.end(), packets.begin(), packets.end());
    // Bytes of after lie outside the length the record declares.
    file.insert(file.end(), after.begin(), after.end());
    return file;
}

// Seeds for the sprite loader: sample files in the three colour modes, and a numbered sprite
// whole, with trailers, stamped and cut. Hand-made records and headers that ask for more than
// their bytes hold follow.
void ZraSeeds() {
    const std::string t = "fuzz_load_sprite";
    for (const std::uint16_t mode : {zra::kColorMode565, zra::kColorMode555, zra::kColorMode565NoLowGreen}) {
        zra::SpriteDocument doc = zra::testing::MakeSampleSprite(12, 8, 3);
        doc.colorMode = mode;
        Put(t, "figure_mode_" + std::to_string(mode) + ".zra", zra::BuildSpriteFile(doc));
    }
    zra::SpriteDocument doc = zra::testing::NumberedSprite(5, 3, 4, 7);
    const Bytes numbered = zra::BuildSpriteFile(doc);
    Put(t, "numbered.zra", numbered);
    // Trailer bytes count up from 0x41, so the 4-byte seed holds one full trailer value, and the
    // others are shorter or longer.
    for (const std::int32_t trailer : {1, 4, 8}) {
        Bytes withTrailer = numbered;
        for (std::int32_t k = 0; k < trailer; ++k) withTrailer.push_back(static_cast<std::uint8_t>(0x41 + k));
        Put(t, "trailer_" + std::to_string(trailer) + ".buf", withTrailer);
    }
    // The same document built with a 4-byte trailer of value 12.
    doc.extraPresent = true;
    doc.extraValue = 12;
    Put(t, "stamped.buf", zra::BuildSpriteFile(doc));
    // Cut inside the table, after it, inside a length field, inside a packet, at a frame's end.
    const std::size_t frame1 = 532 + static_cast<std::size_t>(zra::ReadI32(numbered.data() + 536));
    for (const std::size_t at : {std::size_t{537}, std::size_t{548}, std::size_t{549}, std::size_t{553}, frame1}) {
        Put(t, "cut_at_" + std::to_string(at) + ".zra", Cut(numbered, at));
    }
    zra::SpriteDocument empty;
    zra::InitHeader(empty, 6, 2, 0);
    Put(t, "no_frames.zra", zra::BuildSpriteFile(empty));
    // Zero width, with two zeroed table entries and no records.
    Put(t, "zero_width.zra", Head(0, 3, 2, 532 + 8));
    // Every packet kind, and damage of each kind.
    Put(t, "packets.zra", OneLine(9, {0x00, 0x02, 0x02, 0x07, 0xFE, 0x01, 0x02, 0x00, 0x01}));
    Put(t, "skip_zero.zra", OneLine(2, {0x00, 0x00, 0x01, 0x07}));
    Put(t, "literal_of_128.zra", OneLine(128, [] {
        Bytes p{0x80};
        for (int k = 0; k < 128; ++k) p.push_back(static_cast<std::uint8_t>(k));
        return p;
    }()));
    Put(t, "skip_255.zra", OneLine(255, {0x00, 0xFF}));
    // A record whose length field says 1, less than the 2-byte field itself.
    Put(t, "record_shorter_than_field.zra", [] {
        Bytes f = Head(4, 1, 1, 536);
        f.insert(f.end(), {0x01, 0x00, 0x00, 0x04});
        return f;
    }());
    Put(t, "literal_past_record.zra", OneLine(4, {0xFC, 1, 2}, {3, 4}));
    Put(t, "run_past_frame.zra", OneLine(4, {0x00, 0x09}));
    Put(t, "short_line.zra", OneLine(4, {0x00, 0x03}));
    // A 3 x 2 frame given two records of length 2, which hold no packets, followed by 4 more
    // bytes, the .buf name marking them as a trailer.
    Put(t, "empty_records_trailer.buf", [] {
        Bytes f = Head(3, 2, 1, 536);
        f.insert(f.end(), {0x02, 0x00, 0x02, 0x00, 0x0C, 0x00, 0x00, 0x00});
        return f;
    }());
    // Headers that claim far more than the bytes hold.
    Put(t, "millions_of_frames.zra", Head(1, 1, 13421772, 532));
    // 196608 frames of 16 x 12 with 457 zero bytes after the head, far fewer than the 786432 the
    // table alone needs.
    Put(t, "table_cut.zra", Head(16, 12, 196608, 989));
    // 524300 rows of 16 pixels, followed by records of 4 bytes added while they fit in 989 bytes,
    // which stops at 988.
    Put(t, "tall_frame.zra", [] {
        Bytes f = Head(16, 524300, 1, 536);
        while (f.size() + 4 <= 989) f.insert(f.end(), {4, 0, 0, 16});
        return f;
    }());
    Put(t, "negative.zra", Head(-1, 4, 1, 532));
}

// --- BMP files ---

void PutLE(Bytes& b, std::uint32_t v, int bytes) {
    // Appends bytes least significant first, dropping all above the count.
    for (int k = 0; k < bytes; ++k) b.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
}

// A BMP file with an info header of headerSize bytes (12 for the core header), colours entries
// in its table and data as its pixels.
Bytes Bmp(std::int32_t width, std::int32_t height, int bits, std::uint32_t compression, int colours,
          const Bytes& data, std::uint32_t headerSize = 40) {
    // Core-header tables use 3-byte entries and longer headers 4; pixel data starts after the
    // 14-byte file header, the info header and the table.
    const std::uint32_t entry = headerSize == 12 ? 3 : 4;
    const std::uint32_t offset = 14 + headerSize + entry * static_cast<std::uint32_t>(colours);
    Bytes b{'B', 'M'};
    // The file-size field counts the whole file: offset plus data.
    PutLE(b, offset + static_cast<std::uint32_t>(data.size()), 4);
    PutLE(b, 0, 4);
    PutLE(b, offset, 4);
    PutLE(b, headerSize, 4);
    // The 12-byte core header keeps width and height in 16 bits and has no compression field, so
    // compression is not written for it.
    if (headerSize == 12) {
        PutLE(b, static_cast<std::uint32_t>(width), 2);
        PutLE(b, static_cast<std::uint32_t>(height), 2);
        PutLE(b, 1, 2);
        PutLE(b, static_cast<std::uint32_t>(bits), 2);
    } else {
        PutLE(b, static_cast<std::uint32_t>(width), 4);
        PutLE(b, static_cast<std::uint32_t>(height), 4);
        PutLE(b, 1, 2);
        PutLE(b, static_cast<std::uint32_t>(bits), 2);
        PutLE(b, compression, 4);
        PutLE(b, static_cast<std::uint32_t>(data.size()), 4);
        // Both resolution fields hold 2835 pixels per metre; the field after the colour count
        // stays 0.
        PutLE(b, 2835, 4);
        PutLE(b, 2835, 4);
        PutLE(b, static_cast<std::uint32_t>(colours), 4);
        PutLE(b, 0, 4);
        b.resize(14 + headerSize, 0);  // the rest of a longer header: masks and colour space, zero
    }
    for (int k = 0; k < colours; ++k) {
        // Each entry's bytes come from its index, with k * 7 wrapping at 256; 4-byte entries end
        // in a zero byte.
        b.insert(b.end(), {static_cast<std::uint8_t>(k), static_cast<std::uint8_t>(255 - k), static_cast<std::uint8_t>(k * 7)});
        if (entry == 4) b.push_back(0);
    }
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// Seeds for the BMP reader. Files written by BuildBmpFile at widths 1 to 4 give 8-bit rows of 1 to
// 4 bytes and so padding of 3, 2, 1 and 0, and hand-made files follow.
void BmpSeeds() {
    const std::string t = "fuzz_bmp_reader";
    for (std::int32_t width = 1; width <= 4; ++width) {
        zra::Bitmap8 bitmap(width, 3);
        for (std::int32_t y = 0; y < 3; ++y)
            for (std::int32_t x = 0; x < width; ++x) bitmap.row(y)[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(x + 5 * y);
        Put(t, "written_" + std::to_string(width) + "x3.bmp", zra::BuildBmpFile(bitmap));
    }
    // Two 3-pixel rows of 8 bits, each padded with a zero byte to 4.
    const Bytes rows{1, 2, 3, 0, 4, 5, 6, 0};
    // A negative height marks rows stored top row first.
    Put(t, "top_down.bmp", Bmp(3, -2, 8, 0, 256, rows));
    Put(t, "sixteen_colours.bmp", Bmp(3, 2, 8, 0, 16, rows));
    Put(t, "core_header.bmp", Bmp(3, 2, 8, 0, 256, rows, 12));
    for (const std::uint32_t size : {52u, 56u, 64u, 108u, 124u}) {
        Put(t, "header_" + std::to_string(size) + ".bmp", Bmp(3, 2, 8, 0, 256, rows, size));
    }
    // Drops the last padding byte: 7 bytes for two rows of 4.
    Put(t, "last_padding_missing.bmp", Bmp(3, 2, 8, 0, 256, Cut(rows, 7)));
    // RLE8: a run, an odd literal, a move, end of line, a run past the row, end of bitmap.
    const Bytes codes{0x03, 0x07, 0x00, 0x03, 1, 2, 3, 0x00, 0x00, 0x00, 0x02, 0x01, 0x01,
                      0x09, 0x05, 0x00, 0x00, 0x00, 0x04, 9, 8, 7, 6, 0x00, 0x01};
    // Compression 1 is RLE8, and the table has 256 entries.
    Put(t, "rle8_codes.bmp", Bmp(5, 4, 8, 1, 256, codes));
    Put(t, "rle8_codes_top_down.bmp", Bmp(5, -4, 8, 1, 256, codes));
    // Cut after 11 code bytes, inside the stream.
    Put(t, "rle8_cut.bmp", Bmp(5, 4, 8, 1, 256, Cut(codes, 11)));
    Put(t, "rle8_move_past_the_end.bmp", Bmp(5, 2, 8, 1, 256, {0x00, 0x02, 0x00, 0x05, 0x01, 0x01}));
    // Rows pad to 4 bytes: 8 one-bit pixels take 1 byte plus 3, 4 four-bit pixels 2 plus 2, and 2
    // 24-bit pixels 6 plus 2.
    Put(t, "bits1.bmp", Bmp(8, 2, 1, 0, 2, {0xA5, 0, 0, 0, 0x5A, 0, 0, 0}));
    Put(t, "bits4.bmp", Bmp(4, 2, 4, 0, 16, {0x12, 0x34, 0, 0, 0x56, 0x78, 0, 0}));
    Put(t, "bits24.bmp", Bmp(2, 2, 24, 0, 0, {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0}));
    // 32-bit rows need no padding; compression 3 (bitfields) comes with a 108-byte header whose
    // masks are left zero.
    Put(t, "bits32_bitfields.bmp", Bmp(1, 2, 32, 3, 0, {1, 2, 3, 4, 5, 6, 7, 8}, 108));
}

// --- PNG files ---

void PngSeeds() {
    const std::string t = "fuzz_png_reader";
    using zra::testing::PngPicture;
    // Builds an 11 x 9 picture whose sample count follows the colour type: 3 channels for type 2,
    // 2 for 4, 4 for 6 and 1 otherwise. top is the largest value bits can hold.
    const auto picture = [](int bits, int colourType, bool interlaced) {
        PngPicture p;
        p.width = 11;
        p.height = 9;
        p.bits = bits;
        p.colourType = colourType;
        p.interlaced = interlaced;
        const int channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
        const std::uint32_t top = (1u << bits) - 1;
        // An indexed picture gets a table of top + 1 entries, so every sample is a valid index.
        if (colourType == 3) {
            for (std::uint32_t k = 0; k <= top; ++k) p.palette.push_back(k * 0x010305);
        }
        // Samples stay within 0 to top: at 8 bits, sample 20 is (140 + 1) % 256 = 141.
        for (int i = 0; i < p.width * p.height * channels; ++i) p.samples.push_back(static_cast<std::uint16_t>((i * 7 + i / 11) % (top + 1)));
        return p;
    };
    for (const int bits : {1, 2, 4, 8}) {
        for (const bool interlaced : {false, true}) {
            Put(t, "indexed" + std::to_string(bits) + (interlaced ? "_interlaced" : "") + ".png",
                picture(bits, 3, interlaced).Build());
        }
    }
    // Grey, RGB, grey with alpha and RGBA at 8 bits, plus 1- and 16-bit grey and 16-bit RGB; only
    // the two 16-bit ones are interlaced.
    for (const auto& [bits, type] : std::vector<std::pair<int, int>>{{8, 0}, {16, 0}, {1, 0}, {8, 2}, {16, 2}, {8, 4}, {8, 6}}) {
        Put(t, "type" + std::to_string(type) + "_bits" + std::to_string(bits) + ".png", picture(bits, type, bits == 16).Build());
    }
    // A table of fewer entries than the indices use, with a tRNS chunk; a written file; a cut one.
    PngPicture shortTable = picture(4, 3, false);
    // Five entries, while 4-bit indices run up to 15, so many pixels index past the table.
    shortTable.palette.resize(5);
    auto chunks = shortTable.Chunks();
    chunks.insert(chunks.begin() + 2, zra::testing::PngChunk{"tRNS", {0, 128}, true});
    Put(t, "short_table_trns.png", zra::testing::PngFile(chunks));
    // A 7 x 5 picture of index 3 written by BuildPngFile; its cut copy loses the last 20 bytes.
    const std::vector<std::uint8_t> pixels(7 * 5, 3);
    zra::BitmapPalette colours{};
    for (std::size_t k = 0; k < colours.size(); ++k) colours[k] = static_cast<std::uint32_t>(k * 0x030201);
    const Bytes written = zra::BuildPngFile(pixels, 7, 5, colours);
    Put(t, "written.png", written);
    Put(t, "cut.png", Cut(written, written.size() - 20));
    // The image data in two chunks.
    auto split = picture(8, 3, false).Chunks();
    // Splits the first IDAT after 10 bytes into a second IDAT placed right after it, then stops.
    for (std::size_t i = 0; i < split.size(); ++i) {
        if (split[i].type != "IDAT") continue;
        zra::testing::PngChunk second{"IDAT", Bytes(split[i].data.begin() + 10, split[i].data.end()), true};
        split[i].data.resize(10);
        split.insert(split.begin() + static_cast<std::ptrdiff_t>(i) + 1, second);
        break;
    }
    Put(t, "two_idat.png", zra::testing::PngFile(split));
}

// --- Text files ---

std::string WithEnds(const std::string& crlf, const std::string& end) {
    // Rewrites each CR LF pair as end; a lone CR or LF is copied as it is.
    std::string text;
    for (std::size_t i = 0; i < crlf.size(); ++i) {
        if (crlf.compare(i, 2, "\r\n") == 0) {
            text += end;
            ++i;
        } else {
            text += crlf[i];
        }
    }
    return text;
}

// Values scale with k, with kRotateFlag in the first field when rotated.
zra::SequenceRect Rect(std::int32_t k, bool rotated = false) {
    zra::SequenceRect r{rotated ? zra::kRotateFlag : 0, 2 * k, -2 * k, 4 * k, 2, 4 * k + 20, 40};
    return r;
}

// Seeds for the sequence-file and attachment-file parsers, each formatted text saved with CR LF,
// LF and CR line ends.
void TextSeeds() {
    const std::string t = "fuzz_sequence_file";
    zra::SequenceSet set;
    set.actionCount = 3;
    // The third name holds a line break inside it.
    set.actionNames = {"walk", "Action 6", "run\nfast"};
    set.sequenceCount = 7;
    for (std::int32_t k = 0; k < 7; ++k) set.sequences[static_cast<std::size_t>(k)] = Rect(k + 1, k % 3 == 0);
    set.actionTable[0] = {1, 2, 3, 4};
    set.actionTable[1] = {5, 0, 6, 0};
    set.actionTable[2] = {7, 0, 0, 0};
    // Each set is formatted at widths 100 and 600, the latter saved under names ending in _half.
    for (const std::int32_t width : {100, 600}) {
        const std::string text = zra::FormatSequenceText(set, width);
        const std::string w = width == 100 ? "" : "_half";
        Put(t, "actions_crlf" + w + ".txt", text);
        Put(t, "actions_lf" + w + ".txt", WithEnds(text, "\n"));
        Put(t, "actions_cr" + w + ".txt", WithEnds(text, "\r"));
    }
    zra::SequenceSet plain;
    plain.sequenceCount = 6;
    for (std::int32_t k = 0; k < 6; ++k) plain.sequences[static_cast<std::size_t>(k)] = Rect(k + 2, k == 4);
    Put(t, "no_actions.txt", zra::FormatSequenceText(plain, 100));
    // Lines with too few or too many numbers, a doubled space, the lowest int32 value and blank
    // lines.
    Put(t, "errors.txt", "walk\n1 2 3 4 5 6\n1 2 3 4 5 6 7\n1  2 3 4 5 6\n-2147483648 1 2 3 4 5\n\n\n1 2 3\n");
    std::string many;
    // Eleven action blocks, each a name line and a line of six zeros.
    for (int a = 0; a < 11; ++a) many += "a" + std::to_string(a) + "\n0 0 0 0 0 0\n";
    Put(t, "eleven_actions.txt", many);

    const std::string p = "fuzz_attachment_file";
    zra::SequenceSet one;
    // One action over the full sequence count; its row holds 59, 52, 0 and 38.
    one.sequenceCount = zra::kMaxSequences;
    one.actionCount = 1;
    one.actionNames = {"walk"};
    one.actionTable[0] = {59, 52, 0, 38};
    zra::AttachmentTables tables;
    for (std::size_t f = 0; f < zra::kAttachmentFrames; ++f) {
        const auto v = static_cast<std::int32_t>(f);
        // Fills the rows at 58, 51 and 37, each one below a non-zero entry of the action's row.
        for (const std::size_t seq : {58u, 51u, 37u}) {
            tables.weapons[seq][f] = {v, -2 * v, 10 + v, -30, static_cast<std::int32_t>(f % 2)};
            tables.shields[seq][f] = {-v, 4, 6, 8 * v, 2, -2, 10, 12, static_cast<std::int32_t>(f % 2) - 1};
        }
    }
    // The first byte: angles 1, 2 and 4 hold sequences (0x0B); 0x10 a wide sheet; 0x20.. a factor.
    for (const std::int32_t width : {100, 600}) {
        // For width 600 the bit 0x10 is added to 0x0B; the LF and CR copies also set 0x40 and
        // 0x60, so the bits from 0x20 up differ between line-end forms.
        const std::uint8_t choice = width == 100 ? 0x0B : 0x1B;
        for (const auto kind : {zra::AttachmentKind::Weapon, zra::AttachmentKind::Shield}) {
            const std::string text = zra::FormatAttachmentText(one, tables, 0, kind, width);
            const std::string name = std::string(kind == zra::AttachmentKind::Weapon ? "weapon" : "shield") +
                                     (width == 100 ? "" : "_half");
            Put(p, name + "_crlf.txt", std::string(1, static_cast<char>(choice)) + text);
            Put(p, name + "_lf.txt", std::string(1, static_cast<char>(choice | 0x40)) + WithEnds(text, "\n"));
            Put(p, name + "_cr.txt", std::string(1, static_cast<char>(choice | 0x60)) + WithEnds(text, "\r"));
        }
    }
    // First byte 0x03, then a second line whose third field is not a number.
    Put(p, "bad_number.txt", std::string("\x03") + "1 2 3 4 1\r\n5 6 x 8 0\r\n");
}

// --- Command lines ---

void ArgumentSeeds() {
    const std::string t = "fuzz_parse_arguments";
    const std::vector<std::vector<std::string>> lines{
        {"-i", "walk_f", "walk"}, {"-i8", "-c7", "walk_f"}, {"-x", "walk.zra", "out/w_f"}, {"-X3", "a"},
        {"-u", "act"}, {"-U77", "c:\\act", "c:\\out"}, {"-x", "-i", "-u5", "a", "b", "c"}, {"-iabc", "a"},
        {"-x-1", "a"}, {"-c", "-C7", "a"}, {"-", "a"}, {"walk"}, {"-u2147483648", "a"},
    };
    // Each line's arguments are joined with NUL bytes between them into one seed. The lines
    // include flags with attached, missing and odd values, a lone dash and 2147483648, one past
    // the int32 maximum.
    for (std::size_t k = 0; k < lines.size(); ++k) {
        std::string joined;
        for (std::size_t i = 0; i < lines[k].size(); ++i) joined += (i ? std::string(1, '\0') : "") + lines[k][i];
        Put(t, "line" + std::to_string(k), joined);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Takes exactly one argument, the output directory; otherwise it prints the usage and exits
    // with 2.
    if (argc != 2) {
        std::cerr << "usage: zra-fuzz-seeds OUT\n";
        return 2;
    }
    out = argv[1];
    ZraSeeds();
    BmpSeeds();
    PngSeeds();
    TextSeeds();
    ArgumentSeeds();
    return 0;
}
