#!/usr/bin/python3
"""Reads the running game through AT-SPI and checks it against the screen.

    atspi_board.py PID WORKDIR

Starts a game by keys (Alt+G, S), moves the cursor and plays the empty cell, then reads the window's
tree: the board must be a grid named "ばんめん" (a filler with the table interface, so that a
screen reader reads one cell at a time) whose cells, read row by row, name what the screen
shows in each cell, with the cursor cell focused; the time label carries its description, the
title its name, and the board's frame is not in the tree. Only reads through AT-SPI; keys go
through XTEST as a player's would. Exit status 0 when all holds.
"""

import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

NAMES = ["あき", "ブロック", "あお", "きいろ", "みどり", "あか", "みずいろ"]
BOARD = "ばんめん"


def is_board(node):
    return node.get_role() == Atspi.Role.FILLER and node.get_name() == BOARD


def wait_for(what, find, seconds=30.0):
    deadline = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < deadline:
        # The client keeps the list of applications and children up to date from the signals it
        # receives, so they must be taken in: a game that joins later is seen only then.
        while context.pending():
            context.iteration(False)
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
    """The tree under `node`, short of the board's cells."""
    yield node, depth
    if is_board(node):
        return
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from walk(child, depth + 1)


def find(app, role, name=None):
    for node, _ in walk(app):
        if node.get_role() == role and (name is None or node.get_name() == name):
            return node
    return None


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


BLOCKS = 8  # a cell is averaged in 8 x 8 blocks; the outer ring of blocks holds the cursor


def block_means(picture, crop, columns, rows):
    """Mean colours of the cells of `crop`, row by row, leaving out each cell's outer blocks."""
    text = subprocess.run(
        ["convert", picture, "-crop", crop, "+repage", "-scale",
         f"{columns * BLOCKS}x{rows * BLOCKS}!", "-depth", "8", "txt:-"],
        check=True, capture_output=True, text=True).stdout
    pixels = {}
    for line in text.splitlines()[1:]:
        x, y = (int(v) for v in line.split(":")[0].split(","))
        pixels[x, y] = parse_pixel(line)
    means = []
    for row in range(rows):
        for col in range(columns):
            inner = [pixels[col * BLOCKS + x, row * BLOCKS + y]
                     for x in range(1, BLOCKS - 1) for y in range(1, BLOCKS - 1)]
            means.append(tuple(sum(p[i] for p in inner) / len(inner) for i in range(3)))
    return means


def parse_pixel(line):
    # "0,0: (r,g,b)  #RRGGBB  srgb(...)"
    hex_colour = line.split("#")[1][:6]
    return tuple(int(hex_colour[i:i + 2], 16) for i in (0, 2, 4))


def nearest(colour, references):
    return min(range(len(references)),
               key=lambda v: sum((a - b) ** 2 for a, b in zip(colour, references[v])))


def screen_names(shot, table, sheet):
    """What the screen shows in each cell of the board, row by row, as the cells' names."""
    e = table.get_extents(Atspi.CoordType.SCREEN)
    colours = block_means(shot, f"{e.width}x{e.height}+{e.x}+{e.y}", table.get_n_columns(),
                          table.get_n_rows())
    sprites = block_means(sheet, "224x32+0+0", 7, 1)  # the seven cell sprites
    return [NAMES[nearest(c, sprites)] for c in colours]


def cells(table):
    """The board's cells, row by row (after them it may hold the last thing it said)."""
    columns = table.get_n_columns()
    return [table.get_accessible_at(i // columns, i % columns)
            for i in range(table.get_n_rows() * columns)]


def cell_names(table):
    return [cell.get_name() for cell in cells(table)]


def dump(node, out=sys.stdout):
    """The tree under `node`, one line a node; a table's cells row by row, the focused one in []."""
    for child, depth in walk(node):
        print("  " * depth + f"{child.get_role_name()} '{child.get_name()}'"
              f" '{child.get_description()}'", file=out)
        if is_board(child):
            columns = child.get_n_columns()
            for row in range(child.get_n_rows()):
                cells = [child.get_accessible_at(row, col) for col in range(columns)]
                print("  " * (depth + 1) + " ".join(
                    f"[{c.get_name()}]" if c.get_state_set().contains(Atspi.StateType.FOCUSED)
                    else c.get_name() for c in cells), file=out)


def game_window(pid):
    """The game's application and main window in the tree, and its X window, focused."""
    app = wait_for("the game in the accessibility tree", lambda: application(pid))
    frame = wait_for("the main window", lambda: find(app, Atspi.Role.FRAME, "ケルバドロ"))
    window = subprocess.run(["xdotool", "search", "--sync", "--pid", str(pid), "--name",
                             "^Kelvadro$"], check=True, capture_output=True,
                            text=True).stdout.split()[0]
    xdotool("windowfocus", "--sync", window)
    return app, frame, window


def main():
    pid, work, sheet = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    _, frame, _ = game_window(pid)
    xdotool("key", "--delay", "100", "alt+g", "s")
    table = wait_for("the board", lambda: find(frame, Atspi.Role.FILLER, BOARD))
    time.sleep(0.2)
    # Away from the empty cell and back, then play it: the clock starts and nothing else changes,
    # whatever the deal.
    empty = cell_names(table).index(NAMES[0])
    away = ["Right", "Left"] if empty % table.get_n_columns() == 0 else ["Left", "Right"]
    xdotool("key", "--delay", "50", *away, "space")
    time.sleep(0.3)

    problems = []
    rows, columns = table.get_n_rows(), table.get_n_columns()
    if (rows, columns) != (5, 5) or table.get_child_count() not in (25, 26):
        problems.append(f"table of {rows} x {columns}, {table.get_child_count()} children")
    names, focused = cell_names(table), []
    for i, cell in enumerate(cells(table)):
        if cell.get_state_set().contains(Atspi.StateType.FOCUSED):
            focused.append(i)
        place = f"{i // columns + 1}ぎょう {i % columns + 1}れつ"
        # A cell the cursor was heard on keeps what was said with it: nothing, for a move
        # along the row.
        said = ("", place) if abs(i - empty) <= 1 else (place,)
        if cell.get_description() not in said or cell.get_role() != Atspi.Role.FILLER:
            problems.append(f"cell {i}: {cell.get_role()} '{cell.get_description()}'")
    if focused != [empty]:
        problems.append(f"focused cells {focused}, the cursor is on {empty}")

    shot = f"{work}/screen.png"
    subprocess.run(["import", "-window", "root", "-depth", "8", shot], check=True)
    seen = screen_names(shot, table, sheet)
    if seen != names:
        problems.append(f"the tree reads {names}, the screen shows {seen}")

    labels = [(n.get_name(), n.get_description()) for n, _ in walk(frame)
              if n.get_role() == Atspi.Role.LABEL]
    if not any(desc == "のこりじかん" and name.isdigit() for name, desc in labels):
        problems.append(f"no time label among {labels}")
    if not any(n.get_name() == "ケルバドロ" and n.get_role() != Atspi.Role.FRAME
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
