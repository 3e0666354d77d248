// The web site: each program's page (Emscripten's, from web/shell.html, with
// the program's facts, its controls and its highlighted source filled in)
// with its script and module, its pictures and icon, its manual page as
// HTML, the shared script and styles, and the index of the programs.
import {execFileSync} from "node:child_process";
import crypto from "node:crypto";
import fs from "node:fs";
import path from "node:path";
import {manpage} from "./manpage.mjs";
import {LEFT_BUTTON, SITE_NAME, actionClauses, capitalised, controlOfButton, escaped, filled, keyAction, keyLabel,
  motionStates, programs, startingControl, webTitle} from "./rules.mjs";
import {highlighter, sourceFiles, sourceSection, webLayerFiles, writeArchive} from "./source.mjs";

const ICON_SIZE = "64x64";  // the size of the programs' icons the pages use, pixels
const SHARED = ["record.js", "page.js", "site.css"];  // the files of web/ every page uses
const KILOBYTE = 1024;  // bytes
const DOWNLOADS_FOLDER = "downloads";  // the site's folder of a release's files, which scripts/release fills
// How wide the index shows a picture, for the browser's choice among its
// widths: a card's 20rem, or a narrow screen's width less its margins.
const CARD_SIZES = "(max-width: 21rem) calc(100vw - 1rem), 20rem";

// A copy of the file, made only where the copy differs, so that what has not
// changed keeps its time.
function copied(from, to) {
  const wanted = fs.readFileSync(from);
  if (fs.existsSync(to) && fs.readFileSync(to).equals(wanted))
    return;
  fs.writeFileSync(to, wanted);
}

// What a program's page calls it: its name and, where its window on the web
// has a title of its own, that title, named as such.
function heading(p) {
  const title = webTitle(p);
  return escaped(title === p.name ? p.name : `${p.name} — window title “${title}”`);
}

// The rows of the program's controls table, one per control row of the
// facts: its input (each key as a key) and its action. The cells have ids,
// by which the pad's buttons are described. The row of the left button
// says, for a touch screen, that a tap on the picture is that button.
function controlRows(p) {
  const tapped = controlOfButton(p, LEFT_BUTTON);
  return p.controls.map((row, index) => {
    const number = index + 1;
    let cell = row.kind === "keys" ? row.keys.map((key) => `<kbd>${escaped(key)}</kbd>`).join(", ") : escaped(row.input);
    if (row === tapped)
      cell += "<span class=\"for-touch\">, or a tap on the picture</span>";
    return `      <tr><td id="control-input-${number}">${cell}</td><td id="control-action-${number}">${escaped(row.action)}</td></tr>\n`;
  }).join("");
}

// The pad of the program's buttons: one per key, showing the key and a
// word or two on what it does, its whole action its tooltip and its
// description; and one per mouse row, named by its action, showing it (its
// first clause alone where room is short) and described by the row's input
// (page.js hands the program the first of its buttons).
// page.js reads data-key and data-button.
function controlPad(p) {
  return p.controls.map((row, index) => {
    const number = index + 1;
    if (row.kind === "keys")
      return row.keys.map((key) => `    <button type="button" data-key="${escaped(key)}" ` +
        `title="${escaped(keyAction(p, key))}"><kbd>${escaped(key)}</kbd> ` +
        `<span class="label">${escaped(keyLabel(p, key))}</span></button>\n`).join("");
    if (row.kind === "buttons") {
      const [first, rest] = actionClauses(row.action).map(escaped);
      return `    <button type="button" class="action" data-button="${row.buttons[0]}" aria-label="${escaped(row.action)}" ` +
        `aria-describedby="control-input-${number}">${first}${rest && `<span class="rest">${rest}</span>`}</button>\n`;
    }
    return "";
  }).join("");
}

// The words of the page's status line, from the control rows: each key's
// action, each mouse button's row (its input and action), the action of
// upper-case letters where they have one, and the scene's two states.
// page.js reads them from the status line's data-words.
function statusWords(p) {
  const keys = {}, buttons = {};
  let upper = null;
  for (const row of p.controls) {
    if (row.kind === "keys")
      for (const key of row.keys) keys[key] = row.action;
    else if (row.kind === "buttons")
      for (const button of row.buttons) buttons[button] = {input: row.input, action: row.action};
    else if (row.kind === "letters")
      upper = row.action;
  }
  return escaped(JSON.stringify({keys, buttons, upper, ...motionStates(p)}));
}

// The paragraphs on how to start watching: for a scene that starts still,
// which input sets it going, in the words of a mouse and of a touch screen;
// and the program's hint for a better view.
function startHints(p) {
  let hints = "";
  const row = startingControl(p);
  if (row !== null) {
    const input = escaped(row.input);
    const action = escaped(row.action);
    hints += "    <p class=\"hint\">It starts still: " +
      `<span class="for-mouse">press the ${input} (${action}) on the picture, or the button “${action}”.</span>` +
      `<span class="for-touch">tap the picture or the button “${action}”.</span></p>\n`;
  }
  if (p.view_hint !== null)
    hints += `    <p class="hint">${escaped(capitalised(p.view_hint))}.</p>\n`;
  return hints;
}

