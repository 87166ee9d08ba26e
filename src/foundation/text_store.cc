// The shared text store: owned texts named by small indexes (object inscriptions).
#include "foundation/text_store.h"

#include "foundation/memory.h"
#include "foundation/strings.h"

namespace {
char *store[TEXT_STORE_MAX];
int store_count = 1;  // entry 0 stands for no text
}  // namespace

uint16_t text_store_add(const char *text) {
    if (!text) return 0;
    for (int i = 1; i < store_count; ++i) {
        if (text_equal(store[i], text)) return static_cast<uint16_t>(i);
    }
    if (store_count >= TEXT_STORE_MAX) return 0;
    store[store_count] = string_copy_new(text);
    return static_cast<uint16_t>(store_count++);
}

const char *text_store_get(int index) {
    if (index < 0 || index >= store_count) index = 0;
    return store[index];
}

void text_store_free() {
    for (int i = 1; i < store_count; ++i) {
        string_release(store[i]);
        store[i] = nullptr;
    }
    store_count = 1;
}
