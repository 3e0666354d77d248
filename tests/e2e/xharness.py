"""Drives a real program on a private Xvfb: finds its window, sends XTEST keys
and buttons, captures pixels, and closes it the way a window manager does."""

import os
import re
import select
import shutil
import subprocess
import tempfile
import time
from collections import Counter

START_TIMEOUT = 30.0      # seconds for Xvfb or a program's window to appear
EXIT_TIMEOUT = 10.0       # seconds for a process to end once asked to
TOOL_TIMEOUT = 20.0       # seconds for one X tool command
POLL_INTERVAL = 0.05      # seconds between two looks at a changing state
KEY_DELAY_MS = 4          # milliseconds between two keys of one xdotool call

# Variables of the caller's environment that must not reach a program or tool:
# the display is always the harness's own.
DROPPED_VARIABLES = ("DISPLAY", "XAUTHORITY")

# One match per pixel from the start of a capture: any black pixels, then
# the next pixel (three bytes, so matches stay on pixel boundaries).
LIT_PIXEL = re.compile(rb"(?s)(?:\x00\x00\x00)*(...)")

# The one launcher of the private X server, shared with the scripts.
XVFB_LAUNCHER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "lib", "xvfb")

ARTIFACT_DIR = os.environ.get("E2E_ARTIFACTS", "")  # where failing frames are saved
WM_CLOSE = os.environ.get("E2E_WM_CLOSE", "")       # the WM_DELETE_WINDOW sender


class HarnessError(AssertionError):
    """Something the harness waited for did not happen in time."""


def clean_environment(display=None, path=None, extra=None):
    """The caller's environment with the display set to ours (or unset), a
    directory put first on PATH if one is given, and any extra settings."""
    env = {k: v for k, v in os.environ.items() if k not in DROPPED_VARIABLES}
    env.update(extra or {})
    if display is not None:
        env["DISPLAY"] = display
    if path is not None:
        env["PATH"] = path + os.pathsep + env.get("PATH", "")
    return env


def read_line(fd, timeout):
    """Read one line from a pipe within the timeout; '' on end of file."""
    deadline = time.monotonic() + timeout
    data = b""
    while not data.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0:
            raise HarnessError("no line on the pipe within %.0f s" % timeout)
        ready, _, _ = select.select([fd], [], [], left)
        if not ready:
            continue
        chunk = os.read(fd, 64)
        if not chunk:
            break
        data += chunk
    return data.decode().strip()


def end_process(process):
    """Kill a process we started, by its id, and reap it."""
    if process.poll() is None:
        process.kill()
    try:
        process.wait(timeout=EXIT_TIMEOUT)
    except subprocess.TimeoutExpired:
        pass


class XServer:
    """A private Xvfb on a display number it chooses itself (-displayfd)."""

    def __init__(self):
        self.log = tempfile.TemporaryFile()
        read_fd, write_fd = os.pipe()
        try:
            self.process = subprocess.Popen(
                [XVFB_LAUNCHER, str(write_fd)],
                pass_fds=(write_fd,), stdin=subprocess.DEVNULL,
                stdout=subprocess.DEVNULL, stderr=self.log)
        finally:
            os.close(write_fd)
        try:
            number = read_line(read_fd, START_TIMEOUT)
        except HarnessError:
            self.stop()
            raise
        finally:
            os.close(read_fd)
        if not number.isdigit():
            self.stop()
            raise HarnessError("Xvfb did not start: %s" % self.log_text())
        self.display = ":" + number

    def log_text(self):
        self.log.seek(0)
        return self.log.read().decode(errors="replace")

    def tool(self, *args):
        """Run an X client tool against this server; its standard output."""
        done = subprocess.run(list(args), env=clean_environment(self.display),
                              stdin=subprocess.DEVNULL, capture_output=True,
                              timeout=TOOL_TIMEOUT)
        if done.returncode != 0:
            raise HarnessError("%s failed (%d): %s" % (
                " ".join(args), done.returncode, done.stderr.decode(errors="replace")))
        return done.stdout

    def windows_named(self, title):
        """Ids of the visible windows whose title is exactly the given text."""
        pattern = "^" + re.sub(r"([.^$*+?()\[\]{}|\\])", r"\\\1", title) + "$"
        found = subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--name", pattern],
            env=clean_environment(self.display), stdin=subprocess.DEVNULL,
            capture_output=True, timeout=TOOL_TIMEOUT)
        ids = [int(line) for line in found.stdout.split()]
        # xdotool matches names without regard to case: keep exact titles only.
        return [w for w in ids
                if self.tool("xdotool", "getwindowname", str(w)).decode().rstrip("\n") == title]

    def stop(self):
        end_process(self.process)


