#!/usr/bin/python3
"""Sets a rig run's speech rate in espeak-ng's words a minute, through Orca's own rate setting:

    speech_rate.py WPM ORCA_PREFS_DIR SPEECHD_CONFIG_DIR

Orca's rate r (0 to 99, 50 by default) reaches speech-dispatcher as 2r - 98; its espeak-ng module
turns that into words a minute between EspeakMinRate, EspeakNormalRate (at 0) and EspeakMaxRate
(at 100) of modules/espeak-ng.conf, in integer arithmetic: Orca's default gives 175. The run's own
copy of that file gets espeak-ng's fastest rate, 450, as its top (Debian ships 449), and its debug
log on, which says "Rate set to N." for each rate the module takes. Orca's user-settings.conf in
ORCA_PREFS_DIR gets the rate r that gives WPM; a WPM that no r gives is refused."""
import json
import os
import re
import sys

ESPEAK_FASTEST = 450


def c_divide(a, b):
    """a / b as C's integer division does it: toward zero."""
    return abs(a) // abs(b) * (1 if (a >= 0) == (b > 0) else -1)


def words_a_minute(orca_rate, slowest, normal, fastest):
    dispatcher_rate = 2 * max(0, min(99, orca_rate)) - 98
    span = fastest - normal if dispatcher_rate >= 0 else normal - slowest
    return normal + c_divide(span * dispatcher_rate, 100)


def module_options(conf_text):
    def option(name):
        return int(re.search(r"^%s\s+(\d+)" % name, conf_text, re.M).group(1))
    return option("EspeakMinRate"), option("EspeakNormalRate")


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__.split("\n\n")[1].strip())
    wpm, prefs_dir, speechd_dir = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    conf_path = os.path.join(speechd_dir, "modules", "espeak-ng.conf")
    with open(conf_path, encoding="utf-8") as f:
        conf = f.read()
    slowest, normal = module_options(conf)
    conf = re.sub(r"^EspeakMaxRate\s+\d+", "EspeakMaxRate %d" % ESPEAK_FASTEST, conf, flags=re.M)
    conf = re.sub(r"^Debug\s+\d+", "Debug 1", conf, flags=re.M)
    with open(conf_path, "w", encoding="utf-8") as f:
        f.write(conf)

    rates = [r for r in range(100) if words_a_minute(r, slowest, normal, ESPEAK_FASTEST) == wpm]
    if not rates:
        sys.exit("no Orca rate gives %d words a minute (espeak-ng %d to %d)"
                 % (wpm, words_a_minute(0, slowest, normal, ESPEAK_FASTEST), ESPEAK_FASTEST))
    voice = {"rate": rates[0], "established": True}
    settings = {"general": {}, "pronunciations": {}, "keybindings": {},
                "profiles": {"default": {"profile": ["Default", "default"],
                                         "voices": {"default": voice}}}}
    os.makedirs(prefs_dir, exist_ok=True)
    with open(os.path.join(prefs_dir, "user-settings.conf"), "w", encoding="utf-8") as f:
        json.dump(settings, f, indent=4)
    print("Orca rate %d: espeak-ng at %d words a minute" % (rates[0], wpm))


if __name__ == "__main__":
    main()
