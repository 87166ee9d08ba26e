// Spell books: browsing, studying and casting.
#pragma once

void do_cmd_browse();
void do_cmd_study();
void do_cmd_cast();
void do_cmd_pray();
