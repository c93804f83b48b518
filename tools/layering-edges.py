#!/usr/bin/env python3
"""Prints the include edges between the game's libraries that stand in a cycle.

Every library is found from the `hm_add_library` calls of the source folders'
CMakeLists.txt files (with their FOLDERS and EXCLUDE sub-folders); a file
belongs to the library of its longest folder. For each group of libraries that
include one another in a circle, every edge "A -> B" is printed with the
includes behind it (file:line), so the cycle can be seen and cut.

    tools/layering-edges.py [--all] [--summary] [--order a,b,c] [source root]

--all prints the edges between every library, not only those of a cycle.
--summary prints one line an edge (the count of includes) without the files.
--order names libraries from the bottom up and prints only the edges that
point up that order (the includes still to remove for that order).
"""
import argparse
import os
import re
import sys
from collections import defaultdict

SKIPPED_TOP = {"tests", "bench", "tools", "resources", "cmake", ".git"}
CALL = re.compile(r"hm_add_library\s*\(([^)]*)\)", re.S)
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def skipped(top):
    return top in SKIPPED_TOP or top.startswith("build") or top.startswith(".")


def find_libraries(root):
    """Folder (relative, with '/') -> library name; EXCLUDE folders map to None."""
    folders = {}
    for top in sorted(os.listdir(root)):
        if skipped(top) or not os.path.isdir(os.path.join(root, top)):
            continue
        for dirpath, _, files in os.walk(os.path.join(root, top)):
            if "CMakeLists.txt" not in files:
                continue
            folder = os.path.relpath(dirpath, root).replace(os.sep, "/")
            with open(os.path.join(dirpath, "CMakeLists.txt"), encoding="utf-8") as f:
                text = re.sub(r"#[^\n]*", "", f.read())
            for call in CALL.finditer(text):
                words = call.group(1).split()
                name, mode = words[0], None
                subs = {"FOLDERS": [], "EXCLUDE": []}
                for word in words[1:]:
                    if word in ("FOLDERS", "EXCLUDE", "DEPS", "PRIVATE_DEPS"):
                        mode = word
                    elif mode in subs:
                        subs[mode].append(word)
                if subs["FOLDERS"]:
                    for sub in subs["FOLDERS"]:
                        folders[f"{folder}/{sub}"] = name
                else:
                    folders[folder] = name
                    for sub in subs["EXCLUDE"]:
                        folders.setdefault(f"{folder}/{sub}", None)
    # The engine's core library also builds the flows and the device folders.
    for extra in ("engine/async", "engine/device"):
        if os.path.isdir(os.path.join(root, extra)):
            folders.setdefault(extra, "engine_core")
    return folders


def library_of(path, folders):
    best, name = -1, None
    for folder, library in folders.items():
        if path.startswith(folder + "/") and len(folder) > best:
            best, name = len(folder), library
    return name


def collect_edges(root, folders):
    """(from, to) -> list of 'file:line: include'."""
    edges = defaultdict(list)
    for top in sorted(os.listdir(root)):
        if skipped(top) or not os.path.isdir(os.path.join(root, top)):
            continue
        for dirpath, _, files in os.walk(os.path.join(root, top)):
            for file in sorted(files):
                if not file.endswith((".h", ".cpp")):
                    continue
                full = os.path.join(dirpath, file)
                relative = os.path.relpath(full, root).replace(os.sep, "/")
                source = library_of(relative, folders)
                if source is None:
                    continue
                with open(full, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        target = library_of(match.group(1), folders)
                        if target and target != source:
                            edges[(source, target)].append(f"{relative}:{number}: {match.group(1)}")
    return edges


def strongly_connected(nodes, edges):
    """Tarjan's algorithm; returns the components with more than one library."""
    graph = defaultdict(set)
    for a, b in edges:
        graph[a].add(b)
    index, low, stack, on_stack, result = {}, {}, [], set(), []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(graph[node]):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            component = []
            while True:
                top = stack.pop()
                on_stack.discard(top)
                component.append(top)
                if top == node:
                    break
            if len(component) > 1:
                result.append(sorted(component))

    sys.setrecursionlimit(10000)
    for node in sorted(nodes):
        if node not in index:
            visit(node)
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("root", nargs="?", default=os.path.join(os.path.dirname(__file__), ".."))
    parser.add_argument("--all", action="store_true")
    parser.add_argument("--summary", action="store_true")
    parser.add_argument("--order")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    folders = find_libraries(root)
    edges = collect_edges(root, folders)
    nodes = {library for library in folders.values() if library}

    if args.order:
        order = args.order.split(",")
        rank = {name: i for i, name in enumerate(order)}
        shown = {e: v for e, v in edges.items() if e[0] in rank and e[1] in rank and rank[e[1]] > rank[e[0]]}
        print(f"order (bottom first): {' < '.join(order)}")
        print(f"{len(shown)} edges, {sum(len(v) for v in shown.values())} includes point up")
    else:
        cycles = strongly_connected(nodes, edges)
        if not cycles:
            print("no cycle: the libraries form a line")
        for cycle in cycles:
            inside = set(cycle)
            count = sum(len(v) for (a, b), v in edges.items() if a in inside and b in inside)
            print(f"cycle of {len(cycle)} libraries ({count} includes): {' '.join(cycle)}")
        members = set().union(*cycles) if cycles else set()
        shown = {e: v for e, v in edges.items() if args.all or (e[0] in members and e[1] in members)}

    for (a, b) in sorted(shown):
        includes = shown[(a, b)]
        print(f"{a} -> {b} ({len(includes)})")
        if not args.summary:
            for include in includes:
                print(f"    {include}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
