"""The level table (tools/levels.json) read and checked: every level a list of track sections,
the coast it lies on and the theme its world wears, the AI runners' reaction range and the coins
it pays. build_levels.py lays the levels out.

A level is added by adding an entry to the table; a mistake in it stops the tool with a line
that names the file, the level and the field or section. Given what the sections hold, the
route is checked too: a save point between one deadly obstacle and the next, a turn marker for
every lane of a corner, and ground (or a dead zone that catches a fall) under the whole run.
"""
import json
from pathlib import Path

TABLE = Path(__file__).resolve().parent / "levels.json"

# Fields of a level's record in the gameplay scene that the table may set beside the rewards.
RECORD_FIELDS = {"showInstruction": bool, "levelInstruction": str, "isTimeBased": bool,
                 "timeInSeconds": int, "timeReward": int}


# The coasts the levels run along, in the order a player meets them; a coast's levels stand
# together, since the level curve rises within each coast.
COASTS = ("beach", "harbour", "reef")


class LevelError(Exception):
    pass


def check_sections(where, order, known):
    def fail(i, why):
        raise LevelError(f"{where}, section {i + 1} ({order[i]}): {why}")

    if not order or order[0] != "start":
        raise LevelError(f"{where}, sections: the first section must be 'start'")
    if order[-1] != "finish":
        raise LevelError(f"{where}, sections: the last section must be 'finish'")
    turns = 0
    for i, name in enumerate(order):
        if name not in known:
            fail(i, "no such section (known: " + ", ".join(sorted(known)) + ")")
        if name in ("start", "finish") and 0 < i < len(order) - 1:
            fail(i, f"'{name}' belongs at the {'start' if name == 'start' else 'end'} only")
        if name.startswith("turn_"):
            turns += 1 if name == "turn_right" else -1
    # The inside lane of a corner is shorter: a right turn not paid back by a left one favours a lane.
    if turns:
        side, other = ("right", "left") if turns > 0 else ("left", "right")
        raise LevelError(f"{where}, sections: {abs(turns)} more {side} turn{'s' if abs(turns) > 1 else ''} "
                         f"than {other} turns; each turn must be paid back by one the other way")


# What kills a runner: a bar or net it runs into, or a drop it falls into.
DEADLY = {"Hurdle": "obstacle", "DeadZone": "drop"}
GROUND_LAYER = 8
TURNS = {"turn_right": "TurnRight", "turn_left": "TurnLeft"}


def along(child):
    """The stretch of the section an object covers, from its position and size along z."""
    z = child.get("transform", {}).get("position", [0, 0, 0])[2]
    depth = child.get("transform", {}).get("scale", [1, 1, 1])[2]
    for c in child.get("components", []):
        if c.get("type") == "BoxCollider" and "size" in c:
            depth = c["size"][2]
    return z - depth / 2, z + depth / 2


def check_route(where, order, contents, lanes):
    """contents: each section's children as its prefab holds them; lanes: the lanes' x."""
    def fail(i, why):
        raise LevelError(f"{where}, section {i + 1} ({order[i]}): {why}")

    saved = False  # a save point since the last deadly obstacle
    for i, name in enumerate(order):
        children = contents.get(name, [])
        if name in TURNS:
            # A runner turns where its lane's marker is: a lane without one runs off the corner.
            xs = [c["transform"]["position"][0] for c in children if c.get("tag") == TURNS[name]]
            missing = [x for x in lanes if not any(abs(x - m) < 0.5 for m in xs)]
            if missing:
                fail(i, "no turn marker for the lane" + ("s" if len(missing) > 1 else "") + " at x = "
                     + ", ".join(f"{x:g}" for x in missing))
            continue
        # Saves first where they meet an obstacle; the bars of one obstacle (one a lane) share a z.
        events = sorted((along(c)[0], c.get("tag") != "SavePoint", c["name"], c.get("tag")) for c in children
                        if c.get("tag") == "SavePoint" or c.get("tag") in DEADLY)
        last = None
        for z, deadly, obj, tag in events:
            if not deadly:
                saved = True
            elif z != last:
                if not saved:
                    fail(i, f"deadly {DEADLY[tag]} '{obj}' has no save point before it since the last "
                            "obstacle; a fall here would send the runner back past one already cleared")
                saved, last = False, z
        check_ground(fail, i, children)


