// A stream the tests write to and read back, safe in test processes that
// start together, as the Windows unit tests do in one Wine prefix.
#pragma once

#include <cstdio>
#include <string>

#ifdef _WIN32
#include <process.h>
#endif

// An empty stream open for writing and reading, gone once closed. The
// Windows C runtime's tmpfile() takes its file's name from the clock and
// deletes and reopens it, so two processes started in the same tick can be
// handed one file (or none); there the name is the process's own instead.
inline std::FILE* scratchStream()
{
#ifdef _WIN32
    static int made = 0;
    const std::string name = "scratch-" + std::to_string(_getpid()) + "-" + std::to_string(made++) + ".tmp";
    return std::fopen(name.c_str(), "w+bD");  // D: deleted when closed
#else
    return std::tmpfile();
#endif
}

// The whole content of a stream that was written to.
inline std::string contentOf(std::FILE* file)
{
    std::fflush(file);
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;)
        text += char(c);
    return text;
}
