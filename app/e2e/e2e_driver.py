"""What the end-to-end scripts share: starting the program on a virtual
display with the accessibility bus on, finding its controls in the
accessibility tree and typing or clicking through xdotool."""
import os
import subprocess
import time

import pyatspi

MAIN_TITLE = "澄曜天文占星v3.5"


def wait_for(what, find, seconds=60.0):
    """A busy machine gets a minute."""
    end = time.time() + seconds
    while time.time() < end:
        found = find()
        if found is not None:
            return found
        time.sleep(0.2)
    raise SystemExit(f"not found within {seconds:.0f} s: {what}")


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    for i in range(node.childCount):
        try:
            yield from walk(node.getChildAtIndex(i), depth + 1)
        except Exception:  # a child that went away meanwhile
            continue


def find(root, name, role=None):
    for node in walk(root):
        try:
            if node.name == name and (role is None or node.getRole() == role):
                return node
        except Exception:
            continue
    return None


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            continue
    return None


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def start(binary, home):
    """The program on the display, its accessible application and main
    window, with the keyboard focus in it."""
    env = dict(os.environ, CHENGYAO_HOME=home, QT_QPA_PLATFORM="xcb",
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    program = subprocess.Popen([binary], env=env)
    try:
        app = wait_for("the program on the accessibility bus", lambda: application(program.pid))
        main_window = wait_for("the main window", lambda: find(app, MAIN_TITLE, pyatspi.ROLE_FRAME))
        window_id = subprocess.run(["xdotool", "search", "--sync", "--pid", str(program.pid), "--name",
                                    "澄曜天文占星"], check=True, capture_output=True, text=True).stdout.split()[0]
        xdotool("windowfocus", "--sync", window_id)
        time.sleep(0.5)
    except BaseException:
        stop(program)
        raise
    return program, app, main_window


def stop(program):
    program.terminate()
    try:
        program.wait(timeout=10)
    except subprocess.TimeoutExpired:
        program.kill()


def press(node):
    """The first action of a button, tab or item: what a click does."""
    node.queryAction().doAction(0)
