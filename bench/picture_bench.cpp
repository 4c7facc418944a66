// One render of the picture renderer, timed: the figures of one row of bench/picture_bench.sh.
//
//   picture_bench MODE SCALE THREADS BATCHES [SUPERSAMPLE [PARAMS [WEIGHTS]]]
//   picture_bench cancel SCALE THREADS SUPERSAMPLE
//   picture_bench lengths
//
// Renders PARAMS (default: the Sierpinski example) at SCALE · 321 × SCALE · 320 and prints, on one line,
// key=value figures: the hits (plotted points, kBatchPlots a batch) and steps per second of wall-clock
// time and of processor time over the render alone (picture made, not encoded), and the process's peak
// resident memory. WEIGHTS "weighted" gives the maps the weights 1, 2, 3, ... (the alias table's
// choice). Run one render a process, so that the peak is this render's.
//
// "cancel" starts a colour render and cancels it at its first progress report, while its canvas is
// being cleared, and prints how long the render took to return after the cancel and the peak memory.
// "lengths" prints the batch's lengths, for the script.
#include "cli/renderjob.h"
#include "document/document.h"
#include "kernels/batchlength.h"
#include "kernels/renderpath.h"
#include "picture/pictureplan.h"
#include "picture/picturerenderer.h"

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

double processorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

const char* streamsName(qm::RenderRoute::Streams s) {
    switch (s) {
    case qm::RenderRoute::Streams::None:
        return "none";
    case qm::RenderRoute::Streams::Window:
        return "window";
    case qm::RenderRoute::Streams::DensityUnits:
        return "density-units";
    case qm::RenderRoute::Streams::StreamGroups:
        return "stream-groups";
    }
    return "?";
}

// A colour render cancelled while its canvas is cleared: the milliseconds from the cancel to the
// render's return.
int measureCancel(int scale, int threads, int supersample) {
    qm::PictureSettings s;
    s.mode = qm::PictureMode::Colour;
    s.width = 321 * scale;
    s.height = 320 * scale;
    s.threads = threads;
    s.supersample = supersample;
    s.batches = 1000000;
    s.seed = 1;
    const qm::PictureScene scene{qm::scaledMaps(std::vector<qm::Point>{{160, 0}, {0, 0}, {0, 160}}, scale),
                                 {}};
    qm::RenderControl control;
    std::chrono::steady_clock::time_point cancelledAt;
    qm::RenderProgress atCancel;
    const auto picture = qm::renderPicture(scene, s, control, [&](qm::RenderProgress p) {
        if (control.cancelled()) return;
        atCancel = p;
        cancelledAt = std::chrono::steady_clock::now();
        control.cancel();
    });
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - cancelledAt).count();
    std::printf("mode=cancel scale=%d supersample=%d threads=%d cancelled=%d while_clearing=%d "
                "cleared_fraction=%.3f return_ms=%.1f peak_mb=%.1f\n",
                scale, supersample, threads, picture.ok() ? 0 : 1,
                atCancel.batchesDone < control.clearingWork() ? 1 : 0,
                control.clearingWork() ? double(atCancel.batchesDone) / double(control.clearingWork()) : 0.0,
                ms, peakKilobytes() / 1024.0);
    return 0;
}

int main(int argc, char* argv[]) {
    if (argc == 2 && std::string(argv[1]) == "lengths") {
        std::printf("steps=%d warmup=%d plotted=%d\n", qm::kBatchSteps, qm::kWarmupSteps, qm::kBatchPlots);
        return 0;
    }
    if (argc == 5 && std::string(argv[1]) == "cancel")
        return measureCancel(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    if (argc < 5) {
        std::fprintf(stderr,
                     "usage: picture_bench dots|density|colour SCALE THREADS BATCHES [SUPERSAMPLE [PARAMS "
                     "[weighted]]]\n       picture_bench cancel SCALE THREADS SUPERSAMPLE\n       "
                     "picture_bench lengths\n");
        return 2;
    }
    const std::string mode = argv[1];
    const int scale = std::atoi(argv[2]);
    qm::PictureSettings s;
    s.mode = mode == "dots"      ? qm::PictureMode::Dots
             : mode == "density" ? qm::PictureMode::Density
                                 : qm::PictureMode::Colour;
    s.width = 321 * scale;
    s.height = 320 * scale;
    s.threads = std::atoi(argv[3]);
    s.batches = std::strtoull(argv[4], nullptr, 10);
    s.supersample = argc > 5 ? std::atoi(argv[5]) : 1;
    s.seed = 1;
    const std::string params =
        argc > 6 && std::string(argv[6]) != "-" ? argv[6] : QM_EXAMPLES_DIR "/sierpinski.txt";
    const bool weighted = argc > 7 && std::string(argv[7]) == "weighted";
    const auto opened = qm::openFile(params);
    if (!opened.ok()) {
        std::fprintf(stderr, "%s\n", opened.error().sentence().c_str());
        return 1;
    }
    const auto sketch = opened.value()->sketch(0);
    if (!sketch.ok()) return 1;
    qm::PictureScene scene{qm::scaledMaps(sketch.value().points, scale), {}};
    if (weighted)
        for (std::size_t m = 0; m < scene.maps.size(); ++m)
            scene.weights.push_back(double(m + 1));

    qm::RenderControl control;
    const double cpu0 = processorSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    const auto picture = qm::renderPicture(scene, s, control);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double cpu = processorSeconds() - cpu0;
    if (!picture.ok()) {
        std::fprintf(stderr, "%s\n", picture.error().sentence().c_str());
        return 1;
    }
    const double hits = double(s.batches) * qm::kBatchPlots, steps = double(s.batches) * qm::kBatchSteps;
    const double cells = double(s.width) * s.height * s.supersample * s.supersample;
    const qm::RenderRoute& route = control.route();
    const std::string walk = std::string(qm::pathName(route.path)) + "/" + streamsName(route.streams) +
                             (route.weighted ? "/weighted" : "");
    std::printf(
        "mode=%s scale=%d size=%dx%d supersample=%d threads=%d walk=%s batches=%llu wall_s=%.3f cpu_s=%.3f "
        "hits_per_s=%.4g hits_per_cpu_s=%.4g steps_per_s=%.4g steps_per_cpu_s=%.4g peak_mb=%.1f "
        "bytes_per_cell_over_128mb=%.2f\n",
        mode.c_str(), scale, s.width, s.height, s.supersample, s.threads, walk.c_str(),
        static_cast<unsigned long long>(s.batches), wall, cpu, hits / wall, hits / cpu, steps / wall,
        steps / cpu, peakKilobytes() / 1024.0, (peakKilobytes() * 1024.0 - 128.0 * 1048576) / cells);
    return 0;
}
