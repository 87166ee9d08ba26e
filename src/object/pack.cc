// The pack and equipment: carrying, combining, sorting, wearing and dropping.
#include "object/pack.h"

// Nothing reaches the overflow slot yet: carrying comes later.
void drop_overflow_item() {}
