// The program's own bounded formatter: vstrnfmt and its family, and the shared formatting buffer.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <type_traits>

// "%ld" and "%lu" read a 32-bit argument, as "%d" does. Every argument that
// reaches the formatter must therefore be at most 32 bits wide unless it is a
// pointer or a real: the templates below refuse a 64-bit integer at compile time.
template <typename T>
inline constexpr bool format_arg_ok =
    std::is_pointer_v<std::decay_t<T>> || std::is_null_pointer_v<std::decay_t<T>> ||
    std::is_floating_point_v<std::decay_t<T>> ||
    ((std::is_integral_v<std::decay_t<T>> || std::is_enum_v<std::decay_t<T>>) && sizeof(std::decay_t<T>) <= 4);

template <typename... Args>
constexpr void format_check_args() {
    static_assert((format_arg_ok<Args> && ...),
                  "formatter arguments are 32-bit integers, pointers or reals: cast 64-bit values to int32_t");
}

// Each argument travels as the formatter reads it: int, unsigned, double or a pointer.
template <typename T>
inline auto format_pass(T value) {
    using U = std::decay_t<T>;
    if constexpr (std::is_null_pointer_v<U>) {
        return static_cast<const void *>(nullptr);
    } else if constexpr (std::is_pointer_v<U>) {
        return value;
    } else if constexpr (std::is_floating_point_v<U>) {
        return static_cast<double>(value);
    } else if constexpr (std::is_enum_v<U>) {
        return format_pass(static_cast<std::underlying_type_t<U>>(value));
    } else if constexpr (std::is_signed_v<U>) {
        return static_cast<int>(value);
    } else {
        return static_cast<unsigned>(value);
    }
}

size_t vstrnfmt(char *buffer, size_t size, const char *format, va_list args);
size_t format_into_va(char *buffer, size_t size, const char *format, ...);
void format_append_va(char *buffer, size_t size, size_t *end, const char *format, ...);
char *format_shared_va(const char *format, ...);
char *vformat_shared(const char *format, va_list args);

template <typename... Args>
inline size_t format_into(char *buffer, size_t size, const char *format, Args... args) {
    format_check_args<Args...>();
    return format_into_va(buffer, size, format, format_pass(args)...);
}

// Formats at *end when *end is below size and advances *end by what was written.
template <typename... Args>
inline void format_append(char *buffer, size_t size, size_t *end, const char *format, Args... args) {
    format_check_args<Args...>();
    format_append_va(buffer, size, end, format, format_pass(args)...);
}

// The result lives in one shared buffer until the next call (any caller).
template <typename... Args>
inline char *format_shared(const char *format, Args... args) {
    format_check_args<Args...>();
    return format_shared_va(format, format_pass(args)...);
}

void format_shared_release();
