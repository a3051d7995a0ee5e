#!/usr/bin/env python3
"""Writes the look of the level pieces: the pipe, valve, pin, tap and drain textures under
content/Textures/Pipes, their materials, and the visual children of every pipe, valve and pin in the level
templates (content/Blueprints/Levels).

A rigid pipe is drawn as a tube per arm (centre to joint: a metal shell with a dark rim), a liquid channel
inside it and a flange at each end. An arm reaches halfway to the joint it meets (a valve's joint in any
of its turns counts), so neighbours touch at one flange; an end that meets nothing is the source's supply
(a tank in its liquid's colour) or, elsewhere, a tap spout. Pipes drawn empty get the flow view: the
channel is one mesh whose u runs from the joint the liquid enters by (the first reached from a source) to
the other ends, drawn with "Pipes/Liquid" so the liquid's colour (content/Data/Pipes/Data_Pipes.json)
runs along it as the pipe fills; each joint gets a fill-order mask (content/Textures/Pipes/Masks) that the
flow view sets when the liquid enters by that joint, so the pipe fills from whichever end it is reached. Pipes drawn full (a source, or a pipe that starts full) keep their
liquid's material. Colliders, joints and every other child are left as they are.

Run it again after adding or moving a pipe: it rewrites only the children it owns."""
import json
import math
import re
import shutil

from contentgen import CONTENT, write_json
from pngshapes import circle, cut, over, polygon, render, rotated, rounded_rect, union, write_png

LEVELS = CONTENT / "Blueprints" / "Levels"
MATERIALS = "Blueprints/Levels/Materials"
MESHES = "Blueprints/Levels/Meshes"
TEXTURES = "Textures/Pipes"
MASKS = f"{TEXTURES}/Masks"
MASK_WIDTH = 128
QUAD = {"asset": f"{MESHES}/Quad"}
# The quad with u along y, so a vertical tube's texture runs along it as a horizontal one's does.
QUAD_TURNED = f"{MESHES}/QuadTurned"

WIDTH = 0.4          # the tube
CHANNEL = 0.22       # the liquid inside it
FLANGE = (0.16, 0.56)
REACH = 1.0          # joints closer than this meet (their trigger boxes overlap)
OPEN_END = 0.2       # how far an arm runs past a joint that meets nothing
LIQUID_MATERIALS = {"Water", "Acid", "Fire", "Foam", "Petrol", "Waste", "Money"}
EMPTY = "#4A5561FF"  # the channel of an empty pipe
DARK = (0x26, 0x2E, 0x38)
HOSE_RADII = (0.34, 0.3)
HOSE_RIBS = 80

def mix(a, b, t):
    return tuple(int(x + (y - x) * t) for x, y in zip(a, b))


# ---------------------------------------------------------------------------------------------- textures

def tube_texture(path, base):
    """A tube seen from the side, across v: dark rim, rounded shading, a highlight above the middle."""
    height, width = 32, 4
    rows = []
    for y in range(height):
        t = (y + 0.5) / height
        if t < 0.1 or t > 0.9:
            color = DARK
        else:
            k = math.cos((t - 0.38) * math.pi * 1.1)
            color = mix(mix(base, DARK, 0.45), base, max(0.0, k))
            if abs(t - 0.3) < 0.06:
                color = mix(color, (255, 255, 255), 0.55)
        rows.append([color + (255,)] * width)
    write_png(path, width, height, rows)


def flange_texture(path):
    size = 32
    shade = lambda x, y: 0.35 * max(0.0, 1 - abs(y - size * 0.35) / (size * 0.3))
    write_png(path, size, size, render(size, rounded_rect(1, 1, size - 1, size - 1, 5), (0x6E, 0x78, 0x84),
                                       outline=DARK, border=3, shade=shade))


def white_texture(path):
    write_png(path, 4, 4, [[(255, 255, 255, 255)] * 4 for _ in range(4)])


