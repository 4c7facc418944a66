// One timed flame render (processor time) as the renderer does it: iteration, then log density with density
// estimation, filter and tone in one pass; then the last three again as separate stages, for where the time
// goes. Writes the flame as a flam3 file too, so that bench/flame_bench.sh times flam3-render on
// exactly the same flame. With TONE_REPEATS the second half runs that many times more on the same histogram,
// both ways, and the fastest of each is reported, for figures of the second half that do not wait on a new
// iteration; the picture's FNV-1a hash shows whether a change of the second half changed its bytes.
//
//   flame_bench SIZE QUALITY [THREADS] [FLAM3_FILE|-] [TONE_REPEATS]

#include "picture/flam3bridge.h"
#include "picture/flamefilters.h"
#include "picture/flamehistogram.h"
#include "picture/flametone.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <numbers>
#include <string>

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
        std::fprintf(stderr, "usage: flame_bench SIZE QUALITY [THREADS] [FLAM3_FILE|-] [TONE_REPEATS]\n");
        return 2;
    }
    const int size = std::atoi(argv[1]);
    const double quality = std::atof(argv[2]);
    const int threads = argc > 3 ? std::atoi(argv[3]) : 1;
    const flame::Flame f = benchFlame(size, quality);
    if (argc > 4 && std::string(argv[4]) != "-") std::ofstream(argv[4]) << test::flam3Xml(f);
    const int toneRepeats = argc > 5 ? std::atoi(argv[5]) : 0;

    const double start = now();
    const picture::SpatialFilter filter = *picture::makeSpatialFilter(f.look.filterShape, f.look.filter, 1);
    const picture::DensityKernels de = picture::makeDensityKernels(9, 0, 0.4, 1).kernels;
    const picture::FlamePlan plan = picture::makeFlamePlan(f).plan;
    const picture::FlameFrame frame = picture::makeFlameFrame(f.camera, f.look, filter.width);
    auto histogram = picture::iterateFlame(plan, frame, 1, threads, nullptr);
    const double iterate = now() - start;
    const picture::LogDensityScale scale = picture::logDensityScale(frame, f.look);
    const picture::ToneSettings settings = picture::toneSettingsOf(f.look, false, 8);
    // The renderer's way: the four steps in one pass.
    const double passStart = now();
    const Picture picture = picture::toneHistogram(*histogram, de, scale, frame, filter, settings, threads);
    const double pass = now() - passStart;
    const double total = now() - start;
    // The stages apart, for where the time goes; the same picture.
    double density = 1e30, tone = 1e30, fastestPass = pass;
    for (int r = 0; r <= toneRepeats; ++r) {
        const double t0 = now();
        picture::FlameAccumulator acc = picture::logDensity(*histogram, de, scale, 1, threads);
        const double t1 = now();
        const Picture p = picture::toneFlame(acc, frame, filter, settings, threads);
        const double t2 = now();
        density = std::min(density, t1 - t0);
        tone = std::min(tone, t2 - t1);
        if (p.bytes != picture.bytes) std::printf("the stages apart drew another picture\n");
        if (r == toneRepeats) break;
        const double t3 = now();
        const Picture again = picture::toneHistogram(*histogram, de, scale, frame, filter, settings, threads);
        fastestPass = std::min(fastestPass, now() - t3);
        if (again.bytes != picture.bytes) std::printf("repeat %d drew another picture\n", r);
    }
    std::uint64_t hash = 14695981039346656037ull;
    for (std::uint8_t byte : picture.bytes)
        hash = (hash ^ byte) * 1099511628211ull;
    std::printf("picture hash %016llx\n", static_cast<unsigned long long>(hash));
    if (toneRepeats > 0)
        std::printf("fastest of %d: one pass %.4f s; apart: density %.4f s, filter+tone %.4f s\n",
                    toneRepeats + 1, fastestPass, density, tone);
    std::printf(
        "size %d quality %g threads %d samples %llu: iterate %.3f s (%.1f ns a sample), density+filter+tone "
        "%.3f s in one pass (apart: density %.3f s, filter+tone %.3f s), total %.3f s, tone share %.1f %%\n",
        size, quality, threads, static_cast<unsigned long long>(frame.samples), iterate,
        iterate * 1e9 / double(frame.samples), pass, density, tone, total, 100 * pass / total);
    return picture.bytes.empty() ? 1 : 0;
}
