#!/usr/bin/env python3
"""Writes the service panels that sit directly under a scene's Canvas (1080x1920 portrait):
the coin store, the daily-reward calendar, the timed gift of the main menu, the "watch a video
for coins" offer and the "double reward" offer of the results panels, with the offers'
"NoVideoAnim" shake.

Each prefab root carries an ActiveSwitch, so scene buttons can show and hide it. References
inside a prefab name objects below its root ("." is the root itself).
    python3 tools/build_service_panels.py
"""
from pathlib import Path

from asset_files import write_json
from ui_builder import WHITE, button, call, image, ref, stretch, text, ui

ASSETS = Path(__file__).resolve().parent.parent / "assets"

GOLD = [1.0, 0.84, 0.2, 1]
NAVY = [0.1, 0.16, 0.32, 1]
DEEP = [0.06, 0.1, 0.22, 1]
GREEN = (0.2, 0.72, 0.32, 1)
RED = (0.86, 0.26, 0.24, 1)
COIN = "textures/ui/coin.png"

# Name, key, price, icon and whether it is on sale, of the coin store's items in button order.
# Buying does nothing yet, so none is on sale: those show no price to tap.
STORE_ITEMS = [
    ("Speed Bolt", "speed_bolt", 500, "textures/ui/store/bolt.png", False),
    ("Coin Magnet", "coin_magnet", 750, "textures/ui/store/magnet.png", False),
    ("Splash Shield", "splash_shield", 1200, "textures/ui/store/shield.png", False),
    ("Golden Crown", "golden_crown", 2500, "textures/ui/store/crown.png", False),
]
DAYS = 7


def label(name, value, anchor, size, position=(0, 0), font=56, colour=WHITE, bold=False, align="Center"):
    return ui(name, anchor, size, position, components=[text(value, font, colour, bold, align)])


def picture(name, sprite, anchor, size, position=(0, 0), colour=WHITE):
    return ui(name, anchor, size, position, components=[image(colour, sprite)])


def header(title, width):
    return ui("Header", (0.5, 1), (width, 180), (0, -90), components=[image([0.95, 0.6, 0.1, 1])], children=[
        label("Title", title, (0.5, 0.5), (width, 180), font=84, bold=True)])


# --- the offers' "no video yet" shake ---

def no_video_animation():
    """The watch button's face shakes sideways and tilts, then settles, when no video is ready."""
    shake = [(0.0, 0, 0), (0.06, -26, 4), (0.12, 24, -4), (0.18, -18, 3), (0.24, 14, -2), (0.3, -8, 1),
             (0.36, 4, 0), (0.42, 0, 0)]
    write_json(ASSETS / "anim/ui/no_video_shake.json", {"length": 0.42, "loop": False, "tracks": {
        "Face": [{"t": t, "position": [x, 0, 0], "euler": [0, 0, z]} for t, x, z in shake]}})
    write_json(ASSETS / "anim/ui/no_video_idle.json", {"length": 1.0, "loop": True, "tracks": {
        "Face": [{"t": 0, "position": [0, 0, 0], "euler": [0, 0, 0]}]}})
    write_json(ASSETS / "anim/ui/no_video.json", {
        "parameters": [],
        "defaultState": "Idle",
        "states": [{"name": "Idle", "clip": "anim/ui/no_video_idle.json"},
                   {"name": "NoVideoAnim", "clip": "anim/ui/no_video_shake.json"}],
        "transitions": [{"from": "NoVideoAnim", "to": "Idle", "exitTime": 1.0}]})


