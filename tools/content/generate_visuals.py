#!/usr/bin/env python3
"""Writes the look of the game into content/: the materials, the visual parts of the level object
prefabs, the level blocks, floor and background scenery, the bottle's skins, trails and effects, and
the gameplay scene's light and environment.

Run from anywhere: python3 tools/content/generate_visuals.py

Running it again gives the same files. Before adding its parts it takes away every render-only part
it finds (render components, and child objects that only draw, see render_only), so physics
and behaviour in the files are never touched: colliders, ids, positions and tags stay as they are.
The shipped content is the JSON this writes; edit the tables here and run it again, or edit the JSON
by hand once this script is no longer wanted.
"""

import json
import os
import random

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CONTENT = os.path.join(ROOT, "content")

RENDER_TYPES = {
    "MeshFilter", "MeshRenderer", "Animator", "ParticleEffect", "TrailRenderer", "TextMesh",
    "LiquidController", "DirectionalLight", "Environment", "TurnTell", "FanTell",
}

# Ids this script gives to the parts it adds, so that the hazards' tells can refer to them; parts with
# these ids are its own and are taken away like the others.
LOOK_IDS = {"dialBar", "arrowTop", "arrowBottom", "blades", "gustEffect"}

# ----------------------------------------------------------------------------------- JSON output


def rounded(value):
    if isinstance(value, float):
        return round(value, 4)
    if isinstance(value, list):
        return [rounded(v) for v in value]
    if isinstance(value, dict):
        return {k: rounded(v) for k, v in value.items()}
    return value


