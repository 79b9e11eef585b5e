"""What the game says through Orca and which keys do what: everything the listening player knows
of the game's words and keys, in one place, so that a change of the game's speech or keys is
taught to the player here alone.

The game says the size with the deal, a move's content alone, a play's result in a word ("ひだりに",
"3こ", "だめ"), the score with the win, and has keys that jump where play happens (E, S, G, C).

Cells are numbered row by row from 0, values as the game's (0 empty, 1 block, 2-6 the kinds)."""
import re

NAMES = ["あき", "ブロック", "あお", "きいろ", "みどり", "あか", "みずいろ"]
EMPTY, BLOCK = 0, 1
LEVELS = {5: "しょきゅう", 7: "ちゅうきゅう", 10: "じょうきゅう"}
BONUS_STEPS = ((9, 3), (5, 2), (2, 1))  # from this many pieces erased, seconds a piece

# Keys, as xdotool names; a chord is typed as a person does (the modifier held around the key).
START = ["alt+g", "s"]
GIVE_UP = ["alt+g", "e"]
SIZE_MENU = ["alt+g", "c"]   # its items from 5 x 5 down: one Down a size, then Return
SIZES = [5, 7, 10]
PLAY = "space"
ROW_START, ROW_END = "Home", "End"
CONFIRM = "Return"

# The clocks: the seconds a game starts with, and the clock's seconds a second of play. The slower
# timing is switched by a key on the board and says so; a game takes the timing chosen when its
# clock starts.
CLOCKS = {"standard": (30, 1.0), "slower": (30, 0.1)}
TIMING_KEY = "t"
SLOWER_ON = "ゆっくりモード オン"
SLOWER_OFF = "ゆっくりモード オフ"

# The clock as its label turns yellow and red: a focus change of its own, which Orca may speak in
# place of a move's or a press's answer when both come at once.
CLOCK_TURN = re.compile(r"^のこり (\d+)びょう\.?$")
CONGRATULATION = "おめでとーございます"
TIME_UP = ("じかんぎれ", "時間切れ")
# The box as drawn and as the game has it read.
LONE_PIECE = ("ひとつしか ない", "1つしかない")
GAVE_UP = "あきらめました"
NAME_PROMPT = "なまえを どーぞっ"
SCORE_LINE = re.compile(r"(しょきゅう|ちゅうきゅう|じょうきゅう) : (\d+)てん")
PLACE = re.compile(r"(?:^|\s)(\d+)ぎょう (\d+)れつ\.?$")


def bonus(erased):
    for least, each in BONUS_STEPS:
        if erased >= least:
            return each * erased
    return 0


def cell_value(text):
    """The value a cell's spoken name stands for, or None when the text is no cell's name."""
    name = text.rstrip(".")
    return NAMES.index(name) if name in NAMES else None


def place(text):
    """(row, column) from 0 of the place a text ends with, or None."""
    match = PLACE.search(text)
    return None if match is None else (int(match.group(1)) - 1, int(match.group(2)) - 1)


def ended(text):
    """How a game's end is said: "won", "time up", "lone piece", "gave up", or None."""
    if CONGRATULATION in text:
        return "won"
    if any(word in text for word in TIME_UP):
        return "time up"
    if any(word in text for word in LONE_PIECE):
        return "lone piece"
    if text.startswith(GAVE_UP):
        return "gave up"
    return None


def table_score(text, size):
    """The score of a board size read out in the high-score table, or None."""
    for level, points in SCORE_LINE.findall(text):
        if level == LEVELS[size]:
            return int(points)
    return None


def neighbours(i, size):
    row, col = divmod(i, size)
    return ([i - size] if row > 0 else []) + ([i - 1] if col > 0 else []) + \
        ([i + 1] if col < size - 1 else []) + ([i + size] if row < size - 1 else [])


