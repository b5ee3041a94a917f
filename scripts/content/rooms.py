#!/usr/bin/env python3
"""Writes the five room scenes ("MainRoom", "BathRoom", "BedRoom", "PlayGround", "Gym") into
assets/scenes/. Run from the repository root: python3 scripts/content/rooms.py

Every room has the same parts: a camera, lights, its furniture, the animation controller with its
sound source, the talk-back's "Cube", and "UI Root" with the room UI, the main button panel
("MainScenePanel"), the earned-coins badge and the popup and loading panels. The pet is not in the
scene: the room UI makes it before the first frame. Each room is framed so that the places where
the pet stands (and lies, sits or jumps) are in view between the top and bottom button bars.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from common import mesh, obj, rgb, sprite, write_content  # noqa: E402,F401 (largepet.py takes them from here too)



def box_collider(size, center=None):
    f = {"size": size}
    if center:
        f["center"] = center
    return {"type": "BoxCollider", "fields": f}


def camera(pos, clear, music=None):
    comps = [{"type": "Camera", "fields": {"fieldOfView": 60, "clearColor": rgb(clear)}}]
    if music:
        comps.append({"type": "AudioSource", "fields": {"clip": music, "loop": True, "volume": 0.6}})
    # The talk-back's detector hears the room through a source of its own, named so that it is
    # never the music's.
    comps.append({"type": "AudioSource", "fields": {"name": "listening"}})
    comps.append({"type": "SoundAvailabilityDetection",
                  "fields": {"audioSource": {"object": "Main Camera", "name": "listening"}}})
    return obj("Main Camera", pos, tag="MainCamera", components=comps)


def sun(rot, intensity=0.85, color="#fff6e8"):
    return obj("Sun", rot=rot, components=[{"type": "Light", "fields": {
        "type": "directional", "color": rgb(color)[:3], "intensity": intensity}}])


def fill_light(pos, color, intensity, rng):
    return {"type": "Light", "fields": {"type": "point", "color": rgb(color)[:3], "intensity": intensity, "range": rng}}


# ---- Widgets.

def widget(name, pos, components, children=None, active=True):
    return obj(name, pos, components=components, children=children, active=active)


def sprite_widget(image, size, depth=0, color=None, **kw):
    f = {"sprite": image, "size": size, "depth": depth}
    if color:
        f["color"] = color
    f.update(kw)
    return {"type": "SpriteWidget", "fields": f}


# Every button's size in virtual pixels: its disc (7/8 of the picture) is 96 pixels across on the
# 540x960 window, big enough for a child's finger.
BIG = 147


def button(name, image, pos, size=120, pressed=None, on_click=None, active=True, depth=2, children=None):
    f = {"normalSprite": image, "hoverSprite": image, "pressedSprite": pressed or image, "disabledSprite": image}
    if on_click:
        f["onClick"] = on_click
    return widget(name, pos, [sprite_widget(image, [size, size], depth), {"type": "Button", "fields": f}],
                  children=children, active=active)


def label(text, size, font, color, depth=3, **kw):
    f = {"text": text, "size": size, "fontSize": font, "color": color, "depth": depth}
    f.update(kw)
    return {"type": "Label", "fields": f}


ROOMS = ["MainRoom", "BathRoom", "BedRoom", "PlayGround", "Gym"]
ROOM_BUTTON = {"MainRoom": "mainroom-btn", "BathRoom": "bathroom-btn", "BedRoom": "bedroom-btn",
               "PlayGround": "playground-btn", "Gym": "gym-btn"}
ROOM_BUTTON_NAME = {"MainRoom": "MainRoomButton", "BathRoom": "BathRoomButton", "BedRoom": "BedRoomButton",
                    "PlayGround": "PlayGroundButton", "Gym": "GymButton"}
# What each room button asks of the room UI ("UI Root"'s RoomUIManager).
ROOM_METHOD = {"MainRoom": "MainRoom", "BathRoom": "BathRoom", "BedRoom": "BedRoom", "PlayGround": "PlayRoom",
               "Gym": "Gym"}
PANEL = "UI Root/MainScenePanel"


def ui_call(method):
    """A click binding to a method of the room UI."""
    return [{"target": "UI Root", "method": method}]


def pet_call(method):
    """A click binding to an activity of the room's animation controller."""
    return [{"target": "AnimationController", "method": method}]


def main_panel(room):
    """The room's button panel: a top bar, the room buttons at the bottom, activity buttons at the sides."""
    top = widget("Top", [0, -14, 0], [{"type": "Widget", "fields": {"size": [720, 150], "anchor": [0.5, 1],
                                                                     "pivot": [0.5, 1]}}], children=[
        button("Back", "home-btn", [-280, -80, 0], BIG, on_click=ui_call("Back")),
        button("Sound", "volume-btn", [-128, -80, 0], BIG, pressed="mute-btn", on_click=ui_call("Sound")),
        button("Coins", "coins-btn", [276, -80, 0], BIG, on_click=ui_call("GetCoins")),
        # The coins won in the mini game fly from the middle of the screen to the coins button.
        widget("EarnedCoins", [0, -560, 0], [
            sprite_widget("coin", [130, 130], 20),
            {"type": "TweenPosition", "fields": {"from": [0, -560, 0], "to": [276, -80, 0], "duration": 1.3,
                                                  "delay": 0.6, "easing": "easeInOut"}}],
               children=[widget("Amount", [0, -92, 0], [label("0", [220, 70], 58, [1, 0.93, 0.35, 1], depth=21,
                                                              alignX="center")])], active=False),
    ])
    rooms = []
    xs = [-288, -144, 0, 144, 288]
    for x, r in zip(xs, ROOMS):
        children = None
        if r in ("PlayGround", "Gym"):
            children = [widget("PlaygroundLock" if r == "PlayGround" else "GymLock", [40, 40, 0],
                               [sprite_widget("lock", [62, 62], 4)])]
        rooms.append(button(ROOM_BUTTON_NAME[r], ROOM_BUTTON[r], [x, 88, 0], BIG, pressed=ROOM_BUTTON[r].replace(
            "-btn", "-red-btn"), on_click=ui_call(ROOM_METHOD[r]), children=children))
    bar = widget("Rooms", [0, 10, 0], [{"type": "Widget", "fields": {"size": [720, 180], "anchor": [0.5, 0],
                                                                      "pivot": [0.5, 0]}}],
                 children=[widget("Shelf", [0, 88, 0], [sprite_widget("rounded-rect", [706, 156], 1,
                                                                      color=[1, 1, 1, 0.55])])] + rooms)
    left = widget("Left", [76, 0, 0], [{"type": "Widget", "fields": {"size": [150, 720], "anchor": [0, 0.5],
                                                                      "pivot": [0.5, 0.5]}}], children=[
        # The paw: the controller takes the pet out of the room and opens the character carousel.
        button("CharacterSelection", "character-btn", [0, 240, 0], BIG,
               on_click=[{"target": "AnimationController", "method": "CharacterSelection"}]),
        button("MiniGame", "minigame-btn", [0, 88, 0], BIG, on_click=ui_call("MiniGames")),
    ])
    side = [button("Fart", "fart-btn", [0, 240, 0], BIG, active=False, on_click=pet_call("Fart")),
            button("Dance", "dance-btn", [0, 88, 0], BIG, active=False, on_click=pet_call("Dance")),
            button("Light", "light-on", [0, -64, 0], BIG, pressed="light-off", active=False,
                   on_click=ui_call("LightOnOff"))]
    if room == "BathRoom":
        side.append(button("Brush", "brush-btn", [0, -216, 0], BIG, active=False, on_click=pet_call("Brush")))
    if room == "Gym":
        side.append(button("Walk", "walk-btn", [0, -64, 0], BIG, on_click=pet_call("Walk")))
        side.append(button("Run", "run-btn", [0, -216, 0], BIG, active=False, on_click=pet_call("Run")))
    if room == "PlayGround":
        side.append(button("Jump", "jump-btn", [0, -64, 0], BIG, active=False, on_click=pet_call("Trampoline")))
    right = widget("Right", [-76, 0, 0], [{"type": "Widget", "fields": {"size": [150, 720], "anchor": [1, 0.5],
                                                                         "pivot": [0.5, 0.5]}}], children=side)
    extra = []
    if room == "Gym":
        # The treadmill's speed gauge, under the top bar, from walking (left) to running (right); shown
        # only while the treadmill is in the room.
        extra.append(widget("SpeedGauge", [0, -190, 0], [
            {"type": "Widget", "fields": {"size": [340, 70], "anchor": [0.5, 1], "pivot": [0.5, 0.5]}}], children=[
            widget("Back", [0, 0, 0], [sprite_widget("bar-bg", [340, 62], 2)]),
            widget("Fill", [0, 0, 0], [sprite_widget("speed-gauge", [330, 54], 3, fillMethod="horizontal",
                                                     fillAmount=0)]),
            widget("Slow", [-208, 0, 0], [sprite_widget("gauge-walk", [70, 70], 3)]),
            widget("Fast", [208, 0, 0], [sprite_widget("gauge-run", [70, 70], 3)]),
        ], active=False))
    # Stretched over the UI root, so the top bar moves down below a banner.
    return widget("MainScenePanel", [0, 0, 0], [{"type": "Panel", "fields": {"size": [720, 1280], "depth": 5,
                                                                           "stretch": True}}],
                  children=[top, bar, left, right] + extra)


