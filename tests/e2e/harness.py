"""End-to-end harness for the curve viewers: a virtual X server, the real
program with its console on pipes, its window found by title, keys sent with
xdotool, and the window read back as exact pixels.

A Linux build runs with a test-only LD_PRELOAD library (CURVES_EVENT_HOOK)
that logs every handler call, so a test knows when a frame has finished and
can prove that a key caused no redraw.

A Windows build runs under Wine (see Wine), where no such library can reach
the program. There a frame is known to be finished when the window shows
exactly the picture the Linux build showed in the same state (a half-drawn
frame never does), and "no redraw" is proven by painting a mark into the
window from outside: only a frame would cover it.
"""

import array
import ctypes
import ctypes.util
import os
import re
import signal
import struct
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import zlib

TIMEOUT = 10.0      # level-10 frames take up to a second on a software renderer
QUIET = 0.3         # how long "no further event" is watched for
SCREEN = "2048x1536x24"

HOOK = os.environ.get("CURVES_EVENT_HOOK", "")
# Sanitized builds: the sanitizer's runtime must come before the hook, and the
# software OpenGL driver is kept loaded after it so that the frames of its
# allocations can still be named (and suppressed) at exit.
PRELOAD_FIRST = os.environ.get("CURVES_PRELOAD_FIRST", "")
PRELOAD_LAST = os.environ.get("CURVES_PRELOAD_LAST", "")
WINE_TIMEOUT = 30.0  # a Windows program's start under Wine, on a busy machine


def wait_until(condition, timeout=TIMEOUT, interval=0.01, what="condition"):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(interval)


class XServer:
    """One Xvfb for the life of a test class; programs run on it one by one."""

    def __init__(self, screen=SCREEN):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-screen", "0", screen, "-nolisten", "tcp", "-noreset",
             "-displayfd", str(write_end)],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as ready:
            number = ready.readline().strip()
        if not number:
            self.process.kill()
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number

    def env(self):
        env = dict(os.environ)
        env["DISPLAY"] = self.display
        return env

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env(), check=True,
                              capture_output=True, text=True).stdout

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=5)


class Wine:
    """Wine for running Windows builds on `server`: one prefix (created on
    first use), a persistent wineserver and the prefix initialised on that
    display before the first program, so that no program waits seconds for
    Wine's services or hands them its console pipes. Wine's own desktop
    process stays bound to the display: every program runs on `server`.
    A crash ends the program with a status instead of opening a debugger."""

    def __init__(self, server, prefix):
        self.server, self.prefix = server, os.path.abspath(prefix)
        os.makedirs(self.prefix, exist_ok=True)
        quiet = dict(stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                     stderr=subprocess.DEVNULL, env=self.env())
        subprocess.run(["wineserver", "-p"], check=True, **quiet)
        subprocess.run(["wineboot", "-i"], check=True, timeout=300, **quiet)
        # Wine's desktop process ends a second after the last Windows process
        # on it, and the next program starts it again as its own child: the
        # desktop then holds the program's standard error after it exits
        # (and in a new prefix waits 10 s for a service first). A command
        # interpreter that waits on an open pipe keeps the desktop up.
        quiet["stdin"] = subprocess.PIPE
        self.keeper = subprocess.Popen(["wine", "cmd.exe"], **quiet)

    def env(self):
        env = self.server.env()
        # WINEDEBUG: Wine's own diagnostics (and the launcher's hint that
        # 32-bit Wine is missing) share the program's standard error but are
        # not the program's output.
        env.update(WINEPREFIX=self.prefix, WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d",
                   WINEDEBUG="-all")
        return env

    @staticmethod
    def command(binary):
        return ["wine", os.path.abspath(binary)]

    @staticmethod
    def display_warning(binary):
        """What freeglut's Windows backend writes to standard error in
        glutInit under Wine, and only there: Wine copies DISPLAY into the
        Windows environment, freeglut takes it for a display device and
        fails to open it. Windows has no such variable."""
        argv0 = "Z:" + os.path.abspath(binary).replace("/", "\\")
        return (b"freeglut (" + argv0.encode() + b"): fgPlatformInitialize: CreateDC failed, "
                b"Screen size info may be incorrect\nThis is quite likely caused by a bad "
                b"'-display' parameter\n")

    def stop(self):
        self.keeper.stdin.close()
        subprocess.run(["wineserver", "-k"], env=self.env(), stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], env=self.env(), timeout=30)
        self.keeper.wait(timeout=30)


