// Runs the real main window on Qt's offscreen platform with "Show" ticked and measures what the user
// would feel: steps per second of the idle loop, compared with the bare batch rate on the same maps
// and path, and the delay from posting a mouse move to the window's handling it.
//
//   idle_harness [seconds]      default 5
//
// Mouse moves are posted from a second thread at random moments, one at a time: each is posted when
// the previous one has been handled, after a pause of 1 to 5 ms. The delay runs from the post to the
// event's arrival at the image control, as an event filter on it sees it.

#include "app/tform1.h"
#include "mapsets.h"

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

struct Rate {
    double perWallSecond = 0;
    double perCpuSecond = 0;
};

// The bare batch rate: the game run back to back on `maps`, as drawFract calls it, for `duration`.
Rate batchRate(const std::vector<qm::AffineMap>& maps, qm::RenderPath path, double duration) {
    qm::ChaosGame game(0xBA7Cu);
    game.setPath(path);
    qm::Surface surface(qm::kSurfaceWidth, qm::kSurfaceHeight);
    std::uint64_t steps = 0;
    const auto start = Clock::now();
    const double cpuStart = threadCpuSeconds();
    while (seconds(Clock::now() - start) < duration)
        steps += game.run(maps, surface, qm::kBatchesPerCall);
    return {double(steps) / seconds(Clock::now() - start), double(steps) / (threadCpuSeconds() - cpuStart)};
}

// Timestamps the arrival of mouse moves and repaints at the image control.
class Watcher : public QObject {
  public:
    std::atomic<bool> handled{true};
    Clock::time_point postedAt;
    std::vector<double> delaysMs;
    int paints = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseMove) {
            delaysMs.push_back(1e3 * seconds(Clock::now() - postedAt));
            handled.store(true, std::memory_order_release);
        } else if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return QObject::eventFilter(watched, event);
    }
};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5))];
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const double runSeconds = argc > 1 ? std::atof(argv[1]) : 5.0;
    QApplication app(argc, argv);
    qm::Random::program().reseed(12345);
    qm::TForm1 form;
    form.show();
    const qm::RenderPath path = form.game.path();
    const auto maps = qm::mapsets::defaultTable(); // what the window starts with

    const Rate before = batchRate(maps, path, 1.0);

    Watcher watcher;
    form.Image1->installEventFilter(&watcher);
    // Events are made here, in the GUI thread, and only posted from the other one.
    std::vector<QMouseEvent*> moves;
    for (int k = 0; k < int(runSeconds * 1000); ++k) {
        const QPointF at(200 + k % 40, 260 + k % 17); // an empty stretch, away from every handle
        moves.push_back(new QMouseEvent(QEvent::MouseMove, at, form.Image1->mapToGlobal(at), Qt::NoButton,
                                        Qt::NoButton, Qt::NoModifier));
    }

    // The window's own idle handler, timed: how long each turn keeps input waiting.
    std::vector<double> turnsMs;
    turnsMs.reserve(100000);
    form.idle.install([&](bool& done) {
        const auto t0 = Clock::now();
        form.DrawFract(done);
        turnsMs.push_back(1e3 * seconds(Clock::now() - t0));
    });

    form.CheckBox1->click(); // "Show" ticked: the idle loop draws from now on
    const std::uint64_t stepsStart = form.game.stepsRun();
    const auto start = Clock::now();
    const double cpuStart = threadCpuSeconds();
    std::atomic<bool> stop{false};
    std::size_t posted = 0;
    std::thread poster([&] {
        std::srand(7);
        while (!stop.load() && posted < moves.size()) {
            std::this_thread::sleep_for(std::chrono::microseconds(1000 + std::rand() % 4000));
            if (!watcher.handled.load(std::memory_order_acquire)) continue;
            watcher.handled.store(false);
            watcher.postedAt = Clock::now();
            QCoreApplication::postEvent(form.Image1, moves[posted++]);
        }
    });
    QTimer::singleShot(int(runSeconds * 1000), &app, [&] {
        stop = true;
        QCoreApplication::quit();
    });
    app.exec();
    const double wall = seconds(Clock::now() - start);
    const double cpu = threadCpuSeconds() - cpuStart;
    const std::uint64_t steps = form.game.stepsRun() - stepsStart;
    poster.join();
    for (std::size_t k = posted; k < moves.size(); ++k)
        delete moves[k];

    const Rate after = batchRate(maps, path, 1.0);
    const double batchWall = (before.perWallSecond + after.perWallSecond) / 2;
    const double batchCpu = (before.perCpuSecond + after.perCpuSecond) / 2;
    const double windowWall = double(steps) / wall, windowCpu = double(steps) / cpu;

    std::printf("render path            %s\n", std::string(qm::pathName(path)).c_str());
    std::printf(
        "run                    %.2f s wall, %.2f s CPU on the GUI thread, %d repaints (%.1f a second)\n",
        wall, cpu, watcher.paints, watcher.paints / wall);
    std::printf("window                 %.3g steps/s wall, %.3g steps/s of GUI-thread CPU\n", windowWall,
                windowCpu);
    std::printf("batch benchmark        %.3g steps/s wall, %.3g steps/s CPU (before %.3g, after %.3g)\n",
                batchWall, batchCpu, before.perCpuSecond, after.perCpuSecond);
    std::printf("ratio window / batch   %.3f wall, %.3f CPU\n", windowWall / batchWall, windowCpu / batchCpu);
    std::printf("idle turn              %zu turns: median %.2f ms, p99 %.2f ms, worst %.2f ms\n",
                turnsMs.size(), percentile(turnsMs, 0.5), percentile(turnsMs, 0.99),
                turnsMs.empty() ? 0.0 : *std::max_element(turnsMs.begin(), turnsMs.end()));
    const auto worst = std::max_element(watcher.delaysMs.begin(), watcher.delaysMs.end());
    std::printf("mouse move delay       %zu moves: median %.2f ms, p99 %.2f ms, worst %.2f ms (move %td)\n",
                watcher.delaysMs.size(), percentile(watcher.delaysMs, 0.5),
                percentile(watcher.delaysMs, 0.99), worst == watcher.delaysMs.end() ? 0.0 : *worst,
                worst - watcher.delaysMs.begin() + 1);
    // The first move also pays for Qt's one-off set-up of mouse delivery to the widget.
    if (watcher.delaysMs.size() > 1)
        std::printf("                       after the first: worst %.2f ms\n",
                    *std::max_element(watcher.delaysMs.begin() + 1, watcher.delaysMs.end()));
    return 0;
}