def wheel_texture(path):
    """A hand wheel seen from the front: rim, four spokes, hub (white, the material colours it)."""
    size, c = 128, 64
    rim = cut(circle(c, c, 60), circle(c, c, 45))
    spokes = [rotated(rounded_rect(c - 6, 10, c + 6, c, 3), c, c, a * math.pi / 2) for a in range(4)]
    hub = circle(c, c, 17)
    shape = union(rim, hub, *spokes)
    glint = lambda x, y: 0.5 * max(0.0, 1 - math.hypot(x - 44, y - 40) / 40)
    pixels = render(size, shape, (0xD8, 0xD8, 0xD8), outline=DARK, border=4, shade=glint)
    cap = render(size, circle(c, c, 7), (0xFF, 0xFF, 0xFF), outline=DARK, border=3)
    # The grip on the rim: it points along the valve's pipe, so the wheel's turn shows.
    grip = render(size, circle(c, 12, 11), (0x3A, 0x3A, 0x3A), outline=DARK, border=3,
                  shade=lambda x, y: 0.4 * max(0.0, 1 - math.hypot(x - c + 3, y - 8) / 6))
    write_png(path, size, size, over(over(pixels, cap), grip))


def turn_arrow_texture(path, clockwise):
    """A quarter arc with its head, showing which way the wheel turns."""
    size, c = 64, 32

    def arc(x, y):
        angle = math.atan2(y - c, x - c)
        ring = abs(math.hypot(x - c, y - c) - 20) - 5
        inside = -math.pi * 0.95 <= angle <= -math.pi * 0.2
        ends = min(math.hypot(x - c - 20 * math.cos(a), y - c - 20 * math.sin(a)) - 5
                   for a in (-math.pi * 0.95, -math.pi * 0.2))
        return ring if inside else ends

    tip_a = -math.pi * 0.2
    tx, ty = c + 20 * math.cos(tip_a), c + 20 * math.sin(tip_a)
    head = polygon([(tx - 12, ty - 4), (tx + 10, ty - 8), (tx + 3, ty + 14)])
    shape = union(arc, head)
    if not clockwise:
        mirrored = shape
        shape = lambda x, y: mirrored(size - x, y)
    write_png(path, size, size, render(size, shape, (0xFF, 0xD3, 0x4A), outline=DARK, border=3))


def pin_texture(path):
    """A pin that slides: a ring to pull it by on top of a polished rod with a rounded tip."""
    width, height = 40, 176
    rod = rounded_rect(14, 30, 26, 174, 6)
    ring = cut(circle(20, 20, 18), circle(20, 20, 9))
    shade = lambda x, y: 0.55 * max(0.0, 1 - abs(x - 17) / 5) if y > 34 else 0.3
    body = render(max(width, height), union(rod), (0xC4, 0xCC, 0xD4), outline=DARK, border=3, shade=shade)
    top = render(max(width, height), ring, (0xE0, 0x4B, 0x3C), outline=DARK, border=3,
                 shade=lambda x, y: 0.35 * max(0.0, 1 - math.hypot(x - 14, y - 12) / 12))
    pixels = over(body, top)
    write_png(path, width, height, [row[:width] for row in pixels[:height]])


def bracket_texture(path):
    """The pin's guide: a bar with the sleeve the pin runs through."""
    width, height = 208, 24
    plate = rounded_rect(1, 3, width - 1, height - 3, 5)
    sleeve = rounded_rect(width / 2 - 16, 0, width / 2 + 16, height, 4)
    shade = lambda x, y: 0.35 * max(0.0, 1 - abs(y - 8) / 6)
    rows = render(max(width, height), union(plate, sleeve), (0x7E, 0x88, 0x94), outline=DARK, border=3,
                  shade=shade)
    write_png(path, width, height, [row[:width] for row in rows[:height]])


def supply_texture(path):
    """A supply tank seen from the front (white: the liquid's colour tints it), a glint on its shoulder."""
    size = 64
    body = rounded_rect(4, 6, 60, 62, 14)
    neck = rounded_rect(22, 0, 42, 10, 3)
    shade = lambda x, y: 0.6 * max(0.0, 1 - math.hypot(x - 20, y - 22) / 18)
    write_png(path, size, size, render(size, union(body, neck), (0xD0, 0xD0, 0xD0), outline=DARK, border=4,
                                       shade=shade))


