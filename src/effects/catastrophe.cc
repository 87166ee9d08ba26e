// The area catastrophes: earthquakes shaking the grids round a centre.
#include "effects/catastrophe.h"

// Shakes nothing yet: no grid changes, no monster or player is hurt.
void earthquake(int cy, int cx, int r) {
    (void)cy;
    (void)cx;
    (void)r;
}
