#include "app/renderdialog.h"

#include "cli/renderoptions.h"

#include "picturefile/picturepng.h"
#include "platform/fileio.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace qm {
namespace {

constexpr int kDebounceMs = 25; // a burst of changes (a spin box held down) starts one preview
constexpr int kProgressMs = 15; // the render's progress is shown this often
constexpr int kProgressSteps = 1000;

constexpr int kModeCount = int(std::size(kModeWords));
// The backgrounds with a name are offered first; after them, one entry for a colour of the user's choice.
constexpr int kOwnColour = int(std::size(kBackgroundWords));

// A word of the command line as the dialog shows it: "density" is "Density".
QString label(std::string_view word) {
    QString text = QString::fromLatin1(word);
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return text;
}

// An argument as a shell reads it back: as it is when it has nothing the shell would take apart,
// otherwise in single quotes (a "#" would start a comment).
QString shellWord(const QString& word) {
    static const QString plain =
        QStringLiteral("+-./0123456789=ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz");
    if (!word.isEmpty() && std::all_of(word.begin(), word.end(), [](QChar c) { return plain.contains(c); }))
        return word;
    QString quoted = word;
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

QString timeLeft(double seconds) {
    if (seconds < 60) return QStringLiteral("About %1 s left").arg(std::max(1, int(std::ceil(seconds))));
    return QStringLiteral("About %1 min left").arg(int(std::ceil(seconds / 60)));
}

Result<Picture> cancelled() {
    return Error::content("The render was cancelled.");
}

} // namespace

RenderDialog::RenderDialog(QWidget* parent, std::function<std::vector<Point>()> table,
                           std::function<void()> saveSurface)
    : QDialog(parent), OutputDialog(FileDialog::Kind::Save, "PNG image (*.png)", true),
      table_(std::move(table)), saveSurface_(std::move(saveSurface)) {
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

    PictureRequest defaults;
    defaults.scale = 4;
    defaults.mode = PictureMode::Density;
    defaults.quality = kDefaultQuality;
    defaults.supersample = 2;
    defaults.seed = 1;
    setRequest(defaults);
    settingsChanged();
}

RenderDialog::~RenderDialog() = default; // the tasks cancel their workers and wait for them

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
    form->addRow(QStringLiteral("Quality"), qualityBox);
    exactBox = new QCheckBox(QStringLiteral("Exact: the measure computed, no noise (density, colour)"));
    form->addRow(QString(), exactBox);
    supersampleBox = new QSpinBox;
    supersampleBox->setRange(1, kMaxSupersample);
    form->addRow(QStringLiteral("Supersampling"), supersampleBox);
    gammaBox = new QDoubleSpinBox;
    gammaBox->setRange(0.1, 10);
    gammaBox->setSingleStep(0.1);
    form->addRow(QStringLiteral("Gamma"), gammaBox);
    brightnessBox = new QDoubleSpinBox;
    brightnessBox->setRange(0.01, 100);
    brightnessBox->setSingleStep(0.1);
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
    seedBox = new QSpinBox;
    seedBox->setRange(0, INT_MAX);
    form->addRow(QStringLiteral("Seed"), seedBox);

    commandLabel = new QLabel;
    commandLabel->setWordWrap(true);
    commandLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    commandLabel->setMaximumWidth(300);
    auto* left = new QVBoxLayout;
    left->addLayout(form);
    left->addWidget(commandLabel);
    left->addStretch(1);

    preview = new QLabel;
    preview->setFixedSize(kSurfaceWidth, kSurfaceHeight);
    preview->setAlignment(Qt::AlignCenter);
    preview->setFrameShape(QFrame::Box);
    auto* top = new QHBoxLayout;
    top->addLayout(left);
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
    layout->addLayout(top);
    layout->addLayout(progressRow);
    layout->addLayout(buttons);

