#!/usr/bin/python3
"""Plays one whole game by keys as a person who listens to Orca, deciding every move from what
Orca spoke alone (never from the screen or the accessibility tree).

    SPEECH_GAME_SIZE=7 SPEECH_GAME_TIMING=slower ORCA_WPM=175 rig.sh DISPLAY OUT play_by_speech.py GAME
    (rig.sh runs it as: play_by_speech.py OUT GAME_PID)

After each key the player hears Orca's answer to its end at the speech rate and reacts in 0.3 s
(listening.py). It chooses the size in the menu, deals, switches the slower timing on when asked
(its key says so), reads every cell of the board before the first press (the clock runs from the
first press), plans the line that leaves the most time (timed_plan.py) and plays it, checking
each move's and each press's words against the plan. A deal it finds no line for in time is given
up and dealt again. It answers the boxes of the end and prints the result as one line starting
"result:"; the transcript of keys and utterances is OUT/speech.txt."""

import os
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # no caches beside the sources

import game_speech as say  # noqa: E402
from listening import REACTION, Player, Unanswered  # noqa: E402
from timed_plan import Costs, plan  # noqa: E402

# Deals read and planned before the player gives up the run (each 10 x 10 board takes some two
# minutes to hear at 175 words a minute), and the planner's beam by size (10 x 10 is peeled).
DEALS = {5: 12, 7: 6, 10: 3}
PLAN_WIDTH = {5: 2000, 7: 300}


class GameOver(Exception):
    """The game ended while the player was moving: (how, as said)."""


def focus_game(pid):
    for _ in range(100):
        windows = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", pid],
                                 capture_output=True, text=True).stdout.split()
        if windows:
            subprocess.run(["xdotool", "windowactivate", "--sync", windows[-1]], check=True)
            return
        time.sleep(0.1)
    sys.exit("no game window")


def choose_size(player, size):
    for key in say.SIZE_MENU:
        player.press(key)
        player.hear(what="the menu")
    for _ in range(say.SIZES.index(size)):
        player.press("Down")
        player.hear(what="the next size")
    player.press(say.CONFIRM)
    player.hear(silence_ok=True)


def deal(player):
    """Deals a board; (size or None, cursor place) from what the deal says."""
    player.press(say.START[0])
    player.hear(what="the game menu")
    player.press(say.START[1])
    heard = player.hear(lambda t: say.place(t) is not None, "the dealt board's first cell")
    first = next(u.text for u in heard if say.cell_value(u.text) is not None)
    if say.cell_value(first) != say.EMPTY:
        sys.exit("the deal's cursor is on %r, not on the empty cell" % first)
    place_text = heard[-1].text
    return say.ShortSpeech.dealt_size(place_text), say.place(place_text)


class Tracker:
    """The board as heard, and the cursor as the player's own keys moved it."""

    def __init__(self, player, speech, size, cursor):
        self.player, self.speech, self.size, self.cursor = player, speech, size, cursor
        self.cells = [None] * (size * size)

    def move(self, key, lands):
        """Types a cursor key and hears the content of the cell it lands on."""
        self.player.press(key)
        heard = self.player.hear(lambda t: say.cell_value(t) is not None or say.ended(t)
                                 or say.CLOCK_TURN.match(t), "a cell after " + key)
        said = heard[-1].text
        if say.ended(said):
            raise GameOver(say.ended(said), said)
        self.cursor = lands
        if say.CLOCK_TURN.match(said):  # said over the cell: the cell is as read before
            return
        value = say.cell_value(said)
        if self.cells[lands] is None:
            self.cells[lands] = value
        elif self.cells[lands] != value:
            sys.exit("heard %s at cell %d after %s, expected %s"
                     % (heard[-1].text, lands, key, say.NAMES[self.cells[lands]]))


def read_board(tracker):
    """Every cell by ear: up to the top row, to its start, then row by row there and back."""
    size, row = tracker.size, tracker.cursor // tracker.size
    for r in range(row - 1, -1, -1):
        tracker.move("Up", r * size + tracker.cursor % size)
    if tracker.cursor % size:
        tracker.move(say.ROW_START, tracker.cursor - tracker.cursor % size)
    for r in range(size):
        for c in (range(1, size) if r % 2 == 0 else range(size - 2, -1, -1)):
            tracker.move("Right" if r % 2 == 0 else "Left", r * size + c)
        if r < size - 1:
            tracker.move("Down", (r + 1) * size + (size - 1 if r % 2 == 0 else 0))


def switch_timing(player, timing):
    """Asks for the slower timing; False when the key is not answered with it."""
    if timing != "slower":
        return True
    player.press(say.TIMING_KEY)
    heard = player.hear(lambda t: say.SLOWER_ON in t or say.SLOWER_OFF in t, silence_ok=True)
    if heard is not None and say.SLOWER_OFF in heard[-1].text:  # it was on: back on
        player.press(say.TIMING_KEY)
        heard = player.hear(lambda t: say.SLOWER_ON in t, silence_ok=True)
    return heard is not None


def give_up(player):
    player.press(say.GIVE_UP[0])
    player.hear(what="the game menu")
    player.press(say.GIVE_UP[1])
    player.hear(lambda t: say.GAVE_UP in t, "the give-up box")
    player.press(say.CONFIRM)
    player.hear(what="the board again")


