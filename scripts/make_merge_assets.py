#!/usr/bin/env python3
"""Writes the merge-mode templates and the three merge levels from the unit templates.

The token classes are the combat unit templates with a Pickable added and their stats raised
per level; the levels share one layout and differ in their enemies. Run from the repository
root after changing a unit template or the layout: python3 scripts/make_merge_assets.py
"""
import os
import struct
import zlib

from scene_kit import PRESSED_BUTTON, ROOT, button_image, camera, component, label, load, panel_image, popup, rebase, rect, save, save_scenery_materials, scenery, top_bar


def box(name, pos, scale, material, layer=None, collider=True, active=True, shadows=True):
    o = {"name": name, "position": pos, "scale": scale, "components": []}
    if layer:
        o["layer"] = layer
    if not active:
        o["active"] = False
    if collider:
        o["components"].append({"type": "BoxCollider", "size": [1, 1, 1]})
    o["components"].append({"type": "MeshRenderer", "mesh": "box", "sharedMaterial": "@material:" + material})
    if not shadows:
        o["components"][-1]["castShadows"] = False
    return o


def stretch():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}


def button(name, text, anchor, pos, size, calls, font=72):
    """A button; its label a phone player reads at arm's length (the reference screen is 1920 tall)."""
    return {
        "name": name,
        "components": [rect(anchor, pos, size), button_image([0.2, 0.5, 0.9, 1]),
                       {"type": "Button", "onClick": [{"target": t, "method": m} for t, m in calls], "pressedSprite": PRESSED_BUTTON}],
        "children": [label("Label", text, [0.5, 0.5], [0, 0], size, font)],
    }


def level_coins(label_id):
    """The coins the level paid, counted up beside a coin on an end-of-level window."""
    return [dict(label("Coins", "0", [0.5, 0.48], [-50, 0], [320, 130], 110), id=label_id),
            {"name": "CoinIcon", "components": [rect([0.5, 0.48], [160, 0], [110, 110]),
                                                {"type": "Image", "sprite": "@sprite:Coin", "raycastTarget": False}]}]


def pulse(obj):
    """A button that keeps pulsing while it is shown, to draw the eye."""
    obj["components"].append({"type": "ScalePulseAnimator", "playOnEnable": True, "loop": True, "root": "@#" + obj["id"],
                              "countOfPulsing": 2, "tickTime": 0.15, "maxScaleValue": 1.12, "delayTime": 1})
    return obj


# Tokens: two chains of four levels; every level a larger body with more health and damage.
CHAINS = {"Melee": "MeleeUnitPlayer", "Ranged": "RangedUnitPlayer"}
# Each class its own colour, so a player sees which two tokens merge: melee from blue to violet,
# ranged from green to gold.
CLASS_COLORS = {
    "Melee": [[0.35, 0.6, 1, 1], [0.2, 0.4, 0.95, 1], [0.4, 0.25, 0.9, 1], [0.65, 0.2, 0.85, 1]],
    "Ranged": [[0.3, 0.85, 0.6, 1], [0.15, 0.7, 0.4, 1], [0.6, 0.85, 0.2, 1], [0.95, 0.8, 0.15, 1]],
}


CHAIN_SHAPES = {"Melee": "capsule", "Ranged": "cone"}


POOF = {"type": "SpawnOnDeath", "effectPrefab": "@template:DeathPoof", "offset": [0, 0.8, 0]}


def with_feedback(unit):
    """A unit that flashes on every hit it survives and leaves a puff of smoke where it dies."""
    unit["components"].append(dict(POOF))
    for child in unit["children"]:
        if child["name"] == "Body":
            child["components"].append({"type": "FlashOnDamage"})
    return unit


