#!/usr/bin/env python3
"""Writes the gameplay scene "MyGamePlay": the levels of tools/levels.json laid out from the track
sections, one runner set, the HUD and its panels, the sounds and the level controller that ties
them together.

All levels start at the origin, since the controller keeps only the level being played.
    python3 tools/build_levels.py
"""
import sys

from asset_files import write_json
from build_track import ASSETS, CONTENTS, LANES, LENGTHS, THEMES, lay_track, r, runner, runner_prefabs, sections, \
    theme
import level_set
from make_runner import SKINS
import ui_builder
from ui_builder import DARK, WHITE, full_panel, image, text, ui


def load_levels():
    """The level table, checked against the sections the track tool makes."""
    made = sections()
    LENGTHS.update({name: length for name, (_, length) in made.items()})
    try:
        return level_set.load(set(made), contents=CONTENTS, lanes=LANES, themes=THEMES)
    except level_set.LevelError as e:
        sys.exit(f"build_levels: {e}")


LEVELS = load_levels()


def track_prefab(name):
    return f"prefabs/levels/{name}.json"


def level_object(level, shown):
    """One level: spawn point and route points, tuned for the AI runners. Its track on its coast,
    with the world's theme, is a prefab of its own that the level builds when it is chosen, so the
    scene reads only the level that is raced."""
    placed, route = lay_track(level["sections"], level["coast"])
    low, high = level["aiReaction"]
    name = level["name"]
    look = theme(level["theme"], name)
    look["sea"]["ref"] = "World/Sea"  # inside the prefab, below its root
    write_json(ASSETS / track_prefab(name), {"name": "Track", "components": [look], "children": placed})
    return {"name": name, "active": shown,
            "components": [{"type": "LevelDifficulty", "aiMinActionDelay": low, "aiMaxActionDelay": high,
                            "aiMoveSpeed": level.get("aiSpeed", 0.0), "coast": level["coast"]},
                           {"type": "LevelTrack", "prefab": track_prefab(name)}],
            "children": [
                {"name": "Spawn", "transform": {"position": [0, 0, 2]}},
                {"name": "RoutePoints", "children": [
                    {"name": f"P{i}", "transform": {"position": r(p)}} for i, p in enumerate(route)]}]}


def level_record(level):
    """The level's record in the controller's list."""
    name = level["name"]
    return {"gameLevel": {"ref": f"Levels/{name}"}, "spawnPoint": {"ref": f"Levels/{name}/Spawn"},
            "distancePoints": {"ref": f"Levels/{name}/RoutePoints"},
            "winReward": level["winReward"], "loseReward": level["loseReward"], **level.get("record", {})}


def call(operation, target="GameController", component="Zorv_GameController"):
    return ui_builder.call(operation, target, component)


def button(name, label, anchor, position, operation, colour=(0.15, 0.55, 0.95, 1), size=(420, 130)):
    return ui_builder.button(name, label, anchor, position, [call(operation)], colour, size)


def hud():
    bars = []
    for i, (name, avatar) in enumerate((("PlayerBar", "PlayerAvatar"), ("LeftAIBar", "LeftAIAvatar"),
                                        ("RightAIBar", "RightAIAvatar"))):
        y = -250 - i * 95
        bars.append(ui(name, (0, 1), (560, 40), (360, y), components=[
            # A progress read-out, not a control: a tap on it is the race's.
            image([0, 0, 0, 0.45]),
            {"type": "Slider", "interactable": False, "fillImage": {"ref": f"Canvas/HUD/{name}/Fill"}}],
            children=[ui("Fill", (0, 0), (0, 0), anchor_max=(1, 1), components=[
                image([1.0, 0.8, 0.2, 1] if i == 0 else [0.8, 0.85, 0.95, 1], imageType="Filled",
                      fillMethod="Horizontal")])]))
        bars.append(ui(avatar, (0, 1), (84, 84), (60, y), components=[image(WHITE, "textures/avatars/avatar0.png")]))
    return ui("HUD", (0, 0), (0, 0), anchor_max=(1, 1), children=[
        ui("LevelLabel", (0, 1), (300, 80), (170, -80), components=[text("LEVEL", 50, bold=True)]),
        ui("LevelText", (0, 1), (140, 80), (330, -80), components=[text("1", 64, bold=True)]),
        ui("CoinIcon", (1, 1), (70, 70), (-330, -80), components=[image([1, 0.82, 0.15, 1], "textures/ui/coin.png")]),
        ui("CoinsText", (1, 1), (240, 80), (-170, -80), components=[text("0", 56, bold=True, align="Left")]),
        ui("TimeText", (0.5, 1), (320, 80), (0, -170), components=[text("00 : 00", 56)]),
        *bars,
        ui("GradePopup", (0.5, 0.62), (800, 160), components=[
            {"type": "Animator", "controller": "anim/ui/grade_popup.json"}],
           children=[ui("Grade", (0.5, 0.5), (800, 160), components=[text("", 110, bold=True)])]),
        ui("TapToRun", (0.5, 0.25), (900, 120), components=[text("TAP TO RUN", 84, bold=True)]),
        ui("PauseButton", (1, 1), (130, 130), (-90, -200), active=False, components=[
            image([0, 0, 0, 0.5], "textures/ui/pause.png"), {"type": "Button", "onClick": [call("PauseGame")]}]),
    ])


