#!/usr/bin/env python3
"""Writes the room pets ("Cat", "Dog", "Owl", "Turtle"), their shared clips and state machine, the
head stars, the fart's smoke ("poof"), and the large pets of the large-pet scene ("CatVirtual" ...),
into assets/. Run from the repository root: python3 scripts/content/pets.py

All four pets share one rig: the same joints, names and rest poses, so every clip is authored once
in assets/clips/Pet*.json (only the fart, and the turtle's sleep, are a pet's own). Only the meshes
under the joints (shapes, sizes, colours) differ. The pet stands with its feet at its origin, about 7 units tall,
and looks along +z (the templates turn it with y = 180 to face the room camera). Joints have no
rotation and no scale at rest; meshes are leaves, so a clip that turns a joint carries the meshes
and the colliders under it.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from common import mesh as common_mesh, obj, write_content  # noqa: E402


PET_LAYER = 8  # the layer the pet's touch reactions cast against

# ---- Rig paths, relative to the pet's root (where the clip player is).
MODEL = "Model"  # carries the state machine; tagged "Player"
PIV = MODEL + "/Pivot"  # moved by the state machine's own keyframes
P = PIV + "/Bip01 Pelvis"
S = P + "/Bip01 Spine1"
H = S + "/Bip01 Head"
LEG_L, LEG_R, TAIL = P + "/Leg L", P + "/Leg R", P + "/Tail"
ARM_L, ARM_R = S + "/Arm L", S + "/Arm R"
EYE_L, EYE_R = H + "/Eye Left", H + "/Eye Right"
EAR_L, EAR_R = H + "/Bip01 L Ear 1", H + "/Bip01 R Ear 1"
MOUTH, MOUTH_OPEN = H + "/Mouth", H + "/Mouth Open"
TOWEL = H + "/Towel"

# Joint rest places (shared by every pet). The pet's left is local -x.
PELVIS_AT = [0, 1.2, 0]
SPINE_AT = [0, 0.95, 0]
HEAD_AT = [0, 2.7, 0.1]
HEAD_R = 1.75  # the head collider; meshes are about this size
EYE_AT = 0.68, 0.15, 1.42
EAR_AT = 1.0, 1.3, 0.0
ARM_AT = 1.2, 0.55, 0.2
LEG_AT = 0.72, 0.0, 0.15
TAIL_AT = [0, 0.25, -1.05]


def mesh(name, shape, pos, scale, color, rot=None, shine=0.12, active=True):
    """A leaf mesh of the pet: a little shinier than the rooms' furniture."""
    return common_mesh(name, shape, pos, scale, color, rot=rot, shine=shine, active=active)


def group(name, children, pos=None, **kw):
    """A joint or holder with the meshes and parts under it."""
    return obj(name, pos, children=children, **kw)


def sphere_collider(radius, center=None):
    f = {"radius": radius}
    if center:
        f["center"] = center
    return {"type": "SphereCollider", "fields": f}


def box(name, pos, size, layer=0, enabled=True):
    c = {"type": "BoxCollider", "fields": {"size": size}}
    if not enabled:
        c["enabled"] = False
    return obj(name, pos, layer=layer, components=[c])


def mirror(x, side):
    """Local x for the pet's left (side -1) or right (side +1)."""
    return x * side


# ---- Faces: every pet has the same eye and mouth parts, in its own colours.

def eye(side, look):
    """An eye: "Open" (white, iris, pupil, two highlights), "Closed" (a lid line) and "Happy" (an arc)."""
    name = "Eye Left" if side < 0 else "Eye Right"
    w = look["eye_white"]  # [x, y, z] size of the white
    iris = look["iris"]
    s = look.get("eye_scale", 1.0)
    open_parts = [
        mesh("White", "sphere", [0, 0, 0], [w[0] * s, w[1] * s, w[2]], "#ffffff", shine=0.5),
        mesh("Iris", "sphere", [0, -0.03 * s, 0.13], [w[0] * s * 0.78, w[1] * s * 0.78, 0.3], iris, shine=0.4),
        mesh("Pupil", "sphere", [0, -0.05 * s, 0.22], [w[0] * s * 0.45, w[1] * s * 0.5, 0.25], "#1d1626", shine=0.6),
        # Highlights sit up and towards the pet's right on both eyes, as if lit from one window.
        mesh("Shine", "sphere", [0.16 * s, 0.2 * s, 0.33], [0.26 * s, 0.26 * s, 0.1], "#ffffff", shine=0.0),
        mesh("Shine Small", "sphere", [-0.13 * s, -0.2 * s, 0.32], [0.12 * s, 0.12 * s, 0.06], "#ffffff", shine=0.0),
    ]
    lid = look.get("lid", "#3a2a2a")
    closed = [mesh("Lid", "capsule", [0, -0.05, 0.2], [0.1, 0.32 * s, 0.1], lid, rot=[0, 0, 90])]
    happy = [
        mesh("Arc L", "capsule", [-0.17 * s, 0.0, 0.2], [0.1, 0.2 * s, 0.1], lid, rot=[0, 0, -55]),
        mesh("Arc R", "capsule", [0.17 * s, 0.0, 0.2], [0.1, 0.2 * s, 0.1], lid, rot=[0, 0, 55]),
    ]
    return group(name, [group("Open", open_parts), group("Closed", closed, active=False),
                        group("Happy", happy, active=False)],
                 pos=[mirror(EYE_AT[0], side), EYE_AT[1], EYE_AT[2]], layer=PET_LAYER,
                 components=[sphere_collider(0.5 * s)])


def mouth_parts(look):
    """The closed smile and the open mouth the clips switch between. A pet with a beak ("beak" in the
    look) smiles with its eyes: its closed mouth draws nothing, and only the open one shows."""
    line = look.get("mouth_color", "#3a2020")
    y = look.get("mouth_y", -0.92)
    z = look.get("mouth_z", 1.52)
    smile_parts = [] if look.get("beak") else [
        mesh("Smile L", "capsule", [-0.15, 0, 0], [0.07, 0.15, 0.07], line, rot=[0, 0, 62]),
        mesh("Smile R", "capsule", [0.15, 0, 0], [0.07, 0.15, 0.07], line, rot=[0, 0, -62]),
    ]
    smile = group("Mouth", smile_parts, pos=[0, y, z])
    opened = group("Mouth Open", [
        mesh("Inside", "sphere", [0, 0, 0], [0.55, 0.42, 0.25], "#7a2331", shine=0.3),
        mesh("Tongue", "sphere", [0, -0.1, 0.06], [0.34, 0.2, 0.2], "#ff8fa3", shine=0.3),
    ], pos=[0, y - 0.08, z - 0.05], active=False)
    return [smile, opened]


def cheeks(look):
    c = look.get("blush", "#ff9db4")
    return [mesh("Blush L", "sphere", [-1.12, -0.5, 1.12], [0.55, 0.32, 0.2], c, shine=0.0, rot=[0, -38, 0]),
            mesh("Blush R", "sphere", [1.12, -0.5, 1.12], [0.55, 0.32, 0.2], c, shine=0.0, rot=[0, 38, 0])]


def towel(look):
    """A fluffy towel wrapped round the head, worn only while the towel clip plays."""
    c = look.get("towel", "#7fd3ff")
    stripe = look.get("towel_stripe", "#ffffff")
    return group("Towel", [
        mesh("Wrap", "sphere", [0, 1.05, -0.1], [3.7, 1.7, 3.6], c, shine=0.05),
        mesh("Stripe", "sphere", [0, 0.62, 0.02], [3.75, 0.32, 3.65], stripe, shine=0.05),
        mesh("Knot", "sphere", [0, 1.95, 0.2], [1.0, 0.8, 0.9], c, shine=0.05),
    ], active=False)


# ---- The four pets.

