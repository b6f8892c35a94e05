"""Starts installed programs under a virtual X server, one after the other:
each is answered (flakeview "3", fillview "D" and "2"), its first frame is
awaited and Esc ends it. Exits 0 when every one exited 0 with nothing on
standard error.
Usage: python3 installed_smoke.py /usr/bin/flakeview /usr/bin/fillview"""

import os
import sys

from harness import Program, XServer

RUNS = {"flakeview": ("Koch Snowflake", b"3\n"), "fillview": ("fillview", b"D\n2\n")}


def main(binaries):
    server = XServer()
    failed = 0
    try:
        for binary in binaries:
            title, answer = RUNS[os.path.basename(binary)]
            program = Program(server, binary, title)
            try:
                program.answer(answer)
                program.wait_first_frame()
                status = program.escape()
                print("%s: exit status %d, stderr %r" % (binary, status, program.stderr()))
                failed += status != 0 or program.stderr() != b""
            finally:
                program.kill()
    finally:
        server.stop()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
