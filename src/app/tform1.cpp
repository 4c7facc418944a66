/*
 * Runs the main window of a triangle-sketch editor: it lays out the surface and a row of controls,
 * builds the menus and window-wide keys from a command table, and forwards every mouse, key and
 * button event to an EditSession that keeps undo and a revision count. Each handler ends in
 * shown(), whose noticeTableChange compares the session's revision with seenRevision_ to set the
 * title's modified marker, arm the recovery timer and tell any open panel. Files come in through
 * openSketch and go out through saveSketch, exportSketch or exportClick, and noteSaved marks the
 * session saved and drops the recovery copy. An idle hook runs DrawFract, which advances the chaos
 * game or a flame's dots in short time slices. Zoom changes move the controls below the enlarged
 * surface and resize the window; below zoom 1 a frame draws the handles that lie off the surface.
 */
#include "app/tform1.h"

#include "app/commands.h"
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
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <map>

namespace qm {
namespace {

// At zoom 1 the window is exactly as wide as the surface; setZoom widens it to kSurfaceWidth ×
// magnify when that is larger.
constexpr int kClientWidth = kSurfaceWidth;
// The height of the client area at zoom 1: the controls' row starts at 328 and is 25 tall, and the
// label at 352, 13 tall, ends at 365, inside these 366 rows.
constexpr int kClientHeight = 366;

// The one local file of a drag, if it carries exactly that.
QString droppedFile(const QMimeData* data) {
    // An empty result means "nothing to open": a drag of two files, of no URLs or of null data all
    // give it, and dragEnterEvent refuses on emptiness.
    if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().constFirst();
    // A single remote URL also gives the empty string, so only files on this machine are ever
    // opened by a drop.
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

// A label that reports clicks.
class ClickLabel : public QLabel {
  public:
    using QLabel::QLabel;
    // Empty until set; mouseReleaseEvent checks it before calling, so an unset label ignores
    // clicks.
    std::function<void()> OnClick;

  protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        // The release must fall inside the label, so pressing and then dragging off it cancels the
        // click, as with a push button.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && OnClick) OnClick();
    }
};

} // namespace

// The steps keep an order: the dialogs are named before proposeNames fills their names, setZoom
// needs both Image1 (from buildControls) and menuBar_ (from buildCommands), and ev_cr comes last
// because its shown() reads LiveCheckBox and Image1. recovery is built from the static
// recoveryFolder, which needs no members.
TForm1::TForm1(QWidget* parent)
    : QWidget(parent), game(Random::program()),
      SaveDialog1(FileDialog::Kind::Save, "Text file (*.TXT *.txt)", true),
      OpenDialog1(FileDialog::Kind::Open, QString(), false),
      ImportDialog(FileDialog::Kind::Open, "IFS and flame files (*.ifs *.flam3 *.flame)", false),
      ExportDialog(FileDialog::Kind::Save, "PNG image (*.png)", true),
      SketchExportDialog(FileDialog::Kind::Save, "Flame file (*.flam3);;IFS file (*.ifs)", true),
      recovery(recoveryFolder().toStdString()) {
    // Each dialog says what it does and remembers its own folder.
    const struct {
        // Held by reference, so the loop below writes into the form's own dialogs rather than into
        // copies.
        FileDialog& dialog;
        const char* title;
        const char* key;
    } dialogs[] = {
        {SaveDialog1, "Save sketch", "save"},
        {OpenDialog1, "Load sketch", "load"},
        {ImportDialog, "Import fractal", "import"},
        {SketchExportDialog, "Export sketch", "export"},
        {ExportDialog, "Save surface as PNG", "surface"},
    };
    for (const auto& d : dialogs) {
        d.dialog.Title = QString::fromUtf8(d.title);
        // Each dialog gets a distinct key, so a folder chosen for Import never changes where Save
        // opens.
        d.dialog.SettingsKey = QString::fromLatin1(d.key);
    }
    // A parameter file is a parameter file whatever its name: Save writes the name as typed.
    SketchExportDialog.AddsExtension = true;
    ExportDialog.AddsExtension = true;
    // With the default sketchName_ "sketch" this proposes "sketch.txt", "sketch" plus the export
    // type's extension, and "sketch-surface.png".
    proposeNames();
    setWindowIcon(QIcon(QStringLiteral(":/icons/quillmere-64.png")));
    // Single-shot and started only while inactive (see noticeTableChange): a burst of edits writes
    // one recovery file 1000 ms after its first change instead of postponing it at every edit.
    recoveryTimer.setSingleShot(true);
    recoveryTimer.setInterval(kRecoveryDelay);
    connect(&recoveryTimer, &QTimer::timeout, this, &TForm1::keepRecoveryFile);
    setAcceptDrops(true);
    buildControls();
    buildCommands();
    // Lays out the window at zoom 1; openAtStart later applies the zoom remembered in the
    // settings.
    setZoom(1);
    ev_cr();
}

QString TForm1::recoveryFolder() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
    QString state = QStandardPaths::writableLocation(QStandardPaths::GenericStateLocation);
#else
    // Qt before 6.7 knows no state folder: the XDG rule it follows since.
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative XDG_STATE_HOME is ignored as the XDG rule requires, giving "~/.local/state" in
    // its place.
    if (state.isEmpty() || QDir::isRelativePath(state)) state = QDir::homePath() + "/.local/state";
#endif
    // The recovery file lives in a program folder under the state folder, e.g.
    // "~/.local/state/quillmere/recovery".
    return state + "/quillmere/recovery";
}

