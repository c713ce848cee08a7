#include "combat/shell_links.h"

#include <cmath>
#include <string>

// Weak: the shell's own definitions take their place when they are linked in.
#define KOVRANE_STAND_IN __attribute__((weak))

KOVRANE_STAND_IN char16_t g_programFolder[260] = u"";
KOVRANE_STAND_IN GameMode g_mode = kModePreamble;
KOVRANE_STAND_IN float g_cameraX = 0.0f;
KOVRANE_STAND_IN float g_cameraY = 0.0f;
KOVRANE_STAND_IN int32_t g_stylusX = 120;
KOVRANE_STAND_IN int32_t g_stylusY = 160;
KOVRANE_STAND_IN Rasterizer* g_display = nullptr;
KOVRANE_STAND_IN int32_t g_graphicsQuality = 100;

KOVRANE_STAND_IN Surface* g_effectFrames[kEffectFrameRows][kEffectFramesPerRow] = {};
KOVRANE_STAND_IN Surface* g_missileImages[kMissileImageCount] = {};
KOVRANE_STAND_IN Surface* g_flinderImages[kFlinderImageCount] = {};
KOVRANE_STAND_IN Surface* g_bombImage = nullptr;
KOVRANE_STAND_IN Surface* g_grenadeImage = nullptr;
KOVRANE_STAND_IN Surface* g_bulletMainGunImage = nullptr;
KOVRANE_STAND_IN Surface* g_bulletAddGunImage = nullptr;
KOVRANE_STAND_IN Surface* g_bulletFlyBotImage = nullptr;
KOVRANE_STAND_IN Surface* g_bulletDualGunImage = nullptr;
KOVRANE_STAND_IN Surface* g_bulletDualApartImage = nullptr;
KOVRANE_STAND_IN Surface* g_bulletTriImage = nullptr;
KOVRANE_STAND_IN Surface* g_bulletTriApartImage = nullptr;
KOVRANE_STAND_IN Surface* g_bulletShootgunImage = nullptr;
KOVRANE_STAND_IN Surface* g_bulletBonusImage = nullptr;
KOVRANE_STAND_IN Surface* g_gatlingLaserImage = nullptr;
KOVRANE_STAND_IN Surface* g_targeterImages[2] = {};

hssSpeaker& CombatSpeaker() {
    static hssSpeaker speaker;
    return speaker;
}

KOVRANE_STAND_IN bool LoadSound(hssSound& sound, const char16_t* name) {
    std::u16string path(g_programFolder);
    if (name) path += name;
    return sound.load(path.c_str());
}

KOVRANE_STAND_IN float AngleBetween(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    constexpr double kPi = 3.14159265358979323846;
    if (x1 == x2) return y2 < y1 ? static_cast<float>(kPi / 2) : static_cast<float>(-kPi / 2);
    const float quotient = static_cast<float>(y1 - y2) / static_cast<float>(x1 - x2);
    double t = std::atan(static_cast<double>(quotient));
    if (x2 < x1) t += kPi;
    return static_cast<float>(-t);
}

KOVRANE_STAND_IN void DrawCentered(int32_t x, int32_t y, Rasterizer* display, const Surface* picture) {
    if (!display || !picture) return;
    display->Blit(x - picture->m_width / 2, y - picture->m_height / 2, picture);
}
