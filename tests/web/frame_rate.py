"""Measures each page's frame rate in headless Chromium on software WebGL:
window.viewerFrames over a fixed time of a freely running page, several runs,
with animation frames not held to the display's rate. For scripts/bench:
python3 frame_rate.py --site DIR --facts FILE [--seconds N] [--runs N] PROGRAM...
prints the browser and its WebGL renderer on a line starting "browser", then
one line per program: NAME MEDIAN LOWEST HIGHEST (frames per second)."""

import argparse
import json
import os
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.join(HERE, "..", "e2e")]

import browser as br  # noqa: E402
import siteserver  # noqa: E402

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


def one_run(page, url, seconds):
    """Frames per second of one freely running load of the page."""
    page.open(url)
    page.wait_for("window.viewerFrames > 0", START_TIMEOUT, "the first frame")
    time.sleep(WARM_UP_SECONDS)
    frames_before, clock_before = page.evaluate(PROGRESS)
    time.sleep(seconds)
    frames_after, clock_after = page.evaluate(PROGRESS)
    return 1000.0 * (frames_after - frames_before) / (clock_after - clock_before)


def main():
    args = parse()
    with open(args.facts) as facts:
        windows = [f["window"] for f in json.load(facts)["programs"].values()]
    site = siteserver.SiteServer(args.site)
    chromium = br.Browser((max(w["width"] for w in windows), max(w["height"] for w in windows)),
                          br.UNCAPPED_FLAGS)
    try:
        page = chromium.new_page()
        page.open(site.url("index.html"))
        print("browser %s; WebGL: %s" % (chromium.call("Browser.getVersion")["product"], page.evaluate(RENDERER)),
              flush=True)
        for program in args.programs:
            rates = [one_run(page, site.url(program + ".html"), args.seconds) for _ in range(args.runs)]
            print("%s %.1f %.1f %.1f" % (program, statistics.median(rates), min(rates), max(rates)), flush=True)
    finally:
        chromium.stop()
        site.stop()


if __name__ == "__main__":
    main()
