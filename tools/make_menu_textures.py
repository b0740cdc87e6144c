#!/usr/bin/env python3
"""Draws the menu's interface pictures under textures/ui/menu/: white shapes that the scene tints
(pill buttons, rounded cards of three shapes, an avatar ring, arrows, a padlock, the crest of
the water band) and the timed gift, drawn in its own colours.
    python3 tools/make_menu_textures.py
"""
import math

from make_runner import ASSETS, write_png

OUT = ASSETS / "textures/ui/menu"


def clamp(v):
    return max(0.0, min(1.0, v))


def rounded_rect(width, height, radius, x, y):
    """Coverage of a rounded rectangle filling the picture, softened at its edge."""
    px, py = x + 0.5, y + 0.5
    qx = max(radius - px, px - (width - radius), 0.0)
    qy = max(radius - py, py - (height - radius), 0.0)
    return clamp(radius - math.hypot(qx, qy) + 0.5)


def pill(width=256, height=96):
    # Lighter at the top, a darker lip at the bottom: a button that stands up from the screen.
    def pixel(x, y):
        cover = rounded_rect(width, height, height / 2, x, y)
        shade = 1.0 if y < height * 0.78 else 0.78
        gloss = 0.08 * clamp(1 - y / (height * 0.5))
        return (clamp(shade + gloss), clamp(shade + gloss), clamp(shade + gloss), cover)
    return width, height, pixel


def card(width, height, radius=22):
    # Drawn near the shape it is shown at, so the stretched corners stay round.
    def pixel(x, y):
        return (1.0, 1.0, 1.0, rounded_rect(width, height, radius, x, y))
    return width, height, pixel


def ring(size=128, width=9):
    def pixel(x, y):
        d = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2)
        outer = clamp(size / 2 - 1 - d + 0.5)
        inner = clamp(d - (size / 2 - 1 - width) + 0.5)
        return (1.0, 1.0, 1.0, min(outer, inner))
    return size, size, pixel


def arrow(pointing_right, size=96):
    # A thick chevron: the band between two parallel V shapes.
    def pixel(x, y):
        px = x + 0.5 if pointing_right else size - x - 0.5
        py = abs(y + 0.5 - size / 2)
        along = px - 30 + py * 0.9
        cover = clamp(min(along, 22 - along) + 0.5) * clamp(30 - py + 0.5)
        return (1.0, 1.0, 1.0, cover)
    return size, size, pixel


def lock(size=96):
    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        body = rounded_rect(56, 40, 8, px - 20 - 0.5, py - 44 - 0.5) if 20 <= px <= 76 and 44 <= py <= 84 else 0.0
        d = math.hypot(px - 48, py - 44)
        shackle = clamp(min(d - 11, 21 - d) + 0.5) if py <= 46 else 0.0
        legs = 1.0 if 46 <= py <= 48 and (27 <= px <= 37 or 59 <= px <= 69) else 0.0
        hole = math.hypot(px - 48, py - 60) < 6 or (45 <= px <= 51 and 60 <= py <= 72)
        cover = max(body, shackle, legs)
        return (1.0, 1.0, 1.0, 0.0 if hole and body > 0.5 else cover)
    return size, size, pixel


def wave(width=512, height=64, swells=4):
    # The top edge of the water band at the bottom of the menu: whole swells, so it tiles when the
    # menu slides it along by one.
    def pixel(x, y):
        crest = height * 0.45 + math.sin(x / width * 2 * math.pi * swells) * height * 0.18
        return (1.0, 1.0, 1.0, clamp(y + 0.5 - crest))
    return width, height, pixel


def gift(size=160):
    # A red box under a lid, a gold ribbon both ways and a bow of two loops on top.
    red, lid, gold = (0.9, 0.2, 0.25), (0.98, 0.3, 0.32), (1.0, 0.82, 0.2)

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        box = rounded_rect(116, 80, 10, px - 22, py - 70) if 22 <= px <= 138 and 70 <= py <= 150 else 0.0
        top = rounded_rect(136, 30, 8, px - 12, py - 44) if 12 <= px <= 148 and 44 <= py <= 74 else 0.0
        ribbon = abs(px - 80) < 11 or 98 <= py <= 112
        loops = [math.hypot((px - cx) / 1.4, py - 30) for cx in (58, 102)]
        bow = clamp(max(min(d - 6, 17 - d) for d in loops) + 0.5) if py < 46 else 0.0
        knot = clamp(10 - math.hypot(px - 80, py - 38) + 0.5)
        if max(bow, knot) > 0.0 and top < 1.0:
            return (*gold, max(bow, knot))
        if top > 0.0:
            return (*(gold if abs(px - 80) < 11 else lid), top)
        if box > 0.0:
            return (*(gold if ribbon else red), box)
        return (1.0, 1.0, 1.0, 0.0)
    return size, size, pixel


PICTURES = {
    "pill": pill(), "card_tall": card(300, 480), "card_wide": card(440, 300),
    "card_strip": card(460, 200), "ring": ring(), "arrow_left": arrow(False),
    "arrow_right": arrow(True), "lock": lock(), "wave": wave(), "gift": gift(),
}

if __name__ == "__main__":
    for name, (width, height, pixel) in PICTURES.items():
        write_png(OUT / f"{name}.png", width, height, pixel)
    print("wrote", len(PICTURES), "menu pictures under", OUT)
