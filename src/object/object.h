// The items of the level: the object record, what is known of it, its powers, value and stacking.
#pragma once

#include <cstdint>

#include "data/records.h"
#include "object/object_constants.h"

struct object_type {
    int16_t k_idx;  // kind in k_info; 0 marks a free record
    uint8_t iy, ix;  // grid of a floor object
    uint8_t tval;
    uint8_t sval;
    int16_t pval;
    uint8_t discount;  // 1-99 store discount in percent; 100 and up a feeling (INSCRIP_*)
    uint8_t number;
    int16_t weight;  // of one item
    uint8_t name1;  // artifact index, 0 none
    uint8_t name2;  // ego index, 0 none
    uint8_t xtra1;  // OBJECT_XTRA_TYPE_*
    uint8_t xtra2;
    int16_t to_h;
    int16_t to_d;
    int16_t to_a;
    int16_t ac;
    uint8_t dd, ds;
    int16_t timeout;
    uint8_t ident;  // IDENT_*
    uint8_t marked;  // the player has noticed it on the floor
    uint16_t note;  // inscription in the shared text store, 0 none
    int16_t next_o_idx;  // next object of the same pile or hoard, 0 ends it
    int16_t held_m_idx;  // the monster carrying it, 0 when on the floor
};

constexpr uint8_t IDENT_SENSE = 0x01, IDENT_EMPTY = 0x04, IDENT_KNOWN = 0x08, IDENT_STORE = 0x10,
                  IDENT_MENTAL = 0x20, IDENT_CURSED = 0x40, IDENT_BROKEN = 0x80;

enum : uint8_t {
    OBJECT_XTRA_TYPE_SUSTAIN = 1,
    OBJECT_XTRA_TYPE_RESIST = 2,
    OBJECT_XTRA_TYPE_POWER = 3,
};

// Feelings kept in discount.
enum : uint8_t {
    INSCRIP_NULL = 100,
    INSCRIP_TERRIBLE,
    INSCRIP_WORTHLESS,
    INSCRIP_CURSED,
    INSCRIP_BROKEN,
    INSCRIP_AVERAGE,
    INSCRIP_GOOD,
    INSCRIP_EXCELLENT,
    INSCRIP_SPECIAL,
    INSCRIP_UNCURSED,
    INSCRIP_INDESTRUCTIBLE,
    INSCRIP_COUNT = INSCRIP_INDESTRUCTIBLE - INSCRIP_NULL
};

constexpr int MAX_STACK_SIZE = 100;  // a stack holds fewer than this
constexpr int MAX_FLOOR_STACK = 23;  // separate objects a grid's pile may hold

extern object_type *o_list;  // entry 0 is never used
extern int16_t o_max;        // one past the highest entry handed out
extern int16_t o_cnt;        // live entries

inline bool object_aware_p(const object_type *o) { return k_info[o->k_idx].aware; }
inline bool object_tried_p(const object_type *o) { return k_info[o->k_idx].tried; }
bool object_known_p(const object_type *o);
inline bool artifact_p(const object_type *o) { return o->name1 != 0; }
inline bool ego_item_p(const object_type *o) { return o->name2 != 0; }
inline bool cursed_p(const object_type *o) { return (o->ident & IDENT_CURSED) != 0; }
inline bool broken_p(const object_type *o) { return (o->ident & IDENT_BROKEN) != 0; }

inline bool tval_is_ammo(int tval) { return tval >= TV_SHOT && tval <= TV_BOLT; }
inline bool tval_is_weapon(int tval) { return tval >= TV_DIGGING && tval <= TV_SWORD; }
inline bool tval_is_armour(int tval) { return tval >= TV_BOOTS && tval <= TV_DRAG_ARMOR; }
// Ammunition, launchers, weapons, armour, lights, amulets and rings.
inline bool tval_is_wearable(int tval) {
    return (tval >= TV_SHOT && tval <= TV_SWORD) || (tval >= TV_BOOTS && tval <= TV_AMULET) || tval == TV_RING;
}

void object_wipe(object_type *o);
void object_copy(object_type *to, const object_type *from);

// Every power of the object.
void object_flags_all(const object_type *o, uint32_t *f1, uint32_t *f2, uint32_t *f3);
// The powers the player may know of it.
void object_flags_seen(const object_type *o, uint32_t *f1, uint32_t *f2, uint32_t *f3);
// The powers only full identification shows.
void object_flags_extra(const object_type *o, uint32_t *f1, uint32_t *f2, uint32_t *f3);

void object_known(object_type *o);
void object_aware(object_type *o);
void object_tried(object_type *o);
bool is_blessed(const object_type *o);

// What the player believes one item of the stack is worth; never negative.
int32_t object_value(const object_type *o);

bool object_similar(const object_type *o, const object_type *j);
void object_absorb(object_type *o, const object_type *j);

// Gives part its share of the source's charges for amount items taken from the source.
void split_device_charges(object_type *source, object_type *part, int amount);
// Takes the charges of amount items away from a device stack.
void reduce_device_charges(object_type *o, int amount);

// The player's objects: the pack, one overflow slot, then the twelve equipment slots.
constexpr int PACK_SIZE = 23;
constexpr int SLOT_OVERFLOW = 23, SLOT_WEAPON = 24, SLOT_BOW = 25, SLOT_LEFT_RING = 26, SLOT_RIGHT_RING = 27,
              SLOT_NECK = 28, SLOT_LIGHT = 29, SLOT_BODY = 30, SLOT_CLOAK = 31, SLOT_SHIELD = 32, SLOT_HEAD = 33,
              SLOT_HANDS = 34, SLOT_FEET = 35, PACK_SLOTS = 36;
extern object_type pack_items[PACK_SLOTS];
