#!/usr/bin/env python3
"""Writes a tiny clip and a sound config for every sound key the game plays, and the sound manager's
table over them (content/Blueprints/Sound/SoundManager.json).

Keys: the string constants of audio/Sounds/AudioKeys.h, the character voices of StateSoundKeys
(level/Characters/CharacterEnums.h, all but None), and the voice and digging literals of the code. Clips are short sine tones (music: a half-second
loop), 8 kHz mono 16-bit, so the whole set stays small. Run it again after adding a key."""
import hashlib
import json
import math
import pathlib
import re
import struct
import wave

ROOT = pathlib.Path(__file__).resolve().parent.parent
CONTENT = ROOT / "content"
RATE = 8000
# Room for the six music loops (always alive, paused when not selected) and the effects beside them.
MAX_SOUNDS = 32
# The three UI sounds keep their own authored configs and clips.
KEPT = {
    "ui_button_click": "Sounds/Configs/Sound_UiButtonClick",
    "ui_popup_show": "Sounds/Configs/Sound_UiPopupShow",
    "ui_popup_hide": "Sounds/Configs/Sound_UiPopupHide",
}


def audio_keys():
    text = (ROOT / "audio/Sounds/AudioKeys.h").read_text(encoding="utf-8")
    groups = {}
    for group, body in re.findall(r"struct (\w+) \{(.*?)\};", text, re.S):
        groups[group] = re.findall(r'static constexpr const char\* \w+ = "([^"]*)";', body)
    return groups


def voice_keys():
    text = (ROOT / "level/Characters/CharacterEnums.h").read_text(encoding="utf-8")
    body = re.search(r"enum class StateSoundKeys \{(.*?)\};", text, re.S).group(1)
    return [n for n in re.findall(r"(\w+)\s*=", body) if n != "None"]


# Keys written as literals in the game's code outside AudioKeys.h: the connect reactions of the pipes
# and valves and the sand's digging sounds.
NAMED = re.compile(r'"((?:fe)?male_voice_[A-Za-z0-9_]+|digging_[0-9]+)"')
GAME_FOLDERS = ("puzzle", "level", "screens", "meta", "builder", "ui", "audio")


def named_keys():
    found = set()
    for folder in GAME_FOLDERS:
        for path in sorted((ROOT / folder).rglob("*")):
            if path.suffix in (".h", ".cpp"):
                found.update(NAMED.findall(path.read_text(encoding="utf-8")))
    return sorted(found)


def file_name(key):
    """An ASCII file name; keys that needed changing get a short digest so names cannot collide."""
    safe = re.sub(r"[^A-Za-z0-9_]", "_", key)
    if safe != key:
        safe += "_" + hashlib.sha1(key.encode("utf-8")).hexdigest()[:6]
    return safe


def write_clip(path, key, seconds):
    digest = hashlib.sha1(key.encode("utf-8")).digest()
    freq = 330 + digest[0] * 3  # a tone per key, 330..1095 Hz
    frames = int(RATE * seconds)
    samples = []
    for i in range(frames):
        fade = min(1.0, i / 80, (frames - i) / 80)  # no clicks at the ends
        samples.append(int(6000 * fade * math.sin(2 * math.pi * freq * i / RATE)))
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(struct.pack("<%dh" % len(samples), *samples))


def main():
    groups = audio_keys()
    music = groups["Music"]
    keys = groups["Level"] + music + groups["Ui"] + voice_keys() + named_keys()
    clips = CONTENT / "Sounds" / "Game"
    configs = CONTENT / "Sounds" / "Configs" / "Game"
    clips.mkdir(parents=True, exist_ok=True)
    configs.mkdir(parents=True, exist_ok=True)
    table = []
    seen = set()
    for key in keys:
        if key in seen:
            continue
        seen.add(key)
        if key in KEPT:
            table.append([key, {"asset": KEPT[key]}])
            continue
        name = file_name(key)
        is_music = key in music
        write_clip(clips / (name + ".wav"), key, 0.5 if is_music else 0.12)
        fields = {"clip": {"asset": "Sounds/Game/" + name}, "volume": 0.6 if is_music else 0.8}
        if is_music:
            fields.update({"soundType": "Music", "loop": True})
        (configs / ("Sound_" + name + ".json")).write_text(
            json.dumps({"type": "Modules.Sound.SoundConfig", "fields": fields}) + "\n", encoding="utf-8")
        table.append([key, {"asset": "Sounds/Configs/Game/Sound_" + name}])
    manager = {
        "name": "SoundManager",
        "components": [{
            "type": "Modules.Sound.SoundManager",
            "fields": {
                "maxSoundsCount": MAX_SOUNDS,
                "audioSourceWrapperBlueprint": {"ref": "wrapper"},
                "soundConfigs": table,
            },
        }],
        "children": [{
            "name": "AudioSourceWrapper",
            "active": False,
            "components": [
                {"type": "engine.audio.AudioSource", "id": "source"},
                {"type": "Modules.Sound.AudioSourceWrapper", "id": "wrapper", "fields": {"source": {"ref": "source"}}},
            ],
        }],
    }
    (CONTENT / "Blueprints" / "Sound" / "SoundManager.json").write_text(
        json.dumps(manager, indent=1, ensure_ascii=False) + "\n", encoding="utf-8")
    print("%d keys, %d sounds at most" % (len(table), MAX_SOUNDS))


if __name__ == "__main__":
    main()
