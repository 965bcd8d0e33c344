#!/usr/bin/env python3
"""Writes the game's low-poly models as glTF 2.0 files under assets/models/.

Every model is built here from a few shapes (boxes, bevelled boxes, prisms and cones, rough
spheres, extruded outlines) in one shared palette, flat shaded, coloured per vertex (COLOR_0),
its buffer embedded in the file. A model stands with its feet at y = 0 and faces +Z; buildings
face +Z with their doors. Characters are split into part nodes whose origins sit at the joints,
so turning a part's node swings it the way a limb moves: legs at the hips, arms at the shoulders,
the head at the neck, the weapon at the grip. Run from the repository root after changing a
model: python3 scripts/make_models.py (the output is the same byte for byte on every run).

Models and their part nodes (children of the root node, which has the model's name):

  Characters: Body (hips), Head (neck, child of Body), ArmL / ArmR (shoulders, children of
  Body), LegL / LegR (hips), Weapon (the grip, child of ArmR). Extra parts where noted.
    MeleeSoldier1..4    player melee, 2.0 high: sword (Weapon) and shield (Shield, child of
                        ArmL); helmet from 2, armour from 3, gold gear and crest at 4
    RangedSoldier1..4   player ranged, 2.0 high (2.6 in the hat): bow (Bow, child of ArmL) and arrow (Weapon) at
                        1-2; staff (Staff, child of ArmL) and orb (Weapon) at 3-4, hat and robe
    Hero                the player's hero, 2.1 high, gold armour, big sword; Cape (child of Body)
    EnemyMelee          horned helmet, axe
    EnemyRanged         horned hood, spear (Weapon, thrown)
    EnemyBerserk        bare-chested, mohawk, two axes (Weapon and OffHand, child of ArmL)
    EnemyFlyer          small and winged; Wings (child of Body), dagger
    EnemyBoss           2.6 high, crowned, cleaver; Cape (child of Body)
    Golem               3.4 high (as the siege's golem), rocky; Weapon is the right fist,
                        FistL (child of ArmL) the left
    Worker              1.75 high, hard hat; Tool (an empty grip node, child of ArmR) where
                        the tools go, Weapon absent
    MonsterOrc          2.5 high, tusks, axe
    MonsterTroll        2.7 high, wide, club (Weapon) and Fist (child of ArmL)
    MonsterImp          2.0 high with horns, claws (Weapon, and ClawL child of ArmL)
  Tools (origin at the grip, handle up +Y):  Axe, Pickaxe
  Worker's load (origin at its top strap):   GoldBag
  Towers of the siege: Tower (2.2 wide, 4.3 to the eaves, 5.7 to the roof's tip); its pieces, each centred on its origin
    like the rigid blocks it replaces: TowerChunk0, TowerChunk1, TowerChunk2 (about 1 across),
    TowerRoofChunk (1 x 1 x 1.8)
  Squad bases: GuardTowerBlue, GuardTowerRed (1.8 across, 3.3 to the battlements),
    KeepBlue, KeepRed (2.4 walls, 3.4 across the corner towers, 4.5 high)
  Nature: TreePine, TreeRound (about 3.3 high), RockGold, RockStone (about 1.2 across)
  Town: TownHall (3.6 x 2.6 walls, its tower's roof to 5.4)
  Building stages, each at the site's origin so they stack: HouseFoundation, HouseWalls,
    HouseRoof, WorkshopFoundation, WorkshopWalls, WorkshopRoof, WatchtowerFoundation,
    WatchtowerWalls, WatchtowerRoof
  Products: Log, Stone, GoldNugget (about 0.4 across, resting on y = 0)
  Coin: 1 across, its face towards +Z, centred on its origin

The parts hold no shared mesh: each part node has its own mesh, so a part can be hidden or
moved alone. Models without parts (nature, buildings, products) are one node with one mesh.
"""
import base64
import json
import math
import os
import random
import struct

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "models")

# --- palette: one set of colours for every mode

BLUE = (0.22, 0.46, 0.95)
BLUE_DARK = (0.12, 0.25, 0.62)
BLUE_LIGHT = (0.55, 0.75, 1.0)
RED = (0.86, 0.2, 0.16)
RED_DARK = (0.48, 0.08, 0.08)
BLACK = (0.1, 0.09, 0.1)
WHITE = (0.97, 0.97, 0.95)
SKIN = (0.96, 0.76, 0.6)
HAIR = (0.36, 0.22, 0.12)
ENEMY_SKIN = (0.55, 0.62, 0.42)
WOOD = (0.58, 0.37, 0.19)
WOOD_DARK = (0.38, 0.23, 0.11)
LEATHER = (0.45, 0.28, 0.15)
TROUSERS = (0.26, 0.23, 0.36)
STONE = (0.56, 0.56, 0.58)
STONE_DARK = (0.4, 0.4, 0.44)
STONE_WARM = (0.78, 0.72, 0.6)
GOLEM = (0.55, 0.5, 0.47)
GOLEM_DARK = (0.42, 0.38, 0.36)
GLOW = (1.0, 0.58, 0.12)
GOLD = (1.0, 0.8, 0.15)
GOLD_DARK = (0.82, 0.56, 0.1)
STEEL = (0.76, 0.79, 0.84)
STEEL_DARK = (0.46, 0.49, 0.54)
LEAF = (0.22, 0.6, 0.25)
LEAF_DARK = (0.13, 0.42, 0.19)
LEAF_LIGHT = (0.45, 0.74, 0.3)
BONE = (0.95, 0.92, 0.8)
HELMET_YELLOW = (1.0, 0.8, 0.1)
CREAM = (0.92, 0.86, 0.72)
ROOF_RED = (0.78, 0.26, 0.17)
ROOF_BLUE = (0.22, 0.36, 0.62)
ROOF_GREEN = (0.2, 0.47, 0.3)
WINDOW = (0.3, 0.5, 0.72)
DOOR = (0.35, 0.22, 0.12)
SLAB = (0.64, 0.62, 0.59)
ORC = (0.35, 0.65, 0.25)
TROLL = (0.45, 0.4, 0.75)
IMP = (0.85, 0.25, 0.2)
ORB_BLUE = (0.6, 0.9, 1.0)


# --- vector helpers

def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def normalize(v):
    n = math.sqrt(dot(v, v))
    return (v[0] / n, v[1] / n, v[2] / n) if n > 1e-12 else (0.0, 1.0, 0.0)


def rotation(deg):
    """The matrix of Euler angles in degrees, turned about Z, then X, then Y."""
    x, y, z = (math.radians(a) for a in deg)
    cx, sx, cy, sy, cz, sz = math.cos(x), math.sin(x), math.cos(y), math.sin(y), math.cos(z), math.sin(z)
    rz = ((cz, -sz, 0), (sz, cz, 0), (0, 0, 1))
    rx = ((1, 0, 0), (0, cx, -sx), (0, sx, cx))
    ry = ((cy, 0, sy), (0, 1, 0), (-sy, 0, cy))

    def mul(a, b):
        return tuple(tuple(sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)) for i in range(3))
    return mul(ry, mul(rx, rz))


def apply(m, v):
    return tuple(m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2] for i in range(3))


# --- shapes: each a list of convex polygons about its own origin

def box_polys(sx, sy, sz):
    hx, hy, hz = sx / 2, sy / 2, sz / 2
    c = [(x, y, z) for x in (-hx, hx) for y in (-hy, hy) for z in (-hz, hz)]
    return [[c[0], c[1], c[3], c[2]], [c[4], c[6], c[7], c[5]], [c[0], c[4], c[5], c[1]],
            [c[2], c[3], c[7], c[6]], [c[0], c[2], c[6], c[4]], [c[1], c[5], c[7], c[3]]]


def bevel_polys(sx, sy, sz, b):
    """A box with its edges and corners cut off by `b`: chunky without looking like a crate."""
    h = (sx / 2, sy / 2, sz / 2)
    b = min(b, min(h) * 0.9)
    i = (h[0] - b, h[1] - b, h[2] - b)
    polys = []
    for axis in range(3):
        u, v = (axis + 1) % 3, (axis + 2) % 3
        for s in (-1, 1):
            face = []
            for du, dv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                p = [0, 0, 0]
                p[axis], p[u], p[v] = s * h[axis], du * i[u], dv * i[v]
                face.append(tuple(p))
            polys.append(face)
        # the chamfer along the edges parallel to `axis`
        for su in (-1, 1):
            for sv in (-1, 1):
                quad = []
                for sa, which in ((-1, u), (1, u), (1, v), (-1, v)):
                    p = [0, 0, 0]
                    p[axis] = sa * i[axis]
                    p[u] = su * (h[u] if which == u else i[u])
                    p[v] = sv * (h[v] if which == v else i[v])
                    quad.append(tuple(p))
                polys.append(quad)
    for sx_ in (-1, 1):
        for sy_ in (-1, 1):
            for sz_ in (-1, 1):
                s = (sx_, sy_, sz_)
                tri = []
                for axis in range(3):
                    p = [s[k] * i[k] for k in range(3)]
                    p[axis] = s[axis] * h[axis]
                    tri.append(tuple(p))
                polys.append(tri)
    return polys


