#!/usr/bin/env python3
"""Writes the level selection scene "MyLevelSelection": the grid of the normal levels, a page of
ten at a time with arrows between the pages, the special events bought with coins, the unlock
panel, the loading panel, the sounds and the controller that ties them together.

The level count follows the gameplay scene (build_levels.py); events are listed in EVENTS.
    python3 tools/build_level_selection.py
A scene with another level count, for tests of a longer grid, goes elsewhere:
    python3 tools/build_level_selection.py --levels 30 --out FILE
"""
import argparse
from pathlib import Path

from asset_files import write_json
from build_levels import LEVELS
from build_track import ASSETS
import ui_builder
from ui_builder import WHITE, image, ref, text, ui

CONTROLLER = "LevelSelection"
NAVY = [0.08, 0.14, 0.3, 1]
GOLD = [1, 0.8, 0.2, 1]
TILE = "textures/ui/level_tile.png"
# Ten tiles a page: three rows of three and one more, as the grid has always looked.
PER_PAGE = 10
LOCKED = "textures/ui/level_locked.png"
BUTTON = "textures/ui/menu_button.png"
COIN = "textures/ui/coin.png"

# Name, tile colour, price in coins. The first is free: it opens on the first visit. Events
# open one after another in this order, whichever the player taps. The prices follow the plan of
# assets/config/economy.json: with every runner bought, the last event comes with level 30.
EVENTS = [
    ("BEACH BASH", [1.0, 0.62, 0.42, 1], 0),
    ("NIGHT RUN", [0.72, 0.58, 1.0, 1], 1200),
    ("STORM CUP", [0.4, 0.85, 0.8, 1], 2000),
    ("ICE DASH", [0.55, 0.8, 1.0, 1], 3200),
]

# Both tabs share one bar: the tab of the open grid is drawn by its panel, the other is a button.
TAB_Y, TAB_SIZE, TAB_X = -420, (420, 112), 215

SOUNDS = {"bgMusic": ("music_menu", True, 0.5), "defaultBtnSFX": ("button_click", False, 1),
          "nextBtnSFX": ("start", False, 1), "backBtnSFX": ("button_click", False, 1),
          "selectionBtnSFX": ("button_click", False, 1), "buyingBtnSFX": ("grade_perfect", False, 1)}


def call(operation, arg=None):
    return ui_builder.call(operation, CONTROLLER, "Zorv_LevelSelection", arg)


def button(name, label, anchor, position, on_click, colour, size, label_size=54, label_colour=WHITE):
    b = ui_builder.button(name, label, anchor, position, on_click, colour, size, label_size, sprite=BUTTON)
    if label:
        b["children"][0]["components"][1]["color"] = label_colour
    return b


def shadowed(name, anchor, size, position, value, font, colour=WHITE):
    """A bold label over a soft drop shadow, for titles over the sea."""
    return ui(name, anchor, size, position, children=[
        ui("Shadow", (0.5, 0.5), size, (4, -6), components=[text(value, font, [0, 0, 0.1, 0.35], True)]),
        ui("Label", (0.5, 0.5), size, components=[text(value, font, colour, True)])])


def top_bar():
    return [
        button("BackButton", "BACK", (0, 1), (120, -110), [call("BackBtn")], (0.95, 0.42, 0.32, 1), (190, 104), 40),
        # The coins' parent shows with the events, where coins buy something.
        ui("CoinsBar", (1, 1), (310, 100), (-190, -110), components=[image([0, 0.05, 0.15, 0.45], BUTTON)], children=[
            ui("CoinIcon", (0.5, 0.5), (78, 78), (-102, 0), components=[image(WHITE, COIN)]),
            ui("CoinsText", (0.5, 0.5), (200, 90), (38, 0), components=[text("000", 58, GOLD, True)])]),
        shadowed("Title", (0.5, 1), (900, 130), (0, -270), "SELECT LEVEL", 96),
    ]


