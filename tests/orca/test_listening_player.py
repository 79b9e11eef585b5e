"""The listening player's parts that need no Orca: the log reader, the rate setting, the jump
keys' landings, the cursor routes and the planner's lines, checked against the game's rules."""
import json
import os
import random
import re
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import game_speech as say  # noqa: E402
import speech_rate  # noqa: E402
import speechlog  # noqa: E402
from peel_plan import peel  # noqa: E402
from timed_plan import Costs, plan, timed_line  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


class EndsTest(unittest.TestCase):
    def test_each_end_is_known_by_the_words_the_game_has_read(self):
        # The boxes of the ends as the game has them read (its table of readings), not as drawn.
        with open(os.path.join(HERE, "..", "..", "ui", "shared", "Texts.h"), encoding="utf-8") as f:
            readings = dict(re.findall(r'\{"([^"]+)", "([^"]+)"\}', f.read()))
        for drawn, end in (("時間切れです", "time up"), ("1つしかないｷｬﾗｸﾀがあります", "lone piece")):
            self.assertEqual(say.ended(readings[drawn] + "！"), end, drawn)
        self.assertEqual(say.ended("あきらめました...."), "gave up")
        self.assertIsNone(say.ended("2こ."))


class LogTest(unittest.TestCase):
    def test_every_kind_of_speech_line(self):
        lines = ["18:35:06.429697 - SPEECH OUTPUT: 'Screen reader on.'None",
                 "18:35:09.632732 - SPEECH OUTPUT: 'あお.'{'established': True, 'rate': 99}",
                 "18:35:11.710452 - SPEECH OUTPUT: 'left alt ' {'rate': 99, 'established': True}",
                 "18:35:12.000000 - SPEECH OUTPUT: 'いち",
                 "に'{'established': False}"]
        with tempfile.NamedTemporaryFile("w", suffix=".log", delete=False) as f:
            f.write("\n".join(lines) + "\n")
        try:
            heard = speechlog.read_all(f.name)
        finally:
            os.unlink(f.name)
        self.assertEqual([(u.text, u.echo) for u in heard],
                         [("Screen reader on.", False), ("あお.", False), ("left alt ", True),
                          ("いち⏎に", False)])
        self.assertAlmostEqual(heard[1].t, 18 * 3600 + 35 * 60 + 9.632732)


class RateTest(unittest.TestCase):
    def test_orca_rates_reach_the_words_a_minute_asked(self):
        self.assertEqual(speech_rate.words_a_minute(50, 80, 170, 450), 175)
        self.assertEqual(speech_rate.words_a_minute(99, 80, 170, 450), 450)
        self.assertEqual(speech_rate.words_a_minute(0, 80, 170, 450), 82)

    def test_settings_of_a_run(self):
        with tempfile.TemporaryDirectory() as run:
            speechd = os.path.join(run, "speech-dispatcher")
            os.makedirs(os.path.join(speechd, "modules"))
            with open(os.path.join(speechd, "modules", "espeak-ng.conf"), "w") as f:
                f.write("Debug 0\nEspeakMinRate 80\nEspeakNormalRate 170\nEspeakMaxRate 449\n")
            prefs = os.path.join(run, "orca-prefs")
            tool = os.path.join(HERE, "speech_rate.py")
            subprocess.run([sys.executable, tool, "450", prefs, speechd], check=True,
                           capture_output=True)
            with open(os.path.join(prefs, "user-settings.conf")) as f:
                voice = json.load(f)["profiles"]["default"]["voices"]["default"]
            self.assertEqual(voice, {"rate": 99, "established": True})
            with open(os.path.join(speechd, "modules", "espeak-ng.conf")) as f:
                conf = f.read()
            self.assertIn("EspeakMaxRate 450\n", conf)
            self.assertIn("Debug 1\n", conf)
            refused = subprocess.run([sys.executable, tool, "451", prefs, speechd],
                                     capture_output=True)
            self.assertNotEqual(refused.returncode, 0)


