#!/usr/bin/env python3
"""Writes the main-menu scene "MyMainMenu": the menu with profile, settings, help and exit
panels, and the character selection as a panel of the same scene, with the six runners on a
sliding row in front of the camera.

Panels built elsewhere as prefabs (coin store, daily rewards, timed gift, offer, cross promotion) join the
canvas when their files exist, so run this again after one lands.
    python3 tools/build_main_menu.py
"""
import json

from asset_files import write_json
from build_track import ASSETS
from make_runner import SKINNED
import ui_builder
from ui_builder import WHITE, full_panel, image, ref, stretch, text, ui

MENU = "MainMenu"
SELECTION = "Canvas/CharacterPanel"
AVATARS = [f"textures/avatars/avatar{i}.png" for i in range(6)]
SKINS = [f"textures/skins/skin{i}.png" for i in range(6)]

# Name, health, damage, range, locked, price. The first two are free; prices rise after that, so
# that every runner is bought by about level 20 (the plan of assets/config/economy.json).
CHARACTERS = [
    ("BLAZE", 70, 60, 50, False, 0),
    ("SKY", 60, 55, 75, False, 0),
    ("FERN", 80, 50, 60, True, 500),
    ("SUNNY", 65, 80, 55, True, 1300),
    ("VIOLET", 75, 70, 85, True, 2200),
    ("EMBER", 90, 85, 80, True, 3500),
]
SPACING = 5.0  # row distance between two runners; the selection moves its row by this much

# Prefab panels of other parts of the game: file, object name, starts active (None: as the
# prefab has it) and, for the small ones on the menu, where they go (anchor, position).
OPTIONAL_PANELS = {
    "store": ("prefabs/ui/coin_store.json", "CoinStore", False, None),
    "daily": ("prefabs/ui/daily_rewards.json", "DailyRewards", None, None),
    "offer": ("prefabs/ui/offer_panel.json", "OfferPanel", None, ((1, 0.5), (-180, 330))),
    "gift": ("prefabs/ui/timed_gift.json", "TimedGift", None, ((0, 0.5), (180, 330))),
    "promotion": ("prefabs/ui/cross_promotion.json", "CrossPromotion", None, ((0.5, 0), (0, 160))),
}
# The small panels belong to the menu: they leave with it for the character selection.
MENU_PREFABS = ("offer", "gift", "promotion")

PILL = "textures/ui/menu/pill.png"
COIN = "textures/ui/coin.png"

GREEN = [0.25, 0.8, 0.3, 1]
ORANGE = [1.0, 0.6, 0.15, 1]
BLUE = [0.2, 0.55, 0.95, 1]
PURPLE = [0.55, 0.35, 0.9, 1]
TEAL = [0.1, 0.7, 0.75, 1]
RED = [0.9, 0.25, 0.25, 1]
GREY = [0.45, 0.5, 0.6, 1]
GOLD = [1, 0.85, 0.2, 1]
NAVY = [0.06, 0.1, 0.24, 0.97]
SHADE = [0.02, 0.04, 0.1, 0.75]


def menu_call(operation, arg=None):
    return ui_builder.call(operation, MENU, "Zorv_MainMenu", arg)


def selection_call(operation, arg=None):
    return ui_builder.call(operation, SELECTION, "Zorv_PlayerSelection", arg)


def click():
    return menu_call("ClickSound")


def button(name, label, anchor, position, on_click, colour=BLUE, size=(420, 130), label_size=54, active=True,
           children=()):
    """A tinted pill button with a label that has a soft shadow."""
    labels = [ui("Shadow", (0.5, 0.5), size, (0, -4), components=[text(label, label_size, [0, 0, 0, 0.35], True)]),
              ui("Label", (0.5, 0.5), size, (0, 0), components=[text(label, label_size, WHITE, True)])]
    return ui(name, anchor, size, position, active=active, children=[*children, *labels],
              components=[image(colour, PILL), {"type": "Button", "onClick": list(on_click)}])


def title_text(name, value, anchor, position, size, font_size, colour=WHITE):
    """A bold title with a drop shadow."""
    return ui(name, anchor, size, position, children=[
        ui("Shadow", (0.5, 0.5), size, (6, -8), components=[text(value, font_size, [0.02, 0.05, 0.2, 0.6], True)]),
        ui("Text", (0.5, 0.5), size, (0, 0), components=[text(value, font_size, colour, True)])])


