// The automatic pick-up rules: which floor items are taken or destroyed on sight.
#pragma once

#include <cstdint>
#include <string>

struct object_type;

constexpr int PICKUP_RULES_MAX = 2048;

constexpr uint8_t AUTOPICK_PICKUP = 1, AUTOPICK_DESTROY = 2, AUTOPICK_LEAVE = 4, AUTOPICK_DISPLAY = 8,
                  AUTOPICK_QUERY = 16;

struct pickup_rule {
    std::string name;  // a leading "^" anchors it to the start of the description
    std::string insc;  // empty when the rule inscribes nothing
    uint8_t action = AUTOPICK_PICKUP | AUTOPICK_DISPLAY;
    uint32_t flags = 0;  // adjective conditions, bits of the adjective table
    int32_t kind = 0;  // noun category, 0 none
    uint8_t tval = 0;  // for category 2
    uint8_t book = 0;  // zero-based
    int16_t dice = 0;
};

extern pickup_rule pickup_rules[PICKUP_RULES_MAX];
extern int pickup_rule_count;

// False when the line holds no rule.
bool parse_pickup_rule(const char *text, pickup_rule *rule);
// 1 when the list is full; 0 otherwise, also for empty and duplicate lines.
int add_pickup_rule(const char *text);
void clear_pickup_rules();
// A rules file of the pick-up directory: -1 when it cannot be opened, else the first error.
int load_pickup_rules(const char *name);
// The first rule matching the item, or -1.
int find_pickup_rule(const object_type *o);
// True when the rules took or destroyed the floor item.
bool auto_pickup_item(int o_idx);
std::string describe_pickup_rule(const pickup_rule &rule, bool with_action, bool with_insc);
