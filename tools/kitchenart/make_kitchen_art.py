#!/usr/bin/env python3
"""Draws the pictures of the pizzeria's, the sushi bar's and the pancake house's kitchens, and the burger fryer's tray,
as SVG into resources/art/<bundle>/ (the build renders them to PNG). Run from the checkout's root:

    tools/kitchenart/make_kitchen_art.py

Palette and outline as resources/art/README.md says; a picture's size is its sprite's pixels
(100 to a world unit)."""
import os

OUT = 'resources/art'
LINE = '#4a3426'
STROKE = f'stroke="{LINE}" stroke-width="4" stroke-linejoin="round" stroke-linecap="round"'


def svg(w, h, body):
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}\n</svg>\n'


def write(bundle, name, text):
    os.makedirs(f'{OUT}/{bundle}', exist_ok=True)
    with open(f'{OUT}/{bundle}/{name}.svg', 'w') as f:
        f.write(text)


# ---- shared shapes ----

def crate(top):
    """A food source: a wooden crate with its food heaped on top."""
    return svg(130, 110, f'''  <rect x="6" y="50" width="118" height="56" rx="8" fill="#c98d5a" {STROKE}/>
  <path d="M10 68 L120 68 M10 86 L120 86" stroke="#8a5a36" stroke-width="4"/>
  <rect x="6" y="50" width="118" height="56" rx="8" fill="none" {STROKE}/>
{top}''')


def body(w, fill, window, lights):
    """A machine's body: a panel with two lamps and a window in the middle."""
    lamps = ''
    if lights:
        lamps = (f'  <circle cx="22" cy="25" r="14" fill="{lights}" opacity="0.35"/><circle cx="{w - 22}" cy="25" r="14" fill="{lights}" opacity="0.35"/>\n'
                 f'  <g {STROKE} fill="{lights}"><circle cx="22" cy="25" r="9"/><circle cx="{w - 22}" cy="25" r="9"/></g>\n')
    else:
        lamps = f'  <g {STROKE} fill="#b8c2cc"><circle cx="22" cy="25" r="9"/><circle cx="{w - 22}" cy="25" r="9"/></g>\n'
    return svg(w, 50, f'''  <rect x="4" y="4" width="{w - 8}" height="42" rx="10" fill="{fill}" {STROKE}/>
{lamps}  <rect x="44" y="12" width="{w - 88}" height="26" rx="5" fill="{window}" {STROKE}/>''')


def machine(bundle, name, w, fill, mark):
    """The body in its four states: idle, cooking (warm lamps, its mark glowing), ready (a tick), burning (a flame)."""
    mid = w / 2
    write(bundle, f'Machine_{name}', body(w, fill, '#5d6670', None))
    write(bundle, f'Machine_{name}_idle', body(w, fill, '#5d6670', None))
    cooking = body(w, fill, '#3a3f45', '#ffc53d').replace('\n</svg>', f'\n  {mark(mid)}\n</svg>')
    write(bundle, f'Machine_{name}_cooking', cooking)
    ready = body(w, fill, '#3a3f45', '#6bbf59').replace(
        '\n</svg>', f'\n  <path d="M{mid - 9} 25 L{mid - 3} 31 L{mid + 10} 18" fill="none" stroke="#6bbf59" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>\n</svg>')
    write(bundle, f'Machine_{name}_ready', ready)
    flame = (f'<path d="M{mid} 4 C{mid + 12} 14 {mid + 13} 24 {mid + 9} 31 C{mid + 5} 36 {mid - 5} 36 {mid - 9} 31 '
             f'C{mid - 13} 24 {mid - 8} 16 {mid - 4} 12 C{mid - 3} 18 {mid - 1} 20 {mid + 1} 21 C{mid + 3} 15 {mid + 1} 9 {mid} 4 Z" '
             f'fill="#ff7a2f" stroke="{LINE}" stroke-width="3" stroke-linejoin="round"/>')
    write(bundle, f'Machine_{name}_burning', body(w, fill, '#3a3f45', '#d94b3b').replace('\n</svg>', f'\n  {flame}\n</svg>'))


