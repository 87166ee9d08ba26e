// Pref-file lines: the reading loop that pref, pick-up rule and command menu files share, and the
// condition language of their "?:" lines.
#include "term/pref_lines.h"

#include <cstdio>
#include <cstring>

#include "foundation/encoding.h"
#include "foundation/files.h"
#include "foundation/strings.h"
#include "term/game_hooks.h"
#include "term/message.h"

namespace {

// Reads preference files line by line and hands their command lines to the caller's pref_reader.
// read_pref_lines evaluates "?:" lines with eval_pref_expr and passes "%:" names to
// reader.include, which may come back into read_pref_lines for the nested file. Those nested calls
// share one stack of open paths, which catches a file that includes itself. The skipping flag is
// local to each call, so a condition inside an included file does not carry over to the file that
// included it.
constexpr size_t PREF_LINE_SIZE = 1024;

// The parameter is unsigned so that bytes from 0x80 up count as word bytes; as negative chars they
// would fail the first test.
bool word_byte(unsigned char c) { return c > ' ' && c != 0x7F && c != '[' && c != ']'; }

}  // namespace

// Parses in place by recursion: the byte after each word is overwritten with a terminator, and the
// result may point into the caller's line, so that line has to outlive the result. The overwritten
// byte goes out through terminator, which tells the outer call whether a space or "]" followed.
// For "[NOT 0]" the inner calls give "NOT" with a space, then "0" with "]", and the result is "1".
const char *eval_pref_expr(char **cursor, char *terminator) {
    char *s = *cursor;
    while (*s == ' ' || *s == '\t') ++s;
    // Stays the result for an unknown variable or function. It differs from "0", so such a
    // condition lets the following lines through.
    const char *value = "?o?o?";
    char f = ' ';
    if (*s == '[') {
        ++s;
        const char *name = eval_pref_expr(&s, &f);
        // Arguments are read while the last one did not close the call.
        auto each_argument = [&](auto take) {
            const char *previous = nullptr;
            while (*s && f != ']') {
                const char *arg = eval_pref_expr(&s, &f);
                // A space before the closing bracket yields an empty word that still carries "]";
                // it ends the loop without counting as an argument.
                if (!*arg) continue;
                take(previous, arg);
                previous = arg;
            }
        };
        if (!*name) {
            each_argument([](const char *, const char *) {});
        } else if (text_equal(name, "IOR")) {
            value = "0";
            each_argument([&](const char *, const char *a) {
                if (!text_equal(a, "0")) value = "1";
            });
        } else if (text_equal(name, "AND")) {
            value = "1";
            each_argument([&](const char *, const char *a) {
                if (text_equal(a, "0")) value = "0";
            });
        } else if (text_equal(name, "NOT")) {
            value = "1";
            each_argument([&](const char *, const char *a) {
                if (!text_equal(a, "0")) value = "0";
            });
        } else if (text_equal(name, "EQU")) {
            value = "1";
            each_argument([&](const char *p, const char *a) {
                // Comparing neighbours is enough, since equality carries along the row. The first
                // argument has no neighbour and passes.
                if (p && !text_equal(p, a)) value = "0";
            });
        } else if (text_equal(name, "LEQ")) {
            value = "1";
            each_argument([&](const char *p, const char *a) {
                if (p && !(std::strcmp(p, a) < 0)) value = "0";
            });
        } else if (text_equal(name, "GEQ")) {
            value = "1";
            each_argument([&](const char *p, const char *a) {
                if (p && !(std::strcmp(p, a) > 0)) value = "0";
            });
        } else {
            each_argument([](const char *, const char *) {});
        }
        // The line ended before the call was closed.
        if (f != ']') value = "?x?x?";
        // The byte after this call's bracket becomes its terminator. In "[NOT [EQU a b]]" that is
        // the second "]", which closes the NOT.
        f = *s;
        if (f) *s++ = '\0';
    } else {
        char *word = s;
        while (word_byte(static_cast<unsigned char>(*s))) ++s;
        f = *s;
        if (f) *s++ = '\0';
        if (word[0] != '$') {
            value = word;
        } else if (const char *known = game_hooks.pref_variable(word + 1)) {
            value = known;
        }
    }
    *terminator = f;
    *cursor = s;
    return value;
}


namespace {

char open_paths[PREF_INCLUDE_DEPTH_MAX][1024];
int open_depth;

// The line reader has already turned tabs into spaces and dropped control bytes; a line starting
// with a double-byte character is text.
bool passed_over(const char *line) { return static_cast<unsigned char>(line[0]) <= ' ' || line[0] == '#'; }

bool being_read(const char *path) {
    for (int i = 0; i < open_depth; ++i)
        if (text_equal(open_paths[i], path)) return true;
    return false;
}

}  // namespace

int read_pref_lines(const char *path, const pref_reader &reader) {
    if (being_read(path)) {
        msg_print_fmt("ファイル'%s'は自分自身を読み込んでいます。", utf8_to_sjis(path).c_str());  // paths are UTF-8
        message_flush();
        return 1;
    }
    if (open_depth >= PREF_INCLUDE_DEPTH_MAX) return 1;  // "%:" lines stop before this
    FILE *stream = open_text_either(path);
    if (!stream) return -1;
    // Pushed only once the file is open, so the early returns above leave the stack balanced; the
    // single pop follows the loop.
    copy_bounded(open_paths[open_depth++], path, sizeof(open_paths[0]));

    char line[PREF_LINE_SIZE], saved[PREF_LINE_SIZE];
    int index = -1, error = 0;
    bool skipping = false;
    while (read_text_line(stream, line, sizeof(line)) == 0) {
        // Blank, comment and skipped lines are counted too, which keeps the index in step with the
        // file.
        ++index;
        if (passed_over(line)) continue;
        // eval_pref_expr and reader.take may change line, so an error report quotes this copy.
        copy_bounded(saved, line, sizeof(saved));
        if (line[0] == '?' && line[1] == ':') {
            char *cursor = line + 2;
            char terminator;
            skipping = text_equal(eval_pref_expr(&cursor, &terminator), "0");
            continue;
        }
        if (skipping) continue;
        if (line[0] == '%' && line[1] == ':') {
            if (open_depth >= PREF_INCLUDE_DEPTH_MAX) {
                msg_print_fmt("'%s'の読み込みは入れ子が深すぎます。", line + 2);
                message_flush();
            } else {
                reader.include(line + 2);
            }
            continue;
        }
        error = reader.take(line, index);
        if (error) break;
    }
    --open_depth;
    close_file(stream);
    if (error) {
        msg_print_fmt("ファイル'%s'の%d行でエラー番号%dのエラー.", utf8_to_sjis(path).c_str(), index, error);
        if (reader.quote_line) msg_print_fmt("('%s'を解析中)", saved);
        message_flush();
    }
    return error;
}
