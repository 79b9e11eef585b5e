#!/usr/bin/python3
"""Reads the running game through AT-SPI and checks it against the screen.

    atspi_board.py PID WORKDIR

Starts a game by keys (Alt+G, S), moves the cursor and plays a cell, then reads the window's
tree: the board must be a table named "盤面" whose cells, read row by row, name what the screen
shows in each cell, with the cursor cell focused; the time label carries its description, the
title its name, and the board's frame is not in the tree. Only reads through AT-SPI; keys go
through XTEST as a player's would. Exit status 0 when all holds.
"""

import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

NAMES = ["空き", "ブロック", "青", "黄", "緑", "赤", "水色"]


def wait_for(what, find, seconds=10.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = find()
        if found is not None:
            return found
        time.sleep(0.05)
    sys.exit(f"timed out waiting for {what}")


def application(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def walk(node, depth=0):
    yield node, depth
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None and child.get_role() != Atspi.Role.TABLE_CELL:
            yield from walk(child, depth + 1)


def find(app, role, name=None):
    for node, _ in walk(app):
        if node.get_role() == role and (name is None or node.get_name() == name):
            return node
    return None


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def cell_colours(shot, extents, columns, rows):
    """The mean colour of each cell on the screen, row by row."""
    crop = f"{extents.width}x{extents.height}+{extents.x}+{extents.y}"
    text = subprocess.run(
        ["convert", shot, "-crop", crop, "+repage", "-scale", f"{columns}x{rows}!",
         "-depth", "8", "txt:-"], check=True, capture_output=True, text=True).stdout
    return [parse_pixel(line) for line in text.splitlines()[1:]]


def parse_pixel(line):
    # "0,0: (r,g,b)  #RRGGBB  srgb(...)"
    hex_colour = line.split("#")[1][:6]
    return tuple(int(hex_colour[i:i + 2], 16) for i in (0, 2, 4))


def sprite_colours(sheet):
    """The mean colour of the seven cell sprites of the sheet, by cell value."""
    text = subprocess.run(
        ["convert", sheet, "-crop", "224x32+0+0", "+repage", "-scale", "7x1!", "-depth", "8",
         "txt:-"], check=True, capture_output=True, text=True).stdout
    return [parse_pixel(line) for line in text.splitlines()[1:]]


def nearest(colour, references):
    return min(range(len(references)),
               key=lambda v: sum((a - b) ** 2 for a, b in zip(colour, references[v])))


def screen_names(shot, table, sheet):
    """What the screen shows in each cell of the board, row by row, as the cells' names."""
    extents = table.get_extents(Atspi.CoordType.SCREEN)
    colours = cell_colours(shot, extents, table.get_n_columns(), table.get_n_rows())
    sprites = sprite_colours(sheet)
    return [NAMES[nearest(c, sprites)] for c in colours]


def cell_names(table):
    return [table.get_child_at_index(i).get_name() for i in range(table.get_child_count())]


def dump(node, out=sys.stdout):
    """The tree under `node`, one line a node; a table's cells row by row, the focused one in []."""
    for child, depth in walk(node):
        print("  " * depth + f"{child.get_role_name()} '{child.get_name()}'"
              f" '{child.get_description()}'", file=out)
        if child.get_role() == Atspi.Role.TABLE:
            columns = child.get_n_columns()
            for row in range(child.get_n_rows()):
                cells = [child.get_accessible_at(row, col) for col in range(columns)]
                print("  " * (depth + 1) + " ".join(
                    f"[{c.get_name()}]" if c.get_state_set().contains(Atspi.StateType.FOCUSED)
                    else c.get_name() for c in cells), file=out)


def game_window(pid):
    """The game's application and main window in the tree, and its X window, focused."""
    app = wait_for("the game in the accessibility tree", lambda: application(pid))
    frame = wait_for("the main window", lambda: find(app, Atspi.Role.FRAME, "Kelvadro"))
    window = subprocess.run(["xdotool", "search", "--sync", "--pid", str(pid), "--name",
                             "^Kelvadro$"], check=True, capture_output=True,
                            text=True).stdout.split()[0]
    xdotool("windowfocus", "--sync", window)
    return app, frame, window


def main():
    pid, work, sheet = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    _, frame, _ = game_window(pid)
    xdotool("key", "--delay", "100", "alt+g", "s")
    table = wait_for("the board", lambda: find(frame, Atspi.Role.TABLE, "盤面"))
    xdotool("key", "--delay", "50", "Right", "Down", "space")
    time.sleep(0.3)

    problems = []
    rows, columns = table.get_n_rows(), table.get_n_columns()
    if (rows, columns) != (5, 5) or table.get_child_count() != 25:
        problems.append(f"table of {rows} x {columns}, {table.get_child_count()} children")
    names, focused = cell_names(table), []
    for i in range(table.get_child_count()):
        cell = table.get_child_at_index(i)
        if cell.get_state_set().contains(Atspi.StateType.FOCUSED):
            focused.append(i)
        place = f"{i // columns + 1}行{i % columns + 1}列"
        if cell.get_description() != place or cell.get_role() != Atspi.Role.TABLE_CELL:
            problems.append(f"cell {i}: {cell.get_role()} '{cell.get_description()}'")
    if len(focused) != 1:
        problems.append(f"focused cells {focused}")

    shot = f"{work}/screen.png"
    subprocess.run(["import", "-window", "root", "-depth", "8", shot], check=True)
    seen = screen_names(shot, table, sheet)
    if seen != names:
        problems.append(f"the tree reads {names}, the screen shows {seen}")

    labels = [(n.get_name(), n.get_description()) for n, _ in walk(frame)
              if n.get_role() == Atspi.Role.LABEL]
    if not any(desc == "残り時間" and name.isdigit() for name, desc in labels):
        problems.append(f"no time label among {labels}")
    if not any(n.get_name() == "Kelvadro" and n.get_role() != Atspi.Role.FRAME
               for n, _ in walk(frame)):
        problems.append("the title has no name")
    inner = table.get_parent()
    unnamed = [inner.get_child_at_index(i).get_role_name()
               for i in range(inner.get_child_count())
               if not inner.get_child_at_index(i).get_name()]
    if unnamed:
        problems.append(f"unnamed controls beside the board (the frame?): {unnamed}")

    dump(frame)
    print("cells:", " ".join(names))
    for problem in problems:
        print("PROBLEM:", problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
