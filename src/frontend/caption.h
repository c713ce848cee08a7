// The caption: a one-line message in big letters that types itself in over any screen, holds,
// and fades away letter by letter. Starting a new one replaces the old.
#pragma once

#include <cstdint>

#include "platform/rasterizer.h"

class Caption {
  public:
    virtual ~Caption() = default;

    void Show(const char16_t* text, int32_t homeX, int32_t homeY, float startScale, float letterTime,
              float holdTime, float eraseTime);
    void Update(float dt);
    void Draw(Rasterizer* display);

    // 0 = hidden; every change of mode hides it.
    uint8_t m_active = 0;
    // Seconds into the current step; it runs on while the caption is hidden.
    float m_timer = 0.0f;
};

extern Caption g_caption;
