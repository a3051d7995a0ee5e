#!/usr/bin/env python3
"""Writes the game's particle effect templates under content/Blueprints/VFX, and the liquids' colours of
the pipes and droplets data.

Names follow the lookups of the visual-effects asset service (services/Assets/VFXAssetService.cpp):
spouts "InGame/VFX_<Pipe|Hose|Shower>_<liquid>", final effects "InGame/VFX_Final_<...>", connect effects
"InGame/ConnectEffects/VFX_PipeConnect_<...>", liquid icons "InGame/LiquidIcons/Icon_<liquid>", the droplet
container "InGame/VFX_Liquid_Container", the effects named by kind under "InGame/Other/VFX_<name>" and the
menu's item spawn "Lobby/VFX_Lobby_Item_Spawn".
The liquid icons use the sprites of scripts/generate-icons.py. Run it again after adding an effect."""
import json

from contentgen import CONTENT, write_json

VFX = CONTENT / "Blueprints" / "VFX" / "InGame"

# The liquid colours of the segment materials (content/Blueprints/Levels/Materials).
LIQUIDS = {
    "Water": "#3FA9F5FF",
    "Acid": "#7CDB3AFF",
    "Fire": "#FF6A1AFF",
    "Foam": "#F4F4F4FF",
    "Petrol": "#6B4A2BFF",
    "Waste": "#7A6A2EFF",
    "Money": "#F5C542FF",
}
BUBBLES = "#BFE8FFFF"


def constant(value):
    return {"mode": "Constant", "constantMax": value}


def between(low, high):
    return {"mode": "TwoConstants", "constantMin": low, "constantMax": high}


def fade_out(color):
    return {
        "enabled": True,
        "color": {
            "mode": "Gradient",
            "gradientMax": {
                "colorKeys": [{"color": color, "time": 0}],
                "alphaKeys": [{"alpha": 1, "time": 0}, {"alpha": 1, "time": 0.6}, {"alpha": 0, "time": 1}],
            },
        },
    }


# Cones emit along their forward axis: turned down (90 about x) for spouts, up (-90) for rising effects.
def particles(color, *, loop, rate=0.0, burst=0, lifetime=(0.5, 0.9), speed=(1.0, 2.0), size=(0.15, 0.3),
              gravity=0.0, shape="Cone", angle=15.0, radius=0.1, duration=1.0, max_particles=80,
              second_color=None, play_on_awake=True, space="World", rotation=(90, 0, 0), stop_action="None"):
    main = {
        "duration": duration,
        "loop": loop,
        "startLifetime": between(*lifetime),
        "startSpeed": between(*speed),
        "startSize": between(*size),
        "startColor": {"mode": "TwoColors", "colorMin": color, "colorMax": second_color or color}
        if second_color else {"mode": "Color", "colorMax": color},
        "gravityModifier": constant(gravity),
        "simulationSpace": space,
        "playOnAwake": play_on_awake,
        "maxParticles": max_particles,
        "stopAction": stop_action,
    }
    emission = {"rateOverTime": constant(rate)}
    if burst:
        emission["bursts"] = [{"time": 0, "count": constant(burst), "cycleCount": 1, "repeatInterval": 0.1}]
    return {
        "type": "engine.render.ParticleSystem",
        "fields": {
            "main": main,
            "emission": emission,
            "shape": {"shapeType": shape, "angle": angle, "radius": radius, "rotation": list(rotation)},
            "colorOverLifetime": fade_out(color),
            "sizeOverLifetime": {"enabled": True},
        },
    }


def effect(name, *components, children=None):
    template = {"name": name, "components": list(components)}
    if children:
        template["children"] = children
    return template


def spout(kind, liquid, color):
    if kind == "Shower":  # a wide spray falling from the head
        system = particles(color, loop=True, rate=60, lifetime=(0.6, 0.9), speed=(1.5, 2.5), size=(0.1, 0.2),
                           gravity=1.0, angle=35, radius=0.3, max_particles=120)
    elif kind == "Hose":  # a narrow jet out of the hose's end
        system = particles(color, loop=True, rate=45, lifetime=(0.5, 0.8), speed=(3.0, 4.0), size=(0.2, 0.3),
                           gravity=1.5, angle=6, radius=0.1, max_particles=100)
    else:  # a pipe's open end pours downwards
        system = particles(color, loop=True, rate=40, lifetime=(0.6, 1.0), speed=(1.0, 1.5), size=(0.25, 0.35),
                           gravity=1.2, angle=8, radius=0.15, max_particles=100)
    return effect(f"VFX_{kind}_{liquid}", system)


