// Opens the window-system module that lies beside the program, once.
#include "platform/linux/window_system_load.h"

#include <dlfcn.h>

#include "platform/linux/program_directory.h"

const window_system *load_window_system(std::string &error) {
    static const window_system *loaded = nullptr;
    if (loaded) return loaded;
    std::string path = program_directory() + "/" + WINDOW_SYSTEM_MODULE;
    void *module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char *why = dlerror();
        error = "cannot open " + path + ": " + (why ? why : "unknown error");
        return nullptr;
    }
    using entry = const window_system *(*)(int);
    auto find = reinterpret_cast<entry>(dlsym(module, WINDOW_SYSTEM_ENTRY));
    const window_system *ws = find ? find(WINDOW_SYSTEM_VERSION) : nullptr;
    if (!ws) {
        error = path + " is not a window-system module of this version";
        dlclose(module);
        return nullptr;
    }
    loaded = ws;  // kept open for the run: its windows live until the program ends
    return ws;
}
