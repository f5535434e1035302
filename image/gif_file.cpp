/*
 * Writes looping GIF89 animations through the gif_lib encoder and turns 24-bit pictures into
 * palette indices for it. The GifWriter constructor opens the encoder with WriteGifBytes as its
 * output and writes the screen descriptor, the optional global colour table and the loop
 * extension. Each AddFrame then appends a graphics control extension and a full-screen image, and
 * Finish closes the stream. Exceptions thrown by the file inside the callback are kept in
 * writeError_ and rethrown by Check or Finish once the library reports failure. ReduceColours
 * keeps up to 256 of the most used colours and maps each other colour to the nearest kept one.
 */
#include "image/gif_file.h"

#include <gif_lib.h>

#include <algorithm>
#include <cerrno>
#include <array>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/error.h"
#include "platform/format.h"

namespace zra {

namespace {

struct MapFree {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using ColourMap = std::unique_ptr<ColorMapObject, MapFree>;

// A GIF colour table holds a power of two of entries, at least 2; the rest stay black.
ColourMap MakeMap(std::span<const std::uint32_t> colours, const std::string& path) {
    // For example, 3 colours give a table of 4, 5 colours give 8, and no colours still give 2.
    int size = 2;
    while (size < static_cast<int>(colours.size())) size *= 2;
    ColourMap map(GifMakeMapObject(size, nullptr));
    // The size is always a power of two here, so a null map is reported as an allocation failure.
    if (!map) throw CannotCreateFile(path, ENOMEM);
    for (int k = 0; k < size; ++k) {
        const std::uint32_t c = k < static_cast<int>(colours.size()) ? colours[static_cast<std::size_t>(k)] : 0;
        // GIF entries are red, green, blue, taken from the low, middle and high bytes of the
        // colour word.
        map->Colors[k] = {static_cast<GifByteType>(c & 0xFF), static_cast<GifByteType>((c >> 8) & 0xFF),
                          static_cast<GifByteType>((c >> 16) & 0xFF)};
    }
    return map;
}

// The application extension that makes viewers loop the animation forever.
constexpr std::array<GifByteType, 11> kLoopName{'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
constexpr std::array<GifByteType, 3> kLoopForever{1, 0, 0};

}  // namespace

// Squared distance between the colours, at most 3 * 255 * 255 = 195075, which fits an int.
int ColourDistance(std::uint32_t a, std::uint32_t b) {
    int sum = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        sum += d * d;
    }
    return sum;
}

std::size_t NearestColour(std::uint32_t colour, std::span<const std::uint32_t> table) {
    int best = std::numeric_limits<int>::max();
    std::size_t nearest = 0;
    for (std::size_t j = 0; j < table.size(); ++j) {
        const int d = ColourDistance(colour, table[j]);
        // Only a strictly smaller distance replaces the best one, so among equally near entries
        // the lowest index wins; an empty table gives 0.
        if (d < best) {
            best = d;
            nearest = j;
        }
    }
    return nearest;
}

// Output callback for the encoder; UserData is the GifWriter passed to EGifOpen. An exception is
// stored rather than passed through the C library, and the returned 0 is short of length, so the
// library sees a failed write.
int WriteGifBytes(GifFileType* gif, const unsigned char* data, int length) {
    auto* writer = static_cast<GifWriter*>(gif->UserData);
    try {
        writer->file_.Write(std::span(data, static_cast<std::size_t>(length)));
        return length;
    } catch (...) {
        writer->writeError_ = std::current_exception();
        return 0;
    }
}

void CheckGifSize(std::int32_t width, std::int32_t height) {
    if (width < 1 || height < 1 || width > kMaxGifSide || height > kMaxGifSide) {
        throw PlatformError(StrPrintf("A GIF file cannot hold frames of %d x %d pixels: its sides end at %d pixels",
                                      width, height, kMaxGifSide));
    }
}

// Converts a delay to GIF hundredths of a second, rounding to the nearest and keeping the result
// in 2..65535: 45 ms gives 5, 0 ms gives 2, and 655350 ms or more gives 65535.
std::int32_t GifDelay(std::int64_t milliseconds) {
    // Bounded first, so that rounding cannot overflow.
    const std::int64_t hundredths = (std::clamp<std::int64_t>(milliseconds, 0, 655350) + 5) / 10;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(hundredths, 2, 65535));
}

GifWriter::GifWriter(ReplacingFile& file, std::int32_t width, std::int32_t height,
                     std::span<const std::uint32_t> global)
    : file_(file), width_(width), height_(height) {
    try {
        CheckGifSize(width, height);
    } catch (const PlatformError& error) {
        // The size error is thrown again with the file's path attached.
        throw InFile(file.Path(), error.what());
    }
    if (global.size() > 256) throw InFile(file.Path(), "A GIF colour table holds at most 256 colours");
    int error = 0;
    gif_ = EGifOpen(this, WriteGifBytes, &error);
    if (!gif_) throw CannotCreateFile(file.Path(), GifErrorString(error));
    // Transparency, delays and looping are GIF89 things.
    EGifSetGifVersion(gif_, true);
    try {
        // row_ is the scratch line that AddFrame copies each row into before handing it to the
        // library.
        row_.resize(static_cast<std::size_t>(width));
        global_ = !global.empty();
        // The global table is optional. Without one, every frame must bring its own table, which
        // AddFrame enforces through global_.
        const ColourMap map = global_ ? MakeMap(global, file_.Path()) : nullptr;
        Check(EGifPutScreenDesc(gif_, width, height, 8, 0, map.get()));
        Check(EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE));
        Check(EGifPutExtensionBlock(gif_, static_cast<int>(kLoopName.size()), kLoopName.data()));
        Check(EGifPutExtensionBlock(gif_, static_cast<int>(kLoopForever.size()), kLoopForever.data()));
        Check(EGifPutExtensionTrailer(gif_));
    } catch (...) {
        EGifCloseFile(std::exchange(gif_, nullptr), nullptr);
        throw;
    }
}

