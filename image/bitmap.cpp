/*
 * Parses BMP files into Bitmap8 objects and writes Bitmap8 pixels back out as BMP files. On the
 * read side, BmpReader pulls the header fields into a widened BmpHead. CheckedLayout then
 * validates them through CheckHead and the check that fits the compression, and gathers the colour
 * table into a BmpLayout. LoadBmpBytes sizes the bitmap and either copies uncompressed rows
 * through BmpRow or decodes RLE8 codes, while ReadBmpLayout runs the same checks without copying
 * pixels. ReadHead must come before CheckHead, and CheckHead before the data checks and
 * ReadPalette, because they subtract offsets that CheckHead has bounded. On the write side,
 * CheckedBmpFileBytes sizes the file and WriteBmpHead fills the 1078 bytes before the pixels;
 * BuildBmpFile assembles the file in memory, while WriteBmpRows streams it row by row into a
 * ReplacingFile.
 */
#include "image/bitmap.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

#include "image/bitmap_size.h"
#include "platform/checked.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "platform/format.h"
#include "platform/replacing_file.h"

namespace zra {

namespace {

// The file header: the magic, file size, two reserved words and, at byte 10, the pixel offset; the
// bitmap header follows it.
constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::uint32_t kCoreHeaderBytes = 12;
constexpr std::uint32_t kInfoHeaderBytes = 40;
// Where the pixels start in every file written here: 14 + 40 + 4 * 256 = 1078, since the colour
// table always has 256 four-byte entries.
constexpr std::size_t kWrittenPixelOffset = kFileHeaderBytes + kInfoHeaderBytes + 4 * 256;
constexpr std::int32_t kPixelsPerMeter = 2835;  // 72 dots per inch

// Values of the compression field; JPEG and PNG are recognised only so that a bit depth of 0 can
// pass IsBmpBitDepth.
constexpr std::uint32_t kCompressionNone = 0;
constexpr std::uint32_t kCompressionRle8 = 1;
constexpr std::uint32_t kCompressionJpeg = 4;
constexpr std::uint32_t kCompressionPng = 5;

// Little-endian reads, as BMP stores every field; p needs 2 or 4 readable bytes.
std::uint16_t ReadU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

std::uint32_t ReadU32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
}

// Little-endian writes, the mirror of ReadU16 and ReadU32.
void WriteU16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

void WriteU32(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    p[2] = static_cast<std::uint8_t>(v >> 16);
    p[3] = static_cast<std::uint8_t>(v >> 24);
}

// Rounds up to a multiple of 4, the row padding of BMP files at one byte per 8-bit pixel: a width
// of 5 gives 8, and a width of 8 stays 8.
std::int64_t PaddedRowBytes(std::int64_t width) { return (width + 3) & ~std::int64_t{3}; }

// Any other header size refuses the file before its fields are read.
bool IsKnownHeaderSize(std::uint32_t size) {
    switch (size) {
        case 12: case 40: case 52: case 56: case 64: case 108: case 124: return true;
        default: return false;
    }
}

// A depth of 0 is accepted only with JPEG or PNG compression; such a file, like any depth but 8,
// later loads without pixels.
bool IsBmpBitDepth(std::uint32_t bits, std::uint32_t compression) {
    switch (bits) {
        case 1: case 2: case 4: case 8: case 16: case 24: case 32: return true;
        case 0: return compression == kCompressionJpeg || compression == kCompressionPng;
        default: return false;
    }
}

// The fields of the file and bitmap headers this reader uses, widened so that no check on them
// can overflow.
struct BmpHead {
    // Byte offset of the pixel data from the start of the file.
    std::uint32_t pixelOffset = 0;
    std::uint32_t headerSize = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;  // rows stored top-down when negative
    std::uint32_t planes = 0;
    std::uint32_t bits = 0;
    std::uint32_t compression = kCompressionNone;
    // 0 reads as a full table of 256 entries in ReadPalette.
    std::uint32_t colorsUsed = 0;
    // True for the 12-byte core header, which has no compression or colour count fields, so those
    // keep their defaults.
    bool core = false;
};

// Reads and checks the headers, colour table and 8-bit pixel data of one BMP file, naming that
// file in every error it throws.
class BmpReader {
public:
    // file may be the first bytes of a file of fileSize bytes, as long as they reach past the
    // headers and the colour table; only ReadRle8 needs the whole file.
    BmpReader(std::span<const std::uint8_t> file, std::string_view name, std::size_t fileSize)
        : file_(file), name_(name), size_(fileSize) {}
    BmpReader(std::span<const std::uint8_t> file, std::string_view name) : BmpReader(file, name, file.size()) {}