# A one-shot effect removes itself once its particles are gone, unless the code that plays it keeps it
# (to play it again) or destroys it on its own timer.
def burst(name, color, *, count=24, lifetime=(0.4, 0.8), speed=(2.0, 4.0), size=(0.2, 0.4), gravity=0.5,
          second_color=None, kept=False):
    return effect(name, particles(color, loop=False, burst=count, lifetime=lifetime, speed=speed, size=size,
                                  gravity=gravity, shape="Sphere", radius=0.2, duration=0.5,
                                  second_color=second_color, max_particles=count,
                                  stop_action="None" if kept else "Destroy"))


def looping(name, color, *, rate=20, speed=(0.5, 1.2), size=(0.2, 0.45), gravity=-0.3, radius=0.6, angle=20,
            second_color=None):
    return effect(name, particles(color, loop=True, rate=rate, lifetime=(0.8, 1.4), speed=speed, size=size,
                                  gravity=gravity, shape="Cone", angle=angle, radius=radius,
                                  second_color=second_color, rotation=(-90, 0, 0)))


def liquid_icon(liquid):
    return effect(f"Icon_{liquid}", {
        "type": "engine.render.SpriteRenderer",
        "fields": {"sprite": {"asset": f"Textures/VFX/LiquidIcons/icon_{liquid.lower()}"}},
    })


FLAME, SMOKE, SPARK = "#FF7A1AFF", "#6E6E6EC0", "#9FE7FFFF"
# Effects the game names by kind (valves, pins, hoses, pets and the level kinds' finishes).
OTHER = {
    "Valve_Connection": lambda n: burst(n, "#FFFFFFFF", count=12, lifetime=(0.25, 0.45), speed=(1.5, 2.5),
                                        size=(0.1, 0.2), gravity=0, kept=True),
    "ConnectorStar": lambda n: burst(n, "#FFF27AFF", count=10, lifetime=(0.4, 0.7), speed=(0.8, 1.6),
                                     size=(0.15, 0.3), gravity=0, kept=True),
    "Connector_Preview_Connection": lambda n: burst(n, "#9FFFB0FF", count=8, lifetime=(0.3, 0.5),
                                                    speed=(0.8, 1.4), size=(0.1, 0.2), gravity=0, kept=True),
    "Pin_Release": lambda n: burst(n, "#FFE9A0FF", count=14, lifetime=(0.3, 0.5), speed=(2.0, 3.0),
                                   size=(0.1, 0.2), gravity=0.5),
    "Pin_Stack": lambda n: burst(n, "#D0D0D0FF", count=8, lifetime=(0.2, 0.4), speed=(1.0, 2.0),
                                 size=(0.1, 0.15), gravity=0.5),
    "SkinChange_00": lambda n: burst(n, "#FFFFFFFF", count=30, lifetime=(0.5, 0.9), speed=(1.5, 3.0),
                                     size=(0.2, 0.4), gravity=-0.2, second_color="#FFD23FFF"),
    "Finish_Water_BBQ": lambda n: looping(n, "#BFE8FFFF", gravity=-0.5),
    "Finish_Acid_BBQ": lambda n: looping(n, LIQUIDS["Acid"], gravity=-0.5),
    "Finish_Flame_BBQ": lambda n: looping(n, FLAME, rate=35, gravity=-0.8, second_color="#FFD23FFF"),
    "Finish_Foam_BBQ": lambda n: looping(n, LIQUIDS["Foam"], gravity=-0.2),
    "Finish_Waste_BBQ": lambda n: looping(n, LIQUIDS["Waste"], gravity=-0.3),
    "Finish_Smoke_Kitchen": lambda n: looping(n, SMOKE, rate=15, size=(0.4, 0.8), gravity=-0.4),
    "Finish_Flame_Kitchen": lambda n: looping(n, FLAME, rate=35, gravity=-0.8, second_color="#FFD23FFF"),
    "Finish_Gasoline_Car": lambda n: looping(n, LIQUIDS["Petrol"], rate=25, gravity=0.8, radius=0.4),
    "Finish_Gasoline_Car_Cadillac": lambda n: looping(n, LIQUIDS["Petrol"], rate=25, gravity=0.8, radius=0.6),
    "Finish_Flame_Car": lambda n: looping(n, FLAME, rate=40, gravity=-0.8, radius=0.8, second_color="#FFD23FFF"),
    "Finish_Flame_Car_Cadillac": lambda n: looping(n, FLAME, rate=45, gravity=-0.8, radius=1.0,
                                                   second_color="#FFD23FFF"),
    "Lightning_Tesla": lambda n: looping(n, SPARK, rate=40, speed=(2.0, 4.0), size=(0.08, 0.16), gravity=0,
                                         angle=80, radius=0.3),
    "Finish_Flame_TeslaConverter": lambda n: burst(n, FLAME, count=40, lifetime=(0.6, 1.0), speed=(2.0, 4.0),
                                                   size=(0.3, 0.6), gravity=-0.3, second_color="#FFD23FFF"),
}


