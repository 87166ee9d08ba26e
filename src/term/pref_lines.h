// Pref-file lines: the reading loop that pref, pick-up rule and command menu files share, and the
// condition language of their "?:" lines.
#pragma once

constexpr int PREF_INCLUDE_DEPTH_MAX = 16;  // files open at once through "%:" lines

// Evaluates one conditional expression at *cursor, which it advances. The "$NAME" variables are the
// game's, through game_hooks.pref_variable (term/game_hooks.h); until it is filled in, none is known.
const char *eval_pref_expr(char **cursor, char *terminator);

// What one kind of file does with its lines.
struct pref_reader {
    // A command line, which it may change, and its zero-based index; non-zero stops the file.
    int (*take)(char *line, int index);
    // The file a "%:" line names, looked up where this kind of file lives; its result is ignored.
    int (*include)(const char *name);
    bool quote_line;  // an error report also shows the line
};

// Reads one file. Blank lines, lines starting with a space or "#", and lines after a "?:" condition
// that gives "0" are passed over; a file already being read, or one nested too deep, is refused
// with a message. -1 when the file cannot be opened, 1 when it is refused, else 0 or the first
// non-zero result of take, which is reported with its file and line.
int read_pref_lines(const char *path, const pref_reader &reader);
