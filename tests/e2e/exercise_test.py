"""The exercise in the built program, in a real X server: "Amaga la imatge"
from the keyboard hides the image and the rays (no pixel of their colours on
the screen), a click places the prediction, Tab and the arrows move it,
showing the image again tells the screen reader how far the prediction is
from the image's tip, for a table of scenes and predictions, and a lens the
teacher fixed ignores the pointer and the keys. With the exercise switched
on and off again, the start-up picture is the same pixel for pixel.

Usage: exercise_test.py PROGRAM (run by accessibility_test.sh, which gives
it an X server and an accessibility bus)."""

import shutil
import subprocess
import sys
import time

import pyatspi

# The screen reader side's checks and waits, shared with the accessibility
# test: check() counts into that module's `failures`.
import accessibility_test as reader
from accessibility_test import DEADLINE, check, descendants, pump, wait_for

CLIENT_HEIGHT = 316
RED, GREEN, BLUE, YELLOW, PURPLE = "800000", "008000", "000080", "808000", "800080"


def xdotool(*args):
    return subprocess.run(["xdotool", *map(str, args)], check=True, capture_output=True, text=True,
                          timeout=DEADLINE).stdout


class Window:
    """One run of the program on a scene text, its About dialog closed."""

    def __init__(self, program, desktop, scene_text):
        arguments = [program] + ([scene_text] if scene_text else [])
        self.process = subprocess.Popen(arguments, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        dialog = xdotool("search", "--sync", "--onlyvisible", "--name", "Parlant de").split()[0]
        xdotool("windowfocus", "--sync", dialog)
        xdotool("key", "Return")
        self.main = xdotool("search", "--sync", "--onlyvisible", "--name", "Vevuvi dorivazada").split()[0]
        xdotool("windowfocus", "--sync", self.main)
        shell = dict(line.split("=") for line in xdotool("getwindowgeometry", "--shell", self.main).split())
        self.x = int(shell["X"])
        self.y = int(shell["Y"]) + int(shell["HEIGHT"]) - CLIENT_HEIGHT
        app = wait_for(lambda: self.find_app(desktop))
        self.scene = wait_for(lambda: next((n for n in descendants(app) if n.getRole() == pyatspi.ROLE_CANVAS
                                            and n.name == "Escena"), None))
        self.rest()

    def find_app(self, desktop):
        # Programs of the earlier cases may still be leaving the bus.
        for i in range(desktop.childCount):
            try:
                a = desktop.getChildAtIndex(i)
                if a is not None and a.name == "vevuvi" and a.get_process_id() == self.process.pid:
                    return a
            except Exception:
                continue
        return None

    def close(self):
        self.process.terminate()
        self.process.wait(DEADLINE)

    def point(self, x, y):
        xdotool("mousemove", self.x + x, self.y + y)

    def rest(self):
        """The pointer off every band, where it shows no hint."""
        self.point(5, 300)

    def click(self, x, y):
        self.point(x, y)
        xdotool("click", "1")
        self.rest()

    def drag(self, x1, y1, x2, y2):
        self.point(x1, y1)
        xdotool("mousedown", "1")
        self.point(x2, y2)
        xdotool("mouseup", "1")
        self.rest()

    def key(self, *keys):
        for k in keys:
            xdotool("key", k)

    def toggle_image(self):
        self.key("alt+o")
        wait_for(lambda: len(xdotool("search", "--onlyvisible", "--pid", self.process.pid).split()) > 1)
        self.key("i")

    def pixels(self, x=0, y=0, w=563, h=CLIENT_HEIGHT):
        return subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (w, h, self.x + x, self.y + y),
                               "-depth", "8", "txt:-"], check=True, capture_output=True, text=True,
                              timeout=DEADLINE).stdout.upper()

    def shows(self, colour, *box):
        return ("#" + colour) in self.pixels(*box)

    def description(self):
        pump()
        return self.scene.description or ""


