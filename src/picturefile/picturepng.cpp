#include "picturefile/picturepng.h"

#include "platform/fileio.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>

namespace qm {
namespace {

QImage::Format qtFormat(const Picture& p) {
    switch (p.format) {
    case Picture::Format::Mono:
        return QImage::Format_Mono;
    case Picture::Format::Grey:
        return p.depth == 16 ? QImage::Format_Grayscale16 : QImage::Format_Grayscale8;
    case Picture::Format::Rgb:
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
    if (picture.format == Picture::Format::Mono) image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    return image;
}

} // namespace

QImage pictureImage(const Picture& picture) {
    return borrowedImage(picture).copy();
}

Result<std::string> encodePng(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
        return Error::content(
            "The picture could not be encoded as PNG: " + writer.errorString().toStdString() + ".");
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

Result<std::string> encodePng(const Picture& picture) {
    return encodePng(borrowedImage(picture));
}

Result<void> writePng(const std::string& path, const Picture& picture) {
    const Result<std::string> encoded = encodePng(picture);
    if (!encoded.ok()) return encoded.error();
    return writeFile(path, encoded.value());
}

} // namespace qm