def check_ground(fail, i, children):
    """The run along the section has ground under it, or a dead zone that catches a fall."""
    covered = sorted(along(c) for c in children
                     if c.get("layer") == GROUND_LAYER or c.get("tag") == "DeadZone")
    length = max((along(c)[1] for c in children), default=0.0)
    reach = 0.0
    for z0, z1 in covered:
        if z0 > reach + 0.05:
            break
        reach = max(reach, z1)
    # The end of the section is where the last of its objects ends.
    if reach + 0.05 < length:
        fail(i, f"the route leaves the track at {reach:g} m: no ground and no dead zone beyond it")


def check_level(where, level, known, themes=None):
    def field(name, kind):
        if name not in level:
            raise LevelError(f"{where}: missing field '{name}'")
        value = level[name]
        if not isinstance(value, kind) or isinstance(value, bool) != (kind is bool):
            raise LevelError(f"{where}, {name}: expected {kind.__name__}, got {json.dumps(value)}")
        return value

    field("name", str)
    if field("coast", str) not in COASTS:
        raise LevelError(f"{where}, coast: no coast '{level['coast']}' (known: {', '.join(COASTS)})")
    if field("theme", str) not in (themes if themes is not None else [level["theme"]]):
        raise LevelError(f"{where}, theme: no theme '{level['theme']}' (known: {', '.join(themes)})")
    check_sections(where, field("sections", list), known)
    reaction = field("aiReaction", list)
    if len(reaction) != 2 or not all(isinstance(x, (int, float)) for x in reaction) \
            or not 0 < reaction[0] <= reaction[1]:
        raise LevelError(f"{where}, aiReaction: expected [shortest, longest] seconds, "
                         f"0 < shortest <= longest, got {json.dumps(reaction)}")
    speed = level.get("aiSpeed", 8.0)
    if isinstance(speed, bool) or not isinstance(speed, (int, float)) or not 0 < speed <= 20:
        raise LevelError(f"{where}, aiSpeed: expected the AI runners' speed in m/s, "
                         f"0 < speed <= 20, got {json.dumps(speed)}")
    for name in ("winReward", "loseReward"):
        if field(name, int) < 0:
            raise LevelError(f"{where}, {name}: coins cannot be negative")
    for name, value in level.get("record", {}).items():
        kind = RECORD_FIELDS.get(name)
        if kind is None:
            raise LevelError(f"{where}, record.{name}: not a field the table sets "
                             f"(known: {', '.join(RECORD_FIELDS)})")
        if not isinstance(value, kind):
            raise LevelError(f"{where}, record.{name}: expected {kind.__name__}, got {json.dumps(value)}")
    unknown = set(level) - {"name", "coast", "theme", "sections", "aiReaction", "aiSpeed", "winReward", "loseReward",
                            "record", "comment"}
    if unknown:
        raise LevelError(f"{where}: unknown field '{sorted(unknown)[0]}'")


def load(known_sections, path=TABLE, contents=None, lanes=(-2.0, 0.0, 2.0), themes=None):
    """The levels of the table, in order; LevelError names the first mistake. With `contents`
    (each section's children) the route of every level is checked as well, and with `themes`
    (the names of the world's looks) each level's theme."""
    try:
        table = json.loads(Path(path).read_text())
    except (OSError, json.JSONDecodeError) as e:
        raise LevelError(f"{path}: {e}") from e
    levels = table.get("levels") if isinstance(table, dict) else None
    if not isinstance(levels, list) or not levels:
        raise LevelError(f"{path}: expected an object with a non-empty list 'levels'")
    names = set()
    coasts = []  # in the order the table runs along them
    for i, level in enumerate(levels):
        where = f"{path}: level {i + 1}"
        if not isinstance(level, dict):
            raise LevelError(f"{where}: expected an object")
        where += f" ({level.get('name', '?')})"
        check_level(where, level, known_sections, themes)
        if level["coast"] in coasts[:-1]:
            raise LevelError(f"{where}, coast: '{level['coast']}' comes back after '{coasts[-1]}'; "
                             "the levels of a coast stand together")
        if not coasts or coasts[-1] != level["coast"]:
            coasts.append(level["coast"])
        if contents is not None:
            check_route(where, level["sections"], contents, lanes)
        if level["name"] in names:
            raise LevelError(f"{where}, name: used by an earlier level")
        names.add(level["name"])
    return levels
