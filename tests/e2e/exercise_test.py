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
RED, GREEN, BLUE, YELLOW, PURPLE, BLACK = "800000", "008000", "000080", "808000", "800080", "000000"


def xdotool(*args):
    return subprocess.run(["xdotool", *map(str, args)], check=True, capture_output=True, text=True,
                          timeout=DEADLINE).stdout


class Window:
    """One run of the program on a scene text, its About dialog closed;
    read by the screen reader's side when `desktop` is given."""

    def __init__(self, program, desktop, scene_text):
        arguments = [program] + ([scene_text] if scene_text else [])
        self.process = subprocess.Popen(arguments, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        dialog = self.window("Parlant de")
        xdotool("windowfocus", "--sync", dialog)
        xdotool("key", "Return")
        # The main window may take its final X window as it shows: focused
        # by whichever holds the name once focusing succeeds.
        def focus_main():
            xdotool("windowfocus", "--sync", self.window("Vevuvi dorivazada"))
            return True
        if not wait_for(focus_main):
            raise RuntimeError("the main window takes no focus")
        self.scene = None
        if desktop is not None:
            app = wait_for(lambda: self.find_app(desktop))
            self.scene = wait_for(lambda: next((n for n in descendants(app) if n.getRole() == pyatspi.ROLE_CANVAS
                                                and n.name == "Escena"), None))
        # The pointer's moves count once the scene is on the screen.
        if not wait_for(lambda: self.shows(BLUE)):
            raise RuntimeError("the scene is not drawn")
        self.rest()

    def window(self, name):
        """This run's window of that name, once it is on the screen."""
        def search():
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid), "--name", name],
                                   capture_output=True, text=True, timeout=DEADLINE).stdout.split()
            return found[-1] if found else None
        # A program under the sanitizers can take long to show its first window.
        window = wait_for(search, deadline=3 * DEADLINE)
        if window is None:
            raise RuntimeError("no window " + name)
        return window

    def origin(self):
        """The client area's top-left corner on the screen, read afresh:
        with no window manager, the window may still move and take its
        size after it first shows."""
        def read():
            shell = dict(line.split("=") for line in xdotool("getwindowgeometry", "--shell",
                                                              self.window("Vevuvi dorivazada")).split())
            return int(shell["X"]), int(shell["Y"]) + int(shell["HEIGHT"]) - CLIENT_HEIGHT
        found = wait_for(read)  # a window that goes as it is read is looked up again
        if found is None:
            raise RuntimeError("the main window has no geometry")
        return found

    def find_app(self, desktop):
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
        left, top = self.origin()
        xdotool("mousemove", left + x, top + y)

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

    def choose(self, menu_key, item_key):
        """An item of a menu, by its access keys, once the menu shows."""
        self.key(menu_key)
        wait_for(lambda: len(xdotool("search", "--onlyvisible", "--pid", self.process.pid).split()) > 1)
        self.key(item_key)

    def toggle_image(self):
        self.choose("alt+o", "i")

    def pixels(self, x=0, y=0, w=563, h=CLIENT_HEIGHT):
        left, top = self.origin()
        return subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (w, h, left + x, top + y),
                               "-depth", "8", "txt:-"], check=True, capture_output=True, text=True,
                              timeout=DEADLINE).stdout.upper()

    def shows(self, colour, *box):
        return ("#" + colour) in self.pixels(*box)

    def description(self):
        pump()
        return self.scene.description or ""

    def children(self):
        pump()
        try:
            return [self.scene.getChildAtIndex(i) for i in range(self.scene.childCount)]
        except Exception:
            return []

    def told(self):
        """The newest notification the scene gave, its last child."""
        kids = self.children()
        try:
            return kids[-1].name or "" if kids and kids[-1].getRoleName() == "notification" else ""
        except Exception:
            return ""

    def focused(self):
        """The name of the scene's child that has the screen reader's focus."""
        for kid in self.children():
            try:
                if kid.getState().contains(pyatspi.STATE_FOCUSED):
                    return kid.name
            except Exception:
                pass
        return ""


