#!/usr/bin/env python3
"""Writes the layout of the levels listed in LEVELS into content/levels/: the map controller, the
objects under Elements (inline blocks and object prefab instances) and the floor. It writes what
plays, not how it looks: run generate_visuals.py afterwards to dress the blocks and the floor.

Run from anywhere: python3 tools/content/lay_levels.py && python3 tools/content/generate_visuals.py

Levels not listed here are hand-written and left alone. Distances are measured from a standing
bottle on the shipped bottle (see content/levels/README.md): one tap carries it 3.0 m, a double jump
5.8 to 6.4 m, on blocks whose tops are level. Every level written must pass `upright levels check`.
"""

import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CONTENT = os.path.join(ROOT, "content")

# Object kinds: prefab, name stem, id stem and the centre height that puts its top at y = 0.5.
PREFABS = {
    "rotate": ("box_rotate", "Rotate Block", "rotate", 0.0),
    "fan": ("fan", "Fan", "fan", 0.0),
    "toaster": ("toaster", "Toaster", "toaster", 0.0),
    "move": ("movement", "Platform", "movement", 0.3),
    "shuttle": ("movement_auto", "Shuttle", "movement_auto", 0.3),
    "book": ("book", "Book", "book", 0.325),
    "fire": ("fireplace", "Fireplace", "fireplace", -0.1),
}
FINISHES = {1: "finish", 2: "finish_x2", 3: "finish_x3"}

# Each level: (file number, title, hard, objects). An object is (kind, x) with, for a plain
# "block", optional width (default 1.2) and top height (default 0.5); "finish" takes its multiplier;
# "tutorial" places the double-jump lesson's zone over a gap, centred at x.
LEVELS = [
    (2, "Level 02", False, [("block", 0), ("block", 3), ("tutorial", 5.5), ("block", 9), ("finish", 12, 2)]),
    (3, "Level 03", False, [("block", 0), ("block", 3), ("block", 9), ("block", 12), ("finish", 18, 3)]),
    (10, "Level 10", False, [("block", 0), ("block", 3), ("block", 9, 0.8), ("block", 12), ("finish", 18, 1)]),
    (12, "Level 12", False, [("block", 0), ("block", 2.7, 1.2, 1.0), ("block", 5.4, 1.2, 1.5), ("block", 8.7, 1.2, 1.0),
                             ("finish", 12, 1)]),
    (13, "Level 13", False, [("block", 0), ("rotate", 3), ("rotate", 6), ("block", 12), ("finish", 15, 1)]),
    (16, "Level 16", False, [("block", 0), ("block", 3, 0.6), ("block", 6, 0.6), ("block", 9, 0.6), ("finish", 12, 1)]),
    (17, "Level 17", False, [("block", 0), ("fire", 3), ("rotate", 9), ("block", 12), ("toaster", 15),
                             ("block", 18), ("finish", 21, 1)]),
    (19, "Level 19", False, [("block", 0), ("rotate", 3), ("book", 6), ("block", 12), ("move", 15),
                             ("block", 21), ("rotate", 24), ("finish", 27, 3)]),
    (20, "Level 20", False, [("block", 0), ("move", 3), ("toaster", 9), ("block", 12), ("fire", 18),
                             ("rotate", 21), ("block", 27, 0.8), ("finish", 30, 3)]),
    (21, "Level 21", False, [("block", 0), ("rotate", 3), ("block", 9, 0.8), ("shuttle", 12), ("book", 15),
                             ("fan", 18), ("block", 21), ("rotate", 27), ("finish", 30, 2)]),
    (22, "Level 22", False, [("block", 0), ("block", 6, 0.8), ("toaster", 9), ("block", 12, 0.8), ("move", 15),
                             ("rotate", 21), ("fire", 27), ("shuttle", 30), ("block", 33, 0.8), ("finish", 36, 3)]),
    (23, "Level 23", False, [("block", 0), ("block", 3), ("block", 9), ("fan", 12), ("block", 15), ("rotate", 21),
                             ("book", 24), ("toaster", 27), ("block", 30, 0.8), ("book", 33), ("rotate", 36),
                             ("block", 42, 0.8), ("finish", 45, 3)]),
    (24, "Level 24", False, [("block", 0), ("toaster", 3), ("block", 6, 0.8), ("fire", 12), ("shuttle", 15),
                             ("block", 18), ("rotate", 21), ("finish", 24, 2)]),
    (25, "Level 25", False, [("block", 0), ("block", 2.7, 1.2, 1.0), ("block", 9, 1.2, 0.5), ("block", 12),
                             ("block", 14.7, 1.2, 1.0), ("finish", 18, 2)]),
    (26, "Level 26", False, [("block", 0), ("fan", 3), ("book", 6), ("block", 12, 0.8), ("rotate", 15),
                             ("move", 18), ("block", 24, 0.8), ("finish", 27, 1)]),
    (27, "Level 27", False, [("block", 0), ("shuttle", 3), ("shuttle", 6), ("block", 9), ("finish", 12, 2)]),
    (28, "Level 28", False, [("block", 0), ("move", 3), ("block", 9), ("block", 15), ("finish", 18, 1)]),
    (29, "Level 29", False, [("block", 0), ("rotate", 3), ("rotate", 6), ("rotate", 9), ("block", 12),
                             ("finish", 15, 2)]),
    (30, "Level 30", False, [("block", 0), ("fan", 3), ("block", 5.7, 1.2, 1.0), ("book", 9), ("finish", 12, 1)]),
    (31, "Level 31", False, [("block", 0), ("toaster", 3), ("toaster", 6), ("toaster", 9), ("block", 12),
                             ("block", 18), ("block", 21, 0.8), ("finish", 24, 3)]),
    (32, "Level 32", False, [("block", 0), ("shuttle", 3), ("block", 6, 0.8), ("block", 12, 0.8), ("shuttle", 15),
                             ("finish", 18, 2)]),
    (33, "Level 33", False, [("block", 0), ("fire", 3), ("book", 6), ("rotate", 12), ("fan", 15), ("block", 18),
                             ("move", 21), ("block", 27), ("finish", 30, 2)]),
    (34, "Level 34", False, [("block", 0), ("toaster", 3), ("block", 6, 0.8), ("block", 9), ("rotate", 12),
                             ("block", 18, 0.8), ("book", 21), ("finish", 24, 3)]),
    (35, "Level 35", False, [("block", 0), ("block", 2.7, 1.2, 1.0), ("block", 5.4, 1.2, 1.5), ("shuttle", 8.9),
                             ("block", 11.9), ("block", 17.9), ("finish", 20.9, 2)]),
    (36, "Level 36", False, [("block", 0), ("rotate", 3), ("block", 6, 0.8), ("rotate", 9), ("block", 15, 0.8),
                             ("rotate", 18), ("finish", 21, 2)]),
    (37, "Level 37", True, [("block", 0), ("fan", 3), ("toaster", 6), ("block", 9, 0.8), ("move", 12),
                             ("block", 18, 0.8), ("book", 24), ("block", 27, 0.6), ("rotate", 30), ("finish", 33, 3)]),
    (38, "Level 38", True, [("block", 0), ("block", 3, 0.6), ("block", 6), ("block", 9, 0.6), ("rotate", 15),
                             ("book", 18), ("fire", 21), ("block", 27, 0.8), ("toaster", 30), ("block", 33, 0.6),
                             ("finish", 36, 2)]),
    (39, "Level 39", True, [("block", 0), ("rotate", 3), ("toaster", 6), ("block", 9), ("block", 15, 0.8),
                             ("block", 18, 0.6), ("move", 21), ("block", 27, 0.6), ("rotate", 33), ("fan", 36),
                             ("block", 39, 0.6), ("book", 42), ("finish", 45, 3)]),
]


