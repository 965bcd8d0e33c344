#!/usr/bin/env python3
"""Writes the gathering levels Mine_01 and Gather_01, their gold-mine worker, products, zone slot,
resources' and worker's controllers, materials and the building sites' gauge picture.

Mine_01: a town hall at the near end, two gold mines further off, each with gold rocks that
never run out and trees that fall and grow back; a spawner at the town hall's door that sells
workers for 5 coins (its buy button on a panel of mine buttons that slides in), two workers
sent out on their own at the start, the coins on screen with the target they must reach, a time
limit, and the win and fail screens of every level.

Gather_01: the same town hall, mines and workers, but the mines' rocks are stone; every felled
tree and every extracted rock puts its product in a stockpile beside the hall, which sends it
flying to three building sites. Each site is built in three stages (its foundation from the
start, then walls and roof once their wood and stone have arrived), with a widget above it that
shows what its next stage still needs. All three roofs win; the time limit fails. The workers
still pay their loads in as coins, which buy more workers.

Run from the repository root after changing the layout or the worker:
python3 scripts/make_gather_levels.py
"""

import math

from scene_kit import PRESSED_BUTTON, TOP_BAR_Y, TOP_TEXT_FONT, button_image, camera, label, panel_image, popup, rect, save, save_scenery_materials, scenery, text_look, top_bar

# --- materials

MATERIALS = {
    "WorkerShirt": [0.2, 0.45, 0.85, 1],
    "WorkerTrousers": [0.25, 0.22, 0.35, 1],
    "WorkerSkin": [0.95, 0.75, 0.6, 1],
    "WorkerHelmet": [1, 0.8, 0.1, 1],
    "ToolHandle": [0.55, 0.35, 0.18, 1],
    "ToolIron": [0.72, 0.75, 0.8, 1],
    "GoldBag": [0.85, 0.7, 0.35, 1],
    "TreeTrunk": [0.45, 0.28, 0.14, 1],
    "TreeLeaves": [0.16, 0.5, 0.2, 1],
    "RockStone": [0.5, 0.5, 0.52, 1],
    "GoldOre": [1, 0.8, 0.15, 1],
    "HallWall": [0.9, 0.82, 0.65, 1],
    "HallRoof": [0.78, 0.28, 0.18, 1],
    "HallDoor": [0.35, 0.22, 0.12, 1],
    "MineHill": [0.55, 0.47, 0.38, 1],
    "MineDark": [0.08, 0.06, 0.05, 1],
    "DirtPath": [0.72, 0.6, 0.42, 1],
    "WoodChips": [0.75, 0.55, 0.3, 1],
    "StoneDust": [0.8, 0.78, 0.72, 1],
}
for name, color in MATERIALS.items():
    save("materials", name, {"shader": "Standard", "colors": {"_Color": color}})


def mesh(name, pos, scale, material, kind="box", rotation=None, **extra):
    o = {"name": name, "position": pos, "scale": scale,
         "components": [{"type": "MeshRenderer", "mesh": kind, "sharedMaterial": "@material:" + material}]}
    if rotation:
        o["rotation"] = rotation
    o.update(extra)
    return o


def group(name, children, pos=(0, 0, 0), **extra):
    o = {"name": name, "position": list(pos), "components": [], "children": children}
    o.update(extra)
    return o


def burst(name, pos, material, duration=0.15, lifetime=0.5):
    """A short puff that plays when called: chips off a struck resource, dust under a foot."""
    return {"name": name, "position": pos, "components": [
        {"type": "ParticleEffect", "playOnAwake": False, "looping": False, "duration": duration,
         "startLifetime": lifetime},
        {"type": "MeshRenderer", "mesh": "sphere", "sharedMaterial": "@material:" + material, "enabled": False}]}


# --- controllers

def key(time, value):
    return {"time": time, "value": value}


def track(target, prop, keys):
    return {"target": target, "property": prop, "keys": keys}


HAND_REST = [0.38, 0.95, 0.12]
HAND_RAISED = [0.38, 1.55, -0.05]
HAND_STRUCK = [0.38, 0.7, 0.5]
HAND_CARRYING = [0.3, 1.15, 0.3]
LEG_L, LEG_R = [-0.14, 0.3, 0], [0.14, 0.3, 0]
TORSO = [0, 0.95, 0]


def standing():
    """Both feet together; a state that does not walk starts from here, not from mid-stride."""
    return [track("Model/LegL", "localPosition", [key(0, LEG_L)]), track("Model/LegR", "localPosition", [key(0, LEG_R)])]


def held(point):
    return track("Model/Hand", "localPosition", [key(0, point)])


def swing(name, impact):
    """An action that raises the tool and brings it down on the resource, calling the strike at
    the moment of impact."""
    return {"name": name, "length": 0.6, "loop": False, "events": [{"time": impact, "method": "ChopStrike"}],
            "tracks": standing() + [
                track("Model/Hand", "localPosition",
                      [key(0, HAND_REST), key(0.25, HAND_RAISED), key(impact, HAND_STRUCK), key(0.6, HAND_REST)]),
                track("Model", "localPosition", [key(0, [0, 0, 0]), key(impact, [0, -0.06, 0.08]), key(0.6, [0, 0, 0])])]}


def cargo_action(name, begin, moment, end):
    """Picking a product up or putting it down: the hand goes low and comes back."""
    return {"name": name, "length": 0.6, "loop": False,
            "events": [{"time": 0, "method": begin}, {"time": 0.3, "method": moment}, {"time": 0.6, "method": end}],
            "tracks": standing() + [track("Model/Hand", "localPosition",
                                          [key(0, HAND_REST), key(0.3, [0.38, 0.35, 0.45]), key(0.6, HAND_REST)])]}


def walk(name, hand):
    """The legs swing and the body bobs twice a stride, with a footstep as each foot comes down."""
    step = 0.8

    def stride(rest, ahead):
        fore, back = [rest[0], rest[1], ahead], [rest[0], rest[1], -ahead]
        return [key(0, fore), key(step / 2, back), key(step, fore)]

    up = [TORSO[0], TORSO[1] + 0.04, TORSO[2]]
    return {"name": name, "length": step, "loop": True,
            "events": [{"time": 0.2, "method": "AnimationEvent_StepR"}, {"time": 0.6, "method": "AnimationEvent_StepL"}],
            "tracks": [track("Model/LegL", "localPosition", stride(LEG_L, 0.14)),
                       track("Model/LegR", "localPosition", stride(LEG_R, -0.14)),
                       track("Model/Torso", "localPosition", [key(0, TORSO), key(step / 4, up), key(step / 2, TORSO),
                                                              key(3 * step / 4, up), key(step, TORSO)]),
                       hand]}


