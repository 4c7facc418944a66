#pragma once
// "Render picture": the sketch as a finished picture, from the window. The settings of quillmere-render
// (the picture modes', and for a sketch that is a flame the flame's own look), a preview that follows
// them, the memory the render needs, and "Render…", which renders the sketch as it is at that moment to
// a PNG file on worker threads while the window goes on. The file is byte for byte what quillmere-render
// writes for the same settings and seed: the dialog's settings are a cli::RenderOptions, shown as the
// command line renderArguments writes, and both prepare, check and run the render through
// cli/preparedrender.h.

#include "app/rendertask.h"
#include "cli/preparedrender.h"
#include "cli/renderoptions.h"
#include "document/document.h"
#include "picture/pictureplan.h"
#include "ui/dialogs.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace qm {

inline constexpr int kMaxDialogScale = 32;
inline constexpr double kPreviewQuality = 10; // hits a pixel of the preview at most: a fraction of a second
inline constexpr double kFlamePreviewQuality = 10; // a flame preview's samples a pixel at most

class RenderDialog : public QDialog {
    Q_OBJECT
  public:
    // `sketch` gives the window's sketch (triangles, their weights, and the flame when it is one) whenever
    // asked; `saveSurface` saves the window's surface as it is (the button beside "Render…"). The dialog
    // opens beside `parent`, never over `surface` (the window's drawing surface).
    RenderDialog(QWidget* parent, const QWidget* surface, std::function<Sketch()> sketch,
                 std::function<void()> saveSurface);
    ~RenderDialog() override;

    // The window's sketch changed: the preview follows it (a render in progress keeps its copy). A sketch
    // that became a flame, or another flame, is offered in flame mode with its own settings.
    void tableChanged();

    // The picture modes' settings as the controls show them; the seed is always given, the threads always
    // every core. In flame mode, `mode` is the picture mode last chosen.
    PictureRequest request() const;
    void setRequest(const PictureRequest& request);
    // Everything the controls say, as quillmere-render's options (its file names left empty).
    cli::RenderOptions renderOptions() const;
    bool flameMode() const;
    // The command line that writes the same file from `params` (the sketch saved) to `output`:
    // quillmere-render and its arguments.
    QStringList commandLine(const QString& output, const QString& params) const;

    bool rendering() const { return render_.busy(); }

    // Asks for the file and starts the render of the sketch as it is now, unless the render is refused
    // (too large for the memory there is: the renderer's sentence is shown, nothing is asked).
    void renderClick();
    // The file name "Render…" proposes, in the folder last rendered to.
    void proposeFileName(const QString& name) { OutputDialog.ProposedName = name; }
    // Stops the render in progress at once: nothing is written. (Once the file is being written, the
    // render finishes as written.)
    void cancelClick();

    // The dialog's insides, opened to its tests and harnesses only (app/testaccess.h).
    struct TestAccess;

  signals:
    void previewShown();   // a new preview is on screen
    void renderFinished(); // the render ended: written, failed (after its error box) or cancelled

  protected:
    // Escape: cancels a render in progress; without one, closes the dialog.
    void reject() override;
    // The first showing places the dialog; every hiding remembers its settings and place.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void setVisible(bool visible) override;

  private:
    void buildControls();
    QWidget* buildFlameControls();
    void settingsChanged();
    void greyUnusedSettings();
    void showMemory();
    void requestPreview();
    void startPreview();
    void previewRendered(const Result<Picture>& result);
    void showProgress();
    void renderEnded(const Result<Picture>& result);
    // The background box was chosen from; its last entry asks for a colour.
    void backgroundChosen(int index);
    void setOwnBackground(std::uint32_t rgb);
    void setBackground(const Background& background);
    Background background() const;
    void showRendering(bool on);

    // Flame mode offered for a flame sketch only; a flame not seen before fills the flame's settings and
    // becomes the chosen mode.
    void followSketch(const Sketch& sketch);
    void prefillFromFlame(const flame::Flame& flame);
    cli::PreparedRender prepare(const cli::RenderOptions& options, const Sketch& sketch) const;