// The program's page: Emscripten's, with the facts filled in, beside its
// script, module and icon, and the archive of the sources it shows.
function programPage(p, s, hljs) {
  const files = sourceFiles(s.source, p.name);
  const layer = webLayerFiles(s.source);
  const archive = `sources/${p.name}-source.tar.gz`;
  writeArchive(s.source, [...files, ...layer], `${p.name}-source`, s.release.date, path.join(s.site, archive));
  const page = fs.readFileSync(path.join(s.bin, `${p.name}.html`), "utf8");
  fs.writeFileSync(path.join(s.site, `${p.name}.html`), filled(page, {
    PROGRAM: p.name,
    WIDTH: p.window.width,
    HEIGHT: p.window.height,
    DESCRIPTION: escaped(`${capitalised(p.summary)}: ${p.description}.`),
    HEADING: heading(p),
    DOCUMENT_TITLE: `${heading(p)} · ${SITE_NAME}`,
    CONTROL_ROWS: controlRows(p),
    PAD: controlPad(p),
    HINTS: startHints(p),
    STATUS_WORDS: statusWords(p),
    SOURCE: sourceSection(hljs, s.source, files),
    SOURCE_COUNT: files.length,
    WEB_LAYER_SOURCE: sourceSection(hljs, s.source, layer),
    WEB_LAYER_COUNT: layer.length,
    ARCHIVE: archive,
    ARCHIVE_SIZE: `${Math.ceil(fs.statSync(path.join(s.site, archive)).size / KILOBYTE)} kB`,
  }, `${p.name}'s page`));
  for (const part of ["js", "wasm"])
    copied(path.join(s.bin, `${p.name}.${part}`), path.join(s.site, `${p.name}.${part}`));
  copied(path.join(s.source, "share/icons/hicolor", ICON_SIZE, "apps", `${p.name}.png`),
    path.join(s.site, "icons", `${p.name}.png`));
}

// The manual page as HTML (mandoc's), in the site's frame.
function manualPage(facts, p, s) {
  const roff = manpage(facts, p, fs.readFileSync(s.manTemplate, "utf8"), s.release);
  const html = execFileSync(s.mandoc, ["-Thtml", "-Ofragment"], {input: roff, encoding: "utf8"});
  const frame = fs.readFileSync(path.join(s.web, "manual.html.in"), "utf8");
  fs.writeFileSync(path.join(s.site, "man", `${p.name}.1.html`),
    filled(frame, {PROGRAM: p.name, SITE_NAME, MANUAL: html}, `${p.name}'s manual page`));
}

// The program's still PNG (the page shows it while the program loads, and
// offers it to link previews), its moving WebP if there is one, and both at
// each width of the index's pictures there is.
function copyPictures(p, s) {
  for (const picture of fs.readdirSync(s.pictures)) {
    if (picturePattern(p).test(picture))
      copied(path.join(s.pictures, picture), path.join(s.site, "pictures", picture));
  }
}

function picturePattern(p) {
  return new RegExp(`^${p.name}(-[0-9]+)?\\.(png|webp)$`);
}

// The index's pictures of a program of one kind (png or webp) as a srcset:
// each width there is, or the window's own picture where there is none.
function pictureSet(p, s, kind) {
  const sized = fs.readdirSync(s.pictures).map((name) => new RegExp(`^${p.name}-([0-9]+)\\.${kind}$`).exec(name))
    .filter((match) => match !== null).map((match) => Number(match[1])).sort((a, b) => a - b);
  if (sized.length === 0)
    return fs.existsSync(path.join(s.pictures, `${p.name}.${kind}`)) ? `pictures/${p.name}.${kind}` : null;
  return sized.map((width) => `pictures/${p.name}-${width}.${kind} ${width}w`).join(", ");
}

// The index's picture of a program, as wide as a card: the animated WebP if
// there is one, replaced by the still PNG for readers who ask for reduced
// motion; only the PNG if that is all there is; each at the widths there
// are, for screens of more device pixels than CSS pixels. `loading` is lazy
// for all but the first picture, which is wanted at once. The words for it
// are what the scene holds.
function indexPicture(p, s, loading) {
  const {width, height} = p.window;
  const still = pictureSet(p, s, "png");
  const moving = pictureSet(p, s, "webp");
  if (still === null)
    throw new Error(`no still picture of ${p.name} in ${s.pictures}`);
  const alt = escaped(capitalised(p.description));
  const image = (set) => `<img srcset="${set}" sizes="${CARD_SIZES}" src="${set.split(" ")[0]}" ` +
    `width="${width}" height="${height}" ${loading} alt="${alt}">`;
  if (moving === null)
    return image(still);
  return `<picture>
    <source media="(prefers-reduced-motion: reduce)" srcset="${still}" sizes="${CARD_SIZES}">
    ${image(moving)}
  </picture>`;
}

