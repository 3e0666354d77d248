// The JavaScript the web layer calls (web/layer/*.cpp declare each one they
// use): the page's query and the link's input to replay, its Pause button
// and notices, what the program took and its view, and the window's viewer*
// globals that tell the page and its tests how far the program is.
mergeInto(LibraryManager.library, {
  // ?ticks=N as a whole number, or -1 for none.
  webQueryTickLimit: function() {
    var value = new URLSearchParams(location.search).get("ticks");
    var count = Number(value);
    return value === null || value === "" || !Number.isInteger(count) || count < 0 ? -1 : Math.min(count, 2147483647);
  },

  // ?frames=last: of the frames up to the held tick, only that tick's shows.
  webQueryLastFrameOnly: function() {
    return new URLSearchParams(location.search).get("frames") === "last" ? 1 : 0;
  },

  // The input to replay, as the page read it from its address, into the
  // buffer as far as it holds it: the tick it reaches, then each input's
  // tick, kind and value; returns how many ints there are.
  webQueryReplay: function(buffer, capacity) {
    var ints = window.viewerPage ? viewerPage.replay() : [0];
    HEAP32.set(ints.slice(0, capacity), buffer >> 2);
    return ints.length;
  },

  webPrefersReducedMotion: function() {
    return matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0;
  },

  // How far the program has got, and how long this animation frame took
  // the program and the layer; the Pause button says what it will do. It
  // comes at every animation frame, so the button is found once and its
  // words changed only when they do.
  $webPauseButton: {element: undefined, label: null},
  webPublishProgress__deps: ["$webPauseButton"],
  webPublishProgress: function(ticks, frames, held, paused, replaying, milliseconds) {
    window.viewerTicks = ticks;
    window.viewerFrames = frames;
    window.viewerHeld = !!held;
    window.viewerPaused = !!paused;
    window.viewerReplaying = !!replaying;
    var pause = webPauseButton, label = paused ? "Play" : "Pause";
    if (pause.element === undefined) pause.element = document.getElementById("pause");
    if (pause.element && pause.label !== label) pause.element.textContent = pause.label = label;
    if (window.viewerPage) viewerPage.progress(ticks, !!replaying, milliseconds);
  },

  // Sets the byte at `flag` whenever the canvas's size on the screen in
  // device pixels may have changed, and once now; returns 0 where the
  // browser cannot watch it, and the layer then asks at every frame.
  webWatchCanvasSize: function(flag) {
    HEAPU8[flag] = 1;
    try {
      new ResizeObserver(function() { HEAPU8[flag] = 1; })
        .observe(document.getElementById("canvas"), {box: "device-pixel-content-box"});
      return 1;
    } catch (e) {
      return 0;
    }
  },

  // The Pause button, and the tests' hook that holds the page at a tick.
  webConnectPauseButton: function() {
    var button = document.getElementById("pause");
    if (button) button.addEventListener("click", function() { _webTogglePause(); });
    window.viewerHoldAt = function(ticks) { _webHoldAt(ticks); };
  },

  // The first frame shows (1), or the GL cannot start (0).
  webTellPage: function(started) {
    if (window.viewerPage) started ? viewerPage.started() : viewerPage.noWebGL();
  },

  // The keys the program's keyboard callback has had, and the last one's code.
  webPublishKey: function(count, key) {
    window.viewerKeysTaken = count;
    window.viewerLastKey = key;
  },

  // An input the program took at a tick, for the page's record.
  webTookInput: function(tick, kind, value) {
    window.viewerInputsTaken = (window.viewerInputsTaken || 0) + 1;
    if (window.viewerPage) viewerPage.took(tick, kind, value);
  },

  // The program's view after an input, for the page's status line.
  webPublishView: function(distance, speed, axis, moving) {
    if (window.viewerPage) viewerPage.view(distance, speed, String.fromCharCode(axis), !!moving);
  },
});
