// The page around one program, before and beside it: the notice over its
// canvas while it loads and whenever it cannot draw (no WebGL, a lost GL
// context, a page opened from disk), the buttons of its controls table, the
// Full screen button, and the
// settings Emscripten's code reads from Module. The web layer calls
// viewerPage.started() once the first frame shows and viewerPage.noWebGL()
// when the GL cannot start.
"use strict";

var SERVE_COMMAND = "scripts/web --serve";  // what serves the site from a build

var viewerPage = (function () {
  var canvas = document.getElementById("canvas");
  var notice = document.getElementById("notice");
  var stage = document.getElementById("stage");
  var fullscreenButton = document.getElementById("fullscreen");
  var failed = false;

  // Put `text` over the canvas in place of the picture, with a link that
  // reloads the page when `reload` is set; the page's controls go.
  function fail(text, reload) {
    failed = true;
    notice.textContent = text;
    if (reload) {
      var link = document.createElement("a");
      link.href = location.href;
      link.textContent = "Reload the page";
      notice.append(" ", link, ".");
    }
    notice.classList.add("failed");
    notice.hidden = false;
    canvas.removeAttribute("tabindex");  // nothing takes the keys any more
    canvas.blur();
    document.getElementById("player").hidden = true;
    document.getElementById("controls-section").hidden = true;
  }

  function started() {
    if (failed) return;
    notice.hidden = true;
    document.getElementById("player").hidden = false;
    document.getElementById("controls-section").hidden = false;
    fullscreenButton.hidden = !document.fullscreenEnabled;
  }

  function noWebGL() {
    fail("This page draws with WebGL, which this browser does not have or has switched off, " +
         "so the picture cannot be shown.", false);
  }

  function contextLost() {
    fail("The browser has taken away the picture's WebGL context, so it cannot go on drawing.", true);
  }

  function openedFromDisk() {
    fail("This page was opened from disk, where the browser will not load its program. " +
         "Serve the site with " + SERVE_COMMAND + " and open the address it prints.", false);
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else stage.requestFullscreen().catch(function () {});
  }

  // The button says what it will do; in full screen the picture takes the keys.
  function fullscreenChanged() {
    var full = document.fullscreenElement === stage;
    fullscreenButton.textContent = full ? "Leave full screen" : "Full screen";
    if (full) canvas.focus();
  }

  // Each button of the controls table hands the program its key (data-key)
  // or its mouse button (data-button, GLUT's number), once the program runs.
  function wireControls() {
    document.querySelectorAll("#controls button[data-key]").forEach(function (button) {
      var code = button.dataset.key.charCodeAt(0);
      button.addEventListener("click", function () { Module._webPressKey(code); });
    });
    document.querySelectorAll("#controls button[data-button]").forEach(function (button) {
      var number = Number(button.dataset.button);
      button.addEventListener("click", function () { Module._webPressButton(number); });
    });
  }

  wireControls();
  // GLUT keeps a click on the canvas from focusing it; the page does, so
  // that the keys go where the mouse went.
  canvas.addEventListener("mousedown", function () { canvas.focus(); });
  canvas.addEventListener("contextmenu", function (event) { event.preventDefault(); });
  canvas.addEventListener("webglcontextlost", contextLost);
  window.addEventListener("load", function () { if (!failed) canvas.focus({preventScroll: true}); });
  fullscreenButton.addEventListener("click", toggleFullscreen);
  document.addEventListener("fullscreenchange", fullscreenChanged);

  return {fail: fail, started: started, noWebGL: noWebGL, openedFromDisk: openedFromDisk};
})();

var Module = {
  canvas: document.getElementById("canvas"),
  print: function (text) { console.log(text); },
  printErr: function (text) { console.warn(text); },
  onAbort: function () { viewerPage.fail("The program stopped on an error.", true); },
};

// From disk the browser refuses the program's WebAssembly: it is not asked for.
if (location.protocol === "file:") {
  viewerPage.openedFromDisk();
  Module.instantiateWasm = function () { return {}; };
}
