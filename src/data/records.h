// The info records filled from the thirteen info files, and the global arrays and heaps that hold them.
#pragma once

#include <cstdint>

// Stats in the order of every stat array: race and class adjustments, and the player's own.
enum { A_STR, A_INT, A_WIS, A_DEX, A_CON, A_CHR, A_MAX };

constexpr int SKILL_COUNT = 8;       // disarm, device, save, stealth, search, perception, melee, shooting
constexpr int KIND_ALLOC_SLOTS = 4;  // depth/rarity pairs of one object kind
constexpr int MONSTER_BLOWS = 4;
constexpr int EGO_TVALS = 3;
constexpr int CLASS_TITLES = 10;     // one per five levels
constexpr int CLASS_START_ITEMS = 4;
constexpr int PY_MAX_SPELLS = 64;
constexpr int STORE_COUNT = 8;       // stores that have owners, the home included
constexpr int TERRAIN_FIXED_COUNT = 64;  // terrains the rules name by number: a terrain table holds at least these
constexpr int CLASS_CHOICE_BITS = 8; // class numbers a race's choice can hold
constexpr uint8_t FLAVOR_FREE_SVAL = 255;

struct info_limits {
    uint32_t text_heap_max;
    uint32_t name_heap_max;
    uint16_t max_terrain;
    uint16_t max_kinds;
    uint16_t max_artifacts;
    uint16_t max_egos;
    uint16_t max_monster_races;
    uint16_t max_vaults;
    uint16_t max_player_races;
    uint16_t max_history;
    uint16_t owners_per_store;
    uint16_t max_classes;
    uint16_t max_flavors;
    uint16_t max_objects;
    uint16_t max_monsters;
};

struct terrain_type {
    uint32_t name;
    uint32_t jp_name;
    uint32_t text;
    uint8_t shown_as;
    uint8_t d_attr;
    char d_char;
    uint8_t x_attr;
    char x_char;
};

struct object_kind {
    uint32_t name;
    uint32_t jp_name;
    uint32_t text;
    uint8_t tval;
    uint8_t sval;
    int16_t pval;
    int16_t to_h;
    int16_t to_d;
    int16_t to_a;
    int16_t ac;
    uint8_t dd;
    uint8_t ds;
    int16_t weight;
    int32_t cost;
    uint32_t flags1;
    uint32_t flags2;
    uint32_t flags3;
    uint8_t locale[KIND_ALLOC_SLOTS];
    uint8_t chance[KIND_ALLOC_SLOTS];
    uint8_t level;
    uint8_t extra;
    uint8_t d_attr;
    char d_char;
    uint8_t x_attr;
    char x_char;
    uint16_t flavor;
    bool aware;
    bool tried;
};

struct artifact_type {
    uint32_t name;
    uint32_t jp_name;
    uint32_t text;
    uint8_t tval;
    uint8_t sval;
    int16_t pval;
    int16_t to_h;
    int16_t to_d;
    int16_t to_a;
    int16_t ac;
    uint8_t dd;
    uint8_t ds;
    int16_t weight;
    int32_t cost;
    uint32_t flags1;
    uint32_t flags2;
    uint32_t flags3;
    uint8_t level;
    uint8_t rarity;
    uint8_t cur_num;
    uint8_t max_num;
    uint8_t activation;
    uint16_t time;
    uint16_t randtime;
};

struct ego_item_type {
    uint32_t name;
    uint32_t jp_name;
    uint32_t text;
    int32_t cost;
    uint32_t flags1;
    uint32_t flags2;
    uint32_t flags3;
    uint8_t level;
    uint8_t rarity;
    uint8_t rating;
    uint8_t tval[EGO_TVALS];
    uint8_t min_sval[EGO_TVALS];
    uint8_t max_sval[EGO_TVALS];
    uint8_t max_to_h;
    uint8_t max_to_d;
    uint8_t max_to_a;
    uint8_t max_pval;
    uint8_t xtra;
};

struct monster_blow {
    uint8_t method;  // 0 = no blow, and the end of the list
    uint8_t effect;
    uint8_t d_dice;
    uint8_t d_side;
};

