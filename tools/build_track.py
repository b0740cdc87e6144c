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
# The start and finish gates: a beam over the track, below the chase camera (4 m up).
GATE_HEIGHT = 3.0
GATE_SPAN = 7.0
ARCH_Z = -4.0  # the finish arch, before the finish section's start (its posts stand in the sea)
FIREWORKS_AT = (0, 1.5, 5.2)  # the finish's fireworks volume, on the line

COLOURS = {
    "track": [0.85, 0.55, 0.35, 1], "surface": [1, 1, 1, 1], "line": [0.96, 0.96, 0.96, 1], "grass": [0.35, 0.62, 0.3, 1],
    "GoodZone": [0.1, 0.85, 0.95, 0.85], "PerfectZone": [0.2, 0.95, 0.25, 0.85],
    "BadZone": [0.95, 0.2, 0.15, 0.85], "hurdle": [1, 1, 1, 1], "bar": [1, 1, 1, 1],
    "net": [0.25, 0.4, 0.34, 0.95], "post": [0.92, 0.92, 0.9, 1], "water": [0.06, 0.36, 0.55, 0.6], "pool": [0.12, 0.36, 0.5, 1],
    "platform": [0.45, 0.45, 0.55, 1], "finish": [1, 1, 1, 1], "tunnel": [0.62, 0.5, 0.42, 1], "portal": [0.86, 0.8, 0.7, 1],
    "coin": [1.0, 0.8, 0.2, 1],
    "gate": [0.95, 0.55, 0.15, 1],
}


def r(v):
    return [round(x, 4) for x in v]


def material(name, colour, transparent=None, texture=None, tiling=None):
    """A material of a colour, with a texture tiled `tiling` times across and along its faces."""
    m = {"name": name, "color": colour}
    if texture:
        m["textures"] = {"_MainTex": f"textures/track/{texture}.png"}
        if tiling:
            m["scale"] = r(tiling)
    if transparent or colour[3] < 1:
        m["transparent"] = True
    return m


def box(name, center, size, colour=None, collider=True, trigger=False, tag=None, layer=None,
        mesh="box", extra=None, texture=None, tiling=None):
    """An object whose scale is its size: the unit box mesh and collider fit it."""
    o = {"name": name, "transform": {"position": r(center), "scale": r(size)}, "components": []}
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if colour:
        o["components"].append({"type": "MeshRenderer", "mesh": mesh,
                                "materials": [material(name.split("_")[0], COLOURS[colour],
                                                       texture=texture, tiling=tiling)]})
    if collider:
        o["components"].append({"type": "BoxCollider", "isTrigger": trigger})
    o["components"] += extra or []
    return o