    BmpHead ReadHead() const {
        if (file_.size() < 2 || file_[0] != 'B' || file_[1] != 'M') throw PlatformError(StrPrintf("%s is not a BMP file", name_.c_str()));
        // Bytes 14 to 17 hold the header size, so 18 bytes must be present before it can be read.
        if (file_.size() < kFileHeaderBytes + 4) throw Damaged("its headers are cut short");
        const std::uint8_t* p = file_.data();
        BmpHead h;
        h.pixelOffset = ReadU32(p + 10);
        h.headerSize = ReadU32(p + 14);
        if (!IsKnownHeaderSize(h.headerSize)) {
            throw PlatformError(StrPrintf("%s is not a BMP file this program can read: its header of %u bytes is of "
                                          "no known kind",
                                          name_.c_str(), h.headerSize));
        }
        // Every field read below lies inside the declared header, so the whole header must be
        // present.
        if (file_.size() < kFileHeaderBytes + h.headerSize) throw Damaged("its headers are cut short");
        const std::uint8_t* b = p + kFileHeaderBytes;
        h.core = h.headerSize == kCoreHeaderBytes;
        if (h.core) {
            // Core fields are unsigned 16-bit, so a core file's height is never negative and its
            // rows are always taken as bottom-up.
            h.width = ReadU16(b + 4);
            h.height = ReadU16(b + 6);
            h.planes = ReadU16(b + 8);
            h.bits = ReadU16(b + 10);
        } else {
            // The cast sign-extends, so a stored height of 0xFFFFFFFE reads as -2: a top-down
            // picture of 2 rows.
            h.width = static_cast<std::int32_t>(ReadU32(b + 4));
            h.height = static_cast<std::int32_t>(ReadU32(b + 8));
            h.planes = ReadU16(b + 12);
            h.bits = ReadU16(b + 14);
            h.compression = ReadU32(b + 16);
            h.colorsUsed = ReadU32(b + 32);
        }
        return h;
    }

    // Checks what every bit depth must get right and returns the pixel count.
    std::int64_t CheckHead(const BmpHead& h) const {
        if (h.planes != 1) {
            throw PlatformError(
                StrPrintf("%s is damaged: it has %u colour planes instead of 1", name_.c_str(), h.planes));
        }
        // A negative height only marks top-down order; the row count is its magnitude.
        const std::int64_t rows = h.height < 0 ? -h.height : h.height;
        if (h.width <= 0 || rows == 0) {
            throw PlatformError(StrPrintf("%s is damaged: its size of %lld x %lld pixels is impossible", name_.c_str(),
                                          static_cast<long long>(h.width), static_cast<long long>(h.height)));
        }
        const std::int64_t pixels = h.width * rows;  // both below 2^32: no overflow
        if (pixels > kMaxBitmapPixels) {
            throw PlatformError(StrPrintf("%s is too large: %lld x %lld pixels pass the limit of %lld pixels",
                                          name_.c_str(), static_cast<long long>(h.width),
                                          static_cast<long long>(rows), static_cast<long long>(kMaxBitmapPixels)));
        }
        if (!IsBmpBitDepth(h.bits, h.compression)) {
            throw PlatformError(StrPrintf("%s is damaged: it has %u bits per pixel", name_.c_str(), h.bits));
        }
        if (h.colorsUsed > 256) {
            throw PlatformError(StrPrintf("%s is damaged: its colour table has %u entries, more than 256",
                                          name_.c_str(), h.colorsUsed));
        }
        // This also keeps pixelOffset - start in ReadPalette from wrapping.
        if (h.pixelOffset < kFileHeaderBytes + h.headerSize) {
            throw Damaged("its pixel data starts inside its headers");
        }
        // After this check, size_ - pixelOffset cannot wrap, which the data checks and ReadRle8
        // rely on; this is why CheckHead must run before them.
        if (h.pixelOffset > size_) throw CutShort();
        return pixels;
    }