CAT = {
    "name": "Cat", "root_scale": 1.2,  # the cat is authored small and stands at 1.2
    "fur": "#f59a3c", "fur_dark": "#d9722a", "cream": "#fff1dc", "pink": "#f58aa5",
    "eye_white": [0.92, 1.1, 0.42], "iris": "#5cc15a", "lid": "#5a3020",
}
DOG = {
    "name": "Dog", "root_scale": 1.0,
    "fur": "#b5804f", "fur_dark": "#6f4628", "cream": "#f3dfc1", "pink": "#ff8fa3",
    "eye_white": [0.9, 1.05, 0.42], "iris": "#6b3f1f", "lid": "#3a2418",
}
OWL = {
    "name": "Owl", "root_scale": 1.0,
    "fur": "#9d83cf", "fur_dark": "#6c54a3", "cream": "#fff3d6", "pink": "#ffb36b",
    "eye_white": [1.08, 1.08, 0.42], "iris": "#ffb21c", "lid": "#4a3470", "eye_scale": 1.08,
}
TURTLE = {
    "name": "Turtle", "root_scale": 1.0,
    "fur": "#7cc95a", "fur_dark": "#3f8a3a", "cream": "#fbe58a", "pink": "#ff9db4",
    "eye_white": [0.88, 1.0, 0.42], "iris": "#3b2a1e", "lid": "#2f4a22",
}


def foam_spot(pos, size=0.9):
    """A soap-foam spot ("paste") over the fur, with the box the soaping tools rub. On layer 0, so
    that it never hides the head or the belly from a touch; the sprite faces the camera (the pet is
    turned round) and sits just in front of the fur."""
    return {"name": "paste", "position": pos, "layer": 0, "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": "fx-foam", "size": [size, round(size * 0.85, 3)],
                                              "sortingOrder": 12}},
        {"type": "BoxCollider", "fields": {"size": [size, size, 0.6]}}]}


def foam(name, spots):
    """The pet's foam spots on one joint, hidden until a soaping tool rubs them (MySoap)."""
    return group(name, [foam_spot(p, size) for p, size in spots], layer=0, components=[{"type": "MySoap"}])


# Where the foam shows: on top of the head and over an eye, on a cheek, and over the belly and its
# side; in front of the fur of every pet (the owl's belly stands out furthest).
HEAD_FOAM = [([0.15, 1.5, 1.75], 0.95), ([-0.8, 1.15, 1.75], 0.75), ([1.2, -0.45, 1.6], 0.7)]
BODY_FOAM = [([0.45, 0.3, 1.55], 0.9), ([-0.45, -0.5, 1.5], 0.85), ([0.95, -0.35, 1.3], 0.65)]


def head_children(look, kind):
    fur, dark, cream, pink = look["fur"], look["fur_dark"], look["cream"], look["pink"]
    parts = []
    if kind == "cat":
        parts.append(mesh("Head Mesh", "sphere", [0, 0, 0], [3.6, 3.3, 3.3], fur))
        # Tabby stripes on the forehead.
        parts += [mesh("Stripe M", "sphere", [0, 1.2, 1.05], [0.28, 0.62, 0.22], dark, rot=[-48, 0, 0]),
                  mesh("Stripe L", "sphere", [-0.5, 1.1, 1.05], [0.22, 0.5, 0.2], dark, rot=[-45, 20, 18]),
                  mesh("Stripe R", "sphere", [0.5, 1.1, 1.05], [0.22, 0.5, 0.2], dark, rot=[-45, -20, -18])]
        parts += [mesh("Muzzle L", "sphere", [-0.3, -0.6, 1.42], [0.78, 0.58, 0.5], cream),
                  mesh("Muzzle R", "sphere", [0.3, -0.6, 1.42], [0.78, 0.58, 0.5], cream),
                  mesh("Chin", "sphere", [0, -0.95, 1.3], [0.6, 0.4, 0.4], cream),
                  mesh("Nose", "sphere", [0, -0.33, 1.7], [0.36, 0.24, 0.2], pink, shine=0.5)]
        whisker = "#5a3a2a"
        for side in (-1, 1):
            for i, tilt in enumerate((-12, 0, 12)):
                parts.append(mesh("Whisker %s%d" % ("L" if side < 0 else "R", i), "cylinder",
                                  [side * 1.05, -0.55 - i * 0.12, 1.45], [0.035, 0.42, 0.035], whisker,
                                  rot=[0, 0, 90 + side * tilt], shine=0.0))
        look = dict(look, mouth_y=-0.88, mouth_z=1.62)
    elif kind == "dog":
        parts.append(mesh("Head Mesh", "sphere", [0, 0, 0], [3.5, 3.3, 3.3], fur))
        parts += [mesh("Patch", "sphere", [-0.72, 0.22, 1.18], [1.25, 1.4, 0.55], dark),
                  mesh("Muzzle", "sphere", [0, -0.62, 1.32], [1.55, 1.1, 0.95], look["cream"]),
                  mesh("Nose", "sphere", [0, -0.3, 1.8], [0.6, 0.42, 0.36], "#2a1d1a", shine=0.8),
                  mesh("Brow L", "sphere", [-0.7, 0.95, 1.28], [0.42, 0.16, 0.15], dark, rot=[0, 0, -12]),
                  mesh("Brow R", "sphere", [0.7, 0.95, 1.28], [0.42, 0.16, 0.15], dark, rot=[0, 0, 12])]
        look = dict(look, mouth_y=-0.95, mouth_z=1.78)
    elif kind == "owl":
        parts.append(mesh("Head Mesh", "sphere", [0, 0, 0], [3.7, 3.4, 3.4], fur))
        parts += [mesh("Face L", "sphere", [-0.68, 0.12, 1.2], [1.55, 1.6, 0.6], cream),
                  mesh("Face R", "sphere", [0.68, 0.12, 1.2], [1.55, 1.6, 0.6], cream),
                  # High over the eyes and a little up at the outer ends: a cheerful look (sloping down
                  # outwards reads as worried, pressed low over the eyes as cross).
                  mesh("Brow L", "sphere", [-0.78, 1.3, 1.2], [0.8, 0.17, 0.3], look["fur_dark"], rot=[0, 0, -7]),
                  mesh("Brow R", "sphere", [0.78, 1.3, 1.2], [0.8, 0.17, 0.3], look["fur_dark"], rot=[0, 0, 7]),
                  mesh("Beak", "cone", [0, -0.5, 1.72], [0.5, 0.62, 0.4], "#ff9f1c", rot=[200, 0, 0], shine=0.4)]
        look = dict(look, mouth_y=-1.05, mouth_z=1.58, beak=True)
    else:  # turtle
        parts.append(mesh("Head Mesh", "sphere", [0, 0, 0], [3.4, 3.2, 3.2], fur))
        parts += [mesh("Spot", "sphere", [0, 1.25, 0.95], [0.7, 0.45, 0.35], look["fur_dark"], rot=[-50, 0, 0]),
                  mesh("Spot L", "sphere", [-0.75, 1.05, 1.0], [0.35, 0.25, 0.2], look["fur_dark"], rot=[-45, 20, 0]),
                  mesh("Spot R", "sphere", [0.75, 1.05, 1.0], [0.35, 0.25, 0.2], look["fur_dark"], rot=[-45, -20, 0]),
                  mesh("Nostril L", "sphere", [-0.14, -0.38, 1.6], [0.08, 0.06, 0.05], "#2f4a22"),
                  mesh("Nostril R", "sphere", [0.14, -0.38, 1.6], [0.08, 0.06, 0.05], "#2f4a22")]
        look = dict(look, mouth_y=-0.78, mouth_z=1.52)
    parts += cheeks(look)
    parts += mouth_parts(look)
    parts.append(eye(-1, look))
    parts.append(eye(1, look))
    parts += ears(look, kind)
    parts.append(towel(look))
    # Separate from the touch colliders: the soap tools and the bed need the cheeks and the head.
    parts += [box("leftCheek", [-1.1, -0.5, 1.0], [0.6, 0.5, 0.5]),
              box("rightCheek", [1.1, -0.5, 1.0], [0.6, 0.5, 0.5]),
              box("head", [0, 0, 0], [3.2, 3.0, 3.0])]
    parts.append(foam("Head Foam", HEAD_FOAM))
    return parts


