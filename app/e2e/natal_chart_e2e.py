"""End to end: start chengyao with a fresh home, enter a birth through the
accessibility interface, press "本命盘", and check that the chart region of a
screenshot equals, pixel for pixel, the picture chengyao-cli writes for the
same birth; then close the window through its menu and check zxinit.ini.

    app/e2e/run_e2e.sh app/e2e/natal_chart_e2e.py CHENGYAO CHENGYAO_CLI
"""

import os
import subprocess
import sys
import tempfile
import time

from PIL import Image, ImageChops

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop_driver as d  # noqa: E402

BIRTH = {"name": "测试者", "year": "1980", "month": 4, "day": 19, "hour": 7, "minute": 30,
         "lon": "116:23", "lat": "39:54"}
UNKNOWN_PLACE = 34


def read_settings(path):
    values = {}
    section = ""
    with open(path, "rb") as f:
        for line in f.read().decode("gbk").splitlines():
            line = line.strip()
            if line.startswith("["):
                section = line.strip("[]")
            elif "=" in line:
                key, value = line.split("=", 1)
                values[(section, key)] = value
    return values


def check(condition, message):
    if not condition:
        raise d.DriverError(message)


def main(chengyao, cli):
    work = tempfile.mkdtemp(prefix="chengyao-e2e-")
    home = os.path.join(work, "home")
    os.makedirs(os.path.join(home, "skydat"))
    # A window that shows the whole picture on the test screen.
    with open(os.path.join(home, "skydat", "zxinit.ini"), "wb") as f:
        f.write(b"[winpos]\r\nleft=0\r\ntop=0\r\nwidth=1000\r\nheight=700\r\ntreewid=150\r\n")

    d.start_accessibility_bus()
    program = d.Program(chengyao, home)
    try:
        program.set_text("姓名", BIRTH["name"])
        program.set_text("年", BIRTH["year"])
        program.choose("月", BIRTH["month"])
        program.choose("日", BIRTH["day"])
        program.choose("时", BIRTH["hour"])
        program.choose("分", BIRTH["minute"])
        program.press("女", "radio button")
        program.choose("血型", 3)
        program.choose("省份", UNKNOWN_PLACE)
        program.set_text("经度", BIRTH["lon"])
        program.set_text("纬度", BIRTH["lat"])
        program.press("本命盘")
        # The text page is filled with the chart; wait until it holds the
        # interpretation, then let the picture repaint.
        picture = program.find("星盘")
        text = program.find("解说", "text").queryText()
        d.wait_for("the interpretation text", lambda: "星座分析:" in text.getText(0, -1))
        time.sleep(0.5)
        x, y, width, height = program.extents("星盘")
        check((width, height) == (665, 568), "the picture is %dx%d on the screen" % (width, height))
        shot = os.path.join(work, "screen.png")
        d.screenshot(shot)

        reference = os.path.join(work, "cli.bmp")
        os.makedirs(os.path.join(work, "cli-home"))
        subprocess.run([cli, "natal", "--home", os.path.join(work, "cli-home"), "--name", BIRTH["name"],
                        "--date", "%s-%02d-%02d" % (BIRTH["year"], BIRTH["month"] + 1, BIRTH["day"] + 1),
                        "--time", "%02d:%02d" % (BIRTH["hour"], BIRTH["minute"]), "--zone", "8",
                        "--lon", BIRTH["lon"], "--lat", BIRTH["lat"], "--sex", "f", "--blood", "O",
                        "--picture", reference], check=True, stdout=subprocess.DEVNULL)
        shown = Image.open(shot).convert("RGB").crop((x, y, x + width, y + height))
        expected = Image.open(reference).convert("RGB")
        difference = ImageChops.difference(shown, expected)
        box = difference.getbbox()
        if box is not None:
            shown.save(os.path.join(work, "shown.png"))
            expected.save(os.path.join(work, "expected.png"))
            raise d.DriverError("the chart on the screen differs from chengyao-cli's picture in %s; see %s"
                                % (box, work))

        program.menu("文件(F)", "退出程序")
        status = program.wait_until_closed()
        check(status == 0, "the program ended with status %d" % status)
    finally:
        program.kill()

    settings = read_settings(os.path.join(home, "skydat", "zxinit.ini"))
    expected_settings = {("winpos", "left"): "0", ("winpos", "top"): "0", ("winpos", "width"): "1000",
                         ("winpos", "height"): "700", ("winpos", "state"): "0", ("winpos", "treewid"): "150",
                         ("minggao", "fname"): "宋体", ("minggao", "fsize"): "10",
                         ("minggao", "bcolor"): "12635344", ("minggao", "sheng"): str(UNKNOWN_PLACE),
                         ("minggao", "shi"): "0"}
    for key, value in expected_settings.items():
        check(settings.get(key) == value, "zxinit.ini %s=%r, expected %r" % (key, settings.get(key), value))
    print("end-to-end: chart region equal to chengyao-cli's picture; zxinit.ini as closed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
