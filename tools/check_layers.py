#!/usr/bin/env python3
"""Fails when a file of a lower toolkit layer includes a header of a higher one,
or when the toolkit includes anything of the program above it.

The layers, lowest first, are the folders of toolkit/; a file may include its own
layer and the layers below it. Usage: check_layers.py [repository root]
"""
import os
import re
import sys

LAYERS = ["base", "render", "core", "layout", "controls", "skin", "menu", "access"]
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
PROGRAM = ("app/", "ui/", "device/", "data/", "simulator/")


def faults(root):
    toolkit = os.path.join(root, "toolkit")
    found = []
    for dirpath, _, files in os.walk(toolkit):
        rel_dir = os.path.relpath(dirpath, toolkit).replace(os.sep, "/")
        layer = rel_dir.split("/")[0]
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = f"toolkit/{rel_dir}/{name}" if rel_dir != "." else f"toolkit/{name}"
            if layer not in LAYERS:
                found.append(f"{path}: not in a layer folder ({', '.join(LAYERS)})")
                continue
            rank = LAYERS.index(layer)
            with open(os.path.join(dirpath, name), encoding="utf-8", errors="replace") as f:
                text = f.read()
            for target in INCLUDE.findall(text):
                if target.startswith(PROGRAM):
                    found.append(f"{path}: includes the program's \"{target}\"")
                    continue
                parts = target.split("/")
                if parts[0] != "toolkit":
                    continue
                if len(parts) < 3 or parts[1] not in LAYERS:
                    found.append(f"{path}: includes \"{target}\", which is in no layer")
                elif LAYERS.index(parts[1]) > rank:
                    found.append(f"{path} ({layer}) includes \"{target}\" of the higher layer {parts[1]}")
    return found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    found = faults(root)
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) break the toolkit's layering")
        return 1
    print("toolkit layering holds: " + " < ".join(LAYERS))
    return 0


if __name__ == "__main__":
    sys.exit(main())
