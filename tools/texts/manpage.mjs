// A program's manual page: the hand-written roff of share/man/program.1.in
// with the program's facts filled in (its window, what it shows, how it
// starts, its controls with each key's step, the other programs' pages).
import {capitalised, filled, programs, startingControl, titledByPath, wrapped} from "./rules.mjs";

const WIDTH = 78;  // characters of a line of running text

function units(count) {
  return count === 1 ? `${count} unit` : `${count} units`;
}

// The opening: ".B name", then the window's size, place and title.
function windowSentence(p) {
  const {width, height, x, y} = p.window;
  const place = x === 0 && y === 0 ? "at (0, 0), the top left corner of\nthe screen, " : `at (${x}, ${y}) on the screen,\n`;
  const title = titledByPath(p)
    ? `titled with the path the program was started by (for example\n.B /usr/bin/${p.name}\nor\n.BR ${p.name} ),`
    : `titled\n.BR ${p.title} ,`;
  return `.B ${p.name}\nopens one window of ${width} \\(mu ${height} pixels ${place}${title}`;
}

// What a control does, after its action: the step of the distance keys, and
// what happens past a standstill.
function controlDetail(p, row) {
  const key = row.keys.length === 1 ? row.keys[0] : "";
  const step = units(p.distance_step);
  if (row.kind === "letters")
    return `:\n.B ${p.keys.nearer.toUpperCase()}\ndoes what\n.B ${p.keys.nearer}\ndoes, and so on`;
  if (key === p.keys.nearer)
    return p.distance_stops_at_zero
      ? `: each press moves the eye ${step} nearer to the\ncentre`
      : `: each press takes ${step} off the eye's\ndistance; past the centre the eye goes on to the other side and looks back`;
  if (key === p.keys.farther)
    return p.distance_stops_at_zero
      ? `: each press moves the eye ${step} away from the centre`
      : `: each press adds ${step} to the eye's distance`;
  if (key === p.keys.slower)
    return p.speed_stops_at_zero ? ": the camera then stands still" : ": past a standstill the camera circles the\nother way round";
  return "";
}

// The CONTROLS items in the facts' order, then the closing lines.
function controls(facts, p) {
  const items = p.controls.map((row) => `.TP\n.B ${row.input}\n${capitalised(row.action)}${controlDetail(p, row)}.\n`);
  const closing = [`.PP\n${facts.no_quit_key}`];
  if (!p.upper_case_keys)
    closing.push("Upper-case letters are ignored.");
  return items.join("") + closing.join("\n");
}

// Whether the scene moves from the start, or which button sets it going.
function startSentence(p) {
  const row = startingControl(p);
  if (row === null)
    return "The scene moves from the start.";
  return `The scene is still at the start: the ${row.input} sets it going (${row.action}).`;
}

// The other programs' pages, by name.
function seeAlso(facts, p) {
  const others = programs(facts).map((other) => other.name).filter((name) => name !== p.name).sort();
  return others.map((name) => `.BR ${name} (1),`).join("\n");
}

export function manpage(facts, p, template, release) {
  return filled(template, {
    name: p.name,
    NAME: p.name.toUpperCase(),
    package: facts.package,
    version: facts.version,
    date: release.date,
    summary: p.summary,
    description_lines: wrapped(`and shows in it ${p.description}.`, WIDTH),
    window_sentence: windowSentence(p),
    start_sentence: startSentence(p),
    controls: controls(facts, p),
    see_also: seeAlso(facts, p),
  }, "the manual page");
}
