// The view below zoom 1, the menus and the file dialogs: every handle within reach of the pointer,
// every command in a menu with its key shown, every dialog saying what it does.
#include "formats/paramfile.h"
#include "printers.h"
#include "window_fixture.h"

#include <QAction>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace qm {
namespace {

// A triangle wholly right of the surface, as imports often leave one.
constexpr Point kOffX{420, 160}, kOffO{360, 160}, kOffY{360, 200};

class View : public testing::KeyWindowTest {
  protected:
    View() {
        form->openSketch(write("off.txt", formatParams(std::vector<Point>{
                                              {138, 316}, {65, 212}, {284, 136}, kOffX, kOffO, kOffY})));
    }
    QString write(const char* name, const std::string& text) {
        const QString path = dir.filePath(name);
        std::ofstream(path.toStdString(), std::ios::binary) << text;
        return path;
    }
    // A mouse event at the control pixel `p` of the view.
    void send(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held,
              Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* image = inside().Image1();
        QMouseEvent e(type, QPointF(p), image->mapToGlobal(QPointF(p)), button, held, mods);
        QCoreApplication::sendEvent(image, &e);
    }
    // Where a surface point shows at zoom ½ with the canvas centred: its top-left is (-161, -160).
    static QPoint atHalf(Point p) { return {(p.x + 161) / 2, (p.y + 160) / 2}; }
    QImage shown() const { return inside().Image1()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    static int count(const QImage& image, QRect area, const std::function<bool(QRgb)>& is) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += image.rect().contains(x, y) && is(image.pixel(x, y));
        return n;
    }
    // The select style's lime, on the grey frame shown as its darkest: green alone.
    static bool green(QRgb c) { return qRed(c) == 0 && qBlue(c) == 0 && qGreen(c) > 100; }
    static bool black(QRgb c) { return (c & 0xFFFFFF) == 0; }
    static double storedZoom() { return TForm1::settings().value("view/zoom", 0).toDouble(); }

