"""The level tool's checks on a table of broken levels: each is refused with a line naming the
level and the section at fault, and a sound level passes."""
import json
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))
from build_track import LANES, box, ground, volume  # noqa: E402
import level_set  # noqa: E402


def bars(z):
    return [box(f"Hurdle{i}", (x, 0.2, z), (1.6, 0.4, 0.1), tag="Hurdle") for i, x in enumerate(LANES)]


def turn(tag, lanes=LANES):
    return [box("Ground", (0, -0.5, 3), (6, 1, 6), layer=level_set.GROUND_LAYER),
            *[box(f"Turn{i}", (x, 1, 3), (0.6, 2, 0.6), trigger=True, tag=tag) for i, x in enumerate(lanes)]]


# Small sections in the track tool's own terms.
CONTENTS = {
    "start": [ground("Ground", 0, 12), volume("SavePoint", "SavePoint", 3, 3.4)],
    "finish": [ground("Ground", 0, 40)],
    "hurdle": [ground("Ground", 0, 22), volume("SavePoint", "SavePoint", 0.4, 0.8), *bars(13.4)],
    "bare_hurdle": [ground("Ground", 0, 22), *bars(13.4)],
    "jump": [ground("Ground", 0, 12), ground("FarGround", 14.8, 24), volume("SavePoint", "SavePoint", 0.4, 0.8),
             volume("DeadZone", "DeadZone", 12, 14.8, y0=-5, y1=-3)],
    "open_gap": [ground("Ground", 0, 12), ground("FarGround", 14.8, 24), volume("SavePoint", "SavePoint", 0.4, 0.8)],
    "saved_late": [ground("Ground", 0, 22), *bars(13.4), volume("SavePoint", "SavePoint", 20, 20.4)],
    "turn_right": turn("TurnRight"),
    "turn_left": turn("TurnLeft"),
}


def level(name, sections, coast="beach", theme="noon"):
    return {"name": name, "coast": coast, "theme": theme, "sections": sections, "aiReaction": [0.7, 0.72],
            "winReward": 100, "loseReward": 25}


def load(levels, contents=CONTENTS):
    with tempfile.TemporaryDirectory() as folder:
        path = Path(folder) / "levels.json"
        path.write_text(json.dumps({"levels": levels}))
        return level_set.load(set(contents), path, contents=contents, lanes=LANES, themes=("noon", "sunset"))


class LevelSetTest(unittest.TestCase):
    def test_a_sound_level_passes(self):
        sound = level("Sound", ["start", "bare_hurdle", "turn_right", "jump", "hurdle", "turn_left", "finish"])
        self.assertEqual(load([sound])[0]["name"], "Sound")

    def test_broken_levels_name_the_level_and_the_section(self):
        ok = level("Level01", ["start", "hurdle", "finish"])
        broken = [
            # Two obstacles share one save point: a fall at the second replays the first.
            (["start", "bare_hurdle", "bare_hurdle", "finish"], CONTENTS,
             "section 3 (bare_hurdle): deadly obstacle 'Hurdle0' has no save point"),
            # A save point after the bar does not cover it.
            (["start", "jump", "saved_late", "finish"], CONTENTS, "section 3 (saved_late): deadly obstacle"),
            # The drop of a jump is deadly too.
            (["start", "bare_hurdle", "jump", "finish"], CONTENTS | {"jump": CONTENTS["jump"][:2] + CONTENTS["jump"][3:]},
             "section 3 (jump): deadly drop 'DeadZone'"),
            (["start", "open_gap", "finish"], CONTENTS, "section 2 (open_gap): the route leaves the track at 12 m"),
            (["start", "turn_right", "hurdle", "turn_left", "finish"],
             CONTENTS | {"turn_left": turn("TurnLeft", LANES[:2])},
             "section 4 (turn_left): no turn marker for the lane at x = 2"),
            (["start", "turn_right", "hurdle", "finish"], CONTENTS, "sections: 1 more right turn than left turns"),
            (["start", "hurdle"], CONTENTS, "the last section must be 'finish'"),
        ]
        for sections, contents, why in broken:
            with self.subTest(sections=sections):
                with self.assertRaises(level_set.LevelError) as caught:
                    load([ok, level("Broken", sections)], contents)
                message = str(caught.exception)
                self.assertIn("level 2 (Broken)", message)
                self.assertIn(why, message)

    def test_a_level_off_its_coast_or_out_of_theme_is_named(self):
        ok = [level("Level01", ["start", "hurdle", "finish"]),
              level("Level02", ["start", "hurdle", "finish"], coast="harbour")]
        without_theme = {k: v for k, v in level("Broken", ["start", "finish"]).items() if k != "theme"}
        broken = [
            (level("Broken", ["start", "finish"], coast="lagoon"),
             "level 3 (Broken), coast: no coast 'lagoon' (known: beach, harbour, reef)"),
            (level("Broken", ["start", "finish"], theme="midnight"),
             "level 3 (Broken), theme: no theme 'midnight' (known: noon, sunset)"),
            (without_theme, "level 3 (Broken): missing field 'theme'"),
            (level("Broken", ["start", "finish"]) | {"aiSpeed": 0},
             "level 3 (Broken), aiSpeed: expected the AI runners' speed in m/s, 0 < speed <= 20, got 0"),
            # Back on the beach after the harbour: the beach's curve would be cut in two.
            (level("Broken", ["start", "finish"], coast="beach"),
             "level 3 (Broken), coast: 'beach' comes back after 'harbour'"),
        ]
        for broken_level, why in broken:
            with self.subTest(why=why):
                with self.assertRaises(level_set.LevelError) as caught:
                    load([*ok, broken_level])
                self.assertIn(why, str(caught.exception))
        self.assertEqual(len(load([*ok, level("Level03", ["start", "finish"], coast="harbour")])), 3)


if __name__ == "__main__":
    unittest.main()
