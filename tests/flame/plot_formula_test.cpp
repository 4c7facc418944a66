// The formulas of JWildfire's plots, read with Java's meaning: ints and doubles as javac types them
// (7/2 is 3, 7/2.0 is 3.5, a leading 0 makes an octal int, ints wrap), MathLib's and java.lang.Math's
// functions with their overloads, and the formulas Java refuses (or that the reader leaves out) refused
// with a sentence that says why. The values are Java's, worked out by hand from the language's rules.
#include "flame/plot_formula.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <string>

namespace qm::flame {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr PlotFormula::NamedValue kLocals[] = {{"pi", kPi}, {"param_a", 0.25}, {"param_b", -3}};

PlotFormula read(std::string_view text) {
    return PlotFormula::parse(text, "t", kLocals);
}

TEST(PlotFormula, ComputesWithJavasTypes) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* text;
        double t;
        double expected; // NaN: NaN
    } cases[] = {
        {"t*param_a", 2, 0.5},
        {"param_b*t-pi", 1, -3 - kPi},
        {"7/2", 0, 3},     // int division
        {"7/2.0", 0, 3.5}, // a double makes it a double one
        {"-7/2", 0, -3},   // toward zero
        {"-7%3", 0, -1},   // the dividend's sign
        {"7.5%2", 0, 1.5}, // a double remainder
        {"1/2*t", 4, 0},   // 1/2 is the int 0 before t makes it a double
        {"t/2", 3, 1.5},
        {"010+1", 0, 9},                    // octal
        {"2147483647+1", 0, -2147483648.0}, // ints wrap
        {"-2147483648", 0, -2147483648.0},
        {"-(-2147483648)", 0, -2147483648.0},
        {"46341*46341", 0, -2147479015.0},
        {"(int)2.7*2", 0, 4},
        {"(int)-2.7", 0, -2},
        {"(int)(t*10)/4", 0.99, 2},
        {"(double)7/2", 0, 3.5},
        {"(t)*2", 1.5, 3}, // parentheses, not a cast
        {"2*(t+1)*(t-1)", 3, 16},
        {"-t*-t", 3, 9},
        {"pow(2,10)", 0, 1024},
        {"sqr(3)/2", 0, 4.5}, // sqr takes and gives a double
        {"iabs(-3)/2", 0, 1}, // an int
        {"Math.abs(-3)/2", 0, 1},
        {"Math.abs(-3.0)/2", 0, 1.5},
        {"fabs(-3)/2", 0, 1.5},
        {"Math.min(7,2)/4", 0, 0},
        {"min(7,2)/4", 0, 0.5}, // MathLib's min takes doubles
        {"sign(-2.5)/2", 0, 0}, // sign gives an int
        {"round(2.5)", 0, 3},
        {"round(-2.5)", 0, -2},
        {"round(0.49999999999999994)", 0, 0},
        {"rint(2.5)", 0, 2},
        {"frac(-2.75)", 0, -0.75},
        {"trunc(-2.5)", 0, -2},
        {"floor(-2.5)+Math.ceil(2.1)", 0, 0},
        {"fmod(-7.5,2)", 0, -1.5},
        {"atan2(1,1)", 0, kPi / 4},
        {"Math.hypot(3,4)", 0, 5},
        {"Math.toDegrees(pi)", 0, 180},
        {"Math.PI+M_2PI+M_PI_2", 0, 3.5 * kPi},
        {"Math . sqrt ( t )", 9, 3},
        {"TRUE+TRUE/2", 0, 1},
        {"1e3+.5+2d/4+1.5E-1", 0, 1000.5 + 0.5 + 0.15},
        {"/* a comment */ t /* and another */ + 1", 2, 3},
        {"sin(t)*cos(t)+tanh(t)", 0.7, std::sin(0.7) * std::cos(0.7) + std::tanh(0.7)},
        {"sqrt(2*param_b*(param_a - param_b*sqr(sin(t))))", 1,
         std::sqrt(2 * -3.0 * (0.25 + 3 * std::sin(1.0) * std::sin(1.0)))},
        {"1/0", 0, nan}, // Java throws: a bad point
        {"(1/0)+1", 0, nan},
        {"iabs(1%0)", 0, nan},
        {"1.0/0", 0, inf}, // a double division
        {"log(t)", -1, nan},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const PlotFormula f = read(c.text);
        ASSERT_TRUE(f.ok()) << f.problem();
        const double got = f.evaluate(c.t);
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(got)) << got;
        else
            EXPECT_DOUBLE_EQ(got, c.expected);
    }
}

