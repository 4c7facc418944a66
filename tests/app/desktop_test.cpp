// The window as a desktop program: files from outside (the argument, drops), the modified marker and
// the close prompt, the recovery file, Live redraw, and idle work held back while a box is open.
#include "formats/paramfile.h"
#include "printers.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <fstream>

namespace qm {
namespace {

// The table a new window starts with: two triangles, three points each. A file that fails to open
// leaves it in place.
const std::vector<Point> kDefaults = {{138, 316}, {65, 212}, {284, 136}, {54, 230}, {17, 16}, {303, 7}};
// One triangle; formatParams turns it into the parameter file the drop, recovery and Live tests
// load.
const std::vector<Point> kOneTriangle = {{300, 300}, {20, 20}, {40, 280}};
// Has no leading comment line to overwrite this; stays at its position.
constexpr Point kDot{160, 60}; // away from every handle of the tables above

class Desktop : public testing::WindowTest {
  protected:
    // Writes the bytes in binary mode, so "\r\n" line ends reach the parser as written; returns
    // the path in this fixture's folder.
    QString write(const QString& name, const std::string& text) {
        const QString path = files.filePath(name);
        std::ofstream(path.toStdString(), std::ios::binary) << text;
        return path;
    }
    // The caption the window system shows: "Quillmere", or "Quillmere*" with unsaved changes.
    QString caption() {
        // Creating the native window first makes windowHandle() exist even for a window that was
        // never shown.
        form->winId();
        return form->windowHandle()->title();
    }
    // The replies the window asked for, and the questions it asked.
    void reply(std::vector<Reply> replies) {
        // Each question takes the next reply from the front of the queue. Once the queue is used
        // up, every further question is answered Cancel, and it is still recorded in `questions`.
        setTestReply(
            [this, replies = std::move(replies)](const QString& text, const std::vector<Reply>&) mutable {
                questions << text;
                if (replies.empty()) return Reply::Cancel;
                const Reply r = replies.front();
                replies.erase(replies.begin());
                return r;
            });
    }
    void saveTo(std::optional<QString> path) {
        // Every file dialog answers `path`; nullopt acts as the user cancelling it.
        FileDialog::setTestAnswer([path](const FileDialog&) { return path; });
    }
    // A drag that enters the window and, if the window takes it, is dropped there. True when taken.
    bool dragAndDrop(QMimeData* data) {
        QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, data, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form.get(), &enter);
        // As with a real drag, a drop follows only an accepted enter, so a refused kind of data
        // must be refused already at the enter.
        if (!enter.isAccepted()) return false;
        QDropEvent drop(QPointF(100, 100), Qt::CopyAction, data, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form.get(), &drop);
        return true;
    }
    QStringList recoverySketches() const {
        // Only sketch-*.txt files count, so any other file the window keeps in the folder is left
        // out.
        return QDir(recoveryFolder()).entryList({"sketch-*.txt"}, QDir::Files);
    }

