#!/usr/bin/env python3
"""Cold start of the headless runner to its first screen, in wall-clock milliseconds.

Each run is a new process (`--headless`, `--trace` to a pipe); the time is taken from the spawn to
the first of: the runner's log line "consent window shown" (a fresh data folder's first screen) or
the trace's first flow state (`state <alias>`: a returning player's first screen). Either is active
in the frame that reports it, and that frame is drawn.
  --fresh (default)  every run on an empty data folder: the consent window;
  --returning        one untimed run answers the consent (a play script) on a folder; the timed
                     runs then start on it and open on the flow's first screen.
Prints each run and the median.

Usage: scripts/measure-cold-start.py [--game build/release/app/game] [--runs 3] [--returning]
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

CONSENT_LINE = "consent window shown"


def one_run(game, data_dir, extra=(), stop=True, timeout=30.0):
    with tempfile.TemporaryDirectory() as tmp:
        fifo = os.path.join(tmp, "trace")
        os.mkfifo(fifo)
        done = threading.Event()
        first = []

        def report(what):
            if not first:
                first.append(((time.perf_counter() - start) * 1000.0, what))
            done.set()

        def read_log(stream):
            for line in stream:
                if CONSENT_LINE in line:
                    report("consent window")
            done.set()

        def read_trace():
            with open(fifo, "r") as trace:  # opens once the runner opens its end
                for line in trace:
                    if line.startswith("state "):
                        report("state " + line.split()[1])

        start = time.perf_counter()
        proc = subprocess.Popen([game, "--headless", "--data-dir", data_dir, "--trace", fifo, *extra],
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        threads = [threading.Thread(target=read_log, args=(proc.stderr,), daemon=True),
                   threading.Thread(target=read_trace, daemon=True)]
        for t in threads:
            t.start()
        done.wait(timeout)
        if stop:
            proc.terminate()
        try:
            proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
        return first[0] if first else None


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", default="build/release/app/game")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--returning", action="store_true")
    args = parser.parse_args()
    if not os.access(args.game, os.X_OK):
        sys.exit(f"no runner at {args.game}: build the game target first")
    figures = []
    data = tempfile.mkdtemp(prefix="cold-start-")
    try:
        if args.returning:
            with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as play:
                play.write("wait AcceptButton 10\ntap AcceptButton\nsleep 1\nquit\n")
            one_run(args.game, data, ("--play", play.name), stop=False)
            os.unlink(play.name)
        for i in range(args.runs):
            if not args.returning:
                shutil.rmtree(data)
                os.mkdir(data)
            result = one_run(args.game, data, ("--frames", "600"))
            if result is None:
                sys.exit("the run showed no first screen (no consent window, no flow state)")
            ms, what = result
            figures.append(ms)
            print(f"run {i + 1}: {ms:.1f} ms to the {what}")
    finally:
        shutil.rmtree(data, ignore_errors=True)
    print(f"median: {statistics.median(figures):.1f} ms")


if __name__ == "__main__":
    main()
