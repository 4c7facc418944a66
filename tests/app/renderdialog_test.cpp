// The render dialog on the offscreen platform: its settings reach the renderer, its file is the
// command line's for the same settings and seed, Cancel writes nothing, a failed write keeps the old
// file and says why, and the table is taken when "Render…" is pressed.

#include "app/renderdialog.h"
#include "cli/renderjob.h"
#include "cli/renderoptions.h"
#include "formats/fsfixture.h"
#include "formats/paramfile.h"
#include "window_fixture.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <atomic>
#include <functional>
#include <sstream>
#include <thread>

namespace qm::testing {
namespace {

constexpr int kWaitMs = 60000; // for a loaded machine; a passing run takes a fraction of it

class RenderDialogTest : public WindowTest {
  protected:
    RenderDialogTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillmere-dialog-XXXXXX").string();
        if (::mkdtemp(pattern.data())) dir = pattern;
        FileDialog::setTestAnswer([this](const FileDialog&) { return answer; });
        form->renderClick();
        dialog = inside().renderDialog();
    }
    ~RenderDialogTest() override {
        inside().destroyRenderDialog(); // its workers stop before the scratch folder goes
        std::error_code ec;
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(dir, ec);
    }
    void SetUp() override {
        ASSERT_FALSE(dir.empty());
        ASSERT_NE(dialog, nullptr);
    }

    std::string path(const char* name) const { return (dir / name).string(); }
    RenderDialog::TestAccess controls() const { return {*dialog}; }

    // Settings that render in a moment: small, few hits.
    void quickSettings(PictureMode mode) {
        PictureRequest r = dialog->request();
        r.scale = 2;
        r.mode = mode;
        r.quality = 3;
        r.supersample = 2;
        r.palette = PaletteName::Fire;
        r.background = {Background::Kind::Black, 0x000000};
        r.seed = 7;
        dialog->setRequest(r);
    }

    // Presses "Render…" with `file` as the user's answer and waits for the end of the render.
    void renderTo(const std::string& file) {
        answer = QString::fromStdString(file);
        QSignalSpy finished(dialog, &RenderDialog::renderFinished);
        dialog->renderClick();
        ASSERT_TRUE(dialog->rendering());
        ASSERT_TRUE(finished.wait(kWaitMs));
        ASSERT_FALSE(dialog->rendering());
    }

    // What quillmere-render writes from `table` with the command line the dialog shows.
    std::string commandLineFile(const std::vector<Point>& table) {
        const std::string params = path("sketch.txt"), output = path("cli.png");
        EXPECT_TRUE(saveParams(params, table).ok());
        const QStringList arguments =
            dialog->commandLine(QString::fromStdString(output), QString::fromStdString(params));
        const cli::ParsedCommandLine parsed = cli::parseCommandLine(arguments);
        EXPECT_EQ(parsed.action, cli::ParsedCommandLine::Action::Render) << parsed.text.toStdString();
        std::ostringstream out, err;
        EXPECT_EQ(cli::runRenderJob(parsed.options, out, err), cli::kExitOk) << err.str();
        return readFile(output);
    }

    std::filesystem::path dir;
    std::optional<QString> answer;
    RenderDialog* dialog = nullptr;
};

struct SettingCase {
    const char* name;
    std::function<void(const RenderDialog::TestAccess&)> change; // through the controls, as a user would
    std::function<bool(const PictureSettings&)> reached;
};

TEST_F(RenderDialogTest, EachSettingReachesThePreviewAndTheRender) {
    const SettingCase cases[] = {
        {"Mode", [](const RenderDialog::TestAccess& d) { d.modeBox()->setCurrentIndex(2); },
         [](const PictureSettings& s) { return s.mode == PictureMode::Colour; }},
        {"Supersampling", [](const RenderDialog::TestAccess& d) { d.supersampleBox()->setValue(3); },
         [](const PictureSettings& s) { return s.supersample == 3; }},
        {"Gamma", [](const RenderDialog::TestAccess& d) { d.gammaBox()->setValue(1.5); },
         [](const PictureSettings& s) { return s.gamma == 1.5; }},
        {"Brightness", [](const RenderDialog::TestAccess& d) { d.brightnessBox()->setValue(3.25); },
         [](const PictureSettings& s) { return s.brightness == 3.25; }},
        {"Palette", [](const RenderDialog::TestAccess& d) { d.paletteBox()->setCurrentIndex(2); },
         [](const PictureSettings& s) { return s.palette == allPalettes()[2]; }},
        {"Background", [](const RenderDialog::TestAccess& d) { d.backgroundBox()->setCurrentIndex(2); },
         [](const PictureSettings& s) { return s.background.kind == Background::Kind::Transparent; }},
        {"Seed", [](const RenderDialog::TestAccess& d) { d.seedBox()->setValue(99); },
         [](const PictureSettings& s) { return s.seed == 99; }},
    };
    QSignalSpy shown(dialog, &RenderDialog::previewShown);
    ASSERT_TRUE(shown.wait(kWaitMs)); // the first preview
    for (const SettingCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.change(controls());
        EXPECT_TRUE(c.reached(pictureSettings(dialog->request())));
        EXPECT_TRUE(QTest::qWaitFor([&] { return c.reached(controls().previewPlan().settings); }, kWaitMs));
    }
    // The scale and quality make the file's size and work; the preview stays small and quick.
    controls().scaleBox()->setValue(5);
    controls().qualityBox()->setValue(20);
    EXPECT_EQ(controls().sizeLabel()->text(), QStringLiteral("1605 × 1600 pixels"));
    const PictureSettings full = pictureSettings(dialog->request());
    EXPECT_EQ(full.width, 1605);
    EXPECT_EQ(full.batches, batchesForQuality(20, 1605, 1600));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return controls().previewPlan().settings.seed == 99 &&
                   controls().previewPlan().settings.batches ==
                       batchesForQuality(kPreviewQuality, kSurfaceWidth, kSurfaceHeight);
        },
        kWaitMs));
    EXPECT_EQ(controls().previewPlan().settings.width, 321);
    EXPECT_EQ(controls().preview()->pixmap().size(), QSize(kSurfaceWidth, kSurfaceHeight));
}

