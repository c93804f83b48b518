#!/usr/bin/env python3
"""Draws the meta screen's upgrade pictures of every restaurant as SVG into
resources/art/meta_<restaurant>/<picture>.svg (the build renders them to PNG, in
place of the flat tiles tools/metaart/make_meta_art.py writes). Run from the
checkout's root after changing it or the kitchens' pictures:

    tools/metaart/make_upgrade_art.py

A picture shows what the upgrade improves, drawn from the kitchen's own pictures
(the food, or the machine with its food on it) on a card whose rim is wood at the
first level, silver at the second and gold at the third, with a spark per level.
The pictures are the ones each restaurant's "<Restaurant>_UpgradesSpriteSetup"
record names. Palette and outline as resources/art/README.md says."""
import glob
import json
import os
import re

ART = 'resources/art'
LINE = '#4a3426'
STROKE = f'stroke="{LINE}" stroke-width="4" stroke-linejoin="round" stroke-linecap="round"'
SIZE = 128
# The box inside the card the drawing fits in.
BOX = (16, 14, 96, 88)

# Restaurant bundle suffix: the kitchen's picture bundle and its meta bundle.
RESTAURANTS = {
    'burgerpicnicparty': 'kitchens_burgerpicnicparty_prefabs',
    'bellissimo': 'kitchens_bellissimo_prefabs',
    'sushi': 'kitchens_sushi_prefabs',
    'pancakes': 'kitchens_pancakes_prefabs',
}

# What a machine cooks, drawn on its place.
MACHINE_FOOD = {
    'BurgerCutletsMachine': 'BurgerCutletsReady', 'FryerMachine': 'FriesReady', 'SodaMachine': 'SodaReady',
    'PizzaOven': 'PizzaReady', 'LemonadeMachine': 'LemonadeReady', 'RiceMachine': 'RiceReady',
    'GyozaMachine': 'GyozaReady', 'TeaMachine': 'TeaReady', 'PancakesPan': 'PancakesReady',
    'CoffeeMachine': 'CoffeeReady', 'PastryCounter': 'Muffin', 'GarlicBreadConveyor': 'GarlicBreadReady', 'SalamiSlicer': 'Salami',
    'SalmonGrill': 'Salmon', 'WaffleIron': 'WafflesReady',
}

RIMS = ['#c98d5a', '#b8c2cc', '#ffd23f']
RIM_LIGHTS = ['#e0b085', '#eef3f7', '#fff3a0']


def read_svg(path):
    """A picture's size and inner drawing."""
    with open(path) as f:
        text = f.read()
    head = re.search(r'<svg[^>]*>', text).group(0)
    width = float(re.search(r'width="([0-9.]+)"', head).group(1))
    height = float(re.search(r'height="([0-9.]+)"', head).group(1))
    inner = text[text.index(head) + len(head):text.rindex('</svg>')]
    inner = re.sub(r'\s*<!--.*?-->', '', inner, flags=re.S).strip('\n')
    return width, height, inner


def placed(picture, x, y, w, h):
    """A picture drawn into the box (x, y, w, h), its aspect kept, centred."""
    pw, ph, inner = picture
    return (f'<svg x="{x:g}" y="{y:g}" width="{w:g}" height="{h:g}" viewBox="0 0 {pw:g} {ph:g}">'
            f'\n{inner}\n</svg>')


class Drawing:
    """Pieces laid out in their own units, then fitted into the card's box."""

    def __init__(self):
        self.parts = []
        self.bounds = None

    def add(self, text, x, y, w, h):
        self.parts.append(text)
        box = (x, y, x + w, y + h)
        self.bounds = box if not self.bounds else (min(self.bounds[0], box[0]), min(self.bounds[1], box[1]),
                                                  max(self.bounds[2], box[2]), max(self.bounds[3], box[3]))

    def picture(self, picture, x, y, scale=1.0):
        w, h = picture[0] * scale, picture[1] * scale
        self.add(placed(picture, x, y, w, h), x, y, w, h)

    def fitted(self):
        x0, y0, x1, y1 = self.bounds
        bx, by, bw, bh = BOX
        # Not blown up past a third more: the outline keeps near its weight.
        scale = min(bw / (x1 - x0), bh / (y1 - y0), 1.35)
        dx = bx + (bw - (x1 - x0) * scale) / 2 - x0 * scale
        dy = by + (bh - (y1 - y0) * scale) / 2 - y0 * scale
        return f'<g transform="translate({dx:.2f} {dy:.2f}) scale({scale:.3f})">\n' + '\n'.join(self.parts) + '\n</g>'


def spark(x, y, r):
    return (f'<path d="M{x} {y - r} Q{x + r * 0.22} {y - r * 0.22} {x + r} {y} Q{x + r * 0.22} {y + r * 0.22} {x} {y + r} '
            f'Q{x - r * 0.22} {y + r * 0.22} {x - r} {y} Q{x - r * 0.22} {y - r * 0.22} {x} {y - r} Z" '
            f'fill="#fffaf0" stroke="{LINE}" stroke-width="3" stroke-linejoin="round"/>')