def dumps(value, indent=0, width=110):
    """JSON with short values kept on one line, the way the hand-written content files look."""
    flat = json.dumps(value, separators=(", ", ": "))
    if len(flat) + indent <= width or not isinstance(value, (list, dict)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        items = [pad + dumps(v, indent + 2, width) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k) + ": " + dumps(v, indent + 2, width) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def write(key, data):
    path = os.path.join(CONTENT, key + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(dumps(rounded(data)) + "\n")


def read(key):
    with open(os.path.join(CONTENT, key + ".json"), encoding="utf-8") as f:
        return json.load(f)


# ----------------------------------------------------------------------------------- materials

MATERIALS = {}


def material(key, shader, color, floats=None, colors=None):
    """Declares a material asset and gives back its reference for a MeshRenderer slot."""
    fields = {"_shader": shader, "_color": list(color) + ([1.0] if len(color) == 3 else [])}
    if floats:
        fields["_floats"] = [{"name": n, "value": v} for n, v in floats.items()]
    if colors:
        fields["_colors"] = [{"name": n, "value": list(v) + ([1.0] if len(v) == 3 else [])}
                             for n, v in colors.items()]
    full = "materials/" + key
    MATERIALS[full] = {"version": 1, "type": "Material", "fields": fields}
    return {"asset": full}


def lit(key, color, gloss=0.15):
    return material(key, "Lit", color, floats={"_Gloss": gloss})


# ----------------------------------------------------------------------------------- parts


def mesh_filter(shape, size=None, bevel=None, segments=None, profile=None, cap_bottom=None, cap_top=None):
    fields = {"_shape": shape}
    if size is not None:
        fields["_size"] = list(size)
    if bevel is not None:
        fields["_bevel"] = bevel
    if segments is not None:
        fields["_segments"] = segments
    if profile is not None:
        fields["_profile"] = [list(p) for p in profile]
    if cap_bottom is not None:
        fields["_capBottom"] = cap_bottom
    if cap_top is not None:
        fields["_capTop"] = cap_top
    return {"type": "MeshFilter", "fields": fields}


def mesh_renderer(mat, static=False, shadow=False):
    fields = {"_materials": [mat]}
    if shadow:
        fields["_castShadow"] = True
    if static:
        fields["_static"] = True
    return {"type": "MeshRenderer", "fields": fields}


def shape_components(shape, mat, static, shadow=False, **mesh):
    return [mesh_filter(shape, **mesh), mesh_renderer(mat, static, shadow)]


def part(name, shape, mat, position=(0, 0, 0), rotation=None, scale=None, static=True, shadow=False,
         children=None, layer=None, id=None, **mesh):
    """A child object that only draws: a generated shape with one material."""
    entry = {"id": id} if id else {}
    entry["name"] = name
    if layer is not None:
        entry["layer"] = layer
    entry["position"] = list(position)
    if rotation is not None:
        entry["rotation"] = list(rotation)
    if scale is not None:
        entry["scale"] = list(scale)
    entry["components"] = shape_components(shape, mat, static, shadow, **mesh)
    if children:
        entry["children"] = children
    return entry


def particles(**fields):
    return {"type": "ParticleEffect", "fields": fields}


# ----------------------------------------------------------------------------------- stripping


def has_render(entry):
    return any(c.get("type") in RENDER_TYPES for c in entry.get("components", [])) or any(
        has_render(c) for c in entry.get("children", []))


def holds_only_render(entry):
    if "prefab" in entry:
        return False
    if any(c.get("type") not in RENDER_TYPES for c in entry.get("components", [])):
        return False
    return all(holds_only_render(c) for c in entry.get("children", []))


def render_only(entry):
    """An object entry this script may have added: it draws something and holds nothing else (its
    children neither), nothing refers to it (no id) and the game does not switch it (no active flag).
    The bottle's trails and effects draw only, but the game finds and switches them: they stay."""
    return (entry.get("id", "") in LOOK_IDS or "id" not in entry) and "active" not in entry and has_render(
        entry) and holds_only_render(entry)


def strip(entry):
    """Takes every render component and render-only child away, at every depth."""
    if "prefab" in entry:
        return entry
    if "components" in entry:
        entry["components"] = [c for c in entry["components"] if c.get("type") not in RENDER_TYPES]
    if "children" in entry:
        kept = [strip(c) for c in entry["children"] if not render_only(c)]
        if kept:
            entry["children"] = kept
        else:
            del entry["children"]
    return entry


def add_children(entry, children):
    entry.setdefault("children", []).extend(children)


def add_components(entry, components):
    entry.setdefault("components", []).extend(components)


def component_fields(entry, type_name):
    for c in entry.get("components", []):
        if c.get("type") == type_name:
            return c.get("fields", {})
    return None


def collider_size(entry):
    for c in entry.get("components", []):
        if c.get("type") == "BoxCollider":
            return c["fields"]["size"]
    raise ValueError("object '%s' has no BoxCollider" % entry.get("name"))


# ----------------------------------------------------------------------------------- palette

# Plain block palettes, one per level in turn: (body, top rim).
BLOCK_PALETTES = [
    ("honey", (0.93, 0.7, 0.45), (0.99, 0.91, 0.76)),
    ("mint", (0.55, 0.82, 0.7), (0.88, 0.97, 0.91)),
    ("peach", (0.96, 0.6, 0.5), (1.0, 0.88, 0.8)),
    ("rose", (0.93, 0.64, 0.76), (1.0, 0.9, 0.94)),
]


def block_visual(size, palette, static=True):
    """Components and children that draw a plain block of the given collider size."""
    name, body, top = palette
    body_mat = lit("blocks/block_%s" % name, body, 0.1)
    top_mat = lit("blocks/block_%s_top" % name, top, 0.2)
    sx, sy, sz = size
    components = shape_components("BeveledBox", body_mat, static, size=size, bevel=0.08)
    # A lighter rim over the top, a little wider than the block, so the landing face reads at once.
    rim = part("Top", "BeveledBox", top_mat, (0, sy / 2 - 0.055, 0), static=static,
               size=[sx + 0.06, 0.12, sz + 0.06], bevel=0.09)
    return components, [rim]


# ----------------------------------------------------------------------------------- object prefabs


def front_disc(name, diameter, mat, position, static=True, thickness=0.04, segments=20):
    """A flat disc facing the camera (its axis along z)."""
    return part(name, "Cylinder", mat, position, rotation=[90, 0, 0], static=static,
                size=[diameter, thickness, diameter], segments=segments)


def arrow_head(name, mat, position, angle_z, static, size=(0.22, 0.26), id=None):
    """A cone flattened against the front face, pointing along angle_z (0 is +y, -90 is +x)."""
    return part(name, "Cone", mat, position, rotation=[0, 0, angle_z], scale=[1, 1, 0.3], static=static,
                size=[size[0], size[1], 0], segments=12, id=id)


def rotate_block(entry):
    size = collider_size(entry)
    body = lit("objects/rotate_block", (0.56, 0.38, 0.88), 0.2)
    rim = lit("objects/rotate_block_top", (0.8, 0.72, 1.0), 0.2)
    white = lit("objects/marking_white", (0.98, 0.97, 0.95), 0.2)
    dark = lit("objects/rotate_block_mark", (0.33, 0.2, 0.58), 0.2)
    front = -size[2] / 2
    add_components(entry, shape_components("BeveledBox", body, False, size=size, bevel=0.08))
    # While the block waits to turn, its bar goes once round the dial and the arrowheads blink.
    add_components(entry, [{"type": "TurnTell", "fields": {
        "_dial": {"ref": "dialBar"}, "_blinkers": [{"ref": "arrowTop"}, {"ref": "arrowBottom"}]}}])
    add_children(entry, [
        part("Top", "BeveledBox", rim, (0, size[1] / 2 - 0.055, 0), static=False,
             size=[size[0] + 0.06, 0.12, size[2] + 0.06], bevel=0.09),
        # A dial with a bar across it and two arrowheads round its rim: the bar tilts as the block turns.
        front_disc("Dial", 0.66, white, (0, -0.02, front - 0.02), static=False),
        part("Dial Bar", "Box", dark, (0, -0.02, front - 0.045), rotation=[0, 0, 0], static=False,
             size=[0.5, 0.09, 0.02], id="dialBar"),
        arrow_head("Arrow Top", dark, (0.1, 0.25, front - 0.045), -90, False, (0.18, 0.2), id="arrowTop"),
        arrow_head("Arrow Bottom", dark, (-0.1, -0.29, front - 0.045), 90, False, (0.18, 0.2), id="arrowBottom"),
    ])


def fan(entry):
    size = collider_size(entry)
    housing = lit("objects/fan_housing", (0.96, 0.96, 0.94), 0.35)
    grille = lit("objects/fan_grille", (0.28, 0.31, 0.36), 0.2)
    blade = lit("objects/fan_blade", (0.66, 0.7, 0.76), 0.6)
    accent = lit("objects/fan_accent", (0.35, 0.72, 0.95), 0.3)
    front = -size[2] / 2
    add_components(entry, shape_components("BeveledBox", housing, True, size=size, bevel=0.12))
    # Each blade hangs off an arm turned round the hub and is itself twisted about its length.
    blades = [{"name": "Arm %d" % k, "rotation": [0, 0, k * 90], "children": [
        part("Blade", "BeveledBox", blade, (0, 0.2, 0), rotation=[0, 25, 0], static=False,
             size=[0.15, 0.34, 0.02], bevel=0.05)]} for k in range(4)]
    # The blades idle and spin up as the bottle comes near; air streams up along the push, in a gust
    # while they run fast. The air is blue and its puffs large enough to read against the pale sky
    # from the play camera's distance.
    add_components(entry, [{"type": "FanTell", "fields": {
        "_blades": {"ref": "blades"}, "_gust": {"ref": "gustEffect"}}}])
    air_direction = [0, 0, -45]  # the emitters' up axis along the push, [1, 1, 0]
    add_children(entry, [
        part("Top Band", "Box", accent, (0, size[1] / 2 - 0.02, 0), static=True,
             size=[size[0] + 0.02, 0.05, size[2] + 0.02]),
        front_disc("Grille", 0.84, grille, (0, -0.02, front - 0.01)),
        front_disc("Ring", 0.9, accent, (0, -0.02, front - 0.005), thickness=0.02),
        {
            "id": "blades",
            "name": "Blades",
            "position": [0, -0.02, front - 0.05],
            "children": blades + [front_disc("Hub", 0.14, grille, (0, 0, -0.02), static=False, thickness=0.06)],
        },
        {
            "name": "Breeze",
            "position": [0, size[1] / 2 + 0.02, -0.2],
            "rotation": air_direction,
            "components": [particles(_burst=0, _rate=6, _loop=True, _lifetime=0.9, _speed=1.2, _spread=14,
                                     _startSize=0.12, _endSize=0.04, _startColor=[0.5, 0.8, 1.0, 0.7],
                                     _endColor=[0.5, 0.8, 1.0, 0.0], _seed=11, _maxParticles=12)],
        },
        {
            "name": "Gust",
            "position": [0, size[1] / 2 + 0.02, -0.2],
            "rotation": air_direction,
            "components": [dict(particles(_burst=8, _rate=70, _loop=True, _lifetime=0.6, _speed=3.4, _spread=12,
                                          _startSize=0.26, _endSize=0.08, _startColor=[0.45, 0.75, 1.0, 1.0],
                                          _endColor=[0.75, 0.9, 1.0, 0.0], _playOnEnable=False, _seed=12,
                                          _maxParticles=60), id="gustEffect")],
        },
    ])


def toaster(entry):
    size = collider_size(entry)
    chrome = lit("objects/toaster_chrome", (0.8, 0.83, 0.88), 0.9)
    slot = lit("objects/toaster_slot", (0.12, 0.12, 0.14), 0.1)
    black = lit("objects/toaster_black", (0.16, 0.16, 0.18), 0.5)
    red = lit("objects/toaster_dial", (0.92, 0.3, 0.25), 0.4)
    front = -size[2] / 2
    top = size[1] / 2
    add_components(entry, shape_components("BeveledBox", chrome, True, size=size, bevel=0.2))
    add_children(entry, [
        part("Slot Left", "Box", slot, (-0.24, top - 0.003, 0), size=[0.16, 0.012, size[2] * 0.68]),
        part("Slot Right", "Box", slot, (0.24, top - 0.003, 0), size=[0.16, 0.012, size[2] * 0.68]),
        part("Base", "BeveledBox", black, (0, -top + 0.05, 0), size=[size[0] + 0.03, 0.1, size[2] + 0.03],
             bevel=0.2),
        part("Lever Track", "Box", slot, (0.38, 0.05, front - 0.004), size=[0.05, 0.5, 0.01]),
        part("Lever", "BeveledBox", black, (0.38, 0.2, front - 0.06), size=[0.16, 0.08, 0.12], bevel=0.03),
        front_disc("Dial", 0.14, red, (-0.36, -0.12, front - 0.02)),
    ] + [{
        # Heat over the slots: it is hot, and it will pop what lands on it.
        "name": "Heat %s" % side,
        "position": [x, top + 0.02, 0],
        "components": [particles(_burst=0, _rate=7, _loop=True, _lifetime=0.8, _speed=1.1, _spread=8,
                                 _startSize=0.13, _endSize=0.04, _startColor=[1.0, 0.5, 0.15, 0.85],
                                 _endColor=[1.0, 0.85, 0.5, 0.0], _seed=seed, _maxParticles=12)],
    } for side, x, seed in (("Left", -0.24, 21), ("Right", 0.24, 22))])


BOOKS = [
    # (cover colour, size, y centre, turn about y)
    ((0.86, 0.3, 0.3), (1.2, 0.12, 1.6), -0.115, 0),
    ((0.24, 0.6, 0.66), (1.12, 0.115, 1.5), 0.0025, 4),
    ((0.96, 0.76, 0.3), (1.16, 0.115, 1.54), 0.1175, -3),
]


def book(entry):
    pages = lit("objects/book_pages", (0.98, 0.96, 0.9), 0.05)
    children = []
    for i, (color, (w, h, d), y, turn) in enumerate(BOOKS):
        cover = lit("objects/book_cover_%d" % i, color, 0.25)
        # The pages stand a hair out of the cover at the front, back and the end away from the spine.
        page_block = part("Pages", "Box", pages, (0.0215, 0, 0), size=[w - 0.04, h - 0.03, d + 0.006])
        children.append(part("Book %d" % i, "Box", cover, (0, y, 0), rotation=[0, turn, 0],
                             size=[w, h, d], children=[page_block]))
    add_children(entry, children)


def fireplace(entry):
    size = collider_size(entry)
    brick = lit("objects/fireplace_brick", (0.78, 0.32, 0.24), 0.05)
    brick_dark = lit("objects/fireplace_brick_dark", (0.62, 0.22, 0.17), 0.05)
    mantel = lit("objects/fireplace_mantel", (0.93, 0.87, 0.77), 0.2)
    opening = lit("objects/fireplace_opening", (0.09, 0.05, 0.05), 0.0)
    coals = material("objects/fireplace_coals", "Unlit", (1.0, 0.52, 0.14))
    log = lit("objects/fireplace_log", (0.45, 0.27, 0.15), 0.05)
    front = -size[2] / 2
    half_y = size[1] / 2
    add_components(entry, shape_components("BeveledBox", brick, True, size=size, bevel=0.06))
    bricks = []
    for i, (x, y) in enumerate([(-0.55, 0.22), (0.52, 0.3), (-0.5, -0.3), (0.56, -0.12), (0.5, -0.45),
                                (-0.56, -0.02)]):
        bricks.append(part("Brick %d" % i, "Box", brick_dark, (x, y, front - 0.004), size=[0.2, 0.1, 0.01]))
    add_children(entry, [
        part("Mantel", "BeveledBox", mantel, (0, half_y - 0.055, 0), size=[size[0] + 0.14, 0.12, size[2] + 0.1],
             bevel=0.05),
        part("Opening", "Box", opening, (0, -0.27, front - 0.004), size=[0.72, 0.5, 0.01]),
        front_disc("Arch", 0.72, opening, (0, -0.02, front - 0.004), thickness=0.01, segments=18),
        part("Coals", "Box", coals, (0, -0.5, front - 0.012), size=[0.6, 0.07, 0.012]),
        part("Log A", "Cylinder", log, (-0.05, -0.45, front - 0.05), rotation=[0, 10, 90],
             size=[0.1, 0.5, 0.1], segments=8),
        part("Log B", "Cylinder", log, (0.08, -0.41, front - 0.07), rotation=[0, -15, 90],
             size=[0.09, 0.42, 0.09], segments=8),
    ] + bricks + [{
        "name": "Embers",
        "position": [0, -0.38, front - 0.1],
        "components": [particles(_burst=0, _rate=16, _duration=1.0, _loop=True, _lifetime=1.1, _speed=0.45,
                                 _spread=25, _gravity=-0.5, _startSize=0.09, _endSize=0.0,
                                 _startColor=[1.0, 0.75, 0.25, 1.0], _endColor=[1.0, 0.25, 0.05, 0.0],
                                 _playOnEnable=True, _seed=7, _maxParticles=40)],
    }])


FINISHES = {
    "finish": ("x1", (0.36, 0.78, 0.4), (0.2, 0.5, 0.24)),
    "finish_x2": ("x2", (0.98, 0.6, 0.22), (0.7, 0.34, 0.08)),
    "finish_x3": ("x3", (0.99, 0.8, 0.2), (0.72, 0.48, 0.05)),
}

FINISH_BY_BONUS = {1: "finish", 2: "finish_x2", 3: "finish_x3"}


def finish(entry, key):
    label, body_color, outline = FINISHES[key]
    size = collider_size(entry)
    body = lit("objects/%s_podium" % key, body_color, 0.3)
    trim = lit("objects/finish_trim", (1.0, 0.9, 0.45), 0.8)
    pole = lit("objects/finish_pole", (0.96, 0.96, 0.96), 0.4)
    flag = lit("objects/%s_flag" % key, tuple(min(1.0, c * 1.05) for c in body_color), 0.1)
    front = -size[2] / 2
    top = size[1] / 2
    add_components(entry, shape_components("BeveledBox", body, True, size=size, bevel=0.1))
    add_children(entry, [
        part("Top", "BeveledBox", trim, (0, top - 0.045, 0), size=[size[0] + 0.08, 0.1, size[2] + 0.08],
             bevel=0.1),
        part("Stripe", "Box", trim, (0, -top + 0.12, front - 0.004), size=[size[0] - 0.1, 0.06, 0.01]),
        {
            "name": "Multiplier",
            "position": [0, -0.06, front - 0.03],
            "components": [{"type": "TextMesh", "fields": {
                "_text": label, "_height": 0.42, "_color": [1, 1, 1, 1],
                "_outlineColor": list(outline) + [1.0]}}],
        },
        part("Pole", "Cylinder", pole, (0.5, top + 0.65, 0.6), size=[0.05, 1.3, 0.05], segments=8),
        part("Pole Knob", "Sphere", trim, (0.5, top + 1.32, 0.6), size=[0.09, 0.09, 0.09], segments=8),
        # Turned a little towards the camera so it reads as cloth, not as a board seen edge-on.
        part("Flag", "Box", flag, (0.73, top + 1.1, 0.6), rotation=[0, -20, 0], size=[0.44, 0.28, 0.02]),
    ])


def platform(entry, auto):
    size = collider_size(entry)
    body = lit("objects/platform_shuttle" if auto else "objects/platform_steel",
               (0.22, 0.68, 0.66) if auto else (0.3, 0.55, 0.82), 0.7)
    cap = lit("objects/platform_cap", (0.16, 0.22, 0.36), 0.5)
    arrow = lit("objects/platform_arrow", (1.0, 0.84, 0.25), 0.3)
    front = -size[2] / 2
    add_components(entry, shape_components("BeveledBox", body, False, size=size, bevel=0.06))
    ends = [part("Cap %s" % side, "BeveledBox", cap, (sign * (size[0] / 2 - 0.06), 0.005, 0), static=False,
                 size=[0.14, size[1] + 0.01, size[2] + 0.06], bevel=0.04)
            for side, sign in (("Left", -1), ("Right", 1))]
    if auto:
        marks = [arrow_head("Arrow Up", arrow, (0, 0.075, front - 0.02), 0, False, (0.28, 0.15)),
                 arrow_head("Arrow Down", arrow, (0, -0.075, front - 0.02), 180, False, (0.28, 0.15))]
    else:
        marks = [part("Arrow Shaft", "Box", arrow, (-0.1, 0, front - 0.01), static=False, size=[0.34, 0.07, 0.02]),
                 arrow_head("Arrow Head", arrow, (0.14, 0, front - 0.02), -90, False, (0.2, 0.2))]
    add_children(entry, ends + marks)


def write_object_prefabs():
    for key in ("book", "box_rotate", "fan", "finish", "finish_x2", "finish_x3", "fireplace", "movement",
                "movement_auto", "toaster"):
        prefab = read("prefabs/objects/" + key)
        root = strip(prefab["root"])
        if key == "box_rotate":
            rotate_block(root)
        elif key == "fan":
            fan(root)
        elif key == "toaster":
            toaster(root)
        elif key == "book":
            book(root)
        elif key == "fireplace":
            fireplace(root)
        elif key.startswith("finish"):
            finish(root, key)
        else:
            platform(root, key == "movement_auto")
        write("prefabs/objects/" + key, prefab)


# ----------------------------------------------------------------------------------- levels


def floor_visual(entry):
    size = collider_size(entry)
    danger = material("floor_danger", "Danger", (0.8, 0.13, 0.09), colors={"_StripeColor": (1.0, 0.52, 0.1)})
    add_components(entry, shape_components("Box", danger, True, size=size))


# The backdrop spans the longest level with room to spare on both sides.
SCENERY_LEFT, SCENERY_RIGHT = -30.0, 80.0


def scenery():
    """Cheap, static background for every level: a bank and meadow beyond the floor, trees, hills and
    clouds far behind. Every object costs a little each frame, so there are few of them."""
    rng = random.Random(1000)
    meadow = lit("scenery/meadow", (0.58, 0.8, 0.46), 0.05)
    bank = lit("scenery/bank", (0.86, 0.74, 0.55), 0.05)
    hills = [lit("scenery/hill_a", (0.47, 0.74, 0.5), 0.05), lit("scenery/hill_b", (0.4, 0.66, 0.56), 0.05),
             lit("scenery/hill_c", (0.62, 0.8, 0.5), 0.05)]
    leaves = [lit("scenery/tree_leaves_a", (0.34, 0.66, 0.36), 0.1),
              lit("scenery/tree_leaves_b", (0.5, 0.76, 0.34), 0.1)]
    cloud = lit("scenery/cloud", (1.0, 1.0, 1.0), 0.0)
    left, right = SCENERY_LEFT, SCENERY_RIGHT
    width = right - left
    mid = (left + right) / 2
    children = [
        part("Bank", "Box", bank, (mid, -3.75, 10.6), size=[width, 0.9, 1.2]),
        part("Meadow", "Box", meadow, (mid, -3.7, 26.0), size=[width, 1.0, 30.0]),
    ]
    # One mesh per kind, varied by scale, so that the shapes are built once and shared.
    x = left + rng.uniform(0, 4)
    i = 0
    while x < right:
        k = rng.uniform(0.6, 1.1)
        children.append(part("Hill %d" % i, "Sphere", hills[i % 3], (x, -3.6, rng.uniform(28, 36)),
                             scale=[rng.uniform(1.7, 2.5) * k, rng.uniform(0.75, 1.1) * k, k],
                             size=[12, 12, 12], segments=14))
        x += rng.uniform(12, 16)
        i += 1
    # A tree is one turned shape, stem and crown together: every object costs a little each frame.
    crowns = [[(0.12, 0), (0.12, 0.5), (0.75, 0.5), (0.0, 2.6)],
              [(0.12, 0), (0.12, 0.6), (0.5, 0.7), (0.78, 1.2), (0.72, 1.75), (0.4, 2.15), (0.0, 2.3)]]
    x = left + rng.uniform(0, 3)
    i = 0
    while x < right:
        k = rng.uniform(0.8, 1.2)
        children.append(part("Tree %d" % i, "Lathe", leaves[i % 2], (x, -3.2, rng.uniform(12.5, 19)),
                             scale=[k, k * rng.uniform(0.9, 1.15), k], profile=crowns[i % 2], segments=8,
                             cap_bottom=True, cap_top=False))
        x += rng.uniform(9, 13)
        i += 1
    x = left + rng.uniform(0, 6)
    i = 0
    while x < right:
        k = rng.uniform(1.2, 2.0)
        puffs = [part("Puff %d" % n, "Sphere", cloud, (dx * k, dy * k, 0), scale=[d * k, d * k * 0.7, d * k * 0.6],
                      size=[1, 1, 1], segments=10)
                 for n, (dx, dy, d) in enumerate([(-0.9, -0.15, 2.4), (0.7, 0.15, 3.0)])]
        children.append({"name": "Cloud %d" % i, "position": [x, rng.uniform(9, 15), rng.uniform(30, 40)],
                         "children": puffs})
        x += rng.uniform(16, 22)
        i += 1
    return children


def write_levels():
    levels = sorted(f[:-5] for f in os.listdir(os.path.join(CONTENT, "levels")) if f.endswith(".json"))
    for index, name in enumerate(levels):
        key = "levels/" + name
        level = read(key)
        root = level["root"]
        root["children"] = [strip(c) for c in root["children"] if not render_only(c)]
        palette = BLOCK_PALETTES[index % len(BLOCK_PALETTES)]
        for child in root["children"]:
            if child.get("id") == "elements":
                for element in child.get("children", []):
                    if "prefab" in element:
                        continue
                    bonus = component_fields(element, "FinishBonusObject")
                    if bonus is not None:
                        finish(element, FINISH_BY_BONUS[int(bonus.get("_mutilBonus", 1))])
                        continue
                    # A block with a body of its own falls or moves: its look must follow it.
                    moves = component_fields(element, "RigidBody") is not None
                    components, parts = block_visual(collider_size(element), palette, static=not moves)
                    add_components(element, components)
                    add_children(element, parts)
            elif child.get("tag") == "Plane":
                floor_visual(child)
            elif component_fields(child, "BoxCollider") is not None:
                # A ledge a falling block comes to rest on, in the next palette so that it stands apart.
                components, parts = block_visual(collider_size(child), BLOCK_PALETTES[(index + 1) % len(BLOCK_PALETTES)])
                add_components(child, components)
                add_children(child, parts)
        write(key, level)


# ----------------------------------------------------------------------------------- bottle

# Each skin: glass profile (radius, y) bottom up, liquid top y, cap (shape, size, centre y or profile),
# glass tint (RGBA), cap colour, liquid colour, liquid top colour, optional label band (y, height).
SKINS = [
    ("Classic", [(0.16, -0.5), (0.2, -0.46), (0.2, 0.04), (0.18, 0.13), (0.11, 0.24), (0.075, 0.3), (0.075, 0.41)],
     0.12, ("Cylinder", 0.17, 0.1, 0.45), (0.78, 0.95, 0.82, 0.22), (0.92, 0.24, 0.22), (0.56, 0.84, 0.3),
     (0.78, 0.96, 0.52), None),
    ("Water", [(0.15, -0.5), (0.19, -0.47), (0.19, -0.3), (0.175, -0.26), (0.19, -0.22), (0.19, -0.05),
               (0.175, -0.01), (0.19, 0.03), (0.19, 0.12), (0.15, 0.24), (0.09, 0.32), (0.07, 0.36),
               (0.07, 0.42)],
     0.14, ("Cylinder", 0.16, 0.08, 0.46), (0.85, 0.95, 1.0, 0.16), (0.2, 0.5, 0.95), (0.5, 0.78, 1.0),
     (0.78, 0.93, 1.0), (0.075, 0.08, (0.36, 0.66, 1.0))),
    ("Cola", [(0.14, -0.5), (0.18, -0.47), (0.2, -0.38), (0.2, -0.28), (0.17, -0.16), (0.16, -0.08), (0.18, 0.02),
              (0.19, 0.1), (0.16, 0.2), (0.1, 0.29), (0.07, 0.34), (0.07, 0.42)],
     0.18, ("Cylinder", 0.16, 0.08, 0.46), (0.72, 0.86, 0.8, 0.2), (0.86, 0.1, 0.12), (0.34, 0.14, 0.07),
     (0.92, 0.8, 0.62), None),
    ("Milk", [(0.19, -0.5), (0.23, -0.45), (0.23, 0.02), (0.21, 0.12), (0.15, 0.22), (0.12, 0.27), (0.12, 0.38)],
     0.14, ("Cylinder", 0.26, 0.12, 0.44), (0.95, 0.97, 1.0, 0.18), (0.2, 0.62, 0.95), (0.97, 0.96, 0.92),
     (1.0, 1.0, 0.97), None),
    ("Orange Juice", [(0.17, -0.5), (0.21, -0.46), (0.21, -0.1), (0.19, 0.1), (0.13, 0.22), (0.1, 0.3),
                      (0.1, 0.38)],
     0.16, ("Cylinder", 0.22, 0.12, 0.44), (1.0, 0.95, 0.86, 0.16), (0.36, 0.76, 0.26), (1.0, 0.6, 0.12),
     (1.0, 0.8, 0.38), (-0.25, 0.2, (0.98, 0.96, 0.88))),
    ("Soda", [(0.15, -0.5), (0.19, -0.46), (0.19, -0.02), (0.17, 0.06), (0.09, 0.16), (0.065, 0.22),
              (0.065, 0.42)],
     0.08, ("Cylinder", 0.15, 0.08, 0.46), (0.82, 1.0, 0.86, 0.18), (0.96, 0.96, 0.96), (0.86, 0.95, 0.55),
     (0.95, 1.0, 0.8), (-0.3, 0.14, (0.3, 0.76, 0.46))),
    ("Honey", [(0.14, -0.5), (0.19, -0.47), (0.22, -0.38), (0.22, -0.05), (0.2, 0.08), (0.16, 0.16),
               (0.15, 0.2), (0.16, 0.24), (0.16, 0.34)],
     0.16, ("Cylinder", 0.36, 0.16, 0.42), (1.0, 0.95, 0.8, 0.2), (0.62, 0.4, 0.2), (0.96, 0.62, 0.1),
     (1.0, 0.8, 0.3), None),
    ("Potion", [(0.1, -0.5), (0.16, -0.47), (0.2, -0.38), (0.21, -0.28), (0.2, -0.17), (0.16, -0.07), (0.1, 0.0),
                (0.065, 0.04), (0.06, 0.1), (0.06, 0.34), (0.08, 0.37), (0.08, 0.4)],
     0.0, ("Cylinder", 0.11, 0.14, 0.43), (0.86, 0.8, 1.0, 0.2), (0.76, 0.58, 0.4), (0.74, 0.26, 0.96),
     (0.96, 0.62, 1.0), None),
    ("Ketchup", [(0.16, -0.5), (0.2, -0.46), (0.2, 0.05), (0.18, 0.14), (0.12, 0.22), (0.12, 0.28)],
     0.14, ("Lathe", [(0.13, 0.27), (0.13, 0.34), (0.1, 0.38), (0.04, 0.44), (0.025, 0.5)]),
     (1.0, 0.86, 0.86, 0.24), (0.97, 0.97, 0.95), (0.86, 0.08, 0.06), (0.96, 0.32, 0.22),
     (-0.3, 0.14, (0.98, 0.96, 0.9))),
    ("Golden", [(0.16, -0.5), (0.2, -0.46), (0.2, -0.4), (0.17, -0.36), (0.17, -0.3), (0.2, -0.25), (0.2, 0.02),
                (0.17, 0.08), (0.19, 0.12), (0.12, 0.24), (0.08, 0.3), (0.08, 0.41)],
     0.12, ("Cylinder", 0.19, 0.1, 0.45), (1.0, 0.86, 0.42, 0.3), (1.0, 0.8, 0.25), (1.0, 0.78, 0.2),
     (1.0, 0.93, 0.52), None),
]

LIQUID_BOTTOM = -0.465
LIQUID_INSET = 0.86
# Share of the liquid shape's height that is filled when upright; thick sauces fill more.
LIQUID_LEVEL = {"Honey": 0.72, "Ketchup": 0.78, "Potion": 0.66}
DEFAULT_LIQUID_LEVEL = 0.6
COMPENSATE = 0.5


def radius_at(profile, y):
    for (r0, y0), (r1, y1) in zip(profile, profile[1:]):
        if y0 <= y <= y1:
            return r0 + (r1 - r0) * ((y - y0) / (y1 - y0) if y1 > y0 else 0)
    return profile[-1][0]


def liquid_profile(glass, top):
    ys = [LIQUID_BOTTOM] + [y for _, y in glass if LIQUID_BOTTOM < y < top] + [top]
    return [(round(radius_at(glass, y) * LIQUID_INSET, 4), y) for y in ys]


def fill_amount(name, bottom, top):
    # The surface sits at the mesh centre - fillAmount + CompensateShapeAmount × half height (upright).
    centre, half = (bottom + top) / 2, (top - bottom) / 2
    surface = bottom + LIQUID_LEVEL.get(name, DEFAULT_LIQUID_LEVEL) * (top - bottom)
    return round(centre + COMPENSATE * half - surface, 4)


def skin_key(name):
    return name.lower().replace(" ", "_")


def skin_parts(index, skin):
    name, glass, liquid_top, cap, tint, cap_color, liquid_color, liquid_top_color, label = skin
    key = skin_key(name)
    glass_mat = material("bottle/glass_%s" % key, "Glass", tint)
    cap_mat = lit("bottle/cap_%s" % key, cap_color, 0.9 if name == "Golden" else 0.5)
    liquid_mat = material("bottle/liquid_%s" % key, "Liquid", liquid_color, colors={"_TopColor": liquid_top_color})
    parts = [part("Glass", "Lathe", glass_mat, static=False, shadow=True, layer=8, profile=glass, segments=20,
                  cap_bottom=True, cap_top=False)]
    if cap[0] == "Lathe":
        parts.append(part("Cap", "Lathe", cap_mat, static=False, layer=8, profile=cap[1], segments=16,
                          cap_bottom=True, cap_top=True))
    else:
        _, diameter, height, y = cap
        parts.append(part("Cap", "Cylinder", cap_mat, (0, y, 0), static=False, layer=8,
                          size=[diameter, height, diameter], segments=16))
    if label:
        y, height, color = label
        label_mat = lit("bottle/label_%s" % key, color, 0.2)
        diameter = 2 * radius_at(glass, y) + 0.008
        parts.append(part("Label", "Cylinder", label_mat, (0, y, 0), static=False, layer=8,
                          size=[diameter, height, diameter], segments=20))
    liquid = liquid_profile(glass, liquid_top)
    entry = part("Liquid", "Lathe", liquid_mat, static=False, layer=8, profile=liquid, segments=12,
                 cap_bottom=True, cap_top=True)
    entry["components"].append({"type": "LiquidController", "fields": {
        "updateMode": 0, "MaxWobble": 0.04, "WobbleSpeedMove": 1.5,
        "fillAmount": fill_amount(name, liquid[0][1], liquid[-1][1]), "Recovery": 1.5, "Thickness": 1,
        "CompensateShapeAmount": COMPENSATE}})
    parts.append(entry)
    return parts


TRAILS = [
    # name, trail fields, particle fields or None
    ("Plain", dict(_time=0.35, _startWidth=0.26, _endWidth=0.0, _startColor=[1, 1, 1, 0.85],
                   _endColor=[1, 1, 1, 0]), None),
    ("Sparkle", dict(_time=0.45, _startWidth=0.22, _endWidth=0.0, _startColor=[1, 0.95, 0.62, 0.9],
                     _endColor=[1, 0.8, 0.3, 0]),
     dict(_rate=30, _lifetime=0.55, _speed=0.5, _spread=180, _startSize=0.1, _endSize=0.0,
          _startColor=[1, 1, 0.85, 1], _endColor=[1, 0.85, 0.35, 0], _seed=11)),
    ("Bubbles", dict(_time=0.5, _startWidth=0.3, _endWidth=0.06, _startColor=[0.62, 0.9, 1, 0.6],
                     _endColor=[0.62, 0.9, 1, 0]),
     dict(_rate=16, _lifetime=0.9, _speed=0.35, _spread=180, _gravity=-0.8, _startSize=0.1, _endSize=0.2,
          _startColor=[0.85, 0.97, 1, 0.8], _endColor=[0.7, 0.92, 1, 0], _seed=12)),
    ("Rainbow", dict(_time=0.6, _startWidth=0.34, _endWidth=0.1, _startColor=[1, 0.32, 0.32, 0.95],
                     _endColor=[0.5, 0.35, 1, 0]),
     dict(_rate=14, _lifetime=0.6, _speed=0.3, _spread=180, _startSize=0.12, _endSize=0.0,
          _startColor=[1, 0.9, 0.3, 0.9], _endColor=[0.3, 0.8, 1, 0], _seed=13)),
    ("Stars", dict(_time=0.4, _startWidth=0.18, _endWidth=0.0, _startColor=[1, 0.95, 0.5, 0.8],
                   _endColor=[1, 1, 1, 0]),
     dict(_rate=14, _lifetime=0.7, _speed=0.6, _spread=180, _gravity=0.6, _startSize=0.2, _endSize=0.0,
          _startColor=[1, 0.96, 0.5, 1], _endColor=[1, 1, 1, 0], _seed=14)),
    ("Flame", dict(_time=0.4, _startWidth=0.36, _endWidth=0.05, _startColor=[1, 0.78, 0.22, 0.95],
                   _endColor=[0.9, 0.16, 0.05, 0]),
     dict(_rate=40, _lifetime=0.45, _speed=0.6, _spread=30, _gravity=-1.2, _startSize=0.22, _endSize=0.02,
          _startColor=[1, 0.85, 0.3, 0.95], _endColor=[0.95, 0.2, 0.05, 0], _seed=15, _maxParticles=60)),
    ("Hearts", dict(_time=0.45, _startWidth=0.26, _endWidth=0.02, _startColor=[1, 0.5, 0.7, 0.85],
                    _endColor=[1, 0.3, 0.5, 0]),
     dict(_rate=12, _lifetime=0.8, _speed=0.4, _spread=180, _gravity=-0.5, _startSize=0.16, _endSize=0.06,
          _startColor=[1, 0.45, 0.65, 1], _endColor=[1, 0.7, 0.85, 0], _seed=16)),
    ("Lightning", dict(_time=0.3, _startWidth=0.17, _endWidth=0.03, _startColor=[1, 1, 0.7, 1],
                       _endColor=[0.35, 0.55, 1, 0]),
     dict(_rate=50, _lifetime=0.22, _speed=2.6, _spread=180, _startSize=0.09, _endSize=0.0,
          _startColor=[1, 1, 0.8, 1], _endColor=[0.45, 0.7, 1, 0], _seed=17)),
]


def trail_components(fields, spark):
    components = [{"type": "TrailRenderer", "fields": dict(_minVertexDistance=0.05, **fields)}]
    if spark:
        fields = dict(_burst=0, _duration=1.0, _loop=True, _playOnEnable=True, _maxParticles=40)
        fields.update(spark)
        components.append(particles(**fields))
    return components


def write_bottle():
    prefab = read("prefabs/bottle")
    root = strip(prefab["root"])
    by_id = {}

    def index(entry):
        if "id" in entry:
            by_id[entry["id"]] = entry
        for c in entry.get("children", []):
            index(c)

    index(root)
    skins = by_id["bodyHolder"]["children"]
    if len(skins) != len(SKINS):
        raise ValueError("the bottle has %d skins, the table %d" % (len(skins), len(SKINS)))
    for i, (entry, skin) in enumerate(zip(skins, SKINS)):
        if skin[0] not in entry["name"]:
            raise ValueError("skin %d is '%s', the table says '%s'" % (i, entry["name"], skin[0]))
        width = collider_size(entry)[0]
        widest = max(r for r, _ in skin[1])
        if abs(2 * widest - width) > 1e-6:
            raise ValueError("skin '%s': glass is %.3f wide, its collider %.3f" % (skin[0], 2 * widest, width))
        add_children(entry, skin_parts(i, skin))
    trails = by_id["trailHolder"]["children"]
    for entry, (name, fields, spark) in zip(trails, TRAILS):
        if name not in entry["name"]:
            raise ValueError("trail '%s' is not '%s'" % (entry["name"], name))
        add_components(entry, trail_components(fields, spark))
    add_components(by_id["effectDie"], [particles(
        _burst=44, _rate=0, _duration=0.1, _loop=False, _lifetime=1.0, _speed=4.2, _spread=180, _gravity=9.0,
        _startSize=0.18, _endSize=0.04, _startColor=[0.88, 0.97, 1, 1], _endColor=[0.7, 0.9, 1, 0],
        _playOnEnable=True, _seed=21, _maxParticles=60)])
    add_children(by_id["effectDie"], [{"name": "Splash", "layer": 8, "components": [particles(
        _burst=28, _rate=0, _duration=0.1, _loop=False, _lifetime=0.8, _speed=3.0, _spread=70, _gravity=7.0,
        _startSize=0.26, _endSize=0.06, _startColor=[0.45, 0.75, 1, 0.9], _endColor=[0.45, 0.75, 1, 0],
        _playOnEnable=True, _seed=22, _maxParticles=40)]}])
    add_components(by_id["effectChangeBody"], [particles(
        _burst=40, _rate=0, _duration=0.1, _loop=False, _lifetime=0.8, _speed=2.2, _spread=180, _gravity=0.0,
        _startSize=0.14, _endSize=0.0, _startColor=[1, 0.92, 0.45, 1], _endColor=[1, 1, 1, 0],
        _playOnEnable=True, _seed=23, _maxParticles=60)])
    add_children(by_id["effectChangeBody"], [{"name": "Glow", "layer": 8, "components": [particles(
        _burst=8, _rate=0, _duration=0.1, _loop=False, _lifetime=0.6, _speed=0.5, _spread=180, _gravity=0.0,
        _startSize=0.45, _endSize=0.9, _startColor=[1, 1, 0.9, 0.55], _endColor=[1, 1, 1, 0],
        _playOnEnable=True, _seed=24, _maxParticles=12)]}])
    add_components(by_id["effectSmoke"], [particles(
        _burst=6, _rate=26, _duration=1.0, _loop=True, _lifetime=1.3, _speed=0.7, _spread=60, _gravity=-0.6,
        _startSize=0.3, _endSize=0.85, _startColor=[0.4, 0.4, 0.45, 0.85], _endColor=[0.7, 0.7, 0.74, 0],
        _playOnEnable=True, _seed=25, _maxParticles=40)])
    write("prefabs/bottle", prefab)


# ----------------------------------------------------------------------------------- scene


def write_scene():
    scene = read("scenes/gameplay")
    scene["objects"] = [strip(o) for o in scene["objects"] if not render_only(o)]
    scene["objects"].append({
        "name": "Key Light",
        # Forward (+z) turned down 50 degrees and 30 to the right: light from the upper left front.
        "rotation": [50, 30, 0],
        "components": [{"type": "DirectionalLight", "fields": {"_color": [1.0, 0.95, 0.86], "_intensity": 0.8}}],
    })
    scene["objects"].append({
        "name": "Environment",
        "components": [{"type": "Environment", "fields": {
            "_skyTop": [0.38, 0.64, 0.96], "_skyHorizon": [1.0, 0.9, 0.8], "_ambient": [0.5, 0.5, 0.56],
            "_fogStart": 24.0, "_fogEnd": 70.0, "_shadowColor": [0.22, 0.16, 0.3, 0.35]}}],
    })
    write("scenes/gameplay", scene)
    normal = read("scenes/gameplay_normal")
    normal["objects"] = [strip(o) for o in normal["objects"]]
    for entry in normal["objects"]:
        if entry.get("name") == "NormalModeScenery":
            add_children(entry, scenery())
    write("scenes/gameplay_normal", normal)


def main():
    write_object_prefabs()
    write_levels()
    write_bottle()
    write_scene()
    for key, data in sorted(MATERIALS.items()):
        write(key, data)
    # The materials folder is this script's alone: a material it no longer makes goes.
    for folder, _, files in os.walk(os.path.join(CONTENT, "materials")):
        for name in files:
            key = os.path.relpath(os.path.join(folder, name), CONTENT)[:-5].replace(os.sep, "/")
            if name.endswith(".json") and key not in MATERIALS:
                os.remove(os.path.join(folder, name))
    print("wrote %d materials" % len(MATERIALS))


if __name__ == "__main__":
    main()
