// The ring of power's activation: a gamble between draining the wearer and a great blast of mana.
#pragma once

void ring_of_power(int dir);
