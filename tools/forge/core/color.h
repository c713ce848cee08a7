// Colours of the forge: straight RGB in 0..1 for painting, RGB565 for the game.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/dmath.h"

namespace forge {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

inline Rgb operator+(Rgb a, Rgb b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}
inline Rgb operator-(Rgb a, Rgb b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b};
}
inline Rgb operator*(Rgb a, double s) {
    return {a.r * s, a.g * s, a.b * s};
}
inline Rgb operator*(Rgb a, Rgb b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b};
}
inline Rgb Mix(Rgb a, Rgb b, double t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t)};
}
inline Rgb Clamp01(Rgb c) {
    return {Clamp01(c.r), Clamp01(c.g), Clamp01(c.b)};
}
inline double Luma(Rgb c) {
    return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
}

inline Rgb Hex(uint32_t rgb) {
    return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0};
}

// "#rrggbb" or "rrggbb".
std::optional<Rgb> ParseColor(std::string_view text);

inline int To8(double v) {
    double s = Clamp01(v) * 255.0 + 0.5;
    return static_cast<int>(s);
}

// RGB565 by truncation of the 8-bit channels, as the game decodes pictures.
inline uint16_t To565(int r8, int g8, int b8) {
    return static_cast<uint16_t>(((r8 >> 3) << 11) | ((g8 >> 2) << 5) | (b8 >> 3));
}
inline uint16_t To565(Rgb c) {
    return To565(To8(c.r), To8(c.g), To8(c.b));
}

// The 8-bit colour whose truncation gives the 565 value back exactly.
inline void From565(uint16_t c, int* r8, int* g8, int* b8) {
    int r5 = (c >> 11) & 31, g6 = (c >> 5) & 63, b5 = c & 31;
    *r8 = (r5 << 3) | (r5 >> 2);
    *g8 = (g6 << 2) | (g6 >> 4);
    *b8 = (b5 << 3) | (b5 >> 2);
}
inline Rgb Rgb565(uint16_t c) {
    int r, g, b;
    From565(c, &r, &g, &b);
    return {r / 255.0, g / 255.0, b / 255.0};
}

// Hue 0..1, saturation and value 0..1.
Rgb Hsv(double h, double s, double v);

}  // namespace forge