CAROUSEL = "UI Root/CharacterCarousel"
CAROUSEL_PETS = [("Cat", "pet-cat"), ("Dog", "pet-dog"), ("Owl", "pet-owl"), ("Turtle", "pet-turtle")]
BROWN = [0.36, 0.22, 0.12, 1]


def character_carousel():
    """The character carousel: one page a pet (cat, dog, owl, turtle) on a strip that the arrows
    page through, the coin balance, and the play button or, on a pet still for sale, the buy button
    with its price. Hidden until the paw button opens it; the play and close buttons close it."""
    pages = CAROUSEL + "/Strip/Pages"

    def call(method):
        return [{"target": pages, "method": method}]

    page_list = [obj(name + "Page", children=[
        widget("Picture", [0, 40, 0], [sprite_widget(image, [420, 420], 1)]),
        widget("Name", [0, -215, 0], [label(name, [420, 80], 64, BROWN, depth=2, alignX="center")]),
    ]) for name, image in CAROUSEL_PETS]
    strip = widget("Strip", [0, 20, 0], [{"type": "ScrollView", "fields": {"size": [720, 620], "depth": 30}}],
                   children=[obj("Pages", components=[
                       {"type": "Grid", "fields": {"cellWidth": 720}},
                       {"type": "ScrollButtonAction", "fields": {
                           "springStrength": 8, "moveToElement": 0, "owlCost": 100, "turtleCost": 150,
                           "rightButton": CAROUSEL + "/Right", "leftButton": CAROUSEL + "/Left",
                           "playBtn": CAROUSEL + "/Play", "buyBtn": CAROUSEL + "/Buy",
                           "myCoinsLabel": CAROUSEL + "/Balance/Amount"}}], children=page_list)])
    children = [
        widget("Backdrop", [0, 0, 0], [sprite_widget("white", [4000, 4000], 0, color=[0.12, 0.1, 0.3, 0.6],
                                                     blocksInput=True)]),
        widget("Card", [0, 0, 0], [sprite_widget("panel-bg", [660, 1080], 1)]),
        widget("Title", [-40, 462, 0], [label("Choose your pet", [470, 90], 58, [0.7, 0.24, 0.0, 1],
                                              alignX="center")]),
        button("Close", "close-btn", [262, 470, 0], 110, on_click=call("Close"), depth=3),
        obj("Balance", [0, 360, 0], children=[
            widget("Coin", [-70, 0, 0], [sprite_widget("coin", [84, 84], 3)]),
            widget("Amount", [90, 0, 0], [label("0", [220, 80], 62, [0.5, 0.32, 0.0, 1], depth=3,
                                                 alignX="left")]),
        ]),
        strip,
        button("Left", "arrow-left-btn", [-262, 60, 0], 120, on_click=call("PreviousPage"), depth=3),
        button("Right", "arrow-right-btn", [262, 60, 0], 120, on_click=call("NextPage"), depth=3),
        button("Play", "play-btn", [0, -380, 0], 190, on_click=call("Play"), depth=3),
        widget("Buy", [0, -380, 0], [sprite_widget("buy-btn", [320, 128], 3),
                                     {"type": "Button", "fields": {"normalSprite": "buy-btn", "onClick": call("Purchase")}}],
               children=[widget("Coin", [-88, 4, 0], [sprite_widget("coin", [80, 80], 4)]),
                         widget("Price", [36, 2, 0], [label("0", [170, 80], 60, BROWN, depth=4, alignX="center")])],
               active=False),
    ]
    return widget("CharacterCarousel", [0, 0, 0], [{"type": "Panel", "fields": {"size": [720, 1280], "depth": 30}}],
                  children=children, active=False)


def ui_root(room, extra_fields):
    panel = main_panel(room)
    children = [panel]
    if room == "BathRoom":
        # Hides the pet's trip to the toilet and back: a soft bubble grows from the middle of the
        # screen until it covers the room (2000 across is past the corners of any screen shape).
        children.append(widget("Fade", [0, 0, 0], [
            {"type": "Panel", "fields": {"size": [720, 1280], "depth": 40}},
            sprite_widget("circle", [2000, 2000], 0, color=[0.75, 0.92, 1.0, 1.0]),
            {"type": "TweenScale", "fields": {"from": [0.05, 0.05, 1], "to": [1, 1, 1], "duration": 0.45,
                                               "easing": "easeOut"}}], active=False))
    children.append(character_carousel())
    children.append({"template": "PopupPanel", "name": "PopupPanel", "active": False})
    children.append({"template": "LoaderPanel", "name": "LoaderPanel", "active": False})
    p = PANEL
    fields = {
        "mainRoomSrpite": p + "/Rooms/MainRoomButton", "gymSprite": p + "/Rooms/GymButton",
        "looSprite": p + "/Rooms/BathRoomButton", "bedRoomSprite": p + "/Rooms/BedRoomButton",
        "playGroundSprite": p + "/Rooms/PlayGroundButton", "soundSprite": p + "/Top/Sound",
        "lightSprite": p + "/Right/Light", "freeCoins": p + "/Top/Coins",
        "playgroundLock": p + "/Rooms/PlayGroundButton/PlaygroundLock", "gymLock": p + "/Rooms/GymButton/GymLock",
        "popUpPanel": "UI Root/PopupPanel", "loaderPanel": "UI Root/LoaderPanel",
        "gymCost": 200, "playgroundCost": 150,
        "coinsGeneratedViaMiniGames": p + "/Top/EarnedCoins",
    }
    fields.update(extra_fields)
    return obj("UI Root", components=[{"type": "UIRoot"}, {"type": "RoomUIManager", "fields": fields},
                                      {"type": "AudioSource", "fields": {"volume": 0.8}}], children=children)