def picture_and_keys(program, desktop):
    w = Window(program, desktop, "")
    try:
        start = w.pixels()
        check("the start-up picture has no prediction colour", ("#" + PURPLE) not in start)
        w.toggle_image()
        check("hidden: no pixel of the image's colour", wait_for(lambda: not w.shows(RED)))
        check("hidden: no ray", not w.shows(GREEN))
        check("hidden: the object is still drawn", w.shows(BLUE))
        check("the screen reader hears that the image is hidden",
              wait_for(lambda: "La imatge és amagada" in w.description()), w.description())
        w.toggle_image()
        check("shown again with no prediction: the start-up picture, pixel for pixel",
              wait_for(lambda: w.pixels() == start))

        w.toggle_image()
        wait_for(lambda: not w.shows(RED))
        w.click(450, 250)
        check("a click places the mark", wait_for(lambda: w.shows(PURPLE, 444, 244, 14, 13)))
        w.key(*["Tab"] * 6)  # object, height, lens, focus, axis, the mark
        w.key("shift+Right", "shift+Right")
        check("the arrows move the mark", wait_for(lambda: w.shows(PURPLE, 464, 244, 14, 13)
                                                   and not w.shows(PURPLE, 444, 244, 8, 13)))
        w.toggle_image()
        # The mark at (470, 250), the tip at (500, 225): 39 pixels.
        told = "La predicció és a 39 píxels de la punta de la imatge"
        check("showing the image tells the distance", wait_for(lambda: told in w.description()), w.description())
        check("shown: the image is back", w.shows(RED, 495, 175, 11, 51))
        check("shown: the mark is kept", w.shows(PURPLE, 464, 244, 14, 13))
    finally:
        w.close()


# Scenes and predictions, with what the screen reader hears once the image
# is shown; the tips are the thin-lens equation's, worked out by hand.
DISTANCES = [
    ("start-up scene, 12 pixels left of the tip (500, 225)", "sense-imatge", (488, 225),
     "La predicció és a 12 píxels de la punta de la imatge"),
    ("magnified image, tip (525, 238)", "sense-imatge&objecte-x=120", (520, 226),
     "La predicció és a 13 píxels de la punta de la imatge"),
    ("diverging lens, tip (233.3, 158)", "sense-imatge&lent=divergent", (233, 168),
     "La predicció és a 10 píxels de la punta de la imatge"),
    ("object at the focus: no image", "sense-imatge&objecte-x=200", (500, 250),
     "No hi ha imatge: l'objecte és al focus i els raigs surten paral·lels"),
]


def distances(program, desktop):
    for name, text, (x, y), told in DISTANCES:
        w = Window(program, desktop, text)
        try:
            check(name + ": opened hidden", not w.shows(RED))
            w.click(x, y)
            wait_for(lambda: w.shows(PURPLE, x - 6, y - 6, 14, 13))
            w.toggle_image()
            check(name, wait_for(lambda: told in w.description()), w.description())
        finally:
            w.close()


def fixed_lens(program, desktop):
    w = Window(program, desktop, "fixa=lent")
    try:
        # Over the focus the hint shows; moved on to the fixed lens, the
        # pointer is off every band: the hint goes and none comes.
        w.point(401, 60)
        check("the focus, not fixed, shows its hint", wait_for(lambda: w.shows(RED, 411, 70, 150, 14)))
        w.point(301, 60)
        check("a fixed lens shows no hint", wait_for(lambda: not w.shows(RED, 311, 70, 150, 14)))
        w.drag(300, 60, 350, 60)
        check("a fixed lens ignores a drag", w.shows(YELLOW, 299, 100, 3, 3) and not w.shows(YELLOW, 349, 100, 3, 3))
        w.key("Tab", "Tab", "Tab", "Right")  # object, height, then the focus: the lens is skipped
        check("Tab skips the fixed lens: the arrow lengthens the focal length",
              wait_for(lambda: "distància focal 101 píxels" in w.description()), w.description())
        check("... and the lens stays", w.shows(YELLOW, 299, 100, 3, 3))
    finally:
        w.close()


def main(program):
    if shutil.which("import") is None:
        print("skipped: needs import (imagemagick)")
        return 77
    desktop = pyatspi.Registry.getDesktop(0)
    picture_and_keys(program, desktop)
    distances(program, desktop)
    fixed_lens(program, desktop)
    print("%d failed" % reader.failures)
    return 1 if reader.failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
