"""What the checks of the pages' access, controls and failures share: taps
and swipes sent as a touch screen sends them, the reader's preferences and
a phone's screen emulated, pages paused and held, and axe-core's findings.
(Keys and clicks are the browser driver's own, harness/browser.py.)"""

import json
import os

from harness import browser as br
from harness import held as hold
from webbase import HELD_TIMEOUT, TICKS_TIMEOUT

QUIET_SECONDS = 0.5   # a wait in which a running page would take many ticks
SWIPE_STEPS = 5       # moves of a finger's swipe

# Every button of the page that shows, with its label and where it is, in
# the page's CSS pixels.
VISIBLE_BUTTONS = """[...document.querySelectorAll("button")].filter(b => b.getClientRects().length > 0)
  .map(b => { const r = b.getBoundingClientRect();
              return {label: b.textContent.trim(), x: r.x, y: r.y, width: r.width, height: r.height}; })"""

# The button of the picture's pad for LABEL: its key, or the action it shows.
CONTROL_BUTTON = """[...document.querySelectorAll("#pad button")].find(b => (b.dataset.key || b.textContent.trim()) === %s)"""
# The labels of the pad's buttons: each key's, and each mouse row's action.
PAD_LABELS = """[...document.querySelectorAll("#pad button")].map(b => b.dataset.key || b.textContent.trim())"""
# Whether the program runs: its first frame has shown and the page has not failed.
RUNNING = "document.getElementById('program').classList.contains('running')"
# The element's box in the view, CSS pixels.
BOX = """(e => (r => ({left: r.left, right: r.right, top: r.top, bottom: r.bottom, width: r.width,
  height: r.height}))(e.getBoundingClientRect()))(%s)"""

# What the page's address carries of the program's input, as the page reads
# it: {inputs: [tick, kind, value, ...], reached, paused}, or null for none.
ADDRESS_RECORD = """(t => t === null ? null : (r => ({inputs: Array.from(r.inputs), reached: r.reached,
  paused: r.paused}))(viewerRecord.read(t)))(new URLSearchParams(location.search).get("input"))"""
KEY, BUTTON_DOWN, BUTTON_UP = hold.KEY, hold.BUTTON_DOWN, hold.BUTTON_UP  # the kinds of input in a record
PAUSE = 3                                                               # and the Pause button's

# The page's reach sideways against its window's width.
SIDEWAYS = """({scrollWidth: document.documentElement.scrollWidth, innerWidth: window.innerWidth})"""


def control_button(label):
    """Script for the pad's button that shows `label`."""
    return CONTROL_BUTTON % json.dumps(label)


def mouse_rows(facts):
    """(label of the pad's button, the browser's button it stands for, the
    GLUT button) of each mouse row: the button shows the row's action and
    hands the program the row's first button."""
    return [(row["action"], row["buttons"][0] + 1, row["buttons"][0])
            for row in facts["controls"] if row["kind"] == "buttons"]


def wait_running(test):
    test.page.wait_for(RUNNING, HELD_TIMEOUT, "the program running")


def tap(page, expression):
    """A finger's tap on the element a script expression gives."""
    x, y = page.element_centre(expression)
    page.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
    page.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})


def swipe(page, x, y, distance):
    """A finger put down at (x, y), moved `distance` CSS pixels down (up
    where negative) and lifted."""
    page.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
    for step in range(1, SWIPE_STEPS + 1):
        point = {"x": x, "y": y + distance * step / SWIPE_STEPS}
        page.call("Input.dispatchTouchEvent", {"type": "touchMove", "touchPoints": [point]})
    page.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})


def prefer_reduced_motion(test, on=True):
    """Emulate a reader who asks for reduced motion, until the test ends."""
    features = [{"name": "prefers-reduced-motion", "value": "reduce" if on else "no-preference"}]
    test.page.call("Emulation.setEmulatedMedia", {"features": features})
    test.addCleanup(test.page.call, "Emulation.setEmulatedMedia", {"features": []})


def emulate_screen(test, width, height, scale=1, mobile=False):
    """Emulate a screen of width x height CSS pixels at the given device
    pixel ratio, a phone's if `mobile`, until the test ends."""
    test.page.call("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": scale, "mobile": mobile})
    test.addCleanup(test.restore_view)


def emulate_phone(test, width, height, scale):
    """Emulate a phone's touch screen of width x height CSS pixels at the
    given device pixel ratio, until the test ends."""
    emulate_screen(test, width, height, scale, mobile=True)
    test.page.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    test.addCleanup(test.page.call, "Emulation.setTouchEmulationEnabled", {"enabled": False})


def quiet_progress(test):
    """The page's (ticks, frames) after a wait in which it should take none."""
    test.page.evaluate("new Promise(r => setTimeout(r, %d))" % (QUIET_SECONDS * 1000))
    return test.progress()


def wait_paused_start(test, **query):
    """Open the program's page as a reader who asks for reduced motion, so
    that it waits on its first frame."""
    prefer_reduced_motion(test)
    test.open_program(**query)
    test.page.wait_for("window.viewerPaused === true", TICKS_TIMEOUT, "the page paused on its first frame")


def play_to_hold(test):
    """Press Play on a page held by ?ticks and wait for the hold; returns
    the canvas's picture."""
    test.page.click(1, "document.getElementById('pause')")
    test.page.wait_for("window.viewerHeld === true", HELD_TIMEOUT, "the page held after Play")
    test.page.evaluate("window.scrollTo(0, 0)")  # the canvas where a capture finds it
    return test.page.capture()


def address_inputs(page):
    """The (tick, kind, value) of each input the page's address carries, or
    None where it carries none."""
    record = page.evaluate(ADDRESS_RECORD)
    if record is None:
        return None
    flat = record["inputs"]
    return [tuple(flat[i:i + 3]) for i in range(0, len(flat), 3)]


def wait_address_inputs(page, count):
    """Wait for the page's address to carry `count` inputs (it is written a
    little after the input comes); returns them."""
    page.wait_for("(r => r !== null && r.inputs.length >= 3 * %d)(%s)" % (count, ADDRESS_RECORD), TICKS_TIMEOUT,
                  "%d inputs in the address" % count)
    return address_inputs(page)


def keys_taken(page):
    """(keys the program's keyboard callback has had, the last one's code)."""
    return tuple(page.evaluate("[window.viewerKeysTaken || 0, window.viewerLastKey || 0]"))


def keys_taken_after_frame(page):
    """keys_taken once an animation frame has begun since now: the page
    hands the program what it took at the start of the next one."""
    page.evaluate("new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))")
    return keys_taken(page)


def axe_violations(page, axe_script):
    """axe-core's violations on the open page, as (rule, impact, first
    elements), by its script at `axe_script`; fails where that is missing."""
    if not axe_script or not os.path.isfile(axe_script):
        raise br.BrowserError("no axe-core script at %r (--axe): scripts/test installs it" % axe_script)
    with open(axe_script) as script:
        page.evaluate(script.read() + "\n;true")
    return page.evaluate("""axe.run(document).then(r => r.violations.map(v =>
        [v.id, v.impact, v.nodes.slice(0, 3).map(n => n.target.join(" "))]))""")
