#!/usr/bin/env python3
"""Brings the "taps" and "narrowest window" columns of the level table in content/levels/README.md up
to date with what the level checker measured, so that the page a designer lays levels from says what
the game does. Reads the checker's output on standard input:

    upright levels check | python3 tools/content/level_table.py

Prints each row it changes and every level the checker did not pass. Rows of levels missing from the
output are left as they are; the rest of the page is never touched.
"""

import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
PAGE = os.path.join(ROOT, "content", "levels", "README.md")

CHECKED = re.compile(r"level_(\d+)(?:\.json)?: ok; (\d+) taps \([^)]*\); narrowest window (\d+) ms")
FAILED = re.compile(r"(\S*level_\d+)(?:\.json)?: FAILED")
ROW = re.compile(r"^(\| \d+ \| `level_(\d+)`[^|]*\|[^|]*\| )(\d+)( \| )(\d+)( ms \|)$")


def measured(lines):
    figures, failed = {}, []
    for line in lines:
        if m := CHECKED.search(line):
            figures[m[1]] = (m[2], m[3])
        elif m := FAILED.search(line):
            failed.append(m[1])
    return figures, failed


def main():
    figures, failed = measured(sys.stdin)
    for name in failed:
        print(f"{name}: not passed by the checker; its row is left as it is")
    if not figures:
        print("no level passed in the input: give it the output of `upright levels check`")
        return 1
    with open(PAGE, encoding="utf-8") as f:
        rows = f.read().split("\n")
    changed = 0
    for i, row in enumerate(rows):
        m = ROW.match(row)
        if not m or m[2] not in figures:
            continue
        taps, window = figures[m[2]]
        updated = f"{m[1]}{taps}{m[4]}{window}{m[6]}"
        if updated != row:
            print(f"level_{m[2]}: {m[3]} taps, {m[5]} ms -> {taps} taps, {window} ms")
            rows[i] = updated
            changed += 1
    with open(PAGE, "w", encoding="utf-8") as f:
        f.write("\n".join(rows))
    print(f"{changed} rows changed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
