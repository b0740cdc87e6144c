#!/usr/bin/env python3
"""Draws the pictures of the first two screens: the splash art (a dawn sea with rolling waves),
the consent screen's backdrop, the dialog's card, its shield icon and the rounded buttons.
    python3 tools/make_intro_pictures.py
"""
import math

from make_runner import ASSETS, write_png

OUT = ASSETS / "textures/intro"


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def ramp(stops, t):
    """Colour along a list of (position, colour) stops."""
    for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
        if t <= p1:
            return mix(c0, c1, (t - p0) / (p1 - p0) if p1 > p0 else 1.0)
    return stops[-1][1]


def cover(distance):
    """Coverage of an edge one pixel wide: 1 inside (negative distance), 0 outside."""
    return max(0.0, min(1.0, 0.5 - distance))


def wave_height(u, k):
    """Height (fraction of the picture) of wave band k above its baseline at u."""
    length = 0.55 + 0.25 * k
    phase = 1.7 * k
    return (0.012 + 0.006 * k) * math.sin(2 * math.pi * u / length + phase) + \
        0.006 * math.sin(2 * math.pi * u / (length * 0.37) + 2.3 * phase)


def sea_waves(u, y, h, base, colours, foam=(0.92, 0.98, 1.0)):
    """The nearest wave band over the sea colour `base`, with a foam line on each crest."""
    colour = base
    for k, (top, band) in enumerate(colours):
        crest = (top - wave_height(u, k)) * h
        if y < crest - 3:
            break
        inside = cover(crest - y)
        depth = (y - crest) / h
        shade = mix(band, tuple(c * 0.7 for c in band), depth * 6)
        colour = mix(colour, shade, inside)
        foam_line = max(0.0, 1.0 - abs(y - crest - 1.5) / 2.5) * (0.55 + 0.45 * math.sin(u * 40 + k))
        colour = mix(colour, foam, foam_line * 0.8)
    return colour


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


# A sprinter in mid-stride, in units of its height, feet at 0 and up negative.
SPRINTER = [  # (from, to, thickness)
    ((0.10, -0.77), (-0.03, -0.47), 0.12),                                          # torso
    ((0.08, -0.73), (0.22, -0.60), 0.07), ((0.22, -0.60), (0.27, -0.77), 0.06),     # front arm
    ((0.07, -0.72), (-0.09, -0.62), 0.07), ((-0.09, -0.62), (-0.17, -0.47), 0.06),  # back arm
    ((-0.03, -0.47), (0.19, -0.40), 0.09), ((0.19, -0.40), (0.15, -0.16), 0.07),    # front leg
    ((0.15, -0.16), (0.22, -0.14), 0.05),                                           # front foot
    ((-0.03, -0.47), (-0.10, -0.25), 0.09), ((-0.10, -0.25), (-0.30, -0.20), 0.07), # back leg
    ((-0.30, -0.20), (-0.33, -0.13), 0.05),                                         # back foot
]
SPRINTER_HEAD = ((0.14, -0.87), 0.085)


def sprinter_cover(x, y, feet_x, feet_y, height):
    """Coverage of the sprinter's silhouette at a pixel."""
    u, v = (x + 0.5 - feet_x) / height, (y + 0.5 - feet_y) / height
    if not (-0.4 < u < 0.4 and -1.0 < v < 0.05):
        return 0.0
    (hx, hy), hr = SPRINTER_HEAD
    d = math.hypot(u - hx, v - hy) - hr
    for (a, b, thick) in SPRINTER:
        d = min(d, segment_distance(u, v, *a, *b) - thick / 2)
    return cover(d * height)


def splash(w, h):
    sky = [(0.0, (0.10, 0.12, 0.36)), (0.30, (0.42, 0.28, 0.58)), (0.48, (0.96, 0.52, 0.45)),
           (0.58, (1.00, 0.78, 0.46))]
    sea = [(0.58, (0.20, 0.56, 0.70)), (1.0, (0.02, 0.16, 0.34))]
    bands = [(0.64, (0.10, 0.50, 0.66)), (0.71, (0.07, 0.43, 0.62)), (0.79, (0.05, 0.35, 0.56)),
             (0.88, (0.04, 0.28, 0.50)), (0.97, (0.03, 0.22, 0.44))]
    sun_x, sun_y, sun_r = 0.5 * w, 0.585 * h, 0.17 * w

    def pixel(x, y):
        u, v = (x + 0.5) / w, (y + 0.5) / h
        horizon = 0.58
        if v < horizon:
            colour = ramp(sky, v)
            d = math.hypot(x + 0.5 - sun_x, y + 0.5 - sun_y)
            colour = mix(colour, (1.0, 0.80, 0.55), 0.55 * math.exp(-((d - sun_r) / (0.22 * w)) ** 2)
                         if d > sun_r else 0.55)
            colour = mix(colour, (1.0, 0.93, 0.70), cover(d - sun_r))
            # A few gulls far out.
            for gx, gy, s in ((0.22, 0.36, 14), (0.30, 0.33, 10), (0.76, 0.40, 12)):
                dx, dy = (x - gx * w) / s, (y - gy * h) / s
                if abs(dx) < 1:
                    arc = -0.45 * (1 - (abs(dx) * 2 - 1) ** 2)
                    colour = mix(colour, (0.18, 0.12, 0.28), cover((abs(dy - arc) - 0.09) * s))
        else:
            colour = ramp(sea, v)
            # The sun's glitter on the water, narrowing towards the horizon.
            spread = 0.06 + (v - horizon) * 0.9
            glitter = math.exp(-((u - 0.5) / spread) ** 2) * (0.5 + 0.5 * math.sin(y * 0.9 + 3 * math.sin(x * 0.05)))
            colour = mix(colour, (1.0, 0.82, 0.55), glitter * max(0.0, 0.75 - (v - horizon) * 2.5))
            colour = sea_waves(u, y, h, colour, bands)
        # The runner racing the tide, dark against the sun.
        colour = mix(colour, (0.14, 0.08, 0.22), sprinter_cover(x, y, 0.5 * w, 0.625 * h, 0.2 * h))
        return (*colour, 1.0)
    return pixel


