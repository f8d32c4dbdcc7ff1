#!/usr/bin/python3
"""The program as a screen reader meets it: on a virtual X server with an accessibility bus,
the window's tree names every key, button, switch and field with its state; pressing a key
through its action announces the display's new text and pressing the read-aloud switch
announces its new state; choosing formula mode through its radio button's action recaptions
the keys; the label that lies outside the window is never showing; a file dumped through the
open dialog, driven by its own fields and buttons, is read line by line, the one text by the
dump area's name; a TERM signal then quits, saving the switch.

    screen_reader.py <kestrin binary>

Run inside its own D-Bus session (dbus-run-session)."""

import json
import os
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAILED:", what)


def start_x():
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
                            pass_fds=(write,), stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            break
        number += chunk
    os.close(read)
    return xvfb, ":" + number.decode().strip()


def find_app(name, timeout=30):
    end = time.time() + timeout
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name and app.childCount > 0:
                return app
        time.sleep(0.2)
    return None


def nodes(root):
    out = []

    def walk(n):
        out.append(n)
        for i in range(n.childCount):
            c = n.getChildAtIndex(i)
            if c is not None:
                walk(c)

    walk(root)
    return out


def has(node, state):
    return node.getState().contains(state)


def act(node, name):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == name:
            return action.doAction(i)
    return False


def press(node):
    return act(node, "Press")


def settle(milliseconds=500):
    """Lets the events of the program come in, then forgets what was read before."""
    GLib.timeout_add(milliseconds, pyatspi.Registry.stop)
    pyatspi.Registry.start()


def fresh(root):
    out = nodes(root)
    for n in out:
        n.clearCache()
    return nodes(root)


def wait_for(find, timeout=10):
    end = time.time() + timeout
    while time.time() < end:
        found = find()
        if found:
            return found
        settle(200)
    return None


def extents(node):
    """In screen coordinates: Qt 6.4 misplaces window coordinates off the screen's origin."""
    return node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)


def outside(inner, outer):
    return (inner.x + inner.width <= outer.x or inner.x >= outer.x + outer.width or
            inner.y + inner.height <= outer.y or inner.y >= outer.y + outer.height)


def dump_lines(data):
    """The dump of a small file as a screen reader reads it: each line with its break."""
    lines, column, line = [], "", "000000:  "
    for n, b in enumerate(data, 1):
        column += "^" if b == 0 else chr(b) if 0x20 <= b < 0x7F else "."
        line += "%02X" % b
        if n % 2 == 0:
            column += " "
            line += " "
        if n % 8 == 0:
            lines.append(line + "  " + column + "\n")
            line, column = " %06X:  " % n, ""
    return lines + [line]


def check_creator_labels(app, window, page):
    labels = [n for n in fresh(app) if n.getRoleName() == "label" and n.name == "Creator"]
    # A hidden label has no extents at all.
    away = [n for n in labels if extents(n).width > 0 and outside(extents(n), window)]
    check(len(away) == 1, f"one Creator label lies outside the window ({page})")
    for n in away:
        check(not has(n, pyatspi.STATE_SHOWING), f"the Creator label outside the window is not showing ({page})")
    return [n for n in labels if n not in away]


