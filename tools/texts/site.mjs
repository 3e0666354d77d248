// The web site: each program's page (Emscripten's, from web/shell.html, with
// the program's facts, its controls and its highlighted source filled in)
// with its script and module, its pictures and icon, its manual page as
// HTML, the shared script and styles, and the index of the programs.
import {execFileSync} from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import {manpage} from "./manpage.mjs";
import {LEFT_BUTTON, SITE_NAME, capitalised, controlOfButton, escaped, filled, programs, startingControl,
  webTitle} from "./rules.mjs";
import {highlighter, sourceFiles, sourceSection} from "./source.mjs";

const ICON_SIZE = "64x64";  // the size of the programs' icons the pages use, pixels
const SHARED = ["page.js", "site.css"];  // the files of web/ every page uses

// A copy of the file, made only where the copy differs, so that what has not
// changed keeps its time.
function copied(from, to) {
  const wanted = fs.readFileSync(from);
  if (fs.existsSync(to) && fs.readFileSync(to).equals(wanted))
    return;
  fs.writeFileSync(to, wanted);
}

// What a program's page and the index call it: its name and, where its
// window on the web has a title of its own, that title, named as such.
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

// The pad of the program's buttons: one per key, showing the key and
// described by its row's action, and one per mouse row, showing the action
// and described by the row's input (page.js hands the program the first of
// its buttons). page.js reads data-key and data-button.
function controlPad(p) {
  return p.controls.map((row, index) => {
    const number = index + 1;
    if (row.kind === "keys")
      return row.keys.map((key) => `    <button type="button" data-key="${escaped(key)}" ` +
        `aria-describedby="control-action-${number}"><kbd>${escaped(key)}</kbd></button>\n`).join("");
    if (row.kind === "buttons")
      return `    <button type="button" class="action" data-button="${row.buttons[0]}" ` +
        `aria-describedby="control-input-${number}">${escaped(row.action)}</button>\n`;
    return "";
  }).join("");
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
// script, module and icon.
function programPage(p, s, hljs) {
  const files = sourceFiles(s.source, p.name);
  const page = fs.readFileSync(path.join(s.bin, `${p.name}.html`), "utf8");
  fs.writeFileSync(path.join(s.site, `${p.name}.html`), filled(page, {
    PROGRAM: p.name,
    WIDTH: p.window.width,
    HEIGHT: p.window.height,
    SUMMARY: escaped(capitalised(p.summary)),
    DESCRIPTION: escaped(`${capitalised(p.summary)}: ${p.description}.`),
    HEADING: heading(p),
    DOCUMENT_TITLE: `${heading(p)} · ${SITE_NAME}`,
    CONTROL_ROWS: controlRows(p),
    PAD: controlPad(p),
    HINTS: startHints(p),
    SOURCE: sourceSection(hljs, s.source, files),
    SOURCE_COUNT: files.length,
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
// offers it to link previews) and its moving WebP if there is one.
function copyPictures(p, s) {
  for (const picture of [`${p.name}.png`, `${p.name}.webp`]) {
    if (fs.existsSync(path.join(s.pictures, picture)))
      copied(path.join(s.pictures, picture), path.join(s.site, "pictures", picture));
  }
}

// The index's picture of a program, at its window's size: the animated WebP
// if there is one, replaced by the still PNG for readers who ask for reduced
// motion; only the PNG if that is all there is. `loading` is lazy for all
// but the first picture, which is wanted at once.
function indexPicture(p, s, loading) {
  const {width, height} = p.window;
  const still = `pictures/${p.name}.png`;
  const alt = escaped(`${p.name}: ${p.summary}`);
  const image = (source) => `<img src="${source}" width="${width}" height="${height}" ${loading} alt="${alt}">`;
  if (!fs.existsSync(path.join(s.pictures, `${p.name}.webp`)))
    return image(still);
  return `<picture>
    <source media="(prefers-reduced-motion: reduce)" srcset="${still}">
    ${image(`pictures/${p.name}.webp`)}
  </picture>`;
}

// One program's entry in the index: its heading links to its page, and so
// does the rest of the entry, with one stop for Tab.
function indexEntry(p, s, loading) {
  return `<li style="--width: ${p.window.width}">
  <h2><a href="${p.name}.html">${heading(p)}</a></h2>
  ${indexPicture(p, s, loading)}
  <p>${escaped(capitalised(p.summary))}.</p>
</li>
`;
}

// The whole site into s.site, from the facts and the settings `s`: the
// folders of the source tree, web/, the linked pages and the pictures, the
// highlighter's script and style, mandoc and the release.
export function writeSite(facts, s) {
  for (const folder of ["", "pictures", "man", "icons"])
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
  }, "the index"));
}