    connect(renderButton, &QPushButton::clicked, this, &RenderDialog::renderClick);
    connect(cancelButton, &QPushButton::clicked, this, &RenderDialog::cancelClick);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
    connect(saveSurfaceButton, &QPushButton::clicked, this, [this] { saveSurface_(); });
    for (QSpinBox* box : {scaleBox, supersampleBox, seedBox})
        connect(box, &QSpinBox::valueChanged, this, &RenderDialog::settingsChanged);
    for (QDoubleSpinBox* box : {qualityBox, gammaBox, brightnessBox})
        connect(box, &QDoubleSpinBox::valueChanged, this, &RenderDialog::settingsChanged);
    for (QComboBox* box : {modeBox, paletteBox, backgroundBox})
        connect(box, &QComboBox::currentIndexChanged, this, &RenderDialog::settingsChanged);
    connect(exactBox, &QCheckBox::toggled, this, &RenderDialog::settingsChanged);
    connect(backgroundBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < kOwnColour) lastFixedBackground_ = index;
    });
    connect(backgroundBox, &QComboBox::activated, this, &RenderDialog::backgroundChosen);
}

PictureRequest RenderDialog::request() const {
    PictureRequest r;
    r.scale = scaleBox->value();
    r.mode = kModeWords[std::clamp(modeBox->currentIndex(), 0, kModeCount - 1)].value;
    r.quality = qualityBox->value();
    r.method =
        exactBox->isChecked() && r.mode != PictureMode::Dots ? PictureMethod::Exact : PictureMethod::Sampled;
    r.supersample = supersampleBox->value();
    r.gamma = gammaBox->value();
    r.brightness = brightnessBox->value();
    r.palette = allPalettes()[std::size_t(std::max(0, paletteBox->currentIndex()))];
    const int background = backgroundBox->currentIndex();
    r.background = background == kOwnColour
                       ? Background{Background::Kind::Colour, ownBackground_}
                       : kBackgroundWords[std::clamp(background, 0, kOwnColour - 1)].value;
    r.seed = std::uint64_t(seedBox->value());
    r.threads = 0;
    return r;
}

void RenderDialog::setRequest(const PictureRequest& r) {
    scaleBox->setValue(r.scale);
    for (int i = 0; i < kModeCount; ++i)
        if (kModeWords[i].value == r.mode) modeBox->setCurrentIndex(i);
    qualityBox->setValue(r.quality.value_or(kDefaultQuality));
    exactBox->setChecked(r.method == PictureMethod::Exact);
    supersampleBox->setValue(r.supersample);
    gammaBox->setValue(r.gamma);
    brightnessBox->setValue(r.brightness);
    const auto palettes = allPalettes();
    paletteBox->setCurrentIndex(
        int(std::find(palettes.begin(), palettes.end(), r.palette) - palettes.begin()));
    if (r.background.kind == Background::Kind::Colour) {
        setOwnBackground(r.background.rgb);
        if (backgroundBox->currentIndex() == kOwnColour)
            settingsChanged(); // the same entry, another colour
        else
            backgroundBox->setCurrentIndex(kOwnColour);
    }
    for (int i = 0; i < kOwnColour; ++i)
        if (kBackgroundWords[i].value.kind == r.background.kind) backgroundBox->setCurrentIndex(i);
    seedBox->setValue(int(std::min<std::uint64_t>(r.seed.value_or(1), INT_MAX)));
}

QStringList RenderDialog::commandLine(const QString& output, const QString& params) const {
    cli::RenderOptions options;
    options.params = params;
    options.output = output;
    options.picture = request();
    return cli::renderArguments(options);
}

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
    ownBackground_ = rgb & 0xFFFFFF;
    ownBackgroundChosen_ = true;
    backgroundBox->setItemText(
        kOwnColour,
        QStringLiteral("Colour %1…")
            .arg(QString::fromStdString(backgroundWord({Background::Kind::Colour, ownBackground_}))));
}

void RenderDialog::tableChanged() {
    if (isVisible() && table_() != previewTable_) previewDebounce_.start();
}

