#!/usr/bin/python3
"""Plays by keyboard with the Orca screen reader listening, and checks from
Orca's speech log what it spoke.

    screen_reader_test.py GAME_EXECUTABLE
    screen_reader_test.py --to-the-end GAME_EXECUTABLE TRACE_TOOL

The first plays a few shots: Orca speaks each shot with its cell and the
computer's answer and reads that answer on the player's own grid; each move
of the cursor speaks the one cell it lands on, a new deal and a second shot
at a cell are told, F10's menus are followed from one to the next, and the
about box and the records view are read whole.

The second plays a won and a lost game to their ends with the sound on,
through a sound server of its own: a saved name is said once as the welcome
dialog opens, the result is spoken as the end sound starts, before the game
waits for it and before the end question, and the new-record dialog reads its
congratulation and the player's new row.  The game runs on a frozen clock
(libfaketime), so the trace tool tells where the computer's ships lie.

The game runs from a copy of its folder, on a private X server (Xvfb with
openbox), a private session bus and its own accessibility bus.  Exits 0 when
everything was spoken, 1 when something was not, and 77 (skipped) with the
reason when the screen reader cannot run here.
"""

import array
import bisect
import codecs
import glob
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import tty

SKIP = 77
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
# Orca's launcher kills every other Orca of the user when asked to replace
# one, and refuses to start beside any: the user's own screen reader and
# other runs of this test included.  This session's Orca goes through the
# same launcher with that check left out and under a name of its own, so
# that it neither stops nor is stopped by any other.
ORCA_BOOT = """
import runpy, sys
launcher = runpy.run_path(sys.argv[1], run_name="orca_launcher")
main = launcher["main"]
main.__globals__["otherOrcas"] = lambda: []
main.__globals__["setProcessName"] = lambda name: None
sys.argv = sys.argv[1:]
sys.exit(main())
"""
# What Orca says of a shot: a cell of columns А to К, rows 1 to 10.
RESULT = r"(мимо|ранен|убит)"
CELL = r"[АБВГДЕЖЗИК](?:10|[1-9])"
COLUMNS = "АБВГДЕЖЗИК"


class Skip(Exception):
    pass


