#!/usr/bin/env python3
"""Writes the fairy mini game into assets/: the scene "FairyGame", the nest template "Nest" and
the fairy's state machine "Fairy". Run from the repository root: python3 scripts/content/fairygame.py

The scene has the camera (with the sky and the exit zones that follow it), the ground, the play
field with the three default nests and the fairy, the sound holder, the manager, and "UI Root"
with the seven screens and the fade over everything. Each screen is built by a function of its
own (main_menu(), instructions(), best_score(), play_overlay(), pause_screen(), game_over()), so
decoration can be added screen by screen.

Sizes, in world units: nests are 5.5 apart; the fairy's jump (force 670 over one 0.02 s physics
step on a body of mass 1, gravity 9.81 x 1.3) rises 6.9 units, so it clears the next nest by 1.4
and is caught coming down. The camera is orthographic and sees 22.4 units of height (11.2
each side of its centre), so a jump from the middle nest of the view to the top one stays clear
of the top bar.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from common import obj, sprite, sprite_renderer, write_content  # noqa: E402
from scenery import CLOUD_WIDTH, RING_LAYER, band_x, cloud_band, shrinking_squares, star_ring, star_ring_view  # noqa: E402


# ---- World.
NEST_SPACING = 5.5
VIEW_HALF_HEIGHT = 11.2
VIEW_HALF_WIDTH = VIEW_HALF_HEIGHT * 540 / 960  # on the portrait screen
REST_HEIGHT = 0.5  # the fairy rests this far above a nest's origin
DEFAULT_NESTS_Y = [-5.5, 0.0, 5.5]
JUMP_FORCE = 670
FAIRY_RADIUS = 0.45

# Sorting orders of the world sprites: the fairy is at 1 in a nest (between the nest's back and
# its front rim) and at 3 while in the air (in front of every nest).
ORDER_SKY, ORDER_GROUND, ORDER_GLOW, ORDER_NEST_BACK, ORDER_WINGS, ORDER_FAIRY, ORDER_NEST_FRONT = -20, -15, -3, -1, 0, 1, 2

# ---- Screens (virtual pixels of the 720 x 1280 widget screen).
WHITE = [1, 1, 1, 1]
INK = [0.36, 0.16, 0.45, 1]  # the dark copy under each label, a soft purple
GOLD = [1, 0.9, 0.35, 1]
# On the cream cards: plum letters over a white copy, pink titles.
PLUM = [0.45, 0.18, 0.55, 1]
PINK = [0.72, 0.1, 0.38, 1]  # deep enough to read on the cream card (over 4.5:1)
DEPTH_OVERLAY, DEPTH_MENU, DEPTH_MODAL, DEPTH_FADE = 5, 10, 20, 100
GM = "GameManager"


# ---- Widgets.

def panel(name, depth, children, active=True):
    return obj(name, [0, 0, 0], components=[{"type": "Panel", "fields": {"size": [720, 1280], "depth": depth}}],
               children=children, active=active)


def picture(name, image, pos, size, depth=1, color=None, **extra):
    f = {"sprite": image, "size": size, "depth": depth}
    if color:
        f["color"] = color
    f.update(extra)
    return obj(name, pos, components=[{"type": "SpriteWidget", "fields": f}])


def label(name, text, pos, size, font, color, depth):
    return obj(name, pos, components=[{"type": "Label", "fields": {"text": text, "size": size, "fontSize": font, "color": color,
                                                       "depth": depth, "alignX": "center"}}])


def label_pair(name, twin, text, pos, size, font, color=WHITE, depth=4, under=INK):
    """A label and its bold twin laid over it: the first is the copy showing under the twin."""
    shadow = [pos[0] + 3, pos[1] - 4, 0]
    return [label(name, text, shadow, size, font, under, depth), label(twin, text, pos, size, font, color, depth + 1)]


def card_label_pair(name, twin, text, pos, size, font, color=PLUM):
    return label_pair(name, twin, text, pos, size, font, color, under=WHITE)


def button(name, image, pos, size, method, depth=3):
    """A big round picture button that calls a method of the manager; held down, it shows its
    darker "-down" picture."""
    return obj(name, pos, components=[
        {"type": "SpriteWidget", "fields": {"sprite": image, "size": [size, size], "depth": depth}},
        {"type": "Button", "fields": {"normalSprite": image, "hoverSprite": image, "pressedSprite": image + "-down",
                                      "disabledSprite": image, "onClick": [{"target": GM, "method": method}]}}])


def backdrop(color):
    """A tinted cover that keeps taps off what lies under a modal screen."""
    return obj("Backdrop", [0, 0, 0], components=[{"type": "SpriteWidget", "fields": {
        "sprite": "white", "size": [4000, 4000], "depth": 0, "color": color, "blocksInput": True}}])


def card(size, pos=None):
    return picture("Card", "panel-bg", pos or [0, 0, 0], size, depth=1)


def fairy_picture(pos, scale):
    """The fairy drawn on a screen, with her glow and wings."""
    s = scale

    def wing(name, x, angle):
        return obj(name, [x * s, 40 * s, 0], rot=[0, 0, angle], components=[
            {"type": "SpriteWidget", "fields": {"sprite": "fairy-wing", "size": [110 * s, 150 * s], "depth": 2}}])
    return obj("Fairy", pos, children=[
        picture("Glow", "fairy-glow", [0, 0, 0], [300 * s, 300 * s], depth=1),
        wing("Wing L", -70, 25),
        wing("Wing R", 70, -25),
        picture("Body", "fairy", [0, 0, 0], [160 * s, 200 * s], depth=3),
    ])


def title(text, y, font=92, color=WHITE):
    return label_pair("Title", "TitleBold", text, [0, y, 0], [700, font + 30], font, color, depth=4)


def card_title(text, y, font):
    return card_label_pair("Title", "TitleBold", text, [0, y, 0], [700, font + 30], font, PINK)


def main_menu():
    """The mini game's menu: play, how to play, the best score, and the way back to the room."""
    return panel("MainPanel", DEPTH_MENU, [
        *title("Fairy Jump", 420, 104),
        fairy_picture([0, 140, 0], 1.4),
        button("Play", "play-btn", [0, -170, 0], 250, "OnPlay"),
        button("Instructions", "help-btn", [-200, -420, 0], 150, "OnInstruction"),
        button("HighScore", "trophy-btn", [0, -420, 0], 150, "OnHighScore"),
        button("BackToRoom", "home-btn", [200, -420, 0], 150, "GoBackToGame"),
    ])