def worker_controller():
    """The gold-mine worker: walking with a footstep at each foot's fall, chopping with the axe
    (action 0), mining with the pickaxe (1), and the cargo pick-up (2) and put-down (3); the
    floats blend_idle and blend_walk above one half choose the carrying variants of idle and
    walk."""
    def action_to(state, number):
        return {"from": "any", "to": state, "duration": 0.05,
                "conditions": [{"parameter": "action"}, {"parameter": "blend_action", "equals": number}]}

    def back_to_idle(state):
        return {"from": state, "to": "idle", "conditions": [{"parameter": "action_end"}], "duration": 0.1}

    def moving(on):
        return {"parameter": "movement", "is": on}

    def carrying(blend, on):
        return {"parameter": blend, "above" if on else "below": 0.5}

    def go(source, target, *conditions):
        return {"from": source, "to": target, "conditions": list(conditions), "duration": 0.1}

    swinging_hand = track("Model/Hand", "localPosition",
                          [key(0, HAND_REST), key(0.4, [0.38, 0.95, 0.28]), key(0.8, HAND_REST)])
    idle = {"name": "idle", "length": 1.0, "loop": True, "tracks": standing() + [
        held(HAND_REST), track("Model/Torso", "localPosition", [key(0, TORSO), key(0.5, [0, 0.97, 0]), key(1, TORSO)])]}
    idle_carry = {"name": "idle_carry", "length": 1.0, "loop": True, "tracks": standing() + [held(HAND_CARRYING)]}
    return {
        "parameters": [{"name": "movement", "type": "bool", "default": False},
                       {"name": "blend_action", "type": "float", "default": 0},
                       {"name": "action", "type": "trigger"}, {"name": "action_end", "type": "trigger"},
                       {"name": "blend_idle", "type": "float", "default": 0},
                       {"name": "blend_walk", "type": "float", "default": 0}],
        "states": [idle, idle_carry, walk("walk", swinging_hand), walk("walk_carry", held(HAND_CARRYING)),
                   swing("chop", 0.35), swing("mine", 0.4),
                   cargo_action("pick_up", "OnAnimation_PickUp_Begin", "OnAnimation_PickUp", "OnAnimation_PickUp_End"),
                   cargo_action("put_down", "OnAnimation_PutDown_Begin", "OnAnimation_PutDown",
                                "OnAnimation_PutDown_End")],
        "transitions": [action_to("chop", 0), action_to("mine", 1), action_to("pick_up", 2), action_to("put_down", 3),
                        back_to_idle("chop"), back_to_idle("mine"), back_to_idle("pick_up"),
                        {"from": "put_down", "to": "idle", "exitTime": 1.0, "duration": 0.1},
                        go("idle", "walk", moving(True), carrying("blend_walk", False)),
                        go("idle", "walk_carry", moving(True), carrying("blend_walk", True)),
                        go("idle", "idle_carry", carrying("blend_idle", True)),
                        go("idle_carry", "walk_carry", moving(True)),
                        go("idle_carry", "idle", carrying("blend_idle", False)),
                        go("walk", "idle", moving(False)),
                        go("walk_carry", "idle", moving(False))],
        "defaultState": "idle",
    }


def resource_controller(hit, resume):
    """A tree or a rock: its look (Model) answers every strike, and its coming back after an
    extraction."""
    return {
        "parameters": [{"name": "hit_reaction", "type": "trigger"}, {"name": "resume", "type": "trigger"}],
        "states": [{"name": "idle", "length": 1.0, "loop": True},
                   {"name": "hit_reaction", "length": 0.4, "loop": False, "tracks": [track("Model", "localScale", hit)]},
                   {"name": "resume", "length": 0.8, "loop": False, "tracks": [track("Model", "localScale", resume)]}],
        "transitions": [{"from": "any", "to": "hit_reaction", "conditions": [{"parameter": "hit_reaction"}],
                         "duration": 0.05, "toSelf": True},
                        {"from": "hit_reaction", "to": "idle", "exitTime": 1.0, "duration": 0.1},
                        {"from": "any", "to": "resume", "conditions": [{"parameter": "resume"}], "duration": 0},
                        {"from": "resume", "to": "idle", "exitTime": 1.0, "duration": 0.1}],
        "defaultState": "idle",
    }


# A tree shudders at a blow and, felled and brought back, grows from the ground to its height.
save("controllers", "MineTree", resource_controller(
    [key(0, [1, 1, 1]), key(0.1, [1.12, 0.9, 1.12]), key(0.25, [0.95, 1.05, 0.95]), key(0.4, [1, 1, 1])],
    [key(0, [0.5, 0.3, 0.5]), key(0.8, [1, 1, 1])]))
# A rock gives a little at a blow, and swells for a moment when its vein is ready again.
save("controllers", "MineRock", resource_controller(
    [key(0, [1, 1, 1]), key(0.08, [1.06, 0.94, 1.06]), key(0.4, [1, 1, 1])],
    [key(0, [1, 1, 1]), key(0.3, [1.1, 1.1, 1.1]), key(0.8, [1, 1, 1])]))
save("controllers", "MineWorker", worker_controller())


# --- products: what the resources yield, named by id

PRODUCT_SPEED = 6  # world units a second: from the stockpile to a site in about two seconds


def product(name, product_id, icon, model):
    """A product that only flies: no body, on the layer of flying products."""
    return {"name": name, "layer": "product",
            "components": [{"type": "NaturalProduct_Base", "id": product_id, "icon": "@sprite:" + icon,
                            "speed": PRODUCT_SPEED}],
            "children": [model]}


save("templates", "ProductWood", product("ProductWood", "wood", "Wood",
                                         mesh("Log", [0, 0.2, 0], [0.4, 0.5, 0.4], "TreeTrunk", "cylinder",
                                              rotation=[0, 0, 90])))
save("templates", "ProductStone", product("ProductStone", "stone", "Stone",
                                          mesh("Block", [0, 0.2, 0], [0.5, 0.42, 0.45], "RockStone", rotation=[10, 30, 5])))
save("templates", "ProductGold", product("ProductGold", "gold", "Gold",
                                         mesh("Nugget", [0, 0.15, 0], [0.3, 0.25, 0.3], "GoldOre", "sphere")))


# --- the worker

def axe():
    return group("Axe", [mesh("Handle", [0, 0.25, 0], [0.08, 0.42, 0.08], "ToolHandle", "cylinder"),
                         mesh("Blade", [0, 0.58, 0.16], [0.06, 0.3, 0.32], "ToolIron"),
                         mesh("Edge", [0, 0.58, 0.33], [0.07, 0.4, 0.05], "ToolIron")], active=False)


def pickaxe():
    return group("Pickaxe", [mesh("Handle", [0, 0.25, 0], [0.08, 0.42, 0.08], "ToolHandle", "cylinder"),
                             mesh("Head", [0, 0.66, 0], [0.09, 0.11, 0.6], "ToolIron"),
                             mesh("PointFront", [0, 0.66, 0.4], [0.11, 0.2, 0.11], "ToolIron", "cone",
                                  rotation=[90, 0, 0]),
                             mesh("PointBack", [0, 0.66, -0.4], [0.11, 0.2, 0.11], "ToolIron", "cone",
                                  rotation=[-90, 0, 0])], active=False)


