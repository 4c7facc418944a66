#pragma once
// A rendered picture as PNG: the one encoder quillmere-render and the window's render dialog share, so
// that equal settings and seed give byte-identical files from both.

#include "picture/picture.h"
#include "platform/error.h"

#include <QImage>

#include <string>

namespace qm {

// The picture as a QImage of its own format (Mono: colour 0 white, 1 black), sharing nothing with it.
QImage pictureImage(const Picture& picture);

// The PNG file's bytes: 1 bit a pixel for Mono, else 8 or 16 bits a sample, grey, RGB or RGBA as the
// picture holds them.
Result<std::string> encodePng(const Picture& picture);
// The same for any image (the command line's picture with handles drawn over it).
Result<std::string> encodePng(const QImage& image);

// Encodes and writes with the program's safe writer: an existing file is replaced only once the new
// one is completely written.
Result<void> writePng(const std::string& path, const Picture& picture);

} // namespace qm
