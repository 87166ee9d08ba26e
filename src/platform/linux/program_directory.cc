// Where the running program file lies, read from the process's own link.
#include "platform/linux/program_directory.h"

#include <unistd.h>

std::string program_directory() {
    char path[4096];
    ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (n <= 0) return ".";
    path[n] = '\0';
    std::string exe(path);
    size_t slash = exe.rfind('/');
    return slash == std::string::npos ? std::string(".") : exe.substr(0, slash);
}