def token(chain, level):
    t = with_feedback(load(CHAINS[chain]))
    t["name"] = f"{chain}Token{level}"
    unit = component(t, "Unit")
    # Each level more than doubles health and damage, so a merge outweighs the two tokens it takes.
    grow = 2.4 ** (level - 1)
    unit["MaxHealth"] = round(unit["MaxHealth"] * grow)
    unit["Damage"] = round(unit["Damage"] * grow)
    # Lane walkers: they keep to their lane line until a path zone lets them find their way.
    unit["UseNMAPathing"] = False
    pickable = {"type": "Pickable", "PickableClass": f"{chain}{level}", "Level": level}
    if level < 4:
        pickable["MergesIntoPrefab"] = f"@template:{chain}Token{level + 1}"
    t["components"].append(pickable)
    t["scale"] = [1 + 0.15 * (level - 1)] * 3
    for child in t["children"]:
        if child["name"] == "Body":
            body = component(child, "MeshRenderer")
            body["sharedMaterial"] = f"@material:{chain}{level}"
            # A shape per class, read before the colour: melee a rounded body, ranged a cone.
            body["mesh"] = CHAIN_SHAPES[chain]
    t["children"].append(badge(level))
    return t


def badge(level):
    """The token's level over its health bar, big enough to read on the grid at a glance."""
    return {"name": "Badge", "position": [0, 2.55, 0], "components": [
        {"type": "RectTransform", "pivot": [0.5, 0], "sizeDelta": [0.6, 0.6]}, {"type": "Canvas", "renderMode": "world", "faceCamera": True}],
        "children": [{"name": "Back", "components": [stretch(), {"type": "Image", "sprite": "@sprite:Badge", "raycastTarget": False}]},
                     {"name": "Level", "components": [stretch(), {"type": "Label", "text": str(level), "fontSize": 0.45,
                                                                   "color": [0.1, 0.08, 0.02, 1]}]}]}


def hint_sprite():
    """A fingertip's mark: a white disc in a dark-edged ring, seen over tokens and buttons alike."""
    size = 64

    def pixel(x, y):
        r = (((x + 0.5) / size * 2 - 1) ** 2 + ((y + 0.5) / size * 2 - 1) ** 2) ** 0.5
        alpha = round(255 * min(max((1 - r) * size / 2, 0), 1))
        if r < 0.45:
            return (255, 255, 255, alpha)
        return (30, 30, 40, alpha) if r < 0.6 or r > 0.88 else (255, 255, 255, round(alpha * 0.85))

    save_png("sprites/Hint.png", size, size, pixel)
    save("sprites", "Hint", {"image": "sprites/Hint.png", "size": [size, size]})


def badge_sprite():
    """A gold disc with a dark rim, the ground of a token's level number."""
    size = 64

    def pixel(x, y):
        r = (((x + 0.5) / size * 2 - 1) ** 2 + ((y + 0.5) / size * 2 - 1) ** 2) ** 0.5
        alpha = round(255 * min(max((1 - r) * size / 2, 0), 1))
        return (60, 40, 10, alpha) if r > 0.82 else (255, 205, 60, alpha)

    save_png("sprites/Badge.png", size, size, pixel)
    save("sprites", "Badge", {"image": "sprites/Badge.png", "size": [size, size]})


for chain in CHAINS:
    for level in range(1, 5):
        save("materials", f"{chain}{level}", {"shader": "Standard", "colors": {"_Color": CLASS_COLORS[chain][level - 1]}})
        save("templates", f"{chain}Token{level}", token(chain, level))

# The bomb: a token whose model gives way to an explosion that hurts the enemies it reaches.
bomb = load("MeleeUnitPlayer")
bomb["name"] = "BombToken"
bomb["children"] = [c for c in bomb["children"] if c["name"] not in ("Body",)]
for child in bomb["children"]:
    if child["name"] == "HealthBar":
        child["position"] = [0, 1.5, 0]  # over the bomb, which is lower than a body
component(bomb, "Unit").update({"MaxHealth": 30, "Damage": 5, "UseNMAPathing": False})
bomb["components"].append({"type": "Pickable", "PickableClass": "Bomb", "Level": 1})
bomb["components"].append({"type": "MR_BombOnDeath", "DisableOnDeath": "@Bomb", "EnableOnDeath": "@Explosion"})
bomb["children"].append({"name": "Bomb", "position": [0, 0.6, 0], "scale": [1.1, 1.1, 1.1],
                         "components": [{"type": "MeshRenderer", "mesh": "sphere", "sharedMaterial": "@material:TeamPlayer"}]})