// One program's entry in the index: its heading, its name and what it
// shows, links to its page, and so does the rest of the entry, with one
// stop for Tab.
function indexEntry(p, s, loading) {
  return `<li id="${p.name}">
  <h2><a href="${p.name}.html">${escaped(p.name)}</a><span class="shows">: ${escaped(p.summary)}</span></h2>
  ${indexPicture(p, s, loading)}
</li>
`;
}

// What a release's downloads may hold, each by the pattern of its file's
// name: what it is, and how it is used.
const DOWNLOADS = [
  [/^[a-z0-9.+-]+_[^_]+_[a-z0-9]+\.deb$/, "The Debian package",
    "the programs with their manual pages, desktop entries and icons: " +
    "<code>sudo apt-get install ./FILE</code>"],
  [/^[a-z0-9.+-]+-win64\.zip$/, "The Windows zip",
    "the programs for 64-bit Windows, each one file: unpack it anywhere and double-click a program"],
  [/^[a-z0-9.+-]+-source\.tar\.gz$/, "The source archive",
    "the whole source tree: build and run a program with <code>scripts/run orrery</code>, every test with " +
    "<code>scripts/test</code>"],
];
export const SUMS = "SHA256SUMS";  // the release's file of its downloads' SHA-256 sums, as sha256sum writes it

// The index's Download section for the files of a release's downloads
// folder that it knows, each with its size and SHA-256 sum, which must be
// the one the folder's SHA256SUMS gives; nothing without such a folder.
// The links go to `prefix` + the file's name.
export function downloadsSection(folder, prefix) {
  if (!fs.existsSync(folder))
    return "";
  const sums = new Map();
  const sumsFile = path.join(folder, SUMS);
  if (fs.existsSync(sumsFile)) {
    for (const line of fs.readFileSync(sumsFile, "utf8").split("\n").filter((l) => l !== "")) {
      const match = /^([0-9a-f]{64}) [ *](.+)$/.exec(line);
      if (!match)
        throw new Error(`${sumsFile}: not a sum and a file name: ${line}`);
      sums.set(match[2], match[1]);
    }
  }
  const items = [];
  for (const [pattern, what, use] of DOWNLOADS) {
    for (const name of fs.readdirSync(folder).filter((n) => pattern.test(n)).sort()) {
      const bytes = fs.readFileSync(path.join(folder, name));
      const sum = crypto.createHash("sha256").update(bytes).digest("hex");
      if (sums.get(name) !== sum)
        throw new Error(`${path.join(folder, name)}: its SHA-256 sum is not the one ${sumsFile} gives`);
      const size = `${Math.ceil(bytes.length / KILOBYTE)} kB`;
      items.push(`  <li><a href="${escaped(prefix + name)}" download>${what}</a> (${escaped(name)}, ${size}):
    ${use.replace("FILE", escaped(name))}. <span class="sum">SHA-256 <code>${sum}</code></span></li>\n`);
    }
  }
  if (items.length === 0)
    return "";
  return `<section class="downloads" id="download" aria-labelledby="download-heading">
<h2 id="download-heading">Download</h2>
<p>The programs for the desktop, built from the same sources as these pages, and the sources themselves.
  <a href="${escaped(prefix + SUMS)}">${SUMS}</a> holds every file's SHA-256 sum.</p>
<ul>
${items.join("")}</ul>
</section>
`;
}

// The whole site into s.site, from the facts and the settings `s`: the
// folders of the source tree, web/, the linked pages and the pictures, the
// highlighter's script and style, mandoc and the release.
export function writeSite(facts, s) {
  for (const folder of ["", "pictures", "man", "icons", "sources"])
    fs.mkdirSync(path.join(s.site, folder), {recursive: true});
  const hljs = highlighter(s.highlightScript);
  const all = programs(facts);
  let entries = "";
  all.forEach((p, index) => {
    copyPictures(p, s);
    programPage(p, s, hljs);
    manualPage(facts, p, s);
    entries += indexEntry(p, s, index === 0 ? "fetchpriority=\"high\"" : "loading=\"lazy\"");
  });
  for (const shared of SHARED)
    copied(path.join(s.web, shared), path.join(s.site, shared));
  copied(s.highlightStyle, path.join(s.site, "source.css"));
  const index = fs.readFileSync(path.join(s.web, "index.html.in"), "utf8");
  fs.writeFileSync(path.join(s.site, "index.html"), filled(index, {
    SITE_NAME,
    FIRST_PROGRAM: all[0].name,  // whose icon and picture stand for the site
    PACKAGE: facts.package,
    VERSION: facts.version,
    ENTRIES: entries,
    DOWNLOADS: downloadsSection(path.join(s.site, DOWNLOADS_FOLDER), `${DOWNLOADS_FOLDER}/`),
  }, "the index"));
}
