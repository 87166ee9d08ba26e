// Script tracing: on every line a script runs, the sub-windows that ask for it show the running
// source file at that line, or what trace.lua prints of the script's variables.
#include <lua.hpp>

#include "script/script.h"
#include "term/options.h"
#include "term/requests.h"
#include "term/term.h"
#include "ui/help.h"

namespace {

bool tracing_now = false;

// For each sub-window whose flags include the view, shows it there and comes back to the main terminal.
template <typename Show>
void each_window(uint32_t view, Show show) {
    term *main_term = current_term;
    for (int w = 1; w < TERM_COUNT; ++w) {
        if (!term_list[w] || !(op_ptr->window_flag[w] & view)) continue;
        Term_make_current(term_list[w]);
        show();
        Term_refresh();
        Term_make_current(main_term);
    }
}

void script_line_hook(lua_State *L, lua_Debug *ar) {
    lua_Debug info;
    if (!lua_getstack(L, 0, &info) || !lua_getinfo(L, "Sl", &info)) return;
    const char *source = info.source[0] == '@' ? info.source + 1 : info.source;
    int line = ar->currentline > 0 ? ar->currentline - 1 : 0;
    each_window(PW_SCRIPT_SOURCE, [&] { show_text_file(source, info.short_src, line, 0); });
    // trace.lua runs with the hook off, so that its own lines are not traced
    lua_sethook(L, nullptr, 0, 0);
    each_window(PW_SCRIPT_VARS, [] { script_run_named("trace.lua"); });
    lua_sethook(L, script_line_hook, LUA_MASKLINE, 0);
}

}  // namespace

void script_trace_start() {
    if (!script_state()) return;
    lua_sethook(script_state(), script_line_hook, LUA_MASKLINE, 0);
    tracing_now = true;
}

void script_trace_stop() {
    if (!script_state() || !tracing_now) return;
    lua_sethook(script_state(), nullptr, 0, 0);
    tracing_now = false;
}