GifWriter::~GifWriter() {
    // A file left unfinished is never committed; this only frees what the library holds.
    if (gif_) EGifCloseFile(gif_, nullptr);
}

void GifWriter::Check(int result) {
    if (result == GIF_OK) return;
    // A failure caused by the file itself is rethrown as the file's own exception, ahead of the
    // library's error code.
    if (writeError_) std::rethrow_exception(writeError_);
    throw CannotCreateFile(file_.Path(), GifErrorString(gif_ ? gif_->Error : 0));
}

void GifWriter::AddFrame(std::span<const std::uint8_t> indices, std::int32_t delay,
                         std::span<const std::uint32_t> colours, int transparent) {
    const auto w = static_cast<std::size_t>(width_);
    // CheckGifSize made the width at least 1, so this division is defined. It rejects fewer than
    // width * height indices without multiplying; extra indices are ignored.
    if (indices.size() / w < static_cast<std::size_t>(height_)) {
        throw InFile(file_.Path(), StrPrintf("A picture of %d x %d pixels is missing pixels", width_, height_));
    }
    if (colours.size() > 256) throw InFile(file_.Path(), "A GIF colour table holds at most 256 colours");
    if (colours.empty() && !global_) throw InFile(file_.Path(), "A GIF frame needs a colour table");
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_BACKGROUND;
    control.UserInputFlag = false;
    control.DelayTime = delay;
    control.TransparentColor = transparent;
    GifByteType extension[4];
    // The control block becomes the four-byte body of a graphics control extension, which the next
    // line writes ahead of the image.
    const std::size_t length = EGifGCBToExtension(&control, extension);
    Check(EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension));
    const ColourMap map = colours.empty() ? nullptr : MakeMap(colours, file_.Path());
    // Every frame covers the whole screen from 0, 0 and is not interlaced; a null map leaves the
    // frame on the global table.
    Check(EGifPutImageDesc(gif_, 0, 0, width_, height_, false, map.get()));
    for (std::int32_t y = 0; y < height_; ++y) {
        // The library masks the indices of the line it is given in place: hand it a copy.
        std::copy_n(indices.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * w), w, row_.begin());
        Check(EGifPutLine(gif_, row_.data(), width_));
    }
}

void GifWriter::Finish() {
    int error = 0;
    // gif_ is cleared before closing, so the destructor never closes the same handle again,
    // whether or not closing succeeds.
    GifFileType* gif = std::exchange(gif_, nullptr);
    if (EGifCloseFile(gif, &error) != GIF_OK) {
        if (writeError_) std::rethrow_exception(writeError_);
        throw CannotCreateFile(file_.Path(), GifErrorString(error));
    }
}

IndexedPicture ReduceColours(const Bitmap24& picture) {
    // The pixels are read as one run of width * height, since rows have no padding.
    const auto count = static_cast<std::size_t>(picture.width()) * static_cast<std::size_t>(picture.height());
    const auto colourAt = [&](std::size_t i) {
        const std::uint8_t* p = picture.data() + 3 * i;  // blue, green, red
        return std::uint32_t{p[2]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[0]} << 16);
    };
    // How often each colour is used. Pictures run in one colour for long stretches, so the entry
    // of the colour before is kept at hand (map entries stay where they are when the map grows).
    std::unordered_map<std::uint32_t, std::uint32_t> uses;
    std::uint32_t* lastUses = nullptr;
    std::uint32_t last = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t colour = colourAt(i);
        if (!lastUses || colour != last) {
            last = colour;
            lastUses = &uses[colour];
        }
        ++*lastUses;
    }
    std::vector<std::pair<std::uint32_t, std::uint32_t>> byUse(uses.begin(), uses.end());
    // Most used first; among equals the lower colour, so the same picture gives the same file.
    std::sort(byUse.begin(), byUse.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    IndexedPicture out;
    // At most 256 colours are kept, so every index fits a byte.
    const std::size_t kept = std::min<std::size_t>(byUse.size(), 256);
    std::unordered_map<std::uint32_t, std::uint8_t> index;
    for (std::size_t k = 0; k < kept; ++k) {
        out.colours.push_back(byUse[k].first);
        index.emplace(byUse[k].first, static_cast<std::uint8_t>(k));
    }
    // The colours left out go to the nearest kept one, found once for each.
    for (std::size_t k = kept; k < byUse.size(); ++k) {
        // The kept colours are ordered by use, so NearestColour's tie rule prefers the more used
        // colour.
        index.emplace(byUse[k].first, static_cast<std::uint8_t>(NearestColour(byUse[k].first, out.colours)));
    }
    out.indices.resize(count);
    std::uint8_t lastIndex = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t colour = colourAt(i);
        // i == 0 forces a lookup, because last still holds the final colour of the counting pass.
        if (i == 0 || colour != last) {
            last = colour;
            // This lookup cannot miss: every colour of the picture was counted and then entered in
            // index.
            lastIndex = index.at(colour);
        }
        out.indices[i] = lastIndex;
    }
    return out;
}

}  // namespace zra