def picture_and_keys(w):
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
    check("the mark is the screen reader's focus, with its place",
          wait_for(lambda: w.focused() == "Predicció, a x 450, y 250"), w.focused())
    w.key("shift+Right", "shift+Right")
    check("the arrows move the mark", wait_for(lambda: w.shows(PURPLE, 464, 244, 14, 13)
                                               and not w.shows(PURPLE, 444, 244, 8, 13)))
    check("the screen reader is told where the mark went",
          wait_for(lambda: w.told() == "Predicció a x 470, y 250"), w.told())
    w.toggle_image()
    # The mark at (470, 250), the tip at (500, 225): 39 pixels.
    told = "La predicció és a 39 píxels de la punta de la imatge"
    check("showing the image tells the distance", wait_for(lambda: told in w.description()), w.description())
    check("... and the screen reader is told the image and the distance at once",
          wait_for(lambda: w.told().startswith("Imatge real") and told in w.told()), w.told())
    check("shown: the image is back", w.shows(RED, 495, 175, 11, 51))
    check("shown: the mark is kept", w.shows(PURPLE, 464, 244, 14, 13))


# Scenes and predictions, with what the screen reader hears once the image
# is shown; the tips are the thin-lens equation's, worked out by hand. Each
# scene is made from the one before as a user makes it, with the image
# hidden: the object dragged to its x, the lens type chosen from its menu.
DISTANCES = [
    ("start-up scene, 12 pixels left of the tip (500, 225)", None, None, (488, 225),
     "La predicció és a 12 píxels de la punta de la imatge"),
    ("magnified image, tip (525, 238)", 120, None, (520, 226),
     "La predicció és a 13 píxels de la punta de la imatge"),
    ("diverging lens, tip (233.3, 158)", 100, "d", (233, 168),
     "La predicció és a 10 píxels de la punta de la imatge"),
    ("object at the focus: no image", 200, "c", (500, 250),
     "No hi ha imatge: l'objecte és al focus i els raigs surten paral·lels"),
]


def distances(w):
    object_x = 100
    for name, to_x, lens_key, (x, y), told in DISTANCES:
        w.toggle_image()
        check(name + ": hidden", wait_for(lambda: "La imatge és amagada" in w.description()), w.description())
        if lens_key:
            w.choose("alt+t", lens_key)
        if to_x is not None:
            w.drag(object_x, 300, to_x, 300)
            object_x = to_x
        w.click(x, y)  # off every band: the mark goes there
        check(name + ": the mark placed, no image drawn",
              wait_for(lambda: w.shows(PURPLE, x - 6, y - 6, 14, 13) and not w.shows(RED)))
        w.toggle_image()
        check(name, wait_for(lambda: told in w.description()), w.description())


def fixed_lens(program):
    w = Window(program, None, "fixa=lent")
    try:
        # Over the focus the hint shows; moved on to the fixed lens, the
        # pointer is off every band: the hint goes and none comes.
        w.point(401, 60)
        check("the focus, not fixed, shows its hint", wait_for(lambda: w.shows(RED, 411, 70, 150, 14)))
        w.point(301, 60)
        check("a fixed lens shows no hint", wait_for(lambda: not w.shows(RED, 311, 70, 150, 14)))
        w.drag(300, 60, 350, 60)
        check("a fixed lens ignores a drag", w.shows(YELLOW, 299, 100, 3, 3) and not w.shows(YELLOW, 349, 100, 3, 3))
        check("the focal mark at x 400", w.shows(BLACK, 400, 171, 1, 3))
        w.key("Tab", "Tab", "Tab", "Right")  # object, height, then the focus: the lens is skipped
        check("Tab skips the fixed lens: the arrow lengthens the focal length",
              wait_for(lambda: w.shows(BLACK, 401, 171, 1, 3) and not w.shows(BLACK, 400, 171, 1, 3)))
        check("... and the lens stays", w.shows(YELLOW, 299, 100, 3, 3))
    finally:
        w.close()


def main(program):
    if shutil.which("import") is None:
        print("skipped: needs import (imagemagick)")
        return 77
    # One program on the accessibility bus: a second one is not always
    # seen by a client that saw the first leave.
    w = Window(program, pyatspi.Registry.getDesktop(0), "")
    try:
        picture_and_keys(w)
        distances(w)
    finally:
        w.close()
    fixed_lens(program)
    print("%d failed" % reader.failures)
    return 1 if reader.failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
