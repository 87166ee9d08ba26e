// The area catastrophes: destruction, which turns the grids round a centre to rubble and rock, and
// earthquakes, which crush some of them and the creatures standing there.
#pragma once

// Clears every grid within radius r of (y, x) but the centre: monsters gone, objects gone, new rock or
// floor. The player, where caught inside, is dazzled instead. The last argument is the scripts' call
// form only and changes nothing.
void destroy_area(int y, int x, int r, bool full = true);
// Shakes the grids within radius r (at most 12) of (cy, cx): about one grid in seven is crushed, its
// creatures hurt or buried, open ground turned to rock and rock to floor. Nobody is left inside new rock.
void earthquake(int cy, int cx, int r);
