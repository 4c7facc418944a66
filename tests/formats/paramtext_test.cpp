// The parameter file's text: what Save writes and how the reader takes bytes apart, in memory.
#include "formats/paramfile.h"
#include "outcome.h"
#include "printers.h"

#include <gtest/gtest.h>

#include <string_view>

namespace qm {
namespace {

using testing::LoadOutcome;
using Status = LoadOutcome::Status;

// Views the characters as unsigned bytes without copying, so the text must stay alive until
// readParams returns; the result is flattened into a LoadOutcome so every case compares one value.
LoadOutcome read(std::string_view text) {
    return LoadOutcome(readParams({reinterpret_cast<const unsigned char*>(text.data()), text.size()}));
}

// The expected text is the header line and then one line per point, x and y split by a single
// space, every line ended by CR LF.
TEST(ParamText, DefaultTableIsTheSevenLines) {
    const Point defaults[] = {{138, 316}, {65, 212}, {284, 136}, {54, 230}, {17, 16}, {303, 7}};
    EXPECT_EQ(formatParams(defaults), "Fractal params:\r\n138 316\r\n65 212\r\n284 136\r\n"
                                      "54 230\r\n17 16\r\n303 7\r\n");
}

// An empty table still gets its header, so a saved empty table reads back as Loaded with no points
// rather than as the Unchanged of an empty file.
TEST(ParamText, EmptyTableIsTheHeaderAlone) {
    EXPECT_EQ(formatParams({}), "Fractal params:\r\n");
}

// The lowest int is spelled -2147483647 - 1 because the literal 2147483648 does not fit an int
// before the minus is applied.
TEST(ParamText, ExtremesAreWrittenInFull) {
    const Point p[] = {{-2147483647 - 1, 2147483647}, {0, -1}, {-10, 100}};
    EXPECT_EQ(formatParams(p), "Fractal params:\r\n-2147483648 2147483647\r\n0 -1\r\n-10 100\r\n");
}

struct RoundTrip {
    const char* name;
    std::vector<Point> points;
};

// Lets gtest name a failing case by its name instead of dumping its points.
void PrintTo(const RoundTrip& c, std::ostream* os) {
    *os << c.name;
}

class ParamRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(ParamRoundTrip, SavedTableReadsBack) {
    const std::string text = formatParams(GetParam().points);
    const LoadOutcome back = read(text);
    ASSERT_EQ(back.status, Status::Loaded);
    EXPECT_EQ(back.points, GetParam().points);
}

// Fills the table exactly to its room so the round trip stays Loaded; x spreads over both signs,
// e.g. i = 0 gives -1000000 and i = 1 gives -992081.
std::vector<Point> fullTable() {
    std::vector<Point> points;
    for (int i = 0; i < kMaxPoints; ++i)
        points.push_back({i * 7919 - 1000000, -i});
    return points;
}

// The generator turns each case's name into the test name, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Tables, ParamRoundTrip,
    ::testing::Values(
        RoundTrip{"Empty", {}},
        RoundTrip{"Defaults", {{138, 316}, {65, 212}, {284, 136}, {54, 230}, {17, 16}, {303, 7}}},
        RoundTrip{"Extremes", {{-2147483647 - 1, 2147483647}, {2147483647, -2147483647 - 1}, {0, 0}}},
        RoundTrip{"FullTable", fullTable()}),
    [](const auto& info) { return std::string(info.param.name); });

// One reader case: the bytes of a file and what reading them gives.
struct ReadCase {
    const char* name;
    // A view only: every string a case points at is a namespace-scope constant, so it outlives
    // kReadCases.
    std::string_view bytes;
    Status status;
    std::vector<Point> points = {}; // for Loaded
    int count = 0;                  // for BadCount
};

constexpr std::string_view H = "Fractal params:\r\n";
const std::string kTail = "0 0\r\n0 0\r\n"; // completes a triangle after one point of interest

// Three points whose first line is `line`.
std::string firstOfThree(std::string_view line) {
    // Appends the two zero points of kTail, so firstOfThree("1 2") reads as {1, 2}, {0, 0}, {0,
    // 0}.
    return std::string(H) + std::string(line) + "\r\n" + kTail;
}

// "$ffffffff" reads as -1, so a hex number is taken as a 32-bit pattern.
const std::string kHex = firstOfThree("$1F $ffffffff");
// Leading zeros do not count toward the hex digit limit, while a ninth significant digit below
// fails.
const std::string kHexLeadingZeros = firstOfThree("$000000000001F $7FFFFFFF");
const std::string kHexNinthDigit = firstOfThree("$1FFFFFFFF 0");
const std::string kHexLone = firstOfThree("$ 1");
// A plus sign is accepted and "-0" reads as 0.
const std::string kPlus = firstOfThree("+7 -0");
const std::string kMinusHex = firstOfThree("-$5 1");
const std::string kLoneMinus = firstOfThree("- 1");
const std::string kLonePlus = firstOfThree("1 +");
// Digits followed by a letter fail as a whole; no partial number is kept.
const std::string kLetterAfterDigits = firstOfThree("12a 1");
const std::string kOutOfRange = firstOfThree("2147483648 1");
const std::string kBelowRange = firstOfThree("1 -2147483649");
const std::string kExtremes = firstOfThree("-2147483648 2147483647");
// A byte above 127 is neither a blank nor a digit, so it fails the number.
const std::string kHighByte = firstOfThree("1 \xE9");
// The first 32 bytes, thirty-one zeros and the 1, make x = 1, and the 2 left over becomes y.
const std::string kLongToken = firstOfThree("000000000000000000000000000000012"); // 31 zeros, then 12
// The explicit length of 8 keeps the NUL bytes that would end a C string, and splitting the
// literal keeps "\0" and "6" from reading as one octal escape.
const std::string kTabsAndNuls = std::string(H) +
                                 std::string("\t5\t\0"
                                             "6\0\r\n",
                                             8) +
                                 kTail;
// After y, the rest of the line is skipped whatever it holds, even text that would not parse as a
// number.
const std::string kJunkAfterY = firstOfThree("1 2 this is ignored $$$ 12a");
const std::string kXAndYApart = std::string(H) + "1\r\n2\r\n" + kTail;
// y is taken from the next line, and the rest of that line is then skipped, so "3 4" starts the
// second point.
const std::string kYFromNextLine = std::string(H) + "1\r\n2 rest of line\r\n3 4\r\n5 6\r\n";
// The literal is split so "\x1a" is not read together with the following 7 as one longer hex
// escape.
const std::string kCtrlZInMiddle = std::string(H) + "1 2\r\n3 4\r\n5 6\r\n\x1a"
                                                    "7 8\r\n";
// Ctrl-Z right after a digit ends both the token and the file, so the 7 after it is never read.
const std::string kCtrlZEndsToken = std::string(H) + "1 2\r\n3 4\r\n5 6\x1a"
                                                     "7\r\n";
const std::string kBadNumberAfterCtrlZ = std::string(H) + "1 2\r\n3 4\r\n5 6\r\n\x1a"
                                                          "x y\r\n";

// As the cases show, an empty file or a leading Ctrl-Z leaves things Unchanged, the header alone
// loads an empty table, and one point, four points or a blank fourth line give BadCount with the
// number of points begun.
const ReadCase kReadCases[] = {
    {"Empty", "", Status::Unchanged},
    {"CtrlZFirst",
     "\x1a"
     "Fractal params:\r\n1 2\r\n",
     Status::Unchanged},
    {"HeaderOnly", H, Status::Loaded, {}},
    {"HeaderWithoutLineEnd", "Fractal params:", Status::Loaded, {}},
    {"HeaderNotExamined",
     "anything at all\r\n1 2\r\n3 4\r\n5 6\r\n",
     Status::Loaded,
     {{1, 2}, {3, 4}, {5, 6}}},
    {"CrOnlyLines", "h\r1 2\r3 4\r5 6\r", Status::Loaded, {{1, 2}, {3, 4}, {5, 6}}},
    {"LfOnlyLines", "h\n1 2\n3 4\n5 6\n", Status::Loaded, {{1, 2}, {3, 4}, {5, 6}}},
    {"MixedLineEnds", "h\n1 2 rest\r3 4\r\n5 6", Status::Loaded, {{1, 2}, {3, 4}, {5, 6}}},
    {"ExtraLineEndAtTheEnd", "h\r\n1 2\r\n3 4\r\n5 6\r\n\r\n", Status::BadCount, {}, 4},
    {"FourPoints", "h\r\n1 2\r\n3 4\r\n5 6\r\n7 8\r\n", Status::BadCount, {}, 4},
    {"OnePoint", "h\r\n1 2\r\n", Status::BadCount, {}, 1},
    {"LastLineWithoutLineEnd", "h\r\n1 2\r\n3 4\r\n5 6", Status::Loaded, {{1, 2}, {3, 4}, {5, 6}}},
    {"YMissingAtTheEndIsZero", "h\r\n1 2\r\n3 4\r\n5", Status::Loaded, {{1, 2}, {3, 4}, {5, 0}}},
    {"Hex", kHex, Status::Loaded, {{31, -1}, {0, 0}, {0, 0}}},
    {"HexLeadingZerosAreFree", kHexLeadingZeros, Status::Loaded, {{31, 2147483647}, {0, 0}, {0, 0}}},
    {"HexNinthDigit", kHexNinthDigit, Status::IoFailed},
    {"HexSignAlone", kHexLone, Status::IoFailed},
    {"PlusSign", kPlus, Status::Loaded, {{7, 0}, {0, 0}, {0, 0}}},
    {"MinusBeforeHex", kMinusHex, Status::IoFailed},
    {"LoneMinus", kLoneMinus, Status::IoFailed},
    {"LonePlus", kLonePlus, Status::IoFailed},
    {"LetterAfterDigits", kLetterAfterDigits, Status::IoFailed},
    {"AboveRange", kOutOfRange, Status::IoFailed},
    {"BelowRange", kBelowRange, Status::IoFailed},
    {"Extremes", kExtremes, Status::Loaded, {{-2147483647 - 1, 2147483647}, {0, 0}, {0, 0}}},
    {"HighByte", kHighByte, Status::IoFailed},
    {"TokenOver32BytesSplits", kLongToken, Status::Loaded, {{1, 2}, {0, 0}, {0, 0}}},
    {"TabsAndNulsAreBlanks", kTabsAndNuls, Status::Loaded, {{5, 6}, {0, 0}, {0, 0}}},
    {"JunkAfterYIgnored", kJunkAfterY, Status::Loaded, {{1, 2}, {0, 0}, {0, 0}}},
    {"XAndYOnDifferentLines", kXAndYApart, Status::Loaded, {{1, 2}, {0, 0}, {0, 0}}},
    {"YFromNextLineSkipsItsRest", kYFromNextLine, Status::Loaded, {{1, 2}, {3, 4}, {5, 6}}},
    {"CtrlZInTheMiddleEndsTheFile", kCtrlZInMiddle, Status::Loaded, {{1, 2}, {3, 4}, {5, 6}}},
    {"CtrlZEndsAToken", kCtrlZEndsToken, Status::Loaded, {{1, 2}, {3, 4}, {5, 6}}},
    {"NothingAfterCtrlZIsRead", kBadNumberAfterCtrlZ, Status::Loaded, {{1, 2}, {3, 4}, {5, 6}}},
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class ParamReader : public ::testing::TestWithParam<ReadCase> {};

// Status is asserted first so the field checks below only run on the kind of outcome they belong
// to.
TEST_P(ParamReader, ReadsBytesByTheFormatsRules) {
    const ReadCase& c = GetParam();
    const LoadOutcome out = read(c.bytes);
    ASSERT_EQ(out.status, c.status);
    switch (c.status) {
    case Status::Loaded:
        EXPECT_EQ(out.points, c.points);
        break;
    case Status::BadCount:
        EXPECT_EQ(out.count, c.count);
        break;
    case Status::IoFailed:
        // Every malformed number gives the same sentence; LoadOutcome has already removed its full
        // stop.
        EXPECT_EQ(out.message, "Invalid numeric input");
        break;
    case Status::Unchanged:
        break;
    }
    // A read that does not load never hands back a partial table.
    if (c.status != Status::Loaded) {
        EXPECT_TRUE(out.points.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ParamReader, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// After the header, n = 2 gives "1 -1\r\n2 -2\r\n"; point i is {i, -i}.
std::string pointsText(int n) {
    std::string text(H);
    for (int i = 1; i <= n; ++i)
        text += std::to_string(i) + " " + std::to_string(-i) + "\r\n";
    return text;
}

// A file whose lines end in LF alone (as an editor on Linux saves it) used to be read as one long
// header line: the reader skipped it whole and loaded an empty table, silently, over the user's sketch.
TEST(ParamReaderRegression, LfOnlyFileUsedToLoadAsAnEmptyTable) {
    const std::string text = "Fractal params:\n10 20\n30 40\n50 60\n70 80\n90 100\n110 120\n";
    // ok() is checked before value(), and has_value() separates a loaded table from the Unchanged
    // outcome.
    const auto read = readParams(std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
    ASSERT_TRUE(read.ok()) << read.error().sentence();
    ASSERT_TRUE(read.value().has_value());
    EXPECT_EQ(*read.value(),
              (std::vector<Point>{{10, 20}, {30, 40}, {50, 60}, {70, 80}, {90, 100}, {110, 120}}));
}

TEST(ParamReaderRoom, FullTableLoads) {
    const LoadOutcome out = read(pointsText(kMaxPoints));
    ASSERT_EQ(out.status, Status::Loaded);
    ASSERT_EQ(out.points.size(), std::size_t(kMaxPoints));
    // With 3000 points the last one is {3000, -3000}.
    EXPECT_EQ(out.points.back(), (Point{kMaxPoints, -kMaxPoints}));
}

// The table has room for 3000 points; the reader stops as the 3001st begins, whatever it holds.
TEST(ParamReaderRoom, PointPastTheRoomStopsReading) {
    // A real point, words that are no number and a blank line all give the same BadCount, so what
    // the 3001st point holds is never parsed.
    for (const char* extra : {"3001 1\r\n3002 2\r\n", "not even a number\r\n", "\r\n"}) {
        const LoadOutcome out = read(pointsText(kMaxPoints) + extra);
        EXPECT_EQ(out.status, Status::BadCount) << extra;
        EXPECT_EQ(out.count, kMaxPoints + 1) << extra;
        EXPECT_TRUE(out.points.empty()) << extra;
    }
}

// The same bytes in chunks of every small size give the same outcome: numbers and line ends that
// straddle two chunks are read whole.
TEST(ParamReaderChunks, ChunkBoundariesChangeNothing) {
    // The text mixes a hex number, the lowest int, a token over 32 bytes, a tab, a CR CR LF line
    // end and junk after y, so small chunks cut through each of them.
    const std::string text = std::string(H) + "$1F -2147483648\r\n000000000000000000000000000000012\r\n"
                                              "\t7\r\r\n8 9 junk\r\n";
    const LoadOutcome whole = read(text);
    ASSERT_EQ(whole.status, Status::Loaded);
    const auto bytes = std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    // Sizes 1 to 8 place a boundary inside every token and between every CR and its LF.
    for (std::size_t size = 1; size <= 8; ++size) {
        std::size_t pos = 0;
        // Each call hands out the next slice; once pos reaches the end the slice is empty, which
        // ends the stream, and the error slot is left unset.
        ByteStream in([&](std::optional<Error>&) {
            const auto chunk = bytes.subspan(pos, std::min(size, bytes.size() - pos));
            pos += chunk.size();
            return chunk;
        });
        const LoadOutcome out = LoadOutcome(readParams(in));
        EXPECT_EQ(out.status, whole.status) << size;
        EXPECT_EQ(out.points, whole.points) << size;
    }
}

TEST(ParamReaderChunks, FailedReadIsReportedNotTheBytesBeforeIt) {
    const std::string text = pointsText(3);
    bool first = true;
    // The first call gives the whole text, the second reports I/O code 5 through the error slot
    // with an empty span, so only that slot tells a failure from the end.
    ByteStream in([&](std::optional<Error>& error) -> std::span<const unsigned char> {
        if (!first) {
            error = Error::io(5);
            return {};
        }
        first = false;
        return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
    });
    const LoadOutcome out = LoadOutcome(readParams(in));
    // Three whole points had already arrived, yet the failure is what the read returns, with its
    // code and no points.
    EXPECT_EQ(out.status, Status::IoFailed);
    EXPECT_EQ(out.errorCode, 5);
    EXPECT_TRUE(out.points.empty());
}

} // namespace
} // namespace qm
