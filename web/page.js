// The page around one program: the picture fitted to the view, the notice
// over it while the program loads and whenever it cannot draw (a program
// that does not load or stops on an error, no WebGL, a lost GL context, a
// page opened from disk), the pad of its keys and mouse buttons, keys typed
// on the page's buttons handed to the program, the address that carries what
// the program took (record.js) and the link's input replayed, the status
// line, the frame-rate readout, the Restart, Full screen and Copy link
// buttons, and the settings Emscripten's code reads from Module (the page
// fetches the program's module itself, so that a failure is told at once).
// The web layer calls viewerPage.started() once the first frame shows and
// viewerPage.noWebGL() when the GL cannot start, asks viewerPage.replay()
// for the input to replay, and tells viewerPage.took(), view() and
// progress() what the program took, its view and how far it is; it works
// the Pause button itself.
"use strict";

var SERVE_COMMAND = "scripts/web --serve";  // what serves the site from a build
var INDEX_PAGE = "index.html";  // the site's index, with each program's moving picture
var EDGE = 8;                 // CSS pixels kept free above and below the picture, for its focus ring
var PAD_LEAST_SHARE = 0.75;   // the pad stays in view under the picture unless the picture would
                              // shrink below this share of the page's width for it
var USABLE_SHARE = 0.75;      // the buttons stay in view beside or under the picture unless the picture
                              // would shrink below this share of its whole size
var LEAST_WIDTH = 320;        // CSS pixels: the picture's whole size is at least this wide, or the page's
                              // width where that is less: the width a page must work in at 400 % zoom
var LOAD_PATIENCE = 30000;    // milliseconds before a program whose files are still on their way is said to be slow
var HIGHEST_KEY = 255;        // the highest character code a key hands the program
var ADDRESS_PERIOD = 250;     // milliseconds at least between two writes of the address while input comes
var STATUS_PERIOD = 300;      // milliseconds at least between two changes of the status line
var READOUT_PERIOD = 500;     // milliseconds over which the readout averages
var SHOWN_DECIMALS = 4;       // of a distance or a speed on the status line
var ALIGNED = 1e-3;           // device pixels off a whole one that still count as on it
var ALIGN_TRIES = 4;          // whole CSS pixels tried for the picture's top for one on a whole device pixel