def spout_texture(path):
    """A tap's nozzle pointing down: the bend out of the pipe and a flared mouth."""
    width, height = 32, 40
    stem = rounded_rect(7, 0, 25, 32, 3)
    mouth = rounded_rect(3, 28, 29, 39, 3)
    shade = lambda x, y: 0.5 * max(0.0, 1 - abs(x - 12) / 6)
    rows = render(max(width, height), union(stem, mouth), (0x8A, 0x96, 0xA3), outline=DARK, border=3,
                  shade=shade)
    write_png(path, width, height, [row[:width] for row in rows[:height]])


def material(name, shader, colors, texture=None, floats=None):
    fields = {"shader": shader, "colors": colors}
    if texture:
        fields["textures"] = {"_MainTex": {"asset": f"{TEXTURES}/{texture}"}}
    if floats:
        fields["floats"] = floats
    write_json(CONTENT / f"{MATERIALS}/{name}.json", {"type": "engine.render.Material", "fields": fields})
    return {"asset": f"{MATERIALS}/{name}"}


def write_art(liquids):
    out = CONTENT / TEXTURES
    tube_texture(out / "tube.png", (0x9A, 0xA6, 0xB2))
    tube_texture(out / "tube_valve.png", (0xC2, 0xCA, 0xD2))
    flange_texture(out / "flange.png")
    white_texture(out / "white.png")
    wheel_texture(out / "valve_wheel.png")
    turn_arrow_texture(out / "turn_cw.png", True)
    turn_arrow_texture(out / "turn_ccw.png", False)
    pin_texture(out / "pin.png")
    bracket_texture(out / "pin_bracket.png")
    supply_texture(out / "supply.png")
    spout_texture(out / "spout.png")
    write_json(CONTENT / f"{QUAD_TURNED}.json", {"type": "engine.render.Mesh", "fields": {
        "vertices": [[-0.5, -0.5, 0], [0.5, -0.5, 0], [0.5, 0.5, 0], [-0.5, 0.5, 0]],
        "uv": [[0, 1], [0, 0], [1, 0], [1, 1]], "triangles": [0, 2, 1, 0, 3, 2]}})
    white = "#FFFFFFFF"
    mats = {
        "tube": material("PipeTube", "Unlit/Transparent", {"_Color": white}, "tube"),
        "tube_valve": material("PipeTubeValve", "Unlit/Transparent", {"_Color": white}, "tube_valve"),
        "flange": material("PipeFlange", "Unlit/Transparent", {"_Color": white}, "flange"),
        "gloss": material("PipeGloss", "Unlit/Transparent", {"_Color": "#FFFFFF66"}, "white"),
        "liquid": material("PipeLiquid", "Pipes/Liquid", {"_BorderColor": EMPTY, "_CoreColor": liquids["Water"]},
                           floats={"_CutOff": 0}),
        "wheel": material("ValveWheel", "Unlit/Transparent", {"_Color": "#E0483CFF"}, "valve_wheel"),
        "turn_cw": material("ValveTurnClockwise", "Unlit/Transparent", {"_Color": white}, "turn_cw"),
        "turn_ccw": material("ValveTurnAnticlockwise", "Unlit/Transparent", {"_Color": white}, "turn_ccw"),
        "pin": material("PinStick", "Unlit/Transparent", {"_Color": white}, "pin"),
        "bracket": material("PinBracket", "Unlit/Transparent", {"_Color": white}, "pin_bracket"),
        "spout": material("PipeSpout", "Unlit/Transparent", {"_Color": white}, "spout"),
    }
    for liquid, color in liquids.items():
        mats[f"supply_{liquid}"] = material(f"Supply_{liquid}", "Unlit/Transparent", {"_Color": color}, "supply")
    return mats


