#include "sprite/bitmap_exchange.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>

#include "platform/checked.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "platform/format.h"
#include "image/png_file.h"
#include "platform/replacing_file.h"
#include "sprite/names.h"
#include "sprite/zra_file.h"

namespace zra {

namespace {

std::size_t FrameBytes(const SpriteHeader& h) {
    return static_cast<std::size_t>(CheckedMul<std::int64_t>(std::max(h.width, 0), std::max(h.height, 0)));
}

// Where frame `frame` starts, checked to lie inside the buffer.
std::size_t FrameStartChecked(const SpriteDocument& doc, std::int32_t frame) {
    const std::size_t start =
        static_cast<std::size_t>(CheckedMul<std::int64_t>(std::max(frame, 0), static_cast<std::int64_t>(FrameBytes(doc.header))));
    if (frame < 0 || start > doc.frames.bytes.size() || FrameBytes(doc.header) > doc.frames.bytes.size() - start) {
        throw PlatformError(StrPrintf("Frame %zu lies outside the frame data",
                                      FrameBytes(doc.header) ? start / FrameBytes(doc.header) : 0));
    }
    return start;
}

std::span<const std::uint8_t> FramePixels(const SpriteDocument& doc, std::int32_t frame) {
    return std::span(doc.frames.bytes).subspan(FrameStartChecked(doc, frame), FrameBytes(doc.header));
}

// The members 1 .. count of a series that exist as files, by number. A member is named exactly
// as FrameFileName names it: no leading zeros, no other case.
std::vector<std::int32_t> SeriesMembers(const std::string& prefix, std::int32_t count, std::string_view extension) {
    const std::size_t slash = prefix.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : prefix.substr(0, slash);
    const std::string start = (slash == std::string::npos ? prefix : prefix.substr(slash + 1)) + "_f";
    std::vector<std::int32_t> members;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return members;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (name.size() <= start.size() + extension.size() || name.substr(0, start.size()) != start ||
            name.substr(name.size() - extension.size()) != extension) {
            continue;
        }
        const std::string_view digits = name.substr(start.size(), name.size() - start.size() - extension.size());
        if (digits.size() > 10 || digits.front() == '0' ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            continue;
        }
        std::int64_t k = 0;
        for (const char c : digits) k = 10 * k + (c - '0');
        if (k > count) continue;
        // Folders, and links to no file, are not members.
        if (entry->d_type == DT_REG || (entry->d_type != DT_DIR && FileExists(FrameFileName(prefix, std::int32_t(k), extension)))) {
            members.push_back(static_cast<std::int32_t>(k));
        }
    }
    ::closedir(dir);
    std::sort(members.begin(), members.end());
    return members;
}

// A picture read from a member of a series: the rows of an uncompressed BMP file in place in
// the file, those of an RLE8 BMP file or a PNG file decoded.
struct MemberPicture {
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool indexed = false;
    BitmapPalette palette{};
    int paletteEntries = 0;
    std::span<const std::uint8_t> file;
    std::optional<BmpLayout> inPlace;  // set when the rows are read from the file
    const Bitmap8* decoded = nullptr;
    std::span<const std::uint8_t> Row(std::int32_t y) const { return inPlace ? BmpRow(file, *inPlace, y) : decoded->row(y); }
};

MemberPicture ReadMember(FrameFormat format, std::span<const std::uint8_t> file, const std::string& name,
                         Bitmap8& decoded) {
    MemberPicture picture;
    picture.file = file;
    if (format == FrameFormat::Png) {
        LoadPngBytes(file, name, decoded);
        picture.width = decoded.width();
        picture.height = decoded.height();
        picture.indexed = decoded.is8Bit();
        picture.paletteEntries = decoded.GetPalette(picture.palette);
        picture.decoded = &decoded;
        return picture;
    }
    const BmpLayout layout = ReadBmpLayout(file, name);
    picture.width = layout.width;
    picture.height = layout.height;
    picture.indexed = layout.is8Bit;
    picture.palette = layout.palette;
    picture.paletteEntries = layout.paletteEntries;
    if (layout.is8Bit && layout.rle8) {
        LoadBmpBytes(file, name, decoded);
        picture.decoded = &decoded;
    } else {
        picture.inPlace = layout;
    }
    return picture;
}

// The frames of a document sized by the first member of a series, built in order frame by frame
// so that every byte is written once: from a file where one covers it, else 0.
class FreshFrames {
public:
    // Refused with the size message, before anything is allocated, when count frames of
    // width x height pass the frame-data limit.
    FreshFrames(std::int32_t width, std::int32_t height, std::int32_t count)
        : width_(static_cast<std::size_t>(width)), height_(height), bytes_(FrameBufferBytes(width, height, count)) {
        try {
            storage_.reserve(static_cast<std::size_t>(bytes_));
        } catch (const std::bad_alloc&) {
            throw PlatformError(StrPrintf("Not enough memory for %lld bytes of frame data", static_cast<long long>(bytes_)));
        }
    }
    // Frame `frame` from picture, the frames before it 0; frames come in increasing order.
    void Put(std::int32_t frame, const MemberPicture* picture) {
        FillTo(static_cast<std::size_t>(frame) * width_ * static_cast<std::size_t>(height_));
        const std::int32_t rows = picture ? std::min(height_, picture->height) : 0;
        const std::size_t cols = picture ? std::min(width_, static_cast<std::size_t>(picture->width)) : 0;
        for (std::int32_t y = 0; y < height_; ++y) {
            std::size_t taken = 0;
            if (y < rows && cols > 0) {
                const std::span<const std::uint8_t> row = picture->Row(y);
                storage_.insert(storage_.end(), row.begin(), row.begin() + static_cast<std::ptrdiff_t>(cols));
                taken = cols;
            }
            storage_.insert(storage_.end(), width_ - taken, 0);
        }
    }
    // All frames, those without a file 0.
    std::vector<std::uint8_t> Finish() {
        FillTo(static_cast<std::size_t>(bytes_));
        return std::move(storage_);
    }

private:
    void FillTo(std::size_t size) {
        if (storage_.size() < size) storage_.insert(storage_.end(), size - storage_.size(), 0);
    }

