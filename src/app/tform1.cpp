#include "app/tform1.h"

#include "app/mapspanel.h"
#include "app/mutationswindow.h"
#include "app/renderdialog.h"
#include "document/document.h"
#include "editor/randomsketch.h"
#include "formats/flam3.h"
#include "formats/paramfile.h"
#include "picturefile/picturepng.h"
#include "platform/fileio.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>

namespace qm {
namespace {

constexpr int kClientWidth = kSurfaceWidth;
constexpr int kClientHeight = 366;

// The one local file of a drag, if it carries exactly that.
QString droppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().constFirst();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

// A label that reports clicks.
class ClickLabel : public QLabel {
  public:
    using QLabel::QLabel;
    std::function<void()> OnClick;

  protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && OnClick) OnClick();
    }
};

} // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent), game(Random::program()),
      SaveDialog1(FileDialog::Kind::Save, "Text file (*.TXT *.txt)", true),
      OpenDialog1(FileDialog::Kind::Open, QString(), false),
      ImportDialog(FileDialog::Kind::Open, "IFS and flame files (*.ifs *.flam3 *.flame)", false),
      ExportDialog(FileDialog::Kind::Save, "PNG image (*.png)", true),
      SketchExportDialog(FileDialog::Kind::Save, "Flame file (*.flam3);;IFS file (*.ifs)", true),
      recovery(recoveryFolder().toStdString()) {
    SketchExportDialog.Title = QStringLiteral("Export sketch…");
    recoveryTimer.setSingleShot(true);
    recoveryTimer.setInterval(kRecoveryDelay);
    connect(&recoveryTimer, &QTimer::timeout, this, &TForm1::keepRecoveryFile);
    setAcceptDrops(true);
    buildControls();
    buildShortcuts();
    ev_cr();
}

QString TForm1::recoveryFolder() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
    QString state = QStandardPaths::writableLocation(QStandardPaths::GenericStateLocation);
#else
    // Qt before 6.7 knows no state folder: the XDG rule it follows since.
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || QDir::isRelativePath(state)) state = QDir::homePath() + "/.local/state";
#endif
    return state + "/quillmere/recovery";
}

QUrl TForm1::sourceUrl() {
    return QUrl(QStringLiteral(QUILLMERE_SOURCE_URL));
}

void TForm1::buildControls() {
    setWindowTitle(QString(kAppTitle) + "[*]"); // shown as "Quillmere", with "*" once modified
    setFixedSize(kClientWidth, kClientHeight);
    move(350, 11);
    QFont formFont(QStringLiteral("MS Sans Serif"));
    formFont.setStyleHint(QFont::SansSerif);
    formFont.setPixelSize(11); // 8 points at 96 dots per inch
    formFont.setBold(true);
    setFont(formFont);

    Image1 = new ImageView(editor.image(), this);
    Image1->setGeometry(0, 0, kSurfaceWidth, kSurfaceHeight);
    Image1->OnMouseDown = [this](MouseButton b, TShiftState s, int x, int y) { mdwn(b, s, x, y); };
    Image1->OnMouseMove = [this](TShiftState s, int x, int y) { mmove(s, x, y); };
    Image1->OnMouseUp = [this](MouseButton b, TShiftState, int, int) {
        session.mouseUp(b);
        shown(); // a gesture's end takes its pivot cross away
    };

    // Created in this order so that "Clean" lies on top of the check box where they overlap.
    CheckBox1 = new QCheckBox(QStringLiteral("Show"), this);
    CheckBox1->setGeometry(8, 328, 73, 25);
    connect(CheckBox1, &QCheckBox::clicked, this, &TForm1::showclick);
    auto button = [this](const char* caption, int left, int width, void (TForm1::*handler)()) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setGeometry(left, 328, width, 25);
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    Button1 = button("Clean", 64, 49, &TForm1::CleanClick);
    Button2 = button("Add", 120, 49, &TForm1::addck);
    Button3 = button("Save", 184, 41, &TForm1::Button3Click);
    Button3->setToolTip(QStringLiteral("Save the triangles (Ctrl+S); render a picture with Ctrl+E"));
    Button4 = button("Load", 224, 41, &TForm1::Button4Click);
    // Enter presses the focused button as Space does.
    for (QPushButton* b : {Button1, Button2, Button3, Button4})
        b->setAutoDefault(true);
    LiveCheckBox = new QCheckBox(QStringLiteral("Live"), this);
    LiveCheckBox->setGeometry(272, 328, 49, 25);
    LiveCheckBox->setToolTip(
        QStringLiteral("While Show is ticked too, redraw the attractor after every change"));
    setTabOrder(CheckBox1, Button1);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Button3);
    setTabOrder(Button3, Button4);
    setTabOrder(Button4, LiveCheckBox);
    CheckBox1->setFocus();

    auto* label = new ClickLabel(QStringLiteral("Source at ") + sourceUrl().host().toUpper(), this);
    label->setGeometry(8, 352, 267, 13);
    label->setFont(formFont);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 128, 0));
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    label->setPalette(palette);
    label->setAutoFillBackground(true);
    label->setCursor(Qt::DragCopyCursor);
    label->OnClick = [this] { Label1Click(); };
    Label1 = label;
    const std::initializer_list<QWidget*> below = {CheckBox1, Button1,      Button2, Button3,
                                                   Button4,   LiveCheckBox, Label1};
    for (QWidget* w : below)
        controlsBelow_.push_back({w, w->geometry()});
}

