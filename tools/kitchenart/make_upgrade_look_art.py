#!/usr/bin/env python3
"""Draws how a machine shows the level of its upgrade bought between levels, as SVG into
resources/art/kitchens_common/ (the build renders them to PNG): `Machine_Trim_{n}`, the trim along the foot
of its body at level n (steel, then copper, silver and gold), `Machine_Badge_Top`, the rosette on a machine
bought up to its last level, with `Machine_Badge_Sparkle` blinking over it, and `Place_Lock`, the padlock
over a place the machine's level does not open yet, and `Machine_Gauge_{n}`, the gauge on the machine's
body whose needle climbs and whose rim takes the trim's metal with the level. Run from the checkout's root:

    tools/kitchenart/make_upgrade_look_art.py

Palette and outline as resources/art/README.md says."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_kitchen_art import LINE, STROKE, svg, write  # noqa: E402

COMMON = 'kitchens_common'
# Steel, copper, silver, gold: each a face and a shine.
TRIMS = [('#8a949e', '#b8c2cc'), ('#c0703a', '#e8a070'), ('#c8d0d8', '#f4f8fc'), ('#ffc53d', '#fff3a0')]


def trim(face, shine):
    """A rounded band with a shine line and rivets, stretched along the body's foot."""
    rivets = ''.join(f'<circle cx="{x}" cy="10" r="2.5"/>' for x in (14, 100, 186))
    return svg(200, 20, f'''  <rect x="3" y="3" width="194" height="14" rx="7" fill="{face}" {STROKE}/>
  <path d="M12 7 L188 7" stroke="{shine}" stroke-width="3" stroke-linecap="round"/>
  <g fill="{LINE}">{rivets}</g>''')


def badge():
    """A gold rosette with two ribbons and a star."""
    return svg(44, 52, f'''  <path d="M12 30 L6 50 L16 45 L20 52 L24 34 Z M32 30 L38 50 L28 45 L24 52 L20 34 Z" fill="#d94b3b" {STROKE}/>
  <circle cx="22" cy="22" r="18" fill="#ffc53d" {STROKE}/>
  <path d="M22 10 L25.5 18 L34 18.5 L27.5 24 L29.5 32 L22 27.5 L14.5 32 L16.5 24 L10 18.5 L18.5 18 Z" fill="#fff3a0" stroke="{LINE}" stroke-width="2" stroke-linejoin="round"/>''')


def sparkle():
    """A four-pointed white glint."""
    return svg(30, 30, '''  <path d="M15 1 L18 12 L29 15 L18 18 L15 29 L12 18 L1 15 L12 12 Z" fill="#ffffff" stroke="#ffd23f" stroke-width="2" stroke-linejoin="round"/>''')


def lock():
    """A padlock on a dim plate, the size of a machine's place."""
    return svg(62, 45, f'''  <rect x="3" y="3" width="56" height="39" rx="8" fill="#3a3f45" fill-opacity="0.55"/>
  <path d="M23 20 L23 14 A8 8 0 0 1 39 14 L39 20" fill="none" stroke="{LINE}" stroke-width="7"/>
  <path d="M23 20 L23 14 A8 8 0 0 1 39 14 L39 20" fill="none" stroke="#b8c2cc" stroke-width="3"/>
  <rect x="18" y="19" width="26" height="20" rx="4" fill="#ffc53d" {STROKE}/>
  <circle cx="31" cy="27" r="3" fill="{LINE}"/><path d="M31 28 L31 34" stroke="{LINE}" stroke-width="3" stroke-linecap="round"/>''')


def gauge(level, rim):
    """A round dial, green to red, its needle further right at each level."""
    angle = math.radians(-60 + 40 * level)
    x, y = 24 + 14 * math.sin(angle), 26 - 14 * math.cos(angle)
    return svg(48, 48, f'''  <circle cx="24" cy="26" r="20" fill="{rim}" {STROKE}/>
  <circle cx="24" cy="26" r="14" fill="#fff3d6" stroke="{LINE}" stroke-width="2"/>
  <path d="M12.9 34.5 A14 14 0 0 1 17 13.9" fill="none" stroke="#6bbf59" stroke-width="4"/>
  <path d="M17 13.9 A14 14 0 0 1 31 13.9" fill="none" stroke="#ffd23f" stroke-width="4"/>
  <path d="M31 13.9 A14 14 0 0 1 35.1 34.5" fill="none" stroke="#d94b3b" stroke-width="4"/>
  <path d="M24 26 L{x:.1f} {y:.1f}" stroke="{LINE}" stroke-width="3.5" stroke-linecap="round"/>
  <circle cx="24" cy="26" r="3.5" fill="{LINE}"/>''')


def main():
    for level, (face, shine) in enumerate(TRIMS):
        write(COMMON, f'Machine_Trim_{level}', trim(face, shine))
        write(COMMON, f'Machine_Gauge_{level}', gauge(level, shine))
    write(COMMON, 'Machine_Badge_Top', badge())
    write(COMMON, 'Machine_Badge_Sparkle', sparkle())
    write(COMMON, 'Place_Lock', lock())


if __name__ == '__main__':
    main()
