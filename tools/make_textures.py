#!/usr/bin/env python3
"""Draws the interface pictures: the runners' avatars (one per skin, in skin order), coin,
pause, star and the three rank badges; the coin store's item icons, the video icon of the
rewarded offers, and the daily-reward day tiles (available, locked, claimed) with the coin pile
of the last day; and the menus' pieces: level tiles (open and padlocked), a rounded button, a
rounded panel and the sea-blue menu background; and the track's: each coast's running surface,
the grade zones' patterns, the hurdles' and the bar's stripes and the net's mesh.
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


def covered(inside, x, y, samples=4):
    """How much of a pixel a shape covers, from a grid of samples; `inside` takes pixel coordinates."""
    hits = sum(inside(x + (i + 0.5) / samples, y + (j + 0.5) / samples)
               for i in range(samples) for j in range(samples))
    return hits / (samples * samples)


def in_polygon(points, px, py):
    """Even-odd rule: whether a point lies inside the polygon."""
    inside = False
    for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
        if (y1 > py) != (y2 > py) and px < x1 + (py - y1) * (x2 - x1) / (y2 - y1):
            inside = not inside
    return inside


def polygon_icon(points, colour, outline=(0.1, 0.08, 0.05)):
    """A filled polygon with a darker rim, on a clear background."""
    def pixel(x, y):
        body = covered(lambda u, v: in_polygon(points, u, v), x, y)
        grown = covered(lambda u, v: any(in_polygon(points, u + dx, v + dy)
                                         for dx, dy in ((-3, 0), (3, 0), (0, -3), (0, 3))), x, y, 2)
        c = colour if body > 0.5 else outline
        return (*c, max(body, grown))
    return pixel


BOLT = [(56, 4), (18, 54), (44, 54), (34, 92), (78, 38), (52, 38), (64, 4)]
SHIELD = [(48, 6), (86, 18), (82, 56), (48, 90), (14, 56), (10, 18)]
CROWN = [(10, 30), (30, 52), (48, 14), (66, 52), (86, 30), (78, 80), (18, 80)]


def magnet(x, y):
    cx, cy = SIZE / 2, 40
    def arc(u, v):
        d = math.hypot(u - cx, v - cy)
        return (v <= cy and 16 <= d <= 38) or (v > cy and (10 <= u <= 32 or 64 <= u <= 86) and v <= 80)
    def tip(u, v):
        return v > 66 and v <= 86 and (10 <= u <= 32 or 64 <= u <= 86)
    a = covered(lambda u, v: arc(u, v) or tip(u, v), x, y)
    c = (0.85, 0.88, 0.92) if y > 66 else (0.9, 0.18, 0.2)
    return (*c, a)


def video(x, y):
    """A rounded screen with a play triangle, for watch-a-video buttons."""
    def screen(u, v):
        dx, dy = max(abs(u - 48) - 30, 0), max(abs(v - 48) - 22, 0)
        return math.hypot(dx, dy) <= 12
    tri = [(38, 30), (66, 48), (38, 66)]
    a = covered(screen, x, y)
    on_tri = covered(lambda u, v: in_polygon(tri, u, v), x, y)
    c = (0.95, 0.3, 0.25) if on_tri > 0.5 else (1, 1, 1)
    return (*c, a)


def tile(top, bottom, rim, check=False, w=96, h=120):
    """A rounded day tile with a vertical shade and a rim; `check` adds a tick."""
    def pixel(x, y):
        def inside(u, v, inset=0):
            dx = max(abs(u - w / 2) - (w / 2 - 14 - inset), 0)
            dy = max(abs(v - h / 2) - (h / 2 - 14 - inset), 0)
            return math.hypot(dx, dy) <= 12 - inset * 0.2
        a = covered(inside, x, y)
        core = covered(lambda u, v: inside(u, v, 5), x, y)
        t = y / h
        shade = tuple(top[i] * (1 - t) + bottom[i] * t for i in range(3))
        c = shade if core > 0.5 else rim
        if check:
            tick = [(68, 98), (72, 94), (77, 99), (85, 88), (89, 92), (77, 106)]  # bottom right, by the amount
            if covered(lambda u, v: in_polygon(tick, u, v), x, y) > 0.5:
                c = (1, 1, 1)
        return (*c, a)
    return pixel


def coin_pile(x, y):
    """Three coins stacked, for the week's last and biggest reward."""
    best = (0, 0, 0, 0)
    for cx, cy, r in ((30, 62, 24), (66, 62, 24), (48, 36, 26)):
        a = disc(x, y, r, cx, cy)
        if a > 0:
            rim = disc(x, y, r - 5, cx, cy) < 0.5
            c = (0.86, 0.52, 0.06) if rim else (1.0, 0.84, 0.22)
            best = (*c, max(a, best[3]))
    return best