def watch_button(name, caption, reward, size, font, anchor=(0.5, 0.5), position=(0, 0)):
    """A button whose visible face is a child, so the animator on the button can shake it."""
    w, h = size
    left, right = h * 1.0, w - (h * 1.2 if reward else h * 0.15)  # the caption between icon and reward
    face = ui("Face", (0.5, 0.5), size, components=[image(list(GREEN))], children=[
        picture("VideoIcon", "textures/ui/video.png", (0, 0.5), (h * 0.7, h * 0.7), (h * 0.55, 0)),
        label("Label", caption, (0.5, 0.5), (right - left, h), ((left + right - w) / 2, 0), font=font,
              bold=True),
        *([label("Reward", reward, (1, 0.5), (h * 1.1, h), (-h * 0.6, 0), font=h * 0.42, colour=GOLD,
                 bold=True)] if reward else []),
    ])
    return ui(name, anchor, size, position, children=[face], components=[
        {"type": "Button", "targetGraphic": ref(f"{name}/Face", "Image")},
        {"type": "Animator", "controller": "anim/ui/no_video.json"}])


# Ad placements of the offers: the menu's coin video has a daily cap of its own (config/ads.json).
RESULTS_VIDEO = 5
MENU_COINS_VIDEO = 7


def offer_wall(path_to_button, sequence, none_left=None):
    wall = {"type": "Zorv_OfferWall", "SequenceID": sequence, "videosProperties": [
        {"rewardType": "coinsBoost", "rewardPanel": ref("."), "AdVideoBtn": ref(path_to_button, "Button")}]}
    if none_left:
        wall["NoVideosLeft"] = ref(none_left)
    return wall


def offer_panel():
    """A card at the right of the screen: watch a video for 500 coins in the menu. Once today's
    videos are used up, a note takes the button's place."""
    card = ui("OfferPanel", (1, 0.3), (360, 430), (-200, 0), components=[
        image([0.08, 0.13, 0.28, 0.94]), {"type": "ActiveSwitch"},
        offer_wall("WatchButton", MENU_COINS_VIDEO, "NoneLeft")], children=[
        label("Title", "FREE COINS", (0.5, 1), (340, 80), (0, -55), font=48, colour=GOLD, bold=True),
        picture("CoinIcon", "textures/ui/rewards/coin_pile.png", (0.5, 0.5), (120, 120), (0, 60)),
        label("Amount", "+500", (0.5, 0.5), (300, 70), (0, -40), font=56, bold=True),
        watch_button("WatchButton", "WATCH", None, (310, 110), 40, (0.5, 0), (0, 75)),
        ui("NoneLeft", (0.5, 0), (330, 120), (0, 75), active=False, components=[
            text("MORE\nTOMORROW", 36, [0.75, 0.8, 0.95, 1], True)]),
    ])
    write_json(ASSETS / "prefabs/ui/offer_panel.json", card)


def double_reward_offer():
    """A button beside the results panels' coin count: watch a video to be paid the race's coins
    again. It sits where their coin text is (600 up from the bottom), just right of the number."""
    offer = ui("DoubleRewardOffer", (0.5, 0), (260, 100), (280, 600), components=[
        {"type": "ActiveSwitch"}, offer_wall("WatchButton", RESULTS_VIDEO)], children=[
        watch_button("WatchButton", "x2", None, (260, 100), 54)])
    write_json(ASSETS / "prefabs/ui/double_reward_offer.json", offer)


# --- coin store ---

def store_item(i, name, price, icon, on_sale):
    y = -i * 250
    price_tag = [
        ui("PriceTag", (1, 0.5), (230, 110), (-135, 0), components=[image(list(GREEN))]),
        picture("PriceCoin", COIN, (1, 0.5), (56, 56), (-212, 0)),
        label("Price", str(price), (1, 0.5), (150, 100), (-92, 0), font=46, bold=True),
    ] if on_sale else []
    hint = [] if on_sale else [label("Hint", "Coming soon", (0, 0.5), (390, 60), (425, -40), font=34,
                                     colour=[0.7, 0.78, 0.95, 1], align="Left")]
    # An item not on sale keeps its look but takes no tap: nothing would happen.
    item_button = {"type": "Button"} if on_sale else {"type": "Button", "interactable": False,
                                                      "disabledColor": [1, 1, 1, 1]}
    return ui(f"Item{i}", (0.5, 1), (860, 220), (0, -110 + y), components=[
        image([0.17, 0.25, 0.45, 1]), item_button], children=[
        ui("IconBack", (0, 0.5), (180, 180), (115, 0), components=[image([0.08, 0.12, 0.25, 1])]),
        picture("Icon", icon, (0, 0.5), (150, 150), (115, 0)),
        label("Name", name, (0, 0.5), (390, 80), (425, 30 if not on_sale else 0), font=46, bold=True,
              align="Left"),
        *hint,
        *price_tag,
    ])


