// A flame opened in the window: kept whole beside its triangles, drawn in idle time through its own
// iteration, edited by its handles with undo, and kept by Save, Export and the recovery file.
#include "document/document.h"
#include "formats/flam3.h"
#include "formats/paramfile.h"
#include "printers.h"
#include "window_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace qm {
namespace {

// Three xforms (linear with spherical, julian with a post transform, sinusoidal of opacity 0.8), xaos
// rows, a final xform and a 321 × 320 camera: the surface shows flam3-render's picture pixel for pixel.
const QString kFlamePath = QStringLiteral(QM_TEST_DATA_DIR "/window/variations.flam3");

class FlameSketch : public testing::WindowTest {
  protected:
    // Opens the test flame: its three xforms become three triangles, and the maps are held as a
    // flame.
    void open() {
        ASSERT_TRUE(form->openSketch(kFlamePath));
        ASSERT_TRUE(inside().session().maps().isFlame());
        ASSERT_EQ(editor().NumTri, 3);
    }
    // The flame the window holds now: its maps with the triangles' pre-transforms.
    flame::Flame current() const {
        // Rebuilds the flame from the held maps with the pre-transforms given by the triangles'
        // current points, so handle edits show in it.
        return flameOfTriangles(*inside().session().maps().flame(), editor().livePoints());
    }
    static flame::Flame opened() {
        // Reads the file directly, without a window, as the reference the window's flame must
        // equal.
        auto file = openFile(kFlamePath.toStdString());
        EXPECT_TRUE(file.ok());
        auto sketch = file.value()->sketch(0);
        EXPECT_TRUE(sketch.ok() && sketch.value().flame);
        return *sketch.value().flame;
    }
    // The user's answers: to the question (recorded in `questions`) and to every file dialog.
    void answer(Reply reply, std::optional<QString> path) {
        // Each question is recorded with the choices it offered, then answered with `reply`.
        setTestReply([this, reply](const QString& text, const std::vector<Reply>& replies) {
            questions << text;
            offered = replies;
            return reply;
        });
        // Records each file dialog's title; `path` is the answer, and nullopt acts as a cancel.
        FileDialog::setTestAnswer([this, path](const FileDialog& dialog) {
            dialogTitles << dialog.Title;
            return path;
        });
    }
    QStringList recoverySketches() const {
        return QDir(recoveryFolder()).entryList({"sketch-*.txt"}, QDir::Files);
    }

    QTemporaryDir files;
    QStringList questions, dialogTitles;
    std::vector<Reply> offered;
};

// The pixels of `image` lit above `threshold` in any channel.
std::vector<bool> litPixels(const QImage& image, int threshold) {
    // Row-major, one flag per pixel at index y * width + x.
    std::vector<bool> lit(std::size_t(image.width() * image.height()));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            lit[std::size_t(y * image.width() + x)] =
                qRed(c) > threshold || qGreen(c) > threshold || qBlue(c) > threshold;
        }
    return lit;
}

// The share of `marked` pixels with a pixel of `near` within one pixel of them.
double shareNear(const std::vector<bool>& marked, const std::vector<bool>& near, int width, int height) {
    int count = 0, close = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (!marked[std::size_t(y * width + x)]) continue;
            ++count;
            bool found = false;
            // Searches the 3 × 3 block around the pixel and stops at the first hit; neighbours off
            // the image count as unlit.
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx) {
                    const int u = x + dx, v = y + dy;
                    found = u >= 0 && v >= 0 && u < width && v < height && near[std::size_t(v * width + u)];
                }
            close += found;
        }
    // With no marked pixels the share is 0, so an empty set fails any test that wants a high
    // share.
    return count ? double(close) / count : 0;
}

