#!/usr/bin/env python3
"""What a blind student hears: the program read by Orca, the screen reader,
with speech-dispatcher writing every utterance to a file instead of a voice.

    orca_test.py window BUILD_DIR     the desktop window (BUILD_DIR/app/vevuvi)
    orca_test.py page PAGE.html       the web page, in chromium

Each runs in a session bus, an X server, an accessibility bus and a Catalan
locale of its own, with a private home, then presses a table of keys with
xdotool and checks, step by step, the words that reached the synthesiser.
Every wait is on a condition with a deadline: the words in the spoken file.
Orca allows one instance per user: the test never replaces one, and skips
(status 77) where another runs."""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass, field

SKIPPED = 77
HERE = os.path.dirname(os.path.abspath(__file__))


@dataclass
class Step:
    """Keys pressed (xdotool names, one press each), then the words that must
    be heard, in this order, before the deadline. `unheard` must not be
    heard; `most_words` bounds every utterance of the step."""
    name: str
    keys: list
    heard: list
    unheard: list = field(default_factory=list)
    most_words: int | None = None
    once: list = field(default_factory=list)  # heard exactly once


def repeat(key, times):
    return [key] * times


# Start-up: the object 200 pixels left of a converging lens of focal length
# 100, an image as large as the object; the About dialog first.
NATURE_AT_FOCUS = "No hi ha imatge: l'objecte és al focus"
NATURE_VIRTUAL = "Imatge virtual, dreta i més gran"
NATURE_REAL_LARGER = "Imatge real, invertida i més gran"
SUMMARY_START = "Lent convergent, distància focal 100 píxels"
SUMMARY_KEY = "r"
# The About dialog as it appears: its title, its role and its credit lines.
ABOUT_HEARD = ["Parlant de", "Vevuvi Dorivazada", "diàleg", "Òptica geomètrica a classe",
               "Lents primes, raigs i imatges"]

# Both front ends, once the dialog has closed with the object chosen: the
# same keys, the same words.
THE_SCENE_BY_KEYS = [
    Step("an arrow after the dialog: the image grows", ["Right"], ["a 199 píxels de la lent", NATURE_REAL_LARGER],
         once=[NATURE_REAL_LARGER]),
    Step("Tab to the height", ["Tab"], ["Alçada de l'objecte", "de 50 píxels d'alçada"]),
    Step("the height's arrow", ["Up"], ["de 51 píxels d'alçada"], unheard=["Imatge"], most_words=15),
    Step("Shift+Tab back to the object", ["shift+Tab"], ["Objecte", "a 199 píxels de la lent"]),
    Step("towards the focus by tens", repeat("shift+Right", 9), ["a 109 píxels de la lent"], unheard=["Imatge"],
         most_words=15),
    Step("to the focus: the image goes", repeat("Right", 9), ["a 100 píxels de la lent", NATURE_AT_FOCUS],
         once=[NATURE_AT_FOCUS]),
    Step("past the focus: a virtual image", ["Right"], ["a 99 píxels de la lent", NATURE_VIRTUAL],
         once=[NATURE_VIRTUAL]),
    Step("an arrow that keeps the image's nature", ["Right"], ["a 98 píxels de la lent"], unheard=["Imatge"],
         most_words=15),
    Step("the scene's summary key", [SUMMARY_KEY],
         [SUMMARY_START, "Objecte a 98 píxels de la lent", "Imatge virtual, dreta i més gran"]),
    Step("the summary key again", [SUMMARY_KEY], [SUMMARY_START]),
]

