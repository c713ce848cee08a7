// Glyphs from the DejaVu fonts through FreeType, for the game's bitmap fonts, the labels on
// panels and buttons, and the contact sheet. FreeType is not thread-safe, so every call goes
// through one lock; rendered glyphs are cached.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/canvas.h"

namespace forge {

enum class Hinting { kNone, kLight, kNormal, kMono };

struct GlyphStyle {
    std::string file = "DejaVuSans.ttf";  // inside the font folder
    int pixelSize = 12;                   // em height in pixels
    Hinting hinting = Hinting::kNormal;
    double xScale = 1.0;  // horizontal squeeze or stretch before rendering
    double slant = 0.0;   // shear for italics (x += slant * y)
};

struct GlyphBitmap {
    int width = 0, rows = 0;
    int left = 0, top = 0;          // bitmap offset from the pen: x right, y up from the baseline
    int advance = 0;                // pen advance in whole pixels
    std::vector<uint8_t> coverage;  // width * rows, 0..255
    bool empty() const { return width == 0 || rows == 0; }
};

struct FaceMetrics {
    int ascender = 0;   // pixels above the baseline
    int descender = 0;  // pixels below (positive)
    int capHeight = 0;  // height of 'H'
    int xHeight = 0;    // height of 'x'
};

// The font folder (where fonts-dejavu-core and fonts-dejavu-extra put their faces by default).
void SetFontFolder(const std::string& folder);
const std::string& FontFolder();

// The Debian package that holds a face of the family ("" for a face it does not know), and the
// advice the "cannot open font" message gives for it.
std::string FontPackageFor(const std::string& file);
std::string FontPackageHint(const std::string& file);

GlyphBitmap RenderGlyph(const GlyphStyle& style, char32_t ch);
FaceMetrics Metrics(const GlyphStyle& style);

// A line of text: width in pixels (sum of advances plus tracking between glyphs).
int MeasureText(const GlyphStyle& style, const std::string& text, int tracking = 0);
// Draws a line with its baseline at y; each pixel's colour from the shader, coverage from the
// glyph. Returns the pen position after the text.
double DrawText(Canvas& canvas, const GlyphStyle& style, const std::string& text, double x, double y,
                const Shader& shader, int tracking = 0, Blend blend = Blend::kOver);
double DrawText(Canvas& canvas, const GlyphStyle& style, const std::string& text, double x, double y,
                Paint paint, int tracking = 0);
// Centred on cx.
void DrawTextCentered(Canvas& canvas, const GlyphStyle& style, const std::string& text, double cx, double y,
                      const Shader& shader, int tracking = 0);

// A label with a dark outline and a vertical gradient, the look of the interface's texts.
struct LabelLook {
    Rgb top = Hex(0xd8f6ff);
    Rgb bottom = Hex(0x58c8e8);
    Rgb outline = Hex(0x04080c);
    double outlineWidth = 1.0;  // 0 for none
    double glow = 0.0;          // strength of a soft glow in the top colour
};
void DrawLabel(Canvas& canvas, const GlyphStyle& style, const std::string& text, double cx, double baseline,
               const LabelLook& look, int tracking = 0);

}  // namespace forge