TEST_F(FlameSketch, OpensWholeAndShowDrawsWhereFlam3RenderLightsThePicture) {
    // Skipped when the shell's `command -v` cannot find flam3-render.
    if (std::system("command -v flam3-render >/dev/null 2>&1") != 0) GTEST_SKIP() << "flam3-render missing";
    open();
    const flame::Flame f = current();
    EXPECT_EQ(f, opened()) << "the triangles stand for the pre-transforms exactly";
    EXPECT_TRUE(f.finalXform);
    EXPECT_TRUE(f.hasXaos());
    EXPECT_TRUE(inside().session().maps().hasVariations());

    const QString reference = files.filePath("flam3.png");
    // flam3-render reads its input, output and options from environment variables; the fixed
    // isaac_seed fixes its random seed.
    const std::string command = "env in='" + kFlamePath.toStdString() + "' out='" + reference.toStdString() +
                                "' format=png verbose=0 isaac_seed=quillmere flam3-render >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const QImage picture(reference);
    // The picture must match the surface in size so that pixels compare one for one.
    ASSERT_EQ(picture.size(), QSize(editor().W(), editor().H()));

    // The picture before drawing. Only pixels white here and black afterwards count as dots, so
    // the handles are never taken for dots.
    const Surface handles = editor().image();
    inside().CheckBox1()->click();
    // Each call gets 10 ms of idle work.
    inside().setIdleBudget(std::chrono::milliseconds(10));
    const std::uint64_t gameBatches = inside().game().stepsRun();
    for (int k = 0; k < 40; ++k) {
        bool done = true;
        // done stays false on every call: the flame's drawing keeps asking for more idle time.
        form->DrawFract(done);
        ASSERT_FALSE(done);
    }
    // The chaos game's step count does not move, so the dots came from the flame's own iteration.
    EXPECT_EQ(inside().game().stepsRun(), gameBatches) << "the flame's iteration, not the chaos game";
    // The dots: pixels the idle work blackened (handles are not dots).
    const int w = editor().W(), h = editor().H();
    std::vector<bool> dots(std::size_t(w * h));
    int dotCount = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (handles.pixel(x, y) == kWhite && editor().image().pixel(x, y) == kBlack)
                dots[std::size_t(y * w + x)] = true, ++dotCount;
    ASSERT_GT(dotCount, 500);
    // anyLight is any channel above 0, brightLight any channel above 60.
    const std::vector<bool> anyLight = litPixels(picture, 0), brightLight = litPixels(picture, 60);
    // Dots carry no brightness, so nearly every dot must lie near some light. Only the bright
    // pixels of flam3's picture must have a dot within one pixel.
    EXPECT_GT(shareNear(dots, anyLight, w, h), 0.97) << "dots where flam3 has nothing";
    EXPECT_GT(shareNear(brightLight, dots, w, h), 0.9) << "flam3's bright pixels without a dot";
}

TEST_F(FlameSketch, ADragEditsThePreTransformAndUndoRestoresTheWholeFlame) {
    open();
    const flame::Flame before = current();
    const Table triangles = editor().livePoints();
    // The O handle of the second triangle, dragged 12 pixels right and 9 down.
    const Point o = editor().Pts[5];
    // The drag's target must lie on the surface.
    ASSERT_TRUE(editor().image().contains(o.x + 12, o.y + 9));
    // Slots 3m+1 to 3m+3 hold triangle m, with O in the middle slot, so slot 5 is the second
    // triangle's O. Hovering over it selects it.
    form->mmove(0, o.x, o.y);
    ASSERT_EQ(editor().SelPt, 5);
    form->mdwn(MouseButton::Left, ssLeft, o.x, o.y);
    form->mmove(ssLeft, o.x + 12, o.y + 9);
    // Ends the drag through the session, which records it as one undo step.
    inside().session().mouseUp(MouseButton::Left);
    const flame::Flame after = current();
    // Only the dragged triangle's pre-transform changes; its variations, post transform and xaos
    // row stay as they were.
    EXPECT_EQ(after.xforms[0], before.xforms[0]);
    EXPECT_EQ(after.xforms[2], before.xforms[2]);
    EXPECT_NE(after.xforms[1].pre, before.xforms[1].pre);
    EXPECT_EQ(after.xforms[1].variations, before.xforms[1].variations);
    EXPECT_EQ(after.xforms[1].post, before.xforms[1].post);
    EXPECT_EQ(after.xforms[1].xaos, before.xforms[1].xaos);
    // The pre-transform is the one whose triangle the handles now show.
    EXPECT_EQ(preTransformsOfTriangles(after.camera, editor().livePoints(), editor().W(), editor().H())[1],
              after.xforms[1].pre);

    // A delete between takes the map along; undoing both gives back the flame exactly.
    form->mmove(0, editor().Pts[1].x, editor().Pts[1].y);
    // The hovered point belongs to the first triangle, so delete removes that triangle and its
    // map, which leaves 2.
    form->deleteClick();
    EXPECT_EQ(inside().session().maps().mapCount(), 2u);
    // The first undo takes back the delete, the second the drag.
    form->undoClick();
    form->undoClick();
    EXPECT_EQ(editor().livePoints(), triangles);
    EXPECT_EQ(current(), before);
    // Redo reapplies the drag alone, since the delete is the next redo.
    form->redoClick();
    EXPECT_EQ(current(), after);
}