def controller(room, extra_fields):
    p = PANEL
    fields = {"fartButton": p + "/Right/Fart", "danceButton": p + "/Right/Dance",
              "characterSelectionButton": p + "/Left/CharacterSelection",
              "audioPlayingSource": "AnimationController/HighVoice"}
    if room == "BathRoom":
        fields.update({"brushButton": p + "/Right/Brush", "fadeInOutSprite": "UI Root/Fade"})
    if room == "Gym":
        fields.update({"runButton": p + "/Right/Run", "runFillSprite": p + "/SpeedGauge/Fill",
                       "speedGauge": p + "/SpeedGauge"})
    if room == "PlayGround":
        fields.update({"jumpButton": p + "/Right/Jump"})
    fields.update(extra_fields)
    # The controller tunes "HighVoice" up to pitch 1.4 and nothing else plays or changes it; the
    # talk-back keeps its own source on "Cube", at the child's own pitch.
    high_voice = obj("HighVoice", components=[{"type": "AudioSource", "fields": {"volume": 1}}])
    return obj("AnimationController", components=[
        {"type": "AudioSource", "fields": {"volume": 1}}, {"type": "AnimationHandler", "fields": fields}],
        children=[high_voice])


def pet_shadow(pos, size):
    """A soft shadow lying on the floor under the pet (`size` across and deep, in units); it follows
    the pet and fades as it rises."""
    return obj("PetShadow", pos, scale=[size[0] / 10.0, 1, size[1] / 10.0], components=[
        {"type": "MeshRenderer", "fields": {"mesh": "plane", "shader": "Unlit/Transparent", "texture": "fx-dot",
                                            "color": [0.04, 0.05, 0.02, 0.55], "sortingOrder": 1}},
        {"type": "PetShadow"}])


def sound_holder():
    clips = ["snoring", "fart", "yippee", "tickling", "loo", "jump", "flush", "gym", "slap", "punch", "dance",
             "headhit"]
    return obj("Sounds", components=[{"type": "InGameSoundManager", "fields": {c: c for c in clips}}])


def talk_back():
    # The talk-back records and plays the child's words back from here. The recorder is authored
    # disabled: it records and plays all the same, and its diagnostic panel stays hidden.
    return obj("Cube", [0, 0, -9], components=[{"type": "AudioSource", "fields": {"volume": 1}},
                                               {"type": "VoiceRecognition", "enabled": False}])


# ---- Shared furniture.

def back_wall(texture, tiling, color="#ffffff", z=6.5, y=4.0, size=(34, 26)):
    return mesh("Wall", "quad", [0, y, z], [size[0], size[1], 1], color, texture=texture, tiling=tiling, shine=0.0)


def floor(y, texture, tiling, color="#ffffff", depth=1.6, z=0.5):
    return mesh("Floor", "plane", [0, y, z], [3.4, 1, depth], color, texture=texture, tiling=tiling, shine=0.05)


def skirting(y, color, z=6.35):
    return mesh("Skirting", "cube", [0, y + 0.3, z], [34, 0.6, 0.3], color, shine=0.1)


# ---- Tappable objects: the TV and ExtraInteractions.

def tap_sound(clip, volume=1.0):
    """The tap sound on a tappable object (its first audio source)."""
    return {"type": "AudioSource", "fields": {"clip": clip, "volume": volume}}


def bounce(rest, height, half=0.25):
    """A bounce of `height` up from the resting local position and back every 2 x `half` seconds,
    authored off: a tap turns it on for 1.99 s (about four hops) and the toy lands where it rests."""
    return {"type": "TweenPosition", "enabled": False, "fields": {
        "from": rest, "to": [rest[0], rest[1] + height, rest[2]], "duration": half, "style": "pingpong",
        "easing": "easeOut"}}


def tappable(**fields):
    return {"type": "ExtraInteractions", "fields": fields}


def bouncing_sprite(name, image, pos, size, order, clip, height, half=0.25, path=None, active=True):
    """A toy drawn as a sprite that hops when tapped."""
    return sprite(name, image, pos, size, order, active=active, extra=[
        box_collider([size[0], size[1], 0.5]), tap_sound(clip), bounce(pos, height, half),
        tappable(myTween=path or name)])


def sparkle_burst(name, pos, radius=0.9, order=12):
    """A puff of sparkles, played by a cupboard as it opens."""
    return obj(name, pos, components=[{"type": "ParticleSystem", "fields": {
        "sprite": "fx-sparkle", "playOnAwake": False, "looping": False, "duration": 1.0, "rate": 0,
        "bursts": [[0, 14]], "lifetime": [0.6, 1.0], "speed": [0.8, 1.6], "size": [0.25, 0.45],
        "spin": [90, 200], "randomRotation": True, "shape": "circle", "radius": radius, "additive": True,
        "colorOverLife": [[1, 1, 1, 1], [1, 1, 0.8, 1], [1, 1, 0.6, 0]], "sizeOverLife": [0.5, 1.0, 0.6],
        "sortingOrder": order}}])


def light_tied_toy(name, image, pos, size, lamp, order=3):
    """A bedroom toy tied to the lamp: a tap wakes a sleeping pet, lights a dark room and turns the
    toy into its star (NAME Star, hidden until then), which twinkles on from then on."""
    toy = sprite(name, image, pos, size, order, extra=[
        box_collider([size[0], size[1], 0.5]), tap_sound("pop"),
        tappable(roomLight=lamp, myStar=name + " Star")])
    star_size = [size[0] * 1.15, size[1] * 1.15]
    star = sprite(name + " Star", "deco-star", pos, star_size, order, active=False, extra=[tap_sound("twinkle")])
    star["children"] = [obj("Glow", [0, 0, -0.05], components=[{"type": "ParticleSystem", "fields": {
        "sprite": "fx-sparkle", "rate": 5, "lifetime": [0.8, 1.3], "speed": [0.2, 0.5], "size": [0.2, 0.4],
        "spin": [60, 160], "randomRotation": True, "shape": "circle", "radius": size[0] * 0.45,
        "additive": True, "colorOverLife": [[1, 1, 0.8, 0], [1, 1, 0.8, 1], [1, 1, 0.7, 0]],
        "sortingOrder": order + 1}}])]
    return [toy, star]


# The main room's TV: the camera it is turned to face, and where its letters sit in it.
MAIN_CAMERA = [0, 0.9, -15.5]
TV_PLACE = [-3.6, -3.35, 3.6]
TV_LETTERS = [0, 3.3, -0.2]          # the letters' place in the TV, before the TV's turn
TV_LETTERS_SQUARED = 39              # the letters' own turn once the first tap stops their wobble
# The cupboard door in the TV's cabinet hangs under a rail of this scale, so that the door's
# drop of 0.12 in its own units opens the cupboard by 1.08 at room scale.
CUPBOARD_RAIL_SCALE = 9.0


