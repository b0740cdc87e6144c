#!/usr/bin/env python3
"""Writes the cross promotion: one developer file per publisher account with its games, an icon
per game, and the promotion panel prefab.
    python3 tools/make_cross_promotion.py [--preview SCENE.json]

Developer files: assets/resources/CrossPromotion/Developers/<Account>.xml, games in display
order. Icons: assets/resources/CrossPromotion/Icons/<Account>/<bundleid>.png. A bundle id is a
store package id (letters, digits, "_" and dots between words); the game reads nothing else.
Prefab: assets/prefabs/ui/cross_promotion.json, meant for a 1080x1920 Canvas; it sits at the
bottom, above the ad banner strip. --preview writes a scene with the prefab under a Canvas over
a menu-like backdrop, to look at it: tidesprint --scene SCENE.json
"""
import math
import sys
from pathlib import Path
from xml.sax.saxutils import escape

from asset_files import write_json
from make_runner import ASSETS, write_png
from ui_builder import WHITE, button, call, image, ref, text, ui

RESOURCES = ASSETS / "resources" / "CrossPromotion"
PREFAB = "prefabs/ui/cross_promotion.json"
ICON_SIZE = 192

# Account: (name, bundle id, app id, icon colours top and bottom, glyph), in display order.
DEVELOPERS = {
    "Halvane": [
        ("Reef Racer", "com.halvane.reefracer", "1459302781", (0.1, 0.75, 0.85), (0.05, 0.3, 0.6), "wave"),
        ("Tide Pool Tycoon", "com.halvane.tidepooltycoon", "1459302794", (0.3, 0.85, 0.6), (0.05, 0.45, 0.4), "disc"),
        ("Kelp Kart", "com.halvane.kelpkart", "1459302810", (0.6, 0.85, 0.25), (0.15, 0.45, 0.1), "chevron"),
        ("Lighthouse Keeper", "com.halvane.lighthousekeeper", "1459302826", (1.0, 0.8, 0.3), (0.85, 0.3, 0.15), "beam"),
    ],
    "Quorrel": [
        ("Pocket Golems", "com.quorrel.pocketgolems", "1502219847", (0.65, 0.5, 0.95), (0.3, 0.15, 0.6), "diamond"),
        ("Quill Quest", "com.quorrel.quillquest", "1502219863", (0.95, 0.55, 0.7), (0.55, 0.15, 0.4), "triangle"),
        ("Rune Rally", "com.quorrel.runerally", "1502219880", (0.4, 0.7, 1.0), (0.15, 0.2, 0.55), "ring"),
    ],
    "Tindrel": [
        ("Tin Soldier Tactics", "com.tindrel.tinsoldiertactics", "1388410527", (0.8, 0.82, 0.86), (0.35, 0.38, 0.45), "cross"),
        ("Spark Stacker", "com.tindrel.sparkstacker", "1388410543", (1.0, 0.75, 0.2), (0.75, 0.35, 0.05), "star"),
        ("Gearbox Garden", "com.tindrel.gearboxgarden", "1388410561", (0.5, 0.8, 0.4), (0.2, 0.4, 0.2), "gear"),
        ("Rivet Run", "com.tindrel.rivetrun", "1388410578", (0.95, 0.45, 0.35), (0.5, 0.12, 0.1), "chevron"),
    ],
    "Pellumin": [
        ("Lumen Drift", "com.pellumin.lumendrift", "1577046312", (0.35, 0.95, 0.9), (0.1, 0.2, 0.45), "disc"),
        ("Prism Pop", "com.pellumin.prismpop", "1577046329", (1.0, 0.5, 0.85), (0.35, 0.2, 0.75), "diamond"),
        ("Glow Glider", "com.pellumin.glowglider", "1577046345", (0.9, 1.0, 0.45), (0.25, 0.55, 0.3), "triangle"),
    ],
    "Vessard": [
        ("Harbor Haul", "com.vessard.harborhaul", "1420873306", (0.95, 0.6, 0.25), (0.45, 0.2, 0.1), "cross"),
        ("Sail Sprint", "com.vessard.sailsprint", "1420873321", (0.55, 0.8, 1.0), (0.1, 0.35, 0.7), "triangle"),
        ("Anchor Drop", "com.vessard.anchordrop", "1420873337", (0.45, 0.5, 0.65), (0.1, 0.12, 0.25), "ring"),
        ("Cargo Captain", "com.vessard.cargocaptain", "1420873354", (0.95, 0.35, 0.4), (0.3, 0.08, 0.2), "star"),
    ],
}


# --- developer files ---

