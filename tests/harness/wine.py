"""The Wine kind of the driven window: the program's Windows build
(config.binary, an .exe of the cross-built tree) under Wine on a private
Xvfb. Each test process has a Wine prefix of its own, a copy of the tree's,
and one Wine session in it, started on the process's X server before its
first program (its services and desktop can take seconds) and ended with
the process. What Wine shows a Windows program of the Linux side is here
too: the path of a Linux file, and line ends."""

import os
import shutil
import subprocess

from . import facts as factfile
from . import xserver as xh
from .driven import XKind, run_answer

HERE = os.path.dirname(os.path.abspath(__file__))
WINE_RUN = os.path.join(HERE, "..", "windows", "wine-run")  # the one launcher, with Wine's settings
TREE_PREFIX = "wine"         # the Windows tree's Wine prefix, made by its fixture
REGISTRY = "system.reg"      # the machine's registry file, at the top of a prefix
SESSION_TIMEOUT = 120.0      # seconds for Wine's session (services, desktop) to start on a loaded machine
WINDOWS_DRIVE = "Z:"         # the drive Wine maps the Linux root to


def windows_path(path):
    """The path a Windows program under Wine is shown for a Linux path."""
    return WINDOWS_DRIVE + os.path.abspath(path).replace("/", "\\")


def crlf_free(text):
    """Text a Windows program wrote, with its line ends as Linux's."""
    return text.replace("\r\n", "\n") if text is not None else None


def process_prefix(build_dir, name):
    """The Wine prefix `wine-NAME` of one test process: a copy of the tree's,
    made once. Its files are hard links, which cost no room, but for those
    at its top (the registry): Wine's server rewrites a registry file that
    has other links in place, so a shared one is emptied and written again
    under every other prefix's server, which may read it just then (a
    server that reads a system.reg without its architecture line takes the
    prefix for a 32-bit one and refuses the program). A prefix an older run
    made with its registry shared is made again."""
    prefix = os.path.join(build_dir, "wine-" + name)
    if not os.path.isdir(prefix) or shares_registry(prefix):
        making = prefix + ".new"
        shutil.rmtree(making, ignore_errors=True)
        subprocess.run(["cp", "-al", os.path.join(build_dir, TREE_PREFIX), making], check=True)
        for entry in os.scandir(making):
            if entry.is_file(follow_symlinks=False):
                own_copy(entry.path)
        shutil.rmtree(prefix, ignore_errors=True)
        os.rename(making, prefix)
    return prefix


def shares_registry(prefix):
    return os.stat(os.path.join(prefix, REGISTRY)).st_nlink > 1


def own_copy(path):
    """A hard link replaced by a file of its own with the same content."""
    copy = path + ".own"
    shutil.copy2(path, copy)
    os.replace(copy, path)


class WineKind(XKind):
    """The .exe under wine-run in the process's own prefix, named after the
    program and the area it runs (config.area); `native` is the Linux
    program, `linux` the X kind that runs it on the same server."""

    name = "wine"
    names_display = False  # Windows has no X display to name

    def __init__(self, config, program):
        super().__init__(config, program)
        self.prefix = process_prefix(config.build_dir, "%s-%s" % (program, config.area))
        self.native = os.path.join(config.bin_dir, program)
        self.session = False
        self._linux = None

    def wine_argv(self, argv):
        """The command that runs a Windows program's argv in the prefix's session."""
        if not self.session:
            self.start_session()
        return [WINE_RUN, self.prefix] + list(argv)

    command = wine_argv

    def start_session(self):
        """Start the prefix's session on our server (wine-run --start)."""
        self.session = True
        boot = xh.App([WINE_RUN, "--start", self.prefix], display=self.server.display)
        status = boot.wait_exit(SESSION_TIMEOUT)
        if status != 0:
            raise xh.HarnessError("Wine's session did not start (status %s): %s" % (status, boot.stderr_text()))

    def title_for(self, argv0):
        """The title of the window of the .exe at the Linux path `argv0`,
        as Wine shows a program that path."""
        return factfile.window_title(self.facts, windows_path(argv0))

    def held_argv(self):
        """The Windows tree's build of the program linked with the holder."""
        return [os.path.join(self.config.build_dir, "bin", self.program + "_held.exe")], {}

    @property
    def linux(self):
        """The X kind of the Linux program, on this kind's server."""
        if self._linux is None:
            self._linux = XKind(self.config, self.program, binary=self.native, server=self.server)
        return self._linux

    def answer(self, option, output="pipe"):
        status, out, err = run_answer(self.wine_argv([self.binary, option]), output,
                                      xh.clean_environment(self.server.display))
        return status, crlf_free(out), crlf_free(err)

    def stop(self):
        if self.session:
            subprocess.run([WINE_RUN, "--end", self.prefix], timeout=SESSION_TIMEOUT,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.session = False
        super().stop()
