// The message log viewer.
#pragma once

void show_message_log();
