#!/usr/bin/env python3
"""Runs the same random trace sessions through two builds of shtormal-trace
and reports every session whose standard output, standard error, exit status,
records table (Rec.qrx) or the files left in its folder differ.

A session is a random seed, random answers to the end-of-game question, a
random player name, a records folder (absent, empty, or holding the table an
earlier session left) and random input lines: presses of Start, new games,
clicks outside, the records view, shots at random cells, and in some sessions
shots at the computer's ships first (from the fleet the reference deals), so
that games are won and records written.

Usage: scripts/compare-traces.py REFERENCE_TRACE NEW_TRACE [SESSIONS [SEED]]
Exit status 0 when every session matches, 1 otherwise.
"""

import os
import random
import shutil
import subprocess
import sys
import tempfile

NAMES = ["Безымянный", "Иван", "Мария-Анна", "A", "Штормовой капитан", "x" * 16, "x" * 17, "Ё ё", " lead",
         "tab\there", "Ω"]


def run(trace, args, text, folder):
    proc = subprocess.run([trace] + args, input=text.encode(), capture_output=True, cwd=folder, timeout=60)
    table = None
    left = None
    if folder is not None:
        path = os.path.join(folder, "Rec.qrx")
        if os.path.exists(path):
            with open(path, "rb") as f:
                table = f.read()
        # Nothing but the table may stay behind: no temporary, no lock.
        left = sorted(os.listdir(folder))
    return proc.stdout, proc.stderr, proc.returncode, table, left


def computer_fleet(trace, seed):
    out = run(trace, ["--seed", str(seed)], "start\n", None)[0]
    for line in out.decode().splitlines():
        if line.startswith("computerFleet "):
            digits = line.split(" ", 1)[1]
            return [c for c in range(100) if digits[c] != "0"]
    return []


def session_input(rng, ships):
    lines = []
    if ships is None:
        for _ in range(rng.randint(0, 3)):
            lines.append(rng.choice(["start", "new", "outside", "# comment", ""]))
    if ships is not None or rng.random() < 0.9:
        lines.append("start")
    if ships is not None:
        order = list(ships)
        rng.shuffle(order)
        misses = [c for c in range(100) if c not in ships]
        rng.shuffle(misses)
        first = rng.randint(0, 5)
        cells = order[:first] + misses[:rng.randint(0, 12)] + order[first:]
        lines += ["%d %d" % (c // 10, c % 10) for c in cells]
    cells = list(range(100))
    rng.shuffle(cells)
    for c in cells[:rng.randint(0, 120)]:
        r = rng.random()
        if r < 0.04:
            lines.append("start")
        elif r < 0.06:
            lines.append("new")
        elif r < 0.08:
            lines.append("outside")
        elif r < 0.10:
            lines.append("records-view")
        else:
            lines.append("%d %d" % (c // 10, c % 10))
    if rng.random() < 0.3:
        lines.append("records-view")
    if rng.random() < 0.02:
        lines.append("not a line")
    return "".join(l + "\n" for l in lines)


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    ref, new = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    sessions = int(sys.argv[3]) if len(sys.argv) > 3 else 300
    rng = random.Random(int(sys.argv[4]) if len(sys.argv) > 4 else 17)
    work = tempfile.mkdtemp(prefix="compare-traces-")
    carried = None  # a table an earlier session left, for a later one to start from
    failures = wins = tables = 0
    try:
        for number in range(sessions):
            seed = rng.choice([rng.randint(0, 2**32 - 1), rng.randint(0, 2000), 1700000000 + rng.randint(0, 10**6)])
            args = ["--seed", str(seed)]
            if rng.random() < 0.7:
                args += ["--answers", ",".join(rng.choice(["yes", "no"]) for _ in range(rng.randint(1, 4)))]
            use_records = rng.random() < 0.6
            if use_records:
                args += ["--records-dir", "."]
                if rng.random() < 0.7:
                    args += ["--name", rng.choice(NAMES)]
            ships = computer_fleet(ref, seed) if rng.random() < 0.6 else None
            text = session_input(rng, ships)
            if not use_records:
                text = text.replace("records-view\n", "")
            carry = use_records and carried is not None and rng.random() < 0.6
            results = []
            for label, trace in (("ref", ref), ("new", new)):
                folder = os.path.join(work, "s%d-%s" % (number, label))
                os.mkdir(folder)
                if carry:
                    with open(os.path.join(folder, "Rec.qrx"), "wb") as f:
                        f.write(carried)
                results.append(run(trace, args, text, folder))
            if results[0] != results[1]:
                failures += 1
                print("session %d differs: args %s" % (number, args))
                with open(os.path.join(work, "s%d.in" % number), "w") as f:
                    f.write(text)
                for label, a, b in zip(("stdout", "stderr", "exit status", "Rec.qrx", "files left"), results[0], results[1]):
                    if a != b:
                        print("  %s differs" % label)
            out, _, _, table, _ = results[0]
            wins += out.count(b"\nrecords ")
            if table is not None:
                tables += 1
                carried = table
        print("%d sessions, %d differ; %d won games, %d records tables compared" % (sessions, failures, wins, tables))
        if failures:
            print("inputs kept in %s" % work)
            return 1
        shutil.rmtree(work)
        return 0
    except BaseException:
        print("inputs kept in %s" % work)
        raise


if __name__ == "__main__":
    sys.exit(main())
