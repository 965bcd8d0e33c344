"""Pieces that every level generator writes the same way: reading and writing asset files,
interface rectangles, labels, buttons and panels in the game's one look, the top bar, the pop-up
window, and template copies inlined in a scene."""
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


# Every label is bold with a dark outline and a soft drop shadow, so it reads over sky, grass and
# fights alike; both grow with the text.
TEXT_OUTLINE = [0.06, 0.06, 0.12, 1]
TEXT_SHADOW = [0, 0, 0, 0.45]


def text_look(font):
    return {"bold": True, "outlineColor": TEXT_OUTLINE, "outlineWidth": round(max(font * 0.06, 0.01 if font < 2 else 2), 3),
            "shadowColor": TEXT_SHADOW, "shadowOffset": [0, -round(font * 0.07, 3)]}


def label(name, text, anchor, pos, size, font=48, color=None):
    lab = {"type": "Label", "text": text, "fontSize": font, **text_look(font)}
    if color:
        lab["color"] = color
    return {"name": name, "components": [rect(anchor, pos, size), lab]}


def button_image(color):
    """The rounded button on its darker foot, tinted `color`; it sinks onto its foot while held."""
    return {"type": "Image", "sprite": "@sprite:Button", "color": list(color)}


PRESSED_BUTTON = "@sprite:ButtonPressed"


def panel_image(color):
    """A rounded panel tinted `color`, for cards and bars that hold other elements."""
    return {"type": "Image", "sprite": "@sprite:Panel", "color": list(color), "raycastTarget": False}


# The top bar, the same in every mode: a dark rounded strip over the top of the screen, the
# level's title (or the mode's own line, such as the time left) on its left, the coins on its right.
TOP_BAR_Y = -100
TOP_TEXT_FONT = 64


def top_bar(left=None, coins=True):
    """The HUD children of the top bar. `left` is the label object on its left (it is moved
    into the bar's slot and given the bar's text style); `coins` adds the coin counter: the
    flying-coins canvas with the coin the coins fly to, and the money counter beside it."""
    bar = [{"name": "TopBar", "components": [rect([0.5, 1], [0, TOP_BAR_Y + 10], [1060, 150]),
                                            panel_image([0.1, 0.13, 0.25, 0.7])]}]
    if left:
        for c in left["components"]:
            if c["type"] == "RectTransform":
                c.update(rect([0, 1], [250, TOP_BAR_Y], [440, 96]))
            if c["type"] == "Label":
                c.update({"fontSize": TOP_TEXT_FONT, **text_look(TOP_TEXT_FONT)})
        bar.append(left)
    if coins:
        bar += [{"name": "FlyingCoins", "id": "coins", "components": [
                    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
                    {"type": "FlyingCoinsCanvas", "coinPrefab": "@template:FlyingCoin", "flyingCoinsRoot": "@#coins/Flying",
                     "coinsTargetPoint": "@#coins/CoinCounter", "flySpeed": 2500}],
                 "children": [{"name": "Flying", "components": [{"type": "RectTransform"}]},
                              {"name": "CoinCounter", "components": [rect([1, 1], [-110, TOP_BAR_Y], [96, 96]),
                                                                     {"type": "Image", "sprite": "@sprite:Coin", "raycastTarget": False}]}]},
                dict(label("Money", "0", [1, 1], [-300, TOP_BAR_Y], [260, 96], TOP_TEXT_FONT), id="money")]
        bar[-1]["components"].append({"type": "UI_MoneyCounter", "coins_tmp": "@#money#Label"})
    return bar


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
