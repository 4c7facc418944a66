// The vector forms of a flame's variations, written once for every instruction set (see flamestep.h for
// the primitives the including file provides). No include guard: flamestep.h includes it inside the
// kernel's namespace, after its lane helpers (pick, vabs, signedUnit, ...).

// What a variation sees: the point after the pre-transform, its radius, the lanes' weights and
// parameters, and the lanes' generators for its random numbers.
struct VectorArgs {
    F64 x, y, r2, r;
    F64 w;
    const F64* p;
    U64 (*s)[4];
    QM_KERNEL F64 draw() const { return unit(next(*s)); }
    QM_KERNEL F64 bell() const { return draw() + draw() + draw() + draw() - splat(2.0); }
};

// How many parameters each vector form reads.
constexpr int vectorParams(VectorVariation kind) {
    switch (kind) {
    case VectorVariation::Julian:
    case VectorVariation::Splits:
        return 2;
    case VectorVariation::RadialBlur:
    case VectorVariation::Bipolar:
        return 1;
    case VectorVariation::Waves2:
    case VectorVariation::Pdj:
        return 4;
    case VectorVariation::Curl:
        return 2;
    case VectorVariation::Rings2:
        return 1;
    case VectorVariation::Mobius:
        return 8;
    default:
        return 0;
    }
}

