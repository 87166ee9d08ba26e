// The program's own bounded formatter: vstrnfmt and its family, and the shared formatting buffer.
#include "foundation/format.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "foundation/jp_text.h"
#include "foundation/memory.h"
#include "foundation/report.h"
#include "foundation/strings.h"

namespace {

// Expands printf-style formats into a caller's fixed buffer or into one shared buffer that grows.
// vstrnfmt walks the format, rebuilds each conversion as a small format string of its own and
// hands it to convert, where snprintf writes one argument into a work buffer; the result is then
// copied as far as there is room. The variadic functions package their arguments for it.
// vformat_shared formats again from the start in a doubled buffer until the text fits, so a
// pointer it returned must not be kept past the next shared call or format_shared_release.
constexpr size_t WORK_SIZE = 1024;     // one converted argument, terminator included
constexpr size_t CONVERSION_MAX = 100;       // bytes of a conversion after its '%'
constexpr size_t SHARED_START = 1024;

char *shared_buffer = nullptr;
size_t shared_size = 0;

enum class arg_kind { none, signed_int, unsigned_int, character, pointer, real, text };

// The letter decides which type va_arg reads, so a new letter needs a matching case in convert as
// well. Letters mapped to none make vstrnfmt give up on the whole format.
arg_kind kind_of(char letter) {
    switch (letter) {
        case 'd': case 'i': return arg_kind::signed_int;
        case 'o': case 'u': case 'x': case 'X': return arg_kind::unsigned_int;
        case 'c': return arg_kind::character;
        case 'p': return arg_kind::pointer;
        case 'e': case 'E': case 'f': case 'g': case 'G': return arg_kind::real;
        case 's': return arg_kind::text;
        default: return arg_kind::none;
    }
}

// The C library's formatter writes one conversion, cut to the work buffer.
size_t convert(char *work, const char *conversion, arg_kind kind, va_list &args) {
    int n = 0;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    switch (kind) {
        case arg_kind::signed_int:
        case arg_kind::character: n = std::snprintf(work, WORK_SIZE, conversion, va_arg(args, int)); break;
        case arg_kind::unsigned_int: n = std::snprintf(work, WORK_SIZE, conversion, va_arg(args, unsigned)); break;
        case arg_kind::pointer: n = std::snprintf(work, WORK_SIZE, conversion, va_arg(args, void *)); break;
        case arg_kind::real: n = std::snprintf(work, WORK_SIZE, conversion, va_arg(args, double)); break;
        case arg_kind::text: {
            const char *text = va_arg(args, const char *);
            char copy[WORK_SIZE];
            copy_bounded(copy, text ? text : "", sizeof(copy));
            n = std::snprintf(work, WORK_SIZE, conversion, copy);
            break;
        }
        case arg_kind::none: break;
    }
#pragma GCC diagnostic pop
    // A negative result is an encoding error; the argument then adds no text, but formatting goes
    // on.
    if (n < 0) {
        work[0] = '\0';
        return 0;
    }
    // snprintf returns the length it wanted, not what it stored: a 2000-byte result comes back as
    // 2000 and is reported here as 1023.
    return static_cast<size_t>(n) < WORK_SIZE ? static_cast<size_t>(n) : WORK_SIZE - 1;
}

// Raises the first character that is not a space if it is a lower-case letter, so "  orc" becomes
// "  Orc". The whole text is checked for lead bytes before anything changes.
void capitalise(char *text, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        if (is_lead_byte(text[i])) return;  // Japanese text is left as it is
    }
    for (size_t i = 0; i < length; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isspace(c)) continue;
        if (std::islower(c)) text[i] = static_cast<char>(std::toupper(c));
        return;
    }
}

}  // namespace

