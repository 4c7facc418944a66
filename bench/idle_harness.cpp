// Runs the real main window on Qt's offscreen platform with "Show" ticked and measures what the user
// would feel: steps per second of the idle loop, compared with the bare batch rate on the same maps
// and path, and the delay from posting a mouse move to the window's handling it.
//
//   idle_harness [seconds] [render | render-normal]      default 5 seconds, no render
//
// With "render", a full render of the render dialog runs on every core the whole time (density, 16
// times the surface, its workers at the dialog's background priority; "render-normal": at normal
// priority), started just before the measurement and cancelled after it; the harness then gives the
// render's rate, the delay from Cancel to the end of the render, and the delay from a settings change
// to the updated preview.
//
// Mouse moves are posted from a second thread at random moments, one at a time: each is posted when
// the previous one has been handled, after a pause of 1 to 5 ms. The delay runs from the post to the
// event's arrival at the image control, as an event filter on it sees it.

#include "app/testaccess.h"
#include "mapsets.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QEventLoop>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// Runs the event loop until `signal` of `sender` comes or `timeoutMs` pass; the milliseconds waited.
template <class Sender, class Signal> double waitFor(Sender* sender, Signal signal, int timeoutMs) {
    QEventLoop loop;
    QObject::connect(sender, signal, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    const auto start = Clock::now();
    loop.exec();
    return 1e3 * seconds(Clock::now() - start);
}

struct CancelDelays {
    double dialogFreeMs = 0;  // until the dialog reports the render cancelled
    double workersGoneMs = 0; // until the render's workers have returned
};

// Starts a render that outlasts the measurement: density, 16 times the surface, on every core.
qm::RenderDialog* startFullRender(qm::TForm1& form, qm::RenderTask::Priority priority) {
    qm::setTestMessageSink([](qm::MessageKind, const QString& text) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    });
    form.renderClick();
    qm::RenderDialog* dialog = qm::TForm1::TestAccess{form}.renderDialog();
    qm::RenderDialog::TestAccess{*dialog}.setWorkerPriority(priority);
    qm::PictureRequest r = dialog->request();
    r.scale = 16;
    r.mode = qm::PictureMode::Density;
    r.quality = 2000;
    r.supersample = 1;
    dialog->setRequest(r);
    waitFor(dialog, &qm::RenderDialog::previewShown, 5000);
    const QString path = QDir::temp().filePath(QStringLiteral("quillmere-idle-harness.png"));
    qm::FileDialog::setTestAnswer([path](const qm::FileDialog&) { return path; });
    dialog->renderClick();
    std::fprintf(stderr, "status %s\n",
                 qPrintable(qm::RenderDialog::TestAccess{*dialog}.statusLabel()->text()));
    return dialog;
}

CancelDelays cancelRender(qm::RenderDialog* dialog) {
    CancelDelays d;
    const auto start = Clock::now();
    dialog->cancelClick();
    d.dialogFreeMs = 1e3 * seconds(Clock::now() - start);
    while (qm::RenderDialog::TestAccess{*dialog}.unfinishedRenderWorkers() > 0 &&
           seconds(Clock::now() - start) < 60)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    d.workersGoneMs = 1e3 * seconds(Clock::now() - start);
    return d;
}

