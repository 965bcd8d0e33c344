#!/usr/bin/env python3
"""Writes the squad battle templates and levels Squad_01 and Squad_02.

Each level: a player base at -Z and an enemy base at +Z, each a few stationary units under one
root; squads on both sides that hold their posts through the preparation and then march on the
other base; the player's hero with the tornado spell. Run from the repository root after
changing a unit template or the layout: python3 scripts/make_squad_levels.py
"""

from scene_kit import PRESSED_BUTTON, button_image, camera, component, label, load, popup, rebase, rect, save, save_scenery_materials, scenery, top_bar


def child(obj, name):
    return next(c for c in obj["children"] if c["name"] == name)


def box(name, pos, scale, material, layer=None):
    o = {"name": name, "position": pos, "scale": scale, "components": [
        {"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "MeshRenderer", "mesh": "box", "sharedMaterial": "@material:" + material}]}
    if layer:
        o["layer"] = layer
    if layer == "Ground":
        o["components"][1]["castShadows"] = False  # what shadows fall on
    return o


def stretch(inset=0):
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0], "sizeDelta": [-inset, -inset]}


def button(name, text, anchor, pos, size, calls, color=(0.2, 0.5, 0.9, 1), extra=()):
    return {
        "name": name,
        "components": [rect(anchor, pos, size), *extra, button_image(color),
                       {"type": "Button", "onClick": [dict({"target": t, "method": m}, **({"arg": a} if a is not None else {}))
                                                      for t, m, a in calls], "pressedSprite": PRESSED_BUTTON}],
        "children": [label("Label", text, [0.5, 0.5], [0, 0], size, 60)],
    }


def with_icon(obj, sprite):
    """A button with its icon at the left end and its label moved over to make room."""
    label_obj = obj["children"][0]
    component(label_obj, "RectTransform")["anchoredPosition"] = [50, 0]
    obj["children"].append({"name": "Icon", "components": [rect([0, 0.5], [80, 6], [110, 110]),
                                                           {"type": "Image", "sprite": sprite, "raycastTarget": False}]})
    return obj


def pulse(obj):
    """A button that keeps pulsing while it is shown, to draw the eye."""
    obj["components"].append({"type": "ScalePulseAnimator", "playOnEnable": True, "loop": True, "root": "@#" + obj["id"],
                              "countOfPulsing": 2, "tickTime": 0.15, "maxScaleValue": 1.15, "delayTime": 0.6})
    return obj


def bar(name, size, fill_color, text=None, text_id=None, active=True):
    """A world-canvas bar: a dark back, a fill, and an optional number over it."""
    children = [
        {"name": "Back", "components": [stretch(), {"type": "Image", "sprite": "@sprite:White", "raycastTarget": False,
                                                   "color": [0.08, 0.08, 0.1, 0.9]}]},
        {"name": "Fill", "components": [stretch(0.06), {"type": "Image", "sprite": "@sprite:White", "raycastTarget": False,
                                                        "color": fill_color}]},
    ]
    if text is not None:
        t = {"name": "Text", "components": [stretch(), {"type": "Label", "text": text, "fontSize": size[1] * 0.9}]}
        if text_id:
            t["id"] = text_id
        children.append(t)
    o = {"name": name, "components": [stretch()], "children": children}
    if not active:
        o["active"] = False
    return o


def placed(template, root_id, name, pos, rot):
    """A copy of a template standing in the scene."""
    o = rebase(load(template), root_id)
    o.update({"id": root_id, "name": name, "position": pos, "rotation": rot})
    return o


# --- templates

def base_part(side, name, health, scale):
    """One building of a base: a unit that never moves and hits back at whoever comes close."""
    t = load("MeleeUnitPlayer" if side == "Player" else "MeleeUnitEnemy")
    t["name"] = name
    unit = component(t, "Unit")
    unit.update({"MaxHealth": health, "Damage": 12, "Speed": 0, "AttackRange": 1.5, "AgroRange": 4})
    # The agent no wider than the body, so that attackers crowding round it come within reach.
    component(t, "NavAgent").update({"speed": 0, "radius": 0.5 * scale[0]})
    component(t, "CapsuleCollider").update({"radius": 0.5 * scale[0]})
    body = child(t, "Body")
    body["components"][0]["mesh"] = "box"
    body["scale"] = scale
    body["position"] = [0, scale[1] / 2, 0]
    component(child(t, "Aggro"), "SphereCollider")["radius"] = 4
    bar_ = child(t, "HealthBar")
    bar_["position"] = [0, scale[1] + 0.6, 0]
    component(bar_, "RectTransform")["sizeDelta"] = [2.6, 0.35]
    return t


def soldier(kind, side):
    """A squad soldier: the combat unit whose agent stops right on its point, for a plain move
    ends only within 0.1 of it and a squad goes only once everyone stands at the post."""
    t = load(f"{kind}Unit{side}")
    t["name"] = f"Squad{kind}{side}"
    component(t, "NavAgent")["stoppingDistance"] = 0.05
    return t


for side in ("Player", "Enemy"):
    for kind in ("Melee", "Ranged"):
        save("templates", f"Squad{kind}{side}", soldier(kind, side))
    save("templates", f"SquadKeep{side}", base_part(side, f"SquadKeep{side}", 1500, [2.6, 3.2, 2.6]))
    save("templates", f"SquadTower{side}", base_part(side, f"SquadTower{side}", 800, [1.6, 2.6, 1.6]))


# --- levels

BASE_Z = 12
POST_Z = 17


def base(side, ids):
    """Two towers and a keep in front of the side's posts, between the squads' lanes: whoever
    marches on a side meets its base before the soldiers respawning behind it."""
    sign = -1 if side == "Player" else 1
    parts = [(f"SquadTower{side}", -5.5, BASE_Z), (f"SquadKeep{side}", 0, BASE_Z - 3), (f"SquadTower{side}", 5.5, BASE_Z)]
    children = [placed(template, f"{ids}{i}", f"{side}Base{i}", [x, 0, sign * z], [0, 0 if side == "Player" else 180, 0])
                for i, (template, x, z) in enumerate(parts)]
    return {"name": f"{side}Base", "id": ids, "components": [], "children": children}


# Once a base has fallen the squads stop: no more waves, and the helpers waiting at their posts
# go. Units already sent fight on.
STOP_SQUADS = {"target": "@#squads", "method": "SetActive", "arg": False}


class Level:
    def __init__(self, index):
        self.index = index
        self.objects = []
        self.squads = []
        self.widgets = []

    def squad(self, side, x, helpers, interval, prefab, leader_prefab=None, leader_unit=None, variant=None,
              inactive=(), leader_id=None):
        """A squad around the post at (x, POST_Z) of its side: the leader in front, the helpers on a
        row behind, every post at least 4 from the next so that nobody crowds another off it."""
        sign = -1 if side == "Player" else 1
        name = f"{side}Squad{len(self.squads)}"
        sid = name.lower()
        facing = [0, 0 if side == "Player" else 180, 0]
        spawn_z = sign * (POST_Z + 10)
        slots = []

        def local(px, pz):
            return [px, 0, pz] if side == "Player" else [-px, 0, -pz]

        def slot(slot_name, post, unit_prefab, my_unit=None, slot_id=None):
            sp = {"type": "SquadUnitPoint", "MyUnitPrefab": "@template:" + unit_prefab,
                  "MyUnitSpawnPos": f"@#{sid}/{slot_name}/Spawn#Transform",
                  "MyUnitMoveAfterSpawnPos": f"@#{sid}/{slot_name}/Post#Transform"}
            if my_unit:
                sp["MyUnit"] = my_unit
            if variant == "new":
                sp["CreateNewInsteadRevive"] = True
            if variant == "await":
                sp.update({"CreateNewInsteadRevive": True, "AwaitDeathToRespawn": True})
            # The slot faces its side's way, and its points lie in its own space.
            o = {"name": slot_name, "position": [0, 0, 0], "rotation": facing, "components": [sp], "children": [
                {"name": "Spawn", "position": local(post[0], spawn_z), "components": []},
                {"name": "Post", "position": local(post[0], post[1]), "components": []}]}
            if slot_name in inactive:
                o["active"] = False
            slots.append(o)

        lead_z = sign * POST_Z
        if leader_prefab:
            slot("Leader", [x, lead_z], leader_prefab, leader_unit)
        helper_names = []
        rows = [(x - 3.5, lead_z + sign * 4), (x + 3.5, lead_z + sign * 4), (x, lead_z + sign * 8)]
        for i in range(helpers):
            slot(f"Helper{i}", list(rows[i]), prefab)
            helper_names.append(f"Helper{i}")
        target_z = -sign * BASE_Z
        # The countdown above the squad's post, on a world canvas that turns to the camera.
        widget = {"name": f"{name}Widget", "position": [x, 4.2, lead_z + sign * 2],
                  "components": [{"type": "RectTransform", "pivot": [0.5, 0], "sizeDelta": [4, 1]},
                                 {"type": "Canvas", "renderMode": "world", "faceCamera": True}],
                  "children": [dict(bar("Countdown", [4, 1], [1, 0.75, 0.2, 1], "", f"{sid}cdtext", active=False), id=f"{sid}cd"),
                               dict(label("Ready", "READY", [0.5, 0.5], [0, 0], [4, 1], 1,
                                          [0.5, 1, 0.5, 1] if side == "Player" else [1, 0.5, 0.45, 1]), id=f"{sid}nocd")]}
        sq = {"type": "SquadPoint", "Helpers": [f"@#{sid}/{h}#SquadUnitPoint" for h in helper_names],
              "AttackOrderPoint": f"@#{sid}/Target#Transform", "RespawnInterval": interval,
              "CDText": f"@#{sid}cdtext#Label", "CDFillImg": f"@#{sid}cd/Fill#Image",
              "CDGroup": f"@#{sid}cd", "NOCDGroup": f"@#{sid}nocd"}
        if leader_prefab:
            sq["Leader"] = f"@#{sid}/Leader#SquadUnitPoint"
        obj = {"name": name, "id": sid, "components": [sq],
               "children": slots + [{"name": "Target", "position": [x * 0.5, 0, target_z], "components": []}]}
        self.squads.append(obj)
        self.widgets.append(widget)
        return sid

    def write(self, start_gold, prep, extra_objects, hero, transfer):
        objects = [
            {"name": "Level", "id": "level", "components": [
                {"type": "RTS_LevelManager", "TimeToAttackPhase": prep, "StartGold": start_gold},
                {"type": "LevelManager", "WinScreen": "@#win", "FailScreen": "@#fail"},
                {"type": "LoaderControls"},
                {"type": "WhenAllDead", "root": "@#enemybase", "onAllDead": [{"target": "@#level#LevelManager", "method": "DelayedWinScreen"}, STOP_SQUADS]},
                {"type": "WhenAllDead", "root": "@#playerbase", "onAllDead": [{"target": "@#level#LevelManager", "method": "DelayedFailScreen"}, STOP_SQUADS]},
                # A stalemate is a loss too, so a level always ends.
                {"type": "AfterSeconds", "seconds": 270, "onElapsed": [{"target": "@#level#LevelManager", "method": "DelayedFailScreen"}, STOP_SQUADS]},
            ]},
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 62, -50], "rotation": [52, 0, 0],
             "components": [camera(90, 150)]},
            {"name": "Navigation", "components": [{"type": "NavSurface", "agentRadius": 0.45, "walkableLayers": ["Ground"],
                                                   "obstacleLayers": ["Default"], "maxAgents": 128}]},
            dict(box("Ground", [0, -0.5, 0], [34, 1, 66], "Ground", layer="Ground")),
            # The squads' three lanes, from post to post.
            scenery((0, 0), (34, 66), lanes=(-11, 0, 11), lane_width=4, seed=self.index),
            base("Player", "playerbase"),
            base("Enemy", "enemybase"),
        ]
        objects.append({"name": "Squads", "id": "squads", "components": [], "children": self.squads})
        objects += extra_objects
        objects += [hero]
        if transfer:
            objects.append({"name": "LeaderTransfer", "components": [
                {"type": "TransferSquadLeader", "From": f"@#{transfer[0]}#SquadPoint", "To": f"@#{transfer[1]}#SquadPoint"}]})
        objects += self.widgets
        objects.append(hud())
        objects.append({"name": "Pooler", "components": [{"type": "Pooler"}]})
        save("scenes", f"Squad_0{self.index}", {"objects": objects})