def developer_file(account, games):
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             f"<!-- Games of {account} promoted inside Tide Sprint, in display order.",
             "     Each game needs name, bundleid (its store package id) and appid. -->",
             "<games>"]
    for name, bundle, app_id, *_ in games:
        lines += ["  <game>",
                  f"    <name>{escape(name)}</name>",
                  f"    <bundleid>{bundle}</bundleid>",
                  f"    <appid>{app_id}</appid>",
                  "  </game>"]
    lines.append("</games>")
    return "\n".join(lines) + "\n"


# --- icons: a rounded tile with a vertical gradient and a white glyph ---

def coverage(distance):
    """Anti-aliased inside-ness of a signed distance in pixels (negative is inside)."""
    return max(0.0, min(1.0, 0.5 - distance))


def rounded_square(x, y, size, radius):
    half = size / 2
    qx = abs(x - half) - (half - radius)
    qy = abs(y - half) - (half - radius)
    outside = math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0)
    return outside - radius


def glyph_distance(kind, x, y):
    """Signed distance of the glyph at a point of a unit square (0..1), in units of that square."""
    cx, cy = x - 0.5, y - 0.5
    r = math.hypot(cx, cy)
    a = math.atan2(cy, cx)
    if kind == "disc":
        return r - 0.24
    if kind == "ring":
        return abs(r - 0.22) - 0.07
    if kind == "diamond":
        return (abs(cx) + abs(cy) - 0.3) / math.sqrt(2)
    if kind == "triangle":
        # Pointing up: inside when below both slanted edges and above the base.
        return max(cy - 0.22, (-cy * 0.5 + abs(cx) * 0.87) - 0.14)
    if kind == "cross":
        return min(max(abs(cx) - 0.08, abs(cy) - 0.28), max(abs(cx) - 0.28, abs(cy) - 0.08))
    if kind == "star":
        k = ((a + math.pi / 2) % (2 * math.pi / 5)) / (2 * math.pi / 5)
        return (r - (0.13 + 0.2 * abs(1 - 2 * k) ** 1.6)) * 0.8
    if kind == "gear":
        teeth = 0.04 * (1 if math.cos(8 * a) > 0 else -1)
        return max(r - (0.26 + teeth), 0.09 - r)
    if kind == "wave":
        crest = 0.06 * math.sin(cx * 2 * math.pi * 1.5)
        return max(abs(cy - crest) - 0.07, abs(cx) - 0.32)
    if kind == "chevron":
        return max(abs(abs(cx) * 0.9 + cy * 0.7 - 0.05) - 0.07, abs(cx) - 0.3)
    if kind == "beam":
        tower = max(abs(cx) - 0.07 - (cy + 0.3) * 0.05, abs(cy - 0.05) - 0.25)
        light = r - 0.1 if cy < -0.12 else 1
        return min(tower, math.hypot(cx, cy + 0.25) - 0.1, light)
    raise ValueError(kind)


def icon(top, bottom, kind):
    s = ICON_SIZE
    def pixel(px, py):
        x, y = px + 0.5, py + 0.5
        tile = coverage(rounded_square(x, y, s, s * 0.2))
        t = y / s
        colour = [top[i] * (1 - t) + bottom[i] * t for i in range(3)]
        # A soft highlight across the upper half, like a glossy store icon.
        shine = 0.12 * max(0.0, 1 - abs(y - s * 0.25) / (s * 0.25))
        colour = [c + shine for c in colour]
        mark = coverage(glyph_distance(kind, x / s, y / s) * s)
        shadow = coverage(glyph_distance(kind, (x - 4) / s, (y - 5) / s) * s) * 0.25
        colour = [c * (1 - shadow) for c in colour]
        colour = [c * (1 - mark) + mark for c in colour]
        return (*colour, tile)
    return pixel


# --- prefab ---

NAVY = [0.06, 0.1, 0.22, 0.94]
ACCENT = [1.0, 0.78, 0.22, 1]
GREEN = (0.2, 0.78, 0.35, 1)
SLOT = [0.12, 0.17, 0.32, 1]
SOFT = [0.72, 0.8, 0.95, 1]
COMPONENT = "Zorv_CrossPromotion"


def open_game():
    return call("OpenPromoGame", ".", COMPONENT)


def icon_slot(name, size, inset, position=(0, 0), anchor=(0.5, 0.5), pivot=None):
    """A dark tile that holds the icon, so the layout reads before the first game shows."""
    return ui(name, anchor, (size, size), position, pivot=pivot, components=[image(SLOT)], children=[
        ui("Icon", (0.5, 0.5), (size - inset, size - inset),
           components=[{**image(WHITE), "enabled": False, "raycastTarget": False}])])


def label(value, size, colour, bold=False):
    """A one-line label from the left edge of its rect."""
    return {**text(value, size, colour, bold, align="Left"), "wrap": False}