    // Reads the colour table into palette and returns its entry count. The table ends where the
    // pixel data starts, so a table the headers declare longer than that is read as far as it goes.
    int ReadPalette(const BmpHead& h, BitmapPalette& palette) const {
        const std::size_t start = kFileHeaderBytes + h.headerSize;
        const std::size_t entryBytes = h.core ? 3 : 4;
        const std::size_t declared = h.colorsUsed == 0 ? 256 : h.colorsUsed;
        // With a 40-byte header the table starts at 54; for a pixelOffset of 1078, (1078 - 54) / 4
        // = 256 entries fit, so a colorsUsed of 16 reads 16 entries and a colorsUsed of 0 reads
        // 256.
        const std::size_t entries = std::min(declared, (h.pixelOffset - start) / entryBytes);
        // Entries past those read stay 0.
        palette.fill(0);
        for (std::size_t k = 0; k < entries; ++k) {
            const std::uint8_t* e = file_.data() + start + k * entryBytes;
            const std::uint32_t flags = h.core ? 0 : e[3];
            // File entries are stored blue, green, red, then a fourth byte, and are turned around
            // here so that red lands in bits 0-7; core entries have no fourth byte and get flags
            // of 0.
            palette[k] = std::uint32_t{e[2]} | (std::uint32_t{e[1]} << 8) | (std::uint32_t{e[0]} << 16) | (flags << 24);
        }
        return static_cast<int>(entries);
    }

    // Uncompressed rows must all be in the file; the last row's padding may be missing, as it
    // holds no pixels.
    void CheckUncompressedData(const BmpHead& h, std::int64_t rows) const {
        // Every row but the last takes its padded stride: a width of 5 over 3 rows needs 8 * 2 + 5
        // = 21 bytes after the pixel offset.
        const std::int64_t needed = PaddedRowBytes(h.width) * (rows - 1) + h.width;
        if (needed > static_cast<std::int64_t>(size_ - h.pixelOffset)) throw CutShort();
    }

    // Allocating for an RLE8 file is bounded by its data: see kRleFreePixels.
    void CheckRle8Data(const BmpHead& h, std::int64_t pixels) const {
        // Two code bytes give at most 255 pixels, so 100 bytes of data cover 50 * 255 = 12750
        // pixels; such a file may promise 2048 x 2048 pixels but not 4096 x 4096.
        const std::int64_t most = static_cast<std::int64_t>((size_ - h.pixelOffset) / 2) * 255;
        if (pixels > kRleFreePixels && pixels > most) {
            throw PlatformError(StrPrintf(
                "%s is damaged: it promises %lld x %lld pixels, more than its compressed data can hold",
                name_.c_str(), static_cast<long long>(h.width), static_cast<long long>(pixels / h.width)));
        }
    }

