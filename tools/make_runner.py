#!/usr/bin/env python3
"""Writes the runner's figure prefab, its animation clips and controller, and the skin textures.

The parts come from assets/anim/runner_parts.json; run this again after changing them:
    python3 tools/make_runner.py
"""
import json
import math
import struct
import zlib
from pathlib import Path

from asset_files import write_json

ROOT = Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"
PARTS = json.loads((ASSETS / "anim/runner_parts.json").read_text())["parts"]
NAMES = [p["name"] for p in PARTS]
SKINNED = {"Hips", "Torso", "UpperArmL", "UpperArmR", "UpperLegL", "UpperLegR"}

SKINS = [  # shirt, shorts, trim
    ((0.92, 0.20, 0.18), (0.15, 0.15, 0.2), (1.0, 1.0, 1.0)),
    ((0.15, 0.45, 0.95), (0.95, 0.95, 0.95), (1.0, 0.85, 0.1)),
    ((0.15, 0.75, 0.30), (0.1, 0.25, 0.12), (1.0, 1.0, 1.0)),
    ((1.0, 0.78, 0.10), (0.2, 0.2, 0.25), (0.1, 0.1, 0.1)),
    ((0.62, 0.25, 0.85), (0.95, 0.95, 0.95), (0.2, 0.9, 0.9)),
    ((1.0, 0.50, 0.10), (0.1, 0.1, 0.1), (1.0, 1.0, 1.0)),
]


def write_png(path, width, height, pixel):
    rows = b""
    for y in range(height):
        rows += b"\x00" + b"".join(bytes(int(max(0, min(1, c)) * 255) for c in pixel(x, y)) for x in range(width))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(png)


