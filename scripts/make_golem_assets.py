#!/usr/bin/env python3
"""Writes the golem siege level, its called golem's template and its materials.

The level: a countdown over the field, a stone golem that marches on three towers and strikes,
towers whose broken models fall apart into rigid blocks, a second golem that fights as a unit
and is called against the towers' guards, March and Call buttons, a time limit on screen, and
the win and fail screens of every level. Run from the repository root after changing the
layout or a unit template: python3 scripts/make_golem_assets.py
"""
import math

from scene_kit import PRESSED_BUTTON, button_image, camera, component, label, load, popup, rebase, rect, save, save_scenery_materials, scenery, top_bar


def box(name, pos, scale, material, collider=False, mesh="box", **extra):
    o = {"name": name, "position": pos, "scale": scale, "components": []}
    if collider:
        o["components"].append({"type": "BoxCollider", "size": [1, 1, 1]})
    o["components"].append({"type": "MeshRenderer", "mesh": mesh, "sharedMaterial": "@material:" + material})
    o.update(extra)
    return o


def stretch(inset=0):
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0],
            "sizeDelta": [-2 * inset, -2 * inset]}


def button(name, text, anchor, pos, size, calls, color=(0.2, 0.5, 0.9, 1)):
    return {
        "name": name,
        "components": [rect(anchor, pos, size), button_image(color),
                       {"type": "Button", "onClick": [dict(target=t, method=m, **({"arg": a} if a is not None else {}))
                                                      for t, m, a in calls], "pressedSprite": PRESSED_BUTTON}],
        "children": [label("Label", text, [0.5, 0.5], [0, 0], size, 60)],
    }


def placed(template, root_id, pos, yaw, **extra):
    """A copy of a unit template standing in the scene."""
    u = rebase(template, root_id)
    u.update({"id": root_id, "position": pos, "rotation": [0, yaw, 0]}, **extra)
    return u


MATERIALS = {
    "GolemStone": [0.55, 0.5, 0.47, 1],
    "GolemEyes": [1, 0.55, 0.1, 1],
    "TowerStone": [0.78, 0.72, 0.6, 1],
    "TowerRoof": [0.72, 0.22, 0.16, 1],
    "GroundCrack": [0.22, 0.18, 0.15, 1],
}
for name, color in MATERIALS.items():
    save("materials", name, {"shader": "Standard", "colors": {"_Color": color}})
save("materials", "GolemTrail", {"shader": "Trail", "colors": {"_Color": [1, 0.6, 0.2, 1]},
                                 "textures": {"_MainTex": {"texture": "textures/MissileTrail.png", "offset": [0, 0],
                                                           "scale": [2, 1]}}})

# The called golem: a heavy melee unit of the player's side with a blocky stone body.
unit = load("MeleeUnitPlayer")
unit["name"] = "GolemUnit"
unit["scale"] = [1.6, 1.6, 1.6]
# Full health is stored, not only set when the unit starts: the call shows the golem with its
# unit held off, and its dissolve effect would take a health of 0 for a death.
component(unit, "Unit").update({"MaxHealth": 900, "Health": 900, "Damage": 60, "Speed": 2.5, "AttackInterval": 1.2})
component(unit, "NavAgent")["speed"] = 2.5
for child in unit["children"]:
    if child["name"] == "Body":
        child.update({"scale": [1, 1.2, 0.8]})
        component(child, "MeshRenderer").update({"mesh": "box", "sharedMaterial": "@material:GolemStone"})
save("templates", "GolemUnit", unit)


