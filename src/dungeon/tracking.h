// What the side panel and sub-windows follow: the monster whose health is shown, the recalled race and kind.
#pragma once

void track_health(int m_idx);
void track_race(int r_idx);
void track_kind(int k_idx);