// These keys work whichever control has the focus: window-wide shortcuts take them before the focused
// button or check box would. Space and Enter are left to the focused control.
void TForm1::buildShortcuts() {
    auto bind = [this](const QKeySequence& keys, std::function<void()> action) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, std::move(action));
    };
    bind(QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { undoClick(); });
    bind(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [this] { redoClick(); });
    bind(QKeySequence(Qt::CTRL | Qt::Key_Y), [this] { redoClick(); });
    const struct {
        Qt::Key key;
        int dx, dy;
    } arrows[] = {{Qt::Key_Left, -1, 0}, {Qt::Key_Right, 1, 0}, {Qt::Key_Up, 0, -1}, {Qt::Key_Down, 0, 1}};
    for (const auto& a : arrows) {
        bind(QKeySequence(a.key), [this, a] { nudge(a.dx, a.dy); });
        bind(QKeySequence(Qt::SHIFT | a.key), [this, a] { nudge(10 * a.dx, 10 * a.dy); });
    }
    bind(QKeySequence(Qt::Key_Delete), [this] { deleteClick(); });
    bind(QKeySequence(Qt::CTRL | Qt::Key_S), [this] { Button3Click(); });
    bind(QKeySequence(Qt::CTRL | Qt::Key_O), [this] { Button4Click(); });
    bind(QKeySequence(Qt::CTRL | Qt::Key_I), [this] { importClick(); });
    bind(QKeySequence(Qt::CTRL | Qt::Key_E), [this] { renderClick(); });
    bind(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E), [this] { exportClick(); });
    bind(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { exportSketchClick(); });
    bind(QKeySequence(Qt::Key_F1), [this] { helpClick(); });
    bind(QKeySequence(Qt::Key_P), [this] { pivotClick(); });
    bind(QKeySequence(Qt::CTRL | Qt::Key_D), [this] { duplicateClick(); });
    bind(QKeySequence(Qt::Key_H), [this] { flipClick(true); });
    bind(QKeySequence(Qt::Key_V), [this] { flipClick(false); });
    bind(QKeySequence(Qt::Key_R), [this] { turnClick(1); });
    bind(QKeySequence(Qt::SHIFT | Qt::Key_R), [this] { turnClick(-1); });
    bind(QKeySequence(Qt::CTRL | Qt::Key_Backspace), [this] { resetClick(); });
    bind(QKeySequence(Qt::CTRL | Qt::Key_F), [this] { fixedPointsClick(); });
    bind(QKeySequence(Qt::CTRL | Qt::Key_R), [this] { randomClick(); });
    bind(QKeySequence(Qt::CTRL | Qt::Key_M), [this] { mapsClick(); });
    bind(QKeySequence(Qt::CTRL | Qt::Key_U), [this] { mutationsClick(); });
    // Ctrl+plus: with or without Shift, as the keyboard gives "+" (on many it is Shift and "=").
    bind(QKeySequence(Qt::CTRL | Qt::Key_Plus), [this] { zoomClick(1); });
    bind(QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { zoomClick(1); });
    bind(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Plus), [this] { zoomClick(1); });
    bind(QKeySequence(Qt::CTRL | Qt::Key_Minus), [this] { zoomClick(-1); });
    bind(QKeySequence(Qt::CTRL | Qt::Key_0), [this] { zoomClick(1 - zoom()); });
}

