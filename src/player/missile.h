// Firing missiles and throwing items.
#pragma once

void fire_command();
void throw_command();
