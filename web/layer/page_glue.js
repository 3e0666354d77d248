// The JavaScript the web layer calls (web/layer/*.cpp declare each one they
// use): the page's query, its Pause button and notices, and the window's
// viewer* globals that tell the page and its tests how far the program is.
mergeInto(LibraryManager.library, {
  // ?ticks=N as a whole number, or -1 for none.
  webQueryTickLimit: function() {
    var value = new URLSearchParams(location.search).get("ticks");
    var count = Number(value);
    return value === null || value === "" || !Number.isInteger(count) || count < 0 ? -1 : Math.min(count, 2147483647);
  },

  // ?keys=STRING's characters into the buffer as far as it holds them;
  // returns how many there are. Characters above U+00FF are dropped, not
  // cut down to their low byte.
  webQueryKeys: function(buffer, capacity) {
    var keys = new URLSearchParams(location.search).get("keys") || "";
    var codes = Array.from(keys, function(c) { return c.codePointAt(0); }).filter(function(c) { return c <= 255; });
    HEAPU8.set(codes.slice(0, capacity), buffer);
    return codes.length;
  },

  webPrefersReducedMotion: function() {
    return matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0;
  },

  // How far the program has got; the Pause button says what it will do.
  webPublishProgress: function(ticks, frames, held, paused) {
    Object.assign(window, {viewerTicks: ticks, viewerFrames: frames, viewerHeld: !!held, viewerPaused: !!paused});
    var button = document.getElementById("pause"), label = paused ? "Play" : "Pause";
    if (button && button.textContent !== label) button.textContent = label;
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

  webConnectPauseButton: function() {
    var button = document.getElementById("pause");
    if (button) button.addEventListener("click", function() { _webTogglePause(); });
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
});
