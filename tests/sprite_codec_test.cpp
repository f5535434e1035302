#include <algorithm>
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
    enum State { Start, Zeros, Same, Mixed };
    Row out;
    const std::size_t w = p.size();
    std::size_t i = 0;
    int a = 0;
    State state = Start;
    while (i < w) {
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
                if (p[i] == p[i - 1]) ++a, ++i;
                else if (a == 1) state = Mixed, a = 2, ++i;
                else emit = Repeat;
                break;
            case Mixed:
                if (p[i] == p[i - 1] && p[i - 1] == p[i - 2]) i -= 2, a -= 2, emit = Literal;
                else ++a, ++i;
                break;
        }
        if (emit == None && a == 128 && state == Same) emit = Repeat;
        if (emit == None && a == 128 && state == Mixed) emit = Literal;
        if (emit == None && a == 255 && state == Zeros) emit = Skip;
        if (emit == None && i == w) {
            emit = state == Zeros ? Skip : state == Same ? Repeat : Literal;
        }
        switch (emit) {
            case None: continue;
            case Skip: out.insert(out.end(), {0, std::uint8_t(a)}); break;
            case Repeat:
                if (a >= 2) out.insert(out.end(), {std::uint8_t(a - 1), p[i - 1]});
                else out.insert(out.end(), {0xFF, p[i - 1]});
                break;
            case Literal:
                out.push_back(std::uint8_t(256 - a));
                out.insert(out.end(), p.begin() + std::ptrdiff_t(i - a), p.begin() + std::ptrdiff_t(i));
                break;
        }
        state = Start;
    }
    return out;
}

Row Record(const Row& row) {
    Row packets = EncodeLine(row);
    Row rec(packets.size() + 2);
    WriteU16(rec.data(), std::uint16_t(packets.size() + 2));
    std::copy(packets.begin(), packets.end(), rec.begin() + 2);
    return rec;
}

// A file image with one frame of the given size whose line records are records.
Row FileWith(std::int32_t width, std::int32_t height, std::int32_t frames, const Row& records) {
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
        EXPECT_EQ(Record(ex.row), ex.record);
        EXPECT_EQ(ReferenceEncode(ex.row), Row(ex.record.begin() + 2, ex.record.end()));

        const std::int32_t width = std::int32_t(ex.row.size());
        const Row file = FileWith(width, 1, 1, ex.record);
        SpriteHeader h{width, 1, 0, 1, 1};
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
    Row row(width);
    switch (kind) {
        case 0: return testing::RandomBytes(width, rng);
        case 1: return testing::RandomBytes(width, rng, 2);
        case 2: return testing::RandomBytes(width, rng, 3);
        case 3:
            for (std::size_t x = 0; x < width; ++x) row[x] = x % 3 == 0 ? 0 : 5;
            return row;
        case 4: {
            std::size_t x = 0;
            while (x < width) {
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
    EXPECT_EQ(EncodeFrame(1, h, frames, out), 8);
    EXPECT_EQ(out, (Row{0xAA, 0x04, 0x00, 0x02, 0x09, 0x04, 0x00, 0x00, 0x03}));

    // The worst case, 4 bytes for 3 pixels, passes 65535 bytes in one record at width 50000.
    SpriteHeader wide{50000, 1, 0, 1, 1};
    FrameBuffer wideFrames{Row(50000, 5)};
    for (std::size_t x = 0; x < 50000; x += 3) wideFrames.bytes[x] = 0;
    Row wideOut{1, 2, 3};
    EXPECT_THROW(EncodeFrame(0, wide, wideFrames, wideOut), PlatformError);
    EXPECT_EQ(wideOut, (Row{1, 2, 3}));

    // A width-0 document encodes every line as the bare length field.
    Row empty;
    EXPECT_EQ(EncodeFrame(0, {0, 3, 0, 1, 1}, FrameBuffer{}, empty), 6);
    EXPECT_EQ(empty, (Row{2, 0, 2, 0, 2, 0}));
}

struct DecodeCase {
    std::string name;
    std::int32_t width, height, frames;
    Row records;
    bool throwsOverflow;
    std::string message;  // empty: ends normally
    Row pixels;           // expected FrameBuffer contents afterwards
};

TEST(Codec, DecoderCases) {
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
        EXPECT_EQ(pixels, c.pixels);
    }
}

TEST(Codec, FrameTableBeyondTheFileIsShortOfData) {
    Row file(532, 0);
    SpriteHeader h{1, 1, 0, 1000, 1};
    Row pixels(1000);
    RecordingSink sink;
    EXPECT_FALSE(DecodeFrames(file, h, pixels, sink).endedNormally);
    EXPECT_EQ(sink.messages, std::vector<std::string>{"short of image data"});
}

}  // namespace
}  // namespace zra
