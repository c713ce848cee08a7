#include "frontend/caption.h"

Caption g_caption;

// The typing, holding and erasing come with the captions' first users.
void Caption::Show(const char16_t*, int32_t, int32_t, float, float, float, float) {
    m_active = 1;
}
void Caption::Update(float) {}
void Caption::Draw(Rasterizer*) {}
