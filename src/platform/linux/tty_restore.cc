// Giving the terminal back, and the temporary files up, when a fatal signal ends the program. A handler
// may only use calls that are safe in a signal handler (no curses, no stdio, no memory), so what it
// writes is found beforehand.
#include "platform/linux/tty_restore.h"

#include <ncursesw/curses.h>
#include <ncursesw/term.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <initializer_list>

#include "foundation/files.h"

namespace {

constexpr int FATAL_SIGNALS[] = {SIGTERM, SIGHUP, SIGSEGV, SIGABRT, SIGBUS, SIGFPE};

volatile sig_atomic_t armed = 0;  // curses holds the terminal
int tty_fd = -1;
termios shell_modes;
char reset_bytes[256];  // end the attributes, show the cursor, leave keypad mode, give back the screen
size_t reset_length = 0;

// Appends a terminfo string without its "$<..>" delays, which only tputs would honour.
void add_reset_string(const char *cap) {
    const char *s = tigetstr(cap);
    if (!s || s == reinterpret_cast<const char *>(-1)) return;
    for (; *s && reset_length + 1 < sizeof(reset_bytes); ++s) {
        if (s[0] == '$' && s[1] == '<' && std::strchr(s, '>')) {
            s = std::strchr(s, '>');
            continue;
        }
        reset_bytes[reset_length++] = *s;
    }
}

// The handler was reset to the default on entry and the signal is not blocked, so raising it again
// ends the program as the signal would have without us.
void on_fatal_signal(int sig) {
    remove_temp_files();  // unlink only
    if (armed) {
        armed = 0;
        ssize_t written = write(tty_fd, reset_bytes, reset_length);
        (void)written;  // nothing more can be done for the screen
        tcsetattr(tty_fd, TCSADRAIN, &shell_modes);
    }
    raise(sig);
}

}  // namespace

bool tty_restore_save_modes() {
    tty_fd = isatty(STDOUT_FILENO) ? STDOUT_FILENO : STDIN_FILENO;
    return tcgetattr(tty_fd, &shell_modes) == 0;
}

void tty_restore_prepare() {
    reset_length = 0;
    for (const char *cap : {"sgr0", "cnorm", "rmkx", "rmcup"}) add_reset_string(cap);
    struct sigaction action {};
    action.sa_handler = on_fatal_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (int sig : FATAL_SIGNALS) sigaction(sig, &action, nullptr);
    armed = 1;
}

void tty_restore_forget() { armed = 0; }
