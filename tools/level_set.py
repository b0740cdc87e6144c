"""The level table (tools/levels.json) read and checked: every level a list of track sections,
the AI runners' reaction range and the coins it pays. build_levels.py lays the levels out.

A level is added by adding an entry to the table; a mistake in it stops the tool with a line
that names the file, the level and the field or section.
"""
import json
from pathlib import Path

TABLE = Path(__file__).resolve().parent / "levels.json"

# Fields of a level's record in the gameplay scene that the table may set beside the rewards.
RECORD_FIELDS = {"showInstruction": bool, "levelInstruction": str, "isTimeBased": bool,
                 "timeInSeconds": int, "timeReward": int}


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


def check_level(where, level, known):
    def field(name, kind):
        if name not in level:
            raise LevelError(f"{where}: missing field '{name}'")
        value = level[name]
        if not isinstance(value, kind) or isinstance(value, bool) != (kind is bool):
            raise LevelError(f"{where}, {name}: expected {kind.__name__}, got {json.dumps(value)}")
        return value

    field("name", str)
    check_sections(where, field("sections", list), known)
    reaction = field("aiReaction", list)
    if len(reaction) != 2 or not all(isinstance(x, (int, float)) for x in reaction) \
            or not 0 < reaction[0] <= reaction[1]:
        raise LevelError(f"{where}, aiReaction: expected [shortest, longest] seconds, "
                         f"0 < shortest <= longest, got {json.dumps(reaction)}")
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
    unknown = set(level) - {"name", "sections", "aiReaction", "winReward", "loseReward", "record", "comment"}
    if unknown:
        raise LevelError(f"{where}: unknown field '{sorted(unknown)[0]}'")


def load(known_sections, path=TABLE):
    """The levels of the table, in order; LevelError names the first mistake."""
    try:
        table = json.loads(Path(path).read_text())
    except (OSError, json.JSONDecodeError) as e:
        raise LevelError(f"{path}: {e}") from e
    levels = table.get("levels") if isinstance(table, dict) else None
    if not isinstance(levels, list) or not levels:
        raise LevelError(f"{path}: expected an object with a non-empty list 'levels'")
    names = set()
    for i, level in enumerate(levels):
        where = f"{path}: level {i + 1}"
        if not isinstance(level, dict):
            raise LevelError(f"{where}: expected an object")
        where += f" ({level.get('name', '?')})"
        check_level(where, level, known_sections)
        if level["name"] in names:
            raise LevelError(f"{where}, name: used by an earlier level")
        names.add(level["name"])
    return levels
