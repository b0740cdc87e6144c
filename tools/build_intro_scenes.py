#!/usr/bin/env python3
"""Writes the game's first two scenes and puts them first in the scene registry:
"MyConsent", the privacy and terms dialog of a first launch, and "MySplashScreen", the title
picture that blinks while the save loads and the menu music starts.

The pictures come from make_intro_pictures.py.
    python3 tools/build_intro_scenes.py
"""
import json

from asset_files import write_json
from make_runner import ASSETS
from ui_builder import WHITE, call, image, ref, stretch, text, ui

# The policies ship with the game (it has no network) and are read in a panel over the dialog.
PRIVACY_LINK = "legal/privacy_policy.txt"
TERMS_LINK = "legal/terms.txt"

NAVY = [0.07, 0.13, 0.30, 1]
INK = [0.22, 0.27, 0.38, 1]
SEA_BLUE = [0.10, 0.45, 0.80, 1]
GOLD = [1.0, 0.80, 0.22, 1]
PICTURES = "textures/intro/"
POLICY_WINDOW = "Canvas/Consent/PolicyPanel/Sheet/Window"


def title(anchor, position, size=130):
    """The game's name with a soft drop shadow behind it."""
    return ui("Title", anchor, (1060, 200), position, children=[
        ui("Shadow", (0.5, 0.5), (1060, 200), (6, -8),
           components=[text("TIDE SPRINT", size, [0.02, 0.05, 0.15, 0.45], bold=True)]),
        ui("Name", (0.5, 0.5), (1060, 200), components=[text("TIDE SPRINT", size, WHITE, bold=True)]),
    ])


def pill_button(name, label, position, on_click, colour, label_colour=WHITE, wide=True):
    size = (720, 132) if wide else (380, 100)
    return ui(name, (0.5, 0.5), size, position, children=[
        ui("Label", (0.5, 0.5), size, components=[text(label, 54 if wide else 36, label_colour, bold=True)])],
        components=[image(colour, PICTURES + ("pill_wide.png" if wide else "pill_small.png")),
                    {"type": "Button", "onClick": list(on_click)}])


def policy_panel(on_close):
    """The sheet a policy is read on, below the game's name: a heading, the text scrolling in a window,
    and CLOSE."""
    window = ui("Window", (0.5, 1), (820, 1090), (0, -745), children=[
        # Anchored at the window's top; the scroll window sets its height from the text.
        ui("Content", (0, 1), (0, 200), anchor_max=(1, 1), pivot=(0.5, 1), components=[
            {**text("", 36, INK, align="Left"), "verticalAlignment": "Top"}]),
    ], components=[image([1, 1, 1, 0.01]), {"type": "ScrollRect", "content": ref(POLICY_WINDOW + "/Content", "RectTransform")}])
    sheet = ui("Sheet", (0.5, 0.5), (920, 1500), (0, -150), components=[image(WHITE, PICTURES + "card.png")], children=[
        ui("Heading", (0.5, 1), (820, 110), (0, -110), components=[text("", 60, NAVY, bold=True)]),
        ui("Rule", (0.5, 1), (820, 4), (0, -190), components=[image([0.80, 0.86, 0.94, 1])]),
        window,
        ui("Rule", (0.5, 1), (820, 4), (0, -1305), components=[image([0.80, 0.86, 0.94, 1])]),
        pill_button("CloseButton", "CLOSE", (0, -640), on_close, SEA_BLUE),
    ])
    return stretch("PolicyPanel", [sheet], [image([0.02, 0.06, 0.16, 0.7])], active=False)


