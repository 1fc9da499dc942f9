"""The program as a screen reader sees it, through AT-SPI from this process.

Starts the program given on the command line (in an X server and on a
session bus that the calling script provides), reads its accessible tree,
presses keys with xdotool and checks the events that arrive: a notification
that shows with the moved thing's value in words, the slider's new value,
and a description change on the scene, whose description, read when the
event arrives, is already the new summary. The
expected distances come from the thin-lens equation, worked out here.
Every wait polls its condition until a deadline."""

import re
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

DEADLINE = 20  # seconds for any one condition
failures = 0


def check(what, ok, detail=""):
    global failures
    if ok:
        print("ok:", what)
    else:
        failures += 1
        print("FAIL:", what, detail)
    return ok


def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(condition, deadline=DEADLINE):
    end = time.monotonic() + deadline
    while True:
        pump()
        try:
            result = condition()
        except Exception:  # the tree is being built or torn down
            result = None
        if result:
            return result
        if time.monotonic() > end:
            return None
        time.sleep(0.05)


def descendants(node, depth=0):
    if node is None or depth > 12:
        return
    yield node
    for i in range(node.childCount):
        yield from descendants(node.getChildAtIndex(i), depth + 1)


def find(root, role, name=None):
    for node in descendants(root):
        if node.getRole() == role and (name is None or node.name == name):
            return node
    return None


def catalan(distance):
    """A distance as the program says it: one decimal, a decimal comma."""
    text = "%.1f" % distance
    return (text[:-2] if text.endswith(".0") else text).replace(".", ",")


def image_sentence(lens, u, f):
    """What the summary says of the image, from 1/u + 1/v = 1/f (converging)
    or = -1/f (diverging), and A = -v/u."""
    v = 1 / ((1 / f if lens == "convergent" else -1 / f) - 1 / u)
    a = -v / u
    kind = "real" if v > 0 else "virtual"
    way = "invertida" if a < 0 else "dreta"
    hundredths = round(abs(a) * 100)
    size = "més gran" if hundredths > 100 else "més petita" if hundredths < 100 else "de la mateixa mida"
    side = "a la dreta" if v > 0 else "a l'esquerra"
    return "Imatge %s, %s i %s, a %s píxels %s de la lent." % (kind, way, size, catalan(abs(v)), side)


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


class Events:
    """Every event of interest, with what the object said when it arrived."""

    def __init__(self):
        self.log = []
        pyatspi.Registry.registerEventListener(
            self.on_event,
            "object:property-change:accessible-description",
            "object:state-changed:showing",
            "object:state-changed:focused",
            "focus:",
        )

    def on_event(self, event):
        entry = {"type": event.type, "name": None, "value": None, "description": None}
        try:
            source = event.source
            entry["name"] = source.name
            entry["description"] = source.description
            try:
                entry["value"] = source.queryValue().currentValue
            except NotImplementedError:
                pass
        except Exception as error:  # recorded, so that a failure shows it
            entry["error"] = repr(error)
        self.log.append(entry)

    def clear(self):
        pump()
        self.log.clear()

    def first(self, predicate):
        return next((e for e in self.log if predicate(e)), None)


def main(program):
    # The accessibility bus must be up before the program looks for it.
    desktop = pyatspi.Registry.getDesktop(0)
    events = Events()
    with tempfile.TemporaryFile(mode="w+") as log:
        process = subprocess.Popen([program], stdout=log, stderr=log)
        try:
            app = run(desktop, events)
            # Sortir, from its menu, so that a sanitizer build checks for leaks at the exit.
            if app is not None:
                xdotool("key", "alt+o")
                wait_for(lambda: find(app, pyatspi.ROLE_MENU_ITEM, "Sortir").getState().contains(
                    pyatspi.STATE_SHOWING))
                xdotool("key", "s")
                try:
                    check("Sortir ends the program with status 0", process.wait(DEADLINE) == 0,
                          "status %s" % process.returncode)
                except subprocess.TimeoutExpired:
                    check("Sortir ends the program", False)
        finally:
            if process.poll() is None:
                process.terminate()
                process.wait(DEADLINE)
        log.seek(0)
        output = log.read()
        report = re.search(r"ERROR: (Address|Leak)Sanitizer|runtime error:", output)
        check("no sanitizer report in the program's output", not report,
              output[report.start():][:12000] if report else "")


