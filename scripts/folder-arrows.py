#!/usr/bin/env python3
"""Include arrows between the subfolders of one game folder, and how far they are from a layering.

An arrow A -> B means some file under <folder>/A includes a header under <folder>/B. The script prints
the arrows, the cycles between subfolders, and two counts: the arrows that close a cycle (those inside a
strongly connected group of subfolders) and the upward arrows of the best layering (the order of the
subfolders that leaves the fewest arrows pointing up; with the owners on top, an arrow goes down).

    scripts/folder-arrows.py puzzle            # the arrows and the counts
    scripts/folder-arrows.py --look level      # the layers, top first
    scripts/folder-arrows.py --counts puzzle services builder level

Files directly in the folder (not in a subfolder) and the Dev/ showcases are left out: neither is a room
of the folder's layout.
"""
import argparse
import collections
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SOURCES = (".h", ".hpp", ".cpp", ".inl")
SKIPPED = {"Dev"}


def room_of(rel, depth):
    """The subfolder a file belongs to: its directory cut to `depth` names ("" for the folder itself)."""
    return "/".join(rel.parts[:-1][:depth])


def arrows(folder, depth=1):
    """{(A, B): number of include lines} between the subfolders of `folder`, and the subfolders."""
    base = ROOT / folder
    files = {}
    for path in sorted(base.rglob("*")):
        rel = path.relative_to(base)
        if path.suffix in SOURCES and len(rel.parts) > 1 and rel.parts[0] not in SKIPPED:
            files[rel] = room_of(rel, depth)
    rooms = sorted(set(files.values()))
    lines = collections.Counter()
    for rel, room in files.items():
        for target in INCLUDE.findall((base / rel).read_text(encoding="utf-8", errors="replace")):
            parts = pathlib.PurePosixPath(target).parts
            if len(parts) < 3 or parts[0] != folder:
                continue
            other = room_of(pathlib.PurePosixPath(*parts[1:]), depth)
            if other and other != room and other in rooms:
                lines[(room, other)] += 1
    return rooms, lines