def coin_store():
    items = [store_item(i, name, price, icon, on_sale) for i, (name, _, price, icon, on_sale) in enumerate(STORE_ITEMS)]
    store = stretch("CoinStore", active=False, components=[
        image([0.02, 0.04, 0.1, 0.9]), {"type": "ActiveSwitch"},
        {"type": "Zorv_StoreManager", "Coins": ref("Window/Balance/Coins", "Text"),
         "VirtualItems": [{"Name": name, "ItemKey": key, "Price": price, "AmountToGive": 1, "Icon": icon,
                           "ItemButton": ref(f"Window/Items/Item{i}", "Button")}
                          for i, (name, key, price, icon, _) in enumerate(STORE_ITEMS)]}], children=[
        ui("Window", (0.5, 0.5), (960, 1560), (0, 0), components=[image(NAVY)], children=[
            header("COIN STORE", 960),
            ui("Balance", (0.5, 1), (520, 110), (0, -265), components=[image([0, 0, 0, 0.35])], children=[
                picture("CoinIcon", COIN, (0, 0.5), (80, 80), (70, 0)),
                label("Coins", "000", (0, 0.5), (360, 100), (310, 0), font=66, colour=GOLD, bold=True,
                      align="Left")]),
            ui("Items", (0.5, 1), (860, 1000), (0, -840), children=items),
            button("CloseButton", "CLOSE", (0.5, 0), (0, 120), [call("CloseStore", ".", "Zorv_StoreManager")],
                   RED, (480, 140), 60),
        ])])
    write_json(ASSETS / "prefabs/ui/coin_store.json", store)


# --- daily rewards ---

def day_cell(day):
    path = f"RewardsCanvas/Window/Days/Day{day}"
    pulse = {"type": "MRS_Manager", "enabled": False, "isOnEnable": True, "scaleProps": {
        "scaleNow": "yes", "scaleValue": [1.08, 1.08, 1], "scaleTime": 0.5, "loopType": "pingPong",
        "easeType": "linear", "ignoreTimeScale": True}}
    return ui(f"Day{day}", (0.5, 0.5), (210, 270), components=[
        image(WHITE, "textures/ui/rewards/day_locked.png"),
        # Locked and claimed days keep their own colours: the tile says which it is.
        {"type": "Button", "interactable": False, "disabledColor": [1, 1, 1, 1]},
        pulse,
        {"type": "DailyRewardUI", "textDay": ref(f"{path}/DayText", "Text"),
         "textReward": ref(f"{path}/RewardText", "Text"), "imageRewardBackground": ref(path, "Image"),
         "imageReward": ref(f"{path}/RewardImage", "Image"),
         "rewardBackgroundAvailable": "textures/ui/rewards/day_available.png",
         "rewardBackgroundUnavailable": "textures/ui/rewards/day_locked.png",
         "rewardBackgroundClaimed": "textures/ui/rewards/day_claimed.png"}], children=[
        label("DayText", f"DAY {day}", (0.5, 1), (200, 60), (0, -45), font=40, bold=True),
        picture("RewardImage", COIN, (0.5, 0.5), (100, 100), (0, -2)),
        label("RewardText", "0", (0.5, 0), (200, 60), (0, 48), font=44, bold=True),
    ])


