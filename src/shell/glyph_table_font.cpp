/*
 * Draws single lines of text from pictures whose glyph columns are listed in code. Each loader
 * starts from one base set of column spans, changes the entries its picture lays out differently,
 * and passes the result with four row positions to InitGlyphTableFont, which loads the picture and
 * fills the font. Drawing walks the text, turns characters into source rectangles through those
 * tables and blits them at a moving pen. Tinting goes through global tint masks and the display's
 * shader, set before the glyphs and taken off after them. The pack index must be loaded before the
 * loaders run, because the pictures are looked up in it.
 */
#include "shell/glyph_table_font.h"

#include <algorithm>
#include <cstring>

#include "shell/font.h"
#include "shell/image_pack.h"
#include "shell/mode_machine.h"
#include "shell/shaders.h"

// Until its loader has run, a font has no picture and only {0, 0} spans. Text drawn with it then
// blits nothing, because empty spans are skipped.
GlyphTableFont g_fontText1;
GlyphTableFont g_fontText2;
GlyphTableFont g_fontDigital1;
GlyphTableFont g_fontDigital2;
GlyphTableFont g_fontDigital3;
GlyphTableFont g_fontDigital4;
GlyphTableFont g_fontDigital5;
GlyphTableFont g_fontDigital6;
GlyphTableFont g_fontDigital7;
GlyphTableFont g_fontDigital8;
GlyphTableFont g_fontDigital9;
GlyphTableFont g_fontTableSpare1;
GlyphTableFont g_fontTableSpare2;
GlyphTableFont g_fontTableSpare3;

