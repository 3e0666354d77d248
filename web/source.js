// Writes a program's source files as the HTML of its page's source section,
// highlighted with highlight.js at build time so that the page needs no
// script to show them. Run by site.cmake under node:
//   node source.js HIGHLIGHT_JS ROOT OUTPUT FILE...
// where each FILE is a path below ROOT, shown under that name.
"use strict";

const fs = require("fs");
const path = require("path");

// The language of a file, by its name.
const LANGUAGES = [
  [/^CMakeLists\.txt$/, "cmake"],
  [/\.(cpp|h)$/, "cpp"],
];

function languageOf(name) {
  const found = LANGUAGES.find(([pattern]) => pattern.test(path.basename(name)));
  if (!found) throw new Error("no language for " + name);
  return found[1];
}

function escaped(text) {
  return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");
}

// One file: a disclosure named for it, its lines counted, its text highlighted.
function fileSection(hljs, root, name) {
  const text = fs.readFileSync(path.join(root, name), "utf8");
  const lines = text.split("\n").length - (text.endsWith("\n") ? 1 : 0);
  const code = hljs.highlight(languageOf(name), text, true).value;
  return `<details class="file">
  <summary><code>${escaped(name)}</code> <span class="lines">${lines} lines</span></summary>
  <pre data-file="${escaped(name)}"><code class="hljs">${code}</code></pre>
</details>
`;
}

function main() {
  const [highlighter, root, output, ...files] = process.argv.slice(2);
  const hljs = require(path.resolve(highlighter));
  // Debian keeps this release of highlight.js; its notice would only fill the build's log.
  hljs.configure({hideUpgradeWarningAcceptNoSupportOrSecurityUpdates: true});
  fs.writeFileSync(output, files.map((name) => fileSection(hljs, root, name)).join(""));
}

main();
