// Steps per second of the chaos game's batches, for every render path this processor supports and
// several map sets. Each iteration runs as many batches as one call of the window's idle handler.

#include "kernels/chaosgame.h"
#include "mapsets.h"

#include <benchmark/benchmark.h>

#include <string>

namespace qm {
namespace {

constexpr std::uint64_t kBatchesPerIteration = 4 * ChaosGame::kStreams;

void runBatches(benchmark::State& state, RenderPath path, const mapsets::MapSet& set) {
    ChaosGame game(0xBE7Cu);
    game.setPath(path);
    Surface surface(kSurfaceWidth, kSurfaceHeight);
    std::uint64_t steps = 0;
    for (auto _ : state) {
        steps += game.run(set.maps, surface, kBatchesPerIteration);
        benchmark::DoNotOptimize(surface.bits());
    }
    state.counters["steps/s"] = benchmark::Counter(double(steps), benchmark::Counter::kIsRate);
    state.SetLabel(std::string(pathName(path)));
}

} // namespace
} // namespace qm

int main(int argc, char** argv) {
    using namespace qm;
    benchmark::AddCustomContext("fastest render path", std::string(pathName(fastestPath())));
    const std::vector<mapsets::MapSet> sets = mapsets::windowSets();
    for (RenderPath path : allPaths()) {
        if (!pathSupported(path)) continue;
        for (const mapsets::MapSet& set : sets) {
            const std::string name = "ChaosGame/" + std::string(pathName(path)) + "/" + set.name;
            benchmark::RegisterBenchmark(name.c_str(), runBatches, path, set)->Unit(benchmark::kMicrosecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
