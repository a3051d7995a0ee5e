#!/usr/bin/env python3
"""Writes the small generated sprites the game names under content/Textures: the liquid icons over the
pipes, the shop's and the result's skin icons, the ticket icons, the currency and reward icons (coin, star,
key, chest), the HUD's button icons (home, restart, settings), the skip and no-ads badges, the tutorial's
pointing hand and the announcers of the level kinds, the mechanics and the builder. Each is a flat shape
with an outline (drawn by scripts/pngshapes.py). Run it again after
adding an icon or a skin."""
import json
import math

from contentgen import CONTENT, enum_names, name_color
from pngshapes import (OUTLINE, circle, cut, highlight, over, polygon, render, rotated, rounded_rect, union,
                       write_png)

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


def convex(points):
    """A convex polygon given clockwise on screen (y down): the largest signed distance to its edges."""
    def d(x, y):
        worst = -1e9
        for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
            ex, ey = x1 - x0, y1 - y0
            length = math.hypot(ex, ey)
            worst = max(worst, ((x - x0) * ey - (y - y0) * ex) / length)
        return worst

    return d


# One glyph per announced level kind or mechanic, drawn in a 0..1 box scaled to the picture.
def announcer_glyphs(s):
    return {
        "Fire": union(circle(s * 0.5, s * 0.62, s * 0.2), convex([(s * 0.5, s * 0.18), (s * 0.69, s * 0.58),
                                                                  (s * 0.31, s * 0.58)])),
        "BBQ": cut(rounded_rect(s * 0.22, s * 0.34, s * 0.78, s * 0.62, s * 0.06),
                   *(rounded_rect(s * (0.3 + 0.14 * i), s * 0.4, s * (0.36 + 0.14 * i), s * 0.56, s * 0.02)
                     for i in range(3))),
        "Gas": union(rounded_rect(s * 0.3, s * 0.3, s * 0.7, s * 0.78, s * 0.1),
                     rounded_rect(s * 0.42, s * 0.2, s * 0.58, s * 0.32, s * 0.03)),
        "Pig": cut(union(circle(s * 0.5, s * 0.52, s * 0.26), circle(s * 0.32, s * 0.3, s * 0.08),
                         circle(s * 0.68, s * 0.3, s * 0.08)),
                   circle(s * 0.44, s * 0.56, s * 0.04), circle(s * 0.56, s * 0.56, s * 0.04)),
        "Lab": union(circle(s * 0.5, s * 0.64, s * 0.18), rounded_rect(s * 0.43, s * 0.2, s * 0.57, s * 0.52, s * 0.03)),
        "Thief": mask(s),
        "Dungeon": cut(circle(s * 0.5, s * 0.5, s * 0.26), circle(s * 0.5, s * 0.5, s * 0.14)),
        "Builder": union(convex([(s * 0.5, s * 0.2), (s * 0.78, s * 0.46), (s * 0.22, s * 0.46)]),
                         rounded_rect(s * 0.3, s * 0.44, s * 0.7, s * 0.76, s * 0.03)),
        "Pin": union(cut(circle(s * 0.5, s * 0.3, s * 0.12), circle(s * 0.5, s * 0.3, s * 0.06)),
                     rounded_rect(s * 0.46, s * 0.38, s * 0.54, s * 0.8, s * 0.03)),
        "Sand": cut(circle(s * 0.5, s * 0.78, s * 0.32), rounded_rect(0, s * 0.78, s, s, 0)),
        "Mud": union(circle(s * 0.38, s * 0.56, s * 0.16), circle(s * 0.6, s * 0.5, s * 0.18),
                     circle(s * 0.52, s * 0.68, s * 0.14)),
    }


# Kinds whose colour says what they are; the rest take their name's colour.
ANNOUNCER_COLORS = {"Fire": (0xFF, 0x6A, 0x1A), "Dungeon": (0xE8, 0xB0, 0x2E), "Sand": (0xE0, 0xB8, 0x6A),
                    "Mud": (0x8A, 0x5A, 0x32), "Gas": (0xD8, 0x3A, 0x3A)}


