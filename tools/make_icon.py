#!/usr/bin/env python3
"""Draws the game's application icon at the sizes desktops look for, under desktop/icons/:
a rounded square of evening sea, a sun low over it and a white wave crest running across.
The browser build's page icons go under web/icons/: 192 and 512 pixels, and a maskable one
that fills its whole square (a phone cuts its own shape out of it).
    python3 tools/make_icon.py
"""
import math
from pathlib import Path

from make_runner import write_png

OUT = Path(__file__).resolve().parent.parent / "desktop" / "icons"
WEB_OUT = Path(__file__).resolve().parent.parent / "web" / "icons"
SIZES = (512, 256, 128, 64, 48, 32, 16)
WEB_SIZES = (192, 512)


def clamp(v):
    return max(0.0, min(1.0, v))


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def icon(size, maskable=False):
    # Drawn in a 512-unit square whatever the size, so every size shows the same picture;
    # `soft` is one pixel in those units, for edges that stay smooth when small.
    s = 512.0 / size
    soft = s
    sky_top, sky_low = (0.99, 0.62, 0.30), (1.0, 0.84, 0.52)
    sea_top, sea_low = (0.05, 0.48, 0.72), (0.02, 0.20, 0.42)
    sun = (1.0, 0.95, 0.70)

    def pixel(x, y):
        u, v = (x + 0.5) * s, (y + 0.5) * s
        # The rounded square fills the icon, with 96-unit corners.
        qx = max(96 - u, u - (512 - 96), 0.0)
        qy = max(96 - v, v - (512 - 96), 0.0)
        cover = 1.0 if maskable else clamp((96 - math.hypot(qx, qy)) / soft + 0.5)
        # The waterline swells; above it the sky and the sun, below it the sea.
        line = 300 + 18 * math.sin(u / 512 * 2 * math.pi * 1.5 + 0.6)
        if v < line:
            colour = mix(sky_top, sky_low, clamp(v / line))
            d = math.hypot(u - 330, v - 235)
            colour = mix(colour, sun, clamp((86 - d) / soft + 0.5))
        else:
            colour = mix(sea_top, sea_low, clamp((v - line) / (512 - line)))
        # The crest: a thick white band just under the waterline.
        crest = abs(v - (line + 22)) - 14
        colour = mix(colour, (1.0, 1.0, 1.0), clamp(-crest / soft + 0.5))
        # A lighter second wave further down, for depth.
        low = 410 + 12 * math.sin(u / 512 * 2 * math.pi * 2 + 2.0)
        colour = mix(colour, (0.55, 0.85, 0.95), 0.8 * clamp((9 - abs(v - low)) / soft + 0.5))
        return (*colour, cover)

    return pixel


if __name__ == "__main__":
    for size in SIZES:
        write_png(OUT / f"tidesprint-{size}.png", size, size, icon(size))
    WEB_OUT.mkdir(parents=True, exist_ok=True)
    for size in WEB_SIZES:
        write_png(WEB_OUT / f"icon-{size}.png", size, size, icon(size))
    write_png(WEB_OUT / "icon-maskable-512.png", 512, 512, icon(512, maskable=True))
