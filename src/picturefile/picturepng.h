#pragma once
// Pictures and surfaces as PNG: the one encoder quillmere-render and the window share, so that equal
// settings and seed give byte-identical files from both; and the one place a surface is seen as a QImage.

#include "picture/picture.h"
#include "platform/error.h"
#include "platform/surface.h"

#include <QImage>

#include <string>

namespace qm {

// The picture as a QImage of its own format (Mono: colour 0 white, 1 black), sharing nothing with it.
QImage pictureImage(const Picture& picture);

// The picture's pixels as a surface shows them: RGB, any alpha dropped.
Surface pictureSurface(const Picture& picture);
// The surface's pixels as a QImage of Format_RGB32, borrowed: valid while `surface` lives unchanged.
QImage surfaceImage(const Surface& surface);

// The PNG file's bytes: 1 bit a pixel for Mono, else 8 or 16 bits a sample, grey, RGB or RGBA as the
// picture holds them.
Result<std::string> encodePng(const Picture& picture);
// The surface as PNG: 1 bit a pixel when it holds only black and white (as a dots picture is), else
// 8-bit RGB.
Result<std::string> encodePng(const Surface& surface);

} // namespace qm
