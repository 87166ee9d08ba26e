// Command dispatch: the command character chooses the action.
#pragma once

void dispatch_command();

// The small commands of the dispatch table.
void do_cmd_redraw();
void do_cmd_locate();
void do_cmd_query_symbol();
void do_cmd_toggle_wizard();
// Warns before a character's first wizard mode and asks (with the option verify_special); true to go on.
bool wizard_mode_confirmed();
