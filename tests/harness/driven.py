"""The driven window: a program's window as the tests drive it, of one of
three kinds. "x": the Linux program's X window on a private Xvfb; "wine":
its Windows build's window under Wine on such a server (harness/wine.py);
"page": its page's canvas in headless Chromium (harness/page.py). A kind
opens the program, or holds it at a tick; its window takes keys and mouse
buttons, gives its picture and how many frames it has shown, and ends. Each
kind paces the watching of its window (`Pace`): a wait is measured in time
and in frames shown, so that a slow machine waits longer and never less. A
test process makes each kind once (`kind_for`) and ends them all at its
end (`stop_kinds`)."""

import os
import subprocess
import time
from dataclasses import dataclass

from . import facts as factfile
from . import held as hold
from . import xserver as xh

OURS = "ours"               # start a program on the kind's own X server
ANSWER_TIMEOUT = 60.0       # seconds for a program to answer --help or --version (under Wine too)
STALL_FACTOR = 4            # a wait in frames gives up after this many times its seconds with too few frames
DEVICE_FULL = "/dev/full"   # a file every write to fails with "no space left"
# Where a program's answer goes: a pipe the test reads, a full device, or a
# standard output that is closed.
PIPE, FULL, CLOSED = "pipe", "full", "closed"


@dataclass(frozen=True)
class Span:
    """A stretch of a window's life: at least `seconds`, and at least
    `frames` frames shown in it."""
    seconds: float
    frames: int


@dataclass(frozen=True)
class Pace:
    """How a kind's window is watched."""
    still: Span      # a picture that stays the same this long is still
    settle: Span     # input is taken and shows within this
    gap: float       # seconds between two captures while watching


# The X server's frame counts are a lower bound (FrameCounter), so the X
# kinds wait in seconds as well; the page counts every frame it draws.
X_PACE = Pace(still=Span(1.5, 5), settle=Span(1.5, 3), gap=0.1)
PAGE_PACE = Pace(still=Span(0.0, 5), settle=Span(0.0, 5), gap=0.05)


class Clock:
    """Time and frames shown since a moment of a window's life."""

    def __init__(self, window):
        self.window = window
        self.start, self.first = time.monotonic(), window.frames()

    def elapsed(self):
        return time.monotonic() - self.start

    def passed(self, span):
        return self.elapsed() >= span.seconds and self.window.frames() - self.first >= span.frames

    def expired(self, timeout):
        """Whether a wait of `timeout` is over: its span has passed, or the
        window has stalled for STALL_FACTOR times its seconds."""
        return self.passed(timeout) or self.elapsed() >= STALL_FACTOR * timeout.seconds


def wait(window, span, pace):
    """Let the span pass in the window's life."""
    clock = Clock(window)
    while not clock.passed(span):
        time.sleep(pace.gap)


# The kinds of a test process, by name and program.
_kinds = {}


def kind_for(config, program, name=None):
    """The kind `name` (the run's own by default) for a program, made on
    first use and kept until stop_kinds."""
    name = name or config.window
    key = (name, program)
    if key not in _kinds:
        if name == "x":
            made = XKind(config, program)
        elif name == "wine":
            from . import wine
            made = wine.WineKind(config, program)
        elif name == "page":
            from . import page
            made = page.PageKind(config, program)
        else:
            raise ValueError("no kind of window named %r" % name)
        _kinds[key] = made
    return _kinds[key]


def stop_kinds():
    """End every kind made, the last made first."""
    while _kinds:
        _, made = _kinds.popitem()
        made.stop()


class XKind:
    """The Linux program (config.binary) on a private Xvfb, started when
    first needed. Its windows are harness.xserver's Window."""

    name = "x"
    pace = X_PACE
    names_display = True   # --help names GLUT's -display option

    def __init__(self, config, program, binary=None, server=None):
        self.config, self.program = config, program
        self.facts = config.facts.program(program)
        self.binary = binary or config.binary
        self._server, self.own_server = server, server is None

    @property
    def server(self):
        if self._server is None:
            self._server = xh.XServer()
        return self._server

    def command(self, argv):
        """The command that runs a program's argv as this kind runs it."""
        return list(argv)

    def title_for(self, argv0):
        """The title of the program's window when started by `argv0`."""
        return factfile.window_title(self.facts, argv0)

    def start(self, test, argv=None, cwd=None, display=OURS, path=None, extra_env=None):
        """Start the program (the kind's binary, unless argv is given) with
        DISPLAY naming our server, the given display, or none (None); it is
        killed when the test ends, whatever the outcome."""
        if display == OURS:
            display = self.server.display
        app = xh.App(self.command(argv or [self.binary]), display=display, cwd=cwd, path=path, extra_env=extra_env)
        test.addCleanup(app.stop)
        return app

    def open(self, test, argv=None, cwd=None, display=OURS, path=None, extra_env=None):
        """Start the program and wait for its window; returns the window."""
        argv = argv or [self.binary]
        app = self.start(test, argv, cwd, display, path, extra_env)
        return xh.Window.find(self.server, app, self.title_for(argv[0]))

    # Held at a tick

    def held_argv(self):
        """(argv, settings) of the program built to be held at a tick."""
        if not self.config.hold:
            raise RuntimeError("--hold does not name the tick holder")
        return [self.binary], {"LD_PRELOAD": self.config.hold}

    def start_held(self, test, ticks, keys=""):
        """Start the program held after `ticks` ticks with `keys` given
        first, and wait for the hold; (app, window, the holder's report)."""
        argv, settings = self.held_argv()
        app = self.start(test, argv, extra_env=dict(settings, **hold.hold_settings(ticks, keys)))
        window = xh.Window.find(self.server, app, self.title_for(argv[0]))
        return app, window, hold.wait_held(test, app, self.program)

    def held(self, test, ticks, keys=""):
        """The program held after `ticks` ticks with `keys` given first: its
        settled picture and what the holder counted, as a hold.Held."""
        app, window, report = self.start_held(test, ticks, keys)
        picture = hold.settled_capture(test, window)
        app.stop()
        return hold.Held(picture, report["ticks"], report["frames"], report["idle-before-first-frame"])

    # Answers on the command line

    def answer(self, option, output=PIPE):
        """(exit status, stdout or None, stderr) of the program asked
        `option` with no display, its answer going to `output`."""
        return run_answer(self.command([self.binary, option]), output, xh.clean_environment())

    def stop(self):
        if self._server is not None and self.own_server:
            self._server.stop()
        self._server = None


def run_answer(argv, output, env):
    """(exit status, stdout as text or None, stderr as text) of a command
    whose standard output is `output`."""
    close_stdout = (lambda: os.close(1)) if output == CLOSED else None
    with open(DEVICE_FULL, "w") if output == FULL else open(os.devnull, "w") as sink:
        stdout = subprocess.PIPE if output == PIPE else sink
        done = subprocess.run(argv, stdin=subprocess.DEVNULL, stdout=stdout, stderr=subprocess.PIPE, env=env,
                              preexec_fn=close_stdout, timeout=ANSWER_TIMEOUT)
    out = done.stdout.decode() if done.stdout is not None else None
    return done.returncode, out, done.stderr.decode()
