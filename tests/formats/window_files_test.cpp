// Save and Load through the main window: what the user sees, and that a bad file costs nothing.
#include "app/testaccess.h"
#include "fsfixture.h"
#include "printers.h"
#include "qt_app.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qm {
namespace {

using testing::readFile;
using testing::writeFile;

struct Shown {
    MessageKind kind;
    QString text;
    friend bool operator==(const Shown&, const Shown&) = default;
};

void PrintTo(const Shown& s, std::ostream* os) {
    *os << (s.kind == MessageKind::Plain ? "plain " : "error ") << '"' << s.text.toStdString() << '"';
}

bool sameImage(const Surface& a, const Surface& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::equal(a.bits(), a.bits() + a.width() * a.height(), b.bits());
}

class WindowFiles : public testing::ScratchFolder {
  protected:
    WindowFiles() {
        testing::qtApp();
        setTestMessageSink([this](MessageKind kind, const QString& text) { shown.push_back({kind, text}); });
        FileDialog::setTestAnswer([this](const FileDialog&) { return answer; });
        form = std::make_unique<TForm1>();
        form->addck(); // three triangles, the third added, so that a stale table would show
    }
    ~WindowFiles() override {
        FileDialog::setTestAnswer({});
        setTestMessageSink({});
    }

    Editor& editor() const { return TForm1::TestAccess{*form}.editor(); }

    std::optional<QString> answer; // what the "user" picks in the next dialog; nothing cancels
    std::vector<Shown> shown;
    std::unique_ptr<TForm1> form;
};

struct BadFile {
    const char* name;
    const char* file; // under the scratch folder, written with `bytes` unless null
    const char* bytes;
    Shown message;
};

// Regression: a rejected or failing Load stored the points it had read into the table while NumTri
// kept its old value, so the window drew and rendered a mix of old and new triangles.
TEST_F(WindowFiles, BadFileLeavesTheTableAsItWas) {
    std::string tooMany = "Fractal params:\r\n";
    for (int i = 0; i <= kMaxPoints; ++i)
        tooMany += "9 9\r\n";
    const BadFile cases[] = {
        {"FourPoints",
         "four.txt",
         "h\r\n1 1\r\n2 2\r\n3 3\r\n4 4\r\n",
         {MessageKind::Plain, "invalid data file 4"}},
        {"ExtraLineEnd",
         "extra.txt",
         "h\r\n1 1\r\n2 2\r\n3 3\r\n\r\n",
         {MessageKind::Plain, "invalid data file 4"}},
        {"BadNumberLate",
         "bad.txt",
         "h\r\n1 1\r\n2 2\r\n3 3\r\n4 x\r\n",
         {MessageKind::Error, "Invalid numeric input."}},
        {"TooManyPoints", "many.txt", tooMany.c_str(), {MessageKind::Plain, "invalid data file 3001"}},
        {"MissingFile", "absent.txt", nullptr, {MessageKind::Error, "File not found."}},
        {"MissingFolder", "absent/p.txt", nullptr, {MessageKind::Error, "Invalid filename."}},
    };
    const PointTable before = editor().Pts;
    const Surface picture = editor().image();
    for (const auto& c : cases) {
        if (c.bytes) writeFile(path(c.file), c.bytes);
        answer = QString::fromStdString(path(c.file));
        shown.clear();
        form->Button4Click();
        EXPECT_EQ(editor().NumTri, 3) << c.name;
        EXPECT_EQ(editor().Pts, before) << c.name;
        EXPECT_TRUE(sameImage(editor().image(), picture)) << c.name;
        EXPECT_EQ(shown, std::vector<Shown>{c.message}) << c.name;
    }
}

TEST_F(WindowFiles, GoodFileReplacesTheTableAndThePicture) {
    writeFile(path("p.txt"), "Fractal params:\r\n300 300\r\n200 200\r\n300 100\r\n");
    answer = QString::fromStdString(path("p.txt"));
    form->Button4Click();
    EXPECT_TRUE(shown.empty());
    ASSERT_EQ(editor().NumTri, 1);
    EXPECT_EQ(editor().livePoints(), (std::vector<Point>{{300, 300}, {200, 200}, {300, 100}}));

    // The old handles are erased and the new ones drawn, as if the table had been replaced by hand.
    Editor expected;
    expected.startWithDefaults();
    expected.addTriangle();
    const Point loaded[] = {{300, 300}, {200, 200}, {300, 100}};
    expected.replaceTable(loaded);
    EXPECT_TRUE(sameImage(editor().image(), expected.image()));
}

TEST_F(WindowFiles, EmptyFileAndCancelChangeNothing) {
    writeFile(path("empty.txt"), "");
    const PointTable before = editor().Pts;
    answer = QString::fromStdString(path("empty.txt"));
    form->Button4Click();
    answer.reset();
    form->Button4Click();
    form->Button3Click();
    EXPECT_EQ(editor().NumTri, 3);
    EXPECT_EQ(editor().Pts, before);
    EXPECT_TRUE(shown.empty());
}

TEST_F(WindowFiles, SaveWritesTheLiveTriangles) {
    answer = QString::fromStdString(path("saved.txt"));
    form->Button3Click();
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(readFile(path("saved.txt")), "Fractal params:\r\n138 316\r\n65 212\r\n284 136\r\n54 230\r\n"
                                           "17 16\r\n303 7\r\n10 100\r\n10 10\r\n100 10\r\n");
}

TEST_F(WindowFiles, FailedSaveShowsTheError) {
    answer = QStringLiteral("/dev/full");
    form->Button3Click();
    EXPECT_EQ(shown, (std::vector<Shown>{{MessageKind::Error, "I/O error 28."}}));
}

} // namespace
} // namespace qm