def arrow_route(size, cursor, target):
    """The fewest arrow, Home and End keys from cell `cursor` to cell `target`, each with the cell
    it lands on: up or down first, then along the row (from its end, when that is nearer)."""
    (row, col), (to_row, to_col) = divmod(cursor, size), divmod(target, size)
    moves = []
    step = 1 if to_row > row else -1
    for r in range(row + step, to_row + step, step) if to_row != row else ():
        moves.append(("Down" if step > 0 else "Up", r * size + col))
    base = to_row * size
    along = [(abs(to_col - col), col, None)]
    if col != 0:
        along.append((1 + to_col, 0, ROW_START))
    if col != size - 1:
        along.append((1 + size - 1 - to_col, size - 1, ROW_END))
    _, start, jump = min(along, key=lambda option: (option[0], option[2] is not None))
    if jump is not None:
        moves.append((jump, base + start))
    step = 1 if to_col > start else -1
    for c in range(start + step, to_col + step, step) if to_col != start else ():
        moves.append(("Right" if step > 0 else "Left", base + c))
    return moves


class Board:
    """A board as the jump keys see it: the empty cell, the pieces beside it, the groups that can
    be erased (each with the cell a jump lands on: its first piece in reading order that does not
    border the empty cell), all in reading order."""

    def __init__(self, cells, size):
        self.cells, self.size = tuple(cells), size
        self.empty = self.cells.index(EMPTY)
        beside = neighbours(self.empty, size)
        self.sliders = sorted(i for i in beside if self.cells[i] >= 2)
        self.group_of, self.groups = {}, []
        for i, kind in enumerate(self.cells):
            if kind < 2 or i in self.group_of:
                continue
            members, todo = {i}, [i]
            while todo:
                for n in neighbours(todo.pop(), size):
                    if n not in members and self.cells[n] == kind:
                        members.add(n)
                        todo.append(n)
            members = sorted(members)
            for m in members:
                self.group_of[m] = members
            if len(members) >= 2:
                self.groups.append(members)
        self.targets_of_groups = [next(m for m in g if m not in beside) for g in self.groups]
        self.group_targets = sorted(self.targets_of_groups)

    def next_in_order(self, cells, start, forward):
        """The first of `cells` after `start` in reading order (before it, backwards), round the
        board; `start` itself only when it is the one there is."""
        if not cells:
            return None
        count = len(self.cells)

        def distance(cell):
            ahead = (cell - start) % count
            steps = ahead if forward else (count - ahead) % count
            return steps or count
        return min(cells, key=distance)

    def next_group(self, start, forward):
        members = self.group_of.get(start)
        if members is not None and len(members) >= 2:
            start = next(t for t in self.group_targets if t in members)
        return self.next_in_order(self.group_targets, start, forward)

    def next_of_kind(self, start, forward):
        kind = self.cells[start]
        if kind < 2:
            return None
        others = [i for i, v in enumerate(self.cells) if v == kind and i != start]
        return self.next_in_order(others, start, forward)


class ShortSpeech:
    """The game's speech, made short for the ear, with the jump keys."""
    nothing = "だめ."
    DEALT = re.compile(r"^(\d+)かける(\d+) \d+ぎょう \d+れつ\.?$")
    WAYS = {-1: "ひだりに.", 1: "みぎに."}
    SCORE = re.compile(r"スコア (\d+)")
    # Each jump key, and where it lands from a cell on a Board (None: it says there is none).
    jumps = {
        "e": lambda b, at: b.empty,
        "s": lambda b, at: b.next_in_order(b.sliders, at, True),
        "shift+s": lambda b, at: b.next_in_order(b.sliders, at, False),
        "g": lambda b, at: b.next_group(at, True),
        "shift+g": lambda b, at: b.next_group(at, False),
        "c": lambda b, at: b.next_of_kind(at, True),
        "shift+c": lambda b, at: b.next_of_kind(at, False),
    }

    @classmethod
    def dealt_size(cls, place_text):
        match = cls.DEALT.match(place_text)
        return None if match is None else int(match.group(1))

    @classmethod
    def slid(cls, kind, moved_from, into, size):
        if into == moved_from - size:
            return "うえに."
        if into == moved_from + size:
            return "したに."
        return cls.WAYS[into - moved_from]

    @staticmethod
    def erased(count):
        return "%dこ." % count

    @classmethod
    def win_score(cls, text):
        match = cls.SCORE.search(text)
        return None if match is None else int(match.group(1))

    def is_play_result(self, text):
        return text == self.nothing or text in ("うえに.", "したに.", "ひだりに.", "みぎに.") or \
            re.match(r"^\d+こ\.$", text) is not None