    // Place: beside the window (right of it, else below, else left, else above: the first that fits on its
    // screen, or the one most of which shows), or where the user last put it when that is clear of the
    // surface and on a screen.
    void placeBesideWindow();
    void restoreSettings();
    void rememberSettings() const;

    QSpinBox* scaleBox;
    QLabel* sizeLabel;
    QComboBox* modeBox; // dots, density, colour; and flame for a flame sketch
    QDoubleSpinBox* qualityBox;
    QCheckBox* exactBox; // "Quality: exact": the exact measure instead of the chaos game
    QSpinBox* supersampleBox;
    QDoubleSpinBox* gammaBox;
    QDoubleSpinBox* brightnessBox;
    QComboBox* paletteBox;
    QComboBox* backgroundBox;
    QComboBox* weightsBox; // the file's weights, or equal
    QSpinBox* seedBox;
    QLabel* memoryLabel; // what the render needs, or why it is refused
    QLabel* commandLabel;
    QLabel* preview; // the last preview, at most 321 × 320

    // Flame mode's settings, each prefilled from the flame.
    QGroupBox* flameGroup;
    QDoubleSpinBox* sizeScaleBox;
    QDoubleSpinBox* qualityScaleBox;
    QDoubleSpinBox* flameQualityBox;
    QSpinBox* flameSupersampleBox;
    QDoubleSpinBox* filterBox;
    QComboBox* filterShapeBox;
    QDoubleSpinBox* estimatorRadiusBox;
    QDoubleSpinBox* estimatorMinimumBox;
    QDoubleSpinBox* estimatorCurveBox;
    QDoubleSpinBox* flameGammaBox;
    QDoubleSpinBox* gammaThresholdBox;
    QDoubleSpinBox* flameBrightnessBox;
    QDoubleSpinBox* contrastBox;
    QDoubleSpinBox* vibrancyBox;
    QDoubleSpinBox* highlightPowerBox;
    QComboBox* paletteModeBox;
    QCheckBox* earlyClipBox;

    QProgressBar* progressBar;
    QLabel* statusLabel; // time left while rendering; then what became of the render
    QPushButton* renderButton;
    QPushButton* cancelButton;
    QPushButton* saveSurfaceButton;
    FileDialog OutputDialog;

    // The render's workers yield the processor to the window (the idle harness compares with Normal).
    // The preview's one small worker runs at normal priority, so that it follows changes quickly.
    RenderTask::Priority workerPriority = RenderTask::Priority::Background;
    // The memory the system has free; the tests give their own.
    std::function<std::optional<std::uint64_t>()> availableMemory_;

    const QWidget* surface_;
    std::function<Sketch()> sketch_;
    std::function<void()> saveSurface_;
    QTimer previewDebounce_; // restarted by every change; the preview starts when it runs out
    QTimer progressTimer_;   // the progress bar and the time left, while a render runs
    RenderTask previewTask_;
    RenderTask render_;
    cli::PreparedRender runningPreview_, shownPreview_; // the render of the preview shown last
    int supersededPreviews_ = 0;                        // previews let go unfinished for newer settings
    Sketch previewSketch_;
    bool sketchIsFlame_ = false;
    PictureMode pictureMode_ = PictureMode::Density; // the picture mode chosen last
    // The flame whose settings the flame controls were filled from (its xforms are not compared: they
    // follow the triangles).
    std::optional<flame::Flame> prefilledFrom_;
    // Each flame control's value as prefilled: a control left there keeps the flame's own value exactly.
    std::vector<std::pair<const QDoubleSpinBox*, double>> prefilledValues_;
    int prefilledSupersample_ = 1;
    QString outputPath_;
    std::uint32_t ownBackground_ = 0xFFFFFF; // the background box's own colour, 0xRRGGBB
    bool ownBackgroundChosen_ = false;
    int lastFixedBackground_ = 0; // where the box goes back to when no colour was chosen
    bool placed_ = false;         // placed at its first showing
    bool settingUp_ = true;       // the constructor is filling the controls: no preview yet
    QElapsedTimer renderClock_;
};

} // namespace qm