def block(name, ident, x, width=1.2, top=0.5):
    size = [width, 1.0, 1.6]
    return {"id": ident, "name": name, "position": [x, top - 0.5, 0],
            "components": [{"type": "BoxCollider", "fields": {"size": size}},
                           {"type": "BoxObject", "fields": {"_mainObjCenterPoint": {"ref": ident}}}]}


def element(item, counts):
    kind, x = item[0], item[1]
    if kind == "block":
        n = counts.setdefault("block", 0)
        counts["block"] = n + 1
        return block("Block %d" % n, "block%d" % n, x, *item[2:])
    if kind == "finish":
        return {"prefab": "prefabs/objects/" + FINISHES[item[2] if len(item) > 2 else 1], "id": "finish",
                "name": "Finish", "position": [x, 0.0, 0]}
    if kind == "tutorial":
        return {"prefab": "prefabs/objects/tutorial_area", "name": "Tutorial Area", "position": [x, 2.0, 0]}
    prefab, stem, ident, y = PREFABS[kind]
    n = counts.setdefault(kind, 0)
    counts[kind] = n + 1
    return {"prefab": "prefabs/objects/" + prefab, "id": "%s%d" % (ident, n), "name": "%s %d" % (stem, n),
            "position": [x, y, 0]}


def level(title, hard, items):
    counts = {}
    elements = [element(item, counts) for item in items]
    xs = [item[1] for item in items]
    components = [{"type": "MapController",
                   "fields": {"_mapElements": {"ref": "elements"}, "_endTag": "Finish", "_endObject": {"ref": "finish"}}}]
    if hard:
        components.append({"type": "LevelDifficulty", "fields": {"_isHard": True}})
    floor = {"name": "Floor", "tag": "Plane", "position": [(min(xs) + max(xs)) / 2, -4.0, 0],
             "components": [{"type": "BoxCollider", "fields": {"size": [max(xs) - min(xs) + 60.0, 1.0, 20.0]}}]}
    return {"version": 1, "root": {"name": title, "components": components,
                                   "children": [{"id": "elements", "name": "Elements", "children": elements}, floor]}}


def main():
    for number, title, hard, items in LEVELS:
        path = os.path.join(CONTENT, "levels", "level_%02d.json" % number)
        with open(path, "w", encoding="utf-8") as f:
            json.dump(level(title, hard, items), f)
            f.write("\n")


if __name__ == "__main__":
    main()
