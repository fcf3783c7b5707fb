#!/usr/bin/python3
"""End to end: the desktop program as a user meets it. Opens the perpetual
calendar through the real menu (Alt+T, then the item), clicks a day in its
month grid, checks through the accessibility tree what the window shows and
saves a screenshot of the screen.

    calendar_e2e.py CHENGYAO_BINARY SCREENSHOT.png

Runs inside an X display with a session bus (see calendar_e2e.sh)."""
import datetime
import os
import subprocess
import sys
import tempfile
import time

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e_driver import find, start, stop, wait_for, xdotool  # noqa: E402

CELL_W, CELL_H = 64, 47  # the grid's cells: a seventh of 450 × 330


def main():
    binary, screenshot = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory(prefix="chengyao-e2e-") as home:
        run(binary, screenshot, home)


def run(binary, screenshot, home):
    program, app, main_window = start(binary, home)
    try:
        # The real menu: 辅助工具(&T), then 万年历 (the fourth item; the
        # separator after the second is skipped).
        xdotool("key", "alt+t")
        menu_item = wait_for("the menu item 万年历", lambda: find(app, "万年历", pyatspi.ROLE_MENU_ITEM))
        for _ in range(6):
            states = menu_item.getState()
            if states.contains(pyatspi.STATE_SELECTED) or states.contains(pyatspi.STATE_FOCUSED):
                xdotool("key", "Return")
                break
            xdotool("key", "Down")
            time.sleep(0.2)
        calendar = wait_for("the calendar window", lambda: find(app, "澄曜万年历", pyatspi.ROLE_DIALOG))
        grid = wait_for("the month grid", lambda: find(calendar, "月历"))
        time.sleep(0.5)

        # Click the 15th of the month on show (today's month).
        today = datetime.date.today()
        first_column = today.replace(day=1).weekday()  # Monday 0
        cell = first_column + 14
        extents = grid.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        x = extents.x + (cell % 7) * CELL_W + CELL_W // 2
        y = extents.y + (cell // 7 + 1) * CELL_H + CELL_H // 2
        xdotool("mousemove", "--sync", str(x), str(y))
        xdotool("click", "1")
        # On Linux a drop-down list's accessible name is the item it shows.
        wait_for("the 15th chosen in the day list", lambda: find(calendar, "15日", pyatspi.ROLE_COMBO_BOX),
                 seconds=5)
        pillars = find(calendar, "四柱")
        text = pillars.queryText().getText(0, -1) if pillars is not None else ""
        if len(text.splitlines()) != 4:
            raise SystemExit(f"the pillars memo shows {text!r}")
        time.sleep(0.3)
        subprocess.run(["import", "-window", "root", screenshot], check=True)
        print(f"calendar opened from the menu, day 15 chosen, pillars {text.splitlines()}; {screenshot}")
    finally:
        stop(program)


if __name__ == "__main__":
    main()
