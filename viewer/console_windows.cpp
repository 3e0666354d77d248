// Windows: a program built as a window (no console of its own, none opened on
// a double-click) still answers --help and --version in the console of the
// command line that started it. Redirected output needs nothing: the process
// is handed its standard handles.
#include "viewer/console.h"

#include <windows.h>

#include <cstdio>

static const char* const CONSOLE_OUTPUT = "CONOUT$";  // the attached console's screen buffer

// Whether the process was handed a usable handle for the stream.
static bool handed(DWORD stream)
{
    const HANDLE handle = GetStdHandle(stream);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

void useStartingConsole()
{
    const bool output = handed(STD_OUTPUT_HANDLE);
    const bool error = handed(STD_ERROR_HANDLE);
    if ((output && error) || !AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (!output)
        std::freopen(CONSOLE_OUTPUT, "w", stdout);
    if (!error)
        std::freopen(CONSOLE_OUTPUT, "w", stderr);
}
