#pragma once
// The formula of JWildfire's plots of a function (polarplot2d_wf, yplot2d_wf): text that JWildfire compiles
// as the Java statement `return <formula>;` in a method of one double argument (t or x), with the locals
// pi and param_a ... param_f and MathLib's functions and constants imported. Quillmere reads the part of
// Java such formulas use, with Java's meaning:
//
// - numbers: whole ones are Java ints (32 bits, wrapping; a leading 0 makes one octal), the others
//   doubles ("1.5", ".5", "2e-3", "2d"); int with int gives an int (7/2 is 3), any double a double;
// - the variable, the named values the caller gives (pi, param_a ...), MathLib's constants (M_PI, M_2PI,
//   M_E, EPSILON ...) and Math.PI, Math.E;
// - + - * / %, unary + and -, parentheses, the casts (int) and (double), /* comments */;
// - MathLib's functions (sin cos tan asin acos atan atan2 sinh cosh tanh acosh exp log log10 sqrt sqr
//   pow fabs floor round rint trunc frac fmod min max erf lgamma, and the int ones iabs iMin iMax sign)
//   and java.lang.Math's (Math.sin ... Math.abs, Math.min, Math.max with their int overloads, Math.cbrt,
//   Math.ceil, Math.hypot, Math.signum, Math.expm1, Math.log1p, Math.toRadians, Math.toDegrees).
//
// Anything else Java would refuse or that such formulas never use (^, which is not a power in Java,
// comparisons, ?:, floats, longs, other names) makes the formula bad, with a sentence saying why. A
// formula is parsed once into a small program that evaluates without allocating; an int division by
// zero, where Java throws, gives NaN.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qm::flame {

class PlotFormula {
  public:
    struct NamedValue {
        std::string_view name;
        double value;
    };

    // Parses `text` whose one variable is named `variable`, with `values` the named doubles it may read.
    static PlotFormula parse(std::string_view text, std::string_view variable,
                             std::span<const NamedValue> values);

    // Whether the text was a formula; if not, why (a sentence).
    bool ok() const { return problem_.empty(); }
    const std::string& problem() const { return problem_; }

    // The formula's value at `variable`; NaN for a bad formula.
    double evaluate(double variable) const;

    // The longest formula read, in characters, and the deepest nesting of its parts.
    static constexpr std::size_t kMaxLength = 10000;
    static constexpr int kMaxDepth = 100;

    enum class Op : std::uint8_t;
    struct Instruction {
        Op op;
        std::uint8_t function = 0;
        double value = 0;
    };

  private:
    std::vector<Instruction> program_;
    std::string problem_;
};

} // namespace qm::flame