class App:
    """One run of a program, started by path, with its output kept."""

    def __init__(self, argv, display=None, cwd=None, path=None, extra_env=None):
        self.argv = list(argv)
        self.out = tempfile.TemporaryFile()
        self.err = tempfile.TemporaryFile()
        env = clean_environment(display, path, extra_env)
        executable = shutil.which(self.argv[0], path=env["PATH"]) if path else None
        self.process = subprocess.Popen(
            self.argv, executable=executable, cwd=cwd, env=env,
            stdin=subprocess.DEVNULL, stdout=self.out, stderr=self.err)
        self.pid = self.process.pid

    def running(self):
        return self.process.poll() is None

    def wait_exit(self, timeout=EXIT_TIMEOUT):
        """The exit status, once the process has ended within the timeout."""
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise HarnessError("%s still running after %.0f s" % (self.argv[0], timeout))

    def stdout_text(self):
        self.out.seek(0)
        return self.out.read().decode(errors="replace")

    def stderr_text(self):
        self.err.seek(0)
        return self.err.read().decode(errors="replace")

    def resident_kib(self):
        """VmRSS of the running process, in KiB."""
        with open("/proc/%d/status" % self.pid) as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        raise HarnessError("no VmRSS for process %d" % self.pid)

    def stop(self):
        end_process(self.process)