def ears(look, kind):
    fur, dark, pink = look["fur"], look["fur_dark"], look["pink"]
    out = []
    for side in (-1, 1):
        name = "Bip01 L Ear 1" if side < 0 else "Bip01 R Ear 1"
        tilt = -side * 22  # outwards
        if kind == "cat":
            parts = [mesh("Ear", "cone", [0, 0.45, 0], [1.2, 1.35, 0.55], fur, rot=[0, 0, tilt]),
                     mesh("Inner", "cone", [side * 0.02, 0.38, 0.2], [0.72, 0.95, 0.3], pink, rot=[0, 0, tilt])]
            col = sphere_collider(0.55, [side * 0.12, 0.4, 0])
        elif kind == "dog":
            # Floppy: from the top of the head the ear hangs down the side, a little forward.
            parts = [mesh("Ear", "sphere", [side * 0.62, -1.25, 0.1], [0.9, 2.2, 0.5], dark,
                          rot=[6, 0, side * 12])]
            col = sphere_collider(0.6, [side * 0.62, -1.1, 0.1])
        elif kind == "owl":
            # One soft, rounded tuft leaning outwards: feathers, not horns.
            parts = [mesh("Tuft", "sphere", [side * 0.2, 0.45, 0], [0.75, 1.25, 0.5], dark, rot=[0, 0, tilt * 1.3])]
            col = sphere_collider(0.55, [side * 0.1, 0.45, 0])
        else:  # turtle: small ear holes on the sides of the head
            parts = [mesh("Ear Hole", "sphere", [side * 0.55, -1.25, 0.25], [0.14, 0.28, 0.25], dark)]
            col = sphere_collider(0.5, [side * 0.5, -1.2, 0.2])
        out.append(group(name, parts, pos=[side * EAR_AT[0], EAR_AT[1], EAR_AT[2]], layer=PET_LAYER,
                         components=[col]))
    return out


def body_children(look, kind):
    fur, dark, cream = look["fur"], look["fur_dark"], look["cream"]
    parts = []
    if kind == "turtle":
        parts += [mesh("Shell", "sphere", [0, 0.25, -0.75], [3.5, 3.4, 2.6], "#8a5a2b", shine=0.35),
                  mesh("Shell Rim", "sphere", [0, 0.25, -0.2], [3.7, 3.55, 0.9], "#d9a25a", shine=0.2),
                  mesh("Body Mesh", "sphere", [0, 0.05, 0.1], [2.5, 2.6, 2.1], fur),
                  mesh("Belly", "sphere", [0, 0.0, 0.78], [1.95, 2.3, 0.8], cream, shine=0.2),
                  mesh("Plate Line A", "capsule", [0, 0.35, 1.13], [0.06, 0.6, 0.06], "#d9b84a", rot=[0, 0, 90]),
                  mesh("Plate Line B", "capsule", [0, -0.35, 1.12], [0.06, 0.55, 0.06], "#d9b84a", rot=[0, 0, 90])]
        # Darker plates round the rim, where they show past the body.
        for i in range(10):
            a = math.radians(90 + i * 36)
            x, y = 1.72 * math.cos(a), 0.25 + 1.64 * math.sin(a)
            parts.append(mesh("Scute %d" % i, "sphere", [round(x, 3), round(y, 3), 0.12], [0.5, 0.42, 0.16],
                              "#a8692f", shine=0.3))
    elif kind == "owl":
        parts += [mesh("Body Mesh", "sphere", [0, -0.12, 0], [3.0, 3.2, 2.6], fur),
                  mesh("Belly", "sphere", [0, -0.25, 0.86], [2.05, 2.45, 1.1], cream)]
        for i, (x, y) in enumerate([(-0.45, 0.4), (0.45, 0.4), (0, 0.0), (-0.45, -0.4), (0.45, -0.4)]):
            parts.append(mesh("Feather %d" % i, "sphere", [x, y - 0.1, 1.38], [0.42, 0.22, 0.15], "#e9c98f",
                              rot=[0, 0, 0], shine=0.0))
    else:
        parts += [mesh("Body Mesh", "sphere", [0, 0.05, 0], [2.6, 2.7, 2.3], fur),
                  mesh("Belly", "sphere", [0, -0.15, 0.68], [1.7, 1.95, 1.0], cream)]
        if kind == "dog":
            parts += [mesh("Collar", "cylinder", [0, 1.2, 0.05], [2.05, 0.12, 1.85], "#e8413c", shine=0.3),
                      mesh("Tag", "sphere", [0, 0.98, 1.0], [0.38, 0.38, 0.16], "#ffd23f", shine=0.8)]
        if kind == "cat":
            parts += [mesh("Back Stripe A", "sphere", [-1.0, 0.55, 0.35], [0.35, 0.18, 0.6], dark, rot=[0, 25, -30]),
                      mesh("Back Stripe B", "sphere", [1.0, 0.55, 0.35], [0.35, 0.18, 0.6], dark, rot=[0, -25, 30])]
    parts.append(arm(-1, look, kind))
    parts.append(arm(1, look, kind))
    # The soap tools' contact patch on the belly; off in the bedroom (see MyColliders).
    parts.append(box("tummy", [0, 0, 1.0], [1.6, 1.6, 0.6]))
    parts.append(foam("Body Foam", BODY_FOAM))
    return parts


def arm(side, look, kind):
    fur, cream = look["fur"], look["cream"]
    name = "Arm L" if side < 0 else "Arm R"
    if kind == "owl":
        parts = [mesh("Wing", "sphere", [side * 0.15, -0.55, -0.1], [0.6, 1.65, 1.2], look["fur_dark"],
                      rot=[0, 0, side * 12])]
    elif kind == "turtle":
        parts = [mesh("Flipper", "sphere", [side * 0.2, -0.5, 0.15], [0.7, 1.3, 0.7], fur, rot=[0, 0, side * 25])]
    else:
        paw = cream if kind == "cat" else look["fur"]
        parts = [mesh("Arm Mesh", "sphere", [side * 0.12, -0.45, 0.12], [0.72, 1.25, 0.75], fur, rot=[0, 0, side * 18]),
                 mesh("Paw", "sphere", [side * 0.3, -0.95, 0.25], [0.62, 0.5, 0.6], paw)]
    return group(name, parts, pos=[side * ARM_AT[0], ARM_AT[1], ARM_AT[2]])


def leg(side, look, kind):
    fur, cream = look["fur"], look["cream"]
    name = "Leg L" if side < 0 else "Leg R"
    if kind == "owl":
        parts = [mesh("Shin", "cylinder", [0, -0.75, 0.3], [0.34, 0.3, 0.34], "#ff9f1c", shine=0.3),
                 mesh("Foot", "sphere", [0, -1.1, 0.45], [0.95, 0.35, 0.9], "#ff9f1c", shine=0.3),
                 mesh("Toe A", "sphere", [-0.25, -1.12, 0.85], [0.28, 0.25, 0.4], "#ff9f1c"),
                 mesh("Toe B", "sphere", [0.25, -1.12, 0.85], [0.28, 0.25, 0.4], "#ff9f1c")]
    else:
        foot = cream if kind == "cat" else fur
        parts = [mesh("Leg Mesh", "sphere", [0, -0.55, 0], [0.95, 1.3, 1.0], fur),
                 mesh("Foot", "sphere", [0, -1.0, 0.35], [0.95, 0.45, 1.15], foot)]
    return group(name, parts, pos=[side * LEG_AT[0], LEG_AT[1], LEG_AT[2]])