def instructions():
    return panel("InstructionPanel", DEPTH_MENU, [
        card([620, 660], [0, 60, 0]),
        *card_title("How to play", 300, 64),
        fairy_picture([0, 130, 0], 0.8),
        *card_label_pair("Instruction", "InstructionBold", "", [0, -50, 0], [600, 240], 52),
        button("Back", "back-btn", [0, -420, 0], 150, "OnBackToMain"),
    ], active=False)


def best_score():
    return panel("HighScorePanel", DEPTH_MENU, [
        card([620, 560], [0, 60, 0]),
        picture("Trophy", "trophy-btn", [0, 220, 0], [170, 170], depth=3),
        *card_label_pair("HighScore", "HighScoreBold", "High Score: 0", [0, -20, 0], [600, 200], 64),
        button("Back", "back-btn", [0, -420, 0], 150, "OnBackToMain"),
    ], active=False)


def play_overlay():
    """Over the play field during a game: the tap area, the timer and height, the pause button."""
    tap_area = obj("TapArea", [0, 0, 0], components=[
        {"type": "Widget", "fields": {"size": [4000, 4000], "depth": 0}},
        {"type": "TouchItem", "fields": {"onPress": {"target": "GamePlay/Fairy", "method": "OnTap"}}}])
    # Along the bottom edge: the ad banner takes the top of the screen, and the fairy flies
    # in the upper part of the view while the bottom strip has nothing in it but the nest below.
    hud = obj("Hud", [0, 16, 0], components=[{"type": "Widget", "fields": {"size": [720, 150], "anchor": [0.5, 0],
                                                                "pivot": [0.5, 0]}}], children=[
        picture("Bar", "rounded-rect", [-90, 75, 0], [500, 110], depth=1, color=[1, 1, 1, 0.45]),
        picture("Clock", "icon-clock", [-300, 75, 0], [76, 76], depth=2),
        *label_pair("Time", "Time2", "0", [-200, 75, 0], [150, 70], 54),
        picture("Height", "icon-height", [-80, 75, 0], [76, 76], depth=2),
        *label_pair("Distance", "Distance2", "0", [30, 75, 0], [160, 70], 54),
        button("Pause", "pause-btn", [265, 75, 0], 150, "OnPause"),  # a finger across on the phone
    ])
    return panel("GamePlayUI", DEPTH_OVERLAY, [tap_area, hud], active=False)


