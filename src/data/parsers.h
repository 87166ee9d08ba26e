// The line parsers of the thirteen info files: each turns one line into fields of the current record.
#pragma once

#include "data/info_header.h"

int parse_limits_line(char *line, info_header *header);
int parse_terrain_line(char *line, info_header *header);
int parse_object_line(char *line, info_header *header);
int parse_artifact_line(char *line, info_header *header);
int parse_ego_item_line(char *line, info_header *header);
int parse_monster_line(char *line, info_header *header);
int parse_vault_line(char *line, info_header *header);
int parse_vault_end(info_header *header);
int parse_history_line(char *line, info_header *header);
int parse_player_race_line(char *line, info_header *header);
int parse_player_class_line(char *line, info_header *header);
int parse_shop_owner_line(char *line, info_header *header);
int parse_cost_adj_line(char *line, info_header *header);
int parse_flavor_line(char *line, info_header *header);

// "symbol:colour" of a G line into a default symbol and colour.
int parse_glyph(const char *rest, char *d_char, uint8_t *d_attr);