class Frame:
    """The RGB pixels of one window capture, 8 bits a channel, rows top down."""

    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    @staticmethod
    def from_ppm(blob):
        """Parse a binary PPM (P6, maxval 255)."""
        fields = []
        pos = 0
        while len(fields) < 4:
            while blob[pos:pos + 1].isspace():
                pos += 1
            if blob[pos:pos + 1] == b"#":
                pos = blob.index(b"\n", pos) + 1
                continue
            start = pos
            while not blob[pos:pos + 1].isspace():
                pos += 1
            fields.append(blob[start:pos])
        magic, width, height, maxval = fields[0], int(fields[1]), int(fields[2]), int(fields[3])
        if magic != b"P6" or maxval != 255:
            raise HarnessError("not an 8-bit binary PPM: %r %d" % (magic, maxval))
        data = blob[pos + 1:pos + 1 + width * height * 3]
        if len(data) != width * height * 3:
            raise HarnessError("short PPM: %d bytes for %dx%d" % (len(data), width, height))
        return Frame(width, height, data)

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])

    def centre(self):
        return self.pixel(self.width // 2, self.height // 2)

    def pixels(self):
        """Every pixel as an (r, g, b) tuple, row by row."""
        d = self.data
        return zip(d[0::3], d[1::3], d[2::3])

    def lit_pixels(self):
        """(index, (r, g, b)) of every pixel that is not black: the scenes
        are mostly black, so this is much quicker than looking at each pixel."""
        for match in LIT_PIXEL.finditer(self.data):
            pixel = match.group(1)
            if pixel != b"\0\0\0":
                yield match.start(1) // 3, tuple(pixel)

    def colour_counts(self):
        counts = Counter(colour for _, colour in self.lit_pixels())
        counts[(0, 0, 0)] = self.width * self.height - sum(counts.values())
        return counts

    def count(self, predicate):
        """How many pixels satisfy the predicate on (r, g, b)."""
        return sum(n for colour, n in self.colour_counts().items() if predicate(colour))

    def run_length(self, x, y, dx, dy, predicate):
        """How many pixels from (x, y) on, stepping by (dx, dy), satisfy the predicate."""
        n = 0
        while 0 <= x < self.width and 0 <= y < self.height and predicate(self.pixel(x, y)):
            n += 1
            x += dx
            y += dy
        return n

    def differing_pixels(self, other):
        """How many pixels differ between two captures of one window."""
        if (self.width, self.height) != (other.width, other.height):
            return self.width * self.height
        row = 3 * self.width
        differing = 0
        for start in range(0, len(self.data), row):
            a, b = self.data[start:start + row], other.data[start:start + row]
            if a != b:
                differing += sum(1 for i in range(0, row, 3) if a[i:i + 3] != b[i:i + 3])
        return differing

    def masked(self, keep):
        """A copy in which every pixel that `keep` rejects is black."""
        out = bytearray(len(self.data))
        for i, colour in self.lit_pixels():
            if keep(colour):
                out[3 * i:3 * i + 3] = bytes(colour)
        return Frame(self.width, self.height, bytes(out))

    def save(self, path):
        """Write the frame as a PNG (through ImageMagick)."""
        header = b"P6\n%d %d\n255\n" % (self.width, self.height)
        subprocess.run(["convert", "ppm:-", path], input=header + self.data,
                       check=True, timeout=TOOL_TIMEOUT)


class Window:
    """The top-level window of a running program on our server."""

    def __init__(self, server, app, wid):
        self.server, self.app, self.id = server, app, wid
        self.centre = None  # the pointer's place for input, once known

    @staticmethod
    def find(server, app, title, timeout=START_TIMEOUT):
        """Wait for the program's window, found by its exact title."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            ids = server.windows_named(title)
            if ids:
                return Window(server, app, ids[0])
            if not app.running():
                raise HarnessError("%s ended (status %s) before its window appeared: %s" % (
                    app.argv[0], app.process.returncode, app.stderr_text()))
            time.sleep(POLL_INTERVAL * 4)
        raise HarnessError("no window titled %r within %.0f s" % (title, timeout))

    def info(self):
        """xwininfo's fields as a dictionary of text."""
        text = self.server.tool("xwininfo", "-id", str(self.id)).decode()
        fields = {}
        for line in text.splitlines():
            key, sep, value = line.strip().partition(": ")
            if sep:
                fields[key] = value.strip()
        return fields

    def geometry(self):
        """(x, y, width, height): absolute upper-left corner and size, pixels."""
        f = self.info()
        return (int(f["Absolute upper-left X"]), int(f["Absolute upper-left Y"]),
                int(f["Width"]), int(f["Height"]))

    def title(self):
        return self.server.tool("xdotool", "getwindowname", str(self.id)).decode().rstrip("\n")

    def wm_name(self):
        """The WM_NAME property as xprop prints it."""
        return self.server.tool("xprop", "-id", str(self.id), "WM_NAME").decode().strip()

    def point_inside(self):
        """Put the pointer on the window's centre, where keys and buttons go
        (with no window manager the keyboard follows the pointer)."""
        if self.centre is None:
            x, y, w, h = self.geometry()
            self.centre = (str(x + w // 2), str(y + h // 2))
        self.server.tool("xdotool", "mousemove", *self.centre)

    def keys(self, *keys):
        """Type keys (xdotool key names) through XTEST, in order."""
        if not keys:
            return
        self.point_inside()
        self.server.tool("xdotool", "key", "--delay", str(KEY_DELAY_MS), *keys)

    def click(self, button):
        self.point_inside()
        self.server.tool("xdotool", "click", str(button))

    def press(self, button):
        self.point_inside()
        self.server.tool("xdotool", "mousedown", str(button))

    def release(self, button):
        self.point_inside()
        self.server.tool("xdotool", "mouseup", str(button))

    def capture(self):
        return Frame.from_ppm(self.server.tool("import", "-window", str(self.id), "-depth", "8", "ppm:-"))

    def close(self):
        """Send WM_DELETE_WINDOW, as a window manager's close button does."""
        if not WM_CLOSE:
            raise HarnessError("E2E_WM_CLOSE does not name the close helper")
        self.server.tool(WM_CLOSE, str(self.id))


def save_artifact(name, frame):
    """Keep a frame for the person reading a failure; returns its path or ''."""
    if not ARTIFACT_DIR or frame is None:
        return ""
    os.makedirs(ARTIFACT_DIR, exist_ok=True)
    path = os.path.join(ARTIFACT_DIR, re.sub(r"[^A-Za-z0-9_.-]", "_", name) + ".png")
    frame.save(path)
    return path
