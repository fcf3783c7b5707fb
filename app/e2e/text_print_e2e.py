#!/usr/bin/python3
"""End to end: a chart's text printed through the real dialogs. Types a
name, presses "本命盘", opens the text page, opens the text's popup menu
with a right click, chooses "打印命稿" (its last item), answers "是" to
"确定要打印了吗？", prints to a PDF file in Qt's print dialog and checks the
file's pages and text with pdfinfo and pdftotext.

    text_print_e2e.py CHENGYAO_BINARY

Runs inside an X display with a session bus (see text_print_e2e.sh)."""
import os
import subprocess
import sys
import tempfile
import time

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e_driver import find, press, start, stop, wait_for, xdotool  # noqa: E402


def main():
    binary = sys.argv[1]
    with tempfile.TemporaryDirectory(prefix="chengyao-e2e-") as home:
        run(binary, home)


def run(binary, home):
    pdf = os.path.join(home, "printed.pdf")
    program, app, main_window = start(binary, home)
    try:
        name = wait_for("the name field", lambda: find(main_window, "姓名", pyatspi.ROLE_TEXT))
        name.queryEditableText().setTextContents("李明")
        press(wait_for("本命盘", lambda: find(main_window, "本命盘", pyatspi.ROLE_PUSH_BUTTON)))
        text = wait_for("the text page's text", lambda: find(main_window, "解说", pyatspi.ROLE_TEXT))
        wait_for("the interpretation text",
                 lambda: text if "行星入12宫:" in text.queryText().getText(0, -1) else None)
        press(wait_for("the text page", lambda: find(main_window, "天宫图解说", pyatspi.ROLE_PAGE_TAB)))
        time.sleep(0.5)

        box = text.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        xdotool("mousemove", "--sync", str(box.x + box.width // 3), str(box.y + box.height // 3))
        xdotool("click", "3")
        time.sleep(0.5)
        xdotool("key", "Up", "Return")  # from the top, Up wraps to the last item: 打印命稿
        question = wait_for("the question 确定要打印了吗？", lambda: find(app, "确定要打印了吗？", pyatspi.ROLE_LABEL))
        alert = question.parent
        while alert is not None and alert.getRole() != pyatspi.ROLE_ALERT:
            alert = alert.parent
        if alert is None or alert.name != "打印":
            raise SystemExit("the question is not in a box titled 打印")
        press(wait_for("是(Y)", lambda: find(alert, "是(Y)", pyatspi.ROLE_PUSH_BUTTON)))

        dialog = wait_for("the print dialog", lambda: find(app, "打印", pyatspi.ROLE_DIALOG))
        output = wait_for("the output file field", lambda: find(dialog, "输出文件(F)：", pyatspi.ROLE_TEXT))
        output.queryEditableText().setTextContents(pdf)
        press(wait_for("打印(P)", lambda: find(dialog, "打印(P)", pyatspi.ROLE_PUSH_BUTTON)))
        wait_for("the PDF file", lambda: pdf if os.path.exists(pdf) and os.path.getsize(pdf) > 10000 else None)
        time.sleep(1.0)  # the file is complete when the painter ends

        info = subprocess.run(["pdfinfo", pdf], check=True, capture_output=True, text=True).stdout
        pages = int(next(line.split()[1] for line in info.splitlines() if line.startswith("Pages:")))
        printed = subprocess.run(["pdftotext", pdf, "-"], check=True, capture_output=True,
                                 text=True).stdout.replace(" ", "")
        for expected in ("星座分析:", "血型评说:", "行星与星座:", "行星相位断:", "行星入12宫:",
                         f"第{pages}页/共{pages}页"):
            if expected not in printed:
                raise SystemExit(f"the printed text lacks {expected!r}")
        if pages < 3:
            raise SystemExit(f"the text printed on {pages} pages")
        print(f"printed through the popup menu and Qt's print dialog: {pages} pages")
    finally:
        stop(program)


if __name__ == "__main__":
    main()
