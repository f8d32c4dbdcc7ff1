#!/usr/bin/python3
"""The program as a screen reader meets it: on a virtual X server with an accessibility bus,
the window's tree names every key, button, switch and field with its state; pressing a key
through its action announces the display's new text and pressing the read-aloud switch
announces its new state; a TERM signal then quits, saving the switch.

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


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == "Press":
            return action.doAction(i)
    return False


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
                           ("check box", "読み上げ"), ("text", "メモ"), ("text", "式"), ("text", "文字列")]:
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

        check(any(t.startswith("object:property-change:accessible-name") and n == "7." for t, n, r, d in heard),
              f"the display announced 7. (heard {heard})")
        check(any(t.startswith("object:state-changed:checked") and n == "読み上げ" and d == 1 for t, n, r, d in heard),
              f"the switch announced that it is on (heard {heard})")
        check(has(speaker, pyatspi.STATE_CHECKED), "the read-aloud switch is on after its press")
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
