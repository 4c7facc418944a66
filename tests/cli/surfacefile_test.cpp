// A picture with its handles, as --handles writes it: the handles drawn onto a surface without an editor
// are the editor's own, the picture becomes a surface pixel for pixel, and a surface encodes as PNG in
// one bit a pixel while it holds only black and white.
#include "editor/editor.h"
#include "picturefile/picturepng.h"
#include "surface_art.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace qm {
namespace {

bool samePixels(const Surface& a, const Surface& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::equal(a.bits(), a.bits() + std::size_t(a.width()) * std::size_t(a.height()), b.bits());
}

// A surface with something under the handles: black stripes on white.
Surface striped(int width, int height) {
    Surface s(width, height);
    for (int y = 0; y < height; y += 3)
        for (int x = 0; x < width; ++x)
            s.setPixel(x, y, kBlack);
    return s;
}

TEST(HandleDrawing, DrawsWhatTheEditorDrawsForItsTable) {
    const struct {
        const char* name;
        int width, height;
        std::vector<Point> points;
    } cases[] = {
        {"DefaultTriangles",
         kSurfaceWidth,
         kSurfaceHeight,
         {Editor::kDefaultPoints, Editor::kDefaultPoints + 6}},
        {"PartlyOffTheSurface", 40, 30, {{-3, 5}, {38, 28}, {60, -20}}},
        {"FarOffAt32Bits", 40, 30, {{INT32_MAX, 0}, {10, 10}, {0, INT32_MIN}}},
        {"ScaledSurface", 2 * kSurfaceWidth, 2 * kSurfaceHeight, {{276, 632}, {130, 424}, {568, 272}}},
        {"NoTriangles", 20, 20, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Editor editor(c.width, c.height);
        editor.image() = striped(c.width, c.height);
        editor.replaceTable(c.points);
        Surface drawn = striped(c.width, c.height);
        drawHandles(drawn, c.points);
        EXPECT_TRUE(samePixels(drawn, editor.image()));
        if (!c.points.empty()) {
            EXPECT_FALSE(samePixels(drawn, striped(c.width, c.height)));
        }
    }
}

// Decodes PNG bytes, failing the test when they are not a PNG.
QImage decoded(const Result<std::string>& png) {
    EXPECT_TRUE(png.ok());
    if (!png.ok()) return {};
    const QImage image =
        QImage::fromData(reinterpret_cast<const uchar*>(png.value().data()), int(png.value().size()), "PNG");
    EXPECT_FALSE(image.isNull());
    return image;
}

TEST(SurfacePng, TwoTonesTakeOneBitAPixelAndColoursEightBitRgb) {
    Surface surface(5, 3);
    surface.setPixel(1, 1, kBlack);
    const QImage mono = decoded(encodePng(surface));
    EXPECT_EQ(mono.depth(), 1);
    surface.setPixel(4, 2, kLime);
    const QImage colour = decoded(encodePng(surface));
    EXPECT_EQ(colour.depth(), 32);
    EXPECT_FALSE(colour.hasAlphaChannel());
    for (const QImage* image : {&mono, &colour}) {
        ASSERT_EQ(image->size(), QSize(5, 3));
        EXPECT_EQ(image->pixel(1, 1), kBlack);
        EXPECT_EQ(image->pixel(0, 0), kWhite);
    }
    EXPECT_EQ(colour.pixel(4, 2), kLime);
}

TEST(SurfacePng, SurfaceImageBorrowsThePixels) {
    Surface surface(4, 2);
    const QImage image = surfaceImage(surface);
    surface.setPixel(3, 1, kLime); // seen through the borrowed image
    EXPECT_EQ(image.pixel(3, 1), kLime);
    EXPECT_EQ(image.constBits(), reinterpret_cast<const uchar*>(surface.bits()));
}

TEST(PictureSurface, KeepsEachPixelsColourAndDropsTheAlpha) {
    Picture mono{9, 2, Picture::Format::Mono, 1, {}};
    mono.bytes.assign(mono.bytesPerLine() * 2, 0);
    mono.bytes[0] = 0x80;                       // (0, 0): the first bit of the first row
    mono.bytes[mono.bytesPerLine() + 1] = 0x80; // (8, 1): the first bit of the second byte
    const Surface fromMono = pictureSurface(mono);
    EXPECT_EQ(testing::art(fromMono), (std::vector<std::string>{"#........", "........#"}));

    Picture rgba{2, 1, Picture::Format::Rgba, 8, {}};
    rgba.bytes = {10, 20, 30, 0, 40, 50, 60, 255};
    const Surface fromRgba = pictureSurface(rgba);
    EXPECT_EQ(fromRgba.pixel(1, 0), rgb(40, 50, 60));
    EXPECT_EQ(fromRgba.pixel(0, 0) | 0xFF000000u, fromRgba.pixel(0, 0)); // opaque, whatever its colour
}

} // namespace
} // namespace qm