def main():
    binary = sys.argv[1]
    bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
    xvfb, display = start_x()
    home = tempfile.TemporaryDirectory()
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               XDG_DATA_HOME=home.name)
    env.pop("WAYLAND_DISPLAY", None)
    program = subprocess.Popen([binary], env=env)
    try:
        app = find_app("Kestrin")
        check(app is not None, "the program appears on the accessibility bus")
        if app is None:
            return
        check(app.getChildAtIndex(0).getRoleName() in ("frame", "window"),
              f"the top of the tree is a window ({app.getChildAtIndex(0).getRoleName()})")
        everything = nodes(app)
        acted_on = {"push button", "radio button", "check box", "text"}
        for n in everything:
            if n.getRoleName() in acted_on:
                check(n.name.strip() != "", f"a {n.getRoleName()} has a name (below {n.parent.name!r})")
        by_name = {}
        for n in everything:
            by_name.setdefault((n.getRoleName(), n.name), n)
        for role, name in [("push button", "終了"), ("push button", "最小化"), ("push button", "関数の切り替え"),
                           ("push button", "7"), ("radio button", "計算機"), ("radio button", "計算式"),
                           ("check box", "読み上げ"), ("text", "メモ"), ("text", "式"), ("text", "文字列"),
                           ("text", "ファイルの内容")]:
            check((role, name) in by_name, f"a {role} named {name}")
        check(has(by_name[("radio button", "計算機")], pyatspi.STATE_CHECKED), "計算機 is checked")
        check(not has(by_name[("radio button", "計算式")], pyatspi.STATE_CHECKED), "計算式 is not checked")
        speaker = by_name[("check box", "読み上げ")]
        check(not has(speaker, pyatspi.STATE_CHECKED), "the read-aloud switch starts off")

        heard = []

        def listen(event):
            heard.append((event.type, event.source_name, event.source_role, event.detail1))

        pyatspi.Registry.registerEventListener(listen, "object:property-change:accessible-name",
                                               "object:state-changed:checked")
        press(by_name[("push button", "7")])
        press(speaker)
        GLib.timeout_add(2000, pyatspi.Registry.stop)
        pyatspi.Registry.start()
        pyatspi.Registry.deregisterEventListener(listen, "object:property-change:accessible-name",
                                                 "object:state-changed:checked")

        check(any(t.startswith("object:property-change:accessible-name") and n == "7." for t, n, r, d in heard),
              f"the display announced 7. (heard {heard})")
        check(any(t.startswith("object:state-changed:checked") and n == "読み上げ" and d == 1 for t, n, r, d in heard),
              f"the switch announced that it is on (heard {heard})")
        check(has(speaker, pyatspi.STATE_CHECKED), "the read-aloud switch is on after its press")

        # The memo reads the block of an evaluation, its line breaks as line feeds, as one text.
        for key in ("+", "2", "="):
            press(by_name[("push button", key)])
        settle(300)
        memos = [n for n in fresh(app) if n.getRoleName() == "text" and n.name == "メモ"]
        check(len(memos) == 1, f"one text is named メモ ({len(memos)})")
        if memos:
            read = memos[0].queryText().getText(0, -1)
            check(read == "  7\n+ 2\n= 9\n----------\n", f"the memo reads its block ({read!r})")
            check(has(memos[0], pyatspi.STATE_READ_ONLY) and has(memos[0], pyatspi.STATE_MULTI_LINE),
                  "the memo is read-only and multi-line")

        # Formula mode through the radio button's own action: the keys show its captions.
        def key_names():
            return [n.name for n in fresh(app) if n.getRoleName() == "push button"]
        before = key_names()
        formula = by_name[("radio button", "計算式")]
        check(act(formula, "Toggle"), "計算式 has a Toggle action")
        settle()
        after = key_names()
        check(after.count("\\") == before.count("\\") + 1 and after.count("Rnd") == before.count("Rnd") - 1,
              "the Toggle action of 計算式 recaptions the key Rnd as \\")
        check(has(formula, pyatspi.STATE_CHECKED), "計算式 is checked after its Toggle action")
        check(not has(by_name[("radio button", "計算機")], pyatspi.STATE_CHECKED), "計算機 is no longer checked")

        window = extents(app.getChildAtIndex(0))
        check_creator_labels(app, window, "calculator page")
        forward = by_name[("push button", "次のページ")]
        for _ in range(2):
            press(forward)
            settle(300)
        inside = check_creator_labels(app, window, "conversion page")
        check(any(has(n, pyatspi.STATE_SHOWING) for n in inside), "the Creator caption of the conversion page is showing")

        # A dump, chosen in the open dialog through its own name field and open button.
        data = b"Hi\0there\0!" + bytes(range(0x20, 0x50))
        with open(os.path.join(home.name, "sample.wav"), "wb") as f:
            f.write(data)
        press(next(n for n in fresh(app) if n.getRoleName() == "push button" and n.name == "バイナリファイルを開く"))
        dialog = wait_for(lambda: next((app.getChildAtIndex(i) for i in range(1, app.childCount)
                                        if app.getChildAtIndex(i).getRoleName() == "dialog"), None))
        check(dialog is not None, "the open dialog appears")
        if dialog is not None:
            field = next(n for n in nodes(dialog) if n.getRoleName() == "text" and has(n, pyatspi.STATE_EDITABLE))
            field.queryEditableText().setTextContents(os.path.join(home.name, "sample.wav"))
            settle(300)
            press(next(n for n in nodes(dialog) if n.getRoleName() == "push button" and n.name.startswith("開く")))

            def dump_view():
                for n in fresh(app):
                    if n.getRoleName() == "text" and n.name == "ファイルの内容" and n.queryText().characterCount > 0:
                        return n
                return None
            view = wait_for(dump_view)
            check(view is not None, "the dump view has a text")
            if view is not None:
                check(has(view, pyatspi.STATE_READ_ONLY) and has(view, pyatspi.STATE_MULTI_LINE),
                      "the dump view is read-only and multi-line")
                text = view.queryText()
                read, offset = [], 0
                while offset < text.characterCount and len(read) < 100:
                    line, start, end = text.getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_LINE_START)
                    check(start == offset, f"line {len(read)} starts where the last ended ({start}, {offset})")
                    read.append(line)
                    offset = max(end, offset + 1)
                check(read == dump_lines(data), f"the dump reads line by line ({read})")
                # The area itself is only the place of the lines: no second, empty text by their name.
                named = [n.getRoleName() for n in fresh(app) if n.name == "ファイルの内容"]
                check(named == ["text"], f"the dump area shows one text, the dump ({named})")
                check(view.parent.getRoleName() != "text" and view.parent.name == "",
                      f"the dump's holder is no text ({view.parent.getRoleName()} {view.parent.name!r})")

        # A long text in a one-line field reads whole, and its caret counts in the whole text:
        # the text page 4's conversion writes into its lower field.
        press(forward)
        settle(300)
        def page4_field(name):
            return next((n for n in fresh(app) if n.getRoleName() == "text" and n.name == name
                         and has(n, pyatspi.STATE_EDITABLE)), None)
        upper, lower = page4_field("エンコードされた文字列"), page4_field("文字列")
        check(upper is not None and lower is not None, "page 4 has its two editable texts")
        if upper is not None and lower is not None:
            typed = "あいう😀 " * 1500 + "end"
            upper.queryEditableText().setTextContents(typed)
            settle(300)
            press(next(n for n in fresh(app) if n.getRoleName() == "push button" and n.name.startswith("文字列 (")
                       and has(n, pyatspi.STATE_SHOWING)))
            settle(500)
            text = lower.queryText()
            count = text.characterCount
            read = text.getText(0, -1)
            check(count == len(read) and count > 3 * 4096,
                  f"the lower field counts its whole text ({count}, {len(read)} read)")
            try:
                decoded = bytes.fromhex(read.replace(" ", "")).decode("utf-8")
            except ValueError as e:
                decoded = f"no hexadecimal form ({e})"
            check(decoded == typed, f"the lower field reads its whole text ({len(read)} characters)")
            moved = []

            def caret(event):
                moved.append(event.detail1)

            pyatspi.Registry.registerEventListener(caret, "object:text-caret-moved")
            text.setCaretOffset(count - 5)
            GLib.timeout_add(1500, pyatspi.Registry.stop)
            pyatspi.Registry.start()
            pyatspi.Registry.deregisterEventListener(caret, "object:text-caret-moved")
            check(text.caretOffset == count - 5, f"the caret goes where it was put ({text.caretOffset})")
            check(count - 5 in moved and all(m == count - 5 for m in moved),
                  f"the caret's move is told in the whole text's offsets ({moved})")
            piece = text.getText(count - 12, count - 2)
            check(piece == read[-12:-2], f"a piece far from the start reads as it stands ({piece!r})")
    finally:
        program.terminate()
        try:
            code = program.wait(timeout=15)
        except subprocess.TimeoutExpired:
            program.kill()
            code = None
        check(code == 0, f"TERM quits cleanly (exit {code})")
        try:
            with open(os.path.join(home.name, "Kestrin", "Kestrin.json")) as f:
                check(json.load(f).get("speaking") is True, "the switch was saved")
        except (OSError, ValueError) as e:
            check(False, f"the preferences were saved ({e})")
        xvfb.terminate()
        bus.terminate()
        xvfb.wait()
        bus.wait()


if __name__ == "__main__":
    main()
    sys.exit(1 if failures else 0)
