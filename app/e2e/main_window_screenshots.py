"""Screenshots of the main window after a chart, for docs/screenshots/: the
chart page, the text page, and the chart at a device pixel ratio of 2. Each
shot is one function in SHOTS. Run by scripts/screenshots.sh:

    app/e2e/run_e2e.sh app/e2e/main_window_screenshots.py build/bin docs/screenshots
"""

import os
import sys
import tempfile
import time

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop_driver as d  # noqa: E402

WINDOW = b"[winpos]\r\nleft=0\r\ntop=0\r\nwidth=1000\r\nheight=680\r\ntreewid=150\r\n"


def fresh_home(settings=WINDOW):
    home = tempfile.mkdtemp(prefix="chengyao-shots-")
    os.makedirs(os.path.join(home, "skydat"))
    with open(os.path.join(home, "skydat", "zxinit.ini"), "wb") as f:
        f.write(settings)
    return home


def save_window(program, path):
    """The main window's area of a screenshot, as PNG."""
    time.sleep(0.6)  # let the window repaint after the last command
    whole = path + ".screen.png"
    d.screenshot(whole)
    box = program.frame.queryComponent().getExtents(d.pyatspi.DESKTOP_COORDS)
    scale = float(os.environ.get("QT_SCALE_FACTOR", "1"))
    x, y, w, h = (int(round(v * scale)) for v in (box.x, box.y, box.width, box.height))
    Image.open(whole).crop((x, y, x + w, y + h)).save(path)
    os.remove(whole)
    print("wrote", path)


def enter_birth(program):
    program.set_text("姓名", "李明")
    program.set_text("年", "1990")
    program.choose("月", 7)      # 8月
    program.choose("日", 14)     # 15日
    program.choose("时", 14)     # 14时
    program.choose("分", 20)
    program.choose("血型", 1)    # B型血
    program.choose("省份", 1)    # 北京市
    program.choose("城市", 0)
    program.press("本命盘")
    text = program.find("解说", "text").queryText()
    d.wait_for("the interpretation text", lambda: "星座分析:" in text.getText(0, -1))


def main_window_chart_and_text(bin_dir, out):
    program = d.Program(os.path.join(bin_dir, "chengyao"), fresh_home())
    try:
        enter_birth(program)
        save_window(program, os.path.join(out, "main-chart.png"))
        program.press("天宫图解说", "page tab")
        save_window(program, os.path.join(out, "main-text.png"))
        program.menu("文件(F)", "退出程序")
        program.wait_until_closed()
    finally:
        program.kill()


def main_window_hidpi(bin_dir, out):
    """The chart at a device pixel ratio of 2, as on a high-density screen."""
    os.environ["QT_SCALE_FACTOR"] = "2"
    try:
        program = d.Program(os.path.join(bin_dir, "chengyao"),
                            fresh_home(b"[winpos]\r\nleft=0\r\ntop=0\r\nwidth=630\r\nheight=500\r\ntreewid=40\r\n"),
                            extra_env={"QT_SCALE_FACTOR": "2"})
        try:
            enter_birth(program)
            save_window(program, os.path.join(out, "main-chart-hidpi.png"))
            program.menu("文件(F)", "退出程序")
            program.wait_until_closed()
        finally:
            program.kill()
    finally:
        del os.environ["QT_SCALE_FACTOR"]


SHOTS = [main_window_chart_and_text, main_window_hidpi]


def main(bin_dir, out):
    d.start_accessibility_bus()
    for shot in SHOTS:
        shot(bin_dir, out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
