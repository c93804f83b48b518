#!/usr/bin/env python3
"""Draws the pancake house's pastry counter as SVG into resources/art/kitchens_pancakes_prefabs/ (the build renders
them to PNG): its body in its four states, its plate places, the plate the pastries are served on, the muffin,
the croissant and their baskets. Run from the checkout's root:

    tools/kitchenart/make_counter_art.py

Palette and outline as resources/art/README.md says."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_kitchen_art import STROKE, crate, machine, slot, svg, write  # noqa: E402

def muffin(x, y):
    # A paper cup with a brown top, its rim at (x, y), 36 wide.
    return (f'<path d="M{x + 2} {y} L{x + 7} {y + 22} L{x + 29} {y + 22} L{x + 34} {y} Z" fill="#e8a24a" {STROKE}/>'
            f'<path d="M{x + 12} {y + 4} L{x + 13} {y + 20} M{x + 18} {y + 4} L{x + 18} {y + 20} M{x + 24} {y + 4} L{x + 23} {y + 20}" stroke="#b8621b" stroke-width="2"/>'
            f'<path d="M{x} {y + 1} Q{x - 1} {y - 14} {x + 18} {y - 16} Q{x + 37} {y - 14} {x + 36} {y + 1} Z" fill="#8a5a36" {STROKE}/>'
            f'<g fill="#fff3d6"><circle cx="{x + 11}" cy="{y - 8}" r="2"/><circle cx="{x + 20}" cy="{y - 11}" r="2"/><circle cx="{x + 26}" cy="{y - 5}" r="2"/></g>')


def croissant(x, y):
    # A golden crescent 52 wide, its top left corner at (x, y).
    return (f'<path d="M{x + 2} {y + 22} Q{x + 4} {y + 2} {x + 26} {y} Q{x + 48} {y + 2} {x + 50} {y + 22} '
            f'Q{x + 42} {y + 14} {x + 26} {y + 14} Q{x + 10} {y + 14} {x + 2} {y + 22} Z" fill="#e8a24a" {STROKE}/>'
            f'<path d="M{x + 14} {y + 4} Q{x + 18} {y + 10} {x + 16} {y + 14} M{x + 26} {y + 1} L{x + 26} {y + 13} '
            f'M{x + 38} {y + 4} Q{x + 34} {y + 10} {x + 36} {y + 14}" stroke="#b8621b" stroke-width="3" fill="none" stroke-linecap="round"/>')


if __name__ == '__main__':
    b = 'kitchens_pancakes_prefabs'
    machine(b, 'PastryCounter', 240, '#c98d5a',
            lambda mid: f'<path d="M{mid - 20} 30 Q{mid} 14 {mid + 20} 30" stroke="#ffc53d" stroke-width="4" fill="none" stroke-linecap="round"/>')
    write(b, 'Ready_PastryCounter', slot('#fff3d6', '  <path d="M12 36 L50 36" stroke="#e6dccb" stroke-width="4" stroke-linecap="round"/>'))
    write(b, 'PastryPlate', svg(62, 36, f'  <ellipse cx="31" cy="18" rx="28" ry="14" fill="#ffffff" {STROKE}/>\n'
                                        '  <ellipse cx="31" cy="18" rx="18" ry="8" fill="none" stroke="#4aa3df" stroke-width="3"/>'))
    write(b, 'Muffin', svg(42, 44, '  ' + muffin(3, 19)))
    write(b, 'Croissant', svg(56, 30, '  ' + croissant(2, 3)))
    write(b, 'FoodSource_Muffin', crate('  ' + muffin(22, 38) + muffin(72, 38) + muffin(47, 30)))
    write(b, 'FoodSource_Croissant', crate('  ' + croissant(14, 28) + croissant(64, 28) + croissant(38, 18)))
