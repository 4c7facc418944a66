// The chaos game's batch loop, written once for every instruction set, every map choice, every plot
// target and every map step. No include guard, on purpose: each kernel file includes this header inside
// its own namespace, after its primitive layer, and so compiles the loop once more for its own
// instruction set.
//
// The including file provides, in the enclosing namespace:
//   QM_KERNEL            the function attributes of the kernel's code: always_inline, and the target
//                        instruction set where there is one
//   QM_KERNEL_APART      the same for a function kept out of line (noinline)
//   kLanes               streams in one vector; kPlotGroup, vectors converted to cells together
//   U64, F64             vectors of kLanes 64-bit words and of kLanes doubles; U64 is a word type
//                        of xoshiro::step, with + and >> lane by lane
//   Pix, Mask, Bound     kPlotGroup · kLanes 32-bit cell coordinates, a mask of them, and a prepared
//                        bound for below()
//   loadWords(p) / storeWords(p, v)   kLanes consecutive words of one row of Streams
//   unit(r)              bits 12..63 of each draw as a double in [0, 1)
//   splat(d), mul(a, b), fmadd(a, b, c) = a·b + c rounded once
//   mapIndex(r, n)       each lane's map number ((r >> 32) · n) >> 32, in whatever form the file's
//                        selectors take (its "map number"); n made by mapCount(t.n)
//   pixels(x)            the int32 nearest x[0 .. kPlotGroup-1] (halves to even; INT32_MIN when out of
//                        range or NaN), in lane order
//   bound(v) / below(p, b)   the unsigned compare p < v, lane by lane
//   offset(ix, iy, w)    iy · w + ix modulo 2^32, lane by lane, w = bound(width)
//   payloads(c)          the low 32 bits of c[0 .. kPlotGroup-1]'s lanes as one Pix, in lane order
//   storePix(p, v), maskBits(m)   v's lanes to memory; m as bits, lane k in bit k
//   Plots<PerStep, Payload>  where a step's plots go until they are written out: PlotQueue, or a type
//                        with its kStepsPerChunk, Buffers, drainSome, endChunk and finish
//   plot(plots, pixels, p, on) and plot(plots, pixels, p, payload, on)   plots the lanes of p that `on`
//                        selects (offsets into `pixels`, any 32-bit target: the loop is compiled for each)
//   Chooser<WeightedChoice, MaxMaps>   the alias table's choice, returning a map number as mapIndex does
// The header defines Coefs; before rounds() is instantiated the file defines one or more coefficient
// selectors: types constructed from a MapTable, with kMaxMaps (the most maps they handle), an
// operator() that takes a map number and returns the lanes' Coefs, and colour(number), the lanes'
// colour coordinates as U64.

// The six coefficients of the map each lane applies.
struct Coefs {
    F64 a, b, e, c, d, f;
};

// The next draw of each lane's generator.
QM_KERNEL U64 next(U64 (&s)[4]) {
    U64 draw;
    xoshiro::step(s, draw);
    return draw;
}

// How a step chooses its map from a draw, for at most MaxMaps maps. Equal weights are the same for
// every instruction set; the file specialises the weighted choice.
template <class Choice, std::uint32_t MaxMaps> struct Chooser;

template <std::uint32_t MaxMaps> struct Chooser<EqualChoice, MaxMaps> {
    QM_KERNEL explicit Chooser(const MapTable&) {}
    QM_KERNEL auto operator()(U64 draw, U64 n) const { return mapIndex(draw, n); }
};

