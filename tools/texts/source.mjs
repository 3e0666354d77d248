// A program's source files as the HTML of its page's source section,
// highlighted with Debian's highlight.js at build time so that the page
// needs no script to show them, a line to an element so that the page can
// number them; which files a page shows, from the tree; and the archive of
// them that the page offers.
import {execFileSync} from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import {createRequire} from "node:module";
import {escaped} from "./rules.mjs";

// The language of a file, by its name.
const LANGUAGES = [
  [/^CMakeLists\.txt$|\.cmake$/, "cmake"],
  [/\.(cpp|h)$/, "cpp"],
  [/\.(vert|frag)$/, "glsl"],
  [/\.js$/, "javascript"],
];
const CORE_LIBRARY = /add_library\(viewer_core OBJECT ([^)]*)\)/;  // the core's sources in viewer/CMakeLists.txt
const CORE_INCLUDE = /^#include "(viewer\/[a-z_]+\.h)"/gm;          // a core header a file includes
export const WEB_LAYER = "web/layer";  // the folder of the GL, GLU and GLUT the pages run on
const TAG = /<(\/?)span[^>]*>/g;       // the only markup highlight.js writes
const TAR = "tar";                     // GNU tar, which packs the archive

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

// The web layer's files, every page's: the whole folder, by name.
export function webLayerFiles(root) {
  return fs.readdirSync(path.join(root, WEB_LAYER)).sort().map((name) => `${WEB_LAYER}/${name}`);
}

// Highlighted HTML cut into one element per line, each ending in its
// newline: a span that a line break cuts is closed at the break and opened
// again on the next line, so that every line stands alone.
export function numberedLines(html) {
  const open = [];
  const lines = html.split("\n");
  if (lines[lines.length - 1] === "")
    lines.pop();
  return lines.map((line, index) => {
    const reopened = open.join("");
    for (const [tag, closing] of line.matchAll(TAG)) {
      if (closing)
        open.pop();
      else
        open.push(tag);
    }
    const newline = index < lines.length - 1 || html.endsWith("\n") ? "\n" : "";
    return `<span class="line">${reopened}${line}${"</span>".repeat(open.length)}${newline}</span>`;
  }).join("");
}

// One file: a disclosure named for it, its lines counted, its text
// highlighted a line to an element, with a button (page.js shows it) that
// copies it.
function fileSection(hljs, root, name) {
  const text = fs.readFileSync(path.join(root, name), "utf8");
  const lines = text.split("\n").length - (text.endsWith("\n") ? 1 : 0);
  const code = numberedLines(hljs.highlight(languageOf(name), text, true).value);
  return `<details class="file">
  <summary><code>${escaped(name)}</code> <span class="lines">${lines} lines</span></summary>
  <p class="file-tools"><button type="button" class="copy" hidden>Copy ${escaped(path.basename(name))}</button>
    <span class="copy-said" role="status"></span></p>
  <pre data-file="${escaped(name)}"><code class="hljs">${code}</code></pre>
</details>
`;
}

export function sourceSection(hljs, root, files) {
  return files.map((name) => fileSection(hljs, root, name)).join("");
}

// The files as one gzipped tar archive at `archive`, under the folder
// `top`, the same bytes for the same files: sorted, owned by no one, dated
// noon of the release's day (YYYY-MM-DD), compressed with no time of its own.
export function writeArchive(root, files, top, day, archive) {
  const [year, month, date] = day.split("-").map(Number);
  const noon = Date.UTC(year, month - 1, date, 12) / 1000;
  const tar = execFileSync(TAR, ["--create", "--format=ustar", "--sort=name", "--owner=0", "--group=0",
    "--numeric-owner", "--mode=u=rwX,go=rX", `--mtime=@${noon}`, `--transform=s,^,${top}/,`,
    "--directory", root, "--", ...files], {maxBuffer: 1 << 28});
  fs.writeFileSync(archive, zlib.gzipSync(tar, {level: zlib.constants.Z_BEST_COMPRESSION}));
}
