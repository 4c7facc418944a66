#pragma once
// The window's and the render dialog's insides, for their tests and the measuring harnesses only: the
// program itself never includes this header. Each accessor names one thing a test reaches for; what a
// test needs beyond them is added here, so that the list stays in one place.

#include "app/renderdialog.h"
#include "app/tform1.h"
#include "document/document.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace qm {

struct TForm1::TestAccess {
    TForm1& form;

    Editor& editor() const { return form.editor; }
    EditSession& session() const { return form.session; }
    ChaosGame& game() const { return form.game; }
    IdleHook& idle() const { return form.idle; }
    // How long one idle turn may run the chaos game.
    void setIdleBudget(std::chrono::nanoseconds budget) const { form.idleBudget = budget; }

    ImageView* Image1() const { return form.Image1; }
    QCheckBox* CheckBox1() const { return form.CheckBox1; } // "Show"
    QPushButton* Button1() const { return form.Button1; }   // "Clean"
    QPushButton* Button2() const { return form.Button2; }   // "Add"
    QPushButton* Button3() const { return form.Button3; }   // "Save"
    QPushButton* Button4() const { return form.Button4; }   // "Load"
    QCheckBox* LiveCheckBox() const { return form.LiveCheckBox; }
    QLabel* Label1() const { return form.Label1; }
    FileDialog& OpenDialog1() const { return form.OpenDialog1; }
    FileDialog& SaveDialog1() const { return form.SaveDialog1; }
    FileDialog& ImportDialog() const { return form.ImportDialog; }
    FileDialog& SketchExportDialog() const { return form.SketchExportDialog; }
    FileDialog& ExportDialog() const { return form.ExportDialog; } // the surface as PNG
    QMenuBar* menuBar() const { return form.menuBar_; }
    QMenu* surfaceMenu() const { return form.surfaceMenu_; }
    int menuBarHeight() const { return form.menuBar_->height(); }

    // What the render dialog draws.
    Sketch sketch() const { return form.currentSketch(); }

    // Null until the first renderClick.
    RenderDialog* renderDialog() const { return form.renderDialog; }
    // Deletes the render dialog now, waiting for its workers (a test's files may then go).
    void destroyRenderDialog() const {
        delete form.renderDialog;
        form.renderDialog = nullptr;
    }
};

struct RenderDialog::TestAccess {
    RenderDialog& dialog;

    QSpinBox* scaleBox() const { return dialog.scaleBox; }
    QLabel* sizeLabel() const { return dialog.sizeLabel; }
    QComboBox* modeBox() const { return dialog.modeBox; }
    QDoubleSpinBox* qualityBox() const { return dialog.qualityBox; }
    QSpinBox* supersampleBox() const { return dialog.supersampleBox; }
    QDoubleSpinBox* gammaBox() const { return dialog.gammaBox; }
    QDoubleSpinBox* brightnessBox() const { return dialog.brightnessBox; }
    QComboBox* paletteBox() const { return dialog.paletteBox; }
    QComboBox* backgroundBox() const { return dialog.backgroundBox; }
    QSpinBox* seedBox() const { return dialog.seedBox; }
    QLabel* commandLabel() const { return dialog.commandLabel; }
    QLabel* preview() const { return dialog.preview; }
    QLabel* statusLabel() const { return dialog.statusLabel; }
    QPushButton* renderButton() const { return dialog.renderButton; }
    QPushButton* cancelButton() const { return dialog.cancelButton; }
    QPushButton* saveSurfaceButton() const { return dialog.saveSurfaceButton; }

    QComboBox* weightsBox() const { return dialog.weightsBox; }
    QCheckBox* exactBox() const { return dialog.exactBox; }
    QLabel* memoryLabel() const { return dialog.memoryLabel; }
    QGroupBox* flameGroup() const { return dialog.flameGroup; }
    QDoubleSpinBox* sizeScaleBox() const { return dialog.sizeScaleBox; }
    QDoubleSpinBox* qualityScaleBox() const { return dialog.qualityScaleBox; }
    QDoubleSpinBox* flameQualityBox() const { return dialog.flameQualityBox; }
    QSpinBox* flameSupersampleBox() const { return dialog.flameSupersampleBox; }
    QDoubleSpinBox* filterBox() const { return dialog.filterBox; }
    QComboBox* filterShapeBox() const { return dialog.filterShapeBox; }
    QDoubleSpinBox* estimatorRadiusBox() const { return dialog.estimatorRadiusBox; }
    QDoubleSpinBox* estimatorMinimumBox() const { return dialog.estimatorMinimumBox; }
    QDoubleSpinBox* estimatorCurveBox() const { return dialog.estimatorCurveBox; }
    QDoubleSpinBox* flameGammaBox() const { return dialog.flameGammaBox; }
    QDoubleSpinBox* gammaThresholdBox() const { return dialog.gammaThresholdBox; }
    QDoubleSpinBox* flameBrightnessBox() const { return dialog.flameBrightnessBox; }
    QDoubleSpinBox* contrastBox() const { return dialog.contrastBox; }
    QDoubleSpinBox* vibrancyBox() const { return dialog.vibrancyBox; }
    QDoubleSpinBox* highlightPowerBox() const { return dialog.highlightPowerBox; }
    QComboBox* paletteModeBox() const { return dialog.paletteModeBox; }
    QCheckBox* earlyClipBox() const { return dialog.earlyClipBox; }

    // The settings and table of the preview shown last (a picture mode's).
    const PicturePlan& previewPlan() const { return dialog.shownPreview_.plan; }
    // The whole render of the preview shown last: the flame's in flame mode.
    const cli::PreparedRender& previewRender() const { return dialog.shownPreview_; }
    // Starts a preview of the settings now, as the end of a burst of changes does.
    void startPreviewNow() const { dialog.requestPreview(); }
    // Previews let go unfinished because newer settings came.
    int supersededPreviews() const { return dialog.supersededPreviews_; }
    int unfinishedPreviewWorkers() const { return dialog.previewTask_.unfinishedWorkers(); }
    // The memory the dialog takes the system to have free.
    void setAvailableMemory(std::optional<std::uint64_t> bytes) const {
        dialog.availableMemory_ = [bytes] { return bytes; };
        dialog.settingsChanged();
    }
    RenderProgress renderProgress() const { return dialog.render_.progress(); }
    // Render workers whose job has not returned yet, cancelled ones included.
    int unfinishedRenderWorkers() const { return dialog.render_.unfinishedWorkers(); }
    void setWorkerPriority(RenderTask::Priority priority) const { dialog.workerPriority = priority; }
};

} // namespace qm