TEST_F(RenderDialogTest, FileEqualsTheCommandLinesForTheSameSettingsAndSeed) {
    const struct {
        PictureMode mode;
        Background background;
    } cases[] = {
        {PictureMode::Dots, {Background::Kind::Black, 0x000000}},
        {PictureMode::Density, {Background::Kind::Black, 0x000000}},
        {PictureMode::Colour, {Background::Kind::Black, 0x000000}},
        {PictureMode::Density, {Background::Kind::Colour, 0x336699}}, // a colour of the user's own
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.mode));
        quickSettings(c.mode);
        PictureRequest r = dialog->request();
        r.background = c.background;
        dialog->setRequest(r);
        renderTo(path("dialog.png"));
        EXPECT_TRUE(messages.empty());
        const std::string written = readFile(path("dialog.png"));
        ASSERT_GT(written.size(), 100u);
        EXPECT_TRUE(written == commandLineFile(editor().livePoints()));
    }
}

TEST_F(RenderDialogTest, BackgroundOfTheUsersOwnColour) {
    std::optional<std::uint32_t> chosen;
    std::vector<std::uint32_t> offered; // the colour each chooser opened on
    setTestColour([&](std::uint32_t initial) {
        offered.push_back(initial);
        return chosen;
    });
    QComboBox* box = controls().backgroundBox();
    const int own = box->count() - 1;
    box->setCurrentIndex(1); // Black

    // Cancelled before any colour was chosen: the box goes back to Black.
    QTest::keyClick(box, Qt::Key_End);
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(box->currentIndex(), 1);
    EXPECT_EQ(dialog->request().background.kind, Background::Kind::Black);

    chosen = 0x336699;
    QTest::keyClick(box, Qt::Key_End);
    EXPECT_EQ(box->currentIndex(), own);
    EXPECT_EQ(box->itemText(own), QStringLiteral("Colour #336699…"));
    EXPECT_EQ(dialog->request().background, (Background{Background::Kind::Colour, 0x336699}));
    EXPECT_TRUE(dialog->commandLine("p.png", "s.txt").contains(QStringLiteral("#336699")));
    // Shown for a shell, where a bare # would start a comment.
    EXPECT_TRUE(controls().commandLabel()->text().contains(QStringLiteral("--background '#336699'")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return controls().previewPlan().settings.background.rgb == 0x336699; },
                                kWaitMs));

    // Chosen again and cancelled: the colour chosen before stays.
    chosen.reset();
    emit box->activated(own);
    ASSERT_EQ(offered.size(), 3u);
    EXPECT_EQ(offered.back(), 0x336699u);
    EXPECT_EQ(box->currentIndex(), own);
    EXPECT_EQ(dialog->request().background.rgb, 0x336699u);

    // Another colour given with the entry already chosen still reaches the preview.
    PictureRequest r = dialog->request();
    r.background.rgb = 0x102030;
    dialog->setRequest(r);
    EXPECT_TRUE(QTest::qWaitFor([&] { return controls().previewPlan().settings.background.rgb == 0x102030; },
                                kWaitMs));
}

TEST_F(RenderDialogTest, CancelAndEscapeWriteNothing) {
    PictureRequest r = dialog->request();
    r.scale = 8;
    r.quality = 100000; // hours of work: only a cancel ends it
    dialog->setRequest(r);
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Cancel");
        answer = QString::fromStdString(path("never.png"));
        QSignalSpy finished(dialog, &RenderDialog::renderFinished);
        dialog->renderClick();
        ASSERT_TRUE(dialog->rendering());
        if (escape)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            controls().cancelButton()->click();
        // The dialog is free at once; the workers stop at their next check, unable to write.
        EXPECT_EQ(finished.count(), 1);
        EXPECT_FALSE(dialog->rendering());
        EXPECT_TRUE(controls().renderButton()->isEnabled());
        EXPECT_EQ(controls().statusLabel()->text(), QStringLiteral("Cancelled: nothing was written."));
        EXPECT_TRUE(dialog->isVisible()); // Escape stopped the render, not the dialog
    }
    QTest::keyClick(dialog, Qt::Key_Escape); // with nothing running it closes
    EXPECT_FALSE(dialog->isVisible());
    inside().destroyRenderDialog(); // waits for every worker it let go
    EXPECT_FALSE(std::filesystem::exists(path("never.png")));
    EXPECT_TRUE(messages.empty());
}

