/*
 * Compiles a formula written in Java's expression syntax, with JWildfire's MathLib functions and
 * constants, into a postfix program, then evaluates that program for one value of its variable.
 * PlotFormula::parse refuses over-long text and non-finite named values, then runs Reader, a
 * recursive-descent reader that emits instructions as it goes and tracks each subexpression's Java
 * type, so int arithmetic gets instructions that wrap to 32 bits. Reader also tracks how many
 * values the program holds at once, and parse clears the program whenever a problem is recorded.
 * evaluate runs the program on a fixed stack, with ints carried as doubles and NaN standing for an
 * int division by zero.
 */
#include "flame/plot_formula.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace qm::flame {

// The program is postfix: each instruction pushes a value or replaces the top one or two by one.
enum class PlotFormula::Op : std::uint8_t {
    // Literals, the caller's named values and constants all become a Push of their value.
    Push,     // value
    Variable, // the formula's variable
    Negate,
    // The Int operations keep Java's 32-bit int rules: results wrap through wrapInt, and a NaN
    // operand gives NaN.
    IntNegate,
    Add,
    Subtract,
    Multiply,
    Divide,
    Remainder,
    IntAdd,
    IntSubtract,
    IntMultiply,
    IntDivide,
    IntRemainder,
    ToInt, // (int) of a double
    Call1, // function: a Function1
    Call2, // function: a Function2
};

