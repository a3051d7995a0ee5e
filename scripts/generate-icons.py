#!/usr/bin/env python3
"""Writes the small generated sprites the game names under content/Textures: the liquid icons over the
pipes, the shop's and the result's skin icons, the ticket icons, the tutorial's pointing hand and the thief
announcer. Each is a flat shape with an outline (drawn by scripts/pngshapes.py). Run it again after
adding an icon or a skin."""
import json
import math

from contentgen import CONTENT, enum_names, name_color
from pngshapes import OUTLINE, circle, highlight, render, rounded_rect, write_png

TEXTURES = CONTENT / "Textures"

LIQUIDS = {
    "water": (0x3F, 0xA9, 0xF5),
    "acid": (0x7C, 0xDB, 0x3A),
    "fire": (0xFF, 0x6A, 0x1A),
    "foam": (0xF4, 0xF4, 0xF4),
    "petrol": (0x6B, 0x4A, 0x2B),
    "waste": (0x7A, 0x6A, 0x2E),
    "money": (0xF5, 0xC5, 0x42),
}


def droplet(size):
    """A drop: a circle at the bottom drawn up into a point (the cone widens linearly to the circle)."""
    cx, cy, r = size / 2, size * 0.62, size * 0.3
    tip = size * 0.08

    def d(x, y):
        body = math.hypot(x - cx, y - cy) - r
        if tip <= y < cy:
            half = r * (y - tip) / (cy - tip)
            return min(body, abs(x - cx) - half)
        return body if y >= cy else max(body, tip - y)

    return d


def ticket(size):
    body = rounded_rect(size * 0.08, size * 0.25, size * 0.92, size * 0.75, size * 0.08)
    notch_l, notch_r = circle(size * 0.08, size / 2, size * 0.1), circle(size * 0.92, size / 2, size * 0.1)
    return lambda x, y: max(body(x, y), -notch_l(x, y), -notch_r(x, y))


def mask(size):
    """A robber's eye mask: a band with two eye holes."""
    band = rounded_rect(size * 0.1, size * 0.35, size * 0.9, size * 0.65, size * 0.14)
    eye_l, eye_r = circle(size * 0.33, size / 2, size * 0.09), circle(size * 0.67, size / 2, size * 0.09)
    return lambda x, y: max(band(x, y), -eye_l(x, y), -eye_r(x, y))


def pointing_hand(size):
    """A hand pointing up: the index finger rises from a fist, its tip at (0.32, 0.05) of the image."""
    finger = rounded_rect(size * 0.22, size * 0.04, size * 0.42, size * 0.6, size * 0.1)
    fist = rounded_rect(size * 0.2, size * 0.45, size * 0.82, size * 0.92, size * 0.16)
    thumb = rounded_rect(size * 0.1, size * 0.5, size * 0.3, size * 0.72, size * 0.09)
    return lambda x, y: min(finger(x, y), fist(x, y), thumb(x, y))


def figure(size):
    """A plumber: a round head over a rounded body."""
    head = circle(size * 0.5, size * 0.3, size * 0.18)
    body = rounded_rect(size * 0.24, size * 0.46, size * 0.76, size * 0.94, size * 0.14)
    return lambda x, y: min(head(x, y), body(x, y))


def joint(size):
    """A hose connector: a ring with a short pipe stub."""
    ring = circle(size * 0.5, size * 0.45, size * 0.3)
    hole = circle(size * 0.5, size * 0.45, size * 0.13)
    stub = rounded_rect(size * 0.4, size * 0.6, size * 0.6, size * 0.95, size * 0.05)
    return lambda x, y: min(max(ring(x, y), -hole(x, y)), stub(x, y))


def critter(size):
    """A pet: a round body with two ears."""
    body = circle(size * 0.5, size * 0.58, size * 0.32)
    ear_l, ear_r = circle(size * 0.28, size * 0.26, size * 0.12), circle(size * 0.72, size * 0.26, size * 0.12)
    return lambda x, y: min(body(x, y), ear_l(x, y), ear_r(x, y))