def prism_polys(n, r_bottom, r_top, height, phase=0.0):
    """An n-sided prism, frustum or (r_top 0) cone along Y, centred on its origin."""
    y0, y1 = -height / 2, height / 2
    ring = [(math.cos(2 * math.pi * k / n + math.radians(phase)), math.sin(2 * math.pi * k / n + math.radians(phase)))
            for k in range(n)]
    bottom = [(r_bottom * c, y0, r_bottom * s) for c, s in ring]
    polys = [bottom]
    if r_top > 0:
        top = [(r_top * c, y1, r_top * s) for c, s in ring]
        polys.append(top)
        for k in range(n):
            polys.append([bottom[k], bottom[(k + 1) % n], top[(k + 1) % n], top[k]])
    else:
        for k in range(n):
            polys.append([bottom[k], bottom[(k + 1) % n], (0.0, y1, 0.0)])
    return polys


def ico_polys(radius, subdivisions=1, jitter=0.0, seed=0):
    """A rough sphere; `jitter` moves its corners in and out, for stones and rocks."""
    t = (1 + math.sqrt(5)) / 2
    verts = [normalize(v) for v in [(-1, t, 0), (1, t, 0), (-1, -t, 0), (1, -t, 0), (0, -1, t), (0, 1, t),
                                    (0, -1, -t), (0, 1, -t), (t, 0, -1), (t, 0, 1), (-t, 0, -1), (-t, 0, 1)]]
    faces = [(0, 11, 5), (0, 5, 1), (0, 1, 7), (0, 7, 10), (0, 10, 11), (1, 5, 9), (5, 11, 4), (11, 10, 2),
             (10, 7, 6), (7, 1, 8), (3, 9, 4), (3, 4, 2), (3, 2, 6), (3, 6, 8), (3, 8, 9), (4, 9, 5),
             (2, 4, 11), (6, 2, 10), (8, 6, 7), (9, 8, 1)]
    for _ in range(subdivisions):
        cache, out = {}, []

        def mid(a, b):
            k = (min(a, b), max(a, b))
            if k not in cache:
                verts.append(normalize(add(verts[a], verts[b])))
                cache[k] = len(verts) - 1
            return cache[k]
        for a, b, c in faces:
            ab, bc, ca = mid(a, b), mid(b, c), mid(c, a)
            out += [(a, ab, ca), (b, bc, ab), (c, ca, bc), (ab, bc, ca)]
        faces = out
    rng = random.Random(seed)
    scaled = [tuple(radius * (1 + jitter * (rng.random() * 2 - 1)) * c for c in v) for v in verts]
    return [[scaled[a], scaled[b], scaled[c]] for a, b, c in faces]


def extrude_polys(outline, depth):
    """A convex outline in the XY plane pushed out `depth` along Z, centred on its origin."""
    front = [(x, y, depth / 2) for x, y in outline]
    back = [(x, y, -depth / 2) for x, y in outline]
    polys = [front, back[::-1]]
    n = len(outline)
    for k in range(n):
        polys.append([back[k], back[(k + 1) % n], front[(k + 1) % n], front[k]])
    return polys


# --- parts and models

class Part:
    """A node of a model: its pivot in model space, its own polygons (in model space until
    written) and its child parts."""

    def __init__(self, name, pivot=(0.0, 0.0, 0.0)):
        self.name, self.pivot, self.children = name, tuple(pivot), []
        self.polys = []  # (points, colour)

    def child(self, name, pivot):
        p = Part(name, pivot)
        self.children.append(p)
        return p

    def shape(self, polys, color, at=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1)):
        """Places a shape at `at`, turned by `rot` (degrees) and scaled; each face is wound to
        look away from the shape's centre, so the shape's inside never shows."""
        m = rotation(rot)
        centre = tuple(at)
        for poly in polys:
            pts = [add(apply(m, (p[0] * scale[0], p[1] * scale[1], p[2] * scale[2])), centre) for p in poly]
            n = newell(pts)
            mid = tuple(sum(p[k] for p in pts) / len(pts) for k in range(3))
            if dot(n, sub(mid, centre)) < 0:
                pts.reverse()
            self.polys.append((pts, color))
        return self

    def box(self, size, color, at, rot=(0, 0, 0)):
        return self.shape(box_polys(*size), color, at, rot)

    def bevel(self, size, color, at, rot=(0, 0, 0), b=0.05):
        return self.shape(bevel_polys(size[0], size[1], size[2], b), color, at, rot)

    def prism(self, n, r_bottom, r_top, height, color, at, rot=(0, 0, 0), scale=(1, 1, 1), phase=0.0):
        return self.shape(prism_polys(n, r_bottom, r_top, height, phase), color, at, rot, scale)

    def ball(self, radius, color, at, scale=(1, 1, 1), jitter=0.0, seed=0, sub=1, rot=(0, 0, 0)):
        return self.shape(ico_polys(radius, sub, jitter, seed), color, at, rot, scale)

    def extrude(self, outline, depth, color, at, rot=(0, 0, 0)):
        return self.shape(extrude_polys(outline, depth), color, at, rot)


def newell(pts):
    n = [0.0, 0.0, 0.0]
    for a, b in zip(pts, pts[1:] + pts[:1]):
        n[0] += (a[1] - b[1]) * (a[2] + b[2])
        n[1] += (a[2] - b[2]) * (a[0] + b[0])
        n[2] += (a[0] - b[0]) * (a[1] + b[1])
    return normalize(n)


MODELS = {}


def model(name):
    def register(build):
        MODELS[name] = build
        return build
    return register


# --- the glTF writer

def to_gltf(v):
    """The shapes are built in the game's left-handed axes (+X right, +Y up, +Z forward); glTF's are
    right-handed, so x is mirrored on the way out (and the game's loader mirrors it back)."""
    return (0.0 - v[0], v[1], v[2])  # 0.0 - 0.0 is 0.0, never -0.0


def mesh_arrays(part):
    """Flat-shaded vertex arrays of a part, relative to its pivot: every face its own corners."""
    pos, nrm, col, idx = [], [], [], []
    for pts, color in part.polys:
        n = newell(pts)
        base = len(pos)
        for p in pts:
            pos.append(tuple(round(c, 5) for c in to_gltf(sub(p, part.pivot))))
            nrm.append(tuple(round(c, 5) for c in to_gltf(n)))
            col.append((color[0], color[1], color[2], 1.0))
        # The mirror turns the winding round: swap two corners to keep faces wound about their normals.
        for k in range(1, len(pts) - 1):
            idx += [base, base + k + 1, base + k]
    return pos, nrm, col, idx


def write_gltf(name, root):
    blob = bytearray()
    doc = {"asset": {"version": "2.0", "generator": "make_models.py"}, "scene": 0, "scenes": [{"nodes": [0]}],
           "nodes": [], "meshes": [], "accessors": [], "bufferViews": [], "buffers": []}

    def view(data, target):
        while len(blob) % 4:
            blob.append(0)
        doc["bufferViews"].append({"buffer": 0, "byteOffset": len(blob), "byteLength": len(data), "target": target})
        blob.extend(data)
        return len(doc["bufferViews"]) - 1

    def accessor(values, kind, ctype, fmt, target, bounds=False):
        flat = [c for v in values for c in v] if kind != "SCALAR" else values
        a = {"bufferView": view(struct.pack("<%d%s" % (len(flat), fmt), *flat), target), "componentType": ctype,
             "count": len(values), "type": kind}
        if bounds:
            a["min"] = [min(v[k] for v in values) for k in range(3)]
            a["max"] = [max(v[k] for v in values) for k in range(3)]
        doc["accessors"].append(a)
        return len(doc["accessors"]) - 1

    def node(part, parent_pivot):
        index = len(doc["nodes"])
        n = {"name": part.name}
        offset = sub(part.pivot, parent_pivot)
        if any(abs(c) > 1e-9 for c in offset):
            n["translation"] = [round(c, 5) for c in to_gltf(offset)]
        doc["nodes"].append(n)
        if part.polys:
            pos, nrm, col, idx = mesh_arrays(part)
            if len(pos) > 65535:
                raise ValueError(f"{name}/{part.name}: too many corners for 16-bit indices")
            prim = {"attributes": {"POSITION": accessor(pos, "VEC3", 5126, "f", 34962, bounds=True),
                                   "NORMAL": accessor(nrm, "VEC3", 5126, "f", 34962),
                                   "COLOR_0": accessor(col, "VEC4", 5126, "f", 34962)},
                    "indices": accessor(idx, "SCALAR", 5123, "H", 34963), "mode": 4}
            doc["meshes"].append({"name": part.name, "primitives": [prim]})
            n["mesh"] = len(doc["meshes"]) - 1
        kids = [node(c, part.pivot) for c in part.children]
        if kids:
            n["children"] = kids
        return index

    node(root, (0.0, 0.0, 0.0))
    # min/max were taken from the floats before packing: take them again from the packed values,
    # so the bounds are exactly what a reader unpacks.
    for a in doc["accessors"]:
        if "min" in a:
            v = doc["bufferViews"][a["bufferView"]]
            vals = struct.unpack_from("<%df" % (3 * a["count"]), blob, v["byteOffset"])
            a["min"] = [min(vals[k::3]) for k in range(3)]
            a["max"] = [max(vals[k::3]) for k in range(3)]
    while len(blob) % 4:
        blob.append(0)
    doc["buffers"].append({"byteLength": len(blob),
                           "uri": "data:application/octet-stream;base64," + base64.b64encode(bytes(blob)).decode()})
    text = json.dumps(doc, separators=(",", ":")) + "\n"
    with open(os.path.join(OUT, name + ".gltf"), "w", newline="\n") as f:
        f.write(text)
    return len(text)


