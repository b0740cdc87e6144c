#!/usr/bin/env python3
"""Writes the track section prefabs, the runner and ragdoll prefabs and the test track scene.

Sections are three lanes wide (lanes at x = -2, 0, 2), start at z = 0 and run along +z in
their own frame. A track is a list of sections laid end to end; corners turn the way on.
    python3 tools/build_track.py
"""
import json
import math
from pathlib import Path

from asset_files import write_json

ROOT = Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"
GROUND_LAYER = 8
GROUND_MASK = 1 << GROUND_LAYER
LANES = (-2.0, 0.0, 2.0)
WIDTH = 6.0

# Where the grade zones of the slide, the crawl and the jump lie along their section, and the
# heights that make the bar and the net stop a runner who is not down in time.
SLIDE = (7.0, 8.6, 10.0, 11.4)       # good, perfect, bad, end; the bar at 11.6
BAR_HEIGHT = 1.3
CRAWL = (6.0, 8.0, 9.8, 10.8)        # good, perfect, bad, end; the net from 11
NET_HEIGHT = 0.95
NET_LENGTH = 5.0
JUMP = (5.0, 8.5, 10.4, 12.0)        # bad, good, perfect, edge
JUMP_GAP = 2.8

COLOURS = {
    "track": [0.85, 0.55, 0.35, 1], "line": [0.96, 0.96, 0.96, 1], "grass": [0.35, 0.62, 0.3, 1],
    "GoodZone": [0.1, 0.85, 0.95, 0.85], "PerfectZone": [0.2, 0.95, 0.25, 0.85],
    "BadZone": [0.95, 0.2, 0.15, 0.85], "hurdle": [0.95, 0.95, 0.95, 1], "bar": [0.95, 0.8, 0.1, 1],
    "net": [0.25, 0.3, 0.25, 0.6], "water": [0.15, 0.5, 0.85, 0.55], "pool": [0.25, 0.55, 0.75, 1],
    "platform": [0.45, 0.45, 0.55, 1], "finish": [1, 1, 1, 1], "tunnel": [0.55, 0.35, 0.6, 1],
    "coin": [1.0, 0.8, 0.2, 1],
    "gate": [0.95, 0.55, 0.15, 1],
}
WATER_TEXTURE = "textures/water.png"


def r(v):
    return [round(x, 4) for x in v]


def material(name, colour, transparent=None):
    m = {"name": name, "color": colour}
    if transparent or colour[3] < 1:
        m["transparent"] = True
    return m


def box(name, center, size, colour=None, collider=True, trigger=False, tag=None, layer=None,
        mesh="box", extra=None):
    """An object whose scale is its size: the unit box mesh and collider fit it."""
    o = {"name": name, "transform": {"position": r(center), "scale": r(size)}, "components": []}
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if colour:
        o["components"].append({"type": "MeshRenderer", "mesh": mesh,
                                "materials": [material(name.split("_")[0], COLOURS[colour])]})
    if collider:
        o["components"].append({"type": "BoxCollider", "isTrigger": trigger})
    o["components"] += extra or []
    return o


