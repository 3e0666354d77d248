// The record of what a program took on its page (each key, mouse button and
// press of Pause, with the tick it came at, and the tick reached) and its
// form in the page's address, ?input=RECORD, which a link replays. Read by
// page.js; it touches no page, so that it can be tested apart.
//
// A record is a string of letters and digits, read from the first tick on:
//   N        (digits) N ticks pass
//   a to z   that key                     Khh   the key of code hh (hex)
//   Db       mouse button b pressed       Ub    mouse button b released
//   Cb       mouse button b clicked: pressed and released at one tick
//   P        the Pause button
//   RnEg     before any of the above: it n times, g ticks apart (Rn alone:
//            n times at one tick)
// Digits at the end are the ticks from the last input to the tick reached.
// No tick passes while paused. So "120j45D012U0300PR3i" is j at tick 120,
// the left button pressed at 165 and released at 177, Pause at 477 and
// three i's there, the page paused at tick 477; and "100i30R1785E2i"
// holds i for a minute.
"use strict";

var viewerRecord = (function () {
  var KEY = 0, BUTTON_DOWN = 1, BUTTON_UP = 2, PAUSE = 3;  // the kinds of input, as the web layer numbers them
  var MAX_LENGTH = 2000;   // characters of a record in the address at most
  var MAX_TICKS = 18000;   // ticks a record reaches at most: 5 minutes at 60 ticks a second, replayed in
                           // well under a minute
  var MAX_INPUTS = 18000;  // inputs a record holds at most
  var MAX_DIGITS = 9;      // of any number in a record
  var HIGHEST_KEY = 255;   // the highest code of a key
  var LETTER = /^[a-z]$/;

  // The record's word for one input.
  function word(kind, value) {
    if (kind === KEY) {
      var c = String.fromCharCode(value);
      return LETTER.test(c) ? c : "K" + (value < 16 ? "0" : "") + value.toString(16).toUpperCase();
    }
    if (kind === PAUSE) return "P";
    return (kind === BUTTON_DOWN ? "D" : "U") + value;
  }

  // The record being made: runs of one word at even gaps, so that a key held
  // down, which the web layer repeats on the ticks, is one run.
  function Recorder() {
    this.runs = [];   // {first: tick, count, gap: ticks, word}
    this.inputs = 0;
  }

  Recorder.prototype.lastTick = function () {
    var last = this.runs[this.runs.length - 1];
    return last ? last.first + (last.count - 1) * last.gap : 0;
  };

  // One more input at a tick no earlier than the last.
  Recorder.prototype.add = function (tick, kind, value) {
    this.inputs += 1;
    var last = this.runs[this.runs.length - 1];
    // A press and a release of one button at one tick is a click.
    if (kind === BUTTON_UP && last && last.word === word(BUTTON_DOWN, value) && this.lastTick() === tick) {
      this.inputs -= 1;
      if (--last.count === 0) this.runs.pop();
      this.push(tick, "C" + value);
    } else {
      this.push(tick, word(kind, value));
    }
  };

  Recorder.prototype.push = function (tick, w) {
    var last = this.runs[this.runs.length - 1];
    if (last && last.word === w) {
      var end = this.lastTick();
      if (last.count === 1) {
        last.gap = tick - end;
        last.count = 2;
        return;
      }
      if (tick - end === last.gap) {
        last.count += 1;
        return;
      }
      if (last.count === 2) {  // the second starts a run of its own with this one
        last.count = 1;
        this.runs.push({first: end, count: 2, gap: tick - end, word: w});
        return;
      }
    }
    this.runs.push({first: tick, count: 1, gap: 0, word: w});
  };

  // The record at the tick reached, or null where it passes the bounds.
  Recorder.prototype.text = function (reached) {
    if (reached > MAX_TICKS || this.inputs > MAX_INPUTS) return null;
    var text = "", at = 0;
    for (var i = 0; i < this.runs.length && text.length <= MAX_LENGTH; i++) {
      var run = this.runs[i];
      text += (run.first > at ? run.first - at : "") +
        (run.count > 1 ? "R" + run.count + (run.gap > 0 ? "E" + run.gap : "") : "") + run.word;
      at = run.first + (run.count - 1) * run.gap;
    }
    text += reached > at ? reached - at : "";
    return text.length <= MAX_LENGTH ? text : null;
  };

  // A record that cannot be read, with what is wrong with it.
  function Malformed(message) {
    this.message = message;
  }

  // The inputs of a record: {inputs: [tick, kind, value, ...], reached,
  // paused}; throws Malformed for one that cannot be replayed.
  function read(text) {
    if (text.length > MAX_LENGTH)
      throw new Malformed("it is " + text.length + " characters long, and a link's input may be " + MAX_LENGTH);
    var pattern = /(\d*)(?:R(\d+)(?:E(\d+))?)?([a-z]|K[0-9A-Fa-f]{2}|[DUC]\d|P)/y;
    var inputs = [], tick = 0, paused = false, count = 0, at = 0;

    function number(digits, what) {
      if (digits.length > MAX_DIGITS) throw new Malformed("its " + what + " at character " + (at + 1) + " is too large");
      return Number(digits);
    }
    function wait(ticks) {
      if (ticks > 0 && paused) throw new Malformed("ticks pass while it is paused, at character " + (at + 1));
      tick += ticks;
      if (tick > MAX_TICKS) throw new Malformed("it reaches past tick " + MAX_TICKS + ", as far as a link may");
    }
    function one(w) {
      if (++count > MAX_INPUTS) throw new Malformed("it holds more than " + MAX_INPUTS + " inputs");
      if (LETTER.test(w)) inputs.push(tick, KEY, w.charCodeAt(0));
      else if (w[0] === "K") inputs.push(tick, KEY, parseInt(w.slice(1), 16));
      else if (w === "P") { inputs.push(tick, PAUSE, 0); paused = !paused; }
      else if (w[0] === "C") inputs.push(tick, BUTTON_DOWN, Number(w[1]), tick, BUTTON_UP, Number(w[1]));
      else inputs.push(tick, w[0] === "D" ? BUTTON_DOWN : BUTTON_UP, Number(w[1]));
    }

    while (at < text.length) {
      pattern.lastIndex = at;
      var match = pattern.exec(text);
      if (match === null) {
        if (/^\d+$/.test(text.slice(at))) {  // the ticks to the tick reached
          wait(number(text.slice(at), "ticks"));
          break;
        }
        var bad = at + /^\d*(?:R\d+(?:E\d+)?)?/.exec(text.slice(at))[0].length;
        throw new Malformed("it cannot be read at character " + (bad + 1) +
                            (bad < text.length ? ", “" + text.charAt(bad) + "”" : ", its end"));
      }
      wait(number(match[1], "ticks"));
      var times = match[2] === undefined ? 1 : number(match[2], "count");
      var gap = match[3] === undefined ? 0 : number(match[3], "gap");
      if (times < 1) throw new Malformed("it repeats an input no times, at character " + (at + 1));
      if (times > MAX_INPUTS) throw new Malformed("it holds more than " + MAX_INPUTS + " inputs");
      for (var i = 0; i < times; i++) {
        if (i > 0) wait(gap);
        one(match[4]);
      }
      at = pattern.lastIndex;
    }
    return {inputs: inputs, reached: tick, paused: paused};
  }

  // The keys of ?keys=STRING, each at the first tick: characters above
  // U+00FF are dropped, not cut down to their low byte.
  function queryKeys(keys) {
    var inputs = [];
    Array.from(keys, function (c) { return c.codePointAt(0); }).forEach(function (code) {
      if (code <= HIGHEST_KEY) inputs.push(0, KEY, code);
    });
    return inputs;
  }

  return {Recorder: Recorder, Malformed: Malformed, read: read, queryKeys: queryKeys,
          KEY: KEY, BUTTON_DOWN: BUTTON_DOWN, BUTTON_UP: BUTTON_UP, PAUSE: PAUSE,
          MAX_LENGTH: MAX_LENGTH, MAX_TICKS: MAX_TICKS, MAX_INPUTS: MAX_INPUTS};
})();
