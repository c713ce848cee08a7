// The glyph-strip bitmap font of menus, dialogs and captions. Each font is one picture, a strip
// of glyphs side by side; the glyph boundaries are found when the font is loaded, from marker
// pixels in the strip's two top rows.
#pragma once

#include <cstdint>

#include "platform/rasterizer.h"
#include "platform/surface.h"

// The text colour that keeps the glyphs' own colours; any other colour tints them.
constexpr int32_t kNoTint = 34;

constexpr int32_t kFontCodes = 255;  // character codes 0-254 have a glyph slot

class Font {
  public:
    virtual ~Font() = default;

    Surface* m_strip = nullptr;
    int32_t m_glyphStart[kFontCodes] = {};
    int32_t m_glyphWidth[kFontCodes] = {};
    int32_t m_stripWidth = 0;
    int32_t m_stripHeight = 0;
    int32_t m_letterSpacing = 0;
    int32_t m_spaceWidth = 0;
};

extern Font g_fontBase2;
extern Font g_fontTest;
extern Font g_fontName;
extern Font g_fontBig;
extern Font g_fontNormBlue;
extern Font g_fontNormGreen;
extern Font g_fontSmallBlue;
extern Font g_fontSmallGold;
extern Font g_fontSmallYellow;
extern Font g_fontSpare;
extern Font g_fontPhrases1;
extern Font g_fontPhrases2;
extern Font g_fontText7;
extern Font g_fontText8;

// Loads the strip with keyColour as its colour key and measures its glyphs; glyph n of the strip
// gets code firstChar + n. A strip that does not load leaves the font without glyphs.
void LoadFont(Font& font, Rasterizer* display, const char16_t* fileName, int32_t keyColour, int32_t firstChar,
              int32_t reserved, int32_t spacing, int32_t spaceWidth);

// The width of the character's glyph; 0 for a code without one (a space counts its space width).
int32_t GlyphWidth(const Font& font, char16_t c);

// One line with its row 3 at y, optionally centred on x and tinted (kNoTint keeps the colours).
// Returns the pen advance; with measureOnly (and centred) draws nothing and returns the width.
// A null display draws on g_display.
int32_t DrawText(const Font& font, int32_t x, int32_t y, const char16_t* text, int32_t colour = kNoTint,
                 bool centred = false, bool measureOnly = false, Rasterizer* display = nullptr);

// Word-wrapped into a column of maxWidth from (x, y), the first line indented by firstIndent.
// Returns the height used, the last line included.
int32_t DrawTextWrapped(const Font& font, int32_t x, int32_t y, int32_t firstIndent, int32_t maxWidth,
                        const char16_t* text, int32_t colour = kNoTint, Rasterizer* display = nullptr,
                        int32_t lineGap = 0, bool throughEmpty = false);

// One glyph stretched by scale about the point; a space draws nothing. Always 0.
int32_t DrawGlyphScaled(const Font& font, float centreX, float centreY, float scale, char16_t character,
                        Rasterizer* display = nullptr);

// printf into a UTF-16 buffer of units (ASCII output, cut to fit, always terminated), for the
// numbers and labels the screens draw.
void FormatText(char16_t* out, int32_t units, const char* format, ...) __attribute__((format(printf, 3, 4)));
