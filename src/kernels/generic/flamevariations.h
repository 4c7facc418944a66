// The vector forms of a flame's variations, written once for every instruction set (see flamestep.h for
// the primitives the including file provides). No include guard: flamestep.h includes it inside the
// kernel's namespace, after its lane helpers (pick, vabs, signedUnit, ...).

// What a variation sees: the point after the pre-transform, its radius, the lanes' weights and
// parameters, and the lanes' generators for its random numbers. The point's two angles are computed
// once for all the terms that read them.
struct VectorArgs {
    // The caller supplies r2 and r; nothing here derives them from x and y. The forms read r2 as
    // the squared radius and r as the radius, so for example Spherical divides by r2 and Polar
    // subtracts 1 from r.
    F64 x, y, r2, r;
    F64 w;
    // The lanes' prepared parameters. Each p[i] holds one value per lane, and a form reads p[0] up
    // to p[vectorParams(kind) − 1], so that count and the reads below have to agree.
    const F64* p;
    // The lanes' generator states. Each draw advances them, so the order of draws inside a form
    // fixes which random numbers each term gets.
    U64 (*s)[4];
    // The cache is mutable so that theta() and phi() can fill it through a const reference. Both
    // start as copies of x only so they hold a value. They are read only after the matching flag
    // is set.
    mutable F64 thetaLanes, phiLanes; // valid once known
    mutable bool thetaKnown = false, phiKnown = false;
    // Both flags start false, so the first call to theta() or phi() computes the angle and later
    // calls return the cached lanes.
    QM_KERNEL VectorArgs(F64 x, F64 y, F64 r2, F64 r, F64 w, const F64* p, U64 (*s)[4])
        : x(x), y(y), r2(r2), r(r), w(w), p(p), s(s), thetaLanes(x), phiLanes(x) {}
    // Each call takes the next number from every lane's generator and maps it with unit, so two
    // calls give two different values.
    QM_KERNEL F64 draw() const { return unit(next(*s)); }
    // This sums four draws and subtracts 2. If unit yields values in [0, 1), the result lies in
    // [−2, 2) and peaks at 0. It uses four draws per call.
    QM_KERNEL F64 bell() const { return draw() + draw() + draw() + draw() - splat(2.0); }
    // θ = atan2(x, y), from the y axis, and φ = atan2(y, x), from the x axis.
    QM_KERNEL F64 theta() const {
        // The comma expression stores the angle and sets the flag together. Note that x comes
        // first here, so θ is measured from the y axis, the reverse of phi().
        if (!thetaKnown) thetaLanes = vatan2(x, y), thetaKnown = true;
        return thetaLanes;
    }
    QM_KERNEL F64 phi() const {
        // φ is the usual polar angle, with atan2(y, x) in (−π, π].
        if (!phiKnown) phiLanes = vatan2(y, x), phiKnown = true;
        return phiLanes;
    }
};

// How many prepared parameters each vector form reads (see prepareVectorParams).
constexpr int vectorParams(VectorVariation kind) {
    using V = VectorVariation;
    // Each count is the highest p index the matching case in evalVector reads, plus one. For
    // example, Ngon reads p[0] to p[4], giving 5.
    switch (kind) {
    case V::Rings:
    case V::Bipolar:
    case V::Rings2:
    case V::Flux:
        // Each of these reads only p[0]: Rings' c² + ε, Bipolar's shift, Rings2's raw value
        // (squared in the form) and Flux's spread.
        return 1;
    case V::Splits:
    case V::RadialBlur:
    case V::Curl:
    case V::Popcorn:
    case V::Rectangles:
    case V::Flower:
    case V::Escher:
    case V::Parabola:
    case V::Whorl:
    case V::Cell:
    case V::Bent2:
    case V::Conic:
    case V::Modulus:
    case V::Stripes:
    case V::Split:
        return 2;
    case V::Fan:
    case V::Fan2:
    case V::Perspective:
    case V::Blob:
    case V::Pie:
    case V::Disc2:
    case V::Popcorn2:
    case V::Julia3D:
    case V::Curl3D:
        return 3;
    case V::Julian:
    case V::Juliascope:
    case V::Waves2:
    case V::Pdj:
    case V::Waves:
    case V::Auger:
    case V::Curve:
    case V::Oscilloscope:
    case V::Cpow:
    case V::Separation:
    case V::Juliaq:
        return 4;
    case V::Ngon:
    case V::Lazysusan:
    case V::Wedge:
    case V::WedgeSph:
        return 5;
    case V::WedgeJulia:
        return 6;
    case V::SuperShape:
        return 7;
    // Mobius reads p[0] to p[7] as four complex coefficients. Julian2 reads its power, dist and
    // six affine terms.
    case V::Mobius:
    case V::Julian2:
        return 8;
    // Every other form, Fallback included, reads no parameter.
    default:
        return 0;
    }
}

// Vector forms of a few arithmetic operations (a division at most), no draws and no angle: cheaper
// to compute for every lane than to skip when no lane has them.
constexpr bool runsUnmasked(VectorVariation kind) {
    using V = VectorVariation;
    switch (kind) {
    case V::Linear:
    case V::Spherical:
    case V::Horseshoe:
    case V::Bubble:
    case V::Eyefish:
    case V::Fisheye:
    case V::Bent:
    case V::Hyperbolic:
        // Each of these eight uses only multiplies, adds, compares and divisions on x, y, r, r2
        // and w in evalVector.
        return true;
    default:
        return false;
    }
}

// This writes the point at the given radius and angle, with x from the cosine and y from the sine.
// Forms that measure their angle from the y axis (Disc, Fan2) swap the two and do not call it.
QM_KERNEL void polarOut(F64 radius, F64 angle, F64& ox, F64& oy) {
    F64 sn, cs;
    vsincos(angle, sn, cs);
    ox = radius * cs, oy = radius * sn;
}

// modulus's wrap of v into [−m, m] (for v beyond m on either side).
QM_KERNEL F64 modulusWrap(F64 v, F64 m) {
    const F64 twice = splat(2.0) * m;
    // Worked example with m = 1: v = 2.5 gives −1 + fmod(3.5, 2) = 0.5, and v = −2.5 gives 1 −
    // fmod(3.5, 2) = −0.5. Values already in [−m, m] are returned unchanged.
    return pick(v > m, -m + vfmod(v + m, twice), pick(v < -m, m - vfmod(m - v, twice), v));
}

