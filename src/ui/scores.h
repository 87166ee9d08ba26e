// The high-score file: ranking, entering and showing scores.
#pragma once

// The open score file during the end of a game, or -1.
extern int score_fd;

int enter_score();
void display_scores_after_death();
void predict_score();
void show_scores_command();
