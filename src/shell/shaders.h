// The game's pixel shaders and the centring blits.
#pragma once

#include <cstdint>

#include "platform/rasterizer.h"
#include "platform/surface.h"

// Glyph tint: black stays black (the outlines), every other pixel becomes the tint colour.
class ColorFillShader : public SpanShader<ColorFillShader> {
  public:
    // The tint read once per row.
    struct Mix {
        uint16_t tint;
        uint16_t operator()(uint16_t source, uint16_t destination) const;
    };
    Mix Kernel() const;
};

// Dark source pixels glow over a lit destination; bright ones are drawn as they are.
class GlowShader : public SpanShader<GlowShader> {
  public:
    struct Mix {
        uint16_t operator()(uint16_t source, uint16_t destination) const;
    };
    Mix Kernel() const { return Mix{}; }
};

// The source divided down by g_dimFactor (green by twice it) where the destination is lit.
class DimShader : public SpanShader<DimShader> {
  public:
    // The divisor read once per row.
    struct Mix {
        float factor;
        uint16_t operator()(uint16_t source, uint16_t destination) const;
    };
    Mix Kernel() const;
};

class OrShader : public SpanShader<OrShader> {
  public:
    struct Mix {
        uint16_t operator()(uint16_t source, uint16_t destination) const;
    };
    Mix Kernel() const { return Mix{}; }
};

class AndShader : public SpanShader<AndShader> {
  public:
    struct Mix {
        uint16_t operator()(uint16_t source, uint16_t destination) const;
    };
    Mix Kernel() const { return Mix{}; }
};

// The halved saturating add, for sprites that need it under a rotation.
class AdditiveShader : public SpanShader<AdditiveShader> {
  public:
    struct Mix {
        uint16_t operator()(uint16_t source, uint16_t destination) const;
    };
    Mix Kernel() const { return Mix{}; }
};

// Draws only over black or the HUD's dark red; anything else is marked with 1.
class MaskShader : public SpanShader<MaskShader> {
  public:
    struct Mix {
        uint16_t operator()(uint16_t source, uint16_t destination) const;
    };
    Mix Kernel() const { return Mix{}; }
};

class GrayscaleShader : public SpanShader<GrayscaleShader> {
  public:
    struct Mix {
        uint16_t operator()(uint16_t source, uint16_t destination) const;
    };
    Mix Kernel() const { return Mix{}; }
};

// The source with its red raised to the HUD's dark red level.
class RedTintShader : public SpanShader<RedTintShader> {
  public:
    struct Mix {
        uint16_t operator()(uint16_t source, uint16_t destination) const;
    };
    Mix Kernel() const { return Mix{}; }
};

extern ColorFillShader g_colorFillShader;
extern GlowShader g_glowShader;
extern DimShader g_dimShader;
extern OrShader g_orShader;
extern AndShader g_andShader;
extern AdditiveShader g_additiveShader;
extern MaskShader g_maskShader;
extern GrayscaleShader g_grayscaleShader;
extern RedTintShader g_redTintShader;

// The tint of ColorFillShader, as the colour's own channel fields (colour & 0xF800, & 0x07E0,
// & 0x001F); the text drawers write them before installing the shader.
extern uint16_t g_tintRed;
extern uint16_t g_tintGreen;
extern uint16_t g_tintBlue;
// The divisor of DimShader.
extern float g_dimFactor;

// Blits the whole picture centred on (x, y), integer halves. Nothing when either is missing.
void DrawCentered(int32_t x, int32_t y, Rasterizer* display, const Surface* picture);
// The same with the additive blit.
void DrawCenteredAdditive(int32_t x, int32_t y, Rasterizer* display, const Surface* picture);
