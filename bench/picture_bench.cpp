// One render of the picture renderer, timed: the figures of one row of bench/picture_bench.sh.
//
//   picture_bench MODE SCALE THREADS BATCHES [SUPERSAMPLE [PARAMS]]
//
// Renders PARAMS (default: the Sierpinski example) at SCALE · 321 × SCALE · 320 and prints, on one line,
// key=value figures: the hits (plotted points, 950 a batch) and steps per second of wall-clock time and
// of processor time over the render alone (picture made, not encoded), and the process's peak resident
// memory. Run one render a process, so that the peak is this render's.
#include "cli/renderjob.h"
#include "document/document.h"
#include "kernels/renderpath.h"
#include "picture/pictureplan.h"
#include "picture/picturerenderer.h"
#include "picture/picturewalk.h"

#include <sys/resource.h>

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

int main(int argc, char* argv[]) {
    if (argc < 5) {
        std::fprintf(
            stderr,
            "usage: picture_bench dots|density|colour SCALE THREADS BATCHES [SUPERSAMPLE [PARAMS]]\n");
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
    const std::string params = argc > 6 ? argv[6] : QM_EXAMPLES_DIR "/sierpinski.txt";
    const auto opened = qm::openFile(params);
    if (!opened.ok()) {
        std::fprintf(stderr, "%s\n", opened.error().sentence().c_str());
        return 1;
    }
    const auto sketch = opened.value()->sketch(0);
    if (!sketch.ok()) return 1;
    const qm::PictureScene scene{qm::scaledMaps(sketch.value().points, scale), {}};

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
    const double hits = double(s.batches) * 950, steps = double(s.batches) * 1001;
    const double cells = double(s.width) * s.height * s.supersample * s.supersample;
    // Dots and density (equal weights here) run on the window's kernels; colour on the picture walk.
    const std::string walk = s.mode != qm::PictureMode::Colour ? std::string(qm::pathName(qm::fastestPath()))
                                                               : qm::picture::walkPathName();
    std::printf(
        "mode=%s scale=%d size=%dx%d supersample=%d threads=%d walk=%s batches=%llu wall_s=%.3f cpu_s=%.3f "
        "hits_per_s=%.4g hits_per_cpu_s=%.4g steps_per_s=%.4g steps_per_cpu_s=%.4g peak_mb=%.1f "
        "bytes_per_cell_over_128mb=%.2f\n",
        mode.c_str(), scale, s.width, s.height, s.supersample, s.threads, walk.c_str(),
        static_cast<unsigned long long>(s.batches), wall, cpu, hits / wall, hits / cpu, steps / wall,
        steps / cpu, peakKilobytes() / 1024.0, (peakKilobytes() * 1024.0 - 128.0 * 1048576) / cells);
    return 0;
}
