#!/usr/bin/env python3
"""Writes the large-pet scene ("VirtualReality") into assets/scenes/. Run from the repository root:
python3 scripts/content/largepet.py

A sunny meadow seen in landscape. The pet is not in the scene: DinoMove makes it from the large-pet
template of the chosen character ("CatVirtual" ...) under "CharacterParent", hidden, and
ShowLargePet shows it. The friendly dinosaur waits, inactive, on its path across the meadow; the
dinosaur button starts the chase, the reset button puts everything back, the home button and the
back key go to the main menu.

Where things stand (world units; the camera looks along +z):
- the pet's home, (-12.3, 10, -15) under "CharacterParent", is (-0.5, 3, 2.2): 3 above the meadow
  (the large pets' origins sit that high) and behind depth 0, where the head stars go; it runs
  away along +z to 75 units further on. pets.py sizes the large pets for this camera and home;
- the camera stands back and a little up, looking slightly down the meadow;
- the dinosaur moves along its path's x from 41 to -30; the path is far enough from the camera
  that the dinosaur starts and ends out of sight at either side.

The scene opens behind a purple curtain of paw prints that slides away to the left in a little
over a second (a TranslationTransitionScript with a camera of its own, see scenery.py).
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from pets import LARGE_CAMERA_AT, LARGE_PET_HOME  # noqa: E402 (the stage the large pets are sized for)
from common import mesh, obj, rgb, sprite, write_content  # noqa: E402 (the shared helpers)
from scenery import sliding_mask  # noqa: E402 (the opening transition)


PET_HOME_LOCAL = (-12.3, 10.0, -15.0)
PET_HOME_WORLD = LARGE_PET_HOME
CHARACTER_PARENT = [round(w - l, 3) for w, l in zip(PET_HOME_WORLD, PET_HOME_LOCAL)]
CAMERA_AT = list(LARGE_CAMERA_AT)
CAMERA_PITCH = 7
# The opening curtain: its camera sees 10 units of height, so the landscape view is 17.8 wide.
CURTAIN_HALF_HEIGHT = 5.0
CURTAIN_SECONDS = 1.2
# The dinosaur's path: its local x runs from 41 (start) to -30 (gone).
DINO_PATH_AT = [-6.2, 0, 14.0]
DINO_SCALE = 0.85


# ---- The dinosaur: bright, round and smiling, built from shapes. It faces -x, where it walks.

DINO_GREEN = "#7ed957"
DINO_DARK = "#4fb83a"
DINO_BELLY = "#fff3b0"
DINO_PLATES = "#ffb347"
DINO_CHEEK = "#ff9db4"


def dino_face():
    """The face on the side of the head that looks at the child (-z)."""
    parts = [mesh("Snout", "sphere", [0, -0.85, -1.3], [3.1, 2.1, 2.4], "#a4ec7c", shine=0.2)]
    for side, x in (("L", -0.9), ("R", 0.9)):
        parts += [
            mesh("Eye White " + side, "sphere", [x, 0.55, -1.75], [1.35, 1.55, 0.7], "#ffffff", shine=0.5),
            mesh("Pupil " + side, "sphere", [x * 0.95, 0.45, -2.05], [0.72, 0.88, 0.35], "#1d1626", shine=0.6),
            mesh("Shine " + side, "sphere", [x * 0.95 + 0.15, 0.72, -2.22], [0.3, 0.3, 0.12], "#ffffff", shine=0.0),
            mesh("Cheek " + side, "sphere", [x * 1.75, -0.55, -1.5], [0.9, 0.55, 0.3], DINO_CHEEK, shine=0.0),
            mesh("Nostril " + side, "sphere", [x * 0.4, -0.45, -2.5], [0.2, 0.14, 0.1], "#3f8a3a"),
        ]
    # A wide smile: two capsules meeting under the snout.
    parts += [mesh("Smile L", "capsule", [-0.45, -1.45, -2.4], [0.16, 0.42, 0.16], "#3a2020", rot=[0, 0, 65]),
              mesh("Smile R", "capsule", [0.45, -1.45, -2.4], [0.16, 0.42, 0.16], "#3a2020", rot=[0, 0, -65]),
              mesh("Tongue", "sphere", [0, -1.62, -2.35], [0.5, 0.25, 0.2], "#ff8fa3", shine=0.3)]
    return parts


def dino_leg(name, x, z):
    return obj(name, [x, 3.2, z], children=[
        mesh("Thigh", "capsule", [0, -1.2, 0], [1.9, 1.2, 1.9], DINO_GREEN),
        mesh("Foot", "sphere", [-0.35, -3.0, 0], [2.3, 0.9, 1.9], DINO_DARK),
        mesh("Toe", "sphere", [-1.35, -3.05, 0], [0.5, 0.4, 1.4], "#fff8e0", shine=0.3),
    ])


def dino():
    plates = []
    for i, (x, y, h) in enumerate([(-2.6, 7.7, 1.2), (-1.0, 8.2, 1.5), (0.8, 8.1, 1.6), (2.6, 7.5, 1.4),
                                   (4.3, 6.5, 1.1)]):
        lean = -math.degrees(math.atan2(x, 8.0)) * 0.6
        plates.append(mesh("Plate %d" % i, "cone", [x, y, 0], [1.5, h, 0.7], DINO_PLATES, rot=[0, 0, round(lean, 1)],
                           shine=0.3))
    spots = [mesh("Spot %d" % i, "sphere", [x, y, -2.3], [s, s * 0.8, 0.5], DINO_DARK)
             for i, (x, y, s) in enumerate([(1.8, 6.3, 1.1), (3.2, 5.0, 0.8), (0.3, 7.0, 0.7)])]
    tail = obj("Tail", [4.0, 5.0, 0], children=[
        mesh("Tail A", "sphere", [1.4, -0.2, 0], [4.0, 2.7, 2.7], DINO_GREEN),
        mesh("Tail B", "sphere", [3.8, -0.7, 0], [3.0, 1.8, 1.8], DINO_GREEN),
        mesh("Tail C", "sphere", [5.7, -1.0, 0], [1.9, 1.1, 1.1], DINO_GREEN),
        mesh("Tail Tip", "cone", [6.9, -1.0, 0], [0.8, 1.0, 0.6], DINO_PLATES, rot=[0, 0, -90]),
    ])
    head = obj("Head", [-6.3, 11.0, 0], rot=[0, 28, 0], children=[
        mesh("Head Mesh", "sphere", [0, 0, 0], [4.4, 3.9, 3.9], DINO_GREEN),
    ] + dino_face())
    arms = [mesh("Arm " + side, "capsule", [-4.2, 5.6, z], [0.8, 0.75, 0.8], DINO_GREEN, rot=[0, 0, 55])
            for side, z in (("L", -2.0), ("R", 2.0))]
    body = obj("Body", children=[
        mesh("Body Mesh", "sphere", [0, 5.2, 0], [8.6, 6.0, 5.0], DINO_GREEN),
        mesh("Belly", "sphere", [-1.0, 4.6, -1.6], [5.6, 4.4, 2.2], DINO_BELLY, shine=0.15),
        mesh("Neck", "capsule", [-4.3, 8.0, 0], [2.7, 2.3, 2.7], DINO_GREEN, rot=[0, 0, 38]),
        mesh("Neck Belly", "capsule", [-4.6, 7.6, -0.9], [1.6, 1.9, 1.2], DINO_BELLY, rot=[0, 0, 38], shine=0.15),
        head, tail] + plates + spots + arms)
    legs = [dino_leg("Leg FL", -2.6, -1.6), dino_leg("Leg BL", 2.3, -1.6),
            dino_leg("Leg FR", -2.6, 1.6), dino_leg("Leg BR", 2.3, 1.6)]
    return obj("Dino", [41, 0, 0], scale=[DINO_SCALE] * 3, active=False,
               components=[{"type": "ClipPlayer", "fields": {"clips": [dino_walk()], "defaultClip": "DinoWalk"}}],
               children=[body] + legs)


def dino_walk():
    """A happy stomp: legs swing in pairs, the body bobs, the head nods and the tail sways."""
    length = 0.9
    h = length / 2

    def key(path, prop, keys):
        return {"path": path, "property": prop, "interpolation": "smooth", "keys": keys}

    def swing(path, a):
        return key(path, "rotation", [[0, [0, 0, a]], [h, [0, 0, -a]], [length, [0, 0, a]]])

    return {"name": "DinoWalk", "length": length, "wrap": "loop", "tracks": [
        swing("Leg FL", 22), swing("Leg BR", 22), swing("Leg FR", -22), swing("Leg BL", -22),
        key("Body", "position", [[0, [0, 0, 0]], [h / 2, [0, 0.45, 0]], [h, [0, 0, 0]], [h * 1.5, [0, 0.45, 0]],
                                 [length, [0, 0, 0]]]),
        key("Body/Head", "rotation", [[0, [0, 28, 4]], [h, [0, 28, -6]], [length, [0, 28, 4]]]),
        key("Body/Tail", "rotation", [[0, [0, -12, 0]], [h, [0, 12, 0]], [length, [0, -12, 0]]]),
    ]}


# ---- The meadow.

def meadow():
    out = [
        obj("Sun", rot=[42, -30, 0], components=[{"type": "Light", "fields": {
            "type": "directional", "color": rgb("#fff6e8")[:3], "intensity": 0.85}}]),
        obj("Fill Light", [0, 6, -6], components=[{"type": "Light", "fields": {
            "type": "point", "color": rgb("#fff1d6")[:3], "intensity": 0.25, "range": 22}}]),
        mesh("Meadow", "plane", [0, 0, 60], [40, 1, 16], "#8be07a", shine=0.0),
        # The lane the pet runs along, into the distance.
        mesh("Lane", "plane", [PET_HOME_WORLD[0], 0.02, 42], [0.55, 1, 9.6], "#f3dc9a", shine=0.0),
        mesh("Hill Back", "sphere", [-40, -10, 125], [150, 40, 30], "#7fd36a", shine=0.0),
        mesh("Hill Right", "sphere", [70, -9, 115], [120, 36, 30], "#63c255", shine=0.0),
        sprite("Sun Disc", "sky-sun", [-38, 38, 150], [16, 16], -10),
        sprite("Cloud A", "sky-cloud", [30, 40, 150], [26, 13], -9),
        sprite("Cloud B", "sky-cloud", [-10, 46, 150], [20, 10], -9, color=[1, 1, 1, 0.9]),
        sprite("Cloud C", "sky-cloud", [62, 30, 150], [16, 8], -9, color=[1, 1, 1, 0.85]),
    ]
    # Trees along both sides of the meadow, smaller with distance.
    for i, (x, z) in enumerate([(-16, 19), (19, 21), (-22, 32), (24, 36), (-26, 55), (28, 60), (-34, 90),
                                (36, 95)]):
        size = 9 + z * 0.05
        out.append(sprite("Tree %d" % i, "deco-tree", [x, size / 2 - 0.4, z], [size, size], -5))
    for i, (x, z, s) in enumerate([(-5.5, -1.5, 1.1), (4.5, -2.0, 1.2), (-7.5, 4.0, 1.3), (7.0, 5.0, 1.2),
                                   (3.2, 9.0, 1.1), (-3.8, 11.0, 1.0)]):
        out.append(sprite("Flower %d" % i, "grass-flower", [x, s * 0.45, z], [s, s], 2))
    out.append(sprite("Butterfly", "deco-butterfly", [5.2, 5.6, 3.0], [0.9, 0.9], 4))
    return out


# ---- The chase and its sounds.

def sounds():
    clips = ["snoring", "fart", "yippee", "tickling", "loo", "jump", "flush", "gym", "slap", "punch", "dance",
             "headhit"]
    return obj("Sounds", components=[{"type": "InGameSoundManager", "fields": {c: c for c in clips}}])


def chase_sounds():
    # The scream does not loop: it dies away by itself, as a reset leaves it playing.
    return obj("Chase Sounds", components=[
        {"type": "AudioSource", "fields": {"name": "roar", "clip": "dino-roar", "volume": 0.9}},
        {"type": "AudioSource", "fields": {"name": "steps", "clip": "dino-steps", "loop": True, "volume": 0.8}},
        {"type": "AudioSource", "fields": {"name": "scream", "clip": "scream", "volume": 0.7}},
    ])


def show():
    return obj("Show", components=[
        {"type": "DinoMove", "fields": {
            "myDino": "DinoPath/Dino", "success": "PetSuccess", "characterParent": "CharacterParent",
            "dinoRoar": {"object": "Chase Sounds", "name": "roar"},
            "dinoWalk": {"object": "Chase Sounds", "name": "steps"},
            "turtleScream": {"object": "Chase Sounds", "name": "scream"}}},
        {"type": "ShowLargePet"},
    ])


# ---- The buttons, on a landscape root.

def corner_button(name, image, anchor, pos, size, target, method, disabled=None, extra=None):
    f = {"normalSprite": image, "hoverSprite": image, "pressedSprite": image, "disabledSprite": disabled or image,
         "onClick": [{"target": target, "method": method}]}
    return obj(name, pos, components=[
        {"type": "SpriteWidget", "fields": {"sprite": image, "size": [size, size], "depth": 2, "anchor": anchor}},
        {"type": "Button", "fields": f}] + (extra or []))


def ui_root():
    return obj("UI Root", components=[{"type": "UIRoot", "fields": {"virtualWidth": 1280, "virtualHeight": 720}},
                                      {"type": "LargePetHome"}], children=[
        corner_button("Home", "home-btn", [0, 1], [115, -115, 0], 170, "UI Root", "Home"),
        # Greyed while the dinosaur is out, when a press does nothing.
        corner_button("Dino", "dino-btn", [1, 0], [-140, 140, 0], 200, "Show", "Dino", disabled="dino-btn-off",
                      extra=[{"type": "DinoButton"}]),
        corner_button("Reset", "reset-btn", [1, 0], [-360, 115, 0], 150, "Show", "ResetAll"),
    ])


def scene():
    camera = obj("Main Camera", CAMERA_AT, rot=[CAMERA_PITCH, 0, 0], tag="MainCamera", components=[
        {"type": "Camera", "fields": {"fieldOfView": 60, "clearColor": rgb("#8fd3ff")}}])
    objects = [camera] + meadow() + [
        obj("CharacterParent", CHARACTER_PARENT),
        obj("DinoPath", DINO_PATH_AT, children=[dino()]),
        sounds(), chase_sounds(), show(), ui_root(),
        sliding_mask("curtain-paws", "LEFT", CURTAIN_SECONDS, 2 * CURTAIN_HALF_HEIGHT * 960 / 540, CURTAIN_HALF_HEIGHT),
    ]
    return {"orientation": "landscape-left", "ambient": [0.62, 0.64, 0.62], "objects": objects}


def main():
    write_content("scenes/VirtualReality.json", scene(), __file__)


if __name__ == "__main__":
    main()
