#include "battle/level.h"

#include <cstdio>

#include "combat/weapons.h"
#include "shell/image_pack.h"
#include "shell/mode_machine.h"

int32_t g_environmentBgIndex = 1;
int32_t g_environmentMountIndex = 1;
int32_t g_environmentGroundIndex = 1;
Surface* g_environmentBg = nullptr;
Surface* g_environmentMount = nullptr;
Surface* g_environmentGround = nullptr;
int32_t g_landingWeapons[6] = {};
float g_battleTime = 0.0f;
float g_botDropY = 0.0f;

void LoadEnvironment(int32_t background, int32_t mountains, int32_t ground) {
    DeleteEnvironment();
    char name[32];
    std::snprintf(name, sizeof(name), "s%d_bg.gif", background);
    LoadPackedImage(g_display, &g_environmentBg, name, kNoColourKey);
    std::snprintf(name, sizeof(name), "s%d_mount.gif", mountains);
    LoadPackedImage(g_display, &g_environmentMount, name, 0x7BCF);
    std::snprintf(name, sizeof(name), "s%d_gr.gif", ground);
    LoadPackedImage(g_display, &g_environmentGround, name, 0xFFFF);
}

void DeleteEnvironment() {
    FreeImage(&g_environmentBg);
    FreeImage(&g_environmentMount);
    FreeImage(&g_environmentGround);
}

// The battle itself comes with the planet battle; until then no level is built.
void InitLevel(Planet) {
    // Kill times of an earlier battle (or of a saved game's run) never join this battle's chains.
    ClearKillTimes(g_weaponSets[0]);
}