def hud():
    return {"name": "HUD", "components": [
        {"type": "Canvas"}, stretch(),
        {"type": "UI_LevelManager", "poups_container": "@#popups#RectTransform", "poup_label_prefab": "@template:PopupLabel",
         "timerAnim": "@#timer#AnimationController", "timerText": "@#timer/Text#Label"}], "children": [
        {"name": "Popups", "id": "popups", "components": [stretch()]},
        *top_bar(),
        {"name": "Timer", "id": "timer", "components": [rect([0.5, 1], [0, -290], [700, 120]),
                                                        {"type": "AnimationController", "controller": "@controller:LevelTimer"}, {"type": "CanvasGroup"}],
         "children": [label("Caption", "Battle starts in", [0.5, 1], [0, 10], [700, 60], 44),
                      label("Text", "", [0.5, 0.5], [0, -30], [700, 100], 84, [1, 0.85, 0.3, 1])]},
        pulse(dict(with_icon(button("LearnTornado", "Learn Tornado", [0.5, 0], [0, 170], [680, 160],
                                    [("@#learn#ActivateTornado", "ClickOnActivateTornado", None), ("@#learn", "SetActive", False)],
                                    color=(0.85, 0.45, 0.1, 1), extra=[{"type": "ActivateTornado"}]), "@sprite:Tornado"), id="learn")),
        popup({"name": "WinScreen", "id": "win", "active": False, "components": [stretch(), {"type": "Image", "sprite": "@sprite:White", "color": [0, 0.3, 0, 0.7]}],
               "children": [label("Title", "You win!", [0.5, 0.6], [0, 0], [800, 140], 96),
                            button("Next", "Next", [0.5, 0.35], [0, 0], [420, 140],
                                   [("@#level#LoaderControls", "RegisterFinishScene", None), ("@#level#LoaderControls", "LoadCurrentLevel", None)])]}),
        popup({"name": "FailScreen", "id": "fail", "active": False, "components": [stretch(), {"type": "Image", "sprite": "@sprite:White", "color": [0.3, 0, 0, 0.7]}],
               "children": [label("Title", "You lose", [0.5, 0.6], [0, 0], [800, 140], 96),
                            button("Retry", "Retry", [0.5, 0.35], [0, 0], [420, 140],
                                   [("@#level#LoaderControls", "RegisterFail", None), ("@#level#LoaderControls", "RestartScene", None)])]}),
    ]}