    // A fresh temporary folder for each test, removed with the fixture.
    QTemporaryDir files;
    QStringList questions;
};

TEST_F(Desktop, OpensTheFileOfTheCommandLine) {
    const struct {
        const char* name;
        const char* file;
        const char* text; // nullptr: no such file
        std::vector<Point> table;
        bool modified;
        const char* message; // "" for none
    } cases[] = {
        {"ParameterFile", "sketch.txt", "Fractal params:\r\n300 300\r\n20 20\r\n40 280\r\n", kOneTriangle,
         false, ""},
        {"IfsFileIsAnImport", "one.ifs", "one { 0.5 0 0 0.5 0 0 1 }\n", {}, true, ""},
        {"MissingFile", "absent.txt", nullptr, kDefaults, false, "File not found."},
        {"BadCount", "four.txt", "Fractal params:\r\n1 1\r\n2 2\r\n3 3\r\n4 4\r\n", kDefaults, false,
         "invalid data file 4"},
    };
    for (const auto& c : cases) {
        form = std::make_unique<TForm1>();
        messages.clear();
        // Without text the path names a file that was never written, which is the MissingFile
        // case.
        const QString path = c.text ? write(c.file, c.text) : files.filePath(c.file);
        form->openAtStart(path);
        // An import has no table in its case, so only its count is checked: one map in the ifs
        // file gives one triangle.
        if (!c.table.empty()) {
            EXPECT_EQ(editor().livePoints(), c.table) << c.name;
        } else {
            EXPECT_EQ(editor().NumTri, 1) << c.name;
        }
        // A parameter file opens unmodified, while an import opens modified.
        EXPECT_EQ(form->isWindowModified(), c.modified) << c.name;
        EXPECT_EQ(caption(), c.modified ? "Quillmere*" : "Quillmere") << c.name;
        if (*c.message) {
            ASSERT_EQ(messages.size(), 1u) << c.name;
            EXPECT_EQ(messages[0].second, c.message) << c.name;
        } else {
            EXPECT_TRUE(messages.empty()) << c.name;
        }
    }
}

TEST_F(Desktop, DroppedFileOpensAsOneUndoStep) {
    const QString path = write("dropped.txt", formatParams(kOneTriangle));
    QMimeData one, two, text;
    one.setUrls({QUrl::fromLocalFile(path)});
    two.setUrls({QUrl::fromLocalFile(path), QUrl::fromLocalFile(path)});
    text.setText(path);
    // Only a single local file is taken; two URLs or plain text are refused and must leave the
    // default table.
    EXPECT_FALSE(dragAndDrop(&two));
    EXPECT_FALSE(dragAndDrop(&text));
    EXPECT_EQ(editor().livePoints(), kDefaults);
    EXPECT_TRUE(dragAndDrop(&one));
    EXPECT_EQ(editor().livePoints(), kOneTriangle);
    // One undo takes back the whole load, back to the defaults.
    form->undoClick();
    EXPECT_EQ(editor().livePoints(), kDefaults);
}

TEST_F(Desktop, ModifiedMarkerFollowsEditsSaveAndUndo) {
    EXPECT_EQ(caption(), "Quillmere");
    form->addck();
    EXPECT_EQ(caption(), "Quillmere*");
    form->undoClick();
    EXPECT_EQ(caption(), "Quillmere") << "undone back to the table started with";
    // Redo brings the Add back, and saving then makes that table the unmodified one.
    form->redoClick();
    saveTo(files.filePath("saved.txt"));
    form->Button3Click();
    EXPECT_EQ(caption(), "Quillmere");
    form->undoClick();
    EXPECT_EQ(caption(), "Quillmere*");
    form->redoClick();
    EXPECT_EQ(caption(), "Quillmere") << "redone back to the saved table";
    // With no button held, hovering over (303, 7), the last default point, selects it, and the
    // nudge moves it by one.
    form->mmove(0, 303, 7);
    form->nudge(0, 1);
    EXPECT_EQ(caption(), "Quillmere*");
    saveTo(std::nullopt); // a cancelled save changes nothing
    form->Button3Click();
    EXPECT_EQ(caption(), "Quillmere*");
}

TEST_F(Desktop, ClosingWithUnsavedChangesAsks) {
    const struct {
        const char* name;
        Reply reply;
        std::optional<const char*> saveAs; // the save dialog's answer; nothing: cancelled
        bool closes;
        bool saved;
        const char* message; // "" for none
    } cases[] = {
        {"Save", Reply::Save, "closing.txt", true, true, ""},
        {"SaveCancelled", Reply::Save, std::nullopt, false, false, ""},
        {"SaveFailed", Reply::Save, "no/such/folder.txt", false, false, "Invalid filename."},
        {"Discard", Reply::Discard, "closing.txt", true, false, ""},
        {"Cancel", Reply::Cancel, "closing.txt", false, false, ""},
    };
    for (const auto& c : cases) {
        form = std::make_unique<TForm1>();
        messages.clear();
        questions.clear();
        // Removed so a file from an earlier case cannot make a later case look saved.
        QFile::remove(files.filePath("closing.txt"));
        form->show();
        // One Add makes the window modified, so closing asks.
        form->addck();
        reply({c.reply});
        saveTo(c.saveAs ? std::optional(files.filePath(*c.saveAs)) : std::nullopt);
        // close() reports whether the window closed; the question is asked in every case, Cancel
        // included.
        EXPECT_EQ(form->close(), c.closes) << c.name;
        EXPECT_EQ(questions, QStringList{"Save the changes to the sketch before closing?"}) << c.name;
        EXPECT_EQ(QFile::exists(files.filePath("closing.txt")), c.saved) << c.name;
        if (*c.message) {
            ASSERT_EQ(messages.size(), 1u) << c.name;
            EXPECT_EQ(messages[0].second, c.message) << c.name;
        } else {
            EXPECT_TRUE(messages.empty()) << c.name;
        }
    }
    // A fresh window with no edits closes without a question.
    form = std::make_unique<TForm1>();
    questions.clear();
    form->show();
    EXPECT_TRUE(form->close()) << "nothing changed: no question";
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(Desktop, RecoveryFileFollowsTheChangesAndGoesOnANormalClose) {
    form->show();
    form->addck();
    EXPECT_TRUE(recoverySketches().isEmpty()) << "written a moment later, not at once";
    // The recovery file comes after a delay; it is polled for up to 5 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recoverySketches().isEmpty(); }, 5000));
    ASSERT_EQ(recoverySketches().size(), 1);
    const QString sketch = QDir(recoveryFolder()).filePath(recoverySketches()[0]);
    // The sketch's name carries this process's id.
    EXPECT_TRUE(sketch.contains(QString::number(QCoreApplication::applicationPid())));
    auto read = loadParams(sketch.toStdString());
    ASSERT_TRUE(read.ok() && read.value());
    EXPECT_EQ(*read.value(), editor().livePoints());

    form->undoClick(); // nothing unsaved any more: nothing to recover
    ASSERT_TRUE(QTest::qWaitFor([&] { return recoverySketches().isEmpty(); }, 5000));
    form->redoClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recoverySketches().isEmpty(); }, 5000));
    // Discard closes without saving, and the recovery sketch still goes.
    reply({Reply::Discard});
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(recoverySketches().isEmpty());
    // Destroying the window releases its lock, and the folder is then empty.
    form.reset();
    EXPECT_TRUE(QDir(recoveryFolder()).isEmpty()) << "the lock goes with the window";
}