def plumber_color(skin):
    """The shop character's body colour (Blueprints/MetaCharacters/Materials), else one of its own."""
    material = CONTENT / "Blueprints/MetaCharacters/Materials" / f"{skin}.json"
    if material.exists():
        hex_color = json.loads(material.read_text(encoding="utf-8"))["fields"]["colors"]["_Color"]
        return tuple(int(hex_color[i:i + 2], 16) for i in (1, 3, 5))
    return name_color(skin)


def eyes(rows, size, cx, cy, gap):
    """Two dark dots on a drawn shape."""
    for ex in (cx - gap, cx + gap):
        for y in range(int(cy - 3), int(cy + 4)):
            for x in range(int(ex - 3), int(ex + 4)):
                if 0 <= x < size and 0 <= y < size and math.hypot(x + 0.5 - ex, y + 0.5 - cy) <= 3:
                    rows[y][x] = OUTLINE + (255,)
    return rows


def silhouette(rows):
    """The shape of an item not yet owned: flat grey."""
    return [[(0x5A, 0x60, 0x6A, px[3]) if px[3] else px for px in row] for row in rows]


def shop_icons(size=64):
    """The shop's icon and the result's unknown icon of every plumber, connector and pet skin."""
    kinds = [("Plumber", "PlumberSkinType", figure, plumber_color, (0.5, 0.3, 0.07)),
             ("Connector", "ConnectorType", joint, name_color, None),
             ("Pet", "PetType", critter, name_color, (0.5, 0.55, 0.12))]
    for item, enum, shape, color_of, face in kinds:
        for skin in enum_names(enum):
            rows = render(size, shape(size), color_of(skin), shade=highlight(size * 0.4, size * 0.35, size * 0.4))
            if face:
                rows = eyes(rows, size, size * face[0], size * face[1], size * face[2])
            write_png(TEXTURES / "Shop" / f"Shop_Icons_{item}_{skin}.png", size, size, rows)
            write_png(TEXTURES / "Result" / f"Result_Icons_{item}_{skin}.png", size, size, silhouette(rows))


def with_shadow(size, rows, offset=3):
    """A dark copy under the shape, shifted down-right."""
    out = []
    for y in range(size):
        row = []
        for x in range(size):
            top = rows[y][x]
            sx, sy = x - offset, y - offset
            shadow_a = rows[sy][sx][3] // 2 if 0 <= sx < size and 0 <= sy < size else 0
            if top[3] >= 255 or shadow_a == 0:
                row.append(top)
                continue
            a = top[3] / 255
            rgb = tuple(int(c * a) for c in top[:3])
            row.append(rgb + (max(top[3], shadow_a),))
        out.append(row)
    return out


def main():
    size = 64
    for name, color in LIQUIDS.items():
        rows = render(size, droplet(size), color, shade=highlight(size * 0.42, size * 0.55, size * 0.22))
        write_png(TEXTURES / "VFX" / "LiquidIcons" / f"icon_{name}.png", size, size, rows)
    tickets = render(size, ticket(size), (0xFF, 0x9A, 0x3C), shade=highlight(size * 0.35, size * 0.4, size * 0.3))
    write_png(TEXTURES / "Common" / "Common_Tickets.png", size, size, tickets)
    write_png(TEXTURES / "Common" / "Common_Tickets_Shadowed.png", size, size, with_shadow(size, tickets))
    shop_icons()
    big = 128
    write_png(TEXTURES / "Tutorial" / "finger.png", big, big,
              render(big, pointing_hand(big), (0xFF, 0xFF, 0xFF), border=4))
    write_png(TEXTURES / "Announcers" / "Thief.png", big, big, render(big, mask(big), (0x2B, 0x2B, 0x33),
                                                                       outline=(0xF0, 0xF0, 0xF0), border=4))


if __name__ == "__main__":
    main()