    std::size_t width_;
    std::int32_t height_;
    std::int64_t bytes_;
    std::vector<std::uint8_t> storage_;
};

}  // namespace

FrameFormat FrameFormatOf(std::string_view path) {
    const std::string_view name = FileNameOf(path);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || name.size() - dot != 4) return FrameFormat::Bmp;
    std::string extension(name.substr(dot));
    for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return extension == ".png" ? FrameFormat::Png : FrameFormat::Bmp;
}

std::string_view FrameExtension(FrameFormat format) { return format == FrameFormat::Png ? ".png" : ".bmp"; }

Bitmap8 LoadFramePicture(const std::string& path, FrameFormat format) {
    return format == FrameFormat::Png ? LoadPngFile(path) : LoadBmpFile(path);
}

void ReadBitmapPalette(SpriteDocument& doc, const Bitmap8& bitmap, MessageSink& sink) {
    BitmapPalette colours{};
    if (!bitmap.is8Bit() || bitmap.GetPalette(colours) != 256) {
        sink.Show("Get BMP color palette failed !!!");
        return;
    }
    std::copy(colours.begin(), colours.end(), doc.palette.begin());
    doc.paletteValid = true;
}

void CopyBitmapToFrame(SpriteDocument& doc, std::int32_t frame, const Bitmap8& bitmap, MessageSink& sink) {
    if (!bitmap.is8Bit()) {
        sink.Show("Only bmp of 256 colors can be used !!!");
        return;
    }
    const std::size_t start = FrameStartChecked(doc, frame);
    const auto width = static_cast<std::size_t>(std::max(doc.header.width, 0));
    const std::int32_t rows = std::min(std::max(doc.header.height, 0), bitmap.height());
    const std::size_t cols = std::min(width, static_cast<std::size_t>(bitmap.width()));
    if (cols == 0) return;
    for (std::int32_t r = 0; r < rows; ++r) {
        std::memcpy(doc.frames.bytes.data() + start + static_cast<std::size_t>(r) * width, bitmap.row(r).data(), cols);
    }
}

void SaveFrame(const SpriteDocument& doc, std::int32_t frame, const std::string& path, FrameFormat format) {
    if (format == FrameFormat::Png) {
        SavePngRows(FramePixels(doc, frame), doc.header.width, doc.header.height, doc.palette, path);
    } else {
        SaveBmpRows(FramePixels(doc, frame), doc.header.width, doc.header.height, doc.palette, path);
    }
}

