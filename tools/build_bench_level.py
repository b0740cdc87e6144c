#!/usr/bin/env python3
"""Writes scenes/bench_long_level.json: the gameplay scene holding one level made of the last
level's sections between start and finish laid twenty times over. It is not in the scene registry
or the level table, so the game never offers it; the race benchmark loads it to see how a step's
cost grows with the length of a level.
    python3 tools/build_bench_level.py
"""
from build_levels import LEVELS, level_coast, level_theme, scene

REPEATS = 20


def long_level(base, repeats=REPEATS):
    """base with its middle sections repeated, start and finish once."""
    middle = base["sections"][1:-1]
    return {"coast": level_coast(base["name"]), "theme": level_theme(base["name"]), **base, "name": "LongLevel",
            "sections": ["start", *middle * repeats, "finish"]}


if __name__ == "__main__":
    level = long_level(LEVELS[-1])
    scene([level], "scenes/bench_long_level.json")
    print(f"wrote scenes/bench_long_level.json: {LEVELS[-1]['name']}'s sections {REPEATS} times over,",
          len(level["sections"]), "sections")
