// The high-score file: ranking, entering and showing scores.
#include "ui/scores.h"

int score_fd = -1;

// Records nothing yet.
int enter_score() { return 0; }

// Shows nothing yet.
void display_scores_after_death() {}

// Shows nothing yet.
void predict_score() {}

// Shows nothing yet.
void show_scores_command() {}