class XPainter:
    """Paints into another client's window, as any X client may. The window's
    owner is not told: only its next frame covers the paint again."""

    def __init__(self):
        lib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        lib.XOpenDisplay.restype = ctypes.c_void_p
        lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        lib.XCreateGC.restype = ctypes.c_void_p
        lib.XCreateGC.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_void_p]
        lib.XSetForeground.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_ulong]
        lib.XSetSubwindowMode.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_int]
        lib.XFillRectangle.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_void_p,
                                       ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint]
        lib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        lib.XFreeGC.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.lib = lib

    def fill(self, display, window, colour, left, top, width, height):
        """Fills a rectangle of `window` (and of the windows inside it, such as
        the one Wine renders OpenGL into) with 0xRRGGBB `colour`."""
        lib = self.lib
        connection = lib.XOpenDisplay(display.encode())
        if not connection:
            raise RuntimeError("cannot open display " + display)
        try:
            gc = lib.XCreateGC(connection, window, 0, None)
            lib.XSetForeground(connection, gc, colour)
            lib.XSetSubwindowMode(connection, gc, 1)  # IncludeInferiors
            lib.XFillRectangle(connection, window, gc, left, top, width, height)
            lib.XSync(connection, 0)
            lib.XFreeGC(connection, gc)
        finally:
            lib.XCloseDisplay(connection)


class Image:
    """A screenshot: width, height and one 0xRRGGBB int per pixel, row by row."""

    def __init__(self, width, height, pixels):
        self.width, self.height, self.pixels = width, height, pixels

    def at(self, x, y):
        return self.pixels[y * self.width + x]

    def colours(self):
        return set(self.pixels)

    def bounds(self, colour):
        """(left, top, right, bottom) of all pixels of `colour`, inclusive, or None."""
        w = self.width
        rows = [y for y in range(self.height)
                if colour in self.pixels[y * w:(y + 1) * w]]
        if not rows:
            return None
        left, right = w, -1
        for y in rows:
            row = self.pixels[y * w:(y + 1) * w]
            xs = [x for x, p in enumerate(row) if p == colour]
            left, right = min(left, xs[0]), max(right, xs[-1])
        return left, rows[0], right, rows[-1]

    def bands(self, colour):
        """Bounds of each horizontal band of rows that holds `colour`, top down."""
        w = self.width
        rows = [y for y in range(self.height) if colour in self.pixels[y * w:(y + 1) * w]]
        bands, start = [], None
        for i, y in enumerate(rows):
            if start is None:
                start = y
            if i + 1 == len(rows) or rows[i + 1] != y + 1:
                band = self.crop(0, start, w - 1, y)
                left, _, right, _ = band.bounds(colour)
                bands.append((left, start, right, y))
                start = None
        return bands

    def crop(self, left, top, right, bottom):
        w = self.width
        rows = [self.pixels[y * w + left:y * w + right + 1] for y in range(top, bottom + 1)]
        return Image(right - left + 1, bottom - top + 1,
                     array.array("I", [p for row in rows for p in row]))

    def __eq__(self, other):
        return (self.width, self.height, self.pixels) == (other.width, other.height, other.pixels)

    def save_ppm(self, path):
        with open(path, "wb") as out:
            out.write(b"P6 %d %d 255\n" % (self.width, self.height))
            out.write(bytes(c for p in self.pixels for c in ((p >> 16) & 255, (p >> 8) & 255, p & 255)))


def describe_difference(shot, expected):
    """A short account of how two pictures differ, for a failure message; both
    are kept as PPM files in the temporary folder for a person to look at."""
    folder = tempfile.mkdtemp(prefix="curves-pictures-")
    shot.save_ppm(os.path.join(folder, "shown.ppm"))
    expected.save_ppm(os.path.join(folder, "expected.ppm"))
    if (shot.width, shot.height) != (expected.width, expected.height):
        return "%dx%d shown, %dx%d expected (%s)" % (shot.width, shot.height, expected.width,
                                                      expected.height, folder)
    differ = [i for i, (a, b) in enumerate(zip(shot.pixels, expected.pixels)) if a != b]
    first = differ[0]
    return "%d pixels differ, the first at (%d, %d): %06x shown, %06x expected (%s)" % (
        len(differ), first % shot.width, first // shot.width, shot.pixels[first],
        expected.pixels[first], folder)


