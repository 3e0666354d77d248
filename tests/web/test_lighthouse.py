"""Lighthouse finds nothing to mend on the index and every program's page,
as a desktop and as a phone sees them: accessibility, best practices and
SEO each score 100. All the runs share one browser; a failing check names
the audits that failed, with a few of the elements each names."""

import json
import os
import subprocess
import unittest

from harness import browser as br
from harness import siteserver

HERE = os.path.dirname(os.path.abspath(__file__))
RUNNER = os.path.join(HERE, "lighthouse_run.mjs")
CATEGORIES = ("accessibility", "best-practices", "seo")
NODE = "node"
RUN_TIMEOUT = 540.0   # seconds for all the runs together, on few cores


def node_modules(axe_script):
    """Where scripts/test installs the npm packages: axe-core's folder's parent."""
    return os.path.dirname(os.path.dirname(axe_script))


def failure_report(run):
    """The failing audits of one run, by category and name."""
    lines = []
    for category, audits in run["failed"].items():
        for audit in audits:
            lines.append("  %s: %s (%s)%s" % (category, audit["id"], audit["title"],
                                              "".join("\n      " + item for item in audit["items"] if item)))
    return "\n".join(lines)


class Lighthouse(unittest.TestCase):
    """Every page of the site, each run once as a desktop and once as a phone."""

    PROGRAM = "index"
    config = None

    @classmethod
    def setUpClass(cls):
        modules = node_modules(cls.config.axe or "")
        if not os.path.isfile(os.path.join(modules, "lighthouse", "package.json")):
            raise br.BrowserError("no Lighthouse in %r: scripts/test installs it beside axe-core" % modules)
        cls.site = siteserver.SiteServer(cls.config.site)
        cls.addClassCleanup(cls.site.stop)
        # Held at the first frame, a page is quiet once loaded, as Lighthouse waits for.
        pages = ["index.html"] + ["%s.html?ticks=0" % name for name in cls.config.facts.programs]
        argv = [NODE, RUNNER, modules, br.chromium_path(cls.config.chromium or br.DEFAULT_CHROMIUM),
                json.dumps(br.browser_flags()), ",".join(CATEGORIES)] + [cls.site.url(page) for page in pages]
        done = subprocess.run(argv, capture_output=True, text=True, timeout=RUN_TIMEOUT)
        if done.returncode != 0:
            raise br.BrowserError("Lighthouse failed: %s" % done.stderr[-4000:])
        cls.runs = [json.loads(line) for line in done.stdout.splitlines() if line.startswith("{")]
        cls.pages = [cls.site.url(page) for page in pages]

    def test_every_page_scores_100_as_a_desktop_and_a_phone(self):
        ran = {(run["url"], run["formFactor"]) for run in self.runs}
        self.assertEqual(ran, {(url, form) for url in self.pages for form in ("desktop", "mobile")}, "the runs")
        for run in self.runs:
            with self.subTest(page=run["url"].rsplit("/", 1)[-1], form_factor=run["formFactor"]):
                self.assertIsNone(run["problem"], "Lighthouse could not check the page")
                print("%s, %s: %s" % (run["url"].rsplit("/", 1)[-1], run["formFactor"], json.dumps(run["scores"])))
                low = {category: score for category, score in run["scores"].items() if score != 1}
                self.assertEqual(low, {}, "scores below 100; the failing audits:\n" + failure_report(run))