namespace {

// In pixels and the same for every font here, whatever its glyph size.
constexpr int32_t kSpaceAdvance = 6;

// The spans of text1.gif; the other fonts are built as changes to them.
constexpr GlyphSpan kText1Lower[kGlyphLetters] = {
    {1, 5},   {6, 10},  {12, 16},  {17, 21},   {22, 26},   {27, 30},   {31, 35},   {36, 40},  {42, 43},
    {43, 46}, {48, 52}, {53, 54},  {56, 63},   {64, 68},   {70, 74},   {75, 79},   {81, 85},  {87, 90},
    {90, 94}, {94, 98}, {99, 103}, {103, 108}, {110, 115}, {117, 121}, {122, 126}, {128, 131}};
// Ends are exclusive, so neighbours may share a number: 'A' is {1, 7} and takes columns 1 to 6,
// and 'B' starts at column 7.
constexpr GlyphSpan kText1Upper[kGlyphLetters] = {
    {1, 7},     {7, 12},    {13, 19},   {20, 26},   {27, 32},   {32, 37},   {37, 43},   {44, 50},  {51, 54},
    {54, 58},   {59, 64},   {65, 70},   {70, 77},   {78, 84},   {85, 92},   {92, 97},   {97, 104}, {104, 109},
    {110, 115}, {116, 122}, {122, 128}, {129, 135}, {135, 142}, {144, 149}, {150, 155}, {155, 160}};
// Indexed by c - '0'. The two {1, 1} entries are empty spans that fill the table up to
// kGlyphDigits.
constexpr GlyphSpan kText1Digits[kGlyphDigits] = {{1, 6},   {8, 11},  {12, 17}, {18, 23}, {24, 29}, {30, 35},
                                                  {35, 40}, {41, 46}, {47, 52}, {52, 57}, {1, 1},   {1, 1}};
// In the order of GlyphSymbolIndex: '!' has index 3 and so the one-column span {21, 22}. Entry 0
// also serves every character without an index of its own, and no character leads to entry 9.
constexpr GlyphSpan kText1Symbols[kGlyphSymbols] = {
    {1, 4},   {5, 10},  {12, 17},   {21, 22},   {23, 31},   {32, 37},   {40, 45},
    {45, 54}, {55, 60}, {62, 68},   {69, 74},   {75, 78},   {78, 81},   {82, 88},
    {89, 94}, {95, 99}, {101, 102}, {103, 107}, {108, 112}, {112, 114}, {116, 117}};

// One font's spans while it is being built.
struct SpanSet {
    // The arrays have no initial values, so a set has to come from Text1Spans before single
    // entries are changed. InitGlyphTableFont copies all of them, changed or not.
    GlyphSpan lower[kGlyphLetters];
    GlyphSpan upper[kGlyphLetters];
    GlyphSpan digits[kGlyphDigits];
    GlyphSpan symbols[kGlyphSymbols];
};

// Returns a fresh copy each time, so a font's changes never reach the constants or another font.
// Entries a font leaves alone keep text1's columns, even where its own picture has something else
// there.
SpanSet Text1Spans() {
    SpanSet set;
    std::copy(std::begin(kText1Lower), std::end(kText1Lower), set.lower);
    std::copy(std::begin(kText1Upper), std::end(kText1Upper), set.upper);
    std::copy(std::begin(kText1Digits), std::end(kText1Digits), set.digits);
    std::copy(std::begin(kText1Symbols), std::end(kText1Symbols), set.symbols);
    return set;
}

// The ten digit spans; entries 10 and 11 stay {1, 1}.
void SetDigits(SpanSet& set, const GlyphSpan (&digits)[10]) {
    std::copy(std::begin(digits), std::end(digits), set.digits);
    set.digits[10] = {1, 1};
    set.digits[11] = {1, 1};
}

// A group a font does not provide: one row at the top, its spans of no account.
constexpr int32_t kNoRowY = 0;
// A character of such a group is still looked up: it blits a strip one pixel high and moves the
// pen by its text1 width. Texts for these fonts should therefore keep to the groups the font
// provides.
constexpr int32_t kNoRowH = 1;

// The row arguments come in pairs of top and height, in the order lowercase, uppercase, digits,
// symbols. They are all plain integers, so the compiler will not notice a swapped pair.
void Build(GlyphTableFont& font, const SpanSet& set, int32_t lowerY, int32_t lowerH, int32_t upperY,
           int32_t upperH, int32_t digitY, int32_t digitH, int32_t symbolY, int32_t symbolH,
           const char16_t* picture, int32_t colourKey) {
    InitGlyphTableFont(g_display, font, lowerY, lowerH, upperY, upperH, digitY, digitH, symbolY, symbolH,
                       picture, colourKey, set.lower, set.upper, set.digits, set.symbols);
}

// Kept apart from the loader because SetDigital4Symbols needs the same symbols. Lowercase stays as
// in text1, and so do the symbols not set below.
SpanSet Digital3Spans() {
    SpanSet set = Text1Spans();
    const GlyphSpan upper[kGlyphLetters] = {
        {9, 12},  {13, 16}, {17, 20}, {21, 24}, {25, 27},  {28, 31},   {32, 35},   {36, 39},  {41, 42},
        {43, 46}, {47, 51}, {52, 54}, {55, 60}, {61, 65},  {66, 69},   {70, 73},   {74, 78},  {79, 82},
        {83, 86}, {87, 90}, {91, 94}, {95, 98}, {99, 104}, {105, 108}, {109, 112}, {113, 116}};
    std::copy(std::begin(upper), std::end(upper), set.upper);
    SetDigits(
        set,
        {{9, 13}, {15, 18}, {20, 23}, {25, 28}, {30, 33}, {35, 38}, {40, 43}, {45, 48}, {50, 53}, {55, 58}});
    // The indices are those of GlyphSymbolIndex: 0 is the fallback glyph, 4 '@', 7 '%', 13 '_', 16
    // '|' and 20 '.'.
    set.symbols[0] = {9, 11};
    set.symbols[4] = {120, 128};
    set.symbols[7] = {119, 128};
    set.symbols[13] = {82, 86};
    set.symbols[16] = {97, 99};
    set.symbols[20] = {117, 118};
    return set;
}

// Digital 4's symbols, the base of digital 7 and 9.
void SetDigital4Symbols(SpanSet& set) {
    // Replaces the whole symbol table, so a font's own symbol changes must come after this call or
    // they are lost. Changing digital 3's symbols also changes digital 4, 7 and 9, except where
    // those set their own.
    const SpanSet digital3 = Digital3Spans();
    std::copy(std::begin(digital3.symbols), std::end(digital3.symbols), set.symbols);
    set.symbols[14] = {77, 82};
}

// The result is still null when g_display is not set either, so the caller has to check it.
Rasterizer* Target(Rasterizer* display) {
    return display ? display : g_display;
}

// Each mask keeps its RGB565 bits in place rather than shifting them down: 0xFFE0 gives red
// 0xF800, green 0x07E0 and blue 0. The shader stays on the display until the drawing ends with
// SetOpaque.
void InstallTint(Rasterizer* display, uint16_t colour) {
    g_tintRed = static_cast<uint16_t>(colour & 0xF800);
    g_tintGreen = static_cast<uint16_t>(colour & 0x07E0);
    g_tintBlue = static_cast<uint16_t>(colour & 0x001F);
    display->SetShader(&g_colorFillShader);
}

// The glyph of a character: its source rectangle in the picture. False for a space and '&'.
bool FindGlyph(const GlyphTableFont& font, char16_t c, Rect* source) {
    const GlyphSpan* span = nullptr;
    int32_t rowY = 0;
    int32_t rowH = 0;
    // The space has no glyph and is advanced by the callers. '&' must not reach the symbol table,
    // where it would take the fallback glyph.
    if (c == u' ' || c == u'&') return false;
    if (c >= u'a' && c <= u'z') {
        span = &font.m_lowerSpans[c - u'a'];
        rowY = font.m_lowerY;
        rowH = font.m_lowerH;
    } else if (c >= u'A' && c <= u'Z') {
        span = &font.m_upperSpans[c - u'A'];
        rowY = font.m_upperY;
        rowH = font.m_upperH;
    } else if (c >= u'0' && c <= u'9') {
        span = &font.m_digitSpans[c - u'0'];
        rowY = font.m_digitY;
        rowH = font.m_digitH;
    } else {
        // Everything else lands here, accented letters and control characters included.
        // GlyphSymbolIndex returns only 0 to 20, so the lookup stays inside the table.
        span = &font.m_symbolSpans[GlyphSymbolIndex(c)];
        rowY = font.m_symbolY;
        rowH = font.m_symbolH;
    }
    *source = Rect{span->x0, rowY, span->x1, rowY + rowH};
    return true;
}

// Walks a text's characters with its colour escapes: calls onEscape(opening, r, g, b) for each
// '&' and onChar(c) for every other character. An escape cut short by the end of the text ends it.
template <typename OnChar, typename OnEscape>
void WalkText(std::u16string_view text, OnChar onChar, OnEscape onEscape) {
    // Escapes do not nest: while one is open, the next '&' only closes it. Going straight from one
    // colour to another takes two, one to close and one to open.
    bool open = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'&') {
            onChar(text[i]);
            continue;
        }
        if (open) {
            open = false;
            onEscape(false, 0, 0, 0);
            continue;
        }
        // The opening '&' needs three units after it. At i = 0 a text of 4 units passes, since 3 <
        // 4, while one of 3 units stops here.
        if (i + 3 >= text.size()) return;
        onEscape(true, text[i + 1], text[i + 2], text[i + 3]);
        open = true;
        // Skips the colour units unread, so a component of 38, the code of '&', is not taken for
        // an escape. The loop's own ++i then steps to the first character after them.
        i += 3;
    }
}

}  // namespace

