// The render dialog on the offscreen platform: its settings reach the renderer, its file is the
// command line's for the same settings and seed, Cancel writes nothing, a failed write keeps the old
// file and says why, and the table is taken when "Render…" is pressed.

#include "app/renderdialog.h"
#include "cli/preparedrender.h"
#include "cli/renderjob.h"
#include "cli/renderoptions.h"
#include "formats/fsfixture.h"
#include "formats/paramfile.h"
#include "window_fixture.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <atomic>
#include <functional>
#include <initializer_list>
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

// Regression: the program, with no screen, stated 100 dots per inch in its PNG where the window stated its
// screen's 96, so the two files differed in that one chunk. Run here as a process of its own, the
// program must write the dialog's bytes exactly.
TEST_F(RenderDialogTest, FileEqualsTheProgramsRunOnItsOwn) {
    for (const PictureMode mode : {PictureMode::Dots, PictureMode::Colour}) {
        SCOPED_TRACE(int(mode));
        quickSettings(mode);
        renderTo(path("dialog.png"));
        const std::string params = path("sketch.txt"), output = path("program.png");
        ASSERT_TRUE(saveParams(params, editor().livePoints()).ok());
        QStringList arguments =
            dialog->commandLine(QString::fromStdString(output), QString::fromStdString(params));
        ASSERT_EQ(arguments.takeFirst(), QStringLiteral("quillmere-render"));
        QProcess program;
        program.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        program.start(QStringLiteral(QM_RENDER_PROGRAM), arguments);
        ASSERT_TRUE(program.waitForFinished(kWaitMs));
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
        const std::string written = readFile(path("dialog.png"));
        ASSERT_GT(written.size(), 100u);
        EXPECT_TRUE(written == readFile(output));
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

// A flame whose look differs from every default, small enough to render in a moment.
constexpr char kLookFlame[] =
    "<flames><flame name=\"look\" size=\"160 120\" center=\"0 0\" scale=\"50\" rotate=\"0\" quality=\"20\" "
    "supersample=\"2\" filter=\"0.7\" filter_shape=\"mitchell\" estimator_radius=\"5\" "
    "estimator_minimum=\"1\" "
    "estimator_curve=\"0.6\" gamma=\"3.5\" gamma_threshold=\"0.02\" brightness=\"5\" contrast=\"1.25\" "
    "vibrancy=\"0.75\" highlight_power=\"2\" palette_mode=\"linear\" background=\"0 0 0\" palette=\"3\">\n"
    "<xform weight=\"0.5\" color=\"0\" linear=\"1\" coefs=\"0.5 0 0 0.5 -0.5 0.5\"/>\n"
    "<xform weight=\"0.3\" color=\"0.5\" spherical=\"0.4\" linear=\"0.6\" coefs=\"0.5 0 0 0.5 0.5 0.5\"/>\n"
    "<xform weight=\"0.2\" color=\"1\" linear=\"1\" coefs=\"0.5 0 0 0.5 0 -0.5\"/>\n"
    "</flame></flames>\n";

class FlameDialogTest : public RenderDialogTest {
  protected:
    void SetUp() override {
        RenderDialogTest::SetUp();
        flameFile = path("look.flam3");
        writeFile(flameFile, kLookFlame);
        ASSERT_TRUE(form->openSketch(QString::fromStdString(flameFile)));
        ASSERT_TRUE(messages.empty());
    }
    std::string flameFile;
};

TEST_F(FlameDialogTest, FlameModeIsOfferedChosenAndPrefilledForAFlame) {
    ASSERT_EQ(controls().modeBox()->count(), 4);
    EXPECT_EQ(controls().modeBox()->itemText(3), QStringLiteral("Flame"));
    EXPECT_TRUE(dialog->flameMode());
    EXPECT_TRUE(controls().flameGroup()->isVisibleTo(dialog));
    const struct {
        const char* name;
        const QDoubleSpinBox* box;
        double own;
    } prefilled[] = {
        {"quality", controls().flameQualityBox(), 20},
        {"filter", controls().filterBox(), 0.7},
        {"estimator radius", controls().estimatorRadiusBox(), 5},
        {"estimator minimum", controls().estimatorMinimumBox(), 1},
        {"estimator curve", controls().estimatorCurveBox(), 0.6},
        {"gamma", controls().flameGammaBox(), 3.5},
        {"gamma threshold", controls().gammaThresholdBox(), 0.02},
        {"brightness", controls().flameBrightnessBox(), 5},
        {"contrast", controls().contrastBox(), 1.25},
        {"vibrancy", controls().vibrancyBox(), 0.75},
        {"highlight power", controls().highlightPowerBox(), 2},
    };
    for (const auto& row : prefilled)
        EXPECT_DOUBLE_EQ(row.box->value(), row.own) << row.name;
    EXPECT_EQ(controls().flameSupersampleBox()->value(), 2);
    EXPECT_EQ(controls().filterShapeBox()->currentText(), QStringLiteral("Mitchell"));
    EXPECT_EQ(controls().paletteModeBox()->currentText(), QStringLiteral("Linear"));
    EXPECT_EQ(dialog->renderOptions().picture.background.kind, Background::Kind::Black);
    // Left as prefilled, the settings are the flame's own: the command line says only the mode.
    EXPECT_EQ(dialog->commandLine("p.png", "s.flam3"),
              (QStringList{"quillmere-render", "-o", "p.png", "--mode", "flame", "--background", "black",
                           "--seed", "1", "s.flam3"}));
    // The preview is the flame's, shrunk to the surface at most.
    QSignalSpy shown(dialog, &RenderDialog::previewShown);
    ASSERT_TRUE(QTest::qWaitFor([&] { return controls().previewRender().isFlame(); }, kWaitMs));
    EXPECT_EQ(controls().previewRender().flame->camera.width, 160);
    EXPECT_EQ(controls().previewRender().flame->look.gamma, 3.5);
    controls().vibrancyBox()->setValue(0.25);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return controls().previewRender().flame->look.vibrancy == 0.25; }, kWaitMs));

    // A sketch of triangles alone: no flame mode, back to the picture mode chosen before.
    inside().session().replace({{10, 100}, {10, 10}, {100, 10}});
    form->addck(); // any handler that shows the change tells the dialog
    ASSERT_EQ(controls().modeBox()->count(), 3);
    EXPECT_FALSE(dialog->flameMode());
    EXPECT_EQ(dialog->request().mode, PictureMode::Density);
    EXPECT_FALSE(controls().flameGroup()->isVisibleTo(dialog));
}