# --- characters

class Look:
    """What a humanoid wears and how it is built; the builder reads these to place its parts."""

    def __init__(self, **kw):
        self.scale = 1.0        # the whole figure; 1 stands 2.0 high
        self.bulk = 1.0         # widens the torso and arms only
        self.skin = SKIN
        self.shirt = BLUE
        self.shirt_dark = BLUE_DARK
        self.trousers = TROUSERS
        self.boots = LEATHER
        self.hair = HAIR
        self.head = 0.46
        self.arm = 0.17
        self.__dict__.update(kw)


def humanoid(name, look):
    """A chunky figure: big head, short legs. Returns the root and its parts by name."""
    s, k = look.scale, look.bulk
    root = Part(name)
    hip_y, shoulder_y, neck_y = 0.78 * s, 1.38 * s, 1.44 * s
    hip_x, shoulder_x = 0.15 * s * k, (0.3 * k + look.arm / 2 + 0.02) * s
    parts = {}
    for side, sx in (("L", -1), ("R", 1)):
        leg = root.child("Leg" + side, (sx * hip_x, hip_y, 0))
        leg.bevel((0.21 * s, hip_y, 0.24 * s), look.trousers, (sx * hip_x, hip_y / 2 + 0.08 * s, 0), b=0.03 * s)
        leg.bevel((0.24 * s, 0.2 * s, 0.32 * s), look.boots, (sx * hip_x, 0.1 * s, 0.03 * s), b=0.04 * s)
        parts["Leg" + side] = leg
    body = root.child("Body", (0, hip_y, 0))
    body.bevel((0.62 * s * k, 0.7 * s, 0.4 * s * k), look.shirt, (0, 1.1 * s, 0), b=0.08 * s)
    body.bevel((0.64 * s * k, 0.1 * s, 0.42 * s * k), look.shirt_dark, (0, 0.82 * s, 0), b=0.03 * s)
    parts["Body"] = body
    head = body.child("Head", (0, neck_y, 0))
    h = look.head * s
    head.bevel((h, h, h * 0.95), look.skin, (0, neck_y + h / 2 + 0.02 * s, 0), b=0.08 * s)
    # eyes: two dark dots on the face, the way a small figure reads as looking somewhere
    for ex in (-1, 1):
        head.box((0.07 * s, 0.09 * s, 0.03 * s), BLACK, (ex * 0.1 * s, neck_y + h * 0.55, h * 0.475 + 0.005))
    parts["Head"] = head
    for side, sx in (("L", -1), ("R", 1)):
        arm = body.child("Arm" + side, (sx * shoulder_x, shoulder_y, 0))
        a = look.arm * s * k
        arm.bevel((a, 0.52 * s, a), look.shirt, (sx * shoulder_x, shoulder_y - 0.22 * s, 0), b=0.04 * s)
        arm.bevel((a * 0.95, a * 0.8, a * 0.95), look.skin, (sx * shoulder_x, shoulder_y - 0.54 * s, 0.02 * s), b=0.03 * s)
        parts["Arm" + side] = arm
    parts["root"] = root
    parts["grip"] = (shoulder_x, shoulder_y - 0.54 * s, 0.04 * s)
    parts["grip_l"] = (-shoulder_x, shoulder_y - 0.54 * s, 0.04 * s)
    parts["head_top"] = neck_y + h + 0.02 * s
    parts["head_mid"] = neck_y + h / 2 + 0.02 * s
    parts["chest"] = 1.1 * s
    return parts


def hair(p, look, s=1.0):
    h = look.head * s
    top = p["head_top"]
    p["Head"].bevel((h * 1.04, h * 0.28, h * 1.0), look.hair, (0, top - h * 0.1, -0.01), b=0.04 * s)
    p["Head"].bevel((h * 1.04, h * 0.55, h * 0.25), look.hair, (0, top - h * 0.35, -h * 0.4), b=0.04 * s)


def helmet(p, look, color, trim, nose=False, crest=None, s=1.0):
    h = look.head * s
    top = p["head_top"]
    p["Head"].bevel((h * 1.12, h * 0.42, h * 1.1), color, (0, top - h * 0.12, 0), b=0.08 * s)
    p["Head"].bevel((h * 1.16, h * 0.08, h * 1.14), trim, (0, top - h * 0.36, 0), b=0.02 * s)
    if nose:
        p["Head"].box((0.06 * s, h * 0.35, 0.05 * s), trim, (0, top - h * 0.55, h * 0.56))
        for sx in (-1, 1):
            p["Head"].box((0.07 * s, h * 0.45, h * 0.5), color, (sx * h * 0.56, top - h * 0.55, h * 0.15))
    if crest:
        p["Head"].extrude([(-0.2 * s, 0), (0.2 * s, 0), (0.15 * s, 0.12 * s), (0, 0.2 * s), (-0.15 * s, 0.12 * s)],
                          0.07 * s, crest, (0, top + 0.06 * s, -0.02), rot=(0, 90, 0))


def breastplate(p, look, color, trim, s=1.0):
    k = look.bulk
    c = p["chest"]
    p["Body"].bevel((0.66 * s * k, 0.5 * s, 0.46 * s * k), color, (0, c + 0.06 * s, 0), b=0.08 * s)
    for sx in (-1, 1):
        arm = p["ArmL" if sx < 0 else "ArmR"]
        px = sx * (0.3 * k + look.arm / 2 + 0.02) * s
        arm.bevel((0.28 * s * k, 0.16 * s, 0.3 * s * k), trim, (px, 1.36 * s, 0), b=0.05 * s)


def sword(parent, grip, length, blade, hilt, s=1.0, width=0.12):
    """A sword in the fist, pointing forward and up; its own node turns about the grip."""
    w = parent.child("Weapon", grip)
    gx, gy, gz = grip
    tilt = (60, 0, 0)
    m = rotation(tilt)

    def along(d):
        return add(grip, apply(m, (0, d, 0)))
    w.box((0.07 * s, 0.2 * s, 0.07 * s), LEATHER, along(0.0), tilt)
    w.box((0.3 * s, 0.06 * s, 0.1 * s), hilt, along(0.12 * s), tilt)
    w.box((width * s, length * s, 0.04 * s), blade, along(0.15 * s + length * s / 2), tilt)
    w.prism(4, width * s * 0.7, 0, 0.16 * s, blade, along(0.15 * s + length * s + 0.08 * s), tilt, scale=(1, 1, 0.35),
            phase=45)
    return w


def round_shield(parent, grip, radius, face, rim, boss=STEEL, emblem=None, s=1.0):
    sh = parent.child("Shield", grip)
    at = add(grip, (-0.1 * s, 0.12 * s, 0.12 * s))
    # faces forward and a little outward, so it shows from in front and from behind
    rot = (90, -35, 0)
    sh.prism(8, radius * 1.08, radius * 1.08, 0.06 * s, rim, at, rot, phase=22.5)
    sh.prism(8, radius, radius, 0.1 * s, face, at, rot, phase=22.5)
    m = rotation((0, -35, 0))
    sh.ball(0.08 * s, boss, add(at, apply(m, (0, 0, 0.06 * s))), sub=0)
    if emblem:
        sh.prism(4, radius * 0.45, radius * 0.45, 0.12 * s, emblem, at, rot, phase=45)
    return sh


def kite_shield(parent, grip, size, face, rim, emblem, s=1.0):
    sh = parent.child("Shield", grip)
    at = add(grip, (-0.1 * s, 0.1 * s, 0.14 * s))
    w, h = size
    outline = [(-w / 2, h * 0.35), (w / 2, h * 0.35), (w * 0.42, -h * 0.1), (0, -h * 0.65), (-w * 0.42, -h * 0.1)]
    sh.extrude([(x * 1.1, y * 1.08) for x, y in outline], 0.06 * s, rim, at, (0, -35, 0))
    sh.extrude(outline, 0.1 * s, face, at, (0, -35, 0))
    m = rotation((0, -35, 0))
    sh.box((w * 0.16, h * 0.7, 0.04 * s), emblem, add(at, apply(m, (0, -h * 0.05, 0.06 * s))), (0, -35, 0))
    sh.box((w * 0.6, h * 0.14, 0.04 * s), emblem, add(at, apply(m, (0, h * 0.12, 0.06 * s))), (0, -35, 0))
    return sh


MELEE_GEAR = [
    # sword length, blade, hilt, shield
    dict(sword=0.6, blade=STEEL, hilt=WOOD_DARK),
    dict(sword=0.7, blade=STEEL, hilt=STEEL_DARK),
    dict(sword=0.8, blade=STEEL, hilt=GOLD_DARK),
    dict(sword=0.95, blade=WHITE, hilt=GOLD),
]