class Session:
    """The X server, the buses, the window manager and Orca; everything is
    stopped by stop(), the game included."""

    def __init__(self, folder):
        self.folder = folder
        self.processes = []
        self.bus_pid = None
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": folder,
            "LANG": "C.UTF-8",
            "XDG_RUNTIME_DIR": os.path.join(folder, "run"),
            "XDG_CONFIG_HOME": os.path.join(folder, "config"),
            "XDG_DATA_HOME": os.path.join(folder, "data"),
            "XDG_CACHE_HOME": os.path.join(folder, "cache"),
            # Qt asks the accessibility bus whether a screen reader runs; the
            # game is started only after Orca, but this makes it certain.
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
        }
        os.makedirs(self.env["XDG_RUNTIME_DIR"], mode=0o700)
        self.log = os.path.join(folder, "orca.log")
        self.said = ""
        # When the log reached each length: (monotonic seconds, length).
        self.said_marks = []
        self.said_lock = threading.Lock()

    def start(self, argv, name=None, env=None, stdout=None, **kwargs):
        out = open(os.path.join(self.folder, (name or os.path.basename(argv[0])) + ".out"), "w")
        p = subprocess.Popen(argv, env=env or self.env, stdout=stdout or out, stderr=out,
                             start_new_session=True, **kwargs)
        self.processes.append(p)
        return p

    def start_display(self):
        read_end, write_end = os.pipe()
        self.start(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                   pass_fds=[write_end])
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

    def start_buses(self):
        bus = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1"],
                             env=self.env, capture_output=True, text=True, timeout=20)
        lines = bus.stdout.split()
        if bus.returncode != 0 or len(lines) < 2:
            raise Skip("no private session bus: " + bus.stderr.strip())
        self.env["DBUS_SESSION_BUS_ADDRESS"], self.bus_pid = lines[0], int(lines[1])
        self.start([BUS_LAUNCHER, "--launch-immediately"])

    def start_sound(self):
        """A PulseAudio server of this session's with one null sink, which
        plays in real time to nothing; its monitor tells when there is sound."""
        self.start(["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit",
                    "--log-target=stderr", "-L", "module-native-protocol-unix",
                    "-L", "module-null-sink sink_name=speakers"])
        deadline = time.monotonic() + 20
        while subprocess.run(["pactl", "info"], env=self.env, capture_output=True).returncode != 0:
            if time.monotonic() > deadline:
                raise Skip("PulseAudio does not start: " + self.tail(os.path.join(self.folder, "pulseaudio.out")))
            time.sleep(0.1)
        self.sound = SoundLog(self.start(["parec", "--device=speakers.monitor", "--raw", "--format=s16le",
                                          "--rate=8000", "--channels=1", "--latency-msec=10"],
                                         stdout=subprocess.PIPE))

    def start_orca(self):
        self.start(["openbox"])
        # Orca's log says what it speaks, even with no speech server to speak
        # through.  It writes the log to a terminal, line by line: to a file
        # it would write only when its buffer is full.
        master, terminal = os.openpty()
        tty.setraw(terminal)
        threading.Thread(target=self.keep_log, args=(master,), daemon=True).start()
        orca = shutil.which("orca")
        with open(orca, "rb") as launcher:
            first = launcher.readline().decode(errors="replace")
        interpreter = first[2:].strip() if first.startswith("#!") else ""
        if "python" not in interpreter:
            raise Skip("%s is not the Python launcher this test knows" % orca)
        self.start([interpreter, "-c", ORCA_BOOT, orca, "--disable", "speech", "--user-prefs",
                    os.path.join(self.folder, "orca"), "--debug-file", os.ttyname(terminal)], name="orca")
        # The terminal stays open here: the log ends only with the session.
        self.terminal = terminal
        if not self.wait_in_log(r"ORCA: Startup complete", 60):
            raise Skip("Orca does not start: " + self.tail(os.path.join(self.folder, "orca.out")))

    def keep_log(self, master):
        decoder = codecs.getincrementaldecoder("utf-8")(errors="replace")
        with open(self.log, "wb") as copy:
            while True:
                try:
                    chunk = os.read(master, 65536)
                except OSError:
                    return
                if not chunk:
                    return
                copy.write(chunk)
                copy.flush()
                with self.said_lock:
                    self.said += decoder.decode(chunk).replace("\r", "")
                    self.said_marks.append((time.monotonic(), len(self.said)))

    def read_log(self):
        with self.said_lock:
            return self.said

    def wait_in_log(self, pattern, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if re.search(pattern, self.read_log()):
                return True
            time.sleep(0.1)
        return False

    def spoken(self):
        """Everything Orca has spoken so far, one utterance per entry."""
        return [said for _, said in self.spoken_when()]

    def spoken_when(self):
        """Everything Orca has spoken so far, each utterance with the
        monotonic time its log line came."""
        with self.said_lock:
            text, marks = self.said, list(self.said_marks)
        lengths = [length for _, length in marks]
        found = []
        # An utterance may span lines: it runs to the closing quote.
        for m in re.finditer(r"SPEECH OUTPUT: '(.*?)' ?\{'", text, re.S):
            mark = marks[min(bisect.bisect_left(lengths, m.end()), len(marks) - 1)]
            found.append((mark[0], re.sub(r"\s*\n\s*", "\n", m.group(1))))
        return found

    def wait_for(self, pattern, seconds, after=0):
        """The first utterance from index after on that matches, or None."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            said = self.spoken()
            for i in range(after, len(said)):
                if re.search(pattern, said[i]):
                    return i, said[i]
            time.sleep(0.1)
        return None

    def keys(self, *names):
        subprocess.run(["xdotool", "key", "--delay", "80"] + list(names), env=self.env, check=True, timeout=20)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "40", text], env=self.env, check=True, timeout=20)

    @staticmethod
    def tail(path):
        try:
            with open(path, errors="replace") as f:
                return f.read()[-400:].strip()
        except OSError:
            return ""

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
        if self.bus_pid:
            try:
                os.kill(self.bus_pid, signal.SIGTERM)
            except ProcessLookupError:
                pass


class SoundLog:
    """Reads a sink's monitor, 10 ms at a time, and keeps when it was not
    silent."""

    def __init__(self, recorder):
        self.recorder = recorder
        self.heard = []
        self.lock = threading.Lock()
        threading.Thread(target=self.listen, daemon=True).start()

    def listen(self):
        while True:
            chunk = self.recorder.stdout.read(160)
            if len(chunk) < 2:
                return
            samples = array.array("h", chunk[:len(chunk) // 2 * 2])
            if max(abs(x) for x in samples) > 300:
                with self.lock:
                    self.heard.append(time.monotonic())

    def sound_after(self, moment, gap=0.3):
        """The first stretch of sound that lasts past moment, as (start,
        end), no two of its moments of sound further apart than gap; None
        when there was none."""
        with self.lock:
            heard = [t for t in self.heard]
        start = end = None
        for t in heard:
            if end is not None and t - end > gap:
                if end > moment:
                    break
                start = None
            if start is None:
                start = t
            end = t
        return (start, end) if end is not None and end > moment else None


def play(session, game):
    """Starts a game, fires from А1 on, row by row, until a shot misses,
    reads the computer's answer on the own grid, and returns what went
    wrong, or None."""
    folder = os.path.join(session.folder, "game")
    shutil.copytree(os.path.dirname(game), folder)
    session.start([os.path.join(folder, os.path.basename(game))], cwd=folder)

    failure = menus_and_dialogs(session)
    if failure:
        return failure
    steps = [
        (r"Начало push button", lambda: session.keys("Return")),
        (r"Имя игрока", lambda: (session.type("Orca"), session.keys("Return"))),
        # The placement hint of the first deal, in the message line.
        (r"Выберите расстановку", lambda: None),
    ]
    at = 0
    found_at = []
    for pattern, action in steps:
        found = session.wait_for(pattern, 30, at)
        if not found:
            return "Orca never said «%s»" % pattern
        at = found[0] + 1
        found_at.append(found[0])
        time.sleep(0.2)
        action()
    # Start has the focus again once the name is taken.  Openbox now and
    # then leaves the keyboard focus nowhere when the name's dialog closes;
    # the player would then bring the game's window back.
    if not session.wait_for(r"Начало push button", 5, found_at[1]):
        print("The game's window was brought back to the front")
        subprocess.run(["xdotool", "search", "--name", "ШТОРМАЛЬ", "windowactivate"], env=session.env, timeout=20)
        if not session.wait_for(r"Начало push button", 10, found_at[1]):
            return "the game's window never took the keyboard back"
    # A second deal says so: the message line shows the same hint again.
    at = len(session.spoken())
    session.keys("Return")
    if not session.wait_for(r"Корабли расставлены заново", 30, at):
        return "a new deal was not told; Orca said: %s" % session.spoken()[at:]
    at = len(session.spoken())
    session.keys("Tab")
    found = session.wait_for(r"Поле противника", 30, at)
    if not found:
        return "the enemy's grid never had the focus"
    at = found[0] + 1
    # Each move speaks the one cell it lands on, across a row, down and up
    # a column and to the ends of a row, and back to А1.
    for key, cell in CURSOR_MOVES:
        time.sleep(0.2)
        at = len(session.spoken())
        session.keys(key)
        if not session.wait_for(r"(^|\n| )%s, " % cell, 30, at):
            return "the cursor's move to %s was never spoken; Orca said: %s" % (cell, session.spoken()[at:])
        failure = one_cell_spoken(session, at, cell)
        if failure:
            return failure
    at = len(session.spoken())

    for index in range(100):
        row, column = divmod(index, 10)
        cell = COLUMNS[column] + str(row + 1)
        if index > 0:
            session.keys(*(["Down", "Home"] if column == 0 else ["Right"]))
            # The cursor's cell is read as it lands; a cell already shot or
            # filled in around a sunk ship is passed by.
            found = session.wait_for(r"(^|\n| )%s, " % cell, 30, at)
            if not found:
                return "the cursor's move to %s was never spoken; Orca said: %s" % (cell, session.spoken()[at:])
            failure = one_cell_spoken(session, at, cell)
            if failure:
                return failure
            at, said = found[0] + 1, found[1]
            if not re.search(r"(^|\n| )%s, пусто(?!, )" % cell, said):
                continue
        session.keys("space")
        found = session.wait_for(r"(^|\n)%s, %s" % (cell, RESULT), 30, at)
        if not found:
            return "the shot at %s was never spoken; Orca said: %s" % (cell, session.spoken()[at:])
        at, said = found[0] + 1, found[1]
        print("Orca said: " + said.replace("\n", " | "))
        if index == 0:
            # The cell just fired at, fired at again, takes no shot.
            time.sleep(0.5)
            mark = len(session.spoken())
            session.keys("space")
            if not session.wait_for(r"(^|\n)%s, уже стреляли" % cell, 30, mark):
                return "a second shot at %s was not told; Orca said: %s" % (cell, session.spoken()[mark:])
            at = len(session.spoken())
        if re.search(r"(^|\n)%s, мимо" % cell, said):
            # The computer answers a miss in the same breath.
            answer = re.search(r"\nКомпьютер: (%s), %s" % (CELL, RESULT), said)
            if not answer:
                return "the computer's answer to the miss at %s was not spoken: %r" % (cell, said)
            return review(session, at, answer.group(1), answer.group(2))
    return "no shot missed"


MOVE_WORDS = []
CURSOR_MOVES = [("Right", "Б1"), ("Right", "В1"), ("Down", "В2"), ("Down", "В3"), ("Up", "В2"), ("Left", "Б2"),
                ("End", "К2"), ("Home", "А2"), ("Up", "А1")]


def one_cell_spoken(session, at, cell):
    """What Orca said for a move of the cursor onto cell: the cell alone,
    never a header or the other cells of its row.  Returns what went wrong,
    or None, and keeps the number of words spoken."""
    time.sleep(0.3)
    said = session.spoken()[at:]
    cells = [line for line in said if re.search(r"(^|\n| )%s, " % CELL, line)]
    words = sum(len(line.split()) for line in said)
    MOVE_WORDS.append(words)
    if len(cells) != 1 or "header" in " ".join(said):
        return "the move to %s spoke more than its cell: %s" % (cell, said)
    return None


def menus_and_dialogs(session):
    """F10 and the arrows through the menus, the about box and the records
    view, with the focus on Start before and after; returns what went
    wrong, or None."""
    if not session.wait_for(r"Начало push button", 30):
        return "Orca never said «Начало push button»"
    time.sleep(0.3)
    steps = [
        # Between two menus the focus stays in the menu bar: the next
        # menu's highlighted item is spoken, never the window.
        (["F10"], r"^Файл"),
        (["Right"], r"^Таблица рекордов"),
        (["Right"], r"^Правила игры"),
        (["Escape", "Escape"], r"^Начало push button"),
        (["F10", "Left", "Down"], r"^О программе"),
        (["Return"], r"Штормаль, Версия \d+\.\d+, Морской бой"),
        (["Escape"], r"^Начало push button"),
        (["F10", "Right", "Return"], r"Таблица рекордов: 1, "),
        (["Escape"], r"^Начало push button"),
    ]
    for keys, pattern in steps:
        at = len(session.spoken())
        session.keys(*keys)
        if not session.wait_for(pattern, 20, at):
            return "after %s Orca never said «%s»; it said: %s" % ("+".join(keys), pattern, session.spoken()[at:])
        said = session.spoken()[at:]
        if keys[-1] in ("Right", "Left") and any("push button" in line for line in said):
            return "between two menus the focus left the menu bar: %s" % said
        time.sleep(0.3)
    return None


def review(session, at, cell, result):
    """Goes over to the player's own grid and to the cell the computer shot
    at, and returns what went wrong, or None."""
    session.keys("Tab")
    found = session.wait_for(r"Ваше поле", 30, at)
    if not found:
        return "the own grid never had the focus; Orca said: %s" % session.spoken()[at:]
    at = found[0] + 1
    column, row = COLUMNS.index(cell[0]), int(cell[1:]) - 1
    moves = ["Down"] * row + ["Right"] * column
    if moves:
        session.keys(*moves)
    # A miss of the computer's reads as a miss; a hit, as the ship wounded
    # or, if a later shot of the turn sank it, sunk.
    found = session.wait_for(r"(^|\n| )%s, %s" % (cell, "мимо" if result == "мимо" else "(ранен|убит)"), 30, at)
    if not found:
        return "the computer's shot at %s was not read on the own grid; Orca said: %s" % (
            cell, session.spoken()[at:])
    print("Orca read on the own grid: " + found[1].replace("\n", " | "))
    return None


# The frozen clock of the game that plays to the end: the seed of every deal.
SEED = 1700000000
FROZEN_CLOCK = time.strftime("%Y-%m-%d %H:%M:%S", time.gmtime(SEED))


def cell_name(code):
    """A cell code of the game's (column × 10 + row) as Orca hears it."""
    return COLUMNS[code // 10] + str(code % 10 + 1)


def computer_fleet(trace):
    """The cells of the computer's ships at the deal of SEED, or what went
    wrong."""
    out = subprocess.run([trace, "--seed", str(SEED)], input="start\n", capture_output=True, text=True,
                         timeout=20).stdout
    found = re.search(r"^computerFleetCells ((?:\d+ ?){20})$", out, re.M)
    if not found:
        return "the trace tool gave no fleet: " + out[-400:]
    return [int(c) for c in found.group(1).split()]


def shots_until_lost(trace, shots):
    """How many of these shots at the computer's grid, the first ones of a
    game dealt at SEED, the player fires until the computer has won; None
    when the computer does not win."""
    lines = ["start"] + ["%d %d" % divmod(code, 10) for code in shots]
    out = subprocess.run([trace, "--seed", str(SEED)], input="\n".join(lines) + "\n", capture_output=True,
                         text=True, timeout=20).stdout
    fired = 0
    for line in out.splitlines():
        if re.match(r"\S+ computer \d+$", line):
            fired += 1
        elif line.startswith("message ") and "Увы" in line:
            return fired
    return None


def start_on_frozen_clock(session, game, names):
    """Starts a copy of the game whose clock stands at SEED, with a name
    list of these names, the last of them the last player."""
    folder = os.path.join(session.folder, "game")
    shutil.copytree(os.path.dirname(game), folder)
    lines = ["[Имена]", "Кол=%d" % len(names)] + ["Имя%d=%s" % (i + 1, n) for i, n in enumerate(names)]
    with open(os.path.join(folder, "Names.ini"), "wb") as f:
        f.write(("\r\n".join(lines + ["Посл=" + names[-1]]) + "\r\n").encode("cp1251"))
    # The wall clock stands still; Qt's timers run on the monotonic clock,
    # which stays real, and so do file times (faked ones make fontconfig
    # rebuild its caches).  The address sanitizer of a test build would
    # otherwise refuse a library loaded before it.
    env = dict(session.env, LD_PRELOAD=session.faketime, FAKETIME=FROZEN_CLOCK, TZ="UTC",
               FAKETIME_DONT_FAKE_MONOTONIC="1", NO_FAKE_STAT="1", ASAN_OPTIONS="verify_asan_link_order=0")
    session.start([os.path.join(folder, os.path.basename(game))], env=env, cwd=folder)


class Cursor:
    """The enemy grid's cursor, moved by the arrow keys."""

    def __init__(self, session, code):
        self.session, self.code = session, code

    def move_to(self, code):
        """Moves onto a cell and waits until Orca has said it; returns what
        went wrong, or None."""
        column, row = divmod(self.code, 10)
        to_column, to_row = divmod(code, 10)
        keys = ["Down"] * (to_row - row) + ["Up"] * (row - to_row)
        keys += ["Right"] * (to_column - column) + ["Left"] * (column - to_column)
        self.code = code
        if not keys:
            return None
        at = len(self.session.spoken())
        self.session.keys(*keys)
        if not self.session.wait_for(r"(^|\n| )%s, " % cell_name(code), 30, at):
            return "the cursor's move to %s was never spoken; Orca said: %s" % (cell_name(code),
                                                                               self.session.spoken()[at:])
        return None

    def fire(self, result):
        """Fires at the cell and waits for its result; returns the utterance
        index before the shot, the monotonic time of the shot and what went
        wrong, or None."""
        time.sleep(0.1)
        at = len(self.session.spoken())
        shot = time.monotonic()
        self.session.keys("space")
        if not self.session.wait_for(r"(^|\n)%s, %s" % (cell_name(self.code), result), 30, at):
            return at, shot, "the shot at %s was never spoken; Orca said: %s" % (cell_name(self.code),
                                                                              self.session.spoken()[at:])
        return at, shot, None


def enter_enemy_grid(session):
    """Tab onto the enemy grid; returns its cursor, or what went wrong."""
    at = len(session.spoken())
    session.keys("Tab")
    found = session.wait_for(r"(^|\n)(%s), " % CELL, 30, at)
    if not found or not session.wait_for(r"Поле противника", 1, at):
        return "the enemy's grid never had the focus; Orca said: %s" % session.spoken()[at:]
    name = re.search(r"(?:^|\n)(%s), " % CELL, found[1]).group(1)
    return Cursor(session, COLUMNS.index(name[0]) * 10 + int(name[1:]) - 1)


def spoken_at_the_end(session, at, shot, result, then, then_label):
    """Checks that the result was spoken after the last shot, before the
    utterance then, and while the end sound still played; returns what went
    wrong, or None."""
    timed = session.spoken_when()[at:]
    said = [text for _, text in timed]
    result_at = next((i for i, text in enumerate(said) if result in text), None)
    then_at = next((i for i, text in enumerate(said) if re.search(then, text)), None)
    if result_at is None:
        return "the result «%s» was never spoken; Orca said: %s" % (result, said)
    if then_at is None or then_at < result_at:
        return "«%s» was not spoken before «%s»: %s" % (result, then_label, said)
    sound = session.sound.sound_after(shot)
    # The end sounds last 2.2 seconds and more: a shorter stretch is not
    # the game's waiting for its end sound.
    if not sound or sound[1] - shot < 1.5:
        return "no end sound was heard after the last shot: %s" % (sound and (sound[0] - shot, sound[1] - shot),)
    spoken = timed[result_at][0]
    print("«%s» was spoken %.2f s after the last shot; the end sound played until %.2f s, «%s» came at %.2f s" % (
        result, spoken - shot, sound[1] - shot, then_label, timed[then_at][0] - shot))
    if spoken > sound[1]:
        return "the result «%s» was spoken only once the end sound had played, %.2f s after the last shot" % (
            result, spoken - shot)
    return None


def play_to_the_end(session, game, trace):
    """A won game, with its new record, and a lost one, by keyboard with the
    sound on; returns what went wrong, or None."""
    fleet = computer_fleet(trace)
    if isinstance(fleet, str):
        return fleet
    start_on_frozen_clock(session, game, ["Иван", "Orca"])
    if not session.wait_for(r"Начало push button", 30):
        return "Orca never said «Начало push button»"
    time.sleep(0.3)

    # The saved name is said once, as the text of the field the prompt names.
    at = len(session.spoken())
    session.keys("Return")
    if not session.wait_for(r"combo box", 30, at):
        return "the welcome dialog's field was never spoken; Orca said: %s" % session.spoken()[at:]
    time.sleep(0.5)
    said = session.spoken()[at:]
    print("Words spoken as the welcome dialog opens (%d): %s" % (sum(len(line.split()) for line in said),
                                                                  " | ".join(said)))
    if len(re.findall(r"\bOrca\b", " ".join(said))) != 1 or not re.search(r"Введите\s+Ваше\s+имя:", " ".join(said)):
        return "the welcome dialog did not say the prompt and the saved name once: %s" % said
    at = len(session.spoken())
    session.keys("Return")
    if not session.wait_for(r"Выберите расстановку", 30, at):
        return "the game never started; Orca said: %s" % session.spoken()[at:]
    if not session.wait_for(r"Начало push button", 10, at):
        subprocess.run(["xdotool", "search", "--name", "ШТОРМАЛЬ", "windowactivate"], env=session.env, timeout=20)
    time.sleep(0.3)

    # Won: every ship's cell and nothing else, row by row.
    cursor = enter_enemy_grid(session)
    if isinstance(cursor, str):
        return cursor
    for code in sorted(fleet, key=lambda c: (c % 10, c // 10)):
        failure = cursor.move_to(code)
        if failure:
            return failure
        at, shot, failure = cursor.fire(r"(ранен|убит)")
        if failure:
            return failure
    if not session.wait_for(r"Поздравляем", 30, at):
        return "the new-record dialog never came; Orca said: %s" % session.spoken()[at:]
    time.sleep(0.5)
    failure = spoken_at_the_end(session, at, shot, "ПОБЕДА! Вы затратили на партию - 10 ходов !", r"Поздравляем",
                                "Поздравляем !")
    if failure:
        return failure
    said = session.spoken()[at:]
    dialog = " | ".join(said[next(i for i, text in enumerate(said) if "Поздравляем" in text):])
    print("The new-record dialog read: " + dialog)
    if "Поздравляем ! Ваш результат попал в таблицу рекордов !!!" not in dialog or not re.search(
            r"(^| )1, Orca, 10\.", dialog):
        return "the new-record dialog did not read its congratulation and the new row: %s" % dialog
    at = len(session.spoken())
    session.keys("Return")
    if not session.wait_for(r"Хотите продолжить\?", 30, at):
        return "the end question never came after the new record; Orca said: %s" % session.spoken()[at:]
    time.sleep(0.3)
    # Yes: the next deal is the same, on the frozen clock.
    at = len(session.spoken())
    session.keys("Return")
    if not session.wait_for(r"Выберите расстановку", 30, at):
        return "the next game never started; Orca said: %s" % session.spoken()[at:]
    time.sleep(0.3)

    # Lost: water only, row by row, until the computer has sunk every ship;
    # the trace tool plays the same deal and tells at which shot.
    water = sorted((c for c in range(100) if c not in fleet), key=lambda c: (c % 10, c // 10))
    shots = shots_until_lost(trace, water)
    if not shots:
        return "the trace tool's computer never wins the game of water shots"
    cursor = enter_enemy_grid(session)
    if isinstance(cursor, str):
        return cursor
    for code in water[:shots]:
        failure = cursor.move_to(code)
        if failure:
            return failure
        at, shot, failure = cursor.fire(r"мимо")
        if failure:
            return failure
    if not session.wait_for(r"Хотите продолжить\?", 30, at):
        return "the end question never came after the lost game; Orca said: %s" % session.spoken()[at:]
    time.sleep(0.3)
    return spoken_at_the_end(session, at, shot, "Увы, друг мой, Вы проиграли сражение !", r"Хотите продолжить\?",
                             "Хотите продолжить?")


def main():
    to_the_end = sys.argv[1:2] == ["--to-the-end"]
    if len(sys.argv) != (4 if to_the_end else 2):
        print(__doc__, file=sys.stderr)
        return 2
    game = os.path.abspath(sys.argv[-2 if to_the_end else -1])
    tools = ["Xvfb", "dbus-daemon", "openbox", "orca", "xdotool"] + (["pulseaudio", "pactl", "parec"] if to_the_end else [])
    for tool in tools:
        if not shutil.which(tool):
            print("SKIPPED: %s is not installed" % tool)
            return SKIP
    if not os.access(BUS_LAUNCHER, os.X_OK):
        print("SKIPPED: %s is not installed" % BUS_LAUNCHER)
        return SKIP
    faketime = sorted(glob.glob("/usr/lib/*/faketime/libfaketime.so.1"))
    if to_the_end and not faketime:
        print("SKIPPED: libfaketime is not installed")
        return SKIP

    folder = tempfile.mkdtemp(prefix="shtormal-orca-")
    session = Session(folder)
    try:
        session.start_display()
        session.start_buses()
        if to_the_end:
            session.faketime = faketime[0]
            session.start_sound()
        session.start_orca()
        failure = play_to_the_end(session, game, sys.argv[-1]) if to_the_end else play(session, game)
        if MOVE_WORDS:
            print("Words spoken per move of the cursor: %.1f on average, %d at most, over %d moves" % (
                sum(MOVE_WORDS) / len(MOVE_WORDS), max(MOVE_WORDS), len(MOVE_WORDS)))
    except Skip as reason:
        print("SKIPPED: %s" % reason)
        failure = None
        skipped = True
    else:
        skipped = False
    finally:
        session.stop()
    if failure:
        print("FAILED: " + failure)
        print("Orca's log is kept in " + session.log)
        return 1
    shutil.rmtree(folder, ignore_errors=True)
    return SKIP if skipped else 0


if __name__ == "__main__":
    sys.exit(main())
