// The script menu of debug mode: run a file or a command, trace, and run init.lua again.
#include "script/debug_menu.h"

#include <cstdio>

#include "script/script.h"
#include "term/inkey.h"
#include "term/prompt.h"
#include "term/term.h"

namespace {

// These texts are only printed. The digits are matched separately in the switch below, so a new or
// moved choice has to be changed in both places.
constexpr const char *choices[] = {
    "(1) Execute a script file", "(2) Execute a script command", "(3) Start tracing scripts",
    "(4) Stop tracing scripts",  "(5) Re-initialize scripts",
};

}  // namespace

void do_cmd_debug_scripts() {
    screen_save();
    Term_clear();
    prt("Debug scripts", 2, 0);
    int row = 4;
    for (const char *c : choices) prt(c, row++, 5);
    prt("Command: ", 15, 0);
    char key = inkey();
    // The screen comes back before the choice is acted on, so prompts and script messages appear
    // over the game and are not wiped with the menu.
    screen_load();
    char text[81] = "";
    switch (key) {
        case '1':
            std::snprintf(text, sizeof(text), "%s", "test.lua");
            if (ask_string("Lua script: ", text, sizeof(text))) script_run_named(text);
            break;
        case '2':
            if (ask_string("Lua command: ", text, sizeof(text))) script_execute_string(text);
            break;
        case '3': script_trace_start(); break;
        case '4': script_trace_stop(); break;
        // Runs init.lua in the state already open, unlike script_init, which makes a new one:
        // globals that init.lua does not set again keep their values.
        case '5': script_run_named("init.lua"); break;
        default: break;
    }
}
