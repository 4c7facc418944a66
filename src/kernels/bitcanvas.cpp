/*
 * Out-of-line constructor for the dots canvas's bit storage.
 */
#include "kernels/bitcanvas.h"

namespace qm::picture {

// Sizes storage to whole 64-bit words: a 100 × 1 canvas takes two.
BitCanvas::BitCanvas(std::uint32_t width, std::uint32_t height)
    : width_(width), height_(height), words_(bytesFor(width, height) / 8, 0) {}

} // namespace qm::picture
