// The memory layer: blocks that are never empty unless asked for size 0, and owned text copies.
#pragma once

#include <cstddef>
#include <cstdint>

void *alloc_block(size_t size);
void *alloc_zeroed(size_t size);
void *free_block(void *block);  // always returns nullptr, to be stored back
char *string_copy_new(const char *text);
void string_release(char *text);

[[noreturn]] void out_of_memory(size_t size);  // also in report.h

// Typed forms for arrays of plain records, all-zero on creation.
template <typename T>
inline T *alloc_array(size_t count) {
    if (count > SIZE_MAX / sizeof(T)) out_of_memory(SIZE_MAX);  // the byte size would wrap
    return static_cast<T *>(alloc_zeroed(count * sizeof(T)));
}