def read_png(path):
    """An 8-bit RGB or RGBA PNG file, not interlaced, as an Image (alpha
    dropped, after checking that it is opaque)."""
    with open(path, "rb") as source:
        data = source.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise AssertionError("%s is not a PNG file" % path)
    chunks, at = {}, 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        chunks.setdefault(kind, []).append(data[at + 8:at + 8 + length])
        at += 12 + length
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunks[b"IHDR"][0])
    if depth != 8 or colour not in (2, 6) or interlace:
        raise AssertionError("%s: depth %d, colour type %d, interlace %d" % (
            path, depth, colour, interlace))
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(chunks[b"IDAT"]))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                corner = previous[i - channels] if i >= channels else 0
                estimate = left + up - corner
                pa, pb, pc = abs(estimate - left), abs(estimate - up), abs(estimate - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(line))
        previous = line
    pixels = array.array("I")
    for line in rows:
        for x in range(0, stride, channels):
            if channels == 4 and line[x + 3] != 255:
                raise AssertionError("%s: pixel not opaque" % path)
            pixels.append((line[x] << 16) | (line[x + 1] << 8) | line[x + 2])
    return Image(width, height, pixels)


def parse_xwd(data):
    header = struct.unpack(">25I", data[:100])
    header_size, width, height = header[0], header[4], header[5]
    byte_order, bits_per_pixel, bytes_per_line, ncolors = header[7], header[11], header[12], header[19]
    if bits_per_pixel != 32:
        raise AssertionError("unexpected xwd depth %d" % bits_per_pixel)
    start = header_size + ncolors * 12
    pixels = array.array("I")
    for y in range(height):
        row = data[start + y * bytes_per_line:start + y * bytes_per_line + width * 4]
        pixels.frombytes(row)
    if (byte_order == 0) != (sys.byteorder == "little"):
        pixels.byteswap()
    return Image(width, height, array.array("I", (p & 0xFFFFFF for p in pixels)))


