#include "battle/scenery.h"

SceneryObject g_sceneryObjects[kSceneryCount];
