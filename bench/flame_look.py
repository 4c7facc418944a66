#!/usr/bin/env python3
"""Does quillmere-render --mode flame draw a real flame as flam3-render does? Over a set of flame files.

Each flame is rendered by flam3-render and by quillmere-render at WIDTH pixels wide (its height in the
flame's proportion, its scale multiplied alike) and the given quality, with every other setting the
flame's own, and the two pictures are compared: the grey images' structural similarity (SSIM) and the
mean colour difference (CIE ΔE 1976), by bench's compare_png. A flame passes at SSIM >= 0.93 and
ΔE <= 2.5. Where flam3-render against itself with another seed misses that bar too (a flame too
sparse for the quality), the flame passes within flam3's own noise (SSIM at most 0.01 under it, ΔE at
most 0.3 over it), as the flame renderer's tests judge. flam3-render reads the file as its author wrote it when the file holds that one flame;
otherwise both read the flame as quillmere-render writes it (--params-out). Flames flam3-render cannot
draw (it fails, or drops a variation it lacks with a warning) are skipped.

  flame_look.py [--width W] [--quality Q] [--max N] [--keep DIR] RENDER COMPARE_PNG -- FILES_OR_FOLDERS...
"""
import argparse, os, re, subprocess, sys, tempfile

from flame_corpus import flame_files, flame_size, resized

MIN_SSIM, MAX_DELTA_E = 0.93, 2.5


def compare_one(opt, work, f, entry):
    """'ok', 'noise' or 'FAILS' for one flame of file f; None when flam3-render cannot draw it."""
    one = os.path.join(work, "one.flam3")
    w = subprocess.run([opt.render, "--entry", entry, "--batches", "0", "--mode", "dots", "--quiet",
                        "-o", os.path.join(work, "x.png"), "--params-out", one, f], capture_output=True)
    name = "%s [%s]" % (os.path.relpath(f)[-48:], entry[:20])
    if w.returncode != 0 or not os.path.exists(one):
        print("%-72s ours refused it: %s" % (name, w.stderr.decode(errors="replace").strip()[:60]), flush=True)
        return None
    ours_text = open(one, encoding="utf-8").read()
    original = open(f, encoding="utf-8", errors="replace").read()
    source = original if len(re.findall(r"<flame\b", original)) == 1 else ours_text
    theirs_size, ours_size = flame_size(source), flame_size(ours_text)
    if not theirs_size or not ours_size:
        return None
    theirs_xml = resized(source, opt.width / theirs_size[0], opt.quality)
    ours_xml = resized(ours_text, opt.width / ours_size[0], opt.quality)
    if not theirs_xml or not ours_xml:
        return None
    theirs_in, ours_in = os.path.join(work, "theirs.flam3"), os.path.join(work, "ours.flam3")
    open(theirs_in, "w", encoding="utf-8").write(theirs_xml)
    open(ours_in, "w", encoding="utf-8").write(ours_xml)
    theirs_png, ours_png = os.path.join(work, "theirs.png"), os.path.join(work, "ours.png")
    env = dict(os.environ, **{"in": theirs_in, "out": theirs_png, "verbose": "0", "isaac_seed": "quillmere"})
    flam3 = subprocess.run(["flam3-render"], env=env, capture_output=True, text=True)
    if flam3.returncode != 0 or "unrecognized variation" in flam3.stderr:
        return None  # flam3-render cannot draw it: it drops the variations it lacks
    r = subprocess.run([opt.render, "--quiet", "--seed", "1", "-o", ours_png, ours_in], capture_output=True,
                       text=True)
    if r.returncode != 0:
        print("%-72s ours failed: %s" % (name, r.stderr.strip()[:60]), flush=True)
        return "FAILS"
    c = subprocess.run([opt.compare, theirs_png, ours_png], capture_output=True, text=True)
    if c.returncode != 0:
        print("%-72s not compared: %s" % (name, c.stderr.strip()[:60]), flush=True)
        return "FAILS"
    ssim, delta_e = (float(v) for v in c.stdout.split())
    verdict = "ok" if ssim >= MIN_SSIM and delta_e <= MAX_DELTA_E else "FAILS"
    noise = ""
    if verdict == "FAILS":
        again = os.path.join(work, "again.png")
        subprocess.run(["flam3-render"], env=dict(env, out=again, isaac_seed="another"), capture_output=True)
        s = subprocess.run([opt.compare, theirs_png, again], capture_output=True, text=True)
        if s.returncode == 0:
            self_ssim, self_delta_e = (float(v) for v in s.stdout.split())
            noise = "  (flam3 against itself: SSIM %.3f dE %5.2f)" % (self_ssim, self_delta_e)
            flam3_misses = self_ssim < MIN_SSIM or self_delta_e > MAX_DELTA_E
            if flam3_misses and ssim >= self_ssim - 0.01 and delta_e <= self_delta_e + 0.3:
                verdict = "noise"
    print("%-72s SSIM %.3f  dE %5.2f  %s%s" % (name, ssim, delta_e, verdict, noise), flush=True)
    if verdict == "FAILS" and opt.keep:
        os.makedirs(opt.keep, exist_ok=True)
        stem = re.sub(r"[^A-Za-z0-9._-]", "_", os.path.basename(f) + "." + entry)
        for tag, p, x in (("flam3", theirs_png, theirs_in), ("ours", ours_png, ours_in)):
            os.replace(p, os.path.join(opt.keep, "%s.%s.png" % (stem, tag)))
            os.replace(x, os.path.join(opt.keep, "%s.%s.flam3" % (stem, tag)))
    return verdict


def main():
    args = sys.argv[1:]
    split = args.index("--")
    ap = argparse.ArgumentParser()
    ap.add_argument("--width", type=int, default=200)
    ap.add_argument("--quality", type=float, default=300)
    ap.add_argument("--max", type=int, default=60)
    ap.add_argument("--per-file", type=int, default=1, help="flames of one file compared, spread over it")
    ap.add_argument("--keep", help="a folder to keep the failing pairs of pictures in")
    ap.add_argument("render")
    ap.add_argument("compare")
    opt = ap.parse_args(args[:split])
    files = list(flame_files(args[split + 1:]))
    work = tempfile.mkdtemp()
    step = max(1, len(files) // opt.max)
    picked = files[::step][: opt.max]
    passed = within_noise = compared = 0
    for f in picked:
        lst = subprocess.run([opt.render, "--list-entries", f], capture_output=True, text=True)
        entries = [l.split("\t") for l in lst.stdout.splitlines() if "\t" in l]
        entries = [e[0] for e in entries if len(e) > 1 and e[1] == "2D"]
        for entry in entries[::max(1, len(entries) // opt.per_file)][:opt.per_file]:
            ok = compare_one(opt, work, f, entry)
            if ok is None:
                continue
            compared += 1
            passed += ok == "ok"
            within_noise += ok == "noise"
    if not compared:
        print("no flame compared")
        return 1
    print("%d of %d flames look like flam3-render's (%.0f %%): SSIM >= %.2f and dE <= %.1f; %d more within "
          "flam3's own noise (%.0f %% in all)" % (passed, compared, 100.0 * passed / compared, MIN_SSIM, MAX_DELTA_E,
                                                   within_noise, 100.0 * (passed + within_noise) / compared))
    return 0


if __name__ == "__main__":
    sys.exit(main())
