"""Drives Debian's headless Firefox ESR over WebDriver BiDi, Firefox's own
remote protocol (JSON messages on a WebSocket): open a page in a view of a
given size, evaluate script, wait for a state, capture an element, and
collect the console's errors. WebGL is forced on where asked, so that the
software rasteriser draws it."""

import base64
import json
import os
import re
import shutil
import subprocess
import tempfile
import threading
import time

import websocket

DEFAULT_FIREFOX = "firefox-esr"  # the browser, by name or path, unless another is given
START_TIMEOUT = 60.0      # seconds for the browser to listen and answer its first command
COMMAND_TIMEOUT = 60.0    # seconds for one command to be answered
EXIT_TIMEOUT = 10.0       # seconds for the browser to end once asked to
POLL_INTERVAL = 0.05      # seconds between two looks at a page's state
LOG_LINES = 40            # lines of the browser's own output kept for a failure's message
LISTENING = re.compile(r"WebDriver BiDi listening on (ws://\S+)")
# Preferences of the fresh profile: WebDriver BiDi alone, no first-run
# pages, and scroll bars over the page, as Chromium's hidden ones, so that
# the page has the view's whole width.
PREFERENCES = {"remote.active-protocols": 1, "browser.shell.checkDefaultBrowser": False,
               "datareporting.policy.dataSubmissionEnabled": False, "browser.startup.page": 0,
               "ui.useOverlayScrollbars": 1}
WEBGL_FORCED = {"webgl.force-enabled": True}
# Mesa's software GL through EGL, which a headless Firefox has no other way to reach.
WEBGL_ENVIRONMENT = {"MOZ_WEBGL_FORCE_EGL": "1"}


class FirefoxError(AssertionError):
    """The browser or a page did not do what was asked in time."""


def firefox_path(firefox):
    found = shutil.which(firefox)
    if not found:
        raise FirefoxError("no %s on PATH: scripts/test installs it" % firefox)
    return found


