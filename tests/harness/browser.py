"""Drives Debian's headless Chromium over the DevTools protocol on a pipe
(JSON messages ended by NUL on fds 3 and 4): open a page, collect its console
and exceptions, evaluate script, capture an element, send keys and mouse
buttons as a keyboard and a mouse do. The flags here are the ones every test
starts the browser with, Lighthouse's runs too."""

import base64
import fcntl
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time

DEFAULT_CHROMIUM = "chromium"  # the browser, by name or path, unless another is given
START_TIMEOUT = 60.0      # seconds for the browser to answer its first command
COMMAND_TIMEOUT = 60.0    # seconds for one protocol command to be answered
LOAD_TIMEOUT = 60.0       # seconds for a page's load event
EXIT_TIMEOUT = 10.0       # seconds for the browser to end once asked to
POLL_INTERVAL = 0.05      # seconds between two looks at a page's state
# headless=new counts about 140 pixels of window chrome that it never shows:
# the window is this much larger than the largest canvas on each side.
WINDOW_MARGIN = 300       # pixels
PIPE_IN_FD, PIPE_OUT_FD = 3, 4  # the browser reads commands on 3, answers on 4
HIGH_FD = 10              # pipe ends are moved above this before taking 3 and 4
READ_CHUNK = 1 << 16      # bytes read from the browser's pipe at once

# The browser as every test runs it: headless, software WebGL, quiet.
BROWSER_FLAGS = (
    "--headless=new",
    "--enable-unsafe-swiftshader",   # software WebGL, without the warning
    "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync", "--mute-audio",
    # A page in a hidden or idle window must keep its animation frames coming.
    "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
    "--disable-backgrounding-occluded-windows")
# What this driver adds: its pipe, one device pixel to a CSS pixel with no
# scroll bars, so that a canvas's capture is its backing store, and a wheel
# that scrolls at once, not over the next frames.
DRIVER_FLAGS = ("--remote-debugging-pipe", "--force-device-scale-factor=1", "--hide-scrollbars",
                "--disable-smooth-scrolling")

# Animation frames as fast as the page can draw them, not at the display's rate.
UNCAPPED_FLAGS = ("--disable-gpu-vsync", "--disable-frame-rate-limit")

# DevTools names of the mouse buttons, by X's numbering in the tests, and the
# bit each sets in the buttons held.
MOUSE_BUTTONS = {1: "left", 2: "middle", 3: "right"}
BUTTON_BITS = {1: 1, 2: 4, 3: 2}
SHIFT = 8             # DevTools' modifier bit of the Shift key
# The keys that type no character of their own, or a space or a line end, as
# DevTools sends them: the DOM key, its code, its Windows key code and the
# text it types.
NAMED_KEYS = {
    "Tab": ("Tab", "Tab", 9, ""),
    "Enter": ("Enter", "Enter", 13, "\r"),
    "Escape": ("Escape", "Escape", 27, ""),
    "Space": (" ", "Space", 32, " "),
}
# The page's canvas, where the programs draw and take their keys and buttons.
CANVAS = "document.getElementById('canvas')"


class BrowserError(AssertionError):
    """The browser or a page did not do what was asked in time."""


def chromium_path(chromium):
    found = shutil.which(chromium)
    if not found:
        raise BrowserError("no %s on PATH (WEB_CHROMIUM names another)" % chromium)
    return found


def browser_flags():
    """The flags every test starts the browser with, as this user."""
    if os.geteuid() == 0:
        return BROWSER_FLAGS + ("--no-sandbox",)  # Chromium's sandbox refuses to run as root
    return BROWSER_FLAGS


def browser_argv(chromium, window_size, profile_dir, extra_flags):
    width, height = window_size
    return [chromium_path(chromium), *browser_flags(), *DRIVER_FLAGS, *extra_flags, "--user-data-dir=" + profile_dir,
            "--window-size=%d,%d" % (width + WINDOW_MARGIN, height + WINDOW_MARGIN), "about:blank"]


def high_copy(fd):
    """The same pipe end on a descriptor above HIGH_FD, closed on exec, so
    that taking 3 and 4 in the child cannot overwrite it."""
    copy = fcntl.fcntl(fd, fcntl.F_DUPFD_CLOEXEC, HIGH_FD)
    os.close(fd)
    return copy


