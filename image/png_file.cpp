/*
 * Reads indexed PNG images into a Bitmap8 and writes 8-bit indexed PNGs, both through libspng. A
 * load first resets the bitmap and checks the signature and header. A non-indexed image is only
 * decoded row by row into a throwaway buffer, so a damaged file fails as an indexed one would, and
 * only its size is kept. An indexed image is weighed against the file's byte count before its
 * pixels are allocated, then decoded straight into the bitmap (8 bits) or into a packed buffer
 * that Unpack spreads. Every write goes through EncodePng, which hands encoder output to a
 * callback: a ReplacingFile for WritePngRows and SavePngRows, a growing vector for BuildPngFile.
 */
#include "image/png_file.h"

#include <spng.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <new>

#include "image/bitmap_size.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "platform/format.h"

namespace zra {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The most a deflate stream expands: about 1032 bytes out for each byte in.
constexpr std::int64_t kMostInflation = 1032;

// Chunks larger than this are refused; a frame's image data comes in many chunks anyway.
constexpr std::size_t kChunkLimit = std::size_t{64} << 20;

// Frees the spng context on every way out of a function, throws included.
struct ContextFree {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using Context = std::unique_ptr<spng_ctx, ContextFree>;

// Text "<name> is damaged: <libspng's text for error>"; the error code must be one libspng knows.
PlatformError Damaged(std::string_view name, int error) {
    return PlatformError(StrPrintf("%s is damaged: %s", std::string(name).c_str(), spng_strerror(error)));
}

// One entry of the colour table from a PLTE entry: red in bits 0-7, green 8-15, blue 16-23.
std::uint32_t Colour(const spng_plte_entry& e) {
    return std::uint32_t{e.red} | (std::uint32_t{e.green} << 8) | (std::uint32_t{e.blue} << 16);
}

// Spreads rows of 1, 2 or 4-bit indices packed from the high bits into one byte per pixel.
void Unpack(std::span<const std::uint8_t> packed, int bits, std::size_t width, std::size_t height,
            std::uint8_t* out) {
    // Each packed row is rounded up to whole bytes, so rows never share a byte: width 5 at 2 bits
    // gives (10 + 7) / 8 = 2 bytes a row and 4 pixels a byte. packed must hold height such rows,
    // and bits must be 1, 2 or 4.
    const std::size_t stride = (width * static_cast<std::size_t>(bits) + 7) / 8;
    const unsigned mask = (1u << bits) - 1;
    const std::size_t perByte = 8 / static_cast<std::size_t>(bits);
    for (std::size_t y = 0; y < height; ++y) {
        const std::uint8_t* row = packed.data() + y * stride;
        std::uint8_t* to = out + y * width;
        for (std::size_t x = 0; x < width; ++x) {
            // The first pixel of a byte lies in its top bits: at 2 bits, x = 4 is byte 1 shifted
            // by 6, x = 3 is byte 0 shifted by 0.
            const unsigned shift = static_cast<unsigned>(8 - bits - static_cast<int>(x % perByte) * bits);
            to[x] = static_cast<std::uint8_t>((row[x / perByte] >> shift) & mask);
        }
    }
}

// Where the encoder's bytes go; an error is kept to be thrown once the C code has returned.
struct Sink {
    // A reference: the Sink lives only inside EncodePng, while the callback it names is alive.
    const std::function<void(std::span<const std::uint8_t>)>& write;
    std::exception_ptr error;
};

// Called by libspng for each block of output. No exception may cross the C code, so any throw is
// caught and stored, and SPNG_IO_ERROR makes the encoder stop.
int WriteToSink(spng_ctx*, void* user, void* data, std::size_t length) {
    auto* sink = static_cast<Sink*>(user);
    try {
        sink->write(std::span(static_cast<const std::uint8_t*>(data), length));
        return 0;
    } catch (...) {
        sink->error = std::current_exception();
        return SPNG_IO_ERROR;
    }
}

// Encodes the picture through write. path names the file written in error texts; empty, the bytes
// go to memory.
void EncodePng(std::span<const std::uint8_t> pixels, std::int32_t width, std::int32_t height,
               const BitmapPalette& palette, std::string_view path,
               const std::function<void(std::span<const std::uint8_t>)>& write) {
    // With a path, errors name the file; with none, they give a text of their own.
    const auto refused = [&](const std::string& text) { return path.empty() ? PlatformError(text) : InFile(path, text); };
    const auto failed = [&](const char* cause) {
        return path.empty() ? PlatformError(StrPrintf("Cannot write a PNG file: %s", cause)) : CannotCreateFile(path, cause);
    };
    if (width <= 0 || height <= 0) throw refused("An empty picture cannot be saved as PNG");
    const auto w = static_cast<std::size_t>(width);
    // Dividing avoids overflowing width * height: 11 pixels for width 4 give 11 / 4 = 2 rows,
    // fewer than a height of 3, so the picture is refused. Pixels beyond the last row are ignored.
    if (pixels.size() / w < static_cast<std::size_t>(height)) {
        throw refused(StrPrintf("A picture of %d x %d pixels is missing pixels", width, height));
    }
    const Context ctx(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!ctx) throw failed(std::strerror(ENOMEM));
    Sink sink{write, nullptr};
    // A stored write error wins, since the library itself only reports SPNG_IO_ERROR for it.
    const auto check = [&](int error) {
        if (error == 0) return;
        if (sink.error) std::rethrow_exception(sink.error);
        throw failed(spng_strerror(error));
    };
    check(spng_set_png_stream(ctx.get(), WriteToSink, &sink));
    // Filters do not pay for palette indices: without them the files of sprites come out smaller.
    // Level 3 writes them about 2.5 times as fast as the usual 6 for about a tenth more bytes.
    check(spng_set_option(ctx.get(), SPNG_FILTER_CHOICE, SPNG_DISABLE_FILTERING));
    check(spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, 3));
    spng_ihdr ihdr{};
    ihdr.width = static_cast<std::uint32_t>(width);
    ihdr.height = static_cast<std::uint32_t>(height);
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_INDEXED;
    check(spng_set_ihdr(ctx.get(), &ihdr));
    spng_plte plte{};
    // The PLTE always has all 256 entries, opaque, red taken from bits 0-7; any byte is then a
    // valid index.
    plte.n_entries = 256;
    for (std::size_t k = 0; k < 256; ++k) {
        plte.entries[k] = {static_cast<std::uint8_t>(palette[k] & 0xFF), static_cast<std::uint8_t>((palette[k] >> 8) & 0xFF),
                           static_cast<std::uint8_t>((palette[k] >> 16) & 0xFF), 0xFF};
    }
    check(spng_set_plte(ctx.get(), &plte));
    // One tRNS entry: index 0 gets alpha 0, and the indices it does not list stay opaque, as PNG
    // defines.
    spng_trns trns{};
    trns.n_type3_entries = 1;
    trns.type3_alpha[0] = 0;
    check(spng_set_trns(ctx.get(), &trns));
    // Progressive: this call writes the header and palette, each spng_encode_row adds one row, and
    // FINALIZE ends the file after the last.
    check(spng_encode_image(ctx.get(), nullptr, 0, SPNG_FMT_PNG, SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE));
    for (std::int32_t y = 0; y < height; ++y) {
        // Row y is the w bytes at pixels[y * w]. spng_encode_row reports SPNG_EOI for the last
        // row; there only it counts as success, and any other error throws.
        const int error = spng_encode_row(ctx.get(), pixels.data() + static_cast<std::size_t>(y) * w, w);
        // The last row ends the image.
        check(error == SPNG_EOI && y == height - 1 ? 0 : error);
    }
}

PlatformError MoreThanItsData(const std::string& n, std::int32_t width, std::int32_t height) {
    return PlatformError(
        StrPrintf("%s is damaged: its %d x %d pixels are more than its data can hold", n.c_str(), width, height));
}

// Reads the image data of a picture whose pixels are not kept one row at a time, so that a damaged
// or cut file is refused as it would be were they kept.
void CheckImageData(spng_ctx* ctx, std::size_t fileSize, const std::string& n, std::int32_t width,
                    std::int32_t height) {
    // bytes is the whole image in the file's own format. Dividing instead of multiplying keeps the
    // test from overflowing: a 1000-byte file may hold at most about 1,032,000 bytes of image.
    std::size_t bytes = 0;
    if (const int error = spng_decoded_image_size(ctx, SPNG_FMT_PNG, &bytes)) throw Damaged(n, error);
    if (bytes / kMostInflation > fileSize) {
        throw MoreThanItsData(n, width, height);
    }
    if (const int error = spng_decode_image(ctx, nullptr, 0, SPNG_FMT_PNG, SPNG_DECODE_PROGRESSIVE)) {
        throw Damaged(n, error);
    }
    // Only one row's worth, bytes / height, is held at a time, so the check never allocates the
    // full image.
    std::vector<std::uint8_t> row;
    try {
        row.resize(bytes / static_cast<std::size_t>(height));
    } catch (const std::bad_alloc&) {
        throw BitmapOutOfMemory(width, height);
    }
    int error = 0;
    // Decodes until the library reports something other than 0; SPNG_EOI means every row came
    // through, anything else means a damaged file.
    do {
        error = spng_decode_row(ctx, row.data(), row.size());
    } while (error == 0);
    if (error != SPNG_EOI) throw Damaged(n, error);
}

}  // namespace