def panels():
    stars = [ui(f"Star{i}", (0.5, 0.5), (150, 150), (-180 + 180 * i, 520), active=False,
                components=[image([1, 0.85, 0.2, 1], "textures/ui/star.png")]) for i in range(3)]
    rows = []
    # The rivals' rows are named at set-up, after the names they race under.
    for i, (who, avatar, icon) in enumerate((("You", "FirstAvatar", "FirstIcon"),
                                             ("Right", "SecondAvatar", "SecondIcon"),
                                             ("Left", "ThirdAvatar", "ThirdIcon"))):
        y = 250 - i * 170
        rows += [ui(avatar, (0.5, 0.5), (140, 140), (-60, y), components=[image(WHITE, "textures/avatars/avatar0.png")]),
                 ui(icon, (0.5, 0.5), (110, 110), (-220, y),
                    components=[image(WHITE, f"textures/ui/badge{i + 1}.png")]),
                 ui(who + "Name", (0.5, 0.5), (300, 90), (170, y), components=[text(who.upper(), 50, align="Left")])]
    stats = full_panel("StatsPanel", [
        *stars, *rows,
        # The place, big, left of the badges; after a loss the gap to the winner under it.
        ui("Placing", (0.5, 0.5), (240, 170), (-395, 250), components=[text("", 88, [1, 0.85, 0.2, 1], True)]),
        ui("Gap", (0.5, 0.5), (700, 70), (0, -190), components=[text("", 50, [1, 0.75, 0.55, 1])]),
        ui("TimeLabel", (0.5, 0.5), (400, 80), (-120, -280), components=[text("TIME", 54)]),
        ui("PlayTime", (0.5, 0.5), (400, 80), (140, -280), components=[text("00 : 00", 60, bold=True)]),
    ], colour=[0.05, 0.1, 0.2, 0.88])

    def outcome(name, title, coins):
        extra = [button("NextButton", "NEXT", (0.5, 0), (0, 430), "NextLevel")] if name != "LevelFailPanel" else []
        # A win can be paid again for a watched video; the offer sits beside the coin count.
        if name != "LevelFailPanel":
            extra.append({"prefab": "prefabs/ui/double_reward_offer.json"})
        return ui(name, (0, 0), (0, 0), anchor_max=(1, 1), active=False, children=[
            ui("Title", (0.5, 1), (1000, 140), (0, -170), components=[text(title, 96, bold=True)]),
            ui(coins, (0.5, 0), (500, 100), (0, 600), components=[text("0", 80, [1, 0.85, 0.2, 1], True)]),
            *extra,
            button("RetryButton", "RETRY", (0.5, 0), (-230, 270), "RetryLevel", (0.95, 0.55, 0.15, 1), (400, 130)),
            button("MenuButton", "MENU", (0.5, 0), (230, 270), "MainMenu", (0.4, 0.4, 0.5, 1), (400, 130)),
        ])

    pause = full_panel("PausePanel", [
        ui("Title", (0.5, 0.5), (800, 140), (0, 400), components=[text("PAUSED", 110, bold=True)]),
        button("ResumeButton", "RESUME", (0.5, 0.5), (0, 150), "ResumeGame"),
        button("RetryButton", "RETRY", (0.5, 0.5), (0, -20), "RetryLevel", (0.95, 0.55, 0.15, 1)),
        button("MenuButton", "MENU", (0.5, 0.5), (0, -190), "MainMenu", (0.4, 0.4, 0.5, 1)),
    ])
    loading = full_panel("LoadingPanel", [
        ui("Title", (0.5, 0.5), (800, 120), (0, 120), components=[text("LOADING", 80, bold=True)]),
        ui("Bar", (0.5, 0.5), (700, 50), (0, 0), components=[image([0, 0, 0, 0.6])], children=[
            ui("Fill", (0, 0), (0, 0), anchor_max=(1, 1),
               components=[image([0.2, 0.8, 1, 1], imageType="Filled", fillMethod="Horizontal", fillAmount=0)])]),
        ui("Progress", (0.5, 0.5), (400, 90), (0, -100), components=[text("0%", 64)]),
    ], colour=[0.03, 0.05, 0.1, 1])
    instruction = full_panel("InstructionPanel", [
        ui("Instruction", (0.5, 0.5), (900, 600), (0, 150), components=[text("", 64)]),
        button("GoButton", "GO!", (0.5, 0.5), (0, -300), "StartPlaying", (0.2, 0.8, 0.3, 1)),
    ])
    return [stats, outcome("LevelCompletePanel", "LEVEL COMPLETE", "LevelCompleteCoins"),
            outcome("GameCompletePanel", "YOU BEAT THEM ALL!", "GameCompleteCoins"),
            outcome("LevelFailPanel", "LEVEL FAILED", "LevelFailedCoins"), pause, loading, instruction]


