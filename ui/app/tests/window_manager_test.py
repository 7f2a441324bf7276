#!/usr/bin/python3
"""Starts the game again and again under a real window manager (openbox on a
private Xvfb) and checks that its window comes back where the last run left
it, frame and all, and that the window manager offers no other size for it.

    window_manager_test.py GAME_EXECUTABLE

The game runs from a copy of its folder (the portable layout: shtormal.ini
beside the executable) and is closed each time with Esc, as a player ends
it.  Exits 0 when every run kept its place, 1 when one did not, and 77
(skipped) with the reason when the window manager cannot run here.
"""

import ctypes
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
TOOLS = ["Xvfb", "openbox", "xdotool", "xwininfo", "xprop"]


class Skip(Exception):
    pass


class Failure(Exception):
    pass


class Display:
    """Xvfb and openbox; stop() ends both and any game still running."""

    def __init__(self, folder):
        self.folder = folder
        self.processes = []
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": folder,
            "LANG": "C.UTF-8",
            "XDG_RUNTIME_DIR": os.path.join(folder, "run"),
            "XDG_CONFIG_HOME": os.path.join(folder, "config"),
            "XDG_DATA_HOME": os.path.join(folder, "data"),
            "XDG_CACHE_HOME": os.path.join(folder, "cache"),
            "QT_QPA_PLATFORM": "xcb",
        }
        os.makedirs(self.env["XDG_RUNTIME_DIR"], mode=0o700)

    def start(self, argv, name, **kwargs):
        out = open(os.path.join(self.folder, name + ".out"), "w")
        p = subprocess.Popen(argv, env=self.env, stdout=out, stderr=subprocess.STDOUT, start_new_session=True,
                             **kwargs)
        self.processes.append(p)
        return p

    def start_server(self):
        read_end, write_end = os.pipe()
        self.start(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                   "xvfb", pass_fds=[write_end])
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 20
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
        os.close(read_end)
        if not number.strip():
            raise Skip("Xvfb does not start")
        self.env["DISPLAY"] = ":" + number.decode().strip()
        self.start(["openbox"], "openbox")
        # Openbox is up once it has claimed the screen for itself.
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            if "_NET_SUPPORTING_WM_CHECK(WINDOW)" in self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"]):
                return
            time.sleep(0.1)
        raise Skip("openbox does not start: " + tail(os.path.join(self.folder, "openbox.out")))

    def run(self, argv):
        return subprocess.run(argv, env=self.env, capture_output=True, text=True, timeout=20).stdout

    def stop(self):
        for p in reversed(self.processes):
            try:
                os.killpg(p.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        for p in self.processes:
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                os.killpg(p.pid, signal.SIGKILL)
                p.wait()


def tail(path):
    try:
        with open(path, errors="replace") as f:
            return f.read()[-400:].strip()
    except OSError:
        return ""


class Place:
    """Where the window manager shows the game's window: the inside and the
    frame's top left corner."""

    def __init__(self, window, x, y, width, height, extents):
        self.window = window
        self.inside = (x, y, width, height)
        left, _, top, _ = extents
        self.frame = (x - left, y - top)

    def __repr__(self):
        return "frame at %d, %d; inside %d x %d at %d, %d" % (self.frame + self.inside[2:] + self.inside[:2])


def place_of(display, window):
    info = display.run(["xwininfo", "-id", window])
    values = {}
    for key in ["Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"]:
        m = re.search(r"%s:\s+(-?\d+)" % key, info)
        if not m:
            return None
        values[key] = int(m.group(1))
    m = re.search(r"= (\d+), (\d+), (\d+), (\d+)", display.run(["xprop", "-id", window, "_NET_FRAME_EXTENTS"]))
    if not m:
        return None
    return Place(window, values["Absolute upper-left X"], values["Absolute upper-left Y"], values["Width"],
                 values["Height"], tuple(int(g) for g in m.groups()))


def settled_place(display, seconds=20):
    """The game's window once the window manager has framed it and it has
    stayed put for a moment."""
    deadline = time.monotonic() + seconds
    last = None
    while time.monotonic() < deadline:
        for window in display.run(["xdotool", "search", "--onlyvisible", "--class", "shtormal"]).split():
            place = place_of(display, window)
            if not place:
                continue
            if last and (place.window, place.inside, place.frame) == (last.window, last.inside, last.frame):
                return place
            last = place
            break
        time.sleep(0.2)
    raise Failure("the game's window was never shown and framed")


def kept_place(ini):
    try:
        with open(ini) as f:
            text = f.read()
    except OSError:
        return None
    m = re.search(r"\[window\][^\[]*?\bx=(-?\d+)\s*\n\s*y=(-?\d+)", text)
    return (int(m.group(1)), int(m.group(2))) if m else None


class Run:
    """One start of the game, until Esc ends it."""

    def __init__(self, display, executable):
        self.display = display
        self.process = display.start([executable], "game", cwd=os.path.dirname(executable))
        self.place = settled_place(display)

    def end(self):
        self.display.run(["xdotool", "windowactivate", "--sync", self.place.window])
        self.display.run(["xdotool", "key", "Escape"])
        try:
            self.process.wait(20)
        except subprocess.TimeoutExpired:
            raise Failure("Esc did not end the game")


def ask_for_state(display, window, states):
    """Asks the window manager to give the window these states (names of
    _NET_WM_STATE), by a client message to the root window, as a pager or a
    key binding of the window manager does."""
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class Event(ctypes.Union):
        _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

    connection = x11.XOpenDisplay(display.env["DISPLAY"].encode())
    if not connection:
        raise Failure("cannot reach the X server")
    event = Event()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = int(window)
    event.xclient.message_type = x11.XInternAtom(connection, b"_NET_WM_STATE", 0)
    event.xclient.format = 32
    event.xclient.data[0] = 1  # add
    for i, state in enumerate(states):
        event.xclient.data[1 + i] = x11.XInternAtom(connection, state.encode(), 0)
    event.xclient.data[3] = 1  # from an application
    substructure = (1 << 19) | (1 << 20)
    x11.XSendEvent(connection, x11.XDefaultRootWindow(connection), 0, substructure, ctypes.byref(event))
    x11.XFlush(connection)
    x11.XCloseDisplay(connection)


def check_one_size(display, run):
    """The window manager offers neither maximising nor resizing, and a
    request for another size leaves the window as it was."""
    actions = display.run(["xprop", "-id", run.place.window, "_NET_WM_ALLOWED_ACTIONS"])
    for offered in ["_NET_WM_ACTION_MOVE", "_NET_WM_ACTION_CLOSE"]:
        if offered not in actions:
            raise Failure("the window manager does not offer %s: %s" % (offered, actions.strip()))
    for refused in ["_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"]:
        if refused in actions:
            raise Failure("the window manager offers %s: %s" % (refused, actions.strip()))
    for states in [["_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"], ["_NET_WM_STATE_FULLSCREEN"]]:
        ask_for_state(display, run.place.window, states)
        time.sleep(1)
        place = settled_place(display)
        if (place.inside, place.frame) != (run.place.inside, run.place.frame):
            raise Failure("asked for %s, the window went from %r to %r" % (" and ".join(states), run.place, place))
        shown = display.run(["xprop", "-id", run.place.window, "_NET_WM_STATE"])
        if any(state in shown for state in states):
            raise Failure("the window stays marked %s" % shown.strip())
        print("asked for %s: the window stays %r" % (" and ".join(states), place))


def play(display, game):
    folder = os.path.join(display.folder, "game")
    shutil.copytree(os.path.dirname(game), folder)
    executable = os.path.join(folder, os.path.basename(game))
    ini = os.path.join(folder, "shtormal.ini")

    # The first run: the window where the game puts it, kept at the end.
    first = Run(display, executable)
    print("first run: %r" % first.place)
    check_one_size(display, first)
    first.end()
    kept = kept_place(ini)
    if kept is None:
        raise Failure("the first run kept no place")
    # Two round trips: each run shows the window where the last one left
    # it, and keeps the same place again.
    previous = first.place
    for trip in [1, 2]:
        run = Run(display, executable)
        print("round trip %d: %r, kept %r" % (trip, run.place, kept))
        if run.place.frame != previous.frame or run.place.inside != previous.inside:
            raise Failure("round trip %d: the window left at %r comes back at %r" % (trip, previous, run.place))
        if trip == 2:
            # The player moves the window: it comes back there next time.
            display.run(["xdotool", "windowmove", run.place.window, "100", "150"])
            time.sleep(0.5)
            run.place = settled_place(display)
            print("moved to %r" % run.place)
        run.end()
        now_kept = kept_place(ini)
        if trip == 1 and now_kept != kept:
            raise Failure("round trip %d: the place kept went from %r to %r" % (trip, kept, now_kept))
        kept, previous = now_kept, run.place
    moved = Run(display, executable)
    print("after the move: %r, kept %r" % (moved.place, kept))
    if moved.place.frame != previous.frame or moved.place.inside != previous.inside:
        raise Failure("the window moved to %r comes back at %r" % (previous, moved.place))
    moved.end()
    if kept_place(ini) != kept:
        raise Failure("after the move the place kept went from %r to %r" % (kept, kept_place(ini)))


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    game = os.path.abspath(sys.argv[1])
    for tool in TOOLS:
        if not shutil.which(tool):
            print("SKIPPED: %s is not installed" % tool)
            return SKIP
    folder = tempfile.mkdtemp(prefix="shtormal-wm-")
    display = Display(folder)
    failure = None
    try:
        display.start_server()
        play(display, game)
    except Skip as reason:
        print("SKIPPED: %s" % reason)
        display.stop()
        shutil.rmtree(folder, ignore_errors=True)
        return SKIP
    except Failure as what:
        failure = str(what)
    finally:
        display.stop()
    if failure:
        print("FAILED: " + failure)
        print("The runs' output is kept in " + folder)
        return 1
    shutil.rmtree(folder, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
