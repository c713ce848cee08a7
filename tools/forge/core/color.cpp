/*
 * Turns colour descriptions into the straight 0..1 Rgb: ParseColor gathers six hex digits into one
 * 24-bit number for Hex to split, and Hsv blends two channels within one of six hue sectors.
 */
#include "core/color.h"

namespace forge {

std::optional<Rgb> ParseColor(std::string_view text) {
    if (!text.empty() && text[0] == '#') text.remove_prefix(1);
    if (text.size() != 6) return std::nullopt;
    uint32_t v = 0;
    for (char c : text) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return std::nullopt;
        v = v * 16 + static_cast<uint32_t>(d);
    }
    return Hex(v);
}

Rgb Hsv(double h, double s, double v) {
    // Scaled to six sectors: h = 0.5 gives 3.0, so i = 3, f = 0, and full s and v return {0, 1,
    // 1}.
    h = Fract(h) * 6.0;
    int i = static_cast<int>(h);
    double f = h - i;
    double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0:
            return {v, t, p};
        case 1:
            return {q, v, p};
        case 2:
            return {p, v, t};
        case 3:
            return {p, q, v};
        case 4:
            return {t, p, v};
        default:
            return {v, p, q};
    }
}

}  // namespace forge
