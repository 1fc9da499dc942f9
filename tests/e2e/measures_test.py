"""The measures strip of the real window, read as a screen reader reads it.

Starts the program given on the command line (in the X server and on the
session bus that accessibility_test.sh provides), turns the measures on
from the Opcions menu with its access keys, and moves the scene with
xdotool's mouse and keys: after each step the strip's accessible name, its
text, is the line of measures the thin-lens equation gives, worked out by
hand below, in the help text's convention and in the Cartesian one. The
window grows by the strip and shrinks back; the client area shows, pixel
for pixel, what the figure command draws for the same scene, with the
measures off at start-up and with them on where a label meets the edge."""

import os
import subprocess
import sys
import tempfile

import pyatspi

import accessibility_test as a11y
from accessibility_test import DEADLINE, check, descendants, find, wait_for, xdotool

CLIENT = (563, 316)


def run_out(*args):
    return subprocess.run(args, capture_output=True, text=True, timeout=DEADLINE, check=True).stdout


def window_size(name):
    window = run_out("xdotool", "search", "--sync", "--onlyvisible", "--name", name).split()[0]
    fields = dict(line.split("=", 1) for line in run_out("xdotool", "getwindowgeometry", "--shell", window).split())
    return int(fields["WIDTH"]), int(fields["HEIGHT"])


def grab(origin, path):
    subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (*CLIENT, origin.x, origin.y), "+repage",
                    path], check=True, timeout=DEADLINE)


def differing_pixels(a, b):
    """How many pixels of two pictures differ (ImageMagick's AE metric)."""
    result = subprocess.run(["compare", "-metric", "AE", a, b, "null:"], capture_output=True, text=True,
                            timeout=DEADLINE)
    try:
        return int(float(result.stderr.split()[0]))
    except (IndexError, ValueError):
        return -1


class Window:
    def __init__(self, figure, work):
        self.figure, self.work, self.shots = figure, work, 0

    def figure_of(self, arguments):
        """The scene the figure command draws, cut to the client area."""
        self.shots += 1
        path = os.path.join(self.work, "figure-%d.png" % self.shots)
        subprocess.run([self.figure, *arguments, path + ".whole.png"], check=True, timeout=DEADLINE)
        subprocess.run(["convert", path + ".whole.png", "-crop", "%dx%d+0+0" % CLIENT, "+repage", path], check=True)
        return path

    def shows(self, origin, arguments, what):
        """Whether the client area settles on the figure of `arguments`."""
        expected = self.figure_of(arguments)
        shot = os.path.join(self.work, "shot-%d.png" % self.shots)

        def same():
            grab(origin, shot)
            return differing_pixels(shot, expected) == 0
        return check(what, wait_for(same), "%d pixels differ" % differing_pixels(shot, expected))