    // Decodes RLE8 codes: a count and an index (a run), 0 0 (end of line), 0 1 (end of bitmap),
    // 0 2 dx dy (move), 0 n and n indices padded to an even length (literal). Pixels a run would
    // put past the end of its row are dropped, and a move past the last row ends the image.
    void ReadRle8(const BmpHead& h, std::span<std::uint8_t> pixels) const {
        // The subspan relies on CheckHead having bounded pixelOffset by size_, which is the span's
        // own size when the whole file is held.
        const std::span<const std::uint8_t> data = file_.subspan(h.pixelOffset);
        const std::int64_t width = h.width;
        // rows is the row count whatever the storage order; y counts stored rows from the first
        // one in the file.
        const std::int64_t rows = static_cast<std::int64_t>(pixels.size()) / width;
        std::size_t i = 0;
        std::int64_t x = 0;
        std::int64_t y = 0;
        // Copies count indices to the current position, as many as fit in the row.
        auto put = [&](std::int64_t count, const std::uint8_t* from, std::uint8_t value) {
            // Once x has passed the end of the row, fits is 0 and the indices are dropped, yet x
            // still advances, so later codes on that row are dropped too.
            const std::int64_t fits = std::clamp<std::int64_t>(width - x, 0, count);
            if (fits > 0) {
                // Bottom-up files store the bottom row first, so stored row y becomes picture row
                // rows - 1 - y.
                std::uint8_t* to = pixels.data() + (h.height < 0 ? y : rows - 1 - y) * width + x;
                if (from != nullptr) std::memcpy(to, from, static_cast<std::size_t>(fits));
                else std::memset(to, value, static_cast<std::size_t>(fits));
            }
            x += count;
        };
        while (y < rows) {
            // Data that ends before the last row without an end-of-bitmap code is refused as cut
            // short.
            if (data.size() - i < 2) throw CutShort();
            const std::uint8_t count = data[i];
            const std::uint8_t code = data[i + 1];
            i += 2;
            if (count > 0) {
                // A run: the bytes 03 07 give three pixels of index 7.
                put(count, nullptr, code);
            } else if (code == 0) {
                x = 0;
                ++y;
            } else if (code == 1) {
                // End of bitmap: the rows not yet reached keep the 0 that the caller filled in.
                return;
            } else if (code == 2) {
                if (data.size() - i < 2) throw CutShort();
                // If y passes the last row, the loop ends; the pixels that were moved over stay 0.
                x += data[i];
                y += data[i + 1];
                i += 2;
            } else {
                // A literal of 3 to 255 indices, since the codes 0, 1 and 2 were handled above.
                if (data.size() - i < code) throw CutShort();
                put(code, data.data() + i, 0);
                // An odd literal is followed by one pad byte, so 00 03 a b c pad advances i by 4;
                // the cap lets a missing final pad byte pass and keeps data.size() - i from
                // wrapping.
                i = std::min(data.size(), i + code + (code & 1u));
            }
        }
    }

private:
    // These return errors rather than throw them, so each call site reads as a throw.
    PlatformError CutShort() const { return Damaged("its pixel data is cut short"); }
    PlatformError Damaged(const char* reason) const {
        return PlatformError(StrPrintf("%s is damaged: %s", name_.c_str(), reason));
    }

    // The bytes at hand, which may be only the start of the file.
    std::span<const std::uint8_t> file_;
    std::string name_;
    // The length of the whole file, against which the pixel offset and the pixel data are checked.
    std::size_t size_;
};

}  // namespace

// The pixel count is checked before allocating, and an allocation failure is reported as a
// PlatformError that gives the size.
Bitmap8::Bitmap8(std::int32_t width, std::int32_t height) {
    const std::int64_t count = CheckedBitmapPixels(width, height, kMaxBitmapPixels);
    try {
        pixels_ = RawBytes(static_cast<std::size_t>(count));
    } catch (const std::bad_alloc&) {
        throw BitmapOutOfMemory(width, height);
    }
    // The fill gives the zero pixels the header promises, whatever RawBytes holds when it is
    // created.
    std::fill(pixels_.begin(), pixels_.end(), 0);
    width_ = width;
    height_ = height;
}

// A bitmap from a file of another depth has no pixels, hence the is8Bit_ check; row y starts y *
// width bytes in.
std::span<std::uint8_t> Bitmap8::row(std::int32_t y) {
    if (!is8Bit_ || y < 0 || y >= height_) throw std::out_of_range("Bitmap8::row");
    return std::span(pixels_).subspan(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_),
                                      static_cast<std::size_t>(width_));
}

std::span<const std::uint8_t> Bitmap8::row(std::int32_t y) const {
    if (!is8Bit_ || y < 0 || y >= height_) throw std::out_of_range("Bitmap8::row");
    return std::span(pixels_).subspan(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_),
                                      static_cast<std::size_t>(width_));
}