def melee_soldier(level):
    look = Look(bulk=1.0 + 0.05 * (level - 1))
    p = humanoid(f"MeleeSoldier{level}", look)
    gear = MELEE_GEAR[level - 1]
    if level == 1:
        hair(p, look)
    elif level == 2:
        helmet(p, look, STEEL, STEEL_DARK)
        for side, sx in (("L", -1), ("R", 1)):
            x = sx * (0.3 * look.bulk + look.arm / 2 + 0.02)
            p["Arm" + side].bevel((0.26, 0.14, 0.28), LEATHER, (x, 1.37, 0), b=0.04)
        p["Body"].box((0.14, 0.12, 0.04), STEEL, (0, 0.82, 0.22 * look.bulk))
    elif level == 3:
        helmet(p, look, STEEL, BLUE_DARK, nose=True)
        breastplate(p, look, STEEL, STEEL_DARK)
    else:
        helmet(p, look, STEEL, GOLD, nose=True, crest=BLUE)
        breastplate(p, look, STEEL, GOLD)
        p["Body"].box((0.2, 0.2, 0.04), GOLD, (0, p["chest"] + 0.1, 0.25 * look.bulk))
    sword(p["ArmR"], p["grip"], gear["sword"], gear["blade"], gear["hilt"], width=0.12 + 0.02 * (level - 1))
    if level == 1:
        round_shield(p["ArmL"], p["grip_l"], 0.26, WOOD, WOOD_DARK)
    elif level == 2:
        round_shield(p["ArmL"], p["grip_l"], 0.3, BLUE, STEEL)
    elif level == 3:
        kite_shield(p["ArmL"], p["grip_l"], (0.55, 0.75), BLUE, STEEL, WHITE)
    else:
        kite_shield(p["ArmL"], p["grip_l"], (0.62, 0.85), BLUE, GOLD, GOLD)
    return p["root"]


for _lv in range(1, 5):
    model(f"MeleeSoldier{_lv}")(lambda lv=_lv: melee_soldier(lv))


def hood(p, look, color, horns=None):
    h = look.head
    top = p["head_top"]
    hd = p["Head"]
    hd.bevel((h * 1.16, h * 0.5, h * 1.12), color, (0, top - h * 0.15, -0.02), b=0.1)
    hd.bevel((h * 1.16, h * 0.9, h * 0.35), color, (0, top - h * 0.5, -h * 0.42), b=0.06)
    hd.prism(4, h * 0.35, 0, h * 0.45, color, (0, top + h * 0.15, -h * 0.2), (-30, 0, 0), phase=45)
    if horns:
        for sx in (-1, 1):
            hd.prism(5, 0.07, 0, 0.3, horns, (sx * h * 0.45, top + 0.08, 0.02), (0, 0, -sx * 35))


def bow(parent, grip, size, wood, tips):
    b = parent.child("Bow", grip)
    gx, gy, gz = grip
    at = (gx, gy, gz + 0.12)
    # a bow of three straight pieces, held upright in front of the left hand
    b.box((0.06, 0.16, 0.06), LEATHER, at)
    for sy in (-1, 1):
        b.box((0.05, size * 0.5, 0.05), wood, (gx, gy + sy * size * 0.25, gz + 0.2), (sy * 25, 0, 0))
        b.box((0.06, 0.08, 0.06), tips, (gx, gy + sy * size * 0.47, gz + 0.1))
    b.box((0.015, size * 0.94, 0.015), WHITE, (gx, gy, gz + 0.07))
    return b


def arrow(parent, grip, color):
    a = parent.child("Weapon", grip)
    gx, gy, gz = grip
    a.box((0.035, 0.035, 0.7), WOOD, (gx, gy, gz + 0.2))
    a.prism(4, 0.06, 0, 0.14, color, (gx, gy, gz + 0.6), (90, 0, 0), phase=45)
    a.box((0.01, 0.09, 0.14), WHITE, (gx, gy, gz - 0.12))
    return a


def staff(parent, grip, height, wood, head, crown=None):
    st = parent.child("Staff", grip)
    gx, gy, gz = grip
    st.prism(6, 0.04, 0.04, height, wood, (gx, gy + height * 0.3, gz + 0.05))
    top = gy + height * 0.8
    if crown:
        for k in range(4):
            a = math.radians(45 + 90 * k)
            st.prism(4, 0.035, 0, 0.22, crown, (gx + 0.09 * math.cos(a), top + 0.1, gz + 0.05 + 0.09 * math.sin(a)),
                     (math.sin(a) * 20, 0, -math.cos(a) * 20))
    st.ball(0.12, head, (gx, top + 0.12, gz + 0.05), sub=0)
    return st


def orb(parent, grip, color, core):
    o = parent.child("Weapon", grip)
    gx, gy, gz = grip
    o.ball(0.13, color, (gx, gy + 0.1, gz + 0.1), sub=1)
    o.ball(0.07, core, (gx, gy + 0.1, gz + 0.22), sub=0)
    return o


def robe(p, look, color, trim):
    b = p["Body"]
    b.prism(8, 0.42 * look.bulk, 0.3 * look.bulk, 0.5, color, (0, 0.58, 0), phase=22.5, scale=(1, 1, 0.8))
    b.prism(8, 0.44 * look.bulk, 0.44 * look.bulk, 0.06, trim, (0, 0.34, 0), phase=22.5, scale=(1, 1, 0.8))


def wizard_hat(p, look, color, band, star=None):
    h = look.head
    top = p["head_top"]
    hd = p["Head"]
    hd.prism(8, h * 0.9, h * 0.9, 0.05, color, (0, top - 0.02, 0), phase=22.5)
    hd.prism(8, h * 0.55, h * 0.56, 0.08, band, (0, top + 0.05, 0), phase=22.5)
    hd.prism(8, h * 0.55, 0, h * 1.3, color, (0, top + 0.09 + h * 0.65, -0.03), (-12, 0, 0), phase=22.5)
    if star:
        hd.ball(0.06, star, (0, top + 0.07, h * 0.56), sub=0)


def ranged_soldier(level):
    look = Look(bulk=1.0 + 0.04 * (level - 1))
    p = humanoid(f"RangedSoldier{level}", look)
    if level <= 2:
        hood(p, look, BLUE_DARK if level == 1 else BLUE)
        bow(p["ArmL"], p["grip_l"], 0.9 if level == 1 else 1.1, WOOD if level == 1 else WOOD_DARK,
            WOOD_DARK if level == 1 else STEEL)
        arrow(p["ArmR"], p["grip"], STEEL)
        if level == 2:
            # a quiver on the back and a leather shoulder guard
            p["Body"].prism(6, 0.1, 0.1, 0.6, LEATHER, (0.12, 1.2, -0.28), (0, 0, -20))
            for k in range(3):
                p["Body"].box((0.02, 0.12, 0.06), WHITE, (0.22 + 0.04 * (k - 1), 1.55, -0.28 + 0.03 * (k - 1)),
                              (0, 0, -20))
            p["ArmR"].bevel((0.26, 0.14, 0.28), LEATHER, (p["grip"][0], 1.36, 0), b=0.04)
    else:
        robe(p, look, BLUE if level == 3 else BLUE_DARK, WHITE if level == 3 else GOLD)
        wizard_hat(p, look, BLUE if level == 3 else BLUE_DARK, WHITE if level == 3 else GOLD,
                   star=None if level == 3 else GOLD)
        staff(p["ArmL"], p["grip_l"], 1.4 if level == 3 else 1.6, WOOD, ORB_BLUE if level == 3 else GOLD,
              crown=None if level == 3 else GOLD)
        orb(p["ArmR"], p["grip"], ORB_BLUE if level == 3 else GLOW, WHITE)
        if level == 4:
            p["Body"].bevel((0.6, 0.9, 0.06), GOLD_DARK, (0, 1.0, -0.24), rot=(-8, 0, 0), b=0.03)
    return p["root"]


for _lv in range(1, 5):
    model(f"RangedSoldier{_lv}")(lambda lv=_lv: ranged_soldier(lv))


def cape(p, color, width, length, top, depth):
    c = p["Body"].child("Cape", (0, top, -depth))
    c.bevel((width, length, 0.06), color, (0, top - length / 2, -depth - 0.04), rot=(-10, 0, 0), b=0.03)
    c.bevel((width * 1.05, 0.12, 0.2), color, (0, top, -depth + 0.06), b=0.04)
    return c


@model("Hero")
def hero():
    look = Look(scale=1.05, bulk=1.15, shirt=GOLD, shirt_dark=GOLD_DARK)
    p = humanoid("Hero", look)
    helmet(p, look, GOLD, GOLD_DARK, nose=True, crest=BLUE, s=1.05)
    breastplate(p, look, GOLD, BLUE, s=1.05)
    p["Body"].ball(0.1, BLUE_LIGHT, (0, p["chest"] + 0.1, 0.28), sub=0)
    cape(p, BLUE, 0.7, 1.1, 1.45, 0.25)
    sword(p["ArmR"], p["grip"], 1.0, WHITE, GOLD, s=1.05, width=0.16)
    return p["root"]


def horned_helmet(p, look, color, horn=BONE, size=1.0):
    h = look.head * look.scale
    top = p["head_top"]
    hd = p["Head"]
    hd.bevel((h * 1.12, h * 0.45, h * 1.1), color, (0, top - h * 0.14, 0), b=0.08)
    for sx in (-1, 1):
        hd.prism(6, 0.08 * size, 0.06 * size, 0.2 * size, horn, (sx * h * 0.62, top - 0.02, 0), (0, 0, -sx * 70))
        hd.prism(6, 0.06 * size, 0, 0.3 * size, horn, (sx * (h * 0.62 + 0.16 * size), top + 0.14 * size, 0),
                 (0, 0, -sx * 20))