def marching_golem():
    """The golem the siege sends: a pivot that moves it, a body that turns about the pivot,
    fists that leave trails once it sets off."""
    parts = [box("LegL", [-0.55, 0.6, 0], [0.7, 1.2, 0.7], "GolemStone"),
             box("LegR", [0.55, 0.6, 0], [0.7, 1.2, 0.7], "GolemStone"),
             box("Torso", [0, 2.0, 0], [2.0, 1.6, 1.3], "GolemStone"),
             box("Head", [0, 3.15, 0.1], [0.8, 0.7, 0.8], "GolemStone"),
             box("Eyes", [0, 3.25, 0.5], [0.5, 0.12, 0.05], "GolemEyes"),
             box("ArmL", [-1.35, 1.8, 0.15], [0.6, 1.6, 0.6], "GolemStone"),
             box("ArmR", [1.35, 1.8, 0.15], [0.6, 1.6, 0.6], "GolemStone"),
             box("FistL", [-1.35, 0.8, 0.3], [0.85, 0.8, 0.85], "GolemStone"),
             box("FistR", [1.35, 0.8, 0.3], [0.85, 0.8, 0.85], "GolemStone")]
    trail = {"type": "TrailRenderer", "sharedMaterial": "@material:GolemTrail", "time": 0.7, "startWidth": 0.6,
             "endWidth": 0, "castShadows": False}
    trails = {"name": "Trails", "active": False, "components": [], "children": [
        {"name": "TrailL", "position": [-1.35, 0.8, 0.3], "components": [dict(trail)]},
        {"name": "TrailR", "position": [1.35, 0.8, 0.3], "components": [dict(trail)]}]}
    # Set off turned away, the body comes round to face the towers over the march.
    body = {"name": "Golem", "id": "golem", "rotation": [0, -30, 0], "components": [
        {"type": "AnimationController", "controller": "@controller:Golem"},
        {"type": "Rotator", "enabled": False, "axis": [0, 1, 0], "rotationPoint": "@#golemPivot", "speed": 6}],
        "children": parts + [trails]}
    return {"name": "GolemPivot", "id": "golemPivot", "position": [0, 0, -14], "components": [
        {"type": "Movement", "enabled": False, "movementVector": [0, 0, 1.8]}], "children": [body]}


def tower(index, pos):
    """A tower whose intact model gives way to a stack of loose blocks and its roof."""
    intact = {"name": "Intact", "components": [], "children": [
        box("Walls", [0, 2, 0], [2.2, 4, 2.2], "TowerStone", collider=True),
        box("Roof", [0, 4.7, 0], [2.8, 1.4, 2.8], "TowerRoof", mesh="cone")]}
    pieces = []
    # Blocks a little apart and clear of the ground, so they start free of contacts.
    for level in range(4):
        for i, (x, z) in enumerate(((-0.55, -0.55), (0.55, -0.55), (-0.55, 0.55), (0.55, 0.55))):
            pieces.append(box(f"Block{level}{i}", [x, 0.55 + 1.05 * level, z], [1, 1, 1], "TowerStone", collider=True))
    # The roof in two halves, so neither sits over the blast and only goes straight up.
    pieces += [box(f"Roof{i}", [x, 4.8, 0], [1, 1, 1.8], "TowerRoof", collider=True) for i, x in enumerate((-0.55, 0.55))]
    for p in pieces:
        p["components"].append({"type": "Rigidbody", "mass": 1})
    tid = f"tower{index}"
    broken = {"name": "Broken", "active": False, "components": [], "children": pieces}
    return {"name": f"Tower{index}", "id": tid, "position": pos, "components": [{
        "type": "DestroyableBulding", "aliveBuilding": f"@#{tid}/Intact", "blowBuilding": f"@#{tid}/Broken",
        "pieces": [f"@#{tid}/Broken/{p['name']}#Rigidbody" for p in pieces], "explosionForce": 450}],
        "children": [intact, broken]}


def cracks():
    """Cracks that open in the ground in front of the golem at its first strike."""
    lines = []
    for i, yaw in enumerate((-50, -15, 20, 55)):
        at = [round(1.9 * math.sin(math.radians(yaw)), 3), 0.02, round(1.9 * math.cos(math.radians(yaw)), 3)]
        lines.append(box(f"Crack{i}", at, [0.25, 0.04, 3.5], "GroundCrack", rotation=[0, yaw, 0]))
    return {"name": "Cracks", "id": "cracks", "active": False, "position": [0, 0, -3.6], "components": [],
            "children": lines}


TOWERS = [tower(0, [-3.4, 0, -0.6]), tower(1, [0, 0, 0.4]), tower(2, [3.4, 0, -0.6])]
enemy = load("MeleeUnitEnemy")
GUARDS = [placed(enemy, f"guard{i}", pos, 200, name=f"Guard{i}") for i, pos in
          enumerate(([5.5, 0, 3], [7, 0, 4.5], [4, 0, 5]))]
TIME_LIMIT = 45

countdown = {"name": "Countdown", "id": "countdown", "components": [
    rect([0.5, 1], [0, -300], [560, 170]), {"type": "AnimationController", "controller": "@controller:GolemTimer"}],
    "children": [
        {"name": "Back", "components": [stretch(), {"type": "Image", "sprite": "@sprite:White", "color": [0, 0, 0, 0.55],
                                                   "raycastTarget": False}]},
        {"name": "Fill", "components": [stretch(12), {"type": "Image", "sprite": "@sprite:White",
                                                      "color": [1, 0.55, 0.15, 0.9], "raycastTarget": False}]},
        label("Number", "5", [0.5, 0.5], [0, 0], [560, 170], 110)]}