class Firefox:
    """One headless Firefox with a fresh profile and one tab, WebGL forced
    on in software if `webgl` is set."""

    def __init__(self, webgl=True, firefox=""):
        self.profile = tempfile.TemporaryDirectory(prefix="wt-firefox-")
        preferences = dict(PREFERENCES, **(WEBGL_FORCED if webgl else {}))
        with open(os.path.join(self.profile.name, "user.js"), "w") as prefs:
            for name, value in preferences.items():
                prefs.write("user_pref(%s, %s);\n" % (json.dumps(name), json.dumps(value)))
        environment = dict(os.environ, **(WEBGL_ENVIRONMENT if webgl else {}))
        environment.pop("DISPLAY", None)  # headless: nothing of an X server
        self.process = subprocess.Popen(
            [firefox_path(firefox or DEFAULT_FIREFOX), "--headless", "--no-remote", "--remote-debugging-port=0",
             "--profile", self.profile.name, "about:blank"],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=environment)
        self.output = []
        self.lock = threading.Condition()
        self.address = None
        threading.Thread(target=self.read_output, daemon=True).start()
        try:
            self.connect()
        except Exception:
            self.stop()
            raise

    def read_output(self):
        """Keep the browser's last lines, and the address it listens on."""
        for raw in self.process.stderr:
            line = raw.decode(errors="replace").rstrip()
            with self.lock:
                self.output = (self.output + [line])[-LOG_LINES:]
                found = LISTENING.search(line)
                if found and self.address is None:
                    self.address = found.group(1)
                self.lock.notify_all()

    def log_text(self):
        with self.lock:
            return "\n".join(self.output)

    def connect(self):
        deadline = time.monotonic() + START_TIMEOUT
        with self.lock:
            while self.address is None:
                left = deadline - time.monotonic()
                if left <= 0 or self.process.poll() is not None:
                    raise FirefoxError("Firefox did not start listening: %s" % "\n".join(self.output))
                self.lock.wait(min(left, POLL_INTERVAL))
        # Firefox refuses a connection that names an origin it was not told of.
        self.socket = websocket.create_connection(self.address + "/session", timeout=START_TIMEOUT,
                                                  suppress_origin=True)
        self.next_id = 0
        self.messages = []  # (level, text) of every console entry
        self.call("session.new", {"capabilities": {}})
        self.call("session.subscribe", {"events": ["log.entryAdded"]})
        self.context = self.call("browsingContext.getTree", {"maxDepth": 0})["contexts"][0]["context"]

    def call(self, method, params=None, timeout=COMMAND_TIMEOUT):
        """Send a command and return its result; events that come first are kept."""
        self.next_id += 1
        self.socket.settimeout(timeout)
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params or {}}))
        while True:
            try:
                message = json.loads(self.socket.recv())
            except websocket.WebSocketTimeoutException:
                raise FirefoxError("no answer to %s within %.0f s" % (method, timeout)) from None
            if message.get("type") == "event":
                self.take_event(message)
            elif message.get("id") == self.next_id:
                if message.get("type") == "error":
                    raise FirefoxError("%s: %s: %s" % (method, message.get("error"), message.get("message")))
                return message["result"]

    def take_event(self, message):
        if message.get("method") == "log.entryAdded":
            entry = message["params"]
            self.messages.append((entry.get("level"), entry.get("text") or ""))

    def set_view(self, width, height, ratio=1):
        """The tab's view, CSS pixels, at the given device pixel ratio."""
        self.call("browsingContext.setViewport", {"context": self.context, "viewport": {"width": width, "height": height},
                                                  "devicePixelRatio": ratio})

    def open(self, url):
        """Navigate and wait for the load event."""
        self.call("browsingContext.navigate", {"context": self.context, "url": url, "wait": "complete"})

    def evaluate(self, expression, timeout=COMMAND_TIMEOUT):
        """The value of a script expression, through JSON (promises are awaited)."""
        result = self.call("script.evaluate", {
            "expression": "Promise.resolve(%s).then(v => JSON.stringify(v === undefined ? null : v))" % expression,
            "target": {"context": self.context}, "awaitPromise": True}, timeout)
        if result.get("type") == "exception":
            raise FirefoxError("%s threw: %s" % (expression, result["exceptionDetails"].get("text")))
        return json.loads(result["result"]["value"])

    def wait_for(self, expression, timeout, what=None):
        """Wait until a script expression is true; returns its value."""
        deadline = time.monotonic() + timeout
        while True:
            value = self.evaluate(expression)
            if value:
                return value
            if time.monotonic() >= deadline:
                raise FirefoxError("%s not true within %.0f s; console: %s" % (what or expression, timeout,
                                                                               self.messages))
            time.sleep(POLL_INTERVAL)

    def capture(self, selector="#canvas"):
        """The element's pixels as they are on screen, as an RGB frame."""
        from harness.frames import Frame
        x, y, width, height = self.evaluate(
            "(r => [r.x, r.y, r.width, r.height])(document.querySelector(%s).getBoundingClientRect())"
            % json.dumps(selector))
        shot = self.call("browsingContext.captureScreenshot", {
            "context": self.context, "clip": {"type": "box", "x": x, "y": y, "width": width, "height": height}})
        return Frame.from_png(base64.b64decode(shot["data"]))

    def errors(self):
        """The console's errors so far."""
        return [text for level, text in self.messages if level == "error"]

    def stop(self):
        """Ask the browser to close, then end it by its process id."""
        try:
            if getattr(self, "socket", None) is not None:
                self.call("browser.close", timeout=EXIT_TIMEOUT)
        except (FirefoxError, OSError, websocket.WebSocketException):
            pass
        try:
            self.process.wait(timeout=EXIT_TIMEOUT)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait(timeout=EXIT_TIMEOUT)
        if getattr(self, "socket", None) is not None:
            self.socket.close()
        self.profile.cleanup()
