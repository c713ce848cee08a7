// The display: the kit's drawing context. Its render target is the back buffer or a chosen
// Surface; it keeps a clip rectangle and a blend state (opaque, global alpha or a PixelShader),
// all sticky until changed. No operation touches a null surface.
#pragma once

#include <cstdint>

#include "platform/surface.h"

class Rasterizer {
  public:
    explicit Rasterizer(Surface* backBuffer);

    // Blend state. Only the low 8 bits of alpha count; 252-255 mean opaque.
    void SetBlending(int32_t alpha);
    void SetOpaque();
    void SetShader(const PixelShader* shader);

    // Clip = render-target bounds intersected with the rectangle.
    void SetClipRect(const Rect& rect);
    const Rect& GetClipRect() const { return m_clip; }

    // nullptr (or the back buffer) selects the back buffer; the clip becomes the whole target.
    // Returns the previous target.
    Surface* SetRenderTarget(Surface* target);
    Surface* GetRenderTarget() const { return m_target; }
    Surface* GetBackBuffer() const { return m_backBuffer; }

    // A new picture of that size without a colour key; nullptr when memory runs out. The game
    // releases it with DestroySurface and then deletes the record.
    Surface* CreateSurface(int32_t width, int32_t height);
    void DestroySurface(Surface* surface);

    void Clear(uint16_t color);
    void FillRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t color);
    void FillRect(const Rect& rect, uint16_t color);
    void DrawHLine(int32_t x, int32_t y, int32_t length, uint16_t color);
    void DrawVLine(int32_t x, int32_t y, int32_t length, uint16_t color);
    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t color);
    void DrawRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t color);
    void DrawRect(const Rect& rect, uint16_t color);
    void SetPixel(int32_t x, int32_t y, uint16_t color);
    uint16_t GetPixel(int32_t x, int32_t y) const;

    // source == nullptr means the whole picture.
    void Blit(int32_t x, int32_t y, const Surface* picture, const Rect* source = nullptr);
    void BlitMirrored(int32_t x, int32_t y, const Surface* picture, const Rect* source = nullptr);
    void BlitAdditive(int32_t x, int32_t y, const Surface* picture, const Rect* source = nullptr);
    void BlitOr(int32_t x, int32_t y, const Surface* picture, const Rect* source = nullptr);
    void BlitSubtract(int32_t x, int32_t y, const Surface* picture, const Rect* source = nullptr);
    void BlitMasked(int32_t x, int32_t y, const Surface* picture, const Surface* mask,
                    const Rect* source = nullptr);

    void BlitRotated(int32_t centerX, int32_t centerY, float angle, const Surface* picture);
    void BlitRotatedAdditive(int32_t centerX, int32_t centerY, float angle, const Surface* picture);
    void BlitRotatedSmooth(int32_t centerX, int32_t centerY, float angle, const Surface* picture);
    void BlitRotatedScaled(float centerX, float centerY, float angle, float scaleX, float scaleY,
                           const Surface* picture);

    void StretchBlit(const Rect& destination, const Surface* picture, const Rect* source = nullptr);

    // Adds an already halved colour to every pixel of the target (no clip).
    void TintAdditive(int32_t red, int32_t green, int32_t blue);

    // Kit side: back to the back buffer, whole clip (what Game::GetDisplay does each frame).
    void ResetToBackBuffer();

  private:
    enum class BlendMode { kOpaque, kAlpha, kShader };

    // Runs fn once with the blend object of the current state, so inner loops are specialised
    // per state instead of testing it per pixel.
    template <class Fn>
    void WithBlend(Fn&& fn) const;

    Surface* m_backBuffer;
    Surface* m_target;
    Rect m_clip;
    BlendMode m_blendMode = BlendMode::kOpaque;
    int32_t m_alpha = 255;
    const PixelShader* m_shader = nullptr;
};

// Kit side, for tests: whether keyed blits may copy in the 32-byte registers of a processor that
// has them (the default), so both builds of the copy can be checked on one machine.
void SetWideCopiesAllowed(bool allowed);