// The vector forms: each the scalar formula of the flame library's variation of the same name, lane by
// lane, with the same constants (flam3's EPS = 1e-10) and the same order of operations.
QM_KERNEL void evalVector(VectorVariation kind, const VectorArgs& a, F64& ox, F64& oy) {
    constexpr double kEps = 1e-10, kPi = 3.14159265358979323846;
    const F64 x = a.x, y = a.y, w = a.w;
    // Every case writes both outputs and returns. Only Fallback, and any kind with no case,
    // reaches the zeroing after the switch.
    switch (kind) {
    case VectorVariation::Linear:
        ox = w * x, oy = w * y;
        return;
    case VectorVariation::Sinusoidal:
        ox = w * vsin(x), oy = w * vsin(y);
        return;
    case VectorVariation::Spherical: {
        // The ε keeps the origin finite: there k = w / 1e-10, and the output is still (0, 0)
        // because x and y are 0.
        const F64 k = w / (a.r2 + splat(kEps));
        ox = k * x, oy = k * y;
        return;
    }
    case VectorVariation::Swirl: {
        F64 sn, cs;
        // The squared radius itself serves as the rotation angle, so the turn grows with the
        // square of the distance.
        vsincos(a.r2, sn, cs);
        ox = w * (sn * x - cs * y), oy = w * (cs * x + sn * y);
        return;
    }
    case VectorVariation::Polar:
        // θ lies in [−π, π], so dividing by π keeps ox in [−w, w].
        ox = w * a.theta() / splat(kPi), oy = w * (a.r - splat(1.0));
        return;
    case VectorVariation::Disc: {
        const F64 t = w * a.theta() / splat(kPi);
        F64 sn, cs;
        vsincos(splat(kPi) * a.r, sn, cs);
        ox = t * sn, oy = t * cs;
        return;
    }
    case VectorVariation::Spiral: {
        // The ε goes into the divisor and the sine's argument, but y / a.r and x / a.r use the
        // unshifted radius.
        const F64 r = a.r + splat(kEps), k = w / r;
        F64 sn, cs;
        vsincos(r, sn, cs);
        ox = k * (y / a.r + sn), oy = k * (x / a.r - cs);
        return;
    }
    case VectorVariation::Hyperbolic: {
        const F64 r = a.r + splat(kEps);
        // x is divided by the shifted radius and y multiplied by it. x / r and y / r are the sine
        // and cosine of θ.
        ox = w * (x / a.r) / r, oy = w * (y / a.r) * r;
        return;
    }
    case VectorVariation::Eyefish: {
        // Eyefish and Fisheye share this factor. Fisheye swaps the axes in its output.
        const F64 k = splat(2.0) * w / (a.r + splat(1.0));
        ox = k * x, oy = k * y;
        return;
    }
    case VectorVariation::Bubble: {
        // The factor halves at r2 = 4: k = w / (1 + 1) = w / 2.
        const F64 k = w / (splat(0.25) * a.r2 + splat(1.0));
        ox = k * x, oy = k * y;
        return;
    }
    case VectorVariation::Cylinder:
        ox = w * vsin(x), oy = w * y;
        return;
    case VectorVariation::Julian: {
        const F64 power = a.p[0];
        // p[3] is taken as |power|, as the Juliascope comment lists, and k picks one root branch.
        // For example, p[3] = 3 and a draw of 0.7 give trunc(2.1) = 2, so the angle is (φ + 4π) /
        // power.
        const F64 k = vtrunc(a.draw() * a.p[3]);
        const F64 angle = (a.phi() + splat(2.0 * kPi) * k) / power;
        // The exponent in p[2] applies to the squared radius, so it is half the exponent that
        // would apply to r.
        const F64 m = w * vpow(a.r2, a.p[2]);
        F64 sn, cs;
        vsincos(angle, sn, cs);
        ox = m * cs, oy = m * sn;
        return;
    }
    case VectorVariation::Blur: {
        // The angle's draw comes before the magnitude's. Swapping them would pair each angle with
        // a different random number.
        const F64 angle = splat(2.0 * kPi) * a.draw();
        const F64 m = w * a.draw();
        F64 sn, cs;
        vsincos(angle, sn, cs);
        ox = m * cs, oy = m * sn;
        return;
    }
    case VectorVariation::GaussianBlur: {
        const F64 angle = splat(2.0 * kPi) * a.draw();
        // GaussianBlur draws the angle first and then four numbers for bell(). PreBlur below uses
        // the reverse order, so the two give different points from the same generator.
        const F64 m = w * a.bell();
        F64 sn, cs;
        vsincos(angle, sn, cs);
        ox = m * cs, oy = m * sn;
        return;
    }
    case VectorVariation::RadialBlur: {
        const F64 spin = a.p[0], zoom = a.p[1];
        const F64 g = w * a.bell();
        // m already carries the −1. With spin and zoom both 0, the angle is φ and r·cos φ equals
        // x, so ox = x − x = 0, and likewise for oy.
        const F64 angle = a.phi() + spin * g, m = zoom * g - splat(1.0);
        F64 sn, cs;
        vsincos(angle, sn, cs);
        ox = a.r * cs + m * x, oy = a.r * sn + m * y;
        return;
    }
    case VectorVariation::Bipolar: {
        const F64 t = a.r2 + splat(1.0), x2 = splat(2.0) * x;
        const F64 halfPi = splat(kPi / 2.0), pi = splat(kPi);
        // Half the angle of (r2 − 1, 2y), shifted by p[0] quarter turns. It may leave [−π/2, π/2],
        // and the wrap below brings it back.
        F64 v = splat(0.5) * vatan2(splat(2.0) * y, a.r2 - splat(1.0)) - halfPi * a.p[0];
        // fmod(u, π) for u >= 0, as u − π·trunc(u / π): the wrap into [−π/2, π/2].
        const F64 above = v + halfPi, below = halfPi - v;
        const F64 wrappedAbove = -halfPi + (above - pi * vtrunc(above / pi));
        const F64 wrappedBelow = halfPi - (below - pi * vtrunc(below / pi));
        // Worked example: v = 2 is above π/2, so above = 3.571, trunc(3.571 / π) = 1, and −π/2 +
        // (3.571 − π) = −1.142, which is 2 − π.
        v = pick(v > halfPi, wrappedAbove, pick(v < -halfPi, wrappedBelow, v));
        // At x = 0 the ratio is 1 and ox is 0. The sign of ox follows the sign of x.
        ox = w * splat(0.25 * (2.0 / kPi)) * vlog((t + x2) / (t - x2));
        oy = w * splat(2.0 / kPi) * v;
        return;
    }
    case VectorVariation::Elliptic: {
        const F64 t = a.r2 + splat(1.0), x2 = splat(2.0) * x;
        const F64 xmax = splat(0.5) * (vsqrt(t + x2) + vsqrt(t - x2));
        const F64 ratio = x / xmax;
        const F64 b = splat(1.0) - ratio * ratio, ssx = xmax - splat(1.0);
        // Rounding can push ratio² just past 1 or xmax just below 1. These picks clamp the square
        // roots' arguments to 0 in those cases.
        const F64 rootB = pick(b < splat(0.0), splat(0.0), vsqrt(b));
        const F64 rootSsx = pick(ssx < splat(0.0), splat(0.0), vsqrt(ssx));
        const F64 k = w / splat(kPi / 2.0);
        const F64 v = k * vlog(xmax + rootSsx);
        // The log term is non-negative, so oy takes its sign from y alone, and y = 0 gets the
        // negative branch.
        ox = k * vatan2(ratio, rootB), oy = pick(y > splat(0.0), v, -v);
        return;
    }
    case VectorVariation::Foci: {
        // ex is e^x / 2 and enx is e^−x / 2, so ex + enx is cosh x and ex − enx is sinh x. This is
        // done with one exponential instead of two.
        const F64 ex = splat(0.5) * vexp(x), enx = splat(0.25) / ex;
        F64 sn, cs;
        vsincos(y, sn, cs);
        const F64 t = w / (ex + enx - cs);
        ox = t * (ex - enx), oy = t * sn;
        return;
    }
    case VectorVariation::Splits:
        // Each axis moves away from 0 by its own offset. A coordinate of exactly 0 moves to the
        // positive side.
        ox = w * pick(x >= splat(0.0), x + a.p[0], x - a.p[0]);
        oy = w * pick(y >= splat(0.0), y + a.p[1], y - a.p[1]);
        return;
    case VectorVariation::Waves2:
        ox = w * (x + a.p[0] * vsin(y * a.p[2]));
        oy = w * (y + a.p[1] * vsin(x * a.p[3]));
        return;
    case VectorVariation::Mobius: {
        const F64* p = a.p;
        // This forms U = (p0 + i·p1)z + (p2 + i·p3) and V = (p4 + i·p5)z + (p6 + i·p7) for z = x +
        // iy.
        const F64 reU = p[0] * x - p[1] * y + p[2], imU = p[0] * y + p[1] * x + p[3];
        const F64 reV = p[4] * x - p[5] * y + p[6], imV = p[4] * y + p[5] * x + p[7];
        const F64 k = w / (reV * reV + imV * imV);
        // U / V is computed as U·conj(V) / |V|², where k carries w / |V|².
        ox = k * (reU * reV + imU * imV), oy = k * (imU * reV - reU * imV);
        return;
    }
    case VectorVariation::Horseshoe: {
        const F64 k = w / (a.r + splat(kEps));
        // (x − y)(x + y) is x² − y², written as a product.
        ox = k * (x - y) * (x + y), oy = k * splat(2.0) * x * y;
        return;
    }
    case VectorVariation::Handkerchief: {
        const F64 t = a.theta();
        ox = w * a.r * vsin(t + a.r), oy = w * a.r * vcos(t - a.r);
        return;
    }
    case VectorVariation::Heart: {
        F64 sn, cs;
        vsincos(a.r * a.theta(), sn, cs);
        // The angle is r·θ. oy is negated, so θ = 0 sends the point straight down.
        ox = w * a.r * sn, oy = -w * a.r * cs;
        return;
    }
    case VectorVariation::Diamond: {
        F64 sn, cs;
        vsincos(a.r, sn, cs);
        // Because θ is measured from the y axis, x / r and y / r are sin θ and cos θ, so no angle
        // needs computing.
        ox = w * (x / a.r) * cs, oy = w * (y / a.r) * sn;
        return;
    }
    case VectorVariation::Ex: {
        const F64 t = a.theta();
        const F64 n0 = vsin(t + a.r), n1 = vcos(t - a.r);
        // Both sines are cubed and scaled by r, then summed and differenced.
        const F64 m0 = n0 * n0 * n0 * a.r, m1 = n1 * n1 * n1 * a.r;
        ox = w * (m0 + m1), oy = w * (m0 - m1);
        return;
    }
    case VectorVariation::Julia: {
        F64 angle = splat(0.5) * a.theta();
        // The angle is half of θ, and a draw below 0.5 adds π, choosing between the two square
        // roots.
        angle = pick(a.draw() < splat(0.5), angle + splat(kPi), angle);
        F64 sn, cs;
        vsincos(angle, sn, cs);
        const F64 m = w * vsqrt(a.r);
        ox = m * cs, oy = m * sn;
        return;
    }
    case VectorVariation::Bent:
        // Worked example: (−1, −1) maps to w·(−2, −0.5). Positive coordinates pass through
        // unchanged.
        ox = w * pick(x < splat(0.0), splat(2.0) * x, x), oy = w * pick(y < splat(0.0), y / splat(2.0), y);
        return;
    case VectorVariation::Fisheye: {
        const F64 k = splat(2.0) * w / (a.r + splat(1.0));
        ox = k * y, oy = k * x;
        return;
    }
    case VectorVariation::Exponential: {
        // The magnitude is e^(x − 1), and π·y is the angle.
        const F64 m = w * vexp(x - splat(1.0));
        F64 sn, cs;
        vsincos(splat(kPi) * y, sn, cs);
        ox = m * cs, oy = m * sn;
        return;
    }
    case VectorVariation::Power: {
        // With θ from the y axis, sn is sin θ and y / r is cos θ. The radius is raised to sin θ.
        const F64 sn = x / a.r;
        const F64 m = w * vpow(a.r, sn);
        ox = m * (y / a.r), oy = m * sn;
        return;
    }
    case VectorVariation::Rings2: {
        const F64 k = a.p[0] * a.p[0] + splat(kEps);
        // Worked example: p[0] = 0.5 gives k ≈ 0.25. At r = 1, trunc(1.25 / 0.5) = 2, so m = 1 − 1
        // + 0.75 = 0.75.
        const F64 m = a.r - splat(2.0) * k * vtrunc((a.r + k) / (splat(2.0) * k)) + a.r * (splat(1.0) - k);
        ox = w * (x / a.r) * m, oy = w * (y / a.r) * m;
        return;
    }
    case VectorVariation::Pdj:
        ox = w * (vsin(a.p[0] * y) - vcos(a.p[1] * x));
        oy = w * (vsin(a.p[2] * x) - vcos(a.p[3] * y));
        return;
    case VectorVariation::Curl: {
        const F64 c1 = a.p[0], c2 = a.p[1];
        // (re, im) is 1 + c1·z + c2·z², using z² = (x² − y²) + 2xy·i.
        const F64 re = splat(1.0) + c1 * x + c2 * (x * x - y * y);
        const F64 im = c1 * y + splat(2.0) * c2 * x * y;
        const F64 k = w / (re * re + im * im);
        // z is divided by that polynomial as z·conj(den) / |den|².
        ox = k * (x * re + y * im), oy = k * (y * re - x * im);
        return;
    }
    case VectorVariation::Noise: {
        const F64 angle = splat(2.0 * kPi) * a.draw();
        const F64 m = w * a.draw();
        F64 sn, cs;
        vsincos(angle, sn, cs);
        // Unlike Blur, the input point is scaled axis by axis rather than replaced.
        ox = x * m * cs, oy = y * m * sn;
        return;
    }
    case VectorVariation::PreBlur: {
        const F64 g = w * a.bell();
        const F64 angle = splat(2.0 * kPi) * a.draw();
        F64 sn, cs;
        vsincos(angle, sn, cs);
        // This adds the offset to the unscaled point instead of weighting the point, so the result
        // stays next to (x, y).
        ox = x + g * cs, oy = y + g * sn;
        return;
    }
    case VectorVariation::PreGaussianBlur: {
        const F64 angle = splat(2.0 * kPi) * a.draw();
        const F64 g = w * a.bell();
        F64 sn, cs;
        vsincos(angle, sn, cs);
        ox = x + g * cs, oy = y + g * sn;
        return;
    }
    case VectorVariation::Waves: { // b, e, 1 / (c² + ε), 1 / (f² + ε)
        const F64* p = a.p;
        // This has Waves2's shape, but p[2] and p[3] already hold the reciprocals, so the
        // frequencies multiply.
        ox = w * (x + p[0] * vsin(y * p[2]));
        oy = w * (y + p[1] * vsin(x * p[3]));
        return;
    }
    case VectorVariation::Popcorn: // c, f
        ox = w * (x + a.p[0] * vsin(vtan(splat(3.0) * y)));
        oy = w * (y + a.p[1] * vsin(vtan(splat(3.0) * x)));
        return;
    case VectorVariation::Rings: { // c² + ε
        const F64 k = a.p[0];
        // Worked example: k = 0.25 and r = 1 give fmod(1.25, 0.5) − 0.25 + 0.75 = 0.75. The output
        // uses y / r and x / r, which are cos θ and sin θ for θ taken from the y axis.
        const F64 m = w * (vfmod(a.r + k, splat(2.0) * k) - k + a.r * (splat(1.0) - k));
        ox = m * (y / a.r), oy = m * (x / a.r);
        return;
    }
    case VectorVariation::Fan: { // width, half, offset f
        const F64 width = a.p[0], half = a.p[1];
        F64 t = a.theta();
        // The angle moves by half a width, backward when its offset position within the width
        // passes half. For example, width 1 and a remainder of 0.7 subtract 0.5.
        t += pick(vfmod(t + a.p[2], width) > half, -half, half);
        polarOut(w * a.r, t, ox, oy);
        return;
    }
    case VectorVariation::Fan2: { // width, half, offset
        const F64 width = a.p[0], half = a.p[1], offset = a.p[2];
        F64 angle = a.theta();
        // This is fmod written out as a − w·trunc(a / w). The output then puts sin on x and cos on
        // y, to match θ from the y axis.
        const F64 t = angle + offset - width * vtrunc((angle + offset) / width);
        angle += pick(t > half, -half, half);
        const F64 m = w * a.r;
        F64 sn, cs;
        vsincos(angle, sn, cs);
        ox = m * sn, oy = m * cs;
        return;
    }
    case VectorVariation::Rectangles: { // size x, size y; a size of 0 leaves its axis alone
        const F64 sx = a.p[0], sy = a.p[1], zero = splat(0.0), one = splat(1.0), two = splat(2.0);
        // Worked example: sx = 1 and x = 0.3 give fx = (0 + 1)·1 − 0.3 = 0.7. When sx is 0 this is
        // still computed, but the pick below discards it on those lanes.
        const F64 fx = (two * vfloor(x / sx) + one) * sx - x, fy = (two * vfloor(y / sy) + one) * sy - y;
        ox = w * pick(sx == zero, x, fx), oy = w * pick(sy == zero, y, fy);
        return;
    }
    case VectorVariation::Juliascope: { // power, dist, the radius's exponent, |power|
        const F64 power = a.p[0];
        const F64 k = vtrunc(a.draw() * a.p[3]);
        // odd is k mod 2. Even branches use φ and odd ones use −φ. For example, p[3] = 4 and a
        // draw of 0.6 give k = 2, which is even.
        const F64 odd = k - splat(2.0) * vtrunc(k * splat(0.5));
        const F64 phi = a.phi();
        const F64 angle = (splat(2.0 * kPi) * k + pick(odd == splat(0.0), phi, -phi)) / power;
        polarOut(w * vpow(a.r2, a.p[2]), angle, ox, oy);
        return;
    }
    case VectorVariation::SuperShape: { // rnd, m / 4, n2, n3, holes, −1 / n1, 1 − rnd
        const F64* p = a.p;
        const F64 t = p[1] * a.phi() + splat(kPi / 4.0);
        F64 sn, cs;
        vsincos(t, sn, cs);
        const F64 t1 = vpow(vabs(cs), p[2]), t2 = vpow(vabs(sn), p[3]);
        // p[0] and p[6] add to 1, so this blends a random radius with r.
        const F64 radius = p[0] * a.draw() + p[6] * a.r;
        // Raising to p[5] = −1/n1 takes the reciprocal n1-th root of the shape term.
        const F64 k = w * (radius - p[4]) * vpow(t1 + t2, p[5]) / a.r;
        ox = k * x, oy = k * y;
        return;
    }
    case VectorVariation::Cross: {
        const F64 d = x * x - y * y;
        // The square root of 1 / (d² + ε) is about 1 / |x² − y²|. The ε keeps the diagonals
        // finite.
        const F64 k = w * vsqrt(splat(1.0) / (d * d + splat(kEps)));
        ox = k * x, oy = k * y;
        return;
    }
    case VectorVariation::Perspective: { // sin angle, dist, cos angle
        const F64 dist = a.p[1];
        // One reciprocal serves both axes. y is foreshortened by the sine of the angle, and oy is
        // scaled again by its cosine.
        const F64 t = splat(1.0) / (dist - y * a.p[0]);
        ox = w * dist * x * t, oy = w * dist * a.p[2] * y * t;
        return;
    }
    case VectorVariation::Arch: {
        F64 sn, cs;
        vsincos(a.draw() * w * splat(kPi), sn, cs);
        // Both outputs depend only on the drawn angle, not on the input point. oy is w·sin²/cos.
        ox = w * sn, oy = w * sn * sn / cs;
        return;
    }
    case VectorVariation::Ngon: { // the radius's exponent, sector, half a sector, corners, circle
        const F64* p = a.p;
        const F64 radial = vpow(a.r2, p[0]);
        const F64 sector = p[1], phi = a.phi();
        // φ is reduced into [0, sector). Past half a sector it is shifted down by a sector,
        // centring it on the corner's axis. For example, sector π/2 and φ = 1.2 give t = 1.2 −
        // 1.571 = −0.371.
        F64 t = phi - sector * vfloor(phi / sector);
        t = pick(t > p[2], t - sector, t);
        const F64 amp =
            (p[3] * (splat(1.0) / (vcos(t) + splat(kEps)) - splat(1.0)) + p[4]) / (radial + splat(kEps));
        ox = w * x * amp, oy = w * y * amp;
        return;
    }
    case VectorVariation::Secant2: {
        const F64 c = vcos(w * a.r);
        const F64 inverse = splat(1.0) / c;
        // This sets the inverse cosine back by one toward 0, adding 1 when cos is negative and
        // subtracting 1 otherwise.
        ox = w * x, oy = w * pick(c < splat(0.0), inverse + splat(1.0), inverse - splat(1.0));
        return;
    }
    case VectorVariation::Blob: { // low, high − low, waves
        const F64* p = a.p;
        // 0.5 + 0.5·sin lies in [0, 1], so the radius factor runs from p[0] (low) up to p[0] +
        // p[1] (high).
        const F64 m = a.r * (p[0] + p[1] * (splat(0.5) + splat(0.5) * vsin(p[2] * a.theta())));
        ox = w * (x / a.r) * m, oy = w * (y / a.r) * m;
        return;
    }
    case VectorVariation::Flower: { // petals, holes
        const F64 k = w * (a.draw() - a.p[1]) * vcos(a.p[0] * a.phi()) / a.r;
        ox = k * x, oy = k * y;
        return;
    }
    case VectorVariation::Pie: { // slices, rotation, thickness
        const F64* p = a.p;
        // Adding 0.5 before trunc rounds to the nearest slice. With 6 slices, a draw of 0.95 gives
        // slice 6, a full turn that matches slice 0.
        const F64 slice = vtrunc(a.draw() * p[0] + splat(0.5));
        const F64 angle = p[1] + splat(2.0 * kPi) * (slice + a.draw() * p[2]) / p[0];
        // Three draws are taken in order: slice, thickness and radius.
        polarOut(w * a.draw(), angle, ox, oy);
        return;
    }
    case VectorVariation::Loonie: {
        const F64 w2 = w * w;
        const M64 inside = a.r2 < w2;
        // Both sides are evaluated on every lane, and pick keeps only the inside one where r2 <
        // w². Points outside the circle are just scaled by w.
        const F64 k = pick(inside, w * vsqrt(w2 / a.r2 - splat(1.0)), w);
        ox = k * x, oy = k * y;
        return;
    }
    case VectorVariation::Auger: { // freq, weight, sym, scale
        const F64* p = a.p;
        const F64 s = vsin(p[0] * x), t = vsin(p[0] * y);
        const F64 dy = y + p[1] * (p[3] * s / splat(2.0) + vabs(y) * s);
        const F64 dx = x + p[1] * (p[3] * t / splat(2.0) + vabs(x) * t);
        // With sym = 0, ox is w·x. With sym = 1, it takes dx in full.
        ox = w * (x + p[2] * (dx - x)), oy = w * dy;
        return;
    }
    case VectorVariation::Log:
        // 0.5·log(r2) is log r, so this is the complex logarithm with φ as its imaginary part.
        ox = w * splat(0.5) * vlog(a.r2), oy = w * a.phi();
        return;
    case VectorVariation::Edisc: {
        const F64 t = a.r2 + splat(1.0), x2 = splat(2.0) * x;
        const F64 xmax = (vsqrt(t + x2) + vsqrt(t - x2)) * splat(0.5);
        const F64 a1 = vlog(xmax + vsqrt(xmax - splat(1.0)));
        // Unlike Elliptic, neither this nor the square root above is clamped.
        const F64 a2 = -vacos(x / xmax);
        const F64 k = w / splat(11.57034632);
        F64 sn, cs;
        vsincos(a1, sn, cs);
        sn = pick(y > splat(0.0), -sn, sn);
        // The magnitude is divided by a fixed constant. y > 0 negates the sine.
        ox = k * vcosh(a2) * cs, oy = k * vsinh(a2) * sn;
        return;
    }
    case VectorVariation::Disc2: { // rot · π, sin add, cos add
        const F64 t = a.p[0] * (x + y);
        const F64 m = w * a.theta() / splat(kPi);
        F64 sn, cs;
        vsincos(t, sn, cs);
        // p[2] is added to the sine and p[1] to the cosine, in that crossed order.
        ox = (sn + a.p[2]) * m, oy = (cs + a.p[1]) * m;
        return;
    }
    case VectorVariation::Curve: { // x amplitude, y amplitude, squared lengths
        const F64* p = a.p;
        // p[2] and p[3] divide, so each acts as a squared length of the Gaussian bump.
        ox = w * (x + p[0] * vexp(-y * y / p[2]));
        oy = w * (y + p[1] * vexp(-x * x / p[3]));
        return;
    }
    case VectorVariation::Boarders: {
        const F64 roundX = vround(x), roundY = vround(y);
        const F64 offX = x - roundX, offY = y - roundY;
        const F64 half = splat(0.5), quarter = splat(0.25), zero = splat(0.0);
        // About one draw in four keeps the halved offset. The others push a quarter of a unit
        // toward the edge nearer their larger offset.
        const M64 along = a.draw() >= splat(0.75);
        const M64 wide = vabs(offX) >= vabs(offY);
        const F64 sideX = pick(offX >= zero, quarter, -quarter),
                  sideY = pick(offY >= zero, quarter, -quarter);
        const F64 bx = offX * half + roundX, by = offY * half + roundY;
        const F64 nx = pick(along, bx, pick(wide, bx + sideX, bx + sideY * offX / offY));
        // Worked example: (1.3, 0.1) has offset (0.3, 0.1) and is wide. That gives nx = 1.15 +
        // 0.25 = 1.4 and ny = 0.05 + 0.25·0.1/0.3 ≈ 0.083.
        const F64 ny = pick(along, by, pick(wide, by + sideX * offY / offX, by + sideY));
        ox = w * nx, oy = w * ny;
        return;
    }
    case VectorVariation::Escher: { // vc, vd
        const F64 vc = a.p[0], vd = a.p[1];
        const F64 phi = a.phi(), lnr = splat(0.5) * vlog(a.r2);
        // This is z raised to vc + i·vd: exp((vc + i·vd)(ln r + i·φ)) has exactly this magnitude
        // and angle.
        polarOut(w * vexp(vc * lnr - vd * phi), vc * phi + vd * lnr, ox, oy);
        return;
    }
    case VectorVariation::Parabola: { // height, width
        F64 sn, cs;
        vsincos(a.r, sn, cs);
        const F64 u = a.draw();
        // u is drawn first for ox, and a second draw scales oy.
        ox = a.p[0] * w * sn * sn * u, oy = a.p[1] * w * cs * a.draw();
        return;
    }
    case VectorVariation::Cosine: {
        F64 sn, cs;
        vsincos(splat(kPi) * x, sn, cs);
        // This is cos(πx + iy) = cos(πx)·cosh y − i·sin(πx)·sinh y.
        ox = w * cs * vcosh(y), oy = -w * sn * vsinh(y);
        return;
    }
    case VectorVariation::Oscilloscope: { // separation, 2π · frequency, amplitude, damping
        const F64* p = a.p;
        // Zero damping skips the exponential and uses the bare amplitude.
        const F64 envelope = pick(p[3] == splat(0.0), p[2], p[2] * vexp(-vabs(x) * p[3]));
        const F64 t = envelope * vcos(p[1] * x) + p[0];
        // Points within the wave's band are mirrored in y. Points outside it keep y.
        ox = w * x, oy = pick(vabs(y) <= t, -w * y, w * y);
        return;
    }
    case VectorVariation::Whorl: { // inside, outside
        // The boundary between the two twists is the circle of radius w. Near it the twist grows
        // without bound.
        const F64 t = a.phi() + pick(a.r < w, a.p[0], a.p[1]) / (w - a.r);
        polarOut(w * a.r, t, ox, oy);
        return;
    }
    case VectorVariation::Cell: { // size, 1 / size
        const F64 size = a.p[0], zero = splat(0.0), one = splat(1.0), two = splat(2.0);
        F64 i = vfloor(x * a.p[1]), j = vfloor(y * a.p[1]);
        const F64 dx = x - i * size, dy = y - j * size;
        // Cell indices are interleaved: 0, 1, 2 become 0, 2, 4, and −1, −2 become 1, 3. Each cell
        // keeps its offset dx and dy.
        i = pick(i >= zero, two * i, -(two * i + one));
        j = pick(j >= zero, two * j, -(two * j + one));
        ox = w * (dx + i * size), oy = -w * (dy + j * size);
        return;
    }
    case VectorVariation::Lazysusan: { // spin, space, twist, x, y
        const F64* p = a.p;
        const F64 cx = p[3], cy = p[4];
        // The pivot is at (cx, −cy), so py adds cy.
        const F64 px = x - cx, py = y + cy;
        const F64 r = vsqrt(px * px + py * py);
        const F64 angle = vatan2(py, px) + p[0] + p[2] * (w - r);
        F64 sn, cs;
        vsincos(angle, sn, cs);
        const F64 turned = w * r, pushed = w * (splat(1.0) + p[1] / r);
        const M64 inside = r < w;
        // Inside radius w the point is turned by spin plus twist; outside it is pushed out along
        // its ray. The pivot is then added back.
        ox = pick(inside, turned * cs + cx, pushed * px + cx);
        oy = pick(inside, turned * sn - cy, pushed * py - cy);
        return;
    }
    case VectorVariation::Polar2: {
        const F64 k = w / splat(kPi);
        // k / 2 · log(r2) is k·log r, the mirror of Polar's θ / π.
        ox = k * a.theta(), oy = k / splat(2.0) * vlog(a.r2);
        return;
    }
    case VectorVariation::WedgeJulia: { // angle, count, power, the radius's exponent, |power|, compression
        const F64* p = a.p;
        const F64 m = w * vpow(a.r2, p[3]);
        const F64 k = vtrunc(a.draw() * p[4]);
        F64 t = (a.phi() + splat(2.0 * kPi) * k) / p[2];
        // c counts how many wedge widths of 2π / count the angle has passed, rounded from the
        // centre. Each wedge is then shifted by c times p[0].
        const F64 c = vfloor((p[1] * t + splat(kPi)) / splat(kPi) * splat(0.5));
        t = t * p[5] + c * p[0];
        polarOut(m, t, ox, oy);
        return;
    }
    case VectorVariation::Wedge: { // angle, hole, count, swirl, compression
        const F64* p = a.p;
        // Unlike WedgeJulia, the angle is swirled by r, and the hole p[1] widens the radius.
        F64 t = a.phi() + p[3] * a.r;
        const F64 c = vfloor((p[2] * t + splat(kPi)) / splat(kPi) * splat(0.5));
        t = t * p[4] + c * p[0];
        polarOut(w * (a.r + p[1]), t, ox, oy);
        return;
    }
    case VectorVariation::WedgeSph: { // angle, count, hole, swirl, compression
        const F64* p = a.p;
        // This inverts the radius with an ε guard. The result drives both the swirl and the output
        // radius.
        const F64 inverse = splat(1.0) / (a.r + splat(kEps));
        F64 t = a.phi() + p[3] * inverse;
        const F64 c = vfloor((p[1] * t + splat(kPi)) / splat(kPi) * splat(0.5));
        t = t * p[4] + c * p[0];
        polarOut(w * (inverse + p[2]), t, ox, oy);
        return;
    }
    case VectorVariation::Tangent:
        ox = w * vsin(x) / vcos(y), oy = w * vtan(y);
        return;
    case VectorVariation::Square: {
        const F64 u = a.draw();
        // Two draws give a point in a square of side w centred on 0. The input is ignored.
        ox = w * (u - splat(0.5)), oy = w * (a.draw() - splat(0.5));
        return;
    }
    case VectorVariation::Rays: {
        const F64 angle = w * a.draw() * splat(kPi);
        // w appears twice here, once outside the tangent and once after it.
        const F64 m = w * vtan(angle) * w / (a.r2 + splat(kEps));
        ox = m * vcos(x), oy = m * vsin(y);
        return;
    }
    case VectorVariation::Blade: {
        F64 sn, cs;
        vsincos(a.draw() * w * a.r, sn, cs);
        // Both outputs scale x. y enters only through r.
        ox = w * x * (cs + sn), oy = w * x * (cs - sn);
        return;
    }
    case VectorVariation::Twintrian: {
        F64 sn, cs;
        vsincos(a.draw() * w * a.r, sn, cs);
        F64 diff = vlog10(sn * sn) + cs;
        // NaN fails both comparisons and −∞ fails the lower one. A zero sine, for example, becomes
        // −30 instead of an infinite log.
        diff = pick((diff >= splat(-1e10)) & (diff <= splat(1e10)), diff, splat(-30.0));
        ox = w * x * diff, oy = w * x * (diff - sn * splat(kPi));
        return;
    }
    case VectorVariation::Bent2: // x, y
        ox = w * pick(x < splat(0.0), x * a.p[0], x), oy = w * pick(y < splat(0.0), y * a.p[1], y);
        return;
    case VectorVariation::Cpow: { // 2π / power, re / power, im / power, power
        const F64* p = a.p;
        const F64 phi = a.phi(), lnr = splat(0.5) * vlog(a.r2);
        // p[0]·floor(p[3]·draw) picks one of the power's branches, each 2π / power apart.
        const F64 angle = p[1] * phi + p[2] * lnr + p[0] * vfloor(p[3] * a.draw());
        polarOut(w * vexp(p[1] * lnr - p[2] * phi), angle, ox, oy);
        return;
    }
    case VectorVariation::Conic: { // eccentricity, holes
        const F64 ct = x / a.r;
        // x / r is cos φ, so this is a conic's polar equation in φ, scaled by a draw minus holes.
        const F64 k = w * (a.draw() - a.p[1]) * a.p[0] / (splat(1.0) + a.p[0] * ct) / a.r;
        ox = k * x, oy = k * y;
        return;
    }
    case VectorVariation::Butterfly: {
        const F64 wx = w * splat(1.3029400317411197908970256609023);
        const F64 y2 = splat(2.0) * y;
        // The doubled y enters both the denominator and oy. The ε keeps the origin finite.
        const F64 k = wx * vsqrt(vabs(y * x) / (splat(kEps) + x * x + y2 * y2));
        ox = k * x, oy = k * y2;
        return;
    }
    case VectorVariation::Scry: {
        // w is guarded by ε, so w = 0 still divides.
        const F64 k = splat(1.0) / (a.r * (a.r2 + splat(1.0) / (w + splat(kEps))));
        ox = k * x, oy = k * y;
        return;
    }
    case VectorVariation::Modulus: { // x, y
        ox = w * modulusWrap(x, a.p[0]), oy = w * modulusWrap(y, a.p[1]);
        return;
    }
    case VectorVariation::Stripes: { // space, warp
        // floor(x + 0.5) rounds x, leaving offX in [−0.5, 0.5).
        const F64 roundX = vfloor(x + splat(0.5)), offX = x - roundX;
        ox = w * (offX * (splat(1.0) - a.p[0]) + roundX), oy = w * (y + offX * offX * a.p[1]);
        return;
    }
    case VectorVariation::Split: { // x size, y size
        const F64 zero = splat(0.0);
        // Each axis flips sign where the other coordinate's cosine wave goes negative.
        ox = w * pick(vcos(y * a.p[1] * splat(kPi)) >= zero, x, -x);
        oy = w * pick(vcos(x * a.p[0] * splat(kPi)) >= zero, y, -y);
        return;
    }
    case VectorVariation::Separation: { // x, x inside, y, y inside
        const F64* p = a.p;
        const F64 rx = vsqrt(x * x + p[0] * p[0]), ry = vsqrt(y * y + p[2] * p[2]);
        const F64 zero = splat(0.0);
        // Each side of an axis is pushed away from it by a hyperbola. x = 0 takes the negative
        // branch.
        ox = pick(x > zero, w * (rx - x * p[1]), -w * (rx + x * p[1]));
        oy = pick(y > zero, w * (ry - y * p[3]), -w * (ry + y * p[3]));
        return;
    }
    case VectorVariation::Popcorn2: { // x, y, c
        const F64* p = a.p;
        ox = w * (x + p[0] * vsin(vtan(y * p[2])));
        oy = w * (y + p[1] * vsin(vtan(x * p[2])));
        return;
    }
    case VectorVariation::Exp:
        // This is the complex exponential: e^x in magnitude and y as angle.
        polarOut(w * vexp(x), y, ox, oy);
        return;
    case VectorVariation::Sin:
    case VectorVariation::Cos:
    case VectorVariation::Sec:
    case VectorVariation::Csc:
    case VectorVariation::Sinh:
    case VectorVariation::Cosh:
    case VectorVariation::Sech:
    case VectorVariation::Csch: {
        // sin, cos of one coordinate and sinh, cosh of the other.
        const bool hyperbolic = kind == VectorVariation::Sinh || kind == VectorVariation::Cosh ||
                                kind == VectorVariation::Sech || kind == VectorVariation::Csch;
        // The ordinary forms take the sine of x and the hyperbolic functions of y. The hyperbolic
        // forms take them the other way round.
        const F64 u = hyperbolic ? y : x, v = hyperbolic ? x : y;
        F64 sn, cs;
        vsincos(u, sn, cs);
        const F64 sh = vsinh(v), ch = vcosh(v);
        switch (kind) {
        case VectorVariation::Sin:
            ox = w * sn * ch, oy = w * cs * sh;
            return;
        case VectorVariation::Cos:
            ox = w * cs * ch, oy = -w * sn * sh;
            return;
        case VectorVariation::Sec: {
            // This is 2 / (cos 2x + cosh 2y), the reciprocal of cos z's squared modulus halved. It
            // turns cos z's conjugate into sec z.
            const F64 den = splat(2.0) / (vcos(splat(2.0) * x) + vcosh(splat(2.0) * y));
            ox = w * den * cs * ch, oy = w * den * sn * sh;
            return;
        }
        case VectorVariation::Csc: {
            const F64 den = splat(2.0) / (vcosh(splat(2.0) * y) - vcos(splat(2.0) * x));
            ox = w * den * sn * ch, oy = -w * den * cs * sh;
            return;
        }
        case VectorVariation::Sinh:
            ox = w * sh * cs, oy = w * ch * sn;
            return;
        case VectorVariation::Cosh:
            ox = w * ch * cs, oy = w * sh * sn;
            return;
        case VectorVariation::Sech: {
            const F64 den = splat(2.0) / (vcos(splat(2.0) * y) + vcosh(splat(2.0) * x));
            ox = w * den * cs * ch, oy = -w * den * sn * sh;
            return;
        }
        default: { // csch
            const F64 den = splat(2.0) / (vcosh(splat(2.0) * x) - vcos(splat(2.0) * y));
            ox = w * den * sh * cs, oy = -w * den * ch * sn;
            return;
        }
        }
    }
    case VectorVariation::Tan:
    case VectorVariation::Cot:
    case VectorVariation::Tanh:
    case VectorVariation::Coth: {
        // sin and cos of twice one coordinate, sinh and cosh of twice the other.
        const bool hyperbolic = kind == VectorVariation::Tanh || kind == VectorVariation::Coth;
        // Doubling the arguments turns tan z into (sin 2x + i·sinh 2y) / (cos 2x + cosh 2y), and
        // likewise for the others.
        const F64 u = splat(2.0) * (hyperbolic ? y : x), v = splat(2.0) * (hyperbolic ? x : y);
        F64 sn, cs;
        vsincos(u, sn, cs);
        const F64 sh = vsinh(v), ch = vcosh(v);
        switch (kind) {
        case VectorVariation::Tan: {
            const F64 den = splat(1.0) / (cs + ch);
            ox = w * den * sn, oy = w * den * sh;
            return;
        }
        case VectorVariation::Cot: {
            const F64 den = splat(1.0) / (ch - cs);
            ox = w * den * sn, oy = -w * den * sh;
            return;
        }
        case VectorVariation::Tanh: {
            const F64 den = splat(1.0) / (cs + ch);
            ox = w * den * sh, oy = w * den * sn;
            return;
        }
        default: { // coth
            const F64 den = splat(1.0) / (ch - cs);
            ox = w * den * sh, oy = w * den * sn;
            return;
        }
        }
    }
    case VectorVariation::Flux: { // spread
        const F64 xpw = x + w, xmw = x - w;
        // The fourth root of the ratio of distances to (−w, 0) and (w, 0) sets the magnitude.
        const F64 m = w * (splat(2.0) + a.p[0]) * vsqrt(vsqrt(y * y + xpw * xpw) / vsqrt(y * y + xmw * xmw));
        // Half the difference of the angles seen from the two foci sets the angle.
        const F64 t = (vatan2(y, xmw) - vatan2(y, xpw)) * splat(0.5);
        polarOut(m, t, ox, oy);
        return;
    }
    case VectorVariation::Julia3D: { // whole power, the radius's exponent, |power|
        // The factor r2^p[1] is multiplied by sqrt(r2), one more power of r.
        const F64 m = w * vpow(a.r2, a.p[1]) * vsqrt(a.r2);
        const F64 k = vtrunc(a.draw() * a.p[2]);
        polarOut(m, (a.phi() + splat(2.0 * kPi) * k) / a.p[0], ox, oy);
        return;
    }
    case VectorVariation::Julian2: { // whole power, dist, a, b, c, d, e, f
        const F64* p = a.p;
        const F64 power = p[0];
        const F64 px = p[2] * x + p[3] * y + p[6], py = p[4] * x + p[5] * y + p[7];
        // The branch count uses |power|, so a negative power still picks among |power| branches.
        const F64 k = vtrunc(a.draw() * vabs(power));
        const F64 angle = (vatan2(py, px) + splat(2.0 * kPi) * k) / power;
        polarOut(w * vpow(px * px + py * py, p[1] / power * splat(0.5)), angle, ox, oy);
        const M64 none = power == splat(0.0);
        // The formula runs on every lane, and lanes whose power is 0 are forced to (0, 0).
        ox = pick(none, splat(0.0), ox), oy = pick(none, splat(0.0), oy);
        return;
    }
    case VectorVariation::Juliaq: { // whole power, whole divisor, |power|, the radius's exponent
        const F64* p = a.p;
        const F64 k = vtrunc(a.draw() * p[2]);
        // The angle is φ times divisor / power, plus the drawn branch.
        const F64 angle = a.phi() * p[1] / p[0] + k * splat(2.0 * kPi) / p[0];
        polarOut(w * vpow(a.r2, p[3]), angle, ox, oy);
        return;
    }
    case VectorVariation::Spherical3D: {
        // A much smaller guard than kEps, so only an exact zero radius is shifted.
        const F64 k = w / (a.r2 + splat(1e-300));
        ox = k * x, oy = k * y;
        return;
    }
    case VectorVariation::Hemisphere: {
        const F64 k = w / vsqrt(a.r2 + splat(1.0));
        ox = k * x, oy = k * y;
        return;
    }
    case VectorVariation::Unpolar: {
        // The magnitude is e^y / (2π). x is the angle, with sine on ox.
        const F64 m = w / splat(kPi) * splat(0.5) * vexp(y);
        F64 sn, cs;
        vsincos(x, sn, cs);
        ox = m * sn, oy = m * cs;
        return;
    }
    case VectorVariation::Curl3D: { // cx, cy, cx² + cy² + cz²
        const F64* p = a.p;
        // The denominator mixes r2 with p[2] = cx² + cy² + cz² and the linear terms in x and y.
        const F64 m = w / (a.r2 * p[2] + splat(2.0) * p[0] * x - splat(2.0) * p[1] * y + splat(1.0));
        ox = m * (x + p[0] * a.r2), oy = m * (y - p[1] * a.r2);
        return;
    }
    case VectorVariation::Fallback:
        break;
    }
    // Only Fallback and kinds without a case reach this, and they yield (0, 0).
    ox = oy = splat(0.0);
}