TILE = 128


def rounded(x, y, w, h, radius, top=0, bottom=0):
    """Coverage of a rounded rectangle filling a w x h picture (less `top`/`bottom` rows), softened at the rim."""
    px, py = x + 0.5, y + 0.5
    cy = (top + h - bottom) / 2
    qx = abs(px - w / 2) - (w / 2 - radius)
    qy = abs(py - cy) - ((h - top - bottom) / 2 - radius)
    outside = math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius
    return max(0.0, min(1.0, 0.5 - outside))


def mix(a, b, t):
    return tuple(u + (v - u) * t for u, v in zip(a, b))


def level_tile(face_top, face_bottom, lip, extra=None):
    """A rounded level tile with a darker lip below its face, as if it stood off the screen."""
    def pixel(x, y):
        shape = rounded(x, y, TILE, TILE, 26)
        face = rounded(x, y, TILE, TILE, 24, bottom=10)
        colour = mix(lip, mix(face_top, face_bottom, y / TILE), face)
        if face > 0.5 and y < 40:  # a soft shine across the top of the face
            colour = mix(colour, (1, 1, 1), 0.18 * (1 - y / 40))
        if extra:
            colour = extra(x, y, colour)
        return (*colour, shape)
    return pixel


def padlock(x, y, colour):
    metal, dark = (0.88, 0.9, 0.94), (0.2, 0.24, 0.32)
    body = rounded(x - 38, y - 56, 52, 40, 7)
    ring = math.hypot(x + 0.5 - 64, y + 0.5 - 56)
    shackle = (11 <= ring <= 18 and y < 56) or (46 <= x < 53 or 75 <= x < 82) and 56 <= y < 62
    keyhole = math.hypot(x + 0.5 - 64, y + 0.5 - 72) < 5 or (62 <= x < 66 and 72 <= y < 84)
    if 38 <= x < 90 and 56 <= y < 96 and body > 0.5:
        return dark if keyhole else metal
    return metal if shackle else colour


def menu_button(x, y):
    """White capsule, tinted by each button's colour; a lighter top half gives it some shape."""
    w, h = 240, 80
    shape = rounded(x, y, w, h, 36)
    face = rounded(x, y, w, h, 34, bottom=6)
    shade = mix((0.72, 0.72, 0.76), (1.0, 1.0, 1.0) if y < h / 2 else (0.9, 0.9, 0.92), face)
    return (*shade, shape)


def panel(x, y):
    return (1.0, 1.0, 1.0, rounded(x, y, 200, 200, 18))


def sea(x, y):
    """The menus' backdrop: sky blue at the top into deep water, with faint swells."""
    t = y / 160
    colour = mix((0.18, 0.62, 0.9), (0.02, 0.16, 0.38), t)
    swell = 0.5 + 0.5 * math.sin(x / 90 * 2 * math.pi * 2 + y * 0.45)
    return (*mix(colour, (1, 1, 1), 0.05 * swell * t), 1.0)


def water(x, y, size=64):
    """Ripples that tile both ways: near white, so a material's colour tints them, with lighter
    crests where two swells meet. Scrolled by the water's MoveMaterials."""
    u, v = 2 * math.pi * x / size, 2 * math.pi * y / size
    swell = 0.5 + 0.25 * math.sin(u * 2 + math.sin(v) * 1.5) + 0.25 * math.sin(v * 3 + math.cos(u) * 1.2)
    crest = max(0.0, swell - 0.72) / 0.28
    shade = 0.78 + 0.16 * swell + 0.06 * crest
    return (shade, shade, min(1.0, shade + 0.04), 1.0)