def card(level, drawing):
    rim = RIMS[min(level, len(RIMS) - 1)]
    light = RIM_LIGHTS[min(level, len(RIM_LIGHTS) - 1)]
    sparks = ''.join(spark(*at) for at in [(104, 22, 11), (22, 104, 9), (106, 100, 8)][:level])
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" viewBox="0 0 {SIZE} {SIZE}">
  <rect x="4" y="4" width="120" height="120" rx="24" fill="{rim}" {STROKE}/>
  <rect x="13" y="13" width="102" height="102" rx="17" fill="#fff3d6" {STROKE}/>
  <path d="M26 20 L102 20" stroke="{light}" stroke-width="5" stroke-linecap="round" opacity="0.9"/>
  <ellipse cx="64" cy="98" rx="40" ry="8" fill="#f6e0b0"/>
{drawing}
  {sparks}
</svg>
'''


def kitchen_picture(bundle, name):
    path = f'{ART}/{bundle}/{name}.svg'
    return read_svg(path) if os.path.exists(path) else None


def machine_drawing(bundle, machine):
    """The machine's cooking place on a short cabinet in its body's colour, its food on it."""
    body = kitchen_picture(bundle, f'Machine_{machine}_idle')
    fill = re.search(r'fill="(#[0-9a-fA-F]{6})"', body[2]).group(1) if body else '#5d6670'
    place = kitchen_picture(bundle, f'Place_{machine}') or kitchen_picture(bundle, f'Ready_{machine}')
    food = kitchen_picture(bundle, MACHINE_FOOD.get(machine, ''))
    d = Drawing()
    # The cabinet: 110 wide, lamps at its sides, under a place scaled to 1.3.
    d.add(f'<rect x="0" y="56" width="110" height="40" rx="10" fill="{fill}" {STROKE}/>'
          f'<g {STROKE} fill="#ffc53d"><circle cx="18" cy="76" r="8"/><circle cx="92" cy="76" r="8"/></g>'
          f'<rect x="34" y="66" width="42" height="20" rx="5" fill="#3a3f45" {STROKE}/>', 0, 56, 110, 40)
    if place:
        d.picture(place, 15, 4, 80 / place[0])
    if food:
        scale = min(60 / food[0], 50 / food[1])
        d.picture(food, 55 - food[0] * scale / 2, 34 - food[1] * scale * 0.8, scale)
    return d


def food_drawing(bundle, names):
    for name in names:
        picture = kitchen_picture(bundle, name)
        if picture:
            d = Drawing()
            d.picture(picture, 0, 0)
            return d
    raise SystemExit(f'no kitchen picture among {names} in {bundle}')


def plates_drawing(bundle, plate, count):
    """A stack of plates, one more for each level."""
    picture = kitchen_picture(bundle, plate)
    d = Drawing()
    for i in range(count):
        d.picture(picture, 0, -14 * i)
    return d


def burger_drawing(bundle):
    """The whole burger the station makes: bun, cutlet, cheese and the bun's top."""
    cutlet, cheese = (kitchen_picture(bundle, n) for n in ('BurgerCutletsReady', 'Cheese'))
    d = Drawing()
    d.add(f'<rect x="6" y="70" width="68" height="16" rx="7" fill="#e8a24a" {STROKE}/>', 6, 70, 68, 16)
    d.picture(cutlet, 2, 48)
    d.picture(cheese, 1, 40)
    d.add(f'<path d="M4 44 Q4 14 40 14 Q76 14 76 44 Z" fill="#e8a24a" {STROKE}/>'
          f'<path d="M18 30 Q28 21 40 21" fill="none" stroke="#f6c67a" stroke-width="5" stroke-linecap="round"/>'
          f'<g fill="#fff3d6"><ellipse cx="30" cy="26" rx="3" ry="2"/><ellipse cx="48" cy="22" rx="3" ry="2"/>'
          f'<ellipse cx="58" cy="32" rx="3" ry="2"/><ellipse cx="40" cy="34" rx="3" ry="2"/></g>', 4, 14, 72, 30)
    return d


def drawing_for(bundle, upgrade, level):
    base = upgrade[:-len('Upgrade')] if upgrade.endswith('Upgrade') else upgrade
    if base == 'BurgerStation':
        return burger_drawing(bundle)
    if base in MACHINE_FOOD:
        return machine_drawing(bundle, base)
    if base.endswith('Plates'):
        return plates_drawing(bundle, 'Plate', level + 2)
    return food_drawing(bundle, [f'{base}Ready', base, f'{base}Raw'])


def main():
    drawn = 0
    for restaurant, kitchen in RESTAURANTS.items():
        setups = glob.glob(f'resources/BuiltInBundles/meta_{restaurant}/*_UpgradesSpriteSetup.asset.json')
        for setup in setups:
            with open(setup) as f:
                record = json.load(f)
            for preview in record['UpgradePreviews']:
                for level, picture in enumerate(preview['LevelPreviews']):
                    text = card(level, drawing_for(kitchen, preview['Upgrade'], level).fitted())
                    os.makedirs(f'{ART}/meta_{restaurant}', exist_ok=True)
                    with open(f'{ART}/meta_{restaurant}/{picture["Active"]}.svg', 'w') as out:
                        out.write(text)
                    drawn += 1
    print(f'{drawn} upgrade pictures drawn')


if __name__ == '__main__':
    main()
