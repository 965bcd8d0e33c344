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
