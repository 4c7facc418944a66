#!/usr/bin/env python3
"""How many of a corpus's flames quillmere-render opens and renders, per pack, and why the others are refused.

Every entry of every flame file under each folder named is listed (--list-entries); each 2D entry is rendered
tiny (size and quality scaled down, one thread) and counted as drawn or refused, with the refusal's reason.
Entries refused for a 3D camera are counted apart; one refused for a 3D-only variation under a flat camera
counts as refused. A file whose entries cannot be listed (the reader refuses the whole file) counts as one
refused entry. A pack is a folder directly under the corpus root.

  open_rate.py [--render PATH] [--reasons N] [--jobs J] CORPUS_ROOT

An entry name that a file holds more than once can only be chosen once by --entry: its first copy is
rendered and the result counted for each copy (the number of such copies is printed).
"""
import argparse, collections, os, re, subprocess, sys, tempfile
from concurrent.futures import ThreadPoolExecutor


def flame_files(root):
    for folder, _, names in sorted(os.walk(root)):
        for n in sorted(names):
            if n.endswith((".flam3", ".flame")):
                yield os.path.join(folder, n)


def reason_of(stderr):
    """The refusal's reason, with the file's and flame's own names taken out so that reasons tally."""
    text = stderr.strip().splitlines()[-1] if stderr.strip() else "no message"
    m = re.search(r'uses (.*)', text)
    if m:
        return "uses " + m.group(1).rstrip(".")
    text = re.sub(r'"[^"]*"', '"…"', text)
    return re.sub(r"^.*?: ", "", text)


def render(args, path, entry, out):
    cmd = [args.render, "--threads", "1", "--quiet", "--seed", "1", "--size-scale", "0.1",
           "--quality-scale", "0.02", "--entry", entry, "-o", out, path]
    p = subprocess.run(cmd, capture_output=True, text=True, errors="replace")
    return p.returncode == 0, p.stderr


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--render", default="build/src/cli/quillmere-render")
    ap.add_argument("--reasons", type=int, default=40, help="how many refusal reasons to print")
    ap.add_argument("--jobs", type=int, default=1)
    ap.add_argument("--details", help="write one line per entry (pack, file, entry, result) here")
    ap.add_argument("root")
    args = ap.parse_args()
    work = tempfile.mkdtemp()
    tasks = []  # (pack, file, entry, copies)
    counts = collections.defaultdict(collections.Counter)
    duplicates = 0
    for path in flame_files(args.root):
        pack = os.path.relpath(path, args.root).split(os.sep)[0]
        lst = subprocess.run([args.render, "--list-entries", path], capture_output=True, text=True,
                             errors="replace")
        if lst.returncode != 0:
            counts[pack]["unreadable"] += 1
            tasks.append((pack, path, None, 1, "unreadable: " + reason_of(lst.stderr)))
            continue
        entries = [line.split("\t") for line in lst.stdout.splitlines() if "\t" in line]
        # A "3D" entry is set apart only when its camera is 3D: one refused for a 3D-only variation under a
        # flat camera counts as a refused flat flame (rendered below to learn which).
        seen = collections.Counter(e[0] for e in entries)
        for name, copies in seen.items():
            duplicates += copies - 1
            tasks.append((pack, path, name, copies, None))

    def run(i_task):
        i, (pack, path, entry, copies, known) = i_task
        if known is not None:
            return i, False, known
        ok, err = render(args, path, entry, os.path.join(work, "e%d.png" % i))
        return i, ok, (None if ok else reason_of(err))

    results = {}
    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for i, ok, reason in pool.map(run, enumerate(tasks)):
            results[i] = (ok, reason)
    reasons = collections.Counter()
    reason_packs = collections.defaultdict(collections.Counter)
    details = open(args.details, "w") if args.details else None
    for i, (pack, path, entry, copies, known) in enumerate(tasks):
        ok, reason = results[i]
        if known is not None:
            reasons[reason] += 1
            reason_packs[reason][pack] += 1
            continue
        if not ok and "3D camera" in reason:
            counts[pack]["3D"] += copies
            continue
        counts[pack]["drawn" if ok else "refused"] += copies
        if not ok:
            reasons[reason] += copies
            reason_packs[reason][pack] += copies
        if details:
            details.write("%s\t%s\t%s\t%s\n" % (pack, os.path.basename(path), entry, "drawn" if ok else reason))
    total = collections.Counter()
    print("%-12s %6s %6s %6s %6s  %s" % ("pack", "drawn", "refused", "3D", "unread", "open share of 2D"))
    for pack in sorted(counts):
        c = counts[pack]
        total.update(c)
        n = c["drawn"] + c["refused"] + c["unreadable"]
        print("%-12s %6d %7d %6d %6d  %5.1f %%" % (pack, c["drawn"], c["refused"], c["3D"], c["unreadable"],
                                                    100.0 * c["drawn"] / n if n else 0))
    n = total["drawn"] + total["refused"] + total["unreadable"]
    print("%-12s %6d %7d %6d %6d  %5.1f %%" % ("all", total["drawn"], total["refused"], total["3D"],
                                                total["unreadable"], 100.0 * total["drawn"] / n if n else 0))
    if duplicates:
        print("(%d entries share a name with an earlier one of their file: counted as its result)" % duplicates)
    print("\nrefusals by reason:")
    for reason, k in reasons.most_common(args.reasons):
        packs = ", ".join("%s %d" % pk for pk in reason_packs[reason].most_common())
        print("%5d  %s  [%s]" % (k, reason, packs))
    if len(reasons) > args.reasons:
        print("  ... %d more reasons" % (len(reasons) - args.reasons))


if __name__ == "__main__":
    sys.exit(main())
