/*
 * Turns picture strips into proportional fonts and draws text from them. LoadFont must run first:
 * it scans the strip's marker rows into the start and width tables that the drawing functions
 * index by character code. DrawText is the core, and DrawTextWrapped calls it twice per word, once
 * to measure and once to draw. Tinting goes through shared shader globals, so a tint lasts from
 * InstallTint until the same DrawText call restores opaque drawing.
 */
#include "shell/font.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "shell/image_pack.h"
#include "shell/mode_machine.h"
#include "shell/shaders.h"

// Built at start-up in this order; the strips are loaded once and never released.
Font g_fontBase2;
Font g_fontTest;
Font g_fontName;
Font g_fontBig;
Font g_fontNormBlue;
Font g_fontNormGreen;
Font g_fontSmallBlue;
Font g_fontSmallGold;
Font g_fontSmallYellow;
Font g_fontSpare;
Font g_fontPhrases1;
Font g_fontPhrases2;
Font g_fontText7;
Font g_fontText8;

namespace {

// The word slots of the wrapping drawer: at most 200 words of at most 49 units each.
constexpr int32_t kWordSlots = 200;
constexpr int32_t kWordUnits = 50;

Rasterizer* Target(Rasterizer* display) {
    return display ? display : g_display;
}

// Keeps each RGB565 channel at its own bit position instead of shifting it down. The display must
// not be null here; DrawText checks that before calling.
void InstallTint(Rasterizer* display, int32_t colour) {
    g_tintRed = static_cast<uint16_t>(colour & 0xF800);
    g_tintGreen = static_cast<uint16_t>(colour & 0x07E0);
    g_tintBlue = static_cast<uint16_t>(colour & 0x001F);
    display->SetShader(&g_colorFillShader);
}

}  // namespace

// Codes past the tables are treated as codes without a glyph.
int32_t GlyphWidth(const Font& font, char16_t c) {
    return c < kFontCodes ? font.m_glyphWidth[c] : 0;
}

// Glyphs lie side by side, separated by columns whose top two pixels are both the key. From
// firstChar 33, a key column, three glyph columns, a key column and two more glyph columns give
// code 33 start 1 width 3, and code 34 start 5 width 2.
void LoadFont(Font& font, Rasterizer* display, const char16_t* fileName, int32_t keyColour, int32_t firstChar,
              int32_t /*reserved*/, int32_t spacing, int32_t spaceWidth) {
    LoadPackedImage(display, &font.m_strip, fileName, keyColour);
    std::memset(font.m_glyphStart, 0, sizeof(font.m_glyphStart));
    std::memset(font.m_glyphWidth, 0, sizeof(font.m_glyphWidth));
    font.m_stripWidth = font.m_strip ? font.m_strip->m_width : 0;
    font.m_stripHeight = font.m_strip ? font.m_strip->m_height : 0;
    font.m_letterSpacing = spacing;
    font.m_spaceWidth = spaceWidth;
    font.m_glyphWidth[32] = spaceWidth;
    // Both marker rows must exist to be read; a strip without them keeps no glyphs.
    if (!font.m_strip || !display || font.m_stripHeight < 2 || firstChar < 0 || firstChar >= kFontCodes)
        return;

    const uint16_t key = static_cast<uint16_t>(keyColour & 0xFFFF);
    display->SetRenderTarget(font.m_strip);
    int32_t cursor = firstChar;
    int32_t run = 0;
    for (int32_t i = 0; i < font.m_stripWidth; ++i) {
        if (display->GetPixel(i, 0) == key && display->GetPixel(i, 1) == key) {
            // Neighbouring separator columns do not use up a code: the cursor moves only after a
            // glyph had columns, and the start just shifts right.
            if (run != 0) ++cursor;
            // A strip with more glyphs than codes up to 254 keeps the ones that fit.
            if (cursor >= kFontCodes) break;
            font.m_glyphStart[cursor] = i + 1;
            run = 0;
        } else {
            ++run;
            font.m_glyphWidth[cursor] = run;
        }
    }
    // The break above leaves just the loop, so the strip stops being the render target in that
    // case too.
    display->SetRenderTarget(nullptr);
}