SOUNDS = {"bgMusic": ("music_race", True, 0.5), "resultsMusic": ("music_results", True, 0.45),
          "coinSFX": ("coin_tick", False, 0.6), "startSFX": ("start", False, 1), "waterSFX": ("water_ambient", True, 0.4),
          "defaultBtnSFX": ("button_click", False, 1), "winSFX": ("win", False, 1), "loseSFX": ("lose", False, 1),
          "winVoiceSFX": ("voice_win", False, 1), "loseVoiceSFX": ("voice_lose", False, 1),
          "gameCompleteSFX": ("game_complete", False, 1), "countDownSFX": ("countdown", False, 1)}


# What each new obstacle asks of the player, said once, over its zone.
HINTS = [("hurdle", "TAP in the green zone to leap the hurdle!"),
         ("slide", "TAP in the green zone to slide under the bar!"),
         ("crawl", "TAP in the green zone to crawl under the net!"),
         ("jump", "Not in the red! TAP in the green zone to jump the gap!"),
         ("swim", "TAP in the green zone to dive in and swim!"),
         ("moving", "HOLD to wait for the platform, let go to ride it!")]

# The rivals, by the skin they wear: seaside names.
RIVALS = ["MARINA", "CORAL", "SKIPPER", "PEARL", "GULL", "BREEZE"]


def hints():
    """The hint's strip, under the HUD's bars and clear of the track ahead, and the hand that the
    hints hang over an obstacle's zone (a world canvas under the main one)."""
    banner = ui("HintBanner", (0.5, 1), (960, 130), (0, -540), active=False, components=[image(DARK)], children=[
        ui("Text", (0.5, 0.5), (920, 120), components=[text("", 48, WHITE, True)])])
    bob = {"type": "MRS_Manager", "isOnEnable": True, "movementProps": {
        "moveNow": "yes", "movePosition": [0, 30, 0], "moveTime": 0.45, "isLocal": True, "loopType": "pingPong",
        "easeType": "linear", "ignoreTimeScale": True}}
    pointer = {"name": "HintPointer", "active": False,
               "components": [{"type": "Canvas", "worldSpace": True, "size": [300, 300], "sortingOrder": -2}],
               "children": [ui("Hand", (0.5, 0), (260, 260), (0, 130),
                               components=[text("\u261F", 220, [1, 0.9, 0.2, 1], True), bob])]}
    component = {"type": "ObstacleHints", "runner": {"ref": "Player"}, "pointer": {"ref": "HintPointer"},
                 "banner": {"ref": "Canvas/HintBanner"},
                 "bannerText": {"ref": "Canvas/HintBanner/Text", "component": "Text"},
                 "hints": [{"kind": kind, "text": words} for kind, words in HINTS]}
    return banner, pointer, component