def pause_screen():
    return panel("GamePause", DEPTH_MODAL, [
        backdrop([0.2, 0.1, 0.35, 0.45]),
        card([600, 560], [0, 40, 0]),
        *card_title("Paused", 220, 84),
        button("Continue", "play-btn", [0, 20, 0], 200, "OnContinue"),
        # Where the game-over screen has them.
        button("Replay", "retry-btn", [-130, -250, 0], 160, "OnReplay"),
        button("Menu", "menu-btn", [130, -250, 0], 160, "OnMenu"),
    ], active=False)


def game_over():
    return panel("GameState", DEPTH_MODAL, [
        backdrop([0.2, 0.1, 0.35, 0.45]),
        card([620, 700], [0, 40, 0]),
        *card_title("Game Over", 300, 88),
        *card_label_pair("Score", "ScoreBold", "You Score :\n 0", [0, 130, 0], [560, 150], 60),
        picture("Coin", "coin", [-170, -50, 0], [110, 110], depth=3),
        *card_label_pair("Coins", "CoinsBold", "Coins Won : \n0", [40, -50, 0], [380, 150], 52, [0.55, 0.3, 0.0, 1]),
        button("Replay", "retry-btn", [-130, -250, 0], 160, "OnReplay"),
        button("Menu", "menu-btn", [130, -250, 0], 160, "OnMenu"),
        # A halo of stars turning over the score, drawn over the card by a camera of its own; in
        # the widget screen's units (the 1280 virtual pixels of height are the camera's view).
        star_ring("Star Ring", [0, 225, -500], 200, count=9, star_size=48, layer=RING_LAYER),
        star_ring_view(640, [0, 0, -800]),
    ], active=False)


def fade():
    """The screen fade, over every screen and the world; clear when the scene opens."""
    return panel("Fade", DEPTH_FADE, [picture("Image", "white", [0, 0, 0], [4000, 4000], depth=0,
                                              color=[1, 0.93, 0.98, 0])])


def ui_root():
    return obj("UI Root", components=[{"type": "UIRoot"}], children=[
        main_menu(), instructions(), best_score(), play_overlay(), pause_screen(), game_over(), fade()])


# ---- World objects.

def camera():
    """Orthographic, so the nests keep their size wherever they swing. The sky and the exit zones
    are its children: the sky fills the view at every height and a fairy that falls out of the
    view's bottom, wherever the camera is, ends the game."""
    exit_zone = lambda name, y, size: obj(name, [0, y, 10], tag="ExitPoint", components=[
        {"type": "BoxCollider2D", "fields": {"size": size, "isTrigger": True}}])
    return obj("Main Camera", [0, 0, -10], tag="MainCamera", components=[
        {"type": "Camera", "fields": {"orthographic": True, "orthographicSize": VIEW_HALF_HEIGHT,
                                      "clearColor": [0.53, 0.81, 1.0, 1]}},
        {"type": "MainCamera"}], children=[
        sprite("Sky", "fairy-sky", [0, 0, 40], [80, 2 * VIEW_HALF_HEIGHT + 2], ORDER_SKY),
        # Clouds drifting across the sky, in front of it and behind the hills (see scenery.py).
        cloud_band("Clouds High", [band_x(VIEW_HALF_WIDTH, 0.44, CLOUD_WIDTH), 7.0 - 8 * 0.44, 35], 0.44,
                   [("Cloud A", -5, 1.0, 0.9), ("Cloud A2", -25, 0.8, 0.85)], order=ORDER_SKY + 1,
                   path="Main Camera/Clouds High"),
        cloud_band("Clouds Low", [band_x(VIEW_HALF_WIDTH, 0.4, 0.75 * CLOUD_WIDTH), -1.0 - 8 * 0.4, 36], 0.4,
                   [("Cloud B", -15, 0.75, 0.8), ("Cloud B2", 5, 0.6, 0.75)], order=ORDER_SKY + 1,
                   path="Main Camera/Clouds Low"),
        exit_zone("ExitZone", -(VIEW_HALF_HEIGHT + 1.5), [80, 2]),
        exit_zone("ExitZoneDeep", -(VIEW_HALF_HEIGHT + 12), [120, 20]),
    ])