size_t vstrnfmt(char *buffer, size_t size, const char *format, va_list args) {
    // A size of 0 would make size - 1 wrap to a huge limit below; fatal_error does not return.
    if (size == 0) fatal_error("Called vstrnfmt() with empty buffer!");
    if (!format) format = "";
    va_list ap;
    // convert takes the list by reference so that each argument read advances it. Where va_list is
    // an array type, a parameter has decayed to a pointer and cannot bind to that reference, hence
    // the local copy.
    va_copy(ap, args);
    size_t n = 0;
    const char *s = format;
    bool failed = false;
    while (*s && n < size - 1) {
        if (*s != '%') {
            buffer[n++] = *s++;
            continue;
        }
        if (s[1] == '%') {
            buffer[n++] = '%';
            s += 2;
            continue;
        }
        if (s[1] == 'n') {
            *va_arg(ap, int *) = static_cast<int>(n);
            s += 2;
            continue;
        }

        // Gather the conversion. The 'l' marker is kept out of what the C
        // library sees, since the argument is read as a 32-bit int.
        char conversion[CONVERSION_MAX + 2] = "%";
        size_t length = 1;
        bool capital = false;
        char letter = 0;
        ++s;
        while (!letter) {
            char c = *s++;
            if (!c || c == '$') {  // unterminated, or a positional argument
                failed = true;
                break;
            }
            // What this character adds to the conversion: itself, the digits of a '*' argument, or
            // nothing for 'l'.
            char piece[16] = {c, '\0'};
            // The width or precision is written out as digits: "%*d" with 5 and 42 becomes "%5d"
            // and takes only 42 in convert.
            if (c == '*') {
                std::snprintf(piece, sizeof(piece), "%d", va_arg(ap, int));
            } else if (c == '^') {
                capital = true;
                continue;
            } else if (c == 'l') {
                piece[0] = '\0';
            } else if (std::isalpha(static_cast<unsigned char>(c))) {
                letter = c;
            }
            size_t add = std::strlen(piece);
            // length counts the '%', which the limit does not; the array's two extra bytes hold
            // that '%' and the terminator.
            if (length - 1 + add > CONVERSION_MAX) {
                failed = true;
                break;
            }
            std::memcpy(conversion + length, piece, add + 1);
            length += add;
        }
        if (failed) break;
        arg_kind kind = kind_of(letter);
        if (kind == arg_kind::none) {
            failed = true;
            break;
        }

        char work[WORK_SIZE];
        size_t converted = convert(work, conversion, kind, ap);
        if (capital) capitalise(work, converted);
        for (size_t i = 0; i < converted && n < size - 1; ++i) buffer[n++] = work[i];
    }
    va_end(ap);
    // A bad conversion discards the text already written too, so the caller gets an empty string
    // and 0.
    if (failed) n = 0;
    buffer[n] = '\0';
    return n;
}

size_t format_into_va(char *buffer, size_t size, const char *format, ...) {
    va_list args;
    va_start(args, format);
    size_t n = vstrnfmt(buffer, size, format, args);
    va_end(args);
    return n;
}

void format_append_va(char *buffer, size_t size, size_t *end, const char *format, ...) {
    // Also keeps size - *end above 0, which vstrnfmt treats as fatal.
    if (*end >= size) return;
    va_list args;
    va_start(args, format);
    *end += vstrnfmt(buffer + *end, size - *end, format, args);
    va_end(args);
}

char *vformat_shared(const char *format, va_list args) {
    if (!shared_buffer) {
        shared_size = SHARED_START;
        shared_buffer = static_cast<char *>(alloc_zeroed(shared_size));
    }
    // A null format formats nothing and gives back the last text, or an empty one from a fresh
    // zeroed buffer.
    if (!format) return shared_buffer;
    for (;;) {
        va_list attempt;
        va_copy(attempt, args);
        size_t n = vstrnfmt(shared_buffer, shared_size, format, attempt);
        va_end(attempt);
        // A full buffer may mean an exact fit or a cut, and the two look alike, so 1023 bytes in
        // 1024 also cause another try. A failed format returns 0 and ends the loop.
        if (n < shared_size - 1) return shared_buffer;
        free_block(shared_buffer);
        shared_size *= 2;
        shared_buffer = static_cast<char *>(alloc_zeroed(shared_size));
    }
}

char *format_shared_va(const char *format, ...) {
    va_list args;
    va_start(args, format);
    char *result = vformat_shared(format, args);
    va_end(args);
    return result;
}

void format_shared_release() {
    shared_buffer = static_cast<char *>(free_block(shared_buffer));
    shared_size = 0;
}
