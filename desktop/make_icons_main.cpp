// zra-make-icons OUTDIR: the program icon as PNG files OUTDIR/<n>x<n>/apps/zra-reader.png for the
// hicolor theme. The sizes are whole multiples of the 16 and 32 pixel drawings, each pixel a
// square of pixels, so they stay as sharp as the drawings.
#include <cstdio>
#include <string>

#include <QDir>
#include <QImage>

#include "resources/pictures.h"

namespace {

QImage Enlarged(const zra::Picture& picture, int factor) {
    QImage image(picture.width * factor, picture.height * factor, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, picture.pixels[std::size_t((y / factor) * picture.width + x / factor)]);
        }
    }
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zra-make-icons OUTDIR\n");
        return 2;
    }
    const zra::Picture small = zra::ProgramIconSmall();
    const zra::Picture large = zra::ProgramIcon();
    struct Size {
        int pixels;
        const zra::Picture* picture;
        int factor;
    };
    for (const Size& s : {Size{16, &small, 1}, Size{32, &large, 1}, Size{48, &small, 3}, Size{64, &large, 2},
                          Size{128, &large, 4}, Size{256, &large, 8}}) {
        const QString folder = QString("%1/%2x%2/apps").arg(argv[1]).arg(s.pixels);
        if (!QDir().mkpath(folder) || !Enlarged(*s.picture, s.factor).save(folder + "/zra-reader.png")) {
            std::fprintf(stderr, "zra-make-icons: cannot write %s\n", folder.toLocal8Bit().constData());
            return 1;
        }
    }
    return 0;
}