def worker():
    """A stocky worker in a hard hat: the tool in the right hand (an axe for wood, a pickaxe for
    stone and gold), a bag of gold on the back once the load is full."""
    model = group("Model", [
        mesh("LegL", [-0.14, 0.3, 0], [0.18, 0.6, 0.2], "WorkerTrousers"),
        mesh("LegR", [0.14, 0.3, 0], [0.18, 0.6, 0.2], "WorkerTrousers"),
        group("Torso", [mesh("Shirt", [0, 0, 0], [0.56, 0.36, 0.42], "WorkerShirt", "capsule"),
                        mesh("ArmL", [-0.34, 0.02, 0.05], [0.14, 0.22, 0.14], "WorkerShirt", "capsule")], [0, 0.95, 0]),
        mesh("Head", [0, 1.5, 0], [0.4, 0.4, 0.4], "WorkerSkin", "sphere"),
        group("Uniform", [group("Helmet", [mesh("Dome", [0, 1.63, 0], [0.44, 0.26, 0.44], "WorkerHelmet", "sphere"),
                                           mesh("Brim", [0, 1.6, 0.05], [0.52, 0.02, 0.54], "WorkerHelmet", "cylinder")])]),
        mesh("GoldBag", [0, 1.05, -0.38], [0.5, 0.55, 0.4], "GoldBag", "sphere", active=False),
        group("Hand", [mesh("Fist", [0, 0, 0], [0.15, 0.15, 0.15], "WorkerSkin", "sphere"), axe(), pickaxe()],
              HAND_REST),
        burst("StepL", [-0.14, 0.05, 0], "StoneDust", 0.08, 0.35),
        burst("StepR", [0.14, 0.05, 0], "StoneDust", 0.08, 0.35),
    ])
    return {
        "name": "GoldMineWorker", "layer": "Triggers", "scale": [1.3, 1.3, 1.3],
        "components": [
            # What the worker strikes is what comes into this volume; keep it small enough that
            # only the resources of the spot it works at are in it.
            {"type": "SphereCollider", "isTrigger": True, "center": [0, 0.8, 0], "radius": 1.5},
            {"type": "NavAgent", "speed": 3.2, "angularSpeed": 720, "acceleration": 16, "stoppingDistance": 0.8,
             "radius": 0.3, "height": 1.8},
            {"type": "AnimationController", "controller": "@controller:MineWorker"},
            {"type": "ToolsController", "default_tool": "@Model/Hand#Transform", "tools": [
                {"product_id": "wood", "tool": "@Model/Hand/Axe#Transform", "animation_number": 0,
                 "additional_animation_number": 3},
                {"product_id": "stone", "tool": "@Model/Hand/Pickaxe#Transform", "animation_number": 1,
                 "additional_animation_number": 3},
                {"product_id": "gold", "tool": "@Model/Hand/Pickaxe#Transform", "animation_number": 1,
                 "additional_animation_number": 3}]},
            {"type": "TransformCatalog", "catalog": [{"id": "default", "items": ["@Model/Uniform/Helmet#Transform"]}]},
            {"type": "WorkerBehaviour", "movement_control": "@.#PlayerAssistDummy", "animator": "@.#AnimationController",
             "toolsController": "@.#ToolsController", "physic_collider": "@Body#CapsuleCollider",
             "uniform_controller": "@.#TransformCatalog"},
            {"type": "PlayerAssistDummy", "agent": "@.#NavAgent", "tools_controller": "@.#ToolsController",
             "worker_behaviour": "@.#WorkerBehaviour", "animator": "@.#AnimationController",
             "min_distance_to_obstacle": 2.0, "point_for_products": "@Model/Hand#Transform",
             "goldIcon": "@sprite:Gold", "goldBag": "@Model/GoldBag", "isPlayerTeam": True,
             "ps_left_step": "@Model/StepL#ParticleEffect", "ps_right_step": "@Model/StepR#ParticleEffect"},
        ],
        "children": [model, {"name": "Body", "layer": "Units", "components": [
            {"type": "CapsuleCollider", "center": [0, 0.85, 0], "radius": 0.3, "height": 1.7}]}],
    }


save("templates", "GoldMineWorker", worker())


# --- the level

def resource(rid, name, controller, pos, product_id, model, collider, kind, chips, events, yaw=0):
    """A natural resource standing in the level: its collider on its own object (what the
    workers' volumes see, and an obstacle the ground's mesh walks round), its look under Model."""
    c = {"type": "NaturalResource_Base", "animator": f"@#{rid}#AnimationController",
         "product_prefab": f"@template:Product{product_id.capitalize()}", "damage_ps": f"@#{rid}/Chips#ParticleEffect",
         "destroy_events": [events]}
    c.update(kind)
    return {"name": name, "id": rid, "position": pos, "rotation": [0, yaw, 0], "components": [
        {"type": "BoxCollider", "center": [0, collider[1] / 2, 0], "size": collider},
        {"type": "AnimationController", "controller": "@controller:" + controller}, c],
        "children": [model, burst("Chips", [0, 0.9, 0], chips)]}


TREE_REGROWS = 2  # seconds a felled tree stays down


def tree(rid, pos, height=1.0, yaw=0, yields=(), count=None):
    model = group("Model", [mesh("Trunk", [0, 0.6, 0], [0.32, 0.6, 0.32], "TreeTrunk", "cylinder"),
                            mesh("Crown", [0, 1.6 * height + 0.2, 0], [1.3, 1.6 * height, 1.3], "TreeLeaves", "cone"),
                            mesh("Top", [0, 2.3 * height + 0.4, 0], [0.9, 1.1 * height, 0.9], "TreeLeaves", "cone")])
    # Felled at its third strike, it is hidden and grows back on its own; once it has fallen,
    # a single blow fells it again.
    regrow = [*yields, {"target": f"@#{rid}#NaturalResource_Base", "method": "ResumeByTimer", "arg": TREE_REGROWS}]
    kind = {"renewable": True} if count is None else {"renewable": True, "generation_count": count}
    return resource(rid, "Tree", "MineTree", pos, "wood", model, [0.4, 2, 0.4], kind, "WoodChips", regrow, yaw)


def gold_rock(rid, pos, yaw=0):
    model = group("Model", [mesh("Rock", [0, 0.45, 0], [1.2, 0.9, 1.1], "RockStone", rotation=[0, 20, 8]),
                            mesh("RockTop", [0.1, 0.95, -0.05], [0.75, 0.5, 0.75], "RockStone", rotation=[10, 45, 0]),
                            mesh("Vein0", [-0.32, 0.6, 0.5], [0.34, 0.28, 0.2], "GoldOre", "sphere"),
                            mesh("Vein1", [0.3, 0.35, 0.52], [0.28, 0.22, 0.16], "GoldOre", "sphere"),
                            mesh("Vein2", [0.12, 1.2, 0.1], [0.36, 0.26, 0.36], "GoldOre", "sphere"),
                            mesh("Vein3", [-0.3, 0.95, -0.2], [0.26, 0.2, 0.26], "GoldOre", "sphere")])
    # The vein never runs out: extracted, it sparkles and is made ready again at once; as a
    # resumed resource falls to its next strike, from then on it sparkles at every blow that
    # lands once it has settled.
    sparkle = [{"target": f"@#{rid}/Sparkle#ParticleEffect", "method": "Play"},
               {"target": f"@#{rid}#NaturalResource_Base", "method": "ResumeByTimer", "arg": 0}]
    r = resource(rid, "GoldRock", "MineRock", pos, "gold", model, [0.7, 1, 0.7], {"isEternal": True}, "StoneDust", sparkle, yaw)
    r["children"].append(burst("Sparkle", [0, 1.1, 0], "GoldOre", 0.3, 0.7))
    return r