void InitGlyphTableFont(Rasterizer* display, GlyphTableFont& font, int32_t lowerY, int32_t lowerH,
                        int32_t upperY, int32_t upperH, int32_t digitY, int32_t digitH, int32_t symbolY,
                        int32_t symbolH, const char16_t* pictureName, int32_t colourKey,
                        const GlyphSpan* lowerSpans, const GlyphSpan* upperSpans, const GlyphSpan* digitSpans,
                        const GlyphSpan* symbolSpans) {
    font.m_lowerY = lowerY;
    font.m_lowerH = lowerH;
    font.m_upperY = upperY;
    font.m_upperH = upperH;
    font.m_digitY = digitY;
    font.m_digitH = digitH;
    font.m_symbolY = symbolY;
    font.m_symbolH = symbolH;
    // The load overwrites m_picture without releasing an earlier one, so a font to be built again
    // needs FreeImage first. The spans count columns of the picture as stored, so g_loadMirrored
    // has to be off here. After a failed load m_picture is null.
    LoadPackedImage(display, &font.m_picture, pictureName, colourKey);
    font.m_colourKey = colourKey;
    // The sizes come from the font's arrays, so the pointers must lead to full tables of 26, 26,
    // 12 and 21 spans; a shorter one would be read past its end. Copying lets the builders pass
    // sets that live only on the stack.
    std::memcpy(font.m_lowerSpans, lowerSpans, sizeof(font.m_lowerSpans));
    std::memcpy(font.m_upperSpans, upperSpans, sizeof(font.m_upperSpans));
    std::memcpy(font.m_digitSpans, digitSpans, sizeof(font.m_digitSpans));
    std::memcpy(font.m_symbolSpans, symbolSpans, sizeof(font.m_symbolSpans));
}

