#!/usr/bin/env python3
"""Python's plistlib on the preferences benchmark file, for comparison.

Times the same steps as prefs_bench: loading the file, changing one key,
saving it (temporary file, fsync, rename, like the store), and the three in a
row. Run prefs_bench first: it writes the file (and runs this script on it
at its end, for its side-by-side line).

    python3 bench/prefs_plistlib.py [--ms] [FILE]

FILE defaults to $PREFS_BENCH_FILE, else prefs_bench.plist in the build
folder beside this script's folder, whatever the working folder. --ms prints
only the four times on one line (load ms, change ns, save ms, all three ms).
"""
import os
import plistlib
import sys
import time


def save(path, value):
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        plistlib.dump(value, f, fmt=plistlib.FMT_XML, sort_keys=False)
        f.flush()
        os.fsync(f.fileno())
    os.replace(tmp, path)
    fd = os.open(os.path.dirname(os.path.abspath(path)), os.O_RDONLY)
    try:
        os.fsync(fd)
    finally:
        os.close(fd)


def timed(label, fn, repeat, quiet=False):
    fn()  # warm up
    start = time.perf_counter()
    for _ in range(repeat):
        fn()
    per = (time.perf_counter() - start) / repeat
    unit, scale = ("ms", 1e3) if per >= 1e-3 else ("ns", 1e9)
    if not quiet:
        print(f"{label:<22}{per * scale:>12.3f} {unit}   ({repeat} runs)")
    return per


def default_file():
    env = os.environ.get("PREFS_BENCH_FILE")
    if env:
        return env
    here = os.path.dirname(os.path.abspath(__file__))
    return os.path.join(os.path.dirname(here), "build", "prefs_bench.plist")


def main():
    args = sys.argv[1:]
    quiet = "--ms" in args
    args = [a for a in args if a != "--ms"]
    path = os.path.abspath(args[0]) if args else default_file()
    with open(path, "rb") as f:
        value = plistlib.load(f)

    def load():
        with open(path, "rb") as f:
            return plistlib.load(f)

    counter = [0]

    def change():
        counter[0] += 1
        value["Section20"]["Key41"] = counter[0]

    def load_change_save():
        v = load()
        counter[0] += 1
        v["Section20"]["Key41"] = counter[0]
        save(path, v)

    if not quiet:
        print(f"python {sys.version.split()[0]} plistlib, {path}")
    times = [timed("load", load, 50, quiet) * 1e3,
             timed("change one key", change, 1000000, quiet) * 1e9,
             timed("save", lambda: save(path, value), 50, quiet) * 1e3,
             timed("load, change, save", load_change_save, 50, quiet) * 1e3]
    if quiet:
        print(" ".join(f"{t:.4f}" for t in times))


if __name__ == "__main__":
    main()