def tail(look, kind):
    fur, dark, cream = look["fur"], look["fur_dark"], look["cream"]
    if kind == "cat":
        # A soft tube: capsules from point to point along a curve that sweeps out to the side, rises
        # and turns back in towards the body at the tip, like a question mark.
        pts = []
        n = 9
        for i in range(n):
            a = i / (n - 1)
            pts.append((0.4 + 1.7 * math.sin(a * math.pi * 0.8), -0.3 + 2.5 * a ** 1.5, -0.4 - 0.35 * a))
        parts = []
        for i in range(n - 1):
            (x0, y0, z0), (x1, y1, z1) = pts[i], pts[i + 1]
            dx, dy = x1 - x0, y1 - y0
            length = math.hypot(dx, dy)
            r = 0.34 - 0.08 * i / (n - 2)
            c = cream if i == n - 2 else (dark if i in (2, 5) else fur)  # two bands and a pale tip
            # A capsule is 2 tall along its y: turn it from y onto the step (a z turn of +a moves y to -x).
            angle = math.degrees(math.atan2(-dx, dy))
            parts.append(mesh("Seg %d" % i, "capsule", [round((x0 + x1) / 2, 3), round((y0 + y1) / 2, 3),
                                                        round((z0 + z1) / 2, 3)],
                              [round(r * 2, 3), round(length / 2 + r * 0.2, 3), round(r * 2, 3)], c,
                              rot=[0, 0, round(angle, 2)]))
    elif kind == "dog":
        parts = [mesh("Wag", "capsule", [0.0, 0.55, -0.25], [0.38, 0.45, 0.38], fur, rot=[-35, 0, 0]),
                 mesh("Tip", "sphere", [0.0, 1.05, -0.55], [0.4, 0.4, 0.4], look["cream"])]
    elif kind == "owl":
        parts = [mesh("Fan %d" % i, "sphere", [x, 0.0, -0.3], [0.45, 1.0, 0.3], dark, rot=[-30, 0, z])
                 for i, (x, z) in enumerate([(-0.35, 20), (0, 0), (0.35, -20)])]
    else:
        parts = [mesh("Tail Cone", "cone", [0, -0.1, -0.45], [0.45, 0.7, 0.45], fur, rot=[-100, 0, 0])]
    return group("Tail", parts, pos=TAIL_AT)


def pet(look, kind, profile):
    head = group("Bip01 Head", head_children(look, kind), pos=HEAD_AT, layer=PET_LAYER,
                 components=[sphere_collider(HEAD_R)])
    spine = group("Bip01 Spine1", body_children(look, kind) + [head], pos=SPINE_AT, layer=PET_LAYER,
                  components=[sphere_collider(1.3)])
    pelvis = group("Bip01 Pelvis", [leg(-1, look, kind), leg(1, look, kind), tail(look, kind), spine], pos=PELVIS_AT)
    # The cat's model is made smaller so that, at the cat's own scale of 1.2, it stands as tall as the others.
    model_scale = 1.0 / look["root_scale"]
    # The trampoline's landing box, off until the first jump (see MyColliders).
    model = group("Model", [group("Pivot", [pelvis]), box("body", [0, 3.5, 0], [2.8, 7.0, 2.6])], tag="Player",
                  scale=[model_scale] * 3 if model_scale != 1.0 else None,
                  components=[{"type": "StateMachine", "fields": {"machine": "Pet"}}])
    clips = ["PetIdle", "PetIdle2", "PetQuickHit", "PetHit", "PetTickle", "PetSlapL", "PetSlapR", SLEEP_CLIPS[kind],
             FART_CLIPS[kind], "PetLoo", "PetBrushing", "PetSuccess", "PetWalk", "PetRun", "PetJump", "PetFall",
             "PetTowel"]
    fields = {
        "tickleAnim": "PetTickle", "hitAnim": "PetQuickHit", "fartAnim": FART_CLIPS[kind],
        "slapAnimLeft": "PetSlapL", "slapAnimRight": "PetSlapR", "hitCompleteAnim": "PetHit",
        "towelAnim": "PetTowel", "myTowel": TOWEL,
    }
    fields.update(profile)
    s = look["root_scale"]
    return {
        "name": look["name"], "position": [0, -3.35, 0.5], "rotation": [0, 180, 0], "scale": [s, s, s],
        "components": [
            {"type": "ClipPlayer", "fields": {"clips": clips, "defaultClip": "Idle"}},
            {"type": "DetectActions", "fields": fields},
            {"type": "MyColliders", "fields": {"tummy": S + "/tummy", "leftCheek": H + "/leftCheek",
                                              "rightCheek": H + "/rightCheek", "head": H + "/head",
                                              "body": MODEL + "/body"}},
            # Frozen until the trampoline lets it rise and fall; mass 1 for the trampoline's push.
            {"type": "Rigidbody", "fields": {"mass": 1, "constraints": ["FreezeAll"]}},
        ],
        "children": [model],
    }


# ---- Clips. Keys are [time, value]; rotations are local Euler degrees of the joints (rest 0).

def track(path, prop, keys, smooth=True):
    t = {"path": path, "property": prop, "keys": keys}
    if smooth and prop != "active":
        t["interpolation"] = "smooth"
    return t


def eyes(state_keys):
    """Tracks that show one of "Open", "Closed", "Happy" on both eyes: [[time, "Open"], ...]."""
    out = []
    for eye_path in (EYE_L, EYE_R):
        for part in ("Open", "Closed", "Happy"):
            out.append(track(eye_path + "/" + part, "active", [[t, s == part] for t, s in state_keys]))
    return out


def mouth(open_keys):
    """[[time, True|False], ...]: the open mouth shows while True."""
    return [track(MOUTH, "active", [[t, not o] for t, o in open_keys]),
            track(MOUTH_OPEN, "active", [[t, o] for t, o in open_keys])]


def clip(name, length, tracks, wrap="once"):
    return {"name": name, "length": length, "wrap": wrap, "tracks": tracks}


def breathing(length, amount=0.035):
    return track(S, "scale", [[0, [1, 1, 1]], [length / 2, [1 + amount, 1 + amount * 1.2, 1 + amount]],
                              [length, [1, 1, 1]]])


def rest(*paths):
    """Holds bones still in their rest pose: a clip that does not move a bone would otherwise leave it
    where the clip before it ended (a paw still raised from sleeping, say)."""
    out = []
    for path in paths:
        if path == P:
            out.append(track(P, "position", [[0, PELVIS_AT]], smooth=False))
        out.append(track(path, "rotation", [[0, [0, 0, 0]]], smooth=False))
    return out


# Each pet's own fart (all known to the players as "Fart"): the bottom goes out, a squeeze, the
# toot a quarter in (where the smoke and the sound come), then the pet's own way of being pleased
# with itself.
FART_CLIPS = {"cat": "PetFart", "dog": "PetFartDog", "owl": "PetFartOwl", "turtle": "PetFartTurtle"}