bomb["children"].append({"name": "Explosion", "active": False, "layer": "Triggers", "position": [0, 1, 0],
                         "components": [{"type": "SphereCollider", "isTrigger": True, "radius": 3},
                                        {"type": "MR_BombCollider", "teamToDamage": 1, "damage": 120},
                                        {"type": "MeshRenderer", "mesh": "sphere", "sharedMaterial": "@material:Dissolve",
                                         "castShadows": False}]})
save("templates", "BombToken", bomb)

# Enemies with add-ons: one thrown through the air when it dies, one that pays for its hits.
flyer = load("MeleeUnitEnemy")
flyer["name"] = "FlyingEnemy"
flyer["components"].append({"type": "MR_FlyOnDeath", "ExplosionPowerUp": 4, "ExplosionPowerSide": 2, "ExplosionPowerBack": 4})
save("templates", "FlyingEnemy", flyer)
berserk = load("MeleeUnitEnemy")
berserk["name"] = "BerserkEnemy"
component(berserk, "Unit")["Damage"] = 35
berserk["components"].append({"type": "MR_TakeDamageOnAttack", "damage": 10})
save("templates", "BerserkEnemy", berserk)

save("templates", "MergeCell", {
    "name": "MergeCell", "layer": "MergeCells",
    "components": [{"type": "BoxCollider", "size": [1.8, 0.1, 1.8]}, {"type": "PlaceSlot"}],
    "children": [box("Tile", [0, 0.02, 0], [1.8, 0.04, 1.8], "UnitBody", collider=False)],
})
# The lit cell under a held token: light blue where it would be placed, gold where it would merge.
save("materials", "CellPlace", {"shader": "Standard", "colors": {"_Color": [0.45, 0.8, 1, 1]}})
save("materials", "CellMerge", {"shader": "Standard", "colors": {"_Color": [1, 0.8, 0.2, 1]}})


def burst(name, at, count, speed, lifetime, sizes, colors):
    """One shot of particles at `at`: `count` at once, flying out at `speed` and slowing to rest
    over `lifetime`, from the first to the second of `sizes` and of `colors`."""
    return {"name": name, "position": at, "components": [
        {"type": "ParticleEffect", "playOnAwake": True, "looping": False, "duration": 0.05, "startLifetime": lifetime,
         "rateOverTime": 0, "burstCount": count, "startSpeed": speed, "startSize": sizes[0], "endSize": sizes[1],
         "startColor": colors[0], "endColor": colors[1]}]}


# The effects stand a few units toward the camera along its line of sight (up and back, as it
# looks down the field at 58 degrees), so the tall body they go off around, whose top is nearer
# the camera than its middle, does not hide them.
# The puff of smoke where a unit dies, while its body dissolves: a pale cloud that swells, greys
# and thins out in under a second.
save("templates", "DeathPoof", {
    "name": "DeathPoof", "components": [{"type": "DestroyByTime", "lifetime": 0.9}], "children": [
        burst("Cloud", [0, 1.4, -0.9], 1, 0, 0.45, [2, 3.6], [[1, 1, 1, 0.8], [0.8, 0.8, 0.82, 0]]),
        burst("Smoke", [0, 1.0, -0.6], 16, 4, 0.75, [1.1, 2.4], [[0.96, 0.96, 0.96, 0.95], [0.55, 0.56, 0.6, 0]])]})
# The burst over a cell where a merge just happened: a white-gold flash and gold sparks that fly
# out past the cell's edge and burn out orange; it removes itself once its sparks are out.
save("templates", "MergeBurst", {
    "name": "MergeBurst", "components": [{"type": "DestroyByTime", "lifetime": 0.8}], "children": [
        burst("Flash", [0, 4.2, -1.5], 1, 0, 0.35, [2.6, 5], [[1, 1, 0.92, 1], [1, 0.85, 0.3, 0]]),
        burst("Sparks", [0, 3.4, -1.1], 36, 15, 0.6, [0.85, 0.2], [[1, 1, 0.55, 1], [1, 0.45, 0.05, 0]])]})