def shade(color, k):
    """The colour moved towards black (k < 0) or white (k > 0)."""
    rgb = [int(color[i:i + 2], 16) for i in (1, 3, 5)]
    target = 255 if k > 0 else 0
    return "#" + "".join(f"{int(c + (target - c) * abs(k)):02X}" for c in rgb) + color[7:]


def liquid_data():
    """The liquids' colours in the pipes and droplets data (content/Data/Pipes), keeping their other
    authored fields: a pipe's core and border, the converter's effect, the droplets' base and light
    colours (sandier on sand levels) and each liquid's icon."""
    pipes_path = CONTENT / "Data/Pipes/Data_Pipes.json"
    pipes = json.loads(pipes_path.read_text(encoding="utf-8"))
    fields = pipes["fields"]
    fields["liquidPipeColor"] = [[liquid, {"borderColor": shade(color, -0.45), "coreColor": color}]
                                 for liquid, color in LIQUIDS.items()]
    fields["converterLiquidEffectColor"] = [[liquid, shade(color, 0.3)] for liquid, color in LIQUIDS.items()]
    fields["keyPipeLiquidEffectColor"] = "#FFE066FF"
    fields["liquidsImages"] = [[liquid, {"asset": f"Textures/VFX/LiquidIcons/icon_{liquid.lower()}"}]
                               for liquid in LIQUIDS]
    write_json(pipes_path, pipes)
    liquids_path = CONTENT / "Data/Pipes/Data_Liquids.json"
    liquids = json.loads(liquids_path.read_text(encoding="utf-8"))
    drops = liquids["fields"]
    drops["liquidColors"] = [[liquid, {"baseColors": [color, shade(color, -0.15)], "lightColor": shade(color, 0.5),
                                       "colorVariance": 0.05}] for liquid, color in LIQUIDS.items()]
    drops["sandLiquidColors"] = [[liquid, {"baseColors": [shade(color, -0.25)], "lightColor": shade(color, 0.2),
                                           "colorVariance": 0.08}] for liquid, color in LIQUIDS.items()]
    write_json(liquids_path, liquids)


def main():
    for liquid, color in LIQUIDS.items():
        for kind in ("Pipe", "Hose", "Shower"):
            if kind == "Pipe" and liquid == "Money":
                continue  # written by hand: its coins collide, so that they fill the dungeon's carts
            write_json(VFX / f"VFX_{kind}_{liquid}.json", spout(kind, liquid, color))
        write_json(VFX / f"VFX_Final_{liquid}.json", looping(f"VFX_Final_{liquid}", color))
        write_json(VFX / "ConnectEffects" / f"VFX_PipeConnect_{liquid}.json",
              burst(f"VFX_PipeConnect_{liquid}", color, count=16, kept=True))
        write_json(VFX / "LiquidIcons" / f"Icon_{liquid}.json", liquid_icon(liquid))
    # Liquid None: bubbles around the waiting character, and an empty connect puff.
    write_json(VFX / "VFX_Final_Bubbles.json", looping("VFX_Final_Bubbles", BUBBLES, rate=8, speed=(0.3, 0.6),
                                                  size=(0.15, 0.35), gravity=-0.2, radius=0.8))
    write_json(VFX / "ConnectEffects" / "VFX_PipeConnect_Empty.json",
          burst("VFX_PipeConnect_Empty", "#E0E0E0FF", count=10, speed=(1.0, 2.0), kept=True))
    # Droplets of a segment gather under this object.
    write_json(VFX / "VFX_Liquid_Container.json", effect("VFX_Liquid_Container"))
    for name, make in OTHER.items():
        write_json(VFX / "Other" / f"VFX_{name}.json", make(f"VFX_{name}"))
    liquid_data()
    # The menu's generic item spawn puff.
    write_json(VFX.parent / "Lobby" / "VFX_Lobby_Item_Spawn.json",
          burst("VFX_Lobby_Item_Spawn", "#FFFFFFFF", count=20, second_color="#FFD23FFF"))


if __name__ == "__main__":
    main()