// Returns the advance in pixels, including the letter spacing after the last glyph. When
// measuring, the width comes back only if centred is set; otherwise the result is 0.
int32_t DrawText(const Font& font, int32_t x, int32_t y, const char16_t* text, int32_t colour, bool centred,
                 bool measureOnly, Rasterizer* display) {
    display = Target(display);
    if (!text) return 0;
    const bool tinted = colour != kNoTint && !measureOnly && display;
    if (tinted) InstallTint(display, colour);

    int32_t width = 0;
    if (centred) {
        for (const char16_t* p = text; *p; ++p) {
            width += *p == u' ' ? font.m_spaceWidth : GlyphWidth(font, *p) + font.m_letterSpacing;
        }
    }
    if (measureOnly) return centred ? width : 0;

    // For centred text x is the middle: x 120 and width 51 start at 95. Otherwise width is still 0
    // and x is the left edge.
    const int32_t start = x - width / 2;
    int32_t pen = start;
    const int32_t glyphBottom = font.m_stripHeight;
    for (const char16_t* p = text; *p; ++p) {
        if (*p == u' ') {
            pen += font.m_spaceWidth;
            continue;
        }
        const int32_t w = GlyphWidth(font, *p);
        // Strip rows 0 to 2 are never drawn, so glyphs begin at row 3. A code without a glyph
        // draws nothing but still advances by the letter spacing.
        if (w > 0 && glyphBottom > 3 && display) {
            const Rect source{font.m_glyphStart[*p], 3, font.m_glyphStart[*p] + w, glyphBottom};
            display->Blit(pen, y, font.m_strip, &source);
        }
        pen += w + font.m_letterSpacing;
    }
    if (tinted) display->SetOpaque();
    return pen - start;
}

int32_t DrawTextWrapped(const Font& font, int32_t x, int32_t y, int32_t firstIndent, int32_t maxWidth,
                        const char16_t* text, int32_t colour, Rasterizer* display, int32_t lineGap,
                        bool throughEmpty) {
    // One table serves all calls, so calls must not overlap. Clearing it ends each word with a
    // zero and marks the unused slots as empty.
    static char16_t words[kWordSlots][kWordUnits];
    std::memset(words, 0, sizeof(words));
    const int32_t lineHeight = lineGap + font.m_stripHeight - 3;

    // Cut at every space; the last character always closes the last word and belongs to it.
    // Longer words and texts are cut at the slots' room.
    if (text) {
        size_t length = 0;
        while (text[length]) ++length;
        int32_t word = 0;
        int32_t unit = 0;
        for (size_t i = 0; i < length && word < kWordSlots; ++i) {
            const bool last = i + 1 == length;
            if (text[i] == u' ' && !last) {
                ++word;
                unit = 0;
                continue;
            }
            if (unit < kWordUnits - 1) words[word][unit++] = text[i];
            if (last) ++word;
        }
    }

    const int32_t startY = y;
    int32_t pen = 0;
    int32_t indent = firstIndent;
    for (int32_t k = 0; k < kWordSlots; ++k) {
        // Two spaces in a row leave an empty slot, which ends the text here unless throughEmpty is
        // set. With it all 200 slots are walked, and each empty one still advances the pen by a
        // space.
        if (!throughEmpty && words[k][0] == 0) break;
        const int32_t width = DrawText(font, 0, 0, words[k], colour, true, true, display);
        // With maxWidth 100, indent 10 and a space of 5, a 40 wide word leaves pen at 45; a 45
        // wide word then reaches 100 and wraps. The indent applies to the first line only. Words
        // are never split, so one that is too wide moves down and overruns.
        if (pen + width + indent >= maxWidth) {
            pen = 0;
            indent = 0;
            y += lineHeight;
        }
        pen +=
            DrawText(font, x + pen + indent, y, words[k], colour, false, false, display) + font.m_spaceWidth;
    }
    // Height used, counting the last line, so even empty text returns one line height.
    return (y - startY) + lineHeight;
}

int32_t DrawGlyphScaled(const Font& font, float centreX, float centreY, float scale, char16_t character,
                        Rasterizer* display) {
    display = Target(display);
    if (character == u' ' || !display) return 0;
    const int32_t w = GlyphWidth(font, character);
    const int32_t h = font.m_stripHeight - 3;
    const float halfWidth = static_cast<float>(w) / 2.0f * scale;
    const float halfHeight = static_cast<float>(h) / 2.0f * scale;
    // A 10 x 20 glyph at scale 1.5 around (100, 50) covers 92 to 107 across and 35 to 65 down, as
    // the casts drop fractions.
    const Rect destination{
        static_cast<int32_t>(centreX - halfWidth), static_cast<int32_t>(centreY - halfHeight),
        static_cast<int32_t>(halfWidth + centreX), static_cast<int32_t>(halfHeight + centreY)};
    if (w <= 0 || h <= 0 || destination.right <= destination.left || destination.bottom <= destination.top)
        return 0;
    const int32_t start = font.m_glyphStart[character];
    const Rect source{start, 3, start + w, font.m_stripHeight};
    display->StretchBlit(destination, font.m_strip, &source);
    return 0;
}

void FormatText(char16_t* out, int32_t units, const char* format, ...) {
    if (!out || units <= 0) return;
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    int32_t i = 0;
    // Widens byte by byte without decoding UTF-8; the unsigned cast keeps bytes from 0x80 up at
    // 0x80 to 0xFF. The count includes the closing zero, so 4 units hold "123" of "12345".
    for (; text[i] && i < units - 1; ++i) out[i] = static_cast<char16_t>(static_cast<unsigned char>(text[i]));
    out[i] = 0;
}