def run(desktop, events):
    app = wait_for(lambda: next((a for a in desktop if a is not None and a.name == "vevuvi"), None))
    if not check("the program is on the accessibility bus", app is not None):
        return None

    # The About dialog comes first; its picture says what its tooltip says.
    tooltip = "Una lent convergent forma la imatge real i invertida d'un objecte"
    picture = wait_for(lambda: next((n for n in descendants(app) if n.description == tooltip), None))
    check("the About picture's description is its tooltip", picture is not None)
    dialog = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "Parlant de"],
                            capture_output=True, text=True, timeout=DEADLINE).stdout.split()
    xdotool("windowfocus", "--sync", dialog[0])
    xdotool("key", "Return")

    scene = wait_for(lambda: find(app, pyatspi.ROLE_CANVAS, "Escena"))
    if not check("the scene is a canvas named Escena", scene is not None):
        return app
    start = ("Lent convergent, distància focal 100 píxels. Objecte a 200 píxels de la lent, de 50 píxels "
             "d'alçada. Imatge real, invertida i de la mateixa mida, a 200 píxels a la dreta de la lent. "
             "No es veu la trama. Es veuen els feixos de llum.")
    check("the scene's description is the start-up summary", scene.description == start, repr(scene.description))

    # Each named with its value in words, as a screen reader speaks it.
    expected = [("Objecte, a 200 píxels de la lent", 100, 0, 299),
                ("Alçada de l'objecte, de 50 píxels d'alçada", 50, -141, 175),
                ("Lent, a 200 píxels de l'objecte", 300, 101, 563), ("Focus, distància focal 100 píxels", 100, 0, 263),
                ("Eix òptic, a 175 píxels de la vora de dalt", 175, 0, 316)]
    sliders = [scene.getChildAtIndex(i) for i in range(scene.childCount)]
    check("the scene has five children", len(sliders) == 5, str(len(sliders)))
    for node, (name, value, low, high) in zip(sliders, expected):
        value_iface = node.queryValue()
        got = (node.getRoleName(), node.name, value_iface.currentValue, value_iface.minimumValue,
               value_iface.maximumValue)
        check("slider %s: role, name, value, minimum, maximum" % name,
              got == ("slider", name, value, low, high), repr(got))

    # The window has the keyboard: the object is the accessible focus.
    main_window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "Vevuvi dorivazada"],
                                 capture_output=True, text=True, timeout=DEADLINE).stdout.split()
    xdotool("windowfocus", "--sync", main_window[0])
    focused = wait_for(lambda: sliders[0].getState().contains(pyatspi.STATE_FOCUSED))
    check("the chosen thing, the object, has the accessible focus", focused)

    def told(words):
        return wait_for(lambda: events.first(lambda e: e["type"] == "object:state-changed:showing"
                                             and (e["name"] or "").startswith(words)))

    def press_and_expect(what, keys, slider, value, words, summary_part):
        events.clear()
        xdotool("key", "--delay", "20", *keys)
        check(what + ": a notification says %r" % words, told(words), repr(events.log[-3:]))
        check(what + ": %s is at %s" % (slider.name, value), slider.queryValue().currentValue == value,
              repr(slider.queryValue().currentValue))
        summary = wait_for(lambda: events.first(
            lambda e: e["type"] == "object:property-change:accessible-description" and e["name"] == "Escena"
            and summary_part in (e["description"] or "")))
        check(what + ": a description change whose text, read at once, is the new summary", summary,
              "%r not in %r" % (summary_part, [e["description"] for e in events.log
                                               if e["type"].endswith("description")][-2:]))
        check(what + ": the scene reads the same afterwards", summary_part in scene.description, scene.description)

    # A real image: the object one pixel nearer, u = 199.
    press_and_expect("real image", ["Right"], sliders[0], 101, "Objecte, a 199 píxels de la lent",
                     "Objecte a 199 píxels de la lent, de 50 píxels d'alçada. " + image_sentence("convergent", 199, 100))
    # A virtual image: fifteen steps of ten, u = 49.
    press_and_expect("virtual image", ["shift+Right"] * 15, sliders[0], 251, "Objecte, a 49 píxels de la lent",
                     "Objecte a 49 píxels de la lent, de 50 píxels d'alçada. " + image_sentence("convergent", 49, 100))

    # Tab goes on to the object's height, then the lens: each is the focus in turn.
    events.clear()
    xdotool("key", "Tab")
    check("Tab makes the object's height the focus",
          wait_for(lambda: sliders[1].getState().contains(pyatspi.STATE_FOCUSED)))
    xdotool("key", "Tab")
    check("a second Tab makes the lens the focus",
          wait_for(lambda: sliders[2].getState().contains(pyatspi.STATE_FOCUSED)))
    check("a focus event names the lens",
          wait_for(lambda: events.first(lambda e: e["type"].startswith(("focus", "object:state-changed:focused"))
                                        and e["name"] == "Lent, a 49 píxels de l'objecte")), repr(events.log[-3:]))
    check("the object's slider is no longer focused", not sliders[0].getState().contains(pyatspi.STATE_FOCUSED))

    # The diverging lens from its menu, by its access keys; the summary follows.
    events.clear()
    xdotool("key", "alt+t")
    time_menu = wait_for(lambda: find(app, pyatspi.ROLE_MENU_ITEM, "Divergent") is not None
                         and find(app, pyatspi.ROLE_MENU_ITEM, "Divergent").getState().contains(
                             pyatspi.STATE_SHOWING))
    check("Alt+T opens the lens menu", time_menu)
    xdotool("key", "d")
    diverging = "Lent divergent, distància focal 100 píxels. Objecte a 49 píxels de la lent"
    check("the diverging lens: a description change with the new summary",
          wait_for(lambda: events.first(lambda e: e["type"].endswith("accessible-description")
                                        and diverging in (e["description"] or ""))))
    check("the lens keeps the accessible focus after the menu",
          wait_for(lambda: sliders[2].getState().contains(pyatspi.STATE_FOCUSED)))
    press_and_expect("diverging lens", ["Left"], sliders[2], 299, "Lent, a 48 píxels de l'objecte",
                     "Objecte a 48 píxels de la lent, de 50 píxels d'alçada. " + image_sentence("divergent", 48, 100))

    # A drag with the mouse raises the same events. The slider's extents are
    # the lens on the screen; the lens follows the pointer's x in the scene.
    origin = scene.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    lens = sliders[2].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    check("the lens slider lies on the lens", lens.x + lens.width // 2 - origin.x in (298, 299, 300),
          "%r in a scene at %r" % ((lens.x, lens.width), (origin.x, origin.y)))
    x, y = lens.x + lens.width // 2, lens.y + lens.height // 2 + 60
    events.clear()
    xdotool("mousemove", str(x), str(y), "mousedown", "1", "mousemove", str(x + 10), str(y),
            "mousemove", str(x + 20), str(y), "mouseup", "1")
    dragged = x + 20 - origin.x
    check("a drag: a notification with the lens's place", told("Lent, a %d píxels de l'objecte" % (dragged - 251)),
          repr(events.log[-3:]))
    check("a drag: the lens at %d" % dragged, sliders[2].queryValue().currentValue == dragged)
    after_drag = image_sentence("divergent", dragged - 251, 100)
    check("a drag: a description change with the new summary",
          wait_for(lambda: events.first(lambda e: e["type"].endswith("accessible-description")
                                        and after_drag in (e["description"] or ""))), after_drag)

    # A screen reader may set a slider's value outright: the focal length.
    events.clear()
    sliders[3].queryValue().currentValue = 120
    check("a value set on the focus slider moves the focus", told("Focus, distància focal 120 píxels"),
          repr(events.log[-3:]))
    sliders[3].queryValue().currentValue = -5
    pump()
    check("a value the drag refuses is refused", sliders[3].queryValue().currentValue == 120)
    return app


if __name__ == "__main__":
    main(sys.argv[1])
    print("%d failed" % failures)
    sys.exit(1 if failures else 0)