# ---------------------------------------------------------------------------------------------- geometry

def renderer(name, position, scale, mat, mesh=QUAD, extra=None, node_id=None):
    node = {"name": name}
    if node_id:
        node["id"] = node_id
    node["transform"] = {"position": [round(p, 4) for p in position], "scale": [round(s, 4) for s in scale]}
    node["components"] = [{"type": "engine.render.MeshFilter", "fields": {"mesh": mesh}},
                          {"type": "engine.render.MeshRenderer", "fields": {"materials": [mat]}}] + (extra or [])
    node["children"] = []
    return node


def pos(node):
    return node.get("transform", {}).get("position", [0, 0, 0])


def component(node, suffix):
    for c in node.get("components", []):
        if c["type"].split(".")[-1] == suffix:
            return c
    return None


PIPE_KINDS = ("Pipe", "Pump", "KeyPipe", "ConverterPipe", "Funnel")


def pipe_component(node):
    return next((c for c in map(lambda t: component(node, t), PIPE_KINDS) if c), None)


def is_pipe(node):
    return pipe_component(node) is not None


def slots(node):
    out = {}
    for child in node.get("children", []):
        m = re.fullmatch(re.escape(node["name"]) + r"_slot(\d+)", child["name"])
        if m:
            out[int(m.group(1))] = child
    return out


def drawn_with(node):
    """What the pipe's liquid is drawn with: its channel's material once this script has run, else its
    arms' (a liquid's material for a pipe drawn full)."""
    found = {}
    for child in node.get("children", []):
        m = re.fullmatch(re.escape(node["name"]) + r"_(bar\d+|body|liquid)", child["name"])
        for c in child.get("components", []) if m else []:
            if c["type"] == "engine.render.MeshRenderer":
                found.setdefault("liquid" if m.group(1) == "liquid" else "arm",
                                 c["fields"]["materials"][0]["asset"].split("/")[-1])
    return found.get("liquid", found.get("arm"))


class Piece:
    def __init__(self, node, origin, valve):
        self.node, self.origin, self.valve = node, origin, valve
        self.name = node["name"]
        self.slots = {i: pos(s)[:2] for i, s in slots(node).items()}
        self.meets = {}   # slot -> (gap to the joint it meets, piece)

    def world(self, local):
        return (self.origin[0] + local[0], self.origin[1] + local[1])


def turned(point, centre, quarter):
    x, y = point[0] - centre[0], point[1] - centre[1]
    for _ in range(quarter % 4):
        x, y = -y, x
    return (centre[0] + x, centre[1] + y)


def collect(template):
    pieces = []

    def walk(node, origin, valve):
        p = pos(node)
        here = (origin[0] + p[0], origin[1] + p[1])
        if component(node, "ValveHandler"):
            valve = here
        if is_pipe(node) and any(re.fullmatch(re.escape(node["name"]) + r"_(bar\d+|body)", c["name"])
                                 for c in node.get("children", [])):
            pieces.append(Piece(node, here, valve))
        for child in node.get("children", []):
            walk(child, here, valve)

    walk(template, (0, 0), None)
    return pieces


def find_meets(pieces):
    """Each arm's gap to the joint of another pipe straight ahead of it, in any turn of a valve."""
    for a in pieces:
        for i, local in a.slots.items():
            d = direction(local)
            best = None
            for b in pieces:
                if b is a:
                    continue
                for j, other in b.slots.items():
                    q = b.world(other)
                    for quarter in range(4):
                        qq = q
                        if b.valve:
                            qq = turned(qq, b.valve, quarter)
                        if a.valve:
                            qq = turned(qq, a.valve, -quarter)
                        rel = (qq[0] - a.world(local)[0], qq[1] - a.world(local)[1])
                        along = rel[0] * d[0] + rel[1] * d[1]
                        across = abs(rel[0] * d[1] - rel[1] * d[0])
                        if across < 0.05 and -0.01 <= along <= REACH and (best is None or along < best[0]):
                            best = (max(0.0, along), b)
                        if not a.valve and not b.valve:
                            break
            if best:
                a.meets[i] = best


