#pragma once
// "Render picture": the sketch as a finished picture, from the window. The settings of the picture
// renderer, a preview that follows them, and "Render…", which renders the table as it is at that
// moment to a PNG file on worker threads while the window goes on. The file is byte for byte what
// quillmere-render writes for the same settings and seed: both plan the render with planPicture and
// encode it with encodePng.

#include "app/rendertask.h"
#include "geometry/point.h"
#include "picture/pictureplan.h"
#include "ui/dialogs.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace qm {

inline constexpr int kMaxDialogScale = 32;
inline constexpr double kPreviewQuality = 10; // hits a pixel of the preview at most: a fraction of a second

class RenderDialog : public QDialog {
    Q_OBJECT
  public:
    // `table` gives the window's triangle points (three a triangle) whenever asked; `saveSurface`
    // saves the window's surface as it is (the button beside "Render…").
    RenderDialog(QWidget* parent, std::function<std::vector<Point>()> table,
                 std::function<void()> saveSurface);
    ~RenderDialog() override;

    // The window's table changed: the preview follows it (a render in progress keeps its copy).
    void tableChanged();

    // The settings as the controls show them; the seed is always given, the threads always every core.
    PictureRequest request() const;
    void setRequest(const PictureRequest& request);
    // The command line that writes the same file from `params` (the table saved) to `output`:
    // quillmere-render and its arguments.
    QStringList commandLine(const QString& output, const QString& params) const;

    bool rendering() const { return render_.busy(); }

    // Asks for the file and starts the render of the table as it is now.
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

  private:
    void buildControls();
    void settingsChanged();
    void requestPreview();
    void startPreview();
    void previewRendered(const Result<Picture>& result);
    void showProgress();
    void renderEnded(const Result<Picture>& result);
    // The background box was chosen from; its last entry asks for a colour.
    void backgroundChosen(int index);
    void setOwnBackground(std::uint32_t rgb);
    void showRendering(bool on);

    QSpinBox* scaleBox;
    QLabel* sizeLabel;
    QComboBox* modeBox;
    QDoubleSpinBox* qualityBox;
    QCheckBox* exactBox; // "Quality: exact": the exact measure instead of the chaos game
    QSpinBox* supersampleBox;
    QDoubleSpinBox* gammaBox;
    QDoubleSpinBox* brightnessBox;
    QComboBox* paletteBox;
    QComboBox* backgroundBox;
    QSpinBox* seedBox;
    QLabel* commandLabel;
    QLabel* preview; // the last preview, about 321 × 320
    QProgressBar* progressBar;
    QLabel* statusLabel; // time left while rendering; then what became of the render
    QPushButton* renderButton;
    QPushButton* cancelButton;
    QPushButton* saveSurfaceButton;
    FileDialog OutputDialog;

    // The render's workers yield the processor to the window (the idle harness compares with Normal).
    // The preview's one small worker runs at normal priority, so that it follows changes quickly.
    RenderTask::Priority workerPriority = RenderTask::Priority::Background;

    std::function<std::vector<Point>()> table_;
    std::function<void()> saveSurface_;
    QTimer previewDebounce_; // restarted by every change; the preview starts when it runs out
    QTimer progressTimer_;   // the progress bar and the time left, while a render runs
    RenderTask previewTask_;
    RenderTask render_;
    PicturePlan runningPreview_, shownPreview_; // the settings and table of the preview shown last
    std::vector<Point> previewTable_;
    QString outputPath_;
    std::uint32_t ownBackground_ = 0xFFFFFF; // the background box's own colour, 0xRRGGBB
    bool ownBackgroundChosen_ = false;
    int lastFixedBackground_ = 0; // where the box goes back to when no colour was chosen
    QElapsedTimer renderClock_;
};

} // namespace qm