def skin_textures():
    for i, (shirt, shorts, trim) in enumerate(SKINS):
        def pixel(x, y, shirt=shirt, shorts=shorts, trim=trim):
            # Top half jersey with a stripe, bottom half shorts; the number band reads on the back.
            if y < 32:
                colour = trim if 12 <= y < 16 or (x // 8) % 4 == 0 and y < 6 else shirt
            else:
                colour = trim if y in (32, 33) else shorts
            return (*colour, 1.0)
        write_png(ASSETS / f"textures/skins/skin{i}.png", 64, 64, pixel)


def figure():
    by_name = {}
    for part in PARTS:
        material = ({"name": "Runner_Mat", "textures": {"_MainTex": "textures/skins/skin0.png"}}
                    if part["name"] in SKINNED else {"name": "Skin", "color": [0.93, 0.74, 0.6, 1]})
        node = {
            "name": part["name"],
            "transform": {"position": part["joint"]},
            "children": [{
                "name": part["name"] + "Mesh",
                "transform": {"position": part["offset"], "scale": part["size"]},
                "components": [{"type": "MeshRenderer", "mesh": part["mesh"], "materials": [material]}],
            }],
        }
        by_name[part["name"]] = node
        if part["parent"]:
            by_name[part["parent"]]["children"].append(node)
    for part, details in DETAILS.items():
        for name, mesh, position, size, colour in details:
            by_name[part]["children"].append({
                "name": name, "transform": {"position": position, "scale": size},
                # Too small to shade the track; the limbs' shadows carry them.
                "components": [{"type": "MeshRenderer", "mesh": mesh, "castShadows": False,
                                "materials": [{"name": name, "color": colour}]}]})
    roots = [by_name[p["name"]] for p in PARTS if not p["parent"]]
    write_json(ASSETS / "prefabs/runner_body.json", {"name": "Body", "children": roots})


# What makes the figure a person: a face, hair, hands and shoes, the same in every skin (their
# materials carry no "_Mat", so a skin never paints them). Part, then name, mesh, position in the
# part, size and colour; the face looks along +z, the way the runner runs.
EYE, BROW, HAIR = [0.07, 0.07, 0.09, 1], [0.25, 0.15, 0.08, 1], [0.28, 0.17, 0.08, 1]
SKIN_TONE, SHOE = [0.93, 0.74, 0.6, 1], [0.97, 0.97, 0.98, 1]
DETAILS = {
    "Head": [("EyeL", "sphere", [-0.055, 0.165, 0.115], [0.05, 0.055, 0.03], EYE),
             ("EyeR", "sphere", [0.055, 0.165, 0.115], [0.05, 0.055, 0.03], EYE),
             ("BrowL", "box", [-0.055, 0.21, 0.122], [0.065, 0.016, 0.02], BROW),
             ("BrowR", "box", [0.055, 0.21, 0.122], [0.065, 0.016, 0.02], BROW),
             ("Hair", "sphere", [0, 0.21, -0.015], [0.285, 0.19, 0.285], HAIR)],
    "LowerArmL": [("HandL", "sphere", [0, -0.32, 0], [0.095, 0.1, 0.095], SKIN_TONE)],
    "LowerArmR": [("HandR", "sphere", [0, -0.32, 0], [0.095, 0.1, 0.095], SKIN_TONE)],
    "LowerLegL": [("ShoeL", "box", [0, -0.455, 0.045], [0.115, 0.07, 0.24], SHOE)],
    "LowerLegR": [("ShoeR", "box", [0, -0.455, 0.045], [0.115, 0.07, 0.24], SHOE)],
}


# ---------------------------------------------------------------- clips

def keys(times_and_values):
    return times_and_values


def clip(name, length, loop, tracks, events=(), positions=None):
    out = {"length": length, "loop": loop, "tracks": {}, "events": [
        {"time": t, "function": f} for t, f in events]}
    for part in NAMES:
        frames = {}
        for t, euler in tracks.get(part, [(0, [0, 0, 0])]):
            frames.setdefault(t, {})["euler"] = euler
        for t, pos in (positions or {}).get(part, []):
            frames.setdefault(t, {})["position"] = pos
        out["tracks"][part] = [{"t": t, **v} for t, v in sorted(frames.items())]
    write_json(ASSETS / f"anim/clips/{name}.json", out)


def cycle(length, values):
    """Evenly spaced keys over a loop, the last equal to the first."""
    n = len(values)
    return [(round(length * i / n, 4), v) for i, v in enumerate(values)] + [(length, values[0])]


def clips():
    hips = [0, 0.95, 0]
    low = lambda y: [0, y, 0]

    clip("idle", 2.0, True, {
        "Torso": cycle(2.0, [[2, 0, 0], [-1, 0, 0]]),
        "UpperArmL": cycle(2.0, [[0, 0, -8], [0, 0, -5]]),
        "UpperArmR": cycle(2.0, [[0, 0, 8], [0, 0, 5]]),
        "LowerArmL": [(0, [-10, 0, 0])], "LowerArmR": [(0, [-10, 0, 0])],
    }, positions={"Hips": cycle(2.0, [hips, [0, 0.94, 0]])})

    # A stride in six steps: foot down in front, under the body, pushing off behind, the heel
    # kicked up, the knee driven forward and up, and down again. The right leg is half a stride
    # behind; each arm swings against the leg on its side, elbows bent; the hips bob twice a
    # stride, lowest over the supporting foot.
    run_len = 0.6
    stride = lambda seq: [[x, 0, 0] for x in seq]
    leg = [-35, -8, 22, 38, -15, -62]
    knee = [12, 22, 30, 75, 120, 70]
    half = lambda seq: seq[3:] + seq[:3]
    arm = [0.85 * x for x in leg]
    clip("run", run_len, True, {
        "Hips": cycle(run_len, [[0, 8, 0], [0, 4, 0], [0, 0, 0], [0, -8, 0], [0, -4, 0], [0, 0, 0]]),
        "Torso": cycle(run_len, [[10, -10, 0], [10, -5, 0], [10, 0, 0], [10, 10, 0], [10, 5, 0], [10, 0, 0]]),
        "Head": [(0, [-8, 0, 0])],
        "UpperLegL": cycle(run_len, stride(leg)), "LowerLegL": cycle(run_len, stride(knee)),
        "UpperLegR": cycle(run_len, stride(half(leg))), "LowerLegR": cycle(run_len, stride(half(knee))),
        "UpperArmL": cycle(run_len, [[-x, 0, -6] for x in arm]),
        "UpperArmR": cycle(run_len, [[-x, 0, 6] for x in half(arm)]),
        "LowerArmL": [(0, [-85, 0, 0])], "LowerArmR": [(0, [-85, 0, 0])],
    }, events=[(0.0, "FootLeft"), (run_len / 2, "FootRight")],
       positions={"Hips": cycle(run_len, [[0, y, 0] for y in (0.95, 0.91, 0.97) * 2])})

    # Hurdle: lead leg straight out, trail leg tucked to the side; hands control back on landing.
    clip("hurdle", 0.9, False, {
        "Torso": [(0, [-10, 0, 0]), (0.2, [-35, 0, 0]), (0.6, [-30, 0, 0]), (0.8, [-12, 0, 0])],
        "UpperLegL": [(0, [-30, 0, 0]), (0.2, [-95, 0, 0]), (0.6, [-80, 0, 0]), (0.8, [-20, 0, 0])],
        "LowerLegL": [(0, [30, 0, 0]), (0.2, [5, 0, 0]), (0.8, [20, 0, 0])],
        "UpperLegR": [(0, [20, 0, 0]), (0.25, [40, 0, -60]), (0.6, [-20, 0, -40]), (0.8, [10, 0, 0])],
        "LowerLegR": [(0, [40, 0, 0]), (0.25, [100, 0, 0]), (0.8, [40, 0, 0])],
        "UpperArmL": [(0, [30, 0, -6]), (0.25, [-70, 0, -10]), (0.8, [0, 0, -6])],
        "UpperArmR": [(0, [-30, 0, 6]), (0.25, [40, 0, 20]), (0.8, [0, 0, 6])],
        "LowerArmL": [(0, [-60, 0, 0])], "LowerArmR": [(0, [-70, 0, 0])],
    }, events=[(0.0, "Jump"), (0.8, "Land"), (0.86, "FreezY")],
       # The knees give a little as the feet come down.
       positions={"Hips": [(0, hips), (0.8, hips), (0.85, low(0.84)), (0.9, hips)]})

    # Slide: down on the hips with the lead leg straight out in front and the other tucked under
    # it, the body leaned far back, chin down to see the bar, one hand trailing on the track.
    clip("slide", 0.8, False, {
        "Hips": [(0, [0, 0, 0]), (0.15, [-12, 0, 0]), (0.65, [-12, 0, 0]), (0.8, [0, 0, 0])],
        "Torso": [(0, [8, 0, 0]), (0.15, [-48, 0, 0]), (0.65, [-50, 0, 0]), (0.8, [8, 0, 0])],
        "Head": [(0, [0, 0, 0]), (0.15, [40, 0, 0]), (0.65, [40, 0, 0]), (0.8, [0, 0, 0])],
        "UpperLegL": [(0, [-20, 0, 0]), (0.15, [-76, 0, 0]), (0.65, [-78, 0, 0]), (0.8, [-20, 0, 0])],
        "LowerLegL": [(0, [20, 0, 0]), (0.15, [4, 0, 0]), (0.65, [4, 0, 0]), (0.8, [20, 0, 0])],
        "UpperLegR": [(0, [20, 0, 0]), (0.15, [-35, 0, -10]), (0.65, [-35, 0, -10]), (0.8, [10, 0, 0])],
        "LowerLegR": [(0, [40, 0, 0]), (0.15, [105, 0, 0]), (0.65, [105, 0, 0]), (0.8, [40, 0, 0])],
        "UpperArmL": [(0, [0, 0, -10]), (0.15, [35, 0, -45]), (0.65, [35, 0, -45]), (0.8, [0, 0, -6])],
        "LowerArmL": [(0, [-20, 0, 0]), (0.15, [-10, 0, 0]), (0.8, [-20, 0, 0])],
        "UpperArmR": [(0, [0, 0, 10]), (0.15, [-70, 0, 35]), (0.65, [-70, 0, 35]), (0.8, [0, 0, 6])],
        "LowerArmR": [(0, [-20, 0, 0]), (0.15, [-50, 0, 0]), (0.8, [-20, 0, 0])],
    }, events=[(0.05, "Slide"), (0.75, "FreezY")],
       positions={"Hips": [(0, hips), (0.15, low(0.26)), (0.65, low(0.26)), (0.8, hips)]})

    # Crawl: belly low under the net, on knees and forearms, the body near level; knees and
    # elbows step forward in turn, left knee with right elbow.
    crawl_len = 0.8
    clip("crawl", crawl_len, True, {
        "Hips": cycle(crawl_len, [[80, 0, 4], [80, 0, -4]]),
        "Torso": cycle(crawl_len, [[4, 6, 0], [4, -6, 0]]),
        "Head": [(0, [-70, 0, 0])],
        "UpperLegL": cycle(crawl_len, [[-95, 0, 0], [-55, 0, 0]]),
        "LowerLegL": cycle(crawl_len, [[100, 0, 0], [80, 0, 0]]),
        "UpperLegR": cycle(crawl_len, [[-55, 0, 0], [-95, 0, 0]]),
        "LowerLegR": cycle(crawl_len, [[80, 0, 0], [100, 0, 0]]),
        # Upper arms down to the track under the shoulders, forearms flat on it, pointing ahead.
        "UpperArmL": cycle(crawl_len, [[-70, 0, -8], [-110, 0, -8]]),
        "LowerArmL": cycle(crawl_len, [[-100, 0, 0], [-70, 0, 0]]),
        "UpperArmR": cycle(crawl_len, [[-110, 0, 8], [-70, 0, 8]]),
        "LowerArmR": cycle(crawl_len, [[-70, 0, 0], [-100, 0, 0]]),
    }, events=[(0.0, "Prone")],
       positions={"Hips": cycle(crawl_len, [low(0.3), low(0.33)])})

    # Jump: take off, tuck, reach for the far side. It hands no control back (no FreezY): a
    # jump that lands short must still fall into the gap, so the runner coasts on to the
    # section's exit.
    clip("jump", 1.0, False, {
        "Torso": [(0, [-10, 0, 0]), (0.3, [-25, 0, 0]), (0.9, [-5, 0, 0])],
        "UpperLegL": [(0, [-20, 0, 0]), (0.3, [-90, 0, 0]), (0.7, [-70, 0, 0]), (1.0, [-10, 0, 0])],
        "LowerLegL": [(0, [20, 0, 0]), (0.3, [110, 0, 0]), (0.8, [30, 0, 0])],
        "UpperLegR": [(0, [20, 0, 0]), (0.3, [-70, 0, 0]), (0.7, [-40, 0, 0]), (1.0, [10, 0, 0])],
        "LowerLegR": [(0, [40, 0, 0]), (0.3, [120, 0, 0]), (0.8, [40, 0, 0])],
        "UpperArmL": [(0, [30, 0, -10]), (0.3, [-160, 0, -20]), (1.0, [0, 0, -6])],
        "UpperArmR": [(0, [30, 0, 10]), (0.3, [-160, 0, 20]), (1.0, [0, 0, 6])],
    }, events=[(0.0, "Jump"), (0.6, "Land")],
       positions={"Hips": [(0, hips), (0.6, hips), (0.68, low(0.82)), (0.85, hips)]})

    # Swim: a dive onto the water that hands control back, then the stroke loop. FreezY sits in
    # the dive alone: a looping clip would fire it again after the swim is over.
    # The crawl stroke, face down and level at the surface with the back just out of the water
    # (the runner walks the pool floor a metre down): each arm reaches ahead, pulls down under the
    # body, pushes back to the hip and swings over the water with the elbow high, the arms half a
    # stroke apart; the shoulders roll towards the pulling arm; the legs flutter.
    swim_len = 1.0
    swim_hips = low(0.85)
    stroke = [[-180 + 90 * i, 0, 0] for i in range(4)]
    elbow = [[0, 0, 0], [-35, 0, 0], [-15, 0, 0], [-100, 0, 0]]
    swim_body = {
        "Hips": [(0, [90, 0, 0])],
        "Head": [(0, [-45, 0, 0])],
    }
    clip("dive", 0.7, False, {
        **swim_body,
        "Hips": [(0, [0, 0, 0]), (0.3, [90, 0, 0])],
        "UpperArmL": [(0, [0, 0, 0]), (0.3, [-170, 0, 0]), (0.7, [-180, 0, 0])],
        "UpperArmR": [(0, [0, 0, 0]), (0.3, [-170, 0, 0]), (0.7, [0, 0, 0])],
        "UpperLegL": [(0, [0, 0, 0]), (0.3, [10, 0, 0])], "UpperLegR": [(0, [0, 0, 0]), (0.3, [10, 0, 0])],
        "LowerLegL": [(0, [0, 0, 0]), (0.3, [15, 0, 0])], "LowerLegR": [(0, [0, 0, 0]), (0.3, [15, 0, 0])],
    }, events=[(0.6, "FreezY")], positions={"Hips": [(0, hips), (0.3, swim_hips)]})
    clip("swim", swim_len, True, {
        **swim_body,
        "Torso": cycle(swim_len, [[0, 0, 0], [0, 35, 0], [0, 0, 0], [0, -35, 0]]),
        "UpperArmL": cycle(swim_len, stroke), "LowerArmL": cycle(swim_len, elbow),
        "UpperArmR": cycle(swim_len, stroke[2:] + stroke[:2]), "LowerArmR": cycle(swim_len, elbow[2:] + elbow[:2]),
        # Kicking just under the surface, the knees loose, so the feet trail behind, not down.
        "UpperLegL": cycle(swim_len, [[-2, 0, 0], [20, 0, 0]] * 3),
        "UpperLegR": cycle(swim_len, [[20, 0, 0], [-2, 0, 0]] * 3),
        "LowerLegL": cycle(swim_len, [[50, 0, 0], [25, 0, 0]] * 3),
        "LowerLegR": cycle(swim_len, [[25, 0, 0], [50, 0, 0]] * 3),
    }, events=[(0.0, "SwimLeft"), (0.5, "SwimRight")],
       positions={"Hips": [(0, swim_hips)]})
    # Going under: a runner in the water without a stroke treads water and flails, chest deep,
    # head back gasping, arms thrashing over the surface, legs pedalling.
    struggle_len = 0.6
    clip("struggle", struggle_len, True, {
        "Hips": [(0, [-10, 0, 0])],
        "Torso": cycle(struggle_len, [[18, 0, 8], [18, 0, -8]]),
        "Head": cycle(struggle_len, [[-35, 20, 0], [-35, -20, 0]]),
        "UpperArmL": cycle(struggle_len, [[-170, 0, -25], [-110, 0, -70]]),
        "LowerArmL": cycle(struggle_len, [[-20, 0, 0], [-70, 0, 0]]),
        "UpperArmR": cycle(struggle_len, [[-110, 0, 70], [-170, 0, 25]]),
        "LowerArmR": cycle(struggle_len, [[-70, 0, 0], [-20, 0, 0]]),
        "UpperLegL": cycle(struggle_len, [[-75, 0, 0], [-25, 0, 0]]),
        "LowerLegL": cycle(struggle_len, [[100, 0, 0], [40, 0, 0]]),
        "UpperLegR": cycle(struggle_len, [[-25, 0, 0], [-75, 0, 0]]),
        "LowerLegR": cycle(struggle_len, [[40, 0, 0], [100, 0, 0]]),
    }, positions={"Hips": cycle(struggle_len, [low(0.5), low(0.42)])})

    def cheer(name, arms, bounce):
        clip(name, 1.0, True, {
            "UpperArmL": cycle(1.0, [[arms[0], 0, -20], [arms[1], 0, -30]]),
            "UpperArmR": cycle(1.0, [[arms[0], 0, 20], [arms[1], 0, 30]]),
            "LowerArmL": [(0, [-20, 0, 0])], "LowerArmR": [(0, [-20, 0, 0])],
            "Head": cycle(1.0, [[-15, 0, 0], [-5, 0, 0]]),
        }, positions={"Hips": cycle(1.0, [hips, [0, 0.95 + bounce, 0]])})
    cheer("victory1", (-170, -150), 0.25)
    cheer("victory2", (-120, -175), 0.1)
    # The selection screen's pose: played once every few seconds, then back to idle (below).
    clip("victory3", 1.6, False, {
        "Hips": cycle(1.6, [[0, -20, 0], [0, 20, 0]]),
        "UpperArmL": cycle(1.6, [[-170, 0, -25], [-100, 0, -60]]),
        "UpperArmR": cycle(1.6, [[-30, 0, 40], [-170, 0, 25]]),
        "LowerArmL": [(0, [-30, 0, 0])], "LowerArmR": [(0, [-30, 0, 0])],
    }, positions={"Hips": cycle(1.6, [hips, [0, 1.1, 0]])})
    clip("defeat", 1.5, False, {
        "Torso": [(0, [0, 0, 0]), (0.6, [35, 0, 0])],
        "Head": [(0, [0, 0, 0]), (0.6, [40, 0, 0])],
        "UpperArmL": [(0, [0, 0, -6]), (0.6, [10, 0, -4])],
        "UpperArmR": [(0, [0, 0, 6]), (0.6, [10, 0, 4])],
        "UpperLegL": [(0, [0, 0, 0]), (0.6, [-60, 0, 0])], "LowerLegL": [(0, [0, 0, 0]), (0.6, [110, 0, 0])],
        "UpperLegR": [(0, [0, 0, 0]), (0.6, [-60, 0, 0])], "LowerLegR": [(0, [0, 0, 0]), (0.6, [110, 0, 0])],
    }, positions={"Hips": [(0, hips), (0.6, low(0.55))]})
    # The ragdoll's collapse: every joint goes slack.
    clip("collapse", 0.6, False, {
        "Torso": [(0, [0, 0, 0]), (0.6, [50, 0, 10])],
        "Head": [(0, [0, 0, 0]), (0.6, [45, 20, 0])],
        "UpperArmL": [(0, [0, 0, 0]), (0.6, [-60, 0, -70])], "LowerArmL": [(0, [0, 0, 0]), (0.6, [-40, 0, 0])],
        "UpperArmR": [(0, [0, 0, 0]), (0.6, [20, 0, 80])], "LowerArmR": [(0, [0, 0, 0]), (0.6, [-60, 0, 0])],
        "UpperLegL": [(0, [0, 0, 0]), (0.6, [-30, 0, -15])], "LowerLegL": [(0, [0, 0, 0]), (0.6, [60, 0, 0])],
        "UpperLegR": [(0, [0, 0, 0]), (0.6, [-70, 0, 15])], "LowerLegR": [(0, [0, 0, 0]), (0.6, [20, 0, 0])],
    })


def controllers():
    states = [("Idle", "idle"), ("Run", "run"), ("Hurding", "hurdle"), ("Sliding", "slide"),
              ("Crawling", "crawl"), ("Jump", "jump"), ("Swiming", "dive"), ("SwimStroke", "swim"),
              ("Struggling", "struggle"),
              ("Victory1", "victory1"),
              ("Victory2", "victory2"), ("Victory3", "victory3"), ("Defeat", "defeat")]
    cond = lambda p, mode, threshold=None: {"parameter": p, "mode": mode, **(
        {"threshold": threshold} if threshold is not None else {})}
    write_json(ASSETS / "anim/runner_controller.json", {
        "parameters": [{"name": "Forward", "type": "float", "default": 0},
                       {"name": "Hurding", "type": "trigger"}, {"name": "Sliding", "type": "trigger"},
                       {"name": "Jump", "type": "trigger"}, {"name": "Crawling", "type": "bool"},
                       {"name": "Swiming", "type": "bool"},
                       # Not a rule's: the runner's effects set it while it is in the water
                       # without a swim stroke to show.
                       {"name": "Struggling", "type": "bool"}],
        "defaultState": "Idle",
        "states": [{"name": n, "clip": f"anim/clips/{c}.json"} for n, c in states],
        "transitions": [
            {"from": "any", "to": "Hurding", "conditions": [cond("Hurding", "if")], "duration": 0.08},
            {"from": "any", "to": "Sliding", "conditions": [cond("Sliding", "if")], "duration": 0.08},
            {"from": "any", "to": "Jump", "conditions": [cond("Jump", "if")], "duration": 0.08},
            {"from": "any", "to": "Crawling", "conditions": [cond("Crawling", "if")], "duration": 0.15},
            # At once: a runner going under is in the water for a few frames before it drowns.
            {"from": "any", "to": "Struggling", "conditions": [cond("Struggling", "if")], "duration": 0.03},
            {"from": "any", "to": "Swiming", "conditions": [cond("Swiming", "if"), cond("Struggling", "ifNot")],
             "duration": 0.2},
            {"from": "Struggling", "to": "Run", "conditions": [cond("Struggling", "ifNot")], "duration": 0.2},
            {"from": "Crawling", "to": "Run", "conditions": [cond("Crawling", "ifNot")], "duration": 0.15},
            {"from": "Swiming", "to": "Run", "conditions": [cond("Swiming", "ifNot")], "duration": 0.2},
            {"from": "SwimStroke", "to": "Run", "conditions": [cond("Swiming", "ifNot")], "duration": 0.2},
            {"from": "Swiming", "to": "SwimStroke", "exitTime": 1.0, "duration": 0.1},
            {"from": "Hurding", "to": "Run", "exitTime": 1.0, "duration": 0.1},
            {"from": "Sliding", "to": "Run", "exitTime": 1.0, "duration": 0.1},
            {"from": "Jump", "to": "Run", "exitTime": 1.0, "duration": 0.1},
            {"from": "Victory3", "to": "Idle", "exitTime": 1.0, "duration": 0.3},
            {"from": "Idle", "to": "Run", "conditions": [cond("Forward", "greater", 0.1)], "duration": 0.15},
            {"from": "Run", "to": "Idle", "conditions": [cond("Forward", "less", 0.1)], "duration": 0.2},
        ],
    })
    write_json(ASSETS / "anim/ragdoll_controller.json", {
        "defaultState": "Collapse",
        "states": [{"name": "Collapse", "clip": "anim/clips/collapse.json"}],
    })


if __name__ == "__main__":
    skin_textures()
    figure()
    clips()
    controllers()
    print("wrote the runner figure, clips, controllers and skins under", ASSETS)
