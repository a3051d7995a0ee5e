#!/usr/bin/env python3
"""Writes the hose-connector skins: a movable and a static template per ConnectorType (a round coupling
in the skin's colour, with the connector tweener the hoses drive), the coupling texture they and the themes'
connector materials draw (content/Textures/Connectors/coupling.png) and
content/Data/Connectors/Data_Connectors.json over them. The colour of each skin is the one its shop icon
shows (scripts/generate-icons.py). Run it again after adding a connector skin."""
import json
import math

from contentgen import CONTENT, enum_names, hex_color, name_color, write_json
from pngshapes import circle, cut, over, render, write_png

OUT = CONTENT / "Blueprints" / "Connectors"
QUAD = {"asset": "Blueprints/Levels/Meshes/Quad"}
COUPLING = "Textures/Connectors/coupling"
DARK = (0x26, 0x2E, 0x38)


def write_coupling():
    """A coupling seen end on: a ring (white, the material colours it) round the dark bore the hose or
    the socket's pipe runs into, a glint on its upper side."""
    size, c = 64, 32
    glint = lambda x, y: 0.55 * max(0.0, 1 - math.hypot(x - 22, y - 20) / 16)
    ring = render(size, cut(circle(c, c, 30), circle(c, c, 13)), (0xE6, 0xE6, 0xE6), outline=DARK, border=3,
                  shade=glint)
    bore = render(size, circle(c, c, 14), (0x3A, 0x44, 0x50), outline=DARK, border=4)
    write_png(CONTENT / f"{COUPLING}.png", size, size, over(bore, ring))


def skin(name, kind, material, scale):
    return {"name": f"Connector_{kind}_{name}", "transform": {"position": [0, 0, -0.15], "scale": scale},
            "components": [{"type": "engine.render.MeshFilter", "fields": {"mesh": QUAD}},
                           {"type": "engine.render.MeshRenderer", "fields": {"materials": [{"asset": material}]}},
                           {"type": "Sprocklet.Pipes.HoseConnectorTweener"}]}


def main():
    write_coupling()
    movable, static = [], []
    for name in enum_names("ConnectorType"):
        material = f"Blueprints/Connectors/Materials/{name}"
        write_json(CONTENT / f"{material}.json",
                   {"type": "engine.render.Material",
                    "fields": {"shader": "Unlit/Transparent", "colors": {"_Color": hex_color(name_color(name))},
                               "textures": {"_MainTex": {"asset": COUPLING}}}})
        # The free end's collar is the larger one: it is what the player drags.
        write_json(OUT / f"Connector_Movable_{name}.json", skin(name, "Movable", material, [0.8, 0.8, 1]))
        write_json(OUT / f"Connector_Static_{name}.json", skin(name, "Static", material, [0.7, 0.7, 1]))
        movable.append([name, {"asset": f"Blueprints/Connectors/Connector_Movable_{name}"}])
        static.append([name, {"asset": f"Blueprints/Connectors/Connector_Static_{name}"}])
    path = CONTENT / "Data/Connectors/Data_Connectors.json"
    data = json.loads(path.read_text(encoding="utf-8"))
    data["fields"]["_connectorsMovable"] = movable
    data["fields"]["_connectorsStatic"] = static
    write_json(path, data)


if __name__ == "__main__":
    main()
