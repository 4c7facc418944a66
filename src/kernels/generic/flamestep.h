// A flame's step on the batch loop (generic/batchloop.h), written once for every instruction set: lanes
// are orbits (units of the picture's samples), each choosing its own xform. No include guard: each
// kernel file includes it inside its namespace after batchloop.h, as it does the loop.
//
// Besides the loop's primitives the including file provides, for F64 (a double or a GCC vector of
// doubles, whose +, −, ·, /, comparisons and `m ? a : b` act lane by lane):
//   vsqrt, vsin, vcos, vtan, vexp, vlog, vlog10, vsinh, vcosh, vacos, vtrunc, vfloor, vround (x),
//   vatan2(y, x), vpow(x, y), vsincos(x, s, c)
//                        from SLEEF in the vector kernels (within 1 ULP), from the C library in the
//                        scalar one; vround rounds half to even (nearbyint)
//   anyLane(m)           whether any lane of a mask (a comparison's result) is set
//   lookup(column, i, span)       column[i] lane by lane (U64 i); a span of 1 to 16: i < span and
//                        the column at least 16 long; 0: any i
//   lookupFields(t, i, span, count, out)   the first `count` fields (a multiple of 4) of each lane's
//                        xform (U64 i, its entry; span as for lookup) into out[0 .. count − 1]
//   lookupChoice(table, i)        the uint16 table[i] lane by lane, as U64 (the table may be read
//                        4 bytes at any entry)
//
// Lanes that chose different xforms run together: the xform's numbers are gathered lane by lane, and
// every summed variation of the flame is one slot, computed for the lanes whose xform uses it (weight
// not 0) and skipped when no lane does. Pre and post variations are rare: they run xform by xform under
// masks.

// M64, a lane mask (all ones or 0; a bool for one lane), is the file's: decltype(F64{} < F64{}).

