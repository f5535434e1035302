/*
 * Builds and takes apart PNG files at the chunk level, with zlib doing CRCs and compression.
 * PngChunks splits a file into chunks of type, data and a CRC check. PngFile writes such a list
 * back with lengths and CRCs, so a test can read a file, edit its chunks and write it again.
 * PngPicture::Chunks packs samples into rows with filter byte 0, either straight or in the seven
 * Adam7 passes. It then deflates them into one IDAT chunk, between IHDR, an optional PLTE and
 * IEND.
 */
#include "support/png_bytes.h"

#include <stdexcept>

#include <zlib.h>

namespace zra::testing {

namespace {

// PngFile writes this first; PngChunks skips these eight bytes without checking them.
constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// PNG integers are big-endian.
void Put32(PngBytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}

std::uint32_t Get32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// The CRC covers the four type bytes and the data, not the length; type must hold at least four
// characters.
std::uint32_t ChunkCrc(const std::string& type, std::span<const std::uint8_t> data) {
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type.data()), 4);
    // zlib takes a null buffer, as an empty vector may give, for a request of the initial value.
    if (!data.empty()) crc = crc32(crc, data.data(), uInt(data.size()));
    return std::uint32_t(crc);
}

// Colour types 0 (grey) and 3 (indexed) have one sample per pixel.
int Channels(int colourType) {
    switch (colourType) {
        case 2: return 3;
        case 4: return 2;
        case 6: return 4;
        default: return 1;
    }
}

// The Adam7 passes: first column and row, then the steps between them.
struct Pass {
    int x0, y0, dx, dy;
};
// For example, pass 1 takes every eighth column of every eighth row from (0, 0); pass 7 takes
// every column of the odd rows.
constexpr Pass kAdam7[7] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                            {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

}  // namespace

std::vector<PngChunk> PngChunks(std::span<const std::uint8_t> file) {
    std::vector<PngChunk> chunks;
    std::size_t at = 8;
    // Each chunk carries 12 bytes besides its data: length, type and CRC.
    while (at + 12 <= file.size()) {
        const std::uint32_t length = Get32(file.data() + at);
        // Written as a subtraction so that a huge length cannot overflow the sum; a chunk running
        // past the end stops the list.
        if (length > file.size() - at - 12) break;
        PngChunk c;
        c.type.assign(reinterpret_cast<const char*>(file.data() + at + 4), 4);
        c.data.assign(file.begin() + std::ptrdiff_t(at + 8), file.begin() + std::ptrdiff_t(at + 8 + length));
        c.crcGood = Get32(file.data() + at + 8 + length) == ChunkCrc(c.type, c.data);
        chunks.push_back(std::move(c));
        at += 12 + length;
    }
    return chunks;
}

PngBytes PngFile(const std::vector<PngChunk>& chunks) {
    PngBytes out(std::begin(kSignature), std::end(kSignature));
    for (const PngChunk& c : chunks) {
        Put32(out, std::uint32_t(c.data.size()));
        out.insert(out.end(), c.type.begin(), c.type.end());
        out.insert(out.end(), c.data.begin(), c.data.end());
        // Flipping the lowest bit makes the CRC wrong exactly when crcGood is false.
        Put32(out, ChunkCrc(c.type, c.data) ^ (c.crcGood ? 0u : 1u));
    }
    return out;
}

PngBytes Deflate(std::span<const std::uint8_t> data) {
    // compressBound is the worst-case size, so one call at level 9 suffices; the buffer is then
    // cut to the real size.
    uLongf size = compressBound(uLong(data.size()));
    PngBytes out(size);
    if (compress2(out.data(), &size, data.data(), uLong(data.size()), 9) != Z_OK) throw std::runtime_error("deflate");
    out.resize(size);
    return out;
}

PngBytes Inflate(std::span<const std::uint8_t> stream) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) throw std::runtime_error("inflateInit");
    PngBytes out;
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = uInt(stream.size());
    int result = Z_OK;
    // The loop drains output 64 KiB at a time. It stops at stream end, or on an error such as
    // input running out before the end.
    while (result == Z_OK) {
        std::uint8_t buffer[65536];
        z.next_out = buffer;
        z.avail_out = sizeof buffer;
        result = inflate(&z, Z_NO_FLUSH);
        out.insert(out.end(), buffer, buffer + (sizeof buffer - z.avail_out));
    }
    // Trailing bytes after the stream end also count as failure.
    const bool whole = result == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    if (!whole) throw std::runtime_error("the zlib stream does not inflate whole");
    return out;
}

PngBytes PngHeader(std::uint32_t width, std::uint32_t height, int bits, int colourType, bool interlaced) {
    PngBytes h;
    Put32(h, width);
    Put32(h, height);
    // Compression method 0 and filter method 0, then the interlace flag.
    h.insert(h.end(), {std::uint8_t(bits), std::uint8_t(colourType), 0, 0, std::uint8_t(interlaced ? 1 : 0)});
    return h;
}

std::vector<PngChunk> PngPicture::Chunks() const {
    const int channels = Channels(colourType);
    // Each row of a pass (or of the whole picture): filter byte 0, then the samples packed from
    // the high bits, 16-bit ones high byte first.
    PngBytes raw;
    const auto addRows = [&](int x0, int y0, int dx, int dy) {
        // For example, with width 3, pass 2 starts at column 4 and is skipped, adding no filter
        // byte for that pass.
        if (x0 >= width || y0 >= height) return;  // an empty pass has no rows at all
        for (int y = y0; y < height; y += dy) {
            raw.push_back(0);
            unsigned acc = 0;
            int filled = 0;
            for (int x = x0; x < width; x += dx) {
                for (int c = 0; c < channels; ++c) {
                    // at throws when samples holds fewer than width * height * channels values.
                    const std::uint16_t s = samples.at(std::size_t((y * width + x) * channels + c));
                    if (bits == 16) {
                        raw.push_back(std::uint8_t(s >> 8));
                        raw.push_back(std::uint8_t(s));
                    } else if (bits == 8) {
                        raw.push_back(std::uint8_t(s));
                    } else {
                        // Samples under eight bits are packed high bits first, e.g. 2-bit samples
                        // 1, 2, 3 leave acc 0b011011 with 6 bits filled.
                        acc = (acc << bits) | s;
                        filled += bits;
                        if (filled == 8) {
                            raw.push_back(std::uint8_t(acc));
                            acc = 0;
                            filled = 0;
                        }
                    }
                }
            }
            // Each row ends on a byte boundary: the example's 0b011011 is shifted to 0b01101100,
            // 0x6C.
            if (filled > 0) raw.push_back(std::uint8_t(acc << (8 - filled)));
        }
    };
    if (interlaced) {
        for (const Pass& p : kAdam7) addRows(p.x0, p.y0, p.dx, p.dy);
    } else {
        addRows(0, 0, 1, 1);
    }
    std::vector<PngChunk> chunks{{"IHDR", PngHeader(std::uint32_t(width), std::uint32_t(height), bits, colourType,
                                                    interlaced)}};
    if (!palette.empty()) {
        PngBytes plte;
        // Each entry is unpacked to red, green and blue bytes, matching the header's packing.
        for (std::uint32_t c : palette) plte.insert(plte.end(), {std::uint8_t(c), std::uint8_t(c >> 8), std::uint8_t(c >> 16)});
        chunks.push_back({"PLTE", plte});
    }
    // All rows, of every pass, go into a single IDAT.
    chunks.push_back({"IDAT", Deflate(raw)});
    chunks.push_back({"IEND", {}});
    return chunks;
}

}  // namespace zra::testing
