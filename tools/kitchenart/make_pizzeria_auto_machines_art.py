#!/usr/bin/env python3
"""Draws the pictures of the pizzeria's machines that work by themselves, the garlic bread conveyor and the
salami slicer, and of their foods, as SVG into resources/art/kitchens_bellissimo_prefabs/ (the build renders
them to PNG). Run from the checkout's root:

    tools/kitchenart/make_pizzeria_auto_machines_art.py

Palette, outline and sizes as make_kitchen_art.py draws them."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_kitchen_art import LINE, STROKE, crate, machine, slot, svg, wave, write  # noqa: E402

B = 'kitchens_bellissimo_prefabs'


def garlic_bread(crust, top, herbs):
    """A slice of baguette from above: its crust, its buttered middle and the herbs on it."""
    flecks = ''.join(f'<circle cx="{x}" cy="{y}" r="2.5"/>' for x, y in ((18, 17), (27, 24), (35, 15), (24, 13), (38, 24))) if herbs else ''
    return svg(56, 40, f'''  <ellipse cx="28" cy="20" rx="25" ry="16" fill="{crust}" {STROKE}/>
  <ellipse cx="28" cy="19" rx="17" ry="10" fill="{top}"/>
  <g fill="#4f9a43">{flecks}</g>''')


def conveyor():
    # The conveyor oven: a long metal body; the belt runs over it from the oven's mouth to its end.
    machine(B, 'GarlicBreadConveyor', 300, '#b8c2cc', lambda mid: wave(mid, '#ffc53d'))
    write(B, 'Place_GarlicBreadConveyor', slot('#3a2a22', '  <path d="M10 40 Q31 8 52 40 Z" fill="#ff9a3d" opacity="0.55"/>'))
    # A ready place is a stop on the belt: a stretch of it over three rollers, which the belt covers once it runs.
    write(B, 'Ready_GarlicBreadConveyor', slot('#5d6670', '''  <g stroke="#3a3f45" stroke-width="3"><line x1="20" y1="6" x2="20" y2="39"/><line x1="42" y1="6" x2="42" y2="39"/></g>
  <g fill="#b8c2cc"><circle cx="10" cy="22" r="4"/><circle cx="31" cy="22" r="4"/><circle cx="52" cy="22" r="4"/></g>'''))
    rollers = ''.join(f'<circle cx="{x}" cy="17" r="4" fill="#b8c2cc"/>' for x in range(16, 280, 22))
    slats = ''.join(f'<line x1="{x}" y1="6" x2="{x}" y2="28"/>' for x in range(26, 270, 22))
    write(B, 'GarlicBreadConveyor_Belt', svg(280, 34, f'''  <rect x="3" y="3" width="274" height="28" rx="14" fill="#5d6670" {STROKE}/>
  <g stroke="#3a3f45" stroke-width="3">{slats}</g>
  <g>{rollers}</g>'''))
    write(B, 'GarlicBreadRaw', garlic_bread('#f6e0b0', '#fff3d6', False))
    write(B, 'GarlicBreadReady', garlic_bread('#e8a24a', '#ffd23f', True))


# Where the stock's slices lie on its crate, the first at the back.
SLICES = ((40, 44), (65, 38), (90, 44))


def salami_slice(x, y):
    """A round slice of salami, flecked with fat, leaning on the crate's rim."""
    return (f'<ellipse cx="{x}" cy="{y}" rx="17" ry="14" fill="#c0623f" {STROKE}/>\n'
            f'<g fill="#fff3d6"><circle cx="{x - 6}" cy="{y - 4}" r="2.5"/><circle cx="{x + 5}" cy="{y + 3}" r="2.5"/>'
            f'<circle cx="{x + 3}" cy="{y - 6}" r="2"/></g>\n')