template <class Vec> QM_KERNEL auto laneGet(const Vec& v, int k) {
    if constexpr (kLanes == 1)
        return v;
    else
        return v[k];
}
template <class Vec, class E> QM_KERNEL void laneSet(Vec& v, int k, E e) {
    if constexpr (kLanes == 1)
        v = e;
    else
        v[k] = e;
}
QM_KERNEL F64 pick(M64 m, F64 a, F64 b) {
    return m ? a : b;
}
QM_KERNEL U64 pickWords(M64 m, U64 a, U64 b) {
    return m ? a : b;
}
QM_KERNEL U64 splatWord(std::uint64_t w) {
    return U64{} + w;
}
QM_KERNEL F64 loadLanes(const double* p) {
    F64 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
QM_KERNEL F64 vabs(F64 v) {
    return pick(v < splat(0.0), -v, v);
}
QM_KERNEL F64 signedUnit(U64 draw) {
    return unit(draw) * splat(2.0) - splat(1.0);
}
// fmod(x, y): x − y·trunc(x / y) in one rounding, the quotient corrected by one where x / y rounded
// across a whole number. Exact (as fmod) while |x / y| < 2^52; beyond, within an ULP of x, where
// the remainder means nothing anyway. (SLEEF's exact fmod loops over the quotient's bits: a fan whose
// blade is a few 1e-10 wide spent most of its time there.) NaN for y = 0, x for an infinite y.
QM_KERNEL F64 vfmod(F64 x, F64 y) {
    const F64 q = vtrunc(x / y), ay = vabs(y), zero = splat(0.0);
    const F64 r = fmadd(-q, y, x);
    const F64 up = pick(r < zero, r + ay, pick(r >= ay, r - ay, r));
    const F64 down = pick(r > zero, r - ay, pick(r <= -ay, r + ay, r));
    return pick(vabs(y) == splat(__builtin_inf()), x, pick(x >= zero, up, down));
}

#include "kernels/generic/flamevariations.h"

// Each lane's xform: its entry in the table's columns and in its slots' columns, and its fields.
struct XformLanes {
    U64 index;               // entry of FlameTable::columns
    U64 column;              // entry of the slots' columns (the final xform's own slots: 0)
    int span = 0;            // entries are below it (1 to 16, the columns padded to 16), or 0: unknown
    bool uniform = false;    // every lane has the same xform (the final one): its numbers are broadcast
    F64 field[kFlameRecord]; // kFlameXformFields, then padding
};

// The span of a table's entries for lookup: its xforms and the final one, when they fit in 16.
QM_KERNEL int entrySpan(const FlameTable& t) {
    return t.stride == 16 ? int(t.n) + 1 : 0;
}

// Each lane's number of a column, at `entry` (its xl.index or xl.column).
QM_KERNEL F64 columnEntry(const double* column, U64 entry, const XformLanes& xl) {
    if (xl.uniform) return splat(column[laneGet(entry, 0)]);
    return lookup(column, entry, xl.span);
}

QM_KERNEL void gatherFields(const FlameTable& t, XformLanes& xl) {
    static_assert(kFlameXformFields == kPostA + 6 && kPostA <= 12 && kFlameRecord == 16);
    // Without post-transforms their fields (the last) are the identity, never read.
    const int count = t.hasPost ? kFlameRecord : 12;
    if (xl.uniform) {
        const double* record = t.records.data() + laneGet(xl.index, 0) * kFlameRecord;
        for (int i = 0; i < count; ++i)
            xl.field[i] = splat(record[i]);
        return;
    }
    lookupFields(t, xl.index, xl.span, count, xl.field);
}

// Each lane's direct colour (FlameDirectColour, channel by channel across the lanes).
struct DirectLanes {
    F64 kind, red, green, blue;
};
QM_KERNEL DirectLanes noDirectColour() {
    return {splat(double(kNoDirectColour)), splat(0.0), splat(0.0), splat(0.0)};
}

// One xform term lane by lane through the flame library's own formula, for the lanes `on` selects.
// `colour` (null when no term of the table changes colour) is each lane's colour coordinate, and
// `direct` (null when no term sets a direct colour) each lane's direct colour, handed to the formula and
// taken back; the lanes `on` leaves out keep theirs. `states` (null when no term of the table keeps
// an orbit of its own) holds each lane's orbit state, lane k's kFlameMaxOrbitState doubles from
// states + k · kFlameMaxOrbitState; `stateAt` (null where `states` is) the terms' places in it, by column.
QM_KERNEL void evalScalar(const FlameTable& t, const void* const* terms, const XformLanes& xl, M64 on, F64 x,
                          F64 y, U64 (&s)[4], F64& ox, F64& oy, F64* colour, DirectLanes* direct,
                          double* states = nullptr, const std::int16_t* stateAt = nullptr) {
    const U64 seeds = next(s);
    alignas(64) double rx[kLanes] = {}, ry[kLanes] = {}, rc[kLanes];
    alignas(64) double dk[kLanes] = {}, dr[kLanes] = {}, dg[kLanes] = {}, db[kLanes] = {};
    if (colour) std::memcpy(rc, colour, sizeof rc);
    if (direct) {
        std::memcpy(dk, &direct->kind, sizeof dk);
        std::memcpy(dr, &direct->red, sizeof dr);
        std::memcpy(dg, &direct->green, sizeof dg);
        std::memcpy(db, &direct->blue, sizeof db);
    }
    for (int k = 0; k < kLanes; ++k) {
        if (!laneGet(on, k)) continue;
        double pre[6], out[2];
        for (int i = 0; i < 6; ++i)
            pre[i] = laneGet(xl.field[kPreA + i], k);
        FlameDirectColour d;
        if (direct) d = {dk[k], dr[k], dg[k], db[k]};
        const std::size_t column = std::size_t(laneGet(xl.column, k));
        double* state = nullptr;
        if (states && stateAt[column] >= 0) state = states + k * kFlameMaxOrbitState + stateAt[column];
        t.scalar(terms[column], laneGet(x, k), laneGet(y, k), pre, laneGet(seeds, k), out,
                 colour ? &rc[k] : nullptr, direct ? &d : nullptr, state);
        rx[k] = out[0], ry[k] = out[1];
        if (direct) dk[k] = d.kind, dr[k] = d.red, dg[k] = d.green, db[k] = d.blue;
    }
    ox = loadLanes(rx), oy = loadLanes(ry);
    if (colour) *colour = loadLanes(rc);
    if (direct) *direct = {loadLanes(dk), loadLanes(dr), loadLanes(dg), loadLanes(db)};
}

// The pre or post variations of each lane's xform (`stage`: per xform) applied to (tx, ty) in place,
// xform by xform, in file order; `colour`, `direct` and `states` as for evalScalar.
QM_KERNEL void applyInPlaceTerms(const FlameTable& t, const std::vector<std::vector<FlamePreTerm>>& stage,
                                 const XformLanes& xl, U64 (&s)[4], F64& tx, F64& ty, F64* colour,
                                 DirectLanes* direct, double* states) {
    for (std::size_t j = 0; j < stage.size(); ++j) {
        if (stage[j].empty()) continue;
        const M64 mine = xl.index == splatWord(j);
        if (!anyLane(mine)) continue;
        for (const FlamePreTerm& term : stage[j]) {
            const F64 r2 = tx * tx + ty * ty;
            F64 p[kFlameMaxParams];
            for (int i = 0; i < kFlameMaxParams; ++i)
                p[i] = splat(term.params[i]);
            F64 nx, ny;
            if (term.kind == VectorVariation::Fallback) {
                const void* const terms[1] = {term.term};
                XformLanes own = xl;
                own.column = splatWord(0);
                const std::int16_t stateAt[1] = {term.stateAt};
                evalScalar(t, terms, own, mine, tx, ty, s, nx, ny, colour, direct, states, stateAt);
            } else {
                const VectorArgs args{tx, ty, r2, vsqrt(r2), splat(term.weight), p, &s};
                evalVector(term.kind, args, nx, ny);
            }
            tx = pick(mine, nx, tx), ty = pick(mine, ny, ty);
        }
    }
}

// The xform each lane chose (xl, fields gathered) applied to (x, y): pre-transform, pre variations, the
// slots' sum, post variations, post-transform. Returns the lanes whose result is good (no coordinate NaN
// or beyond ±1e10). `colour`, each lane's colour already blended towards its xform's (null when no term
// of the table changes colour), goes through the terms in their order and comes out changed, as
// JWildfire's variations change it; so does `direct` (null when no term sets a direct colour), which
// the terms that set one overwrite; `states` (null when no term keeps an orbit of its own) holds each
// lane's orbit state, as for evalScalar, which the terms that keep one step.
QM_KERNEL M64 applyXforms(const FlameTable& t, const std::vector<FlameSlot>& slots, const XformLanes& xl,
                          U64 (&s)[4], F64& x, F64& y, F64* colour, DirectLanes* direct,
                          double* states = nullptr) {
    const F64* r = xl.field;
    F64 tx = r[kPreA] * x + r[kPreA + 1] * y + r[kPreA + 2];
    F64 ty = r[kPreA + 3] * x + r[kPreA + 4] * y + r[kPreA + 5];
    applyInPlaceTerms(t, t.pre, xl, s, tx, ty, colour, direct, states);
    // A table whose summed terms never read the radius skips its square root (the radius is then NaN).
    const F64 r2 = tx * tx + ty * ty, rad = t.radius ? vsqrt(r2) : splat(__builtin_nan(""));
    F64 sx = splat(0.0), sy = splat(0.0);
    F64 p[kFlameMaxParams];
    VectorArgs args{tx, ty, r2, rad, splat(0.0), p, &s};
    for (const FlameSlot& slot : slots) {
        const F64 w = columnEntry(slot.weight.data(), xl.column, xl);
        const M64 on = w != splat(0.0);
        // A few arithmetic forms cost less than the branch a skip takes, which mixed lanes make
        // unpredictable: they run whatever the lanes (the sum below leaves out the lanes without them).
        if (!runsUnmasked(slot.kind) && !anyLane(on)) continue;
        F64 vx, vy;
        if (slot.kind == VectorVariation::Fallback) {
            // A slot none of whose terms keeps a state passes the lanes' states to none.
            double* const slotStates = slot.stateAt.empty() ? nullptr : states;
            evalScalar(t, slot.term.data(), xl, on, tx, ty, s, vx, vy, colour, direct, slotStates,
                       slotStates ? slot.stateAt.data() : nullptr);
        } else {
            const int count = vectorParams(slot.kind);
            for (int i = 0; i < count; ++i)
                p[i] = columnEntry(slot.params.data() + std::size_t(i) * t.stride, xl.column, xl);
            args.w = w;
            evalVector(slot.kind, args, vx, vy);
        }
        sx += pick(on, vx, splat(0.0));
        sy += pick(on, vy, splat(0.0));
    }
    applyInPlaceTerms(t, t.post, xl, s, sx, sy, colour, direct, states);
    if (t.hasPost) {
        x = r[kPostA] * sx + r[kPostA + 1] * sy + r[kPostA + 2];
        y = r[kPostA + 3] * sx + r[kPostA + 4] * sy + r[kPostA + 5];
    } else {
        x = sx, y = sy;
    }
    const F64 limit = splat(1e10);
    return (x >= -limit) & (x <= limit) & (y >= -limit) & (y <= limit);
}

// Adds plotted points to the histogram a few points after prefetching their cells, so that the memory
// fetches of successive points overlap (a large picture's histogram is far larger than the caches).
// The sums are integers: the delay changes no value. A cell's four channels are added as one vector.
// The ring starts on a scratch cell of its own with nothing to add, so that a push never tests for an
// empty place.
struct FlameAdder {
    using Cell4 [[gnu::vector_size(16)]] = std::uint32_t; // r, g, b, a
    static constexpr int kDelay = 16;
    FlameCell* cell[kDelay];
    Cell4 value[kDelay] = {};
    unsigned next = 0;
    FlameCell scratch;
    alignas(16) std::uint32_t fullHit[256][4]; // the step palette's addition for weight 1

    explicit FlameAdder(const FlameCells& f) {
        for (FlameCell*& c : cell)
            c = &scratch;
        for (int i = 0; i < 256; ++i) {
            for (int c = 0; c < 3; ++c)
                fullHit[i][c] = f.paletteFixed[i][c];
            fullHit[i][3] = std::uint32_t(kFlameHitUnit);
        }
    }
    QM_KERNEL static void add(FlameCell* into, Cell4 v) {
        Cell4 was;
        std::memcpy(&was, into, sizeof was);
        Cell4 sum = was + v;
        sum |= Cell4(sum < was); // a channel that wrapped saturates
        std::memcpy(static_cast<void*>(into), &sum, sizeof sum);
    }
    // The ring's place `at` (a caller's copy of `next`, kept in a register across its pushes).
    QM_KERNEL void push(unsigned& at, FlameCell* c, Cell4 v) {
        __builtin_prefetch(c, 1, 3);
        add(cell[at], value[at]);
        cell[at] = c, value[at] = v;
        at = (at + 1) % kDelay;
    }
    QM_KERNEL void push(FlameCell* c, Cell4 v) { push(next, c, v); }
    QM_KERNEL void flush() {
        for (int i = 0; i < kDelay; ++i)
            add(cell[i], value[i]), cell[i] = &scratch, value[i] = Cell4{};
    }
};

// std::llround of a non-negative v below 2^52, without the library call: the whole part, and one more
// from a fraction of one half up.
QM_KERNEL std::uint32_t roundHalfUp(double v) {
    const double whole = __builtin_trunc(v);
    return std::uint32_t(whole) + std::uint32_t(v - whole >= 0.5);
}

// roundHalfUp of each lane, in the low 32 bits of its word (the high ones are not zero). Adding 2^52
// to a whole number below 2^51 in size puts it, modulo 2^32, in the low bits, as the conversion to 32
// bits takes it.
QM_KERNEL U64 roundedWords(F64 v) {
    const F64 whole = vtrunc(v);
    const F64 rounded = pick(v - whole >= splat(0.5), whole + splat(1.0), whole) + splat(4503599627370496.0);
    U64 words;
    std::memcpy(&words, &rounded, sizeof words);
    return words;
}

// The addition of palette entry i (0 to 255) to a cell, at `weight`.
QM_KERNEL void addEntry(const FlameCells& f, FlameAdder& adder, FlameCell* cell, std::size_t i,
                        double weight) {
    using Cell4 = FlameAdder::Cell4;
    if (weight == 1) {
        Cell4 v;
        std::memcpy(&v, adder.fullHit[i], sizeof v);
        adder.push(cell, v);
    } else {
        const double scale = weight * kFlameHitUnit;
        adder.push(cell, Cell4{roundHalfUp(f.palette[i][0] * scale), roundHalfUp(f.palette[i][1] * scale),
                               roundHalfUp(f.palette[i][2] * scale), roundHalfUp(scale)});
    }
}

// One point's addition to its cell (found by FlameStep::plot).
QM_KERNEL void addPoint(const FlameCells& f, FlameAdder& adder, FlameCell* cell, double colour,
                        double weight) {
    using Cell4 = FlameAdder::Cell4;
    const int index = int(colour * 256);
    if (!f.linearPalette) {
        addEntry(f, adder, cell, std::size_t(std::clamp(index, 0, 255)), weight);
        return;
    }
    int i0;
    double frac;
    if (index < 0)
        i0 = 0, frac = 0;
    else if (index >= 255)
        i0 = 254, frac = 1;
    else
        i0 = index, frac = colour * 256 - index;
    const double* c0 = f.palette[i0];
    const double* c1 = f.palette[i0 + 1];
    const double scale = weight * kFlameHitUnit;
    adder.push(cell, Cell4{roundHalfUp((c0[0] * (1 - frac) + c1[0] * frac) * scale),
                           roundHalfUp((c0[1] * (1 - frac) + c1[1] * frac) * scale),
                           roundHalfUp((c0[2] * (1 - frac) + c1[2] * frac) * scale), roundHalfUp(scale)});
}

// The palette entry nearest a colour of whole numbers 0 to 255: the least squared distance, the first
// such entry, as JWildfire's DC_BaseFunc.findKey takes it.
QM_KERNEL std::size_t nearestEntry(const FlameCells& f, int red, int green, int blue) {
    std::size_t best = 0;
    int least = INT_MAX;
    for (std::size_t i = 0; i < 256; ++i) {
        const int dr = red - f.paletteWhole[i][0], dg = green - f.paletteWhole[i][1],
                  db = blue - f.paletteWhole[i][2];
        const int d = dr * dr + dg * dg + db * db;
        if (d < least) least = d, best = i;
    }
    return best;
}

// The nearest entries of the colours a group of units met, in a small table keyed by the colour: a
// shader's colours repeat from point to point, and the search over the palette is long.
struct NearestEntries {
    static constexpr std::uint32_t kSlots = 4096;
    std::int32_t colour[kSlots]; // red · 2^16 + green · 2^8 + blue, or −1: empty
    std::uint8_t entry[kSlots];
    NearestEntries() { std::fill(colour, colour + kSlots, -1); }
    // The entry nearest a colour of channels 0 to 1 (their whole numbers of 0 to 255, rounded).
    QM_KERNEL std::size_t find(const FlameCells& f, double red, double green, double blue) {
        const int r = int(red * 255 + 0.5), g = int(green * 255 + 0.5), b = int(blue * 255 + 0.5);
        const std::int32_t key = (r << 16) | (g << 8) | b;
        const std::uint32_t slot = (std::uint32_t(key) * 2654435761u) >> 20;
        if (colour[slot] != key) colour[slot] = key, entry[slot] = std::uint8_t(nearestEntry(f, r, g, b));
        return entry[slot];
    }
};

// A point's addition of a direct colour (channels 0 to 1) to its cell, at `weight`. JWildfire, whose
// variations alone give direct colours, adds a palette colour's bytes scaled by 200/256 (its white level,
// RenderColor.setColor) but a direct colour's bytes as they are: a direct colour is 256/200 times as bright
// as the palette entry of the same bytes, here too (its channels then exceed the hit's count).
inline constexpr double kDirectColourGain = 256.0 / 200.0;
QM_KERNEL void addDirect(FlameAdder& adder, FlameCell* cell, double red, double green, double blue,
                         double weight) {
    const double scale = weight * kFlameHitUnit, colourScale = scale * kDirectColourGain;
    adder.push(cell, FlameAdder::Cell4{roundHalfUp(red * colourScale), roundHalfUp(green * colourScale),
                                       roundHalfUp(blue * colourScale), roundHalfUp(scale)});
}

// Without xaos and with at most 16 xforms, the choice row as the draws at which the xform steps up: a
// draw's xform is the number of these at or below it, as the row gives it (its entries never decrease),
// worked out in the lanes instead of gathered from the row.
struct ChoiceBounds {
    int count = -1; // bounds in use; −1: the row is gathered
    std::uint64_t at[15] = {};
    explicit ChoiceBounds(const FlameTable& t) {
        if (t.xaos || t.n > 16) return;
        count = 0;
        const auto row = t.choice.begin(), rowEnd = row + kFlameChoiceGrain;
        for (std::uint32_t k = 1; k < t.n; ++k)
            at[count++] = std::uint64_t(std::lower_bound(row, rowEnd, k) - row);
    }
};

// The flame's cells as the loop's target: the flame step plots them itself, so nothing is ever queued.
struct FlamePixels : PlainCells {
    void mark(std::uint32_t) const {}
};

// The map choice of a step that chooses for itself.
struct OwnChoice {};

// What a lane of a step without direct colours carries of them: nothing.
struct NoDirectLanes {};

// Each lane's orbit state (FlameTable::orbitStart): lane k's kFlameMaxOrbitState doubles from
// values + k · kFlameMaxOrbitState, as evalScalar reads them.
struct OrbitStateLanes {
    double values[kLanes * kFlameMaxOrbitState];
};
// What a lane of a step without orbit states carries of them: nothing.
struct NoOrbitStateLanes {};

// kDirect: the table's FlameTable::direct; kState: whether it has an orbitStart. A flame without
// direct colours or orbit states takes the step compiled without them, which carries and tests nothing
// of them.
template <bool kDirect, bool kState = false> struct FlameStep {
    static constexpr bool kOwnOrbit = true;
    static constexpr int kStepsBetweenChecks = 16;
    // Lane state beyond the point: counts as doubles (exact far beyond a unit's length).
    struct Lane {
        F64 colour;
        U64 row;     // the choice row: 0 at the start, then with xaos 1 + the xform of the last kept step
        F64 badRun;  // bad steps retried in a row
        F64 done;    // plotted points so far, from −fuse
        F64 quota;   // points the lane's unit plots (0: a lane past the last unit)
        M64 plotNow; // whether this step's point is plotted
        F64 px, py, pc, weight; // the plotted point (after the final xform), its colour and weight
        // The plotted point's direct colour: the final xform's where it applied and set one, else the
        // step's xform's.
        [[no_unique_address]] std::conditional_t<kDirect, DirectLanes, NoDirectLanes> plottedDirect;
        // The lane's orbit state, for the terms that keep an orbit of their own.
        [[no_unique_address]] std::conditional_t<kState, OrbitStateLanes, NoOrbitStateLanes> orbit;
    };
    const FlameTable& t;
    const FlameCells& cells;
    FlameAdder* adder;
    std::uint64_t firstGroup;
    int groupUnits; // V · kLanes
    const ChoiceBounds* bounds;
    NearestEntries* nearest; // with kDirect, else null

    QM_KERNEL int warmupSteps() const { return 0; } // the fuse is counted per lane, as retries are
    QM_KERNEL bool unfinished(const Lane& l) const { return anyLane(l.done < l.quota); }

    QM_KERNEL void start(std::uint64_t round, int v, U64 (&s)[4], Lane& l, F64& x, F64& y) const {
        alignas(64) double quota[kLanes];
        for (int k = 0; k < kLanes; ++k) {
            const std::uint64_t unit =
                (firstGroup + round) * std::uint64_t(groupUnits) + std::uint64_t(v * kLanes + k);
            std::uint64_t state = t.seed ^ (unit * 0xD1B54A32D192ED03ull);
            for (int w = 0; w < 4; ++w) {
                std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
                z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
                z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
                laneSet(s[w], k, z ^ (z >> 31));
            }
            const std::uint64_t before = unit * kFlameUnitSamples;
            quota[k] = before < t.samples
                           ? double(std::min<std::uint64_t>(kFlameUnitSamples, t.samples - before))
                           : 0.0;
        }
        x = signedUnit(next(s));
        y = signedUnit(next(s));
        l.colour = unit(next(s));
        l.row = splatWord(0);
        l.badRun = splat(0.0);
        l.done = splat(-double(t.fuse));
        l.quota = loadLanes(quota);
        l.plotNow = splat(0.0) != splat(0.0);
        l.px = l.py = l.pc = l.weight = splat(0.0);
        if constexpr (kDirect) l.plottedDirect = noDirectColour();
        if constexpr (kState) {
            // Each lane's orbit starts its terms' states afresh, as a new orbit.
            for (int k = 0; k < kLanes; ++k)
                std::memcpy(l.orbit.values + k * kFlameMaxOrbitState, t.orbitStart.data(),
                            std::min<std::size_t>(t.orbitStart.size(), kFlameMaxOrbitState) * sizeof(double));
        }
    }

    // The lanes' orbit states as applyXforms takes them: null without.
    QM_KERNEL static double* orbitStates(Lane& l) {
        if constexpr (kState)
            return l.orbit.values;
        else
            return nullptr;
    }

    QM_KERNEL void advance(U64 (&s)[4], Lane& l, F64& x, F64& y) const {
        // 1. Each lane's xform from its choice row.
        XformLanes xl;
        const U64 draw = next(s) >> 50;
        if (bounds->count >= 0) {
            U64 index = splatWord(0);
            for (int k = 0; k < bounds->count; ++k)
                index += U64(draw >= splatWord(bounds->at[k])) & splatWord(1);
            xl.index = index;
        } else {
            xl.index = lookupChoice(t.choice.data(), (l.row << 14) + draw);
        }
        xl.column = xl.index;
        xl.span = entrySpan(t);
        gatherFields(t, xl);
        // 2. The step; a bad one is replaced by a fresh point and retried up to four times in a row.
        const F64 speed = xl.field[kColourSpeed];
        F64 colour = speed * xl.field[kColour] + (splat(1.0) - speed) * l.colour;
        F64 nx = x, ny = y;
        DirectLanes direct = noDirectColour(); // each application starts without one
        const M64 good = applyXforms(t, t.summed, xl, s, nx, ny, t.colour ? &colour : nullptr,
                                     kDirect ? &direct : nullptr, orbitStates(l));
        const F64 freshX = signedUnit(next(s)), freshY = signedUnit(next(s));
        const M64 bad = good == M64{};
        const M64 retry = bad & (l.badRun < splat(4.0));
        const M64 kept = retry == M64{};
        l.badRun = pick(retry, l.badRun + splat(1.0), splat(0.0));
        if (t.xaos) l.row = pickWords(kept, xl.index + splatWord(1), l.row);
        x = pick(good, nx, freshX), y = pick(good, ny, freshY);
        l.colour = colour;
        l.plotNow = kept & (l.done >= splat(0.0)) & (l.done < l.quota);
        l.done = pick(kept, l.done + splat(1.0), l.done);
        if (!anyLane(l.plotNow)) return;
        // 3. The plotted copy: the final xform, with the chance of its opacity, moves it.
        l.px = x, l.py = y, l.pc = colour, l.weight = xl.field[kPlotWeight];
        if constexpr (kDirect) l.plottedDirect = direct;
        if (t.hasFinal) {
            const M64 apply = unit(next(s)) < splat(t.finalOpacity);
            if (anyLane(apply)) {
                XformLanes fl;
                fl.index = splatWord(t.n);
                fl.column = splatWord(0);
                fl.uniform = true;
                gatherFields(t, fl);
                const F64 fspeed = fl.field[kColourSpeed];
                F64 fc = fspeed * fl.field[kColour] + (splat(1.0) - fspeed) * colour;
                F64 fx = x, fy = y;
                DirectLanes finalDirect = noDirectColour();
                const M64 finalGood = applyXforms(t, t.finalSummed, fl, s, fx, fy, t.colour ? &fc : nullptr,
                                                  kDirect ? &finalDirect : nullptr, orbitStates(l));
                const F64 freshFx = signedUnit(next(s)), freshFy = signedUnit(next(s));
                l.px = pick(apply, pick(finalGood, fx, freshFx), x);
                l.py = pick(apply, pick(finalGood, fy, freshFy), y);
                l.pc = pick(apply, fc, colour);
                if constexpr (kDirect) {
                    // A final xform that sets no direct colour leaves the xform's.
                    const M64 sets = apply & (finalDirect.kind != splat(double(kNoDirectColour)));
                    DirectLanes& d = l.plottedDirect;
                    d.kind = pick(sets, finalDirect.kind, d.kind);
                    d.red = pick(sets, finalDirect.red, d.red);
                    d.green = pick(sets, finalDirect.green, d.green);
                    d.blue = pick(sets, finalDirect.blue, d.blue);
                }
            }
        }
    }

    // The lanes' plotted points added to their cells, if they fall on the histogram (flam3's bounds
    // test includes the far edges, which go to the last cells).
    QM_KERNEL void plot(const Lane& l) const {
        if (!anyLane(l.plotNow)) return;
        const FlameCells& f = cells;
        F64 x = l.px, y = l.py;
        if (f.sinRotate != 0 || f.cosRotate != 1) {
            const F64 dx = x - splat(f.cx), dy = y - splat(f.cy);
            x = dx * splat(f.cosRotate) - dy * splat(f.sinRotate) + splat(f.cx);
            y = dx * splat(f.sinRotate) + dy * splat(f.cosRotate) + splat(f.cy);
        }
        const M64 in = l.plotNow & (x >= splat(f.left)) & (y >= splat(f.top)) & (x <= splat(f.right)) &
                       (y <= splat(f.bottom)) & (l.weight != splat(0.0));
        if (!anyLane(in)) return;
        const F64 lastX = splat(f.w - 1), lastY = splat(f.h - 1);
        F64 ix = vtrunc(splat(f.cellsAcross) * x - splat(f.cellsAcross * f.left));
        F64 iy = vtrunc(splat(f.cellsDown) * y - splat(f.cellsDown * f.top));
        ix = pick(ix > lastX, lastX, ix), iy = pick(iy > lastY, lastY, iy);
        alignas(64) double cell[kLanes], colour[kLanes], weight[kLanes];
        const F64 at = iy * splat(double(f.w)) + ix;
        std::memcpy(cell, &at, sizeof at);
        if constexpr (kDirect) {
            if (anyLane(in & (l.plottedDirect.kind != splat(double(kNoDirectColour))))) {
                plotDirect(l, in, cell);
                return;
            }
        }
        if (!f.linearPalette && !anyLane(in & (l.weight != splat(1.0)))) {
            // Every point a full hit on the step palette: its entry, int(colour · 256) clamped to 0..255
            // as addPoint takes it (NaN and values beyond int's range give 0), worked out for all lanes.
            const F64 scaled = vtrunc(l.pc * splat(256.0));
            const F64 entry = pick((scaled >= splat(0.0)) & (scaled < splat(2147483648.0)),
                                   pick(scaled > splat(255.0), splat(255.0), scaled), splat(0.0));
            alignas(64) double entries[kLanes];
            std::memcpy(entries, &entry, sizeof entry);
            unsigned ring = adder->next;
            for (int k = 0; k < kLanes; ++k) {
                if (!laneGet(in, k)) continue;
                FlameAdder::Cell4 v;
                std::memcpy(&v, adder->fullHit[std::size_t(entries[k])], sizeof v);
                adder->push(ring, f.cells + std::size_t(cell[k]), v);
            }
            adder->next = ring;
            return;
        }
        if (f.linearPalette) {
            plotLinear(l, in, cell);
            return;
        }
        std::memcpy(colour, &l.pc, sizeof l.pc);
        std::memcpy(weight, &l.weight, sizeof l.weight);
        for (int k = 0; k < kLanes; ++k)
            if (laneGet(in, k)) addPoint(f, *adder, f.cells + std::size_t(cell[k]), colour[k], weight[k]);
    }

    // The lanes' additions where some have a direct colour, lane by lane: the direct colour itself, the
    // palette's entry nearest it (never interpolated), or without one the palette's colour as addPoint
    // adds it.
    QM_KERNEL void plotDirect(const Lane& l, M64 in, const double* cell) const {
        const FlameCells& f = cells;
        alignas(64) double colour[kLanes], weight[kLanes], kind[kLanes], red[kLanes], green[kLanes],
            blue[kLanes];
        std::memcpy(colour, &l.pc, sizeof colour);
        std::memcpy(weight, &l.weight, sizeof weight);
        std::memcpy(kind, &l.plottedDirect.kind, sizeof kind);
        std::memcpy(red, &l.plottedDirect.red, sizeof red);
        std::memcpy(green, &l.plottedDirect.green, sizeof green);
        std::memcpy(blue, &l.plottedDirect.blue, sizeof blue);
        for (int k = 0; k < kLanes; ++k) {
            if (!laneGet(in, k)) continue;
            FlameCell* into = f.cells + std::size_t(cell[k]);
            if (kind[k] == double(kDirectColour))
                addDirect(*adder, into, red[k], green[k], blue[k], weight[k]);
            else if (kind[k] == double(kNearestPaletteColour)) {
                // JWildfire plots the entry's bytes as a direct colour.
                const auto& entry = f.paletteWhole[nearest->find(f, red[k], green[k], blue[k])];
                addDirect(*adder, into, entry[0] / 255.0, entry[1] / 255.0, entry[2] / 255.0, weight[k]);
            } else
                addPoint(f, *adder, into, colour[k], weight[k]);
        }
    }

    // The lanes' additions on the linear palette, worked out for all lanes at once with addPoint's
    // arithmetic (the same operations in the same order, so the same numbers), then pushed lane by lane.
    QM_KERNEL void plotLinear(const Lane& l, M64 in, const double* cell) const {
        const FlameCells& f = cells;
        // int(colour · 256) as addPoint takes it: below 0, NaN or beyond int's range give entry 0 at
        // fraction 0; 255 and up give entry 254 at fraction 1.
        const F64 scaled = l.pc * splat(256.0), whole = vtrunc(scaled);
        const M64 valid = (whole >= splat(0.0)) & (whole < splat(2147483648.0));
        const M64 top = whole >= splat(255.0);
        const F64 entry = pick(valid, pick(top, splat(254.0), whole), splat(0.0));
        const F64 frac = pick(valid, pick(top, splat(1.0), scaled - whole), splat(0.0));
        alignas(64) double entries[kLanes], low[3][kLanes], high[3][kLanes];
        std::memcpy(entries, &entry, sizeof entry);
        for (int k = 0; k < kLanes; ++k) {
            const double* c0 = f.palette[std::size_t(entries[k])];
            for (int c = 0; c < 3; ++c)
                low[c][k] = c0[c], high[c][k] = c0[3 + c]; // entries i0 and i0 + 1
        }
        const F64 scale = l.weight * splat(kFlameHitUnit), rest = splat(1.0) - frac;
        U64 channel[4];
        for (int c = 0; c < 3; ++c)
            channel[c] = roundedWords((loadLanes(low[c]) * rest + loadLanes(high[c]) * frac) * scale);
        channel[3] = roundedWords(scale);
        const U64 low32 = splatWord(0xFFFFFFFFu);
        const U64 rg = (channel[0] & low32) | (channel[1] << 32),
                  ba = (channel[2] & low32) | (channel[3] << 32);
        unsigned ring = adder->next;
        for (int k = 0; k < kLanes; ++k) {
            if (!laneGet(in, k)) continue;
            const std::uint64_t words[2] = {laneGet(rg, k), laneGet(ba, k)};
            FlameAdder::Cell4 v;
            std::memcpy(&v, words, sizeof v);
            adder->push(ring, f.cells + std::size_t(cell[k]), v);
        }
        adder->next = ring;
    }
};

// Groups [first, last) of V · kLanes units each into `cells`, by the step with direct colours (and orbit
// states) or without: each a function of its own, so that the step without them is laid out as if the
// others were not there.
template <int V, bool kDirect, bool kState>
QM_KERNEL_APART void flameGroupsBy(const FlameTable& t, const FlameCells& cells, std::uint64_t first,
                                   std::uint64_t last) {
    static_assert(V * kLanes <= kStreams);
    FlameAdder adder(cells);
    const ChoiceBounds bounds(t);
    std::unique_ptr<NearestEntries> nearest;
    if constexpr (kDirect) nearest = std::make_unique<NearestEntries>();
    const FlameStep<kDirect, kState> step{t, cells, &adder, first, V * kLanes, &bounds, nearest.get()};
    Streams unused{};
    const Target<FlamePixels> out{FlamePixels{}, cells.w, cells.h};
    typename Plots<V * kLanes, false>::Buffers buffers;
    Plots<V * kLanes, false> queue(buffers);
    batches<V>(step, OwnChoice{}, t, unused, 0, out, last - first, queue);
    queue.finish(out.pixels);
    adder.flush();
}

// Groups [first, last) of V · kLanes units each into `cells`.
template <int V>
QM_KERNEL void flameGroups(const FlameTable& t, const FlameCells& cells, std::uint64_t first,
                           std::uint64_t last) {
    // A flame with orbit states takes the step that carries direct colours too (one with none plots as
    // the step without them does), so that three steps are compiled, not four.
    if (!t.orbitStart.empty())
        flameGroupsBy<V, true, true>(t, cells, first, last);
    else if (t.direct)
        flameGroupsBy<V, true, false>(t, cells, first, last);
    else
        flameGroupsBy<V, false, false>(t, cells, first, last);
}

// The vector form of one variation at n points, for the table test.
QM_KERNEL void evaluateMany(VectorVariation kind, double weight, const double* params, const double* px,
                            const double* py, int n, std::uint64_t seed, double* outX, double* outY) {
    U64 s[4];
    for (int w = 0; w < 4; ++w)
        for (int k = 0; k < kLanes; ++k)
            laneSet(s[w], k, seed + 0x9E3779B97F4A7C15ull * std::uint64_t(4 * k + w + 1));
    F64 p[kFlameMaxParams];
    for (int i = 0; i < kFlameMaxParams; ++i)
        p[i] = splat(params[i]);
    for (int at = 0; at < n; at += kLanes) {
        alignas(64) double xs[kLanes] = {}, ys[kLanes] = {}, ox[kLanes], oy[kLanes];
        for (int k = 0; k < kLanes && at + k < n; ++k)
            xs[k] = px[at + k], ys[k] = py[at + k];
        const F64 x = loadLanes(xs), y = loadLanes(ys);
        const F64 r2 = x * x + y * y;
        const VectorArgs args{x, y, r2, vsqrt(r2), splat(weight), p, &s};
        F64 vx, vy;
        evalVector(kind, args, vx, vy);
        std::memcpy(ox, &vx, sizeof vx);
        std::memcpy(oy, &vy, sizeof vy);
        for (int k = 0; k < kLanes && at + k < n; ++k)
            outX[at + k] = ox[k], outY[at + k] = oy[k];
    }
}
