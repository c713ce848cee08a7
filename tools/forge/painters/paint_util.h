// Helpers shared by the painters: reading style parameters, and keeping colours off the key.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/canvas.h"
#include "fonts/freetype_text.h"
#include "painters/painter.h"

namespace forge {

// A glyph style from the parameters "face", "size", "hint" (none, light, normal, mono),
// "xscale" and "slant", each with a default.
GlyphStyle StyleFrom(const Params& p, const std::string& face, int size, Hinting hint = Hinting::kNormal);

// Moves every opaque pixel whose RGB565 truncation equals the key one step away from it, so a
// picture that must come near its key (dark outlines on a black key) never hits it.
void NudgeFromKey(Canvas& canvas, uint16_t key);

// Pixels with coverage at least `threshold` become fully opaque, the rest empty: for pictures
// whose every pixel must be decided (fonts, thin lines).
void HardenAlpha(Canvas& canvas, double threshold = 0.5);

// A dilated copy of the coverage (radius in pixels, square neighbourhood).
Canvas Dilate(const Canvas& canvas, int radius);

// Splits a text into lines no wider than `width` at the spaces ("\\n" forces a break).
std::vector<std::string> WrapText(const GlyphStyle& style, const std::string& text, int width);
// Draws a wrapped text from its first baseline at y, `lineHeight` apart; returns the lines drawn.
int DrawWrapped(Canvas& canvas, const GlyphStyle& style, const std::string& text, double x, double y,
                int width, double lineHeight, Paint paint, bool centred = false);

// Paints a picture with another painter of the registry, so that composite pictures reuse the
// look of a family (a weapon icon in a shop row, the ship in a story scene). `params` are
// space-separated key=value pairs without quotes.
Canvas PaintWith(const PaintContext& from, const std::string& painter, int width, int height,
                 const std::string& params, const std::string& name);

}  // namespace forge
