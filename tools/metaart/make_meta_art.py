#!/usr/bin/env python3
"""Draws the built-in meta art of a restaurant: one picture per upgrade and level
(a rounded tile in the upgrade's colour with one pip per level) and the meta
scene's backgrounds, and writes the two records that list them.

    tools/metaart/make_meta_art.py resources/Configs/Balance/KitchenConfig_BurgerPicnicParty.xml \
        BurgerPicnicParty burger_picnic_party resources/BuiltInBundles/meta_burgerpicnicparty
"""
import json
import struct
import sys
import xml.etree.ElementTree as ET
import zlib
from pathlib import Path


def png(width, height, pixel):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def colour_of(name):
    # A stable pleasant colour per name.
    h = zlib.crc32(name.encode()) % 360
    s, v = 0.55, 0.85
    c = v * s
    x = c * (1 - abs((h / 60) % 2 - 1))
    r, g, b = [(c, x, 0), (x, c, 0), (0, c, x), (0, x, c), (x, 0, c), (c, 0, x)][int(h // 60) % 6]
    return [int((v - c + k) * 255) for k in (r, g, b)]


def tile(name, level, size=96):
    base = colour_of(name)
    radius = size * 0.2
    pips = level + 1
    def pixel(x, y):
        # Rounded corners.
        cx = min(max(x, radius), size - 1 - radius)
        cy = min(max(y, radius), size - 1 - radius)
        if (x - cx) ** 2 + (y - cy) ** 2 > radius ** 2:
            return (0, 0, 0, 0)
        # Pips along the bottom, one per level.
        for i in range(pips):
            px = size * (i + 1) / (pips + 1)
            if (x - px) ** 2 + (y - size * 0.78) ** 2 < (size * 0.07) ** 2:
                return (255, 255, 255, 255)
        # A darker disc for the machine or food.
        if (x - size / 2) ** 2 + (y - size * 0.4) ** 2 < (size * 0.26) ** 2:
            return tuple(int(k * 0.6) for k in base) + (255,)
        return tuple(base) + (255,)
    return png(size, size, pixel)


def background(top, bottom, width=192, height=108):
    def pixel(x, y):
        t = y / (height - 1)
        return tuple(int(top[i] * (1 - t) + bottom[i] * t) for i in range(3)) + (255,)
    return png(width, height, pixel)


def main(config, restaurant, pack, out):
    out = Path(out)
    upgrades = ET.parse(config).getroot().find(".//upgrades")
    names = [u.get("name") for u in upgrades.iter("upgrade")]
    previews = []
    for upgrade in upgrades.iter("upgrade"):
        name = upgrade.get("name")
        levels = []
        for level in range(len(upgrade.findall("level"))):
            picture = f"{name}_{level}"
            (out / f"{picture}.png").write_bytes(tile(name, level))
            levels.append({"Active": picture})
        previews.append({"Upgrade": name, "LevelPreviews": levels})
    record = {"$type": "UpgradesSpriteSetup", "UpgradePreviews": previews}
    (out / f"{restaurant}_UpgradesSpriteSetup.asset.json").write_text(json.dumps(record, indent=2) + "\n")
    (out / "background_normal.png").write_bytes(background((250, 214, 150), (214, 140, 90)))
    (out / "background_prestige.png").write_bytes(background((170, 130, 220), (90, 60, 150)))
    backgrounds = {"$type": "RoomBackSpriteSetup", "RoomBackgrounds": [
        {"PackName": pack, "NormalBackgroundSprite": "background_normal", "PrestigeBackgroundSprite": "background_prestige"}]}
    (out / f"{restaurant}_RestaurantBackgroundSetup.asset.json").write_text(json.dumps(backgrounds, indent=2) + "\n")
    print(f"{len(names)} upgrades drawn into {out}")


if __name__ == "__main__":
    main(*sys.argv[1:5])
