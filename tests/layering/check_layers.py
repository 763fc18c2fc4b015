#!/usr/bin/env python3
"""Fails when a file includes a header of a layer above its own, or Qt outside platform/qt/.

Layers from the bottom: the model, the imaging core and the platform layer with its resources;
the drawing operations into panes; publishing; the shell; the panels and editors; the executables.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(sys.argv[1])
DRAWING = re.compile(r"imaging/(display[a-z_]*|pane)\.(h|cpp)$")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', re.M)
BASE = {"model", "imaging-core", "platform", "resources"}
EDITORS = {"panels", "hotlink", "zoom"}

# What each layer may include, by the layer of the included header.
ALLOWED = {
    "model": {"model"},
    "imaging-core": {"imaging-core"},
    "platform": {"platform", "resources", "imaging-core"},
    "resources": {"platform", "resources"},
    "drawing": BASE | {"drawing"},
    "publish": {"model", "publish"},
    "shell": BASE | {"drawing", "publish", "shell"},
    "editors": BASE | {"drawing", "publish", "shell", "editors"},
}


def layer_of(path: str):
    top = path.split("/", 1)[0]
    if top == "imaging":
        return "drawing" if DRAWING.search(path) else "imaging-core"
    if top in EDITORS:
        return "editors"
    return top if top in ALLOWED else None


def main() -> int:
    faults = []
    for source in sorted(ROOT.rglob("*")):
        if source.suffix not in (".h", ".cpp") or not source.is_file():
            continue
        relative = source.relative_to(ROOT).as_posix()
        if relative.startswith(("build", "tests/", "bench/", "fuzz/")):
            continue
        own = layer_of(relative)
        for included in INCLUDE.findall(source.read_text(errors="replace")):
            if included.startswith("Q") and not relative.startswith("platform/qt/"):
                faults.append(f"{relative}: Qt header {included} outside platform/qt/")
            if own is None or "/" not in included:
                continue
            target = layer_of(included)
            if target is not None and target not in ALLOWED[own]:
                faults.append(f"{relative}: {own} includes {included} ({target})")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
