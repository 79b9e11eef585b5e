#!/usr/bin/python3
"""Wins a 5 x 5 game by keys, the winning press being Return held down for three seconds through
XTEST, so the X server's own auto-repeat runs while the end's boxes open; no window manager.

    atspi_test.sh GAME SOURCE_DIR SOURCE_DIR/tests/accessibility/hold_return_on_win.py

The held key must close nothing: the congratulation is still open afterwards and no score is
stored yet. Searching for a deal with a win takes a minute or more, so this is run by hand.
"""

import sys
import time

from atspi_board import Atspi, game_window, xdotool
from planner import EMPTY, keys_to
from play_by_keys import boxes, deal_a_win


def main():
    pid, workdir = int(sys.argv[1]), sys.argv[2]
    app, frame, window = game_window(pid)
    table, board, line = deal_a_win(app, frame, window, pid, deals=80)
    size = table.get_n_columns()

    cursor = board.index(EMPTY)
    for n, cell in enumerate(line):
        keys = keys_to(cursor, cell, size)
        cursor = cell
        if n < len(line) - 1:
            xdotool("key", "--delay", "40", *keys)
            continue
        if keys[:-1]:
            xdotool("key", "--delay", "40", *keys[:-1])
        xdotool("keydown", "Return")
        time.sleep(3)
        xdotool("keyup", "Return")
    time.sleep(3)  # the refill and the next boxes, had the held key closed the first

    open_boxes = [box.get_role() for box in boxes(app)]
    try:
        with open(f"{workdir}/kelvadro.ini", "rb") as ini:
            stored = ini.read()
    except FileNotFoundError:
        stored = b""
    print(f"boxes open after the hold: {[role.value_nick for role in open_boxes]}; "
          f"settings file: {stored!r}")
    if open_boxes != [Atspi.Role.ALERT] or b"Score0" in stored:
        sys.exit("the held Return closed boxes of the end")
    print("the held Return closed nothing")
    return 0


if __name__ == "__main__":
    sys.exit(main())
