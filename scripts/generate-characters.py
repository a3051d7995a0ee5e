#!/usr/bin/env python3
"""Writes the segment characters: one template per plumber skin and per special-room character, the goo
blob, the pets with their data, their state data (what each state plays: voice lines by state), their body textures (normal and
burned) and the characters data asset content/Data/Characters/Data_Characters.json over them.

A character is built of blocks (the builder's block mesh): body, head and eyes, coloured by its material.
Plumber skins reuse the shop characters' materials (Blueprints/MetaCharacters/Materials). Characters
that can burn draw their body texture, swapped for the burned one by the level. Run it again after adding
a skin or a special-room character."""
import json

from contentgen import CONTENT, enum_names, hex_color, name_color, write_json
from pngshapes import write_pattern

OUT = CONTENT / "Blueprints" / "Characters"
BLOCK = {"asset": "Blueprints/Builder/Meshes/Block"}
# The block with texture coordinates, for the bodies that draw a texture.
TEXTURED_BLOCK = "Blueprints/Characters/Meshes/TexturedBlock"

# PlumberSkinType names (services/Skins/SkinTypes.h) -> the CharacterType of the model.
PLUMBER_SKINS = {
    "Plumber": "Plumber", "Mario": "Mario", "PlumberGirl": "Girl_Plumber", "Chemist": "Chemist",
    "Homeless": "Homeless", "Lumberjack": "Lumberjack", "Ninja": "Ninja", "Murrey": "Murrey",
    "SuperPlumber": "SuperPlumber", "Robber": "Robber", "Fireman": "Fireman", "Security": "Security",
    "Clown": "Clown", "Potter": "Potter", "Harley": "Harley", "Joker": "Joker", "Buzz": "Buzz", "Aqua": "Aqua",
    "Fallout": "Fallout", "Croft": "Croft", "Catgirl": "Catgirl",
}
FEMALE_SKINS = {"PlumberGirl", "Harley", "Croft", "Catgirl"}
# SpeciallRoomSkinType names (level/Characters/CharacterPlace.h) -> model type, body colour, state data.
SPECIAL = {
    "Brunette": ("Girl_Brunette", (0xE8, 0x6A, 0x9A), "Girl"),
    "Cheff": ("Cheff", (0xF4, 0xF4, 0xF0), "Chef"),
    "OldWoman": ("OldWoman", (0x9A, 0x7F, 0xC4), "OldWoman"),
    "Retro": ("Girl_Retro", (0xF2, 0xA0, 0x3C), "Refueling"),
    "Scientist": ("Scientist", (0xE0, 0xE8, 0xF0), "Scientist"),
    "Pig": ("Pig", (0xF5, 0xA8, 0xB8), "Pig"),
    "Farmer": ("Farmer", (0x5C, 0x8A, 0x3A), "Farmer"),
}
SKIN_TONE = (0xF2, 0xC9, 0xA0)

STATES = ["LevelStart", "Idle", "HosePickUp", "HoseInHands", "HoseConnected", "SuccessfulFinish", "AcidOnFinish",
          "FireOnFinish", "FireOnHead", "WaterOnHead", "AcidOnHead", "UnsuccessfullFinish", "Disgust",
          "StartLevelPet"]
