"""Plans a game for a player who listens to every key: the presses that clear the board, the keys
that take the cursor to each, and what each costs on the clock.

A key costs the time from the key to Orca's answer, the answer's spoken length and the player's
reaction (listening.py); the clock runs from the first press and gains each erase's bonus. A beam
search over presses keeps, at each count of presses, the boards that are furthest on (pieces
gone, pieces in groups that can go, time left) and never one that can no longer be won (the
accessibility check's planner judges that) nor one whose clock has run out."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "accessibility"))

import game_speech as say  # noqa: E402
from planner import hopeless  # noqa: E402

TICK = 1.0  # the clock counts whole seconds: a press must come a tick before its time runs out


class Costs:
    """Seconds a key takes a listening player; `spoken` gives a text's spoken length."""

    def __init__(self, spoken, answer_delay, reaction):
        self.spoken, self.answer_delay, self.reaction = spoken, answer_delay, reaction

    def key(self, first_words):
        return self.answer_delay + self.spoken(first_words) + self.reaction


class Step:
    """One press: the keys that take the cursor to `cell` (each with the cell it lands on), then
    the press, and what the press says."""

    def __init__(self, moves, cell, said, gained):
        self.moves, self.cell, self.said, self.gained = moves, cell, said, gained

    def keys(self):
        return [k for k, _ in self.moves] + [say.PLAY]


class Line:
    def __init__(self, steps, seconds_left, lowest):
        self.steps, self.seconds_left, self.lowest = steps, seconds_left, lowest


def moves_to(board, speech, cursor, target, costs):
    """The cheapest keys from `cursor` to `target`: arrows (with Home and End), or one jump key
    again and again; with their seconds."""
    def seconds(moves):
        return sum(costs.key(say.NAMES[board.cells[cell]] + ".") for _, cell in moves)

    best = say.arrow_route(board.size, cursor, target)
    best_seconds = seconds(best)
    for key, land in speech.jumps.items():
        moves, at = [], cursor
        while len(moves) < len(best):
            at = land(board, at)
            if at is None or (moves and at == moves[0][1]):
                break
            moves.append((key, at))
            if at == target:
                if seconds(moves) < best_seconds:
                    best, best_seconds = list(moves), seconds(moves)
                break
    return best, best_seconds


def presses(board, speech, cursor, costs):
    """Every press worth making, with its seconds and the board after it: each group that can be
    erased, from the member the cursor reaches soonest that does not border the empty cell (that
    one would slide), and each slide."""
    size, cells = board.size, board.cells
    beside_empty = set(say.neighbours(board.empty, size))
    for members in board.groups:
        after = tuple(say.BLOCK if j in members else v for j, v in enumerate(cells))
        if hopeless(after, size):
            continue
        options = (moves_to(board, speech, cursor, m, costs) + (m,)
                   for m in members if m not in beside_empty)
        moves, seconds, cell = min(options, key=lambda option: option[1])
        said = speech.erased(len(members))
        yield Step(moves, cell, said, say.bonus(len(members))), seconds + costs.key(said), after
    for n in board.sliders:
        after = list(cells)
        after[board.empty], after[n] = cells[n], say.EMPTY
        moves, seconds = moves_to(board, speech, cursor, n, costs)
        said = speech.slid(cells[n], n, board.empty, size)
        yield Step(moves, n, said, 0), seconds + costs.key(said), tuple(after)


def plan(cells, size, cursor, speech, costs, clock=30, clock_rate=1.0, width=60):
    """The line that clears the board with the most time left, or None. `clock` is the time the
    game starts with; the clock loses `clock_rate` seconds a second of play."""
    # A state: (board, cursor, seconds played since the first press (None before it), bonus so
    # far, steps, lowest time left at any press). The keys before the first press are free.
    start = (tuple(cells), cursor, None, 0, (), clock)
    beam, seen, best = [start], {start[0]}, None

    def promise(state):
        """How far on a board is, in seconds on the clock: the time left, plus what its pieces in
        groups are worth, less what the pieces still to gather are likely to cost."""
        state_cells, _, played, gained, _, _ = state
        left = clock + gained - (played or 0.0) * clock_rate
        grouped = sum(len(g) for g in say.Board(state_cells, size).groups)
        pieces = sum(1 for v in state_cells if v >= 2)
        return left + 2.0 * grouped - 3.0 * pieces

    while beam:
        following = {}
        for state_cells, at, played, gained, steps, lowest in beam:
            board = say.Board(state_cells, size)
            for step, seconds, after in presses(board, speech, at, costs):
                press_seconds = costs.key(step.said)
                press_at = 0.0 if played is None else played + seconds - press_seconds
                left = clock + gained - press_at * clock_rate
                if left <= TICK or after in seen:
                    continue
                now = (after, step.cell, press_at + press_seconds, gained + step.gained,
                       steps + (step,), min(lowest, left))
                if all(v < 2 for v in after):
                    line = Line(now[4], left + step.gained, now[5])
                    if best is None or line.seconds_left > best.seconds_left:
                        best = line
                elif after not in following or promise(now) > promise(following[after]):
                    following[after] = now
        seen.update(following)
        beam = sorted(following.values(), key=promise, reverse=True)[:width]
        if best is not None and all(promise(s) < best.seconds_left for s in beam):
            break
    return best
