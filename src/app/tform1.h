#pragma once
// The main window: its controls, its state (the editor) and the wiring of every event. The work is
// done by the editor, the chaos game and the parameter file; each handler here forwards, then shows
// what changed.

#include "app/idledrawing.h"
#include "editor/editor.h"
#include "editor/editsession.h"
#include "platform/error.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/idlehook.h"
#include "platform/qt/imageview.h"
#include "render/chaosgame.h"

#include <QWidget>

#include <chrono>

class QCheckBox;
class QLabel;
class QPushButton;

namespace qm {

class RenderDialog;

class TForm1 : public QWidget {
    Q_OBJECT
  public:
    explicit TForm1(QWidget* parent = nullptr); // runs ev_cr

    Editor editor;               // the triangle table, the selection, the drawing switch and the surface
    EditSession session{editor}; // every change of the table, for undo
    ChaosGame game;

    ImageView* Image1;
    QCheckBox* CheckBox1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    QLabel* Label1;
    FileDialog SaveDialog1;
    FileDialog OpenDialog1;
    FileDialog ImportDialog;
    FileDialog ExportDialog;
    IdleHook idle;

    // Time one idle turn may spend on the chaos game: input waits at most this long.
    std::chrono::nanoseconds idleBudget = std::chrono::milliseconds(4);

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

    // Beyond the buttons: the keyboard, undo, import and the help box.
    void undoClick();
    void redoClick();
    void nudge(int dx, int dy);
    void deleteClick();
    void importClick();
    void exportClick(); // the surface as it is now, handles and all, as PNG
    void
    renderClick(); // opens "Render picture" (made on first use; its settings last while the program runs)
    RenderDialog* renderDialog = nullptr;
    void helpClick();
    static QString helpText();

    static QUrl sourceUrl();

    // Opens a parameter or IFS file (asking for the entry when it holds several) and installs its
    // triangles as one undoable step; reports any failure in the usual boxes. False when nothing changed.
    bool openSketch(const QString& path);

  private:
    void showFailure(const Error& error); // in the box the window has always used for it
    void buildControls();
    void buildShortcuts();
    void shown() { Image1->refresh(); } // after every handler that may have drawn
};

} // namespace qm
