"""A private Xvfb, the programs run on it, and their windows driven in
process through python-xlib: found by exact title, measured, captured, sent
real XTEST keys and buttons, their frames counted from the server's damage
reports, and closed with the WM_DELETE_WINDOW message a window manager sends."""

import os
import select
import shutil
import subprocess
import tempfile
import time

import numpy as np
from Xlib import X, XK, Xatom, error as xerror
from Xlib.display import Display
from Xlib.ext import damage, xtest
from Xlib.protocol import event as xevent

from .frames import Frame

START_TIMEOUT = 30.0      # seconds for Xvfb or a program's window to appear
EXIT_TIMEOUT = 10.0       # seconds for a process to end once asked to
POLL_INTERVAL = 0.05      # seconds between two looks at a changing state
KEY_DELAY = 0.004         # seconds between two keys typed in a row

# Variables of the caller's environment that must not reach a program or tool:
# the display is always the harness's own.
DROPPED_VARIABLES = ("DISPLAY", "XAUTHORITY")

# The one launcher of the private X server, shared with the scripts.
XVFB_LAUNCHER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "lib", "xvfb")

# How a 24-bit TrueColor window's image comes from the server: 32 bits a
# pixel, least significant byte first, so blue, green, red and a spare byte.
RGB_OF_BGRX = [2, 1, 0]   # bytes of red, green and blue in a pixel
SHIFT_KEY = "Shift_L"     # held for keys on a key's second level (upper case)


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


def image_to_rgb(width, height, data):
    """RGB rows of a ZPixmap image of 32-bit BGRX pixels, as the server sends it."""
    if len(data) != width * height * 4:
        raise HarnessError("%d bytes of image for %dx%d pixels" % (len(data), width, height))
    return np.frombuffer(data, np.uint8).reshape(height, width, 4)[..., RGB_OF_BGRX]


class XServer:
    """A private Xvfb on a display number it chooses itself (-displayfd),
    with one connection of the harness's own to it."""

    def __init__(self):
        self.log = tempfile.TemporaryFile()
        self.connection = None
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

    def x(self):
        """The harness's connection to the server, opened on first use."""
        if self.connection is None:
            self.connection = Display(self.display)
            if not self.connection.query_extension("XTEST"):
                raise HarnessError("the X server has no XTEST")
        return self.connection

    def windows_named(self, title):
        """The viewable windows whose title is exactly the given text."""
        found, todo = [], [self.x().screen().root]
        while todo:
            try:
                children = todo.pop().query_tree().children
            except xerror.BadWindow:
                continue  # gone while we looked
            found += [w for w in children if viewable_and_named(w, title)]
            todo.extend(children)
        return found

    def stop(self):
        if self.connection is not None:
            try:
                self.connection.close()
            except Exception:  # the server may already be gone
                pass
            self.connection = None
        end_process(self.process)


def viewable_and_named(window, title):
    """Whether a window is viewable and has exactly the given WM_NAME."""
    try:
        return window.get_attributes().map_state == X.IsViewable and window_name(window) == title
    except xerror.BadWindow:
        return False  # gone while we looked


def window_name(window):
    """WM_NAME of a window as text, or None where it has none."""
    prop = window.get_full_property(Xatom.WM_NAME, X.AnyPropertyType)
    if prop is None:
        return None
    value = prop.value
    return value.decode("latin-1") if isinstance(value, bytes) else value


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


