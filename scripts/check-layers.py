#!/usr/bin/env python3
"""Checks the floors of src/ (see src/README.md): what each folder may include, and that data/ has no
include loop between its units (a header and its source count as one unit). Prints each breach and exits
non-zero when there is one."""
import re
import sys
from pathlib import Path

SRC = Path(__file__).resolve().parent.parent / "src"
INCLUDE = re.compile(r'^#include "([^"]+)"', re.M)
SUBSYSTEMS = ("orders/", "checkout/", "members/", "catalogue/", "settings/", "reports/", "backup/", "audit/")
LOGIC_FLOORS = ("core/", "platform/", "data/", "model/", "captions/") + SUBSYSTEMS


def is_window_header(path):
    return path.startswith(("app/", "widgets/")) or "/ui/" in path


def breaches():
    units = {}
    for file in sorted(SRC.rglob("*")):
        if file.suffix not in (".h", ".cpp"):
            continue
        name = file.relative_to(SRC).as_posix()
        included = INCLUDE.findall(file.read_text(encoding="utf-8"))
        in_ui = name.startswith(("app/", "widgets/")) or "/ui/" in name
        for header in included:
            if header.startswith("app/") and not name.startswith("app/") and name != "main.cpp":
                yield f"{name}: only app/ includes {header}"
            if name.startswith("widgets/") and header.startswith(SUBSYSTEMS) and "/ui/" in header:
                yield f"{name}: the toolkit does not include a subsystem window, {header}"
            if not in_ui and name.startswith(LOGIC_FLOORS) and is_window_header(header):
                yield f"{name}: logic does not include a window header, {header}"
        if name.startswith("data/"):
            unit = name.rsplit(".", 1)[0]
            units.setdefault(unit, set()).update(
                h.rsplit(".", 1)[0] for h in included if h.startswith("data/") and h.rsplit(".", 1)[0] != unit)
    yield from loops(units)


def loops(units):
    done, path = set(), []

    def visit(unit):
        if unit in path:
            return [" -> ".join(path[path.index(unit):] + [unit])]
        if unit in done:
            return []
        path.append(unit)
        found = [loop for used in sorted(units.get(unit, ())) for loop in visit(used)]
        path.pop()
        done.add(unit)
        return found

    for unit in sorted(units):
        for loop in visit(unit):
            yield f"include loop in data/: {loop}"


if __name__ == "__main__":
    found = list(breaches())
    for line in found:
        print(line)
    sys.exit(1 if found else 0)
