#!/usr/bin/python3
"""The slow clock's switch heard from outside, as a screen reader hears it.

    atspi_test.sh GAME SOURCE_DIR SOURCE_DIR/tests/accessibility/hear_timing.py OUT_DIR

Presses T on the title screen, starts a game and presses T on the board, then switches through
the game menu (Alt+G, L): each switch must reach AT-SPI as the last focus of its key, named in
kana, and the menu item must read in kana. Keeps a screenshot of each step in OUT_DIR.
"""

import os
import subprocess
import sys
import time

from atspi_board import BOARD, Atspi, GLib, find, game_window, wait_for, walk, xdotool

heard = []


def on_focus(event):
    if event.detail1 == 1 and event.source is not None:
        heard.append(event.source.get_name())


def said_after(keys, out, name):
    heard.clear()
    xdotool("key", "--delay", "150", *keys)
    deadline = time.monotonic() + 1.5
    context = GLib.MainContext.default()
    while time.monotonic() < deadline:
        while context.pending():
            context.iteration(False)
        time.sleep(0.05)
    subprocess.run(["import", "-window", "root", "-depth", "8", f"{out}/{name}.png"], check=True)
    return heard[-1] if heard else None


def main():
    pid, out = int(sys.argv[1]), sys.argv[4]
    os.makedirs(out, exist_ok=True)
    _, frame, _ = game_window(pid)
    listener = Atspi.EventListener.new(on_focus)
    listener.register("object:state-changed:focused")

    problems = []
    steps = [(["t"], "title-t", "ゆっくりモード オン"),
             (["alt+g", "s"], "dealt", None),
             (["t"], "board-t", "ゆっくりモード オフ"),
             (["alt+g", "l"], "menu", "ゆっくりモード オン")]
    for keys, name, expected in steps:
        last = said_after(keys, out, name)
        print(f"{'+'.join(keys)}: last focus '{last}'")
        if expected is not None and last != expected:
            problems.append(f"{'+'.join(keys)} said '{last}', not '{expected}'")
        if name == "dealt":
            wait_for("the board", lambda: find(frame, Atspi.Role.FILLER, BOARD))

    items = [node.get_name() for node, _ in walk(frame) if node.get_role() == Atspi.Role.MENU_ITEM]
    mine = [name for name in items if name.startswith("ゆっくりモード")]
    print("menu item:", mine)
    if mine != ["ゆっくりモード L"]:
        problems.append(f"the game menu's items read {items}")
    for problem in problems:
        print("PROBLEM:", problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