def mine(index, centre, side, rock=None, tree_yields=None, logs=None):
    """A gold mine: a hill with its dark entrance, two gold rocks before it, trees at its side,
    and the two spots the workers are sent to (one at the rocks, one at the trees). `rock` makes
    another kind of rock, `tree_yields(rid)` the calls a felled tree makes before it regrows, and
    `logs` how many logs it yields."""
    rock = rock or gold_rock
    tree_yields = tree_yields or (lambda rid: ())
    x, z = centre
    mid = f"mine{index}"
    hill = group("Hill", [mesh("Mound", [0, 1.3, 0], [4.2, 2.6, 3.2], "MineHill", "cone"),
                          mesh("Mound2", [side * 1.3, 0.9, 0.6], [2.6, 1.8, 2.4], "MineHill", "cone"),
                          mesh("Entrance", [0, 0.55, -1.05], [0.9, 1.1, 0.3], "MineDark"),
                          mesh("BeamL", [-0.55, 0.6, -1.2], [0.14, 1.2, 0.14], "ToolHandle"),
                          mesh("BeamR", [0.55, 0.6, -1.2], [0.14, 1.2, 0.14], "ToolHandle"),
                          mesh("Lintel", [0, 1.22, -1.2], [1.3, 0.16, 0.16], "ToolHandle")], (x, 0, z + 1.6))
    # The hill is an obstacle the workers walk round.
    hill["components"].append({"type": "BoxCollider", "center": [0, 1, 0], "size": [3.2, 2, 2.2]})
    rocks = [rock(f"{mid}rock0", [x - 0.7, 0, z], 15), rock(f"{mid}rock1", [x + 0.7, 0, z], -25)]
    tx, tz = x + side * 2.2, z - 2.6
    trees = [tree(f"{mid}tree0", [tx + side * 0.55, 0, tz + 0.6], 1.0, 10, tree_yields(f"{mid}tree0"), logs),
             tree(f"{mid}tree1", [tx + side * 0.55, 0, tz - 0.6], 0.85, 40, tree_yields(f"{mid}tree1"), logs),
             tree(f"{mid}tree2", [tx + side * 1.6, 0, tz + 1.4], 1.15, 70, tree_yields(f"{mid}tree2"), logs)]
    rock_spot, tree_spot = (x, z - 0.85), (tx - side * 0.15, tz)
    spots = [{"name": "RockSpot", "id": f"{mid}rocks", "position": [rock_spot[0], 0, rock_spot[1]], "components": []},
             {"name": "TreeSpot", "id": f"{mid}trees", "position": [tree_spot[0], 0, tree_spot[1]], "components": []}]
    obj = {"name": f"GoldMine{index}", "components": [], "children": [hill] + rocks + trees + spots}
    return obj, [f"@#{mid}rocks#Transform", f"@#{mid}trees#Transform"], (rock_spot, tree_spot)


def town_hall(pos):
    x, z = pos
    # The roof a square beam on its edge: a ridge along the hall, half of it sunk in the walls.
    parts = [mesh("Walls", [0, 1.1, 0], [3.6, 2.2, 2.6], "HallWall"),
             mesh("Roof", [0, 2.2, 0], [1.6, 1.6, 4.0], "HallRoof", rotation=[0, 90, 45]),
             mesh("Chimney", [-1.0, 3.0, 0.4], [0.35, 0.9, 0.35], "HallDoor"),
             mesh("Tower", [1.3, 2.6, -0.5], [0.9, 2.0, 0.9], "HallWall"),
             mesh("TowerRoof", [1.3, 4.1, -0.5], [1.3, 1.1, 1.3], "HallRoof", "cone"),
             mesh("Door", [0, 0.65, 1.32], [0.9, 1.3, 0.08], "HallDoor"),
             mesh("Sign", [0, 1.75, 1.33], [1.4, 0.4, 0.06], "GoldOre"),
             mesh("FlagPole", [1.3, 5.0, -0.5], [0.05, 0.8, 0.05], "ToolHandle", "cylinder"),
             mesh("Flag", [1.65, 5.5, -0.5], [0.6, 0.35, 0.04], "GoldOre")]
    hall = group("TownHall", parts, (x, 0, z), id="townhall")
    hall["components"].append({"type": "BoxCollider", "center": [0, 1.1, 0], "size": [3.6, 2.2, 2.6]})
    return hall


def path(name, a, b, width=1.1):
    """A strip of trodden earth from a to b, only for the look."""
    (ax, az), (bx, bz) = a, b
    length = math.hypot(bx - ax, bz - az)
    yaw = math.degrees(math.atan2(bx - ax, bz - az))
    return mesh(name, [(ax + bx) / 2, 0.01, (az + bz) / 2], [width, 0.02, length], "DirtPath", rotation=[0, yaw, 0])


def stretch(inset=0):
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0],
            "sizeDelta": [-2 * inset, -2 * inset]}


def button(name, text, anchor, pos, size, calls, color=(0.2, 0.5, 0.9, 1), font=60):
    return {
        "name": name,
        "components": [rect(anchor, pos, size), button_image(color),
                       {"type": "Button", "onClick": [dict({"target": t, "method": m}, **({"arg": a} if a is not None else {}))
                                                      for t, m, a in calls], "pressedSprite": PRESSED_BUTTON}],
        "children": [label("Label", text, [0.5, 0.5], [0, 0], size, font)],
    }


START_GOLD = 20    # the two workers the level sends out on its own, and two more
COIN_TARGET = 300  # a handful of bought workers make it well in time; the two free ones do not
TIME_LIMIT = 60
HALL = (0, -8)
DOOR = [0, 0, -5.4]

mine0, points0, spots0 = mine(0, (-2.1, 3.5), -1)
mine1, points1, spots1 = mine(1, (2.1, 8.5), 1)


def woods():
    """Trees that only frame the field, out of every worker's way."""
    spots = [(-6.5, 9.5, 1.1), (-7.2, 6.2, 0.9), (-4.4, 11.5, 1.0), (-7.0, -1.0, 1.0), (6.8, 11.0, 1.2),
             (7.1, 2.8, 1.0), (5.0, 12.8, 0.9)]
    trees = []
    for i, (x, z, h) in enumerate(spots):
        trees.append(group(f"Tree{i}", [mesh("Trunk", [0, 0.6, 0], [0.32, 0.6, 0.32], "TreeTrunk", "cylinder"),
                                         mesh("Crown", [0, 1.6 * h + 0.2, 0], [1.3, 1.6 * h, 1.3], "TreeLeaves", "cone"),
                                         mesh("Top", [0, 2.3 * h + 0.4, 0], [0.9, 1.1 * h, 0.9], "TreeLeaves", "cone")],
                           (x, 0, z)))
    return group("Woods", trees)


def paths():
    """The trodden ways from the door to each mine's rocks, and from halfway there to its trees."""
    door = (DOOR[0], DOOR[2])
    ways = []
    for i, (rocks, trees) in enumerate((spots0, spots1)):
        fork = ((door[0] + rocks[0]) / 2, (door[1] + rocks[1]) / 2)
        ways += [path(f"ToMine{i}", door, rocks), path(f"ToTrees{i}", fork, trees, 0.8)]
    return group("Paths", ways)