struct monster_race {
    uint32_t name;
    uint32_t jp_name;
    uint32_t text;
    uint8_t hdice;
    uint8_t hside;
    int16_t ac;
    int16_t sleep;
    uint8_t aaf;
    uint8_t speed;
    int32_t mexp;
    int16_t w_extra;
    uint8_t freq_innate;
    uint8_t freq_spell;
    uint32_t flags1;
    uint32_t flags2;
    uint32_t flags3;
    uint32_t flags4;
    uint32_t flags5;
    uint32_t flags6;
    monster_blow blow[MONSTER_BLOWS];
    uint8_t level;
    uint8_t rarity;
    uint8_t d_attr;
    char d_char;
    uint8_t x_attr;
    char x_char;
    uint8_t max_num;
    uint8_t cur_num;
};

struct vault_plan {
    uint32_t name;
    uint32_t text;  // height rows of width characters, joined
    uint8_t kind;
    uint8_t rating;
    uint8_t height;
    uint8_t width;
};

struct player_race {
    uint32_t name;
    uint32_t jp_name;
    uint32_t text;
    int16_t r_adj[A_MAX];
    int16_t r_dis, r_dev, r_sav, r_stl, r_srh, r_fos, r_thn, r_thb;
    uint8_t r_mhp;
    uint8_t r_exp;
    uint8_t b_age;
    uint8_t m_age;
    uint8_t m_b_ht, m_m_ht;
    uint8_t m_b_wt, m_m_wt;
    uint8_t f_b_ht, f_m_ht;
    uint8_t f_b_wt, f_m_wt;
    uint8_t infra;
    uint8_t choice;  // bit n: class n may be chosen
    int16_t hist;
    uint32_t flags1, flags2, flags3;
};

struct start_item {
    uint8_t tval;  // 0 = empty slot
    uint8_t sval;
    uint8_t min;
    uint8_t max;
};

struct spell_entry {
    uint8_t level;
    uint8_t mana;
    uint8_t fail;
    uint8_t exp;
};

struct player_magic {
    spell_entry info[PY_MAX_SPELLS];
};

struct player_class {
    uint32_t name;
    uint32_t jp_name;
    uint32_t title[CLASS_TITLES];     // text heap
    uint32_t jp_title[CLASS_TITLES];  // text heap
    int16_t c_adj[A_MAX];
    int16_t c_dis, c_dev, c_sav, c_stl, c_srh, c_fos, c_thn, c_thb;
    int16_t x_dis, x_dev, x_sav, x_stl, x_srh, x_fos, x_thn, x_thb;
    int16_t c_mhp;
    int16_t c_exp;
    uint32_t flags;
    uint16_t max_attacks;
    uint16_t min_weight;
    uint16_t att_multiply;
    uint8_t spell_book;
    uint16_t spell_stat;
    uint16_t spell_first;
    uint16_t spell_weight;
    int32_t sense_base;
    uint16_t sense_div;
    start_item start_items[CLASS_START_ITEMS];
    player_magic spells;
};

struct hist_type {
    uint32_t text;
    uint8_t roll;
    uint8_t chart;
    uint8_t next;
    uint8_t bonus;
};

struct store_owner {
    uint32_t name;
    uint32_t jp_name;
    int32_t purse;
    uint8_t greed;
    uint8_t race;
};

struct flavor_type {
    uint32_t name;     // name heap
    uint32_t jp_name;  // name heap
    uint32_t text;     // text heap
    uint8_t tval;
    uint8_t sval;      // FLAVOR_FREE_SVAL when the flavour serves any sub-type
    uint8_t d_attr;
    char d_char;
    uint8_t x_attr;
    char x_char;
};

// Set once the limits file is loaded; every other array is sized from it.
extern info_limits *limits;

extern terrain_type *terrain_info;
extern char *terrain_name;
extern char *terrain_text;

extern object_kind *k_info;
extern char *k_name;
extern char *k_text;

extern artifact_type *a_info;
extern char *a_name;
extern char *a_text;

extern ego_item_type *e_info;
extern char *e_name;
extern char *e_text;

extern monster_race *mr_info;
extern char *mr_name;
extern char *mr_text;

extern vault_plan *vault_info;
extern char *vault_name;
extern char *vault_text;

extern hist_type *hist_info;
extern char *hist_text;

extern player_race *pr_info;
extern char *pr_name;
extern char *pr_text;

extern player_class *pc_info;
extern char *pc_name;
extern char *pc_text;

extern store_owner *owner_info;
extern char *owner_name;

// Entry owner race * max_player_races + player race.
extern uint8_t *price_adj;

extern flavor_type *flavor_info;
extern char *flavor_name;
extern char *flavor_text;