def entries(pieces):
    """The slot each pipe's liquid enters by: the first reached walking the joints from the sources."""
    entry, queue = {}, []
    for p in pieces:
        if source_liquid(p.node):
            open_slots = [i for i in sorted(p.slots) if i not in p.meets]
            entry[p.name] = open_slots[0] if open_slots else min(p.slots)
            queue.append(p)
    while queue:
        p = queue.pop(0)
        for i, (_, other) in sorted(p.meets.items()):
            if other.name in entry:
                continue
            back = [j for j, (_, q) in other.meets.items() if q is p]
            entry[other.name] = back[0] if back else min(other.slots)
            queue.append(other)
    return entry


def direction(local):
    length = math.hypot(*local)
    return (local[0] / length, local[1] / length) if length else (1.0, 0.0)


def rect(start, end, width):
    """An axis-aligned box from start to end (points on one axis), `width` across."""
    (x0, y0), (x1, y1) = start, end
    if abs(x1 - x0) >= abs(y1 - y0):
        return (min(x0, x1), y0 - width / 2, max(x0, x1), y0 + width / 2), True
    return (x0 - width / 2, min(y0, y1), x0 + width / 2, max(y0, y1)), False


def arm_ends(piece):
    """Each arm from just behind the centre (so corners close) to where it meets its neighbour."""
    arms = {}
    for i, local in piece.slots.items():
        d = direction(local)
        reach = piece.meets[i][0] / 2 if i in piece.meets else OPEN_END
        start = (-d[0] * WIDTH / 2, -d[1] * WIDTH / 2)
        end = (local[0] + d[0] * reach, local[1] + d[1] * reach)
        arms[i] = (start, end, d)
    return arms


def channel_layout(arms, entry):
    """Where each arm of the channel lies in its texture space: u runs from the entry end to the centre,
    then out along each other arm, every outer end at 1 (the fill order when no mask is set); each arm
    keeps a band of v of its own, so a mask can tell arms that share a stretch of u apart."""
    def length(i):
        s, e, _ = arms[i]
        return math.hypot(e[0] - s[0], e[1] - s[1])

    order = [entry] + [i for i in sorted(arms) if i != entry]
    total = length(entry) + max((length(i) for i in order[1:]), default=0.0)
    middle = length(entry) / total if total else 1.0
    layout = {}
    for k, i in enumerate(order):
        # (u at the centre side, u at the outer end, v band)
        u_end = 0.0 if i == entry else middle + length(i) / total
        layout[i] = (middle, u_end, ((k + 0.25) / len(order), (k + 0.75) / len(order)))
    return layout, length


def channel_mesh(arms, layout):
    vertices, uv, triangles = [], [], []
    for i in sorted(arms):
        s, e, d = arms[i]
        u_start, u_end, (v0, v1) = layout[i]
        half = CHANNEL / 2
        nx, ny = -d[1] * half, d[0] * half
        base = len(vertices)
        for (px, py), u in ((s, u_start), (e, u_end)):
            vertices.extend([[round(px - nx, 4), round(py - ny, 4), 0], [round(px + nx, 4), round(py + ny, 4), 0]])
            uv.extend([[round(u, 4), round(v0, 4)], [round(u, 4), round(v1, 4)]])
        # Both windings, so the arm draws whichever way it runs.
        triangles.extend([base, base + 1, base + 3, base, base + 3, base + 2,
                          base, base + 3, base + 1, base, base + 2, base + 3])
    return {"type": "engine.render.Mesh", "fields": {"vertices": vertices, "uv": uv, "triangles": triangles}}