def consent_scene():
    target = "Canvas/Consent"
    choose = lambda op: [call(op, target, "Zorv_ConsentScript")]
    card = ui("Card", (0.5, 0.5), (920, 1200), (0, -40), components=[image(WHITE, PICTURES + "card.png")], children=[
        ui("Shield", (0.5, 1), (190, 190), (0, -150), components=[image(WHITE, PICTURES + "shield.png")]),
        ui("Heading", (0.5, 1), (820, 110), (0, -320), components=[text("Before you dive in", 68, NAVY, bold=True)]),
        ui("Body", (0.5, 1), (780, 330), (0, -560), components=[text(
            "Tide Sprint is free to play thanks to ads. We and our ad partners use some data as our "
            "Privacy Policy and Terms of Service describe.\n\nTap ACCEPT to agree and start racing.",
            40, INK)]),
        pill_button("PrivacyButton", "PRIVACY POLICY", (-200, -190), choose("openPrivacyPolicy"),
                    [0.88, 0.94, 1.0, 1], SEA_BLUE, wide=False),
        pill_button("TermsButton", "TERMS", (200, -190), choose("openTermPolicy"),
                    [0.88, 0.94, 1.0, 1], SEA_BLUE, wide=False),
        pill_button("AcceptButton", "ACCEPT", (0, -360), choose("Yes"), [0.18, 0.74, 0.42, 1]),
        ui("NoThanksButton", (0.5, 0.5), (420, 100), (0, -500), children=[
            ui("Label", (0.5, 0.5), (420, 100), components=[text("NO THANKS", 40, [0.45, 0.5, 0.6, 1], bold=True)])],
           components=[image([1, 1, 1, 0.01]), {"type": "Button", "onClick": choose("No")}]),
    ])
    # The dialog is the consent object's first child: hidden here, shown at start on a first launch.
    dialog = stretch("Dialog", [card], [image([0.02, 0.06, 0.16, 0.45])], active=False)
    panel = "Canvas/Consent/PolicyPanel/Sheet/"
    consent = stretch("Consent", components=[{
        "type": "Zorv_ConsentScript", "PrivacyPolicyLink": PRIVACY_LINK, "TermConditionsLink": TERMS_LINK,
        "SplashScreen": "MySplashScreen", "policyPanel": ref("Canvas/Consent/PolicyPanel"),
        "policyTitle": ref(panel + "Heading", "Text"), "policyText": ref(POLICY_WINDOW + "/Content", "Text"),
        "policyScroll": ref(POLICY_WINDOW, "ScrollRect")}], children=[dialog, policy_panel(choose("closePolicy"))])
    write_json(ASSETS / "scenes/consent.json", {"objects": [
        # The analytics dependency check runs as the app starts.
        {"name": "Services", "components": [{"type": "PyrelAnalytics"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            stretch("Backdrop", components=[image(WHITE, PICTURES + "consent_backdrop.png")]),
            consent,
            title((0.5, 1), (0, -220), 120),  # over the dialog's dimming; taps go through it
        ]},
    ]})


def splash_scene():
    canvas = {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        # What shows while the picture fades out.
        stretch("Backing", components=[image([0.04, 0.06, 0.18, 1])]),
        stretch("SplashImage", components=[image(WHITE, PICTURES + "splash.png")]),
        title((0.5, 0.80), (0, 0)),
        ui("Tagline", (0.5, 0.80), (900, 90), (0, -125),
           components=[text("RACE THE TIDE", 54, [1.0, 0.88, 0.70, 1], bold=True)]),
        ui("LoadingLabel", (0.5, 0), (600, 70), (0, 290), components=[text("LOADING", 40, WHITE, bold=True)]),
        ui("LoadingBar", (0.5, 0), (720, 40), (0, 220), components=[image([0.02, 0.06, 0.16, 0.55],
                                                                         PICTURES + "bar.png")], children=[
            stretch("Fill", components=[image(GOLD, PICTURES + "bar.png", imageType="Filled", fillMethod="Horizontal",
                                     fillAmount=0)])]),
    ]}
    splash = {"type": "Zorv_SplashScreen", "splashProps": {
        "splashImage": {"ref": "Canvas/SplashImage", "component": "Image"},
        "fillBar": {"ref": "Canvas/LoadingBar/Fill", "component": "Image"},
        "canBlink": True, "blinkType": "onlyOnce", "waitTime": 2.5,
        # One step a frame at 60 Hz: the one blink ends just as the next scene loads.
        "blinkSpeed": 6.4,
        "nextScene": "MyMainMenu",
        "playBgMusic": True, "bgMusic": {"ref": "Music", "component": "AudioSource"},
        "sameBGMInNextScene": True}}
    write_json(ASSETS / "scenes/splash.json", {"objects": [
        canvas,
        {"name": "Music", "components": [{"type": "AudioSource", "clip": "sounds/music_menu.ogg", "loop": True,
                                          "volume": 0.6}]},
        {"name": "SplashScreen", "components": [splash]},
    ]})


def register():
    """The app opens on the first registered scene, so the consent dialog leads."""
    path = ASSETS / "scenes/scenes.json"
    scenes = json.loads(path.read_text())["scenes"]
    first = {"MyConsent": "scenes/consent.json", "MySplashScreen": "scenes/splash.json"}
    write_json(path, {"scenes": {**first, **{k: v for k, v in scenes.items() if k not in first}}})


if __name__ == "__main__":
    consent_scene()
    splash_scene()
    register()
    print("wrote scenes/consent.json and scenes/splash.json; MyConsent opens the game")