def hero(x, z, health, damage, tornado_damage):
    """The player's hero, placed in the scene: a large melee unit with the tornado spell, whose
    widget (the cooldown as a number over a fill) stands above its health bar."""
    h = placed("SquadMeleePlayer", "hero", "Hero", [x, 0, z], [0, 0, 0])
    h["scale"] = [1.35, 1.35, 1.35]
    component(h, "Unit").update({"MaxHealth": health, "Damage": damage, "AttackInterval": 0.8})
    component(child(h, "Body"), "MeshRenderer")["sharedMaterial"] = "@material:HeroBody"
    h["children"] += [
        {"name": "Tornado", "id": "tornado", "active": False, "layer": "Triggers", "position": [0, 1, 0], "components": [
            {"type": "SphereCollider", "isTrigger": True, "radius": 3.2},
            {"type": "TornadoTrigger", "Owner": "@#hero#Unit", "Damage": tornado_damage},
            {"type": "MeshRenderer", "mesh": "sphere", "sharedMaterial": "@material:Tornado", "castShadows": False}],
         "scale": [1, 0.6, 1]},
        {"name": "Spin", "id": "spin", "position": [0, 1.1, 0], "components": [], "children": [
            {"name": "Blade", "position": [0, 0, 0], "scale": [2.4, 0.12, 0.3], "components": [
                {"type": "MeshRenderer", "mesh": "box", "sharedMaterial": "@material:Tornado", "castShadows": False}]}]},
        {"name": "TornadoWidget", "id": "twidget", "active": False, "position": [0, 3.0, 0],
         "components": [{"type": "RectTransform", "pivot": [0.5, 0], "sizeDelta": [1.6, 0.5]},
                        {"type": "Canvas", "renderMode": "world", "faceCamera": True}],
         "children": [bar("Cooldown", [1.6, 0.5], [0.95, 0.55, 0.15, 1], "", "tcdtext"),
                      {"name": "Icon", "components": [rect([0, 0.5], [-0.35, 0], [0.6, 0.6]),
                                                      {"type": "Image", "sprite": "@sprite:Tornado", "raycastTarget": False}]}]},
    ]
    h["components"].append({"type": "TornadoCast", "Hero": "@#hero#Unit", "Interval": 6, "Length": 3,
                            "TornadoObject": "@#tornado", "TornadoWidget": "@#twidget", "CDText": "@#tcdtext#Label",
                            "CDFillImg": "@#twidget/Cooldown/Fill#Image", "SpinObject": "@#spin", "SpinSpeed": 540})
    return h