TEST_F(RenderDialogTest, FailedWriteKeepsTheOldFileAndSaysWhy) {
    quickSettings(PictureMode::Density);
    writeFile(path("old.png"), "the old picture");
    {
        WithoutFileOverrides bound; // the worker is started inside, so it inherits the bounds
        ASSERT_TRUE(bound.ok());
        // A file the user may not write: refused, never rewritten (a closed folder alone would not
        // do, since a writable file there is rewritten in place).
        std::filesystem::permissions(path("old.png"), std::filesystem::perms::owner_read);
        renderTo(path("old.png"));
        std::filesystem::permissions(path("old.png"), std::filesystem::perms::owner_read |
                                                          std::filesystem::perms::owner_write);
    }
    EXPECT_EQ(readFile(path("old.png")), "the old picture");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, MessageKind::Error);
    EXPECT_EQ(messages[0].second, QStringLiteral("File access denied."));
}

TEST_F(RenderDialogTest, TheTableIsTakenWhenRenderIsPressed) {
    quickSettings(PictureMode::Colour);
    controls().qualityBox()->setValue(150); // long enough to edit the table during the render
    const std::vector<Point> pressed = editor().livePoints();
    answer = QString::fromStdString(path("taken.png"));
    QSignalSpy finished(dialog, &RenderDialog::renderFinished);
    dialog->renderClick();
    ASSERT_TRUE(dialog->rendering());
    inside().session().replace({{10, 100}, {10, 10}, {100, 10}});
    ASSERT_NE(editor().livePoints(), pressed);
    ASSERT_TRUE(finished.wait(kWaitMs));
    EXPECT_TRUE(readFile(path("taken.png")) == commandLineFile(pressed));
}

TEST_F(RenderDialogTest, NoFileChosenRendersNothing) {
    answer = std::nullopt;
    dialog->renderClick();
    EXPECT_FALSE(dialog->rendering());
}

} // namespace
} // namespace qm::testing

namespace qm::testing {
namespace {

// A job that commits (or finds it cannot) once allowed or cancelled, then waits to be let end.
struct GatedJob {
    std::atomic<bool> mayCommit{false};
    std::atomic<int> committed{-1}; // -1 not yet; 0 refused; 1 committed
    std::atomic<bool> release{false};
    RenderTask::Job job() {
        return [this](RenderTask::Context& context) -> Result<Picture> {
            while (!context.control.cancelled() && !mayCommit.load())
                std::this_thread::yield();
            committed = context.commit() ? 1 : 0;
            while (!release.load())
                std::this_thread::yield();
            return Picture{};
        };
    }
    void waitForCommit() const {
        while (committed.load() < 0)
            std::this_thread::yield();
    }
};

// The results a task handed back through its queued signal, in order.
struct FinishedResults {
    explicit FinishedResults(RenderTask& task) {
        QObject::connect(&task, &RenderTask::finished, [this, &task](const Result<Picture>& result) {
            busyWhenHandedBack = task.busy();
            results.push_back(result);
        });
    }
    std::vector<Result<Picture>> results;
    bool busyWhenHandedBack = true;
};

TEST(RenderTask, CancelBeforeCommitLetsTheWorkerGoAndRefusesItsCommit) {
    qtApp();
    GatedJob gated;
    RenderTask task;
    FinishedResults handedBack(task);
    task.start(gated.job(), RenderTask::Priority::Normal);
    EXPECT_TRUE(task.cancel());
    EXPECT_FALSE(task.busy()); // free at once, though the worker still runs
    gated.waitForCommit();
    EXPECT_EQ(gated.committed.load(), 0);
    gated.release = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return task.unfinishedWorkers() == 0; }, kWaitMs));
    QCoreApplication::processEvents(); // the worker's queued hand-back, dropped
    EXPECT_TRUE(handedBack.results.empty());
}

TEST(RenderTask, CancelAfterCommitIsRefusedAndTheResultComes) {
    qtApp();
    GatedJob gated;
    RenderTask task;
    FinishedResults handedBack(task);
    task.start(gated.job(), RenderTask::Priority::Background);
    gated.mayCommit = true;
    gated.waitForCommit();
    EXPECT_EQ(gated.committed.load(), 1);
    EXPECT_FALSE(task.cancel());
    EXPECT_TRUE(task.busy());
    gated.release = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !handedBack.results.empty(); }, kWaitMs));
    ASSERT_EQ(handedBack.results.size(), 1u);
    EXPECT_TRUE(handedBack.results[0].ok());
    EXPECT_FALSE(handedBack.busyWhenHandedBack); // a receiver may start the next job at once
    EXPECT_FALSE(task.busy());
}

} // namespace
} // namespace qm::testing
