#!/usr/bin/python3
"""Wins games by keys with no window manager and counts the ends after which keys still reach it.

    tests/accessibility/atspi_test.sh GAME SOURCE_DIR SOURCE_DIR/tools/keys-after-win.py [WINS]

After each end (a give-up or a win, with its boxes answered by Return, each box given the focus
as a click would) the next game is started by keys without giving the game's window the focus
again. An end after which the board is not dealt anew within 3 s counts as one after which the
keys went nowhere; the window then gets the focus back by hand, as a mouse press would give it.
"""

import subprocess
import sys
import time

from atspi_board import BOARD, NAMES, Atspi, GLib, cell_names, find, game_window, xdotool
from planner import EMPTY, keys_to, solve
from play_by_keys import boxes, roles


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
    pid, wins_wanted = int(sys.argv[1]), int(sys.argv[4]) if len(sys.argv) > 4 else 4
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

    ends = dead = wins = 0
    just_ended = False
    table, before = None, None
    while True:
        xdotool("key", "--delay", "100", "alt+g", "s")
        dealt = within(3, lambda: (lambda t: t if t is not None and cell_names(t) != before
                                   else None)(find(frame, Atspi.Role.FILLER, BOARD)))
        if just_ended:
            just_ended = False
            dead += 0 if dealt else 1
            print(f"end {ends}: {'the keys started the next game' if dealt else 'KEYS LOST'}")
        if wins == wins_wanted:
            break
        if not dealt:
            xdotool("windowfocus", "--sync", window)
            continue
        table = dealt
        time.sleep(0.2)
        board = [NAMES.index(name) for name in cell_names(table)]
        size = table.get_n_columns()
        line = solve(board, size)
        if not line:
            xdotool("key", "--delay", "100", "alt+g", "e")
            close_boxes(1)
        else:
            cursor = board.index(EMPTY)
            for cell in line:
                xdotool("key", "--delay", "40", *keys_to(cursor, cell, size))
                cursor = cell
            print(f"win {wins + 1}")
            close_boxes(3)
            wins += 1
        ends += 1
        just_ended = True
        time.sleep(0.3)
        before = cell_names(table)
    print(f"keys went nowhere after {dead} of {ends} ends ({wins} wins)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