class Browser:
    """One headless Chromium (by name or path) with a fresh profile, talked
    to over its pipe, its window large enough for a canvas of the given size."""

    def __init__(self, window_size, extra_flags=(), chromium=""):
        chromium = chromium or DEFAULT_CHROMIUM
        self.profile = tempfile.TemporaryDirectory(prefix="wt-chromium-")
        self.log = tempfile.TemporaryFile()
        to_browser, self.commands = os.pipe()
        self.answers, from_browser = os.pipe()
        to_browser, from_browser = high_copy(to_browser), high_copy(from_browser)

        def take_pipe_fds():
            os.dup2(to_browser, PIPE_IN_FD)     # dup2 leaves the copy open on exec
            os.dup2(from_browser, PIPE_OUT_FD)

        # Python opens every descriptor closed-on-exec, so only 3, 4 and the
        # standard streams reach the browser even without close_fds.
        try:
            self.process = subprocess.Popen(
                browser_argv(chromium, window_size, self.profile.name, extra_flags), preexec_fn=take_pipe_fds,
                close_fds=False, stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log)
        finally:
            os.close(to_browser)
            os.close(from_browser)
        self.next_id = 0
        self.replies = {}
        self.events = []
        self.lock = threading.Condition()
        self.closed = False
        self.reader = threading.Thread(target=self.read_messages, daemon=True)
        self.reader.start()
        self.call("Browser.getVersion", timeout=START_TIMEOUT)

    def read_messages(self):
        """Split the browser's output at NULs into replies and events."""
        pending = b""
        while True:
            try:
                chunk = os.read(self.answers, READ_CHUNK)
            except OSError:
                chunk = b""
            if not chunk:
                break
            pending += chunk
            *messages, pending = pending.split(b"\0")
            with self.lock:
                for raw in messages:
                    message = json.loads(raw)
                    if "id" in message:
                        self.replies[message["id"]] = message
                    else:
                        self.events.append(message)
                self.lock.notify_all()
        with self.lock:
            self.closed = True
            self.lock.notify_all()

    def call(self, method, params=None, session=None, timeout=COMMAND_TIMEOUT):
        """Send one command and wait for its result."""
        return self.answer(self.send(method, params, session), method, timeout)

    def send(self, method, params=None, session=None):
        """Send one command; its number, for answer()."""
        with self.lock:
            self.next_id += 1
            number = self.next_id
        message = {"id": number, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self.commands, json.dumps(message).encode() + b"\0")
        return number

    def answer(self, number, method, timeout=COMMAND_TIMEOUT):
        """Wait for the result of the command of that number."""
        deadline = time.monotonic() + timeout
        with self.lock:
            while number not in self.replies:
                left = deadline - time.monotonic()
                if self.closed or left <= 0:
                    raise BrowserError("no answer to %s within %.0f s%s" % (
                        method, timeout, "; the browser has ended: " + self.log_text() if self.closed else ""))
                self.lock.wait(left)
            reply = self.replies.pop(number)
        if "error" in reply:
            raise BrowserError("%s failed: %s" % (method, reply["error"].get("message")))
        return reply.get("result", {})

    def take_events(self, session, predicate=lambda event: True):
        """Remove and return the session's events that satisfy the predicate."""
        with self.lock:
            taken = [e for e in self.events if e.get("sessionId") == session and predicate(e)]
            taken_ids = {id(e) for e in taken}
            self.events = [e for e in self.events if id(e) not in taken_ids]
        return taken

    def wait_event(self, session, method, timeout):
        """Wait for the session's next event of that method; returns it."""
        deadline = time.monotonic() + timeout
        with self.lock:
            while True:
                for event in self.events:
                    if event.get("sessionId") == session and event.get("method") == method:
                        self.events.remove(event)
                        return event
                left = deadline - time.monotonic()
                if self.closed or left <= 0:
                    raise BrowserError("no %s within %.0f s" % (method, timeout))
                self.lock.wait(left)

    def new_page(self):
        """A new tab, attached with its events switched on."""
        target = self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        page = Page(self, target, session)
        for domain in ("Page", "Runtime", "Log"):
            page.call(domain + ".enable")
        return page

    def log_text(self):
        self.log.seek(0)
        return self.log.read().decode(errors="replace")[-4000:]

    def stop(self):
        """Ask the browser to close, then end it by its process id."""
        if self.process.poll() is None and not self.closed:
            try:
                self.call("Browser.close", timeout=EXIT_TIMEOUT)
            except BrowserError:
                pass
        try:
            self.process.wait(timeout=EXIT_TIMEOUT)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait(timeout=EXIT_TIMEOUT)
        for fd in (self.commands, self.answers):
            try:
                os.close(fd)
            except OSError:
                pass
        self.reader.join(EXIT_TIMEOUT)
        self.profile.cleanup()