# The panel's controller moves it from its place in the strip to below the screen's edge.
mine_panel = {"name": "MineButtons", "id": "minebuttons", "components": [
    stretch(),
    {"type": "CanvasGroup"},
    {"type": "AnimationController", "controller": "@controller:MineButtons"},
    {"type": "MineButtonsAnimController", "anim": "@#minebuttons#AnimationController"},
    # The panel slides in once the level is under way; Q puts it away and Workers brings it back.
    {"type": "AfterSeconds", "seconds": 0.5,
     "onElapsed": [{"target": "@#minebuttons#MineButtonsAnimController", "method": "Show"}]}],
    "children": [
        {"name": "Back", "components": [stretch(), panel_image([0.1, 0.13, 0.25, 0.7])]},
        button("BuyWorker", "Buy worker (5)", [0.5, 0.5], [-80, 0], [420, 170],
               [("@#spawner#WorkersSpawner", "SpawnNewGoldMineWorker", None)], color=(0.95, 0.65, 0.1, 1), font=52),
        button("Close", "X", [0.5, 0.5], [220, 0], [110, 110],
               [("@#minebuttons#MineButtonsAnimController", "Hide", None)], color=(0.45, 0.45, 0.5, 1), font=56),
    ]}

hud = {"name": "HUD", "components": [
    {"type": "Canvas"}, stretch(),
    {"type": "UI_LevelManager", "poups_container": "@#popups#RectTransform", "poup_label_prefab": "@template:PopupLabel",
     "timerAnim": "@#timer#AnimationController", "timerText": "@#timer#Label"}], "children": [
    {"name": "Popups", "id": "popups", "components": [stretch()]},
    *top_bar(left=dict(label("TimeLeft", f"Time {TIME_LIMIT // 60}:{TIME_LIMIT % 60:02}", [0, 1], [230, -100], [400, 90], 56),
                       id="timeLeft")),
    # The level has no preparation, so the countdown hides at once; it shows nothing.
    {"name": "Timer", "id": "timer", "components": [rect([0.5, 1], [0, -150], [10, 10]), {"type": "Label", "text": ""},
                                                    {"type": "AnimationController", "controller": "@controller:LevelTimer"},
                                                    {"type": "CanvasGroup"}]},
    dict(label("Goal", f"Coins {START_GOLD}/{COIN_TARGET}", [0.5, 1], [0, -230], [700, 110], 76, [1, 0.85, 0.3, 1]), id="goal"),
    button("Workers", "Workers", [0, 0], [120, 110], [220, 140],
           [("@#minebuttons#MineButtonsAnimController", "Show", None)], color=(0.3, 0.4, 0.55, 1), font=44),
    {"name": "MineButtonsStrip", "components": [rect([0.5, 0], [0, 155], [620, 300])], "children": [mine_panel]},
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

def level_object(start_gold, goal, time_limit):
    """The level's rules: its own start gold with no preparation (listed before the HUD, so the coin
    counter starts from it), the goal that wins, and the time limit that fails."""
    return {"name": "Level", "id": "level", "components": [
        {"type": "RTS_LevelManager", "TimeToAttackPhase": 0, "StartGold": start_gold},
        {"type": "LevelManager", "WinScreen": "@#win", "FailScreen": "@#fail"},
        {"type": "LoaderControls"},
        dict(goal, onReached=[{"target": "@#level#LevelManager", "method": "DelayedWinScreen"}]),
        {"type": "AfterSeconds", "seconds": time_limit,
         "onElapsed": [{"target": "@#level#LevelManager", "method": "DelayedFailScreen"}]},
        {"type": "TimeLeftLabel", "rule": "@#level#AfterSeconds", "label": "@#timeLeft#Label", "prefix": "Time "},
    ]}


def spawner_object(mine_points):
    """The worker shop at the town hall's door, with the two workers it sends out on its own."""
    return {"name": "WorkersSpawner", "id": "spawner", "position": DOOR, "components": [
        {"type": "WorkersSpawner", "workerPrefab": "@template:GoldMineWorker", "townHall": "@#spawner#Transform",
         "goldMineTransforms": mine_points, "isPlayerTeam": True,
         "animController": "@#minebuttons#MineButtonsAnimController"},
        {"type": "WorkersSpawnerAuto", "spawner": "@#spawner#WorkersSpawner"}]}


level = level_object(START_GOLD, {"type": "CoinTarget", "target": COIN_TARGET, "label": "@#goal#Label",
                                  "prefix": "Coins "}, TIME_LIMIT)
spawner = spawner_object(points0 + points1)

objects = [
    level,
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 17.5, -15.5], "rotation": [53, 0, 0],
     "components": [camera(30, 70)]},
    # The spawner never refuses a sale, so the crowd keeps room for far more workers than pay.
    {"name": "Navigation", "components": [{"type": "NavSurface", "agentRadius": 0.3, "walkableLayers": ["Ground"],
                                           "obstacleLayers": ["Default"], "maxAgents": 256}]},
    {"name": "Ground", "layer": "Ground", "position": [0, -0.5, 14], "scale": [44, 1, 80], "components": [
        {"type": "BoxCollider", "size": [1, 1, 1]},
        # What the shadows fall on, so it casts none.
        {"type": "MeshRenderer", "mesh": "box", "sharedMaterial": "@material:Ground", "castShadows": False}]},
    scenery((0, 14), (44, 80)),
    paths(),
    woods(),
    town_hall(HALL),
    spawner,
    mine0,
    mine1,
    hud,
    {"name": "Pooler", "components": [{"type": "Pooler"}]},
]
save_scenery_materials()
save("scenes", "Mine_01", {"objects": objects})


# --- Gather_01: the same mines, but their rocks and trees fill a stockpile that builds houses

MATERIALS_BUILD = {
    "SiteSlab": [0.62, 0.6, 0.57, 1],
    "SiteStone": [0.48, 0.47, 0.46, 1],
    "SitePlank": [0.66, 0.46, 0.26, 1],
    "SiteBeam": [0.4, 0.25, 0.12, 1],
    "SiteWindow": [0.3, 0.5, 0.7, 1],
    "SiteRoofRed": [0.75, 0.25, 0.16, 1],
    "SiteRoofBlue": [0.22, 0.35, 0.6, 1],
    "SiteRoofGreen": [0.2, 0.45, 0.3, 1],
    "SiteWallCream": [0.92, 0.86, 0.72, 1],
    "SiteStake": [0.85, 0.75, 0.45, 1],
    "ZonePanel": [0.05, 0.07, 0.12, 0.72],
}
for name, color in MATERIALS_BUILD.items():
    save("materials", name, {"shader": "Standard", "colors": {"_Color": color}})


def write_png(relative, width, height, pixel):
    """An RGBA picture under assets/, rows from the top."""
    import struct
    import zlib
    import os

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", relative), "wb") as f:
        f.write(png)


# The zone widget's gauge mask: opaque at the bottom, clear at the top, so a cut-off of one less
# the share delivered shows the gauge up to that share of its height.
GAUGE_ROWS = 64
write_png("sprites/ZoneGauge.png", 4, GAUGE_ROWS,
          lambda x, y: (255, 255, 255, round(255 * (0.02 + 0.96 * (y + 0.5) / GAUGE_ROWS))))