# Voice lines by state: a key, or a list played at random. States not named stay silent.
VOICES = {
    "Plumber": {"SuccessfulFinish": ["plumber_happy01", "plumber_happy02"], "HoseConnected": "plumber_happy01",
                "AcidOnFinish": ["plumber_fear01", "plumber_fear02"], "FireOnFinish": "plumber_fire",
                "FireOnHead": "plumber_fire", "UnsuccessfullFinish": ["plumber_cry01", "plumber_cry02"],
                "Disgust": "hmm"},
    "PlumberGirl": {"SuccessfulFinish": ["female_happy_01", "female_happy_02", "female_happy_03"],
                    "AcidOnFinish": ["female_angry_01", "female_angry_02"], "FireOnFinish": "girl_fire",
                    "UnsuccessfullFinish": ["female_angry_01", "female_angry_03"], "Disgust": "hmm"},
    "Girl": {"SuccessfulFinish": ["girl_happy01", "girl_happy02", "girl_happy03"],
             "WaterOnHead": ["girl_in_shower01", "girl_in_shower02"], "FireOnHead": "girl_fire",
             "AcidOnFinish": ["girl_fear01", "girl_fear02", "girl_fear03"], "FireOnFinish": "girl_fire",
             "AcidOnHead": "transform_to_jelly", "UnsuccessfullFinish": ["girl_angry01", "girl_angry02",
                                                                         "girl_angry03"],
             "Disgust": "garbage_on_a_girl", "Idle": ["girl_cry01", "girl_cry02", "girl_cry03"]},
    "OldWoman": {"Idle": ["granny_idle_01", "granny_idle_02", "granny_idle_03"],
                 "SuccessfulFinish": ["granny_happy_win_01", "granny_happy_win_02"],
                 "FireOnFinish": "granny_in_fire_lose", "AcidOnFinish": "granny_scream",
                 "UnsuccessfullFinish": "female_cry_kitchen"},
    "Chef": {"Idle": ["BBQ_idle_01", "BBQ_idle_02", "BBQ_idle_03"], "SuccessfulFinish": ["BBQ_smell_win",
                                                                                          "BBQ_happy_win"],
             "UnsuccessfullFinish": ["BBQ_angry_lose", "male_BBQ_sad"], "AcidOnFinish": "female_BBQ_anger",
             "FireOnFinish": "BBQ_angry_lose"},
    "Refueling": {"Idle": "female_mumble_gas_station", "SuccessfulFinish": ["win_client_female_1",
                                                                             "win_client_female_2",
                                                                             "win_client_female_3"],
                  "FireOnFinish": "girl_auto_refueling_explosion", "UnsuccessfullFinish": "female_angry_02"},
    "Scientist": {"SuccessfulFinish": ["male_joy_rocknroll", "win_client_male_1"],
                  "FireOnFinish": "male_scientist_scared", "UnsuccessfullFinish": "male_afro_scientist_anger"},
    "Pig": {"SuccessfulFinish": "win_piggy"},
    "Farmer": {"SuccessfulFinish": ["win_client_male_2", "win_client_male_3"],
               "UnsuccessfullFinish": ["male_farmer_cry", "male_farmer_anger"]},
    "Security": {"Idle": ["security_idle_01", "security_idle_02", "security_idle_03"],
                 "UnsuccessfullFinish": "security_alarm_lose", "SuccessfulFinish": "plumber_happy01"},
    "Robber": {"LevelStart": ["robber_start_level_01", "robber_start_level_02"],
               "SuccessfulFinish": "coins_money_spread_on", "UnsuccessfullFinish": "male_anger_in_shower"},
}


def state_data(voices):
    entries = []
    for state in STATES:
        entry = {}
        line = voices.get(state)
        if isinstance(line, list):
            entry = {"isRandomSounds": True, "stateSounds": line}
        elif line:
            entry = {"stateSound": line}
        entries.append([state, entry])
    return {"type": "Sprocklet.Characters.CharacterAnimationData", "fields": {"stateDatas": entries}}