def tab(name, label, x, on_click=None):
    """A tab: the open one bright and still, the other dim and tappable."""
    if on_click:
        return button(name, label, (0.5, 1), (x, TAB_Y), on_click, (0.1, 0.3, 0.6, 0.85), TAB_SIZE, 50)
    return ui(name, (0.5, 1), TAB_SIZE, (x, TAB_Y), components=[image(GOLD, BUTTON)], children=[
        ui("Label", (0.5, 0.5), TAB_SIZE, components=[text(label, 50, NAVY, True)])])


def level_tile(index):
    # The number is the first child: the controller writes it and hides it while locked. A locked
    # tile keeps its full colour; the padlock picture says it is locked.
    return ui(f"Level{index + 1}", (0.5, 0.5), (230, 230), components=[
        image(WHITE, TILE), {"type": "Button", "disabledColor": WHITE, "pressedColor": [0.85, 0.85, 0.85, 1]}],
        children=[ui("Number", (0.5, 0.5), (230, 200), (0, 10), components=[text(str(index + 1), 104, NAVY, True)])])


def page(number, first, count):
    """One page of the grid: its tiles pop in each time the page opens."""
    tiles = [level_tile(i) for i in range(first, min(first + PER_PAGE, count))]
    paths = [f"Canvas/NormalLevelPanel/Grid/Page{number}/{t['name']}" for t in tiles]
    # Three columns of 230 with 60 between: the page's rect is the block itself, so tiles keep
    # their cells while they pop in one by one.
    return ui(f"Page{number}", (0, 0), (0, 0), anchor_max=(1, 1), active=number == 1, children=tiles, components=[
        {"type": "GridLayoutGroup", "cellSize": [230, 230], "spacing": [60, 45], "constraintCount": 3,
         "childAlignment": "UpperLeft"}, pop_ins(paths, 0.05)])


def arrow(name, label, x, operation):
    """A page arrow; faint at the first or last page, where it has nowhere to go."""
    a = button(name, label, (0.5, 1), (x, -912), [ui_builder.call(operation, "Canvas/NormalLevelPanel/Grid",
                                                                  "LevelPages")],
               (0.1, 0.3, 0.6, 0.85), (96, 200), 80) | {"active": False}
    a["components"][2]["disabledColor"] = [1, 1, 1, 0.3]
    return a


def normal_panel(count):
    pages = [page(n + 1, first, count) for n, first in enumerate(range(0, count, PER_PAGE))]
    grid = ui("Grid", (0.5, 1), (810, 1055), (0, -1050), children=pages, components=[
        {"type": "LevelPages", "pages": ref("Canvas/NormalLevelPanel/Grid"), "levelsPerPage": PER_PAGE,
         "previousArrow": ref("Canvas/NormalLevelPanel/PreviousPage", "Button"),
         "nextArrow": ref("Canvas/NormalLevelPanel/NextPage", "Button"),
         "pageText": ref("Canvas/NormalLevelPanel/PageNumber", "Text")}])
    return ui("NormalLevelPanel", (0, 0), (0, 0), anchor_max=(1, 1), children=[
        tab("LevelsTabOpen", "LEVELS", -TAB_X),
        grid,
        arrow("PreviousPage", "<", -472, "PreviousPage"),
        arrow("NextPage", ">", 472, "NextPage"),
        # Beside the lone tile of a page's last row.
        ui("PageNumber", (0.5, 1), (500, 110), (145, -1462), active=False,
           components=[text("1 / 1", 64, WHITE, True)]),
        button("PlayButton", "PLAY", (0.5, 0), (0, 250), [call("PlayLevel")], (0.2, 0.78, 0.3, 1), (560, 160), 80),
    ])