def fart(kind):
    length = 2.4 if kind == "turtle" else 2.0
    k = length / 2.0  # the turtle takes its time
    tracks = [
        track(S, "rotation", [[0, [0, 0, 0]], [0.35 * k, [18, 0, 0]], [0.9 * k, [18, 0, 0]], [1.3 * k, [-6, 0, 0]],
                              [length, [0, 0, 0]]]),
        *eyes([[0, "Closed"], [0.9 * k, "Happy"], [1.9 * k, "Open"]]),
        *mouth([[0, False], [1.0 * k, True], [1.9 * k, False]]),
    ]
    if kind == "turtle":
        # Shy: the head ducks into the shell, then peeks out again.
        tracks.append(track(H, "position", [[0, HEAD_AT], [0.4 * k, [0, HEAD_AT[1] - 0.45, HEAD_AT[2] - 0.2]],
                                            [1.4 * k, [0, HEAD_AT[1] - 0.45, HEAD_AT[2] - 0.2]], [length, HEAD_AT]]))
        tracks.append(track(H, "rotation", [[0, [0, 0, 0]], [0.4 * k, [14, 0, 0]], [1.4 * k, [14, 0, 0]],
                                            [length, [0, 0, 0]]]))
    else:
        tracks.append(track(H, "rotation", [[0, [0, 0, 0]], [0.35, [-12, 0, 0]], [0.9, [-12, 0, 0]], [1.3, [0, 0, 8]],
                                            [2.0, [0, 0, 0]]]))
    if kind == "owl":
        # The owl fans the smell away with both wings.
        flap_l = [[0, [0, 0, 0]], [0.35, [0, 0, -25]]]
        flap_r = [[0, [0, 0, 0]], [0.35, [0, 0, 25]]]
        for i in range(4):
            t = 0.65 + i * 0.28
            up = i % 2 == 0
            flap_l.append([round(t, 3), [0, 0, -85 if up else -30]])
            flap_r.append([round(t, 3), [0, 0, 85 if up else 30]])
        flap_l.append([2.0, [0, 0, 0]])
        flap_r.append([2.0, [0, 0, 0]])
        tracks += [track(ARM_L, "rotation", flap_l), track(ARM_R, "rotation", flap_r)]
    else:
        tracks += [track(ARM_L, "rotation", [[0, [0, 0, 0]], [0.35 * k, [0, 0, -25]], [1.3 * k, [0, 0, -25]],
                                             [length, [0, 0, 0]]]),
                   track(ARM_R, "rotation", [[0, [0, 0, 0]], [0.35 * k, [0, 0, 25]], [1.3 * k, [0, 0, 25]],
                                             [length, [0, 0, 0]]])]
    if kind == "dog":
        # A proud, quick wag.
        wag = [[0, [0, 0, 0]], [0.4, [-50, 0, 0]]]
        for i in range(8):
            wag.append([round(0.6 + i * 0.15, 3), [-50, 0, 30 if i % 2 == 0 else -30]])
        wag.append([2.0, [0, 0, 0]])
        tracks.append(track(TAIL, "rotation", wag))
    else:
        tracks.append(track(TAIL, "rotation", [[0, [0, 0, 0]], [0.4 * k, [-60, 0, 0]], [1.2 * k, [-60, 0, 0]],
                                               [length, [0, 0, 0]]]))
    return clip("Fart", length, tracks)


# Each pet's sleep (all known to the players as "Sleep").
SLEEP_CLIPS = {"cat": "PetSleep", "dog": "PetSleep", "owl": "PetSleep", "turtle": "PetSleepTurtle"}

# The sleeping poses the bedroom gives each pet (AnimationHandler's table: position, Euler degrees).
BED_POSE_EULER = {"dog": (-38.5, 168.56, 11.96291), "owl": (-32.2, -174.73, 0.0),
                  "turtle": (6.460573, 83.97687, 30.85513), "cat": (-33.38, 180.0, -3.100037)}
# How a sleeping pet lies as the child sees it: facing the room camera, leaning back into the pillow.
FACING_CHILD_ASLEEP = (-30.0, 180.0, 0.0)


def euler_matrix(e):
    """The rotation of Euler degrees as the engine applies them: z first, then x, then y."""
    x, y, z = (math.radians(a) for a in e)
    rx = [[1, 0, 0], [0, math.cos(x), -math.sin(x)], [0, math.sin(x), math.cos(x)]]
    ry = [[math.cos(y), 0, math.sin(y)], [0, 1, 0], [-math.sin(y), 0, math.cos(y)]]
    rz = [[math.cos(z), -math.sin(z), 0], [math.sin(z), math.cos(z), 0], [0, 0, 1]]
    return matmul(ry, matmul(rx, rz))


def matmul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def matrix_euler(m):
    """Euler degrees (x, y, z) of a rotation matrix, the inverse of euler_matrix."""
    x = math.asin(max(-1.0, min(1.0, -m[1][2])))
    y = math.atan2(m[0][2], m[2][2])
    z = math.atan2(m[1][0], m[1][1])
    return [round(math.degrees(a), 2) for a in (x, y, z)]


def turtle_sleep_turn():
    """The pelvis turn that takes the turtle from its bed pose to lying as FACING_CHILD_ASLEEP."""
    bed = euler_matrix(BED_POSE_EULER["turtle"])
    bed_inverse = [[bed[j][i] for j in range(3)] for i in range(3)]
    return matrix_euler(matmul(bed_inverse, euler_matrix(FACING_CHILD_ASLEEP)))


def awake_pelvis(tracks):
    """Awake clips hold the pelvis unturned (the turtle turns it in its sleep) unless they turn it."""
    if any(t["path"] == P and t["property"] == "rotation" for t in tracks):
        return []
    return [track(P, "rotation", [[0, [0, 0, 0]]], smooth=False)]


def sleep(turn=None):
    """Asleep: breathing slowly, eyes shut, the head resting to one side. `turn` turns the pelvis, and
    the whole body with it, for a pet whose bed pose would look away from the child."""
    tracks = [
        breathing(3.6, 0.05),
        track(H, "rotation", [[0, [10, 0, 6]], [1.8, [13, 0, 7]], [3.6, [10, 0, 6]]]),
        track(ARM_L, "rotation", [[0, [-25, 0, 20]]], smooth=False),
        track(ARM_R, "rotation", [[0, [-25, 0, -20]]], smooth=False),
        track(EAR_L, "rotation", [[0, [0, 0, 12]]], smooth=False),
        track(EAR_R, "rotation", [[0, [0, 0, -12]]], smooth=False),
        track(TAIL, "rotation", [[0, [0, 0, 0]]], smooth=False),
        *eyes([[0, "Closed"]]),
        *mouth([[0, False]]),
        track(P, "rotation", [[0, list(turn) if turn else [0, 0, 0]]], smooth=False),
    ]
    return clip("Sleep", 3.6, tracks, wrap="loop")