WINDOW_STEPS = [
    Step("the About dialog at start-up", [], ABOUT_HEARD),
    Step("the dialog closed: the object is chosen", ["Return"], ["Objecte, a 200 píxels de la lent"]),
    *THE_SCENE_BY_KEYS,
    Step("Opcions opens on the grid, off", ["alt+o"], ["Trama", "No es veu la trama"]),
    Step("the rays, on", ["Down"], ["Feixos de llum", "verificat", "Es veuen els feixos de llum"],
         unheard=["No es veuen"]),
    Step("the measures, off", ["Down"], ["Mesures", "No es mostren les mesures"]),
    Step("the convention, the help's", ["Down"], ["Conveni cartesià", "Conveni de l'ajuda"]),
    Step("the image, shown", ["Down"], ["Amaga la imatge", "Es veu la imatge"], unheard=["amagada"]),
    Step("Tipus de lent names the type in force", ["Escape", "alt+t"], ["Divergent", "Lent convergent en ús"]),
    Step("Return chooses the diverging lens", ["Return"], ["Objecte, a 98 píxels de la lent"]),
    Step("an arrow after a menu choice", ["Left"], ["a 99 píxels de la lent"], most_words=15),
    Step("the summary names the diverging lens", [SUMMARY_KEY], ["Lent divergent"]),
    Step("Opcions again", ["alt+o"], ["Trama"]),
    Step("hiding the image", ["i"], ["La imatge és amagada"]),
    Step("Tab to the mark", repeat("Tab", 6), ["Predicció, sense marcar"]),
    Step("an arrow places the mark", ["Right"], ["Predicció a x 301, y 175"], unheard=["Imatge"]),
    Step("Opcions once more", ["alt+o"], ["Trama"]),
    # The diverging lens, the object 99 pixels from it: the image's tip 49.75
    # pixels left of the lens and 25.6 above the axis, 57 pixels from the mark.
    Step("showing the image: the check", ["i"],
         ["Imatge virtual, dreta i més petita", "La predicció és a 57 píxels de la punta de la imatge"]),
    Step("Ajuda opens", ["alt+a"], ["Ajuda"]),
    Step("the About dialog from the menu", ["p"], ABOUT_HEARD),
    # The keys are on the axis, the last thing Tab chose before the mark.
    Step("the dialog closed again", ["Return"], ["Eix òptic, a 175 píxels de la vora de dalt"]),
    Step("an arrow after the dialog again", ["Up"], ["a 174 píxels de la vora de dalt"], most_words=15),
]

# The page. Once the About dialog has closed, the scene's first control has
# the focus and Orca is in focus mode: arrows move the thing.
PAGE_STEPS = [
    # At load the dialog has the focus, read with its title and text; then
    # Orca reads the page, which is the dialog alone, role and all.
    Step("the About dialog at load", [], ABOUT_HEARD),
    Step("the dialog closed: the object, in focus mode", ["Return"],
         ["Objecte", "a 200 píxels de la lent", "Mode de focus"]),
    *THE_SCENE_BY_KEYS,
    Step("a checked menu item without the mark's name", ["alt+o", "Down"], ["Feixos de llum", "verificat"],
         unheard=["marca de verificació"]),
    Step("Escape, then the Ajuda menu", ["Escape", "alt+a"], ["Ajuda"]),
    # The dialog takes the focus itself: Orca reads its title and text, not
    # its role, and goes to browse mode, where Return is still the dialog's.
    Step("the About dialog from the menu", ["p"], [phrase for phrase in ABOUT_HEARD if phrase != "diàleg"]),
    Step("the dialog closed again: the object, in focus mode", ["Return"],
         ["Objecte", "a 98 píxels de la lent", "Mode de focus"], unheard=[SUMMARY_START]),
    Step("an arrow after the dialog again", ["Left"], ["a 99 píxels de la lent"], most_words=15),
    Step("hiding the image", ["alt+o", "i"], ["La imatge és amagada"]),
    # The first Tab shows the keyboard's frame on the object; five more
    # pass the height, the lens, the focus and the axis.
    Step("Tab to the mark", repeat("Tab", 6), ["Predicció", "sense marcar"]),
    Step("an arrow places the mark", ["Right"], ["a x 301, y 175"], unheard=["Imatge"]),
    # The object 99 pixels from the lens: the image's tip 9900 pixels left of
    # it and 5100 above the axis, sqrt(9901² + 5100²) from the mark.
    Step("showing the image: the check", ["alt+o", "i"],
         ["Imatge virtual, dreta i més gran", "La predicció és a 11137 píxels de la punta de la imatge"]),
]