def card(name, size, position=(0, 0), children=(), colour=NAVY, anchor=(0.5, 0.5)):
    """A rounded card; the picture closest to its shape keeps the corners round."""
    aspect = size[0] / size[1]
    shape = "tall" if aspect < 1.1 else "wide" if aspect < 1.9 else "strip"
    return ui(name, anchor, size, position, components=[image(colour, f"textures/ui/menu/card_{shape}.png")],
              children=children)


def coin_pill(name, anchor, position, text_name="Coins"):
    """The coin balance: a dark pill with the coin picture and the count."""
    return ui(name, anchor, (330, 110), position, components=[image([0, 0, 0, 0.45], PILL)], children=[
        ui("CoinIcon", (0, 0.5), (96, 96), (56, 0), components=[image(WHITE, COIN)]),
        ui(text_name, (0, 0.5), (200, 100), (215, 0), components=[text("000", 58, GOLD, True, "Left")])])


def avatar_badge(name, anchor, position, size):
    """An avatar picture in a white ring."""
    return ui(name, anchor, (size, size), position, components=[image(WHITE, AVATARS[0])], children=[
        ui("Ring", (0.5, 0.5), (size + 16, size + 16), components=[image(WHITE, "textures/ui/menu/ring.png")])])


def prefab_panel(key):
    """A prefab panel when its file exists, named as the menu's bindings expect; else nothing."""
    path, name, active, place = OPTIONAL_PANELS[key]
    if not (ASSETS / path).exists():
        return []
    instance = {"prefab": path, "name": name}
    if active is not None:
        instance["active"] = active
    # Placed by its own rect when it has one; otherwise it keeps the layout it brings.
    root = json.loads((ASSETS / path).read_text())
    if place and any(c.get("type") == "RectTransform" for c in root.get("components", [])):
        anchor, position = place
        instance["overrides"] = {"RectTransform": {"anchor": list(anchor), "position": list(position)}}
    return [instance]


def menu_prefab_bindings(operation):
    """Shows or hides the small prefab panels of the menu, those that exist."""
    return [ui_builder.call(operation, f"Canvas/{OPTIONAL_PANELS[key][1]}", "ActiveSwitch")
            for key in MENU_PREFABS if prefab_panel(key)]


# ---------------------------------------------------------------- menu panel

SWELL = 540  # canvas units of one swell of the crest; four of them span its picture


def crest():
    """The water band's crest, twice the screen wide, sliding left by one swell and starting over,
    so the sea moves behind the buttons. It starts half a swell to the right and is put back there
    each time the menu shows again, so every visit begins alike."""
    o = ui("Crest", (0, 1), (2 * SWELL, 90), pivot=(0.5, 0), anchor_max=(1, 1), components=[
        image([0.05, 0.35, 0.7, 0.9], "textures/ui/menu/wave.png", raycastTarget=False),
        {"type": "ScrollerManager"},
        {"type": "MRS_Manager", "isOnEnable": True, "movementProps": {
            "moveNow": "yes", "movePosition": [-SWELL / 2, 0, 0], "moveTime": 6.0, "isLocal": True,
            "loopType": "loop", "easeType": "linear", "ignoreTimeScale": True}}])
    o["transform"] = {"position": [SWELL / 2, 0, 0]}
    return o


MENU_BUTTONS = ["PlayButton", "StoreButton", "DailyButton", "SettingsButton", "RateButton", "MoreButton",
                "HelpButton", "ExitButton"]


