// The one writer of every text made from the programs' facts, run by the
// build under node (no packages beyond node's own):
//   node write.mjs TEXT --facts program_facts.json --output FILE [--OPTION VALUE]...
// TEXT is one of those in TEXTS below, each with the options it takes.
import fs from "node:fs";
import {readerFacts} from "./facts.mjs";
import {desktopEntry, metainfo} from "./listings.mjs";
import {manpage} from "./manpage.mjs";
import {changelog, copyright, packageDescription} from "./package.mjs";
import {installedReadme, projectReadme} from "./readme.mjs";
import {release} from "./rules.mjs";
import {writeSite} from "./site.mjs";

const read = (file) => fs.readFileSync(file, "utf8");

// Each text: the options it needs, and the text made from the facts and them.
const TEXTS = {
  "facts": [[], (facts) => JSON.stringify(readerFacts(facts), null, 2) + "\n"],
  "manpage": [["program", "template", "release-date"],
    (facts, o) => manpage(facts, program(facts, o), read(o.template), release(o["release-date"]))],
  "readme": [["template"], (facts, o) => installedReadme(facts, read(o.template))],
  "project-readme": [["readme"], (facts, o) => projectReadme(facts, read(o.readme))],
  "desktop": [["program", "template"], (facts, o) => desktopEntry(program(facts, o), read(o.template))],
  "metainfo": [["template", "release-date", "appstream-id"],
    (facts, o) => metainfo(facts, read(o.template), release(o["release-date"]), o["appstream-id"])],
  "package-description": [[], (facts) => packageDescription(facts)],
  "changelog": [["template", "release-date", "maintainer"],
    (facts, o) => changelog(facts, read(o.template), release(o["release-date"]), o.maintainer)],
  "copyright": [["template", "license", "maintainer"],
    (facts, o) => copyright(facts, read(o.template), read(o.license), o.maintainer)],
};
// The site is a folder, written by its renderer.
const SITE_OPTIONS = ["site", "bin", "pictures", "web", "source", "man-template", "mandoc", "highlight-script",
  "highlight-style", "release-date"];

function program(facts, options) {
  const found = facts.programs[options.program];
  if (!found)
    throw new Error(`no program ${options.program} in the facts (${Object.keys(facts.programs).join(", ")})`);
  return found;
}

// The options after TEXT, as {name: value}; each of `wanted` must be given.
function parsed(args, wanted) {
  const options = {};
  for (let i = 0; i < args.length; i += 2) {
    if (!args[i].startsWith("--") || i + 1 >= args.length)
      throw new Error(`not an option and its value: ${args.slice(i).join(" ")}`);
    options[args[i].slice(2)] = args[i + 1];
  }
  const missing = wanted.filter((name) => !(name in options));
  if (missing.length > 0)
    throw new Error(`missing ${missing.map((name) => "--" + name).join(", ")}`);
  return options;
}

function main() {
  const [text, ...args] = process.argv.slice(2);
  if (text === "site") {
    const o = parsed(args, ["facts", ...SITE_OPTIONS]);
    writeSite(JSON.parse(read(o.facts)), {
      site: o.site, bin: o.bin, pictures: o.pictures, web: o.web, source: o.source, manTemplate: o["man-template"],
      mandoc: o.mandoc, highlightScript: o["highlight-script"], highlightStyle: o["highlight-style"],
      release: release(o["release-date"]),
    });
    return;
  }
  if (!(text in TEXTS))
    throw new Error(`usage: write.mjs TEXT --facts FILE --output FILE ..., TEXT one of site, ${Object.keys(TEXTS).join(", ")}`);
  const [wanted, render] = TEXTS[text];
  const o = parsed(args, ["facts", "output", ...wanted]);
  fs.writeFileSync(o.output, render(JSON.parse(read(o.facts)), o));
}

try {
  main();
} catch (error) {
  console.error(`write.mjs: ${error.message}`);
  process.exit(1);
}
