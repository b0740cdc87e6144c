#!/usr/bin/env python3
"""Draws the interface pictures: the runners' avatars (one per skin, in skin order), coin,
pause, star and the three rank badges.
    python3 tools/make_textures.py
"""
import math
from pathlib import Path

from make_runner import ASSETS, SKINS, write_png

SIZE = 96

DIGITS = {  # 3x5 pixel digits for the badges
    "1": ["010", "110", "010", "010", "111"],
    "2": ["111", "001", "111", "100", "111"],
    "3": ["111", "001", "111", "001", "111"],
}


def disc(x, y, r, cx=SIZE / 2, cy=SIZE / 2):
    """Coverage of a disc at a pixel, softened at the rim."""
    d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
    return max(0.0, min(1.0, r - d + 0.5))


def avatar(shirt, trim):
    def pixel(x, y):
        inside = disc(x, y, SIZE / 2 - 1)
        head = disc(x, y, 20, SIZE / 2, 38)
        body = disc(x, y, 34, SIZE / 2, 100)
        skin = (0.93, 0.74, 0.6)
        colour = skin if head > 0.5 else shirt if body > 0.5 else (0.85, 0.9, 1.0)
        if body > 0.5 and 72 < y < 78:
            colour = trim
        return (*colour, inside)
    return pixel


def star(x, y):
    cx = cy = SIZE / 2
    a = math.atan2(y + 0.5 - cy, x + 0.5 - cx) + math.pi / 2
    d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
    # Radius of a five-pointed star along this angle.
    k = (a % (2 * math.pi / 5)) / (2 * math.pi / 5)
    edge = 44 - 24 * abs(1 - 2 * k)
    return (1.0, 0.85, 0.2, max(0.0, min(1.0, edge - d)))


def badge(number, colour):
    rows = DIGITS[number]
    def pixel(x, y):
        inside = disc(x, y, SIZE / 2 - 2)
        gx, gy = (x - 30) // 12, (y - 18) // 12
        on = 0 <= gx < 3 and 0 <= gy < 5 and rows[gy][gx] == "1"
        c = (0.12, 0.1, 0.08) if on else colour
        return (*c, inside)
    return pixel


def coin(x, y):
    inner = disc(x, y, 34)
    return (1.0, 0.78 + 0.1 * inner, 0.15, disc(x, y, SIZE / 2 - 2))


def pause(x, y):
    bar = (28 <= x < 42 or 54 <= x < 68) and 24 <= y < 72
    return (1, 1, 1, 1.0 if bar else 0.0)


if __name__ == "__main__":
    for i, (shirt, _, trim) in enumerate(SKINS):
        write_png(ASSETS / f"textures/avatars/avatar{i}.png", SIZE, SIZE, avatar(shirt, trim))
    write_png(ASSETS / "textures/ui/star.png", SIZE, SIZE, star)
    write_png(ASSETS / "textures/ui/coin.png", SIZE, SIZE, coin)
    write_png(ASSETS / "textures/ui/pause.png", SIZE, SIZE, pause)
    for n, colour in (("1", (1.0, 0.82, 0.2)), ("2", (0.8, 0.82, 0.86)), ("3", (0.8, 0.5, 0.25))):
        write_png(ASSETS / f"textures/ui/badge{n}.png", SIZE, SIZE, badge(n, colour))
    print("wrote avatars and interface pictures under", ASSETS / "textures")