def turn_to_face(place, offset, eye):
    """The turn about y and the tilt about x (degrees) that make a face looking along -z at
    `offset` in an object at `place` look straight at `eye`: the object turns, its part tilts."""
    yaw = 0.0
    for _ in range(8):
        r = math.radians(yaw)
        x = place[0] + offset[0] * math.cos(r) + offset[2] * math.sin(r)
        z = place[2] - offset[0] * math.sin(r) + offset[2] * math.cos(r)
        yaw = math.degrees(math.atan2(-(eye[0] - x), -(eye[2] - z)))
    tilt = math.degrees(math.atan2(eye[1] - (place[1] + offset[1]), math.hypot(eye[0] - x, eye[2] - z)))
    return round(yaw, 2), round(tilt, 2)


def tv():
    """The TV on its cabinet, turned to face the camera; the cabinet's cupboard holds a robot."""
    yaw, tilt = turn_to_face(TV_PLACE, TV_LETTERS, MAIN_CAMERA)
    k = CUPBOARD_RAIL_SCALE
    wobble = [
        {"type": "TweenRotation", "fields": {"from": [0, TV_LETTERS_SQUARED - 9, -5],
                                              "to": [0, TV_LETTERS_SQUARED + 9, 5], "duration": 1.4,
                                              "style": "pingpong", "easing": "easeInOut"}},
        {"type": "TweenScale", "fields": {"from": [0.9, 0.9, 0.9], "to": [1.1, 1.1, 1.1], "duration": 0.7,
                                           "style": "pingpong", "easing": "easeInOut"}}]
    return obj("TV", TV_PLACE, rot=[0, yaw, 0], children=[
        mesh("Cabinet", "cube", [0, 1.05, 0], [3.2, 2.1, 1.6], "#c98a5a", shine=0.15),
        # The cupboard: a dark niche behind a door that drops to the floor, where it stays in view to
        # be tapped shut. The robot inside is a toy of its own that hops when tapped.
        mesh("Niche", "cube", [0, 1.3, -0.81], [2.6, 1.1, 0.04], "#6b3f22", shine=0.0),
        bouncing_sprite("Robot", "toy-robot", [0, 1.25, -0.95], [0.95, 0.95], 4, "squeak", 0.3, half=0.15,
                        path="TV/Robot", active=False),
        sparkle_burst("Sparkle", [0, 1.35, -1.15]),
        obj("Rail", [0, 1.3, -0.86], scale=[k, k, k], children=[
            obj("Door", components=[
                box_collider([2.6 / k, 1.1 / k, 0.06 / k]), tap_sound("drawer"),
                tappable(isCupboard=True, myToy="TV/Robot", myParticles="TV/Sparkle")], children=[
                mesh("Front", "cube", [0, 0, 0], [2.6 / k, 1.1 / k, 0.05 / k], "#e2a36f"),
                mesh("Knob", "sphere", [0, 0.25 / k, -0.04 / k], [0.22 / k, 0.22 / k, 0.1 / k], "#8f5530")]),
        ]),
        # The set leans back a little, up to the camera's eye.
        obj("Set", [0, 3.25, 0.1], rot=[tilt, 0, 0], components=[box_collider([3.2, 2.3, 0.6]), tap_sound("tv-tap"),
                                               {"type": "TvAlphabets", "fields": {"myMesh": "TV/Set/Mount/Letters"}}],
            children=[
                mesh("Body", "cube", [0, 0, 0], [3.2, 2.3, 0.5], "#5b6bd6", shine=0.3),
                mesh("Screen", "quad", [0, 0.05, -0.26], [2.7, 1.8, 1], "#bfe9ff", shader="Unlit", shine=0.0),
                # Turned back by the letters' squared-up angle, so that the letters face the child.
                obj("Mount", [0, 0.05, -0.3], rot=[0, -TV_LETTERS_SQUARED, 0], children=[
                    obj("Letters", rot=[0, TV_LETTERS_SQUARED, 0], components=[
                        {"type": "TextMesh", "fields": {"text": "ABC", "characterSize": 1.2,
                                                        "color": [1, 0.45, 0.55, 1], "outlineColor": [1, 1, 1, 1]}},
                        {"type": "AudioSource", "fields": {"clip": "tv-run", "loop": True}}] + wobble)]),
                mesh("Antenna L", "cylinder", [-0.5, 1.6, 0.1], [0.06, 0.6, 0.06], "#3a4596", rot=[0, 0, 25]),
                mesh("Antenna R", "cylinder", [0.5, 1.6, 0.1], [0.06, 0.6, 0.06], "#3a4596", rot=[0, 0, -25]),
            ]),
    ])


def main_room():
    fy = -3.35
    return [
        camera(MAIN_CAMERA, "#ffe49a"),
        sun([38, -28, 0], 0.6),
        obj("Lamp Glow", [3.5, 2.5, -2], components=[fill_light(None, "#ffd9a0", 0.3, 14)]),
        back_wall("wallpaper-warm", [9, 7]),
        floor(fy, "wood-planks", [6, 3]),
        skirting(fy, "#fff6e0"),
        # The window sits high on the wall, over the pet's head and between the top buttons, so that
        # neither it nor its curtains stand behind the head.
        obj("Window", children=[
            sprite("Glass", "window-day", [1.2, 7.7, 6.3], [2.4, 2.4], 1),
            mesh("Curtain L", "capsule", [-0.25, 7.6, 6.1], [0.5, 1.3, 0.3], "#ff8fa3"),
            mesh("Curtain R", "capsule", [2.65, 7.6, 6.1], [0.5, 1.3, 0.3], "#ff8fa3"),
            mesh("Rail", "cylinder", [1.2, 9.1, 6.1], [0.1, 1.8, 0.1], "#c98a5a", rot=[0, 0, 90]),
        ]),
        sprite("Picture", "picture-rainbow", [3.0, 4.4, 6.3], [2.4, 1.95], 1),
        obj("Sofa", [3.7, fy, 4.4], children=[
            mesh("Seat", "cube", [0, 0.75, 0], [4.6, 1.3, 1.9], "#ff7b7b", shine=0.15),
            mesh("Back", "cube", [0, 2.0, 0.75], [4.6, 2.1, 0.55], "#ff6b6b", shine=0.15),
            mesh("Arm L", "capsule", [-2.3, 1.4, 0], [0.7, 0.7, 1.0], "#ff6b6b", rot=[90, 0, 0]),
            mesh("Arm R", "capsule", [2.3, 1.4, 0], [0.7, 0.7, 1.0], "#ff6b6b", rot=[90, 0, 0]),
            mesh("Cushion A", "sphere", [-1.1, 1.75, 0.25], [1.3, 1.1, 0.5], "#ffd166", rot=[0, 0, 10]),
            mesh("Cushion B", "sphere", [1.1, 1.75, 0.25], [1.3, 1.1, 0.5], "#7ed1ff", rot=[0, 0, -10]),
        ]),
        tv(),
        mesh("Rug", "cylinder", [0, fy + 0.02, 0.6], [6.4, 0.02, 3.4], "#ff9db4", shine=0.0, children=[
            mesh("Ring", "cylinder", [0, 0.6, 0], [0.78, 1, 0.78], "#ffd1dc", shine=0.0)]),
        # Short enough for its shade to show under the right-hand buttons, and inside the screen.
        obj("Floor Lamp", [4.9, fy, 3.2], children=[
            mesh("Foot", "cylinder", [0, 0.08, 0], [0.9, 0.08, 0.9], "#8f5530"),
            mesh("Pole", "cylinder", [0, 1.3, 0], [0.14, 1.3, 0.14], "#8f5530"),
            mesh("Shade", "cone", [0, 3.0, 0], [1.5, 1.1, 1.5], "#fff3b0", shader="Unlit"),
        ]),
        sprite("Plant", "deco-plant", [-5.6, fy + 1.3, 2.0], [2.6, 2.6], 2),
        bouncing_sprite("Ball", "deco-ball", [-2.2, fy + 0.5, -0.6], [1.1, 1.1], 3, "jump", 1.3),
        bouncing_sprite("Teddy", "deco-teddy", [3.7, fy + 2.1, 3.8], [1.6, 1.6], 2, "squeak", 0.6),
        sound_holder(),
        talk_back(),
        controller("MainRoom", {}),
        ui_root("MainRoom", {}),
    ]