def clips():
    c = {}
    c["PetIdle"] = clip("Idle", 3.0, [
        breathing(3.0),
        track(H, "rotation", [[0, [0, 0, 0]], [0.75, [0, 0, 3]], [2.25, [0, 0, -3]], [3.0, [0, 0, 0]]]),
        track(TAIL, "rotation", [[0, [0, 0, -8]], [1.5, [0, 0, 8]], [3.0, [0, 0, -8]]]),
        track(EAR_L, "rotation", [[0, [0, 0, 0]], [2.0, [0, 0, 0]], [2.15, [0, 0, -10]], [2.35, [0, 0, 0]]]),
        *eyes([[0, "Open"], [2.6, "Closed"], [2.75, "Open"]]),
        *mouth([[0, False]]),
        *rest(P, S, ARM_L, ARM_R, LEG_L, LEG_R, EAR_R),
    ], wrap="loop")
    c["PetIdle2"] = clip("Idle2", 2.0, [
        breathing(2.0),
        track(H, "rotation", [[0, [0, 0, 0]], [0.5, [-4, 0, 8]], [1.5, [-4, 0, 8]], [2.0, [0, 0, 0]]]),
        track(TAIL, "rotation", [[0, [0, 0, -25]], [0.25, [0, 0, 25]], [0.5, [0, 0, -25]], [0.75, [0, 0, 25]],
                                 [1.0, [0, 0, -25]], [1.25, [0, 0, 25]], [1.5, [0, 0, -25]], [1.75, [0, 0, 25]],
                                 [2.0, [0, 0, -25]]], smooth=False),
        *eyes([[0, "Open"], [1.2, "Closed"], [1.32, "Open"]]),
        *mouth([[0, True], [1.8, False]]),
        *rest(P, S, ARM_L, ARM_R, LEG_L, LEG_R, EAR_L, EAR_R),
    ], wrap="loop")
    # The quick hit, played two and a half times as fast: the head jerks back, eyes squeezed shut.
    c["PetQuickHit"] = clip("QuickHit", 1.0, [
        track(H, "rotation", [[0, [0, 0, 0]], [0.15, [-20, 0, 6]], [0.45, [6, 0, -3]], [1.0, [0, 0, 0]]]),
        track(S, "scale", [[0, [1, 1, 1]], [0.15, [1.08, 0.9, 1.08]], [0.5, [0.98, 1.03, 0.98]], [1.0, [1, 1, 1]]]),
        track(ARM_L, "rotation", [[0, [0, 0, 0]], [0.2, [0, 0, -40]], [1.0, [0, 0, 0]]]),
        track(ARM_R, "rotation", [[0, [0, 0, 0]], [0.2, [0, 0, 40]], [1.0, [0, 0, 0]]]),
        *eyes([[0, "Closed"], [0.8, "Open"]]),
        *mouth([[0, True], [0.8, False]]),
    ])
    # The third hit: knocked dizzy, the pet sways round and round, then shakes it off.
    wobble = [[0, [0, 0, 0]], [0.2, [-25, 0, 0]]]
    for i in range(6):
        t = 0.45 + i * 0.28
        wobble.append([round(t, 3), [-6, 0, 12 if i % 2 == 0 else -12]])
    wobble.append([2.4, [0, 0, 0]])
    c["PetHit"] = clip("Hit", 2.4, [
        track(H, "rotation", wobble),
        track(S, "rotation", [[0, [0, 0, 0]], [0.2, [-8, 0, 0]], [0.6, [0, 0, 5]], [1.2, [0, 0, -5]], [2.4, [0, 0, 0]]]),
        track(P, "position", [[0, PELVIS_AT], [0.25, [0, 0.7, 0]], [2.0, [0, 0.7, 0]], [2.4, PELVIS_AT]]),
        track(LEG_L, "rotation", [[0, [0, 0, 0]], [0.25, [-70, 0, -15]], [2.0, [-70, 0, -15]], [2.4, [0, 0, 0]]]),
        track(LEG_R, "rotation", [[0, [0, 0, 0]], [0.25, [-70, 0, 15]], [2.0, [-70, 0, 15]], [2.4, [0, 0, 0]]]),
        track(ARM_L, "rotation", [[0, [0, 0, 0]], [0.2, [0, 0, -70]], [0.8, [0, 0, -30]], [2.4, [0, 0, 0]]]),
        track(ARM_R, "rotation", [[0, [0, 0, 0]], [0.2, [0, 0, 70]], [0.8, [0, 0, 30]], [2.4, [0, 0, 0]]]),
        *eyes([[0, "Closed"], [2.2, "Open"]]),
        *mouth([[0, True], [2.2, False]]),
    ])
    # Tickled: a giggling wiggle with happy eyes and the paws on the tummy.
    wiggle = [[round(i * 0.13, 3), [0, 0, 7 if i % 2 else -7]] for i in range(10)] + [[1.3, [0, 0, 0]]]
    c["PetTickle"] = clip("Tickle", 1.3, [
        track(S, "rotation", [[0, [0, 0, 0]]] + wiggle[1:]),
        track(H, "rotation", [[0, [0, 0, 0]], [0.2, [-12, 0, 0]], [1.1, [-12, 0, 0]], [1.3, [0, 0, 0]]]),
        track(ARM_L, "rotation", [[0, [0, 0, 0]], [0.2, [-40, 0, 35]], [1.1, [-40, 0, 35]], [1.3, [0, 0, 0]]]),
        track(ARM_R, "rotation", [[0, [0, 0, 0]], [0.2, [-40, 0, -35]], [1.1, [-40, 0, -35]], [1.3, [0, 0, 0]]]),
        *eyes([[0, "Happy"], [1.25, "Open"]]),
        *mouth([[0, True], [1.25, False]]),
    ])
    # Slaps (played at five and a half times the speed): the head is knocked to one side.
    for name, sign in (("PetSlapL", -1), ("PetSlapR", 1)):
        c[name] = clip(name[3:], 1.1, [
            track(H, "rotation", [[0, [0, 0, 0]], [0.2, [0, sign * 35, -sign * 14]], [0.7, [0, sign * 10, -sign * 4]],
                                  [1.1, [0, 0, 0]]]),
            track(EAR_L, "rotation", [[0, [0, 0, 0]], [0.2, [0, 0, sign * 20]], [1.1, [0, 0, 0]]]),
            track(EAR_R, "rotation", [[0, [0, 0, 0]], [0.2, [0, 0, sign * 20]], [1.1, [0, 0, 0]]]),
            *eyes([[0, "Closed"], [0.9, "Open"]]),
            *mouth([[0, True], [0.9, False]]),
        ])
    c["PetSleep"] = sleep()
    # The turtle's bed pose looks along the bed: it turns over in its sleep to face the child.
    c["PetSleepTurtle"] = sleep(turn=turtle_sleep_turn())
    for kind, file_name in FART_CLIPS.items():
        c[file_name] = fart(kind)
    # On the toilet: sitting, legs forward, pushing with a red face (eyes squeezed).
    c["PetLoo"] = clip("Loo", 2.0, [
        track(P, "position", [[0, [0, 0.9, 0]]], smooth=False),
        track(LEG_L, "rotation", [[0, [-80, 0, -8]]], smooth=False),
        track(LEG_R, "rotation", [[0, [-80, 0, 8]]], smooth=False),
        track(S, "scale", [[0, [1, 1, 1]], [0.5, [1.05, 0.96, 1.05]], [1.0, [1, 1, 1]], [1.5, [1.05, 0.96, 1.05]],
                           [2.0, [1, 1, 1]]]),
        track(ARM_L, "rotation", [[0, [-30, 0, 10]]], smooth=False),
        track(ARM_R, "rotation", [[0, [-30, 0, -10]]], smooth=False),
        *eyes([[0, "Closed"], [1.6, "Open"]]),
        *mouth([[0, False]]),
    ], wrap="loop")
    # Brushing: the right paw is up at the chin, where the bathroom's brush is held, and scrubs
    # side to side.
    c["PetBrushing"] = clip("Brushing", 0.6, [
        track(ARM_R, "rotation", [[0, [-120, 0, -22]], [0.3, [-120, 0, -42]], [0.6, [-120, 0, -22]]]),
        track(H, "rotation", [[0, [-5, 0, 3]], [0.3, [-5, 0, -3]], [0.6, [-5, 0, 3]]]),
        *eyes([[0, "Happy"]]),
        *mouth([[0, True]]),
    ], wrap="loop")
    c["PetSuccess"] = clip("Success", 1.0, [
        track(P, "position", [[0, PELVIS_AT], [0.3, [0, 2.0, 0]], [0.6, PELVIS_AT], [1.0, PELVIS_AT]]),
        track(ARM_L, "rotation", [[0, [0, 0, 0]], [0.25, [0, 0, -150]], [0.8, [0, 0, -150]], [1.0, [0, 0, 0]]]),
        track(ARM_R, "rotation", [[0, [0, 0, 0]], [0.25, [0, 0, 150]], [0.8, [0, 0, 150]], [1.0, [0, 0, 0]]]),
        *eyes([[0, "Happy"], [0.95, "Open"]]),
        *mouth([[0, True], [0.95, False]]),
    ])

    def gait(name, period, legs, arms, bob, lean):
        h = period / 2
        return clip(name, period, [
            track(LEG_L, "rotation", [[0, [legs, 0, 0]], [h, [-legs, 0, 0]], [period, [legs, 0, 0]]]),
            track(LEG_R, "rotation", [[0, [-legs, 0, 0]], [h, [legs, 0, 0]], [period, [-legs, 0, 0]]]),
            track(ARM_L, "rotation", [[0, [-arms, 0, 0]], [h, [arms, 0, 0]], [period, [-arms, 0, 0]]]),
            track(ARM_R, "rotation", [[0, [arms, 0, 0]], [h, [-arms, 0, 0]], [period, [arms, 0, 0]]]),
            track(P, "position", [[0, PELVIS_AT], [h / 2, [0, PELVIS_AT[1] + bob, 0]], [h, PELVIS_AT],
                                  [h * 1.5, [0, PELVIS_AT[1] + bob, 0]], [period, PELVIS_AT]]),
            track(S, "rotation", [[0, [lean, 0, 0]]], smooth=False),
            track(TAIL, "rotation", [[0, [0, 0, -15]], [h, [0, 0, 15]], [period, [0, 0, -15]]]),
            *eyes([[0, "Open"]]),
            *mouth([[0, name == "Run"]]),
        ], wrap="loop")

    c["PetWalk"] = gait("Walk", 0.8, 25, 20, 0.15, 4)
    c["PetRun"] = gait("Run", 0.5, 45, 45, 0.3, 12)
    c["PetJump"] = clip("Jump", 0.8, [
        track(ARM_L, "rotation", [[0, [0, 0, -140]], [0.4, [0, 0, -160]], [0.8, [0, 0, -140]]]),
        track(ARM_R, "rotation", [[0, [0, 0, 140]], [0.4, [0, 0, 160]], [0.8, [0, 0, 140]]]),
        track(LEG_L, "rotation", [[0, [-30, 0, -10]]], smooth=False),
        track(LEG_R, "rotation", [[0, [-30, 0, 10]]], smooth=False),
        *eyes([[0, "Happy"]]),
        *mouth([[0, True]]),
    ], wrap="loop")
    c["PetFall"] = clip("Fall", 0.6, [
        track(ARM_L, "rotation", [[0, [0, 0, -60]], [0.3, [0, 0, -100]], [0.6, [0, 0, -60]]]),
        track(ARM_R, "rotation", [[0, [0, 0, 60]], [0.3, [0, 0, 100]], [0.6, [0, 0, 60]]]),
        track(LEG_L, "rotation", [[0, [10, 0, -15]]], smooth=False),
        track(LEG_R, "rotation", [[0, [10, 0, 15]]], smooth=False),
        *eyes([[0, "Open"]]),
        *mouth([[0, True]]),
    ], wrap="loop")
    # Drying off: both paws rub the towel on the head.
    c["PetTowel"] = clip("Towel", 1.0, [
        track(ARM_L, "rotation", [[0, [-20, 0, -135]], [0.5, [-20, 0, -115]], [1.0, [-20, 0, -135]]]),
        track(ARM_R, "rotation", [[0, [-20, 0, 115]], [0.5, [-20, 0, 135]], [1.0, [-20, 0, 115]]]),
        track(H, "rotation", [[0, [0, 0, 5]], [0.5, [0, 0, -5]], [1.0, [0, 0, 5]]]),
        *eyes([[0, "Happy"]]),
        *mouth([[0, True]]),
    ], wrap="loop")
    for name, data in c.items():
        if name not in SLEEP_CLIPS.values():
            data["tracks"] += awake_pelvis(data["tracks"])
    return c


