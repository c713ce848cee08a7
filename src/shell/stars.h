// The one star list behind space flight and the menu plane, drawn as two parallax fields.
#pragma once

#include <cstdint>

#include "platform/rasterizer.h"
#include "platform/surface.h"

struct Star {
    uint8_t m_active = 0;  // the list ends at the first inactive record
    int32_t m_x = 0;
    int32_t m_y = 0;
    float m_depth = 0.0f;  // parallax factor 0.5, 0.7, 0.9 or 1.1
    int32_t m_sprite = 0;  // picture 0-3, 0 for the nearest
};

constexpr int32_t kStarCount = 250;
extern Star g_stars[kStarCount];

// The menu field's pictures, near to very far; loaded at start-up without a key, never released.
extern Surface* g_menuStarImages[4];

// Refills the list with count stars (at most 250) over width x height of star space.
void ScatterStars(int32_t width, int32_t height, int32_t count);
// The space field for the current camera; below graphics quality 20 only the first 51 stars.
void DrawStars(Rasterizer* display);
// The menu field for the current camera.
void DrawMenuStars(Rasterizer* display);