void TForm1::ev_cr() {
    editor.startWithDefaults();
    session.markSaved();
    seenRevision_ = session.revision();
    idle.install([this](bool& done) { DrawFract(done); });
    shown();
}

void TForm1::mmove(TShiftState Shift, int X, int Y) {
    session.mouseMove(Shift, X, Y);
    shown();
}

void TForm1::mdwn(MouseButton Button, TShiftState Shift, int X, int Y) {
    session.mouseDown(Button, Shift, X, Y);
    shown();
}

void TForm1::showclick() {
    editor.ShowFract = CheckBox1->isChecked();
}

void TForm1::CleanClick() {
    editor.cleanPicture();
    shown();
}

void TForm1::addck() {
    if (!session.add()) {
        ShowMessage(
            this,
            QStringLiteral("The table is full: a sketch holds at most %1 triangles.").arg(kMaxTriangles));
        return;
    }
    shown();
}

void TForm1::Label1Click() {
    QDesktopServices::openUrl(sourceUrl());
}

void TForm1::Button3Click() {
    saveSketch();
}

bool TForm1::saveSketch() {
    if (session.maps().hasVariations()) {
        const Reply reply =
            Ask(this, QStringLiteral("This sketch has variations that a parameter file cannot keep."),
                {Reply::SaveTrianglesOnly, Reply::ExportFlame, Reply::Cancel});
        if (reply == Reply::Cancel) return false;
        if (reply == Reply::ExportFlame) return exportSketch();
    }
    if (!SaveDialog1.Execute(this)) return false;
    const auto saved = saveParams(SaveDialog1.FileName.toStdString(), editor.livePoints());
    if (!saved.ok()) {
        showFailure(saved.error());
        return false;
    }
    noteSaved();
    return true;
}

void TForm1::Button4Click() {
    if (!OpenDialog1.Execute(this)) return;
    openSketch(OpenDialog1.FileName);
}

void TForm1::showFailure(const Error& error) {
    const QString sentence = QString::fromStdString(error.sentence());
    // A miscounted parameter file has always been reported in the plain message box.
    if (error.kind() == Error::Kind::PointCount)
        ShowMessage(this, sentence);
    else
        ShowError(this, sentence);
}

bool TForm1::openSketch(const QString& path) {
    const auto opened = openFile(path.toStdString());
    if (!opened.ok()) {
        showFailure(opened.error());
        return false;
    }
    const OpenedFile& file = *opened.value();
    if (file.holdsNothing()) return false;
    const std::vector<std::string> names = file.entryNames();
    std::size_t pick = 0;
    if (names.size() > 1) {
        QStringList choices;
        for (std::size_t i = 0; i < names.size(); ++i)
            choices << QString::fromStdString(names[i]) +
                           (file.entryIs3D(i) ? QStringLiteral(" (3D)") : QString());
        const auto chosen = ChooseItem(this, QStringLiteral("Fractal to import:"), choices);
        if (!chosen) return false;
        pick = std::size_t(*chosen);
    }
    const auto sketch = file.sketch(pick);
    if (!sketch.ok()) {
        showFailure(sketch.error());
        return false;
    }
    session.replace(sketch.value().points,
                    sketch.value().flame ? SketchMaps(*sketch.value().flame) : SketchMaps());
    if (formatOf(path.toStdString()) == FileFormat::Params) noteSaved(); // an import is not saved anywhere
    shown();
    return true;
}