// The vector forms: each the scalar formula of the flame library's variation of the same name, lane by
// lane, with the same constants (flam3's EPS = 1e-10) and the same order of operations.
QM_KERNEL void evalVector(VectorVariation kind, const VectorArgs& a, F64& ox, F64& oy) {
    constexpr double kEps = 1e-10, kPi = 3.14159265358979323846;
    const F64 x = a.x, y = a.y, w = a.w;
    switch (kind) {
    case VectorVariation::Linear:
        ox = w * x, oy = w * y;
        return;
    case VectorVariation::Sinusoidal:
        ox = w * vsin(x), oy = w * vsin(y);
        return;
    case VectorVariation::Spherical: {
        const F64 k = w / (a.r2 + splat(kEps));
        ox = k * x, oy = k * y;
        return;
    }
    case VectorVariation::Swirl: {
        F64 sn, cs;
        vsincos(a.r2, sn, cs);
        ox = w * (sn * x - cs * y), oy = w * (cs * x + sn * y);
        return;
    }
    case VectorVariation::Polar:
        ox = w * vatan2(x, y) / splat(kPi), oy = w * (a.r - splat(1.0));
        return;
    case VectorVariation::Disc: {
        const F64 t = w * vatan2(x, y) / splat(kPi);
        F64 sn, cs;
        vsincos(splat(kPi) * a.r, sn, cs);
        ox = t * sn, oy = t * cs;
        return;
    }
    case VectorVariation::Spiral: {
        const F64 r = a.r + splat(kEps), k = w / r;
        F64 sn, cs;
        vsincos(r, sn, cs);
        ox = k * (y / a.r + sn), oy = k * (x / a.r - cs);
        return;
    }
    case VectorVariation::Hyperbolic: {
        const F64 r = a.r + splat(kEps);
        ox = w * (x / a.r) / r, oy = w * (y / a.r) * r;
        return;
    }
    case VectorVariation::Eyefish: {
        const F64 k = splat(2.0) * w / (a.r + splat(1.0));
        ox = k * x, oy = k * y;
        return;
    }
    case VectorVariation::Bubble: {
        const F64 k = w / (splat(0.25) * a.r2 + splat(1.0));
        ox = k * x, oy = k * y;
        return;
    }
    case VectorVariation::Cylinder:
        ox = w * vsin(x), oy = w * y;
        return;
    case VectorVariation::Julian: {
        const F64 power = a.p[0], dist = a.p[1];
        const F64 k = vtrunc(a.draw() * vabs(power));
        const F64 angle = (vatan2(y, x) + splat(2.0 * kPi) * k) / power;
        const F64 m = w * vpow(a.r2, dist / power / splat(2.0));
        F64 sn, cs;
        vsincos(angle, sn, cs);
        ox = m * cs, oy = m * sn;
        return;
    }
    case VectorVariation::Blur: {
        const F64 angle = splat(2.0 * kPi) * a.draw();
        const F64 m = w * a.draw();
        F64 sn, cs;
        vsincos(angle, sn, cs);
        ox = m * cs, oy = m * sn;
        return;
    }
    case VectorVariation::GaussianBlur: {
        const F64 angle = splat(2.0 * kPi) * a.draw();
        const F64 m = w * a.bell();
        F64 sn, cs;
        vsincos(angle, sn, cs);
        ox = m * cs, oy = m * sn;
        return;
    }
    case VectorVariation::RadialBlur: {
        F64 spin, zoom;
        vsincos(a.p[0] * splat(kPi / 2.0), spin, zoom);
        const F64 g = w * a.bell();
        const F64 angle = vatan2(y, x) + spin * g, m = zoom * g - splat(1.0);
        F64 sn, cs;
        vsincos(angle, sn, cs);
        ox = a.r * cs + m * x, oy = a.r * sn + m * y;
        return;
    }
    case VectorVariation::Bipolar: {
        const F64 t = a.r2 + splat(1.0), x2 = splat(2.0) * x;
        const F64 halfPi = splat(kPi / 2.0), pi = splat(kPi);
        F64 v = splat(0.5) * vatan2(splat(2.0) * y, a.r2 - splat(1.0)) - halfPi * a.p[0];
        // fmod(u, π) for u >= 0, as u − π·trunc(u / π): the wrap into [−π/2, π/2].
        const F64 above = v + halfPi, below = halfPi - v;
        const F64 wrappedAbove = -halfPi + (above - pi * vtrunc(above / pi));
        const F64 wrappedBelow = halfPi - (below - pi * vtrunc(below / pi));
        v = pick(v > halfPi, wrappedAbove, pick(v < -halfPi, wrappedBelow, v));
        ox = w * splat(0.25 * (2.0 / kPi)) * vlog((t + x2) / (t - x2));
        oy = w * splat(2.0 / kPi) * v;
        return;
    }
    case VectorVariation::Elliptic: {
        const F64 t = a.r2 + splat(1.0), x2 = splat(2.0) * x;
        const F64 xmax = splat(0.5) * (vsqrt(t + x2) + vsqrt(t - x2));
        const F64 ratio = x / xmax;
        const F64 b = splat(1.0) - ratio * ratio, ssx = xmax - splat(1.0);
        const F64 rootB = pick(b < splat(0.0), splat(0.0), vsqrt(b));
        const F64 rootSsx = pick(ssx < splat(0.0), splat(0.0), vsqrt(ssx));
        const F64 k = w / splat(kPi / 2.0);
        const F64 v = k * vlog(xmax + rootSsx);
        ox = k * vatan2(ratio, rootB), oy = pick(y > splat(0.0), v, -v);
        return;
    }
    case VectorVariation::Foci: {
        const F64 ex = splat(0.5) * vexp(x), enx = splat(0.25) / ex;
        F64 sn, cs;
        vsincos(y, sn, cs);
        const F64 t = w / (ex + enx - cs);
        ox = t * (ex - enx), oy = t * sn;
        return;
    }
    case VectorVariation::Splits:
        ox = w * pick(x >= splat(0.0), x + a.p[0], x - a.p[0]);
        oy = w * pick(y >= splat(0.0), y + a.p[1], y - a.p[1]);
        return;
    case VectorVariation::Waves2:
        ox = w * (x + a.p[0] * vsin(y * a.p[2]));
        oy = w * (y + a.p[1] * vsin(x * a.p[3]));
        return;
    case VectorVariation::Mobius: {
        const F64* p = a.p;
        const F64 reU = p[0] * x - p[1] * y + p[2], imU = p[0] * y + p[1] * x + p[3];
        const F64 reV = p[4] * x - p[5] * y + p[6], imV = p[4] * y + p[5] * x + p[7];
        const F64 k = w / (reV * reV + imV * imV);
        ox = k * (reU * reV + imU * imV), oy = k * (imU * reV - reU * imV);
        return;
    }
    case VectorVariation::Horseshoe: {
        const F64 k = w / (a.r + splat(kEps));
        ox = k * (x - y) * (x + y), oy = k * splat(2.0) * x * y;
        return;
    }
    case VectorVariation::Handkerchief: {
        const F64 t = vatan2(x, y);
        ox = w * a.r * vsin(t + a.r), oy = w * a.r * vcos(t - a.r);
        return;
    }
    case VectorVariation::Heart: {
        F64 sn, cs;
        vsincos(a.r * vatan2(x, y), sn, cs);
        ox = w * a.r * sn, oy = -w * a.r * cs;
        return;
    }
    case VectorVariation::Diamond: {
        F64 sn, cs;
        vsincos(a.r, sn, cs);
        ox = w * (x / a.r) * cs, oy = w * (y / a.r) * sn;
        return;
    }
    case VectorVariation::Ex: {
        const F64 t = vatan2(x, y);
        const F64 n0 = vsin(t + a.r), n1 = vcos(t - a.r);
        const F64 m0 = n0 * n0 * n0 * a.r, m1 = n1 * n1 * n1 * a.r;
        ox = w * (m0 + m1), oy = w * (m0 - m1);
        return;
    }
    case VectorVariation::Julia: {
        F64 angle = splat(0.5) * vatan2(x, y);
        angle = pick(a.draw() < splat(0.5), angle + splat(kPi), angle);
        F64 sn, cs;
        vsincos(angle, sn, cs);
        const F64 m = w * vsqrt(a.r);
        ox = m * cs, oy = m * sn;
        return;
    }
    case VectorVariation::Bent:
        ox = w * pick(x < splat(0.0), splat(2.0) * x, x), oy = w * pick(y < splat(0.0), y / splat(2.0), y);
        return;
    case VectorVariation::Fisheye: {
        const F64 k = splat(2.0) * w / (a.r + splat(1.0));
        ox = k * y, oy = k * x;
        return;
    }
    case VectorVariation::Exponential: {
        const F64 m = w * vexp(x - splat(1.0));
        F64 sn, cs;
        vsincos(splat(kPi) * y, sn, cs);
        ox = m * cs, oy = m * sn;
        return;
    }
    case VectorVariation::Power: {
        const F64 sn = x / a.r;
        const F64 m = w * vpow(a.r, sn);
        ox = m * (y / a.r), oy = m * sn;
        return;
    }
    case VectorVariation::Rings2: {
        const F64 k = a.p[0] * a.p[0] + splat(kEps);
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
        const F64 re = splat(1.0) + c1 * x + c2 * (x * x - y * y);
        const F64 im = c1 * y + splat(2.0) * c2 * x * y;
        const F64 k = w / (re * re + im * im);
        ox = k * (x * re + y * im), oy = k * (y * re - x * im);
        return;
    }
    case VectorVariation::Noise: {
        const F64 angle = splat(2.0 * kPi) * a.draw();
        const F64 m = w * a.draw();
        F64 sn, cs;
        vsincos(angle, sn, cs);
        ox = x * m * cs, oy = y * m * sn;
        return;
    }
    case VectorVariation::PreBlur: {
        const F64 g = w * a.bell();
        const F64 angle = splat(2.0 * kPi) * a.draw();
        F64 sn, cs;
        vsincos(angle, sn, cs);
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
    case VectorVariation::Fallback:
        break;
    }
    ox = oy = splat(0.0);
}