# The running surface: one tile spans the track's 6 m across and 3 m along, lanes 2 m wide, so
# the lane lines fall on the thirds and the edges on the borders.
SURFACE_W, SURFACE_H = 128, 64


def noise(x, y, seed=0):
    """A repeatable grain in 0..1, the same for the same pixel."""
    n = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    n = ((n ^ (n >> 13)) * 1274126177) & 0xFFFFFFFF
    return (n & 0xFFFF) / 0xFFFF


def surface(base, seam, edge, kerb, line, joints):
    """A coast's running surface: its ground (planks, slabs or stones, `joints` draws their seams
    on it), a kerb of `kerb` and `edge` blocks along each border, and dashed lane lines."""
    lane = SURFACE_W / 3

    def pixel(x, y):
        colour = mix(base, seam, joints(x, y)) if joints(x, y) else base
        colour = mix(colour, (0, 0, 0), 0.08 * noise(x, y))
        if x < 6 or x >= SURFACE_W - 6:  # the kerb, in blocks of 0.75 m
            colour = kerb if (y // 16) % 2 == 0 else edge
        elif x < 8 or x >= SURFACE_W - 8:
            colour = line
        elif abs(x + 0.5 - lane) < 1.3 or abs(x + 0.5 - 2 * lane) < 1.3:
            if y % 32 < 20:  # dashes 1.9 m long
                colour = mix(colour, line, 0.9)
        return (*colour, 1.0)
    return pixel


def planks(x, y):
    """Boards laid across the track, 0.375 m wide, their ends staggered."""
    if y % 8 == 0:
        return 1.0
    offset = (y // 8) * 37 % 64
    return 0.8 if (x + offset) % 64 == 0 else 0.0


def slabs(x, y):
    """Concrete slabs of a quay, 1.5 m by 1 m."""
    return 1.0 if y % 32 == 0 or x % 32 == 0 else 0.0


def stones(x, y):
    """Flagstones in staggered rows."""
    row = y // 21
    if y % 21 == 0:
        return 1.0
    return 1.0 if (x + row * 19) % 43 == 0 else 0.0


SURFACES = {
    "beach": surface((0.78, 0.62, 0.44), (0.5, 0.36, 0.24), (0.96, 0.96, 0.96), (0.9, 0.25, 0.2),
                     (0.98, 0.98, 0.96), planks),
    "harbour": surface((0.52, 0.54, 0.56), (0.36, 0.37, 0.4), (0.15, 0.15, 0.17), (1.0, 0.8, 0.1),
                       (0.98, 0.98, 0.96), slabs),
    "reef": surface((0.42, 0.38, 0.4), (0.26, 0.23, 0.25), (0.96, 0.92, 0.86), (0.95, 0.45, 0.35),
                    (0.96, 0.94, 0.9), stones),
}

# The grade zones' patterns, near white on mid grey so the zone's colour tints both and the
# pattern still tells the zones apart without their colour. One tile covers a lane (2 m) across
# and a metre along; v runs with the track.
ZONE_W, ZONE_H = 64, 32
LIGHT, DARK_GREY = (1.0, 1.0, 1.0), (0.5, 0.5, 0.5)


def chevrons(x, y):
    """PERFECT: arrows pointing down the track."""
    u = abs(x + 0.5 - ZONE_W / 2) / ZONE_W  # 0 at the centre line
    band = (y + 0.5 + u * 40) % 16
    return (*(LIGHT if band < 8 else DARK_GREY), 1.0)


def stripes(x, y):
    """GOOD: diagonal stripes."""
    return (*(LIGHT if (x + y) % 16 < 8 else DARK_GREY), 1.0)


def dots(x, y):
    """BAD: spots, like a warning."""
    cx, cy = (x // 16) * 16 + 8, (y // 16) * 16 + 8
    return (*(LIGHT if math.hypot(x + 0.5 - cx, y + 0.5 - cy) < 4.5 else DARK_GREY), 1.0)


ZONE_PATTERNS = {"perfect": chevrons, "good": stripes, "bad": dots}


def bands(first, second, width, height, slant=0):
    """Two colours in bands, for a hurdle's board and the slide's bar."""
    def pixel(x, y):
        return (*(first if (x + slant * y) % width < width / 2 else second), 1.0)
    return pixel


def net(x, y, size=32):
    """A rope mesh, clear between the ropes, with a knot where two cross."""
    rope = x % 16 < 2 or y % 16 < 2
    shade = 0.8 if x % 16 < 2 and y % 16 < 2 else 1.0
    return (shade, shade, shade, 1.0 if rope else 0.0)


if __name__ == "__main__":
    for i, (shirt, _, trim) in enumerate(SKINS):
        write_png(ASSETS / f"textures/avatars/avatar{i}.png", SIZE, SIZE, avatar(shirt, trim))
    write_png(ASSETS / "textures/ui/star.png", SIZE, SIZE, star)
    write_png(ASSETS / "textures/ui/coin.png", SIZE, SIZE, coin)
    write_png(ASSETS / "textures/ui/pause.png", SIZE, SIZE, pause)
    for n, colour in (("1", (1.0, 0.82, 0.2)), ("2", (0.8, 0.82, 0.86)), ("3", (0.8, 0.5, 0.25))):
        write_png(ASSETS / f"textures/ui/badge{n}.png", SIZE, SIZE, badge(n, colour))
    write_png(ASSETS / "textures/ui/store/bolt.png", SIZE, SIZE, polygon_icon(BOLT, (1.0, 0.85, 0.15)))
    write_png(ASSETS / "textures/ui/store/shield.png", SIZE, SIZE, polygon_icon(SHIELD, (0.25, 0.6, 1.0)))
    write_png(ASSETS / "textures/ui/store/crown.png", SIZE, SIZE, polygon_icon(CROWN, (1.0, 0.78, 0.15)))
    write_png(ASSETS / "textures/ui/store/magnet.png", SIZE, SIZE, magnet)
    write_png(ASSETS / "textures/ui/video.png", SIZE, SIZE, video)
    write_png(ASSETS / "textures/ui/rewards/day_available.png", 96, 120,
              tile((1.0, 0.8, 0.25), (0.95, 0.5, 0.1), (1.0, 0.95, 0.7)))
    write_png(ASSETS / "textures/ui/rewards/day_locked.png", 96, 120,
              tile((0.3, 0.36, 0.5), (0.2, 0.24, 0.36), (0.42, 0.48, 0.62)))
    write_png(ASSETS / "textures/ui/rewards/day_claimed.png", 96, 120,
              tile((0.3, 0.75, 0.4), (0.15, 0.5, 0.25), (0.6, 0.9, 0.65), check=True))
    write_png(ASSETS / "textures/ui/rewards/coin_pile.png", SIZE, SIZE, coin_pile)
    write_png(ASSETS / "textures/ui/level_tile.png", TILE, TILE,
              level_tile((1.0, 1.0, 1.0), (0.84, 0.87, 0.92), (0.56, 0.6, 0.7)))
    write_png(ASSETS / "textures/ui/level_locked.png", TILE, TILE,
              level_tile((0.45, 0.53, 0.66), (0.33, 0.4, 0.52), (0.2, 0.24, 0.33), padlock))
    write_png(ASSETS / "textures/ui/menu_button.png", 240, 80, menu_button)
    write_png(ASSETS / "textures/ui/panel.png", 200, 200, panel)
    write_png(ASSETS / "textures/ui/menu_background.png", 90, 160, sea)
    write_png(ASSETS / "textures/water.png", 64, 64, water)
    for coast, pixel in SURFACES.items():
        write_png(ASSETS / f"textures/track/{coast}.png", SURFACE_W, SURFACE_H, pixel)
    for grade, pixel in ZONE_PATTERNS.items():
        write_png(ASSETS / f"textures/track/zone_{grade}.png", ZONE_W, ZONE_H, pixel)
    write_png(ASSETS / "textures/track/hurdle.png", 64, 16, bands((0.9, 0.15, 0.12), (0.97, 0.97, 0.97), 32, 16))
    write_png(ASSETS / "textures/track/hazard.png", 64, 16, bands((1.0, 0.8, 0.1), (0.1, 0.1, 0.1), 32, 16, 1))
    write_png(ASSETS / "textures/track/net.png", 32, 32, net)
    print("wrote avatars and interface pictures under", ASSETS / "textures")