def start(program, arguments, desktop):
    process = subprocess.Popen([program, *arguments], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    app = wait_for(lambda: next((a for a in desktop if a is not None and a.name == "vevuvi"
                                 and a.get_process_id() == process.pid), None))
    dialog = run_out("xdotool", "search", "--sync", "--onlyvisible", "--name", "Parlant de").split()
    xdotool("windowfocus", "--sync", dialog[0])
    xdotool("key", "Return")
    main_window = run_out("xdotool", "search", "--sync", "--onlyvisible", "--name", "Vevuvi dorivazada").split()
    xdotool("windowfocus", "--sync", main_window[0])
    scene = wait_for(lambda: find(app, pyatspi.ROLE_CANVAS, "Escena"))
    strip = wait_for(lambda: next((n for n in descendants(app) if n.description == "Mesures de l'escena"), None))
    return process, app, scene, strip


def stop(process):
    xdotool("key", "alt+o")
    xdotool("key", "--delay", "200", "s")
    try:
        check("Sortir ends the program", process.wait(DEADLINE) == 0, "status %s" % process.returncode)
    except subprocess.TimeoutExpired:
        check("Sortir ends the program", False)
        process.terminate()
        process.wait(DEADLINE)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def main(program):
    desktop = pyatspi.Registry.getDesktop(0)
    figure = os.path.join(os.path.dirname(os.path.dirname(program)), "figure", "vevuvi-figura")
    with tempfile.TemporaryDirectory() as work:
        window = Window(figure, work)
        process, app, scene, strip = start(program, [], desktop)
        try:
            steps(window, app, scene, strip)
        finally:
            stop(process)
        # A link with the measures on, 2F′ at 562 against the right edge and
        # the image past it: the strip from the start, the labels whole.
        process, app, scene, strip = start(program, ["focal=131&objecte-x=150&mesures"], desktop)
        try:
            check("a scene text with mesures opens with the strip",
                  wait_for(lambda: showing(strip) and strip.name.startswith("u = 150 px   v = 1034,2 px")),
                  repr(strip.name))
            window.shows(scene.queryComponent().getExtents(pyatspi.DESKTOP_COORDS),
                         ["--escena", "focal=131&objecte-x=150&mesures"],
                         "the labels at the right edge as the figure draws them")
        finally:
            stop(process)


def steps(window, app, scene, strip):
    origin = scene.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    size = window_size("Vevuvi dorivazada")
    check("no strip at start-up", strip is not None and not showing(strip))
    check("the start-up scene is the client area", (origin.width, origin.height) == CLIENT and size[0] == CLIENT[0],
          "%r in a window of %r" % ((origin.width, origin.height), size))
    window.shows(origin, [], "the start-up picture is the figure's, pixel for pixel")

    def menu(access, item):
        xdotool("key", access)
        first = {"alt+o": "Trama", "alt+t": "Divergent"}[access]
        check("%s opens its menu" % access, wait_for(lambda: showing(find(app, pyatspi.ROLE_MENU_ITEM, first))))
        xdotool("key", item)

    def expect(what, line):
        check(what, wait_for(lambda: showing(strip) and strip.name == line), "%r, not %r" % (strip.name, line))

    def drag(x0, y0, x1, y1):
        xdotool("mousemove", str(origin.x + x0), str(origin.y + y0), "mousedown", "1",
                "mousemove", str(origin.x + (x0 + x1) // 2), str(origin.y + y1),
                "mousemove", str(origin.x + x1), str(origin.y + y1), "mouseup", "1")

    menu("alt+o", "m")
    expect("Mesures shows the start-up line",
           "u = 200 px   v = 200 px   f = 100 px   A = −1,00   real, invertida, de la mateixa mida")
    extents = strip.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    check("the strip lies below the scene", extents.y == origin.y + CLIENT[1] and extents.x == origin.x,
          "%r under %r" % ((extents.x, extents.y), (origin.x, origin.y)))
    grown = wait_for(lambda: window_size("Vevuvi dorivazada") == (size[0], size[1] + extents.height))
    check("the window grows by the strip", grown, "%r from %r" % (window_size("Vevuvi dorivazada"), size))
    check("the scene keeps its size", scene.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).height == CLIENT[1])

    # u = 150: 1/v = 1/100 − 1/150, v = 300, A = −2.
    drag(100, 160, 150, 160)
    expect("a drag of the object to 150",
           "u = 150 px   v = 300 px   f = 100 px   A = −2,00   real, invertida, més gran que l'objecte")
    # Eight coarse steps to 230: u = 70, v = 70·100/(70 − 100) = −233,3, A = 3,33.
    xdotool("key", "--delay", "30", *["shift+Right"] * 8)
    expect("the keys move it inside the focal length",
           "u = 70 px   v = −233,3 px   f = 100 px   A = 3,33   virtual, dreta, més gran que l'objecte")
    menu("alt+o", "a")
    expect("Conveni cartesià: s = −u, s′ = v, y′ = β·y",
           "s = −70 px   s′ = −233,3 px   f′ = 100 px   β = 3,33   y′ = 166,7 px")
    # The focus mark dragged to 350: f′ = 50, s′ = 70·50/20 = 175, β = −2,5.
    drag(400, 250, 350, 250)
    expect("a drag of the focus, Cartesian",
           "s = −70 px   s′ = 175 px   f′ = 50 px   β = −2,50   y′ = −125 px")
    # Diverging: 1/s′ = −1/50 − 1/70, s′ = −29,2, β = 0,42, f′ negative.
    menu("alt+t", "d")
    expect("the diverging lens, Cartesian", "s = −70 px   s′ = −29,2 px   f′ = −50 px   β = 0,42   y′ = 20,8 px")
    menu("alt+o", "a")
    expect("back to the help's convention",
           "u = 70 px   v = −29,2 px   f = 50 px   A = 0,42   virtual, dreta, més petita que l'objecte")

    menu("alt+o", "m")
    check("Mesures again hides the strip", wait_for(lambda: not showing(strip)))
    check("the window shrinks back", wait_for(lambda: window_size("Vevuvi dorivazada") == size),
          "%r, not %r" % (window_size("Vevuvi dorivazada"), size))
    window.shows(origin, ["--lent", "divergent", "--objecte-x", "230", "--focal", "50"],
                 "without the measures the picture is the figure's again")


if __name__ == "__main__":
    main(sys.argv[1])
    print("%d failed" % a11y.failures)
    sys.exit(1 if a11y.failures else 0)