def scene(table=LEVELS, path="scenes/gameplay.json"):
    """The gameplay scene with the levels of the table, written to path under assets."""
    # The first level stands ready in the scene: its instruction keeps the scene as it is.
    levels = [level_object(level, i == 0) for i, level in enumerate(table)]
    records = [level_record(level) for level in table]
    skins = [f"textures/skins/skin{i}.png" for i in range(len(SKINS))]
    ui_ref = lambda path: {"ref": f"Canvas/{path}"}
    text_ref = lambda path: {"ref": f"Canvas/{path}", "component": "Text"}
    image_ref = lambda path: {"ref": f"Canvas/{path}", "component": "Image"}
    controller = {
        "type": "Zorv_GameController",
        "soundProps": {field: {"ref": f"Audio/{field}", "component": "AudioSource"} for field in SOUNDS},
        "gameplay_UI": {
            "pausePanel": ui_ref("PausePanel"), "levelCompletePanel": ui_ref("LevelCompletePanel"),
            "gameCompletePanel": ui_ref("GameCompletePanel"), "levelFailPanel": ui_ref("LevelFailPanel"),
            "loadingPanel": ui_ref("LoadingPanel"), "instructionPanel": ui_ref("InstructionPanel"),
            "statsPanel": ui_ref("StatsPanel"), "pauseBtn": ui_ref("HUD/PauseButton"),
            "gameLevel": text_ref("HUD/LevelText"), "levelTime": text_ref("HUD/TimeText"),
            "totalCoins": text_ref("HUD/CoinsText"), "startInstruction": text_ref("InstructionPanel/Instruction"),
            "loadProgressText": text_ref("LoadingPanel/Progress"), "performanceText": text_ref("HUD/GradePopup/Grade"),
            "tapToRun": text_ref("HUD/TapToRun"), "playTime": text_ref("StatsPanel/PlayTime"),
            "levelCompleteCoins": text_ref("LevelCompletePanel/LevelCompleteCoins"),
            "levelFailedCoins": text_ref("LevelFailPanel/LevelFailedCoins"),
            "gameCompleteCoins": text_ref("GameCompletePanel/GameCompleteCoins"),
            "loadingBarFill": image_ref("LoadingPanel/Bar/Fill"),
            "firstAvatar": image_ref("StatsPanel/FirstAvatar"), "secondAvatar": image_ref("StatsPanel/SecondAvatar"),
            "thirdAvatar": image_ref("StatsPanel/ThirdAvatar"), "firstIcon": image_ref("StatsPanel/FirstIcon"),
            "secondIcon": image_ref("StatsPanel/SecondIcon"), "thirdIcon": image_ref("StatsPanel/ThirdIcon"),
            "actionAnimator": {"ref": "Canvas/HUD/GradePopup", "component": "Animator"},
            "placingText": text_ref("StatsPanel/Placing"), "gapText": text_ref("StatsPanel/Gap"),
            "secondName": text_ref("StatsPanel/RightName"), "thirdName": text_ref("StatsPanel/LeftName")},
        "sliderProps": {"playerSlider": {"ref": "Canvas/HUD/PlayerBar", "component": "Slider"},
                        "leftAISlider": {"ref": "Canvas/HUD/LeftAIBar", "component": "Slider"},
                        "rightAISlider": {"ref": "Canvas/HUD/RightAIBar", "component": "Slider"},
                        "playerAvatar": image_ref("HUD/PlayerAvatar"), "leftAIAvatar": image_ref("HUD/LeftAIAvatar"),
                        "rightAIAvatar": image_ref("HUD/RightAIAvatar")},
        "stars": [ui_ref(f"StatsPanel/Star{i}") for i in range(3)],
        "characterAvatars": [f"textures/avatars/avatar{i}.png" for i in range(len(SKINS))],
        "playerProps": [{"player": {"ref": "Player"}, "playerTextures": skins,
                         "leftAI": {"ref": "LeftAI"}, "leftAITextures": skins,
                         "rightAI": {"ref": "RightAI"}, "rigthAITextures": skins}],
        "gameplay_Level_Props": records,
        "PreviousScene": "MyMainMenu", "NextScene": "MyGamePlay",
        "GameWinDelay": 2.0, "GameLooseDelay": 2.0, "SequenceID": 3, "PauseSequenceID": 6,
        "rivalNames": RIVALS,
    }
    hint_banner, hint_pointer, hint_component = hints()
    write_json(ASSETS / path, {"objects": [
        {"name": "Services", "components": [{"type": "PyrelAnalytics"}]},
        {"name": "Levels", "children": levels},
        {"name": "Ragdolls", "children": [
            {"prefab": "prefabs/ragdoll.json", "name": f"{n}Ragdoll"} for n in ("Player", "LeftAI", "RightAI")]},
        runner("Player", "Player", "Player", 0.0, {}),
        runner("LeftAI", "AI", "LeftAI", -2.0, {}),
        runner("RightAI", "AI", "RightAI", 2.0, {}),
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 4, -7], "euler": [20, 0, 0]},
         "components": [{"type": "Camera", "fieldOfView": 70, "farClip": 250},
                        {"type": "AntCameraFollow", "target": {"ref": "Player"}, "distance": 9.0, "height": 4.0,
                         "Angle": 20},
                        {"type": "SpeedFieldOfView", "target": {"ref": "Player"}},
                        {"type": "CrashShake", "target": {"ref": "Player"}},
                        {"type": "ZonePalette"}]},
        {"name": "Sun", "transform": {"euler": [50, -30, 0]}, "components": [{"type": "Light"}]},
        {"name": "Audio", "children": [
            {"name": field, "components": [{"type": "AudioSource", "clip": f"sounds/{clip}.ogg", "loop": loop,
                                            "volume": volume, "playOnAwake": field in ("bgMusic", "waterSFX")}]}
            for field, (clip, loop, volume) in SOUNDS.items()]},
        hint_pointer,
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [hud(), hint_banner, *panels()]},
        {"name": "GameController", "components": [controller, hint_component]},
    ]})


if __name__ == "__main__":
    runner_prefabs()
    scene()
    print("wrote scenes/gameplay.json with", len(LEVELS), "levels")
