"""Plans a game for a player who listens to every key: the presses that clear the board, the keys
that take the cursor to each, and what each costs on the clock.

A key costs the time from the key to Orca's answer, the answer's spoken length and the player's
reaction (listening.py); the clock runs from the first press and gains each erase's bonus. A beam
search over presses keeps, at each count of presses, the boards that are furthest on (pieces
gone, pieces in groups that can go, room left to move pieces round one another, time left) and
never one that can no longer be won (the accessibility check's planner judges that) nor one
whose clock has run out. A large board is peeled instead (peel_plan.py), and its presses are
timed the same way."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "accessibility"))

import game_speech as say  # noqa: E402
from peel_plan import peel  # noqa: E402
from planner import hopeless  # noqa: E402

# The promise of a board (plan's): seconds a piece in a group is worth, a piece still to go costs,
# and a square of room to move pieces round is worth, by size; found by trying deals.
GROUPED, PIECE = 1.0, 3.0
ROOM = {5: 4.0, 7: 4.0}
PEEL_FROM = 10  # boards this size and larger are peeled (peel_plan.py): the beam cuts them up
PEEL_SECONDS = 30.0  # the peeler's tries for one deal, before the clock starts
LOOK_BEYOND = 6  # presses searched past the first line found, for one with more time left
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
    erased and each slide."""
    size, cells = board.size, board.cells
    for members, jump_target in zip(board.groups, board.targets_of_groups):
        after = tuple(say.BLOCK if j in members else v for j, v in enumerate(cells))
        if not hopeless(after, size):
            yield erase_step(board, speech, cursor, members, jump_target, costs) + (after,)
    for n in board.sliders:
        after = list(cells)
        after[board.empty], after[n] = cells[n], say.EMPTY
        yield slide_step(board, speech, cursor, n, costs) + (tuple(after),)


def erase_step(board, speech, cursor, members, jump_target, costs):
    """The press that erases a group, with its seconds: from its member nearest by arrows, or
    where a jump key lands in it, whichever is sooner; never from a member beside the empty cell,
    which would slide."""
    beside_empty = set(say.neighbours(board.empty, board.size))
    nearest = min((m for m in members if m not in beside_empty),
                  key=lambda m: len(say.arrow_route(board.size, cursor, m)))
    options = [moves_to(board, speech, cursor, nearest, costs) + (nearest,)]
    if jump_target != nearest:
        options.append(moves_to(board, speech, cursor, jump_target, costs) + (jump_target,))
    moves, seconds, cell = min(options, key=lambda option: option[1])
    said = speech.erased(len(members))
    return Step(moves, cell, said, say.bonus(len(members))), seconds + costs.key(said)


def slide_step(board, speech, cursor, slider, costs):
    moves, seconds = moves_to(board, speech, cursor, slider, costs)
    said = speech.slid(board.cells[slider], slider, board.empty, board.size)
    return Step(moves, slider, said, 0), seconds + costs.key(said)


def timed_line(cells, size, cursor, pressed, speech, costs, clock, clock_rate):
    """The keys and the clock of a line given as the cells pressed (each slides its piece or
    erases its group), or None when the clock runs out on it."""
    cells, steps, played, gained, left, lowest = list(cells), [], None, 0, clock, clock
    for cell in pressed:
        board = say.Board(cells, size)
        if cell in board.sliders:
            step, seconds = slide_step(board, speech, cursor, cell, costs)
            cells[board.empty], cells[cell] = cells[cell], say.EMPTY
        else:
            members = board.group_of[cell]
            jump_target = board.targets_of_groups[board.groups.index(members)]
            step, seconds = erase_step(board, speech, cursor, members, jump_target, costs)
            for m in members:
                cells[m] = say.BLOCK
        press_seconds = costs.key(step.said)
        press_at = 0.0 if played is None else played + seconds - press_seconds
        left = clock + gained - press_at * clock_rate
        if left <= TICK:
            return None
        steps.append(step)
        played, gained, lowest = press_at + press_seconds, gained + step.gained, min(lowest, left)
        cursor = step.cell
    return Line(tuple(steps), left + steps[-1].gained, lowest)


def room(cells, size):
    """Squares of four open cells (pieces or the empty cell): pieces can be moved round one
    another only in such squares; along a line of single cells their order is fixed."""
    return sum(1 for i in range(len(cells) - size - 1)
               if (i + 1) % size and cells[i] != say.BLOCK and cells[i + 1] != say.BLOCK
               and cells[i + size] != say.BLOCK and cells[i + size + 1] != say.BLOCK)


def grouped(cells, size):
    """Pieces in a group that can be erased: those with a neighbour of their kind."""
    return sum(1 for i, v in enumerate(cells)
               if v >= 2 and ((i % size and cells[i - 1] == v)
                              or ((i + 1) % size and cells[i + 1] == v)
                              or (i >= size and cells[i - size] == v)
                              or (i + size < len(cells) and cells[i + size] == v)))


def plan(cells, size, cursor, speech, costs, clock=30, clock_rate=1.0, width=60):
    """The line that clears the board with the most time left, or None. `clock` is the time the
    game starts with; the clock loses `clock_rate` seconds a second of play."""
    if size >= PEEL_FROM:
        pressed = peel(cells, size, PEEL_SECONDS)
        if pressed is None:
            return None
        return timed_line(cells, size, cursor, pressed, speech, costs, clock, clock_rate)
    room_worth = ROOM[size]

    def promise(after, played, gained):
        """How far on a board is, in seconds on the clock: the time left, plus what its pieces in
        groups are worth and the room left to move pieces round, less the pieces still to go."""
        left = clock + gained - (played or 0.0) * clock_rate
        pieces = sum(1 for v in after if v >= 2)
        return left + GROUPED * grouped(after, size) - PIECE * pieces \
            + room_worth * room(after, size)

    # A state: (promise, board, cursor, seconds played since the first press (None before it:
    # the keys before it are free), bonus so far, steps, lowest time left at any press).
    start = (0.0, tuple(cells), cursor, None, 0, (), clock)
    beam, seen, best, depth = [start], {start[1]}, None, 0
    while beam:
        following = {}
        for _, state_cells, at, played, gained, steps, lowest in beam:
            board = say.Board(state_cells, size)
            for step, seconds, after in presses(board, speech, at, costs):
                if after in seen:
                    continue
                press_seconds = costs.key(step.said)
                press_at = 0.0 if played is None else played + seconds - press_seconds
                left = clock + gained - press_at * clock_rate
                if left <= TICK:
                    continue
                if all(v < 2 for v in after):
                    line = Line(steps + (step,), left + step.gained, min(lowest, left))
                    if best is None or line.seconds_left > best.seconds_left:
                        best = line
                    continue
                now_played, now_gained = press_at + press_seconds, gained + step.gained
                value = promise(after, now_played, now_gained)
                if after not in following or value > following[after][0]:
                    following[after] = (value, after, step.cell, now_played, now_gained,
                                        steps + (step,), min(lowest, left))
        seen.update(following)
        beam = sorted(following.values(), key=lambda state: state[0], reverse=True)[:width]
        depth += 1
        if best is not None and depth >= len(best.steps) + LOOK_BEYOND:
            break
    return best
