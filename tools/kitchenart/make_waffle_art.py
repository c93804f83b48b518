#!/usr/bin/env python3
"""Draws the pancake house's waffle iron as SVG into resources/art/kitchens_pancakes_prefabs/ (the build renders
them to PNG): its body in its four states, its irons and plate places, the plate the waffles are served on,
the batter's bowl, the waffle as batter, baked and burnt on the iron, and the waffle with berries that goes
onto the plate. Run from the checkout's root:

    tools/kitchenart/make_waffle_art.py

Palette and outline as resources/art/README.md says."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_kitchen_art import LINE, STROKE, crate, machine, slot, svg, write  # noqa: E402


def waffle(fill, grid, extra=''):
    # A square waffle 48 wide with its grid pressed in, tilted a little as it lies.
    cells = ''.join(f'M{12 + 8 * i} 8 L{10 + 8 * i} 36 ' for i in range(4)) + ''.join(f'M6 {14 + 7 * j} L44 {14 + 7 * j} ' for j in range(3))
    return svg(52, 44, f'''  <path d="M6 6 L46 6 L44 38 L4 38 Z" fill="{fill}" {STROKE}/>
  <path d="{cells}" stroke="{grid}" stroke-width="3" fill="none" stroke-linecap="round"/>
  <path d="M6 6 L46 6 L44 38 L4 38 Z" fill="none" {STROKE}/>{extra}''')


BERRIES = (f'\n  <g stroke="{LINE}" stroke-width="2"><circle cx="17" cy="16" r="5" fill="#d94b3b"/><circle cx="30" cy="13" r="5" fill="#7a4fb8"/>'
           f'<circle cx="35" cy="25" r="5" fill="#d94b3b"/><circle cx="21" cy="28" r="5" fill="#4aa3df"/></g>'
           f'\n  <path d="M26 4 L30 9 M36 18 L38 21" stroke="#4f9a43" stroke-width="3" stroke-linecap="round"/>')


def waffle_iron(b):
    # The waffle as batter, baked and burnt on the iron; with berries on its plate.
    for name, fill, grid in (('WafflesRaw', '#f6e0b0', '#e8c98a'), ('WafflesReady', '#e8a24a', '#b8621b'), ('WafflesBurnt', '#2e2420', '#6b4a2a')):
        write(b, name, waffle(fill, grid))
    write(b, 'WafflesBerries', waffle('#e8a24a', '#b8621b', BERRIES))
    write(b, 'WafflePlate', svg(62, 36, f'  <ellipse cx="31" cy="18" rx="28" ry="14" fill="#ffffff" {STROKE}/>\n'
                                        '  <ellipse cx="31" cy="18" rx="18" ry="8" fill="none" stroke="#d94b3b" stroke-width="3"/>'))
    # The batter in a jug with a waffle leaning on it.
    write(b, 'FoodSource_WafflesRaw', crate(f'''<g {STROKE}><path d="M30 18 L58 18 L62 50 L26 50 Z" fill="#eef3f7"/>
  <path d="M58 24 Q72 26 64 40" fill="none"/><path d="M28 30 L60 30 L62 50 L26 50 Z" fill="#f6e0b0"/>
  <path d="M70 50 L104 50 L100 22 L74 22 Z" fill="#e8a24a"/></g>
  <path d="M80 22 L78 50 M88 22 L88 50 M96 22 L97 50 M73 32 L102 32 M72 41 L103 41" stroke="#b8621b" stroke-width="3" stroke-linecap="round"/>'''))
    # An open iron: its dark plate with the waffle grid in it; the plates' places, with a red stripe.
    write(b, 'Place_WaffleIron', slot('#3a3f45', '  <path d="M17 8 L17 37 M26 8 L26 37 M35 8 L35 37 M44 8 L44 37 M9 15 L53 15 M9 22.5 L53 22.5 M9 30 L53 30" stroke="#5d6670" stroke-width="3" stroke-linecap="round"/>'))
    write(b, 'Ready_WaffleIron', slot('#fff3d6', '  <path d="M12 36 L50 36" stroke="#f59ebd" stroke-width="4" stroke-linecap="round"/>'))
    machine(b, 'WaffleIron', 170, '#8a5a36',
            lambda mid: f'<path d="M{mid - 16} 18 L{mid + 16} 18 M{mid - 16} 25 L{mid + 16} 25 M{mid - 16} 32 L{mid + 16} 32" stroke="#ffc53d" stroke-width="3" stroke-linecap="round"/>')


if __name__ == '__main__':
    waffle_iron('kitchens_pancakes_prefabs')
