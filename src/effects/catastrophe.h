// The area catastrophes: earthquakes shaking the grids round a centre.
#pragma once

// Shakes the grids within radius r of (cy, cx).
void earthquake(int cy, int cx, int r);