def stone_rock(rid, pos, yaw=0, yields=()):
    """A grey rock that never runs out: every extraction hands its stone on and readies it again."""
    model = group("Model", [mesh("Rock", [0, 0.45, 0], [1.2, 0.9, 1.1], "RockStone", rotation=[0, 20, 8]),
                            mesh("RockTop", [0.1, 0.95, -0.05], [0.75, 0.5, 0.75], "RockStone", rotation=[10, 45, 0]),
                            mesh("Chip0", [-0.35, 0.6, 0.5], [0.3, 0.25, 0.2], "StoneDust", rotation=[0, 30, 0]),
                            mesh("Chip1", [0.3, 0.3, 0.52], [0.25, 0.2, 0.16], "StoneDust", rotation=[0, -20, 0])])
    ready = [*yields, {"target": f"@#{rid}#NaturalResource_Base", "method": "ResumeByTimer", "arg": 0}]
    return resource(rid, "StoneRock", "MineRock", pos, "stone", model, [0.7, 1, 0.7], {"isEternal": True,
                                                                                      "generation_count": STONE_PER_EXTRACTION},
                    "StoneDust", ready, yaw)


CAMERA_PITCH = 53
WIDGET_W, SLOT_H, WIDGET_PAD = 2.9, 0.9, 0.1
BAR_H = 0.22
WIDGET_H = 2 * SLOT_H + 2 * WIDGET_PAD + BAR_H + 0.06
GAUGE_OFFSET = 0.2
save("sprites", "ZoneGauge", {"image": "sprites/ZoneGauge.png", "size": [round(WIDGET_W * 100), round(WIDGET_H * 100)]})


def icon(name, size, paint):
    """A product's icon as a picture: `paint(x, y)` gives the colour at a point of the unit square
    (y down) or None; four samples a pixel smooth the edges."""
    samples = [(0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75)]

    def pixel(px, py):
        acc = [0.0, 0.0, 0.0, 0.0]
        for sx, sy in samples:
            c = paint((px + sx) / size, (py + sy) / size)
            if c:
                for k in range(3):
                    acc[k] += c[k]
                acc[3] += 1
        if acc[3] == 0:
            return (0, 0, 0, 0)
        return tuple(round(255 * acc[k] / acc[3]) for k in range(3)) + (round(255 * acc[3] / len(samples)),)

    write_png(f"sprites/{name}.png", size, size, pixel)
    save("sprites", name, {"image": f"sprites/{name}.png", "size": [96, 96]})


def log_icon(x, y):
    """A log lying across, its cut end toward the viewer with its rings."""
    ex, ey, r = 0.7, 0.5, 0.27
    d = math.hypot(x - ex, (y - ey) * 1.05)
    if d <= r:
        if d > r - 0.05:
            return (0.42, 0.25, 0.1)
        return (0.62, 0.42, 0.22) if int(d / 0.065) % 2 else (0.86, 0.68, 0.42)
    if 0.08 <= x <= ex and abs(y - ey) <= r:
        shade = 0.85 + 0.3 * (0.5 - abs(y - ey) / r / 2)
        return (0.5 * shade, 0.3 * shade, 0.13 * shade)
    if math.hypot(x - 0.08, y - ey) <= r and x < 0.08:
        return (0.4, 0.24, 0.1)
    return None


def stone_icon(x, y):
    """A rounded grey stone, lit from the top left."""
    dx, dy = (x - 0.5) / 0.42, (y - 0.56) / 0.34
    edge = 1 + 0.08 * math.sin(5 * math.atan2(dy, dx))
    d = math.hypot(dx, dy)
    if d > edge:
        return None
    if d > edge - 0.12:
        return (0.32, 0.32, 0.34)
    light = max(0.0, 1 - math.hypot(dx + 0.35, dy + 0.45))
    g = 0.52 + 0.35 * light
    return (g, g, g + 0.03)


icon("Wood", 64, log_icon)
icon("Stone", 64, stone_icon)


def zone_slot():
    """One need on a site's widget: the product's icon and its count, arrived over needed."""
    return {"name": "ZoneSlot", "components": [
        {"type": "RectTransform", "sizeDelta": [WIDGET_W, SLOT_H]},
        {"type": "UI_ProductSlot", "icon": "@Icon#Image", "label_tmp": "@Count#Label"}],
        "children": [{"name": "Icon", "components": [rect([0, 0.5], [0.66, 0], [0.74, 0.74]),
                                                     {"type": "Image", "raycastTarget": False}]},
                     {"name": "Count", "components": [rect([0.5, 0.5], [0.42, 0], [2.0, SLOT_H]),
                                                      {"type": "Label", "text": "0/0", "fontSize": 0.84, **text_look(0.84)}]}]}


save("templates", "ZoneSlot", zone_slot())


def zone_widget(sid, pos):
    """The widget over a site, turned to face the camera: a dark panel; the gauge, a green backing
    that the mask lets show up to the share delivered; the slots of the next stage's needs; and the
    bar along the bottom. The bar's pivot is the panel's centre, where the widget puts the backing.
    The mask scales with the number of needs and the backing inside it with it, so the sizes fit a
    stage of two needs, as every stage here has."""
    wid = f"{sid}widget"
    bar_pivot_y = (WIDGET_H / 2 - WIDGET_PAD / 2) / BAR_H
    bar = {"name": "Bar", "id": f"{wid}bar", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, bar_pivot_y],
         "anchoredPosition": [0, WIDGET_H / 2], "sizeDelta": [WIDGET_W - 0.3, BAR_H]},
        {"type": "Image", "sprite": "@sprite:BarFill", "fillAmount": 0, "raycastTarget": False}]}
    bar_back = {"name": "BarBack", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
         "anchoredPosition": [0, WIDGET_PAD / 2], "sizeDelta": [WIDGET_W - 0.3, BAR_H]},
        {"type": "Image", "sprite": "@sprite:White", "color": [0.1, 0.1, 0.1, 0.9], "raycastTarget": False}]}
    base_height = (WIDGET_H - GAUGE_OFFSET) / 2
    return {"name": "Widget", "id": wid, "position": pos, "rotation": [CAMERA_PITCH, 0, 0], "components": [
        {"type": "RectTransform", "sizeDelta": [WIDGET_W, WIDGET_H]},
        {"type": "Canvas", "renderMode": "world"},
        {"type": "AnimationController", "controller": "@controller:ZoneWidget"},
        {"type": "UI_TriggerZone_Widget", "animator": f"@#{wid}#AnimationController", "slot_prefab": "@template:ZoneSlot",
         "slots_parent": f"@#{wid}slots#Transform", "fill_progress": f"@#{wid}bar#Image", "one_height_rect": SLOT_H,
         "sprite_mask": f"@#{wid}gauge#SpriteMask", "sprite_renderer": f"@#{wid}gauge/Backing#SpriteRenderer",
         "base_sprite_height": base_height, "base_sprite_height_offset": GAUGE_OFFSET}],
        "children": [
            {"name": "Panel", "position": [0, 0, 0.02], "scale": [WIDGET_W + 0.1, WIDGET_H + 0.1, 1], "components": [
                {"type": "MeshRenderer", "mesh": "quad", "sharedMaterial": "@material:ZonePanel", "castShadows": False}]},
            {"name": "Gauge", "id": f"{wid}gauge", "scale": [1, 0.5, 1], "components": [
                {"type": "SpriteMask", "sprite": "@sprite:ZoneGauge", "alphaCutoff": 1}],
             "children": [{"name": "Backing", "components": [
                 {"type": "SpriteRenderer", "sprite": "@sprite:White", "size": [WIDGET_W, WIDGET_H],
                  "color": [0.25, 0.7, 0.3, 0.55], "castShadows": False}]}]},
            {"name": "Slots", "id": f"{wid}slots", "components": [
                {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                 "anchoredPosition": [0, -WIDGET_PAD], "sizeDelta": [WIDGET_W, 2 * SLOT_H]},
                {"type": "VerticalLayoutGroup"}]},
            bar_back,
            bar,
        ]}