class Window:
    """The top-level window of a running program on our server."""

    def __init__(self, server, app, window):
        self.server, self.app, self.window = server, app, window
        self.id = window.id
        self.centre = None  # the pointer's place for input, once known
        self.counter = None  # the window's frame counter, from its first use

    @staticmethod
    def find(server, app, title, timeout=START_TIMEOUT):
        """Wait for the program's window, found by its exact title."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            found = server.windows_named(title)
            if found:
                return Window(server, app, found[0])
            if app is not None and not app.running():
                raise HarnessError("%s ended (status %s) before its window appeared: %s" % (
                    app.argv[0], app.process.returncode, app.stderr_text()))
            time.sleep(POLL_INTERVAL * 4)
        raise HarnessError("no window titled %r within %.0f s" % (title, timeout))

    def geometry(self):
        """(x, y, width, height): absolute upper-left corner (outside the
        border) and size, pixels."""
        g = self.window.get_geometry()
        root = self.server.x().screen().root
        at = self.window.translate_coords(root, 0, 0)
        # translate_coords gives where root's origin lies in the window.
        return -at.x - g.border_width, -at.y - g.border_width, g.width, g.height

    def title(self):
        return window_name(self.window)

    def wm_name(self):
        """(type of the WM_NAME property, its text)."""
        prop = self.window.get_full_property(Xatom.WM_NAME, X.AnyPropertyType)
        if prop is None:
            return None
        return self.server.x().get_atom_name(prop.property_type), window_name(self.window)

    def point_inside(self):
        """Put the pointer on the window's centre, where keys and buttons go
        (with no window manager the keyboard follows the pointer)."""
        if self.centre is None:
            x, y, w, h = self.geometry()
            self.centre = (x + w // 2, y + h // 2)
        d = self.server.x()
        xtest.fake_input(d, X.MotionNotify, x=self.centre[0], y=self.centre[1])
        d.sync()

    def keys(self, *keys):
        """Type keys (X key names: "i", "J", "space", "Escape") through XTEST, in order."""
        if not keys:
            return
        self.point_inside()
        d = self.server.x()
        for name in keys:
            code, shifted = key_code(d, name)
            if shifted:
                xtest.fake_input(d, X.KeyPress, key_code(d, SHIFT_KEY)[0])
            xtest.fake_input(d, X.KeyPress, code)
            xtest.fake_input(d, X.KeyRelease, code)
            if shifted:
                xtest.fake_input(d, X.KeyRelease, key_code(d, SHIFT_KEY)[0])
            d.sync()
            time.sleep(KEY_DELAY)

    def button(self, kind, button):
        self.point_inside()
        d = self.server.x()
        xtest.fake_input(d, kind, button)
        d.sync()

    def click(self, button):
        self.press(button)
        self.release(button)

    def press(self, button):
        self.button(X.ButtonPress, button)

    def release(self, button):
        self.button(X.ButtonRelease, button)

    def capture(self):
        """The window's pixels as they are on the server."""
        g = self.window.get_geometry()
        image = self.window.get_image(0, 0, g.width, g.height, X.ZPixmap, 0xFFFFFFFF)
        if g.depth != 24 or self.server.x().display.info.image_byte_order != X.LSBFirst:
            raise HarnessError("a window of depth %d, byte order %d: not 32-bit BGRX" % (
                g.depth, self.server.x().display.info.image_byte_order))
        return Frame.from_array(image_to_rgb(g.width, g.height, image.data))

    def frames(self):
        """Frames drawn in the window so far, or fewer: see FrameCounter."""
        if self.counter is None:
            self.counter = FrameCounter(self.server.display, self.id)
        return self.counter.frames()

    def expose(self):
        """Have the server ask the program to draw the window again, as when
        it is uncovered (an Expose event; the pixels stay as they are)."""
        self.window.clear_area(exposures=True)
        self.server.x().sync()

    def close(self):
        """Send WM_DELETE_WINDOW, as a window manager's close button does."""
        send_delete_window(self.server.x(), self.window)

    def end(self):
        """Close the window and wait for its program to end: (its exit
        status, what it wrote on stderr)."""
        self.close()
        status = self.app.wait_exit()
        if self.counter is not None:
            self.counter.close()
        return status, self.app.stderr_text()


class FrameCounter:
    """The frames drawn in a window, as the server's damage reports show
    them. A report comes once the window is drawn in after the last look,
    so frames drawn between two looks count as one: the count never runs
    ahead of the frames, which is what a wait for some frames needs."""

    def __init__(self, display, window_id):
        self.connection = Display(display)  # of its own, so that its reports wait for it alone
        if not self.connection.has_extension("DAMAGE"):
            raise HarnessError("the X server has no DAMAGE")
        self.connection.damage_query_version()
        window = self.connection.create_resource_object("window", window_id)
        self.damage = window.damage_create(damage.DamageReportNonEmpty)
        self.connection.sync()
        self.count = 0

    def frames(self):
        """The count, with the window's drawing since the last look."""
        drawn = False
        while self.connection.pending_events():
            drawn |= self.connection.next_event().type == self.connection.extension_event.DamageNotify
        if drawn:
            self.count += 1
            self.connection.damage_subtract(self.damage)  # the next drawing reports again
            self.connection.sync()
        return self.count

    def close(self):
        try:
            self.connection.close()
        except Exception:  # the server may already be gone
            pass


def key_code(display, name):
    """(key code, whether Shift is needed) of an X key name."""
    keysym = XK.string_to_keysym(name)
    if keysym == X.NoSymbol:
        raise HarnessError("no key named %r" % name)
    for code, index in display.keysym_to_keycodes(keysym):
        if index in (0, 1):
            return code, index == 1
    raise HarnessError("no key on the keyboard types %r" % name)


def send_delete_window(display, window):
    """The WM_PROTOCOLS client message asking the window's owner to close it."""
    protocols = display.intern_atom("WM_PROTOCOLS")
    delete = display.intern_atom("WM_DELETE_WINDOW")
    message = xevent.ClientMessage(window=window, client_type=protocols,
                                   data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    refused = xerror.CatchError()
    window.send_event(message, event_mask=X.NoEventMask, onerror=refused)
    display.sync()
    if refused.get_error():
        raise HarnessError("the server refused the close message for window %#x" % window.id)