void ExportFrames(SpriteDocument& doc, const std::string& prefix, std::int32_t count, FrameFormat format) {
    const std::string_view extension = FrameExtension(format);
    // Files written whole wait to be flushed to disk together and committed: as many as may be
    // open at once, and no more named ones than the signal handlers track.
    std::vector<std::unique_ptr<ReplacingFile>> written;
    const std::size_t batch = static_cast<std::size_t>(UnnamedFilesInFlight());
    std::size_t named = 0;
    bool committed = false;
    const auto commit = [&] {
        ReplacingFile::FlushSeries(written);
        for (const auto& file : written) {
            file->Commit(false);
            committed = true;
        }
        written.clear();
        named = 0;
    };
    try {
        for (std::int32_t k = 1; k <= count; ++k) {
            const std::span<const std::uint8_t> frame = FramePixels(doc, k - 1);
            auto file = std::make_unique<ReplacingFile>(FrameFileName(prefix, k, extension));
            if (format == FrameFormat::Png) {
                WritePngRows(*file, frame, doc.header.width, doc.header.height, doc.palette);
            } else {
                WriteBmpRows(*file, frame, doc.header.width, doc.header.height, doc.palette);
            }
            file->FinishWriting();
            named += file->Named() ? 1 : 0;
            written.push_back(std::move(file));
            if (written.size() == batch || named == kMaxFilesInFlight) commit();
        }
        commit();
    } catch (...) {
        // The files written whole before the error take their places, as if each had been
        // committed at once.
        for (const auto& file : written) {
            try {
                file->Commit(false);
                committed = true;
            } catch (const std::exception&) {
            }
        }
        if (committed) SyncFolderOf(FrameFileName(prefix, 1, extension));
        throw;
    }
    if (committed) SyncFolderOf(FrameFileName(prefix, 1, extension));
}

std::int32_t ImportFrames(SpriteDocument& doc, const std::string& prefix, std::int32_t count, MessageSink& sink,
                          FrameFormat format) {
    const std::string_view extension = FrameExtension(format);
    const std::vector<std::int32_t> members = SeriesMembers(prefix, count, extension);
    // An empty document is built fresh from the files; an open one takes them into its frames.
    std::optional<FreshFrames> fresh;
    const auto finish = [&] {
        if (fresh) doc.frames.bytes = fresh->Finish();
        fresh.reset();
    };
    // One buffer serves every file of the series, and one bitmap every file that is decoded.
    RawBytes file;
    Bitmap8 decoded;
    try {
        for (const std::int32_t k : members) {
            const std::string name = FrameFileName(prefix, k, extension);
            ReadWholeFileRaw(name, file);
            const MemberPicture picture = ReadMember(format, file, name, decoded);
            NamedSink named(name, sink);
            MessageSink& messages = FrameMessages(format, named, sink);
            if (doc.header.width == 0) {
                fresh.emplace(picture.width, picture.height, count);
                InitHeader(doc, picture.width, picture.height, count);
            }
            if (!picture.indexed) messages.Show("Only bmp of 256 colors can be used !!!");
            if (fresh) {
                fresh->Put(k - 1, picture.indexed ? &picture : nullptr);
            } else if (picture.indexed) {
                const std::size_t start = FrameStartChecked(doc, k - 1);
                const auto width = static_cast<std::size_t>(std::max(doc.header.width, 0));
                const std::int32_t rows = std::min(std::max(doc.header.height, 0), picture.height);
                const std::size_t cols = std::min(width, static_cast<std::size_t>(picture.width));
                for (std::int32_t y = 0; y < rows && cols > 0; ++y) {
                    std::memcpy(doc.frames.bytes.data() + start + static_cast<std::size_t>(y) * width,
                                picture.Row(y).data(), cols);
                }
            }
            if (!doc.paletteValid) {
                if (!picture.indexed || picture.paletteEntries != 256) {
                    messages.Show("Get BMP color palette failed !!!");
                } else {
                    doc.palette = picture.palette;
                    doc.paletteValid = true;
                }
            }
        }
    } catch (...) {
        finish();  // what was imported before the error stays, in a document of the full size
        throw;
    }
    finish();
    return static_cast<std::int32_t>(members.size());
}

}  // namespace zra