// The other loaders start from the constant spans and not from g_fontText1, so the loaders do not
// depend on each other's order.
void LoadTextFont1() {
    Build(g_fontText1, Text1Spans(), 0, 9, 11, 9, 22, 9, 31, 9, u"text1.gif", 0);
}

void LoadTextFont2() {
    SpanSet set = Text1Spans();
    SetDigits(
        set,
        {{2, 6}, {7, 9}, {10, 14}, {15, 19}, {20, 25}, {25, 28}, {29, 33}, {34, 37}, {38, 42}, {43, 47}});
    // Index 18 is '?', here 12 columns wide instead of the 5 in text1.
    set.symbols[18] = {118, 130};
    Build(g_fontText2, set, 0, 9, 11, 9, 23, 5, 31, 9, u"text2.gif", 0);
}

void LoadDigitalFonts() {
    const int32_t y0 = kNoRowY;
    const int32_t h0 = kNoRowH;
    {
        SpanSet set = Text1Spans();
        SetDigits(set, {{8, 17},
                        {20, 24},
                        {26, 34},
                        {35, 43},
                        {44, 52},
                        {53, 61},
                        {62, 70},
                        {72, 79},
                        {80, 88},
                        {89, 97}});
        // Digital 1 to 4 take different rows of text3.gif, but each Build decodes the picture
        // again, so every font has a surface of its own.
        Build(g_fontDigital1, set, y0, h0, y0, h0, 8, 8, y0, h0, u"text3.gif", 0);
    }
    {
        SpanSet set = Text1Spans();
        SetDigits(set, {{8, 14},
                        {16, 21},
                        {22, 28},
                        {29, 35},
                        {36, 42},
                        {43, 49},
                        {50, 56},
                        {57, 63},
                        {64, 70},
                        {71, 77}});
        Build(g_fontDigital2, set, y0, h0, y0, h0, 29, 7, y0, h0, u"text3.gif", 0);
    }
    Build(g_fontDigital3, Digital3Spans(), y0, h0, 68, 6, 76, 6, 84, 6, u"text3.gif", 0);
    {
        SpanSet set = Text1Spans();
        SetDigits(set, {{9, 15},
                        {16, 20},
                        {21, 27},
                        {28, 34},
                        {35, 41},
                        {42, 48},
                        {49, 55},
                        {56, 62},
                        {63, 69},
                        {70, 76}});
        // The digits end at column 76 and '+' follows at 77 to 81 in the same row, which is why
        // digits and symbols get the same top and height below.
        SetDigital4Symbols(set);
        Build(g_fontDigital4, set, y0, h0, y0, h0, 93, 10, 93, 10, u"text3.gif", 0);
    }
    {
        SpanSet set = Text1Spans();
        // Only '0' to '3' have wide pieces, 42, 82, 77 and 78 columns; '4' to '9' are cut to a
        // single column.
        SetDigits(
            set,
            {{0, 42}, {43, 125}, {127, 204}, {205, 283}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}});
        Build(g_fontDigital5, set, y0, h0, y0, h0, 0, 19, y0, h0, u"text4.gif", 0x07BF);
    }
    {
        SpanSet set = Text1Spans();
        SetDigits(set, {{3, 9},
                        {10, 14},
                        {17, 23},
                        {24, 30},
                        {31, 37},
                        {38, 44},
                        {45, 51},
                        {52, 58},
                        {59, 65},
                        {66, 72}});
        Build(g_fontDigital6, set, y0, h0, y0, h0, 5, 8, y0, h0, u"text5.gif", 0x5C19);
    }
    {
        SpanSet set = Text1Spans();
        SetDigits(set, {{3, 7},
                        {8, 11},
                        {12, 16},
                        {17, 21},
                        {22, 26},
                        {27, 31},
                        {32, 36},
                        {37, 41},
                        {42, 46},
                        {47, 51}});
        SetDigital4Symbols(set);
        // '+' and '/' share one glyph, the piece right after the '9'. Both entries are set after
        // SetDigital4Symbols, which would overwrite them.
        set.symbols[14] = {52, 56};
        set.symbols[17] = {52, 56};
        Build(g_fontDigital7, set, y0, h0, y0, h0, 16, 7, 16, 7, u"text5.gif", 0x5C19);
    }
    {
        SpanSet set = Text1Spans();
        SetDigits(set, {{3, 7},
                        {8, 10},
                        {11, 15},
                        {16, 20},
                        {21, 25},
                        {26, 30},
                        {31, 35},
                        {36, 40},
                        {41, 45},
                        {46, 50}});
        Build(g_fontDigital8, set, y0, h0, y0, h0, 26, 5, y0, h0, u"text5.gif", 0x5C19);
    }
    {
        SpanSet set = Text1Spans();
        // Only 'a', 'b' and 'c' are set for this picture, as pieces 43, 39 and 39 columns wide;
        // the other lowercase letters keep text1's columns.
        set.lower[0] = {3, 46};
        set.lower[1] = {52, 91};
        set.lower[2] = {122, 161};
        const GlyphSpan upper[kGlyphLetters] = {
            {2, 11},    {12, 21},   {22, 30},   {31, 40},   {41, 48},   {49, 55},   {56, 65},
            {66, 74},   {75, 79},   {80, 88},   {89, 98},   {100, 106}, {107, 118}, {119, 128},
            {129, 137}, {138, 146}, {148, 156}, {157, 165}, {167, 175}, {176, 183}, {184, 192},
            {194, 203}, {205, 216}, {218, 227}, {229, 238}, {239, 247}};
        std::copy(std::begin(upper), std::end(upper), set.upper);
        SetDigits(set, {{3, 10},
                        {12, 17},
                        {19, 26},
                        {28, 35},
                        {37, 44},
                        {46, 53},
                        {55, 62},
                        {63, 69},
                        {71, 78},
                        {80, 87}});
        SetDigital4Symbols(set);
        // These symbols stand in the uppercase row, to the right of 'Z', which ends before column
        // 247. The symbol row therefore starts at the same top, 4.
        set.symbols[0] = {249, 255};
        set.symbols[17] = {271, 276};
        set.symbols[19] = {257, 259};
        set.symbols[20] = {260, 263};
        Build(g_fontDigital9, set, 57, 15, 4, 15, 39, 13, 4, 14, u"text6.gif", 0);
    }
}

