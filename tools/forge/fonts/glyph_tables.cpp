/*
 * Describes where each character of the table fonts lies in its picture: the pixel rows of its
 * group and its x span. Build fills the list once and GlyphTables hands it out. SymbolIndex turns
 * a character into a slot of symbolSpans, and SymbolGlyph turns a slot back into a character, so
 * both have to keep the same order of 21 slots. Several tables copy the spans of an earlier one
 * and then replace single slots, which makes the order of the blocks in Build matter.
 */
#include "fonts/glyph_tables.h"

namespace forge {

namespace {

// N has to be named at the call, as a braced list does not give the array size. Surplus spans are
// dropped, and slots that the list does not reach keep Span's default.
template <size_t N>
std::array<Span, N> Spans(std::initializer_list<Span> list) {
    std::array<Span, N> a{};
    size_t i = 0;
    for (const Span& s : list)
        if (i < N) a[i++] = s;
    return a;
}

std::vector<GlyphTable> Build() {
    // Indexed by c - 'a', with x0 included and x1 excluded: 'i' is the single column 42, and 'm'
    // takes the seven columns 56 to 62.
    const auto text1Lower = Spans<26>(
        {{1, 5},   {6, 10},  {12, 16},  {17, 21},   {22, 26},   {27, 30},   {31, 35},   {36, 40},  {42, 43},
         {43, 46}, {48, 52}, {53, 54},  {56, 63},   {64, 68},   {70, 74},   {75, 79},   {81, 85},  {87, 90},
         {90, 94}, {94, 98}, {99, 103}, {103, 108}, {110, 115}, {117, 121}, {122, 126}, {128, 131}});
    // Neighbours may touch, as 'A' ends at 7 where 'B' begins. The gap between them on screen
    // comes from the extra pixel of pen advance in DrawTableLine.
    const auto text1Upper =
        Spans<26>({{1, 7},     {7, 12},    {13, 19},   {20, 26},   {27, 32},   {32, 37},   {37, 43},
                   {44, 50},   {51, 54},   {54, 58},   {59, 64},   {65, 70},   {70, 77},   {78, 84},
                   {85, 92},   {92, 97},   {97, 104},  {104, 109}, {110, 115}, {116, 122}, {122, 128},
                   {129, 135}, {135, 142}, {144, 149}, {150, 155}, {155, 160}});
    // Indexed by c - '0', so DrawTableLine reaches the first ten slots. The last two are {1, 1},
    // which has no columns.
    const auto text1Digits = Spans<12>({{1, 6},
                                        {8, 11},
                                        {12, 17},
                                        {18, 23},
                                        {24, 29},
                                        {30, 35},
                                        {35, 40},
                                        {41, 46},
                                        {47, 52},
                                        {52, 57},
                                        {1, 1},
                                        {1, 1}});
    // In the order of SymbolIndex: slot 3 is '!', one column wide, and slot 20 is '.'. Slot 9 is
    // returned for no character.
    const auto text1Symbols =
        Spans<21>({{1, 4},   {5, 10},  {12, 17},   {21, 22},   {23, 31},   {32, 37},   {40, 45},
                   {45, 54}, {55, 60}, {62, 68},   {69, 74},   {75, 78},   {78, 81},   {82, 88},
                   {89, 94}, {95, 99}, {101, 102}, {103, 107}, {108, 112}, {112, 114}, {116, 117}});
    std::vector<GlyphTable> t;
    // Marks the group as present; MakeFontPreview reads that flag to choose a sample line.
    auto row = [](int y, int h) { return GlyphRow{y, h, true}; };

    // The rows come in the order lower case, upper case, digits, symbols. Each pair is the top
    // pixel row and the height, so the capitals here fill rows 11 to 19.
    GlyphTable text1{"g_fontText1", "text1.gif", 0, row(0, 9), row(11, 9), row(22, 9), row(31, 9)};
    text1.lowerSpans = text1Lower;
    text1.upperSpans = text1Upper;
    text1.digitSpans = text1Digits;
    text1.symbolSpans = text1Symbols;
    t.push_back(text1);

    // Shares letter spans with text1 but has digits of its own, only five rows high.
    GlyphTable text2{"g_fontText2", "text2.gif", 0, row(0, 9), row(11, 9), row(23, 5), row(31, 9)};
    text2.lowerSpans = text1Lower;
    text2.upperSpans = text1Upper;
    text2.digitSpans = Spans<12>({{2, 6},
                                  {7, 9},
                                  {10, 14},
                                  {15, 19},
                                  {20, 25},
                                  {25, 28},
                                  {29, 33},
                                  {34, 37},
                                  {38, 42},
                                  {43, 47},
                                  {1, 1},
                                  {1, 1}});
    text2.symbolSpans = text1Symbols;
    // Slot 18 is '?', here a glyph twelve columns wide. The sample for this font in
    // MakeFontPreview draws it twice.
    text2.symbolSpans[18] = {118, 130};
    t.push_back(text2);

    // Fills the place of a character group that a font does not have.
    const GlyphRow none{};
    // The first of four fonts in text3.gif, told apart by their rows alone: this one has rows 8 to
    // 15, the next 29 to 35, then 68 to 89 in three groups, and 93 to 102.
    GlyphTable d1{"g_fontDigital1", "text3.gif", 0, none, none, row(8, 8), none};
    d1.digitSpans = Spans<12>({{8, 17},
                               {20, 24},
                               {26, 34},
                               {35, 43},
                               {44, 52},
                               {53, 61},
                               {62, 70},
                               {72, 79},
                               {80, 88},
                               {89, 97},
                               {1, 1},
                               {1, 1}});
    t.push_back(d1);

    GlyphTable d2{"g_fontDigital2", "text3.gif", 0, none, none, row(29, 7), none};
    d2.digitSpans = Spans<12>({{8, 14},
                               {16, 21},
                               {22, 28},
                               {29, 35},
                               {36, 42},
                               {43, 49},
                               {50, 56},
                               {57, 63},
                               {64, 70},
                               {71, 77},
                               {1, 1},
                               {1, 1}});
    t.push_back(d2);

    // Has capitals, digits and symbols in rows of their own, with two empty pixel rows between one
    // group and the next.
    GlyphTable d3{"g_fontDigital3", "text3.gif", 0, none, row(68, 6), row(76, 6), row(84, 6)};
    d3.upperSpans = Spans<26>({{9, 12},  {13, 16},  {17, 20},   {21, 24},   {25, 27},  {28, 31}, {32, 35},
                               {36, 39}, {41, 42},  {43, 46},   {47, 51},   {52, 54},  {55, 60}, {61, 65},
                               {66, 69}, {70, 73},  {74, 78},   {79, 82},   {83, 86},  {87, 90}, {91, 94},
                               {95, 98}, {99, 104}, {105, 108}, {109, 112}, {113, 116}});
    d3.digitSpans = Spans<12>({{9, 13},
                               {15, 18},
                               {20, 23},
                               {25, 28},
                               {30, 33},
                               {35, 38},
                               {40, 43},
                               {45, 48},
                               {50, 53},
                               {55, 58},
                               {1, 1},
                               {1, 1}});
    // Starts from the text1 spans; slots not replaced below keep those x positions.
    d3.symbolSpans = text1Symbols;
    d3.symbolSpans[0] = {9, 11};
    // '@' (slot 4) and '%' (slot 7) lie on almost the same pixels, columns 120 to 127 and 119 to
    // 127, so one drawn sign serves both.
    d3.symbolSpans[4] = {120, 128};
    d3.symbolSpans[7] = {119, 128};
    d3.symbolSpans[13] = {82, 86};
    d3.symbolSpans[16] = {97, 99};
    d3.symbolSpans[20] = {117, 118};
    t.push_back(d3);

    // Digits and symbols share one pixel row here, so their spans must not overlap: '+' in slot 14
    // starts at 77, just after '9' ends at 76.
    GlyphTable d4{"g_fontDigital4", "text3.gif", 0, none, none, row(93, 10), row(93, 10)};
    d4.digitSpans = Spans<12>({{9, 15},
                               {16, 20},
                               {21, 27},
                               {28, 34},
                               {35, 41},
                               {42, 48},
                               {49, 55},
                               {56, 62},
                               {63, 69},
                               {70, 76},
                               {1, 1},
                               {1, 1}});
    // A copy of the finished d3 spans, taken after its replacements. The later d7 and d9 copy from
    // here in turn, so a change to d3 reaches them too, except in the slots they replace.
    d4.symbolSpans = d3.symbolSpans;
    d4.symbolSpans[14] = {77, 82};
    t.push_back(d4);

    GlyphTable d5{"g_fontDigital5", "text4.gif", 0x07BF, none, none, row(0, 19), none};
    // Digits 0 to 3 are large pictures 42, 82, 77 and 78 columns wide, so '1' moves the pen by 83.
    // The digits from 4 to 9 are left with a single column.
    d5.digitSpans = Spans<12>({{0, 42},
                               {43, 125},
                               {127, 204},
                               {205, 283},
                               {0, 1},
                               {0, 1},
                               {0, 1},
                               {0, 1},
                               {0, 1},
                               {0, 1},
                               {1, 1},
                               {1, 1}});
    t.push_back(d5);

    // The first of three fonts stacked in text5.gif, at rows 5 to 12, 16 to 22 and 26 to 30.
    GlyphTable d6{"g_fontDigital6", "text5.gif", 0x5C19, none, none, row(5, 8), none};
    d6.digitSpans = Spans<12>({{3, 9},
                               {10, 14},
                               {17, 23},
                               {24, 30},
                               {31, 37},
                               {38, 44},
                               {45, 51},
                               {52, 58},
                               {59, 65},
                               {66, 72},
                               {1, 1},
                               {1, 1}});
    t.push_back(d6);

    GlyphTable d7{"g_fontDigital7", "text5.gif", 0x5C19, none, none, row(16, 7), row(16, 7)};
    d7.digitSpans = Spans<12>({{3, 7},
                               {8, 11},
                               {12, 16},
                               {17, 21},
                               {22, 26},
                               {27, 31},
                               {32, 36},
                               {37, 41},
                               {42, 46},
                               {47, 51},
                               {1, 1},
                               {1, 1}});
    d7.symbolSpans = d4.symbolSpans;
    d7.symbolSpans[14] = {52, 56};
    // Same span as slot 14, so '/' and '+' draw the same pixels in this font.
    d7.symbolSpans[17] = {52, 56};
    t.push_back(d7);

    GlyphTable d8{"g_fontDigital8", "text5.gif", 0x5C19, none, none, row(26, 5), none};
    d8.digitSpans = Spans<12>({{3, 7},
                               {8, 10},
                               {11, 15},
                               {16, 20},
                               {21, 25},
                               {26, 30},
                               {31, 35},
                               {36, 40},
                               {41, 45},
                               {46, 50},
                               {1, 1},
                               {1, 1}});
    t.push_back(d8);

    // Capitals and symbols both start at pixel row 4: the capitals end at column 247, and the
    // symbols replaced below start at 249.
    GlyphTable d9{"g_fontDigital9", "text6.gif", 0, row(57, 15), row(4, 15), row(39, 13), row(4, 14)};
    d9.lowerSpans = text1Lower;
    // 'a', 'b' and 'c' are wide pictures of 43, 39 and 39 columns, while 'd' to 'z' keep the text1
    // spans.
    d9.lowerSpans[0] = {3, 46};
    d9.lowerSpans[1] = {52, 91};
    d9.lowerSpans[2] = {122, 161};
    d9.upperSpans =
        Spans<26>({{2, 11},    {12, 21},   {22, 30},   {31, 40},   {41, 48},   {49, 55},   {56, 65},
                   {66, 74},   {75, 79},   {80, 88},   {89, 98},   {100, 106}, {107, 118}, {119, 128},
                   {129, 137}, {138, 146}, {148, 156}, {157, 165}, {167, 175}, {176, 183}, {184, 192},
                   {194, 203}, {205, 216}, {218, 227}, {229, 238}, {239, 247}});
    d9.digitSpans = Spans<12>({{3, 10},
                               {12, 17},
                               {19, 26},
                               {28, 35},
                               {37, 44},
                               {46, 53},
                               {55, 62},
                               {63, 69},
                               {71, 78},
                               {80, 87},
                               {1, 1},
                               {1, 1}});
    d9.symbolSpans = d4.symbolSpans;
    // Slot 0 is drawn for characters that SymbolIndex does not list, such as ':' or '-'.
    d9.symbolSpans[0] = {249, 255};
    d9.symbolSpans[17] = {271, 276};
    d9.symbolSpans[19] = {257, 259};
    d9.symbolSpans[20] = {260, 263};
    t.push_back(d9);
    return t;
}

}  // namespace

const std::vector<GlyphTable>& GlyphTables() {
    // Built on the first call, which C++ makes thread-safe for a local static. Pointers into the
    // list remain valid until the program ends.
    static const std::vector<GlyphTable> tables = Build();
    return tables;
}

// The result is within 0..20 for every character, so it can index symbolSpans unchecked. For
// instance '+' gives 14, while ':' falls through to 0.
int SymbolIndex(char c) {
    switch (c) {
        case '=':
            return 1;
        case '~':
            return 2;
        case '!':
            return 3;
        case '@':
            return 4;
        case '#':
            return 5;
        case '$':
            return 6;
        case '%':
            return 7;
        case '^':
            return 8;
        case '*':
            return 10;
        case '(':
            return 11;
        case ')':
            return 12;
        case '_':
            return 13;
        case '+':
            return 14;
        case '\\':
            return 15;
        case '|':
            return 16;
        case '/':
            return 17;
        case '?':
            return 18;
        case ',':
            return 19;
        case '.':
            return 20;
        default:
            return 0;
    }
}

// The reverse of SymbolIndex: with percentForAt false, each character listed there comes back from
// its own slot. Both 0 and 14 give '+', and '\0' means no character, for slot 9 or an index out of
// range.
char SymbolGlyph(int index, bool percentForAt) {
    // Symbol 0 is what every unlisted character draws; the battle writes its kill scores as ":%i",
    // so it must read as a plus.
    static const char kGlyphs[21] = {'+', '=', '~', '!', '@',  '#', '$', '%', '^', '\0', '*',
                                     '(', ')', '_', '+', '\\', '|', '/', '?', ',', '.'};
    // Tested before the table, so that a font whose slot 4 is to show a percent sign gets it in
    // place of '@'.
    if (index == 4 && percentForAt) return '%';
    return index >= 0 && index < 21 ? kGlyphs[index] : '\0';
}

}  // namespace forge
