// What a program tells about itself: its controls, its usage and its version,
// for --help and --version, the generated facts and the web pages.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "viewer/profile.h"

extern const char* const VIEWER_VERSION_TEXT;  // the project's version, e.g. "1.0.0"
extern const char* const NO_QUIT_TEXT;  // how a program is ended: --help's last line, and every text's

// What a row of the controls table is worked by.
enum class ControlKind {
    Keys,     // the keys in `keys`, each doing the action
    Letters,  // a rule about letter case, with nothing of its own to press
    Buttons,  // a press of any of the mouse buttons in `buttons`
};

// One row of a program's controls table. Every text about it (--help, the
// facts, the manual page, the READMEs, the web page) is made from this record.
struct ControlRow {
    ControlKind kind;
    std::string keys;          // Keys: the keys, in the order shown
    std::vector<int> buttons;  // Buttons: GLUT's numbers of the buttons
    std::string action;        // what it does
};

// The program's keys and buttons with what each does, in the order of a table.
std::vector<ControlRow> controlRows(const ProgramProfile& profile);
// What a row's input column shows: "x, y, z", "upper-case letters",
// "middle or right button".
std::string controlInput(const ControlRow& row);
// Print the usage, the summary and the controls table.
void printUsage(const ProgramProfile& profile, std::FILE* out);
// Print "NAME VERSION".
void printVersion(const ProgramProfile& profile, std::FILE* out);
// If the command line asks for --help or --version (the first one asked for
// wins), print the answer on out and return the exit status: 0, or 1 with a
// message on err if the answer could not be written. Otherwise do nothing.
std::optional<int> answerInfoOption(int argc, char** argv, const ProgramProfile& profile, std::FILE* out = stdout,
                                    std::FILE* err = stderr);
