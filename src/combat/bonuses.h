// Bonus capsules and the five timed power-ups they start.
#pragma once

#include <cstdint>

struct PowerUp {
    uint8_t m_on = 0;
    float m_secondsLeft = 0.0f;
};

enum PowerUpKind : int32_t {
    kPowerUpShield = 0,
    kPowerUpQuadDamage = 1,
    kPowerUpFastReload = 2,
    kPowerUpFlyBot = 3,
    kPowerUpAddGuns = 4,
    kPowerUpCount = 5,
};

extern PowerUp g_powerUps[kPowerUpCount];