def announcers(size=128):
    """The level's one-time announcer of a kind or mechanic, and the builder's first visit: a badge in the
    name's colour with the kind's glyph."""
    for name, glyph in announcer_glyphs(size).items():
        badge = render(size, circle(size / 2, size / 2, size * 0.46), ANNOUNCER_COLORS.get(name, name_color(name)), border=5,
                       shade=highlight(size * 0.38, size * 0.32, size * 0.4))
        write_png(TEXTURES / "Announcers" / f"{name}.png", size, size,
                  over(badge, render(size, glyph, (0xFA, 0xFA, 0xF5), border=4)))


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


GOLD = (0xF5, 0xC5, 0x42)
GOLD_DARK = (0xD9, 0x9A, 0x1E)
WHITE = (0xFF, 0xFF, 0xFF)


def star_points(cx, cy, outer, inner, n=5):
    """The corners of an n-point star, its first point straight up."""
    pts = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        a = -math.pi / 2 + i * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def coin(size):
    """A gold coin: a dark-gold rim around a lighter face with a raised star."""
    c = size / 2
    rim = render(size, circle(c, c, size * 0.45), GOLD_DARK, shade=highlight(size * 0.35, size * 0.3, size * 0.5))
    face = render(size, circle(c, c, size * 0.32), GOLD, outline=GOLD_DARK, border=size * 0.03,
                  shade=highlight(size * 0.4, size * 0.38, size * 0.3))
    mark = render(size, polygon(star_points(c, c * 1.02, size * 0.2, size * 0.085)), GOLD_DARK, border=0)
    return over(over(rim, face), mark)


def star(size):
    c = size / 2
    return render(size, polygon(star_points(c, c * 1.06, size * 0.47, size * 0.2)), (0xFF, 0xD2, 0x3A),
                  shade=highlight(size * 0.42, size * 0.4, size * 0.3), border=size * 0.05)


def key(size):
    """A key lying across: a ring bow on the left, a shaft with two teeth to the right."""
    bow = cut(circle(size * 0.28, size * 0.5, size * 0.2), circle(size * 0.28, size * 0.5, size * 0.08))
    shaft = rounded_rect(size * 0.4, size * 0.44, size * 0.94, size * 0.56, size * 0.03)
    tooth1 = rounded_rect(size * 0.72, size * 0.5, size * 0.8, size * 0.72, size * 0.02)
    tooth2 = rounded_rect(size * 0.84, size * 0.5, size * 0.92, size * 0.66, size * 0.02)
    return render(size, union(bow, shaft, tooth1, tooth2), GOLD, shade=highlight(size * 0.25, size * 0.4, size * 0.3),
                  border=size * 0.04)


def chest(size):
    """A wooden chest: a box, a rounded lid, a gold band and a lock."""
    wood = (0xA8, 0x62, 0x2E)
    box = rounded_rect(size * 0.08, size * 0.45, size * 0.92, size * 0.9, size * 0.05)
    lid = rounded_rect(size * 0.08, size * 0.16, size * 0.92, size * 0.5, size * 0.14)
    body = render(size, union(box, lid), wood, shade=highlight(size * 0.35, size * 0.3, size * 0.5), border=size * 0.04)
    band = render(size, rounded_rect(size * 0.08, size * 0.44, size * 0.92, size * 0.53, 1), GOLD_DARK,
                  border=size * 0.025)
    lock = render(size, rounded_rect(size * 0.41, size * 0.4, size * 0.59, size * 0.64, size * 0.04), GOLD,
                  border=size * 0.03)
    return over(over(body, band), lock)


def house(size):
    """The home button: a roof over a body with a door cut out."""
    roof = polygon([(size * 0.5, size * 0.1), (size * 0.94, size * 0.5), (size * 0.06, size * 0.5)])
    body = rounded_rect(size * 0.2, size * 0.42, size * 0.8, size * 0.9, size * 0.04)
    door = rounded_rect(size * 0.42, size * 0.62, size * 0.58, size * 0.95, size * 0.03)
    return render(size, cut(union(roof, body), door), WHITE, border=size * 0.05)