// Milliseconds from a change of the gamma to the preview that shows it, `count` times, with "Show"
// drawing as before.
std::vector<double> previewDelays(qm::RenderDialog* dialog, int count) {
    std::vector<double> delays;
    for (int k = 0; k < count; ++k) {
        waitFor(dialog, &qm::RenderDialog::previewShown, 100); // let any earlier preview settle
        QEventLoop loop;
        QObject::connect(dialog, &qm::RenderDialog::previewShown, &loop, &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        const auto start = Clock::now();
        qm::RenderDialog::TestAccess{*dialog}.gammaBox()->setValue(k % 2 ? 2.2 : 1.8);
        loop.exec();
        delays.push_back(1e3 * seconds(Clock::now() - start));
    }
    return delays;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const double runSeconds = argc > 1 ? std::atof(argv[1]) : 5.0;
    const char* renderMode = argc > 2 ? argv[2] : "";
    const bool withRender = std::strncmp(renderMode, "render", 6) == 0;
    const auto renderPriority = std::strcmp(renderMode, "render-normal") == 0
                                    ? qm::RenderTask::Priority::Normal
                                    : qm::RenderTask::Priority::Background;
    QApplication app(argc, argv);
    qm::Random::program().reseed(12345);
    qm::TForm1 form;
    const qm::TForm1::TestAccess window{form};
    form.show();
    const qm::RenderPath path = window.game().path();
    const auto maps = qm::mapsets::defaultTable(); // what the window starts with

    const Rate before = batchRate(maps, path, 1.0);

    Watcher watcher;
    window.Image1()->installEventFilter(&watcher);
    // Events are made here, in the GUI thread, and only posted from the other one.
    std::vector<QMouseEvent*> moves;
    for (int k = 0; k < int(runSeconds * 1000); ++k) {
        const QPointF at(200 + k % 40, 260 + k % 17); // an empty stretch, away from every handle
        moves.push_back(new QMouseEvent(QEvent::MouseMove, at, window.Image1()->mapToGlobal(at), Qt::NoButton,
                                        Qt::NoButton, Qt::NoModifier));
    }

    // The window's own idle handler, timed: how long each turn keeps input waiting.
    std::vector<double> turnsMs;
    turnsMs.reserve(100000);
    window.idle().install([&](bool& done) {
        const auto t0 = Clock::now();
        form.DrawFract(done);
        turnsMs.push_back(1e3 * seconds(Clock::now() - t0));
    });

    qm::RenderDialog* dialog = withRender ? startFullRender(form, renderPriority) : nullptr;
    const qm::RenderProgress renderStart =
        dialog ? qm::RenderDialog::TestAccess{*dialog}.renderProgress() : qm::RenderProgress{};
    window.CheckBox1()->click(); // "Show" ticked: the idle loop draws from now on
    const std::uint64_t stepsStart = window.game().stepsRun();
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
            QCoreApplication::postEvent(window.Image1(), moves[posted++]);
        }
    });
    // Qt closes every window on quit, which cancels a render: its figures are taken before.
    CancelDelays cancelMs;
    std::uint64_t renderBatches = 0;
    QTimer::singleShot(int(runSeconds * 1000), &app, [&] {
        if (dialog) {
            renderBatches =
                qm::RenderDialog::TestAccess{*dialog}.renderProgress().batchesDone - renderStart.batchesDone;
            cancelMs = cancelRender(dialog);
        }
        stop = true;
        QCoreApplication::quit();
    });
    app.exec();
    const double wall = seconds(Clock::now() - start);
    const double cpu = threadCpuSeconds() - cpuStart;
    const std::uint64_t steps = window.game().stepsRun() - stepsStart;
    poster.join();
    for (std::size_t k = posted; k < moves.size(); ++k)
        delete moves[k];
    std::vector<double> previewMs;
    if (dialog) {
        previewMs = previewDelays(dialog, 20);
    }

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
    if (dialog) {
        std::printf("render                 %s priority, %.3g steps/s on %u threads while measured\n",
                    renderPriority == qm::RenderTask::Priority::Normal ? "normal" : "background",
                    double(renderBatches) * qm::kBatchSteps / wall, std::thread::hardware_concurrency());
        std::printf("cancel                 dialog free after %.2f ms, workers gone after %.1f ms\n",
                    cancelMs.dialogFreeMs, cancelMs.workersGoneMs);
        std::printf("change to preview      %zu changes: median %.1f ms, p99 %.1f ms, worst %.1f ms\n",
                    previewMs.size(), percentile(previewMs, 0.5), percentile(previewMs, 0.99),
                    *std::max_element(previewMs.begin(), previewMs.end()));
    }
    return 0;
}