def slicer():
    # The slicer: a red base with its round blade on the left and a wooden board under the plates on the right;
    # a salami log waits on the blade's carriage.
    write(B, 'Machine_SalamiSlicer', svg(260, 60, f'''  <rect x="4" y="8" width="252" height="48" rx="10" fill="#d94b3b" {STROKE}/>
  <rect x="96" y="16" width="150" height="32" rx="6" fill="#c98d5a" {STROKE}/>
  <path d="M108 26 L234 26 M108 38 L234 38" stroke="#8a5a36" stroke-width="3"/>
  <rect x="14" y="20" width="70" height="26" rx="13" fill="#b8c2cc" {STROKE}/>'''))
    # The log on the carriage, drawn on its own (the cut marks go over it), 58 x 22 as it lies at (20, 22).
    write(B, 'SalamiSlicer_Log', svg(58, 22, f'''  <rect x="2" y="2" width="54" height="18" rx="9" fill="#c0623f" {STROKE}/>
  <g fill="#fff3d6"><circle cx="16" cy="8" r="2.5"/><circle cx="30" cy="14" r="2.5"/><circle cx="42" cy="7" r="2.5"/></g>'''))
    # A cut mark across the log: none yet (a faint crease), scored by the blade, cut through (a pale gap).
    write(B, 'SalamiSlicer_Mark_empty', svg(8, 24, '  <line x1="4" y1="6" x2="4" y2="18" stroke="#a9523a" stroke-width="1.5" opacity="0.5"/>'))
    write(B, 'SalamiSlicer_Mark_scored', svg(8, 24, '  <line x1="4" y1="3" x2="4" y2="21" stroke="#3b1e14" stroke-width="4" stroke-linecap="round"/>'))
    write(B, 'SalamiSlicer_Mark_cut', svg(8, 24, f'''  <rect x="1" y="1" width="6" height="22" rx="3" fill="#ef8f8f" {STROKE}/>
  <line x1="4" y1="5" x2="4" y2="19" stroke="#fff3d6" stroke-width="2"/>'''))
    blade = f'''  <circle cx="30" cy="30" r="26" fill="#eef3f7" {STROKE}/>
  <circle cx="30" cy="30" r="17" fill="#b8c2cc" stroke="#5d6670" stroke-width="3"/>
  <circle cx="30" cy="30" r="6" fill="#5d6670" {STROKE}/>'''
    write(B, 'SalamiSlicer_Blade_idle', svg(60, 60, blade))
    # At work: the blade spins (its sweep lines) and a slice comes off it.
    write(B, 'SalamiSlicer_Blade_work', svg(60, 60, blade + f'''
  <path d="M12 12 A26 26 0 0 1 48 12 M48 48 A26 26 0 0 1 12 48" fill="none" stroke="#4aa3df" stroke-width="4" stroke-linecap="round"/>
  <ellipse cx="46" cy="44" rx="10" ry="8" fill="#c0623f" {STROKE}/>'''))
    write(B, 'Salami', svg(34, 30, f'''  <ellipse cx="17" cy="15" rx="14" ry="12" fill="#c0623f" {STROKE}/>
  <g fill="#fff3d6"><circle cx="12" cy="12" r="2.5"/><circle cx="21" cy="18" r="2.5"/><circle cx="20" cy="9" r="2"/></g>'''))
    write(B, 'Bread', svg(62, 42, f'''  <path d="M6 30 Q4 8 20 6 Q31 2 42 6 Q58 8 56 30 Q56 38 31 38 Q6 38 6 30 Z" fill="#e8a24a" {STROKE}/>
  <path d="M12 28 Q11 13 22 12 Q31 9 40 12 Q51 13 50 28 Q50 33 31 33 Q12 33 12 28 Z" fill="#f6e0b0"/>'''))
    write(B, 'Ready_SalamiSlicer', slot('#c98d5a', '  <path d="M10 15 L52 15 M10 30 L52 30" stroke="#8a5a36" stroke-width="3"/>'))
    # The slicer's stock: an empty crate, and the crate holding one to three cut slices.
    write(B, 'FoodSource_Salami', crate(''))
    for n in range(4):
        write(B, f'FoodSource_Salami_{n}', crate(''.join(salami_slice(x, y) for x, y in SLICES[:n])))


if __name__ == '__main__':
    conveyor()
    slicer()
