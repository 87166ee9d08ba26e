// Knowledge lists, notes, the version, the previous message and screen dumps.
#pragma once

void do_cmd_message_one();
void do_cmd_load_screen();
void do_cmd_save_screen();
void do_cmd_note();
void do_cmd_version();
void do_cmd_knowledge();
