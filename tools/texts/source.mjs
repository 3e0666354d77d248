// A program's source files as the HTML of its page's source section,
// highlighted with Debian's highlight.js at build time so that the page
// needs no script to show them; which files a page shows, from the tree.
import fs from "node:fs";
import path from "node:path";
import {createRequire} from "node:module";
import {escaped} from "./rules.mjs";

// The language of a file, by its name.
const LANGUAGES = [
  [/^CMakeLists\.txt$/, "cmake"],
  [/\.(cpp|h)$/, "cpp"],
];
const CORE_LIBRARY = /add_library\(viewer_core OBJECT ([^)]*)\)/;  // the core's sources in viewer/CMakeLists.txt
const CORE_INCLUDE = /^#include "(viewer\/[a-z_]+\.h)"/gm;          // a core header a file includes

function languageOf(name) {
  const found = LANGUAGES.find(([pattern]) => pattern.test(path.basename(name)));
  if (!found)
    throw new Error("no language for " + name);
  return found[1];
}

// highlight.js as Debian installs it, a script for node.
export function highlighter(script) {
  const hljs = createRequire(import.meta.url)(path.resolve(script));
  // Debian keeps this release of highlight.js; its notice would only fill the build's log.
  hljs.configure({hideUpgradeWarningAcceptNoSupportOrSecurityUpdates: true});
  return hljs;
}

// The source files a program's page shows, as paths below the source tree:
// the program's folder (main.cpp first), then the viewer core it is built
// on: the core's sources (the viewer_core library of viewer/CMakeLists.txt)
// and the core's headers that these and the program's files include.
export function sourceFiles(root, program) {
  const own = fs.readdirSync(path.join(root, program)).filter((name) => /\.(cpp|h)$/.test(name) && name !== "main.cpp")
    .sort().map((name) => `${program}/${name}`);
  const files = [`${program}/main.cpp`, ...own, `${program}/CMakeLists.txt`];
  const library = CORE_LIBRARY.exec(fs.readFileSync(path.join(root, "viewer/CMakeLists.txt"), "utf8"));
  if (!library)
    throw new Error("viewer/CMakeLists.txt names no viewer_core sources");
  const coreSources = library[1].split(" ").map((name) => `viewer/${name}`);
  const headers = [];
  const unread = [...files, ...coreSources];
  while (unread.length > 0) {
    const text = fs.readFileSync(path.join(root, unread.shift()), "utf8");
    for (const [, header] of text.matchAll(CORE_INCLUDE)) {
      if (!headers.includes(header)) {
        headers.push(header);
        unread.push(header);
      }
    }
  }
  return [...files, ...[...headers, ...coreSources].sort()];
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

export function sourceSection(hljs, root, files) {
  return files.map((name) => fileSection(hljs, root, name)).join("");
}
