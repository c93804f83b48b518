#!/usr/bin/env python3
"""Draws the food sources' looks for the later levels of their food's upgrade as SVG into resources/art/<bundle>/
(the build renders them to PNG): `FoodSource_{food}_Level{n}`, the source from level n on, drawn on the crate's
own 130 x 110 canvas, and `FoodSource_{food}_Stand{n}`, the stand it is lifted onto at level n. Run from the
checkout's root:

    tools/kitchenart/make_provider_level_art.py

Palette and outline as resources/art/README.md says."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_kitchen_art import STROKE, svg, write  # noqa: E402

RED = '#d94b3b'
GOLD = '#ffd23f'
CHEESE = '#ffd23f'
CHEESE_DARK = '#e8b020'
WOOD = '#c98d5a'
DARK_WOOD = '#8a5a36'


def painted_crate(top):
    """A food source bought up: a red-painted crate with a gold band, its food heaped on top."""
    return svg(130, 110, f'''  <rect x="6" y="50" width="118" height="56" rx="8" fill="{RED}" {STROKE}/>
  <rect x="6" y="72" width="118" height="12" fill="{GOLD}" {STROKE}/>
  <rect x="6" y="50" width="118" height="56" rx="8" fill="none" {STROKE}/>
{top}''')


def stand():
    """A low wooden stand: a plank on two legs, as wide as a crate."""
    return svg(130, 20, f'''  <path d="M20 8 L20 18 M110 8 L110 18" stroke="#4a3426" stroke-width="8" stroke-linecap="round"/>
  <path d="M20 8 L20 18 M110 8 L110 18" stroke="{DARK_WOOD}" stroke-width="3" stroke-linecap="round"/>
  <rect x="4" y="2" width="122" height="8" rx="3" fill="{WOOD}" {STROKE}/>''')


def cheese_wheel():
    """A whole cheese wheel standing behind a cut wedge."""
    return (f'  <ellipse cx="54" cy="38" rx="40" ry="20" fill="{CHEESE}" {STROKE}/>\n'
            f'  <path d="M14 38 L14 50 A40 20 0 0 0 94 50 L94 38" fill="{CHEESE_DARK}" {STROKE}/>\n'
            f'  <ellipse cx="54" cy="38" rx="40" ry="20" fill="{CHEESE}" {STROKE}/>\n'
            f'  <g {STROKE} fill="{CHEESE}"><path d="M84 56 L84 34 L116 40 L116 56 Z"/></g>\n'
            f'  <g fill="{CHEESE_DARK}"><circle cx="40" cy="34" r="4"/><circle cx="64" cy="42" r="3"/><circle cx="100" cy="48" r="4"/></g>\n')


def main():
    burger = 'kitchens_burgerpicnicparty_prefabs'
    write(burger, 'FoodSource_Cheese_Level1', painted_crate(cheese_wheel()))
    write(burger, 'FoodSource_Cheese_Stand1', stand())


if __name__ == '__main__':
    main()