void TForm1::noticeTableChange() {
    if (session.revision() == seenRevision_) return;
    seenRevision_ = session.revision();
    if (LiveCheckBox->isChecked() && editor.ShowFract) editor.cleanPicture();
    setWindowModified(session.modified());
    if (!recoveryTimer.isActive()) recoveryTimer.start();
    if (renderDialog) renderDialog->tableChanged();
    if (mapsPanel) mapsPanel->tableChanged();
    if (mutationsWindow) mutationsWindow->tableChanged();
}

void TForm1::noteSaved() {
    session.markSaved();
    setWindowModified(false);
    recovery.clear();
}

// A failed write is not reported: the user's own files are untouched, and the next change tries again.
void TForm1::keepRecoveryFile() {
    if (!session.modified()) {
        recovery.clear();
        return;
    }
    const auto written =
        session.maps().isFlame() ? recovery.write(currentFlame()) : recovery.write(editor.livePoints());
    if (!written.ok()) { /* best effort */
    }
}

void TForm1::openAtStart(const QString& file) {
    setZoom(settings().value(QStringLiteral("view/zoom"), 1).toInt());
    if (!file.isEmpty()) openSketch(file);
    offerRecovery();
}

void TForm1::offerRecovery() {
    const auto abandoned = recovery.claimAbandoned();
    if (!abandoned) return;
    const Reply reply =
        Ask(this, QStringLiteral("Restore the sketch that was open when Quillmere stopped unexpectedly?"),
            {Reply::Yes, Reply::No});
    if (reply == Reply::Yes) {
        // A parameter file, or a flame file for a sketch with a flame: told apart by their content.
        const auto opened = openFile(*abandoned);
        const auto sketch = opened.ok() && !opened.value()->holdsNothing()
                                ? std::optional(opened.value()->sketch(0))
                                : std::nullopt;
        if (!opened.ok()) {
            showFailure(opened.error());
        } else if (sketch && !sketch->ok()) {
            showFailure(sketch->error());
        } else if (sketch) {
            session.replace(sketch->value().points,
                            sketch->value().flame ? SketchMaps(*sketch->value().flame) : SketchMaps());
            shown();
        }
    }
    recovery.discardClaimed();
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (session.modified()) {
        const Reply reply = Ask(this, QStringLiteral("Save the changes to the sketch before closing?"),
                                {Reply::Save, Reply::Discard, Reply::Cancel});
        if (reply == Reply::Cancel || (reply == Reply::Save && !saveSketch())) {
            event->ignore();
            return;
        }
    }
    recovery.clear();
    event->accept();
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (!droppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    openSketch(path);
}

flame::Flame TForm1::currentFlame() const {
    return flameOfTriangles(*session.maps().flame(), editor.livePoints());
}

void TForm1::DrawFract(bool& Done) {
    if (session.maps().isFlame()) {
        if (!flameDots_ || flameDotsRevision_ != session.revision()) {
            flameDots_.emplace(currentFlame(), editor.W(), editor.H(), Random::program().next());
            flameDotsRevision_ = session.revision();
        }
        Done = drawFlame(editor, *flameDots_, idleBudget);
    } else {
        Done = drawFract(editor, game, idleBudget);
    }
    if (!Done) shown();
}

} // namespace qm

