#!/usr/bin/env python3
"""Writes the room themes: content/Data/Themes/Data_Themes.json (one ThemeInfo per theme, the unlock
order the current theme is picked from, and each theme's icon), the themes' materials and textures, and
the icons (a swatch of the theme's wall and floor). Run it again after changing a theme."""
from contentgen import CONTENT, write_json
from pngshapes import highlight, render, rounded_rect, write_pattern, write_png

DATA = CONTENT / "Data" / "Themes"

# In unlock order. Colours: walls, bricks, floor, fixtures (bath and special room), connectors, hose
# (main, second, outline, shadow), pipe shadow, sand walls, the liquid camera's background.
THEMES = [
    ("First", dict(back="#CFE3EAFF", bricks="#B7CCD6FF", floor="#8FA3ADFF", bath="#FFFFFFFF",
                   connectors="#E0A030FF", hose=("#3C8DDCFF", "#2F6FB0FF", "#1C3F66FF", "#00000040"),
                   shadow="#2A3A4480", sand="#C8A468FF", liquid_back="#CFE3EAFF")),
    ("Second", dict(back="#F2D7B6FF", bricks="#E0BE96FF", floor="#A6785AFF", bath="#FFF6E8FF",
                    connectors="#C05A3AFF", hose=("#4CAF50FF", "#3B8A3EFF", "#1E4A20FF", "#00000040"),
                    shadow="#4A302080", sand="#D8B070FF", liquid_back="#F2D7B6FF")),
    ("Third", dict(back="#C9E6C3FF", bricks="#AED2A6FF", floor="#6F8F68FF", bath="#F4FFF2FF",
                   connectors="#8A5AC0FF", hose=("#E0564CFF", "#B8443CFF", "#5E2320FF", "#00000040"),
                   shadow="#2E443080", sand="#B89A5CFF", liquid_back="#C9E6C3FF")),
    ("Fourth", dict(back="#E3C8E8FF", bricks="#CFAED6FF", floor="#7E6488FF", bath="#FFF4FFFF",
                    connectors="#3AA0A0FF", hose=("#F2B632FF", "#C8922AFF", "#6A4C14FF", "#00000040"),
                    shadow="#3A2A4080", sand="#C2A06AFF", liquid_back="#E3C8E8FF")),
]


def rgb(hex_color):
    return tuple(int(hex_color[i:i + 2], 16) for i in (1, 3, 5))


def material(path, color, texture=None):
    fields = {"shader": "Unlit/Transparent" if texture else "Unlit/Color", "colors": {"_Color": color}}
    if texture:
        fields["textures"] = {"_MainTex": {"asset": texture}}
    write_json(CONTENT / f"{path}.json", {"type": "engine.render.Material", "fields": fields})
    return {"asset": path}


def tiles(path, color):
    """A tiled fixture texture: square tiles with light grout."""
    base = rgb(color)
    grout = tuple(min(255, c + 30) for c in base)
    write_pattern(CONTENT / f"{path}.png", 16,
                  lambda x, y: (grout if x % 8 == 0 or y % 8 == 0 else base) + (255,))
    return {"asset": path}


def main():
    infos, images = [], []
    for name, t in THEMES:
        mats = f"Data/Themes/Materials/{name}"
        textures = f"Textures/Themes/{name}"
        info = {
            "backMaterial": material(f"{mats}_Back", t["back"]),
            "bricksMaterial": material(f"{mats}_Bricks", t["bricks"]),
            "bathroomMaterial": material(f"{mats}_Bathroom", t["bath"]),
            "bathroomTexture": tiles(f"{textures}_Bathroom", t["back"]),
            "specialTexture": tiles(f"{textures}_Special", t["bricks"]),
            "hoseColor": t["hose"][0],
            "hoseSecondColor": t["hose"][1],
            "hoseOutlineColor": t["hose"][2],
            "hoseShadowColor": t["hose"][3],
            # The hose couplings' texture is written by scripts/generate-connectors.py.
            "connectorsMaterial": material(f"{mats}_Connectors", t["connectors"], "Textures/Connectors/coupling"),
            "floorMaterial": material(f"{mats}_Floor", t["floor"]),
            "pipeShadowColor": t["shadow"],
            "metaFloorMaterial": material(f"{mats}_MetaFloor", t["floor"]),
            "metaBackMaterial": material(f"{mats}_MetaBack", t["back"]),
            "sandLevelWallColor": t["sand"],
            "liquidBackColor": t["liquid_back"],
        }
        write_json(DATA / f"Theme_{name}.json", {"type": "Vexo.Services.ThemeInfo", "fields": info})
        infos.append([name, {"asset": f"Data/Themes/Theme_{name}"}])
        # The icon: the wall colour with a band of floor.
        size, wall, floor = 64, rgb(t["back"]), rgb(t["floor"])
        icon = render(size, rounded_rect(4, 4, size - 4, size - 4, 10), wall,
                      shade=highlight(size * 0.3, size * 0.3, size * 0.5))
        for y in range(int(size * 0.68), size - 7):
            for x in range(7, size - 7):
                if icon[y][x][3] == 255:
                    icon[y][x] = floor + (255,)
        write_png(CONTENT / f"Textures/Themes/Theme_{name}.png", size, size, icon)
        images.append([name, f"Textures/Themes/Theme_{name}"])
    write_json(DATA / "Data_Themes.json", {"type": "Vexo.Services.ThemesData", "fields": {
        "_themeInfos": infos, "themesUnlockOrder": [name for name, _ in THEMES], "themeImages": images}})


if __name__ == "__main__":
    main()