def daily_rewards():
    cells = [day_cell(d) for d in range(1, DAYS + 1)]
    debug_buttons = [button(name, caption, (0.5, 0.5), (-345 + 230 * i, 0),
                            [], (0.35, 0.35, 0.45, 1), (210, 90), 34)
                     for i, (name, caption) in enumerate((("AdvanceDay", "+1 DAY"), ("AdvanceHour", "+1 HOUR"),
                                                          ("Reset", "RESET"), ("ReloadScene", "RELOAD")))]
    window = ui("Window", (0.5, 0.5), (980, 1420), (0, 0), components=[image(NAVY)], children=[
        header("DAILY REWARDS", 980),
        label("Subtitle", "Come back every day for bigger rewards!", (0.5, 1), (900, 70), (0, -225), font=40,
              colour=[0.78, 0.85, 1, 1]),
        ui("Balance", (1, 1), (300, 80), (-170, -310), components=[image([0, 0, 0, 0.35])], children=[
            picture("CoinIcon", COIN, (0, 0.5), (60, 60), (45, 0)),
            label("TotalCoins", "000", (0, 0.5), (210, 80), (185, 0), font=46, colour=GOLD, bold=True,
                  align="Left")]),
        ui("Days", (0.5, 0.5), (920, 600), (0, 30), children=cells, components=[
            {"type": "GridLayoutGroup", "cellSize": [210, 270], "spacing": [20, 30], "constraintCount": 4,
             "childAlignment": "UpperCenter"}]),
        label("TimeDue", "", (0.5, 0), (940, 80), (0, 380), font=40, colour=[0.85, 0.9, 1, 1]),
        button("ClaimButton", "CLAIM", (0.5, 0), (0, 200), [], GREEN, (520, 150), 66),
        button("CloseButton", "CLOSE", (0.5, 0), (0, 200), [], (0.4, 0.45, 0.6, 1), (520, 150), 66),
        button("CloseWindowButton", "X", (1, 1), (-50, -50), [], RED, (80, 80), 48),
    ])
    reward = stretch("RewardPanel", active=False, components=[image([0, 0, 0, 0.8])], children=[
        ui("Box", (0.5, 0.5), (820, 720), components=[image(DEEP)], children=[
            label("Title", "DAY COMPLETE!", (0.5, 1), (800, 100), (0, -80), font=60, colour=GOLD, bold=True),
            picture("RewardImage", COIN, (0.5, 0.5), (220, 220), (0, 80)),
            label("RewardText", "", (0.5, 0.5), (800, 100), (0, -110), font=62, bold=True),
            button("OkButton", "GREAT!", (0.5, 0), (0, 110), [], GREEN, (400, 130), 58)])])
    debug = ui("DebugPanel", (0.5, 0), (1000, 120), (0, 70), active=False,
               components=[image([0, 0, 0, 0.6])], children=debug_buttons)
    canvas = stretch("RewardsCanvas", components=[image([0, 0, 0, 0.72])], children=[window, reward, debug])
    c = lambda path, kind: ref(f"RewardsCanvas/{path}", kind)
    panel = {
        "type": "DailyRewardsInterface", "canvas": ref("RewardsCanvas"),
        "totalCoins": c("Window/Balance/TotalCoins", "Text"),
        "dailyReward": [ref(f"RewardsCanvas/Window/Days/Day{d}") for d in range(1, DAYS + 1)],
        "dailyRewardBtns": [c(f"Window/Days/Day{d}", "Button") for d in range(1, DAYS + 1)],
        "dailyRewardsGroup": c("Window/Days", "GridLayoutGroup"),
        "buttonClaim": c("Window/ClaimButton", "Button"), "buttonClose": c("Window/CloseButton", "Button"),
        "buttonCloseWindow": c("Window/CloseWindowButton", "Button"),
        "buttonCloseReward": c("RewardPanel/Box/OkButton", "Button"),
        "panelReward": ref("RewardsCanvas/RewardPanel"), "textReward": c("RewardPanel/Box/RewardText", "Text"),
        "imageReward": c("RewardPanel/Box/RewardImage", "Image"), "textTimeDue": c("Window/TimeDue", "Text"),
        "isDebug": False, "panelDebug": ref("RewardsCanvas/DebugPanel"),
        "buttonAdvanceDay": c("DebugPanel/AdvanceDay", "Button"),
        "buttonAdvanceHour": c("DebugPanel/AdvanceHour", "Button"),
        "buttonReset": c("DebugPanel/Reset", "Button"), "buttonReloadScene": c("DebugPanel/ReloadScene", "Button"),
    }
    root = stretch("DailyRewards", children=[canvas], components=[
        {"type": "ActiveSwitch"}, {"type": "DailyRewardsService"}, panel, {"type": "IntegrationDailyRewards"}])
    write_json(ASSETS / "prefabs/ui/daily_rewards.json", root)


