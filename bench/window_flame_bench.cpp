// The window's idle drawing of a flame sketch against the picture renderer's iteration on one thread,
// the same flame and the same number of plotted points, alternated in one run. Prints the points a
// second of each (thread processor time) and their ratio, window / renderer, round by round and as the
// median; the target is at least 0.5.
//
//   window_flame_bench [FLAME_FILE...]   (default: the window tests' flame)

#include "app/idledrawing.h"
#include "document/document.h"
#include "picture/flamehistogram.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

using namespace qm;

namespace {

double threadSeconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

constexpr int kRounds = 7;
constexpr std::uint64_t kUnits = 60; // of 10 000 plotted points, on each side a round

// Points a second of the picture renderer's one thread: units of its iteration into its histogram.
double rendererRate(const flame::Flame& flame, std::uint64_t seed) {
    const picture::FlamePlanOrError made = picture::makeFlamePlan(flame);
    const picture::FlameFrame frame = picture::makeFlameFrame(flame.camera, flame.look, 1);
    picture::FlameHistogram histogram;
    histogram.width = frame.cellsWide;
    histogram.height = frame.cellsHigh;
    histogram.cells.assign(std::size_t(frame.cellsWide) * std::size_t(frame.cellsHigh), {});
    const std::uint64_t units = std::min(kUnits, picture::flameUnitCount(frame));
    const double start = threadSeconds();
    picture::runFlameUnits(made.plan, frame, seed, 0, units, histogram);
    return double(units * picture::kSamplesPerUnit) / (threadSeconds() - start);
}

// Points a second of the window's idle drawing, as the idle handler runs it, on the 321 × 320 surface.
double windowRate(const flame::Flame& flame, std::uint64_t seed) {
    Surface surface(kSurfaceWidth, kSurfaceHeight);
    const double start = threadSeconds();
    FlameDots dots(flame, surface.width(), surface.height(), seed); // made again at every change
    dots.run(surface, kUnits);
    return double(kUnits * FlameDots::kFlameStepsPerOrbit) / (threadSeconds() - start);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i)
        paths.push_back(argv[i]);
    if (paths.empty()) paths.push_back(QM_TEST_DATA_DIR "/window/variations.flam3");
    std::vector<double> all;
    for (const std::string& path : paths) {
        const auto file = openFile(path);
        if (!file.ok()) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), file.error().sentence().c_str());
            return 1;
        }
        const auto sketch = file.value()->sketch(0);
        if (!sketch.ok() || !sketch.value().flame) {
            std::fprintf(stderr, "%s: not a flame that can be drawn\n", path.c_str());
            return 1;
        }
        const flame::Flame& flame = *sketch.value().flame;
        std::vector<double> ratios;
        for (int round = 0; round < kRounds; ++round) {
            const double renderer = rendererRate(flame, 100 + std::uint64_t(round));
            const double window = windowRate(flame, 200 + std::uint64_t(round));
            ratios.push_back(window / renderer);
            std::printf("%s round %d: renderer %.2f M points/s, window %.2f M points/s, ratio %.3f\n",
                        path.c_str(), round, renderer / 1e6, window / 1e6, window / renderer);
        }
        std::nth_element(ratios.begin(), ratios.begin() + kRounds / 2, ratios.end());
        std::printf("%s: median ratio window / renderer %.3f\n", path.c_str(), ratios[kRounds / 2]);
        all.push_back(ratios[kRounds / 2]);
    }
    return 0;
}