def bath_room():
    fy = -4.31
    return [
        camera([0.4, -0.4, -15.5], "#d6f1ff"),
        sun([35, -20, 0], 0.6, "#ffffff"),
        obj("Soft Light", [0, 3, -4], components=[fill_light(None, "#e0f4ff", 0.2, 16)]),
        back_wall("tile-blue", [22, 17], y=3.0),
        floor(fy, "tile-floor", [14, 7]),
        skirting(fy, "#9fd8f5"),
        obj("Toilet", [-1.2, fy, 2.8], children=[
            mesh("Base", "cylinder", [0, 0.6, 0], [1.3, 0.6, 1.2], "#ffffff", shine=0.5),
            mesh("Bowl", "sphere", [0, 1.35, -0.1], [2.2, 1.0, 2.0], "#ffffff", shine=0.5),
            mesh("Seat", "cylinder", [0, 1.85, -0.1], [2.1, 0.08, 1.9], "#9fd8f5", shine=0.3),
            mesh("Tank", "cube", [0, 2.7, 1.0], [2.0, 1.8, 0.8], "#ffffff", shine=0.5),
            mesh("Flush", "cylinder", [0.6, 3.65, 1.0], [0.3, 0.08, 0.3], "#c0c8d8", shine=0.6),
        ]),
        # The bath stands on a tiled step; its foamy water settles slowly until the surface rests at
        # y -0.25, the foam heaped just over the rim (WaterMotion).
        obj("Bathtub", [-4.4, fy, 5.0], children=[
            mesh("Step", "cube", [0, 0.6, 0.1], [5.6, 1.2, 3.0], "#7fc8ee", shine=0.2),
            mesh("Tub", "cube", [0, 2.4, 0], [5.0, 2.4, 2.6], "#ffc8da", shine=0.5),
            mesh("Rim", "capsule", [0, 3.65, -1.2], [0.35, 2.5, 0.35], "#ffffff", rot=[0, 0, 90], shine=0.5),
        ]),
        # The surface of the bath water: its foam heap settles until the surface rests at y -0.25,
        # the foam just over the rim.
        obj("Bath Water", [-4.4, 0.3, 5.0], components=[{"type": "WaterMotion"}], children=[
            mesh("Water", "cube", [0, -0.5, 0.2], [4.8, 1.0, 2.2], "#7fd3ff", shine=0.6),
            mesh("Foam A", "sphere", [-1.3, 0.05, -0.2], [1.6, 1.1, 1.4], "#ffffff", shine=0.2),
            mesh("Foam B", "sphere", [0.0, 0.2, 0.0], [1.9, 1.3, 1.6], "#ffffff", shine=0.2),
            mesh("Foam C", "sphere", [1.35, 0.05, -0.3], [1.5, 1.0, 1.3], "#ffffff", shine=0.2),
        ]),
        # Bath toys on the rim of the tub that hop when tapped.
        bouncing_sprite("Duck", "deco-duck", [-2.5, 0.0, 3.6], [1.3, 1.3], 3, "squeak", 0.6),
        bouncing_sprite("Boat", "toy-boat", [-3.4, -1.3, 3.5], [1.0, 1.0], 3, "pop", 0.45),
        obj("Sink", [2.8, fy, 5.6], children=[
            mesh("Stand", "cylinder", [0, 1.4, 0], [0.6, 1.4, 0.6], "#ffffff", shine=0.5),
            mesh("Basin", "sphere", [0, 2.9, 0], [2.4, 0.8, 1.4], "#ffffff", shine=0.5),
            mesh("Tap", "capsule", [0, 3.5, 0.5], [0.16, 0.3, 0.16], "#c0c8d8", shine=0.7),
        ]),
        # Over the cistern, between the side buttons and the pet: not behind its head.
        sprite("Mirror", "mirror", [-1.7, 1.7, 6.3], [1.7, 2.2], 1),
        sprite("Bottle", "deco-bottle", [2.0, fy + 3.7, 5.5], [0.9, 0.9], 2),
        # The bathroom tools (ObjectMotion), each with a collider a child's finger finds easily.
        *bath_tools(fy),
        mesh("Bath Mat", "cylinder", [1.7, fy + 0.02, 0.8], [4.0, 0.02, 2.0], "#7fd3ff", shine=0.0),
        sound_holder(),
        talk_back(),
        controller("BathRoom", {"door": "door", "shower": "shower-pipe", "bucket": "bucket", "soap": "soap",
                                "brush": "brush"}),
        ui_root("BathRoom", {}),
    ]


def tool_motion(**flags):
    return {"type": "ObjectMotion", "fields": flags}


def tool_sound(clip, loop=False):
    return {"type": "AudioSource", "fields": {"clip": clip, "loop": loop, "volume": 0.8}}


def soap_bubbles():
    """The bubbles a soaping tool gives off once it has put foam on a clean pet."""
    return obj("Bubbles", [0, 0.3, -0.3], components=[{"type": "ParticleSystem", "fields": {
        "sprite": "fx-bubble", "playOnAwake": False, "rate": 9, "lifetime": [1.2, 1.8], "speed": [0.6, 1.2],
        "size": [0.3, 0.6], "angle": 40, "sway": [0.2, 0.8], "gravity": [0, 0.3, 0], "space": "world",
        "colorOverLife": [[1, 1, 1, 0], [1, 1, 1, 1], [1, 1, 1, 1], [1, 1, 1, 0]], "sortingOrder": 16}}])


def soaping_tool(name, image, pos, size, collider):
    """A tool that puts foam on the pet (PaintBrush): its collider reaches from its own plane back
    to the pet's fur, so that the foam spots under the finger are rubbed."""
    return sprite(name, image, pos, [size, size], 6, extra=[
        box_collider([collider[0], collider[1], 2.8], [0, 0, 1.2]),
        tool_motion(isScrub=True), tool_sound("scrub", loop=True),
        {"type": "PaintBrush", "fields": {"bubble": name + "/Bubbles"}}])


