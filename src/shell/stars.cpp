/*
 * Scatters fixed star positions and draws them shifted by the camera, nearer stars sliding faster.
 * ScatterStars fills the front of g_stars and switches the rest off; both drawing functions stop
 * at the first inactive record, so active stars must stay contiguous from index 0.
 */
#include "shell/stars.h"

#include "frontend/settings.h"
#include "shell/image_sets_space.h"
#include "shell/mode_machine.h"
#include "shell/random.h"

Star g_stars[kStarCount] = {};
Surface* g_menuStarImages[4] = {};

namespace {

// Star space is offset far from the origin so the remainders below stay positive.
constexpr double kStarSpaceOffset = 100000.0;
constexpr int32_t kLowQualityStars = 51;

const Surface* StarPicture(Surface* const (&pictures)[4], int32_t sprite) {
    return sprite >= 0 && sprite < 4 ? pictures[sprite] : nullptr;
}

}  // namespace

void ScatterStars(int32_t width, int32_t height, int32_t count) {
    // Clearing first means a smaller count leaves no old stars behind, and a zero size, which
    // would divide by zero below, gives an empty list.
    for (Star& star : g_stars) star.m_active = 0;
    if (width <= 0 || height <= 0) return;
    if (count > kStarCount) count = kStarCount;
    for (int32_t i = 0; i < count; ++i) {
        Star& star = g_stars[i];
        // Three draws in this order: depth, then y, then x.
        star.m_depth = static_cast<float>((Rand() % 4) / 5.0 + 0.5);
        star.m_y = Rand() % height;
        star.m_x = Rand() % width;
        // Truncation gives picture 2 for depth 0.5, 1 for 0.7 and 0.9, and 0 for 1.1.
        star.m_sprite = static_cast<int32_t>(4 - 3 * star.m_depth);
        star.m_active = 1;
    }
}

void DrawStars(Rasterizer* display) {
    if (!display) return;
    const int32_t limit = g_graphicsQuality < 20 ? kLowQualityStars : kStarCount;
    const int32_t ox = static_cast<int32_t>(g_cameraX - kStarSpaceOffset);
    const int32_t oy = static_cast<int32_t>(g_cameraY - kStarSpaceOffset);
    for (int32_t i = 0; i < limit && g_stars[i].m_active; ++i) {
        const Star& star = g_stars[i];
        // The masks wrap the field every 256 by 512 pixels. Camera 500, star 20 and depth 0.5 give
        // 99520 * 0.5 = 49760, and & 255 leaves 96.
        const int32_t x = static_cast<int32_t>(static_cast<float>(star.m_x - ox) * star.m_depth) & 255;
        const int32_t y = static_cast<int32_t>(static_cast<float>(star.m_y - oy) * star.m_depth) & 511;
        display->Blit(x, y, StarPicture(g_starMiniImages, star.m_sprite));
    }
}

void DrawMenuStars(Rasterizer* display) {
    if (!display) return;
    const int32_t ox = static_cast<int32_t>(g_cameraX - kStarSpaceOffset);
    const int32_t oy = static_cast<int32_t>(g_cameraY - kStarSpaceOffset);
    for (int32_t i = 0; i < kStarCount && g_stars[i].m_active; ++i) {
        const Star& star = g_stars[i];
        const float factor = star.m_depth + 0.35f;
        // 240 and 320 are not powers of two, so a mask cannot do this wrap.
        const int32_t x = static_cast<int32_t>(static_cast<float>(star.m_x - ox) * factor) % 240;
        const int32_t y = static_cast<int32_t>(static_cast<float>(star.m_y - oy) * factor) % 320;
        display->Blit(x, y, StarPicture(g_menuStarImages, star.m_sprite));
    }
}
