"""What every content generator shares: colours, objects and meshes in one key order, and the writer
that marks each file as generated and keeps vectors on one line. Import it from a generator beside it:

    from common import mesh, obj, rgb, sprite, write_content

A file written by write_content starts with "generated": "scripts/content/<script> - do not edit";
the game's readers take the mark off and ignore it. Lists of numbers (positions, colours, sizes) and
lists of those (animation keys such as [0.5, [0, 1, 0]]) are written on one line; everything else
is indented by one space, as json.dump(indent=1) does.
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")


def rgb(c, a=1.0):
    """A colour "#rrggbb" or [r, g, b] as [r, g, b, a]; [r, g, b, a] stays as it is."""
    if isinstance(c, str):
        h = c.lstrip("#")
        return [round(int(h[i:i + 2], 16) / 255.0, 3) for i in (0, 2, 4)] + [a]
    return list(c) + ([a] if len(c) == 3 else [])


def obj(name, pos=None, rot=None, scale=None, components=None, children=None, active=True, tag=None, layer=None):
    """A scene object; keys come in the loader's order and only when they say something."""
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if not active:
        o["active"] = False
    if pos is not None:
        o["position"] = list(pos)
    if rot is not None:
        o["rotation"] = list(rot)
    if scale is not None:
        o["scale"] = list(scale)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def mesh(name, shape, pos, scale, color, rot=None, shine=0.1, texture=None, tiling=None, shader=None,
         children=None, collider=None, active=True):
    """A lit mesh ("cube", "sphere", "capsule" ...) of a colour, with an optional texture and collider."""
    f = {"mesh": shape, "color": rgb(color), "specular": shine}
    if texture:
        f["texture"] = texture
    if tiling:
        f["tiling"] = tiling
    if shader:
        f["shader"] = shader
    comps = [{"type": "MeshRenderer", "fields": f}]
    if collider:
        comps.append(collider)
    return obj(name, pos, rot, scale, comps, children, active=active)


def sprite_renderer(image, size, order=0, color=None, flip_x=False):
    """A world sprite of the atlas; `color` is "#rrggbb" or [r, g, b, a]."""
    f = {"sprite": image, "size": size, "sortingOrder": order}
    if color:
        f["color"] = rgb(color) if isinstance(color, str) else color
    if flip_x:
        f["flipX"] = True
    return {"type": "SpriteRenderer", "fields": f}


def sprite(name, image, pos, size, order=0, color=None, active=True, extra=None, flip_x=False):
    """An object that shows one sprite, with `extra` components after it."""
    return obj(name, pos, components=[sprite_renderer(image, size, order, color, flip_x)] + (extra or []), active=active)


def _is_number(v):
    return isinstance(v, (int, float)) and not isinstance(v, bool)


def _flat(v):
    """A vector, or a list of vectors and numbers: short enough to read on one line."""
    if not isinstance(v, list):
        return False
    return all(_is_number(x) or (isinstance(x, list) and all(_is_number(y) for y in x)) for x in v)


def dumps(value, indent=1, level=0):
    """JSON text as json.dump(indent=1) writes it, but with vectors (see _flat) on one line."""
    pad, inner = " " * (indent * level), " " * (indent * (level + 1))
    if isinstance(value, dict):
        if not value:
            return "{}"
        items = ["%s%s: %s" % (inner, json.dumps(k, ensure_ascii=False), dumps(v, indent, level + 1))
                 for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        if not value:
            return "[]"
        if _flat(value):
            return json.dumps(value, separators=(", ", ": "))
        return "[\n" + ",\n".join(inner + dumps(v, indent, level + 1) for v in value) + "\n" + pad + "]"
    return json.dumps(value, ensure_ascii=False)


def generated_mark(script):
    """The note at the top of a generated file: which script writes it."""
    return "scripts/content/%s - do not edit" % os.path.basename(script)


def write_content(path, data, script):
    """Writes `data` to assets/<path>, marked as written by `script` (pass __file__)."""
    full = os.path.join(ASSETS, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    marked = {"generated": generated_mark(script)}
    marked.update(data)
    with open(full, "w", encoding="utf-8") as f:
        f.write(dumps(marked))
        f.write("\n")