TEST_F(FlameDialogTest, FlameArgumentsAreTheCommandLinesParseAndItsFile) {
    controls().sizeScaleBox()->setValue(0.5);
    controls().qualityScaleBox()->setValue(0.5);
    controls().flameSupersampleBox()->setValue(1);
    controls().filterShapeBox()->setCurrentIndex(2); // box
    controls().estimatorRadiusBox()->setValue(3);
    controls().flameGammaBox()->setValue(2.5);
    controls().vibrancyBox()->setValue(1);
    controls().highlightPowerBox()->setValue(-1);
    controls().paletteModeBox()->setCurrentIndex(0);
    controls().earlyClipBox()->setChecked(true);
    controls().weightsBox()->setCurrentIndex(1); // equal
    controls().seedBox()->setValue(5);
    cli::RenderOptions options = dialog->renderOptions();
    options.params = QString::fromStdString(flameFile);
    options.output = QString::fromStdString(path("cli.png"));
    const QStringList arguments = dialog->commandLine(options.output, options.params);
    const cli::ParsedCommandLine parsed = cli::parseCommandLine(arguments);
    ASSERT_EQ(parsed.action, cli::ParsedCommandLine::Action::Render) << parsed.text.toStdString();
    EXPECT_EQ(parsed.options, options) << arguments.join(' ').toStdString();
    EXPECT_EQ(parsed.options.flame.filterShape, flame::SpatialFilterShape::Box);
    EXPECT_EQ(parsed.options.weights, cli::WeightSource::Equal);
    // Supersampling moved from the flame's 2 to 1, the picture modes' default, still reaches the flame.
    std::ostringstream ignored;
    const cli::PreparedRender prepared = cli::prepareRender(parsed.options, inside().sketch(), ignored);
    ASSERT_TRUE(prepared.flame);
    EXPECT_EQ(prepared.flame->look.supersample, 1);
    EXPECT_TRUE(prepared.flame->look.earlyClip);

    renderTo(path("dialog.png"));
    EXPECT_TRUE(messages.empty());
    std::ostringstream out, err;
    ASSERT_EQ(cli::runRenderJob(parsed.options, out, err), cli::kExitOk) << err.str();
    const std::string written = readFile(path("dialog.png"));
    ASSERT_GT(written.size(), 100u);
    EXPECT_TRUE(written == readFile(path("cli.png")));
    EXPECT_EQ(QImage(QString::fromStdString(path("dialog.png"))).size(), QSize(80, 60));
}