def wave(mid, colour):
    return (f'<path d="M{mid - 24} 25 Q{mid - 18} 19 {mid - 12} 25 Q{mid - 6} 31 {mid} 25 Q{mid + 6} 19 {mid + 12} 25 Q{mid + 18} 31 {mid + 24} 25" '
            f'fill="none" stroke="{colour}" stroke-width="4" stroke-linecap="round"/>')


def slot(fill, inner):
    return svg(62, 45, f'  <rect x="3" y="3" width="56" height="39" rx="6" fill="{fill}" {STROKE}/>\n{inner}')


# A room is drawn wider than the 18 units (1800 pixels) a 16:9 screen shows of
# it: ROOM_WIDTH pixels, its windows and the garland's pattern in the middle
# 1800 from ROOM_SIDE, so a wider window, up to the widest aspect the camera
# shows before it letterboxes (2.29:1, 22.9 units), sees more wall and floor
# rather than the camera's background.
ROOM_WIDTH = 2400
ROOM_SIDE = (ROOM_WIDTH - 1800) // 2


def garland_path(stroke):
    """The garland's swags every 450 pixels, one in line with the middle's."""
    start = ROOM_SIDE - 450 * ((ROOM_SIDE + 449) // 450)
    swags = ''.join(f' Q{x + 225} 110 {x + 450} 40' for x in range(start, ROOM_WIDTH, 450))
    return f'<path d="M{start} 40{swags}" fill="none" stroke="{stroke}" stroke-width="5"/>'


def garland_flags(colours, heights):
    """Three flags a swag; the middle's flags keep their colours, the sides' continue them."""
    flags = []
    for group in range(-((ROOM_SIDE + 449) // 450), (ROOM_WIDTH - ROOM_SIDE + 449) // 450):
        for j in range(3):
            x = ROOM_SIDE + 60 + 450 * group + 130 * j
            if x + 40 <= 0 or x >= ROOM_WIDTH:
                continue
            i = 3 * group + j
            flags.append(f'<path d="M{x} {heights[j]} l40 0 l-20 46 z" fill="{colours[i % len(colours)]}"/>')
    return ''.join(flags)


def room(wall, stripe, floor, floor_line, window_fill, garland):
    w, side = ROOM_WIDTH, ROOM_SIDE
    flags = garland_flags(garland, [52, 80, 52])
    stripes = ''.join(f'<rect x="{x}" y="0" width="60" height="620"/>' for x in range(side % 120, w, 120))
    floor_lines = ''.join(f'<line x1="0" y1="{y}" x2="{w}" y2="{y}"/>' for y in (640, 720, 800, 880))
    return svg(w, 1000, f'''  <rect width="{w}" height="1000" fill="{wall}"/>
  <g fill="{stripe}">{stripes}</g>
  <rect x="0" y="560" width="{w}" height="440" fill="{floor}"/>
  <g stroke="{floor_line}" stroke-width="6">{floor_lines}</g>
  <rect x="0" y="548" width="{w}" height="24" fill="#8a5a36"/>
  {garland_path('#8a5a36')}
  <g {STROKE}>{flags}</g>
  <g {STROKE}>
    <rect x="{side + 120}" y="150" width="260" height="180" rx="14" fill="{window_fill}"/>
    <line x1="{side + 250}" y1="150" x2="{side + 250}" y2="330"/>
    <rect x="{side + 1420}" y="150" width="260" height="180" rx="14" fill="{window_fill}"/>
    <line x1="{side + 1550}" y1="150" x2="{side + 1550}" y2="330"/>
  </g>''')


def counter_joints(side, top_row=False):
    """The counter's panel joints every 600 pixels, in line with the middle's."""
    rows = [(130, 225, 300), (225, 320, 600)] + ([(40, 130, 150)] if top_row else [])
    lines = []
    for y1, y2, first in rows:
        for x in range((side + first) % 600, ROOM_WIDTH + 1, 600):
            lines.append(f'<line x1="{x}" y1="{y1}" x2="{x}" y2="{y2}"/>')
    return ''.join(lines)


def counter(top, front, line):
    w = ROOM_WIDTH
    return svg(w, 320, f'''  <rect x="0" y="40" width="{w}" height="280" fill="{front}"/>
  <g stroke="{line}" stroke-width="5"><line x1="0" y1="130" x2="{w}" y2="130"/><line x1="0" y1="225" x2="{w}" y2="225"/>
    {counter_joints(ROOM_SIDE)}</g>
  <rect x="-4" y="4" width="{w + 8}" height="40" rx="10" fill="{top}" {STROKE}/>''')


def seat(fill):
    return svg(170, 40, f'''  <rect x="4" y="4" width="162" height="20" rx="10" fill="{fill}" {STROKE}/>
  <path d="M24 24 L24 38 M146 24 L146 38" {STROKE}/>''')


def trash(fill):
    return svg(90, 100, f'''  <path d="M14 26 L76 26 L70 96 L20 96 Z" fill="{fill}" {STROKE}/>
  <path d="M32 40 L34 84 M45 40 L45 84 M58 40 L56 84" stroke="{LINE}" stroke-width="4" stroke-linecap="round" opacity="0.4"/>
  <rect x="6" y="14" width="78" height="14" rx="6" fill="{fill}" {STROKE}/>
  <rect x="34" y="4" width="22" height="12" rx="5" fill="{fill}" {STROKE}/>''')


def cup(liquid, top=''):
    return svg(44, 66, f'''  <path d="M6 12 L38 12 L33 62 L11 62 Z" fill="#eef3f7" {STROKE}/>
  <path d="M8.5 30 L35.5 30 L33 60 L11 60 Z" fill="{liquid}"/>
  <path d="M6 12 L38 12 L33 62 L11 62 Z" fill="none" {STROKE}/>{top}''')


def furnish(bundle, back, front, seat_fill, trash_fill):
    """A restaurant's room: its back wall, counter, seats and trash can."""
    write(bundle, 'Kitchen_Back', back)
    write(bundle, 'Kitchen_Counter', front)
    write(bundle, 'Seat', seat(seat_fill))
    write(bundle, 'Trash', trash(trash_fill))


# ---- the pizzeria ----

def pizzeria():
    b = 'kitchens_bellissimo_prefabs'
    furnish(b, room('#f8e9d6', '#f1d9bd', '#c9a67a', '#b48f64', '#bfe3f5', ['#6bbf59', '#fff3d6', '#d94b3b']), counter('#e9e4dc', '#b35a3c', '#8a3f28'), '#6bbf59', '#b8c2cc')
    write(b, 'FoodSource_CheeseRaw', crate(f'<g {STROKE} fill="#ffd23f"><path d="M22 52 L66 18 L108 52 Z"/></g><g fill="#e8b92f"><circle cx="52" cy="40" r="5"/><circle cx="74" cy="34" r="4"/><circle cx="84" cy="46" r="5"/></g>'))
    # The oven: a brick dome with its mouth, the dough on a wooden board.
    machine(b, 'PizzaOven', 180, '#c0623f', lambda mid: wave(mid, '#ffc53d'))
    write(b, 'Place_PizzaOven', slot('#3a2a22', '  <path d="M10 38 Q31 6 52 38 Z" fill="#ff9a3d" opacity="0.5"/>'))
    write(b, 'Raw_PizzaOven', svg(62, 45, f'  <ellipse cx="31" cy="23" rx="27" ry="18" fill="#c98d5a" {STROKE}/>\n  <rect x="27" y="38" width="8" height="6" fill="#8a5a36"/>'))
    write(b, 'PizzaRaw', svg(80, 44, f'  <ellipse cx="40" cy="22" rx="36" ry="18" fill="#f6e0b0" {STROKE}/>\n  <ellipse cx="40" cy="22" rx="26" ry="11" fill="#d94b3b" opacity="0.85"/>'))
    write(b, 'PizzaReady', svg(80, 44, f'  <ellipse cx="40" cy="22" rx="36" ry="18" fill="#e8a24a" {STROKE}/>\n  <ellipse cx="40" cy="22" rx="27" ry="12" fill="#d94b3b"/>'))
    # The upgraded pizza (its upgrade's next level): basil leaves and olives on the sauce.
    write(b, 'PizzaReady_1', svg(80, 44, f'''  <ellipse cx="40" cy="22" rx="36" ry="18" fill="#e8a24a" {STROKE}/>
  <ellipse cx="40" cy="22" rx="27" ry="12" fill="#d94b3b"/>
  <g fill="#4f9a43" stroke="{LINE}" stroke-width="2"><path d="M24 20 Q28 13 34 17 Q30 23 24 20 Z"/><path d="M46 27 Q52 21 57 26 Q51 31 46 27 Z"/></g>
  <g fill="#2e3b2e"><circle cx="42" cy="16" r="3"/><circle cx="30" cy="28" r="3"/><circle cx="55" cy="18" r="3"/></g>'''))
    write(b, 'PizzaBurnt', svg(80, 44, f'  <ellipse cx="40" cy="22" rx="36" ry="18" fill="#2e2420" {STROKE}/>\n  <path d="M24 18 L34 24 M46 16 L54 26" stroke="#6b4a2a" stroke-width="4" stroke-linecap="round"/>'))
    # Cheese lies on the pizza: drawn as a topping over its middle.
    write(b, 'CheeseRaw', svg(60, 26, f'  <g stroke="#c99a1f" stroke-width="5" stroke-linecap="round"><path d="M10 10 L20 14 M26 8 L34 16 M40 10 L50 14 M16 20 L26 18 M36 20 L46 20"/></g>'))
    write(b, 'CheeseReady', svg(60, 26, f'  <path d="M6 13 Q14 3 24 9 Q32 2 42 8 Q54 6 54 14 Q50 22 38 20 Q28 25 18 21 Q6 22 6 13 Z" fill="#ffd23f" stroke="#c99a1f" stroke-width="3"/>\n  <g fill="#f6c67a"><circle cx="20" cy="13" r="3"/><circle cx="36" cy="14" r="3"/></g>'))
    machine(b, 'LemonadeMachine', 160, '#ffd23f', lambda mid: f'<path d="M{mid - 6} 18 L{mid - 6} 32 M{mid + 6} 18 L{mid + 6} 32" stroke="#fff3a0" stroke-width="4" stroke-linecap="round"/>')
    write(b, 'Place_LemonadeMachine', slot('#5d6670', ''))
    write(b, 'LemonadeRaw', cup('#fff3a0'))
    write(b, 'LemonadeReady', cup('#ffe45c', f'\n  <circle cx="33" cy="14" r="8" fill="#ffd23f" {STROKE}/>\n  <path d="M33 8 L33 20 M27 14 L39 14" stroke="{LINE}" stroke-width="2"/>'))


# ---- the sushi bar ----

def sushi_bar():
    b = 'kitchens_sushi_prefabs'
    furnish(b, room('#eef1e4', '#e2e7d2', '#b79a72', '#a08460', '#d7ecf2', ['#d94b3b', '#fff3d6']), counter('#e6d3ae', '#5c4a3a', '#3e3128'), '#2e3b2e', '#8a5a36')
    write(b, 'FoodSource_Salmon', crate(f'<g {STROKE}><path d="M20 50 Q40 20 70 26 Q100 22 112 50 Z" fill="#f28c6a"/></g><path d="M40 40 Q56 32 72 40 M64 34 Q80 28 96 38" stroke="#fff3d6" stroke-width="4" fill="none" stroke-linecap="round"/>'))
    # The salmon's crate as the grill stocks it: empty, then holding one to three seared pieces.
    seared = lambda x, y: (f'<path d="M{x} {y + 10} Q{x + 10} {y} {x + 24} {y + 3} Q{x + 38} {y} {x + 44} {y + 10} Q{x + 34} {y + 17} {x + 22} {y + 15} '
                           f'Q{x + 10} {y + 17} {x} {y + 10} Z" fill="#e87a55" {STROKE}/>'
                           f'<path d="M{x + 12} {y + 5} L{x + 16} {y + 13} M{x + 22} {y + 4} L{x + 26} {y + 12} M{x + 32} {y + 5} L{x + 36} {y + 13}" stroke="#8a3b22" stroke-width="3" stroke-linecap="round"/>')
    pieces = [(16, 34), (70, 34), (43, 20)]
    for n in range(4):
        write(b, f'FoodSource_Salmon_Stock{n}', crate(''.join(seared(x, y) for x, y in pieces[:n])))
    write(b, 'FoodSource_Avocado', crate(f'<g {STROKE}><ellipse cx="46" cy="36" rx="22" ry="16" fill="#4f9a43"/><ellipse cx="86" cy="36" rx="22" ry="16" fill="#b8d86b"/></g><circle cx="86" cy="36" r="7" fill="#8a5a36" {STROKE}/>'))
    # The rice cooker, the dumpling steamer and the tea pot.
    machine(b, 'RiceMachine', 250, '#eef3f7', lambda mid: wave(mid, '#fffaf0'))
    write(b, 'Place_RiceMachine', slot('#5d6670', f'  <ellipse cx="31" cy="22" rx="20" ry="12" fill="#b8c2cc" {STROKE}/>'))
    write(b, 'Ready_RiceMachine', svg(62, 45, f'  <rect x="3" y="10" width="56" height="26" rx="4" fill="#c98d5a" {STROKE}/>\n  <path d="M10 40 L10 36 M52 40 L52 36" {STROKE}/>'))
    machine(b, 'GyozaMachine', 230, '#c98d5a', lambda mid: f'<path d="M{mid - 10} 30 Q{mid - 14} 22 {mid - 10} 16 M{mid + 2} 30 Q{mid - 2} 22 {mid + 2} 16 M{mid + 14} 30 Q{mid + 10} 22 {mid + 14} 16" stroke="#fff3d6" stroke-width="3" fill="none" stroke-linecap="round"/>')
    write(b, 'Place_GyozaMachine', slot('#8a5a36', '  <path d="M9 14 L53 14 M9 22 L53 22 M9 30 L53 30" stroke="#c98d5a" stroke-width="3"/>'))
    write(b, 'Ready_GyozaMachine', svg(62, 45, f'  <rect x="3" y="10" width="56" height="26" rx="4" fill="#2e3b2e" {STROKE}/>'))
    machine(b, 'TeaMachine', 160, '#6bbf59', lambda mid: f'<path d="M{mid - 8} 30 Q{mid - 12} 22 {mid - 8} 16 M{mid + 8} 30 Q{mid + 4} 22 {mid + 8} 16" stroke="#eef3f7" stroke-width="3" fill="none" stroke-linecap="round"/>')
    write(b, 'Place_TeaMachine', slot('#5d6670', ''))
    rice = lambda fill, grains: svg(70, 36, f'  <rect x="6" y="6" width="58" height="24" rx="10" fill="{fill}" {STROKE}/>\n{grains}')
    write(b, 'RiceRaw', rice('#eef3f7', '  <g fill="#d6dde3"><circle cx="20" cy="18" r="3"/><circle cx="34" cy="14" r="3"/><circle cx="48" cy="19" r="3"/></g>'))
    write(b, 'RiceReady', rice('#fffaf0', '  <path d="M14 30 L56 30" stroke="#2e3b2e" stroke-width="6"/>\n  <rect x="6" y="6" width="58" height="24" rx="10" fill="none" stroke="#4a3426" stroke-width="4"/>'))
    write(b, 'RiceBurnt', rice('#2e2420', '  <path d="M18 14 L28 22 M40 12 L50 22" stroke="#6b4a2a" stroke-width="4" stroke-linecap="round"/>'))
    write(b, 'Salmon', svg(64, 24, f'  <path d="M6 14 Q18 2 34 6 Q50 2 58 14 Q44 22 32 20 Q18 22 6 14 Z" fill="#f28c6a" {STROKE}/>\n  <path d="M20 12 Q28 8 36 12 M36 12 Q44 8 50 12" stroke="#fff3d6" stroke-width="3" fill="none" stroke-linecap="round"/>'))
    write(b, 'Avocado', svg(56, 22, f'  <path d="M6 12 Q10 4 28 4 Q46 4 50 12 Q46 18 28 18 Q10 18 6 12 Z" fill="#b8d86b" {STROKE}/>\n  <path d="M10 12 Q28 8 46 12" stroke="#4f9a43" stroke-width="3" fill="none"/>'))
    dumpling = lambda fill, pleat: svg(70, 40, f'  <path d="M6 30 Q8 8 35 6 Q62 8 64 30 Z" fill="{fill}" {STROKE}/>\n  <path d="M20 12 L22 20 M35 8 L35 18 M50 12 L48 20" stroke="{pleat}" stroke-width="3" stroke-linecap="round"/>')
    write(b, 'GyozaRaw', dumpling('#f6ecd2', '#d6c59a'))
    write(b, 'GyozaReady', dumpling('#e8a24a', '#8a5a36'))
    write(b, 'GyozaBurnt', dumpling('#2e2420', '#6b4a2a'))
    tea_cup = lambda liquid: svg(50, 44, f'  <path d="M6 10 L44 10 L40 38 L10 38 Z" fill="#eef3f7" {STROKE}/>\n  <path d="M9 16 L41 16 L39 30 L11 30 Z" fill="{liquid}"/>')
    write(b, 'TeaRaw', tea_cup('#d9ecc0'))
    write(b, 'TeaReady', tea_cup('#6bbf59'))


# ---- the pancake house ----

def pancake_house():
    b = 'kitchens_pancakes_prefabs'
    furnish(b, room('#fdf0dc', '#f7e2c2', '#c9a67a', '#b48f64', '#cfe8f7', ['#e8a24a', '#fffaf0', '#4aa3df']), counter('#fff3d6', '#8fb7d9', '#5f8db5'), '#4aa3df', '#eef3f7')
    # The batter in a mixing bowl with its whisk; the whipped cream in a bowl of its own.
    write(b, 'FoodSource_PancakesRaw', crate(f'''<path d="M84 6 L70 34" {STROKE}/><g {STROKE}><path d="M22 30 L108 30 Q104 56 65 56 Q26 56 22 30 Z" fill="#eef3f7"/>
  <ellipse cx="65" cy="30" rx="43" ry="9" fill="#f6e0b0"/></g><path d="M50 28 Q58 24 66 28 Q74 32 82 28" stroke="#e8c98a" stroke-width="3" fill="none" stroke-linecap="round"/>'''))
    write(b, 'FoodSource_Cream', crate(f'''<g {STROKE}><path d="M28 34 L102 34 Q98 56 65 56 Q32 56 28 34 Z" fill="#4aa3df"/>
  <path d="M36 34 Q36 18 50 20 Q54 6 66 10 Q80 6 82 20 Q96 18 94 34 Z" fill="#fffaf0"/></g><path d="M54 22 Q64 16 74 22" stroke="#e6dccb" stroke-width="3" fill="none" stroke-linecap="round"/>'''))
    # The griddle with its three pans, and the coffee machine with its two cups.
    machine(b, 'PancakesPan', 240, '#5d6670', lambda mid: wave(mid, '#ffc53d'))
    write(b, 'Place_PancakesPan', svg(62, 45, f'''  <ellipse cx="31" cy="22" rx="27" ry="18" fill="#3a3f45" {STROKE}/>
  <ellipse cx="31" cy="22" rx="18" ry="11" fill="none" stroke="#7a828b" stroke-width="3"/>'''))
    machine(b, 'CoffeeMachine', 160, '#8a5a36', lambda mid: f'<path d="M{mid - 6} 18 L{mid - 6} 32 M{mid + 6} 18 L{mid + 6} 32" stroke="#c98d5a" stroke-width="4" stroke-linecap="round"/>')
    write(b, 'Place_CoffeeMachine', slot('#5d6670', '  <path d="M12 36 L50 36" stroke="#7a828b" stroke-width="4" stroke-linecap="round"/>'))
    # The plates' mat; the plate the pancakes are served on.
    write(b, 'Plate', svg(76, 46, f'  <rect x="4" y="6" width="68" height="34" rx="10" fill="#c98d5a" {STROKE}/>\n  <path d="M12 16 L64 16 M12 30 L64 30" stroke="#8a5a36" stroke-width="3"/>'))
    write(b, 'PancakesPlate', svg(76, 46, f'  <ellipse cx="38" cy="23" rx="34" ry="19" fill="#ffffff" {STROKE}/>\n  <ellipse cx="38" cy="23" rx="22" ry="11" fill="none" stroke="#d6dde3" stroke-width="4"/>'))
    # A pancake: pale batter in the pan, a golden stack of two once fried, black when burnt.
    write(b, 'PancakesRaw', svg(70, 36, f'  <ellipse cx="35" cy="18" rx="31" ry="14" fill="#f6e0b0" {STROKE}/>\n  <g fill="#e8c98a"><circle cx="24" cy="16" r="2.5"/><circle cx="40" cy="13" r="2.5"/><circle cx="46" cy="21" r="2.5"/></g>'))
    write(b, 'PancakesReady', svg(70, 40, f'''  <g {STROKE}><ellipse cx="35" cy="27" rx="31" ry="10" fill="#d98b2e"/><ellipse cx="35" cy="18" rx="31" ry="10" fill="#e8a24a"/></g>
  <ellipse cx="35" cy="16" rx="20" ry="5" fill="#f6c67a"/>
  <path d="M30 12 Q36 18 34 26 Q33 30 36 31" stroke="#b8621b" stroke-width="4" fill="none" stroke-linecap="round"/>
  <rect x="29" y="10" width="12" height="7" rx="2" fill="#fff3a0" {STROKE}/>'''))
    # The upgraded stack (its upgrade's next level): three pancakes with blueberries.
    write(b, 'PancakesReady_1', svg(70, 40, f'''  <g {STROKE}><ellipse cx="35" cy="30" rx="31" ry="8" fill="#d98b2e"/><ellipse cx="35" cy="23" rx="31" ry="8" fill="#e8a24a"/><ellipse cx="35" cy="16" rx="31" ry="8" fill="#e8a24a"/></g>
  <path d="M30 12 Q36 18 34 24 Q33 28 36 29" stroke="#b8621b" stroke-width="4" fill="none" stroke-linecap="round"/>
  <g fill="#4aa3df" stroke="{LINE}" stroke-width="2"><circle cx="24" cy="13" r="4"/><circle cx="45" cy="12" r="4"/><circle cx="36" cy="9" r="4"/></g>'''))
    write(b, 'PancakesBurnt', svg(70, 40, f'''  <g {STROKE}><ellipse cx="35" cy="27" rx="31" ry="10" fill="#2e2420"/><ellipse cx="35" cy="18" rx="31" ry="10" fill="#3e302a"/></g>
  <path d="M22 16 L30 20 M42 14 L50 20" stroke="#6b4a2a" stroke-width="4" stroke-linecap="round"/>'''))
    # Whipped cream on top of the pancakes, with a strawberry.
    write(b, 'Cream', svg(46, 34, f'''  <path d="M4 30 Q2 18 12 18 Q12 6 23 8 Q34 6 34 18 Q44 18 42 30 Z" fill="#fffaf0" {STROKE}/>
  <path d="M14 24 Q23 18 32 24" stroke="#e6dccb" stroke-width="3" fill="none" stroke-linecap="round"/>
  <path d="M23 2 Q30 4 28 12 Q23 16 18 12 Q16 4 23 2 Z" fill="#d94b3b" stroke="{LINE}" stroke-width="3" stroke-linejoin="round"/>'''))
    mug = lambda liquid, top: svg(54, 50, f'''  <path d="M38 18 Q52 18 50 28 Q48 36 36 36" fill="none" {STROKE}/>
  <path d="M6 10 L40 10 L36 46 L10 46 Z" fill="#fffaf0" {STROKE}/>
  <path d="M8.5 16 L37.5 16 L36 24 L10 24 Z" fill="{liquid}"/>{top}''')
    write(b, 'CoffeeRaw', mug('#d9b98f', ''))
    write(b, 'CoffeeReady', mug('#6b3e26', '\n  <path d="M6 10 L40 10 L36 46 L10 46 Z" fill="none" stroke="#4a3426" stroke-width="4" stroke-linejoin="round"/>\n  <path d="M12 34 L34 34" stroke="#d94b3b" stroke-width="5"/>'))


# ---- the burger picnic's fryer: the trays its fries are laid on ----

def fryer_tray():
    write('kitchens_burgerpicnicparty_prefabs', 'Ready_FryerMachine',
          svg(62, 45, f'  <path d="M4 14 L58 14 L52 40 L10 40 Z" fill="#eef3f7" {STROKE}/>\n  <path d="M12 22 L50 22" stroke="#d94b3b" stroke-width="5"/>'))


if __name__ == '__main__':
    pizzeria()
    sushi_bar()
    pancake_house()
    fryer_tray()
