"""Plans the presses that clear a large board by peeling it from one side, as a patient player
does: erases there wall only the edge of the open cells, so the empty cell keeps a wide field to
move pieces round one another in, where erasing whatever group is largest cuts the board into
one-cell-wide corridors whose pieces can no longer meet.

The rows are peeled from the top down to the last three, and those three a column at a time from
the left. At each step the player slides pieces (a best-first search over the empty cell's moves)
until a group of two or more holds the first open cell in that order and lies in its row and the
next (its column and the next, in the last three rows), and erases it, never cutting pieces off
the empty cell and never leaving an open cell outside every square of four open cells. The last
few pieces are left to a full search; each try breaks the slide search's ties its own way, and
the shortest line of the tries is kept. Cells are numbered row by row;
values are the game's (0 empty, 1 block, 2-6 the kinds)."""
import heapq
import itertools
import os
import random
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "accessibility"))

from planner import group, hopeless, neighbours, reachable, solve  # noqa: E402

EMPTY, BLOCK = 0, 1
ENDGAME = 10       # pieces left to the full search
ENDGAME_SECONDS = 2.0
SEARCH_LIMIT = 4000  # boards the slide search looks at for one erase
HOLE_WEIGHT = 0.5  # the empty cell's distance to the piece that must come, against that piece's own
STRIP = 3          # the last rows, peeled by columns
# The slide search's order: a slide made weighs this against the board's shortfall (below); a
# random part under 1 breaks ties.
SLIDE_WEIGHT, SHORTFALL_WEIGHT = 0.5, 3.0


def peel_order(size):
    """Cells in the order they are peeled: the rows down to the last few, then those by columns
    from the left."""
    rows = [r * size + c for r in range(size - STRIP) for c in range(size)]
    return rows + [r * size + c for c in range(size) for r in range(size - STRIP, size)]


def band(cell, size):
    """The cells an erase that peels `cell` may take: its row and the next, or in the last rows
    its column and the next."""
    row, col = divmod(cell, size)
    if row < size - STRIP:
        return {r * size + c for r in (row, row + 1) for c in range(size)}
    return {r * size + c for r in range(size - STRIP, size) for c in (col, col + 1) if c < size}


def distance(a, b, size):
    return abs(a // size - b // size) + abs(a % size - b % size)


def all_reached(board, size):
    """Whether every piece can still be reached by the empty cell."""
    reach = reachable(board, size)
    return all(v < 2 or i in reach for i, v in enumerate(board))


def roomy(board, size):
    """Whether every open cell lies in a square of four open cells: a cell in none keeps its
    piece or lets it only shift along a line, so the piece may never meet its kind."""
    if sum(1 for v in board if v >= 2) <= ENDGAME:
        return True
    in_square = set()
    for i in range(len(board) - size - 1):
        square = (i, i + 1, i + size, i + size + 1)
        if (i + 1) % size and all(board[j] != BLOCK for j in square):
            in_square.update(square)
    return all(v == BLOCK or i in in_square for i, v in enumerate(board))


def peel_erase(board, cell, allowed, size):
    """The member to press and the board after erasing the group at `cell`, when it peels well;
    else None."""
    kind = board[cell]
    if kind < 2:
        return None
    members = group(board, cell, size)
    beside = neighbours(board.index(EMPTY), size)
    pressable = sorted(m for m in members if m not in beside)  # the others would slide
    if len(members) < 2 or not members <= allowed or not pressable:
        return None
    after = tuple(BLOCK if i in members else v for i, v in enumerate(board))
    if hopeless(after, size) or not all_reached(after, size) or not roomy(after, size):
        return None
    return pressable[0], after


def shortfall(board, cell, size):
    """How far the board is from a pair at `cell`: the cells a piece of its kind has still to
    travel to stand beside it, and the empty cell's way to that piece."""
    kind = board[cell]
    empty = board.index(EMPTY)
    if kind < 2:
        return 1 + min(distance(empty, n, size) for n in neighbours(cell, size))
    return min(distance(p, cell, size) - 1 + HOLE_WEIGHT * distance(empty, p, size)
               for p, v in enumerate(board) if v == kind and p != cell)


def slides_to_peel(board, cell, size, rng):
    """The cells pressed to slide a group into place that peels `cell` and to erase it, and the
    board after; None when none is found within the search's limit."""
    allowed = band(cell, size)
    tie = itertools.count()
    frontier = [(0.0, 0, next(tie), board, ())]
    seen = {board}
    while frontier and len(seen) < SEARCH_LIMIT:
        _, _, _, state, slides = heapq.heappop(frontier)
        erase = peel_erase(state, cell, allowed, size)
        if erase is not None:
            return slides + (erase[0],), erase[1]
        empty = state.index(EMPTY)
        for n in neighbours(empty, size):
            if state[n] < 2:
                continue
            moved = list(state)
            moved[empty], moved[n] = state[n], EMPTY
            moved = tuple(moved)
            if moved in seen:
                continue
            seen.add(moved)
            cost = len(slides) + 1
            rank = SLIDE_WEIGHT * cost + SHORTFALL_WEIGHT * shortfall(moved, cell, size) \
                + rng.random()
            heapq.heappush(frontier, (rank, cost, next(tie), moved, slides + (n,)))
    return None


def peel_once(cells, size, rng):
    """One try: the cells pressed to clear the board (slides and erases alike), or None."""
    board, presses = tuple(cells), []
    order = peel_order(size)
    while True:
        pieces = sum(1 for v in board if v >= 2)
        if pieces == 0:
            return presses
        if pieces <= ENDGAME:
            rest = solve(board, size, ENDGAME_SECONDS)
            return None if rest is None else presses + rest
        first_open = next(c for c in order if board[c] != BLOCK)
        found = slides_to_peel(board, first_open, size, rng)
        if found is None:
            return None
        pressed, board = found
        presses += pressed


def peel(cells, size, seconds=30.0, tries=None, seed=0):
    """The cells pressed in the shortest line found within `seconds` (or `tries` tries), or None.
    Each try breaks the slide search's ties its own way."""
    rng, best, deadline, tried = random.Random(seed), None, time.monotonic() + seconds, 0
    while time.monotonic() < deadline and (tries is None or tried < tries):
        tried += 1
        line = peel_once(cells, size, rng)
        if line is not None and (best is None or len(line) < len(best)):
            best = line
    return best