// For a BMP file read here, the count is what ReadPalette found, or 0 for other bit depths; a
// constructed bitmap, or one after SetPalette, reports 256.
int Bitmap8::GetPalette(BitmapPalette& out) const {
    out = palette_;
    return paletteEntries_;
}

void Bitmap8::SetPalette(const BitmapPalette& palette) {
    palette_ = palette;
    paletteEntries_ = 256;
}

Bitmap8 LoadBmpBytes(std::span<const std::uint8_t> file, std::string_view name) {
    Bitmap8 bitmap;
    LoadBmpBytes(file, name, bitmap);
    return bitmap;
}

namespace {

// The layout of a checked file, with the head the RLE8 decoder works from.
BmpLayout CheckedLayout(const BmpReader& reader, const BmpHead& head, std::string_view name) {
    const std::int64_t count = reader.CheckHead(head);
    BmpLayout layout;
    layout.width = static_cast<std::int32_t>(head.width);
    // The count CheckHead returns, divided by the width, gives the row count, so a height of -3
    // yields 3.
    layout.height = static_cast<std::int32_t>(count / head.width);
    layout.bitsPerPixel = static_cast<int>(head.bits);
    // Other depths stop here with their size only: no compression check, an all-zero palette and 0
    // entries.
    if (head.bits != 8) {
        layout.is8Bit = false;
        return layout;
    }
    // Of the compressions, only none and RLE8 are 8-bit formats that this reader decodes.
    if (head.compression != kCompressionNone && head.compression != kCompressionRle8) {
        throw PlatformError(StrPrintf("%s uses compression method %u, which 256-colour BMP files cannot use",
                                      std::string(name).c_str(), head.compression));
    }
    layout.paletteEntries = reader.ReadPalette(head, layout.palette);
    layout.rle8 = head.compression == kCompressionRle8;
    // Only RLE8 data is bounded by CheckRle8Data; uncompressed data must hold every row.
    if (layout.rle8) {
        reader.CheckRle8Data(head, count);
    } else {
        reader.CheckUncompressedData(head, layout.height);
    }
    layout.pixelOffset = head.pixelOffset;
    layout.stride = static_cast<std::size_t>(PaddedRowBytes(head.width));
    layout.topDown = head.height < 0;
    return layout;
}

}  // namespace

// Runs the same checks as LoadBmpBytes without allocating pixels, so callers can read rows in
// place with BmpRow.
BmpLayout ReadBmpLayout(std::span<const std::uint8_t> file, std::string_view name) {
    const BmpReader reader(file, name);
    return CheckedLayout(reader, reader.ReadHead(), name);
}

std::span<const std::uint8_t> BmpRow(std::span<const std::uint8_t> file, const BmpLayout& layout, std::int32_t y) {
    // Bottom-up files store the top row last: for a height of 3, y = 0 is stored row 2, at
    // pixelOffset + 2 * stride.
    const std::int32_t stored = layout.topDown ? y : layout.height - 1 - y;
    return file.subspan(layout.pixelOffset + static_cast<std::size_t>(stored) * layout.stride,
                        static_cast<std::size_t>(layout.width));
}

void LoadBmpBytes(std::span<const std::uint8_t> file, std::string_view name, Bitmap8& bitmap) {
    const BmpReader reader(file, name);
    const BmpHead head = reader.ReadHead();
    // The old pixels and colours are dropped before any check, so a refused file leaves none of
    // them behind.
    bitmap.pixels_.clear();
    bitmap.palette_ = {};
    const BmpLayout layout = CheckedLayout(reader, head, name);
    // The size is recorded for every depth, so a caller can report it for a file without 8-bit
    // pixels.
    bitmap.width_ = layout.width;
    bitmap.height_ = layout.height;
    bitmap.bitsPerPixel_ = layout.bitsPerPixel;
    bitmap.is8Bit_ = layout.is8Bit;
    bitmap.paletteEntries_ = layout.paletteEntries;
    if (!layout.is8Bit) return;
    bitmap.palette_ = layout.palette;
    const std::size_t count = static_cast<std::size_t>(layout.width) * static_cast<std::size_t>(layout.height);
    try {
        // A size past kMaxBitmapPixels was already refused in CheckHead; a failed allocation here
        // is reported through BitmapOutOfMemory with the size.
        bitmap.pixels_.resize(count);
    } catch (const std::bad_alloc&) {
        throw BitmapOutOfMemory(layout.width, layout.height);
    }
    if (layout.rle8) {
        // RLE8 leaves the pixels it skips at 0.
        std::fill(bitmap.pixels_.begin(), bitmap.pixels_.end(), 0);
        reader.ReadRle8(head, bitmap.pixels_);
    } else {
        // Each row is copied without its padding, so the bitmap's rows sit exactly width bytes
        // apart, with the top row first.
        const auto width = static_cast<std::size_t>(layout.width);
        for (std::int32_t y = 0; y < layout.height; ++y) {
            std::memcpy(bitmap.pixels_.data() + static_cast<std::size_t>(y) * width, BmpRow(file, layout, y).data(), width);
        }
    }
}

