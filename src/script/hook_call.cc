// The one way the game calls the scripts: notify_event_hook with the hook's name and its arguments,
// under a traceback handler, with the results read back by a format.
#include <lua.hpp>
#include <tolua++.h>

#include <cstdarg>
#include <cstring>

#include "data/game_state.h"
#include "foundation/jp_text.h"
#include "object/object.h"
#include "script/script.h"
#include "term/message.h"

namespace {

char last_error[256];
bool error_pending = false;  // raised at start-up, before there is a message line to show it on

void push_arguments(lua_State *L, const char *in, va_list *args, int *pushed) {
    for (const char *f = in; *f; ++f) {
        switch (*f) {
            case 'O': tolua_pushusertype(L, va_arg(*args, object_type *), "object_type"); break;
            case 'b': lua_pushboolean(L, va_arg(*args, int)); break;
            case 'd': lua_pushnumber(L, va_arg(*args, int)); break;
            case 'l': lua_pushnumber(L, static_cast<lua_Number>(va_arg(*args, long))); break;
            case 's': lua_pushstring(L, va_arg(*args, const char *)); break;
            default: continue;  // the punctuation of a written signature
        }
        ++*pushed;
    }
}

void copy_text(char *buffer, const char *text) {
    size_t end = 0;
    buffer[0] = '\0';
    append_chars(buffer, SCRIPT_TEXT_MAX + 1, &end, text, std::strlen(text));
}

// Results sit at first .. first + count - 1; a missing one reads as nil.
void read_results(lua_State *L, const char *out, int first, va_list *args) {
    int at = first;
    for (const char *f = out; *f; ++f, ++at) {
        switch (*f) {
            case 'O': {
                auto **o = va_arg(*args, object_type **);
                tolua_Error err;
                if (tolua_isusertype(L, at, "object_type", 0, &err))
                    *o = static_cast<object_type *>(tolua_tousertype(L, at, nullptr));
                break;
            }
            case 'b': *va_arg(*args, bool *) = lua_toboolean(L, at); break;
            case 'd': {
                int *d = va_arg(*args, int *);
                if (lua_type(L, at) == LUA_TNUMBER) *d = static_cast<int>(lua_tointeger(L, at));
                break;
            }
            case 'l': {
                long *l = va_arg(*args, long *);
                if (lua_type(L, at) == LUA_TNUMBER) *l = static_cast<long>(lua_tointeger(L, at));
                break;
            }
            case 's': {
                char *s = va_arg(*args, char *);
                if (lua_type(L, at) == LUA_TSTRING || lua_type(L, at) == LUA_TNUMBER) copy_text(s, lua_tostring(L, at));
                break;
            }
            default: break;
        }
    }
}

}  // namespace

void script_show_pending_error() {
    if (!error_pending || !game_generated) return;
    error_pending = false;
    msg_print_fmt("スクリプトのエラー: %s", last_error);
}

void script_forget_errors() {
    last_error[0] = '\0';
    error_pending = false;
}

void script_report_error(const char *text) {
    if (!text) text = "?";
    char first_line[sizeof(last_error)];
    size_t end = 0;
    first_line[0] = '\0';
    append_chars(first_line, sizeof(first_line), &end, text, std::strcspn(text, "\n"));
    if (std::strcmp(first_line, last_error) == 0) return;  // a hook failing every turn says so once
    std::memcpy(last_error, first_line, sizeof(last_error));
    error_pending = !game_generated;
    if (!error_pending) msg_print_fmt("スクリプトのエラー: %s", last_error);
}

bool script_do_hook(const char *name, const char *in, const char *out, ...) {
    lua_State *L = script_state();
    if (!L) return false;
    const int base = lua_gettop(L);
    lua_getglobal(L, "notify_event_hook");
    if (!lua_isfunction(L, -1)) {  // no scripts loaded: the defaults, without a word
        lua_settop(L, base);
        return false;
    }
    lua_pushstring(L, name);
    int pushed = 0;
    va_list args;
    va_start(args, out);
    push_arguments(L, in, &args, &pushed);
    lua_getglobal(L, "_TRACEBACK");
    lua_insert(L, base + 1);  // the handler beneath the function
    const int wanted = static_cast<int>(std::strlen(out));
    if (lua_pcall(L, pushed + 1, wanted, base + 1) != 0) {
        script_report_error(lua_tostring(L, -1));
        lua_settop(L, base);
        va_end(args);
        return false;
    }
    read_results(L, out, base + 2, &args);
    va_end(args);
    lua_settop(L, base);
    return true;
}
