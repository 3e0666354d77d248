// The rules of the writer of texts (tools/texts/) on small facts made here:
// how windows are titled, which control sets a still scene going, what each
// key's button says, the release's dates, the source's lines, the index's
// downloads, and the helpers every text is laid out with.
//   node --test texts_test.mjs
import assert from "node:assert/strict";
import crypto from "node:crypto";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {test} from "node:test";
import {readerFacts} from "../../tools/texts/facts.mjs";
import {manpage} from "../../tools/texts/manpage.mjs";
import {metainfo} from "../../tools/texts/listings.mjs";
import {packageDescription} from "../../tools/texts/package.mjs";
import {projectReadme} from "../../tools/texts/readme.mjs";
import {PACKAGE_SUMMARY, actionClauses, andList, filled, keyAction, keyLabel, release, startingControl, wrapped}
  from "../../tools/texts/rules.mjs";
import {SUMS, downloadsSection} from "../../tools/texts/site.mjs";
import {numberedLines} from "../../tools/texts/source.mjs";

const LEFT = {kind: "buttons", keys: [], buttons: [0], input: "left button", action: "spin on"};
const OTHERS = {kind: "buttons", keys: [], buttons: [1, 2], input: "middle or right button", action: "spin off"};

// A program's facts, as the facts tool writes them, with the given changes.
function program(name, changes = {}) {
  return {
    name, summary: `${name}'s scene`, description: "a few bodies", title: null, view_hint: null,
    window: {width: 300, height: 200, x: 0, y: 0},
    keys: {nearer: "m", farther: "i", faster: "j", slower: "k", axes: "xyz"},
    upper_case_keys: false, motion_at_start: true, distance_step: 1, distance_stops_at_zero: true,
    speed_stops_at_zero: true,
    controls: [{kind: "keys", keys: ["m"], buttons: [], input: "m", action: "eye nearer"}, LEFT, OTHERS],
    ...changes,
  };
}

function facts(...programs) {
  return {package: "pkg", version: "9.1", no_quit_key: "Close the window to end it.", programs: Object.fromEntries(programs.map((p) => [p.name, p]))};
}

const DAY = release("2026-12-22");

test("a window is titled with its own title, or else with the path the program was started by", () => {
  const read = readerFacts(facts(program("a", {title: "Alpha"}), program("b")));
  const titles = Object.values(read.programs).map((p) => ["/usr/bin/x", "./x"].map((path) => p.window_title.join(path)));
  assert.deepEqual(titles, [["Alpha", "Alpha"], ["/usr/bin/x", "./x"]]);
  assert.equal(read.programs.b.title, null, "the facts tool's own facts stay");
});

test("a still scene is set going by the left button's row, wherever it stands", () => {
  const cases = [
    ["the left button's row first", [LEFT, OTHERS]],
    ["the left button's row after another", [OTHERS, LEFT]],
  ];
  for (const [what, rows] of cases) {
    const p = program("s", {motion_at_start: false, controls: rows});
    assert.equal(startingControl(p), LEFT, what);
    assert.equal(manpage(facts(p), p, "@start_sentence@", DAY),
      "The scene is still at the start: the left button sets it going (spin on).", what);
  }
  assert.equal(startingControl(program("moving")), null);
  assert.throws(() => startingControl(program("stuck", {motion_at_start: false, controls: [OTHERS]})),
    /stuck starts still and no control sets it going/);
});

test("the release gives its date and Debian's time of it, and refuses what is no day", () => {
  assert.deepEqual(release("2026-12-22"), {date: "2026-12-22", time: "Tue, 22 Dec 2026 12:00:00 +0000"});
  assert.equal(release("2027-03-01").time, "Mon, 01 Mar 2027 12:00:00 +0000");
  for (const wrong of ["22 Dec 2026", "2026-02-30", "2026-13-01", undefined])
    assert.throws(() => release(wrong), undefined, String(wrong));
});

test("lines are broken at spaces within their width, a longer word on a line of its own", () => {
  assert.equal(wrapped("aa bb cc dd", 5), "aa bb\ncc dd");
  assert.equal(wrapped("aa bbbbbbb cc", 5), "aa\nbbbbbbb\ncc");
  assert.equal(wrapped("aa bb", 5), "aa bb");
  assert.deepEqual(["a", "a and b", "a, b and c"], [["a"], ["a", "b"], ["a", "b", "c"]].map(andList));
});

test("a template's name with no value stops the writer, naming it", () => {
  assert.equal(filled("@a@ and @b@", {a: 1, b: "two"}, "t"), "1 and two");
  assert.throws(() => filled("@a@ @c@", {a: 1}, "the page"), /the page: no value for @c@/);
});

