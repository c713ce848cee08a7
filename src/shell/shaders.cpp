/*
 * Turns one source pixel and one destination pixel into the pixel to store, by a different rule
 * for each shader, and centres pictures for blitting. Kernel hands out a small Mix value whose
 * call operator holds the rule. ColorFillShader and DimShader copy their globals into that Mix, so
 * the tint or factor must be set before drawing starts. The rules that do arithmetic on channels
 * unpack 5-6-5 pixels to five bits each; the others work on the raw 16 bits.
 */
#include "shell/shaders.h"

#include <algorithm>
#include <cmath>

#include "platform/pixel_ops.h"

// Built in this order at start-up; none holds state of its own.
ColorFillShader g_colorFillShader;
GlowShader g_glowShader;
DimShader g_dimShader;
OrShader g_orShader;
AndShader g_andShader;
AdditiveShader g_additiveShader;
MaskShader g_maskShader;
GrayscaleShader g_grayscaleShader;
RedTintShader g_redTintShader;

uint16_t g_tintRed = 0;
uint16_t g_tintGreen = 0;
uint16_t g_tintBlue = 0;
float g_dimFactor = 0.0f;

namespace {

int32_t Red5(uint16_t c) {
    return c >> 11;
}
// Drops the lowest of the six green bits, so all three channels share the range 0 to 31.
int32_t Green5(uint16_t c) {
    return (c >> 6) & 31;
}
int32_t Blue5(uint16_t c) {
    return c & 31;
}

// Five-bit channels back into a pixel, green in its top five bits. A channel past its field is
// held at full rather than spilling into its neighbour.
uint16_t Pack5(int32_t r, int32_t g, int32_t b) {
    r = std::clamp(r, 0, 31);
    g = std::clamp(g, 0, 31);
    b = std::clamp(b, 0, 31);
    // Green's low bit comes back as 0: white unpacks to 31, 31, 31 and packs as 0xFFDF.
    return static_cast<uint16_t>((r << 11) | (g << 6) | b);
}

}  // namespace

ColorFillShader::Mix ColorFillShader::Kernel() const {
    return Mix{static_cast<uint16_t>(g_tintRed | g_tintGreen | g_tintBlue)};
}

uint16_t ColorFillShader::Mix::operator()(uint16_t source, uint16_t /*destination*/) const {
    return source == 0 ? 0 : tint;
}

uint16_t GlowShader::Mix::operator()(uint16_t source, uint16_t destination) const {
    if (destination == 0) return source;
    const float brightness = (Red5(source) + Green5(source) + Blue5(source)) / 3.0f / 32.0f;
    // The channel sum is in effect divided by 96, so a sum of 14 (0.146) still glows and 15
    // (0.156) replaces the destination.
    if (brightness > 0.15f) return source;
    const float keep = 1.0f - brightness;
    return Pack5(static_cast<int32_t>(Red5(destination) * keep + Red5(source)),
                 static_cast<int32_t>(Green5(destination) * keep + Green5(source)),
                 static_cast<int32_t>(Blue5(destination) * keep + Blue5(source)));
}

DimShader::Mix DimShader::Kernel() const {
    return Mix{g_dimFactor};
}

uint16_t DimShader::Mix::operator()(uint16_t source, uint16_t destination) const {
    if (destination == 0) return source;
    // Nothing sets the factor; while it is 0 (or not a usable divisor) the source is left as it is.
    if (!(factor > 0.0f) || !std::isfinite(factor)) return source;
    // The cap at 32 comes before the cast because a tiny factor could give a float too large for
    // int32_t; Pack5 then lowers 32 to 31.
    return Pack5(static_cast<int32_t>(std::min(Red5(source) / factor, 32.0f)),
                 static_cast<int32_t>(std::min(Green5(source) / (2.0f * factor), 32.0f)),
                 static_cast<int32_t>(std::min(Blue5(source) / factor, 32.0f)));
}

uint16_t OrShader::Mix::operator()(uint16_t source, uint16_t destination) const {
    return static_cast<uint16_t>(source | destination);
}

uint16_t AndShader::Mix::operator()(uint16_t source, uint16_t destination) const {
    return static_cast<uint16_t>(source & destination);
}

uint16_t AdditiveShader::Mix::operator()(uint16_t source, uint16_t destination) const {
    return AddHalvedSaturating(source, destination);
}

uint16_t MaskShader::Mix::operator()(uint16_t source, uint16_t destination) const {
    return destination == 0 || destination == 0x7800 ? source : 1;
}

uint16_t GrayscaleShader::Mix::operator()(uint16_t source, uint16_t /*destination*/) const {
    const int32_t v = (Red5(source) + Green5(source) + Blue5(source)) >> 2;
    // 0x0841 has the lowest bit of each five-bit field set, so the product copies v into all
    // three. White gives 93 >> 2 = 23, so no field overflows.
    return static_cast<uint16_t>(v * 0x0841);
}

uint16_t RedTintShader::Mix::operator()(uint16_t source, uint16_t /*destination*/) const {
    // Sets the four low red bits: red 0 becomes 15, but red 16 becomes 31.
    return static_cast<uint16_t>(source | 0x7800);
}

void DrawCentered(int32_t x, int32_t y, Rasterizer* display, const Surface* picture) {
    if (!display || !picture) return;
    // Width 5 at x = 10 covers 8 to 12; width 4 covers 8 to 11, one pixel more on the left.
    display->Blit(x - picture->m_width / 2, y - picture->m_height / 2, picture);
}

void DrawCenteredAdditive(int32_t x, int32_t y, Rasterizer* display, const Surface* picture) {
    if (!display || !picture) return;
    display->BlitAdditive(x - picture->m_width / 2, y - picture->m_height / 2, picture);
}
