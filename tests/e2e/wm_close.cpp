// Closes a top-level window the way a window manager does: sends it the
// WM_DELETE_WINDOW client message of the WM_PROTOCOLS protocol.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

namespace {

const int EXIT_USAGE = 2;     // wrong command line
const int EXIT_NO_SERVER = 3; // the X server named by DISPLAY cannot be opened
const int EXIT_X_ERROR = 4;   // the server refused the request (no such window)

bool xErrorSeen = false;

// Remember that the server reported an error instead of ending the process.
int noteXError(Display*, XErrorEvent*)
{
    xErrorSeen = true;
    return 0;
}

// Build the client message that asks the window's owner to close it.
XEvent deleteMessage(Display* display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    return event;
}

}  // namespace

// Usage: wm_close WINDOW_ID (decimal or 0x-hex), on the server named by DISPLAY.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WINDOW_ID\n", argv[0]);
        return EXIT_USAGE;
    }
    char* end = nullptr;
    Window window = std::strtoul(argv[1], &end, 0);
    if (end == argv[1] || *end != '\0' || window == 0) {
        std::fprintf(stderr, "%s: not a window id: %s\n", argv[0], argv[1]);
        return EXIT_USAGE;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "%s: cannot open display\n", argv[0]);
        return EXIT_NO_SERVER;
    }
    XSetErrorHandler(noteXError);
    XEvent event = deleteMessage(display, window);
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
    if (xErrorSeen) {
        std::fprintf(stderr, "%s: the server refused the message for window %s\n", argv[0], argv[1]);
        return EXIT_X_ERROR;
    }
    return 0;
}
