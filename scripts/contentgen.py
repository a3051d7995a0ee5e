"""Helpers shared by the content generators: the game's enumeration names, a colour per name, JSON."""
import colorsys
import hashlib
import json
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parent.parent
CONTENT = ROOT / "content"


def enum_names(enum, header="services/Skins/SkinTypes.h"):
    """The named values of `enum class <enum>` in a header of the game, but None."""
    text = (ROOT / header).read_text(encoding="utf-8")
    body = re.search(r"enum class " + enum + r" \{(.*?)\};", text, re.S).group(1)
    return [n for n in re.findall(r"(\w+)\s*=", body) if n != "None"]


def name_color(name):
    """A bright colour of its own per name, as (r, g, b)."""
    hue = hashlib.sha1(name.encode("utf-8")).digest()[0] / 255
    return tuple(int(c * 255) for c in colorsys.hsv_to_rgb(hue, 0.6, 0.95))


def hex_color(rgb, alpha=255):
    return "#{:02X}{:02X}{:02X}{:02X}".format(*rgb, alpha)


def write_json(path, value):
    path = pathlib.Path(path)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(value, indent=1) + "\n", encoding="utf-8")
