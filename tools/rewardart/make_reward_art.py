#!/usr/bin/env python3
"""Draws the built-in reward pictures (coins, lives, the no-ads pack, the pickaxe,
one badge per booster, the glow behind a reward and the small coin that flies
out of a coin reward) and writes the record that lists them.

    tools/rewardart/make_reward_art.py resources/BuiltInBundles/rewards
"""
import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "metaart"))
from make_meta_art import colour_of, png  # noqa: E402

BOOSTERS = ["KingsFeast", "NonStickShield", "KitchenKnight", "AdditionalTime", "AdditionalVisitors",
            "AdVisitor", "AdTime", "CompleteAllOrders", "SweetDreams", "TrashCan"]


def badge(colour, size=96, ring=(255, 255, 255), dim=False):
    # A disc with a light ring; a dimmed one for the inactive state.
    centre, outer, inner = (size - 1) / 2, size * 0.46, size * 0.38
    if dim:
        grey = sum(colour) // 3
        colour = [grey, grey, grey]
    def pixel(x, y):
        d = (x - centre) ** 2 + (y - centre) ** 2
        if d > outer ** 2:
            return (0, 0, 0, 0)
        if d > inner ** 2:
            return tuple(ring) + (255,)
        shade = 1.0 - 0.35 * (y / size)
        return tuple(int(k * shade) for k in colour) + (255,)
    return png(size, size, pixel)


def glow(colour=(255, 236, 140), size=128):
    # A soft round light that fades out towards its edge, with eight faint rays.
    import math
    centre = (size - 1) / 2
    def pixel(x, y):
        dx, dy = x - centre, y - centre
        r = math.hypot(dx, dy) / (size / 2)
        if r >= 1:
            return (0, 0, 0, 0)
        ray = 0.5 + 0.5 * math.cos(8 * math.atan2(dy, dx))
        alpha = (1 - r) ** 1.6 * (0.55 + 0.45 * ray)
        return tuple(colour) + (int(255 * alpha),)
    return png(size, size, pixel)


def coin(size=40):
    # A gold coin: a rim, a lighter face and a bright spot at its top left.
    centre = (size - 1) / 2
    def pixel(x, y):
        d = ((x - centre) ** 2 + (y - centre) ** 2) ** 0.5 / (size / 2)
        if d > 0.96:
            return (0, 0, 0, 0)
        if d > 0.78:
            return (196, 128, 20, 255)
        spot = ((x - size * 0.35) ** 2 + (y - size * 0.32) ** 2) ** 0.5 / size
        if spot < 0.12:
            return (255, 244, 180, 255)
        return (250, 200, 50, 255)
    return png(size, size, pixel)


def main(out):
    out = Path(out)
    pictures = {
        "Reward_Coins": badge([240, 190, 40]),
        "Reward_Prestige": badge([170, 90, 220]),
        "Reward_Energy": badge([230, 70, 90]),
        "Reward_NoAds": badge([60, 160, 230]),
        "Reward_Pickaxe": badge([150, 110, 70]),
        "Reward_Glow": glow(),
        "Reward_Coin": coin(),
    }
    boosters = []
    for name in BOOSTERS:
        pictures[f"Booster_{name}"] = badge(colour_of(name))
        pictures[f"Booster_{name}_Inactive"] = badge(colour_of(name), dim=True)
        boosters.append({"Type": name, "Sprite": f"Booster_{name}", "InactiveSprite": f"Booster_{name}_Inactive"})
    for name, data in pictures.items():
        (out / f"{name}.png").write_bytes(data)
    record = {
        "$type": "RewardAssetsHolder",
        "NoAds": "Reward_NoAds",
        "Energy": "Reward_Energy",
        "Pickaxe": "Reward_Pickaxe",
        "Glow": "Reward_Glow",
        "Coin": "Reward_Coin",
        "Currencies": [{"Type": "Soft", "Sprite": "Reward_Coins"}, {"Type": "Prestige", "Sprite": "Reward_Prestige"}],
        "Boosters": boosters,
    }
    (out / "RewardAssetsHolder.asset.json").write_text(json.dumps(record, indent=2) + "\n")
    print(f"{len(pictures)} reward pictures drawn into {out}")


if __name__ == "__main__":
    main(sys.argv[1])
