#!/usr/bin/env python3
"""Checks the program's folder order.

usage: check_folder_order.py SRC_DIR FOLDER...

FOLDER... are the program's folders bottom to top, as src/CMakeLists.txt
lists them. Every #include "folder/..." in a file under SRC_DIR/<own folder>
must name the platform layer ("fw/"), the file's own folder or a folder
below it. Each file that reaches up is reported with its line; the exit
status is 1 when there is any.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([A-Za-z0-9_]+)/')


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    src = argv[1]
    order = argv[2:]
    rank = {folder: i for i, folder in enumerate(order)}
    faults = []
    checked = 0
    for folder in order:
        base = os.path.join(src, folder)
        for root, _, files in os.walk(base):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(root, name)
                checked += 1
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        target = m.group(1)
                        if target == "fw" or target == folder:
                            continue
                        rel = os.path.relpath(path, src)
                        if target not in rank:
                            faults.append(f"src/{rel}:{number}: includes \"{target}/\", which is no program folder")
                        elif rank[target] > rank[folder]:
                            faults.append(f"src/{rel}:{number}: {folder} includes \"{target}/\", which is above it")
    # Folders on disk that the order does not name are a fault too: their
    # files would escape the check.
    for entry in sorted(os.listdir(src)):
        if os.path.isdir(os.path.join(src, entry)) and entry not in rank and entry != "platform":
            faults.append(f"src/{entry}: folder missing from the folder order")
    for fault in faults:
        print(fault)
    print(f"{checked} files checked, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
