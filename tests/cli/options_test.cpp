// The command line as parsed, the picture's default name and the scaled maps.
#include "cli/preparedrender.h"
#include "cli/progressbar.h"
#include "cli/renderjob.h"
#include "cli/renderoptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace qm::cli {
namespace {

using Action = ParsedCommandLine::Action;

// One row of the parse table. The arguments are checked for the action they lead to, and then for
// more only under Render or Usage: the expected options are compared for Render, and the usage
// text must hold errorPart for Usage. Help and Version rows are checked for their action alone.
struct ParseCase {
    const char* name;
    QStringList args; // after the program's name
    Action action;
    RenderOptions expected;     // compared when the action is Render
    const char* errorPart = ""; // part of the usage text when the action is Usage
};
// Google Test prints a failing parameter through this overload, so a failure shows the case's name
// rather than the raw bytes of the struct.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

// Starts from what a lone "f.txt" parses to, the params name and the derived output "f.png", and
// then applies the row's change. A row therefore lists only what its arguments alter. The
// DefaultsForAFileAlone row holds this starting point to the parser.
RenderOptions with(auto change) {
    RenderOptions o;
    o.params = "f.txt";
    o.output = "f.png";
    change(o);
    return o;
}
// The change that alters nothing, for rows that expect the defaults.
const auto same = [](RenderOptions&) {};

class ParseTest : public ::testing::TestWithParam<ParseCase> {};

// The parser is given a full argument list, so the program's name goes in front. On a wrong
// action, the parser's text is printed to show which error or help it produced instead.
TEST_P(ParseTest, GivesTheOptionsOrTheError) {
    const ParseCase& c = GetParam();
    const ParsedCommandLine parsed = parseCommandLine(QStringList{"quillmere-render"} + c.args);
    ASSERT_EQ(parsed.action, c.action) << parsed.text.toStdString();
    if (c.action == Action::Render) {
        EXPECT_EQ(parsed.options, c.expected);
    }
    if (c.action == Action::Usage) {
        EXPECT_TRUE(parsed.text.contains(c.errorPart)) << parsed.text.toStdString();
        EXPECT_TRUE(parsed.text.contains("Usage: quillmere-render [options] PARAMS"))
            << parsed.text.toStdString();
    }
}

// Limits shown at both edges. The largest seed, 18446744073709551615, is taken, and one more is
// refused. A batch count of 1000000000000 is taken, and 1000000000001 is refused. Scale runs from
// 1 to 64. Numbers with "+", "0x" or a fraction are refused where a whole number is asked for.
const ParseCase kParseCases[] = {
    {"DefaultsForAFileAlone", {"f.txt"}, Action::Render, with(same)},
    {"EveryOption",
     {"-o", "p.png", "--batches", "7", "--seed", "18446744073709551615", "--scale", "64", "--handles",
      "--params-out", "-", "--stats", "f.txt"},
     Action::Render,
     with([](RenderOptions& o) {
         o.output = "p.png";
         o.picture.batches = 7;
         // UINT64_MAX is exactly 18446744073709551615, so the full unsigned 64-bit range reaches
         // the seed unclipped.
         o.picture.seed = UINT64_MAX;
         o.picture.scale = 64;
         o.handles = true;
         o.paramsOut = "-";
         o.stats = true;
     })},
    {"LongOutputAndEqualsSign",
     {"--output=q.png", "--batches=0", "f.txt"},
     Action::Render,
     with([](RenderOptions& o) {
         o.output = "q.png";
         o.picture.batches = 0;
     })},
    {"LargestBatchCount", {"--batches", "1000000000000", "f.txt"}, Action::Render, with([](RenderOptions& o) {
         // The largest count accepted. The round trip writes kMaxBatches back as "1000000000000".
         o.picture.batches = kMaxBatches;
     })},
    {"SeedZero", {"--seed", "0", "f.txt"}, Action::Render, with([](RenderOptions& o) {
         // Zero is accepted and stored as given, like any other seed.
         o.picture.seed = 0;
     })},
    {"PictureOptions",
     {"--mode",       "density", "--supersample", "4",     "--quality",    "12.5",    "--gamma", "0.1",
      "--brightness", "100",     "--palette",     "ocean", "--background", "#A0b1C2", "--depth", "16",
      "--threads",    "3",       "--weights",     "file",  "--quiet",      "f.txt"},
     Action::Render,
     with([](RenderOptions& o) {
         o.picture.mode = PictureMode::Density;
         o.picture.supersample = 4;
         o.picture.quality = 12.5;
         o.picture.gamma = 0.1;
         o.picture.brightness = 100;
         // The parser stores --supersample, --gamma and --brightness in the flame's look as well
         // as the picture's, so the expected options must carry them in both places.
         o.flame.supersample = 4, o.flame.gamma = 0.1, o.flame.brightness = 100;
         o.picture.palette = PaletteName::Ocean;
         // The hex digits may be in either case; "#A0b1C2" reads as 0xA0B1C2.
         o.picture.background = {Background::Kind::Colour, 0xA0B1C2};
         o.picture.depth = 16;
         o.picture.threads = 3;
         o.weights = WeightSource::File;
         o.quiet = true;
     })},
    {"NamedBackgrounds",
     {"--background", "Transparent", "--mode", "colour", "f.txt"},
     Action::Render,
     with([](RenderOptions& o) {
         // The background word is matched without regard to case.
         o.picture.background = {Background::Kind::Transparent, 0};
         o.picture.mode = PictureMode::Colour;
     })},
    {"BackgroundWithoutHash", {"--background", "ffffff", "f.txt"}, Action::Usage, {}, "--background takes"},
    {"BackgroundNotHex", {"--background", "#gg0000", "f.txt"}, Action::Usage, {}, "not '#gg0000'"},
    {"GammaInfinite",
     {"--gamma", "inf", "f.txt"},
     Action::Usage,
     {},
     "--gamma takes a number from 0.1 to 10"},
    {"QualityTooSmall",
     {"--quality", "0", "f.txt"},
     Action::Usage,
     {},
     "--quality takes a number from 0.001"},
    {"Help", {"--help"}, Action::Help, {}},
    {"ShortHelp", {"-h", "f.txt"}, Action::Help, {}},
    {"Version", {"--version"}, Action::Version, {}},
    {"NoFile", {}, Action::Usage, {}, "no parameter file given"},
    {"TwoFiles", {"a.txt", "b.txt"}, Action::Usage, {}, "one parameter file at a time, not 2"},
    {"EmptyFileName", {""}, Action::Usage, {}, "name is empty"},
    {"UnknownOption", {"--colour", "f.txt"}, Action::Usage, {}, "Unknown option 'colour'"},
    {"MissingValue", {"f.txt", "--seed"}, Action::Usage, {}, "Missing value after '--seed'"},
    {"ScaleZero",
     {"--scale", "0", "f.txt"},
     Action::Usage,
     {},
     "--scale takes a whole number from 1 to 64, not '0'"},
    {"ScaleAboveLimit", {"--scale", "65", "f.txt"}, Action::Usage, {}, "not '65'"},
    {"ScaleFraction", {"--scale", "1.5", "f.txt"}, Action::Usage, {}, "not '1.5'"},
    {"BatchesNegative", {"--batches=-5", "f.txt"}, Action::Usage, {}, "--batches takes a whole number"},
    {"BatchesWithPlus", {"--batches", "+5", "f.txt"}, Action::Usage, {}, "not '+5'"},
    {"BatchesAboveLimit", {"--batches", "1000000000001", "f.txt"}, Action::Usage, {}, "--batches"},
    {"BatchesHex", {"--batches", "0x10", "f.txt"}, Action::Usage, {}, "not '0x10'"},
    {"SeedPast64Bits", {"--seed", "18446744073709551616", "f.txt"}, Action::Usage, {}, "--seed takes"},
    {"SeedWord", {"--seed", "abc", "f.txt"}, Action::Usage, {}, "not 'abc'"},
    {"EmptyOutput", {"-o", "", "f.txt"}, Action::Usage, {}, "--output needs a file name"},
    {"EmptyParamsOut", {"--params-out=", "f.txt"}, Action::Usage, {}, "--params-out needs a file name"},
    // A PARAMS named *.png would otherwise be overwritten by its own picture.
    {"PictureWouldOverwriteParams", {"f.png"}, Action::Usage, {}, "would overwrite the parameter file"},
    {"OutputNamedAsParams", {"-o", "./f.txt", "f.txt"}, Action::Usage, {}, "would overwrite"},
};
// Each row's name becomes the test's name, so names must be unique and made of letters and digits
// only.
INSTANTIATE_TEST_SUITE_P(CommandLine, ParseTest, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// renderArguments and parseCommandLine share one table: what one writes the other reads back whole.
struct RoundTripCase {
    // One row of the round-trip table. The options are written by renderArguments, the written
    // list must equal `written`, and parsing that list must give the options back.
    const char* name;
    RenderOptions options;
    QStringList written; // after the program's name
};
void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << c.name;
}

// The round-trip rows set the output name themselves. It is always written out as "-o
// picture.png", even when nothing else differs from the defaults.
RenderOptions writable(auto change) {
    RenderOptions o;
    o.params = "sketch.txt";
    o.output = "picture.png";
    change(o);
    return o;
}

// The rows fix both the content and the order of the written list. The output comes first and the
// params file comes last, and an option is written only when it differs from its default. A params
// name starting with "-" is put after "--", so that it is read as a file and not as an option.
const RoundTripCase kRoundTripCases[] = {
    {"DefaultsWriteTheFilesAlone", writable(same), {"-o", "picture.png", "sketch.txt"}},
    {"TheDialogsSettings",
     writable([](RenderOptions& o) {
         o.picture.scale = 4;
         o.picture.mode = PictureMode::Density;
         o.picture.quality = 50;
         o.picture.supersample = 2;
         // Set alongside the picture's value because the parser fills both, and the parsed options
         // must equal these whole.
         o.flame.supersample = 2;
         o.picture.seed = 1;
     }),
     {"-o", "picture.png", "--scale", "4", "--mode", "density", "--quality", "50", "--supersample", "2",
      "--seed", "1", "sketch.txt"}},
    {"EveryToneWord",
     writable([](RenderOptions& o) {
         o.picture.mode = PictureMode::Colour;
         o.picture.palette = PaletteName::Forest;
         o.picture.background = {Background::Kind::Transparent, 0};
         o.picture.depth = 16;
     }),
     {"-o", "picture.png", "--mode", "colour", "--palette", "forest", "--background", "transparent",
      "--depth", "16", "sketch.txt"}},
    {"OwnColourAndShortestNumbers",
     writable([](RenderOptions& o) {
         o.picture.background = {Background::Kind::Colour, 0x0A0B0C};
         o.picture.gamma = 0.1 + 0.2; // 0.30000000000000004: every digit needed to read it back
         o.picture.brightness = 1.0 / 3;
         o.flame.gamma = o.picture.gamma, o.flame.brightness = o.picture.brightness;
     }),
     {"-o", "picture.png", "--gamma", "0.30000000000000004", "--brightness", "0.3333333333333333",
      "--background", "#0a0b0c", "sketch.txt"}},
    {"FlameModeAndItsSettings",
     writable([](RenderOptions& o) {
         // Flame mode is written as "--mode flame", and every flame-only option after it follows.
         // Zero values such as the estimator radius are still written when they differ from the
         // default.
         o.flameMode = true;
         o.flame.sizeScale = 0.5;
         o.flame.qualityScale = 2;
         o.flame.filterShape = flame::SpatialFilterShape::Lanczos3;
         o.flame.estimatorRadius = 0;
         o.flame.vibrancy = 0.25;
         o.flame.highlightPower = 1;
         o.flame.paletteMode = flame::PaletteMode::Linear;
         o.flame.earlyClip = true;
     }),
     {"-o",
      "picture.png",
      "--mode",
      "flame",
      "--size-scale",
      "0.5",
      "--quality-scale",
      "2",
      "--filter-shape",
      "lanczos3",
      "--estimator-radius",
      "0",
      "--vibrancy",
      "0.25",
      "--highlight-power",
      "1",
      "--palette-mode",
      "linear",
      "--early-clip",
      "sketch.txt"}},
    // A flame file's entry is drawn in flame mode unless another mode is given: "dots" must be written.
    {"DotsSaidOfAFlame",
     writable([](RenderOptions& o) { o.flameMode = false; }),
     {"-o", "picture.png", "--mode", "dots", "sketch.txt"}},
    {"EveryOtherOption",
     writable([](RenderOptions& o) {
         // An IFS file, so that --entry can be written. The "--entry goes with an IFS file"
         // refusal in the program tests would reject it for a parameter table.
         o.params = "fern.ifs";
         o.picture.batches = kMaxBatches;
         o.picture.seed = UINT64_MAX;
         o.picture.threads = 3;
         o.weights = WeightSource::Equal;
         o.entry = "fern";
         o.handles = true;
         o.paramsOut = "-";
         o.stats = true;
         o.quiet = true;
         o.listEntries = true;
     }),
     {"-o", "picture.png", "--batches", "1000000000000", "--seed", "18446744073709551615", "--threads", "3",
      "--weights", "equal", "--entry", "fern", "--handles", "--params-out", "-", "--stats", "--quiet",
      "--list-entries", "fern.ifs"}},
    {"ParamsThatLookLikeAnOption",
     writable([](RenderOptions& o) { o.params = "-sketch.txt"; }),
     {"-o", "picture.png", "--", "-sketch.txt"}},
};

class RoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

// First the exact words written are checked, with the program's name in front, and then that they
// parse back to the same options.
TEST_P(RoundTripTest, ParserReadsBackWhatIsWritten) {
    const RoundTripCase& c = GetParam();
    const QStringList arguments = renderArguments(c.options);
    EXPECT_EQ(arguments, QStringList{"quillmere-render"} + c.written) << arguments.join(' ').toStdString();
    const ParsedCommandLine parsed = parseCommandLine(arguments);
    ASSERT_EQ(parsed.action, Action::Render) << parsed.text.toStdString();
    EXPECT_EQ(parsed.options, c.options);
}
INSTANTIATE_TEST_SUITE_P(CommandLine, RoundTripTest, ::testing::ValuesIn(kRoundTripCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each word of the tables is one the parser takes for its value, in any case for a background.
TEST(OptionWords, EachModeAndBackgroundWordParsesToItsValue) {
    // kModeWords pairs each mode with its word. Every word must parse under --mode to its mode,
    // and modeWord must give the same word back, so the two directions cannot drift apart.
    for (const auto& [mode, word] : kModeWords) {
        const ParsedCommandLine parsed =
            parseCommandLine({"quillmere-render", "--mode", QString::fromLatin1(word), "f.txt"});
        ASSERT_EQ(parsed.action, Action::Render) << word;
        EXPECT_EQ(parsed.options.picture.mode, mode) << word;
        EXPECT_EQ(modeWord(mode), word);
    }
    // Each background word must be read both as written and in upper case, and backgroundWord must
    // return it unchanged.
    for (const auto& [background, word] : kBackgroundWords) {
        EXPECT_EQ(backgroundNamed(word), background) << word;
        EXPECT_EQ(backgroundNamed(QString::fromLatin1(word).toUpper().toStdString()), background) << word;
        EXPECT_EQ(backgroundWord(background), word);
    }
    EXPECT_EQ(backgroundNamed("#A0b1C2"), (Background{Background::Kind::Colour, 0xA0B1C2}));
    // Refused forms: a colour without "#", a non-hex digit, five or seven digits, an empty string,
    // and an unknown word. Each gives nullopt, not a default colour.
    for (const char* refused : {"ffffff", "#gg0000", "#12345", "#1234567", "", "grey"})
        EXPECT_EQ(backgroundNamed(refused), std::nullopt) << refused;
}

// What a flame's look becomes under the options that change it: an option given wins over the flame's
// own value even when it equals the picture modes' default (--gamma 2.2, --supersample 1), and early clip
// can be turned off as well as on.
TEST(FlameOverrides, GivenOptionsWinOverTheFlamesLook) {
    // The flame's own look differs from every default on purpose, so each result shows whether the
    // option or the flame's value won.
    Sketch sketch;
    sketch.flame.emplace();
    flame::Look& own = sketch.flame->look;
    own.gamma = 3.5, own.brightness = 5, own.supersample = 3, own.earlyClip = true, own.vibrancy = 0.75;
    sketch.flame->xforms.resize(1);
    // Each row gives the look expected after prepareRender for those extra arguments.
    const struct {
        const char* name;
        QStringList arguments;
        double gamma, brightness;
        int supersample;
        bool earlyClip;
        double vibrancy;
    } cases[] = {
        {"NoneKeepsTheFlames", {}, 3.5, 5, 3, true, 0.75},
        {"DefaultValuesGivenStillWin",
         {"--gamma", "2.2", "--brightness", "1", "--supersample", "1", "--no-early-clip"},
         2.2,
         1,
         1,
         false,
         0.75},
        {"OtherValues", {"--gamma", "1.5", "--vibrancy", "0", "--early-clip"}, 1.5, 5, 3, true, 0},
    };
    for (const auto& c : cases) {
        // Flame mode and a .flam3 name are given in every row, so the overrides reach the flame's
        // look.
        const ParsedCommandLine parsed = parseCommandLine(QStringList{"quillmere-render", "--mode", "flame"} +
                                                          c.arguments + QStringList{"f.flam3"});
        ASSERT_EQ(parsed.action, Action::Render) << c.name << ": " << parsed.text.toStdString();
        std::ostringstream err;
        // err is a string stream, so anything prepareRender writes to it stays out of the test's
        // output.
        const PreparedRender render = prepareRender(parsed.options, sketch, err);
        ASSERT_TRUE(render.flame) << c.name;
        const flame::Look& look = render.flame->look;
        EXPECT_EQ(look.gamma, c.gamma) << c.name;
        EXPECT_EQ(look.brightness, c.brightness) << c.name;
        EXPECT_EQ(look.supersample, c.supersample) << c.name;
        EXPECT_EQ(look.earlyClip, c.earlyClip) << c.name;
        EXPECT_EQ(look.vibrancy, c.vibrancy) << c.name;
        // What the dialog writes for these options reads back to them.
        EXPECT_EQ(parseCommandLine(renderArguments(parsed.options)).options, parsed.options) << c.name;
    }
    // Both flags at once are refused as a usage error, whatever their order.
    const ParsedCommandLine both =
        parseCommandLine({"quillmere-render", "--early-clip", "--no-early-clip", "f.flam3"});
    EXPECT_EQ(both.action, Action::Usage);
    EXPECT_NE(both.text.indexOf("contradict"), -1) << both.text.toStdString();
}

TEST(ProgressBar, ShowsPercentAndTimeLeftOnlyWhenEnabled) {
    std::ostringstream shown, hidden;
    // The same calls go to a bar that is on and one that is off. At 25 of 100 the first writes "
    // 25%" with a time left and ends its line on finish; the second writes nothing at all.
    ProgressBar on(shown, true), off(hidden, false);
    for (ProgressBar* bar : {&on, &off}) {
        bar->show({25, 100});
        bar->finish();
    }
    EXPECT_NE(shown.str().find(" 25%"), std::string::npos) << shown.str();
    EXPECT_NE(shown.str().find("left"), std::string::npos) << shown.str();
    EXPECT_EQ(shown.str().back(), '\n');
    EXPECT_EQ(hidden.str(), "");
}

TEST(DefaultOutput, ReplacesTheFileNamesExtensionOnly) {
    const struct {
        const char* params;
        const char* picture; // the default output
        const char* stem;    // the name an entry of the file goes by
    } cases[] = {
        {"fern.txt", "fern.png", "fern"},
        {"a.b.txt", "a.b.png", "a.b"},
        {"fern", "fern.png", "fern"},
        {"dir.v2/fern", "dir.v2/fern.png", "fern"},
        {"dir.v2/fern.txt", "dir.v2/fern.png", "fern"},
        {".hidden", ".hidden.png", ".hidden"},
        {"/tmp/x/.p.txt", "/tmp/x/.p.png", ".p"},
        {"FERN.TXT", "FERN.png", "FERN"},
    };
    // Only the file name's last extension is replaced by ".png", in lower case, whatever the case
    // of the old one. Dots in folder names are left alone, a name without an extension gains
    // ".png", and a name with only a leading dot is taken as having no extension.
    for (const auto& c : cases) {
        EXPECT_EQ(defaultOutputFor(c.params), c.picture) << c.params;
        EXPECT_EQ(fileStem(c.params), c.stem) << c.params;
    }
}

TEST(ScaledMaps, KeepTheLinearPartAndScaleTheTranslation) {
    // Six points make two triangles. The fourth and fifth sit at the 32-bit limits, where
    // multiplying the points by k would not fit. The maps must still keep the unscaled linear part
    // and multiply only the translation by k.
    const Point points[] = {{138, 316}, {65, 212}, {284, 136}, {-7, 2147483647}, {-2147483648, 5}, {0, 0}};
    for (int k : {1, 2, 7, 32}) {
        const std::vector<AffineMap> maps = scaledMaps(points, k);
        ASSERT_EQ(maps.size(), 2u);
        for (int m = 0; m < 2; ++m) {
            // Points are taken three at a time, each triangle giving one map on the window's
            // surface.
            const AffineMap one = triangleMap(points[3 * m], points[3 * m + 1], points[3 * m + 2],
                                              kSurfaceWidth, kSurfaceHeight);
            EXPECT_EQ(maps[m].a, one.a);
            EXPECT_EQ(maps[m].b, one.b);
            EXPECT_EQ(maps[m].c, one.c);
            EXPECT_EQ(maps[m].d, one.d);
            EXPECT_EQ(maps[m].e, k * one.e);
            EXPECT_EQ(maps[m].f, k * one.f);
        }
    }
    // Where the scaled points still fit in 32 bits, the map is exactly that of the scaled triangle on the
    // scaled surface.
    const AffineMap big = triangleMap({276, 632}, {130, 424}, {568, 272}, 642, 640);
    // The first triangle's points doubled, for example (138, 316) to (276, 632), on a 642 × 640
    // surface, twice the window's. They are compared with == against the scale-2 map.
    EXPECT_EQ(scaledMaps(std::span(points, 3), 2).front(), big);
}

TEST(ScaledMaps, IgnoreNoPointsAndMakeNoMapsFromNone) {
    // An empty list gives an empty result, not an error.
    EXPECT_TRUE(scaledMaps({}, 3).empty());
}

} // namespace
} // namespace qm::cli
