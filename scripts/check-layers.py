#!/usr/bin/env python3
"""Prints how the folders of src/ depend on each other and fails on a cycle.

A folder depends on another when one of its files includes a header of the
other ("folder/file.h"). The folders must form layers: no folder may reach
itself again through the folders it includes. The graph is printed from the
bottom layer up, each folder with the folders it includes and how often.

Usage: scripts/check-layers.py [src folder]   (default: src beside scripts/)
"""
import os
import re
import sys
from collections import defaultdict

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^/"]+)/[^"]+"', re.M)


def folder_graph(src):
    graph = defaultdict(lambda: defaultdict(int))
    for folder in sorted(os.listdir(src)):
        path = os.path.join(src, folder)
        if not os.path.isdir(path):
            continue
        graph[folder]  # a folder that includes nothing still counts
        for root, _, files in os.walk(path):
            for name in files:
                if not name.endswith((".h", ".cpp")):
                    continue
                with open(os.path.join(root, name), encoding="utf-8") as f:
                    for target in INCLUDE.findall(f.read()):
                        if target != folder:
                            graph[folder][target] += 1
    return graph


def cycles(graph):
    """Strongly connected components of more than one folder (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in graph.get(v, {}):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for v in sorted(graph):
        if v not in index:
            visit(v)
    return found


def layers(graph):
    """Layer of each folder: one above the highest folder it includes."""
    level = {}

    def depth(v, seen=()):
        if v in level:
            return level[v]
        below = [depth(w, seen + (v,)) for w in graph.get(v, {}) if w not in seen]
        level[v] = 1 + max(below, default=-1)
        return level[v]

    for v in graph:
        depth(v)
    return level


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "src")
    graph = folder_graph(src)
    found = cycles(graph)
    if found:
        for component in found:
            print("cycle between folders: " + " <-> ".join(component))
            for v in component:
                for w, n in sorted(graph[v].items()):
                    if w in component:
                        print(f"  {v} includes {w} ({n}x)")
        return 1
    level = layers(graph)
    for depth in range(max(level.values()) + 1):
        for v in sorted(f for f in level if level[f] == depth):
            uses = ", ".join(f"{w} {n}" for w, n in sorted(graph[v].items()))
            print(f"layer {depth}: {v:<8} includes {uses or 'no other folder'}")
    print("no cycles between folders")
    return 0


if __name__ == "__main__":
    sys.exit(main())