// The results are positions in every font's symbol table, so a renumbered case means reordering
// kText1Symbols and all the single symbol changes in the loaders.
int32_t GlyphSymbolIndex(char16_t c) {
    switch (c) {
        case u'=':
            return 1;
        case u'~':
            return 2;
        case u'!':
            return 3;
        case u'@':
            return 4;
        case u'#':
            return 5;
        case u'$':
            return 6;
        case u'%':
            return 7;
        case u'^':
            return 8;
        case u'*':
            return 10;
        case u'(':
            return 11;
        case u')':
            return 12;
        case u'_':
            return 13;
        case u'+':
            return 14;
        case u'\\':
            return 15;
        case u'|':
            return 16;
        case u'/':
            return 17;
        case u'?':
            return 18;
        case u',':
            return 19;
        case u'.':
            return 20;
        default:
            return 0;
    }
}

// A null text draws nothing. The view made here ends at the first zero unit, so an escape with a
// zero component, such as pure red with 255, 0, 0, is cut off; such texts need the overload that
// takes a view.
void DrawGlyphTableText(int32_t x, int32_t y, const GlyphTableFont& font, const char16_t* text,
                        int32_t colour, bool centred, Rasterizer* display) {
    if (text) DrawGlyphTableText(x, y, font, std::u16string_view(text), colour, centred, display);
}

