// The table-driven bitmap font of HUD numbers, counters and floating texts. Glyph rectangles
// are fixed tables built in code: four glyph rows in the picture (lowercase, uppercase, digits,
// symbols) and per character the left and right column of its glyph. Several fonts share a
// picture and use different rows of it.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/rasterizer.h"
#include "platform/surface.h"

// A glyph spans the columns [x0, x1).
struct GlyphSpan {
    int32_t x0;
    int32_t x1;
};

constexpr int32_t kGlyphLetters = 26;
constexpr int32_t kGlyphDigits = 12;  // entries 10 and 11 are never looked up
constexpr int32_t kGlyphSymbols = 21;

struct GlyphTableFont {
    int32_t m_lowerY = 0;
    int32_t m_lowerH = 0;
    int32_t m_upperY = 0;
    int32_t m_upperH = 0;
    int32_t m_digitY = 0;
    int32_t m_digitH = 0;
    int32_t m_symbolY = 0;
    int32_t m_symbolH = 0;
    int32_t m_colourKey = 0;
    Surface* m_picture = nullptr;
    GlyphSpan m_lowerSpans[kGlyphLetters] = {};
    GlyphSpan m_upperSpans[kGlyphLetters] = {};
    GlyphSpan m_digitSpans[kGlyphDigits] = {};
    GlyphSpan m_symbolSpans[kGlyphSymbols] = {};
};

extern GlyphTableFont g_fontText1;
extern GlyphTableFont g_fontText2;
extern GlyphTableFont g_fontDigital1;
extern GlyphTableFont g_fontDigital2;
extern GlyphTableFont g_fontDigital3;
extern GlyphTableFont g_fontDigital4;
extern GlyphTableFont g_fontDigital5;
extern GlyphTableFont g_fontDigital6;
extern GlyphTableFont g_fontDigital7;
extern GlyphTableFont g_fontDigital8;
extern GlyphTableFont g_fontDigital9;
extern GlyphTableFont g_fontTableSpare1;
extern GlyphTableFont g_fontTableSpare2;
extern GlyphTableFont g_fontTableSpare3;

// Stores the rows, loads the picture with its colour key and copies 26, 26, 12 and 21 spans.
void InitGlyphTableFont(Rasterizer* display, GlyphTableFont& font, int32_t lowerY, int32_t lowerH,
                        int32_t upperY, int32_t upperH, int32_t digitY, int32_t digitH, int32_t symbolY,
                        int32_t symbolH, const char16_t* pictureName, int32_t colourKey,
                        const GlyphSpan* lowerSpans, const GlyphSpan* upperSpans, const GlyphSpan* digitSpans,
                        const GlyphSpan* symbolSpans);

// The start-up builders: g_fontText1, g_fontText2 and the nine digital fonts (on g_display).
void LoadTextFont1();
void LoadTextFont2();
void LoadDigitalFonts();

// The symbol index a character takes (0 for every character without one of its own).
int32_t GlyphSymbolIndex(char16_t character);

// One line at (x, y), optionally centred on x. colour is an RGB565 tint or kNoTint; in a tinted
// text "&" followed by three characters (their codes as red, green, blue) switches the tint and
// the next "&" switches back. A null display draws on g_display. The three units of an escape are
// taken whatever they are, so a text of known length may hold zero units there.
void DrawGlyphTableText(int32_t x, int32_t y, const GlyphTableFont& font, const char16_t* text,
                        int32_t colour, bool centred = false, Rasterizer* display = nullptr);
void DrawGlyphTableText(int32_t x, int32_t y, const GlyphTableFont& font, std::u16string_view text,
                        int32_t colour, bool centred = false, Rasterizer* display = nullptr);