def axe(parent, grip, handle, head, size=1.0, name="Weapon"):
    a = parent.child(name, grip)
    gx, gy, gz = grip
    tilt = (60, 0, 0)
    m = rotation(tilt)

    def along(d):
        return add(grip, apply(m, (0, d, 0)))
    a.box((0.06, 0.75 * size, 0.06), handle, along(0.25 * size), tilt)
    blade = [(0, 0.14 * size), (0.26 * size, 0.22 * size), (0.3 * size, -0.2 * size), (0, -0.1 * size)]
    at = along(0.55 * size)
    sx = -1 if gx < 0 else 1
    a.extrude([(sx * x, y) for x, y in blade] if sx > 0 else [(-x, y) for x, y in blade][::-1], 0.05, head, at,
              (60, 0, 0))
    return a


def spiky_pauldrons(p, look, color, spike):
    for side in ("L", "R"):
        arm = p["Arm" + side]
        sx = -1 if side == "L" else 1
        px = sx * (0.3 * look.bulk + look.arm / 2 + 0.02) * look.scale
        arm.bevel((0.3, 0.18, 0.32), color, (px, 1.37 * look.scale, 0), b=0.05)
        arm.prism(4, 0.06, 0, 0.2, spike, (px + sx * 0.04, 1.52 * look.scale, 0), (0, 0, -sx * 25), phase=45)


ENEMY = dict(skin=ENEMY_SKIN, shirt=RED, shirt_dark=RED_DARK, trousers=(0.22, 0.2, 0.22), boots=BLACK)


@model("EnemyMelee")
def enemy_melee():
    look = Look(bulk=1.08, **ENEMY)
    p = humanoid("EnemyMelee", look)
    horned_helmet(p, look, STEEL_DARK)
    spiky_pauldrons(p, look, RED_DARK, BONE)
    axe(p["ArmR"], p["grip"], WOOD_DARK, STEEL)
    # a spiked buckler
    sh = p["ArmL"].child("Shield", p["grip_l"])
    at = add(p["grip_l"], (-0.1, 0.12, 0.12))
    sh.prism(6, 0.27, 0.27, 0.08, RED_DARK, at, (90, -35, 0))
    sh.prism(4, 0.08, 0, 0.2, BONE, add(at, apply(rotation((0, -35, 0)), (0, 0, 0.1))), (90, -35, 0), phase=45)
    return p["root"]


@model("EnemyRanged")
def enemy_ranged():
    look = Look(**ENEMY)
    p = humanoid("EnemyRanged", look)
    hood(p, look, RED_DARK, horns=BONE)
    p["Body"].bevel((0.7, 0.12, 0.46), BLACK, (0, 1.3, 0), rot=(0, 0, 25), b=0.02)
    w = p["ArmR"].child("Weapon", p["grip"])
    gx, gy, gz = p["grip"]
    w.prism(5, 0.035, 0.035, 1.3, WOOD_DARK, (gx, gy + 0.15, gz + 0.1), (75, 0, 0))
    tip = add((gx, gy + 0.15, gz + 0.1), apply(rotation((75, 0, 0)), (0, 0.72, 0)))
    w.prism(4, 0.08, 0, 0.22, STEEL, tip, (75, 0, 0), phase=45)
    return p["root"]


@model("EnemyBerserk")
def enemy_berserk():
    look = Look(bulk=1.15, skin=ENEMY_SKIN, shirt=ENEMY_SKIN, shirt_dark=RED_DARK, trousers=RED_DARK, boots=BLACK)
    p = humanoid("EnemyBerserk", look)
    top = p["head_top"]
    for k in range(4):
        p["Head"].prism(4, 0.06, 0, 0.22, RED, (0, top + 0.05, 0.15 - 0.12 * k), phase=45, scale=(0.6, 1, 1.4))
    # war paint across the chest and the face
    p["Body"].box((0.68, 0.08, 0.04), RED, (0, 1.2, 0.21), rot=(0, 0, 25))
    p["Head"].box((0.36, 0.05, 0.03), RED, (0, p["head_mid"] - 0.08, 0.23))
    axe(p["ArmR"], p["grip"], WOOD_DARK, STEEL)
    axe(p["ArmL"], p["grip_l"], WOOD_DARK, STEEL, name="OffHand")
    return p["root"]


@model("EnemyFlyer")
def enemy_flyer():
    look = Look(scale=0.85, **ENEMY)
    p = humanoid("EnemyFlyer", look)
    top = p["head_top"]
    for sx in (-1, 1):
        p["Head"].prism(5, 0.06, 0, 0.28, BONE, (sx * 0.12, top + 0.1, 0), (0, 0, -sx * 25))
    wings = p["Body"].child("Wings", (0, 1.2 * 0.85, -0.2))
    for sx in (-1, 1):
        outline = [(0, 0.1), (0.7, 0.45), (0.85, 0.1), (0.6, -0.3), (0.1, -0.25)]
        wings.extrude([(sx * x, y) for x, y in outline] if sx > 0 else [(-x, y) for x, y in outline][::-1], 0.04,
                      RED_DARK, (sx * 0.05, 1.05, -0.24), (0, sx * 25, 0))
    w = p["ArmR"].child("Weapon", p["grip"])
    gx, gy, gz = p["grip"]
    w.box((0.05, 0.1, 0.06), LEATHER, (gx, gy, gz))
    w.prism(4, 0.06, 0, 0.42, STEEL, (gx, gy + 0.06, gz + 0.22), (80, 0, 0), phase=45, scale=(1.4, 1, 0.5))
    return p["root"]


@model("EnemyBoss")
def enemy_boss():
    look = Look(scale=1.3, bulk=1.2, **ENEMY)
    p = humanoid("EnemyBoss", look)
    s = 1.3
    h = look.head * s
    top = p["head_top"]
    horned_helmet(p, look, BLACK, BONE, size=1.3)
    # a gold crown of spikes round the helmet
    hd = p["Head"]
    hd.prism(8, h * 0.62, h * 0.62, 0.12, GOLD, (0, top + 0.04, 0), phase=22.5)
    for k in range(8):
        a = 2 * math.pi * (k + 0.5) / 8
        hd.prism(4, 0.06, 0, 0.2, GOLD, (h * 0.56 * math.cos(a), top + 0.2, h * 0.56 * math.sin(a)), phase=45)
    hd.ball(0.05, RED, (0, top + 0.05, h * 0.64), sub=0)
    breastplate(p, look, BLACK, RED_DARK, s=s)
    spiky_pauldrons(p, look, BLACK, BONE)
    cape(p, RED_DARK, 0.9, 1.4, 1.85, 0.32)
    # a cleaver: a long handle and a broad square blade
    w = p["ArmR"].child("Weapon", p["grip"])
    tilt = (60, 0, 0)
    m = rotation(tilt)
    g = p["grip"]
    w.box((0.08, 0.8, 0.08), WOOD_DARK, add(g, apply(m, (0, 0.25, 0))), tilt)
    w.box((0.07, 0.8, 0.4), STEEL_DARK, add(g, apply(m, (0, 0.95, 0.12))), tilt)
    w.box((0.08, 0.8, 0.06), STEEL, add(g, apply(m, (0, 0.95, 0.33))), tilt)
    return p["root"]


@model("Worker")
def worker():
    look = Look(scale=0.88, shirt=BLUE, shirt_dark=BLUE_DARK, trousers=TROUSERS)
    p = humanoid("Worker", look)
    s = 0.88
    h = look.head * s
    top = p["head_top"]
    p["Head"].bevel((h * 1.1, h * 0.42, h * 1.08), HELMET_YELLOW, (0, top - h * 0.1, 0), b=0.09)
    p["Head"].prism(10, h * 0.75, h * 0.75, 0.04, HELMET_YELLOW, (0, top - h * 0.3, 0.04))
    p["Head"].box((0.06, h * 0.1, h * 0.9), GOLD_DARK, (0, top + h * 0.11, 0))
    # overall straps
    for sx in (-1, 1):
        p["Body"].box((0.07, 0.5, 0.43), TROUSERS, (sx * 0.16, 1.05 * s, 0))
    p["ArmR"].child("Tool", p["grip"])
    return p["root"]


@model("Golem")
def golem():
    root = Part("Golem")
    parts = {}
    for side, sx in (("L", -1), ("R", 1)):
        leg = root.child("Leg" + side, (sx * 0.55, 1.15, 0))
        leg.ball(0.45, GOLEM, (sx * 0.55, 0.55, 0), scale=(0.95, 1.25, 0.95), jitter=0.12, seed=1 + sx, sub=0)
        leg.bevel((0.85, 0.3, 1.0), GOLEM_DARK, (sx * 0.55, 0.15, 0.08), b=0.1)
        parts[side] = leg
    body = root.child("Body", (0, 1.15, 0))
    body.ball(1.0, GOLEM, (0, 2.05, 0), scale=(1.05, 0.85, 0.7), jitter=0.1, seed=3)
    body.ball(0.55, GOLEM_DARK, (0, 1.35, 0), scale=(1.2, 0.6, 0.9), jitter=0.1, seed=4, sub=0)
    # a glowing crack across the chest, and moss on the shoulders
    body.box((0.5, 0.08, 0.05), GLOW, (0.05, 2.1, 0.7), rot=(0, 0, -20))
    body.box((0.3, 0.07, 0.05), GLOW, (-0.25, 1.95, 0.69), rot=(0, 0, 30))
    head = body.child("Head", (0, 2.7, 0.1))
    head.bevel((0.8, 0.62, 0.75), GOLEM, (0, 3.0, 0.2), b=0.14)
    head.bevel((0.9, 0.16, 0.35), GOLEM_DARK, (0, 3.2, 0.45), b=0.05)
    for ex in (-1, 1):
        head.box((0.16, 0.1, 0.05), GLOW, (ex * 0.17, 3.05, 0.58))
    for side, sx in (("L", -1), ("R", 1)):
        arm = body.child("Arm" + side, (sx * 1.15, 2.35, 0.05))
        arm.ball(0.45, GOLEM_DARK, (sx * 1.2, 2.4, 0.05), jitter=0.12, seed=5 + sx, sub=0)
        arm.ball(0.18, LEAF, (sx * 1.25, 2.75, 0.0), scale=(1.6, 0.5, 1.4), seed=9, sub=0)
        arm.ball(0.32, GOLEM, (sx * 1.3, 1.65, 0.15), scale=(1, 1.7, 1), jitter=0.12, seed=7 + sx, sub=0)
        fist = arm.child("Weapon" if side == "R" else "FistL", (sx * 1.32, 1.1, 0.2))
        fist.bevel((0.78, 0.72, 0.8), GOLEM, (sx * 1.32, 0.8, 0.28), b=0.16)
        fist.box((0.6, 0.1, 0.06), GOLEM_DARK, (sx * 1.32, 0.85, 0.69))
    return root


