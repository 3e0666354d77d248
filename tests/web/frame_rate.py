"""Measures each page of one site, or of two sites side by side, in headless
Chromium on software WebGL, freely running with animation frames not held to
the display's rate. Two sites take turns in one browser, round by round (the
first site first in odd rounds, the second in even ones), so that what else
the machine does weighs on both alike. For scripts/bench:
python3 frame_rate.py --site DIR [--site DIR] --facts FILE [--seconds N] [--runs N]
    [--native PROGRAM=FPS]... PROGRAM...
prints the browser and its WebGL renderer, a line for each run as it ends
(on standard error), then a table for each program: each figure's median and
range over the rounds, for each site, and with two sites the second's over
the first's in each round and their median. The figures: the frame rate
(window.viewerFrames over the page's clock), the main thread's milliseconds
per frame (the renderer's task time, DevTools' TaskDuration in thread ticks)
and the GPU process's CPU milliseconds per frame (user and system time of all
its threads, from /proc), each over the same frames; --native puts the
native program's frame rate beside the page's."""

import argparse
import os
import statistics
import re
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
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")  # /proc's CPU times per second
GPU_PROCESS_FLAG = re.compile(rb"(^|[\0 ])--type=gpu-process([\0 ]|$)")  # in its command line

# The WebGL renderer a page gets, as the driver names it.
RENDERER = """(() => { const gl = document.createElement("canvas").getContext("webgl");
  const info = gl && gl.getExtension("WEBGL_debug_renderer_info");
  return gl ? gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER) : "no WebGL"; })()"""

# The figures of a run, as the tables name them, with their decimals.
FIGURES = (("frames a second", 1), ("main-thread ms a frame", 2), ("GPU-process CPU ms a frame", 1))

# Frames drawn and the page's clock, in milliseconds, read at one moment.
PROGRESS = "[window.viewerFrames, performance.now()]"


def parse():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--site", required=True, action="append", help="a built web site (once or twice)")
    parser.add_argument("--facts", required=True, help="the programs' facts, as the build wrote them")
    parser.add_argument("--seconds", type=float, default=10.0, help="length of one run")
    parser.add_argument("--runs", type=int, default=5, help="rounds per program")
    parser.add_argument("--native", action="append", default=[], help="PROGRAM=FPS of the native program")
    parser.add_argument("programs", nargs="+")
    args = parser.parse_args()
    if len(args.site) > 2:
        parser.error("at most two sites are compared")
    return args


def task_seconds(page):
    """The main thread's busy time so far, seconds of its own CPU clock."""
    metrics = page.call("Performance.getMetrics")["metrics"]
    return next(m["value"] for m in metrics if m["name"] == "TaskDuration")


def gpu_process(browser_pid):
    """The process id of the browser's GPU process: a descendant (the zygote's
    child) whose command line says so."""
    parents, commands = {}, {}
    for entry in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/stat" % entry) as f:
                parents[int(entry)] = int(f.read().rsplit(")", 1)[1].split()[1])
            with open("/proc/%s/cmdline" % entry, "rb") as f:
                commands[int(entry)] = f.read()  # Chromium may join its arguments with spaces
        except OSError:
            continue

    def descends(pid):
        while pid > 1 and pid != browser_pid:
            pid = parents.get(pid, 0)
        return pid == browser_pid

    found = [pid for pid, command in commands.items() if re.search(GPU_PROCESS_FLAG, command) and descends(pid)]
    if len(found) != 1:
        raise br.BrowserError("the browser has %d GPU processes, not one" % len(found))
    return found[0]


def cpu_seconds(pid):
    """User and system CPU time of all of a process's threads so far, seconds."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS  # utime and stime, fields 14 and 15


def one_run(page, url, seconds, gpu):
    """(frames per second, main-thread and GPU-process milliseconds per frame)
    of one freely running load of the page."""
    page.open(url)
    page.wait_for("window.viewerFrames > 0", START_TIMEOUT, "the first frame")
    time.sleep(WARM_UP_SECONDS)
    busy_before, gpu_before = task_seconds(page), cpu_seconds(gpu)
    frames_before, clock_before = page.evaluate(PROGRESS)
    time.sleep(seconds)
    frames_after, clock_after = page.evaluate(PROGRESS)
    busy_after, gpu_after = task_seconds(page), cpu_seconds(gpu)
    frames = max(frames_after - frames_before, 1)
    return (1000.0 * frames / (clock_after - clock_before), 1000.0 * (busy_after - busy_before) / frames,
            1000.0 * (gpu_after - gpu_before) / frames)


def spread(values, digits):
    """Median and range of a figure's values, to that many decimals."""
    return "%.*f (%.*f-%.*f)" % (digits, statistics.median(values), digits, min(values), digits, max(values))


def print_table(program, runs, native):
    """The figures of one program's rounds; runs[s] lists site s's (fps,
    main ms, GPU ms) by round."""
    heads = ["site %d: median (range)" % (s + 1) for s in range(len(runs))]
    if len(runs) == 2:
        heads.append("site 2 / site 1 by round; median")
    print("\n%s%s" % (program, "" if native is None else ", native %s frames a second" % native))
    print("%-28s %s" % ("", "   ".join("%-24s" % h for h in heads)))
    for f, (name, digits) in enumerate(FIGURES):
        columns = ["%-24s" % spread([r[f] for r in site_runs], digits) for site_runs in runs]
        if len(runs) == 2:
            ratios = [after[f] / before[f] if before[f] else float("nan") for before, after in zip(*runs)]
            columns.append(" ".join("%.2f" % r for r in ratios) + "; %.2f" % statistics.median(ratios))
        print("%-28s %s" % (name, "   ".join(columns)))
    sys.stdout.flush()


def main():
    args = parse()
    natives = dict(n.split("=", 1) for n in args.native)
    sites = [siteserver.SiteServer(folder) for folder in args.site]
    facts = factfile.load(args.facts)
    chromium = br.Browser(factfile.largest_window(facts), br.UNCAPPED_FLAGS,
                          chromium=os.environ.get("WEB_CHROMIUM", ""))
    try:
        page = chromium.new_page()
        page.call("Performance.enable", {"timeDomain": "threadTicks"})
        page.open(sites[0].url("index.html"))
        print("browser %s; WebGL: %s" % (chromium.call("Browser.getVersion")["product"], page.evaluate(RENDERER)),
              flush=True)
        gpu = gpu_process(chromium.process.pid)
        for program in args.programs:
            # The picture at its window's size, as the last site's page shows it where it has just that room.
            pinning.pinned_view(page, sites[-1].url(program + ".html?ticks=0"), facts.program(program)["window"])
            runs = [[] for _ in sites]
            for round_number in range(1, args.runs + 1):
                order = range(len(sites)) if round_number % 2 else reversed(range(len(sites)))
                for s in order:
                    runs[s].append(one_run(page, sites[s].url(program + ".html"), args.seconds, gpu))
                    print("%s, site %d, round %d: %.1f frames a second, %.2f ms main thread, %.1f ms GPU process"
                          % (program, s + 1, round_number, *runs[s][-1]), file=sys.stderr, flush=True)
            print_table(program, runs, natives.get(program))
    finally:
        chromium.stop()
        for site in sites:
            site.stop()


if __name__ == "__main__":
    main()
