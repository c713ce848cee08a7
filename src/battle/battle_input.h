// The planet battle's stylus input: aiming, the weapon bar, the upgrade and menu buttons.
#pragma once

#include <cstdint>

// A press or release (isPress) or a drag.
void PlanetStylusInput(int32_t x, int32_t y, bool isPress);
