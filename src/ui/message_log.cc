// The message log viewer.
#include "ui/message_log.h"

// Shows nothing yet.
void show_message_log() {}
