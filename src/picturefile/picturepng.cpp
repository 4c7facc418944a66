/*
 * Bridges Pictures and Surfaces to Qt's QImage and to PNG bytes. borrowedImage wraps a picture's
 * bytes without copying, in the QImage format that qtFormat maps to. pictureImage and
 * pictureSurface copy those bytes out, so their results outlive the picture. Encoding writes PNG
 * through QImageWriter into an in-memory buffer and returns an error Result when writing fails.
 */
#include "picturefile/picturepng.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>

#include <algorithm>
#include <cstring>

namespace qm {
namespace {

QImage::Format qtFormat(const Picture& p) {
    switch (p.format) {
    case Picture::Format::Mono:
        return QImage::Format_Mono;
    case Picture::Format::Grey:
        return p.depth == 16 ? QImage::Format_Grayscale16 : QImage::Format_Grayscale8;
    case Picture::Format::Rgb:
        // At 16 bits, Rgb maps to RGBX64, a format with four 16-bit samples where the fourth is
        // unused.
        return p.depth == 16 ? QImage::Format_RGBX64 : QImage::Format_RGB888;
    case Picture::Format::Rgba:
        return p.depth == 16 ? QImage::Format_RGBA64 : QImage::Format_RGBA8888;
    }
    return QImage::Format_Invalid;
}

// The picture's rows, borrowed: valid while `picture` lives unchanged. QImage wants rows 32-bit
// aligned, as bytesPerLine() makes them.
QImage borrowedImage(const Picture& picture) {
    QImage image(picture.bytes.data(), picture.width, picture.height, qsizetype(picture.bytesPerLine()),
                 qtFormat(picture));
    // Index 0 is white and index 1 is black, matching PixelWriter, which sets a bit for ink.
    if (picture.format == Picture::Format::Mono) image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    return image;
}

Result<std::string> encodeImage(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
        return Error::content(
            "The picture could not be encoded as PNG: " + writer.errorString().toStdString() + ".");
    // The buffer grows the QByteArray as the writer writes; its bytes are then copied into the
    // returned string.
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

} // namespace

QImage pictureImage(const Picture& picture) {
    return borrowedImage(picture).copy();
}

QImage surfaceImage(const Surface& surface) {
    // Borrows the surface's pixels like borrowedImage, so the image is valid only while the
    // surface lives.
    return QImage(reinterpret_cast<const uchar*>(surface.bits()), surface.width(), surface.height(),
                  qsizetype(surface.width()) * qsizetype(sizeof(Rgb)), QImage::Format_RGB32);
}

Surface pictureSurface(const Picture& picture) {
    Surface surface(picture.width, picture.height);
    const QImage rgb = borrowedImage(picture).convertToFormat(QImage::Format_RGB32);
    // Rows are copied one at a time because the converted QImage has its own row stride, while the
    // Surface rows are packed width pixels apart.
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(surface.bits() + std::size_t(y) * std::size_t(picture.width), rgb.constScanLine(y),
                    std::size_t(picture.width) * sizeof(Rgb));
    return surface;
}

Result<std::string> encodePng(const Picture& picture) {
    return encodeImage(borrowedImage(picture));
}

Result<std::string> encodePng(const Surface& surface) {
    const QImage image = surfaceImage(surface);
    const Rgb* pixels = surface.bits();
    // Every pixel is scanned; an empty surface counts as two-tone. Threshold conversion maps pure
    // black and white to one bit without adding a dither pattern.
    const bool twoTone =
        std::all_of(pixels, pixels + std::size_t(surface.width()) * std::size_t(surface.height()),
                    [](Rgb c) { return c == kBlack || c == kWhite; });
    return encodeImage(twoTone ? image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither) : image);
}

} // namespace qm