def bath_tools(fy):
    shower = sprite("shower-pipe", "deco-shower", [-3.3, 4.7, -1.0], [2.0, 2.0], 6, extra=[
        box_collider([2.0, 2.0, 0.5]),
        tool_motion(isShower=True, showerAlpha="shower-glow", pipeAlpha="shower-hose", starsAfterWash="Sparkles",
                    waterSpray="shower-pipe/Spray"),
        tool_sound("shower", loop=True)])
    shower["children"] = [obj("Spray", [-0.35, -0.5, -0.1], rot=[0, 0, 20], components=[
        {"type": "ParticleSystem", "fields": {
            "sprite": "fx-drop", "playOnAwake": False, "rate": 40, "lifetime": [0.5, 0.7], "speed": [5.5, 7.0],
            "size": [0.22, 0.32], "shape": "cone", "radius": 0.35, "angle": 12, "direction": [0, -1, 0],
            "gravity": [0, -6, 0], "space": "world", "sortingOrder": 7}}])]
    door = obj("door", [4.72, 1.2, -1.4], components=[
        box_collider([3.4, 6.0, 0.3]), tool_motion(isDoor=True, minX=-1.0, maxX=4.72), tool_sound("door")], children=[
        mesh("Panel", "cube", [0, 0, 0], [3.4, 6.0, 0.22], "#b8f2e6", shine=0.2),
        mesh("Frame", "cube", [0, 0, 0.03], [3.6, 6.2, 0.18], "#7fd3c4", shine=0.2),
        # Low on the part of the open door that is in view, under the side buttons: the door stands
        # raised and stretched for every pet but the cat, and the heart shows either way.
        sprite("Heart", "heart", [-0.85, -2.45, -0.2], [0.8, 0.8], 7, color=[1, 0.56, 0.69, 1]),
        mesh("Knob", "sphere", [-1.3, 0, -0.2], [0.35, 0.35, 0.25], "#ffd23f", shine=0.6),
    ])
    toothbrush = sprite("toothbrush", "deco-toothbrush", [3.2, -0.6, -2.0], [1.3, 1.3], 8, extra=[
        box_collider([1.6, 1.3, 0.5]),
        tool_motion(isBrush=True, minX=0.9, maxX=3.2, toothpasteParticles="toothbrush/Paste"),
        tool_sound("toothbrush", loop=True)])
    toothbrush["rotation"] = [0, 0, 30]
    toothbrush["children"] = [obj("Paste", [-0.45, 0.3, -0.1], components=[{"type": "ParticleSystem", "fields": {
        "sprite": "fx-foam", "playOnAwake": False, "rate": 14, "lifetime": [0.5, 0.9], "speed": [0.5, 1.1],
        "size": [0.18, 0.34], "angle": 50, "direction": [-1, 0.4, 0], "gravity": [0, -1.5, 0],
        "space": "world", "sortingOrder": 9}}])]
    # What the pet holds while it brushes (AnimationHandler.brush): shown at the mouth of the pet
    # at its bathroom place, the handle down in its right paw. It never moves (ObjectMotion, "brush").
    brush = dict(sprite("brush", "deco-toothbrush", [1.23, -0.62, -1.0], [1.2, 1.2], 8, active=False,
                        extra=[box_collider([1.2, 1.2, 0.3]), tool_motion()]), rotation=[0, 0, -15])
    # The sparkles copied over a clean pet (hidden here, spun by WashStars).
    ring = []
    for i in range(8):
        a = math.radians(i * 45)
        size = 0.9 if i % 2 == 0 else 0.6
        ring.append(sprite("Sparkle %d" % i, "fx-sparkle", [round(2.9 * math.cos(a), 3), round(3.3 * math.sin(a), 3), 0],
                           [size, size], 20, color=[1, 0.95, 0.6, 1]))
    sparkles = obj("Sparkles", [1.72, -0.8, -1.6], active=False, components=[{"type": "WashStars"}], children=ring + [
        obj("Twinkles", components=[{"type": "ParticleSystem", "fields": {
            "sprite": "fx-sparkle", "rate": 30, "bursts": [[0, 12]], "lifetime": [0.5, 0.9], "speed": [0.3, 0.8],
            "size": [0.3, 0.6], "shape": "circle", "radius": 2.6, "spin": [90, 180], "additive": True,
            "sortingOrder": 21}}])])
    return [
        shower,
        obj("shower-hose", [-4.6, 5.8, -0.9], rot=[0, 0, 50], components=[{"type": "MeshRenderer", "fields": {
            "mesh": "cylinder", "color": rgb("#c0c8d8"), "specular": 0.6}}], scale=[0.18, 1.6, 0.18]),
        sprite("shower-glow", "circle", [-3.3, 4.7, -0.95], [2.6, 2.6], 5, color=[1, 1, 1, 0.35]),
        obj("Stool", [-3.2, fy, -2.0], children=[
            mesh("Seat", "cylinder", [0, 1.3, 0], [2.5, 0.15, 1.3], "#ff9db4", shine=0.3),
            mesh("Leg", "cylinder", [0, 0.65, 0], [0.3, 0.65, 0.3], "#ff9db4", shine=0.3),
        ]),
        sprite("bucket", "deco-bucket", [-1.3, fy + 0.85, -3.0], [1.6, 1.6], 6, extra=[
            box_collider([1.7, 1.7, 0.5]), tool_motion(isScrub=True), tool_sound("shower")]),
        dict(soaping_tool("soap", "deco-soap", [-3.85, fy + 1.95, -2.3], 1.1, [1.35, 1.35]),
             children=[soap_bubbles()]),
        dict(soaping_tool("sponge", "deco-sponge", [-2.55, fy + 2.0, -2.3], 1.2, [1.35, 1.4]),
             children=[soap_bubbles()]),
        toothbrush,
        brush,
        door,
        sparkles,
        # The one list of the pets' foam spots.
        obj("Foam", components=[{"type": "CharacterSoap"}]),
    ]


