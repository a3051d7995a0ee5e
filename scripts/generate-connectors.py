#!/usr/bin/env python3
"""Writes the hose-connector skins: a movable and a static template per ConnectorType (a coloured collar
with the connector tweener the hoses drive) and content/Data/Connectors/Data_Connectors.json over them.
The colour of each skin is the one its shop icon shows (scripts/generate-icons.py). Run it again after
adding a connector skin."""
import json

from contentgen import CONTENT, enum_names, hex_color, name_color, write_json

OUT = CONTENT / "Blueprints" / "Connectors"
BLOCK = {"asset": "Blueprints/Builder/Meshes/Block"}


def skin(name, kind, material, scale):
    return {"name": f"Connector_{kind}_{name}", "transform": {"position": [0, 0, -0.15], "scale": scale},
            "components": [{"type": "engine.render.MeshFilter", "fields": {"mesh": BLOCK}},
                           {"type": "engine.render.MeshRenderer", "fields": {"materials": [{"asset": material}]}},
                           {"type": "Sprocklet.Pipes.HoseConnectorTweener"}]}


def main():
    movable, static = [], []
    for name in enum_names("ConnectorType"):
        material = f"Blueprints/Connectors/Materials/{name}"
        write_json(CONTENT / f"{material}.json",
                   {"type": "engine.render.Material", "fields": {"shader": "Unlit/Color",
                                                                 "colors": {"_Color": hex_color(name_color(name))}}})
        # The free end's collar is the larger one: it is what the player drags.
        write_json(OUT / f"Connector_Movable_{name}.json", skin(name, "Movable", material, [0.7, 0.7, 0.3]))
        write_json(OUT / f"Connector_Static_{name}.json", skin(name, "Static", material, [0.55, 0.55, 0.3]))
        movable.append([name, {"asset": f"Blueprints/Connectors/Connector_Movable_{name}"}])
        static.append([name, {"asset": f"Blueprints/Connectors/Connector_Static_{name}"}])
    path = CONTENT / "Data/Connectors/Data_Connectors.json"
    data = json.loads(path.read_text(encoding="utf-8"))
    data["fields"]["_connectorsMovable"] = movable
    data["fields"]["_connectorsStatic"] = static
    write_json(path, data)


if __name__ == "__main__":
    main()
