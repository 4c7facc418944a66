/*
 * Drives a shown, active main window with real key clicks and checks what each key does to the
 * points, the selection, the undo history and the file and render dialogs. The Keyboard fixture
 * shows and activates the window first. Its key helper gives the keyboard focus to a chosen
 * control before clicking, so a test can show that a key acts whatever holds the focus. File
 * dialogs and messages are answered and gathered through the test hooks. The Import fixture adds a
 * scratch folder and the helpers that write files and answer the import dialog, which the import
 * and export tests share.
 */
#include "app/renderdialog.h"
#include "printers.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>

namespace qm {
namespace {

// Keys reach a shown, active window.
class Keyboard : public testing::WindowTest {
  protected:
    // The EXPECT records a failure without ending the test if the window never becomes active.
    Keyboard() {
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // A key pressed while `focus` has the keyboard focus.
    void key(QWidget* focus, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        // Focus is set first so the key arrives as it would at that focused control.
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key(key), mods);
    }
    // A mouse move to (x, y) with no button pressed selects the handle under it.
    void select(int x, int y) { form->mmove(0, x, y); }
};

TEST_F(Keyboard, FocusStartsOnTheShowBox) {
    EXPECT_EQ(QApplication::focusWidget(), inside().CheckBox1());
}

TEST_F(Keyboard, ArrowsMoveTheSelectedPointWhateverHasTheFocus) {
    // Right moves one pixel and Shift+Down ten: (17,16) becomes (18,16), then (18,26). Three
    // Shift+Ups go 26, 16, 6 and then stop at 0 instead of reaching -4.
    select(17, 16); // point 5
    key(inside().Button1(), Qt::Key_Right);
    EXPECT_EQ(editor().Pts[5], (Point{18, 16}));
    key(inside().CheckBox1(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(editor().Pts[5], (Point{18, 26}));
    for (int k = 0; k < 3; ++k)
        key(inside().Button4(), Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(editor().Pts[5], (Point{18, 0})); // clamped as a drag is
    key(inside().Button2(), Qt::Key_Left);
    EXPECT_EQ(editor().Pts[5], (Point{17, 0}));
    EXPECT_EQ(editor().NumTri, 2); // the focused Add button was not pressed
}

// Space and Enter go to the focused control as on any desktop: they press a button, and Space ticks the
// focused check box. Each case starts from a fresh window.
TEST_F(Keyboard, SpaceAndEnterPressTheFocusedControl) {
    // The effects are tested below in this order and a later one overrides an earlier one. A file
    // dialog's kind therefore wins over any change to the table or the drawing.
    enum class Effect { None, ShowTicked, LiveTicked, Cleaned, Added, SaveAsked, OpenAsked };
    const struct {
        const char* name;
        const char* control; // by its caption
        Qt::Key key;
        Effect effect;
    } cases[] = {
        {"ShowSpace", "Show", Qt::Key_Space, Effect::ShowTicked},
        {"ShowEnter", "Show", Qt::Key_Return, Effect::None},
        {"CleanSpace", "Clean", Qt::Key_Space, Effect::Cleaned},
        {"CleanEnter", "Clean", Qt::Key_Return, Effect::Cleaned},
        {"AddSpace", "Add", Qt::Key_Space, Effect::Added},
        {"AddKeypadEnter", "Add", Qt::Key_Enter, Effect::Added},
        {"SaveSpace", "Save", Qt::Key_Space, Effect::SaveAsked},
        {"SaveEnter", "Save", Qt::Key_Return, Effect::SaveAsked},
        {"LoadSpace", "Load", Qt::Key_Space, Effect::OpenAsked},
        {"LoadEnter", "Load", Qt::Key_Return, Effect::OpenAsked},
        {"LiveSpace", "Live", Qt::Key_Space, Effect::LiveTicked},
    };
    constexpr Point kDot{160, 60}; // away from every handle
    for (const auto& c : cases) {
        // Each case gets a new window, so a tick or an Add from one case cannot show up in the
        // next.
        form = std::make_unique<TForm1>();
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get())) << c.name;
        std::optional<FileDialog::Kind> asked;
        // Every file dialog is cancelled; only its kind is noted.
        FileDialog::setTestAnswer([&](const FileDialog& d) -> std::optional<QString> {
            asked = d.kind;
            return std::nullopt;
        });
        // A black dot that only Clean should remove.
        editor().image().setPixel(kDot.x, kDot.y, kBlack);
        QAbstractButton* control = nullptr;
        // Buttons are found by caption; if two shared one, the last found would be used.
        for (QAbstractButton* b : form->findChildren<QAbstractButton*>())
            if (b->text() == c.control) control = b;
        ASSERT_NE(control, nullptr) << c.name;
        key(control, c.key);

        Effect seen = Effect::None;
        if (editor().ShowFract) seen = Effect::ShowTicked;
        if (inside().LiveCheckBox()->isChecked()) seen = Effect::LiveTicked;
        if (editor().image().pixel(kDot.x, kDot.y) != kBlack) seen = Effect::Cleaned;
        if (editor().NumTri == 3) seen = Effect::Added;
        if (asked) seen = *asked == FileDialog::Kind::Save ? Effect::SaveAsked : Effect::OpenAsked;
        EXPECT_EQ(seen, c.effect) << c.name;
        // Whatever the key did, the Show box and the editor's flag must agree.
        EXPECT_EQ(inside().CheckBox1()->isChecked(), editor().ShowFract) << c.name;
    }
}

TEST_F(Keyboard, DeleteRemovesTheSelectedTriangleAndUndoBringsItBack) {
    // (303,7) is a handle of the second triangle, so Delete removes that triangle.
    select(303, 7);
    const auto before = editor().livePoints();
    key(inside().CheckBox1(), Qt::Key_Delete);
    EXPECT_EQ(editor().NumTri, 1);
    // Ctrl+Z undoes the delete and Ctrl+Y redoes it. After another undo, Ctrl+Shift+Z must redo as
    // well.
    key(inside().CheckBox1(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor().livePoints(), before);
    key(inside().CheckBox1(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(editor().NumTri, 1);
    key(inside().CheckBox1(), Qt::Key_Z, Qt::ControlModifier);
    key(inside().CheckBox1(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(editor().NumTri, 1);
}

TEST_F(Keyboard, F1ShowsTheHelpBox) {
    // The help text is checked only for a few phrases it must contain.
    key(inside().CheckBox1(), Qt::Key_F1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].second.contains("Ctrl+Z"));
    EXPECT_TRUE(messages[0].second.contains("probabilities"));
    EXPECT_TRUE(messages[0].second.contains("Live"));
    EXPECT_TRUE(messages[0].second.contains("Space, Enter"));
}

TEST_F(Keyboard, CtrlSAndCtrlOOpenTheirDialogs) {
    // The kinds are recorded in the order asked. Both dialogs are cancelled, so the table must
    // keep its two triangles.
    std::vector<FileDialog::Kind> asked;
    FileDialog::setTestAnswer([&](const FileDialog& d) -> std::optional<QString> {
        asked.push_back(d.kind);
        return std::nullopt; // cancel
    });
    // With the Add button focused, both shortcuts still go to the window and nothing is added.
    key(inside().Button2(), Qt::Key_S, Qt::ControlModifier);
    key(inside().Button2(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(asked, (std::vector{FileDialog::Kind::Save, FileDialog::Kind::Open}));
    EXPECT_EQ(editor().NumTri, 2);
}

// The keyboard fixture plus a scratch folder. The QTemporaryDir is removed with the fixture, so
// file names can repeat from test to test.
class Import : public Keyboard {
  protected:
    // Writes the text to a file in the scratch folder and returns its path, ready to be a dialog's
    // answer.
    QString write(const char* name, const std::string& text) {
        const QString path = dir.filePath(name);
        std::ofstream(path.toStdString()) << text;
        return path;
    }
    void answer(const QString& path) {
        // The lambda holds its own copy of the path. Each dialog it answers must have been asked
        // with the import filter.
        FileDialog::setTestAnswer([path](const FileDialog& d) -> std::optional<QString> {
            EXPECT_EQ(d.Filter, "IFS and flame files (*.ifs *.flam3 *.flame)");
            return path;
        });
    }
    QTemporaryDir dir;
};

TEST_F(Import, PicksAnEntryAndReplacesTheTableAsOneUndoStep) {
    // "two" has three maps. Choosing index 1 therefore makes three triangles in one undoable step.
    answer(write("two.ifs", "one { 0.5 0 0 0.5 0 0 1 }\n"
                            "two {\n 0.5 0 0 0.5 0 0 .3\n 0.5 0 0 0.5 1 0 .3\n 0.5 0 0 0.5 .5 1 .4\n}\n"));
    QStringList offered;
    setTestChoice([&](const QStringList& names) -> std::optional<int> {
        offered = names;
        return 1;
    });
    const auto before = editor().livePoints();
    key(inside().CheckBox1(), Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(offered, (QStringList{"one", "two"}));
    EXPECT_EQ(editor().NumTri, 3);
    EXPECT_TRUE(messages.empty());
    form->undoClick();
    EXPECT_EQ(editor().livePoints(), before);
}

TEST_F(Import, ErrorsNameTheFileAndLineAndChangeNothing) {
    const struct {
        const char* file;
        const char* text;
        const char* message;
    } cases[] = {
        {"short.ifs", "a {\n 1 2 3\n}\n", "short.ifs, line 2: expected 7 numbers, found 3."},
        {"none.ifs", "; empty\n", "none.ifs, no IFS entry in the file."},
        {"missing.ifs", nullptr, "File not found."},
    };
    // Every case must leave exactly one error and the same table as before the loop.
    const auto before = editor().livePoints();
    for (const auto& c : cases) {
        messages.clear();
        // With no text the file is never written, giving the "File not found." case.
        answer(c.text ? write(c.file, c.text) : dir.filePath(c.file));
        form->importClick();
        ASSERT_EQ(messages.size(), 1u) << c.file;
        EXPECT_EQ(messages[0].first, MessageKind::Error);
        EXPECT_EQ(messages[0].second, c.message);
        EXPECT_EQ(editor().livePoints(), before);
    }
}

} // namespace
} // namespace qm

namespace qm {
namespace {

// Ctrl+E now opens "Render picture"; the surface as it is stays one key away, and one button in it.
TEST_F(Import, CtrlShiftESavesTheSurfaceAsItIsNow) {
    // A dot that a blank surface would not have.
    editor().image().setPixel(200, 300, kBlack); // a dot
    const QString path = dir.filePath("picture.png");
    FileDialog::setTestAnswer([&](const FileDialog& d) -> std::optional<QString> {
        EXPECT_EQ(d.Filter, "PNG image (*.png)");
        return path;
    });
    key(inside().CheckBox1(), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    // The plain save creates no render dialog.
    EXPECT_EQ(inside().renderDialog(), nullptr);
    const QImage saved(path);
    ASSERT_FALSE(saved.isNull());
    // The surface's own pixels, wrapped with rows 321 four-byte pixels apart, are compared with
    // the PNG after converting it to RGB32.
    const QImage shown = QImage(reinterpret_cast<const uchar*>(editor().image().bits()), kSurfaceWidth,
                                kSurfaceHeight, 321 * 4, QImage::Format_RGB32);
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), shown);
    EXPECT_TRUE(messages.empty());
}

TEST_F(Import, CtrlShiftSExportsTheSketchThatImportsBack) {
    const auto before = editor().livePoints();
    // Three exports answer three names. The bare name must come out as a flame file rather than a
    // file called "sketch".
    for (const char* name : {"sketch.flam3", "sketch.ifs", "sketch"}) {
        SCOPED_TRACE(name);
        FileDialog::setTestAnswer([&](const FileDialog& d) -> std::optional<QString> {
            EXPECT_EQ(d.Filter, "Flame file (*.flam3);;IFS file (*.ifs)");
            EXPECT_EQ(d.Title, QStringLiteral("Export sketch…"));
            return dir.filePath(name);
        });
        key(inside().CheckBox1(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_TRUE(messages.empty());
    }
    EXPECT_TRUE(QFile::exists(dir.filePath("sketch.flam3")));
    EXPECT_FALSE(QFile::exists(dir.filePath("sketch"))); // a name without either extension is a flame file
    // The flame file brings back the same triangles within a pixel.
    answer(dir.filePath("sketch.flam3"));
    // Importing the flame file brings the table back; each coordinate may differ from the start by
    // at most one pixel.
    form->importClick();
    const auto after = editor().livePoints();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_LE(std::abs(after[i].x - before[i].x), 1) << i;
        EXPECT_LE(std::abs(after[i].y - before[i].y), 1) << i;
    }
}

TEST_F(Import, CtrlEOpensTheRenderDialogWhoseButtonSavesTheSurface) {
    key(inside().CheckBox1(), Qt::Key_E, Qt::ControlModifier);
    ASSERT_NE(inside().renderDialog(), nullptr);
    // Built from the first opening; after close and Ctrl+E it still reads that same dialog, whose
    // seed must be kept.
    const RenderDialog::TestAccess dialog{*inside().renderDialog()};
    EXPECT_TRUE(inside().renderDialog()->isVisible());
    EXPECT_EQ(inside().renderDialog()->windowTitle(), "Render picture");
    EXPECT_TRUE(dialog.renderButton()->isDefault());
    const QString path = dir.filePath("surface.png");
    // The answer ignores which dialog asks.
    FileDialog::setTestAnswer([&](const FileDialog&) -> std::optional<QString> { return path; });
    dialog.saveSurfaceButton()->click();
    EXPECT_EQ(QImage(path).size(), QSize(kSurfaceWidth, kSurfaceHeight));
    // Closed and opened again, it keeps its settings.
    dialog.seedBox()->setValue(42);
    inside().renderDialog()->close();
    key(inside().CheckBox1(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(inside().renderDialog()->isVisible());
    EXPECT_EQ(dialog.seedBox()->value(), 42);
}

TEST_F(Import, ExportToAMissingFolderShowsTheError) {
    // A path under folders that do not exist cannot be written.
    FileDialog::setTestAnswer(
        [&](const FileDialog&) -> std::optional<QString> { return dir.filePath("no/such/folder.png"); });
    form->exportClick();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, MessageKind::Error);
    EXPECT_EQ(messages[0].second, "Invalid filename.");
}

} // namespace
} // namespace qm
