"""Measures each page in headless Chromium on software WebGL, freely running
with animation frames not held to the display's rate, over several runs: its
frame rate (window.viewerFrames over the page's clock) and the main thread's
time per frame (the renderer's task time, DevTools' TaskDuration in thread
ticks, over the same frames). For scripts/bench:
python3 frame_rate.py --site DIR --facts FILE [--seconds N] [--runs N] PROGRAM...
prints the browser and its WebGL renderer on a line starting "browser", then
one line per program: NAME MEDIAN LOWEST HIGHEST (frames per second) and
MEDIAN LOWEST HIGHEST (main-thread milliseconds per frame)."""

import argparse
import os
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(HERE, "..")]

from harness import browser as br  # noqa: E402
from harness import facts as factfile  # noqa: E402
from harness import pinning  # noqa: E402
from harness import siteserver  # noqa: E402

WARM_UP_SECONDS = 2.0  # seconds a page runs before its frames are counted
START_TIMEOUT = 60.0   # seconds for a page to draw its first frame

# The WebGL renderer a page gets, as the driver names it.
RENDERER = """(() => { const gl = document.createElement("canvas").getContext("webgl");
  const info = gl && gl.getExtension("WEBGL_debug_renderer_info");
  return gl ? gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER) : "no WebGL"; })()"""

# Frames drawn and the page's clock, in milliseconds, read at one moment.
PROGRESS = "[window.viewerFrames, performance.now()]"


def parse():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--site", required=True, help="the built web site")
    parser.add_argument("--facts", required=True, help="the programs' facts, as the build wrote them")
    parser.add_argument("--seconds", type=float, default=10.0, help="length of one run")
    parser.add_argument("--runs", type=int, default=5, help="runs per program")
    parser.add_argument("programs", nargs="+")
    return parser.parse_args()


def task_seconds(page):
    """The main thread's busy time so far, seconds of its own CPU clock."""
    metrics = page.call("Performance.getMetrics")["metrics"]
    return next(m["value"] for m in metrics if m["name"] == "TaskDuration")


def one_run(page, url, seconds):
    """(frames per second, main-thread milliseconds per frame) of one freely
    running load of the page."""
    page.open(url)
    page.wait_for("window.viewerFrames > 0", START_TIMEOUT, "the first frame")
    time.sleep(WARM_UP_SECONDS)
    busy_before = task_seconds(page)
    frames_before, clock_before = page.evaluate(PROGRESS)
    time.sleep(seconds)
    frames_after, clock_after = page.evaluate(PROGRESS)
    busy_after = task_seconds(page)
    frames = max(frames_after - frames_before, 1)
    return 1000.0 * frames / (clock_after - clock_before), 1000.0 * (busy_after - busy_before) / frames


def summary(values, digits):
    """Median, lowest and highest, to that many decimals."""
    return " ".join("%.*f" % (digits, v) for v in (statistics.median(values), min(values), max(values)))


def main():
    args = parse()
    site = siteserver.SiteServer(args.site)
    facts = factfile.load(args.facts)
    chromium = br.Browser(factfile.largest_window(facts), br.UNCAPPED_FLAGS,
                          chromium=os.environ.get("WEB_CHROMIUM", ""))
    try:
        page = chromium.new_page()
        page.call("Performance.enable", {"timeDomain": "threadTicks"})
        page.open(site.url("index.html"))
        print("browser %s; WebGL: %s" % (chromium.call("Browser.getVersion")["product"], page.evaluate(RENDERER)),
              flush=True)
        for program in args.programs:
            # The picture at its window's size, as the page shows it where it has just that room.
            pinning.pinned_view(page, site.url(program + ".html?ticks=0"), facts.program(program)["window"])
            runs = [one_run(page, site.url(program + ".html"), args.seconds) for _ in range(args.runs)]
            print("%s %s %s" % (program, summary([r for r, _ in runs], 1), summary([t for _, t in runs], 2)),
                  flush=True)
    finally:
        chromium.stop()
        site.stop()


if __name__ == "__main__":
    main()