// Data shorter than the signature is refused before any byte is compared.
bool IsPngData(std::span<const std::uint8_t> file) {
    return file.size() >= kSignature.size() && std::equal(kSignature.begin(), kSignature.end(), file.begin());
}

namespace {

// Shared by the whole process; each later LoadPngBytes reads it when it creates its context.
bool skipChecksums = false;

}  // namespace

void SkipPngChecksums(bool skip) { skipChecksums = skip; }

// The reset comes first, so that a throw at any point leaves a bitmap of size 0 with is8Bit_
// false.
void LoadPngBytes(std::span<const std::uint8_t> file, std::string_view name, Bitmap8& bitmap) {
    const std::string n(name);
    bitmap.pixels_.clear();
    bitmap.palette_ = {};
    bitmap.width_ = bitmap.height_ = 0;
    bitmap.is8Bit_ = false;
    bitmap.paletteEntries_ = 0;
    if (!IsPngData(file)) throw PlatformError(StrPrintf("%s is not a PNG file", n.c_str()));
    // When skipping, Adler-32 is ignored and the data of chunks with bad CRCs is used anyway. The
    // CRC action is set only on a context that exists; a null one throws just below.
    const Context ctx(spng_ctx_new(skipChecksums ? SPNG_CTX_IGNORE_ADLER32 : 0));
    if (ctx && skipChecksums) spng_set_crc_action(ctx.get(), SPNG_CRC_USE, SPNG_CRC_USE);
    if (!ctx) throw PlatformError(StrPrintf("Not enough memory to read %s", n.c_str()));
    // Both the size of one chunk and the memory kept for chunks are capped at kChunkLimit.
    spng_set_chunk_limits(ctx.get(), kChunkLimit, kChunkLimit);
    if (const int error = spng_set_png_buffer(ctx.get(), file.data(), file.size())) throw Damaged(n, error);
    spng_ihdr ihdr{};
    if (const int error = spng_get_ihdr(ctx.get(), &ihdr)) throw Damaged(n, error);
    // The header has been checked: both sides lie in 1 .. 2^31 - 1.
    const auto width = static_cast<std::int32_t>(ihdr.width);
    const auto height = static_cast<std::int32_t>(ihdr.height);
    // Indexed and greyscale images count 1 channel: 8-bit RGBA gives 32 bits per pixel, 16-bit
    // greyscale 16.
    const int channels = ihdr.color_type == SPNG_COLOR_TYPE_TRUECOLOR         ? 3
                         : ihdr.color_type == SPNG_COLOR_TYPE_TRUECOLOR_ALPHA ? 4
                         : ihdr.color_type == SPNG_COLOR_TYPE_GRAYSCALE_ALPHA ? 2
                                                                              : 1;
    bitmap.width_ = width;
    bitmap.height_ = height;
    bitmap.bitsPerPixel_ = ihdr.bit_depth * channels;
    // Any other colour type stops here, with its size and bitsPerPixel_ set but no pixels.
    if (ihdr.color_type != SPNG_COLOR_TYPE_INDEXED) {
        CheckImageData(ctx.get(), file.size(), n, width, height);
        return;
    }

    // Both sides are below 2^31, so their product fits in 64 bits.
    const std::int64_t pixels = std::int64_t{width} * height;
    if (pixels > kMaxBitmapPixels) {
        throw PlatformError(StrPrintf("%s is too large: %d x %d pixels pass the limit of %lld pixels", n.c_str(), width,
                                      height, static_cast<long long>(kMaxBitmapPixels)));
    }
    const int bits = ihdr.bit_depth;
    // A few bytes of deflate data cannot stand for gigabytes of pixels.
    const std::int64_t most = static_cast<std::int64_t>(file.size()) * kMostInflation * (8 / bits);
    if (pixels > std::max(most, kRleFreePixels)) {
        throw MoreThanItsData(n, width, height);
    }
    spng_plte plte{};
    if (const int error = spng_get_plte(ctx.get(), &plte)) throw Damaged(n, error);
    // Entries past 256 are dropped; a shorter PLTE leaves the rest of the palette zero, as the
    // reset set it.
    for (std::uint32_t k = 0; k < plte.n_entries && k < 256; ++k) bitmap.palette_[k] = Colour(plte.entries[k]);
    bitmap.paletteEntries_ = static_cast<int>(std::min<std::uint32_t>(plte.n_entries, 256));

    std::size_t decodedBytes = 0;
    // At 8 bits the decoded size must be exactly width * height; any other size is refused as
    // damaged.
    if (const int error = spng_decoded_image_size(ctx.get(), SPNG_FMT_PNG, &decodedBytes)) throw Damaged(n, error);
    try {
        bitmap.pixels_.resize(static_cast<std::size_t>(pixels));
        if (bits == 8) {
            if (decodedBytes != bitmap.pixels_.size()) throw Damaged(n, SPNG_EINTERNAL);
            if (const int error =
                    spng_decode_image(ctx.get(), bitmap.pixels_.data(), bitmap.pixels_.size(), SPNG_FMT_PNG, 0)) {
                throw Damaged(n, error);
            }
        } else {
            // Zeroed: the library ORs the samples of interlaced rows under 8 bits into place.
            std::vector<std::uint8_t> packed(decodedBytes);
            // packed then holds height rows of whole bytes each, the layout Unpack reads.
            if (const int error = spng_decode_image(ctx.get(), packed.data(), packed.size(), SPNG_FMT_PNG, 0)) {
                throw Damaged(n, error);
            }
            Unpack(packed, bits, static_cast<std::size_t>(width), static_cast<std::size_t>(height),
                   bitmap.pixels_.data());
        }
    } catch (const std::bad_alloc&) {
        // No half-decoded picture is kept after any failure; running out of memory is reported
        // with the picture's size.
        bitmap.pixels_.clear();
        throw BitmapOutOfMemory(width, height);
    } catch (...) {
        bitmap.pixels_.clear();
        throw;
    }
    // Set only once every pixel has been decoded.
    bitmap.is8Bit_ = true;
}

