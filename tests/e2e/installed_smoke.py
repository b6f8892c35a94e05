"""Starts an installed flakeview under a virtual X server, answers "3",
waits for its first frame and ends it with Esc; exits 0 when it exited 0
with nothing on standard error.
Usage: python3 installed_smoke.py /usr/bin/flakeview"""

import sys

from harness import Program, XServer


def main(binary):
    server = XServer()
    program = Program(server, binary, "Koch Snowflake")
    try:
        program.answer(b"3\n")
        program.wait_first_frame()
        status = program.escape()
        print("%s: exit status %d, stderr %r" % (binary, status, program.stderr()))
        return 0 if status == 0 and program.stderr() == b"" else 1
    finally:
        program.kill()
        server.stop()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
