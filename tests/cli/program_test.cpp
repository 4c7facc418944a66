// The real quillmere-render, run as a process with no display: its options and their errors, the
// window's messages for bad files, and the pictures and tables it writes.
#include "formats/paramfile.h"

#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the program in `dir` with no display and no platform plugin chosen.
Outcome render(const QStringList& args, const fs::path& dir) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(name);
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(QString::fromStdString(dir.string()));
    process.start(QStringLiteral(QM_RENDER_PROGRAM), args);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) return {};
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

QString example(const char* name) {
    return QStringLiteral(QM_EXAMPLES_DIR "/%1.txt").arg(name);
}

// The window's default table.
constexpr char kDefaultTable[] =
    "Fractal params:\r\n138 316\r\n65 212\r\n284 136\r\n54 230\r\n17 16\r\n303 7\r\n";

class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quillmere-cli-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        writeFile(dir / "default.txt", kDefaultTable);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    Outcome run(const QStringList& args) { return render(args, dir); }
    QString path(const char* name) const { return QString::fromStdString((dir / name).string()); }
    QImage picture(const char* name) const {
        return QImage(path(name)).convertToFormat(QImage::Format_RGB32);
    }

    fs::path dir;
};

// --- Options and their errors -------------------------------------------------------------------------

struct OptionCase {
    const char* name;
    QStringList args; // run in a folder holding default.txt
    int status;
    const char* outPart; // part of standard output
    const char* errPart; // part of standard error
    const char* picture; // the picture the run must leave, or "" for none at all
};
void PrintTo(const OptionCase& c, std::ostream* os) {
    *os << c.name;
}

class OptionTest : public ProgramTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(OptionTest, ExitsWithItsStatusAndMessage) {
    const OptionCase& c = GetParam();
    const Outcome r = run(c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.out.find(c.outPart), std::string::npos) << r.out;
    EXPECT_NE(r.err.find(c.errPart), std::string::npos) << r.err;
    std::vector<std::string> pictures;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.path().extension() == ".png") pictures.push_back(fs::relative(e.path(), dir).string());
    EXPECT_EQ(pictures, *c.picture ? std::vector<std::string>{c.picture} : std::vector<std::string>{});
    if (c.status == 2) {
        EXPECT_NE(r.err.find("Usage: quillmere-render [options] PARAMS"), std::string::npos);
    }
}