def menu_panel():
    has_store = bool(prefab_panel("store"))
    has_daily = bool(prefab_panel("daily"))
    row1 = [("StoreButton", "STORE", ORANGE, [click()] + ([ui_builder.show("Canvas/CoinStore")] if has_store else [])),
            ("DailyButton", "DAILY", TEAL, [click()] + ([ui_builder.show("Canvas/DailyRewards")] if has_daily else [])),
            ("SettingsButton", "SETTINGS", PURPLE, [click(), ui_builder.show("Canvas/SettingsPanel")])]
    row2 = [("RateButton", "RATE US", BLUE, [click(), menu_call("RateUs")]),
            ("MoreButton", "MORE GAMES", BLUE, [click(), menu_call("MoreFunBtn")]),
            ("HelpButton", "HELP", BLUE, [click(), ui_builder.show("Canvas/HelpScreen")]),
            ("ExitButton", "EXIT", GREY, [click(), ui_builder.show("Canvas/ExitDialogue")])]
    buttons = [button("PlayButton", "PLAY", (0.5, 0), (0, 800), [
        menu_call("PlayBtn"), ui_builder.hide("Canvas/MenuPanel"), *menu_prefab_bindings("Hide"),
        ui_builder.show(SELECTION)],
        GREEN, (640, 190), 96)]
    buttons += [button(n, label, (0.5, 0), (-340 + 340 * i, 625), bindings, colour, (320, 130), 48)
                for i, (n, label, colour, bindings) in enumerate(row1)]
    buttons += [button(n, label, (0.5, 0), (-384 + 256 * i, 480), bindings, colour, (240, 110), 34)
                for i, (n, label, colour, bindings) in enumerate(row2)]
    profile = ui("Profile", (0, 1), (520, 170), (290, -130), components=[
        image([0, 0, 0, 0.45], PILL), {"type": "Button", "onClick": [menu_call("ShowProfile")]}], children=[
        avatar_badge("Avatar", (0, 0.5), (85, 0), 140),
        ui("Name", (0, 0.5), (330, 90), (335, 18), components=[text("MY PLAYER", 46, WHITE, True, "Left")]),
        ui("Hint", (0, 0.5), (330, 60), (335, -40), components=[text("tap to edit", 32, [1, 1, 1, 0.7], False, "Left")])])
    # Clear, so the runner on its podium shows through; the buttons pop in each time it opens.
    pop_in = {"type": "UIAnimationsManager", "scaleAbleItems": [ref(f"Canvas/MenuPanel/{b}") for b in MENU_BUTTONS],
              "scaleTime": 0.35, "nextScaleDelay": 0.05, "scaleType": "easeOutBack", "ignoreTime": True}
    return stretch("MenuPanel", active=False, components=[image([0, 0, 0, 0]), {"type": "ActiveSwitch"}, pop_in],
                   children=[
        # The water band along the bottom, under the buttons.
        ui("Water", (0, 0), (0, 640), pivot=(0.5, 0), anchor_max=(1, 0), components=[image([0.05, 0.35, 0.7, 0.9])],
           children=[crest()]),
        profile,
        coin_pill("CoinBar", (1, 1), (-205, -130)),
        title_text("Title", "TIDE SPRINT", (0.5, 1), (0, -280), (1040, 180), 124, GOLD),
        ui("Tagline", (0.5, 1), (1000, 80), (0, -385), components=[text("RACE THE TIDE", 50, WHITE, True)]),
        *buttons,
    ])


# ---------------------------------------------------------------- settings, help, exit