for name, material in (("MarkerCanPlace", "TeamPlayer"), ("MarkerCanMerge", "Ground"), ("MarkerCantPlace", "TeamEnemy")):
    save("templates", name, box(name, [0, 0, 0], [0.6, 0.1, 0.6], material, collider=False))


# The field: the grid's front row stands at GRID_Z and the enemies a short march ahead, so one
# portrait view holds both; the lanes end at FAR_END_Z, where units that crossed stop.
GRID_Z = -10
FAR_END_Z = 14
# The window of the new-unit card between its title and its button, where the card's camera shows
# the new unit: x, y, width, height as fractions of the screen.
CARD_VIEW = [0.25, 0.63, 0.5, 0.167]
# The fight camera rides on a rig that follows the rearmost player unit along z; the camera sits
# this far behind and above the rig, looking down the lanes, so the rearmost unit stands in the
# lower part of the screen and the enemies ahead of it in the upper part.
CAMERA_OFFSET = [0, 22, -10]
CAMERA_PITCH = 58
# The haze begins past the far end as the fight camera sees it and hides the meadow beyond.
FOG = (32, 75)


def level(index, enemies, extras=(), rows=2, dress=None, attacks=0, hint=False):
    """One merge level: the grid of three lanes in front, the enemies down the field; `dress`
    may add level-specific objects to the finished list; `attacks` limits the attacks (0: none)."""
    merge_view = [CAMERA_OFFSET[0], CAMERA_OFFSET[1], GRID_Z + CAMERA_OFFSET[2]]
    objects = [
        # At rest the rig stands on its lower bound, where its camera sees what the merge camera
        # sees: the switch between them never moves the view, and picking aims where the player looks.
        {"name": "CameraRig", "position": [0, 0, GRID_Z],
         "components": [{"type": "MR_Camera", "Start": "@#camStart", "End": "@#camEnd"}],
         "children": [{"name": "Main Camera", "tag": "MainCamera", "position": CAMERA_OFFSET, "rotation": [CAMERA_PITCH, 0, 0],
                       "components": [camera(*FOG)]}]},
        {"name": "MergeCamera", "id": "mergeCam", "active": False, "tag": "MainCamera", "position": merge_view,
         "rotation": [CAMERA_PITCH, 0, 0], "components": [camera(*FOG, depth=1)]},
        {"name": "CameraStart", "id": "camStart", "position": [0, 0, GRID_Z], "components": []},
        {"name": "CameraEnd", "id": "camEnd", "position": [0, 0, FAR_END_Z - 8], "components": []},
        {"name": "Navigation", "components": [{"type": "NavSurface", "agentRadius": 0.45, "walkableLayers": ["Ground"],
                                               "obstacleLayers": ["Default"], "maxAgents": 64}]},
        box("Ground", [0, -0.5, 0], [16, 1, 60], "Ground", layer="Ground", shadows=False),
        scenery((0, 0), (16, 60), lanes=(-2, 0, 2), seed=index),
        {"name": "Grid", "id": "grid", "position": [-2, 0, GRID_Z], "components": [{
            "type": "PlaceGrid", "GridSize": [3, rows], "CellSize": [2, 2], "SlotPrefab": "@template:MergeCell",
            "PickablePrefabs": ["@template:MeleeToken1", "@template:RangedToken1"],
            "MaxMergesPerRound": 6, "StartMergesPerRound": 3, "AddMergesPerWave": 1,
            "unitCanvas": "@#card", "RiggedSpawn": ["@template:MeleeToken1", "@template:MeleeToken1"]}]},
        {"name": "Picker", "components": [{
            "type": "PickerControlls", "UnitsMask": ["Units"], "PlacesMask": ["MergeCells", "Ground"],
            "Cam": "@#mergeCam#Camera", "CanPlace": "@#canPlace", "CanMerge": "@#canMerge", "CantPlace": "@#cantPlace"}]},
        {"name": "DropHighlight", "components": [
            {"type": "MR_DropHighlight", "picker": "@Picker#PickerControlls", "placeLight": "@#placeLight", "mergeLight": "@#mergeLight"}]},
        {"name": "MergeFeedback", "components": [
            {"type": "MR_MergeFeedback", "grid": "@#grid#PlaceGrid", "burstPrefab": "@template:MergeBurst"}]},
        dict(box("PlaceLight", [0, 0, 0], [1.8, 0.04, 1.8], "CellPlace", collider=False, active=False), id="placeLight"),
        dict(box("MergeLight", [0, 0, 0], [1.8, 0.04, 1.8], "CellMerge", collider=False, active=False), id="mergeLight"),
        dict(box("CanPlace", [0, 0, 0], [0.6, 0.1, 0.6], "TeamPlayer", collider=False, active=False), id="canPlace"),
        dict(box("CanMerge", [0, 0, 0], [0.6, 0.1, 0.6], "Ground", collider=False, active=False), id="canMerge"),
        dict(box("CantPlace", [0, 0, 0], [0.6, 0.1, 0.6], "TeamEnemy", collider=False, active=False), id="cantPlace"),
        {"name": "AttackPoints", "components": [], "children": [
            {"name": f"Lane{lane}", "id": f"lane{lane}", "position": [2 * lane, 0, FAR_END_Z + 2], "components": []} for lane in (-1, 0, 1)]},
        {"name": "Enemies", "id": "enemies", "components": [], "children": enemies},
        # Units fight only their own lane: whoever walks the whole lane has crossed the field and
        # waits there; the lane rule on the level ends the round once no lane can fight.
        {"name": "FarEnd", "layer": "Triggers", "position": [0, 1, FAR_END_Z], "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [16, 2, 2]}, {"type": "FarEndZone", "team": 0}]},
        {"name": "Level", "id": "level", "components": [
            {"type": "MergeRoll_LevelManager", "EnemiesRoot": "@#enemies", "AttackVector": [0, 0, 1], "GridStart": [0, 0, 0],
             "GridCell": 2, "PlayerGrid": "@#grid", "DisableDuringAttack": ["@#attackButton"], "EnableDuringAttack": [],
             "AttackButton": "@#attackButton", "MergesLeftText": "@#moves#Label", "MergeCamera": "@#mergeCam",
             "AttackPoints": ["@#lane-1", "@#lane0", "@#lane1"]},
            {"type": "LevelManager", "WinScreen": "@#win", "FailScreen": "@#fail"},
            {"type": "LoaderControls"},
            {"type": "TeamCheer", "team": 0},
            {"type": "WhenAllDead", "root": "@#enemies", "onAllDead": [{"target": "@#level#LevelManager", "method": "DelayedWinScreen"},
                                                                      {"target": "@#level#TeamCheer", "method": "Cheer"}]},
            {"type": "LaneStalemate"},
            {"type": "UI_LevelCoinsCounter", "coins_tmp": "@#winCoins#Label"},
            {"type": "UI_LevelCoinsCounter", "coins_tmp": "@#failCoins#Label"},
            # After the round flow in the frame: the last lost attack freezes the cheering enemies.
            dict({"type": "AttackLimit", "attacks": attacks,
                  "onOutOfAttacks": [{"target": "@#level#LevelManager", "method": "DelayedFailScreen"}]},
                 **({"attacksText": "@#attacks#Label"} if attacks else {})),
        ]},
        {"name": "HUD", "components": [{"type": "Canvas"}, stretch()], "children": [
            *top_bar(left=dict(label("Title", "Level", [0, 1], [0, 0], [400, 96], 72), id="title")),
            {"name": "LevelTitle", "components": [{"type": "UI_LevelTitle", "title": "@#title#Label"}]},
            dict(label("Moves", "Moves: <color=#00FFFF>", [0.5, 1], [30, -230], [700, 96], 72), id="moves"),
            {"name": "MovesIcon", "components": [rect([0.5, 1], [-220, -230], [100, 100]),
                                                 {"type": "Image", "sprite": "@sprite:Moves", "raycastTarget": False}]},
            pulse(dict(button("AttackButton", "Attack", [0.5, 0], [0, 190], [520, 200], [("@#level#MergeRoll_LevelManager", "StartAttack")], 96),
                       id="attackButton")),
            # Above the grid, so neither the card nor its button hides a token.
            popup({"name": "NewUnitCard", "id": "card", "active": False, "components": [
                rect([0.5, 0.7], [0, 0], [760, 640]), dict(panel_image([0.12, 0.16, 0.3, 0.95]), raycastTarget=True),
                {"type": "UI_NewUnitCanvas", "levelTmp": "@#card/Level#Label", "newUnitSpawnPoint": "@#cardSpawn"},
                {"type": "UI_NewUnitView", "unitCamera": "@#cardCamera#Camera"}],
             "children": [label("Level", "LEVEL 1", [0.5, 1], [0, -80], [600, 100], 80),
                          button("Get", "Get", [0.5, 0], [0, 110], [400, 150], [("@#card#UI_NewUnitCanvas", "ClickOnGet")])]}),
            popup({"name": "WinScreen", "id": "win", "active": False, "components": [stretch(), {"type": "Image", "sprite": "@sprite:White", "color": [0, 0.3, 0, 0.7]}],
             "children": [label("Title", "You win!", [0.5, 0.6], [0, 0], [800, 140], 96), *level_coins("winCoins"),
                          button("Next", "Next", [0.5, 0.35], [0, 0], [420, 140],
                                 [("@#level#LoaderControls", "RegisterFinishScene"), ("@#level#LoaderControls", "LoadCurrentLevel")])]}),
            popup({"name": "FailScreen", "id": "fail", "active": False, "components": [stretch(), {"type": "Image", "sprite": "@sprite:White", "color": [0.3, 0, 0, 0.7]}],
             "children": [label("Title", "You lose", [0.5, 0.6], [0, 0], [800, 140], 96), *level_coins("failCoins"),
                          button("Retry", "Retry", [0.5, 0.35], [0, 0], [420, 140],
                                 [("@#level#LoaderControls", "RegisterFail"), ("@#level#LoaderControls", "RestartScene")])]}),
        ]},
        # The card's copy of a new unit stands behind the cameras, facing its own camera, which draws
        # it into the window between the card's title and its button while the card shows.
        {"name": "CardStage", "position": [5, 0, -27], "components": [], "children": [
            {"name": "CardSpawn", "id": "cardSpawn", "rotation": [0, 180, 0], "components": []},
            {"name": "CardCamera", "id": "cardCamera", "position": [0, 1.3, -4.2], "rotation": [6, 0, 0], "components": [
                {"type": "Camera", "enabled": False, "fieldOfView": 40, "viewportRect": CARD_VIEW}]}]},
    ]
    if hint:
        # The first level shows a newcomer what to do: drag one token onto its equal, then attack.
        hud = next(o for o in objects if o["name"] == "HUD")
        hud["children"].append({"name": "HintHand", "id": "hintHand", "active": False, "components": [
            rect([0.5, 0.5], [0, 0], [120, 120]), {"type": "Image", "sprite": "@sprite:Hint", "raycastTarget": False}]})
        objects.append({"name": "MergeHint", "components": [
            {"type": "MR_MergeHint", "hand": "@#hintHand", "attackButton": "@#attackButton"}]})
    if attacks:
        hud = next(o for o in objects if o["name"] == "HUD")
        hud["children"].append(dict(label("Attacks", "Attacks:", [0.5, 1], [0, -320], [700, 96], 64), id="attacks"))
    objects.extend(extras)
    if dress:
        dress(objects)
    save("scenes", f"Merge_0{index}", {"objects": objects})


ENEMY_IDS = iter(range(1000))


def enemy(template, x, z, name=None, power=1.0):
    """A copy of an enemy template standing in the scene, facing the player's side; `power`
    multiplies its health and damage."""
    root_id = f"enemy{next(ENEMY_IDS)}"
    e = with_feedback(rebase(load(template), root_id))
    unit = component(e, "Unit")
    unit["MaxHealth"] = round(unit["MaxHealth"] * power)
    unit["Damage"] = round(unit["Damage"] * power)
    e.update({"id": root_id, "position": [x, 0, z], "rotation": [0, 180, 0]})
    if name:
        e["name"] = name
    if name == "BOSS":
        # The boss gets no lane from the attack order; it keeps the one it stands in.
        component(e, "Unit")["CurrentLane"] = round(x / 2)
    return e


def save_png(relative, width, height, pixel):
    """An RGBA picture under assets/, from pixel(x, y) -> (r, g, b, a) in 0..255, rows top-down."""
    rows = b"".join(b"\x00" + bytes(c for x in range(width) for c in pixel(x, y)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(os.path.join(ROOT, relative), "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def vignette_sprite():
    """A dark red rim that leaves the middle of the screen clear; stretched over the screen."""
    size = 128

    def pixel(x, y):
        dx, dy = (x + 0.5) / size * 2 - 1, (y + 0.5) / size * 2 - 1
        t = min(max(((dx * dx + dy * dy) ** 0.5 - 0.6) / 0.55, 0), 1)
        return (120, 0, 0, round(210 * t * t * (3 - 2 * t)))

    save_png("sprites/Vignette.png", size, size, pixel)
    save("sprites", "Vignette", {"image": "sprites/Vignette.png", "size": [size, size]})


def boss_effects(objects):
    """The boss's entrance: when the attack starts, the screen's rim flushes red and "BOSS" shows."""
    vignette_sprite()
    objects.append({"name": "CameraEffects", "components": [
        {"type": "Canvas", "sortingOrder": -1}, stretch(),
        {"type": "AnimationController", "controller": "@controller:CameraEffects"}, {"type": "CameraEffects"}],
        "children": [{"name": "Vignette", "components": [
            stretch(), {"type": "Image", "sprite": "@sprite:Vignette", "color": [1, 1, 1, 0], "raycastTarget": False}]}]})
    hud = next(o for o in objects if o["name"] == "HUD")
    message = label("BossMessage", "BOSS", [0.5, 0.62], [0, 0], [800, 220], 150)
    component(message, "Label")["color"] = [1, 0.2, 0.15, 1]
    hud["children"].append(dict(message, id="bossMessage", active=False))
    # Switched on with the attack phase, so every round's attack announces the boss.
    objects.append({"name": "BossEffects", "id": "bossEffects", "active": False, "components": [
        {"type": "EffectsActivation", "bossVingette": True, "uiMessage": "@#bossMessage"}]})
    manager = component(next(o for o in objects if o["name"] == "Level"), "MergeRoll_LevelManager")
    manager["EnableDuringAttack"].append("@#bossEffects")


badge_sprite()
hint_sprite()
save_scenery_materials()
# Enemy strength: the first level is won by a first attack; the later ones need merged tokens
# (level-1 tokens alone lose every attack), and the boss stands for two.
P2, P3, PB = 1.3, 1.3, 2
level(1, [enemy("MeleeUnitEnemy", 0, 3, power=0.6), enemy("MeleeUnitEnemy", 2, 5, power=0.6)], hint=True)
level(2, [enemy("MeleeUnitEnemy", -2, 2, power=P2), enemy("FlyingEnemy", 0, 2, power=P2), enemy("RangedUnitEnemy", 2, 6, power=P2),
          enemy("BerserkEnemy", 0, 6, power=P2)], attacks=3)
level(3, [enemy("MeleeUnitEnemy", -2, 2, power=P3), enemy("BerserkEnemy", 2, 2, power=P3), enemy("RangedUnitEnemy", 0, 6, power=P3),
          enemy("FlyingEnemy", -2, 6, power=P3), enemy("MeleeUnitEnemy", 2, 6, "BOSS", power=PB)],
      extras=[{"name": "PathZone", "layer": "Triggers", "position": [0, 1, -1], "components": [
          {"type": "BoxCollider", "isTrigger": True, "size": [16, 2, 2]},
          {"type": "MR_EnableUnitNMAOnTrigger", "ForceLaneNum": False, "ForcedLaneNum": 0}]}],
      # Eight token classes and six cells can leave a grid with no equal pair: a third row keeps one.
      rows=3, dress=boss_effects, attacks=3)
