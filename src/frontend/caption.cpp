#include "frontend/caption.h"

Caption g_caption;

// The typing, holding and erasing come with the captions' first users; until then only the
// clock runs.
void Caption::Show(const char16_t*, int32_t, int32_t, float, float, float, float) {
    m_active = 1;
    m_timer = 0.0f;
}

void Caption::Update(float dt) {
    m_timer += dt;
}

void Caption::Draw(Rasterizer*) {}
