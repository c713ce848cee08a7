// The glyph-table fonts of the game: which rows of which picture hold which glyphs, and each
// glyph's column span. The game reads these tables from its code, so the pictures must put every
// glyph inside its span and row.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace forge {

struct Span {
    int x0 = 1, x1 = 1;
};

struct GlyphRow {
    int y = 0, h = 1;
    bool used = false;
};

struct GlyphTable {
    std::string font;     // the game's object name
    std::string picture;  // file in the pack
    int key;              // RGB565
    GlyphRow lower, upper, digits, symbols;
    std::array<Span, 26> lowerSpans{};
    std::array<Span, 26> upperSpans{};
    std::array<Span, 12> digitSpans{};
    std::array<Span, 21> symbolSpans{};
};

// The eleven fonts, in the order the game loads them.
const std::vector<GlyphTable>& GlyphTables();

// The symbol index a character takes (0 for any character the table does not list).
int SymbolIndex(char c);
// The character drawn for a symbol index in our pictures ('\0' for the unused symbol 9).
char SymbolGlyph(int index, bool percentForAt);

}  // namespace forge