def settings_panel():
    base = "Canvas/SettingsPanel/Card"

    def toggle_row(name, label, y, operation):
        return ui(name, (0.5, 1), (760, 130), (0, y), children=[
            ui("Label", (0, 0.5), (510, 100), (255, 0), components=[text(label, 54, WHITE, True, "Left")]),
            ui("Toggle", (1, 0.5), (230, 100), (-115, 0), components=[
                image([0, 0, 0, 0]), {"type": "Button", "onClick": [click(), menu_call(operation)]}], children=[
                stretch("On", [ui("Label", (0.5, 0.5), (230, 100), components=[text("ON", 48, WHITE, True)])],
                        [image(GREEN, PILL)]),
                stretch("Off", [ui("Label", (0.5, 0.5), (230, 100), components=[text("OFF", 48, WHITE, True)])],
                        [image(GREY, PILL)])])])

    def side(name, label, x, operation):
        return ui(name, (1, 0.5), (170, 100), (x, 0), components=[
            image([0, 0, 0, 0]), {"type": "Button", "onClick": [click(), menu_call(operation)]}], children=[
            stretch("On", [ui("Label", (0.5, 0.5), (170, 100), components=[text(label, 42, WHITE, True)])],
                    [image(GREEN, PILL)]),
            stretch("Off", [ui("Label", (0.5, 0.5), (170, 100), components=[text(label, 42, [1, 1, 1, 0.6], True)])],
                    [image(GREY, PILL)])])

    confirm = full_panel("ResetConfirm", [
        card("Card", (860, 620), children=[
            ui("Title", (0.5, 1), (760, 110), (0, -90), components=[text("RESET PROGRESS?", 64, WHITE, True)]),
            ui("Message", (0.5, 1), (740, 220), (0, -250),
               components=[text("Your coins, runners, levels and profile will be lost for good.", 44)]),
            button("YesButton", "RESET", (0.5, 0), (-190, 120), [
                menu_call("ResetSaveData"), ui_builder.hide("Canvas/SettingsPanel/ResetConfirm"),
                ui_builder.hide("Canvas/SettingsPanel")], RED, (320, 120), 50),
            button("NoButton", "KEEP", (0.5, 0), (190, 120), [
                click(), ui_builder.hide("Canvas/SettingsPanel/ResetConfirm")], GREEN, (320, 120), 50)])],
        colour=SHADE, switch=True)
    return full_panel("SettingsPanel", [
        card("Card", (900, 1320), children=[
            title_text("Title", "SETTINGS", (0.5, 1), (0, -100), (800, 130), 84),
            toggle_row("Sound", "SOUND", -250, "AdjustSound"),
            toggle_row("Music", "MUSIC", -400, "AdjustMusic"),
            toggle_row("Vibration", "VIBRATION", -550, "AdjustVibration"),
            toggle_row("ColourBlind", "COLOUR-BLIND", -850, "AdjustColourBlind"),
            ui("Controls", (0.5, 1), (760, 130), (0, -700), children=[
                ui("Label", (0, 0.5), (380, 100), (190, 0), components=[text("CONTROLS", 54, WHITE, True, "Left")]),
                side("Left", "LEFT", -275, "LeftControls"),
                side("Right", "RIGHT", -85, "RightControls")]),
            button("ResetButton", "RESET PROGRESS", (0.5, 0), (0, 250), [
                click(), ui_builder.show("Canvas/SettingsPanel/ResetConfirm")], RED, (560, 120), 46),
            button("CloseButton", "CLOSE", (0.5, 0), (0, 100), [click(), ui_builder.hide("Canvas/SettingsPanel")],
                   BLUE, (400, 120), 50)]),
        confirm], colour=SHADE, switch=True), {
        "soundOn": ref(f"{base}/Sound/Toggle/On"), "soundOff": ref(f"{base}/Sound/Toggle/Off"),
        "musicOn": ref(f"{base}/Music/Toggle/On"), "musicOff": ref(f"{base}/Music/Toggle/Off"),
        "vibrationOn": ref(f"{base}/Vibration/Toggle/On"), "vibrationOff": ref(f"{base}/Vibration/Toggle/Off"),
        "leftControlOn": ref(f"{base}/Controls/Left/On"), "leftControlOff": ref(f"{base}/Controls/Left/Off"),
        "rightControlOn": ref(f"{base}/Controls/Right/On"), "rightControlOff": ref(f"{base}/Controls/Right/Off"),
        "colourBlindOn": ref(f"{base}/ColourBlind/Toggle/On"),
        "colourBlindOff": ref(f"{base}/ColourBlind/Toggle/Off")}


HELP = ("Tap when your runner reaches the zones in front of an obstacle: the green zone gives a "
        "PERFECT! leap, slide, crawl, jump or swim.\n\nHold the screen to stop and let go to run "
        "again - wait for a moving platform before you step onto it.\n\nFinish first to win coins "
        "and unlock the next level. Coins buy new runners.")


def help_screen():
    return full_panel("HelpScreen", [
        card("Card", (900, 1240), children=[
            title_text("Title", "HOW TO PLAY", (0.5, 1), (0, -100), (800, 130), 80),
            ui("Text", (0.5, 1), (780, 860), (0, -620), components=[text(HELP, 44)]),
            button("CloseButton", "GOT IT", (0.5, 0), (0, 110), [click(), ui_builder.hide("Canvas/HelpScreen")],
                   GREEN, (400, 120), 50)])], colour=SHADE, switch=True)


def exit_dialogue():
    return full_panel("ExitDialogue", [
        card("Card", (860, 560), children=[
            ui("Title", (0.5, 1), (760, 110), (0, -100), components=[text("LEAVING SO SOON?", 64, WHITE, True)]),
            ui("Message", (0.5, 1), (740, 120), (0, -220), components=[text("The waves will wait for you.", 46)]),
            button("YesButton", "EXIT", (0.5, 0), (-190, 110), [click(), menu_call("Exit")], RED, (320, 120), 50),
            button("NoButton", "STAY", (0.5, 0), (190, 110), [click(), ui_builder.hide("Canvas/ExitDialogue")],
                   GREEN, (320, 120), 50)])], colour=SHADE, switch=True)