namespace {

using Op = PlotFormula::Op;
using Instruction = PlotFormula::Instruction;

// The most values the evaluator's stack may hold at once; Reader refuses programs that would need
// more, so evaluate's fixed array is large enough.
constexpr int kMaxStack = 256;
// A cap on instructions, checked in emit.
constexpr std::size_t kMaxProgram = 4096;

enum class Function1 : std::uint8_t {
    Sin,
    Cos,
    Tan,
    Asin,
    Acos,
    Atan,
    Sinh,
    Cosh,
    Tanh,
    Acosh, // MathLib's: log(sqrt(d² - 1) + d)
    Exp,
    Log,
    Log10,
    Sqrt,
    Cbrt,
    Sqr,
    Abs,
    IntAbs,
    Floor,
    Ceil,
    Round, // MathLib.round: Java's Math.round as a double
    Rint,
    Trunc,
    Frac,
    Erf,    // MathLib's approximation
    Lgamma, // MathLib's approximation
    Sign,   // MathLib.sign: an int
    Signum,
    Expm1,
    Log1p,
    ToRadians,
    ToDegrees,
};

enum class Function2 : std::uint8_t { Atan2, Pow, Fmod, Min, Max, IntMin, IntMax, Hypot };

// A subexpression's Java static type, known only while reading: it picks int or double
// instructions, and evaluate sees doubles alone.
enum class Type : std::uint8_t { Int, Double };

// A function a formula may call: its name as written, its arguments, and the variant for int arguments
// where Java has one (Math.abs, Math.min, Math.max).
struct FunctionEntry {
    std::string_view name;
    int arity;
    std::uint8_t id;
    Type result = Type::Double;
    bool intOnly = false; // takes ints only (iabs, iMin, iMax)
    int intVariant = -1;  // the id to call when every argument is an int, or -1
};

// Table ids are stored as bytes; f1 and f2 cast the two function enums so both fit
// FunctionEntry::id.
constexpr std::uint8_t f1(Function1 f) {
    return std::uint8_t(f);
}
constexpr std::uint8_t f2(Function2 f) {
    return std::uint8_t(f);
}

// MathLib's, imported by name.
constexpr FunctionEntry kMathLib[] = {
    {"sin", 1, f1(Function1::Sin)},
    {"cos", 1, f1(Function1::Cos)},
    {"tan", 1, f1(Function1::Tan)},
    {"asin", 1, f1(Function1::Asin)},
    {"acos", 1, f1(Function1::Acos)},
    {"atan", 1, f1(Function1::Atan)},
    {"sinh", 1, f1(Function1::Sinh)},
    {"cosh", 1, f1(Function1::Cosh)},
    {"tanh", 1, f1(Function1::Tanh)},
    {"acosh", 1, f1(Function1::Acosh)},
    {"exp", 1, f1(Function1::Exp)},
    {"log", 1, f1(Function1::Log)},
    {"log10", 1, f1(Function1::Log10)},
    {"sqrt", 1, f1(Function1::Sqrt)},
    {"sqr", 1, f1(Function1::Sqr)},
    {"fabs", 1, f1(Function1::Abs)},
    {"floor", 1, f1(Function1::Floor)},
    {"round", 1, f1(Function1::Round)},
    {"rint", 1, f1(Function1::Rint)},
    {"trunc", 1, f1(Function1::Trunc)},
    {"frac", 1, f1(Function1::Frac)},
    {"erf", 1, f1(Function1::Erf)},
    {"lgamma", 1, f1(Function1::Lgamma)},
    {"sign", 1, f1(Function1::Sign), Type::Int},
    {"iabs", 1, f1(Function1::IntAbs), Type::Int, true},
    {"atan2", 2, f2(Function2::Atan2)},
    {"pow", 2, f2(Function2::Pow)},
    {"fmod", 2, f2(Function2::Fmod)},
    {"min", 2, f2(Function2::Min)},
    {"max", 2, f2(Function2::Max)},
    {"iMin", 2, f2(Function2::IntMin), Type::Int, true},
    {"iMax", 2, f2(Function2::IntMax), Type::Int, true},
};

// java.lang.Math's, written Math.name.
constexpr FunctionEntry kJavaMath[] = {
    {"sin", 1, f1(Function1::Sin)},
    {"cos", 1, f1(Function1::Cos)},
    {"tan", 1, f1(Function1::Tan)},
    {"asin", 1, f1(Function1::Asin)},
    {"acos", 1, f1(Function1::Acos)},
    {"atan", 1, f1(Function1::Atan)},
    {"sinh", 1, f1(Function1::Sinh)},
    {"cosh", 1, f1(Function1::Cosh)},
    {"tanh", 1, f1(Function1::Tanh)},
    {"exp", 1, f1(Function1::Exp)},
    {"log", 1, f1(Function1::Log)},
    {"log10", 1, f1(Function1::Log10)},
    {"sqrt", 1, f1(Function1::Sqrt)},
    {"cbrt", 1, f1(Function1::Cbrt)},
    {"floor", 1, f1(Function1::Floor)},
    {"ceil", 1, f1(Function1::Ceil)},
    {"rint", 1, f1(Function1::Rint)},
    {"signum", 1, f1(Function1::Signum)},
    {"expm1", 1, f1(Function1::Expm1)},
    {"log1p", 1, f1(Function1::Log1p)},
    {"toRadians", 1, f1(Function1::ToRadians)},
    {"toDegrees", 1, f1(Function1::ToDegrees)},
    {"abs", 1, f1(Function1::Abs), Type::Double, false, f1(Function1::IntAbs)},
    {"atan2", 2, f2(Function2::Atan2)},
    {"pow", 2, f2(Function2::Pow)},
    {"hypot", 2, f2(Function2::Hypot)},
    {"min", 2, f2(Function2::Min), Type::Double, false, f2(Function2::IntMin)},
    {"max", 2, f2(Function2::Max), Type::Double, false, f2(Function2::IntMax)},
};

// A name the formula may read as a constant; in the table below only TRUE and FALSE are ints.
struct NamedConstant {
    std::string_view name;
    double value;
    Type type = Type::Double;
};

constexpr double kPi = std::numbers::pi;

// MathLib's constants, imported by name.
constexpr NamedConstant kMathLibConstants[] = {
    {"M_PI", kPi},
    {"M_PI_2", kPi * 0.5},
    {"M_PI_4", kPi * 0.25},
    {"M_1_PI", 1.0 / kPi},
    {"M_2_PI", 2.0 / kPi},
    {"M_2PI", 2.0 * kPi},
    {"M_1_2PI", 1.0 / kPi / 2.0},
    {"M_SQRT2", std::numbers::sqrt2},
    {"M_E", 2.7182818284590452354},
    {"M_LOG2E", 1.4426950408889634074},
    {"C_255", 255.0},
    {"SMALL_EPSILON", 1.0e-300},
    {"EPSILON", 0.00000001},
    {"TRUE", 1, Type::Int},
    {"FALSE", 0, Type::Int},
};

// Keeps the low 32 bits of v as a two's-complement int, as Java's int overflow does: 2147483648
// (2147483647 + 1) becomes -2147483648, and 4294967295 becomes -1.
double wrapInt(std::int64_t v) {
    return double(std::int32_t(std::uint32_t(std::uint64_t(v) & 0xFFFFFFFFu)));
}

// Java's (int) of a double: toward zero, NaN to 0, saturating.
double javaIntOf(double v) {
    // Only NaN is unequal to itself. Clamping before trunc holds out-of-range values at int's
    // limits: 3e10 gives 2147483647, and -2.7 gives -2.
    if (v != v) return 0;
    return std::trunc(std::clamp(v, -2147483648.0, 2147483647.0));
}

// Java's Math.round (floor(v + 1/2), worked out without rounding the sum), a long as a double.
double javaRound(double v) {
    if (v != v) return 0;
    // Values beyond long's range saturate to its ends.
    if (v >= 9223372036854775807.0) return 9223372036854775807.0;
    if (v <= -9223372036854775808.0) return -9223372036854775808.0;
    // Comparing v - f with 0.5 avoids forming v + 0.5: for 0.49999999999999994 that sum rounds to
    // 1.0, but here v - f stays below 0.5 and the result is 0. Halves go up: 2.5 gives 3, and -2.5
    // gives -2.
    const double f = std::floor(v);
    return v - f >= 0.5 ? f + 1 : f;
}

// MathLib.erf: Numerical Recipes' Chebyshev fit.
double mathLibErf(double z) {
    const double t = 1.0 / (1.0 + 0.5 * std::fabs(z));
    const double ans =
        1 -
        t * std::exp(
                -z * z - 1.26551223 +
                t * (1.00002368 +
                     t * (0.37409196 +
                          t * (0.09678418 +
                               t * (-0.18628806 +
                                    t * (0.27886807 +
                                         t * (-1.13520398 +
                                              t * (1.48851587 + t * (-0.82215223 + t * (0.17087277))))))))));
    // The fit is taken at |z| through t and exp(-z·z), and the sign is restored here, as erf is
    // odd.
    return z >= 0 ? ans : -ans;
}

// MathLib.lgamma: Lanczos' series.
double mathLibLgamma(double x) {
    const double tmp = (x - 0.5) * std::log(x + 4.5) - (x + 4.5);
    const double ser = 1.0 + 76.18009173 / (x + 0) - 86.50532033 / (x + 1) + 24.01409822 / (x + 2) -
                       1.231739516 / (x + 3) + 0.00120858003 / (x + 4) - 0.00000536382 / (x + 5);
    return tmp + std::log(ser * std::sqrt(2 * kPi));
}

// Applies a one-argument function to a value. Ints arrive as doubles, so IntAbs goes through int64
// and wraps back: iabs(-2147483648) stays -2147483648, as in Java.
double call1(Function1 f, double v) {
    switch (f) {
    case Function1::Sin:
        return std::sin(v);
    case Function1::Cos:
        return std::cos(v);
    case Function1::Tan:
        return std::tan(v);
    case Function1::Asin:
        return std::asin(v);
    case Function1::Acos:
        return std::acos(v);
    case Function1::Atan:
        return std::atan(v);
    case Function1::Sinh:
        return std::sinh(v);
    case Function1::Cosh:
        return std::cosh(v);
    case Function1::Tanh:
        return std::tanh(v);
    case Function1::Acosh:
        // Any v below 1 gives NaN: the root is of a negative number, or the log's argument is
        // negative.
        return std::log(std::sqrt(std::pow(v, 2.0) - 1.0) + v);
    case Function1::Exp:
        return std::exp(v);
    case Function1::Log:
        return std::log(v);
    case Function1::Log10:
        return std::log10(v);
    case Function1::Sqrt:
        return std::sqrt(v);
    case Function1::Cbrt:
        return std::cbrt(v);
    case Function1::Sqr:
        return v * v;
    case Function1::Abs:
        return std::fabs(v);
    case Function1::IntAbs:
        if (v != v) return v; // an int is NaN only after a division by zero
        return wrapInt(v < 0 ? -std::int64_t(v) : std::int64_t(v));
    case Function1::Floor:
        return std::floor(v);
    case Function1::Ceil:
        return std::ceil(v);
    case Function1::Round:
        return javaRound(v);
    case Function1::Rint:
        // nearbyint follows the current rounding mode; under the default one, halves go to the
        // even neighbour, 2.5 giving 2 and 3.5 giving 4.
        return std::nearbyint(v);
    case Function1::Trunc:
        return std::trunc(v);
    case Function1::Frac:
        // Keeps v's sign: -1.25 gives -0.25.
        return v - std::trunc(v);
    case Function1::Erf:
        return mathLibErf(v);
    case Function1::Lgamma:
        return mathLibLgamma(v);
    case Function1::Sign:
        // Unlike Signum, both zeros and NaN give 0.
        return v > 0 ? 1.0 : v < 0 ? -1.0 : 0.0;
    case Function1::Signum:
        return v > 0 ? 1.0 : v < 0 ? -1.0 : v; // ±0 and NaN as they are
    case Function1::Expm1:
        return std::expm1(v);
    case Function1::Log1p:
        return std::log1p(v);
    case Function1::ToRadians:
        return v * 0.017453292519943295;
    case Function1::ToDegrees:
        return v * 57.29577951308232;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

double call2(Function2 f, double a, double b) {
    switch (f) {
    case Function2::Atan2:
        return std::atan2(a, b);
    case Function2::Pow:
        return std::pow(a, b);
    case Function2::Fmod:
        return std::fmod(a, b);
    case Function2::Min: // Java's: NaN if either is, −0 below +0
        if (a != a || b != b) return std::numeric_limits<double>::quiet_NaN();
        // With two zeros the comparison cannot tell them apart, so the sign bit decides: min(0.0,
        // -0.0) is -0.0.
        if (a == 0 && b == 0) return std::signbit(a) ? a : b;
        return a < b ? a : b;
    case Function2::Max:
        if (a != a || b != b) return std::numeric_limits<double>::quiet_NaN();
        if (a == 0 && b == 0) return std::signbit(a) ? b : a;
        return a > b ? a : b;
    case Function2::IntMin:
        return a < b ? a : b;
    case Function2::IntMax:
        return a > b ? a : b;
    case Function2::Hypot:
        return std::hypot(a, b);
    }
    return std::numeric_limits<double>::quiet_NaN();
}

// '$' and '_' start identifiers, as in Java.
bool isIdentifierStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A recursive-descent reader of the formula into the postfix program, with Java's types.
class Reader {
  public:
    Reader(std::string_view text, std::string_view variable, std::span<const PlotFormula::NamedValue> values)
        : text_(text), variable_(variable), values_(values) {}

    // Reads the whole text into program and returns the first problem met, or an empty string for
    // a good formula. The stack check runs last because maxStack_ is only final once reading ends.
    std::string read(std::vector<Instruction>& program) {
        program_ = &program;
        skipBlanks();
        if (at_ >= text_.size()) return "it holds no value";
        expression();
        // A complete expression followed by more text, such as "1 2", fails at the second value.
        if (problem_.empty() && at_ < text_.size()) fail(unexpectedHere());
        if (problem_.empty() && maxStack_ > kMaxStack) fail("it needs more than 256 values at once");
        return problem_;
    }

  private:
    std::string_view text_, variable_;
    std::span<const PlotFormula::NamedValue> values_;
    std::vector<Instruction>* program_ = nullptr;
    // The reading position in text_; fail moves it to the end, which ends every reading loop.
    std::size_t at_ = 0;
    // depth_ bounds the recursion; stack_ is how many values the instructions emitted so far leave
    // on the stack, and maxStack_ the most they ever held.
    int depth_ = 0, stack_ = 0, maxStack_ = 0;
    std::string problem_;

    // Later calls leave the first problem unchanged.
    void fail(std::string why) {
        if (problem_.empty()) problem_ = std::move(why);
        at_ = text_.size(); // stop reading
    }
    // Positions are shown counted from 1.
    std::string where() const { return " at character " + std::to_string(at_ + 1); }
    std::string unexpectedHere() const {
        if (at_ >= text_.size()) return "it ends where a value is missing";
        const char c = text_[at_];
        std::string quoted = "\"";
        quoted += c;
        quoted += '"';
        quoted += where();
        if (c == '^')
            return quoted + " is not a power in Java (there it is an int's exclusive or): write pow(a, b)";
        if (c == '?' || c == '<' || c == '>' || c == '=' || c == '!' || c == '&' || c == '|')
            return quoted + ": comparisons and conditions are not read";
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126)
            return "a character that is not plain text" + where();
        return "unexpected " + quoted;
    }

    // Appends one instruction unless reading has already failed. stackChange is how many values it
    // adds or removes: +1 for a push, -1 for a binary operator or two-argument call, which folds
    // two values into one, 0 for one that replaces the top.
    void emit(Op op, double value = 0, std::uint8_t function = 0, int stackChange = 0) {
        if (!problem_.empty()) return;
        if (program_->size() >= kMaxProgram) {
            fail("it is too long to compute");
            return;
        }
        program_->push_back({op, function, value});
        stack_ += stackChange;
        maxStack_ = std::max(maxStack_, stack_);
    }

    // Skips whitespace and block comments; a line comment is refused rather than skipped.
    void skipBlanks() {
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f') {
                ++at_;
            } else if (c == '/' && at_ + 1 < text_.size() && text_[at_ + 1] == '*') {
                const std::size_t end = text_.find("*/", at_ + 2);
                if (end == std::string_view::npos) {
                    fail("a comment" + where() + " is not closed");
                    return;
                }
                at_ = end + 2;
            } else if (c == '/' && at_ + 1 < text_.size() && text_[at_ + 1] == '/') {
                fail("a line comment" + where() + " would hide the end of JWildfire's statement");
                return;
            } else {
                return;
            }
        }
    }

