// Reporting outside the game screen: notes, a clean quit and fatal errors, with the front end's hooks.
#include "foundation/report.h"

#include <cstdio>
#include <cstdlib>

// Passes notes to a hook or to standard error, and ends the process. fatal_error finishes through
// quit_program, so the quit hook runs on that path too, and a hook that returns does not stop the
// exit.
report_hook show_note_hook = nullptr;
report_hook quit_hook = nullptr;
report_hook fatal_error_hook = nullptr;
const char *program_name = "?";

void show_note(const char *text) {
    if (show_note_hook) {
        show_note_hook(text);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", program_name ? program_name : "?", text ? text : "");
}

void quit_program(const char *text) {
    if (quit_hook) quit_hook(text);
    if (!text || !*text) std::exit(0);
    // Signed text is an exit code, not a message: "-2" exits with -2.
    if (*text == '-' || *text == '+') std::exit(std::atoi(text));
    show_note(text);
    std::exit(1);
}

void fatal_error(const char *text) {
    if (fatal_error_hook) fatal_error_hook(text);
    if (text && *text) show_note(text);
    quit_program("core() failed");
}

void out_of_memory(size_t size) { fatal_error("Out of Memory!"); }