namespace qm {

void TForm1::undoClick() {
    if (session.undo()) shown();
}

void TForm1::redoClick() {
    if (session.redo()) shown();
}

void TForm1::nudge(int dx, int dy) {
    session.nudge(dx, dy);
    shown();
}

void TForm1::deleteClick() {
    session.deleteSelected();
    shown();
}

void TForm1::importClick() {
    if (!ImportDialog.Execute(this)) return;
    openSketch(ImportDialog.FileName);
}

void TForm1::exportClick() {
    if (!ExportDialog.Execute(this)) return;
    const Result<std::string> png = encodePng(editor.image());
    if (!png.ok()) {
        ShowError(this, QString::fromStdString(png.error().sentence()));
        return;
    }
    const auto written = writeFile(ExportDialog.FileName.toStdString(), png.value());
    if (!written.ok()) showFailure(written.error());
}

void TForm1::exportSketchClick() {
    exportSketch();
}

bool TForm1::exportSketch() {
    if (!SketchExportDialog.Execute(this)) return false;
    std::string path = SketchExportDialog.FileName.toStdString();
    if (formatOf(path) == FileFormat::Params) path += ".flam3"; // a name typed without either extension
    const bool whole = session.maps().isFlame() && formatOf(path) == FileFormat::Flam3;
    Result<void> written = Result<void>();
    if (whole) {
        Flam3Flame flame;
        flame.flame = currentFlame();
        written = writeFile(path, formatFlam3({flame}));
    } else {
        written = writeSketch(path, editor.livePoints());
    }
    if (!written.ok()) {
        showFailure(written.error());
        return false;
    }
    // The file holds the whole sketch: nothing is left unsaved.
    if (whole) noteSaved();
    return true;
}

void TForm1::renderClick() {
    if (!renderDialog)
        renderDialog = new RenderDialog(
            this, [this] { return editor.livePoints(); }, [this] { exportClick(); });
    renderDialog->show();
    renderDialog->raise();
    renderDialog->activateWindow();
    renderDialog->tableChanged(); // the table may have changed while the dialog was closed
}

QString TForm1::helpText() {
    return QStringLiteral(
        "Mouse\n"
        "  Point at a handle: select it\n"
        "  Left drag: move the selected handle\n"
        "  Right press on a handle: delete its triangle\n"
        "  Ctrl+left drag on a handle: turn its triangle about the pivot\n"
        "  Shift+left drag: scale it about the pivot (Ctrl+Shift: in 15° and 10 % steps)\n"
        "  Middle drag or Alt+left drag: move the whole triangle\n"
        "  Drop a parameter or IFS file on the window: open it (Ctrl+Z undoes)\n"
        "  (\"quillmere FILE\" opens one at start)\n"
        "\n"
        "Keys\n"
        "  Arrows: move the selected handle by 1 pixel (with Shift, by 10)\n"
        "  Delete: delete the selected handle's triangle\n"
        "  P: the pivot: the triangle's 0 handle, its centre, or the surface's centre (a red cross)\n"
        "  H, V: flip the selected triangle left to right, top to bottom\n"
        "  R, Shift+R: turn it a quarter clockwise, anticlockwise\n"
        "  Ctrl+D: duplicate it    Ctrl+Backspace: reset it to the triangle Add makes\n"
        "  Ctrl+F: show each map's fixed point (a blue diamond)\n"
        "  Ctrl+R: a random sketch\n"
        "  Ctrl+M: Maps: each map's coefficients, to read and to type\n"
        "  Ctrl+U: Mutations: nine variants of the sketch; click one to use it\n"
        "  Ctrl+plus, Ctrl+minus, Ctrl+0: show the surface 1 to 4 times as large\n"
        "  Space, Enter: press the focused button; Space on Show ticks it\n"
        "  Ctrl+Z: undo    Ctrl+Shift+Z or Ctrl+Y: redo\n"
        "  Ctrl+S: Save    Ctrl+O: Load\n"
        "  Ctrl+I: import a fractal from an IFS or flame file\n"
        "  Ctrl+E: render the sketch as a picture (PNG)\n"
        "  Ctrl+Shift+E: save the surface as it is as PNG\n"
        "  Ctrl+Shift+S: Export sketch… as a flame or IFS file\n"
        "  F1: this help\n"
        "\n"
        "Live: while Show is ticked too, every change wipes the picture, so the attractor follows the "
        "handles.\n"
        "\n"
        "A * in the title: the triangles differ from the file last saved or loaded; closing asks whether "
        "to save them. Unsaved triangles are also kept aside every second, and offered back at the next "
        "start if Quillmere stopped unexpectedly.\n"
        "\n"
        "Importing an IFS file turns each map into one triangle, scaled to fill the surface. "
        "The maps' probabilities are not kept: here every map is equally likely.\n"
        "\n"
        "Render picture (Ctrl+E) draws the attractor into a PNG up to 32 times the surface's size, "
        "as dots, density or colour, with a preview that follows the settings. \"Render…\" asks for "
        "the file and renders the table as it is then, while the window goes on; Cancel or Escape "
        "stops it and writes nothing. The same settings and seed give the same file as quillmere-render.");
}

void TForm1::pivotClick() {
    session.cyclePivot();
    shown();
}

void TForm1::duplicateClick() {
    session.duplicateSelected();
    shown();
}

void TForm1::flipClick(bool horizontally) {
    session.flipSelected(horizontally);
    shown();
}

void TForm1::turnClick(int quarters) {
    session.turnSelected(quarters);
    shown();
}

void TForm1::resetClick() {
    session.resetSelected();
    shown();
}

void TForm1::fixedPointsClick() {
    showFixedPoints_ = !showFixedPoints_;
    shown();
}

// The old attractor belongs to other maps: the picture starts afresh under the new sketch.
void TForm1::randomClick() {
    session.replace(randomSketch(Random::program()));
    editor.cleanPicture();
    shown();
}

void TForm1::mapsClick() {
    if (mapsPanel && mapsPanel->isVisible()) {
        mapsPanel->hide();
        return;
    }
    if (!mapsPanel) {
        mapsPanel = new MapsPanel(this, editor, session);
        mapsPanel->OnEdited = [this] { shown(); };
        mapsPanel->placeBesideOwner();
    }
    mapsPanel->tableChanged(); // the table may have changed while the panel was closed
    mapsPanel->show();
    mapsPanel->raise();
}

// An adopted variant draws other maps: the picture starts afresh, as after Ctrl+R.
void TForm1::mutationsClick() {
    if (mutationsWindow && mutationsWindow->isVisible()) {
        mutationsWindow->hide();
        return;
    }
    if (!mutationsWindow) {
        mutationsWindow = new MutationsWindow(this, editor, session);
        mutationsWindow->OnAdopted = [this] {
            editor.cleanPicture();
            shown();
        };
        mutationsWindow->placeBesideOwner();
    }
    mutationsWindow->show();
    mutationsWindow->raise();
}

QSettings TForm1::settings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("quillmere"),
                     QStringLiteral("quillmere"));
}