def banner_panel():
    left = 244  # where the texts start, right of the icon
    children = [
        ui("AccentStrip", (0, 1), (0, 8), pivot=(0.5, 1), anchor_max=(1, 1),
           components=[image(ACCENT, raycastTarget=False)]),
        icon_slot("IconSlot", 200, 16, (24, 0), anchor=(0, 0.5), pivot=(0, 0.5)),
        ui("Tag", (0, 0.5), (400, 40), (left, 70), pivot=(0, 0.5),
           components=[label("MORE GAMES", 28, ACCENT, bold=True)]),
        ui("Name", (0, 0.5), (540, 70), (left, 16), pivot=(0, 0.5),
           components=[label("", 46, WHITE, bold=True)]),
        ui("Stars", (0, 0.5), (150, 40), (left, -44), pivot=(0, 0.5),
           components=[label("\u2605\u2605\u2605\u2605\u2605", 30, ACCENT)]),
        ui("Store", (0, 0.5), (360, 40), (left + 156, -44), pivot=(0, 0.5),
           components=[label("Free on Google Play", 28, SOFT)]),
        ui("AdBadge", (1, 1), (64, 36), (-10, -16), pivot=(1, 1), components=[image([1, 1, 1, 0.16])],
           children=[ui("Label", (0, 0), (0, 0), anchor_max=(1, 1), components=[text("AD", 22, SOFT, True)])]),
        button("PlayButton", "PLAY", (1, 0.5), (-128, -14), [open_game()], GREEN, (210, 104), 48),
    ]
    return ui("BannerPanel", (0, 0), (0, 0), anchor_max=(1, 1), children=children,
              components=[image(NAVY), {"type": "Button", "onClick": [open_game()]}])


def frame_panel():
    # Icon only, at the right end of the strip, so it keeps clear of the menu's own buttons.
    frame = ui("Frame", (1, 0.5), (240, 240), (-12, 0), pivot=(1, 0.5),
               components=[image(ACCENT), {"type": "Button", "onClick": [open_game()]}],
               children=[icon_slot("IconSlot", 224, 8)])
    return ui("FramePanel", (0, 0), (0, 0), anchor_max=(1, 1), active=False, children=[frame])


def prefab():
    promotion = {
        "type": COMPONENT,
        "EnabePromotion": True,
        "Developr": "Halvane",
        "PromoType": "Banner",
        "RepeatRate": 5,
        "PromotionPanel": ref("."),
        "BannerPanel": ref("BannerPanel"),
        "FramePanel": ref("FramePanel"),
        "Icon_banner": ref("BannerPanel/IconSlot/Icon", "Image"),
        "Icon_frame": ref("FramePanel/Frame/IconSlot/Icon", "Image"),
        "Name_banner": ref("BannerPanel/Name", "Text"),
    }
    # Bottom of the canvas, lifted over the 150-unit ad banner strip.
    return ui("PromotionPanel", (0.5, 0), (1040, 250), (0, 170), pivot=(0.5, 0),
              components=[{"type": "ActiveSwitch"}, promotion],
              children=[banner_panel(), frame_panel()])


def preview_scene():
    """The prefab under a Canvas over a menu-like backdrop, with the notification hook beside it."""
    backdrop = ui("Backdrop", (0, 0), (0, 0), anchor_max=(1, 1), components=[image([0.1, 0.45, 0.7, 1])],
                  children=[
                      ui("Title", (0.5, 1), (1000, 160), (0, -260), components=[text("TIDE SPRINT", 120, WHITE, True)]),
                      ui("Play", (0.5, 0.5), (520, 170), (0, 120),
                         components=[image([1.0, 0.6, 0.15, 1])],
                         children=[ui("Label", (0.5, 0.5), (520, 170), components=[text("RACE", 80, WHITE, True)])]),
                      ui("AdStrip", (0, 0), (0, 150), (0, 75), anchor_max=(1, 0),
                         components=[image([0.1, 0.1, 0.1, 0.92])],
                         children=[ui("Label", (0, 0), (0, 0), anchor_max=(1, 1),
                                      components=[text("ad banner", 40, SOFT)])]),
                  ])
    return {"objects": [
        {"name": "Notifications", "components": [{"type": "PyrelNotifications"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}],
         "children": [backdrop, {"prefab": PREFAB, "name": "CrossPromotion"}]},
    ]}


if __name__ == "__main__":
    for account, games in DEVELOPERS.items():
        path = RESOURCES / "Developers" / f"{account}.xml"
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(developer_file(account, games))
        for name, bundle, _, top, bottom, kind in games:
            write_png(RESOURCES / "Icons" / account / f"{bundle}.png", ICON_SIZE, ICON_SIZE, icon(top, bottom, kind))
    write_json(ASSETS / PREFAB, prefab())
    if len(sys.argv) == 3 and sys.argv[1] == "--preview":
        write_json(Path(sys.argv[2]), preview_scene())
    print("wrote the developer files and icons under", RESOURCES, "and", ASSETS / PREFAB)
