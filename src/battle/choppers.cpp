#include "battle/choppers.h"

Chopper g_choppers[kChopperCount];

void ClearChoppers() {
    for (Chopper& chopper : g_choppers) chopper.m_active = 0;
}
