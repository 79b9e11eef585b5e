#!/usr/bin/python3
"""After each end of a game, with no window manager, the next game starts by keys alone.

    atspi_test.sh GAME SOURCE_DIR SOURCE_DIR/tests/accessibility/keys_after_end.py [WINS]

Gives up two deals, then wins WINS games (default none, as in the test suite: one win took 10 to
20 deals and 30 to 70 s), giving up each deal the planner finds no win for within 1 s. The boxes
of each end (the give-up's message; the congratulation, the name prompt and the score table of a
win) are each given the focus, as a click would, and answered by Return; the game's window is
never given the focus again. After each end Alt+G, S must deal a new board within 3 s: when a
box closes the game hands the keyboard back to its window, as a window manager would, or the
keys reach nothing until a mouse press.
"""

import subprocess
import sys
import time

from atspi_board import BOARD, NAMES, Atspi, GLib, cell_names, find, game_window, xdotool
from planner import EMPTY, keys_to, solve
from play_by_keys import boxes, roles

GIVE_UPS = 2  # the deals given up before any is played


def pending_signals():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def within(seconds, found):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        pending_signals()
        result = found()
        if result is not None:
            return result
        time.sleep(0.05)
    return None


def main():
    pid, wins_wanted = int(sys.argv[1]), int(sys.argv[4]) if len(sys.argv) > 4 else 0
    app, frame, window = game_window(pid)

    def close_boxes(count):
        for _ in range(count):
            role = within(20, lambda: (boxes(app) or [None])[0])
            if role is None:
                sys.exit("no box opened")
            role = role.get_role()
            shown = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid),
                                    "--name", "^kelvadro$"], capture_output=True,
                                   text=True).stdout.split()
            box = [w for w in shown if w != window]
            if box:
                xdotool("windowfocus", "--sync", box[-1])
            xdotool("key", "Return")
            within(10, lambda: None if role in roles(app) else True)

    ends = wins = 0
    before = None
    while True:
        xdotool("key", "--delay", "100", "alt+g", "s")
        table = within(3, lambda: (lambda t: t if t is not None and cell_names(t) != before
                                   else None)(find(frame, Atspi.Role.FILLER, BOARD)))
        if table is None:
            sys.exit(f"after end {ends} the keys went nowhere: Alt+G, S dealt no new board"
                     if ends else "Alt+G, S dealt no board")
        if ends:
            print(f"end {ends}: the keys started the next game")
        if ends >= GIVE_UPS and wins == wins_wanted:
            break
        time.sleep(0.2)
        board = [NAMES.index(name) for name in cell_names(table)]
        size = table.get_n_columns()
        line = solve(board, size, seconds=1.0) if ends >= GIVE_UPS else None
        if not line:
            xdotool("key", "--delay", "100", "alt+g", "e")
            close_boxes(1)
        else:
            cursor = board.index(EMPTY)
            for cell in line:
                xdotool("key", "--delay", "40", *keys_to(cursor, cell, size))
                cursor = cell
            close_boxes(3)
            wins += 1
        ends += 1
        time.sleep(0.3)
        before = cell_names(table)
    print(f"the keys reached the game after each of {ends} ends ({wins} won)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