test("README's marked parts are written anew, and README without its marks is refused", () => {
  const mark = (part) => `<!-- ${part}: written from the programs' facts by tools/texts: cmake --build build --target readme -->\n`;
  const readme = `# T\n${mark("The account")}old\n${mark("The account")}between\n${mark("The programs")}old\n${mark("The programs")}end\n`;
  const f = facts(program("a", {title: "Alpha"}), program("b", {motion_at_start: false}));
  const written = projectReadme(f, readme);
  assert.equal(projectReadme(f, written), written, "written again, it stays");
  const paragraphs = written.split("\n\n").map((text) => text.replace(/\n/g, " "));
  assert.match(paragraphs[1], /^Small interactive .*: a and b\./);
  assert.match(written, /\nbetween\n/);
  assert.ok(paragraphs.includes("![a](docs/screenshots/a.webp)"));
  assert.ok(paragraphs.includes("a shows a's scene: a few bodies. Its window is 300 × 200 pixels, titled \"Alpha\"."));
  assert.ok(paragraphs.includes("b shows b's scene: a few bodies. Its window is 300 × 200 pixels, " +
    "titled with the path it was started by. It starts still."));
  assert.match(written, /\nend\n$/);
  assert.throws(() => projectReadme(f, `# T\n${mark("The account")}x\n`), /has not two lines of\n<!-- The account/);
});

test("the package's description starts with its summary and keeps its list of programs as it is", () => {
  const lines = packageDescription(facts(program("a"), program("b"))).split("\n");
  assert.equal(lines[0], PACKAGE_SUMMARY);
  assert.deepEqual(lines.slice(-4), ["", "  a: a's scene", "  b: b's scene", ""]);
});

test("the AppStream record writes what XML gives a meaning to as references", () => {
  const record = metainfo(facts(program("a", {summary: "rings & <discs>"})), "@summary_items@", DAY, "x.y");
  assert.equal(record, "<li>a: rings &amp; &lt;discs&gt;</li>");
});

test("each key's button says what it does: its move or its own axis, and the row's action or its axis's", () => {
  const axes = {kind: "keys", keys: ["x", "y", "z"], buttons: [], input: "x, y, z", action: "orbit about the X, Y or Z axis"};
  const p = program("p", {controls: [{kind: "keys", keys: ["m"], buttons: [], input: "m", action: "eye nearer"}, axes]});
  assert.deepEqual(["m", "x", "y", "z"].map((key) => [keyLabel(p, key), keyAction(p, key)]), [
    ["nearer", "eye nearer"], ["X axis", "orbit about the X axis"], ["Y axis", "orbit about the Y axis"],
    ["Z axis", "orbit about the Z axis"]]);
  assert.throws(() => keyAction(p, "q"), /p has no control row of the key q/);
  assert.deepEqual(actionClauses("spin off, the camera goes on"), ["spin off", ", the camera goes on"]);
  assert.deepEqual(actionClauses("spin on"), ["spin on", ""]);
});

test("highlighted source becomes a line to an element, a span cut by a line break closed and opened again", () => {
  const html = '<span class="c">/* a\n b */</span> x\n<span class="k">int</span>\n';
  assert.equal(numberedLines(html), '<span class="line"><span class="c">/* a</span>\n</span>' +
    '<span class="line"><span class="c"> b */</span> x\n</span><span class="line"><span class="k">int</span>\n</span>');
  assert.equal(numberedLines("a\nb"), '<span class="line">a\n</span><span class="line">b</span>', "no newline at the end");
  const text = (lines) => lines.replace(/<[^>]*>/g, "");
  assert.equal(text(numberedLines(html)), text(html), "the text as it was");
});

test("the index links the downloads a release's folder holds, each with its sum, and refuses a wrong sum", () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "downloads-"));
  assert.equal(downloadsSection(path.join(folder, "none"), "downloads/"), "", "no folder, no section");
  assert.equal(downloadsSection(folder, "downloads/"), "", "an empty folder, no section");
  const files = {"pkg_9.1_amd64.deb": "deb", "pkg-9.1-win64.zip": "zip", "pkg-9.1-source.tar.gz": "tar", "notes.txt": "x"};
  const sums = Object.entries(files).map(([name, bytes]) =>
    `${crypto.createHash("sha256").update(bytes).digest("hex")}  ${name}\n`).join("");
  for (const [name, bytes] of Object.entries(files))
    fs.writeFileSync(path.join(folder, name), bytes);
  fs.writeFileSync(path.join(folder, SUMS), sums);
  const section = downloadsSection(folder, "downloads/");
  const links = [...section.matchAll(/href="([^"]*)"/g)].map((match) => match[1]);
  assert.deepEqual(links, ["downloads/SHA256SUMS", "downloads/pkg_9.1_amd64.deb", "downloads/pkg-9.1-win64.zip",
    "downloads/pkg-9.1-source.tar.gz"], "what is linked, and what not");
  assert.ok(section.includes(crypto.createHash("sha256").update("zip").digest("hex")), "the zip's sum");
  fs.writeFileSync(path.join(folder, "pkg-9.1-win64.zip"), "changed");
  assert.throws(() => downloadsSection(folder, "downloads/"), /pkg-9.1-win64.zip: its SHA-256 sum is not the one/);
  fs.rmSync(folder, {recursive: true});
});
