// The script state: the one Lua state of the run, the files and texts it runs, and the one calling
// convention through which the game calls every hook. The hooks themselves are declared in
// data/script_hooks.h so that the rules reach them from below.
#pragma once

#include <cstddef>

struct lua_State;

// Longest text a hook may hand back, in bytes; longer texts are cut at a character boundary.
constexpr size_t SCRIPT_TEXT_MAX = 79;

// Creates the state, opens its libraries, registers the interface and runs init.lua. Always 0: a
// missing or broken init.lua leaves a state whose hooks all give their defaults.
int script_init();
// Closes the state; -1 when there is none.
int script_free();
// The open state, or nullptr.
lua_State *script_state();

// Run a file (a full path) or a text in the state; false when there is no state or the run failed.
bool script_execute(const char *path);
bool script_execute_string(const char *text);
// What scripts call to run another script: the same as script_execute.
bool script_do_file(const char *path);
// Runs a file of dir_script by its name.
bool script_run_named(const char *name);

// Per-line tracing into the sub-windows that show the running script or its variables.
void script_trace_start();
void script_trace_stop();

// Calls notify_event_hook(name, arguments...) protected. The in-format pushes its arguments in order:
// 'O' an object_type *, 'b' a bool (passed as int), 'd' an int, 'l' a long, 's' a const char *; any
// other character (the parentheses and commas of a written signature) is skipped. The out-format then
// names where each result goes: 'O' object_type **, 'b' bool *, 'd' int *, 'l' long *, 's' a buffer of
// SCRIPT_TEXT_MAX + 1 bytes. A result of the wrong type leaves its default; on an error every result
// does, the stack is as it was before the call, and false is returned.
bool script_do_hook(const char *name, const char *in, const char *out, ...);

// Shows a script error on the message line: the first line of the script's own text, once in a row.
void script_report_error(const char *text);
// An error raised at start-up waits for the player's first turn, when the level is on the screen.
void script_show_pending_error();
// Forgets the last error shown, so that it would be shown again.
void script_forget_errors();
