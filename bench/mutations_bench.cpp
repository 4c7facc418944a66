// The Mutations window's work for one round, on one thread: nine mutants made and judged, each drawn
// at full quality and reduced to its preview's size, as the window's worker does it. The target is
// 200 ms for the nine on one core; the counter "cpu of 200 ms" gives the round's processor time on its
// thread as a share of it (below 1: met), "wall of 200 ms" the elapsed time, which on a shared machine
// also counts the time other processes held the core. The parts apart: the mutants alone, the drawing
// alone.

#include "app/mutantpreview.h"
#include "app/mutationswindow.h"
#include "document/document.h"
#include "editor/mutations.h"
#include "kernels/renderpath.h"
#include "picturefile/picturepng.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

namespace qm {
namespace {

constexpr double kTargetSeconds = 0.2;

// Processor time this thread has run, in seconds.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

SketchState example(const std::string& name) {
    auto file = openFile(QM_EXAMPLES_DIR "/" + name + ".txt");
    if (!file.ok()) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), file.error().sentence().c_str());
        std::exit(1);
    }
    return {file.value()->sketch(0).value().points, SketchMaps()};
}

// One round as the window's worker runs it; returns the previews' sizes to keep them alive.
int round(const SketchState& sketch, std::uint64_t seed) {
    MutantGenerator generator(sketch, seed);
    const QSize side(MutationsWindow::kPreviewSide, MutationsWindow::kPreviewSide);
    int made = 0;
    for (int i = 0; i < MutationsWindow::kPreviews; ++i) {
        const std::optional<Mutant> mutant = generator.next();
        if (!mutant) break;
        const std::optional<Surface> picture = drawMutantPreview(mutant->state, seed + std::uint64_t(i));
        const QImage image =
            surfaceImage(*picture).scaled(side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        benchmark::DoNotOptimize(image.constBits());
        ++made;
    }
    return made;
}

void ninePreviews(benchmark::State& state, const SketchState& sketch) {
    std::uint64_t seed = 1;
    double wall = 0, cpu = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = threadSeconds();
        const int made = round(sketch, seed++);
        cpu += threadSeconds() - cpuStart;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (made != MutationsWindow::kPreviews) state.SkipWithError("fewer than nine mutants");
    }
    state.counters["cpu of 200 ms"] =
        benchmark::Counter(cpu / kTargetSeconds, benchmark::Counter::kAvgIterations);
    state.counters["wall of 200 ms"] =
        benchmark::Counter(wall / kTargetSeconds, benchmark::Counter::kAvgIterations);
}

void nineMutants(benchmark::State& state, const SketchState& sketch) {
    std::uint64_t seed = 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(mutants(sketch, seed++).size());
}

void ninePictures(benchmark::State& state, const SketchState& sketch) {
    const std::vector<Mutant> nine = mutants(sketch, 1);
    for (auto _ : state)
        for (std::size_t i = 0; i < nine.size(); ++i)
            benchmark::DoNotOptimize(drawMutantPreview(nine[i].state, i)->bits());
}

} // namespace
} // namespace qm

int main(int argc, char** argv) {
    using namespace qm;
    benchmark::AddCustomContext("render path", std::string(pathName(fastestPath())));
    for (const char* name : {"sierpinski", "fern", "dragon", "tree", "koch-curve"}) {
        const SketchState sketch = example(name);
        const std::string suffix = std::string("/") + name;
        benchmark::RegisterBenchmark(("NinePreviews" + suffix).c_str(), ninePreviews, sketch)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("NineMutants" + suffix).c_str(), nineMutants, sketch)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("NinePictures" + suffix).c_str(), ninePictures, sketch)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
