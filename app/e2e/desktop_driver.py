"""Drives the real chengyao window from outside through its accessibility
interface (AT-SPI), as a screen reader or an assistive tool would.

Run inside an X server and a D-Bus session, e.g.
    xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- /usr/bin/python3 ...
Needs the Debian packages python3-pyatspi, at-spi2-core, xvfb, dbus and
imagemagick (for the screenshot).
"""

import os
import subprocess
import time

import pyatspi


class DriverError(Exception):
    pass


def wait_for(what, probe, timeout=20.0, step=0.05):
    """Calls probe until it returns something true; raises after timeout."""
    end = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > end:
            raise DriverError("timed out waiting for " + what)
        time.sleep(step)


def start_accessibility_bus():
    """Starts the AT-SPI bus and registry of this D-Bus session, so that the
    program finds them when it starts."""
    pyatspi.Registry.getDesktop(0)


class Program:
    """The desktop program as one process with its main window."""

    TITLE = "澄曜天文占星v3.5"

    def __init__(self, executable, home, extra_env=None, args=()):
        env = dict(os.environ)
        env.update({
            "CHENGYAO_HOME": home,
            "QT_QPA_PLATFORM": "xcb",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "QT_ACCESSIBILITY": "1",
        })
        env.update(extra_env or {})
        self.process = subprocess.Popen([executable, *args], env=env)
        self.app = wait_for("the program on the accessibility bus", self._find_app)
        self.frame = wait_for("the main window", lambda: self._child(self.app, "frame", self.TITLE))

    def _find_app(self):
        if self.process.poll() is not None:
            raise DriverError("the program ended early with status %s" % self.process.returncode)
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == self.TITLE:
                return app
        return None

    @staticmethod
    def _child(node, role, name):
        for i in range(node.childCount):
            c = node.getChildAtIndex(i)
            if c is not None and c.getRoleName() == role and c.name == name:
                return c
        return None

    def find(self, name, role=None):
        """The first control (depth first) with this accessible name."""
        def match(node):
            try:
                return node.name == name and (role is None or node.getRoleName() == role)
            except Exception:
                return False
        found = pyatspi.findDescendant(self.frame, match)
        if found is None:
            raise DriverError("no control named %r" % name)
        return found

    def set_text(self, name, text):
        control = self.find(name, "text")
        editable = control.queryEditableText()
        editable.setTextContents(text)
        wait_for("the text of %s" % name, lambda: control.queryText().getText(0, -1) == text)

    def text(self, name):
        return self.find(name, "text").queryText().getText(0, -1)

    def choose(self, name, index):
        """Chooses item `index` of the drop-down list named `name`."""
        control = self.find(name, "combo box")
        control.queryValue().currentValue = float(index)
        wait_for("item %d of %s" % (index, name),
                 lambda: int(control.queryValue().currentValue) == index)

    def press(self, name, role="push button"):
        control = self.find(name, role)
        action = control.queryAction()
        for i in range(action.nActions):
            if action.getName(i) in ("Press", "press", "click", "Toggle", "toggle"):
                action.doAction(i)
                return
        action.doAction(0)

    def menu(self, *path):
        """Runs a menu item given by its captions, e.g. ("文件(F)", "退出程序")."""
        node = self.frame
        for caption in path[:-1]:
            node = pyatspi.findDescendant(node, lambda n, c=caption: n.name == c and n.getRoleName() == "menu item")
            if node is None:
                raise DriverError("no menu %r" % caption)
        item = pyatspi.findDescendant(node, lambda n: n.name == path[-1] and n.getRoleName() == "menu item")
        if item is None:
            raise DriverError("no menu item %r" % path[-1])
        item.queryAction().doAction(0)

    def extents(self, name):
        """(x, y, width, height) of a control on the screen."""
        box = self.find(name).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return box.x, box.y, box.width, box.height

    def wait_until_closed(self, timeout=20.0):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            raise DriverError("the program did not end")

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def screenshot(path):
    """The whole X screen as a PNG file."""
    subprocess.run(["import", "-window", "root", path], check=True)