// The path also serves as the name in error texts.
Bitmap8 LoadBmpFile(const std::string& path) {
    const RawBytes file = ReadWholeFileRaw(path);
    return LoadBmpBytes(file, path);
}

std::vector<std::uint8_t> BuildBmpFile(const Bitmap8& bitmap) {
    std::vector<std::uint8_t> out;
    BuildBmpFile(bitmap, out);
    return out;
}

namespace {

// The size of the BMP file of a width x height picture; throws for one no BMP file can hold.
std::int64_t CheckedBmpFileBytes(std::int64_t width, std::int64_t height) {
    // A zero or negative size is refused first, which also keeps WriteBmpRows from dividing by a
    // zero width.
    if (width <= 0 || height <= 0) throw PlatformError("An empty bitmap cannot be saved as BMP");
    const std::int64_t imageBytes = CheckedMul(PaddedRowBytes(width), height);
    const std::int64_t fileBytes = CheckedAdd(imageBytes, static_cast<std::int64_t>(kWrittenPixelOffset));
    // The file size field is 32 bits; a width of 5 and a height of 3 give 8 * 3 + 1078 = 1102
    // bytes.
    if (fileBytes > std::numeric_limits<std::uint32_t>::max()) {
        throw PlatformError(StrPrintf("A bitmap of %lld x %lld pixels is too large for a BMP file",
                                      static_cast<long long>(width), static_cast<long long>(height)));
    }
    return fileBytes;
}

// The headers and colour table, kWrittenPixelOffset bytes from p.
void WriteBmpHead(std::uint8_t* p, std::int64_t width, std::int64_t height, std::int64_t fileBytes,
                  const BitmapPalette& palette) {
    // Zeroing the whole head leaves the reserved words, the unused fields and every colour's
    // fourth byte at 0.
    std::memset(p, 0, kWrittenPixelOffset);
    p[0] = 'B';
    p[1] = 'M';
    WriteU32(p + 2, static_cast<std::uint32_t>(fileBytes));
    WriteU32(p + 10, kWrittenPixelOffset);
    std::uint8_t* b = p + kFileHeaderBytes;
    WriteU32(b, kInfoHeaderBytes);
    WriteU32(b + 4, static_cast<std::uint32_t>(width));
    // A positive height marks the rows as stored bottom-up.
    WriteU32(b + 8, static_cast<std::uint32_t>(height));
    WriteU16(b + 12, 1);
    WriteU16(b + 14, 8);
    WriteU32(b + 16, kCompressionNone);
    // The image size field: the padded rows without the headers.
    WriteU32(b + 20, static_cast<std::uint32_t>(fileBytes - static_cast<std::int64_t>(kWrittenPixelOffset)));
    WriteU32(b + 24, kPixelsPerMeter);
    WriteU32(b + 28, kPixelsPerMeter);
    // The colour count is always 256, whatever count GetPalette reported; an important-colour
    // count of 0 means all of them.
    WriteU32(b + 32, 256);
    WriteU32(b + 36, 0);
    std::uint8_t* table = b + kInfoHeaderBytes;
    for (std::size_t k = 0; k < palette.size(); ++k) {
        // Each entry is stored blue, green, red, the reverse of the layout ReadPalette builds.
        table[4 * k] = static_cast<std::uint8_t>(palette[k] >> 16);
        table[4 * k + 1] = static_cast<std::uint8_t>(palette[k] >> 8);
        table[4 * k + 2] = static_cast<std::uint8_t>(palette[k]);
    }
}

}  // namespace