def house_stages():
    """A cottage: a stone slab with corner stones; cream walls with a door, windows and corner
    beams; a red roof on its ridge with a chimney."""
    foundation = [mesh("Slab", [0, 0.15, 0], [3.2, 0.3, 2.6], "SiteSlab"),
                  *[mesh(f"Corner{i}", [cx * 1.45, 0.4, cz * 1.15], [0.36, 0.22, 0.36], "SiteStone")
                    for i, (cx, cz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1)))]]
    walls = [mesh("Walls", [0, 1.15, 0], [2.8, 1.7, 2.2], "SiteWallCream"),
             mesh("Door", [0, 0.85, -1.11], [0.7, 1.1, 0.06], "HallDoor"),
             mesh("WindowL", [-0.9, 1.35, -1.11], [0.5, 0.45, 0.06], "SiteWindow"),
             mesh("WindowR", [0.9, 1.35, -1.11], [0.5, 0.45, 0.06], "SiteWindow"),
             *[mesh(f"Beam{i}", [cx * 1.4, 1.15, cz * 1.1], [0.16, 1.7, 0.16], "SiteBeam")
               for i, (cx, cz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1)))]]
    roof = [mesh("Roof", [0, 2.0, 0], [1.45, 1.45, 3.3], "SiteRoofRed", rotation=[0, 90, 45]),
            mesh("Chimney", [0.8, 2.55, 0.35], [0.3, 0.8, 0.3], "SiteStone")]
    return foundation, walls, roof


def workshop_stages():
    """A timber workshop: a long slab; plank walls on beams with a wide door; a blue roof."""
    foundation = [mesh("Slab", [0, 0.15, 0], [3.4, 0.3, 2.6], "SiteSlab"),
                  mesh("Step", [0, 0.1, -1.45], [1.4, 0.2, 0.4], "SiteStone")]
    walls = [mesh("Walls", [0, 1.05, 0], [3.0, 1.5, 2.2], "SitePlank"),
             mesh("Door", [0, 0.8, -1.11], [1.2, 1.0, 0.06], "SiteBeam"),
             mesh("Window", [1.0, 1.25, -1.11], [0.45, 0.4, 0.06], "SiteWindow"),
             mesh("Lintel", [0, 1.85, -1.13], [3.1, 0.14, 0.1], "SiteBeam"),
             *[mesh(f"Beam{i}", [cx * 1.5, 1.05, cz * 1.1], [0.18, 1.5, 0.18], "SiteBeam")
               for i, (cx, cz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1)))]]
    roof = [mesh("Roof", [0, 1.8, 0], [1.45, 1.45, 3.6], "SiteRoofBlue", rotation=[0, 90, 45]),
            mesh("Sign", [0, 2.15, -1.0], [0.8, 0.3, 0.06], "SiteStake")]
    return foundation, walls, roof


def tower_stages():
    """A round watchtower: a round stone base; stone walls with a door and slit windows; a
    pointed green roof with a flag."""
    foundation = [mesh("Base", [0, 0.15, 0], [2.7, 0.15, 2.7], "SiteSlab", "cylinder")]
    walls = [mesh("Walls", [0, 1.45, 0], [2.0, 1.15, 2.0], "SiteStone", "cylinder"),
             mesh("Door", [0, 0.8, -0.99], [0.6, 1.0, 0.08], "HallDoor"),
             mesh("Slit0", [0, 2.0, -0.99], [0.18, 0.5, 0.08], "MineDark"),
             mesh("Ring", [0, 2.55, 0], [2.2, 0.1, 2.2], "SiteSlab", "cylinder")]
    roof = [mesh("Roof", [0, 3.4, 0], [2.5, 1.6, 2.5], "SiteRoofGreen", "cone"),
            mesh("FlagPole", [0, 4.5, 0], [0.05, 0.35, 0.05], "ToolHandle", "cylinder"),
            mesh("Flag", [0.3, 4.7, 0], [0.5, 0.3, 0.04], "GoldOre")]
    return foundation, walls, roof


# A building site gives a little under every delivery: whichever of its stages stand squash
# toward the ground and spring back.
SQUASH = [key(0, [1, 1, 1]), key(0.08, [1.05, 0.94, 1.05]), key(0.25, [1, 1, 1])]
save("controllers", "BuildSite", {
    "parameters": [{"name": "tick", "type": "trigger"}],
    "states": [{"name": "idle", "length": 1.0, "loop": True},
               {"name": "tick", "length": 0.25, "loop": False,
                "tracks": [track(part, "localScale", SQUASH) for part in ("Foundation", "Walls", "Roof")]}],
    "transitions": [{"from": "any", "to": "tick", "conditions": [{"parameter": "tick"}], "duration": 0, "toSelf": True},
                    {"from": "tick", "to": "idle", "exitTime": 1.0, "duration": 0}],
    "defaultState": "idle",
})


def site(index, pos, looks, walls_need, roof_need, footprint, widget_height):
    """A building site of three stages: the foundation laid from the start, then the walls and the
    roof, each built once its wood and stone have flown in. Built stages stay, so the roof goes on
    the walls; each puffs dust as it goes up, and the roof's is the site's call to the level's
    count of finished sites."""
    sid = f"site{index}"
    x, z = pos
    foundation, walls, roof = looks()

    def needs(wood, stone):
        return [{"product": "@template:ProductWood", "max_count": wood},
                {"product": "@template:ProductStone", "max_count": stone}]

    stages = [{"activate_objects": [f"@#{sid}/Foundation#Transform"]},
              {"target_products": needs(*walls_need), "activate_objects": [f"@#{sid}/Walls#Transform"],
               "activate_effect": f"@#{sid}/Dust#ParticleEffect"},
              {"target_products": needs(*roof_need), "activate_objects": [f"@#{sid}/Roof#Transform"],
               "activate_effect": f"@#{sid}/Dust#ParticleEffect",
               "activate_events": [[{"target": "@#level#AfterCalls", "method": "Call"}]]}]
    return {"name": f"Site{index}", "id": sid, "layer": "Triggers", "position": [x, 0, z], "components": [
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 1, 0], "size": [footprint[0], 2, footprint[1]]},
        {"type": "AnimationController", "controller": "@controller:BuildSite"},
        {"type": "TriggerZone", "ui_widget": f"@#{sid}widget#UI_TriggerZone_Widget",
         "point_for_product": f"@#{sid}/Delivery#Transform", "collider": f"@#{sid}#BoxCollider",
         "anim": f"@#{sid}#AnimationController", "stages": stages}],
        "children": [
            group("Foundation", foundation),
            group("Walls", walls, active=False),
            group("Roof", roof, active=False),
            # The workers walk round the site from the start.
            {"name": "Footprint", "components": [{"type": "BoxCollider", "center": [0, 1, 0],
                                                  "size": [footprint[0], 2, footprint[1]]}]},
            {"name": "Delivery", "position": [0, 1.4, 0], "components": []},
            burst("Dust", [0, 1.2, 0], "StoneDust", 0.3, 0.8),
            zone_widget(sid, [0, widget_height, 0]),
        ]}


