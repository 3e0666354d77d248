// The canvas's backing store as many device pixels as the page shows it on:
// its size on the page (by default the program's window size, as natively)
// times the screen's device pixel ratio, followed as either changes. The
// scene fills it: the viewport is the whole backing store, so the program's
// window of W x H pixels is drawn at the backing store's scale, and lines
// widen with it (lines.cpp). At a ratio of 1 and the window's own size the
// backing store is the window's and nothing changes. A change of size is
// noted when the page reports it and applied at the start of the next frame,
// since a new backing store starts blank: a held page keeps its last picture.
#include <GL/gl.h>
#include <emscripten.h>

#include "web/layer/layer.h"

// Watch the canvas's size on the page from the first call on, and set its
// default CSS width (the window's, with the window's aspect) in a rule any
// rule of the page overrides. Returns the backing store's width and height as
// the page now wants them, packed as width * 65536 + height.
EM_JS(int, wantedCanvasSize, (), {
    var canvas = Module.canvas;
    var watch = canvas.layerWatch;
    if (!watch) {
        watch = canvas.layerWatch = { windowWidth: canvas.width, windowHeight: canvas.height };
        var style = document.createElement("style");
        style.textContent = ":where(#" + canvas.id + ") { width: " + watch.windowWidth + "px; aspect-ratio: "
            + watch.windowWidth + " / " + watch.windowHeight + "; }";
        document.head.insertBefore(style, document.head.firstChild);
        // The size on the page times the ratio; the observer of device pixels
        // also hears of a change of ratio alone.
        var measure = function() {
            var ratio = window.devicePixelRatio || 1;
            var rect = canvas.getBoundingClientRect();
            watch.width = Math.round(rect.width * ratio);
            watch.height = Math.round(rect.height * ratio);
        };
        measure();
        new ResizeObserver(measure).observe(canvas, { box: "device-pixel-content-box" });
    }
    var width = Math.max(1, Math.min(watch.width, 32767)), height = Math.max(1, Math.min(watch.height, 32767));
    return width * 65536 + height;
});

EM_JS(int, windowWidth, (), { return Module.canvas.layerWatch.windowWidth; });

// Give the canvas a backing store of this size, if it has another; whether it changed.
EM_JS(int, resizeCanvas, (int width, int height), {
    var canvas = Module.canvas;
    if (canvas.width === width && canvas.height === height) return 0;
    canvas.width = width;
    canvas.height = height;
    return 1;
});

static double scale = 1;  // canvas pixels to a window pixel

double canvasScale()
{
    return scale;
}

void fitCanvas()
{
    const int packed = wantedCanvasSize();
    const int width = packed / 65536, height = packed % 65536;
    if (!resizeCanvas(width, height))
        return;
    flushBatch();
    glViewport(0, 0, width, height);
    viewportChanged();
    scale = double(width) / windowWidth();
}
