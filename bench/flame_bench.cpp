// One timed flame render (processor time), its stages apart: iteration, log density with density estimation,
// filter and tone. Writes the flame as a flam3 file too, so that bench/flame_bench.sh times flam3-render on
// exactly the same flame.
//
//   flame_bench SIZE QUALITY [THREADS] [FLAM3_FILE]

#include "picture/flam3bridge.h"
#include "picture/flamefilters.h"
#include "picture/flamehistogram.h"
#include "picture/flametone.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <numbers>

using namespace qm;

namespace {

flame::Xform xform(flame::Affine pre, double weight, double color) {
    flame::Xform x;
    x.pre = pre;
    x.variations = {flame::makeTerm(flame::VariationId::Linear, 1)};
    x.weight = weight;
    x.color = color;
    return x;
}

// The tests' flame: Sierpinski's triangle, one map bent by a spherical term.
flame::Flame benchFlame(int size, double quality) {
    flame::Flame f;
    f.camera.width = f.camera.height = size;
    f.camera.scale = 80.0 * size / 200;
    f.camera.centerX = 0.05;
    f.camera.centerY = 0.1;
    f.look.quality = quality;
    f.look.estimatorRadius = 9;
    f.xforms.push_back(xform({0.5, 0, -0.5, 0, 0.5, -0.4}, 1, 0));
    f.xforms.push_back(xform({0.5, 0, 0.5, 0, 0.5, -0.4}, 1, 0.5));
    flame::Xform top = xform({0.5, 0.1, 0, -0.1, 0.5, 0.5}, 0.7, 1);
    top.variations.push_back(flame::makeTerm(flame::VariationId::Spherical, 0.25));
    f.xforms.push_back(top);
    for (int i = 0; i < 256; ++i) {
        const double t = i / 255.0;
        f.palette[std::size_t(i)] = {0.5 + 0.5 * std::cos(2 * std::numbers::pi * t),
                                     0.5 + 0.5 * std::cos(2 * std::numbers::pi * (t - 1.0 / 3)),
                                     0.5 + 0.5 * std::cos(2 * std::numbers::pi * (t - 2.0 / 3))};
    }
    return f;
}

// Processor time of the process: on a machine shared with other work, one thread's render is judged
// by the time it ran, not by the time it waited.
double now() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: flame_bench SIZE QUALITY [THREADS] [FLAM3_FILE]\n");
        return 2;
    }
    const int size = std::atoi(argv[1]);
    const double quality = std::atof(argv[2]);
    const int threads = argc > 3 ? std::atoi(argv[3]) : 1;
    const flame::Flame f = benchFlame(size, quality);
    if (argc > 4) std::ofstream(argv[4]) << test::flam3Xml(f);

    const double start = now();
    const picture::SpatialFilter filter = *picture::makeSpatialFilter(f.look.filterShape, f.look.filter, 1);
    const picture::DensityKernels de = picture::makeDensityKernels(9, 0, 0.4, 1).kernels;
    const picture::FlamePlan plan = picture::makeFlamePlan(f).plan;
    const picture::FlameFrame frame = picture::makeFlameFrame(f.camera, f.look, filter.width);
    auto histogram = picture::iterateFlame(plan, frame, 1, threads, nullptr);
    const double iterate = now() - start;
    const double toneStart = now();
    picture::FlameAccumulator acc =
        picture::logDensity(*histogram, de, picture::logDensityScale(frame, f.look), 1, threads);
    const double density = now() - toneStart;
    const double filterStart = now();
    const Picture picture =
        picture::toneFlame(acc, frame, filter, picture::toneSettingsOf(f.look, false, 8), threads);
    const double tone = now() - filterStart;
    const double total = now() - start;
    std::printf(
        "size %d quality %g threads %d samples %llu: iterate %.3f s (%.1f ns a sample), density %.3f s, "
        "filter+tone %.3f s, total %.3f s, tone share %.1f %%\n",
        size, quality, threads, static_cast<unsigned long long>(frame.samples), iterate,
        iterate * 1e9 / double(frame.samples), density, tone, total, 100 * (density + tone) / total);
    return picture.bytes.empty() ? 1 : 0;
}
