#include "battle/guns.h"

Gun g_guns[kGunCount];
