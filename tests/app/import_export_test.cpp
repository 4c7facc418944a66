// Import and export through the window's keys: an IFS or flame file's entry becomes the table as one
// undoable step, bad files change nothing and say why; the surface and the sketch go out as files.
#include "app/testaccess.h"
#include "printers.h"
#include "window_fixture.h"

#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace qm {
namespace {

class Import : public testing::KeyWindowTest {
  protected:
    QString write(const char* name, const std::string& text) {
        const QString path = dir.filePath(name);
        std::ofstream(path.toStdString()) << text;
        return path;
    }
    void answer(const QString& path) {
        FileDialog::setTestAnswer([path](const FileDialog& d) -> std::optional<QString> {
            EXPECT_EQ(d.Filter, "IFS and flame files (*.ifs *.flam3 *.flame)");
            return path;
        });
    }
    QTemporaryDir dir;
};

// The choice hook answers 1, which picks "two" from the offered names. That entry has three maps,
// so the table grows to three triangles, and a single undo must bring back every point of the
// default table.
TEST_F(Import, PicksAnEntryAndReplacesTheTableAsOneUndoStep) {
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
    // The table is taken once, before the loop. Every failing case must leave it unchanged and
    // report exactly one error.
    const auto before = editor().livePoints();
    for (const auto& c : cases) {
        messages.clear();
        // A null text leaves the file unwritten, so the dialog answers the path of a file that
        // does not exist.
        answer(c.text ? write(c.file, c.text) : dir.filePath(c.file));
        form->importClick();
        ASSERT_EQ(messages.size(), 1u) << c.file;
        EXPECT_EQ(messages[0].first, MessageKind::Error);
        EXPECT_EQ(messages[0].second, c.message);
        EXPECT_EQ(editor().livePoints(), before);
    }
}

// The exports start where the imports do: a shown window and a scratch folder.
using Export = Import;

// Ctrl+E now opens "Render picture"; the surface as it is stays one key away, and one button in it.
TEST_F(Export, CtrlShiftESavesTheSurfaceAsItIsNow) {
    // A single black pixel makes the surface differ from a blank one, so the saved PNG must carry
    // the drawing as it is now.
    editor().image().setPixel(200, 300, kBlack); // a dot
    const QString path = dir.filePath("picture.png");
    FileDialog::setTestAnswer([&](const FileDialog& d) -> std::optional<QString> {
        EXPECT_EQ(d.Filter, "PNG image (*.png)");
        return path;
    });
    key(inside().CheckBox1(), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    // Ctrl+Shift+E saves at once, so no render dialog is created on the way.
    EXPECT_EQ(inside().renderDialog(), nullptr);
    const QImage saved(path);
    ASSERT_FALSE(saved.isNull());
    // Wraps the surface's pixels without copying them, with rows 321 four-byte pixels apart. The
    // PNG is converted to the same RGB32 format before the two are compared.
    const QImage shown = QImage(reinterpret_cast<const uchar*>(editor().image().bits()), kSurfaceWidth,
                                kSurfaceHeight, 321 * 4, QImage::Format_RGB32);
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), shown);
    EXPECT_TRUE(messages.empty());
}

TEST_F(Export, CtrlShiftSExportsTheSketchThatImportsBack) {
    const auto before = editor().livePoints();
    // Exports once for each name with the same dialog check. The last name has no extension and
    // must still be written as a flame file.
    for (const char* name : {"sketch.flam3", "sketch.ifs", "sketch"}) {
        SCOPED_TRACE(name);
        FileDialog::setTestAnswer([&](const FileDialog& d) -> std::optional<QString> {
            EXPECT_EQ(d.Filter, "Flame file (*.flam3);;IFS file (*.ifs)");
            EXPECT_EQ(d.Title, QStringLiteral("Export sketch"));
            return dir.filePath(name);
        });
        key(inside().CheckBox1(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_TRUE(messages.empty());
    }
    EXPECT_TRUE(QFile::exists(dir.filePath("sketch.flam3")));
    EXPECT_FALSE(QFile::exists(dir.filePath("sketch"))); // a name without either extension is a flame file
    // The flame file brings back the same triangles within a pixel.
    answer(dir.filePath("sketch.flam3"));
    // Importing the exported flame replaces the table. The check then allows each coordinate of
    // each point to be off by one pixel.
    form->importClick();
    const auto after = editor().livePoints();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_LE(std::abs(after[i].x - before[i].x), 1) << i;
        EXPECT_LE(std::abs(after[i].y - before[i].y), 1) << i;
    }
}

TEST_F(Export, CtrlEOpensTheRenderDialogWhoseButtonSavesTheSurface) {
    key(inside().CheckBox1(), Qt::Key_E, Qt::ControlModifier);
    ASSERT_NE(inside().renderDialog(), nullptr);
    // The access wrapper is built from the first opening. The checks after close and reopen
    // therefore read that same dialog object.
    const RenderDialog::TestAccess dialog{*inside().renderDialog()};
    EXPECT_TRUE(inside().renderDialog()->isVisible());
    EXPECT_EQ(inside().renderDialog()->windowTitle(), "Render picture");
    EXPECT_TRUE(dialog.renderButton()->isDefault());
    const QString path = dir.filePath("surface.png");
    // Any dialog gets this path. The Save surface button must then write a PNG with the surface's
    // width and height.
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

TEST_F(Export, ExportToAMissingFolderShowsTheError) {
    // The answered path lies inside folders that do not exist, so the export cannot write it and
    // must report the single error checked below.
    FileDialog::setTestAnswer(
        [&](const FileDialog&) -> std::optional<QString> { return dir.filePath("no/such/folder.png"); });
    form->exportClick();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, MessageKind::Error);
    EXPECT_EQ(messages[0].second, "Invalid filename.");
}

} // namespace
} // namespace qm