@model("MonsterOrc")
def monster_orc():
    look = Look(scale=1.25, bulk=1.2, skin=ORC, shirt=LEATHER, shirt_dark=WOOD_DARK, trousers=(0.3, 0.25, 0.2),
                boots=BLACK, head=0.5)
    p = humanoid("MonsterOrc", look)
    mid = p["head_mid"]
    for sx in (-1, 1):
        p["Head"].prism(5, 0.06, 0, 0.22, BONE, (sx * 0.15, mid - 0.14, 0.32), (-20, 0, 0))
        p["Head"].prism(4, 0.08, 0, 0.2, ORC, (sx * 0.36, mid + 0.05, 0), (0, 0, -sx * 80), phase=45)
    p["Head"].box((0.45, 0.1, 0.1), BLACK, (0, p["head_top"] - 0.02, 0.2))
    p["Body"].box((0.8, 0.1, 0.56), BONE, (0, 1.55, 0), rot=(0, 0, -30))
    axe(p["ArmR"], p["grip"], WOOD_DARK, (0.55, 0.55, 0.6), size=1.4)
    return p["root"]


@model("MonsterTroll")
def monster_troll():
    root = Part("MonsterTroll")
    for side, sx in (("L", -1), ("R", 1)):
        leg = root.child("Leg" + side, (sx * 0.45, 0.7, 0))
        leg.bevel((0.45, 0.75, 0.5), TROLL, (sx * 0.45, 0.38, 0), b=0.1)
        leg.bevel((0.55, 0.18, 0.65), (0.33, 0.28, 0.55), (sx * 0.45, 0.09, 0.08), b=0.05)
    body = root.child("Body", (0, 0.7, 0))
    body.ball(0.95, TROLL, (0, 1.45, 0), scale=(1.0, 0.9, 0.8), jitter=0.05, seed=11)
    body.bevel((1.3, 0.3, 1.0), (0.4, 0.3, 0.2), (0, 0.85, 0), b=0.08)
    head = body.child("Head", (0, 2.15, 0.25))
    head.bevel((0.7, 0.55, 0.6), TROLL, (0, 2.4, 0.35), b=0.12)
    head.bevel((0.3, 0.25, 0.2), (0.36, 0.32, 0.62), (0, 2.35, 0.7), b=0.05)
    for ex in (-1, 1):
        head.box((0.1, 0.08, 0.04), BLACK, (ex * 0.17, 2.52, 0.66))
        head.prism(4, 0.05, 0, 0.14, BONE, (ex * 0.18, 2.18, 0.62), phase=45)
    for side, sx in (("L", -1), ("R", 1)):
        arm = body.child("Arm" + side, (sx * 0.95, 1.9, 0.1))
        arm.ball(0.3, TROLL, (sx * 1.0, 1.85, 0.1), jitter=0.08, seed=12, sub=0)
        arm.bevel((0.4, 1.0, 0.4), TROLL, (sx * 1.05, 1.25, 0.15), b=0.1)
        arm.bevel((0.5, 0.4, 0.5), (0.36, 0.32, 0.62), (sx * 1.05, 0.6, 0.25), b=0.1)
        if side == "R":
            club = arm.child("Weapon", (1.05, 0.6, 0.3))
            club.prism(6, 0.07, 0.1, 0.8, WOOD, (1.05, 0.62, 0.7), (80, 0, 0))
            club.ball(0.22, WOOD_DARK, (1.05, 0.68, 1.2), scale=(1, 1, 1.3), jitter=0.1, seed=13, sub=0)
            for k in range(3):
                club.prism(4, 0.04, 0, 0.12, BONE, (1.05 + 0.2 * math.cos(k * 2.1), 0.68 + 0.2 * math.sin(k * 2.1),
                                                      1.3), (0, 0, 90 + k * 120), phase=45)
        else:
            arm.child("Fist", (-1.05, 0.5, 0.3)).bevel((0.3, 0.15, 0.3), BONE, (-1.05, 0.5, 0.3), b=0.04)
    return root


@model("MonsterImp")
def monster_imp():
    root = Part("MonsterImp")
    for side, sx in (("L", -1), ("R", 1)):
        leg = root.child("Leg" + side, (sx * 0.15, 0.45, 0))
        leg.bevel((0.15, 0.45, 0.18), IMP, (sx * 0.15, 0.25, 0), b=0.03)
        leg.prism(4, 0.1, 0, 0.14, BLACK, (sx * 0.15, 0.05, 0.08), (90, 0, 0), phase=45)
    body = root.child("Body", (0, 0.45, 0))
    body.ball(0.34, IMP, (0, 0.82, 0), scale=(1, 1.15, 0.85), sub=1)
    tail = [(0, 0.6, -0.25), (0, 0.45, -0.45), (0, 0.5, -0.65)]
    for a, b in zip(tail, tail[1:]):
        body.box((0.06, 0.06, 0.24), RED_DARK, tuple((a[k] + b[k]) / 2 for k in range(3)), rot=(20, 0, 0))
    body.prism(4, 0.08, 0, 0.16, RED_DARK, (0, 0.52, -0.74), (-90, 0, 0), phase=45)
    head = body.child("Head", (0, 1.2, 0))
    head.ball(0.3, IMP, (0, 1.52, 0), scale=(1, 0.95, 0.95), sub=1)
    for ex in (-1, 1):
        head.box((0.08, 0.05, 0.04), GOLD, (ex * 0.11, 1.55, 0.28))
        head.prism(5, 0.06, 0, 0.38, BONE, (ex * 0.18, 1.85, 0), (0, 0, -ex * 20))
        head.prism(4, 0.08, 0, 0.2, IMP, (ex * 0.32, 1.55, 0), (0, 0, -ex * 80), phase=45)
    head.box((0.2, 0.04, 0.04), BLACK, (0, 1.42, 0.28))
    for side, sx in (("L", -1), ("R", 1)):
        arm = body.child("Arm" + side, (sx * 0.36, 1.0, 0))
        arm.bevel((0.12, 0.36, 0.12), IMP, (sx * 0.42, 0.84, 0.05), rot=(0, 0, sx * 15), b=0.03)
        claw = arm.child("Weapon" if side == "R" else "ClawL", (sx * 0.45, 0.7, 0.1))
        for k in (-1, 0, 1):
            claw.prism(4, 0.035, 0, 0.3, BONE, (sx * 0.45 + 0.05 * k, 0.7, 0.3), (80, 0, 0), phase=45)
    return root


# --- tools and loads

@model("Axe")
def tool_axe():
    a = Part("Axe")
    a.prism(6, 0.04, 0.04, 0.8, WOOD, (0, 0.25, 0))
    a.extrude([(0.0, 0.1), (0.28, 0.2), (0.32, -0.17), (0.0, -0.08)], 0.06, STEEL, (0, 0.56, 0.06), (0, -90, 0))
    a.box((0.07, 0.18, 0.1), STEEL_DARK, (0, 0.58, 0))
    return a


@model("Pickaxe")
def tool_pickaxe():
    a = Part("Pickaxe")
    a.prism(6, 0.04, 0.04, 0.8, WOOD, (0, 0.25, 0))
    a.bevel((0.09, 0.11, 0.5), STEEL, (0, 0.66, 0), b=0.02)
    for sz in (-1, 1):
        a.prism(4, 0.06, 0, 0.24, STEEL, (0, 0.64, sz * 0.36), (sz * 90, 0, 0), phase=45)
    return a


@model("GoldBag")
def gold_bag():
    b = Part("GoldBag")
    b.ball(0.3, (0.85, 0.7, 0.35), (0, -0.32, 0), scale=(1, 1.05, 0.85), sub=1)
    b.prism(6, 0.1, 0.14, 0.12, (0.7, 0.55, 0.25), (0, -0.04, 0))
    b.ball(0.1, GOLD, (0.05, 0.04, 0.03), sub=0)
    b.box((0.12, 0.02, 0.42), (0.7, 0.55, 0.25), (0, -0.3, 0.0))
    return b


# --- towers of the siege and their pieces

def battlements(part, y, half, color, n=3):
    step = 2 * half / n
    for i in range(n):
        off = -half + step * (i + 0.5)
        for x, z in ((off, half), (off, -half), (half, off), (-half, off)):
            part.box((step * 0.55, 0.35, step * 0.55), color, (x, y, z))