hud = {"name": "HUD", "components": [{"type": "Canvas"}, stretch()], "children": [
    *top_bar(left=dict(label("TimeLeft", f"Time 0:{TIME_LIMIT:02}", [0, 1], [230, -110], [400, 90], 56), id="timeLeft"), coins=False),
    countdown,
    dict(button("MarchButton", "March", [0.3, 0], [0, 190], [420, 150],
                [("@#level#GolemController", "March", None), ("@#marchButton", "SetActive", False)]), id="marchButton"),
    dict(button("CallButton", "Call golem", [0.7, 0], [0, 190], [420, 150],
                [("@#level#CallGolem", "CallIn", None), ("@#callButton", "SetActive", False)],
                color=(0.55, 0.45, 0.35, 1)), id="callButton"),
    popup({"name": "WinScreen", "id": "win", "active": False, "components": [
        stretch(), {"type": "Image", "sprite": "@sprite:White", "color": [0, 0.3, 0, 0.7]}],
        "children": [label("Title", "You win!", [0.5, 0.6], [0, 0], [800, 140], 96),
                     button("Next", "Next", [0.5, 0.35], [0, 0], [420, 140],
                            [("@#level#LoaderControls", "RegisterFinishScene", None),
                             ("@#level#LoaderControls", "LoadCurrentLevel", None)])]}),
    popup({"name": "FailScreen", "id": "fail", "active": False, "components": [
        stretch(), {"type": "Image", "sprite": "@sprite:White", "color": [0.3, 0, 0, 0.7]}],
        "children": [label("Title", "You lose", [0.5, 0.6], [0, 0], [800, 140], 96),
                     button("Retry", "Retry", [0.5, 0.35], [0, 0], [420, 140],
                            [("@#level#LoaderControls", "RegisterFail", None),
                             ("@#level#LoaderControls", "RestartScene", None)])]}),
]}

level = {"name": "Level", "id": "level", "components": [
    {"type": "GolemController", "timerSeconds": 5, "timerToAttackTower": 5,
     "timerRootAnim": "@#countdown#AnimationController", "timerText": "@#countdown/Number#Label",
     "timerFillImage": "@#countdown/Fill#Image", "golemAnim": "@#golem#AnimationController",
     "golemRotator": "@#golem#Rotator", "golemMover": "@#golemPivot#Movement",
     "destroyObjects": [f"@#{t['id']}#DestroyableBulding" for t in TOWERS], "trailEffect": "@#golem/Trails",
     "activateOnFirstHit": ["@#cracks"]},
    {"type": "CallGolem", "GolemUnit": "@#golemUnit#Unit", "OrderDelay": 1, "OrderPos": "@#orderPos"},
    {"type": "LevelManager", "WinScreen": "@#win", "FailScreen": "@#fail"},
    {"type": "LoaderControls"},
    {"type": "WhenAllInactive", "objects": [f"@#{t['id']}/Intact" for t in TOWERS],
     "onAllInactive": [{"target": "@#level#LevelManager", "method": "DelayedWinScreen"}]},
    {"type": "AfterSeconds", "seconds": TIME_LIMIT,
     "onElapsed": [{"target": "@#level#LevelManager", "method": "DelayedFailScreen"}]},
    {"type": "TimeLeftLabel", "rule": "@#level#AfterSeconds", "label": "@#timeLeft#Label", "prefix": "Time "},
]}

objects = [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 12.5, -22], "rotation": [30, 0, 0],
     "components": [camera(35, 75)]},
    {"name": "Navigation", "components": [{"type": "NavSurface", "agentRadius": 0.45, "walkableLayers": ["Ground"],
                                           "obstacleLayers": ["Default"], "maxAgents": 32}]},
    dict(box("Ground", [0, -0.5, 0], [40, 1, 70], "Ground", collider=True), layer="Ground"),
    scenery((0, 0), (40, 70)),
    marching_golem(),
    cracks(),
    *TOWERS,
    placed(unit, "golemUnit", [4.5, 0, -9], 0, active=False),
    {"name": "OrderPoint", "id": "orderPos", "position": [5, 0, 9], "components": []},
    {"name": "Guards", "components": [], "children": GUARDS},
    level,
    hud,
]
component(objects[2], "MeshRenderer")["castShadows"] = False  # the ground is what shadows fall on
save_scenery_materials()
save("scenes", "Golem_01", {"objects": objects})