TEST_F(Desktop, SketchOfAStoppedQuillmereIsOfferedOnce) {
    // Either answer uses up the leftover sketch: Yes loads it as an unsaved change, No keeps the
    // defaults.
    for (const Reply answer : {Reply::Yes, Reply::No}) {
        QDir().mkpath(recoveryFolder());
        // Left by a process that was killed: no one holds its lock.
        std::ofstream(QDir(recoveryFolder()).filePath("sketch-4000000.txt").toStdString(), std::ios::binary)
            << formatParams(kOneTriangle);
        form = std::make_unique<TForm1>();
        questions.clear();
        reply({answer});
        // An empty path opens no file, so the start looks for leftover sketches.
        form->openAtStart(QString());
        EXPECT_EQ(questions,
                  QStringList{"Restore the sketch that was open when Quillmere stopped unexpectedly?"});
        EXPECT_EQ(editor().livePoints(), answer == Reply::Yes ? kOneTriangle : kDefaults);
        EXPECT_EQ(form->isWindowModified(), answer == Reply::Yes);
        EXPECT_TRUE(recoverySketches().isEmpty()) << "offered once";
        // A second window must not be offered the same sketch again.
        auto again = std::make_unique<TForm1>();
        questions.clear();
        again->openAtStart(QString());
        EXPECT_TRUE(questions.isEmpty());
    }
}

TEST_F(Desktop, SketchOfARunningQuillmereIsNotOffered) {
    // A RecoveryFile held by this process stands for a running Quillmere. Its lock is held, so the
    // start skips its sketch even though the reply would be Yes.
    RecoveryFile running(recoveryFolder().toStdString());
    ASSERT_TRUE(running.write(kOneTriangle).ok());
    reply({Reply::Yes});
    form->openAtStart(QString());
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(editor().livePoints(), kDefaults);
}