// Without record.js the shell has said so and kept the program from
// starting, and there is no page to run.
var viewerPage = typeof viewerRecord === "undefined" ? null : (function () {
  var program = document.getElementById("program");
  var screen = document.getElementById("screen");
  var canvas = document.getElementById("canvas");
  var notice = document.getElementById("notice");
  var noticeText = document.getElementById("notice-text");
  var player = document.getElementById("player");
  var pad = document.getElementById("pad");
  var fullscreenButton = document.getElementById("fullscreen");
  var copied = document.getElementById("copied");
  var keysSaid = document.getElementById("keys-said");
  var heading = document.getElementById("heading");
  var name = program.dataset.program;
  var windowWidth = Number(program.style.getPropertyValue("--width"));
  var windowHeight = Number(program.style.getPropertyValue("--height"));
  var cameraKeys = Array.prototype.map.call(pad.querySelectorAll("button[data-key]"),
                                            function (button) { return button.dataset.key; });
  var running = false;
  var failed = false;
  var aborted = false;
  var scriptArriving = true;   // the program's script is on its way
  var moduleArriving = false;  // the program's module is on its way
  var codeRan = false;         // the program's script ran to its end

  // The notice

  // Put `text` over the picture, with a link that reloads the page when
  // `reload` is set, and the words `more` after it.
  function say(text, reload, more) {
    noticeText.textContent = text;
    if (reload) noticeText.append(" ", link(location.href, "Reload the page"), ".");
    if (more) noticeText.append.apply(noticeText, [" "].concat(more));
    notice.hidden = false;
  }

  function link(href, text) {
    var element = document.createElement("a");
    element.href = href;
    element.textContent = text;
    return element;
  }

  // The program cannot go on: the notice stays, and the buttons go.
  function fail(text, reload, more) {
    failed = true;
    running = false;
    say(text, reload, more);
    notice.classList.add("failed");
    program.classList.remove("running");
    program.classList.add("failed");
    canvas.removeAttribute("tabindex");  // nothing takes the keys any more
    canvas.blur();
    fitPicture();
  }

  function started() {
    if (failed) return;
    running = true;
    notice.hidden = true;
    program.classList.add("running");
    fullscreenButton.hidden = !document.fullscreenEnabled;
    fitPicture();  // the buttons shown may take another row
  }

  // What a reader can do: the browser's hardware acceleration, another
  // browser, or the program's moving picture on the index.
  function noWebGL() {
    fail("This page draws with WebGL 2, which this browser does not have or has switched off, " +
         "so the picture cannot be shown. Turn on hardware acceleration in the browser's settings, " +
         "or try another browser.", false,
         ["Meanwhile ", link(INDEX_PAGE + "#" + name, name + "'s moving picture"), " shows it running."]);
  }

  function contextLost() {
    fail("The browser has taken away the picture's WebGL context, so it cannot go on drawing.", true);
  }

  function openedFromDisk() {
    fail("This page was opened from disk, where the browser will not load its program. " +
         "Serve the site with " + SERVE_COMMAND + " and open the address it prints.", false);
  }

  function notLoaded() {
    fail("The program " + name + " could not be loaded: the connection or the server failed.", true);
  }

  function damaged() {
    fail("The program " + name + " could not start: its code arrived damaged or cut short.", true);
  }

  // Emscripten aborts the program: before its first frame it did not load
  // or start; after, it stopped. The error it throws then is answered here.
  function abort() {
    aborted = true;
    if (running) fail("The program stopped on an error.", true);
    else fail("The program " + name + " could not start: its code did not load or stopped on an error.", true);
  }

  // Said only while the program's files are still on their way: one that
  // failed has been told already.
  function slow() {
    if (!running && !failed && (scriptArriving || moduleArriving)) {
      say("Still loading " + name + ": the connection may be slow.", true);
    }
  }

  // A script of the page that fails to load: the program's, since page.js runs.
  function scriptFailed(event) {
    if (!(event.target instanceof HTMLScriptElement)) return;
    scriptArriving = false;
    notLoaded();
  }

  // The program's script loaded but did not run to its end: it arrived cut
  // short or damaged, and its error is told in words.
  function scriptLoaded(event) {
    if (!(event.target instanceof HTMLScriptElement) || !isProgramScript(event.target.src)) return;
    scriptArriving = false;
    if (!codeRan && !failed) damaged();
  }

  function ranToItsEnd() {
    codeRan = true;
  }

  function isProgramScript(url) {
    return url === new URL(name + ".js", location.href).href;
  }

  // An error the page has told in words is not thrown on: the program's
  // after an abort, or its script's that did not parse.
  function errorTold(event) {
    if (!codeRan && event.filename && isProgramScript(event.filename)) {
      damaged();
      event.preventDefault();
    }
    if (aborted) event.preventDefault();
  }

  // The program's module: fetched, then compiled and handed to Emscripten's
  // code, which waits for it. A module that does not arrive, or arrives
  // damaged, is told at once.
  function loadModule(imports, receive) {
    moduleArriving = true;
    fetch(name + ".wasm", {credentials: "same-origin"}).then(function (response) {
      if (!response.ok) throw new Error("the server answered " + response.status);
      return response.arrayBuffer();
    }).then(function (bytes) {
      moduleArriving = false;
      WebAssembly.instantiate(bytes, imports).then(function (result) {
        receive(result.instance, result.module);
      }, damaged);
    }).catch(function () {
      moduleArriving = false;
      notLoaded();
    });
    return {};
  }

  // The picture's size

  // The picture's scale, from its window's size, to fit a room of width x height.
  function scaleFor(width, height) {
    return Math.max(0, Math.min(width / windowWidth, height / windowHeight));
  }

  // The picture as large as the view allows with the player's buttons in
  // view: beside the page's side column where that gives the larger
  // picture, else above the buttons and (where it still leaves the picture
  // large) the pad. Where keeping the buttons in view would shrink it below
  // a usable share of its whole size (as wide as the page, as tall as the
  // view, but at least LEAST_WIDTH wide), the picture takes its whole size
  // and the page scrolls down to the buttons. In full screen it fills the
  // screen but for the player's buttons, and the pad stands where it fits.
  function fitPicture() {
    program.classList.remove("beside");
    var style = getComputedStyle(program);
    var gap = parseFloat(style.columnGap) || 0;
    var rowGap = parseFloat(style.rowGap) || 0;
    var side = parseFloat(style.getPropertyValue("--side")) || 0;
    var full = document.fullscreenElement === program;
    var width = program.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    var view = window.innerHeight;
    var top = full ? parseFloat(style.paddingTop) : screen.getBoundingClientRect().top + window.scrollY;
    var tall = view - top - (full ? parseFloat(style.paddingBottom) : EDGE);
    var underPlayer = player.offsetHeight + rowGap;
    var underPad = pad.offsetHeight + rowGap;
    var beside = scaleFor(width - side - gap, tall);
    var stacked = scaleFor(width, tall - underPlayer - (full ? 0 : underPad));
    if (!full && stacked * windowWidth < PAD_LEAST_SHARE * width) stacked = scaleFor(width, tall - underPlayer);
    var scale = Math.max(stacked, beside);
    var besideColumn = beside >= stacked;
    var whole = Math.min(width / windowWidth,
                         Math.max((view - 2 * EDGE) / windowHeight, LEAST_WIDTH / windowWidth));
    if (!full && scale < USABLE_SHARE * whole) {
      scale = whole;
      besideColumn = width - side - gap >= whole * windowWidth;
    }
    program.classList.toggle("beside", besideColumn);
    screen.style.width = Math.floor(scale * windowWidth) + "px";
    alignPicture();
  }

  // The picture's top on a whole CSS pixel, and where one of the next few
  // is, a whole device pixel too: there the browser shows the canvas as it
  // is drawn (one between CSS pixels it shows on the next whole one, off its
  // place and resampled), and the lines of text above it end between pixels.
  function alignPicture() {
    screen.style.marginTop = "";
    var ratio = window.devicePixelRatio || 1;
    var top = screen.getBoundingClientRect().top + window.scrollY;
    var first = Math.ceil(top - ALIGNED / ratio);
    var to = first;
    for (var step = 0; step < ALIGN_TRIES; step++) {
      var device = (first + step) * ratio;
      if (Math.abs(device - Math.round(device)) < ALIGNED) {
        to = first + step;
        break;
      }
    }
    if (to > top) screen.style.marginTop = (to - top) + "px";
  }

  var fitAsked = false;

  function askFit() {
    if (fitAsked) return;
    fitAsked = true;
    requestAnimationFrame(function () { fitAsked = false; fitPicture(); });
  }

  // Keys and buttons

  // The character code a key hands the program, or null: one character of
  // one byte, not a space (which works the focused button), with no Ctrl,
  // Alt or Meta.
  function keyCode(event) {
    if (event.ctrlKey || event.altKey || event.metaKey || event.key.length !== 1 || event.key === " ") return null;
    var code = event.key.charCodeAt(0);
    return code <= HIGHEST_KEY ? code : null;
  }

  function pressKey(code) {
    Module._webPressKey(code);
  }

  // Whether a key typed on the element reaches the program: the canvas's
  // and the picture's buttons' do.
  function takesKeys(element) {
    return element === canvas || (program.contains(element) && element.closest("button") !== null);
  }

  // A key typed on the canvas reaches the program through GLUT; one typed
  // on one of the picture's buttons is handed to it here, as from the canvas.
  function keyDown(event) {
    var code = keyCode(event);
    if (!running || code === null) return;
    if (event.target !== canvas && event.target.closest("button")) {
      event.preventDefault();
      Module._webTypeKey(code, event.repeat ? 1 : 0);
    }
  }

  // A key of the program typed where it cannot reach it (before the focus
  // has come to the picture) is answered with where it would.
  function strayKey(event) {
    var code = keyCode(event);
    if (code === null || !running || takesKeys(event.target)) return;
    if (cameraKeys.indexOf(String.fromCharCode(code).toLowerCase()) < 0) return;
    keysSaid.textContent = "Keys reach " + name + " while its picture or one of its buttons has the focus: " +
      "press Tab to reach the picture, or click it.";
  }

  function wirePad() {
    pad.querySelectorAll("button[data-key]").forEach(function (button) {
      var code = button.dataset.key.charCodeAt(0);
      button.addEventListener("click", function () { pressKey(code); });
    });
    pad.querySelectorAll("button[data-button]").forEach(function (button) {
      var number = Number(button.dataset.button);
      button.addEventListener("click", function () { Module._webPressButton(number); });
    });
  }

  // The program afresh from its first tick: the page loaded anew, what the
  // program took left out of its address.
  function restart() {
    var query = new URLSearchParams(location.search);
    query.delete("keys");
    query.delete("input");
    var search = query.toString();
    location.replace(location.pathname + (search ? "?" + search : "") + location.hash);
  }

  function copyLink() {
    writeAddress();
    var link = location.href;
    var note = tooLong ? " " + TOO_LONG : "";
    var copying = navigator.clipboard ? navigator.clipboard.writeText(link) : Promise.reject();
    copying.then(function () { copied.textContent = "Link copied." + note; },
                 function () { copied.textContent = "Copy this address: " + link + note; });
  }

  // The link: what the program took, in the address

  var TOO_LONG = "This visit is too long for a link to bring it back: the link opens the page at its first tick.";
  var recorder = new viewerRecord.Recorder();
  var replaying = true;    // until the layer says the link's input is replayed
  var ticksReached = 0;
  var tooLong = false;     // the record has passed what a link may hold
  var addressTimer = null;
  var addressWritten = 0;  // when the address was last written, milliseconds
  var toReplay = [0];      // the input to replay, as readLink gives it

  // What the program is to replay: the keys of ?keys= at the first tick,
  // then the link's input, as [tick reached, then tick, kind and value of
  // each]. A link whose input cannot be replayed is said so and left out of
  // the address.
  function readLink() {
    var query = new URLSearchParams(location.search);
    var inputs = viewerRecord.queryKeys(query.get("keys") || "");
    var text = query.get("input");
    if (text === null) return [0].concat(inputs);
    try {
      var record = viewerRecord.read(text);
      return [record.reached].concat(inputs, record.inputs);
    } catch (error) {
      if (!(error instanceof viewerRecord.Malformed)) throw error;
      linkNote = "This link's input cannot be replayed: " + error.message + ". The program starts at its first tick.";
      query.delete("input");
      replaceQuery(query);
      return [0].concat(inputs);
    }
  }

  function replaceQuery(query) {
    var search = query.toString();
    var address = location.pathname + (search ? "?" + search : "") + location.hash;
    if (address !== location.pathname + location.search + location.hash)
      history.replaceState(history.state, "", address);
  }

  // The address carries the record at the tick reached, replacing itself,
  // not adding to the history; a record past the bounds leaves it out. The
  // link's own address stands until its replay is over.
  function writeAddress() {
    if (replaying) return;
    clearTimeout(addressTimer);
    addressTimer = null;
    addressWritten = performance.now();
    var text = tooLong ? null : recorder.text(ticksReached);
    if (text === null && !tooLong) {
      tooLong = true;
      linkNote = TOO_LONG;
      askStatus();
    }
    var query = new URLSearchParams(location.search);
    query.delete("keys");
    if (text === null || text === "") query.delete("input");
    else query.set("input", text);
    replaceQuery(query);
  }

  // At most one write every ADDRESS_PERIOD while input comes, the last
  // input always written: the browser throttles a page that replaces its
  // address at every key.
  function askAddress() {
    if (addressTimer !== null || replaying) return;
    var wait = Math.max(0, addressWritten + ADDRESS_PERIOD - performance.now());
    addressTimer = setTimeout(writeAddress, wait);
  }

  // What the program took at a tick: into the record and the address, and
  // onto the status line.
  function took(tick, kind, value) {
    if (!tooLong) recorder.add(tick, kind, value);
    ticksReached = tick;
    if (kind !== viewerRecord.BUTTON_UP) lastInput = {kind: kind, value: value, tick: tick};  // a release does nothing
    askAddress();
  }

  // How far the program is, at every animation frame: the replay's end
  // writes the address and says where it stopped.
  function progress(ticks, replayingNow, milliseconds) {
    ticksReached = ticks;
    measureFrame(ticks, milliseconds);
    if (replaying && !replayingNow) {
      replaying = false;
      if (toReplay.length > 1 || toReplay[0] > 0) replayed = ticks;
      writeAddress();
      askStatus();
    } else if (replaying) {
      askStatus();
    }
  }

  // The status line: what the last input did and the program's view

  var statusLine = document.getElementById("status");
  var words = JSON.parse(statusLine.dataset.words || "{}");
  var lastInput = null;      // {kind, value, tick} of the last input the program took
  var lastView = null;       // {distance, speed, axis, moving} after it
  var replayed = null;       // the tick a link's replay reached, until the next input
  var linkNote = "";         // what is wrong with the link or the address, until the next input
  var statusTimer = null;
  var statusShown = 0;       // when the status line last changed, milliseconds

  // A number as the status line shows it: at most SHOWN_DECIMALS decimals,
  // a minus sign for one below 0.
  function shown(number) {
    var text = String(Number(Math.abs(number).toFixed(SHOWN_DECIMALS)));
    return (number < 0 && text !== "0" ? "\u2212" : "") + text;
  }

  // What an input did, in the words of its control row; null for a release.
  function inputWords(input) {
    if (input.kind === viewerRecord.KEY) {
      var key = String.fromCharCode(input.value);
      var keyName = input.value > 32 && input.value !== 127 ? key : "key " + input.value;
      var action = words.keys[key];
      if (action === undefined && words.upper !== null && /^[A-Z]$/.test(key) && words.keys[key.toLowerCase()])
        action = words.upper + ", " + words.keys[key.toLowerCase()];
      return keyName + ": " + (action || "not one of " + name + "'s keys");
    }
    if (input.kind === viewerRecord.BUTTON_DOWN) {
      var row = words.buttons[input.value];
      return row ? row.input + ": " + row.action : "button " + input.value + ": not one of " + name + "'s buttons";
    }
    if (input.kind === viewerRecord.PAUSE)
      return window.viewerPaused ? "Paused at tick " + input.tick : "Playing from tick " + input.tick;
    return null;
  }

  // The program's view, as it reports it.
  function viewWords(v) {
    var axis = "the " + v.axis.toUpperCase() + " axis";
    var orbit = v.speed === 0 ? "not orbiting, on its orbit about " + axis
      : "orbiting about " + axis + " at " + shown(v.speed) + " radians a tick";
    return "Eye at distance " + shown(v.distance) + ", " + orbit + "; " + (v.moving ? words.moving : words.still) + ".";
  }

  function statusText() {
    var note = linkNote ? linkNote + " " : "";
    if (replaying)
      return note + (toReplay.length > 1 || toReplay[0] > 0 ? "Replaying the link: tick " + ticksReached + " of " + toReplay[0] + "." : "");
    var view = lastView ? viewWords(lastView) : "";
    if (replayed !== null)
      return note + "The link replayed to tick " + replayed + (window.viewerPaused ? ", paused" : "") + ". " + view;
    var done = lastInput ? inputWords(lastInput) : null;
    return note + (done ? done + ". " : "") + view;
  }

  function showStatus() {
    statusTimer = null;
    var text = statusText();
    if (text === statusLine.textContent) return;
    statusLine.textContent = text;
    statusShown = performance.now();
  }

  // At most one change every STATUS_PERIOD, the last always shown: a reader
  // hears where a run of keys has left the view, not every key.
  function askStatus() {
    if (statusTimer !== null) return;
    statusTimer = setTimeout(showStatus, Math.max(0, statusShown + STATUS_PERIOD - performance.now()));
  }

  // The program's view after an input (or at its start); once the link is
  // replayed, an input the reader gives takes the place of what the status
  // line said of the link.
  function view(distance, speed, axis, moving) {
    lastView = {distance: distance, speed: speed, axis: axis, moving: moving};
    if (replaying) return;
    if (lastInput !== null) {
      replayed = null;
      linkNote = "";
    }
    askStatus();
  }

  // The frame-rate readout: ticks a second and the main thread's
  // milliseconds an animation frame, off until asked for

  var readout = document.getElementById("frame-rate");
  var readoutButton = document.getElementById("frame-rate-button");
  var measured = null;  // {since, ticks, frames, milliseconds} of the span being measured
  var measuring = false;  // the readout is shown: kept here, not read from it at every frame

  function toggleReadout() {
    measuring = !measuring;
    readout.hidden = !measuring;
    readoutButton.setAttribute("aria-pressed", String(measuring));
    readout.textContent = measuring ? "Measuring…" : "";
    measured = null;
  }

  function measureFrame(ticks, milliseconds) {
    if (!measuring) return;
    var now = performance.now();
    if (measured === null) {
      measured = {since: now, ticks: ticks, frames: 0, milliseconds: 0};
      return;
    }
    measured.frames += 1;
    measured.milliseconds += milliseconds;
    var span = now - measured.since;
    if (span < READOUT_PERIOD) return;
    var rate = (ticks - measured.ticks) * 1000 / span;
    readout.textContent = Math.round(rate) + (Math.round(rate) === 1 ? " tick" : " ticks") + " a second, " +
      (measured.milliseconds / measured.frames).toFixed(1) + " ms a frame on the main thread";
    measured = {since: now, ticks: ticks, frames: 0, milliseconds: 0};
  }

  // Each file of the source copied whole by its button, which says whether
  // the browser let it.
  function wireCopyButtons() {
    document.querySelectorAll("#source .file").forEach(function (file) {
      var button = file.querySelector("button.copy");
      var said = file.querySelector(".copy-said");
      var text = file.querySelector("pre").textContent;
      button.hidden = false;
      button.addEventListener("click", function () {
        var copying = navigator.clipboard ? navigator.clipboard.writeText(text) : Promise.reject();
        copying.then(function () { said.textContent = "Copied."; },
                     function () { said.textContent = "The browser did not let the page copy: select the text instead."; });
      });
    });
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else program.requestFullscreen().catch(function () {});
  }

  // The button says what it will do; in full screen the picture takes the keys.
  function fullscreenChanged() {
    var full = document.fullscreenElement === program;
    fullscreenButton.textContent = full ? "Leave full screen" : "Full screen";
    fitPicture();
    if (full) canvas.focus();
  }

  // GLUT keeps a click on the canvas from focusing it; the page does, so
  // that the keys go where the mouse went.
  canvas.addEventListener("mousedown", function () { canvas.focus({focusVisible: false}); });
  canvas.addEventListener("contextmenu", function (event) { event.preventDefault(); });
  canvas.addEventListener("webglcontextlost", contextLost);
  program.addEventListener("keydown", keyDown);
  document.addEventListener("keydown", strayKey);
  program.addEventListener("focusin", function (event) { if (takesKeys(event.target)) keysSaid.textContent = ""; });
  window.addEventListener("error", scriptFailed, true);
  document.addEventListener("load", scriptLoaded, true);  // an element's load never reaches the window
  window.addEventListener("error", errorTold);
  window.addEventListener("unhandledrejection", errorTold);
  window.addEventListener("resize", askFit);
  // The page's heading has the focus at first, so that a screen reader
  // starts there; one Tab or a click reaches the picture.
  window.addEventListener("load", function () {
    if (document.activeElement === document.body) heading.focus({preventScroll: true, focusVisible: false});
  });
  document.getElementById("restart").addEventListener("click", restart);
  document.getElementById("copy-link").addEventListener("click", copyLink);
  readoutButton.addEventListener("click", toggleReadout);
  window.addEventListener("pagehide", writeAddress);
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") writeAddress();
  });
  fullscreenButton.addEventListener("click", toggleFullscreen);
  document.addEventListener("fullscreenchange", fullscreenChanged);
  wirePad();
  toReplay = readLink();
  wireCopyButtons();
  fitPicture();
  say("Loading " + name + "…", false);
  setTimeout(slow, LOAD_PATIENCE);

  return {fail: fail, abort: abort, started: started, noWebGL: noWebGL, openedFromDisk: openedFromDisk,
          replay: function () { return toReplay; }, took: took, view: view, progress: progress,
          ranToItsEnd: ranToItsEnd, loadModule: loadModule};
})();

if (viewerPage !== null) {
  window.Module = {
    canvas: document.getElementById("canvas"),
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    onAbort: function () { viewerPage.abort(); },
    preInit: function () { viewerPage.ranToItsEnd(); },
    instantiateWasm: function (imports, receive) { return viewerPage.loadModule(imports, receive); },
  };

  // From disk the browser refuses the program's WebAssembly: it is not asked for.
  if (location.protocol === "file:") {
    viewerPage.openedFromDisk();
    Module.instantiateWasm = function () { return {}; };
  }
}