QUrl TForm1::sourceUrl() {
    // The address comes from a build-time macro; the label and Label1Click both read it here.
    return QUrl(QStringLiteral(QUILLMERE_SOURCE_URL));
}

void TForm1::buildControls() {
    // Qt replaces "[*]" with "*" only while setWindowModified(true) holds, which noticeTableChange
    // and noteSaved keep in step with the session.
    setWindowTitle(QString(kAppTitle) + "[*]"); // shown as "Quillmere", with "*" once modified
    move(350, 11);
    QFont formFont(QStringLiteral("MS Sans Serif"));
    formFont.setStyleHint(QFont::SansSerif);
    formFont.setPixelSize(11); // 8 points at 96 dots per inch
    formFont.setBold(true);
    setFont(formFont);

    // Everything below the menu bar sits in client_, so setZoom can place the whole block under
    // the menu bar in one move.
    client_ = new QWidget(this);
    Image1 = new ImageView(editor.image(), client_);
    Image1->setGeometry(0, 0, kSurfaceWidth, kSurfaceHeight);
    Image1->OnMouseDown = [this](MouseButton b, TShiftState s, int x, int y) { mdwn(b, s, x, y); };
    Image1->OnMouseMove = [this](TShiftState s, int x, int y) { mmove(s, x, y); };
    // The session ends its gesture first, so the shown() that follows no longer draws the pivot
    // cross.
    Image1->OnMouseUp = [this](MouseButton b, TShiftState, int, int) {
        session.mouseUp(b);
        shown(); // a gesture's end takes its pivot cross away
    };
    Image1->OnViewChanged = [this] { viewChanged(); };
    Image1->OnZoomStep = [this](int step) { zoomClick(step); };
    Image1->OnDrawFrame = [this](Surface& canvas, QPoint origin) { drawFrame(canvas, origin); };

    // Created in this order so that "Clean" lies on top of the check box where they overlap.
    CheckBox1 = new QCheckBox(QStringLiteral("Show"), client_);
    CheckBox1->setGeometry(8, 328, 73, 25);
    connect(CheckBox1, &QCheckBox::clicked, this, &TForm1::showclick);
    // Every button goes on the same row at y 328, 25 pixels tall, and calls its handler on the
    // form when clicked.
    auto button = [this](const char* caption, int left, int width, void (TForm1::*handler)()) {
        auto* b = new QPushButton(QString::fromLatin1(caption), client_);
        b->setGeometry(left, 328, width, 25);
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    // The check box spans 8 to 81, so "Clean" from 64 covers its last 17 pixels.
    Button1 = button("Clean", 64, 49, &TForm1::CleanClick);
    Button2 = button("Add", 120, 49, &TForm1::addck);
    Button3 = button("Save", 184, 41, &TForm1::Button3Click);
    Button3->setToolTip(QStringLiteral("Save the triangles (Ctrl+S); render a picture with Ctrl+E"));
    Button4 = button("Load", 224, 41, &TForm1::Button4Click);
    // Enter presses the focused button as Space does.
    for (QPushButton* b : {Button1, Button2, Button3, Button4})
        b->setAutoDefault(true);
    LiveCheckBox = new QCheckBox(QStringLiteral("Live"), client_);
    LiveCheckBox->setGeometry(272, 328, 49, 25);
    LiveCheckBox->setToolTip(
        QStringLiteral("While Show is ticked too, redraw the attractor after every change"));
    // Tab moves left to right along the row, as the controls are laid out.
    setTabOrder(CheckBox1, Button1);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Button3);
    setTabOrder(Button3, Button4);
    setTabOrder(Button4, LiveCheckBox);
    CheckBox1->setFocus();

    // Only the host of the source address is shown, upper-cased; a click opens the full URL.
    auto* label = new ClickLabel(QStringLiteral("Source at ") + sourceUrl().host().toUpper(), client_);
    label->setGeometry(8, 352, 267, 13);
    label->setFont(formFont);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 128, 0));
    // The label's background takes the button colour; setAutoFillBackground is needed for that
    // colour to be painted at all.
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    label->setPalette(palette);
    label->setAutoFillBackground(true);
    label->setCursor(Qt::DragCopyCursor);
    label->OnClick = [this] { Label1Click(); };
    Label1 = label;
    // Their zoom-1 rectangles are recorded once, so setZoom always translates from these places
    // and shifts never pile up over several zoom changes.
    const std::initializer_list<QWidget*> below = {CheckBox1, Button1,      Button2, Button3,
                                                   Button4,   LiveCheckBox, Label1};
    for (QWidget* w : below)
        controlsBelow_.push_back({w, w->geometry()});
}