    QTemporaryDir dir;
};

TEST_F(View, CtrlMinusGoesBelowOneKeepingTheWindowAndShowingALargerCanvas) {
    const QSize size = form->size();
    const struct {
        const char* name;
        double zoom;
        QRect canvas;
    } steps[] = {
        {"Half", 0.5, {-161, -160, 642, 640}},
        {"Quarter", 0.25, {-482, -480, 1284, 1280}},
        {"AtLeastAQuarter", 0.25, {-482, -480, 1284, 1280}},
    };
    for (const auto& s : steps) {
        key(inside().Button1(), Qt::Key_Minus, Qt::ControlModifier);
        EXPECT_EQ(form->zoom(), s.zoom) << s.name;
        EXPECT_EQ(storedZoom(), s.zoom) << s.name;
        EXPECT_EQ(form->size(), size) << s.name;
        EXPECT_EQ(inside().Image1()->geometry(), QRect(0, 0, 321, 320)) << s.name;
        EXPECT_EQ(inside().Image1()->canvasRect(), s.canvas) << s.name;
    }
    key(inside().Button1(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(form->zoom(), 0.5);
    key(inside().Button1(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(form->zoom(), 1);
    // Remembered below 1 too.
    form->setZoom(0.5);
    TForm1::settings().setValue("view/zoom", 0.25);
    form->openAtStart(QString());
    EXPECT_EQ(form->zoom(), 0.25);
}

TEST_F(View, AtHalfAHoverSelectsAHandleOffTheSurfaceAndTheFrameShowsIt) {
    form->setZoom(0.5);
    send(QEvent::MouseMove, atHalf(kOffO), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(editor().SelPt, 5); // the O of the second triangle
    QImage image = shown();
    // Selected: its edges lime, its square black; the X handle beside it normal, outlined in black.
    EXPECT_GT(count(image, QRect(atHalf({390, 160}) - QPoint(1, 1), QSize(3, 3)), green), 0);
    EXPECT_GT(count(image, QRect(atHalf(kOffO) - QPoint(1, 1), QSize(3, 3)), black), 0);
    EXPECT_GT(count(image, QRect(atHalf(kOffX) - QPoint(2, 2), QSize(4, 4)), black), 0);
    // The frame is grey, the surface white, its dots kept by the darkest-pixel shrink.
    EXPECT_EQ(image.pixel(10, 10), ImageView::kFrameColour);
    editor().image().setPixel(160, 60, kBlack);
    editor().image().markChanged();
    image = shown();
    EXPECT_EQ(image.pixel(atHalf({160, 60})), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(atHalf({170, 60})), qRgb(255, 255, 255));

    // Hovering away leaves the handle normal again.
    send(QEvent::MouseMove, atHalf({420, 380}), Qt::NoButton, Qt::NoButton);
    EXPECT_FALSE(editor().isLive(editor().SelPt));
    EXPECT_EQ(count(shown(), QRect(atHalf({390, 160}) - QPoint(1, 1), QSize(3, 3)), green), 0);
}

TEST_F(View, OffTheSurfaceGesturesFollowThePointerAndAPlainDragLandsOnTheSurface) {
    form->setZoom(0.5);
    // Alt + left drag moves the whole triangle, 100 pixels left, still off the surface.
    send(QEvent::MouseMove, atHalf(kOffO), Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, atHalf(kOffO), Qt::LeftButton, Qt::LeftButton, Qt::AltModifier);
    send(QEvent::MouseMove, atHalf({310, 160}), Qt::NoButton, Qt::LeftButton, Qt::AltModifier);
    send(QEvent::MouseMove, atHalf({260, 160}), Qt::NoButton, Qt::LeftButton, Qt::AltModifier);
    send(QEvent::MouseButtonRelease, atHalf({260, 160}), Qt::LeftButton, Qt::NoButton, Qt::AltModifier);
    EXPECT_EQ(editor().triangleOf(2), (Triangle{{320, 160}, {260, 160}, {260, 200}}));
    form->undoClick();
    EXPECT_EQ(editor().triangleOf(2), (Triangle{kOffX, kOffO, kOffY}));

    // Without a modifier the selected handle jumps to the pointer held on the surface.
    send(QEvent::MouseMove, atHalf(kOffX), Qt::NoButton, Qt::NoButton);
    ASSERT_EQ(editor().SelPt, 4);
    send(QEvent::MouseButtonPress, atHalf(kOffX), Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, atHalf(kOffX), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(editor().Pts[4], (Point{321, 160}));

    // A right press on a handle off the surface deletes its triangle; on empty canvas it selects nothing.
    send(QEvent::MouseMove, atHalf(kOffY), Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, atHalf(kOffY), Qt::RightButton, Qt::RightButton);
    send(QEvent::MouseButtonRelease, atHalf(kOffY), Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(editor().NumTri, 1);
}

TEST_F(View, CtrlNineFitsEveryHandleInView) {
    const struct {
        const char* name;
        std::vector<Point> points;
        double zoom;
    } cases[] = {
        {"AllOnTheSurface", {{138, 316}, {65, 212}, {284, 136}}, 1},
        {"JustOff", {{-60, 10}, {65, 212}, {284, 136}}, 0.5},
        {"FarOff", {{-500, 10}, {65, 212}, {700, 600}}, 0.25},
        {"BeyondAQuarter", {{-5000, 10}, {65, 212}, {284, 136}}, 0.25},
    };
    for (const auto& c : cases) {
        form->setZoom(0.5);
        inside().session().replace(c.points);
        key(inside().Button1(), Qt::Key_9, Qt::ControlModifier);
        EXPECT_EQ(form->zoom(), c.zoom) << c.name;
        EXPECT_EQ(storedZoom(), c.zoom) << c.name;
        const QRect canvas = inside().Image1()->canvasRect();
        if (c.points[0].x < -2000) {
            // Too far apart for ¼: centred on them (their box runs from -5008 to 321), not all shown.
            EXPECT_LE(std::abs(canvas.center().x() - -2344), 2) << c.name;
            continue;
        }
        // In view with room for their squares (at zoom 1, on the surface or on its edge).
        const QRect room = c.zoom == 1 ? canvas.adjusted(0, 0, 1, 1) : canvas.adjusted(4, 4, -4, -4);
        for (const Point& p : c.points)
            EXPECT_TRUE(room.contains(p.x, p.y)) << c.name << " " << p.x << ", " << p.y;
        // And each one can be hovered where it shows.
        const int shrink = inside().Image1()->shrink();
        for (int i = 1; i <= 3; ++i) {
            const Point p = c.points[std::size_t(i - 1)];
            form->mmove(0, 400, 400); // elsewhere first
            if (shrink == 1) continue;
            send(QEvent::MouseMove, {(p.x - canvas.left()) / shrink, (p.y - canvas.top()) / shrink},
                 Qt::NoButton, Qt::NoButton);
            EXPECT_EQ(editor().SelPt, i) << c.name << " point " << i;
        }
    }
}

// Keyboard moves used to redraw every handle normal, so the selection no longer looked selected.
TEST_F(View, ArrowKeysKeepTheMovedHandleLookingSelected) {
    select(65, 212);
    key(inside().Button1(), Qt::Key_Right);
    key(inside().Button1(), Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_EQ(editor().Pts[2], (Point{66, 222}));
    const Surface& s = editor().image();
    EXPECT_EQ(s.pixel(66 - 4, 222 - 4), kLime); // the select style's outline
    EXPECT_EQ(s.pixel(66 + 3, 222 + 3), kLime);
    EXPECT_EQ(s.pixel(64, 220), kBlack); // and fill
    EXPECT_EQ(editor().SelPt, 2);
}

// Every key the window answers is a menu entry's, shown there; the menus run their commands.
TEST_F(View, MenusHoldEveryShortcut) {
    std::map<QString, QString> entryOfKey; // key → entry text, from the menus
    std::function<void(QMenu*)> walk = [&](QMenu* menu) {
        for (QAction* a : menu->actions()) {
            if (a->menu()) walk(a->menu());
            for (const QKeySequence& k : a->shortcuts())
                entryOfKey[k.toString()] = a->text();
        }
    };
    for (QAction* top : inside().menuBar()->actions())
        walk(top->menu());
    const struct {
        const char* key;
        const char* entry;
    } expected[] = {
        {"Ctrl+Z", "&Undo"},
        {"Ctrl+Shift+Z", "&Redo"},
        {"Ctrl+Y", "&Redo"},
        {"Del", "&Delete"},
        {"Ctrl+S", "&Save sketch…"},
        {"Ctrl+O", "&Load sketch…"},
        {"Ctrl+I", "&Import fractal…"},
        {"Ctrl+E", "&Render picture…"},
        {"Ctrl+Shift+E", "Save sur&face as PNG…"},
        {"Ctrl+Shift+S", "&Export sketch…"},
        {"F1", "&Keys and mouse"},
        {"P", "Next &pivot"},
        {"Ctrl+D", "D&uplicate"},
        {"H", "Flip left to right"},
        {"V", "Flip top to bottom"},
        {"R", "Turn clockwise"},
        {"Shift+R", "Turn anticlockwise"},
        {"Ctrl+Backspace", "R&eset"},
        {"Ctrl+F", "Fi&xed points"},
        {"Ctrl+R", "Ra&ndom sketch"},
        {"Ctrl+M", "&Maps…"},
        {"Ctrl++", "Zoom &in"},
        {"Ctrl+=", "Zoom &in"},
        {"Ctrl+-", "Zoom &out"},
        {"Ctrl+0", "&Actual size"},
        {"Ctrl+9", "&Fit all handles"},
        {"Left", "1 pixel left"},
        {"Shift+Left", "10 pixels left"},
        {"Right", "1 pixel right"},
        {"Shift+Right", "10 pixels right"},
        {"Up", "1 pixel up"},
        {"Shift+Up", "10 pixels up"},
        {"Down", "1 pixel down"},
        {"Shift+Down", "10 pixels down"},
        {"Menu", "&Surface menu"},
        {"Shift+F10", "&Surface menu"},
    };
    for (const auto& e : expected)
        EXPECT_EQ(entryOfKey[e.key], e.entry) << e.key;
    // No key is bound outside the table: each action of the window with a key is in a menu.
    EXPECT_TRUE(form->findChildren<QShortcut*>().isEmpty());
    for (QAction* a : form->actions())
        for (const QKeySequence& k : a->shortcuts())
            EXPECT_EQ(entryOfKey[k.toString()], a->text()) << k.toString().toStdString();
    // A menu entry runs its command.
    for (QAction* a : form->actions())
        if (a->text() == "&Add triangle") a->trigger();
    EXPECT_EQ(editor().NumTri, 3);
}

TEST_F(View, TheSurfaceMenuComesWithItsKeyNotWithTheRightButton) {
    // A right press on empty surface keeps its old meaning: it selects nothing, and opens no menu.
    form->mmove(0, 65, 212);
    send(QEvent::MouseButtonPress, {160, 60}, Qt::RightButton, Qt::RightButton);
    send(QEvent::MouseButtonRelease, {160, 60}, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(editor().SelPt, 8); // N + 2
    EXPECT_FALSE(inside().surfaceMenu()->isVisible());
    for (const auto& [k, mods] :
         {std::pair{Qt::Key_F10, Qt::ShiftModifier}, {Qt::Key_Menu, Qt::NoModifier}}) {
        key(inside().Button2(), k, mods);
        EXPECT_TRUE(inside().surfaceMenu()->isVisible()) << k;
        inside().surfaceMenu()->hide();
    }
    QStringList entries;
    for (QAction* a : inside().surfaceMenu()->actions())
        entries << a->text();
    for (const char* e :
         {"&Undo", "&Add triangle", "&Delete", "Flip left to right", "Zoom &out", "&Fit all handles"})
        EXPECT_TRUE(entries.contains(e)) << e;
}

// Each dialog says what it does, proposes a name, adds its type's extension to a name typed without
// one and remembers its own folder.
TEST_F(View, FileDialogsSayWhatTheyDoAndAddTheChosenTypesExtension) {
    QDir(dir.path()).mkdir("a");
    const QString folder = dir.filePath("a");
    const struct {
        const char* name;
        std::function<void(TForm1&)> run;
        const char* title;
        const char* proposed; // the file name offered, "" for none
        const char* type;     // the type the user chooses, "" for the proposed one
        const char* typed;
        const char* written; // in `folder`; "" when nothing is written
    } cases[] = {
        {"Save", [](TForm1& f) { f.Button3Click(); }, "Save sketch", "off.txt", "", "fern.txt", "fern.txt"},
        {"SurfaceAsPng", [](TForm1& f) { f.exportClick(); }, "Save surface as PNG", "fern-surface.png", "",
         "pic", "pic.png"},
        // The name typed with the IFS type chosen used to be written as a flame file, "spiral.flam3".
        {"ExportAsIfs", [](TForm1& f) { f.exportSketchClick(); }, "Export sketch", "fern.flam3",
         "IFS file (*.ifs)", "spiral", "spiral.ifs"},
        {"ExportAsFlame", [](TForm1& f) { f.exportSketchClick(); }, "Export sketch", "spiral.ifs",
         "Flame file (*.flam3)", "spiral2", "spiral2.flam3"},
        {"ExportOtherExtension", [](TForm1& f) { f.exportSketchClick(); }, "Export sketch", "spiral2.flam3",
         "IFS file (*.ifs)", "spiral.v3", "spiral.v3.ifs"},
        {"Load", [](TForm1& f) { f.Button4Click(); }, "Load sketch", "", "", "fern.txt", ""},
        {"Import", [](TForm1& f) { f.importClick(); }, "Import fractal", "", "", "spiral.ifs", ""},
        {"Render",
         [](TForm1& f) {
             f.renderClick();
             TForm1::TestAccess{f}.renderDialog()->renderClick();
         },
         "Render to PNG", "spiral.png", "", "", ""},
    };
    for (const auto& c : cases) {
        QString title, start;
        FileDialog::setTestAnswer([&](FileDialog& d) -> std::optional<QString> {
            title = d.Title;
            start = d.startPath();
            if (*c.type) d.SelectedFilter = c.type;
            if (!*c.typed) return std::nullopt;
            return QDir(folder).filePath(c.typed);
        });
        c.run(*form);
        EXPECT_EQ(title, c.title) << c.name;
        if (*c.proposed) {
            EXPECT_EQ(QFileInfo(start).fileName(), c.proposed) << c.name;
        }
        if (*c.written) {
            EXPECT_TRUE(QFile::exists(QDir(folder).filePath(c.written))) << c.name;
        }
    }
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath("spiral.flam3")));
    inside().destroyRenderDialog();
    // Each dialog's folder, remembered for the next window; one never used has none.
    form = std::make_unique<TForm1>();
    EXPECT_EQ(inside().SaveDialog1().startPath(), QDir(folder).filePath("sketch.txt"));
    EXPECT_EQ(inside().ImportDialog().startPath(), folder);
    const QString elsewhere = dir.filePath("b.txt");
    FileDialog::setTestAnswer([&](FileDialog&) -> std::optional<QString> { return elsewhere; });
    form->Button3Click();
    EXPECT_EQ(inside().SaveDialog1().startPath(), dir.filePath("b.txt"));
    EXPECT_EQ(inside().ImportDialog().startPath(), folder);
}

TEST_F(View, ImportAndDropStartAFreshPictureLoadKeepsTheDots) {
    const QString params =
        write("one.txt", formatParams(std::vector<Point>{{138, 316}, {65, 212}, {284, 136}}));
    const QString ifs = write("two.ifs", "two { .5 0 0 .5 0 0 .5\n .5 0 0 .5 1 0 .5 }\n");
    constexpr int kDotX = 160, kDotY = 60; // away from every handle
    const struct {
        const char* name;
        std::function<void()> open;
        bool dotKept;
    } cases[] = {
        {"LoadParams",
         [&] {
             FileDialog::setTestAnswer([&](FileDialog&) { return std::optional(params); });
             form->Button4Click();
         },
         true},
        {"LoadIfs",
         [&] {
             FileDialog::setTestAnswer([&](FileDialog&) { return std::optional(ifs); });
             form->Button4Click();
         },
         true},
        {"Import",
         [&] {
             FileDialog::setTestAnswer([&](FileDialog&) { return std::optional(ifs); });
             form->importClick();
         },
         false},
        {"DropParams",
         [&] {
             QMimeData data;
             data.setUrls({QUrl::fromLocalFile(params)});
             QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
             QCoreApplication::sendEvent(form.get(), &enter);
             QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
             QCoreApplication::sendEvent(form.get(), &drop);
         },
         false},
    };
    for (const auto& c : cases) {
        editor().image().setPixel(kDotX, kDotY, kBlack);
        const int before = inside().session().history().undoSteps();
        c.open();
        EXPECT_EQ(inside().session().history().undoSteps(), before + 1) << c.name;
        EXPECT_EQ(editor().image().pixel(kDotX, kDotY), c.dotKept ? kBlack : kWhite) << c.name;
    }
}

TEST_F(View, HelpNamesTheNewKeysAndTheMenus) {
    for (const char* words : {"Ctrl+9", "Ctrl+minus", "Ctrl+0", "Shift+F10", "Menu key", "menu bar", "½",
                              "Shift+wheel", "fresh picture", "extension"})
        EXPECT_TRUE(TForm1::helpText().contains(QString::fromUtf8(words))) << words;
}

TEST_F(View, TheWindowHasItsIcon) {
    EXPECT_FALSE(form->windowIcon().isNull());
    EXPECT_EQ(QImage(":/icons/quillmere-64.png").size(), QSize(64, 64));
}

} // namespace
} // namespace qm
