#!/usr/bin/env python3
"""Checks that each preference key has one type wherever it is read or written.

usage: check_preference_types.py SRC_DIR

A typed getter stores its default under a missing key with its own type,
and a setter refuses an entry of another type: a key read as a number in
one place and written as text in another keeps whichever came first, and
the other place's value is dropped. Every call of a typed getter or setter
on a key named in the code (a literal, or a constant `kName = "..."` of the
same folder tree), and of the settings dialog's writer, is collected, case folded as the preferences compare
keys; each key found with two types is reported with its places. The
platform layer (SRC_DIR/platform) and the store itself (SRC_DIR/prefs) are
left out. The exit status is 1 when there is any.
"""
import os
import re
import sys

# The type each accessor stores a missing key with or writes.
TYPES = {
    "String": "string", "Data": "string", "Value": "string", "Color": "string",
    "Integer": "integer", "Double": "real", "Real": "real",
    "Boolean": "boolean", "Date": "date",
}
# The settings dialog's writer (SettingsWriter) stores by these.
WRITER = {"Text": "string", "Colour": "string", "Number": "integer", "Flag": "boolean"}
TYPES.update(WRITER)
CALL = re.compile(r'(?:->|\.)\s*(Get|Set|)(' + "|".join(TYPES) + r')\s*\(\s*("([^"]*)"|k[A-Za-z0-9_]*)\s*[,)]')
CONSTANT = re.compile(r'\b(k[A-Za-z0-9_]*)\s*(?:\[\])?\s*=\s*"([^"]*)"')


def sources(src):
    for root, dirs, files in os.walk(src):
        rel = os.path.relpath(root, src).split(os.sep)[0]
        if rel in ("platform", "prefs"):
            dirs[:] = []
            continue
        for name in sorted(files):
            if name.endswith((".h", ".cpp")):
                yield os.path.join(root, name)


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    src = argv[1]
    texts = {}
    constants = {}
    for path in sources(src):
        with open(path, encoding="utf-8", errors="replace") as f:
            texts[path] = f.read().splitlines()
        for line in texts[path]:
            for m in CONSTANT.finditer(line):
                constants.setdefault(m.group(1), m.group(2))
    uses = {}
    calls = 0
    for path, lines in texts.items():
        for number, line in enumerate(lines, 1):
            for m in CALL.finditer(line):
                key = m.group(4) if m.group(4) is not None else constants.get(m.group(3))
                if key is None or (m.group(1) == "") != (m.group(2) in WRITER):
                    continue
                calls += 1
                place = "%s:%d %s%s" % (os.path.relpath(path, src), number, m.group(1), m.group(2))
                uses.setdefault(key.casefold(), {}).setdefault(TYPES[m.group(2)], []).append(place)
    faults = {key: types for key, types in uses.items() if len(types) > 1}
    for key in sorted(faults):
        print("preference key %r has %d types:" % (key, len(faults[key])))
        for type_name in sorted(faults[key]):
            for place in faults[key][type_name]:
                print("  %s: %s" % (type_name, place))
    if calls == 0:
        print("no preference calls found under %s" % src)
        return 1
    print("%d calls on %d keys checked" % (calls, len(uses)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
