#!/usr/bin/env python3
"""Draws the built-in reward pictures (coins, lives, the no-ads pack, one badge
per booster without a drawing, the glow behind a reward and the small coin that
flies out of a coin reward) and writes the record that lists them. The pickaxe
and the boosters that have a drawing are SVG under resources/art/rewards (the
build renders them over the bundle): the pickaxe drawn here, each booster's
picture, and its inactive look in grey, taken from its icon in
resources/art/common_windows. Run from the checkout's root:

    tools/rewardart/make_reward_art.py resources/BuiltInBundles/rewards
"""
import json
import re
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


ROOT = Path(__file__).resolve().parent.parent.parent
ICONS = ROOT / "resources" / "art" / "common_windows"
DRAWN = ROOT / "resources" / "art" / "rewards"
SIZE = 96
OUTLINE = "#4a3426"
STROKE = f'stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round" stroke-linecap="round"'


def reward_svg(view_box, body, grey=False):
    # A picture of SIZE pixels square over the drawing's own view box; grey: the drawing without its colours, dimmed.
    defs = ('  <defs><filter id="grey"><feColorMatrix type="saturate" values="0"/></filter></defs>\n'
            '  <g filter="url(#grey)" opacity="0.75">\n' if grey else '')
    end = '  </g>\n' if grey else ''
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" viewBox="{view_box}">\n'
            f'{defs}{body}{end}</svg>\n')


def icon(name):
    # The view box and the drawing inside an icon of the common windows.
    text = (ICONS / f"{name}.svg").read_text()
    view_box = re.search(r'viewBox="([^"]+)"', text).group(1)
    body = text[text.index(">", text.index("<svg")) + 1:text.rindex("</svg>")].lstrip("\n")
    return view_box, body


def pickaxe():
    # The dig's pickaxes: a pickaxe leaning on a mound of earth, its metal head catching the light.
    return reward_svg("0 0 96 96", f"""  <ellipse cx="48" cy="80" rx="38" ry="12" fill="#8a5a36" {STROKE}/>
  <ellipse cx="40" cy="77" rx="14" ry="4" fill="#c98d5a"/>
  <path d="M30 80 L66 26" stroke="{OUTLINE}" stroke-width="16" stroke-linecap="round"/>
  <path d="M30 80 L66 26" stroke="#c98d5a" stroke-width="8" stroke-linecap="round"/>
  <path d="M34 74 L62 32" stroke="#f6c67a" stroke-width="2.5" stroke-linecap="round"/>
  <path d="M22 30 Q52 2 86 28 Q60 18 42 36 Z" fill="#b8c2cc" {STROKE}/>
  <path d="M36 24 Q52 14 68 17" fill="none" stroke="#eef3f7" stroke-width="4" stroke-linecap="round"/>
  <rect x="58" y="16" width="16" height="14" rx="3" transform="rotate(34 66 23)" fill="#5d6670" {STROKE}/>
  <path d="M82 50 L84 56 L90 58 L84 60 L82 66 L80 60 L74 58 L80 56 Z" fill="#ffd23f" stroke="{OUTLINE}" stroke-width="2" stroke-linejoin="round"/>
""")


def drawn_pictures():
    # The SVG pictures of the bundle: the pickaxe, and each booster with an icon, active and inactive.
    DRAWN.mkdir(parents=True, exist_ok=True)
    (DRAWN / "Reward_Pickaxe.svg").write_text(pickaxe())
    names = {"Reward_Pickaxe"}
    for name in BOOSTERS:
        if not (ICONS / f"Booster_{name}.svg").exists():
            continue
        view_box, body = icon(f"Booster_{name}")
        (DRAWN / f"Booster_{name}.svg").write_text(reward_svg(view_box, body))
        (DRAWN / f"Booster_{name}_Inactive.svg").write_text(reward_svg(view_box, body, grey=True))
        names |= {f"Booster_{name}", f"Booster_{name}_Inactive"}
    return names


def main(out):
    out = Path(out)
    drawn = drawn_pictures()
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
        if name in drawn:
            # Its drawing stands in the bundle instead.
            (out / f"{name}.png").unlink(missing_ok=True)
            continue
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
    print(f"{len(pictures) - len(drawn)} reward pictures drawn into {out}, {len(drawn)} into {DRAWN.relative_to(ROOT)}")


if __name__ == "__main__":
    main(sys.argv[1])
