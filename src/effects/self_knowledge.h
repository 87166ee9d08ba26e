// Self-knowledge: the list of the character's conditions, powers and the gifts of the worn equipment.
#pragma once

constexpr int SELF_KNOWLEDGE_MAX = 96;  // more than every line together

// The lines that hold for the character now, in the order they are shown; their number.
int self_knowledge_lines(const char *lines[SELF_KNOWLEDGE_MAX]);
// Shows the lines a screen at a time over the map.
void self_knowledge();
