// Where a program's answer to --help or --version goes: on Windows a program
// built as a window has no console of its own.
#pragma once

#ifdef _WIN32
// Standard output and error that the process was not handed (started from a
// console, not redirected) go to the console of the process that started it,
// if it has one (viewer/console_windows.cpp).
void useStartingConsole();
#else
// Elsewhere the standard streams are always those of the start.
inline void useStartingConsole() {}
#endif