# ---- The state machine on "Model": its states move only "Pivot" (the whole body) and the paws,
# which the clips above leave alone while the pet idles.

def machine():
    pivot = "Pivot"
    arm_l = "Pivot/Bip01 Pelvis/Bip01 Spine1/Arm L"
    arm_r = "Pivot/Bip01 Pelvis/Bip01 Spine1/Arm R"

    def motion(name, length, tracks, wrap="once"):
        return {"name": name, "length": length, "wrap": wrap, "tracks": tracks}

    rest = [track(pivot, "position", [[0, [0, 0, 0]]], smooth=False),
            track(pivot, "rotation", [[0, [0, 0, 0]]], smooth=False),
            track(pivot, "scale", [[0, [1, 1, 1]]], smooth=False)]

    def back_to_idle():
        return [{"to": "Idle", "exitTime": 1}]

    dance = [
        track(pivot, "position", [[0, [0, 0, 0]], [0.3, [0, 0.55, 0]], [0.6, [0, 0, 0]], [0.9, [0, 0.55, 0]],
                                  [1.2, [0, 0, 0]]]),
        track(pivot, "rotation", [[0, [0, 0, 0]], [0.3, [0, 18, 12]], [0.6, [0, 0, 0]], [0.9, [0, -18, -12]],
                                  [1.2, [0, 0, 0]]]),
        track(pivot, "scale", [[0, [1, 1, 1]]], smooth=False),
        track(arm_l, "rotation", [[0, [0, 0, -130]], [0.6, [0, 0, -70]], [1.2, [0, 0, -130]]]),
        track(arm_r, "rotation", [[0, [0, 0, 70]], [0.6, [0, 0, 130]], [1.2, [0, 0, 70]]]),
    ]
    states = [
        {"name": "Idle", "motion": motion("Rest", 1.0, rest, "loop")},
        {"name": "idle", "motion": motion("Rest", 1.0, rest, "loop"), "transitions": back_to_idle()},
        {"name": "hit", "motion": motion("Jolt", 0.5, [
            track(pivot, "rotation", [[0, [0, 0, 0]], [0.1, [0, 0, 10]], [0.3, [0, 0, -5]], [0.5, [0, 0, 0]]])]),
         "transitions": back_to_idle()},
        {"name": "ribhit", "motion": motion("Squash", 0.5, [
            track(pivot, "scale", [[0, [1, 1, 1]], [0.12, [1.07, 0.93, 1.07]], [0.3, [0.97, 1.04, 0.97]],
                                   [0.5, [1, 1, 1]]])]),
         "transitions": back_to_idle()},
        {"name": "fall", "motion": motion("Daze", 2.4, [
            track(pivot, "rotation", [[0, [0, 0, 0]], [0.3, [0, 0, -8]], [0.8, [0, 0, 8]], [1.3, [0, 0, -6]],
                                      [1.8, [0, 0, 4]], [2.4, [0, 0, 0]]]),
            track(pivot, "position", [[0, [0, 0, 0]], [0.25, [0, -0.7, 0]], [2.0, [0, -0.7, 0]], [2.4, [0, 0, 0]]])]),
         "transitions": back_to_idle()},
        {"name": "fart", "motion": motion("Hop", 2.0, [
            track(pivot, "position", [[0, [0, 0, 0]], [0.9, [0, 0, 0]], [1.05, [0, 0.5, 0]], [1.25, [0, 0, 0]],
                                      [2.0, [0, 0, 0]]])]),
         "transitions": back_to_idle()},
        {"name": "Brush", "motion": motion("Sway", 1.6, [
            track(pivot, "rotation", [[0, [0, 0, 0]], [0.4, [0, 0, 3]], [1.2, [0, 0, -3]], [1.6, [0, 0, 0]]])],
                                           "loop")},
        {"name": "Dance", "motion": motion("Dance", 1.2, dance, "loop")},
        {"name": "Sleep", "motion": motion("Rest", 1.0, rest, "loop")},
        {"name": "run", "motion": motion("Bounce", 0.5, [
            track(pivot, "position", [[0, [0, 0, 0]], [0.25, [0, 0.12, 0]], [0.5, [0, 0, 0]]])], "loop")},
    ]
    return {"parameters": {"idle": "trigger"},
            "layers": [{"name": "Base", "default": "Idle", "states": states,
                        "anyState": [{"to": "Idle", "when": [{"param": "idle"}]}]}]}


def headstars():
    return {
        "name": "Headstars",
        "children": [{"name": "Stars", "components": [{"type": "ParticleSystem", "fields": {
            "sprite": "fx-star", "playOnAwake": False, "looping": False, "duration": 2.0,
            "rate": 9, "bursts": [[0, 5]], "lifetime": [1.0, 1.4], "speed": [0.5, 0.9], "size": [0.7, 1.0],
            "spin": [120, 240], "randomRotation": True, "shape": "circle", "radius": 1.3,
            "colorOverLife": [[1, 1, 1, 1], [1, 1, 1, 1], [1, 1, 1, 0]], "sizeOverLife": [0.6, 1.0, 0.8],
            "sortingOrder": 20}}]}],
    }


