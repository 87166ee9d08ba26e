// Word of recall: setting off or cancelling the pull between the town and the depths.
#pragma once

// Starts the countdown, or stops one that is running; on a shallower level than the deepest reached,
// the player may choose to come back here instead.
void set_recall();