def fill_mask(path, arms, layout, length, joint_arm):
    """The fill order of liquid entering by the end of arm `joint_arm`: the distance along the tube from
    that end (in along the arm, through the centre, out along the others), 0 to 1, in red. The renderer
    reads it at the channel's vertices; a value linear along each arm keeps that exact."""
    width, rows_per_arm = MASK_WIDTH, 4
    others = [i for i in arms if i != joint_arm]
    total = length(joint_arm) + max((length(i) for i in others), default=0.0) or 1.0
    bands = sorted(arms, key=lambda i: layout[i][2][0])
    rows = []  # bottom row first, as v runs
    for i in bands:
        u_start, u_end, _ = layout[i]
        values = []
        for x in range(width):
            u = (x + 0.5) / width
            s = min(1.0, max(0.0, (u - u_start) / (u_end - u_start))) if u_end != u_start else 0.0
            along = (1 - s) * length(i) if i == joint_arm else length(joint_arm) + s * length(i)
            values.append(round(255 * min(1.0, along / total)))
        rows.extend([[(v, v, v, 255) for v in values]] * rows_per_arm)
    write_png(path, width, len(rows), list(reversed(rows)))


def joints(node):
    """The pipe's joints that the level can name: (node id, position in the pipe's space)."""
    out = []
    for slot in node.get("children", []):
        for joint in slot.get("children", []):
            if component(joint, "PipeConnector") and joint.get("id"):
                p, q = pos(slot), pos(joint)
                out.append((joint["id"], (p[0] + q[0], p[1] + q[1])))
    return sorted(out)


def child(node, suffix):
    for c in node.get("children", []):
        if c["name"] == node["name"] + suffix:
            return c
    return None


def source_liquid(node):
    pipe = pipe_component(node)
    return pipe.get("fields", {}).get("liquidConverter") if pipe else None


def body_arms(piece):
    """A pipe drawn as one body (the hose sockets' pipes): two arms from its middle, the first to the end
    by the hose socket; a socket off the body's line gets a stub down to it."""
    body = child(piece.node, "_body")
    (px, py), (sx, sy) = pos(body)[:2], body["transform"]["scale"][:2]
    horizontal = sx >= sy
    a, b = ((px - sx / 2, py), (px + sx / 2, py)) if horizontal else ((px, py - sy / 2), (px, py + sy / 2))
    slot = child(piece.node, "_socket_slot")
    socket = tuple(pos(slot)[:2]) if slot else (0.0, 0.0)
    near, far = sorted((a, b), key=lambda e: math.dist(e, socket))
    arms, ends = {}, {}
    for i, e in enumerate((near, far)):
        d = direction((e[0] - px, e[1] - py))
        arms[i] = ((px - d[0] * WIDTH / 2, py - d[1] * WIDTH / 2), e, d)
    on_line = abs(socket[1] - py) < 0.05 if horizontal else abs(socket[0] - px) < 0.05
    ends[0] = "socket" if on_line else "corner"
    ends[1] = "supply" if source_liquid(piece.node) else "spout"
    if not on_line:
        joint = (socket[0], py) if horizontal else (px, socket[1])
        d = direction((socket[0] - joint[0], socket[1] - joint[1]))
        arms[2] = ((joint[0] - d[0] * WIDTH / 2, joint[1] - d[1] * WIDTH / 2), socket, d)
        ends[2] = "socket"
    return arms, ends, 0


def bar_arms(piece, entry):
    arms = arm_ends(piece)
    ends = {}
    for i, (_, _, d) in arms.items():
        if i in piece.meets:
            ends[i] = "meet"
        elif source_liquid(piece.node) and i == entry:
            ends[i] = "supply"
        else:
            ends[i] = "spout" if abs(d[0]) > abs(d[1]) else "meet"
    return arms, ends, entry


def shell(name, start, end, width, mat):
    (x0, y0, x1, y1), horizontal = rect(start, end, width)
    return renderer(name, [(x0 + x1) / 2, (y0 + y1) / 2, 0.1], [x1 - x0, y1 - y0, 1], mat,
                    QUAD if horizontal else {"asset": QUAD_TURNED})