void RenderDialog::settingsChanged() {
    const PictureRequest r = request();
    sizeLabel->setText(
        QStringLiteral("%1 × %2 pixels").arg(kSurfaceWidth * r.scale).arg(kSurfaceHeight * r.scale));
    paletteBox->setEnabled(r.mode == PictureMode::Colour);
    exactBox->setEnabled(r.mode != PictureMode::Dots);
    commandLabel->setText(
        QStringLiteral("The same file from the command line, with the table saved as "
                       "sketch.txt:\n") +
        shownCommand(commandLine(QStringLiteral("picture.png"), QStringLiteral("sketch.txt"))));
    previewDebounce_.start();
}

// ---- the preview: one small render at a time, the newest settings winning ----

void RenderDialog::requestPreview() {
    previewTask_.cancel(); // a preview of older settings is let go: it stops at its next check
    startPreview();
}

void RenderDialog::startPreview() {
    previewTable_ = table_();
    PictureRequest r = request();
    r.scale = 1;
    r.quality = std::min(*r.quality, kPreviewQuality);
    r.threads = 1;
    runningPreview_ = planPicture(previewTable_, {}, r);
    previewTask_.start(
        [plan = runningPreview_](RenderTask::Context& context) {
            return renderPictureBy(plan.method, plan.scene, plan.settings, context.control);
        },
        RenderTask::Priority::Normal);
}

void RenderDialog::previewRendered(const Result<Picture>& result) {
    if (!result.ok()) return; // a refused preview: the old one stays
    preview->setPixmap(QPixmap::fromImage(pictureImage(result.value())));
    shownPreview_ = runningPreview_;
    emit previewShown();
}

// ---- the render to a file ----

void RenderDialog::renderClick() {
    if (render_.busy()) return;
    const std::vector<Point> table = table_(); // the table as it is now: later edits do not reach the render
    if (table.size() < 3) {
        ShowMessage(this, QStringLiteral("There are no triangles to render."));
        return;
    }
    if (!OutputDialog.Execute(this)) return;
    const PicturePlan plan = planPicture(table, {}, request());
    outputPath_ = OutputDialog.FileName;
    // Rendered, encoded and written on the worker; the file is written only if Cancel did not come first.
    render_.start(
        [plan, path = outputPath_.toStdString()](RenderTask::Context& context) -> Result<Picture> {
            Result<Picture> rendered =
                renderPictureBy(plan.method, plan.scene, plan.settings, context.control);
            if (!rendered.ok()) return rendered;
            const Result<std::string> png = encodePng(rendered.value());
            if (!png.ok()) return png.error();
            if (!context.commit()) return cancelled();
            if (const auto written = writeFile(path, png.value()); !written.ok()) return written.error();
            return rendered;
        },
        workerPriority);
    renderClock_.start();
    showRendering(true);
    statusLabel->setText(QStringLiteral("Rendering…"));
    progressTimer_.start();
}

void RenderDialog::cancelClick() {
    if (!render_.busy()) return;
    // Refused only once the file is being written: the render then ends as written.
    if (!render_.cancel()) return;
    progressTimer_.stop();
    showRendering(false);
    progressBar->setValue(0);
    statusLabel->setText(QStringLiteral("Cancelled: nothing was written."));
    emit renderFinished();
}

void RenderDialog::reject() {
    if (render_.busy())
        cancelClick();
    else
        QDialog::reject();
}

void RenderDialog::showProgress() {
    const RenderProgress p = render_.progress();
    if (p.batchesTotal == 0) return;
    const double done = double(p.batchesDone) / double(p.batchesTotal);
    progressBar->setValue(int(done * kProgressSteps));
    if (p.batchesDone >= p.batchesTotal)
        statusLabel->setText(QStringLiteral("Writing the file…"));
    else if (done > 0)
        statusLabel->setText(timeLeft(renderClock_.elapsed() / 1000.0 * (1 - done) / done));
}

void RenderDialog::renderEnded(const Result<Picture>& result) {
    progressTimer_.stop();
    showRendering(false);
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

} // namespace qm
