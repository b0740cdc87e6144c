#!/usr/bin/env python3
"""Checks every source's #include lines against the layers: arrows point down only.

    app -> game -> sdk -> engine

A module may include its own headers, any module of a lower layer, and the modules of its own
layer that it builds on (MODULES below, followed through). Each offending line is printed as
file:line. The CMake build links the same graph (tidesprint_module in CMakeLists.txt), which
this script also compares with MODULES.

Usage: check_includes.py [--root DIR]     (default: the repository holding this script)
"""
import argparse
import os
import re
import subprocess
import sys

LAYERS = ["engine", "sdk", "game", "app"]  # lowest first

# Module -> the modules of its own layer it builds on. "engine", "game" and "app" alone are
# the layer's own top-level files (the type registrations that gather the layer).
#
#   engine:  core <- io <- physics, anim, audio, render;  core <- input;  render, input <- ui;
#            every module <- engine (registerEngineTypes)
#   sdk:     each service on its own, except messaging, which shares rewards' listener list,
#            and ads, whose daily video allowance counts days on rewards' local calendar
#   game:    state <- ui <- race, services;  race, services <- level;  services <- menus;
#            level, menus <- game (registerGameTypes)
MODULES = {
    "engine/core": [],
    "engine/io": ["engine/core"],
    "engine/input": ["engine/core"],
    "engine/physics": ["engine/io"],
    "engine/anim": ["engine/io"],
    "engine/audio": ["engine/io"],
    "engine/render": ["engine/io"],
    "engine/ui": ["engine/render", "engine/input"],
    "engine": ["engine/physics", "engine/anim", "engine/audio", "engine/ui"],
    "sdk/ads": ["sdk/rewards"],
    "sdk/analytics": [],
    "sdk/rewards": [],
    "sdk/messaging": ["sdk/rewards"],
    "sdk/tween": [],
    "game/state": [],
    "game/ui": ["game/state"],
    "game/race": ["game/ui"],
    "game/services": ["game/ui"],
    "game/level": ["game/race", "game/services"],
    "game/menus": ["game/services"],
    "game": ["game/level", "game/menus"],
    "app": [],
}

SOURCE_SUFFIXES = (".cpp", ".hpp", ".h", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def layer_of(module):
    return module.split("/")[0]


def module_of(path):
    """The module a repository path belongs to, or None outside the layers."""
    parts = path.split("/")
    if parts[0] not in LAYERS:
        return None
    if parts[0] == "app" or len(parts) == 2:
        return parts[0]
    return "/".join(parts[:2])


def reachable(module):
    """Every module `module` may include: its own, what it builds on, and the lower layers."""
    seen, todo = {module}, list(MODULES[module])
    while todo:
        m = todo.pop()
        if m not in seen:
            seen.add(m)
            todo.extend(MODULES[m])
    below = LAYERS[: LAYERS.index(layer_of(module))]
    seen.update(m for m in MODULES if layer_of(m) in below)
    return seen


def check_graph():
    """The data itself: known modules, same layer, no cycle."""
    problems = []
    for module, deps in MODULES.items():
        for dep in deps:
            if dep not in MODULES:
                problems.append(f"{module}: builds on unknown module {dep}")
            elif layer_of(dep) != layer_of(module):
                problems.append(f"{module}: lists {dep} of another layer (lower layers are implied)")

    def visit(m, path):
        if m in path:
            problems.append("cycle: " + " -> ".join(path[path.index(m):] + [m]))
            return
        for dep in MODULES.get(m, []):
            visit(dep, path + [m])

    for module in MODULES:
        visit(module, [])
    return sorted(set(problems))


def tracked_sources(root):
    try:
        # Tracked files and new ones not yet added (but not ignored ones).
        out = subprocess.run(["git", "-C", root, "ls-files", "--cached", "--others",
                              "--exclude-standard", "--", *LAYERS],
                             capture_output=True, text=True, check=True).stdout.splitlines()
        if out:
            return sorted(p for p in set(out) if p.endswith(SOURCE_SUFFIXES)
                          and os.path.isfile(os.path.join(root, p)))  # a deleted file is gone
    except (OSError, subprocess.CalledProcessError):
        pass
    found = []  # not a git checkout: every file in the layer folders
    for layer in LAYERS:
        for folder, _, files in os.walk(os.path.join(root, layer)):
            for name in files:
                if name.endswith(SOURCE_SUFFIXES):
                    found.append(os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/"))
    return sorted(found)


def check_sources(root):
    problems = []
    for path in tracked_sources(root):
        module = module_of(path)
        if module not in MODULES:
            problems.append(f"{path}: in no module (add its folder to MODULES and CMakeLists.txt)")
            continue
        allowed = reachable(module)
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = match.group(1)
                included = module_of(target)
                if included is None:
                    problems.append(f'{path}:{number}: includes "{target}", which is in no module')
                elif included not in allowed:
                    if LAYERS.index(layer_of(included)) > LAYERS.index(layer_of(module)):
                        why = f"{layer_of(included)} is a layer above {layer_of(module)}"
                    else:
                        why = "it builds on " + (", ".join(MODULES[module]) or "nothing in its layer")
                    problems.append(f'{path}:{number}: includes "{target}": '
                                    f"{module} may not include {included} ({why})")
    return problems


def check_cmake(root):
    """CMakeLists.txt links the same graph: tidesprint_module(<target> <dir> ... DEPENDS ...)."""
    cmake = os.path.join(root, "CMakeLists.txt")
    if not os.path.exists(cmake):
        return []
    text = open(cmake, encoding="utf-8").read()
    declared = {}
    targets = {}
    for call in re.finditer(r"^\s*tidesprint_module\(([^)]*)\)", text, re.M):
        words = call.group(1).split()
        target, folder = words[0], words[1]
        deps = words[words.index("DEPENDS") + 1:] if "DEPENDS" in words else []
        declared[folder] = deps
        targets[target] = folder
    problems = []
    for module, deps in MODULES.items():
        if module not in declared:
            problems.append(f"CMakeLists.txt: no tidesprint_module for {module}")
            continue
        linked = {targets[d] for d in declared[module]
                  if d in targets and layer_of(targets[d]) == layer_of(module)}
        if linked != set(deps):
            problems.append(f"CMakeLists.txt: {module} links {sorted(linked)} in its layer, "
                            f"the layers say {sorted(deps)}")
    for folder in declared:
        if folder not in MODULES:
            problems.append(f"CMakeLists.txt: module {folder} is not in MODULES")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    args = parser.parse_args()
    problems = check_graph() + check_sources(args.root) + check_cmake(args.root)
    for p in problems:
        print(p)
    if problems:
        print(f"check_includes: {len(problems)} problem(s)")
        return 1
    print("check_includes: every include points down a layer or to a module it builds on")
    return 0


if __name__ == "__main__":
    sys.exit(main())
