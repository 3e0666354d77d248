"""The view in which a program's page shows its picture at the program's
window's size, one device pixel to a CSS pixel: the page fits the picture to
the room it has, which there is the window's width, with height to spare.
The comparisons with the native program and the frame-rate measure use it."""

PINNED_EXTRA_HEIGHT = 600   # CSS pixels of view below the window's height: heading, buttons and pad
PIN_TRIES = 3               # views tried at most to find the pinned one
# The page's width beside its program's column: its margins.
PAGE_MARGINS = "innerWidth - document.getElementById('program').clientWidth"


def pinned_view(page, url, window):
    """Device metrics for the page at `url` of a program whose window is
    {"width", "height"}; the page is left open on them. The margins may
    change with the view's width: they are measured at the width they give."""
    view = {"width": window["width"], "height": window["height"] + PINNED_EXTRA_HEIGHT,
            "deviceScaleFactor": 1, "mobile": False}
    for _ in range(PIN_TRIES):
        page.call("Emulation.setDeviceMetricsOverride", view)
        page.open(url)
        margins = page.evaluate(PAGE_MARGINS)
        if view["width"] == window["width"] + margins:
            return view
        view["width"] = window["width"] + margins
    raise RuntimeError("no view found in which %s has %d pixels for its picture" % (url, window["width"]))
