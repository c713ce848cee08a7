#include "space/alien_bases.h"

AlienBase g_alienBases[kAlienBaseCount];

void DamageAlienBase(AlienBase& base, int32_t damage) {
    base.m_health -= damage;
}