class Program:
    """One run of a viewer: console on pipes; for a Linux build handler events
    from the hook's log, for a Windows build (`wine` given) pictures only."""

    def __init__(self, server, binary, title, extra_env=None, wine=None, args=(), cwd=None):
        self.server, self.binary, self.title, self.window = server, binary, title, None
        self.wine = wine
        self.log_path = tempfile.mktemp(prefix="curves-events-")
        if wine:
            command, env = wine.command(binary) + list(args), wine.env()
        else:
            command, env = [binary, *args], server.env()
            env["LD_PRELOAD"] = ":".join(
                p for p in [PRELOAD_FIRST, os.path.abspath(HOOK), PRELOAD_LAST] if p)
            env["CURVES_EVENT_LOG"] = self.log_path
        env.update(extra_env or {})
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, env=env, cwd=cwd)
        self._stdout, self._stderr = bytearray(), bytearray()
        self._readers = [self._reader(self.process.stdout, self._stdout),
                         self._reader(self.process.stderr, self._stderr)]

    @staticmethod
    def _reader(stream, into):
        def run():
            while True:
                chunk = os.read(stream.fileno(), 65536)
                if not chunk:
                    return
                into.extend(chunk)
        thread = threading.Thread(target=run, daemon=True)
        thread.start()
        return thread

    # Console ---------------------------------------------------------------
    def stdout(self):
        return bytes(self._stdout)

    def stderr(self):
        """Standard error; under Wine without the one warning that only Wine
        makes freeglut print (Wine.display_warning), and nothing else taken."""
        text = bytes(self._stderr)
        if self.wine:
            text = text.replace(self.wine.display_warning(self.binary), b"", 1)
        return text

    def raw_stderr(self):
        return bytes(self._stderr)

    def wait_for_output(self, expected):
        """Waits until stdout is exactly `expected`: that the program shows a
        prompt while it waits for input proves the prompt was flushed."""
        try:
            wait_until(lambda: self.stdout() == expected, timeout=WINE_TIMEOUT if self.wine else 5,
                       what="console output")
        except AssertionError:
            raise AssertionError("console output %r, expected %r" % (self.stdout(), expected))

    def answer(self, text, close=True):
        self.process.stdin.write(text)
        self.process.stdin.flush()
        if close:
            self.process.stdin.close()

    def wait_exit(self, timeout=TIMEOUT):
        code = self.process.wait(timeout=timeout)
        for reader in self._readers:
            reader.join(timeout=5)
        return code

    # Events ----------------------------------------------------------------
    def events(self):
        try:
            with open(self.log_path) as log:
                return log.read().splitlines()
        except FileNotFoundError:
            return []

    def wait_event(self, pattern, after=0):
        """Index of the first event from `after` on that matches `pattern`."""
        regex = re.compile(pattern)

        def find():
            for i, line in enumerate(self.events()[after:], after):
                if regex.fullmatch(line):
                    return i + 1
            return 0
        return wait_until(find, what="event " + pattern) - 1

    def frames(self):
        return self.events().count("display-end")

    def wait_quiet(self, quiet=QUIET):
        """Waits until no handler has run for `quiet` seconds and no frame is half done."""
        last = None
        stable_since = time.monotonic()
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            events = self.events()
            if len(events) != last:
                last, stable_since = len(events), time.monotonic()
            elif (time.monotonic() - stable_since >= quiet
                  and events.count("display-begin") == events.count("display-end")):
                return events
            time.sleep(0.02)
        raise AssertionError("the program never went quiet")

    # Window ----------------------------------------------------------------
    def find_window(self):
        """The window by its title. Under Wine with no window manager the X
        window is the client area alone: Wine leaves the frame and title bar
        to a window manager, and renders OpenGL into a child window that
        covers the whole of it."""
        def search():
            result = subprocess.run(
                ["xdotool", "search", "--onlyvisible", "--name", "^%s$" % re.escape(self.title)],
                env=self.server.env(), capture_output=True, text=True)
            ids = result.stdout.split()
            return ids[0] if ids else None
        self.window = wait_until(search, interval=0.02, timeout=WINE_TIMEOUT if self.wine else TIMEOUT,
                                 what="window " + self.title)
        return self.window

    def wait_first_frame(self):
        self.find_window()
        self.wait_event("display-end")
        return self.wait_quiet()

    def geometry(self):
        info = subprocess.run(["xwininfo", "-id", self.window], env=self.server.env(),
                              capture_output=True, text=True, check=True).stdout
        field = lambda name: int(re.search(name + r":\s+(-?\d+)", info).group(1))
        return (field("Absolute upper-left X"), field("Absolute upper-left Y"),
                field("Width"), field("Height"))

    def screenshot(self):
        data = subprocess.run(["xwd", "-silent", "-id", self.window], env=self.server.env(),
                              capture_output=True, check=True).stdout
        return parse_xwd(data)

    def window_class(self):
        """The window's WM_CLASS: (instance name, class name), or None."""
        text = subprocess.run(["xprop", "-id", self.window, "WM_CLASS"], env=self.server.env(),
                              capture_output=True, text=True, check=True).stdout
        names = re.findall(r'"([^"]*)"', text)
        return tuple(names) if names else None

    def wait_picture(self, expected, timeout=WINE_TIMEOUT):
        """Waits until the window shows exactly `expected`; returns the
        seconds that took. A frame still being drawn, or an old frame left in
        place, never equals the finished picture of the state expected."""
        start = time.monotonic()
        while True:
            shot = self.screenshot()
            if shot == expected:
                return time.monotonic() - start
            if time.monotonic() - start > timeout:
                raise AssertionError("the window never showed the expected picture: "
                                     + describe_difference(shot, expected))
            time.sleep(0.02)

    def assert_unchanged(self, expected, seconds):
        """Fails as soon as the window differs from `expected` within `seconds`."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            shot = self.screenshot()
            if shot != expected:
                raise AssertionError("the window changed: " + describe_difference(shot, expected))
            time.sleep(0.05)

    def paint_mark(self, colour=0x000000, left=0, top=0, size=8):
        """Paints a square into the window from outside; returns the picture
        with it. Only a frame of the program covers it again."""
        XPainter().fill(self.server.display, int(self.window), colour, left, top, size, size)
        return self.screenshot()

    def press(self, name):
        """Sends one key press and release without waiting for anything. Under
        Wine the events go to the window itself (Wine takes keys only for the
        window that has them, and with no window manager nothing gives it the
        focus)."""
        if self.wine:
            self.server.xdotool("key", "--window", self.window, name)
        else:
            self.server.xdotool("windowfocus", "--sync", self.window)
            self.server.xdotool("key", name)

    def window_icons(self):
        """The images of the window's _NET_WM_ICON property: (width, height,
        pixels as 0xAARRGGBB row by row) for each."""
        text = subprocess.run(["xprop", "-id", self.window, "-notype", "-f", "_NET_WM_ICON",
                               "32c", "_NET_WM_ICON"], env=self.server.env(),
                              capture_output=True, text=True, check=True).stdout
        if "=" not in text:
            return []
        values = [int(v) for v in text.split("=", 1)[1].split(",")]
        images = []
        while values:
            width, height = values[0], values[1]
            images.append((width, height, values[2:2 + width * height]))
            values = values[2 + width * height:]
        return images

    def _settle(self, before, last_end):
        """Waits for the handler end line matching `last_end` (the last one
        that an action causes), then for the frame that any redisplay posted
        since `before` brings, then for quiet. Returns the redisplays posted
        and the frames begun since `before`."""
        end = self.wait_event(last_end, after=before)
        ends = [(i, line) for i, line in enumerate(self.events()[:end + 1])
                if i >= before and " posted=" in line]
        posted = sum(int(line.rsplit("=", 1)[1]) for _, line in ends)
        posting = [i for i, line in ends if not line.endswith("posted=0")]
        if posting:
            self.wait_event("display-end", after=posting[-1])
        self.wait_quiet()
        return posted, self.events()[before:].count("display-begin")

    def key(self, name):
        """Sends one key and waits for its handler; returns the redisplays it
        posted and the frames drawn (none, after a quiet spell that shows no
        frame follows)."""
        before = len(self.events())
        self.press(name)
        return self._settle(before, r"(special|keyboard)-end \d+ posted=\d+")

    # Mouse: positions are pixels of the window, from its top left; they may
    # lie outside it.
    def pointer_to(self, x, y):
        # Without --sync: it waits 15 s when the pointer is already there.
        # The server handles the move before any later request of the test.
        left, top, _, _ = self.geometry()
        self.server.xdotool("mousemove", str(left + x), str(top + y))

    def click(self, x_button, x, y):
        """Clicks X button `x_button` (4 and 5 are the wheel's notches away
        from and toward the user) at (x, y); returns (posted, frames). Under
        Wine there is no event log: it returns None at once."""
        before = len(self.events())
        self.pointer_to(x, y)
        self.server.xdotool("click", str(x_button))
        if self.wine:
            return None
        return self._settle(before, r"mouse-end %d 1 posted=\d+" % (x_button - 1))

    def wheel(self, x, y, notches):
        """Turns the wheel by `notches` at (x, y), positive away from the user,
        one notch at a time; returns (posted, frames) of each notch."""
        button = 4 if notches > 0 else 5
        return [self.click(button, x, y) for _ in range(abs(notches))]

    def wheel_burst(self, x, y, notches):
        """Turns the wheel by `notches` at (x, y) in one burst, as a fast
        hand does, then waits for the last notch's handler and any frame;
        returns the redisplays each notch posted."""
        before = len(self.events())
        button = 4 if notches > 0 else 5
        self.pointer_to(x, y)
        self.server.xdotool("click", "--repeat", str(abs(notches)), "--delay", "1", str(button))
        ends = r"mouse-end %d 1 posted=(\d+)" % (button - 1)
        wait_until(lambda: len([e for e in self.events()[before:] if re.fullmatch(ends, e)])
                   == abs(notches), what="%d notches" % abs(notches))
        self.wait_quiet()
        return [int(re.fullmatch(ends, e).group(1)) for e in self.events()[before:]
                if re.fullmatch(ends, e)]

    def drag(self, path, during=None):
        """Holds the left button from the first point of `path` along the
        others to the last, then lets go; `during`, if given, runs while the
        button is held at the last point. Returns (posted, frames)."""
        before = len(self.events())
        self.pointer_to(*path[0])
        self.server.xdotool("mousedown", "1")
        for point in path[1:]:
            self.pointer_to(*point)
        if during:
            # The window must have seen the last move before `during` acts,
            # or what `during` counts would take in that move's redisplay.
            if not self.wine:
                self.wait_event(r"motion %d %d" % tuple(path[-1]), after=before)
            during()
        self.server.xdotool("mouseup", "1")
        if self.wine:
            return None
        return self._settle(before, r"mouse-end 0 1 posted=\d+")

    def resize(self, width, height):
        before = len(self.events())
        self.server.xdotool("windowsize", self.window, str(width), str(height))
        self.wait_event("display-end", after=before)
        return self.wait_quiet()[before:]

    def escape(self):
        """Ends the program with Esc. The key is released only after the
        program is gone, so the server is not left with Escape held down.
        Under Wine the press is sent to the window itself and changes nothing
        in the server: no release follows."""
        if self.wine:
            self.server.xdotool("keydown", "--window", self.window, "Escape")
            return self.wait_exit()
        self.server.xdotool("windowfocus", "--sync", self.window)
        self.server.xdotool("keydown", "Escape")
        try:
            return self.wait_exit()
        finally:
            self.server.xdotool("keyup", "Escape")

    def cpu_seconds(self):
        with open("/proc/%d/stat" % self.process.pid) as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def kill(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGKILL)
            self.process.wait()
        for reader in self._readers:
            reader.join(timeout=5)
        for stream in (self.process.stdin, self.process.stdout, self.process.stderr):
            try:
                stream.close()
            except (BrokenPipeError, ValueError):
                pass
        try:
            os.unlink(self.log_path)
        except FileNotFoundError:
            pass


class ViewerTestCase(unittest.TestCase):
    """Runs a viewer on one virtual X server per test class. Subclasses set
    `binary`, `title` and `dialogue` (the console output of a normal run)."""

    binary = title = dialogue = None
    screen = SCREEN

    @classmethod
    def setUpClass(cls):
        cls.server = XServer(cls.screen)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def launch(self, first_prompt=None, env=None, binary=None, wine=None, args=(), cwd=None):
        """Starts the viewer (or `binary`, under `wine` if given) with `args`,
        with `env` added to its environment, in the folder `cwd` if given, and
        waits until it shows `first_prompt`, if given."""
        program = Program(self.server, binary or self.binary, self.title, env, wine, args, cwd)
        self.addCleanup(program.kill)
        if first_prompt is not None:
            program.wait_for_output(first_prompt)
        return program

    def assert_window_icons(self, program, square, letter, letter_cell):
        """The window carries 16 x 16 and 32 x 32 icons: the square's colour in
        the corner, the letter's at `letter_cell` (x, y on the 16 x 16 grid),
        at most 16 colours, all opaque."""
        icons = program.window_icons()
        self.assertEqual([(w, h) for w, h, _ in icons], [(16, 16), (32, 32)])
        for size, _, pixels in icons:
            scale = size // 16
            at = lambda x, y: pixels[y * scale * size + x * scale]
            self.assertEqual(at(0, 0), 0xFF000000 | square)
            self.assertEqual(at(15, 15), 0xFF000000 | square)
            self.assertEqual(at(*letter_cell), 0xFF000000 | letter)
            self.assertLessEqual(len(set(pixels)), 16)
            self.assertTrue(all(p >> 24 == 0xFF for p in pixels))

    def assert_moved_by(self, before, after, dx, dy, colour, outside=None):
        """`after` is `before` moved by (dx, dy) pixels wherever both show
        the same part of the picture (and outside the box `outside`, left,
        top, right, bottom inclusive, in either picture). Rounding in the
        renderer may flip the odd pixel at the end of a moved line, so up to
        1 in 100 of `colour`'s pixels may differ, each next to a pixel of
        `colour` in both pictures."""
        def excluded(x, y):
            return outside and outside[0] <= x <= outside[2] and outside[1] <= y <= outside[3]

        def in_both(x, y):
            return (0 <= x - dx < before.width and 0 <= y - dy < before.height
                    and 0 <= x < after.width and 0 <= y < after.height
                    and before.at(x - dx, y - dy) == colour == after.at(x, y))
        compared, differing = 0, []
        for y in range(max(0, dy), min(after.height, before.height + dy)):
            for x in range(max(0, dx), min(after.width, before.width + dx)):
                if excluded(x, y) or excluded(x - dx, y - dy):
                    continue
                old, new = before.at(x - dx, y - dy), after.at(x, y)
                if colour in (old, new):
                    compared += 1
                    if old != new:
                        differing.append((x, y))
        self.assertGreater(compared, 1000)
        self.assertLessEqual(len(differing), compared / 100, differing)
        for x, y in differing:
            self.assertTrue(any(in_both(x + i, y + j) for i in (-1, 0, 1) for j in (-1, 0, 1)),
                            "pixel %d, %d is not at the edge of a line" % (x, y))

    def assert_exits_cleanly(self, program, expected_output=None):
        """Esc ends the program with status 0, the console shows exactly
        `expected_output` and nothing was written to standard error."""
        self.assertEqual(program.escape(), 0)
        self.assertEqual(program.stdout(), expected_output or self.dialogue)
        self.assertEqual(program.stderr(), b"")


def run_under_xvfb(command):
    """Runs one command with DISPLAY set to a fresh virtual server; returns its status."""
    server = XServer()
    try:
        return subprocess.run(command, env=server.env()).returncode
    finally:
        server.stop()


if __name__ == "__main__":
    sys.exit(run_under_xvfb(sys.argv[1:]))
