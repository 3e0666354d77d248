// The READMEs' account of the programs: what each shows, its window and its
// controls table. It fills the installed package's README and the Windows
// zip's from their templates, and the marked parts of the project's README.
import {account, andList, filled, programs, titledByPath, wrapped} from "./rules.mjs";

const WIDTH = 78;                  // characters of a line of running text
const PICTURES = "docs/screenshots";  // the project's pictures of the programs, from its root
// The marks around each part of the project's README that is written here:
// the line `<!-- PART: ... -->` before it and the same line after it.
const MARK = (part) => `<!-- ${part}: written from the programs' facts by tools/texts: cmake --build build --target readme -->`;

// The window sentence of a program: size and title.
function windowText(p) {
  const title = titledByPath(p) ? "titled with the path it was started by" : `titled "${p.title}"`;
  return `Its window is ${p.window.width} × ${p.window.height} pixels, ${title}.`;
}

// The controls of a program as a Markdown table, each key in code.
function controlsTable(p) {
  const rows = p.controls.map((row) => {
    const input = row.kind === "keys" ? row.keys.map((key) => `\`${key}\``).join(", ") : row.input;
    return `| ${input} | ${row.action} |\n`;
  });
  return "| input | action |\n|---|---|\n" + rows.join("");
}

// A program's section: its heading (at `level`), its picture where one is
// named, what it shows, its window and its controls.
function programSection(p, level, picture) {
  const starts = p.motion_at_start ? "" : " It starts still.";
  const shows = wrapped(`${p.name} shows ${p.summary}: ${p.description}. ${windowText(p)}${starts}`, WIDTH);
  const image = picture ? `![${p.name}](${picture})\n\n` : "";
  return `${level} ${p.name}\n\n${image}${shows}\n\n${controlsTable(p)}`;
}

// An installed README (the package's, the Windows zip's) from its template.
export function installedReadme(facts, template) {
  const all = programs(facts);
  const names = all.map((p) => p.name);
  return filled(template, {
    package: facts.package,
    version: facts.version,
    account: wrapped(account(names), WIDTH),
    no_quit_key: facts.no_quit_key,
    start_lines: names.join("\n"),
    program_sections: all.map((p) => programSection(p, "##", "") + "\n").join(""),
    manual_pages: andList(names.map((name) => `\`man ${name}\``)),
  }, "the README");
}

// The project's README with each marked part written anew.
export function projectReadme(facts, readme) {
  const all = programs(facts);
  const parts = {
    "The account": "\n" + wrapped(account(all.map((p) => p.name)), WIDTH) + "\n\n",
    "The programs": [facts.no_quit_key + "\n", ...all.map((p) => programSection(p, "###", `${PICTURES}/${p.name}.webp`))]
      .map((text) => "\n" + text).join("") + "\n",
  };
  let text = readme;
  for (const [part, written] of Object.entries(parts)) {
    const mark = MARK(part) + "\n";
    const begin = text.indexOf(mark);
    const end = text.indexOf(mark, begin + mark.length);
    if (begin === -1 || end === -1)
      throw new Error(`the README has not two lines of\n${mark}`);
    text = text.slice(0, begin + mark.length) + written + text.slice(end);
  }
  return text;
}
