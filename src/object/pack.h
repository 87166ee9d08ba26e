// The pack and equipment: carrying, combining, sorting, wearing and dropping.
#pragma once

// Drops whatever was left in the overflow slot.
void drop_overflow_item();