TEST_F(Desktop, LiveRedrawsAfterEveryChangeWhileShowIsTicked) {
    const struct {
        const char* name;
        bool show, live;
        bool wiped;
    } cases[] = {
        {"ShowAndLive", true, true, true},
        {"LiveAlone", false, true, false},
        {"ShowAlone", true, false, false},
    };
    using Change = std::function<void(TForm1&)>;
    const std::pair<const char*, Change> changes[] = {
        {"drag step", [](TForm1& f) { f.mmove(ssLeft, 80, 200); }},
        {"key", [](TForm1& f) { f.nudge(1, 0); }},
        {"Add", [](TForm1& f) { f.addck(); }},
        {"delete", [](TForm1& f) { f.deleteClick(); }},
        {"undo", [](TForm1& f) { f.undoClick(); }},
        {"load", [](TForm1& f) { f.openSketch(TForm1::TestAccess{f}.OpenDialog1().FileName); }},
    };
    const QString loadable = write("live.txt", formatParams(kOneTriangle));
    // Only Show and Live ticked together redraw; either one alone leaves the dot in place.
    for (const auto& c : cases) {
        form = std::make_unique<TForm1>();
        // The "load" change opens whatever FileName the open dialog holds.
        inside().OpenDialog1().FileName = loadable;
        if (c.show) inside().CheckBox1()->click();
        if (c.live) inside().LiveCheckBox()->click();
        // Hovering over (65, 212), the second default point, selects it for the drag, key and
        // delete changes.
        form->mmove(0, 65, 212);
        form->mdwn(MouseButton::Left, ssLeft, 65, 212); // a press where the point is: no change
        for (const auto& [what, change] : changes) {
            // A black dot at kDot, away from every handle, turns another colour only when the
            // picture is redrawn.
            editor().image().setPixel(kDot.x, kDot.y, kBlack);
            change(*form);
            const bool wiped = editor().image().pixel(kDot.x, kDot.y) != kBlack;
            EXPECT_EQ(wiped, c.wiped) << c.name << ", " << what;
            if (!c.wiped) continue;
            Editor clean; // the picture "Clean" would leave: white with the handles
            clean.replaceTable(editor().livePoints());
            clean.cleanPicture();
            // A redraw must equal the Clean picture pixel for pixel over the whole surface.
            EXPECT_TRUE(std::equal(clean.image().bits(),
                                   clean.image().bits() + kSurfaceWidth * kSurfaceHeight,
                                   editor().image().bits()))
                << c.name << ", " << what;
        }
    }
}

TEST_F(Desktop, KeyboardMoveFromTheEdgeOfThe32BitRangeStopsAtTheSurface) {
    // Points at the int32 limits load as given. Nudging x past INT32_MAX must not wrap: the point
    // lands on (321, 0).
    form->openSketch(write("far.txt", "Fractal params:\r\n2147483647 -2147483648\r\n1 1\r\n2 2\r\n"));
    ASSERT_EQ(editor().Pts[1], (Point{INT32_MAX, INT32_MIN}));
    editor().SelPt = 1;
    form->nudge(1, 0);
    EXPECT_EQ(editor().Pts[1], (Point{321, 0}));
}

// A box runs an event loop of its own; the chaos game must not draw under it.
TEST_F(Desktop, NoBatchRunsWhileABoxIsOpen) {
    form->show();
    inside().CheckBox1()->click();
    ASSERT_TRUE(editor().ShowFract);
    QTest::qWait(20); // let the idle work start
    bool drewMeanwhile = true;
    // The sink stands in for the box. While it runs it waits 100 ms with events handled, then
    // compares the picture with its state before.
    setTestMessageSink([&](MessageKind, const QString&) {
        const Surface before = editor().image();
        QTest::qWait(100); // the box's own loop: events are handled, idle time passes
        drewMeanwhile = !std::equal(before.bits(), before.bits() + kSurfaceWidth * kSurfaceHeight,
                                    editor().image().bits());
    });
    // helpClick shows a message, which runs the sink.
    form->helpClick();
    EXPECT_FALSE(drewMeanwhile);
    const Surface after = editor().image();
    QTest::qWait(50);
    // After the box has closed, 50 ms of idle time must change the picture again.
    EXPECT_FALSE(
        std::equal(after.bits(), after.bits() + kSurfaceWidth * kSurfaceHeight, editor().image().bits()))
        << "drawing goes on once the box is closed";
}

} // namespace
} // namespace qm
