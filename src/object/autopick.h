// The automatic pick-up rules: which floor items are taken or destroyed on sight.
#pragma once

// True when the rules took or destroyed the floor item.
bool auto_pickup_item(int o_idx);