def event_tile(index, name, colour, price):
    # First child: the price holder over the whole card, so a tap anywhere on a locked card
    # offers it; its first child the price tag, whose first child shows the price. The labels
    # above it let taps through. The tile's tint goes on the COMING SOON label, which the
    # disabled colour hides while the event is locked: an open event shows it is on its way.
    holder = ui("PriceHolder", (0, 0), (0, 0), anchor_max=(1, 1),
                components=[image([0, 0, 0, 0]), {"type": "Button", "onClick": [call("UnlockBtn", index)]}],
                children=[ui("PriceTag", (0.5, 0), (280, 88), (0, 62), components=[image(GOLD, BUTTON)], children=[
                    ui("Price", (0.5, 0.5), (170, 80), (32, 0), components=[text(str(price), 50, NAVY, True)]),
                    ui("CoinTag", (0.5, 0.5), (64, 64), (-88, 0), components=[image(WHITE, COIN)])])])
    path = f"Canvas/SpecialLevelPanel/Grid/Event{index + 1}"
    return ui(f"Event{index + 1}", (0.5, 0.5), (400, 400), components=[
        image(colour, TILE),
        {"type": "Button", "targetGraphic": ref(f"{path}/ComingSoon", "Text"), "disabledColor": [1, 1, 1, 0]}],
        children=[
            holder,
            ui("Ribbon", (0.5, 1), (360, 92), (0, -74),
               components=[image([0.02, 0.06, 0.2, 0.5], BUTTON, raycastTarget=False)], children=[
                ui("Name", (0.5, 0.5), (350, 90), components=[text(name, 44, WHITE, True)])]),
            ui("ComingSoon", (0.5, 0.5), (380, 150), (0, -30), components=[text("COMING\nSOON", 56, NAVY, True)]),
        ])


def special_panel():
    tiles = [event_tile(i, *e) for i, e in enumerate(EVENTS)]
    paths = [f"Canvas/SpecialLevelPanel/Grid/{t['name']}" for t in tiles]
    grid = ui("Grid", (0.5, 1), (860, 860), (0, -990), children=tiles, components=[
        {"type": "GridLayoutGroup", "cellSize": [400, 400], "spacing": [60, 60], "constraintCount": 2,
         "childAlignment": "UpperLeft"}])
    return ui("SpecialLevelPanel", (0, 0), (0, 0), anchor_max=(1, 1), active=False, children=[
        tab("EventsTabOpen", "EVENTS", TAB_X),
        grid,
        ui("Hint", (0.5, 0), (1000, 200), (0, 260),
           components=[text("Special events open one after another.\nWin races to earn coins!", 44, WHITE)]),
    ], components=[pop_ins(paths, 0.08)])


def pop_ins(paths, gap):
    return {"type": "UIAnimationsManager", "scaleAbleItems": [ref(p) for p in paths], "scaleTime": 0.35,
            "nextScaleDelay": gap, "scaleType": "easeOutBack"}


def unlock_panel():
    # First child: the contents; their second child the buy control, its first child the price.
    contents = ui("Contents", (0.5, 0.5), (860, 920), (0, 40), components=[image([0.95, 0.97, 1, 1],
                                                                                  "textures/ui/panel.png")], children=[
        ui("Title", (0.5, 0.5), (820, 120), (0, 340), components=[text("UNLOCK NEXT EVENT", 62, NAVY, True)]),
        ui("BuyWithCoins", (0.5, 0.5), (560, 150), (0, -30), components=[
            image([0.2, 0.78, 0.3, 1], BUTTON), {"type": "Button", "onClick": [call("PurchaseWithCoins")]}], children=[
            ui("Price", (0.5, 0.5), (300, 120), (50, 0), components=[text("0", 76, WHITE, True)]),
            ui("CoinIcon", (0.5, 0.5), (92, 92), (-150, 0), components=[image(WHITE, COIN)])]),
        ui("Info", (0.5, 0.5), (780, 150), (0, 175),
           components=[text("Events open in order, one after\nanother: this is the next in line.", 42, NAVY)]),
        ui("NotEnoughCoins", (0.5, 0.5), (780, 90), (0, -175),
           components=[{**text("NOT ENOUGH COINS!", 52, [0.9, 0.18, 0.15, 1], True), "enabled": False}]),
        button("CancelButton", "CANCEL", (0.5, 0.5), (0, -330), [call("CancleBtn")], (0.45, 0.5, 0.6, 1), (400, 120), 50),
    ])
    return ui_builder.full_panel("UnlockPanel", [contents], colour=[0, 0.02, 0.08, 0.7])


