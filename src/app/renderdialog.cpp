/*
 * Renders the current sketch to a PNG file from a dialog that also shows a small live preview, the
 * memory the render needs and the matching command line. Every control ends in settingsChanged,
 * which greys the settings the mode does not use, shows the size and memory, rewrites the command
 * line and restarts a short timer. When the timer fires, the running preview is cancelled and a
 * smaller, single-threaded one starts. Render prepares the sketch as it is at the click, checks
 * memory, asks for a file and runs render, encode and write on the render_ task while a timer
 * polls its progress. For a flame sketch a "Flame" mode entry is appended and the flame group is
 * filled from the flame's look, and only values moved from those are passed on.
 */
#include "app/renderdialog.h"

#include "app/tform1.h"
#include "formats/flam3attributes.h"
#include "picturefile/picturepng.h"
#include "platform/fileio.h"
#include "platform/memory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cmath>
#include <initializer_list>
#include <sstream>
#include <utility>

namespace qm {
namespace {

constexpr int kDebounceMs = 25; // a burst of changes (a spin box held down) starts one preview
constexpr int kProgressMs = 15; // the render's progress is shown this often
// The progress bar counts in thousandths, so a render 45.67% done shows as step 456.
constexpr int kProgressSteps = 1000;

// The named picture modes; a flame sketch appends one more entry at this index, which is how
// flameMode recognises it.
constexpr int kModeCount = int(std::size(kModeWords));
// The backgrounds with a name are offered first; after them, one entry for a colour of the user's choice.
constexpr int kOwnColour = int(std::size(kBackgroundWords));

// A word of the command line as the dialog shows it: "density" is "Density".
QString label(std::string_view word) {
    // Only the first character is raised: "early clip" would become "Early clip". An empty word
    // stays empty.
    QString text = QString::fromLatin1(word);
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return text;
}

// An argument as a shell reads it back: as it is when it has nothing the shell would take apart,
// otherwise in single quotes (a "#" would start a comment).
QString shellWord(const QString& word) {
    // A word made only of these characters is passed as it is: "picture.png" stays bare, while "my
    // picture.png" is quoted.
    static const QString plain =
        QStringLiteral("+-./0123456789=ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz");
    // An empty word fails the isEmpty test and becomes '' so the shell still sees an argument.
    if (!word.isEmpty() && std::all_of(word.begin(), word.end(), [](QChar c) { return plain.contains(c); }))
        return word;
    QString quoted = word;
    // A quote inside closes the quoting, adds an escaped quote and reopens it: it's becomes
    // 'it'\''s'.
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// A command line as it can be pasted into a shell.
QString shownCommand(const QStringList& arguments) {
    QStringList words;
    for (const QString& argument : arguments)
        words << shellWord(argument);
    return words.join(QLatin1Char(' '));
}

// Seconds are rounded up, and at least 1 is shown: 0.2 s gives "About 1 s", 59.1 s gives "About 60
// s", and 61 s gives "About 2 min".
QString timeLeft(double seconds) {
    if (seconds < 60) return QStringLiteral("About %1 s left").arg(std::max(1, int(std::ceil(seconds))));
    return QStringLiteral("About %1 min left").arg(int(std::ceil(seconds / 60)));
}

// The error the render worker returns when the task refuses its commit because Cancel came first.
Result<Picture> cancelled() {
    return Error::content("The render was cancelled.");
}

// Rounds up to whole mebibytes: 0 bytes shows "0 MB", 1 byte shows "1 MB", and 1048577 bytes shows
// "2 MB".
QString megabytesText(std::uint64_t bytes) {
    return QStringLiteral("%1 MB").arg((bytes + (1u << 20) - 1) >> 20);
}

QDoubleSpinBox* numberBox(double min, double max, int decimals, double step) {
    auto* box = new QDoubleSpinBox;
    box->setRange(min, max);
    box->setDecimals(decimals);
    box->setSingleStep(step);
    return box;
}

// The flame's own settings that decide whether a sketch is "another flame" to fill the settings from;
// the xforms follow the triangles and are left out.
bool sameFlameSettings(const flame::Flame& a, const flame::Flame& b) {
    return a.name == b.name && a.camera == b.camera && a.look == b.look && a.palette == b.palette;
}

Background backgroundOf(const flame::Rgb& rgb) {
    // Each channel is clamped to 0..1 and rounded to 0..255, so (1, 0.5, 0) becomes 255, 128, 0,
    // which packs as 0xFF8000.
    const auto channel = [](double v) { return std::uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    const std::uint32_t packed = channel(rgb.r) << 16 | channel(rgb.g) << 8 | channel(rgb.b);
    // Pure black and pure white map to their named kinds, so the combo box selects the named entry
    // and not "Colour…".
    if (packed == 0x000000) return {Background::Kind::Black, 0x000000};
    if (packed == 0xFFFFFF) return {Background::Kind::White, 0xFFFFFF};
    return {Background::Kind::Colour, packed};
}

// A flame preview: at most the surface's size and kFlamePreviewQuality samples a pixel, on one thread.
void shrinkForPreview(cli::PreparedRender& render) {
    flame::Camera& camera = render.flame->camera;
    // The longer side is fitted to the surface width. The factor is capped at 1, so a flame
    // already smaller keeps its size.
    const double shrink = std::min(1.0, double(kSurfaceWidth) / std::max(camera.width, camera.height));
    camera.width = std::max(1, int(std::lround(camera.width * shrink)));
    camera.height = std::max(1, int(std::lround(camera.height * shrink)));
    // The camera scale shrinks by the same factor, so the same part of the flame fills the smaller
    // picture.
    camera.scale *= shrink;
    flame::Look& look = render.flame->look;
    look.quality = std::min(look.quality, kFlamePreviewQuality);
    look.supersample = std::min(look.supersample, 2);
    // One thread, so a preview does not take every core from the full render or the editor.
    render.flameOptions.threads = 1;
}

// A flame render takes its size from its camera (after the size scale); other renders take it from
// the plan.
QSize pictureSize(const cli::PreparedRender& render) {
    if (render.flame) return {render.flame->camera.width, render.flame->camera.height};
    return {render.plan.settings.width, render.plan.settings.height};
}

} // namespace

// The order below matters: the controls must exist before the defaults, saved settings and sketch
// are written into them, and settingsChanged ignores every change until settingUp_ is cleared.
RenderDialog::RenderDialog(QWidget* parent, const QWidget* surface, std::function<Sketch()> sketch,
                           std::function<void()> saveSurface)
    : QDialog(parent), OutputDialog(FileDialog::Kind::Save, "PNG image (*.png)", true),
      availableMemory_([] { return availableMemory(); }), surface_(surface), sketch_(std::move(sketch)),
      saveSurface_(std::move(saveSurface)) {
    setWindowTitle(QStringLiteral("Render picture"));
    OutputDialog.Title = QStringLiteral("Render to PNG");
    OutputDialog.SettingsKey = QStringLiteral("render");
    OutputDialog.AddsExtension = true;
    buildControls();
    previewDebounce_.setSingleShot(true);
    previewDebounce_.setInterval(kDebounceMs);
    connect(&previewDebounce_, &QTimer::timeout, this, &RenderDialog::requestPreview);
    progressTimer_.setInterval(kProgressMs);
    connect(&progressTimer_, &QTimer::timeout, this, &RenderDialog::showProgress);
    connect(&previewTask_, &RenderTask::finished, this, &RenderDialog::previewRendered);
    connect(&render_, &RenderTask::finished, this, &RenderDialog::renderEnded);

    // The defaults are set first because restoreSettings reads them back through request() as the
    // fallback for each missing key.
    PictureRequest defaults;
    defaults.scale = 4;
    defaults.mode = PictureMode::Density;
    defaults.quality = kDefaultQuality;
    defaults.supersample = 2;
    defaults.seed = 1;
    setRequest(defaults);
    restoreSettings();
    // Adds the Flame mode entry and fills the flame group when the sketch is a flame, which
    // overrides the saved picture mode.
    followSketch(sketch_());
    settingUp_ = false;
    // The one call that runs after setup: it shows size, memory and command line, and starts the
    // first preview.
    settingsChanged();
}

// The tasks cancel their workers and wait for them.
RenderDialog::~RenderDialog() {
    // Settings are saved here as well as when the dialog is hidden, so a dialog destroyed while
    // open keeps them.
    rememberSettings();
}

void RenderDialog::buildControls() {
    auto* form = new QFormLayout;
    scaleBox = new QSpinBox;
    scaleBox->setRange(1, kMaxDialogScale);
    sizeLabel = new QLabel;
    auto* scaleRow = new QHBoxLayout;
    scaleRow->addWidget(scaleBox);
    scaleRow->addWidget(sizeLabel, 1);
    form->addRow(QStringLiteral("Scale"), scaleRow);
    modeBox = new QComboBox;
    for (const auto& [mode, word] : kModeWords)
        modeBox->addItem(label(word));
    form->addRow(QStringLiteral("Mode"), modeBox);
    qualityBox = new QDoubleSpinBox;
    qualityBox->setRange(0.1, 100000);
    qualityBox->setDecimals(1);
    qualityBox->setSuffix(QStringLiteral(" hits a pixel"));
    exactBox = new QCheckBox(QStringLiteral("Exact"));
    exactBox->setToolTip(
        QStringLiteral("The attractor's measure computed: no noise, no seed (density, colour)"));
    auto* qualityRow = new QHBoxLayout;
    qualityRow->addWidget(qualityBox, 1);
    qualityRow->addWidget(exactBox);
    form->addRow(QStringLiteral("Quality"), qualityRow);
    supersampleBox = new QSpinBox;
    supersampleBox->setRange(1, kMaxSupersample);
    form->addRow(QStringLiteral("Supersampling"), supersampleBox);
    gammaBox = numberBox(0.1, 10, 2, 0.1);
    form->addRow(QStringLiteral("Gamma"), gammaBox);
    brightnessBox = numberBox(0.01, 100, 2, 0.1);
    form->addRow(QStringLiteral("Brightness"), brightnessBox);
    paletteBox = new QComboBox;
    for (PaletteName name : allPalettes())
        paletteBox->addItem(label(paletteLabel(name)));
    form->addRow(QStringLiteral("Palette"), paletteBox);
    backgroundBox = new QComboBox;
    for (const auto& [background, word] : kBackgroundWords)
        backgroundBox->addItem(label(word));
    backgroundBox->addItem(QStringLiteral("Colour…"));
    form->addRow(QStringLiteral("Background"), backgroundBox);
    weightsBox = new QComboBox;
    weightsBox->addItem(QStringLiteral("The file's"));
    weightsBox->addItem(QStringLiteral("Equal"));
    weightsBox->setToolTip(QStringLiteral("How often each map is chosen: as the file gives (an IFS entry's "
                                          "probabilities, a flame's xform weights), or all equally"));
    form->addRow(QStringLiteral("Weights"), weightsBox);
    seedBox = new QSpinBox;
    seedBox->setRange(0, INT_MAX);
    form->addRow(QStringLiteral("Seed"), seedBox);
    memoryLabel = new QLabel;
    memoryLabel->setWordWrap(true);
    form->addRow(QStringLiteral("Memory"), memoryLabel);

    commandLabel = new QLabel;
    commandLabel->setWordWrap(true);
    commandLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long command wraps inside this width rather than widening the fixed-size dialog.
    commandLabel->setMaximumWidth(300);
    auto* left = new QVBoxLayout;
    left->addLayout(form);
    left->addWidget(commandLabel);
    left->addStretch(1);

    preview = new QLabel;
    // The preview has the surface's size; previewRendered scales down any picture that is larger.
    preview->setFixedSize(kSurfaceWidth, kSurfaceHeight);
    preview->setAlignment(Qt::AlignCenter);
    preview->setFrameShape(QFrame::Box);
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(buildFlameControls(), 0, Qt::AlignTop);
    top->addWidget(preview, 0, Qt::AlignTop);

    progressBar = new QProgressBar;
    progressBar->setRange(0, kProgressSteps);
    progressBar->setValue(0);
    statusLabel = new QLabel;
    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(progressBar, 1);
    progressRow->addWidget(statusLabel, 1);

    saveSurfaceButton = new QPushButton(QStringLiteral("Save the surface as it is…"));
    saveSurfaceButton->setToolTip(
        QStringLiteral("The window's picture with its handles, as PNG (Ctrl+Shift+E)"));
    renderButton = new QPushButton(QStringLiteral("Render…"));
    cancelButton = new QPushButton(QStringLiteral("Cancel"));
    auto* closeButton = new QPushButton(QStringLiteral("Close"));
    // Only Render is the default button, so Enter in a spin box starts a render rather than
    // pressing whichever button last had focus.
    for (QPushButton* b : {saveSurfaceButton, cancelButton, closeButton})
        b->setAutoDefault(false);
    renderButton->setDefault(true);
    cancelButton->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(saveSurfaceButton);
    buttons->addStretch(1);
    buttons->addWidget(renderButton);
    buttons->addWidget(cancelButton);
    buttons->addWidget(closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize); // follows the flame settings shown or hidden
    layout->addLayout(top);
    layout->addLayout(progressRow);
    layout->addLayout(buttons);

    connect(renderButton, &QPushButton::clicked, this, &RenderDialog::renderClick);
    connect(cancelButton, &QPushButton::clicked, this, &RenderDialog::cancelClick);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
    connect(saveSurfaceButton, &QPushButton::clicked, this, [this] { saveSurface_(); });
    // Before settingsChanged, which reads it.
    connect(modeBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The Flame entry (index kModeCount) leaves pictureMode_ untouched, so it still holds the
        // picture mode chosen last when the sketch stops being a flame.
        if (index >= 0 && index < kModeCount) pictureMode_ = kModeWords[index].value;
    });
    // Every control that changes the render reaches settingsChanged, which restarts the preview
    // debounce.
    for (QSpinBox* box : {scaleBox, supersampleBox, seedBox, flameSupersampleBox})
        connect(box, &QSpinBox::valueChanged, this, &RenderDialog::settingsChanged);
    for (QDoubleSpinBox* box :
         {qualityBox, gammaBox, brightnessBox, sizeScaleBox, qualityScaleBox, flameQualityBox, filterBox,
          estimatorRadiusBox, estimatorMinimumBox, estimatorCurveBox, flameGammaBox, gammaThresholdBox,
          flameBrightnessBox, contrastBox, vibrancyBox, highlightPowerBox})
        connect(box, &QDoubleSpinBox::valueChanged, this, &RenderDialog::settingsChanged);
    for (QComboBox* box : {modeBox, paletteBox, backgroundBox, weightsBox, filterShapeBox, paletteModeBox})
        connect(box, &QComboBox::currentIndexChanged, this, &RenderDialog::settingsChanged);
    for (QCheckBox* box : {exactBox, earlyClipBox})
        connect(box, &QCheckBox::toggled, this, &RenderDialog::settingsChanged);
    connect(backgroundBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Remembers the last named background so a cancelled colour chooser can fall back to it.
        if (index < kOwnColour) lastFixedBackground_ = index;
    });
    // activated fires even when "Colour…" is picked again while already selected, so the chooser
    // reopens; currentIndexChanged would not fire then.
    connect(backgroundBox, &QComboBox::activated, this, &RenderDialog::backgroundChosen);
}

// Controls for a flame's own look, hidden until the sketch is a flame; renderOptions reads them
// only in flame mode.
QWidget* RenderDialog::buildFlameControls() {
    flameGroup = new QGroupBox(QStringLiteral("Flame"));
    auto* form = new QFormLayout(flameGroup);
    sizeScaleBox = numberBox(0.01, 100, 2, 0.25);
    form->addRow(QStringLiteral("Size scale"), sizeScaleBox);
    flameQualityBox = numberBox(0.1, 1e6, 1, 10);
    flameQualityBox->setSuffix(QStringLiteral(" samples a pixel"));
    form->addRow(QStringLiteral("Quality"), flameQualityBox);
    qualityScaleBox = numberBox(0.01, 1000, 2, 0.25);
    form->addRow(QStringLiteral("Quality scale"), qualityScaleBox);
    flameSupersampleBox = new QSpinBox;
    flameSupersampleBox->setRange(1, kMaxSupersample);
    form->addRow(QStringLiteral("Supersampling"), flameSupersampleBox);
    filterBox = numberBox(0, 100, 2, 0.1);
    form->addRow(QStringLiteral("Filter"), filterBox);
    filterShapeBox = new QComboBox;
    for (std::string_view name : kFilterShapeNames)
        filterShapeBox->addItem(label(name));
    form->addRow(QStringLiteral("Filter shape"), filterShapeBox);
    estimatorRadiusBox = numberBox(0, 100, 2, 1);
    form->addRow(QStringLiteral("Estimator radius"), estimatorRadiusBox);
    estimatorMinimumBox = numberBox(0, 100, 2, 1);
    form->addRow(QStringLiteral("Estimator minimum"), estimatorMinimumBox);
    estimatorCurveBox = numberBox(0.01, 10, 3, 0.05);
    form->addRow(QStringLiteral("Estimator curve"), estimatorCurveBox);
    flameGammaBox = numberBox(0.1, 10, 2, 0.1);
    form->addRow(QStringLiteral("Gamma"), flameGammaBox);
    gammaThresholdBox = numberBox(0, 1, 4, 0.01);
    form->addRow(QStringLiteral("Gamma threshold"), gammaThresholdBox);
    flameBrightnessBox = numberBox(0.01, 100, 2, 0.5);
    form->addRow(QStringLiteral("Brightness"), flameBrightnessBox);
    contrastBox = numberBox(0.001, 1000, 3, 0.1);
    form->addRow(QStringLiteral("Contrast"), contrastBox);
    vibrancyBox = numberBox(0, 1, 2, 0.1);
    form->addRow(QStringLiteral("Vibrancy"), vibrancyBox);
    highlightPowerBox = numberBox(-1, 100, 2, 0.5);
    form->addRow(QStringLiteral("Highlight power"), highlightPowerBox);
    paletteModeBox = new QComboBox;
    paletteModeBox->addItem(QStringLiteral("Step"));
    paletteModeBox->addItem(QStringLiteral("Linear"));
    form->addRow(QStringLiteral("Palette"), paletteModeBox);
    earlyClipBox = new QCheckBox(QStringLiteral("Early clip"));
    form->addRow(QString(), earlyClipBox);
    flameGroup->setVisible(false);
    return flameGroup;
}

PictureRequest RenderDialog::request() const {
    PictureRequest r;
    r.scale = scaleBox->value();
    r.mode = pictureMode_;
    r.quality = qualityBox->value();
    // Exact applies only to density and colour: with Dots checked, the request stays Sampled.
    r.method =
        exactBox->isChecked() && r.mode != PictureMode::Dots ? PictureMethod::Exact : PictureMethod::Sampled;
    r.supersample = supersampleBox->value();
    r.gamma = gammaBox->value();
    r.brightness = brightnessBox->value();
    // An index of -1 (nothing selected) falls back to the first palette.
    r.palette = allPalettes()[std::size_t(std::max(0, paletteBox->currentIndex()))];
    r.background = background();
    r.seed = std::uint64_t(seedBox->value());
    r.threads = 0;
    return r;
}

// The own-colour entry uses the colour stored in ownBackground_; any other index, -1 included, is
// clamped onto the named list.
Background RenderDialog::background() const {
    const int index = backgroundBox->currentIndex();
    return index == kOwnColour ? Background{Background::Kind::Colour, ownBackground_}
                               : kBackgroundWords[std::clamp(index, 0, kOwnColour - 1)].value;
}

// Each setter fires the control's signal; during setup settingsChanged ignores these, and
// afterwards each one restarts the preview debounce.
void RenderDialog::setRequest(const PictureRequest& r) {
    scaleBox->setValue(r.scale);
    pictureMode_ = r.mode;
    for (int i = 0; i < kModeCount; ++i)
        if (kModeWords[i].value == r.mode) modeBox->setCurrentIndex(i);
    // A request with no quality shows kDefaultQuality.
    qualityBox->setValue(r.quality.value_or(kDefaultQuality));
    exactBox->setChecked(r.method == PictureMethod::Exact);
    supersampleBox->setValue(r.supersample);
    gammaBox->setValue(r.gamma);
    brightnessBox->setValue(r.brightness);
    const auto palettes = allPalettes();
    paletteBox->setCurrentIndex(
        int(std::find(palettes.begin(), palettes.end(), r.palette) - palettes.begin()));
    setBackground(r.background);
    // The seed box holds an int, so a larger seed is capped: 5000000000 shows as 2147483647, and a
    // missing seed shows as 1.
    seedBox->setValue(int(std::min<std::uint64_t>(r.seed.value_or(1), INT_MAX)));
}

void RenderDialog::setBackground(const Background& background) {
    // A colour selects the own-colour entry. If that entry is already current, no index signal
    // fires, so settingsChanged is called directly to pick up the new colour.
    if (background.kind == Background::Kind::Colour) {
        setOwnBackground(background.rgb);
        if (backgroundBox->currentIndex() == kOwnColour)
            settingsChanged(); // the same entry, another colour
        else
            backgroundBox->setCurrentIndex(kOwnColour);
    }
    // A named background selects the entry whose kind matches it.
    for (int i = 0; i < kOwnColour; ++i)
        if (kBackgroundWords[i].value.kind == background.kind) backgroundBox->setCurrentIndex(i);
}

bool RenderDialog::flameMode() const {
    return modeBox->currentIndex() == kModeCount;
}

// Picture modes pass the whole request. Flame mode passes only the settings the user changed from
// the flame's, so the command line and the render keep the flame's own values.
cli::RenderOptions RenderDialog::renderOptions() const {
    cli::RenderOptions options;
    options.weights = weightsBox->currentIndex() == 1 ? cli::WeightSource::Equal : cli::WeightSource::File;
    if (!flameMode()) {
        options.picture = request();
        // A flame's entry is drawn in flame mode unless another mode is said; density and colour say it.
        if (sketchIsFlame_ && options.picture.mode == PictureMode::Dots) options.flameMode = false;
        return options;
    }
    options.flameMode = true;
    // The picture's settings that flame mode reads: each left at its default (so the flame's own value is
    // used) unless the user moved it from the flame's.
    const auto moved = [this](const QDoubleSpinBox* box) {
        for (const auto& [prefilled, value] : prefilledValues_)
            if (prefilled == box) return box->value() != value;
        return true;
    };
    const auto ownUnlessMoved = [&](const QDoubleSpinBox* box) -> std::optional<double> {
        return moved(box) ? std::optional<double>(box->value()) : std::nullopt;
    };
    const ToneSettings defaults;
    PictureRequest& r = options.picture;
    r.quality = ownUnlessMoved(flameQualityBox);
    cli::FlameOverrides& o = options.flame;
    // Supersampling is passed only when it differs from the value prefilled from the flame.
    if (flameSupersampleBox->value() != prefilledSupersample_) o.supersample = flameSupersampleBox->value();
    o.gamma = ownUnlessMoved(flameGammaBox);
    o.brightness = ownUnlessMoved(flameBrightnessBox);
    // The request's own fields still need values; where nothing was moved, they take the
    // ToneSettings defaults.
    r.supersample = o.supersample.value_or(defaults.supersample);
    r.gamma = o.gamma.value_or(defaults.gamma);
    r.brightness = o.brightness.value_or(defaults.brightness);
    r.background = background();
    r.seed = std::uint64_t(seedBox->value());
    r.threads = 0;
    o.sizeScale = sizeScaleBox->value();
    o.qualityScale = qualityScaleBox->value();
    o.filter = ownUnlessMoved(filterBox);
    o.estimatorRadius = ownUnlessMoved(estimatorRadiusBox);
    o.estimatorMinimum = ownUnlessMoved(estimatorMinimumBox);
    o.estimatorCurve = ownUnlessMoved(estimatorCurveBox);
    o.gammaThreshold = ownUnlessMoved(gammaThresholdBox);
    o.contrast = ownUnlessMoved(contrastBox);
    o.vibrancy = ownUnlessMoved(vibrancyBox);
    o.highlightPower = ownUnlessMoved(highlightPowerBox);
    // With no prefill, the comparisons below are against a default Look.
    const flame::Look own = prefilledFrom_ ? prefilledFrom_->look : flame::Look{};
    const auto shape = flame::SpatialFilterShape(std::max(0, filterShapeBox->currentIndex()));
    if (shape != own.filterShape) o.filterShape = shape;
    const auto paletteMode =
        paletteModeBox->currentIndex() == 1 ? flame::PaletteMode::Linear : flame::PaletteMode::Step;
    if (paletteMode != own.paletteMode) o.paletteMode = paletteMode;
    if (earlyClipBox->isChecked() != own.earlyClip) o.earlyClip = earlyClipBox->isChecked();
    return options;
}

// The command line for these settings, writing `output` from the sketch saved as `params`.
QStringList RenderDialog::commandLine(const QString& output, const QString& params) const {
    cli::RenderOptions options = renderOptions();
    options.params = params;
    options.output = output;
    return cli::renderArguments(options);
}

cli::PreparedRender RenderDialog::prepare(const cli::RenderOptions& options, const Sketch& sketch) const {
    std::ostringstream warnings; // the dialog shows the picture, not the command line's warnings
    return cli::prepareRender(options, sketch, warnings);
}

// A cancelled chooser leaves an own colour chosen earlier selected. If none was ever chosen, it
// returns to the named background used last.
void RenderDialog::backgroundChosen(int index) {
    if (index != kOwnColour) return;
    if (const std::optional<std::uint32_t> colour =
            ChooseColour(this, QStringLiteral("Background colour"), ownBackground_)) {
        setOwnBackground(*colour);
        settingsChanged();
    } else if (!ownBackgroundChosen_) {
        backgroundBox->setCurrentIndex(lastFixedBackground_); // nothing chosen: the old background
    }
}

void RenderDialog::setOwnBackground(std::uint32_t rgb) {
    // Only the low 24 bits are kept: 0xFF123456 becomes 0x123456.
    ownBackground_ = rgb & 0xFFFFFF;
    ownBackgroundChosen_ = true;
    backgroundBox->setItemText(
        kOwnColour,
        QStringLiteral("Colour %1…")
            .arg(QString::fromStdString(backgroundWord({Background::Kind::Colour, ownBackground_}))));
}

// ---- the sketch: flame mode for a flame ----

void RenderDialog::tableChanged() {
    // Flame mode follows the sketch even while the dialog is hidden; a preview is redrawn only
    // when the dialog is visible and the sketch differs from the one previewed last.
    const Sketch sketch = sketch_();
    followSketch(sketch);
    if (isVisible() && sketch != previewSketch_) previewDebounce_.start();
}

void RenderDialog::followSketch(const Sketch& sketch) {
    const bool isFlame = sketch.flame.has_value();
    // The Flame entry is added or removed only when the sketch switches between being a flame and
    // not.
    if (isFlame != sketchIsFlame_) {
        sketchIsFlame_ = isFlame;
        if (isFlame) {
            modeBox->addItem(QStringLiteral("Flame"));
        } else {
            // Before the Flame entry is removed while it is selected, the last picture mode is
            // selected again so that removing the entry does not leave another index current.
            if (flameMode()) setRequest(request()); // back to the picture mode chosen last
            modeBox->removeItem(kModeCount);
            prefilledFrom_.reset();
        }
        flameGroup->setVisible(isFlame);
    }
    // Filled again only when the flame's own settings differ from those last used to fill, so
    // moving triangles keeps the user's changes; each new flame switches to flame mode.
    if (isFlame && !(prefilledFrom_ && sameFlameSettings(*prefilledFrom_, *sketch.flame))) {
        prefillFromFlame(*sketch.flame);
        modeBox->setCurrentIndex(kModeCount);
    }
}

void RenderDialog::prefillFromFlame(const flame::Flame& flame) {
    const flame::Look& look = flame.look;
    prefilledValues_.clear();
    const auto fill = [this](QDoubleSpinBox* box, double value) {
        box->setValue(value);
        prefilledValues_.emplace_back(box, box->value()); // as the box holds it: clamped and rounded
    };
    fill(flameQualityBox, look.quality);
    fill(filterBox, look.filter);
    fill(estimatorRadiusBox, look.estimatorRadius);
    fill(estimatorMinimumBox, look.estimatorMinimum);
    fill(estimatorCurveBox, look.estimatorCurve);
    fill(flameGammaBox, look.gamma);
    fill(gammaThresholdBox, look.gammaThreshold);
    fill(flameBrightnessBox, look.brightness);
    fill(contrastBox, look.contrast);
    fill(vibrancyBox, look.vibrancy);
    fill(highlightPowerBox, look.highlightPower);
    flameSupersampleBox->setValue(look.supersample);
    prefilledSupersample_ = flameSupersampleBox->value();
    filterShapeBox->setCurrentIndex(int(look.filterShape));
    paletteModeBox->setCurrentIndex(look.paletteMode == flame::PaletteMode::Linear ? 1 : 0);
    earlyClipBox->setChecked(look.earlyClip);
    prefilledFrom_ = flame;
    // The flame's background colour goes through backgroundOf, so black and white select the named
    // entries.
    setBackground(backgroundOf(look.background));
}

// ---- what the settings say ----

void RenderDialog::settingsChanged() {
    // Ignores every change until the constructor has filled the controls.
    if (settingUp_) return;
    greyUnusedSettings();
    showMemory();
    // The file name the command line assumes for the saved sketch: a flam3 file for a flame, text
    // otherwise.
    const QString params = sketchIsFlame_ ? QStringLiteral("sketch.flam3") : QStringLiteral("sketch.txt");
    commandLabel->setText(
        QStringLiteral("The same file from the command line, with the sketch saved as %1:\n").arg(params) +
        shownCommand(commandLine(QStringLiteral("picture.png"), params)));
    // Each change restarts the single-shot timer, so a burst of changes gives one preview
    // kDebounceMs after the last.
    previewDebounce_.start();
}

void RenderDialog::greyUnusedSettings() {
    const bool flame = flameMode();
    const PictureMode mode = pictureMode_;
    for (QWidget* box :
         std::initializer_list<QWidget*>{scaleBox, qualityBox, supersampleBox, gammaBox, brightnessBox})
        box->setEnabled(!flame);
    exactBox->setEnabled(!flame && mode != PictureMode::Dots);
    paletteBox->setEnabled(!flame && mode == PictureMode::Colour);
    // The seed stays enabled for flame mode, for dots and for sampled density or colour; only an
    // exact measure ignores it.
    seedBox->setEnabled(flame || mode == PictureMode::Dots || !exactBox->isChecked()); // exact: no seed
    flameGroup->setEnabled(flame);
}

void RenderDialog::showMemory() {
    // The full render is prepared only to learn its picture size and memory; nothing is rendered
    // here.
    const cli::PreparedRender render = prepare(renderOptions(), sketch_());
    const QSize size = pictureSize(render);
    sizeLabel->setText(QStringLiteral("%1 × %2 pixels").arg(size.width()).arg(size.height()));
    // A render the available memory refuses shows the refusal in red in place of the size in
    // megabytes.
    if (const std::optional<Error> refusal = cli::refuseRender(render, availableMemory_())) {
        memoryLabel->setText(QString::fromStdString(refusal->sentence()));
        memoryLabel->setStyleSheet(QStringLiteral("color: #b00000"));
    } else {
        memoryLabel->setText(megabytesText(cli::memoryNeeded(render)));
        memoryLabel->setStyleSheet(QString());
    }
}

// ---- the preview: one small render at a time, the newest settings winning ----

void RenderDialog::requestPreview() {
    // A preview of older settings is let go: it stops at its next check.
    if (previewTask_.cancel()) ++supersededPreviews_;
    // The new preview starts at once; the cancelled one stops on its own at its next check of
    // stopRequested.
    startPreview();
}

void RenderDialog::startPreview() {
    // Kept so tableChanged can tell whether the sketch has changed since this preview.
    previewSketch_ = sketch_();
    cli::RenderOptions options = renderOptions();
    options.picture.threads = 1;
    if (!flameMode()) {
        // Picture modes preview at scale 1 with quality capped at kPreviewQuality; request()
        // always sets quality outside flame mode, so the dereference has a value.
        options.picture.scale = 1;
        options.picture.quality = std::min(*options.picture.quality, kPreviewQuality);
        // Density and colour: the noise-free measure whenever it costs no more than the samples.
        if (options.picture.mode != PictureMode::Dots && options.picture.method == PictureMethod::Sampled)
            options.picture.method = PictureMethod::Auto;
    }
    // Kept so previewRendered can record which render the shown picture came from.
    runningPreview_ = prepare(options, previewSketch_);
    if (runningPreview_.flame) shrinkForPreview(runningPreview_);
    previewTask_.start(
        [render = runningPreview_](RenderTask::Context& context) {
            return cli::runRender(render, context.control, &context.stopRequested);
        },
        RenderTask::Priority::Normal);
}

void RenderDialog::previewRendered(const Result<Picture>& result) {
    // A failed or cancelled preview keeps the picture shown before it.
    if (!result.ok()) return; // a refused preview: the old one stays
    QPixmap pixmap = QPixmap::fromImage(pictureImage(result.value()));
    // Only a picture larger than the label is scaled down, keeping its aspect; a smaller one is
    // shown centred at its own size.
    if (pixmap.width() > preview->width() || pixmap.height() > preview->height())
        pixmap = pixmap.scaled(preview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    preview->setPixmap(pixmap);
    shownPreview_ = runningPreview_;
    emit previewShown();
}

// ---- the render to a file ----

void RenderDialog::renderClick() {
    // A second click while a render runs is ignored.
    if (render_.busy()) return;
    const Sketch sketch = sketch_(); // the sketch as it is now: later edits do not reach the render
    // Fewer than three points make no triangle to render.
    if (sketch.points.size() < 3) {
        ShowMessage(this, QStringLiteral("There are no triangles to render."));
        return;
    }
    const cli::PreparedRender prepared = prepare(renderOptions(), sketch);
    // The memory check comes before the file dialog, so a refused render never asks for a file
    // name.
    if (const std::optional<Error> refusal = cli::refuseRender(prepared, availableMemory_())) {
        ShowError(this, QString::fromStdString(refusal->sentence()));
        return;
    }
    // Nothing starts if the user closes the file dialog without a name.
    if (!OutputDialog.Execute(this)) return;
    outputPath_ = OutputDialog.FileName;
    // Rendered, encoded and written on the worker; the file is written only if Cancel did not come first.
    render_.start(
        [prepared, path = outputPath_.toStdString()](RenderTask::Context& context) -> Result<Picture> {
            // A cancelled or failed render returns its error before anything is encoded.
            Result<Picture> rendered = cli::runRender(prepared, context.control, &context.stopRequested);
            if (!rendered.ok()) return rendered;
            const Result<std::string> png = encodePng(rendered.value());
            if (!png.ok()) return png.error();
            // The commit comes after encoding and before writing: a Cancel before it gives the
            // cancelled error, and a Cancel after it is refused.
            if (!context.commit()) return cancelled();
            if (const auto written = writeFile(path, png.value()); !written.ok()) return written.error();
            return rendered;
        },
        workerPriority);
    // Measures the elapsed time that showProgress uses to estimate the time left.
    renderClock_.start();
    showRendering(true);
    progressBar->setRange(0, kProgressSteps);
    statusLabel->setText(QStringLiteral("Rendering…"));
    progressTimer_.start();
}

void RenderDialog::cancelClick() {
    if (!render_.busy()) return;
    // Refused only once the file is being written: the render then ends as written.
    if (!render_.cancel()) return;
    // The dialog is reset as soon as cancel is accepted, without waiting for the worker to stop.
    progressTimer_.stop();
    showRendering(false);
    progressBar->setRange(0, kProgressSteps);
    progressBar->setValue(0);
    statusLabel->setText(QStringLiteral("Cancelled: nothing was written."));
    emit renderFinished();
}

// Escape during a render cancels the render rather than closing the dialog.
void RenderDialog::reject() {
    if (render_.busy())
        cancelClick();
    else
        QDialog::reject();
}

void RenderDialog::showProgress() {
    const RenderProgress p = render_.progress();
    // Nothing is shown until the render knows its batch count, which also avoids dividing by zero.
    if (p.batchesTotal == 0) return;
    const double done = double(p.batchesDone) / double(p.batchesTotal);
    progressBar->setValue(int(done * kProgressSteps));
    // With every batch done, the worker is encoding and writing. Otherwise the time left is the
    // elapsed time scaled by the rest: 30 s at 25% gives 30 × 0.75 / 0.25 = 90 s, shown as "About
    // 2 min left".
    if (p.batchesDone >= p.batchesTotal)
        statusLabel->setText(QStringLiteral("Writing the file…"));
    else if (done > 0)
        statusLabel->setText(timeLeft(renderClock_.elapsed() / 1000.0 * (1 - done) / done));
}

void RenderDialog::renderEnded(const Result<Picture>& result) {
    progressTimer_.stop();
    showRendering(false);
    progressBar->setRange(0, kProgressSteps);
    // On success the bar is filled and the file name and picture size are shown; on failure the
    // error is also shown in a message box.
    if (result.ok()) {
        progressBar->setValue(kProgressSteps);
        statusLabel->setText(QStringLiteral("Written: %1 (%2 × %3 pixels)")
                                 .arg(QFileInfo(outputPath_).fileName())
                                 .arg(result.value().width)
                                 .arg(result.value().height));
    } else {
        progressBar->setValue(0);
        statusLabel->setText(QStringLiteral("Not written."));
        ShowError(this, QString::fromStdString(result.error().sentence()));
    }
    emit renderFinished();
}

void RenderDialog::showRendering(bool on) {
    renderButton->setEnabled(!on);
    cancelButton->setEnabled(on);
}

// ---- place and memory ----

void RenderDialog::showEvent(QShowEvent* event) {
    // Placed only at the first show; later shows keep wherever the user moved the dialog.
    if (!placed_) {
        placeBesideWindow();
        placed_ = true;
    }
    QDialog::showEvent(event);
}

// The settings and the place are kept before the dialog leaves the screen: Qt unmaps the window before
// it sends the hide event, and a program ended right after the dialog vanished would lose them.
void RenderDialog::setVisible(bool visible) {
    if (!visible && isVisible()) rememberSettings();
    QDialog::setVisible(visible);
}

void RenderDialog::hideEvent(QHideEvent* event) {
    if (event->spontaneous()) rememberSettings(); // hidden by the system, not by setVisible
    QDialog::hideEvent(event);
}

// A remembered position is reused when its top-left lies on some screen and the dialog there would
// not cover the surface. Otherwise it tries right of the window, below, left, then above, and
// takes the first that fits the screen's available area entirely.
void RenderDialog::placeBesideWindow() {
    const QWidget* window = parentWidget() ? parentWidget()->window() : nullptr;
    if (!window) return;
    const QRect frame = window->frameGeometry();
    // The dialog's frame is not known before it is shown: take the window's margins for it.
    const QRect inner = window->geometry();
    // The dialog's outer size is its inner size plus the frame margins of the parent window.
    const QSize outer = size() + QSize(frame.width() - inner.width(), frame.height() - inner.height());
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    // Without any screen, a 65536-pixel square stands for the room, so every candidate fits.
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 16, 1 << 16);
    const QRect surface(surface_->mapToGlobal(QPoint(0, 0)), surface_->size());

    const QPoint remembered = TForm1::settings().value(QStringLiteral("render/position")).toPoint();
    if (TForm1::settings().contains(QStringLiteral("render/position"))) {
        const QRect there(remembered, outer);
        const QList<QScreen*> screens = QGuiApplication::screens();
        const bool onAScreen = std::any_of(screens.begin(), screens.end(), [&](const QScreen* s) {
            return s->availableGeometry().contains(there.topLeft());
        });
        if (onAScreen && !there.intersects(surface)) {
            move(remembered);
            return;
        }
    }
    constexpr int kGap = 8;
    const auto clampX = [&](int x) {
        // The upper bound is never below the lower one, so a dialog wider or taller than the room
        // is placed at the room's left or top edge.
        return std::clamp(x, room.left(), std::max(room.left(), room.right() + 1 - outer.width()));
    };
    const auto clampY = [&](int y) {
        return std::clamp(y, room.top(), std::max(room.top(), room.bottom() + 1 - outer.height()));
    };
    const QPoint candidates[] = {
        {frame.right() + 1 + kGap, clampY(frame.top())},             // right of the window
        {clampX(frame.left()), frame.bottom() + 1 + kGap},           // below it
        {frame.left() - kGap - outer.width(), clampY(frame.top())},  // left of it
        {clampX(frame.left()), frame.top() - kGap - outer.height()}, // above it
    };
    QPoint best = candidates[0];
    // Starting below zero lets the first candidate win even when no candidate shows any area.
    long long bestShown = -1;
    for (const QPoint& at : candidates) {
        const QRect there(at, outer);
        if (room.contains(there)) {
            best = at;
            break;
        }
        // When no candidate fits, the one with the largest part on screen is used; for a window
        // flush with the right edge, "below" usually wins.
        const QRect shown = room.intersected(there);
        const long long area = shown.isEmpty() ? 0 : (long long)shown.width() * shown.height();
        if (area > bestShown) {
            bestShown = area;
            best = at;
        }
    }
    move(best);
}

void RenderDialog::restoreSettings() {
    // Each key falls back to the value the controls already hold, and an unknown mode, palette or
    // background word leaves the current one.
    QSettings settings = TForm1::settings();
    settings.beginGroup(QStringLiteral("render"));
    PictureRequest r = request();
    r.scale = settings.value(QStringLiteral("scale"), r.scale).toInt();
    const QString mode = settings.value(QStringLiteral("mode")).toString();
    for (const auto& [value, word] : kModeWords)
        if (mode == QString::fromLatin1(word)) r.mode = value;
    r.quality = settings.value(QStringLiteral("quality"), *r.quality).toDouble();
    if (settings.value(QStringLiteral("exact"), false).toBool()) r.method = PictureMethod::Exact;
    r.supersample = settings.value(QStringLiteral("supersample"), r.supersample).toInt();
    r.gamma = settings.value(QStringLiteral("gamma"), r.gamma).toDouble();
    r.brightness = settings.value(QStringLiteral("brightness"), r.brightness).toDouble();
    const QString palette = settings.value(QStringLiteral("palette")).toString();
    for (PaletteName name : allPalettes())
        if (palette == QString::fromLatin1(paletteLabel(name))) r.palette = name;
    if (const auto background =
            backgroundNamed(settings.value(QStringLiteral("background")).toString().toStdString()))
        r.background = *background;
    // Stored as an unsigned 64-bit value; setRequest then caps it to the seed box's range.
    r.seed = settings.value(QStringLiteral("seed"), qulonglong(*r.seed)).toULongLong();
    setRequest(r);
    // The weights and the two flame scales are not part of the request and are read back
    // separately.
    weightsBox->setCurrentIndex(settings.value(QStringLiteral("equalWeights"), false).toBool() ? 1 : 0);
    sizeScaleBox->setValue(settings.value(QStringLiteral("sizeScale"), 1.0).toDouble());
    qualityScaleBox->setValue(settings.value(QStringLiteral("qualityScale"), 1.0).toDouble());
}

void RenderDialog::rememberSettings() const {
    QSettings settings = TForm1::settings();
    settings.beginGroup(QStringLiteral("render"));
    const PictureRequest r = request();
    settings.setValue(QStringLiteral("scale"), r.scale);
    settings.setValue(QStringLiteral("mode"), QString::fromLatin1(modeWord(r.mode)));
    // The quality saved is the picture-mode box's, never the flame's own.
    settings.setValue(QStringLiteral("quality"), *r.quality);
    settings.setValue(QStringLiteral("exact"), exactBox->isChecked());
    settings.setValue(QStringLiteral("supersample"), r.supersample);
    settings.setValue(QStringLiteral("gamma"), r.gamma);
    settings.setValue(QStringLiteral("brightness"), r.brightness);
    settings.setValue(QStringLiteral("palette"), QString::fromLatin1(paletteLabel(r.palette)));
    settings.setValue(QStringLiteral("background"), QString::fromStdString(backgroundWord(r.background)));
    settings.setValue(QStringLiteral("seed"), qulonglong(*r.seed));
    settings.setValue(QStringLiteral("equalWeights"), weightsBox->currentIndex() == 1);
    settings.setValue(QStringLiteral("sizeScale"), sizeScaleBox->value());
    settings.setValue(QStringLiteral("qualityScale"), qualityScaleBox->value());
    // The position is saved only once the dialog has been placed, so a dialog that was never shown
    // does not overwrite the remembered place.
    if (placed_) settings.setValue(QStringLiteral("position"), pos());
}

} // namespace qm
