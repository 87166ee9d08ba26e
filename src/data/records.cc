// The info records filled from the thirteen info files, and the global arrays and heaps that hold them.
#include "data/records.h"

info_limits *limits;

terrain_type *terrain_info;
char *terrain_name;
char *terrain_text;

object_kind *k_info;
char *k_name;
char *k_text;

artifact_type *a_info;
char *a_name;
char *a_text;

ego_item_type *e_info;
char *e_name;
char *e_text;

monster_race *mr_info;
char *mr_name;
char *mr_text;

vault_plan *vault_info;
char *vault_name;
char *vault_text;

hist_type *hist_info;
char *hist_text;

player_race *pr_info;
char *pr_name;
char *pr_text;

player_class *pc_info;
char *pc_name;
char *pc_text;

store_owner *owner_info;
char *owner_name;

uint8_t *price_adj;

flavor_type *flavor_info;
char *flavor_name;
char *flavor_text;