def sensor(name, center, size, tag):
    """A trigger sized by its collider, not its scale: runners ride on it, and a scaled parent
    would skew whatever hangs below it once the track turns."""
    return {"name": name, "tag": tag, "transform": {"position": r(center)},
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": r(size)}]}


def ground(name, z0, z1, y=0.0, width=WIDTH):
    return box(name, (0, y - 0.5, (z0 + z1) / 2), (width, 1, z1 - z0), "track", layer=GROUND_LAYER)


def volume(name, tag, z0, z1, colour=None, y0=0.0, y1=3.0, x0=-WIDTH / 2, x1=WIDTH / 2):
    return box(name, ((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2), (x1 - x0, y1 - y0, z1 - z0),
               colour, trigger=True, tag=tag)


def zones(bounds, lanes=LANES):
    """Grade zones laid flat on the track in front of an obstacle, one set per lane, so a runner
    lights only the zone of its own lane. bounds: (kind, z0, z1) in running order. Unlit and out
    of the fog, so the player reads their colours at full strength however far ahead."""
    out = []
    for lane, x in enumerate(lanes):
        for kind, z0, z1 in bounds:
            zone = tall(volume(f"{kind}_{lane}", kind, z0, z1, kind, 0.0, 0.05, x - 1.0, x + 1.0))
            zone["components"][0]["materials"][0] |= {"shader": "unlit", "fog": False}
            out.append(zone)
    return out


def tall(zone):
    """Grade zones are drawn flat on the track but sensed up to head height (2 m)."""
    height = zone["transform"]["scale"][1]
    for c in zone["components"]:
        if c["type"] == "BoxCollider":
            c["size"] = [1, round(2.0 / height, 4), 1]
            c["center"] = [0, round(1.0 / height, 4), 0]
    return zone


def flowing_water(water):
    """The pool's surface with ripples that drift along the track with the game clock."""
    water["components"][0]["materials"][0] |= {"textures": {"_MainTex": WATER_TEXTURE}, "scale": [2, 4]}
    water["components"].append({"type": "MoveMaterials", "moveAxis": "Y", "Speed": 0.12})
    return water


def spinning_coin(at):
    """The winner's coin over the finish arch, spinning about the upright; its face stands on edge
    in a child, so the spin turns the face round."""
    return {"name": "Coin", "transform": {"position": r(at)},
            "components": [{"type": "ObjectRotator", "RotateAxis": "Y", "RotarSpeed": 120}],
            "children": [{"name": "Face", "transform": {"euler": [90, 0, 0], "scale": [1.3, 0.16, 1.3]},
                          "components": [{"type": "MeshRenderer", "mesh": "cylinder",
                                          "materials": [material("Coin", COLOURS["coin"])]}]}]}


# What each section holds, as its prefab does: the level tool checks routes against it.
CONTENTS = {}


def section(name, length, children):
    CONTENTS[name] = children
    write_json(ASSETS / f"prefabs/track/{name}.json", {"name": name, "children": children})
    return name, length


def sections():
    made = {}
    made["start"] = section("start", 12, [
        ground("Ground", 0, 12), volume("SavePoint", "SavePoint", 3, 3.4),
        # The start gate, over the runners' backs: high and wide like the finish arch.
        box("GateBar", (0, 8.0, 0.5), (16.4, 0.5, 0.4), "gate", collider=False),
        box("GatePostL", (-8.0, 4.0, 0.5), (0.4, 8.0, 0.4), "gate", collider=False),
        box("GatePostR", (8.0, 4.0, 0.5), (0.4, 8.0, 0.4), "gate", collider=False),
        box("StartLine", (0, 0.01, 1.2), (WIDTH, 0.02, 0.3), "line", collider=False)])
    made["straight"] = section("straight", 10, [ground("Ground", 0, 10)])

    # Each action section starts its action area 5.6 m before its good zone, so an AI runner
    # reacting after 0.7 s at 8 m/s acts where the good zone starts, and later the slower it is.
    def action_area(tag, good, end):
        return volume("ActionArea", tag, good - 5.6, end)

    def late(good, perfect, bad, end):
        """Zones of an obstacle met too late: good, perfect, then bad right before it."""
        return zones([("GoodZone", good, perfect), ("PerfectZone", perfect, bad), ("BadZone", bad, end)])

    # Hurdles: a take-off 1.6 to 5.4 m before the bar clears it; the zones lie inside that.
    # The exit lies beyond where the action's clip hands control back (FreezY), or the hand-back
    # would come after the reset and leave the runner without gravity.
    made["hurdle"] = section("hurdle", 22, [
        ground("Ground", 0, 22), volume("SavePoint", "SavePoint", 0.4, 0.8),
        action_area("Hurding", 8.4, 13.3),
        *late(8.4, 10.2, 11.6, 13.3),
        *[box(f"Hurdle{i}", (x, 0.225, 13.45), (1.6, 0.45, 0.1), "hurdle", tag="Hurdle") for i, x in enumerate(LANES)],
        volume("Exit", "Exit", 20.5, 20.9),
    ])
    # Slide: the bar stops a standing runner. A slide started in time is low when the bar comes;
    # one started in the bad zone, right before it, is still rising from its stride.
    made["slide"] = section("slide", 22, [
        ground("Ground", 0, 22), volume("SavePoint", "SavePoint", 0.4, 0.8),
        action_area("Sliding", SLIDE[0], SLIDE[3]),
        *late(*SLIDE),
        box("Bar", (0, BAR_HEIGHT, 11.6), (WIDTH, 0.12, 0.12), "bar", tag="Hurdle"),
        box("PostL", (-3.05, BAR_HEIGHT / 2, 11.6), (0.1, BAR_HEIGHT, 0.1), "bar", collider=False),
        box("PostR", (3.05, BAR_HEIGHT / 2, 11.6), (0.1, BAR_HEIGHT, 0.1), "bar", collider=False),
        volume("Exit", "Exit", 21, 21.4),
    ])
    # Crawl: the net hangs at crawling height; a crawl started in the bad zone meets its front
    # edge before the runner is down.
    made["crawl"] = section("crawl", 20, [
        ground("Ground", 0, 20), volume("SavePoint", "SavePoint", 0.4, 0.8),
        action_area("Crawling", CRAWL[0], CRAWL[3]),
        *late(*CRAWL),
        box("Net", (0, NET_HEIGHT, 11 + NET_LENGTH / 2), (WIDTH, 0.04, NET_LENGTH), "net", tag="Hurdle"),
        volume("Exit", "Exit", 18, 18.4),
    ])
    # Jump: a graded jump carries about 7 m, a bad one about 5. The bad zone comes first: a jump
    # taken that early falls short of the far side; from the good and perfect zones it clears.
    bad, good, perfect, edge = JUMP
    made["jump"] = section("jump", 24, [
        ground("Ground", 0, edge), ground("FarGround", edge + JUMP_GAP, 24),
        volume("SavePoint", "SavePoint", 0.4, 0.8),
        action_area("Jump", good, edge),
        *zones([("BadZone", bad, good), ("GoodZone", good, perfect), ("PerfectZone", perfect, edge)]),
        volume("DeadZone", "DeadZone", edge, edge + JUMP_GAP, y0=-5, y1=-3),
        volume("Exit", "Exit", 22, 22.4),
    ])
    # Water: swimmers cross the pool on its floor, a metre down; anyone else drowns there.
    made["water"] = section("water", 28, [
        ground("Ground", 0, 10), volume("SavePoint", "SavePoint", 0.4, 0.8),
        box("PoolFloor", (0, -1.5, 15), (WIDTH, 1, 10), "pool", layer=GROUND_LAYER),
        {"name": "Ramp", "layer": GROUND_LAYER,
         "transform": {"position": r((0, -0.75, 21.5)), "euler": [-math.degrees(math.atan2(1.0, 3.0)), 0, 0],
                       "scale": r((WIDTH, 0.5, math.hypot(3.0, 1.0)))},
         "components": [{"type": "MeshRenderer", "mesh": "box", "materials": [material("Ramp", COLOURS["pool"])]},
                        {"type": "BoxCollider"}]},
        ground("FarGround", 23, 28),
        flowing_water(box("Water", (0, -0.1, 16), (WIDTH, 0.02, 12), "water", collider=False)),
        action_area("Swiming", 6.0, 10.0),
        *late(6.0, 7.5, 9.0, 10.0),
        volume("SwimEnter", "SwimEnter", 10, 10.3, y0=-1, y1=3),
        volume("DeadZone", "DeadZone", 10.3, 20, y0=-1.2, y1=-0.5),
        volume("SwimExit", "SwimExit", 19.6, 20, y0=-1, y1=2),
        # The water's entry starts an AI runner's reaction timer again, which runs out in the pool
        # and would fire at the very start of the next action area. A slide onto the bank, armed
        # with no zones, spends it here where it does no harm.
        volume("BankSlide", "Sliding", 23.4, 24.2),
        volume("Exit", "Exit", 24.5, 24.9),
    ])

    # Moving track: a platform per lane waits at the far side of a gap until a runner comes to the
    # near side and calls it. AI runners wait at their lane's stop zone until the platform's move
    # zone comes back over them; the human runner waits by holding the screen. Each runner waits
    # for its own platform the same time, so the ride changes no one's place in the race.
    platforms = []
    for i, x in enumerate(LANES):
        platforms.append({
            "name": f"Platform{i}", "layer": GROUND_LAYER, "transform": {"position": r((x, 0, 8))},
            "components": [{"type": "RigidBody", "isKinematic": True, "useGravity": False},
                           {"type": "BoxCollider", "size": [1.8, 0.4, 3.0], "center": [0, -0.2, 1.5]},
                           {"type": "MovingPlatform", "travel": [0, 0, 5], "speed": 4, "pause": 1.2,
                            "waitForCall": True, "stopZone": {"ref": f"StopZone{i}"}}],
            "children": [
                box("Deck", (0, -0.2, 1.5), (1.8, 0.4, 3.0), "platform", collider=False),
                sensor("Ride", (0, 0.9, 1.9), (1.4, 1.4, 1.6), "MovingTrack"),
                sensor("Release", (0, 1.0, -1.0), (1.4, 2.0, 2.0), "MoveZone"),
            ]})
    made["moving"] = section("moving", 26, [
        ground("Ground", 0, 8), ground("FarGround", 16, 26), volume("SavePoint", "SavePoint", 0.4, 0.8),
        *[volume(f"StopZone{i}", "StopZone", 6.7, 6.9, x0=x - 1, x1=x + 1) for i, x in enumerate(LANES)],
        *[box(f"Call{i}", (x, 1.25, 7.0), (2.0, 2.5, 2.0), trigger=True,
              extra=[{"type": "PlatformCall", "platform": {"ref": f"Platform{i}", "component": "MovingPlatform"}}])
          for i, x in enumerate(LANES)],
        *platforms,
        volume("MovingExit", "MovingExit", 14.0, 16.0, y0=0.2, y1=2.5),
        volume("DeadZone", "DeadZone", 8, 16, y0=-5, y1=-3),
        volume("Exit", "Exit", 19, 19.4),
    ])
    # A tunnel over the track that turns see-through while a runner is inside it.
    def tunnel(name, colour, opacity):
        tint = COLOURS[colour][:3] + [opacity]
        parts = [("Roof", (0, 3.3, 10), (WIDTH + 0.8, 0.3, 14)), ("WallL", (-3.25, 1.6, 10), (0.3, 3.2, 14)),
                 ("WallR", (3.25, 1.6, 10), (0.3, 3.2, 14))]
        return {"name": name, "active": opacity == 1.0, "children": [
            {"name": p, "transform": {"position": r(c), "scale": r(sz)},
             "components": [{"type": "MeshRenderer", "mesh": "box",
                             "materials": [material(name, tint, opacity < 1.0)]}]} for p, c, sz in parts]}
    made["tunnel"] = section("tunnel", 20, [
        ground("Ground", 0, 20),
        tunnel("DefaultTunnel", "tunnel", 1.0), tunnel("TransparentTunnel", "tunnel", 0.25),
        box("TunnelZone", (0, 1.5, 10), (WIDTH, 3, 14), trigger=True,
            extra=[{"type": "TransparencyManager", "defaultTunnel": {"ref": "DefaultTunnel"},
                    "transparentTunnel": {"ref": "TransparentTunnel"}}]),
    ])
    # Bursts on both sides of the line and high, so the chase view ahead and the orbit looking
    # back at the runner both see the sky fill for about two seconds.
    fireworks = [{"name": f"Burst{i}", "active": False, "transform": {"position": r(p)},
                  "components": [{"type": "ParticleEmitter", "burst": 160, "maxParticles": 160, "lifetime": 1.6,
                                  "lifetimeSpread": 0.25, "speed": 7.5, "speedSpread": 0.2, "spread": 180,
                                  "gravity": 0.25, "startSize": 0.9, "endSize": 0.3, "startColor": c,
                                  "endColor": [c[0], c[1] * 0.6, c[2] * 0.4, 0], "additive": True,
                                  "realTime": True}]}
                 for i, (p, c) in enumerate([((-5, 4, 12), [1, 0.3, 0.2, 1]), ((5, 4.5, 2), [0.3, 0.8, 1, 1]),
                                             ((0, 5, 16), [1, 0.9, 0.2, 1]), ((-5, 4, 0), [0.6, 1, 0.4, 1]),
                                             ((5, 4.5, 10), [1, 0.4, 0.9, 1]), ((0, 4, -4), [1, 1, 1, 1])])]
    made["finish"] = section("finish", 40, [
        box("Fireworks", (0, 1.5, 5.2), (WIDTH, 3, 0.4), trigger=True,
            extra=[{"type": "ParticlesEffects", "particleDelay": 0.3,
                    "fireworkSFX": {"ref": "Fireworks", "component": "AudioSource"}},
                   {"type": "AudioSource", "clip": "sounds/fireworks.wav", "loop": False, "volume": 0.8,
                    "playOnAwake": False}]) | {"children": fireworks},
        ground("Ground", 0, 40), volume("Finish", "Finish", 5, 5.4),
        box("FinishLine", (0, 0.01, 5.2), (WIDTH, 0.02, 0.4), "finish", collider=False),
        # The arch stands just before the line, high and wide: the finish orbit circles the
        # stopped runner past the line, and from every point of that circle the posts and the
        # bar stay outside the lens.
        box("Arch", (0, 9.0, 2.0), (16.4, 0.4, 0.4), "finish", collider=False),
        box("ArchPostL", (-8.0, 4.5, 2.0), (0.35, 9.0, 0.35), "finish", collider=False),
        box("ArchPostR", (8.0, 4.5, 2.0), (0.35, 9.0, 0.35), "finish", collider=False),
        spinning_coin((0, 10.5, 2.0)),
    ])
    for side, sign in (("right", 1), ("left", -1)):
        tag = "TurnRight" if sign > 0 else "TurnLeft"
        children = [box("Ground", (0, -0.5, 3), (WIDTH, 1, WIDTH), "track", layer=GROUND_LAYER)]
        for i, o in enumerate(LANES):
            children.append(box(f"Turn{i}", (o, 1.0, 3 - sign * o), (0.6, 2.0, 0.6), trigger=True, tag=tag))
        children.append(box("Exit", (sign * 2.7, 1.5, 3), (0.4, 3.0, WIDTH), trigger=True, tag="Exit"))
        made[f"turn_{side}"] = section(f"turn_{side}", 0, children)
    return made


def rotate(yaw, x, z):
    a = math.radians(yaw)
    return x * math.cos(a) + z * math.sin(a), -x * math.sin(a) + z * math.cos(a)


def lay_track(names, coast="beach"):
    """Places sections end to end; returns the placed instances and the route points."""
    x = z = yaw = 0.0
    placed, route = [], [(0.0, 0.0, 2.0)]
    for i, name in enumerate(names):
        placed.append({"prefab": f"prefabs/track/{name}.json", "name": f"{i:02d}_{name}",
                       "transform": {"position": r((x, 0, z)), "euler": [0, yaw, 0]}})
        if name.startswith("turn_"):
            sign = 1 if name == "turn_right" else -1
            cx, cz = rotate(yaw, 0, 3)
            route.append((x + cx, 0.0, z + cz))
            dx, dz = rotate(yaw, sign * 3, 3)
            x, z, yaw = x + dx, z + dz, yaw + sign * 90
        else:
            length = LENGTHS[name]
            if name == "finish":
                fx, fz = rotate(yaw, 0, 5.2)
                route.append((x + fx, 0.0, z + fz))
            dx, dz = rotate(yaw, 0, length)
            x, z = x + dx, z + dz
    placed.append(seaside(route, placed))
    return placed, route


SEA_DEPTH = -2.2  # below the pool floors and the dead zones' tops, above nothing solid


def sea_prefab():
    def mesh(name, shape, position, size, colour):
        # Scenery stands outside the sun's shadowed square and on the sea, which takes no shadow.
        return {"name": name, "transform": {"position": r(position), "scale": r(size)},
                "components": [{"type": "MeshRenderer", "mesh": shape, "castShadows": False,
                                "materials": [{"name": name, "color": colour}]}]}
    write_json(ASSETS / "prefabs/world/sea.json", {
        "name": "Sea",
        "components": [{"type": "MeshRenderer", "mesh": "grid", "materials": [
            {"name": "Sea", "shader": "water", "color": [0.06, 0.36, 0.55, 1]}]}]})
    palm = lambda name, x, z, lean: [
        mesh(f"{name}Trunk", "cylinder", (x + lean * 0.3, 3.2, z), (0.5, 6.0, 0.5), [0.55, 0.4, 0.25, 1]),
        mesh(f"{name}Crown", "sphere", (x + lean * 0.6, 6.3, z), (3.6, 1.0, 3.6), [0.2, 0.6, 0.25, 1])]
    write_json(ASSETS / "prefabs/world/island.json", {"name": "Island", "children": [
        mesh("Sand", "sphere", (0, 0, 0), (30, 4.4, 22), [0.93, 0.84, 0.6, 1]),
        mesh("Rock", "sphere", (-7, 1.2, 4), (7, 6, 6), [0.5, 0.48, 0.46, 1]),
        *palm("Palm", 3, -1, 1)]})
    write_json(ASSETS / "prefabs/world/buoy.json", {"name": "Buoy", "children": [
        mesh("Float", "sphere", (0, 0.2, 0), (0.8, 0.9, 0.8), [0.95, 0.25, 0.15, 1])]})


def seaside(route, placed):
    """The world around a track: the sea under it, islands towards the horizon on both sides and
    buoys floating beside each section."""
    children = [sea(route)]
    xs, zs = [p[0] for p in route], [p[2] for p in route]
    cx, cz = (min(xs) + max(xs)) / 2, (min(zs) + max(zs)) / 2
    span = max(max(xs) - min(xs), max(zs) - min(zs))
    # Sections' corners, to keep every island well clear of the track.
    track = [s["transform"]["position"] for s in placed] + [list(p) for p in route]
    for i, (side, along) in enumerate([(-1, 0.15), (1, 0.5), (-1, 0.9)]):
        z = min(zs) + along * max(span, 60)
        reach = 55 + 20 * (i % 3)
        while min(math.hypot(cx + side * reach - t[0], z - t[2]) for t in track) < 45:
            reach += 15
        x = cx + side * reach
        children.append({"prefab": "prefabs/world/island.json", "name": f"Island{i}",
                         "transform": {"position": r((x, SEA_DEPTH, z)), "euler": [0, 37 * i, 0]}})
    for i, section_at in enumerate(placed):
        if "turn" in section_at["name"] or i % 3:
            continue
        (x, _, z), yaw = section_at["transform"]["position"], section_at["transform"]["euler"][1]
        for side in (-1, 1):
            dx, dz = rotate(yaw, side * 6.5, 2)
            children.append({"prefab": "prefabs/world/buoy.json", "name": f"Buoy{i}{'LR'[side > 0]}",
                             "transform": {"position": r((x + dx, SEA_DEPTH + 0.1, z + dz))}})
    return {"name": "World", "children": children}


# The looks a level's world can wear: sky top and horizon, sun colour and strength, ambient
# light, haze start and end, sea tint.
THEMES = {
    "morning": ([0.42, 0.62, 0.9], [0.98, 0.86, 0.74], [1.0, 0.9, 0.75], 1.0, [0.34, 0.33, 0.38], 50, 320,
                [0.1, 0.42, 0.6, 1]),
    "noon": ([0.26, 0.55, 0.9], [0.78, 0.9, 0.99], [1.0, 0.97, 0.9], 1.05, [0.32, 0.34, 0.4], 60, 340,
             [0.04, 0.38, 0.58, 1]),
    "sunset": ([0.3, 0.28, 0.55], [1.0, 0.62, 0.42], [1.0, 0.68, 0.45], 0.95, [0.34, 0.28, 0.36], 40, 280,
               [0.16, 0.26, 0.45, 1]),
}


def theme(name, level_path):
    """The WorldTheme component of a level, by theme name, tinting that level's own sea."""
    if name not in THEMES:
        raise SystemExit(f"unknown theme '{name}' (known: {', '.join(THEMES)})")
    top, bottom, sun, strength, ambient, start, end, tint = THEMES[name]
    return {"type": "WorldTheme", "sea": {"ref": f"{level_path}/Track/World/Sea", "component": "MeshRenderer"},
            "skyTop": top, "skyBottom": bottom, "sunColor": sun, "sunIntensity": strength, "ambient": ambient,
            "fogStart": start, "fogEnd": end, "waterTint": tint}


def sea(route):
    """The sea around a track: one rolling surface under it, reaching well past both ends."""
    xs, zs = [p[0] for p in route], [p[2] for p in route]
    cx, cz = (min(xs) + max(xs)) / 2, (min(zs) + max(zs)) / 2
    size = max(max(xs) - min(xs), max(zs) - min(zs)) + 260
    return {"prefab": "prefabs/world/sea.json", "name": "Sea",
            "transform": {"position": r((cx, SEA_DEPTH, cz)), "scale": r((size, 1, size))}}


POOL_SURFACE = -0.1  # the water section's surface, over a pool floor a metre down


def runner_prefabs():
    write_json(ASSETS / "prefabs/runner.json", {
        "name": "Runner",
        "components": [
            {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]},
            {"type": "RigidBody", "mass": 60, "friction": 0, "freezeRotationX": True,
             "freezeRotationY": True, "freezeRotationZ": True},
            {"type": "Animator", "controller": "anim/runner_controller.json"},
            {"type": "BodyFittedCapsule"},
            {"type": "RunnerEffects", "splash": {"ref": "Splash", "component": "ParticleEmitter"},
             "dust": {"ref": "Dust", "component": "ParticleEmitter"},
             "drownSplash": {"ref": "DrownSplash", "component": "ParticleEmitter"},
             "splashSFX": {"ref": "DrownSplash", "component": "AudioSource"},
             "waterLevel": POOL_SURFACE, "seaLevel": SEA_DEPTH},
        ],
        "children": [
            {"prefab": "prefabs/runner_body.json"},
            # Spray thrown up at the water line (a swimmer's feet are a metre down), and dust.
            {"name": "Splash", "transform": {"position": [0, 0.95, 0]}, "components": [
                {"type": "ParticleEmitter", "lifetime": 0.7, "speed": 3.2, "spread": 35, "gravity": 1.0,
                 "shape": "Sphere", "shapeSize": [0.4, 0.4, 0.4], "startSize": 0.22, "endSize": 0.35,
                 "startColor": [0.9, 0.97, 1, 0.9], "endColor": [0.7, 0.9, 1, 0], "maxParticles": 120}]},
            # Where a drowning runner went under: taken out of the runner when the race starts, so
            # it plays on while the dead runner is switched off. Its sound is the entry's too.
            {"name": "DrownSplash", "components": [
                {"type": "ParticleEmitter", "lifetime": 0.9, "lifetimeSpread": 0.3, "speed": 4.5,
                 "speedSpread": 0.5, "spread": 35, "gravity": 1.0, "shape": "Sphere",
                 "shapeSize": [0.5, 0.5, 0.5], "startSize": 0.2, "endSize": 0.32,
                 "startColor": [0.92, 0.97, 1, 0.85], "endColor": [0.75, 0.9, 1, 0], "maxParticles": 90},
                {"type": "AudioSource", "clip": "sounds/splash.wav", "volume": 0.8}]},
            {"name": "Dust", "transform": {"position": [0, 0.05, 0]}, "components": [
                {"type": "ParticleEmitter", "lifetime": 0.6, "speed": 1.4, "spread": 80, "gravity": 0.1,
                 "shape": "Sphere", "shapeSize": [0.3, 0.3, 0.3], "startSize": 0.25, "endSize": 0.6,
                 "startColor": [0.85, 0.72, 0.55, 0.7], "endColor": [0.85, 0.75, 0.6, 0], "maxParticles": 60}]},
            {"name": "NameCanvas", "transform": {"position": [0, 2.15, 0]},
             "components": [{"type": "Canvas", "worldSpace": True, "size": [420, 70], "sortingOrder": -1}],
             "children": [{"name": "Name", "components": [
                 {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                 {"type": "Text", "text": "", "fontSize": 46, "bold": True, "color": [1, 1, 1, 1]}]}]},
        ],
    })
    write_json(ASSETS / "prefabs/ragdoll.json", ragdoll())


# The ragdoll's joints, by part: the kind, the limb's axis or the hinge axis in the part's own
# frame, and human limits in degrees (cone-twist: swing, twist; hinge: least, greatest bend).
RAGDOLL_JOINTS = {
    "Torso": ("ConeTwist", [0, 1, 0], 25, 15), "Head": ("ConeTwist", [0, 1, 0], 40, 35),
    "UpperArmL": ("ConeTwist", [0, -1, 0], 80, 30), "UpperArmR": ("ConeTwist", [0, -1, 0], 80, 30),
    "LowerArmL": ("Hinge", [1, 0, 0], -130, 0), "LowerArmR": ("Hinge", [1, 0, 0], -130, 0),
    "UpperLegL": ("ConeTwist", [0, -1, 0], 55, 15), "UpperLegR": ("ConeTwist", [0, -1, 0], 55, 15),
    "LowerLegL": ("Hinge", [1, 0, 0], 0, 130), "LowerLegR": ("Hinge", [1, 0, 0], 0, 130),
}
RAGDOLL_MASS = {"Hips": 10, "Torso": 15, "Head": 5, "UpperArmL": 2.5, "UpperArmR": 2.5, "LowerArmL": 2,
                "LowerArmR": 2, "UpperLegL": 7, "UpperLegR": 7, "LowerLegL": 3.5, "LowerLegR": 3.5}


def ragdoll():
    """The runner figure as a jointed body: every part of the figure, with the figure's names, a
    rigid body and a collider of its own, side by side under the root (physics writes world
    poses, so no part may ride on another), each held to its parent part by a joint."""
    parts = json.loads((ASSETS / "anim/runner_parts.json").read_text())["parts"]
    figure = json.loads((ASSETS / "prefabs/runner_body.json").read_text())
    names = {part["name"] for part in parts}
    drawn = {}  # part: what it draws (its limb, face, hands or shoes), not the parts below it

    def walk(node):
        for child in node.get("children", []):
            if child["name"] in names:
                drawn[child["name"]] = [c for c in child.get("children", []) if c["name"] not in names]
                walk(child)
    walk(figure)
    at = {}
    children = []
    for part in parts:
        base = at[part["parent"]] if part["parent"] else [0.0, 0.0, 0.0]
        at[part["name"]] = [b + j for b, j in zip(base, part["joint"])]
        size, offset = part["size"], part["offset"]
        # A little slimmer than drawn, so neighbouring limbs never start out overlapping.
        if part["mesh"] == "sphere":
            collider = {"type": "SphereCollider", "center": offset, "radius": round(min(size) * 0.48, 4)}
        else:
            collider = {"type": "BoxCollider", "center": offset,
                        "size": r([size[0] * 0.8, size[1] * 0.92, size[2] * 0.8])}
        components = [{"type": "RigidBody", "mass": RAGDOLL_MASS[part["name"]], "friction": 0.8,
                       "drag": 0.3, "angularDrag": 2.0}, collider]
        if part["parent"]:
            kind, axis, a, b = RAGDOLL_JOINTS[part["name"]]
            joint = {"type": "Joint", "kind": kind, "connectedBody": {"ref": part["parent"]},
                     "axis": axis}
            joint |= {"swingLimit": a, "twistLimit": b} if kind == "ConeTwist" else {"lowerLimit": a, "upperLimit": b}
            components.append(joint)
        children.append({"name": part["name"], "transform": {"position": r(at[part["name"]])},
                         "components": components, "children": drawn[part["name"]]})
    return {"name": "Ragdoll", "active": False, "components": [{"type": "RagDoll"}], "children": children}


def runner(name, tag, kind, lane, extra):
    fields = {"playerType": kind, "moveSpeed": 8.0, "detectLayer": GROUND_MASK, "characterSFX": SOUNDS,
              "ragDoll": {"ref": f"Ragdolls/{name}Ragdoll"}, **extra}
    controller = "PlayerManager" if kind == "Player" else "AIManager"
    if kind == "Player":
        fields["characterName"] = {"ref": f"{name}/NameCanvas/Name"}
        fields["playerCanvas"] = {"ref": f"{name}/NameCanvas"}
    return {"prefab": "prefabs/runner.json", "name": name, "tag": tag,
            "transform": {"position": [lane, 0, 2]},
            "components": [{"type": controller, **fields}]}


LENGTHS = {}

# Every runner's sound set.
SOUNDS = {
    "swimLeft": "sounds/swim_left.wav", "swimRight": "sounds/swim_right.wav",
    "footLeft": "sounds/footstep_left.wav", "footRight": "sounds/footstep_right.wav",
    "landingSFX": "sounds/land.wav", "drownSFX": "sounds/drown.wav", "turnSFX": "sounds/turn.wav",
    "goodSfX": "sounds/grade_good.wav", "perfectSFX": "sounds/grade_perfect.wav", "badSFX": "sounds/grade_bad.wav",
    "slide": "sounds/slide.wav", "prone": "sounds/prone.wav", "jump": "sounds/jump.wav", "collide": "sounds/collide.wav",
    "footStepVolume": 0.5, "swimVolume": 0.7, "proneVolume": 0.7, "slideVolume": 0.8, "jumpVolume": 0.8,
    "collidrVolume": 1.0, "landVolume": 0.7,
}


def scene():
    made = sections()
    LENGTHS.update({name: length for name, (_, length) in made.items()})
    order = ["start", "tunnel", "hurdle", "jump", "turn_right", "crawl", "slide", "turn_left",
             "water", "moving", "slide", "hurdle", "finish"]
    placed, route = lay_track(order)
    ai = {"minActionDelay": 0.75, "maxActionDelay": 1.05}
    # Progress read-outs, not controls: a tap on them is the race's.
    sliders = [{"name": n, "components": [{"type": "Slider", "interactable": False}]}
               for n in ("PlayerBar", "LeftAIBar", "RightAIBar")]
    write_json(ASSETS / "scenes/test_track.json", {"objects": [
        {"name": "Track", "children": placed},
        {"name": "RoutePoints", "children": [{"name": f"P{i}", "transform": {"position": r(p)}}
                                             for i, p in enumerate(route)]},
        {"name": "Ragdolls", "children": [
            {"prefab": "prefabs/ragdoll.json", "name": f"{n}Ragdoll"} for n in ("Player", "LeftAI", "RightAI")]},
        # Runners stand at the root: a section's reset takes a runner off whatever carries it.
        runner("Player", "Player", "Player", 0.0, {}),
        runner("LeftAI", "AI", "LeftAI", -2.0, ai),
        runner("RightAI", "AI", "RightAI", 2.0, {**ai, "minActionDelay": 0.8, "maxActionDelay": 1.0}),
        {"name": "Main Camera", "tag": "MainCamera",
         "transform": {"position": [0, 3, -3], "euler": [20, 0, 0]},
         "components": [{"type": "Camera", "fieldOfView": 70, "farClip": 250},
                        {"type": "AntCameraFollow", "target": {"ref": "Player"}, "distance": 9.0,
                         "height": 4.0, "Angle": 20},
                        {"type": "SpeedFieldOfView", "target": {"ref": "Player"}},
                        {"type": "CrashShake", "target": {"ref": "Player"}}]},
        {"name": "Sun", "transform": {"euler": [50, -30, 0]},
         "components": [{"type": "Light", "intensity": 1.0}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            *sliders,
            {"name": "Title", "components": [
                {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "size": [1000, 140],
                 "position": [0, -110]},
                {"type": "Text", "text": "TEST TRACK", "fontSize": 96, "bold": True, "color": [1, 1, 1, 1]}]}]},
        {"name": "RaceController", "components": [{
            "type": "RaceStandIn",
            "runners": [{"ref": "Player"}, {"ref": "LeftAI"}, {"ref": "RightAI"}],
            "runnerSkins": ["textures/skins/skin0.png", "textures/skins/skin1.png", "textures/skins/skin2.png"],
            "distancePoints": {"ref": "RoutePoints"},
            "playerSlider": {"ref": "Canvas/PlayerBar"}, "leftAISlider": {"ref": "Canvas/LeftAIBar"},
            "rightAISlider": {"ref": "Canvas/RightAIBar"}}]},
    ]})


if __name__ == "__main__":
    sea_prefab()
    runner_prefabs()
    scene()
    print("wrote the track sections, runner prefabs and scenes/test_track.json")