def fail(message):
    print("FAIL:", message, flush=True)
    sys.exit(1)


def skip(message):
    print("skipped:", message, flush=True)
    sys.exit(SKIPPED)


def orca_runs_for_this_user():
    uid = os.getuid()
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/comm") as comm:
                name = comm.read().strip()
            owner = os.stat(f"/proc/{entry}").st_uid
        except OSError:
            continue
        if name == "orca" and owner == uid:
            return True
    return False


def poll(condition, seconds):
    """The condition's first true value within `seconds`, looked at every 50 ms; None after."""
    deadline = time.monotonic() + seconds
    while True:
        value = condition()
        if value or time.monotonic() >= deadline:
            return value or None
        time.sleep(0.05)


def wait_for(what, condition, seconds):
    value = poll(condition, seconds)
    if value is None:
        fail(f"{what}: not within {seconds} s")
    return value


class Session:
    """The private environment: directories, locale, X server, buses, Orca."""

    def __init__(self, work):
        self.work = work
        self.processes = []
        self.spoken = os.path.join(work, "spoken.txt")
        self.orca_log = os.path.join(work, "orca.log")
        env = dict(os.environ)
        for name in ("HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"):
            path = os.path.join(work, name.lower())
            os.makedirs(path, mode=0o700)
            env[name] = path
        locales = os.path.join(work, "locale")
        os.makedirs(locales)
        # A Catalan locale without touching the system's: comma decimals, and
        # Orca's own words in Catalan.
        made = subprocess.run(["localedef", "-i", "ca_ES", "-f", "UTF-8", os.path.join(locales, "ca_ES.UTF-8")],
                              capture_output=True, text=True)
        if made.returncode not in (0, 1) or not os.path.isdir(os.path.join(locales, "ca_ES.UTF-8")):
            skip("localedef cannot make ca_ES.UTF-8 (locales' sources missing): " + made.stderr.strip())
        env.update(LOCPATH=locales, LANG="ca_ES.UTF-8", LANGUAGE="ca")
        env.pop("LC_ALL", None)
        env.pop("QT_QPA_PLATFORM", None)
        self.env = env
        self.write_speech_config()

    def write_speech_config(self):
        config = os.path.join(self.env["XDG_CONFIG_HOME"], "speech-dispatcher")
        os.makedirs(os.path.join(config, "modules"))
        with open(os.path.join(config, "speechd.conf"), "w") as f:
            f.write('AudioOutputMethod "libao"\n'
                    'AddModule "filelog" "sd_generic" "filelog.conf"\n'
                    'DefaultModule filelog\n'
                    'DefaultLanguage "ca"\n')
        with open(os.path.join(config, "modules", "filelog.conf"), "w") as f:
            f.write(f"GenericExecuteSynth \"printf '%s\\\\n' \\'$DATA\\' >> {self.spoken}\"\n"
                    'GenericLanguage "ca" "ca" "utf-8"\n'
                    'AddVoice "ca" "MALE1" "ca"\n')

    def start(self, argv, **kwargs):
        process = subprocess.Popen(argv, env=kwargs.pop("env", self.env), **kwargs)
        self.processes.append(process)
        return process

    def start_x(self):
        read_end, write_end = os.pipe()
        self.start(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x900x24", "-nolisten", "tcp"],
                   pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            display = pipe.readline().strip()
        if not display:
            fail("Xvfb did not start")
        self.env["DISPLAY"] = ":" + display

    def start_window_manager(self):
        # A desktop's window manager, as every student has: it gives the
        # keyboard back to the window when a menu's popup goes, which a bare
        # X server leaves to the root window.
        self.start(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for("the window manager runs",
                 lambda: subprocess.run(["xdotool", "get_desktop"], env=self.env,
                                        capture_output=True).returncode == 0, 30)

    def start_orca(self):
        self.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.start(["orca", "--debug-file=" + self.orca_log], stdout=subprocess.DEVNULL,
                   stderr=open(os.path.join(self.work, "orca.stderr"), "w"))
        # Orca greets once it speaks.
        wait_for("Orca speaks", lambda: self.lines(), 60)

    def lines(self):
        try:
            with open(self.spoken, encoding="utf-8", errors="replace") as f:
                return [line.rstrip("\n") for line in f]
        except FileNotFoundError:
            return []

    def wait_until_orca_is_quiet(self, still=0.4, seconds=15):
        """Until Orca's debug log has not grown for `still` seconds."""
        last = {"size": -1, "since": time.monotonic()}

        def quiet():
            size = os.path.getsize(self.orca_log) if os.path.exists(self.orca_log) else 0
            now = time.monotonic()
            if size != last["size"]:
                last.update(size=size, since=now)
            return now - last["since"] >= still

        poll(quiet, seconds)

    def key(self, name):
        """One press, as a student makes it: a chord's modifiers held first,
        until Orca has answered them, then the key. Qt's accessibility bridge
        holds every key until Orca's answer, but a menu's access key reaches
        Qt's shortcuts at once: Alt answered after the O would arrive as an
        Alt pressed alone, which closes the menu the O has just opened."""
        *modifiers, last = name.split("+")
        xdotool = lambda *args: subprocess.run(["xdotool", *args], env=self.env, check=True)
        if not modifiers:
            xdotool("key", "--clearmodifiers", last)
            return
        xdotool("keydown", "--clearmodifiers", *modifiers)
        self.wait_until_orca_is_quiet(still=0.2)
        xdotool("key", last)
        xdotool("keyup", *reversed(modifiers))

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()


def normalised(text):
    return re.sub(r"\s+", " ", text).strip()


def words(text):
    return len(text.split())


def in_order(text, expected):
    """Where each expected phrase is found after the one before it, or None."""
    at = 0
    for phrase in expected:
        found = text.find(phrase, at)
        if found < 0:
            return None
        at = found + len(phrase)
    return at


def run_steps(session, steps):
    failures = []
    for index, step in enumerate(steps):
        # The first step hears everything since the start.
        start = 0 if index == 0 else len(session.lines())
        for key in step.keys:
            session.key(key)

        def heard():
            said = session.lines()[start:]
            return said if in_order(normalised(" ".join(said)), step.heard) is not None else None

        # A step that expects nothing is heard at once, with no words.
        said = heard() if poll(lambda: heard() is not None, 15) else None
        # Then, as a student listens to the end before the next key, until
        # Orca has done: its log still for a moment (say-all at load echoes
        # its caret after its last words).
        session.wait_until_orca_is_quiet()
        got = session.lines()[start:]
        print(f"-- {step.name}: keys {' '.join(step.keys) or '(none)'}")
        for line in got:
            print(f"   heard: {line}")
        problems = []
        if said is None:
            problems.append(f"expected, in order: {step.heard}")
        text = normalised(" ".join(got))
        for phrase in step.unheard:
            if phrase in text:
                problems.append(f"heard what it must not: {phrase!r}")
        for phrase in step.once:
            if text.count(phrase) != 1:
                problems.append(f"{phrase!r} heard {text.count(phrase)} times, not once")
        if step.most_words is not None:
            for line in got:
                if words(line) > step.most_words:
                    problems.append(f"{words(line)} words, more than {step.most_words}: {line!r}")
        for problem in problems:
            print(f"   FAILED: {problem}")
        failures += [f"{step.name}: {p}" for p in problems]
    return failures


def run_window(session, build):
    program = os.path.join(build, "app", "vevuvi")
    env = dict(session.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    session.start([program], env=env, cwd=os.path.dirname(program),
                  stdout=open(os.path.join(session.work, "vevuvi.log"), "w"), stderr=subprocess.STDOUT)
    return run_steps(session, WINDOW_STEPS)


def find_chromium():
    for name in (os.environ.get("VEVUVI_CHROMIUM"), "chromium", "chromium-browser"):
        if name and shutil.which(name):
            return shutil.which(name)
    return None


def run_page(session, page):
    chromium = find_chromium()
    if not chromium:
        skip("needs chromium")
    profile = os.path.join(session.work, "chromium")
    os.makedirs(os.path.join(profile, "Default"))
    # No "Translate this page?" bar, which would be spoken first.
    with open(os.path.join(profile, "Default", "Preferences"), "w") as f:
        f.write('{"translate":{"enabled":false}}')
    argv = [chromium, "--force-renderer-accessibility", "--disable-features=Translate",
            "--user-data-dir=" + profile, "--no-first-run", "--no-default-browser-check",
            "--disable-gpu", "--window-position=0,0", "--window-size=1200,850", "--lang=ca"]
    if os.getuid() == 0:
        argv.insert(1, "--no-sandbox")
    env = dict(session.env, ACCESSIBILITY_ENABLED="1")
    log = open(os.path.join(session.work, "chromium.log"), "w")
    # The browser first, empty; the page once Orca follows the browser, as a
    # student opens it: a dialog shown before Orca knows the browser is
    # read as its button alone.
    session.start(argv + ["about:blank"], env=env, stdout=log, stderr=subprocess.STDOUT)
    wait_for("Orca follows the browser", lambda: any("Chromium" in line for line in session.lines()), 60)
    subprocess.run(argv + ["file://" + os.path.abspath(page)], env=env, stdout=log, stderr=subprocess.STDOUT,
                   check=True, timeout=60)
    # The browser can start with its own toolbar holding the keys: a click
    # on the page, beside the dialog (which keeps its button's focus), gives
    # the page the keyboard, as a student's first click would.
    shown = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--class", "chromium"],
                           env=session.env, capture_output=True, text=True, timeout=60)
    if not shown.stdout.split():
        fail("chromium shows no window")
    wait_for("the page is in the accessibility tree",
             lambda: any("Vevuvi" in line for line in session.lines()), 60)
    subprocess.run(["xdotool", "mousemove", "40", "800", "click", "1"], env=session.env, check=True)
    return run_steps(session, PAGE_STEPS)


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("window", "page"):
        sys.exit(__doc__)
    mode, target = sys.argv[1], os.path.abspath(sys.argv[2])
    for tool in ("orca", "Xvfb", "xdotool", "openbox", "dbus-run-session", "localedef"):
        if not shutil.which(tool):
            skip(f"needs {tool} (orca, speech-dispatcher, xvfb, xdotool, openbox, dbus-daemon)")
    if not os.path.exists("/usr/libexec/at-spi-bus-launcher"):
        skip("needs at-spi2-core")
    if not os.path.exists("/usr/lib/speech-dispatcher-modules/sd_generic"):
        skip("needs speech-dispatcher")
    if not os.environ.get("VEVUVI_OWN_SESSION_BUS"):
        env = dict(os.environ, VEVUVI_OWN_SESSION_BUS="1")
        os.execvpe("dbus-run-session", ["dbus-run-session", "--", sys.executable, *sys.argv], env)
    if orca_runs_for_this_user():
        skip("another Orca runs for this user, and Orca allows only one")
    work = tempfile.mkdtemp(prefix="vevuvi-orca-")
    session = Session(work)
    failures = []
    try:
        session.start_x()
        session.start_window_manager()
        session.start_orca()
        failures = run_window(session, target) if mode == "window" else run_page(session, target)
    finally:
        session.stop()
        if failures or os.environ.get("VEVUVI_KEEP_ORCA_WORK"):
            print("work kept in", work)
        else:
            shutil.rmtree(work, ignore_errors=True)
    if failures:
        print(f"{len(failures)} failed:")
        for failure in failures:
            print("  " + failure)
        sys.exit(1)
    print("all heard")


if __name__ == "__main__":
    main()
