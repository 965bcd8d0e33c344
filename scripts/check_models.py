#!/usr/bin/env python3
"""Checks every model under assets/models (or the files given) as glTF 2.0 the game can load:
the buffer decodes to its stated length, every view lies inside it, every accessor inside its
view, the index values inside the vertex count, POSITION's min/max the true bounds, the node tree
a tree, and a figure with limbs has all of them. Prints one line per fault and exits 1 on any.
Run from the repository root: python3 scripts/check_models.py [file.gltf ...]
"""
import base64
import glob
import json
import os
import struct
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
COMPONENTS = {5120: ("b", 1), 5121: ("B", 1), 5122: ("h", 2), 5123: ("H", 2), 5125: ("I", 4), 5126: ("f", 4)}
WIDTH = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4}
LIMBS = ("Body", "Head", "ArmL", "ArmR", "LegL", "LegR")
DATA_URI = "data:application/octet-stream;base64,"


def check(path):
    faults = []

    def fault(text):
        faults.append(f"{os.path.relpath(path, ROOT)}: {text}")

    try:
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
    except (OSError, ValueError) as e:
        return [f"{path}: not readable JSON: {e}"]
    if doc.get("asset", {}).get("version") != "2.0":
        fault("asset.version is not 2.0")
    buffers = []
    for i, b in enumerate(doc.get("buffers", [])):
        uri = b.get("uri", "")
        if not uri.startswith(DATA_URI):
            fault(f"buffer {i} is not an embedded base64 buffer")
            buffers.append(b"")
            continue
        data = base64.b64decode(uri[len(DATA_URI):], validate=True)
        if len(data) != b.get("byteLength"):
            fault(f"buffer {i} holds {len(data)} bytes, says {b.get('byteLength')}")
        buffers.append(data)
    views = doc.get("bufferViews", [])
    for i, v in enumerate(views):
        if not 0 <= v.get("buffer", -1) < len(buffers):
            fault(f"bufferView {i} names no buffer")
        elif v.get("byteOffset", 0) + v["byteLength"] > len(buffers[v["buffer"]]):
            fault(f"bufferView {i} runs past its buffer")

    def values(index):
        a = doc["accessors"][index]
        v = views[a["bufferView"]]
        fmt, size = COMPONENTS[a["componentType"]]
        n = WIDTH[a["type"]]
        start = v.get("byteOffset", 0) + a.get("byteOffset", 0)
        if start % size:
            fault(f"accessor {index} is not aligned to its component")
        if a.get("byteOffset", 0) + a["count"] * n * size > v["byteLength"]:
            fault(f"accessor {index} runs past its bufferView")
            return None
        flat = struct.unpack_from(f"<{a['count'] * n}{fmt}", buffers[v["buffer"]], start)
        return [flat[k * n:(k + 1) * n] for k in range(a["count"])]

    def inside_out(where, pos, nrm, idx):
        """Front faces wind counter-clockwise: a triangle whose winding disagrees with its normal
        vanishes under back-face culling."""
        for t in range(0, len(idx) - 2, 3):
            a, b, c = (pos[i] for i in idx[t:t + 3])
            u, v = [b[k] - a[k] for k in range(3)], [c[k] - a[k] for k in range(3)]
            n = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
            if sum(n[k] * nrm[idx[t]][k] for k in range(3)) < 0:
                fault(f"{where}: triangle {t // 3} winds against its normal")
                return

    accessors = doc.get("accessors", [])
    for i, a in enumerate(accessors):
        if a.get("componentType") not in COMPONENTS or a.get("type") not in WIDTH:
            fault(f"accessor {i} has an unknown component type or type")
        elif not 0 <= a.get("bufferView", -1) < len(views):
            fault(f"accessor {i} names no bufferView")
    if faults:
        return faults
    for m, mesh in enumerate(doc.get("meshes", [])):
        for p, prim in enumerate(mesh["primitives"]):
            where = f"mesh {m} ({mesh.get('name')}) primitive {p}"
            attrs = prim.get("attributes", {})
            if "POSITION" not in attrs:
                fault(f"{where} has no POSITION")
                continue
            counts = {name: accessors[i]["count"] for name, i in attrs.items()}
            if len(set(counts.values())) != 1:
                fault(f"{where}: attribute counts differ: {counts}")
            pos_index = attrs["POSITION"]
            pos = values(pos_index)
            if pos is not None:
                a = accessors[pos_index]
                lo = [min(v[k] for v in pos) for k in range(3)]
                hi = [max(v[k] for v in pos) for k in range(3)]
                if a.get("min") != lo or a.get("max") != hi:
                    fault(f"{where}: POSITION min/max {a.get('min')}/{a.get('max')} are not the bounds {lo}/{hi}")
            for name, kind in (("NORMAL", "VEC3"), ("COLOR_0", "VEC4")):
                if name in attrs and accessors[attrs[name]]["type"] != kind:
                    fault(f"{where}: {name} is not {kind}")
            if "indices" in prim:
                idx = values(prim["indices"])
                if idx is not None:
                    if len(idx) % 3:
                        fault(f"{where}: {len(idx)} indices are not whole triangles")
                    if any(i[0] >= counts["POSITION"] for i in idx):
                        fault(f"{where}: an index points past the vertices")
                    elif pos is not None and "NORMAL" in attrs:
                        inside_out(where, pos, values(attrs["NORMAL"]), [i[0] for i in idx])
    nodes = doc.get("nodes", [])
    parents = {}
    for i, n in enumerate(nodes):
        for c in n.get("children", []):
            if not 0 <= c < len(nodes) or c in parents or c == i:
                fault(f"node {i} has a bad or shared child {c}")
            parents[c] = i
        if "mesh" in n and not 0 <= n["mesh"] < len(doc.get("meshes", [])):
            fault(f"node {i} names no mesh")
    roots = doc.get("scenes", [{}])[doc.get("scene", 0)].get("nodes", [])
    seen, stack = set(), list(roots)
    while stack:
        i = stack.pop()
        if i in seen:
            fault(f"node {i} is reached twice")
            continue
        seen.add(i)
        stack += nodes[i].get("children", [])
    if seen != set(range(len(nodes))):
        fault(f"nodes {sorted(set(range(len(nodes))) - seen)} are outside the scene")
    names = [n.get("name") for n in nodes]
    if len(names) != len(set(names)):
        fault("two nodes share a name")
    if "ArmR" in names and not all(limb in names for limb in LIMBS):
        fault(f"a figure lacks some of {', '.join(LIMBS)}")
    return faults


def main(paths):
    paths = paths or sorted(glob.glob(os.path.join(ROOT, "assets", "models", "*.gltf")))
    faults, total = [], 0
    for p in paths:
        faults += check(p)
        total += os.path.getsize(p)
    for f in faults:
        print(f)
    print(f"{len(paths)} models, {total} bytes, {len(faults)} faults")
    return 1 if faults or not paths else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
