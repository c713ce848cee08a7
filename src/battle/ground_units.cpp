#include "battle/ground_units.h"

ActiveObject g_activeObjects[kActiveObjectCount];
int32_t g_activeObjectCount = 0;
float g_chuteDescentSpeed = 10.0f;
