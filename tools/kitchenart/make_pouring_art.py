#!/usr/bin/env python3
"""Draws the pouring drink machines' pictures as SVG into resources/art/<bundle>/ (the build renders them
to PNG): the sushi bar's clay teapot and the pancake house's coffee pot, upright and pouring, their shadows,
and the drink that rises in each cup (plain, and with the foam of the upgraded machine). Run from the
checkout's root:

    tools/kitchenart/make_pouring_art.py

Palette and outline as resources/art/README.md says; a picture's size is its sprite's pixels (100 to a
world unit). A pot's pictures are 72 x 90: the pot stands in their upper 58 pixels, and its pour runs
down to their bottom, where the cup stands."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_kitchen_art import LINE, STROKE, svg, write  # noqa: E402


def teapot(body, lid, band):
    """A round pot with its spout to the left, a lid with a knob and a handle to the right."""
    return (f'  <path d="M50 22 Q68 22 66 36 Q64 48 50 48" fill="none" {STROKE}/>\n'
            f'  <path d="M22 36 Q10 34 6 16 Q14 18 20 26" fill="{body}" {STROKE}/>\n'
            f'  <ellipse cx="38" cy="38" rx="22" ry="17" fill="{body}" {STROKE}/>\n'
            f'  <path d="M18 40 Q38 48 58 40" stroke="{band}" stroke-width="4" fill="none" stroke-linecap="round"/>\n'
            f'  <path d="M24 22 Q38 12 52 22 Z" fill="{lid}" {STROKE}/>\n'
            f'  <circle cx="38" cy="12" r="5" fill="{lid}" {STROKE}/>')


def coffee_pot(body, lid, band):
    """A tall metal pot with a pointed spout to the left and a dark handle to the right."""
    return (f'  <path d="M50 16 Q66 18 64 32 Q62 46 50 48" fill="none" stroke="{LINE}" stroke-width="7" stroke-linecap="round"/>\n'
            f'  <path d="M50 16 Q66 18 64 32 Q62 46 50 48" fill="none" stroke="#5d6670" stroke-width="3" stroke-linecap="round"/>\n'
            f'  <path d="M24 22 L6 14 L22 34 Z" fill="{body}" {STROKE}/>\n'
            f'  <path d="M24 12 L52 12 L56 54 L20 54 Z" fill="{body}" {STROKE}/>\n'
            f'  <path d="M22 40 L54 40" stroke="{band}" stroke-width="5"/>\n'
            f'  <rect x="26" y="6" width="24" height="8" rx="3" fill="{lid}" {STROKE}/>')


def pot_pictures(bundle, name, draw, body, lid, band, drink):
    upright = draw(body, lid, band)
    write(bundle, name, svg(72, 90, upright))
    # Pouring: the pot tipped forward round its middle, its drink running from the spout to the cup below.
    stream = (f'  <path d="M4 38 Q6 62 10 90" stroke="{LINE}" stroke-width="10" fill="none" stroke-linecap="round"/>\n'
              f'  <path d="M4 38 Q6 62 10 90" stroke="{drink}" stroke-width="5" fill="none" stroke-linecap="round"/>\n')
    write(bundle, f'{name}_pour', svg(72, 90, stream + f'  <g transform="rotate(-32 38 32) translate(0 2)">\n{upright}\n  </g>'))
    # Its shadow on the counter: full under the pot at rest, faint while the pot is away pouring.
    write(bundle, f'{name}_shadow', svg(62, 14, '  <ellipse cx="31" cy="7" rx="28" ry="6" fill="#4a3426" opacity="0.35"/>'))
    write(bundle, f'{name}_shadow_away', svg(62, 14, '  <ellipse cx="31" cy="7" rx="16" ry="3.5" fill="#4a3426" opacity="0.15"/>'))


def fill(bundle, machine, w, h, drink, foam):
    """The drink in a cup, squeezed to the share poured: plain, and topped with foam on the upgraded machine."""
    shape = f'M0 0 L{w} 0 L{w - 2} {h} L2 {h} Z'
    write(bundle, f'CupFill_{machine}', svg(w, h, f'  <path d="{shape}" fill="{drink}"/>'))
    write(bundle, f'CupFill_{machine}_1', svg(w, h, f'  <path d="{shape}" fill="{drink}"/>\n  <rect x="0" y="0" width="{w}" height="{max(2, h // 3)}" fill="{foam}"/>'))


if __name__ == '__main__':
    b = 'kitchens_sushi_prefabs'
    pot_pictures(b, 'Teapot', teapot, '#c0623f', '#8a5a36', '#f6e7c8', '#6bbf59')
    fill(b, 'TeaMachine', 32, 14, '#6bbf59', '#d9ecc0')
    b = 'kitchens_pancakes_prefabs'
    pot_pictures(b, 'CoffeePot', coffee_pot, '#b8c2cc', '#5d6670', '#d94b3b', '#6b3e26')
    fill(b, 'CoffeeMachine', 29, 8, '#6b3e26', '#d9b98f')
