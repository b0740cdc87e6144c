"""The track tool's coasts: each lays its own scenery around a winding track, never on or next to
the track itself, only from prefabs that exist; an unknown coast is refused by name."""
import math
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))
import build_track  # noqa: E402

ASSETS = Path(__file__).resolve().parents[2] / "assets"
# A track that turns both ways, so scenery on either side meets the track again further on.
ROUTE = ["start", "hurdle", "turn_right", "straight", "water", "turn_left", "hurdle", "turn_left",
         "straight", "finish"]
LENGTHS = {"start": 12, "straight": 10, "hurdle": 22, "water": 28, "finish": 40, "turn_right": 0,
           "turn_left": 0}
# What each coast must show, by prefab name.
OWN = {"beach": {"sand", "palm", "lifeguard_tower"}, "harbour": {"quay", "pier"},
       "reef": {"rock", "cliff"}}


def world(coast):
    placed, _ = build_track.lay_track(ROUTE, coast)
    return placed, next(p for p in placed if p.get("name") == "World")["children"]


def centre_line(placed):
    points = []
    for s in placed:
        if "prefab" not in s:
            continue
        name = Path(s["prefab"]).stem
        (x, _, z), yaw = s["transform"]["position"], s["transform"]["euler"][1]
        for t in range(0, LENGTHS[name] + 1):
            dx, dz = build_track.rotate(yaw, 0, t)
            points.append((x + dx, z + dz))
    return points


class Coasts(unittest.TestCase):
    def setUp(self):
        build_track.LENGTHS.update(LENGTHS)

    def test_each_coast_lays_its_own_scenery_clear_of_the_track(self):
        for coast, own in OWN.items():
            with self.subTest(coast=coast):
                placed, scenery = world(coast)
                kinds = {Path(c["prefab"]).stem for c in scenery}
                self.assertTrue(own <= kinds, f"{coast} lacks {own - kinds}")
                for other, theirs in OWN.items():
                    if other != coast:
                        self.assertFalse(theirs & kinds - own, f"{coast} shows {other}'s {theirs & kinds}")
                track = centre_line(placed)
                for c in scenery:
                    self.assertTrue((ASSETS / c["prefab"]).exists(), c["prefab"])
                    if Path(c["prefab"]).stem in ("sea", "buoy"):
                        continue
                    x, _, z = c["transform"]["position"]
                    nearest = min(math.hypot(x - px, z - pz) for px, pz in track)
                    self.assertGreater(nearest, 6.5, f"{coast}: {c['name']} stands {nearest:.1f} m from the track")

    def test_an_unknown_coast_is_refused_by_name(self):
        with self.assertRaisesRegex(ValueError, "unknown coast 'moon'.*beach, harbour, reef"):
            build_track.lay_track(ROUTE, "moon")


if __name__ == "__main__":
    unittest.main()
