// Loading the thirteen info files at start-up, each from its raw cache or its text file.
#include "data/info_files.h"

// Loads nothing yet: the records and their parsers come with the info records.
int init_info_file(info_file_id id) { return 0; }

// Builds nothing yet.
int build_allocation_tables() { return 0; }