TEST_F(FlameSketch, SaveAsksFirstAndEachAnswerDoesWhatItSays) {
    const struct {
        const char* name;
        Reply reply;
        const char* file; // what the dialog answers
        QStringList dialogs;
        bool params, flame; // what was written
    } cases[] = {
        {"SaveTrianglesOnly",
         Reply::SaveTrianglesOnly,
         "sketch.txt",
         {QStringLiteral("Save sketch")},
         true,
         false},
        {"ExportAsFlame", Reply::ExportFlame, "sketch.flam3", {QStringLiteral("Export sketch")}, false, true},
        {"Cancel", Reply::Cancel, "sketch.txt", {}, false, false},
    };
    for (const auto& c : cases) {
        form = std::make_unique<TForm1>();
        questions.clear();
        dialogTitles.clear();
        QFile::remove(files.filePath("sketch.txt"));
        QFile::remove(files.filePath("sketch.flam3"));
        open();
        answer(c.reply, files.filePath(c.file));
        // saveSketch returns true for either kind of save and false on Cancel.
        EXPECT_EQ(form->saveSketch(), c.reply != Reply::Cancel) << c.name;
        EXPECT_EQ(questions, QStringList{"This sketch has variations that a parameter file cannot keep."})
            << c.name;
        // The three choices are offered in this order.
        EXPECT_EQ(offered, (std::vector{Reply::SaveTrianglesOnly, Reply::ExportFlame, Reply::Cancel}))
            << c.name;
        EXPECT_EQ(dialogTitles, c.dialogs) << c.name;
        EXPECT_EQ(QFile::exists(files.filePath("sketch.txt")), c.params) << c.name;
        EXPECT_EQ(QFile::exists(files.filePath("sketch.flam3")), c.flame) << c.name;
        // Both kinds of save leave the sketch unmodified; only Cancel keeps it modified.
        EXPECT_EQ(inside().session().modified(), c.reply == Reply::Cancel) << c.name;
        if (c.params) {
            const auto read = loadParams(files.filePath("sketch.txt").toStdString());
            ASSERT_TRUE(read.ok() && read.value()) << c.name;
            EXPECT_EQ(*read.value(), editor().livePoints()) << c.name;
        }
        if (c.flame) {
            const auto file = openFile(files.filePath("sketch.flam3").toStdString());
            ASSERT_TRUE(file.ok()) << c.name;
            const auto sketch = file.value()->sketch(0);
            ASSERT_TRUE(sketch.ok() && sketch.value().flame) << c.name;
            // The flam3 file keeps the triangles exactly, as well as the xforms and the final
            // xform.
            EXPECT_EQ(sketch.value().points, editor().livePoints()) << c.name;
            EXPECT_EQ(sketch.value().flame->xforms, current().xforms) << c.name;
            EXPECT_EQ(sketch.value().flame->finalXform, current().finalXform) << c.name;
        }
    }
    // Triangles alone save without a question.
    form = std::make_unique<TForm1>();
    questions.clear();
    answer(Reply::Cancel, files.filePath("plain.txt"));
    EXPECT_TRUE(form->saveSketch());
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(FlameSketch, ExportWritesTheWholeFlameAndCtrlShiftSReachesIt) {
    open();
    // The dialog answers a path without an extension, and whole.flam3 is read back below.
    answer(Reply::Cancel, files.filePath("whole"));
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // The key goes to the focused widget, or to the window when nothing has focus.
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
    // Ctrl+Shift+S reaches Export, whose dialog title is recorded.
    QTest::keyClick(focus, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(dialogTitles, QStringList{"Export sketch"});
    const auto file = openFile(files.filePath("whole.flam3").toStdString());
    ASSERT_TRUE(file.ok());
    const auto sketch = file.value()->sketch(0);
    ASSERT_TRUE(sketch.ok() && sketch.value().flame);
    EXPECT_EQ(sketch.value().flame->xforms, current().xforms);
    // Export also counts as saving: the sketch is no longer modified.
    EXPECT_FALSE(inside().session().modified());
}

TEST_F(FlameSketch, RecoveryFileKeepsTheFlameAndGivesItBack) {
    form->show();
    open(); // an import: not saved anywhere, so kept aside
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recoverySketches().isEmpty(); }, 5000));
    const QString kept = QDir(recoveryFolder()).filePath(recoverySketches()[0]);
    QFile keptFile(kept);
    ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
    const QByteArray text = keptFile.readAll();
    // julian is one of the flame's variations, so its name in the text shows that the recovery
    // file holds more than the triangles.
    EXPECT_TRUE(text.contains("julian")) << "the variations are kept";
    const flame::Flame whole = current();
    const Table triangles = editor().livePoints();

    // The same file left behind by a Quillmere that stopped: the next start gives the flame back whole.
    QFile::copy(kept, QDir(recoveryFolder()).filePath("sketch-4000000.txt"));
    auto next = std::make_unique<TForm1>();
    TForm1::TestAccess again{*next};
    // Every question is answered Yes, so the start restores the sketch.
    setTestReply([](const QString&, const std::vector<Reply>&) { return Reply::Yes; });
    next->openAtStart(QString());
    ASSERT_TRUE(again.session().maps().isFlame());
    EXPECT_EQ(again.editor().livePoints(), triangles);
    EXPECT_EQ(flameOfTriangles(*again.session().maps().flame(), again.editor().livePoints()).xforms,
              whole.xforms);
    // A restored sketch opens as unsaved.
    EXPECT_TRUE(next->isWindowModified());
}

} // namespace
} // namespace qm
