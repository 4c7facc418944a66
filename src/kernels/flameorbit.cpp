#include "kernels/flameorbit.h"

#include "kernels/flamekernels.h"
#include "kernels/renderpath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qm::batch {

int flameGroupUnits(int pathIndex) {
    switch (RenderPath(pathIndex)) {
    case RenderPath::Avx2:
        return kFlameGroupAvx2;
    case RenderPath::Avx512:
        return kFlameGroupAvx512;
    default:
        return kFlameGroupScalar;
    }
}

void runFlameGroups(int pathIndex, const FlameTable& table, const FlameCells& cells, std::uint64_t first,
                    std::uint64_t last) {
    switch (RenderPath(pathIndex)) {
    case RenderPath::Avx2:
        return flameGroupsAvx2(table, cells, first, last);
    case RenderPath::Avx512:
        return flameGroupsAvx512(table, cells, first, last);
    default:
        return flameGroupsScalar(table, cells, first, last);
    }
}

void evaluateVectorVariation(int pathIndex, VectorVariation kind, double weight, const double* params,
                             const double* pre, const double* x, const double* y, int n, std::uint64_t seed,
                             double* outX, double* outY) {
    double p[kFlameMaxParams];
    prepareVectorParams(kind, params, pre, p);
    switch (RenderPath(pathIndex)) {
    case RenderPath::Avx2:
        return evaluateVectorAvx2(kind, weight, p, x, y, n, seed, outX, outY);
    case RenderPath::Avx512:
        return evaluateVectorAvx512(kind, weight, p, x, y, n, seed, outX, outY);
    default:
        return evaluateVectorScalar(kind, weight, p, x, y, n, seed, outX, outY);
    }
}

bool vectorFormReadsRadius(VectorVariation kind) {
    using V = VectorVariation;
    switch (kind) {
    case V::Linear:
    case V::Sinusoidal:
    case V::Spherical:
    case V::Swirl:
    case V::Bubble:
    case V::Cylinder:
    case V::Bent:
        return false;
    default:
        return true;
    }
}

void prepareVectorParams(VectorVariation kind, const double* params, const double* pre, double* out) {
    constexpr double kEps = 1e-10, kPi = std::numbers::pi;
    using V = VectorVariation;
    std::copy(params, params + kFlameMaxParams, out);
    const double* p = params;
    const double c = pre[2], f = pre[5];
    // The wedges' narrowing of each sector.
    const auto compression = [&](double angle, double count) { return 1.0 - angle * count / kPi * 0.5; };
    switch (kind) {
    case V::Julian:
    case V::Juliascope: // power, dist, the radius's exponent, |power|
        out[2] = p[1] / p[0] / 2.0, out[3] = std::fabs(p[0]);
        break;
    case V::RadialBlur: // spin, zoom
        out[0] = std::sin(p[0] * kPi / 2.0), out[1] = std::cos(p[0] * kPi / 2.0);
        break;
    case V::Waves: // amplitudes b, e; frequencies 1 / (c² + ε), 1 / (f² + ε)
        out[0] = pre[1], out[1] = pre[4], out[2] = 1.0 / (c * c + kEps), out[3] = 1.0 / (f * f + kEps);
        break;
    case V::Popcorn: // amplitudes c, f
        out[0] = c, out[1] = f;
        break;
    case V::Rings: // the ring width c² + ε
        out[0] = c * c + kEps;
        break;
    case V::Fan: // blade width, half of it, offset f
        out[0] = kPi * (c * c + kEps), out[1] = 0.5 * out[0], out[2] = f;
        break;
    case V::Fan2: // blade width, half of it, offset
        out[0] = kPi * (p[0] * p[0] + kEps), out[1] = 0.5 * out[0], out[2] = p[1];
        break;
    case V::SuperShape: // rnd, m / 4, n2, n3, holes, −1 / n1, 1 − rnd
        out[0] = p[0], out[1] = p[1] / 4.0, out[2] = p[3], out[3] = p[4], out[4] = p[5];
        out[5] = -1.0 / p[2], out[6] = 1.0 - p[0];
        break;
    case V::Perspective: // sin of the angle, dist, cos of the angle
        out[0] = std::sin(p[0] * kPi / 2.0), out[1] = p[1], out[2] = std::cos(p[0] * kPi / 2.0);
        break;
    case V::Ngon: // the radius's exponent, sector, half a sector, corners, circle
        out[0] = p[1] / 2.0, out[1] = 2.0 * kPi / p[0], out[2] = out[1] / 2.0, out[3] = p[3], out[4] = p[2];
        break;
    case V::Blob: // low, high − low, waves
        out[1] = p[1] - p[0];
        break;
    case V::Disc2: { // rot · π, sin add, cos add
        const double twist = p[1];
        double sinAdd = std::sin(twist), cosAdd = std::cos(twist) - 1.0;
        if (twist > 2.0 * kPi) {
            const double k = 1.0 + twist - 2.0 * kPi;
            sinAdd *= k, cosAdd *= k;
        }
        if (twist < -2.0 * kPi) {
            const double k = 1.0 + twist + 2.0 * kPi;
            sinAdd *= k, cosAdd *= k;
        }
        out[0] = p[0] * kPi, out[1] = sinAdd, out[2] = cosAdd;
        break;
    }
    case V::Curve: // amplitudes, squared lengths
        out[2] = std::max(p[2] * p[2], 1e-20), out[3] = std::max(p[3] * p[3], 1e-20);
        break;
    case V::Escher: // vc, vd
        out[0] = 0.5 * (1.0 + std::cos(p[0])), out[1] = 0.5 * std::sin(p[0]);
        break;
    case V::Oscilloscope: // separation, 2π · frequency, amplitude, damping
        out[1] = 2.0 * kPi * p[1];
        break;
    case V::Cell: // size, 1 / size
        out[1] = 1.0 / p[0];
        break;
    case V::WedgeJulia: // angle, count, power, the radius's exponent, |power|, compression
        out[3] = p[3] / p[2] / 2.0, out[4] = std::fabs(p[2]), out[5] = compression(p[0], p[1]);
        break;
    case V::Wedge: // angle, hole, count, swirl, compression
        out[4] = compression(p[0], p[2]);
        break;
    case V::WedgeSph: // angle, count, hole, swirl, compression
        out[4] = compression(p[0], p[1]);
        break;
    case V::Cpow: // 2π / power, re / power, im / power, power
        out[0] = 2.0 * kPi / p[2], out[1] = p[0] / p[2], out[2] = p[1] / p[2], out[3] = p[2];
        break;
    case V::Julia3D: { // whole power, the radius's exponent, |power|
        const double power = std::trunc(p[0]);
        out[0] = power, out[1] = (1.0 / power - 1.0) * 0.5, out[2] = std::fabs(power);
        break;
    }
    case V::Julian2: // whole power, dist, the point's own affine map
        out[0] = std::trunc(p[0]);
        break;
    case V::Juliaq: { // whole power, whole divisor, |power|, the radius's exponent
        const double power = std::trunc(p[0]), divisor = std::trunc(p[1]);
        out[0] = power, out[1] = divisor, out[2] = std::fabs(power), out[3] = 0.5 * divisor / power;
        break;
    }
    case V::Curl3D: // cx, cy, cx² + cy² + cz²
        out[2] = p[0] * p[0] + p[1] * p[1] + p[2] * p[2];
        break;
    default:
        break;
    }
}

} // namespace qm::batch
