#!/usr/bin/python3
"""Wins a whole 5 x 5 game with key presses alone, reading the board as a blind player would.

    atspi_test.sh GAME SOURCE_DIR SOURCE_DIR/tests/accessibility/play_by_keys.py OUT_DIR

Starts a game by keys, reads the cells through AT-SPI, searches for a winning line of presses,
and types it: arrows to each cell, Space to play it. A deal without a win is given up by keys and
the next one dealt. Answers the boxes of the end with Return. Keeps in OUT_DIR the screenshots and
the tree dumps it took, and checks at each of them that the tree reads what the screen shows.
"""

import subprocess
import sys
import time

from atspi_board import (BOARD, NAMES, Atspi, cell_names, dump, find, game_window, screen_names,
                         wait_for, xdotool)
from planner import EMPTY, keys_to, solve

def boxes(app):
    return [app.get_child_at_index(i) for i in range(app.get_child_count())
            if app.get_child_at_index(i).get_role() in (Atspi.Role.ALERT, Atspi.Role.DIALOG)]


def roles(app):
    return [box.get_role() for box in boxes(app)]


def close_box(app, window, pid):
    """Closes the box on top with Return and gives the keyboard back to the game's window."""
    # The next box of an end may open at once; each box of an end differs from the one before
    # in its role (message, name prompt, message).
    role = boxes(app)[0].get_role()
    # Without a window manager a box need not get the keyboard focus: give it the focus.
    shown = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name",
                            "^kelvadro$"], capture_output=True, text=True).stdout.split()
    box = [w for w in shown if w != window]
    if box:
        xdotool("windowfocus", "--sync", box[-1])
    xdotool("key", "Return")
    wait_for("the box to close", lambda: None if role in roles(app) else True)
    xdotool("windowfocus", "--sync", window)


def deal_a_win(app, frame, window, pid, deals, report=lambda _: None):
    """Deals by keys, giving each deal up, until the planner finds a win: the board's table, the
    deal's cells and the winning line."""
    for deal in range(deals):
        xdotool("key", "--delay", "100", "alt+g", "s")
        table = wait_for("the board", lambda: find(frame, Atspi.Role.FILLER, BOARD))
        time.sleep(0.2)
        board = [NAMES.index(name) for name in cell_names(table)]
        line = solve(board, table.get_n_columns())
        report(f"deal {deal + 1}: {'a win in %d presses' % len(line) if line else 'no win'}")
        if line:
            return table, board, line
        xdotool("key", "--delay", "100", "alt+g", "e")  # give up, then close its box
        wait_for("the give-up box", lambda: boxes(app) or None)
        close_box(app, window, pid)
    sys.exit("no deal with a win")


def main():
    pid, out, sheet = int(sys.argv[1]), sys.argv[4], sys.argv[3]
    app, frame, window = game_window(pid)

    shots = 0

    def look(name, table, compare=True):
        nonlocal shots
        shots += 1
        shot = f"{out}/{shots:02d}-{name}.png"
        subprocess.run(["import", "-window", "root", "-depth", "8", shot], check=True)
        with open(f"{out}/{shots:02d}-{name}.tree.txt", "w", encoding="utf-8") as tree:
            dump(frame, tree)
        if not compare:
            return
        read, seen = cell_names(table), screen_names(shot, table, sheet)
        print(f"{shot}: tree and screen {'agree' if read == seen else 'DIFFER'}")
        if read != seen:
            sys.exit(f"the tree reads {read}, the screen shows {seen}")

    table, board, line = deal_a_win(app, frame, window, pid, deals=60, report=print)
    size = table.get_n_columns()
    look("dealt", table)
    cursor = board.index(EMPTY)
    for n, cell in enumerate(line):
        xdotool("key", "--delay", "40", *keys_to(cursor, cell, size))
        cursor = cell
        if n == len(line) // 2:
            time.sleep(0.3)
            look("halfway", table)
    wait_for("the congratulation", lambda: boxes(app) or None)
    look("cleared", table, compare=False)  # the box lies over the board
    for box in ("congratulation", "name prompt", "score table"):
        wait_for(f"the {box}", lambda: boxes(app) or None, seconds=20)
        close_box(app, window, pid)
    look("refilled", table)
    print("won by keys alone")
    return 0


if __name__ == "__main__":
    sys.exit(main())
