"""Pieces the scene generators share to make a screen feel alive: the opening transitions, bands
of drifting clouds and the spinning star ring. Import it from a generator beside it:

    from scenery import sliding_mask, shrinking_squares, cloud_band, star_ring

Transitions. A transition is an object of its own far behind the scene ("Transition" at z -1000,
where no scene camera looks) with an orthographic camera of its own, "Transition/View", 10 units
in front of it. That camera sees only the transition's layer and is drawn over the widgets, so the
picture covers the whole screen, buttons included; the scene's play camera is left alone. When the
transition is over it removes its object, the camera with it.

Clouds. CloudAnimation drifts a cloud right at 2 units a second of its parent's space towards
x 10 at height 8, and starts it again 20 behind its partner: two partners make an endless band 20
units of the band's space apart, turning round between x 9.5 and -30.5. The band's parent places
it (position) and sets its speed and width on screen (scale); the clouds' own scale undoes the
band's so they keep their size.

Star ring. RotateStars holds a ring at 100 degrees about x and turns it at 70 degrees a second:
stars laid on a circle in the ring's own x-y plane become a flat halo seen nearly edge on, going
round. For a ring over a widget screen (a score on a card), star_ring_view gives it a camera drawn
over the widgets; the ring then sits in the widget screen's units (virtual pixels).
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from common import obj as _obj  # noqa: E402

TRANSITION_LAYER = 30  # what the transitions' own cameras see
RING_LAYER = 29        # what a star ring's own camera sees
TRANSITION_AT = [0, 0, -1000]


def over_canvas_camera(half_height, layer, at=(0, 0, -10), depth=50, name="View", far=100):
    """An orthographic camera that sees one layer and draws over the widgets."""
    return _obj(name, list(at), components=[{"type": "Camera", "fields": {
        "orthographic": True, "orthographicSize": half_height, "nearClip": 0.3, "farClip": far,
        "clear": "depth", "depth": depth, "cullingMask": 1 << layer, "overCanvas": True}}])


def sliding_mask(picture, direction="LEFT", seconds=1.0, view_width=10.0, half_height=5.0):
    """A picture over the whole screen that slides off towards `direction` in about `seconds`.
    `view_width` is the view's width (or height, going up or down) in the camera's units."""
    return _obj("Transition", TRANSITION_AT, layer=TRANSITION_LAYER, components=[
        {"type": "TranslationTransitionScript", "fields": {
            "Speed": round(view_width / seconds, 3), "TranslationDirection": direction,
            "MaskTexture": picture, "viewCamera": "Transition/View"}}],
        children=[over_canvas_camera(half_height, TRANSITION_LAYER)])


def shrinking_squares(texture, seconds=1.5, half_height=10.0):
    """A grid of squares over the screen that shrink away in `seconds`. The 12 x 12 squares are
    2 units apart from the bottom-left corner: a half height near 10 covers a portrait screen."""
    return _obj("Transition", TRANSITION_AT, layer=TRANSITION_LAYER, components=[
        {"type": "SmallShapeTransition", "fields": {
            "TimeLimit": seconds, "FadeType": "FADE_IN", "fadeTexture": texture, "viewCamera": "Transition/View"}}],
        children=[over_canvas_camera(half_height, TRANSITION_LAYER)])


def cloud_band(name, pos, scale, clouds, order=-9, path=None):
    """Two partner clouds on a band: `clouds` is [(name, x, size, alpha), (name, x, size, alpha)],
    x in the band's space (-30.5 to 9.5; 20 apart keeps them evenly spaced), size the cloud's
    world scale. `path` is the band's path in the scene when it is not a top-level object
    ("Main Camera/Clouds"). For the clouds to turn round out of sight, 40 x scale must be more
    than the view's width plus a cloud's."""
    (a, xa, sa, aa), (b, xb, sb, ab) = clouds
    path = path or name

    def cloud(cname, x, size, alpha, partner):
        s = round(size / scale, 4)
        return _obj(cname, [x, 8, 0], scale=[s, s, 1], components=[
            {"type": "SpriteRenderer", "fields": {"sprite": "sky-cloud", "color": [1, 1, 1, alpha], "sortingOrder": order}},
            {"type": "CloudAnimation", "fields": {"targetCloud": path + "/" + partner}}])

    return _obj(name, list(pos), scale=[scale, scale, 1], children=[
        cloud(a, xa, sa, aa, b), cloud(b, xb, sb, ab, a)])


def band_x(view_half_width, scale, cloud_width):
    """Where to put a band's parent (x, with the view centred on 0) so that its clouds, `cloud_width`
    wide, turn round out of sight on both sides: the middle of the places that allow it. Raises
    ValueError when the band is too narrow for the view (make `scale` larger)."""
    half = cloud_width / 2.0
    lowest = view_half_width + half - 9.5 * scale      # the turn at x 9.5 is off the right side
    highest = 30.5 * scale - view_half_width - half    # the new start at x -30.5 is off the left
    if lowest > highest:
        raise ValueError("a band of scale %s is too narrow for a view %s wide" % (scale, 2 * view_half_width))
    return round((lowest + highest) / 2.0, 3)


CLOUD_WIDTH = 2.56  # the "sky-cloud" sprite at scale 1, world units


def star_ring(name, pos, radius, count=9, star_size=1.0, sprite="fx-star", layer=None, order=5):
    """A ring of `count` stars of `radius` about `pos`, turned by RotateStars. The first star is at
    the top of the circle: with an odd count no two stars start one behind the other."""
    stars = []
    for i in range(count):
        a = math.pi / 2 + 2 * math.pi * i / count
        stars.append(_obj("Star %d" % (i + 1), [round(radius * math.cos(a), 3), round(radius * math.sin(a), 3), 0],
                          layer=layer, components=[{"type": "SpriteRenderer", "fields": {
                              "sprite": sprite, "size": [star_size, star_size], "sortingOrder": order, "billboard": True}}]))
    return _obj(name, list(pos), rot=[100, 0, 0], layer=layer, components=[{"type": "RotateStars"}], children=stars)


def star_ring_view(half_height, at):
    """The camera of a star ring over a widget screen, named "Star View": `at` must be further in
    front of the ring than its radius (the tilted ring reaches that far towards the camera)."""
    return over_canvas_camera(half_height, RING_LAYER, at=at, depth=40, name="Star View", far=2000)
