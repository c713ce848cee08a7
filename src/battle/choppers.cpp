#include "battle/choppers.h"

Chopper g_choppers[kChopperCount];