def groups(rooms, edges):
    """The strongly connected groups of subfolders (Tarjan), each a sorted list."""
    succ = collections.defaultdict(set)
    for a, b in edges:
        succ[a].add(b)
    index, low, stack, on, out = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on.add(v)
        for w in sorted(succ[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on.discard(w)
                group.append(w)
                if w == v:
                    break
            out.append(sorted(group))

    sys.setrecursionlimit(10000)
    for v in rooms:
        if v not in index:
            visit(v)
    return out


def cycles(rooms, edges, limit=50):
    """Elementary cycles between subfolders (shortest first, at most `limit`)."""
    succ = collections.defaultdict(set)
    for a, b in edges:
        succ[a].add(b)
    order = {r: i for i, r in enumerate(rooms)}
    found = []

    def walk(start, v, path, seen):
        for w in sorted(succ[v]):
            if w == start:
                found.append(path + [start])
            elif order[w] > order[start] and w not in seen and len(found) < limit * 20:
                seen.add(w)
                walk(start, w, path + [w], seen)
                seen.discard(w)

    for r in rooms:
        walk(r, r, [r], {r})
    found.sort(key=lambda c: (len(c), c))
    return found[:limit]


def best_order(nodes, weight):
    """The order of `nodes` (top first) with the least total weight of upward arrows, and that weight.

    Exact over subsets for groups of up to 20 subfolders; a rough order past that."""
    nodes = list(nodes)
    n = len(nodes)
    if n <= 1:
        return nodes, 0
    if n > 20:
        # Too many for the exact search: keep the given order, owners first by how much they include.
        order = sorted(nodes, key=lambda v: -sum(weight(v, u) - weight(u, v) for u in nodes))
        return order, upward(order, weight)
    # cost[mask] = least upward weight with the subfolders in `mask` placed on top
    into = [[weight(nodes[j], nodes[i]) for j in range(n)] for i in range(n)]
    full = (1 << n) - 1
    cost = [None] * (1 << n)
    back = [0] * (1 << n)
    cost[0] = 0
    for mask in range(1 << n):
        c = cost[mask]
        if c is None:
            continue
        for i in range(n):
            if mask >> i & 1:
                continue
            # placing i below everything in mask: arrows from i up to the placed ones go up
            add = 0
            m = mask
            while m:
                low = m & -m
                j = low.bit_length() - 1
                add += into[j][i]
                m ^= low
            nm = mask | (1 << i)
            if cost[nm] is None or c + add < cost[nm]:
                cost[nm] = c + add
                back[nm] = i
    order, mask = [], full
    while mask:
        i = back[mask]
        order.append(nodes[i])
        mask ^= 1 << i
    order.reverse()
    return order, cost[full]


def upward(order, weight):
    pos = {v: i for i, v in enumerate(order)}
    return sum(weight(a, b) for a in order for b in order if pos[b] < pos[a])


def layering(rooms, lines):
    """The whole order (top first): strongly connected groups in topological order, each ordered best."""
    edges = set(lines)
    comp = groups(rooms, edges)
    # Tarjan emits groups in reverse topological order (parts before owners): reverse it.
    comp.reverse()
    order, up_lines, up_pairs = [], 0, 0
    for g in comp:
        o, _ = best_order(g, lambda a, b: 1 if (a, b) in edges else 0)
        order.extend(o)
    pos = {v: i for i, v in enumerate(order)}
    for (a, b), n in lines.items():
        if pos[b] < pos[a]:
            up_lines += n
            up_pairs += 1
    return order, comp, up_pairs, up_lines


def layers(order, edges):
    """Rows of the drawing: each subfolder one row below the lowest owner that includes it."""
    depth = {}
    pos = {v: i for i, v in enumerate(order)}
    for v in order:
        owners = [a for (a, b) in edges if b == v and pos[a] < pos[v]]
        depth[v] = 1 + max((depth[a] for a in owners), default=-1)
    rows = collections.defaultdict(list)
    for v in order:
        rows[depth[v]].append(v)
    return [rows[d] for d in sorted(rows)]


def summary(folder, depth=1):
    rooms, lines = arrows(folder, depth)
    edges = set(lines)
    order, comp, up_pairs, up_lines = layering(rooms, lines)
    in_cycle = sum(1 for (a, b) in edges if any(a in g and b in g and len(g) > 1 for g in comp))
    return rooms, lines, order, comp, up_pairs, up_lines, in_cycle


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("folders", nargs="+")
    ap.add_argument("--look", action="store_true", help="draw the layers, top first")
    ap.add_argument("--counts", action="store_true", help="one line of counts per folder")
    ap.add_argument("--depth", type=int, default=1,
                    help="how many levels of subfolders are rooms of their own (default 1)")
    args = ap.parse_args()
    for folder in args.folders:
        rooms, lines, order, comp, up_pairs, up_lines, in_cycle = summary(folder, args.depth)
        edges = set(lines)
        if args.counts:
            print(f"{folder}: {len(edges)} arrows ({sum(lines.values())} includes), "
                  f"{up_pairs} upward ({up_lines} includes), {in_cycle} in cycles, "
                  f"{sum(1 for g in comp if len(g) > 1)} cycle groups")
            continue
        print(f"== {folder}/")
        if args.look:
            for row in layers(order, edges):
                print("   " + "  ".join(f"{r}/" for r in row))
            continue
        pos = {v: i for i, v in enumerate(order)}
        print("arrows (A -> B: A includes B; includes):")
        for (a, b) in sorted(edges):
            mark = "  UP" if pos[b] < pos[a] else ""
            print(f"  {a} -> {b} ({lines[(a, b)]}){mark}")
        print("cycle groups:", [g for g in comp if len(g) > 1] or "none")
        for c in cycles(rooms, edges, limit=10):
            print("  cycle: " + " -> ".join(c))
        print("layering (top first):", " ".join(order))
        print(f"counts: {len(edges)} arrows, {up_pairs} upward in the best layering "
              f"({up_lines} include lines), {in_cycle} arrows in a cycle")


if __name__ == "__main__":
    main()
