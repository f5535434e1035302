/*
 * Checks the sprite line codec against two plain reference models kept here. ReferenceEncode is a
 * pixel-at-a-time state machine that EncodeLine must match byte for byte. ReferenceDecode is a
 * checked packet-at-a-time decoder that DecodeFrames must match in pixels, messages, thrown errors
 * and stopping offsets. FileWith builds an in-memory file: a 532-byte header, a 4-byte table entry
 * per frame, then the line records that Record makes from a little-endian length followed by the
 * packets. Hand-worked examples pin exact bytes, while seeded adversarial, random and damaged
 * inputs compare the fast and reference paths, decoding from the whole buffer and through an
 * InputWindow of varying capacity.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/error.h"
#include "sprite/byte_order.h"
#include "sprite/codec.h"
#include "support/sample_sprite.h"

namespace zra {
namespace {

using Row = std::vector<std::uint8_t>;

// The encoder exactly as a pixel-at-a-time state machine; the fast encoder must match it byte
// for byte on every row.
Row ReferenceEncode(const Row& p) {
    // Start opens a packet on pixel i. Zeros counts a skip, Same counts a repeat and Mixed counts
    // a literal, with a holding the pixel count of the open packet.
    enum State { Start, Zeros, Same, Mixed };
    Row out;
    const std::size_t w = p.size();
    std::size_t i = 0;
    int a = 0;
    State state = Start;
    while (i < w) {
        // emit names the packet, if any, that this step closes; None keeps the state for the next
        // pixel.
        enum { None, Skip, Repeat, Literal } emit = None;
        switch (state) {
            case Start:
                a = 1;
                state = p[i] == 0 ? Zeros : Same;
                ++i;
                break;
            case Zeros:
                if (p[i] == 0) ++a, ++i;
                else emit = Skip;
                break;
            case Same:
                // A different second pixel turns a one-pixel repeat into a two-pixel literal.
                // After two or more equal pixels it closes the repeat instead, leaving p[i] to
                // start the next packet.
                if (p[i] == p[i - 1]) ++a, ++i;
                else if (a == 1) state = Mixed, a = 2, ++i;
                else emit = Repeat;
                break;
            case Mixed:
                // Three equal pixels end the literal just before the first of them: i and a step
                // back by two, so those pixels start a repeat. Mixed is entered on two unequal
                // pixels, so a is at least 3 here and the literal keeps at least one pixel. Zero
                // is not tested, so zeros stay inside a literal unless three come in a row.
                if (p[i] == p[i - 1] && p[i - 1] == p[i - 2]) i -= 2, a -= 2, emit = Literal;
                else ++a, ++i;
                break;
        }
        // Caps: a repeat holds at most 128 pixels (count byte 127), a literal 128 (head 0x80) and
        // a skip 255, the largest count byte. So 129 ones give {0x7F, 1} and then {0xFF, 1}.
        if (emit == None && a == 128 && state == Same) emit = Repeat;
        if (emit == None && a == 128 && state == Mixed) emit = Literal;
        if (emit == None && a == 255 && state == Zeros) emit = Skip;
        // The row's end closes whatever packet is still open.
        if (emit == None && i == w) {
            emit = state == Zeros ? Skip : state == Same ? Repeat : Literal;
        }
        switch (emit) {
            // continue skips the reset to Start, so the open packet keeps growing.
            case None: continue;
            case Skip: out.insert(out.end(), {0, std::uint8_t(a)}); break;
            case Repeat:
                // A repeat of a pixels stores a-1, so 2..128 pixels give 1..127. A lone pixel is
                // written as the one-byte literal {0xFF, v}, because the decoder reads a count
                // byte of 0 as a skip.
                if (a >= 2) out.insert(out.end(), {std::uint8_t(a - 1), p[i - 1]});
                else out.insert(out.end(), {0xFF, p[i - 1]});
                break;
            case Literal:
                // The literal head is 256-a, e.g. 0xFE for two pixels, followed by the a pixels
                // just passed.
                out.push_back(std::uint8_t(256 - a));
                out.insert(out.end(), p.begin() + std::ptrdiff_t(i - a), p.begin() + std::ptrdiff_t(i));
                break;
        }
        state = Start;
    }
    return out;
}

// Wraps EncodeLine's packets in a line record whose 16-bit length counts the packets plus its own
// 2 bytes, so an empty row gives {0x02, 0x00}.
Row Record(const Row& row) {
    Row packets = EncodeLine(row);
    Row rec(packets.size() + 2);
    WriteU16(rec.data(), std::uint16_t(packets.size() + 2));
    std::copy(packets.begin(), packets.end(), rec.begin() + 2);
    return rec;
}

// A file image with one frame of the given size whose line records are records.
Row FileWith(std::int32_t width, std::int32_t height, std::int32_t frames, const Row& records) {
    // The header is zero except for the width at 512, the height at 516 and the frame count at
    // 524. The 4*frames zero bytes after offset 532 form the frame table, and the records follow
    // it.
    Row file(532 + 4 * std::size_t(frames), 0);
    WriteI32(file.data() + 512, width);
    WriteI32(file.data() + 516, height);
    WriteI32(file.data() + 524, frames);
    file.insert(file.end(), records.begin(), records.end());
    return file;
}

Row Repeat(std::size_t n, std::uint8_t v) { return Row(n, v); }

Row Concat(std::initializer_list<Row> parts) {
    Row out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

Row Times(int n, const Row& part) {
    Row out;
    for (int k = 0; k < n; ++k) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// Values wrap through uint8_t, so a range past 255 continues from 0.
Row Sequence(int from, int to) {
    Row r;
    for (int v = from; v <= to; ++v) r.push_back(std::uint8_t(v));
    return r;
}

struct WorkedExample {
    std::string name;
    Row row;
    Row record;
};

std::vector<WorkedExample> WorkedExamples() {
    // Sequence(1, 200) has no two equal neighbours, so it splits at the 128-pixel literal cap.
    // Head 0x80 comes with 1..128, then head 0xB8 (256-72) with 129..200. The record length 0x00CC
    // is 204 = 2 + 129 + 73.
    Row ascending = Concat({{0xCC, 0x00, 0x80}, Sequence(1, 128), {0xB8}, Sequence(129, 200)});
    return {
        {"skip inside literal", {5, 0, 0, 0, 0, 7}, {0x08, 0x00, 0xFF, 0x05, 0x00, 0x04, 0xFF, 0x07}},
        {"literal then run", {1, 2, 3, 3, 3}, {0x07, 0x00, 0xFE, 0x01, 0x02, 0x02, 0x03}},
        {"zeros stay in literal", {5, 0, 0}, {0x06, 0x00, 0xFD, 0x05, 0x00, 0x00}},
        {"three zeros end literal", {5, 6, 0, 0, 0, 7}, {0x09, 0x00, 0xFE, 0x05, 0x06, 0x00, 0x03, 0xFF, 0x07}},
        {"run then literal", {3, 3, 3, 3, 5, 6, 7, 7}, {0x09, 0x00, 0x03, 0x03, 0xFC, 0x05, 0x06, 0x07, 0x07}},
        {"alternating", {7, 0, 7, 0}, {0x07, 0x00, 0xFC, 0x07, 0x00, 0x07, 0x00}},
        {"pair then zeros", {2, 2, 0, 0}, {0x06, 0x00, 0x01, 0x02, 0x00, 0x02}},
        {"single zero", {0}, {0x04, 0x00, 0x00, 0x01}},
        {"single colour", {9}, {0x04, 0x00, 0xFF, 0x09}},
        {"two equal", {9, 9}, {0x04, 0x00, 0x01, 0x09}},
        {"zero led pairs", {0, 1, 1, 0, 1, 1}, {0x0A, 0x00, 0x00, 0x01, 0x01, 0x01, 0x00, 0x01, 0x01, 0x01}},
        {"128 ones", Repeat(128, 1), {0x04, 0x00, 0x7F, 0x01}},
        {"129 ones", Repeat(129, 1), {0x06, 0x00, 0x7F, 0x01, 0xFF, 0x01}},
        {"255 zeros", Repeat(255, 0), {0x04, 0x00, 0x00, 0xFF}},
        {"256 zeros", Repeat(256, 0), {0x06, 0x00, 0x00, 0xFF, 0x00, 0x01}},
        {"300 zeros", Repeat(300, 0), {0x06, 0x00, 0x00, 0xFF, 0x00, 0x2D}},
        {"300 fours", Repeat(300, 4), {0x08, 0x00, 0x7F, 0x04, 0x7F, 0x04, 0x2B, 0x04}},
        {"1 to 200", Sequence(1, 200), ascending},
        {"width 0", {}, {0x02, 0x00}},
    };
}

TEST(Codec, WorkedExamplesEncodeAndDecode) {
    for (const auto& ex : WorkedExamples()) {
        SCOPED_TRACE(ex.name);
        // Each example is checked four ways: the fast encoder gives the whole record, the state
        // machine gives the same packets, and decoding restores the row, consumes the whole file
        // and reports nothing.
        EXPECT_EQ(Record(ex.row), ex.record);
        EXPECT_EQ(ReferenceEncode(ex.row), Row(ex.record.begin() + 2, ex.record.end()));

        const std::int32_t width = std::int32_t(ex.row.size());
        const Row file = FileWith(width, 1, 1, ex.record);
        SpriteHeader h{width, 1, 0, 1, 1};
        // The 0xEE fill shows that the decoder writes every pixel, including the zeros of skips.
        Row pixels(ex.row.size(), 0xEE);
        RecordingSink sink;
        const DecodeResult r = DecodeFrames(file, h, pixels, sink);
        EXPECT_TRUE(r.endedNormally);
        EXPECT_EQ(r.inputEnd, file.size());
        EXPECT_TRUE(sink.messages.empty());
        EXPECT_EQ(pixels, ex.row);
    }
}

// Rows made to hit the state machine's corners: runs at the 2/3 boundary, zeros in literals,
// runs at the 128 and 255 limits, the worst case of 4 bytes per 3 pixels.
Row AdversarialRow(std::size_t width, std::mt19937& rng, int kind) {
    // row is filled only by kinds 3 and 4; the other kinds build their own rows.
    Row row(width);
    switch (kind) {
        case 0: return testing::RandomBytes(width, rng);
        case 1: return testing::RandomBytes(width, rng, 2);
        case 2: return testing::RandomBytes(width, rng, 3);
        case 3:
            // A zero followed by two equal colours makes each group of three cost a skip {0, 1}
            // plus a repeat {1, 5}, the 4-bytes-per-3-pixels worst case.
            for (std::size_t x = 0; x < width; ++x) row[x] = x % 3 == 0 ? 0 : 5;
            return row;
        case 4: {
            std::size_t x = 0;
            while (x < width) {
                // Runs of 1 to 300 cross the 128 repeat and 255 skip caps. At least a third of
                // them are zeros.
                const std::size_t run = 1 + rng() % 300;
                const std::uint8_t v = rng() % 3 == 0 ? 0 : std::uint8_t(rng());
                for (std::size_t k = 0; k < run && x < width; ++k) row[x++] = v;
            }
            return row;
        }
        default: return testing::FigureRow(width, std::uint32_t(rng()));
    }
}

TEST(Codec, RoundTripsAndMatchesStateMachineForEveryWidth) {
    // The fixed seed keeps each failing width and kind reproducible.
    std::mt19937 rng(42);
    std::vector<std::size_t> widths;
    for (std::size_t w = 1; w <= 1534; ++w) widths.push_back(w);
    for (std::size_t w : {1535u, 2048u, 4000u, 20000u}) widths.push_back(w);
    for (std::size_t w : widths) {
        for (int kind = 0; kind < 6; ++kind) {
            const Row row = AdversarialRow(w, rng, kind);
            const Row packets = EncodeLine(row);
            ASSERT_EQ(packets, ReferenceEncode(row)) << "width " << w << " kind " << kind;
            // The worst case is 4 bytes for every 3 pixels.
            ASSERT_LE(packets.size(), 4 * (w / 3) + (w % 3 == 0 ? 1 : w % 3 == 1 ? 2 : 4));

            const Row file = FileWith(std::int32_t(w), 1, 1, Record(row));
            Row pixels(w);
            RecordingSink sink;
            ASSERT_TRUE(DecodeFrames(file, {std::int32_t(w), 1, 0, 1, 1}, pixels, sink).endedNormally);
            ASSERT_EQ(pixels, row) << "width " << w << " kind " << kind;
        }
    }
}

TEST(Codec, EncodeFrameWritesOneRecordPerRowAndRefusesOversizedRecords) {
    SpriteHeader h{3, 2, 0, 2, 1};
    FrameBuffer frames{{0, 0, 0, 1, 2, 3, /* frame 1 */ 9, 9, 9, 0, 0, 0}};
    Row out{0xAA};
    // Frame 1 is bytes 6..11 of the buffer. {9,9,9} becomes record {4,0,2,9} and {0,0,0} becomes
    // {4,0,0,3}. The return value is the 8 bytes appended after the existing 0xAA.
    EXPECT_EQ(EncodeFrame(1, h, frames, out), 8);
    EXPECT_EQ(out, (Row{0xAA, 0x04, 0x00, 0x02, 0x09, 0x04, 0x00, 0x00, 0x03}));

    // The worst case, 4 bytes for 3 pixels, passes 65535 bytes in one record at width 50000.
    SpriteHeader wide{50000, 1, 0, 1, 1};
    FrameBuffer wideFrames{Row(50000, 5)};
    // A zero at every third pixel gives 16666 groups of 4 bytes plus 4 for the last two pixels:
    // 66668 packet bytes, so the record length, 66670, cannot fit in 16 bits.
    for (std::size_t x = 0; x < 50000; x += 3) wideFrames.bytes[x] = 0;
    Row wideOut{1, 2, 3};
    EXPECT_THROW(EncodeFrame(0, wide, wideFrames, wideOut), PlatformError);
    // The refusal leaves the output exactly as it was, with no partial record appended.
    EXPECT_EQ(wideOut, (Row{1, 2, 3}));

    // A width-0 document encodes every line as the bare length field.
    Row empty;
    // The frame buffer is empty because width 0 needs no pixels, yet each of the three lines still
    // gets a 2-byte record.
    EXPECT_EQ(EncodeFrame(0, {0, 3, 0, 1, 1}, FrameBuffer{}, empty), 6);
    EXPECT_EQ(empty, (Row{2, 0, 2, 0, 2, 0}));
}

