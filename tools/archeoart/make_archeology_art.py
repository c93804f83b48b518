#!/usr/bin/env python3
"""Draws the archeology dig's pictures: the common field art (soil, the covering
cells, ice and its shards, the pickaxe, the reward rings, the glow, the fridge
lid, the rewards bar's coins, heart, boosters, check mark and chest) and one art
bundle per stage setup with its hidden items and the records that list them.

    tools/archeoart/make_archeology_art.py resources/BuiltInBundles resources/ArcheologySetups
"""
import json
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "metaart"))
from make_meta_art import png  # noqa: E402

# The stage setups of the built-in dig and the items each holds, with their
# size in cells (columns, rows) and their colour.
SETUPS = {
    "sands_1": {"amphora": ((1, 2), (196, 110, 60)), "coin": ((1, 1), (236, 190, 50)),
                "mask": ((2, 2), (60, 150, 170))},
    "sands_2": {"crown": ((2, 1), (240, 200, 40)), "ring": ((1, 1), (200, 80, 160))},
}
CELL = 200


def noise(x, y):
    # A repeatable grain, so the pictures come out the same on every run.
    return ((x * 73856093) ^ (y * 19349663)) % 97 / 97.0


def soil(size=CELL):
    # A soil block with a light bevel and grain.
    def pixel(x, y):
        edge = min(x, y, size - 1 - x, size - 1 - y)
        base = (150, 104, 62) if edge > 10 else ((186, 140, 92) if x + y < size else (104, 70, 40))
        g = 0.88 + 0.24 * noise(x // 6, y // 6)
        return tuple(min(255, int(k * g)) for k in base) + (255,)
    return png(size, size, pixel)


def ice(size=CELL):
    # A pale blue block with a shine stripe and cracks.
    def pixel(x, y):
        edge = min(x, y, size - 1 - x, size - 1 - y)
        if edge <= 8:
            return (120, 170, 210, 255)
        shine = abs((x - y) - size * 0.25) < 14
        crack = abs(x - 2 * y + 90) < 3 or abs(2 * x - y - 160) < 3
        if crack:
            return (150, 190, 225, 255)
        if shine:
            return (235, 248, 255, 255)
        g = 0.94 + 0.06 * noise(x // 9, y // 9)
        return (int(180 * g), int(220 * g), int(245 * g), 255)
    return png(size, size, pixel)


def back(width=1400, height=1400):
    # The dug-out ground under the cells: dark, with pebbles.
    def pixel(x, y):
        g = 0.85 + 0.3 * noise(x // 10, y // 10)
        pebble = noise(x // 40, y // 40) > 0.9 and ((x % 40) - 20) ** 2 + ((y % 40) - 20) ** 2 < 90
        base = (120, 110, 100) if pebble else (86, 58, 36)
        return tuple(min(255, int(k * g)) for k in base) + (255,)
    return png(width, height, pixel)


def pickaxe(size=128):
    # A wooden handle across a grey iron head.
    def pixel(x, y):
        u, v = x / size, y / size
        handle = abs((u - 0.2) - (v - 0.2) * 1.0) < 0.06 and 0.15 < v < 0.9
        head = (u - 0.62) ** 2 / 0.09 + (v - 0.3) ** 2 / 0.006 < 1 and abs(u - 0.62) < 0.3
        if head:
            return (170, 175, 185, 255)
        if handle:
            return (150, 100, 50, 255)
        return (0, 0, 0, 0)
    return png(size, size, pixel)


def ring(colour, size=CELL):
    # A reward ring: a coloured band with a light gem on top.
    c = (size - 1) / 2
    def pixel(x, y):
        d = math.hypot(x - c, y - c)
        if (x - c) ** 2 + (y - size * 0.2) ** 2 < (size * 0.1) ** 2:
            return (240, 250, 255, 255)
        if size * 0.26 < d < size * 0.38:
            shade = 1.0 - 0.3 * (y / size)
            return tuple(int(k * shade) for k in colour) + (255,)
        return (0, 0, 0, 0)
    return png(size, size, pixel)


def glow(size=64):
    c = (size - 1) / 2
    def pixel(x, y):
        d = math.hypot(x - c, y - c) / c
        a = max(0.0, 1.0 - d)
        return (255, 240, 170, int(255 * a * a))
    return png(size, size, pixel)


def lid(width=256, height=64):
    # The fridge lid: a white enamel door with a handle.
    def pixel(x, y):
        edge = min(x, y, width - 1 - x, height - 1 - y)
        if edge < 4:
            return (150, 170, 185, 255)
        if abs(y - height // 2) < 6 and abs(x - width // 2) < 50:
            return (120, 130, 140, 255)
        return (232, 240, 246, 255)
    return png(width, height, pixel)


def shard(size=100):
    # A broken-off piece of ice: a rough triangle with a light edge.
    def pixel(x, y):
        if x + y > size * 1.1 or x < size * 0.08 or y < size * 0.08:
            return (0, 0, 0, 0)
        if x + y > size * 1.0 or x < size * 0.14 or y < size * 0.14:
            return (240, 250, 255, 255)
        g = 0.92 + 0.08 * noise(x // 7, y // 7)
        return (int(175 * g), int(215 * g), int(245 * g), 235)
    return png(size, size, pixel)


def coins(size=64):
    # Two stacked gold coins.
    def pixel(x, y):
        for cx, cy in ((0.42, 0.58), (0.58, 0.42)):
            d = math.hypot(x / size - cx, y / size - cy)
            if d < 0.3:
                rim = d > 0.24
                return (200, 140, 20, 255) if rim else (250, 205, 60, 255)
        return (0, 0, 0, 0)
    return png(size, size, pixel)


def heart(size=64):
    def pixel(x, y):
        u, v = (x - size / 2) / (size * 0.4), (size * 0.45 - y) / (size * 0.4)
        inside = (u * u + v * v - 1) ** 3 - u * u * v ** 3 < 0
        return (225, 60, 80, 255) if inside else (0, 0, 0, 0)
    return png(size, size, pixel)


def boosters(size=64):
    # Three little potion bottles side by side.
    colours = ((90, 170, 240), (240, 120, 60), (130, 210, 90))
    def pixel(x, y):
        i = min(2, x * 3 // size)
        cx = (i + 0.5) * size / 3
        if abs(x - cx) < size * 0.05 and size * 0.2 < y < size * 0.4:
            return (210, 210, 220, 255)
        if math.hypot(x - cx, y - size * 0.62) < size * 0.15:
            return colours[i] + (255,)
        return (0, 0, 0, 0)
    return png(size, size, pixel)


def checkmark(size=48):
    # A white tick on a green disc.
    c = (size - 1) / 2
    def pixel(x, y):
        if math.hypot(x - c, y - c) > c:
            return (0, 0, 0, 0)
        u, v = x / size, y / size
        tick = (abs(v - (u + 0.28)) < 0.07 and 0.25 < u < 0.45) or (abs(v - (1.1 - u)) < 0.07 and 0.4 < u < 0.78)
        return (255, 255, 255, 255) if tick else (70, 170, 70, 255)
    return png(size, size, pixel)


def chest(opened, size=96):
    # A wooden chest with iron bands; opened, its lid stands up and gold shows.
    def pixel(x, y):
        u, v = x / size, y / size
        if not 0.08 < u < 0.92:
            return (0, 0, 0, 0)
        band = abs(u - 0.5) < 0.05 or abs(u - 0.15) < 0.03 or abs(u - 0.85) < 0.03
        if 0.5 < v < 0.92:
            return (120, 120, 130, 255) if band else (150, 95, 45, 255)
        if opened:
            if 0.42 < v <= 0.5:
                return (250, 210, 60, 255)
            if 0.1 < v <= 0.42 and 0.12 < u < 0.88:
                return (110, 70, 35, 255) if not band else (120, 120, 130, 255)
            return (0, 0, 0, 0)
        if 0.28 < v <= 0.5:
            return (120, 120, 130, 255) if band else (170, 110, 55, 255)
        return (0, 0, 0, 0)
    return png(size, size, pixel)


def item(cells, colour):
    # An item as one rounded shape over its cells, with a darker outline.
    w, h = cells[0] * CELL, cells[1] * CELL
    def pixel(x, y):
        u, v = (x - w / 2) / (w * 0.42), (y - h / 2) / (h * 0.42)
        d = u * u + v * v
        if d > 1:
            return (0, 0, 0, 0)
        if d > 0.8:
            return tuple(int(k * 0.6) for k in colour) + (255,)
        shade = 1.15 - 0.35 * (y / h)
        return tuple(min(255, int(k * shade)) for k in colour) + (255,)
    return png(w, h, pixel)


def main(common_root, setups_root):
    common = Path(common_root) / "archeology_common"
    common.mkdir(parents=True, exist_ok=True)
    pictures = {
        "Archeology_Cell": soil(), "Archeology_IceCell": ice(), "Archeology_FieldBack": back(),
        "Archeology_Pickaxe": pickaxe(), "Archeology_Glow": glow(), "Archeology_Lid": lid(),
        "Archeology_RewardBronze": ring((190, 120, 60)), "Archeology_RewardSilver": ring((190, 196, 206)),
        "Archeology_RewardGold": ring((240, 196, 40)),
        "Archeology_IceShard": shard(), "Archeology_RewardCoins": coins(), "Archeology_RewardLives": heart(),
        "Archeology_RewardBoosters": boosters(), "Archeology_Checkmark": checkmark(),
        "Archeology_ChestClosed": chest(False), "Archeology_ChestOpened": chest(True),
    }
    for name, data in pictures.items():
        (common / f"{name}.png").write_bytes(data)
    for setup, items in SETUPS.items():
        folder = Path(setups_root) / f"archeology_setups_{setup}"
        folder.mkdir(parents=True, exist_ok=True)
        entries = []
        for item_id, (cells, colour) in items.items():
            (folder / f"Item_{item_id}.png").write_bytes(item(cells, colour))
            entries.append({"ItemId": item_id, "ItemSprite": f"Item_{item_id}"})
        for record in ("ArcheologyFieldItemsSetup", "ArcheologyItemsSetup"):
            prefab = {"name": record, "components": [{"type": record, "fields": {"ItemSetups": entries}}]}
            (folder / f"{record}.prefab.json").write_text(json.dumps(prefab, indent=2) + "\n")
    print(f"{len(pictures)} field pictures and {len(SETUPS)} stage setups drawn")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