// The map step: what a step does to a lane's point once its map is chosen, and what of the point is
// plotted. The affine step applies the map's six coefficients and plots the point itself. A flame's
// step (generic/flamestep.h) keeps its own orbit instead (kOwnOrbit): its lanes choose by xaos rows,
// retry bad steps and count their own plotted points, so it starts, steps and plots them itself while
// the loop below keeps the order of starts, warm-up, chunks and plots.
template <class Select> struct AffineStep {
    static constexpr std::uint32_t kMaxMaps = Select::kMaxMaps;
    static constexpr bool kPlotsItsPoint = true; // plotted() is the identity: the loop skips the copy
    Select pick;
    QM_KERNEL explicit AffineStep(const MapTable& t) : pick(t) {}

    template <class Number> QM_KERNEL void operator()(Number m, F64& x, F64& y) const {
        const Coefs k = pick(m);
        const F64 nx = fmadd(k.a, x, fmadd(k.b, y, k.e));
        const F64 ny = fmadd(k.c, x, fmadd(k.d, y, k.f));
        x = nx;
        y = ny;
    }
    template <class Number> QM_KERNEL U64 colour(Number m) const { return pick.colour(m); }
    QM_KERNEL void plotted(const F64& x, const F64& y, F64& px, F64& py) const {
        px = x;
        py = y;
    }
};

// The lanes of a kPlotGroup of vectors whose cells lie on the canvas, one by one in 64-bit offsets:
// for a canvas of 2^32 cells or more, rare enough that its speed goes with its memory's.
template <class Pixels>
QM_KERNEL void plotWide(const Pixels& pixels, Pix ix, Pix iy, Mask on, std::uint64_t width) {
    alignas(64) std::uint32_t xs[kPlotGroup * kLanes], ys[kPlotGroup * kLanes];
    storePix(xs, ix);
    storePix(ys, iy);
    for (unsigned lanes = maskBits(on); lanes; lanes &= lanes - 1) {
        const int k = __builtin_ctz(lanes);
        pixels.mark(std::uint64_t(ys[k]) * width + xs[k]);
    }
}

// One step of one vector of lanes: choose each lane's map, move its point and, with a payload, its
// colour coordinate.
// A step that keeps its own orbit (kOwnOrbit: the flame's) starts, steps and plots its lanes itself,
// with the lane state it declares as Lane; the loop keeps the order of the steps, the chunks and the
// plot queue.
template <class Step> constexpr bool kOwnsOrbit = requires {
    Step::kOwnOrbit;
};
struct NoLane {};
template <class Step> struct LaneOf { using type = NoLane; };
template <class Step>
requires kOwnsOrbit<Step>
struct LaneOf<Step> {
    using type = typename Step::Lane;
};

template <bool Payload, class Step, class Choose>
QM_KERNEL void advance(const Step& step, const Choose& choose, U64 (&s)[4], U64 n, U64& colour,
                       typename LaneOf<Step>::type& lane, F64& x, F64& y) {
    if constexpr (kOwnsOrbit<Step>) {
        step.advance(s, lane, x, y);
    } else {
        const auto m = choose(next(s), n);
        step(m, x, y);
        if constexpr (Payload) colour = (colour + step.colour(m)) >> 1;
    }
}

