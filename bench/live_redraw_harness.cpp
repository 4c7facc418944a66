// Live redraw, timed as the user sees it: the real main window on Qt's offscreen platform with "Show"
// and "Live" ticked, a handle dragged one step at a time. For each step the time runs from the drag
// step's handler (which wipes the picture) to the end of the first idle turn after which the attractor
// of the new maps is complete again: at least 99 % (and, as a second figure, 99.9 %) of the pixels
// that a long run of the same maps blackens, leaving out those under the handles.
//
//   live_redraw_harness [steps]      default 60
//
// A frame of a 60 Hz display is 16.7 ms; the target is two frames, 33 ms.

#include "app/testaccess.h"
#include "mapsets.h"

#include <QApplication>
#include <QCheckBox>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5))];
}

// The pixels of the converged attractor of `points` that the window can show: blackened by a long run,
// and white in a freshly cleaned picture (not under a handle or an edge).
std::vector<int> attractorPixels(const std::vector<qm::Point>& points) {
    qm::Editor clean;
    clean.replaceTable(points);
    clean.cleanPicture();
    qm::Surface converged(qm::kSurfaceWidth, qm::kSurfaceHeight);
    qm::ChaosGame game(0x5EEDu);
    game.run(qm::triangleMaps(points, converged.width(), converged.height()), converged,
             2000 * qm::ChaosGame::kStreams);
    std::vector<int> pixels;
    for (int y = 0; y < converged.height(); ++y)
        for (int x = 0; x < converged.width(); ++x)
            if (converged.pixel(x, y) == qm::kBlack && clean.image().pixel(x, y) == qm::kWhite)
                pixels.push_back(y * converged.width() + x);
    return pixels;
}

double coverage(const qm::Surface& picture, const std::vector<int>& pixels) {
    std::size_t shown = 0;
    for (int i : pixels)
        shown += picture.pixel(i % picture.width(), i / picture.width()) == qm::kBlack;
    return pixels.empty() ? 1.0 : double(shown) / double(pixels.size());
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const int steps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    QTemporaryDir stateHome; // the window's recovery file goes here, not among the user's
    qputenv("XDG_STATE_HOME", stateHome.path().toUtf8());
    QApplication app(argc, argv);
    qm::Random::program().reseed(12345);
    qm::TForm1 form;
    const qm::TForm1::TestAccess window{form};
    form.show();
    window.CheckBox1()->click();
    window.LiveCheckBox()->click();

    // The O of the first default triangle, dragged right and back one pixel a step.
    const qm::Point grabbed = window.editor().Pts[2];
    form.mmove(0, grabbed.x, grabbed.y);
    form.mdwn(qm::MouseButton::Left, qm::ssLeft, grabbed.x, grabbed.y);

    struct Step {
        double to99Ms = -1, to999Ms = -1;
        int turnsTo99 = 0;
    };
    std::vector<Step> results;
    std::vector<int> target;
    Clock::time_point stepAt;
    int turns = 0;
    bool measuring = false;
    Step current;

    auto nextStep = [&] {
        const int k = int(results.size());
        if (k == steps) {
            QCoreApplication::quit();
            return;
        }
        const int dx = k < steps / 2 ? k + 1 : steps - k - 1;
        std::vector<qm::Point> next = window.editor().livePoints();
        next[1] = {grabbed.x + dx, grabbed.y};
        target = attractorPixels(next); // before the clock starts
        current = Step{};
        turns = 0;
        measuring = true;
        stepAt = Clock::now();
        form.mmove(qm::ssLeft, grabbed.x + dx, grabbed.y);
    };
    window.idle().install([&](bool& done) {
        form.DrawFract(done);
        if (!measuring) return;
        ++turns;
        const double ms = 1e3 * std::chrono::duration<double>(Clock::now() - stepAt).count();
        const double covered = coverage(window.editor().image(), target);
        if (current.to99Ms < 0 && covered >= 0.99) {
            current.to99Ms = ms;
            current.turnsTo99 = turns;
        }
        if (covered >= 0.999 || ms > 1000) {
            current.to999Ms = covered >= 0.999 ? ms : -1;
            results.push_back(current);
            measuring = false;
            QTimer::singleShot(5, nextStep);
        }
    });
    QTimer::singleShot(0, nextStep);
    app.exec();

    std::vector<double> to99, to999, turnCounts;
    for (const Step& s : results) {
        if (s.to99Ms >= 0) to99.push_back(s.to99Ms);
        if (s.to999Ms >= 0) to999.push_back(s.to999Ms);
        turnCounts.push_back(s.turnsTo99);
    }
    std::printf("render path              %s\n", std::string(qm::pathName(window.game().path())).c_str());
    std::printf("drag steps               %zu (attractor of %zu pixels after the last)\n", results.size(),
                target.size());
    std::printf("to 99 %% of the attractor  median %.1f ms, p90 %.1f ms, worst %.1f ms (%zu reached)\n",
                percentile(to99, 0.5), percentile(to99, 0.9),
                to99.empty() ? 0.0 : *std::max_element(to99.begin(), to99.end()), to99.size());
    std::printf("to 99.9 %%                 median %.1f ms, p90 %.1f ms, worst %.1f ms (%zu reached)\n",
                percentile(to999, 0.5), percentile(to999, 0.9),
                to999.empty() ? 0.0 : *std::max_element(to999.begin(), to999.end()), to999.size());
    std::printf("idle turns to 99 %%        median %.0f\n", percentile(turnCounts, 0.5));
    return 0;
}
