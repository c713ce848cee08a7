#include "combat/bonuses.h"

PowerUp g_powerUps[kPowerUpCount];
