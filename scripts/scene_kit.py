"""Pieces that every level generator writes the same way: reading and writing asset files,
interface rectangles and labels, the pop-up window, and template copies inlined in a scene."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")


def load(name):
    with open(os.path.join(ROOT, "templates", name + ".json")) as f:
        return json.load(f)


def save(folder, name, data):
    with open(os.path.join(ROOT, folder, name + ".json"), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def component(obj, kind):
    return next(c for c in obj["components"] if c["type"] == kind)


def rect(anchor, pos, size, pivot=None):
    r = {"type": "RectTransform", "anchorMin": anchor, "anchorMax": anchor, "anchoredPosition": pos, "sizeDelta": size}
    if pivot:
        r["pivot"] = pivot
    return r


def label(name, text, anchor, pos, size, font=48, color=None):
    lab = {"type": "Label", "text": text, "fontSize": font}
    if color:
        lab["color"] = color
    return {"name": name, "components": [rect(anchor, pos, size), lab]}


def popup(obj):
    """A window that pops up whenever it is shown: it fades in as it shrinks to its size."""
    ref = "@#" + obj["id"]
    obj["components"] += [{"type": "CanvasGroup"},
                          {"type": "PopupAnimator", "playOnEnable": True, "canvasGroup": ref, "rootTransform": ref}]
    return obj


def rebase(value, root_id):
    """Turns a template's own references into references by the inlined copy's id."""
    if isinstance(value, dict):
        return {k: rebase(v, root_id) for k, v in value.items()}
    if isinstance(value, list):
        return [rebase(v, root_id) for v in value]
    if isinstance(value, str) and value.startswith("@") and not value.startswith("@#"):
        head = value[1:].split("/")[0].split("#")[0]
        if ":" in head:
            return value  # an asset
        rest = value[2:] if value.startswith("@.") else "/" + value[1:]
        return "@#" + root_id + rest
    return value


# The outdoors every level shares: a clear sky paling to a haze at the horizon, which the far
# ground fades into, and a meadow round the playing field.
SKY_TOP = [0.32, 0.56, 0.9, 1]
SKY_HORIZON = [0.78, 0.87, 0.95, 1]
MEADOW = [0.36, 0.6, 0.3, 1]  # the land round the field, a shade under the field's green
SCENERY_COLORS = {
    "FieldEdge": [0.55, 0.47, 0.33, 1],  # the trodden border of the field
    "Lane": [0.52, 0.76, 0.4, 1],       # a strip the units march along, paler than the field
    "PropStone": [0.6, 0.6, 0.58, 1],
    "PropGrass": [0.28, 0.52, 0.22, 1],
    "PropWood": [0.55, 0.38, 0.22, 1],
}


def save_scenery_materials():
    for name, color in SCENERY_COLORS.items():
        save("materials", name, {"shader": "Standard", "colors": {"_Color": color}})


def camera(fog_start, fog_end, **fields):
    """A camera under the shared sky, over a meadow that runs on round the level's ground, whose
    view fades into the haze from `fog_start` to `fog_end` world units away, so the land ends in
    the distance and not at an edge."""
    return {"type": "Camera", "skyTop": SKY_TOP, "skyHorizon": SKY_HORIZON, "skyGround": MEADOW,
            "fogStart": fog_start, "fogEnd": fog_end, **fields}


def _piece(name, pos, scale, material, mesh="box", rotation=None, shadows=True):
    o = {"name": name, "position": pos, "scale": scale, "components": [
        dict({"type": "MeshRenderer", "mesh": mesh, "sharedMaterial": "@material:" + material},
             **({} if shadows else {"castShadows": False}))]}
    if rotation:
        o["rotation"] = rotation
    return o


def scenery(centre, size, lanes=(), lane_width=1.5, seed=1, fence=True):
    """The dressing of a playing field `size` (x, z) wide round `centre` (x, z): a trodden border
    along its sides, pale `lanes` (x positions) down its length, and a few stones, grass tufts and
    fence posts just outside it, on the camera's meadow. Nothing here has a collider, so units,
    the physics and the navigation bake never meet it."""
    import random
    rnd = random.Random(seed)
    cx, cz = centre
    w, d = size
    parts = []
    for side in (-1, 1):
        parts.append(_piece(f"Edge{'LR'[side > 0]}", [cx + side * (w / 2 - 0.3), 0.005, cz], [0.6, 0.01, d],
                            "FieldEdge", shadows=False))
    for i, x in enumerate(lanes):
        parts.append(_piece(f"Lane{i}", [x, 0.005, cz], [lane_width, 0.01, d - 1], "Lane", shadows=False))
    # Props stand in the meadow, a step outside the field, every few units along both sides.
    count = 0
    for side in (-1, 1):
        z = cz - d / 2 + rnd.uniform(1, 4)
        while z < cz + d / 2:
            x = cx + side * (w / 2 + rnd.uniform(0.8, 2.5))
            kind = rnd.random()
            if kind < 0.4:
                s = rnd.uniform(0.5, 1.1)
                parts.append(_piece(f"Stone{count}", [x, s * 0.2, z], [s, s * 0.6, s * 0.8], "PropStone", mesh="sphere",
                                    rotation=[0, rnd.uniform(0, 180), 0]))
            else:
                s = rnd.uniform(0.35, 0.6)
                parts.append(_piece(f"Tuft{count}", [x, s * 0.5, z], [s, s, s], "PropGrass", mesh="cone",
                                    shadows=False))
            count += 1
            z += rnd.uniform(4, 8)
    if fence:
        # A low fence across the far end, behind which the meadow runs on into the haze.
        far = cz + d / 2 + 1.5
        posts = max(2, round(w / 3))
        for i in range(posts + 1):
            parts.append(_piece(f"Post{i}", [cx - w / 2 + w * i / posts, 0.45, far], [0.18, 0.9, 0.18], "PropWood"))
        parts.append(_piece("Rail", [cx, 0.65, far], [w, 0.1, 0.08], "PropWood"))
    return {"name": "Scenery", "components": [], "children": parts}