// `count` batches on each of the V · kLanes streams from `first` on, V vectors stepped side by side so
// that one vector's arithmetic fills the others' latency. Cells go to `queue`, which the caller
// finishes. A step that keeps its own orbit decides the starts, the warm-up, when a batch ends (once
// a chunk of kStepsBetweenChecks steps) and what each step plots.
template <int V, class Step, class Choose, class Table, class Pixels>
QM_KERNEL void batches(const Step& step, const Choose& choose, const Table& t, Streams& st, int first,
                       Target<Pixels> out, std::uint64_t count, Plots<V * kLanes, Pixels::kPayload>& queue) {
    static_assert(V % kPlotGroup == 0);
    constexpr bool kPayload = Pixels::kPayload;
    constexpr bool kOwn = kOwnsOrbit<Step>;
    U64 s[V][4];
    U64 colour[V] = {};
    typename LaneOf<Step>::type lane[V];
    for (int v = 0; v < V; ++v) {
        for (int w = 0; w < 4; ++w)
            s[v][w] = loadWords(&st.s[w][first + v * kLanes]);
        if constexpr (kPayload) colour[v] = loadWords(&st.colour[first + v * kLanes]);
    }
    const U64 n = mapCount(t.n);
    const F64 width = splat(out.w), height = splat(out.h);
    const Bound w = bound(out.w), h = bound(out.h);
    for (std::uint64_t r = 0; r < count; ++r) {
        F64 x[V], y[V];
        if constexpr (kOwn) {
            for (int v = 0; v < V; ++v)
                step.start(r, v, s[v], lane[v], x[v], y[v]);
        } else {
            for (int v = 0; v < V; ++v)
                x[v] = mul(unit(next(s[v])), width);
            for (int v = 0; v < V; ++v)
                y[v] = mul(unit(next(s[v])), height);
        }
        int warmup = kWarmupSteps;
        if constexpr (kOwn) warmup = step.warmupSteps();
        for (int i = 0; i < warmup; ++i)
            for (int v = 0; v < V; ++v)
                advance<kPayload>(step, choose, s[v], n, colour[v], lane[v], x[v], y[v]);
        for (int i = warmup;;) {
            int end = std::min(kBatchSteps, i + Plots<V * kLanes, kPayload>::kStepsPerChunk);
            if constexpr (kOwn) {
                bool going = false;
                for (int v = 0; v < V; ++v)
                    going |= step.unfinished(lane[v]);
                if (!going) break;
                end = i + Step::kStepsBetweenChecks;
            } else if (i >= kBatchSteps) {
                break;
            }
            for (; i < end; ++i) {
                for (int v = 0; v < V; ++v)
                    advance<kPayload>(step, choose, s[v], n, colour[v], lane[v], x[v], y[v]);
                if constexpr (kOwn) {
                    for (int v = 0; v < V; ++v)
                        step.plot(lane[v]);
                } else {
                    for (int v = 0; v < V; v += kPlotGroup) {
                        Pix ix, iy;
                        if constexpr (Step::kPlotsItsPoint) {
                            ix = pixels(&x[v]);
                            iy = pixels(&y[v]);
                        } else {
                            F64 px[kPlotGroup], py[kPlotGroup];
                            for (int g = 0; g < kPlotGroup; ++g)
                                step.plotted(x[v + g], y[v + g], px[g], py[g]);
                            ix = pixels(px);
                            iy = pixels(py);
                        }
                        const Mask on = below(ix, w) & below(iy, h);
                        if constexpr (Pixels::kWide)
                            plotWide(out.pixels, ix, iy, on, std::uint64_t(out.w));
                        else if constexpr (kPayload)
                            plot(queue, out.pixels, offset(ix, iy, w), payloads(&colour[v]), on);
                        else
                            plot(queue, out.pixels, offset(ix, iy, w), on);
                    }
                }
                queue.drainSome(out.pixels);
            }
            queue.endChunk(out.pixels);
        }
    }
    for (int v = 0; v < V; ++v) {
        for (int w = 0; w < 4; ++w)
            storeWords(&st.s[w][first + v * kLanes], s[v][w]);
        if constexpr (kPayload) storeWords(&st.colour[first + v * kLanes], colour[v]);
    }
}

// `count` rounds: `count` batches on every stream, V vectors at a time.
template <int V, class Step, class Choice, class Pixels>
QM_KERNEL void roundsWith(const MapTable& t, Streams& st, Target<Pixels> out, std::uint64_t count) {
    static_assert(kStreams % (V * kLanes) == 0);
    const Step step(t);
    const Chooser<Choice, Step::kMaxMaps> choose(t);
    typename Plots<V * kLanes, Pixels::kPayload>::Buffers buffers;
    Plots<V * kLanes, Pixels::kPayload> queue(buffers);
    for (int first = 0; first < kStreams; first += V * kLanes)
        batches<V>(step, choose, t, st, first, out, count, queue);
    queue.finish(out.pixels);
}

// `count` rounds with the first selector, in the order given, that handles t.n maps; the last one
// must handle any number. Step<Select> is the map step.
template <int V, template <class> class Step, class Choice, class Select, class... Wider, class Pixels>
QM_KERNEL void rounds(const MapTable& t, Streams& st, Target<Pixels> out, std::uint64_t count) {
    if constexpr (sizeof...(Wider) == 0)
        roundsWith<V, Step<Select>, Choice>(t, st, out, count);
    else if (t.n <= Select::kMaxMaps)
        roundsWith<V, Step<Select>, Choice>(t, st, out, count);
    else
        rounds<V, Step, Choice, Wider...>(t, st, out, count);
}