def stone_courses(part, width, y0, y1, color, rows):
    """Darker stone courses round a square tower, so its size and height read at a glance."""
    for r in range(rows):
        y = y0 + (y1 - y0) * (r + 0.5) / rows
        part.box((width + 0.04, 0.07, width + 0.04), color, (0, y, 0))


@model("Tower")
def tower():
    t = Part("Tower")
    t.bevel((2.3, 0.5, 2.3), STONE_DARK, (0, 0.25, 0), b=0.08)
    t.box((2.1, 3.5, 2.1), STONE_WARM, (0, 2.2, 0))
    stone_courses(t, 2.1, 0.5, 3.95, (0.66, 0.6, 0.5), 4)
    t.bevel((2.45, 0.3, 2.45), STONE_DARK, (0, 4.05, 0), b=0.05)
    t.box((0.7, 1.1, 0.06), DOOR, (0, 1.05, 1.06))
    t.prism(6, 0.35, 0.35, 0.06, DOOR, (0, 1.6, 1.06), (90, 0, 0), scale=(1, 1, 0.6))
    for x, z, r in ((0, 1.06, 0), (1.06, 0, 90), (-1.06, 0, 90)):
        t.box((0.2, 0.5, 0.06), BLACK, (x, 2.9, z), (0, r, 0))
    t.prism(4, 1.75, 0, 1.5, ROOF_RED, (0, 4.95, 0), phase=45)
    t.prism(6, 0.03, 0.03, 0.5, WOOD_DARK, (0, 5.9, 0))
    t.box((0.35, 0.22, 0.03), RED, (0.2, 6.05, 0))
    return t


def rough_block(name, size, color, trim, seed):
    p = Part(name)
    rng = random.Random(seed)
    sx, sy, sz = size
    p.bevel((sx, sy, sz), color, (0, 0, 0), rot=(rng.uniform(-4, 4), rng.uniform(-6, 6), rng.uniform(-4, 4)),
            b=0.08 + 0.06 * rng.random())
    p.box((sx * 1.02, 0.07, sz * 1.02), trim, (0, sy * 0.1, 0))
    return p


model("TowerChunk0")(lambda: rough_block("TowerChunk0", (1.0, 1.0, 1.0), STONE_WARM, (0.66, 0.6, 0.5), 21))
model("TowerChunk1")(lambda: rough_block("TowerChunk1", (1.05, 0.9, 0.95), (0.74, 0.68, 0.57), (0.66, 0.6, 0.5), 22))


@model("TowerChunk2")
def tower_chunk2():
    # a broken corner: a block with a battlement still on it
    p = Part("TowerChunk2")
    p.bevel((1.0, 0.75, 1.0), STONE_WARM, (0, -0.12, 0), b=0.1)
    p.box((0.4, 0.3, 0.4), STONE_WARM, (0.25, 0.38, 0.25))
    p.box((1.02, 0.07, 1.02), (0.66, 0.6, 0.5), (0, 0.05, 0))
    return p


@model("TowerRoofChunk")
def tower_roof_chunk():
    p = Part("TowerRoofChunk")
    p.extrude([(-0.5, -0.5), (0.5, -0.5), (0.5, -0.3), (-0.1, 0.5), (-0.5, 0.5)], 1.8, ROOF_RED, (0, 0, 0))
    return p


# --- the squad mode's bases

def guard_tower(name, team, team_dark):
    t = Part(name)
    t.bevel((1.7, 0.4, 1.7), STONE_DARK, (0, 0.2, 0), b=0.08)
    t.prism(8, 0.78, 0.68, 2.3, STONE, (0, 1.55, 0), phase=22.5)
    t.prism(8, 0.8, 0.8, 0.14, team, (0, 1.2, 0), phase=22.5)
    t.prism(8, 0.9, 0.9, 0.3, STONE_DARK, (0, 2.8, 0), phase=22.5)
    for k in range(8):
        a = 2 * math.pi * k / 8
        t.box((0.28, 0.3, 0.22), STONE, (0.78 * math.cos(a), 3.1, 0.78 * math.sin(a)), (0, -math.degrees(a) + 90, 0))
    t.box((0.5, 0.8, 0.06), DOOR, (0, 0.75, 0.72))
    t.prism(6, 0.03, 0.03, 0.9, WOOD_DARK, (0, 3.5, 0))
    t.extrude([(0, 0.15), (0.5, 0.0), (0, -0.15)], 0.03, team, (0.02, 3.75, 0))
    t.box((0.14, 0.4, 0.06), BLACK, (0, 2.0, 0.71))
    t.box((0.5, 0.5, 0.04), team_dark, (0, 1.6, -0.74))
    return t


def keep(name, team, team_dark):
    t = Part(name)
    t.bevel((2.8, 0.4, 2.8), STONE_DARK, (0, 0.2, 0), b=0.1)
    t.box((2.4, 2.6, 2.4), STONE, (0, 1.7, 0))
    stone_courses(t, 2.4, 0.4, 3.0, STONE_DARK, 3)
    battlements(t, 3.15, 1.1, STONE, 4)
    for x, z in ((-1.2, -1.2), (1.2, -1.2), (-1.2, 1.2), (1.2, 1.2)):
        t.prism(8, 0.42, 0.42, 3.6, STONE, (x, 1.8, z), phase=22.5)
        t.prism(8, 0.55, 0, 0.9, team, (x, 4.05, z), phase=22.5)
    t.box((0.9, 1.3, 0.08), DOOR, (0, 0.95, 1.21))
    t.box((1.0, 0.14, 0.1), STONE_DARK, (0, 1.65, 1.22))
    t.box((0.9, 1.1, 0.05), team, (0, 2.35, 1.23))
    t.box((0.35, 0.45, 0.06), team_dark, (0, 2.35, 1.25))
    t.prism(6, 0.035, 0.035, 1.2, WOOD_DARK, (0, 3.6, 0))
    t.extrude([(0, 0.22), (0.7, 0.0), (0, -0.22)], 0.03, team, (0.02, 4.0, 0))
    return t


model("GuardTowerBlue")(lambda: guard_tower("GuardTowerBlue", BLUE, BLUE_DARK))
model("GuardTowerRed")(lambda: guard_tower("GuardTowerRed", RED, RED_DARK))
model("KeepBlue")(lambda: keep("KeepBlue", BLUE, BLUE_DARK))
model("KeepRed")(lambda: keep("KeepRed", RED, RED_DARK))


# --- nature

@model("TreePine")
def tree_pine():
    t = Part("TreePine")
    t.prism(6, 0.2, 0.15, 1.0, WOOD, (0, 0.5, 0))
    for i, (r, h, y, c) in enumerate(((1.0, 1.3, 1.35, LEAF_DARK), (0.8, 1.1, 2.1, LEAF), (0.55, 0.9, 2.75, LEAF_LIGHT))):
        t.prism(7, r, 0, h, c, (0, y, 0), phase=13 * i)
    return t


@model("TreeRound")
def tree_round():
    t = Part("TreeRound")
    t.prism(6, 0.22, 0.16, 1.5, WOOD, (0, 0.75, 0))
    t.box((0.1, 0.5, 0.1), WOOD, (0.25, 1.45, 0), rot=(0, 0, -40))
    t.ball(0.95, LEAF, (0, 2.3, 0), jitter=0.08, seed=31)
    t.ball(0.6, LEAF_LIGHT, (0.5, 2.75, 0.3), jitter=0.08, seed=32, sub=0)
    t.ball(0.55, LEAF_DARK, (-0.55, 2.0, -0.2), jitter=0.08, seed=33, sub=0)
    return t


@model("RockStone")
def rock_stone():
    r = Part("RockStone")
    r.ball(0.65, STONE, (0, 0.42, 0), scale=(1.0, 0.75, 0.9), jitter=0.15, seed=41)
    r.ball(0.4, STONE_DARK, (0.35, 0.78, -0.1), scale=(1, 0.8, 1), jitter=0.15, seed=42, sub=0)
    r.ball(0.3, (0.64, 0.64, 0.66), (-0.45, 0.2, 0.35), jitter=0.15, seed=43, sub=0)
    return r


@model("RockGold")
def rock_gold():
    r = Part("RockGold")
    r.ball(0.65, STONE_DARK, (0, 0.42, 0), scale=(1.0, 0.75, 0.9), jitter=0.15, seed=51)
    r.ball(0.4, STONE, (0.3, 0.8, -0.1), scale=(1, 0.8, 1), jitter=0.15, seed=52, sub=0)
    for i, (at, size) in enumerate((((-0.3, 0.6, 0.45), 0.17), ((0.3, 0.35, 0.5), 0.14), ((0.12, 1.1, 0.05), 0.16),
                                    ((-0.4, 0.75, -0.25), 0.13), ((0.55, 0.5, 0.1), 0.12))):
        r.ball(size, GOLD, at, jitter=0.2, seed=60 + i, sub=0)
    return r


# --- the town and its building sites

def gable_roof(part, width, depth, height, y, color, overhang=0.2, trim=None):
    """A ridge roof along X over a house of `width` x `depth`, its eaves at y."""
    w, d = width / 2 + overhang, depth / 2 + overhang
    part.extrude([(-d, 0), (d, 0), (0, height)], width + 2 * overhang, color, (0, y, 0), rot=(0, 90, 0))
    if trim:
        part.box((width + 2 * overhang + 0.04, 0.1, 0.14), trim, (0, y + height + 0.02, 0))


