/*
 * Moves picture pieces between the system clipboard and the program's bitmaps. Putting a piece
 * stores it three ways: as an indexed PNG with its colour table, as a colour image, and as its
 * place, the text "left,top" under kPiecePlaceFormat. Taking a picture reads the PNG first and
 * falls back to the clipboard's image. An 8-bit result becomes indices with a palette; anything
 * else becomes colours with a transparency mask.
 */
#include "qt/clipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QMimeData>

#include <cstring>

namespace zra {

namespace {

constexpr const char* kPngFormat = "image/png";

// Palette entries hold red in the low byte, then green, then blue. Index 0 gets alpha 0 so it
// pastes as transparent, and every other entry is opaque.
QByteArray IndexedPng(const Bitmap8& indexed) {
    QImage image(indexed.width(), indexed.height(), QImage::Format_Indexed8);
    BitmapPalette palette{};
    indexed.GetPalette(palette);
    QList<QRgb> table;
    for (std::size_t k = 0; k < palette.size(); ++k) {
        const std::uint32_t c = palette[k];
        table.push_back(qRgba(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                              static_cast<int>((c >> 16) & 0xFF), k == 0 ? 0 : 255));
    }
    image.setColorTable(table);
    // Rows are copied one at a time, width bytes each, because a Qt scan line is padded to a
    // multiple of four bytes.
    for (std::int32_t y = 0; y < indexed.height(); ++y) {
        std::memcpy(image.scanLine(y), indexed.row(y).data(), static_cast<std::size_t>(indexed.width()));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Palette slots past the image's colour table stay zero, a table longer than 256 entries is cut to
// 256, and the table's alpha is dropped.
ClipboardPicture FromIndexed(const QImage& image) {
    ClipboardPicture out;
    out.indexed = true;
    out.indices = Bitmap8(image.width(), image.height());
    BitmapPalette palette{};
    const QList<QRgb> table = image.colorTable();
    for (qsizetype k = 0; k < table.size() && k < 256; ++k) {
        const QRgb c = table[k];
        palette[static_cast<std::size_t>(k)] = static_cast<std::uint32_t>(qRed(c)) |
                                               (static_cast<std::uint32_t>(qGreen(c)) << 8) |
                                               (static_cast<std::uint32_t>(qBlue(c)) << 16);
    }
    out.indices.SetPalette(palette);
    for (std::int32_t y = 0; y < image.height(); ++y) {
        std::memcpy(out.indices.row(y).data(), image.constScanLine(y), static_cast<std::size_t>(image.width()));
    }
    return out;
}

ClipboardPicture FromColours(const QImage& source) {
    // Converting to ARGB32 lets each pixel be read as one QRgb, whatever format the clipboard
    // gave.
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    ClipboardPicture out;
    out.colours.SetSize(image.width(), image.height());
    std::vector<std::uint8_t> transparent(static_cast<std::size_t>(image.width()) *
                                          static_cast<std::size_t>(image.height()));
    bool any = false;
    for (std::int32_t y = 0; y < image.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        std::uint8_t* row = out.colours.row(y).data();
        for (std::int32_t x = 0; x < image.width(); ++x) {
            // Pixels are stored as blue, green, red: three bytes a pixel.
            row[3 * x] = static_cast<std::uint8_t>(qBlue(in[x]));
            row[3 * x + 1] = static_cast<std::uint8_t>(qGreen(in[x]));
            row[3 * x + 2] = static_cast<std::uint8_t>(qRed(in[x]));
            // Only alpha 0 counts as transparent; partly transparent pixels keep their colour.
            const bool clear = qAlpha(in[x]) == 0;
            transparent[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width()) +
                        static_cast<std::size_t>(x)] = clear;
            any = any || clear;
        }
    }
    // The mask is left empty when no pixel is clear.
    if (any) out.transparent = std::move(transparent);
    return out;
}

}  // namespace

void PutPieceOnClipboard(QClipboard& clipboard, const Bitmap8& indexed, const Bitmap24& colours, std::int32_t left,
                         std::int32_t top) {
    // setMimeData takes ownership of data, so it is not deleted here.
    auto* data = new QMimeData;
    data->setData(kPngFormat, IndexedPng(indexed));
    // Wraps the colour bitmap's rows in place, stride included; the conversion makes the copy that
    // the clipboard keeps.
    const QImage picture(colours.data(), colours.width(), colours.height(), static_cast<qsizetype>(colours.stride()),
                         QImage::Format_BGR888);
    data->setImageData(picture.convertToFormat(QImage::Format_RGB32));
    data->setData(kPiecePlaceFormat, QByteArray::number(left) + "," + QByteArray::number(top));
    clipboard.setMimeData(data);
}

std::optional<ClipboardPicture> TakePictureFromClipboard(const QClipboard& clipboard) {
    const QMimeData* data = clipboard.mimeData();
    if (data == nullptr) return std::nullopt;
    QImage image;
    if (data->hasFormat(kPngFormat)) image.loadFromData(data->data(kPngFormat), "PNG");
    if (image.isNull() && data->hasImage()) image = qvariant_cast<QImage>(data->imageData());
    if (image.isNull()) return std::nullopt;
    // One-bit images are widened to 8 bits so they are read as indices too.
    if (image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB) {
        image = image.convertToFormat(QImage::Format_Indexed8);
    }
    ClipboardPicture out = image.format() == QImage::Format_Indexed8 ? FromIndexed(image) : FromColours(image);
    // A missing format gives empty data, which splits into a single part and leaves the place
    // unknown.
    const QList<QByteArray> place = data->data(kPiecePlaceFormat).split(',');
    bool leftOk = false;
    bool topOk = false;
    if (place.size() == 2) {
        out.left = place[0].toInt(&leftOk);
        out.top = place[1].toInt(&topOk);
    }
    out.placeKnown = leftOk && topOk;
    // Example: "12,x" parses left as 12 but top fails, so both are reset to 0.
    if (!out.placeKnown) out.left = out.top = 0;
    return out;
}

}  // namespace zra