TEST_F(FlameDialogTest, SettingsAModeDoesNotUseAreGreyed) {
    const struct {
        const char* name;
        int modeIndex;
        bool picture, exact, palette, flame;
    } modes[] = {
        {"Dots", 0, true, false, false, false},
        {"Density", 1, true, true, false, false},
        {"Colour", 2, true, true, true, false},
        {"Flame", 3, false, false, false, true},
    };
    for (const auto& m : modes) {
        SCOPED_TRACE(m.name);
        controls().modeBox()->setCurrentIndex(m.modeIndex);
        for (QWidget* box : std::initializer_list<QWidget*>{
                 controls().scaleBox(), controls().qualityBox(), controls().supersampleBox(),
                 controls().gammaBox(), controls().brightnessBox()})
            EXPECT_EQ(box->isEnabled(), m.picture);
        EXPECT_EQ(controls().exactBox()->isEnabled(), m.exact);
        EXPECT_EQ(controls().paletteBox()->isEnabled(), m.palette);
        EXPECT_EQ(controls().flameGroup()->isEnabled(), m.flame);
        EXPECT_TRUE(controls().backgroundBox()->isEnabled());
        EXPECT_TRUE(controls().weightsBox()->isEnabled());
        EXPECT_TRUE(controls().seedBox()->isEnabled());
    }
    // The exact measure has no seed.
    controls().modeBox()->setCurrentIndex(1);
    controls().exactBox()->setChecked(true);
    EXPECT_FALSE(controls().seedBox()->isEnabled());
    EXPECT_EQ(dialog->request().method, PictureMethod::Exact);
}

TEST_F(FlameDialogTest, MemoryNeededIsTheRenderersAndWhatWillNotFitIsRefused) {
    const auto shownMegabytes = [&] { return controls().memoryLabel()->text(); };
    const auto megabytes = [](std::uint64_t bytes) {
        return QStringLiteral("%1 MB").arg((bytes + (1u << 20) - 1) >> 20);
    };
    std::ostringstream ignored;
    const Sketch sketch = inside().sketch();
    // Flame mode: the flame renderer's figure for the flame with the dialog's changes.
    controls().sizeScaleBox()->setValue(8);
    cli::PreparedRender flameRender = cli::prepareRender(dialog->renderOptions(), sketch, ignored);
    ASSERT_TRUE(flameRender.isFlame());
    EXPECT_EQ(shownMegabytes(), megabytes(flameMemoryNeeded(*flameRender.flame, flameRender.flameOptions)));
    // Colour: the picture renderer's.
    controls().modeBox()->setCurrentIndex(2);
    controls().scaleBox()->setValue(16);
    const PictureSettings colour = pictureSettings(dialog->request());
    EXPECT_EQ(shownMegabytes(), megabytes(pictureMemoryNeeded(colour)));

    // With 1 MB free it is refused in the renderer's words, before any file is asked for.
    controls().setAvailableMemory(std::uint64_t(1) << 20);
    const std::optional<Error> refusal = refusePicture(colour, std::uint64_t(1) << 20);
    ASSERT_TRUE(refusal);
    const QString sentence = QString::fromStdString(refusal->sentence());
    EXPECT_EQ(controls().memoryLabel()->text(), sentence);
    int asked = 0;
    FileDialog::setTestAnswer([&](const FileDialog&) {
        ++asked;
        return std::optional<QString>(QString::fromStdString(path("never.png")));
    });
    dialog->renderClick();
    EXPECT_FALSE(dialog->rendering());
    EXPECT_EQ(asked, 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, MessageKind::Error);
    EXPECT_EQ(messages[0].second, sentence);
    // The command line refuses the same render with the same sentence.
    cli::RenderOptions options = dialog->renderOptions();
    EXPECT_EQ(
        cli::refuseRender(cli::prepareRender(options, sketch, ignored), std::uint64_t(1) << 20)->sentence(),
        refusal->sentence());
}