class Page:
    """One tab of the browser: navigation, script, pictures and input."""

    def __init__(self, browser, target, session):
        self.browser, self.target, self.session = browser, target, session
        self.messages = []  # (kind, text) of every console message and exception

    def call(self, method, params=None, timeout=COMMAND_TIMEOUT):
        return self.browser.call(method, params, self.session, timeout)

    def open(self, url, timeout=LOAD_TIMEOUT):
        """Navigate and wait for the load event."""
        self.collect_messages()
        self.browser.take_events(self.session, lambda e: e["method"] == "Page.loadEventFired")
        answer = self.call("Page.navigate", {"url": url})
        if answer.get("errorText"):
            raise BrowserError("%s did not load: %s" % (url, answer["errorText"]))
        self.browser.wait_event(self.session, "Page.loadEventFired", timeout)

    def evaluate(self, expression, timeout=COMMAND_TIMEOUT):
        """The value of a script expression (promises are awaited)."""
        answer = self.call("Runtime.evaluate", {
            "expression": expression, "returnByValue": True, "awaitPromise": True}, timeout)
        if "exceptionDetails" in answer:
            raise BrowserError("%s threw: %s" % (expression, describe_exception(answer["exceptionDetails"])))
        return answer["result"].get("value")

    def wait_for(self, expression, timeout, what=None):
        """Wait until a script expression is true; returns its value."""
        deadline = time.monotonic() + timeout
        while True:
            value = self.evaluate(expression)
            if value:
                return value
            if time.monotonic() >= deadline:
                raise BrowserError("%s not true within %.0f s; console: %s" % (
                    what or expression, timeout, self.collect_messages()))
            time.sleep(POLL_INTERVAL)

    def collect_messages(self):
        """Every console message and uncaught exception so far, as (kind, text)."""
        for event in self.browser.take_events(self.session, lambda e: e["method"] in (
                "Runtime.consoleAPICalled", "Runtime.exceptionThrown", "Log.entryAdded")):
            self.messages.append(describe_message(event))
        return list(self.messages)

    def capture(self, element=CANVAS):
        """The element's pixels as they are on screen, as an RGB frame."""
        # The clip is in the page's pixels; asked for at once, since on a page
        # that draws slowly each question waits for the frame being drawn.
        x, y, width, height = self.evaluate(
            "(r => [r.x + scrollX, r.y + scrollY, r.width, r.height])((%s).getBoundingClientRect())" % element)
        shot = self.call("Page.captureScreenshot", {
            "format": "png", "captureBeyondViewport": False,
            "clip": {"x": x, "y": y, "width": width, "height": height, "scale": 1}})
        return png_to_frame(base64.b64decode(shot["data"]))

    def element_centre(self, element=CANVAS):
        """The centre of the element in CSS pixels of the view, scrolled into
        it first where it is not wholly in it."""
        x, y, width, height = self.evaluate("""(e => { e.scrollIntoView({block: "nearest", inline: "nearest"});
            const r = e.getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; })(%s)""" % element)
        return x + width / 2, y + height / 2

    def focus(self, element=CANVAS):
        self.evaluate("(%s).focus()" % element)

    def together(self, commands, gap=0.0):
        """Send the commands, each (method, params), `gap` seconds apart,
        before waiting for the first answer; their results. The browser
        answers an input event only once the page has taken it, which on a
        page that draws slowly is at its next frame, and a keyboard or a
        mouse waits for no page."""
        start = time.monotonic()
        numbers = []
        for index, (method, params) in enumerate(commands):
            time.sleep(max(0.0, start + index * gap - time.monotonic()))
            numbers.append(self.browser.send(method, params, self.session))
        return [self.browser.answer(number, method) for number, (method, _) in zip(numbers, commands)]

    def press_key(self, key, shift=False):
        """Press and release one key as the keyboard does: a character (an
        upper-case letter with Shift), or Tab, Enter, Escape or Space."""
        self.press_keys([key], shift)

    def press_keys(self, keys, shift=False):
        """Press and release each key in turn, as fast as a keyboard sends them."""
        self.together([event for key in keys for event in key_events(key, shift)])

    def mouse(self, kind, button, at, held=()):
        """The pointer moved to (x, y) of the view, and there one button (1
        left, 2 middle, 3 right) "mousePressed" or "mouseReleased", leaving
        the buttons `held` down: the move comes with the buttons held before."""
        self.together(mouse_events(kind, button, at, held))

    def click(self, button=1, element=CANVAS):
        """Press and release a mouse button on the element a script expression gives."""
        at = self.element_centre(element)
        self.together(mouse_events("mousePressed", button, at, (button,)) + mouse_events("mouseReleased", button, at))

    def wheel(self, dx, dy, element=CANVAS):
        """Turn the wheel by (dx, dy) CSS pixels over the element."""
        x, y = self.element_centre(element)
        self.call("Input.dispatchMouseEvent", {"type": "mouseWheel", "x": x, "y": y, "deltaX": dx, "deltaY": dy})

    def close(self):
        self.browser.call("Target.closeTarget", {"targetId": self.target})


