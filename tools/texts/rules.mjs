// The rules every text about the programs follows, each written once: how a
// window is titled, which control starts a still scene, the sentences every
// text shares, and the small text helpers the renderers build on.

export const ARGV0 = "\u0000argv0\u0000";  // stands for the path a program was started by, in a title
export const LEFT_BUTTON = 0;     // GLUT's number of the left mouse button
export const SITE_NAME = "Orbit viewers";  // what the package and the site call themselves
export const PACKAGE_SUMMARY = "small animated scenes of bodies in orbit";  // the package's one line
export const AXES = ["X", "Y", "Z"];  // the axes the camera orbits about, in the order of the facts' axis keys
const MOVES = ["nearer", "farther", "faster", "slower"];  // the facts' camera keys but the axes, by what they do

// The title of a program's window when it is started by `argv0`: its own,
// or for a program with none, that path.
export function windowTitle(program, argv0) {
  return program.title !== null ? program.title : argv0;
}

export function titledByPath(program) {
  return windowTitle(program, ARGV0) === ARGV0;
}

// The title on the web, where every program runs under its own name.
export function webTitle(program) {
  return windowTitle(program, program.name);
}

// The control row of a mouse button: the left button sets the scene going
// and a tap on a touch screen is a left-button click.
export function controlOfButton(program, button) {
  return program.controls.find((row) => row.kind === "buttons" && row.buttons.includes(button)) || null;
}

// What one camera key does, in a word or two for its button (the facts'
// name of its move, or its axis) and in full: its row's action, or for one
// of the axis keys, which share a row, its own axis.
export function keyLabel(program, key) {
  const move = MOVES.find((name) => program.keys[name] === key);
  if (move !== undefined)
    return move;
  return `${axisOf(program, key)} axis`;
}

export function keyAction(program, key) {
  const row = program.controls.find((r) => r.kind === "keys" && r.keys.includes(key));
  if (row === undefined)
    throw new Error(`${program.name} has no control row of the key ${key}`);
  return row.keys.length === 1 ? row.action : `orbit about the ${axisOf(program, key)} axis`;
}

// An action cut after its first clause, which a button shows alone where
// room is short: [the clause, the rest from its comma on].
export function actionClauses(action) {
  const comma = action.indexOf(", ");
  return comma < 0 ? [action, ""] : [action.slice(0, comma), action.slice(comma)];
}

function axisOf(program, key) {
  const index = program.keys.axes.indexOf(key);
  if (index < 0 || index >= AXES.length)
    throw new Error(`${key} is none of ${program.name}'s keys`);
  return AXES[index];
}

// The control row that sets a still scene going, or null for a scene that
// moves from the start.
export function startingControl(program) {
  if (program.motion_at_start)
    return null;
  const row = controlOfButton(program, LEFT_BUTTON);
  if (row === null)
    throw new Error(`${program.name} starts still and no control sets it going`);
  return row;
}

// What the scene is doing, in the words of the rows of the mouse buttons:
// moving, as the left button's row says ("bodies move"), and still, as the
// start of the row that stops it says ("bodies stop", of "bodies stop, the
// camera goes on").
export function motionStates(program) {
  const moving = controlOfButton(program, LEFT_BUTTON);
  const still = program.controls.find((row) => row.kind === "buttons" && row !== moving) || null;
  if (moving === null || still === null)
    throw new Error(`${program.name} has no rows that start and stop its scene`);
  return {moving: moving.action, still: still.action.split(",")[0]};
}

// What the programs are, in one paragraph, for every text that presents
// them all.
export function account(names) {
  return `Small interactive 3-D graphics programs on freeglut and OpenGL: ${andList(names)}. ` +
    "Each opens one window and animates its scene; the keyboard steers a camera that circles " +
    "the scene, and the mouse buttons stop or release its motion.";
}

// The release of this version from its YYYY-MM-DD date: that date and the
// time of noon on it as Debian's changelog writes it (RFC 2822, the day in
// two digits).
export function release(date) {
  const match = /^(\d{4})-(\d{2})-(\d{2})$/.exec(date || "");
  if (!match)
    throw new Error(`not a YYYY-MM-DD date: ${date}`);
  const [year, month, day] = match.slice(1).map(Number);
  const when = new Date(Date.UTC(year, month - 1, day, 12));
  if (when.getUTCMonth() !== month - 1 || when.getUTCDate() !== day)
    throw new Error(`no such day: ${date}`);
  const weekday = ["Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"][when.getUTCDay()];
  const monthName = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"][month - 1];
  return {date, time: `${weekday}, ${String(day).padStart(2, "0")} ${monthName} ${year} 12:00:00 +0000`};
}

// The programs of the facts, in the build's order.
export function programs(facts) {
  return Object.values(facts.programs);
}

// "a, b and c" of a list.
export function andList(items) {
  if (items.length <= 1)
    return items.join("");
  return `${items.slice(0, -1).join(", ")} and ${items[items.length - 1]}`;
}

export function capitalised(text) {
  return text.charAt(0).toUpperCase() + text.slice(1);
}

// The text broken into lines of at most `width` characters, at spaces.
export function wrapped(text, width) {
  const lines = [];
  let line = "";
  for (const word of text.split(" ")) {
    if (line === "")
      line = word;
    else if (line.length + 1 + word.length > width) {
      lines.push(line);
      line = word;
    } else
      line += " " + word;
  }
  return [...lines, line].join("\n");
}

// The text with the characters HTML and XML give a meaning to written as references.
export function escaped(text) {
  return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");
}

// The template with each @name@ replaced by its value; a name with no value
// is an error, so that a template and its renderer cannot drift apart.
export function filled(template, values, where) {
  return template.replace(/@([A-Za-z_][A-Za-z_0-9]*)@/g, (_, name) => {
    if (!(name in values))
      throw new Error(`${where}: no value for @${name}@`);
    return values[name];
  });
}