// Every command of the table becomes one action: its keys bound window-wide (they work whichever
// control has the focus, before the focused button or check box would take them; Space and Enter are
// left to the focused control), its entry in its menu and, for those that act on the surface, in the
// surface's menu.
void TForm1::buildCommands() {
    // A child of the window, not of client_, so setZoom can keep it at the very top at every zoom.
    menuBar_ = new QMenuBar(this);
    menuBar_->setNativeMenuBar(false); // above the surface, inside the window, on every desktop
    // Menus are made in kMenuOrder; menus.at throws std::out_of_range for a command whose menu is
    // not in that list.
    std::map<MenuId, QMenu*> menus;
    for (MenuId id : kMenuOrder)
        menus[id] = menuBar_->addMenu(menuTitle(id));
    // Keyed by menu and title, so two menus may each hold a submenu of the same name; each submenu
    // is created by the first command that names it.
    std::map<std::pair<MenuId, QString>, QMenu*> submenus;
    surfaceMenu_ = new QMenu(this);
    for (const Command& command : windowCommands()) {
        QMenu* menu = menus.at(command.menu);
        if (!command.submenu.isEmpty()) {
            QMenu*& sub = submenus[{command.menu, command.submenu}];
            if (!sub) sub = menu->addMenu(command.submenu);
            menu = sub;
        }
        // A command with no text is a separator, placed in its submenu when it names one.
        if (command.text.isEmpty()) {
            menu->addSeparator();
            continue;
        }
        auto* action = new QAction(command.text, this);
        action->setShortcuts(command.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        // The command's run function is copied into the connection, so the table need not outlive
        // the window.
        connect(action, &QAction::triggered, this, [this, run = command.run] { run(*this); });
        // Added to the window as well as to the menus: without this the keys would not fire
        // window-wide while the menus are closed.
        addAction(action);
        menu->addAction(action);
        if (command.onSurfaceMenu) surfaceMenu_->addAction(action);
    }
}

// Marking the defaults saved and taking their revision as seen keeps the first shown() from
// flagging the window modified or arming the recovery timer.
void TForm1::ev_cr() {
    editor.startWithDefaults();
    session.markSaved();
    seenRevision_ = session.revision();
    // The idle hook calls DrawFract with a flag that the drawing sets once it has finished.
    idle.install([this](bool& done) { DrawFract(done); });
    shown();
}

// Every move goes through shown(), since hovering can change the selection and the marks that
// follow it.
void TForm1::mmove(TShiftState Shift, int X, int Y) {
    session.mouseMove(Shift, X, Y);
    shown();
}

void TForm1::mdwn(MouseButton Button, TShiftState Shift, int X, int Y) {
    session.mouseDown(Button, Shift, X, Y);
    shown();
}

void TForm1::showclick() {
    // Only sets the editor's switch; nothing is redrawn or wiped here.
    editor.ShowFract = CheckBox1->isChecked();
}

void TForm1::CleanClick() {
    editor.cleanPicture();
    shown();
}

void TForm1::addck() {
    // add fails only when the table already holds kMaxTriangles triangles; nothing changes then,
    // so there is nothing to show.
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
    // A parameter file keeps only the points, so a sketch with variations first asks whether to
    // lose them or export a flame.
    if (session.maps().hasVariations()) {
        const Reply reply =
            Ask(this, QStringLiteral("This sketch has variations that a parameter file cannot keep."),
                {Reply::SaveTrianglesOnly, Reply::ExportFlame, Reply::Cancel});
        if (reply == Reply::Cancel) return false;
        // The export's result is passed on, so closeEvent treats a cancelled export like a
        // cancelled save and keeps the window open.
        if (reply == Reply::ExportFlame) return exportSketch();
    }
    if (!SaveDialog1.Execute(this)) return false;
    // Only the triangles' points are written; weights and styles are not part of a parameter file.
    const auto saved = saveParams(SaveDialog1.FileName.toStdString(), editor.livePoints());
    if (!saved.ok()) {
        showFailure(saved.error());
        return false;
    }
    noteSaved();
    noteSketchFile(SaveDialog1.FileName);
    return true;
}

void TForm1::Button4Click() {
    if (!OpenDialog1.Execute(this)) return;
    // Load keeps the current picture, dots of the old maps and all.
    openSketch(OpenDialog1.FileName, Picture::Keep);
}

void TForm1::showFailure(const Error& error) {
    // The error's sentence is shown unchanged; only the kind of box depends on the error kind.
    const QString sentence = QString::fromStdString(error.sentence());
    // A miscounted parameter file has always been reported in the plain message box.
    if (error.kind() == Error::Kind::PointCount)
        ShowMessage(this, sentence);
    else
        ShowError(this, sentence);
}

bool TForm1::openSketch(const QString& path, Picture picture) {
    const auto opened = openFile(path.toStdString());
    if (!opened.ok()) {
        showFailure(opened.error());
        return false;
    }
    // The file is read once; choosing an entry and building its sketch both work on this opened
    // copy.
    const OpenedFile& file = *opened.value();
    // A file that holds nothing returns false without any message and leaves the table as it was.
    if (file.holdsNothing()) return false;
    const std::vector<std::string> names = file.entryNames();
    std::size_t pick = 0;
    // Only a file with several entries asks; entries the file marks as 3D are labelled so in the
    // list.
    if (names.size() > 1) {
        QStringList choices;
        for (std::size_t i = 0; i < names.size(); ++i)
            choices << QString::fromStdString(names[i]) +
                           (file.entryIs3D(i) ? QStringLiteral(" (3D)") : QString());
        const auto chosen = ChooseItem(this, QStringLiteral("Fractal to import:"), choices);
        // Cancelling the choice changes nothing and returns false.
        if (!chosen) return false;
        pick = std::size_t(*chosen);
    }
    const auto sketch = file.sketch(pick);
    if (!sketch.ok()) {
        showFailure(sketch.error());
        return false;
    }
    // The whole table is replaced as one undoable step, with the flame or the weights that came
    // with the file.
    session.replace(sketch.value().points, mapsOf(sketch.value()));
    // Only a parameter file counts as saved: after an IFS or flame import the window stays
    // modified, so closing still asks to save.
    if (formatOf(path.toStdString()) == FileFormat::Params) noteSaved(); // an import is not saved anywhere
    // The old attractor belongs to other maps.
    if (picture == Picture::Fresh) editor.cleanPicture();
    // Even an import names the next files the dialogs propose.
    noteSketchFile(path);
    shown();
    return true;
}

// Runs after every handler, but acts once per revision: if a handler calls shown() twice at
// revision 5, the second call returns at once.
void TForm1::noticeTableChange() {
    if (session.revision() == seenRevision_) return;
    seenRevision_ = session.revision();
    if (LiveCheckBox->isChecked() && editor.ShowFract) editor.cleanPicture();
    setWindowModified(session.modified());
    // Not restarted while running, so the recovery copy trails the first unsaved change by at most
    // kRecoveryDelay.
    if (!recoveryTimer.isActive()) recoveryTimer.start();
    if (renderDialog) renderDialog->tableChanged();
    // A hidden panel is skipped; mapsClick refreshes it before showing it again.
    if (mapsPanel && mapsPanel->isVisible()) mapsPanel->tableChanged(); // refilled when shown again
    // Unlike the maps panel, the mutations window hears of every change, hidden or not, and
    // mutationsClick does not refresh it on reopening.
    if (mutationsWindow) mutationsWindow->tableChanged();
}

// The table now matches a file, so the recovery copy is no longer needed and is removed.
void TForm1::noteSaved() {
    session.markSaved();
    setWindowModified(false);
    recovery.clear();
}

// A failed write is not reported: the user's own files are untouched, and the next change tries again.
void TForm1::keepRecoveryFile() {
    // The table may be back at its saved state, through undo or a save, by the time the timer
    // fires; then the old copy is removed instead of written.
    if (!session.modified()) {
        recovery.clear();
        return;
    }
    // Triangles whose maps have weights or colours are kept as the flame Export would write, which holds
    // them; a parameter file would not.
    const auto written = session.maps().isFlame() || session.maps().hasStyles()
                             ? recovery.write(currentFlame())
                             : recovery.write(editor.livePoints());
    if (!written.ok()) { /* best effort */
    }
}

void TForm1::openAtStart(const QString& file) {
    // The zoom remembered under "view/zoom" is applied before any file is opened; without a
    // setting it is 1.
    setZoom(settings().value(QStringLiteral("view/zoom"), 1).toDouble());
    if (!file.isEmpty()) openSketch(file);
    // The offer comes after the file: restoring replaces what the command line opened.
    offerRecovery();
}

void TForm1::offerRecovery() {
    // Empty when no earlier run left a recovery file behind; nothing is asked then.
    const auto abandoned = recovery.claimAbandoned();
    if (!abandoned) return;
    const Reply reply =
        Ask(this, QStringLiteral("Restore the sketch that was open when Quillmere stopped unexpectedly?"),
            {Reply::Yes, Reply::No});
    if (reply == Reply::Yes) {
        // A parameter file, or a flame file for a sketch with a flame: told apart by their content.
        const auto opened = openFile(*abandoned);
        // Entry 0 is built only when the file opened and holds something; a recovery file holding
        // nothing restores nothing and shows no message.
        const auto sketch = opened.ok() && !opened.value()->holdsNothing()
                                ? std::optional(opened.value()->sketch(0))
                                : std::nullopt;
        if (!opened.ok()) {
            showFailure(opened.error());
        } else if (sketch && !sketch->ok()) {
            showFailure(sketch->error());
        } else if (sketch) {
            // The restored sketch is not marked saved, so the title shows "*" and a new recovery
            // copy is kept.
            session.replace(sketch->value().points, mapsOf(sketch->value()));
            shown();
        }
    }
    // The claimed file is dropped whatever the answer or failure, so each abandoned sketch is
    // offered only once.
    recovery.discardClaimed();
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (session.modified()) {
        const Reply reply = Ask(this, QStringLiteral("Save the changes to the sketch before closing?"),
                                {Reply::Save, Reply::Discard, Reply::Cancel});
        // Choosing Save still keeps the window open when that save is itself cancelled or fails.
        if (reply == Reply::Cancel || (reply == Reply::Save && !saveSketch())) {
            event->ignore();
            return;
        }
    }
    // An orderly close, whether saved or discarded, leaves no recovery file, so the next start
    // offers nothing.
    recovery.clear();
    event->accept();
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    // Only a drag of exactly one local file is accepted; anything else shows the "no drop" cursor.
    if (!droppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    // A drop starts a fresh picture, as an import does.
    openSketch(path, Picture::Fresh);
}

SketchMaps TForm1::mapsOf(const Sketch& sketch) {
    return sketch.flame ? SketchMaps(*sketch.flame) : SketchMaps::ofWeights(sketch.weights);
}

// For a sketch of triangles alone, the triangles are turned into a flame for the surface's W × H,
// with the maps' weights and colours applied.
flame::Flame TForm1::currentFlame() const {
    if (!session.maps().isFlame()) {
        flame::Flame exported =
            flam3FlameOfTriangles("sketch", editor.livePoints(), editor.W(), editor.H(), 1).flame;
        session.maps().applyStyles(exported);
        return exported;
    }
    // A flame sketch keeps its own flame, with the pre-transforms taken from the current
    // triangles.
    return flameOfTriangles(*session.maps().flame(), editor.livePoints());
}

Sketch TForm1::currentSketch() const {
    Sketch sketch;
    sketch.points = editor.livePoints();
    if (session.maps().isFlame()) {
        sketch.flame = currentFlame();
        // For a flame the weights are read from its xforms, so the weights and the flame always
        // agree.
        for (const flame::Xform& xform : sketch.flame->xforms)
            sketch.weights.push_back(xform.weight);
    } else {
        // Weights are asked for exactly NumTri triangles, one per live triangle.
        sketch.weights = session.maps().weights(std::size_t(editor.NumTri));
    }
    return sketch;
}

// The result goes back to the idle hook through Done; while drawing is unfinished, the new dots
// are shown.
void TForm1::DrawFract(bool& Done) {
    if (session.maps().isFlame()) {
        // The dots are rebuilt after any change of revision, undo and redo included, each time
        // with a new seed from the program's random source.
        if (!flameDots_ || flameDotsRevision_ != session.revision()) {
            flameDots_.emplace(currentFlame(), editor.W(), editor.H(), Random::program().next());
            flameDotsRevision_ = session.revision();
        }
        Done = drawFlame(editor, *flameDots_, idleBudget);
    } else {
        Done = drawFract(editor, game, idleBudget, session.maps().weights(std::size_t(editor.NumTri)));
    }
    if (!Done) shown();
}

} // namespace qm

namespace qm {

// undo and redo report false when there is nothing to do; nothing is redrawn then.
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
    openSketch(ImportDialog.FileName, Picture::Fresh);
}

void TForm1::exportClick() {
    if (!ExportDialog.Execute(this)) return;
    // The PNG is encoded from the editor's image as it stands, handles and marks on it included.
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
    // A name whose extension is neither a flame's nor an IFS file's gets the chosen type's.
    if (formatOf(path) == FileFormat::Params) path += SketchExportDialog.typeExtension().toStdString();
    // Only a flame sketch written to a flame file keeps everything; every other export drops
    // something.
    const bool whole = session.maps().isFlame() && formatOf(path) == FileFormat::Flam3;
    Result<void> written = Result<void>();
    if (whole) {
        Flam3Flame flame;
        flame.flame = currentFlame();
        written = writeFile(path, formatFlam3({flame}));
    } else if (session.maps().hasStyles() && formatOf(path) == FileFormat::Flam3) {
        // The exported flame of the triangles, with the weights, colours and speeds set for them.
        Flam3Flame flame =
            flam3FlameOfTriangles(QFileInfo(QString::fromStdString(path)).completeBaseName().toStdString(),
                                  editor.livePoints(), editor.W(), editor.H(), 1);
        session.maps().applyStyles(flame.flame);
        written = writeFile(path, formatFlam3({flame}));
    } else {
        // Left here: any IFS file, and a flame file of triangles without styles; writeSketch picks
        // the format from the name.
        written = writeSketch(path, editor.livePoints());
    }
    if (!written.ok()) {
        showFailure(written.error());
        return false;
    }
    // The file holds the whole sketch: nothing is left unsaved.
    if (whole) noteSaved();
    // Even a partial export names the next files proposed, though the window stays modified.
    noteSketchFile(QString::fromStdString(path));
    return true;
}

// The dialog is made once and kept, so its settings last while the program runs; proposeNames runs
// after making it so it gets a proposed name at once.
void TForm1::renderClick() {
    if (!renderDialog) {
        renderDialog = new RenderDialog(
            this, Image1, [this] { return currentSketch(); }, [this] { exportClick(); });
        proposeNames();
    }
    renderDialog->show();
    renderDialog->raise();
    renderDialog->activateWindow();
    renderDialog->tableChanged(); // the table may have changed while the dialog was closed
}

QString TForm1::helpText() {
    return QStringLiteral(
        "Mouse\n"
        "  Point at a handle: select it\n"
        "  Left drag: move the selected handle (it stays on the surface)\n"
        "  Right press on a handle: delete its triangle\n"
        "  Ctrl+left drag on a handle: turn its triangle about the pivot\n"
        "  Shift+left drag: scale it about the pivot (Ctrl+Shift: in 15° and 10 % steps)\n"
        "  Middle drag or Alt+left drag: move the whole triangle\n"
        "  Wheel, Shift+wheel: pan the canvas below zoom 1; Ctrl+wheel: zoom\n"
        "  Drop a parameter, IFS or flame file on the window: open it on a fresh picture (Ctrl+Z undoes)\n"
        "  (\"quillmere FILE\" opens one at start)\n"
        "\n"
        "Keys (each also in the menu bar: File, Edit, Triangle, View, Windows, Help)\n"
        "  Arrows: move the selected handle by 1 pixel (with Shift, by 10)\n"
        "  Delete: delete the selected handle's triangle\n"
        "  P: the pivot: the triangle's 0 handle, its centre, or the surface's centre (a red cross)\n"
        "  H, V: flip the selected triangle left to right, top to bottom\n"
        "  R, Shift+R: turn it a quarter clockwise, anticlockwise\n"
        "  Ctrl+D: duplicate it    Ctrl+Backspace: reset it to the triangle Add makes\n"
        "  Ctrl+F: show each map's fixed point (a blue diamond)\n"
        "  Ctrl+R: a random sketch\n"
        "  Ctrl+M: Maps: each map's weight, colour and coefficients (a flame's variations too), to read "
        "and to type\n"
        "  Ctrl+U: Mutations: nine variants of the sketch; click one to use it\n"
        "  Ctrl+plus, Ctrl+minus: zoom in, out: ¼, ½, 1, 2, 3, 4 times (below 1 the surface is framed in a "
        "larger canvas, so handles off the surface can be reached)\n"
        "  Ctrl+0: actual size    Ctrl+9: fit all handles in view\n"
        "  Menu key or Shift+F10: the surface's menu\n"
        "  Space, Enter: press the focused button; Space on Show ticks it\n"
        "  Ctrl+Z: undo    Ctrl+Shift+Z or Ctrl+Y: redo\n"
        "  Ctrl+S: Save sketch    Ctrl+O: Load sketch\n"
        "  Ctrl+I: import a fractal from an IFS or flame file, on a fresh picture\n"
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
        "The maps' probabilities become their weights, which the chaos game follows.\n"
        "\n"
        "Render picture (Ctrl+E) draws the attractor into a PNG up to 32 times the surface's size, "
        "as dots, density or colour, with a preview that follows the settings. \"Render…\" asks for "
        "the file and renders the table as it is then, while the window goes on; Cancel or Escape "
        "stops it and writes nothing. The same settings and seed give the same file as quillmere-render.\n"
        "\n"
        "File dialogs propose a name and each remember their own folder; the PNG and export dialogs add "
        "the chosen type's extension to a name typed without one.");
}

// Cycles the pivot; the cross moves through showMarks in shown().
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
    // Only toggles the flag; showMarks reads it when shown() runs.
    showFixedPoints_ = !showFixedPoints_;
    shown();
}

