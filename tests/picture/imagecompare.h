#pragma once
// Two pictures compared as a person would: the structural similarity of their grey images (SSIM, Wang
// et al. 2004: an 11 × 11 Gaussian window of σ 1.5, C1 = (0.01·255)², C2 = (0.03·255)², the mean over
// every window that fits) and the mean colour difference CIE ΔE 1976 (sRGB, D65, CIELAB).

#include "picture/picture.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qm::test {

struct RgbImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb; // 3 bytes a pixel, row by row
};

// An 8-bit Rgb or Rgba picture (alpha ignored), or a 16-bit one reduced to its high bytes.
RgbImage rgbOf(const Picture& picture);
// A PNG file as read by Qt, alpha ignored; nothing when it cannot be read.
std::optional<RgbImage> loadPng(const std::string& path);
bool savePng(const RgbImage& image, const std::string& path);

// Mean SSIM of the grey images (0.299 R + 0.587 G + 0.114 B); the pictures must have one size.
double greySsim(const RgbImage& a, const RgbImage& b);
// Mean ΔE76 over the pixels.
double meanDeltaE(const RgbImage& a, const RgbImage& b);
// The image moved by (dx, dy) pixels, the edge repeated: the yardstick of a one-pixel shift.
RgbImage shifted(const RgbImage& image, int dx, int dy);

} // namespace qm::test
