// Helpers shared by the painters: reading style parameters, and keeping colours off the key.
#pragma once

#include <cstdint>
#include <string>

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

}  // namespace forge