def stockpile(pos, zones):
    """The yard beside the town hall where the mines' wood and stone are kept: a stack of logs and
    a heap of stones on a plank floor. It sends every site what its next stage still needs, one
    product at a time, from over the heap."""
    x, z = pos
    logs = [mesh(f"Log{i}", [-0.45 + 0.32 * (i % 3) + 0.16 * (i // 3), 0.32 + 0.28 * (i // 3), -0.3], [0.3, 0.7, 0.3],
                 "TreeTrunk", "cylinder", rotation=[90, 0, 0]) for i in range(5)]
    stones = [mesh(f"Stone{i}", [0.75 + dx, 0.3 + dy, 0.35 + dz], [0.45, 0.35, 0.42], "RockStone", rotation=[10, 30 * i, 5])
              for i, (dx, dy, dz) in enumerate(((0, 0, 0), (-0.4, 0, 0.1), (0.1, 0, -0.45), (-0.15, 0.3, -0.15)))]
    return {"name": "Stockpile", "id": "stockpile", "position": [x, 0, z], "components": [
        {"type": "Stockpile", "zones": zones, "launch_point": "@#stockpile/Launch#Transform", "send_interval": 0.2},
        {"type": "BoxCollider", "center": [0, 0.5, 0], "size": [2.4, 1, 1.9]}],
        "children": [mesh("Floor", [0, 0.06, 0], [2.6, 0.12, 2.0], "SitePlank"), *logs, *stones,
                     {"name": "Launch", "position": [0, 1.5, 0], "components": []}]}


# A worker's trip yields about as many logs as stones: a tree falls less often than a rock is
# readied again, so it gives two.
STONE_PER_EXTRACTION = 1
LOGS_PER_TREE = 2
GATHER_START_GOLD = 20  # four workers beside the two the level sends out
# Workers go to a spot drawn at random, so the split between rocks and trees is luck. A player who
# keeps buying builds everything in well under a minute whatever the split; the two free workers
# alone need some 90 s even when one works the near rocks and the other the trees, and never
# finish when both work the same kind.
GATHER_TIME_LIMIT = 75
# Per site: its number, place, look, the needs (wood, stone) of its walls and of its roof, its
# footprint, and the height of its widget, just clear of its roof.
SITES = [(0, (-4.5, -2.6), house_stages, (8, 6), (6, 4), (3.2, 2.6), 3.9),
         (1, (4.4, -3.4), workshop_stages, (10, 4), (4, 4), (3.4, 2.6), 3.7),
         (2, (5.1, 3.4), tower_stages, (4, 10), (4, 4), (2.7, 2.7), 5.0)]
GATHER_CAMERA = {"position": [0, 19.5, -17.5], "rotation": [CAMERA_PITCH, 0, 0]}


def into_stockpile(rid):
    return ({"target": "@#stockpile#Stockpile", "method": "AddFromResource", "arg": f"@#{rid}#NaturalResource_Base"},)


def quarry_rock(rid, pos, yaw=0):
    return stone_rock(rid, pos, yaw, into_stockpile(rid))


gmine0, gpoints0, gspots0 = mine(0, (-2.1, 3.5), -1, quarry_rock, into_stockpile, LOGS_PER_TREE)
gmine1, gpoints1, gspots1 = mine(1, (2.1, 8.5), 1, quarry_rock, into_stockpile, LOGS_PER_TREE)

gather_hud = {"name": "HUD", "components": [
    {"type": "Canvas"}, stretch(),
    {"type": "UI_LevelManager", "poups_container": "@#popups#RectTransform", "poup_label_prefab": "@template:PopupLabel",
     "timerAnim": "@#timer#AnimationController", "timerText": "@#timer#Label"}], "children": [
    {"name": "Popups", "id": "popups", "components": [stretch()]},
    # The coin counter: the number rolls toward the balance, and the money pulses while it does.
    top_bar(coins=False)[0],
    {"name": "InfoPanel", "id": "info", "components": [
        rect([1, 1], [-205, TOP_BAR_Y], [330, 96]),
        {"type": "UI_InfoPanel", "coins_tmp": "@#info/Money/Coins#Label", "moneyAnim": "@#info/Money#AnimationController"}],
     "children": [{"name": "Money", "components": [stretch(), {"type": "AnimationController", "controller": "@controller:InfoPanelMoney"}],
                   "children": [{"name": "Icon", "components": [rect([1, 0.5], [-70, 0], [96, 96]),
                                                                {"type": "Image", "sprite": "@sprite:Coin", "raycastTarget": False}]},
                                dict(label("Coins", "0", [0, 0.5], [70, 0], [260, 96], TOP_TEXT_FONT))]}]},
    # The level has no preparation, so the countdown hides at once; it shows nothing.
    {"name": "Timer", "id": "timer", "components": [rect([0.5, 1], [0, -150], [10, 10]), {"type": "Label", "text": ""},
                                                    {"type": "AnimationController", "controller": "@controller:LevelTimer"},
                                                    {"type": "CanvasGroup"}]},
    *top_bar(left=dict(label("TimeLeft", f"Time {GATHER_TIME_LIMIT // 60}:{GATHER_TIME_LIMIT % 60:02}", [0, 1], [0, 0], [400, 90], 56),
                       id="timeLeft"), coins=False)[1:],
    label("Goal", f"Build all {len(SITES)} buildings", [0.5, 1], [0, -230], [800, 110], 68, [1, 0.85, 0.3, 1]),
    button("Workers", "Workers", [0, 0], [120, 110], [220, 140],
           [("@#minebuttons#MineButtonsAnimController", "Show", None)], color=(0.3, 0.4, 0.55, 1), font=44),
    {"name": "MineButtonsStrip", "components": [rect([0.5, 0], [0, 155], [620, 300])], "children": [mine_panel]},
    hud["children"][-2],
    hud["children"][-1],
]}

# Each site's roof calls the goal once: the last one wins the level.
gather_level = level_object(GATHER_START_GOLD, {"type": "AfterCalls", "calls": len(SITES)}, GATHER_TIME_LIMIT)
gather_spawner = spawner_object(gpoints0 + gpoints1)

gather_objects = [
    gather_level,
    {"name": "Main Camera", "tag": "MainCamera", **GATHER_CAMERA, "components": [camera(32, 72)]},
    {"name": "Navigation", "components": [{"type": "NavSurface", "agentRadius": 0.3, "walkableLayers": ["Ground"],
                                           "obstacleLayers": ["Default"], "maxAgents": 256}]},
    {"name": "Ground", "layer": "Ground", "position": [0, -0.5, 14], "scale": [44, 1, 80], "components": [
        {"type": "BoxCollider", "size": [1, 1, 1]},
        # What the shadows fall on, so it casts none.
        {"type": "MeshRenderer", "mesh": "box", "sharedMaterial": "@material:Ground", "castShadows": False}]},
    scenery((0, 14), (44, 80)),
    paths(),
    town_hall(HALL),
    gather_spawner,
    stockpile((-3.9, -7.4), [f"@#site{i}#TriggerZone" for i, *_ in SITES]),
    *[site(*s) for s in SITES],
    gmine0,
    gmine1,
    gather_hud,
    {"name": "Pooler", "components": [{"type": "Pooler"}]},
]
save("scenes", "Gather_01", {"objects": gather_objects})
