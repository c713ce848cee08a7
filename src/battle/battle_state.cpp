#include "battle/battle_state.h"

int32_t g_groundY = 281;
