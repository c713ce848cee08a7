#include "battle/screen_effects.h"

float g_screenEffects[4] = {};