def key_events(key, shift=False):
    """The commands that press and release one key: a character (an
    upper-case letter with Shift), or Tab, Enter, Escape or Space."""
    if key in NAMED_KEYS:
        name, code, number, text = NAMED_KEYS[key]
    else:
        name, code, number, text = key, key_code(key), ord(key.upper()), key
        shift = shift or key.isupper()
    event = {"key": name, "code": code, "windowsVirtualKeyCode": number, "nativeVirtualKeyCode": number,
             "modifiers": SHIFT if shift else 0}
    return [("Input.dispatchKeyEvent", dict(event, type="keyDown" if text else "rawKeyDown", text=text,
                                            unmodifiedText=text)),
            ("Input.dispatchKeyEvent", dict(event, type="keyUp"))]


def mouse_events(kind, button, at, held=()):
    """The commands that move the pointer to `at` and there press or release
    one button, leaving `held` down (see Page.mouse)."""
    x, y = at
    before = set(held) ^ {button}
    return [("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x, "y": y, "buttons": button_bits(before)}),
            ("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": MOUSE_BUTTONS[button],
                                          "clickCount": 1, "buttons": button_bits(held)})]


def button_bits(buttons):
    """DevTools' mask of the mouse buttons held."""
    return sum(BUTTON_BITS[b] for b in buttons)


def key_code(character):
    """The DOM code of the key that types a letter or digit."""
    if character.isalpha():
        return "Key" + character.upper()
    if character.isdigit():
        return "Digit" + character
    return ""


def describe_exception(details):
    exception = details.get("exception", {})
    return exception.get("description") or details.get("text", "")


def describe_message(event):
    """(kind, text) of a console call, an exception or a log entry."""
    params = event["params"]
    if event["method"] == "Runtime.exceptionThrown":
        return "exception", describe_exception(params["exceptionDetails"])
    if event["method"] == "Runtime.consoleAPICalled":
        text = " ".join(str(a.get("value", a.get("description", ""))) for a in params["args"])
        return params["type"], text
    entry = params["entry"]
    return entry["level"], "%s %s" % (entry.get("text", ""), entry.get("url", ""))


def png_to_frame(png):
    """An RGB frame from PNG bytes. The harness's frames are imported here,
    at the first capture, so that the driver also serves callers that
    capture nothing and do not put the harness on their path."""
    from harness.frames import Frame
    return Frame.from_png(png)
