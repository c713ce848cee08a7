// The help pages' layout by the game's rules (paragraph fonts, word wrap, gaps), so the forge can
// place the pages' pictures between paragraphs and draw the pages on the contact sheet.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "fonts/font_rules.h"

namespace forge {

struct Painted;

struct PageFont {
    const Picture565* picture = nullptr;
    StripFont font;
    int indent = 0;
};

// The five paragraph fonts from the painted strips (font code 1-5); empty when a strip is missing.
std::map<int, PageFont> PageFonts(const std::vector<Painted>& painted);

// Height the game's DrawTextWrapped uses for a paragraph (line gap 0, not through empty words).
int WrappedHeight(const PageFont& f, const std::string& text, int maxWidth = 195);

struct PagePicture {
    int x = 0, y = 0, key = 12345;
    std::string name;
};
struct PageParagraph {
    int font = 0, x = 0, y = 0;  // y in page coordinates; the text origin is the page point (25, 10)
    std::string text;
};
struct PageLayout {
    std::vector<PageParagraph> paragraphs;
    std::vector<PagePicture> pictures;
    std::string resolved;  // the file with every "@N" picture row replaced by its page y
};

// Lays out a page source. A picture row written "@N" means N pixels below the end of the last
// paragraph opened before the picture; it becomes a number in `resolved`.
PageLayout LayOutPage(const std::string& source, const std::map<int, PageFont>& fonts);

}  // namespace forge