void BuildBmpFile(const Bitmap8& bitmap, std::vector<std::uint8_t>& out) {
    const std::int64_t width = bitmap.width();
    const std::int64_t height = bitmap.height();
    if (!bitmap.is8Bit()) throw PlatformError("A bitmap without 256 colours cannot be saved as BMP");
    const std::int64_t fileBytes = CheckedBmpFileBytes(width, height);
    try {
        // Assigning zeros means every row's padding is 0.
        out.assign(static_cast<std::size_t>(fileBytes), 0);
    } catch (const std::bad_alloc&) {
        throw BitmapOutOfMemory(width, height);
    }
    std::uint8_t* p = out.data();
    BitmapPalette palette;
    bitmap.GetPalette(palette);
    WriteBmpHead(p, width, height, fileBytes, palette);
    const std::int64_t stride = PaddedRowBytes(width);
    const std::span<const std::uint8_t> pixels = bitmap.pixels();
    for (std::int64_t y = 0; y < height; ++y) {
        // Stored row y is picture row height - 1 - y, because the file is bottom-up.
        std::memcpy(p + kWrittenPixelOffset + y * stride, pixels.data() + (height - 1 - y) * width,
                    static_cast<std::size_t>(width));
    }
}

void SaveBmpFile(const Bitmap8& bitmap, const std::string& path) {
    // The depth is checked here because SaveBmpRows sees only the pixel span.
    if (!bitmap.is8Bit()) throw InFile(path, "A bitmap without 256 colours cannot be saved as BMP");
    BitmapPalette palette;
    bitmap.GetPalette(palette);
    SaveBmpRows(bitmap.pixels(), bitmap.width(), bitmap.height(), palette, path);
}

void SaveBmpRows(std::span<const std::uint8_t> pixels, std::int32_t width, std::int32_t height,
                 const BitmapPalette& palette, const std::string& path) {
    try {
        // The size is checked before a ReplacingFile exists for path, and its error is tagged with
        // the path through InFile.
        CheckedBmpFileBytes(width, height);
    } catch (const PlatformError& error) {
        throw InFile(path, error.what());
    }
    ReplacingFile file(path);
    WriteBmpRows(file, pixels, width, height, palette);
    file.Commit();
}

void WriteBmpRows(ReplacingFile& file, std::span<const std::uint8_t> pixels, std::int32_t width, std::int32_t height,
                  const BitmapPalette& palette) {
    std::int64_t fileBytes = 0;
    try {
        fileBytes = CheckedBmpFileBytes(width, height);
    } catch (const PlatformError& error) {
        throw InFile(file.Path(), error.what());
    }
    const auto w = static_cast<std::size_t>(width);
    // The size check above has ruled out a zero w, which this division needs; the test accepts a
    // span longer than width * height.
    if (pixels.size() / w < static_cast<std::size_t>(height)) {
        throw InFile(file.Path(), StrPrintf("A picture of %d x %d pixels is missing pixels", width, height));
    }
    std::array<std::uint8_t, kWrittenPixelOffset> head;
    WriteBmpHead(head.data(), width, height, fileBytes, palette);
    const std::array<std::uint8_t, 3> padding{};
    // pad is 0 to 3: a width of 5 gives 8 - 5 = 3 bytes, taken from the zeroed padding array.
    const std::size_t pad = static_cast<std::size_t>(PaddedRowBytes(width)) - w;
    file.Write(head);
    // Counting y down from height - 1 to 0 writes the bottom row first, matching the positive
    // height in the header.
    for (std::int32_t y = height; y-- > 0;) {
        file.Write(pixels.subspan(static_cast<std::size_t>(y) * w, w));
        if (pad != 0) file.Write(std::span(padding).first(pad));
    }
}

}  // namespace zra