# --- timed gift ---

def timed_gift():
    """A card on the left of the menu: a gift that opens every interval of the timed rewards,
    with the time left under it. The message of an opened gift covers the card."""
    pulse = {"type": "MRS_Manager", "enabled": False, "isOnEnable": True, "scaleProps": {
        "scaleNow": "yes", "scaleValue": [1.12, 1.12, 1], "scaleTime": 0.45, "loopType": "pingPong",
        "easeType": "linear", "ignoreTimeScale": True}}
    message = stretch("RewardPanel", active=False, components=[image(DEEP)], children=[
        label("Title", "GIFT!", (0.5, 1), (280, 70), (0, -55), font=52, colour=GOLD, bold=True),
        label("RewardText", "", (0.5, 0.5), (270, 150), (0, 20), font=42, bold=True),
        button("OkButton", "OK", (0.5, 0), (0, 65), [], GREEN, (200, 90), 46)])
    card = ui("TimedGift", (0, 0.5), (360, 430), (180, 330), components=[
        image([0.08, 0.13, 0.28, 0.94]), {"type": "ActiveSwitch"}, {"type": "TimedRewardsService"},
        {"type": "TimedGift", "giftButton": ref("GiftButton", "Button"),
         "textTimeLeft": ref("TimeLeft", "Text"), "readyBadge": ref("GiftButton/Ready"),
         "panelReward": ref("RewardPanel"), "textReward": ref("RewardPanel/RewardText", "Text"),
         "buttonCloseReward": ref("RewardPanel/OkButton", "Button"), "readyText": "OPEN!"},
        {"type": "IntegrationTimedRewards"}], children=[
        label("Title", "FREE GIFT", (0.5, 1), (290, 70), (0, -50), font=46, colour=GOLD, bold=True),
        # Its own look when it waits too: the countdown says it is not ready.
        ui("GiftButton", (0.5, 0.5), (190, 190), (0, 15), components=[
            image(WHITE, "textures/ui/menu/gift.png"),
            {"type": "Button", "interactable": False, "disabledColor": [1, 1, 1, 1]}, pulse], children=[
            ui("Ready", (1, 1), (64, 64), (-12, -12), active=False,
               components=[image(list(RED), "textures/ui/menu/pill.png")],
               children=[label("Mark", "!", (0.5, 0.5), (64, 64), font=46, bold=True)])]),
        label("TimeLeft", "00:00:00", (0.5, 0), (290, 80), (0, 60), font=46, bold=True),
        message])
    write_json(ASSETS / "prefabs/ui/timed_gift.json", card)


if __name__ == "__main__":
    no_video_animation()
    offer_panel()
    double_reward_offer()
    coin_store()
    daily_rewards()
    timed_gift()
    print("wrote the coin store, daily rewards, timed gift and offer prefabs under", ASSETS / "prefabs/ui")
