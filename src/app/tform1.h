#pragma once
// The main window: its controls, its state (the editor) and the wiring of every event. The work is
// done by the editor, the chaos game and the parameter file; each handler here forwards, then shows
// what changed.

#include "app/idledrawing.h"
#include "document/document.h"
#include "editor/editor.h"
#include "editor/editsession.h"
#include "formats/recoveryfile.h"
#include "kernels/chaosgame.h"
#include "platform/error.h"
#include "ui/dialogs.h"
#include "ui/idlehook.h"
#include "ui/imageview.h"

#include <QWidget>

#include <QSettings>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class QCheckBox;
class QCloseEvent;
class QDragEnterEvent;
class QDropEvent;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;

namespace qm {

class MapsPanel;
class MutationsWindow;
class RenderDialog;
struct Sketch;

class TForm1 : public QWidget {
    Q_OBJECT
  public:
    explicit TForm1(QWidget* parent = nullptr); // runs ev_cr

    // The handlers of the window's controls and keys: each forwards to the editor, the session or a
    // file, then shows what changed.
    void ev_cr();
    void mmove(TShiftState Shift, int X, int Y);
    void mdwn(MouseButton Button, TShiftState Shift, int X, int Y);
    void showclick();
    void CleanClick();
    void addck();
    void Label1Click();
    void Button3Click(); // Save
    void Button4Click(); // Load
    void DrawFract(bool& Done);
    void undoClick();
    void redoClick();
    void nudge(int dx, int dy);
    void deleteClick();
    void importClick(); // a fractal from an IFS or flame file, on a fresh picture
    void exportClick(); // the surface as it is now, handles and all, as PNG
    // The sketch as a flame or IFS file, by the chosen name's extension: a flame sketch as a flame file is
    // written whole (variations, post, final, xaos, colours, camera), anything else as its triangles.
    void exportSketchClick();
    // Opens "Render picture" (made on first use; its settings last while the program runs).
    void renderClick();
    void helpClick();
    static QString helpText();

    // Transform keys on the selected handle's triangle, about its pivot; each change is one undo step.
    void pivotClick();                 // P: origin, centroid, surface centre in turn
    void duplicateClick();             // Ctrl+D
    void flipClick(bool horizontally); // H, V
    void turnClick(int quarters);      // R (clockwise on the screen), Shift+R
    void resetClick();                 // Ctrl+Backspace
    void fixedPointsClick();           // Ctrl+F: a marker at each map's fixed point, on or off
    void randomClick();                // Ctrl+R: a random sketch in place of the table
    // Ctrl+M: opens "Maps" beside the window (made on first use), or closes it when it is open.
    void mapsClick();
    // The context-menu key or Shift+F10: the surface's menu of the commands that act on it, at the
    // pointer when it is over the surface, else at the surface's centre. (The right button keeps its
    // own meaning on the surface: it deletes, or selects nothing.)
    void surfaceMenuClick();
    // Ctrl+U: opens "Mutations" beside the window (made on first use), or closes it when it is open.
    void mutationsClick();

    // The view, one of ImageView::kZoomLevels. From 1 up every surface pixel shows as zoom × zoom
    // screen pixels: the window grows with the surface and the controls keep their sizes below it.
    // Below 1 (½, ¼) the window keeps its size and shows the surface framed in a larger canvas that
    // holds the handles off the surface, for hovering and gestures; a drag without a modifier still
    // ends on the surface. The table, the files and the mouse's surface coordinates do not change. The
    // zoom chosen by the keys is remembered in the desktop's settings and taken up again by
    // openAtStart.
    void zoomClick(int step); // Ctrl+plus: one level up, Ctrl+minus: one level down
    void actualSizeClick();   // Ctrl+0: zoom 1
    // Ctrl+9: the largest zoom from 1 down that shows every handle (with the surface), the canvas
    // centred on them; when even ¼ cannot, ¼ centred on them.
    void fitClick();
    void setZoom(double zoom);
    double zoom() const { return Image1->zoom(); }
    static QSettings settings(); // the user's settings file of the program

    static QUrl sourceUrl();

    // Opens a parameter, IFS or flame file (asking for the entry when it holds several) and installs its
    // triangles as one undoable step; reports any failure in the usual boxes. False when nothing changed.
    // Load keeps the picture as it is, dots of the old maps and all; an import or a drop starts a fresh
    // picture for the new maps.
    enum class Picture { Keep, Fresh };
    bool openSketch(const QString& path, Picture picture = Picture::Keep);

