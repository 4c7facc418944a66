// The chaos game's batch loop, written once for every instruction set. No include guard, on purpose:
// each kernel file includes this header inside its own namespace, after its primitive layer, and so
// compiles the loop once more for its own instruction set.
//
// The including file provides, in the enclosing namespace:
//   QM_KERNEL            the function attributes of the kernel's code: always_inline, and the target
//                        instruction set where there is one
//   kLanes               streams in one vector; kPlotGroup, vectors converted to pixels together
//   U64, F64             vectors of kLanes 64-bit words and of kLanes doubles; U64 is a word type
//                        of xoshiro::step
//   Pix, Mask, Bound     kPlotGroup · kLanes int32 pixel coordinates, a mask of them, and a prepared
//                        bound for below()
//   loadWords(p) / storeWords(p, v)   kLanes consecutive words of one row of Streams
//   unit(r)              bits 12..63 of each draw as a double in [0, 1)
//   splat(d), mul(a, b), fmadd(a, b, c) = a·b + c rounded once
//   mapIndex(r, n)       each lane's map number ((r >> 32) · n) >> 32, in whatever form the file's
//                        selectors take; n made by mapCount(t.n)
//   pixels(x)            the int32 nearest x[0 .. kPlotGroup-1] (halves to even; INT32_MIN when out of
//                        range or NaN), in lane order
//   bound(v) / below(p, b)   the unsigned compare p < v, lane by lane
//   offset(ix, iy, w)    iy · w + ix, lane by lane, w = bound(width)
//   Plots<PerStep>       where a step's plots go until they are written out: PlotQueue, or a type with
//                        its kStepsPerChunk, Buffers, drainSome, endChunk and finish
//   plot(plots, pixels, p, on)  plots the lanes of p that `on` selects (offsets into `pixels`, a
//                        SurfacePixels or BitPixels: the loop is compiled for either)
// The header defines Coefs; before rounds() is instantiated the file defines one or more coefficient
// selectors: types constructed from a MapTable, with kMaxMaps (the most maps they handle) and an
// operator() that takes mapIndex's result and returns the lanes' Coefs.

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

// One step of the chaos game in every lane of a vector.
QM_KERNEL void step(const Coefs& k, F64& x, F64& y) {
    const F64 nx = fmadd(k.a, x, fmadd(k.b, y, k.e));
    const F64 ny = fmadd(k.c, x, fmadd(k.d, y, k.f));
    x = nx;
    y = ny;
}

// `count` batches on each of the V · kLanes streams from `first` on, V vectors stepped side by side so
// that one vector's arithmetic fills the others' latency. Positions on the surface go to `queue`,
// which the caller finishes.
template <int V, class Select, class Pixels>
QM_KERNEL void batches(const Select& pick, const MapTable& t, Streams& st, int first, Target<Pixels> out,
                       std::uint64_t count, Plots<V * kLanes>& queue) {
    static_assert(V % kPlotGroup == 0);
    U64 s[V][4];
    for (int v = 0; v < V; ++v)
        for (int w = 0; w < 4; ++w)
            s[v][w] = loadWords(&st.s[w][first + v * kLanes]);
    const U64 n = mapCount(t.n);
    const F64 width = splat(out.w), height = splat(out.h);
    const Bound w = bound(out.w), h = bound(out.h);
    for (std::uint64_t r = 0; r < count; ++r) {
        F64 x[V], y[V];
        for (int v = 0; v < V; ++v)
            x[v] = mul(unit(next(s[v])), width);
        for (int v = 0; v < V; ++v)
            y[v] = mul(unit(next(s[v])), height);
        for (int i = 0; i < kWarmup; ++i)
            for (int v = 0; v < V; ++v)
                step(pick(mapIndex(next(s[v]), n)), x[v], y[v]);
        for (int i = kWarmup; i < kSteps;) {
            const int end = std::min(kSteps, i + Plots<V * kLanes>::kStepsPerChunk);
            for (; i < end; ++i) {
                for (int v = 0; v < V; ++v)
                    step(pick(mapIndex(next(s[v]), n)), x[v], y[v]);
                for (int v = 0; v < V; v += kPlotGroup) {
                    const Pix ix = pixels(&x[v]), iy = pixels(&y[v]);
                    const Mask on = below(ix, w) & below(iy, h);
                    plot(queue, out.pixels, offset(ix, iy, w), on);
                }
                queue.drainSome(out.pixels);
            }
            queue.endChunk(out.pixels);
        }
    }
    for (int v = 0; v < V; ++v)
        for (int w = 0; w < 4; ++w)
            storeWords(&st.s[w][first + v * kLanes], s[v][w]);
}

// `count` rounds: `count` batches on every stream, V vectors at a time.
template <int V, class Select, class Pixels>
QM_KERNEL void roundsWith(const MapTable& t, Streams& st, Target<Pixels> out, std::uint64_t count) {
    static_assert(kStreams % (V * kLanes) == 0);
    const Select pick(t);
    typename Plots<V * kLanes>::Buffers buffers;
    Plots<V * kLanes> queue(buffers);
    for (int first = 0; first < kStreams; first += V * kLanes)
        batches<V>(pick, t, st, first, out, count, queue);
    queue.finish(out.pixels);
}

// `count` rounds with the first selector, in the order given, that handles t.n maps; the last one
// must handle any number.
template <int V, class Select, class... Wider, class Pixels>
QM_KERNEL void rounds(const MapTable& t, Streams& st, Target<Pixels> out, std::uint64_t count) {
    if constexpr (sizeof...(Wider) == 0)
        roundsWith<V, Select>(t, st, out, count);
    else if (t.n <= Select::kMaxMaps)
        roundsWith<V, Select>(t, st, out, count);
    else
        rounds<V, Wider...>(t, st, out, count);
}
