// Giving the terminal back when a fatal signal ends the program: everything is prepared while it is
// safe, and the handler itself only writes bytes, sets the modes back and raises the signal again.
#pragma once

// Remembers the terminal's modes before curses changes them; false when it is no terminal.
bool tty_restore_save_modes();
// Once curses holds the terminal: the bytes that undo its screen, and the handlers of the fatal signals.
void tty_restore_prepare();
// Curses has given the terminal back itself: a later fatal signal leaves it alone.
void tty_restore_forget();