// Every change while a preview runs lets that preview go: it stops, and only the newest is shown.
TEST_F(FlameDialogTest, SupersededPreviewIsCancelled) {
    QSignalSpy first(dialog, &RenderDialog::previewShown);
    ASSERT_TRUE(first.wait(kWaitMs)); // the first preview, settled
    std::vector<double> shownVibrancies;
    QObject::connect(dialog, &RenderDialog::previewShown,
                     [&] { shownVibrancies.push_back(controls().previewRender().flame->look.vibrancy); });
    const int before = controls().supersededPreviews();
    controls().vibrancyBox()->setValue(0.1);
    controls().startPreviewNow();
    controls().vibrancyBox()->setValue(0.2);
    controls().startPreviewNow(); // the first is still running: nothing returns between two calls
    EXPECT_EQ(controls().supersededPreviews(), before + 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownVibrancies.empty(); }, kWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return controls().unfinishedPreviewWorkers() == 0; }, kWaitMs));
    QTest::qWait(100); // the debounced preview of the last change, and nothing of the first
    for (double vibrancy : shownVibrancies)
        EXPECT_EQ(vibrancy, 0.2);
}

// The dialog opens beside the window, never over its surface, and comes back where the user put it
// unless that place is now over the surface.
TEST_F(RenderDialogTest, OpensBesideTheWindowNeverOverTheSurface) {
    const auto surface = [&] {
        const QWidget* image = inside().Image1();
        return QRect(image->mapToGlobal(QPoint(0, 0)), image->size());
    };
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->frameGeometry().intersects(surface())) << surface().x() << "," << dialog->x();
    const QPoint put(surface().left(), surface().bottom() + 40);
    dialog->move(put);
    dialog->hide(); // remembers
    inside().destroyRenderDialog();
    form->renderClick();
    dialog = inside().renderDialog();
    EXPECT_EQ(dialog->pos(), put);

    // Put over the surface and reopened: beside the window again.
    dialog->move(surface().topLeft());
    dialog->hide();
    inside().destroyRenderDialog();
    form->renderClick();
    dialog = inside().renderDialog();
    EXPECT_FALSE(dialog->frameGeometry().intersects(surface()));
}

TEST_F(RenderDialogTest, SettingsAreRemembered) {
    controls().scaleBox()->setValue(7);
    controls().modeBox()->setCurrentIndex(2);
    controls().qualityBox()->setValue(33);
    controls().paletteBox()->setCurrentIndex(3);
    controls().backgroundBox()->setCurrentIndex(2);
    controls().weightsBox()->setCurrentIndex(1);
    controls().seedBox()->setValue(42);
    controls().sizeScaleBox()->setValue(1.5);
    const PictureRequest before = dialog->request();
    inside().destroyRenderDialog(); // the program ends with the dialog open
    form->renderClick();
    dialog = inside().renderDialog();
    EXPECT_EQ(dialog->request(), before);
    EXPECT_EQ(controls().weightsBox()->currentIndex(), 1);
    EXPECT_EQ(controls().sizeScaleBox()->value(), 1.5);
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