def loading_panel():
    return ui_builder.full_panel("LoadingPanel", [
        ui("Background", (0, 0), (0, 0), anchor_max=(1, 1), components=[image(WHITE, "textures/ui/menu_background.png")]),
        shadowed("Title", (0.5, 0.5), (800, 130), (0, 130), "LOADING", 88),
        ui_builder.filled_bar("Bar", (0.5, 0.5), (720, 56), (0, 0), [1, 0.8, 0.2, 1]),
        ui("Progress", (0.5, 0.5), (400, 90), (0, -100), components=[text("0%", 64, WHITE, True)]),
    ], colour=[0.03, 0.05, 0.1, 1])


def scene(count=len(LEVELS), path=ASSETS / "scenes/level_selection.json"):
    canvas_ref = lambda path, component=None: ref(f"Canvas/{path}", component)
    controller = {
        "type": "Zorv_LevelSelection",
        "soundProps": {**{field: ref(f"Audio/{field}", "AudioSource") for field in SOUNDS}, "sameBGMInNextScene": False},
        "levelSelectionUI": {
            "loadingPanel": canvas_ref("LoadingPanel"), "normalLevelPanel": canvas_ref("NormalLevelPanel"),
            "specialLevelPanel": canvas_ref("SpecialLevelPanel"), "unlockPanel": canvas_ref("UnlockPanel"),
            "eventsBtn": canvas_ref("EventsTab"), "levelsBtn": canvas_ref("LevelsTab"),
            "defaultImage": TILE, "lockedImage": LOCKED,
            "loadProgressText": canvas_ref("LoadingPanel/Progress", "Text"),
            "totalCoins": canvas_ref("CoinsBar/CoinsText", "Text"),
            "notEnoughCoins": canvas_ref("UnlockPanel/Contents/NotEnoughCoins", "Text"),
            "barFill": canvas_ref("LoadingPanel/Bar/Fill", "Image")},
        "normalLevelProps": [{"gamelLevel": canvas_ref(f"NormalLevelPanel/Grid/Page{i // PER_PAGE + 1}/Level{i + 1}",
                                                       "Button")}
                             for i in range(count)],
        "specialLevelProps": [{"gamelLevel": canvas_ref(f"SpecialLevelPanel/Grid/Event{i + 1}", "Button"),
                               "isLocked": price > 0, "unlockType": "withCoins", "unlockCoins": price}
                              for i, (_, _, price) in enumerate(EVENTS)],
        # The character selection is a panel of the main menu: loaded under the selection's name, the
        # menu opens on it.
        "PreviousScene": "MyPlayerSelection", "NextScene": "MyGamePlay",
        "SequenceID": 2, "LoadingSequence": False, "LoadingSequenceID": 4,
    }
    write_json(path, {"objects": [
        {"name": "Services", "components": [{"type": "PyrelAnalytics"}]},
        # The scene's own music, started on entering in place of any kept from an earlier scene; it
        # stays here, since the race has music of its own.
        {"name": "Audio", "children": [
            {"name": field,
             "components": [{"type": "AudioSource", "clip": f"sounds/{clip}.ogg", "loop": loop, "volume": volume}]}
            for field, (clip, loop, volume) in SOUNDS.items()]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            ui("Background", (0, 0), (0, 0), anchor_max=(1, 1),
               components=[image(WHITE, "textures/ui/menu_background.png")]),
            *top_bar(),
            tab("LevelsTab", "LEVELS", -TAB_X, [call("NormalLevels")]) | {"active": False},
            tab("EventsTab", "EVENTS", TAB_X, [call("SpecialEvents")]),
            normal_panel(count),
            special_panel(),
            unlock_panel(),
            loading_panel(),
        ]},
        {"name": CONTROLLER, "components": [controller]},
    ]})


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--levels", type=int, default=len(LEVELS), help="normal levels in the grid")
    parser.add_argument("--out", type=Path, default=ASSETS / "scenes/level_selection.json")
    args = parser.parse_args()
    if args.levels < 1:
        parser.error("--levels: at least one level")
    scene(args.levels, args.out)
    print("wrote", args.out.name, "with", args.levels, "levels and", len(EVENTS), "events")
