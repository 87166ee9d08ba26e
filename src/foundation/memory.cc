// The memory layer: blocks that are never empty unless asked for size 0, and owned text copies.
#include "foundation/memory.h"

#include <cstdlib>
#include <cstring>

#include "foundation/report.h"

void *alloc_block(size_t size) {
    if (size == 0) return nullptr;
    void *block = std::malloc(size);
    if (!block) out_of_memory(size);
    return block;
}

void *alloc_zeroed(size_t size) {
    void *block = alloc_block(size);
    if (block) std::memset(block, 0, size);
    return block;
}

void *free_block(void *block) {
    std::free(block);
    return nullptr;
}

char *string_copy_new(const char *text) {
    if (!text) return nullptr;
    size_t size = std::strlen(text) + 1;
    char *copy = static_cast<char *>(alloc_block(size));
    std::memcpy(copy, text, size);
    return copy;
}

void string_release(char *text) { std::free(text); }
