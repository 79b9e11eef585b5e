#!/usr/bin/python3
"""Wins a whole 5 x 5 game by keys, deciding every move from what the screen reader Orca spoke.

    rig.sh DISPLAY OUT play_by_speech.py GAME      (rig.sh runs it as: play_by_speech.py OUT GAME_PID)

Starts a game (Alt+G, S), walks the cursor over every cell and keeps what Orca says of each (its
content, then its place), plans a win with the same planner as the AT-SPI check, and plays it:
arrows to each cell, Space, and the spoken result must be the planned one. A deal without a win
is given up and the next one dealt. Asks the time left once (N). Answers the boxes of the win
with Return once each is spoken. Nothing is read from the screen or the accessibility tree: the
only input is Orca's speech log. Each play's result must be heard within half a second of its
key. Writes every utterance heard, with its time, to OUT/speech.txt.
"""

import os
import re
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # no caches beside the sources
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "accessibility"))

import speechlog  # noqa: E402
from planner import EMPTY, group, keys_to, solve  # noqa: E402

NAMES = ["あき", "ブロック", "あお", "きいろ", "みどり", "あか", "みずいろ"]
SIZE = 5
# A place, alone (P) or after what comes first (the size at a deal, "はし" at the edge).
PLACE = re.compile(r"^(?:\S+ )?(\d+)ぎょう (\d+)れつ\.$")
ROW = re.compile(r"^(\d+)ぎょう\.$")  # said after the cell as an arrow goes to another row
ERASED = re.compile(r"^(\d+)こ\.$")
SLID = re.compile(r"^(うえ|した|ひだり|みぎ)に\.$")
TIME = re.compile(r"^のこり (\d+)びょう\.$")
NOTHING = "だめ."
CONGRATULATION = "おめでとーございます"
LATENCY_LIMIT = 0.5  # seconds from a play's key to Orca's words of its result
LATENCIES = []


