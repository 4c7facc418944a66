/*
 * Reduces pictures and PNG files to one packed layout of three 8-bit samples a pixel, row by row,
 * and measures how far two such images are apart. rgbOf and loadPng produce the layout and savePng
 * writes it back through Qt. greySsim compares the grey levels in Gaussian-weighted windows, and
 * meanDeltaE compares the colours pixel by pixel in CIELAB. Both read the second image with the
 * first image's size, so the two must match. shifted gives a displaced copy whose scores against
 * the original set the scale for the other results.
 */
#include "picture/imagecompare.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>

namespace qm::test {

// Takes the first three samples of each pixel and steps over any others, such as alpha, by
// striding spp samples a pixel.
RgbImage rgbOf(const Picture& picture) {
    RgbImage image;
    image.width = picture.width;
    image.height = picture.height;
    image.rgb.resize(std::size_t(picture.width) * std::size_t(picture.height) * 3);
    const int spp = picture.samplesPerPixel();
    const int bytes = picture.depth / 8;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            for (int c = 0; c < 3; ++c) {
                // The row starts bytesPerLine() bytes apart, so any padding is skipped; within the
                // row, with spp 4 and 2 bytes a sample, x 3 and c 1 give an offset of (12 + 1) · 2
                // = 26.
                const std::uint8_t* sample = picture.bytes.data() + std::size_t(y) * picture.bytesPerLine() +
                                             std::size_t((x * spp + c) * bytes);
                std::uint8_t v = sample[0];
                if (bytes == 2) {
                    std::uint16_t w;
                    // The two bytes are assembled in the machine's own byte order, and the shift
                    // keeps the high byte: 0xABCD becomes 0xAB.
                    std::copy(sample, sample + 2, reinterpret_cast<std::uint8_t*>(&w));
                    v = std::uint8_t(w >> 8);
                }
                image.rgb[(std::size_t(y) * std::size_t(picture.width) + std::size_t(x)) * 3 +
                          std::size_t(c)] = v;
            }
    return image;
}

std::optional<RgbImage> loadPng(const std::string& path) {
    QImage q;
    if (!q.load(QString::fromStdString(path))) return std::nullopt;
    // After conversion each scan line begins with width · 3 bytes of R, G, B. Qt pads scan lines
    // to 32 bits, so rows are copied one at a time rather than as one block.
    q = q.convertToFormat(QImage::Format_RGB888);
    RgbImage image;
    image.width = q.width();
    image.height = q.height();
    image.rgb.resize(std::size_t(q.width()) * std::size_t(q.height()) * 3);
    for (int y = 0; y < q.height(); ++y)
        std::copy(q.constScanLine(y), q.constScanLine(y) + q.width() * 3,
                  image.rgb.begin() + std::ptrdiff_t(y) * q.width() * 3);
    return image;
}

bool savePng(const RgbImage& image, const std::string& path) {
    QImage q(image.width, image.height, QImage::Format_RGB888);
    for (int y = 0; y < image.height; ++y)
        std::copy(image.rgb.begin() + std::ptrdiff_t(y) * image.width * 3,
                  image.rgb.begin() + std::ptrdiff_t(y + 1) * image.width * 3, q.scanLine(y));
    return q.save(QString::fromStdString(path));
}

namespace {

// Luma with the Rec. 601 weights, 0 to 255 as a double.
std::vector<double> grey(const RgbImage& im) {
    std::vector<double> g(std::size_t(im.width) * std::size_t(im.height));
    for (std::size_t i = 0; i < g.size(); ++i)
        g[i] = 0.299 * im.rgb[3 * i] + 0.587 * im.rgb[3 * i + 1] + 0.114 * im.rgb[3 * i + 2];
    return g;
}

// Linearises sRGB, converts to XYZ scaled by the D65 white, and applies the CIELAB cube root, with
// the linear segment below 216/24389.
std::array<double, 3> lab(const std::uint8_t* rgb) {
    double lin[3];
    for (int c = 0; c < 3; ++c) {
        const double v = rgb[c] / 255.0;
        lin[c] = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    }
    const double x = (0.4124 * lin[0] + 0.3576 * lin[1] + 0.1805 * lin[2]) / 0.95047;
    const double y = 0.2126 * lin[0] + 0.7152 * lin[1] + 0.0722 * lin[2];
    const double z = (0.0193 * lin[0] + 0.1192 * lin[1] + 0.9505 * lin[2]) / 1.08883;
    auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    const double fx = f(x), fy = f(y), fz = f(z);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

} // namespace

double greySsim(const RgbImage& a, const RgbImage& b) {
    const int w = a.width, h = a.height;
    const std::vector<double> ga = grey(a), gb = grey(b);
    constexpr int kRadius = 5;
    double kernel[2 * kRadius + 1];
    double sum = 0;
    // The one-dimensional kernel is normalised to sum 1, so the products kernel[dy] · kernel[dx]
    // also sum to 1. That makes ma a weighted mean and saa − ma² a weighted variance.
    for (int i = -kRadius; i <= kRadius; ++i)
        sum += kernel[i + kRadius] = std::exp(-(i * i) / (2 * 1.5 * 1.5));
    for (double& k : kernel)
        k /= sum;
    const double c1 = (0.01 * 255) * (0.01 * 255), c2 = (0.03 * 255) * (0.03 * 255);
    double total = 0;
    int windows = 0;
    // Only windows lying wholly inside the image are scored. An image narrower or shorter than 11
    // pixels has none and scores 1.0.
    for (int y = kRadius; y < h - kRadius; ++y)
        for (int x = kRadius; x < w - kRadius; ++x) {
            double ma = 0, mb = 0, saa = 0, sbb = 0, sab = 0;
            for (int dy = -kRadius; dy <= kRadius; ++dy)
                for (int dx = -kRadius; dx <= kRadius; ++dx) {
                    const double k = kernel[dy + kRadius] * kernel[dx + kRadius];
                    const std::size_t i = std::size_t(y + dy) * std::size_t(w) + std::size_t(x + dx);
                    ma += k * ga[i], mb += k * gb[i];
                    saa += k * ga[i] * ga[i], sbb += k * gb[i] * gb[i], sab += k * ga[i] * gb[i];
                }
            const double va = saa - ma * ma, vb = sbb - mb * mb, cov = sab - ma * mb;
            // Identical windows give va = vb = cov and ma = mb, so each factor is 1. The constants
            // keep flat dark regions from dividing by near zero.
            total += ((2 * ma * mb + c1) * (2 * cov + c2)) / ((ma * ma + mb * mb + c1) * (va + vb + c2));
            ++windows;
        }
    return windows ? total / windows : 1.0;
}

double meanDeltaE(const RgbImage& a, const RgbImage& b) {
    const std::size_t n = std::size_t(a.width) * std::size_t(a.height);
    double total = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // Each pixel's ΔE76 is the Euclidean distance between its two Lab triples.
        const std::array<double, 3> la = lab(&a.rgb[3 * i]), lb = lab(&b.rgb[3 * i]);
        total += std::sqrt((la[0] - lb[0]) * (la[0] - lb[0]) + (la[1] - lb[1]) * (la[1] - lb[1]) +
                           (la[2] - lb[2]) * (la[2] - lb[2]));
    }
    return n ? total / double(n) : 0.0;
}

RgbImage shifted(const RgbImage& image, int dx, int dy) {
    RgbImage out = image;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // Sources are clamped: with dx = 1, x = 0 reads column 0 again and x = 5 reads column
            // 4, so the content moves right and the left edge column repeats.
            const int sx = std::clamp(x - dx, 0, image.width - 1),
                      sy = std::clamp(y - dy, 0, image.height - 1);
            for (int c = 0; c < 3; ++c)
                out.rgb[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 3 + std::size_t(c)] =
                    image.rgb[(std::size_t(sy) * std::size_t(image.width) + std::size_t(sx)) * 3 +
                              std::size_t(c)];
        }
    return out;
}

} // namespace qm::test
