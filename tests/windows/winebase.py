"""What the Windows checks share: each program under Wine in a Wine prefix of
its own, one Wine session per test class started (wineboot) on the class's X
server before any program and ended after the last, the path Wine shows a
Windows program, and programs held at a tick as the web tests hold them."""

import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
# The end-to-end tests the Windows programs go through too, and the tick
# holder's report the web tests read.
sys.path[1:1] = [os.path.join(HERE, "..", "e2e"), os.path.join(HERE, "..", "web")]

from e2ebase import ProgramTest  # noqa: E402
from harness import facts as factfile  # noqa: E402
from harness import xserver as xh  # noqa: E402
from harness.held import settled_capture, wait_held  # noqa: E402

WINE_RUN = os.path.join(HERE, "wine-run")  # the one launcher, with Wine's settings
TREE_PREFIX = "wine"         # the Windows tree's Wine prefix, made by its fixture
SESSION_TIMEOUT = 120.0      # seconds for Wine's session (services, desktop) to start on a loaded machine
WINDOWS_DRIVE = "Z:"         # the drive Wine maps the Linux root to


def windows_path(path):
    """The path a Windows program under Wine is shown for a Linux path."""
    return WINDOWS_DRIVE + os.path.abspath(path).replace("/", "\\")


def program_prefix(build_dir, name):
    """The Wine prefix of one program's checks: a copy of the tree's (hard
    links, so it costs no room), made once."""
    prefix = os.path.join(build_dir, "wine-" + name)
    if not os.path.isdir(prefix):
        making = prefix + ".new"
        shutil.rmtree(making, ignore_errors=True)
        subprocess.run(["cp", "-al", os.path.join(build_dir, TREE_PREFIX), making], check=True)
        os.rename(making, prefix)
    return prefix


def crlf_free(text):
    """Text a Windows program wrote, with its line ends as Linux's."""
    return text.replace("\r\n", "\n")


class WineTest(ProgramTest):
    """ProgramTest with the program under Wine: `start` and `open` run the
    .exe of config.binary through wine-run in the program's own prefix.
    setUpClass adds `prefix` and `native`, the Linux program's path."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.prefix = program_prefix(cls.config.build_dir, cls.PROGRAM)
        cls.native = os.path.join(cls.config.bin_dir, cls.PROGRAM)
        cls.start_session()

    @classmethod
    def start_session(cls):
        """Wine's first process of a session starts its services and the
        desktop, which can take seconds: the session is started before any
        program is timed, on the class's server, and kept until the class
        ends (wine-run --start and --end)."""
        cls.addClassCleanup(subprocess.run, [WINE_RUN, "--end", cls.prefix], timeout=SESSION_TIMEOUT,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        boot = xh.App([WINE_RUN, "--start", cls.prefix], display=cls.server.display)
        status = boot.wait_exit(SESSION_TIMEOUT)
        if status != 0:
            raise xh.HarnessError("Wine's session did not start (status %s): %s" % (status, boot.stderr_text()))

    def wine_argv(self, argv):
        return [WINE_RUN, self.prefix] + list(argv)

    def start(self, argv=None, cwd=None, display="ours", path=None, extra_env=None):
        return super().start(self.wine_argv(argv or [self.config.binary]), cwd, display, path, extra_env)

    def title_for(self, argv0):
        """The title of the window of config.binary, whatever launched it."""
        return factfile.window_title(self.facts, windows_path(self.config.binary))

    # Programs held at a tick

    def held(self, argv, title, ticks, keys, wine, inputs=""):
        """Run a program held after `ticks` ticks with `keys` given first and
        `inputs` (VIEWER_HOLD_INPUT) at their ticks (under Wine, or natively
        with the preloaded holder); returns its settled picture and the
        holder's report."""
        settings = {"VIEWER_HOLD_TICKS": str(ticks), "VIEWER_HOLD_KEYS": keys, "VIEWER_HOLD_INPUT": inputs}
        if wine:
            argv = self.wine_argv(argv)
        else:
            settings["LD_PRELOAD"] = self.config.hold
        app = xh.App(argv, display=self.server.display, extra_env=settings)
        self.addCleanup(app.stop)
        window = xh.Window.find(self.server, app, title)
        report = wait_held(self, app, app.argv)
        frame = settled_capture(self, window)
        app.stop()
        return frame, report