class JumpTest(unittest.TestCase):
    # 0 empty, 1 block, 2-5 kinds
    CELLS = [2, 2, 0, 3, 3,
             4, 5, 2, 1, 3,
             4, 5, 5, 4, 2,
             1, 1, 1, 1, 1,
             1, 1, 1, 1, 1]

    def setUp(self):
        self.board = say.Board(self.CELLS, 5)

    def test_groups_are_entered_where_a_press_erases_them(self):
        # The pairs and threes beside the empty cell are entered past the piece that borders it:
        # a press there would slide it.
        self.assertEqual(self.board.group_targets, [0, 4, 5, 6])
        self.assertEqual(self.board.next_group(1, True), 4)    # from inside a group: the next
        self.assertEqual(self.board.next_group(12, True), 0)   # round the board
        self.assertEqual(self.board.next_group(3, False), 0)

    def test_slides_and_kinds(self):
        self.assertEqual(self.board.sliders, [1, 3, 7])
        self.assertEqual(self.board.next_in_order(self.board.sliders, 7, True), 1)
        self.assertEqual(self.board.next_in_order(self.board.sliders, 1, False), 7)
        self.assertEqual(self.board.next_of_kind(7, True), 14)
        self.assertEqual(self.board.next_of_kind(14, True), 0)


class RouteTest(unittest.TestCase):
    def test_arrow_routes_are_shortest_and_land_where_they_say(self):
        for size in (5, 7):
            for cursor in range(size * size):
                fewest = self.fewest_keys(size, cursor)
                for target in range(size * size):
                    moves = say.arrow_route(size, cursor, target)
                    at = cursor
                    for key, lands in moves:
                        at = self.after_key(size, at, key)
                        self.assertEqual(at, lands)
                    self.assertEqual(at, target)
                    self.assertEqual(len(moves), fewest[target])

    @staticmethod
    def after_key(size, at, key):
        row, col = divmod(at, size)
        row, col = {"Up": (max(row - 1, 0), col), "Down": (min(row + 1, size - 1), col),
                    "Left": (row, max(col - 1, 0)), "Right": (row, min(col + 1, size - 1)),
                    say.ROW_START: (row, 0), say.ROW_END: (row, size - 1)}[key]
        return row * size + col

    def fewest_keys(self, size, cursor):
        fewest, frontier = {cursor: 0}, [cursor]
        while frontier:
            following = []
            for at in frontier:
                for key in ("Up", "Down", "Left", "Right", say.ROW_START, say.ROW_END):
                    n = self.after_key(size, at, key)
                    if n not in fewest:
                        fewest[n] = fewest[at] + 1
                        following.append(n)
            frontier = following
        return fewest


class PlanTest(unittest.TestCase):
    costs = Costs(lambda text: 0.05 * len(text), 0.1, 0.3)
    speech = say.ShortSpeech()

    @staticmethod
    def deal(rng, size):
        cells = [rng.randrange(2, 6) for _ in range(size * size)]
        empty = rng.randrange(size * size)
        cells[empty] = say.EMPTY
        return cells, empty

    def test_a_planned_line_clears_the_board_by_the_rules(self):
        rng, lines = random.Random(7), 0
        for _ in range(3):
            cells, empty = self.deal(rng, 5)
            line = plan(cells, 5, empty, self.speech, self.costs, clock=30, clock_rate=0.1,
                        width=60)
            if line is not None:
                lines += 1
                self.replay(cells, 5, empty, line)
        self.assertGreater(lines, 0)

    def test_a_peeled_10_by_10_line_clears_the_board_by_the_rules(self):
        cells, empty = self.deal(random.Random(4), 10)
        pressed = peel(cells, 10, seconds=60, tries=3)
        self.assertIsNotNone(pressed)
        line = timed_line(cells, 10, empty, pressed, self.speech, self.costs, 30, 0.1)
        self.assertIsNotNone(line)
        self.replay(cells, 10, empty, line)

    def replay(self, cells, size, cursor, line):
        speech = self.speech
        for step in line.steps:
            board = say.Board(cells, size)
            for key, lands in step.moves:
                if key in speech.jumps:
                    cursor = speech.jumps[key](board, cursor)
                else:
                    cursor = RouteTest.after_key(size, cursor, key)
                self.assertEqual(cursor, lands)
            self.assertEqual(cursor, step.cell)
            if cursor in board.sliders:
                self.assertEqual(step.said, speech.slid(cells[cursor], cursor, board.empty, size))
                cells[board.empty], cells[cursor] = cells[cursor], say.EMPTY
            else:
                members = board.group_of[cursor]
                self.assertGreaterEqual(len(members), 2)
                self.assertEqual(step.said, speech.erased(len(members)))
                for m in members:
                    cells[m] = say.BLOCK
                counts = [cells.count(kind) for kind in range(2, 7)]
                self.assertNotIn(1, counts)  # no kind left with one piece
        self.assertTrue(all(v < 2 for v in cells))


if __name__ == "__main__":
    unittest.main()