TEST(PlotFormula, RefusesWhatJavaRefusesWithASentence) {
    const std::string deep = std::string(150, '(') + "t" + std::string(150, ')');
    const std::string long_(PlotFormula::kMaxLength + 1, '1');
    const struct {
        std::string text;
        const char* says; // a part of the sentence
    } cases[] = {
        {"t^2", "pow(a, b)"},
        {"sin(t", "\")\" is missing"},
        {"(t+1", "\")\" is missing"},
        {"abs(t)", "\"abs\""}, // MathLib has fabs; abs is java.lang.Math's
        {"foo+1", "\"foo\""},
        {"sin(t,1)", "takes 1 value, not 2"},
        {"pow(t)", "takes 2 values, not 1"},
        {"iabs(2.5)", "takes ints"},
        {"2147483648", "too large for an int"},
        {"09", "octal"},
        {"1.5f", "not read"},
        {"10L", "not read"},
        {"0x1F", "not read"},
        {"t>1?1:0", "comparisons"},
        {"", "no value"},
        {" \r\n ", "no value"},
        {"t // the rest", "line comment"},
        {"t /* open", "not closed"},
        {deep, "deeper than"},
        {long_, "longer than"},
        {"1 2", "unexpected \"2\""},
        {"2t", "unexpected \"t\""},
        {"t+", "a value is missing"},
        {"Math.round(t)", "\"Math.round\""}, // a long: left out
        {"MathLib.sin(t)", "\"MathLib\""},
        {"1e", "no exponent"},
        {"x", "\"x\""}, // yplot's variable, not polarplot's
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        const PlotFormula f = read(c.text);
        ASSERT_FALSE(f.ok());
        EXPECT_NE(f.problem().find(c.says), std::string::npos) << f.problem();
        EXPECT_TRUE(std::isnan(f.evaluate(1)));
    }
}

// JWildfire writes the parameters into the Java it compiles, where NaN and Infinity name nothing.
TEST(PlotFormula, RefusesANonFiniteParameterEvenUnused) {
    const PlotFormula::NamedValue locals[] = {{"pi", kPi}, {"param_a", std::nan("")}};
    const PlotFormula f = PlotFormula::parse("t", "t", locals);
    EXPECT_FALSE(f.ok());
    EXPECT_NE(f.problem().find("param_a"), std::string::npos) << f.problem();
}

// Formulas of random pieces, most of them no formula: each is read or refused with a sentence, and a read
// one evaluates anywhere, NaN and huge values included, without undefined behaviour (the sanitizer suite
// runs this).
TEST(PlotFormula, ReadsOrRefusesRandomTextWithoutFault) {
    static constexpr const char* kPieces[] = {
        "t",      "1",     "0",       "07",    "2147483647", "-",         "+",    "*",
        "/",      "%",     "(",       ")",     "(int)",      "(double)",  ",",    " ",
        "1.5",    ".5e3",  "sin(",    "iabs(", "Math.abs(",  "Math.min(", "pow(", "sqr(",
        "round(", "pi",    "param_a", "^",     "/*",         "*/",        "?",    "M_PI",
        "1e308",  "Math.", "iMin(",   "sign(", "\xff"};
    std::mt19937_64 random(20260218);
    const double at[] = {0.0,
                         -0.0,
                         1.5,
                         -7,
                         1e300,
                         -1e300,
                         std::numeric_limits<double>::quiet_NaN(),
                         std::numeric_limits<double>::infinity()};
    int read = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        const int count = int(random() % 12) + 1;
        for (int k = 0; k < count; ++k)
            text += kPieces[random() % std::size(kPieces)];
        const PlotFormula f = PlotFormula::parse(text, "t", kLocals);
        if (!f.ok()) {
            EXPECT_FALSE(f.problem().empty()) << text;
            continue;
        }
        ++read;
        for (const double t : at)
            (void)f.evaluate(t);
    }
    EXPECT_GT(read, 50); // the pieces make some formulas
}

} // namespace
} // namespace qm::flame
