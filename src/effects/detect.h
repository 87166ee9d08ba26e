// Detection: what lies on the part of the level the main map panel shows, made known to the player.
#pragma once

// The grids a detection covers: the rows and columns of the level the main terminal's map shows.
struct detect_area {
    int y1, x1;  // first row and column
    int y2, x2;  // one past the last
};
detect_area detection_area();

// Each tells what it found with one message, and only when it found something; true then.
bool detect_traps();
bool detect_doors();
bool detect_stairs();
bool detect_treasure();
bool detect_objects_gold();
bool detect_objects_normal();
bool detect_objects_magic();
bool detect_monsters_normal();
bool detect_monsters_invis();
bool detect_monsters_evil();
// Traps, doors, stairs, treasure, gold, objects, invisible and then visible monsters, each with its own
// message; magic objects and evil monsters are not looked for.
bool detect_all();