def bed_room():
    fy = -3.6
    return [
        camera([0, 0.6, -15], "#1c2460", music="bedroom-music"),
        sun([40, -25, 0], 0.35, "#9fb0ff"),
        obj("Moonlight", [2, 4, -3], components=[fill_light(None, "#8fa0ff", 0.35, 16)]),
        # The bedside lamp, on as the room opens: the light button and the pet's sleep switch it
        # (0.5 on, 0 off).
        obj("Lamp Light", [-2.6, 2.0, 1.5], components=[fill_light(None, "#ffd27a", 0.5, 13)]),
        back_wall("wallpaper-night", [9, 7]),
        floor(fy, "wood-planks", [6, 3], color="#9a90c8"),
        skirting(fy, "#5b6bd6"),
        # High and left of the right-hand buttons, above the sleeping pet's ears.
        sprite("Window", "window-night", [2.9, 6.5, 6.3], [2.6, 2.6], 1),
        # Toys tied to the lamp: in the dark a tap wakes the pet and lights the lamp; each turns
        # into a star.
        *light_tied_toy("Rocket", "deco-rocket", [-3.4, 4.6, 6.3], [1.6, 1.6], "Lamp Light", 1),
        mesh("Moon String", "cylinder", [-1.45, 7.15, 4.0], [0.03, 1.1, 0.03], "#d8dcff", shine=0.0),
        *light_tied_toy("Moon", "deco-moon", [-1.45, 5.6, 4.0], [1.3, 1.3], "Lamp Light", 2),
        sprite("Star A", "deco-star", [-1.6, 5.4, 6.3], [0.8, 0.8], 1),
        sprite("Star B", "deco-star", [1.2, 5.8, 6.3], [0.6, 0.6], 1),
        # The bed is drawn in two layers: the headboard and pillow behind the pet, the blanket in front.
        sprite("BedBack", "bed-back", [0.2, -0.9, 4.0], [8.2, 6.15], 0),
        sprite("BedFront", "bed-front", [0.2, -2.5, -1.6], [9.6, 5.4], 10),
        # A shelf on the wall beside the bed with the lamp and the books.
        obj("Shelf", [-2.7, 0.9, 5.6], children=[
            mesh("Board", "cube", [0, 0, 0], [2.8, 0.2, 1.2], "#c98a5a", shine=0.15),
            mesh("Lamp Base", "cylinder", [-0.5, 0.25, 0], [0.45, 0.15, 0.45], "#ffd23f", shine=0.4),
            mesh("Lamp Stem", "cylinder", [-0.5, 0.7, 0], [0.12, 0.4, 0.12], "#ffd23f", shine=0.4),
            mesh("Lamp Shade", "cone", [-0.5, 1.35, 0], [1.4, 0.95, 1.4], "#ffb8d1", shine=0.2),
        ]),
        sprite("Teddy", "deco-teddy", [4.6, fy + 1.2, 1.5], [2.2, 2.2], 3),
        sprite("Books", "deco-books", [-2.3, 1.45, 5.2], [0.9, 0.9], 3),
        mesh("Rug", "cylinder", [0.2, fy + 0.02, -1.0], [7.0, 0.02, 2.4], "#8c9bff", shine=0.0),
        obj("Sleep Particles", [1.3, 3.2, 1.5], components=[{"type": "ParticleSystem", "fields": {
            "sprite": "fx-z", "rate": 1.4, "lifetime": [2.4, 3.0], "speed": [0.5, 0.8], "size": [0.9, 1.3],
            "angle": 20, "direction": [0.35, 1, 0], "sway": [0.25, 0.6],
            "colorOverLife": [[1, 1, 1, 0], [1, 1, 1, 1], [1, 1, 1, 1], [1, 1, 1, 0]],
            "sizeOverLife": [0.6, 1.0, 1.3], "sortingOrder": 15}}]),
        sound_holder(),
        talk_back(),
        controller("BedRoom", {"sleepParticles": "Sleep Particles", "bedroomLight": "Lamp Light"}),
        ui_root("BedRoom", {"roomLight": "Lamp Light", "bedBack": "BedBack", "bedfront": "BedFront"}),
    ]


def play_ground():
    fy = -1.65
    return [
        # Far back and high enough that the pet stays whole in view at the top of a trampoline
        # jump (its feet up to 8.5 above the mat, the owl's tufts 14.7 above the grass) as well as
        # standing on the grass.
        camera([0, 4.7, -20], "#7cc8ff"),
        sun([45, -30, 0], 0.65),
        sprite("Sun Disc", "sky-sun", [-3.8, 12.0, 18], [3.6, 3.6], -10),
        sprite("Cloud A", "sky-cloud", [2.6, 12.8, 18], [4.6, 2.3], -9),
        sprite("Cloud B", "sky-cloud", [-1.0, 9.6, 18], [3.4, 1.7], -9, color=[1, 1, 1, 0.9]),
        mesh("Hill Back", "sphere", [-6, fy - 9, 22], [40, 22, 8], "#7fd36a", shine=0.0),
        mesh("Hill Front", "sphere", [8, fy - 10, 16], [36, 22, 8], "#63c255", shine=0.0),
        mesh("Grass", "plane", [0, fy, 1], [4, 1, 2.6], "#8be07a", shine=0.0),
        sprite("Tree A", "deco-tree", [-5.2, fy + 3.2, 9], [6.5, 6.5], -5),
        sprite("Tree B", "deco-tree", [5.6, fy + 2.6, 11], [5.5, 5.5], -6),
        # Below the jump button and clear of the pet, so the whole slide shows.
        sprite("Slide", "deco-slide", [3.9, fy + 1.35, 5], [3.4, 3.4], -3),
        sprite("Kite", "deco-kite", [3.2, 9.0, 12], [1.8, 1.8], -4),
        bouncing_sprite("Butterfly", "deco-butterfly", [-2.6, 3.6, 4], [0.9, 0.9], 4, "twinkle", 0.8, half=0.2),
        sprite("Tulips", "deco-tulip", [-3.9, fy + 0.6, 0.5], [1.3, 1.3], 5),
        sprite("Sunflower", "deco-sunflower", [3.9, fy + 0.9, 0.2], [1.6, 1.6], 5),
        bouncing_sprite("Ball", "deco-ball", [-2.6, fy + 0.45, -1.5], [0.9, 0.9], 6, "jump", 1.4),
        pet_shadow([0, fy + 0.05, 0], [3.7, 2.3]),
        obj("Fence", [0, fy, 7], children=[
            mesh("Rail A", "cube", [0, 1.1, 0], [26, 0.25, 0.15], "#ffffff"),
            mesh("Rail B", "cube", [0, 0.5, 0], [26, 0.25, 0.15], "#ffffff"),
        ] + [mesh("Post %d" % i, "cube", [-12 + i * 2, 0.75, 0], [0.3, 1.6, 0.2], "#ffffff") for i in range(13)]),
        # A bush at the right edge of the view, in front of where the trampoline waits.
        obj("Bush", children=[
            mesh("Leaves A", "sphere", [6.1, fy + 0.35, -1.2], [2.0, 1.6, 1.4], "#4fb548", shine=0.0),
            mesh("Leaves B", "sphere", [5.4, fy + 0.05, -1.7], [1.4, 1.1, 1.1], "#5cc455", shine=0.0),
            mesh("Leaves C", "sphere", [6.8, fy + 0.65, -0.8], [1.8, 1.7, 1.4], "#46a83f", shine=0.0),
        ]),
        # Waits off to the right, behind the bush, until the jump button slides it under the pet. It is
        # set into the ground: its mat lies just above the grass, where the pet stands, and dips
        # only a little as the pet lands so that it never sinks under the grass.
        obj("trampoline", [8, fy - 0.55, 0.5], components=[
            box_collider([3.8, 0.3, 2.4], [0, 0.35, 0]),
            {"type": "Trampoline"},
            {"type": "ClipPlayer", "fields": {"playAutomatically": False, "defaultClip": "TrampolineAnim", "clips": [
                {"name": "TrampolineAnim", "length": 0.5, "tracks": [
                    {"path": "Mat", "property": "scale", "interpolation": "smooth",
                     "keys": [[0, [3.4, 0.01, 2.0]], [0.15, [3.4, 0.01, 2.0]], [0.25, [3.6, 0.01, 2.12]],
                              [0.5, [3.4, 0.01, 2.0]]]},
                    {"path": "Mat", "property": "position", "interpolation": "smooth",
                     "keys": [[0, [0, 0.577, 0]], [0.25, [0, 0.562, 0]], [0.5, [0, 0.577, 0]]]},
                    {"path": "Pad", "property": "scale", "interpolation": "smooth",
                     "keys": [[0, [4.2, 0.015, 2.6]], [0.25, [4.4, 0.015, 2.72]], [0.5, [4.2, 0.015, 2.6]]]}]}]}}],
            children=[
                mesh("Pad", "cylinder", [0, 0.555, 0], [4.2, 0.015, 2.6], "#2f7de1", shine=0.3),
                mesh("Mat", "cylinder", [0, 0.577, 0], [3.4, 0.01, 2.0], "#2a2f45", shine=0.1),
            ] + [mesh("Spring %d" % i, "cylinder", [1.9 * math.cos(a), 0.574, 1.15 * math.sin(a)],
                      [0.16, 0.01, 0.16], "#ffd23f", shine=0.4)
                 for i, a in enumerate([k * math.pi / 4 for k in range(8)])]),
        sound_holder(),
        talk_back(),
        controller("PlayGround", {"trampoline": "trampoline"}),
        ui_root("PlayGround", {}),
    ]