void TForm1::zoomClick(int step) {
    setZoom(zoom() + step);
    settings().setValue(QStringLiteral("view/zoom"), zoom());
}

void TForm1::setZoom(int zoom) {
    Image1->setZoom(zoom);
    const int k = Image1->zoom();
    const int below = kSurfaceHeight * (k - 1); // how far the controls move down
    Image1->setGeometry(0, 0, kSurfaceWidth * k, kSurfaceHeight * k);
    for (const auto& [widget, place] : controlsBelow_)
        widget->setGeometry(place.translated(0, below));
    setFixedSize(std::max(kClientWidth, kSurfaceWidth * k), kClientHeight + below);
}

void TForm1::showMarks() {
    std::vector<ViewMark> marks;
    if (const auto pivot = session.pivotMark()) marks.push_back({ViewMark::Kind::Pivot, pivot->x, pivot->y});
    if (showFixedPoints_)
        for (const PointF& p : editor.fixedPoints())
            marks.push_back({ViewMark::Kind::FixedPoint, p.x, p.y});
    Image1->setMarks(std::move(marks));
    if (mapsPanel && mapsPanel->isVisible()) mapsPanel->selectionChanged();
}

void TForm1::helpClick() {
    ShowMessage(this, helpText());
}

} // namespace qm
