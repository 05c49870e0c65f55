#!/usr/bin/env python3
"""A Wine program's output ends with the program, also while other programs keep the desktop.

ctest waits for the end of a test's output. The first program that opens a window starts the
desktop process, which would keep that program's output open for as long as any program has
the desktop (scripts/wine-env.sh starts the desktop apart from every test for that reason): a
test would then run on after it ended, in a busy parallel run until its timeout.

Usage: desktop_output_test.py WINE_RUN HOLDER_EXE
"""
import os
import select
import subprocess
import sys
import time


def main():
    wine_run, holder = sys.argv[1], sys.argv[2]
    # The program whose output is watched: it may be the first on the desktop.
    first = subprocess.Popen([wine_run, holder, "500"], stdout=subprocess.PIPE,
                             stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
    line = first.stdout.readline()
    if line.strip() != b"window":
        print("the holder opened no window:", line)
        return 1
    # Another program keeps the desktop well past the first one's end.
    keeper = subprocess.Popen([wine_run, holder, "20000"], stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
    try:
        if keeper.stdout.readline().strip() != b"window":
            print("the keeper opened no window")
            return 1
        first.wait()
        ended = time.monotonic()
        # The first program's output must end now, not when the keeper lets the desktop go.
        fd = first.stdout.fileno()
        while True:
            ready, _, _ = select.select([fd], [], [], 0.2)
            if ready and not os.read(fd, 4096):
                print("output ended %.1f s after the program" % (time.monotonic() - ended))
                return 0
            if keeper.poll() is not None:
                print("the output stayed open until the desktop was left alone (%.1f s after "
                      "the program ended)" % (time.monotonic() - ended))
                return 1
    finally:
        keeper.kill()
        keeper.wait()


if __name__ == "__main__":
    sys.exit(main())