@model("TownHall")
def town_hall():
    t = Part("TownHall")
    t.bevel((3.9, 0.3, 2.9), SLAB, (0, 0.15, 0), b=0.06)
    t.box((3.6, 1.9, 2.6), CREAM, (0, 1.25, 0))
    for x in (-1.8, 1.8):
        for z in (-1.3, 1.3):
            t.box((0.2, 1.9, 0.2), WOOD_DARK, (x, 1.25, z))
    t.box((3.7, 0.16, 2.7), WOOD_DARK, (0, 2.2, 0))
    gable_roof(t, 3.6, 2.6, 1.1, 2.25, ROOF_RED, trim=(0.6, 0.18, 0.12))
    t.box((0.35, 0.9, 0.35), DOOR, (-1.0, 3.2, 0.4))
    t.box((1.2, 0.3, 1.2), CREAM, (1.3, 2.4, -0.5))
    t.box((0.95, 1.9, 0.95), CREAM, (1.3, 3.3, -0.5))
    t.prism(4, 0.9, 0, 1.1, ROOF_RED, (1.3, 4.8, -0.5), phase=45)
    t.prism(6, 0.03, 0.03, 0.9, WOOD_DARK, (1.3, 5.7, -0.5))
    t.box((0.5, 0.3, 0.03), GOLD, (1.55, 5.95, -0.5))
    t.box((0.9, 1.3, 0.08), DOOR, (0, 0.95, 1.32))
    t.prism(6, 0.45, 0.45, 0.08, DOOR, (0, 1.6, 1.32), (90, 0, 0), scale=(1, 1, 0.5))
    t.box((1.4, 0.4, 0.06), GOLD, (0, 2.0, 1.34))
    t.ball(0.12, GOLD_DARK, (0, 2.0, 1.38), sub=0, scale=(1, 1, 0.4))
    for x in (-1.2, 1.2):
        t.box((0.55, 0.55, 0.06), WINDOW, (x, 1.4, 1.32))
        t.box((0.65, 0.08, 0.1), WOOD_DARK, (x, 1.1, 1.34))
    return t


def stage(name, build):
    @model(name)
    def make():
        p = Part(name)
        build(p)
        return p
    return make


def corners(half_x, half_z):
    return [(sx * half_x, sz * half_z) for sx in (-1, 1) for sz in (-1, 1)]


def house_foundation(p):
    p.bevel((3.2, 0.3, 2.6), SLAB, (0, 0.15, 0), b=0.05)
    for x, z in corners(1.45, 1.15):
        p.bevel((0.38, 0.24, 0.38), STONE, (x, 0.4, z), b=0.05)
    p.box((0.8, 0.12, 0.4), STONE, (0, 0.06, 1.45))


def house_walls(p):
    p.box((2.8, 1.7, 2.2), CREAM, (0, 1.15, 0))
    p.box((0.7, 1.1, 0.06), DOOR, (0, 0.85, 1.11))
    for x in (-0.9, 0.9):
        p.box((0.5, 0.45, 0.06), WINDOW, (x, 1.35, 1.11))
        p.box((0.06, 0.45, 0.08), WOOD_DARK, (x, 1.35, 1.12))
        p.box((0.5, 0.45, 0.06), WINDOW, (x, 1.35, -1.11))
    for x, z in corners(1.4, 1.1):
        p.box((0.16, 1.7, 0.16), WOOD_DARK, (x, 1.15, z))
    p.box((2.9, 0.12, 2.3), WOOD_DARK, (0, 2.0, 0))


def house_roof(p):
    gable_roof(p, 2.8, 2.2, 1.0, 2.0, ROOF_RED, trim=(0.6, 0.18, 0.12))
    p.box((0.3, 0.8, 0.3), STONE, (0.8, 2.75, -0.35))


def workshop_foundation(p):
    p.bevel((3.4, 0.3, 2.6), SLAB, (0, 0.15, 0), b=0.05)
    p.box((1.4, 0.2, 0.4), STONE, (0, 0.1, 1.45))


def workshop_walls(p):
    p.box((3.0, 1.5, 2.2), WOOD, (0, 1.05, 0))
    for k in range(4):
        p.box((3.04, 0.05, 2.24), WOOD_DARK, (0, 0.5 + 0.37 * k, 0))
    p.box((1.2, 1.0, 0.06), WOOD_DARK, (0, 0.8, 1.11))
    p.box((0.06, 1.0, 0.08), WOOD, (0, 0.8, 1.13))
    p.box((0.45, 0.4, 0.06), WINDOW, (1.0, 1.25, 1.11))
    p.box((3.1, 0.14, 0.1), WOOD_DARK, (0, 1.85, 1.13))
    for x, z in corners(1.5, 1.1):
        p.box((0.18, 1.5, 0.18), WOOD_DARK, (x, 1.05, z))


def workshop_roof(p):
    gable_roof(p, 3.0, 2.2, 0.9, 1.8, ROOF_BLUE, trim=BLUE_DARK)
    p.box((0.8, 0.3, 0.06), (0.85, 0.75, 0.45), (0, 1.6, 1.25))
    p.box((0.08, 0.36, 0.08), WOOD_DARK, (-0.3, 1.6, 1.3))


def watchtower_foundation(p):
    p.prism(10, 1.35, 1.35, 0.3, SLAB, (0, 0.15, 0))


def watchtower_walls(p):
    p.prism(10, 1.0, 0.95, 2.3, STONE, (0, 1.45, 0))
    p.prism(10, 1.02, 1.02, 0.08, STONE_DARK, (0, 1.0, 0))
    p.prism(10, 1.1, 1.1, 0.14, SLAB, (0, 2.55, 0))
    p.box((0.6, 1.0, 0.1), DOOR, (0, 0.8, 0.97))
    p.box((0.18, 0.5, 0.1), BLACK, (0, 2.0, 0.95))
    p.box((0.1, 0.5, 0.18), BLACK, (0.95, 2.0, 0))
    p.box((0.1, 0.5, 0.18), BLACK, (-0.95, 2.0, 0))


def watchtower_roof(p):
    p.prism(10, 1.3, 0, 1.6, ROOF_GREEN, (0, 3.4, 0))
    p.prism(6, 0.03, 0.03, 0.7, WOOD_DARK, (0, 4.5, 0))
    p.box((0.5, 0.3, 0.03), GOLD, (0.27, 4.7, 0))


for _name, _build in (("HouseFoundation", house_foundation), ("HouseWalls", house_walls), ("HouseRoof", house_roof),
                      ("WorkshopFoundation", workshop_foundation), ("WorkshopWalls", workshop_walls),
                      ("WorkshopRoof", workshop_roof), ("WatchtowerFoundation", watchtower_foundation),
                      ("WatchtowerWalls", watchtower_walls), ("WatchtowerRoof", watchtower_roof)):
    stage(_name, _build)


# --- products and the coin

@model("Log")
def log():
    p = Part("Log")
    p.prism(7, 0.18, 0.18, 0.7, WOOD, (0, 0.18, 0), rot=(0, 0, 90))
    for x in (-0.351, 0.351):
        p.prism(7, 0.13, 0.13, 0.01, (0.85, 0.68, 0.42), (x, 0.18, 0), rot=(0, 0, 90))
    return p


@model("Stone")
def stone():
    p = Part("Stone")
    p.ball(0.24, STONE, (0, 0.2, 0), scale=(1.1, 0.85, 1), jitter=0.18, seed=71, sub=0)
    return p


@model("GoldNugget")
def gold_nugget():
    p = Part("GoldNugget")
    p.ball(0.17, GOLD, (0, 0.15, 0), scale=(1.2, 0.85, 1), jitter=0.22, seed=81, sub=0)
    p.ball(0.09, (1.0, 0.92, 0.5), (0.08, 0.24, 0.05), jitter=0.2, seed=82, sub=0)
    return p


@model("Coin")
def coin():
    p = Part("Coin")
    p.prism(16, 0.5, 0.5, 0.12, GOLD_DARK, (0, 0, 0), rot=(90, 0, 0))
    p.prism(16, 0.4, 0.4, 0.14, GOLD, (0, 0, 0), rot=(90, 0, 0))
    # a raised star on both faces
    light = (1.0, 0.92, 0.5)

    def corner(radius, k):
        a = math.pi / 2 + k * math.pi / 5
        return (radius * math.cos(a), radius * math.sin(a))
    p.extrude([corner(0.11, 2 * k + 1) for k in range(5)], 0.18, light, (0, 0, 0))
    for k in range(5):
        # each point a triangle of its own: the star is not convex as a whole
        tip, left, right = corner(0.27, 2 * k), corner(0.11, 2 * k - 1), corner(0.11, 2 * k + 1)
        middle = tuple((tip[i] + left[i] + right[i]) / 3 for i in range(2))
        p.extrude([(a[0] - middle[0], a[1] - middle[1]) for a in (tip, left, right)], 0.18, light,
                  (middle[0], middle[1], 0))
    return p


def main():
    os.makedirs(OUT, exist_ok=True)
    wanted = {name + ".gltf" for name in MODELS}
    for stale in sorted(set(os.listdir(OUT)) - wanted):
        if stale.endswith(".gltf"):
            os.remove(os.path.join(OUT, stale))
    total = 0
    for name in sorted(MODELS):
        total += write_gltf(name, MODELS[name]())
    print(f"{len(MODELS)} models, {total} bytes in assets/models")


if __name__ == "__main__":
    main()