def body_textures(name):
    """Light stripes for the normal body (tinted by the material's colour), soot with embers for the
    burned one."""
    base = f"Textures/Characters/{name}"
    write_pattern(CONTENT / f"{base}_normal.png", 16,
                  lambda x, y: (255, 255, 255, 255) if (y // 4) % 2 == 0 else (0xDD, 0xDD, 0xDD, 255))
    write_pattern(CONTENT / f"{base}_burned.png", 16,
                  lambda x, y: (0xC0, 0x50, 0x10, 255) if (x * 7 + y * 3) % 11 == 0 else (0x2A, 0x24, 0x22, 255))
    return f"{base}_normal", f"{base}_burned"


def material(color_hex, texture=None):
    fields = {"shader": "Unlit/Transparent" if texture else "Unlit/Color", "colors": {"_Color": color_hex}}
    if texture:
        fields["textures"] = {"_MainTex": {"asset": texture}}
    return {"type": "engine.render.Material", "fields": fields}


def textured_block():
    """The builder's block (its front and top faces) with each face's texture spread over it."""
    block_mesh = json.loads((CONTENT / f"{BLOCK['asset']}.json").read_text(encoding="utf-8"))
    fields = block_mesh["fields"]
    fields["uv"] = [[0, 0], [1, 0], [1, 1], [0, 1], [0, 0], [1, 0], [1, 1], [0, 1]]
    write_json(CONTENT / f"{TEXTURED_BLOCK}.json", block_mesh)


def block(name, position, scale, mat, block_id=None, textured=False):
    mesh = {"asset": TEXTURED_BLOCK} if textured else BLOCK
    node = {"name": name, "transform": {"position": position, "scale": scale},
            "components": [{"type": "engine.render.MeshFilter", "fields": {"mesh": mesh}},
                           {"type": "engine.render.MeshRenderer", "fields": {"materials": [{"asset": mat}]}}]}
    if block_id:
        node["id"] = block_id
    return node


def character(name, model, body_material, data_path, textures=None, female=False, short=False):
    h = 0.6 if short else 1.0  # a pig stands low
    body = block("Body", [0, 1.0 * h, 0], [1.1 if not female else 0.9, 2.0 * h, 0.6], body_material,
                 textured=textures is not None)
    eyes = "Blueprints/Characters/Materials/Eyes"
    head = {"name": "Head", "id": "head", "transform": {"position": [0, 2.4 * h, 0]}, "children": [
        block("Face", [0, 0, 0], [0.9, 0.9, 0.9], "Blueprints/Characters/Materials/Skin" if not short
              else body_material),
        # The head is turned to face the camera: its forward (+z) points at the viewer.
        block("EyeLeft", [-0.2, 0.1, 0.46], [0.14, 0.18, 0.02], eyes),
        block("EyeRight", [0.2, 0.1, 0.46], [0.14, 0.18, 0.02], eyes),
    ]}
    if female:
        head["children"].append(block("Hair", [0, 0.42, 0.05], [1.0, 0.26, 1.0], body_material,
                                      textured=textures is not None))
    components = [
        {"type": "Sprocklet.Characters.CharacterAnimationController", "id": "animation", "fields": {}},
        {"type": "Sprocklet.Characters.Character", "fields": {
            "meshRoot": {"ref": "mesh"}, "characterAnimationController": {"ref": "animation"},
            "type": model, "headRoot": {"ref": "head"}, "statesAnimData": {"asset": data_path}}},
    ]
    if textures:
        components.append({"type": "Sprocklet.Characters.CharacterExtraAssets", "fields": {
            "normalTexture2D": {"asset": textures[0]}, "burnedTexture2D": {"asset": textures[1]}}})
    # The body comes first so the level finds its (shared) material as the character's first renderer.
    return {"name": name, "components": components,
            "children": [{"name": "Mesh", "id": "mesh", "children": [body, head]}]}


def pets():
    """A pet per PetType (a round body with ears, eyes and a sparkle trail) and the pets' data: places,
    scales, the flight and the bolt that reveals coins (content/Data/Pets/Data_Pets.json keeps its
    authored tuning)."""
    entries = []
    eyes = "Blueprints/Characters/Materials/Eyes"
    for name in enum_names("PetType"):
        mat = f"Blueprints/Pets/Materials/{name}"
        write_json(CONTENT / f"{mat}.json", material(hex_color(name_color(name))))
        trail = {"name": "Trail", "id": "trail", "components": [{"type": "engine.render.ParticleSystem", "fields": {
            "main": {"loop": True, "playOnAwake": False, "startLifetime": {"mode": "Constant", "constantMax": 0.5},
                     "startSpeed": {"mode": "Constant", "constantMax": 0.2},
                     "startSize": {"mode": "TwoConstants", "constantMin": 0.1, "constantMax": 0.2},
                     "startColor": {"mode": "Color", "colorMax": "#FFF6B0FF"}, "maxParticles": 40},
            "emission": {"rateOverTime": {"mode": "Constant", "constantMax": 25}},
            "shape": {"shapeType": "Sphere", "radius": 0.2}}}]}
        write_json(OUT.parent / "Pets" / f"Pet_{name}.json", {
            "name": f"Pet_{name}",
            "components": [{"type": "Pet", "fields": {"trailVFX": {"ref": "trail"}}}],
            "children": [block("Body", [0, 0, 0], [0.9, 0.8, 0.6], mat),
                         block("EarLeft", [-0.3, 0.5, 0], [0.25, 0.3, 0.2], mat),
                         block("EarRight", [0.3, 0.5, 0], [0.25, 0.3, 0.2], mat),
                         block("EyeLeft", [-0.18, 0.1, -0.31], [0.12, 0.14, 0.02], eyes),
                         block("EyeRight", [0.18, 0.1, -0.31], [0.12, 0.14, 0.02], eyes), trail]})
        entries.append([name, {"asset": f"Blueprints/Pets/Pet_{name}"}])
    bolt = CONTENT / "Blueprints/Pets/Pet_Bolt.json"
    write_json(bolt, {"name": "Pet_Bolt", "components": [{"type": "engine.render.ParticleSystem", "fields": {
        "main": {"loop": True, "startLifetime": {"mode": "Constant", "constantMax": 0.3},
                 "startSpeed": {"mode": "Constant", "constantMax": 0.1},
                 "startSize": {"mode": "TwoConstants", "constantMin": 0.2, "constantMax": 0.35},
                 "startColor": {"mode": "Color", "colorMax": "#9FE7FFFF"}, "maxParticles": 40},
        "emission": {"rateOverTime": {"mode": "Constant", "constantMax": 40}},
        "shape": {"shapeType": "Sphere", "radius": 0.1}}}]})
    path = CONTENT / "Data/Pets/Data_Pets.json"
    data = json.loads(path.read_text(encoding="utf-8"))
    fields = data["fields"]
    fields["_pets"] = entries
    fields["offsetsFromCharacter"] = [["Lobby", [1.6, 2.6, 0]], ["Level", [1.4, 2.4, 0]], ["Shop", [1.2, 2.0, 0]],
                                      ["PowerMeter", [1.2, 2.0, 0]]]
    fields["scaleInLocations"] = [["Lobby", 1.0], ["Level", 1.0], ["Shop", 0.8], ["PowerMeter", 0.8]]
    fields.setdefault("flightSpeed", 8)
    fields.setdefault("collectStartDelay", 0.5)
    fields.setdefault("collectZOffset", -2)
    fields["_shootVfx"] = {"asset": "Blueprints/Pets/Pet_Bolt"}
    write_json(path, data)


def main():
    materials = OUT / "Materials"
    textured_block()
    write_json(materials / "Eyes.json", material("#1E1E28FF"))
    write_json(materials / "Skin.json", material("#F2C9A0FF"))
    for role, voices in VOICES.items():
        write_json(OUT / "States" / f"States_{role}.json", state_data(voices))

    plumbers = []
    for skin, model in PLUMBER_SKINS.items():
        female = skin in FEMALE_SKINS
        states = "Security" if skin == "Security" else "Robber" if skin == "Robber" else \
            "PlumberGirl" if female else "Plumber"
        template = character(skin, model, f"Blueprints/MetaCharacters/Materials/{skin}",
                             f"Blueprints/Characters/States/States_{states}", female=female)
        write_json(OUT / "Plumbers" / f"{skin}.json", template)
        plumbers.append([skin, {"asset": f"Blueprints/Characters/Plumbers/{skin}"}])

    special = []
    for name, (model, color, states) in SPECIAL.items():
        textures = body_textures(name)
        write_json(materials / f"{name}.json", material("#{:02X}{:02X}{:02X}FF".format(*color), textures[0]))
        template = character(name, model, f"Blueprints/Characters/Materials/{name}",
                             f"Blueprints/Characters/States/States_{states}", textures=textures,
                             female=model.startswith("Girl") or name == "OldWoman", short=name == "Pig")
        write_json(OUT / "Special" / f"{name}.json", template)
        special.append([name, {"asset": f"Blueprints/Characters/Special/{name}"}])

    write_json(materials / "Goo.json", material("#7CDB3AC0"))
    write_json(OUT / "Goo.json", {"name": "Goo", "children": [
        block("Blob", [0, 1.2, -0.2], [1.6, 2.6, 1.0], "Blueprints/Characters/Materials/Goo")]})

    pets()
    write_json(CONTENT / "Data" / "Characters" / "Data_Characters.json", {
        "type": "Sprocklet.Data.CharactersData",
        "fields": {"_plumberCharacters": plumbers, "_specialRoomCharacters": special,
                   "goo": {"asset": "Blueprints/Characters/Goo"}},
    })


if __name__ == "__main__":
    main()
