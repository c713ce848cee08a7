#include "battle/guns.h"

Gun g_guns[kGunCount];

// The switch delay and the trigger's shots come with the guns; until then a switch is only
// noted.
void Gun::SelectWeapon(int32_t slot) {
    m_nextSlot = slot;
}
void Gun::ReleaseTrigger() {}