    // Start-up after the window is shown: opens `file` (the command line's argument; none when empty),
    // then offers once a sketch left by a Quillmere that stopped unexpectedly.
    void openAtStart(const QString& file);
    // Save through the dialog; false when the user cancelled or the save failed (already reported). A
    // sketch with variations asks first whether to save its triangles only or export it as a flame.
    bool saveSketch();
    // Export sketch… through its dialog; false when cancelled or failed (already reported).
    bool exportSketch();

    static QString recoveryFolder(); // in the user's state folder

    // The window's insides, opened to its tests and harnesses only (app/testaccess.h).
    struct TestAccess;

  protected:
    void closeEvent(QCloseEvent* event) override; // asks before unsaved changes are lost
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override; // a dropped file is opened as Load or import opens it

  private:
    void showFailure(const Error& error); // in the box the window has always used for it
    void buildControls();
    // The menu bar, the surface's menu and every key, from windowCommands().
    void buildCommands();
    // The zoom or the pan changed: the reach of the pointer and the marks follow.
    void viewChanged();
    // What lies off the surface, below zoom 1: the handles on the grey canvas.
    void drawFrame(Surface& canvas, QPoint origin) const;
    void rememberZoom();
    // The file last saved, loaded, imported or exported names the next files the dialogs propose.
    void noteSketchFile(const QString& path);
    void proposeNames();
    QString sketchName_ = QStringLiteral("sketch");
    // After every handler that may have drawn or changed the table.
    void shown() {
        noticeTableChange();
        showMarks();
        showFrame();
        Image1->refresh();
    }
    // Below zoom 1, the frame is drawn afresh once the table or the selection changed.
    void showFrame();
    std::uint64_t frameRevision_ = 0;
    int frameSelection_ = 0;
    // The marks over the surface: the pivot cross and, while asked for, the maps' fixed points.
    void showMarks();
    bool showFixedPoints_ = false;
    // The controls below the surface at their places for zoom 1.
    std::vector<std::pair<QWidget*, QRect>> controlsBelow_;
    QMenuBar* menuBar_ = nullptr;
    QMenu* surfaceMenu_ = nullptr;
    // The window's client area as it has always been, below the menu bar: the surface at its top-left,
    // the controls at their places.
    QWidget* client_ = nullptr;
    // Once per change of the table: the modified marker, the recovery file's timer and, with "Live" and
    // "Show" ticked, a fresh picture.
    void noticeTableChange();
    void noteSaved(); // the table now is what a file holds
    void keepRecoveryFile();
    void offerRecovery();
    // The flame sketch with the triangles' pre-transforms; for a sketch of triangles alone, the flame
    // Export writes of them, with their maps' weights and colours.
    flame::Flame currentFlame() const;
    // What a file's sketch holds beside its triangles: its flame, or the weights its maps were given.
    static SketchMaps mapsOf(const Sketch& sketch);
    // The triangles with their weights, and the flame for a flame sketch: what the render dialog draws.
    Sketch currentSketch() const;

    Editor editor;               // the triangle table, the selection, the drawing switch and the surface
    EditSession session{editor}; // every change of the table, for undo
    ChaosGame game;
    // A flame sketch's idle drawing, made again whenever the session's revision moves on.
    std::optional<FlameDots> flameDots_;
    std::uint64_t flameDotsRevision_ = 0;

    ImageView* Image1;
    QCheckBox* CheckBox1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    QCheckBox* LiveCheckBox; // while ticked with "Show", every change of the table wipes the picture
    QLabel* Label1;
    FileDialog SaveDialog1;
    FileDialog OpenDialog1;
    FileDialog ImportDialog;
    FileDialog ExportDialog;
    FileDialog SketchExportDialog;
    RenderDialog* renderDialog = nullptr; // a child of the window, made by the first renderClick
    MapsPanel* mapsPanel = nullptr;       // a child of the window, made by the first mapsClick
    // A child of the window, made by the first mutationsClick.
    MutationsWindow* mutationsWindow = nullptr;
    IdleHook idle;
    // This window's crash-recovery sketch, kept at most kRecoveryDelay behind the table while there are
    // unsaved changes.
    RecoveryFile recovery;
    QTimer recoveryTimer;
    static constexpr std::chrono::milliseconds kRecoveryDelay{1000};

    // Time one idle turn may spend on the chaos game: input waits at most this long.
    std::chrono::nanoseconds idleBudget = std::chrono::milliseconds(4);

    std::uint64_t seenRevision_ = 0;
};

} // namespace qm