    // Consumes c only if it is the next non-blank character, along with the blanks after it.
    bool take(char c) {
        skipBlanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            skipBlanks();
            return true;
        }
        return false;
    }

    // Reads letters, digits, '_' and '$'; with no such character at at_ the view is empty.
    std::string_view identifier() {
        const std::size_t start = at_;
        while (at_ < text_.size() && (isIdentifierStart(text_[at_]) || isDigit(text_[at_])))
            ++at_;
        return text_.substr(start, at_ - start);
    }

    // The operands of a binary operator: both ints, or the int one widened (which changes nothing here).
    static Type promote(Type a, Type b) {
        return a == Type::Int && b == Type::Int ? Type::Int : Type::Double;
    }

    // Reads sums and differences left to right: "1 - 2 + 3" emits push 1, push 2, IntSubtract,
    // push 3, IntAdd. Each parenthesis costs two levels of depth, this one and unary's.
    Type expression() {
        if (++depth_ > PlotFormula::kMaxDepth) {
            fail("it nests deeper than " + std::to_string(PlotFormula::kMaxDepth) + " levels");
            return Type::Double;
        }
        Type left = product();
        for (;;) {
            skipBlanks();
            if (!problem_.empty() || at_ >= text_.size()) break;
            const char c = text_[at_];
            if (c != '+' && c != '-') break;
            ++at_;
            const Type right = product();
            // An int with a double gives a double operation: 1 + 2.0 emits Add, while 1 + 2 emits
            // IntAdd.
            const Type t = promote(left, right);
            if (t == Type::Int)
                emit(c == '+' ? Op::IntAdd : Op::IntSubtract, 0, 0, -1);
            else
                emit(c == '+' ? Op::Add : Op::Subtract, 0, 0, -1);
            left = t;
        }
        --depth_;
        return left;
    }

    // Works as expression does for *, / and %, which bind tighter because each operand is read by
    // unary.
    Type product() {
        Type left = unary();
        for (;;) {
            skipBlanks();
            if (!problem_.empty() || at_ >= text_.size()) break;
            const char c = text_[at_];
            if (c != '*' && c != '/' && c != '%') break;
            if (c == '/' && at_ + 1 < text_.size() && (text_[at_ + 1] == '*' || text_[at_ + 1] == '/')) break;
            ++at_;
            const Type right = unary();
            const Type t = promote(left, right);
            if (t == Type::Int)
                emit(c == '*' ? Op::IntMultiply : c == '/' ? Op::IntDivide : Op::IntRemainder, 0, 0, -1);
            else
                emit(c == '*' ? Op::Multiply : c == '/' ? Op::Divide : Op::Remainder, 0, 0, -1);
            left = t;
        }
        return left;
    }

    // Signs and casts apply to the unary that follows, so "-x * 2" negates x alone and "(int) x *
    // 2" casts x alone.
    Type unary() {
        skipBlanks();
        if (!problem_.empty()) return Type::Double;
        if (++depth_ > PlotFormula::kMaxDepth) {
            fail("it nests deeper than " + std::to_string(PlotFormula::kMaxDepth) + " levels");
            return Type::Double;
        }
        Type t;
        if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) {
            const bool minus = text_[at_] == '-';
            ++at_;
            skipBlanks();
            // Testing the character after the ten digits keeps -21474836480 and -2147483648.5 on
            // the ordinary path, where the first is refused as too large.
            if (minus && at_ < text_.size() && isDigit(text_[at_]) && text_.substr(at_, 10) == "2147483648" &&
                (at_ + 10 >= text_.size() || !(isDigit(text_[at_ + 10]) || text_[at_ + 10] == '.'))) {
                at_ += 10; // Java's one literal allowed only after a minus
                emit(Op::Push, -2147483648.0, 0, 1);
                t = Type::Int;
            } else {
                t = unary();
                // A plus emits nothing. A minus on an int uses IntNegate, so -(-2147483648) wraps
                // back to -2147483648.
                if (minus) emit(t == Type::Int ? Op::IntNegate : Op::Negate);
            }
        } else if (const std::optional<Type> cast = castAhead()) {
            const Type operand = unary();
            // A double cast to int is truncated at run time; any other cast emits nothing, as ints
            // already travel as doubles.
            if (*cast == Type::Int && operand == Type::Double) emit(Op::ToInt);
            t = *cast;
        } else {
            t = primary();
        }
        --depth_;
        return t;
    }

    // A cast "(int)" or "(double)" at the reader's place, read; nothing (and nothing read) otherwise.
    std::optional<Type> castAhead() {
        if (at_ >= text_.size() || text_[at_] != '(') return std::nullopt;
        const std::size_t start = at_;
        ++at_;
        skipBlanks();
        const std::string_view name = identifier();
        skipBlanks();
        if ((name == "int" || name == "double") && at_ < text_.size() && text_[at_] == ')') {
            ++at_;
            return name == "int" ? Type::Int : Type::Double;
        }
        // Anything but a cast rewinds to the '(' so primary reads a parenthesized expression;
        // "(x)" and "(intValue)" take this path.
        at_ = start;
        problem_.clear();
        return std::nullopt;
    }

    // Reads a parenthesized expression, a number or a name.
    Type primary() {
        if (at_ >= text_.size()) {
            fail("it ends where a value is missing");
            return Type::Double;
        }
        const char c = text_[at_];
        if (c == '(') {
            ++at_;
            const Type t = expression();
            if (!take(')')) fail(at_ >= text_.size() ? "a \")\" is missing at its end" : unexpectedHere());
            return t;
        }
        // A leading '.' makes a number only when a digit follows, as in ".5".
        if (isDigit(c) || (c == '.' && at_ + 1 < text_.size() && isDigit(text_[at_ + 1]))) return number();
        if (isIdentifierStart(c)) return name();
        fail(unexpectedHere());
        return Type::Double;
    }

    // A '.', an exponent or a d suffix makes a double; a plain digit run is an int. Float, long,
    // hexadecimal and underscored literals are refused.
    Type number() {
        const std::size_t start = at_;
        while (at_ < text_.size() && isDigit(text_[at_]))
            ++at_;
        bool isDouble = false;
        if (at_ < text_.size() && text_[at_] == '.') {
            isDouble = true;
            ++at_;
            while (at_ < text_.size() && isDigit(text_[at_]))
                ++at_;
        }
        if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
            isDouble = true;
            ++at_;
            if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
            if (at_ >= text_.size() || !isDigit(text_[at_])) {
                fail("the number at character " + std::to_string(start + 1) + " has no exponent");
                return Type::Double;
            }
            while (at_ < text_.size() && isDigit(text_[at_]))
                ++at_;
        }
        // digits stops before a d suffix, which from_chars would not accept.
        const std::string_view digits = text_.substr(start, at_ - start);
        if (at_ < text_.size()) {
            const char s = text_[at_];
            if (s == 'd' || s == 'D') {
                isDouble = true;
                ++at_;
            } else if (s == 'f' || s == 'F' || s == 'l' || s == 'L' || s == 'x' || s == 'X' || s == '_') {
                fail("the number at character " + std::to_string(start + 1) +
                     " is written in a form that is not read (floats, longs, hexadecimal)");
                return Type::Double;
            }
        }
        if (isDouble) {
            double v = 0;
            const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
            // A literal that overflows, such as 1e400, is refused along with malformed ones.
            if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(v)) {
                fail("the number \"" + std::string(digits) + "\" is not one Java reads");
                return Type::Double;
            }
            emit(Op::Push, v, 0, 1);
            return Type::Double;
        }
        // A whole number: an int, octal after a leading 0.
        const bool octal = digits.size() > 1 && digits[0] == '0';
        std::uint64_t v = 0;
        for (const char d : digits) {
            // "08" fails here; "017" reads as 15.
            if (octal && d > '7') {
                fail("the number \"" + std::string(digits) +
                     "\" starts with 0, which makes it octal, but holds a " + std::string(1, d));
                return Type::Int;
            }
            v = v * (octal ? 8 : 10) + std::uint64_t(d - '0');
            // Stopping once past the largest allowed value keeps v from overflowing on long digit
            // strings; v stays above the limit, so the check below still fails.
            if (v > 4294967295ull) break;
        }
        // Decimal ints stop at 2147483647, while octal may reach 4294967295 and wraps:
        // 037777777777 pushes -1.
        if ((!octal && v > 2147483647ull) || (octal && v > 4294967295ull)) {
            fail("the number \"" + std::string(digits) + "\" is too large for an int");
            return Type::Int;
        }
        emit(Op::Push, wrapInt(std::int64_t(v)), 0, 1);
        return Type::Int;
    }

    // Resolves a name in this order: Math.PI, Math.E and Math.name calls; then a MathLib call for
    // any name followed by '('; then the variable; then the caller's named values; then MathLib's
    // constants. An earlier match hides a later one of the same name.
    Type name() {
        const std::size_t start = at_;
        const std::string_view id = identifier();
        skipBlanks();
        if (id == "Math" && at_ < text_.size() && text_[at_] == '.') {
            ++at_;
            skipBlanks();
            const std::string_view member = identifier();
            if (member == "PI") {
                emit(Op::Push, kPi, 0, 1);
                return Type::Double;
            }
            if (member == "E") {
                emit(Op::Push, std::numbers::e, 0, 1);
                return Type::Double;
            }
            // Any other member must be a call in kJavaMath; call reports one that is not there.
            return call("Math." + std::string(member), member, kJavaMath, start);
        }
        skipBlanks();
        if (at_ < text_.size() && text_[at_] == '(') return call(std::string(id), id, kMathLib, start);
        if (id == variable_) {
            emit(Op::Variable, 0, 0, 1);
            return Type::Double;
        }
        for (const PlotFormula::NamedValue& v : values_)
            if (v.name == id) {
                // Named values are doubles even when whole.
                emit(Op::Push, v.value, 0, 1);
                return Type::Double;
            }
        for (const NamedConstant& c : kMathLibConstants)
            if (c.name == id) {
                emit(Op::Push, c.value, 0, 1);
                return c.type;
            }
        fail("it names \"" + std::string(id) + "\"" + " (character " + std::to_string(start + 1) +
             "), which is not a value a plot's formula can read");
        return Type::Double;
    }

    // Reads a call's arguments, which emit their own instructions, then emits one call
    // instruction. The int variant is chosen when there is one and every argument is an int:
    // Math.abs(-3) calls IntAbs and is an int, Math.abs(-3.0) calls Abs, and MathLib's min stays
    // double.
    template <std::size_t N>
    Type call(const std::string& shown, std::string_view id, const FunctionEntry (&table)[N],
              std::size_t start) {
        skipBlanks();
        const FunctionEntry* entry = nullptr;
        for (const FunctionEntry& e : table)
            if (e.name == id) entry = &e;
        if (!entry || at_ >= text_.size() || text_[at_] != '(') {
            fail("it names \"" + shown + "\" (character " + std::to_string(start + 1) +
                 "), which is not a function a plot's formula can call");
            return Type::Double;
        }
        ++at_;
        std::array<Type, 2> types{};
        int count = 0;
        skipBlanks();
        // An empty list gives count 0, which fails only at the arity check.
        if (!take(')')) {
            for (;;) {
                const Type t = expression();
                if (!problem_.empty()) return Type::Double;
                // Only two types are kept, as every function in both tables takes one or two; a
                // longer list is refused by the arity check.
                if (count < 2) types[std::size_t(count)] = t;
                ++count;
                if (take(')')) break;
                if (!take(',')) {
                    fail(at_ >= text_.size() ? "a \")\" is missing at its end" : unexpectedHere());
                    return Type::Double;
                }
            }
        }
        if (count != entry->arity) {
            fail("\"" + shown + "\" takes " + std::to_string(entry->arity) +
                 (entry->arity == 1 ? " value" : " values") + ", not " + std::to_string(count));
            return Type::Double;
        }
        const bool allInts =
            std::all_of(types.begin(), types.begin() + count, [](Type t) { return t == Type::Int; });
        // iabs(2.5) fails here; iabs((int) 2.5) is accepted.
        if (entry->intOnly && !allInts) {
            fail("\"" + shown + "\" takes ints, and a double cannot be made one without a cast");
            return Type::Int;
        }
        std::uint8_t id8 = entry->id;
        Type result = entry->result;
        if (entry->intVariant >= 0 && allInts) {
            id8 = std::uint8_t(entry->intVariant);
            result = Type::Int;
        }
        // A one-argument call replaces the top value; a two-argument call folds two into one.
        emit(entry->arity == 1 ? Op::Call1 : Op::Call2, 0, id8, entry->arity == 1 ? 0 : -1);
        return result;
    }
};

} // namespace