def nest_template():
    """A woven nest: its dark inside behind the fairy, its rim and bowl in front of her. The
    trigger is the bowl's top, where a falling fairy comes in."""
    return obj("Nest", components=[
        {"type": "Nest", "fields": {"isCameraPoint": False, "isNestGenerated": False, "isStaticNest": True,
                                    "direction": "X"}},
        {"type": "BoxCollider2D", "fields": {"size": [2.5, 0.6], "offset": [0, 0.2], "isTrigger": True}}],
        children=[
        sprite("Back", "nest-back", [0, 0.2, 0.02], [2.65, 1.0], ORDER_NEST_BACK),
        sprite("Front", "nest-front", [0, -0.36, -0.02], [3.0, 1.69], ORDER_NEST_FRONT),
    ])


# The default nests, lowest first: the fairy starts in the first; the second swings a little so
# the first jump always lands; the third swings wider; the third is a camera point, so the view
# moves up to the first new nest when the fairy gets there.
DEFAULT_NESTS = [
    {"name": "Nest 1", "isStaticNest": True},
    {"name": "Nest 2", "isStaticNest": False, "amountOfDisplacement": 1.2, "speed": 0.9},
    {"name": "Nest 3", "isStaticNest": False, "amountOfDisplacement": 2.6, "speed": 1.1, "isMovingRight": True,
     "isCameraPoint": True},
]


def default_nest(i, spec):
    fields = {k: v for k, v in spec.items() if k != "name"}
    return {"template": "Nest", "name": spec["name"], "position": [0, DEFAULT_NESTS_Y[i], 0],
            "fields": {"Nest": fields}}


def fairy():
    """The fairy: her picture on the root (its sorting order changes between the air and a
    nest), the glow behind her and two wings that the state machine flaps from the shoulders."""
    def wing(name, x, flip):
        return obj(name, [x, 0.25, 0.01], children=[
            sprite("Sprite", "fairy-wing", [-0.5 if not flip else 0.5, 0.16, 0], [0.94, 1.25], ORDER_WINGS,
                   color=[1, 1, 1, 0.92], flip_x=flip)])
    return obj("Fairy", [0, DEFAULT_NESTS_Y[0] + REST_HEIGHT, 0], components=[
        sprite_renderer("fairy", [1.7, 2.125], ORDER_FAIRY),
        {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic", "mass": 1, "gravityScale": 1.3,
                                           "freezeRotation": True}},
        {"type": "CircleCollider2D", "fields": {"radius": FAIRY_RADIUS}},
        {"type": "StateMachine", "fields": {"machine": "Fairy"}},
        {"type": "Bird", "fields": {"isBirdMoving": False, "force": JUMP_FORCE}}], children=[
        sprite("Glow", "fairy-glow", [0, 0.15, 0.03], [3.4, 3.4], ORDER_GLOW),
        wing("Wing L", -0.1, False),
        wing("Wing R", 0.1, True),
    ])


def fairy_machine():
    """Idle: a gentle flutter and a breathing glow. BirdFlying: fast beats while she rises.
    Crash: the wings fold down. IsEnd (set when a game starts) brings a crashed fairy back."""
    def flap(length, left, right, glow=(1.0, 1.0)):
        keys = lambda angles: [[0, [0, 0, angles[0]]], [length / 2, [0, 0, angles[1]]], [length, [0, 0, angles[0]]]]
        return {"name": "Flap", "length": length, "wrap": "loop", "tracks": [
            {"path": "Wing L", "property": "rotation", "interpolation": "smooth", "keys": keys(left)},
            {"path": "Wing R", "property": "rotation", "interpolation": "smooth", "keys": keys(right)},
            {"path": "Glow", "property": "scale", "interpolation": "smooth",
             "keys": [[0, [glow[0]] * 2 + [1]], [length / 2, [glow[1]] * 2 + [1]], [length, [glow[0]] * 2 + [1]]]}]}
    fly = lambda to: {"to": to, "when": [{"param": "IsFly", "is": True}]}
    return {
        "parameters": {"IsFly": False, "IsCrash": False, "IsEnd": False},
        "layers": [{"name": "Base", "default": "Idle", "states": [
            {"name": "Idle", "motion": flap(1.2, (0, -18), (0, 18), (0.92, 1.06)), "transitions": [fly("BirdFlying")]},
            {"name": "BirdFlying", "motion": flap(0.24, (10, -40), (-10, 40), (1.05, 1.15)),
             "transitions": [{"to": "Idle", "when": [{"param": "IsFly", "is": False}]}]},
            {"name": "Crash", "motion": {"name": "Fold", "length": 0.4, "wrap": "once", "tracks": [
                {"path": "Wing L", "property": "rotation", "keys": [[0, [0, 0, 0]], [0.4, [0, 0, 50]]]},
                {"path": "Wing R", "property": "rotation", "keys": [[0, [0, 0, 0]], [0.4, [0, 0, -50]]]},
                {"path": "Glow", "property": "scale", "keys": [[0, [1, 1, 1]], [0.4, [0.5, 0.5, 1]]]}]},
             "transitions": [{"to": "Idle", "when": [{"param": "IsCrash", "is": False}, {"param": "IsEnd", "is": True}]}]},
        ], "anyState": [{"to": "Crash", "when": [{"param": "IsCrash", "is": True}]}]}],
    }


