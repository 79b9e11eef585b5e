"""A player's keys and ears under Orca, at the pace of a person who listens.

After each key the player hears what Orca says to it: the first utterance Orca hands to speech
after the key (Orca's echo of the key itself left out), or a later one when the player needs more
(the place after a cell's content). It waits until that utterance has been spoken to its end at
the speech rate, then 0.3 s more, before its next key. An utterance's spoken length is espeak-ng's
length of it with the Japanese voice at the rate (the rig's sound device is null, so the log tells
only when Orca handed a text to speech); utterances are spoken one after another, each from the
later of its hand-over and the end of the one before."""
import os
import subprocess
import tempfile
import time
import wave

import speechlog

REACTION = 0.3  # seconds from the end of what was heard to the next key
SILENCE = 3.0   # seconds a key may go unanswered before the player takes it as said nothing to


class Unanswered(Exception):
    pass


class Spoken:
    """espeak-ng's spoken length of a text at a rate, each text synthesised once."""

    def __init__(self, wpm, voice="ja"):
        self.wpm, self.voice, self.lengths = wpm, voice, {}

    def __call__(self, text):
        if text not in self.lengths:
            with tempfile.NamedTemporaryFile(suffix=".wav") as f:
                subprocess.run(["espeak-ng", "-v", self.voice, "-s", str(self.wpm), "-w", f.name,
                                text], check=True, capture_output=True)
                with wave.open(f.name) as w:
                    self.lengths[text] = w.getnframes() / w.getframerate()
        return self.lengths[text]


class Player:
    """Types keys and hears Orca's answers; keeps a transcript of both in OUT/speech.txt."""

    def __init__(self, out, wpm):
        self.log = speechlog.Tail(os.path.join(out, "orca-debug.log"))
        self.transcript = open(os.path.join(out, "speech.txt"), "w", encoding="utf-8")
        self.spoken = Spoken(wpm)
        self.keys = 0
        self.pending = []        # utterances logged since the last key
        self.pressed = None      # when the last key went down (speechlog's clock)
        self.answered = False    # the last key's first utterance has been heard
        self.speech_ends = 0.0   # when what was heard since the last key ends being spoken
        self.answer_delays = []  # seconds from a key to the first utterance after it

    def _take(self):
        for u in self.log.poll():
            if u.echo:
                continue
            self.transcript.write("%s  %s\n" % (speechlog.stamp(u.t), u.text))
            self.transcript.flush()
            if self.pressed is not None and u.t >= self.pressed:
                self.pending.append(u)

    def _note(self, line):
        self.transcript.write("%s  [%s]\n" % (speechlog.stamp(speechlog.clock()), line))
        self.transcript.flush()

    def press(self, key):
        """Types one key (a chord as a person does) and starts listening for its answer."""
        self._take()
        self.pending, self.answered, self.speech_ends = [], False, 0.0
        *mods, main = key.split("+")
        self.pressed = speechlog.clock()
        self._note("key " + key)
        for m in mods:
            subprocess.run(["xdotool", "keydown", m], check=True)
            time.sleep(0.15)
        subprocess.run(["xdotool", "key", main], check=True)
        for m in reversed(mods):
            time.sleep(0.15)
            subprocess.run(["xdotool", "keyup", m], check=True)
        self.keys += 1

    def hear(self, test=None, what="an answer", seconds=10.0, silence_ok=False):
        """The utterances since the last key up to the first that passes `test` (any, if None),
        once that one has been spoken to its end and the reaction time has passed. None when
        `silence_ok` and Orca says nothing for SILENCE seconds; Unanswered when Orca does not
        say it within `seconds`."""
        deadline = time.monotonic() + (SILENCE if silence_ok else seconds)
        while True:
            self._take()
            for i, u in enumerate(self.pending):
                if test is None or test(u.text):
                    heard = self.pending[:i + 1]
                    self.pending = self.pending[i + 1:]
                    self._listen_to(heard)
                    return heard
            if time.monotonic() > deadline:
                if silence_ok and not self.pending:
                    self._note("heard nothing")
                    return None
                raise Unanswered("Orca did not say %s; it said %s"
                                 % (what, [u.text for u in self.pending]))
            time.sleep(0.01)

    def _listen_to(self, heard):
        if not self.answered:
            self.answer_delays.append(heard[0].t - self.pressed)
            self.answered = True
        ends = self.speech_ends
        for u in heard:
            ends = max(ends, u.t) + self.spoken(u.text)
        self.speech_ends = ends
        wait = ends + REACTION - speechlog.clock()
        if wait > 0:
            time.sleep(wait)

    def answer_delay(self):
        """The usual time from a key to Orca's first words after it, as measured so far."""
        delays = sorted(self.answer_delays)
        return delays[len(delays) // 2] if delays else 0.3