void DrawGlyphTableText(int32_t x, int32_t y, const GlyphTableFont& font, std::u16string_view text,
                        int32_t colour, bool centred, Rasterizer* display) {
    display = Target(display);
    if (!display) return;
    // kNoTint is 34, so that one RGB565 value cannot be asked for as the text's tint.
    const bool tinted = colour != kNoTint;
    if (tinted) InstallTint(display, static_cast<uint16_t>(colour));

    int32_t pen = x;
    if (centred) {
        int32_t width = 0;
        // Measuring uses the same walk as drawing, so the units of an escape add no width.
        WalkText(
            text,
            [&](char16_t c) {
                Rect source;
                if (c == u' ')
                    width += kSpaceAdvance;
                else if (FindGlyph(font, c, &source))
                    width += source.right - source.left;
            },
            [](bool, char16_t, char16_t, char16_t) {});
        // Whole-pixel division: a width of 31 starts the text 15 pixels left of x.
        pen = x - width / 2;
    }

    // Without a tint an escape has no colour to switch; its characters are skipped all the same,
    // as the measuring does.
    WalkText(
        text,
        [&](char16_t c) {
            Rect source;
            if (c == u' ') {
                pen += kSpaceAdvance;
            } else if (FindGlyph(font, c, &source)) {
                // y is the top of the glyph's row for every group, so rows of different heights
                // line up at their upper edge. An empty span is not blitted.
                if (source.right > source.left) display->Blit(pen, y, font.m_picture, &source);
                // One blank column follows each glyph: a span {1, 5} is 4 wide and moves the pen
                // by 5.
                pen += source.right - source.left + 1;
            }
        },
        [&](bool opening, char16_t red, char16_t green, char16_t blue) {
            if (!tinted) return;
            if (!opening) {
                // Goes back to the colour the call was given.
                InstallTint(display, static_cast<uint16_t>(colour));
                return;
            }
            // Only the low byte of each unit counts, cut to 5, 6 and 5 bits. Red 255, green 128
            // and blue 0 give 0xF800 | 0x0400 = 0xFC00.
            InstallTint(display, static_cast<uint16_t>(((red & 0xF8) << 8) | ((green & 0xFC) << 3) |
                                                       ((blue & 0xFF) >> 3)));
        });
    // The shader belongs to the display and not to this call, so without this later blits would be
    // tinted too. It also covers a text that ends with an escape still open.
    if (tinted) display->SetOpaque();
}