const OptionCase kOptionCases[] = {
    {"DefaultPictureName", {"--batches", "10", "default.txt"}, 0, "", "", "default.png"},
    {"OutputOption", {"-o", "p.png", "--batches", "10", "default.txt"}, 0, "", "", "p.png"},
    {"EveryOption",
     {"--output=q.png", "--batches=10", "--seed=4", "--scale=2", "--handles", "--params-out=t.txt", "--stats",
      "default.txt"},
     0,
     "",
     "box-counting dimension",
     "q.png"},
    {"NoBatchesNoPicture", {"--batches", "0", "default.txt"}, 0, "", "", ""},
    {"Help", {"--help"}, 0, "--params-out <FILE>", "", ""},
    // Run here by its full path, it still calls itself by its name.
    {"HelpNamesTheProgram", {"--help"}, 0, "Usage: quillmere-render [options] PARAMS\n", "", ""},
    {"Version", {"--version"}, 0, "quillmere-render 0.1.0", "", ""},
    {"NoParams", {}, 2, "", "no parameter file given", ""},
    {"TwoParams", {"default.txt", "default.txt"}, 2, "", "one parameter file at a time", ""},
    {"UnknownOption", {"--size", "2", "default.txt"}, 2, "", "Unknown option 'size'", ""},
    {"MissingValue", {"default.txt", "--batches"}, 2, "", "Missing value after '--batches'", ""},
    {"ScaleTooLarge",
     {"--scale", "65", "default.txt"},
     2,
     "",
     "--scale takes a whole number from 1 to 64",
     ""},
    {"PictureOptions",
     {"--mode",       "colour", "--supersample", "2",     "--quality",    "2",          "--gamma", "1.5",
      "--brightness", "2",      "--palette",     "fire",  "--background", "#102030",    "--depth", "16",
      "--threads",    "2",      "--weights",     "equal", "--quiet",      "default.txt"},
     0,
     "",
     "",
     "default.png"},
    {"HelpListsThePalettes", {"--help"}, 0, "rainbow|fire|ocean|forest|grey", "", ""},
    {"UnknownMode",
     {"--mode", "sepia", "default.txt"},
     2,
     "",
     "--mode takes one of dots, density, colour, flame, not 'sepia'",
     ""},
    {"SupersampleTooLarge",
     {"--supersample", "5", "default.txt"},
     2,
     "",
     "--supersample takes a whole number from 1 to 4, not '5'",
     ""},
    {"GammaNotANumber",
     {"--gamma", "x", "default.txt"},
     2,
     "",
     "--gamma takes a number from 0.1 to 10, not 'x'",
     ""},
    {"BrightnessZero",
     {"--brightness", "0", "default.txt"},
     2,
     "",
     "--brightness takes a number from 0.01 to 100",
     ""},
    {"QualityNegative", {"--quality=-3", "default.txt"}, 2, "", "--quality takes a number", ""},
    {"ShortBackground",
     {"--background", "#12345", "default.txt"},
     2,
     "",
     "--background takes white, black, transparent or #rrggbb, not '#12345'",
     ""},
    {"UnknownPalette",
     {"--palette", "mauve", "default.txt"},
     2,
     "",
     "--palette takes one of rainbow, fire, ocean, forest, grey, not 'mauve'",
     ""},
    {"DepthTwelve", {"--depth", "12", "default.txt"}, 2, "", "--depth takes one of 8, 16, not '12'", ""},
    {"ZeroThreads",
     {"--threads", "0", "default.txt"},
     2,
     "",
     "--threads takes a whole number from 1 to 256, not '0'",
     ""},
    {"UnknownWeights",
     {"--weights", "some", "default.txt"},
     2,
     "",
     "--weights takes one of equal, file, not 'some'",
     ""},
    // A parameter file has no probabilities: every map stays equally likely, without a word.
    {"WeightsFromAParameterFile",
     {"--weights", "file", "--batches", "10", "default.txt"},
     0,
     "",
     "",
     "default.png"},
    // About 60 GB of counts: refused before any work, with what it needs and what there is.
    {"PictureTooLargeForMemory",
     {"--mode", "colour", "--scale", "64", "--supersample", "3", "default.txt"},
     1,
     "",
     "of memory, but only",
     ""},
    {"NegativeBatches", {"--batches=-1", "default.txt"}, 2, "", "--batches takes a whole number", ""},
    {"SeedNotANumber", {"--seed", "x1", "default.txt"}, 2, "", "--seed takes a whole number", ""},
    {"PngParams", {"default.png"}, 2, "", "would overwrite the parameter file", ""},
    {"OutputFolderMissing",
     {"-o", "absent/p.png", "--batches", "1", "default.txt"},
     1,
     "",
     "absent/p.png, not written: Invalid filename.",
     ""},
    {"ParamsOutFolderMissing",
     {"--params-out", "absent/t.txt", "default.txt"},
     1,
     "",
     "absent/t.txt, not written: Invalid filename.",
     ""},
};
INSTANTIATE_TEST_SUITE_P(CommandLine, OptionTest, ::testing::ValuesIn(kOptionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Bad files: the window's messages, told of the file
// ---------------------------------------------------------

struct FileCase {
    const char* name;
    const char* file;     // written to params.txt; nullptr leaves it out
    const char* argument; // the PARAMS given
    const char* message;  // all of standard error; "%s" stands for the PARAMS given
};
void PrintTo(const FileCase& c, std::ostream* os) {
    *os << c.name;
}

class BadFileTest : public ProgramTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(BadFileTest, PrintsTheWindowsMessageAndWritesNoPicture) {
    const FileCase& c = GetParam();
    if (c.file) writeFile(dir / "params.txt", c.file);
    const Outcome r = run({"--batches", "10", "-o", "p.png", c.argument});
    std::string expected = c.message;
    if (const auto at = expected.find("%s"); at != std::string::npos) expected.replace(at, 2, c.argument);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, expected);
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(fs::exists(dir / "p.png"));
}

const std::string kTooMany = [] {
    std::string s = "Fractal params:\r\n";
    for (int i = 0; i < 3001; ++i)
        s += "1 2\r\n";
    return s;
}();

const FileCase kFileCases[] = {
    {"MissingFile", nullptr, "params.txt", "%s, File not found.\n"},
    {"MissingFolder", nullptr, "absent/params.txt", "%s, Invalid filename.\n"},
    {"Folder", nullptr, ".", "%s, I/O error 21.\n"},
    {"LetterInNumber", "Fractal params:\r\n1 2\r\n3 12a\r\n5 6\r\n", "params.txt",
     "%s, Invalid numeric input.\n"},
    {"MinusBeforeDollar", "Fractal params:\r\n-$1F 2\r\n", "params.txt", "%s, Invalid numeric input.\n"},
    {"PastTheRange", "Fractal params:\r\n2147483648 0\r\n", "params.txt", "%s, Invalid numeric input.\n"},
    {"FourPoints", "Fractal params:\r\n1 1\r\n2 2\r\n3 3\r\n4 4\r\n", "params.txt",
     "%s, invalid data file 4\n"},
    {"EmptyLineAtTheEnd", "Fractal params:\r\n138 316\r\n65 212\r\n284 136\r\n\r\n", "params.txt",
     "%s, invalid data file 4\n"},
    {"PastTheTablesRoom", kTooMany.c_str(), "params.txt", "%s, invalid data file 3001\n"},
    {"EmptyFile", "", "params.txt", "%s, no triangles.\n"},
    {"HeaderOnly", "Fractal params:\r\n", "params.txt", "%s, no triangles.\n"},
    {"LineFeedsOnly", "Fractal params:\n", "params.txt", "%s, no triangles.\n"},
};
INSTANTIATE_TEST_SUITE_P(Files, BadFileTest, ::testing::ValuesIn(kFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Standard error here is a pipe: no progress bar, not even a carriage return.
TEST_F(ProgramTest, NoProgressBarWhenStandardErrorIsNotATerminal) {
    const Outcome r = run({"--mode", "density", "--quality", "200", "default.txt"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
}

// An IFS entry's probabilities shape the density unless --weights equal; a map of probability 0 keeps its
// part of the attractor.
TEST_F(ProgramTest, WeightsFromAnIfsEntry) {
    writeFile(dir / "two.ifs", "two {\n 0.5 0 0 0.5 0 0 0.9\n 0.5 0 0 0.5 1 0 0.1\n}\n"
                               "zero {\n 0.5 0 0 0.5 0 0 1\n 0.5 0 0 0.5 1 0 0\n}\n");
    const QStringList common = {"--mode", "density", "--seed", "5", "--batches", "300", "--quiet"};
    ASSERT_EQ(run(QStringList{"-o", "equal.png", "--weights", "equal", "two.ifs"} + common).status, 0);
    ASSERT_EQ(run(QStringList{"-o", "file.png", "--weights", "file", "two.ifs"} + common).status, 0);
    const Outcome weighted = run(QStringList{"-o", "weighted.png", "two.ifs"} + common); // the default
    ASSERT_EQ(weighted.status, 0);
    EXPECT_EQ(weighted.err, "");
    EXPECT_NE(readFile(dir / "equal.png"), readFile(dir / "weighted.png"));
    EXPECT_EQ(readFile(dir / "file.png"), readFile(dir / "weighted.png"));
    // A parameter file has none to give: nothing to warn about under the default.
    EXPECT_EQ(run(QStringList{"-o", "params.png", "default.txt"} + common).err, "");
    const Outcome zero = run(QStringList{"-o", "zero.png", "--entry", "zero", "two.ifs"} + common);
    ASSERT_EQ(zero.status, 0);
    EXPECT_NE(zero.err.find("triangle 2 has probability 0; it takes 1, the smallest in the file"),
              std::string::npos)
        << zero.err;
}

// Fractint's td081 is a twin dragon whose body is drawn by two maps of probability 0.24 each, beside a point
// reflection (0.48) and eight tiny line maps (0.005 each). Under equal weights the line maps take 8 of 11
// choices, so the hits pile up on the lines and most of the body stays white; the file's probabilities,
// the default, draw the body. The body is the set of pixels the dots mode inks.
TEST_F(ProgramTest, Td081DrawsItsBodyWithTheFilesProbabilities) {
    const QStringList common = {"--entry", "td081",
                                "--seed",  "1",
                                "--quiet", QStringLiteral(QM_TEST_DATA_DIR "/exact/fractint-samples.ifs")};
    ASSERT_EQ(run(QStringList{"-o", "body.png", "--mode", "dots", "--batches", "200000"} + common).status, 0);
    ASSERT_EQ(run(QStringList{"-o", "file.png", "--mode", "density"} + common).status, 0);
    ASSERT_EQ(run(QStringList{"-o", "equal.png", "--mode", "density", "--weights", "equal"} + common).status,
              0);
    const QImage body = picture("body.png"), file = picture("file.png"), equal = picture("equal.png");
    ASSERT_EQ(body.size(), file.size());
    ASSERT_EQ(body.size(), equal.size());
    int bodyPixels = 0, litWithFile = 0, litWithEqual = 0;
    for (int y = 0; y < body.height(); ++y)
        for (int x = 0; x < body.width(); ++x) {
            if (body.pixel(x, y) != qRgb(0, 0, 0)) continue;
            ++bodyPixels;
            litWithFile += file.pixel(x, y) != qRgb(255, 255, 255);
            litWithEqual += equal.pixel(x, y) != qRgb(255, 255, 255);
        }
    ASSERT_GT(bodyPixels, 20000); // the dragon fills a good part of the surface
    EXPECT_GT(litWithFile, bodyPixels * 9 / 10) << litWithFile << " of " << bodyPixels;
    EXPECT_LT(litWithEqual, bodyPixels * 3 / 10) << litWithEqual << " of " << bodyPixels;
}

// A flame's xform weights are its own in flame mode; --weights equal evens them.
TEST_F(ProgramTest, WeightsEqualEvensAFlamesXforms) {
    const QStringList common = {"--size-scale", "0.25",
                                "--seed",       "3",
                                "--quiet",      QStringLiteral(QM_TEST_DATA_DIR "/window/variations.flam3")};
    ASSERT_EQ(run(QStringList{"-o", "own.png"} + common).status, 0);
    ASSERT_EQ(run(QStringList{"-o", "file.png", "--weights", "file"} + common).status, 0);
    ASSERT_EQ(run(QStringList{"-o", "equal.png", "--weights", "equal"} + common).status, 0);
    EXPECT_EQ(readFile(dir / "own.png"), readFile(dir / "file.png"));
    EXPECT_NE(readFile(dir / "own.png"), readFile(dir / "equal.png"));
}

// Fractorium's example "Loopholes" (tests/data/flames) has an xform whose xaos row is all zeros; it was
// refused ("no xform can follow") and is drawn as Fractorium draws it, the first xform following that one.
TEST_F(ProgramTest, FractoriumFlameWithAXaosRowOfZerosIsDrawn) {
    const Outcome r =
        run({"--size-scale", "0.05", "--quality-scale", "0.05", "--quiet", "-o", "loopholes.png",
             QStringLiteral(QM_TEST_DATA_DIR "/flames/fractorium-xaos-zero-row.flame")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(dir / "loopholes.png"));
}

TEST_F(ProgramTest, EmptyTableWithNoBatchesWritesTheHeaderAlone) {
    writeFile(dir / "empty.txt", "");
    const Outcome r = run({"--batches", "0", "--params-out", "-", "empty.txt"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Fractal params:\r\n");
    EXPECT_EQ(r.err, "");
    EXPECT_FALSE(fs::exists(dir / "empty.png"));
}

// --- Pictures ------------------------------------------------------------------------------------------

TEST_F(ProgramTest, SameSeedSamePicture) {
    const QStringList common = {"--seed",  "99", "--batches", "3000",
                                "--scale", "2",  "--handles", example("fern")};
    ASSERT_EQ(run(QStringList{"-o", "a.png"} + common).status, 0);
    ASSERT_EQ(run(QStringList{"-o", "b.png"} + common).status, 0);
    ASSERT_EQ(run({"-o", "c.png", "--seed", "100", "--batches", "3000", "--scale", "2", "--handles",
                   example("fern")})
                  .status,
              0);
    EXPECT_EQ(readFile(dir / "a.png"), readFile(dir / "b.png"));
    EXPECT_NE(picture("a.png"), picture("c.png")); // the seed is used
}

TEST_F(ProgramTest, PictureIsTheSurfaceTimesTheScale) {
    for (const char* k : {"1", "3"}) {
        ASSERT_EQ(run({"-o", "p.png", "--batches", "1", "--scale", k, "default.txt"}).status, 0);
        EXPECT_EQ(picture("p.png").size(), QSize(qm::kSurfaceWidth, qm::kSurfaceHeight) * std::atoi(k));
    }
}

TEST_F(ProgramTest, ScaleKeepsTheShape) {
    ASSERT_EQ(run({"-o", "one.png", "--seed", "5", "--batches", "20000", example("sierpinski")}).status, 0);
    ASSERT_EQ(
        run({"-o", "two.png", "--seed", "6", "--batches", "20000", "--scale", "2", example("sierpinski")})
            .status,
        0);
    const QImage one = picture("one.png");
    const QImage two = picture("two.png");
    // The scale-2 picture shrunk back: a pixel is black when any of its 2 × 2 block is.
    const auto shrunkBlack = [&](int x, int y) {
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx)
                if (two.valid(2 * x + dx, 2 * y + dy) && two.pixel(2 * x + dx, 2 * y + dy) == 0xFF000000u)
                    return true;
        return false;
    };
    // Rounding may put a point's pixel in one picture beside its block in the other: a pixel counts as
    // covered when the other picture has black within one pixel of it.
    const auto near = [](const auto& black, int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (black(x + dx, y + dy)) return true;
        return false;
    };
    const auto oneBlack = [&](int x, int y) { return one.valid(x, y) && one.pixel(x, y) == 0xFF000000u; };
    int inOne = 0, coveredByTwo = 0, inTwo = 0, coveredByOne = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            if (oneBlack(x, y)) {
                ++inOne;
                coveredByTwo += near(shrunkBlack, x, y);
            }
            if (shrunkBlack(x, y)) {
                ++inTwo;
                coveredByOne += near(oneBlack, x, y);
            }
        }
    }
    ASSERT_GT(inOne, 5000);
    EXPECT_GE(coveredByTwo, inOne * 0.999);
    EXPECT_GE(coveredByOne, inTwo * 0.999);
    EXPECT_NEAR(inTwo, inOne, inOne * 0.05);
}

TEST_F(ProgramTest, HandlesAreDrawnOverThePicture) {
    // Sierpinski's first triangle has its O point at (3, 146); at scale 2 its handle is the square from
    // (2, 288) to (9, 295), outlined in black and filled white over whatever the game plotted. The label
    // "0" covers the lower right quarter.
    ASSERT_EQ(run({"-o", "h.png", "--seed", "1", "--batches", "20000", "--scale", "2", "--handles",
                   example("sierpinski")})
                  .status,
              0);
    const QImage h = picture("h.png");
    EXPECT_EQ(h.pixel(2, 288), 0xFF000000u);
    EXPECT_EQ(h.pixel(9, 288), 0xFF000000u);
    EXPECT_EQ(h.pixel(2, 295), 0xFF000000u);
    EXPECT_EQ(h.pixel(3, 289), 0xFFFFFFFFu);
    EXPECT_EQ(h.pixel(5, 289), 0xFFFFFFFFu);
}

TEST_F(ProgramTest, StatsCountThePicturesPixels) {
    const Outcome r =
        run({"-o", "s.png", "--seed", "2", "--batches", "1000", "--stats", example("sierpinski")});
    ASSERT_EQ(r.status, 0) << r.err;
    const QImage s = picture("s.png");
    int black = 0;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            black += s.pixel(x, y) == 0xFF000000u;
    EXPECT_NE(r.err.find("triangles: 3\n"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("plotted points: 950000\n"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("distinct pixels: " + std::to_string(black) + "\n"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("steps per second: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("steps per processor second: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("box-counting dimension: 1."), std::string::npos) << r.err;
}

// Density asks for no method: auto computes the measure where that is sooner than the quality asked
// for (and --stats says so, with the exact run's own figures), and plays the game where it is not.
TEST_F(ProgramTest, AutoIsTheDefaultMethodAndStatsNameTheOneUsed) {
    struct Row {
        const char* name;
        const char* quality;
        const char* method; // in --stats
        bool noSeedMatters; // an exact picture is the same for any seed
    };
    const Row rows[] = {{"HighQualityComputesTheMeasure", "5000", "method: exact (", true},
                        {"LowQualityPlaysTheGame", "5", "method: sampled\n", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Outcome a = run({"--mode", "density", "--quality", row.quality, "--seed", "1", "--stats",
                               "--quiet", "-o", "a.png", example("sierpinski")});
        ASSERT_EQ(a.status, 0) << a.err;
        EXPECT_NE(a.err.find(row.method), std::string::npos) << a.err;
        const Outcome b = run({"--mode", "density", "--quality", row.quality, "--seed", "2", "--quiet", "-o",
                               "b.png", example("sierpinski")});
        ASSERT_EQ(b.status, 0) << b.err;
        EXPECT_EQ(picture("a.png") == picture("b.png"), row.noSeedMatters);
    }
    const Outcome exact = run({"--mode", "density", "--method", "exact", "--stats", "--quiet", "-o", "e.png",
                               example("sierpinski")});
    ASSERT_EQ(exact.status, 0) << exact.err;
    EXPECT_NE(exact.err.find("method: exact ("), std::string::npos) << exact.err;
    EXPECT_NE(exact.err.find("plotted points: -\n"), std::string::npos) << exact.err;
    EXPECT_NE(exact.err.find("distinct pixels: "), std::string::npos) << exact.err;
}

TEST_F(ProgramTest, WarnsAboutEveryMapThatMayNotShrink) {
    // Triangle 2 doubles the surface's width, triangle 4 is the identity; 1 and 3 shrink.
    writeFile(dir / "wide.txt", "Fractal params:\r\n138 316\r\n65 212\r\n284 136\r\n"
                                "642 0\r\n0 0\r\n0 320\r\n"
                                "54 230\r\n17 16\r\n303 7\r\n"
                                "321 0\r\n0 0\r\n0 320\r\n");
    const Outcome r = run({"--batches", "10", "wide.txt"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err,
              "warning: triangle 2 is not smaller than the surface in every direction (it stretches by 2): "
              "the attractor may be unbounded\n"
              "warning: triangle 4 is not smaller than the surface in every direction (it stretches by 1): "
              "the attractor may be unbounded\n");
    EXPECT_TRUE(fs::exists(dir / "wide.png"));
}

// --- The table written back ----------------------------------------------------------------------------

TEST_F(ProgramTest, ParamsOutWritesTheTableAsRead) {
    // Hexadecimal, a sign, blanks and text after y: read as the window reads them, written plainly.
    writeFile(dir / "odd.txt", "header of any kind\r\n$8A 316 trailing\r\n  +65\t212\r\n284 136\r\n"
                               "54 230\r\n17 16\r\n303 $7\r\n");
    const Outcome r = run({"--batches", "0", "--params-out", "back.txt", "odd.txt"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile(dir / "back.txt"), kDefaultTable);
    EXPECT_FALSE(fs::exists(dir / "odd.png"));
}

TEST_F(ProgramTest, ParamsOutRoundTripsEveryExample) {
    for (const char* name :
         {"sierpinski", "fern", "dragon", "tree", "koch-curve", "koch-snowflake", "spiral"}) {
        const Outcome out = run({"--batches", "0", "--params-out", "-", example(name)});
        ASSERT_EQ(out.status, 0) << name << out.err;
        EXPECT_EQ(out.out, readFile(example(name).toStdString())) << name;
        // The table written back draws the same picture.
        writeFile(dir / "back.txt", out.out);
        ASSERT_EQ(run({"-o", "a.png", "--seed", "8", "--batches", "500", example(name)}).status, 0);
        ASSERT_EQ(run({"-o", "b.png", "--seed", "8", "--batches", "500", "back.txt"}).status, 0);
        EXPECT_EQ(readFile(dir / "a.png"), readFile(dir / "b.png")) << name;
    }
}

TEST_F(ProgramTest, ParamsOutAndPictureTogether) {
    const Outcome r = run({"--batches", "10", "--params-out", "-", "default.txt"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, kDefaultTable);
    EXPECT_TRUE(fs::exists(dir / "default.png"));
}

// --- Examples ------------------------------------------------------------------------------------------

class ExampleRenderTest : public ProgramTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ExampleRenderTest, DrawsInsideTheSurfaceAndNotBlank) {
    const Outcome r = run({"-o", "e.png", "--seed", "1", "--batches", "20000", example(GetParam())});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, ""); // no map that may not shrink
    const QImage e = picture("e.png");
    ASSERT_EQ(e.size(), QSize(qm::kSurfaceWidth, qm::kSurfaceHeight));
    int black = 0, onTheRim = 0;
    for (int y = 0; y < e.height(); ++y) {
        for (int x = 0; x < e.width(); ++x) {
            if (e.pixel(x, y) != 0xFF000000u) continue;
            ++black;
            // An attractor cut off by the surface's edges would reach its outermost pixels.
            onTheRim += x < 2 || y < 2 || x >= e.width() - 2 || y >= e.height() - 2;
        }
    }
    EXPECT_GT(black, 1000);
    EXPECT_EQ(onTheRim, 0);
}

INSTANTIATE_TEST_SUITE_P(Shipped, ExampleRenderTest,
                         ::testing::Values("sierpinski", "fern", "dragon", "tree", "koch-curve",
                                           "koch-snowflake", "spiral"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::erase(name, '-');
                             return name;
                         });

// --- IFS coefficient files ---------------------------------------------------------------------------

constexpr char kTwoEntries[] =
    "; two classics\n"
    "sierpinski {\n 0.5 0 0 0.5 0 0 .33\n 0.5 0 0 0.5 0.5 0 .33\n 0.5 0 0 0.5 0.25 0.5 .34\n}\n"
    "square { 0.5 0 0 0.5 0 0 .25\n 0.5 0 0 0.5 0.5 0 .25\n 0.5 0 0 0.5 0 0.5 .25\n"
    " 0.5 0 0 0.5 0.5 0.5 .25 }\n";

TEST_F(ProgramTest, IfsFileRendersItsFirstEntryOrTheOneNamed) {
    writeFile(dir / "two.ifs", kTwoEntries);
    const Outcome first = run({"--batches", "0", "--params-out", "-", "two.ifs"});
    EXPECT_EQ(first.status, 0) << first.err;
    const Outcome named = run({"--batches", "0", "--params-out", "-", "--entry", "square", "two.ifs"});
    EXPECT_EQ(named.status, 0) << named.err;
    const auto points = [](const std::string& text) {
        auto read =
            qm::readParams(std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
        return read.ok() && read.value() ? read.value()->size() : 0u;
    };
    EXPECT_EQ(points(first.out), 9u);
    EXPECT_EQ(points(named.out), 12u);
    const Outcome drawn = run({"--batches", "2000", "--seed", "1", "--entry", "square", "two.ifs"});
    EXPECT_EQ(drawn.status, 0) << drawn.err;
    const QImage image = picture("two.png");
    ASSERT_FALSE(image.isNull());
    // The four half-size copies of the square fill it: its centre is black, its margin white.
    EXPECT_EQ(image.pixel(160, 160), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(3, 3), qRgb(255, 255, 255));
}

TEST_F(ProgramTest, IfsErrorsExitWithTheirMessage) {
    writeFile(dir / "two.ifs", kTwoEntries);
    writeFile(dir / "bad.ifs", "a {\n 1 2 3\n}\n");
    const struct {
        QStringList args;
        int status;
        const char* errPart;
    } cases[] = {
        {{"--entry", "fern", "two.ifs"}, 1, "two.ifs, no entry 'fern'; it holds: 'sierpinski', 'square'.\n"},
        {{"bad.ifs"}, 1, "bad.ifs, line 2: expected 7 numbers, found 3.\n"},
        {{"missing.ifs"}, 1, "missing.ifs, File not found.\n"},
        {{"--entry", "a", "default.txt"}, 2, "--entry goes with an IFS file"},
        {{"--entry", "b", "one.flam3"}, 1, "one.flam3, no entry 'b'; it holds: 'a'.\n"},
    };
    writeFile(dir / "one.flam3", "<flame name=\"a\"><xform linear=\"1\" coefs=\"1 0 0 1 0 0\"/></flame>");
    for (const auto& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.join(' ').toStdString();
        EXPECT_NE(r.err.find(c.errPart), std::string::npos) << r.err;
    }
}

TEST_F(ProgramTest, ListsEntriesWithTheirKind) {
    writeFile(dir / "mixed.ifs", "cube(3D) { 1 0 0 0 1 0 0 0 1 0 0 0 1 }\nflat { 0.5 0 0 0.5 0 0 1 }\n");
    const Outcome r = run({"--list-entries", "mixed.ifs"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "cube\t3D\nflat\t2D\n");
    EXPECT_FALSE(fs::exists(dir / "mixed.png"));
    // A parameter file's one entry has no name of its own: it goes by the file's.
    const Outcome params = run({"--list-entries", "default.txt"});
    EXPECT_EQ(params.status, 0) << params.err;
    EXPECT_EQ(params.out, "default\t2D\n");
}

// A flame with a variation beyond the affine maps, a post transform and a black background of its own.
constexpr char kSphericalFlame[] =
    "<flames><flame name=\"sph\" size=\"200 150\" center=\"0 0\" scale=\"60\" quality=\"20\" "
    "background=\"0 0 0\" estimator_radius=\"0\">\n"
    "<xform weight=\"1\" color=\"0\" spherical=\"1\" coefs=\"0.6 0.2 -0.2 0.6 0.3 0\"/>\n"
    "<xform weight=\"1\" color=\"1\" linear=\"1\" coefs=\"0.5 0 0 0.5 -0.5 0.2\" post=\"1 0 0 1 0.1 0\"/>\n"
    "<palette count=\"2\" format=\"RGB\">FF0000 0000FF</palette>\n"
    "</flame></flames>\n";

// A flame file's entry is drawn as its author saw it, at its own size, unless another mode is asked for;
// written back it keeps its variations.
TEST_F(ProgramTest, FlameFileRendersInFlameModeByDefault) {
    writeFile(dir / "sph.flam3", kSphericalFlame);
    ASSERT_EQ(run({"-o", "flame.png", "--seed", "3", "--quiet", "sph.flam3"}).status, 0);
    const QImage flame = picture("flame.png");
    EXPECT_EQ(flame.size(), QSize(200, 150));
    int coloured = 0, white = 0;
    for (int y = 0; y < flame.height(); ++y)
        for (int x = 0; x < flame.width(); ++x) {
            const QRgb p = flame.pixel(x, y);
            coloured += qRed(p) != qGreen(p) || qGreen(p) != qBlue(p);
            white += p == qRgb(255, 255, 255);
        }
    EXPECT_GT(coloured, 200);         // the palette's colours, not grey ink
    EXPECT_LT(white, 200 * 150 / 10); // on the flame's black, not the sketch's white

    ASSERT_EQ(run({"-o", "half.png", "--seed", "3", "--size-scale", "0.5", "sph.flam3"}).status, 0);
    EXPECT_EQ(picture("half.png").size(), QSize(100, 75));
    ASSERT_EQ(run({"-o", "dots.png", "--mode", "dots", "--batches", "10", "sph.flam3"}).status, 0);
    EXPECT_EQ(picture("dots.png").size(), QSize(qm::kSurfaceWidth, qm::kSurfaceHeight));

    ASSERT_EQ(run({"--batches", "0", "--params-out", "copy.flam3", "sph.flam3"}).status, 0);
    const std::string copy = readFile(dir / "copy.flam3");
    EXPECT_NE(copy.find("spherical=\"1\""), std::string::npos) << copy;
    EXPECT_NE(copy.find("post=\""), std::string::npos) << copy;
}

// A standard palette's hue turn is flam3's: applied once. The reader turns the palette; were the
// renderer to turn it again, the colours would be those of hue 0.8, far from flam3-render's.
TEST_F(ProgramTest, StandardPaletteTurnedByItsHueOnce) {
    if (std::system("command -v flam3-render >/dev/null 2>&1") != 0 ||
        !fs::exists("/usr/share/flam3/flam3-palettes.xml"))
        GTEST_SKIP() << "flam3-render or its palettes are not installed (flam3-utils, flam3-palette)";
    writeFile(dir / "hue.flam3",
              "<flames><flame name=\"hue\" size=\"160 120\" center=\"0 0\" scale=\"50\" quality=\"200\" "
              "palette=\"12\" hue=\"0.4\" background=\"0 0 0\" estimator_radius=\"0\" filter=\"0.5\">\n"
              "<xform weight=\"1\" color=\"0\" spherical=\"1\" coefs=\"0.6 0.2 -0.2 0.6 0.3 0\"/>\n"
              "<xform weight=\"1\" color=\"1\" linear=\"1\" coefs=\"0.5 0 0 0.5 -0.5 0.2\"/>\n"
              "</flame></flames>\n");
    ASSERT_EQ(run({"-o", "ours.png", "--seed", "2", "hue.flam3"}).status, 0);
    const std::string command =
        "cd '" + dir.string() + "' && env in=hue.flam3 prefix=theirs_ seed=2 flam3-render >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto mean = [](const QImage& image) {
        const QImage one = image.scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return one.pixel(0, 0);
    };
    const QRgb ours = mean(picture("ours.png")), theirs = mean(picture("theirs_00000.png"));
    EXPECT_NEAR(qRed(ours), qRed(theirs), 3);
    EXPECT_NEAR(qGreen(ours), qGreen(theirs), 3);
    EXPECT_NEAR(qBlue(ours), qBlue(theirs), 3);
}

TEST_F(ProgramTest, ParamsOutWritesTheFormatOfItsExtension) {
    writeFile(dir / "two.ifs", kTwoEntries);
    ASSERT_EQ(run({"--batches", "0", "--entry", "square", "--params-out", "square.flam3", "two.ifs"}).status,
              0);
    ASSERT_EQ(run({"--batches", "0", "--params-out", "back.ifs", "square.flam3"}).status, 0);
    const Outcome listed = run({"--list-entries", "back.ifs"});
    EXPECT_EQ(listed.out, "back\t2D\n");
    // The square's four copies, through a flame file and an IFS file, still fill the square.
    const Outcome drawn = run({"--batches", "2000", "--seed", "1", "--entry", "back", "back.ifs"});
    EXPECT_EQ(drawn.status, 0) << drawn.err;
    const QImage image = picture("back.png");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(160, 160), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(3, 3), qRgb(255, 255, 255));
}

} // namespace
