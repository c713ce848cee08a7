#include "frontend/main_menu.h"

int32_t g_difficulty = 0;