save("materials", "Tornado", {"shader": "Standard", "colors": {"_Color": [0.85, 0.9, 1, 0.45]}})
save("materials", "HeroBody", {"shader": "Standard", "colors": {"_Color": [1, 0.8, 0.2, 1]}})

def warlord(root_id, x, z, health):
    """An enemy leader placed in the scene, larger and sturdier than the rest."""
    w = placed("SquadMeleeEnemy", root_id, "Warlord", [x, 0, z], [0, 180, 0])
    w["scale"] = [1.25, 1.25, 1.25]
    component(w, "Unit").update({"MaxHealth": health, "Damage": 25})
    return w


# Squad_01: the player's squads outnumber the enemy's; the tornado makes it quicker.
save_scenery_materials()
one = Level(1)
one.squad("Player", -11, 3, 6, "SquadMeleePlayer", "SquadMeleePlayer", variant="new")
one.squad("Player", 0, 3, 6, "SquadRangedPlayer", "SquadMeleePlayer", leader_unit="@#hero#Unit")
one.squad("Player", 11, 3, 6, "SquadMeleePlayer", "SquadMeleePlayer", variant="await")
e0 = one.squad("Enemy", -11, 2, 10, "SquadMeleeEnemy", "SquadMeleeEnemy", leader_unit="@#warlord#Unit")
e1 = one.squad("Enemy", 0, 2, 10, "SquadRangedEnemy", "SquadMeleeEnemy")
one.squad("Enemy", 11, 2, 10, "SquadMeleeEnemy", "SquadMeleeEnemy", variant="await")
one.write(start_gold=50, prep=8, extra_objects=[warlord("warlord", -11, POST_Z, 500)], hero=hero(0, -POST_Z, 1200, 30, 12),
          transfer=(e0, e1))

# Squad_02: the enemy is the stronger side; without the tornado the player's base falls. One of
# the player's helper slots stands inactive: it does not hold its squad back and is not sent.
two = Level(2)
two.squad("Player", -11, 3, 7, "SquadMeleePlayer", "SquadMeleePlayer", variant="await")
two.squad("Player", 0, 3, 7, "SquadRangedPlayer", "SquadMeleePlayer", leader_unit="@#hero#Unit", inactive=("Helper2",))
two.squad("Player", 11, 3, 7, "SquadMeleePlayer", "SquadMeleePlayer", variant="new")
e0 = two.squad("Enemy", -11, 3, 4, "SquadMeleeEnemy", "SquadMeleeEnemy", leader_unit="@#warlord#Unit")
e1 = two.squad("Enemy", 0, 3, 4, "SquadRangedEnemy", "SquadMeleeEnemy")
two.squad("Enemy", 11, 3, 4, "SquadMeleeEnemy", "SquadMeleeEnemy", variant="new")
two.write(start_gold=80, prep=10, extra_objects=[warlord("warlord", -11, POST_Z, 900)], hero=hero(0, -POST_Z, 2000, 40, 35),
          transfer=(e0, e1))