// Whenever problem_ is set the program is empty, so evaluate gives NaN.
PlotFormula PlotFormula::parse(std::string_view text, std::string_view variable,
                               std::span<const NamedValue> values) {
    PlotFormula f;
    if (text.size() > kMaxLength) {
        f.problem_ = "it is longer than " + std::to_string(kMaxLength) + " characters";
        return f;
    }
    for (const NamedValue& v : values)
        if (!std::isfinite(v.value)) {
            // JWildfire writes the value into its Java source, where NaN and Infinity name nothing.
            f.problem_ = "its " + std::string(v.name) + " is not a finite number";
            return f;
        }
    Reader reader(text, variable, values);
    f.problem_ = reader.read(f.program_);
    // A partial program is dropped, so a failed formula never evaluates to a number.
    if (!f.problem_.empty()) f.program_.clear();
    return f;
}

// top counts the values held, so the top one is stack[top - 1].
double PlotFormula::evaluate(double variable) const {
    if (program_.empty()) return std::numeric_limits<double>::quiet_NaN();
    std::array<double, kMaxStack + 1> stack;
    std::size_t top = 0; // the number of values on the stack
    for (const Instruction& in : program_) {
        switch (in.op) {
        case Op::Push:
            stack[top++] = in.value;
            break;
        case Op::Variable:
            stack[top++] = variable;
            break;
        case Op::Negate:
            stack[top - 1] = -stack[top - 1];
            break;
        case Op::IntNegate: // an int is NaN only after a division by zero
            if (stack[top - 1] == stack[top - 1]) stack[top - 1] = wrapInt(-std::int64_t(stack[top - 1]));
            break;
        case Op::ToInt:
            stack[top - 1] = javaIntOf(stack[top - 1]);
            break;
        case Op::Call1:
            stack[top - 1] = call1(Function1(in.function), stack[top - 1]);
            break;
        case Op::Call2:
            // The second argument is the top value and the first the one below it, in the order
            // the reader emitted them.
            --top;
            stack[top - 1] = call2(Function2(in.function), stack[top - 1], stack[top]);
            break;
        default: {
            --top;
            // a was pushed first, so 7 - 2 computes a - b = 5.
            const double a = stack[top - 1], b = stack[top];
            double r = std::numeric_limits<double>::quiet_NaN();
            const bool ints = a == a && b == b; // an int is NaN only after a division by zero
            switch (in.op) {
            case Op::Add:
                r = a + b;
                break;
            case Op::Subtract:
                r = a - b;
                break;
            case Op::Multiply:
                r = a * b;
                break;
            case Op::Divide:
                r = a / b;
                break;
            case Op::Remainder:
                // fmod keeps the dividend's sign, as Java's % on doubles does: -7.5 % 2 gives
                // -1.5.
                r = std::fmod(a, b);
                break;
            case Op::IntAdd:
                // Both operands are 32-bit ints, so even their product fits int64 before wrapInt
                // narrows it.
                if (ints) r = wrapInt(std::int64_t(a) + std::int64_t(b));
                break;
            case Op::IntSubtract:
                if (ints) r = wrapInt(std::int64_t(a) - std::int64_t(b));
                break;
            case Op::IntMultiply:
                if (ints) r = wrapInt(std::int64_t(a) * std::int64_t(b));
                break;
            case Op::IntDivide: // Java throws for a zero divisor
                // int64 division truncates toward zero, as Java's does: -7 / 2 gives -3. A zero
                // divisor leaves NaN, which later int operations pass on.
                if (ints && b != 0) r = wrapInt(std::int64_t(a) / std::int64_t(b));
                break;
            case Op::IntRemainder:
                if (ints && b != 0) r = wrapInt(std::int64_t(a) % std::int64_t(b));
                break;
            default:
                break;
            }
            stack[top - 1] = r;
        }
        }
    }
    // Anything but exactly one value left gives NaN.
    return top == 1 ? stack[0] : std::numeric_limits<double>::quiet_NaN();
}

} // namespace qm::flame