# ---------------------------------------------------------------- profile

def profile_panel():
    avatars = [ui(f"Avatar{i}", (0.5, 1), (170, 170), (-220 + 220 * (i % 3), -790 - 220 * (i // 3)),
                  components=[image(WHITE, AVATARS[i]), {"type": "Button", "onClick": [menu_call("SelectAvatar", i)]}])
               for i in range(len(AVATARS))]
    field = "Canvas/ProfilePanel/Card/NameField"
    return full_panel("ProfilePanel", [
        card("Card", (940, 1640), children=[
            title_text("Title", "YOUR PROFILE", (0.5, 1), (0, -100), (840, 130), 84),
            avatar_badge("ReplaceableAvatar", (0.5, 1), (0, -380), 300),
            ui("ChooseLabel", (0.5, 1), (800, 80), (0, -620), components=[text("CHOOSE AN AVATAR", 44, GOLD, True)]),
            *avatars,
            ui("NameLabel", (0.5, 1), (800, 80), (0, -1240), components=[text("YOUR NAME", 44, GOLD, True)]),
            ui("NameField", (0.5, 1), (780, 120), (0, -1340), components=[
                image([1, 1, 1, 0.95], PILL),
                {"type": "InputField", "characterLimit": 14, "textComponent": ref(f"{field}/Text", "Text"),
                 "placeholder": ref(f"{field}/Placeholder", "Text")}], children=[
                ui("Text", (0.5, 0.5), (700, 100), components=[text("", 54, [0.1, 0.12, 0.25, 1], True)]),
                ui("Placeholder", (0.5, 0.5), (700, 100), components=[text("Type your name", 50, [0.4, 0.45, 0.55, 1])])]),
            button("ConfirmButton", "CONFIRM", (0.5, 0), (0, 110), [
                menu_call("CreateProfile"), ui_builder.show("Canvas/MenuPanel")], GREEN, (460, 130), 58)])],
        colour=[0.08, 0.2, 0.45, 1], switch=True)


# ---------------------------------------------------------------- character selection

def stat_bar(name, label, y, colour):
    return ui(name, (0.5, 1), (800, 70), (0, y), children=[
        ui("Label", (0, 0.5), (240, 70), (120, 0), components=[text(label, 40, WHITE, True, "Left")]),
        ui_builder.filled_bar("Bar", (1, 0.5), (530, 38), (-275, 0), colour, (1, 1, 1, 0.18), 0.5)])


def character_panel():
    popup_path = f"{SELECTION}/BuyingPopup"
    popup = full_panel("BuyingPopup", [
        card("Card", (860, 760), children=[
            ui("Title", (0.5, 1), (760, 110), (0, -100), components=[text("UNLOCK RUNNER", 66, WHITE, True)]),
            ui("Lock", (0.5, 1), (120, 120), (-150, -250), components=[image(GOLD, "textures/ui/menu/lock.png")]),
            ui("CoinIcon", (0.5, 1), (100, 100), (10, -250), components=[image(WHITE, COIN)]),
            ui("Price", (0.5, 1), (260, 110), (190, -250), components=[text("0", 70, GOLD, True, "Left")]),
            ui("NotEnoughCoins", (0.5, 1), (760, 80), (0, -375), components=[
                text("Not enough coins! Win races to earn more.", 38, [1, 0.45, 0.4, 1], True) | {"enabled": False}]),
            button("BuyWithCoinsButton", "BUY WITH COINS", (0.5, 0), (0, 250), [selection_call("BuyWithCoins")],
                   GREEN, (560, 130), 50),
            button("CancelButton", "CANCEL", (0.5, 0), (0, 100), [selection_call("CancelPopup")], GREY,
                   (400, 110), 46)])], colour=SHADE, switch=True)
    loading = full_panel("LoadingPanel", [
        title_text("Title", "LOADING", (0.5, 0.5), (0, 140), (800, 140), 96),
        ui_builder.filled_bar("Bar", (0.5, 0.5), (760, 56), (0, 0), [0.2, 0.8, 1, 1]),
        ui("Progress", (0.5, 0.5), (400, 90), (0, -110), components=[text("0%", 64, WHITE, True)])],
        colour=[0.03, 0.06, 0.16, 1])
    stats = card("StatsCard", (900, 400), (0, 590), anchor=(0.5, 0), colour=[0.03, 0.06, 0.16, 0.8], children=[
        stat_bar("Health", "HEALTH", -90, [0.3, 0.9, 0.35, 1]),
        stat_bar("Damage", "DAMAGE", -200, [1, 0.45, 0.3, 1]),
        stat_bar("Range", "RANGE", -310, [0.3, 0.7, 1, 1])])
    arrow = lambda name, picture, x, operation: ui(name, (0.5, 0.5), (150, 150), (x, 200), components=[
        image([1, 1, 1, 0.9], picture), {"type": "Button", "onClick": [selection_call(operation)]}])
    # Clear over the runner; its controller starts the first time the panel opens.
    return stretch("CharacterPanel", active=False, components=[
        image([0, 0, 0, 0]), {"type": "ActiveSwitch"}, selection_controller()], children=[
        {"name": "PlaySound", "components": [{"type": "AudioSource", "clip": "sounds/start.ogg", "playOnAwake": True}]},
        button("BackButton", "BACK", (0, 1), (150, -130), [
            selection_call("BackBtn"), ui_builder.hide(SELECTION), ui_builder.show("Canvas/MenuPanel"),
            *menu_prefab_bindings("Show")],
            GREY, (240, 110), 44),
        ui("Profile", (0.5, 1), (300, 110), (-10, -130), children=[
            avatar_badge("Avatar", (0, 0.5), (55, 0), 90),
            ui("Name", (0, 0.5), (230, 80), (230, 0), components=[text("MY PLAYER", 36, WHITE, True, "Left")])]),
        coin_pill("CoinBar", (1, 1), (-205, -130)),
        title_text("Title", "CHOOSE YOUR RUNNER", (0.5, 1), (0, -265), (1040, 100), 64),
        # One text only: the selection writes the shown runner's name into it.
        ui("CharacterName", (0.5, 1), (900, 110), (0, -375), components=[text("BLAZE", 92, GOLD, True)]),
        arrow("LeftButton", "textures/ui/menu/arrow_left.png", -420, "LeftSelectionBtn"),
        arrow("RightButton", "textures/ui/menu/arrow_right.png", 420, "RightSeletionBtn"),
        stats,
        button("NextButton", "NEXT", (0.5, 0), (0, 300), [selection_call("PlayLevel")], GREEN, (560, 160), 80),
        button("BuyButton", "UNLOCK", (0.5, 0), (0, 300), [selection_call("BuyBtn")], ORANGE, (560, 160), 64,
               active=False, children=[
                   ui("Lock", (0, 0.5), (84, 84), (64, 4), components=[image(WHITE, "textures/ui/menu/lock.png")])]),
        popup, loading])


def selection_controller():
    p = SELECTION
    return {
        "type": "Zorv_PlayerSelection",
        "soundProps": {field: ref(f"Audio/{name}", "AudioSource") for field, name in (
            ("defaultBtnSFX", "SelectionClick"), ("nextBtnSFX", "NextSound"), ("backBtnSFX", "BackSound"),
            ("selectionBtnSFX", "BrowseSound"), ("purchasingSFX", "PurchaseSound"))},
        "uIElements": {
            "buyBtn": ref(f"{p}/BuyButton", "Button"), "nextBtn": ref(f"{p}/NextButton", "Button"),
            "profileImg": ref(f"{p}/Profile/Avatar", "Image"),
            "buyingCoinSlot": ref(f"{p}/BuyingPopup/Card/CoinIcon", "Image"),
            "loadingFillBar": ref(f"{p}/LoadingPanel/Bar/Fill", "Image"),
            "profileName": ref(f"{p}/Profile/Name", "Text"),
            "requiredCoins": ref(f"{p}/BuyingPopup/Card/Price", "Text"),
            "loadProgressText": ref(f"{p}/LoadingPanel/Progress", "Text"),
            "totalCoins": ref(f"{p}/CoinBar/Coins", "Text"),
            "notEnoughCoins": ref(f"{p}/BuyingPopup/Card/NotEnoughCoins", "Text"),
            "buyingPopup": ref(f"{p}/BuyingPopup"), "rightBtn": ref(f"{p}/RightButton"),
            "leftBtn": ref(f"{p}/LeftButton"), "loadingPanel": ref(f"{p}/LoadingPanel")},
        "playerStats": {
            "playerName": ref(f"{p}/CharacterName", "Text"),
            "healthFill": ref(f"{p}/StatsCard/Health/Bar/Fill", "Image"),
            "damageFill": ref(f"{p}/StatsCard/Damage/Bar/Fill", "Image"),
            "rangeFill": ref(f"{p}/StatsCard/Range/Bar/Fill", "Image")},
        "playerAvatars": AVATARS,
        "playerProps": [{"playerName": name, "playerHealth": health, "playerDamage": damage, "playerRange": reach,
                         "playerObject": ref(f"SelectionRow/Runner{i}"), "isLocked": locked, "unlockCoins": price,
                         "updateNow": False}
                        for i, (name, health, damage, reach, locked, price) in enumerate(CHARACTERS)],
        "selectionSlider": ref("SelectionRow"),
        "NextScene": "MyLevelSelection", "PreviousScene": "MyMainMenu", "SequenceID": 1, "LoadingSequenceID": 4,
    }


# ---------------------------------------------------------------- runners on the row

def skinned_meshes():
    """Paths of the runner figure's skinned meshes below the prefab root, as Helper.SetTextures finds them."""
    parts = json.loads((ASSETS / "anim/runner_parts.json").read_text())["parts"]
    parent = {p["name"]: p["parent"] for p in parts}

    def path(name):
        return (path(parent[name]) + "/" if parent[name] else "") + name
    return ["Body/" + path(p["name"]) + "/" + p["name"] + "Mesh" for p in parts if p["name"] in SKINNED]


def runner_on_row(index):
    skin = {"materials": [{"name": "Runner_Mat", "textures": {"_MainTex": SKINS[index]}}]}
    return {
        "prefab": "prefabs/runner.json", "name": f"Runner{index}",
        # Only the first stands ready; the selection shows the others as the player browses.
        "active": index == 0,
        "transform": {"position": [-SPACING * index, 0, 0], "euler": [0, 180, 0]},
        # Each turns to the viewer as the row brings it in; the one on the podium faces straight on.
        "components": [{"type": "PlaySelectionAnimations", "timeMargin": 4.0},
                       {"type": "LookAt", "lookAtPoint": ref("Stage/Viewer")}],
        # On show, not in a race: the row carries the runners, gravity does not.
        "overrides": {"RigidBody": {"isKinematic": True, "useGravity": False},
                      **{f"{mesh}:MeshRenderer": skin for mesh in skinned_meshes()}},
    }


def stage():
    # Where the camera stands, at the runners' height, so turning to it only turns them round.
    return {"name": "Stage", "children": [
        {"name": "Viewer", "transform": {"position": [0, 0, -12]}},
        {"name": "Podium", "transform": {"position": [0, -0.08, 0], "scale": [2.2, 0.16, 2.2]},
         "components": [{"type": "MeshRenderer", "mesh": "cylinder",
                         "materials": [{"name": "Podium", "color": [0.95, 0.8, 0.3, 1]}]}]},
        {"name": "PodiumBase", "transform": {"position": [0, -0.3, 0], "scale": [2.8, 0.3, 2.8]},
         "components": [{"type": "MeshRenderer", "mesh": "cylinder",
                         "materials": [{"name": "PodiumBase", "color": [0.15, 0.3, 0.6, 1]}]}]},
        # Ripples drift across the sea behind the podium.
        {"name": "Sea", "transform": {"position": [0, -0.45, 20], "scale": [120, 1, 80]},
         "components": [{"type": "MeshRenderer", "mesh": "plane",
                         "materials": [{"name": "Sea", "color": [0.1, 0.45, 0.8, 1],
                                        "textures": {"_MainTex": "textures/water.png"}, "scale": [24, 16]}]},
                        {"type": "MoveMaterials", "moveAxis": "X", "Speed": 0.04}]}]}


# ---------------------------------------------------------------- the scene

def main_menu_controller(settings_props):
    c = "Canvas"
    return {
        "type": "Zorv_MainMenu",
        "playerSelection": ref(SELECTION, "Zorv_PlayerSelection"),
        "playerAvatars": AVATARS,
        "settingsProps": settings_props,
        "menu_UI": {
            "profileImg": ref(f"{c}/MenuPanel/Profile/Avatar", "Image"),
            "ReplaceableAvatar": ref(f"{c}/ProfilePanel/Card/ReplaceableAvatar", "Image"),
            "fillBar": ref(f"{SELECTION}/LoadingPanel/Bar/Fill", "Image"),
            "profileName": ref(f"{c}/MenuPanel/Profile/Name", "Text"),
            "inputName": ref(f"{c}/ProfilePanel/Card/NameField/Text", "Text"),
            "totalCoins": ref(f"{c}/MenuPanel/CoinBar/Coins", "Text"),
            "loadProgressText": ref(f"{SELECTION}/LoadingPanel/Progress", "Text"),
            "storeBtn": ref(f"{c}/MenuPanel/StoreButton"),
            "HelpScreen": ref(f"{c}/HelpScreen"), "profilePanel": ref(f"{c}/ProfilePanel"),
            "menuPanel": ref(f"{c}/MenuPanel"), "ExitDialogue": ref(f"{c}/ExitDialogue"),
            "loadingPanel": ref(f"{SELECTION}/LoadingPanel")},
        "NextScene": "MyPlayerSelection",
        "SequenceID": 0,
        "bgMusic": ref("Audio/Music", "AudioSource"),
        "defaultBtn_SFX": ref("Audio/ButtonClick", "AudioSource"),
        "playBtn_SFX": ref(f"{SELECTION}/PlaySound", "AudioSource"),
        # Kept out of the way when the scene opens on the character selection.
        "menuPopups": [ref(f"Canvas/{OPTIONAL_PANELS[key][1]}") for key in (*MENU_PREFABS, "daily")
                       if prefab_panel(key)],
    }


def audio():
    def source(name, clip, **extra):
        return {"name": name, "components": [{"type": "AudioSource", "clip": f"sounds/{clip}.ogg", **extra}]}
    return {"name": "Audio", "children": [
        # Off until the menu applies the music setting, which starts it.
        source("Music", "music_menu", loop=True, volume=0.5, enabled=False),
        source("ButtonClick", "button_click"),
        source("SelectionClick", "button_click"),
        source("NextSound", "start"),
        source("BackSound", "button_click"),
        source("BrowseSound", "turn"),
        source("PurchaseSound", "win"),
    ]}


def scene():
    settings, settings_props = settings_panel()
    canvas = [menu_panel(), *prefab_panel("offer"), *prefab_panel("gift"), *prefab_panel("promotion"), character_panel(), settings,
              help_screen(), exit_dialogue(),
              *prefab_panel("store"), *prefab_panel("daily"), profile_panel()]
    write_json(ASSETS / "scenes/main_menu.json", {"objects": [
        # The ad service starts here too when the menu is opened directly.
        {"name": "Services", "components": [{"type": "PyrelAnalytics"}]},
        {"name": "Notifications", "components": [{"type": "PyrelNotifications"}]},
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 1.5, -12], "euler": [8, 0, 0]},
         "components": [{"type": "Camera", "fieldOfView": 40, "farClip": 200, "fog": False,
                         "backgroundTop": [0.12, 0.2, 0.5], "backgroundBottom": [0.55, 0.78, 0.98]}]},
        {"name": "Sun", "transform": {"euler": [40, -25, 0]}, "components": [{"type": "Light", "intensity": 1.1}]},
        stage(),
        {"name": "SelectionRow", "children": [runner_on_row(i) for i in range(len(CHARACTERS))]},
        audio(),
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": canvas},
        {"name": MENU, "components": [main_menu_controller(settings_props)]},
    ]})


def register():
    registry = ASSETS / "scenes/scenes.json"
    scenes = json.loads(registry.read_text())
    scenes["scenes"]["MyMainMenu"] = "scenes/main_menu.json"
    # The character selection is a panel of the menu: loaded by this name, the menu opens on it.
    scenes["scenes"]["MyPlayerSelection"] = "scenes/main_menu.json"
    write_json(registry, scenes)


if __name__ == "__main__":
    scene()
    register()
    found = [entry[1] for entry in OPTIONAL_PANELS.values() if (ASSETS / entry[0]).exists()]
    print("wrote scenes/main_menu.json; prefab panels:", ", ".join(found) or "none yet")