// The old attractor belongs to other maps: the picture starts afresh under the new sketch.
void TForm1::randomClick() {
    // Replacing the table is one undoable step; the picture is wiped because its dots belong to
    // the old maps.
    session.replace(randomSketch(Random::program()));
    editor.cleanPicture();
    shown();
}

// A second Ctrl+M hides the panel without destroying it, so its place and state last.
void TForm1::mapsClick() {
    if (mapsPanel && mapsPanel->isVisible()) {
        mapsPanel->hide();
        return;
    }
    if (!mapsPanel) {
        mapsPanel = new MapsPanel(this, editor, session);
        mapsPanel->OnEdited = [this] { shown(); };
        mapsPanel->OnSelected = [this] { shown(); };
    }
    // Needed because noticeTableChange skips the panel while it is hidden.
    mapsPanel->tableChanged(); // the table may have changed while the panel was closed
    mapsPanel->placeBesideOwner();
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
        // Placed beside the window only when made; later shows keep wherever it was left.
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

// Each call returns a fresh settings object on the same user file.
QSettings TForm1::settings() {
    return userSettings();
}

void TForm1::rememberZoom() {
    // Read back at the next start by openAtStart.
    settings().setValue(QStringLiteral("view/zoom"), zoom());
}

void TForm1::zoomClick(int step) {
    const auto& levels = ImageView::kZoomLevels;
    // find gives the zoom's index; a zoom not among the levels gives the levels' size, so either
    // step lands on the last level.
    const auto at = std::find(levels.begin(), levels.end(), zoom()) - levels.begin();
    // With the levels ¼, ½, 1, 2, 3, 4, zoom 1 is index 2 and one step up gives 2; at 4 (index 5)
    // a step up is clamped at 5 and stays 4.
    const auto next = std::clamp<std::ptrdiff_t>(at + step, 0, std::ptrdiff_t(levels.size()) - 1);
    setZoom(levels[std::size_t(next)]);
    rememberZoom();
}

void TForm1::actualSizeClick() {
    setZoom(1);
    rememberZoom();
}

void TForm1::fitClick() {
    // Every handle's square, and the surface, in surface pixels.
    double left = 0, top = 0, right = editor.W(), bottom = editor.H();
    bool onSurface = true; // a handle at the surface's edge is reached there
    for (const Point& p : editor.livePoints()) {
        onSurface = onSurface && p.x >= 0 && p.y >= 0 && p.x <= editor.W() && p.y <= editor.H();
        // Each handle adds 8 pixels on every side, so its whole square stays in view.
        left = std::min(left, p.x - 8.0);
        top = std::min(top, p.y - 8.0);
        right = std::max(right, p.x + 8.0);
        bottom = std::max(bottom, p.y + 8.0);
    }
    if (onSurface) {
        // When every handle is on the surface, a zoom below 1 returns to 1 and any larger zoom is
        // kept.
        if (zoom() < 1) setZoom(1);
    } else {
        // Takes the largest level below 1 whose scaled bounds fit the surface, else the first
        // level: bounds 900 wide on a surface 400 wide fail at ½ (450) and fit at ¼ (225).
        double level = ImageView::kZoomLevels.front();
        for (double z : ImageView::kZoomLevels)
            if (z < 1 && (right - left) * z <= editor.W() && (bottom - top) * z <= editor.H())
                level = std::max(level, z);
        setZoom(level);
        // Read after setZoom, since the canvas's size depends on the new zoom.
        const QRect canvas = Image1->canvasRect();
        const double cx = (left + right) / 2, cy = (top + bottom) / 2;
        // Floors the origin and clamps it to twice kMaxPan either way.
        const auto held = [](double v) {
            return int(std::clamp(std::floor(v), -2.0 * ImageView::kMaxPan, 2.0 * ImageView::kMaxPan));
        };
        // The canvas's top-left is put half a canvas before the bounds' centre, so that centre
        // lands in the middle of the view.
        Image1->setOrigin({held(cx - canvas.width() / 2.0), held(cy - canvas.height() / 2.0)});
    }
    rememberZoom();
}

// The controls move down by the surface's added height: at magnify 2 they move down one surface
// height; where magnify is 1 they keep their zoom-1 places.
void TForm1::setZoom(double zoom) {
    Image1->setZoom(zoom);
    const int k = Image1->magnify();
    const int below = kSurfaceHeight * (k - 1); // how far the controls move down
    Image1->move(0, 0);
    for (const auto& [widget, place] : controlsBelow_)
        widget->setGeometry(place.translated(0, below));
    // The window is as wide as the magnified surface, but never narrower than the zoom-1 client
    // width.
    const int width = std::max(kClientWidth, kSurfaceWidth * k);
    const int menuHeight = menuBar_->sizeHint().height();
    menuBar_->setGeometry(0, 0, width, menuHeight);
    client_->setGeometry(0, menuHeight, width, kClientHeight + below);
    // The window is fixed to its content, so the user cannot resize it away from the layout.
    setFixedSize(width, menuHeight + kClientHeight + below);
}

// When the canvas is larger than the surface, the pointer may reach anywhere on the canvas;
// otherwise the session drops its reach limit.
void TForm1::viewChanged() {
    if (Image1->shrink() > 1) {
        const QRect c = Image1->canvasRect();
        session.setReach(EditSession::Reach{c.left(), c.top(), c.right(), c.bottom()});
    } else {
        session.setReach(std::nullopt);
    }
    // The revision and selection are taken as of this view, so showFrame sees no change until the
    // table or the selection moves.
    frameRevision_ = session.revision();
    frameSelection_ = editor.SelPt;
    showMarks();
    Image1->refresh();
}

void TForm1::showFrame() {
    // At shrink 1 there is no canvas around the surface, so there is no frame to draw.
    if (Image1->shrink() == 1) return;
    if (frameRevision_ == session.revision() && frameSelection_ == editor.SelPt) return;
    frameRevision_ = session.revision();
    frameSelection_ = editor.SelPt;
    Image1->frameChanged();
}

// Every handle in the normal style, the selected one over them in the select style, as the surface
// shows them; the canvas's surface part is covered by the surface itself when shown.
void TForm1::drawFrame(Surface& canvas, QPoint origin) const {
    // Points far away are brought within reach of 32 bits; their edges still leave in the right
    // direction.
    const auto onCanvas = [origin](const Point& p) {
        // Clamps to ±2^30: a point at x 2,000,000,000 with origin −200 gives 2,000,000,200, beyond
        // 32 bits, and is held at 1,073,741,824.
        const auto held = [](std::int64_t v) {
            return std::int32_t(std::clamp<std::int64_t>(v, -(std::int64_t(1) << 30), std::int64_t(1) << 30));
        };
        return Point{held(std::int64_t(p.x) - origin.x()), held(std::int64_t(p.y) - origin.y())};
    };
    std::vector<Point> points = editor.livePoints();
    for (Point& p : points)
        p = onCanvas(p);
    drawHandles(canvas, points);
    // SelPt counts from 1; a selection that is no longer live draws no highlight.
    if (!editor.isLive(editor.SelPt)) return;
    const int i = editor.SelPt - 1; // 0-based
    const Point p = points[std::size_t(i)];
    canvas.setPenColor(kLime);
    canvas.setBrushColor(kBlack);
    // The selected handle gets a 9 × 9 lime square filled black, over the normal handles.
    canvas.rectangle(p.x - 4, p.y - 4, p.x + 4, p.y + 4);
    const int role = i % 3; // 0: X, 1: O, 2: Y
    for (int partner : {i - 1, i + 1}) {
        // Only the triangle's own edges through O are drawn: at i 4 (role 1) lines go to 3 and 5;
        // at i 3 (role 0) only to 4; at i 5 (role 2) only to 4.
        if ((partner == i - 1 && role == 0) || (partner == i + 1 && role == 2)) continue;
        canvas.moveTo(p.x, p.y);
        canvas.lineTo(points[std::size_t(partner)].x, points[std::size_t(partner)].y);
    }
}

void TForm1::surfaceMenuClick() {
    const QPoint pointer = Image1->mapFromGlobal(QCursor::pos());
    // A pointer outside the surface, as after the menu key, opens the menu at the surface's
    // centre.
    const QPoint at = Image1->rect().contains(pointer) ? pointer : Image1->rect().center();
    surfaceMenu_->popup(Image1->mapToGlobal(at));
}

void TForm1::noteSketchFile(const QString& path) {
    // completeBaseName drops only the last extension: "a.b.txt" gives "a.b"; a name like ".txt"
    // gives nothing and the old name stays.
    const QString name = QFileInfo(path).completeBaseName();
    if (name.isEmpty()) return;
    sketchName_ = name;
    proposeNames();
}

// The render dialog is told only once it exists; renderClick calls this again just after making
// it.
void TForm1::proposeNames() {
    SaveDialog1.ProposedName = sketchName_ + ".txt";
    SketchExportDialog.ProposedName = sketchName_ + SketchExportDialog.typeExtension();
    ExportDialog.ProposedName = sketchName_ + "-surface.png";
    if (renderDialog) renderDialog->proposeFileName(sketchName_ + ".png");
}

void TForm1::showMarks() {
    std::vector<ViewMark> marks;
    // The pivot cross appears only while the session reports one, e.g. during a gesture on a
    // triangle.
    if (const auto pivot = session.pivotMark()) marks.push_back({ViewMark::Kind::Pivot, pivot->x, pivot->y});
    if (showFixedPoints_)
        for (const PointF& p : editor.fixedPoints())
            marks.push_back({ViewMark::Kind::FixedPoint, p.x, p.y});
    Image1->setMarks(std::move(marks));
    // The selection may have changed, so a visible maps panel is told to follow it.
    if (mapsPanel && mapsPanel->isVisible()) mapsPanel->selectionChanged();
}

void TForm1::helpClick() {
    // The same help text is also reachable through helpText without a window.
    ShowMessage(this, helpText());
}

} // namespace qm
