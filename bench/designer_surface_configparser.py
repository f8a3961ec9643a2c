#!/usr/bin/env python3
"""Python's configparser on the design surface benchmark's layout file, for
comparison: reading the whole file (Windows-1252) and writing it again, each
timed over nine runs; prints the two medians in milliseconds on one line.

    python3 bench/designer_surface_configparser.py FILE
"""
import configparser
import os
import statistics
import sys
import time


def read(path):
    c = configparser.RawConfigParser(strict=False, interpolation=None)
    c.optionxform = str
    c.read(path, encoding="cp1252")
    return c


def write(c, path):
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="cp1252", newline="\r\n") as f:
        c.write(f, space_around_delimiters=False)
        f.flush()
        os.fsync(f.fileno())
    os.replace(tmp, path)


def main(path):
    reads, writes = [], []
    out = path + ".py.kdf"
    for _ in range(9):
        t = time.perf_counter()
        c = read(path)
        reads.append(time.perf_counter() - t)
        t = time.perf_counter()
        write(c, out)
        writes.append(time.perf_counter() - t)
    os.remove(out)
    print("%.2f %.2f" % (statistics.median(reads) * 1000, statistics.median(writes) * 1000))


if __name__ == "__main__":
    main(sys.argv[1])
