// The record of what a program took on its page and its form in a link's
// address (web/record.js), apart from any page: what a record reads as,
// that what is recorded reads back the same, that a held key stays short,
// and that what cannot be replayed or passes the bounds is refused.
//   node --test record_test.mjs
import assert from "node:assert/strict";
import fs from "node:fs";
import {test} from "node:test";
import vm from "node:vm";

const SOURCE = new URL("../../web/record.js", import.meta.url);
const record = (() => {
  const context = {};
  vm.runInNewContext(fs.readFileSync(SOURCE, "utf8") + "\n;this.viewerRecord = viewerRecord;", context);
  return context.viewerRecord;
})();
const {KEY, BUTTON_DOWN: DOWN, BUTTON_UP: UP, PAUSE} = record;

// [tick, kind, value] triples of a record read back.
function triples(inputs) {
  const all = [];
  for (let i = 0; i < inputs.length; i += 3)
    all.push(Array.from(inputs.slice(i, i + 3)));
  return all;
}

function recorded(inputs, reached) {
  const recorder = new record.Recorder();
  for (const [tick, kind, value] of inputs)
    recorder.add(tick, kind, value);
  return recorder.text(reached);
}

const key = (tick, c) => [tick, KEY, c.charCodeAt(0)];

test("a link's record reads as its form says", () => {
  const read = record.read("120j45D012U0300PR3iK20");
  assert.deepEqual(triples(read.inputs), [
    key(120, "j"), [165, DOWN, 0], [177, UP, 0], [477, PAUSE, 0],
    key(477, "i"), key(477, "i"), key(477, "i"), [477, KEY, 32]]);
  assert.equal(read.reached, 477);
  assert.equal(read.paused, true);
  const held = record.read("100i30R3E2i5C2");
  assert.deepEqual(triples(held.inputs), [key(100, "i"), key(130, "i"), key(132, "i"), key(134, "i"),
    [139, DOWN, 2], [139, UP, 2]]);
  assert.equal(held.reached, 139);
  assert.equal(held.paused, false);
});

test("what is recorded reads back as it was taken", () => {
  const cases = [
    ["nothing, at the first tick", [], 0],
    ["nothing, later", [], 250],
    ["keys at one tick and apart", [key(0, "j"), key(0, "j"), key(3, "x"), key(40, "i")], 41],
    ["keys that are no lower-case letter", [[5, KEY, 32], [5, KEY, "I".charCodeAt(0)], [6, KEY, 49], [6, KEY, 255],
      [6, KEY, 0]], 6],
    ["a click, and a press and release apart", [[2, DOWN, 0], [2, UP, 0], [4, DOWN, 2], [9, UP, 2]], 12],
    ["clicks at even gaps", [[2, DOWN, 1], [2, UP, 1], [12, DOWN, 1], [12, UP, 1], [22, DOWN, 1], [22, UP, 1]], 22],
    ["keys while paused, then on", [[7, PAUSE, 0], key(7, "m"), key(7, "m"), [7, DOWN, 0], [7, UP, 0],
      [7, PAUSE, 0], key(9, "m")], 10],
    ["paused at the end", [key(1, "k"), [8, PAUSE, 0]], 8],
    ["a run broken by another key", [key(1, "i"), key(3, "i"), key(5, "i"), key(6, "j"), key(7, "i"), key(9, "i")], 9],
  ];
  for (const [what, inputs, reached] of cases) {
    const text = recorded(inputs, reached);
    assert.match(text, /^[A-Za-z0-9]*$/, what);
    const read = record.read(text);
    assert.deepEqual(triples(read.inputs), inputs, `${what}: ${text}`);
    assert.equal(read.reached, reached, `${what}: ${text}`);
    const pauses = inputs.filter(([, kind]) => kind === PAUSE).length;
    assert.equal(read.paused, pauses % 2 === 1, what);
  }
});

test("a key held for a minute, repeating on the ticks, is a few characters", () => {
  const inputs = [key(100, "i")];
  for (let tick = 130; tick < 100 + 60 * 60; tick += 2)
    inputs.push(key(tick, "i"));
  const text = recorded(inputs, 3700);
  assert.ok(text.length <= 20, `${inputs.length} presses as ${text}`);
  assert.deepEqual(triples(record.read(text).inputs), inputs);
});

test("a record that cannot be replayed is refused, saying why", () => {
  const cases = [
    ["12Q", "cannot be read at character 3"],
    ["j-", "cannot be read at character 2"],
    ["Kx1", "cannot be read at character 1"],
    ["P5", "ticks pass while it is paused"],
    ["PR2E3i", "ticks pass while it is paused"],
    ["R0i", "repeats an input no times"],
    ["1234567890j", "too large"],
    [String(record.MAX_TICKS + 1), "reaches past tick"],
    [`R${record.MAX_INPUTS + 1}j`, "more than"],
    [`R${record.MAX_INPUTS}E2j`, "reaches past tick"],
    ["j".repeat(record.MAX_LENGTH + 1), "characters long"],
  ];
  for (const [text, why] of cases) {
    assert.throws(() => record.read(text), (error) => error instanceof record.Malformed && error.message.includes(why),
      `${text.slice(0, 20)}: ${why}`);
  }
  assert.equal(record.read(String(record.MAX_TICKS)).reached, record.MAX_TICKS, "the last tick a link may reach");
});

test("a visit past what a link may hold gives no record", () => {
  assert.equal(recorded([], record.MAX_TICKS + 1), null, "too many ticks");
  assert.notEqual(recorded([], record.MAX_TICKS), null);
  const alternating = [];
  for (let i = 0; alternating.length <= record.MAX_LENGTH; i++)
    alternating.push(key(0, "ij"[i % 2]));
  assert.equal(recorded(alternating, 0), null, "too long");
  const many = Array.from({length: record.MAX_INPUTS + 1}, () => key(0, "j"));
  assert.equal(recorded(many, 0), null, "too many inputs");
  assert.equal(recorded(many.slice(1), 0), `R${record.MAX_INPUTS}j`);
});

test("the keys of ?keys= come at the first tick, those above U+00FF dropped", () => {
  assert.deepEqual(triples(record.queryKeys("i\u0169\u00e9\u{1f30d}j")),
    [key(0, "i"), [0, KEY, 0xe9], key(0, "j")]);
});