def circular_arrow(size):
    """The restart button: three quarters of a ring ending in an arrow head."""
    c, r, w = size / 2, size * 0.3, size * 0.075
    ring = lambda x, y: abs(math.hypot(x - c, y - c) - r) - w

    def arc(x, y):
        # Leaves out the quarter up and right of the centre, where the head sits.
        d = ring(x, y)
        if x > c and y < c:
            return max(d, min(x - c, c - y))
        return d

    tip_y = c - r
    head = polygon([(c - size * 0.04, tip_y - size * 0.2), (c + size * 0.2, tip_y), (c - size * 0.04, tip_y + size * 0.2)])
    return render(size, union(arc, head), WHITE, border=size * 0.05)


def gear(size, teeth=8):
    """The settings button: a toothed wheel with a hole."""
    c = size / 2
    wheel = circle(c, c, size * 0.32)
    tooth = rounded_rect(c - size * 0.08, size * 0.04, c + size * 0.08, c, size * 0.03)
    parts = [wheel] + [rotated(tooth, c, c, i * 2 * math.pi / teeth) for i in range(teeth)]
    return render(size, cut(union(*parts), circle(c, c, size * 0.13)), WHITE, border=size * 0.05)


def badge(size, fill, symbol):
    """A round badge with a white symbol on it."""
    c = size / 2
    disc = render(size, circle(c, c, size * 0.46), fill, shade=highlight(size * 0.38, size * 0.32, size * 0.4),
                  border=size * 0.04)
    return over(disc, render(size, symbol, WHITE, border=size * 0.03))


def skip_symbol(size):
    """Fast forward: two triangles pointing right and a bar."""
    a = polygon([(size * 0.22, size * 0.3), (size * 0.46, size * 0.5), (size * 0.22, size * 0.7)])
    b = polygon([(size * 0.46, size * 0.3), (size * 0.7, size * 0.5), (size * 0.46, size * 0.7)])
    bar = rounded_rect(size * 0.7, size * 0.3, size * 0.78, size * 0.7, 1)
    return union(a, b, bar)


def no_ads_symbol(size):
    """A screen with a play triangle, struck through."""
    c = size / 2
    screen = cut(rounded_rect(size * 0.24, size * 0.32, size * 0.76, size * 0.68, size * 0.05),
                 polygon([(size * 0.44, size * 0.4), (size * 0.58, size * 0.5), (size * 0.44, size * 0.6)]))
    slash = rotated(rounded_rect(c - size * 0.04, size * 0.14, c + size * 0.04, size * 0.86, size * 0.03), c, c,
                    -math.pi / 4)
    return union(screen, slash)


def reward_icons():
    """The currency, reward and HUD icons, drawn large so buttons and counters stay sharp."""
    size = 96
    common, chests = TEXTURES / "Common", TEXTURES / "Meta" / "Chests"
    pictures = {
        common / "icon_coin.png": coin(size),
        chests / "icon_coin.png": coin(size),
        common / "icon_star.png": star(size),
        common / "icon_key.png": key(size),
        chests / "icon_key.png": key(size),
        common / "icon_chest.png": chest(size),
        common / "icon_home.png": house(size),
        common / "icon_restart.png": circular_arrow(size),
        common / "icon_settings.png": gear(size),
        common / "badge_skip.png": badge(size, (0x2E, 0xA0, 0x4A), skip_symbol(size)),
        common / "badge_noads.png": badge(size, (0xD6, 0x3A, 0x3A), no_ads_symbol(size)),
    }
    for path, rows in pictures.items():
        write_png(path, size, size, rows)


def main():
    size = 64
    for name, color in LIQUIDS.items():
        rows = render(size, droplet(size), color, shade=highlight(size * 0.42, size * 0.55, size * 0.22))
        write_png(TEXTURES / "VFX" / "LiquidIcons" / f"icon_{name}.png", size, size, rows)
    tickets = render(size, ticket(size), (0xFF, 0x9A, 0x3C), shade=highlight(size * 0.35, size * 0.4, size * 0.3))
    write_png(TEXTURES / "Common" / "Common_Tickets.png", size, size, tickets)
    write_png(TEXTURES / "Common" / "Common_Tickets_Shadowed.png", size, size, with_shadow(size, tickets))
    shop_icons()
    reward_icons()
    big = 128
    write_png(TEXTURES / "Tutorial" / "finger.png", big, big,
              render(big, pointing_hand(big), (0xFF, 0xFF, 0xFF), border=4))
    announcers(big)


if __name__ == "__main__":
    main()
