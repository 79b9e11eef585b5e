"""Plans a win of the game from the cells of a deal, as a player would: erases largest first,
slides when none is worth it, and no press that leaves a kind with one piece or a piece that
can no longer go. Cells are numbered row by row; values are the game's (0 empty, 1 block, 2-6
the kinds)."""

import time

BLOCK, EMPTY = 1, 0


def neighbours(i, size):
    row, col = divmod(i, size)
    return ([i - size] if row > 0 else []) + ([i - 1] if col > 0 else []) + \
        ([i + 1] if col < size - 1 else []) + ([i + size] if row < size - 1 else [])


def group(board, i, size):
    kind, seen, todo = board[i], {i}, [i]
    while todo:
        for n in neighbours(todo.pop(), size):
            if n not in seen and board[n] == kind:
                seen.add(n)
                todo.append(n)
    return seen


def reachable(board, size):
    """The cells the empty cell can reach through pieces, the empty cell among them."""
    empty = board.index(EMPTY)
    reach, todo = {empty}, [empty]
    while todo:
        for n in neighbours(todo.pop(), size):
            if n not in reach and board[n] >= 2:
                reach.add(n)
                todo.append(n)
    return reach


def hopeless(board, size):
    """A kind down to one piece, or a piece the empty cell can no longer reach and free."""
    if any(board.count(kind) == 1 for kind in range(2, 7)):
        return True
    reach = reachable(board, size)
    return any(v >= 2 and i not in reach and len(group(board, i, size)) < 2
               for i, v in enumerate(board))


def presses(board, size):
    """Each press worth trying and the board after it: erases (largest first), then slides."""
    empty = board.index(EMPTY)
    beside_empty = neighbours(empty, size)
    erases, done = [], set()
    for i, kind in enumerate(board):
        if kind < 2 or i in done:
            continue
        members = group(board, i, size)
        done |= members
        pressable = [m for m in members if m not in beside_empty]  # those would slide
        if len(members) >= 2 and pressable:
            after = tuple(BLOCK if j in members else v for j, v in enumerate(board))
            if not hopeless(after, size):
                erases.append((len(members), pressable[0], after))
    for _, cell, after in sorted(erases, reverse=True):
        yield cell, after
    for n in beside_empty:
        if board[n] >= 2:
            after = list(board)
            after[empty], after[n] = board[n], EMPTY
            yield n, tuple(after)


def solve(board, size, seconds=5.0):
    """A line of presses that clears the board, found within `seconds`, or None."""
    seen, deadline = set(), time.monotonic() + seconds

    def search(state, depth):
        if all(v < 2 for v in state):
            return []
        if depth == 0 or state in seen or time.monotonic() > deadline:
            return None
        seen.add(state)
        for cell, after in presses(state, size):
            rest = search(after, depth - 1)
            if rest is not None:
                return [cell] + rest
        return None

    return search(tuple(board), 80)


def keys_to(cursor, target, size):
    (row, col), (to_row, to_col) = divmod(cursor, size), divmod(target, size)
    keys = ["Down"] * (to_row - row) + ["Up"] * (row - to_row)
    keys += ["Right"] * (to_col - col) + ["Left"] * (col - to_col)
    return keys + ["space"]
