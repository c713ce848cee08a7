#include "platform/rasterizer.h"

// Placeholder bodies: the drawing rules land with the display work.
Rasterizer::Rasterizer(Surface* backBuffer) : m_backBuffer(backBuffer), m_target(backBuffer) { ResetToBackBuffer(); }
void Rasterizer::ResetToBackBuffer() {
    m_target = m_backBuffer;
    m_clip = Rect{0, 0, m_target ? m_target->m_width : 0, m_target ? m_target->m_height : 0};
}
void Rasterizer::SetBlending(int32_t) {}
void Rasterizer::SetOpaque() {}
void Rasterizer::SetShader(const PixelShader*) {}
void Rasterizer::SetClipRect(const Rect&) {}
Surface* Rasterizer::SetRenderTarget(Surface* target) { Surface* old = m_target; m_target = target ? target : m_backBuffer; return old; }
Surface* Rasterizer::CreateSurface(int32_t, int32_t) { return nullptr; }
void Rasterizer::DestroySurface(Surface* surface) { if (surface) surface->ReleasePixels(); }
void Rasterizer::Clear(uint16_t) {}
void Rasterizer::FillRect(int32_t, int32_t, int32_t, int32_t, uint16_t) {}
void Rasterizer::FillRect(const Rect&, uint16_t) {}
void Rasterizer::DrawHLine(int32_t, int32_t, int32_t, uint16_t) {}
void Rasterizer::DrawVLine(int32_t, int32_t, int32_t, uint16_t) {}
void Rasterizer::DrawLine(int32_t, int32_t, int32_t, int32_t, uint16_t) {}
void Rasterizer::DrawRect(int32_t, int32_t, int32_t, int32_t, uint16_t) {}
void Rasterizer::DrawRect(const Rect&, uint16_t) {}
void Rasterizer::SetPixel(int32_t, int32_t, uint16_t) {}
uint16_t Rasterizer::GetPixel(int32_t, int32_t) const { return 0; }
void Rasterizer::Blit(int32_t, int32_t, const Surface*, const Rect*) {}
void Rasterizer::BlitMirrored(int32_t, int32_t, const Surface*, const Rect*) {}
void Rasterizer::BlitAdditive(int32_t, int32_t, const Surface*, const Rect*) {}
void Rasterizer::BlitOr(int32_t, int32_t, const Surface*, const Rect*) {}
void Rasterizer::BlitSubtract(int32_t, int32_t, const Surface*, const Rect*) {}
void Rasterizer::BlitMasked(int32_t, int32_t, const Surface*, const Surface*, const Rect*) {}
void Rasterizer::BlitRotated(int32_t, int32_t, float, const Surface*) {}
void Rasterizer::BlitRotatedAdditive(int32_t, int32_t, float, const Surface*) {}
void Rasterizer::BlitRotatedSmooth(int32_t, int32_t, float, const Surface*) {}
void Rasterizer::BlitRotatedScaled(float, float, float, float, float, const Surface*) {}
void Rasterizer::StretchBlit(const Rect&, const Surface*, const Rect*) {}
void Rasterizer::TintAdditive(int32_t, int32_t, int32_t) {}