class Listener:
    """What Orca says, in order; every utterance is kept for the transcript."""

    def __init__(self, out):
        self.log = speechlog.Tail(os.path.join(out, "orca-debug.log"))
        self.transcript = open(os.path.join(out, "speech.txt"), "w", encoding="utf-8")
        self.pending = []

    def _take(self):
        for u in self.log.poll():
            if not u.echo:
                self.transcript.write("%s  %s\n" % (speechlog.stamp(u.t), u.text))
                self.transcript.flush()
                self.pending.append(u)

    def drain(self):
        self._take()
        self.pending = []

    def until(self, what, test, seconds=10.0):
        """The utterances up to the first that passes `test` (which is last)."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            self._take()
            for i, u in enumerate(self.pending):
                if test(u.text):
                    heard, self.pending = self.pending[:i + 1], self.pending[i + 1:]
                    return heard
            time.sleep(0.02)
        sys.exit("Orca did not say %s; it said: %s" % (what, [u.text for u in self.pending]))


def key(*keys, delay=60):
    for k in keys:
        *mods, main = k.split("+")
        for m in mods:  # as a person types a chord
            subprocess.run(["xdotool", "keydown", m], check=True)
            time.sleep(0.15)
        subprocess.run(["xdotool", "key", main], check=True)
        for m in reversed(mods):
            time.sleep(0.15)
            subprocess.run(["xdotool", "keyup", m], check=True)
        time.sleep(delay / 1000)


def heard_cell(ear, what, index=None, content=None):
    """The next cell Orca names, (index, value), from its content and then its place; only the
    cell at `index`, or holding `content`, when given (a fast run of arrows may skip some)."""

    def is_it(heard):
        match = PLACE.match(heard[-1].text) if heard else None
        named = [u for u in heard[:-1] if not ROW.match(u.text)]
        if match is None or not named or named[-1].text.rstrip(".") not in NAMES:
            return None
        row, col = (int(v) for v in match.groups())
        cell = ((row - 1) * SIZE + col - 1, NAMES.index(named[-1].text.rstrip(".")))
        if index not in (None, cell[0]) or content not in (None, cell[1]):
            return None
        return cell

    seen = []

    def test(text):
        seen.append(speechlog.Utterance(0, text, False))
        return is_it(seen) is not None

    ear.until(what, test)
    return is_it(seen)


def ask_place():
    """A move says the cell alone; P says its place. P comes once the cell has been heard: a
    focus change that comes at once after another makes Orca drop the one before."""
    time.sleep(0.4)
    key("p")


def read_board(ear, cursor):
    """Every cell by ear: to the top-left corner, then row by row, there and back."""
    board = [None] * (SIZE * SIZE)
    if cursor == 0:
        board[0] = EMPTY  # as heard at the deal
    else:  # no key that would stay at the edge: it says "はし" in place of the place
        key(*(["Up"] * (cursor // SIZE)), *(["Home"] if cursor % SIZE else []))
        ask_place()
        _, board[0] = heard_cell(ear, "the top-left cell", 0)
    moves = []
    for row in range(SIZE):
        moves += [("Right", 1) if row % 2 == 0 else ("Left", -1)] * (SIZE - 1)
        moves += [("Down", SIZE)] if row < SIZE - 1 else []
    cursor = 0
    for arrow, step in moves:
        key(arrow)
        ask_place()
        cursor += step
        _, board[cursor] = heard_cell(ear, "the next cell", cursor)
    return board, cursor


def play(ear, board, cursor, cell, last):
    """Goes to `cell` and plays it; the spoken result must be what the rules do. The last press
    opens the congratulation at once, which Orca may speak in place of the press's result."""
    *arrows, _ = keys_to(cursor, cell, SIZE)
    if arrows:
        key(*arrows, delay=40)
        ask_place()
        _, value = heard_cell(ear, "the cell to play", cell)
        if value != board[cell]:
            sys.exit("heard cell %d holding %d, planned %d" % (cell, value, board[cell]))
    pressed = speechlog.clock()
    key("space")
    result = ear.until("what the play did", lambda t: t == NOTHING or SLID.match(t)
                       or ERASED.match(t) or (last and CONGRATULATION in t))
    said = result[-1].text
    if CONGRATULATION in said:
        return said
    empty = board.index(EMPTY)
    members = group(board, cell, SIZE)
    if empty in (cell - SIZE, cell + SIZE) or (empty in (cell - 1, cell + 1)
                                               and empty // SIZE == cell // SIZE):
        way = {-SIZE: "うえ", SIZE: "した", -1: "ひだり", 1: "みぎ"}[empty - cell]
        expected = "%sに." % way
        board[empty], board[cell] = board[cell], EMPTY
    else:
        expected = "%dこ." % len(members)
        for m in members:
            board[m] = 1
    if said != expected:
        sys.exit("heard %r after playing cell %d, expected %r" % (said, cell, expected))
    LATENCIES.append(result[-1].t - pressed)
    return said


def main():
    out, pid = sys.argv[1], sys.argv[2]
    ear = Listener(out)
    wins = []
    for _ in range(100):
        wins = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", pid],
                              capture_output=True, text=True).stdout.split()
        if wins:
            break
        time.sleep(0.1)
    if not wins:
        sys.exit("no game window")
    subprocess.run(["xdotool", "windowactivate", "--sync", wins[-1]], check=True)
    time.sleep(1)
    ear.drain()

    for deal in range(1, 41):
        key("alt+g", "s")
        cursor, _ = heard_cell(ear, "the dealt board's cursor on its empty cell", content=EMPTY)
        board, cursor = read_board(ear, cursor)
        line = solve(board, SIZE)
        print("deal %d: %s" % (deal, "a win in %d presses" % len(line) if line else "no win"),
              flush=True)
        if line:
            break
        key("alt+g", "e")  # give up; its box says so
        ear.until("the give-up box", lambda t: t.startswith("あきらめました"))
        key("Return")
        ear.until("the board again", lambda t: PLACE.match(t) is not None)
    else:
        sys.exit("no deal with a win")

    for n, cell in enumerate(line):
        said = play(ear, board, cursor, cell, n == len(line) - 1)
        cursor = cell
        print("  cell %d: %s" % (cell, said), flush=True)
        if n == 0:  # the clock runs from the first play: ask it once
            key("n")
            asked = ear.until("the time left", lambda t: TIME.match(t) is not None)
            print("  time: %s" % asked[-1].text, flush=True)
    if CONGRATULATION not in said:
        ear.until("the congratulation", lambda t: CONGRATULATION in t, seconds=30)
    time.sleep(0.3)
    key("Return")
    for box, test in (("the name prompt", lambda t: "なまえを どーぞっ" in t),
                      ("the score table", lambda t: t.startswith("しょきゅう :"))):
        ear.until(box, test, seconds=30)
        time.sleep(0.3)
        key("Return")
    time.sleep(1)
    ear.drain()
    slowest = max(LATENCIES)
    print("%d results heard, %.2f s after the key at most" % (len(LATENCIES), slowest))
    if slowest > LATENCY_LIMIT:
        sys.exit("a play's result came %.2f s after its key" % slowest)
    print("won by keys, from Orca's speech alone")
    return 0


if __name__ == "__main__":
    sys.exit(main())