struct DecodeCase {
    std::string name;
    std::int32_t width, height, frames;
    Row records;
    // When true, DecodeFrames must throw PlatformError "Integer overflow", and message is not
    // used.
    bool throwsOverflow;
    std::string message;  // empty: ends normally
    Row pixels;           // expected FrameBuffer contents afterwards
};

TEST(Codec, DecoderCases) {
    // Throws come from a length below 2 or a packet longer than what is left of its record. "short
    // of image data" comes from input ending early, and the ZRA error from pixel counts off the
    // frame grid. Its hex offset is where reading stopped: 532 + 4 + 6 = 542 = 0x21e after the 10
    // x 5 record, and 0x220 just past the oversized packet in the 2 x 2 case.
    const std::vector<DecodeCase> cases = {
        {"skip count 0 is accepted", 2, 1, 1, {0x06, 0x00, 0x00, 0x00, 0x01, 0x07}, false, "", {7, 7}},
        {"skip count 0 with no frame data", 0, 1, 1, {0x04, 0x00, 0x00, 0x00}, false, "", {}},
        {"records of length 2 write nothing", 3, 2, 1, {0x02, 0x00, 0x02, 0x00}, false, "", {0, 0, 0, 0, 0, 0}},
        // Nothing but the first line is decoded: the rest must stay 0.
        {"one line then empty records", 2, 10, 1,
         {0x04, 0x00, 0x01, 0x07, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0}, false, "",
         Concat({{7, 7}, Repeat(18, 0)})},
        {"literal past its record", 2, 1, 1, {0x04, 0x00, 0xFE, 0x01, 0x02}, true, "", {0, 0}},
        {"repeat past its record", 2, 1, 1, {0x03, 0x00, 0x01, 0x05}, true, "", {0, 0}},
        {"length below 2", 2, 1, 1, {0x01, 0x00}, true, "", {0, 0}},
        // The repeat reads the next record's length as its value and gives a whole line; many
        // lines follow, so that the records are decoded where nothing but their ends is checked.
        {"repeat past its record into the next", 2, 200, 1,
         Concat({{0x03, 0x00, 0x01}, Times(199, {0x04, 0x00, 0x01, 0x07})}),
         true, "", Repeat(400, 0)},
        {"no record at all", 2, 1, 1, {}, false, "short of image data", {0, 0}},
        {"input ends inside a length", 2, 2, 1, {0x04, 0x00, 0x01, 0x03, 0x04}, false, "short of image data",
         {3, 3, 0, 0}},
        {"input ends inside a record", 2, 1, 1, {0x06, 0x00, 0x01, 0x03}, false, "short of image data", {3, 3}},
        {"input ends inside a literal", 5, 1, 1, {0x08, 0x00, 0xFB, 1, 2}, false, "short of image data",
         {0, 0, 0, 0, 0}},
        // 13 pixels into a 10 x 5 frame: the running position 13 is frame 0, line 1.
        {"position not a multiple of the width", 10, 5, 1, {0x06, 0x00, 0x0C, 0x07, 0x00, 0x00}, false,
         "ZRA Error at 21e, Frame 0, Line 1", Concat({Repeat(13, 7), Repeat(37, 0)})},
        // Two lines in one record pass the check, then the last record would write past the end.
        {"packet past the frame data", 2, 2, 1, {0x04, 0x00, 0x03, 0x05, 0x04, 0x00, 0x01, 0x06}, false,
         "ZRA Error at 220, Frame 1, Line 1", {5, 5, 5, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Row file = FileWith(c.width, c.height, c.frames, c.records);
        // Pixels start at 0, so the expected contents show exactly which pixels were written
        // before decoding stopped or threw.
        Row pixels(std::size_t(c.width * c.height * c.frames), 0);
        RecordingSink sink;
        SpriteHeader h{c.width, c.height, 0, c.frames, 1};
        if (c.throwsOverflow) {
            try {
                DecodeFrames(file, h, pixels, sink);
                ADD_FAILURE() << "no error";
            } catch (const PlatformError& e) {
                EXPECT_STREQ(e.what(), "Integer overflow");
            }
            // A throw must not also report a message.
            EXPECT_TRUE(sink.messages.empty());
        } else {
            const DecodeResult r = DecodeFrames(file, h, pixels, sink);
            EXPECT_EQ(r.endedNormally, c.message.empty());
            if (c.message.empty()) {
                EXPECT_TRUE(sink.messages.empty());
            } else {
                EXPECT_EQ(sink.messages, std::vector<std::string>{c.message});
            }
        }
        // Pixels are compared in both branches, including after a throw.
        EXPECT_EQ(pixels, c.pixels);
    }
}

TEST(Codec, FrameTableBeyondTheFileIsShortOfData) {
    // 532 bytes hold the header but none of the 4000-byte frame table, so decoding stops before
    // any record.
    Row file(532, 0);
    SpriteHeader h{1, 1, 0, 1000, 1};
    Row pixels(1000);
    RecordingSink sink;
    EXPECT_FALSE(DecodeFrames(file, h, pixels, sink).endedNormally);
    EXPECT_EQ(sink.messages, std::vector<std::string>{"short of image data"});
}


// The decoder written plainly from the format, one packet at a time, every byte read only after a
// check that it is there. The fast decoder must match it in pixels, messages, errors and where it
// stops, on any input.
struct Decoded {
    // Set when decoding threw; the three fields below are then left unset and are not compared.
    bool threw = false;
    bool endedNormally = false;
    // File offset and pixel index where decoding stopped.
    std::size_t inputEnd = 0;
    std::size_t outputEnd = 0;
    std::vector<std::string> messages;
    Row pixels;
};

std::string Hex(std::size_t v) {
    char text[32];
    // Lowercase hex with no prefix, as in "ZRA Error at 21e".
    std::snprintf(text, sizeof text, "%zx", v);
    return text;
}

Decoded ReferenceDecode(const Row& file, const SpriteHeader& h) {
    Decoded d;
    const std::size_t width = std::size_t(h.width), height = std::size_t(h.height);
    d.pixels.assign(width * height * std::size_t(h.frameCount), 0);
    // at is the read offset, starting after the header and frame table. op is the next pixel to
    // write, running across every line and frame.
    std::size_t at = 532 + 4 * std::size_t(h.frameCount), op = 0;
    // Records where input and output stopped, adds the message and returns a copy of d, which ends
    // decoding.
    auto stop = [&](std::size_t where, std::string message) {
        d.inputEnd = where;
        d.outputEnd = op;
        d.messages.push_back(std::move(message));
        return d;
    };
    auto thrown = [&] {
        d.threw = true;
        return d;
    };
    auto zraError = [&](std::size_t where, std::size_t pos) {
        const std::size_t frameBytes = width * height;
        const std::size_t frame = frameBytes ? pos / frameBytes : 0;
        const std::size_t line = frameBytes ? (pos / width) % height : 0;
        return stop(where, "ZRA Error at " + Hex(where) + ", Frame " + std::to_string(frame) + ", Line " +
                               std::to_string(line));
    };
    const std::size_t lines = height * std::size_t(h.frameCount);
    // A file too short for the frame table is short of data only if some line still needs a
    // record; with no lines it ends normally at the file's end.
    if (at > file.size()) {
        if (lines > 0) return stop(file.size(), "short of image data");
        d.endedNormally = true;
        d.inputEnd = file.size();
        return d;
    }
    for (std::size_t line = 0; line < lines; ++line) {
        // Both length bytes must be present. at never passes file.size() here, because every
        // packet is read only after at + size is checked.
        if (file.size() - at < 2) return stop(at, "short of image data");
        const std::size_t length = std::size_t(file[at] | file[at + 1] << 8);
        at += 2;
        // A length below 2 cannot even cover its own field and counts as the overflow error.
        if (length < 2) return thrown();
        std::size_t remaining = length - 2;
        while (remaining > 0) {
            if (at >= file.size()) return stop(at, "short of image data");
            const std::uint8_t c = file[at];
            const bool literal = c >= 0x80;
            // By head byte c: 0x80..0xFF is a literal of 256-c bytes (1 + count bytes in all), 0
            // is a skip whose next byte is the count, and 1..0x7F repeats the next byte c+1 times.
            const std::size_t size = literal ? 1 + (256 - c) : 2;
            // The record overrun is tested before the file's end, so a packet past both its record
            // and the input throws rather than reporting short data.
            if (size > remaining) return thrown();
            // Here the stop offset is the file's end, not at.
            if (at + size > file.size()) return stop(file.size(), "short of image data");
            const std::size_t n = literal ? 256 - c : c == 0 ? file[at + 1] : c + 1u;
            // None of an oversized packet is written, and the reported offset is just past the
            // packet.
            if (op + n > d.pixels.size()) return zraError(at + size, op + n);
            for (std::size_t k = 0; k < n; ++k) {
                d.pixels[op + k] = literal ? file[at + 1 + k] : c == 0 ? 0 : file[at + 1];
            }
            op += n;
            at += size;
            remaining -= size;
        }
        // Only a position off a line boundary is caught at a record's end, so one record holding
        // two whole lines passes, and so do empty records.
        if (width != 0 && op % width != 0) return zraError(at, op);
    }
    d.endedNormally = true;
    d.inputEnd = at;
    d.outputEnd = op;
    return d;
}

// DecodeFrames on file held whole (capacity 0) or read through a window of capacity bytes.
Decoded FastDecode(const Row& file, const SpriteHeader& h, std::size_t capacity) {
    Decoded d;
    d.pixels.assign(std::size_t(h.width) * std::size_t(h.height) * std::size_t(h.frameCount), 0);
    RecordingSink sink;
    std::size_t readTo = 0;
    // The reader hands out the file from readTo onward in whatever pieces the window asks for and
    // returns 0 once the file is used up. The window starts at offset 0, where readTo starts.
    InputWindow window(
        [&](std::span<std::uint8_t> bytes) {
            const std::size_t n = std::min(bytes.size(), file.size() - readTo);
            std::memcpy(bytes.data(), file.data() + readTo, n);
            readTo += n;
            return n;
        },
        0, capacity);
    try {
        const DecodeResult r =
            capacity == 0 ? DecodeFrames(file, h, d.pixels, sink) : DecodeFrames(window, h, d.pixels, sink);
        d.endedNormally = r.endedNormally;
        d.inputEnd = r.inputEnd;
        d.outputEnd = r.outputEnd;
    } catch (const PlatformError& e) {
        // The overflow error is the only exception DecodeFrames is expected to throw.
        EXPECT_STREQ(e.what(), "Integer overflow");
        d.threw = true;
    }
    d.messages = sink.messages;
    return d;
}

void ExpectSameDecoding(const Decoded& fast, const Decoded& reference) {
    EXPECT_EQ(fast.threw, reference.threw);
    EXPECT_EQ(fast.messages, reference.messages);
    // When the reference threw, its positions are unset, so only the throw itself, the messages
    // and the pixels are compared.
    if (!reference.threw) {
        EXPECT_EQ(fast.endedNormally, reference.endedNormally);
        EXPECT_EQ(fast.inputEnd, reference.inputEnd);
        EXPECT_EQ(fast.outputEnd, reference.outputEnd);
    }
    // Also where decoding stopped: what no packet gave stays 0.
    EXPECT_EQ(fast.pixels, reference.pixels);
}

// Rows for the encoder's corners: the 128 and 255 limits of runs and literals, three equal pixels
// just inside and just past a literal's 128th byte, runs and pairs at the row's end, and widths
// around the 32-byte blocks the fast encoder writes.
std::vector<std::pair<std::string, Row>> TrickyLines() {
    std::vector<std::pair<std::string, Row>> lines;
    auto add = [&](std::string name, Row row) { lines.emplace_back(std::move(name), std::move(row)); };
    for (std::size_t w : {1u, 2u, 3u, 31u, 32u, 33u, 63u, 64u, 65u, 255u, 256u, 257u, 510u, 511u, 512u, 513u}) {
        add("transparent " + std::to_string(w), Repeat(w, 0));
        add("one colour " + std::to_string(w), Repeat(w, 9));
        // For widths past 255 the sequence wraps through 0, so these rows also hold zeros among
        // distinct pixels.
        Row mixed = Sequence(1, int(w));
        add("no two equal " + std::to_string(w), mixed);
        if (w >= 2) {
            // mixed is edited in place: first the last two pixels are made equal, then the
            // third-last as well, which gives a final triple.
            mixed[w - 1] = mixed[w - 2];
            add("pair at the end " + std::to_string(w), mixed);
        }
        if (w >= 3) {
            mixed[w - 3] = mixed[w - 2];
            add("triple at the end " + std::to_string(w), mixed);
        }
    }
    for (std::size_t n : {126u, 127u, 128u, 129u, 130u, 254u, 255u, 256u, 257u, 383u, 384u, 385u, 510u, 511u}) {
        const std::string count = std::to_string(n);
        add(count + " zeros then a colour", Concat({Repeat(n, 0), {5}}));
        add("a colour then " + count + " zeros", Concat({{5}, Repeat(n, 0)}));
        add(count + " of a colour then another", Concat({Repeat(n, 7), {8, 8}}));
        add(count + " of a colour ending the row after a literal", Concat({Sequence(1, 40), Repeat(n, 7)}));
    }
    // A literal of distinct pixels with three equal ones at offsets 120 to 131.
    for (std::size_t at = 120; at <= 131; ++at) {
        Row row = Sequence(1, 200);
        // 250 lies outside 1..200, so these three are the row's only equal pixels. With the third
        // set to 251 only a pair is left, which does not end a literal.
        row[at] = row[at + 1] = row[at + 2] = 250;
        add("triple at " + std::to_string(at) + " of a literal", row);
        row[at + 2] = 251;
        add("pair at " + std::to_string(at) + " of a literal", row);
    }
    add("pairs inside a literal", {1, 1, 2, 2, 3, 3, 4, 5, 5, 6, 6, 6});
    add("zeros inside a literal", Concat({{1, 2, 0, 0, 3, 0, 0, 0, 4}, Sequence(10, 60)}));
    add("zero then colour pairs", Concat({Repeat(40, 0), {0, 3, 3, 0, 3, 3, 0, 0, 3, 3, 3}, Repeat(33, 0)}));
    return lines;
}

TEST(Codec, TrickyLinesMatchTheStateMachineAndTheReferenceDecoder) {
    for (const auto& [name, row] : TrickyLines()) {
        SCOPED_TRACE(name);
        const Row packets = EncodeLine(row);
        ASSERT_EQ(packets, ReferenceEncode(row));
        const SpriteHeader h{std::int32_t(row.size()), 1, 0, 1, 1};
        // The record is decoded by the reference decoder, independently of DecodeFrames.
        const Decoded back = ReferenceDecode(FileWith(h.width, 1, 1, Record(row)), h);
        EXPECT_TRUE(back.endedNormally);
        EXPECT_EQ(back.pixels, row);
    }
}

// Rows of random segments: runs of random length (some past the 128 and 255 limits), noise,
// zeros, pairs and triples, at random widths up to 5000.
Row SegmentedRow(std::mt19937& rng) {
    // Width is 1..5000 one time in four, otherwise 1..700.
    const std::size_t width = 1 + rng() % (rng() % 4 == 0 ? 5000 : 700);
    Row row;
    while (row.size() < width) {
        // Zero one time in four. Otherwise the value comes half the time from 1..3, making equal
        // neighbours common, and half the time from 1..255.
        const std::uint8_t v = rng() % 4 == 0 ? 0 : std::uint8_t(1 + rng() % (rng() % 2 ? 3 : 255));
        switch (rng() % 5) {
            // Long runs; short runs; up to 199 random bytes; and, in the remaining two cases of
            // five, a single pixel.
            case 0: row.insert(row.end(), 1 + rng() % 300, v); break;
            case 1: row.insert(row.end(), 1 + rng() % 4, v); break;
            case 2:
                for (std::size_t k = rng() % 200; k > 0; --k) row.push_back(std::uint8_t(rng()));
                break;
            default: row.push_back(v);
        }
    }
    // Trims whatever the last segment added past width.
    row.resize(width);
    return row;
}

TEST(Codec, RandomRowsEncodeAsTheStateMachineDoes) {
    std::mt19937 rng(7);
    for (int i = 0; i < 3000; ++i) {
        const Row row = SegmentedRow(rng);
        ASSERT_EQ(EncodeLine(row), ReferenceEncode(row)) << "row " << i << " of width " << row.size();
    }
    // Short runs of three values, zero among them: literals ended by runs and skips of every
    // short length, the packets most rows are made of.
    for (int i = 0; i < 2000; ++i) {
        Row row;
        const std::size_t width = 1 + rng() % 700;
        while (row.size() < width) row.insert(row.end(), 1 + rng() % (rng() % 4 == 0 ? 60 : 5), std::uint8_t(rng() % 3));
        row.resize(width);
        ASSERT_EQ(EncodeLine(row), ReferenceEncode(row)) << "short row " << i << " of width " << row.size();
    }
}

TEST(Codec, EncodeFrameMatchesTheStateMachineLineByLine) {
    // Rows are encoded in pairs: odd and even heights, and rows of very different packets side by side.
    std::mt19937 rng(11);
    for (std::int32_t height = 1; height <= 6; ++height) {
        for (std::int32_t width : {1, 33, 300, 2100}) {
            SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
            FrameBuffer frames;
            Row expected;
            // Rows 0..height-1 fill frame 0 and rows height..2*height-1 fill frame 1. Only frame
            // 1's records are expected, built from the state machine with a little-endian length.
            for (std::int32_t r = 0; r < 2 * height; ++r) {
                const Row row =
                    r % 3 == 0 ? Repeat(std::size_t(width), 0) : AdversarialRow(std::size_t(width), rng, r % 6);
                frames.bytes.insert(frames.bytes.end(), row.begin(), row.end());
                if (r >= height) {
                    const Row packets = ReferenceEncode(row);
                    expected.push_back(std::uint8_t(packets.size() + 2));
                    expected.push_back(std::uint8_t((packets.size() + 2) >> 8));
                    expected.insert(expected.end(), packets.begin(), packets.end());
                }
            }
            Row out;
            EXPECT_EQ(EncodeFrame(1, {width, height, 0, 2, 1}, frames, out), std::int64_t(expected.size()));
            EXPECT_EQ(out, expected);
        }
    }
}

// A file of random rows with one kind of damage: cut short, bytes changed in the records, a
// length field changed, a record that gives no pixel, or two lines in one record.
struct DamagedFile {
    SpriteHeader header;
    Row file;
};

DamagedFile MakeDamagedFile(std::mt19937& rng) {
    static const std::int32_t kWidths[] = {1, 2, 7, 31, 32, 33, 64, 100, 255, 300, 517};
    // The widths sit around 32, 64 and 255 as well as small and odd values.
    const std::int32_t width = kWidths[rng() % std::size(kWidths)];
    const SpriteHeader h{width, std::int32_t(1 + rng() % 24), 0, std::int32_t(1 + rng() % 3), 1};
    std::vector<Row> records;
    for (std::int32_t r = 0; r < h.height * h.frameCount; ++r) {
        records.push_back(Record(AdversarialRow(std::size_t(width), rng, int(rng() % 6))));
    }
    const std::size_t pick = rng() % records.size();
    switch (rng() % 6) {
        case 0: break;
        // An extra empty record shifts every later record one line on.
        case 1: records.insert(records.begin() + std::ptrdiff_t(pick), Row{2, 0}); break;
        case 2:
            // Merges a record with the next one under one rewritten length, so the file has one
            // record fewer than lines.
            if (pick + 1 < records.size()) {
                Row both = records[pick];
                both.insert(both.end(), records[pick + 1].begin() + 2, records[pick + 1].end());
                WriteU16(both.data(), std::uint16_t(both.size()));
                records[pick] = both;
                records.erase(records.begin() + std::ptrdiff_t(pick) + 1);
            }
            break;
        case 3: {
            // Lengths 0 and 1 throw, 2 gives no pixel, size plus or minus 1 is just off, and the
            // last is random.
            const std::uint16_t lengths[] = {0, 1, 2, 3, std::uint16_t(records[pick].size() + 1),
                                             std::uint16_t(records[pick].size() - 1), std::uint16_t(rng())};
            WriteU16(records[pick].data(), lengths[rng() % std::size(lengths)]);
            break;
        }
        default:
            // One to three random bytes anywhere in the records, length fields included.
            for (std::size_t k = 1 + rng() % 3; k > 0; --k) {
                Row& r = records[rng() % records.size()];
                r[rng() % r.size()] = std::uint8_t(rng());
            }
    }
    Row data;
    for (const Row& r : records) data.insert(data.end(), r.begin(), r.end());
    Row file = FileWith(h.width, h.height, h.frameCount, data);
    // One file in three is cut to a random length, possibly inside the header. Independently, one
    // in three gets up to 6 random bytes appended.
    if (rng() % 3 == 0) file.resize(rng() % (file.size() + 1));
    for (std::size_t k = rng() % 3 == 0 ? rng() % 7 : 0; k > 0; --k) file.push_back(std::uint8_t(rng()));
    return {h, file};
}

TEST(Codec, DamagedFilesDecodeAsTheReferenceDecoderDoes) {
    std::mt19937 rng(5);
    for (int i = 0; i < 4000; ++i) {
        const DamagedFile d = MakeDamagedFile(rng);
        SCOPED_TRACE("file " + std::to_string(i));
        const Decoded reference = ReferenceDecode(d.file, d.header);
        ExpectSameDecoding(FastDecode(d.file, d.header, 0), reference);
        // Read in pieces, with records and packets across the window's refills.
        ExpectSameDecoding(FastDecode(d.file, d.header, InputWindow::kMinCapacity + rng() % 600), reference);
        // Stops at the first failing file to keep the output short.
        if (HasFailure()) break;
    }
}

TEST(Codec, InputWindowKeepsWhatIsWantedAndSkipsAhead) {
    Row input(5000);
    for (std::size_t k = 0; k < input.size(); ++k) input[k] = std::uint8_t(k * 7);
    // input[k] is k*7 mod 256. The reader and the window both begin at offset 100, with capacity
    // 512.
    std::size_t readTo = 100;
    InputWindow window(
        [&](std::span<std::uint8_t> bytes) {
            const std::size_t n = std::min(bytes.size(), input.size() - readTo);
            std::memcpy(bytes.data(), input.data() + readTo, n);
            readTo += n;
            return n;
        },
        100, 512);
    // Wanting more than the buffer holds gives what it holds.
    EXPECT_EQ(window.Reach(300, 2000), 512u);
    // Reaching to 300 drops bytes 100..299, so the base moves to 300.
    EXPECT_EQ(window.Base(), 300u);
    EXPECT_EQ(window.Data()[0], input[300]);
    // The buffer holds 300..811, so from 700 it has 112 bytes, more than the 100 wanted, and it
    // reports all of them.
    EXPECT_EQ(window.Reach(700, 100), 112u);
    EXPECT_EQ(window.Data()[700 - window.Base()], input[700]);
    // Only 4990..4999 remain, so 10 bytes come back and the input is at its end.
    EXPECT_EQ(window.Reach(4990, 100), 10u);
    EXPECT_TRUE(window.AtEnd());
    EXPECT_EQ(window.Data()[4999 - window.Base()], input[4999]);
    // Nothing lies past the end; End() is the total length of the input.
    EXPECT_EQ(window.Reach(5001, 1), 0u);
    EXPECT_EQ(window.End(), 5000u);
}

}  // namespace
}  // namespace zra