def restyle(piece, mats, template_name, entry):
    node = piece.node
    name = node["name"]
    full = drawn_with(node)
    tube = mats["tube_valve" if piece.valve is not None else "tube"]
    body = child(node, "_body")
    owned = re.compile(re.escape(name) + r"_(bar\d+|stub|liquid|flange\d+|end\d+|gloss\d+)")
    kept = [c for c in node.get("children", []) if not owned.fullmatch(c["name"])]
    visuals = []
    if body:
        arms, ends, entry = body_arms(piece)
        set_material(body, tube)
        thick = min(body["transform"]["scale"][:2])
        horizontal = body["transform"]["scale"][0] >= body["transform"]["scale"][1]
        for c in body["components"]:
            if c["type"] == "engine.render.MeshFilter":
                c["fields"]["mesh"] = QUAD if horizontal else {"asset": QUAD_TURNED}
        if 2 in arms:
            visuals.append(shell(f"{name}_stub", arms[2][0], arms[2][1], WIDTH, tube))
    else:
        arms, ends, entry = bar_arms(piece, entry)
        for i in sorted(arms):
            visuals.append(shell(f"{name}_bar{i}", arms[i][0], arms[i][1], WIDTH, tube))
    # The channel: the flow view's mesh on pipes drawn empty, the liquid's own colour on pipes drawn full.
    mesh_path = f"{MESHES}/Pipes/{template_name}_{name}"
    layout, length = channel_layout(arms, entry)
    write_json(CONTENT / f"{mesh_path}.json", channel_mesh(arms, layout))
    if full in LIQUID_MATERIALS:
        visuals.append(renderer(f"{name}_liquid", [0, 0, 0.08], [1, 1, 1], {"asset": f"{MATERIALS}/{full}"},
                                {"asset": mesh_path}))
    else:
        # One fill-order mask per joint the liquid may enter by, on the arm that ends at it.
        infos = []
        for joint_id, at in joints(node):
            arm = min(sorted(arms), key=lambda i: math.dist(arms[i][1], at))
            mask = f"{MASKS}/{template_name}_{name}_{arm}"
            fill_mask(CONTENT / f"{mask}.png", arms, layout, length, arm)
            infos.append({"connectors": [{"ref": joint_id}], "maskTex": {"asset": mask}})
        view = {"type": "Sprocklet.Pipes.PipeFlowViewHandler",
                "fields": {"pipeCoreRenderer": {"ref": f"{name}_liquid"}, "pipesInfos": infos}}
        visuals.append(renderer(f"{name}_liquid", [0, 0, 0.08], [1, 1, 1], mats["liquid"], {"asset": mesh_path},
                                extra=[view], node_id=f"{name}_liquid"))
    for i in sorted(arms):
        start, end, d = arms[i]
        # The glint along the upper (or left) side of the tube, over the liquid.
        off = (0, WIDTH * 0.2) if abs(d[0]) > abs(d[1]) else (-WIDTH * 0.2, 0)
        (x0, y0, x1, y1), _ = rect((start[0] + off[0], start[1] + off[1]), (end[0] + off[0], end[1] + off[1]),
                                   WIDTH * 0.1)
        visuals.append(renderer(f"{name}_gloss{i}", [(x0 + x1) / 2, (y0 + y1) / 2, 0.06], [x1 - x0, y1 - y0, 1],
                                mats["gloss"]))
        if ends[i] == "corner":
            continue
        # The flange at the arm's end: neighbours' flanges meet as one coupling.
        along, across = FLANGE
        cx, cy = end[0] - d[0] * along / 2, end[1] - d[1] * along / 2
        size = [along, across, 1] if abs(d[0]) > abs(d[1]) else [across, along, 1]
        visuals.append(renderer(f"{name}_flange{i}", [cx, cy, 0.05], size, mats["flange"]))
        if ends[i] == "supply":
            # The source's supply: a tank of its liquid behind the open end.
            liquid = source_liquid(node)
            visuals.append(renderer(f"{name}_end{i}", [end[0] + d[0] * 0.3, end[1] + d[1] * 0.3, 0.12],
                                    [0.9, 0.9, 1], mats.get(f"supply_{liquid}", mats["supply_Water"])))
        elif ends[i] == "spout":
            # A tap: the nozzle bends down out of the open end.
            visuals.append(renderer(f"{name}_end{i}", [end[0] - d[0] * 0.14, end[1] - 0.36, 0.11], [0.38, 0.48, 1],
                                    mats["spout"]))
    node["children"] = kept + visuals


