#!/usr/bin/python3
"""End to end: a case saved through the real window is there after a
restart. Makes a chart from the panel, saves it with "存新" into a new
category through the save dialog, quits from the file menu, starts the
program again, views the case from the tree with the keyboard, and checks
with `chengyao-cli cases list --json` that the store holds exactly what the
window showed (name, date, sex, category and slot).

    case_records_e2e.py CHENGYAO_BINARY CHENGYAO_CLI SCREENSHOT.png

Runs inside an X display with a session bus (see case_records_e2e.sh); the
helpers are those of e2e_driver.py."""
import json
import os
import re
import subprocess
import sys
import tempfile
import time

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e_driver import application, find, wait_for, walk, xdotool  # noqa: E402

NAME = "王小明"
CATEGORY = "classmates"
WINDOW = b"[winpos]\r\nleft=0\r\ntop=0\r\nwidth=1000\r\nheight=700\r\ntreewid=220\r\n"


class Program:
    def __init__(self, binary, home):
        env = dict(os.environ, CHENGYAO_HOME=home, QT_QPA_PLATFORM="xcb",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
        self.process = subprocess.Popen([binary], env=env)
        self.app = wait_for("the program on the accessibility bus", lambda: application(self.process.pid))
        self.frame = wait_for("the main window", lambda: find(self.app, "澄曜天文占星v3.5", pyatspi.ROLE_FRAME))
        window_id = subprocess.run(["xdotool", "search", "--sync", "--pid", str(self.process.pid), "--name",
                                    "澄曜天文占星"], check=True, capture_output=True, text=True).stdout.split()[0]
        xdotool("windowfocus", "--sync", window_id)
        time.sleep(0.5)

    def text(self, name):
        node = wait_for(f"the field {name}", lambda: find(self.frame, name, pyatspi.ROLE_TEXT))
        return node.queryText().getText(0, -1)

    def set_text(self, name, value):
        node = wait_for(f"the field {name}", lambda: find(self.frame, name, pyatspi.ROLE_TEXT))
        node.queryEditableText().setTextContents(value)

    def press(self, name):
        button = wait_for(f"the button {name}", lambda: find(self.frame, name, pyatspi.ROLE_PUSH_BUTTON))
        button.queryAction().doAction(0)

    def focus(self, node):
        node.queryComponent().grabFocus()
        time.sleep(0.3)

    def quit(self):
        item = wait_for("the menu item 退出程序", lambda: find(self.app, "退出程序", pyatspi.ROLE_MENU_ITEM))
        item.queryAction().doAction(0)
        self.process.wait(timeout=20)

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()


def tree_items(program):
    tree = wait_for("the case tree", lambda: find(program.frame, "命例", pyatspi.ROLE_TREE)
                    or find(program.frame, "命例", pyatspi.ROLE_TREE_TABLE))
    names = []
    for node in walk(tree):
        try:
            if node.getRole() in (pyatspi.ROLE_TREE_ITEM, pyatspi.ROLE_TABLE_CELL):
                names.append(node.name)
        except Exception:
            continue
    return tree, names


def main():
    binary, cli, screenshot = sys.argv[1], sys.argv[2], sys.argv[3]
    with tempfile.TemporaryDirectory(prefix="chengyao-e2e-") as home:
        os.makedirs(os.path.join(home, "skydat"))
        with open(os.path.join(home, "skydat", "zxinit.ini"), "wb") as f:
            f.write(WINDOW)
        run(binary, cli, screenshot, home)


def run(binary, cli, screenshot, home):
    # First run: a chart from the panel, saved as a new case.
    program = Program(binary, home)
    try:
        program.set_text("姓名", NAME)
        program.set_text("年", "1988")
        program.press("本命盘")
        time.sleep(1.0)
        save = wait_for("the button 存新", lambda: find(program.frame, "存新", pyatspi.ROLE_PUSH_BUTTON))
        program.focus(save)
        xdotool("key", "space")  # opens the modal save dialog
        dialog = wait_for("the save dialog", lambda: find(program.app, "分类保存", pyatspi.ROLE_DIALOG))
        category = wait_for("the category box", lambda: find(dialog, "保存类别"))
        program.focus(category)
        xdotool("key", "ctrl+a")
        xdotool("type", "--delay", "40", CATEGORY)
        xdotool("key", "Return")  # 确定 is the default button
        wait_for("the save dialog closed", lambda: None if find(program.app, "分类保存", pyatspi.ROLE_DIALOG)
                 else True)
        program.quit()
    finally:
        program.kill()

    # Second run: the case is in the tree; view it with the keyboard.
    program = Program(binary, home)
    try:
        tree, names = tree_items(program)
        if CATEGORY not in names:
            raise SystemExit(f"the tree shows {names}, not the category {CATEGORY}")
        program.focus(tree)
        for key in ("Home", "Down", "Right", "Down", "Return"):
            xdotool("key", key)
            time.sleep(0.2)
        wait_for("the view (存旧)", lambda: find(program.frame, "存旧", pyatspi.ROLE_PUSH_BUTTON))
        _, names = tree_items(program)
        node = next((n for n in names if n.startswith(NAME)), None)
        if node is None:
            raise SystemExit(f"no case node of {NAME} in {names}")
        shown_name = program.text("姓名")
        shown_year = program.text("年")
        male = find(program.frame, "男", pyatspi.ROLE_RADIO_BUTTON).getState().contains(pyatspi.STATE_CHECKED)
        time.sleep(0.5)
        subprocess.run(["import", "-window", "root", screenshot], check=True)
        program.quit()
    finally:
        program.kill()

    match = re.fullmatch(r"(.+)  公(-?\d+)-(\d+)-(\d+)\|(\d+)", node)
    if not match:
        raise SystemExit(f"the node text {node!r} is not a case node")
    listed = json.loads(subprocess.run([cli, "cases", "--home", home, "list", "--json"], check=True,
                                       capture_output=True, text=True).stdout)
    shown = {"index": int(match[5]), "name": shown_name, "category": CATEGORY, "year": int(shown_year),
             "month": int(match[3]), "day": int(match[4]), "lunar": False, "male": male}
    if match[1] != shown_name or int(match[2]) != int(shown_year):
        raise SystemExit(f"the node {node!r} and the panel ({shown_name}, {shown_year}) disagree")
    if len(listed) != 1 or any(listed[0][k] != v for k, v in shown.items()):
        raise SystemExit(f"the store holds {listed}, the window showed {shown}")
    print(f"saved, restarted and viewed {node!r}; the store holds exactly that; {screenshot}")


if __name__ == "__main__":
    main()