def consent_backdrop(w, h):
    sky = [(0.0, (0.30, 0.72, 0.95)), (0.55, (0.62, 0.88, 0.98)), (0.70, (0.80, 0.95, 1.0))]
    sea = [(0.70, (0.18, 0.70, 0.82)), (1.0, (0.04, 0.30, 0.52))]
    bands = [(0.75, (0.15, 0.64, 0.80)), (0.82, (0.10, 0.55, 0.74)), (0.90, (0.07, 0.45, 0.66)),
             (0.99, (0.05, 0.36, 0.58))]
    sun_x, sun_y, sun_r = 0.80 * w, 0.14 * h, 0.09 * w

    def pixel(x, y):
        u, v = (x + 0.5) / w, (y + 0.5) / h
        if v < 0.70:
            colour = ramp(sky, v)
            d = math.hypot(x + 0.5 - sun_x, y + 0.5 - sun_y)
            colour = mix(colour, (1.0, 0.97, 0.80), 0.5 * math.exp(-((d - sun_r) / (0.12 * w)) ** 2)
                         if d > sun_r else 0.5)
            colour = mix(colour, (1.0, 0.95, 0.65), cover(d - sun_r))
            # Soft clouds.
            for cx, cy, rx, ry in ((0.22, 0.20, 0.20, 0.035), (0.34, 0.185, 0.13, 0.03), (0.62, 0.32, 0.18, 0.03)):
                e = ((u - cx) / rx) ** 2 + ((v - cy) / ry) ** 2
                colour = mix(colour, (1.0, 1.0, 1.0), 0.85 * max(0.0, min(1.0, (1.0 - e) * 4)))
        else:
            colour = sea_waves(u, y, h, ramp(sea, v), bands)
        return (*colour, 1.0)
    return pixel


def rounded(w, h, radius):
    """White rounded rectangle, soft at the rim; the image colour tints it."""
    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        qx = max(radius - px, px - (w - radius), 0.0)
        qy = max(radius - py, py - (h - radius), 0.0)
        return (1.0, 1.0, 1.0, cover(math.hypot(qx, qy) - radius))
    return pixel


def shield(size):
    """A shield with a tick: the privacy icon on the dialog."""
    def pixel(x, y):
        u, v = (x + 0.5) / size * 2 - 1, (y + 0.5) / size * 2 - 1  # -1..1, y down
        # Flat top, sides curving into a point at the bottom.
        half = 0.78 if v < 0.05 else 0.78 * math.sqrt(max(0.0, 1 - ((v - 0.05) / 0.93) ** 2))
        edge = max(abs(u) - half, -0.85 - v, v - 0.98) * size / 2
        body = cover(edge)
        inner = cover(edge + size * 0.05)
        # The tick: two strokes.
        def stroke(ax, ay, bx, by):
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((u - ax) * dx + (v - ay) * dy) / (dx * dx + dy * dy)))
            return math.hypot(u - ax - t * dx, v - ay - t * dy)
        tick = cover((min(stroke(-0.38, 0.02, -0.1, 0.3), stroke(-0.1, 0.3, 0.4, -0.28)) - 0.1) * size / 2)
        colour = mix((0.10, 0.45, 0.80), (0.16, 0.62, 0.92), inner * (0.5 - v * 0.5))
        colour = mix(colour, (1.0, 1.0, 1.0), tick * inner)
        return (*colour, body)
    return pixel


if __name__ == "__main__":
    write_png(OUT / "splash.png", 540, 960, splash(540, 960))
    write_png(OUT / "consent_backdrop.png", 540, 960, consent_backdrop(540, 960))
    write_png(OUT / "card.png", 460, 600, rounded(460, 600, 28))
    write_png(OUT / "pill_wide.png", 360, 66, rounded(360, 66, 33))
    write_png(OUT / "pill_small.png", 200, 52, rounded(200, 52, 26))
    write_png(OUT / "bar.png", 360, 20, rounded(360, 20, 10))
    write_png(OUT / "shield.png", 160, 160, shield(160))
    print("wrote the splash and consent pictures under", OUT)
