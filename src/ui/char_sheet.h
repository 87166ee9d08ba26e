// The character sheet.
#pragma once

void do_cmd_character_sheet();
