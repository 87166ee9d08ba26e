// The raw cache of an info file: its header, records and heaps, little-endian, as the last parse left them.
#pragma once

#include "data/info_header.h"

// 0 when the cache matches the expected header and loaded whole, -1 otherwise (nothing is kept then).
// On success the header owns the records and heaps, each heap exactly its used size.
int read_raw_cache(int descriptor, info_header *header);

// Writes the header, the records and the used part of each heap; 0 when every byte was written.
int write_raw_cache(int descriptor, const info_header *header);

// Frees the records and both heaps.
void release_info(info_header *header);
