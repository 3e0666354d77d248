// Runs Lighthouse on each page given, as a desktop and as a phone, in one
// headless Chromium, and prints one JSON line a run: the page, the form
// factor, each category's score and the audits that failed in it. Run by
// test_lighthouse.py as
//   node lighthouse_run.mjs NODE_MODULES CHROMIUM FLAGS CATEGORIES URL...
// (FLAGS a JSON list, the browser's flags as every test starts it;
// CATEGORIES comma-separated), with Lighthouse installed in NODE_MODULES.
import path from "node:path";
import {pathToFileURL} from "node:url";

const FORM_FACTORS = ["desktop", "mobile"];
const LOAD_TIMEOUT = 60000;  // milliseconds Lighthouse waits for a page to load

async function load(modules, name, entry) {
  return import(pathToFileURL(path.join(modules, name, entry)).href);
}

// The settings of one form factor: Lighthouse's own for desktop, its
// defaults (a phone) for mobile; only the categories asked for. No audit of
// these looks at the whole page's screenshot or needs a blank page between
// runs, and leaving both out saves about 1.5 s a run.
function settingsFor(desktopConfig, formFactor, categories) {
  const base = formFactor === "desktop" ? desktopConfig.default.settings : {};
  return {extends: "lighthouse:default",
          settings: {...base, onlyCategories: categories, maxWaitForLoad: LOAD_TIMEOUT,
                     disableFullPageScreenshot: true, skipAboutBlank: true}};
}

// Each failing audit of a category: id, title and, for a list of items, a
// few of the elements it names.
function failures(lhr, category) {
  return lhr.categories[category].auditRefs
    .map((ref) => lhr.audits[ref.id])
    .filter((audit) => audit.score !== null && audit.score < 1 && audit.scoreDisplayMode !== "informative"
            && audit.scoreDisplayMode !== "manual" && audit.scoreDisplayMode !== "notApplicable")
    .map((audit) => ({id: audit.id, title: audit.title,
                      items: ((audit.details && audit.details.items) || []).slice(0, 3)
                        .map((item) => (item.node && item.node.snippet) || item.url || item.description || "")}));
}

async function main() {
  const [modules, chromium, flagList, categoryList, ...urls] = process.argv.slice(2);
  const categories = categoryList.split(",");
  const lighthouse = (await load(modules, "lighthouse", "core/index.js")).default;
  const desktopConfig = await load(modules, "lighthouse", "core/config/desktop-config.js");
  const launcher = await load(modules, "chrome-launcher", "dist/index.js");
  const chrome = await launcher.launch({chromePath: chromium, chromeFlags: JSON.parse(flagList)});
  try {
    for (const url of urls) {
      for (const formFactor of FORM_FACTORS) {
        const config = settingsFor(desktopConfig, formFactor, categories);
        const result = await lighthouse(url, {port: chrome.port, logLevel: "error"}, config);
        const lhr = result.lhr;
        const scores = Object.fromEntries(categories.map((c) => [c, lhr.categories[c].score]));
        const failed = Object.fromEntries(categories.map((c) => [c, failures(lhr, c)]));
        const problem = lhr.runtimeError ? lhr.runtimeError.message : null;
        console.log(JSON.stringify({url, formFactor, scores, failed, problem}));
      }
    }
  } finally {
    await chrome.kill();
  }
}

main().catch((error) => { console.error(error); process.exit(1); });
