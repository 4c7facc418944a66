// Two PNG files of one size compared as a person would: prints the structural similarity of their grey
// images and their mean colour difference (CIE ΔE 1976), tab-separated. bench/flame_look.py calls it.
//   compare_png A.png B.png
#include "picture/imagecompare.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: compare_png A.png B.png\n");
        return 2;
    }
    const auto a = qm::test::loadPng(argv[1]);
    const auto b = qm::test::loadPng(argv[2]);
    if (!a || !b) {
        std::fprintf(stderr, "%s, not a readable PNG\n", a ? argv[2] : argv[1]);
        return 1;
    }
    if (a->width != b->width || a->height != b->height) {
        std::fprintf(stderr, "the pictures differ in size: %dx%d and %dx%d\n", a->width, a->height, b->width,
                     b->height);
        return 1;
    }
    std::printf("%.4f\t%.3f\n", qm::test::greySsim(*a, *b), qm::test::meanDeltaE(*a, *b));
    return 0;
}
