// The game's own rules for its two bitmap fonts, so the forge can check the pictures it makes:
// the marker scan that finds the glyphs of a glyph strip, and the drawing of a line in either
// kind of font with a keyed blit.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace forge {

struct Picture565;
struct Painted;
struct GlyphTable;

struct StripFont {
    std::array<int, 255> start{};
    std::array<int, 255> width{};
    int stripWidth = 0, stripHeight = 0;
    int spacing = 0, spaceWidth = 0;
    int glyphCount = 0;  // glyph runs found
};

// The load-time scan: a column whose rows 0 and 1 both hold the key is a separator; every run of
// other columns is one glyph, numbered from firstChar.
StripFont ScanStrip(const Picture565& pic, uint16_t key, int firstChar, int spacing, int spaceWidth);

// A small RGB image to draw test lines into.
struct FontPreview {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    void Resize(int w, int h, uint32_t background);
};

// One line by the strip rules (keyed blit from row 3 down); returns the pen advance.
int DrawStripLine(FontPreview& out, const Picture565& pic, const StripFont& font, const std::string& text,
                  int x, int y);
// One line by the glyph-table rules (glyph advance x1 - x0 + 1, space 6).
int DrawTableLine(FontPreview& out, const Picture565& pic, const GlyphTable& table, const std::string& text,
                  int x, int y);

// Test lines for a font picture of the sheet; false when the picture is no font.
bool MakeFontPreview(const Painted& painted, FontPreview* out);

}  // namespace forge
