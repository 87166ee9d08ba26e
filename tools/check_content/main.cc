// The content check: usage check_content LIB-DIR
#include <cstdio>
#include <string>

#include "check.h"

static int failures = 0;

void content_fail(const std::string &what) {
    std::printf("FAIL: %s\n", what.c_str());
    ++failures;
}

void content_pass(const std::string &what) { std::printf("ok:   %s\n", what.c_str()); }

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: check_content LIB-DIR\n");
        return 2;
    }
    // Loading the run tree comes with the info loaders.
    check_world();
    check_objects();
    check_monsters();
    std::printf("%d broken rule(s)\n", failures);
    return failures == 0 ? 0 : 1;
}
