// The exact measure against the chaos game, on one sketch: tone error against a high-quality chaos-game
// reference and run time, one thread, in one run.
//
//   exact_bench SKETCH [--entry NAME] [--file-weights] [--scale K] [--supersample S] [--threads T]
//               [--reference Q] [--qualities Q1,Q2,...] [--size-limit S] [--resolution R] [--mass-floor F]
//               [--corner-floor F] [--overlap-floor F]
//               [--colour] [--exact-only] [--wall] [--pgm PREFIX]
//
// SKETCH is a parameter or IFS file, "random30" (30 random overlapping maps, a fixed seed) or "isometry"
// (Sierpinski's maps and a quarter turn about the middle, equally likely). Prints one
// line a picture: method, quality, seconds, mean tone error against the reference (mean over pixels of
// |level - reference level| / 255 of density on white), and for the exact picture its report. With
// --exact-only no chaos game is played (for posters: time and peak memory only). Times are processor
// seconds of the whole process (every thread), or with --wall seconds of the wall clock. --pgm writes the
// exact and reference pictures as PREFIX-exact.pgm and PREFIX-reference.pgm. --colour draws colour
// pictures instead of density (the tone errors then compare their first channel). The exact line's
// picture_hash (FNV-1a of the picture's bytes) tells whether two builds drew the same picture.
#include "document/document.h"
#include "picture/exactmeasure.h"
#include "picture/pictureplan.h"
#include "picture/picturerenderer.h"
#include "platform/random.h"

#include <sys/resource.h>
#include <time.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double meanToneError(const qm::Picture& a, const qm::Picture& b) {
    double sum = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const std::size_t i = std::size_t(y) * a.bytesPerLine() + std::size_t(x);
            sum += std::abs(int(a.bytes[i]) - int(b.bytes[i]));
        }
    return sum / 255.0 / (double(a.width) * a.height);
}

// Mean of (level of b - level of a) / 255: positive when a is darker on white.
double meanToneShift(const qm::Picture& a, const qm::Picture& b) {
    double sum = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const std::size_t i = std::size_t(y) * a.bytesPerLine() + std::size_t(x);
            sum += int(b.bytes[i]) - int(a.bytes[i]);
        }
    return sum / 255.0 / (double(a.width) * a.height);
}

// Thirty maps shrinking by 0.3 to 0.55 with random turns, centred anywhere on the middle of the surface:
// their images overlap many times over.
qm::PictureScene randomOverlapping(int scale) {
    qm::Random r(20261215);
    qm::PictureScene scene;
    for (int i = 0; i < 30; ++i) {
        const double s = 0.3 + 0.25 * r.real(), turn = 6.283185307179586 * r.real();
        const double squash = 0.6 + 0.4 * r.real();
        qm::AffineMap m;
        m.a = s * std::cos(turn);
        m.b = -s * squash * std::sin(turn);
        m.c = s * std::sin(turn);
        m.d = s * squash * std::cos(turn);
        const double tx = (40 + 240 * r.real()) * scale, ty = (40 + 240 * r.real()) * scale;
        m.e = tx - m.a * 160.5 * scale - m.b * 160 * scale;
        m.f = ty - m.c * 160.5 * scale - m.d * 160 * scale;
        scene.maps.push_back(m);
    }
    return scene;
}

// Sierpinski's three halvings towards the corners of a triangle around the middle of the surface, and a
// quarter turn about the middle, all four equally likely: a word keeps its size through every turn.
qm::PictureScene quarterTurnIsometry(int scale) {
    qm::PictureScene scene;
    const double cx = 160.5 * scale, cy = 160 * scale, r = 130.0 * scale;
    for (int k = 0; k < 3; ++k) {
        const double t = 6.283185307179586 * k / 3 - 1.5707963267948966;
        const double px = cx + r * std::cos(t), py = cy + r * std::sin(t);
        qm::AffineMap m;
        m.a = 0.5;
        m.d = 0.5;
        m.e = px / 2;
        m.f = py / 2;
        scene.maps.push_back(m);
    }
    qm::AffineMap turn;
    turn.a = 0;
    turn.b = -1;
    turn.c = 1;
    turn.d = 0;
    turn.e = cx + cy;
    turn.f = cy - cx;
    scene.maps.push_back(turn);
    return scene;
}

double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

// Density on white at 8 bits, as a PGM file, to look at where two pictures differ.
void writePgm(const std::string& path, const qm::Picture& p) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    std::fprintf(f, "P5\n%d %d\n255\n", p.width, p.height);
    for (int y = 0; y < p.height; ++y)
        std::fwrite(p.bytes.data() + std::size_t(y) * p.bytesPerLine(), 1, std::size_t(p.width), f);
    std::fclose(f);
}

long peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: exact_bench SKETCH [options]\n");
        return 2;
    }
    std::string sketchPath = argv[1], entry, pgmPrefix;
    bool fileWeights = false, exactOnly = false, wallClock = false, colour = false;
    int scale = 1, supersample = 1, threads = 1;
    double reference = 20000;
    std::vector<double> qualities = {50, 500, 2000};
    qm::ExactLimits limits;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        const auto next = [&] { return i + 1 < argc ? std::string(argv[++i]) : std::string(); };
        if (a == "--entry")
            entry = next();
        else if (a == "--file-weights")
            fileWeights = true;
        else if (a == "--pgm")
            pgmPrefix = next();
        else if (a == "--wall")
            wallClock = true;
        else if (a == "--colour")
            colour = true;
        else if (a == "--exact-only")
            exactOnly = true;
        else if (a == "--scale")
            scale = std::stoi(next());
        else if (a == "--supersample")
            supersample = std::stoi(next());
        else if (a == "--threads")
            threads = std::stoi(next());
        else if (a == "--reference")
            reference = std::stod(next());
        else if (a == "--size-limit")
            limits.sizeLimit = std::stod(next());
        else if (a == "--resolution")
            limits.spreadResolution = std::stod(next());
        else if (a == "--mass-floor")
            limits.massFloor = std::stod(next());
        else if (a == "--corner-floor")
            limits.cornerMassFloor = std::stod(next());
        else if (a == "--overlap-floor")
            limits.overlapMassFloor = std::stod(next());
        else if (a == "--qualities") {
            qualities.clear();
            const std::string list = next();
            for (std::size_t at = 0; at < list.size();) {
                const std::size_t comma = list.find(',', at);
                qualities.push_back(std::stod(list.substr(at, comma - at)));
                at = comma == std::string::npos ? list.size() : comma + 1;
            }
        }
    }
    qm::PictureScene scene;
    if (sketchPath == "random30") {
        scene = randomOverlapping(scale);
    } else if (sketchPath == "isometry") {
        scene = quarterTurnIsometry(scale);
    } else {
        const auto opened = qm::openFile(sketchPath);
        if (!opened.ok()) {
            std::fprintf(stderr, "%s\n", opened.error().sentence().c_str());
            return 1;
        }
        std::size_t index = 0;
        const auto names = opened.value()->entryNames();
        for (std::size_t k = 0; k < names.size(); ++k)
            if (names[k] == entry) index = k;
        const auto sketch = opened.value()->sketch(index);
        if (!sketch.ok()) return 1;
        scene.maps = qm::scaledMaps(sketch.value().points, scale);
        if (fileWeights) scene.weights = sketch.value().weights;
    }
    qm::PictureSettings s;
    s.mode = colour ? qm::PictureMode::Colour : qm::PictureMode::Density;
    s.width = 321 * scale;
    s.height = 320 * scale;
    s.supersample = supersample;
    s.threads = threads;
    s.seed = 1;

    // Seconds of processor time (all threads): on a machine shared with other jobs the wall clock
    // measures the load more than the work. With --wall, seconds of the wall clock instead.
    const auto timed = [&](auto render) {
        const auto t0 = Clock::now();
        const double c0 = processSeconds();
        auto picture = render();
        const double seconds =
            wallClock ? std::chrono::duration<double>(Clock::now() - t0).count() : processSeconds() - c0;
        return std::make_pair(std::move(picture), seconds);
    };
    qm::RenderControl control;
    qm::ExactReport report;
    auto [exact, exactSeconds] =
        timed([&] { return qm::renderExactPicture(scene, s, control, limits, {}, &report); });
    if (!exact.ok()) {
        std::fprintf(stderr, "exact: %s\n", exact.error().sentence().c_str());
        return 1;
    }
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (const auto byte : exact.value().bytes)
        hash = (hash ^ std::uint64_t(std::uint8_t(byte))) * 1099511628211ull;
    std::printf("exact seconds=%.4f steps=%llu words=%llu exact=%.6f shared=%.6f estimated=%.3g outside=%.3g "
                "bound=%.3g "
                "peak_mb=%ld picture_hash=%016llx\n",
                exactSeconds, static_cast<unsigned long long>(report.steps),
                static_cast<unsigned long long>(report.words), report.exactMass, report.sharedMass,
                report.estimatedMass, report.outsideMass, report.misplacedBound(), peakMegabytes(),
                static_cast<unsigned long long>(hash));
    if (exactOnly) return 0;

    const auto sampled = [&](double quality, std::uint64_t seed) {
        qm::PictureSettings q = s;
        q.batches = qm::batchesForQuality(quality, s.width, s.height);
        q.seed = seed;
        return timed([&] { return qm::renderPicture(scene, q, control); });
    };
    auto [ref, refSeconds] = sampled(reference, 12345);
    if (!ref.ok()) return 1;
    std::printf("reference quality=%g seconds=%.3f\n", reference, refSeconds);
    if (!pgmPrefix.empty()) {
        writePgm(pgmPrefix + "-exact.pgm", exact.value());
        writePgm(pgmPrefix + "-reference.pgm", ref.value());
    }
    std::printf("exact error=%.6f shift=%.6f seconds=%.4f\n", meanToneError(exact.value(), ref.value()),
                meanToneShift(exact.value(), ref.value()), exactSeconds);
    for (double quality : qualities) {
        auto [pic, seconds] = sampled(quality, 1);
        if (!pic.ok()) return 1;
        std::printf("sampled quality=%g error=%.6f seconds=%.4f vs_exact_error=%.6f\n", quality,
                    meanToneError(pic.value(), ref.value()), seconds,
                    meanToneError(pic.value(), exact.value()));
    }
    return 0;
}
