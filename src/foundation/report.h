// Reporting outside the game screen: notes, a clean quit and fatal errors, with the front end's hooks.
#pragma once

#include "foundation/format.h"

using report_hook = void (*)(const char *text);

extern report_hook show_note_hook;
extern report_hook quit_hook;
extern report_hook fatal_error_hook;
extern const char *program_name;

void show_note(const char *text);
[[noreturn]] void quit_program(const char *text);
[[noreturn]] void fatal_error(const char *text);
[[noreturn]] void out_of_memory(size_t size);

template <typename... Args>
inline void show_note_fmt(const char *format, Args... args) {
    show_note(format_shared(format, args...));
}

template <typename... Args>
[[noreturn]] inline void quit_program_fmt(const char *format, Args... args) {
    quit_program(format_shared(format, args...));
}