def play_line(tracker, line):
    """Plays the planned presses; returns how the game ended, the words of its end, the presses
    made and the keys typed from the first press on."""
    player, speech, size = tracker.player, tracker.speech, tracker.size
    presses, keys_at_start = 0, player.keys + len(line.steps[0].moves)
    for step in line.steps:
        try:
            for key, lands in step.moves:
                tracker.move(key, lands)
        except GameOver as over:  # the clock ran out while the player moved
            return over.args[0], over.args[1], presses, player.keys - keys_at_start
        player.press(say.PLAY)
        presses += 1
        heard = player.hear(lambda t: speech.is_play_result(t) or say.ended(t) is not None
                            or say.CLOCK_TURN.match(t), "what the press did", seconds=15)
        said = heard[-1].text
        end = say.ended(said)
        if end is not None:
            return end, said, presses, player.keys - keys_at_start
        if say.CLOCK_TURN.match(said):  # said over the press's result: the press did as planned
            said = "%s (the clock said over it: %s)" % (step.said, said)
        elif said != step.said:
            sys.exit("heard %r after pressing cell %d, planned %r" % (said, step.cell, step.said))
        cells = tracker.cells
        if step.gained:
            for m in say.Board(cells, size).group_of[step.cell]:
                cells[m] = say.BLOCK
        else:
            empty = cells.index(say.EMPTY)
            cells[empty], cells[step.cell] = cells[step.cell], say.EMPTY
        print("  press %d: %s" % (presses, said), flush=True)
        if all(v < 2 for v in cells):
            heard = player.hear(lambda t: say.ended(t) is not None, "the end of the game", 30)
            return say.ended(heard[-1].text), heard[-1].text, presses, \
                player.keys - keys_at_start
    sys.exit("the plan ran out with pieces left")


def finish(player, end, said, speech, size):
    """Answers the end's boxes; the score as heard (with the win, or in the table)."""
    score = speech.win_score(said) if end == "won" else (0 if end == "time up" else None)
    player.press(say.CONFIRM)
    if end != "won":
        player.hear(silence_ok=True)
        return score
    player.hear(lambda t: say.NAME_PROMPT in t, "the name prompt", 30)
    player.press(say.CONFIRM)
    heard = player.hear(lambda t: say.table_score(t, size) is not None, "the score table", 30)
    score = score if score is not None else say.table_score(heard[-1].text, size)
    player.press(say.CONFIRM)
    player.hear(silence_ok=True)
    return score


def main():
    out, pid = sys.argv[1], sys.argv[2]
    size = int(os.environ.get("SPEECH_GAME_SIZE", "5"))
    timing = os.environ.get("SPEECH_GAME_TIMING", "standard")
    wpm = int(os.environ.get("ORCA_WPM", "175"))
    clock, clock_rate = say.CLOCKS[timing]
    began = time.monotonic()
    player = Player(out, wpm)
    focus_game(pid)
    time.sleep(1)
    if size != say.SIZES[0]:
        choose_size(player, size)

    timing_taken, speech = None, say.ShortSpeech()
    for dealt in range(1, DEALS[size] + 1):
        # The first deal says the board's size; later deals of the same size need not say it.
        said_size, (row, col) = deal(player)
        tracker = Tracker(player, speech, size, row * size + col)
        tracker.cells[tracker.cursor] = say.EMPTY
        if dealt == 1 and said_size != size:
            sys.exit("dealt a board of size %s, asked for %d x %d" % (said_size, size, size))
        if timing_taken is None:
            timing_taken = switch_timing(player, timing)
            if not timing_taken:
                print("the slower timing's key was not answered: the standard clock runs",
                      flush=True)
                clock, clock_rate = say.CLOCKS["standard"]
        read_board(tracker)
        costs = Costs(player.spoken, player.answer_delay(), REACTION)
        line = plan(tracker.cells, size, tracker.cursor, speech, costs, clock, clock_rate,
                    PLAN_WIDTH.get(size))
        print("deal %d: %s" % (dealt, "a line of %d presses, %d keys, "
              "%.0f s left as planned" % (len(line.steps), sum(len(s.keys()) for s in line.steps),
                                          line.seconds_left) if line else "no line in time"),
              flush=True)
        if line:
            break
        give_up(player)
    else:
        print("result: lost, no line found in %d deals" % DEALS[size], flush=True)
        return 1

    end, said, presses, keys = play_line(tracker, line)
    score = finish(player, end, said, speech, size)
    print("result: %s%s, %d presses, %d keys from the first press (%d in all), time left %s, "
          "%.0f s of play in all, %s timing, %d wpm, %d x %d"
          % ("won" if end == "won" else "lost", "" if end == "won" else " (%s)" % end, presses,
             keys, player.keys, "?" if score is None else "%d s" % score,
             time.monotonic() - began, "slower" if clock_rate < 1 else "standard", wpm, size,
             size), flush=True)
    return 0 if end == "won" else 1


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Unanswered as e:
        print("result: lost, the player was stuck: %s" % e, flush=True)
        sys.exit(1)