def sensor(name, center, size, tag):
    """A trigger sized by its collider, not its scale: runners ride on it, and a scaled parent
    would skew whatever hangs below it once the track turns."""
    return {"name": name, "tag": tag, "transform": {"position": r(center)},
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": r(size)}]}


# A tile of a running surface covers the track across and this much along.
SURFACE_TILE = 3.0


def ground(name, z0, z1, y=0.0, width=WIDTH, coast="beach"):
    """The running surface of the coast: its ground, kerbs and lane lines, drawn by one texture
    tiled along the section."""
    return box(name, (0, y - 0.5, (z0 + z1) / 2), (width, 1, z1 - z0), "surface", layer=GROUND_LAYER,
               texture=coast, tiling=(1, (z1 - z0) / SURFACE_TILE))


def volume(name, tag, z0, z1, colour=None, y0=0.0, y1=3.0, x0=-WIDTH / 2, x1=WIDTH / 2):
    return box(name, ((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2), (x1 - x0, y1 - y0, z1 - z0),
               colour, trigger=True, tag=tag)


ZONE_PATTERN = {"PerfectZone": "zone_perfect", "GoodZone": "zone_good", "BadZone": "zone_bad"}


def zones(bounds, lanes=LANES):
    """Grade zones laid flat on the track in front of an obstacle, one set per lane, so a runner
    lights only the zone of its own lane. bounds: (kind, z0, z1) in running order. Unlit and out
    of the fog, so the player reads their colours at full strength however far ahead."""
    out = []
    for lane, x in enumerate(lanes):
        for kind, z0, z1 in bounds:
            zone = tall(volume(f"{kind}_{lane}", kind, z0, z1, kind, 0.0, 0.05, x - 1.0, x + 1.0))
            # Each grade has its own pattern too (chevrons, stripes, dots), read without colour.
            pattern = material(kind, COLOURS[kind], texture=ZONE_PATTERN[kind], tiling=(1, z1 - z0))
            zone["components"][0]["materials"][0] = pattern | {"shader": "unlit", "fog": False}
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


def pool_water(water):
    """The pool's surface in the sea's own look, with low swells so it stays inside the pool; the
    level's theme tints it as it tints the sea, and it stays see-through over the swimmers."""
    water["components"][0]["materials"][0] |= {"shader": "water", "waves": 0.12}
    return water


def hurdle(i, x, z):
    """A hurdle in a lane: the blocking volume, and what is drawn of it, a striped board on two
    legs with feet."""
    board = box(f"Hurdle{i}Board", (x, 0.36, z), (1.6, 0.18, 0.06), "hurdle", collider=False,
                texture="hurdle", tiling=(4, 1))
    legs = [box(f"Hurdle{i}Leg{'LR'[s > 0]}", (x + s * 0.75, 0.2, z), (0.05, 0.4, 0.05), "post", collider=False)
            for s in (-1, 1)]
    feet = [box(f"Hurdle{i}Foot{'LR'[s > 0]}", (x + s * 0.75, 0.02, z - 0.15), (0.06, 0.04, 0.4), "post",
                collider=False) for s in (-1, 1)]
    blocker = {"name": f"Hurdle{i}", "tag": "Hurdle", "transform": {"position": r((x, 0.225, z)),
                                                                    "scale": r((1.6, 0.45, 0.1))},
               "components": [{"type": "BoxCollider", "isTrigger": False}]}
    return [blocker, board, *legs, *feet]


# What each section holds, as its prefab does: the level tool checks routes against it.
CONTENTS = {}


def section_prefab(name, coast="beach"):
    """Where a section's prefab of a coast lies: the beach's at the top, the others' each in
    their coast's folder, since they differ only in their running surface."""
    return f"prefabs/track/{name}.json" if coast == "beach" else f"prefabs/track/{coast}/{name}.json"


def section(name, length, children, coast):
    CONTENTS[name] = children
    write_json(ASSETS / section_prefab(name, coast), {"name": name, "children": children})
    return name, length


def sections():
    """Every section, once for each coast."""
    for coast in COASTS:
        made = coast_sections(coast)
    return made


def coast_sections(coast):
    made = {}

    def place(name, length, children):
        return section(name, length, children, coast)
    made["start"] = place("start", 12, [
        ground("Ground", 0, 12, coast=coast), volume("SavePoint", "SavePoint", 3, 3.4),
        # The start gate, low enough that the chase camera looks down on its beam: it passes
        # below the view's middle and never under the HUD's bars at the top.
        box("GateBar", (0, GATE_HEIGHT, 0.5), (GATE_SPAN + 0.4, 0.4, 0.3), "gate", collider=False),
        box("GatePostL", (-GATE_SPAN / 2, GATE_HEIGHT / 2, 0.5), (0.3, GATE_HEIGHT, 0.3), "gate", collider=False),
        box("GatePostR", (GATE_SPAN / 2, GATE_HEIGHT / 2, 0.5), (0.3, GATE_HEIGHT, 0.3), "gate", collider=False),
        box("StartLine", (0, 0.01, 1.2), (WIDTH, 0.02, 0.3), "line", collider=False),
        *dressing(gate_height=GATE_HEIGHT, gate_z=0.5, spans=[(1.0, 11.0)])])
    made["straight"] = place("straight", 10, [ground("Ground", 0, 10, coast=coast)])

    # Each action section starts its action area 5.6 m before its good zone, so an AI runner
    # reacting after 0.7 s at 8 m/s acts where the good zone starts, and later the slower it is.
    def action_area(tag, good, end):
        return volume("ActionArea", tag, good - 5.6, end)

    def late(good, perfect, bad, end):
        """Zones of an obstacle met too late: good, perfect, then bad right before it."""
        return zones([("GoodZone", good, perfect), ("PerfectZone", perfect, bad), ("BadZone", bad, end)])

    # Hurdles: a take-off 1.6 to 5.4 m before the bar clears it; the zones lie inside that.
    # The exit lies beyond where the action's clip hands control back (FreezY), so the whole move
    # plays out inside the section; a hand-back after the section's reset is ignored.
    made["hurdle"] = place("hurdle", 22, [
        ground("Ground", 0, 22, coast=coast), volume("SavePoint", "SavePoint", 0.4, 0.8),
        action_area("Hurding", 8.4, 13.3),
        *late(8.4, 10.2, 11.6, 13.3),
        *[part for i, x in enumerate(LANES) for part in hurdle(i, x, 13.45)],
        volume("Exit", "Exit", 20.5, 20.9),
    ])
    # Slide: the bar stops a standing runner. A slide started in time is low when the bar comes;
    # one started in the bad zone, right before it, is still rising from its stride.
    made["slide"] = place("slide", 22, [
        ground("Ground", 0, 22, coast=coast), volume("SavePoint", "SavePoint", 0.4, 0.8),
        action_area("Sliding", SLIDE[0], SLIDE[3]),
        *late(*SLIDE),
        box("Bar", (0, BAR_HEIGHT, 11.6), (WIDTH, 0.12, 0.12), "bar", tag="Hurdle", texture="hazard",
            tiling=(WIDTH / 0.5, 1)),
        box("PostL", (-3.05, BAR_HEIGHT / 2, 11.6), (0.1, BAR_HEIGHT, 0.1), "post", collider=False),
        box("PostR", (3.05, BAR_HEIGHT / 2, 11.6), (0.1, BAR_HEIGHT, 0.1), "post", collider=False),
        volume("Exit", "Exit", 21, 21.4),
    ])
    # Crawl: the net hangs at crawling height; a crawl started in the bad zone meets its front
    # edge before the runner is down.
    made["crawl"] = place("crawl", 20, [
        ground("Ground", 0, 20, coast=coast), volume("SavePoint", "SavePoint", 0.4, 0.8),
        action_area("Crawling", CRAWL[0], CRAWL[3]),
        *late(*CRAWL),
        box("Net", (0, NET_HEIGHT, 11 + NET_LENGTH / 2), (WIDTH, 0.04, NET_LENGTH), "net", tag="Hurdle",
            texture="net", tiling=(WIDTH, NET_LENGTH)),
        # Stakes at its corners, the net tied to their tops.
        *[box(f"Stake{i}", (sx * 3.1, NET_HEIGHT / 2 + 0.05, 11 + sz * NET_LENGTH), (0.08, NET_HEIGHT + 0.1, 0.08),
              "post", collider=False) for i, (sx, sz) in enumerate(((-1, 0), (1, 0), (-1, 1), (1, 1)))],
        volume("Exit", "Exit", 18, 18.4),
    ])
    # Jump: a graded jump carries about 7 m, a bad one about 5. The bad zone comes first: a jump
    # taken that early falls short of the far side; from the good and perfect zones it clears.
    bad, good, perfect, edge = JUMP
    made["jump"] = place("jump", 24, [
        ground("Ground", 0, edge, coast=coast), ground("FarGround", edge + JUMP_GAP, 24, coast=coast),
        volume("SavePoint", "SavePoint", 0.4, 0.8),
        action_area("Jump", good, edge),
        *zones([("BadZone", bad, good), ("GoodZone", good, perfect), ("PerfectZone", perfect, edge)]),
        volume("DeadZone", "DeadZone", edge, edge + JUMP_GAP, y0=-5, y1=-3),
        volume("Exit", "Exit", 22, 22.4),
    ])
    # Water: swimmers cross the pool on its floor, a metre down; anyone else drowns there.
    made["water"] = place("water", 28, [
        ground("Ground", 0, 10, coast=coast), volume("SavePoint", "SavePoint", 0.4, 0.8),
        box("PoolFloor", (0, -1.5, 15), (WIDTH, 1, 10), "pool", layer=GROUND_LAYER),
        {"name": "Ramp", "layer": GROUND_LAYER,
         "transform": {"position": r((0, -0.75, 21.5)), "euler": [-math.degrees(math.atan2(1.0, 3.0)), 0, 0],
                       "scale": r((WIDTH, 0.5, math.hypot(3.0, 1.0)))},
         "components": [{"type": "MeshRenderer", "mesh": "box", "materials": [material("Ramp", COLOURS["pool"])]},
                        {"type": "BoxCollider"}]},
        ground("FarGround", 23, 28, coast=coast),
        pool_water(box("Water", (0, -0.1, 16), (WIDTH, 0.02, 12), "water", collider=False)),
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
    made["moving"] = place("moving", 26, [
        ground("Ground", 0, 8, coast=coast), ground("FarGround", 16, 26, coast=coast), volume("SavePoint", "SavePoint", 0.4, 0.8),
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
    def vault(prefix, z, length, across, rise, spring, thickness, segments=6):
        """An arch over the track as straight pieces: walls up to `spring`, then a half ellipse
        `across` wide (half) rising `rise` above them."""
        parts = [(f"{prefix}Wall{'LR'[side > 0]}", (side * across, spring / 2, z), (thickness, spring, length), 0)
                 for side in (-1, 1)]
        for k in range(segments):
            t0, t1 = math.pi * k / segments, math.pi * (k + 1) / segments
            x0, y0 = -across * math.cos(t0), spring + rise * math.sin(t0)
            x1, y1 = -across * math.cos(t1), spring + rise * math.sin(t1)
            chord = math.hypot(x1 - x0, y1 - y0) + thickness * 0.6
            parts.append((f"{prefix}Arch{k}", ((x0 + x1) / 2, (y0 + y1) / 2, z), (chord, thickness, length),
                          math.degrees(math.atan2(y1 - y0, x1 - x0))))
        return parts

    def tunnel(name, colour, opacity):
        """A vaulted tunnel with a stone arch round each mouth."""
        tint = COLOURS[colour][:3] + [opacity]
        stone = COLOURS["portal"][:3] + [opacity]
        parts = [(p, tint) for p in vault("Tube", 10, 14, 3.25, 2.1, 1.2, 0.3)]
        for end, z in (("Entry", 3.2), ("Way", 16.8)):
            parts += [(p, stone) for p in vault(end, z, 0.5, 3.35, 2.2, 1.2, 0.55, 5)]
        return {"name": name, "active": opacity == 1.0, "children": [
            {"name": p, "transform": {"position": r(c), "scale": r(sz), "euler": [0, 0, round(roll, 2)]},
             "components": [{"type": "MeshRenderer", "mesh": "box",
                             "materials": [material(name, look, opacity < 1.0)]}]}
            for (p, c, sz, roll), look in parts]}
    made["tunnel"] = place("tunnel", 20, [
        ground("Ground", 0, 20, coast=coast),
        tunnel("DefaultTunnel", "tunnel", 1.0), tunnel("TransparentTunnel", "tunnel", 0.25),
        box("TunnelZone", (0, 1.5, 10), (WIDTH, 3, 14), trigger=True,
            extra=[{"type": "TransparencyManager", "defaultTunnel": {"ref": "DefaultTunnel"},
                    "transparentTunnel": {"ref": "TransparentTunnel"}}]),
    ])
    # Bursts low over the track past the line, where the runner brakes, and behind it where the
    # finish orbit ends looking back: in front of the runner from either view, and low and small
    # enough to stay below the HUD at the top of the screen.
    # The volume is sized by its collider, so the bursts below it stand where they say, in metres.
    fireworks = [{"name": f"Burst{i}", "active": False,
                  "transform": {"position": r([a - b for a, b in zip(p, FIREWORKS_AT)])},
                  "components": [{"type": "ParticleEmitter", "burst": 120, "maxParticles": 120, "lifetime": 1.2,
                                  "lifetimeSpread": 0.25, "speed": 3.2, "speedSpread": 0.25, "spread": 180,
                                  "gravity": 0.3, "startSize": 0.5, "endSize": 0.2, "startColor": c,
                                  "endColor": [c[0], c[1] * 0.6, c[2] * 0.4, 0], "additive": True,
                                  "realTime": True}]}
                 for i, (p, c) in enumerate([((-3.5, 2.2, 14), [1, 0.3, 0.2, 1]), ((3.5, 2.4, 17), [0.3, 0.8, 1, 1]),
                                             ((0, 2.6, 21), [1, 0.9, 0.2, 1]), ((-4, 2.2, 4), [0.6, 1, 0.4, 1]),
                                             ((4, 2.4, 6), [1, 0.4, 0.9, 1]), ((0, 2.6, 24), [1, 1, 1, 1])])]
    made["finish"] = place("finish", 40, [
        {"name": "Fireworks", "transform": {"position": r(FIREWORKS_AT)}, "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [WIDTH, 3, 0.4]},{"type": "ParticlesEffects", "particleDelay": 0.3,
                    "fireworkSFX": {"ref": "Fireworks", "component": "AudioSource"}},
                   {"type": "AudioSource", "clip": "sounds/fireworks.ogg", "loop": False, "volume": 0.8,
                    "playOnAwake": False}], "children": fireworks},
        ground("Ground", 0, 40, coast=coast), volume("Finish", "Finish", 5, 5.4),
        box("FinishLine", (0, 0.01, 5.2), (WIDTH, 0.02, 0.4), "finish", collider=False),
        # The arch stands well before the line, its beam below the chase camera's height so it
        # slides down the screen and off, clear of the HUD; the finish orbit circles the braking
        # runner so far past it that its posts stay outside the lens from the side, and from the
        # front it frames the runner from behind.
        box("Arch", (0, GATE_HEIGHT, ARCH_Z), (GATE_SPAN + 0.4, 0.4, 0.3), "finish", collider=False),
        box("ArchPostL", (-GATE_SPAN / 2, GATE_HEIGHT / 2, ARCH_Z), (0.3, GATE_HEIGHT, 0.3), "finish", collider=False),
        box("ArchPostR", (GATE_SPAN / 2, GATE_HEIGHT / 2, ARCH_Z), (0.3, GATE_HEIGHT, 0.3), "finish", collider=False),
        *dressing(gate_height=GATE_HEIGHT, gate_z=ARCH_Z, spans=[], under_gate=False),
        *[prop(f"Crowd{'LR'[side > 0]}", "crowd", (side * 12.5, 0, 2.0), 90 * side) for side in (-1, 1)],
    ])
    for side, sign in (("right", 1), ("left", -1)):
        tag = "TurnRight" if sign > 0 else "TurnLeft"
        children = [box("Ground", (0, -0.5, 3), (WIDTH, 1, WIDTH), "surface", layer=GROUND_LAYER, texture=coast,
                        tiling=(1, WIDTH / SURFACE_TILE))]
        for i, o in enumerate(LANES):
            children.append(box(f"Turn{i}", (o, 1.0, 3 - sign * o), (0.6, 2.0, 0.6), trigger=True, tag=tag))
        children.append(box("Exit", (sign * 2.7, 1.5, 3), (0.4, 3.0, WIDTH), trigger=True, tag="Exit"))
        made[f"turn_{side}"] = place(f"turn_{side}", 0, children)
    return made


def rotate(yaw, x, z):
    a = math.radians(yaw)
    return x * math.cos(a) + z * math.sin(a), -x * math.sin(a) + z * math.cos(a)


def lay_track(names, coast="beach"):
    """Places sections end to end, with the seaside world of the coast around them; returns the
    placed instances and the route points."""
    if coast not in COASTS:
        raise ValueError(f"unknown coast '{coast}' (known: {', '.join(COASTS)})")
    x = z = yaw = 0.0
    placed, route = [], [(0.0, 0.0, 2.0)]
    for i, name in enumerate(names):
        placed.append({"prefab": section_prefab(name, coast), "name": f"{i:02d}_{name}",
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
    placed.append(seaside(route, placed, coast))
    return placed, route


SEA_DEPTH = -2.2  # below the pool floors and the dead zones' tops, above nothing solid


def prop(name, prefab, position, yaw=0.0):
    """A placed prefab of the world's props."""
    return {"prefab": f"prefabs/world/{prefab}.json", "name": name,
            "transform": {"position": r(position), "euler": [0, round(yaw, 2), 0]}}


def dressing(gate_height, gate_z, spans, under_gate=True):
    """The start's and the finish's dressing: bunting hung under the gate's bar and strung along
    both edges of the track on poles standing in the sea. No flags stand on the gate: their poles
    would rise through the HUD as the camera nears."""
    out = [prop("GateBunting", "gate_bunting", (0, gate_height - 0.3, gate_z))] if under_gate else []
    for side in (-1, 1):
        for i, (z0, z1) in enumerate(spans):
            out.append(prop(f"Bunting{'LR'[side > 0]}{i}", "bunting", (side * 3.6, 3.0, z0)))
    return out


def mesh(name, shape, position, size, colour, euler=None, shader=None):
    """Scenery: stands outside the sun's shadowed square or on the sea, which takes no shadow."""
    o = {"name": name, "transform": {"position": r(position), "scale": r(size)},
         "components": [{"type": "MeshRenderer", "mesh": shape, "castShadows": False,
                         "materials": [{"name": name, "color": colour} | ({"shader": shader} if shader else {})]}]}
    if euler:
        o["transform"]["euler"] = r(euler)
    return o


SAND = [0.93, 0.84, 0.6, 1]
ROCK = [0.5, 0.48, 0.46, 1]
WOOD = [0.55, 0.4, 0.25, 1]
LEAVES = [0.2, 0.6, 0.25, 1]
POLE = [0.92, 0.92, 0.9, 1]
FLAGS = {"red": [0.92, 0.18, 0.15, 1], "yellow": [1.0, 0.82, 0.12, 1], "blue": [0.15, 0.45, 0.9, 1]}
PENNANTS = [[0.92, 0.18, 0.15, 1], [1.0, 0.82, 0.12, 1], [0.15, 0.45, 0.9, 1], [0.2, 0.75, 0.3, 1],
            [1, 1, 1, 1]]
SHIRTS = [[0.9, 0.2, 0.2, 1], [0.2, 0.45, 0.9, 1], [1.0, 0.8, 0.15, 1], [0.25, 0.7, 0.35, 1],
          [0.95, 0.5, 0.15, 1], [0.7, 0.3, 0.75, 1], [0.95, 0.95, 0.95, 1]]
SKIN = [[0.96, 0.8, 0.66, 1], [0.78, 0.57, 0.42, 1], [0.5, 0.34, 0.24, 1]]


def palm(name, x, z, lean, height=6.0):
    return [mesh(f"{name}Trunk", "cylinder", (x + lean * 0.3, height / 2 + 0.2, z), (0.5, height, 0.5), WOOD,
                 euler=(0, 0, -lean * 6)),
            mesh(f"{name}Crown", "ball", (x + lean * 0.6, height + 0.3, z), (3.6, 1.0, 3.6), LEAVES)]


def flag(colour):
    """A flag on a pole, 4 m high, its cloth waving in the shader."""
    return {"name": "Flag", "children": [
        mesh("Pole", "cylinder", (0, 2.0, 0), (0.09, 4.0, 0.09), POLE),
        mesh("Cloth", "cloth", (0.62, 3.55, 0), (1.2, 0.75, 1), FLAGS[colour], shader="flag")]}


def bunting(length, poles, sag):
    """Pennants on a rope that sags between its ends, the rope running along z from 0 to length
    at height 0; with poles, they stand down to the sea."""
    parts = []
    segments = 6
    height = lambda t: -sag * 4 * t * (1 - t)
    for i in range(segments):
        t0, t1 = i / segments, (i + 1) / segments
        y0, y1 = height(t0), height(t1)
        pitch = math.degrees(math.atan2(y0 - y1, length / segments))
        parts.append(mesh(f"Rope{i}", "box", (0, (y0 + y1) / 2, (t0 + t1) / 2 * length),
                          (0.03, 0.03, math.hypot(length / segments, y1 - y0)), [0.3, 0.3, 0.3, 1],
                          euler=(pitch, 0, 0)))
    count = int(length / 0.75)
    for i in range(count):
        t = (i + 0.5) / count
        parts.append(mesh(f"Pennant{i}", "cone", (0, height(t) - 0.24, t * length), (0.03, 0.48, 0.4),
                          PENNANTS[i % len(PENNANTS)], euler=(0, 0, 180)))
    if poles:
        for i, z in enumerate((0, length)):
            parts.append(mesh(f"Pole{i}", "cylinder", (0, -2.6, z), (0.1, 5.6, 0.1), POLE))
    return parts


def lifeguard_tower():
    """A lifeguard's hut on stilts with a ladder and a flag, its front towards -z."""
    red, white = [0.88, 0.2, 0.15, 1], [0.96, 0.96, 0.94, 1]
    parts = [mesh(f"Leg{i}", "box", (x, 1.6, z), (0.22, 3.2, 0.22), WOOD)
             for i, (x, z) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)])]
    parts += [mesh("Deck", "box", (0, 3.25, -0.2), (2.8, 0.2, 3.0), WOOD),
              mesh("Hut", "box", (0, 4.15, 0.2), (2.3, 1.6, 2.2), white),
              mesh("Stripe", "box", (0, 4.35, 0.2), (2.34, 0.35, 2.24), red),
              mesh("Window", "box", (0, 4.3, -0.92), (1.5, 0.6, 0.05), [0.2, 0.3, 0.4, 1]),
              mesh("Roof", "box", (0, 5.05, 0.2), (2.9, 0.22, 2.8), red),
              mesh("RailFront", "box", (0, 3.8, -1.65), (2.8, 0.08, 0.08), white)]
    for side in (-1, 1):
        parts.append(mesh(f"LadderRail{'LR'[side > 0]}", "box", (side * 0.35, 1.6, -2.5), (0.08, 3.6, 0.08), WOOD,
                          euler=(-25, 0, 0)))
    parts += [mesh(f"Rung{i}", "box", (0, 0.45 + i * 0.6, -2.5 - (1.15 - i * 0.6 * 0.45) + 1.05),
                   (0.7, 0.06, 0.06), WOOD) for i in range(5)]
    return {"name": "LifeguardTower", "children": parts + [
        {"prefab": "prefabs/world/flag_red.json", "name": "Flag", "transform": {"position": [1.2, 5.1, 1.2]}}]}


def crowd():
    """Three rows of cheering figures on a stand, facing -z (the track when turned towards it)."""
    parts = [mesh("Base", "box", (0, -1.1, 1.2), (9.0, 2.6, 3.6), [0.75, 0.75, 0.8, 1])]
    for row in range(3):
        parts.append(mesh(f"Step{row}", "box", (0, 0.2 + row * 0.5, row * 1.1 + 0.2), (9.0, 0.4 + row * 1.0, 1.2),
                          [0.55, 0.6, 0.7, 1] if row % 2 else [0.85, 0.85, 0.9, 1]))
    n = 0
    for row in range(3):
        y = 0.4 + row * 1.0
        for i in range(7):
            x = -3.6 + i * 1.2 + (0.3 if row % 2 else 0)
            shirt, skin = SHIRTS[(i * 3 + row * 2) % len(SHIRTS)], SKIN[(i + row) % len(SKIN)]
            figure = [mesh("Body", "ball", (0, 0.55, 0), (0.5, 0.95, 0.36), shirt),
                      mesh("Head", "ball", (0, 1.2, 0), (0.34, 0.38, 0.34), skin)]
            if (i + row) % 2 == 0:  # arms up, cheering
                figure += [mesh(f"Arm{'LR'[s > 0]}", "box", (s * 0.33, 1.15, 0), (0.12, 0.55, 0.12), skin,
                                euler=(0, 0, -s * 25)) for s in (-1, 1)]
            parts.append({"name": f"Fan{n}", "transform": {"position": r((x, y, row * 1.1 - 0.1)),
                                                            "euler": [0, (i * 37 + row * 11) % 30 - 15, 0]},
                          "children": figure})
            n += 1
    return {"name": "Crowd", "children": parts}


def pier():
    """A wooden pier on posts running along +z from the quay, 9 m long."""
    parts = [mesh("Deck", "box", (0, -0.95, 4.5), (2.4, 0.2, 9.0), WOOD)]
    parts += [mesh(f"Post{i}", "cylinder", (x, -1.7, z), (0.25, 1.6, 0.25), [0.4, 0.3, 0.2, 1])
              for i, (x, z) in enumerate((x, z) for z in (1.0, 4.5, 8.5) for x in (-1.05, 1.05))]
    parts += [mesh(f"Bollard{i}", "cylinder", (1.0, -0.6, z), (0.3, 0.5, 0.3), [0.2, 0.2, 0.22, 1])
              for i, z in enumerate((3.0, 7.5))]
    return {"name": "Pier", "children": parts}


def boat(colour):
    """A small moored boat, bow towards +z."""
    return {"name": "Boat", "children": [
        mesh("Hull", "box", (0, -1.9, 0), (1.8, 0.8, 4.6), colour),
        mesh("Bow", "cone", (0, -1.9, 2.7), (1.8, 0.9, 0.8), colour, euler=(90, 0, 0)),
        mesh("Gunwale", "box", (0, -1.45, 0.2), (1.86, 0.12, 5.0), [0.95, 0.95, 0.95, 1]),
        mesh("Cabin", "box", (0, -0.95, -0.6), (1.3, 0.9, 1.6), [0.95, 0.95, 0.92, 1]),
        mesh("Mast", "cylinder", (0, 0.4, 0.6), (0.1, 3.6, 0.1), POLE)]}


def quay():
    """A 10 m block of stone quay running along +z, a bollard at each end of its edge; the edge
    lies on the side its object's -x points to when placed right of the track, so it is turned
    round on the left."""
    length = 10.0
    return {"name": "Quay", "children": [
        mesh("Wall", "box", (0, -1.6, length / 2), (6.0, 1.6, length), [0.62, 0.6, 0.57, 1]),
        mesh("Edge", "box", (-2.9, -0.78, length / 2), (0.3, 0.12, length), [0.8, 0.78, 0.74, 1]),
        *[mesh(f"Bollard{i}", "cylinder", (-2.5, -0.5, z), (0.35, 0.5, 0.35), [0.2, 0.2, 0.22, 1])
          for i, z in enumerate((2.5, 7.5))]]}


def rock():
    return {"name": "Rock", "children": [
        mesh("Stone", "ball", (0, 0, 0), (3.2, 2.6, 2.6), ROCK, euler=(10, 20, 5)),
        mesh("Stone2", "ball", (1.4, -0.3, 0.8), (1.8, 1.6, 1.6), [0.44, 0.43, 0.42, 1], euler=(0, 40, 10))]}


def cliff():
    stone, dark = [0.58, 0.52, 0.45, 1], [0.46, 0.42, 0.38, 1]
    return {"name": "Cliff", "children": [
        mesh("Face", "box", (0, 4.0, 0), (14, 14, 9), stone, euler=(0, 8, 4)),
        mesh("Shoulder", "box", (-8, 2.0, 2), (8, 9, 7), dark, euler=(0, -14, -6)),
        mesh("Peak", "box", (4, 10.5, 1), (7, 6, 6), dark, euler=(0, 30, 10)),
        mesh("Scree", "ball", (2, -1.2, -4.5), (12, 4, 5), ROCK),
        mesh("Grass", "box", (0, 11.1, -0.5), (12, 0.5, 8), LEAVES, euler=(0, 8, 4))]}


def small_island():
    return {"name": "SmallIsland", "children": [
        mesh("Sand", "sphere", (0, 0, 0), (11, 2.2, 9), SAND), *palm("Palm", 1, 0, -1, 4.5)]}


def sea_prefab():
    write_json(ASSETS / "prefabs/world/sea.json", {
        "name": "Sea",
        "components": [{"type": "MeshRenderer", "mesh": "grid", "materials": [
            {"name": "Sea", "shader": "water", "color": [0.06, 0.36, 0.55, 1]}]}]})
    write_json(ASSETS / "prefabs/world/island.json", {"name": "Island", "children": [
        mesh("Sand", "sphere", (0, 0, 0), (30, 4.4, 22), SAND),
        mesh("Rock", "sphere", (-7, 1.2, 4), (7, 6, 6), ROCK),
        *palm("Palm", 3, -1, 1)]})
    write_json(ASSETS / "prefabs/world/buoy.json", {"name": "Buoy", "children": [
        mesh("Float", "ball", (0, 0.2, 0), (0.8, 0.9, 0.8), [0.95, 0.25, 0.15, 1])]})
    for colour in FLAGS:
        write_json(ASSETS / f"prefabs/world/flag_{colour}.json", flag(colour))
    write_json(ASSETS / "prefabs/world/bunting.json", {"name": "Bunting", "children": bunting(10.0, True, 0.6)})
    write_json(ASSETS / "prefabs/world/gate_bunting.json", {"name": "GateBunting", "children": [
        {"name": "Line", "transform": {"euler": [0, 90, 0], "position": [-(GATE_SPAN - 0.4) / 2, 0, 0]},
         "children": bunting(GATE_SPAN - 0.4, False, 0.25)}]})
    write_json(ASSETS / "prefabs/world/lifeguard_tower.json", lifeguard_tower())
    write_json(ASSETS / "prefabs/world/crowd.json", crowd())
    write_json(ASSETS / "prefabs/world/palm.json", {"name": "Palm", "children": palm("Palm", 0, 0, 1)})
    write_json(ASSETS / "prefabs/world/sand.json", {"name": "Sand", "children": [
        mesh("Beach", "sphere", (0, 0, 0), (1, 1, 1), SAND)]})
    write_json(ASSETS / "prefabs/world/pier.json", pier())
    write_json(ASSETS / "prefabs/world/quay.json", quay())
    for name, colour in (("boat_white", [0.95, 0.95, 0.95, 1]), ("boat_red", [0.8, 0.2, 0.15, 1]),
                         ("boat_blue", [0.15, 0.35, 0.7, 1])):
        write_json(ASSETS / f"prefabs/world/{name}.json", boat(colour))
    write_json(ASSETS / "prefabs/world/rock.json", rock())
    write_json(ASSETS / "prefabs/world/cliff.json", cliff())
    write_json(ASSETS / "prefabs/world/small_island.json", small_island())


class Shore:
    """Where the track runs, to keep scenery clear of it: points along every section's centre
    line, with each section's frame to place things by."""

    def __init__(self, route, placed):
        self.frames = []  # (name, x, z, yaw, length) of each section but the corners
        self.points = [list(p) for p in route]
        for s in placed:
            name = s["prefab"].split("/")[-1][:-5]
            (x, _, z), yaw = s["transform"]["position"], s["transform"]["euler"][1]
            length = LENGTHS.get(name, 6)
            for t in range(0, int(length) + 1, 2):
                dx, dz = rotate(yaw, 0, t)
                self.points.append((x + dx, 0, z + dz))
            if not name.startswith("turn_"):
                self.frames.append((name, x, z, yaw, length))

    def at(self, frame, side_x, along):
        """A point in a section's own frame: across (+ right) and along it."""
        _, x, z, yaw, _ = frame
        dx, dz = rotate(yaw, side_x, along)
        return x + dx, z + dz

    def clear(self, x, z, margin):
        return all(math.hypot(x - p[0], z - p[2]) >= margin for p in self.points)


def beach(shore, out):
    """Sand along the track with palms on it, a lifeguard tower and beach flags."""
    tower = len(shore.frames) // 2
    for i, frame in enumerate(shore.frames):
        name, _, _, yaw, length = frame
        for side in (-1, 1) if i % 2 else (1, -1):
            cx, cz = shore.at(frame, side * 25, length / 2)
            if not shore.clear(cx, cz, 18):
                continue
            sand = prop(f"Sand{i}", "sand", (cx, SEA_DEPTH - 1.0, cz), yaw)
            sand["transform"]["scale"] = r((22, 3.4, max(length, 12) * 1.7))
            out.append(sand)
            for k, (across, along) in enumerate(((18, length * 0.2), (27, length * 0.7))):
                px, pz = shore.at(frame, side * across, along)
                if shore.clear(px, pz, 10):
                    out.append(prop(f"Palm{i}_{k}", "palm", (px, SEA_DEPTH + 0.6, pz), yaw + 70 * k + 40 * i))
            if i == tower or i == 1:
                tx, tz = shore.at(frame, side * 17, length / 2)
                out.append(prop(f"LifeguardTower{i}", "lifeguard_tower", (tx, SEA_DEPTH + 0.55, tz),
                                yaw + 90 * side))
            elif i % 2 == 0:
                fx, fz = shore.at(frame, side * 15.5, length * 0.3)
                out.append(prop(f"BeachFlag{i}", ("flag_blue", "flag_yellow")[i % 4 // 2],
                                (fx, SEA_DEPTH + 0.6, fz), yaw))
            break


def harbour(shore, out):
    """A quay along the track with piers on posts running out towards it, boats moored beside
    them and bollards along the edges."""
    for i, frame in enumerate(shore.frames):
        name, _, _, yaw, length = frame
        for side in (-1, 1) if i % 2 else (1, -1):
            if not shore.clear(*shore.at(frame, side * 17, length / 2), 13):
                continue
            # The quay in 10 m blocks, their inner edge towards the track.
            for k in range(math.ceil(length / 10)):
                start = min(k * 10, max(length - 10, 0)) + (0 if side > 0 else 10)
                qx, qz = shore.at(frame, side * 17, start)
                out.append(prop(f"Quay{i}_{k}", "quay", (qx, 0, qz), yaw if side > 0 else yaw + 180))
            if i % 2 == 0 or length >= 20:
                px, pz = shore.at(frame, side * 14, length / 2)
                out.append(prop(f"Pier{i}", "pier", (px, 0, pz), yaw - side * 90))
                bx, bz = shore.at(frame, side * 9.5, length / 2 + 2.6)
                out.append(prop(f"Boat{i}", ("boat_white", "boat_red", "boat_blue")[i % 3], (bx, 0, bz),
                                yaw + 90 * side + 180))
            break


def reef(shore, out):
    """Rocks in the sea near the track, cliffs further off and small islands."""
    for i, frame in enumerate(shore.frames):
        name, _, _, yaw, length = frame
        for k, (across, along) in enumerate(((-9.5, 0.3), (10.5, 0.75), (-13, 0.9))):
            x, z = shore.at(frame, across, along * length)
            if shore.clear(x, z, 7.5):
                out.append(prop(f"Rock{i}_{k}", "rock", (x, SEA_DEPTH, z), yaw + 50 * k + 23 * i))
        side = -1 if i % 2 else 1
        x, z = shore.at(frame, side * 36, length / 2)
        if i % 2 == 0 and shore.clear(x, z, 26):
            out.append(prop(f"Cliff{i}", "cliff", (x, SEA_DEPTH, z), yaw + 90 * side))
        x, z = shore.at(frame, -side * 28, length * 0.4)
        if i % 3 == 1 and shore.clear(x, z, 14):
            out.append(prop(f"SmallIsland{i}", "small_island", (x, SEA_DEPTH - 0.2, z), yaw + 30 * i))


COASTS = {"beach": beach, "harbour": harbour, "reef": reef}


def seaside(route, placed, coast):
    """The world around a track: the sea under it, islands towards the horizon on both sides,
    buoys floating beside each section and the coast's own scenery."""
    if coast not in COASTS:
        raise ValueError(f"unknown coast '{coast}' (known: {', '.join(COASTS)})")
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
    COASTS[coast](Shore(route, placed), children)
    return {"name": "World", "children": children}


# The looks a level's world can wear: sky top and horizon, sun colour and strength, ambient
# light, haze start and end, water tint; then where the sun stands (pitch down, turn), and the
# clouds' count and colour. The sunset's sun hangs low ahead of the start, in the chase view.
THEMES = {
    "morning": ([0.42, 0.62, 0.9], [0.98, 0.86, 0.74], [1.0, 0.9, 0.75], 1.0, [0.34, 0.33, 0.38], 50, 320,
                [0.1, 0.42, 0.6, 1], [50, -30], 12, [1.0, 0.97, 0.94, 0.85]),
    "noon": ([0.26, 0.55, 0.9], [0.78, 0.9, 0.99], [1.0, 0.97, 0.9], 1.05, [0.32, 0.34, 0.4], 60, 340,
             [0.04, 0.38, 0.58, 1], [64, -20], 9, [1.0, 1.0, 1.0, 0.9]),
    "sunset": ([0.3, 0.28, 0.55], [1.0, 0.62, 0.42], [1.0, 0.68, 0.45], 1.0, [0.5, 0.4, 0.46], 40, 280,
               [0.16, 0.26, 0.45, 1], [11, 192], 14, [1.0, 0.78, 0.7, 0.8]),
}


def theme(name, level_path):
    """The WorldTheme component of a level, by theme name, tinting that level's own sea."""
    if name not in THEMES:
        raise SystemExit(f"unknown theme '{name}' (known: {', '.join(THEMES)})")
    top, bottom, sun, strength, ambient, start, end, tint, angles, clouds, cloud = THEMES[name]
    return {"type": "WorldTheme", "sea": {"ref": f"{level_path}/Track/World/Sea", "component": "MeshRenderer"},
            "skyTop": top, "skyBottom": bottom, "sunColor": sun, "sunIntensity": strength, "ambient": ambient,
            "fogStart": start, "fogEnd": end, "waterTint": tint, "sunAngles": angles, "clouds": clouds,
            "cloudColor": cloud}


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
                {"type": "AudioSource", "clip": "sounds/splash.ogg", "volume": 0.8}]},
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
    "swimLeft": "sounds/swim_left.ogg", "swimRight": "sounds/swim_right.ogg",
    "footLeft": "sounds/footstep_left.ogg", "footRight": "sounds/footstep_right.ogg",
    "landingSFX": "sounds/land.ogg", "drownSFX": "sounds/drown.ogg", "turnSFX": "sounds/turn.ogg",
    "goodSfX": "sounds/grade_good.ogg", "perfectSFX": "sounds/grade_perfect.ogg", "badSFX": "sounds/grade_bad.ogg",
    "slide": "sounds/slide.ogg", "prone": "sounds/prone.ogg", "jump": "sounds/jump.ogg", "collide": "sounds/collide.ogg",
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
                        {"type": "CrashShake", "target": {"ref": "Player"}},
                        {"type": "ZonePalette"}]},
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