def restyle_valve(node, mats):
    """The wheel turns with the valve's pipe (it sits under the pivot the valve turns), a knob on its rim
    pointing along the pipe; the arrows show which way it turns."""
    if not component(node, "ValveHandler"):
        return
    pivot, model = child(node, "_pivot"), child(node, "_model")
    if pivot is not None and model is not None:
        node["children"].remove(model)
        pivot.setdefault("children", []).append(model)
    if model is None and pivot is not None:
        model = next((c for c in pivot.get("children", []) if c["name"] == node["name"] + "_model"), None)
    for part in (model or {}).get("children", []):
        if part["name"] == "wheel":
            part["transform"]["scale"] = [1.25, 1.25, 1]
            set_material(part, mats["wheel"])
    for side, mat in (("_left", "turn_ccw"), ("_right", "turn_cw")):
        for part in (child(node, side) or {}).get("children", []):
            if part["name"] == "arrow":
                part["transform"]["scale"] = [0.7, 0.7, 1]
                set_material(part, mats[mat])


def restyle_hose(node, mats):
    """A hose: a slim tube with shallow ribs (the rope's tube mesh alternates the two radii), its free
    end a metal collar under the connector skin."""
    rope = component(node, "ElasticRopeController")
    if rope:
        rope["fields"].update({"largeRadius": HOSE_RADII[0], "smallRadius": HOSE_RADII[1],
                               "meshSegmentsCount": HOSE_RIBS})
    if node["name"] == "nozzle" and component(node, "MeshRenderer"):
        set_material(node, mats["flange"])


def restyle_pin(node, mats):
    if component(node, "PinStickHandler"):
        for child in node.get("children", []):
            if child["name"] == node["name"] + "_model":
                for part in child.get("children", []):
                    if part["name"] == "stick":
                        part["transform"]["scale"] = [0.5, 2.2, 1]
                        set_material(part, mats["pin"])
    if component(node, "PinHandler"):
        for child in node.get("children", []):
            if child["name"] == node["name"] + "_model":
                for part in child.get("children", []):
                    if part["name"] == "bracket":
                        set_material(part, mats["bracket"])


def set_material(node, mat):
    for c in node.get("components", []):
        if c["type"] == "engine.render.MeshRenderer":
            c["fields"]["materials"] = [mat]


def walk_all(node, fn):
    fn(node)
    for child in node.get("children", []):
        walk_all(child, fn)


def liquid_colors():
    data = json.loads((CONTENT / "Data/Pipes/Data_Pipes.json").read_text(encoding="utf-8"))
    return {name: value["coreColor"] for name, value in data["fields"]["liquidPipeColor"]}


def main():
    # Masks are written afresh each run: a pipe that moved or went must not keep an old one.
    shutil.rmtree(CONTENT / MASKS, ignore_errors=True)
    hexes = liquid_colors()
    mats = write_art(hexes)
    for path in sorted(LEVELS.glob("*/*.json")):
        text = path.read_text(encoding="utf-8")
        template = json.loads(text)
        before = json.dumps(template)
        if "components" not in template or not any(c["type"] == "LevelSegment" or "LevelSegment" in c["type"]
                                                    for c in template["components"]):
            continue
        pieces = collect(template)
        find_meets(pieces)
        entry = entries(pieces)
        for piece in pieces:
            restyle(piece, mats, path.stem, entry.get(piece.name, min(piece.slots, default=0)))
        walk_all(template, lambda n: (restyle_valve(n, mats), restyle_pin(n, mats), restyle_hose(n, mats)))
        if json.dumps(template) != before:
            write_json(path, template)


if __name__ == "__main__":
    main()
