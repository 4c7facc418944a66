#!/usr/bin/env python3
"""quillmere-render against flam3-render over a set of real flames, one thread, processor time.

Each flame is written alone by quillmere-render (--params-out), given one size and quality, and rendered
by flam3-render and by each quillmere-render named (the first is the one judged; others, e.g. an older
build, are printed beside it, measured in the same run). Flames flam3-render cannot draw (it fails, or
drops a variation it lacks with a warning) are skipped.

  flame_corpus.py [--size S] [--quality Q] [--max N] RENDER [OLD_RENDER...] -- FILES_OR_FOLDERS...
"""
import argparse, os, re, resource, statistics, subprocess, sys, tempfile


def cpu_of(cmd, env=None):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    p = subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    spent = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return (spent if p.returncode == 0 else None), p.stderr.decode(errors="replace")


def flame_files(paths):
    for p in paths:
        if os.path.isdir(p):
            for root, _, names in sorted(os.walk(p)):
                for n in sorted(names):
                    if n.endswith((".flam3", ".flame")):
                        yield os.path.join(root, n)
        else:
            yield p


def flame_size(xml):
    """The first flame's size="w h" as two numbers, or None."""
    m = re.search(r'<flame\b[^>]*?\bsize="\s*(\d+)\s+(\d+)\s*"', xml)
    return (int(m.group(1)), int(m.group(2))) if m else None


def resized(xml, k, quality):
    """The first flame's text with its size and scale multiplied by k, at `quality`; None without a size or
    a scale. Only the <flame> element's own attributes change, not those of its xforms."""
    size = flame_size(xml)
    head_start = re.search(r"<flame\b", xml)
    head_end = xml.index(">", head_start.start()) if head_start else -1
    scale = re.search(r'\sscale="([0-9.eE+-]+)"', xml[head_start.start():head_end]) if head_start else None
    if not size or not scale:
        return None
    head = xml[head_start.start():head_end]
    head = re.sub(r'\ssize="[^"]*"', ' size="%d %d"' % (max(1, round(size[0] * k)), max(1, round(size[1] * k))),
                  head, 1)
    head = re.sub(r'\sscale="[^"]*"', ' scale="%r"' % (float(scale.group(1)) * k), head, 1)
    head = re.sub(r'\squality="[^"]*"', "", head)
    head = head.replace("<flame", '<flame quality="%g"' % quality, 1)
    return xml[:head_start.start()] + head + xml[head_end:]


def main():
    args = sys.argv[1:]
    split = args.index("--")
    ap = argparse.ArgumentParser()
    ap.add_argument("--size", type=int, default=256)
    ap.add_argument("--quality", type=float, default=100)
    ap.add_argument("--max", type=int, default=40)
    ap.add_argument("renders", nargs="+")
    opt = ap.parse_args(args[:split])
    files = list(flame_files(args[split + 1:]))
    work = tempfile.mkdtemp()
    # One entry a file, files spread evenly over the list, so that every pack is sampled.
    step = max(1, len(files) // opt.max)
    picked = files[::step][: opt.max]
    rows = []
    for f in picked:
        lst = subprocess.run([opt.renders[0], "--list-entries", f], capture_output=True, text=True)
        entries = [l.split("\t") for l in lst.stdout.splitlines() if "\t" in l]
        entries = [e[0] for e in entries if e[1].startswith("2D") and len(e) < 3 or e[1] == "2D"]
        if not entries:
            continue
        entry = entries[0]
        one = os.path.join(work, "one.flam3")
        w = subprocess.run([opt.renders[0], "--entry", entry, "--batches", "0", "--mode", "dots", "--quiet",
                            "-o", os.path.join(work, "x.png"), "--params-out", one, f], capture_output=True)
        if w.returncode != 0 or not os.path.exists(one):
            continue
        xml = open(one, encoding="utf-8").read()
        size = flame_size(xml)
        if not size:
            continue
        xml = resized(xml, opt.size / max(size), opt.quality)
        if not xml:
            continue
        open(one, "w", encoding="utf-8").write(xml)
        env = dict(os.environ, **{"in": one, "out": os.path.join(work, "f.png"), "nthreads": "1", "verbose": "0"})
        theirs, err = cpu_of(["flam3-render"], env)
        if theirs is None or "unrecognized variation" in err:
            continue  # flam3-render cannot draw it: it drops the variations it lacks
        ours = []
        for r in opt.renders:
            t, err = cpu_of([r, "--threads", "1", "--quiet", "--seed", "1", "-o", os.path.join(work, "q.png"), one])
            ours.append(t)
        if ours[0] is None:
            print("%-60s  quillmere-render failed: %s" % (f[-60:], err.strip()[:80]))
            continue
        rows.append((os.path.relpath(f), entry, theirs, ours))
        print("%-50s %-24s flam3 %6.2f s  " % (os.path.relpath(f)[-50:], entry[:24], theirs) +
              "  ".join("x%6.1f" % (theirs / o) if o else "failed" for o in ours), flush=True)
    if not rows:
        print("no flame drawn")
        return 1
    for i, r in enumerate(opt.renders):
        ratios = [row[2] / row[3][i] for row in rows if row[3][i]]
        print("%s: %d flames, median ratio (flam3-render / it) %.1f, lowest %.1f" %
              (r, len(ratios), statistics.median(ratios), min(ratios)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