def poof():
    """The fart's smoke: one soft, greenish puff that billows out from behind the pet and fades
    within the second the controller keeps it."""
    return {
        "name": "poof",
        "components": [{"type": "ParticleSystem", "fields": {
            "sprite": "fx-smoke", "playOnAwake": False, "looping": False, "duration": 0.3,
            "rate": 20, "bursts": [[0, 22]], "maxParticles": 40,
            "lifetime": [0.75, 0.95], "speed": [3.5, 5.0], "drag": 2.4, "size": [1.6, 2.4],
            "spin": [-60, 60], "randomRotation": True, "shape": "circle", "radius": 1.2,
            "gravity": [0, 1.5, 0],
            "colorOverLife": [[0.66, 0.8, 0.45, 0.0], [0.62, 0.78, 0.42, 1.0], [0.74, 0.84, 0.6, 0.85],
                              [0.85, 0.9, 0.78, 0.0]],
            "sizeOverLife": [0.6, 1.3, 1.7], "space": "world", "sortingOrder": 12}}],
    }


# ---- The large pets ("DogVirtual" ...) of the large-pet scene: the same rig and looks, without the
# rooms' state machine and room colliders, with their own touch reactions and audio source.

# The large-pet scene's stage, which the pets are sized for (scripts/content/largepet.py builds the
# scene from these): the camera, and each pet's origin at home, 3 units above the meadow and behind
# depth 0. The pet's root is scaled by 5 there, and the head stars go to depth 0 at the pet's origin
# plus these offsets (world units, as the pet faces the child).
LARGE_CAMERA_AT = (0.0, 5.0, -12.0)
LARGE_PET_HOME = (-0.5, 3.0, 2.2)
LARGE_PET_SCALE = 5.0
LARGE_STARS_OFFSET = {"dog": (-0.16, 4.32), "owl": (1.5, 3.84), "turtle": (0.42, 3.88), "cat": (1.5, 3.5)}
# The top of every pet's head in rig units above its feet as it sits dazed in the third hit, when
# the stars come (the "Hit" clip lowers the pelvis by 0.5).
HEAD_TOP_DAZED = HEAD_AT[1] + SPINE_AT[1] + PELVIS_AT[1] - 0.5 + 1.65
# Only the room activities use these parts.
ROOM_ONLY_PARTS = {"tummy", "leftCheek", "rightCheek", "head", "body", "Towel", "Head Foam", "Body Foam"}
LARGE_CLIPS = ["PetIdle", "PetQuickHit", "PetHit", "PetTickle", "PetSlapL", "PetSlapR", "PetSuccess", "PetWalk",
               "PetRun"]


def without_room_parts(o):
    o = dict(o)
    if "children" in o:
        o["children"] = [without_room_parts(c) for c in o["children"] if c["name"] not in ROOM_ONLY_PARTS]
    if o.get("name") == "Model":
        o.pop("tag", None)
        o.pop("components", None)
    return o


def large_pet(look, kind):
    """The large pet, sized and moved within its root so that, as the camera sees it, the middle of
    the stars' ring sits on the top of its head. The stars are nearer the camera than the head, so
    the head must be where the line from the camera through the stars meets the pet's depth."""
    dx, dy = LARGE_STARS_OFFSET[kind]
    cx, cy, cz = LARGE_CAMERA_AT
    hx, hy, hz = LARGE_PET_HOME
    magnify = (hz - cz) / (0.0 - cz)
    head_x = cx + (hx + dx - cx) * magnify
    head_top = cy + (hy + dy - cy) * magnify
    world_per_rig_unit = head_top / HEAD_TOP_DAZED
    room = pet(look, kind, {})
    model = without_room_parts(next(c for c in room["children"] if c["name"] == "Model"))
    model["scale"] = [round(world_per_rig_unit / LARGE_PET_SCALE, 5)] * 3
    # Facing the child the root is turned round: its local -x is the world's +x.
    model["position"] = [round(-(head_x - hx) / LARGE_PET_SCALE, 5), round(-hy / LARGE_PET_SCALE, 5), 0]
    reactions = {"tickleAnim": "PetTickle", "hitAnim": "PetQuickHit", "slapAnimLeft": "PetSlapL",
                 "slapAnimRight": "PetSlapR", "hitCompleteAnim": "PetHit"}
    return {
        "name": look["name"] + "Virtual", "rotation": [0, 180, 0], "scale": [LARGE_PET_SCALE] * 3,
        "components": [
            {"type": "ClipPlayer", "fields": {"clips": LARGE_CLIPS, "defaultClip": "Idle"}},
            {"type": "DetectActionsVirtual", "fields": reactions},
            {"type": "AudioSource", "fields": {"volume": 1}},
        ],
        "children": [model],
    }


def menu_pet(look, kind):
    """The pet on the main menu ("CatMenu" ...): the room pet's model without its room parts, facing
    the child, breathing and blinking. MenuPet makes the chosen one under its place in the menu."""
    room = pet(look, kind, {})
    model = without_room_parts(next(c for c in room["children"] if c["name"] == "Model"))
    return obj(look["name"] + "Menu", rot=[0, 180, 0], scale=room["scale"], components=[
        {"type": "ClipPlayer", "fields": {"clips": ["PetIdle"], "defaultClip": "Idle"}}], children=[model])


def write_large_pets():
    for look, kind in ((CAT, "cat"), (DOG, "dog"), (OWL, "owl"), (TURTLE, "turtle")):
        write("templates/%sVirtual.json" % look["name"], large_pet(look, kind))
        write("templates/%sMenu.json" % look["name"], menu_pet(look, kind))


def write(path, data):
    write_content(path, data, __file__)


def main():
    # Profiles: where each pet sits on the toilet, and how it lies awake in bed.
    # On the toilet ("BathRoom": the seat's top at y -2.38, its middle at x -1.2, the tank's front
    # at z 3.4) each pet sits at 0.8 of its standing size, its bottom just into the seat and its
    # back clear of the tank. The cat's own scale of 1.2 makes its 0.96.
    loo = [-1.2, -2.87, 2.45]
    profiles = {
        "cat": {"myPoitionInLoo": loo, "myScaleInLoo": [0.96, 0.96, 0.96],
                "myPosAwakeInBed": [-0.3, -2.45, 2.6], "myRotAwakeInBed": [0, 180, 0]},
        "dog": {"myPoitionInLoo": loo, "myScaleInLoo": [0.8, 0.8, 0.8],
                "myPosAwakeInBed": [-0.3, -2.45, 2.6], "myRotAwakeInBed": [0, 180, 0]},
        "owl": {"myPoitionInLoo": loo, "myScaleInLoo": [0.8, 0.8, 0.8],
                "myPosAwakeInBed": [-0.3, -2.45, 2.6], "myRotAwakeInBed": [0, 180, 0]},
        "turtle": {"myPoitionInLoo": loo, "myScaleInLoo": [0.8, 0.8, 0.8],
                   "myPosAwakeInBed": [-0.3, -2.45, 2.6], "myRotAwakeInBed": [0, 180, 0]},
    }
    for look, kind in ((CAT, "cat"), (DOG, "dog"), (OWL, "owl"), (TURTLE, "turtle")):
        write("templates/%s.json" % look["name"], pet(look, kind, profiles[kind]))
    for file_name, data in clips().items():
        write("clips/%s.json" % file_name, data)
    write("machines/Pet.json", machine())
    write("templates/Headstars.json", headstars())
    write("templates/poof.json", poof())
    write_large_pets()


if __name__ == "__main__":
    main()
