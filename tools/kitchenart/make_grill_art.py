#!/usr/bin/env python3
"""Draws the sushi bar's salmon grill as SVG into resources/art/kitchens_sushi_prefabs/ (the build renders
them to PNG): its body in its four states, its grate, and the salmon raw and burnt on it (the seared
salmon is the topping's own picture). Run from the checkout's root:

    tools/kitchenart/make_grill_art.py

Palette and outline as resources/art/README.md says."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_kitchen_art import STROKE, machine, slot, svg, write  # noqa: E402


def fillet(fill, lines):
    return svg(64, 24, f'''  <path d="M6 14 Q18 2 34 6 Q50 2 58 14 Q44 22 32 20 Q18 22 6 14 Z" fill="{fill}" {STROKE}/>
  <path d="M20 12 Q28 8 36 12 M36 12 Q44 8 50 12" stroke="{lines}" stroke-width="3" fill="none" stroke-linecap="round"/>''')


if __name__ == '__main__':
    b = 'kitchens_sushi_prefabs'
    machine(b, 'SalmonGrill', 110, '#5d6670', lambda mid: f'<path d="M{mid - 10} 32 Q{mid - 14} 24 {mid - 10} 18 M{mid} 32 Q{mid - 4} 24 {mid} 18 M{mid + 10} 32 Q{mid + 6} 24 {mid + 10} 18" stroke="#ff7a2f" stroke-width="3" fill="none" stroke-linecap="round"/>')
    write(b, 'Place_SalmonGrill', slot('#3a3f45', '  <path d="M12 14 L50 14 M12 22.5 L50 22.5 M12 31 L50 31" stroke="#b8c2cc" stroke-width="4" stroke-linecap="round"/>'))
    write(b, 'SalmonRaw', fillet('#ffb4a2', '#fff3d6'))
    write(b, 'SalmonBurnt', fillet('#2e2420', '#6b4a2a'))
