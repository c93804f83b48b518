#!/usr/bin/env python3
"""Draws the built-in avatar pictures (one round portrait per configured
avatar id: a face with the hat or cap of its trade on a coloured disc) and
writes the record that lists them.

    tools/avatarart/make_avatar_art.py resources/BuiltInBundles/avatars
"""
import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "metaart"))
from make_meta_art import png  # noqa: E402

# id: (disc colour, headwear colour, headwear kind)
AVATARS = {
    "chef": ((240, 140, 70), (250, 250, 250), "toque"),
    "baker": ((200, 150, 90), (245, 225, 190), "beret"),
    "waiter": ((70, 130, 200), (40, 40, 50), "cap"),
    "barista": ((120, 90, 70), (60, 150, 110), "cap"),
    "grill": ((200, 60, 60), (250, 250, 250), "band"),
    "sweets": ((230, 120, 170), (255, 230, 240), "toque"),
}

SKIN = (245, 205, 170)
INK = (60, 40, 35)


def portrait(disc, hat, kind, size=128):
    c = (size - 1) / 2

    def inside(x, y, cx, cy, rx, ry):
        return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1

    def pixel(x, y):
        d = (x - c) ** 2 + (y - c) ** 2
        if d > (size * 0.48) ** 2:
            return (0, 0, 0, 0)
        if d > (size * 0.44) ** 2:
            return (255, 255, 255, 255)
        # Eyes and smile over the face.
        for ex in (c - size * 0.11, c + size * 0.11):
            if inside(x, y, ex, c + size * 0.02, size * 0.035, size * 0.045):
                return INK + (255,)
        if inside(x, y, c, c + size * 0.14, size * 0.13, size * 0.07) and y > c + size * 0.15:
            return INK + (255,)
        # Headwear above the face.
        if kind == "toque" and (inside(x, y, c, c - size * 0.30, size * 0.22, size * 0.13)
                                or (abs(x - c) < size * 0.17 and c - size * 0.30 < y < c - size * 0.14)):
            return hat + (255,)
        if kind == "beret" and inside(x, y, c + size * 0.04, c - size * 0.20, size * 0.26, size * 0.10):
            return hat + (255,)
        if kind == "cap" and (inside(x, y, c, c - size * 0.16, size * 0.24, size * 0.12) and y < c - size * 0.12
                              or (c - size * 0.02 < x < c + size * 0.34 and c - size * 0.15 < y < c - size * 0.10)):
            return hat + (255,)
        if kind == "band" and abs(y - (c - size * 0.17)) < size * 0.05 and abs(x - c) < size * 0.25:
            return hat + (255,)
        if inside(x, y, c, c + size * 0.04, size * 0.25, size * 0.28):
            return SKIN + (255,)
        # Shoulders at the bottom.
        if inside(x, y, c, c + size * 0.52, size * 0.36, size * 0.22):
            return hat + (255,)
        shade = 1.0 - 0.3 * (y / size)
        return tuple(int(k * shade) for k in disc) + (255,)

    return png(size, size, pixel)


def main(out):
    out = Path(out)
    entries = []
    for avatar_id, (disc, hat, kind) in AVATARS.items():
        name = f"Avatar_{avatar_id}"
        (out / f"{name}.png").write_bytes(portrait(disc, hat, kind))
        entries.append({"Id": avatar_id, "Sprite": name})
    record = {"$type": "AvatarsSetup", "Entries": entries}
    (out / "AvatarsSetup.asset.json").write_text(json.dumps(record, indent=2) + "\n")
    print(f"{len(entries)} avatar pictures drawn into {out}")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "resources/BuiltInBundles/avatars")