def gym():
    fy = -2.1
    return [
        camera([0, 1.0, -15.5], "#ffb766"),
        sun([38, -25, 0], 0.6),
        obj("Warm Light", [-3, 3, -4], components=[fill_light(None, "#ffe0b8", 0.2, 16)]),
        back_wall("wall-gym", [8, 2]),
        mesh("Wainscot", "quad", [0, -0.1, 6.4], [34, 4.0, 1], "#3fb8c9", shine=0.05),
        floor(fy, "wood-planks", [6, 3], color="#c9d4ff"),
        skirting(fy, "#e8590c"),
        sprite("Poster", "poster-gym", [-3.5, 6.4, 6.3], [2.2, 2.75], 1),  # beside and above the pet's ears
        sprite("Medal A", "deco-medal", [2.6, 5.4, 6.3], [1.2, 1.2], 1),
        sprite("Medal B", "deco-medal", [3.5, 5.0, 6.3], [1.0, 1.0], 1),
        # On the left, below the side buttons: the right side's walk and run buttons would cover it.
        obj("Rack", [-3.9, fy, 4.4], children=[
            mesh("Shelf", "cube", [0, 1.6, 0], [3.2, 0.2, 1.2], "#8f5530"),
            mesh("Leg L", "cube", [-1.5, 0.8, 0], [0.2, 1.6, 1.2], "#8f5530"),
            mesh("Leg R", "cube", [1.5, 0.8, 0], [0.2, 1.6, 1.2], "#8f5530"),
        # The red dumbbell, clear of the side buttons, jumps on the rack with a clank when tapped.
        ] + [obj("Dumbbell %d" % i, [-0.9 + i * 0.9, 2.05, 0], components=[
            box_collider([0.9, 0.5, 0.5]), tap_sound("drum-snare"), bounce([-0.9 + i * 0.9, 2.05, 0], 0.7, half=0.2),
            tappable(myTween="Rack/Dumbbell %d" % i)] if i == 0 else None, children=[
            mesh("Bar", "cylinder", [0, 0, 0], [0.14, 0.45, 0.14], "#c0c8d8", rot=[0, 0, 90]),
            mesh("Weight L", "sphere", [-0.45, 0, 0], [0.45, 0.45, 0.45], c),
            mesh("Weight R", "sphere", [0.45, 0, 0], [0.45, 0.45, 0.45], c)])
             for i, c in enumerate(["#e8413c", "#2f7de1", "#2fa84f"])]),
        mesh("Mat", "cube", [-3.4, fy + 0.1, 0.6], [3.0, 0.2, 2.0], "#2f7de1", shine=0.1),
        bouncing_sprite("Ball", "deco-ball", [-3.6, fy + 0.9, 0.4], [1.3, 1.3], 3, "jump", 1.2),
        sprite("Bottle", "deco-bottle", [-2.9, fy + 2.1, 4.0], [0.9, 0.9], 3),
        pet_shadow([0, fy + 0.03, 0.5], [4.6, 2.8]),
        # Waits off to the right until the walk or run button slides it under the pet. Its belt lies
        # in the floor, where the pet stands, between two rails; its slats run away from the child
        # while it is in the room. The step counter's display sits above the pet's head. Where it
        # waits no part of it reaches into the view.
        obj("treadmill", [7, fy - 0.45, 0.5], components=[
            {"type": "ClipPlayer", "fields": {"defaultClip": "BeltRun", "clips": [
                {"name": "BeltRun", "length": 0.6, "wrap": "loop", "tracks": [
                    {"path": "Belt/Slat %d" % i, "property": "position",
                     "keys": [[0, [0, 0.7, -0.5 + i * 0.16]], [0.6, [0, 0.7, -0.5 + (i + 1) * 0.16]]]}
                    for i in range(6)]}]}}],
            children=[
                mesh("Belt", "cube", [0, 0.44, -0.15], [2.6, 0.04, 2.0], "#2b2f45", shine=0.05, children=[
                    mesh("Slat %d" % i, "cube", [0, 0.7, -0.5 + i * 0.16], [0.97, 0.3, 0.05], "#8e96b8", shine=0.05)
                    for i in range(6)]),
                mesh("Rail L", "cube", [-1.3, 0.55, -0.15], [0.2, 0.22, 2.1], "#3a4596", shine=0.3),
                mesh("Rail R", "cube", [1.3, 0.55, -0.15], [0.2, 0.22, 2.1], "#3a4596", shine=0.3),
                mesh("Front Cap", "cube", [0, 0.52, -1.22], [3.0, 0.16, 0.22], "#ff8a3d", shine=0.3),
                mesh("Post L", "cylinder", [-1.15, 4.65, 1.0], [0.15, 4.2, 0.15], "#c0c8d8", shine=0.5),
                mesh("Post R", "cylinder", [1.15, 4.65, 1.0], [0.15, 4.2, 0.15], "#c0c8d8", shine=0.5),
                mesh("Handle", "cylinder", [0, 3.6, 1.0], [0.12, 1.15, 0.12], "#c0c8d8", rot=[0, 0, 90], shine=0.5),
                mesh("Console", "cube", [0, 8.85, 1.05], [2.6, 1.15, 0.35], "#3a4596", shine=0.3),
                mesh("Screen", "cube", [0, 8.85, 0.86], [2.2, 0.85, 0.02], "#10131f", shader="Unlit"),
                obj("Counter", [0, 8.85, 0.82], active=False, components=[
                    {"type": "TextMesh", "fields": {"text": "0", "characterSize": 0.75, "color": [0.55, 1, 0.4, 1],
                                                    "outlineColor": [0.1, 0.35, 0.1, 1]}},
                    {"type": "MyCounter"}]),
            ]),
        sound_holder(),
        talk_back(),
        controller("Gym", {"treadmill": "treadmill", "treadmillCounter": "treadmill/Counter"}),
        ui_root("Gym", {}),
    ]


ROOM_SCENES = {
    "MainRoom": (main_room, [0.6, 0.56, 0.5]),
    "BathRoom": (bath_room, [0.55, 0.6, 0.64]),
    "BedRoom": (bed_room, [0.42, 0.44, 0.62]),
    "PlayGround": (play_ground, [0.6, 0.62, 0.62]),
    "Gym": (gym, [0.62, 0.57, 0.52]),
}


def main():
    for name, (build, ambient) in ROOM_SCENES.items():
        scene = {"orientation": "portrait", "ambient": ambient, "objects": build()}
        write_content("scenes/%s.json" % name, scene, __file__)


if __name__ == "__main__":
    main()