def sound_holder():
    def source(name, clip, loop=False, volume=1.0):
        f = {"name": name, "clip": clip, "volume": volume}
        if loop:
            f["loop"] = True
        return {"type": "AudioSource", "fields": f}
    ref = lambda name: {"object": "SoundManager", "name": name}
    return obj("SoundManager", components=[
        source("music", "fairy-music", loop=True, volume=0.5), source("fly", "flight"), source("win", "win"),
        {"type": "SoundManager", "fields": {"bgMusic": ref("music"), "birdFly": ref("fly"), "winState": ref("win")}}])


def manager():
    ui = "UI Root/"
    hud = ui + "GamePlayUI/Hud/"
    nests = ["GamePlay/" + n["name"] for n in DEFAULT_NESTS]
    return obj(GM, components=[{"type": "GameManager", "fields": {
        "bird": "GamePlay/Fairy", "mainPanel": ui + "MainPanel", "gamePlayPanel": "GamePlay",
        "gamePlayUI": ui + "GamePlayUI", "gamePause": ui + "GamePause", "gameState": ui + "GameState",
        "instructionPanel": ui + "InstructionPanel", "highScorePanel": ui + "HighScorePanel",
        "timeLable": hud + "Time", "timeLable2": hud + "Time2",
        "distanceLable": hud + "Distance", "distanceLable2": hud + "Distance2",
        "scoreLable": ui + "GameState/Score", "coinsLabel": ui + "GameState/Coins",
        "scoreLabelBold": ui + "GameState/ScoreBold", "coinsLabelBold": ui + "GameState/CoinsBold",
        "hScoreLable": ui + "HighScorePanel/HighScore", "hScoreLabelBold": ui + "HighScorePanel/HighScoreBold",
        "instructionLabel": ui + "InstructionPanel/Instruction",
        "instructionLabelBold": ui + "InstructionPanel/InstructionBold",
        "FadeInFadeOutImage": ui + "Fade/Image",
        "defaultList": nests, "generatedNest": nests, "nest": "Nest",
        "isPrevNestStatic": False, "isGameRunning": False}}])


def scene():
    # Full ambient light: the game is drawn in sprites, and the opening squares, its only lit
    # surfaces, keep their bright colours.
    return {"orientation": "portrait", "ambient": [1, 1, 1], "objects": [
        camera(),
        sprite("Ground", "fairy-hills", [0, -VIEW_HALF_HEIGHT + 1.6, 5], [16, 5], ORDER_GROUND),
        # The play field sits at the origin unturned and unscaled: nests' local and world places agree.
        obj("GamePlay", [0, 0, 0], active=False,
            children=[default_nest(i, n) for i, n in enumerate(DEFAULT_NESTS)] + [fairy()]),
        sound_holder(),
        manager(),
        ui_root(),
        # The game opens behind a grid of starry squares that shrink away (see scenery.py).
        shrinking_squares("transition-square", 1.5, half_height=VIEW_HALF_HEIGHT),
    ]}


def write(path, data):
    write_content(path, data, __file__)


def main():
    write("scenes/FairyGame.json", scene())
    write("templates/Nest.json", nest_template())
    write("machines/Fairy.json", fairy_machine())


if __name__ == "__main__":
    main()
