// Character creation: sex, race, class, statistics, history, gold and starting kit.
#pragma once

void create_character();