Bitmap8 LoadPngBytes(std::span<const std::uint8_t> file, std::string_view name) {
    Bitmap8 bitmap;
    LoadPngBytes(file, name, bitmap);
    return bitmap;
}

// The path also names the file in error texts; errors from reading come from ReadWholeFileRaw.
Bitmap8 LoadPngFile(const std::string& path) {
    const RawBytes file = ReadWholeFileRaw(path);
    return LoadPngBytes(file, path);
}

void SavePngRows(std::span<const std::uint8_t> pixels, std::int32_t width, std::int32_t height,
                 const BitmapPalette& palette, const std::string& path) {
    // Commit is reached only after the whole image has been encoded; a throw before it skips it.
    ReplacingFile file(path);
    WritePngRows(file, pixels, width, height, palette);
    file.Commit();
}

void WritePngRows(ReplacingFile& file, std::span<const std::uint8_t> pixels, std::int32_t width, std::int32_t height,
                  const BitmapPalette& palette) {
    EncodePng(pixels, width, height, palette, file.Path(), [&](std::span<const std::uint8_t> bytes) { file.Write(bytes); });
}

std::vector<std::uint8_t> BuildPngFile(std::span<const std::uint8_t> pixels, std::int32_t width, std::int32_t height,
                                       const BitmapPalette& palette) {
    std::vector<std::uint8_t> out;
    // No path is given, so errors name no file; each block is appended to out.
    EncodePng(pixels, width, height, palette, {},
              [&](std::span<const std::uint8_t> bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); });
    return out;
}

}  // namespace zra
